#pragma once
// Small helpers shared by the files of CChannelPage; not for other classes.
#include <string>
#include "com/ModuleNames.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "Records/RkRecord.h"
#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "scrivo/KiroLog.h"

#define PAGE_LOG(func, ...) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ChannelPage", __LINE__, func, __VA_ARGS__)

// Internal linkage: each of the page's files has its own copy.
namespace {  // NOLINT(google-build-namespaces)

inline void FmtLog(const wchar_t* pszFunc, const std::wstring& text) {
  std::wstring line = fmt::format(L"[{}]{}", pszFunc, text);
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ChannelPage", __LINE__, pszFunc,
                       line.c_str());
}

template <typename T>
CComPtr<T> FindAs(IPwElement* pFrom, const wchar_t* pszName) {
  CComPtr<IPwElement> sp;
  CComPtr<T> out;
  if (pFrom && SUCCEEDED(pFrom->FindChild(pszName, &sp)) && sp) sp->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&out.p));
  return out;
}

inline void SetHidden(IPwElement* p, BOOL b) {
  if (p) p->SetHidden(b);
}

inline void BeginUpdate(IPwElement* p) {
  if (p) p->BeginUpdate();
}
inline void EndUpdate(IPwElement* p) {
  if (p) p->EndUpdate();
}

}  // namespace
