#pragma once
// An object of the base library that writes what it holds into a record for
// diagnostics. The stand-in's elements do not offer it.
#include "basalt/RkData.h"
#include "com/Unknown.h"

struct IRkDump : IUnknown {
  // S_OK when the object wrote itself into pOut.
  STDMETHOD(Dump)(IRkData* pOut) = 0;
};
LX_DECLARE_IID(IRkDump, "{9294FFA1-C82F-22B5-382C-AA0C9FC6299C}");
