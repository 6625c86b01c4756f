#pragma once
// The client's game-download service: for each game id its download state
// (0 none, 1 downloading, 2 downloaded, 3 paused, 4 failed), its install
// state (0 not installed, 1 installing, 2 installed), the download progress
// (a fraction) and whether its entry is enabled. The states are the
// platform's: the host fills them from its catalogue, tests set them. The
// four operations are recorded and change nothing by themselves.
#include <string>
#include <vector>

#include "com/Types.h"

namespace mivodownload {

LONG GetGameDownloadState(const wchar_t* szGameId);
LONG GetGameInstallState(const wchar_t* szGameId);
double GetGameDownloadProgress(const wchar_t* szGameId);
BOOL IsGameEntryEnabled(const wchar_t* szGameId);
// Nonzero when the request was taken (an empty id is refused).
BOOL InstallGame(const wchar_t* szGameId);
BOOL OpenGame(const wchar_t* szGameId);
BOOL PauseGameDownload(const wchar_t* szGameId);
BOOL ResumeGameDownload(const wchar_t* szGameId);

}  // namespace mivodownload

namespace lx::plat {

struct GameDownloadState {
  LONG download = 0;
  LONG install = 0;
  double progress = 0.0;
  BOOL entryEnabled = TRUE;
};

// A game the service does not know has download and install state 0, no
// progress and an enabled entry.
void SetGameDownloadState(const std::wstring& gameId, const GameDownloadState& state);
// Reads {"games": [{"id": "..", "download": n, "install": n, "progress": f,
// "enabled": b}, ...]}; false (and nothing changed) for a text that is not
// that form. Values outside their ranges are kept as given: the service
// reports what it holds.
bool LoadGameDownloadStates(const std::string& json, std::string* error = nullptr);
// Every operation, in order: "InstallGame 1001", "OpenGame 1001", ...
std::vector<std::wstring> GameDownloadCalls();
void ResetGameDownloadService();

}  // namespace lx::plat
