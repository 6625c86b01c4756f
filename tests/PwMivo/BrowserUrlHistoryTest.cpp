// How the base browsers' URL history compares URLs: requested, current and
// navigated URLs as texts of the user's locale (case-sensitive, an empty URL
// equal to a missing one); the URL the WebView2 element reports by code units.
// A URL that cannot be copied raises E_OUTOFMEMORY and changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "PwMivo/BrowserUrlHistory.h"
#include "com/Bstr.h"

namespace {

using Action = CBrowserUrlHistory::OpenAction;

// Each case starts a new history, brings it to its state through the calls under test, then asks
// for url once and checks the action. Comparison is by text alone: a host that differs only in
// case already gives Open.
TEST(BrowserUrlHistory, ARequestIsDroppedRefreshedOrOpenedByItsUrl) {
  struct Case {
    const char* name;
    std::wstring current;  // navigated to first ("" for none)
    std::wstring pending;  // asked for next ("" for none)
    std::wstring url;
    // Null and empty differ here: null means no element URL is passed at all, while a text must
    // agree with the request too, or the answer is Open.
    const wchar_t* szElementUrl;  // what the WebView2 element shows; null for webkit
    Action expected;
  };
  const Case cases[] = {
      {"the pending url again", L"", L"http://a.test/p", L"http://a.test/p", nullptr, Action::Drop},
      {"the pending url in other case", L"", L"http://a.test/p", L"http://A.test/p", nullptr, Action::Open},
      {"the current url again", L"http://a.test/p", L"", L"http://a.test/p", nullptr, Action::Refresh},
      {"the current url in other case", L"http://a.test/p", L"", L"http://a.test/P", nullptr, Action::Open},
      {"an empty url with nothing pending", L"", L"", L"", nullptr, Action::Drop},
      {"pending and shown", L"", L"http://a.test/p", L"http://a.test/p", L"http://a.test/p", Action::Drop},
      {"pending, shown in other case", L"", L"http://a.test/p", L"http://a.test/p", L"http://A.test/p",
       Action::Open},
      {"current and shown", L"http://a.test/p", L"", L"http://a.test/p", L"http://a.test/p", Action::Refresh},
      {"current, another page shown", L"http://a.test/p", L"", L"http://a.test/p", L"http://b.test/", Action::Open},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBrowserUrlHistory history;
    // A request followed by its navigation makes the URL current and no longer pending. That is
    // why the same URL then gives Refresh, where a pending one gives Drop.
    if (!c.current.empty()) {
      ASSERT_EQ(Action::Open, history.OnOpenUrl(c.current, nullptr));
      history.OnMainNavigationStart(c.current);
      ASSERT_EQ(c.current, history.Current());
    }
    if (!c.pending.empty()) {
      ASSERT_EQ(Action::Open, history.OnOpenUrl(c.pending, nullptr));
    }
    const std::wstring element = c.szElementUrl ? c.szElementUrl : L"";
    EXPECT_EQ(c.expected, history.OnOpenUrl(c.url, c.szElementUrl ? &element : nullptr));
  }
}

// The returned text names the URL that was pushed, so it is the one being left (/p), not the new
// one (/P). A navigation to the identical URL returns an empty text and leaves the stack empty.
TEST(BrowserUrlHistory, ANavigationToTheCurrentUrlInOtherCasePushesIt) {
  CBrowserUrlHistory history;
  history.OnOpenUrl(L"http://a.test/p", nullptr);
  history.OnMainNavigationStart(L"http://a.test/p");
  EXPECT_EQ(L"", history.OnMainNavigationStart(L"http://a.test/p"));
  EXPECT_TRUE(history.Stack().empty());
  EXPECT_EQ(L"push url in stack http://a.test/p", history.OnMainNavigationStart(L"http://a.test/P"));
  EXPECT_EQ(std::vector<std::wstring>{L"http://a.test/p"}, history.Stack());
  EXPECT_EQ(L"http://a.test/P", history.Current());
}

// Setup leaves b as the current URL and a alone on the stack. Each operation must throw and leave
// exactly that.
TEST(BrowserUrlHistory, AUrlThatCannotBeCopiedRaisesOutOfMemoryAndLeavesTheHistory) {
  struct Case {
    const char* name;
    std::function<void(CBrowserUrlHistory&)> op;
  };
  const Case cases[] = {
      {"open", [](CBrowserUrlHistory& h) { h.OnOpenUrl(L"http://c.test/", nullptr); }},
      {"main navigation", [](CBrowserUrlHistory& h) { h.OnMainNavigationStart(L"http://c.test/"); }},
      {"yield", [](CBrowserUrlHistory& h) { h.YieldBreak(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBrowserUrlHistory history;
    history.OnOpenUrl(L"http://a.test/", nullptr);
    history.OnMainNavigationStart(L"http://a.test/");
    history.OnOpenUrl(L"http://b.test/", nullptr);
    history.OnMainNavigationStart(L"http://b.test/");
    // Armed only after the setup, whose own copies must succeed, and switched off again before the
    // checks.
    lx::com::FailBstrAllocations(1);
    // Starting from S_OK makes an operation that throws nothing fail the check below.
    HRESULT hr = S_OK;
    try {
      c.op(history);
    } catch (HRESULT e) {
      hr = e;
    }
    lx::com::FailBstrAllocations(0);
    EXPECT_EQ(E_OUTOFMEMORY, hr);
    EXPECT_EQ(L"http://b.test/", history.Current());
    EXPECT_EQ(std::vector<std::wstring>{L"http://a.test/"}, history.Stack());
  }
  // A saved history that cannot be copied back stays saved.
  CBrowserUrlHistory history;
  // YieldBreak succeeds here and only the resume is made to fail. The current URL is then still
  // empty, so nothing was half restored, and the second resume finds the saved URL again.
  history.OnOpenUrl(L"http://a.test/", nullptr);
  history.OnMainNavigationStart(L"http://a.test/");
  history.YieldBreak();
  lx::com::FailBstrAllocations(1);
  HRESULT hr = S_OK;
  try {
    history.YieldResume();
  } catch (HRESULT e) {
    hr = e;
  }
  lx::com::FailBstrAllocations(0);
  EXPECT_EQ(E_OUTOFMEMORY, hr);
  EXPECT_EQ(L"", history.Current());
  history.YieldResume();
  EXPECT_EQ(L"http://a.test/", history.Current());
  EXPECT_TRUE(history.Stack().empty());
}

}  // namespace
