#pragma once
// The data-manager module's subscription manager: subscribes to a creator or
// a tag by its subscription id, follows a user account by its vuid and
// subscribes to a creator-platform account by its vcuid. Every answer is an
// event of _ISubscriptionMgrEvent raised on the UI loop after the call
// returned, to the sinks of every manager object:
//   2 subscribed, 3 unsubscribed (id, error code), 4 subscription state
//   (id, error code, state 1 subscribed);
//   5 user followed, 6 user unfollowed (vuid, error code), 7 user follow
//   state (vuid, error code, state 1 followed);
//   8 vcuid subscribed, 9 vcuid unsubscribed (vcuid, error code), 10 vcuid
//   state (vcuid, error code, state 1 subscribed).
// The three sets and the answer codes are the platform's; tests and the host
// script them.
#include <string>
#include <vector>

#include "com/Com.h"

inline constexpr GUID DIID__ISubscriptionMgrEvent = lx::com::MakeGuid("{FBF3692F-4A89-4B5A-BBA2-86FB2E731111}");

struct IMivoSubscriptionMgr : IUnknown {
  // Each returns 0 when the request was taken (its answer follows as an
  // event) and E_INVALIDARG for a null or empty id, which raises nothing.
  STDMETHOD(Subscribe)(BSTR bstrId) = 0;
  STDMETHOD(Unsubscribe)(BSTR bstrId) = 0;
  STDMETHOD(CheckSubscription)(BSTR bstrId) = 0;
  STDMETHOD(FollowUser)(BSTR bstrVuid) = 0;
  STDMETHOD(UnfollowUser)(BSTR bstrVuid) = 0;
  STDMETHOD(CheckFollowUser)(BSTR bstrVuid) = 0;
  STDMETHOD(SubscribeVcuid)(BSTR bstrVcuid) = 0;
  STDMETHOD(UnsubscribeVcuid)(BSTR bstrVcuid) = 0;
  STDMETHOD(CheckVcuid)(BSTR bstrVcuid) = 0;
};
LX_DECLARE_IID(IMivoSubscriptionMgr, "{3B237576-0010-4E93-B89D-8CC6D61AC336}");

inline constexpr CLSID CLSID_MivoSubscriptionMgr = lx::com::MakeGuid("{14D27900-45A0-43EC-B3C5-E1EE94BDFF89}");

namespace lx::plat {

void RegisterSubscriptionMgr();
// Every id subscribed, in order.
std::vector<std::wstring> SubscribedIds();
// Every request but Subscribe, in order, as "<operation> <id>":
// "Unsubscribe id", "CheckSubscription id", "FollowUser vuid",
// "UnfollowUser vuid", "CheckFollowUser vuid", "SubscribeVcuid vcuid",
// "UnsubscribeVcuid vcuid", "CheckVcuid vcuid".
std::vector<std::wstring> SubscriptionCalls();
// Whether the id counts as subscribed (a successful subscribe adds it, a
// successful unsubscribe removes it).
void SetSubscribed(const std::wstring& id, bool subscribed);
bool IsSubscribed(const std::wstring& id);
// The same for followed users (events 5 and 6) and subscribed vcuids
// (events 8 and 9).
void SetFollowedUser(const std::wstring& vuid, bool followed);
bool IsFollowedUser(const std::wstring& vuid);
void SetSubscribedVcuid(const std::wstring& vcuid, bool subscribed);
bool IsSubscribedVcuid(const std::wstring& vcuid);
// The error code of every later answer (0: success); a failed request
// leaves its set as it was.
void SetSubscriptionErrorCode(LONG lError);
// The error code of every later answer of one event (2 to 10), over the
// one above; a negative code drops it again.
void SetSubscriptionEventErrorCode(DISPID event, LONG lError);
// Forgets the ids, the calls, the three sets and the error codes.
void ResetSubscriptions();

}  // namespace lx::plat
