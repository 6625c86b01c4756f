// The plug-in as a module: the entry point keeps the module handle on
// process attach only, and the module object stands from load to unload,
// where it tells the object map and runs its termination callbacks.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "CustomControls/LxImageStatic.h"
#include "PwCustomClassMap.h"
#include "com/DllModule.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/Windows.h"

extern "C" void* Lx_GetVideoStoreModel();
BOOL DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);
extern HINSTANCE g_hModuleInstance;

namespace {

HINSTANCE LoadAddress() {
  Dl_info info{};
  return dladdr(reinterpret_cast<void*>(&Lx_GetVideoStoreModel), &info) ? static_cast<HINSTANCE>(info.dli_fbase)
                                                                          : nullptr;
}

TEST(LumenfoldModuleTest, TheEntryPointKeepsTheHandleOnProcessAttachAndAnswersTrueForEveryReason) {
  const HINSTANCE loaded = LoadAddress();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(g_hModuleInstance, loaded) << "the loader's attach kept the module's handle";

  static int s_other = 0;
  const HINSTANCE other = reinterpret_cast<HINSTANCE>(&s_other);
  struct Case {
    const char* what;
    DWORD reason;
    HINSTANCE expected;
  };
  const Case cases[] = {
      {"process detach", 0, loaded},
      {"thread attach", 2, loaded},
      {"thread detach", 3, loaded},
      {"a reason of no meaning", 7, loaded},
      {"process attach", 1, other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_hModuleInstance = loaded;
    EXPECT_EQ(DllMain(other, c.reason, nullptr), TRUE);
    EXPECT_EQ(g_hModuleInstance, c.expected);
  }
  g_hModuleInstance = loaded;
}

TEST(LumenfoldModuleTest, TheModuleObjectStandsFromLoadWithNothingLocked) {
  lx::com::DllModule* module = lx::com::DllModule::Instance();
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(module->IsInitialized());
  EXPECT_EQ(module->GetLockCount(), 0);
}

class LumenfoldModuleElementTest : public lx::plat::testing::PlatformFixture {};

TEST_F(LumenfoldModuleElementTest, EachOwnElementHoldsALockOfThePluginModuleWhileItLives) {
  lx::com::DllModule* module = lx::com::DllModule::Instance();
  ASSERT_NE(module, nullptr);
  const LONG before = module->GetLockCount();
  CComPtr<IPwElement> first;
  ASSERT_EQ(S_OK, lx_meta::pw::CreateModuleObject(CLSID_LxImageStatic, __uuidof(IPwElement),
                                                  reinterpret_cast<void**>(&first)));
  EXPECT_EQ(module->GetLockCount(), before + 1);
  CComPtr<IPwElement> second;
  ASSERT_EQ(S_OK, lx_meta::pw::CreateModuleObject(CLSID_LxImageStatic, __uuidof(IPwElement),
                                                  reinterpret_cast<void**>(&second)));
  EXPECT_EQ(module->GetLockCount(), before + 2);
  first->Destroy();
  first.Release();
  EXPECT_EQ(module->GetLockCount(), before + 1) << "a released element gives its lock back";
  second->Destroy();
  second.Release();
  EXPECT_EQ(module->GetLockCount(), before);
}

constexpr CLSID kHearingClass = lx::com::MakeGuid("{8A2F5C13-4D6E-4B7A-9E1F-2C3D4B5A6F01}");

TEST(LumenfoldModuleTest, AtUnloadTheModuleTellsTheObjectMapThenRunsItsTerminationCallbacks) {
  // Unloading ends the process's statics: watch it in a process of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        lx_meta::pw::RegisterCustomClass(
            kHearingClass, L"CHearing", [](REFIID, void**) { return E_NOTIMPL; }, false, [](bool bStarting) {
              std::fputs(bStarting ? "attach\n" : "detach\n", stderr);
            });
        lx::com::DllModule* module = lx::com::DllModule::Instance();
        if (!module) std::exit(2);
        module->AddTermFunc([](DWORD_PTR dw) { std::fprintf(stderr, "term %d\n", static_cast<int>(dw)); }, 1);
        module->AddTermFunc([](DWORD_PTR dw) { std::fprintf(stderr, "term %d\n", static_cast<int>(dw)); }, 2);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^detach\nterm 2\nterm 1\n");
}

}  // namespace
