#include "vantor/ClientInformation.h"

#include <cstdint>
#include <mutex>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"

namespace {

struct State {
  std::mutex mutex;
  long nClient = 0;
  // The one protocol version of the process; the client's version facts
  // answer it too.
  std::uint32_t nProtocol = 0;
  std::vector<std::wstring> commands;
};

State& S() {
  static State s;
  return s;
}

class CClientInformation : public lx::com::TComObject<CClientInformation, IClientInformation> {
 public:
  STDMETHODIMP GetClientVersion(LONG* pn) override {
    if (!pn) return E_POINTER;
    std::lock_guard g(S().mutex);
    *pn = S().nClient;
    return S_OK;
  }
  STDMETHODIMP RunCommand(LPCWSTR szCommand, LONG* pnResult) override {
    if (pnResult) *pnResult = 0;
    if (!szCommand || !*szCommand) return E_INVALIDARG;
    {
      std::lock_guard g(S().mutex);
      S().commands.emplace_back(szCommand);
    }
    if (pnResult) *pnResult = 1;
    return S_OK;
  }
  STDMETHODIMP GetProtocolVersion(LONG* pn) override {
    if (!pn) return E_POINTER;
    std::lock_guard g(S().mutex);
    *pn = static_cast<LONG>(S().nProtocol);
    return S_OK;
  }
};

void Register() {
  lx::com::ClassRegistry::Instance().Register(kVantorModuleName, CLSID_ClientInformation, [] {
    return static_cast<IUnknown*>(static_cast<IClientInformation*>(CClientInformation::CreateInstance()));
  });
}

const bool g_registered = (Register(), true);

}  // namespace

namespace lx::plat {

void SetClientVersions(long nClientVersion, long nProtocolVersion) {
  std::lock_guard g(S().mutex);
  S().nClient = nClientVersion;
  S().nProtocol = static_cast<std::uint32_t>(nProtocolVersion);
}

void SetProtocolVersion(std::uint32_t nProtocolVersion) {
  std::lock_guard g(S().mutex);
  S().nProtocol = nProtocolVersion;
}

std::uint32_t ProtocolVersion() {
  std::lock_guard g(S().mutex);
  return S().nProtocol;
}

std::vector<std::wstring> ClientInformationCommands() {
  std::lock_guard g(S().mutex);
  return S().commands;
}

void ResetClientInformation() {
  {
    std::lock_guard g(S().mutex);
    S().nClient = 0;
    S().nProtocol = 0;
    S().commands.clear();
  }
  auto& registry = lx::com::ClassRegistry::Instance();
  registry.SetClassAbsent(kVantorModuleName, CLSID_ClientInformation, false);
  Register();
}

}  // namespace lx::plat
