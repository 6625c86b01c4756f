#include "MovieTemplateManager/CtrlEvent.h"

namespace {

CCtrlEvent* Self(CMivoDispEventSink* p) { return static_cast<CCtrlEvent*>(p); }

const VARTYPE kOneLong[] = {VT_I4};
const VARTYPE kTwoLongs[] = {VT_I4, VT_I4};

// Events without a described argument list are ignored by the sink base.
const MivoEventEntry kCtrlEvents[] = {
    {1, &DIID__ICtrlEvents, 17, [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnCtrlEvent17(a[0].lVal); },
     kOneLong, 1},
    {1, &DIID__ICtrlEvents, 22,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnCtrlEvent22(a[0].lVal, a[1].lVal); }, kTwoLongs, 2},
    {0, nullptr, 0, nullptr, nullptr, 0},
};

}  // namespace

const MivoEventEntry* CCtrlEvent::GetEventTable() { return kCtrlEvents; }
