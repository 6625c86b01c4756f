#pragma once
// LxZrLogic::DetectFrameRateHelper: counts the full repaints of the window
// that holds a measured element while a channel page scrolls. It invalidates
// the window every millisecond, counts each repaint notice whose rectangle
// covers the whole element, keeps one count per second and answers the
// median second (or the rate of the part second when none completed).
#include <cstdint>
#include <vector>

#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "UtilMsgEvt.h"

namespace LxZrLogic {

class DetectFrameRateHelper {
 public:
  enum : UINT { TIMER_ID_INVALIDATE = 1000, TIMER_ID_SECOND = 1001 };

  // Starts measuring at once; the window is the top frame's window element.
  explicit DetectFrameRateHelper(IPwElement* pMeasured);
  ~DetectFrameRateHelper();
  DetectFrameRateHelper(const DetectFrameRateHelper&) = delete;
  DetectFrameRateHelper& operator=(const DetectFrameRateHelper&) = delete;

  void Start(IPwWindow* pWindow);
  void Stop();
  // Full repaints per second; 0 when no time has passed.
  int GetFrameRate();

  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lReserved);
  HRESULT OnTimer(UINT nTimerId);

 private:
  CPwMessageListenerPtr<DetectFrameRateHelper> m_msgListener;
  CRkTimerCallbackPtr<DetectFrameRateHelper> m_timerCallback;
  int m_nFrameCount = 0;
  std::int64_t m_nStartTime = 0;  // ns of the monotonic clock
  std::int64_t m_nEndTime = 0;
  CComPtr<IPwWindow> m_spWindow;
  CComPtr<IPwElement> m_spMeasured;
  std::vector<int> m_vecFramesPerSecond;
  bool m_bListening = false;
};

}  // namespace LxZrLogic
