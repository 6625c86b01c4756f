// The live row record: growing its vectors, sharing references on copy.
#include <gtest/gtest.h>

#include "LiveLists/LiveListItem.h"
#include "LiveLists/LiveTestSupport.h"

namespace {

using namespace lx::testing;

class LiveListItemTest : public LiveFixture {};

// Reads the reference count without changing it: AddRef raises it by one and Release, which brings
// it back, returns the count that remains.
ULONG Refs(IUnknown* p) {
  p->AddRef();
  return p->Release();
}

TEST_F(LiveListItemTest, SetItemDataGrowsAndReplaces) {
  CComPtr<IRkData> spA = RecordOf("{}"), spB = RecordOf("{}");
  LiveListItem item;
  EXPECT_EQ(item.m_nStyle, 0);
  EXPECT_EQ(item.ItemData(), nullptr);
  item.SetItemData(spA, 2);
  // Index 2 on an empty vector grows it to three slots and leaves slots 0 and 1 null. ItemData()
  // reads slot 0, so it stays null until spB is put there.
  ASSERT_EQ(item.m_vecItemData.size(), 3u);
  EXPECT_EQ(item.m_vecItemData[0].p, nullptr);
  EXPECT_EQ(item.m_vecItemData[1].p, nullptr);
  EXPECT_EQ(item.m_vecItemData[2].p, spA.p);
  EXPECT_EQ(item.ItemData(), nullptr);
  item.SetItemData(spB, 0);
  EXPECT_EQ(item.ItemData(), spB.p);
  item.SetItemData(spA, -1);
  EXPECT_EQ(item.m_vecItemData.size(), 3u);
}

TEST_F(LiveListItemTest, CopiesHoldTheirOwnReferences) {
  CComPtr<IRkData> sp = RecordOf("{}");
  const ULONG before = Refs(sp);
  {
    LiveListItem item;
    item.m_bstrTitle = L"周日12月27日";
    item.SetItemData(sp, 0);
    item.SetItemData(sp, 0);  // the same pointer takes no second reference
    EXPECT_EQ(Refs(sp), before + 1);
    // The copy adds one reference of its own, so the count goes from before + 1 to before + 2.
    LiveListItem copy = item;
    EXPECT_EQ(Refs(sp), before + 2);
    item.m_bstrTitle = L"x";
    EXPECT_EQ(copy.m_bstrTitle.str(), L"周日12月27日");
  }
  EXPECT_EQ(Refs(sp), before);
}

}  // namespace
