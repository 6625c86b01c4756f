#pragma once
// Sink of the login object's events; derived classes override the handlers
// they need.
#include "MivoDispEventSink.h"

// The login object's event interface.
inline constexpr GUID DIID__IMivoAppLoginEvents = lx::com::MakeGuid("{A33837D8-0AFD-411A-9F35-3CB156D98FA5}");

class CMivoAppLoginEvent : public CMivoDispEventSink {
 public:
  CMivoAppLoginEvent() : CMivoDispEventSink(DIID__IMivoAppLoginEvents) {}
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
  const MivoEventEntry* GetEventTable() const override;
};
