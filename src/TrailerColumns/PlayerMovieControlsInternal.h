#pragma once
// Small helpers shared by the trailer column's source files.
#include <algorithm>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "scrivo/KiroLog.h"
#include "Records/RkRecord.h"

#define PMC_LOG(fn, fmt, ...) \
  KiroLogOutToFileW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, fn, fmt, fn __VA_OPT__(, ) __VA_ARGS__)

namespace player_movie_internal {

constexpr LONG kEventClick = 4099;
constexpr LONG kEventEnter = 4103;
constexpr LONG kEventLeave = 4104;

// The carousel period: 5,000 to 12,000 ms.
inline int ClampCycleTime(int nMs) { return nMs <= 5000 ? 5000 : nMs >= 12000 ? 12000 : nMs; }


inline CComPtr<IRkData> ParentOf(IRkData* pItem) {
  CComPtr<IRkData> sp;
  if (pItem) pItem->GetParent(&sp);
  return sp;
}

// The root of the tree the element sits in; null when it is a root itself.
inline CComPtr<IPwElement> TopFrameOf(IPwElement* pElement) {
  if (!pElement) return nullptr;
  CComPtr<IPwElement> spTop = pElement;
  for (;;) {
    CComPtr<IPwElement> spUp;
    if (FAILED(spTop->GetParent(&spUp)) || !spUp) break;
    spTop = spUp;
  }
  if (spTop == pElement) return nullptr;
  return spTop;
}

inline void ShowElement(IPwElement* p, bool bShow) {
  if (p) p->SetHidden(bShow ? FALSE : TRUE);
}

}  // namespace player_movie_internal
