#include "dromel/DownloadInfoMgr.h"
#include "com/ModuleNames.h"

#include <algorithm>
#include <mutex>

#include "win/Modules.h"

namespace {

class CDownloadInfoMgr : public IDownloadInfoMgr {
 public:
  LONG RequestDownInfo(IDownInfoMgrCallback* callback, BSTR* columnId, BSTR* cid, BSTR* vid) override {
    if (!callback) return 0;
    std::lock_guard lock(m_mutex);
    const LONG id = ++m_nextId;
    m_pending.push_back({id, callback, Text(columnId), Text(cid), Text(vid)});
    return id;
  }

  void RemoveCallback(IDownInfoMgrCallback* callback) override {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_pending, [&](const lx::plat::DownInfoRequest& r) { return r.callback == callback; });
  }

  std::vector<lx::plat::DownInfoRequest> Pending() {
    std::lock_guard lock(m_mutex);
    return m_pending;
  }

  bool Answer(LONG id, LONG right, const std::wstring& message) {
    lx::plat::DownInfoRequest request;
    {
      std::lock_guard lock(m_mutex);
      auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const auto& r) { return r.id == id; });
      if (it == m_pending.end()) return false;
      request = *it;
      m_pending.erase(it);
    }
    CComBSTR column(request.columnId), cid(request.cid), vid(request.vid), msg(message);
    request.callback->OnGetDownInfo(id, &column.m_str, &cid.m_str, &vid.m_str, right, &msg.m_str);
    return true;
  }

  void Reset() {
    std::lock_guard lock(m_mutex);
    m_pending.clear();
    m_nextId = 0;
  }

 private:
  static std::wstring Text(BSTR* s) { return (s && *s) ? std::wstring(*s, SysStringLen(*s)) : std::wstring(); }

  std::mutex m_mutex;
  LONG m_nextId = 0;
  std::vector<lx::plat::DownInfoRequest> m_pending;
};

CDownloadInfoMgr& Manager() {
  static CDownloadInfoMgr* manager = new CDownloadInfoMgr();
  return *manager;
}

const bool g_registered = (lx::plat::RegisterModuleExport(kDromelModuleName, "GetDownloadInfoMgr",
                                                          reinterpret_cast<FARPROC>(&GetDownloadInfoMgr)),
                           true);

}  // namespace

extern "C" IDownloadInfoMgr* GetDownloadInfoMgr() { return &Manager(); }

namespace lx::plat {

std::vector<DownInfoRequest> PendingDownInfoRequests() { return Manager().Pending(); }
bool AnswerDownInfoRequest(LONG id, LONG right, const std::wstring& message) {
  return Manager().Answer(id, right, message);
}
void ResetDownloadInfoMgr() { Manager().Reset(); }

}  // namespace lx::plat
