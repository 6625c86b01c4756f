#include "UserCenter/AccountPageHistory.h"

bool CAccountPageHistory::Open(LPCWSTR pszAccountId) {
  if (!pszAccountId) pszAccountId = L"";
  if (m_strCurrentAccountId == pszAccountId) return false;
  const bool bWasShowing = !m_strCurrentAccountId.IsEmpty();
  m_strCurrentAccountId = pszAccountId;
  if (bWasShowing) m_backList.push_back(m_strCurrentAccountId);
  m_accountHistory.push_back(m_strCurrentAccountId);
  return true;
}

bool CAccountPageHistory::Back() {
  if (m_backList.empty()) return false;
  m_backList.pop_back();
  if (m_accountHistory.size() <= 1) return false;
  m_accountHistory.pop_back();
  m_strCurrentAccountId = m_accountHistory.back();
  return true;
}

void CAccountPageHistory::LeaveCurrentPage() {
  if (!m_accountHistory.empty()) m_accountHistory.pop_back();
  m_strCurrentAccountId.Empty();
}

void CAccountPageHistory::YieldBreak() {
  m_backList.push_back(m_strCurrentAccountId);
  m_parkedBackLists.push_back(m_backList);
  m_backList.clear();
  m_strCurrentAccountId.Empty();
}

bool CAccountPageHistory::ResumeBreak() {
  if (!m_backList.empty() || m_parkedBackLists.empty()) return false;
  m_backList = m_parkedBackLists.back();
  m_parkedBackLists.pop_back();
  if (m_backList.empty()) return false;
  m_strCurrentAccountId = m_backList.back();
  m_backList.pop_back();
  return true;
}

void CAccountPageHistory::ClearHistory() {
  m_parkedBackLists.clear();
  m_backList.clear();
  m_strCurrentAccountId.Empty();
  m_accountHistory.clear();
}
