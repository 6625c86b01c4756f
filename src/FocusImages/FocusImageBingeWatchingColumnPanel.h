#pragma once
// CFocusImageBingeWatchingColumnPanel: the content of a column of mode 76,
// the focus-image controls (a carousel beside a row of binge-watching cards)
// filling the column, with the floating web advertisement over them. While
// the advertisement shows, timer 8001 closes the cards' brief windows every
// 50 ms. The controls' layout questions are answered from the hosting
// column's provider.
#include <functional>
#include <memory>

#include "com/ComPtr.h"
#include "com/String.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "UtilMsgEvt.h"
#include "FocusImages/CarouselColumnContent.h"
#include "FocusImages/FocusImageBingeWatchingControls.h"
#include "PosterCards/MoviesControls.h"

// Root height by column count (4 to 8); 0 for other counts.
int GetFocusImageColumnHeight(int nColumnCount);

using FocusImageControlsMaker = std::function<std::shared_ptr<CFocusImageBingeWatchingControls>()>;

class CFocusImageBingeWatchingColumnPanel : public CCarouselColumnContent,
                                            public ScrollingOptimizeObject,
                                            public IColumnPanelInformationProvider {
 public:
  static constexpr UINT kTimerHideBriefWnd = 8001;
  static constexpr UINT kHideBriefWndInterval = 50;

  CFocusImageBingeWatchingColumnPanel();
  ~CFocusImageBingeWatchingColumnPanel() override;
  CFocusImageBingeWatchingColumnPanel(const CFocusImageBingeWatchingColumnPanel&) = delete;
  CFocusImageBingeWatchingColumnPanel& operator=(const CFocusImageBingeWatchingColumnPanel&) = delete;

  void SetControlsMaker(FocusImageControlsMaker maker) { m_controlsMaker = std::move(maker); }

  // Builds the layout in the parent once, makes and fills the controls and
  // tries the advertisement; FALSE without module data or when the controls
  // fail.
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
              IColumnPanelInformationProvider* pProvider);
  // The controls get entry 0's and entry 1's first lists and "strParam";
  // without module data nothing is kept.
  BOOL ResetChannelList(IRkData* pModule, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider,
                        BOOL bReset);
  void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                     IColumnPanelInformationProvider* pProvider);
  HRESULT OnTimer(UINT nTimerId);

  // CColumnContentFrame
  void Layout(int nColumnCount) override;
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;
  // A list reset passes the column's reset flag on.
  BOOL ResetColumnList(const ColumnListBinding& binding) override;
  void OnSwitchChannelPage(BOOL bShow) override;
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility, int nExtra) override;
  void Destroy() override;

  // ScrollingOptimizeObject: passed to the controls as they are.
  void RecycleMovieTemplate() override;
  int ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bLayoutWhileHidden, int nExtra) override;

  // IColumnPanelCallBack: the advertisement shows or hides itself, the
  // timer closing the brief windows runs while it shows.
  void OnShowColumnPanel(BOOL bShow) override;
  BOOL QueryColumnPanelIsInVisibleArea() override;

  // IColumnPanelInformationProvider: the hosting column's answers.
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetReservedValue1() override;
  int GetReservedValue2() override;

  CFocusImageBingeWatchingControls* GetControls() const { return m_spControls.get(); }
  BOOL IsPopFloatADCreated() const { return m_floatAD.IsCreated(); }
  BOOL IsPopFloatADShown() const { return m_bPopFloatADShown; }
  IRkTimerCallback* GetTimerCallback() const { return m_timerCallback.Get(); }

 private:
  BOOL RebindList(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                  IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                  IColumnPanelInformationProvider* pProvider, BOOL bReset);
  IRkData* _GetSubItem(int nIndex, BOOL bEntry) const;
  BOOL _CreateFocusControls();
  void _CreatePopFloatADPanel();
  void _SizeRoot();

  std::shared_ptr<CFocusImageBingeWatchingControls> m_spControls;
  CComPtr<IPwElement> m_spControlsWrapper;
  CRkTimerCallbackPtr<CFocusImageBingeWatchingColumnPanel> m_timerCallback;
  BOOL m_bPopFloatADShown = FALSE;
  FocusImageControlsMaker m_controlsMaker;
  // The hosting column's provider: the frame's, under the columns' name.
  IColumnPanelInformationProvider*& m_pColumnPanelInfoProvider = m_pInformationProvider;
};
