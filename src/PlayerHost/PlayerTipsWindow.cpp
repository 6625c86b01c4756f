#include "PlayerHost/PlayerTipsWindow.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "ColumnSupport/LayoutPropertySetters.h"
#include "LxAsync/AsyncTask.h"
#include "PlayerHost/UIPlayerTipsWnd.h"
#include "ledger/CurrentVideoIds.h"
#include "ledger/MainPlayer.h"
#include "ledger/PlayerWindows.h"
#include "mivobase/FeedbackManager.h"
#include "mivobase/MivoBase.h"
#include "pw/Pw.h"
#include "pw/PwRichText.h"
#include "scrivo/KiroLog.h"
#include "tallow/OpenMivo.h"
#include "win/WindowClasses.h"

namespace {

constexpr const wchar_t* kModule = L"Lumenfold.dll";
constexpr LONG kEventClick = 4099;
constexpr DWORD kPlainColor = 0xFFEEEEEE;
constexpr DWORD kHighlightColor = 0xFFE00003;
constexpr UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

#define TIPS_LOG(level, fn, ...) KiroLogOutToFileW(L"", kModule, level, __FILE__, __LINE__, fn, __VA_ARGS__)

IPwElement* AsElement(IPwRichStaticEx* p) { return p; }

CComPtr<IPwRichTextRuns> RunsOf(IPwRichStaticEx* p) {
  CComQIPtr<IPwRichTextRuns> sp(p);
  return CComPtr<IPwRichTextRuns>(sp.p);
}

void SetButtonShown(CJtPwButton& button, bool bShown) { button.SetHidden(bShown ? FALSE : TRUE); }

}  // namespace

CPlayerTipsWindow::CPlayerTipsWindow(IPlayerTipsInfoProvider* pProvider, const Variant& variant)
    : m_variant(variant), m_tipsEvents(this), m_pProvider(pProvider) {}

CPlayerTipsWindow::~CPlayerTipsWindow() { Destroy(); }

CString CPlayerTipsWindow::_FunctionName(LPCWSTR szOperation) const {
  CString s;
  s.Format(L"%s::%s", m_variant.className, szOperation);
  return s;
}

BOOL CPlayerTipsWindow::Create(IPwElement* pParent) {
  if (GetWindow()) return TRUE;
  m_spUIPlayerTipsWnd = lx_meta::pw::MakeUIElement<ui::UIPlayerTipsWnd>();
  const CString strFunction = _FunctionName(L"Create");
  if (!m_spUIPlayerTipsWnd) {
    KiroLogOutToFileFMTW(L"", kModule, 3, __FILE__, __LINE__, strFunction,
                         fmt::format(L"[{}]{}", static_cast<LPCWSTR>(strFunction), L"m_spUIPlayerTipsWnd is nullptr").c_str());
    return FALSE;
  }
  HWND hOwner = nullptr;
  if (pParent) {
    CComQIPtr<IPwWindow> spParentWnd(pParent);
    if (spParentWnd) spParentWnd->GetNativeWindow(&hOwner);
    if (!hOwner) pParent->GetHostWindow(&hOwner);
  }
  // The window stand-in makes owned top-level tool windows already: no
  // style change is needed to turn the root into a pop-up.
  if (!CreateByLayoutUnder(pParent, m_spUIPlayerTipsWnd)) return TRUE;
  if (pParent) {
    m_hOwner = hOwner;
    if (GetHwnd()) SetWindowLongPtrW(GetHwnd(), GWL_HWNDPARENT, reinterpret_cast<LONG_PTR>(hOwner));
  }
  IPwElement* pRoot = GetElement();
  m_message.Attach(pRoot, L"linkTips");
  m_btn1.Attach(pRoot, L"btn1", FALSE, FALSE);
  m_btn2.Attach(pRoot, L"btn2", FALSE, FALSE);
  m_btnClose.Attach(pRoot, L"btnClose", FALSE, FALSE);
  CComPtr<IPwElement> spPanel;
  if (SUCCEEDED(pRoot->FindChild(L"stackpanelElems", &spPanel)) && spPanel) {
    CComQIPtr<IPwStackPanel> spStack(spPanel);
    if (spStack) m_spContentPanel = spPanel;
  }
  // A button that is missing fails its registration, which asserts.
  m_tipsEvents.AddEventListener(m_btnClose.GetButton(), kEventClick, &CPlayerTipsWindow::OnBtnCloseClick);
  m_tipsEvents.AddEventListener(m_btn1.GetButton(), kEventClick, &CPlayerTipsWindow::OnBtn1Click);
  m_tipsEvents.AddEventListener(m_btn2.GetButton(), kEventClick, &CPlayerTipsWindow::OnBtn2Click);
  return TRUE;
}

void CPlayerTipsWindow::Destroy() { m_tipsEvents.RemoveAllListeners(); }

void CPlayerTipsWindow::SplitTipsText(const CString& strText, CString& strBefore, CString& strHighlight,
                                      CString& strAfter) {
  strBefore = strText;
  strHighlight.Empty();
  strAfter.Empty();
  const int nOpen = strText.Find(L'{');
  if (nOpen < 0) return;
  const int nClose = strText.Find(L'}', nOpen);
  if (nClose < 0 || nClose == nOpen + 1) return;
  strBefore = strText.Left(nOpen);
  strHighlight = strText.Mid(nOpen + 1, nClose - nOpen - 1);
  strAfter = strText.Mid(nClose + 1);
}

CComPtr<IPwFont> CPlayerTipsWindow::CreatePlainTipsFont() {
  CComPtr<IPwFont> spFont;
  if (!CreatePwObject<IPwFont>(&spFont) || !spFont) return nullptr;
  SetFontFlagSlot79(spFont, 0);
  spFont->SetFontSize(12);
  return spFont;
}

void CPlayerTipsWindow::_ClearMessage() {
  IPwRichStaticEx* pMessage = m_message.GetRichStatic();
  if (!pMessage) return;
  if (auto spRuns = RunsOf(pMessage)) spRuns->ClearTextRuns();
  pMessage->SetText(L"");
  pMessage->SetHidden(FALSE);
}

void CPlayerTipsWindow::_AppendPlainRun(const CString& strText, IPwFont* pFont) {
  IPwRichStaticEx* pMessage = m_message.GetRichStatic();
  if (!pMessage || strText.IsEmpty()) return;
  PwTextRun run;
  run.text = strText.GetString();
  run.normal = run.hover = run.pressed = kPlainColor;
  run.font = pFont;
  run.style = L"normaltext";
  run.cursor = L"arrow";
  if (auto spRuns = RunsOf(pMessage)) spRuns->AppendTextRun(run, 0, 0);
}

void CPlayerTipsWindow::_FillTipsText(const CString& strText) {
  IPwRichStaticEx* pMessage = m_message.GetRichStatic();
  if (!pMessage || strText.IsEmpty()) return;
  CString strBefore, strHighlight, strAfter;
  SplitTipsText(strText, strBefore, strHighlight, strAfter);
  _ClearMessage();
  CComPtr<IPwFont> spPlain = CreatePlainTipsFont();
  _AppendPlainRun(strBefore, spPlain);
  if (!strHighlight.IsEmpty()) {
    PwTextRun run;
    run.text = strHighlight.GetString();
    run.normal = run.hover = run.pressed = kHighlightColor;
    if (CreatePwObject<IPwFont>(&run.font) && run.font) {
      run.font->SetFontSize(12);
      SetFontFlagSlot79(run.font, 1);
      run.font->SetFaceName(L"Microsoft YaHei");
    }
    run.style = L"pay";
    run.cursor = L"arrow";
    if (auto spRuns = RunsOf(pMessage)) spRuns->AppendTextRun(run, 0, 0);
  }
  _AppendPlainRun(strAfter, spPlain);
  pMessage->Redraw();
  m_bCenterMode = FALSE;
  AsElement(pMessage)->SetMargin(14, 4, 14, 4);
}

void CPlayerTipsWindow::_ShowSteadyContent(const CString& strText) {
  m_strSteadyText = strText;
  _FillTipsText(strText);
  m_btn1.SetText(L"");
  m_btn2.SetText(L"");
  switch (m_nSteadyType) {
    case 11:
      m_btn1.SetText(L"网络诊断");
      SetButtonShown(m_btn1, true);
      m_btn2.SetText(L"反馈问题");
      SetButtonShown(m_btn2, true);
      SetButtonShown(m_btnClose, true);
      break;
    case 7:
      m_btn1.SetText(L"反馈问题");
      SetButtonShown(m_btn1, true);
      SetButtonShown(m_btn2, false);
      SetButtonShown(m_btnClose, true);
      break;
    case 4:
    case 6:
      SetButtonShown(m_btn1, false);
      SetButtonShown(m_btn2, false);
      SetButtonShown(m_btnClose, true);
      break;
    default:
      break;
  }
}

void CPlayerTipsWindow::_ShowAutoHideContent(const CString& strText) {
  SetButtonShown(m_btnClose, false);
  SetButtonShown(m_btn1, false);
  SetButtonShown(m_btn2, false);
  _ClearMessage();
  if (strText.IsEmpty()) return;
  _AppendPlainRun(strText, CreatePlainTipsFont());
  if (IPwRichStaticEx* pMessage = m_message.GetRichStatic()) pMessage->Redraw();
}

void CPlayerTipsWindow::SetSteadyTips(int nType, LPCWSTR szText, const VARIANT& vFirst, const VARIANT& vSecond) {
  const CString strFunction = _FunctionName(L"SetSteadyTips");
  TIPS_LOG(1, strFunction, L"[%s]ShowTips type=%d,tips=%s", static_cast<LPCWSTR>(strFunction), nType,
           szText ? szText : L"");
  m_nCurrentType = m_nSteadyType = nType;
  m_vFirst = vFirst;
  m_vSecond = vSecond;
  _ShowSteadyContent(CString(szText ? szText : L""));
}

void CPlayerTipsWindow::ShowAutoHideTips(LPCWSTR szText, int nAutoHideMs) {
  const CString strFunction = _FunctionName(L"ShowAutoHideTips");
  TIPS_LOG(1, strFunction, L"[%s]ShowTips tips=%s, autoHideTime=%d", static_cast<LPCWSTR>(strFunction),
           szText ? szText : L"", nAutoHideMs);
  m_nCurrentType = 2;
  m_strAutoHideText = szText ? szText : L"";
  _ShowAutoHideContent(m_strAutoHideText);
  KillTimer(TIMER_ID_AUTO_HIDE);
  SetInterval(TIMER_ID_AUTO_HIDE, static_cast<UINT>(nAutoHideMs > 0 ? nAutoHideMs : 0));
  Show(SW_SHOWNOACTIVATE);
}

void CPlayerTipsWindow::ShowPersistentTips(BOOL bShow) {
  if (m_strSteadyText.IsEmpty()) {
    const CString strFunction = _FunctionName(L"ShowPersistentTips");
    TIPS_LOG(1, strFunction, L"[%s] persistentTips is empty", static_cast<LPCWSTR>(strFunction));
    return;
  }
  Show(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CPlayerTipsWindow::ShowIfFilled(BOOL bShow) {
  if (!bShow) {
    Show(SW_HIDE);
  } else if (!m_strAutoHideText.IsEmpty() && !m_strSteadyText.IsEmpty()) {
    Show(SW_SHOWNOACTIVATE);
  }
}

HRESULT CPlayerTipsWindow::OnTimer(UINT nTimerId) {
  if (nTimerId != TIMER_ID_AUTO_HIDE) return 0;
  KillTimer(TIMER_ID_AUTO_HIDE);
  const CString strFunction = _FunctionName(L"OnTimer");
  if (m_strSteadyText.IsEmpty() || !m_strAutoHideText.IsEmpty()) {
    TIPS_LOG(1, strFunction, L"[%s] PlayerTips hide", static_cast<LPCWSTR>(strFunction));
    Show(SW_HIDE);
    m_bCenterMode = FALSE;
    m_strAutoHideText.Empty();
    m_nCurrentType = 0;
  } else {
    _ShowSteadyContent(m_strSteadyText);
    UpdatePosition();
    Show(SW_SHOWNOACTIVATE);
    TIPS_LOG(1, strFunction, L"[%s] PlayerTips show", static_cast<LPCWSTR>(strFunction));
  }
  return 0;
}

void CPlayerTipsWindow::Close() {
  const CString strFunction = _FunctionName(L"Close");
  TIPS_LOG(1, strFunction, L"[info][%s]type=%d,tips=%s", static_cast<LPCWSTR>(strFunction), m_nCurrentType,
           static_cast<LPCWSTR>(m_strSteadyText));
  Show(SW_HIDE);
  KillTimer(TIMER_ID_AUTO_HIDE);
  m_strSteadyText.Empty();
  m_nCurrentType = m_nSteadyType = 0;
  m_vFirst.Clear();
  m_vSecond.Clear();
}

void CPlayerTipsWindow::CloseTypeTips(int nType) {
  const CString strFunction = _FunctionName(L"CloseTypeTips");
  TIPS_LOG(1, strFunction, L"[info][%s]type=%d,tips=%s", static_cast<LPCWSTR>(strFunction), m_nSteadyType,
           static_cast<LPCWSTR>(m_strSteadyText));
  if (nType == m_nSteadyType) Close();
}

void CPlayerTipsWindow::SetCenterTipsMode(BOOL bCenter) {
  m_bCenterMode = bCenter;
  if (IPwRichStaticEx* pMessage = m_message.GetRichStatic()) {
    if (bCenter) AsElement(pMessage)->SetMargin(30, 20, 30, 20);
    else AsElement(pMessage)->SetMargin(14, 4, 14, 4);
  }
}

void CPlayerTipsWindow::UpdatePosition() {
  if (!IsVisible() || !m_pProvider) return;
  SIZE size{0, 0};
  // The panel's own size follows its content, whatever the box's size is now.
  CComQIPtr<IPwFrame> spPanel(m_spContentPanel);
  if (spPanel) spPanel->Measure(-1, -1, &size);
  Util::Pw::DPI::ScaleSIZE(&size);
  const int nOffset = Util::Pw::DPI::ScaleX(m_nBottomOffset);
  const int n10 = Util::Pw::DPI::ScaleX(10);
  const int nGap = Util::Pw::DPI::ScaleX(m_variant.nBottomGap);
  int x = 0, y = 0, cx = size.cx, cy = size.cy;
  if (m_bCenterMode) {
    RECT rc{};
    ::GetWindowRect(m_hOwner, &rc);
    x = (rc.left + rc.right) / 2 - size.cx / 2;
    if (m_pProvider->NeedCenterOffset()) x -= Util::Pw::DPI::ScaleX(m_pProvider->GetCenterOffsetSize().cx / 2);
    y = (rc.top + rc.bottom) / 2 - size.cy / 2;
  } else {
    RECT rc{};
    if (m_pProvider->NeedAlignToOwner()) {
      ::GetWindowRect(m_hOwner, &rc);
    } else if (m_spAnchor) {
      m_spAnchor->GetScreenRect(&rc);
    }
    x = rc.left + n10;
    y = rc.bottom - size.cy - nGap - nOffset;
    cy = size.cy + Util::Pw::DPI::ScaleX(8);
  }
  ::SetWindowPos(GetHwnd(), HWND_TOPMOST, x, y, cx, cy, kMoveFlags);
}

void CPlayerTipsWindow::_UploadLog(LPCWSTR szFunction) {
  if (!base::mivo_base_feedback::FeedbackManager::GetInstance()->IsUploadLogEnable()) return;
  business::RunUploadLogProcess(nullptr, TRUE, kModule, 1, __FILE__, __LINE__, szFunction, 0, L"", L"");
}

void CPlayerTipsWindow::OnBtn1Click(IRkData*) {
  if (m_variant.bBtn1SkipsNetworkType && m_nCurrentType == 11) return;
  _UploadLog(_FunctionName(L"OnBtn1Click"));
  OpenFeedbackPage();
}

void CPlayerTipsWindow::OnBtn2Click(IRkData*) {
  if (m_nCurrentType != 11) return;
  _UploadLog(_FunctionName(L"OnBtn2Click"));
  OpenFeedbackPage();
}

void CPlayerTipsWindow::OnBtnCloseClick(IRkData*) { Close(); }

void CPlayerTipsWindow::OpenFeedbackPage() {
  const CString strFunction = _FunctionName(L"OpenFeedbackPage");
  TIPS_LOG(1, strFunction, L"[%s] enter", static_cast<LPCWSTR>(strFunction));
  // The task works on its own copy: the box may be gone when it runs.
  const CString strTips = m_strSteadyText;
  CComPtr<IAsyncTask> spTask = lx_async::CreateAsyncTask([strTips] {
    CString strScene;
    strScene.Format(L"columnplayer_%s", static_cast<LPCWSTR>(business::Lx_GetIDFromIAllVideoInfo(L"vid")));
    auto* pFeedback = base::mivo_base_feedback::FeedbackManager::GetInstance();
    const CString strQuestion = base::FormUrlEncode(
        pFeedback->GetCurrentFeedbackPageUrl(1, strScene, strTips, L"default old mode",
                                             business::GetCurrentEnableDirect2DLevel(),
                                             business::IsMainPlayerEnablePlxPlayer(),
                                             business::IsMainPlayerEnableWindowlessMode()),
        65001);
    const CString strHistory = base::FormUrlEncode(pFeedback->GetHistoryFeedbackPageUrl(), 65001);
    CString strCommand;
    strCommand.Format(L"mivo://sso/question_feedbackurl=%s&history_feedbackurl=%s&feedback_tab_index=0",
                      static_cast<LPCWSTR>(strQuestion), static_cast<LPCWSTR>(strHistory));
    lx_async::PostToMainThread([strCommand] { OpenMivo(strCommand); });
  });
  if (IDromelDataManager* pService = lx_async::GetTaskService()->p) pService->RunTaskAsync(spTask);
}
