/*
 * Asks for an album's film list before it is needed, one request at a time. Preload marks the
 * album with its index, hands it to the album list model and raises m_bRequesting; the model
 * answers through the callback proxy, and OnRequestFinish lowers the flag again. Calls made in
 * between ask for nothing.
 */
#include "DataPreLoadAlbumList.h"
#include "com/ModuleNames.h"

#include <cwchar>

#include "basalt/RkData.h"
#include "com/Number.h"
#include "com/String.h"
#include "lumenkit/KboAlbumListModel.h"
#include "scrivo/KiroLog.h"
#include "tallow/FileCoCreateInstance.h"

CDataPreLoadsAlbumList::CDataPreLoadsAlbumList() {
  m_spModelCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(this));
  CComPtr<IUnknown> sp;
  if (SUCCEEDED(FileCoCreateInstance(kLumenkitModuleName, CLSID_KboAlbumListModel, nullptr, CLSCTX_ALL,
                                     __uuidof(IAlbumListModel), reinterpret_cast<void**>(&sp))))
    m_spAlbumListModel = sp;
}

// The proxy is counted and may be held elsewhere, so it loses its pointer to this object before
// the reference goes; a late answer then finds no owner.
CDataPreLoadsAlbumList::~CDataPreLoadsAlbumList() {
  if (m_spModelCallbackProxy) m_spModelCallbackProxy->SetOwner(nullptr);
  m_spModelCallbackProxy.Release();
  m_spAlbumItem.Release();
  m_spAlbumListModel.Release();
}

void CDataPreLoadsAlbumList::Preload(IRkData* pAlbum, int nIndex) {
  m_spAlbumItem = pAlbum;
  if (m_bRequesting || !pAlbum || !m_spAlbumListModel) return;
  CComBSTR albumId, corner, albumIndex;
  pAlbum->GetString(L"album_id", &albumId, L"");
  pAlbum->GetString(L"_corner", &corner, L"");
  // An empty corner counts as 0, and 0 ends the call before the album is marked.
  const long lCount = corner.Length() > 0 ? lx::LeadingInt(corner.m_str) : 0;
  if (lCount == 0) return;
  pAlbum->GetString(L"AlbumIndex", &albumIndex, L"");
  // The same album at the same index was already asked for; at another index it is asked again.
  if (albumIndex.Length() > 0 && lx::LeadingInt(albumIndex.m_str) == nIndex) return;
  CString text;
  text.Format(L"%d", nIndex);
  pAlbum->SetString(L"AlbumIndex", text);
  CComQIPtr<IAlbumListModel> spModel(m_spAlbumListModel.p);
  LONG lRequestId = 0;
  if (spModel && SUCCEEDED(spModel->RequestAlbumList(albumId, static_cast<LONG>(lCount), pAlbum,
                                                     m_spModelCallbackProxy, 1, &lRequestId)))
    m_bRequesting = TRUE;
}

HRESULT CDataPreLoadsAlbumList::OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL, BSTR, LONG, BSTR) {
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "DataPreLoadAlbumList", __LINE__,
                    L"CDataPreLoadsAlbumList::OnRequestFinish", L"[%s], uResultCode=%d, lGetMethod=%d",
                    L"CDataPreLoadsAlbumList::OnRequestFinish", uResultCode, emGetMethod);
  // Cleared whatever the result code, so that a failed request does not block the next album.
  m_bRequesting = FALSE;
  return 0;
}
