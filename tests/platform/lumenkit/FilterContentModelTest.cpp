// The filter content model: items of the catalogue selected by the query's
// pairs (after its fixed parameters, decoded, "-1" for all), ordered by the
// sort value's rank, written by offset into "<key>_ListResult" with
// "iTotalVideo"; no data past the results; forced results, delays and held
// answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/Com.h"
#include "com/ModuleNames.h"
#include "dromel/ChannelData.h"
#include "dromel/FilterData.h"
#include "lumenkit/FilterContentModel.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Checks the filter content model from query string to stored list, and the hot categories that a
// filter document supplies. Ask queues a request, pumping the UI loop delivers its answer to the
// recorder, and List, Cids and Total read what was written to the shared channel data. Answers are
// kept as short strings of method, result and has-next, so a whole sequence can be compared at
// once. The last part loads documents without the model and reads the categories back through the
// filter data source.
class AnswerRecorder : public IKboModelCallback {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The recorder is a plain member of the fixture, so the counts are constant and Release must not
  // delete it. It has to outlive the answers still pending on it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT OnRequestFinish(int nMethod, ULONG nResult, BOOL bHasNext, BSTR, LONG, BSTR) override {
    answers.push_back(std::to_wstring(nMethod) + L" " + std::to_wstring(nResult) + (bHasNext ? L" next" : L" end"));
    return S_OK;
  }
  std::vector<std::wstring> answers;
};

// 7 items: c0..c6; areas alternate 1, 2; c3 is of both; ranks of sort 2 reverse them.
const char* kDoc = R"({"items": [
  {"cid": "c0", "filter": {"area": "1", "year": "2020"}, "rank": {"2": 6}},
  {"cid": "c1", "filter": {"area": "2", "year": "2021"}, "rank": {"2": 5}},
  {"cid": "c2", "filter": {"area": "1", "year": "2021"}, "rank": {"2": 4}},
  {"cid": "c3", "filter": {"area": ["1", "2"], "year": "2020"}, "rank": {"2": 3}},
  {"cid": "c4", "filter": {"area": "2", "year": "一九"}, "rank": {"2": 2}},
  {"cid": "c5", "filter": {"area": "1"}, "rank": {"2": 1}},
  {"cid": "c6", "filter": {"area": "2"}}
]})";

// Each test starts with the seven items of kDoc loaded under the key "doco", which Ask and List
// both use.
class FilterContentModelTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(FileCoCreateInstance(kLumenkitModuleName, CLSID_KboFilterContentModel, nullptr, 23,
                                   __uuidof(IKboFilterContentModel), reinterpret_cast<void**>(&m_model)),
              S_OK);
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"doco", kDoc));
  }
  // Puts the selection behind the fixed parameters, so it has to be empty or start with "&". Page
  // 1 of size 3 with "&sort=2" gives
  // "playright_pc=1&offset=3&pagesize=3&sourcetype=1&type=2&sort=2". A failed ASSERT leaves only
  // this helper and the calling test goes on.
  void Ask(int nPage, int nSize, const wchar_t* szSelection) {
    std::wstring q = L"playright_pc=1&offset=" + std::to_wstring(nPage * nSize) + L"&pagesize=" +
                     std::to_wstring(nSize) + L"&sourcetype=1&type=2" + szSelection;
    // The temporary strings are freed when this statement ends, before the loop delivers the
    // answer, so the answer cannot depend on these pointers.
    ASSERT_EQ(m_model->RequestFilterContent(2, nPage, nSize, CComBSTR(L"doco"), CComBSTR(L"doco"), CComBSTR(L"1"),
                                            CComBSTR(q.c_str()), CComBSTR(L"v1"), &m_recorder),
              S_OK);
  }
  // The table test calls this before its first request and uses the result unchecked, so it relies
  // on TRUE yielding a node even when nothing has been written yet.
  CComPtr<IRkData> List() {
    CComPtr<IDromelChannelData> spData;
    lx::plat::GetDromelChannelData(&spData);
    CComPtr<IRkData> spRoot, spChannel, spList;
    spData->GetChannelListRoot(&spRoot);
    spRoot->GetChild(L"doco", TRUE, &spChannel);
    spChannel->GetChild(L"doco_ListResult", TRUE, &spList);
    return spList;
  }
  std::wstring Cids() {
    std::wstring s;
    CComPtr<IRkData> spList = List();
    for (int i = 0; i < spList->GetChildCount(); ++i) {
      CComPtr<IRkData> sp;
      spList->GetChildAt(i, &sp);
      CComBSTR b;
      sp->GetString(L"cid", &b);
      s += (i ? L"," : L"") + std::wstring(b.m_str ? b.m_str : L"");
    }
    return s;
  }
  // The total counts the matches of the query and not the items of the page: a first page of three
  // still reads "7".
  std::wstring Total() {
    CComBSTR b;
    List()->GetString(L"iTotalVideo", &b, L"");
    return b.m_str ? b.m_str : L"";
  }

  CComPtr<IKboFilterContentModel> m_model;
  AnswerRecorder m_recorder;
};

TEST_F(FilterContentModelTest, SelectsOrdersAndPages) {
  struct Case {
    const char* name;
    int page, size;
    const wchar_t* selection;
    const wchar_t* cids;
    const wchar_t* total;
    const wchar_t* answer;
  };
  // The expected ids follow from kDoc. Area 1 takes c0, c2, c5 and also c3, whose area is a list;
  // adding year 2020 drops c2 (2021) and c5 (no year). Sort 2 runs from rank 1 (c5) up to rank 6
  // (c0), with c6 last for want of a rank. The percent sequence is the UTF-8 form of the year of
  // c4.
  const Case kCases[] = {
      {"everything", 0, 30, L"", L"c0,c1,c2,c3,c4,c5,c6", L"7", L"2 0 end"},
      {"the all-option selects everything", 0, 30, L"&area=-1", L"c0,c1,c2,c3,c4,c5,c6", L"7", L"2 0 end"},
      {"one area, a listed one included", 0, 30, L"&area=1", L"c0,c2,c3,c5", L"4", L"2 0 end"},
      {"two filters", 0, 30, L"&area=1&year=2020", L"c0,c3", L"2", L"2 0 end"},
      {"sort by rank, unranked last", 0, 30, L"&sort=2", L"c5,c4,c3,c2,c1,c0,c6", L"7", L"2 0 end"},
      {"first page of three", 0, 3, L"", L"c0,c1,c2", L"7", L"2 0 next"},
      {"an encoded value", 0, 30, L"&year=%E4%B8%80%E4%B9%9D", L"c4", L"1", L"2 0 end"},
      // A selection entry named like a fixed parameter counts as a filter.
      {"a second type is a filter", 0, 30, L"&type=9", L"", L"0", L"2 100003 end"},
      {"nothing matches", 0, 30, L"&area=7", L"", L"0", L"2 100003 end"},
      // A part without "=" selects its name with an empty value.
      {"a part without a value is a filter", 0, 30, L"&area", L"", L"0", L"2 100003 end"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_recorder.answers.clear();
    // Empties the list through index 0, since the remaining children move up after each removal.
    // The total is a value of the node and not a child, so it stays until the next answer
    // overwrites it.
    for (CComPtr<IRkData> sp = List(); sp->GetChildCount() > 0;) sp->RemoveChildAt(0);
    Ask(c.page, c.size, c.selection);
    EXPECT_TRUE(m_recorder.answers.empty()) << "answered inside the request";
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(m_recorder.answers.size(), 1u);
    EXPECT_EQ(m_recorder.answers[0], c.answer);
    // Cases without expected ids check the answer and the total only.
    if (c.cids[0]) {
      EXPECT_EQ(Cids(), c.cids);
    }
    // Holds for result 100003 too: a query without matches still writes the total "0".
    EXPECT_EQ(Total(), c.total);
  }
}

TEST_F(FilterContentModelTest, LaterPagesAppendByOffsetAndPageZeroStartsAnew) {
  // All four requests are queued before the loop runs. Offsets 0, 3 and 6 bring three, three and
  // one item; offset 9 lies past the seven, so it answers 100003 and leaves the list as it was.
  Ask(0, 3, L"");
  Ask(1, 3, L"");
  Ask(2, 3, L"");
  Ask(3, 3, L"");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_recorder.answers, (std::vector<std::wstring>{L"2 0 next", L"2 0 next", L"2 0 end", L"2 100003 end"}));
  EXPECT_EQ(Cids(), L"c0,c1,c2,c3,c4,c5,c6");
  // Page 1 again replaces what lay from its offset on.
  Ask(1, 3, L"&sort=2");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // Sorted by rank the items are c5,c4,c3,c2,c1,c0,c6, and offset 3 yields c2,c1,c0. The first
  // three entries remain from the unsorted load, which is why c0 to c2 appear twice and c6 is
  // gone.
  EXPECT_EQ(Cids(), L"c0,c1,c2,c2,c1,c0");
  Ask(0, 3, L"&area=2");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // Area 2 matches c1, c3, c4 and c6; page zero drops all six old entries and takes the first
  // three matches.
  EXPECT_EQ(Cids(), L"c1,c3,c4");
  // The log counts the request without data as well, so index 5 is the last one asked.
  ASSERT_EQ(lx::plat::FilterContentRequests().size(), 6u);
  EXPECT_EQ(lx::plat::FilterContentRequests()[5].query,
            L"playright_pc=1&offset=0&pagesize=3&sourcetype=1&type=2&area=2");
  EXPECT_EQ(lx::plat::FilterContentRequests()[5].filterVersion, L"v1");
}

TEST_F(FilterContentModelTest, ForcedResultsDelaysAndHeldAnswers) {
  lx::plat::SetFilterContentResult(5);
  Ask(0, 30, L"");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_recorder.answers, std::vector<std::wstring>{L"2 5 end"});
  EXPECT_EQ(List()->GetChildCount(), 0) << "a failure writes nothing";
  // -1 returns to the model's own results; otherwise the delay and hold steps would go on
  // answering 5.
  lx::plat::SetFilterContentResult(-1);

  lx::plat::SetFilterContentDelay(500);
  Ask(0, 30, L"");
  // One unit short of the delay nothing new may arrive; the next step reaches exactly 500 and
  // brings the second answer.
  lx::plat::UiLoop::Instance().Advance(499);
  EXPECT_EQ(m_recorder.answers.size(), 1u);
  lx::plat::UiLoop::Instance().Advance(1);
  EXPECT_EQ(m_recorder.answers.size(), 2u);
  lx::plat::SetFilterContentDelay(0);

  lx::plat::SetFilterContentHoldAnswers(true);
  Ask(0, 30, L"");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_recorder.answers.size(), 2u);
  // Returns the number of answers let go. The loop is pumped once more before the recorder is
  // read, so the check does not depend on Release answering directly.
  EXPECT_EQ(lx::plat::ReleaseFilterContentAnswers(), 1);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_recorder.answers.size(), 3u);
  EXPECT_EQ(m_model->RequestFilterContent(2, 0, 30, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), E_POINTER);
}

// Fixes the accepted shapes: the document is an object, "items" an array of objects, "definitions"
// an object and "hot" an array. The last line shows that "items" may be left out.
TEST_F(FilterContentModelTest, ABadDocumentIsRefused) {
  EXPECT_FALSE(lx::plat::LoadFilterContentJson(L"x", "{\"items\": 3}"));
  EXPECT_FALSE(lx::plat::LoadFilterContentJson(L"x", "{\"items\": [1]}"));
  EXPECT_FALSE(lx::plat::LoadFilterContentJson(L"x", "[]"));
  EXPECT_FALSE(lx::plat::LoadFilterContentJson(L"x", "{\"definitions\": []}"));
  EXPECT_FALSE(lx::plat::LoadFilterContentJson(L"x", "{\"hot\": {}}"));
  EXPECT_TRUE(lx::plat::LoadFilterContentJson(L"x", "{\"definitions\": {\"rows\": []}, \"hot\": []}"));
}

}  // namespace

namespace {

using HotCategoriesTest = lx::plat::testing::PlatformFixture;

// The node's hot-filter data as the bar reads it, one "id|caption|name|flag"
// a category; an index past the end reads nothing.
std::vector<std::wstring> HotCaptions(const wchar_t* szNode) {
  std::vector<std::wstring> out;
  CComPtr<IDromelFilterNode> spRoot, spNode;
  lx::plat::GetFilterDataSource(&spRoot);
  // A missing node gives the same empty result as a node without categories, so callers cannot
  // tell the two apart.
  if (!spRoot || FAILED(spRoot->GetNodeByName(szNode, FALSE, &spNode)) || !spNode) return out;
  CComQIPtr<IDromelHotFilterData> spHot(spNode.p);
  if (!spHot) return out;
  LONG n = 0;
  spHot->GetFilterRECBtnCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComBSTR id, caption, name, flag;
    spHot->GetFilterRECBtnFilterId(i, &id);
    spHot->GetFilterRECBtnCaption(i, &caption);
    spHot->GetFilterRECBtnFilterName(i, &name);
    spHot->GetFilterRECBtnListFlag(i, &flag);
    // Reads all four strings without a null check, so each index below the count must supply every
    // one of them.
    out.push_back(std::wstring(id.m_str) + L"|" + caption.m_str + L"|" + name.m_str + L"|" + flag.m_str);
  }
  CComBSTR past;
  // EXPECT is used because gtest's ASSERT macros need a function returning void.
  EXPECT_EQ(spHot->GetFilterRECBtnCaption(n, &past), E_INVALIDARG);
  EXPECT_EQ(std::wstring(lx::com::BstrView(past)), L"");
  return out;
}

// A channel whose filter key is another name finds the hot categories under
// its own id as well; a channel of another key does not (a "filtername"
// without "&" leaves the channel's key its id).
TEST_F(HotCategoriesTest, TheCategoriesStandUnderTheKeyAndEveryChannelOfIt) {
  // The part before "&" becomes the key of "kids", so the document loaded for "kids_filter" is
  // found under "kids" too.
  lx::plat::SetChannelAttribute(L"kids", L"filtername", L"kids_filter&sort=2");
  lx::plat::SetChannelAttribute(L"tots", L"filtername", L"kids_filter");
  lx::plat::SetChannelAttribute(L"doco", L"filtername", L"doco");
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(
      L"kids_filter", R"({"hot": [{"id": "1", "caption": "动画", "filtername": "type", "listflag": "0"},
                                  {"id": "2", "caption": "儿歌", "filtername": "type", "listflag": "1"}]})"));
  const std::vector<std::wstring> expected{L"1|动画|type|0", L"2|儿歌|type|1"};
  EXPECT_EQ(HotCaptions(L"kids_filter"), expected);
  EXPECT_EQ(HotCaptions(L"kids"), expected);
  EXPECT_TRUE(HotCaptions(L"tots").empty());
  EXPECT_TRUE(HotCaptions(L"doco").empty());
}

}  // namespace
