#include "dromel/SubscriptionMgr.h"
#include "com/ModuleNames.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<std::wstring> g_subscribed;

class CSubscriptionMgr : public lx::com::TComObject<CSubscriptionMgr, IMivoSubscriptionMgr> {
 public:
  HRESULT Subscribe(BSTR bstrId) override {
    if (!bstrId || SysStringLen(bstrId) == 0) return E_INVALIDARG;
    std::lock_guard lock(g_mutex);
    g_subscribed.emplace_back(bstrId, SysStringLen(bstrId));
    return S_OK;
  }
};

const bool g_registered = (lx::plat::RegisterSubscriptionMgr(), true);

}  // namespace

namespace lx::plat {

void RegisterSubscriptionMgr() {
  lx::com::ClassRegistry::Instance().Register(kDromelModuleName, CLSID_MivoSubscriptionMgr, []() -> IUnknown* {
    return static_cast<IMivoSubscriptionMgr*>(CSubscriptionMgr::CreateInstance());
  });
}

std::vector<std::wstring> SubscribedIds() {
  std::lock_guard lock(g_mutex);
  return g_subscribed;
}

void ResetSubscriptions() {
  std::lock_guard lock(g_mutex);
  g_subscribed.clear();
}

}  // namespace lx::plat
