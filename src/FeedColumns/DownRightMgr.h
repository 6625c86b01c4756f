#pragma once
// Whether a column's video may be downloaded, asked of the data-manager
// module's download-information manager and remembered per column, cid and
// vid for the life of the requester.
#include <map>
#include <tuple>

#include "com/Bstr.h"
#include "dromel/DownloadInfoMgr.h"
#include "win/Windows.h"

struct IDownRightMgrCallback {
  virtual void OnGetDownRight(BSTR* columnId, BSTR* cid, BSTR* vid, LONG right, BSTR* message) = 0;

 protected:
  ~IDownRightMgrCallback() = default;
};

struct DownRightInfo {
  LONG right = 0;
  CComBSTR message;
};

// The module's manager function, looked up once for the process.
struct DownloadInfoMgrEntry {
  PFN_GetDownloadInfoMgr pfnGetDownloadInfoMgr = nullptr;
  HMODULE hModule = nullptr;
};
const DownloadInfoMgrEntry* GetDownloadInfoMgrEntry();

class CDownRightMgr : public IDownInfoMgrCallback {
 public:
  explicit CDownRightMgr(IDownRightMgrCallback* requester);
  ~CDownRightMgr();
  CDownRightMgr(const CDownRightMgr&) = delete;
  CDownRightMgr& operator=(const CDownRightMgr&) = delete;

  void GetDownRightInfo(CComBSTR& columnId, CComBSTR& cid, CComBSTR& vid);

  void OnGetDownInfo(LONG requestId, BSTR* columnId, BSTR* cid, BSTR* vid, LONG right, BSTR* message) override;
  void OnDownInfoNotify2(BSTR*, BSTR*, BSTR*, LONG) override {}
  void OnDownInfoNotify3(LONG, void*) override {}

 private:
  // Keyed by the three values themselves, so ids holding "_" cannot collide.
  using DownRightKey = std::tuple<std::wstring, std::wstring, std::wstring>;
  static DownRightKey MakeDownRightKey(BSTR columnId, BSTR cid, BSTR vid);
  void CacheDownRight(const DownRightKey& key, LONG right, BSTR message);
  static IDownloadInfoMgr* Manager();

  CComBSTR m_bstrColumnId;
  CComBSTR m_bstrCid;
  CComBSTR m_bstrVid;
  LONG m_lPendingRequestId = 0;
  IDownRightMgrCallback* m_pRequester;
  std::map<DownRightKey, DownRightInfo> m_mapDownRight;
};
