#include "ChannelData/ItemPosterPickers.h"

#include <gtest/gtest.h>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "basalt/testing/ParsedRecord.h"
#include "com/ComPtr.h"
#include "ledger/CommonInfo.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::ParsedRecord;

class ItemPosterPickersTest : public lx::plat::testing::PlatformFixture {};

TEST_F(ItemPosterPickersTest, PosterChains) {
  struct Case {
    const char* what;
    const char* item;
    BOOL landscape;
    const wchar_t* before;
    const wchar_t* url;
  };
  const Case cases[] = {
      {"list item with a column id", R"({"strType":"lid","column_id":"0","lid":"123","new_pic_lt_hz":"LT",
        "new_pic_hz_fixsize":"HF","new_pic_hz":"H"})", TRUE, L"", L"LT"},
      {"type compared with case", R"({"strType":"Lid","lid":"123","new_pic_lt_hz":"LT","new_pic_hz_fixsize":"HF"})",
       TRUE, L"", L"HF"},
      {"list item without column id", R"({"strType":"lid","new_pic_lt_hz":"LT","new_pic_hz_fixsize":"HF"})", TRUE, L"",
       L"HF"},
      {"landscape default key list", R"({"pic496x280":"P","new_pic_vt":"V"})", TRUE, L"", L"P"},
      {"landscape last resort is portrait", R"({"new_pic_vt":"V"})", TRUE, L"", L"V"},
      {"landscape keeps a set URL", R"({"strType":"lid","lid":"1","new_pic_lt_hz":"LT"})", TRUE, L"set", L"set"},
      {"portrait fixed size first", R"({"new_pic_vt_fixsize":"VF","new_pic_vt":"V"})", FALSE, L"", L"VF"},
      {"portrait never reads landscape fields",
       R"({"strType":"lid","lid":"1","new_pic_lt_hz":"LT","new_pic_hz_fixsize":"HF","new_pic_hz":"H"})", FALSE, L"",
       L"H"},
      {"portrait keeps a set URL", R"({"new_pic_vt_fixsize":"VF"})", FALSE, L"set", L"set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<IRkData> item = ParsedRecord(c.item);
    CComBSTR url(c.before);
    GetItemPosterUrl(item, url, c.landscape, TRUE);
    EXPECT_EQ(url.str(), std::wstring(c.url));
  }
}

TEST_F(ItemPosterPickersTest, ConfiguredPictureKeyReplacesTheDefaultList) {
  business::SetCommonInfo(L"pic_url_hz_nexa", L"custom_hz");
  CComPtr<IRkData> item = ParsedRecord(R"({"custom_hz":"C","new_pic_hz":"H"})");
  CComBSTR url;
  GetItemPosterUrl(item, url, TRUE, TRUE);
  EXPECT_EQ(url.str(), L"C");
}

TEST_F(ItemPosterPickersTest, WatchedOrSecondTitle) {
  struct Case {
    const char* item;
    const wchar_t* before;
    const wchar_t* text;
  };
  const Case cases[] = {
      {R"({"_watched":"","second_title":"S"})", L"", L"S"},
      {R"({"_watched":"W","second_title":"S"})", L"", L"W"},
      {R"({"_watched":"W","second_title":"S"})", L"mine", L"mine"},
      {R"({})", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    CComPtr<IRkData> item = ParsedRecord(c.item);
    CComBSTR text(c.before);
    GetItemWatchedOrSecondTitle(item, text);
    EXPECT_EQ(text.str(), std::wstring(c.text));
  }
  CComBSTR untouched(L"u");
  GetItemWatchedOrSecondTitle(nullptr, untouched);
  GetItemPosterUrl(nullptr, untouched, TRUE, TRUE);
  EXPECT_EQ(untouched.str(), L"u");
}

}  // namespace
