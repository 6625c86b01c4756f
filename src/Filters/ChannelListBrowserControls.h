#pragma once
// CChannelListBrowserControls: the native filter list a browser-hosted
// channel page shows in place of its web view. It builds its own page (the
// filter bar over the result panel's poster grid in its own scroll view),
// applies the hot filters the page script sends, shows the bottom tips row,
// the top status strip, the empty/failed frame with its retry button and the
// page's load states, folds the filter bar while the user scrolls, pages at
// the bottom, reports the drag direction and opens the host's brief window
// over a card. UI thread only.
#include <functional>
#include <memory>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "Filters/ListBriefWnd.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/Pw.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/LayoutInformationProvider.h"
#include "ColumnInterfaces/LoadStateMgrCallBack.h"
#include "PwWrapper/JtPwButton.h"
#include "PwWrapper/JtPwFrame.h"
#include "PwWrapper/JtPwStatic.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/FilterMap.h"
#include "UtilMsgEvt.h"
#include "Filters/FilterPanel.h"
#include "Filters/FilterResultPanel.h"

namespace lx_meta::pw {
class UIElement;
}

// What the filter list asks of its page: the layout questions of a card.
class IChannelListBrowserControlsCallback : public ILayoutInformationProvider {
 protected:
  ~IChannelListBrowserControlsCallback() = default;
};

// The page's load states under the list (loading, failed, end of list),
// made by the page that holds the list.
class IChannelListLoadState {
 public:
  virtual ~IChannelListLoadState() = default;
  virtual void SetColumnCount(int nCount) = 0;
  virtual void Hide() = 0;
  virtual void ShowState(int nState) = 0;
};

// What the list takes from the pages below it: the load-state rows over its
// scroll panel and the top status strip's layout.
struct ChannelListBrowserParts {
  std::function<std::unique_ptr<IChannelListLoadState>(IPwStackPanel* pPanel, const CString& strChannelPageID,
                                                       int nColumnCount, ILoadStateMgrCallBack* pCallBack)>
      makeLoadState;
  std::function<std::shared_ptr<lx_meta::pw::UIElement>()> makeTopStatusLayout;
};

class CChannelListBrowserControls : public CJtPwFrame,
                                    public IFilterPanelCallback,
                                    public IFilterResultCallback,
                                    public IChannelPageCallBack,
                                    public IColumnPanelCallBack,
                                    public ILoadStateMgrCallBack {
 public:
  static constexpr UINT kBottomTipsTimer = 1;
  static constexpr UINT kTopTipsTimer = 38;

  explicit CChannelListBrowserControls(IChannelListBrowserControlsCallback* pCallback,
                                       ChannelListBrowserParts parts = {});
  ~CChannelListBrowserControls() override;
  CChannelListBrowserControls(const CChannelListBrowserControls&) = delete;
  CChannelListBrowserControls& operator=(const CChannelListBrowserControls&) = delete;

  // Hot-filter names and ids cut at ';', ' ' and '+' and paired in step.
  static FilterMap ParseHotFilter(const wchar_t* szNames, const wchar_t* szIds);
  // The scroll panel's width for n poster columns.
  static int ScrollPanelWidth(int nColumnCount);
  // 200 pixels a poster column, 4 to 8 columns.
  static int ColumnCountFromWidth(int nWidth);
  // Each chosen option but "全部" as name=caption, joined by "_".
  static CString MakeFilterReportText(const FilterMap& names);

  // What the page drives. Create builds the list inside the parent frame
  // for the channel; FALSE when the page layout or the data manager is
  // missing.
  BOOL Create(IPwElement* pParent, const CString& strChannelPageID);
  BOOL HasFrame() const { return GetElement() != nullptr; }
  void Destroy() override;
  // Two operations with no effect: the filter text is only freed, the three
  // values are ignored.
  virtual void OnFilterDataCompleted(BSTR bstrFilter, int nValue) { SysFreeString(bstrFilter); }
  virtual void OnListNotify(int nValue1, int nValue2, int nValue3) {}
  // Also the page callback's close: the two values are not read.
  void CloseVideoBriefWnd(int nClose, int nReserved) override { HideVideoBriefWnd(); }
  void OnHotFilterButtonClick(const CString& strText, const CString& strFilterName, const CString& strFilterId,
                              const CString& strKind, int nValue);
  void ExpandFilterPanel(bool bExpand) { m_FilterPanel.SetExpanded(bExpand ? TRUE : FALSE); }
  void Refresh();
  void SwitchTryRefreshList();
  void ResetMovieTemplate(int nFlag, int nValue) { m_FilterResultPanel.UpdateVisibleCards(nValue, 0); }
  void RecycleMovieTemplate() { m_FilterResultPanel.RecycleCards(); }

  void SetColumnCountFromWidth(int nWidth);
  void Layout(int nColumnCount);
  BOOL EnsureResultPanel();
  void HideVideoBriefWnd();
  void ShowVideoBriefWnd(IPwElement* pCard, int nCardMode, IRkData* pItem);

  // Status display.
  void SetTipsText(IPwElement* pRow, const CString& strText);
  void ShowBottomTips(const CString& strText, UINT nDelayMs, BOOL bFlag);
  void ShowTopTips(const CString& strText, UINT nDelayMs, BOOL bFlag);
  void ShowBottomLoading(const CString& strText);
  void ShowTopLoading(const CString& strText);
  HRESULT OnTimer(UINT nTimerId);
  HRESULT OnAnimationEvent(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);
  void LayoutEmptyFrame();
  void OnRetryClick(IRkData* pData);
  BOOL EnsureLoadStateMgr();

  // Scrolling and paging.
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast);
  HRESULT OnMouseWheel(IPwElement* pElement, tagBaseArg* pMsg);
  HRESULT OnSizeChanged(IPwElement* pElement, tagBaseArg* pMsg);
  // Scroll view events 0 and 1, scroll bar events 1125 to 1135.
  void OnListEvent(LONG nEvent, IPwElement* pSource, IRkData* pData);
  void OnScrollBarBottom(int nFlag);
  void OnScrollBarEndScroll();
  void OnScrollBarScrollUp();
  void OnScrollBarScrollDown();
  void OnScrollBarEndDrag();
  void OnScrollViewScrolling();
  void OnScrollViewScrollEnd();

  // IFilterPanelCallback
  void OnFilterButtonClick(FilterMap* pValues, FilterMap* pTexts) override;
  void OnFilterDataReady(FilterMap* pValues, FilterMap* pTexts) override;
  void OnFilterRequestStart() override;
  void OnFilterFoldChanged(BOOL bFolded) override { UpdateScrollBar(FALSE); }
  void OnFilterQueryChanged(FilterMap*, FilterMap*) override {}
  void OnFilterSelectionSync(BSTR bstrChannelId, BOOL) override { SysFreeString(bstrChannelId); }
  void OnFilterPanelNotify(int) override {}

  // IFilterResultCallback
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetReservedValue1() override;
  int GetReservedValue2() override;
  BOOL QueryColumnPanelIsInVisibleArea() override;
  void ShowUpdatingTip(int nFlag) override;
  void ShowResultState(BSTR bstrText, int nDelayMs, int nFlag) override;
  void UpdateScrollBar(BOOL bLoadMore) override;
  void OnResultListChanged(BOOL) override {}
  void OnResultNotify(BOOL bShow, BOOL bNoResult) override;
  void SetResultTotal(int) override {}
  SIZE GetFilterPanelSize() override;
  BOOL IsFilterOptionsHidden() override { return m_FilterPanel.IsTypePanelHidden(); }
  void OnResultEmpty(BOOL) override {}
  int GetFilterPanelHeight() override { return 0; }
  void GetFilterParams(FilterMap& mapOut) override;
  void HideLoadState() override;
  void ShowLoadState(int nState) override;

  // IChannelPageCallBack: what the result panel and the cards ask of their
  // page. The layout questions are answered above; every question not here
  // keeps the interface's neutral answer.
  // A card asks for the brief window; the tag it gives replaces the list's.
  void OnShowVideoBriefWnd(IPwElement* pCard, IRkData* pItem, const CString& strStag, int nCardMode,
                           IVideoBriefWndCallback* pCallback, int nValue) override;
  int GetScrollPos() override;
  int GetVisibleBottom() override;
  // The column callback's question of the same name gets this answer too:
  // the cards' reports carry the page id.
  CString GetChannelPageID() override { return m_strChannelPageID; }

  // IColumnPanelCallBack: the list stands in for its cards' column with the
  // visible-area answer above and the load states (the page callback's
  // load-state doors of the same names answer so too); every other question
  // keeps the interface's neutral answer.
  void ShowPageLoading() override { HideLoadState(); }
  void ShowPageLoadState(int nState) override { ShowLoadState(nState); }

  // ILoadStateMgrCallBack: the load-state manager's questions. The list
  // shows no loading in a top strip, no bottom link and no strip width of its
  // own; at its end the manager shows the reached-bottom tip. ShowLoadState
  // above is its door to a state.
  bool IsListAtEnd() override { return m_FilterResultPanel.IsListEnd() != FALSE; }
  bool IsEndTipWanted() override { return true; }
  void ShowLoadingState() override { HideLoadState(); }

  // Readers for the page and tests.
  CFilterPanel& GetFilterPanel() { return m_FilterPanel; }
  CFilterResultPanel& GetResultPanel() { return m_FilterResultPanel; }
  IPwScrollView* GetScrollView() const { return m_pScrollView; }
  IPwStackPanel* GetScrollPanel() const { return m_pScrollPanel; }
  IPwScrollBar* GetScrollBar() const { return m_pScrollBar; }
  IPwElement* GetBottomRow() const { return m_BottomListItem.GetElement(); }
  IPwElement* GetTopStrip() const { return m_TopStatusPanel.GetElement(); }
  IPwElement* GetEmptyFrame() const { return m_EmptyFrame.GetElement(); }
  IPwElement* GetRetryButton() const { return m_BtnRetry.GetButton(); }
  IPwElement* GetEmptyText() const { return m_EmptyText.GetStatic(); }
  IPwElement* GetClientArea() const { return m_pClientArea; }
  IChannelListLoadState* GetLoadState() const { return m_pLoadStateMgr.get(); }
  BOOL IsBottomTipsShown() const { return m_bBottomTipsShown; }
  BOOL IsTopTipsShown() const { return m_bTopTipsShown; }
  BOOL IsHotFilterPending() const { return m_bHotFilterPending; }
  BOOL IsScrollBarDragging() const { return m_bScrollBarDragging; }
  int GetColumnCount() const { return m_nColumnCount; }
  int GetLastScrollPos() const { return m_nLastScrollPos; }
  const CString& GetFilterReportText() const { return m_strFilterReportText; }
  const CString& GetBriefStag() const { return m_strBriefStag; }
  IRkTimerCallback* GetTimerCallback() const { return m_spTimer.Get(); }
  // The rectangles the tips rows rest at and slide to.
  RECT BottomRestRect() const;
  RECT BottomHiddenRect() const;
  RECT TopRestRect() const;
  RECT TopHiddenRect() const;

 private:
  void FindClientArea(IPwElement* pParent);
  void _Listen(IPwElement* pElement);
  void _UpdateResult(const FilterMap& values, const FilterMap& names);
  LONG _ScrollPanelFixedHeight() const;
  static void _PlaceAndShow(CJtPwFrame& row, const RECT& rc);

  IChannelListBrowserControlsCallback* m_pCallback = nullptr;
  ChannelListBrowserParts m_parts;
  CFilterPanel m_FilterPanel;
  CFilterResultPanel m_FilterResultPanel;
  CComPtr<IPwScrollView> m_pScrollView;
  CComPtr<IPwStackPanel> m_pScrollPanel;
  CComPtr<IPwScrollBar> m_pScrollBar;
  CPwEventListenerHelper<CChannelListBrowserControls> m_eventHelper;
  CPwMessageListenerPtr<CChannelListBrowserControls> m_spMessageListener;
  std::vector<CComPtr<IPwMessageSupporter>> m_vecMessageSources;
  BOOL m_bHotFilterPending = FALSE;
  CComBSTR m_bstrPendingFilterName;
  CComBSTR m_bstrPendingFilterId;
  CString m_strChannelPageID;
  BOOL m_bScrollBarDragging = FALSE;
  CPwAnimationEventPtr<CChannelListBrowserControls> m_spAnimation{this};
  CJtPwFrame m_BottomListItem;
  BOOL m_bBottomTipsShown = FALSE;
  CJtPwFrame m_TopStatusPanel;
  BOOL m_bTopTipsShown = FALSE;
  CComPtr<IVideoBriefWnd> m_spBriefWnd;
  CString m_strBriefStag;
  int m_nLastColumnCount = 0;
  int m_nColumnCount = 6;
  CJtPwFrame m_EmptyFrame;
  CJtPwButton m_BtnRetry;
  CJtPwStatic m_EmptyText;
  CString m_strFilterReportText;
  int m_nLastScrollPos = 0;
  IPwElement* m_pClientArea = nullptr;
  CRkTimerCallbackPtr<CChannelListBrowserControls> m_spTimer;
  std::shared_ptr<lx_meta::pw::UIElement> m_spBottomListItemLayout;
  std::shared_ptr<lx_meta::pw::UIElement> m_spTopStatusLayout;
  std::shared_ptr<lx_meta::pw::UIElement> m_spPageLayout;
  std::shared_ptr<lx_meta::pw::UIElement> m_spEmptyFrameLayout;
  std::unique_ptr<IChannelListLoadState> m_pLoadStateMgr;
  // The brief window's steps, on m_spBriefWnd and m_strBriefStag.
  CListBriefWnd m_briefWnd{m_spBriefWnd, m_strBriefStag};
};
