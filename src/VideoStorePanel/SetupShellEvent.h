#pragma once
// Sink of the set-up shell's setting events: dispatch id 1 reaches
// OnSettingChanged, 2 the second handler; both take one text.
#include "Include/MivoDispEventSink.h"
#include "pavise/SetupShell.h"

class CSetupShellEvent : public CMivoDispEventSink {
 public:
  CSetupShellEvent() : CMivoDispEventSink(DIID__IMivoSettingEvents) {}
  ~CSetupShellEvent() override = default;

  virtual void OnSettingChanged(BSTR bstrKey) {}
  virtual void OnSettingEvent2(BSTR bstrValue) {}

 protected:
  const MivoEventEntry* GetEventTable() const override;
};
