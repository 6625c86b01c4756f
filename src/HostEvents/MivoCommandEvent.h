#pragma once
// Sink of the host command object's events; the host's meaning of events 1
// to 5 is its own, derived classes override OnNetConnectionChanged.
#include "MivoDispEventSink.h"
#include "tallow/MivoCommand.h"

class CMivoCommandEvent : public CMivoDispEventSinkImpl<CMivoCommandEvent> {
 public:
  CMivoCommandEvent() : CMivoDispEventSinkImpl(DIID__IMivoCommandEvents) {}
  ~CMivoCommandEvent() override = default;

  virtual void OnCommandEvent1(IDispatch* pDisp) {}
  virtual void OnCommandEvent2(IDispatch* pDisp) {}
  virtual void OnCommandEvent3(IDispatch* pDisp) {}
  virtual void OnCommandEvent4(BSTR bstrText, SHORT sValue, ULONG ulValue, LONG lFirst, LONG lSecond) {}
  virtual void OnCommandEvent5(BSTR bstrText, SHORT sValue, ULONG ulValue, LONG lValue) {}
  // dispatch id 6; VARIANT_TRUE (-1) when the connection is back.
  virtual void OnNetConnectionChanged(VARIANT_BOOL vbConnected) {}

  using CMivoDispEventSink::Advise;
  using CMivoDispEventSink::Unadvise;
  // Advises on the command object and hands it the cookie; keeps the
  // registration number it answers.
  HRESULT Advise(IMivoCommand* pCommand, LPCWSTR szSinkName);
  // Hands the registration number back, then unadvises.
  HRESULT Unadvise(IMivoCommand* pCommand, LPCWSTR szSinkName);

  LONG m_lRegistration = 0;

 protected:
  friend class CMivoDispEventSinkImpl<CMivoCommandEvent>;
  static const MivoEventEntry* GetEventTable();
};
