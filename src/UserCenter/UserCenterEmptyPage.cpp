#include "UserCenter/UserCenterEmptyPage.h"

#include <algorithm>
#include <vector>

#include "basalt/RkData.h"
#include "ChannelPages/UIChannelPage.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "com/ModuleNames.h"
#include "ChannelData/ChannelDataLookups.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "pw/PwUtil.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "UIElement.h"
#include "UtilPw.h"
#include "UserCenter/AccountTabSupport.h"
#include "UserCenter/UIEmpty_page_holder.h"
#include "vantor/ObserverService.h"

namespace {

constexpr const wchar_t* kModuleListId = L"persion_info";
constexpr LONG kMsgScrollBarMove = 101;
constexpr LONG kMsgWheel = 104;
constexpr LONG kMsgPress = 105;
constexpr LONG kMsgRelease = 106;
constexpr LONG kMsgSizeChanged = 1101;
// The stack panel's layout-suspend flag.
constexpr LONG kLayoutSuspendSlot = 172;

#define LX_UCP_LOG(szFunction, szFormat, ...)                                                                      \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "UserCenter/UserCenterEmptyPage", __LINE__, szFunction, \
                    szFormat, szFunction, ##__VA_ARGS__)

bool SameElement(IUnknown* a, IUnknown* b) {
  if (!a || !b) return false;
  CComPtr<IUnknown> ua, ub;
  a->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&ua.p));
  b->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&ub.p));
  return ua && ua == ub;
}

}  // namespace

CUserCenterPage::CUserCenterPage() { m_spMessageListener->BindOnMessage(&CUserCenterPage::OnPwMessage); }

CUserCenterPage::~CUserCenterPage() {
  Destroy();
  m_spVideoBriefWnd.Release();
  m_spEmptyPageHolder.reset();
  m_spChannelPageLayout.reset();
}

BOOL CUserCenterPage::Create(IPwFrame* pListPanel) {
  m_spModelCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(static_cast<IKboModelCallback*>(this)));
  FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHModuleListModel, nullptr, CLSCTX_ALL,
                       __uuidof(IKboCHModuleListModel), reinterpret_cast<void**>(&m_spKboCHModuleListModel.p));
  if (!m_spKboCHModuleListModel) return FALSE;
  m_spDromelService = GetDromelInstance();
  if (!m_spDromelService) return FALSE;
  m_spListPanel = pListPanel;
  if (!m_spListPanel) return FALSE;
  m_spChannelPageLayout = lx_meta::pw::MakeUIElement<ui::UIChannelPage>();
  if (!m_spChannelPageLayout) return FALSE;
  m_spChannelPageLayout->Create(m_spListPanel);
  m_spRootElement = m_spChannelPageLayout->GetRoot();
  if (!m_spRootElement) return FALSE;
  FindChild<IPwFrame>(m_spRootElement, L"ChannelScrollFrame", m_spChannelScrollFrame);
  FindChild<IPwScrollView>(m_spChannelScrollFrame, L"ChannelScrollView", m_spChannelScrollView);
  FindChild<IPwStackPanel>(m_spChannelScrollView, L"ChannelScrollPanel", m_spChannelScrollPanel);
  Init(m_spChannelScrollView, m_strPageID);
  m_eventListenerHelper.AddEventListenerFull(m_spChannelScrollView, 1, &CUserCenterPage::OnScrollViewRolling);
  m_eventListenerHelper.AddEventListenerFull(m_spChannelScrollView, 0, &CUserCenterPage::OnScrollViewRolled);
  if (m_spChannelScrollView) m_spChannelScrollView->GetScrollBar(&m_spScrollBar);
  if (m_spScrollBar) {
    m_eventListenerHelper.AddEventListenerFull(m_spScrollBar, 1135, &CUserCenterPage::OnScrollBarEndScroll);
    _AddMessageListener(m_spScrollBar);
  }
  _AddMessageListener(m_spChannelScrollFrame);
  m_spEmptyPageHolder = lx_meta::pw::MakeUIElement<ui::UIEmpty_page_holder>();
  if (!m_spEmptyPageHolder || !m_spChannelScrollPanel) return FALSE;
  m_spEmptyPageHolder->Create(m_spChannelScrollPanel);
  IPwElement* pHeader = m_spEmptyPageHolder->GetRoot();
  if (!pHeader) return FALSE;
  // The header stands first in the stack, above every column.
  m_spChannelScrollPanel->RemoveChild(pHeader);
  m_spChannelScrollPanel->AddChild(pHeader, 0);
  SIZE size{};
  if (m_spChannelScrollFrame) m_spChannelScrollFrame->GetSize(&size);
  _ApplyWidth(size.cx);
  m_spMovieTemplateManager = CMovieTemplateManager::GetInstance();
  return TRUE;
}

void CUserCenterPage::SetPageID(const CString& strPageId) {
  m_strPageID = strPageId;
  SetCallFrom(strPageId);
}

IPwElement* CUserCenterPage::GetHeaderRoot() const {
  return m_spEmptyPageHolder ? m_spEmptyPageHolder->GetRoot() : nullptr;
}

CColumnPanel* CUserCenterPage::GetColumnPanel(const CString& strModuleId) const {
  auto found = m_mapColumnPanels.find(strModuleId);
  return found != m_mapColumnPanels.end() ? found->second.get() : nullptr;
}

void CUserCenterPage::_ApplyWidth(LONG nWidth) {
  m_nColumnCount = std::clamp(static_cast<int>(nWidth / 200), 4, 8);
  if (m_nColumnCount == m_nLastLayoutColumnCount) return;
  m_nLastLayoutColumnCount = m_nColumnCount;
  Layout(m_nColumnCount);
}

void CUserCenterPage::Layout(int nColumnCount) {
  if (!m_spChannelScrollPanel) return;
  LX_UCP_LOG(L"CUserCenterPage::Layout", L"[%s] column=%d", nColumnCount);
  m_spChannelScrollPanel->SetSlot(kLayoutSuspendSlot, PwSlotValue::MakeInt(1));
  for (auto& [id, spColumn] : m_mapColumnPanels) {
    if (!spColumn) continue;
    spColumn->Layout(nColumnCount);
    spColumn->UpdateChannelListSize(FALSE);
  }
  m_spChannelScrollPanel->SetSlot(kLayoutSuspendSlot, PwSlotValue::MakeInt(0));
  if (m_spVideoBriefWnd) m_spVideoBriefWnd->SetColumnCount(m_nColumnCount);
}

void CUserCenterPage::UpdatePage(BOOL) {
  LX_UCP_LOG(L"CUserCenterPage::UpdatePage", L"[%s] enter");
  _UpdatePage();
}

BOOL CUserCenterPage::HasColumnData() {
  return !m_mapColumnPanels.empty() && _GetChannelList() && m_spChannelList->GetChildCount() > 0 ? TRUE : FALSE;
}

void CUserCenterPage::_UpdatePage() {
  LX_UCP_LOG(L"CUserCenterPage::_UpdatePage", L"[%s] enter");
  const int nCount = _GetChannelList() ? m_spChannelList->GetChildCount() : 0;
  if (nCount != 0) {
    _UpdateAllColumnPanel();
    _ShowColumnPanels(TRUE);
  } else {
    _ShowColumnPanels(FALSE);
    _RequestColumnData();
  }
  _ResetColumnsMovieTemplate(1, TRUE, 0);
}

BOOL CUserCenterPage::_GetChannelList() {
  if (m_spChannelList) return TRUE;
  m_spChannelList = GetDromelDataByName(CComBSTR(kModuleListId));
  return m_spChannelList ? TRUE : FALSE;
}

void CUserCenterPage::_Notify(LPCWSTR szTopic) {
  if (!m_spObserverService)
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&m_spObserverService.p));
  if (m_spObserverService) m_spObserverService->NotifyObservers(szTopic, m_strPageID.GetString(), nullptr, nullptr);
}

void CUserCenterPage::_RequestColumnData() {
  LX_UCP_LOG(L"CUserCenterPage::_RequestColumnData", L"[%s] enter");
  _Notify(L"OnHideEmptyPage");
  _KboModuleListRequest(2, L"0", 3, 1, 0, FALSE, TRUE, TRUE);
}

int CUserCenterPage::_KboModuleListRequest(int emGetMethod, const CString& strPageContext, LONG lModuleCount,
                                           LONG lIsGetNewPage, LONG, BOOL bIsUserActive, BOOL bIsNoCache,
                                           BOOL bIsAppend) {
  static const wchar_t* kFn = L"CUserCenterPage::_KboModuleListRequest";
  LX_UCP_LOG(kFn,
             L"[%s] enter UserCenterEmptyPage=%s, method=%d, strPageContext=%s, lModuleCount=%d, lIsGetNewPage=%d, "
             L"bIsUserActive=%d, bIsNoCache=%d, bIsAppend=%d",
             m_strChannelPageID.GetString(), emGetMethod, strPageContext.GetString(), static_cast<int>(lModuleCount),
             static_cast<int>(lIsGetNewPage), bIsUserActive, bIsNoCache, bIsAppend);
  if (!m_spKboCHModuleListModel) {
    LX_UCP_LOG(kFn, L"[%s] leave m_spKboCHModuleListModel=NULL");
    return -2;
  }
  const LONG lRegionCode = GetConfigInt(L"Common", L"IsOverseaMode", 0) ? 5 : 2;
  CComBSTR bstrId(kModuleListId), bstrContext(strPageContext.GetString()), bstrParams(L"");
  // Only the answer of the latest request counts.
  m_lRequestId = 0;
  m_bInRequestCall = TRUE;
  HRESULT hr = m_spKboCHModuleListModel->RequestModuleList(emGetMethod, bstrId, bstrContext, lModuleCount,
                                                           lIsGetNewPage, bIsUserActive, bIsNoCache, bIsAppend, 0,
                                                           bstrParams, m_spModelCallbackProxy, 1, lRegionCode,
                                                           &m_lRequestId);
  m_bInRequestCall = FALSE;
  if (hr == S_OK) LX_UCP_LOG(kFn, L"[%s] Request success");
  return 1;
}

HRESULT CUserCenterPage::OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext,
                                         LONG lRequestId, BSTR bsIsGetNewPage) {
  static const wchar_t* kFn = L"CUserCenterPage::OnRequestFinish";
  const CString strNewPage = bsIsGetNewPage ? bsIsGetNewPage : L"";
  LX_UCP_LOG(kFn, L"[%s] emGetMethod = %d，uResultCode = %d, bHasNext = %d, bsContext = %s, bsIsGetNewPage = %s",
             emGetMethod, uResultCode, bHasNext, bstrContext ? bstrContext : L"", strNewPage.GetString());
  if (!m_bInRequestCall && lRequestId != m_lRequestId) {
    LX_UCP_LOG(kFn, L"[%s] lRequestId=%d is not the last request %d", static_cast<int>(lRequestId),
               static_cast<int>(m_lRequestId));
    return 0;
  }
  if (uResultCode != 0) {
    LX_UCP_LOG(kFn, L"[%s] 在线请求失败 uResultCode = %d", uResultCode);
    _ShowColumnPanels(FALSE);
    return 0;
  }
  _UpdateAllColumnPanel();
  _ShowColumnPanels(TRUE);
  return 0;
}

void CUserCenterPage::_UpdateAllColumnPanel() {
  static const wchar_t* kFn = L"CUserCenterPage::_UpdateAllColumnPanel";
  LX_UCP_LOG(kFn, L"[%s] UserCenterEmptyPage=%s", m_strChannelPageID.GetString());
  if (!_GetChannelList() || !m_spChannelScrollPanel) return;
  const int n = m_spChannelList->GetChildCount();
  LX_UCP_LOG(kFn, L"[%s] UserCenterEmptyPage=%s, nColumnCount=%d", m_strChannelPageID.GetString(), n);
  if (n == 0) return;
  _Notify(L"OnShowEmptyPage");
  m_spChannelScrollPanel->BeginUpdate();
  for (int i = 0; i < n; ++i) _UpdateColumnPanelByIndex(i, FALSE);
  m_spChannelScrollPanel->EndUpdate();
}

void CUserCenterPage::_UpdateColumnPanelByIndex(int nIndex, BOOL bFlag) {
  static const wchar_t* kFn = L"CUserCenterPage::_UpdateColumnPanelByIndex";
  LX_UCP_LOG(kFn, L"[%s] nIndex=%d", nIndex);
  if (!_GetChannelList()) {
    LX_UCP_LOG(kFn, L"[%s] !_GetChannelList()");
    return;
  }
  if (m_spChannelList->GetChildCount() == 0) {
    LX_UCP_LOG(kFn, L"[%s] !nColumnCount");
    return;
  }
  CComPtr<IRkData> spModule;
  m_spChannelList->GetChildAt(nIndex, &spModule);
  if (!spModule) {
    LX_UCP_LOG(kFn, L"[%s] !spList");
    return;
  }
  const CString strModuleId = rk_record::Name(spModule);
  if (strModuleId.IsEmpty()) {
    LX_UCP_LOG(kFn, L"[%s] !bstrChannelID");
    return;
  }
  LX_UCP_LOG(kFn, L"[%s] nIndex=%d, bstrChannelID=%s, bstrModuleName=%s", nIndex, strModuleId.GetString(),
             rk_record::Text(spModule, L"strName").GetString());
  const int emMode = rk_record::Number(spModule, L"iStyle");
  auto found = m_mapColumnPanels.find(strModuleId);
  if (found == m_mapColumnPanels.end()) {
    auto spColumn = std::make_shared<CColumnPanel>();
    // The play-source tag: empty until a brief window was shown.
    spColumn->Create(m_spChannelScrollPanel, spModule, m_strChannelPageID, emMode, this, m_nColumnCount, -1,
                     m_strStag, 0, nullptr);
    m_mapColumnPanels[strModuleId] = spColumn;
  } else if (found->second) {
    found->second->ReloadColumnData(-1, spModule, bFlag);
  }
  _ResetColumnsMovieTemplate(1, TRUE, 0);
}

void CUserCenterPage::_ShowColumnPanels(BOOL bShow) {
  for (auto& [id, spColumn] : m_mapColumnPanels)
    if (spColumn && spColumn->GetRootFrame()) spColumn->GetRootFrame()->SetHidden(!bShow);
  if (!m_spChannelScrollView || !m_spChannelScrollPanel) return;
  m_spChannelScrollView->SetScrollPos(0, 0);
  lx::plat::PwLayoutNow();
  // The bar shows only when the content fills the view.
  const bool bFills = AccountElementHeight(m_spChannelScrollPanel) >= AccountElementHeight(m_spChannelScrollView);
  if (m_spScrollBar) m_spScrollBar->SetHidden(bFills ? FALSE : TRUE);
}

// The element and the view overlap; touching edges do not count.
BOOL CUserCenterPage::IsElementInVisibleArea(IPwElement* pElement) {
  if (!AccountElementShown(pElement) || !AccountElementShown(m_spChannelScrollView)) return FALSE;
  const RECT rc = GetPwElementRect(pElement, RECT{}).rc;
  const RECT rcView = GetPwElementRect(m_spChannelScrollView, RECT{}).rc;
  return rc.bottom > rcView.top && rc.top < rcView.bottom ? TRUE : FALSE;
}

void CUserCenterPage::_ResetColumnsMovieTemplate(int a, BOOL bForce, int c) {
  std::vector<CColumnPanel*> vecIn, vecOut;
  for (auto& [id, spColumn] : m_mapColumnPanels) {
    if (!spColumn) continue;
    const bool bIn = bForce || IsElementInVisibleArea(spColumn->GetRootFrame());
    (bIn ? vecIn : vecOut).push_back(spColumn.get());
  }
  for (CColumnPanel* p : vecOut) p->ResetMovieTemplate(FALSE, a, bForce, c);
  for (CColumnPanel* p : vecIn) p->ResetMovieTemplate(TRUE, a, bForce, c);
}

void CUserCenterPage::OnScrollViewRolling(LONG, IPwElement*, IRkData*) {
  CloseVideoBriefWnd(1, 0);
  if (m_spVideoBriefWnd) m_spVideoBriefWnd->OnHostScrolling();
  for (auto& [id, spColumn] : m_mapColumnPanels)
    if (spColumn && spColumn->IsPlayerColumn()) spColumn->OnPageScrollEnd();
  m_bIsRolling = TRUE;
  m_nRollingEventCount = (m_nRollingEventCount + 1) % 5;
  if (m_nRollingEventCount == 0) _OnPageScrolled(1);
  else _ResetColumnsMovieTemplate(0, FALSE, 1);
}

void CUserCenterPage::OnScrollViewRolled(LONG, IPwElement*, IRkData*) {
  LX_UCP_LOG(L"CUserCenterPage::OnScrollViewRolled", L"[%s]Enter");
  if (m_spVideoBriefWnd) m_spVideoBriefWnd->OnHostScrollEnd();
  if (!m_bIsRolling) return;
  m_bIsRolling = FALSE;
  _OnPageScrolled(0);
}

void CUserCenterPage::OnScrollBarEndScroll(LONG, IPwElement*, IRkData*) {
  LX_UCP_LOG(L"CUserCenterPage::OnScrollBarEndScroll", L"[%s]Enter");
  _OnPageScrolled(0);
}

void CUserCenterPage::_TellVisibleRange(int nFlag) {
  if (!m_spChannelScrollView) return;
  POINT pos{};
  m_spChannelScrollView->GetScrollPos(&pos);
  const int nHeight = static_cast<int>(AccountElementHeight(m_spChannelScrollView));
  for (auto& [id, spColumn] : m_mapColumnPanels)
    if (spColumn) spColumn->InVisibleArea(pos.y, pos.y + nHeight, nFlag, 0);
}

void CUserCenterPage::_OnPageScrolled(int nFlag) {
  _ResetColumnsMovieTemplate(0, FALSE, nFlag);
  if (!m_spChannelScrollView) return;
  _TellVisibleRange(nFlag);
  if (m_bVisible) OnScrollViewChange();
}

void CUserCenterPage::_AddMessageListener(IPwElement* pElement) {
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(pElement));
  if (spSupporter) spSupporter->AddMessageListener(m_spMessageListener.Get());
}

HRESULT CUserCenterPage::OnPwMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (!pArg) return 0;
  const bool bBar = SameElement(pElement, m_spScrollBar);
  switch (pArg->uMsg) {
    case kMsgPress:
      if (bBar) m_bScrollBarPressed = TRUE;
      break;
    case kMsgRelease:
      if (bBar) m_bScrollBarPressed = FALSE;
      break;
    case kMsgScrollBarMove:
      if (bBar && m_bScrollBarPressed) _OnPageScrolled(0);
      break;
    case kMsgWheel:
      if (m_bVisible) OnPwMsg_MouseWheel(static_cast<int>(pArg->nParam1));
      break;
    case kMsgSizeChanged:
      if (SameElement(pElement, m_spChannelScrollFrame)) {
        CloseVideoBriefWnd(1, 0);
        _ApplyWidth(static_cast<LONG>(pArg->nParam1));
        // Taller: the columns that came into view are told.
        if (pArg->nParam2 > pArg->nParam4) _TellVisibleRange(0);
      } else if (SameElement(pElement, m_spChannelScrollPanel)) {
        CloseVideoBriefWnd(1, 0);
      }
      break;
    default:
      break;
  }
  return 0;
}

void CUserCenterPage::OnSwitchChannelPage(BOOL bVisible) {
  LX_UCP_LOG(L"CUserCenterPage::OnSwitchChannelPage", L"[%s] m_strChannelPageID=%s, bVisible=%d",
             m_strChannelPageID.GetString(), bVisible);
  m_bVisible = bVisible;
  for (auto& [id, spColumn] : m_mapColumnPanels)
    if (spColumn) spColumn->OnSwitchChannelPage(bVisible);
  _ResetColumnsMovieTemplate(1, TRUE, 0);
}

void CUserCenterPage::ScrollToTop() {
  if (m_spChannelScrollView) m_spChannelScrollView->SetScrollPos(0, 0);
}

void CUserCenterPage::Destroy() {
  LX_UCP_LOG(L"CUserCenterPage::Destroy", L"[%s]Enter");
  m_spMessageListener->UnbindAll();
  m_eventListenerHelper.RemoveAllListeners();
  for (auto& [id, spColumn] : m_mapColumnPanels) {
    if (!spColumn) continue;
    spColumn->ClearSecondHotFilterControls();
    spColumn->ClearTopFilterControls();
  }
  if (m_spModelCallbackProxy) m_spModelCallbackProxy->SetOwner(nullptr);
  m_spModelCallbackProxy.Release();
  if (m_spChannelScrollPanel) m_spChannelScrollPanel->BeginUpdate();
  for (auto& [id, spColumn] : m_mapColumnPanels)
    if (spColumn && spColumn->GetRootFrame() && m_spChannelScrollPanel)
      m_spChannelScrollPanel->RemoveChild(spColumn->GetRootFrame());
  m_mapColumnPanels.clear();
  if (m_spChannelScrollPanel) m_spChannelScrollPanel->EndUpdate();
  RemoveFromParentAndRelease(m_spListPanel);
  RemoveFromParentAndRelease(m_spChannelScrollFrame);
  RemoveFromParentAndRelease(m_spChannelScrollView);
  RemoveFromParentAndRelease(m_spChannelScrollPanel);
}

RECT CUserCenterPage::GetScrollPanelRect() { return GetPwElementRect(m_spChannelScrollPanel, RECT{}).rc; }

RECT CUserCenterPage::GetScrollViewRect() { return GetPwElementRect(m_spChannelScrollView, RECT{}).rc; }

IPwElement* CUserCenterPage::GetPageFrame() { return m_spRootElement; }

int CUserCenterPage::GetChannelScrollFrameHeight() {
  return static_cast<int>(AccountElementHeight(m_spChannelScrollFrame));
}

void GetItemColumnId(IRkData* pItem, CString& strColumnId) {
  if (strColumnId.IsEmpty()) strColumnId = rk_record::Text(pItem, L"column_id");
  if (strColumnId.IsEmpty() || strColumnId == L"0") strColumnId = rk_record::Text(pItem, L"lid");
  if (strColumnId == L"0") strColumnId.Empty();
}
