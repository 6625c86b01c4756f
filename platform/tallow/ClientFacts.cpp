/*
 * Holds three client facts in one mutex-guarded object that is created on first use and never
 * destroyed. Getters answer copies of what the setters or the reset last stored.
 */
#include "tallow/ClientFacts.h"

#include <mutex>

namespace {

constexpr const char* kFixedA3 = "A3-5f1c0e7a9b2d4c68";

struct Facts {
  std::mutex lock;
  std::wstring basicInfo;
  bool netBar = false;
  std::string a3 = kFixedA3;
};

Facts& State() {
  static Facts* facts = new Facts();
  return *facts;
}

}  // namespace

CString Kiro_GetStaisicBasicInfo() {
  std::lock_guard guard(State().lock);
  // The copy is built before the guard releases the lock, so a setter on another thread cannot
  // change the text halfway through.
  return CString(State().basicInfo);
}

BOOL Lx_GetIsPrivilegeOfNetBar() {
  std::lock_guard guard(State().lock);
  return State().netBar ? TRUE : FALSE;
}

namespace SonderClient {

std::string GetA3() {
  std::lock_guard guard(State().lock);
  return State().a3;
}

}  // namespace SonderClient

namespace lx::plat {

void SetStatisticBasicInfo(const std::wstring& text) {
  std::lock_guard guard(State().lock);
  State().basicInfo = text;
}

void SetPrivilegeOfNetBar(bool on) {
  std::lock_guard guard(State().lock);
  State().netBar = on;
}

void SetA3(const std::string& a3) {
  std::lock_guard guard(State().lock);
  State().a3 = a3;
}

void ResetClientFacts() {
  std::lock_guard guard(State().lock);
  State().basicInfo.clear();
  State().netBar = false;
  // Restores the built-in identifier, not empty text, matching the initial state.
  State().a3 = kFixedA3;
}

}  // namespace lx::plat
