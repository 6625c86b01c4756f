#pragma once
// The data service's global data: one record whose named children are the
// lists other modules publish ("CustomChannel", "AllChannel"), and the
// making of new empty records. One store per process; records may be used
// from any thread.
#include "basalt/RkData.h"
#include "com/Unknown.h"

struct IDromelGlobalData : IUnknown {
  // The global record with one reference; null and S_FALSE when made absent.
  STDMETHOD(GetGlobalData)(IRkData** ppRoot) = 0;
  // A new empty record with one reference.
  STDMETHOD(CreateDataRecord)(IRkData** ppData) = 0;
};
LX_DECLARE_IID(IDromelGlobalData, "{3E9A51C2-7D84-4B6F-A0E3-5C21F8D7B946}");

namespace lx::plat {

// The process-wide global data, with one reference.
HRESULT GetDromelGlobalData(IDromelGlobalData** ppData);
void SetDromelGlobalDataAbsent(bool absent);
// A fresh, empty global record, present (tests).
void ResetDromelGlobalData();

}  // namespace lx::plat
