/*
 * Turns a programme's watch-history record into the short progress text of a card.
 * GetWatchProgressText finds the record by cid and vid and hands it to FormatWatchProgress, which
 * uses either the episode text or a percentage. The percentage comes from WatchedPercent, which
 * looks the record up again through a manager of its own. Failed reads become empty text or 0
 * rather than errors.
 */
#include "FocusImages/WatchProgress.h"

#include "com/ModuleNames.h"
#include "tallow/FileCoCreateInstance.h"
#include "Records/RkRecord.h"

namespace focus_watch {

namespace {

CString Bstr(IWatchHistoryRecord* pRecord, HRESULT (STDMETHODCALLTYPE IWatchHistoryRecord::*get)(BSTR*)) {
  CComBSTR bstr;
  if (!pRecord || FAILED((pRecord->*get)(&bstr))) return CString();
  return CString(bstr.str().c_str());
}

LONG Number(IWatchHistoryRecord* pRecord, HRESULT (STDMETHODCALLTYPE IWatchHistoryRecord::*get)(LONG*)) {
  LONG v = 0;
  if (!pRecord || FAILED((pRecord->*get)(&v))) return 0;
  return v;
}

CComPtr<IWatchHistoryMgr> MakeManager() {
  CComPtr<IWatchHistoryMgr> sp;
  if (FAILED(FileCoCreateInstance(kDromelModuleName, CLSID_WatchHistoryMgr, nullptr, CLSCTX_ALL,
                                  __uuidof(IWatchHistoryMgr), reinterpret_cast<void**>(&sp))))
    return nullptr;
  return sp;
}

CComPtr<IWatchHistoryRecord> Lookup(IWatchHistoryMgr* pMgr, const CString& strCid, const CString& strVid) {
  CComPtr<IWatchHistoryRecord> sp;
  if (!pMgr) return sp;
  CComBSTR cid(strCid.GetString()), vid(strVid.GetString());
  // Success codes other than S_OK also count as no record, and whatever was returned is let go.
  if (pMgr->GetRecord(cid, vid, &sp) != S_OK) sp.Release();
  return sp;
}

}  // namespace

unsigned long long PercentOf(LONG lPosition, LONG lDuration) {
  // A negative position is no progress: taken unsigned it would read as
  // watched to the end.
  if (lDuration <= 0 || lPosition <= 0) return 0;
  // Widening comes before the multiplication: positions above 21,474,836 times 100 would not fit a
  // 32-bit LONG. 599 of 600 gives 99, 5 of 600 gives 0.
  return static_cast<unsigned long long>(lPosition) * 100ULL / static_cast<unsigned long long>(lDuration);
}

unsigned long long WatchedPercent(const CString& strCid, const CString& strVid) {
  CComPtr<IWatchHistoryMgr> spMgr = MakeManager();
  CComPtr<IWatchHistoryRecord> spRecord = Lookup(spMgr, strCid, strVid);
  if (!spRecord) return 0;
  // The manager may answer with a record whose vid differs from the one asked for; its position
  // says nothing about this episode.
  if (Bstr(spRecord, &IWatchHistoryRecord::get_Vid) != strVid) return 0;
  return PercentOf(Number(spRecord, &IWatchHistoryRecord::get_Position),
                   Number(spRecord, &IWatchHistoryRecord::get_Duration));
}

CString FormatWatchProgress(IWatchHistoryRecord* pRecord) {
  CString strText;
  if (!pRecord) return strText;
  const CString strVid = Bstr(pRecord, &IWatchHistoryRecord::get_Vid);
  const CString strCid = Bstr(pRecord, &IWatchHistoryRecord::get_Cid);
  const LONG lKind = Number(pRecord, &IWatchHistoryRecord::get_Kind);
  if (lKind == 2 || lKind == 3) {
    CString strEpisode = Bstr(pRecord, &IWatchHistoryRecord::get_Episode);
    if (strEpisode.IsEmpty()) return strText;
    // An episode text of "第12集" becomes "观看至12集".
    strEpisode.Replace(L"第", L"");
    strText.Format(L"观看至%s", strEpisode.GetString());
    return strText;
  }
  // Only the ids are taken from pRecord here. If the second look-up finds nothing, the percentage
  // is 0 and the text is "观看不足1%", not empty.
  const unsigned long long p = WatchedPercent(strCid, strVid);
  // Division truncates, so "已看完" needs a position at or past the full duration: 599 of 600 still
  // reads 99%, while 700 of 600 gives 116 and counts as finished.
  if (p < 1) strText = L"观看不足1%";
  else if (p <= 99) strText.Format(L"观看至%d%%", static_cast<int>(p));
  else strText = L"已看完";
  return strText;
}

CString GetWatchProgressText(IWatchHistoryMgr* pMgr, IRkData* pItem) {
  if (!pItem || !pMgr) return CString();
  CComPtr<IWatchHistoryRecord> spRecord =
      Lookup(pMgr, rk_record::Text(pItem, L"cid"), rk_record::Text(pItem, L"vid"));
  if (!spRecord) return CString();
  return FormatWatchProgress(spRecord);
}

CComPtr<IWatchHistoryRecord> RecordOf(IDispatch* pRecord) {
  CComPtr<IWatchHistoryRecord> sp;
  // An object without this interface leaves sp null, which the readers above accept.
  if (pRecord) pRecord->QueryInterface(__uuidof(IWatchHistoryRecord), reinterpret_cast<void**>(&sp));
  return sp;
}

CString RecordCid(IWatchHistoryRecord* pRecord) { return Bstr(pRecord, &IWatchHistoryRecord::get_Cid); }

}  // namespace focus_watch
