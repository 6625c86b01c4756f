/*
 * Turns the command object's events into handler calls and makes connecting a two-step affair.
 * Advise first connects through the base class, which yields the cookie, and then registers that
 * cookie with the command object. Unadvise takes the steps back in reverse order. m_lRegistration
 * carries the state between the two, with zero meaning nothing to hand back.
 */
#include "HostEvents/MivoCommandEvent.h"

namespace {

CMivoCommandEvent* Self(CMivoDispEventSink* p) { return static_cast<CMivoCommandEvent*>(p); }

const VARTYPE kDispArgs[] = {VT_DISPATCH};
const VARTYPE kEvent4Args[] = {VT_BSTR, VT_I2, VT_UI4, VT_I4, VT_I4};
const VARTYPE kEvent5Args[] = {VT_BSTR, VT_I2, VT_UI4, VT_I4};
const VARTYPE kBoolArgs[] = {VT_BOOL};

const MivoEventEntry kCommandEvents[] = {
    {1, &DIID__IMivoCommandEvents, 1,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnCommandEvent1(a[0].pdispVal); }, kDispArgs, 1},
    {1, &DIID__IMivoCommandEvents, 2,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnCommandEvent2(a[0].pdispVal); }, kDispArgs, 1},
    {1, &DIID__IMivoCommandEvents, 3,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnCommandEvent3(a[0].pdispVal); }, kDispArgs, 1},
    {1, &DIID__IMivoCommandEvents, 4,
     [](CMivoDispEventSink* s, VARIANT* a) {
       Self(s)->OnCommandEvent4(a[0].bstrVal, a[1].iVal, a[2].ulVal, a[3].lVal, a[4].lVal);
     },
     kEvent4Args, 5},
    {1, &DIID__IMivoCommandEvents, 5,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnCommandEvent5(a[0].bstrVal, a[1].iVal, a[2].ulVal, a[3].lVal); },
     kEvent5Args, 4},
    {1, &DIID__IMivoCommandEvents, 6,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnNetConnectionChanged(a[0].boolVal); }, kBoolArgs, 1},
    {0, nullptr, 0, nullptr, nullptr, 0},
};

}  // namespace

const MivoEventEntry* CMivoCommandEvent::GetEventTable() { return kCommandEvents; }

HRESULT CMivoCommandEvent::Advise(IMivoCommand* pCommand, LPCWSTR szSinkName) {
  if (!pCommand) return E_POINTER;
  HRESULT hr = CMivoDispEventSink::Advise(static_cast<IUnknown*>(pCommand), szSinkName);
  // A sink that is already connected stops here with E_FAIL, so its registration number stays
  // untouched.
  if (hr != S_OK) return hr;
  LONG lRegistration = 0;
  // A refused registration does not undo the connection: the call still returns S_OK and Unadvise
  // then has no number to return.
  if (SUCCEEDED(pCommand->RegisterEventSink(m_dwEventCookie, &lRegistration))) m_lRegistration = lRegistration;
  return S_OK;
}

HRESULT CMivoCommandEvent::Unadvise(IMivoCommand* pCommand, LPCWSTR szSinkName) {
  // Runs before the base call, which resets the cookie that this registration was made with.
  if (pCommand && m_lRegistration) pCommand->UnregisterEventSink(m_lRegistration);
  m_lRegistration = 0;
  return CMivoDispEventSink::Unadvise(static_cast<IUnknown*>(pCommand), szSinkName);
}
