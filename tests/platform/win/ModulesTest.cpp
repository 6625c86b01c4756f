/*
 * Drives the module table behind the Win32 loader calls: lookup by file name, load counts, exports
 * and the path of the host executable. Each fixture test starts with one registered module,
 * Sample.dll, whose export bumps a shared counter. The tests then change that module's state
 * through the lx::plat setters and check what the loader calls answer. The last test uses no
 * fixture, so it resets the module table itself before and after.
 */
#include "tallow/testing/PlatformFixture.h"
#include "win/Modules.h"

#include <gtest/gtest.h>

namespace {

// Shared with the exported function; SetUp zeroes it, so a test can expect exact counts.
int g_calls = 0;
void Export() { ++g_calls; }

class ModulesTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    g_calls = 0;
    // Registering an export also makes its module count as loaded: the first test finds it by
    // GetModuleHandleW with no load before.
    lx::plat::RegisterModuleExport(L"Sample.dll", "SampleExport", &Export);
  }
};

TEST_F(ModulesTest, FindsModulesByFileNameAndExportsByName) {
  HMODULE byName = GetModuleHandleW(L"sample.DLL");
  ASSERT_NE(byName, nullptr);
  // Only the part after the last slash of either kind is compared, in any case, so both paths give
  // the registered module's handle.
  EXPECT_EQ(LoadLibraryW(L"C:\\Program Files\\Host\\Sample.dll"), byName);
  EXPECT_EQ(LoadLibraryW(L"/opt/host/SAMPLE.dll"), byName);
  FARPROC proc = GetProcAddress(byName, "SampleExport");
  ASSERT_NE(proc, nullptr);
  proc();
  EXPECT_EQ(g_calls, 1);
  // Export names, unlike module names, are matched by exact case.
  EXPECT_EQ(GetProcAddress(byName, "sampleexport"), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "SampleExport"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"Unknown.dll"), nullptr);
  EXPECT_EQ(LoadLibraryW(L"Unknown.dll"), nullptr);
}

TEST_F(ModulesTest, AbsentAndNotYetLoadedModules) {
  lx::plat::SetModuleLoaded(L"Sample.dll", false);
  EXPECT_EQ(GetModuleHandleW(L"Sample.dll"), nullptr);
  HMODULE loaded = LoadLibraryW(L"Sample.dll");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(GetModuleHandleW(L"Sample.dll"), loaded);
  // One, because the GetModuleHandleW lookups add no load.
  EXPECT_EQ(lx::plat::ModuleLoadCount(L"Sample.dll"), 1);

  lx::plat::SetModuleFileAbsent(L"Sample.dll", true);
  EXPECT_EQ(GetModuleHandleW(L"Sample.dll"), nullptr);
  EXPECT_EQ(LoadLibraryW(L"Sample.dll"), nullptr);
  // A handle taken earlier stops resolving exports too once the file is absent.
  EXPECT_EQ(GetProcAddress(loaded, "SampleExport"), nullptr);
}

// The last FreeLibrary unloads only what LoadLibraryW loaded; a module that
// was already there (ntdll, the host's own) stays.
TEST_F(ModulesTest, LastFreeUnloadsOnlyWhatTheLoaderLoaded) {
  struct Case {
    bool loadedBefore;
    bool loadedAfter;
  } cases[] = {{true, true}, {false, false}};
  // Both rows load twice and free twice, so the count goes 2, 1, 0; only a module not loaded
  // beforehand disappears at 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loadedBefore);
    // The reset keeps the registration made in SetUp and clears what the previous row left.
    lx::plat::ResetModules();
    lx::plat::SetModuleLoaded(L"Sample.dll", c.loadedBefore);
    HMODULE first = LoadLibraryW(L"Sample.dll");
    HMODULE second = LoadLibraryW(L"Sample.dll");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(GetModuleHandleW(L"Sample.dll"), first) << "one load left";
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(lx::plat::ModuleLoadCount(L"Sample.dll"), 0);
    EXPECT_EQ(GetModuleHandleW(L"Sample.dll") != nullptr, c.loadedAfter);
  }
}

TEST_F(ModulesTest, AnExportMadeAbsentIsNotFound) {
  HMODULE module = GetModuleHandleW(L"Sample.dll");
  lx::plat::SetModuleExportAbsent(L"SAMPLE.dll", "SampleExport", true);
  EXPECT_EQ(GetProcAddress(module, "SampleExport"), nullptr);
  lx::plat::SetModuleExportAbsent(L"Sample.dll", "SampleExport", false);
  EXPECT_NE(GetProcAddress(module, "SampleExport"), nullptr);
  lx::plat::SetModuleExportAbsent(L"Sample.dll", "SampleExport", true);
  lx::plat::ResetModules();
  EXPECT_NE(GetProcAddress(module, "SampleExport"), nullptr);
}

TEST_F(ModulesTest, ExecutablePathIsCutToTheBuffer) {
  lx::plat::SetHostExecutablePath(L"C:\\Host\\lumenfold-host.exe");
  wchar_t buf[260];
  EXPECT_EQ(GetModuleFileNameW(nullptr, buf, 260), 26u);
  EXPECT_STREQ(buf, L"C:\\Host\\lumenfold-host.exe");
  wchar_t small[8];
  // Eight characters hold seven of the path and the zero, and the return value counts only the
  // seven.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 8), 7u);
  EXPECT_STREQ(small, L"C:\\Host");
  EXPECT_EQ(GetModuleFileNameW(nullptr, buf, 0), 0u);

  lx::plat::ResetModules();
  // The path set above is gone after the reset, so only its form is checked.
  ASSERT_GT(GetModuleFileNameW(nullptr, buf, 260), 0u);
  EXPECT_NE(std::wstring(buf).find(L'\\'), std::wstring::npos);
}

}  // namespace

namespace {

// The ANSI name loads the same module as the wide one; an absent module
// fails either way.
TEST(LoadLibraryATest, LoadsByTheSameFileName) {
  lx::plat::ResetModules();
  lx::plat::RegisterModuleExport(L"AnsiProbe.dll", "Export", reinterpret_cast<FARPROC>(&Export));
  HMODULE a = LoadLibraryA("C:\\dir\\AnsiProbe.dll");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, LoadLibraryW(L"ansiprobe.dll"));
  // The ANSI and the wide load add to the same count.
  EXPECT_EQ(lx::plat::ModuleLoadCount(L"AnsiProbe.dll"), 2);
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  lx::plat::SetModuleFileAbsent(L"AnsiProbe.dll", true);
  EXPECT_EQ(LoadLibraryA("AnsiProbe.dll"), nullptr);
  lx::plat::ResetModules();
}

}  // namespace
