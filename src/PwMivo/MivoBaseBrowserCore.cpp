/*
 * Implements what the two engine frames share, as a template over the frame class. Main-frame
 * navigation events feed m_history, which decides whether an OpenUrl is dropped, turned into a
 * refresh or opened; the end of a main load updates the net-repair button for the list embed type.
 * Script calls from white-listed pages open, query and close one brief window, made on first need,
 * and a delayed close goes through a timer. _BindBriefListeners attaches the message and timer
 * handlers and Destroy detaches them while the frame is still held. The few engine differences are
 * specialised near the end.
 */
#include "PwMivo/MivoBaseBrowserCore.h"
#include "Records/RkRecord.h"

#include <cwchar>

#include "Browser/NetRepairButton.h"
#include "Browser/WebkitBrowser.h"
#include "Browser/WebkitBrowser3.h"
#include "PwMivo/BrowserWatchHistory.h"
#include "PwMivo/NetRepairAdvisor.h"
#include "com/ModuleNames.h"
#include "pw/PwKinds.h"
#include "pw/PwUtil.h"
#include "scrivo/KiroLog.h"
#include "tallow/FileCoCreateInstance.h"

namespace {

// Setting, erasing and recognising the delayed close all go by this id, so the three must stay in
// agreement.
constexpr UINT kTimerCloseBrief = 8;
constexpr UINT kMsgCloseBrief = 104;

// Usable only inside members of the core, because it reads m_kind; fn must be a std::wstring that
// outlives the call. __LINE__ gives the line of the use, not of this macro.
#define CORE_LOG(fn, ...) \
  KiroLogOutToFileW(L"", kLumenfoldModuleName, 1, m_kind.szSource, __LINE__, fn.c_str(), __VA_ARGS__)

// Script arguments arrive in the page's order; a value of another type
// counts as absent.
bool IsType(DISPPARAMS* p, UINT i, VARTYPE vt) { return p && p->rgvarg && i < p->cArgs && p->rgvarg[i].vt == vt; }
bool IsText(DISPPARAMS* p, UINT i) { return IsType(p, i, VT_BSTR); }
bool IsInt(DISPPARAMS* p, UINT i) { return IsType(p, i, VT_I4); }
// A text argument that holds a text at all (a null BSTR holds none).
bool HasText(DISPPARAMS* p, UINT i) { return IsText(p, i) && p->rgvarg[i].bstrVal; }
// A missing argument, another type and a null BSTR all come out as an empty text; a caller that
// must tell null from empty asks HasText.
std::wstring Text(DISPPARAMS* p, UINT i) {
  return IsText(p, i) && p->rgvarg[i].bstrVal ? std::wstring(p->rgvarg[i].bstrVal) : std::wstring();
}
// 0 stands for an absent value as well as a real 0, so callers that need the difference check
// IsInt first.
LONG Int(DISPPARAMS* p, UINT i) { return IsInt(p, i) ? p->rgvarg[i].lVal : 0; }
UINT Count(DISPPARAMS* p) { return p ? p->cArgs : 0; }

// Answers are cleared first: the caller's VARIANT may hold a text.
void AnswerTrueFalse(VARIANT* pResult, bool b) {
  if (!pResult) return;
  VariantClear(pResult);
  pResult->vt = 12;
  pResult->boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
}
void AnswerInt(VARIANT* pResult, LONG n) {
  if (!pResult) return;
  VariantClear(pResult);
  pResult->vt = VT_I4;
  pResult->lVal = n;
}
void AnswerText(VARIANT* pResult, const std::wstring& text) {
  if (!pResult) return;
  VariantClear(pResult);
  pResult->vt = VT_BSTR;
  // The new BSTR belongs to the caller's VARIANT, whose VariantClear frees it.
  pResult->bstrVal = SysAllocString(text.c_str());
}

enum class BriefMethod { None, PreLoad, Open, Outside, Visible, Close, WatchHistory };

// Matches the whole name, case included: "OpenVideoBrief" gives Open, "openVideoBrief" gives None.
// A null name is answered before wcscmp could read it.
BriefMethod BriefMethodOf(LPCWSTR szName) {
  struct Entry {
    const wchar_t* name;
    BriefMethod method;
  };
  // A further method needs an enum value, a row here and a case in _ServeBriefMethod.
  static const Entry kTable[] = {{L"PreLoadVideoBrief", BriefMethod::PreLoad},
                                 {L"OpenVideoBrief", BriefMethod::Open},
                                 {L"OpenOutsideBrief", BriefMethod::Outside},
                                 {L"IsVideoBriefVisible", BriefMethod::Visible},
                                 {L"CloseVideoBrief", BriefMethod::Close},
                                 {L"FindWatchHistory", BriefMethod::WatchHistory}};
  if (!szName) return BriefMethod::None;
  for (const Entry& e : kTable)
    if (std::wcscmp(e.name, szName) == 0) return e.method;
  return BriefMethod::None;
}

std::wstring Fn(const MivoBrowserKind& kind, const wchar_t* szMethod) {
  return std::wstring(kind.szClass) + L"::" + szMethod;
}

}  // namespace

template <typename TFrame>
CMivoBaseBrowserCore<TFrame>::~CMivoBaseBrowserCore() {
  // Must come before the releases: Destroy takes this object off the brief window's callbacks
  // through m_pVideoBriefWnd. It may be the second run, after LeavePage or ClearHistory, so
  // Destroy has to bear being repeated.
  CMivoBaseBrowserCore::Destroy();
  m_pNetRepairButton.Release();
  m_pVideoBriefWnd.Release();
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::_BindBriefListeners() {
  m_spMessageListener->BindOnMessage(&CMivoBaseBrowserCore::OnMessage);
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(this->m_pFrame.Get()));
  // A frame without message support gets no listener; the close message then does not arrive,
  // while the timer still works.
  if (spSupporter) spSupporter->AddMessageListener(m_spMessageListener);
  m_spTimerCallback->BindOnTimer(&CMivoBaseBrowserCore::OnTimer);
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::Destroy() {
  // The frame is still held here; the frame's Destroy lets it go.
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(this->m_pFrame.Get()));
  // Null when the frame is already gone, as on a repeated Destroy; there is nothing to detach from
  // then.
  if (spSupporter) spSupporter->RemoveMessageListener(m_spMessageListener);
  RkTimer::EraseTimerCallback(m_spTimerCallback, 0);
  m_spTimerCallback->UnbindAll();
  m_spMessageListener->UnbindAll();
  // The window may outlive this object, so it must not keep it as a callback. The pointer itself
  // is held until the destructor, and _PrepareBriefWnd sets the callback again at the next open.
  if (m_pVideoBriefWnd) m_pVideoBriefWnd->RemoveCallback(this);
  m_repairEvents.RemoveAllListeners();
  TFrame::Destroy();
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::OpenUrl(LPCWSTR szUrl) {
  const std::wstring kFn = Fn(m_kind, L"OpenUrl");
  // The history sees a null URL as an empty one, while the frame below still gets szUrl as it was
  // passed.
  const std::wstring url = szUrl ? szUrl : L"";
  std::wstring elementUrl;
  const bool bKnowsElementUrl = _ElementUrl(&elementUrl);
  CORE_LOG(kFn, L"[%s] current url =%s, taget url =%s", kFn.c_str(), m_history.Current().c_str(), url.c_str());
  // With webkit, opening A gives Open; A again before its navigation starts gives Drop; once the
  // start has made A current and cleared the request, a third A gives Refresh.
  switch (m_history.OnOpenUrl(url, bKnowsElementUrl ? &elementUrl : nullptr)) {
    case CBrowserUrlHistory::OpenAction::Drop:
      return;
    case CBrowserUrlHistory::OpenAction::Refresh:
      CORE_LOG(kFn, L"[%s] is the same url as the current one, refresh", kFn.c_str());
      Refresh();
      return;
    case CBrowserUrlHistory::OpenAction::Open:
      CORE_LOG(kFn, L"[%s] is not same as the requesting url and the current one, open new one", kFn.c_str());
      TFrame::OpenUrl(szUrl);
      return;
  }
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::Refresh() {
  // Marked before the frame refreshes, so that the navigation start this causes leaves the current
  // URL and the stack as they are.
  m_history.OnRefresh();
  TFrame::Refresh();
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::OnPwEvent_OnBeforeNavigate(IRkData* pData) {
  if (rk_record::Flag(pData, L"bMain")) {
    // A new main load starts without the mark. One left by an error that no navigate complete
    // followed would swallow the completion of this load.
    m_bLoadEndedByError = false;
    const std::wstring log = m_history.OnMainNavigationStart(rk_record::Text(pData, L"URL").str());
    const std::wstring kFn = Fn(m_kind, L"OnPwEvent_OnBeforeNavigate");
    if (!log.empty()) CORE_LOG(kFn, L"[%s]%s", kFn.c_str(), log.c_str());
  }
  TFrame::OnPwEvent_OnBeforeNavigate(pData);
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::OnPwEvent_OnNavigateComplete(IRkData* pData) {
  TFrame::OnPwEvent_OnNavigateComplete(pData);
  // Completions of subframes go to the frame only; they neither end the main load nor touch the
  // button.
  if (!rk_record::Flag(pData, L"bMain")) return;
  // The error already ended this load.
  if (m_bLoadEndedByError) {
    // The mark covers one completion. The error handler has already run _OnMainLoadEnd, which
    // cleared the history's error flag; running it again would take the failed load for a loaded
    // one and hide the button.
    m_bLoadEndedByError = false;
    return;
  }
  _OnMainLoadEnd();
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::_OnMainLoadEnd() {
  const bool bLoaded = m_history.OnMainNavigateComplete();
  if (this->m_emEmbedType == m_kind.nListEmbedType) UpdateNetRepairButton(bLoaded);
}

// The engines end a failed main-frame load with its error: nothing follows
// that the load could end at, so it ends here; a navigate complete that
// still comes for it changes nothing.
template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::OnPwEvent_OnNavigateError(IRkData* pData) {
  TFrame::OnPwEvent_OnNavigateError(pData);
  if (!pData || !rk_record::Flag(pData, L"bMain")) return;
  // Order matters: the history must know of the error before _OnMainLoadEnd asks it, or the load
  // would count as loaded.
  m_history.OnMainNavigateError();
  _OnMainLoadEnd();
  m_bLoadEndedByError = true;
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::OnPwEvent_OnCrash(IRkData* pData) {
  TFrame::OnPwEvent_OnCrash(pData);
  // Handled like a failed load for the button, but the history is not told and no later completion
  // is skipped.
  if (this->m_emEmbedType == m_kind.nListEmbedType) UpdateNetRepairButton(false);
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::CloseVideoBrief(int) {
  if (m_pVideoBriefWnd) m_pVideoBriefWnd->Close(TRUE, TRUE);
}

template <typename TFrame>
HRESULT CMivoBaseBrowserCore<TFrame>::OnMessage(IPwElement*, tagBaseArg* pMsg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (pMsg && pMsg->uMsg == kMsgCloseBrief && m_pVideoBriefWnd) m_pVideoBriefWnd->Close(TRUE, TRUE);
  return S_OK;
}

template <typename TFrame>
HRESULT CMivoBaseBrowserCore<TFrame>::OnTimer(UINT nTimerId) {
  // Closes with the same arguments as an undelayed close from the page; the message and an
  // immediate close pass TRUE, TRUE instead.
  if (nTimerId == kTimerCloseBrief && m_pVideoBriefWnd) m_pVideoBriefWnd->Close(TRUE, FALSE);
  return S_OK;
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::OnBriefWndClick(BSTR bstrText) {
  // A null click text reaches the script as an empty one. The args array only borrows the BSTR,
  // which arg frees on return.
  CComBSTR name(L"__client_click_event"), arg(bstrText ? bstrText : L"");
  BSTR args[1] = {arg};
  this->CallJsFunction(name, 1, args, nullptr);
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::SetExhibitionVisible(BOOL bShow) {
  // Showing does not activate the window, so the focus stays where it was.
  this->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::LeavePage() {
  // The element goes back first, since PopOut may lead to Destroy. PopOut answers true when both
  // the stack and the set-aside histories are empty; otherwise the browser stays and the next main
  // navigation start is kept out of the history.
  _ElementGoBack();
  if (m_history.PopOut()) Destroy();
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::GoBack() {
  if (!this->IsWebkitCreated() || !m_history.CanBack()) return;
  // Back must run before the element moves, so that the coming navigation start does not push the
  // page being left. With stack [A, B] and current C it leaves [A]; the start of B then makes B
  // current and C is not recorded.
  m_history.Back();
  _ElementGoBack();
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::YieldBreak() {
  const std::wstring kFn = Fn(m_kind, L"YieldBreak");
  CORE_LOG(kFn, L"[%s] state yeild!", kFn.c_str());
  // With stack [A] and current B, [A, B] is set aside and both start empty. While a history is set
  // aside, LeavePage does not destroy the browser.
  m_history.YieldBreak();
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::ClearHistory() {
  // Drops the set-aside histories too, so nothing remains to go back to or resume.
  m_history.Reset();
  Destroy();
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::SetMargin(RECT rcMargin) {
  TFrame::SetMargin(rcMargin);
}

// --- the video brief script methods ---------------------------------------------

template <typename TFrame>
bool CMivoBaseBrowserCore<TFrame>::_ServeBriefMethod(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult) {
  // A page that failed the white-list check gets none of them.
  if (!this->IsInWhiteList()) return false;
  // The result tells whether the name was one of the brief methods, not whether its work
  // succeeded; that goes to the page through pResult.
  switch (BriefMethodOf(szMethod)) {
    case BriefMethod::None:
      return false;
    case BriefMethod::PreLoad:
      // Accepted as a known name without any work; pResult stays as it came in.
      return true;
    case BriefMethod::Open:
      _OpenVideoBrief(pParams, pResult);
      return true;
    case BriefMethod::Outside:
      _OpenOutsideBrief(pParams, pResult);
      return true;
    case BriefMethod::Visible:
      _IsVideoBriefVisible(pResult);
      return true;
    case BriefMethod::Close:
      _CloseVideoBriefFromPage(pParams, pResult);
      return true;
    case BriefMethod::WatchHistory:
      _FindWatchHistory(pParams, pResult);
      return true;
  }
  return false;
}

template <typename TFrame>
bool CMivoBaseBrowserCore<TFrame>::_EnsureBriefWnd() {
  if (m_pVideoBriefWnd) return true;
  // Writes into the raw pointer, which the check above has shown to be null, so no held reference
  // is overwritten. The HRESULT is not looked at: the pointer tells whether a window was made.
  FileCoCreateInstance(kMivoMainModuleName, CLSID_VideoBriefWnd, nullptr, CLSCTX_ALL, __uuidof(IVideoBriefWnd),
                       reinterpret_cast<void**>(&m_pVideoBriefWnd.p));
  return m_pVideoBriefWnd != nullptr;
}

// Tag, owner element and callback, as both open methods give them.
template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::_PrepareBriefWnd() {
  // Needs a window, so call it after _EnsureBriefWnd succeeded. Repeated at each open, because the
  // window is reused and Destroy removes the callback.
  m_pVideoBriefWnd->SetStag(CComBSTR(m_strStag.GetString()));
  m_pVideoBriefWnd->SetAnchorElement(_WebElement());
  m_pVideoBriefWnd->SetCallback(this);
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::_FrameOffset(RECT* pRect) const {
  if (!this->m_pFrame) return;
  RECT rcFrame{};
  if (FAILED(this->m_pFrame->GetScreenRect(&rcFrame))) return;
  // Moves the rectangle without resizing it: left 10, top 20 in a frame at 300, 200 becomes 310,
  // 220. Without a frame or its rectangle the position stays relative to the page.
  OffsetRect(pRect, rcFrame.left, rcFrame.top);
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::_OpenVideoBrief(DISPPARAMS* pParams, VARIANT* pResult) {
  // A delayed close still pending would shut the window about to open. It is cancelled even when
  // the arguments are then refused.
  RkTimer::EraseTimerCallback(m_spTimerCallback, kTimerCloseBrief);
  // Exactly seven arguments, four integers and three texts; a number that arrives as a
  // floating-point value is refused.
  const bool bShape = Count(pParams) == 7 && IsInt(pParams, 0) && IsInt(pParams, 1) && IsInt(pParams, 2) &&
                      IsInt(pParams, 3) && IsText(pParams, 4) && IsText(pParams, 5) && IsText(pParams, 6);
  if (!bShape) return AnswerTrueFalse(pResult, false);
  const LONG x = Int(pParams, 0), y = Int(pParams, 1), cx = Int(pParams, 2), cy = Int(pParams, 3);
  const std::wstring text1 = Text(pParams, 4), text2 = Text(pParams, 5), text3 = Text(pParams, 6);
  RECT rc = FitScriptRect(x, y, cx, cy);
  // Scaled before the frame offset, which must not be scaled. At a factor of 1.5 a left of 100
  // becomes 150, and in a frame at 300 ends at 450; the other order would give 600.
  Util::Pw::DPI::ScaleRECT(&rc);
  _FrameOffset(&rc);
  // Arguments 4 and 5 must both hold a text and one of them may be empty, but not both; argument 6
  // may be null or empty.
  if (cx <= 0 || cy <= 0 || !HasText(pParams, 4) || !HasText(pParams, 5) || (text1.empty() && text2.empty()))
    return AnswerTrueFalse(pResult, false);
  if (_EnsureBriefWnd()) {
    m_pVideoBriefWnd->SetStyle(0);
    _PrepareBriefWnd();
    // Other embed types set neither value, so the reused window keeps what it had.
    if (this->m_emEmbedType == m_kind.nListEmbedType) {
      m_pVideoBriefWnd->SetFromType(6);
      m_pVideoBriefWnd->SetShowMode(3);
    } else if (this->m_emEmbedType == m_kind.nChannelEmbedType) {
      m_pVideoBriefWnd->SetFromType(14);
      m_pVideoBriefWnd->SetShowMode(4);
    }
    m_pVideoBriefWnd->ShowBrief(rc, CComBSTR(text1.c_str()), CComBSTR(text2.c_str()), CComBSTR(text3.c_str()),
                                CComBSTR(L""));
  }
  AnswerTrueFalse(pResult, true);
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::_OpenOutsideBrief(DISPPARAMS* pParams, VARIANT* pResult) {
  RkTimer::EraseTimerCallback(m_spTimerCallback, kTimerCloseBrief);
  const UINT n = Count(pParams);
  // The default text stands in for a missing description or one of another type; an empty text
  // from the page stays empty.
  const std::wstring description = n >= 8 && IsText(pParams, 7) ? Text(pParams, 7) : L"暂无节目简介";
  const std::wstring picture = n >= 9 ? Text(pParams, 8) : L"";
  const std::wstring siteName = n >= 10 ? Text(pParams, 9) : L"";
  const std::wstring siteIcon = n == 11 ? Text(pParams, 10) : L"";
  const bool bShape = n >= 7 && IsInt(pParams, 0) && IsInt(pParams, 1) && IsInt(pParams, 2) && IsInt(pParams, 3) &&
                      IsText(pParams, 4) && IsText(pParams, 5) && IsText(pParams, 6);
  if (!bShape) return AnswerTrueFalse(pResult, false);
  const LONG x = Int(pParams, 0), y = Int(pParams, 1), cx = Int(pParams, 2), cy = Int(pParams, 3);
  const std::wstring id = Text(pParams, 4), title = Text(pParams, 5), siteUrl = Text(pParams, 6);
  // Unlike the video brief, the page's rectangle is not DPI-scaled here.
  RECT rc = FitScriptRect(x, y, cx, cy);
  _FrameOffset(&rc);
  // Text turns a null BSTR into an empty text, so these checks cover null too. Here id, title and
  // site URL must each be filled.
  if (cx <= 0 || cy <= 0 || id.empty() || title.empty() || siteUrl.empty()) return AnswerTrueFalse(pResult, false);
  if (_EnsureBriefWnd()) {
    _PrepareBriefWnd();
    m_pVideoBriefWnd->ShowForOutsideItem(rc, CComBSTR(id.c_str()), CComBSTR(title.c_str()),
                                         CComBSTR(siteUrl.c_str()), CComBSTR(description.c_str()),
                                         CComBSTR(picture.c_str()), CComBSTR(siteName.c_str()),
                                         CComBSTR(siteIcon.c_str()));
  }
  AnswerTrueFalse(pResult, true);
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::_CloseVideoBriefFromPage(DISPPARAMS* pParams, VARIANT* pResult) {
  // Any earlier delayed close is dropped first, so the latest call alone decides when the window
  // closes.
  RkTimer::EraseTimerCallback(m_spTimerCallback, kTimerCloseBrief);
  const UINT n = Count(pParams);
  // A missing or non-integer delay counts as 0, and 0 or less means no timer.
  const LONG nDelay = n >= 1 && IsInt(pParams, 0) ? Int(pParams, 0) : 0;
  const bool bNow = n == 2 && IsType(pParams, 1, VT_BOOL) && pParams->rgvarg[1].boolVal == VARIANT_TRUE;
  if (m_pVideoBriefWnd) {
    BOOL bInUse = FALSE;
    // The order of the cases is the rule: (500, true) closes at once even while the window is in
    // use, (500) starts a timer unless it is in use, (0) closes at once unless it is in use. A
    // failed IsInUse counts as not in use.
    if (bNow) {
      m_pVideoBriefWnd->Close(TRUE, TRUE);
    } else if (SUCCEEDED(m_pVideoBriefWnd->IsInUse(&bInUse)) && bInUse) {
      // the user is working in the window: keep it
    } else if (nDelay > 0) {
      RkTimer::SetTimeout(static_cast<UINT>(nDelay), m_spTimerCallback, kTimerCloseBrief);
    } else {
      m_pVideoBriefWnd->Close(TRUE, FALSE);
    }
  }
  AnswerTrueFalse(pResult, true);
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::_IsVideoBriefVisible(VARIANT* pResult) {
  BOOL bVisible = FALSE;
  // A failed query may have written to bVisible, so it is set back; without a window the answer is
  // 0.
  if (m_pVideoBriefWnd && FAILED(m_pVideoBriefWnd->IsVisible(&bVisible))) bVisible = FALSE;
  AnswerInt(pResult, bVisible);
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::_FindWatchHistory(DISPPARAMS* pParams, VARIANT* pResult) {
  std::wstring answer;
  if (Count(pParams) == 1 && IsText(pParams, 0)) {
    const std::wstring text = Text(pParams, 0);
    if (!text.empty()) answer = lx_mivo::QueryWatchHistory(text);
  }
  // With nothing found pResult is left untouched, so the page gets whatever answer was there
  // before.
  if (!answer.empty()) AnswerText(pResult, answer);
}

// --- the net-repair button ----------------------------------------------------------

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::UpdateNetRepairButton(bool bLoaded) {
  const bool bReports = this->m_emEmbedType == m_kind.nListEmbedType;
  // Hides the button without releasing it, so a later failure shows the same one instead of adding
  // another to the container.
  auto hide = [this] {
    if (m_pNetRepairButton) m_pNetRepairButton->SetHidden(TRUE);
  };
  if (bLoaded) {
    hide();
    if (bReports)
      if (INetRepairAdvisor* pAdvisor = lx_mivo::GetNetRepairAdvisor()) pAdvisor->ReportWebPageLoad(1);
    return;
  }
  if (bReports)
    if (INetRepairAdvisor* pAdvisor = lx_mivo::GetNetRepairAdvisor()) pAdvisor->ReportWebPageLoad(0);
  INetRepairAdvisor* pAdvisor = lx_mivo::GetNetRepairAdvisor();
  if (!pAdvisor) return hide();
  // Starts as FALSE because the call's result is not checked: an advisor that writes nothing
  // leaves the button hidden.
  BOOL bNeeded = FALSE;
  pAdvisor->IsNetRepairNeeded(&bNeeded);
  if (!bNeeded) return hide();
  if (m_pNetRepairButton) {
    m_pNetRepairButton->SetHidden(FALSE);
    return;
  }
  if (!this->m_pFrame) return;
  CComPtr<IPwElement> spFound;
  // A frame without this container simply gets no button; as none is held then, the next failed
  // load tries again.
  if (this->m_pFrame->FindChild(L"ErrorButtonContainer", &spFound) != S_OK) return;
  CComQIPtr<IPwStackPanel> spContainer(spFound);
  if (!spContainer) return;
  CComPtr<IPwButton> spButton = MakeNetRepairButton(spContainer);
  if (!spButton) return;
  m_pNetRepairButton = spButton;
  // Reached once for each button made, since a held one returned above; a second registration
  // would handle one click twice.
  m_repairEvents.AddEventListener(m_pNetRepairButton, 4099, &CMivoBaseBrowserCore::OnNetRepairClick);
  m_pNetRepairButton->SetHidden(FALSE);
}

template <typename TFrame>
void CMivoBaseBrowserCore<TFrame>::OnNetRepairClick(IRkData*) {
  lx_mivo::OpenNetRepairFeedback();
}

// --- what the two engines' elements offer ----------------------------------------------

template <>
IPwElement* CMivoBaseBrowserCore<CWebkitBrowser>::_WebElement() const {
  return GetWebkit();
}
template <>
IPwElement* CMivoBaseBrowserCore<CWebkitBrowser3>::_WebElement() const {
  return GetWebView();
}

template <>
void CMivoBaseBrowserCore<CWebkitBrowser>::_ElementGoBack() {
  if (m_pWebkit) m_pWebkit->GoBack();
}
template <>
void CMivoBaseBrowserCore<CWebkitBrowser3>::_ElementGoBack() {
  // The class name is needed: a plain GoBack would call the core's own, which comes back here and
  // would empty the history entry by entry without moving the element.
  CWebkitBrowser3::GoBack();
}

// The webkit element is not asked: a repeated request is judged by the
// history alone.
template <>
bool CMivoBaseBrowserCore<CWebkitBrowser>::_ElementUrl(std::wstring*) const {
  return false;
}
template <>
bool CMivoBaseBrowserCore<CWebkitBrowser3>::_ElementUrl(std::wstring* pUrl) const {
  *pUrl = GetCurrentUrl().GetString();
  return true;
}

// The member definitions live in this source file, so each frame type in use must be instantiated
// here, after the specialisations. Another engine needs its own _WebElement, _ElementGoBack and
// _ElementUrl as well.
template class CMivoBaseBrowserCore<CWebkitBrowser>;
template class CMivoBaseBrowserCore<CWebkitBrowser3>;
