// The locale-aware comparison: the pinned default locale orders letters as
// the user reads them (not by code units), tells case apart, and a changed
// locale orders by its own rules.
#include "win/Collation.h"

#include <gtest/gtest.h>

#include "com/Bstr.h"

namespace {

HRESULT Cmp(const wchar_t* a, const wchar_t* b) {
  return VarBstrCmp(CComBSTR(a).m_str, CComBSTR(b).m_str, LOCALE_USER_DEFAULT, 0);
}

class CollationTest : public ::testing::Test {
 protected:
  void TearDown() override { lx::plat::SetUserDefaultLocale(""); }
};

TEST_F(CollationTest, OrdersByTheDefaultLocale) {
  struct Case {
    const char* locale;
    const wchar_t *a, *b;
    HRESULT expected;
  };
  const Case kCases[] = {
      // Code units would put "Z" (0x5A) before "a" (0x61).
      {"zh_CN", L"a", L"Z", VARCMP_LT},
      {"zh_CN", L"area", L"sort", VARCMP_LT},
      {"zh_CN", L"sort", L"sort", VARCMP_EQ},
      // Case-sensitive: equal letters of another case are not equal.
      {"zh_CN", L"sort", L"Sort", VARCMP_LT},
      // Pinyin order in the Chinese locale: an (安) before bei (北).
      {"zh_CN", L"北", L"安", VARCMP_GT},
      {"zh_CN", L"", L"a", VARCMP_LT},
      // Swedish sorts "ö" after "z"; German beside "o".
      {"sv_SE", L"öl", L"zebra", VARCMP_GT},
      {"de_DE", L"öl", L"zebra", VARCMP_LT},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.locale));
    lx::plat::SetUserDefaultLocale(c.locale);
    EXPECT_EQ(Cmp(c.a, c.b), c.expected);
  }
}

TEST_F(CollationTest, NullIsEmptyAndFlagsAreRefused) {
  EXPECT_EQ(VarBstrCmp(nullptr, CComBSTR(L"").m_str, LOCALE_USER_DEFAULT, 0), VARCMP_EQ);
  EXPECT_EQ(VarBstrCmp(nullptr, CComBSTR(L"a").m_str, LOCALE_USER_DEFAULT, 0), VARCMP_LT);
  EXPECT_EQ(VarBstrCmp(nullptr, nullptr, LOCALE_USER_DEFAULT, 1), E_INVALIDARG);
  EXPECT_EQ(lx::plat::GetUserDefaultLocaleName(), "zh_CN");
}

}  // namespace
