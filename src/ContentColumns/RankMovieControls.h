#pragma once
// CRankMovieControls: the rank poster column of mode 56. A vertical stack of
// at most five poster cards (a tall first place, four shorter ones) in a
// dark background panel, or the rank reload panel when the list is empty.
// The cards are made once, on the first non-empty bind, and rebound after,
// keeping their kinds. UI thread only.
#include <memory>
#include <vector>

#include "ColumnInterfaces/AbstractChannelControl.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "ContentColumns/RankColumnReloadPanel.h"

class CMovieTemplate;

// The column gives it no layout provider: its cards' layout questions get
// the empty answers.
class CRankMovieControls : public CColumnContentFrame, public AbstractChannelControl {
 public:
  CRankMovieControls();
  ~CRankMovieControls() override;
  CRankMovieControls(const CRankMovieControls&) = delete;
  CRankMovieControls& operator=(const CRankMovieControls&) = delete;

  BOOL Create(IPwElement* pParent, IRkData* pList, int nRows, int nColumnCount, LONG lColumnIndex,
              IChannelPageCallBack* pPageCallBack, int nOffsetIndex, IColumnPanelCallBack* pColumnCallBack,
              int emColumnMode, BOOL bOriginalMovie);
  // -1 for the offset keeps the current one.
  BOOL ResetChannelList(IRkData* pList, LONG lColumnIndex, int nOffsetIndex, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack, int emColumnMode, int nColumnCount, int nRows);
  BOOL ResetColumnList(const ColumnListBinding& binding) override;
  void Layout(int nColumnCount) override;
  void SetCallback(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  // The column panel lets go of the column: both callbacks go.
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  void Destroy() override;

  // Whether the cards take the original-content kinds; set by Create.
  BOOL IsOriginalMovie() const { return m_bOriginalMovie; }
  void ShowReloadPanel(BOOL bShow);
  // The reload button's click (its event data is not read).
  void OnReloadClick(IRkData* pData = nullptr);

  const std::vector<std::shared_ptr<CMovieTemplate>>& GetCards() const { return m_vecCards; }
  IPwElement* GetCardPanel() const { return m_spMoviesStackPanel; }
  IPwElement* GetBackgroundPanel() const { return m_spStackPanel; }
  IPwElement* GetReloadPanel() const { return m_spReloadPanel; }
  int GetMovieCount() const { return m_lMovieCnt; }

  // Card kind of a position: 41/42 plain, 43/44 original content.
  static int CardKindAt(int nIndex, BOOL bOriginalMovie);

 private:
  struct PanelMetrics {
    int nWidth;
    int nHeight;
    int nSideMargin;
  };
  PanelMetrics _Metrics() const;
  // The card's size at a position; keeps the kind it computed.
  SIZE _CardSize(int nIndex);
  CComPtr<IRkData> _ItemAt(int nIndex) const;
  void _MakeCard(int nIndex);

  CComPtr<IPwElement> m_spMoviesStackPanel;
  CComPtr<IPwElement> m_spStackPanel;
  CComPtr<IPwElement> m_spReloadPanel;
  CComPtr<IPwElement> m_spReloadBtn;
  std::shared_ptr<ui::UIRankColumnEmptyPanel> m_spReloadLayout;
  CComPtr<IPwElement> m_spParent;
  std::vector<std::shared_ptr<CMovieTemplate>> m_vecCards;
  static constexpr int kCardLimit = 5;
  int m_lMovieCnt = 0;
  int m_nCardKind = 1;
  int m_nRows = 1;
  int m_emColumnMode = 56;
  BOOL m_bOriginalMovie = FALSE;
  CPwEventListenerHelper<CRankMovieControls> m_eventHelper;
};
