// The list-view wrapper: defaults without a list view, the style bits it
// drives and what destruction removes.
#include "PwWrapper/JtPwListView.h"

#include <gtest/gtest.h>

#include "platform/pw/PwTestSupport.h"
#include "pw/Pw.h"

namespace {

class JtPwListViewTest : public pwtest::PwFixture {};

TEST_F(JtPwListViewTest, DefaultsWithoutAListView) {
  CJtPwListView list;
  EXPECT_EQ(-1, list.GetItemCount());
  EXPECT_EQ(1, list.SetItemCount(3));
  EXPECT_EQ(0, list.SetItemSelected(0, TRUE));
  EXPECT_EQ(0, list.SetItemMetric(52));
  LONG nIndex = 7, nPart = 7;
  EXPECT_EQ(1, list.ItemFromPoint(0, 0, &nIndex, &nPart));
  EXPECT_EQ(7, nIndex);
}

TEST_F(JtPwListViewTest, StyleBits) {
  CComPtr<IPwFrame> spRoot = Make<IPwFrame>(nullptr);
  spRoot->Create(nullptr, nullptr);
  CJtPwListView list;
  ASSERT_TRUE(list.Create(spRoot));
  struct Case {
    const char* name;
    HRESULT (CJtPwListView::*op)(BOOL);
    BOOL flag;
    DWORD before, after;
  };
  const Case cases[] = {
      {"8000 off (0) sets it", &CJtPwListView::SetStyleBit8000Off, FALSE, 0x1000, 0x9000},
      {"8000 off (1) clears it", &CJtPwListView::SetStyleBit8000Off, TRUE, 0x9000, 0x1000},
      {"2000 off (0) sets it", &CJtPwListView::SetStyleBit2000Off, FALSE, 0, 0x2000},
      {"1000 on", &CJtPwListView::SetStyleBit1000, TRUE, 0x40000, 0x41000},
      {"4000 off", &CJtPwListView::SetStyleBit4000, FALSE, 0x4001, 0x0001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.GetListView()->SetStyleWord(c.before);
    (list.*c.op)(c.flag);
    DWORD dw = 0;
    list.GetListView()->GetStyleWord(&dw);
    EXPECT_EQ(c.after, dw);
  }
  LONG nIndex = 0;
  EXPECT_EQ(1, list.ItemFromPoint(0, 0, &nIndex, nullptr)) << "both out pointers are required";
  spRoot->Destroy();
}

TEST_F(JtPwListViewTest, ACreatedListViewGoesWithItsWrapperAnAttachedOneStays) {
  CComPtr<IPwFrame> spRoot = Make<IPwFrame>(nullptr);
  spRoot->Create(nullptr, nullptr);
  CComPtr<IPwListView> spNamed = Make<IPwListView>(spRoot, L"TabListView");
  {
    CJtPwListView created;
    ASSERT_TRUE(created.Create(spRoot));
    CJtPwListView attached;
    ASSERT_TRUE(attached.Attach(spRoot, L"TabListView"));
    EXPECT_TRUE(attached.IsAttached());
  }
  LONG n = -1;
  spRoot->GetChildCount(&n);
  EXPECT_EQ(1, n);
  spRoot->Destroy();
}

}  // namespace
