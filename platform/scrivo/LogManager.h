#pragma once
// The log writer's log-manager object: takes the codes of unusual events
// (recorded here).
#include <vector>

#include "com/Com.h"

struct IScrivoLogManager : IUnknown {
  // Operations 3 to 13: the log writer's other work, not used by the plug-in.
  STDMETHOD(Reserved3)() = 0;
  STDMETHOD(Reserved4)() = 0;
  STDMETHOD(Reserved5)() = 0;
  STDMETHOD(Reserved6)() = 0;
  STDMETHOD(Reserved7)() = 0;
  STDMETHOD(Reserved8)() = 0;
  STDMETHOD(Reserved9)() = 0;
  STDMETHOD(Reserved10)() = 0;
  STDMETHOD(Reserved11)() = 0;
  STDMETHOD(Reserved12)() = 0;
  STDMETHOD(Reserved13)() = 0;
  // Operation 14 (IUnknown's three counted): an unusual event's code.
  STDMETHOD(ReportCode)(LONG nCode) = 0;
};
LX_DECLARE_IID(IScrivoLogManager, "{0C561939-8090-40A2-8C7E-4A6CA829DF68}");

inline constexpr const wchar_t* kScrivoModuleName = L"Scrivo.dll";
inline constexpr CLSID CLSID_ScrivoLogManager = lx::com::MakeGuid("{CCCCF8AC-486F-4697-8E88-504D6F1D7EB0}");

namespace lx::plat {

std::vector<LONG> LogManagerCodes();
// Forgets the codes and registers the class again.
void ResetLogManager();

}  // namespace lx::plat
