/*
 * Feeds the host's timer events to OnTimer through a single row: dispatch id 1 with one VT_I4
 * argument.
 */
#include "HostEvents/MivoTimerEvent.h"

namespace {

const VARTYPE kTimerArgs[] = {VT_I4};

const MivoEventEntry kTimerEvents[] = {
    {1, &DIID__IMivoTimerEvents, 1,
     [](CMivoDispEventSink* s, VARIANT* a) { static_cast<CMivoTimerEvent*>(s)->OnTimer(a[0].lVal); }, kTimerArgs, 1},
    {0, nullptr, 0, nullptr, nullptr, 0},
};

}  // namespace

const MivoEventEntry* CMivoTimerEvent::GetEventTable() { return kTimerEvents; }
