#pragma once
// The host's element reporter: which page an element belongs to, what it is
// called, which parameters go with it and how it is reported. Modules of the
// process reach it through the shared report instance, whose address the
// first module to ask publishes under a named file mapping
// ("{3E180BF6-4481-45EA-8E17-CEDCB6414907}_<process id>"); the host
// publishes an instance that carries its reporter.
#include <cstdint>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Unknown.h"

// The reporter's table keeps the host's slot numbers: the slots between the
// operations used here belong to other reporting and are never called.
struct IElementReporter : IUnknown {
  STDMETHOD(SetPageParam)(IUnknown* pElement, BSTR bstrKey, BSTR bstrValue) = 0;
  STDMETHOD(Reserved4)() = 0;
  STDMETHOD(Reserved5)() = 0;
  STDMETHOD(SetPage)(IUnknown* pElement, BSTR bstrPageId) = 0;
  STDMETHOD(SetElementParam)(IUnknown* pElement, BSTR bstrKey, BSTR bstrValue) = 0;
  STDMETHOD(Reserved8)() = 0;
  STDMETHOD(Reserved9)() = 0;
  STDMETHOD(SetElementId)(IUnknown* pElement, BSTR bstrId) = 0;
  STDMETHOD(Reserved11)() = 0;
  STDMETHOD(SetElementMode)(IUnknown* pElement, LONG nValue) = 0;
  STDMETHOD(SetElementRootMode)(IUnknown* pElement, LONG nValue) = 0;
  STDMETHOD(Reserved14)() = 0;
  STDMETHOD(Reserved15)() = 0;
  STDMETHOD(Reserved16)() = 0;
  STDMETHOD(Reserved17)() = 0;
  STDMETHOD(Reserved18)() = 0;
  STDMETHOD(Reserved19)() = 0;
  STDMETHOD(Reserved20)() = 0;
  STDMETHOD(Reserved21)() = 0;
  STDMETHOD(Reserved22)() = 0;
  STDMETHOD(Reserved23)() = 0;
  STDMETHOD(Reserved24)() = 0;
  STDMETHOD(Reserved25)() = 0;
  STDMETHOD(Reserved26)() = 0;
  STDMETHOD(SetElementIdentity)(IUnknown* pElement, BSTR bstrKey) = 0;
  STDMETHOD(Reserved28)() = 0;
  // One pending exposure text of a page, reported as it is.
  STDMETHOD(ReportExposure)(BSTR bstrText) = 0;
  STDMETHOD(Reserved30)() = 0;
  STDMETHOD(Reserved31)() = 0;
  STDMETHOD(SetElementSwitch)(IUnknown* pElement, LONG nValue) = 0;
  STDMETHOD(Reserved33)() = 0;
  STDMETHOD(Reserved34)() = 0;
  STDMETHOD(Reserved35)() = 0;
  STDMETHOD(Reserved36)() = 0;
  STDMETHOD(Reserved37)() = 0;
  // Data-tracking identity texts.
  STDMETHOD(GetTrackingUserId)(BSTR* p) = 0;
  STDMETHOD(GetTrackingAppStartTime)(BSTR* p) = 0;
  STDMETHOD(GetTrackingCtime)(BSTR* p) = 0;
  STDMETHOD(GetTabExperimentId)(BSTR* p) = 0;
  STDMETHOD(GetWifiMac)(BSTR* p) = 0;
  STDMETHOD(GetWifiSsid)(BSTR* p) = 0;
};
// Our own id: the reporter is reached only through the shared instance.
LX_DECLARE_IID(IElementReporter, "{C41D7E92-3B5A-4F60-8E2D-91A7B3C05F18}");

// The shared report instance: four pointer-sized words, the second the
// element reporter (not reference-counted by its users; null in an instance
// that nobody with a reporter published).
struct SharedReportInstance {
  void* pReserved0;
  IElementReporter* pElementReporter;
  void* pReserved2;
  void* pReserved3;
};

namespace lx::plat {

// One call the host's reporter received.
struct ElementReport {
  std::wstring op;  // the operation's name ("SetElementId", ...)
  std::uintptr_t element = 0;  // 0 for "ReportExposure"
  std::wstring key;    // the key or the single text
  std::wstring value;  // the value of a key
  LONG number = 0;     // integer settings
  // "<op> <key>=<value>", "<op> <key>" or "<op> <number>".
  std::wstring Line() const;
};

// Publishes the host's instance with its reporter under this process's
// mapping name. True when the name holds the host's instance (published now
// or before); false when another instance took the name first.
bool PublishHostElementReporter();
// Takes the reporter out of the published host instance (false) or puts it
// back (true), as a host without element reporting would publish it.
void SetHostElementReporterAttached(bool attached);
// The host's reporter itself (for an instance another module published
// first, which tests fill in).
IElementReporter* HostElementReporter();
std::vector<ElementReport> ElementReports();
// The texts handed to ReportExposure, in order.
std::vector<std::wstring> ExposureReports();
// The calls made for one element, in order.
std::vector<ElementReport> ElementReportsFor(const void* pElement);
void ClearElementReports();

struct TrackingIdentity {
  std::wstring userId, appStartTime, ctime, tabExperimentId, wifiMac, wifiSsid;
};
// What the host's reporter answers for the identity texts (empty by default).
void SetTrackingIdentity(const TrackingIdentity& identity);

}  // namespace lx::plat
