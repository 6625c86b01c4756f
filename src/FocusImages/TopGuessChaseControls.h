#pragma once
// CTopGuessChaseControls: the guess-you-chase strip at the top of a channel
// page: one row of kind-51 cards, as many as the page has poster columns,
// over the channel's guess-chase list (the named data of the page id), with
// a previous and a next button that page one page at a time. The cards are
// made on the first fill and rebound for the strip's whole life. After a
// step it tells the guess-chase row the new offset. UI thread only.
#include <memory>
#include <vector>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "ColumnInterfaces/AbstractChannelControl.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"
#include "FocusImages/TopStripElements.h"

class CMovieTemplate;
class IChannelPageCallBack;
class IColumnPanelCallBack;
class IGuessChaseControlCallback;

// The strip is given no layout provider: its cards' layout questions get the
// empty answers; the cards ask the page and the column instead.
class CTopGuessChaseControls : public CJtPwFrame, public AbstractChannelControl {
 public:
  static constexpr int kStripHeight = 83;
  static constexpr int kListHeight = 55;

  explicit CTopGuessChaseControls(IGuessChaseControlCallback* pGuessChaseCallback);
  ~CTopGuessChaseControls() override;
  CTopGuessChaseControls(const CTopGuessChaseControls&) = delete;
  CTopGuessChaseControls& operator=(const CTopGuessChaseControls&) = delete;

  // Builds the strip in pParent and fills it; the result of the first fill,
  // 0 when the strip could not be built.
  int Create(IPwElement* pParent, int nFlag, int nPageSize, int nReserved, IChannelPageCallBack* pPageCallBack,
             IColumnPanelCallBack* pColumnCallBack, LONG lOffsetIndex, int nColumnMode, int nMaxCardCount,
             int nTemplateType);
  // Fills the cards from the offset (-1 keeps it); 0 when nothing shows
  // (no list, an empty list, an offset at or past the end).
  int ResetChannelList(int nColumnIndex, LONG lOffsetIndex, IChannelPageCallBack* pPageCallBack,
                       IColumnPanelCallBack* pColumnCallBack, int nColumnMode, int nPageSize, int nFlag,
                       int nTemplateType);
  void Layout(int nPageSize);
  // Shows the page the offset falls in, without telling the guess-chase row.
  void ReloadAtOffset(LONG lOffsetIndex);
  // The card of that list index gets the highlight (bHighlight), the others
  // lose it.
  void HighlightItem(int nItemIndex, BOOL bHighlight);
  void SetSelectedItem(int nItemIndex) { m_nSelectedItem = nItemIndex; }
  int GetSelectedItem() const { return m_nSelectedItem; }
  void Destroy() override;
  // The column that asked for the strip goes: the strip and its cards keep
  // no pointer to it.
  void ForgetColumn(IGuessChaseControlCallback* pGuessChaseCallback, IColumnPanelCallBack* pColumnCallBack);
  IGuessChaseControlCallback* GetGuessChaseCallback() const { return m_pGuessChaseCallback; }

  void OnPrevButtonClick(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnNextButtonClick(LONG nEventId, IPwElement* pElement, IRkData* pData);

  LONG GetOffsetIndex() const { return m_lOffsetIndex; }
  LONG GetMovieCount() const { return m_lMovieCnt; }
  // The last fill bound its cards to items of the page's list.
  bool IsFilled() const { return m_spDataList && m_lMovieCnt > 0 && m_lMovieCnt > m_lOffsetIndex; }
  int GetCurPage() const { return m_nCurPage; }
  int GetTotalPage() const { return m_nTotalPage; }
  const top_strip::StripCards& GetCards() const { return m_vecMovieTemplate; }
  IPwElement* GetPrevButton() const { return m_pPrevButton; }
  IPwElement* GetNextButton() const { return m_pNextButton; }
  IPwElement* GetMovieListStackPanel() const { return m_pMovieListStackPanel; }

 private:
  // The bound list and the item at a position of it (see the data path).
  CComPtr<IRkData> _FindBoundList() const;
  static CComPtr<IRkData> _ItemAt(IRkData* pList, LONG lPos);
  // Aligns the offset to its page, refills there and shows the selection.
  void _MoveTo(LONG lTarget);
  void _SetButtonStates();
  void _Report(LPCWSTR szLabel);

  IGuessChaseControlCallback* m_pGuessChaseCallback = nullptr;
  CComPtr<IPwElement> m_pParentFrame;
  std::shared_ptr<ui::UITopGuessChasingPanel> m_spLayout;
  CComPtr<IPwElement> m_pRootPanel;
  CComPtr<IPwElement> m_pGuessChasingFrame;
  CComPtr<IPwElement> m_pMovieListStackPanel;
  CComPtr<IPwElement> m_pPrevButton;
  CComPtr<IPwElement> m_pNextButton;
  // Builds and removes the elements above, as for the other guess-chase strip.
  top_strip::StripElements m_strip{m_spLayout, m_pRootPanel, m_pGuessChasingFrame, m_pMovieListStackPanel,
                                   m_pPrevButton, m_pNextButton};
  IChannelPageCallBack* m_pChannelPageCallBack = nullptr;
  IColumnPanelCallBack* m_pColumnPanelCallBack = nullptr;
  CString m_strChannelPageID;
  top_strip::StripCards m_vecMovieTemplate;
  CComPtr<IRkData> m_spDataList;
  LONG m_lMovieCnt = -1;
  LONG m_lOffsetIndex = 0;
  int m_nPageSize = 0;
  int m_nMaxCardCount = -1;
  int m_nTemplateType = 1;
  int m_nCardWidth = -1;
  int m_nCardHeight = -1;
  int m_nColumnIndex = -1;
  int m_nColumnMode = 0;
  int m_nFlag = 0;
  int m_nSelectedItem = -1;
  int m_nCurPage = 0;
  int m_nTotalPage = 0;
  CPwEventListenerHelper<CTopGuessChaseControls> m_eventHelper;
};
