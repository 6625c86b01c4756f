#pragma once
// The data-manager module's subscription manager: follows a creator or a
// tag by its subscription id.
#include <string>
#include <vector>

#include "com/Com.h"

struct IMivoSubscriptionMgr : IUnknown {
  // 0 when the subscription was sent.
  STDMETHOD(Subscribe)(BSTR bstrId) = 0;
};
LX_DECLARE_IID(IMivoSubscriptionMgr, "{3B237576-0010-4E93-B89D-8CC6D61AC336}");

inline constexpr CLSID CLSID_MivoSubscriptionMgr = lx::com::MakeGuid("{14D27900-45A0-43EC-B3C5-E1EE94BDFF89}");

namespace lx::plat {

void RegisterSubscriptionMgr();
// Every id subscribed, in order.
std::vector<std::wstring> SubscribedIds();
void ResetSubscriptions();

}  // namespace lx::plat
