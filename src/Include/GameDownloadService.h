#pragma once
// The client's game-download service as the store's pages and cards use it:
// a game's download state (0 to 4), install state (0 to 2), progress and
// entry switch, and the four operations. Installing and opening do nothing
// in the store-packaged edition's certification mode.
#include "com/String.h"
#include "com/Types.h"

LONG GetGameDownloadState(const CString& strGameId);
LONG GetGameInstallState(const CString& strGameId);
double GetGameDownloadProgress(const CString& strGameId);
BOOL IsGameEntryEnabled(const CString& strGameId);
void InstallGame(const CString& strGameId);
void OpenGame(const CString& strGameId);
void PauseGameDownload(const CString& strGameId);
void ResumeGameDownload(const CString& strGameId);
