// Process-wide key strings.
#include "InternalInclude/GlobalKeys.h"

#include <gtest/gtest.h>

#include <string>

#include "com/Bstr.h"
#include "com/Types.h"

namespace {

// A key holds a copy of its text; a null text is a null key; a text that
// cannot be allocated raises E_OUTOFMEMORY and leaves nothing allocated.
TEST(GlobalKeyTest, AllocationAndItsFailure) {
  struct Case {
    const wchar_t* szText;
    int nFailing;
    bool bRaises;
  };
  const Case cases[] = {
      {L"player1_logo_url", 0, false}, {L"", 0, false},      {nullptr, 0, false},
      {L"tyle2_logo_url", 1, true},    {L"", 1, true},       {nullptr, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szText ? c.szText : L"(null)");
    const long nBefore = lx::com::LiveBstrCount();
    lx::com::FailBstrAllocations(c.nFailing);
    HRESULT hrRaised = S_OK;
    try {
      CGlobalKey key(c.szText);
      if (c.szText) {
        ASSERT_NE(key.Get(), nullptr);
        EXPECT_EQ(std::wstring(key.Get(), SysStringLen(key.Get())), c.szText);
        EXPECT_NE(key.Get(), c.szText) << "a copy, not the literal";
      } else {
        EXPECT_EQ(key.Get(), nullptr);
      }
    } catch (HRESULT hr) {
      hrRaised = hr;
    }
    lx::com::FailBstrAllocations(0);
    EXPECT_EQ(hrRaised, c.bRaises ? E_OUTOFMEMORY : S_OK);
    EXPECT_EQ(lx::com::LiveBstrCount(), nBefore);
  }
}

}  // namespace
