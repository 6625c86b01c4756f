#pragma once
// The click-report context of a control: three texts that lead every
// user-action report it sends.
#include "com/Bstr.h"
#include "com/String.h"

class CUserActionReporter {
 public:
  // Each text is copied; a null one stays null. A copy that cannot be made
  // raises E_OUTOFMEMORY.
  CUserActionReporter(const wchar_t* pszFirst, const wchar_t* pszSecond, const wchar_t* pszThird)
      : m_bstrFirst(Copy(pszFirst)), m_bstrSecond(Copy(pszSecond)), m_bstrThird(Copy(pszThird)) {}

  // The context's first text, then the five given.
  void Report(const CString& a, const CString& b, const CString& c, const CString& d, const CString& e) const;
  // The context's three texts, then the three given.
  void ReportColumnButtonClick(const CString& a, const CString& b, const CString& c) const;

 private:
  // Raises E_OUTOFMEMORY when the text cannot be copied (the string's own copy).
  static CComBSTR Copy(const wchar_t* psz) { return CComBSTR(psz); }

  CComBSTR m_bstrFirst;
  CComBSTR m_bstrSecond;
  CComBSTR m_bstrThird;
};
