// The parts the channel pages give a browser page's filter list: with them
// the list takes its load states to a load-state manager over its scroll
// panel (at the end of the list its end tip, for a done or a failed state
// alike; hidden again) and builds the top status strip in the page's client
// area.
#include "ChannelPages/ChannelListBrowserControlsMaker.h"

#include <gtest/gtest.h>

#include <memory>

#include "basalt/UiLoop.h"
#include "dromel/ChannelData.h"
#include "lumenkit/FilterContentModel.h"
#include "pw/Pw.h"
#include "ChannelPages/BottomStateControl.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "StoreTesting/ParentFrameFixture.h"

namespace {

// Answers the list with fixed geometry, a view 1366 by 600 and an empty panel rectangle, and calls
// any element visible, so results never depend on scrolling.
class Page : public IChannelListBrowserControlsCallback {
 public:
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{0, 0, 1366, 600}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
  // Hands out a weak reference only; spPool keeps the manager alive for as long as the page object
  // exists.
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return spPool; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  std::shared_ptr<CMovieTemplateManager> spPool = std::make_shared<CMovieTemplateManager>();
};

// One filter with the default "-1" and a single real option. Both items carry "action", so
// choosing that option still matches the two of them.
const char* kGame = R"({"definitions": {"rows": [
  {"id": "type", "caption": "类型", "default": "-1", "options": [{"id": "-1", "caption": "全部"},
    {"id": "action", "caption": "动作"}]}]},
  "items": [{"cid": "g0", "title": "一", "filter": {"type": "action"}}, {"cid": "g1", "title": "二", "filter": {"type": "action"}}]})";

// Nests the browser element in a client element inside the fixture's parent, so a test can tell
// which of the two a control was built in.
class ChannelListBrowserControlsMakerTest : public lx::testing::ParentFrameFixture {
 protected:
  ChannelListBrowserControlsMakerTest() : ParentFrameFixture(1366, 768, Styles::kNone) {}
  void SetUp() override {
    ParentFrameFixture::SetUp();
    lx::plat::SetChannelAttribute(L"game", L"sourcetype", L"1");
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"game", kGame));
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_client), S_OK);
    m_client->Create(m_parent, nullptr);
    m_client->SetName(L"ClientArea");
    m_client->SetSize(1366, 768);
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_browser), S_OK);
    m_browser->Create(m_client, nullptr);
    m_browser->SetSize(1366, 700);
    lx::plat::PwLayoutNow();
  }
  // The list goes first because it was created inside m_browser and points at m_page; then child
  // before parent, and the base fixture last.
  void TearDown() override {
    m_list.reset();
    m_browser.Release();
    m_client.Release();
    ParentFrameFixture::TearDown();
  }
  // Builds the list from the maker's parts and brings it to a settled state. EXPECT is used since
  // ASSERT cannot return from a function with a result. The reference is good until the next Open
  // or TearDown.
  CChannelListBrowserControls& Open() {
    m_list = std::make_unique<CChannelListBrowserControls>(&m_page, MakeChannelListBrowserParts());
    EXPECT_TRUE(m_list->Create(m_browser, L"game"));
    m_list->Show(5);
    lx::plat::PwLayoutNow();
    // Runs queued work to its end, so that the checks do not race with it.
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    return *m_list;
  }
  // A null element counts as hidden, so expecting FALSE also proves that the element exists.
  static BOOL Hidden(IPwElement* p) {
    BOOL b = TRUE;
    if (p) p->GetHidden(&b);
    return b;
  }

  CComPtr<IPwElement> m_client;
  CComPtr<IPwElement> m_browser;
  // Declared before m_list, and therefore destroyed after it, because the list keeps calling back
  // into this object.
  Page m_page;
  std::unique_ptr<CChannelListBrowserControls> m_list;
};

TEST_F(ChannelListBrowserControlsMakerTest, TheListsLoadStatesShowUnderItsScrollPanel) {
  CChannelListBrowserControls& list = Open();
  ASSERT_TRUE(list.HasFrame());
  // Picks "action" for "type". The pump that follows lets the query finish before the end of the
  // list is checked.
  list.OnHotFilterButtonClick(CString(), L"type", L"action", L"0", 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // Two results: the list is at its end and says so under its posters.
  ASSERT_TRUE(list.IsListAtEnd());
  ASSERT_TRUE(list.GetLoadState());
  CComPtr<IPwElement> spState;
  list.GetScrollPanel()->FindChild(L"ChannelPageBottomStatePanel", &spState);
  ASSERT_TRUE(spState);
  // The steps run in order on one element. Each showing state follows a hidden one or opens the
  // run, so state 2 must make the panel visible again by itself rather than inherit that from
  // state 3.
  struct Step {
    const char* what;
    int state;  // -1 hides
    BOOL hidden;
  } steps[] = {{"the end", 3, FALSE}, {"hidden", -1, TRUE}, {"failed at the end", 2, FALSE}, {"hidden again", -1, TRUE}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The -1 is a marker of this table and is not passed to ShowLoadState.
    if (s.state < 0) list.HideLoadState();
    else list.ShowLoadState(s.state);
    EXPECT_EQ(s.hidden, Hidden(spState));
  }
}

TEST_F(ChannelListBrowserControlsMakerTest, TheTopStripIsBuiltInTheClientArea) {
  CChannelListBrowserControls& list = Open();
  ASSERT_TRUE(list.GetTopStrip());
  CComPtr<IPwElement> spParent;
  list.GetTopStrip()->GetParent(&spParent);
  // The list was created in m_browser, yet the strip's parent must be the client element around
  // it. The cast gives plain pointers of one type to compare.
  EXPECT_EQ(static_cast<IPwElement*>(m_client), spParent.p);
  list.ShowUpdatingTip(1);
  EXPECT_FALSE(Hidden(list.GetTopStrip()));
}

}  // namespace
