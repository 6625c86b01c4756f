#pragma once
// The answer side of the data models: IKboModelCallback, and the proxy that
// models are handed instead of their caller, so that an answer arriving after
// the caller is gone reaches nobody.
#include "com/Bstr.h"
#include "com/Unknown.h"

struct IKboModelCallback : IUnknown {
  // The answer of one request: its method, result code (0 success), whether
  // there is a next page, the next page context, the request id the request
  // call gave and a text of the model: the module-list model's new-page flag
  // ("0" or "1"), the account model's request id in decimal, the feedback
  // model's request name. Both texts belong to the caller.
  STDMETHOD(OnRequestFinish)(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                             BSTR bsIsGetNewPage) = 0;
};
LX_DECLARE_IID(IKboModelCallback, "{5EFA17F1-389F-4AF0-99C1-9BA62EDE1D0E}");

namespace Dromel {

// Forwards each answer to its owner while the owner is set; the owner clears
// it when it goes.
class CKboModelCallbakProxy : public lx::com::TComObject<CKboModelCallbakProxy, IKboModelCallback> {
 public:
  explicit CKboModelCallbakProxy(IKboModelCallback* pOwner = nullptr) : m_pOwner(pOwner) {}

  // Any interface but these two is answered E_NOTIMPL.
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    const HRESULT hr = TComObject::QueryInterface(riid, ppv);
    return hr == E_NOINTERFACE ? E_NOTIMPL : hr;
  }

  void SetOwner(IKboModelCallback* pOwner) { m_pOwner = pOwner; }
  IKboModelCallback* GetOwner() const { return m_pOwner; }

  STDMETHODIMP OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                               BSTR bsIsGetNewPage) override {
    if (!m_pOwner) return S_FALSE;
    return m_pOwner->OnRequestFinish(emGetMethod, uResultCode, bHasNext, bstrContext, lRequestId, bsIsGetNewPage);
  }

 private:
  IKboModelCallback* m_pOwner;
};

}  // namespace Dromel
