#pragma once
// CAccountVidPage: the video tab of the creator account page. A bar of two
// sort buttons ("最新", "最热") over a scroll view holding the account's
// paged video list (CAccountVidChannelList, made at the first load); an
// empty frame beside the tab stands for an account without videos. The
// page answers the layout questions of the list and its poster grid and
// relays its scrolling to them.
#include <memory>

#include "AccountPage/AccountPageCallback.h"
#include "AccountPage/AccountRequestRecord.h"
#include "AccountPage/UserActionReporter.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "pw/Pw.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"

struct IRkData;
class CAccountVidChannelList;

class CAccountVidPage : public CJtPwFrame, public IChannelPageCallBack {
 public:
  static constexpr int kColumnWidth = 200;
  static constexpr int kPageSize = 40;

  CAccountVidPage();
  ~CAccountVidPage() override;
  CAccountVidPage(const CAccountVidPage&) = delete;
  CAccountVidPage& operator=(const CAccountVidPage&) = delete;

  // Builds the tab under the parent once; FALSE without a parent or a layout.
  BOOL Create(IPwElement* pParent, IAccountPageCallback* pCallback);
  void Destroy() override;
  void SetHidden(BOOL bHide);
  void ShowEmptyFrame(BOOL bShow);
  void RequestVidList(AccountRequestRecord request);
  void Layout(int nColumnCount);
  void RecycleCards();

  // IChannelPageCallBack
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetScrollPos() override;
  int GetVisibleBottom() override;
  CString GetChannelPageID() override { return CString(m_bstrPageId.m_str); }
  int GetNavigateType() override { return 2; }

  // Handlers (framework events and messages).
  void OnHotestBtnClick(IRkData* pData);
  void OnLatestBtnClick(IRkData* pData);
  void OnScrollViewScrolling(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnScrollViewScrollEnd(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnScrollBarEndScroll(IRkData* pData);
  void OnScrollBarBottom(IRkData* pData);
  HRESULT OnScrollBarMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                             LRESULT* plResult, LONG_PTR lReserved);

  // What the container and tests read.
  BOOL GetHidden() const { return CJtPwFrame::GetHidden(); }
  CAccountVidChannelList* GetChannelList() const { return m_pChannelList.get(); }
  const AccountRequestRecord& GetRequest() const { return m_request; }
  int GetLayoutColumnCount() const { return m_nColumnCount; }
  BOOL IsDragging() const { return m_bDragging; }
  IPwElement* GetEmptyFrame() const { return m_spEmptyFrame; }
  IPwScrollView* GetScrollView() const { return m_spScrollView; }
  IPwButton* GetLatestButton() const { return m_spLatestBtn; }
  IPwButton* GetHotestButton() const { return m_spHotestBtn; }
  IPwFrame* GetResultFrame() const { return m_spFilterResultFrame; }
  IPwStackPanel* GetScrollPanel() const { return m_spScrollPanel; }

 private:
  void _OnSortClick(int nSort, LPCWSTR szReportText);
  BOOL _CreateChannelList();
  void _SetSortButtonStatus();
  void _FetchAccountId();
  void OnIgnoredEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);

  std::unique_ptr<CAccountVidChannelList> m_pChannelList;
  CComPtr<IPwScrollView> m_spScrollView;
  CComPtr<IPwStackPanel> m_spScrollPanel;
  CComPtr<IPwStackPanel> m_spBtnLists;
  CComPtr<IPwButton> m_spLatestBtn;
  CComPtr<IPwButton> m_spHotestBtn;
  CComPtr<IPwFrame> m_spFilterResultFrame;
  CComPtr<IPwFrame> m_spEmptyFrame;
  CComPtr<IPwStatic> m_spEmptyText;
  CPwEventListenerHelper<CAccountVidPage> m_eventHelper;
  CPwMessageListenerPtr<CAccountVidPage> m_msgListener;
  CComPtr<IPwScrollBar> m_spScrollBar;
  int m_nLastScrollPos = 0;
  CUserActionReporter m_reporter;
  BOOL m_bDragging = FALSE;
  CComBSTR m_bstrPageId{L"account_page"};
  int m_nColumnCount = 6;
  CString m_strAccountId;
  IAccountPageCallback* m_pAccountCallback = nullptr;
  CString m_strChannelId;
  AccountRequestRecord m_request;
};
