#pragma once
// Holds a subscription that a logged-out user asked for until the login
// succeeds, then sends it.
#include "HostEvents/MivoAppLoginEvent.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"

class CLoginAndSubscription : public CMivoAppLoginEvent {
 public:
  CLoginAndSubscription() = default;
  ~CLoginAndSubscription() override;

  void SetSubscriptionId(CComBSTR& bstrId);
  void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) override;

 private:
  void AdviseLoginEvents();
  void UnadviseLoginEvents();
  BOOL DoSubscription();

  CComBSTR m_bstrSubscriptionId;
  CComPtr<IUnknown> m_spLogin;
};
