// Filter definitions: the channel's filter key, fixed pairs and fixed names;
// which model is asked (multi-level, single-level with the query, none), the
// answer told with the channel of its own request, a loaded channel told at
// once unless forced, failures, the network coming back, and the definition
// tree the models leave; which attribute readers make a missing channel item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "dromel/ChannelData.h"
#include "dromel/FilterData.h"
#include "lumenkit/FilterContentModel.h"
#include "lumenkit/FilterDefinitionModel.h"
#include "tallow/MivoCommand.h"
#include "tallow/testing/PlatformFixture.h"
#include "ChannelData/ChannelDataLookups.h"
#include "Filters/FilterDataHelper.h"
#include "Records/RkRecord.h"

namespace {

// Keeps a running record of the completion calls, so a test can compare a whole sequence with one
// vector. One call adds one entry to told and one to ids; a test that clears told alone puts the
// two out of step.
class Owner : public IFilterDataHelperCallback {
 public:
  // The id is ours: kept, and freed with the owner.
  void OnGetFilterDataComplete(BSTR bstrChannelId, BOOL bSuccess) override {
    // The empty CComBSTR is put into the vector first and then takes over the string itself with
    // Attach. Building it from the BSTR would make a second copy and leave the first with nobody
    // to free it.
    ids.emplace_back();
    ids.back().Attach(bstrChannelId);
    // The pointer is still valid here: Attach moved the duty to free it, not the characters. A
    // failed call for nodoc is recorded as "nodoc failed".
    told.push_back(std::wstring(lx::com::BstrView(bstrChannelId)) + (bSuccess ? L" ok" : L" failed"));
  }
  std::vector<std::wstring> told;
  std::vector<CComBSTR> ids;
};

// The "|" depends on the index, not on the text, so empty entries stay visible: "a", "", "b"
// become "a||b", and a trailing empty name leaves a trailing "|". An empty vector and a vector of
// one empty string both give "", so this text cannot tell them apart.
std::wstring Join(const std::vector<CComBSTR>& v) {
  std::wstring s;
  for (std::size_t i = 0; i < v.size(); ++i) s += (i ? L"|" : L"") + std::wstring(lx::com::BstrView(v[i].m_str));
  return s;
}

// The area row has a "current" of 5 beside a "default" of -1, so the tree test can tell the two
// getters apart. Its position after sort also fixes the child index that test uses.
const char* kDoco = R"({"definitions": {"rows": [
  {"id": "sort", "caption": "排序", "default": "1", "options": [{"id": "1", "caption": "最热"}, {"id": "2", "caption": "最新"}]},
  {"id": "area", "caption": "地区", "default": "-1", "current": "5",
   "options": [{"id": "-1", "caption": "全部"}, {"id": "5", "caption": "内地"}]}]}})";
// The first type has no "datakey" and the second has one, which covers both the fallback and the
// own key. The default is the second type, so reading the first type by mistake would show.
const char* kKids = R"({"definitions": {"default": "t2", "types": [
  {"id": "t1", "caption": "动画", "rows": [{"id": "age", "caption": "年龄", "options": [{"id": "3", "caption": "3岁"}]}]},
  {"id": "t2", "caption": "儿歌", "datakey": "kidssongs", "rows": []}]}})";

// Sets up three kinds of channel: doco with sourcetype, kids with mulfilter, and plain with
// neither, for which no model is asked. The documents are loaded under the channel ids, so a
// request for doco or kids can be answered.
class FilterDataHelperTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::SetChannelAttribute(L"doco", L"sourcetype", L"1");
    lx::plat::SetChannelAttribute(L"doco", L"filterVersion", L"v2");
    lx::plat::SetChannelAttribute(L"kids", L"mulfilter", L"1");
    lx::plat::SetChannelAttribute(L"plain", L"filtername", L"plain&pay=1");
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"doco", kDoco));
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"kids", kKids));
  }
  // Answers arrive through the UI loop and not inside the request, so a test has to pump before it
  // reads what the owner was told. Leaving the pump out is how the tests prove that something was
  // told at once.
  static void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }
  // Held by the fixture, so it outlives the helpers, which are locals of the test bodies and keep
  // a pointer to it.
  Owner m_owner;
};

TEST_F(FilterDataHelperTest, FilterKeyFixedPairsAndNames) {
  struct Case {
    const char* name;
    const wchar_t* channel;
    const wchar_t* filtername;  // null: no attribute
    const wchar_t* key;
    const wchar_t* pairs;
    const wchar_t* names;
  };
  // For tv with "&a=1&b=2" the text before the first "&" is empty, so the key is the two-letter
  // id. Two characters are dropped, "=1&b=2" is left, and the pairs begin after its "&": "b=2". In
  // the names a pair is cut at its "=", except that a sort pair is kept whole with its value.
  const Case kCases[] = {
      {"key, then pairs", L"c1", L"k&a=1&sort=2", L"k", L"a=1&sort=2", L"a|sort=2"},
      {"no \"&\": the channel id, no pairs", L"c2", L"k", L"c2", L"", L""},
      // The key's length is dropped before the "&" is looked for, also when
      // the key is the channel id.
      {"a leading \"&\"", L"tv", L"&a=1&b=2", L"tv", L"b=2", L"b"},
      {"a channel id longer than the attribute", L"longchannel", L"&a=1", L"longchannel", L"", L""},
      {"a piece without \"=\" names nothing", L"c3", L"k&type=1&sort=4&year", L"k", L"type=1&sort=4&year",
       L"type|sort=4|"},
      {"an empty piece stays", L"c4", L"k&a=1&&b=2", L"k", L"a=1&&b=2", L"a||b"},
      {"only a name containing sort is not sort", L"c5", L"k&sorttype=1", L"k", L"sorttype=1", L"sorttype"},
      {"no attribute", L"c6", nullptr, L"c6", L"", L""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // With null the attribute is not set at all, which is a different case from setting it to an
    // empty text.
    if (c.filtername) lx::plat::SetChannelAttribute(c.channel, L"filtername", c.filtername);
    CComBSTR bstrKey;
    GetChannelFilterKey(bstrKey, CComBSTR(c.channel));
    EXPECT_EQ(bstrKey, c.key);
    EXPECT_EQ(CFilterDataHelper::GetFixedFilterPairs(CComBSTR(c.channel)), c.pairs);
    EXPECT_EQ(Join(CFilterDataHelper::GetFixedFilterNames(CComBSTR(c.channel))), c.names);
  }
}

// A reader that makes the item changes the channel list as a side effect of a plain read. The
// table pins down which readers do this, so that a change to one of them does not silently add or
// stop adding items.
TEST_F(FilterDataHelperTest, WhichReadersMakeAMissingChannelItem) {
  struct Case {
    const char* name;
    const wchar_t* channel;
    // A plain function pointer is enough because the lambdas capture nothing. It gives one shape
    // to member calls, static calls and the free function with its out parameter.
    void (*read)(const CComBSTR&);
    bool made;
  };
  const Case kCases[] = {
      {"mulfilter", L"m1", [](const CComBSTR& id) { CFilterDataHelper(nullptr).GetMulFilter(id); }, true},
      {"sourcetype", L"m2", [](const CComBSTR& id) { CFilterDataHelper(nullptr).GetSourceType(id); }, true},
      {"isOldType", L"m3", [](const CComBSTR& id) { CFilterDataHelper(nullptr).IsOldType(id); }, true},
      {"filterVersion", L"m5", [](const CComBSTR& id) { CFilterDataHelper::GetFilterVersion(id); }, false},
      {"fixed pairs", L"m6", [](const CComBSTR& id) { CFilterDataHelper::GetFixedFilterPairs(id); }, false},
      {"filter key", L"m7",
       [](const CComBSTR& id) {
         CComBSTR bstrKey;
         GetChannelFilterKey(bstrKey, id);
       },
       false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The item must be absent beforehand, or finding it afterwards would prove nothing. A made
    // item stays in the list, so the cases use different channels.
    ASSERT_FALSE(GetChannelRecord(c.channel));
    c.read(CComBSTR(c.channel));
    CComPtr<IRkData> spItem = GetChannelRecord(c.channel);
    EXPECT_EQ(spItem != nullptr, c.made);
    if (spItem) {
      EXPECT_EQ(rk_record::Text(spItem, L"mulfilter"), L"") << "made empty";
    }
  }
  // An empty id still names no item.
  CFilterDataHelper(nullptr).GetMulFilter(CComBSTR(L""));
  EXPECT_FALSE(GetChannelRecord(L""));
}

// The helper's channel readers keep to the channel list it took when made.
TEST_F(FilterDataHelperTest, TheChannelReadersUseTheListTakenAtConstruction) {
  // One helper is made while the list is present and the other while it is absent, and both are
  // then read in the opposite state. An answer that followed the present list instead of the one
  // taken by the constructor would fail in both halves.
  lx::plat::SetChannelAttribute(L"old", L"isOldType", L"1");
  CFilterDataHelper helper(nullptr);
  lx::plat::SetDromelChannelListAbsent(true);
  CFilterDataHelper without(nullptr);
  EXPECT_TRUE(helper.IsOldType(CComBSTR(L"old")));
  EXPECT_EQ(helper.GetMulFilter(CComBSTR(L"kids")), L"1");
  EXPECT_EQ(helper.GetSourceType(CComBSTR(L"doco")), L"1");
  lx::plat::SetDromelChannelListAbsent(false);
  // The list is back by now, yet this helper took none, so it answers FALSE and an empty text
  // although old and kids both have their attributes.
  EXPECT_FALSE(without.IsOldType(CComBSTR(L"old")));
  EXPECT_EQ(without.GetMulFilter(CComBSTR(L"kids")), L"");
}

TEST_F(FilterDataHelperTest, WhichModelIsAsked) {
  struct Case {
    const char* name;
    const wchar_t* channel;
    // Handed on as the third argument of the request. For a channel already loaded, 2 is answered
    // from what is there and 3 asks again, as the test of the loaded channel shows.
    int kind;
    bool asked, multi;
    const wchar_t* told;  // after the answers
  };
  const Case kCases[] = {
      {"single-level with its query", L"doco", 2, true, false, L"doco ok"},
      {"multi-level", L"kids", 3, true, true, L"kids ok"},
      {"neither: nothing", L"plain", 2, false, false, nullptr},
      {"an empty id: nothing", L"", 3, false, false, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Drops the definitions of the case before, so that a request is not answered from them. The
    // request log is compared with its size before the call, not with zero.
    lx::plat::ResetFilterData();
    m_owner.told.clear();
    const std::size_t nBefore = lx::plat::FilterDefinitionRequests().size();
    CFilterDataHelper helper(&m_owner);
    helper.RequestFilterData(CComBSTR(c.channel), CComBSTR(L"area=5&sort=1"), c.kind);
    // Read before the pump: an answer from a model must not reach the owner while the request call
    // is still running.
    EXPECT_TRUE(m_owner.told.empty()) << "told inside the request";
    Pump();
    const auto requests = lx::plat::FilterDefinitionRequests();
    // An ASSERT, because back() below needs at least one request in the list.
    ASSERT_EQ(requests.size(), nBefore + (c.asked ? 1 : 0));
    if (c.asked) {
      EXPECT_EQ(requests.back().bMulti, c.multi);
      EXPECT_EQ(requests.back().channelId, c.channel);
      // The same query is passed in each case, but the multi-level model is asked without it;
      // doco's request carries "area=5&sort=1" unchanged.
      EXPECT_EQ(requests.back().query, c.multi ? L"" : L"area=5&sort=1");
    }
    EXPECT_EQ(m_owner.told, c.told ? std::vector<std::wstring>{c.told} : std::vector<std::wstring>{});
  }
}

// Three requests for one channel: the first goes to the model, the second with 2 is told with no
// new request, the third with 3 goes to the model again. So two requests in the log stand against
// three calls to the owner.
TEST_F(FilterDataHelperTest, ALoadedChannelIsToldAtOnceUnlessForced) {
  CFilterDataHelper helper(&m_owner);
  helper.RequestFilterData(CComBSTR(L"doco"), nullptr, 2);
  Pump();
  ASSERT_EQ(lx::plat::FilterDefinitionRequests().size(), 1u);
  EXPECT_TRUE(helper.IsFilterDataLoaded());
  helper.RequestFilterData(CComBSTR(L"doco"), nullptr, 2);
  // There is no pump between the second request and this line, so its "doco ok" can only have come
  // inside the call.
  EXPECT_EQ(m_owner.told, (std::vector<std::wstring>{L"doco ok", L"doco ok"})) << "the second at once";
  EXPECT_EQ(lx::plat::FilterDefinitionRequests().size(), 1u);
  helper.RequestFilterData(CComBSTR(L"doco"), nullptr, 3);
  Pump();
  EXPECT_EQ(lx::plat::FilterDefinitionRequests().size(), 2u);
  EXPECT_EQ(m_owner.told.size(), 3u);
}

// The owner is handed a copy of the id that it keeps past the call.
TEST_F(FilterDataHelperTest, TheToldIdIsTheOwnersCopy) {
  CFilterDataHelper helper(&m_owner);
  helper.RequestFilterData(CComBSTR(L"doco"), nullptr, 2);
  Pump();
  // The first id came with the model's answer and this one comes from the immediate path, so both
  // ways of telling the owner are covered.
  helper.RequestFilterData(CComBSTR(L"doco"), nullptr, 2);
  ASSERT_EQ(m_owner.ids.size(), 2u);
  for (const CComBSTR& id : m_owner.ids) {
    // The pointers are compared, not the texts. If they were equal, the owner and the helper would
    // both free the same string.
    EXPECT_NE(id.m_str, helper.GetCurrentID().m_str);
    EXPECT_EQ(std::wstring(lx::com::BstrView(id.m_str)), L"doco");
  }
}

// The nodoc channel has a sourcetype but no document, so its request fails. Both requests are made
// before the pump: when the first answer arrives the helper already stands on kids, and still the
// owner must hear nodoc.
TEST_F(FilterDataHelperTest, EachAnswerCarriesTheChannelOfItsRequest) {
  lx::plat::SetChannelAttribute(L"nodoc", L"sourcetype", L"1");
  CFilterDataHelper helper(&m_owner);
  helper.RequestFilterData(CComBSTR(L"nodoc"), nullptr, 3);
  helper.RequestFilterData(CComBSTR(L"kids"), nullptr, 3);
  Pump();
  EXPECT_EQ(m_owner.told, (std::vector<std::wstring>{L"nodoc failed", L"kids ok"}));
  EXPECT_EQ(helper.GetCurrentID(), L"kids");
}

TEST_F(FilterDataHelperTest, FailuresTheNetworkAndAGoneHelper) {
  // With 7 set, the request fails although doco has its document; -1 below lets requests be
  // answered from the documents again.
  lx::plat::SetFilterDefinitionResult(7);
  {
    CFilterDataHelper helper(&m_owner);
    helper.RequestFilterData(CComBSTR(L"doco"), nullptr, 2);
    Pump();
    EXPECT_EQ(m_owner.told, std::vector<std::wstring>{L"doco failed"});
    EXPECT_FALSE(helper.IsFilterDataLoaded());
    lx::plat::SetFilterDefinitionResult(-1);
    // The network back asks again; a lost network only logs.
    lx::plat::SetNetConnected(false, true);
    Pump();
    EXPECT_EQ(lx::plat::FilterDefinitionRequests().size(), 1u);
    lx::plat::SetNetConnected(true, true);
    Pump();
    EXPECT_EQ(lx::plat::FilterDefinitionRequests().size(), 2u);
    EXPECT_EQ(m_owner.told, (std::vector<std::wstring>{L"doco failed", L"doco ok"}));
    // Left unanswered on purpose: the helper goes out of scope with this request pending, and the
    // pump after the block must not reach the owner through it.
    helper.RequestFilterData(CComBSTR(L"kids"), nullptr, 3);
  }
  Pump();
  EXPECT_EQ(m_owner.told.size(), 2u) << "an answer after the helper went reaches nobody";
  // The helper heard the network change while it lived. No sink may be left behind, or the next
  // change would call into a destroyed object.
  EXPECT_EQ(lx::plat::GetCommandHubState().commandSinks, 0u);
}

// The helpers have no owner here, so this also shows that an answer is taken in with nobody to
// tell. The children keep the order of the document: child 1 of doco is area, and child 1 of area
// is the option 5.
TEST_F(FilterDataHelperTest, TheDefinitionTreeTheModelsLeave) {
  CFilterDataHelper helper(nullptr);
  helper.RequestFilterData(CComBSTR(L"doco"), nullptr, 2);
  helper.RequestFilterData(CComBSTR(L"kids"), nullptr, 2);
  Pump();
  CComPtr<IDromelFilterNode> spRoot, spDoco, spKids;
  ASSERT_EQ(lx::plat::GetFilterDataSource(&spRoot), S_OK);
  ASSERT_EQ(spRoot->GetNodeByName(L"doco", FALSE, &spDoco), S_OK);
  LONG n = 0;
  spDoco->GetChildCount(&n);
  ASSERT_EQ(n, 2);
  CComPtr<IDromelFilterNode> spArea, spOption;
  spDoco->GetChildAt(1, &spArea);
  CComBSTR bstrId, bstrCaption, bstrDefault, bstrCurrent;
  spArea->GetId(&bstrId);
  spArea->GetCaption(&bstrCaption);
  spArea->GetDefaultValue(&bstrDefault);
  spArea->GetCurrentValue(&bstrCurrent);
  EXPECT_EQ(bstrId, L"area");
  EXPECT_EQ(bstrCaption, L"地区");
  EXPECT_EQ(bstrDefault, L"-1");
  EXPECT_EQ(bstrCurrent, L"5");
  spArea->GetChildAt(1, &spOption);
  CComBSTR bstrOption;
  spOption->GetCaption(&bstrOption);
  EXPECT_EQ(bstrOption, L"内地");
  ASSERT_EQ(spRoot->GetNodeByName(L"kids", FALSE, &spKids), S_OK);
  CComBSTR bstrType;
  // On a multi-level document the default of the top node is the id of the chosen type, not an
  // option's value.
  spKids->GetDefaultValue(&bstrType);
  EXPECT_EQ(bstrType, L"t2");
  spKids->GetChildCount(&n);
  EXPECT_EQ(n, 2);
  // Each type names the list of its results: its own "datakey", else the
  // document's key.
  for (const auto& [index, key] : {std::pair{0, L"kids"}, std::pair{1, L"kidssongs"}}) {
    CComPtr<IDromelFilterNode> spType;
    ASSERT_EQ(spKids->GetChildAt(index, &spType), S_OK);
    CComBSTR bstrKey;
    spType->GetText(L"datakey", &bstrKey);
    EXPECT_EQ(std::wstring(lx::com::BstrView(bstrKey)), key) << index;
  }
}

}  // namespace
