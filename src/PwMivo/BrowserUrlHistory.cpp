#include "PwMivo/BrowserUrlHistory.h"

#include "win/Collation.h"

namespace {

// Requested, current and navigated URLs compare as texts of the user's
// locale, case-sensitively; an empty URL equals a missing one.
bool SameUrl(const std::wstring& a, const std::wstring& b) {
  return LocaleBstrEqual(CComBSTR(a).m_str, CComBSTR(b).m_str);
}

}  // namespace

CBrowserUrlHistory::OpenAction CBrowserUrlHistory::OnOpenUrl(const std::wstring& url, const std::wstring* pElementUrl) {
  // The webkit browser drops a repeated request; the WebView2 browser only
  // while its element really shows the pending URL, which it compares by
  // code units.
  if (SameUrl(url, m_strRequstingURL) && (!pElementUrl || *pElementUrl == m_strRequstingURL))
    return OpenAction::Drop;
  m_strRequstingURL = url;
  if (SameUrl(url, m_strCurrentURL) && (!pElementUrl || *pElementUrl == url)) return OpenAction::Refresh;
  return OpenAction::Open;
}

std::wstring CBrowserUrlHistory::OnMainNavigationStart(const std::wstring& url) {
  std::wstring log;
  if (m_bOnPopouting) {
    log = L"m_bOnPopouting == true";
    m_bOnPopouting = false;
  } else if (m_bEmptyHistory && m_strRequstingURL.empty()) {
    // A navigation nobody asked for while nothing is recorded yet.
  } else if (m_bRefreshing) {
  } else {
    if (!m_strCurrentURL.empty() && !IsClientLinkUrl(url) && !SameUrl(url, m_strCurrentURL) && !m_bGoBacking) {
      log = L"push url in stack " + m_strCurrentURL;
      m_stackHistoryURL.push_back(m_strCurrentURL);
    }
    m_strCurrentURL = url;
    m_bEmptyHistory = false;
  }
  m_bGoBacking = false;
  m_strRequstingURL.clear();
  m_bRefreshing = false;
  m_bNavigateError = false;
  return log;
}

bool CBrowserUrlHistory::Back() {
  if (m_stackHistoryURL.empty()) return false;
  m_stackHistoryURL.pop_back();
  m_bGoBacking = true;
  return true;
}

bool CBrowserUrlHistory::PopOut() {
  const bool bEmpty = m_stackHistoryURL.empty() && m_stackYieldState.empty();
  if (bEmpty) m_bEmptyHistory = true;
  else m_bOnPopouting = true;
  m_strCurrentURL.clear();
  return bEmpty;
}

void CBrowserUrlHistory::YieldBreak() {
  m_stackHistoryURL.push_back(m_strCurrentURL);
  m_stackYieldState.push_back(m_stackHistoryURL);
  m_stackHistoryURL.clear();
  m_strCurrentURL.clear();
}

void CBrowserUrlHistory::YieldResume() {
  if (!m_stackHistoryURL.empty() || m_stackYieldState.empty()) return;
  m_stackHistoryURL = m_stackYieldState.back();
  m_stackYieldState.pop_back();
  if (m_stackHistoryURL.empty()) return;
  m_strCurrentURL = m_stackHistoryURL.back();
  m_stackHistoryURL.pop_back();
}

void CBrowserUrlHistory::Reset() {
  m_stackYieldState.clear();
  m_stackHistoryURL.clear();
  m_bGoBacking = m_bRefreshing = m_bOnPopouting = false;
  m_strRequstingURL.clear();
  m_strCurrentURL.clear();
}

bool CBrowserUrlHistory::IsClientLinkUrl(const std::wstring& url) {
  return !url.empty() && (url.find(L"mivo://") != std::wstring::npos || url.find(L"mivoex://") != std::wstring::npos);
}
