#pragma once
// Watch progress of the binge-watching cards: the text a card shows under its
// title, read from the watch-history manager's record of the card's
// programme.
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/WatchHistoryMgr.h"

struct IRkData;

namespace focus_watch {

// position × 100 ÷ duration, truncated, in 64 bits; 0 for a duration of 0
// (negative values count as 0).
unsigned long long PercentOf(LONG lPosition, LONG lDuration);

// The watched percentage of (cid, vid), from a manager made for this look-up:
// 0 without a record, when the record is of another episode, or without a
// duration.
unsigned long long WatchedPercent(const CString& strCid, const CString& strVid);

// "观看至<episode>" for kinds 2 and 3 (every "第" removed; empty without an
// episode text); otherwise "观看不足1%", "观看至N%" or "已看完" by percentage.
CString FormatWatchProgress(IWatchHistoryRecord* pRecord);

// The progress text of a card item ("cid", "vid"): empty without an item, a
// manager or a record.
CString GetWatchProgressText(IWatchHistoryMgr* pMgr, IRkData* pItem);

// The record behind an event's dispatch argument; null for anything else.
CComPtr<IWatchHistoryRecord> RecordOf(IDispatch* pRecord);

// The record's cid; empty without one.
CString RecordCid(IWatchHistoryRecord* pRecord);

}  // namespace focus_watch
