#include "FeedColumns/DownRightMgr.h"
#include "com/ModuleNames.h"

#include "scrivo/KiroLog.h"
#include "win/Modules.h"

namespace {

std::wstring Text(BSTR s) { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }
BSTR Deref(BSTR* s) { return s ? *s : nullptr; }

}  // namespace

// The entry lives as long as the library: a function-local static is made
// once, thread-safely, and goes with the library when it is unloaded.
const DownloadInfoMgrEntry* GetDownloadInfoMgrEntry() {
  static const DownloadInfoMgrEntry s_entry = [] {
    DownloadInfoMgrEntry entry;
    entry.hModule = GetModuleHandleW(kDromelModuleName);
    if (!entry.hModule) entry.hModule = LoadLibraryW(kDromelModuleName);
    if (entry.hModule)
      entry.pfnGetDownloadInfoMgr =
          reinterpret_cast<PFN_GetDownloadInfoMgr>(GetProcAddress(entry.hModule, "GetDownloadInfoMgr"));
    return entry;
  }();
  return &s_entry;
}

CDownRightMgr::CDownRightMgr(IDownRightMgrCallback* requester) : m_pRequester(requester) {}

CDownRightMgr::~CDownRightMgr() {
  if (IDownloadInfoMgr* manager = Manager()) manager->RemoveCallback(this);
}

IDownloadInfoMgr* CDownRightMgr::Manager() {
  const DownloadInfoMgrEntry* entry = GetDownloadInfoMgrEntry();
  return (entry && entry->pfnGetDownloadInfoMgr) ? entry->pfnGetDownloadInfoMgr() : nullptr;
}

CDownRightMgr::DownRightKey CDownRightMgr::MakeDownRightKey(BSTR columnId, BSTR cid, BSTR vid) {
  return {Text(columnId), Text(cid), Text(vid)};
}

void CDownRightMgr::CacheDownRight(const DownRightKey& key, LONG right, BSTR message) {
  DownRightInfo& info = m_mapDownRight[key];
  info.right = right;
  info.message = CComBSTR(Text(message));
}

void CDownRightMgr::GetDownRightInfo(CComBSTR& columnId, CComBSTR& cid, CComBSTR& vid) {
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "Include/DownRightMgr", __LINE__,
                    L"CDownRightMgr::GetDownRightInfo", L"[%s]columnid=%s,cid=%s,vid=%s",
                    L"CDownRightMgr::GetDownRightInfo", columnId.m_str ? columnId.m_str : L"",
                    cid.m_str ? cid.m_str : L"", vid.m_str ? vid.m_str : L"");
  m_lPendingRequestId = 0;
  m_bstrColumnId = columnId;
  m_bstrCid = cid;
  m_bstrVid = vid;

  const auto it = m_mapDownRight.find(MakeDownRightKey(m_bstrColumnId.m_str, m_bstrCid.m_str, m_bstrVid.m_str));
  if (it != m_mapDownRight.end()) {
    CComBSTR message = it->second.message;
    if (m_pRequester)
      m_pRequester->OnGetDownRight(&m_bstrColumnId.m_str, &m_bstrCid.m_str, &m_bstrVid.m_str, it->second.right,
                                   &message.m_str);
    return;
  }
  IDownloadInfoMgr* manager = Manager();
  if (!manager) return;
  m_lPendingRequestId = manager->RequestDownInfo(this, &m_bstrColumnId.m_str, &m_bstrCid.m_str, &m_bstrVid.m_str);
}

void CDownRightMgr::OnGetDownInfo(LONG requestId, BSTR* columnId, BSTR* cid, BSTR* vid, LONG right, BSTR* message) {
  CacheDownRight(MakeDownRightKey(Deref(columnId), Deref(cid), Deref(vid)), right, Deref(message));
  if (requestId != m_lPendingRequestId || requestId == 0) return;
  CComBSTR msg(Text(Deref(message)));
  if (m_pRequester)
    m_pRequester->OnGetDownRight(&m_bstrColumnId.m_str, &m_bstrCid.m_str, &m_bstrVid.m_str, right, &msg.m_str);
}
