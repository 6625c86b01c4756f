// The channel tab list of the video store panel: made on first need,
// loaded through the channel-page-list model, its load state shown over
// it, its selection kept on the current tab and its clicks turned into tab
// switches.
#include "Reports/ReportUserAction.h"
#include "StorePanel/OxTabListCtrl.h"
#include "StorePanel/UIChannelListState.h"
#include "StorePanel/UIChannelListState_failed_state.h"
#include "StorePanel/VideoStorePanel.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "basalt/RkTimer.h"
#include "ledger/Business.h"
#include "mivobase/MivoBase.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "UtilPw.h"

namespace {

bool UseScriptTabList() { return business::UseNewChannelList() ? true : false; }

constexpr LONG kEventClick = 0x1003;

}  // namespace

BOOL CVideoStorePanel::_EnsureTabListCtrl() {
  if (m_spTabListCtrl) return TRUE;
  if (UseScriptTabList()) {
    auto spList = std::make_shared<COxTabListCtrl>();
    spList->Create(m_frmVideoPanel.GetElement(), static_cast<ITabListCtrlCallBack*>(this));
    m_spTabListCtrl = spList;
  } else {
    auto spList = std::make_shared<CTabListCtrl>();
    spList->Attach(m_frmVideoPanel.GetElement(), L"TabListView");
    spList->Init(static_cast<ITabListCtrlCallBack*>(this));
    m_spTabListCtrl = spList;
  }
  return m_spTabListCtrl ? TRUE : FALSE;
}

long CVideoStorePanel::_RefreshTabList(int nMethod) {
  static const wchar_t* kFn = L"CVideoStorePanel::_RefreshTabList";
  LX_VSP_LOG(kFn, L"[%s] enter method=%d", nMethod);
  if (!m_spKboCHPageListModel) {
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHPageListModel, nullptr, CLSCTX_ALL,
                         __uuidof(IKboCHPageListModel), reinterpret_cast<void**>(&m_spKboCHPageListModel));
  }
  if (!m_spKboCHPageListModel) {
    LX_VSP_LOG(kFn, L"[%s] leave m_spKboCHPageListModel=NULL");
    return 0;
  }
  if (m_bIsListLoading) {
    LX_VSP_LOG(kFn, L"[%s] leave m_bIsListLoading=1");
    return 0;
  }
  if (!base::GetOnLine() && nMethod == 2) {
    LX_VSP_LOG(kFn, L"[%s] _IsNetConnected failed");
    _UpdateTabListPanelStatus(FALSE);
  } else if (UseScriptTabList()) {
    _EnsureTabListCtrl();
    m_bIsListLoading = TRUE;
    _UpdateTabListPanelStatus(FALSE);
    if (m_spTabListCtrl) m_spTabListCtrl->Reload();
  } else {
    const bool bSub = !m_strCurSubTab.IsEmpty();
    CComBSTR bstrChannel(bSub ? m_strCurSubTab.GetString() : m_strCurTab.GetString());
    CComBSTR bstrParent(bSub ? m_strCurTab.GetString() : nullptr);
    const int nPlatform = business::IsOverseaMode() != 0 ? 5 : 2;
    HRESULT hr = m_spKboCallbackProxy ? m_spKboCHPageListModel->RequestChannelPageList(
                                            nMethod, m_spKboCallbackProxy, nPlatform, bstrChannel, bstrParent)
                                      : E_POINTER;
    if (hr == S_OK) {
      LX_VSP_LOG(kFn, L"[%s] Request success");
      m_bIsListLoading = TRUE;
    } else {
      LX_VSP_LOG(kFn, L"[%s] Request failed");
      _UpdateTabListPanelStatus(FALSE);
    }
  }
  if (m_bIsListLoading && m_frmLoadStateError.IsShown()) {
    m_frmLoadStateError.Show(SW_HIDE);
    m_frmLoadingState.Show(SW_HIDE);
  }
  return 0;
}

BOOL CVideoStorePanel::_IsTabListEmpty() {
  if (UseScriptTabList()) return FALSE;
  if (!m_spDataService) return TRUE;
  CComPtr<IRkData> spList;
  if (FAILED(m_spDataService->GetChannelListRoot(&spList)) || !spList) return TRUE;
  return spList->GetChildCount() <= 1 ? TRUE : FALSE;
}

void CVideoStorePanel::_UpdateTabListPanelStatus(BOOL bForceLoading) {
  static const wchar_t* kFn = L"CVideoStorePanel::_UpdateTabListPanelStatus";
  LX_VSP_LOG(kFn, L"[%s]enter, _UpdateTabListPanelStatus");
  if (!m_spTabListCtrl) return;
  if (m_bIsListLoading || bForceLoading) {
    LX_VSP_LOG(kFn, L"[%s] 展示加载页");
    m_frmLoadStateError.Show(SW_HIDE);
    m_frmLoadingState.Show(SW_SHOW);
    m_frmLoadState.Show(SW_SHOW);
    m_spTabListCtrl->SetListHidden(TRUE);
  } else if (_IsTabListEmpty()) {
    LX_VSP_LOG(kFn, L"[%s] 展示错误页");
    if (!m_frmLoadStateError.GetFrame() && m_frmLoadState.GetFrame()) {
      if (m_frmLoadStateError.CreateByLayout(m_frmLoadState.GetElement(),
                                             lx_meta::pw::MakeUIElement<ui::UIChannelListState_failed_state>())) {
        m_btnReloadChannelList.Detach();
        m_btnReloadChannelList.Attach(m_frmLoadState.GetElement(), L"reload_channellist");
        // The retry is registered with the button it belongs to.
        if (m_btnReloadChannelList.GetButton()) {
          m_eventHelperLoadState.AddEventListener(m_btnReloadChannelList.GetButton(), kEventClick,
                                                  &CVideoStorePanel::OnReloadChannelListClick);
        }
      }
    }
    m_frmLoadStateError.Show(SW_SHOW);
    m_frmLoadingState.Show(SW_HIDE);
    m_frmLoadState.Show(SW_SHOW);
    m_spTabListCtrl->SetListHidden(TRUE);
  } else {
    LX_VSP_LOG(kFn, L"[%s] 展示列表页");
    m_frmLoadStateError.Show(SW_HIDE);
    m_frmLoadingState.Show(SW_HIDE);
    m_frmLoadState.Show(SW_HIDE);
    m_spTabListCtrl->SetListHidden(FALSE);
  }
}

HRESULT CVideoStorePanel::OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext,
                                          LONG lRequestId, BSTR bsIsGetNewPage) {
  LX_VSP_LOG(L"CVideoStorePanel::OnRequestFinish", L"[%s] emGetMethod = %d，uResultCode = %d", emGetMethod,
             uResultCode);
  _EnsureTabListCtrl();
  m_bIsListLoading = FALSE;
  if (emGetMethod == 2 && uResultCode == 0) _ProcessOffLinePageToDelayList();
  // A failed first load keeps the loading state: it is retried at once.
  _UpdateTabListPanelStatus(emGetMethod == 1 && uResultCode != 0);
  _CheckCurTabAvailable();
  if (m_spTabListCtrl) {
    m_spTabListCtrl->ReloadItems();
    m_spTabListCtrl->RedrawListCtrl();
    if (m_pVideoStoreCallback && m_pVideoStoreCallback->IsCurTabSelectable()) {
      CString strSub, strExt1, strExt2;
      m_spTabListCtrl->SelectItemByID(m_strCurTab, strSub, strExt1, strExt2, TRUE);
    }
  }
  if (emGetMethod == 1) {
    if (uResultCode == 0 && !_IsTabListEmpty())
      _ArmTimer(TIME_ID_DELAY_RefreshVideoStoreTab, 5000, true);
    else
      _ArmTimer(TIME_ID_DELAY_RefreshVideoStoreTab, 1, true);
  }
  if (m_pVideoStoreCallback && !m_pVideoStoreCallback->IsCurTabSelectable()) m_pVideoStoreCallback->OnCurTabNotSelected();
  if (m_bstrPendingTab.Length() > 0 && m_spTabListCtrl) {
    CString strPending(lx::com::BstrView(m_bstrPendingTab));
    m_bstrPendingTab.Empty();
    CString strSub, strExt1, strExt2;
    m_spTabListCtrl->SelectItemByID(strPending, strSub, strExt1, strExt2, TRUE);
  }
  return S_OK;
}

void CVideoStorePanel::OnTabListLoaded(int nArg) {
  m_bIsListLoading = FALSE;
  _UpdateTabListPanelStatus(FALSE);
  _ProcessOffLinePageToDelayList();
  _UpdateTabListPanelStatus(FALSE);
  _CheckCurTabAvailable();
  if (m_spTabListCtrl) {
    m_spTabListCtrl->ReloadItems();
    m_spTabListCtrl->RedrawListCtrl();
    if (m_pVideoStoreCallback && m_pVideoStoreCallback->IsCurTabSelectable()) {
      CString strSub, strExt1, strExt2;
      m_spTabListCtrl->SelectItemByID(m_strCurTab, strSub, strExt1, strExt2, TRUE);
    }
  }
  if (m_pVideoStoreCallback && !m_pVideoStoreCallback->IsCurTabSelectable()) m_pVideoStoreCallback->OnCurTabNotSelected();
  if (m_bstrPendingTab.Length() > 0 && m_spTabListCtrl) {
    CString strPending(lx::com::BstrView(m_bstrPendingTab));
    m_bstrPendingTab.Empty();
    CString strSub, strExt1, strExt2;
    m_spTabListCtrl->SelectItemByID(strPending, strSub, strExt1, strExt2, TRUE);
  }
  if (m_pVideoStoreCallback) m_pVideoStoreCallback->OnTabListLoaded(nArg);
}

void CVideoStorePanel::OnTabListItemClick(int nIndex, CString& strSub, CString& strExt1, CString& strExt2) {
  m_nLastClickTabIndex = nIndex;
  if (!m_spTabListCtrl) return;
  CString strName;
  m_spTabListCtrl->GetItemID(nIndex, strName);
  SwitchVideoStoreToTab(strName, strSub, strExt1, strExt2, FALSE, 0);
  ReportUserAction(L"channel_page", L"channel_public_page", L"left_navigation", strName.GetString(), L"click",
                   L"choice");
}

int CVideoStorePanel::SelectTabByName(BSTR bstrChannelID, BSTR bstrExt1, BSTR bstrExt2, int nFlag) {
  if (!m_spTabListCtrl || SysStringLen(bstrChannelID) == 0) return 0;
  CString strSub;
  CString strExt1(lx::com::BstrView(bstrExt1));
  CString strExt2(lx::com::BstrView(bstrExt2));
  if (m_spTabListCtrl->SelectItemByID(CString(lx::com::BstrView(bstrChannelID)), strSub, strExt1, strExt2, TRUE) == 0)
    return 1;
  // Selected once the tab list has loaded.
  m_bstrPendingTab = bstrChannelID;
  return 0;
}

void CVideoStorePanel::SetTabListWidth(int nWndWidth, int nReserved) {
  if (!IsZoomed(business::GetMivoDlgHwnd()) && m_frmVideoPanel.GetFrame()) {
    int nWidth = business::UseNewChannelList() ? 168 : (nWndWidth < 1367 ? 160 : 175);
    SIZE size{};
    m_frmVideoPanel.GetSize(size);
    if (size.cx != nWidth) {
      m_frmVideoPanel.SetSize(nWidth, size.cy);
      if (m_spTabListCtrl) m_spTabListCtrl->RedrawListCtrl();
    }
  }
  if (m_spTabListCtrl) m_spTabListCtrl->OnListResized();
}

void CVideoStorePanel::UpdateTabListSelection(BOOL bHideSelection) {
  _CheckCurTabAvailable();
  if (!m_spTabListCtrl) return;
  CString strSub, strExt1, strExt2;
  m_spTabListCtrl->ReloadItems();
  m_spTabListCtrl->SelectItemByID(m_strCurTab, strSub, strExt1, strExt2, FALSE);
  m_spTabListCtrl->RedrawListCtrl();
  if (bHideSelection)
    m_spTabListCtrl->SetCurItemSelected(FALSE);
  else if (m_pVideoStoreCallback)
    m_spTabListCtrl->SetCurItemSelected(m_pVideoStoreCallback->IsCurTabSelectable());
}

void CVideoStorePanel::SetTabListVipMode(BOOL bVip) {
  if (!m_spTabListCtrl || bVip == m_bVipMode) return;
  if (bVip && IsCurChannelNeedUnVip()) {
    m_strCurTab.Empty();
    _CheckCurTabAvailable();
  }
  m_spTabListCtrl->SetVipMode(bVip);
  UpdateTabListSelection(FALSE);
  m_bVipMode = bVip;
}

BOOL CVideoStorePanel::_IsCurChannelAttributeSet(LPCWSTR szAttribute) const {
  if (m_spDataService) {
    CComPtr<IRkData> spRecord = _GetChannelRecord(m_strCurTab);
    if (!spRecord) return FALSE;
    CComBSTR bstrValue;
    spRecord->GetString(szAttribute, &bstrValue.m_str, L"");
    return lx::com::BstrView(bstrValue) == L"1" ? TRUE : FALSE;
  }
  if (!m_spTabListCtrl) return FALSE;
  return m_spTabListCtrl->GetExtendParam(m_strCurTab, szAttribute) == L"1" ? TRUE : FALSE;
}

BOOL CVideoStorePanel::IsCurChannelNeedUnVip() { return _IsCurChannelAttributeSet(L"needunvip"); }

BOOL CVideoStorePanel::IsCurPageDisableReturn() { return _IsCurChannelAttributeSet(L"page_disable_return"); }

void CVideoStorePanel::RefreshTabBubblePos() {
  if (m_spTabListCtrl) m_spTabListCtrl->RefreshBubblePos();
}

void CVideoStorePanel::ShowTabBubble(BOOL bShow) {
  if (m_spTabListCtrl) m_spTabListCtrl->ShowBubble(bShow, TRUE);
}

void CVideoStorePanel::SetTabListItemSelected(BOOL bSelected) {
  if (m_spTabListCtrl) m_spTabListCtrl->SetCurItemSelected(bSelected);
}
