#include "dromel/PictureService.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "dromel/DromelDataManager.h"

namespace {

bool IsWebAddress(const std::wstring& url) {
  return url.rfind(L"http://", 0) == 0 || url.rfind(L"https://", 0) == 0;
}

bool FileExists(const std::wstring& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(lx::WideToUtf8(path)), ec);
}

// The last path segment of a URL, without query or fragment.
std::wstring FileNameOf(const std::wstring& url) {
  std::wstring path = url.substr(0, url.find_first_of(L"?#"));
  std::size_t slash = path.find_last_of(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

class CPicDownloadService : public lx::com::TComObject<CPicDownloadService, IPicDownloadService> {
 public:
  static CPicDownloadService* Instance() {
    static CPicDownloadService* service = CreateInstance();
    return service;
  }

  STDMETHODIMP GetCachedPicPath(LPCWSTR pszUrl, BSTR* pLocalPath) override {
    if (!pLocalPath) return E_POINTER;
    *pLocalPath = nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_cache.find(pszUrl ? pszUrl : L"");
    if (it == m_cache.end()) return S_FALSE;
    *pLocalPath = SysAllocString(it->second.c_str());
    return S_OK;
  }

  STDMETHODIMP CancelPicData(LPCWSTR pszUrl, IPicDataCallback* pCallback) override {
    std::lock_guard<std::mutex> guard(m_lock);
    std::wstring url = pszUrl ? pszUrl : L"";
    auto before = m_pending.size();
    std::erase_if(m_pending, [&](const Pending& p) { return p.url == url && p.pCallback == pCallback; });
    return m_pending.size() == before ? S_FALSE : S_OK;
  }

  STDMETHODIMP RequestPicData(LONG nPriority, LPCWSTR pszUrl, IPicDataCallback* pCallback, LONG* pStatus,
                              BSTR* pLocalPath, LONG, LONG) override {
    if (!pStatus || !pLocalPath) return E_POINTER;
    *pStatus = PicRequest_Refused;
    *pLocalPath = nullptr;
    std::wstring url = pszUrl ? pszUrl : L"";
    std::lock_guard<std::mutex> guard(m_lock);
    m_requests.push_back(url);
    if (!IsWebAddress(url) || m_refused.count(url)) return S_OK;
    auto it = m_cache.find(url);
    if (it != m_cache.end() && FileExists(it->second)) {
      *pStatus = PicRequest_Ready;
      *pLocalPath = SysAllocString(it->second.c_str());
      return S_OK;
    }
    if (!pCallback) return S_OK;
    m_pending.push_back({url, pCallback, nPriority, m_nextSeq++});
    *pStatus = PicRequest_Pending;
    if (!m_bDrainPosted) {
      m_bDrainPosted = true;
      lx::plat::UiLoop::Instance().Post([this] { Drain(); });
    }
    return S_OK;
  }

  STDMETHODIMP SetPicPriority(LPCWSTR pszUrl, LONG nPriority) override {
    std::lock_guard<std::mutex> guard(m_lock);
    std::wstring url = pszUrl ? pszUrl : L"";
    bool found = false;
    for (Pending& p : m_pending) {
      if (p.url != url) continue;
      p.nPriority = nPriority;
      found = true;
    }
    return found ? S_OK : S_FALSE;
  }

  STDMETHODIMP RemoveCallback(IPicDataCallback* pCallback) override {
    std::lock_guard<std::mutex> guard(m_lock);
    std::erase_if(m_pending, [&](const Pending& p) { return p.pCallback == pCallback; });
    return S_OK;
  }

  void SetFolder(const std::wstring& folder) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_folder = folder;
  }
  void SetFile(const std::wstring& url, const std::wstring& path) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_files[url] = path;
    m_cache.erase(url);
  }
  void SetRefused(const std::wstring& url, bool refused) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (refused) m_refused.insert(url);
    else m_refused.erase(url);
  }
  std::vector<std::wstring> Requests() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
  }
  std::size_t PendingCount() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_pending.size();
  }
  void Reset() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_folder.clear();
    m_files.clear();
    m_cache.clear();
    m_refused.clear();
    m_requests.clear();
    m_pending.clear();
    // A drain already posted finds nothing to answer.
  }

 private:
  struct Pending {
    std::wstring url;
    IPicDataCallback* pCallback;
    LONG nPriority;
    unsigned long long seq;
  };

  std::wstring ResolveLocked(const std::wstring& url) const {
    auto it = m_files.find(url);
    if (it != m_files.end()) return it->second;
    if (m_folder.empty()) return L"";
    std::wstring name = FileNameOf(url);
    if (name.empty()) return L"";
    return m_folder + L"/" + name;
  }

  // Answers every pending request, the highest priority first. A callback
  // may request, cancel or remove itself meanwhile: each answer is taken out
  // of the list under the lock before it is delivered.
  void Drain() {
    for (;;) {
      Pending next;
      std::wstring path;
      {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_pending.empty()) {
          m_bDrainPosted = false;
          return;
        }
        auto it = std::min_element(m_pending.begin(), m_pending.end(), [](const Pending& a, const Pending& b) {
          return a.nPriority != b.nPriority ? a.nPriority > b.nPriority : a.seq < b.seq;
        });
        next = *it;
        m_pending.erase(it);
        path = ResolveLocked(next.url);
        if (FileExists(path)) m_cache[next.url] = path;
        else path.clear();
      }
      next.pCallback->OnGetPicDataFinished(path.empty() ? 1 : 0, next.url.c_str(), path.c_str(), 0);
    }
  }

  std::mutex m_lock;
  std::wstring m_folder;
  std::map<std::wstring, std::wstring> m_files;
  std::map<std::wstring, std::wstring> m_cache;
  std::set<std::wstring> m_refused;
  std::vector<std::wstring> m_requests;
  std::vector<Pending> m_pending;
  unsigned long long m_nextSeq = 0;
  bool m_bDrainPosted = false;
};

const bool g_registered = (lx::plat::RegisterPicDownloadService(), true);

}  // namespace

namespace lx::plat {

void RegisterPicDownloadService() {
  lx::com::ClassRegistry::Instance().Register(kDromelModuleName, CLSID_PicDownloadService, []() -> IUnknown* {
    CPicDownloadService* service = CPicDownloadService::Instance();
    service->AddRef();
    return static_cast<IPicDownloadService*>(service);
  });
}

void SetPictureFolder(const std::wstring& folder) { CPicDownloadService::Instance()->SetFolder(folder); }
void SetPictureFile(const std::wstring& url, const std::wstring& path) {
  CPicDownloadService::Instance()->SetFile(url, path);
}
void SetPictureRefused(const std::wstring& url, bool refused) {
  CPicDownloadService::Instance()->SetRefused(url, refused);
}
std::vector<std::wstring> PictureRequests() { return CPicDownloadService::Instance()->Requests(); }
std::size_t PendingPictureCount() { return CPicDownloadService::Instance()->PendingCount(); }
void ResetPictureService() { CPicDownloadService::Instance()->Reset(); }

}  // namespace lx::plat
