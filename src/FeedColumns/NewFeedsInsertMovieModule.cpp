/*
 * Sends one asynchronous request for a related item and hands the changed list to the caller's
 * callback. Insert keeps the page, module, vid and index, because OnRequestFinish uses them to
 * find the list again in the data tree. The busy flag, set once a request is accepted, turns
 * further calls away until the answer clears it.
 */
#include "FeedColumns/NewFeedsInsertMovieModule.h"

#include "com/ModuleNames.h"
#include "ColumnSupport/DataNodeLookups.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "FeedColumns/NewFeedsRightMovieControls.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "lumenkit/KboCHControlListModel.h"
#include "tallow/Config.h"
#include "mivobase/MivoBase.h"
#include "tallow/FileCoCreateInstance.h"

using namespace feed_columns_internal;

CNewFeedsInsertMovieModule::CNewFeedsInsertMovieModule() {
  m_spProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(static_cast<IKboModelCallback*>(this)));
  FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHControlListModel, nullptr, CLSCTX_ALL,
                       __uuidof(IKboCHControlListModel), reinterpret_cast<void**>(&m_spModel));
}

CNewFeedsInsertMovieModule::~CNewFeedsInsertMovieModule() {
  // The proxy is reference counted and can outlive this object, so its pointer back is cleared
  // here.
  if (m_spProxy) m_spProxy->SetOwner(nullptr);
}

void CNewFeedsInsertMovieModule::Insert(const CString& strPageId, const CString& strModuleName,
                                        const CString& strEname, const CString& strVid, int nColumnMode,
                                        INewFeedsInsertMovieCallBack* pCallback, int nIndex) {
  static const wchar_t* const kFn = L"CNewFeedsInsertMovieModule::Insert";
  CComQIPtr<IKboCHControlListModel> spModel(m_spModel);
  // Tested before anything is stored: a refused call must not overwrite the values that the
  // pending answer still needs.
  if (m_bBusy || !spModel) return;
  m_pCallback = pCallback;
  m_strPageId = strPageId;
  m_strModuleName = strModuleName;
  m_nIndex = nIndex;
  m_strVid = strVid;
  // Encoded, unlike the text: a vid cannot add parameters to the request.
  const CString strExtra = L"vid=" + base::FormUrlEncode(strVid.GetString(), 65001);
  const int nOversea = GetConfigInt(L"Common", L"IsOverseaMode", 0, 0);
  LONG lRequestId = 0;
  const HRESULT hr = spModel->RequestControlList(2, nOversea ? 5 : 2, CComBSTR(strPageId), CComBSTR(strModuleName),
                                                 CComBSTR(strEname), CComBSTR(L""), CComBSTR(strVid), nColumnMode, 0,
                                                 m_spProxy, 1, &lRequestId, CComBSTR(strExtra), nIndex);
  // Only S_OK counts as sent; with any other code the module stays free and the next Insert may
  // try again.
  if (hr == S_OK) {
    FEED_LOG(kFn, L"[%s] Request success");
    m_bBusy = TRUE;
  } else {
    FEED_LOG(kFn, L"[%s] Request failed");
  }
}

HRESULT CNewFeedsInsertMovieModule::OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL, BSTR, LONG, BSTR) {
  static const wchar_t* const kFn = L"CNewFeedsInsertMovieModule::OnRequestFinish";
  FEED_LOG(kFn, L"[%s], uResultCode=%d, lGetMethod=%d", uResultCode, emGetMethod);
  // Any answer ends the wait: the model answers each request once.
  m_bBusy = FALSE;
  IRkData* pModule = FindDataTreeNode(CComBSTR(m_strPageId), CComBSTR(m_strModuleName));
  CComPtr<IRkData> spEntry = ChildRecord(pModule, 0);
  CComPtr<IRkData> spList = ChildRecord(spEntry, 0);
  // The path is module, first entry, first list, then the place after the playing item: m_nIndex 3
  // looks at child 4.
  CComPtr<IRkData> spItem = ChildRecord(spList, m_nIndex + 1);
  if (!spItem) return S_OK;
  int nCode = uResultCode;
  CComBSTR bstrVid;
  GetItemVid(spItem, bstrVid);
  // Both vids must be non-empty to be compared, so an item without a vid passes as new.
  if (!m_strVid.IsEmpty() && bstrVid.Length() && m_strVid == CString(bstrVid.m_str)) {
    // The model sent back the item that plays: not a new one.
    spList->RemoveChild(spItem);
    FEED_LOG(kFn, L"[%s], 如果拉到的数据的vid一样，认为拉取失败，防止插入一样的通栏数据");
    nCode = -1;
  }
  FEED_LOG(kFn, L"[%s], uResultCode=%d", nCode);
  // The callback hears of success only; after a failure or a repeated item the caller gets no
  // call.
  if (nCode == 0 && m_pCallback) m_pCallback->OnInsetNewFeedsNewMovieTamplate(spList, m_nIndex + 1);
  return S_OK;
}
