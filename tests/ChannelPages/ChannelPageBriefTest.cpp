/*
 * Checks when a channel page opens, fills and closes its brief window by comparing the calls
 * recorded for that window with expected texts. A test makes the page first, since that also
 * measures the view from which cards are placed, then passes a card or rectangle with an item and
 * reads the record back. The record, the window's preset answers, the source text and the report
 * builder live outside the page, so the tests clear or reset them where a later check depends on
 * them. Most tests replace the report builder with a short one to keep expected texts readable;
 * one puts the program's own back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "com/Text.h"
#include "ledger/Business.h"
#include "ledger/CommonInfo.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/Pw.h"
#include "scrivo/LogSink.h"
#include "tallow/ClientInfo.h"
#include "tallow/ReportIdentity.h"
#include "tallow/VideoStoreCommonHelper.h"
#include "StoreTesting/ChannelPageTestSupport.h"

namespace {

// True if some recorded call starts with the prefix. Giving rfind position 0 makes it try the
// start alone, so a match further inside a call does not count.
bool Has(const std::vector<std::wstring>& calls, const std::wstring& prefix) {
  return std::any_of(calls.begin(), calls.end(), [&](const std::wstring& c) { return c.rfind(prefix, 0) == 0; });
}

// Returns the first matching call in full, so a test can compare its arguments too. Without a
// match the result differs from the full texts expected here, and the comparison fails cleanly.
std::wstring Find(const std::vector<std::wstring>& calls, const std::wstring& prefix) {
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) return c;
  return L"";
}

// Adds a page, a card and an item to the channel page fixture. Card and Item return raw pointers
// that the members own, so a second call to either replaces what the first one returned.
class ChannelPageBriefTest : public lx::testing::ChannelPageFixture {
 protected:
  void SetUp() override {
    ChannelPageFixture::SetUp();
    // The setter returns the builder it replaces, which is kept for TearDown because the setting
    // belongs to the class and would outlast this test. The replacement ignores the item and
    // echoes kind, page id and scene, which lets expectations show which kind was asked for.
    m_oldBuilder = CChannelPage::SetItemReportBuilder(
        [](IRkData*, int nKind, const CString& strScene, const CString& strPageId) {
          return CString((L"kind=" + std::to_wstring(nKind) + L"&page=" + std::wstring(strPageId.GetString()) + L"&" +
                          strScene.GetString())
                             .c_str());
        });
  }
  void TearDown() override {
    CChannelPage::SetItemReportBuilder(std::move(m_oldBuilder));
    m_item.Release();
    m_card.Release();
    ChannelPageFixture::TearDown();
  }
  // Sets the channel's id attribute before the page is made, and lays out before measuring, so
  // that m_view holds the real screen position. Call it before Card, which places cards relative
  // to m_view.
  std::shared_ptr<CChannelPage> Page(const wchar_t* id = L"tv") {
    lx::plat::SetChannelAttribute(id, L"strID", id);
    auto page = MakePage(id);
    EXPECT_EQ(page->Init(m_spHostFrame), 1);
    lx::plat::PwLayoutNow();
    page->GetChannelScrollView()->GetScreenRect(&m_view);
    return page;
  }
  // A 200 x 300 card whose top is dy below the view's top.
  IPwElement* Card(LONG dy) {
    m_card.Release();
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_card);
    m_card->Create(m_spHostFrame, nullptr);
    m_card->SetSize(200, 300);
    RECT rcHost{};
    m_spHostFrame->GetScreenRect(&rcHost);
    // SetPos counts from the host frame while m_view is in screen coordinates, so the host's top
    // is taken off. With the host at 100, the view at 160 and dy 10, the card is placed at 70,
    // which is 170 on the screen.
    m_card->SetPos(10, m_view.top - rcHost.top + dy);
    lx::plat::PwLayoutNow();
    return m_card;
  }
  // Builds an item from key and text pairs. The previous item is released first, so a pointer kept
  // from an earlier call must not be used again.
  IRkData* Item(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values) {
    m_item.Release();
    Util::Data::CreateRkData(&m_item);
    for (auto& v : values) m_item->SetString(v.first, v.second);
    return m_item;
  }

  RECT m_view{};
  CComPtr<IPwElement> m_card;
  CComPtr<IRkData> m_item;
  CChannelPage::ItemReportBuilder m_oldBuilder;
};

TEST_F(ChannelPageBriefTest, TheCardMustLieInTheListAsItsFlagWants) {
  auto page = Page();
  const LONG nViewHeight = m_view.bottom - m_view.top;
  struct Case {
    const char* name;
    LONG dy;
    BOOL flag;
    bool shown;
  };
  // The card is 300 high, so 30% is 90. A top at nViewHeight - 300 + 87 puts the bottom 87 below
  // the view, which is 29%, and + 93 gives 31%. With flag 0 up to 30% may be hidden at either
  // edge, the exact 90 included; with flag 1 even 29% is refused.
  const Case cases[] = {
      {"wholly inside", 10, 1, true},
      {"lower 29% hidden, flag 0", nViewHeight - 300 + 87, 0, true},
      {"lower 29% hidden, flag 1", nViewHeight - 300 + 87, 1, false},
      {"lower 31% hidden, flag 0", nViewHeight - 300 + 93, 0, false},
      {"upper 30% hidden, flag 0", -90, 0, true},
      {"upper 31% hidden, flag 0", -93, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record keeps growing, so without this a brief shown in an earlier case would count for
    // the next one.
    lx::plat::ClearVideoBriefCalls();
    page->_ShowVideoBriefWndForItem(Card(c.dy), c.flag, Item({{L"cid", L"c1"}, {L"vid", L"v1"}}));
    EXPECT_EQ(Has(lx::plat::VideoBriefCalls(), L"ShowForVideo"), c.shown);
  }
}

TEST_F(ChannelPageBriefTest, OwnItemsHandOverTheirIdsReportAndSource) {
  auto page = Page();
  // The text holds a space, "&" and "=" on purpose. In the report they must appear as %20, %26 and
  // %3D, so that the tab's text cannot start a parameter of its own.
  page->SetCurTabText(L"电视 剧&x=1");
  // The item has no "vid" entry: v9 sits under "cid_vid", the name that "_type" gives. The pairs
  // in "item_report" are split at "|" and ":" and join the report's end as &pos=3&bad%20key=x.
  page->_ShowVideoBriefWndForItem(Card(10), 0,
                                  Item({{L"cid", L"c1"}, {L"_type", L"cid_vid"}, {L"cid_vid", L"v9"},
                                        {L"_rec_report_reason", L"hot"}, {L"_rec_item_id", L"r1"},
                                        {L"item_report", L"pos:3|bad key:x"}}));
  auto calls = lx::plat::VideoBriefCalls();
  EXPECT_EQ(Find(calls, L"SetAnchorElement"), L"SetAnchorElement element");
  EXPECT_EQ(Find(calls, L"SetSourceInfo"), L"SetSourceInfo kind=3&page=tv&CHANNELPAGE");
  EXPECT_EQ(Find(calls, L"SetFromType"), L"SetFromType 1");
  EXPECT_EQ(Find(calls, L"SetShowMode"), L"SetShowMode 4");
  // The report is built with kind 2, whereas the window's source text above uses kind 3; mixing
  // them up fails one of the two checks.
  EXPECT_EQ(Find(calls, L"ShowForVideo"),
            L"ShowForVideo cid=c1|vid=v9|reason=hot|rec=r1|extra=|report=kind=2&page=tv&CHANNELPAGE"
            L"&is_channel_list_module=0&cur_tab_text=%E7%94%B5%E8%A7%86%20%E5%89%A7%26x%3D1&pos=3&bad%20key=x");
  // The same source text is also stored globally, not just given to the window.
  EXPECT_EQ(std::wstring(Kiro_GetSourceInfo().GetString()), L"kind=3&page=tv&CHANNELPAGE");
}

TEST_F(ChannelPageBriefTest, AnAlbumAloneOpensTheWindowAndNoIdsOnlyReport) {
  auto page = Page(L"kvt");
  // Neither cid nor vid is present, so the album id alone is enough to open the window, with both
  // fields left blank in the call.
  page->_ShowVideoBriefWndForItem(Card(10), 0, Item({{L"album_id", L"a1"}}));
  auto calls = lx::plat::VideoBriefCalls();
  EXPECT_TRUE(Has(calls, L"ShowForVideo cid=|vid=|"));
  EXPECT_EQ(Find(calls, L"SetFromType"), L"SetFromType 14") << "the paid-membership channel";

  lx::plat::ClearVideoBriefCalls();
  // Wipes what the first showing stored, so the source text checked at the end must come from the
  // second call.
  Kiro_SetSourceInfo(L"");
  // A title does not identify a video: nothing is shown and the window gets no source, but the
  // global source is still written.
  page->_ShowVideoBriefWndForItem(Card(10), 0, Item({{L"title", L"t"}}));
  calls = lx::plat::VideoBriefCalls();
  EXPECT_FALSE(Has(calls, L"ShowForVideo"));
  EXPECT_FALSE(Has(calls, L"SetSourceInfo"));
  EXPECT_EQ(std::wstring(Kiro_GetSourceInfo().GetString()), L"kind=3&page=kvt&CHANNELPAGE") << "its source still goes";
}

TEST_F(ChannelPageBriefTest, OutsideItemsUseTheLidWhenTheColumnIdIsEmptyAndStayHalfVisible) {
  auto page = Page();
  // This path takes a screen rectangle instead of an element, so no card is needed. It is 200 by
  // 300 and lies wholly in the view.
  RECT rc{m_view.left, m_view.top + 10, m_view.left + 200, m_view.top + 310};
  // There is no column id in the item, so the id expected in the call, l7, is the "lid" value.
  page->_ShowOutsideVideoBriefWnd(rc, 0,
                                  Item({{L"lid", L"l7"}, {L"title", L"T"}, {L"playsite_url", L"https://x.test/"},
                                        {L"description", L"D"}, {L"pic_url_fixsize", L"https://p.test/a.png"},
                                        {L"playsite_name", L"X"}, {L"playsite_icon", L"i.png"}}));
  EXPECT_EQ(Find(lx::plat::VideoBriefCalls(), L"ShowForOutsideItem"),
            L"ShowForOutsideItem id=l7|title=T|url=https://x.test/|desc=D|pic=https://p.test/a.png|site=X|icon=i.png");
  lx::plat::ClearVideoBriefCalls();
  RECT above{rc.left, m_view.top - 151, rc.right, m_view.top + 149};  // more than half above
  // m_item still holds the item that was shown a moment ago, so the refusal can come only from the
  // rectangle: 149 of its 300 rows remain in view, just under half.
  page->_ShowOutsideVideoBriefWnd(above, 0, m_item);
  EXPECT_FALSE(Has(lx::plat::VideoBriefCalls(), L"ShowForOutsideItem"));
}

TEST_F(ChannelPageBriefTest, ClosingSparesAStarRankBriefThatIsNotShowingForAnItem) {
  auto page = Page();
  // Closing before a first showing must neither fail nor leave a call in the record.
  page->CloseVideoBriefWnd(1, 0);
  EXPECT_TRUE(lx::plat::VideoBriefCalls().empty()) << "no window yet";
  page->_ShowVideoBriefWndForItem(Card(10), 0, Item({{L"cid", L"c1"}}));
  struct Case {
    LONG state;
    int mode;
    bool closes;
  };
  // Mode 57 leaves the window alone in state 0 but closes it in state 3, and mode 33 closes it
  // even in state 0. So both the mode and the state decide.
  for (const Case& c : {Case{0, 57, false}, Case{3, 57, true}, Case{0, 33, true}}) {
    SCOPED_TRACE("state " + std::to_string(c.state) + " mode " + std::to_string(c.mode));
    lx::plat::ClearVideoBriefCalls();
    lx::plat::SetVideoBriefState(c.state);
    page->CloseVideoBriefWnd(1, c.mode);
    auto calls = lx::plat::VideoBriefCalls();
    // A spared window must see no call whatsoever, not even the ones that detach its anchor and
    // owner.
    EXPECT_EQ(calls.empty(), !c.closes);
    if (c.closes) {
      // The order matters here: anchor and event owner are dropped before Close, so the closing
      // window no longer refers to the card or the page.
      EXPECT_EQ(calls, (std::vector<std::wstring>{L"SetAnchorElement null", L"SetEventOwner null", L"Close 1 1"}));
    }
  }
  lx::plat::ClearVideoBriefCalls();
  // Runs with state 0 still set from the last case, and has to close all the same.
  page->CloseVideoBrief();
  EXPECT_TRUE(Has(lx::plat::VideoBriefCalls(), L"Close 1 1"));
}

// The page is named by its id; "CHANNELPAGE" is the scene.
TEST_F(ChannelPageBriefTest, TheProgramsBuilderGivesTheClickQueryAndTheSourceTextEncoded) {
  // Puts back the builder that SetUp replaced. It is copied rather than moved, since TearDown
  // still needs m_oldBuilder.
  CChannelPage::SetItemReportBuilder(m_oldBuilder);
  // The common info and the helper are shared by the whole process. They are cleared here so that
  // earlier tests cannot colour the report, and again at the end for later ones.
  lx::plat::ResetCommonInfo();
  CVideoStoreCommonHelper::GetInstance()->Reset();
  for (const wchar_t* identity : {L"cid", L"vid", L"title"}) business::SetCommonInfo(identity, identity);
  lx::plat::SetBucketId(3);
  auto page = Page();
  // The cid contains "&cmd=9", which would add a second cmd parameter if it were copied raw. The
  // report must carry it as c1%26cmd%3D9.
  page->_ShowVideoBriefWndForItem(Card(10), 0, Item({{L"cid", L"c1&cmd=9"}, {L"vid", L"v1"}, {L"title", L"片 名"}}));
  auto calls = lx::plat::VideoBriefCalls();
  const std::wstring show = Find(calls, L"ShowForVideo");
  // The 8 is the length of "|report=", so the text starts right after that label.
  const std::wstring report = show.substr(show.find(L"|report=") + 8);
  // Compared as a prefix that stops at "version=", because the version's value is not fixed by the
  // test. The parts behind it are looked up separately below.
  EXPECT_EQ(report.rfind(L"cmd=2&cid=c1%26cmd%3D9&vid=v1&pid=&controlname=tv_&pagename=tv&itemindex=0"
                         L"&itemtitle=%E7%89%87%20%E5%90%8D&columnname=tv_&datatype=1&version=",
                         0),
            0u)
      << lx::WideToUtf8(report);
  EXPECT_NE(report.find(L"&platform=16&"), std::wstring::npos);
  EXPECT_NE(report.find(L"&controlindex=0&columnindex=0&scene=CHANNELPAGE&bucketid_new=3"
                        L"&is_channel_list_module=0&cur_tab_text="),
            std::wstring::npos)
      << lx::WideToUtf8(report);
  // The source text has no version in it, so it can be compared whole. It names the item as
  // sourcecid and sourcevid, with the same encoding.
  EXPECT_EQ(Find(calls, L"SetSourceInfo"),
            L"SetSourceInfo controlname=tv_&pagename=tv&columnname=tv_&datatype=1&controlindex=0"
            L"&columnindex=0&scene=CHANNELPAGE&sourcecid=c1%26cmd%3D9&sourcevid=v1&bucketid_new=3");
  lx::plat::ResetCommonInfo();
  CVideoStoreCommonHelper::GetInstance()->Reset();
  lx::plat::ResetReportIdentity();
}

// A card's hover: the host's window must show, the brief window is closed and
// set up for the card's kind and the page, then asked whether the item may
// have a brief; an outside site's item gets its own brief.
TEST_F(ChannelPageBriefTest, AHoverSetsTheBriefUpAndAsksWhetherTheItemMayHaveOne) {
  auto page = Page(L"tv");
  // Each row gives the conditions and the exact calls they lead to. Modes 1, 56 and 57 turn into
  // styles 0, 2 and 3, bFlag reaches Reset, and the mode itself reaches CanShow. The page's own
  // stag is set before the question, and a card's stag replaces it only after a yes. A held window
  // stops the hover just for mode 57 with the flag; mode 1 goes on.
  struct Case {
    const char* what;
    bool mainShown;
    BOOL canShow;
    int emMode;
    int bFlag;
    bool held;  // the window's second state query answers non-zero
    const wchar_t* stag;
    bool outside;
    std::vector<std::wstring> setup;  // the calls up to the question, then the shown kind
    const wchar_t* shown;             // prefix of the showing call, or nullptr
  } cases[] = {
      {"window hidden", false, TRUE, 1, 0, false, L"", false, {}, nullptr},
      {"own video", true, TRUE, 1, 0, false, L"",
       false,
       {L"Close 1 0", L"SetStyle 0", L"SetColumnCount 6", L"SetStag channel.topic.tv.new", L"Reset 0",
        L"CanShow item 1", L"SetCallback null"},
       L"ShowForVideo"},
      {"refused", true, FALSE, 56, 0, false, L"",
       false,
       {L"Close 1 0", L"SetStyle 2", L"SetColumnCount 6", L"SetStag channel.topic.tv.new", L"Reset 0",
        L"CanShow item 56"},
       nullptr},
      {"card's own tag, outside site", true, TRUE, 57, 0, false, L"card.tag",
       true,
       {L"Close 1 0", L"SetStyle 3", L"SetColumnCount 6", L"SetStag channel.topic.tv.new", L"Reset 0",
        L"CanShow item 57", L"SetStag card.tag", L"SetCallback null"},
       L"ShowForOutsideItem"},
      {"flag passed on", true, TRUE, 1, 1, true, L"",
       false,
       {L"Close 1 0", L"SetStyle 0", L"SetColumnCount 6", L"SetStag channel.topic.tv.new", L"Reset 1",
        L"CanShow item 1", L"SetCallback null"},
       L"ShowForVideo"},
      {"held, mode 57 with the flag", true, TRUE, 57, 1, true, L"", false, {}, nullptr},
      {"mode 57 with the flag, not held", true, TRUE, 57, 1, false, L"",
       false,
       {L"Close 1 0", L"SetStyle 3", L"SetColumnCount 6", L"SetStag channel.topic.tv.new", L"Reset 1",
        L"CanShow item 57", L"SetCallback null"},
       L"ShowForVideo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The window's visibility and both answers are set anew for each row, so the order of the rows
    // does not matter.
    ShowWindow(business::GetMivoDlgHwnd(), c.mainShown ? SW_SHOW : SW_HIDE);
    lx::plat::SetVideoBriefCanShow(c.canShow);
    lx::plat::SetVideoBriefHeld(c.held ? TRUE : FALSE);
    // Created inside the loop, so the count below covers this row's hover alone.
    lx::plat::LogCapture log;
    lx::plat::ClearVideoBriefCalls();
    IPwElement* pCard = Card(10);
    // The item has both video ids and a site address, so it could serve either kind of brief. The
    // is_outside value set below is what selects the outside one.
    IRkData* spItem = Item({{L"cid", L"c1"}, {L"vid", L"v1"}, {L"title", L"t"}, {L"column_id", L"k1"},
                                     {L"playsite_url", L"http://s.test/"}});
    if (c.outside) spItem->SetInt(L"is_outside", 1);
    page->OnShowVideoBriefWnd(pCard, spItem, c.stag, c.emMode, nullptr, c.bFlag);
    const auto calls = lx::plat::VideoBriefCalls();
    // Stops here if too few calls were recorded, because the next line would otherwise step past
    // the end of the vector.
    ASSERT_GE(calls.size(), c.setup.size());
    EXPECT_EQ(std::vector<std::wstring>(calls.begin(), calls.begin() + c.setup.size()), c.setup);
    // When a brief is shown, more calls may follow the setup. When none is, the setup must be the
    // entire record, which for an empty setup means no calls at all.
    if (c.shown)
      EXPECT_TRUE(Has(calls, c.shown));
    else
      EXPECT_EQ(calls.size(), c.setup.size());
    // A refusal is logged exactly once. The rows that stop before the question log nothing, as
    // their canShow is TRUE.
    EXPECT_EQ(log.Count(L"异形图不显示浮层emMode="), c.canShow ? 0u : 1u);
  }
  // These settings outlast the test, so they return to a visible window that allows briefs and is
  // not held.
  lx::plat::SetVideoBriefCanShow(TRUE);
  lx::plat::SetVideoBriefHeld(FALSE);
  ShowWindow(business::GetMivoDlgHwnd(), SW_SHOW);
}

}  // namespace
