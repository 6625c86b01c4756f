#pragma once
// CUserCenterPage: one page of recommended content in the host's user-center
// area. Under its empty-page header ("居然是空的") it shows one column panel
// per module of the "persion_info" list, asked once from the module-list
// model; it tells the host through "OnHideEmptyPage" when it starts loading
// and "OnShowEmptyPage" when it has columns. Its columns are its own (no
// pool), kept by module id until Destroy. As their page callback it answers
// their layout questions and shows the video brief over their cards.
#include <map>
#include <memory>

#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/ChannelData.h"
#include "dromel/KboModel.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/Pw.h"
#include "StoreCore/ChannelPageCtrl.h"
#include "UserCenter/UserCenterScrollViewBase.h"
#include "UtilMsgEvt.h"

struct IKboCHModuleListModel;
struct IObserverService;
class CColumnPanel;
namespace ui {
class UIChannelPage;
class UIEmpty_page_holder;
}  // namespace ui

class CUserCenterPage : public IChannelPageCtrl,
                        public IChannelPageCallBack,
                        public IUnknownEventImpl<IKboModelCallback>,
                        public CUserCenterScrollViewBase {
 public:
  CUserCenterPage();
  ~CUserCenterPage() override;
  CUserCenterPage(const CUserCenterPage&) = delete;
  CUserCenterPage& operator=(const CUserCenterPage&) = delete;

  // Builds the page in the list panel; FALSE without the models, the panel
  // or the layouts (what was made stays).
  BOOL Create(IPwFrame* pListPanel);
  void SetPageID(const CString& strPageId);
  // Bindings, columns and elements go; a late model answer reaches nobody.
  void Destroy();
  void Layout(int nColumnCount);

  // IChannelPageCtrl
  void UpdatePage(BOOL bFromScratch) override;
  BOOL HasColumnData() override;
  void SwitchTryRefreshList() override { _UpdatePage(); }
  void RefreshChannelPage(BOOL) override { _UpdatePage(); }
  void OnSwitchChannelPage(BOOL bVisible) override;
  void CloseVideoBrief() override { CloseVideoBriefWnd(1, 0); }
  void ScrollToTop() override;

  // IChannelPageCallBack
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spMovieTemplateManager; }
  void OnShowVideoBriefWnd(IPwElement* pElement, IRkData* pItem, const CString& strStag, int nMode,
                           IVideoBriefWndCallback* pCallback, int nValue) override;
  void CloseVideoBriefWnd(int nFlag, int emColumnMode) override;
  CString GetChannelPageID() override { return m_strChannelPageID; }
  CString GetRegisteredPageText() override { return m_strPageText2; }
  IPwElement* GetPageFrame() override;
  IPwStackPanel* GetChannelScrollPanel() override { return m_spChannelScrollPanel; }
  IPwScrollView* GetChannelScrollView() override { return m_spChannelScrollView; }
  IPwScrollBar* GetChannelScrollBar() override { return m_spScrollBar; }
  int GetNavigateType() override { return m_nChannelPageType; }
  int GetChannelScrollFrameHeight() override;

  // IKboModelCallback: the model's answer (through the proxy).
  HRESULT OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                          BSTR bsIsGetNewPage) override;

  // What tests read.
  int GetColumnCount() const { return m_nColumnCount; }
  std::size_t GetColumnPanelCount() const { return m_mapColumnPanels.size(); }
  CColumnPanel* GetColumnPanel(const CString& strModuleId) const;
  BOOL IsVisible() const { return m_bVisible; }
  const CString& GetStag() const { return m_strStag; }
  IPwElement* GetHeaderRoot() const;

 private:
  void _UpdatePage();
  BOOL _GetChannelList();
  void _RequestColumnData();
  int _KboModuleListRequest(int emGetMethod, const CString& strPageContext, LONG lModuleCount, LONG lIsGetNewPage,
                            LONG lReserved, BOOL bIsUserActive, BOOL bIsNoCache, BOOL bIsAppend);
  void _UpdateAllColumnPanel();
  void _UpdateColumnPanelByIndex(int nIndex, BOOL bFlag);
  void _ShowColumnPanels(BOOL bShow);
  void _ResetColumnsMovieTemplate(int a, BOOL bForce, int c);
  void _OnPageScrolled(int nFlag);
  void _TellVisibleRange(int nFlag);
  void _Notify(LPCWSTR szTopic);
  // Adds the message listener to the element, through its message support.
  void _AddMessageListener(IPwElement* pElement);
  // The frame width in 200-pixel columns, 4 to 8; Layout when it changed.
  void _ApplyWidth(LONG nWidth);
  BOOL _EnsureVideoBriefWnd();
  void _ShowOutsideVideoBrief(const RECT& rcItem, int nMode, IRkData* pItem);
  void _ShowItemVideoBrief(IPwElement* pElement, int nMode, IRkData* pItem);

  void OnScrollViewRolling(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnScrollViewRolled(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void OnScrollBarEndScroll(LONG nEventId, IPwElement* pElement, IRkData* pData);
  // Every message of the scroll bar and of "ChannelScrollFrame".
  HRESULT OnPwMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                      LONG_PTR lLast);

  int m_nLastLayoutColumnCount = 0;
  int m_nColumnCount = 6;
  std::map<CString, std::shared_ptr<CColumnPanel>> m_mapColumnPanels;
  BOOL m_bIsRolling = FALSE;
  CString m_strStag;
  BOOL m_bScrollBarPressed = FALSE;
  CComPtr<IPwFrame> m_spListPanel;
  CComPtr<IPwElement> m_spRootElement;
  CComPtr<IPwFrame> m_spChannelScrollFrame;
  CComPtr<IPwScrollView> m_spChannelScrollView;
  CComPtr<IPwStackPanel> m_spChannelScrollPanel;
  CComPtr<IPwScrollBar> m_spScrollBar;
  CComPtr<IVideoBriefWnd> m_spVideoBriefWnd;
  CPwEventListenerHelper<CUserCenterPage> m_eventListenerHelper{this};
  CPwMessageListenerPtr<CUserCenterPage> m_spMessageListener{this};
  CComPtr<IDromelChannelData> m_spDromelService;
  CComPtr<IRkData> m_spChannelList;
  CComPtr<IObserverService> m_spObserverService;
  CComPtr<IKboCHModuleListModel> m_spKboCHModuleListModel;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spModelCallbackProxy;
  CString m_strPageID;
  BOOL m_bVisible = FALSE;
  int m_nRollingEventCount = 0;
  // The id the model gave the latest request; other answers are dropped.
  LONG m_lRequestId = 0;
  // Set while the model's request call runs: an answer given inside it,
  // before the id comes back, is that request's.
  BOOL m_bInRequestCall = FALSE;
  std::shared_ptr<ui::UIChannelPage> m_spChannelPageLayout;
  std::shared_ptr<ui::UIEmpty_page_holder> m_spEmptyPageHolder;
};

// The item's column id: "column_id", else "lid" when that is empty or "0";
// a final "0" is empty. A text already set stays.
void GetItemColumnId(IRkData* pItem, CString& strColumnId);
