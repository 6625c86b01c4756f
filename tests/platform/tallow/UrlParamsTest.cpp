/*
 * Checks that URL parameters are stored per channel id, that unknown and null ids give an empty
 * text, and that an empty text clears one channel only.
 */
#include "tallow/UrlParams.h"
#include "tallow/testing/PlatformFixture.h"

#include <gtest/gtest.h>

namespace {

class UrlParamsTest : public lx::plat::testing::PlatformFixture {};

TEST_F(UrlParamsTest, KeptPerChannelAndForgottenWithAnEmptyText) {
  EXPECT_TRUE(Kiro_GetUrlParams(L"tv").IsEmpty());
  EXPECT_TRUE(Kiro_GetUrlParams(nullptr).IsEmpty());
  lx::plat::SetUrlParams(L"tv", L"from=push&id=a%26b");
  lx::plat::SetUrlParams(L"movie", L"x=1");
  // The text comes back as it was stored: "%26" is not decoded.
  EXPECT_EQ(Kiro_GetUrlParams(L"tv"), L"from=push&id=a%26b");
  EXPECT_TRUE(Kiro_GetUrlParams(L"TV").IsEmpty()) << "channel ids compare exactly";
  lx::plat::SetUrlParams(L"tv", L"");
  EXPECT_TRUE(Kiro_GetUrlParams(L"tv").IsEmpty());
  EXPECT_EQ(Kiro_GetUrlParams(L"movie"), L"x=1");
}

}  // namespace
