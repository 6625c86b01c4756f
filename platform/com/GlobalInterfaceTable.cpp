#include "com/GlobalInterfaceTable.h"

#include <map>
#include <mutex>

#include "com/ClassRegistry.h"

namespace {

class CGlobalInterfaceTable : public lx::com::TComObject<CGlobalInterfaceTable, IGlobalInterfaceTable> {
 public:
  HRESULT RegisterInterfaceInGlobal(IUnknown* pUnk, REFIID riid, DWORD* pdwCookie) override {
    if (!pdwCookie) return E_INVALIDARG;
    *pdwCookie = 0;
    if (!pUnk) return E_INVALIDARG;
    IUnknown* held = nullptr;
    const HRESULT hr = pUnk->QueryInterface(riid, reinterpret_cast<void**>(&held));
    if (FAILED(hr) || !held) return FAILED(hr) ? hr : E_NOINTERFACE;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cookies are never handed out twice; 0 means none.
    if (++m_dwLastCookie == 0) ++m_dwLastCookie;
    m_entries.emplace(m_dwLastCookie, held);
    *pdwCookie = m_dwLastCookie;
    return S_OK;
  }

  HRESULT RevokeInterfaceFromGlobal(DWORD dwCookie) override {
    IUnknown* held = nullptr;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      auto it = m_entries.find(dwCookie);
      if (it == m_entries.end()) return E_INVALIDARG;
      held = it->second;
      m_entries.erase(it);
    }
    // Released outside the lock: the object's destructor may use the table.
    held->Release();
    return S_OK;
  }

  HRESULT GetInterfaceFromGlobal(DWORD dwCookie, REFIID riid, void** ppv) override {
    if (!ppv) return E_INVALIDARG;
    *ppv = nullptr;
    IUnknown* held = nullptr;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      auto it = m_entries.find(dwCookie);
      if (it == m_entries.end()) return E_INVALIDARG;
      held = it->second;
      held->AddRef();
    }
    // Asked outside the lock: the object's QueryInterface may use the table.
    const HRESULT hr = held->QueryInterface(riid, ppv);
    held->Release();
    return hr;
  }

 private:
  std::mutex m_mutex;
  std::map<DWORD, IUnknown*> m_entries;
  DWORD m_dwLastCookie = 0;
};

// Made on the first creation and kept for the process's life, as the
// system keeps its table: what is still registered at exit stays held.
IUnknown* ProcessTable() {
  static CGlobalInterfaceTable* table = CGlobalInterfaceTable::CreateInstance();
  table->AddRef();
  return static_cast<IGlobalInterfaceTable*>(table);
}

const bool g_registered = (lx::com::ClassRegistry::Instance().Register(kOle32ModuleName, CLSID_StdGlobalInterfaceTable,
                                                                       &ProcessTable),
                           true);

}  // namespace
