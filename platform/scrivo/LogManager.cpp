#include "scrivo/LogManager.h"

#include <mutex>

#include "com/ClassRegistry.h"

namespace {

std::mutex g_mutex;
std::vector<LONG> g_codes;

class CLogManager : public lx::com::TComObject<CLogManager, IScrivoLogManager> {
 public:
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT Reserved7() override { return E_NOTIMPL; }
  HRESULT Reserved8() override { return E_NOTIMPL; }
  HRESULT Reserved9() override { return E_NOTIMPL; }
  HRESULT Reserved10() override { return E_NOTIMPL; }
  HRESULT Reserved11() override { return E_NOTIMPL; }
  HRESULT Reserved12() override { return E_NOTIMPL; }
  HRESULT Reserved13() override { return E_NOTIMPL; }
  HRESULT ReportCode(LONG nCode) override {
    std::lock_guard lock(g_mutex);
    g_codes.push_back(nCode);
    return S_OK;
  }
};

void Register() {
  lx::com::ClassRegistry::Instance().Register(kScrivoModuleName, CLSID_ScrivoLogManager, []() -> IUnknown* {
    return static_cast<IScrivoLogManager*>(CLogManager::CreateInstance());
  });
}

const bool g_registered = (Register(), true);

}  // namespace

namespace lx::plat {

std::vector<LONG> LogManagerCodes() {
  std::lock_guard lock(g_mutex);
  return g_codes;
}

void ResetLogManager() {
  {
    std::lock_guard lock(g_mutex);
    g_codes.clear();
  }
  Register();
}

}  // namespace lx::plat
