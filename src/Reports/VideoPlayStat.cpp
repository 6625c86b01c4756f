#include "Reports/VideoPlayStat.h"
#include "com/ModuleNames.h"

#include <cstdlib>
#include <mutex>

#include "com/Text.h"
#include "keylo/LoginService.h"
#include "kestle/UserData.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "win/CrtRandom.h"
#include "win/SystemTime.h"
#include "win/Time.h"

namespace {

constexpr const wchar_t* kTimerSinkName = L"CPlayProcessStat::CMivoTimerEvent";
constexpr LONG kOnlineTimerMs = 300000;
constexpr int kCheckKeyReportCode = 6;

#define LX_PLAYSTAT_LOG(level, func, ...)                                                                         \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, level, "Include/PlayStat/VideoPlayStat", __LINE__, func, \
                    __VA_ARGS__)

// One value inside a report query: encoded, so it cannot add parameters.
CString Enc(const CString& value) { return base::FormUrlEncode(value, 65001); }

// The process keeps the object; a failed creation is tried again.
template <typename I>
I* CreateOncePerProcess(LPCWSTR module, REFCLSID clsid) {
  static std::mutex lock;
  static CComPtr<I> service;
  std::lock_guard guard(lock);
  if (!service)
    FileCoCreateInstance(module, clsid, nullptr, CLSCTX_ALL, __uuidof(I), reinterpret_cast<void**>(&service.p));
  return service.p;
}

// Milliseconds of the system time.
ULONGLONG NowMs() {
  FILETIME ft{};
  GetSystemTimeAsFileTime(&ft);
  return ((static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime) / 10000;
}
ULONGLONG NowSeconds() { return GetTickCount64() / 1000; }

LONG MembershipLevel() {
  CComPtr<IMivoUserData> data = lx_play_stat::GetUserDataService();
  LONG level = 0;
  if (data) data->GetMembershipLevel(&level);
  return level;
}

}  // namespace

namespace lx_play_stat {

std::shared_ptr<AllVideoInfoPtrWrapper> GetAllVideoInfo() {
  auto wrapper = std::make_shared<AllVideoInfoPtrWrapper>();
  if (business::IsMainPlayerEnablePlxPlayer()) {
    wrapper->nKind = 2;
    wrapper->spKit.p = business::GetCurrentIBscAllVideoInfo();
    if (!wrapper->spKit) return nullptr;
  } else {
    wrapper->nKind = 1;
    wrapper->spHost.p = Lx_GetCurrentIAllVideoInfo();
    if (!wrapper->spHost) return nullptr;
  }
  return wrapper;
}

std::shared_ptr<VideoInfoPtrWrapper> GetCurrentVideoInfo() {
  auto all = GetAllVideoInfo();
  if (!all) return nullptr;
  auto info = std::make_shared<VideoInfoPtrWrapper>();
  info->nKind = all->nKind;
  if (all->nKind == 2)
    all->spKit->GetCurrentVideoInfo(&info->spKit.p);
  else
    all->spHost->GetCurrentVideoInfo(&info->spHost.p);
  if (!info->HoldsObject()) return nullptr;
  return info;
}

bool HasCurrentVideo() {
  auto info = GetCurrentVideoInfo();
  if (!info) return false;
  BOOL has = FALSE;
  if (info->spKit) info->spKit->HasVideo(&has);
  if (info->spHost) info->spHost->HasVideo(&has);
  return has != FALSE;
}

int GetCurrentVideoKind() {
  auto info = GetCurrentVideoInfo();
  if (!info) return 0;
  LONG kind = 0;
  if (info->spHost) {
    info->spHost->GetVideoKind(&kind);
    return kind;
  }
  info->spKit->GetVideoKind(&kind);
  switch (kind) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 10;
    default: return 0;
  }
}

int GetCurrentVideoPayValue() {
  auto info = GetCurrentVideoInfo();
  if (!info) return 0;
  if (!info->HoldsObject()) return -1;
  LONG pay = 0;
  if (info->spHost) info->spHost->GetPayValue(&pay);
  if (info->spKit) info->spKit->GetPayValue(&pay);
  return pay;
}

int GetPayType() {
  LX_PLAYSTAT_LOG(1, L"lx_play_stat::GetPayType", L"[info][%s]Enter!", L"lx_play_stat::GetPayType");
  if (!HasCurrentVideo()) return 0;
  switch (GetCurrentVideoKind()) {
    case 1: return GetCurrentVideoPayValue() != 0 ? 1 : 2;
    case 2: return IsVipUser() ? 2 : 1;
    default: return 9;
  }
}

int IsUserLoggedIn() {
  CComPtr<IMivoLoginService> login = GetLoginService();
  LONG state = 0;
  if (login) login->GetLoginState(&state);
  return state;
}

IMivoLoginService* GetLoginService() {
  return CreateOncePerProcess<IMivoLoginService>(kKeyloModuleName, CLSID_MivoLoginService);
}

IMivoUserData* GetUserDataService() {
  return CreateOncePerProcess<IMivoUserData>(kKestleModuleName, CLSID_MivoUserData);
}

bool IsVipUser() { return MembershipLevel() > 0; }

LONG GetMembershipLevel() { return MembershipLevel(); }

CString GetQueryPair(const CString& text, const wchar_t* key) {
  CString value;
  if (!key || !base::GetKeyValue(text, key, value, L'&')) return CString();
  return CString(key) + value;
}

CString GetDeviceGuidText() {
  static const CString guid = [] {
    char buf[129] = {};
    int nSize = sizeof buf;
    GetUserGuid(buf, &nSize);
    return CString(lx::Utf8ToWide(buf));
  }();
  return guid;
}

}  // namespace lx_play_stat

CVodPlayStat::CVodPlayStat() {
  GetStatisticInst(&m_spStatistic.p);
  CComPtr<IMivoCommand> command;
  GetCommuInst(&command.p);
  if (command) command->GetTimerService(&m_spTimer.p);
  if (m_spTimer) Advise(m_spTimer, kTimerSinkName);
}

CVodPlayStat::~CVodPlayStat() { Uninit(); }

void CVodPlayStat::Uninit() {
  if (m_spTimer) {
    if (m_lTimerId) m_spTimer->KillTimer(m_lTimerId);
    m_lTimerId = 0;
    Unadvise(m_spTimer, kTimerSinkName);
    m_spTimer->Close();
    m_spTimer.Release();
  }
  ClearPlay();
}

void CVodPlayStat::ClearPlay() {
  m_strVid.Empty();
  m_strCid.Empty();
  m_strFormatName.Empty();
  m_strPlayId.Empty();
  m_strRecInfo.Empty();
  m_strSourceTag.Empty();
  m_strExtraParams.Empty();
  m_uAdDuration = 0;
}

ULONGLONG CVodPlayStat::Accumulate(int nKey, bool bRestart) {
  Timing& t = m_mapTiming[nKey];
  const ULONGLONG now = NowMs();
  // A clock set back while it ran adds nothing instead of wrapping.
  if (t.ullStart != 0 && now > t.ullStart) t.ullAccumulated += now - t.ullStart;
  t.ullStart = bRestart ? now : 0;
  return t.ullAccumulated;
}

CString CVodPlayStat::BuildReportHeader(UINT nCmd) const {
  CString s;
  s.Format(L"cmd=%u&vtype=8&nettype=100&freetype=0", nCmd);
  s.AppendFormat(L"&cid=%s", Enc(m_strCid).GetString());
  s.AppendFormat(L"&videoid=%s", Enc(m_strVid).GetString());
  s.AppendFormat(L"&formatname=%s", Enc(m_strFormatName).GetString());
  s.AppendFormat(L"&srctag=%s", Enc(m_strSourceTag).GetString());
  s.AppendFormat(L"&playid=%s", Enc(m_strPlayId).GetString());
  s.AppendFormat(L"&seq=%u", m_nSeq);
  s.AppendFormat(L"&%s", m_strExtraParams.GetString());
  s.AppendFormat(L"&channel=%s", Enc(business::GetChannelInfo()).GetString());
  s.AppendFormat(L"&playno=%d", m_nPlayNo);
  s.AppendFormat(L"&playertype=%d", m_nPlayerType);
  s.AppendFormat(L"&tpay=%d", lx_play_stat::GetPayType());
  s.AppendFormat(L"&isvip=%d", MembershipLevel() > 0 ? 1 : 0);
  s.AppendFormat(L"&rec_info=%s", Enc(m_strRecInfo).GetString());
  s.AppendFormat(L"&int1=%d", m_nRawPlayType);
  return s;
}

CString CVodPlayStat::BuildCheckKeyParams(const CString& strVid) const {
  CComPtr<IMivoUserData> data;
  FileCoCreateInstance(kKestleModuleName, CLSID_MivoUserData, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IMivoUserData),
                       reinterpret_cast<void**>(&data.p));
  CComBSTR loginType, account;
  if (data) {
    data->GetMainLoginType(&loginType.m_str);
    if (loginType.Length() > 0) data->GetMainLoginAccount(&account.m_str);
  }
  // The C runtime's clock, which a host run or a test may fix.
  const long long cts = lx::crt::Time64();
  std::srand(static_cast<unsigned>(GetTickCount()));
  CString randflag;
  randflag.Format(L"%d", std::rand());

  auto narrow = [](const wchar_t* s) { return lx::WideToUtf8(s ? s : L""); };
  std::string key;
  GetZorbInfoKey(kCheckKeyReportCode, cts, narrow(account.m_str), narrow(randflag), narrow(lx_play_stat::GetDeviceGuidText()),
                 narrow(strVid), key);
  const CString checkKey = Utf8ToWS(key.c_str());
  const CString type = loginType.Length() > 0 ? CString(loginType.m_str) : CString(L"none");
  CString s;
  s.Format(L"&cky=%s&cts=%I64d&randflag=%s&login_type=%s", checkKey.GetString(), cts, randflag.GetString(),
           Enc(type).GetString());
  return s;
}

CString CVodPlayStat::BuildExtraParams(const CString& strExtra, const CString& strSourceTag) const {
  CString extra = strExtra;
  if (strSourceTag.Find(L"player.next.auto.new") >= 0 || strSourceTag.Find(L"player.next.manual.new") >= 0) {
    const CString source = Kiro_GetSourceInfo();
    for (const auto& [sourceKey, extraKey] : {std::pair{L"sourcevid=", L"sourcevid="}, {L"sourcecid=", L"sourcecid="}}) {
      CString sourceValue, extraValue;
      base::GetKeyValue(source, sourceKey, sourceValue, L'&');
      base::GetKeyValue(extra, extraKey, extraValue, L'&');
      if (!sourceValue.IsEmpty() && !extraValue.IsEmpty()) extra.Replace(extraValue, sourceValue);
    }
  } else if (strSourceTag.Find(L"player.play.local") >= 0) {
    extra += L"scene=DOWNLOAD";
  }
  extra.Replace(L"&playstatisic=", L"&");
  extra.Replace(L"&isfromselection=1&", L"&");
  extra.Replace(L"&isfromselection=2&", L"&");
  const CString cmdPair = lx_play_stat::GetQueryPair(extra, L"&cmd=");
  if (!cmdPair.IsEmpty()) extra.Replace(cmdPair, L"");
  extra.AppendFormat(L"&curPageContinusPlayNum=%d", Kiro_getcurPageContinusPlayNum());
  return extra;
}

void CVodPlayStat::SendReport(LONG nType, const CString& strText) {
  if (!m_spStatistic) return;
  CString text = strText;
  while (text.Find(L"&&") >= 0) text.Replace(L"&&", L"&");
  CComBSTR bstr(text.GetString());
  m_spStatistic->SendStatistic(nType, bstr.m_str);
}

void CVodPlayStat::StartOnlineTimer() {
  if (!m_spTimer) return;
  if (m_lTimerId) m_spTimer->KillTimer(m_lTimerId);
  m_lTimerId = 0;
  m_spTimer->SetTimer(kOnlineTimerMs, &m_lTimerId);
}

void CVodPlayStat::VideoStart(LPCWSTR szCid, LPCWSTR szVid, LPCWSTR szFormatName, int nPlayType, LPCWSTR szSourceTag,
                              LPCWSTR szExtraParams, LPCWSTR szPlayId, LPCWSTR szRecInfo) {
  m_bPlaySuccess = 0;
  m_strFormatName = szFormatName;
  ++m_nPlayNo;
  m_nSeq = 0;
  m_strCid = szCid;
  m_strVid = szVid;
  m_nPlayerType = nPlayType == 5 ? 1 : nPlayType;
  m_nRawPlayType = nPlayType;
  m_strPlayId = szPlayId;
  m_strRecInfo = szRecInfo;
  m_strSourceTag = szSourceTag;
  m_strExtraParams = BuildExtraParams(base::URLDecodeUTF8(szExtraParams), m_strSourceTag);

  SendReport(1, BuildReportHeader(204) + BuildCheckKeyParams(m_strVid));
  ++m_nSeq;

  m_mapTiming.clear();
  m_mapTiming[kTimingSinceStart] = Timing{NowMs(), 0};

  if (lx_play_stat::IsUserLoggedIn() == 3) {
    m_ullOnlineStart = NowSeconds();
    if (m_ullLastOnlineReport == 0) m_ullLastOnlineReport = m_ullOnlineStart;
    StartOnlineTimer();
  }
}

void CVodPlayStat::AdPlaySucc(UINT uDuration) {
  if (m_strVid.IsEmpty()) return;
  m_uAdDuration = uDuration == 0 ? 1 : uDuration;
  CString text = BuildReportHeader(248);
  text.AppendFormat(L"&adduration=%u", m_uAdDuration);
  LX_PLAYSTAT_LOG(1, L"CVodPlayStat::AdPlaySucc",
                  L"datacheck----begin[%s] cmd=%d, adduration=%u, playertype=%d, playtypeforcheck=%d",
                  L"CVodPlayStat::AdPlaySucc", 248, m_uAdDuration, m_nPlayerType, m_nRawPlayType);
  SendReport(1, text);
  ++m_nSeq;
}

void CVodPlayStat::ReportElapsedTime() {
  if (m_strVid.IsEmpty()) return;
  m_bPlaySuccessPending = 1;
  const ULONGLONG elapsed = Accumulate(kTimingSinceStart, true);
  CString text = BuildReportHeader(205);
  text.AppendFormat(L"&ltime=%I64d", static_cast<long long>(elapsed));
  SendReport(1, text);
  ++m_nSeq;
}

void CVodPlayStat::ReportPendingPlaySuccess() {
  if (m_bPlaySuccessPending != 1) return;
  m_bPlaySuccessPending = 0;
  PlaySuccess();
}

void CVodPlayStat::PlaySuccess() {
  if (m_strVid.IsEmpty()) return;
  m_bPlaySuccess = 1;
  const ULONGLONG ltime = Accumulate(kTimingSinceStart, true);
  Timing& playing = m_mapTiming[kTimingPlaying];
  playing.ullStart = NowMs();
  CString text = BuildReportHeader(245);
  text.AppendFormat(L"&ltime=%I64d", static_cast<long long>(ltime));
  text.AppendFormat(L"&adduration=%u", m_uAdDuration);
  LX_PLAYSTAT_LOG(1, L"CVodPlayStat::PlaySuccess",
                  L"datacheck----begin[%s] cmd=%d, adduration=%u, playertype=%d, playtypeforcheck=%d",
                  L"CVodPlayStat::PlaySuccess", 245, m_uAdDuration, m_nPlayerType, m_nRawPlayType);
  SendReport(1, text);
  ++m_nSeq;
}

void CVodPlayStat::StopPlayTiming() {
  if (m_strVid.IsEmpty()) return;
  Accumulate(kTimingPlaying, false);
}

void CVodPlayStat::VideoStop(UINT uExitTime, int nForce) {
  if (m_strVid.IsEmpty() && nForce == 0) return;
  const ULONGLONG total = Accumulate(kTimingSinceStart, true);
  const ULONGLONG pure = Accumulate(kTimingPlaying, true);
  m_mapTiming[kTimingPlaying] = Timing();
  LX_PLAYSTAT_LOG(1, L"CVodPlayStat::VideoStop",
                  L"datacheck----end[%s] cmd=%d, total_time=%I64d, m_bPlaySuccess=%d, cid=%s, vid=%s",
                  L"CVodPlayStat::VideoStop", 206, static_cast<long long>(pure), m_bPlaySuccess, m_strCid.GetString(),
                  m_strVid.GetString());
  CString text = BuildReportHeader(206);
  text.AppendFormat(L"&ltime=%I64d", static_cast<long long>(total));
  text.AppendFormat(L"&playfail=%lu", static_cast<unsigned long>(m_bPlaySuccess ? 0 : 1));
  text.AppendFormat(L"&puretime=%I64d", static_cast<long long>(pure));
  text.AppendFormat(L"&exit_time=%lu", static_cast<unsigned long>(uExitTime));
  SendReport(1, text);
  ++m_nSeq;

  if (m_ullLastOnlineReport != 0 && lx_play_stat::IsUserLoggedIn() == 3)
    StatPlayTime(NowSeconds() - m_ullLastOnlineReport);
  if (m_spTimer && m_lTimerId) {
    m_spTimer->KillTimer(m_lTimerId);
    m_lTimerId = 0;
    m_ullOnlineStart = 0;
    m_ullLastOnlineReport = 0;
  }
  ClearPlay();
}

void CVodPlayStat::StatPlayTime(ULONGLONG ullSeconds) {
  if (lx_play_stat::IsUserLoggedIn() != 3) {
    LX_PLAYSTAT_LOG(1, L"CVodPlayStat::StatPlayTime", L"[%s]Enter,未登录,不统计在线时长", L"CVodPlayStat::StatPlayTime");
    return;
  }
  if (m_ullOnlineStart == 0) return;
  const ULONGLONG now = NowSeconds();
  m_ullLastOnlineReport = now;
  CString text;
  text.Format(L"vid=%s&platform=6&tpay=%d&isvip=%d&bi=%d&abi=%d&type=2&channel=%s", Enc(m_strVid).GetString(),
              lx_play_stat::GetPayType(), lx_play_stat::IsVipUser() ? 1 : 0, static_cast<int>(ullSeconds),
              static_cast<int>(now - m_ullOnlineStart), Enc(business::GetChannelInfo()).GetString());
  text += BuildCheckKeyParams(m_strVid);
  SendReport(9, text);
}

void CVodPlayStat::OnTimer(LONG lTimerId) {
  if (lTimerId == 0 || lTimerId != m_lTimerId) return;
  StartOnlineTimer();
  StatPlayTime(300);
}
