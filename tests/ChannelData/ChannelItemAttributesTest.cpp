#include "ChannelData/ChannelItemAttributes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "basalt/testing/ParsedRecord.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "ledger/CommonInfo.h"
#include "tallow/VideoStoreCommonHelper.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::ParsedRecord;

class ChannelItemAttributesTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Attributes that stand for themselves, as the catalogue ships them.
    business::SetCommonInfo(L"cid", L"cid");
    business::SetCommonInfo(L"vid", L"vid");
  }
};

struct AttributeCase {
  const char* what;
  const wchar_t* templateText;  // under the name "attr"; null: none
  const char* item;             // JSON; null: no item
  const wchar_t* before;        // value on entry
  const wchar_t* value;         // value after
  const wchar_t* kind;          // result
};

TEST_F(ChannelItemAttributesTest, ResolvesAttributesThroughTheirTemplates) {
  const AttributeCase cases[] = {
      {"no template", nullptr, R"({"attr":"x"})", L"", L"", L""},
      {"literal for a null item", L"1", nullptr, L"", L"1", L""},
      {"literal text", L"看正片", R"({"看正片":"no"})", L"", L"看正片", L""},
      {"text merely holding 1 is a key", L"a1", R"({"a1":"v"})", L"", L"v", L""},
      {"field list for a null item", L"title", nullptr, L"", L"", L""},
      {"value set on entry stays", L"title", R"({"title":"new"})", L"old", L"old", L""},
      {"fall-through to the second key", L"missing;title", R"({"title":"T"})", L"", L"T", L""},
      {"empty fields are skipped", L";;title", R"({"title":"T"})", L"", L"T", L""},
      {"count 1.0亿", L"TPlayCount(T[pc])", R"({"pc":"100000000"})", L"", L"1.0亿", L"TPlayCount"},
      {"count 1.2亿", L"TPlayCount(T[pc])", R"({"pc":"123456789"})", L"", L"1.2亿", L"TPlayCount"},
      {"count 1.0万", L"TPlayCount(T[pc])", R"({"pc":"10000"})", L"", L"1.0万", L"TPlayCount"},
      {"count 1.2万 cut not rounded", L"TPlayCount(T[pc])", R"({"pc":"12999"})", L"", L"1.2万", L"TPlayCount"},
      {"count 123.4万", L"TPlayCount(T[pc])", R"({"pc":"1234567.89"})", L"", L"123.4万", L"TPlayCount"},
      {"count below 10000", L"TPlayCount(T[pc])", R"({"pc":"9999"})", L"", L"9999", L"TPlayCount"},
      {"count 0 tries the next field", L"TPlayCount(T[pc]);title", R"({"pc":"0","title":"T"})", L"", L"T", L""},
      {"duration 59", L"TPlayTime(T[d])", R"({"d":"59"})", L"", L"00:59", L"TPlayTime"},
      {"duration 3599", L"TPlayTime(T[d])", R"({"d":"3599"})", L"", L"59:59", L"TPlayTime"},
      {"duration 3600", L"TPlayTime(T[d])", R"({"d":"3600"})", L"", L"01:00:00", L"TPlayTime"},
      {"duration 7384", L"TPlayTime(T[d])", R"({"d":"7384"})", L"", L"02:03:04", L"TPlayTime"},
      {"duration 86400", L"TPlayTime(T[d])", R"({"d":"86400"})", L"", L"24:00:00", L"TPlayTime"},
      {"duration 86401 is nothing", L"TPlayTime(T[d]);title", R"({"d":"86401","title":"T"})", L"", L"T", L""},
      {"negative duration is formatted too", L"TPlayTime(T[d])", R"({"d":"-5"})", L"", L"00:-05", L"TPlayTime"},
      {"negative over an hour", L"TPlayTime(T[d])", R"({"d":"-3725"})", L"", L"-02:-05", L"TPlayTime"},
      {"duration clamped as a long", L"TPlayTime(T[d])", R"({"d":"-99999999999"})", L"", L"-14:-08", L"TPlayTime"},
      {"duration reads leading digits", L"TPlayTime(T[d])", R"({"d":" 125s"})", L"", L"02:05", L"TPlayTime"},
      {"date with time", L"TPublishDate(T[pd])", R"({"cid":"c","pd":"2023-12-20 10:00:00"})", L"",
       L"2023-12-20 期", L"TPublishDate"},
      {"date 0000-00-00 is nothing", L"TPublishDate(T[pd])", R"({"cid":"c","pd":"0000-00-00"})", L"", L"", L""},
      {"long date without blank is nothing", L"TPublishDate(T[pd])", R"({"cid":"c","pd":"2023-12-20T1"})", L"", L"",
       L""},
      {"date needs a cid", L"TPublishDate(T[pd])", R"({"pd":"2023-12-20"})", L"", L"", L""},
      {"embedded token", L"第T[ep]集", R"({"ep":"5"})", L"", L"第5集", L"T[]"},
      {"two tokens", L"T[a]/T[b]", R"({"a":"1x","b":"2"})", L"", L"1x/2", L"T[]"},
      {"repeated token", L"T[a]-T[a]", R"({"a":"v"})", L"", L"v-v", L"T[]"},
      {"missing key empties the field", L"T[a]/T[b];title", R"({"a":"1x","title":"T"})", L"", L"T", L""},
      {"zero value empties the field", L"更新T[a]", R"({"a":"0"})", L"", L"", L""},
      {"self-reference ends", L"<T[a]>", R"({"a":"xT[a]y"})", L"", L"<xT[a]y>", L"T[]"},
      {"value naming another token stays literal", L"T[a]T[b]", R"({"a":"T[b]","b":"B"})", L"", L"T[b]B", L"T[]"},
      {"close before open stops", L"]T[a", R"({"]T[a":"raw"})", L"", L"]T[a", L"T[]"},
  };
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetCommonInfo();
    CVideoStoreCommonHelper::GetInstance()->Reset();
    business::SetCommonInfo(L"cid", L"cid");
    if (c.templateText) business::SetCommonInfo(L"attr", c.templateText);
    CComPtr<IRkData> item = c.item ? ParsedRecord(c.item) : CComPtr<IRkData>();
    CComBSTR value(c.before);
    const CString kind = GetItemAttribute(item, value, L"attr", CString());
    EXPECT_EQ(value.str(), std::wstring(c.value));
    EXPECT_EQ(kind.str(), std::wstring(c.kind));
  }
}

TEST_F(ChannelItemAttributesTest, EveryTokenOfAFieldIsReplacedHoweverMany) {
  CComPtr<IRkData> item = ParsedRecord(R"({"a":"x"})");
  for (int n : {1, 64, 65, 300}) {
    SCOPED_TRACE(n);
    CString field;
    for (int i = 0; i < n; ++i) field += L"T[a]";
    EXPECT_EQ(ReplaceItemPlaceholders(item, field).str(), std::wstring(n, L'x'));
  }
  EXPECT_EQ(ReplaceItemPlaceholders(nullptr, L"T[a]").str(), L"T[a]");
}

TEST_F(ChannelItemAttributesTest, DefaultTemplateAndFilterListName) {
  CComPtr<IRkData> item = ParsedRecord(R"({"b":"B"})");
  CComBSTR value;
  EXPECT_EQ(GetItemAttribute(item, value, L"pic", L"a;b").str(), L"");
  EXPECT_EQ(value.str(), L"B") << "the caller's default applies without a configured template";

  business::SetCommonInfo(L"xfilteCidListy", L"c1;c2");
  CComBSTR list;
  GetItemAttribute(item, list, L"xfilteCidListy", CString());
  EXPECT_EQ(list.str(), L"c1;c2");
}

TEST_F(ChannelItemAttributesTest, TemplateIsSplitOncePerText) {
  business::SetCommonInfo(L"attr", L"x;y");
  CComPtr<IRkData> item = ParsedRecord(R"({"y":"Y"})");
  for (int i = 0; i < 3; ++i) {
    CComBSTR value;
    GetItemAttribute(item, value, L"attr", CString());
    EXPECT_EQ(value.str(), L"Y");
  }
  EXPECT_EQ(CVideoStoreCommonHelper::GetInstance()->StoreCount(), 1u);
  auto fields = CVideoStoreCommonHelper::GetInstance()->GetCommonParseAttributeFieldListCache(L"x;y");
  ASSERT_TRUE(fields);
  EXPECT_EQ(*fields, (std::vector<std::wstring>{L"x", L"y"}));
}

TEST_F(ChannelItemAttributesTest, OneKeyReadsKeepAFilledValue) {
  CComPtr<IRkData> item = ParsedRecord(R"({"cid":"c1","vid":"v1"})");
  CComBSTR cid, vid(L"kept");
  GetItemCid(item, cid);
  GetItemVid(item, vid);
  EXPECT_EQ(cid.str(), L"c1");
  EXPECT_EQ(vid.str(), L"kept");
  business::SetCommonInfo(L"cid", L"");
  CComBSTR none;
  GetItemCid(item, none);
  EXPECT_TRUE(none.IsEmpty()) << "cid is read only as its template directs";
}

struct KeyListCase {
  const wchar_t* type;
  long templateNo;
  const wchar_t* control;
  std::vector<std::wstring> keys;
};

TEST_F(ChannelItemAttributesTest, LookupKeysRunFromMostSpecificToName) {
  const KeyListCase cases[] = {
      {L"10", 0, L"x", {L"N&type=10&template=&cname=x", L"N&type=10&template=&cname=", L"N&type=&template=&cname=x", L"N"}},
      {L"2",
       21,
       L"hot",
       {L"N&type=2&template=21&cname=hot", L"N&type=2&template=21&cname=", L"N&type=2&template=&cname=hot",
        L"N&type=2&template=&cname=", L"N&type=&template=21&cname=hot", L"N&type=&template=21&cname=",
        L"N&type=&template=&cname=hot", L"N"}},
      {L"", 35, L"", {L"N&type=&template=35&cname=", L"N"}},
      {L"", -3, L"", {L"N"}},
  };
  for (const KeyListCase& c : cases) {
    SCOPED_TRACE(testing::Message() << lx::WideToUtf8(c.type) << "/" << c.templateNo << "/" << lx::WideToUtf8(c.control));
    CComPtr<IRkData> item = ParsedRecord("{}");
    CComBSTR value;
    GetCommonParseAttribute(item, value, L"N", c.type, c.templateNo, c.control);
    auto keys = CVideoStoreCommonHelper::GetInstance()->GetCommonParseAttributeExCache(L"N", c.type, c.templateNo,
                                                                                         c.control);
    ASSERT_TRUE(keys);
    EXPECT_EQ(*keys, c.keys);
  }
}

TEST_F(ChannelItemAttributesTest, MostSpecificConfiguredKeyWins) {
  CComPtr<IRkData> item = ParsedRecord(R"({"general":"G","special":"S","p":"12345"})");
  business::SetCommonInfo(L"sub", L"general");
  business::SetCommonInfo(L"sub&type=2&template=&cname=", L"special");
  business::SetCommonInfo(L"sub&type=2&template=21&cname=hot", L"TPlayCount(T[p])");

  CComBSTR a, b, c, d(L"set");
  EXPECT_EQ(GetCommonParseAttribute(item, a, L"sub", L"2", 21, L"hot").str(), L"TPlayCount");
  EXPECT_EQ(a.str(), L"1.2万");
  EXPECT_EQ(GetCommonParseAttribute(item, b, L"sub", L"2", 0, L"cold").str(), L"");
  EXPECT_EQ(b.str(), L"S");
  GetCommonParseAttribute(item, c, L"sub", L"3", 0, L"");
  EXPECT_EQ(c.str(), L"G");
  GetCommonParseAttribute(item, d, L"sub", L"2", 21, L"hot");
  EXPECT_EQ(d.str(), L"set");
  EXPECT_EQ(lx::plat::CommonParseAttrMapInitCount(), 3) << "only calls with work to do prepare the table";
}

CComPtr<IRkData> FirstItem(IRkData* column) {
  CComPtr<IRkData> control, list, item;
  column->GetChildAt(0, &control);
  control->GetChildAt(0, &list);
  list->GetChildAt(0, &item);
  return item;
}

TEST_F(ChannelItemAttributesTest, TitleOfAListItem) {
  struct Case {
    const char* what;
    const char* item;
    int mode;
    const wchar_t* before;
    const wchar_t* title;
  };
  const Case cases[] = {
      {"mode 21 kind 10 joins column and title", R"({"strType":"10","_column":"C","title":"T"})", 21, L"old", L"C T"},
      {"mode 21 kind from _type", R"({"_type":"10","_column":"C","title":"T"})", 21, L"", L"C T"},
      {"mode 21 other kind keeps two blanks", R"({"_title":"A","title":"B"})", 21, L"old", L"A  "},
      {"mode 21 with detail", R"({"title":"B","_c_title_detail":"D"})", 21, L"", L"B  D"},
      {"mode 21 kind 10 without column falls back", R"({"strType":"10","title":"T"})", 21, L"", L"T"},
      {"mode 0 keeps a set title", R"({"title":"T"})", 0, L"old", L"old"},
      {"mode 0 through the template", R"({"title":"T"})", 0, L"", L"T"},
  };
  business::SetCommonInfo(L"title", L"title");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<IRkData> item = ParsedRecord(c.item);
    CComBSTR title(c.before);
    GetItemTitle(item, title, c.mode);
    EXPECT_EQ(title.str(), std::wstring(c.title));
  }
  CComBSTR untouched(L"u");
  GetItemTitle(nullptr, untouched, 21);
  EXPECT_EQ(untouched.str(), L"u");
}

TEST_F(ChannelItemAttributesTest, TitleUsesTypeModeAndControlName) {
  CComPtr<IRkData> column = ParsedRecord(
      R"({"@items":[{"strEname":"hot","@items":[{"@items":[{"type":"2","title":"plain","alt":"special"}]}]}]})");
  business::SetCommonInfo(L"title", L"title");
  business::SetCommonInfo(L"title&type=2&template=5&cname=hot", L"alt");
  CComPtr<IRkData> item = FirstItem(column);
  CComBSTR inMode5, inMode0;
  GetItemTitle(item, inMode5, 5);
  GetItemTitle(item, inMode0, 0);
  EXPECT_EQ(inMode5.str(), L"special");
  EXPECT_EQ(inMode0.str(), L"plain");
}

TEST_F(ChannelItemAttributesTest, SmallItemReads) {
  CComPtr<IRkData> item = ParsedRecord(R"({"type":"10","column_id":"0","lid":"123"})");
  EXPECT_EQ(GetItemTypeInt(item), 10);
  EXPECT_EQ(GetItemTypeInt(nullptr), 0);
  CComBSTR columnId;
  GetItemColumnId(item, columnId);
  EXPECT_EQ(columnId.str(), L"123");
  CComPtr<IRkData> zero = ParsedRecord(R"({"lid":"0"})");
  CComBSTR none;
  GetItemColumnId(zero, none);
  EXPECT_TRUE(none.IsEmpty());

  CComPtr<IRkData> tree = ParsedRecord(R"({"@items":[{"@items":[{"@items":[{"k":"deep"}]}]}]})");
  CComBSTR deep;
  IRkData* nested = GetNestedDataItem(tree, 0, 0, 0);
  ASSERT_NE(nested, nullptr);
  nested->GetString(L"k", &deep);
  EXPECT_EQ(deep.str(), L"deep");
  EXPECT_EQ(GetNestedDataItem(tree, 0, 1, 0), nullptr);
  EXPECT_EQ(GetNestedDataItem(tree, -1, 0, 0), nullptr);
  EXPECT_EQ(GetNestedDataItem(nullptr, 0, 0, 0), nullptr);
}

// Without a type of its own the item's text-tag record (relation 2) gives it,
// wherever that record sits among the item's children.
TEST_F(ChannelItemAttributesTest, CommonAttributeTakesTheTypeOfTheTextTagRecord) {
  business::SetCommonInfo(L"cover&type=7&template=&cname=", L"pic");
  struct Case {
    const char* item;
    const wchar_t* cover;
  } cases[] = {
      {R"({"pic":"P","@items":[{"@name":"relation2","type":"7"}]})", L"P"},
      {R"({"pic":"P","@items":[{"@name":"relation1","type":"3"},{"@name":"relation2","type":"7"}]})", L"P"},
      {R"({"pic":"P","@items":[{"@name":"relation1","type":"7"}]})", L""},
      {R"({"pic":"P","@items":[{"type":"7"}]})", L""},
      {R"({"pic":"P","type":"7","@items":[{"@name":"relation2","type":"3"}]})", L"P"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    CComPtr<IRkData> item = ParsedRecord(c.item);
    CComBSTR value;
    GetItemCommonAttribute(item, value, L"cover", 0);
    EXPECT_EQ(std::wstring(value.m_str ? value.m_str : L""), c.cover);
  }
}

}  // namespace
