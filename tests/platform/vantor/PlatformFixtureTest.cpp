#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tallow/testing/PlatformFixture.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "ledger/CurrentVideoIds.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "sorrel/MediaCatalog.h"

namespace {

class PlatformFixtureTest : public lx::plat::testing::PlatformFixture {};

// Two tests in a row: whatever the first leaves behind, the second starts clean.
TEST_F(PlatformFixtureTest, ALeavesStateBehind) {
  OpenMivo(L"mivo://a");
  CheckAdvise(L"C::CMivoCommandEvent");
  WriteConfigInt(L"S", L"k", 1);
  lx::plat::SendTopic(L"t", L"p");
  SetPropW(m_hMainDialog, L"p", m_hMainDialog);
  KiroLogOutToFileFMTW(L"t", L"m", 1, "f", 1, L"F", L"logged");
  EXPECT_TRUE(m_log.Contains(L"logged"));
}

TEST_F(PlatformFixtureTest, BStartsClean) {
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  EXPECT_TRUE(lx::plat::AdviseRecords().empty());
  EXPECT_EQ(GetConfigInt(L"S", L"k", 0), 0);
  EXPECT_TRUE(lx::plat::SentTopics().empty());
  EXPECT_TRUE(IsWindow(m_hMainDialog));
  EXPECT_EQ(GetPropW(m_hMainDialog, L"p"), nullptr);
  EXPECT_FALSE(m_log.Contains(L"logged"));
}

// One reset of the platform leaves every module as it was loaded, whatever
// a test changed in it.
TEST_F(PlatformFixtureTest, OneResetCleansEveryModule) {
  struct Case {
    const char* module;
    void (*spoil)();
    bool (*clean)();
  };
  const Case cases[] = {
      {"mivobase",
       [] {
         lx::plat::SetOnLine(false);
         base::OpenUrlW(L"https://example.com/");
       },
       [] { return base::GetOnLine() != FALSE && lx::plat::OpenedUrls().empty(); }},
      {"sorrel",
       [] {
         lx::plat::MediaEntry e;
         e.id = L"left-behind";
         lx::plat::SetMediaEntry(e);
       },
       [] { return !lx::plat::FindMediaEntry(L"left-behind").has_value(); }},
      {"ledger", [] { lx::plat::SetCurrentVideoId(L"vid", L"v1"); },
       [] { return business::Lx_GetIDFromIAllVideoInfo(L"vid").IsEmpty(); }},
      {"tallow", [] { WriteConfigInt(L"S", L"k", 7); }, [] { return GetConfigInt(L"S", L"k", 0) == 0; }},
      {"com",
       [] { lx::com::ClassRegistry::Instance().SetModuleAbsent(kDromelModuleName, true); },
       [] {
         return lx::com::ClassRegistry::Instance().IsModulePresent(kDromelModuleName) &&
                lx::com::ClassRegistry::Instance().Requests().empty();
       }},
  };
  for (const auto& c : cases) c.spoil();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    EXPECT_FALSE(c.clean());
  }
  lx::plat::ResetPlatform();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    EXPECT_TRUE(c.clean());
  }
}

// Every module that keeps state takes part, and the modules loaded later
// (which build on earlier ones) let go first.
TEST_F(PlatformFixtureTest, EveryModuleWithStateRegistersItsResetTopModulesFirst) {
  const auto names = lx::plat::PlatformResetNames();
  auto at = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  const std::vector<std::string> modules = {"win",      "tallow",       "vantor",   "ledger",  "dromel",
                                            "lumenkit", "mivobase",     "mivomain", "mordant", "sorrel",
                                            "tabora",   "mivodownload", "glint32",  "pw"};
  for (const auto& m : modules) {
    SCOPED_TRACE(m);
    EXPECT_EQ(std::count(names.begin(), names.end(), m), 1);
  }
  struct Order {
    const char* upper;
    const char* lower;
  };
  for (const Order o : {Order{"tallow", "win"}, Order{"pw", "win"}, Order{"ledger", "tallow"}, Order{"ledger", "pw"},
                        Order{"lumenkit", "dromel"}, Order{"sorrel", "mivobase"}, Order{"pw", "glint32"}}) {
    SCOPED_TRACE(std::string(o.upper) + " before " + o.lower);
    EXPECT_LT(at(o.upper), at(o.lower));
  }
}

}  // namespace
