/*
 * Routes the watch-history manager's events 1 to 5 to the sink's virtual handlers through a static
 * table.
 */
#include "FocusImages/WatchHistoryMgrEvent.h"

namespace {

CWatchHistoryMgrEvent* Self(CMivoDispEventSink* p) { return static_cast<CWatchHistoryMgrEvent*>(p); }

// These types must agree with the VARIANT members the handlers in the table read: lVal for VT_I4,
// pdispVal for VT_DISPATCH.
const VARTYPE kValueArgs[] = {VT_I4};
const VARTYPE kRecordValueArgs[] = {VT_DISPATCH, VT_I4};
const VARTYPE kRecordArgs[] = {VT_DISPATCH};

// Each row's last number is the length of its type array. In two-argument events a[0] is the
// record and a[1] the value. The zero row ends the table and must stay last.
const MivoEventEntry kWatchHistoryEvents[] = {
    {1, &DIID__IWatchHistoryMgrEvent, 1,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnWatchHistoryEvent1(a[0].lVal); }, kValueArgs, 1},
    {1, &DIID__IWatchHistoryMgrEvent, 2,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnWatchHistoryEvent2(a[0].pdispVal, a[1].lVal); },
     kRecordValueArgs, 2},
    {1, &DIID__IWatchHistoryMgrEvent, 3,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnWatchHistoryEvent3(a[0].pdispVal, a[1].lVal); },
     kRecordValueArgs, 2},
    {1, &DIID__IWatchHistoryMgrEvent, 4,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnWatchHistoryEvent4(a[0].pdispVal); }, kRecordArgs, 1},
    {1, &DIID__IWatchHistoryMgrEvent, 5,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnWatchHistoryEvent5(a[0].pdispVal); }, kRecordArgs, 1},
    {0, nullptr, 0, nullptr, nullptr, 0},
};

}  // namespace

const MivoEventEntry* CWatchHistoryMgrEvent::GetEventTable() { return kWatchHistoryEvents; }
