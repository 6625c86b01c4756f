/*
 * Answers version facts to pages. The description and device guid live here under a mutex, while
 * the protocol version is passed through to the client-information module, with a count kept of
 * how often it was requested.
 */
#include "tallow/ClientVersion.h"

#include <mutex>

#include "vantor/ClientInformation.h"

namespace {
struct Facts {
  std::mutex lock;
  std::wstring description;
  std::wstring deviceGuid;
  int protocolRequests = 0;
};
Facts& State() {
  static Facts* facts = new Facts();
  return *facts;
}
}  // namespace

UINT Kiro_GetProtocolVersionNumber() {
  {
    // The inner block releases the lock before the other module is called, so this mutex is never
    // held across that call.
    std::lock_guard guard(State().lock);
    ++State().protocolRequests;
  }
  return lx::plat::ProtocolVersion();
}

CString Kiro_GetVersionDescription() {
  std::lock_guard guard(State().lock);
  return CString(State().description);
}

CString GetDeviceGuidStr() {
  std::lock_guard guard(State().lock);
  return CString(State().deviceGuid);
}

namespace lx::plat {

void SetClientVersionFacts(UINT protocolVersion, const std::wstring& description, const std::wstring& deviceGuid) {
  // The protocol version is set before the lock is taken, so the three facts do not change as one
  // atomic step.
  SetProtocolVersion(protocolVersion);
  std::lock_guard guard(State().lock);
  State().description = description;
  State().deviceGuid = deviceGuid;
}

int ProtocolVersionNumberRequestCount() {
  std::lock_guard guard(State().lock);
  return State().protocolRequests;
}

void ResetClientVersionFacts() {
  SetProtocolVersion(0);
  std::lock_guard guard(State().lock);
  State().description.clear();
  State().deviceGuid.clear();
  State().protocolRequests = 0;
}

}  // namespace lx::plat
