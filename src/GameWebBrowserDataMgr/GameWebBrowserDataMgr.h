#pragma once
// The game web-window list: which addresses in browser-hosted pages are
// game pages that open in a window of their own, and how that window looks.
// Fetched from the server, kept as records sorted longest address first,
// and looked up by URL on the UI thread.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "HostEvents/MivoCommandEvent.h"
#include "InternalInclude/ZrDataPlugin/ZrUrlManagerProxyBindReport.h"

struct GameJumpWndInfo {
  std::wstring game_addr;
  std::wstring game_name;
  int enable_min_limit = 0;
  int min_width = 0;
  int min_height = 0;
  int default_width = 0;
  int default_height = 0;
  int is_corner = 0;
};

class CGameWebBrowserDataMgr : public CMivoCommandEvent, public std::enable_shared_from_this<CGameWebBrowserDataMgr> {
 public:
  // Connects the command-event sink; the destructor disconnects it.
  CGameWebBrowserDataMgr();
  ~CGameWebBrowserDataMgr() override;

  // UI thread. Requests the list when the host's main dialog is visible.
  void FlushData();
  // A copy of the record at nIndex; empty without a list or out of range.
  std::shared_ptr<GameJumpWndInfo> GetGameJumpWndInfo(int nIndex);
  // The first record (longest address first) whose address occurs in the
  // URL; -1 when none does or there is no list.
  int FindGameJumpWndIndex(const std::wstring& strUrl);

  void OnNetConnectionChanged(VARIANT_BOOL vbConnected) override;

  // Parses the list into pRecords, longest address first. False, with
  // pRecords unchanged, for a document that is not JSON, has no "data" array,
  // or holds a value of the wrong type; records whose "is_open_in_pc_client"
  // is 0 or missing are dropped.
  static BOOL _parseJsonData(const char* pData, std::size_t nLen, std::vector<GameJumpWndInfo>* pRecords);

 private:
  BOOL _SendRequest(const std::weak_ptr<CGameWebBrowserDataMgr>& wpSelf);
  // Where the task service runs mode-3 tasks.
  void OnUrlCallback(UtilZr::Network::IUrlTask* pTask, unsigned nRequestSeq);
  void _OnSendRequestError(const UtilZr::Network::UrlErrorCode& err);
  void _SetUrlTask(UtilZr::Network::IUrlTask* pTask);

  std::atomic<UtilZr::Network::IUrlTask*> m_pUrlTask{nullptr};
  std::atomic<int> m_nRetryCount{0};
  std::shared_ptr<std::vector<GameJumpWndInfo>> m_spRecords;
  // Number of the last request started (UI thread); answers of any other
  // request are dropped, even one that finishes before its task is kept.
  std::atomic<unsigned> m_nRequestSeq{0};
  // Request number of the list in m_spRecords (UI thread).
  unsigned m_nPublishedSeq = 0;
  CComPtr<IMivoCommand> m_spCommand;
};
