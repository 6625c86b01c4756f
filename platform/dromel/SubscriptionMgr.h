#pragma once
// The data-manager module's subscription manager: follows a creator or a
// tag by its subscription id. Unsubscribe and CheckSubscription answer as
// events of _ISubscriptionMgrEvent raised on the UI loop after the call
// returned, to the sinks of every manager object: 3 unsubscribed (id, error
// code), 4 the state (id, error code, state 1 subscribed); a Subscribe also
// raises 2 (id, error code). The subscribed set and the error code are the
// platform's; tests and the host set them.
#include <string>
#include <vector>

#include "com/Com.h"

inline constexpr GUID DIID__ISubscriptionMgrEvent = lx::com::MakeGuid("{FBF3692F-4A89-4B5A-BBA2-86FB2E731111}");

struct IMivoSubscriptionMgr : IUnknown {
  // 0 when the subscription was sent.
  STDMETHOD(Subscribe)(BSTR bstrId) = 0;
  STDMETHOD(Unsubscribe)(BSTR bstrId) = 0;
  STDMETHOD(CheckSubscription)(BSTR bstrId) = 0;
};
LX_DECLARE_IID(IMivoSubscriptionMgr, "{3B237576-0010-4E93-B89D-8CC6D61AC336}");

inline constexpr CLSID CLSID_MivoSubscriptionMgr = lx::com::MakeGuid("{14D27900-45A0-43EC-B3C5-E1EE94BDFF89}");

namespace lx::plat {

void RegisterSubscriptionMgr();
// Every id subscribed, in order.
std::vector<std::wstring> SubscribedIds();
// Every Unsubscribe and CheckSubscription, in order: "Unsubscribe id", "CheckSubscription id".
std::vector<std::wstring> SubscriptionCalls();
// Whether the id counts as subscribed (a successful subscribe adds it, a
// successful unsubscribe removes it).
void SetSubscribed(const std::wstring& id, bool subscribed);
bool IsSubscribed(const std::wstring& id);
// The error code of every later answer (0: success); a failed request
// leaves the subscribed set as it was.
void SetSubscriptionErrorCode(LONG lError);
// Forgets the ids, the calls, the subscribed set and the error code.
void ResetSubscriptions();

}  // namespace lx::plat
