#pragma once
// The game side of the client's download service of "MivoDownload.dll" (the
// general-file download service's object answers this interface): a table of game tasks with the properties the client reads, and the
// operations that start, pause, resume, cancel, install, open and refresh
// them. Tests and the host fill the table; every operation is recorded.
#include <string>
#include <vector>

#include "com/Com.h"
#include "com/ModuleNames.h"

// One game task. Amounts are bytes; phase start and end are percents.
struct IMivoGameTask : IUnknown {
  STDMETHOD(GetGameId)(BSTR* p) = 0;          // 7
  STDMETHOD(GetGameName)(BSTR* p) = 0;        // 14
  STDMETHOD(GetPicUrl)(BSTR* p) = 0;          // 16
  STDMETHOD(GetKind)(LONG* p) = 0;            // 32
  STDMETHOD(GetTotalAmount)(ULONGLONG* p) = 0;  // 34
  STDMETHOD(GetDoneAmount)(ULONGLONG* p) = 0;   // 35
  STDMETHOD(GetStateCode)(LONG* p) = 0;       // 37
  STDMETHOD(GetErrorMsg)(BSTR* p) = 0;        // 39
  STDMETHOD(GetErrorCode)(BSTR* p) = 0;       // 41
  STDMETHOD(GetFlagA)(LONG* p) = 0;           // 46
  STDMETHOD(GetFlagB)(LONG* p) = 0;           // 47
  STDMETHOD(GetCheckValue)(LONG* p) = 0;      // 48
  STDMETHOD(GetHeldFlag)(LONG* p) = 0;        // 50
  STDMETHOD(GetPhaseDone)(ULONGLONG* p) = 0;  // 55
  STDMETHOD(GetPhaseTotal)(ULONGLONG* p) = 0; // 56
  STDMETHOD(GetPhaseStart)(ULONG* p) = 0;     // 57
  STDMETHOD(GetPhaseEnd)(ULONG* p) = 0;       // 58
  STDMETHOD(GetErrorNumber)(LONG* p) = 0;     // 59
};
LX_DECLARE_IID(IMivoGameTask, "{8C1D3E52-4A7B-4E0F-9D21-6B5F0A3C7E11}");

// What a page asks to be fetched: texts are the caller's for the call.
struct GameDownloadRequest {
  BSTR bsGameId = nullptr;
  BSTR bsUrl = nullptr;
  BSTR bsFileType = nullptr;
  LONG lReserved = 0;
  BSTR bsGameName = nullptr;
  BSTR bsPicUrl = nullptr;
  BSTR bsMd5 = nullptr;
  BSTR bsExistRootKey = nullptr;
  BSTR bsExistSubKey = nullptr;
  BSTR bsExistKeyName = nullptr;
  BSTR bsOpenRootKey = nullptr;
  BSTR bsOpenSubKey = nullptr;
  BSTR bsOpenKeyName = nullptr;
  BSTR bsOpenAppendPath = nullptr;
  BSTR bsPackageName = nullptr;
  LONG lGameType = 0;
  LONG lGameSrc = 0;
  BSTR bsExt1 = nullptr;
  BSTR bsExt2 = nullptr;
  BSTR bsExt3 = nullptr;
};

struct IMivoGameDownloadService : IUnknown {
  STDMETHOD(ResumeDownload)(BSTR bsGameId) = 0;                               // 9
  STDMETHOD(PauseDownload)(BSTR bsGameId) = 0;                                // 10
  STDMETHOD(CancelDownload)(BSTR bsGameId, LONG lRemove, LONG lFlag) = 0;     // 11
  // The array is allocated with malloc; each element carries one reference.
  STDMETHOD(GetAllTasks)(ULONG* pCount, IMivoGameTask*** pppTasks) = 0;       // 12
  STDMETHOD(HasTask)(BSTR bsGameId, LONG lFlag, LONG* pResult) = 0;           // 18
  STDMETHOD(StartDownload)(const GameDownloadRequest* pRequest, LONG* pResult) = 0;  // 21
  STDMETHOD(InstallGame)(BSTR bsGameId) = 0;                                  // 22
  // Borrowed: the service keeps its reference; null when there is no task.
  STDMETHOD(GetTask)(BSTR bsGameId, LONG lFlag, IMivoGameTask** ppTask) = 0;  // 23
  STDMETHOD(OpenGame)(BSTR bsGameId, LONG* pResult) = 0;                      // 24
  STDMETHOD(RefreshDownload)(const GameDownloadRequest* pRequest) = 0;        // 27
};
LX_DECLARE_IID(IMivoGameDownloadService, "{F53716A7-41CC-4B9F-A222-45925ECA3818}");

// The same class as the general-file download service: one object serves both.
inline constexpr CLSID CLSID_MivoGameDownloadService =
    lx::com::MakeGuid("{5150AF84-BABE-41D1-9747-A6B5EB59F7DA}");

namespace lx::plat {

struct GameTaskRecord {
  std::wstring gameId, gameName, picUrl;
  LONG kind = 3;
  ULONGLONG totalAmount = 0, doneAmount = 0;
  LONG stateCode = 0;
  std::wstring errorMsg, errorCode;
  LONG flagA = 0, flagB = 0, checkValue = 0, held = 0;
  ULONGLONG phaseDone = 0, phaseTotal = 0;
  ULONG phaseStart = 0, phaseEnd = 0;
  LONG errorNumber = 0;
};

// State codes the table itself gives: a started or resumed task runs (2),
// a paused one waits (1). Pausing moves only a running task, resuming only
// a paused one; installing marks a downloaded task as installing.
inline constexpr LONG kGameTaskRunning = 2;
inline constexpr LONG kGameTaskPaused = 1;

// Adds or replaces the task of record.gameId; tasks keep the order in
// which they were first added.
void SetGameTask(const GameTaskRecord& record);
// Reads {"tasks": [{"gameId": "1002", "kind": 3, "stateCode": 2,
// "totalAmount": 1000, "doneAmount": 456, ...}, ...]}: each task names its
// game id and any of the record's other fields by the field's name (texts,
// integers; amounts and phases not negative); a field left out keeps the
// record's default. Tasks are added or replaced as by SetGameTask. A text
// that is not that form (an unknown field, a value of the wrong kind or
// range, a game listed twice) changes nothing and says why in error.
bool LoadGameTasks(const std::string& json, std::string* error = nullptr);
// The same for the catalogue's <dir>/games.json in the shape of
// com/CatalogDocument.h: the tasks read, 0 without the file, -1 as above
// with "games.json: " first.
int LoadGameTaskCatalog(const std::wstring& dir, std::string* error = nullptr);
void RemoveGameTask(const std::wstring& gameId);
std::vector<GameTaskRecord> GameTasks();
// Every operation in order, with its values: "HasTask 7 0",
// "StartDownload id=7 url=... type=3 src=2 ...", "PauseDownload 7", ...
std::vector<std::wstring> GameTaskServiceCalls();
// The same without the reads (HasTask, GetTask, GetAllTasks): what callers
// asked the service to do.
std::vector<std::wstring> GameTaskActionCalls();
// References to task objects held outside the table (a reader that
// forgets to release shows here).
std::size_t OutstandingGameTaskReferences();
// Empties the table and the record.
void ResetGameTaskService();
// What the service object's game operations run on (process-wide).
IMivoGameDownloadService* GameTaskTable();

}  // namespace lx::plat
