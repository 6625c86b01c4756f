// Fonts and brushes.
#include "pw/PwObjectsImpl.h"

#include "glint32/Glint32.h"
#include "pw/PwCanvas.h"
#include "pw/PwElementT.h"

namespace lx::plat {

namespace {
HRESULT DispatchNone(UINT* p) {
  if (p) *p = 0;
  return S_OK;
}
}  // namespace

// The numbered settings of a value object.
class PwSlotStore {
 public:
  HRESULT Set(LONG n, const PwSlotValue& v) {
    if (v.kind == PwSlotValue::None) m_slots.erase(n);
    else m_slots[n] = v;
    return S_OK;
  }
  HRESULT Get(LONG n, PwSlotValue* p) const {
    if (!p) return E_POINTER;
    *p = PwSlotValue();
    auto it = m_slots.find(n);
    if (it == m_slots.end()) return S_FALSE;
    *p = it->second;
    return S_OK;
  }

 private:
  std::map<LONG, PwSlotValue> m_slots;
};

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
    return m_slots.Set(n, v);
  }
  HRESULT GetSlot(LONG n, PwSlotValue* p) override { return m_slots.Get(n, p); }

 private:
  std::wstring m_face;
  double m_size = 9.0;
  LONG m_weight = 400;
  CComPtr<IRkArray> m_table;
  PwSlotStore m_slots;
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
    return m_slots.Set(n, v);
  }
  HRESULT GetSlot(LONG n, PwSlotValue* p) override { return m_slots.Get(n, p); }

 private:
  DWORD m_color = 0;
  LONG m_props[3] = {0, 0, 0};
  PwSlotStore m_slots;
};

std::vector<PwImageDraw>& ImageDraws() {
  static auto* draws = new std::vector<PwImageDraw>();
  return *draws;
}

// An image object: its picture's natural size, a texture of that size for
// the drawing library, a disabled look and recorded draws.
class CPwImageBrush
    : public lx::com::TComObject<CPwImageBrush, IPwImageBrush, IPwCalcSizeSupporter, IGlTextureSource> {
 public:
  ~CPwImageBrush() override { DropTexture(); }
  PW_DISPATCH_NONE
  HRESULT SetPath(LPCWSTR p) override {
    PwAssertUi("IPwImageBrush::SetPath");
    const std::wstring path = p ? p : L"";
    if (path != m_path) DropTexture();
    m_path = path;
    return S_OK;
  }
  HRESULT CalcSize(LONG, LONG, SIZE* pSize) override {
    if (!pSize) return E_POINTER;
    *pSize = m_path.empty() ? SIZE{} : PwPictureSize(m_path);
    return S_OK;
  }
  HRESULT GetTexture(HGLTEXTURE* phTexture) override {
    if (!phTexture) return E_POINTER;
    *phTexture = nullptr;
    if (!m_hTexture) {
      const SIZE size = m_path.empty() ? SIZE{} : PwPictureSize(m_path);
      if (size.cx <= 0 || size.cy <= 0) return S_FALSE;
      m_hTexture = CreateGlTexture(size.cx, size.cy);
    }
    *phTexture = m_hTexture;
    return m_hTexture ? S_OK : S_FALSE;
  }
  HRESULT SetDisabled(BOOL b) override {
    PwAssertUi("IPwImageBrush::SetDisabled");
    m_bDisabled = b ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetDisabled(BOOL* p) override { return lx::com::CopyToOut(m_bDisabled, p); }
  HRESULT Draw(IUnknown* pTarget, LONG x, LONG y) override {
    PwAssertUi("IPwImageBrush::Draw");
    if (!pTarget) return E_POINTER;
    ImageDraws().push_back({m_path, pTarget, x, y, m_bDisabled});
    // On a canvas that paints: the picture, or the part of it that the
    // texture's source rectangle gives (mode 4).
    RECT src{};
    const GlTextureMode mode = m_hTexture ? GetGlTextureMode(m_hTexture) : GlTextureMode{};
    if (mode.nMode == 4) src = RECT{mode.nValues[0], mode.nValues[1], mode.nValues[2], mode.nValues[3]};
    PwCanvasDrawPicture(pTarget, m_path, x, y, mode.nMode == 4 ? &src : nullptr, m_bDisabled != FALSE);
    return S_OK;
  }
  HRESULT GetPath(BSTR* p) override { return PwCopyText(m_path, p); }
  HRESULT SetImageFlag(LONG n) override { PwAssertUi("IPwImageBrush::SetImageFlag"); m_flag = n; return S_OK; }
  HRESULT GetImageFlag(LONG* p) override {
    if (!p) return E_POINTER;
    *p = m_flag;
    return S_OK;
  }
  HRESULT SetSlot(LONG n, const PwSlotValue& v) override {
    PwAssertUi("IPwImageBrush::SetSlot");
    return m_slots.Set(n, v);
  }
  HRESULT GetSlot(LONG n, PwSlotValue* p) override { return m_slots.Get(n, p); }

 private:
  void DropTexture() {
    if (m_hTexture) DestroyGlTexture(m_hTexture);
    m_hTexture = nullptr;
  }

  std::wstring m_path;
  LONG m_flag = 0;
  PwSlotStore m_slots;
  HGLTEXTURE m_hTexture = nullptr;
  BOOL m_bDisabled = FALSE;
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

std::vector<PwImageDraw> PwImageDraws() { return ImageDraws(); }
void PwClearImageDraws() { ImageDraws().clear(); }

}  // namespace lx::plat
