/*
 * Answers the client-information interface from one process-wide state behind a single mutex, so
 * the objects handed out by the class registry hold no values of their own. The setters in
 * lx::plat fill that state and the object's getters copy out of it, while commands and login
 * requests are appended to lists that callers read back as copies. A command also goes to the
 * router when one is set. The class registers itself during static initialisation, and a reset
 * clears the state before registering it again.
 */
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
  lx::plat::ClientInformationTexts texts;
  std::vector<std::wstring> logins;
  lx::plat::ClientCommandRouter router;
};

// Built on the first call, so another file's static initialiser that gets here early still finds a
// constructed state.
State& S() {
  static State s;
  return s;
}

// The member pointer picks the text, which lets three getters share this body. The old *p is freed
// before it is replaced, so the caller must pass in null or a BSTR it owns; an uninitialised
// variable would be freed too.
HRESULT CopyText(std::wstring lx::plat::ClientInformationTexts::*field, BSTR* p) {
  if (!p) return E_POINTER;
  std::lock_guard g(S().mutex);
  SysFreeString(*p);
  *p = SysAllocString(((S().texts).*field).c_str());
  return S_OK;
}

HRESULT AddLogin(std::wstring line) {
  std::lock_guard g(S().mutex);
  S().logins.push_back(std::move(line));
  return S_OK;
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
    // Set before the argument check, so a rejected command leaves 0 in the result.
    if (pnResult) *pnResult = 0;
    if (!szCommand || !*szCommand) return E_INVALIDARG;
    // The router is copied under the lock and called after it. One that asks for
    // ClientInformationCommands would otherwise lock the same non-recursive mutex twice.
    lx::plat::ClientCommandRouter router;
    {
      std::lock_guard g(S().mutex);
      S().commands.emplace_back(szCommand);
      router = S().router;
    }
    const long result = router ? router(szCommand) : 1;
    if (pnResult) *pnResult = result;
    return S_OK;
  }
  STDMETHODIMP GetVersionDescription(BSTR* p) override {
    return CopyText(&lx::plat::ClientInformationTexts::versionDescription, p);
  }
  STDMETHODIMP GetFacePath(BSTR* p) override { return CopyText(&lx::plat::ClientInformationTexts::facePath, p); }
  STDMETHODIMP GetWebTemplatePath(BSTR* p) override {
    return CopyText(&lx::plat::ClientInformationTexts::webTemplatePath, p);
  }
  STDMETHODIMP ShowLogin() override { return AddLogin(L"ShowLogin"); }
  STDMETHODIMP Logout() override { return AddLogin(L"Logout"); }
  STDMETHODIMP GetDownloadCount(LONG* pn) override {
    if (!pn) return E_POINTER;
    std::lock_guard g(S().mutex);
    *pn = S().texts.downloadCount;
    return S_OK;
  }
  // A null BSTR counts as an empty string, so it is recorded as "LoginWithPay " with the space
  // kept.
  STDMETHODIMP LoginWithPay(BSTR url) override { return AddLogin(L"LoginWithPay " + std::wstring(url ? url : L"")); }
  STDMETHODIMP LoginWithYapperPay(BSTR url) override {
    return AddLogin(L"LoginWithYapperPay " + std::wstring(url ? url : L""));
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
  // The conversion wraps modulo 2^32: -1 is kept as 4294967295.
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

void SetClientCommandRouter(ClientCommandRouter router) {
  std::lock_guard g(S().mutex);
  S().router = std::move(router);
}

void ResetClientInformation() {
  {
    std::lock_guard g(S().mutex);
    S().nClient = 0;
    S().nProtocol = 0;
    S().commands.clear();
    S().texts = {};
    S().logins.clear();
    S().router = nullptr;
  }
  // Called with the state's lock already released. Only the class's absent mark is lifted here;
  // the module's is lifted by ResetObserverService.
  auto& registry = lx::com::ClassRegistry::Instance();
  registry.SetClassAbsent(kVantorModuleName, CLSID_ClientInformation, false);
  Register();
}

void SetClientInformationTexts(const ClientInformationTexts& texts) {
  std::lock_guard g(S().mutex);
  S().texts = texts;
}

std::vector<std::wstring> ClientInformationLoginRequests() {
  std::lock_guard g(S().mutex);
  return S().logins;
}

}  // namespace lx::plat
