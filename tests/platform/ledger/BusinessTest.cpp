/*
 * Checks the business module's answers to the client: switches read from the server's
 * configuration, client values with their defaults, the host dialogs' windows and the region
 * setting. Each test seeds a store through the lx::plat functions or the configuration writer and
 * reads it back through the business functions. Dialog tests look before and after
 * CreateHostDialogs, because the answers change from null to a window there.
 */
#include <gtest/gtest.h>

#include "com/Text.h"
#include "ledger/Business.h"
#include "ledger/PlayerWindows.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "tallow/Config.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// The fixture starts without host dialogs, so that a test can see the answers given before any
// dialog exists and then create them itself.
class BusinessTest : public lx::plat::testing::PlatformFixture {
 protected:
  BusinessTest() : PlatformFixture(HostDialogs::kNone) {}
};

// Recognised text wins over the default, in any of the letter cases listed: 1, TRUE and on give
// true, 0 and False give false. Absent, empty or unrecognised text gives the default, so "maybe"
// answers true with a default of true and false with a default of false.
TEST_F(BusinessTest, RemoteSwitchesFromServerConfigurationWithDefaults) {
  struct Case {
    const wchar_t* stored;  // null: absent
    bool dflt;
    bool expected;
  } cases[] = {
      {nullptr, true, true}, {nullptr, false, false}, {L"1", false, true},   {L"TRUE", false, true},
      {L"on", false, true},  {L"0", true, false},     {L"False", true, false}, {L"maybe", true, true},
      {L"maybe", false, false}, {L"", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.stored ? c.stored : L"(absent)") + (c.dflt ? " default true" : " default false"));
    // Without this an absent case would still find the text stored by the case before it.
    lx::plat::ResetConfig();
    if (c.stored) {
      // The same text goes to the remote configuration and to the toggles, so one expected value
      // serves both readers.
      lx::plat::SetRemoteConfig(L"TqChannelSwitch_tv", c.stored);
      lx::plat::SetToggle(L"pc_channel_page_use_list_optimize", c.stored);
    }
    EXPECT_EQ(business::GetRemoteConfigBoolean(L"TqChannelSwitch_tv", c.dflt), c.expected);
    EXPECT_EQ(business::GetToggle(L"pc_channel_page_use_list_optimize", c.dflt ? TRUE : FALSE), c.expected ? TRUE : FALSE);
  }
  // The client store does not answer for the server's switches.
  lx::plat::ResetConfig();
  lx::plat::SetConfigValue(0, lx::plat::kRemoteConfigSection, L"pc_max_count_crash_WebView2", L"7");
  EXPECT_EQ(business::GetRemoteConfigInt32(L"pc_max_count_crash_WebView2", 1), 1);
  lx::plat::SetRemoteConfig(L"pc_max_count_crash_WebView2", L"7");
  EXPECT_EQ(business::GetRemoteConfigInt32(L"pc_max_count_crash_WebView2", 1), 7);
  // Nothing is stored under this name, so the default 500 comes back.
  EXPECT_EQ(business::GetRemoteConfigInt32(L"pc_min_time_crash_WebView2", 500, nullptr), 500);
  EXPECT_FALSE(business::GetRemoteConfigBoolean(nullptr, false));
}

TEST_F(BusinessTest, ClientQueriesAndDialogs) {
  EXPECT_EQ(business::GetChoiceChannelName(), L"choice");
  EXPECT_FALSE(business::UseNewChannelList());
  EXPECT_FALSE(business::IsShieldTabListEdit());
  EXPECT_FALSE(business::IsPreloadChoiceChannel());
  EXPECT_EQ(business::GetDelayCheckRoutinePerformanceTime(), 5000u);
  lx::plat::SetBusinessValue(L"ChoiceChannelName", L"home");
  lx::plat::SetBusinessValue(L"UseNewChannelList", L"1");
  lx::plat::SetBusinessValue(L"DelayCheckRoutinePerformanceTime2", L"-3");
  EXPECT_EQ(business::GetChoiceChannelName(), L"home");
  EXPECT_TRUE(business::UseNewChannelList());
  // The stored -3 is answered as 0; converted straight to the unsigned result it would become a
  // delay of 4294967293.
  EXPECT_EQ(business::GetDelayCheckRoutinePerformanceTime2(), 0u);

  EXPECT_EQ(business::GetMivoDlgHwnd(), nullptr);
  HWND main = lx::plat::CreateHostDialogs();
  EXPECT_EQ(business::GetMivoDlgHwnd(), main);
  EXPECT_TRUE(IsWindow(business::GetMivoPlayerDlgHwnd()));
  EXPECT_NE(business::GetMivoPlayerDlgHwnd(), main);
}

// The region setting is the configuration's, as the set-up dialog writes it.
TEST_F(BusinessTest, TheOverseaModeIsTheConfiguredRegion) {
  EXPECT_EQ(business::IsOverseaMode(), 0);
  WriteConfigInt(L"Common", L"IsOverseaMode", 1, 0);
  EXPECT_EQ(business::IsOverseaMode(), 1);
  WriteConfigInt(L"Common", L"IsOverseaMode", 0, 0);
  EXPECT_EQ(business::IsOverseaMode(), 0);
}

// The main dialog's framework window: none without the dialog, then one
// over the dialog, the same on every call, until one is given.
TEST_F(BusinessTest, TheMainDialogsFrameworkWindowIsBoundToTheDialogUntilOneIsGiven) {
  // A null interface pointer gives a null handle, so a missing window shows up as a failed
  // comparison instead of a crash.
  auto nativeOf = [](IPwWindow* p) {
    HWND h = nullptr;
    if (p) p->GetNativeWindow(&h);
    return h;
  };
  CComPtr<IPwWindow> spNone;
  // Attach takes over the reference that comes with the returned pointer. A plain assignment would
  // add a second one that nobody releases.
  spNone.Attach(business::GetMivoDlgIPwWnd());
  EXPECT_EQ(spNone, nullptr);
  HWND main = lx::plat::CreateHostDialogs();
  CComPtr<IPwWindow> spFirst, spSecond;
  spFirst.Attach(business::GetMivoDlgIPwWnd());
  spSecond.Attach(business::GetMivoDlgIPwWnd());
  ASSERT_NE(spFirst, nullptr);
  EXPECT_EQ(nativeOf(spFirst), main);
  // Both calls must hand out the same object, not two objects over the same dialog.
  EXPECT_EQ(spFirst, spSecond);
  CComPtr<IPwWindow> spGiven;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &spGiven.p)));
  lx::plat::SetMivoDlgIPwWnd(spGiven);
  CComPtr<IPwWindow> spNow;
  spNow.Attach(business::GetMivoDlgIPwWnd());
  // From here the given window is answered in place of the one bound to the dialog.
  EXPECT_EQ(spNow, spGiven);
}

}  // namespace
