#pragma once
// CNewFeedsInsertMovieModule: asks the control-list model for one related
// item to stand right after the playing item of the feed's right-hand list,
// and hands the list back once the answer to its own request put a new item
// there. One request at a time: any answer ends the wait. UI thread only.
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/KboModel.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "UtilMsgEvt.h"

class INewFeedsInsertMovieCallBack;

class CNewFeedsInsertMovieModule : public IUnknownEventImpl<IKboModelCallback> {
 public:
  CNewFeedsInsertMovieModule();
  ~CNewFeedsInsertMovieModule() override;
  CNewFeedsInsertMovieModule(const CNewFeedsInsertMovieModule&) = delete;
  CNewFeedsInsertMovieModule& operator=(const CNewFeedsInsertMovieModule&) = delete;

  // Asks for the item after nIndex of the module's list; nothing while a
  // request is in flight or without the model.
  void Insert(const CString& strPageId, const CString& strModuleName, const CString& strEname, const CString& strVid,
              int nColumnMode, INewFeedsInsertMovieCallBack* pCallback, int nIndex);
  BOOL IsBusy() const { return m_bBusy; }

  STDMETHODIMP OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                               BSTR bsIsGetNewPage) override;

 private:
  BOOL m_bBusy = FALSE;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spProxy;
  CComPtr<IUnknown> m_spModel;
  INewFeedsInsertMovieCallBack* m_pCallback = nullptr;
  CString m_strPageId;
  CString m_strModuleName;
  CString m_strVid;
  int m_nIndex = 0;
};
