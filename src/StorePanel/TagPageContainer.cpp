/*
 * Runs the overlay for a single tag: Create builds the frame tree and subscribes to the tab-switch
 * topic, OpenTagPage replaces the channel page inside it, and Return hides the frame and drops the
 * page. Closing starts from the back button through OnReturnClick or from a tab-switch notice
 * through Observe, and both lead to Return. The stored tag id decides whether an open request
 * builds a new page or just shows the frame again. Plain and feed variants share this code and
 * differ in m_bNewFeeds.
 */
#include "StorePanel/TagPageContainer.h"
#include "com/ModuleNames.h"

#include <new>

#include "HotSpotsPlayerControls/HotSpotsPlayerManager.h"
#include "Reports/ReportUserAction.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelPages/ChannelPage.h"
#include "pw/PwSlots.h"
#include "StorePanel/UITagPageContainer.h"
#include "StorePanel/VideoStorePanel.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"

namespace {

constexpr const wchar_t* kTagPageId = L"tag_page";
constexpr const wchar_t* kTabSwitchTopic = L"OnVideoStoreTabSwitch";

// Used in the container's own operations: the source file is the class's.
#define LX_TPC_LOG(szFunction, szFormat, ...)                                                           \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, _LogSource(), __LINE__, szFunction, szFormat, \
                    szFunction, ##__VA_ARGS__)

}  // namespace

// Stands between the observer service and the container. The back pointer is not counted, so
// CutOff has to run before the container dies; from then on Observe answers S_OK and does nothing.
class CTagPageContainer::CObserverProxy : public lx::com::TComObject<CObserverProxy, IObserver> {
 public:
  explicit CObserverProxy(CTagPageContainer* pOwner) : m_pOwner(pOwner) {}
  void CutOff() { m_pOwner = nullptr; }
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override {
    return m_pOwner ? m_pOwner->Observe(bstrTopic, bstrParam, nFlag) : S_OK;
  }

 private:
  CTagPageContainer* m_pOwner;
};

CTagPageContainer::CTagPageContainer() : m_eventHelper(this) {}

CTagPageContainer::CTagPageContainer(BOOL bNewFeeds) : m_eventHelper(this) { m_bNewFeeds = bNewFeeds; }

CString CTagPageContainer::_LogName(LPCWSTR szOp) const {
  return CString(m_bNewFeeds ? L"CNewFeedsTagPageContainer::" : L"CTagPageContainer::") + szOp;
}

LPCSTR CTagPageContainer::_LogSource() const {
  return m_bNewFeeds ? "VideoStorePanel/NewFeedsTagPageContainer" : "VideoStorePanel/TagPageContainer";
}

// Inside a destructor the virtual call resolves to this class's Destroy, so an override in a
// derived class is not reached from here.
CTagPageContainer::~CTagPageContainer() {
  Destroy();
  m_spLayout.reset();
}

BOOL CTagPageContainer::Create(IPwElement* pParent, CVideoStorePanel* pPanel) {
  const CString strFn = _LogName(L"Create");
  LX_TPC_LOG(strFn.GetString(), L"[%s] Enter");
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UITagPageContainer>();
  if (!pParent || !m_spLayout->Create(pParent) || !m_spLayout->GetRoot()) {
    // A half-built tree is not left behind.
    if (m_spLayout->GetRoot()) m_spLayout->GetRoot()->Destroy();
    m_spLayout.reset();
    return FALSE;
  }
  CComPtr<IPwFrame> spRoot;
  m_spLayout->GetRoot()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spRoot));
  if (!spRoot) return FALSE;
  m_pFrame.Exchange(spRoot);
  m_bAttached = FALSE;
  if (pPanel) m_pPanel = pPanel;

  CreateObserverService();
  // m_bObserving keeps a repeated Create from subscribing twice; a failed AddObserver leaves it
  // FALSE, so the next Create tries again.
  if (m_spObserverService && !m_bObserving) {
    if (!m_spObserverProxy) m_spObserverProxy.Attach(CObserverProxy::CreateInstance(this));
    m_bObserving = SUCCEEDED(m_spObserverService->AddObserver(kTabSwitchTopic, m_spObserverProxy));
  }

  spRoot->SetName(L"tag_page_container");
  spRoot->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
  spRoot->SetHidden(FALSE);

  IPwElement* pRoot = GetElement();
  // The old pointers are dropped first, so a child missing from the new tree does not leave a
  // pointer into the previous one.
  m_pTagBackFrame.Release();
  m_pTagPageFrame.Release();
  m_pBackButton.Release();
  m_pTagNameText.Release();
  FindChild<IPwFrame>(pRoot, L"TagBackFrame", m_pTagBackFrame);
  FindChild<IPwFrame>(pRoot, L"TagPage", m_pTagPageFrame);
  if (m_pTagPageFrame) m_pTagPageFrame->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
  if (!m_pTagBackFrame) return FALSE;
  FindChild<IPwButton>(m_pTagBackFrame, L"back", m_pBackButton);
  FindChild<IPwStatic>(m_pTagBackFrame, L"TagName", m_pTagNameText);
  if (!m_pBackButton) return FALSE;
  m_eventHelper.AddEventListener(m_pBackButton, PwEvent::Click, &CTagPageContainer::_OnBackEvent);
  return TRUE;
}

void CTagPageContainer::CreateObserverService() {
  LX_TPC_LOG(_LogName(L"CreateObserverService").GetString(), L"[%s] Enter");
  if (m_spObserverService) return;
  FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                       reinterpret_cast<void**>(&m_spObserverService));
}

BOOL CTagPageContainer::OpenTagPage(LPCWSTR strTagId, LPCWSTR strTagName) {
  const CString strFn = _LogName(L"OpenTagPage");
  const CString strId(strTagId ? strTagId : L"");
  const CString strName(strTagName ? strTagName : L"");
  LX_TPC_LOG(strFn.GetString(), L"[%s] Enter strTagId=%s strTagName=%s", strId.GetString(), strName.GetString());
  if (!GetFrame()) return FALSE;
  GetFrame()->SetHidden(FALSE);
  // Return empties m_strTagId, so this shortcut applies while the tag is still open; the same tag
  // after a return gets a fresh page.
  if (strId == m_strTagId) return TRUE;

  m_strTagId = strId;
  m_strTagName = strName;
  if (m_pTagNameText) {
    const CString strTitle = CString(L"   ") + m_strTagName + L"   ";
    m_pTagNameText->SetText(strTitle);
    m_pTagNameText->SetHidden(FALSE);
  }
  // The order matters: the old page and the data stored under the id tag_page must be gone before
  // the new page, which has the same id, is set up.
  _DestroyChannelPage();
  _ClearTagPageData();

  CComPtr<IPwFrame> spPageFrame;
  if (m_pTagPageFrame && CreateCoreObject<IPwFrame>(&spPageFrame.p) && spPageFrame &&
      SUCCEEDED(spPageFrame->Create(nullptr, nullptr))) {
    spPageFrame->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
    // A frame that cannot be attached is destroyed at once, and Init below is then given a null
    // frame.
    if (FAILED(m_pTagPageFrame->AddChild(spPageFrame, 0))) {
      spPageFrame->Destroy();
      spPageFrame.Release();
    }
  } else {
    spPageFrame.Release();
  }

  BOOL bPageReady = FALSE;
  // A page that cannot be allocated leaves the overlay open without one.
  try {
    m_pChannelPage = std::make_shared<CChannelPage>();
  } catch (const std::bad_alloc&) {
    m_pChannelPage.reset();
  }
  if (m_pChannelPage) {
    m_pChannelPage->SetNavigateType(2);
    m_pChannelPage->SetChannelPageID(kTagPageId);
    if (m_bNewFeeds) {
      m_pChannelPage->SetNewFeedsTagPage(m_strTagId, m_strTagName);
    } else {
      m_pChannelPage->SetTagInfo(m_strTagId, m_strTagName);
      // The plain tag page plays its hot-spots column with the pooled manager.
      CHotSpotsPlayerInstanceManager* pPool = CHotSpotsPlayerInstanceManager::GetInstance();
      pPool->ReleasePlayerInstance();
      pPool->ReferenceUnusedInstance(&m_pHotSpotsPlayerManager);
      m_pChannelPage->SetHotSpotsPlayerManager(m_pHotSpotsPlayerManager);
    }
    // The result is kept for the return value; the steps below run whether or not Init succeeded.
    bPageReady = m_pChannelPage->Init(spPageFrame) ? TRUE : FALSE;
    m_pChannelPage->SetVideoStorePanel(m_pPanel);
    Kiro_SetVideoStoreTab(kTagPageId);
    m_pChannelPage->UpdatePage(TRUE);
    m_pChannelPage->OnSwitchChannelPage(TRUE);
    m_pChannelPage->OnShowChannelPage();
    m_pChannelPage->HideTopFilterScrollView(true);
    ReportUserAction(L"channel_page", L"", L"", kTagPageId, L"exposure", L"");
    LX_TPC_LOG(strFn.GetString(), L"[%s] 标签页容器内ChannelPage对象创建成功");
  }
  // This container observes the topic as well. Its Observe ignores the parameter tag_page; any
  // other value here would close the page just opened.
  _NotifyTabSwitch(kTagPageId);
  // A page that could not be built is no success, though the overlay stays
  // open for its tag.
  return bPageReady;
}

void CTagPageContainer::_NotifyTabSwitch(LPCWSTR szTab) {
  if (m_spObserverService) m_spObserverService->NotifyObservers(kTabSwitchTopic, szTab, nullptr, nullptr);
}

// The member is emptied before the page's Destroy runs, so a call that comes back here during it
// finds null and does not destroy the page twice. The player manager is a raw pointer and is just
// cleared.
void CTagPageContainer::_DestroyChannelPage() {
  if (m_pChannelPage) {
    std::shared_ptr<CChannelPage> spPage;
    spPage.swap(m_pChannelPage);
    spPage->Destroy();
  }
  m_pHotSpotsPlayerManager = nullptr;
}

// The plain and feed containers look up the same name, so clearing here also empties what the
// other one left.
void CTagPageContainer::_ClearTagPageData() {
  if (IRkData* pData = GetDromelDataByName(CComBSTR(kTagPageId))) pData->Clear();
}

HRESULT CTagPageContainer::Observe(BSTR bstrTopic, BSTR bstrParam, int) {
  LX_TPC_LOG(_LogName(L"Observe").GetString(), L"[%s] Enter");
  if (lx::com::BstrView(bstrTopic) == kTabSwitchTopic && lx::com::BstrView(bstrParam) != kTagPageId) Return();
  return S_OK;
}

// Works with no tag open as well: a switch to an ordinary tab brings it here either way, and it
// then finds no page and clears fields that are already empty.
void CTagPageContainer::Return() {
  LX_TPC_LOG(_LogName(L"Return").GetString(), L"[%s] Enter");
  if (GetFrame()) {
    GetFrame()->SetHidden(TRUE);
    Show(SW_HIDE);
  }
  _DestroyChannelPage();
  _ClearTagPageData();
  m_strTagId.Empty();
  m_strTagName.Empty();
  m_strFromTab.Empty();
}

void CTagPageContainer::OnReturnClick() {
  LX_TPC_LOG(_LogName(L"OnReturnClick").GetString(), L"[%s] Enter");
  // The tag page is closed before the panel is asked for its channel. The notice sent below can
  // reach this container's own Observe and lead to Return once more, which finds no page left to
  // destroy.
  Return();
  if (!m_pPanel) return;
  CString strId;
  m_pPanel->GetCurChannelID(strId);
  Kiro_SetVideoStoreTab(strId);
  CreateObserverService();
  _NotifyTabSwitch(strId);
  m_pPanel->_ShowCurrentContent();
  m_pPanel->_ReshowCurrentPage();
}

void CTagPageContainer::RefreshPage() {
  LX_TPC_LOG(_LogName(L"RefreshPage").GetString(), L"[%s] Enter");
  if (m_pChannelPage) m_pChannelPage->RefreshChannelPage(FALSE);
}

void CTagPageContainer::Destroy() {
  LX_TPC_LOG(_LogName(L"Destroy").GetString(), L"[%s] Enter");
  RemoveFromParentAndRelease(m_pBackButton);
  RemoveFromParentAndRelease(m_pTagNameText);
  RemoveFromParentAndRelease(m_pTagBackFrame);
  RemoveFromParentAndRelease(m_pTagPageFrame);
  _DestroyChannelPage();
  if (m_spObserverService && m_spObserverProxy) m_spObserverService->RemoveObserver(L"*", m_spObserverProxy);
  m_spObserverService.Release();
  if (m_spObserverProxy) {
    // The service may still hold a reference to the proxy after RemoveObserver, so the back
    // pointer is cut before this reference is released.
    m_spObserverProxy->CutOff();
    m_spObserverProxy.Release();
  }
  m_bObserving = FALSE;
  m_eventHelper.RemoveAllListeners();
  CJtPwFrame::Destroy();
}
