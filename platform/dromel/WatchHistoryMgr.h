#pragma once
// The data-manager module's watch-history manager: one record per programme
// (cid) with the episode (vid) watched last, its kind, episode text, watched
// position and duration (one unit). Events 1 to 5 of _IWatchHistoryMgrEvent
// reach the sinks of every manager object on a later turn of the UI loop;
// events 2 to 5 carry the record as a dispatch object. The records are the
// platform's, set by tests or read from the catalogue's watch-history file.
#include <string>
#include <vector>

#include "com/Com.h"

inline constexpr GUID DIID__IWatchHistoryMgrEvent = lx::com::MakeGuid("{2701148E-D6C6-4B95-AADE-8A3A28C50C59}");

struct IWatchHistoryRecord : IDispatch {
  STDMETHOD(get_Cid)(BSTR* pbstrCid) = 0;
  STDMETHOD(get_Vid)(BSTR* pbstrVid) = 0;
  STDMETHOD(get_Kind)(LONG* plKind) = 0;
  STDMETHOD(get_Episode)(BSTR* pbstrEpisode) = 0;
  STDMETHOD(get_Position)(LONG* plPosition) = 0;
  STDMETHOD(get_Duration)(LONG* plDuration) = 0;
};
// Our own id: records reach the plug-in only from the manager.
LX_DECLARE_IID(IWatchHistoryRecord, "{C3F1A9E2-5B7D-4E60-8A21-6D94B0E7F3A5}");

struct IWatchHistoryMgr : IUnknown {
  // The record of the programme cid; S_FALSE and null when there is none.
  // The record's vid is the episode watched last, which may differ from vid.
  STDMETHOD(GetRecord)(BSTR bstrCid, BSTR bstrVid, IWatchHistoryRecord** ppRecord) = 0;
};
LX_DECLARE_IID(IWatchHistoryMgr, "{59A80C3B-A64D-4174-8503-E0AA0C1F3C2B}");

inline constexpr CLSID CLSID_WatchHistoryMgr = lx::com::MakeGuid("{894C2E33-9389-4948-A655-F408CE74A04E}");

namespace lx::plat {

struct WatchHistoryRecord {
  std::wstring cid;
  std::wstring vid;
  LONG kind = 0;
  std::wstring episode;
  LONG position = 0;
  LONG duration = 0;
};

void RegisterWatchHistoryMgr();
// Adds or replaces the record of record.cid.
void SetWatchHistoryRecord(const WatchHistoryRecord& record);
void RemoveWatchHistoryRecord(const std::wstring& cid);
std::size_t WatchHistoryRecordCount();
// Every GetRecord asked, in order: "<cid> <vid>".
std::vector<std::wstring> WatchHistoryLookups();
// Event id (1 to 5) to every manager's sinks on a later turn of the UI loop.
// Event 1 carries lValue alone; 2 and 3 the record of cid (a record with only
// the cid when none is held) and lValue; 4 and 5 the record alone.
void RaiseWatchHistoryEvent(DISPID id, const std::wstring& cid, LONG lValue = 0);
// Live manager objects (each user makes its own).
std::size_t WatchHistoryMgrCount();
void ResetWatchHistoryMgr();

// Reads the records of a watch-history file:
//   { "records": [ { "cid": "...", "vid": "...", "kind": 3, "episode": "第12集",
//                    "position": 30, "duration": 40 }, ... ] }
// Only records with "vid" or "duration" are the manager's; the rest belong to
// the host's watch-record service. Replaces the records held; false with a
// reason when the file is missing or malformed (the records stay as they were).
bool LoadWatchHistoryRecords(const std::string& path, std::string& error);
// The same for the catalogue's <dir>/watch_history.json in the shape of
// com/CatalogDocument.h: the file's records read (0 without the file: none
// held), -1 as above.
int LoadWatchHistoryRecordCatalog(const std::wstring& dir, std::string* error = nullptr);

}  // namespace lx::plat
