/*
 * Maps the player's dispatch ids 1 to 12 to virtual handlers. InvokeEvent matches the id, checks
 * the argument count and types against the row and then runs its thunk, which unpacks the values
 * in natural order.
 */
#include "HostEvents/PlayerEvent.h"

namespace {

CPlayerEvent* Self(CMivoDispEventSink* p) { return static_cast<CPlayerEvent*>(p); }

const VARTYPE kProgressArgs[] = {VT_I4, VT_R8, VT_R8};
// The by-reference type lets the parameter be anything. The thunk dereferences the pointer and
// passes a plain copy, so strings and interfaces inside remain the source's and a handler must not
// clear them.
const VARTYPE kMsgArgs[] = {VT_I4, VT_BYREF | VT_VARIANT};
const VARTYPE kPromptArgs[] = {VT_I4, VT_BYREF | VT_VARIANT, VT_BYREF | VT_VARIANT, VT_BYREF | VT_VARIANT};
const VARTYPE kBstrArgs[] = {VT_BSTR};
const VARTYPE kTwoBstrArgs[] = {VT_BSTR, VT_BSTR};
// Interface arguments need exactly this type, since only integers convert. No reference is added,
// so a handler that keeps the pointer must add its own.
const VARTYPE kUnknownArgs[] = {VT_UNKNOWN};
// BOOL is a 32-bit integer, hence VT_I4 and lVal.
const VARTYPE kBoolArgs[] = {VT_I4};
// An event without arguments still has a description.
const VARTYPE kNoArgs[] = {VT_EMPTY};

// Rows 10 and 11 use kNoArgs because a null type list would make InvokeEvent drop them; with a
// count of 0 its element is not read.
const MivoEventEntry kPlayerEvents[] = {
    {1, &DIID__IPlayerEvents, 1,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnProgress(a[0].lVal, a[1].dblVal, a[2].dblVal); },
     kProgressArgs, 3},
    {1, &DIID__IPlayerEvents, 2, [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnMsg(a[0].lVal, *a[1].pvarVal); },
     kMsgArgs, 2},
    {1, &DIID__IPlayerEvents, 3,
     [](CMivoDispEventSink* s, VARIANT* a) {
       Self(s)->OnPlayerPrompt(a[0].lVal, *a[1].pvarVal, *a[2].pvarVal, *a[3].pvarVal);
     },
     kPromptArgs, 4},
    {1, &DIID__IPlayerEvents, 4,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnPlayerStartPlaySession(a[0].bstrVal); }, kBstrArgs, 1},
    {1, &DIID__IPlayerEvents, 5, [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnPlayerGetVInfo(a[0].bstrVal); },
     kBstrArgs, 1},
    {1, &DIID__IPlayerEvents, 6,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnPlayerEvent6(a[0].bstrVal, a[1].bstrVal); }, kTwoBstrArgs,
     2},
    {1, &DIID__IPlayerEvents, 7, [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnPlayerEvent7(a[0].punkVal); },
     kUnknownArgs, 1},
    {1, &DIID__IPlayerEvents, 8, [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnPlayerEvent8(a[0].lVal); },
     kBoolArgs, 1},
    {1, &DIID__IPlayerEvents, 9, [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnPlayerEvent9(a[0].lVal); },
     kBoolArgs, 1},
    {1, &DIID__IPlayerEvents, 10, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnPlayerEvent10(); }, kNoArgs, 0},
    {1, &DIID__IPlayerEvents, 11, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnPlayerEvent11(); }, kNoArgs, 0},
    {1, &DIID__IPlayerEvents, 12, [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnPlayerEvent12(a[0].punkVal); },
     kUnknownArgs, 1},
    {0, nullptr, 0, nullptr, nullptr, 0},
};

}  // namespace

const MivoEventEntry* CPlayerEvent::GetEventTable() { return kPlayerEvents; }
