#pragma once
// Sink of the host's timer events (the source is handed out by the host
// command object).
#include "MivoDispEventSink.h"

struct DIID__IMivoTimerEvents;
LX_DECLARE_IID(DIID__IMivoTimerEvents, "{7F11F004-1C29-4640-AD79-AD8315F96F5B}");

class CMivoTimerEvent : public CMivoDispEventSink {
 public:
  CMivoTimerEvent() : CMivoDispEventSink(IID_DIID__IMivoTimerEvents) {}
  ~CMivoTimerEvent() override = default;

  // dispatch id 1
  virtual void OnTimer(LONG lTimerId) {}

 protected:
  const MivoEventEntry* GetEventTable() const override;
};
