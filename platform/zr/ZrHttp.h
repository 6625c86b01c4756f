#pragma once
#include <string>
// URL requests of ZrHttpModule.dll.
//
// A caller makes a mutable request (Zr_CreateMuatbleUrlRequest), gives it a
// URL object (an IUrl of its own) and the HTTP-DNS switch, takes its request
// object and starts it on the URL manager (Zr_GetZrUrlManager). The manager
// runs the request on one of its network threads and, when it has finished,
// calls the task callback there exactly once with the task.
//
// A finished task is in state 3 (done: an HTTP answer with a status below
// 400) or 4 (failed). Its error code is {text, major, other}: major 0
// success, 1 not an http or https URL (other 3), 2 the
// transfer failed (other: the transfer code, e.g. 7 no connection, 18 the
// body ended early), 4 timeout (other 28), 5 the server answered with an
// HTTP error (other: the HTTP status). A task has a response whenever a
// status line arrived, failed tasks included.
#include <cstddef>
#include <cstdint>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/Unknown.h"

namespace UtilZr::Network {

enum UrlTaskState : LONG {
  UrlTaskState_Pending = 1,
  UrlTaskState_Running = 2,
  UrlTaskState_Done = 3,
  UrlTaskState_Failed = 4,
};

enum UrlErrorMajor : LONG {
  UrlError_None = 0,
  UrlError_BadUrl = 1,
  UrlError_Transfer = 2,
  UrlError_Timeout = 4,
  UrlError_HttpStatus = 5,
};

// A URL; callers implement it. Strings come from ZrAllocUtf8String and the
// receiver frees them with ZrFreeUtf8String.
struct IUrl : IUnknown {
  // A fresh copy of the URL text; null when it has none.
  STDMETHOD(GetUrl)(char** ppszUrl) = 0;
  STDMETHOD_(bool, IsEqual)(IUrl* pOther) = 0;
  STDMETHOD(Clone)(IUrl** ppClone) = 0;
  // The port and the host that Zr_ParseUrl found.
  STDMETHOD_(USHORT, GetPort)() = 0;
  STDMETHOD(GetHost)(char** ppszHost) = 0;
};

// What the manager runs. The context is the caller's: the request keeps a
// reference to it for as long as the request lives.
struct IUrlRequest : IUnknown {
  STDMETHOD(GetUrl)(IUrl** ppUrl) = 0;
  STDMETHOD(SetContext)(IUnknown* pContext) = 0;
  STDMETHOD(GetContext)(IUnknown** ppContext) = 0;
  STDMETHOD_(bool, IsHttpDnsEnable)() = 0;
  // The extra header lines ("Name: value"), in the order added, each
  // ending in a zero byte; an empty text without any.
  STDMETHOD(GetHeaderLines)(std::string* pLines) = 0;
};

struct IMutableUrlRequest : IUnknown {
  STDMETHOD(SetUrl)(IUrl* pUrl) = 0;
  STDMETHOD(SetHttpDnsEnable)(bool bEnable) = 0;
  // The request object; S_FALSE and null while no URL object with a URL
  // text was given.
  STDMETHOD(GetRequest)(IUrlRequest** ppRequest) = 0;
  // One header line ("Name: value", UTF-8); a line holding CR or LF is refused.
  STDMETHOD(AddHeaderLine)(const char* pszLine) = 0;
};

// The HTTP answer of a task.
struct IUrlResponse : IUnknown {
  // Time from start to the end of the transfer, in microseconds.
  STDMETHOD_(LONGLONG, GetElapsedMicroseconds)() = 0;
  STDMETHOD_(BYTE, IsHttps)() = 0;
  STDMETHOD_(BYTE, IsConnectionReused)() = 0;
  STDMETHOD_(BYTE, IsRedirected)() = 0;
  STDMETHOD_(LONG, GetHttpStatus)() = 0;
  // The status line of the answer ("HTTP/1.1 404 Not Found").
  STDMETHOD(GetStatusText)(char** ppszText) = 0;
  // Header lines of the final answer without the status line, each as sent
  // ("Content-Type: application/json").
  STDMETHOD_(ULONG, GetHeaderCount)() = 0;
  STDMETHOD(GetHeader)(ULONG nIndex, char** ppszLine) = 0;
  // The body bytes; valid while the response lives.
  STDMETHOD(GetBody)(const char** ppData, std::size_t* pcbData) = 0;
};

struct IUrlTask : IUnknown {
  STDMETHOD_(LONG, GetState)() = 0;
  STDMETHOD(GetRequest)(IUrlRequest** ppRequest) = 0;
  // Null (S_FALSE) while running and when no status line arrived.
  STDMETHOD(GetResponse)(IUrlResponse** ppResponse) = 0;
  // The text is a new BSTR (null on success).
  STDMETHOD(GetErrorCode)(BSTR* pbstrText, LONG* pnMajor, LONG* pnOther) = 0;
};

struct IUrlTaskCallback : IUnknown {
  STDMETHOD(OnTaskFinished)(IUrlTask* pTask) = 0;
};

struct IUrlManager : IUnknown {
  // Starts the request; *pbstrText is a new BSTR saying why it did not
  // start (null when it did). The manager keeps the request and the
  // callback until the callback has run.
  STDMETHOD(StartRequest)(BSTR* pbstrText, IUrlRequest* pRequest, IUrlTaskCallback* pCallback,
                          IUrlTask** ppTask) = 0;
};

}  // namespace UtilZr::Network

// The ids of interfaces declared inside a namespace (LX_DECLARE_IID also
// names a global constant after the interface, which needs a plain name).
#define LX_ZR_DECLARE_IID(Iface, text)                     \
  template <>                                              \
  struct lx::com::InterfaceId<Iface> {                     \
    static constexpr GUID value = lx::com::MakeGuid(text); \
  }

LX_ZR_DECLARE_IID(UtilZr::Network::IUrl, "{3A04A920-9F95-40C9-BB69-C078C2279816}");
LX_ZR_DECLARE_IID(UtilZr::Network::IUrlTaskCallback, "{2D2E8513-D037-4D61-9D5D-22164D0927F2}");
LX_ZR_DECLARE_IID(UtilZr::Network::IUrlRequest, "{6E0B33C8-5C8F-4C7B-9A44-2B1D7C1E0A61}");
LX_ZR_DECLARE_IID(UtilZr::Network::IMutableUrlRequest, "{B7F2D0A4-3E51-4D8B-8F0C-94A7C6E2D315}");
LX_ZR_DECLARE_IID(UtilZr::Network::IUrlResponse, "{0C5E8F27-71A9-4B36-A2D8-5F3B9E14C7A0}");
LX_ZR_DECLARE_IID(UtilZr::Network::IUrlTask, "{E4A19B6D-2C07-4F85-B3E9-7D6A0F52C18B}");
LX_ZR_DECLARE_IID(UtilZr::Network::IUrlManager, "{9D3C7E51-A86B-42F0-8E1D-C4B5A2F6903E}");

// The process-wide URL manager with one reference; E_FAIL and null while
// tests make it unavailable.
HRESULT Zr_GetZrUrlManager(UtilZr::Network::IUrlManager** ppManager);
HRESULT Zr_CreateMuatbleUrlRequest(UtilZr::Network::IMutableUrlRequest** ppRequest);
// Splits an http or https URL: *ppszHost gets the host (ZrAllocUtf8String),
// *pnPort the port (the scheme's default when none is given). E_INVALIDARG
// for anything else; the outputs are then null and 0.
HRESULT Zr_ParseUrl(const char* szUrl, char** ppszHost, USHORT* pnPort);

namespace lx::plat {

// Tests: whether Zr_GetZrUrlManager answers (default true).
void SetZrUrlManagerAvailable(bool available);
// Limit of a whole transfer, default 15000 ms; 0 restores the default.
void SetZrUrlTimeoutMs(long ms);
long ZrUrlTimeoutMs();
// Bodies above this are refused as a failed transfer (default 8 MiB).
constexpr std::size_t kZrUrlMaxBodyBytes = 8u << 20;
// Requests started through the manager since the process began.
long ZrUrlRequestsStarted();
// The manager available, the default limit, requests spread from the first
// network queue again. The count of started requests stays.
void ResetZrHttp();

}  // namespace lx::plat
