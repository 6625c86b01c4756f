#include "tallow/ElementReporter.h"

#include <cstring>
#include <mutex>

#include "com/WinFormat.h"
#include "win/FileMapping.h"

namespace {

class CElementReporter : public lx::com::TComObject<CElementReporter, IElementReporter> {
 public:
  // Slots of other reporting, never called here.
  STDMETHODIMP Reserved4() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved5() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved8() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved9() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved11() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved14() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved15() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved16() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved17() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved18() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved19() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved20() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved21() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved22() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved23() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved24() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved25() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved26() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved28() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved30() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved31() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved33() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved34() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved35() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved36() override { return E_NOTIMPL; }
  STDMETHODIMP Reserved37() override { return E_NOTIMPL; }
  STDMETHODIMP SetPageParam(IUnknown* e, BSTR k, BSTR v) override { return Add(L"SetPageParam", e, k, v, 0); }
  STDMETHODIMP SetPage(IUnknown* e, BSTR id) override { return Add(L"SetPage", e, id, nullptr, 0); }
  STDMETHODIMP SetElementParam(IUnknown* e, BSTR k, BSTR v) override { return Add(L"SetElementParam", e, k, v, 0); }
  STDMETHODIMP SetElementId(IUnknown* e, BSTR id) override { return Add(L"SetElementId", e, id, nullptr, 0); }
  STDMETHODIMP SetElementMode(IUnknown* e, LONG n) override { return Add(L"SetElementMode", e, nullptr, nullptr, n); }
  STDMETHODIMP SetElementRootMode(IUnknown* e, LONG n) override {
    return Add(L"SetElementRootMode", e, nullptr, nullptr, n);
  }
  STDMETHODIMP SetElementIdentity(IUnknown* e, BSTR k) override { return Add(L"SetElementIdentity", e, k, nullptr, 0); }
  STDMETHODIMP SetElementSwitch(IUnknown* e, LONG n) override {
    return Add(L"SetElementSwitch", e, nullptr, nullptr, n);
  }
  STDMETHODIMP ReportExposure(BSTR bstrText) override {
    lx::plat::ElementReport r;
    r.op = L"ReportExposure";
    r.key = bstrText ? bstrText : L"";
    std::lock_guard<std::mutex> guard(m_lock);
    m_reports.push_back(std::move(r));
    return S_OK;
  }

  STDMETHODIMP GetTrackingUserId(BSTR* p) override { return Identity(&lx::plat::TrackingIdentity::userId, p); }
  STDMETHODIMP GetTrackingAppStartTime(BSTR* p) override {
    return Identity(&lx::plat::TrackingIdentity::appStartTime, p);
  }
  STDMETHODIMP GetTrackingCtime(BSTR* p) override { return Identity(&lx::plat::TrackingIdentity::ctime, p); }
  STDMETHODIMP GetTabExperimentId(BSTR* p) override {
    return Identity(&lx::plat::TrackingIdentity::tabExperimentId, p);
  }
  STDMETHODIMP GetWifiMac(BSTR* p) override { return Identity(&lx::plat::TrackingIdentity::wifiMac, p); }
  STDMETHODIMP GetWifiSsid(BSTR* p) override { return Identity(&lx::plat::TrackingIdentity::wifiSsid, p); }
  void SetIdentity(const lx::plat::TrackingIdentity& identity) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_identity = identity;
  }

  std::vector<lx::plat::ElementReport> Reports() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_reports;
  }
  HRESULT Identity(std::wstring lx::plat::TrackingIdentity::*field, BSTR* p) {
    std::lock_guard<std::mutex> guard(m_lock);
    return lx::com::CopyToBstr(m_identity.*field, p);
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_reports.clear();
  }

 private:
  HRESULT Add(const wchar_t* op, IUnknown* e, BSTR k, BSTR v, LONG n) {
    if (!e) return E_POINTER;
    lx::plat::ElementReport r;
    r.op = op;
    r.element = reinterpret_cast<std::uintptr_t>(e);
    r.key = k ? k : L"";
    r.value = v ? v : L"";
    r.number = n;
    std::lock_guard<std::mutex> guard(m_lock);
    m_reports.push_back(std::move(r));
    return S_OK;
  }

  std::mutex m_lock;
  std::vector<lx::plat::ElementReport> m_reports;
  lx::plat::TrackingIdentity m_identity;
};

// The host's reporter and instance live for the process.
CElementReporter* Reporter() {
  static CElementReporter* reporter = CElementReporter::CreateInstance();
  return reporter;
}
SharedReportInstance* HostInstance() {
  static SharedReportInstance* instance = new SharedReportInstance{nullptr, Reporter(), nullptr, nullptr};
  return instance;
}

// The mapping the host's instance was last published under.
struct Published {
  std::mutex lock;
  HANDLE mapping = nullptr;
  void* view = nullptr;
};
Published& HeldMapping() {
  static Published* held = new Published;
  return *held;
}

}  // namespace

namespace lx::plat {

std::wstring ElementReport::Line() const {
  if (op == L"SetElementMode" || op == L"SetElementRootMode" || op == L"SetElementSwitch")
    return op + L" " + std::to_wstring(number);
  if (op == L"SetPageParam" || op == L"SetElementParam") return op + L" " + key + L"=" + value;
  return op + L" " + key;
}

bool PublishHostElementReporter() {
  std::wstring name = lx::FormatWin(L"%s_%ld", L"{3E180BF6-4481-45EA-8E17-CEDCB6414907}",
                                    static_cast<long>(GetCurrentProcessId()));
  if (HANDLE hExisting = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str())) {
    SharedReportInstance* published = nullptr;
    if (void* view = MapViewOfFile(hExisting, FILE_MAP_ALL_ACCESS, 0, 0, 0)) {
      std::memcpy(&published, view, sizeof(published));
      UnmapViewOfFile(view);
    }
    CloseHandle(hExisting);
    return published == HostInstance();
  }
  // The handle and the view stay open, so later openers find it, until a
  // reset forgets the name and the instance is published again.
  HANDLE hMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(void*), name.c_str());
  if (!hMapping) return false;
  void* view = MapViewOfFile(hMapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (!view) {
    CloseHandle(hMapping);
    return false;
  }
  SharedReportInstance* instance = HostInstance();
  std::memcpy(view, &instance, sizeof(instance));
  Published& held = HeldMapping();
  std::lock_guard<std::mutex> guard(held.lock);
  if (held.view) UnmapViewOfFile(held.view);
  if (held.mapping) CloseHandle(held.mapping);
  held.mapping = hMapping;
  held.view = view;
  return true;
}

void SetHostElementReporterAttached(bool attached) {
  HostInstance()->pElementReporter = attached ? Reporter() : nullptr;
}

IElementReporter* HostElementReporter() { return Reporter(); }

std::vector<ElementReport> ElementReports() { return Reporter()->Reports(); }

std::vector<std::wstring> ExposureReports() {
  std::vector<std::wstring> out;
  for (auto& r : Reporter()->Reports())
    if (r.op == L"ReportExposure") out.push_back(r.key);
  return out;
}

std::vector<ElementReport> ElementReportsFor(const void* pElement) {
  std::vector<ElementReport> out;
  for (auto& r : Reporter()->Reports())
    if (r.element == reinterpret_cast<std::uintptr_t>(pElement)) out.push_back(r);
  return out;
}

void ClearElementReports() { Reporter()->Clear(); }

void SetTrackingIdentity(const TrackingIdentity& identity) { Reporter()->SetIdentity(identity); }

}  // namespace lx::plat
