#pragma once
// Sink of the login object's events; derived classes override the handlers
// they need.
#include "MivoDispEventSink.h"
#include "keylo/LoginService.h"

class CMivoAppLoginEvent : public CMivoDispEventSinkImpl<CMivoAppLoginEvent> {
 public:
  CMivoAppLoginEvent() : CMivoDispEventSinkImpl(DIID__IMivoAppLoginEvents) {}
  ~CMivoAppLoginEvent() override = default;

  // dispatch id 1
  virtual void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) {}
  // dispatch id 3
  virtual void OnLoginError(LONG lCode) {}
  // dispatch id 4
  virtual void OnVipInfo(ULONG ulValue) {}
  // dispatch id 2
  virtual void OnUpdateLoginTokens(ULONG ulValue) {}

 protected:
  friend class CMivoDispEventSinkImpl<CMivoAppLoginEvent>;
  static const MivoEventEntry* GetEventTable();
};
