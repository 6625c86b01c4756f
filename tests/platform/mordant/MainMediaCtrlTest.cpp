// The main media control stand-in: handed out while available, its state,
// and its events reaching the sinks advised on it.
#include <gtest/gtest.h>

#include <vector>

#include "com/ConnectionPoint.h"
#include "com/testing/RecordingSink.h"
#include "mordant/MainMediaCtrl.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class MainMediaCtrlTest : public lx::plat::testing::PlatformFixture {};

// Both requests must yield the same object, and a state set later must show through a pointer
// obtained earlier.
TEST_F(MainMediaCtrlTest, HandsOutOneControlWithItsStateWhileAvailable) {
  CComPtr<ICtrl> a, b;
  ASSERT_EQ(Lx_GetMainMediaCtrl(&a), S_OK);
  ASSERT_EQ(Lx_GetMainMediaCtrl(&b), S_OK);
  EXPECT_EQ(a.p, b.p);
  LONG n = -1;
  ASSERT_EQ(a->GetState(&n), S_OK);
  EXPECT_EQ(n, 0);
  lx::plat::SetMainMediaCtrlState(1);
  a->GetState(&n);
  EXPECT_EQ(n, 1);

  lx::plat::SetMainMediaCtrlAvailable(false);
  CComPtr<ICtrl> c;
  EXPECT_EQ(Lx_GetMainMediaCtrl(&c), E_FAIL);
  EXPECT_EQ(c.p, nullptr);
  // The control is still unavailable here, yet the answer is E_POINTER and not E_FAIL: the null
  // check comes before the availability check.
  EXPECT_EQ(Lx_GetMainMediaCtrl(nullptr), E_POINTER);
}

TEST_F(MainMediaCtrlTest, EventsReachTheAdvisedSinksOnlyWhileAdvised) {
  CComPtr<ICtrl> ctrl;
  ASSERT_EQ(Lx_GetMainMediaCtrl(&ctrl), S_OK);
  CComPtr<lx::testing::RecordingSink> sink;
  // CreateInstance hands over a reference already counted, so Attach takes it without adding
  // another; plain assignment would leave one too many.
  sink.Attach(lx::testing::RecordingSink::CreateInstance(DIID__ICtrlEvents));
  DWORD cookie = kUnadvisedCookie;
  ASSERT_EQ(AtlAdvise(ctrl, sink, DIID__ICtrlEvents, &cookie), S_OK);
  EXPECT_EQ(lx::plat::MainMediaCtrlSinkCount(), 1u);
  lx::plat::FireMainMediaCtrlEvent(22, {CComVariant(LONG(11252)), CComVariant(LONG(7))});
  ASSERT_EQ(sink->events.size(), 1u);
  EXPECT_EQ(sink->events[0].id, 22);
  // Arguments are seen in the order they were fired, 11252 first and 7 second.
  ASSERT_EQ(sink->events[0].args.size(), 2u);
  EXPECT_EQ(sink->events[0].args[0].lVal, 11252);
  EXPECT_EQ(sink->events[0].args[1].lVal, 7);
  ASSERT_EQ(AtlUnadvise(ctrl, DIID__ICtrlEvents, cookie), S_OK);
  lx::plat::FireMainMediaCtrlEvent(17, {CComVariant(LONG(1))});
  // Still one event: 17 was fired after the unadvise and must not arrive.
  EXPECT_EQ(sink->events.size(), 1u);
}

}  // namespace
