/*
 * Checks the text of click and recommendation reports built from an item and the nodes above it.
 * Tree() writes a page as JSON, Item() parses it and walks down to the item, and the builder then
 * takes names and indexes from the column and control on that path. Whole reports are compared
 * where the order of fields matters; elsewhere Field() picks out one value. The user and server
 * guids are kept between reports, so the last tests bring the platform down and up again by hand.
 */
#include "ColumnSupport/RecReportBuilders.h"

#include <gtest/gtest.h>

#include <string>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "ledger/CommonInfo.h"
#include "tallow/ClientInfo.h"
#include "tallow/ReportIdentity.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

const char kColumnTitle[] = "热播";
// Values are escaped as UTF-8 bytes: two characters of three bytes each give six escapes.
const std::wstring kTitleEnc = L"%E7%83%AD%E6%92%AD";  // 热播

// A page with a column at index 1, holding a control at index 1, holding a
// list whose item at index 1 carries the given fields.
std::string Tree(const std::string& itemFields, const std::string& controlFields = R"("strEname":"hot")",
                 const std::string& columnFields = R"("strName":"热播")") {
  // The argument texts are pasted in as raw JSON members. The path to the item is column 1,
  // control 1, list 0, item 1, and these places come back as columnindex, controlindex and
  // itemindex. The control named "first" is more than padding: its name serves as the column title
  // in some styles.
  return R"({"@items":[{},{"@name":"colname",)" + columnFields +
         R"(,"@items":[{"strName":"first"},{"@name":"ctrlname","iId":7,"strSeqNum":"s9",)" + controlFields +
         R"(,"@items":[{"@items":[{},{)" + itemFields + R"(}]}]}]}]})";
}

class RecReportBuildersTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::RegisterDromelDataManager();
    // Maps these fields to themselves, so the items can use the plain names as JSON keys.
    for (const wchar_t* identity : {L"cid", L"vid", L"title"}) business::SetCommonInfo(identity, identity);
    lx::plat::SetUserGuid("guid-1");
    lx::plat::SetProtocolVersion(L"5.0");
    lx::plat::SetServerGuid(L"sg");
    lx::plat::SetBucketId(3);
    // Only "sv" and "feeds" get a channel attribute; a page such as "tv" has none and follows the
    // ordinary rules.
    lx::plat::SetChannelAttribute(L"sv", L"showShortVideo", L"1");
    lx::plat::SetChannelAttribute(L"feeds", L"specialChannelType", L"channelNewFeeds");
  }

  // The item of a tree made by Tree().
  CComPtr<IRkData> Item(const std::string& json) {
    std::string error;
    // Emptied first, so the parser writes its pointer into a free holder and the page of an
    // earlier call is let go.
    m_spPage.Release();
    EXPECT_EQ(lx::plat::ParseRkDataJson(json, &m_spPage, &error), S_OK) << error;
    CComPtr<IRkData> column, control, list, item;
    m_spPage->GetChildAt(1, &column);
    column->GetChildAt(1, &control);
    control->GetChildAt(0, &list);
    list->GetChildAt(1, &item);
    return item;
  }

  // Gives the still escaped value of one field, or "<absent>" when the key is missing, which keeps
  // a missing field apart from an empty one.
  static std::wstring Field(const CString& text, const std::wstring& key) {
    const std::wstring& s = text.str();
    // Looks for the last "&key=", so "cid" does not match inside "sourcecid". A key at the very
    // start has no & before it and is tried separately. In "cmd=1&cid=c1" the & is at 5, and 5 + 3
    // + 2 = 10 is where c1 begins.
    std::size_t pos = s.rfind(L"&" + key + L"=");
    std::size_t start = pos == std::wstring::npos ? (s.rfind(key + L"=", 0) == 0 ? key.size() + 1 : std::wstring::npos)
                                                  : pos + key.size() + 2;
    if (start == std::wstring::npos) return L"<absent>";
    // When no & follows, find gives npos, and the length becomes so large that substr simply runs
    // to the end.
    return s.substr(start, s.find(L'&', start) - start);
  }

  // Holds the root of the latest tree while a test uses an item inside it, since the reports also
  // read the column and control above that item.
  CComPtr<IRkData> m_spPage;
};

// The seqnum is the control's s9 although the item has "own", and the reason "a&b=c" appears in
// its escaped form.
const std::wstring kRecPart =
    L"reportkey=7&vexid=guid-1&algid=alg&seqnum=s9&ztid=tv&cid=c1&vid=v1&rtype=2&reason=a%26b%3Dc&reasontype=&mod_idx=1"
    L"&tag_id=tg&bucketid_new=3&plat_bucketid=p%20b&video_rec_report=";

TEST_F(RecReportBuildersTest, FourClickReportForms) {
  // Without any recommendation fields the item reports datatype 1; the fields added below turn
  // that into 2.
  const std::string plain = R"("cid":"c1","vid":"v1","title":"a&cmd=9#x")";
  const std::string recommended = plain + R"(,"strType":"2","seqnum":"own","_rec_item_id":"r1",
      "_rec_report_alg_id":"alg","_rec_report_reason":"a&b=c","_rec_tag_id":"tg","_rec_report_bucket_id":"p b")";
  const std::wstring head = L"cid=c1&vid=v1&pid=&controlname=hot&pagename=tv&itemindex=1&itemtitle=a%26cmd%3D9%23x"
                            L"&columnname=tv_" + kTitleEnc;
  const std::wstring tail = L"&version=5.0&platform=16&serverguid=sg&controlindex=1&columnindex=1&scene=CHANNELPAGE";
  const std::wstring source = L"controlname=hot&pagename=tv&columnname=tv_" + kTitleEnc;
  const std::wstring sourceTail = L"&controlindex=1&columnindex=1&scene=CHANNELPAGE";
  struct Case {
    int cmd;
    bool rec;
    std::wstring expected;
  };
  // Commands 1 and 2 write the full click report, starting with cmd and the ids. Commands 3 and 4
  // write a source text with no cmd, and put the ids at the end as sourcecid and sourcevid. A
  // recommended item adds the whole recommendation part, a plain one just bucketid_new.
  const Case cases[] = {
      {1, false, L"cmd=1&" + head + L"&datatype=1" + tail + L"&bucketid_new=3"},
      {2, true, L"cmd=2&" + head + L"&datatype=2" + tail + L"&" + kRecPart},
      {3, false, source + L"&datatype=1" + sourceTail + L"&sourcecid=c1&sourcevid=v1&bucketid_new=3"},
      {4, true, source + L"&datatype=2" + sourceTail + L"&" + kRecPart + L"&sourcecid=c1&sourcevid=v1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cmd);
    CComPtr<IRkData> item = Item(Tree(c.rec ? recommended : plain));
    CString out;
    BuildItemReport(item, c.cmd, L"CHANNELPAGE", L"tv", out, CString(), CString(), CString());
    EXPECT_EQ(out.str(), c.expected);
  }
  // These are the numbers on either side of the valid 1 to 4; the output must keep its old text
  // rather than be cleared.
  for (int cmd : {0, 5}) {
    CString out(L"kept");
    BuildItemReport(Item(Tree(plain)), cmd, L"CHANNELPAGE", L"tv", out, CString(), CString(), CString());
    EXPECT_EQ(out.str(), L"kept");
  }
  CString out(L"kept");
  BuildItemReport(nullptr, 1, L"CHANNELPAGE", L"tv", out, CString(), CString(), CString());
  EXPECT_EQ(out.str(), L"kept");
}

TEST_F(RecReportBuildersTest, HostileValuesCannotAddFields) {
  CComPtr<IRkData> item =
      Item(Tree(R"("cid":"c&vid=x","vid":"v\r\nX","live_id":"l=1","_rec_item_id":"r","_rec_report_alg_id":"a%b")",
                R"("strEname":"e#f")"));
  CString out;
  // The scene and the page name carry separators too. The page name passed here is reported in
  // place of the channel "tv".
  BuildItemReport(item, 2, L"S&cmd=1", L"tv", out, CString(), L"页&page=2", CString());
  EXPECT_EQ(Field(out, L"cid"), L"c%26vid%3Dx");
  EXPECT_EQ(Field(out, L"vid"), L"v%0D%0AX");
  // The item's live_id is what fills pid.
  EXPECT_EQ(Field(out, L"pid"), L"l%3D1");
  EXPECT_EQ(Field(out, L"controlname"), L"e%23f");
  EXPECT_EQ(Field(out, L"pagename"), L"%E9%A1%B5%26page%3D2");
  EXPECT_EQ(Field(out, L"scene"), L"S%26cmd%3D1");
  EXPECT_EQ(Field(out, L"algid"), L"a%25b");
  // The report's own cmd=2 stands first, without an & before it, so a match could only come from
  // the scene text.
  EXPECT_EQ(out.str().find(L"&cmd=1"), std::wstring::npos);
  EXPECT_EQ(out.str().find(L"&page="), std::wstring::npos);
}

TEST_F(RecReportBuildersTest, ColumnAndControlNames) {
  struct Case {
    const char* what;
    const wchar_t* page;
    const wchar_t* extra;
    // A name given here wins over the control's strEname.
    const wchar_t* controlOverride;
    std::string control;
    std::wstring columnname;
    std::wstring controlname;
  };
  const std::wstring listPage = L"%E5%88%97%E8%A1%A8%E9%A1%B5";  // 列表页
  // For BtnDisplayName the name starts at place 15, the length of "BtnDisplayName=", and ends at
  // the first _. With an x in front, place 15 is the = itself, hence the leading %3D. With a _
  // earlier than that, or none at all, the name is empty. Other extras containing = give the page
  // name with the list page text. The account page uses the nodes' @name values instead.
  const Case cases[] = {
      {"plain extra", L"tv", L"foo", L"", R"("strEname":"hot")", L"tv_foo", L"hot"},
      {"extra with = only", L"tv", L"k=v", L"", R"("strEname":"hot")", L"tv_" + listPage, L"hot"},
      {"more categories", L"tv", L"BtnDisplayName=更多分类_x", L"", R"("strEname":"hot")", L"tv_" + listPage, L"hot"},
      {"button name", L"tv", L"BtnDisplayName=电影_2", L"", R"("strEname":"hot")",
       L"%E7%94%B5%E5%BD%B1_" + listPage, L"hot"},
      {"key not at the start", L"tv", L"xBtnDisplayName=动作_1", L"", R"("strEname":"hot")",
       L"%3D%E5%8A%A8%E4%BD%9C_" + listPage, L"hot"},
      {"_ before the button name", L"tv", L"a_BtnDisplayName=动作_1", L"", R"("strEname":"hot")", L"_" + listPage,
       L"hot"},
      {"button without _", L"tv", L"BtnDisplayName=abc", L"", R"("strEname":"hot")", L"_" + listPage, L"hot"},
      {"control from page and extra", L"tv", L"foo", L"", R"("strEname":"")", L"tv_foo", L"tv_foo"},
      {"control override", L"tv", L"", L"看正片", R"("strEname":"hot")", L"tv_" + kTitleEnc,
       L"%E7%9C%8B%E6%AD%A3%E7%89%87"},
      {"short-video extra", L"sv", L"foo", L"", R"("strEname":"hot")", L"sv_foo", L"hot"},
      {"short-video title", L"sv", L"", L"", R"("strEname":"hot")", L"sv_" + kTitleEnc, L"hot"},
      {"account page", L"account_page", L"", L"", R"("strEname":"hot")", L"colname", L"ctrlname"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<IRkData> item = Item(Tree(R"("cid":"c1")", c.control));
    CString out;
    BuildItemReport(item, 1, L"CHANNELPAGE", c.page, out, c.extra, CString(), c.controlOverride);
    EXPECT_EQ(Field(out, L"columnname"), c.columnname);
    EXPECT_EQ(Field(out, L"controlname"), c.controlname);
  }
}

TEST_F(RecReportBuildersTest, ThePosterCardReadsTheButtonRuleOnShortVideoChannels) {
  const std::wstring listPage = L"_%E5%88%97%E8%A1%A8%E9%A1%B5";  // _列表页
  struct Case {
    const wchar_t* page;
    const wchar_t* extra;
    std::wstring column;  // the columns' items
    std::wstring poster;  // the poster card
  };
  // The two rules are mirror images. On "sv" the column keeps the extra as written, only escaped,
  // and the poster card applies the button rule; on "tv" it is the other way round. An extra
  // without =, or none, gives both the same name.
  const Case cases[] = {
      {L"sv", L"BtnDisplayName=更多分类_x", L"sv_BtnDisplayName%3D%E6%9B%B4%E5%A4%9A%E5%88%86%E7%B1%BB_x",
       L"sv" + listPage},
      {L"sv", L"BtnDisplayName=电影_2", L"sv_BtnDisplayName%3D%E7%94%B5%E5%BD%B1_2", L"%E7%94%B5%E5%BD%B1" + listPage},
      {L"sv", L"foo", L"sv_foo", L"sv_foo"},
      {L"sv", L"", L"sv_" + kTitleEnc, L"sv_" + kTitleEnc},
      {L"tv", L"BtnDisplayName=电影_2", L"%E7%94%B5%E5%BD%B1" + listPage, L"tv_BtnDisplayName%3D%E7%94%B5%E5%BD%B1_2"},
      {L"tv", L"k=v", L"tv" + listPage, L"tv_k%3Dv"},
      {L"tv", L"", L"tv_" + kTitleEnc, L"tv_" + kTitleEnc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(std::wstring(c.page) + L" " + c.extra));
    CComPtr<IRkData> item = Item(Tree(R"("cid":"c1")"));
    // One command of each report form, since both carry columnname.
    for (int nCmd : {1, 3}) {
      CString column, poster;
      BuildItemReport(item, nCmd, L"CHANNELPAGE", c.page, column, c.extra, CString(), CString());
      BuildItemReport(item, nCmd, L"CHANNELPAGE", c.page, poster, c.extra, CString(), CString(),
                       ReportColumnRule::kPosterCard);
      EXPECT_EQ(Field(column, L"columnname"), c.column) << nCmd;
      EXPECT_EQ(Field(poster, L"columnname"), c.poster) << nCmd;
    }
  }
}

TEST_F(RecReportBuildersTest, AccountVidControlMovesToColumn) {
  std::string json = Tree(R"("cid":"c1")");
  // The 10 characters replaced are the name with its two quotes. The quotes matter, as the search
  // must find the whole JSON value.
  json.replace(json.find("\"ctrlname\""), 10, "\"account_Vid\"");
  CString out;
  BuildItemReport(Item(json), 3, L"CHANNELPAGE", L"account_page", out, CString(), CString(), CString());
  EXPECT_EQ(Field(out, L"columnname"), L"account_Vid");
  // The field is still there, only empty; a missing one would read "<absent>".
  EXPECT_EQ(Field(out, L"controlname"), L"");
}

TEST_F(RecReportBuildersTest, ColumnTitleByStyle) {
  struct Case {
    std::string column;
    std::wstring title;
  };
  // Style 40 takes the name of the column's first control even when the column has its own. Style
  // 0 does so only for an empty name, and 41 keeps the column's name.
  const Case cases[] = {
      {R"("iStyle":40,"strName":"own")", L"first"},
      {R"("iStyle":0,"strName":"")", L"first"},
      {R"("iStyle":0,"strName":"own")", L"own"},
      {R"("iStyle":41,"strName":"own")", L"own"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    CString out;
    BuildItemReport(Item(Tree(R"("cid":"c1")", R"("strEname":"hot")", c.column)), 1, L"S", L"tv", out, CString(),
                     CString(), CString());
    EXPECT_EQ(Field(out, L"columnname"), L"tv_" + c.title);
  }
}

TEST_F(RecReportBuildersTest, RecommendationPartOnShortVideoAndFeedsChannels) {
  // Holds both kinds of recommendation fields, so the result shows which kind these channels read.
  const std::string fields = R"("cid":"c1","tag_id":"t1","algid":"g","_rec_item_id":"r")";
  for (const wchar_t* page : {L"sv", L"feeds"}) {
    SCOPED_TRACE(page);
    CString out;
    BuildItemReport(Item(Tree(fields)), 1, L"S", page, out, CString(), CString(), CString());
    EXPECT_EQ(Field(out, L"datatype"), L"2");
    // This shorter part takes tag_id and algid straight from the item. It has no reportkey, unlike
    // the part on ordinary channels.
    EXPECT_NE(out.str().find(L"&algid=g&seqnum=&reason=&reasontype=&tag_id=t1&strategyid=&plat_bucketid="),
              std::wstring::npos);
    EXPECT_EQ(Field(out, L"reportkey"), L"<absent>");
  }
  CString out;
  // The same channel without tag_id: _rec_item_id alone does not make the item a recommended one.
  BuildItemReport(Item(Tree(R"("cid":"c1","_rec_item_id":"r")")), 1, L"S", L"sv", out, CString(), CString(),
                   CString());
  EXPECT_EQ(Field(out, L"datatype"), L"1") << "short-video channels look at tag_id only";
}

TEST_F(RecReportBuildersTest, RecommendationReport) {
  CComPtr<IRkData> item = Item(Tree(R"("live_id":"L1","_type":"live","seqnum":"own")", R"("strEname":"hot")"));
  CString out(L"x");
  BuildRecReportText(item, 9, L"z", out);
  // A search backwards from place 0 can match only at the start, so this compares the beginning of
  // the report. The live_id is written as pid in place of cid and vid, and the old "x" is gone.
  EXPECT_EQ(out.str().rfind(L"cmd=9&reportkey=7&vexid=guid-1&algid=&seqnum=s9&ztid=z&pid=L1&rtype=live&", 0), 0u)
      << lx::WideToUtf8(out.str());

  CComPtr<IRkData> lone;
  ASSERT_EQ(lx::plat::ParseRkDataJson(R"({"cid":"c","seqnum":"own"})", &lone), S_OK);
  // This item has no control above it, so its own seqnum is used, reportkey is empty and mod_idx
  // is 0. Command 0 leaves out the cmd field.
  BuildRecReportText(lone, 0, L"z", out);
  EXPECT_EQ(out.str(), L"reportkey=&vexid=guid-1&algid=&seqnum=own&ztid=z&cid=c&vid=&rtype=&reason=&reasontype="
                       L"&mod_idx=0&tag_id=&bucketid_new=3&plat_bucketid=&video_rec_report=");
  CString untouched(L"u");
  BuildRecReportText(nullptr, 0, L"z", untouched);
  EXPECT_EQ(untouched.str(), L"u");
}

TEST_F(RecReportBuildersTest, GuidsAreFetchedOnce) {
  CString out;
  BuildItemReport(Item(Tree(R"("cid":"c1")")), 1, L"S", L"tv", out, CString(), CString(), CString());
  // Read after the first report, so the test does not depend on how many requests that one needed.
  const int asked = lx::plat::ServerGuidRequestCount();
  BuildItemReport(Item(Tree(R"("cid":"c1")")), 1, L"S", L"tv", out, CString(), CString(), CString());
  EXPECT_EQ(lx::plat::ServerGuidRequestCount(), asked);
  EXPECT_EQ(GetReportUserGuid().str(), L"guid-1");
}

// The poster card keeps the guid of its first report, even an empty one; the
// columns' items ask again while theirs is empty.
TEST_F(RecReportBuildersTest, ThePosterCardKeepsTheUserGuidOfItsFirstReport) {
  struct Case {
    const char* first;  // the host's guid at the first reports
    const char* later;  // and after it changed
    std::wstring poster;
    std::wstring column;
  };
  // With an empty guid at first, the poster card stays empty while the column picks up guid-late.
  // Once both have a guid, neither follows the change to guid-2.
  const Case cases[] = {
      {"", "guid-late", L"", L"guid-late"},
      {"guid-1", "guid-2", L"guid-1", L"guid-1"},
  };
  // The guid is written as vexid in the recommendation part, so the item needs _rec_item_id for
  // the field to appear at all.
  const std::string item = R"("cid":"c1","_rec_item_id":"r1")";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // A fresh platform for every row; otherwise the guid kept in the first row would still be in
    // use in the second. SetUp also sets guid-1, so the row's own guid has to be set after it.
    TearDown();
    SetUp();
    lx::plat::SetUserGuid(c.first);
    CString poster, column;
    BuildItemReport(Item(Tree(item)), 1, L"CHANNELPAGE", L"tv", poster, CString(), CString(), CString(),
                     ReportColumnRule::kPosterCard);
    BuildItemReport(Item(Tree(item)), 1, L"CHANNELPAGE", L"tv", column, CString(), CString(), CString());
    ASSERT_EQ(Field(poster, L"vexid"), lx::Utf8ToWide(c.first)) << poster.GetString();
    ASSERT_EQ(Field(column, L"vexid"), lx::Utf8ToWide(c.first)) << column.GetString();
    lx::plat::SetUserGuid(c.later);
    BuildItemReport(Item(Tree(item)), 1, L"CHANNELPAGE", L"tv", poster, CString(), CString(), CString(),
                     ReportColumnRule::kPosterCard);
    BuildItemReport(Item(Tree(item)), 1, L"CHANNELPAGE", L"tv", column, CString(), CString(), CString());
    EXPECT_EQ(Field(poster, L"vexid"), c.poster) << poster.GetString();
    EXPECT_EQ(Field(column, L"vexid"), c.column) << column.GetString();
  }
}

// Fetched once a platform: one brought up again (the next test) asks again
// and reports its own guids.
TEST_F(RecReportBuildersTest, APlatformBroughtUpAgainFetchesItsOwnGuids) {
  CString out;
  BuildItemReport(Item(Tree(R"("cid":"c1")")), 1, L"S", L"tv", out, CString(), CString(), CString());
  ASSERT_EQ(GetReportUserGuid().str(), L"guid-1");
  ASSERT_NE(out.Find(L"sg"), -1) << out.GetString();
  TearDown();
  SetUp();
  // Set after SetUp, which would put guid-1 and sg back.
  lx::plat::SetUserGuid("guid-2");
  lx::plat::SetServerGuid(L"sg-second");
  // Counted after the restart, so exactly one new request must come from the report that follows.
  const int asked = lx::plat::ServerGuidRequestCount();
  BuildItemReport(Item(Tree(R"("cid":"c1")")), 1, L"S", L"tv", out, CString(), CString(), CString());
  EXPECT_EQ(lx::plat::ServerGuidRequestCount(), asked + 1);
  // Searches for the longer text, because plain "sg" would also match the guid of the first
  // platform.
  EXPECT_NE(out.Find(L"sg-second"), -1) << out.GetString();
  EXPECT_EQ(GetReportUserGuid().str(), L"guid-2");
}

}  // namespace
