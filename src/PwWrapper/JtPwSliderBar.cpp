/*
 * Makes a slider element by class id, gives it a record of texture paths under a parent, and
 * passes later calls on to it. Create has to come first: until a slider is held the forwarding
 * setters do nothing and IsEnabled answers FALSE. Only SetStyle keeps something without one, the
 * style number.
 */
#include "PwWrapper/JtPwSliderBar.h"

#include "PwCustomClassMap.h"
#include "basalt/RkData.h"

CJtPwSliderBar::CJtPwSliderBar() : m_eventHelper(this) {}

CJtPwSliderBar::~CJtPwSliderBar() {
  m_pSlider.MarkReleased();
  m_pParent.MarkReleased();
}

bool CJtPwSliderBar::Create(IPwElement* pParent, LPCWSTR szBackground, LPCWSTR szProgress,
                            LPCWSTR szBufferProgress, LPCWSTR szThumbNormal, LPCWSTR szThumbOver,
                            LPCWSTR szThumbDown, LPCWSTR szThumbDisabled) {
  CComPtr<IRkSliderBar> spSlider;
  if (FAILED(lx_meta::pw::CreateModuleObject(CLSID_RkSliderBar, __uuidof(IRkSliderBar),
                                             reinterpret_cast<void**>(&spSlider))) ||
      !spSlider)
    return false;
  m_pSlider = spSlider;
  CComPtr<IRkData> spProps;
  if (FAILED(Util::Data::CreateRkData(&spProps)) || !spProps) return false;
  const struct {
    LPCWSTR szKey;
    LPCWSTR szPath;
  } textures[] = {
      {L"SliderBar_BG_Texture", szBackground},
      {L"SliderBar_Progress_Texture", szProgress},
      {L"SliderBar_BufferProgress_Texture", szBufferProgress},
      {L"SliderBar_Thumb_Normal_Texture", szThumbNormal},
      {L"SliderBar_Thumb_Over_Texture", szThumbOver},
      {L"SliderBar_Thumb_Down_Texture", szThumbDown},
      {L"SliderBar_Thumb_Disabled_Texture", szThumbDisabled},
  };
  // A null path leaves its key out of the record. The key names must stay equal to those the
  // slider looks up when it loads its textures.
  for (const auto& t : textures)
    if (t.szPath) spProps->SetString(t.szKey, t.szPath);
  m_pSlider->Create(pParent, spProps);
  m_pSlider->SetLayoutFlag(TRUE);
  m_pParent.Exchange(pParent);
  return true;
}

void CJtPwSliderBar::Destroy() {
  // The listeners go first, while the slider they are registered on is still held.
  m_eventHelper.RemoveAllListeners();
  m_nState1 = 0;
  m_nState3 = 0;
  m_pSlider.Release();
}

void CJtPwSliderBar::SetProgress(LONG nValue) {
  if (m_pSlider) m_pSlider->SetProgress(nValue);
}

void CJtPwSliderBar::SetBufferProgress(LONG nValue) {
  if (m_pSlider) m_pSlider->SetBufferProgress(nValue);
}

void CJtPwSliderBar::SetTotalProgress(LONG nValue) {
  if (m_pSlider) m_pSlider->SetTotalProgress(nValue);
}

void CJtPwSliderBar::SetEnabled(BOOL bEnabled) {
  if (!m_pSlider) return;
  m_pSlider->SetEnabled(bEnabled);
  m_pSlider->SetCursor(bEnabled ? L"hand" : L"arrow");
}

BOOL CJtPwSliderBar::IsEnabled() const {
  if (!m_pSlider) return FALSE;
  BOOL bEnabled = FALSE;
  m_pSlider->GetEnabled(&bEnabled);
  return bEnabled;
}

void CJtPwSliderBar::SetVisible(BOOL bVisible) {
  if (m_pSlider) m_pSlider->SetHidden(!bVisible);
}

// The slider paints nothing while its name is empty, so a name is needed before it can appear.
void CJtPwSliderBar::SetName(LPCWSTR szName) {
  if (m_pSlider) m_pSlider->SetName(szName);
}

// The second and fourth insets trim top and bottom: style 0 on an element 20 high leaves a bar
// from y 7 to 14. Create does not apply a remembered style, so the insets reach only a slider that
// already exists.
void CJtPwSliderBar::SetStyle(BYTE nStyle) {
  m_nStyle = nStyle;
  if (!m_pSlider) return;
  switch (nStyle) {
    case 0: m_pSlider->SetBarInsets(1, 7, 1, 6); break;
    case 1: m_pSlider->SetBarInsets(0, 12, 0, 12); break;
    case 2:
    case 4: m_pSlider->SetBarInsets(0, 9, 0, 9); break;
    case 3: m_pSlider->SetBarInsets(4, 7, 4, 6); break;
    default: break;
  }
}
