// What a click on a channel-list item opens, in the builder's decision order.
#include "ColumnSupport/PlayChannelItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/RkDataJson.h"
#include "basalt/testing/ParsedRecord.h"
#include "com/ComPtr.h"
#include "dromel/ChannelData.h"
#include "ledger/CommonInfo.h"
#include "mivobase/MivoBase.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::ParsedRecord;

class PlayChannelItemTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Maps each field name to itself, so the items below can simply use cid, vid, pc_url and
    // link_addr as their JSON keys.
    for (const wchar_t* key : {L"cid", L"vid", L"pc_url", L"link_addr"}) business::SetCommonInfo(key, key);
    // The first address takes both ids and the second only a cover id. The %d is not filled by the
    // helper under test, so it is still there in the expected address.
    lx::plat::SetLiveServerUrl(L"URL_VSITE_CID_VID", L"https://vsite.example/%s/%s?r=%d");
    lx::plat::SetLiveServerUrl(L"URL_VSITE_CID", L"https://vsite.example/%s");
  }
};

TEST_F(PlayChannelItemTest, DecisionOrder) {
  struct Case {
    const char* name;
    const char* item;  // null: no item
    const wchar_t* commonIgnoreVid;  // "officia_ignore_vid" template, or null
    // The host's answer to every command of the row. A row that expects 0 with a command listed
    // was refused by the host; one that expects 0 with no command never got that far.
    BOOL bHostAccepts;
    BOOL bNoGuessJump;
    // Used as the cover id only when the item has none of its own.
    const wchar_t* fallbackCid;
    BOOL expected;
    // Commands are compared as a whole list, so an extra or repeated one fails the row as well.
    // Addresses opened without a host command are listed apart in urls.
    std::vector<std::wstring> commands;
    std::vector<std::wstring> urls;
  };
  // The stag "s&1" and the statistics text "p=1" from the call below, escaped so that & becomes
  // %26 and = becomes %3D. It is added to commands built from ids and to an sso pc_url that has an
  // id key but no stag yet.
  const std::wstring kTail = L"&stag=s%261&playstatisic=p%3D1";
  // The rows go from interaction items through pc_url and the cover and video ids to the account
  // page and link_addr. An item with both pc_url and cid runs its pc_url. For the guess jump, what
  // follows jumpGuessChannel= to the end of pc_url is moved behind tab=. So
  // "jumpGuessChannel=tv&filtervalue=f1" gives "tab=tv&filtervalue=f1", but with the filter value
  // standing first only "tab=tv" is left.
  const Case cases[] = {
      {"no item", nullptr, nullptr, TRUE, FALSE, L"", 0, {}, {}},
      {"interaction item opens the vsite page", R"({"interaction_type_id":"8257065","cid":"c1","vid":"v&1"})",
       nullptr, TRUE, FALSE, L"", 1, {}, {L"https://vsite.example/c1/v%261?r=%d"}},
      {"interaction item without ids goes on", R"({"interaction_type_id":"8257065","short_vid":"s9"})", nullptr,
       TRUE, FALSE, L"", 1, {L"mivo://sso/videoid=s9" + kTail}, {}},
      {"not an interaction type", R"({"interaction_type_id":"1","cid":"c1"})", nullptr, TRUE, FALSE, L"", 1,
       {L"mivo://sso/vbarid=c1" + kTail}, {}},
      {"sso pc_url gets stag and statistics", R"({"pc_url":"mivo://sso/pid=7","cid":"c1"})", nullptr, TRUE, FALSE,
       L"", 1, {L"mivo://sso/pid=7" + kTail}, {}},
      {"pc_url with stag runs unchanged", R"({"pc_url":"mivo://sso/pid=7&stag=x"})", nullptr, TRUE, FALSE, L"", 1,
       {L"mivo://sso/pid=7&stag=x"}, {}},
      {"sso later in the text is no client command", R"({"pc_url":"x mivo://sso/pid=7"})", nullptr, TRUE, FALSE,
       L"", 0, {}, {}},
      {"sso without an id key runs unchanged", R"({"pc_url":"mivo://sso/login=1"})", nullptr, TRUE, FALSE, L"", 1,
       {L"mivo://sso/login=1"}, {}},
      {"guess-channel jump", R"({"pc_url":"mivo://openchannel/jumpGuessChannel=tv&filtervalue=f1"})", nullptr,
       TRUE, FALSE, L"", 1, {L"mivo://openchannel/tab=tv&filtervalue=f1"}, {}},
      {"guess-channel jump carries the whole rest of pc_url",
       R"({"pc_url":"mivo://openchannel/jumpGuessChannel=a=b&sort=1&filtervalue=f1"})", nullptr, TRUE, FALSE, L"",
       1, {L"mivo://openchannel/tab=a=b&sort=1&filtervalue=f1"}, {}},
      {"guess-channel jump after a filter value standing first",
       R"({"pc_url":"mivo://openchannel/filtervalue=f1&jumpGuessChannel=tv"})", nullptr, TRUE, FALSE, L"", 1,
       {L"mivo://openchannel/tab=tv"}, {}},
      {"guess-channel key inside a longer name still jumps",
       R"({"pc_url":"mivo://openchannel/xjumpGuessChannel=tv&filtervalue=f1"})", nullptr, TRUE, FALSE, L"", 1,
       {L"mivo://openchannel/tab=tv&filtervalue=f1"}, {}},
      {"guess-channel jump turned off", R"({"pc_url":"mivo://openchannel/jumpGuessChannel=tv&filtervalue=f1"})",
       nullptr, TRUE, TRUE, L"", 1, {L"mivo://openchannel/jumpGuessChannel=tv&filtervalue=f1"}, {}},
      {"guess-channel jump without a filter value",
       R"({"pc_url":"mivo://openchannel/jumpGuessChannel=tv&filtervalue="})", nullptr, TRUE, FALSE, L"", 1,
       {L"mivo://openchannel/jumpGuessChannel=tv&filtervalue="}, {}},
      {"script handler from data is refused", R"({"pc_url":"mivo://WebCallHandler/handleName=logout"})", nullptr,
       TRUE, FALSE, L"", 0, {}, {}},
      {"local play from data is refused", R"({"pc_url":"mivo://playlocal/file=/etc/passwd"})", nullptr, TRUE, FALSE,
       L"", 0, {}, {}},
      {"a name that only starts like an allowed one is refused", R"({"pc_url":"mivo://ssox/pid=7"})", nullptr, TRUE,
       FALSE, L"", 0, {}, {}},
      {"web page pc_url reaches the host", R"({"pc_url":"https://example.com/p?a=1"})", nullptr, TRUE, FALSE, L"", 1,
       {L"https://example.com/p?a=1"}, {}},
      {"pc_url refused by the host", R"({"pc_url":"mivo://sso/pid=7&stag=x"})", nullptr, FALSE, FALSE, L"", 0,
       {L"mivo://sso/pid=7&stag=x"}, {}},
      {"cover and video id", R"({"cid":"c1","vid":"v1"})", nullptr, TRUE, FALSE, L"", 1,
       {L"mivo://sso/vbarid=c1&videoid=v1" + kTail}, {}},
      {"video id ignored", R"({"cid":"c1","vid":"v1"})", L"1", TRUE, FALSE, L"", 1,
       {L"mivo://sso/vbarid=c1" + kTail}, {}},
      {"fallback cover id", R"({"vid":"v1"})", nullptr, TRUE, FALSE, L"fb", 1,
       {L"mivo://sso/vbarid=fb&videoid=v1" + kTail}, {}},
      {"own cover id wins over the fallback", R"({"cid":"c1"})", nullptr, TRUE, FALSE, L"fb", 1,
       {L"mivo://sso/vbarid=c1" + kTail}, {}},
      {"hostile id cannot add keys", R"({"cid":"c1&logout=1"})", nullptr, TRUE, FALSE, L"", 1,
       {L"mivo://sso/vbarid=c1%26logout%3D1" + kTail}, {}},
      {"play refused by the host", R"({"cid":"c1"})", nullptr, FALSE, FALSE, L"", 0,
       {L"mivo://sso/vbarid=c1" + kTail}, {}},
      {"vcuid wins over vuid", R"({"vuid":"u1","vcuid":"u2"})", nullptr, TRUE, FALSE, L"", 1,
       {L"mivo://openAccountPage/accountId=u2&type=vcuid"}, {}},
      {"account page refused: the host's answer", R"({"vuid":"u1"})", nullptr, FALSE, FALSE, L"", 0,
       {L"mivo://openAccountPage/accountId=u1&type=vuid"}, {}},
      {"web link in capitals", R"({"link_addr":"HTTPS://example.com/a"})", nullptr, TRUE, FALSE, L"", 1, {},
       {L"HTTPS://example.com/a"}},
      {"other scheme refused", R"({"link_addr":"file://c/a"})", nullptr, TRUE, FALSE, L"", 0, {}, {}},
      {"nothing to open", R"({"title":"x"})", nullptr, TRUE, FALSE, L"", 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorded commands, the opened addresses and the host's answer belong to the platform,
    // not to the row, so they are set afresh each time.
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ResetMivoBase();
    lx::plat::SetOpenMivoDefaultResult(c.bHostAccepts);
    // Written even when the row has no template; otherwise the "1" of the row that ignores the
    // video id would also apply to the rows after it.
    business::SetCommonInfo(L"officia_ignore_vid", c.commonIgnoreVid ? c.commonIgnoreVid : L"");
    CComPtr<IRkData> spItem = c.item ? ParsedRecord(c.item) : nullptr;
    EXPECT_EQ(Kiro_PlayChannelItem(spItem, L"s&1", L"p=1", 0, CComBSTR(c.fallbackCid), c.bNoGuessJump), c.expected);
    EXPECT_EQ(lx::plat::OpenMivoCommands(), c.commands);
    EXPECT_EQ(lx::plat::OpenedUrls(), c.urls);
  }
}

// The play source is recorded as the caller gave it; the guess jump leaves
// a copy of the item under its filter value.
TEST_F(PlayChannelItemTest, SourceInfoAndGuessChannelCopy) {
  CComPtr<IRkData> spItem =
      ParsedRecord(R"({"pc_url":"mivo://openchannel/jumpGuessChannel=tv&filtervalue=f1","title":"T"})");
  // Must succeed first, since the checks below read what this call leaves behind.
  ASSERT_TRUE(Kiro_PlayChannelItem(spItem, L"s", L"p=1&q", 0, CComBSTR(L""), FALSE));
  // Stored with its plain &, while the same text is escaped when it goes into a command.
  EXPECT_EQ(Kiro_GetSourceInfo(), CString(L"p=1&q"));
  CComPtr<IDromelChannelData> spData;
  lx::plat::GetDromelChannelData(&spData);
  CComPtr<IRkData> spNamed, spList, spChild;
  spData->GetNamedDataRoot(&spNamed);
  ASSERT_TRUE(spNamed);
  // Asked for with FALSE, where the tests that build nodes pass TRUE, so the list must already be
  // there from the jump.
  spNamed->GetChild(L"TempChannelPageList", FALSE, &spList);
  ASSERT_TRUE(spList);
  // The filter value of pc_url, f1, is the name under which the copy is kept.
  spList->GetChild(L"f1", FALSE, &spChild);
  ASSERT_TRUE(spChild);
  CComBSTR bstrTitle;
  // The title was not part of the command, so finding it shows that the item's other fields were
  // copied too.
  spChild->GetString(L"title", &bstrTitle, L"");
  EXPECT_EQ(std::wstring(lx::com::BstrView(bstrTitle)), L"T");
}

// Templates are filled by their placeholders only; a template with the wrong
// count gives no address.
class BuildVsiteUrlTest : public lx::plat::testing::PlatformFixture {};

TEST_F(BuildVsiteUrlTest, PlaceholdersAreFilledExplicitly) {
  // The closing "100%" is no placeholder and has to come through as it is. Each of the three
  // templates has a different shape, so the result also tells which one was chosen.
  lx::plat::SetLiveServerUrl(L"URL_VSITE_CID_VID", L"https://v/%s?x=%s&p=100%");
  lx::plat::SetLiveServerUrl(L"URL_VSITE_CID", L"https://v/%s/%s");
  lx::plat::SetLiveServerUrl(L"URL_VSITE_SINGLE_VID", L"https://v/%d/%s");
  EXPECT_EQ(BuildVsiteUrl(L"c", L"v 1"), L"https://v/c?x=v%201&p=100%");
  // With a cover id alone there is one value for two %s, so the result is empty.
  EXPECT_EQ(BuildVsiteUrl(L"c", L""), L"");
  // With a video id alone the single-video template is used: its one %s is filled and the %d stays
  // as text.
  EXPECT_EQ(BuildVsiteUrl(L"", L"v"), L"https://v/%d/v");
  EXPECT_EQ(BuildVsiteUrl(L"", L""), L"");
}

TEST(RankSortTypeTest, StartsAt41AndKeepsTheChoice) {
  EXPECT_EQ(GetRankSortType(), 41);
  SetRankSortType(7);
  EXPECT_EQ(GetRankSortType(), 7);
  // The choice outlives the call that made it, so the starting value is put back; otherwise a
  // repeated run in the same process would begin with 7.
  SetRankSortType(41);
}

}  // namespace
