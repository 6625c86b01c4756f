/*
 * Answers download-right queries from a per-object cache or, on a miss, through a manager function
 * looked up in another module. GetDownRightInfo stores the ids asked for, then either calls the
 * requester back at once or sends a request and keeps its id. OnGetDownInfo caches every answer
 * that arrives but passes on only the one matching that id. The requester is held as a plain
 * pointer, so it must stay valid while answers can arrive.
 */
#include "FeedColumns/DownRightMgr.h"

#include <atomic>
#include <mutex>

#include "com/ModuleNames.h"

#include "scrivo/KiroLog.h"
#include "win/Modules.h"

namespace {

// The length comes from the BSTR itself, so embedded null characters are kept; a null BSTR gives
// the same key part as an empty one.
std::wstring Text(BSTR s) { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }
BSTR Deref(BSTR* s) { return s ? *s : nullptr; }

}  // namespace

namespace {
std::mutex g_lockDownloadInfoMgrEntry;
// The module is never unloaded: the entry is filled once in the library's own
// storage and its address published after it.
DownloadInfoMgrEntry g_downloadInfoMgrEntry;
std::atomic<const DownloadInfoMgrEntry*> g_pDownloadInfoMgrEntry{nullptr};
}  // namespace

const DownloadInfoMgrEntry* GetDownloadInfoMgrEntry() {
  const DownloadInfoMgrEntry* pEntry = g_pDownloadInfoMgrEntry.load(std::memory_order_acquire);
  if (pEntry) return pEntry;
  std::lock_guard<std::mutex> lock(g_lockDownloadInfoMgrEntry);
  // Read again under the lock, as another thread may have filled the entry since the first load.
  pEntry = g_pDownloadInfoMgrEntry.load(std::memory_order_relaxed);
  if (!pEntry) {
    DownloadInfoMgrEntry& entry = g_downloadInfoMgrEntry;
    entry.hModule = GetModuleHandleW(kDromelModuleName);
    if (!entry.hModule) entry.hModule = LoadLibraryW(kDromelModuleName);
    if (entry.hModule)
      entry.pfnGetDownloadInfoMgr =
          reinterpret_cast<PFN_GetDownloadInfoMgr>(GetProcAddress(entry.hModule, "GetDownloadInfoMgr"));
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // Published even when the module or function was not found: later calls then get a null
    // function pointer and do not look again.
    pEntry = &entry;
    g_pDownloadInfoMgrEntry.store(pEntry, std::memory_order_release);
  }
  return pEntry;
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
  // Cleared first, so an answer to the earlier request no longer matches, even when this query is
  // served from the cache.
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
  // If request 7 is followed by request 8, answer 7 is cached but not passed on; 0 stands for
  // nothing pending.
  if (requestId != m_lPendingRequestId || requestId == 0) return;
  CComBSTR msg(Text(Deref(message)));
  if (m_pRequester)
    m_pRequester->OnGetDownRight(&m_bstrColumnId.m_str, &m_bstrCid.m_str, &m_bstrVid.m_str, right, &msg.m_str);
}
