/*
 * Hands out one shared data tree and counts how often the class factory ran. Store objects are
 * thin: GetRootNode passes on to GetRankListStoreRoot, which builds the tree on first demand. The
 * mutex in StoreState covers both the root and the count.
 */
#include "lumenkit/RankListStore.h"
#include "com/ModuleNames.h"

#include <mutex>

#include "basalt/RkData.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"

namespace {

struct StoreState {
  std::mutex lock;
  CComPtr<IRkData> spRoot;
  int nCreated = 0;
};

StoreState& State() {
  static StoreState* state = new StoreState();
  return *state;
}

class CKboRankListStore : public lx::com::TComObject<CKboRankListStore, IKboRankListStore> {
 public:
  STDMETHODIMP GetRootNode(IRkData** ppRoot) override {
    if (!ppRoot) return E_POINTER;
    return lx::plat::GetRankListStoreRoot(ppRoot);
  }
};

const bool g_registered = (lx::plat::RegisterRankListStore(), true);

}  // namespace

namespace lx::plat {

void RegisterRankListStore() {
  lx::com::ClassRegistry::Instance().Register(kLumenkitModuleName, CLSID_KboRankListStore, []() -> IUnknown* {
    StoreState& s = State();
    {
      // The inner scope frees the lock before the object is made. The count goes up first, so it
      // tells factory calls, whatever CreateInstance returns.
      std::lock_guard<std::mutex> guard(s.lock);
      ++s.nCreated;
    }
    return static_cast<IKboRankListStore*>(CKboRankListStore::CreateInstance());
  });
}

HRESULT GetRankListStoreRoot(IRkData** ppRoot) {
  if (!ppRoot) return E_POINTER;
  *ppRoot = nullptr;
  StoreState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.spRoot) {
    HRESULT hr = Util::Data::CreateRkData(&s.spRoot);
    // Success with a null node is turned into a failure code. With spRoot still empty, the next
    // call tries again.
    if (FAILED(hr) || !s.spRoot) return FAILED(hr) ? hr : E_OUTOFMEMORY;
    s.spRoot->SetName(L"RankListStore");
  }
  *ppRoot = s.spRoot;
  (*ppRoot)->AddRef();
  // The caller owns the reference added above and must release it; the store keeps its own.
  return S_OK;
}

int RankListStoreCreateCount() {
  StoreState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.nCreated;
}

void ResetRankListStore() {
  StoreState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  // The root stays the same object: the plug-in keeps it for the process.
  if (s.spRoot) s.spRoot->Clear();
  s.nCreated = 0;
}

}  // namespace lx::plat
