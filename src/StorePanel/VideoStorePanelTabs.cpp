// Tab switching, the page map and sub-channel pages of the video store panel.
#include "StorePanel/VideoStorePanel.h"
#include "com/ModuleNames.h"

#include "UtilPw.h"
#include "ChannelPages/RankPageBackground.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "InternalInclude/ZrDataPlugin/ZrStringAdapterHelper.h"
#include "Reports/StatReportParams.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "basalt/RkTimer.h"
#include "ledger/Business.h"
#include "ledger/GrayScale.h"
#include "mivobase/MivoBase.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"

namespace {

constexpr const wchar_t* kLiveTab = L"live";
constexpr const wchar_t* kTabSwitchTopic = L"OnVideoStoreTabSwitch";

// The tab-switch report: statistics event 5 with "cmd" 244 and the channel.
void _ReportTabSwitch(const CString& strChannelID) {
  if (strChannelID.IsEmpty()) return;
  StatReportParams params;
  params.NumberAt(kStatCmd) = 244;
  params.StringAt(kStatStr1) = strChannelID.str();
  SendStatReport(5, params);
}

// Grey scale is configured on in either store.
bool IsGrayscaleEnabled() {
  return GetConfigInt(L"Common", L"EnableGrayscale", 0, lx::plat::kConfigKindServer) != 0 ||
         GetConfigInt(L"Common", L"EnableGrayscale", 0, lx::plat::kConfigKindClient) != 0;
}

// Only the choice channel is drawn in grey, on the window the panel lives in
// (the top-level frame of its tree).
void ApplyGrayScale(IPwFrame* pTopFrame, const CString& strChannelName) {
  if (!pTopFrame || !IsGrayscaleEnabled() || !business::IsEnablePartionGrayScale()) return;
  CComQIPtr<IPwWindow> spWindow(static_cast<IUnknown*>(pTopFrame));
  if (spWindow) spWindow->SetGrayScale(strChannelName == business::GetChoiceChannelName() ? TRUE : FALSE);
}

}  // namespace

// --- classification ----------------------------------------------------------

BOOL CVideoStorePanel::_HasZrChannelComponent(const CString& strChannelID) {
  if (!m_pGlobalThroughoutStrategy || strChannelID.IsEmpty()) return FALSE;
  return m_pGlobalThroughoutStrategy->GetChannelComponent(strChannelID).strParam.empty() ? FALSE : TRUE;
}

BOOL CVideoStorePanel::_IsZrChannelPage(const CString& strChannelID) {
  CComPtr<IRkData> spRecord = _GetChannelRecord(strChannelID);
  if (!spRecord) return FALSE;
  CComBSTR bstrId;
  spRecord->GetString(L"ZrChannelId", &bstrId, L"");
  return bstrId.Length() > 0 ? TRUE : FALSE;
}

BOOL CVideoStorePanel::_IsTqChannelPage(const CString& strChannelID) {
  CComPtr<IRkData> spRecord = _GetChannelRecord(strChannelID);
  if (!spRecord) return FALSE;
  CComBSTR bstrId, bstrSwitch;
  spRecord->GetString(L"TqChannelId", &bstrId, L"");
  spRecord->GetString(L"TqChannelSwitch", &bstrSwitch, L"");
  if (bstrId.Length() == 0 || bstrSwitch.Length() == 0) return FALSE;
  if (business::GetRemoteConfigBoolean(bstrSwitch, true)) return TRUE;
  LxVspLogText(L"CVideoStorePanel::_IsTqChannelPage",
               fmt::format(L"TqChannelSwitchClose :[{}]", std::wstring(lx::com::BstrView(bstrSwitch))), 3);
  return FALSE;
}

BOOL CVideoStorePanel::_IsZrOrTqChannelPage(const CString& strChannelID, BOOL* pbZr, BOOL* pbTq,
                                            CString* pstrComponentText,
                                            UtilZr::Data::ZrStringAdapterProxy* pComponentParam) {
  if (strChannelID.IsEmpty()) return FALSE;
  BOOL bZr = FALSE;
  BOOL bTq = FALSE;
  if (!_HasZrChannelComponent(strChannelID)) {
    bTq = _IsTqChannelPage(strChannelID);
    bZr = _IsZrChannelPage(strChannelID);
    if (pbTq) *pbTq = bTq;
    if (pbZr) *pbZr = bZr;
  } else {
    ZrChannelComponent component = m_pGlobalThroughoutStrategy->GetChannelComponent(strChannelID);
    bTq = _IsTqChannelPage(strChannelID);
    if (pbTq) *pbTq = bTq;
    if (pstrComponentText) *pstrComponentText = component.strText.c_str();
    if (pComponentParam) *pComponentParam = component.strParam;
  }
  return bTq || bZr;
}

BOOL CVideoStorePanel::HasChannelPage(const CString& strChannelID) {
  return m_mapChannelPage.count(strChannelID) ? TRUE : FALSE;
}

// --- the Zr store ------------------------------------------------------------

BOOL CVideoStorePanel::_OpenZrChannel(const CString& strChannelID, const CString& strExtParam1,
                                      const CString& strExtParam2) {
  if (strChannelID.IsEmpty() || !m_spDataService || !g_zrVideoStore.pModel) return FALSE;
  g_zrVideoStore.pModel->Create(m_spZrPanel, GetZrCallback());
  if (!g_zrVideoStore.pModel) return FALSE;
  ZrChannelPageParam param = _GetZrChannelPageParam(strChannelID);
  if (!strExtParam1.IsEmpty() || !strExtParam2.IsEmpty()) {
    param.strExtra = strExtParam1.str();
    param.strComponentExtra = strExtParam2.str();
  }
  return g_zrVideoStore.pModel->Open(&param, 0);
}

BOOL CVideoStorePanel::_OpenTqChannel(const CString& strChannelID, const CString& strExtParam1,
                                      const CString& strExtParam2, const std::wstring& strComponentParam) {
  if (strChannelID.IsEmpty() || !m_spDataService || !g_zrVideoStore.pModel) return FALSE;
  g_zrVideoStore.pModel->Create(m_spZrPanel, GetZrCallback());
  if (!g_zrVideoStore.pModel) return FALSE;
  ZrChannelPageParam param = _GetTqChannelPageParam(strChannelID);
  if (!strExtParam1.IsEmpty() || !strExtParam2.IsEmpty()) {
    param.strExtra = strExtParam1.str();
    param.strComponentExtra = strExtParam2.str();
  }
  param.setComponentIds.insert(strComponentParam);
  return g_zrVideoStore.pModel->Open(&param, 0);
}

void CVideoStorePanel::_ShowCurrentContent() {
  BOOL bZr = FALSE, bTq = FALSE;
  if (_IsZrOrTqChannelPage(m_strCurTab, &bZr, &bTq, nullptr, nullptr)) {
    if (m_spListPanel) m_spListPanel->SetHidden(TRUE);
    if (m_spZrPanel) m_spZrPanel->SetHidden(FALSE);
    if (g_zrVideoStore.pModel && g_zrVideoStore.pModel->IsCreated()) g_zrVideoStore.pModel->Show();
    return;
  }
  if (!m_spCurPageElement) return;
  m_spCurPageElement->Show(SW_SHOWNOACTIVATE);
  if (m_pCurShowPage) m_pCurShowPage->ReportPendingExposure(TRUE);
}

void CVideoStorePanel::_HideCurrentContent() {
  BOOL bZr = FALSE, bTq = FALSE;
  if (_IsZrOrTqChannelPage(m_strCurTab, &bZr, &bTq, nullptr, nullptr)) {
    if (m_spListPanel) m_spListPanel->SetHidden(FALSE);
    if (m_spZrPanel) m_spZrPanel->SetHidden(TRUE);
    if (g_zrVideoStore.pModel) g_zrVideoStore.pModel->Hide();
    return;
  }
  if (!m_spCurPageElement) return;
  m_spCurPageElement->Show(SW_HIDE);
  if (m_pCurShowPage) m_pCurShowPage->ReportPendingExposure(FALSE);
}

// --- the Zr store's callback ---------------------------------------------------

BOOL CVideoStorePanel::IsVideoStoreShown() {
  return m_pVideoStoreCallback ? m_pVideoStoreCallback->CanColumnPlay() : FALSE;
}

BOOL CVideoStorePanel::CanZrStoreActNow() {
  if (!IsVideoStoreShown()) return FALSE;
  return IsTagPageShown() || IsAccountPageShown() || IsNewFeedsTagPageShown() ? FALSE : TRUE;
}

BOOL CVideoStorePanel::QueryPlayRefusal() {
  return m_pVideoStoreCallback ? m_pVideoStoreCallback->IsColumnPlayBlocked() : FALSE;
}

void CVideoStorePanel::GetHostRect(RECT* pRect) {
  if (!pRect) return;
  *pRect = RECT{};
  if (m_pVideoStoreCallback) m_pVideoStoreCallback->GetPlayerLimitRect(pRect);
}

// --- page creation -------------------------------------------------------------

std::map<CString, std::shared_ptr<ChannelPageNode>>::iterator CVideoStorePanel::_InsertChannelPageNode(
    const CString& strChannelID, std::shared_ptr<ChannelPageNode> spNode) {
  auto it = m_mapChannelPage.find(strChannelID);
  if (it != m_mapChannelPage.end()) return it;
  return m_mapChannelPage.emplace(strChannelID, std::move(spNode)).first;
}

CComPtr<IPwFrame> CVideoStorePanel::_CreatePageElement(const CString& strChannelID) {
  CComPtr<IPwFrame> spFrame;
  if (!m_spListPanel || !CreateCoreObject<IPwFrame>(&spFrame.p) || !spFrame) return nullptr;
  if (FAILED(spFrame->Create(nullptr, nullptr))) return nullptr;
  spFrame->SetName(strChannelID);
  spFrame->SetLayoutFlag(TRUE);
  spFrame->SetHidden(TRUE);
  if (FAILED(m_spListPanel->AddChild(spFrame, 0))) {
    spFrame->Destroy();
    return nullptr;
  }
  return spFrame;
}

std::map<CString, std::shared_ptr<ChannelPageNode>>::iterator CVideoStorePanel::_CreateChannelPageUI(
    const CString& strChannelID, const std::wstring& strComponentParam) {
  static const wchar_t* kFn = L"CVideoStorePanel::_CreateChannelPageUI";
  LX_VSP_LOG(kFn, L"[%s] enter, strChannelID=%s", strChannelID.GetString());
  auto result = m_mapChannelPage.end();
  if (m_spDataService && m_spListPanel && !strChannelID.IsEmpty() && !HasChannelPage(strChannelID)) {
    if (CComPtr<IRkData> spRecord = _GetChannelRecord(strChannelID)) {
      LX_VSP_LOG(kFn, L"[%s] start create, strChannelID = %s", strChannelID.GetString());
      int nType = 0;
      spRecord->GetInt(L"iType", &nType, 0);
      CComBSTR bstrUrl;
      spRecord->GetString(L"strPageUrl", &bstrUrl, L"");
      result = _CreateChannelPageByType(strChannelID, strComponentParam, nType,
                                        CString(lx::com::BstrView(bstrUrl)));
    }
  }
  LX_VSP_LOG(kFn, L"[%s] leave, strChannelID=%s", strChannelID.GetString());
  return result;
}

std::map<CString, std::shared_ptr<ChannelPageNode>>::iterator CVideoStorePanel::_CreateChannelPageByType(
    const CString& strChannelID, const std::wstring& strComponentParam, int nType, const CString& strUrl) {
  ChannelPageSpec spec;
  spec.nPageType = nType;
  spec.strChannelID = strChannelID;
  spec.pOwner = static_cast<IVideoStoreCallBack*>(this);
  spec.strComponentParam = strComponentParam;
  if (!m_pPageFactory) return m_mapChannelPage.end();

  if (nType == 1) {
    if (!m_spLiveListFrame) m_spLiveListFrame = m_pPageFactory->CreateLiveListFrame();
    if (!m_spLiveListFrame) return m_mapChannelPage.end();
    if (!m_spLiveListFrame->GetFrameElement()) {
      CComQIPtr<IPwFrame> spListFrame(m_spListPanel);
      m_spLiveListFrame->Create(spListFrame, nType);
    }
    // Without its element the entry still names the live page; the switch
    // shows it only once the element exists.
    auto spNode = std::make_shared<ChannelPageNode>();
    spNode->spPageElement = m_spLiveListFrame->GetFrameElement();
    spNode->spPage = m_spLiveListFrame;
    SetPageControlFields(*m_spLiveListFrame, spec);
    return _InsertChannelPageNode(strChannelID, spNode);
  }
  if (nType != 2 && nType != 3 && nType != 4) return m_mapChannelPage.end();
  if (nType == 4 && strUrl.IsEmpty()) return m_mapChannelPage.end();

  spec.spElement = _CreatePageElement(strChannelID);
  if (!spec.spElement) return m_mapChannelPage.end();
  spec.strPageUrl = strUrl;
  // Browser pages share the game web-window list.
  if (nType == 4) spec.spGameDataMgr = _EnsureGameWebBrowserDataMgr();
  std::shared_ptr<IChannelPageCtrl> spPage = m_pPageFactory->CreatePage(spec);
  if (!spPage) {
    // Nothing stays in the page area for a page that was not made.
    spec.spElement->Destroy();
    return m_mapChannelPage.end();
  }
  auto spNode = std::make_shared<ChannelPageNode>();
  spNode->spPageElement = spec.spElement;
  spNode->spPage = spPage;
  return _InsertChannelPageNode(strChannelID, spNode);
}

// --- switching -------------------------------------------------------------------

void CVideoStorePanel::SwitchVideoStoreToTab(CString strChannelName, CString& strSubChannelName, CString& strExtParam1,
                                             CString& strExtParam2, BOOL bCreateSubPage, int nChannelKind) {
  static const wchar_t* kFn = L"CVideoStorePanel::SwitchVideoStoreToTab";
  LX_VSP_LOG(kFn, L"[%s] strChannelName=%s, strSubChannelName=%s", strChannelName.GetString(),
             strSubChannelName.GetString());
  if (strChannelName.IsEmpty() || strChannelName == L"更多" || strChannelName == L"UserCenterTab") {
    LX_VSP_LOG(kFn, L"[%s] leave strChannelName=%s, can not switch", strChannelName.GetString());
    return;
  }
  CString strExt1(strExtParam1);
  CString strExt2(strExtParam2);
  UtilZr::Data::ZrStringAdapterProxy componentParam;
  BOOL bZr = FALSE;
  BOOL bTq = FALSE;
  _IsZrOrTqChannelPage(strChannelName, &bZr, &bTq, &strExt2, &componentParam);
  const std::wstring strComponentParam = ZrStringToWString(componentParam);
  ApplyGrayScale(m_spTopFrame, strChannelName);

  if (bZr || bTq)
    _SwitchToZrStore(strChannelName, strExt1, strExt2, bTq, strComponentParam);
  else
    _SwitchToChannelPage(strChannelName, strSubChannelName, bCreateSubPage, strComponentParam);

  _ArmTimer(TIME_ID_DELAY_MINIMIZEMEMORY, 3000, true);
  _ArmTimer(TIMER_ID_DELAY_TRIM_CARD_POOL, 5000, false);
  LX_VSP_LOG(kFn, L"[%s] leave, strChannelName=%s, strSubChannelName=%s", strChannelName.GetString(),
             strSubChannelName.GetString());
}

void CVideoStorePanel::_SwitchToZrStore(const CString& strChannelName, const CString& strExtParam1,
                                        const CString& strExtParam2, BOOL bTq, const std::wstring& strComponentParam) {
  static const wchar_t* kFn = L"CVideoStorePanel::SwitchVideoStoreToTab";
  // A tab that is both of the Zr and the Tq kind shows no page of ours.
  std::shared_ptr<IChannelPageCtrl> spPrevPage = m_pCurShowPage;
  if (_IsZrChannelPage(m_strCurTab) && _IsTqChannelPage(m_strCurTab)) spPrevPage.reset();
  m_strCurSubTab.Empty();
  m_strCurTab = strChannelName;
  m_pCurShowPage.reset();

  BOOL bOpened = FALSE;
  if (bTq) {
    LxVspLogText(kFn, fmt::format(L"openTq channelName:[{}]", strChannelName.str()));
    bOpened = _OpenTqChannel(strChannelName, strExtParam1, strExtParam2, strComponentParam);
  } else {
    LxVspLogText(kFn, fmt::format(L"openZr channelName:[{}]", strChannelName.str()));
    bOpened = _OpenZrChannel(strChannelName, strExtParam1, strExtParam2);
  }
  // Timer 3 stops on this road whether the store took the channel or not.
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), TIMER_ID_CHECK_ROUTINE_PERFORMANCE);
  // A refused channel keeps the tab taken; the Zr area is not shown.
  if (!bOpened) return;
  if (spPrevPage) {
    spPrevPage->OnSwitchChannelPage(FALSE);
    spPrevPage->OnHideChannelPage(0);
  }
  if (CanZrStoreActNow()) {
    if (g_zrVideoStore.pModel && g_zrVideoStore.pModel->IsCreated()) g_zrVideoStore.pModel->SwitchIn();
    if (m_spListPanel) m_spListPanel->SetHidden(TRUE);
    if (m_spZrPanel) m_spZrPanel->SetHidden(FALSE);
    if (g_zrVideoStore.pModel && g_zrVideoStore.pModel->IsCreated()) g_zrVideoStore.pModel->Show();
  }
}

BOOL CVideoStorePanel::_SwitchToChannelPage(const CString& strChannelName, CString& strSubChannelName,
                                            BOOL bCreateSubPage, const std::wstring& strComponentParam) {
  static const wchar_t* kFn = L"CVideoStorePanel::SwitchVideoStoreToTab";
  if (m_spListPanel) m_spListPanel->SetHidden(FALSE);
  if (m_spZrPanel) m_spZrPanel->SetHidden(TRUE);
  if (g_zrVideoStore.pModel) {
    g_zrVideoStore.pModel->Hide();
    g_zrVideoStore.pModel->SwitchOut();
  }

  const CString strOldTab = m_strCurTab;
  CString strOldKey;
  GetCurTabKey(strOldKey);
  m_strCurTab = strChannelName;
  std::shared_ptr<IChannelPageCtrl> spPrevPage = m_pCurShowPage;
  if (m_strCurTab != strOldTab) _HideCurrentContent();

  // A creation is counted also when it failed; the preload counts it down.
  auto it = m_mapChannelPage.find(m_strCurTab);
  if (it == m_mapChannelPage.end()) {
    it = _CreateChannelPageUI(m_strCurTab, strComponentParam);
    if (m_strCurTab != kLiveTab) {
      if (it != m_mapChannelPage.end() && it->second->spPage) it->second->spPage->m_nNetConnectionState = m_vbNetConnected;
      ++m_nChannelPageLoadingCount;
    }
  }
  const bool bFound = it != m_mapChannelPage.end() && it->second && it->second->spPage;
  if (!bFound) {
    // No page: the page shown before stays current, its element hidden.
    LX_VSP_LOG(kFn, L"[%s] 发生故障 strChannelName=%s, strSubChannelName=%s", strChannelName.GetString(),
               strSubChannelName.GetString());
  } else {
    std::shared_ptr<ChannelPageNode> spNode = it->second;
    m_pCurShowPage = spNode->spPage;
    const BOOL bCanShow = CanZrStoreActNow();
    if (m_strCurTab == kLiveTab) {
      if (m_spLiveListFrame && m_spLiveListFrame->GetFrameElement()) {
        if (bCanShow) m_spLiveListFrame->Show(SW_SHOW);
        m_spLiveListFrame->SwitchLiveListTab(1);
        m_spCurPageElement = m_spLiveListFrame->GetFrameElement();
      }
    } else if (spNode->spPageElement) {
      m_spCurPageElement = static_cast<IPwElement*>(spNode->spPageElement.p);
      if (bCanShow) _ShowCurrentContent();
    }
    if (strSubChannelName.IsEmpty() || strSubChannelName == m_pCurShowPage->GetSubChannelID()) {
      if (!m_pCurShowPage->HasColumnData() && !m_pCurShowPage->IsPageLoading())
        m_pCurShowPage->UpdatePage(1);
      else
        m_pCurShowPage->SwitchTryRefreshList();
    }
  }

  if (m_pCurShowPage && strSubChannelName.IsEmpty() && m_pCurShowPage != spPrevPage) {
    LX_VSP_LOG(kFn, L"[%s] Kiro_SetVideoStoreTab: %s", m_strCurTab.GetString());
    Kiro_SetVideoStoreTab(m_strCurTab);
  }

  if (spPrevPage && spPrevPage != m_pCurShowPage) {
    spPrevPage->OnSwitchChannelPage(FALSE);
    spPrevPage->OnHideChannelPage(0);
    const CString strPrevSub = spPrevPage->GetSubChannelID();
    if (!strPrevSub.IsEmpty()) {
      m_strCurSubTab.Empty();
      ShowSubChannel(strOldTab, strPrevSub, FALSE);
    }
  }

  if (m_pCurShowPage) {
    const CString strCurSub = m_pCurShowPage->GetSubChannelID();
    const bool bSubStep = (!strSubChannelName.IsEmpty() && strSubChannelName != strCurSub) ||
                          (strSubChannelName.IsEmpty() && !strCurSub.IsEmpty());
    if (bSubStep || bCreateSubPage) {
      if (strSubChannelName.IsEmpty()) strSubChannelName = strCurSub;
      if (!strSubChannelName.IsEmpty() && !HasChannelPage(strSubChannelName)) {
        CComQIPtr<IPwFrame> spPageFrame(m_spCurPageElement);
        OnCreateSubChannelPageUI(m_strCurTab, strSubChannelName, 5, m_pCurShowPage, spPageFrame);
      }
      m_strCurSubTab = strSubChannelName;
      ShowSubChannel(strChannelName, strSubChannelName, TRUE);
    } else {
      if (strSubChannelName.IsEmpty() && !m_strCurSubTab.IsEmpty()) m_strCurSubTab.Empty();
      if (m_pCurShowPage != spPrevPage) _ReportTabSwitch(strChannelName);
      m_pCurShowPage->OnSwitchChannelPage(TRUE);
      m_pCurShowPage->OnShowChannelPage();
    }

    CString strNewKey;
    GetCurTabKey(strNewKey);
    if (strNewKey != strOldKey) {
      _EnsureObserverMgr();
      if (m_spObserverMgr) {
        CString strParam;
        GetCurChannelID(strParam);
        m_spObserverMgr->NotifyObservers(kTabSwitchTopic, strParam, nullptr, nullptr);
      }
    }
    if (strSubChannelName.IsEmpty()) m_pCurShowPage->SetSubChannelID(CString());
  }
  _RestartRoutinePerformanceTimer();
  return bFound ? TRUE : FALSE;
}

void CVideoStorePanel::_EnsureObserverMgr() {
  if (m_spObserverMgr) return;
  FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                       reinterpret_cast<void**>(&m_spObserverMgr));
}

// --- sub-channel pages -----------------------------------------------------------

void CVideoStorePanel::OnCreateSubChannelPageUI(CString strParentChannel, CString strChannelID, int nPageType,
                                                std::shared_ptr<IChannelPageCtrl> spParentPage,
                                                IPwFrame* pParentElement) {
  if (!pParentElement || !spParentPage) return;
  LX_VSP_LOG(L"CVideoStorePanel::OnCreateSubChannelPageUI", L"[%s] strChannelID = %s", strChannelID.GetString());
  CComPtr<IPwFrame> spFrame;
  if (CreateCoreObject<IPwFrame>(&spFrame.p) && spFrame && SUCCEEDED(spFrame->Create(nullptr, nullptr))) {
    spFrame->SetLayoutFlag(TRUE);
    spFrame->SetName(L"SubChannel");
    spFrame->SetHidden(FALSE);
    const LONG nTop = GetSpecialChannelType(strChannelID) == L"channelNewFeeds" ? 124 : 34;
    spFrame->SetMargin(0, nTop, 0, 0);
    if (FAILED(pParentElement->AddChild(spFrame, 0))) {
      spFrame->Destroy();
      spFrame.Release();
    }
  } else {
    spFrame.Release();
  }
  if (!m_pPageFactory) {
    if (spFrame) spFrame->Destroy();
    return;
  }
  ChannelPageSpec spec;
  spec.nPageType = nPageType;
  spec.strChannelID = strChannelID;
  spec.pOwner = static_cast<IVideoStoreCallBack*>(this);
  spec.spElement = spFrame;
  spec.strParentChannel = strParentChannel;
  spec.bInParentPage = true;
  // Kept before it is built; an id already kept keeps its node, and the new
  // page is dropped (its destruction takes its frame out of the parent).
  spec.fnBeforeBuild = [&](const std::shared_ptr<IChannelPageCtrl>& spPage) {
    auto spNode = std::make_shared<ChannelPageNode>();
    spNode->spPageElement = spFrame;
    spNode->spPage = spPage;
    spNode->wpParentPage = spParentPage;
    _InsertChannelPageNode(strChannelID, spNode);
    Kiro_SetVideoStoreTab(strChannelID);
  };
  m_pPageFactory->CreatePage(spec);
}

void CVideoStorePanel::_HidePageNode(ChannelPageNode& node) {
  if (node.spPageElement) node.spPageElement->Show(SW_HIDE);
  if (node.spPage) {
    node.spPage->OnSwitchChannelPage(FALSE);
    node.spPage->OnHideChannelPage(0);
  }
}

void CVideoStorePanel::ShowSubChannel(const CString& strChannelID, const CString& strSubChannelID, BOOL bIsShow) {
  static const wchar_t* kFn = L"CVideoStorePanel::ShowSubChannel";
  LX_VSP_LOG(kFn, L"[%s] strChannelID: %s, strSubChannelID: %s, bIsShow: %d,", strChannelID.GetString(),
             strSubChannelID.GetString(), bIsShow);
  auto itParent = m_mapChannelPage.find(strChannelID);
  if (itParent == m_mapChannelPage.end() || !itParent->second || !itParent->second->spPage) return;
  std::shared_ptr<IChannelPageCtrl> spParent = itParent->second->spPage;
  // A copy: the calls below may change the map.
  auto mapPages = m_mapChannelPage;

  if (bIsShow) {
    std::shared_ptr<ChannelPageNode> spFound;
    for (auto& [strKey, spNode] : mapPages) {
      if (!spNode || spNode->wpParentPage.lock() != spParent || !spNode->spPageElement || !spNode->spPage) continue;
      if (strKey == strSubChannelID)
        spFound = spNode;
      else
        _HidePageNode(*spNode);
    }
    const bool bRankBg = IsChannelShowRankPageBg(strSubChannelID);
    if (spFound) {
      spParent->OnHideChannelPage(0);
      if (bRankBg) spParent->SetHotFilterColumnsSelection(SysAllocString(strSubChannelID));
      spFound->spPageElement->Show(SW_SHOWNOACTIVATE);
      LX_VSP_LOG(kFn, L"[%s] Kiro_SetVideoStoreTab: %s", strSubChannelID.GetString());
      Kiro_SetVideoStoreTab(strSubChannelID);
      spFound->spPage->OnSwitchChannelPage(TRUE);
      spFound->spPage->OnShowChannelPage();
      if (!spFound->spPage->HasColumnData())
        spFound->spPage->UpdatePage(0);
      else if (bRankBg)
        spFound->spPage->UpdateChannelPageByRankSort();
      else
        spFound->spPage->SwitchTryRefreshList();
    } else {
      spParent->OnShowChannelPage();
      if (bRankBg) spParent->UpdateChannelPageByRankSort();
    }
    spParent->SetSubChannelID(strSubChannelID);
    return;
  }

  for (auto& [strKey, spNode] : mapPages) {
    if (!spNode || spNode->wpParentPage.lock() != spParent || !spNode->spPageElement) continue;
    if (strSubChannelID.IsEmpty()) {
      LX_VSP_LOG(kFn, L"[%s] Kiro_SetVideoStoreTab: %s", strChannelID.GetString());
      Kiro_SetVideoStoreTab(strChannelID);
      _HidePageNode(*spNode);
    } else if (strKey == strSubChannelID) {
      _HidePageNode(*spNode);
      break;
    }
  }
  if (strSubChannelID.IsEmpty()) spParent->SetSubChannelID(CString());
}

void CVideoStorePanel::SwitchSubChannel(BSTR bstrSubChannel) {
  if (m_pCurShowPage) {
    CString strSub(lx::com::BstrView(bstrSubChannel));
    CString strExt1, strExt2;
    SwitchVideoStoreToTab(m_pCurShowPage->GetChannelPageID(), strSub, strExt1, strExt2, TRUE, 0);
  }
  SysFreeString(bstrSubChannel);
}

void CVideoStorePanel::_ReshowCurrentPage() {
  if (!m_pCurShowPage) return;
  m_pCurShowPage->OnShowChannelPage();
  const CString strSub = m_pCurShowPage->GetSubChannelID();
  if (strSub.IsEmpty()) return;
  for (auto& [strKey, spNode] : m_mapChannelPage) {
    if (spNode && spNode->spPage && spNode->spPage->GetChannelPageID() == strSub) spNode->spPage->OnShowChannelPage();
  }
}

// The parent page of a sub-channel page that still exists; frees the text.
static std::shared_ptr<IChannelPageCtrl> TakeParentPage(
    const std::map<CString, std::shared_ptr<ChannelPageNode>>& mapPages, BSTR bstrChannelID) {
  CString strId(lx::com::BstrView(bstrChannelID));
  SysFreeString(bstrChannelID);
  auto it = mapPages.find(strId);
  return it != mapPages.end() && it->second ? it->second->wpParentPage.lock() : nullptr;
}

BSTR CVideoStorePanel::GetParentChannelPageID(BSTR bstrChannelID) {
  std::shared_ptr<IChannelPageCtrl> spParent = TakeParentPage(m_mapChannelPage, bstrChannelID);
  return SysAllocString(spParent ? spParent->GetChannelPageID().GetString() : L"");
}

IChannelPageCallBack* CVideoStorePanel::GetParentChannelPageCallBack(BSTR bstrChannelID) {
  std::shared_ptr<IChannelPageCtrl> spParent = TakeParentPage(m_mapChannelPage, bstrChannelID);
  return dynamic_cast<IChannelPageCallBack*>(spParent.get());
}
