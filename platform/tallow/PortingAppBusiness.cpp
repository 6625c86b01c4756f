#include "tallow/PortingAppBusiness.h"

#include <algorithm>
#include <mutex>

namespace {

std::mutex g_lock;
std::vector<std::wstring> g_forbidden;

}  // namespace

PortingAppBusiness* PortingAppBusiness::GetInstance() {
  static PortingAppBusiness instance;
  return &instance;
}

BOOL PortingAppBusiness::IsForbiddenChannel(LPCWSTR szChannelId) {
  if (!szChannelId || !*szChannelId) return FALSE;
  std::lock_guard<std::mutex> guard(g_lock);
  return std::find(g_forbidden.begin(), g_forbidden.end(), szChannelId) != g_forbidden.end() ? TRUE : FALSE;
}

namespace lx::plat {

void SetForbiddenChannels(std::vector<std::wstring> ids) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_forbidden = std::move(ids);
}

void ResetPortingAppBusiness() { SetForbiddenChannels({}); }

}  // namespace lx::plat
