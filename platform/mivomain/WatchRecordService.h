#pragma once
// The watch-history service of the host's main module: for a cid, the text
// of its watch record, whether a play position is stored and the position
// in seconds. Created by module file name and class id; the records are the
// platform's own, seeded by tests or from a catalogue file.
#include <string>
#include <vector>
#include "com/ModuleNames.h"

#include "com/Com.h"

inline constexpr CLSID CLSID_MivoWatchRecord = lx::com::MakeGuid("{A04682A5-D0B3-4765-984D-9171D44F53D0}");

struct IMivoWatchRecord : IUnknown {
  // The record text of the cid; an empty text when there is none.
  STDMETHOD(GetWatchRecordText)(BSTR bstrCid, BSTR* pbstrText) = 0;
  // *pnStored 1 when a play position is stored for the cid, else 0.
  STDMETHOD(HasPlayPosition)(BSTR bstrCid, LONG* pnStored) = 0;
  // The stored position in seconds; 0 when there is none.
  STDMETHOD(GetPlayPosition)(BSTR bstrCid, LONG* pnSeconds) = 0;
  // Operation 25: opens the hint browser with the page's text (recorded).
  STDMETHOD(OpenHintBrowser)(BSTR bstrText) = 0;
};
LX_DECLARE_IID(IMivoWatchRecord, "{46F12286-E08A-4AD4-832A-5CB6241C57FC}");

namespace lx::plat {

struct WatchRecord {
  std::wstring strText;
  bool bPositionStored = false;
  long nSeconds = 0;
};

void RegisterWatchRecordService();
void SetWatchRecord(const std::wstring& cid, const WatchRecord& record);
void ResetWatchRecords();
std::size_t WatchRecordCount();
// Every text handed to OpenHintBrowser, in order; emptied by ResetWatchRecords.
std::vector<std::wstring> HintBrowserRequests();

// Reads a watch-history file:
//   { "version": 1, "records": [ { "cid": "...", "text": "...", "position": 725 }, ... ] }
// "position" (whole seconds, 0 or more) is optional: without it no position
// is stored. Replaces the records held; false with a reason when the file is
// missing or malformed (the records are left as they were).
bool LoadWatchHistoryCatalog(const std::string& path, std::string& error);
// The same for the catalogue's <dir>/watch_history.json in the shape of
// com/CatalogDocument.h: the records read (0 without the file: none held),
// -1 as above.
int LoadWatchRecordCatalog(const std::wstring& dir, std::string* error = nullptr);

}  // namespace lx::plat
