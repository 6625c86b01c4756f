#include "ClientServices/GameOperations.h"

#include <algorithm>
#include <cstdlib>

#include "com/ComPtr.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/PortingAppBusiness.h"

namespace game_oper {

namespace {

CComPtr<IMivoGameDownloadService> Service() {
  CComPtr<IMivoGameDownloadService> service;
  FileCoCreateInstance(kMivoDownloadModuleName, CLSID_MivoGameDownloadService, nullptr, CLSCTX_ALL,
                       __uuidof(IMivoGameDownloadService), reinterpret_cast<void**>(&service.p));
  return service;
}

// The task is the service's: a reader holds a reference of its own while
// it reads and gives it back after.
template <typename V, typename Read>
V ReadTask(BSTR gameId, Read read) {
  V value{};
  CComPtr<IMivoGameDownloadService> service = Service();
  if (!service) return value;
  IMivoGameTask* borrowed = nullptr;
  service->GetTask(gameId, 1, &borrowed);
  if (!borrowed) return value;
  CComPtr<IMivoGameTask> task(borrowed);
  read(task.p, &value);
  return value;
}

LONG ReadLong(BSTR gameId, HRESULT (IMivoGameTask::*op)(LONG*)) {
  return ReadTask<LONG>(gameId, [op](IMivoGameTask* t, LONG* v) { (t->*op)(v); });
}

ULONGLONG ReadU64(BSTR gameId, HRESULT (IMivoGameTask::*op)(ULONGLONG*)) {
  return ReadTask<ULONGLONG>(gameId, [op](IMivoGameTask* t, ULONGLONG* v) { (t->*op)(v); });
}

ULONG ReadU32(BSTR gameId, HRESULT (IMivoGameTask::*op)(ULONG*)) {
  return ReadTask<ULONG>(gameId, [op](IMivoGameTask* t, ULONG* v) { (t->*op)(v); });
}

CString ReadText(BSTR gameId, HRESULT (IMivoGameTask::*op)(BSTR*)) {
  return ReadTask<CString>(gameId, [op](IMivoGameTask* t, CString* v) {
    CComBSTR text;
    (t->*op)(&text.m_str);
    if (text.m_str) *v = text.m_str;
  });
}

}  // namespace

bool InCertificationMode() { return IsPortingAppPack() && PortingAppBusiness::GetInstance()->CheckCertification(); }

LONG StartGameDownload(const GameDownloadRequest& request) {
  if (InCertificationMode()) return 0;
  CComPtr<IMivoGameDownloadService> service = Service();
  LONG result = 0;
  if (service) service->StartDownload(&request, &result);
  return result;
}

LONG OpenGame(BSTR gameId) {
  if (InCertificationMode()) return 0;
  CComPtr<IMivoGameDownloadService> service = Service();
  LONG result = 0;
  if (service) service->OpenGame(gameId, &result);
  return result;
}

void InstallGame(BSTR gameId) {
  if (InCertificationMode()) return;
  if (CComPtr<IMivoGameDownloadService> service = Service()) service->InstallGame(gameId);
}

void PauseGameDownload(BSTR gameId) {
  if (CComPtr<IMivoGameDownloadService> service = Service()) service->PauseDownload(gameId);
}

void ResumeGameDownload(BSTR gameId) {
  if (CComPtr<IMivoGameDownloadService> service = Service()) service->ResumeDownload(gameId);
}

void CancelGameDownload(BSTR gameId, LONG remove) {
  if (CComPtr<IMivoGameDownloadService> service = Service()) service->CancelDownload(gameId, remove, 1);
}

void RefreshGameDownload(const GameDownloadRequest& request) {
  if (CComPtr<IMivoGameDownloadService> service = Service()) service->RefreshDownload(&request);
}

LONG HasGameTask(BSTR gameId, LONG flag) {
  CComPtr<IMivoGameDownloadService> service = Service();
  LONG result = 0;
  if (service) service->HasTask(gameId, flag, &result);
  return result;
}

LONG GetGameTaskKind(BSTR gameId) { return ReadLong(gameId, &IMivoGameTask::GetKind); }
LONG GetGameTaskState(BSTR gameId) { return ReadLong(gameId, &IMivoGameTask::GetStateCode); }
CString GetGameErrorCode(BSTR gameId) { return ReadText(gameId, &IMivoGameTask::GetErrorCode); }
CString GetGameErrorMsg(BSTR gameId) { return ReadText(gameId, &IMivoGameTask::GetErrorMsg); }
CString GetGameTaskPic(BSTR gameId) { return ReadText(gameId, &IMivoGameTask::GetPicUrl); }
CString GetGameTaskName(BSTR gameId) { return ReadText(gameId, &IMivoGameTask::GetGameName); }

bool IsGameDownloadHeld(BSTR gameId) {
  switch (GetGameTaskKind(gameId)) {
    case 3: return ReadLong(gameId, &IMivoGameTask::GetHeldFlag) != 0;
    case 2: {
      const LONG state = GetGameTaskState(gameId);
      return state == 4 || state == 7 || state == 8 || state == 9;
    }
    default: return false;
  }
}

bool HasGameBlockingError(BSTR gameId) {
  const LONG n = ReadLong(gameId, &IMivoGameTask::GetErrorNumber);
  return n == 2028 || n == 2029 || n == 2030;
}

LONG GetGameDownloadState(BSTR gameId) {
  if (HasGameTask(gameId, 1) == 0) return 0;
  if (ReadLong(gameId, &IMivoGameTask::GetFlagA) != 0) return 2;
  if (ReadLong(gameId, &IMivoGameTask::GetCheckValue) == 1) return 0;
  if (IsGameDownloadHeld(gameId)) return 2;
  switch (GetGameTaskState(gameId)) {
    case 1: return 3;
    case 0: case 4: case 5: case 10: case 11: case 12: case 13: case 14: return 4;
    default: return 1;
  }
}

LONG GetGameInstallState(BSTR gameId) {
  if (ReadLong(gameId, &IMivoGameTask::GetFlagA) != 0) return 2;
  switch (GetGameTaskKind(gameId)) {
    case 3: return ReadLong(gameId, &IMivoGameTask::GetFlagB) != 0 ? 1 : 0;
    case 2: return GetGameTaskState(gameId) == 7 ? 1 : 0;
    default: return 0;
  }
}

// A phase whose end lies before its start, or more done than in total,
// never reports a value outside 0 to 1.
double GetGameDownloadProgress(BSTR gameId) {
  switch (GetGameTaskKind(gameId)) {
    case 3: {
      const ULONGLONG total = ReadU64(gameId, &IMivoGameTask::GetTotalAmount);
      if (total == 0) return 0.0;
      const double done = static_cast<double>(ReadU64(gameId, &IMivoGameTask::GetDoneAmount));
      return std::clamp(done / static_cast<double>(total), 0.0, 1.0);
    }
    case 2: {
      const ULONG s = ReadU32(gameId, &IMivoGameTask::GetPhaseStart);
      const ULONG e = ReadU32(gameId, &IMivoGameTask::GetPhaseEnd);
      const ULONGLONG y = ReadU64(gameId, &IMivoGameTask::GetPhaseTotal);
      ULONGLONG x = ReadU64(gameId, &IMivoGameTask::GetPhaseDone);
      double percent = static_cast<double>(s);
      if (y != 0) {
        x = std::min(x, y);
        const unsigned __int128 span = e > s ? e - s : 0u;
        percent += static_cast<double>(static_cast<ULONGLONG>(span * x / y));
      }
      return std::clamp(percent / 100.0, 0.0, 1.0);
    }
    default: return 0.0;
  }
}

LONG IsGameEntryEnabled(BSTR gameId) {
  if (GetGameTaskKind(gameId) != 2) return 1;
  const LONG state = GetGameTaskState(gameId);
  if (state == 7 || (state == 3 && HasGameBlockingError(gameId))) return 0;
  return 1;
}

void GetAllGameTaskIds(std::vector<CString>& ids) {
  ids.clear();
  CComPtr<IMivoGameDownloadService> service = Service();
  if (!service) return;
  ULONG count = 0;
  IMivoGameTask** tasks = nullptr;
  service->GetAllTasks(&count, &tasks);
  if (!tasks) return;
  for (ULONG i = 0; i < count; ++i) {
    if (!tasks[i]) continue;
    CComBSTR id;
    tasks[i]->GetGameId(&id.m_str);
    ids.emplace_back(id.m_str ? id.m_str : L"");
    tasks[i]->Release();
  }
  std::free(tasks);
}

}  // namespace game_oper
