#pragma once
// Sink of the watch-history manager's events. The handlers are empty; users
// override the ones they need and advise the sink under a name of the form
// "<class>::CWatchHistoryMgrEvent". Records arrive as dispatch objects that
// answer IWatchHistoryRecord.
#include "dromel/WatchHistoryMgr.h"
#include "HostEvents/MivoDispEventSink.h"

class CWatchHistoryMgrEvent : public CMivoDispEventSinkImpl<CWatchHistoryMgrEvent> {
 public:
  CWatchHistoryMgrEvent() : CMivoDispEventSinkImpl(DIID__IWatchHistoryMgrEvent) {}
  ~CWatchHistoryMgrEvent() override = default;

  virtual void OnWatchHistoryEvent1(LONG lValue) {}
  // A record was added or changed.
  virtual void OnWatchHistoryEvent2(IDispatch* pRecord, LONG lValue) {}
  virtual void OnWatchHistoryEvent3(IDispatch* pRecord, LONG lValue) {}
  virtual void OnWatchHistoryEvent4(IDispatch* pRecord) {}
  // A record was updated.
  virtual void OnWatchHistoryEvent5(IDispatch* pRecord) {}

 protected:
  friend class CMivoDispEventSinkImpl<CWatchHistoryMgrEvent>;
  static const MivoEventEntry* GetEventTable();
};
