/*
 * Implements the opener as a COM class that opens nothing and appends each record to a shared
 * list. Static initialisation registers its factory, so callers reach it through the class
 * registry; all access to the list goes through one mutex.
 */
#include "lumenkit/BroadcastOpener.h"
#include "com/ModuleNames.h"

#include <mutex>

#include "com/ClassRegistry.h"

namespace {

struct OpenerState {
  std::mutex lock;
  std::vector<lx::plat::BroadcastOpenRequest> requests;
};

OpenerState& State() {
  // Allocated once and not deleted, so the state stays usable while other statics are being
  // destroyed at exit.
  static OpenerState* state = new OpenerState();
  return *state;
}

// A null BSTR stands for an empty string, and a std::wstring must not be built from a null
// pointer.
std::wstring Text(BSTR bstr) { return bstr ? bstr : L""; }

class CKboBroadcastOpener : public lx::com::TComObject<CKboBroadcastOpener, IKboBroadcastOpener> {
 public:
  STDMETHODIMP OpenBroadcast(BSTR bstrIconUrl, BSTR bstrImageUrl, BSTR bstrText, BSTR bstrLink,
                             BSTR bstrStartupParam, LONG lIconType, LONG lLinkType) override {
    lx::plat::BroadcastOpenRequest request{Text(bstrIconUrl), Text(bstrImageUrl), Text(bstrText), Text(bstrLink),
                                           Text(bstrStartupParam), lIconType, lLinkType};
    OpenerState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.requests.push_back(request);
    return S_OK;
  }
};

const bool g_registered = (lx::plat::RegisterBroadcastOpener(), true);

}  // namespace

namespace lx::plat {

void RegisterBroadcastOpener() {
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboBroadcastOpener, []() -> IUnknown* {
    return static_cast<IKboBroadcastOpener*>(CKboBroadcastOpener::CreateInstance());
  });
}

std::vector<BroadcastOpenRequest> BroadcastOpenRequests() {
  OpenerState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.requests;
}

// Forgets the records only; the class stays registered.
void ResetBroadcastOpener() {
  OpenerState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.requests.clear();
}

}  // namespace lx::plat
