#include "zr/ZrHttp.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "com/Text.h"
#include "dromel/TaskPool.h"
#include "zr/ZrString.h"

using namespace UtilZr::Network;

namespace {

// Worker queues of the network threads: requests are spread over them so
// that a slow answer does not hold the others back.
constexpr int kNetQueueFirst = 200;
constexpr int kNetQueueCount = 4;
constexpr long kDefaultTimeoutMs = 15000;
constexpr long kConnectTimeoutMs = 5000;

std::atomic<bool> g_managerAvailable{true};
std::atomic<long> g_timeoutMs{kDefaultTimeoutMs};
std::atomic<long> g_started{0};
std::atomic<unsigned> g_nextQueue{0};

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string TextOfUrl(IUrl* pUrl) {
  if (!pUrl) return {};
  char* text = nullptr;
  if (FAILED(pUrl->GetUrl(&text)) || !text) return {};
  std::string result(text);
  ZrFreeUtf8String(text);
  return result;
}

class CUrlRequest : public lx::com::TComObject<CUrlRequest, IMutableUrlRequest, IUrlRequest> {
 public:
  STDMETHODIMP SetUrl(IUrl* pUrl) override {
    std::lock_guard lock(m_mutex);
    m_spUrl = pUrl;
    return S_OK;
  }
  STDMETHODIMP SetHttpDnsEnable(bool bEnable) override {
    m_bHttpDns = bEnable;
    return S_OK;
  }
  STDMETHODIMP GetRequest(IUrlRequest** ppRequest) override {
    if (!ppRequest) return E_POINTER;
    *ppRequest = nullptr;
    CComPtr<IUrl> spUrl;
    {
      std::lock_guard lock(m_mutex);
      spUrl = m_spUrl;
    }
    if (TextOfUrl(spUrl).empty()) return S_FALSE;
    *ppRequest = static_cast<IUrlRequest*>(this);
    AddRef();
    return S_OK;
  }

  STDMETHODIMP GetUrl(IUrl** ppUrl) override {
    if (!ppUrl) return E_POINTER;
    std::lock_guard lock(m_mutex);
    *ppUrl = m_spUrl;
    if (*ppUrl) (*ppUrl)->AddRef();
    return *ppUrl ? S_OK : S_FALSE;
  }
  STDMETHODIMP SetContext(IUnknown* pContext) override {
    CComPtr<IUnknown> old;
    {
      std::lock_guard lock(m_mutex);
      old = m_spContext;
      m_spContext = pContext;
    }
    return S_OK;  // the old context is released outside the lock
  }
  STDMETHODIMP GetContext(IUnknown** ppContext) override {
    if (!ppContext) return E_POINTER;
    std::lock_guard lock(m_mutex);
    *ppContext = m_spContext;
    if (*ppContext) (*ppContext)->AddRef();
    return *ppContext ? S_OK : S_FALSE;
  }
  STDMETHODIMP_(bool) IsHttpDnsEnable() override { return m_bHttpDns; }
  STDMETHODIMP AddHeaderLine(const char* pszLine) override {
    if (!pszLine || !*pszLine) return E_INVALIDARG;
    const std::string line(pszLine);
    if (line.find_first_of("\r\n") != std::string::npos) return E_INVALIDARG;
    std::lock_guard lock(m_mutex);
    m_headers.push_back(line);
    return S_OK;
  }
  STDMETHODIMP GetHeaderLines(std::string* pLines) override {
    if (!pLines) return E_POINTER;
    std::lock_guard lock(m_mutex);
    pLines->clear();
    for (const std::string& h : m_headers) {
      *pLines += h;
      pLines->push_back('\0');
    }
    return S_OK;
  }

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_headers;
  CComPtr<IUrl> m_spUrl;
  CComPtr<IUnknown> m_spContext;
  std::atomic<bool> m_bHttpDns{false};
};

struct ResponseData {
  LONGLONG elapsedUs = 0;
  BYTE https = 0;
  BYTE reused = 0;
  BYTE redirected = 0;
  LONG status = 0;
  std::string statusText;
  std::vector<std::string> headers;
  std::string body;
};

class CUrlResponse : public lx::com::TComObject<CUrlResponse, IUrlResponse> {
 public:
  explicit CUrlResponse(ResponseData data) : m_data(std::move(data)) {}

  STDMETHODIMP_(LONGLONG) GetElapsedMicroseconds() override { return m_data.elapsedUs; }
  STDMETHODIMP_(BYTE) IsHttps() override { return m_data.https; }
  STDMETHODIMP_(BYTE) IsConnectionReused() override { return m_data.reused; }
  STDMETHODIMP_(BYTE) IsRedirected() override { return m_data.redirected; }
  STDMETHODIMP_(LONG) GetHttpStatus() override { return m_data.status; }
  STDMETHODIMP GetStatusText(char** ppszText) override {
    if (!ppszText) return E_POINTER;
    *ppszText = ZrAllocUtf8String(m_data.statusText.c_str());
    return S_OK;
  }
  STDMETHODIMP_(ULONG) GetHeaderCount() override { return static_cast<ULONG>(m_data.headers.size()); }
  STDMETHODIMP GetHeader(ULONG nIndex, char** ppszLine) override {
    if (!ppszLine) return E_POINTER;
    *ppszLine = nullptr;
    if (nIndex >= m_data.headers.size()) return E_INVALIDARG;
    *ppszLine = ZrAllocUtf8String(m_data.headers[nIndex].c_str());
    return S_OK;
  }
  STDMETHODIMP GetBody(const char** ppData, std::size_t* pcbData) override {
    if (!ppData || !pcbData) return E_POINTER;
    *ppData = m_data.body.data();
    *pcbData = m_data.body.size();
    return S_OK;
  }

 private:
  const ResponseData m_data;
};

class CUrlTask : public lx::com::TComObject<CUrlTask, IUrlTask> {
 public:
  CUrlTask(IUrlRequest* pRequest, IUrlTaskCallback* pCallback) : m_spRequest(pRequest), m_spCallback(pCallback) {}

  STDMETHODIMP_(LONG) GetState() override { return m_state.load(); }
  STDMETHODIMP GetRequest(IUrlRequest** ppRequest) override {
    if (!ppRequest) return E_POINTER;
    *ppRequest = m_spRequest;
    if (*ppRequest) (*ppRequest)->AddRef();
    return *ppRequest ? S_OK : S_FALSE;
  }
  STDMETHODIMP GetResponse(IUrlResponse** ppResponse) override {
    if (!ppResponse) return E_POINTER;
    std::lock_guard lock(m_mutex);
    *ppResponse = m_spResponse;
    if (*ppResponse) (*ppResponse)->AddRef();
    return *ppResponse ? S_OK : S_FALSE;
  }
  STDMETHODIMP GetErrorCode(BSTR* pbstrText, LONG* pnMajor, LONG* pnOther) override {
    std::lock_guard lock(m_mutex);
    if (pbstrText) *pbstrText = m_errorText.empty() ? nullptr : SysAllocString(m_errorText.c_str());
    if (pnMajor) *pnMajor = m_major;
    if (pnOther) *pnOther = m_other;
    return S_OK;
  }

  // Network thread.
  void Run();

 private:
  void Finish(CComPtr<IUrlResponse> spResponse, LONG major, LONG other, std::wstring text);

  const CComPtr<IUrlRequest> m_spRequest;
  CComPtr<IUrlTaskCallback> m_spCallback;  // dropped once it has been called
  std::atomic<LONG> m_state{UrlTaskState_Pending};
  std::mutex m_mutex;
  CComPtr<IUrlResponse> m_spResponse;
  std::wstring m_errorText;
  LONG m_major = 0;
  LONG m_other = 0;
};

struct Transfer {
  ResponseData data;
  bool tooLarge = false;
};

size_t OnBody(char* ptr, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (n > lx::plat::kZrUrlMaxBodyBytes - t->data.body.size()) {
    t->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->data.body.append(ptr, n);
  return n;
}

size_t OnHeader(char* ptr, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string line(ptr, n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    // A new answer (after a redirect or an interim answer): only the last counts.
    t->data.statusText = line;
    t->data.headers.clear();
  } else if (!line.empty()) {
    t->data.headers.push_back(std::move(line));
  }
  return n;
}

void CUrlTask::Run() {
  m_state = UrlTaskState_Running;
  CComPtr<IUrl> spUrl;
  m_spRequest->GetUrl(&spUrl);
  const std::string url = TextOfUrl(spUrl);
  if (FAILED(Zr_ParseUrl(url.c_str(), nullptr, nullptr))) {
    Finish(nullptr, UrlError_BadUrl, CURLE_URL_MALFORMAT, L"not an http or https URL");
    return;
  }

  CURL* curl = curl_easy_init();
  if (!curl) {
    Finish(nullptr, UrlError_Transfer, CURLE_FAILED_INIT, L"transfer could not be set up");
    return;
  }
  Transfer t;
  char errbuf[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, g_timeoutMs.load());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(kConnectTimeoutMs, g_timeoutMs.load()));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(lx::plat::kZrUrlMaxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  curl_slist* pHeaders = nullptr;
  std::string lines;
  m_spRequest->GetHeaderLines(&lines);
  for (std::size_t pos = 0; pos < lines.size();) {
    const std::size_t end = lines.find('\0', pos);
    pHeaders = curl_slist_append(pHeaders, lines.substr(pos, end - pos).c_str());
    pos = end == std::string::npos ? lines.size() : end + 1;
  }
  if (pHeaders) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, pHeaders);

  const CURLcode rc = curl_easy_perform(curl);
  if (pHeaders) curl_slist_free_all(pHeaders);

  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t totalUs = 0;
  curl_easy_getinfo(curl, CURLINFO_TOTAL_TIME_T, &totalUs);
  long connects = 0;
  curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &connects);
  long redirects = 0;
  curl_easy_getinfo(curl, CURLINFO_REDIRECT_COUNT, &redirects);
  const char* scheme = nullptr;
  curl_easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
  t.data.status = static_cast<LONG>(status);
  t.data.elapsedUs = static_cast<LONGLONG>(totalUs);
  t.data.reused = connects == 0 && status > 0 ? 1 : 0;
  t.data.redirected = redirects > 0 ? 1 : 0;
  t.data.https = scheme && ::strcasecmp(scheme, "https") == 0 ? 1 : 0;
  std::string detail = errbuf[0] ? errbuf : curl_easy_strerror(rc);
  curl_easy_cleanup(curl);

  CComPtr<IUrlResponse> spResponse;
  if (status > 0) spResponse.Attach(CUrlResponse::CreateInstance(std::move(t.data)));

  if (rc == CURLE_OK && status < 400) {
    Finish(spResponse, UrlError_None, 0, {});
  } else if (rc == CURLE_OK) {
    Finish(spResponse, UrlError_HttpStatus, static_cast<LONG>(status), L"HTTP status " + std::to_wstring(status));
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    Finish(spResponse, UrlError_Timeout, rc, lx::Utf8ToWide(detail));
  } else {
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) detail = "body too large";
    Finish(spResponse, UrlError_Transfer, rc, lx::Utf8ToWide(detail));
  }
}

void CUrlTask::Finish(CComPtr<IUrlResponse> spResponse, LONG major, LONG other, std::wstring text) {
  {
    std::lock_guard lock(m_mutex);
    m_spResponse = std::move(spResponse);
    m_major = major;
    m_other = other;
    m_errorText = std::move(text);
  }
  m_state = major == UrlError_None ? UrlTaskState_Done : UrlTaskState_Failed;
  CComPtr<IUrlTaskCallback> spCallback;
  spCallback.Attach(m_spCallback.Detach());
  if (spCallback) spCallback->OnTaskFinished(this);
}

class CUrlManager : public lx::com::TComObject<CUrlManager, IUrlManager> {
 public:
  STDMETHODIMP StartRequest(BSTR* pbstrText, IUrlRequest* pRequest, IUrlTaskCallback* pCallback,
                            IUrlTask** ppTask) override {
    if (pbstrText) *pbstrText = nullptr;
    if (!ppTask) return E_POINTER;
    *ppTask = nullptr;
    auto refuse = [&](const wchar_t* why, HRESULT hr) {
      if (pbstrText) *pbstrText = SysAllocString(why);
      return hr;
    };
    if (!pRequest) return refuse(L"no request", E_INVALIDARG);
    CComPtr<IUrl> spUrl;
    pRequest->GetUrl(&spUrl);
    if (TextOfUrl(spUrl).empty()) return refuse(L"no URL", E_INVALIDARG);

    CComPtr<CUrlTask> spTask;
    spTask.Attach(CUrlTask::CreateInstance(pRequest, pCallback));
    const int queue = kNetQueueFirst + static_cast<int>(g_nextQueue++ % kNetQueueCount);
    if (!lx::plat::PostToWorkerQueue(queue, [spTask] { spTask->Run(); })) return refuse(L"shut down", E_FAIL);
    ++g_started;
    *ppTask = spTask.Detach();
    return S_OK;
  }
};

}  // namespace

HRESULT Zr_GetZrUrlManager(IUrlManager** ppManager) {
  if (!ppManager) return E_POINTER;
  *ppManager = nullptr;
  if (!g_managerAvailable) return E_FAIL;
  InitCurlOnce();
  // Lives for the process: network threads may still finish requests at exit.
  static CUrlManager* const s_manager = CUrlManager::CreateInstance();
  *ppManager = s_manager;
  s_manager->AddRef();
  return S_OK;
}

HRESULT Zr_CreateMuatbleUrlRequest(IMutableUrlRequest** ppRequest) {
  if (!ppRequest) return E_POINTER;
  *ppRequest = CUrlRequest::CreateInstance();
  return S_OK;
}

HRESULT Zr_ParseUrl(const char* szUrl, char** ppszHost, USHORT* pnPort) {
  if (ppszHost) *ppszHost = nullptr;
  if (pnPort) *pnPort = 0;
  if (!szUrl || !*szUrl) return E_INVALIDARG;
  InitCurlOnce();
  CURLU* h = curl_url();
  if (!h) return E_OUTOFMEMORY;
  HRESULT hr = E_INVALIDARG;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  if (curl_url_set(h, CURLUPART_URL, szUrl, 0) == CURLUE_OK &&
      curl_url_get(h, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      (std::string(scheme) == "http" || std::string(scheme) == "https") &&
      curl_url_get(h, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(h, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    const long n = std::strtol(port, nullptr, 10);
    if (n > 0 && n <= 65535) {
      if (ppszHost) *ppszHost = ZrAllocUtf8String(host);
      if (pnPort) *pnPort = static_cast<USHORT>(n);
      hr = S_OK;
    }
  }
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(h);
  return hr;
}

namespace lx::plat {

void SetZrUrlManagerAvailable(bool available) { g_managerAvailable = available; }

void SetZrUrlTimeoutMs(long ms) { g_timeoutMs = ms > 0 ? ms : kDefaultTimeoutMs; }

long ZrUrlTimeoutMs() { return g_timeoutMs.load(); }

long ZrUrlRequestsStarted() { return g_started.load(); }

void ResetZrHttp() {
  g_managerAvailable = true;
  g_timeoutMs = kDefaultTimeoutMs;
  g_nextQueue = 0;
}

}  // namespace lx::plat
