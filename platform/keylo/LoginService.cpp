#include "keylo/LoginService.h"

#include <atomic>

namespace {

class CLoginService : public lx::com::TComObject<CLoginService, IMivoLoginService, IConnectionPointContainer> {
 public:
  CLoginService() : m_events(new lx::com::CEventSource({DIID__IMivoAppLoginEvents})) { m_events->AddRef(); }
  ~CLoginService() override { m_events->Release(); }

  HRESULT GetLoginState(LONG* pState) override {
    if (!pState) return E_POINTER;
    *pState = m_state.load();
    return S_OK;
  }
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override {
    return m_events->FindConnectionPoint(riid, ppCP);
  }

  static CLoginService* Instance() {
    static CLoginService* service = [] {
      auto* s = new CLoginService();
      s->AddRef();
      return s;
    }();
    return service;
  }

  std::atomic<LONG> m_state{0};
  lx::com::CEventSource* m_events;
};

const bool g_registered = (lx::plat::RegisterLoginService(), true);

}  // namespace

namespace lx::plat {

void RegisterLoginService() {
  lx::com::ClassRegistry::Instance().Register(kKeyloModuleName, CLSID_MivoLoginService, []() -> IUnknown* {
    CLoginService* service = CLoginService::Instance();
    service->AddRef();
    return static_cast<IMivoLoginService*>(service);
  });
}

void SetLoginState(LONG state, bool fire) {
  CLoginService::Instance()->m_state = state;
  if (!fire) return;
  CComVariant status;
  status.vt = VT_UI4;
  status.ulVal = static_cast<ULONG>(state);
  CLoginService::Instance()->m_events->Fire(DIID__IMivoAppLoginEvents, 1, {status, CComVariant()});
}

LONG LoginState() { return CLoginService::Instance()->m_state.load(); }

std::size_t LoginSinkCount() {
  return CLoginService::Instance()->m_events->SinkCount(DIID__IMivoAppLoginEvents);
}

HRESULT FireLoginEvent(DISPID id, LONG value) {
  CComVariant arg;
  if (id == 3) {
    arg.vt = VT_I4;
    arg.lVal = value;
  } else {
    arg.vt = VT_UI4;
    arg.ulVal = static_cast<ULONG>(value);
  }
  return CLoginService::Instance()->m_events->Fire(DIID__IMivoAppLoginEvents, id, {arg});
}

}  // namespace lx::plat
