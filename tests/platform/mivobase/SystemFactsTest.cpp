/*
 * Checks the system facts that the platform answers by itself until a test sets them: version
 * text, release checks, session user and UAC. An empty text takes a setting back, and the answer
 * is then the system's own again. The version text, the major number and the release checks read
 * one shared setting, so setting any of them changes the others. Tests without the fixture put the
 * settings back themselves at the end, as the values outlive a test.
 */
#include "mivobase/SystemFacts.h"

#include <gtest/gtest.h>

#include <string>

#include "com/Text.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/Registry.h"

namespace {

TEST(OsVersionNumber, KernelReleaseUnlessSet) {
  // Clears any version left by another test, so that the text read next is the system's own.
  lx::plat::SetOsVersionNumber(L"");
  const std::wstring own = base::GetOsVersionNumber().GetString();
  ASSERT_FALSE(own.empty());
  // The own version holds digits and dots alone and does not end in a dot, so a suffix after the
  // kernel's numbers must have been cut off.
  EXPECT_EQ(own.find_first_not_of(L"0123456789."), std::wstring::npos) << lx::WideToUtf8(own);
  EXPECT_NE(own.back(), L'.');
  lx::plat::SetOsVersionNumber(L"10.0.19045");
  EXPECT_EQ(std::wstring(base::GetOsVersionNumber().GetString()), L"10.0.19045");
  lx::plat::SetOsVersionNumber(L"");
  EXPECT_EQ(std::wstring(base::GetOsVersionNumber().GetString()), own);
}

TEST(WindowsRelease, TenUnlessSetAndSevenOrLater) {
  struct Case {
    DWORD major, minor;
    BOOL b10, b7;
  };
  // The lower bound is 6.1: it passes the second check, 6.0 does not. 6.2 and 6.3 lie above it but
  // below 10, so they pass the second check and fail the first.
  const Case cases[] = {{10, 0, TRUE, TRUE}, {6, 3, FALSE, TRUE}, {6, 2, FALSE, TRUE},
                        {6, 1, FALSE, TRUE}, {6, 0, FALSE, FALSE}, {5, 1, FALSE, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    lx::plat::SetWindowsVersion(c.major, c.minor);
    EXPECT_EQ(c.b10, base::IsWin10OrLator());
    EXPECT_EQ(c.b7, base::IsWin7OrLator());
  }
  lx::plat::SetWindowsVersion(10, 0);
  EXPECT_TRUE(base::IsWin10OrLator()) << "the platform's own answer";
}

// The release checks read the text as the ntdll numbers do.
TEST(WindowsRelease, TheVersionTextIsReadAsTheSystemNumbers) {
  struct Case {
    const wchar_t* text;
    BOOL b10, b7;
  };
  // Reading stops at the first character that does not fit: "6x.1" yields major 6 without the 1
  // after the dot and so falls below 6.1. A text with no leading number, like "beta" or the empty
  // one, leaves the platform's own answer, 10.
  const Case cases[] = {{L"6.1.7601", FALSE, TRUE}, {L"10", TRUE, TRUE}, {L"6x.1", FALSE, FALSE},
                        {L"beta", TRUE, TRUE},      {L"", TRUE, TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text));
    lx::plat::SetOsVersionNumber(c.text);
    EXPECT_EQ(c.b10, base::IsWin10OrLator());
    EXPECT_EQ(c.b7, base::IsWin7OrLator());
  }
  lx::plat::SetOsVersionNumber(L"");
}

TEST(SessionUser, ProcessUserUnlessSetAndUacOffUnlessSet) {
  EXPECT_FALSE(base::IsEnableUAC());
  lx::plat::SetEnableUAC(TRUE);
  EXPECT_TRUE(base::IsEnableUAC());
  lx::plat::SetEnableUAC(FALSE);
  const std::wstring own = base::GetCurSessionUserName().GetString();
  EXPECT_FALSE(own.empty());
  lx::plat::SetSessionUserName(L"alice");
  EXPECT_EQ(std::wstring(L"alice"), base::GetCurSessionUserName().GetString());
  // The empty name takes the setting back, so the process user read at the start must return.
  lx::plat::SetSessionUserName(L"");
  EXPECT_EQ(own, base::GetCurSessionUserName().GetString());
}

}  // namespace

namespace {

class OsVersionTest : public lx::plat::testing::PlatformFixture {};

// One version of the system: the text pages are told and the major version
// the start-up checks read come from the same setting.
TEST_F(OsVersionTest, TheTextAndTheMajorVersionAreOneSetting) {
  const std::wstring own = base::GetOsVersionNumber().GetString();
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas capture nothing.
    void (*set)();
    const wchar_t* text;  // null: the system's own
    DWORD major;
  };
  // The rows build on each other and must keep their order: the first needs an untouched setting,
  // and the last undoes what the rows before it set. Setting the major number 5 makes the text "5"
  // as well, while "beta" is shown as given and the major number falls back to 10.
  const Case cases[] = {
      {"nothing set", [] {}, nullptr, 10},
      {"a full version", [] { lx::plat::SetOsVersionNumber(L"6.1.7601"); }, L"6.1.7601", 6},
      {"the major number alone", [] { lx::plat::SetOsMajorVersion(5); }, L"5", 5},
      {"no leading number", [] { lx::plat::SetOsVersion(L"beta"); }, L"beta", 10},
      {"set back to the system's", [] { lx::plat::SetOsVersionNumber(L""); }, nullptr, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    EXPECT_EQ(std::wstring(base::GetOsVersionNumber().GetString()), c.text ? std::wstring(c.text) : own);
    EXPECT_EQ(GetOsMajorVersion(), c.major);
  }
  // A version is set first so that the reset has something to forget.
  lx::plat::SetOsVersionNumber(L"6.1.0");
  lx::plat::ResetPlatform();
  EXPECT_EQ(std::wstring(base::GetOsVersionNumber().GetString()), own) << "a reset forgets the version set";
}

}  // namespace
