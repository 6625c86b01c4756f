#pragma once
// CDataPreLoadsAlbumList: asks ahead for the film list of one album at a
// time, so that an album row opens without waiting. It marks each album
// with the index it was asked at ("AlbumIndex") and asks one album at a time.
#include "InternalInclude/UnknownEventImpl.h"
#include "com/ComPtr.h"
#include "dromel/KboModel.h"

struct IRkData;

class CDataPreLoadsAlbumList : public IUnknownEventImpl<IKboModelCallback> {
 public:
  CDataPreLoadsAlbumList();
  CDataPreLoadsAlbumList(const CDataPreLoadsAlbumList&) = delete;
  CDataPreLoadsAlbumList& operator=(const CDataPreLoadsAlbumList&) = delete;
  virtual ~CDataPreLoadsAlbumList();

  BOOL IsRequesting() const { return m_bRequesting; }
  void Preload(IRkData* pAlbum, int nIndex);
  STDMETHODIMP OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                               BSTR bsIsGetNewPage) override;

 private:
  BOOL m_bRequesting = FALSE;
  CComPtr<IUnknown> m_spAlbumListModel;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spModelCallbackProxy;
  CComPtr<IRkData> m_spAlbumItem;
};
