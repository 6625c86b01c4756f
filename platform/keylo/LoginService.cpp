/*
 * Holds the login state in a single shared object that the class factory hands to everyone who
 * asks. State changes and events therefore reach sinks advised through any of those pointers. The
 * free functions below act on the same object.
 */
#include "keylo/LoginService.h"

#include <atomic>

namespace {

class CLoginService : public lx::com::TEventSourceObject<CLoginService, IMivoLoginService> {
 public:
  CLoginService() : TEventSourceObject({DIID__IMivoAppLoginEvents}) {}

  HRESULT GetLoginState(LONG* pState) override {
    if (!pState) return E_POINTER;
    *pState = m_state.load();
    return S_OK;
  }

  static CLoginService* Instance() {
    static CLoginService* service = [] {
      auto* s = new CLoginService();
      // This reference belongs to the static pointer and is not released, so clients' Release
      // calls cannot destroy the object.
      s->AddRef();
      return s;
    }();
    return service;
  }

  std::atomic<LONG> m_state{0};
};

const bool g_registered = (lx::plat::RegisterLoginService(), true);

}  // namespace

namespace lx::plat {

void RegisterLoginService() {
  lx::com::ClassRegistry::Instance().Register(kKeyloModuleName, CLSID_MivoLoginService, []() -> IUnknown* {
    CLoginService* service = CLoginService::Instance();
    // The reference the caller will release.
    service->AddRef();
    return static_cast<IMivoLoginService*>(service);
  });
}

void SetLoginState(LONG state, bool fire) {
  // Stored before the event is fired, so a sink that calls GetLoginState from its handler reads
  // the new state.
  CLoginService::Instance()->m_state = state;
  if (!fire) return;
  CComVariant status;
  status.vt = VT_UI4;
  status.ulVal = static_cast<ULONG>(state);
  CLoginService::Instance()->Events()->Fire(DIID__IMivoAppLoginEvents, 1, {status, CComVariant()});
}

LONG LoginState() { return CLoginService::Instance()->m_state.load(); }

void ResetLoginService() { CLoginService::Instance()->m_state = 0; }

std::size_t LoginSinkCount() {
  return CLoginService::Instance()->Events()->SinkCount(DIID__IMivoAppLoginEvents);
}

HRESULT FireLoginEvent(DISPID id, LONG value) {
  CComVariant arg;
  // Event 3 carries a signed value: -1 stays -1, where the unsigned form of the other events would
  // show 4294967295.
  if (id == 3) {
    arg.vt = VT_I4;
    arg.lVal = value;
  } else {
    arg.vt = VT_UI4;
    arg.ulVal = static_cast<ULONG>(value);
  }
  return CLoginService::Instance()->Events()->Fire(DIID__IMivoAppLoginEvents, id, {arg});
}

}  // namespace lx::plat
