/*
 * Answers questions about the packaged edition from three process-wide values, a list of channel
 * ids and two flags, which the lx::plat setters replace. One mutex guards all three, and the
 * singleton itself holds no state.
 */
#include "tallow/PortingAppBusiness.h"

#include <algorithm>
#include <mutex>

namespace {

std::mutex g_lock;
std::vector<std::wstring> g_forbidden;
bool g_pack = false;
bool g_certification = false;

}  // namespace

PortingAppBusiness* PortingAppBusiness::GetInstance() {
  static PortingAppBusiness instance;
  return &instance;
}

BOOL PortingAppBusiness::IsForbiddenChannel(LPCWSTR szChannelId) {
  if (!szChannelId || !*szChannelId) return FALSE;
  std::lock_guard<std::mutex> guard(g_lock);
  // The match is exact and case-sensitive, and an empty list forbids nothing.
  return std::find(g_forbidden.begin(), g_forbidden.end(), szChannelId) != g_forbidden.end() ? TRUE : FALSE;
}

BOOL PortingAppBusiness::CheckCertification() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_certification ? TRUE : FALSE;
}

BOOL IsPortingAppPack() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_pack ? TRUE : FALSE;
}

namespace lx::plat {

void SetForbiddenChannels(std::vector<std::wstring> ids) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_forbidden = std::move(ids);
}

void SetPortingAppPack(bool pack) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_pack = pack;
}

void SetCertificationMode(bool on) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_certification = on;
}

// Goes through the setters, each of which takes g_lock itself. The lock must not be held here,
// since std::mutex is not recursive.
void ResetPortingAppBusiness() {
  SetForbiddenChannels({});
  SetPortingAppPack(false);
  SetCertificationMode(false);
}

}  // namespace lx::plat
