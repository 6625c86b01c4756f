// Overlay pages over the panel (tag pages and the account page), channel
// lists with a filter, and refresh.
#include <gtest/gtest.h>

#include "StoreTesting/PanelEventDoubles.h"
#include "ChannelPages/ChannelPage.h"
#include "basalt/UiLoop.h"
#include "dromel/GlobalData.h"
#include "ledger/Business.h"
#include "pavise/SetupShell.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/ClientInfo.h"
#include "tallow/ElementReporter.h"
#include "tallow/Statistic.h"
#include "vantor/ObserverService.h"

using lx::plat::UiLoop;

namespace lx::testing {
namespace {

// The Zr store's account page: records what the proxy asks of it.
class CZrAccountPageDouble : public IZrAccountPage {
 public:
  // Only calls that act on the page are logged, in the order they arrive. The getters and the
  // IsCreated and IsShown queries leave no entry, so exact comparisons do not depend on how often
  // the panel asks.
  std::vector<std::wstring> calls;
  // Set by the store double in CreateAccountPage. Until it is TRUE, GetAccountPage hands out no
  // page at all.
  BOOL bCreated = FALSE;
  // Written by Open and Show. OnHide only logs, so the page counts as hidden only after
  // Show(SW_HIDE), which appears in the log as "Show 0".
  BOOL bShown = FALSE;
  CString strFrom;
  IExhibitionObject* GetExhibitionObject() override { return nullptr; }
  void GetChannelPageID(CString& s) override { s = L"account_page"; }
  void GetFromChannelPageID(CString& s) override { s = strFrom; }
  void SetFromChannelPageID(const CString& s) override {
    strFrom = s;
    calls.push_back(L"SetFrom " + s.str());
  }
  BOOL IsCreated() override { return bCreated; }
  BOOL IsShown() override { return bShown; }
  void Show(int n) override {
    bShown = n != SW_HIDE;
    calls.push_back(L"Show " + std::to_wstring(n));
  }
  void OnHide() override { calls.push_back(L"OnHide"); }
  // The odd return value 7 lets a test see that OpenAccountPage passes the page's own result back
  // to its caller.
  long Open(LPCWSTR id, int nMode, int nValue) override {
    bShown = TRUE;
    calls.push_back(L"Open " + std::wstring(id) + L" " + std::to_wstring(nMode) + L" " + std::to_wstring(nValue));
    return 7;
  }
  void RefreshPage() override { calls.push_back(L"RefreshPage"); }
};

// The Zr store with its account page and the operations these tests watch.
class CZrStoreWithAccount : public CZrStoreDouble {
 public:
  CZrAccountPageDouble page;
  // Every attempt is logged, even one that fails for lack of a parent, so counting the entries
  // shows whether the panel asks for creation again.
  BOOL CreateAccountPage(IPwElement* pParent) override {
    calls.push_back(L"CreateAccountPage");
    page.bCreated = pParent != nullptr;
    return page.bCreated;
  }
  IZrAccountPage* GetAccountPage() override { return page.bCreated ? &page : nullptr; }
  // Only logs: bCreated stays as it was, so GetAccountPage still answers after this call.
  void DestroyAccountPage() override { calls.push_back(L"DestroyAccountPage"); }
  void Refresh() override { calls.push_back(L"Refresh"); }
  void OpenHome(ZrChannelPageParam* p) override {
    calls.push_back(L"OpenHome " + p->strChannelId + L" " + p->strChannelTabId + L" " + p->strChannelName);
  }
};

class VideoStorePanelOverlayTest : public EventPanelFixture {
 protected:
  // The base SetUp runs first because the next line already needs the host frame. The global store
  // pointer is set last, so this double is the one in place when a test begins.
  void SetUp() override {
    EventPanelFixture::SetUp();
    m_spHostFrame->SetSize(1280, 800);
    g_zrVideoStore.pModel = &m_zrAccount;
  }
  // The base teardown runs while the global pointer still leads to a live store double, so late
  // calls to the store have a target. The pointer is then cleared because m_zrAccount dies with
  // the fixture.
  void TearDown() override {
    EventPanelFixture::TearDown();
    g_zrVideoStore.pModel = nullptr;
  }
  CComPtr<IPwElement> Find(const wchar_t* szPath) { return FindByPath(m_spHostFrame, szPath); }
  // If the path finds nothing, or finds an element that is not a frame, sp is null and GetText is
  // skipped. A wrong path therefore shows up as a text mismatch, not a crash.
  std::wstring Text(const wchar_t* szPath) {
    CComQIPtr<IPwFrame> sp(Find(szPath));
    CComBSTR bstr;
    if (sp) sp->GetText(&bstr);
    return std::wstring(lx::com::BstrView(bstr));
  }
  // Pumps the loop first, so queued work runs as a side effect, including an overlay closing on a
  // tab switch topic. The result covers everything in the sent log, not just what was sent since
  // the last call.
  std::vector<std::wstring> TabSwitchTopics() {
    UiLoop::Instance().PumpUntilIdle();
    std::vector<std::wstring> out;
    for (const auto& sent : lx::plat::SentTopics())
      if (sent.topic == L"OnVideoStoreTabSwitch") out.push_back(sent.param);
    return out;
  }
  // Keeps the calls that start with one of the kinds, in call order: "Visible" matches "Visible
  // 0", while "Filter" does not match "HotFilter area=2". A call matching two kinds would be
  // listed twice, so no kind should be a prefix of another. The page must already exist.
  std::vector<std::wstring> PageCalls(const wchar_t* szId, std::initializer_list<const wchar_t*> kinds) {
    std::vector<std::wstring> out;
    for (const auto& call : Page(szId)->calls)
      for (const wchar_t* kind : kinds)
        if (call.rfind(kind, 0) == 0) out.push_back(call);
    return out;
  }
  // Returns -1 when the TagPage element is not found, so 0 means that the container is there but
  // holds no page.
  LONG TagPageChildren() {
    LONG n = -1;
    if (CComPtr<IPwElement> sp = Find(L"VideoStorePanel/tag_page_container/TagPage")) sp->GetChildCount(&n);
    return n;
  }

  // A member of the derived fixture is destroyed before the base fixture's members, so nothing in
  // the base may reach it after TearDown.
  CZrStoreWithAccount m_zrAccount;
};

constexpr const wchar_t* kTagName = L"VideoStorePanel/tag_page_container/TagBackFrame/TagName";

TEST_F(VideoStorePanelOverlayTest, ATagPageCoversTheChannelAndBackReturnsToIt) {
  Switch(L"tv");
  // Drops the calls made by the switch itself, so the single "Visible 0" below can only come from
  // opening the tag page.
  Page(L"tv")->calls.clear();
  lx::plat::ClearStatisticReports();
  m_spPanel->OpenTagPage(L"t1", L"Tag One");

  EXPECT_TRUE(m_spPanel->IsTagPageShown());
  // The back bar pads the title with three spaces on each side.
  EXPECT_EQ(L"   Tag One   ", Text(kTagName));
  EXPECT_EQ(1, TagPageChildren());
  EXPECT_EQ((std::vector<std::wstring>{L"Visible 0"}), PageCalls(L"tv", {L"Visible"}));
  // The globally stored tab follows the overlay, while the panel's current channel id does not;
  // the two differ until the overlay closes.
  EXPECT_EQ(CString(L"tag_page"), Kiro_GetVideoStoreTab());
  EXPECT_EQ(CString(L"tv"), CurId());  // the tab stays current under the overlay
  std::vector<std::vector<std::wstring>> reports;
  for (const auto& r : lx::plat::StatisticReports()) reports.push_back(r.texts);
  EXPECT_EQ((std::vector<std::vector<std::wstring>>{{L"channel_page", L"", L"", L"tag_page", L"exposure", L""}}),
            reports);
  // The topic log was not cleared after the switch, so it starts with the "tv" entry from there.
  EXPECT_EQ((std::vector<std::wstring>{L"tv", L"tag_page"}), TabSwitchTopics());

  Page(L"tv")->calls.clear();
  ASSERT_EQ(S_OK, Click(Find(L"VideoStorePanel/tag_page_container/TagBackFrame/back")));
  EXPECT_FALSE(m_spPanel->IsTagPageShown());
  // Going back empties the container but keeps it: 0 children, not the -1 of a container that is
  // gone.
  EXPECT_EQ(0, TagPageChildren());
  // The page is made visible before it is told that it is shown.
  EXPECT_EQ((std::vector<std::wstring>{L"Visible 1", L"OnShowChannelPage"}),
            PageCalls(L"tv", {L"Visible", L"OnShowChannelPage"}));
  EXPECT_EQ(CString(L"tv"), Kiro_GetVideoStoreTab());
  EXPECT_EQ((std::vector<std::wstring>{L"tv", L"tag_page", L"tv"}), TabSwitchTopics());

  // The container and its back bar go with the panel.
  m_spPanel->OpenTagPage(L"t1", L"Tag One");
  m_spPanel->Destroy();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(Find(L"VideoStorePanel"));
  // The element count must return to the fixture's starting value. The loop is pumped first so
  // that releases still queued are done before counting.
  EXPECT_EQ(m_nBaseElements, lx::plat::PwLiveElementCount());
}

// A feed tag container whose root could not be made is not used: no tag is
// opened in it, and the next open tries its Create again.
TEST_F(VideoStorePanelOverlayTest, AFeedTagContainerThatMadeNoRootIsNotUsed) {
  Switch(L"tv");
  lx::plat::PwFailCreate(__uuidof(IPwFrame));  // the container's root
  m_spPanel->OpenNewFeedsTagPage(L"t1", L"Tag One");
  // Each armed failure serves one creation, so it is armed again for the second open. The third
  // open has none armed and succeeds.
  lx::plat::PwFailCreate(__uuidof(IPwFrame));
  m_spPanel->OpenNewFeedsTagPage(L"t2", L"Tag Two");
  // Two Create entries for two opens: a failed container is not remembered as ready.
  EXPECT_EQ(m_log.Count(L"[CNewFeedsTagPageContainer::Create] Enter"), 2u);
  EXPECT_FALSE(m_log.Contains(L"[CNewFeedsTagPageContainer::OpenTagPage]"));
  EXPECT_FALSE(Find(L"VideoStorePanel/tag_page_container"));
  EXPECT_FALSE(m_spPanel->IsNewFeedsTagPageShown());
  m_spPanel->OpenNewFeedsTagPage(L"t1", L"Tag One");
  EXPECT_TRUE(m_spPanel->IsNewFeedsTagPageShown());
  EXPECT_EQ(L"   Tag One   ", Text(kTagName));
}

TEST_F(VideoStorePanelOverlayTest, ATagContainerWithoutItsRootOpensNothingAndGuardsNoTab) {
  Switch(L"tv");
  lx::plat::PwFailCreate(__uuidof(IPwFrame));  // the container's root
  m_spPanel->OpenTagPage(L"t1", L"Tag One");
  EXPECT_FALSE(Find(L"VideoStorePanel/tag_page_container"));
  EXPECT_FALSE(m_spPanel->IsTagPageShown());
  // The tab it would have come from is not kept for it.
  Switch(L"movie");
  // tv is no longer current here, so only a leftover record of it as the tab to return to could
  // make the request fail. TRUE shows that the failed open left no such record.
  EXPECT_TRUE(m_spPanel->OnDestroyChannelPage(L"tv"));
  EXPECT_FALSE(m_spPanel->HasChannelPage(L"tv"));
  // Its root made, the same container opens the next tag.
  m_spPanel->OpenTagPage(L"t1", L"Tag One");
  EXPECT_TRUE(m_spPanel->IsTagPageShown());
  EXPECT_EQ(L"   Tag One   ", Text(kTagName));
}

TEST_F(VideoStorePanelOverlayTest, TheOpenTagIsOnlyShownAgainAnotherTagRebuildsAndAnyTabSwitchClosesIt) {
  Switch(L"tv");
  m_spPanel->OpenTagPage(L"t1", L"One");
  // Holding a reference keeps the first page's element alive, so its address cannot be reused by
  // the second page and the EXPECT_NE below compares two distinct objects.
  CComPtr<IPwElement> spFirstPage;
  Find(L"VideoStorePanel/tag_page_container/TagPage")->GetChildAt(0, &spFirstPage);
  lx::plat::ClearStatisticReports();

  m_spPanel->OpenTagPage(L"t1", L"Renamed");  // same id: nothing rebuilt, nothing reported
  EXPECT_EQ(L"   One   ", Text(kTagName));
  CComPtr<IPwElement> spSame;
  Find(L"VideoStorePanel/tag_page_container/TagPage")->GetChildAt(0, &spSame);
  EXPECT_EQ(spFirstPage, spSame);
  EXPECT_TRUE(lx::plat::StatisticReports().empty());

  m_spPanel->OpenTagPage(L"t2", L"Two");
  EXPECT_EQ(L"   Two   ", Text(kTagName));
  EXPECT_EQ(1, TagPageChildren());
  CComPtr<IPwElement> spSecond;
  Find(L"VideoStorePanel/tag_page_container/TagPage")->GetChildAt(0, &spSecond);
  EXPECT_NE(spFirstPage, spSecond);

  // The store switches to another tab: the tag page closes.
  UiLoop::Instance().PumpUntilIdle();
  Switch(L"movie");
  // The switch alone does not close the tag page. It closes when the queued topic is delivered, so
  // the loop has to run before the checks.
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(m_spPanel->IsTagPageShown());
  EXPECT_EQ(0, TagPageChildren());

  // The stored id was emptied: the same tag is built again.
  lx::plat::ClearStatisticReports();
  m_spPanel->OpenTagPage(L"t2", L"Two");
  EXPECT_EQ(1, TagPageChildren());
  // A newly built tag page sends one report, unlike the repeated open of the same id above, which
  // sent none.
  EXPECT_EQ(1u, lx::plat::StatisticReports().size());
}

TEST_F(VideoStorePanelOverlayTest, RefreshRefreshesTheFirstShownOverlayOrElseTheCurrentPage) {
  AddChannel(L"sub", 2);
  Switch(L"tv");
  Page(L"tv")->calls.clear();

  m_spPanel->RefreshPage();  // nothing covers the page
  EXPECT_EQ((std::vector<std::wstring>{L"RefreshChannelPage 1"}), PageCalls(L"tv", {L"RefreshChannelPage"}));

  m_spPanel->OpenTagPage(L"t1", L"One");
  Page(L"tv")->calls.clear();
  // Taken as a baseline because the earlier refresh may already have written such lines. The later
  // comparison shows that refreshing an overlay leaves the tab list alone.
  const std::size_t nTabListLines = m_log.Count(L"_RefreshTabList");
  m_spPanel->RefreshPage();
  EXPECT_TRUE(PageCalls(L"tv", {L"RefreshChannelPage"}).empty());
  EXPECT_TRUE(m_log.Contains(L"[CTagPageContainer::RefreshPage] Enter"));
  EXPECT_EQ(nTabListLines, m_log.Count(L"_RefreshTabList"));

  m_spPanel->HideOverlayPages();
  EXPECT_FALSE(m_spPanel->IsTagPageShown());
  m_spPanel->OpenAccountPage(L"acc", 0, 0);
  // Removes the SetFrom and Open entries, so the comparison sees the refresh alone.
  m_zrAccount.page.calls.clear();
  m_spPanel->RefreshPage();
  EXPECT_EQ((std::vector<std::wstring>{L"RefreshPage"}), m_zrAccount.page.calls);
  EXPECT_TRUE(PageCalls(L"tv", {L"RefreshChannelPage"}).empty());

  // A sub-channel is current: its page is refreshed, not the parent.
  m_spPanel->HideOverlayPages();
  Switch(L"tv", L"sub");
  ASSERT_NE(nullptr, Page(L"sub"));
  Page(L"tv")->calls.clear();
  m_spPanel->RefreshPage();
  EXPECT_EQ((std::vector<std::wstring>{L"RefreshChannelPage 1"}), PageCalls(L"sub", {L"RefreshChannelPage"}));
  EXPECT_TRUE(PageCalls(L"tv", {L"RefreshChannelPage"}).empty());
}

// The host's exposure questions: the account page counts as exposed, a Zr
// tab or no page as not; otherwise the shown channel page answers (exposed
// while its root is shown) and sends its pending texts.
TEST_F(VideoStorePanelOverlayTest, ExposureAnswersOfThePanel) {
  ASSERT_TRUE(lx::plat::PublishHostElementReporter());
  // Uses the real page factory here, because the answers under test come from a real page's root
  // element and its pending texts. The dynamic_cast below depends on this.
  m_spPanel->SetChannelPageFactory(CreateChannelPageFactory());
  AddChannel(L"zr", 2, {{L"ZrChannelId", L"z1"}});
  EXPECT_FALSE(m_spPanel->IsExposed()) << "no page shown";
  m_spPanel->ReportExposure();
  Switch(L"tv");
  auto* pPage = dynamic_cast<CChannelPage*>(m_spPanel->FindChannelPage(L"tv"));
  ASSERT_NE(pPage, nullptr);
  ASSERT_TRUE(pPage->GetPageRoot());
  pPage->AddComponentParam(L"param");
  struct Case {
    const char* name;
    const wchar_t* tab;
    bool account;
    BOOL bRootHidden;
    BOOL expected;
    std::vector<std::wstring> reports;
  };
  const Case cases[] = {
      {"shown page", L"tv", false, FALSE, TRUE, {L"param"}},
      {"shown page with its root hidden", L"tv", false, TRUE, FALSE, {}},
      {"account page over the tab", L"tv", true, FALSE, TRUE, {}},
      {"Zr tab", L"zr", false, FALSE, FALSE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Switch(c.tab);
    if (c.account) m_spPanel->OpenAccountPage(L"a1", 0, 0);
    // Set after the switch and the overlay, since either may change what is shown, and undone at
    // the end of the case so that the next one starts with a visible root.
    pPage->GetPageRoot()->SetHidden(c.bRootHidden);
    // Cleared as late as possible, so that only what ReportExposure sends is compared.
    lx::plat::ClearElementReports();
    EXPECT_EQ(m_spPanel->IsExposed(), c.expected);
    m_spPanel->ReportExposure();
    EXPECT_EQ(lx::plat::ExposureReports(), c.reports);
    pPage->GetPageRoot()->SetHidden(FALSE);
    if (c.account) m_spPanel->HideOverlayPages();
  }
}

// The host's margin operation moves the shown page's element; with no page
// shown there is nothing to move.
TEST_F(VideoStorePanelOverlayTest, TheMarginOperationMovesTheShownPage) {
  IExhibitionObject& exhibition = *m_spPanel;
  // With no page shown the margin is neither applied nor kept for later: the page shown next still
  // has a margin of zero on every side.
  exhibition.SetMargin(RECT{9, 9, 9, 9});
  Switch(L"tv");
  CComPtr<IPwElement> spPage = Find(L"tv");
  ASSERT_TRUE(spPage);
  RECT rc{};
  spPage->GetMargin(&rc);
  EXPECT_EQ((RECT{0, 0, 0, 0}), rc) << "set before any page was shown";
  // Four different values, so that mixed-up sides would be noticed.
  exhibition.SetMargin(RECT{3, 4, 5, 6});
  spPage->GetMargin(&rc);
  EXPECT_EQ((RECT{3, 4, 5, 6}), rc);
}

// Any kind of shown page answers the exposure question itself.
TEST_F(VideoStorePanelOverlayTest, TheShownPageOfAnyKindAnswersWhetherItIsExposed) {
  Switch(L"tv");
  ASSERT_NE(nullptr, Page(L"tv"));
  // Both values are tried on the same page, so a fixed answer from the panel could not pass.
  for (BOOL bExposed : {TRUE, FALSE}) {
    SCOPED_TRACE(bExposed);
    Page(L"tv")->bExposed = bExposed;
    EXPECT_EQ(bExposed, m_spPanel->IsExposed());
  }
}

TEST_F(VideoStorePanelOverlayTest, RefreshOfALiveOrZrTab) {
  AddChannel(L"live", 1);
  AddChannel(L"zr", 2, {{L"ZrChannelId", L"z1"}});
  m_spTabList->items.push_back(L"live");
  Switch(L"live");
  ASSERT_TRUE(m_spLive);
  m_spLive->calls.clear();
  m_spPanel->RefreshPage();
  EXPECT_TRUE(m_log.Contains(L"[CVideoStorePanel::RefreshPage]刷新直播"));
  std::vector<std::wstring> calls;
  for (const auto& c : m_spLive->calls)
    if (c.rfind(L"OnHideChannelPage", 0) == 0 || c.rfind(L"SwitchLiveListTab", 0) == 0) calls.push_back(c);
  // A live refresh first hides the live page and then switches its list tab, in that order. Other
  // calls to the live double are filtered out above.
  EXPECT_EQ((std::vector<std::wstring>{L"OnHideChannelPage 0", L"SwitchLiveListTab 1"}), calls);

  Switch(L"zr");
  m_zrAccount.calls.clear();
  m_spPanel->RefreshPage();
  // On a Zr tab the refresh goes to the store itself, as its only call.
  EXPECT_EQ((std::vector<std::wstring>{L"Refresh"}), m_zrAccount.calls);
}

TEST_F(VideoStorePanelOverlayTest, OpenChannelListSelectsTheTabAndAppliesItsFilter) {
  struct Case {
    const char* name;
    const wchar_t* tab;
    const wchar_t* filterName;
    const wchar_t* filterValue;
    const wchar_t* t4;
    const wchar_t* t6;
    std::vector<std::wstring> calls;  // of the movie page
  };
  // An empty filter name becomes "all=-1" and its value "x" is dropped. When t4 is set the hot
  // filter is used, by index if t6 is given ("3") and by the text in t4 otherwise. An unknown tab
  // leaves the movie page untouched.
  const Case cases[] = {
      {"no filter: all", L"movie", L"", L"x", L"", L"", {L"UpdateFirstColumnData", L"Filter all=-1  0"}},
      {"a filter", L"movie", L"area", L"2", L"", L"", {L"UpdateFirstColumnData", L"Filter area=2  0"}},
      {"hot filter by name", L"movie", L"area", L"2", L"hot", L"",
       {L"UpdateFirstColumnData", L"SetHotFilterText hot", L"HotFilter area=2 hot 0 "}},
      {"hot filter by index", L"movie", L"area", L"2", L"hot", L"3",
       {L"UpdateFirstColumnData", L"SetHotFilterIndex 3", L"HotFilter area=2 hot 0 3"}},
      {"unknown tab", L"nowhere", L"area", L"2", L"", L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the fixture by hand so that each case gets a fresh panel. The calls still pair up,
    // as the framework runs SetUp before the test and TearDown after it.
    TearDown();
    SetUp();
    Switch(L"movie");
    Page(L"movie")->calls.clear();
    // The switch may have armed this timer already. Erasing it means that the Armed check below
    // can only be met by OpenChannelList, which arms it even for the unknown tab.
    RkTimer::EraseTimerCallback(m_spPanel->GetTimerCallback(), CVideoStorePanel::TIMER_ID_CHECK_ROUTINE_PERFORMANCE);
    // These objects own the strings and must outlive the call, which receives only the addresses
    // of their BSTR members.
    CComBSTR name(c.tab), filterName(c.filterName), filterValue(c.filterValue), t4(c.t4), t5(L""), t6(c.t6);
    m_spPanel->OpenChannelList(&name.m_str, &filterName.m_str, &filterValue.m_str, &t4.m_str, &t5.m_str, &t6.m_str);
    EXPECT_EQ(c.calls, PageCalls(L"movie", {L"UpdateFirstColumnData", L"SetHot", L"Filter", L"HotFilter"}));
    EXPECT_TRUE(Armed(CVideoStorePanel::TIMER_ID_CHECK_ROUTINE_PERFORMANCE));
  }
}

TEST_F(VideoStorePanelOverlayTest, TheAccountPageOpensInTheZrStoreFromTheCurrentTab) {
  struct Case {
    int mode;
    const wchar_t* open;
  };
  Switch(L"movie");
  // Mode 1 reaches the page as 2, while 0 and 3 both reach it as 1; the value 9 passes through
  // unchanged. The origin tab is set before each Open, even when the page is already shown.
  for (const Case& c : {Case{1, L"Open a1 2 9"}, Case{0, L"Open a1 1 9"}, Case{3, L"Open a1 1 9"}}) {
    SCOPED_TRACE(c.mode);
    m_zrAccount.page.calls.clear();
    EXPECT_EQ(7, m_spPanel->OpenAccountPage(L"a1", c.mode, 9));
    EXPECT_EQ((std::vector<std::wstring>{L"SetFrom movie", c.open}), m_zrAccount.page.calls);
    EXPECT_TRUE(m_spPanel->IsAccountPageShown());
  }
  // Created once.
  EXPECT_EQ(1, std::count(m_zrAccount.calls.begin(), m_zrAccount.calls.end(), L"CreateAccountPage"));

  m_zrAccount.page.calls.clear();
  m_spTabList->calls.clear();
  m_spPanel->HideOverlayPages();
  // The page is told that it is being hidden before it is actually hidden.
  EXPECT_EQ((std::vector<std::wstring>{L"OnHide", L"Show 0"}), m_zrAccount.page.calls);
  EXPECT_EQ((std::vector<std::wstring>{L"SelectItemByID movie"}), TabCalls(L"SelectItemByID"));
  EXPECT_FALSE(m_spPanel->IsAccountPageShown());

  // The proxy tells the Zr store to drop its account page when the panel goes.
  m_spPanel->Destroy();
  EXPECT_EQ(1, std::count(m_zrAccount.calls.begin(), m_zrAccount.calls.end(), L"DestroyAccountPage"));
}

TEST_F(VideoStorePanelOverlayTest, CurTabIsTheSubChannelWhileOneIsShownAndEmptyWithoutAPage) {
  AddChannel(L"sub", 2);
  // Starts non-empty, so the empty result proves that GetCurTab overwrites its argument when there
  // is no page.
  CString strTab = L"x";
  m_spPanel->GetCurTab(strTab);
  EXPECT_EQ(CString(), strTab);
  Switch(L"tv", L"sub");
  m_spPanel->GetCurTab(strTab);
  EXPECT_EQ(CString(L"sub"), strTab);
}

TEST_F(VideoStorePanelOverlayTest, ZrStoreHomeOpensTheChoiceChannel) {
  m_spPanel->GoZrStoreHome();
  EXPECT_EQ((std::vector<std::wstring>{L"OpenHome 100101 choice 首页"}), m_zrAccount.calls);
}

}  // namespace
}  // namespace lx::testing

namespace lx::testing {
namespace {

// A tab switch under the account page leaves the new page hidden behind
// it: the host closes the account page (HideOverlayPages), and the tab it
// reselects shows the page. The same tab again keeps the account page.
TEST_F(VideoStorePanelOverlayTest, ATabSwitchUnderTheAccountPageWaitsForTheHostToCloseIt) {
  Switch(L"tv");
  m_spPanel->OpenAccountPage(L"a1", 0, 0);
  ASSERT_TRUE(m_spPanel->IsAccountPageShown());
  m_zrAccount.page.calls.clear();
  Switch(L"tv");
  EXPECT_TRUE(m_spPanel->IsAccountPageShown());
  EXPECT_TRUE(m_zrAccount.page.calls.empty());

  Switch(L"movie");
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_spPanel->IsAccountPageShown());
  EXPECT_TRUE(m_zrAccount.page.calls.empty());
  // The movie page exists by now but has not been made visible, because the account page still
  // covers the area.
  EXPECT_TRUE(PageCalls(L"movie", {L"Visible"}).empty());
  m_spTabList->calls.clear();
  m_spPanel->HideOverlayPages();
  EXPECT_FALSE(m_spPanel->IsAccountPageShown());
  EXPECT_EQ((std::vector<std::wstring>{L"OnHide", L"Show 0"}), m_zrAccount.page.calls);
  // The tab reselected is the current one, movie, although the account page was opened from tv.
  EXPECT_EQ((std::vector<std::wstring>{L"SelectItemByID movie"}), TabCalls(L"SelectItemByID"));
  EXPECT_EQ((std::vector<std::wstring>{L"Visible 1"}), PageCalls(L"movie", {L"Visible"}));
}

// A tab switch under the tag page: the new page stays hidden behind it and
// the tag page lets its page go when the topic arrives; with the overlays
// closed first (the host's HideOverlayPages) the new page shows. The same
// tab again keeps the tag page.
TEST_F(VideoStorePanelOverlayTest, ATabSwitchUnderTheTagPageClosesIt) {
  Switch(L"tv");
  m_spPanel->OpenTagPage(L"t1", L"Tag One");
  ASSERT_TRUE(m_spPanel->IsTagPageShown());
  Switch(L"tv");
  EXPECT_TRUE(m_spPanel->IsTagPageShown());
  EXPECT_EQ(1, TagPageChildren());

  Switch(L"movie");
  // Still shown at this point: the topic that closes the tag page is queued and is not delivered
  // until the loop runs.
  EXPECT_TRUE(m_spPanel->IsTagPageShown());
  EXPECT_TRUE(PageCalls(L"movie", {L"Visible"}).empty());
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(m_spPanel->IsTagPageShown());
  EXPECT_EQ(0, TagPageChildren());

  m_spPanel->OpenTagPage(L"t1", L"Tag One");
  // Delivers the topics sent by this open, so none is left over for the steps below. The ASSERT
  // shows that the tag page does not close on its own topic.
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_TRUE(m_spPanel->IsTagPageShown());
  m_spPanel->HideOverlayPages();
  Switch(L"variety");
  EXPECT_FALSE(m_spPanel->IsTagPageShown());
  EXPECT_EQ((std::vector<std::wstring>{L"Visible 1"}), PageCalls(L"variety", {L"Visible"}));
}

TEST_F(VideoStorePanelOverlayTest, APageAnOverlayReturnsToStaysOnItsOwnRequest) {
  Switch(L"tv");
  m_spPanel->OpenAccountPage(L"a1", 0, 0);  // opened from tv
  Switch(L"movie");
  // tv is not the current tab, yet it is refused because the account page was opened from it.
  EXPECT_FALSE(m_spPanel->OnDestroyChannelPage(L"tv"));
  EXPECT_TRUE(m_spPanel->HasChannelPage(L"tv"));
  Switch(L"variety");
  // movie was only visited under the overlay and is not a tab to return to, so it can go once
  // variety is current.
  EXPECT_TRUE(m_spPanel->OnDestroyChannelPage(L"movie"));
  EXPECT_FALSE(m_spPanel->HasChannelPage(L"movie"));
}

TEST_F(VideoStorePanelOverlayTest, TheOverseaSettingDeletesTheOverlaysWithThePages) {
  Switch(L"tv");
  m_spPanel->OpenTagPage(L"t1", L"One");
  ASSERT_TRUE(Find(L"VideoStorePanel/tag_page_container"));
  lx::plat::FireSettingChanged(L"IsOverseaMode");
  EXPECT_FALSE(m_spPanel->IsTagPageShown());
  // The setting removes the container itself, whereas going back or switching tabs only empties
  // it.
  EXPECT_FALSE(Find(L"VideoStorePanel/tag_page_container"));
  // A later open makes a new container.
  m_spPanel->OpenTagPage(L"t1", L"One");
  EXPECT_TRUE(m_spPanel->IsTagPageShown());
  // The same id is built again, because the record of the open tag went with the old container.
  EXPECT_EQ(L"   One   ", Text(kTagName));
}

}  // namespace
}  // namespace lx::testing
