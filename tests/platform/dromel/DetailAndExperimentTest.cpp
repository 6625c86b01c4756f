/*
 * Checks two lookups: a record manager reached through LoadLibraryW and GetProcAddress, and an
 * experiment object made by the class registry. Each test resets its state first, sets the answer
 * through an lx::plat function, then reads it back through the interface.
 */
#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "dromel/DetailInfoMgr.h"
#include "dromel/Experiment.h"
#include "win/Modules.h"

namespace {

TEST(DetailInfoMgr, ReachedThroughTheExportAndHoldsRecordsById) {
  lx::plat::ResetModules();
  lx::plat::ResetDetailInfoMgr();
  HMODULE module = LoadLibraryW(L"C:\\Mivo\\Dromel.dll");
  ASSERT_NE(module, nullptr);
  auto pfn = reinterpret_cast<PFN_GetDetailInfoMgr>(GetProcAddress(module, "GetDetailInfoMgr"));
  ASSERT_NE(pfn, nullptr);
  IDetailInfoMgr* manager = pfn();
  EXPECT_EQ(manager->GetDetailInfo(L"d1"), nullptr);
  lx::plat::SetDetailInfoRecord(L"d1", {3, L"", L"", L"p1", L"s1"});
  auto record = manager->GetDetailInfo(L"d1");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->nKind, 3);
  EXPECT_EQ(record->strPid, L"p1");
  EXPECT_EQ(manager->GetDetailInfo(nullptr), nullptr);
  // Storing a default-made record acts as removal: the id that answered kind 3 above now answers
  // null.
  lx::plat::SetDetailInfoRecord(L"d1", {});
  EXPECT_EQ(manager->GetDetailInfo(L"d1"), nullptr);
}

TEST(Experiment, AnswersTheBucketAndCanBeAbsent) {
  lx::plat::ResetExperiment();
  lx::plat::SetExperimentBucket(17);
  CComPtr<IMivoExperiment> experiment;
  auto& registry = lx::com::ClassRegistry::Instance();
  ASSERT_EQ(registry.Create(kDromelModuleName, CLSID_MivoExperiment, __uuidof(IMivoExperiment),
                            reinterpret_cast<void**>(&experiment.p)),
            S_OK);
  LONG bucket = 0;
  experiment->GetBucketId(&bucket);
  EXPECT_EQ(bucket, 17);
  EXPECT_EQ(experiment->GetBucketId(nullptr), E_POINTER);
  // The mark stays in the registry singleton after the test body, so it is lifted again below;
  // otherwise a later test could fail to create this class.
  registry.SetClassAbsent(kDromelModuleName, CLSID_MivoExperiment, true);
  CComPtr<IMivoExperiment> none;
  EXPECT_NE(registry.Create(kDromelModuleName, CLSID_MivoExperiment, __uuidof(IMivoExperiment),
                            reinterpret_cast<void**>(&none.p)),
            S_OK);
  registry.SetClassAbsent(kDromelModuleName, CLSID_MivoExperiment, false);
  lx::plat::ResetExperiment();
}

}  // namespace
