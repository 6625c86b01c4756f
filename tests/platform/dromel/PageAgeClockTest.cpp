// The page-age object of Dromel.dll, reached as the pages reach it: by the
// positions of its operations (IUnknown's first is 0, the four dispatch
// operations follow and answer E_NOTIMPL).
#include "dromel/PageAgeClock.h"

#include <gtest/gtest.h>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "com/Variant.h"
#include "tallow/testing/TableSlots.h"

namespace {

// Calls an operation by its position in the table. The argument types are deduced from the call
// and not checked against the operation, so each caller must pass exactly the types that the slot
// takes.
template <typename... Args>
HRESULT CallSlot(IPageAgeClock* p, int nSlot, Args... args) {
  return lx::plat::testing::CallSlot(p, &IDispatch::GetTypeInfoCount, nSlot, args...);
}

TEST(PageAgeClockTest, OperationsStandAtTheirPositions) {
  lx::plat::ResetPageAgeClock();
  CComPtr<IPageAgeClock> spClock;
  ASSERT_EQ(S_OK, lx::com::ClassRegistry::Instance().Create(kDromelModuleName, CLSID_PageAgeClock,
                                                            __uuidof(IPageAgeClock),
                                                            reinterpret_cast<void**>(&spClock)));
  // The 7 makes the later check for 0 prove that slot 3 writes its result even though it answers
  // E_NOTIMPL.
  UINT nInfo = 7;
  EXPECT_EQ(E_NOTIMPL, CallSlot(spClock.p, 3, &nInfo));
  EXPECT_EQ(nInfo, 0u);
  ITypeInfo* pInfo = nullptr;
  // UINT{0} and LCID{0} fix the deduced types; a bare 0 would go as an int.
  EXPECT_EQ(E_NOTIMPL, CallSlot(spClock.p, 4, UINT{0}, LCID{0}, &pInfo));
  LONG lId = 0;
  ASSERT_EQ(S_OK, CallSlot(spClock.p, 7, &lId));
  EXPECT_GT(lId, 0);
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), 1u);
  struct Case {
    long long limitMs;
    BOOL bDue;
  };
  // Right after the touch through slot 9, a limit of 60000 ms is not yet reached, while a limit of
  // 0 is due at once.
  for (const Case& c : {Case{60000, FALSE}, Case{0, TRUE}}) {
    SCOPED_TRACE(c.limitMs);
    lx::plat::SetPageAgeLimit(c.limitMs);
    EXPECT_EQ(S_OK, CallSlot(spClock.p, 9, lId));
    // 7 is neither TRUE nor FALSE, so an unwritten result fails both cases.
    BOOL bDue = 7;
    EXPECT_EQ(S_OK, CallSlot(spClock.p, 10, lId, &bDue));
    EXPECT_EQ(bDue, c.bDue);
  }
  EXPECT_EQ(S_OK, CallSlot(spClock.p, 8, lId));
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), 0u);
  EXPECT_EQ(S_FALSE, CallSlot(spClock.p, 9, lId)) << "removed: unknown to a touch";
  lx::plat::ResetPageAgeClock();
}

}  // namespace
