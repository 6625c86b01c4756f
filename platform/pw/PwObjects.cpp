// Fonts and brushes.
#include "pw/PwObjectsImpl.h"

#include "pw/PwElementT.h"

namespace lx::plat {

namespace {
HRESULT DispatchNone(UINT* p) {
  if (p) *p = 0;
  return S_OK;
}
}  // namespace

#define PW_DISPATCH_NONE                                                                             \
  HRESULT GetTypeInfoCount(UINT* p) override { return DispatchNone(p); }                             \
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }                  \
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }         \
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {    \
    return E_NOTIMPL;                                                                                \
  }

class CPwFont : public lx::com::TComObject<CPwFont, IPwFont> {
 public:
  PW_DISPATCH_NONE
  HRESULT Create(IPwElement*, IRkData*) override { PwAssertUi("IPwFont::Create"); return S_OK; }
  HRESULT SetFaceName(LPCWSTR f) override { PwAssertUi("IPwFont::SetFaceName"); m_face = f ? f : L""; return S_OK; }
  HRESULT GetFaceName(BSTR* p) override { return PwCopyText(m_face, p); }
  HRESULT SetFontSize(double d) override {
    PwAssertUi("IPwFont::SetFontSize");
    if (!(d > 0)) return E_INVALIDARG;
    m_size = d;
    return S_OK;
  }
  HRESULT GetFontSize(double* p) override {
    if (!p) return E_POINTER;
    *p = m_size;
    return S_OK;
  }
  HRESULT SetWeight(LONG n) override { PwAssertUi("IPwFont::SetWeight"); m_weight = n; return S_OK; }
  HRESULT GetWeight(LONG* p) override {
    if (!p) return E_POINTER;
    *p = m_weight;
    return S_OK;
  }
  HRESULT SetFaceTable(IRkArray* t) override { PwAssertUi("IPwFont::SetFaceTable"); m_table = t; return S_OK; }
  HRESULT GetFaceTable(IRkArray** pp) override {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    if (!m_table) return S_FALSE;
    return m_table.CopyTo(pp);
  }
  HRESULT SetSlot(LONG n, const PwSlotValue& v) override {
    PwAssertUi("IPwFont::SetSlot");
    if (v.kind == PwSlotValue::None) m_slots.erase(n);
    else m_slots[n] = v;
    return S_OK;
  }
  HRESULT GetSlot(LONG n, PwSlotValue* p) override {
    if (!p) return E_POINTER;
    *p = PwSlotValue();
    auto it = m_slots.find(n);
    if (it == m_slots.end()) return S_FALSE;
    *p = it->second;
    return S_OK;
  }

 private:
  std::wstring m_face;
  double m_size = 9.0;
  LONG m_weight = 400;
  CComPtr<IRkArray> m_table;
  std::map<LONG, PwSlotValue> m_slots;
};

class CPwColorBrush : public lx::com::TComObject<CPwColorBrush, IPwColorBrush> {
 public:
  PW_DISPATCH_NONE
  HRESULT SetColor(DWORD c) override { PwAssertUi("IPwColorBrush::SetColor"); m_color = c; return S_OK; }
  HRESULT GetColor(DWORD* p) override {
    if (!p) return E_POINTER;
    *p = m_color;
    return S_OK;
  }
  HRESULT SetIntProp(LONG i, LONG v) override {
    PwAssertUi("IPwColorBrush::SetIntProp");
    if (i < 1 || i > 3) return E_INVALIDARG;
    m_props[i - 1] = v;
    return S_OK;
  }
  HRESULT GetIntProp(LONG i, LONG* p) override {
    if (!p) return E_POINTER;
    *p = 0;
    if (i < 1 || i > 3) return E_INVALIDARG;
    *p = m_props[i - 1];
    return S_OK;
  }
  HRESULT SetSlot(LONG n, const PwSlotValue& v) override {
    PwAssertUi("IPwColorBrush::SetSlot");
    if (v.kind == PwSlotValue::None) m_slots.erase(n);
    else m_slots[n] = v;
    return S_OK;
  }
  HRESULT GetSlot(LONG n, PwSlotValue* p) override {
    if (!p) return E_POINTER;
    *p = PwSlotValue();
    auto it = m_slots.find(n);
    if (it == m_slots.end()) return S_FALSE;
    *p = it->second;
    return S_OK;
  }

 private:
  DWORD m_color = 0;
  LONG m_props[3] = {0, 0, 0};
  std::map<LONG, PwSlotValue> m_slots;
};

class CPwImageBrush : public lx::com::TComObject<CPwImageBrush, IPwImageBrush> {
 public:
  PW_DISPATCH_NONE
  HRESULT SetPath(LPCWSTR p) override { PwAssertUi("IPwImageBrush::SetPath"); m_path = p ? p : L""; return S_OK; }
  HRESULT GetPath(BSTR* p) override { return PwCopyText(m_path, p); }
  HRESULT SetImageFlag(LONG n) override { PwAssertUi("IPwImageBrush::SetImageFlag"); m_flag = n; return S_OK; }
  HRESULT GetImageFlag(LONG* p) override {
    if (!p) return E_POINTER;
    *p = m_flag;
    return S_OK;
  }
  HRESULT SetSlot(LONG n, const PwSlotValue& v) override {
    PwAssertUi("IPwImageBrush::SetSlot");
    if (v.kind == PwSlotValue::None) m_slots.erase(n);
    else m_slots[n] = v;
    return S_OK;
  }
  HRESULT GetSlot(LONG n, PwSlotValue* p) override {
    if (!p) return E_POINTER;
    *p = PwSlotValue();
    auto it = m_slots.find(n);
    if (it == m_slots.end()) return S_FALSE;
    *p = it->second;
    return S_OK;
  }

 private:
  std::wstring m_path;
  LONG m_flag = 0;
  std::map<LONG, PwSlotValue> m_slots;
};

template <typename T>
HRESULT MakeObject(REFIID iid, void** ppv) {
  T* p = T::CreateInstance();
  HRESULT hr = p->QueryInterface(iid, ppv);
  p->Release();
  return hr;
}

HRESULT PwMakeFont(REFIID iid, void** ppv) { return MakeObject<CPwFont>(iid, ppv); }
HRESULT PwMakeColorBrush(REFIID iid, void** ppv) { return MakeObject<CPwColorBrush>(iid, ppv); }
HRESULT PwMakeImageBrush(REFIID iid, void** ppv) { return MakeObject<CPwImageBrush>(iid, ppv); }

}  // namespace lx::plat
