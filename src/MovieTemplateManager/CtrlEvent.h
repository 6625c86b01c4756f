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

  // dispatch id 17
  virtual void OnCtrlEvent17(LONG lValue) {}
  // dispatch id 22
  virtual void OnCtrlEvent22(LONG lFirst, LONG lSecond) {}

 protected:
  friend class CMivoDispEventSinkImpl<CCtrlEvent>;
  static const MivoEventEntry* GetEventTable();
};
