#include "ColumnSupport/ColumnHelpers.h"

#include <gtest/gtest.h>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "basalt/testing/ParsedRecord.h"
#include "com/ComPtr.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "ledger/CommonInfo.h"
#include "pw/Pw.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::ParsedRecord;

CString Text(IRkData* item, const wchar_t* key) {
  CComBSTR v;
  item->GetString(key, &v);
  return CString(v.str());
}

class ColumnHelpersTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::RegisterDromelDataManager();
    business::SetCommonInfo(L"cid", L"cid");
    business::SetCommonInfo(L"vid", L"vid");
    business::SetCommonInfo(L"pic_url_cms", L"cms");
  }
};

TEST_F(ColumnHelpersTest, SpecialChannelType) {
  lx::plat::SetChannelAttribute(L"feeds", L"specialChannelType", L"channelNewFeeds");
  EXPECT_EQ(GetSpecialChannelType(L"feeds").str(), L"channelNewFeeds");
  EXPECT_EQ(GetSpecialChannelType(L"unknown").str(), L"");
}

TEST_F(ColumnHelpersTest, FavoriteKeyOrder) {
  struct Case {
    const char* item;
    bool found;
    const wchar_t* key;
    int kind;
  };
  const Case cases[] = {
      {R"({"type":"10","column_id":"col","cid":"c","vid":"v"})", true, L"col", 3},
      {R"({"type":"10","column_id":"","cid":"c"})", true, L"c", 2},
      {R"({"type":"2","column_id":"col","cid":"c"})", true, L"c", 2},
      {R"({"vid":"v"})", true, L"v", 1},
      {R"({"type":"10"})", false, L"unchanged", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    CComPtr<IRkData> item = ParsedRecord(c.item);
    CString key(L"unchanged");
    int kind = 0;
    EXPECT_EQ(GetItemFavoriteKey(item, key, kind), c.found);
    EXPECT_EQ(key.str(), std::wstring(c.key));
    EXPECT_EQ(kind, c.kind);
  }
  int kind = 7;
  CString key;
  EXPECT_FALSE(GetItemFavoriteKey(nullptr, key, kind));
  EXPECT_EQ(kind, 1);
}

TEST_F(ColumnHelpersTest, HorizontalPictureChains) {
  struct Case {
    const char* what;
    const char* item;
    BOOL large;
    const wchar_t* before;
    const wchar_t* url;
  };
  const Case cases[] = {
      {"large prefers 498", R"({"new_pic_hz_498":"A","pic_640_360":"B","cms":"C"})", TRUE, L"", L"A"},
      {"large takes CMS last", R"({"cms":"C"})", TRUE, L"", L"C"},
      {"large before CMS", R"({"pic_640x360":"D","cms":"C"})", TRUE, L"", L"D"},
      {"derived 498", R"({"new_pic_hz":"http://p/vcover_hz_pic/x/0"})", TRUE, L"",
       L"http://p/vcover_hz_pic/x/498"},
      {"no derivation for other endings", R"({"new_pic_hz":"http://p/vcover_hz_pic/x/1","pic496x280":"E"})", TRUE,
       L"", L"E"},
      {"no derivation without the cover path", R"({"new_pic_hz":"http://p/x/0"})", TRUE, L"", L""},
      {"small prefers the hall picture", R"({"hall_new_pic_hz":"H","cms":"C"})", FALSE, L"", L"H"},
      {"small takes CMS second", R"({"cms":"C","new_pic_hz_498":"A"})", FALSE, L"", L"C"},
      {"small after CMS", R"({"pic_640_360":"B"})", FALSE, L"", L"B"},
      {"a given URL stays", R"({"new_pic_hz_498":"A","cms":"C"})", TRUE, L"given", L"given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<IRkData> item = ParsedRecord(c.item);
    CComBSTR url(c.before);
    GetItemHorizontalPicUrl(item, url, c.large, 12);
    EXPECT_EQ(url.str(), std::wstring(c.url));
  }
  CComPtr<IRkData> item = ParsedRecord(R"({"new_pic_hz":"vcover_hz_pic0"})");
  CComBSTR url;
  GetItemHorizontalPicUrl(item, url, TRUE, 12);
  EXPECT_EQ(Text(item, L"new_pic_hz_498").str(), L"vcover_hz_pic498") << "the derived picture is kept on the item";
}

TEST_F(ColumnHelpersTest, RecommendationParametersEncodeEveryValue) {
  CString params(L"untouched");
  BuildRecReportParams(nullptr, params);
  EXPECT_EQ(params.str(), L"untouched");

  CComPtr<IRkData> empty = ParsedRecord("{}");
  BuildRecReportParams(empty, params);
  EXPECT_EQ(params.str(), L"algid=&seqnum=&reason=&reasontype=&tag_id=&strategyid=&plat_bucketid=");

  CComPtr<IRkData> item = ParsedRecord(R"({"algid":"a1","seqnum":"7&cmd=9","reason":"好 看","reasontype":"2",
      "tag_id":"t#1","strategyId":"s=1","plat_bucketid":"b%2"})");
  BuildRecReportParams(item, params);
  EXPECT_EQ(params.str(),
            L"algid=a1&seqnum=7%26cmd%3D9&reason=%E5%A5%BD%20%E7%9C%8B&reasontype=2&tag_id=t%231&strategyid=s%3D1"
            L"&plat_bucketid=b%252");
}

}  // namespace

namespace {

TEST(ColumnHelpersRectTest, ElementRectangleOrDefault) {
  lx::plat::UiLoop::Instance().Reset(true);
  lx::plat::PwReset();
  const RECT rcDefault{1, 2, 3, 4};
  PwElementRect none = GetPwElementRect(nullptr, rcDefault);
  EXPECT_FALSE(none.bValid);
  EXPECT_EQ(none.rc.left, 1);
  EXPECT_EQ(none.rc.bottom, 4);

  CComPtr<IPwFrame> root, child;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &root), S_OK);
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &child), S_OK);
  root->Create(nullptr, nullptr);
  root->SetSize(400, 300);
  child->Create(root, nullptr);
  child->SetPos(10, 20);
  child->SetSize(100, 50);
  lx::plat::PwLayoutNow();
  PwElementRect rect = GetPwElementRect(child, rcDefault);
  EXPECT_TRUE(rect.bValid);
  RECT expected{};
  child->GetWindowRect(&expected);
  EXPECT_EQ(rect.rc.right - rect.rc.left, 100);
  EXPECT_EQ(rect.rc.bottom - rect.rc.top, 50);
  EXPECT_EQ(rect.rc.left, expected.left);
  root->Destroy();
  lx::plat::PwReset();
}

}  // namespace
