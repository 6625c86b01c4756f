#pragma once
// TopRightPanelControls: the right-hand card panel of the right-chase
// column. Recommend mode ("column30_showRecommend" is "1"): a continue-
// watching list for a logged-in user above an everybody-watching list;
// otherwise one hot-ranking list. Each list is a one-column poster grid.
// UI thread only.
#include <memory>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "FocusImages/TopRightPanel.h"

class CMoviesControls;

// What the panel decides for n columns: cards per list, the height and the
// look of the everybody list's title row and separator.
struct TopRightPanelPlan {
  int nHeight = 0;
  bool bRanking = false;
  int nRankingCards = 0;
  int nChaseCards = 0;  // 0: the continue-watching list is hidden
  int nEverybodyCards = 0;  // 0: the everybody list is hidden
  int nEverybodyTop = 0;
  int nTitleTopMargin = 8;
  bool bSeparator = false;
};
// nChaseItems: the chase items there are; nColumnMode 52 caps the panel.
TopRightPanelPlan PlanTopRightPanel(int nColumnCount, int nColumnMode, bool bRecommend, bool bLoggedIn,
                                    LONG nChaseItems);

class TopRightPanelControls {
 public:
  explicit TopRightPanelControls(IColumnPanelInformationProvider* pProvider);
  ~TopRightPanelControls();

  BOOL Create(IPwElement* pWrapper, IRkData* pModule, const CString& strChannelPageID,
              IChannelPageCallBack* pPageCallBack, int nColumnCount, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetChannelList(IRkData* pModule, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack);
  void Layout(int nColumnCount);
  void OnNetConnectionChanged(BOOL bConnected);
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility);
  void RecycleMovieTemplate();
  // Hands the new owners to the grids; the panel forgets its own callbacks.
  void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                     IColumnPanelInformationProvider* pProvider);
  void Destroy();
  // The column's statistics tag, which the column writes after making it.
  void SetStag(const CString& strStag) { m_strStag = strStag; }
  const CString& GetStag() const { return m_strStag; }

  // For the column and tests.
  CMoviesControls* GetChaseControls() const { return m_pChaseControls.get(); }
  CMoviesControls* GetEverybodyControls() const { return m_pEverybodyControls.get(); }
  CMoviesControls* GetRankingControls() const { return m_pRankingControls.get(); }
  const CString& GetChannelPageID() const { return m_strChannelPageID; }
  IChannelPageCallBack* GetPageCallBack() const { return m_pChannelPageCallBack; }
  IColumnPanelCallBack* GetColumnCallBack() const { return m_pColumnCallBack; }
  int GetColumnCount() const { return m_nColumnCount; }

 private:
  bool _IsRecommend() const;
  BOOL _Bind(CMoviesControls* pGrid, IRkData* pList);
  std::shared_ptr<CMoviesControls> _MakeGrid(IPwElement* pFrame, int nKind, int nRows);

  IColumnPanelInformationProvider* m_pInfoProvider = nullptr;
  std::shared_ptr<CMoviesControls> m_pChaseControls;
  std::shared_ptr<CMoviesControls> m_pEverybodyControls;
  std::shared_ptr<CMoviesControls> m_pRankingControls;
  CComPtr<IPwElement> m_pParentFrame;
  IChannelPageCallBack* m_pChannelPageCallBack = nullptr;
  IColumnPanelCallBack* m_pColumnCallBack = nullptr;
  CComPtr<IRkData> m_spColumnList;
  int m_nColumnCount = 6;
  CString m_strChannelPageID;
  CString m_strStag;
  CComPtr<IPwElement> m_spChaseFrame;
  CComPtr<IPwElement> m_spEverybodyFrame;
  CComPtr<IPwElement> m_spRankingFrame;
  CComPtr<IPwElement> m_spEverybodyTitle;
  CComPtr<IPwElement> m_spEverybodyLine;
};

