/*
 * Routes the login object's events to virtual handlers. Invoke in the base template hands this
 * table to InvokeEvent, which finds the row, converts the arguments and runs its thunk.
 */
#include "HostEvents/MivoAppLoginEvent.h"

namespace {

CMivoAppLoginEvent* Self(CMivoDispEventSink* p) { return static_cast<CMivoAppLoginEvent*>(p); }

const VARTYPE kLoginAppArgs[] = {VT_UI4, VT_BYREF | VT_VARIANT};
const VARTYPE kI4Args[] = {VT_I4};
const VARTYPE kUI4Args[] = {VT_UI4};

// Each dispatch id has one row, so row order is free; the null event id ends the search.
const MivoEventEntry kLoginEvents[] = {
    {1, &DIID__IMivoAppLoginEvents, 1,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnLoginApp(a[0].ulVal, a[1].pvarVal); }, kLoginAppArgs, 2},
    {1, &DIID__IMivoAppLoginEvents, 3, [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnLoginError(a[0].lVal); },
     kI4Args, 1},
    {1, &DIID__IMivoAppLoginEvents, 4, [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnVipInfo(a[0].ulVal); },
     kUI4Args, 1},
    {1, &DIID__IMivoAppLoginEvents, 2,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnUpdateLoginTokens(a[0].ulVal); }, kUI4Args, 1},
    {0, nullptr, 0, nullptr, nullptr, 0},
};

}  // namespace

const MivoEventEntry* CMivoAppLoginEvent::GetEventTable() { return kLoginEvents; }
