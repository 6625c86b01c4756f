#include "StoreCore/VideoStoreCallbackRegistry.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "PwMivo/BrowserWatchHistory.h"
#include "ledger/Business.h"

namespace lx_videostore {

namespace {

struct Registry {
  std::mutex lock;
  std::map<std::uintptr_t, IVideoStoreHostCallBack*> mapCallbacks;
  std::uintptr_t nNextHandle = 0;
};
Registry& TheRegistry() {
  static Registry s_registry;
  return s_registry;
}

// The browsers' "FindWatchHistory" asks the published callback.
std::wstring QueryPublishedWatchHistory(const std::wstring& strText) {
  IVideoStoreHostCallBack* pHost = GetPublishedHostCallback();
  if (!pHost) return std::wstring();
  const CString answer = pHost->QueryWatchHistory(strText.c_str());
  return answer.GetString();
}

}  // namespace

void InitHostCallbackRegistry() {
  TheRegistry();
  lx_mivo::SetWatchHistoryQuery(&QueryPublishedWatchHistory);
}

HANDLE RegisterHostCallback(IVideoStoreHostCallBack* pCallback) {
  if (!pCallback) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.lock);
  std::uintptr_t nHandle = ++r.nNextHandle;
  r.mapCallbacks[nHandle] = pCallback;
  return reinterpret_cast<HANDLE>(nHandle);
}

void UnregisterHostCallback(HANDLE hCallback) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.lock);
  r.mapCallbacks.erase(reinterpret_cast<std::uintptr_t>(hCallback));
}

IVideoStoreHostCallBack* ResolveHostCallback(HANDLE hCallback) {
  if (!hCallback) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.lock);
  auto it = r.mapCallbacks.find(reinterpret_cast<std::uintptr_t>(hCallback));
  return it == r.mapCallbacks.end() ? nullptr : it->second;
}

IVideoStoreHostCallBack* GetPublishedHostCallback() {
  return ResolveHostCallback(GetPropW(business::GetMivoDlgHwnd(), kVideoStoreCallbackProp));
}

}  // namespace lx_videostore
