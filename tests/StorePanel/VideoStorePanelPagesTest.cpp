// How pages leave the panel: their own destroy request, offline removal a
// minute after a reload, and the reset of all pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "StoreTesting/PanelDoubles.h"
#include "basalt/RkTimer.h"

namespace {

using lx::testing::AddChannel;
using lx::testing::CPageDouble;
using lx::testing::PanelFixture;

class PagesTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    for (const wchar_t* id : {L"tv", L"movie", L"variety", L"choice", L"live"}) AddChannel(id, id == std::wstring(L"live") ? 1 : 2);
  }
  void MarkOffline(const wchar_t* szId) { AddChannel(szId, 2)->SetInt(L"#IsPageNeedOffLine", 1); }
};

TEST_F(PagesTest, DestroyRequestRules) {
  struct Case {
    const char* name;
    const wchar_t* id;
    BOOL bCanDestroy;
    BOOL expected;
    std::vector<std::wstring> ended;  // in order
    bool bStaysInMap;
  };
  // Shown: movie. tv has the sub-channel hot (current sub of tv, not shown).
  const Case cases[] = {
      {"current tab", L"movie", TRUE, FALSE, {}, true},
      {"choice channel", L"choice", TRUE, FALSE, {}, true},
      {"empty id", L"", TRUE, FALSE, {}, false},
      {"page asks to stay", L"tv", FALSE, FALSE, {}, true},
      {"parent: sub-channel pages first", L"tv", TRUE, TRUE, {L"hot release", L"tv release"}, false},
      {"not kept", L"nothere", TRUE, TRUE, {}, false},
      {"live", L"live", TRUE, TRUE, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Switch(L"choice");
    Switch(L"live");
    Switch(L"tv");
    Switch(L"tv", L"hot");
    Switch(L"movie");
    if (m_pages.count(c.id)) m_pages[c.id]->bCanDestroy = c.bCanDestroy;
    m_ended.clear();
    EXPECT_EQ(m_spPanel->OnDestroyChannelPage(c.id), c.expected);
    EXPECT_EQ(m_ended, c.ended);
    EXPECT_EQ(m_spPanel->HasChannelPage(c.id) == TRUE, c.bStaysInMap);
    if (c.expected && std::wstring(c.id) == L"tv") { EXPECT_FALSE(m_spPanel->HasChannelPage(L"hot")); }
  }
}

// The Zr store's account page, known by its page id and the tab it was opened from.
class CAccountPageStub : public IZrAccountPage {
 public:
  CString strFrom;
  IExhibitionObject* GetExhibitionObject() override { return nullptr; }
  void GetChannelPageID(CString& s) override { s = L"account_page"; }
  void GetFromChannelPageID(CString& s) override { s = strFrom; }
  void SetFromChannelPageID(const CString& s) override { strFrom = s; }
  BOOL IsCreated() override { return TRUE; }
  BOOL IsShown() override { return FALSE; }
  void Show(int) override {}
  void OnHide() override {}
  long Open(LPCWSTR, int, int) override { return 1; }
  void RefreshPage() override {}
};

class CZrStoreWithAccountPage : public lx::testing::CZrStoreDouble {
 public:
  CAccountPageStub page;
  BOOL CreateAccountPage(IPwElement*) override { return TRUE; }
  IZrAccountPage* GetAccountPage() override { return &page; }
};

// The account page's own page stays, and a tab an overlay returns to says why it stays.
TEST_F(PagesTest, OverlayPagesKeepTheirPages) {
  CZrStoreWithAccountPage store;
  g_zrVideoStore.pModel = &store;
  Switch(L"tv");
  m_spPanel->OpenAccountPage(L"acc", 0, 0);
  m_spPanel->HideOverlayPages();
  Switch(L"movie");
  m_ended.clear();
  m_log.Clear();
  EXPECT_FALSE(m_spPanel->OnDestroyChannelPage(L"tv"));
  EXPECT_TRUE(m_log.Contains(L"strChannelPageID=tv, tabFromAccountPage=tv, tabFromTagPage=, "
                             L"tabFromNewFeedsTagPage= no destory this channel page"));
  EXPECT_FALSE(m_spPanel->OnDestroyChannelPage(L"account_page"));
  EXPECT_TRUE(m_log.Contains(L"or choice or account_page, strChannelPageID = account_page, leave"));
  EXPECT_TRUE(m_ended.empty());
  EXPECT_TRUE(m_spPanel->HasChannelPage(L"tv"));
  // The account page goes with the panel, while its store is still there.
  m_spPanel->Destroy();
  g_zrVideoStore.pModel = &m_zrStore;
}

// The current sub-channel and the page shown are never destroyed on request.
TEST_F(PagesTest, ShownSubChannelStays) {
  Switch(L"tv");
  Switch(L"tv", L"hot");
  EXPECT_FALSE(m_spPanel->OnDestroyChannelPage(L"hot"));
  EXPECT_FALSE(m_spPanel->OnDestroyChannelPage(L"tv"));
  EXPECT_TRUE(m_ended.empty());
}

// Channels marked offline leave the map at the reload and their pages are
// destroyed 60 s later; their sub-channel pages only leave the map; the
// page shown is never queued; a second reload within the minute does
// nothing.
TEST_F(PagesTest, OfflinePagesGoAMinuteAfterTheReload) {
  Switch(L"variety");
  Switch(L"tv");
  Switch(L"tv", L"hot");
  Switch(L"movie");
  MarkOffline(L"tv");
  MarkOffline(L"movie");  // shown
  MarkOffline(L"gone");   // no page
  m_spPanel->OnRequestFinish(2, 0, FALSE, nullptr, 0, 0);
  EXPECT_FALSE(m_spPanel->HasChannelPage(L"tv"));
  EXPECT_FALSE(m_spPanel->HasChannelPage(L"hot"));
  EXPECT_TRUE(m_spPanel->HasChannelPage(L"movie"));
  EXPECT_TRUE(m_spPanel->HasChannelPage(L"variety"));
  EXPECT_EQ(m_spPanel->GetHotChannelPages(), std::vector<CString>{L"variety"});
  // The offline current tab gives way to the choice channel.
  CString strCur;
  m_spPanel->GetCurChannelID(strCur);
  EXPECT_EQ(strCur, CString(L"choice"));

  MarkOffline(L"variety");
  m_spPanel->OnRequestFinish(2, 0, FALSE, nullptr, 0, 0);
  EXPECT_TRUE(m_spPanel->HasChannelPage(L"variety"));

  auto& loop = lx::plat::UiLoop::Instance();
  loop.Advance(59999);
  EXPECT_TRUE(m_ended.empty());
  loop.Advance(1);
  EXPECT_EQ(m_ended, (std::vector<std::wstring>{L"tv destroy"}));
  // Idle again: the next reload takes variety.
  m_ended.clear();
  m_spPanel->OnRequestFinish(2, 0, FALSE, nullptr, 0, 0);
  EXPECT_FALSE(m_spPanel->HasChannelPage(L"variety"));
  // The offline movie page, hidden by the switch to the choice channel,
  // goes with this scan too.
  EXPECT_FALSE(m_spPanel->HasChannelPage(L"movie"));
  loop.Advance(60000);
  EXPECT_EQ(m_ended, (std::vector<std::wstring>{L"variety destroy", L"movie destroy"}));
}

// The shown tab going offline: the reload switches to the choice channel,
// which hides the offline page, and the page can then go.
TEST_F(PagesTest, OfflineShownPageIsHiddenAndCanGo) {
  Switch(L"choice");
  Switch(L"tv");
  MarkOffline(L"tv");
  m_pages[L"tv"]->calls.clear();
  m_spPanel->OnRequestFinish(2, 0, FALSE, nullptr, 0, 0);
  EXPECT_EQ(CurId(), CString(L"choice"));
  EXPECT_EQ(m_pages[L"tv"]->calls,
            (std::vector<std::wstring>{L"Visible 0", L"OnSwitchChannelPage 0", L"OnHideChannelPage 0"}));
  EXPECT_TRUE(Hidden(L"tv"));
  EXPECT_FALSE(Hidden(L"choice"));
  EXPECT_TRUE(m_spPanel->HasChannelPage(L"tv"));
  EXPECT_TRUE(m_spPanel->OnDestroyChannelPage(L"tv"));
  EXPECT_FALSE(m_spPanel->HasChannelPage(L"tv"));
  EXPECT_EQ(m_ended, std::vector<std::wstring>{L"tv release"});
}

// The shown tab going offline, then the delayed removal: the page area
// shows a live page, and the ended page is told nothing afterwards.
TEST_F(PagesTest, OfflineShownPageIsNeverEndedOnScreen) {
  Switch(L"choice");
  Switch(L"tv");
  MarkOffline(L"tv");
  m_spPanel->OnRequestFinish(2, 0, FALSE, nullptr, 0, 0);
  lx::plat::UiLoop::Instance().Advance(60000);
  const bool bEnded = std::find(m_ended.begin(), m_ended.end(), L"tv destroy") != m_ended.end();
  EXPECT_EQ(CurId(), CString(L"choice"));
  EXPECT_FALSE(Hidden(L"choice")) << "the page area shows the choice page";
  if (bEnded) {
    EXPECT_FALSE(lx::testing::FindByPath(m_spHostFrame, L"tv"));
  }
  m_pages[L"tv"]->calls.clear();
  Switch(L"movie");
  Switch(L"choice");
  if (bEnded) {
    EXPECT_EQ(m_pages[L"tv"]->calls, std::vector<std::wstring>{}) << "an ended page gets no call";
  }
}

// Destroy ends the pages of the map in its order; the waiting ones are
// dropped without a destroy call, and the offline state stays pending
// until timer 60.
TEST_F(PagesTest, DestroyEndsThePagesOfTheMapInOrderAndDropsTheWaitingOnes) {
  Switch(L"tv");
  Switch(L"tv", L"zsub");
  Switch(L"movie");
  Switch(L"variety");
  MarkOffline(L"movie");
  m_spPanel->OnRequestFinish(2, 0, FALSE, nullptr, 0, 0);
  EXPECT_FALSE(m_spPanel->HasChannelPage(L"movie"));
  m_ended.clear();
  m_spPanel->Destroy();
  EXPECT_EQ(m_ended, (std::vector<std::wstring>{L"tv destroy", L"variety destroy", L"zsub destroy"}));
}

// A region change ends the shown page with the others without hiding it
// first, and leaves no page current; the next switch makes a new page.
TEST_F(PagesTest, ARegionChangeEndsTheShownPageUntoldAndLeavesNoPageCurrent) {
  Switch(L"tv");
  Switch(L"movie");
  std::shared_ptr<CPageDouble> spShown = m_pages[L"movie"];
  ASSERT_TRUE(spShown);
  spShown->calls.clear();
  m_ended.clear();
  CComBSTR bstrKey(L"IsOverseaMode");
  m_spPanel->OnSettingChanged(bstrKey);
  EXPECT_EQ(m_ended, (std::vector<std::wstring>{L"movie destroy", L"tv destroy"}));
  EXPECT_TRUE(spShown->calls.empty());
  EXPECT_FALSE(m_spPanel->CanGoBack());
  EXPECT_EQ(m_spPanel->GetCurPageReservedValue(), 0);
  CString strCur;
  m_spPanel->GetCurChannelID(strCur);
  EXPECT_EQ(strCur, CString());
  Switch(L"movie");
  EXPECT_NE(m_pages[L"movie"], spShown);
  EXPECT_TRUE(spShown->calls.empty()) << "the ended page is told nothing by the next switch";
}

// A region change drops the waiting pages without destroying them; the
// offline removal stays pending until timer 60, so a reload meanwhile
// takes nothing offline.
TEST_F(PagesTest, ARegionChangeDropsTheWaitingPagesAndTheRemovalStaysPending) {
  Switch(L"tv");
  Switch(L"movie");
  Switch(L"variety");
  MarkOffline(L"movie");
  m_spPanel->OnRequestFinish(2, 0, FALSE, nullptr, 0, 0);
  EXPECT_TRUE(Armed(CVideoStorePanel::TIMER_ID_DELAY_OFFLINE_CHANNELPAGE));
  m_ended.clear();
  CComBSTR bstrKey(L"IsOverseaMode");
  m_spPanel->OnSettingChanged(bstrKey);
  EXPECT_EQ(m_ended, (std::vector<std::wstring>{L"tv destroy", L"variety destroy"}));
  Switch(L"tv");
  MarkOffline(L"tv");
  Switch(L"variety");
  m_spPanel->OnRequestFinish(2, 0, FALSE, nullptr, 0, 0);
  EXPECT_TRUE(m_spPanel->HasChannelPage(L"tv"));
  m_ended.clear();
  lx::plat::UiLoop::Instance().Advance(60000);
  EXPECT_TRUE(m_ended.empty());
  m_spPanel->OnRequestFinish(2, 0, FALSE, nullptr, 0, 0);
  EXPECT_FALSE(m_spPanel->HasChannelPage(L"tv"));
}

}  // namespace
