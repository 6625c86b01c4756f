#include "PwMivo/BrowserUrlHistory.h"

#include "win/Collation.h"

namespace {

// Requested, current and navigated URLs compare as texts of the user's
// locale, case-sensitively; an empty URL equals a missing one.
bool SameUrl(const CComBSTR& a, const CComBSTR& b) { return LocaleBstrEqual(a.m_str, b.m_str); }

}  // namespace

CBrowserUrlHistory::OpenAction CBrowserUrlHistory::OnOpenUrl(const std::wstring& url, const std::wstring* pElementUrl) {
  CComBSTR bsUrl(url);
  // The webkit browser drops a repeated request; the WebView2 browser only
  // while its element really shows the pending URL, which it compares by
  // code units.
  if (SameUrl(bsUrl, m_strRequstingURL) && (!pElementUrl || *pElementUrl == m_strRequstingURL.str()))
    return OpenAction::Drop;
  m_strRequstingURL = bsUrl;
  if (SameUrl(bsUrl, m_strCurrentURL) && (!pElementUrl || *pElementUrl == url)) return OpenAction::Refresh;
  return OpenAction::Open;
}

std::wstring CBrowserUrlHistory::OnMainNavigationStart(const std::wstring& url) {
  CComBSTR bsUrl(url);
  std::wstring log;
  if (m_bOnPopouting) {
    log = L"m_bOnPopouting == true";
    m_bOnPopouting = false;
  } else if (m_bEmptyHistory && m_strRequstingURL.IsEmpty()) {
    // A navigation nobody asked for while nothing is recorded yet.
  } else if (m_bRefreshing) {
  } else {
    if (!m_strCurrentURL.IsEmpty() && !IsClientLinkUrl(url) && !SameUrl(bsUrl, m_strCurrentURL) && !m_bGoBacking) {
      m_stackHistoryURL.push_back(m_strCurrentURL);
      log = L"push url in stack " + m_strCurrentURL.str();
    }
    m_strCurrentURL = std::move(bsUrl);
    m_bEmptyHistory = false;
  }
  m_bGoBacking = false;
  m_strRequstingURL.Empty();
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
  m_strCurrentURL.Empty();
  return bEmpty;
}

// Both copy first and change the history only once every copy is made.
void CBrowserUrlHistory::YieldBreak() {
  std::deque<CComBSTR> saved = m_stackHistoryURL;
  saved.push_back(m_strCurrentURL);
  m_stackYieldState.push_back(std::move(saved));
  m_stackHistoryURL.clear();
  m_strCurrentURL.Empty();
}

void CBrowserUrlHistory::YieldResume() {
  if (!m_stackHistoryURL.empty() || m_stackYieldState.empty()) return;
  std::deque<CComBSTR> restored = m_stackYieldState.back();
  m_stackYieldState.pop_back();
  if (!restored.empty()) {
    m_strCurrentURL = std::move(restored.back());
    restored.pop_back();
  }
  m_stackHistoryURL = std::move(restored);
}

void CBrowserUrlHistory::Reset() {
  m_stackYieldState.clear();
  m_stackHistoryURL.clear();
  m_bGoBacking = m_bRefreshing = m_bOnPopouting = false;
  m_strRequstingURL.Empty();
  m_strCurrentURL.Empty();
}

std::vector<std::wstring> CBrowserUrlHistory::Stack() const {
  std::vector<std::wstring> out;
  for (const CComBSTR& url : m_stackHistoryURL) out.push_back(url.str());
  return out;
}

bool CBrowserUrlHistory::IsClientLinkUrl(const std::wstring& url) {
  return !url.empty() && (url.find(L"mivo://") != std::wstring::npos || url.find(L"mivoex://") != std::wstring::npos);
}
