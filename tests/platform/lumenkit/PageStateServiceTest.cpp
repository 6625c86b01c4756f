// The page-state service of Lumenkit.dll, reached as its callers reach it:
// by the positions of its operations in the interface (IUnknown's first is
// 0). Each call lands in the operation that position names.
#include "lumenkit/PageStateService.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "tallow/testing/TableSlots.h"
#include "com/ModuleNames.h"

namespace {

// The argument types are deduced from the call and not from the operation's declaration, so a
// caller has to pass exactly the types the operation takes.
template <typename... Args>
HRESULT CallSlot(IKboPageStateService* p, int nSlot, Args... args) {
  return lx::plat::testing::CallSlot(p, &IKboPageStateService::Reserved3, nSlot, args...);
}

TEST(PageStateServiceTest, OperationsStandAtTheirPositions) {
  lx::plat::ResetPageStateService();
  CComPtr<IKboPageStateService> spService;
  ASSERT_EQ(S_OK, lx::com::ClassRegistry::Instance().Create(kLumenkitModuleName, CLSID_KboPageStateService,
                                                            __uuidof(IKboPageStateService),
                                                            reinterpret_cast<void**>(&spService)));
  CComBSTR page(L"movie");
  // The casts fix the deduced types: without them the CComBSTR object itself and an int would be
  // passed on.
  EXPECT_EQ(S_OK, CallSlot(spService.p, 7, static_cast<BSTR>(page), static_cast<LONG>(0)));
  EXPECT_EQ(S_OK, CallSlot(spService.p, 9, static_cast<LONG>(1)));
  struct Case {
    LONG lEnabled;
    BOOL bExpected;
  };
  for (const Case& c : {Case{0, FALSE}, Case{1, TRUE}}) {
    SCOPED_TRACE(c.lEnabled);
    lx::plat::SetNetRepairEnabled(c.lEnabled);
    // 7 is neither TRUE nor FALSE, so an operation that leaves the result unwritten fails the
    // comparison.
    BOOL bNeeded = 7;
    EXPECT_EQ(S_OK, CallSlot(spService.p, 10, &bNeeded));
    EXPECT_EQ(c.bExpected, bNeeded);
  }
  // Slot 7 leaves its page and number in one record and slot 9 its number in another, so a call
  // that landed in a neighbouring slot would show up as a missing or extra entry.
  const std::vector<std::pair<std::wstring, LONG>> channelCalls = {{L"movie", 0}};
  EXPECT_EQ(channelCalls, lx::plat::PageStateCalls());
  EXPECT_EQ(std::vector<LONG>{1}, lx::plat::WebPageLoadReports());
  lx::plat::ResetPageStateService();
}

}  // namespace
