/*
 * Checks the display names of the video formats and the favourite format remembered for each
 * player type.
 */
#include "ledger/VideoFormats.h"

#include <gtest/gtest.h>

#include "com/Text.h"
#include "tallow/Config.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class VideoFormatsTest : public lx::plat::testing::PlatformFixture {};

TEST_F(VideoFormatsTest, DisplayNamesOfTheFourFormats) {
  struct Case {
    const wchar_t* name;
    const wchar_t* display;
  };
  // Names are matched exactly: "hd" has a display name, while "HD" and the unlisted "4k" give an
  // empty text.
  for (const Case c : {Case{L"sd", L"标清"}, Case{L"hd", L"高清"}, Case{L"shd", L"超清"}, Case{L"fhd", L"蓝光"},
                       Case{L"HD", L""}, Case{L"4k", L""}, Case{L"", L""}}) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    EXPECT_EQ(std::wstring(business::GetVFormatChineseName(c.name).GetString()), c.display);
  }
  EXPECT_TRUE(business::GetVFormatChineseName(nullptr).IsEmpty());
}

TEST_F(VideoFormatsTest, TheFavouriteIsKeptPerPlayerTypeInTheClientConfiguration) {
  EXPECT_TRUE(business::GetFavouriteFormat(1).IsEmpty());
  business::SetFavouriteFormat(1, L"shd");
  business::SetFavouriteFormat(2, L"sd");
  EXPECT_EQ(std::wstring(business::GetFavouriteFormat(1).GetString()), L"shd");
  EXPECT_EQ(std::wstring(business::GetFavouriteFormat(2).GetString()), L"sd");
  // The key is "Favourite" followed by the player type, so type 1 is stored under Favourite1. The
  // default "?" would show that nothing was written there.
  EXPECT_EQ(std::wstring(GetConfigString(L"VideoFormat", L"Favourite1", L"?").GetString()), L"shd");
  // A null format clears the favourite of this type.
  business::SetFavouriteFormat(1, nullptr);
  EXPECT_TRUE(business::GetFavouriteFormat(1).IsEmpty());
}

}  // namespace
