#include "AccountPage/UserActionReporter.h"

#include "Reports/ReportUserAction.h"

void CUserActionReporter::Report(const CString& a, const CString& b, const CString& c, const CString& d,
                                 const CString& e) const {
  ReportUserAction(m_bstrFirst, a.GetString(), b.GetString(), c.GetString(), d.GetString(), e.GetString());
}

void CUserActionReporter::ReportColumnButtonClick(const CString& a, const CString& b, const CString& c) const {
  ReportUserAction(m_bstrFirst, m_bstrSecond, m_bstrThird, a.GetString(), b.GetString(), c.GetString());
}
