/*
 * Sets the version, brand and model and reads them back through the base getters, then opens
 * addresses and looks at the record of the system browser. A reset empties that record.
 */
#include "mivobase/DeviceFacts.h"
#include "tallow/testing/PlatformFixture.h"

#include <gtest/gtest.h>

namespace {

class DeviceFacts : public lx::plat::testing::PlatformFixture {};

TEST_F(DeviceFacts, AnswerWhatWasSetAndRecordTheSystemBrowser) {
  EXPECT_EQ(base::GetDevBrand().GetLength(), 0);
  lx::plat::SetDeviceFacts({L"5.1", L"Acme", L"Z1"});
  EXPECT_STREQ(base::GetMivoFriendlyVersion().GetString(), L"5.1");
  EXPECT_STREQ(base::GetDevBrand().GetString(), L"Acme");
  EXPECT_STREQ(base::GetDevModel().GetString(), L"Z1");
  EXPECT_EQ(base::OpenURLUsingIEW(L"https://a.invalid/"), S_OK);
  // Empty and null addresses are refused and leave no entry, so the record below holds one
  // address.
  EXPECT_EQ(base::OpenURLUsingIEW(L""), E_INVALIDARG);
  EXPECT_EQ(base::OpenURLUsingIEW(nullptr), E_INVALIDARG);
  EXPECT_EQ(lx::plat::SystemBrowserUrls(), std::vector<std::wstring>{L"https://a.invalid/"});
  lx::plat::ResetDeviceFacts();
  EXPECT_TRUE(lx::plat::SystemBrowserUrls().empty());
}

}  // namespace
