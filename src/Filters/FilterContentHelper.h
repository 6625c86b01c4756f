#pragma once
// CFilterContentHelper: asks the filter content model for one page of a
// channel's filtered results and hands the answer to its owner. The items
// themselves stay in the data tree (GetFilterListResult). Each request goes
// out with a proxy of its own; a newer request cuts the older one off, so
// only the answer of the newest request reaches the owner. UI thread only.
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/KboModel.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "StoreCore/FilterMap.h"

struct IRkData;
struct IKboFilterContentModel;

// One filtered-result page request.
struct stFilterContentRequest {
  CComBSTR bstrChannelID;
  CComBSTR bstrInterface;  // the channel's filter key, or the guess-chase interface name
  CComBSTR bstrType;
  CComBSTR bstrSourceType;
  CComBSTR bstrVersion;
  int nPage = -1;
  int nPageSize = -1;
  int nColumnIndex = 0;
  FilterMap mapSelected;
};

class IFilterContentHelperCallback {
 public:
  // The answer to the newest request, with the helper's copy of it.
  virtual void OnFilterContentResult(int nResultCode, const stFilterContentRequest* pRequest) = 0;
  virtual void GetFilterContentRequest(stFilterContentRequest* pOut) = 0;

 protected:
  ~IFilterContentHelperCallback() = default;
};

// The result code handed to the owner when no content model exists.
inline constexpr int kFilterContentNoModel = -1;

class CFilterContentHelper : public IUnknownEventImpl<IKboModelCallback> {
 public:
  explicit CFilterContentHelper(IFilterContentHelperCallback* pCallback);
  ~CFilterContentHelper() override;
  CFilterContentHelper(const CFilterContentHelper&) = delete;
  CFilterContentHelper& operator=(const CFilterContentHelper&) = delete;

  void UpdateFilterContent(const stFilterContentRequest& request);
  // The query sent for the record (with the channel id as "intfname" for a
  // helper made so); also sends its scene report.
  CString _GetParams(const stFilterContentRequest& request);
  const stFilterContentRequest& GetLastRequest() const { return m_curRequest; }

  // IKboModelCallback
  HRESULT OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                          BSTR bsIsGetNewPage) override;

 protected:
  // A helper whose queries name the interface (bInterfaceName), logging as
  // szLogName.
  CFilterContentHelper(IFilterContentHelperCallback* pCallback, const wchar_t* szLogName, bool bInterfaceName);

 private:
  IFilterContentHelperCallback* m_pCallback = nullptr;
  CString m_strLogName;  // the class named in the log lines
  bool m_bInterfaceName = false;
  stFilterContentRequest m_curRequest;

 protected:
  CComPtr<Dromel::CKboModelCallbakProxy> m_spModelCallback;
  CComPtr<IKboFilterContentModel> m_spContentModel;
};

// "cmd=%d&scene=%s&%s" as a statistics report of type 12.
void ReportSceneCmd(int nCmd, const CString& strScene, const CString& strExtra);

// The node holding the answered items of a channel and data key (its
// "iTotalVideo" the number of results), with a reference; null for an empty
// text or a missing tree.
CComPtr<IRkData> GetFilterListResult(BSTR bstrChannelId, BSTR bstrDataKey);
