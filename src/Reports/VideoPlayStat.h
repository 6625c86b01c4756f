#pragma once
// Statistics of one on-demand play in an inline player, and the helpers
// that tell reports about the main player's video and the user.
#include <map>
#include <memory>

#include "HostEvents/MivoTimerEvent.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "ledger/MainPlayer.h"
#include "tallow/MivoCommand.h"
#include "tallow/PlayerInfo.h"
#include "tallow/Statistic.h"

struct IMivoLoginService;
struct IMivoUserData;

namespace lx_play_stat {

// The main player's all-video information: kind 1 from the host, kind 2
// from the player kit.
struct AllVideoInfoPtrWrapper {
  int nKind = 0;
  CComPtr<IMivoAllVideoInfo> spHost;
  CComPtr<IBscAllVideoInfo> spKit;
};
struct VideoInfoPtrWrapper {
  int nKind = 0;
  CComPtr<IMivoVideoInfo> spHost;
  CComPtr<IBscVideoInfo> spKit;
  bool HoldsObject() const { return spHost || spKit; }
};

std::shared_ptr<AllVideoInfoPtrWrapper> GetAllVideoInfo();
std::shared_ptr<VideoInfoPtrWrapper> GetCurrentVideoInfo();
bool HasCurrentVideo();
// 0 none, 1 on demand, 2 live, 10 carousel.
int GetCurrentVideoKind();
int GetCurrentVideoPayValue();
// 0 no video; on demand 1 paid, 2 free; live 2 for a vip, else 1; else 9.
int GetPayType();
// The login state (3 logged in); 0 without the login service.
int IsUserLoggedIn();
bool IsVipUser();
// The process-wide login service, made on first use and kept; null while
// it cannot be made (a later call tries again). Callers hold their own
// reference around a query.
IMivoLoginService* GetLoginService();
// The process-wide user-data service, made on first use and kept; null
// while it cannot be made (a later call tries again). Callers hold their
// own reference around a query.
IMivoUserData* GetUserDataService();
// The user-data service's membership level; 0 without the service.
LONG GetMembershipLevel();
// The key and its value up to the next "&" ("&cmd=12"); empty when absent.
CString GetQueryPair(const CString& text, const wchar_t* key);
CString GetDeviceGuidText();

}  // namespace lx_play_stat

using lx_play_stat::GetLoginService;
using lx_play_stat::GetUserDataService;
using lx_play_stat::IsUserLoggedIn;
using lx_play_stat::IsVipUser;

class CVodPlayStat : public CMivoTimerEvent {
 public:
  CVodPlayStat();
  ~CVodPlayStat() override;
  CVodPlayStat(const CVodPlayStat&) = delete;
  CVodPlayStat& operator=(const CVodPlayStat&) = delete;

  void VideoStart(LPCWSTR szCid, LPCWSTR szVid, LPCWSTR szFormatName, int nPlayType, LPCWSTR szSourceTag,
                  LPCWSTR szExtraParams, LPCWSTR szPlayId, LPCWSTR szRecInfo);
  void AdPlaySucc(UINT uDuration);
  void ReportElapsedTime();
  void ReportPendingPlaySuccess();
  void StopPlayTiming();
  void VideoStop(UINT uExitTime, int nForce);
  void OnTimer(LONG lTimerId) override;
  void Uninit();

 private:
  // A start of 0 means stopped.
  struct Timing {
    ULONGLONG ullStart = 0;
    ULONGLONG ullAccumulated = 0;
  };
  enum { kTimingSinceStart = 4, kTimingPlaying = 3 };

  void PlaySuccess();
  void StatPlayTime(ULONGLONG ullSeconds);
  CString BuildReportHeader(UINT nCmd) const;
  CString BuildCheckKeyParams(const CString& strVid) const;
  CString BuildExtraParams(const CString& strExtra, const CString& strSourceTag) const;
  void SendReport(LONG nType, const CString& strText);
  ULONGLONG Accumulate(int nKey, bool bRestart);
  void StartOnlineTimer();
  void ClearPlay();

  CComPtr<IStatistic> m_spStatistic;
  CComPtr<IMivoTimer> m_spTimer;
  CString m_strCid, m_strVid, m_strFormatName, m_strPlayId, m_strRecInfo;
  int m_nPlayerType = 0;
  int m_nRawPlayType = 0;
  int m_nPlayNo = 0;
  UINT m_nSeq = 0;
  UINT m_uAdDuration = 0;
  LONG m_lTimerId = 0;
  ULONGLONG m_ullOnlineStart = 0;
  ULONGLONG m_ullLastOnlineReport = 0;
  CString m_strSourceTag, m_strExtraParams;
  BOOL m_bPlaySuccessPending = 1;
  BOOL m_bPlaySuccess = 0;
  std::map<int, Timing> m_mapTiming;
};
