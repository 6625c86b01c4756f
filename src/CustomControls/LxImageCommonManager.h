#pragma once
// lx_image::LxImageCommonManager: the process-wide switch that turns the
// GPU paint cache off. Read once from the configuration ("D2DFix",
// "disblePaintGPUCache") and changed at run time by the client's topic
// "OnSetDisblePaintGPUCache", whose parameter is a base-10 number.
#include "InternalInclude/UnknownEventImpl.h"
#include "com/ComPtr.h"
#include "vantor/ObserverService.h"

namespace lx_image {

class LxImageCommonManager : public IUnknownEventImpl<IObserver> {
 public:
  // The one manager, made and set up on first use.
  static LxImageCommonManager* GetInstance();
  // Deletes the one manager (it leaves the observer service); the next
  // GetInstance makes a new one. Run when the plug-in is unloaded, since the
  // service outlives the plug-in's code.
  static void ReleaseInstance();

  LxImageCommonManager() = default;
  ~LxImageCommonManager() override;
  LxImageCommonManager(const LxImageCommonManager&) = delete;
  LxImageCommonManager& operator=(const LxImageCommonManager&) = delete;

  // First run only: observes the topic and reads the configuration.
  void Init();
  // Non-zero: the GPU paint cache is disabled.
  int IsPaintGPUCacheDisabled() const { return m_nDisabled; }

  // IObserver: the topic's parameter becomes the switch when it is a whole
  // number (white space and a sign before it allowed), else 0. Always S_OK.
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;

 private:
  CComPtr<IObserverService> m_spObserverService;
  int m_nDisabled = 0;
  BOOL m_bInitialised = FALSE;
};

}  // namespace lx_image
