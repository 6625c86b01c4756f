#pragma once
// Game pages' operations over the client's game download service: the
// actions, the task properties, and the rules that turn a task into the
// numbers pages show (download state 0 to 4, install state 0 to 2, progress
// 0 to 1, entry enabled). The service is made for every operation.
#include <vector>

#include "com/Bstr.h"
#include "com/String.h"
#include "com/Types.h"
#include "mivodownload/GameTaskService.h"

namespace game_oper {

// Nothing is started, installed or opened while the store-packaged edition
// runs its certification.
bool InCertificationMode();

LONG StartGameDownload(const GameDownloadRequest& request);
LONG OpenGame(BSTR gameId);
void InstallGame(BSTR gameId);
void PauseGameDownload(BSTR gameId);
void ResumeGameDownload(BSTR gameId);
void CancelGameDownload(BSTR gameId, LONG remove);
void RefreshGameDownload(const GameDownloadRequest& request);

LONG HasGameTask(BSTR gameId, LONG flag);
LONG GetGameDownloadState(BSTR gameId);
LONG GetGameInstallState(BSTR gameId);
double GetGameDownloadProgress(BSTR gameId);
LONG IsGameEntryEnabled(BSTR gameId);
CString GetGameErrorCode(BSTR gameId);
CString GetGameErrorMsg(BSTR gameId);
CString GetGameTaskPic(BSTR gameId);
CString GetGameTaskName(BSTR gameId);
LONG GetGameTaskKind(BSTR gameId);
LONG GetGameTaskState(BSTR gameId);
bool IsGameDownloadHeld(BSTR gameId);
bool HasGameBlockingError(BSTR gameId);
// Clears the list and fills it with every task's id in the service's order.
void GetAllGameTaskIds(std::vector<CString>& ids);

}  // namespace game_oper
