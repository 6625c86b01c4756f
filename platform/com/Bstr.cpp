/*
 * Builds each BSTR as one malloc block with its byte length in front of the characters. All
 * allocations pass through AllocRaw and all frees through SysFreeString, which keeps the live
 * count exact.
 */
#include "com/Bstr.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {
std::atomic<long> g_liveBstrs{0};
// Per thread, so failures a test asks for do not hit allocations of other threads.
thread_local int t_nFailingAllocs = 0;

// Layout: [uint32 byte length][chars...][L'\0'], the BSTR points at chars.
BSTR AllocRaw(UINT len) {
  if (t_nFailingAllocs > 0) {
    --t_nFailingAllocs;
    return nullptr;
  }
  // With a 4-byte wchar_t, len 3 takes 4 + 4 * 4 = 20 bytes; the stored length is 12, without the
  // terminator.
  std::size_t bytes = sizeof(std::uint32_t) + (std::size_t(len) + 1) * sizeof(wchar_t);
  auto* block = static_cast<unsigned char*>(std::malloc(bytes));
  if (!block) return nullptr;
  std::uint32_t byteLen = static_cast<std::uint32_t>(len * sizeof(wchar_t));
  std::memcpy(block, &byteLen, sizeof byteLen);
  auto* chars = reinterpret_cast<wchar_t*>(block + sizeof(std::uint32_t));
  chars[len] = L'\0';
  ++g_liveBstrs;
  return chars;
}
std::uint32_t* Header(BSTR b) { return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(b) - sizeof(std::uint32_t)); }
}  // namespace

BSTR SysAllocStringLen(const wchar_t* text, UINT len) {
  BSTR b = AllocRaw(len);
  if (!b) return nullptr;
  if (text)
    std::wmemcpy(b, text, len);
  else
    std::wmemset(b, L'\0', len);
  return b;
}

BSTR SysAllocString(const wchar_t* text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
}

BOOL SysReAllocString(BSTR* pbstr, const wchar_t* text) {
  if (!pbstr) return FALSE;
  // Copied before the old string is freed, so text may point into it and a failure leaves *pbstr
  // unchanged.
  BSTR b = SysAllocString(text ? text : L"");
  if (!b) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = b;
  return TRUE;
}

void SysFreeString(BSTR bstr) {
  if (!bstr) return;
  std::free(Header(bstr));
  --g_liveBstrs;
}

UINT SysStringByteLen(BSTR bstr) {
  if (!bstr) return 0;
  std::uint32_t n;
  std::memcpy(&n, Header(bstr), sizeof n);
  return n;
}

UINT SysStringLen(BSTR bstr) { return SysStringByteLen(bstr) / sizeof(wchar_t); }

long lx::com::LiveBstrCount() { return g_liveBstrs.load(); }

void lx::com::FailBstrAllocations(int nCount) { t_nFailingAllocs = nCount > 0 ? nCount : 0; }

CComBSTR& CComBSTR::Append(const wchar_t* text) {
  std::wstring s = str();
  if (text) s += text;
  // AllocCopy throws before Attach frees anything, so a failed append keeps the old string.
  Attach(AllocCopy(s.data(), static_cast<UINT>(s.size())));
  return *this;
}
