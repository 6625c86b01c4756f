#include "VideoStorePanel/VideoStoreCallbackRegistry.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "ledger/Business.h"

namespace lx_videostore {

namespace {

std::mutex g_lockRegistry;
std::map<std::uintptr_t, IVideoStoreHostCallBack*> g_mapCallbacks;
std::uintptr_t g_nNextHandle = 0;

}  // namespace

HANDLE RegisterHostCallback(IVideoStoreHostCallBack* pCallback) {
  if (!pCallback) return nullptr;
  std::lock_guard<std::mutex> lock(g_lockRegistry);
  std::uintptr_t nHandle = ++g_nNextHandle;
  g_mapCallbacks[nHandle] = pCallback;
  return reinterpret_cast<HANDLE>(nHandle);
}

void UnregisterHostCallback(HANDLE hCallback) {
  std::lock_guard<std::mutex> lock(g_lockRegistry);
  g_mapCallbacks.erase(reinterpret_cast<std::uintptr_t>(hCallback));
}

IVideoStoreHostCallBack* ResolveHostCallback(HANDLE hCallback) {
  if (!hCallback) return nullptr;
  std::lock_guard<std::mutex> lock(g_lockRegistry);
  auto it = g_mapCallbacks.find(reinterpret_cast<std::uintptr_t>(hCallback));
  return it == g_mapCallbacks.end() ? nullptr : it->second;
}

IVideoStoreHostCallBack* GetPublishedHostCallback() {
  return ResolveHostCallback(GetPropW(business::GetMivoDlgHwnd(), kVideoStoreCallbackProp));
}

}  // namespace lx_videostore
