#pragma once
// The URL history both base browsers keep from their main-frame navigation
// starts: a current URL, the earlier URLs and the histories saved by
// YieldBreak. The browser tells it what happens; it answers what to do.
// The URLs are BSTRs: a copy that cannot be allocated raises E_OUTOFMEMORY
// and leaves the history as it was.
#include <deque>
#include <string>
#include <vector>

#include "com/Bstr.h"

class CBrowserUrlHistory {
 public:
  enum class OpenAction { Drop, Refresh, Open };

  // OpenUrl(url): the element shows elementUrl (the webkit browser passes
  // the requested URL, having no better knowledge).
  OpenAction OnOpenUrl(const std::wstring& url, const std::wstring* pElementUrl);
  void OnRefresh() { m_bRefreshing = true; }
  // A main-frame navigation starts; answers what the log should say ("" for nothing).
  std::wstring OnMainNavigationStart(const std::wstring& url);
  void OnMainNavigateError() { m_bNavigateError = true; }
  // Navigate complete of the main frame: whether it loaded (no error since the start).
  bool OnMainNavigateComplete() {
    const bool bLoaded = !m_bNavigateError;
    m_bNavigateError = false;
    return bLoaded;
  }

  bool CanBack() const { return !m_stackHistoryURL.empty(); }
  // Drops the last entry and marks the back navigation; false when there is none.
  bool Back();
  // Answers whether both stacks are empty (the browser then goes).
  bool PopOut();
  void YieldBreak();
  void YieldResume();
  void Reset();

  std::wstring Current() const { return m_strCurrentURL.str(); }
  std::vector<std::wstring> Stack() const;
  bool IsEmptyHistory() const { return m_bEmptyHistory; }

  // True when the URL holds a client command scheme anywhere.
  static bool IsClientLinkUrl(const std::wstring& url);

 private:
  CComBSTR m_strCurrentURL;
  std::deque<CComBSTR> m_stackHistoryURL;
  std::deque<std::deque<CComBSTR>> m_stackYieldState;
  CComBSTR m_strRequstingURL;
  bool m_bGoBacking = false;
  bool m_bRefreshing = false;
  bool m_bOnPopouting = false;
  bool m_bEmptyHistory = true;
  bool m_bNavigateError = false;
};
