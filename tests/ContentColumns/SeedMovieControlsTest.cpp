// The seed column's web panel (mode 3) on the scripted engine and the loop
// clock: the browser 4 s after creation and only under the main dialog, the
// held URL until the page answers or 5 s after it finished, page switches,
// the top-window topic and release.
#include "ContentColumns/SeedMovieControls.h"

#include <gtest/gtest.h>

#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "vantor/ObserverService.h"
#include "ContentColumns/WebColumnTestSupport.h"

namespace lx::testing {
namespace {

using lx::plat::testing::ScriptedWebView;

// The column: its page id and what the panel asked of it.
class CSeedColumnDouble : public CContentColumnDouble {
 public:
  CSeedColumnDouble() : CContentColumnDouble(3) {}
  CString GetChannelPageID() override { return m_strPage; }
  CString m_strPage = L"tv";
};

class SeedMovieControlsTest : public WebControlFixture<CSeedMovieControls> {
 protected:
  BOOL Make(std::initializer_list<const wchar_t*> urls = {kWebAd, kWebAd}) {
    m_spList = Module(urls);
    CComPtr<IRkData> spItem;
    if (m_spList->GetChildCount() > 1) m_spList->GetChildAt(1, &spItem);
    m_control = std::make_unique<CSeedMovieControls>();
    return m_control->Create(m_spStack, RECT{0, 0, 180, 150}, spItem, &m_column, L"tv");
  }
  CComPtr<IRkData> Item(const wchar_t* url) {
    CComPtr<IRkData> sp = MakeRecord(nullptr);
    if (url) sp->SetString(L"strUrl", url);
    return sp;
  }
  // Made and past the first 4 s: the browser's view.
  ScriptedWebView* Ready() {
    EXPECT_TRUE(Make());
    Advance(4000);
    return m_engine->Last();
  }
  std::wstring Shown() { return IsHidden(m_control->GetElement()) ? L"hidden" : L"shown"; }

  CSeedColumnDouble m_column;
};

TEST_F(SeedMovieControlsTest, CreationPlacesTheHiddenPanelAndMakesTheBrowserFourSecondsLater) {
  ASSERT_TRUE(Make());
  EXPECT_EQ(L"hidden", Shown());
  EXPECT_EQ(180, SizeOf(m_control->GetElement()).cx);
  EXPECT_EQ(150, SizeOf(m_control->GetElement()).cy);
  EXPECT_EQ(1u, lx::plat::ObserverCount(L"MivoTopWindowChanged"));
  Advance(3999);
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  Advance(1);
  CWebkitBrowser* b = m_control->GetBrowser();
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(14, b->m_emEmbedType);
  EXPECT_EQ(L"SeedMovieBrowser", NameOf(b->GetElement()));
  ScriptedWebView* v = m_engine->Last();
  // The flags start set: the first URL opens at once.
  EXPECT_EQ(std::vector<std::wstring>{L"navigate " + std::wstring(kWebAd)}, Asked(v, L"navigate"));
  EXPECT_EQ(L"HideADPanel", v->m_names.back());
  EXPECT_EQ(std::vector<std::wstring>{L"ShowSeedPanel 0"}, m_column.calls);
}

TEST_F(SeedMovieControlsTest, AListOfOneEntryGivesNoItemNoTopicAndABrowserThatOpensNothing) {
  EXPECT_FALSE(Make({kWebAd}));
  EXPECT_EQ(0u, lx::plat::ObserverCount(L"MivoTopWindowChanged"));
  Advance(4000);
  ASSERT_NE(nullptr, m_control->GetBrowser());
  EXPECT_TRUE(Asked(m_engine->Last(), L"navigate").empty());
  EXPECT_FALSE(m_control->ResetChannelList(nullptr, &m_column));
}

TEST_F(SeedMovieControlsTest, ThePageShowsAndHidesThePanelAndItsRoom) {
  ScriptedWebView* v = Ready();
  v->Load(kWebAd);
  m_column.calls.clear();
  v->PageCalls(L"ShowADPanel", {});
  EXPECT_EQ(L"shown", Shown());
  EXPECT_EQ(std::vector<std::wstring>{L"ShowSeedPanel 1"}, m_column.calls);
  v->PageCalls(L"HideADPanel", {});
  EXPECT_EQ(L"hidden", Shown());
  EXPECT_EQ(L"ShowSeedPanel 0", m_column.calls.back());
  EXPECT_NE(nullptr, m_control->GetBrowser());
}

TEST_F(SeedMovieControlsTest, ANewUrlWaitsForThePagesNextCallOrFiveSecondsAfterItFinished) {
  struct Case {
    const char* name;
    std::int64_t wait;          // after the page finished
    const wchar_t* call;        // then the page calls this (null: none)
    size_t navigationsAtBind;   // right after the new binding
    size_t navigationsAfter;    // after the call
  };
  const Case cases[] = {
      {"held, opened by ShowADPanel", 1000, L"ShowADPanel", 1, 2},
      {"held, opened by HideADPanel", 1000, L"HideADPanel", 1, 2},
      {"held, another call does not open it", 1000, L"Other", 1, 1},
      {"more than 5 s after: opened at once", 5000, nullptr, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedWebView* v = Ready();
    v->Load(kWebAd);
    Advance(c.wait);
    EXPECT_TRUE(m_control->ResetChannelList(Item(kWebAd2), &m_column));
    EXPECT_EQ(c.navigationsAtBind, Asked(v, L"navigate").size());
    if (c.call) v->PageCalls(c.call, {});
    EXPECT_EQ(c.navigationsAfter, Asked(v, L"navigate").size());
    if (c.navigationsAfter == 2) {
      EXPECT_EQ(L"navigate " + std::wstring(kWebAd2), Asked(v, L"navigate").back());
    }
    // Opened once only.
    v->PageCalls(L"ShowADPanel", {});
    v->PageCalls(L"Other", {});
    EXPECT_LE(Asked(v, L"navigate").size(), 2u);
    m_control->Destroy();
    m_control.reset();
    Pump();
  }
}

TEST_F(SeedMovieControlsTest, HidingThePageDestroysTheBrowserAndShowingItMakesANewOne) {
  ScriptedWebView* v = Ready();
  auto alive = v->m_alive;
  v->Load(kWebAd);
  v->PageCalls(L"ShowADPanel", {});
  m_column.calls.clear();
  m_control->OnSwitchChannelPage(FALSE);
  EXPECT_TRUE(*alive);
  Advance(1);
  EXPECT_FALSE(*alive);
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  EXPECT_EQ(L"hidden", Shown());
  EXPECT_EQ(std::vector<std::wstring>{L"ShowSeedPanel 0"}, m_column.calls);
  m_control->OnSwitchChannelPage(TRUE);
  Advance(700);
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  Advance(1);
  ASSERT_NE(nullptr, m_control->GetBrowser());
  EXPECT_EQ(std::vector<std::wstring>{L"navigate " + std::wstring(kWebAd)}, Asked(m_engine->Last(), L"navigate"));
}

TEST_F(SeedMovieControlsTest, AnotherTopWindowWaitsForTheTopic) {
  lx::plat::SetMivoTopWindow(business::GetMivoPlayerDlgHwnd());
  ASSERT_TRUE(Make());
  Advance(4000);
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  lx::plat::SendTopic(L"MivoTopWindowChanged", L"");
  Pump();
  EXPECT_EQ(nullptr, m_control->GetBrowser());  // still the player
  lx::plat::SetMivoTopWindow(nullptr);
  lx::plat::SendTopic(L"mivotopwindowchanged", L"");
  Pump();
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  // Hidden page: the topic still makes it (the column has an item).
  m_control->OnSwitchChannelPage(FALSE);
  Advance(1);
  lx::plat::SendTopic(L"MivoTopWindowChanged", L"");
  Pump();
  ASSERT_NE(nullptr, m_control->GetBrowser());
  EXPECT_EQ(1u, Asked(m_engine->Last(), L"navigate").size());
}

TEST_F(SeedMovieControlsTest, ReleaseStopsEveryTimerAndKeepsTheBrowser) {
  ASSERT_TRUE(Make());
  m_control->ReleaseParent(nullptr);
  Advance(5000);
  EXPECT_EQ(nullptr, m_control->GetBrowser());  // timer 11 was stopped
  m_control->Destroy();
  ScriptedWebView* v = Ready();
  auto alive = v->m_alive;
  m_control->OnSwitchChannelPage(FALSE);
  m_control->ReleaseParent(nullptr);
  Advance(10);
  EXPECT_TRUE(*alive);
  EXPECT_NE(nullptr, m_control->GetBrowser());
  // The next binding of the pooled column opens its URL at once.
  v->Load(kWebAd);
  v->PageCalls(L"HideADPanel", {});
  EXPECT_TRUE(m_control->ResetChannelList(Item(kWebAd2), nullptr));
  EXPECT_EQ(L"navigate " + std::wstring(kWebAd2), Asked(v, L"navigate").back());
}

TEST_F(SeedMovieControlsTest, DestroyEndsTheTopicTheTimersAndTheBrowser) {
  ScriptedWebView* v = Ready();
  auto alive = v->m_alive;
  m_control->OnSwitchChannelPage(TRUE);
  CComPtr<IPwElement> spRoot(m_control->GetElement());
  ASSERT_TRUE(spRoot);
  m_control->Destroy();
  EXPECT_FALSE(*alive);
  EXPECT_EQ(0u, lx::plat::ObserverCount(L"MivoTopWindowChanged"));
  Advance(5000);
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  // Destroy leaves the panel in the column's tree.
  CComPtr<IPwElement> spParent;
  spRoot->GetParent(&spParent);
  EXPECT_TRUE(spParent);
}

}  // namespace
}  // namespace lx::testing
