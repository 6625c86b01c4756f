#include "mivodownload/GameTaskService.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "com/Bstr.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"

namespace {

CComPtr<IMivoGameDownloadService> MakeService() {
  CComPtr<IMivoGameDownloadService> s;
  lx::com::ClassRegistry::Instance().Create(kMivoDownloadModuleName, CLSID_MivoGameDownloadService,
                                            __uuidof(IMivoGameDownloadService), reinterpret_cast<void**>(&s.p));
  return s;
}

TEST(GameTaskService, TasksKeepTheirOrderAndReadTheTableLive) {
  lx::plat::ResetGameTaskService();
  lx::plat::GameTaskRecord a;
  a.gameId = L"a";
  a.stateCode = 1;
  lx::plat::GameTaskRecord b;
  b.gameId = L"b";
  lx::plat::SetGameTask(a);
  lx::plat::SetGameTask(b);
  a.stateCode = 5;
  lx::plat::SetGameTask(a);  // replaces, keeps its place

  auto service = MakeService();
  ASSERT_TRUE(service);
  ULONG count = 0;
  IMivoGameTask** tasks = nullptr;
  ASSERT_EQ(service->GetAllTasks(&count, &tasks), S_OK);
  ASSERT_EQ(count, 2u);
  CComBSTR first, second;
  tasks[0]->GetGameId(&first.m_str);
  tasks[1]->GetGameId(&second.m_str);
  EXPECT_STREQ(first.m_str, L"a");
  EXPECT_STREQ(second.m_str, L"b");
  EXPECT_EQ(lx::plat::OutstandingGameTaskReferences(), 2u);
  LONG state = 0;
  tasks[0]->GetStateCode(&state);
  EXPECT_EQ(state, 5);
  for (ULONG i = 0; i < count; ++i) tasks[i]->Release();
  std::free(tasks);
  EXPECT_EQ(lx::plat::OutstandingGameTaskReferences(), 0u);

  // Borrowed: no reference is added for the caller.
  IMivoGameTask* borrowed = nullptr;
  service->GetTask(CComBSTR(L"b"), 1, &borrowed);
  EXPECT_NE(borrowed, nullptr);
  EXPECT_EQ(lx::plat::OutstandingGameTaskReferences(), 0u);
  service->GetTask(CComBSTR(L"zz"), 1, &borrowed);
  EXPECT_EQ(borrowed, nullptr);
}

TEST(GameTaskService, StartingANewGameAddsADownloadingTask) {
  lx::plat::ResetGameTaskService();
  auto service = MakeService();
  CComBSTR id(L"g"), name(L"G");
  GameDownloadRequest request;
  request.bsGameId = id.m_str;
  request.bsGameName = name.m_str;
  request.lGameType = 2;
  LONG result = 0, has = 1;
  service->HasTask(id, 0, &has);
  EXPECT_EQ(has, 0);
  service->StartDownload(&request, &result);
  EXPECT_EQ(result, 1);
  service->HasTask(id, 0, &has);
  EXPECT_EQ(has, 1);
  const auto tasks = lx::plat::GameTasks();
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].kind, 2);
  EXPECT_EQ(tasks[0].stateCode, 1);
  EXPECT_EQ(tasks[0].gameName, L"G");
  GameDownloadRequest empty;
  service->StartDownload(&empty, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(lx::plat::GameTasks().size(), 1u);
  lx::plat::RemoveGameTask(L"g");
  EXPECT_TRUE(lx::plat::GameTasks().empty());
}

}  // namespace
