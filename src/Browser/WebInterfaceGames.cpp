// "gameOper": game pages download, install, start and watch games.
#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "ClientServices/GameOperations.h"
#include "Browser/WebInterface.h"
#include "Browser/WebInterfaceJson.h"
#include "Browser/WebkitBrowser.h"
#include "com/ModuleNames.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/OpenMivo.h"

namespace webinterface {

namespace {

#define LX_GAME_LOG(fmt, ...)                                                                                  \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "Include/WebInterface", __LINE__,                  \
                    L"webinterface::gameOper", fmt, __VA_ARGS__)

// The request's texts, kept alive for the service call.
struct GameRequestTexts {
  CComBSTR gameId, url, fileType{L"exe"}, gameName, gamePic, md5, existRoot, existSub, existName, openRoot,
      openSub, openName, openAppend, packageName, ext1, ext2, ext3;
  LONG gameType = 3;
  LONG gameSrc = 0;

  GameDownloadRequest Request() const {
    GameDownloadRequest r;
    r.bsGameId = gameId.m_str;
    r.bsUrl = url.m_str;
    r.bsFileType = fileType.m_str;
    r.bsGameName = gameName.m_str;
    r.bsPicUrl = gamePic.m_str;
    r.bsMd5 = md5.m_str;
    r.bsExistRootKey = existRoot.m_str;
    r.bsExistSubKey = existSub.m_str;
    r.bsExistKeyName = existName.m_str;
    r.bsOpenRootKey = openRoot.m_str;
    r.bsOpenSubKey = openSub.m_str;
    r.bsOpenKeyName = openName.m_str;
    r.bsOpenAppendPath = openAppend.m_str;
    r.bsPackageName = packageName.m_str;
    r.lGameType = gameType;
    r.lGameSrc = gameSrc;
    r.bsExt1 = ext1.m_str;
    r.bsExt2 = ext2.m_str;
    r.bsExt3 = ext3.m_str;
    return r;
  }
};

CComBSTR Text(const Json::Value& root, const char* name) { return CComBSTR(TextOf(root, name)); }

GameRequestTexts ReadRequest(const Json::Value& root, LONG gameType) {
  GameRequestTexts t;
  t.gameId = Text(root, "gameId");
  t.md5 = Text(root, "md5");
  t.gamePic = Text(root, "gamePic");
  t.gameName = Text(root, "gameName");
  t.url = Text(root, "url");
  t.existRoot = Text(root, "ExistRootkey");
  t.existSub = Text(root, "ExistSubKey");
  t.existName = Text(root, "ExistKeyName");
  t.openRoot = Text(root, "OpenRootkey");
  t.openSub = Text(root, "OpenSubKey");
  t.openName = Text(root, "OpenKeyName");
  t.openAppend = Text(root, "OpenAppendPath");
  t.packageName = Text(root, "gamePackageName");
  t.ext1 = Text(root, "Ext1");
  t.ext2 = Text(root, "Ext2");
  t.ext3 = Text(root, "Ext3");
  t.gameType = gameType;
  return t;
}

const wchar_t* S(const CComBSTR& b) { return b.m_str ? b.m_str : L""; }


// The whole text of a page's value, a NUL and what follows it included.
std::wstring Whole(const CComBSTR& b) { return b.m_str ? std::wstring(b.m_str, b.Length()) : std::wstring(); }

// A path appended to the game's start path stays below it: no root, drive or
// control character, and no part of dots and spaces only (the file system
// drops trailing ones, so ".. " climbs as ".." does).
bool IsContainedPath(const std::wstring& path) {
  if (path.empty()) return true;
  if (path[0] == L'\\' || path[0] == L'/' || path.find(L':') != std::wstring::npos) return false;
  if (std::any_of(path.begin(), path.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; })) return false;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t end = path.find_first_of(L"\\/", at);
    if (end == std::wstring::npos) end = path.size();
    if (end > at && path.find_first_not_of(L". ", at) >= end) return false;
    at = end + 1;
  }
  return true;
}

// What a page asks to fetch and start must come over http(s), carry a
// checksum and keep its start path below the game's folder.
bool IsAcceptableRequest(const GameRequestTexts& t) {
  return webkit_script::IsOpenableWebAddress(Whole(t.url)) && t.md5.Length() > 0 &&
         IsContainedPath(Whole(t.openAppend));
}

// The page is told -1 and the log says why nothing was fetched.
JsonRecord Refused(const wchar_t* szOper, const GameRequestTexts& t) {
  LX_GAME_LOG(L"[%s] %s refused: the address must be http or https, the md5 given and the start path below the "
              L"game's folder, strGameId=%s",
              L"webinterface::gameOper", szOper, S(t.gameId));
  return JsonRecord(-1, L"invalid request");
}

void LogRequest(const GameRequestTexts& t) {
  LX_GAME_LOG(L"%s-->uGameType=%ld, uGameSrc=%ld, strGameId=%s, strMd5=%s, strGamePicUrl=%s, strGameName=%s, "
              L"strGameDownloadUrl=%s, strExistRootKey=%s, strExistSubKey=%s, strExistKeyName=%s, "
              L"strOpenRootKey=%s, strOpenSubKey=%s, strOpenKeyName=%s, strOpenAppendPath=%s, "
              L"strGamePackageName=%s, strExt1=%s",
              L"webinterface::gameOper", static_cast<long>(t.gameType), static_cast<long>(t.gameSrc), S(t.gameId),
              S(t.md5), S(t.gamePic), S(t.gameName), S(t.url), S(t.existRoot), S(t.existSub), S(t.existName),
              S(t.openRoot), S(t.openSub), S(t.openName), S(t.openAppend), S(t.packageName), S(t.ext1));
}

void SetStatus(JsonRecord& r, BSTR id) {
  r.SetInt("downloadState", game_oper::GetGameDownloadState(id));
  r.SetInt("installState", game_oper::GetGameInstallState(id));
  r.SetDouble("downloadProgress", game_oper::GetGameDownloadProgress(id));
  r.SetText("errorCode", game_oper::GetGameErrorCode(id).GetString());
  r.SetText("errorMsg", game_oper::GetGameErrorMsg(id).GetString());
  r.SetText("gamePic", game_oper::GetGameTaskPic(id).GetString());
  r.SetText("gameName", game_oper::GetGameTaskName(id).GetString());
  r.SetInt("enable", game_oper::IsGameEntryEnabled(id));
}

JsonRecord Run(const Json::Value& root) {
  JsonRecord answer;
  std::wstring oper = TextOf(root, "oper");
  for (wchar_t& c : oper) c = static_cast<wchar_t>(std::towlower(c));
  LONG gameType = root["gametype"].asInt();
  if (gameType == 0) gameType = 3;

  if (oper == L"download") {
    GameRequestTexts t = ReadRequest(root, gameType);
    t.gameSrc = root["gamesrc"].asInt();
    LogRequest(t);
    if (!IsAcceptableRequest(t)) return Refused(L"download", t);
    if (game_oper::HasGameTask(t.gameId, 0) == 0) {
      const std::wstring command = L"mivo://GameDownloadList/gamename=" +
                                   std::wstring(base::FormUrlEncode(S(t.gameName), 65001).GetString());
      OpenMivo(command.c_str());
    }
    game_oper::StartGameDownload(t.Request());
  } else if (oper == L"resume" || oper == L"pause" || oper == L"open" || oper == L"install") {
    const CComBSTR id = Text(root, "gameId");
    if (oper == L"resume") game_oper::ResumeGameDownload(id);
    if (oper == L"pause") game_oper::PauseGameDownload(id);
    if (oper == L"open") game_oper::OpenGame(id);
    if (oper == L"install") game_oper::InstallGame(id);
  } else if (oper == L"cancel") {
    const CComBSTR id = Text(root, "gameId");
    game_oper::CancelGameDownload(id, root["removeTask"].asInt());
  } else if (oper == L"status") {
    const CComBSTR id = Text(root, "gameId");
    SetStatus(answer, id);
  } else if (oper == L"allstatus") {
    std::vector<CString> ids;
    game_oper::GetAllGameTaskIds(ids);
    std::vector<JsonRecord> list;
    for (const CString& id : ids) {
      JsonRecord item;
      item.SetText("gameId", id.GetString());
      SetStatus(item, CComBSTR(id.GetString()));
      list.push_back(std::move(item));
    }
    answer.SetList("allstatus", std::move(list));
  } else if (oper == L"refresh") {
    const GameRequestTexts t = ReadRequest(root, gameType);
    if (!IsAcceptableRequest(t)) return Refused(L"refresh", t);
    game_oper::RefreshGameDownload(t.Request());
    const CString errorCode = game_oper::GetGameErrorCode(t.gameId);
    LX_GAME_LOG(L"[%s] strErrorCode=%s", L"webinterface::gameOper", errorCode.GetString());
    if (errorCode.Find(L"-19904") >= 0) game_oper::ResumeGameDownload(t.gameId);
  }
  return answer;
}

}  // namespace

CComBSTR gameOper(BSTR params) {
  Json::Value root;
  const JsonRecord answer = ParseParams(params, &root) ? Run(root) : JsonRecord();
  const CComBSTR text = JsonValueToBSTR(answer);
  LX_GAME_LOG(L"[callers][%s]params=%s", L"webinterface::gameOper", S(text));
  return text;
}

}  // namespace webinterface
