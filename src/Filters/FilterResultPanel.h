#pragma once
// CFilterResultPanel: the filtered posters under a filter panel. It asks the
// filter content model for the channel's results 30 at a time, shows them in
// the windowed poster grid, asks for the next page when the page scrolls
// near the end or the list does not fill the view, shows the empty and
// failed states with a retry button, refreshes on its timers (2, one-shot,
// and 6, the forced refresh) and tells its owner about totals, the end of
// the list and its load state. UI thread only.
#include <memory>
#include <vector>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"
#include "StoreCore/ChannelPageCtrl.h"
#include "StoreCore/FilterMap.h"
#include "Filters/FilterContentHelper.h"

class CFilterMoviesControls;
class IChannelPageCallBack;
class IColumnPanelCallBack;

// The result panel's view of its owner's layout: the column panel's
// questions, nothing of its own.
class IChannelControlInfomationProvider : public IColumnPanelInformationProvider {
 protected:
  ~IChannelControlInfomationProvider() = default;
};

class IFilterResultCallback : public IChannelControlInfomationProvider {
 public:
  virtual void ShowUpdatingTip(int nFlag) = 0;
  virtual void ShowResultState(BSTR bstrText, int nDelayMs, int nFlag) = 0;
  // The list's height changed; TRUE when its end is reached.
  virtual void UpdateScrollBar(BOOL bEnd) = 0;
  // The list area is to be laid out again.
  virtual void OnResultListChanged(BOOL bValue) = 0;
  // The panel shows (or hides) its empty state: show, no result.
  virtual void OnResultNotify(BOOL bShow, BOOL bNoResult) = 0;
  virtual void SetResultTotal(int nTotal) = 0;
  virtual SIZE GetFilterPanelSize() = 0;
  virtual BOOL IsFilterOptionsHidden() = 0;
  // Whether the end of the list is reached.
  virtual void OnResultEmpty(BOOL bEnd) = 0;
  virtual int GetFilterPanelHeight() = 0;
  // The owner's current selection, filter name to value.
  virtual void GetFilterParams(FilterMap& mapOut) = 0;
  // A request goes out.
  virtual void HideLoadState() = 0;
  // 0 nothing, 2 failed, 3 loaded.
  virtual void ShowLoadState(int nState) = 0;

 protected:
  ~IFilterResultCallback() = default;
};

// Builds the empty-state layout in the parent and returns its root, also
// when a later element of it could not be made; null without a root.
CComPtr<IPwElement> CreateChannelListEmptyStackPanel(IPwElement* pParent);

class CFilterResultPanel : public CJtPwFrame,
                           public IChannelPageCtrl,
                           public IFilterContentHelperCallback,
                           public IColumnPanelInformationProvider {
 public:
  static constexpr int kPageSize = 30;
  static constexpr int kNoResult = 100003;

  explicit CFilterResultPanel(IFilterResultCallback* pCallback);
  ~CFilterResultPanel() override;
  CFilterResultPanel(const CFilterResultPanel&) = delete;
  CFilterResultPanel& operator=(const CFilterResultPanel&) = delete;

  BOOL Create(IPwElement* pParent, LPCWSTR szName, BOOL bOwnerShowsEmpty);
  // The channel id is written into m_strChannelPageID before.
  void Init(IPwElement* pParent, IChannelPageCallBack* pPageCallback, IColumnPanelCallBack* pColumnCallback,
            const CString& strContextText);
  void SetColumnCount(int nColumns);
  void SetFilterMaps(const FilterMap& values, const FilterMap& texts);
  void UpdateFilterResult(const FilterMap* pValues, const FilterMap* pTexts, BOOL bFlag, BSTR bstrDisplayName);
  void RefreshList(BOOL bFlag);
  void OnScrollBarBottom(int nIgnored);
  // Page 0 of the kept selection again, as the failed frame's retry does.
  void RequestFirstPageAgain(int) { OnRetryClick(nullptr); }
  void OnScrollPosition(int nBottom);
  virtual void UpdateResultList();
  void ShowEmptyState(BOOL bShow, BOOL bNoResult);
  void HideStateView();
  // The grid gives its cards back to the card pool.
  void RecycleCards();
  // The grid's cards follow the visible window (or are rebuilt).
  void UpdateVisibleCards(BOOL bForce, BOOL bCardFlag);
  void SetParentMargin(const RECT& rc);
  int GetGridCellCount() const;
  int GetGridStyle() const;
  BOOL IsEmptyStateShown() const;
  void Destroy() override;

  // IChannelPageCtrl
  BOOL HasColumnData() override;
  // The page state is the network flag as it comes (VARIANT_TRUE is 0xFFFF).
  void OnNetConnectionChanged(VARIANT_BOOL bConnected) override;
  void OnShowChannelPage() override;
  void OnHideChannelPage(BOOL bFlag) override;
  void SwitchTryRefreshList() override;

  // IFilterContentHelperCallback
  void OnFilterContentResult(int nResultCode, const stFilterContentRequest* pRequest) override;
  void GetFilterContentRequest(stFilterContentRequest* pOut) override;

  // IColumnPanelInformationProvider
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetReservedValue1() override;
  int GetReservedValue2() override;
  BOOL QueryColumnPanelIsInVisibleArea() override;

  HRESULT OnTimer(UINT nTimerId);

  // State readers.
  int GetPageIndex() const { return m_nPageIndex; }
  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsListEnd() const { return m_bListEnd; }
  BOOL IsRefreshPending() const { return m_bRefreshPending; }
  int GetPosterKind() const { return m_nPosterKind; }
  int GetTotalCount() const { return m_nTotalCount; }
  WORD GetPageState() const { return static_cast<WORD>(m_nNetConnectionState); }
  IRkTimerCallback* GetTimerCallback() const { return m_timerCallback; }
  const std::shared_ptr<CFilterMoviesControls>& GetMoviesControls() const { return m_spMoviesControls; }
  // The page and column its cards are given.
  IChannelPageCallBack* GetPageCallback() const { return m_pPageCallback; }
  IColumnPanelCallBack* GetColumnCallback() const { return m_pColumnCallback; }
  IPwElement* GetEmptyText() const { return m_spEmptyText; }
  IPwElement* GetRetryButton() const { return m_spRetryButton; }
  CString GetCardContext() const;

 private:
  stFilterContentRequest _MakeRequest(int nPage) const;
  void _RequestFilterContent();
  void _SendPageZero(bool bWithVersion);
  // Page 0 again: the end cleared, the list emptied, the empty state hidden.
  void _RestartList();
  BOOL _UpdateGrid();
  void _CheckFillUp();
  bool _IsShorterThanView() const;
  void _ClearList();
  bool _BindResultList();
  BOOL CreateStateView();
  void _ShowEmptyState(BOOL bShow, BOOL bNoResult);
  void _HideEmptyElements();
  CComBSTR _GetFilterChannelId() const;
  CComBSTR _GetFilterType() const;
  CComBSTR _GetSourceType() const;
  static bool _IsSameRequest(const stFilterContentRequest& a, const stFilterContentRequest& b);
  void _ReportReachBottom();
  void OnRetryClick(IRkData* pData);
  int _TotalOfList() const;

  CFilterContentHelper m_filterContentHelper;
  CRkTimerCallbackPtr<CFilterResultPanel> m_timerCallback;
  FilterMap m_mapFilterValues;
  FilterMap m_mapFilterTexts;
  BOOL m_bListEnd = FALSE;
  std::vector<CString> m_vecVertiChannels;
  BOOL m_bRefreshPending = FALSE;
  // A new selection or a reload came while a request ran: page 0 of the
  // newest selection is asked for when it answers.
  BOOL m_bRestartPending = FALSE;
  BOOL m_bRestartWithVersion = FALSE;
  int m_nPageIndex = -1;
  BOOL m_bLoading = FALSE;
  CPwEventListenerHelper<CFilterResultPanel> m_eventHelper;
  CComPtr<IPwFrame> m_spParentFrame;
  CComPtr<IRkData> m_spResultList;
  DWORD m_dwLastRequestTick = 0;
  int m_nPosterKind = 1;
  std::shared_ptr<CFilterMoviesControls> m_spMoviesControls;
  IFilterResultCallback* m_pCallback = nullptr;
  IChannelPageCallBack* m_pPageCallback = nullptr;
  IColumnPanelCallBack* m_pColumnCallback = nullptr;
  CString m_strContextText;
  int m_nLayoutColumns = 6;
  int m_nColumnIndex = 0;
  int m_nTotalCount = 0;
  CComPtr<IPwElement> m_spEmptyRoot;
  CComPtr<IPwElement> m_spRetryButton;
  CComPtr<IPwElement> m_spEmptyText;
  CComPtr<IPwFrame> m_spEmptyHolder;
  BOOL m_bOwnerShowsEmpty = FALSE;
  CComBSTR m_strBtnDisplayName;
  BOOL m_bFillUpArmed = FALSE;
  BOOL m_bResultHandled = FALSE;
};
