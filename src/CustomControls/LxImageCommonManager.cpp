#include "CustomControls/LxImageCommonManager.h"

#include <atomic>
#include <cerrno>
#include <cwchar>
#include <mutex>

#include "com/Bstr.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "com/Number.h"
#include "win/Collation.h"

namespace lx_image {

namespace {
constexpr const wchar_t* kTopic = L"OnSetDisblePaintGPUCache";
std::mutex g_lockCreate;
std::atomic<LxImageCommonManager*> g_pManager{nullptr};

// Unloading the plug-in destroys this first: the observer service must not
// keep (and later release) an observer whose code is gone.
struct ReleaseAtUnload {
  ~ReleaseAtUnload() { LxImageCommonManager::ReleaseInstance(); }
} g_releaseAtUnload;
}  // namespace

LxImageCommonManager* LxImageCommonManager::GetInstance() {
  LxImageCommonManager* p = g_pManager.load(std::memory_order_acquire);
  if (!p) {
    std::lock_guard<std::mutex> lock(g_lockCreate);
    p = g_pManager.load(std::memory_order_relaxed);
    if (!p) {
      p = new LxImageCommonManager();
      g_pManager.store(p, std::memory_order_release);
    }
  }
  p->Init();
  return p;
}

void LxImageCommonManager::ReleaseInstance() {
  std::lock_guard<std::mutex> lock(g_lockCreate);
  delete g_pManager.exchange(nullptr, std::memory_order_acq_rel);
}

LxImageCommonManager::~LxImageCommonManager() {
  if (m_spObserverService) m_spObserverService->RemoveObserver(L"*", this);
}

void LxImageCommonManager::Init() {
  if (m_bInitialised) return;
  FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                       reinterpret_cast<void**>(&m_spObserverService));
  if (m_spObserverService) m_spObserverService->AddObserver(kTopic, this);
  m_nDisabled = GetConfigInt(L"D2DFix", L"disblePaintGPUCache", 0, 0);
  m_bInitialised = TRUE;
}

HRESULT LxImageCommonManager::Observe(BSTR bstrTopic, BSTR bstrParam, int) {
  if (!LocaleBstrEqual(bstrTopic, CComBSTR(kTopic).m_str)) return S_OK;
  const std::wstring param(lx::com::BstrView(bstrParam));
  // The whole text must be the number, read as wcstol reads one: a value
  // past the 32-bit range stands at its nearest end.
  const lx::LeadingNumber n = lx::ReadLeadingNumber(param, 1ull << 31, true);
  m_nDisabled = n.digits && n.end == param.size() ? lx::LeadingInt(param) : 0;
  return S_OK;
}

}  // namespace lx_image
