#pragma once
// The click-report context of a control: three texts that lead every
// user-action report it sends.
#include "com/String.h"

class CUserActionReporter {
 public:
  CUserActionReporter(const CString& strFirst, const CString& strSecond, const CString& strThird)
      : m_strFirst(strFirst), m_strSecond(strSecond), m_strThird(strThird) {}

  // The context's first text, then the five given.
  void Report(const CString& a, const CString& b, const CString& c, const CString& d, const CString& e) const;
  // The context's three texts, then the three given.
  void ReportColumnButtonClick(const CString& a, const CString& b, const CString& c) const;

 private:
  CString m_strFirst;
  CString m_strSecond;
  CString m_strThird;
};
