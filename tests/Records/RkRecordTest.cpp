#include "Records/RkRecord.h"

#include <gtest/gtest.h>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class RkRecordTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(lx::plat::ParseRkDataJson(
                  R"({"title":"Tea","blank":"","count":7,"big":12345678901,"ratio":0.5,"on":true,"digits":"42",)"
                  R"("@items":[{"@name":"first","title":"one"},{"title":"unnamed"}]})",
                  &m_spRecord),
              S_OK);
    ASSERT_TRUE(m_spRecord);
  }
  CComPtr<IRkData> m_spRecord;
};

TEST_F(RkRecordTest, TextIsTheStoredTextOrTheDefault) {
  struct Case {
    const char* what;
    bool bRecord;
    const wchar_t* key;
    const wchar_t* pszDefault;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"present", true, L"title", L"", L"Tea"},
      {"present beats the default", true, L"title", L"dflt", L"Tea"},
      {"a stored empty text beats the default", true, L"blank", L"dflt", L""},
      {"missing key", true, L"nothing", L"", L""},
      {"missing key with a default", true, L"nothing", L"dflt", L"dflt"},
      {"a number is not a text", true, L"count", L"dflt", L"dflt"},
      {"a Boolean is not a text", true, L"on", L"", L""},
      {"a child is not a text", true, L"first", L"dflt", L"dflt"},
      {"null key", true, nullptr, L"dflt", L"dflt"},
      {"null default reads as empty", true, L"nothing", nullptr, L""},
      {"no record", false, L"title", L"", L""},
      {"no record with a default", false, L"title", L"dflt", L"dflt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rk_record::Text(c.bRecord ? m_spRecord.p : nullptr, c.key, c.pszDefault).str(), c.expected);
  }
  EXPECT_EQ(rk_record::Text(m_spRecord, L"title").str(), L"Tea") << "the default default";
  EXPECT_EQ(rk_record::Text(m_spRecord, L"count").str(), L"");
}

TEST_F(RkRecordTest, NumberIsTheStoredIntegerOrTheDefault) {
  struct Case {
    const char* what;
    bool bRecord;
    const wchar_t* key;
    int nDefault;
    int expected;
  };
  const Case cases[] = {
      {"present", true, L"count", -1, 7},
      {"missing key", true, L"nothing", -1, -1},
      {"missing key, default 0", true, L"nothing", 0, 0},
      {"digits in a text are not a number", true, L"digits", -1, -1},
      {"a 64-bit value is not read as 32 bits", true, L"big", -1, -1},
      {"a double is not an integer", true, L"ratio", -1, -1},
      {"null key", true, nullptr, 3, 3},
      {"no record", false, L"count", 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rk_record::Number(c.bRecord ? m_spRecord.p : nullptr, c.key, c.nDefault), c.expected);
  }
  EXPECT_EQ(rk_record::Number(m_spRecord, L"nothing"), 0) << "the default default";
}

TEST_F(RkRecordTest, FlagIsABooleanOrANonZeroInteger) {
  CComPtr<IRkData> spFlags;
  ASSERT_EQ(lx::plat::ParseRkDataJson(R"({"yes":true,"no":false,"one":1,"zero":0,"minus":-2,"text":"1"})", &spFlags),
            S_OK);
  struct Case {
    const char* what;
    bool bRecord;
    const wchar_t* key;
    bool expected;
  };
  const Case cases[] = {
      {"true", true, L"yes", true},     {"false", true, L"no", false},     {"1", true, L"one", true},
      {"0", true, L"zero", false},      {"-2", true, L"minus", true},      {"a text is no flag", true, L"text", false},
      {"missing", true, L"none", false}, {"null key", true, nullptr, false}, {"no record", false, L"yes", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rk_record::Flag(c.bRecord ? spFlags.p : nullptr, c.key), c.expected);
  }
}

TEST_F(RkRecordTest, BstrIsNullWhereThereIsNoText) {
  struct Case {
    const char* what;
    bool bRecord;
    const wchar_t* key;
    bool bNull;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"present", true, L"title", false, L"Tea"},
      {"a stored empty text is an empty text, not null", true, L"blank", false, L""},
      {"missing key", true, L"nothing", true, L""},
      {"a number is not a text", true, L"count", true, L""},
      {"null key", true, nullptr, true, L""},
      {"no record", false, L"title", true, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CComBSTR bstr = rk_record::Bstr(c.bRecord ? m_spRecord.p : nullptr, c.key);
    EXPECT_EQ(bstr.m_str == nullptr, c.bNull);
    EXPECT_EQ(bstr.str(), c.expected);
  }
}

TEST_F(RkRecordTest, BstrIfEmptyTakesTheFirstKeyWithAText) {
  CComBSTR value;
  rk_record::BstrIfEmpty(m_spRecord, L"nothing", value);
  EXPECT_EQ(value.m_str, nullptr);
  rk_record::BstrIfEmpty(m_spRecord, L"blank", value);
  EXPECT_EQ(value.str(), L"");
  rk_record::BstrIfEmpty(m_spRecord, L"title", value);
  EXPECT_EQ(value.str(), L"Tea");
  rk_record::BstrIfEmpty(m_spRecord, L"digits", value);
  EXPECT_EQ(value.str(), L"Tea") << "a text already there stays";
  rk_record::BstrIfEmpty(nullptr, L"title", value);
  EXPECT_EQ(value.str(), L"Tea");
}

TEST_F(RkRecordTest, ChildByNameWithoutMakingOne) {
  CComPtr<IRkData> spFirst = rk_record::Child(m_spRecord, L"first");
  ASSERT_TRUE(spFirst);
  EXPECT_EQ(rk_record::Text(spFirst, L"title").str(), L"one");
  EXPECT_EQ(rk_record::Name(spFirst).str(), L"first");

  const int nChildren = m_spRecord->GetChildCount();
  EXPECT_FALSE(rk_record::Child(m_spRecord, L"second"));
  EXPECT_EQ(m_spRecord->GetChildCount(), nChildren) << "a missing child is not made";
  EXPECT_FALSE(rk_record::Child(m_spRecord, nullptr));
  EXPECT_FALSE(rk_record::Child(nullptr, L"first"));
}

TEST_F(RkRecordTest, NameOfTheRecord) {
  CComPtr<IRkData> spUnnamed;
  ASSERT_EQ(m_spRecord->GetChildAt(1, &spUnnamed), S_OK);
  EXPECT_EQ(rk_record::Name(spUnnamed).str(), L"");
  EXPECT_EQ(rk_record::Name(nullptr).str(), L"");
  EXPECT_EQ(rk_record::Name(m_spRecord).str(), L"") << "a root has no key";
}

}  // namespace
