#include "dromel/GlobalData.h"

#include <mutex>

#include "com/ComPtr.h"

namespace {

class CDromelGlobalData : public lx::com::TComObject<CDromelGlobalData, IDromelGlobalData> {
 public:
  CDromelGlobalData() { Util::Data::CreateRkData(&m_spRoot); }

  STDMETHODIMP GetGlobalData(IRkData** ppRoot) override {
    if (!ppRoot) return E_POINTER;
    std::lock_guard<std::mutex> guard(m_lock);
    *ppRoot = nullptr;
    if (m_bAbsent || !m_spRoot) return S_FALSE;
    return m_spRoot.CopyTo(ppRoot);
  }
  STDMETHODIMP CreateDataRecord(IRkData** ppData) override {
    if (!ppData) return E_POINTER;
    return Util::Data::CreateRkData(ppData);
  }

  void Reset() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_spRoot.Release();
    Util::Data::CreateRkData(&m_spRoot);
    m_bAbsent = false;
  }
  void SetAbsent(bool absent) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_bAbsent = absent;
  }

 private:
  std::mutex m_lock;
  CComPtr<IRkData> m_spRoot;
  bool m_bAbsent = false;
};

// Lives for the process: records handed out stay valid until the end.
CDromelGlobalData& Instance() {
  static CDromelGlobalData* instance = CDromelGlobalData::CreateInstance();
  return *instance;
}

}  // namespace

namespace lx::plat {

HRESULT GetDromelGlobalData(IDromelGlobalData** ppData) {
  if (!ppData) return E_POINTER;
  *ppData = &Instance();
  (*ppData)->AddRef();
  return S_OK;
}

void SetDromelGlobalDataAbsent(bool absent) { Instance().SetAbsent(absent); }
void ResetDromelGlobalData() { Instance().Reset(); }

}  // namespace lx::plat
