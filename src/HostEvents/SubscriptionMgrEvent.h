#pragma once
// Sink of the subscription manager's events (creator accounts and tags).
// The handlers are empty; users override the ones they need and advise the
// sink under a name of the form "<class>::CSubscriptionMgrEvent".
#include "dromel/SubscriptionMgr.h"
#include "HostEvents/MivoDispEventSink.h"

class CSubscriptionMgrEvent : public CMivoDispEventSinkImpl<CSubscriptionMgrEvent> {
 public:
  CSubscriptionMgrEvent() : CMivoDispEventSinkImpl(DIID__ISubscriptionMgrEvent) {}
  ~CSubscriptionMgrEvent() override = default;

  // dispatch id 1: what it reports is the manager's; nobody answers it.
  virtual void OnSubscriptionMgrEvent1(LONG lValue) {}
  // dispatch ids 2 and 3: a subscribe or unsubscribe of an id ended with lError.
  virtual void OnSubscription(BSTR bstrId, LONG lError) {}
  virtual void OnUnSubscription(BSTR bstrId, LONG lError) {}
  // dispatch id 4: the subscription state of an id (1 subscribed).
  virtual void OnCheckSubscription(BSTR bstrId, LONG lError, LONG lState) {}
  // dispatch ids 5 to 10: user follows and creator-platform accounts.
  virtual void OnFollowUser(BSTR bstrId, LONG lError) {}
  virtual void OnUnfollowUser(BSTR bstrId, LONG lError) {}
  virtual void OnCheckFollowUser(BSTR bstrId, LONG lError, LONG lState) {}
  virtual void OnSubscribeVcuid(BSTR bstrId, LONG lError) {}
  virtual void OnUnsubscribeVcuid(BSTR bstrId, LONG lError) {}
  virtual void OnCheckVcuid(BSTR bstrId, LONG lError, LONG lState) {}

 protected:
  friend class CMivoDispEventSinkImpl<CSubscriptionMgrEvent>;
  static const MivoEventEntry* GetEventTable();
};
