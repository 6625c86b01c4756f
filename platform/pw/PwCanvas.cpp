// The recording canvas and the text drawing object.
#include "pw/PwCanvas.h"

#include "pw/PwUtil.h"

namespace lx::plat {
namespace {

#define PW_CANVAS_DISPATCH_NONE                                                                    \
  HRESULT GetTypeInfoCount(UINT* p) override {                                                     \
    if (p) *p = 0;                                                                                 \
    return S_OK;                                                                                   \
  }                                                                                                \
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }                \
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }       \
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {  \
    return E_NOTIMPL;                                                                              \
  }

class CPwCanvas : public lx::com::TComObject<CPwCanvas, IPwCanvas> {
 public:
  PW_CANVAS_DISPATCH_NONE
  HRESULT FillRectangle(IPwColorBrush* pBrush, const RECT* pRect, LONG nAlpha) override {
    if (!pBrush || !pRect) return E_POINTER;
    PwCanvasDraw draw;
    draw.kind = PwCanvasDraw::Fill;
    draw.rc = *pRect;
    pBrush->GetColor(&draw.argb);
    draw.nAlpha = nAlpha;
    m_draws.push_back(draw);
    return S_OK;
  }
  HRESULT DrawTextRect(LPCWSTR pszText, IPwFont* pFont, DWORD argb, LONG nOption, const RECT* pRect) override {
    if (!pRect) return E_POINTER;
    PwCanvasDraw draw;
    draw.kind = PwCanvasDraw::Text;
    draw.rc = *pRect;
    draw.argb = argb;
    draw.strText = pszText ? pszText : L"";
    draw.nOption = nOption;
    if (pFont) {
      CComBSTR bstrFace;
      pFont->GetFaceName(&bstrFace);
      draw.strFace = std::wstring(lx::com::BstrView(bstrFace));
      pFont->GetFontSize(&draw.dFontSize);
      pFont->GetWeight(&draw.nWeight);
    }
    m_draws.push_back(draw);
    return S_OK;
  }

  std::vector<PwCanvasDraw> m_draws;
};

class CPwTextObject : public lx::com::TComObject<CPwTextObject, IPwTextObject> {
 public:
  PW_CANVAS_DISPATCH_NONE
  HRESULT SetFont(IPwFont* pFont) override {
    m_spFont = pFont;
    return S_OK;
  }
  HRESULT SetColor(DWORD argb) override {
    m_argb = argb;
    return S_OK;
  }
  HRESULT SetText(LPCWSTR pszText) override {
    m_strText = pszText ? pszText : L"";
    return S_OK;
  }
  HRESULT SetTextOption(LONG nOption) override {
    m_nOption = nOption;
    return S_OK;
  }
  HRESULT Draw(IPwCanvas* pCanvas, const RECT* pRect) override {
    if (!pCanvas || !pRect) return E_POINTER;
    return pCanvas->DrawTextRect(m_strText.c_str(), m_spFont, m_argb, m_nOption, pRect);
  }

 private:
  CComPtr<IPwFont> m_spFont;
  DWORD m_argb = 0xFF000000;
  std::wstring m_strText;
  LONG m_nOption = 0;
};

template <typename T>
HRESULT MakeCanvasObject(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  CComPtr<T> sp;
  sp.Attach(T::CreateInstance());
  return sp ? sp->QueryInterface(iid, ppv) : E_OUTOFMEMORY;
}

// The text object is a framework kind: Util::Pw::CreateObject makes it.
const bool g_bTextObjectKind = [] {
  PwRegisterClass(__uuidof(IPwTextObject), L"TextObject", MakeCanvasObject<CPwTextObject>);
  return true;
}();

}  // namespace

CComPtr<IPwCanvas> PwCreateCanvas() {
  CComPtr<IPwCanvas> sp;
  MakeCanvasObject<CPwCanvas>(__uuidof(IPwCanvas), reinterpret_cast<void**>(&sp));
  return sp;
}

std::vector<PwCanvasDraw> PwCanvasDraws(IPwCanvas* pCanvas) {
  auto* p = dynamic_cast<CPwCanvas*>(pCanvas);
  return p ? p->m_draws : std::vector<PwCanvasDraw>{};
}

}  // namespace lx::plat
