#pragma once
// Sink of the host's timer events (the source is handed out by the host
// command object).
#include "MivoDispEventSink.h"
#include "tallow/MivoCommand.h"

class CMivoTimerEvent : public CMivoDispEventSinkImpl<CMivoTimerEvent> {
 public:
  CMivoTimerEvent() : CMivoDispEventSinkImpl(DIID__IMivoTimerEvents) {}
  ~CMivoTimerEvent() override = default;

  // dispatch id 1
  virtual void OnTimer(LONG lTimerId) {}

 protected:
  friend class CMivoDispEventSinkImpl<CMivoTimerEvent>;
  static const MivoEventEntry* GetEventTable();
};
