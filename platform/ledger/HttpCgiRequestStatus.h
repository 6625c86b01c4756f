#pragma once
// The host's CGI statistics of HTTP requests: one record per finished
// request, sent on the UI thread. The stand-in keeps the records for tests
// and the host's dump.
#include <string>
#include <vector>

#include "com/Types.h"

namespace business {

struct CgiHttpRequestStatusInfo {
  std::wstring strUrl;
  std::string strResponseText;
  std::vector<std::string> vecHeaders;
  int nMajor = 0;
  int nSecondCode = 0;
  int nStatus = 0;
  // Read from the response: elapsed microseconds, https, connection reused,
  // redirected, HTTP status.
  LONGLONG llElapsed = 0;
  BYTE bHttps = 0;
  BYTE bReused = 0;
  BYTE bRedirected = 0;
  LONG nHttpStatus = 0;
};

void ReportHttpCgiRequestStatus(const CgiHttpRequestStatusInfo& info);

}  // namespace business

namespace lx::plat {

// Every record in the order reported.
std::vector<business::CgiHttpRequestStatusInfo> CgiHttpRequestStatusReports();
void ClearCgiHttpRequestStatusReports();

}  // namespace lx::plat
