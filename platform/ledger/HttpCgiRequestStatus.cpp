/*
 * Appends request records to one growing list that is kept until it is cleared. Reporting is tied
 * to the UI thread, while the mutex lets other threads read or clear the list.
 */
#include "ledger/HttpCgiRequestStatus.h"

#include <mutex>

#include "basalt/UiLoop.h"

namespace {
std::mutex g_mutex;
std::vector<business::CgiHttpRequestStatusInfo> g_reports;
}  // namespace

namespace business {

void ReportHttpCgiRequestStatus(const CgiHttpRequestStatusInfo& info) {
  lx::plat::UiLoop::Instance().AssertUiThread("ReportHttpCgiRequestStatus");
  std::lock_guard lock(g_mutex);
  g_reports.push_back(info);
}

}  // namespace business

namespace lx::plat {

std::vector<business::CgiHttpRequestStatusInfo> CgiHttpRequestStatusReports() {
  std::lock_guard lock(g_mutex);
  // Copied before the lock is released.
  return g_reports;
}

void ClearCgiHttpRequestStatusReports() {
  std::lock_guard lock(g_mutex);
  g_reports.clear();
}

}  // namespace lx::plat
