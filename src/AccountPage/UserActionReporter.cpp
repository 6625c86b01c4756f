#include "AccountPage/UserActionReporter.h"

#include "Reports/ReportUserAction.h"

namespace {

// Holds a text handed over with its ownership and frees it on leaving.
CComBSTR Own(BSTR bstr) {
  CComBSTR bstrOwned;
  bstrOwned.Attach(bstr);
  return bstrOwned;
}

}  // namespace

CUserActionReporter::CUserActionReporter(BSTR bstrPage, BSTR bstrText2, BSTR bstrText3) {
  const CComBSTR bstrOwnedPage = Own(bstrPage), bstrOwnedText2 = Own(bstrText2), bstrOwnedText3 = Own(bstrText3);
  m_bstrFirst = bstrOwnedPage;
  m_bstrSecond = bstrOwnedText2;
  m_bstrThird = bstrOwnedText3;
}

void CUserActionReporter::Report(BSTR bstrText1, BSTR bstrText2, BSTR bstrText3, BSTR bstrText4, BSTR bstrText5) const {
  const CComBSTR bstrOwned1 = Own(bstrText1), bstrOwned2 = Own(bstrText2), bstrOwned3 = Own(bstrText3),
                 bstrOwned4 = Own(bstrText4), bstrOwned5 = Own(bstrText5);
  ReportUserAction(m_bstrFirst, bstrOwned1, bstrOwned2, bstrOwned3, bstrOwned4, bstrOwned5);
}

void CUserActionReporter::ReportColumnButtonClick(const CString& a, const CString& b, const CString& c) const {
  ReportUserAction(m_bstrFirst, m_bstrSecond, m_bstrThird, a.GetString(), b.GetString(), c.GetString());
}
