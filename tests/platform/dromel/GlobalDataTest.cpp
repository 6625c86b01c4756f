/*
 * Checks that separately fetched global data objects share one root record, while each created
 * record is new and empty. The root can be switched to absent and is restored by a reset.
 */
#include "dromel/GlobalData.h"

#include <gtest/gtest.h>

#include "com/ComPtr.h"

namespace {

TEST(GlobalDataTest, OneGlobalRecordThatCanBeMadeAbsentAndNewRecords) {
  lx::plat::ResetDromelGlobalData();
  CComPtr<IDromelGlobalData> a, b;
  ASSERT_EQ(lx::plat::GetDromelGlobalData(&a), S_OK);
  ASSERT_EQ(lx::plat::GetDromelGlobalData(&b), S_OK);
  CComPtr<IRkData> rootA, rootB;
  a->GetGlobalData(&rootA);
  b->GetGlobalData(&rootB);
  ASSERT_TRUE(rootA);
  EXPECT_EQ(rootA.p, rootB.p);
  CComPtr<IRkData> list;
  rootA->GetChild(L"AllChannel", TRUE, &list);

  CComPtr<IRkData> fresh, other;
  ASSERT_EQ(a->CreateDataRecord(&fresh), S_OK);
  ASSERT_EQ(a->CreateDataRecord(&other), S_OK);
  EXPECT_NE(fresh.p, other.p);
  EXPECT_EQ(fresh->GetChildCount(), 0);

  lx::plat::SetDromelGlobalDataAbsent(true);
  CComPtr<IRkData> none;
  // S_FALSE passes a SUCCEEDED test, so callers must look at the pointer to notice an absent
  // record.
  EXPECT_EQ(a->GetGlobalData(&none), S_FALSE);
  EXPECT_FALSE(none);
  lx::plat::ResetDromelGlobalData();
  CComPtr<IRkData> reset;
  // The object fetched before the reset keeps working.
  EXPECT_EQ(a->GetGlobalData(&reset), S_OK);
  EXPECT_EQ(reset->GetChildCount(), 0) << "a reset starts from an empty record";
}

}  // namespace
