// Released slots test as unset and fail loudly when used again.
#include "UtilPwSlot.h"

#include <gtest/gtest.h>

#include "com/Unknown.h"

namespace {

// A small counted object is put into the slots, and its reference count shows what each slot
// holds. The first two tests contrast the ways of emptying a COM slot: MarkReleased ends its use,
// while Release leaves it ready for another object. The debug-only death test then uses slots
// after MarkReleased and expects the process to end with a message.
struct IProbe : IUnknown {
  virtual int Value() = 0;
};
}  // namespace
LX_DECLARE_IID(IProbe, "{4B1D5A0E-7C2F-4E61-9A3B-2D8E6F1C0A57}");

namespace {

class CProbe : public lx::com::TComObject<CProbe, IProbe> {
 public:
  int Value() override { return 42; }
};

TEST(UtilPwSlotTest, ReleasedComSlotTestsUnsetAndDropsItsReference) {
  CComPtr<IProbe> spKeep;
  spKeep.Attach(CProbe::CreateInstance());
  lx_meta::TComSlot<IProbe> slot;
  EXPECT_FALSE(slot.IsSet());
  slot = spKeep.p;
  EXPECT_TRUE(slot.IsSet());
  // One reference is spKeep's, taken over by Attach, and the other is the slot's own; MarkReleased
  // below must bring the count back to 1.
  EXPECT_EQ(2u, static_cast<CProbe*>(spKeep.p)->DebugRefCount());
  EXPECT_EQ(42, slot->Value());

  slot.MarkReleased();
  EXPECT_FALSE(slot.IsSet());
  EXPECT_FALSE(static_cast<bool>(slot));
  EXPECT_TRUE(slot.IsReleased());
  EXPECT_EQ(1u, static_cast<CProbe*>(spKeep.p)->DebugRefCount());
}

TEST(UtilPwSlotTest, EmptiedComSlotMayBeSetAgain) {
  CComPtr<IProbe> spKeep;
  spKeep.Attach(CProbe::CreateInstance());
  lx_meta::TComSlot<IProbe> slot(spKeep.p);
  slot.Release();
  EXPECT_FALSE(slot.IsSet());
  EXPECT_FALSE(slot.IsReleased());
  slot.Exchange(spKeep.p);
  EXPECT_TRUE(slot.IsSet());
}

#ifndef NDEBUG
using UtilPwSlotDeathTest = ::testing::Test;

TEST_F(UtilPwSlotDeathTest, UseAfterReleaseFailsLoudly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CComPtr<IProbe> spKeep;
  spKeep.Attach(CProbe::CreateInstance());
  lx_meta::TComSlot<IProbe> slot(spKeep.p);
  slot.MarkReleased();
  // The statement dies in a child process, so this process goes on and the same slot serves the
  // next check.
  EXPECT_DEATH(slot->Value(), "used after it was released");
  EXPECT_DEATH(slot = spKeep.p, "used after it was released");

  int owner = 0;
  lx_meta::TOwnerSlot<int> ownerSlot(&owner);
  EXPECT_TRUE(ownerSlot.IsSet());
  ownerSlot.MarkReleased();
  EXPECT_FALSE(ownerSlot.IsSet());
  EXPECT_DEATH(ownerSlot.Get(), "used after it was released");
}
#endif

}  // namespace
