// The control-list model appends a catalogue batch to the column's list node
// in the data tree and answers on a later turn with the request's name;
// refusals, failures, delays and stale ids are settable.
#include "lumenkit/KboCHControlListModel.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "lumenkit/RankListStore.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Flattens each answer to one line, "method result has-next context id", so a test compares a
// whole answer with one string. The last argument is not recorded. A null or empty context leaves
// two spaces in a row, as in "2 0 0  3".
class Answers : public lx::com::TComObject<Answers, IKboModelCallback> {
 public:
  // In order of arrival. Tests read the last element for the newest answer, or clear the vector
  // first when they want to count answers.
  std::vector<std::wstring> got;
  STDMETHODIMP OnRequestFinish(int method, ULONG result, BOOL bHasNext, BSTR context, LONG id, BSTR) override {
    got.push_back(std::to_wstring(method) + L" " + std::to_wstring(result) + L" " + std::to_wstring(bHasNext) + L" " +
                  (context ? context : L"") + L" " + std::to_wstring(id));
    return S_OK;
  }
};

// Three levels matter here: the module m1, its one entry e0 (strEname "tv_0"), and the entry's
// first child tab0, which is the list node holding a and b. Cids() walks child 0 of child 0 to
// reach it.
constexpr const char* kModule = R"({"@name": "m1", "strName": "热播", "@items": [
  {"@name": "e0", "strEname": "tv_0", "@items": [{"@name": "tab0", "@items": [{"cid": "a"}, {"cid": "b"}]}]}]})";
// The request's context is an index into pages: "0" picks c, "1" picks d and e, and "9" finds
// nothing. An empty context also picks batch 0 but replaces the list instead of adding to it.
constexpr const char* kBatches = R"({"pages": [[{"cid": "c"}], [{"cid": "d"}, {"cid": "e"}]]})";

class KboCHControlListModelTest : public lx::plat::testing::PlatformFixture {
 protected:
  // The base SetUp runs first. The module is then hung under the page "tv" and the batches are
  // loaded under "tv_0", the names Request() passes, so a change to either name has to be made in
  // both places.
  void SetUp() override {
    PlatformFixture::SetUp();
    CComPtr<IDromelChannelData> data;
    ASSERT_EQ(S_OK, lx::plat::GetDromelChannelData(&data));
    CComPtr<IRkData> root, page;
    data->GetDataRoot(&root);
    // TRUE creates the page node if it is missing, so page can be used right away.
    root->GetChild(L"tv", TRUE, &page);
    ASSERT_EQ(S_OK, lx::plat::ParseRkDataJson(kModule, &module));
    page->AppendChild(module);
    ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(L"tv_0", kBatches));
    ASSERT_EQ(S_OK, lx::com::ClassRegistry::Instance().Create(L"Lumenkit.dll", CLSID_KboCHControlListModel,
                                                              __uuidof(IKboCHControlListModel),
                                                              reinterpret_cast<void**>(&model)));
    // Attach takes over the pointer without adding a reference of its own.
    answers.Attach(Answers::CreateInstance());
  }

  // Sends a request in column mode 4, where context alone decides which batch comes and whether it
  // replaces or appends. The HRESULT tells whether the request was accepted; the outcome comes
  // later through answers.
  HRESULT Request(const wchar_t* context, LONG* id) {
    return model->RequestControlList(2, 2, CComBSTR(L"tv"), CComBSTR(L"m1"), CComBSTR(L"tv_0"), CComBSTR(context),
                                     CComBSTR(L""), 4, TRUE, answers, 1, id, CComBSTR(L"sort=41"), 2);
  }
  // The cids of the column's list, joined.
  std::wstring Cids() {
    CComPtr<IRkData> entry, list;
    module->GetChildAt(0, &entry);
    entry->GetChildAt(0, &list);
    std::wstring out;
    for (int i = 0; i < list->GetChildCount(); ++i) {
      // Declared inside the loop so that each pass hands over an empty pointer and an empty
      // string, and nothing is carried over from the item before.
      CComPtr<IRkData> item;
      list->GetChildAt(i, &item);
      CComBSTR cid;
      item->GetString(L"cid", &cid, L"");
      // A null BSTR counts as an empty string, but adding a null pointer to a std::wstring is
      // undefined, hence the test.
      out += cid.m_str ? cid.m_str : L"";
    }
    return out;
  }
  std::wstring EntryText(const wchar_t* key) {
    CComPtr<IRkData> entry;
    module->GetChildAt(0, &entry);
    CComBSTR text;
    entry->GetString(key, &text, L"");
    return text.m_str ? text.m_str : L"";
  }
  int EntryInt(const wchar_t* key) {
    CComPtr<IRkData> entry;
    module->GetChildAt(0, &entry);
    int n = -1;
    // The default of -1 keeps a missing key apart from a stored 0 or 1, so a has-next flag that
    // was not written fails the comparison.
    entry->GetInt(key, &n, -1);
    return n;
  }

  // The same object that hangs in the data tree, not a copy: what the model writes there is
  // visible through this pointer.
  CComPtr<IRkData> module;
  CComPtr<IKboCHControlListModel> model;
  CComPtr<Answers> answers;
};

TEST_F(KboCHControlListModelTest, AppendsTheBatchAfterTheCallAndNamesTheRequest) {
  LONG id = 0;
  ASSERT_EQ(S_OK, Request(L"1", &id));
  EXPECT_EQ(1, id);
  EXPECT_TRUE(answers->got.empty()) << "no answer inside the call";
  EXPECT_EQ(L"ab", Cids()) << "nothing written before the answer";
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(1u, answers->got.size());
  EXPECT_EQ(L"2 0 0 kbo.CHControlListRequest 1", answers->got[0]);
  EXPECT_EQ(L"abde", Cids()) << "the batch goes to the same list node";
  // The entry itself keeps the paging state. Batch 1 was served, so the stored context is 1 + 1 =
  // 2, and with two batches in all the has-next flag beside it is 0.
  EXPECT_EQ(L"2", EntryText(L"strPageContext"));
  EXPECT_EQ(0, EntryInt(L"bHasNextPagea"));

  // From the start: the first batch replaces the list.
  ASSERT_EQ(S_OK, Request(L"", &id));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // The id counts on to 2 within the test. Batch 0 was served and batch 1 remains, so has-next is
  // 1.
  EXPECT_EQ(L"2 0 1 kbo.CHControlListRequest 2", answers->got.back());
  EXPECT_EQ(L"c", Cids());
  EXPECT_EQ(1, EntryInt(L"bHasNextPagea"));

  // Requests are kept in the order they were made, so index 0 is the one with context "1".
  auto requests = lx::plat::ControlListRequests();
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ(L"m1", requests[0].moduleName);
  EXPECT_EQ(L"sort=41", requests[0].query);
  EXPECT_EQ(4, requests[0].lColumnMode);
}

// A feed column's insert request puts the next batch of the list's insert
// list right after the playing item; its batches are used one by one.
TEST_F(KboCHControlListModelTest, AFeedInsertPutsTheNextInsertItemAfterThePlayingOne) {
  ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(L"tv_0_insert", R"({"pages": [[{"cid": "x"}], [{"cid": "y"}]]})"));
  // The rows run in order on one list and use up the insert batches. Starting from "ab", after = 0
  // puts x behind index 0, giving "axb"; after = 2 puts y behind b, giving "axby". The last two
  // rows find both batches used, so they answer result 1 and leave the list as it is.
  struct Case {
    LONG mode;
    LONG after;
    const wchar_t* cids;
    int result;
  } cases[] = {{70, 0, L"axb", 0}, {72, 2, L"axby", 0}, {70, 0, L"axby", 1}, {70, 9, L"axby", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    LONG id = 0;
    // The playing item is named twice, as the plain vid "a" and in the query "vid=a"; c.after
    // gives its index in the list.
    ASSERT_EQ(S_OK, model->RequestControlList(2, 2, CComBSTR(L"tv"), CComBSTR(L"m1"), CComBSTR(L"tv_0"), CComBSTR(L""),
                                              CComBSTR(L"a"), c.mode, 0, answers, 1, &id, CComBSTR(L"vid=a"),
                                              c.after));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    // Has-next is 0 in all rows, even in the first, where the batch with y is still to come. An
    // insert answer therefore does not tell whether more inserts remain.
    EXPECT_EQ(std::to_wstring(2) + L" " + std::to_wstring(c.result) + L" 0 kbo.CHControlListRequest " +
                  std::to_wstring(id),
              answers->got.back());
    EXPECT_EQ(c.cids, Cids());
  }
  // A request without the playing vid pages as any other.
  LONG id = 0;
  // The mode is still 70 and an index is still passed, but vid and query are empty. Context "1"
  // then picks batch 1 of the ordinary list tv_0, and d and e go to the end.
  ASSERT_EQ(S_OK, model->RequestControlList(2, 2, CComBSTR(L"tv"), CComBSTR(L"m1"), CComBSTR(L"tv_0"), CComBSTR(L"1"),
                                            CComBSTR(L""), 70, 0, answers, 1, &id, CComBSTR(L""), 2));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(L"axbyde", Cids());
}

// The star column's entry holds its stars (each with its works) as its own
// children: a batch of stars goes next to them, not into the first star.
TEST_F(KboCHControlListModelTest, TheStarColumnsBatchesAreStarsOfTheEntry) {
  // star0 has two children (info and one work) and star1 has one, which Names() shows as "A/2 B/1
  // ". If a batch landed inside the first star by mistake, its count would grow instead of new
  // stars appearing.
  constexpr const char* kStars = R"({"@name": "m57", "strName": "明星", "@items": [
    {"@name": "e57", "strEname": "stars_0", "@items": [
      {"@name": "star0", "@items": [{"@name": "info", "strName": "A"}, {"cid": "w1"}]},
      {"@name": "star1", "@items": [{"@name": "info", "strName": "B"}]}]}]})";
  // Batch 0 is a single item without children, so it shows as "?/0 " and cannot be mistaken for
  // one of the stars already there.
  constexpr const char* kMore = R"({"pages": [[{"@name": "x"}], [{"@items": [{"@name": "info", "strName": "C"}]},
    {"@items": [{"@name": "info", "strName": "D"}, {"cid": "w2"}]}]]})";
  CComPtr<IDromelChannelData> data;
  ASSERT_EQ(S_OK, lx::plat::GetDromelChannelData(&data));
  CComPtr<IRkData> root, page, stars;
  data->GetDataRoot(&root);
  root->GetChild(L"tv", TRUE, &page);
  ASSERT_EQ(S_OK, lx::plat::ParseRkDataJson(kStars, &stars));
  page->AppendChild(stars);
  ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(L"stars_0", kMore));
  auto Names = [&] {
    CComPtr<IRkData> entry;
    stars->GetChildAt(0, &entry);
    std::wstring out;
    for (int i = 0; i < entry->GetChildCount(); ++i) {
      CComPtr<IRkData> star, info;
      entry->GetChildAt(i, &star);
      // A star without children leaves info null, and the name then falls back to "?".
      if (star->GetChildCount() > 0) star->GetChildAt(0, &info);
      CComBSTR name;
      if (info) info->GetString(L"strName", &name, L"");
      out += (name.m_str && *name.m_str) ? name.m_str : L"?";
      out += L"/" + std::to_wstring(star->GetChildCount()) + L" ";
    }
    return out;
  };
  struct Case {
    LONG lMode;
    const wchar_t* context;
    std::wstring names;  // each star: name / children
  };
  // The second row starts from the four stars the first one left, so its single "?/0 " shows that
  // all four were removed.
  const Case cases[] = {
      {57, L"1", L"A/2 B/1 C/1 D/2 "},  // appended to the stars
      {57, L"", L"?/0 "},               // from the start: batch 0 replaces them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.context));
    LONG id = 0;
    ASSERT_EQ(S_OK, model->RequestControlList(2, 2, CComBSTR(L"tv"), CComBSTR(L"m57"), CComBSTR(L"stars_0"),
                                              CComBSTR(c.context), CComBSTR(L""), c.lMode, TRUE, answers, 1, &id,
                                              CComBSTR(L""), 2));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    // Context "1" takes the last of two batches, so has-next is 0; the empty context takes batch 0
    // and leaves one more, so it is 1.
    EXPECT_EQ(L"2 0 " + std::wstring(*c.context ? L"0" : L"1") + L" kbo.CHControlListRequest " + std::to_wstring(id),
              answers->got.back());
    EXPECT_EQ(c.names, Names());
  }
  // Another mode still writes into the entry's first list.
  ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(L"tv_0", R"({"pages": [[{"cid": "z"}]]})"));
  LONG id = 0;
  // An explicit "0" appends batch 0, giving "abz", while an empty context would have replaced a
  // and b. The two are not interchangeable.
  ASSERT_EQ(S_OK, Request(L"0", &id));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(L"abz", Cids());
}

TEST_F(KboCHControlListModelTest, RefusalsFailuresDelaysAndStaleIds) {
  LONG id = 0;
  lx::plat::SetControlListRequestResult(E_FAIL);
  EXPECT_EQ(E_FAIL, Request(L"1", &id));
  lx::plat::SetControlListRequestResult(S_OK);
  // Bad arguments are refused at once with E_POINTER, even though the settable request result is
  // back to S_OK.
  EXPECT_EQ(E_POINTER, model->RequestControlList(2, 2, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, answers, 1,
                                                 nullptr, nullptr, 2));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(answers->got.empty()) << "a refused request is never answered";

  lx::plat::SetControlListForcedResult(7);
  // This accepted request gets id 1, so the two refused calls before it used up no ids.
  ASSERT_EQ(S_OK, Request(L"1", &id));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(L"2 7 0 kbo.CHControlListRequest 1", answers->got.back());
  EXPECT_EQ(L"ab", Cids()) << "a failed answer writes nothing";
  // -1 ends the forced result; otherwise the requests below would still answer 7.
  lx::plat::SetControlListForcedResult(-1);

  // Asking for a batch that does not exist is accepted and fails in the answer, with result 1.
  ASSERT_EQ(S_OK, Request(L"9", &id));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(L"2 1 0 kbo.CHControlListRequest 2", answers->got.back()) << "no such batch";

  lx::plat::SetControlListHoldAnswers(true);
  lx::plat::SetControlListStaleAnswers(true);
  ASSERT_EQ(S_OK, Request(L"0", &id));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(2u, answers->got.size()) << "held";
  // Returns how many held answers were let go. Pumping alone did not deliver this one.
  EXPECT_EQ(1, lx::plat::ReleaseControlListAnswers());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // A stale answer carries the real id plus 1000: this is the third accepted request, so 3 becomes
  // 1003. The batch is still written, as "abc" shows.
  EXPECT_EQ(L"2 0 1 kbo.CHControlListRequest 1003", answers->got.back());
  EXPECT_EQ(L"abc", Cids());
}

}  // namespace

namespace {

// Runs without the fixture, so it resets the model's shared state itself, before and after. The
// expected 14 depends on the content of host/catalog and changes with it.
TEST(KboCHControlListCatalogTest, TheSampleCatalogueListsLoad) {
  lx::plat::ResetControlListModel();
  EXPECT_EQ(14, lx::plat::LoadControlListCatalog(lx::Utf8ToWide(std::string(LX_SOURCE_DIR) + "/host/catalog")));
  EXPECT_FALSE(lx::plat::LoadControlListCatalogJson(L"x", R"({"pages": [{"cid": "a"}]})")) << "a batch is a list";
  // A missing folder gives a count of 0, not an error.
  EXPECT_EQ(0, lx::plat::LoadControlListCatalog(L"/nonexistent"));
  lx::plat::ResetControlListModel();
}

// Switched off, the model keeps no requests (and forgets those it kept)
// while it still answers them; a reset of the platform switches it on again.
TEST_F(KboCHControlListModelTest, ItKeepsRequestsOnlyWhileRecording) {
  struct Case {
    const char* step;
    // Returns void because the ASSERT macros need that. A failed ASSERT leaves just the lambda,
    // and the loop goes on to the check of kept.
    std::function<void()> act;
    std::size_t kept;
  };
  LONG id = 0;
  // Each step builds on the state the one before left behind, so the rows cannot be reordered or
  // run alone.
  const Case cases[] = {
      {"recording", [&] { ASSERT_EQ(S_OK, Request(L"1", &id)); }, 1},
      {"switched off", [] { lx::plat::SetControlListRequestRecording(false); }, 0},
      {"asked while off", [&] {
         ASSERT_EQ(S_OK, Request(L"", &id));
         lx::plat::UiLoop::Instance().PumpUntilIdle();
         // Two answers, because the request of the first step was not pumped there. Its answer
         // arrives here together with that of this step, although its record was already dropped.
         EXPECT_EQ(2u, answers->got.size());
       }, 0},
      {"off, then a reset", [&] {
         lx::plat::ResetControlListModel();
         ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(L"tv_0", kBatches));
         ASSERT_EQ(S_OK, Request(L"", &id));
       }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.act();
    EXPECT_EQ(lx::plat::ControlListRequests().size(), c.kept);
  }
  // The last step leaves its answer pending; it is delivered here, while the fixture's objects
  // still exist.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
}

}  // namespace

// Rank lists (column kind 58): the records after the module's own go into
// the page's node of the rank-list store, by offset.
class RankListKindTest : public KboCHControlListModelTest {
 protected:
  void SetUp() override {
    // The base SetUp loads kBatches under the same list name, so it has to run first for the
    // batches below to take its place.
    KboCHControlListModelTest::SetUp();
    // Two pages of records after the module's own two ("a", "b").
    ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(
        L"tv_0", R"({"pages": [[{"cid": "c"}, {"cid": "d"}], [{"cid": "e"}, {"cid": "f"}], [{"cid": "g"}]]})"));
  }
  // For this kind the context argument carries a parameter text, "offset=N&pagesize=M". Offsets
  // count the module's own records too: a is 0, b is 1, and the catalogue's c is 2.
  HRESULT RankRequest(const wchar_t* param, LONG* id, const wchar_t* ename = L"tv_0") {
    return model->RequestControlList(2, 2, CComBSTR(L"tv"), CComBSTR(L"m1"), CComBSTR(ename), CComBSTR(param),
                                     CComBSTR(L""), 58, FALSE, answers, 0, id, CComBSTR(L"sort=41"), 2);
  }
  // The cids in the store under the page id (first entry, first list).
  static std::wstring StoreCids(const wchar_t* pageId = L"tv") {
    CComPtr<IRkData> root, node, entry, list;
    lx::plat::GetRankListStoreRoot(&root);
    // "-" means that the page has no node or an empty one, while an empty string means an entry
    // without a list. The two results keep "nothing written" apart from "written but empty". FALSE
    // keeps this look from creating the node.
    if (FAILED(root->GetChild(pageId, FALSE, &node)) || !node || node->GetChildCount() == 0) return L"-";
    node->GetChildAt(0, &entry);
    if (entry->GetChildCount() == 0) return L"";
    entry->GetChildAt(0, &list);
    std::wstring out;
    for (int i = 0; i < list->GetChildCount(); ++i) {
      CComPtr<IRkData> item;
      list->GetChildAt(i, &item);
      CComBSTR cid;
      item->GetString(L"cid", &cid, L"");
      out += std::wstring(out.empty() ? L"" : L",") + cid.m_str;
    }
    return out;
  }
};

TEST_F(RankListKindTest, PagesByOffsetGoIntoTheStoreAndTheContextNamesTheNextPage) {
  struct Step {
    const wchar_t* param;
    const wchar_t* answer;  // method result has-next context id
    const wchar_t* store;
  };
  // Each row starts from the store the row before left. Offset 4 less the module's two records is
  // place 2, so e and f follow c and d, and the next text says 4 + 2 = 6. Offset 6 finds just g,
  // so has-next is 0 and the context is empty. Asking offset 4 again cuts the store at place 2,
  // which drops g as well.
  const Step steps[] = {
      {L"offset=2&pagesize=2", L"2 0 1 offset=4&pagesize=2 1", L"c,d"},
      {L"offset=4&pagesize=2", L"2 0 1 offset=6&pagesize=2 2", L"c,d,e,f"},
      {L"offset=6&pagesize=2", L"2 0 0  3", L"c,d,e,f,g"},
      // A page asked again replaces what stood from its place on: nothing doubles.
      {L"offset=4&pagesize=2", L"2 0 1 offset=6&pagesize=2 4", L"c,d,e,f"},
      // Places before the catalogue's first record are the module's own.
      {L"offset=0&pagesize=1", L"2 0 1 offset=1&pagesize=1 5", L"c"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(lx::WideToUtf8(s.param));
    answers->got.clear();
    LONG id = 0;
    ASSERT_EQ(S_OK, RankRequest(s.param, &id));
    EXPECT_TRUE(answers->got.empty()) << "never inside the request call";
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(answers->got.size(), 1u);
    EXPECT_EQ(answers->got[0], s.answer);
    EXPECT_EQ(StoreCids(), s.store);
  }
  EXPECT_EQ(lx::plat::ControlListRequests().back().lColumnMode, 58);
}

TEST_F(RankListKindTest, AnotherListReplacesTheRecordsOfTheListBefore) {
  ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(L"other", R"({"pages": [[{"cid": "x"}]]})"));
  LONG id = 0;
  ASSERT_EQ(S_OK, RankRequest(L"offset=2&pagesize=2", &id));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(StoreCids(), L"c,d");
  // Both requests name the page "tv" and so share one store node; the list name is what differs. A
  // page size of 20 with one record on hand simply gives that record.
  ASSERT_EQ(S_OK, RankRequest(L"offset=0&pagesize=20", &id, L"other"));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(StoreCids(), L"x");
}

TEST_F(RankListKindTest, AParameterTextWithoutAPlaceOrAnUnknownListAnswersNoData) {
  struct Case {
    const wchar_t* param;
    const wchar_t* ename;
  };
  // Both keys must be present under their exact names ("xpagesize" does not count), each with a
  // whole number and nothing after it, the offset not negative and the size above zero. A good
  // pagesize later in the text does not make up for a bad one before it.
  const Case cases[] = {{L"", L"tv_0"},
                        {L"cursor=abc", L"tv_0"},
                        {L"offset=-1&pagesize=20", L"tv_0"},
                        {L"offset=2&pagesize=0", L"tv_0"},
                        {L"offset=2x&pagesize=20", L"tv_0"},
                        {L"offset=2&pagesize=20", L"missing"},
                        {L"offset=&pagesize=20", L"tv_0"},
                        {L"offset=2&xpagesize=20", L"tv_0"},
                        {L"offset=2&pagesize=-2&pagesize=20", L"tv_0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.param));
    answers->got.clear();
    LONG id = 0;
    ASSERT_EQ(S_OK, RankRequest(c.param, &id, c.ename));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(answers->got.size(), 1u);
    // The call itself returned S_OK; the rejection shows up as result 1 with an empty context,
    // hence the two spaces before the id.
    EXPECT_EQ(answers->got[0], L"2 1 0  " + std::to_wstring(id));
    EXPECT_EQ(StoreCids(), L"-") << "nothing is written";
  }
}

TEST_F(RankListKindTest, ForcedStaleAndHeldAnswersBehaveAsForColumns) {
  LONG id = 0;
  lx::plat::SetControlListForcedResult(4);
  ASSERT_EQ(S_OK, RankRequest(L"offset=2&pagesize=2", &id));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(answers->got.back(), L"2 4 0  " + std::to_wstring(id));
  EXPECT_EQ(StoreCids(), L"-");
  lx::plat::SetControlListForcedResult(-1);
  lx::plat::SetControlListStaleAnswers(true);
  ASSERT_EQ(S_OK, RankRequest(L"offset=2&pagesize=2", &id));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // The stale id differs by 1000, but the next page's text is that of a normal answer.
  EXPECT_EQ(answers->got.back(), L"2 0 1 offset=4&pagesize=2 " + std::to_wstring(id + 1000));
  lx::plat::SetControlListStaleAnswers(false);
  lx::plat::SetControlListHoldAnswers(true);
  answers->got.clear();
  ASSERT_EQ(S_OK, RankRequest(L"offset=4&pagesize=2", &id));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(answers->got.empty());
  // Ending the hold does not let go of an answer already held: the release below still finds one.
  lx::plat::SetControlListHoldAnswers(false);
  EXPECT_EQ(lx::plat::ReleaseControlListAnswers(), 1);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(answers->got.size(), 1u);
}

TEST(RankListStoreTest, EveryStoreObjectHandsOutTheOneRootAndResetEmptiesIt) {
  // There is no fixture here, so the reset gives the create count and the root a known start.
  lx::plat::ResetRankListStore();
  CComPtr<IKboRankListStore> a, b;
  ASSERT_EQ(S_OK, lx::com::ClassRegistry::Instance().Create(L"Lumenkit.dll", CLSID_KboRankListStore,
                                                            __uuidof(IKboRankListStore), reinterpret_cast<void**>(&a)));
  ASSERT_EQ(S_OK, lx::com::ClassRegistry::Instance().Create(L"Lumenkit.dll", CLSID_KboRankListStore,
                                                            __uuidof(IKboRankListStore), reinterpret_cast<void**>(&b)));
  EXPECT_EQ(lx::plat::RankListStoreCreateCount(), 2);
  CComPtr<IRkData> ra, rb, node;
  ASSERT_EQ(S_OK, a->GetRootNode(&ra));
  ASSERT_EQ(S_OK, b->GetRootNode(&rb));
  EXPECT_EQ(ra.p, rb.p);
  EXPECT_EQ(a->GetRootNode(nullptr), E_POINTER);
  // The node is created through one store's root and counted through the other's, which shows one
  // shared tree.
  ra->GetChild(L"choice", TRUE, &node);
  EXPECT_EQ(rb->GetChildCount(), 1);
  lx::plat::ResetRankListStore();
  // The reset empties the root in place. A pointer taken earlier stays usable and sees no
  // children.
  EXPECT_EQ(ra->GetChildCount(), 0);
  EXPECT_EQ(lx::plat::RankListStoreCreateCount(), 0);
}
