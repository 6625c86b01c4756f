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
#include "com/ModuleNames.h"

namespace {

// The entry of a virtual operation in its class's table (this compiler's
// form of a pointer to a virtual member: one past the entry's byte offset).
template <typename Pmf>
std::ptrdiff_t TableEntry(Pmf pmf) {
  static_assert(sizeof(Pmf) == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t raw = 0;
  std::memcpy(&raw, &pmf, sizeof(raw));
  return (raw - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// Calls the operation at that position of the service's interface (the C++
// form keeps IUnknown's destructor after its three operations).
template <typename... Args>
HRESULT CallSlot(IKboPageStateService* p, int nSlot, Args... args) {
  using Fn = HRESULT (*)(IKboPageStateService*, Args...);
  void** vtable = *reinterpret_cast<void***>(p);
  const std::ptrdiff_t first = TableEntry(&IKboPageStateService::Reserved3);
  return reinterpret_cast<Fn>(vtable[first + nSlot - 3])(p, args...);
}

TEST(PageStateServiceTest, OperationsStandAtTheirPositions) {
  lx::plat::ResetPageStateService();
  CComPtr<IKboPageStateService> spService;
  ASSERT_EQ(S_OK, lx::com::ClassRegistry::Instance().Create(kLumenkitModuleName, CLSID_KboPageStateService,
                                                            __uuidof(IKboPageStateService),
                                                            reinterpret_cast<void**>(&spService)));
  CComBSTR page(L"movie");
  EXPECT_EQ(S_OK, CallSlot(spService.p, 7, static_cast<BSTR>(page), static_cast<LONG>(0)));
  EXPECT_EQ(S_OK, CallSlot(spService.p, 9, static_cast<LONG>(1)));
  struct Case {
    LONG lEnabled;
    BOOL bExpected;
  };
  for (const Case& c : {Case{0, FALSE}, Case{1, TRUE}}) {
    SCOPED_TRACE(c.lEnabled);
    lx::plat::SetNetRepairEnabled(c.lEnabled);
    BOOL bNeeded = 7;
    EXPECT_EQ(S_OK, CallSlot(spService.p, 10, &bNeeded));
    EXPECT_EQ(c.bExpected, bNeeded);
  }
  const std::vector<std::pair<std::wstring, LONG>> channelCalls = {{L"movie", 0}};
  EXPECT_EQ(channelCalls, lx::plat::PageStateCalls());
  EXPECT_EQ(std::vector<LONG>{1}, lx::plat::WebPageLoadReports());
  lx::plat::ResetPageStateService();
}

}  // namespace
