// The scrolling-profile switch and its interval, and the top windows.
#include "ledger/PerformanceReports.h"

#include <gtest/gtest.h>

#include "basalt/UiLoop.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "tallow/Config.h"
#include "tallow/testing/ClientServices.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class PerformanceReportsTest : public lx::plat::testing::PlatformFixture {};

// The time since the last profile is compared with the interval in 100 ns ticks. The default 600 s
// are 6000000000 ticks: a profile 599 s ago still blocks the next, one exactly 600 s ago does not.
TEST_F(PerformanceReportsTest, AProfileStartsOnlyWhenSwitchedOnAndTheIntervalHasPassed) {
  constexpr ULONGLONG kSecond = 10000000ULL;  // 100 ns ticks
  constexpr ULONGLONG kNow = 134116128000000000ULL;
  struct Case {
    const char* name;
    const wchar_t* enable;
    const wchar_t* intervalSeconds;  // nullptr: the default 600
    ULONGLONG last;
    BOOL expected;
  };
  // In the last row the previous profile lies one second in the future. An unsigned subtraction
  // would wrap to a huge number there; the expected answer is that a profile may start.
  const Case cases[] = {
      {"switched off", L"0", nullptr, 0, FALSE},
      {"first profile", L"1", nullptr, 0, TRUE},
      {"within the interval", L"1", nullptr, kNow - 599 * kSecond, FALSE},
      {"interval passed", L"1", nullptr, kNow - 600 * kSecond, TRUE},
      // 4000000 s in ticks does not fit 32 bits.
      {"a long interval", L"1", L"4000000", kNow - 3999999 * kSecond, FALSE},
      {"the clock went back", L"1", nullptr, kNow + kSecond, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetBusinessValue(L"EnableScrollingProfile", c.enable);
    // The 600 is written out for rows without an interval of their own, otherwise the 4000000 of
    // one row would still be in force for the next.
    lx::plat::SetBusinessValue(L"ScrollingProfileIntervalSeconds", c.intervalSeconds ? c.intervalSeconds : L"600");
    EXPECT_EQ(c.expected, business::IsEnableScrollingProfile(kNow, c.last));
  }
}

TEST_F(PerformanceReportsTest, TheTopWindowIsTheMainDialogUnlessAnotherWasPutOnTop) {
  HWND hMain = lx::plat::CreateHostDialogs();
  EXPECT_EQ(hMain, business::GetMivoTopWindow());
  EXPECT_EQ(nullptr, business::GetMivoMovieTheaterPlayerDlgHwnd());
  lx::plat::SetMivoTopWindow(business::GetMivoPlayerDlgHwnd());
  EXPECT_EQ(business::GetMivoPlayerDlgHwnd(), business::GetMivoTopWindow());
  // The reset forgets the window put on top, and the main dialog, which still exists, is answered
  // again.
  lx::plat::UiLoop::Instance().Reset(true);
  EXPECT_EQ(hMain, business::GetMivoTopWindow());
}

}  // namespace
