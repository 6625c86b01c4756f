#include "dromel/ChannelData.h"

#include <mutex>

#include "com/ComPtr.h"

namespace {

class CDromelChannelData : public lx::com::TComObject<CDromelChannelData, IDromelChannelData> {
 public:
  CDromelChannelData() { MakeRoots(); }

  STDMETHODIMP GetChannelListRoot(IRkData** ppRoot) override { return Give(m_spChannelList, m_bChannelListAbsent, ppRoot); }
  STDMETHODIMP GetNamedDataRoot(IRkData** ppRoot) override { return Give(m_spNamedData, m_bNamedDataAbsent, ppRoot); }
  STDMETHODIMP GetDataRoot(IRkData** ppRoot) override { return Give(m_spDataRoot, m_bDataRootAbsent, ppRoot); }

  void Reset() {
    std::lock_guard<std::mutex> guard(m_lock);
    MakeRoots();
    m_bChannelListAbsent = m_bNamedDataAbsent = m_bDataRootAbsent = false;
  }
  void SetAbsent(bool& flag, bool absent) {
    std::lock_guard<std::mutex> guard(m_lock);
    flag = absent;
  }

  bool m_bChannelListAbsent = false;
  bool m_bNamedDataAbsent = false;
  bool m_bDataRootAbsent = false;

 private:
  void MakeRoots() {
    m_spChannelList.Release();
    m_spNamedData.Release();
    m_spDataRoot.Release();
    Util::Data::CreateRkData(&m_spChannelList);
    Util::Data::CreateRkData(&m_spNamedData);
    Util::Data::CreateRkData(&m_spDataRoot);
  }
  HRESULT Give(const CComPtr<IRkData>& root, bool absent, IRkData** ppRoot) {
    if (!ppRoot) return E_POINTER;
    std::lock_guard<std::mutex> guard(m_lock);
    *ppRoot = nullptr;
    if (absent || !root) return S_FALSE;
    return root.CopyTo(ppRoot);
  }

  std::mutex m_lock;
  CComPtr<IRkData> m_spChannelList;
  CComPtr<IRkData> m_spNamedData;
  CComPtr<IRkData> m_spDataRoot;
};

// Lives for the process: records handed out stay valid until the end.
CDromelChannelData& Instance() {
  static CDromelChannelData* instance = CDromelChannelData::CreateInstance();
  return *instance;
}

}  // namespace

namespace lx::plat {

HRESULT GetDromelChannelData(IDromelChannelData** ppData) {
  if (!ppData) return E_POINTER;
  *ppData = &Instance();
  (*ppData)->AddRef();
  return S_OK;
}

void SetChannelAttribute(const std::wstring& channelId, const std::wstring& key, const std::wstring& value) {
  CComPtr<IRkData> root;
  Instance().GetChannelListRoot(&root);
  if (!root) return;
  CComPtr<IRkData> channel;
  root->GetChild(channelId.c_str(), TRUE, &channel);
  if (channel) channel->SetString(key.c_str(), value.c_str());
}

void SetDromelChannelListAbsent(bool absent) { Instance().SetAbsent(Instance().m_bChannelListAbsent, absent); }
void SetDromelNamedDataAbsent(bool absent) { Instance().SetAbsent(Instance().m_bNamedDataAbsent, absent); }
void SetDromelDataRootAbsent(bool absent) { Instance().SetAbsent(Instance().m_bDataRootAbsent, absent); }

void ResetDromelChannelData() { Instance().Reset(); }

}  // namespace lx::plat
