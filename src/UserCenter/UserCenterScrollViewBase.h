#pragma once
// CUserCenterScrollViewBase: watches the scroll view of a user-center page
// and tells the client, through the observer topics "ListViewScrollTop" and
// "ListViewScrollDown", when the user tries to scroll up at the top and when
// the list is scrolled down. Each wheel or scroll event starts a 100 ms
// timer of the client's timer service (one pending timer per kind, so a
// burst gives one notification); the notification goes out when it fires.
// The page derives from it and forwards its view's wheel and scroll events.
#include "com/ComPtr.h"
#include "com/String.h"
#include "HostEvents/MivoTimerEvent.h"
#include "tallow/MivoCommand.h"

struct IPwScrollView;

class CUserCenterScrollViewBase : public CMivoTimerEvent {
 public:
  CUserCenterScrollViewBase() = default;
  ~CUserCenterScrollViewBase() override;
  CUserCenterScrollViewBase(const CUserCenterScrollViewBase&) = delete;
  CUserCenterScrollViewBase& operator=(const CUserCenterScrollViewBase&) = delete;

  void Init(IPwScrollView* pScrollView, const CString& strCallFrom);
  void SetCallFrom(const CString& strCallFrom) { m_strCallFrom = strCallFrom; }
  // The wheel over the view (delta positive upwards).
  HRESULT OnPwMsg_MouseWheel(int nDelta);
  // The view's position changed.
  void OnScrollViewChange();
  void OnTimer(LONG lTimerId) override;

 protected:
  void StartTimer(LONG& lTimerId);
  void StopTimer(LONG& lTimerId);

 private:
  static void Notify(LPCWSTR szTopic);

  CComPtr<IMivoTimer> m_spTimerService;
  LONG m_lDownTimerId = 0;
  LONG m_lTopTimerId = 0;
  LONG m_lScrollBarTimerId = 0;
  CComPtr<IPwScrollView> m_spScrollView;
  CString m_strCallFrom;
};
