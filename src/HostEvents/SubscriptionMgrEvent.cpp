/*
 * Hands the subscription manager's events to virtual handlers. The ten rows share three argument
 * shapes: a lone value, an id with an error code, and an id with an error code and a state.
 * InvokeEvent selects the row and checks the shape before the thunk runs.
 */
#include "HostEvents/SubscriptionMgrEvent.h"

namespace {

// The cast is unchecked; it holds because this table is reached only through the sink's own
// GetEventTable.
CSubscriptionMgrEvent* Self(CMivoDispEventSink* p) { return static_cast<CSubscriptionMgrEvent*>(p); }

const VARTYPE kValueArgs[] = {VT_I4};
// The id must arrive as a BSTR, while the number may come as another integer type and is
// converted.
const VARTYPE kIdArgs[] = {VT_BSTR, VT_I4};
const VARTYPE kStateArgs[] = {VT_BSTR, VT_I4, VT_I4};

// A new event needs its row above the closing null row, with a count equal to the length of its
// type list.
const MivoEventEntry kSubscriptionEvents[] = {
    {1, &DIID__ISubscriptionMgrEvent, 1,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnSubscriptionMgrEvent1(a[0].lVal); }, kValueArgs, 1},
    {1, &DIID__ISubscriptionMgrEvent, 2,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnSubscription(a[0].bstrVal, a[1].lVal); }, kIdArgs, 2},
    {1, &DIID__ISubscriptionMgrEvent, 3,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnUnSubscription(a[0].bstrVal, a[1].lVal); }, kIdArgs, 2},
    {1, &DIID__ISubscriptionMgrEvent, 4,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnCheckSubscription(a[0].bstrVal, a[1].lVal, a[2].lVal); },
     kStateArgs, 3},
    {1, &DIID__ISubscriptionMgrEvent, 5,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnFollowUser(a[0].bstrVal, a[1].lVal); }, kIdArgs, 2},
    {1, &DIID__ISubscriptionMgrEvent, 6,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnUnfollowUser(a[0].bstrVal, a[1].lVal); }, kIdArgs, 2},
    {1, &DIID__ISubscriptionMgrEvent, 7,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnCheckFollowUser(a[0].bstrVal, a[1].lVal, a[2].lVal); },
     kStateArgs, 3},
    {1, &DIID__ISubscriptionMgrEvent, 8,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnSubscribeVcuid(a[0].bstrVal, a[1].lVal); }, kIdArgs, 2},
    {1, &DIID__ISubscriptionMgrEvent, 9,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnUnsubscribeVcuid(a[0].bstrVal, a[1].lVal); }, kIdArgs, 2},
    {1, &DIID__ISubscriptionMgrEvent, 10,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnCheckVcuid(a[0].bstrVal, a[1].lVal, a[2].lVal); },
     kStateArgs, 3},
    {0, nullptr, 0, nullptr, nullptr, 0},
};

}  // namespace

const MivoEventEntry* CSubscriptionMgrEvent::GetEventTable() { return kSubscriptionEvents; }
