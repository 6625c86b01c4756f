/*
 * Gives each event of one dispatch interface a virtual C++ handler with an empty body. The base
 * template is instantiated with this very class and gets the interface id from the constructor,
 * while GetEventTable supplies the entries. A derived class such as the card pool therefore
 * overrides only what it reacts to.
 */
#pragma once
// Sink of the main media control's events (_ICtrlEvents). Every handler is
// empty; users override the ones they need and advise the sink under a name
// of the form "<class>::CCtrlEvent".
#include "HostEvents/MivoDispEventSink.h"
#include "mordant/MainMediaCtrl.h"

class CCtrlEvent : public CMivoDispEventSinkImpl<CCtrlEvent> {
 public:
  CCtrlEvent() : CMivoDispEventSinkImpl(DIID__ICtrlEvents) {}
  ~CCtrlEvent() override = default;

  // One per event, by dispatch id.
  virtual void OnCtrlEvent1() {}
  virtual void OnCtrlEvent2() {}
  virtual void OnCtrlEvent3() {}
  virtual void OnCtrlEvent4() {}
  virtual void OnCtrlEvent5() {}
  virtual void OnCtrlEvent6() {}
  virtual void OnCtrlEvent7() {}
  virtual void OnCtrlEvent8() {}
  // The ids have gaps: 9, 10, 21, 24, 28 and 31 have no handler, so a handler's position in the
  // list does not give its id.
  virtual void OnCtrlEvent11() {}
  virtual void OnCtrlEvent12() {}
  virtual void OnCtrlEvent13() {}
  virtual void OnCtrlEvent14() {}
  virtual void OnCtrlEvent15() {}
  virtual void OnCtrlEvent16() {}
  virtual void OnCtrlEvent17(LONG lValue) {}
  virtual void OnCtrlEvent18() {}
  virtual void OnCtrlEvent19() {}
  virtual void OnCtrlEvent20() {}
  virtual void OnCtrlEvent22(LONG lFirst, LONG lSecond) {}
  virtual void OnCtrlEvent23() {}
  virtual void OnCtrlEvent25() {}
  virtual void OnCtrlEvent26() {}
  virtual void OnCtrlEvent27() {}
  virtual void OnCtrlEvent29() {}
  virtual void OnCtrlEvent30() {}
  virtual void OnCtrlEvent32() {}
  virtual void OnCtrlEvent33() {}
  virtual void OnCtrlEvent34() {}
  virtual void OnCtrlEvent35() {}
  virtual void OnCtrlEvent36() {}
  virtual void OnCtrlEvent37() {}
  virtual void OnCtrlEvent38() {}
  virtual void OnCtrlEvent39() {}
  virtual void OnCtrlEvent40() {}
  virtual void OnCtrlEvent41() {}
  virtual void OnCtrlEvent42() {}
  virtual void OnCtrlEvent43() {}
  virtual void OnCtrlEvent44() {}
  virtual void OnCtrlEvent45() {}
  virtual void OnCtrlEvent46() {}
  virtual void OnCtrlEvent47() {}
  virtual void OnCtrlEvent48() {}

 protected:
  // GetEventTable is protected, so the base template needs friendship to reach it.
  friend class CMivoDispEventSinkImpl<CCtrlEvent>;
  static const MivoEventEntry* GetEventTable();
};
