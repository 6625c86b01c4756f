#include "ColumnSupport/FollowMgrEvent.h"

namespace {

CFollowMgrEvent* Self(CMivoDispEventSink* p) { return static_cast<CFollowMgrEvent*>(p); }

const VARTYPE kPairArgs[] = {VT_I4, VT_I4};
const VARTYPE kFollowArgs[] = {VT_I4, VT_I4, VT_BSTR, VT_I4};
const VARTYPE kCheckArgs[] = {VT_I4, VT_I4, VT_BSTR, VT_I4, VT_I4};

const MivoEventEntry kFollowEvents[] = {
    {1, &DIID__IFollowMgrEvent, 1,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnFollowMgrEvent1(a[0].lVal, a[1].lVal); }, kPairArgs, 2},
    {1, &DIID__IFollowMgrEvent, 2,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnFollow(a[0].lVal, a[1].lVal, a[2].bstrVal, a[3].lVal); },
     kFollowArgs, 4},
    {1, &DIID__IFollowMgrEvent, 3,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnUnfollow(a[0].lVal, a[1].lVal, a[2].bstrVal, a[3].lVal); },
     kFollowArgs, 4},
    {1, &DIID__IFollowMgrEvent, 4,
     [](CMivoDispEventSink* s, VARIANT* a) {
       Self(s)->OnCheck(a[0].lVal, a[1].lVal, a[2].bstrVal, a[3].lVal, a[4].lVal);
     },
     kCheckArgs, 5},
    {1, &DIID__IFollowMgrEvent, 5,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnFollowMgrEvent5(a[0].lVal, a[1].lVal); }, kPairArgs, 2},
    {0, nullptr, 0, nullptr, nullptr, 0},
};

}  // namespace

const MivoEventEntry* CFollowMgrEvent::GetEventTable() { return kFollowEvents; }
