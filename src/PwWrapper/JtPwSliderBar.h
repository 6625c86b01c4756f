#pragma once
// CJtPwSliderBar: makes the plug-in's own slider element under a parent,
// gives it its seven textures and forwards progress, range, style, enabled
// state, visibility and name to it.
#include "PwWrapper/IRkSliderBar.h"
#include "UtilMsgEvt.h"
#include "UtilPwSlot.h"

class CJtPwSliderBar {
 public:
  CJtPwSliderBar();
  ~CJtPwSliderBar();
  CJtPwSliderBar(const CJtPwSliderBar&) = delete;
  CJtPwSliderBar& operator=(const CJtPwSliderBar&) = delete;

  // Null textures are left out of the slider's property record. False when
  // the slider or its record cannot be made.
  bool Create(IPwElement* pParent, LPCWSTR szBackground, LPCWSTR szProgress, LPCWSTR szBufferProgress,
              LPCWSTR szThumbNormal, LPCWSTR szThumbOver, LPCWSTR szThumbDown, LPCWSTR szThumbDisabled);
  // Drops the registrations and the slider; the element stays in its tree.
  void Destroy();

  void SetProgress(LONG nValue);
  void SetBufferProgress(LONG nValue);
  void SetTotalProgress(LONG nValue);
  // Also the cursor over it: "hand" enabled, "arrow" disabled.
  void SetEnabled(BOOL bEnabled);
  BOOL IsEnabled() const;
  void SetVisible(BOOL bVisible);
  void SetName(LPCWSTR szName);
  // Styles 0 to 4 set the bar's insets; any style is remembered.
  void SetStyle(BYTE nStyle);
  BYTE GetStyle() const { return m_nStyle; }

  IRkSliderBar* GetSlider() const { return m_pSlider.IsSet() ? m_pSlider.Get() : nullptr; }
  // Owners register their handlers for the slider's events here.
  CPwEventListenerHelper<CJtPwSliderBar>& GetEventHelper() { return m_eventHelper; }

 private:
  CPwEventListenerHelper<CJtPwSliderBar> m_eventHelper;
  lx_meta::TComSlot<IPwElement> m_pParent;
  lx_meta::TComSlot<IRkSliderBar> m_pSlider;
  LONG m_nState1 = 0;
  LONG m_nState2 = 0;
  LONG m_nState3 = 0;
  LONG m_nState4 = 0;
  BYTE m_nStyle = 0;
};
