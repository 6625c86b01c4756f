/*
 * Keeps one process-wide map of game states and a log of requested operations, both under one
 * mutex. The mivodownload getters copy a game's state through Lookup and return one field of it,
 * while the operations go through Record, which only adds a line to the log. Requesting an install
 * therefore never changes what the getters answer; only the lx::plat functions do.
 */
#include "mivodownload/GameDownloadService.h"

#include <json/value.h>

#include <map>
#include <mutex>

#include "basalt/RkDataJson.h"
#include "com/Text.h"

namespace {

struct Service {
  std::mutex mutex;
  std::map<std::wstring, lx::plat::GameDownloadState> games;
  std::vector<std::wstring> calls;
};

// Allocated once and never deleted, so it stays usable while other static objects are destroyed at
// exit.
Service& S() {
  static Service* service = new Service;
  return *service;
}

// Returns a copy made under the lock, so the caller needs no lock to read it. A null id is looked
// up as the empty one.
lx::plat::GameDownloadState Lookup(const wchar_t* szGameId) {
  std::lock_guard lock(S().mutex);
  auto it = S().games.find(szGameId ? szGameId : L"");
  return it == S().games.end() ? lx::plat::GameDownloadState{} : it->second;
}

BOOL Record(const wchar_t* szOp, const wchar_t* szGameId) {
  if (!szGameId || !*szGameId) return FALSE;
  std::lock_guard lock(S().mutex);
  S().calls.push_back(std::wstring(szOp) + L" " + szGameId);
  return TRUE;
}

}  // namespace

namespace mivodownload {

LONG GetGameDownloadState(const wchar_t* szGameId) { return Lookup(szGameId).download; }
LONG GetGameInstallState(const wchar_t* szGameId) { return Lookup(szGameId).install; }
double GetGameDownloadProgress(const wchar_t* szGameId) { return Lookup(szGameId).progress; }
BOOL IsGameEntryEnabled(const wchar_t* szGameId) { return Lookup(szGameId).entryEnabled; }
BOOL InstallGame(const wchar_t* szGameId) { return Record(L"InstallGame", szGameId); }
BOOL OpenGame(const wchar_t* szGameId) { return Record(L"OpenGame", szGameId); }
BOOL PauseGameDownload(const wchar_t* szGameId) { return Record(L"PauseGameDownload", szGameId); }
BOOL ResumeGameDownload(const wchar_t* szGameId) { return Record(L"ResumeGameDownload", szGameId); }

}  // namespace mivodownload

namespace lx::plat {

void SetGameDownloadState(const std::wstring& gameId, const GameDownloadState& state) {
  std::lock_guard lock(S().mutex);
  S().games[gameId] = state;
}

bool LoadGameDownloadStates(const std::string& json, std::string* error) {
  Json::Value root;
  std::string parseError;
  if (!ParseJson(json, root, parseError)) {
    if (error) *error = parseError;
    return false;
  }
  if (!root.isObject() || !root["games"].isArray()) {
    if (error) *error = "no \"games\" list";
    return false;
  }
  // Entries are gathered here first, so a bad one halfway through leaves the service untouched.
  // For an id listed twice the last entry wins.
  std::map<std::wstring, GameDownloadState> games;
  for (const Json::Value& g : root["games"]) {
    if (!g.isObject() || !g["id"].isString() || g["id"].asString().empty()) {
      if (error) *error = "a game without a text \"id\"";
      return false;
    }
    // Starts from the defaults, not from the game's present state: {"id": "7", "download": 1} also
    // puts its progress back to 0.
    GameDownloadState state;
    if (g["download"].isIntegral()) state.download = g["download"].asInt();
    if (g["install"].isIntegral()) state.install = g["install"].asInt();
    if (g["progress"].isNumeric()) state.progress = g["progress"].asDouble();
    if (g["enabled"].isBool()) state.entryEnabled = g["enabled"].asBool() ? TRUE : FALSE;
    games[lx::Utf8ToWide(g["id"].asString())] = state;
  }
  std::lock_guard lock(S().mutex);
  // Merges into the map: games the text does not list keep their state.
  for (auto& [id, state] : games) S().games[id] = state;
  return true;
}

std::vector<std::wstring> GameDownloadCalls() {
  std::lock_guard lock(S().mutex);
  return S().calls;
}

void ResetGameDownloadService() {
  std::lock_guard lock(S().mutex);
  S().games.clear();
  S().calls.clear();
}

}  // namespace lx::plat
