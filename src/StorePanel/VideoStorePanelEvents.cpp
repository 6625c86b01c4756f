// The video store panel's events besides tab switching: observer topics,
// the top frame's messages, the set-up shell's setting event and the pages'
// scrolling profile.
#include <climits>
#include <cwchar>
#include "com/ModuleNames.h"

#include "GameWebBrowserDataMgr/GameWebBrowserDataMgr.h"
#include "Dialogs/HintDlg.h"
#include "Dialogs/ModalWindowScope.h"
#include "StorePanel/VideoStorePanel.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "basalt/RkTimer.h"
#include "com/Number.h"
#include "ledger/Business.h"
#include "ledger/PerformanceReports.h"
#include "ledger/TopWindows.h"
#include "pw/PwIds.h"
#include "pw/PwUtil.h"
#include "tallow/Config.h"
#include "win/SystemTime.h"

namespace {

constexpr const wchar_t* kFnObserve = L"CVideoStorePanel::Observe";
// The four command codes below have their low four bits clear, so they match only after
// OnPreMessageTopFrame has masked the incoming value with 0xFFF0.
constexpr UINT kScMinimize = 0xF020;
constexpr UINT kScMaximize = 0xF030;
constexpr UINT kScClose = 0xF060;
constexpr UINT kScRestore = 0xF120;
constexpr UINT kHintDlgStyle = 0x201;

// Start of the last scrolling profile of the process (100 ns ticks).
ULONGLONG g_nLastScrollingProfileStart = 0;

// The text between the first and the last double quote of what follows the
// first ":" (all of the parameter without one); empty with fewer than two quotes.
CString TabNameOfMytvParam(const CString& strParam) {
  // Cutting at the first colon keeps a quoted key out of the result: {"tab":"live"} becomes
  // :"live"}, where the quotes stand at 1 and 6, so four characters from position 2 give live.
  // Several quoted values after the colon come back as one text, since the last quote ends it.
  std::wstring text = strParam.str();
  const auto nColon = text.find(L':');
  if (nColon != std::wstring::npos) text = text.substr(nColon);
  const auto nFirst = text.find(L'"');
  const auto nLast = text.rfind(L'"');
  if (nFirst == std::wstring::npos || nLast == nFirst) return CString();
  return CString(text.substr(nFirst + 1, nLast - nFirst - 1).c_str());
}

// The whole text as one signed decimal number, else 0.
long ParseWholeNumber(const CString& strText) {
  long long nValue = 0;
  // The bounds passed in are those of long, so the cast of an accepted value loses nothing.
  return lx::ParseWholeNumber(std::wstring_view(strText.GetString()), LONG_MIN, LONG_MAX, nValue) ? static_cast<long>(nValue) : 0;
}

}  // namespace

// Topics are matched by exact, case-sensitive text. One without a branch is ignored, and the
// result is S_OK in every case, so it does not tell the sender whether anything was done.
HRESULT CVideoStorePanel::Observe(BSTR bstrTopic, BSTR bstrParam, int) {
  const CString strTopic(lx::com::BstrView(bstrTopic));
  const CString strParam(lx::com::BstrView(bstrParam));
  if (strTopic == L"OpenMytvPage") {
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/VideoStorePanel", __LINE__, kFnObserve,
                      L"[%s]收到消息：%s！", kFnObserve, strParam.GetString());
    const CString strName = TabNameOfMytvParam(strParam);
    // A parameter without a quoted name still gets here and asks for a tab with an empty name.
    SelectTabByName(CComBSTR(strName.GetString()), CComBSTR(L""), CComBSTR(L""), 0);
  } else if (strTopic == L"OnChannelTabListBubbleStart") {
    LX_VSP_LOG(kFnObserve, L"[%s]OnChannelTabListBubbleStart收到消息！");
    if (m_spTabListCtrl) m_spTabListCtrl->StartBubble();
  } else if (strTopic == L"OnPreLoadChannelPage") {
    _OnPreLoadChannelPage();
  } else if (strTopic == L"OnMainProcessTopWindowChange" || strTopic == L"OnWindowHide" ||
             strTopic == L"OnWindowShow") {
    _OnTopWindowChange(strTopic, strParam);
  } else if (strTopic == L"OnPointerDown" || strTopic == L"OnPointerUp") {
    _OnPointerTopic(strTopic, strParam);
  } else if (strTopic == L"FromInlandToOversea") {
    _OnRegionChange(TRUE);
  } else if (strTopic == L"FromOverseaToInland") {
    _OnRegionChange(FALSE);
  } else if (strTopic == L"OnInitGameWebBrowserMgr") {
    // The manager is made by the first such topic if nothing has asked for it before; later topics
    // flush the same object.
    if (std::shared_ptr<CGameWebBrowserDataMgr> spMgr = _EnsureGameWebBrowserDataMgr()) spMgr->FlushData();
  }
  return S_OK;
}

// Decides whether the panel can be seen and starts or cancels the delayed memory timer
// accordingly. The panel counts as visible unless the main window was hidden, or the player or
// theater window is on top. The three topics share this path because the top window is looked up
// anew each time.
void CVideoStorePanel::_OnTopWindowChange(const CString& strTopic, const CString& strParam) {
  static const wchar_t* kFn = L"CVideoStorePanel::_OnTopWindowChange";
  LX_VSP_LOG(kFn, L"[%s] OnMainProcessTopWindowChange || OnWindowHide || OnWindowShow enter");
  // Only the hiding of "main" counts: OnWindowHide with another parameter leaves this TRUE, and
  // the window checks below can then still turn it to FALSE.
  BOOL bVisible = !(strTopic == L"OnWindowHide" && strParam == L"main") ? TRUE : FALSE;
  const HWND hTop = business::GetMivoTopWindow();
  const HWND hPlayer = business::GetMivoPlayerDlgHwnd();
  const HWND hTheater = business::GetMivoMovieTheaterPlayerDlgHwnd();
  // Both handles are tested first, because two null handles would compare equal and make a visible
  // panel count as covered.
  if (hTop && hPlayer && hTop == hPlayer) bVisible = FALSE;
  if (hTop && hTheater && hTop == hTheater) bVisible = FALSE;
  LX_VSP_LOG(kFn, L"[%s] bIsTopWindowAndVisible=%d", bVisible);
  if (bVisible) {
    LX_VSP_LOG(kFn, L"[%s] OnMainProcessTopWindowChange EraseTimerCallback TIME_ID_DELAY_TABPAGE_MINIMIZEMEMORY");
    // Becoming visible before the delay has run out drops the pending timer, so a short absence
    // has no effect.
    RkTimer::EraseTimerCallback(m_timerCallback.Get(), TIME_ID_DELAY_TABPAGE_MINIMIZEMEMORY);
  } else {
    LX_VSP_LOG(kFn, L"[%s] business::GetMivoTopWindow() == business::GetMivoPlayerDlgHwnd() SetTimeout "
                    L"TIME_ID_DELAY_TABPAGE_MINIMIZEMEMORY");
    _ArmTimer(TIME_ID_DELAY_TABPAGE_MINIMIZEMEMORY, 40000, true);
  }
  LX_VSP_LOG(kFn, L"[%s] OnMainProcessTopWindowChange || OnWindowHide || OnWindowShow leave");
}

// Shows the tab list's scroll bar on pointer down and hides it on pointer up, if the point lies
// within the list. An empty parameter or a missing tab list ends it early.
void CVideoStorePanel::_OnPointerTopic(const CString& strTopic, const CString& strParam) {
  static const wchar_t* kFn = L"CVideoStorePanel::_OnPointerTopic";
  LX_VSP_LOG(kFn, L"[%s] OnPointer");
  if (!m_spTabListCtrl || strParam.IsEmpty()) return;
  // The parameter packs a point into one decimal number, x in the low 16 bits and y in the next
  // 16. For example 13107300 is 200 * 65536 + 100, which gives x = 100 and y = 200. Text that is
  // not a number yields 0, hence the point (0, 0).
  const auto nValue = static_cast<std::uint32_t>(ParseWholeNumber(strParam));
  POINT pt;
  pt.x = static_cast<LONG>(nValue & 0xFFFF);
  pt.y = static_cast<LONG>((nValue >> 16) & 0xFFFF);
  RECT rcList{};
  // PtInRect counts the left and top edges as inside but not the right and bottom ones. A point
  // outside leaves the scroll bar as it is.
  if (!m_spTabListCtrl->GetListRect(&rcList) || !PtInRect(&rcList, pt)) return;
  if (strTopic == L"OnPointerDown") {
    LX_VSP_LOG(kFn, L"[%s] OnPointerDown");
    m_spTabListCtrl->ShowScrollBar(TRUE);
  } else {
    LX_VSP_LOG(kFn, L"[%s] OnPointerUp");
    m_spTabListCtrl->ShowScrollBar(FALSE);
  }
}

// Asks the user whether to switch mode and stores the answer only on OK; with another result the
// setting stays untouched. The pages are not rebuilt here: that is the work of OnSettingChanged,
// which reacts to the same key.
void CVideoStorePanel::_OnRegionChange(BOOL bToOversea) {
  const HWND hOwner = GetHostWindow();
  const wchar_t* szText = bToOversea ? L"检测到您在海外访问，是否要切换到海外模式" : L"检测到您在内地访问，是否要切换到内地模式";
  auto pDlg = std::make_unique<CHintDlg>(hOwner, szText, L"米沃影音", kHintDlgStyle);
  // Without an element there is no dialog to run, so the question is dropped and the mode stays as
  // it was.
  if (!pDlg->GetElement()) return;
  pDlg->InitDialog(0);
  LONG nResult = 0;
  {
    // The inner braces end the modal scope as soon as DoModal returns, before the setting is
    // written.
    CModalWindowScope scope(L"HintDlg");
    nResult = pDlg->DoModal();
  }
  if (nResult == HINTDLG_IDOK) WriteConfigInt(L"Common", L"IsOverseaMode", bToOversea ? 1 : 0, 0);
}

// Creates the manager on first use and shares ownership with the caller, whose copy stays valid
// even if the member is reset meanwhile.
std::shared_ptr<CGameWebBrowserDataMgr> CVideoStorePanel::_EnsureGameWebBrowserDataMgr() {
  if (!m_spGameWebBrowserDataMgr) m_spGameWebBrowserDataMgr = std::make_shared<CGameWebBrowserDataMgr>();
  return m_spGameWebBrowserDataMgr;
}

// Only watches the top frame: the two output arguments are unnamed and stay untouched, and the
// result is S_OK whether or not the message was of interest.
HRESULT CVideoStorePanel::OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*,
                                               LONG_PTR) {
  static const wchar_t* kFn = L"CVideoStorePanel::OnPreMessageTopFrame";
  // Identities are compared instead of raw pointers, since pointers to different interfaces of one
  // object can differ.
  if (!pArg || !m_spTopFrame ||
      lx_meta::PwElementIdentity(pElement) != lx_meta::PwElementIdentity(m_spTopFrame))
    return S_OK;
  if (pArg->uMsg == PwMsg::SysCommand) {
    // Windows uses the low four bits of the command itself, so they are cleared first: 0xF032
    // becomes 0xF030 and is seen as maximize.
    const UINT nCommand = static_cast<UINT>(pArg->nParam1) & 0xFFF0;
    switch (nCommand) {
      case kScMinimize:
      case kScMaximize:
      case kScClose:
        if (nCommand == kScMinimize) LX_VSP_LOG(kFn, L"[%s] SC_MINIMIZE");
        if (nCommand == kScMaximize) LX_VSP_LOG(kFn, L"[%s] SC_MAXIMIZE");
        if (nCommand == kScClose) LX_VSP_LOG(kFn, L"[%s] SC_CLOSE");
        if (m_pCurShowPage) m_pCurShowPage->CloseVideoBrief();
        break;
      case kScRestore:
        LX_VSP_LOG(kFn, L"[%s] SC_RESTORE");
        if (m_pCurShowPage) {
          // Restoring both refreshes the list and closes the brief video, while the other three
          // commands only close it.
          m_pCurShowPage->SwitchTryRefreshList();
          m_pCurShowPage->CloseVideoBrief();
        }
        break;
      default:
        break;
    }
  } else if (pArg->uMsg == PwMsg::HiddenChanged && m_pCurShowPage) {
    LX_VSP_LOG(kFn, L"[%s] PwM_HiddenChange");
    // Zero is treated as being shown again, which calls for a refresh; a nonzero value closes the
    // brief video.
    if (pArg->nParam1 == 0)
      m_pCurShowPage->SwitchTryRefreshList();
    else
      m_pCurShowPage->CloseVideoBrief();
  }
  return S_OK;
}

// Keys other than IsOverseaMode are ignored. The reset must come first, as it drops the pages, the
// overlays and the current tab; RefreshPage comes last because it picks what to refresh from that
// state.
void CVideoStorePanel::OnSettingChanged(BSTR bstrKey) {
  if (lx::com::BstrView(bstrKey) != L"IsOverseaMode") return;
  _ResetAllChannelPages();
  _UpdateTabListPanelStatus(TRUE);
  RefreshPage();
}

void CVideoStorePanel::NotifyHostFromPage() {
  if (m_pVideoStoreCallback) m_pVideoStoreCallback->OnPageNotify(1);
}

void CVideoStorePanel::NotifyHostChannelListPageOpen() {
  if (!m_pVideoStoreCallback) return;
  m_pVideoStoreCallback->OnChannelListPageOpening();
  m_pVideoStoreCallback->OnChannelListPageOpened();
}

void CVideoStorePanel::BeginScrollingProfile() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  const ULONGLONG nNow = lx::plat::FileTimeTicks(ft);
  // The last start is kept for the whole process, so panels share one limit. A refused start
  // leaves both the time and a running detector alone.
  if (!business::IsEnableScrollingProfile(nNow, g_nLastScrollingProfileStart)) return;
  // The old detector stops before the new one starts on the same window.
  m_pDetectFrameRateHelper.reset();
  m_pDetectFrameRateHelper = std::make_unique<LxZrLogic::DetectFrameRateHelper>(GetElement());
  g_nLastScrollingProfileStart = nNow;
}

// Reports the profile that BeginScrollingProfile started. When that call was refused there is no
// detector, and nothing is reported.
void CVideoStorePanel::EndScrollingProfile() {
  if (!m_pDetectFrameRateHelper) return;
  // Either source is enough to turn the flag on; the plain toggle is asked only if the JSON
  // setting is off.
  const BOOL bListOptimize =
      business::GetToggleFromConfigJson(L"pc_optimize_second_stage", L"pc_channel_page_use_list_optimize") ||
              business::GetToggle(L"pc_channel_page_use_list_optimize", TRUE)
          ? TRUE
          : FALSE;
  SIZE size{};
  if (m_spParentFrame) m_spParentFrame->GetSize(&size);
  // The tab named is the one current at the end of the profile, and the size is 0 by 0 when there
  // is no parent frame.
  business::ReportPageScrollingPerformance(m_strCurTab.str(), m_pDetectFrameRateHelper->GetFrameRate(), bListOptimize,
                                           Util::Pw::GetDirect2DLevel(), FALSE, size.cx, size.cy, FALSE);
  // Dropping the detector makes a second call without a new start do nothing.
  m_pDetectFrameRateHelper.reset();
}
