#pragma once
// The live page's one talker to the module-list model: a cycle asks for the
// "live" page in the contexts "0", "1" and "2", one after the other, and
// hands the result code of context k to the list registered k-th. A list
// reads its records itself from the "live" page data (GetLiveDataItem).
#include <cstdint>
#include <vector>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "dromel/KboModel.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "LiveLists/LiveKboRequestCallback.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "UtilMsgEvt.h"

class CLiveKboRequestHelper : public IUnknownEventImpl<IKboModelCallback> {
 public:
  // Kinds of sub-list: which list's part of the page data is read.
  enum LiveListKind : int { kKindGame = 1, kKindTV = 2, kKindSports = 4 };
  static constexpr int kContextCount = 3;
  // The code the lists get when a request was refused.
  static constexpr std::uint32_t kResultNoAnswer = 0x80004005u;

  CLiveKboRequestHelper();
  ~CLiveKboRequestHelper() override;
  CLiveKboRequestHelper(const CLiveKboRequestHelper&) = delete;
  CLiveKboRequestHelper& operator=(const CLiveKboRequestHelper&) = delete;

  // Makes the model and the callback proxy.
  void Init();
  // The k-th list added gets the result of context k; a list is added once.
  void AddCallback(ILiveKboRequestCallback* pCallback);
  // Starts a cycle; refused (logged) while one runs or without a model.
  void RequestData();
  BOOL IsUpdating() const { return m_bListUpdateing; }

  STDMETHODIMP OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                               BSTR bsIsGetNewPage) override;

  // The sub-list of a kind, [index][0][0] of the "live" page data as it is
  // now (the item may be null); FALSE for an unknown kind or without data.
  // The data read becomes the one the helper holds.
  BOOL GetLiveDataItem(int nKind, CComPtr<IRkData>& spItem);
  // Whether the "live" page data is still the object the helper holds. The
  // held object is one for all lists: after a replacement the first to ask
  // gets FALSE and renews it, a list asking later gets TRUE.
  BOOL IsLiveDataUnchanged();

 private:
  // Sends the request for context nContext; FALSE when the model refused it.
  BOOL _SendRequest(int nContext);
  // Ends the running cycle; lists from nFirstList on get uResultCode.
  void _EndCycle(std::uint32_t uResultCode, std::size_t nFirstList);
  void _Notify(std::size_t nList, std::uint32_t uResultCode);

  CComPtr<IKboCHModuleListModel> m_spModel;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spCallbackProxy;
  CComPtr<IRkData> m_spLiveData;
  BOOL m_bListUpdateing = FALSE;
  std::vector<ILiveKboRequestCallback*> m_vecCallbacks;
  int m_nContextIndex = 0;
};
