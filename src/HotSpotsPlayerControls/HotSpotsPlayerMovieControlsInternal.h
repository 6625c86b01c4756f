#pragma once
// Small helpers shared by the hot-spots column's source files.
#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "scrivo/KiroLog.h"

#define HSC_LOG(fn, fmt, ...) HSC_LOG_AT(1, fn, fmt __VA_OPT__(, ) __VA_ARGS__)
#define HSC_LOG_AT(level, fn, fmt, ...) \
  KiroLogOutToFileW(L"", L"Lumenfold.dll", level, __FILE__, __LINE__, fn, fmt, fn __VA_OPT__(, ) __VA_ARGS__)

namespace hot_spots_internal {

constexpr LONG kEventClick = 4099;
constexpr LONG kEventCheckChange = 290;
constexpr LONG kEventPointerEnter = 4103;
constexpr LONG kEventPointerLeave = 4104;

inline void ShowElement(IPwElement* p, bool bShow) {
  if (p) p->SetHidden(bShow ? FALSE : TRUE);
}

inline void EnableElement(IPwElement* p, bool bEnable) {
  if (p) p->SetEnabled(bEnable ? TRUE : FALSE);
}

inline CComPtr<IRkData> ChildOf(IRkData* pData, int i) {
  CComPtr<IRkData> sp;
  if (pData && i >= 0 && i < pData->GetChildCount()) pData->GetChildAt(i, &sp);
  return sp;
}

// The records attached to an item: 0 its creator, 1 its tag, 2 its full
// programme. Each is a record value of the item under its key.
inline CComPtr<IRkData> LinkedRecord(IRkData* pItem, int nKind) {
  static const wchar_t* const kKeys[] = {L"vh_info", L"tag_info", L"tv_info"};
  CComPtr<IRkData> sp;
  if (pItem && nKind >= 0 && nKind < 3) pItem->GetData(kKeys[nKind], &sp);
  return sp;
}

}  // namespace hot_spots_internal
