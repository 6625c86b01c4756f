/*
 * Routes events 1 and 2 of the settings event interface to their handler methods through a static
 * table of thunks.
 */
#include "StorePanel/SetupShellEvent.h"

namespace {

// Both events declare a single string argument, which is why the thunks read bstrVal from pArgs[0]
// directly.
const VARTYPE kOneText[] = {VT_BSTR};

void ThunkSettingChanged(CMivoDispEventSink* pSink, VARIANT* pArgs) {
  static_cast<CSetupShellEvent*>(pSink)->OnSettingChanged(pArgs[0].bstrVal);
}

void ThunkSettingEvent2(CMivoDispEventSink* pSink, VARIANT* pArgs) {
  static_cast<CSetupShellEvent*>(pSink)->OnSettingEvent2(pArgs[0].bstrVal);
}

const MivoEventEntry kSettingEvents[] = {
    {1, &DIID__IMivoSettingEvents, 1, &ThunkSettingChanged, kOneText, 1},
    {1, &DIID__IMivoSettingEvents, 2, &ThunkSettingEvent2, kOneText, 1},
    {0, nullptr, 0, nullptr, nullptr, 0},
};

}  // namespace

const MivoEventEntry* CSetupShellEvent::GetEventTable() { return kSettingEvents; }
