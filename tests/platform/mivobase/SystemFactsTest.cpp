#include "mivobase/SystemFacts.h"

#include <gtest/gtest.h>

#include <string>

#include "com/Text.h"

namespace {

TEST(OsVersionNumber, KernelReleaseUnlessSet) {
  lx::plat::SetOsVersionNumber(L"");
  const std::wstring own = base::GetOsVersionNumber().GetString();
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own.find_first_not_of(L"0123456789."), std::wstring::npos) << lx::WideToUtf8(own);
  EXPECT_NE(own.back(), L'.');
  lx::plat::SetOsVersionNumber(L"10.0.19045");
  EXPECT_EQ(std::wstring(base::GetOsVersionNumber().GetString()), L"10.0.19045");
  lx::plat::SetOsVersionNumber(L"");
  EXPECT_EQ(std::wstring(base::GetOsVersionNumber().GetString()), own);
}

}  // namespace
