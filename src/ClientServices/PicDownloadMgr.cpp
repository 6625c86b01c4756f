#include "ClientServices/PicDownloadMgr.h"
#include "com/ModuleNames.h"

#include <cwchar>
#include <mutex>

#include "com/WinFormat.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/FileCoCreateInstance.h"

namespace {

constexpr const wchar_t* kLogTag = L"PicDownload";
constexpr const char* kSourceFile = "ClientServices/PicDownloadMgr.cpp";
constexpr const wchar_t* kSinkName = L"CPicDownloadMgr::CMivoCommandEvent";

// Exact, case-sensitive; an absent text equals an empty one.
bool SameText(BSTR a, BSTR b) {
  const wchar_t* pa = a ? a : L"";
  const wchar_t* pb = b ? b : L"";
  return std::wcscmp(pa, pb) == 0;
}
bool SameText(BSTR a, LPCWSTR b) { return SameText(a, const_cast<BSTR>(b)); }

void Log(int nLine, const wchar_t* szFunction, const std::wstring& text) {
  KiroLogOutToFileFMTW(kLogTag, kLumenfoldModuleName, 1, kSourceFile, nLine, szFunction, text.c_str());
}

}  // namespace

CComPtr<IPicDownloadService> GetPicDownloadService() {
  static std::mutex lock;
  static CComPtr<IPicDownloadService> service;  // released when the process exits
  std::lock_guard<std::mutex> guard(lock);
  if (!service) {
    IPicDownloadService* p = nullptr;
    if (SUCCEEDED(FileCoCreateInstance(kDromelModuleName, CLSID_PicDownloadService, nullptr, CLSCTX_ALL,
                                       __uuidof(IPicDownloadService), reinterpret_cast<void**>(&p))))
      service.Attach(p);
  }
  return service;
}

CPicDownloadMgr::CPicDownloadMgr(IPicDownloadMgrCallback* pCallback) : m_pCallback(pCallback) {
  if (SUCCEEDED(GetCommuInst(&m_spCommand)) && m_spCommand) CMivoCommandEvent::Advise(m_spCommand.p, kSinkName);
}

CPicDownloadMgr::~CPicDownloadMgr() {
  if (m_spService) m_spService->CancelPictures(this);
  if (m_spCommand) CMivoCommandEvent::Unadvise(m_spCommand.p, kSinkName);
  m_spCommand.Release();
  m_spService.Release();
}

int CPicDownloadMgr::RequestPic(CComBSTR bstrUrl, CComBSTR bstrBackupUrl, CComBSTR) {
  const bool bHasUrl = bstrUrl.Length() != 0;
  if (!bHasUrl && bstrBackupUrl.Length() == 0) return State_Failed;
  if (bHasUrl && SameText(bstrUrl, m_bstrUrl)) {
    if (m_nState == State_Pending) return m_nState;
    if (m_nState == State_Ready || m_nState == State_Failed) {
      _Notify();
      return m_nState;
    }
  }
  if (bHasUrl) {
    m_bstrUrl = bstrUrl;
    m_bstrBackupUrl = SameText(bstrBackupUrl, bstrUrl) ? CComBSTR(L"") : bstrBackupUrl;
  } else {
    m_bstrUrl = bstrBackupUrl;
    m_bstrBackupUrl = L"";
  }
  m_bstrLocalPath = L"";
  _Request(m_bstrUrl);
  return m_nState;
}

CComBSTR CPicDownloadMgr::GetLocalPicPath() const { return m_bstrLocalPath; }
CComBSTR CPicDownloadMgr::GetPicUrl() const { return m_bstrUrl; }

// Takes its own copy: a notified requester may ask for another URL meanwhile.
void CPicDownloadMgr::_Request(CComBSTR bstrUrl) {
  if (!m_spService) m_spService = GetPicDownloadService();
  if (!m_spService || bstrUrl.Length() == 0) return;
  LONG nStatus = 0;
  CComBSTR bstrPath;
  m_spService->RequestPicture(nullptr, bstrUrl, this, &nStatus, &bstrPath, 0, nullptr);
  if (nStatus == PicRequest_Pending) {
    m_nState = State_Pending;
  } else if (bstrPath.Length() != 0) {
    m_bstrLocalPath = bstrPath;
    m_nState = State_Ready;
    _Notify();
  } else if (!base::GetOnLine() && !SameText(bstrUrl, m_bstrBackupUrl) && m_bstrBackupUrl.Length() != 0) {
    _Request(m_bstrBackupUrl);
  } else {
    m_nState = State_Failed;
    _Notify();
  }
}

HRESULT CPicDownloadMgr::OnGetPicDataFinished(IUnknown*, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG) {
  const bool bMine = SameText(m_bstrUrl, pszUrl) || SameText(m_bstrBackupUrl, pszUrl);
  if (pszLocalPath && base::CheckFileExist(pszLocalPath)) {
    if (bMine) {
      m_bstrLocalPath = pszLocalPath;
      m_nState = State_Ready;
      _Notify();
    }
    return 0;
  }
  if (SameText(m_bstrUrl, pszUrl) && !SameText(m_bstrUrl, m_bstrBackupUrl) && m_bstrBackupUrl.Length() != 0) {
    _Request(m_bstrBackupUrl);
    return 0;
  }
  Log(__LINE__, L"CPicDownloadMgr::OnGetPicDataFinished",
      lx::FormatWin(L"[%s]图片下载失败,strUrl=%s,strImageName=%s", L"CPicDownloadMgr::OnGetPicDataFinished",
                    pszUrl ? pszUrl : L"", pszLocalPath ? pszLocalPath : L""));
  // A failure of a URL this manager no longer holds is logged but must not
  // replace the current picture.
  if (!bMine) return 0;
  m_nState = State_Failed;
  _Notify();
  return 0;
}

void CPicDownloadMgr::OnNetConnectionChanged(VARIANT_BOOL vbConnected) {
  const wchar_t* szFunction = L"CPicDownloadMgr::OnNetConnectionChanged";
  Log(__LINE__, szFunction, lx::FormatWin(L"[%s]Enter", szFunction));
  if (vbConnected != VARIANT_TRUE || m_nState != State_Failed) return;
  Log(__LINE__, szFunction,
      lx::FormatWin(L"[%s]%s：恢复网络后，重新下载图片", szFunction, m_bstrUrl.m_str ? m_bstrUrl.m_str : L""));
  _Request(m_bstrUrl);
}

void CPicDownloadMgr::_Notify() {
  if (m_pCallback) m_pCallback->OnPicDownloadFinished(this);
}
