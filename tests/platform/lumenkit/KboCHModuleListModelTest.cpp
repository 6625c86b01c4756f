/*
 * Sends page requests to the module list model, pumps the UI loop and checks both the answer and
 * the place where the modules were filed. Each test loads its catalogue as JSON first, and the
 * callback object records what arrives. Modules of the page "tv" go under the data root, while
 * "live" and "persion_info" are filed under the named data root, each with its own rule for
 * context 0. Results, holds, stale ids and recording are switches of the platform rather than of
 * one model object, so a test turns a switch back when its later steps need normal answers.
 */
#include "lumenkit/KboCHModuleListModel.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

using lx::plat::UiLoop;

namespace {

// One callback as it arrived. newPage holds the last argument, with "(null)" for a null pointer so
// that it differs from an empty string.
struct Answer {
  int method;
  ULONG result;
  BOOL hasNext;
  std::wstring context;
  LONG id;
  std::wstring newPage;
  int modulesInNode;
};

class Recorder : public lx::com::TComObject<Recorder, IKboModelCallback> {
 public:
  // Looks at the tree while the callback runs, so modulesInNode tells what was already written
  // when the answer came. A count taken after the pump could not show that order.
  STDMETHODIMP OnRequestFinish(int m, ULONG r, BOOL next, BSTR ctx, LONG id, BSTR extra) override {
    CComPtr<IDromelChannelData> spData;
    lx::plat::GetDromelChannelData(&spData);
    CComPtr<IRkData> spRoot, spPage;
    spData->GetDataRoot(&spRoot);
    // FALSE looks the page up without creating it; a missing page is counted as 0 modules.
    spRoot->GetChild(L"tv", FALSE, &spPage);
    // The strings belong to the caller and are valid during the call, so they are copied into
    // std::wstring.
    answers.push_back({m, r, next, ctx ? ctx : L"", id, extra ? extra : L"(null)", spPage ? spPage->GetChildCount() : 0});
    return S_OK;
  }
  std::vector<Answer> answers;
};

// Builds a catalogue whose names follow the position: Modules(2) holds m0 and m1. Tests can thus
// tell from a name which place a module came from. The comma goes before every element but the
// first, and n = 0 gives an empty array.
std::string Modules(int n) {
  std::string out = "{\"modules\":[";
  for (int i = 0; i < n; ++i)
    out += std::string(i ? "," : "") + "{\"@name\":\"m" + std::to_string(i) + "\",\"iStyle\":4,\"@items\":[]}";
  return out + "]}";
}

class ModuleListModelTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(FileCoCreateInstance(L"Lumenkit.dll", CLSID_KboCHModuleListModel, nullptr, 23,
                                   __uuidof(IKboCHModuleListModel), reinterpret_cast<void**>(&m_spModel.p)),
              S_OK);
    m_spRecorder.Attach(Recorder::CreateInstance());
  }
  // Asks for pages of 4 modules. It uses EXPECT because ASSERT cannot be used in a function that
  // returns a value; if the call fails, the test goes on with whatever id was set, 0 at the start.
  LONG Request(LONG method, const wchar_t* context, LONG isNew = 1) {
    LONG id = 0;
    EXPECT_EQ(m_spModel->RequestModuleList(method, CComBSTR(L"tv"), CComBSTR(context), 4, isNew, 1, 0, 1, 0,
                                           CComBSTR(L""), m_spRecorder, 1, 2, &id),
              S_OK);
    return id;
  }
  CComPtr<IKboCHModuleListModel> m_spModel;
  CComPtr<Recorder> m_spRecorder;
};

TEST_F(ModuleListModelTest, WritesThePageOfModulesThenAnswersOnALaterTurn) {
  ASSERT_TRUE(lx::plat::LoadModuleCatalogJson(L"tv", Modules(6)));
  LONG id = Request(1, L"0");
  EXPECT_GT(id, 0);
  EXPECT_TRUE(m_spRecorder->answers.empty()) << "never inside the request call";
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(m_spRecorder->answers.size(), 1u);
  // This reference becomes invalid when a later answer makes the vector grow, so it must not be
  // used after the next pump.
  const Answer& a = m_spRecorder->answers[0];
  EXPECT_EQ(a.method, 1);
  EXPECT_EQ(a.result, 0u);
  EXPECT_TRUE(a.hasNext);
  EXPECT_EQ(a.context, L"1");
  EXPECT_EQ(a.id, id);
  EXPECT_EQ(a.newPage, L"1");
  EXPECT_EQ(a.modulesInNode, 4) << "written before the answer";
  // The same page again replaces in place; the next page appends the rest.
  Request(2, L"0");
  Request(2, L"1");
  // One pump delivers both answers, yet the counts are 4 and then 6. Each page is written right
  // before its own answer, not all pages first: page 1 adds the remaining 6 - 4 = 2 modules.
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(m_spRecorder->answers.size(), 3u);
  EXPECT_EQ(m_spRecorder->answers[1].modulesInNode, 4);
  EXPECT_EQ(m_spRecorder->answers[2].modulesInNode, 6);
  EXPECT_FALSE(m_spRecorder->answers[2].hasNext);
  auto requests = lx::plat::ModuleListRequests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[2].pageContext, L"1");
  EXPECT_EQ(requests[2].lRegionCode, 2);
}

TEST_F(ModuleListModelTest, DelayedFailedStaleAndRefusedAnswers) {
  lx::plat::LoadModuleCatalogJson(L"tv", Modules(2));
  lx::plat::SetModuleListHoldAnswers(true);
  Request(1, L"0");
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_spRecorder->answers.empty());
  // Returns the number of answers let go. The pump before it delivered nothing while the hold was
  // on.
  EXPECT_EQ(lx::plat::ReleaseModuleListAnswers(), 1);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_spRecorder->answers.size(), 1u);
  lx::plat::SetModuleListHoldAnswers(false);

  lx::plat::SetModuleListForcedResult(2, 9);
  Request(2, L"0");
  lx::plat::SetModuleListStaleAnswers(true);
  LONG id = Request(1, L"0");
  // Both requests are answered in this one pump, in the order they were made: index 1 is the
  // method 2 request with the forced 9, index 2 the one with the changed id.
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(m_spRecorder->answers.size(), 3u);
  EXPECT_EQ(m_spRecorder->answers[1].result, 9u);
  EXPECT_NE(m_spRecorder->answers[2].id, id);

  lx::plat::SetModuleListRequestResult(E_FAIL);
  LONG unused = 0;
  // Calls the model directly because the Request() helper expects S_OK.
  EXPECT_EQ(m_spModel->RequestModuleList(1, CComBSTR(L"tv"), CComBSTR(L"0"), 4, 1, 0, 0, 1, 0, nullptr, m_spRecorder, 1,
                                         2, &unused),
            E_FAIL);
  EXPECT_EQ(m_spModel->RequestModuleList(1, CComBSTR(L"tv"), CComBSTR(L"0"), 4, 1, 0, 0, 1, 0, nullptr, nullptr, 1, 2,
                                         &unused),
            E_FAIL);
}

TEST_F(ModuleListModelTest, SingleColumnReloadAnswersWithTheModuleIndex) {
  lx::plat::LoadModuleCatalogJson(L"tv", Modules(6));
  lx::plat::SetModuleListRequestKind(1);
  // Context "5" is the index of a module, the last of six, and not a page number. The answer hands
  // it back unchanged and gives "0" as the new page.
  Request(2, L"5", 0);
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(m_spRecorder->answers.size(), 1u);
  EXPECT_EQ(m_spRecorder->answers[0].context, L"5");
  EXPECT_EQ(m_spRecorder->answers[0].newPage, L"0");
  LONG kind = 0;
  m_spModel->GetRequestKind(&kind);
  EXPECT_EQ(kind, 1);
}

TEST_F(ModuleListModelTest, LoadsTheSampleCatalogue) {
  // A lower bound, so the sample catalogue can grow without breaking the test.
  EXPECT_GE(lx::plat::LoadModuleCatalog(lx::Utf8ToWide(std::string(LX_SOURCE_DIR) + "/host/catalog")), 3);
}

}  // namespace

namespace {

// The named data object "live" as it stands now.
CComPtr<IRkData> LiveData() {
  // Looks the object up again on each call, since the model may have put a new one in its place.
  // Returns null when nothing is filed under the name.
  CComPtr<IDromelChannelData> spData;
  lx::plat::GetDromelChannelData(&spData);
  CComPtr<IRkData> spRoot, spLive;
  spData->GetNamedDataRoot(&spRoot);
  spRoot->GetChild(L"live", FALSE, &spLive);
  return spLive;
}

// Gives an empty string for a null node or when no child comes back, so a comparison fails instead
// of crashing.
std::wstring ChildName(IRkData* p, int i) {
  CComPtr<IRkData> spChild;
  if (p) p->GetChildAt(i, &spChild);
  CComBSTR bstr;
  if (spChild) spChild->GetName(&bstr);
  return bstr ? std::wstring(bstr) : L"";
}

TEST_F(ModuleListModelTest, TheLivePageFilesEachContextAsAnElementOfItsNamedData) {
  ASSERT_TRUE(lx::plat::LoadModuleCatalogJson(L"live", Modules(3)));
  struct Case {
    const wchar_t* context;
    int scripted;  // -1 the catalogue's answer
    bool answered;
    int result;
    BOOL hasNext;
    int elements;  // of "live" after the answer
    const wchar_t* element;  // the name at the context's index
  };
  // With one module per request, context n files m<n> at index n. Of three modules, contexts 0 and
  // 1 have a next one and 2 does not. The scripted rows then repeat contexts already filed: result
  // and has-next change, or no answer comes, while the three elements stay.
  const Case cases[] = {
      {L"0", -1, true, 0, TRUE, 1, L"m0"},
      {L"1", -1, true, 0, TRUE, 2, L"m1"},
      {L"2", -1, true, 0, FALSE, 3, L"m2"},
      {L"1", ModuleList_LastPage, true, ModuleList_LastPage, FALSE, 3, L"m1"},
      {L"2", 3, true, 3, FALSE, 3, L"m2"},
      {L"2", lx::plat::kModuleListNoAnswer, false, 0, FALSE, 3, L"m2"},
  };
  CComPtr<IRkData> spFirst;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "context " << lx::WideToUtf8(c.context) << " scripted " << c.scripted);
    lx::plat::SetModuleListContextResult(L"live", c.context, c.scripted);
    m_spRecorder->answers.clear();
    LONG id = 0;
    ASSERT_EQ(m_spModel->RequestModuleList(2, CComBSTR(L"live"), CComBSTR(c.context), 1, 1, 1, 1, 0, 1,
                                           CComBSTR(L""), m_spRecorder, 1, 2, &id),
              S_OK);
    UiLoop::Instance().PumpUntilIdle();
    // Back to the catalogue's answer, so that a script does not reach a later row with the same
    // context.
    lx::plat::SetModuleListContextResult(L"live", c.context, -1);
    ASSERT_EQ(m_spRecorder->answers.size(), c.answered ? 1u : 0u);
    if (c.answered) {
      EXPECT_EQ(m_spRecorder->answers[0].result, c.result);
      EXPECT_EQ(m_spRecorder->answers[0].hasNext, c.hasNext);
      EXPECT_EQ(m_spRecorder->answers[0].id, id);
    }
    CComPtr<IRkData> spLive = LiveData();
    ASSERT_TRUE(spLive);
    // Holding a reference keeps the first object alive, so its address cannot be reused and the
    // pointer comparisons below are meaningful.
    if (!spFirst) spFirst = spLive;
    EXPECT_EQ(spLive.p, spFirst.p) << "only context 0 files a new object";
    EXPECT_EQ(spLive->GetChildCount(), c.elements);
    const int index = static_cast<int>(std::wcstol(c.context, nullptr, 10));
    EXPECT_EQ(ChildName(spLive, index), c.element);
    // The recorder counts the children of "tv", which has to stay at 0 here. The row without an
    // answer has nothing to read and counts as 0 too.
    EXPECT_EQ(m_spRecorder->answers.empty() ? 0 : m_spRecorder->answers[0].modulesInNode, 0)
        << "nothing goes to the page tree";
  }
  // Context 0 again: a new object with only element 0.
  LONG id = 0;
  ASSERT_EQ(m_spModel->RequestModuleList(2, CComBSTR(L"live"), CComBSTR(L"0"), 1, 1, 1, 1, 0, 1, CComBSTR(L""),
                                         m_spRecorder, 1, 2, &id),
            S_OK);
  UiLoop::Instance().PumpUntilIdle();
  CComPtr<IRkData> spNew = LiveData();
  ASSERT_TRUE(spNew);
  EXPECT_NE(spNew.p, spFirst.p);
  EXPECT_EQ(spNew->GetChildCount(), 1);
  EXPECT_EQ(ChildName(spNew, 0), L"m0");
}

// The user-center list: every module of an answer is an item of the named
// object "persion_info", named by its id; the page keeps the one object, and
// context 0 empties it first.
TEST_F(ModuleListModelTest, TheUserCenterListFilesEveryModuleOfAnAnswerInItsNamedData) {
  ASSERT_TRUE(lx::plat::LoadModuleCatalogJson(L"persion_info", Modules(5)));
  auto Named = [] {
    CComPtr<IDromelChannelData> spData;
    lx::plat::GetDromelChannelData(&spData);
    CComPtr<IRkData> spRoot, spList;
    spData->GetNamedDataRoot(&spRoot);
    spRoot->GetChild(L"persion_info", FALSE, &spList);
    return spList;
  };
  struct Case {
    const wchar_t* context;
    LONG count;
    std::vector<std::wstring> names;
  };
  // Page n starts at n * count: context 1 with 3 per page starts at 3 and adds m3 and m4, the last
  // of five. The next row returns to context 0 and must lose those two again, and a count of 2
  // leaves just m0 and m1.
  const Case cases[] = {
      {L"0", 3, {L"m0", L"m1", L"m2"}},
      {L"1", 3, {L"m0", L"m1", L"m2", L"m3", L"m4"}},
      {L"0", 3, {L"m0", L"m1", L"m2"}},
      {L"0", 2, {L"m0", L"m1"}},
  };
  CComPtr<IRkData> spFirst;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "context " << lx::WideToUtf8(c.context) << " count " << c.count);
    m_spRecorder->answers.clear();
    LONG id = 0;
    ASSERT_EQ(m_spModel->RequestModuleList(2, CComBSTR(L"persion_info"), CComBSTR(c.context), c.count, 1, 0, 1, 1, 0,
                                           CComBSTR(L""), m_spRecorder, 1, 2, &id),
              S_OK);
    UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(m_spRecorder->answers.size(), 1u);
    EXPECT_EQ(m_spRecorder->answers[0].result, 0u);
    CComPtr<IRkData> spList = Named();
    ASSERT_TRUE(spList);
    if (!spFirst) spFirst = spList;
    EXPECT_EQ(spList.p, spFirst.p) << "the object the page holds stays the list";
    std::vector<std::wstring> names;
    for (int i = 0; i < spList->GetChildCount(); ++i) names.push_back(ChildName(spList, i));
    // Compares the whole list in order, so a leftover, doubled or misplaced module fails the test.
    EXPECT_EQ(names, c.names);
  }
}

// Switched off, the model keeps no requests (and forgets those it kept)
// while it still answers them; a reset of the platform switches it on again.
TEST_F(ModuleListModelTest, ItKeepsRequestsOnlyWhileRecording) {
  ASSERT_TRUE(lx::plat::LoadModuleCatalogJson(L"tv", Modules(6)));
  struct Case {
    const char* step;
    std::function<void()> act;
    std::size_t kept;
  };
  // The steps share one model and run in order; the first leaves its answer waiting in the loop.
  const Case cases[] = {
      {"recording", [&] { Request(1, L"0"); }, 1},
      {"switched off", [] { lx::plat::SetModuleListRequestRecording(false); }, 0},
      {"asked while off", [&] {
         EXPECT_GT(Request(2, L"1"), 0);
         UiLoop::Instance().PumpUntilIdle();
         // One answer is for this step and one for the request of the first step, which was not
         // pumped before.
         EXPECT_EQ(m_spRecorder->answers.size(), 2u);
       }, 0},
      {"off, then a reset", [&] {
         lx::plat::ResetModuleListModel();
         // The catalogue is loaded again after the reset, before the request that the switched-on
         // recording has to keep.
         ASSERT_TRUE(lx::plat::LoadModuleCatalogJson(L"tv", Modules(6)));
         Request(1, L"0");
       }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.act();
    EXPECT_EQ(lx::plat::ModuleListRequests().size(), c.kept);
  }
  // Delivers what the last step left pending while the recorder still exists.
  UiLoop::Instance().PumpUntilIdle();
}

}  // namespace
