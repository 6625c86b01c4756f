#pragma once
// Small helpers shared by the feed columns' source files.
#include <filesystem>
#include <system_error>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "com/Text.h"
#include "Include/MivoDispEventSink.h"
#include "mivobase/MivoBase.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"
#include "tallow/FileCoCreateInstance.h"
#include "vantor/ObserverService.h"

#define FEED_LOG(fn, fmt, ...) \
  KiroLogOutToFileW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, fn, fmt, fn __VA_OPT__(, ) __VA_ARGS__)

namespace feed_columns_internal {

constexpr LONG kEventButtonClick = 290;
constexpr LONG kEventClick = 4099;
constexpr LONG kEventEnter = 4103;
constexpr LONG kEventLeave = 4104;

constexpr const wchar_t* kFollowSinkName = L"CNewFeedsPlayerMovieControls::CFollowMgrEvent";
constexpr const wchar_t* kSubscriptionSinkName = L"CNewFeedsPlayerMovieControls::CSubscriptionMgrEvent";
constexpr const wchar_t* kLoginSinkName = L"CNewFeedsPlayerMovieControls::CMivoAppLoginEvent";
constexpr const wchar_t* kShortToLongLoginSinkName = L"CSubscriptionMgr::CMivoAppLoginEvent";
constexpr const wchar_t* kLoginCommand = L"mivo://sso/login=1&parent=main";

// The root of the tree the element sits in; null when it is a root itself.
inline CComPtr<IPwElement> TopFrameOf(IPwElement* pElement) {
  if (!pElement) return nullptr;
  CComPtr<IPwElement> spTop = pElement;
  for (;;) {
    CComPtr<IPwElement> spUp;
    if (FAILED(spTop->GetParent(&spUp)) || !spUp) break;
    spTop = spUp;
  }
  if (spTop == pElement) return nullptr;
  return spTop;
}

inline void ShowElement(IPwElement* p, bool bShow) {
  if (p) p->SetHidden(bShow ? FALSE : TRUE);
}

// Child n of a record, without creating it.
inline CComPtr<IRkData> ChildRecord(IRkData* p, int n) {
  CComPtr<IRkData> sp;
  if (p && n >= 0 && n < static_cast<int>(p->GetChildCount())) p->GetChildAt(n, &sp);
  return sp;
}

// A value of a command or report, form-encoded as UTF-8.
inline CString FormEncode(const CString& s) { return base::FormUrlEncode(s.GetString(), 65001); }

// A downloaded picture that can be shown: a file that exists and is not empty.
inline bool IsGoodPicture(LPCWSTR pszPath) {
  return pszPath && *pszPath && base::CheckFileExist(pszPath) && base::GetFileSize(pszPath) > 0;
}

// A picture that cannot be shown is not kept on disk.
inline void DeleteBadPicture(LPCWSTR pszPath) {
  if (IsGoodPicture(pszPath) || !pszPath || !*pszPath || !base::CheckFileExist(pszPath)) return;
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(lx::WideToUtf8(pszPath)), ec);
}

inline void RemoveFromParent(IPwElement* p) {
  CComPtr<IPwElement> spParent;
  if (p && SUCCEEDED(p->GetParent(&spParent)) && spParent) spParent->RemoveChild(p);
}

// A host service the column hears: made once, with the column's sink
// connected to it under the sink's name.
template <typename I>
void CreateAndAdvise(LPCWSTR szModule, REFCLSID clsid, CComPtr<I>& sp, CMivoDispEventSink* pSink, LPCWSTR szName) {
  if (sp) return;
  FileCoCreateInstance(szModule, clsid, nullptr, CLSCTX_ALL, __uuidof(I), reinterpret_cast<void**>(&sp));
  if (sp && pSink) pSink->Advise(sp, szName);
}

// The sink disconnected and the service let go.
template <typename I>
void UnadviseAndRelease(CComPtr<I>& sp, CMivoDispEventSink* pSink, LPCWSTR szName) {
  if (!sp) return;
  if (pSink) pSink->Unadvise(sp, szName);
  sp.Release();
}

// What a column registers with the observer service: counted, and cut off
// when the column is destroyed, so a delivery still queued reaches nobody.
template <typename Owner>
class FeedObserverProxy : public lx::com::TComObject<FeedObserverProxy<Owner>, IObserver> {
 public:
  explicit FeedObserverProxy(Owner* pOwner) : m_pOwner(pOwner) {}
  void CutOff() { m_pOwner = nullptr; }
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override {
    return m_pOwner ? m_pOwner->Observe(bstrTopic, bstrParam, nFlag) : S_OK;
  }

 private:
  Owner* m_pOwner;
};

}  // namespace feed_columns_internal
