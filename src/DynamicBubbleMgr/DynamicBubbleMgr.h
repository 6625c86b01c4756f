#pragma once
// Which tab bubble to show and when: asks the server for the bubble list
// when switched on and then every flush period, picks at most one record by
// its time window, its level and its sleep days against the last show on
// this machine ("bubble.ini"), fills one of two bubble windows, tells the tab
// list which channel has it and closes it after five seconds unless the
// pointer rests on it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DynamicBubbleMgr/DynamicBubbleInfo.h"
#include "DynamicBubbleMgr/DynamicBubbleWnd.h"
#include "InternalInclude/ZrDataPlugin/ZrUrlManagerProxyBindReport.h"
#include "UtilMsgEvtBase.h"

class ITabListInfo;

class CDynamicBubbleMgr : public IBubbleMgr, public std::enable_shared_from_this<CDynamicBubbleMgr> {
 public:
  CDynamicBubbleMgr();
  ~CDynamicBubbleMgr();
  CDynamicBubbleMgr(const CDynamicBubbleMgr&) = delete;
  CDynamicBubbleMgr& operator=(const CDynamicBubbleMgr&) = delete;

  // UI thread, all of them.
  void Init(ITabListInfo* pTabListInfo);
  void SwitchTimerFlush(BOOL bOn);
  void FlushBubbleData(BOOL bSwitch);
  void ShowBubble(BOOL bShow);
  void SetBubblePos(int x, int y);
  void NotifyBubbleClose() override;
  HRESULT OnTimer(UINT nTimerId);
  // The window of a layout (0 single-line, 1 double-line).
  CDynamicBubbleWnd* GetBubbleWnd(int nLayout) { return nLayout == 0 ? &m_wndSingleLine : &m_wndDoubleLine; }

  // Records of a bubble document. False, with pRecords unchanged, for a
  // document that is not JSON, has no "data" array or holds a value of the
  // wrong type; disabled records and those without a valid start time are
  // dropped.
  static bool _parseJsonData(const char* pData, std::size_t nLen, std::vector<DynamicBubbleInfo>* pRecords);
  // "%Y-%m-%dT%H:%M:%SZ" as seconds since 1970 UTC; -1 unless the whole text
  // is such a time.
  static std::int64_t ParseUtcTimeText(const std::string& strText);
  // The index of the record to show at llNow, or -1. bSwitch: the flush that
  // switching on started (only it may show a record without sleep days).
  static int _ChooseBubble(const std::vector<DynamicBubbleInfo>& records, BOOL bSwitch, std::int64_t llNow,
                           const std::wstring& strIniPath);
  // Where the shows are remembered; empty without an application-data folder.
  static std::wstring GetBubbleIniPath();

 private:
  bool _SendRequest(BOOL bSwitch);
  void _SetUrlTask(UtilZr::Network::IUrlTask* pTask);
  // Where the task service runs mode-3 tasks.
  void OnUrlCallback(UtilZr::Network::IUrlTask* pTask, unsigned nRequestSeq, BOOL bSwitch);
  void _ShowBubbleData(const DynamicBubbleInfo& info);
  static void _OnSendRequestError_worker(const UtilZr::Network::UrlErrorCode& err);
  CDynamicBubbleWnd* _CurWnd();

  std::atomic<UtilZr::Network::IUrlTask*> m_pTask{nullptr};
  // Number of the last request started; answers of any other are dropped,
  // even one that finishes before its task is kept.
  std::atomic<unsigned> m_nRequestSeq{0};
  std::atomic<int> m_nRetryCount{0};
  CDynamicBubbleWnd m_wndSingleLine;
  CDynamicBubbleWnd m_wndDoubleLine;
  ITabListInfo* m_pTabListInfo = nullptr;
  int m_nFlushTime = 3600000;
  int m_nCurType = -1;
  BOOL m_bSwitch = FALSE;
  BOOL m_bCloseTimerOn = FALSE;
  DynamicBubbleInfo m_curBubble;
  CRkTimerCallbackPtr<CDynamicBubbleMgr> m_timerCallback;
};
