#pragma once
// The album-list model of Lumenkit.dll: fetches the film list of one album.
// The answer comes through IKboModelCallback::OnRequestFinish on a later
// turn of the UI loop, never inside the request call.
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/Unknown.h"
#include "dromel/KboModel.h"

inline constexpr CLSID CLSID_KboAlbumListModel = lx::com::MakeGuid("{51553E86-2F76-4732-AF4B-7078934FEBC3}");

struct IKboAlbumListModel : IUnknown {
  // The album id, its film count, the album item, the callback, a value (1
  // for a preload) and the request id. 0 when sent; E_POINTER without a
  // callback.
  STDMETHOD(RequestAlbumList)(BSTR bstrAlbumId, LONG lCount, IRkData* pAlbum, IKboModelCallback* pCallback,
                              LONG lValue, LONG* plRequestId) = 0;
};
LX_DECLARE_IID(IKboAlbumListModel, "{A7F192BA-B587-4F1D-8AAD-F73AA7F696EA}");

namespace lx::plat {

void RegisterAlbumListModel();

struct AlbumListRequest {
  std::wstring albumId;
  LONG lCount = 0;
  LONG lValue = 0;
  LONG lRequestId = 0;
};
std::vector<AlbumListRequest> AlbumListRequests();
// Answers carry this result code (0 success).
void SetAlbumListResult(int nResult);
// Forgets the requests and the result code.
void ResetAlbumListModel();

}  // namespace lx::plat
