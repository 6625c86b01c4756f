#pragma once
// URL requests of the plug-in: BeginRequest starts a request on the URL
// manager and, when it has finished, queues its status report to the UI
// thread, logs a failure (status, host and path only) and then hands the
// task to the caller's callback on the thread the callback mode names.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

#include "InternalInclude/ZrDataPlugin/UnknownObjectImpl.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/Types.h"
#include "zr/ZrHttp.h"

namespace UtilZr::Network {

using UrlTaskCallback = std::function<void(IUrlTask* pTask)>;

// Callback modes of BeginRequest.
constexpr int kUrlCallbackDirect = 0;  // on the network thread
constexpr int kUrlCallbackMainThread = 1;
constexpr int kUrlCallbackWorkThread = 2;

struct UrlErrorCode {
  CComBSTR text;
  LONG major = 0;
  LONG other = 0;
};

class ZrUrlTaskVisitor {
 public:
  ZrUrlTaskVisitor() = default;
  explicit ZrUrlTaskVisitor(IUrlTask* pTask) : m_spTask(pTask) {}
  virtual ~ZrUrlTaskVisitor() = default;

  // The task's state; 0 without a task.
  LONG GetState() const { return m_spTask ? m_spTask->GetState() : 0; }
  const CComPtr<IUrlTask>& GetTask() const { return m_spTask; }

 private:
  CComPtr<IUrlTask> m_spTask;
};

namespace ZrUrlManagerProxy {

// Attached to a request: the completion step and the thread it runs on.
class ZrUrlRequestContext : public UtilZr::Base::UnknownObjectImpl<IUnknown> {
 public:
  ZrUrlRequestContext(UrlTaskCallback fnComplete, int nMode) : m_fnComplete(std::move(fnComplete)), m_nMode(nMode) {}

  int GetMode() const { return m_nMode; }
  bool HasCallable();
  // Runs the completion step at most once; it is destroyed right after.
  void RunOnce(IUrlTask* pTask);

 private:
  std::mutex m_mutex;
  UrlTaskCallback m_fnComplete;
  const int m_nMode;
};

class UrlTaskCallbackImpl : public UtilZr::Base::UnknownObjectImpl<IUrlTaskCallback> {
 public:
  STDMETHODIMP OnTaskFinished(IUrlTask* pTask) override;
};

}  // namespace ZrUrlManagerProxy

class ZrUrlManagerProxyBindReport {
 public:
  // pRequest already holds its URL object and HTTP-DNS switch. The callback
  // runs exactly once per started request; an empty visitor means nothing
  // started and the callback never runs.
  static ZrUrlTaskVisitor BeginRequest(IMutableUrlRequest* pRequest, int nCallbackMode, UrlTaskCallback fnCallback);
};

// A mutable request for the URL text (converted to UTF-8) with its URL
// object and the HTTP-DNS switch; null when no request can be made.
CComPtr<IMutableUrlRequest> CreateUrlRequest(const std::wstring& strUrl);

// Readers of a finished task.
CComPtr<IUrlResponse> GetUrlTaskResponse(IUrlTask* pTask);
UrlErrorCode GetUrlTaskErrorCode(IUrlTask* pTask);
CComPtr<IUrlRequest> GetUrlTaskRequestUrl(IUrlTask* pTask);
LONG GetUrlTaskState(IUrlTask* pTask);
// Freed with ZrFreeUtf8String; null when there is none.
char* GetUrlResponseHeader(IUrlResponse* pResponse, ULONG nIndex);
char* GetUrlResponseText(IUrlResponse* pResponse);
// The body bytes (valid while the response lives); false without a response.
bool GetUrlResponseBody(IUrlResponse* pResponse, const char** ppData, std::size_t* pcbData);
// The request's URL text, "" without one.
std::string GetUrlRequestText(IUrlRequest* pRequest);
// Host and path of a URL, for log lines: no scheme, user, port, query or
// fragment ("127.0.0.1/list" for "http://u:p@127.0.0.1:8080/list?k=v").
std::string UrlHostAndPath(const std::string& strUrl);

}  // namespace UtilZr::Network
