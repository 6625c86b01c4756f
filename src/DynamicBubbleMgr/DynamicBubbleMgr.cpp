#include "DynamicBubbleMgr/DynamicBubbleMgr.h"
#include "com/ModuleNames.h"

#include <climits>
#include <json/json.h>

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "Reports/ReportUserAction.h"
#include "LxAsync/AsyncTask.h"
#include "DynamicBubbleMgr/ITabListInfo.h"
#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "com/Number.h"
#include "com/Text.h"
#include "com/WinFormat.h"
#include "ledger/Business.h"
#include "scrivo/KiroLog.h"
#include "tallow/AppDataPath.h"
#include "tallow/Config.h"
#include "win/CrtRandom.h"
#include "win/PrivateProfile.h"
#include "win/Windows.h"
#include "Records/OutsideJson.h"

using namespace UtilZr::Network;

namespace {

constexpr const wchar_t* kLogTag = L"DynamicBubble";
constexpr const char* kSourceFile = "DynamicBubbleMgr/DynamicBubbleMgr";
constexpr UINT kFlushTimer = 11;
constexpr UINT kCloseTimer = 12;
constexpr UINT kCloseIntervalMs = 5000;
constexpr int kDefaultFlushTime = 3600000;
constexpr int kModeWorker = 2;
constexpr int kModeBackground = 3;
constexpr std::int64_t kSecondsPerDay = 86400;

void Log(int nLevel, int nLine, const wchar_t* szFunction, const std::wstring& strMessage) {
  KiroLogOutToFileFMTW(kLogTag, kLumenfoldModuleName, nLevel, kSourceFile, nLine, szFunction, strMessage.c_str());
}

// "[function]text", the line form of the fmt-style log lines.
void LogFmt(int nLevel, int nLine, const wchar_t* szFunction, const std::wstring& strMessage) {
  Log(nLevel, nLine, szFunction, L"[" + std::wstring(szFunction) + L"]" + strMessage);
}

std::wstring Text(const CComBSTR& bstr) { return bstr.m_str ? std::wstring(bstr.m_str) : std::wstring(); }

bool IsMainDialogVisible() {
  const HWND hDlg = business::GetMivoDlgHwnd();
  return IsWindow(hDlg) && IsWindowVisible(hDlg);
}

std::wstring SectionOf(int nId) { return L"ID_" + std::to_wstring(nId); }

// The C runtime's clock: a host run or a test may fix it.
std::int64_t NowSeconds() { return lx::crt::Time64(); }

// The whole text as a decimal number; anything else is 0.
std::int64_t ToInt64(const wchar_t* szText) {
  long long n = 0;
  return szText && lx::ParseSpacedWholeNumber(std::wstring_view(szText), LLONG_MIN, LLONG_MAX, n) ? n : 0;
}

// now - then held to 64 bits: a stored time may be any number.
std::int64_t SecondsSince(std::int64_t llNow, std::int64_t llThen) {
  std::int64_t llSince = 0;
  if (__builtin_sub_overflow(llNow, llThen, &llSince)) return llThen < 0 ? INT64_MAX : INT64_MIN;
  return llSince;
}

}  // namespace

CDynamicBubbleMgr::CDynamicBubbleMgr() : m_wndSingleLine(this), m_wndDoubleLine(this), m_timerCallback(this) {}

CDynamicBubbleMgr::~CDynamicBubbleMgr() {
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  _SetUrlTask(nullptr);
}

void CDynamicBubbleMgr::Init(ITabListInfo* pTabListInfo) {
  static constexpr const wchar_t* kName = L"CDynamicBubbleMgr::Init";
  m_nFlushTime = GetConfigInt(L"Bubble", L"Timer", kDefaultFlushTime, 1);
  Log(1, __LINE__, kName, lx::FormatWin(L"[%s] flushtime is %d", kName, m_nFlushTime));
  m_timerCallback->BindOnTimer(&CDynamicBubbleMgr::OnTimer);
  m_pTabListInfo = pTabListInfo;
  const HWND hDlg = business::GetMivoDlgHwnd();
  m_wndSingleLine.Create(hDlg, CDynamicBubbleWnd::SingleLine);
  m_wndDoubleLine.Create(hDlg, CDynamicBubbleWnd::DoubleLine);
}

void CDynamicBubbleMgr::SwitchTimerFlush(BOOL bOn) {
  static constexpr const wchar_t* kName = L"CDynamicBubbleMgr::SwitchTimerFlush";
  if (bOn == m_bSwitch) return;
  Log(1, __LINE__, kName, lx::FormatWin(L"[%s] swicth bubble %d", kName, bOn));
  m_bSwitch = bOn;
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), kFlushTimer);
  if (bOn == 1) {
    // A period of 0 would ask again at every tick and drop every answer for
    // the next request: the default stands in. A negative one is unsigned.
    const UINT nPeriod = m_nFlushTime != 0 ? static_cast<UINT>(m_nFlushTime) : static_cast<UINT>(kDefaultFlushTime);
    RkTimer::SetInterval(nPeriod, m_timerCallback.Get(), kFlushTimer);
    FlushBubbleData(TRUE);
  } else {
    m_nCurType = -1;
  }
}

void CDynamicBubbleMgr::FlushBubbleData(BOOL bSwitch) {
  static constexpr const wchar_t* kName = L"CDynamicBubbleMgr::FlushBubbleData";
  if (!IsMainDialogVisible()) {
    Log(3, __LINE__, kName, lx::FormatWin(L"[%s] mivodlg is not visible", kName));
    return;
  }
  const bool bSent = _SendRequest(bSwitch);
  Log(bSent ? 1 : 3, __LINE__, kName,
      lx::FormatWin(bSent ? L"[%s] Request success" : L"[%s] Request failed", kName));
}

bool CDynamicBubbleMgr::_SendRequest(BOOL bSwitch) {
  lx::plat::UiLoop::Instance().AssertUiThread("CDynamicBubbleMgr::_SendRequest");
  const bool bTest = GetConfigInt(L"Bubble", L"TestURL", 0, 0) != 0;
  const CString strUrl = GetLiveServerUrl(bTest ? L"URL_PC_PAGE_BUBBLE_TEST" : L"URL_PC_PAGE_BUBBLE");
  const unsigned nSeq = ++m_nRequestSeq;
  std::weak_ptr<CDynamicBubbleMgr> wpSelf = weak_from_this();

  CComPtr<IMutableUrlRequest> spRequest = CreateUrlRequest(strUrl.GetString());
  ZrUrlTaskVisitor visitor = ZrUrlManagerProxyBindReport::BeginRequest(
      spRequest, kUrlCallbackDirect, [wpSelf, nSeq, bSwitch](IUrlTask* pTask) {
        // Network thread: hand the task on to the task service.
        CComPtr<IUrlTask> spTask(pTask);
        lx_async::PostTaskWithMode(
            [wpSelf, spTask, nSeq, bSwitch] {
              std::shared_ptr<CDynamicBubbleMgr> spSelf = wpSelf.lock();
              if (!spSelf) return;
              spSelf->OnUrlCallback(spTask, nSeq, bSwitch);
              // The manager and its windows are the UI thread's: never let
              // the last reference go here.
              lx_async::PostToMainThread([spSelf] {});
            },
            kModeBackground);
      });
  _SetUrlTask(visitor.GetTask());
  if (!m_pTask.load()) {
    UrlErrorCode err;
    err.major = 3;
    _OnSendRequestError_worker(err);
    return false;
  }
  return true;
}

void CDynamicBubbleMgr::_SetUrlTask(IUrlTask* pTask) {
  if (pTask) pTask->AddRef();
  IUrlTask* pOld = m_pTask.exchange(pTask);
  if (pOld) pOld->Release();
}

void CDynamicBubbleMgr::OnUrlCallback(IUrlTask* pTask, unsigned nRequestSeq, BOOL bSwitch) {
  static constexpr const wchar_t* kName = L"CDynamicBubbleMgr::OnUrlCallback";
  Log(1, __LINE__, kName, lx::FormatWin(L"[%s] mivodlg is onshow", kName));
  if (nRequestSeq != m_nRequestSeq.load()) return;  // only the last request counts
  std::weak_ptr<CDynamicBubbleMgr> wpSelf = weak_from_this();
  const LONG nState = GetUrlTaskState(pTask);

  if (nState == UrlTaskState_Done) {
    CComPtr<IUrlResponse> spResponse = GetUrlTaskResponse(pTask);
    const char* pData = nullptr;
    std::size_t nLen = 0;
    GetUrlResponseBody(spResponse, &pData, &nLen);
    std::vector<DynamicBubbleInfo> records;
    if (!_parseJsonData(pData, nLen, &records)) {
      LogFmt(3, __LINE__, kName, L"bubble json parse failed!");
      UrlErrorCode err = GetUrlTaskErrorCode(pTask);
      lx_async::PostTaskWithMode([err] { _OnSendRequestError_worker(err); }, kModeWorker);
      return;
    }
    const int nIndex = _ChooseBubble(records, bSwitch, NowSeconds(), GetBubbleIniPath());
    if (nIndex < 0) return;
    const DynamicBubbleInfo& info = records[static_cast<std::size_t>(nIndex)];
    Log(1, __LINE__, kName,
        lx::FormatWin(L"[%s] pos is %s,bubble type is %d,strtype is %s,content is %s", kName,
                      Text(info.bstrChannel).c_str(), info.nBubbleType, Text(info.bstrBubbleName).c_str(),
                      Text(info.bstrText).c_str()));
    if (info.bstrText.Length() == 0) {
      Log(3, __LINE__, kName, L"wrong because content is null");
      return;
    }
    auto spInfo = std::make_shared<DynamicBubbleInfo>(info);
    lx_async::PostToMainThread([wpSelf, spInfo] {
      if (std::shared_ptr<CDynamicBubbleMgr> spSelf = wpSelf.lock()) spSelf->_ShowBubbleData(*spInfo);
    });
  } else if (nState == UrlTaskState_Failed) {
    const int nRetry = ++m_nRetryCount;
    UrlErrorCode err = GetUrlTaskErrorCode(pTask);
    if (nRetry <= 2) {
      LogFmt(3, __LINE__, kName,
             L"频道气泡失败，发起重试请求。: nErrorCode[" + std::to_wstring(err.major) + L"] subErrorCode[" +
                 std::to_wstring(err.other) + L"]");
      // Requests are sent from the UI thread.
      lx_async::PostToMainThread([wpSelf, bSwitch] {
        if (std::shared_ptr<CDynamicBubbleMgr> spSelf = wpSelf.lock()) spSelf->_SendRequest(bSwitch);
      });
    } else {
      lx_async::PostTaskWithMode([err] { _OnSendRequestError_worker(err); }, kModeWorker);
    }
  }
}

void CDynamicBubbleMgr::_OnSendRequestError_worker(const UrlErrorCode& err) {
  LogFmt(3, __LINE__, L"CDynamicBubbleMgr::_OnSendRequestError_worker",
         L"CDynamicBubbleMgr error major[" + std::to_wstring(err.major) + L"] other[" + std::to_wstring(err.other) +
             L"]");
}

std::int64_t CDynamicBubbleMgr::ParseUtcTimeText(const std::string& strText) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, n = -1;
  if (std::sscanf(strText.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &y, &mo, &d, &h, &mi, &s, &n) != 6 || n < 0 ||
      static_cast<std::size_t>(n) != strText.size()) {
    return -1;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return -1;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return static_cast<std::int64_t>(timegm(&tm));
}

bool CDynamicBubbleMgr::_parseJsonData(const char* pData, std::size_t nLen, std::vector<DynamicBubbleInfo>* pRecords) {
  if (!pRecords) return false;
  try {
    if (GetConfigInt(L"Bubble", L"PrintJson", 0, 0) != 0) {
      Log(1, __LINE__, L"CDynamicBubbleMgr::_parseJsonData",
          lx::FormatWin(L"[%s] bubble json is %s,", L"CDynamicBubbleMgr::_parseJsonData",
                        lx::Utf8ToWide(std::string_view(pData ? pData : "", pData ? nLen : 0)).c_str()));
    }
    if (!pData || nLen == 0) return false;
    Json::Value root;
    if (!rk_json::Read(std::string_view(pData, nLen), root, L"CDynamicBubbleMgr::_parseJsonData")) return false;
    if (!root.isObject() || !root.isMember("data") || !root["data"].isArray()) return false;

    // Absent members read as 0 or ""; a value of another type throws.
    auto readInt = [](const Json::Value& item, const char* key) { return item.get(key, 0).asInt(); };
    // A number or a bool reads as its text; an array or an object throws.
    auto readText = [](const Json::Value& item, const char* key) {
      const Json::Value& v = item[key];
      return CComBSTR(lx::Utf8ToWide(v.isNull() ? std::string() : v.asString()).c_str());
    };
    auto readTime = [&readText](const Json::Value& item, const char* key) {
      const CComBSTR bstr = readText(item, key);
      return ParseUtcTimeText(lx::WideToUtf8(bstr.m_str ? bstr.m_str : L""));
    };
    std::vector<DynamicBubbleInfo> records;
    for (const Json::Value& item : root["data"]) {
      // A null element reads as one whose members are all missing: "f_enable"
      // reads 0 and it is skipped. Another kind of value cannot be read.
      if (item.isNull()) continue;
      if (!item.isObject()) return false;
      if (readInt(item, "f_enable") == 0) continue;
      DynamicBubbleInfo info;
      info.nId = readInt(item, "f_id");
      info.nLevel = readInt(item, "f_level");
      info.bstrChannel = readText(item, "f_channel_eng_name");
      readText(item, "f_channel_chn_name");
      info.bstrBubbleName = readText(item, "f_bubble_name");
      info.bstrText = readText(item, "f_text");
      info.nBubbleType = readInt(item, "f_bubble_type");
      if (item.isMember("f_jump_addr") && !item["f_jump_addr"].isNull()) {
        info.bstrJumpAddr = readText(item, "f_jump_addr");
      }
      info.nSleepDay = readInt(item, "f_sleep_day");
      info.llStartTime = readTime(item, "f_start_time");
      if (info.llStartTime == 0 || info.llStartTime == -1) continue;
      info.llStopTime = readTime(item, "f_stop_time");
      records.push_back(std::move(info));
    }
    *pRecords = std::move(records);
    return true;
  } catch (...) {
    return false;
  }
}

std::wstring CDynamicBubbleMgr::GetBubbleIniPath() {
  const CString strFolder = GetAppDataPath();
  if (strFolder.IsEmpty()) return {};
  return std::wstring(strFolder.GetString()) + L"bubble.ini";
}

int CDynamicBubbleMgr::_ChooseBubble(const std::vector<DynamicBubbleInfo>& records, BOOL bSwitch, std::int64_t llNow,
                                     const std::wstring& strIniPath) {
  int nBestLevel = -1;
  int nBestIndex = -1;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const DynamicBubbleInfo& info = records[i];
    if (info.llStartTime > llNow || info.llStopTime < llNow) continue;
    if (info.nSleepDay == 0 && !bSwitch) continue;
    wchar_t szValue[260] = {};
    GetPrivateProfileStringW(SectionOf(info.nId).c_str(), L"LastShowTime", L"0", szValue, 260, strIniPath.c_str());
    const std::int64_t llLastShow = ToInt64(szValue);
    // The product is a 32-bit value: from 24856 days on it wraps.
    const std::int64_t llSleep =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(info.nSleepDay) * kSecondsPerDay));
    if (SecondsSince(llNow, llLastShow) < llSleep) continue;
    if (nBestLevel == -1 || info.nLevel <= nBestLevel) {
      nBestLevel = info.nLevel;
      nBestIndex = static_cast<int>(i);
    }
  }
  return nBestIndex;
}

CDynamicBubbleWnd* CDynamicBubbleMgr::_CurWnd() {
  if (m_nCurType == 0) return &m_wndSingleLine;
  if (m_nCurType == 1) return &m_wndDoubleLine;
  return nullptr;
}

void CDynamicBubbleMgr::_ShowBubbleData(const DynamicBubbleInfo& info) {
  m_curBubble = info;
  if (!IsMainDialogVisible()) return;
  const HWND hDlg = business::GetMivoDlgHwnd();
  const unsigned nLen = m_curBubble.bstrText.Length();
  if (nLen > 10) {
    m_nCurType = 1;
    // A click closes (and so destroys) the window: make it again when gone.
    m_wndDoubleLine.Create(hDlg, CDynamicBubbleWnd::DoubleLine);
    m_wndDoubleLine.SetBubbleData(m_curBubble, nLen >= 21 ? TRUE : FALSE);
    m_wndSingleLine.ShowBubbleWnd(FALSE);
  } else {
    m_nCurType = 0;
    m_wndSingleLine.Create(hDlg, CDynamicBubbleWnd::SingleLine);
    m_wndSingleLine.SetBubbleData(m_curBubble, FALSE);
    m_wndDoubleLine.ShowBubbleWnd(FALSE);
  }
  // Cleared before the tab list is told: it shows the bubble at once, and
  // the new bubble then arms its own close timer, ini write and report.
  m_bCloseTimerOn = FALSE;
  if (m_pTabListInfo) m_pTabListInfo->SetBubbleChannel(m_curBubble.bstrChannel.Copy());
}

void CDynamicBubbleMgr::ShowBubble(BOOL bShow) {
  static constexpr const wchar_t* kName = L"CDynamicBubbleMgr::ShowBubble";
  Log(1, __LINE__, kName, lx::FormatWin(L"[%s] current type is %d,bshow is %d", kName, m_nCurType, bShow));
  if (CDynamicBubbleWnd* pWnd = _CurWnd()) {
    pWnd->ShowBubbleWnd(bShow);
  } else {
    m_wndSingleLine.ShowBubbleWnd(FALSE);
    m_wndDoubleLine.ShowBubbleWnd(FALSE);
  }
  if (!bShow || !m_pTabListInfo || m_bCloseTimerOn || m_curBubble.bstrText.Length() == 0) return;
  m_bCloseTimerOn = TRUE;
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), kCloseTimer);
  RkTimer::SetInterval(kCloseIntervalMs, m_timerCallback.Get(), kCloseTimer);
  if (m_wndSingleLine.IsVisible() || m_wndDoubleLine.IsVisible()) {
    const std::wstring strSection = SectionOf(m_curBubble.nId);
    const std::wstring strNow = std::to_wstring(NowSeconds());
    const std::wstring strPath = GetBubbleIniPath();
    lx_async::PostTaskWithMode(
        [strSection, strNow, strPath] {
          WritePrivateProfileStringW(strSection.c_str(), L"LastShowTime", strNow.c_str(), strPath.c_str());
        },
        kModeWorker);
  }
  ReportUserAction(L"channel_page", L"channel_public_page", L"left_navigation", m_curBubble.bstrBubbleName,
                   L"click", L"choice");
}

void CDynamicBubbleMgr::SetBubblePos(int x, int y) {
  if (CDynamicBubbleWnd* pWnd = _CurWnd()) pWnd->SetPos(x, y);
}

void CDynamicBubbleMgr::NotifyBubbleClose() {
  static constexpr const wchar_t* kName = L"CDynamicBubbleMgr::NotifyBubbleClose";
  Log(1, __LINE__, kName, lx::FormatWin(L"[%s]", kName));
  if (m_pTabListInfo) m_pTabListInfo->SetBubbleChannel(CComBSTR(L"").Detach());
  m_nCurType = -1;
}

HRESULT CDynamicBubbleMgr::OnTimer(UINT nTimerId) {
  static constexpr const wchar_t* kName = L"CDynamicBubbleMgr::OnTimer";
  if (nTimerId == kFlushTimer) {
    Log(1, __LINE__, kName, lx::FormatWin(L"[%s]  timer to flush bubble", kName));
    FlushBubbleData(FALSE);
  } else if (nTimerId == kCloseTimer) {
    Log(1, __LINE__, kName, lx::FormatWin(L"[%s]  timer to close bubble", kName));
    CDynamicBubbleWnd* pWnd = _CurWnd();
    if (pWnd && pWnd->IsMouseOver()) return 0;
    if (pWnd) pWnd->ShowBubbleWnd(FALSE);
    RkTimer::EraseTimerCallback(m_timerCallback.Get(), kCloseTimer);
    m_bCloseTimerOn = FALSE;
    NotifyBubbleClose();
  }
  return 0;
}
