/*
 * Fetches the list of game pages from the server and answers look-ups by URL. A request starts on
 * the UI thread, its network callback passes the task to a background task, and OnUrlCallback
 * parses there and posts the finished list back to the UI thread. The record list is read and
 * replaced only on that thread, so it needs no lock. Request numbers keep an older answer from
 * replacing a newer list, and callbacks hold weak pointers so that they do not keep the manager
 * alive.
 */
#include "GameWebBrowserDataMgr/GameWebBrowserDataMgr.h"
#include "com/ModuleNames.h"

#include <json/json.h>

#include <algorithm>
#include <exception>

#include "LxAsync/AsyncTask.h"
#include "com/Text.h"
#include "ledger/Business.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "win/Windows.h"
#include "Records/OutsideJson.h"

using namespace UtilZr::Network;

namespace {

constexpr const wchar_t* kLogTag = L"GameWebBrowser";
constexpr const char* kSourceFile = "GameWebBrowserDataMgr/GameWebBrowserDataMgr";
constexpr const wchar_t* kSinkName = L"CGameWebBrowserDataMgr::CMivoCommandEvent";
constexpr int kModeBackground = 3;

void Log(int nLevel, int nLine, const wchar_t* szFunction, const std::wstring& strMessage) {
  const std::wstring strText = L"[" + std::wstring(szFunction) + L"]" + strMessage;
  KiroLogOutToFileFMTW(kLogTag, kLumenfoldModuleName, nLevel, kSourceFile, nLine, szFunction, strText.c_str());
}

// A missing or null member gives an empty string. Numbers are converted to text by asString, while
// an array or object throws, which _parseJsonData catches.
std::wstring ReadText(const Json::Value& item, const char* szKey) {
  if (!item.isMember(szKey) || item[szKey].isNull()) return {};
  return lx::Utf8ToWide(item[szKey].asString());
}

// Absent reads as 0 (a null element has no members); a value that is no
// integer, or an element that is neither an object nor null, throws.
int ReadInt(const Json::Value& item, const char* szKey) { return item.isMember(szKey) ? item[szKey].asInt() : 0; }

}  // namespace

CGameWebBrowserDataMgr::CGameWebBrowserDataMgr() {
  CComPtr<IMivoCommand> spCommand;
  if (SUCCEEDED(GetCommuInst(&spCommand)) && spCommand &&
      SUCCEEDED(CMivoCommandEvent::Advise(spCommand.p, kSinkName))) {
    // Kept only after Advise succeeded, so the destructor disconnects exactly what was connected,
    // under the same sink name.
    m_spCommand = spCommand;
  }
}

CGameWebBrowserDataMgr::~CGameWebBrowserDataMgr() {
  if (m_spCommand) CMivoCommandEvent::Unadvise(m_spCommand.p, kSinkName);
  // Drops the kept reference without cancelling the task. A callback that arrives later finds its
  // weak pointer expired and returns.
  _SetUrlTask(nullptr);
}

void CGameWebBrowserDataMgr::FlushData() {
  static constexpr const wchar_t* kName = L"CGameWebBrowserDataMgr::FlushData";
  HWND hDlg = business::GetMivoDlgHwnd();
  if (!IsWindow(hDlg) || !IsWindowVisible(hDlg)) {
    Log(3, __LINE__, kName, L"mivodlg is not visible");
    return;
  }
  // The lock gives null unless a shared_ptr owns this object; no request is then sent and the
  // failure line is logged.
  std::shared_ptr<CGameWebBrowserDataMgr> spSelf = weak_from_this().lock();
  const BOOL bSent = spSelf && _SendRequest(spSelf);
  Log(bSent ? 1 : 3, __LINE__, kName, bSent ? L"Request success" : L"Request failed");
}

BOOL CGameWebBrowserDataMgr::_SendRequest(const std::weak_ptr<CGameWebBrowserDataMgr>& wpSelf) {
  const bool bTest = GetConfigInt(L"GameWebBrowserWnd", L"TestURL", 0, 0) != 0;
  const CString strUrl = GetLiveServerUrl(bTest ? L"URL_PC_GAME_JUMP_INFO_TEST" : L"URL_PC_GAME_JUMP_INFO");
  // Numbered before the request begins, because the callback captures the number and may run
  // before this method returns. Starting a request thereby also outdates the one before it.
  const unsigned nSeq = ++m_nRequestSeq;

  CComPtr<IMutableUrlRequest> spRequest = CreateUrlRequest(strUrl.GetString());
  ZrUrlTaskVisitor visitor =
      ZrUrlManagerProxyBindReport::BeginRequest(spRequest, kUrlCallbackDirect, [wpSelf, nSeq](IUrlTask* pTask) {
        // Network thread: hand the task on to the task service.
        CComPtr<IUrlTask> spTask(pTask);
        lx_async::PostTaskWithMode(
            [wpSelf, spTask, nSeq] {
              // The strong reference keeps the manager alive for the whole of OnUrlCallback, which
              // uses its members on a background thread.
              std::shared_ptr<CGameWebBrowserDataMgr> spSelf = wpSelf.lock();
              if (!spSelf) return;
              spSelf->OnUrlCallback(spTask, nSeq);
              // The manager is the UI thread's: never let it end here.
              lx_async::PostToMainThread([spSelf] {});
            },
            kModeBackground);
      });
  _SetUrlTask(visitor.GetTask());
  // Without a task no callback can be relied on to report the failure, so the error is filled in
  // and logged here.
  if (!m_pUrlTask.load()) {
    UrlErrorCode err;
    err.major = 3;
    _OnSendRequestError(err);
    return FALSE;
  }
  return TRUE;
}

void CGameWebBrowserDataMgr::_SetUrlTask(IUrlTask* pTask) {
  // The new task is referenced before it becomes visible in the member. The atomic exchange hands
  // each old pointer to a single caller, so it is released once even if calls overlap.
  if (pTask) pTask->AddRef();
  IUrlTask* pOld = m_pUrlTask.exchange(pTask);
  if (pOld) pOld->Release();
}

void CGameWebBrowserDataMgr::OnUrlCallback(IUrlTask* pTask, unsigned nRequestSeq) {
  static constexpr const wchar_t* kName = L"CGameWebBrowserDataMgr::OnUrlCallback";
  // If request 2 starts while 1 is running, the answer to 1 stops here, whether it succeeded or
  // failed, and does not count towards the retries.
  if (nRequestSeq != m_nRequestSeq.load()) return;  // only the last request counts
  std::weak_ptr<CGameWebBrowserDataMgr> wpSelf = weak_from_this();
  CComPtr<IUrlResponse> spResponse = GetUrlTaskResponse(pTask);
  const LONG nState = GetUrlTaskState(pTask);

  if (nState == UrlTaskState_Done) {
    auto spRecords = std::make_shared<std::vector<GameJumpWndInfo>>();
    const char* pData = nullptr;
    std::size_t nLen = 0;
    GetUrlResponseBody(spResponse, &pData, &nLen);
    if (_parseJsonData(pData, nLen, spRecords.get())) {
      lx_async::PostToMainThread([wpSelf, spRecords, nRequestSeq] {
        std::shared_ptr<CGameWebBrowserDataMgr> spSelf = wpSelf.lock();
        // Lists are parsed side by side: one may arrive after a newer one.
        if (!spSelf || nRequestSeq <= spSelf->m_nPublishedSeq) return;
        spSelf->m_spRecords = spRecords;
        spSelf->m_nPublishedSeq = nRequestSeq;
      });
    } else {
      Log(3, __LINE__, kName, L"GameWebBrowserDataMgr json parse failed!");
      UrlErrorCode err = GetUrlTaskErrorCode(pTask);
      lx_async::PostToMainThread([wpSelf, err] {
        if (std::shared_ptr<CGameWebBrowserDataMgr> spSelf = wpSelf.lock()) spSelf->_OnSendRequestError(err);
      });
    }
  } else if (nState == UrlTaskState_Failed) {
    // The first two failures this object counts each start a new request; from the third on, the
    // error is only logged.
    const int nRetry = ++m_nRetryCount;
    UrlErrorCode err = GetUrlTaskErrorCode(pTask);
    if (nRetry <= 2) {
      Log(3, __LINE__, kName,
          L"游戏内嵌页请求失败，发起重试请求。: nErrorCode[" + std::to_wstring(err.major) + L"] subErrorCode[" +
              std::to_wstring(err.other) + L"]");
      // _SendRequest belongs to the UI thread, so the retry is posted there. It takes a new
      // request number.
      lx_async::PostToMainThread([wpSelf] {
        if (std::shared_ptr<CGameWebBrowserDataMgr> spSelf = wpSelf.lock()) spSelf->_SendRequest(wpSelf);
      });
    } else {
      lx_async::PostToMainThread([wpSelf, err] {
        if (std::shared_ptr<CGameWebBrowserDataMgr> spSelf = wpSelf.lock()) spSelf->_OnSendRequestError(err);
      });
    }
  }
}

void CGameWebBrowserDataMgr::_OnSendRequestError(const UrlErrorCode& err) {
  Log(3, __LINE__, L"CGameWebBrowserDataMgr::_OnSendRequestError",
      L"CGameWebBrowserDataMgr error major[" + std::to_wstring(err.major) + L"] other[" + std::to_wstring(err.other) +
          L"]");
}

BOOL CGameWebBrowserDataMgr::_parseJsonData(const char* pData, std::size_t nLen,
                                            std::vector<GameJumpWndInfo>* pRecords) {
  if (!pRecords) return FALSE;
  try {
    // Logged before the empty check, so an empty answer shows up in the log as well.
    if (GetConfigInt(L"GameWebBrowserWnd", L"PrintJson", 0, 0) != 0) {
      Log(1, __LINE__, L"CGameWebBrowserDataMgr::_parseJsonData",
          L"GameWebBrowserWnd json is " + lx::Utf8ToWide(std::string_view(pData ? pData : "", pData ? nLen : 0)) +
              L",");
    }
    if (!pData || nLen == 0) return FALSE;
    Json::Value root;
    if (!rk_json::Read(std::string_view(pData, nLen), root, L"CGameWebBrowserDataMgr::_parseJsonData")) return FALSE;
    // The order matters: isMember throws on a value that is neither an object nor null.
    if (!root.isObject() || !root.isMember("data") || !root["data"].isArray()) return FALSE;

    // Filled apart from pRecords, so that an exception halfway through leaves the caller's list as
    // it was.
    std::vector<GameJumpWndInfo> records;
    for (const Json::Value& item : root["data"]) {
      // A null element reads as 0 and is skipped. A text such as "1" in this field throws, and the
      // whole list is rejected, not just this record.
      if (ReadInt(item, "is_open_in_pc_client") == 0) continue;
      GameJumpWndInfo info;
      info.game_addr = ReadText(item, "game_addr");
      info.game_name = ReadText(item, "game_name");
      info.is_corner = ReadInt(item, "is_corner");
      // Only 1 switches the limit on; 0, 2 or a missing value gives 0.
      info.enable_min_limit = ReadInt(item, "enable_min_limit") == 1 ? 1 : 0;
      info.min_width = ReadInt(item, "min_width");
      info.min_height = ReadInt(item, "min_height");
      info.default_width = ReadInt(item, "default_width");
      info.default_height = ReadInt(item, "default_height");
      records.push_back(std::move(info));
    }
    // Longest address first: the most specific one wins, and a record
    // without an address ends last, catching what no other record matches.
    std::stable_sort(records.begin(), records.end(), [](const GameJumpWndInfo& a, const GameJumpWndInfo& b) {
      return a.game_addr.size() > b.game_addr.size();
    });
    *pRecords = std::move(records);
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

std::shared_ptr<GameJumpWndInfo> CGameWebBrowserDataMgr::GetGameJumpWndInfo(int nIndex) {
  // The cast turns a negative index into a huge one: -1, the "not found" of FindGameJumpWndIndex,
  // becomes 4294967295 and fails the range check.
  if (!m_spRecords || static_cast<unsigned>(nIndex) >= m_spRecords->size()) return {};
  return std::make_shared<GameJumpWndInfo>((*m_spRecords)[static_cast<unsigned>(nIndex)]);
}

int CGameWebBrowserDataMgr::FindGameJumpWndIndex(const std::wstring& strUrl) {
  if (!m_spRecords) return -1;
  for (std::size_t i = 0; i < m_spRecords->size(); ++i) {
    // The address may occur anywhere in the URL, and case counts. The index refers to the current
    // list only: use it before control returns to the message loop, since a newly published list
    // can put another record there.
    if (strUrl.find((*m_spRecords)[i].game_addr) != std::wstring::npos) return static_cast<int>(i);
  }
  return -1;
}

void CGameWebBrowserDataMgr::OnNetConnectionChanged(VARIANT_BOOL vbConnected) {
  // -1 is VARIANT_TRUE; any other value, even 1, does not fetch the list again.
  if (vbConnected == -1) FlushData();
}
