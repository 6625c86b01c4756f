/*
 * Starts URL requests and sees them through to their end. BeginRequest wraps the caller's callback
 * in a completion step, hangs it on the request as a context and gives the manager a separate
 * callback object without state. When the task finishes, that object finds the context again
 * through the task's request and runs the step on the thread its mode selects. The step reads
 * response and error, queues the report, logs a failure and calls the caller last.
 */
#include "InternalInclude/ZrDataPlugin/ZrUrlManagerProxyBindReport.h"
#include "com/ModuleNames.h"

#include "InternalInclude/ZrDataPlugin/HttpDNSEnableConfigCache.h"
#include "InternalInclude/ZrDataPlugin/ZrUrl.h"
#include "com/Text.h"
#include "scrivo/KiroLog.h"
#include "ledger/HttpCgiRequestStatus.h"
#include "zr/ZrAsync.h"
#include "zr/ZrString.h"

namespace UtilZr::Network {

namespace {

constexpr const wchar_t* kLogTag = L"ZrUrl";
constexpr const char* kSourceFile = "InternalInclude/ZrDataPlugin/ZrUrlManagerProxyBindReport";
constexpr const wchar_t* kCompleteName = L"UtilZr::Network::ZrUrlManagerProxyBindReport::BeginRequest::OnRequestComplete";

// Copies the text and frees the original, so the argument must not be used afterwards; null
// becomes "".
std::string TakeZrString(char* psz) {
  std::string text = psz ? psz : "";
  ZrFreeUtf8String(psz);
  return text;
}

// The completion step: report, failure line, then the caller's callback.
void OnRequestComplete(IUrlTask* pTask, const UrlTaskCallback& fnCallback) {
  CComPtr<IUrlResponse> spResponse = GetUrlTaskResponse(pTask);
  const UrlErrorCode err = GetUrlTaskErrorCode(pTask);

  business::CgiHttpRequestStatusInfo info;
  if (spResponse) {
    info.llElapsed = spResponse->GetElapsedMicroseconds();
    info.bHttps = spResponse->IsHttps();
    info.bReused = spResponse->IsConnectionReused();
    info.bRedirected = spResponse->IsRedirected();
    info.nHttpStatus = spResponse->GetHttpStatus();
  }
  info.strResponseText = TakeZrString(GetUrlResponseText(spResponse));
  // Without a response the count is 0 and the loop does not run, so the report goes out with
  // default values and no headers.
  const ULONG nHeaders = spResponse ? spResponse->GetHeaderCount() : 0;
  for (ULONG i = 0; i < nHeaders; ++i) {
    char* pszLine = GetUrlResponseHeader(spResponse, i);
    if (pszLine) info.vecHeaders.push_back(TakeZrString(pszLine));
  }

  CComPtr<IUrlRequest> spRequest = GetUrlTaskRequestUrl(pTask);
  // Read before the test on spRequest because the failure line below uses it too; without a
  // request it is "".
  const std::string strUrl = GetUrlRequestText(spRequest);
  if (spRequest) {
    info.strUrl = lx::Utf8ToWide(strUrl);
    info.nMajor = err.major;
    info.nSecondCode = 0;
    // This status follows the task's error code, not the server's answer: with major 0 and HTTP
    // status 404, nStatus is 200 while nHttpStatus stays 404.
    info.nStatus = err.major == 0 ? 200 : err.other;
    // The lambda holds its own copy of info, because the local one is gone by the time the main
    // thread runs the task.
    CComPtr<UtilZr::Async::IZrTask> spReport =
        UtilZr::Async::CreateTask([info] { business::ReportHttpCgiRequestStatus(info); });
    Zr_MainThread_Dispatch(spReport);
  }

  if (err.major != 0) {
    // Host and path only: queries, cookies and other headers stay out of the log.
    const std::wstring strText = L"[" + std::wstring(kCompleteName) + L"]url=" +
                                 lx::Utf8ToWide(UrlHostAndPath(strUrl)) +
                                 L", status=" + std::to_wstring(info.nHttpStatus) +
                                 L", errcode.major=" + std::to_wstring(err.major) +
                                 L",errcode.other=" + std::to_wstring(err.other);
    KiroLogOutToFileFMTW(kLogTag, kLumenfoldModuleName, 1, kSourceFile, __LINE__, kCompleteName, strText.c_str());
  }

  if (fnCallback) fnCallback(pTask);
}

}  // namespace

namespace ZrUrlManagerProxy {

bool ZrUrlRequestContext::HasCallable() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return static_cast<bool>(m_fnComplete);
}

// Swapping under the lock lets one caller take the function and leaves later ones an empty one.
// The call itself runs outside the lock, so the completion step may use this context again without
// blocking itself.
void ZrUrlRequestContext::RunOnce(IUrlTask* pTask) {
  UrlTaskCallback fn;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    fn.swap(m_fnComplete);
  }
  if (fn) fn(pTask);
}

HRESULT UrlTaskCallbackImpl::OnTaskFinished(IUrlTask* pTask) {
  if (!pTask) return E_POINTER;
  CComPtr<IUrlRequest> spRequest;
  pTask->GetRequest(&spRequest);
  if (!spRequest) return S_OK;
  CComPtr<IUnknown> spUnknown;
  spRequest->GetContext(&spUnknown);
  // The request's context is typed only as IUnknown, so the cast filters out a context of another
  // class. The smart pointer adds its own reference.
  CComPtr<ZrUrlRequestContext> spContext(dynamic_cast<ZrUrlRequestContext*>(spUnknown.p));
  if (!spContext || !spContext->HasCallable()) return S_OK;

  // The queued lambdas hold this reference and the context's, which keeps both objects alive until
  // the other thread has run them.
  CComPtr<IUrlTask> spTask(pTask);
  switch (spContext->GetMode()) {
    case kUrlCallbackMainThread:
      Zr_MainThread_Dispatch(UtilZr::Async::CreateTask([spContext, spTask] { spContext->RunOnce(spTask); }));
      break;
    case kUrlCallbackWorkThread:
      Zr_WorkThread_Dispatch(UtilZr::Async::CreateTask([spContext, spTask] { spContext->RunOnce(spTask); }), 1);
      break;
    // Mode 0 and unknown modes run the step right here, before OnTaskFinished returns.
    default:
      spContext->RunOnce(pTask);
      break;
  }
  return S_OK;
}

}  // namespace ZrUrlManagerProxy

ZrUrlTaskVisitor ZrUrlManagerProxyBindReport::BeginRequest(IMutableUrlRequest* pRequest, int nCallbackMode,
                                                           UrlTaskCallback fnCallback) {
  if (!pRequest) return {};
  // The wrapper is callable even when fnCallback is empty, so such a request is still reported and
  // its failure logged.
  UrlTaskCallback fnComplete = [fn = std::move(fnCallback)](IUrlTask* pTask) { OnRequestComplete(pTask, fn); };

  CComPtr<IUrlRequest> spRequest;
  pRequest->GetRequest(&spRequest);
  if (!spRequest) return {};

  CComPtr<ZrUrlManagerProxy::ZrUrlRequestContext> spContext;
  // The context has to be on the request before StartRequest, since OnTaskFinished looks for it
  // there and the task may finish on another thread at once.
  spContext.Attach(new ZrUrlManagerProxy::ZrUrlRequestContext(std::move(fnComplete), nCallbackMode));
  spRequest->SetContext(spContext);

  CComPtr<ZrUrlManagerProxy::UrlTaskCallbackImpl> spCallback;
  spCallback.Attach(new ZrUrlManagerProxy::UrlTaskCallbackImpl());

  CComPtr<IUrlManager> spManager;
  Zr_GetZrUrlManager(&spManager);
  if (!spManager) return {};
  BSTR bstrText = nullptr;
  CComPtr<IUrlTask> spTask;
  spManager->StartRequest(&bstrText, spRequest, spCallback, &spTask);
  SysFreeString(bstrText);
  return ZrUrlTaskVisitor(spTask);
}

CComPtr<IMutableUrlRequest> CreateUrlRequest(const std::wstring& strUrl) {
  CComPtr<IMutableUrlRequest> spRequest;
  if (FAILED(Zr_CreateMuatbleUrlRequest(&spRequest)) || !spRequest) return {};
  CComPtr<IUrl> spUrl = ZrUrl::ZrUrlImpl::Create(lx::WideToUtf8(strUrl));
  spRequest->SetUrl(spUrl);
  // Taken from the cached setting, so a configuration change has no effect until that cache is
  // reset.
  spRequest->SetHttpDnsEnable(HttpDNSEnableConfigCache::GetInstance()->IsEnable());
  return spRequest;
}

CComPtr<IUrlResponse> GetUrlTaskResponse(IUrlTask* pTask) {
  CComPtr<IUrlResponse> spResponse;
  if (pTask) pTask->GetResponse(&spResponse);
  return spResponse;
}

// Without a task both numbers stay 0, which OnRequestComplete takes as no error.
UrlErrorCode GetUrlTaskErrorCode(IUrlTask* pTask) {
  UrlErrorCode err;
  if (!pTask) return err;
  BSTR bstrText = nullptr;
  pTask->GetErrorCode(&bstrText, &err.major, &err.other);
  // Attach makes the error text's BSTR owned by err, which frees it.
  err.text.Attach(bstrText);
  return err;
}

CComPtr<IUrlRequest> GetUrlTaskRequestUrl(IUrlTask* pTask) {
  CComPtr<IUrlRequest> spRequest;
  if (pTask) pTask->GetRequest(&spRequest);
  return spRequest;
}

LONG GetUrlTaskState(IUrlTask* pTask) { return pTask ? pTask->GetState() : 0; }

char* GetUrlResponseHeader(IUrlResponse* pResponse, ULONG nIndex) {
  char* pszLine = nullptr;
  if (pResponse) pResponse->GetHeader(nIndex, &pszLine);
  return pszLine;
}

char* GetUrlResponseText(IUrlResponse* pResponse) {
  char* pszText = nullptr;
  if (pResponse) pResponse->GetStatusText(&pszText);
  return pszText;
}

bool GetUrlResponseBody(IUrlResponse* pResponse, const char** ppData, std::size_t* pcbData) {
  if (!pResponse || !ppData || !pcbData) return false;
  return SUCCEEDED(pResponse->GetBody(ppData, pcbData));
}

std::string GetUrlRequestText(IUrlRequest* pRequest) {
  if (!pRequest) return {};
  CComPtr<IUrl> spUrl;
  pRequest->GetUrl(&spUrl);
  if (!spUrl) return {};
  char* pszUrl = nullptr;
  spUrl->GetUrl(&pszUrl);
  return TakeZrString(pszUrl);
}

std::string UrlHostAndPath(const std::string& strUrl) {
  char* pszHost = nullptr;
  if (FAILED(Zr_ParseUrl(strUrl.c_str(), &pszHost, nullptr))) return {};
  std::string result = TakeZrString(pszHost);
  const std::size_t nScheme = strUrl.find("://");
  const std::size_t nAuthority = nScheme == std::string::npos ? 0 : nScheme + 3;
  const std::size_t nPath = strUrl.find_first_of("/?#", nAuthority);
  if (nPath != std::string::npos && strUrl[nPath] == '/') {
    // Without a query or fragment the search gives npos; the count is then huge and substr stops
    // at the end of the text.
    result += strUrl.substr(nPath, strUrl.find_first_of("?#", nPath) - nPath);
  }
  return result;
}

}  // namespace UtilZr::Network
