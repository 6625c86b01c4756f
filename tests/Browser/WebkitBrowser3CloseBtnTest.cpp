// The WebView2 close button window once created: its window settings, its
// owner, and its registration with the drawing service from creation until
// it is destroyed.
#include "Browser/WebkitBrowser3CloseBtn.h"

#include <gtest/gtest.h>

#include "dromel/DrawingCaches.h"
#include "pw/Pw.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class CloseBtnWindowTest : public lx::plat::testing::PlatformFixture {
 protected:
  static std::vector<HWND> Registered() { return lx::plat::PaintCacheWindows(); }
  static LONG Slot(IPwElement* p, LONG n) {
    PwSlotValue v;
    if (!p || p->GetSlot(n, &v) != S_OK) return -1;
    return v.nValue;
  }
};

TEST_F(CloseBtnWindowTest, RegisteredFromCreateUntilDestroy) {
  const std::vector<HWND> before = Registered();
  WebkitBrowser3CloseBtn button;
  EXPECT_EQ(before, Registered()) << "nothing before Create";
  ASSERT_TRUE(button.Create(m_hMainDialog));
  const HWND hWnd = button.GetHwnd();
  ASSERT_NE(nullptr, hWnd);
  std::vector<HWND> expected = before;
  expected.push_back(hWnd);
  EXPECT_EQ(expected, Registered());
  EXPECT_EQ(m_hMainDialog, GetWindow(hWnd, GW_OWNER));
  struct Case {
    LONG slot, value;
  };
  for (const Case& c : {Case{283, 1}, Case{291, 1}, Case{293, 1}}) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(c.value, Slot(button.GetElement(), c.slot));
  }
  button.Destroy();
  EXPECT_EQ(before, Registered());
  // Made again, it registers its new window.
  ASSERT_TRUE(button.Create(m_hMainDialog));
  expected = before;
  expected.push_back(button.GetHwnd());
  EXPECT_EQ(expected, Registered());
  button.Destroy();
  button.Destroy();
  EXPECT_EQ(before, Registered());
}

}  // namespace
