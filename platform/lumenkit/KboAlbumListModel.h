#pragma once
// The album-list model of Lumenkit.dll: fetches the videos of one album, 30
// a page. The page asked for is the album record's "PageIndex" (1 when
// absent); the answer appends that page's videos, in album order, as
// children of the album record's first child (made when missing; page 1
// starts the list anew) and reports whether a further page exists. The
// answer comes through IKboModelCallback::OnRequestFinish on a later turn
// of the UI loop, never inside the request call.
//
// Here the videos come from the sample catalogue
// (host/catalog/albums/<album id>.json, {"videos": [record, ...]}, read by
// lx::plat::LoadAlbumCatalog). An album without a document answers
// AlbumList_NoData and writes nothing.
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/Unknown.h"
#include "dromel/KboModel.h"

inline constexpr CLSID CLSID_KboAlbumListModel = lx::com::MakeGuid("{51553E86-2F76-4732-AF4B-7078934FEBC3}");

enum AlbumListResult : int {
  AlbumList_Ok = 0,
  AlbumList_NoData = 1,  // no document for the album, or the page lies past its videos
};

struct IAlbumListModel : IUnknown {
  // The album id, its video count, the album record, the callback, a value
  // (1 for a preload or a fresh start) and the request id. 0 when sent;
  // E_POINTER without a callback. The answer: OnRequestFinish(0, result,
  // has-next, null, request id, 0).
  STDMETHOD(RequestAlbumList)(BSTR bstrAlbumId, LONG lCount, IRkData* pAlbum, IKboModelCallback* pCallback,
                              LONG lValue, LONG* plRequestId) = 0;
};
LX_DECLARE_IID(IAlbumListModel, "{A7F192BA-B587-4F1D-8AAD-F73AA7F696EA}");

namespace lx::plat {

inline constexpr int kAlbumPageSize = 30;

void RegisterAlbumListModel();

// Reads every <dir>/albums/<album id>.json; answers how many were read, or
// -1 with "albums/<file>: why" in *error at the first unreadable document.
int LoadAlbumCatalog(const std::wstring& dir, std::string* error = nullptr);
// One album's videos from JSON text; false when it is not such a document.
bool LoadAlbumCatalogJson(const std::wstring& albumId, const std::string& utf8);

struct AlbumListRequest {
  std::wstring albumId;
  LONG lCount = 0;
  LONG lValue = 0;
  LONG lRequestId = 0;
  LONG lPage = 0;  // the record's "PageIndex" when asked
};
std::vector<AlbumListRequest> AlbumListRequests();
// Every answer carries this result code and writes nothing (-1 restores
// answering from the catalogue).
void SetAlbumListResult(int nResult);
// While held, answers wait until ReleaseAlbumListAnswers.
void SetAlbumListHoldAnswers(bool hold);
// Posts the held answers, oldest first; answers how many.
int ReleaseAlbumListAnswers();
// Forgets the documents, the requests, held answers and the result code.
void ResetAlbumListModel();

}  // namespace lx::plat
