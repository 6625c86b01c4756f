#pragma once
// The guess-chase list's content requests: the filter content request of the
// channel pages with the interface name as "intfname". Only the newest
// request's answer reaches the owner; without a model the owner hears of a
// failure on the next turn of the UI loop. UI thread only.
#include "Filters/FilterContentHelper.h"

class IGuessChaseFilterContentHelperCallback {
 public:
  // The newest request's answer, with the helper's copy of that request.
  virtual void OnGetFilterContentComplete(ULONG uResultCode, const stFilterContentRequest& request) = 0;

 protected:
  ~IGuessChaseFilterContentHelperCallback() = default;
};

// The filter content helper whose queries carry "intfname", answering
// through the list's callback.
class CGuessChaseFilterContentHelper : private IFilterContentHelperCallback, public CFilterContentHelper {
 public:
  explicit CGuessChaseFilterContentHelper(IGuessChaseFilterContentHelperCallback* pCallback);
  ~CGuessChaseFilterContentHelper() override;
  CGuessChaseFilterContentHelper(const CGuessChaseFilterContentHelper&) = delete;
  CGuessChaseFilterContentHelper& operator=(const CGuessChaseFilterContentHelper&) = delete;

 private:
  // IFilterContentHelperCallback
  void OnFilterContentResult(int nResultCode, const stFilterContentRequest* pRequest) override;
  void GetFilterContentRequest(stFilterContentRequest* pOut) override;

  IGuessChaseFilterContentHelperCallback* m_pCallback = nullptr;
  // The base's proxy and model, under the guess-chase helper's names.
  CComPtr<Dromel::CKboModelCallbakProxy>& m_spCallbackProxy = m_spModelCallback;
  CComPtr<IKboFilterContentModel>& m_spModel = m_spContentModel;
};
