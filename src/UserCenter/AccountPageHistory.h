#pragma once
// CAccountPageHistory: the accounts an account page has opened and the steps
// the host can go back through. The account history holds every id opened,
// oldest first; the back list one entry per account opened while another
// was shown; YieldBreak parks the back list while the user is elsewhere and
// ResumeBreak brings the last parked one back.
#include <cstddef>
#include <deque>

#include "com/String.h"
#include "com/Types.h"

class CAccountPageHistory {
 public:
  // Makes the id the current account. False for a null or empty id and for
  // the account shown now (ids compare exactly): nothing changes then.
  bool Open(LPCWSTR pszAccountId);
  // One step back. True when another account became the current one and is
  // to be loaded; with one account in the history only the back list shrinks.
  bool Back();
  // The page is left: the account shown is forgotten.
  void LeaveCurrentPage();
  void YieldBreak();
  // True when a parked back list was restored and its account is to be
  // loaded; nothing while the back list holds entries.
  bool ResumeBreak();
  void ClearHistory();

  BOOL CanGoBack() const { return m_backList.empty() ? FALSE : TRUE; }
  const CString& GetCurrentAccountId() const { return m_strCurrentAccountId; }
  const std::deque<CString>& GetAccountHistory() const { return m_accountHistory; }
  std::size_t GetBackCount() const { return m_backList.size(); }
  std::size_t GetParkedCount() const { return m_parkedBackLists.size(); }

 private:
  CString m_strCurrentAccountId;
  std::deque<CString> m_backList;
  std::deque<std::deque<CString>> m_parkedBackLists;
  std::deque<CString> m_accountHistory;
};
