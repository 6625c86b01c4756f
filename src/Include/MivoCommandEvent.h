#pragma once
// Sink of the host command object's events; the host's meaning of events 1
// to 5 is its own, derived classes override OnNetConnectionChanged.
#include "MivoDispEventSink.h"

struct DIID__IMivoCommandEvents;
LX_DECLARE_IID(DIID__IMivoCommandEvents, "{05FCCD04-2D52-4F61-AE39-390E9229EB94}");

class CMivoCommandEvent : public CMivoDispEventSink {
 public:
  CMivoCommandEvent() : CMivoDispEventSink(IID_DIID__IMivoCommandEvents) {}
  ~CMivoCommandEvent() override = default;

  virtual void OnCommandEvent1(IDispatch* pDisp) {}
  virtual void OnCommandEvent2(IDispatch* pDisp) {}
  virtual void OnCommandEvent3(IDispatch* pDisp) {}
  virtual void OnCommandEvent4(BSTR bstrText, SHORT sValue, ULONG ulValue, LONG lFirst, LONG lSecond) {}
  virtual void OnCommandEvent5(BSTR bstrText, SHORT sValue, ULONG ulValue, LONG lValue) {}
  // dispatch id 6; VARIANT_TRUE (-1) when the connection is back.
  virtual void OnNetConnectionChanged(VARIANT_BOOL vbConnected) {}

 protected:
  const MivoEventEntry* GetEventTable() const override;
};
