#pragma once
// The host command object (GetCommuInst): the source of the command events,
// and the giver of timer objects, each the source of its own timer events.
//
// Command events (DIID__IMivoCommandEvents), by dispatch id: 1 to 3 one
// dispatch object, 4 (text, 16-bit, unsigned 32-bit, 32-bit, 32-bit), 5
// (text, 16-bit, unsigned 32-bit, 32-bit), 6 the network state (VARIANT_BOOL,
// VARIANT_TRUE when connected). Timer events (DIID__IMivoTimerEvents):
// dispatch id 1 with the VT_I4 id that SetTimer gave.
#include <string>
#include <vector>

#include "com/ConnectionPoint.h"
#include "com/Variant.h"

inline constexpr GUID DIID__IMivoCommandEvents = lx::com::MakeGuid("{05FCCD04-2D52-4F61-AE39-390E9229EB94}");
inline constexpr GUID DIID__IMivoTimerEvents = lx::com::MakeGuid("{7F11F004-1C29-4640-AD79-AD8315F96F5B}");

// A timer object of the host: periodic timers on the UI thread, fired as the
// timer event until killed. Also an IConnectionPointContainer.
struct IMivoTimer : IUnknown {
  // lElapse in ms (at least 1); *plTimerId gets an id above 0, unique in
  // the process. E_INVALIDARG for a non-positive period, E_UNEXPECTED
  // after Close.
  STDMETHOD(SetTimer)(LONG lElapse, LONG* plTimerId) = 0;
  // S_FALSE when the id is not armed on this object.
  STDMETHOD(KillTimer)(LONG lTimerId) = 0;
  // Kills every timer of the object; its owner calls it before releasing.
  STDMETHOD(Close)() = 0;
};
LX_DECLARE_IID(IMivoTimer, "{729D371E-1046-4951-AB64-F931444CEA54}");

// The command object. Also an IConnectionPointContainer for the command
// events.
struct IMivoCommand : IUnknown {
  // Called with 0 before a command sink is advised, and its counterpart
  // after the sink is unadvised.
  STDMETHOD(PrepareEvents)(LONG lFlag) = 0;
  STDMETHOD(CloseEvents)() = 0;
  // A sink hands over its cookie after advising and gets a registration
  // number above 0, which it hands back before unadvising.
  STDMETHOD(RegisterEventSink)(DWORD dwCookie, LONG* plRegistration) = 0;
  STDMETHOD(UnregisterEventSink)(LONG lRegistration) = 0;
  // TRUE while the network is connected.
  STDMETHOD(IsNetConnected)(BOOL* pbConnected) = 0;
  // A new timer object for the caller, with one reference.
  STDMETHOD(GetTimerService)(IMivoTimer** ppTimer) = 0;
};
LX_DECLARE_IID(IMivoCommand, "{963CB55C-E8B3-497A-B551-0ABD53B06EC4}");

// The process's command object with one reference; E_FAIL and null while
// tests make it unavailable.
HRESULT GetCommuInst(IMivoCommand** ppCommand);

namespace lx::plat {

// Raises a command event on every advised command sink, in advise order.
HRESULT FireCommandEvent(DISPID id, const std::vector<CComVariant>& args);
// Sets what IsNetConnected answers; with fire, also raises event 6.
void SetNetConnected(bool connected, bool fire);

struct CommandHubState {
  int prepareCount = 0;
  int closeCount = 0;
  std::size_t registrations = 0;  // registration numbers not handed back
  std::size_t commandSinks = 0;   // advised command sinks
  std::size_t armedTimers = 0;    // timers of every timer object
};
CommandHubState GetCommandHubState();
void SetCommuInstAvailable(bool available);
// While false, timer objects offer no connection point: sinks cannot be
// advised on them (their timers still run).
void SetTimerEventsAvailable(bool available);
// Drops the command object (holders keep theirs alive), marks the network
// connected and the object and the timer events available.
void ResetCommandHub();

}  // namespace lx::plat
