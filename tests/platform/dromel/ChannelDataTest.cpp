/*
 * Checks that two separate requests for the channel data reach the same list root, that a root
 * getter can be switched to answer S_FALSE, and that a reset lifts that switch and empties the
 * stored records.
 */
#include "dromel/ChannelData.h"

#include <gtest/gtest.h>

#include "com/ComPtr.h"

namespace {

TEST(ChannelDataTest, RootsAreSharedAndCanBeMadeAbsent) {
  lx::plat::ResetDromelChannelData();
  CComPtr<IDromelChannelData> a, b;
  ASSERT_EQ(lx::plat::GetDromelChannelData(&a), S_OK);
  ASSERT_EQ(lx::plat::GetDromelChannelData(&b), S_OK);
  CComPtr<IRkData> listA, listB;
  a->GetChannelListRoot(&listA);
  b->GetChannelListRoot(&listB);
  ASSERT_TRUE(listA);
  EXPECT_EQ(listA.p, listB.p);

  lx::plat::SetChannelAttribute(L"tv", L"showShortVideo", L"1");
  CComPtr<IRkData> tv;
  listA->GetChild(L"tv", FALSE, &tv);
  ASSERT_TRUE(tv);
  CComBSTR flag;
  tv->GetString(L"showShortVideo", &flag);
  EXPECT_EQ(flag.str(), L"1");

  lx::plat::SetDromelNamedDataAbsent(true);
  CComPtr<IRkData> named;
  EXPECT_EQ(a->GetNamedDataRoot(&named), S_FALSE);
  EXPECT_FALSE(named);
  // The next call goes through the object fetched before the reset, so pointers held by callers
  // stay usable across it.
  lx::plat::ResetDromelChannelData();
  EXPECT_EQ(a->GetNamedDataRoot(&named), S_OK);
  CComPtr<IRkData> fresh;
  a->GetChannelListRoot(&fresh);
  EXPECT_EQ(fresh->GetChildCount(), 0) << "a reset starts from empty roots";
}

}  // namespace
