#include "MovieTemplateManager/CtrlEvent.h"

namespace {

CCtrlEvent* Self(CMivoDispEventSink* p) { return static_cast<CCtrlEvent*>(p); }

const VARTYPE kOneLong[] = {VT_I4};
const VARTYPE kTwoLongs[] = {VT_I4, VT_I4};

// Only events 17 and 22 describe their arguments; the sink base ignores
// the others.
const MivoEventEntry kCtrlEvents[] = {
    {1, &DIID__ICtrlEvents, 1, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent1(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 2, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent2(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 3, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent3(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 4, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent4(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 5, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent5(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 6, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent6(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 7, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent7(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 8, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent8(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 11, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent11(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 12, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent12(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 13, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent13(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 14, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent14(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 15, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent15(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 16, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent16(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 17, [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnCtrlEvent17(a[0].lVal); },
     kOneLong, 1},
    {1, &DIID__ICtrlEvents, 18, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent18(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 19, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent19(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 20, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent20(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 22,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnCtrlEvent22(a[0].lVal, a[1].lVal); }, kTwoLongs, 2},
    {1, &DIID__ICtrlEvents, 23, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent23(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 25, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent25(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 26, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent26(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 27, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent27(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 29, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent29(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 30, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent30(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 32, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent32(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 33, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent33(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 34, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent34(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 35, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent35(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 36, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent36(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 37, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent37(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 38, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent38(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 39, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent39(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 40, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent40(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 41, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent41(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 42, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent42(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 43, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent43(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 44, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent44(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 45, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent45(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 46, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent46(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 47, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent47(); }, nullptr, 0},
    {1, &DIID__ICtrlEvents, 48, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnCtrlEvent48(); }, nullptr, 0},
    {0, nullptr, 0, nullptr, nullptr, 0},
};

}  // namespace

const MivoEventEntry* CCtrlEvent::GetEventTable() { return kCtrlEvents; }
