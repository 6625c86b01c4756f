#pragma once
// The client's general-file download service of MivoDownload.dll: the event
// source of _IGeneralFileDownloadManagerEvents. Every object made from the
// module is a handle on one process-wide service, so an event reaches every
// sink advised through any of them. An event carries the download task, a
// dispatch object whose dual interface answers its key id, shown file name,
// type and the origin of the download (2 the game row, 3 the game hover
// brief).
#include <string>
#include <vector>

#include "com/Com.h"
#include "com/ConnectionPoint.h"
#include "com/ModuleNames.h"
#include "mivodownload/GameTaskService.h"

inline constexpr CLSID CLSID_GeneralFileDownloadManager =
    lx::com::MakeGuid("{5150AF84-BABE-41D1-9747-A6B5EB59F7DA}");
inline constexpr GUID DIID__IGeneralFileDownloadManagerEvents =
    lx::com::MakeGuid("{06D3FAA4-694A-4A9E-BEE0-451E83F069A4}");

// The service's one interface: the game operations.
using IGeneralFileDownloadManager = IMivoGameDownloadService;

struct IGeneralFileDownloadTask : IDispatch {
  STDMETHOD(get_KeyId)(BSTR* pbstrKeyId) = 0;
  STDMETHOD(get_ShowFileName)(BSTR* pbstrName) = 0;
  STDMETHOD(get_Type)(LONG* plType) = 0;
  STDMETHOD(get_Origin)(LONG* plOrigin) = 0;
};
// Our own id: the task reaches the plug-in only inside the service's events.
LX_DECLARE_IID(IGeneralFileDownloadTask, "{8E2B61C4-7D0F-4A55-9B3E-2C61F0A9D417}");

// Dispatch ids of the events, 1 to 16.
enum GeneralFileDownloadEvent : DISPID {
  GFD_DownloadStart = 1,
  GFD_DownloadStop = 2,
  GFD_DownloadComplete = 3,
  GFD_DownloadErr = 4,
  GFD_Event5 = 5,
  GFD_Event6 = 6,
  GFD_Event7 = 7,
  GFD_DownloadSpeed = 8,
  GFD_Event9 = 9,
  GFD_DownloadDelete = 10,
  GFD_DownloadStatusChange = 11,
  GFD_InstallStart = 12,
  GFD_InstallFail = 13,
  GFD_InstallComplete = 14,
  GFD_UninstallComplete = 15,
  GFD_Installing = 16,
};

namespace lx::plat {

struct DownloadTaskInfo {
  std::wstring keyId;
  std::wstring showFileName;
  LONG type = 0;
  LONG origin = 0;
};

// Registers the service class under "MivoDownload.dll" (done at load; again
// after a registry reset).
void RegisterGeneralFileDownloadManager();
// A task object with one reference for the caller.
IGeneralFileDownloadTask* MakeDownloadTask(const DownloadTaskInfo& info);
// Raises an event on the UI thread of the caller: the task events (1 to 4,
// 10 to 16) carry the task; 8 the task and the speed; 6 and 7 one text,
// 9 one number, 5 nothing (the task and the speed are not sent then).
HRESULT FireGeneralFileDownloadEvent(DISPID dispid, const DownloadTaskInfo& task, LONG lSpeed = 0,
                                     const std::wstring& text = std::wstring());
// Sinks advised on the service now.
std::size_t GeneralFileDownloadSinkCount();
struct FiredDownloadEvent {
  DISPID dispid;
  DownloadTaskInfo task;
};
std::vector<FiredDownloadEvent> FiredDownloadEvents();
// Drops the sinks, the tasks and the record.
void ResetGeneralFileDownloadManager();
// Tasks the service raised events for, each counted once.
LONG GeneralFileDownloadTaskCount();

}  // namespace lx::plat
