/*
 * Checks that state which platform modules keep for the whole process does not leak from one test
 * into the next. The first two tests form a pair: one changes several stores through the fixture,
 * the other reads the same stores and expects them empty or at their defaults. The third works
 * inside a single test, with a table of rows that each spoil some state and can tell whether it is
 * clean, checked before and after one ResetPlatform call. The last looks at the list of registered
 * resets itself, for presence and for order.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tallow/testing/PlatformFixture.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "kestle/UserData.h"
#include "keylo/LoginService.h"
#include "ledger/CurrentVideoIds.h"
#include "ledger/HttpCgiRequestStatus.h"
#include "ledger/NativePage.h"
#include "mivobase/MivoBase.h"
#include "mivobase/ProcessMetrics.h"
#include "mivobase/SystemFacts.h"
#include "pw/Resources.h"
#include "pw/Styles.h"
#include "scrivo/KiroLog.h"
#include "sorrel/MediaCatalog.h"
#include "tallow/PlayerInfo.h"
#include "tallow/VideoStoreCommonHelper.h"
#include "win/FileMapping.h"
#include "win/LocalTime.h"
#include "win/ShellFolder.h"
#include "win/UserName.h"
#include "zr/ZrHttp.h"

namespace {

class PlatformFixtureTest : public lx::plat::testing::PlatformFixture {};

// Two tests in a row: whatever the first leaves behind, the second starts clean.
TEST_F(PlatformFixtureTest, ALeavesStateBehind) {
  // Each store touched here is read back by the next test, so a new line needs its counterpart
  // there. GoogleTest runs a suite's tests in the order they are defined unless told to shuffle;
  // run alone, the second test passes without proving anything.
  OpenMivo(L"mivo://a");
  CheckAdvise(L"C::CMivoCommandEvent");
  WriteConfigInt(L"S", L"k", 1);
  lx::plat::SendTopic(L"t", L"p");
  SetPropW(m_hMainDialog, L"p", m_hMainDialog);
  KiroLogOutToFileFMTW(L"t", L"m", 1, "f", 1, L"F", L"logged");
  // Shows that the line really reached the log; otherwise the matching EXPECT_FALSE in the next
  // test would hold even if nothing had been captured.
  EXPECT_TRUE(m_log.Contains(L"logged"));
}

TEST_F(PlatformFixtureTest, BStartsClean) {
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  EXPECT_TRUE(lx::plat::AdviseRecords().empty());
  EXPECT_EQ(GetConfigInt(L"S", L"k", 0), 0);
  EXPECT_TRUE(lx::plat::SentTopics().empty());
  // Checked before the property, because GetPropW also gives null for a window that no longer
  // exists.
  EXPECT_TRUE(IsWindow(m_hMainDialog));
  EXPECT_EQ(GetPropW(m_hMainDialog, L"p"), nullptr);
  EXPECT_FALSE(m_log.Contains(L"logged"));
}

// One reset of the platform leaves every module as it was loaded, whatever
// a test changed in it.
TEST_F(PlatformFixtureTest, OneResetCleansEveryModule) {
  // The members are plain function pointers, so the lambdas can capture nothing: a row's two
  // halves share only literals and the platform state itself.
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
         // A row with several conditions turns false as soon as one is spoiled, but after the
         // reset it needs them all.
         return lx::com::ClassRegistry::Instance().IsModulePresent(kDromelModuleName) &&
                lx::com::ClassRegistry::Instance().Requests().empty();
       }},
      {"keylo: logged in", [] { lx::plat::SetLoginState(3, false); }, [] { return lx::plat::LoginState() == 0; }},
      {"kestle: a member's data",
       [] {
         lx::plat::UserDataValues v;
         v.membershipLevel = 5;
         v.openId = L"open-1";
         lx::plat::SetUserData(v);
       },
       [] {
         const lx::plat::UserDataValues v = lx::plat::GetUserDataValues();
         return v.membershipLevel == 0 && v.openId.empty();
       }},
      {"tallow: the main player's video",
       [] {
         lx::plat::MainPlayerVideo v;
         v.available = v.hasVideo = true;
         v.vid = L"v1";
         lx::plat::SetMainPlayerVideo(v);
       },
       [] {
         const lx::plat::MainPlayerVideo v = lx::plat::GetMainPlayerVideo();
         return !v.available && !v.hasVideo && v.vid.empty();
       }},
      {"tallow: the attribute template caches",
       [] {
         CVideoStoreCommonHelper::GetInstance()->SetCommonParseAttributeFieldListCache(
             L"{title}", std::make_shared<const std::vector<std::wstring>>(std::vector<std::wstring>{L"title"}));
       },
       [] {
         return !CVideoStoreCommonHelper::GetInstance()->GetCommonParseAttributeFieldListCache(L"{title}") &&
                CVideoStoreCommonHelper::GetInstance()->StoreCount() == 0;
       }},
      {"win: a fixed local date", [] { lx::plat::SetLocalDate(2001, 2, 3); },
       [] {
         // The real date cannot be known here, so the row only asks that the clock no longer gives
         // the fixed one, 3 February 2001.
         SYSTEMTIME t{};
         GetLocalTime(&t);
         return !(t.wYear == 2001 && t.wMonth == 2 && t.wDay == 3);
       }},
      {"win: the application data folder",
       [] { lx::plat::SetAppDataFolder(std::filesystem::temp_directory_path().string()); },
       [] {
         wchar_t path[MAX_PATH] = {};
         SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, FALSE);
         // The temporary folder is looked up again because the spoiling lambda cannot pass its
         // value on; both lookups agree as long as the environment does not change between them.
         return std::filesystem::path(path) != std::filesystem::temp_directory_path();
       }},
      {"win: the process id", [] { lx::plat::SetCurrentProcessIdOverride(4242); },
       [] { return GetCurrentProcessId() == static_cast<DWORD>(::getpid()); }},
      {"mivobase: the working set, the account control and the session user",
       [] {
         lx::plat::SetProcessWorkingSet(12345);
         lx::plat::SetEnableUAC(TRUE);
         lx::plat::SetSessionUserName(L"left-behind");
       },
       [] {
         // The real working set and user name vary by machine, so they are only compared with the
         // planted values, while the account control has a fixed default, off.
         return base::ProcessMetrics().GetProcessWorkSetUsage() != 12345u && !base::IsEnableUAC() &&
                base::GetCurSessionUserName() != CString(L"left-behind");
       }},
      {"win: the process's user name", [] { lx::plat::SetProcessUserName(L"left-behind"); },
       [] {
         wchar_t name[256] = {};
         DWORD n = 256;
         // If no name can be read, none was left behind, so a failed call counts as clean.
         return !GetUserNameW(name, &n) || std::wstring(name) != L"left-behind";
       }},
      {"ledger: the request status reports",
       [] {
         business::CgiHttpRequestStatusInfo info;
         info.strUrl = L"https://left.behind/";
         business::ReportHttpCgiRequestStatus(info);
       },
       [] { return lx::plat::CgiHttpRequestStatusReports().empty(); }},
      {"zr: the manager and the transfer limit",
       [] {
         lx::plat::SetZrUrlManagerAvailable(false);
         lx::plat::SetZrUrlTimeoutMs(1000);
       },
       [] {
         CComPtr<UtilZr::Network::IUrlManager> spManager;
         // The conditions stop at the first false one: while no manager can be had, the limit is
         // not compared. 15000 must match the module's default.
         return SUCCEEDED(Zr_GetZrUrlManager(&spManager)) && spManager && lx::plat::ZrUrlTimeoutMs() == 15000;
       }},
      {"pw: a style sheet put in place of the shipped one",
       [] { lx::plat::CStyles::Instance().LoadSheet("<styles/>", nullptr); },
       [] { return lx::plat::CStyles::Instance().IsKnown(L"play_pause_button"); }},
      {"pw: another resource tree and an open picture group",
       [] {
         lx::plat::CResources::Instance().SetRoot("/spoiled/res");
         // The group is left open on purpose, so the depth has to come back to 0 through the
         // reset.
         lx::plat::CResources::Instance().BeginGroup();
       },
       [] {
         lx::plat::CResources& res = lx::plat::CResources::Instance();
         // A changed root alone would not show that the resources work again; a picture size above
         // 0 means the lookup finds a real file.
         return res.Root() != "/spoiled/res" && res.GroupDepth() == 0 &&
                res.LookupSize(L"platformres:ctrlbar_btn\\play_normal.svg").cx > 0;
       }},
      {"ledger: the page bundle folder", [] { lx::plat::SetOxBundleRoot(L"/spoiled/bundles"); },
       [] {
         const CString dir = business::GetOxDirectory(L"b1", nullptr, false);
         // rfind from position 0 can only match at the start, so any result other than 0, npos
         // included, means the path lies outside the spoiled folder.
         return std::wstring(dir.GetString()).rfind(L"/spoiled/bundles", 0) != 0;
       }},
  };
  // All rows are spoiled before any is checked, so the one reset meets every listed state changed
  // at once and rows must not undo each other.
  for (const auto& c : cases) c.spoil();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    // A spoil without effect would let the check after the reset pass for nothing; this catches
    // it.
    EXPECT_FALSE(c.clean());
  }
  // Called once only: a second call could hide one module's reset writing into a module already
  // reset.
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
  // Gives the index of a name, or names.size() if it is absent. With {"pw", "win"}, "pw" is 0,
  // "win" is 1 and a missing name is 2, so a missing lower module would still pass the order
  // check; the count below reports it.
  auto at = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  // Kept by hand: a registered name that is not listed here does not fail the test.
  const std::vector<std::string> modules = {"win",      "tallow",       "vantor",   "ledger",  "dromel",
                                            "lumenkit", "mivobase",     "mivomain", "mordant", "sorrel",
                                            "tabora",   "mivodownload", "glint32",  "pw",      "scrivo",
                                            "keylo",    "kestle",       "zr"};
  for (const auto& m : modules) {
    SCOPED_TRACE(m);
    // Exactly one, so a module registered twice fails as well as one left out.
    EXPECT_EQ(std::count(names.begin(), names.end(), m), 1);
  }
  struct Order {
    const char* upper;
    const char* lower;
  };
  // Only these pairs are fixed, and others follow from them: ledger before tallow and tallow
  // before win put ledger before win. Modules not linked by a pair may come in either order.
  for (const Order o : {Order{"tallow", "win"}, Order{"pw", "win"}, Order{"ledger", "tallow"}, Order{"ledger", "pw"},
                        Order{"lumenkit", "dromel"}, Order{"sorrel", "mivobase"}, Order{"pw", "glint32"}}) {
    SCOPED_TRACE(std::string(o.upper) + " before " + o.lower);
    EXPECT_LT(at(o.upper), at(o.lower));
  }
}

}  // namespace
