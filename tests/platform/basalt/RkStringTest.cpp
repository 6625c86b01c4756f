/*
 * Checks the text holders CRkBSTR and CRkStringW: changing a copied CRkBSTR leaves its source
 * alone, and a null pointer makes either holder empty.
 */
#include <gtest/gtest.h>

#include "basalt/RkString.h"

namespace {

TEST(RkStringTest, HoldersCopyTheirTextAndTreatNullAsEmpty) {
  CRkBSTR a(L"频道");
  CRkBSTR b = a;
  EXPECT_NE(a.m_str, b.m_str);  // a copy of its own
  b = std::wstring(L"tv");
  EXPECT_EQ(a.str(), L"频道");
  EXPECT_EQ(b.str(), L"tv");
  CRkBSTR empty(static_cast<const wchar_t*>(nullptr));
  EXPECT_TRUE(empty.IsEmpty());

  CRkStringW s(static_cast<const wchar_t*>(nullptr));
  EXPECT_TRUE(s.IsEmpty());
  s = L"tv";
  s += L";movie";
  // In "tv;movie" the match starts after three characters, counted from 0.
  EXPECT_EQ(s.Find(L"movie"), 3);
  CRkStringW fromBstr(b.m_str);
  EXPECT_EQ(fromBstr, L"tv");
}

}  // namespace
