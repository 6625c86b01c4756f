/*
 * Holds the values added to statistics texts in one process-wide record, with getters for the
 * reporting code and setters in lx::plat. Each access takes the record's mutex, and the texts are
 * handed out as new strings built under it.
 */
#include "tallow/ReportIdentity.h"

#include <mutex>

namespace {
struct Identity {
  std::mutex lock;
  int bucketId = 0;
  std::wstring version;
  std::wstring serverGuid;
  int serverGuidRequests = 0;
};
Identity& State() {
  // Created on first use and not deleted, so code that runs during static destruction can still
  // use the record and its mutex.
  static Identity* state = new Identity();
  return *state;
}
}  // namespace

int Kiro_GetBucketId() {
  std::lock_guard<std::mutex> guard(State().lock);
  return State().bucketId;
}

CString Kiro_GetProtocolVersion() {
  std::lock_guard<std::mutex> guard(State().lock);
  return CString(State().version);
}

CString Kiro_GetServerGuid() {
  std::lock_guard<std::mutex> guard(State().lock);
  // Counts each call, also when the guid is still empty.
  ++State().serverGuidRequests;
  return CString(State().serverGuid);
}

namespace lx::plat {

void SetBucketId(int bucketId) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().bucketId = bucketId;
}

void SetProtocolVersion(const std::wstring& version) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().version = version;
}

void SetServerGuid(const std::wstring& guid) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().serverGuid = guid;
}

int ServerGuidRequestCount() {
  std::lock_guard<std::mutex> guard(State().lock);
  return State().serverGuidRequests;
}

void ResetReportIdentity() {
  std::lock_guard<std::mutex> guard(State().lock);
  State().bucketId = 0;
  State().version.clear();
  State().serverGuid.clear();
  State().serverGuidRequests = 0;
}

}  // namespace lx::plat
