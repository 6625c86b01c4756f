#pragma once
// CNewFeedsInsertMovieModule: asks the control-list model for one related
// item to stand right after the playing item of the feed's right-hand list,
// and hands the list back once the answer to its own request put a new item
// there. One request at a time; an answer that does not match the request
// in flight is dropped, and a request whose answer never comes is given up
// after a deadline. UI thread only.
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/KboModel.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "UtilMsgEvt.h"

class INewFeedsInsertMovieCallBack;

class CNewFeedsInsertMovieModule : public IUnknownEventImpl<IKboModelCallback> {
 public:
  enum : UINT { TIME_ID_INSERT_DEADLINE = 1 };
  static constexpr int kDeadlineMs = 15000;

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
  HRESULT OnTimer(UINT nTimerId);

 private:
  BOOL m_bBusy = FALSE;
  LONG m_lRequestId = 0;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spProxy;
  CComPtr<IUnknown> m_spModel;
  INewFeedsInsertMovieCallBack* m_pCallback = nullptr;
  CString m_strPageId;
  CString m_strModuleName;
  CString m_strVid;
  int m_nIndex = 0;
  CRkTimerCallbackPtr<CNewFeedsInsertMovieModule> m_timerCallback;
};
