#pragma once
// The page-state service of Lumenkit.dll: one object per process. Pages tell
// it their state after an answer (page id and 1, or 0 while the error panel
// shows); the error panel asks it whether network repair is offered.
#include <string>
#include <utility>
#include <vector>

#include "com/Bstr.h"
#include "com/Unknown.h"

inline constexpr CLSID CLSID_KboPageStateService = lx::com::MakeGuid("{7242D21B-5200-42B0-B2DF-E9E8A516BF67}");

struct IKboPageStateService : IUnknown {
  // Operations of the service's other users, not called by the store.
  STDMETHOD(Reserved3)() = 0;
  STDMETHOD(Reserved4)() = 0;
  STDMETHOD(Reserved5)() = 0;
  STDMETHOD(Reserved6)() = 0;
  STDMETHOD(ReportChannelPageLoad)(BSTR bstrPageId, LONG lState) = 0;
  STDMETHOD(Reserved8)() = 0;
  // An embedded browser's page loaded (1) or failed (0).
  STDMETHOD(ReportWebPageLoad)(LONG lLoaded) = 0;
  // Non-zero when the error panel offers its network-repair button.
  STDMETHOD(IsNetRepairNeeded)(BOOL* pbNeeded) = 0;
};
LX_DECLARE_IID(IKboPageStateService, "{3131E04D-D625-4710-B74D-3512D34EC966}");
// The embedded browsers know the same object as their load-result service.
using INetRepairAdvisor = IKboPageStateService;

namespace lx::plat {

void RegisterPageStateService();
// Every ReportChannelPageLoad call in order: page id and state.
std::vector<std::pair<std::wstring, LONG>> PageStateCalls();
void SetNetRepairEnabled(LONG enabled);
// Every ReportWebPageLoad argument in order.
std::vector<LONG> WebPageLoadReports();
// Forgets the calls; network repair enabled again.
void ResetPageStateService();

}  // namespace lx::plat
