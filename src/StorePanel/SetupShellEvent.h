#pragma once
// Sink of the set-up shell's setting events: dispatch id 1 reaches
// OnSettingChanged, 2 the second handler; both take one text. By default
// each forwards to the handler object when one is set and does nothing
// otherwise; an owner may override them instead.
#include "HostEvents/MivoDispEventSink.h"
#include "pavise/SetupShell.h"

class ISetupShellEventHandler {
 public:
  virtual void OnSettingChanged(BSTR bstrKey) = 0;
  virtual void OnSettingEvent2(BSTR bstrValue) = 0;

 protected:
  ~ISetupShellEventHandler() = default;
};

class CSetupShellEvent : public CMivoDispEventSinkImpl<CSetupShellEvent> {
 public:
  CSetupShellEvent() : CMivoDispEventSinkImpl(DIID__IMivoSettingEvents) {}
  ~CSetupShellEvent() override = default;

  // Not owned; null (the default) drops the events.
  void SetHandler(ISetupShellEventHandler* pHandler) { m_pHandler = pHandler; }

  virtual void OnSettingChanged(BSTR bstrKey) {
    if (m_pHandler) m_pHandler->OnSettingChanged(bstrKey);
  }
  virtual void OnSettingEvent2(BSTR bstrValue) {
    if (m_pHandler) m_pHandler->OnSettingEvent2(bstrValue);
  }

 protected:
  friend class CMivoDispEventSinkImpl<CSetupShellEvent>;
  static const MivoEventEntry* GetEventTable();

 private:
  ISetupShellEventHandler* m_pHandler = nullptr;
};
