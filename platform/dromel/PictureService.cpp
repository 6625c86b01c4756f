#include "dromel/PictureService.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unistd.h>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/FileBytes.h"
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

// The path of a web address after its host, without query or fragment
// ("https://h/a/b/c.png?x" -> "a/b/c.png"); empty when it has fewer than two
// segments or any segment is empty, "." or "..", so it never leaves the folder.
std::wstring NestedPathOf(const std::wstring& url) {
  const std::size_t scheme = url.find(L"://");
  if (scheme == std::wstring::npos) return L"";
  const std::wstring rest = url.substr(scheme + 3, url.find_first_of(L"?#") - (scheme + 3));
  const std::size_t slash = rest.find(L'/');
  if (slash == std::wstring::npos) return L"";
  const std::wstring path = rest.substr(slash + 1);
  if (path.find(L'/') == std::wstring::npos) return L"";
  for (std::size_t start = 0;;) {
    const std::size_t end = path.find(L'/', start);
    const std::wstring segment = path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (segment.empty() || segment == L"." || segment == L".." || segment.find(L'\\') != std::wstring::npos) return L"";
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return path;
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
    std::vector<Pending> dropped;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      std::wstring url = pszUrl ? pszUrl : L"";
      TakeIf(dropped, [&](const Pending& p) { return p.url == url && p.pCallback == pCallback; });
    }
    return dropped.empty() ? S_FALSE : S_OK;  // the records are released outside the lock
  }

  STDMETHODIMP RequestPicture(IUnknown* pNode, LPCWSTR pszUrl, IPicDataCallback* pCallback, LONG* pStatus,
                              BSTR* pLocalPath, LONG nLevel, LPCWSTR pszHeader) override {
    if (!pStatus || !pLocalPath) return E_POINTER;
    *pStatus = PicRequest_Refused;
    *pLocalPath = nullptr;
    std::wstring url = pszUrl ? pszUrl : L"";
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_bRecording) m_requests.push_back({url, static_cast<long>(nLevel), pszHeader ? pszHeader : L""});
    if (!IsWebAddress(url) || m_refused.count(url)) return S_OK;
    Pending p;
    auto it = m_cache.find(url);
    if (it != m_cache.end() && FileExists(it->second)) {
      *pStatus = PicRequest_Ready;
      *pLocalPath = SysAllocString(it->second.c_str());
      // A record's requester marks it as running: the answer follows with
      // the same path on the next turn, as for a download.
      if (!pNode) return S_OK;
      p.readyPath = it->second;
    }
    if (!pCallback) return S_OK;
    auto delay = m_delays.find(url);
    p.url = url;
    p.pCallback = pCallback;
    p.spNode = pNode;
    p.nPriority = nLevel;
    p.seq = m_nextSeq++;
    p.dueAt = lx::plat::UiLoop::Instance().Now() +
              (!p.readyPath.empty() || delay == m_delays.end() ? 0 : delay->second);
    const bool bReady = !p.readyPath.empty();
    m_pending.push_back(std::move(p));
    if (!bReady) *pStatus = PicRequest_Pending;
    PostDrainLocked();
    return S_OK;
  }

  STDMETHODIMP SetPicturePriority(LPCWSTR pszUrl, LONG nLevel) override {
    std::lock_guard<std::mutex> guard(m_lock);
    std::wstring url = pszUrl ? pszUrl : L"";
    if (m_bRecording) m_priorityChanges.emplace_back(url, nLevel);
    bool found = false;
    for (Pending& p : m_pending) {
      if (p.url != url) continue;
      p.nPriority = nLevel;
      found = true;
    }
    return found ? S_OK : S_FALSE;
  }

  STDMETHODIMP CancelPictures(IPicDataCallback* pCallback) override {
    std::vector<Pending> dropped;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      TakeIf(dropped, [&](const Pending& p) { return p.pCallback == pCallback; });
    }
    return S_OK;  // the records are released outside the lock
  }

  // A cache answers whole paths: a folder given relative to the working
  // directory is made absolute, so a picture's path names its file
  // wherever it is looked up.
  void SetFolder(const std::wstring& folder) {
    std::wstring whole = folder;
    if (!folder.empty()) {
      std::error_code ec;
      const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(lx::WideToUtf8(folder)), ec);
      if (!ec) whole = lx::Utf8ToWide(absolute.lexically_normal().string());
    }
    std::lock_guard<std::mutex> guard(m_lock);
    m_folder = whole;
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
  void SetDelay(const std::wstring& url, std::int64_t delayMs) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (delayMs > 0) m_delays[url] = delayMs;
    else m_delays.erase(url);
  }
  std::vector<std::wstring> Requests() {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::wstring> urls;
    for (const auto& r : m_requests) urls.push_back(r.url);
    return urls;
  }
  std::vector<lx::plat::PictureRequestRecord> RequestLog() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
  }
  std::vector<std::pair<std::wstring, long>> PriorityChanges() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_priorityChanges;
  }
  void SetRecording(bool bRecording) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_bRecording = bRecording;
    if (!bRecording) {
      m_requests = {};
      m_priorityChanges = {};
    }
  }
  void SetCopies(bool bCopies, std::uintmax_t maxBytes) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_bCopies = bCopies;
    m_maxCopyBytes = maxBytes;
    m_cache.clear();
  }
  void RemoveCacheFolder() {
    std::lock_guard<std::mutex> guard(m_lock);
    RemoveCacheFolderLocked();
  }
  std::wstring CacheFolder() {
    std::lock_guard<std::mutex> guard(m_lock);
    return CacheFolderLocked();
  }
  std::size_t PendingCount() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_pending.size();
  }
  void Reset() {
    std::vector<Pending> dropped;
    std::lock_guard<std::mutex> guard(m_lock);
    m_folder.clear();
    m_files.clear();
    m_delays.clear();
    m_cache.clear();
    m_refused.clear();
    m_requests.clear();
    m_priorityChanges.clear();
    m_bRecording = true;
    RemoveCacheFolderLocked();
    m_bCopies = false;
    m_maxCopyBytes = lx::kMaxFileBytes;
    dropped.swap(m_pending);
    // A drain or timer of the loop before a reset of the loop may never run:
    // the next request posts a drain of its own. One that does run finds
    // nothing to answer.
    m_bDrainPosted = false;
    ++m_generation;
  }

 private:
  struct Pending {
    std::wstring url;
    IPicDataCallback* pCallback = nullptr;
    CComPtr<IUnknown> spNode;
    LONG nPriority = 0;
    unsigned long long seq = 0;
    std::int64_t dueAt = 0;
    std::wstring readyPath;  // answered at once: the path it was given
  };

  template <typename Pred>
  void TakeIf(std::vector<Pending>& out, Pred pred) {
    for (auto it = m_pending.begin(); it != m_pending.end();) {
      if (pred(*it)) {
        out.push_back(std::move(*it));
        it = m_pending.erase(it);
      } else {
        ++it;
      }
    }
  }

  void PostDrainLocked() {
    if (m_bDrainPosted) return;
    m_bDrainPosted = true;
    lx::plat::UiLoop::Instance().Post([this] { Drain(); });
  }

  // The downloaded file of a URL, empty when there is none: a test's own file
  // as it is, a file of the picture folder as a copy in the cache folder when
  // downloads are copies, so that whatever the requester does with its
  // download leaves the folder as it was.
  std::wstring FetchLocked(const std::wstring& url) {
    auto it = m_files.find(url);
    if (it != m_files.end()) return FileExists(it->second) ? it->second : L"";
    if (m_folder.empty()) return L"";
    // A file at the address's own path wins over one named by its last segment.
    std::wstring rel = NestedPathOf(url);
    if (rel.empty() || !FileExists(m_folder + L"/" + rel)) rel = FileNameOf(url);
    if (rel.empty() || rel == L"." || rel == L".." || !FileExists(m_folder + L"/" + rel)) return L"";
    if (!m_bCopies) return m_folder + L"/" + rel;
    namespace fs = std::filesystem;
    const std::wstring& cache = CacheFolderLocked();
    if (cache.empty()) return L"";
    const fs::path copy = fs::path(lx::WideToUtf8(cache)) / lx::WideToUtf8(rel);
    std::error_code ec;
    // Copied once: a decoder may be reading an earlier answer's copy while
    // the same address is asked again, and must never see it rewritten.
    if (fs::exists(copy, ec)) return lx::Utf8ToWide(copy.string());
    fs::create_directories(copy.parent_path(), ec);
    // A file larger than any reader takes is refused before a byte of it is copied.
    if (ec || !lx::CopyFileBytes(fs::path(lx::WideToUtf8(m_folder + L"/" + rel)), copy, m_maxCopyBytes)) return L"";
    return lx::Utf8ToWide(copy.string());
  }

  // Made on first use under the system's temporary folder, with a name of
  // its own that nothing else had (a folder or link planted at a guessable
  // name is never taken), readable by this user only; removed on a reset
  // and when the process ends. Empty when it cannot be made.
  const std::wstring& CacheFolderLocked() {
    if (m_cacheFolder.empty()) {
      const std::string dir = lx::MakePrivateTempFolder("lumenfold-pictures");
      if (!dir.empty()) m_cacheFolder = lx::Utf8ToWide(dir);
    }
    return m_cacheFolder;
  }
  void RemoveCacheFolderLocked() {
    if (m_cacheFolder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(lx::WideToUtf8(m_cacheFolder)), ec);
    m_cacheFolder.clear();
  }

  // Answers every pending request that is due, the highest priority first;
  // requests still delayed get a timer for the earliest of them. A callback
  // may request, cancel or remove itself meanwhile: each answer is taken out
  // of the list under the lock before it is delivered.
  void Drain() {
    for (;;) {
      Pending next;
      std::wstring path;
      {
        std::lock_guard<std::mutex> guard(m_lock);
        const std::int64_t now = lx::plat::UiLoop::Instance().Now();
        auto best = m_pending.end();
        std::int64_t earliest = INT64_MAX;
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
          if (it->dueAt > now) {
            earliest = std::min(earliest, it->dueAt);
            continue;
          }
          if (best == m_pending.end() || it->nPriority > best->nPriority ||
              (it->nPriority == best->nPriority && it->seq < best->seq))
            best = it;
        }
        if (best == m_pending.end()) {
          m_bDrainPosted = false;
          if (earliest != INT64_MAX) ArmLocked(earliest - now);
          return;
        }
        next = std::move(*best);
        m_pending.erase(best);
        if (!next.readyPath.empty()) {
          path = next.readyPath;
        } else {
          path = FetchLocked(next.url);
          if (!path.empty()) m_cache[next.url] = path;
        }
      }
      next.pCallback->OnGetPicDataFinished(next.spNode, next.url.c_str(), path.c_str(), 0);
    }
  }

  // One timer for the earliest delayed answer; a timer of a loop that was
  // reset meanwhile does nothing.
  void ArmLocked(std::int64_t delayMs) {
    if (m_timer && lx::plat::UiLoop::Instance().IsTimerArmed(m_timer)) lx::plat::UiLoop::Instance().CancelTimer(m_timer);
    const unsigned long long generation = m_generation;
    m_timer = lx::plat::UiLoop::Instance().AddTimer(std::max<std::int64_t>(delayMs, 1), [this, generation] {
      std::lock_guard<std::mutex> guard(m_lock);
      m_timer = 0;
      if (generation == m_generation) PostDrainLocked();
    });
  }

  std::mutex m_lock;
  std::wstring m_folder;
  std::wstring m_cacheFolder;
  bool m_bCopies = false;
  std::uintmax_t m_maxCopyBytes = lx::kMaxFileBytes;
  bool m_bRecording = true;
  std::map<std::wstring, std::wstring> m_files;
  std::map<std::wstring, std::wstring> m_cache;
  std::map<std::wstring, std::int64_t> m_delays;
  std::set<std::wstring> m_refused;
  std::vector<lx::plat::PictureRequestRecord> m_requests;
  std::vector<std::pair<std::wstring, long>> m_priorityChanges;
  std::vector<Pending> m_pending;
  unsigned long long m_nextSeq = 0;
  unsigned long long m_generation = 0;
  lx::plat::UiLoop::TimerId m_timer = 0;
  bool m_bDrainPosted = false;
};

const bool g_registered = (lx::plat::RegisterPicDownloadService(), true);

// The copies go with the process.
struct CacheFolderRemover {
  ~CacheFolderRemover() { CPicDownloadService::Instance()->RemoveCacheFolder(); }
} g_cacheFolderRemover;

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
void SetPictureDelay(const std::wstring& url, std::int64_t delayMs) {
  CPicDownloadService::Instance()->SetDelay(url, delayMs);
}
std::vector<std::wstring> PictureRequests() { return CPicDownloadService::Instance()->Requests(); }
std::vector<PictureRequestRecord> PictureRequestLog() { return CPicDownloadService::Instance()->RequestLog(); }
std::vector<std::pair<std::wstring, long>> PicturePriorityChanges() {
  return CPicDownloadService::Instance()->PriorityChanges();
}
void SetPictureRequestRecording(bool bRecording) { CPicDownloadService::Instance()->SetRecording(bRecording); }
void SetPictureCopies(bool bCopies, std::uintmax_t maxBytes) {
  CPicDownloadService::Instance()->SetCopies(bCopies, maxBytes);
}
std::wstring PictureCacheFolder() { return CPicDownloadService::Instance()->CacheFolder(); }
std::size_t PendingPictureCount() { return CPicDownloadService::Instance()->PendingCount(); }
void ResetPictureService() { CPicDownloadService::Instance()->Reset(); }

}  // namespace lx::plat
