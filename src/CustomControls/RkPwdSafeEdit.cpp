#include "CustomControls/RkPwdSafeEdit.h"

#include "PwCustomClassMap.h"
#include "basalt/RkData.h"
#include "mivobase/MivoBase.h"
#include "win/Modules.h"
#include "win/WindowClasses.h"

LX_PWCUSTOM_OBJECT_ENTRY(CLSID_RkPwdSafeEdit, CRkPwdSafeEdit, __uuidof(IPwControl));

namespace {

constexpr UINT kMsgSizeChanged = 1101;
constexpr UINT kMsgPosChanged = 1102;
constexpr UINT kMsgHiddenChanged = 1108;
constexpr UINT kMsgRectChanged = 1109;
constexpr UINT kMsgParentVisibleChanged = 1110;

constexpr int kKeyEnter = 13;
constexpr int kKeyTab = 9;

}  // namespace

bool CRkPwdSafeEdit::RegisterClass() {
  return s_lxObjectEntry_CRkPwdSafeEdit.IsRegistered() && lx_meta::pw::FindCustomClass(CLSID_RkPwdSafeEdit);
}

KavelSafeEditRecord CRkPwdSafeEdit::BuildRecord(HWND hHost, const RECT& rc) const {
  KavelSafeEditRecord r;
  r.hHostWnd = hHost;
  r.pfnLoadLibraryA = reinterpret_cast<void*>(&LoadLibraryA);
  r.pfnSendMessageA = reinterpret_cast<void*>(&SendMessageA);
  r.x = rc.left + 1;
  r.y = rc.top + 1;
  r.cx = (rc.right - rc.left) - 2;
  r.cy = (rc.bottom - rc.top) - 2;
  r.chMask = u'\u25CF';
  r.crColor1 = 0x00D8E9EC;
  r.crColor2 = 0x00FFFFFF;
  r.font.lfHeight = Util::Pw::DPI::ScaleX(14);
  r.font.lfWeight = 400;
  r.font.lfOutPrecision = 6;
  r.font.lfQuality = 5;
  const char16_t face[] = u"Tahoma";
  for (std::size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i) r.font.lfFaceName[i] = face[i];
  return r;
}

HRESULT CRkPwdSafeEdit::Create(IPwElement* pParent, IRkData* pProps) {
  if (m_spInnerElement)
    m_spInnerElement->Create(pParent, pProps);
  else
    LX_PW_ASSERT(L"FALSE", LX_PWCUSTOM_ELEMENT_FILE, LX_PWCUSTOM_ELEMENT_LINE);
  const CString strPath = base::GetExeFolder() + kKavelSafeEditFile;
  m_hModule = LoadLibraryW(strPath.GetString());
  IKavelSafeEdit* pEdit = nullptr;
  if (m_hModule) {
    auto pGetModule = reinterpret_cast<PFN_KavelEGetModule>(GetProcAddress(m_hModule, "KavelEGetModule"));
    if (pGetModule && pGetModule(&pEdit) < 0) pEdit = nullptr;
  }
  if (pEdit) {
    // The rectangle query may lay the tree out and send placement messages:
    // the edit object answers them only once its window exists.
    RECT rc{};
    GetRectInWindow(&rc);
    HWND hHost = nullptr;
    GetHostWindow(&hHost);
    m_pEdit = pEdit;
    SetPropW(hHost, L"LX_IS_SCALE", reinterpret_cast<HANDLE>(1));
    const KavelSafeEditRecord record = BuildRecord(hHost, rc);
    m_pEdit->CreateEditWindow(&record);
    m_pEdit->AfterCreate();
    m_pEdit->SetCreateOption(16);
    m_pEdit->SetSink(this);
  }
  return S_OK;
}

HRESULT CRkPwdSafeEdit::Destroy() {
  if (m_pEdit) {
    m_pEdit->DestroyEditWindow(0);
    m_pEdit->Release();
    m_pEdit = nullptr;
  }
  if (m_hModule) {
    FreeLibrary(m_hModule);
    m_hModule = nullptr;
  }
  return Base::Destroy();
}

HRESULT CRkPwdSafeEdit::LoadProperties(IRkData* pProps) {
  if (!pProps) return S_FALSE;
  if (!m_spInnerElement) {
    LX_PW_ASSERT(L"FALSE", LX_PWCUSTOM_ELEMENT_FILE, LX_PWCUSTOM_ELEMENT_LINE);
    return S_OK;
  }
  m_spInnerElement->LoadProperties(pProps);
  return S_OK;
}

HRESULT CRkPwdSafeEdit::SetFocus() {
  Base::SetFocus();
  if (m_pEdit) m_pEdit->Focus();
  return S_OK;
}

void CRkPwdSafeEdit::PlaceEditWindow() {
  if (!m_pEdit) return;
  RECT r{};
  GetRectInWindow(&r);
  Util::Pw::DPI::ScaleRECT(&r);
  using Util::Pw::DPI::ScaleX;
  m_pEdit->Place(r.left + ScaleX(5), r.top + ScaleX(2), (r.right - r.left) - ScaleX(7), (r.bottom - r.top) - ScaleX(4));
}

HRESULT CRkPwdSafeEdit::OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                                  LONG_PTR lReserved) {
  if (!pArg || !pSender || pSender != GetOwnFrame())
    return Base::OnMessage(pSender, pArg, pbHandled, plResult, lReserved);
  switch (pArg->uMsg) {
    case kMsgSizeChanged:
    case kMsgPosChanged:
    case kMsgRectChanged:
      PlaceEditWindow();
      return S_OK;
    case kMsgHiddenChanged:
      if (m_pEdit) {
        BOOL bVisible = FALSE;
        if (pArg->nParam1 == 0) GetVisible(&bVisible);
        m_pEdit->Show(pArg->nParam1 != 0 ? FALSE : bVisible);
      }
      return S_OK;
    case kMsgParentVisibleChanged:
      if (m_pEdit) {
        BOOL bShow = FALSE;
        if (pArg->nParam1 != 0) {
          BOOL bHidden = FALSE;
          GetHidden(&bHidden);
          bShow = bHidden ? FALSE : TRUE;
        }
        m_pEdit->Show(bShow);
      }
      return S_OK;
    default:
      return Base::OnMessage(pSender, pArg, pbHandled, plResult, lReserved);
  }
}

// --- IRkPwdSafeEdit ---------------------------------------------------------------------

HRESULT CRkPwdSafeEdit::HasSafeEdit(VARIANT_BOOL* pbHas) {
  if (pbHas) *pbHas = m_pEdit ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CRkPwdSafeEdit::GetSafeEditState(VARIANT_BOOL* pbState) {
  if (m_pEdit && pbState) *pbState = m_pEdit->QueryState() != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CRkPwdSafeEdit::SetSafeEditPair(LONG_PTR lValue1, LONG_PTR lValue2) {
  if (m_pEdit) m_pEdit->SetPair(lValue1, lValue2);
  return S_OK;
}

HRESULT CRkPwdSafeEdit::GetSafeEditData(DWORD* pdwData) {
  if (m_pEdit && pdwData) *pdwData = m_pEdit->GetData();
  return S_OK;
}

HRESULT CRkPwdSafeEdit::SetSafeEditValue(LONG_PTR lValue) {
  if (m_pEdit) m_pEdit->SetValue(lValue);
  return S_OK;
}

HRESULT CRkPwdSafeEdit::RunSafeEditAction() {
  if (m_pEdit) m_pEdit->Action();
  return S_OK;
}

HRESULT CRkPwdSafeEdit::SetSafeEditOption(LONG_PTR lValue) {
  if (m_pEdit) m_pEdit->SetOption(lValue);
  return S_OK;
}

// --- notifications ------------------------------------------------------------------------

void CRkPwdSafeEdit::OnSafeEditNotify(int nType, LONG_PTR, LONG_PTR) {
  auto fireKey = [this](int nKey) {
    CComPtr<IRkData> spData;
    if (SUCCEEDED(Util::Data::CreateRkData(&spData)) && spData) {
      spData->SetInt(L"key", nKey);
      FireEvent(RkPwdSafeEditEvent::Key, spData);
    }
  };
  switch (nType) {
    case 1:
      FireEvent(RkPwdSafeEditEvent::Notify1, nullptr);
      break;
    case 2:
      // The inner element only: the component is not told of its own focus.
      Base::SetFocus();
      FireEvent(RkPwdSafeEditEvent::Focused, nullptr);
      break;
    case 3:
      FireEvent(RkPwdSafeEditEvent::Notify3, nullptr);
      break;
    case 5:
      fireKey(kKeyEnter);
      break;
    case 6:
      fireKey(kKeyTab);
      break;
    default:
      break;
  }
}
