/*
 * Drives the game task service through its COM interface and compares the result with the
 * platform's task table. Tests fill the table directly or from JSON, call the service, then read
 * back the tasks and the recorded calls. The table, the records and the count of outstanding
 * references are shared by all service objects, so tests that loop over cases reset them for each
 * one. Tasks handed out in a list carry references the caller must release; a single task from
 * GetTask is borrowed.
 */
#include "mivodownload/GameTaskService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Creates the service through the class registry, as a client of the module would. The result of
// Create is not looked at here; on failure callers get an empty pointer.
CComPtr<IMivoGameDownloadService> MakeService() {
  CComPtr<IMivoGameDownloadService> s;
  lx::com::ClassRegistry::Instance().Create(kMivoDownloadModuleName, CLSID_MivoGameDownloadService,
                                            __uuidof(IMivoGameDownloadService), reinterpret_cast<void**>(&s.p));
  return s;
}

class GameTaskService : public lx::plat::testing::PlatformFixture {};

TEST_F(GameTaskService, TasksKeepTheirOrderAndReadTheTableLive) {
  lx::plat::GameTaskRecord a;
  a.gameId = L"a";
  a.stateCode = 1;
  lx::plat::GameTaskRecord b;
  b.gameId = L"b";
  lx::plat::SetGameTask(a);
  lx::plat::SetGameTask(b);
  // Setting a known id again replaces the record in place: "a" stays before "b", and its state
  // read through the service is 5, not 1.
  a.stateCode = 5;
  lx::plat::SetGameTask(a);  // replaces, keeps its place

  auto service = MakeService();
  ASSERT_TRUE(service);
  ULONG count = 0;
  IMivoGameTask** tasks = nullptr;
  // The caller owns what comes back: one reference on each task and the array itself.
  ASSERT_EQ(service->GetAllTasks(&count, &tasks), S_OK);
  ASSERT_EQ(count, 2u);
  CComBSTR first, second;
  tasks[0]->GetGameId(&first.m_str);
  tasks[1]->GetGameId(&second.m_str);
  EXPECT_STREQ(first.m_str, L"a");
  EXPECT_STREQ(second.m_str, L"b");
  // Two tasks were handed out and none released yet, so two references are open.
  EXPECT_EQ(lx::plat::OutstandingGameTaskReferences(), 2u);
  LONG state = 0;
  tasks[0]->GetStateCode(&state);
  EXPECT_EQ(state, 5);
  // The references go first, since the array holds the only pointers to them. The array is then
  // freed with std::free, because the service hands it out as a plain C allocation.
  for (ULONG i = 0; i < count; ++i) tasks[i]->Release();
  std::free(tasks);
  EXPECT_EQ(lx::plat::OutstandingGameTaskReferences(), 0u);

  // Borrowed: no reference is added for the caller.
  IMivoGameTask* borrowed = nullptr;
  // The pointer must not be released by the caller and is kept raw for that reason; a smart
  // pointer would drop a reference that was never given.
  service->GetTask(CComBSTR(L"b"), 1, &borrowed);
  EXPECT_NE(borrowed, nullptr);
  EXPECT_EQ(lx::plat::OutstandingGameTaskReferences(), 0u);
  // The variable still points to the task of "b", so this also shows that an unknown id writes
  // null over it.
  service->GetTask(CComBSTR(L"zz"), 1, &borrowed);
  EXPECT_EQ(borrowed, nullptr);
}

TEST_F(GameTaskService, StartingANewGameAddsADownloadingTask) {
  auto service = MakeService();
  CComBSTR id(L"g"), name(L"G");
  GameDownloadRequest request;
  request.bsGameId = id.m_str;
  request.bsGameName = name.m_str;
  request.lGameType = 2;
  // has starts at 1, so the 0 expected for an unknown game can only come from the call.
  LONG result = 0, has = 1;
  service->HasTask(id, 0, &has);
  EXPECT_EQ(has, 0);
  // The new task takes its kind from lGameType, here 2, and its name from the request, and starts
  // in the running state.
  service->StartDownload(&request, &result);
  EXPECT_EQ(result, 1);
  service->HasTask(id, 0, &has);
  EXPECT_EQ(has, 1);
  const auto tasks = lx::plat::GameTasks();
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].kind, 2);
  EXPECT_EQ(tasks[0].stateCode, lx::plat::kGameTaskRunning);
  EXPECT_EQ(tasks[0].gameName, L"G");
  // A request without a game id gives result 0 and adds no task, so the table still holds one.
  GameDownloadRequest empty;
  service->StartDownload(&empty, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(lx::plat::GameTasks().size(), 1u);
  lx::plat::RemoveGameTask(L"g");
  EXPECT_TRUE(lx::plat::GameTasks().empty());
}

// Two moves are possible: running to paused and paused to running. Any other state, such as 5 or
// 7, stays as it is, and so does a task that is already where the call would take it.
TEST_F(GameTaskService, PauseAndResumeMoveOnlyARunningOrPausedTask) {
  struct Case {
    const char* what;
    LONG state;
    bool pause;
    LONG after;
  };
  const Case kCases[] = {
      {"running paused", lx::plat::kGameTaskRunning, true, lx::plat::kGameTaskPaused},
      {"paused resumed", lx::plat::kGameTaskPaused, false, lx::plat::kGameTaskRunning},
      {"paused paused again", lx::plat::kGameTaskPaused, true, lx::plat::kGameTaskPaused},
      {"running resumed", lx::plat::kGameTaskRunning, false, lx::plat::kGameTaskRunning},
      {"failed paused", 5, true, 5},
      {"failed resumed", 5, false, 5},
      {"state 7 paused", 7, true, 7},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case starts with an empty table and an empty record; otherwise the single action
    // expected below would be joined by those of earlier cases.
    lx::plat::ResetGameTaskService();
    lx::plat::GameTaskRecord t;
    t.gameId = L"g";
    t.stateCode = c.state;
    lx::plat::SetGameTask(t);
    // The second task differs in its id alone, so a call that picked tasks by state would change
    // it too.
    lx::plat::GameTaskRecord other = t;
    other.gameId = L"h";
    lx::plat::SetGameTask(other);
    auto service = MakeService();
    CComBSTR id(L"g");
    if (c.pause)
      service->PauseDownload(id);
    else
      service->ResumeDownload(id);
    const auto tasks = lx::plat::GameTasks();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].stateCode, c.after);
    EXPECT_EQ(tasks[1].stateCode, c.state) << "another game";
    // The call is recorded even when it changed no state.
    EXPECT_EQ(lx::plat::GameTaskActionCalls(),
              std::vector<std::wstring>{std::wstring(c.pause ? L"PauseDownload g" : L"ResumeDownload g")});
  }
  // A game without a task: recorded, nothing added.
  lx::plat::ResetGameTaskService();
  // The action is written down under the unknown id, but no task is created for it.
  MakeService()->PauseDownload(CComBSTR(L"zz"));
  EXPECT_TRUE(lx::plat::GameTasks().empty());
  EXPECT_EQ(lx::plat::GameTaskActionCalls(), std::vector<std::wstring>{L"PauseDownload zz"});
}

// What installing does depends on the kind. Kind 3 keeps its state and gets flagB 1, provided held
// is set and flagA is not. Kind 2 needs no held: from state 4, 8 or 9 it moves to 7 and flagB
// stays 0. A set flagA blocks both, and kind 5 is left alone.
TEST_F(GameTaskService, InstallingMarksOnlyADownloadedTaskThatIsNotInstalled) {
  struct Case {
    const char* what;
    LONG kind, state, held, flagA;
    LONG stateAfter, flagBAfter;
  };
  // Traced for two rows: kind 3 in state 2 with held 1 and flagA 0 ends in state 2 with flagB 1;
  // kind 2 in state 8 with flagA 0 ends in state 7 with flagB 0.
  const Case kCases[] = {
      {"kind 3 held", 3, 2, 1, 0, 2, 1},
      {"kind 3 not held", 3, 2, 0, 0, 2, 0},
      {"kind 3 installed", 3, 2, 1, 1, 2, 0},
      {"kind 2 state 8", 2, 8, 0, 0, 7, 0},
      {"kind 2 state 4", 2, 4, 0, 0, 7, 0},
      {"kind 2 state 9", 2, 9, 0, 0, 7, 0},
      {"kind 2 running", 2, 2, 0, 0, 2, 0},
      {"kind 2 installed", 2, 8, 0, 1, 8, 0},
      {"kind 5 held", 5, 8, 1, 0, 8, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetGameTaskService();
    lx::plat::GameTaskRecord t;
    t.gameId = L"g";
    t.kind = c.kind;
    t.stateCode = c.state;
    t.held = c.held;
    t.flagA = c.flagA;
    lx::plat::SetGameTask(t);
    MakeService()->InstallGame(CComBSTR(L"g"));
    const auto tasks = lx::plat::GameTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].stateCode, c.stateAfter);
    EXPECT_EQ(tasks[0].flagB, c.flagBAfter);
  }
}

TEST_F(GameTaskService, ActionCallsLeaveOutTheReads) {
  auto service = MakeService();
  CComBSTR id(L"g");
  LONG n = 0;
  // Stays a raw pointer because GetTask lends the task without a reference.
  IMivoGameTask* task = nullptr;
  ULONG count = 0;
  IMivoGameTask** all = nullptr;
  service->HasTask(id, 1, &n);
  service->GetTask(id, 1, &task);
  service->GetAllTasks(&count, &all);
  service->InstallGame(id);
  service->OpenGame(id, &n);
  service->CancelDownload(id, 1, 1);
  // The full record has all six calls. The action record drops HasTask, GetTask and GetAllTasks
  // and keeps the other three in order, with the numeric arguments written after the id.
  EXPECT_EQ(lx::plat::GameTaskServiceCalls().size(), 6u);
  EXPECT_EQ(lx::plat::GameTaskActionCalls(),
            (std::vector<std::wstring>{L"InstallGame g", L"OpenGame g", L"CancelDownload g 1 1"}));
}

TEST_F(GameTaskService, TasksComeFromTheJsonWithEveryField) {
  std::string error;
  ASSERT_TRUE(lx::plat::LoadGameTasks(
      R"({"tasks":[{"gameId":"1002","gameName":"\u8ff7\u5bab","picUrl":"https://p.invalid/g.png","kind":2,)"
      R"("stateCode":3,"totalAmount":5000000000,"doneAmount":456,"errorMsg":"m","errorCode":"-19904","flagA":1,)"
      R"("flagB":2,"checkValue":1,"held":1,"phaseDone":7,"phaseTotal":9,"phaseStart":40,"phaseEnd":80,)"
      R"("errorNumber":2028},{"gameId":"1003"}]})",
      &error))
      << error;
  const auto tasks = lx::plat::GameTasks();
  ASSERT_EQ(tasks.size(), 2u);
  const lx::plat::GameTaskRecord& t = tasks[0];
  EXPECT_EQ(t.gameId, L"1002");
  EXPECT_EQ(t.gameName, L"迷宫");
  EXPECT_EQ(t.picUrl, L"https://p.invalid/g.png");
  EXPECT_EQ(t.kind, 2);
  EXPECT_EQ(t.stateCode, 3);
  EXPECT_EQ(t.totalAmount, 5000000000ull);
  EXPECT_EQ(t.doneAmount, 456ull);
  EXPECT_EQ(t.errorMsg, L"m");
  EXPECT_EQ(t.errorCode, L"-19904");
  EXPECT_EQ(t.flagA, 1);
  EXPECT_EQ(t.flagB, 2);
  EXPECT_EQ(t.checkValue, 1);
  EXPECT_EQ(t.held, 1);
  EXPECT_EQ(t.phaseDone, 7ull);
  EXPECT_EQ(t.phaseTotal, 9ull);
  EXPECT_EQ(t.phaseStart, 40u);
  EXPECT_EQ(t.phaseEnd, 80u);
  EXPECT_EQ(t.errorNumber, 2028);
  // Fields left out keep the record's defaults.
  const lx::plat::GameTaskRecord defaults;
  EXPECT_EQ(tasks[1].gameId, L"1003");
  EXPECT_EQ(tasks[1].kind, defaults.kind);
  EXPECT_EQ(tasks[1].stateCode, defaults.stateCode);
  EXPECT_EQ(tasks[1].totalAmount, defaults.totalAmount);
}

TEST_F(GameTaskService, MalformedTaskJsonChangesNothingAndSaysWhy) {
  // Nested deeper than the platform's reader allows: an error, not an abort.
  const std::string deep = R"({"tasks":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
  struct Case {
    std::string text;
    const char* why;  // part of the reason
  };
  // The reader is strict: an unknown field name, a number given as text, a fraction, a negative
  // amount and a boolean for a number are all errors. 4294967296 is one more than 32 bits can
  // hold, so phaseEnd refuses it. An id repeated within one text is an error too, although
  // SetGameTask would replace the first record.
  const Case kCases[] = {
      {"not json", ""},
      {R"([1,2])", "tasks"},
      {R"({"tasks":{}})", "tasks"},
      {R"({"games":[]})", "tasks"},
      {R"({"tasks":[1]})", "object"},
      {R"({"tasks":[{"kind":2}]})", "gameId"},
      {R"({"tasks":[{"gameId":""}]})", "gameId"},
      {R"({"tasks":[{"gameId":7}]})", "gameId"},
      {R"({"tasks":[{"gameId":"a","stat":1}]})", "stat"},
      {R"({"tasks":[{"gameId":"a","kind":"3"}]})", "kind"},
      {R"({"tasks":[{"gameId":"a","stateCode":1.5}]})", "stateCode"},
      {R"({"tasks":[{"gameId":"a","totalAmount":-1}]})", "totalAmount"},
      {R"({"tasks":[{"gameId":"a","phaseEnd":4294967296}]})", "phaseEnd"},
      {R"({"tasks":[{"gameId":"a","gameName":3}]})", "gameName"},
      {R"({"tasks":[{"gameId":"a"},{"gameId":"b","held":true}]})", "held"},
      {R"({"tasks":[{"gameId":"a"},{"gameId":"a"}]})", "twice"},
      {deep, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    lx::plat::ResetGameTaskService();
    // The kept task has the id "a", which many of the bad texts use as well. A load that applied
    // entries before finding the error would overwrite its state 9 or add a second task, as with
    // the valid "a" ahead of the faulty "b".
    lx::plat::GameTaskRecord kept;
    kept.gameId = L"a";
    kept.stateCode = 9;
    lx::plat::SetGameTask(kept);
    std::string error;
    EXPECT_FALSE(lx::plat::LoadGameTasks(c.text, &error));
    EXPECT_FALSE(error.empty());
    // An empty why is found in any string, so for those rows the check above, that a reason is
    // given at all, is the one that counts.
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    const auto tasks = lx::plat::GameTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].stateCode, 9);
  }
}

}  // namespace
