// The string class's copies: a copy that cannot be allocated raises
// E_OUTOFMEMORY and leaves the string as it was; a null text is no copy.
#include "com/Bstr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One way of copying into a string. The flag is false for the rows whose source is null: they
// allocate nothing, so they succeed even while allocations fail.
struct Case {
  const char* name;
  std::function<void(CComBSTR&)> copy;  // into a string holding "old"
  const wchar_t* expected;              // after the copy; nullptr: a null BSTR
  bool bRaisesWithoutMemory;
};

// Looks at the raw pointer first, because a null BSTR and an empty text are different results here
// and comparing texts alone might not tell them apart.
void ExpectText(const CComBSTR& bstr, const wchar_t* expected) {
  if (!expected) {
    EXPECT_EQ(bstr.m_str, nullptr);
  } else {
    ASSERT_NE(bstr.m_str, nullptr);
    EXPECT_EQ(bstr.str(), expected);
  }
}

TEST(BstrTest, CopiesRaiseOutOfMemoryAndKeepTheOldText) {
  const CComBSTR bstrText(L"abc");
  const CComBSTR bstrEmpty(L"");
  const CComBSTR bstrNull;
  // A variable of this type makes the null cases use the text pointer overloads, which a bare
  // nullptr would not settle.
  const wchar_t* const kNullText = nullptr;
  const Case cases[] = {
      {"text constructor", [](CComBSTR& t) { t = CComBSTR(L"abc"); }, L"abc", true},
      {"empty text constructor", [](CComBSTR& t) { t = CComBSTR(L""); }, L"", true},
      {"null text constructor", [&](CComBSTR& t) { t = CComBSTR(kNullText); }, nullptr, false},
      {"wide string constructor", [](CComBSTR& t) { t = CComBSTR(std::wstring(L"abc")); }, L"abc", true},
      {"empty wide string constructor", [](CComBSTR& t) { t = CComBSTR(std::wstring()); }, L"", true},
      {"copy constructor", [&](CComBSTR& t) { t = CComBSTR(bstrText); }, L"abc", true},
      {"copy constructor of an empty text", [&](CComBSTR& t) { t = CComBSTR(bstrEmpty); }, L"", true},
      {"copy constructor of null", [&](CComBSTR& t) { t = CComBSTR(bstrNull); }, nullptr, false},
      {"copy assignment", [&](CComBSTR& t) { t = bstrText; }, L"abc", true},
      {"copy assignment of null", [&](CComBSTR& t) { t = bstrNull; }, nullptr, false},
      {"text assignment", [](CComBSTR& t) { t = L"abc"; }, L"abc", true},
      {"null text assignment", [&](CComBSTR& t) { t = kNullText; }, nullptr, false},
      {"append", [](CComBSTR& t) { t.Append(L"x"); }, L"oldx", true},
      {"append operator", [](CComBSTR& t) { t += L"x"; }, L"oldx", true},
  };
  // Every case runs once with memory and once without, so the same row gives both the copied text
  // and the text that must survive.
  for (const bool bFailing : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (bFailing ? ", no memory" : ""));
      // Counted outside the inner block and compared after it, when the string is gone. The
      // constants above are still alive, so the count is compared with this value and not with
      // zero.
      const long nBefore = lx::com::LiveBstrCount();
      {
        CComBSTR bstr(L"old");
        HRESULT hrRaised = S_OK;
        // Armed only after "old" has been allocated; any earlier and the failure would hit the
        // setup instead of the copy.
        lx::com::FailBstrAllocations(bFailing ? 1 : 0);
        try {
          c.copy(bstr);
        } catch (HRESULT hr) {
          hrRaised = hr;
        }
        // Null copies do not use up the armed failure, so it is cleared here before it can reach a
        // later allocation.
        lx::com::FailBstrAllocations(0);
        // Without memory, "append" raises and leaves "old", while "null text assignment" raises
        // nothing and leaves a null BSTR.
        const bool bRaises = bFailing && c.bRaisesWithoutMemory;
        EXPECT_EQ(hrRaised, bRaises ? E_OUTOFMEMORY : S_OK);
        ExpectText(bstr, bRaises ? L"old" : c.expected);
      }
      EXPECT_EQ(lx::com::LiveBstrCount(), nBefore);
    }
  }
}

// Assigning a string its own text keeps it; nothing is allocated.
TEST(BstrTest, AssigningItsOwnTextKeepsIt) {
  CComBSTR bstr(L"own");
  const BSTR pOld = bstr.m_str;
  lx::com::FailBstrAllocations(1);
  // The source is the string's own buffer, so freeing the old text before copying would read freed
  // memory. With an allocation failure armed, an attempted copy would raise, and the unchanged
  // pointer shows the buffer was kept.
  bstr = static_cast<const wchar_t*>(bstr.m_str);
  lx::com::FailBstrAllocations(0);
  EXPECT_EQ(bstr.m_str, pOld);
  EXPECT_EQ(bstr.str(), L"own");
}

// Handing a copy to an out parameter answers E_OUTOFMEMORY, not success,
// when the copy cannot be allocated.
TEST(BstrTest, CopiesToAnOutParameterAnswerOutOfMemory) {
  struct OutCase {
    const char* name;
    std::function<HRESULT(BSTR*)> copy;
    HRESULT hrWithMemory;
    bool bAllocates;
  };
  const CComBSTR bstrText(L"abc");
  const CComBSTR bstrNull;
  const OutCase cases[] = {
      {"CopyTo", [&](BSTR* p) { return bstrText.CopyTo(p); }, S_OK, true},
      {"CopyTo of null", [&](BSTR* p) { return bstrNull.CopyTo(p); }, S_OK, false},
      {"CopyToBstr", [](BSTR* p) { return lx::com::CopyToBstr(L"abc", p); }, S_OK, true},
      {"CopyToBstr of an empty text", [](BSTR* p) { return lx::com::CopyToBstr(L"", p); }, S_OK, true},
  };
  for (const bool bFailing : {false, true}) {
    for (const OutCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (bFailing ? ", no memory" : ""));
      BSTR out = nullptr;
      lx::com::FailBstrAllocations(bFailing ? 1 : 0);
      const HRESULT hr = c.copy(&out);
      lx::com::FailBstrAllocations(0);
      EXPECT_EQ(hr, bFailing && c.bAllocates ? E_OUTOFMEMORY : c.hrWithMemory);
      // A failed copy must leave the caller nothing to free.
      if (hr != S_OK) {
        EXPECT_EQ(out, nullptr);
      }
      // SysFreeString accepts null, so this serves the failed and null copies as well as the
      // allocated ones.
      SysFreeString(out);
    }
  }
  EXPECT_EQ(bstrText.CopyTo(nullptr), E_POINTER);
}

}  // namespace
