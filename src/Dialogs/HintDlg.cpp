/*
 * Builds a message box from a layout and a set of style flags, and turns a click into a number.
 * The constructor creates the window, finds its children, then picks icon, buttons and default
 * button from m_uStyle. SetButton stores each button's number in its properties; OnButtonEvent
 * reads it back into m_nResult and closes the window, and DoModal returns it. InitDialog adjusts
 * the size and belongs between construction and DoModal.
 */
#include "Dialogs/HintDlg.h"

#include "Reports/SharedReportInstance.h"
#include <vector>

#include "basalt/RkData.h"

#define LX_HINTDLG_ASSERT(exprText, line) LX_PW_ASSERT(exprText, L"Include/HintDlg", line)

namespace {

constexpr const wchar_t* kHintDlgLayout = L"platformxtml:MivoWnd.xml|HintDlg";
// The icon flags lie in the low byte and the button flags start at 0x100, so this mask tells
// whether an icon was asked for.
constexpr UINT kIconMask = 0xFF;

SharedReportInstance* s_pReportInstance = nullptr;

IElementReporter* Reporter() { return GetSharedElementReporter(s_pReportInstance); }

struct ButtonSpec {
  LPCWSTR pText;
  LONG nNumber;
};

}  // namespace

CHintDlg::CHintDlg(HWND hOwner, LPCWSTR szText, LPCWSTR szCaption, UINT uStyle)
    : m_uStyle(uStyle), m_buttonListener(this) {
  // Must come first: the child lookups below need the window's element.
  CreateByXml(hOwner, kHintDlgLayout);
  // Listening: Escape reaches OnMessage.
  BindListeners();

  if (IPwElement* pWnd = GetElement()) {
    FindChild<IPwImageStatic>(pWnd, L"imgStatic", &imgStatic);
    FindChild<IPwStatic>(pWnd, L"staticContent", &staticContent);
    FindChild<IPwFrame>(pWnd, L"static_frame", &static_frame);
    FindChild<IPwButton>(pWnd, L"button1", &button1);
    FindChild<IPwButton>(pWnd, L"button2", &button2);
    FindChild<IPwButton>(pWnd, L"button3", &button3);
  }

  if (IPwElement* pWnd = GetElement()) {
    pWnd->SetSlot(PwSlot::WindowFlag301, PwSlotValue::MakeInt(0));
    pWnd->SetSlot(PwSlot::WindowCentreOnOwner, PwSlotValue::MakeInt(1));
  }

  for (IPwButton* pButton : {button1.Get(), button2.Get(), button3.Get()}) {
    if (!pButton) continue;
    CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(pButton));
    if (spSupporter) spSupporter->AddEventListener(PwEvent::Click, m_buttonListener.Get());
  }

  // The icon and button choices below keep plain pointers into these strings, so they are all
  // filled first and must not change while the choices are in use.
  m_bstrIconWarning = L"sysres:msgbox\\warning.svg";
  m_bstrIconQuestion = L"sysres:msgbox\\question2.svg";
  m_bstrIconSuccess = L"sysres:msgbox\\succeedNew.svg";
  m_bstrIconInfo = L"sysres:msgbox\\info.svg";
  m_bstrOk = L"确定";
  m_bstrCancel = L"取消";
  m_bstrRetry = L"重试";
  m_bstrYes = L"是";
  m_bstrNo = L"否";
  m_bstrAbort = L"终止";
  m_bstrIgnore = L"忽略";
  m_bstrContinue = L"继续";
  m_bstrHelp = L"帮助";

  if (szCaption && *szCaption) SetTitle(szCaption);
  if (szText && *szText && staticContent.IsSet()) staticContent->SetText(szText);

  LPCWSTR pIcon = nullptr;
  // The tests run in a fixed order and the first match wins: style 0x3 shows the warning icon, not
  // the question.
  if (m_uStyle & HINTDLG_ICONWARNING) {
    pIcon = m_bstrIconWarning;
  } else if (m_uStyle & HINTDLG_ICONQUESTION) {
    pIcon = m_bstrIconQuestion;
  } else if (m_uStyle & HINTDLG_ICONSUCCESS) {
    pIcon = m_bstrIconSuccess;
  } else if (m_uStyle & HINTDLG_ICONINFORMATION) {
    pIcon = m_bstrIconInfo;
  }
  if (pIcon && imgStatic.IsSet()) {
    imgStatic->SetImage(pIcon);
    imgStatic->SetHidden(FALSE);
  }

  // The placed buttons, in the order of the set; one button stands on the
  // right (button3), two on button2 and button3.
  std::vector<ButtonSpec> specs;
  // Without any button flag the set stays empty and no button is placed.
  if (m_uStyle & HINTDLG_OK) {
    specs = {{m_bstrOk, HINTDLG_IDOK}};
  } else if (m_uStyle & HINTDLG_OKCANCEL) {
    specs = {{m_bstrOk, HINTDLG_IDOK}, {m_bstrCancel, HINTDLG_IDCANCEL}};
  } else if (m_uStyle & HINTDLG_RETRYCANCEL) {
    specs = {{m_bstrRetry, HINTDLG_IDRETRY}, {m_bstrCancel, HINTDLG_IDCANCEL}};
  } else if (m_uStyle & HINTDLG_YESNO) {
    specs = {{m_bstrYes, HINTDLG_IDYES}, {m_bstrNo, HINTDLG_IDNO}};
  } else if (m_uStyle & HINTDLG_YESNOCANCEL) {
    specs = {{m_bstrYes, HINTDLG_IDYES}, {m_bstrNo, HINTDLG_IDNO}, {m_bstrCancel, HINTDLG_IDCANCEL}};
  } else if (m_uStyle & HINTDLG_ABORTRETRYIGNORE) {
    specs = {{m_bstrAbort, HINTDLG_IDABORT}, {m_bstrRetry, HINTDLG_IDRETRY}, {m_bstrIgnore, HINTDLG_IDIGNORE}};
  } else if (m_uStyle & HINTDLG_CANCELTRYCONTINUE) {
    specs = {{m_bstrCancel, HINTDLG_IDCANCEL}, {m_bstrRetry, HINTDLG_IDRETRY},
             {m_bstrContinue, HINTDLG_IDCONTINUE}};
  }
  std::vector<IPwButton*> placed;
  IPwButton* const slots[] = {button1.Get(), button2.Get(), button3.Get()};
  // Aligns the set to the right. HINTDLG_YESNO has two entries, so the first slot is 3 - 2 = 1:
  // Yes goes to button2 and No to button3. Three entries start at slot 0.
  const std::size_t nFirstSlot = specs.empty() ? 0 : 3 - specs.size();
  for (std::size_t i = 0; i < specs.size(); ++i) {
    IPwButton* pButton = slots[nFirstSlot + i];
    SetButton(pButton, specs[i].pText, specs[i].nNumber);
    // A missing button is stored as null too, which keeps the positions here equal to those in the
    // set.
    placed.push_back(pButton);
  }

  // Counts among the placed buttons, not the slots: HINTDLG_OKCANCEL with HINTDLG_DEFBUTTON2 gives
  // index 1, which is Cancel on button3. With no default flag the first placed button is taken.
  std::size_t nDefault = 0;
  if (m_uStyle & HINTDLG_DEFBUTTON1) {
    nDefault = 0;
  } else if (m_uStyle & HINTDLG_DEFBUTTON2) {
    nDefault = 1;
  } else if (m_uStyle & HINTDLG_DEFBUTTON3) {
    nDefault = 2;
  }
  // An index past the set, such as HINTDLG_DEFBUTTON3 with two buttons, leaves the dialog without
  // a default style or focus.
  if (nDefault < placed.size() && placed[nDefault]) {
    placed[nDefault]->SetStyle(L"buttonYesNew");
    placed[nDefault]->SetFocus();
  }

  m_buttonListener->BindOnPwEvent(&CHintDlg::OnButtonEvent);

  if (IElementReporter* pReporter = Reporter(); pReporter && GetElement()) {
    CComBSTR bstrPage(L"page_dialog");
    pReporter->SetPage(GetElement(), bstrPage);
  }
  ReportAllButtons();
}

CHintDlg::~CHintDlg() {
  // The handler points into this object, so it is unbound before anything else is taken apart.
  m_buttonListener->UnbindAll();
  // The listener was added to each button's supporter here: taken off here.
  for (IPwButton* pButton : {button1.Get(), button2.Get(), button3.Get()}) {
    if (!pButton) continue;
    CComQIPtr<IPwEventSupporter> spSupporter(static_cast<IUnknown*>(pButton));
    if (spSupporter) spSupporter->RemoveAllEventListeners(m_buttonListener.Get());
  }
  // Comes last because the loop above still reads the button slots.
  ReleaseElements();
}

void CHintDlg::ReleaseElements() {
  imgStatic.MarkReleased();
  staticContent.MarkReleased();
  static_frame.MarkReleased();
  button1.MarkReleased();
  button2.MarkReleased();
  button3.MarkReleased();
}

// Gives one button its text and its answer, shows it and reports it. The number travels in the
// button's own properties, so one click handler serves all three buttons.
void CHintDlg::SetButton(IPwButton* pButton, LPCWSTR szText, LONG nNumber) {
  if (!pButton || !szText) {
    LX_HINTDLG_ASSERT(L"false", 191);
    return;
  }
  pButton->SetCaption(szText, 1);
  CComPtr<IRkData> spProps;
  Util::Data::CreateRkData(&spProps);
  if (spProps) {
    spProps->SetInt(L"returnValue", nNumber);
    pButton->SetProperties(spProps);
  }
  pButton->SetHidden(FALSE);
  ReportButton(pButton, szText);
}

void CHintDlg::ReportButton(IPwElement* pElement, LPCWSTR szText) {
  if (!pElement) return;
  IElementReporter* pReporter = Reporter();
  if (!pReporter) return;
  CComBSTR bstrId(L"dialog_btn");
  pReporter->SetElementId(pElement, bstrId);
  pReporter->SetElementMode(pElement, 3);
  pReporter->SetElementRootMode(pElement, 2);
  CComBSTR bstrPgid(L"pgid");
  CComBSTR bstrPage(L"page_dialog");
  pReporter->SetElementParam(pElement, bstrPgid, bstrPage);
  CComBSTR bstrTitle(L"title");
  CComBSTR bstrText(szText);
  pReporter->SetElementParam(pElement, bstrTitle, bstrText);
}

// Goes through all three slots, placed or not, and takes each text from the button itself rather
// than from the set.
void CHintDlg::ReportAllButtons() {
  for (IPwButton* pButton : {button1.Get(), button2.Get(), button3.Get()}) {
    if (!pButton) continue;
    CComBSTR bstrText;
    pButton->GetCaption(&bstrText);
    ReportButton(pButton, bstrText);
  }
}

void CHintDlg::InitDialog(int nPreset) {
  IPwElement* pWnd = GetElement();
  if (!pWnd) return;
  // Style 0x100 (OK, no icon) gets here: a width of 400 becomes 340 and the height stays. The
  // width is taken from the present size, so a second call would narrow the dialog again.
  if ((m_uStyle & kIconMask) == 0) {
    // No icon: the dialog gives the icon's room back in both size values.
    SIZE size{};
    pWnd->GetSize(&size);
    pWnd->SetSize(size.cx - 60, size.cy);
    SIZE pair{};
    pWnd->GetSizePair(&pair);
    pWnd->SetSizePair(pair.cx - 60, pair.cy);
  }
  pWnd->Redraw();
  if (nPreset == 0) {
    if (staticContent.IsSet()) staticContent->SetMargin(50, 0, 0, 20);
    if (imgStatic.IsSet()) imgStatic->SetMargin(-180, 0, 0, 20);
  }
}

// m_nResult starts as HINTDLG_IDCANCEL and changes only on a button click; the base call's own
// result is not used.
LONG CHintDlg::DoModal() {
  CJtPwWindow::DoModal(1);
  return m_nResult;
}

HRESULT CHintDlg::OnButtonEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  if (nEventId != PwEvent::Click) return 0;
  CComQIPtr<IPwButton> spButton(static_cast<IUnknown*>(pElement));
  if (spButton) {
    CComPtr<IRkData> spProps;
    spButton->GetProperties(&spProps);
    if (spProps) {
      int nValue = m_nResult;
      // The present result is also the default, so properties without a number leave it unchanged.
      spProps->GetInt(L"returnValue", &nValue, m_nResult);
      m_nResult = nValue;
    } else {
      LX_HINTDLG_ASSERT(L"false", 179);
    }
  }
  // Follows the storing of the result, which DoModal reads once the modal run ends. A button
  // without properties still closes the dialog.
  Close();
  return 0;
}

HRESULT CHintDlg::OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                            LRESULT* plResult, LONG_PTR lLast) {
  // Closes without touching m_nResult, and the base class still gets the message.
  if (pMsg && pMsg->uMsg == PwMsg::KeyDown && pMsg->nParam1 == PwKey_Escape) Close();
  return CJtPwWindow::OnMessage(pElement, pMsg, pbHandled, lParam, plResult, lLast);
}
