// The bubble tip as the panel holds it: its own timer callback, and a
// teardown that does nothing while no bubble element exists.
#include "PwWrapper/JtPwBubbleTip.h"

#include <gtest/gtest.h>

#include "basalt/UiLoop.h"

namespace {

TEST(JtPwBubbleTipTest, IsItsOwnUncountedTimerCallback) {
  lx::plat::UiLoop::Instance().Reset(true);
  CJtPwBubbleTip tip;
  CComPtr<IRkTimerCallback> sp;
  ASSERT_EQ(S_OK, tip.QueryInterface(__uuidof(IRkTimerCallback), reinterpret_cast<void**>(&sp)));
  EXPECT_EQ(static_cast<IRkTimerCallback*>(&tip), sp.p);
  EXPECT_EQ(1u, tip.AddRef());
  EXPECT_EQ(1u, tip.Release());
  IUnknown* pOther = nullptr;
  EXPECT_EQ(E_NOINTERFACE, tip.QueryInterface(__uuidof(IPwElement), reinterpret_cast<void**>(&pOther)));
  EXPECT_EQ(nullptr, pOther);
}

TEST(JtPwBubbleTipTest, DestroyWithoutABubbleElementDoesNothing) {
  lx::plat::UiLoop::Instance().Reset(true);
  CJtPwBubbleTip tip;
  // Without a bubble element its timers are left as they are.
  ASSERT_EQ(S_OK, RkTimer::SetTimeout(100, &tip, 201));
  tip.Destroy();
  EXPECT_FALSE(tip.HasBubble());
  EXPECT_TRUE(lx::plat::IsRkTimerArmed(&tip, 201));
  tip.Destroy();  // twice is fine
  RkTimer::EraseTimerCallback(&tip, 0);
}

}  // namespace
