#pragma once
// CAccountVidChannelList: the videos of one creator account in the account
// page's video tab, 40 a page, latest or hottest first, in the windowed
// poster grid. It asks the account model for pages (a first page clears the
// list node of the request before, later pages are appended), takes only the
// answer to the request it sent last, recognises the end by "iErrCode"
// 1000, and tells the state in the bottom status row of the page. Towards
// the grid it stands for the column panel and passes the layout questions
// on to the page. UI thread only.
#include <memory>
#include <vector>

#include "AccountPage/AccountRequestRecord.h"
#include "basalt/RkTimer.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/KboModel.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "lumenkit/KboAccountModel.h"
#include "pw/Pw.h"
#include "PwWrapper/JtPwFrame.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "UtilMsgEvt.h"

struct IRkData;
class CFilterMoviesControls;

class CAccountVidChannelList : public CJtPwFrame,
                               public IUnknownEventImpl<IKboModelCallback>,
                               public IColumnPanelInformationProvider,
                               public IColumnPanelCallBack {
 public:
  static constexpr UINT kHideTimer = 1;
  static constexpr int kResultStandMs = 700;
  static constexpr int kBottomRowHeight = 34;
  static constexpr int kEndCode = 1000;

  CAccountVidChannelList();
  ~CAccountVidChannelList() override;
  CAccountVidChannelList(const CAccountVidChannelList&) = delete;
  CAccountVidChannelList& operator=(const CAccountVidChannelList&) = delete;

  // The element the bottom status row is built in; before Create.
  void SetBottomPanelHost(IPwElement* pHost);
  BOOL Create(IPwElement* pContainer, LPCWSTR szName, IChannelPageCallBack* pPage);
  void Init(IPwElement* pIgnored, const CString& strChannelId);
  // A first page: the list node of the request before is emptied first.
  void UpdateChannelList(BOOL bReset, AccountRequestRecord param);
  // The next page, unless one is under way or the end was reached.
  void OnScrollBarBottom(AccountRequestRecord param);
  int GetRequestState() const { return static_cast<int>(m_request.nSortType); }
  void SetLayoutColumnCount(int nColumns);
  void UpdateVisibleCards(int nIgnored = 0);
  void UpdateVisibleCardsOnDrag(int nIgnored = 0);
  void RecycleMovieTemplate();
  void _SetBottomStatusContent(IPwElement* pRow, LPCWSTR szText);
  void _ShowBottomStatusPanel(LPCWSTR szText);
  void Destroy() override;

  // IKboModelCallback: only the answer to the last request counts.
  HRESULT OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                          BSTR bsIsGetNewPage) override;

  // ILayoutInformationProvider, through the page.
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetReservedValue1() override;
  int GetReservedValue2() override;
  // Whether the list's own frame lies in the page's visible area.
  BOOL IsColumnInVisibleArea();
  BOOL QueryColumnPanelIsInVisibleArea() override { return IsColumnInVisibleArea(); }

  // IColumnPanelCallBack: the neutral answers. A layout call of the grid
  // therefore only keeps the column count; the rows follow at the next bind
  // or scroll.
  BOOL ReloadColumnData(int, IRkData*, BOOL) override { return FALSE; }
  int GetColumnTemplateMode() override { return 0; }
  CString GetColumnName() override { return CString(); }
  void OnShowColumnPanel(BOOL) override {}
  BOOL IsColumnLoading() override { return FALSE; }
  LONG GetColumnIndex() override { return 0; }
  CString GetChannelPageID() override { return CString(); }
  int GetRowCount() override { return 0; }
  int GetColumnCount() override { return 0; }
  BOOL IsColumnShown() override { return FALSE; }
  BOOL OnIsInVisibleArea() override { return FALSE; }
  int GetColumnHeight() override { return 0; }
  void SetColumnIndex(LONG) override {}

  // What the page and tests read.
  const AccountRequestRecord& GetRequest() const { return m_request; }
  BOOL IsLoading() const { return m_bIsLoading; }
  BOOL IsEnd() const { return m_bIsEnd; }
  int GetPage() const { return m_nPage; }
  LONG GetRequestId() const { return m_lRequestId; }
  int GetCardMode() const { return m_nCardMode; }
  CFilterMoviesControls* GetMoviesControls() const { return m_spMoviesControls.get(); }
  IRkData* GetListData() const { return m_spListData; }
  IPwElement* GetBottomRow() const { return m_bottomStatusFrame.GetElement(); }

 private:
  CComPtr<IRkData> _ListNodeOf(BSTR bstrAccountId) const;
  BOOL _RefreshListData();
  void _RequestPage(BOOL bFirstPage, const AccountRequestRecord& param);
  void UpdateFilterContent(const AccountRequestRecord& param);
  void _UpdateMoviesControls();
  void _ClearList();
  void _OnFailed();
  void _HideBottomStatusPanel(LPCWSTR szText, int iDelayTime, BOOL bShowFirst);
  void _BottomRects(RECT* pIn, RECT* pOut) const;
  void OnRetryClick(IRkData* pData);
  HRESULT OnTimer(UINT nTimerId);
  HRESULT OnEvent(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement);

  CString m_strChannelID;
  std::vector<std::wstring> m_vecVertiChannelList;
  int m_nCardMode = 0;
  CComPtr<IPwElement> m_spParent;
  CComPtr<IPwStackPanel> m_spEmptyPanel;
  CComPtr<IPwButton> m_spRetryButton;
  CComPtr<IPwStatic> m_spEmptyText;
  CJtPwFrame m_bottomStatusFrame;
  CComPtr<IPwElement> m_spBottomHost;
  CPwEventListenerHelper<CAccountVidChannelList> m_eventHelper;
  std::shared_ptr<CFilterMoviesControls> m_spMoviesControls;
  int m_nColumnCount = 6;
  CComPtr<IRkData> m_spListData;
  CString m_strPageID;
  int m_nPage = 1;
  CComPtr<IKboAccountModel> m_spVideoListModel;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spModelCallback;
  IChannelPageCallBack* m_pPageCallBack = nullptr;
  AccountRequestRecord m_request;
  LONG m_lRequestId = 0;
  BOOL m_bIsEnd = FALSE;
  BOOL m_bIsLoading = FALSE;
  CRkTimerCallbackPtr<CAccountVidChannelList> m_spTimer{this};
  CPwAnimationEventPtr<CAccountVidChannelList> m_spAnimationEvent{this};
};
