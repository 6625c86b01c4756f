#pragma once
// Sink of the follow manager's events (favourites of items). The handlers
// are empty; users override the ones they need and advise the sink under a
// name of the form "<class>::CFollowMgrEvent".
#include "dromel/FollowMgr.h"
#include "HostEvents/MivoDispEventSink.h"

class CFollowMgrEvent : public CMivoDispEventSinkImpl<CFollowMgrEvent> {
 public:
  CFollowMgrEvent() : CMivoDispEventSinkImpl(DIID__IFollowMgrEvent) {}
  ~CFollowMgrEvent() override = default;

  // dispatch id 1
  virtual void OnFollowMgrEvent1(LONG lFirst, LONG lSecond) {}
  // dispatch id 2: a follow request ended with lError.
  virtual void OnFollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) {}
  // dispatch id 3
  virtual void OnUnfollow(LONG lValue, LONG lType, BSTR bstrId, LONG lError) {}
  // dispatch id 4: the follow state of an id.
  virtual void OnCheck(LONG lValue, LONG lType, BSTR bstrId, LONG lError, LONG lState) {}
  // dispatch id 5
  virtual void OnFollowMgrEvent5(LONG lFirst, LONG lSecond) {}

 protected:
  friend class CMivoDispEventSinkImpl<CFollowMgrEvent>;
  static const MivoEventEntry* GetEventTable();
};
