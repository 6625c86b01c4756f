/*
 * Maps channel ids to URL parameter texts in one mutex-guarded table.
 */
#include "tallow/UrlParams.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_lock;
std::map<std::wstring, std::wstring> g_params;

}  // namespace

CString Kiro_GetUrlParams(LPCWSTR szChannelId) {
  if (!szChannelId || !*szChannelId) return CString();
  std::lock_guard<std::mutex> guard(g_lock);
  auto it = g_params.find(szChannelId);
  return it == g_params.end() ? CString() : CString(it->second.c_str());
}

namespace lx::plat {

void SetUrlParams(const std::wstring& channelId, const std::wstring& params) {
  std::lock_guard<std::mutex> guard(g_lock);
  // An empty text and a missing entry read the same to Kiro_GetUrlParams, so the entry is removed
  // instead of stored. Erasing an unknown id does nothing.
  if (params.empty()) {
    g_params.erase(channelId);
  } else {
    g_params[channelId] = params;
  }
}

void ResetUrlParams() {
  std::lock_guard<std::mutex> guard(g_lock);
  g_params.clear();
}

}  // namespace lx::plat
