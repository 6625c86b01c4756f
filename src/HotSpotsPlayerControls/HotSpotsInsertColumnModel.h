#pragma once
// CHotSpotsInsertColumnModel: asks the control-list model for a module to
// follow the playing hot-spots column and, when the answer to its own
// request holds a usable module, tells the page where to insert it. One
// request at a time: the model waits for an answer, and whatever answer
// comes is taken as the answer to the last request. UI thread only; the
// page owns the model.
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/KboModel.h"
#include "lumenkit/KboCHControlListModel.h"
#include "InternalInclude/UnknownEventImpl.h"

class IChannelPageCallBack;

class CHotSpotsInsertColumnModel : public IUnknownEventImpl<IKboModelCallback> {
 public:
  CHotSpotsInsertColumnModel();
  ~CHotSpotsInsertColumnModel() override;
  CHotSpotsInsertColumnModel(const CHotSpotsInsertColumnModel&) = delete;
  CHotSpotsInsertColumnModel& operator=(const CHotSpotsInsertColumnModel&) = delete;

  // Nothing while a request waits for its answer or without the model.
  void Insert(const CString& strPageId, const CString& strModuleId, const CString& strControlName,
              const CString& strVid, int nColumnMode, IChannelPageCallBack* pPage, int nColumnIndex);
  BOOL IsWaiting() const { return m_bRequestPending; }

  STDMETHODIMP OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                               BSTR bsIsGetNewPage) override;

 private:
  BOOL m_bRequestPending = FALSE;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spProxy;
  CComPtr<IKboCHControlListModel> m_spModel;
  IChannelPageCallBack* m_pPage = nullptr;
  CString m_strPageId;
  CString m_strModuleId;
  CString m_strVid;
  int m_nColumnIndex = 0;
};
