// The poster card's reports: the poster report's forms, the exposure sent
// once per binding, the element labels with their "item_report" pairs and
// the play-statistics text handed to the column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "dromel/TaskPool.h"
#include "Reports/SharedReportInstance.h"
#include "tallow/ClientInfo.h"
#include "tallow/ElementReporter.h"
#include "PosterCards/CardRecorders.h"

using lx::testing::MakeItem;
using lx::testing::RecordingColumn;
using lx::testing::RecordingPage;
using lx::testing::StartsWith;
using lx::testing::TypedReports;

namespace {

// Pool tasks are waited for before the UI loop is pumped, so whatever a finishing task posts to
// the loop is still delivered before this returns. In the opposite order such a post could stay
// queued and a report would be missing from the count that follows.
void Settle() {
  lx::plat::WaitAllIdle();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
}

// Points the shared report instance at the host's element reporter for the length of one test and
// puts the former reporter back afterwards, so that tests running later in the same process find
// it as it was.
class MovieTemplateReportsTest : public lx::testing::CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    // The card's common info is read straight from these item keys, so a test sets the reported
    // cid, vid and title simply by writing them into the item.
    lx::testing::UseItemKeysAsCommonInfo({L"cid", L"vid", L"title"});
    lx::plat::PublishHostElementReporter();
    // Another test of the process may have made the shared instance first.
    m_pShared = GetSharedReportInstance();
    // A fatal failure here skips the test body, but gtest still runs TearDown, which is why
    // TearDown checks the pointer again.
    ASSERT_NE(m_pShared, nullptr);
    m_pBefore = m_pShared->pElementReporter;
    m_pShared->pElementReporter = lx::plat::HostElementReporter();
    // Both logs outlive a single test. They are emptied here so that counts and first entries
    // belong to the running test.
    lx::plat::ClearElementReports();
    lx::plat::ClearStatisticReports();
  }
  void TearDown() override {
    if (m_pShared) m_pShared->pElementReporter = m_pBefore;
    CardFixture::TearDown();
  }
  // Builds a bound card under the fixture's parent, with the recording page and column as its
  // callbacks. The check is an EXPECT because a gtest ASSERT can't be used in a function that
  // returns a value. lIndex is what the reports later show, as in itemindex=2 for an lIndex of 2.
  std::shared_ptr<CMovieTemplate> Make(int nKind, IRkData* pItem, LONG lIndex = 0) {
    auto sp = MakeSharedMovieTemplate();
    EXPECT_EQ(sp->Create(m_parent, pItem, nKind, &m_rpage, &m_col, TRUE, 0, lIndex), 1);
    return sp;
  }
  // An item at nIndex of a list of a control (named, with its own keys) of a column.
  CComPtr<IRkData> PlacedItem(const wchar_t* szCid, int nIndex, IRkData** ppControl = nullptr) {
    // The tree is column, control, list, item. The reports take the column's name from strName at
    // the top, so this title comes back as %E7%83%AD%E6%92%AD in columnname.
    CComPtr<IRkData> spColumn = MakeItem(nullptr);
    spColumn->SetString(L"strName", L"热播");
    CComPtr<IRkData> spControl, spList, spItem;
    spColumn->InsertChild(nullptr, 0, &spControl);
    spControl->InsertChild(nullptr, 0, &spList);
    // Fills the list up to the wanted position: an nIndex of 2 inserts children 0, 1 and 2 and
    // leaves the last one in spItem.
    for (int i = 0; i <= nIndex; ++i) {
      // The smart pointer must be empty before its address is passed on, or the reference to the
      // sibling just made would be lost.
      spItem.Release();
      spList->InsertChild(nullptr, i, &spItem);
    }
    spItem->SetString(L"cid", szCid);
    // Detach hands the reference over to the caller, who must release it; the callers here receive
    // it in a CComPtr.
    if (ppControl) *ppControl = spControl.Detach();
    // The fixture holds the column until the test is over, so the levels above the item don't
    // depend on the caller, who gets a reference to the item alone.
    m_keep.push_back(spColumn);
    return spItem;
  }

  // The page id shows up in several report values: with L"tv" they read controlname=tv_ and
  // pagename=tv. Tests change m_strId to act as another page.
  RecordingPage m_rpage{L"tv"};
  RecordingColumn m_col;
  std::vector<CComPtr<IRkData>> m_keep;
  SharedReportInstance* m_pShared = nullptr;
  // The reporter found in the shared instance at SetUp, restored by TearDown. It is not owned
  // here.
  IElementReporter* m_pBefore = nullptr;
};

// Actions 1 and 2 send one report of type 12 and leave the host's source text alone; action 3 does
// the reverse. The _rec_item_id decides datatype: empty gives 1, L"r1" gives 2. In the source text
// it also decides what follows the scene, sourcecid and sourcevid without it or reportkey with it.
TEST_F(MovieTemplateReportsTest, PosterReportHasItsFourForms) {
  struct Case {
    int action;
    const wchar_t* recItem;
    const wchar_t* type12;  // prefix of the statistics text, null: none
    const wchar_t* source;  // prefix of the source handed to the host, null: unchanged
  };
  const Case kCases[] = {
      {1, L"", L"cmd=1&cid=c1&vid=v1&pid=&controlname=tv_&pagename=tv&itemindex=2&itemtitle=t1&columnname=tv_%E7%83%AD%E6%92%AD&datatype=1&",
       nullptr},
      {2, L"r1", L"cmd=2&cid=c1&vid=v1&pid=&controlname=tv_&pagename=tv&itemindex=2&itemtitle=t1&columnname=tv_%E7%83%AD%E6%92%AD&datatype=2&version=&platform=16&serverguid=&controlindex=0&columnindex=0&scene=CHANNELPAGE&reportkey=",
       nullptr},
      {3, L"", nullptr,
       L"controlname=tv_&pagename=tv&columnname=tv_%E7%83%AD%E6%92%AD&datatype=1&controlindex=0&columnindex=0&scene=CHANNELPAGE&sourcecid=c1&sourcevid=v1&bucketid_new="},
      {3, L"r1", nullptr,
       L"controlname=tv_&pagename=tv&columnname=tv_%E7%83%AD%E6%92%AD&datatype=2&controlindex=0&columnindex=0&scene=CHANNELPAGE&reportkey="},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.action << " " << lx::WideToUtf8(c.recItem));
    // A marker no card would write, so that an untouched source text can be told from one that was
    // replaced.
    Kiro_SetSourceInfo(L"before");
    CComPtr<IRkData> item = PlacedItem(L"c1", 2);
    item->SetString(L"vid", L"v1");
    item->SetString(L"title", L"t1");
    item->SetString(L"_rec_item_id", c.recItem);
    auto card = Make(3, item, 2);
    Settle();
    // Making the card can send reports of its own. They are settled first and then dropped, which
    // leaves the one caused by the explicit call below.
    lx::plat::ClearStatisticReports();
    card->_ReportCardStat(c.action, CString());
    Settle();
    const auto reports = TypedReports(12);
    if (c.type12) {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_TRUE(StartsWith(reports[0], c.type12)) << lx::WideToUtf8(reports[0]);
      // The expected texts are prefixes that end before this parameter, so its presence is checked
      // separately.
      EXPECT_EQ(reports[0].find(L"&bucketid_new=") != std::wstring::npos, true);
    } else {
      EXPECT_TRUE(reports.empty());
    }
    const std::wstring source = Kiro_GetSourceInfo().GetString();
    if (c.source) EXPECT_TRUE(StartsWith(source, c.source)) << lx::WideToUtf8(source);
    else EXPECT_EQ(source, L"before");
    card->Destroy();
  }
}

// On the short video channel a context of the form key=value never appears as it stands: a
// BtnDisplayName gives the part before the underscore, so 动作_2 becomes 动作 plus the list page
// suffix, while 更多分类 and other keys give the page id plus that suffix. Plain text is appended to
// the page id. On tv the whole context is appended, with its equals sign encoded as %3D. An empty
// context falls back to the column's title on both.
TEST_F(MovieTemplateReportsTest, TheButtonRuleNamesTheColumnOnShortVideoChannelsOnly) {
  lx::plat::SetChannelAttribute(L"sv", L"showShortVideo", L"1");
  const std::wstring kListPage = L"_%E5%88%97%E8%A1%A8%E9%A1%B5";  // _列表页
  struct Case {
    const wchar_t* page;
    const wchar_t* context;
    std::wstring columnname;
  };
  const Case cases[] = {
      {L"sv", L"BtnDisplayName=更多分类_x", L"sv" + kListPage},
      {L"sv", L"BtnDisplayName=动作_2", L"%E5%8A%A8%E4%BD%9C" + kListPage},
      {L"sv", L"k=v", L"sv" + kListPage},
      {L"sv", L"foo", L"sv_foo"},
      {L"sv", L"", L"sv_%E7%83%AD%E6%92%AD"},
      {L"tv", L"BtnDisplayName=动作_2", L"tv_BtnDisplayName%3D%E5%8A%A8%E4%BD%9C_2"},
      {L"tv", L"foo", L"tv_foo"},
      {L"tv", L"", L"tv_%E7%83%AD%E6%92%AD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(std::wstring(c.page) + L" " + c.context));
    m_rpage.m_strId = c.page;
    auto card = Make(3, PlacedItem(L"c1", 0));
    card->SetReportContext(c.context);
    // What earlier cards still had on their way is sent before the count starts.
    Settle();
    lx::plat::ClearStatisticReports();
    card->_ReportCardStat(2, CString());
    Settle();
    const auto reports = TypedReports(12);
    ASSERT_EQ(reports.size(), 1u) << lx::WideToUtf8(reports.empty() ? L"" : reports.back());
    // The ampersands on both sides make this a match of the whole value; without the closing one,
    // sv_foo would also be found in a longer name that begins alike.
    EXPECT_NE(reports[0].find(L"&columnname=" + c.columnname + L"&"), std::wstring::npos) << lx::WideToUtf8(reports[0]);
    // The play source handed to the host names the column alike.
    card->_ReportCardStat(3, CString());
    // Read without settling first, so the source has to be handed over before the call returns.
    const std::wstring source = Kiro_GetSourceInfo().GetString();
    EXPECT_NE(source.find(L"&columnname=" + c.columnname + L"&"), std::wstring::npos) << lx::WideToUtf8(source);
    card->Destroy();
  }
}

// A cid holding c&cmd=9 would add a second cmd parameter if it were written raw. Encoded it is
// c%26cmd%3D9, and the line break in the title becomes %0D%0A, so the number of parameters stays
// the same whatever the item contains.
TEST_F(MovieTemplateReportsTest, PosterReportValuesAreEncodedAndTagPageIsTheFeed) {
  m_rpage.m_strId = L"tag_page";
  CComPtr<IRkData> item = PlacedItem(L"c&cmd=9", 0);
  item->SetString(L"title", L"a=b#c\r\nd");
  auto card = Make(3, item);
  lx::plat::ClearStatisticReports();
  card->_ReportCardStat(2, CString());
  Settle();
  const auto reports = TypedReports(12);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(StartsWith(reports[0], L"cmd=2&cid=c%26cmd%3D9&")) << lx::WideToUtf8(reports[0]);
  EXPECT_NE(reports[0].find(L"&pagename=feed_new&"), std::wstring::npos);
  EXPECT_NE(reports[0].find(L"&itemtitle=a%3Db%23c%0D%0Ad&"), std::wstring::npos);
  EXPECT_EQ(reports[0].find(L"cmd=9"), std::wstring::npos);
  card->Destroy();
}

// The page name of the report is the page's second name, taken at every
// bind; without one the page id stands in, and a tag page is the feed.
TEST_F(MovieTemplateReportsTest, ThePageNameIsThePagesSecondNameTakenAtEveryBind) {
  struct Case {
    const wchar_t* pageId;
    const wchar_t* secondName;
    const wchar_t* pageName;
  } cases[] = {
      {L"tv", L"", L"&pagename=tv&"},
      {L"tv", L"tv_second", L"&pagename=tv_second&"},
      {L"tv", L"a&b", L"&pagename=a%26b&"},
      {L"tag_page", L"tv_second", L"&pagename=feed_new&"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.pageId) + " " + lx::WideToUtf8(c.secondName));
    m_rpage.m_strId = c.pageId;
    // The first binding sees a name that no case expects. A card that kept the name from its
    // creation would report first_bind and fail each row.
    m_rpage.m_strSecondName = L"first_bind";
    CComPtr<IRkData> item = PlacedItem(L"c1", 0);
    auto card = Make(3, item);
    // A pooled card bound again on a page whose owner now keeps another name.
    m_rpage.m_strSecondName = c.secondName;
    CComPtr<IRkData> next = PlacedItem(L"c2", 0);
    // Forced rebind to a different item, as when a pooled card is used again. The second name has
    // to be changed before this call, because the binding is the moment it is read.
    card->ResetChannelList(next, -1, 0, &m_rpage, &m_col, TRUE);
    Settle();
    lx::plat::ClearStatisticReports();
    card->_ReportCardStat(2, CString());
    Settle();
    const auto reports = TypedReports(12);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(c.pageName), std::wstring::npos) << lx::WideToUtf8(reports[0]);
    // The card's own source text carries the same page name, although action 3, which hands that
    // text to the host, is not called here.
    EXPECT_NE(card->GetSourceInfo().Find(c.pageName), -1) << lx::WideToUtf8(card->GetSourceInfo().GetString());
    card->Destroy();
  }
}

// When the control above the item has an album_id, the report takes the control's cid. The item's
// own c1 must not appear, so the report begins with album-cid.
TEST_F(MovieTemplateReportsTest, AlbumControlIsReportedInPlaceOfItsItem) {
  CComPtr<IRkData> spControl;
  CComPtr<IRkData> item = PlacedItem(L"c1", 1, &spControl);
  spControl->SetString(L"cid", L"album-cid");
  spControl->SetString(L"album_id", L"a1");
  auto card = Make(3, item, 1);
  lx::plat::ClearStatisticReports();
  card->_ReportCardStat(1, CString());
  Settle();
  const auto reports = TypedReports(12);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(StartsWith(reports[0], L"cmd=1&cid=album-cid&")) << lx::WideToUtf8(reports[0]);
  card->Destroy();
}

// The exposure of a binding goes once: at the fill while the page is the
// current tab (or the user center shows an empty page), else when the page
// is shown; the same item bound again makes none.
TEST_F(MovieTemplateReportsTest, ExposureGoesOncePerBinding) {
  struct Case {
    const wchar_t* tab;
    bool emptyUserCenter;
    int atFill;
    int atShow;
  };
  // The page id is tv in all three rows. With the tab on movie the page is not current, so the
  // report waits for the show, unless the empty user center page brings it forward to the fill.
  // Either way the two counts add up to one.
  const Case kCases[] = {{L"tv", false, 1, 0}, {L"movie", false, 0, 1}, {L"movie", true, 1, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.tab));
    Kiro_SetVideoStoreTab(c.tab);
    lx::plat::SetUserCenterEmptyDataPage(c.emptyUserCenter);
    CComPtr<IRkData> item = PlacedItem(L"c1", 0);
    auto card = Make(3, item);
    lx::plat::ClearStatisticReports();
    card->RefreshContent(TRUE);
    Settle();
    EXPECT_EQ(static_cast<int>(TypedReports(12).size()), c.atFill);
    // The show and the fill are repeated on purpose: once the exposure of this binding has gone
    // out, neither may send it again.
    card->OnVisibilityChanged(true);
    card->OnVisibilityChanged(true);
    card->RefreshContent(TRUE);
    Settle();
    EXPECT_EQ(static_cast<int>(TypedReports(12).size()), c.atFill + c.atShow);
    for (const auto& r : TypedReports(12)) EXPECT_TRUE(StartsWith(r, L"cmd=1&cid=c1&"));
    // The same item again: nothing new; another item: one more.
    card->ResetChannelList(item, -1, -1, &m_rpage, &m_col, FALSE);
    card->OnVisibilityChanged(true);
    Settle();
    // The log is not cleared after the fill, so this is the total so far: still the one report of
    // the first binding.
    EXPECT_EQ(static_cast<int>(TypedReports(12).size()), 1);
    card->ResetChannelList(PlacedItem(L"c2", 0), -1, -1, &m_rpage, &m_col, FALSE);
    card->OnVisibilityChanged(true);
    Settle();
    const auto reports = TypedReports(12);
    // The total grows by one for the new item, and the newest report is the last in the list.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(StartsWith(reports[1], L"cmd=1&cid=c2&"));
    card->Destroy();
  }
  // This flag is global to the process and the last row may leave it set, so it is reset for the
  // tests that follow.
  lx::plat::SetUserCenterEmptyDataPage(false);
}

TEST_F(MovieTemplateReportsTest, TaggingLabelsTheElementsAndBuildsThePlayText) {
  struct Case {
    const wchar_t* page;
    const wchar_t* itemReport;
    const wchar_t* pgid;
    const wchar_t* tail;  // end of the play-statistics text
  };
  // An item_report is split at each bar, and each piece at its first colon. From
  // k1:v1|bad|k2:|:v|k3:v:3 only k1 and k3 remain, since the others lack a colon, a value or a
  // key; k3 keeps v:3, encoded as v%3A3. The text mod=0&pos=0 has no colon and adds nothing.
  const Case kCases[] = {
      {L"tv", L"mod=0&pos=0", L"page_home_channel", L"&eid=poster"},
      {L"watch_history_all_empty", L"k1:v1|bad|k2:|:v|k3:v:3", L"page_user_center_seen",
       L"&eid=poster&k1=v1&k3=v%3A3"},
      // Keys and values are encoded: neither can add parameters.
      {L"tv", L"a:1|b&c:d|e:f=g&h", L"page_home_channel", L"&eid=poster&a=1&b%26c=d&e=f%3Dg%26h"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.itemReport));
    m_rpage.m_strId = c.page;
    m_rpage.m_strTab = L"全部";
    m_rpage.m_nTab = 2;
    CComPtr<IRkData> item = PlacedItem(L"c1", 4);
    item->SetString(L"title", L"标题");
    item->SetString(L"item_report", c.itemReport);
    // Cleared before the card is made, because the labelling happens during creation and not in a
    // later call.
    lx::plat::ClearElementReports();
    auto card = Make(3, item, 4);
    const std::wstring text = m_col.m_strPlayStatistic.GetString();
    EXPECT_EQ(text, card->GetColumnReportText().GetString());
    const std::wstring head = std::wstring(L"pgid=") + c.pgid + L"&ztid=" + c.page +
                              L"&tab_id=%E5%85%A8%E9%83%A8&tab_title=%E5%85%A8%E9%83%A8&tab_idx=2"
                              L"&mod_id=%E7%83%AD%E9%97%A8&mod_title=%E7%83%AD%E9%97%A8&mod_idx=&item_idx=4"
                              L"&item_title=%E6%A0%87%E9%A2%98";
    EXPECT_EQ(text, head + c.tail);
    IPwElement* pRoot = card->GetRootByKind();
    ASSERT_NE(pRoot, nullptr);
    std::vector<std::wstring> lines;
    for (const auto& r : lx::plat::ElementReportsFor(pRoot)) lines.push_back(r.Line());
    // Fatal, since the next line reads the first entry and would run past the end of an empty
    // list.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], L"SetElementId poster");
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::wstring(L"SetElementParam pgid=") + c.pgid), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), L"SetElementParam mod_idx="), lines.end());
    // Element parameters hold the raw text, whereas the play text above holds the same tab title
    // percent-encoded.
    EXPECT_NE(std::find(lines.begin(), lines.end(), L"SetElementParam tab_title=全部"), lines.end());
    // The identity joins the root's address, page id, tab, column title and item index with bars.
    // The address keeps two cards apart that show the same item at the same place.
    const std::wstring identity = L"SetElementIdentity " +
                                  std::to_wstring(reinterpret_cast<std::uintptr_t>(pRoot)) + L"|" + c.page +
                                  L"|全部|热门|4";
    EXPECT_NE(std::find(lines.begin(), lines.end(), identity), lines.end()) << lx::WideToUtf8(identity);
    card->Destroy();
  }
}

// The keys stay in the text with empty values instead of being left out. The index and the poster
// id remain because they don't come from the page or the column; item_title is empty as this item
// has no title.
TEST_F(MovieTemplateReportsTest, WithoutPageOrColumnTheValuesStayEmpty) {
  auto card = MakeSharedMovieTemplate();
  ASSERT_EQ(card->Create(m_parent, PlacedItem(L"c1", 0), 3, nullptr, nullptr, TRUE, 0, 0), 1);
  EXPECT_EQ(std::wstring(card->GetColumnReportText().GetString()),
            L"pgid=&ztid=&tab_id=&tab_title=&tab_idx=&mod_id=&mod_title=&mod_idx=&item_idx=0&item_title=&eid=poster");
  card->Destroy();
}

// The mapping answers for user center pages and gives an empty text for tv, even though the play
// text of a tv card says page_home_channel. That value must therefore come from elsewhere than
// this function.
TEST_F(MovieTemplateReportsTest, ReportPagesMapUserCenterPages) {
  EXPECT_EQ(std::wstring(GetReportPageId(L"followvideolist_empty").GetString()), L"page_user_center_collect");
  EXPECT_EQ(std::wstring(GetReportPageId(L"downloadlist_empty").GetString()), L"page_user_center_download");
  EXPECT_TRUE(GetReportPageId(L"tv").IsEmpty());
}

}  // namespace

// The play source text belongs to the bound item: another item or the pool's
// give-back empties it; the same item bound again keeps it.
TEST_F(MovieTemplateReportsTest, ThePlaySourceTextGoesWithItsItem) {
  enum Then { kSameItem, kOtherItem, kNoItem, kGivenBack };
  const struct {
    const char* name;
    Then then;
    bool kept;
  } kCases[] = {
      {"same item again", kSameItem, true},
      {"another item", kOtherItem, false},
      {"no item", kNoItem, false},
      {"given back to the pool", kGivenBack, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> item = PlacedItem(L"c1", 0);
    auto card = Make(3, item);
    card->_ReportCardStat(3, CString());
    Settle();
    // The text has to name the first item before the rebind; otherwise finding it empty afterwards
    // would prove nothing.
    ASSERT_NE(card->GetSourceInfo().Find(L"c1"), -1) << lx::WideToUtf8(card->GetSourceInfo().GetString());
    switch (c.then) {
      case kSameItem: card->ResetChannelList(item, -1, 0, &m_rpage, &m_col, FALSE); break;
      case kOtherItem: card->ResetChannelList(PlacedItem(L"c2", 0), -1, 0, &m_rpage, &m_col, FALSE); break;
      case kNoItem: card->ResetChannelList(nullptr, -1, 0, &m_rpage, &m_col, FALSE); break;
      // Losing its parent frame is how a card goes back to the pool. No new item is bound here,
      // yet the text must go all the same.
      case kGivenBack: card->SetParentFrame(nullptr, TRUE); break;
    }
    Settle();
    EXPECT_EQ(card->GetSourceInfo().IsEmpty(), !c.kept) << lx::WideToUtf8(card->GetSourceInfo().GetString());
    card->Destroy();
  }
}
