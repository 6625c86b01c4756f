/*
 * Checks the helpers that report column plays and that fill an item's picture address and update
 * text. The reports are read back from the platform's statistics list. The two filling helpers
 * write into a string the caller passes in, so the tests start it empty or filled to show when an
 * earlier text is kept and when it is replaced.
 */
#include "ColumnSupport/PlayerColumnHelpers.h"

#include <gtest/gtest.h>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "basalt/testing/ParsedRecord.h"
#include "com/ComPtr.h"
#include "ledger/CommonInfo.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::ParsedRecord;

class PlayerColumnHelpersTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    business::SetCommonInfo(L"second_title", L"second_title");
  }
};

TEST_F(PlayerColumnHelpersTest, ColumnPlayStatIsOneTypeFiveReport) {
  SendColumnPlayStat(286, L"abc.def");
  SendColumnPlayStat(290, CString());
  // The tag is escaped before it goes in: & becomes %26, = becomes %3D and | becomes %7C, so str_1
  // remains one field.
  SendColumnPlayStat(287, L"a&cmd=1|b");
  const auto reports = lx::plat::StatisticReports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].type, 5);
  EXPECT_EQ(reports[0].text, L"cmd=286&str_1=abc.def&");
  EXPECT_EQ(reports[1].text, L"cmd=290&str_1=&");
  EXPECT_EQ(reports[2].text, L"cmd=287&str_1=a%26cmd%3D1%7Cb&") << "a tag cannot add fields";

  // With statistics unavailable the call is simply dropped, and the count stays at 3.
  lx::plat::SetStatisticAvailable(false);
  SendColumnPlayStat(288, L"x");
  EXPECT_EQ(lx::plat::StatisticReports().size(), 3u);
}

TEST_F(PlayerColumnHelpersTest, PictureUrlFillsOnlyAnEmptyUrl) {
  business::SetCommonInfo(L"pic_url_cms", L"cms");
  // TRUE reads pic_url_fixsize. FALSE reads the field that pic_url_cms names, here cms.
  CComPtr<IRkData> item = ParsedRecord(R"({"pic_url_fixsize":"F","cms":"C"})");
  CComBSTR fixed, cms, set(L"set");
  GetItemPictureUrl(item, fixed, TRUE, 0);
  GetItemPictureUrl(item, cms, FALSE, 0);
  GetItemPictureUrl(item, set, TRUE, 0);
  EXPECT_EQ(fixed.str(), L"F");
  EXPECT_EQ(cms.str(), L"C");
  EXPECT_EQ(set.str(), L"set");
}

TEST_F(PlayerColumnHelpersTest, UpdateText) {
  struct Case {
    const char* what;
    const char* item;
    int templateNo;
    const wchar_t* before;
    const wchar_t* text;
  };
  // A dated issue list comes before the second title. Numbers from 99 up, such as 99.5, read as
  // finished. Other decimals are cut, not rounded, to one digit and get a percent sign, so 45.67
  // gives 45.6%, but the whole number 75 stays bare. A text that merely contains digits is left
  // alone.
  const Case cases[] = {
      {"template 20 subtitle", R"({"subtitle":"Sub","second_title":"S"})", 20, L"", L"Sub"},
      {"list of issues", R"({"strType":"lid","publish_date":"20231220","second_title":"S"})", 21, L"",
       L"更新至20231220期"},
      {"list of issues from _type", R"({"_type":"lid","publish_date":"1220"})", 35, L"x", L"更新至1220期"},
      {"list without date falls back", R"({"strType":"lid","second_title":"S"})", 21, L"", L"S"},
      {"watched 99", R"({"_watched":"99","second_title":"S"})", 35, L"", L"已看完"},
      {"watched 100", R"({"_watched":"100"})", 35, L"", L"已看完"},
      {"watched 75", R"({"_watched":"75"})", 35, L"", L"75"},
      {"watched decimal is parsed", R"({"_watched":"45.6"})", 35, L"", L"45.6%"},
      {"watched decimal cut after one digit", R"({"_watched":"45.67"})", 21, L"", L"45.6%"},
      {"watched 99.5", R"({"_watched":"99.5"})", 21, L"", L"已看完"},
      {"digits inside a text are not a number", R"({"second_title":"全99集"})", 35, L"", L"全99集"},
      {"second title under the same rules", R"({"second_title":"99"})", 35, L"", L"已看完"},
      {"templates 21 and 35 replace the text", R"({"second_title":"S"})", 21, L"old", L"S"},
      {"other templates keep a set text", R"({"second_title":"S"})", 0, L"old", L"old"},
      {"zero second title is nothing", R"({"second_title":"0"})", 0, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<IRkData> item = ParsedRecord(c.item);
    // The text goes in with its old value, because templates 21 and 35 overwrite it while template
    // 0 keeps it.
    CComBSTR text(c.before);
    GetItemUpdateText(item, text, c.templateNo);
    EXPECT_EQ(text.str(), std::wstring(c.text));
  }
}

}  // namespace
