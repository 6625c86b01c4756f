#include "ContentColumns/GeneralFileDownloadMgrEvent.h"

namespace {

CGeneralFileDownloadMgrEvent* Self(CMivoDispEventSink* p) { return static_cast<CGeneralFileDownloadMgrEvent*>(p); }

const VARTYPE kTask[] = {VT_DISPATCH};
const VARTYPE kTaskSpeed[] = {VT_DISPATCH, VT_I4};
const VARTYPE kText[] = {VT_BSTR};
const VARTYPE kLong[] = {VT_I4};
const VARTYPE kNone[] = {VT_EMPTY};

#define LX_TASK_EVENT(id, handler) \
  {1, &DIID__IGeneralFileDownloadManagerEvents, id, [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->handler(a[0].pdispVal); }, kTask, 1}

const MivoEventEntry kDownloadEvents[] = {
    LX_TASK_EVENT(1, OnGeneralFileDownloadStart),
    LX_TASK_EVENT(2, OnGeneralFileDownloadStop),
    LX_TASK_EVENT(3, OnGeneralFileDownloadComplete),
    LX_TASK_EVENT(4, OnGeneralFileDownloadErr),
    {1, &DIID__IGeneralFileDownloadManagerEvents, 5, [](CMivoDispEventSink* s, VARIANT*) { Self(s)->OnGeneralFileEvent5(); },
     kNone, 0},
    {1, &DIID__IGeneralFileDownloadManagerEvents, 6,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnGeneralFileEvent6(a[0].bstrVal); }, kText, 1},
    {1, &DIID__IGeneralFileDownloadManagerEvents, 7,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnGeneralFileEvent7(a[0].bstrVal); }, kText, 1},
    {1, &DIID__IGeneralFileDownloadManagerEvents, 8,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnGeneralFileDownloadSpeed(a[0].pdispVal, a[1].lVal); },
     kTaskSpeed, 2},
    {1, &DIID__IGeneralFileDownloadManagerEvents, 9,
     [](CMivoDispEventSink* s, VARIANT* a) { Self(s)->OnGeneralFileEvent9(a[0].lVal); }, kLong, 1},
    LX_TASK_EVENT(10, OnGeneralFileDownloadDelete),
    LX_TASK_EVENT(11, OnGeneralFileDownloadStatusChange),
    LX_TASK_EVENT(12, OnGeneralFileInstallStart),
    LX_TASK_EVENT(13, OnGeneralFileInstallFail),
    LX_TASK_EVENT(14, OnGeneralFileInstallComplete),
    LX_TASK_EVENT(15, OnGeneralFileUninstallComplete),
    LX_TASK_EVENT(16, OnGeneralFileInstalling),
    {0, nullptr, 0, nullptr, nullptr, 0},
};

#undef LX_TASK_EVENT

}  // namespace

const MivoEventEntry* CGeneralFileDownloadMgrEvent::GetEventTable() { return kDownloadEvents; }
