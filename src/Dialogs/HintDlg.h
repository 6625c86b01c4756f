#pragma once
// CHintDlg: the plug-in's own message box. A modal pop-up with an icon, a
// text, a caption and up to three buttons chosen by style flags in the manner
// of a system message box; DoModal answers the number of the button pressed,
// or 2 when the dialog was closed otherwise.
#include "PwWrapper/JtPwWindow.h"
#include "com/Bstr.h"

// Style flags: the first set bit of each group decides.
constexpr UINT HINTDLG_ICONWARNING = 0x1;
constexpr UINT HINTDLG_ICONQUESTION = 0x2;
constexpr UINT HINTDLG_ICONSUCCESS = 0x4;
constexpr UINT HINTDLG_ICONINFORMATION = 0x8;
constexpr UINT HINTDLG_OK = 0x100;
constexpr UINT HINTDLG_OKCANCEL = 0x200;
constexpr UINT HINTDLG_RETRYCANCEL = 0x400;
constexpr UINT HINTDLG_YESNO = 0x800;
constexpr UINT HINTDLG_YESNOCANCEL = 0x1000;
constexpr UINT HINTDLG_ABORTRETRYIGNORE = 0x2000;
constexpr UINT HINTDLG_CANCELTRYCONTINUE = 0x4000;
constexpr UINT HINTDLG_DEFBUTTON1 = 0x1000000;
constexpr UINT HINTDLG_DEFBUTTON2 = 0x2000000;
constexpr UINT HINTDLG_DEFBUTTON3 = 0x4000000;

// The numbers the buttons answer.
constexpr LONG HINTDLG_IDOK = 1;
constexpr LONG HINTDLG_IDCANCEL = 2;
constexpr LONG HINTDLG_IDRETRY = 3;
constexpr LONG HINTDLG_IDYES = 4;
constexpr LONG HINTDLG_IDNO = 5;
constexpr LONG HINTDLG_IDABORT = 6;
constexpr LONG HINTDLG_IDIGNORE = 7;
constexpr LONG HINTDLG_IDCONTINUE = 8;

class CHintDlg : public CJtPwWindow {
 public:
  // szText and szCaption may be null. The dialog is built but not shown.
  CHintDlg(HWND hOwner, LPCWSTR szText, LPCWSTR szCaption, UINT uStyle);
  ~CHintDlg() override;

  // Fits the window to the content; every caller passes preset 0.
  void InitDialog(int nPreset);
  // Runs the dialog; the number of the button pressed, or 2.
  LONG DoModal();

  // Escape closes the dialog.
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast) override;

 private:
  void SetButton(IPwButton* pButton, LPCWSTR szText, LONG nNumber);
  void ReportButton(IPwElement* pElement, LPCWSTR szText);
  void ReportAllButtons();
  HRESULT OnButtonEvent(LONG nEventId, IPwElement* pElement, IRkData* pData);
  void ReleaseElements();

  lx_meta::TComSlot<IPwImageStatic> imgStatic;
  lx_meta::TComSlot<IPwStatic> staticContent;
  lx_meta::TComSlot<IPwFrame> static_frame;
  lx_meta::TComSlot<IPwButton> button1;
  lx_meta::TComSlot<IPwButton> button2;
  lx_meta::TComSlot<IPwButton> button3;

  CComBSTR m_bstrIconWarning;
  CComBSTR m_bstrIconQuestion;
  CComBSTR m_bstrIconSuccess;
  CComBSTR m_bstrIconInfo;
  CComBSTR m_bstrOk;
  CComBSTR m_bstrCancel;
  CComBSTR m_bstrRetry;
  CComBSTR m_bstrYes;
  CComBSTR m_bstrNo;
  CComBSTR m_bstrAbort;
  CComBSTR m_bstrIgnore;
  CComBSTR m_bstrContinue;
  CComBSTR m_bstrHelp;

  UINT m_uStyle = 0;
  LONG m_nResult = HINTDLG_IDCANCEL;
  CPwEventListenerPtr<CHintDlg> m_buttonListener;
};
