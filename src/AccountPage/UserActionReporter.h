#pragma once
// The click-report context of a control: three texts that lead every
// user-action report it sends.
#include "com/Bstr.h"
#include "com/String.h"

class CUserActionReporter {
 public:
  // Takes the three texts and frees them; each field is a copy of its text
  // (a null one stays null). A copy that cannot be made raises
  // E_OUTOFMEMORY, and the three texts are freed all the same.
  CUserActionReporter(BSTR bstrPage, BSTR bstrText2, BSTR bstrText3);

  // The context's first text, then the five given, which Report takes and
  // frees.
  void Report(BSTR bstrText1, BSTR bstrText2, BSTR bstrText3, BSTR bstrText4, BSTR bstrText5) const;
  // The context's three texts, then the three given.
  void ReportColumnButtonClick(const CString& a, const CString& b, const CString& c) const;

 private:
  CComBSTR m_bstrFirst;
  CComBSTR m_bstrSecond;
  CComBSTR m_bstrThird;
};
