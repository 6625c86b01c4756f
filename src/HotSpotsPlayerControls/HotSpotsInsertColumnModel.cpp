/*
 * Requests one more module for the page and inserts it below the playing column. Insert stores the
 * ids and the page, then sends the request through the model with the proxy as callback.
 * OnRequestFinish looks the module up in the data tree by those stored ids, rejects one that is
 * too short or repeats the same video, and otherwise passes it to the page. m_bRequestPending
 * keeps a second Insert from overwriting the stored values in between.
 */
#include "HotSpotsPlayerControls/HotSpotsInsertColumnModel.h"

#include "com/ModuleNames.h"
#include "ColumnSupport/DataNodeLookups.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControlsInternal.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"

CHotSpotsInsertColumnModel::CHotSpotsInsertColumnModel() {
  // Attach takes over the reference from CreateInstance without adding another.
  m_spProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(static_cast<IKboModelCallback*>(this)));
  FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHControlListModel, nullptr, CLSCTX_ALL,
                       __uuidof(IKboCHControlListModel), reinterpret_cast<void**>(&m_spModel));
}

CHotSpotsInsertColumnModel::~CHotSpotsInsertColumnModel() {
  // A late answer finds no owner.
  if (m_spProxy) m_spProxy->SetOwner(nullptr);
  m_pPage = nullptr;
}

void CHotSpotsInsertColumnModel::Insert(const CString& strPageId, const CString& strModuleId,
                                        const CString& strControlName, const CString& strVid, int nColumnMode,
                                        IChannelPageCallBack* pPage, int nColumnIndex) {
  static const wchar_t* const kFn = L"CHotSpotsInsertColumnModel::Insert";
  if (m_bRequestPending || !m_spModel) return;
  // A plain pointer without a reference, so the page must outlive the wait for the answer.
  m_pPage = pPage;
  m_strPageId = strPageId;
  m_strModuleId = strModuleId;
  m_nColumnIndex = nColumnIndex;
  m_strVid = strVid;
  const int nMethod = GetConfigInt(L"Common", L"IsOverseaMode", 0, 0) != 0 ? 5 : 2;
  LONG lRequestId = 0;
  const HRESULT hr = m_spModel->RequestControlList(2, nMethod, CComBSTR(strPageId), CComBSTR(strModuleId),
                                                   CComBSTR(strControlName), CComBSTR(L""), CComBSTR(strVid),
                                                   nColumnMode, 0, m_spProxy, 1, &lRequestId, CComBSTR(L""), 2);
  // Only S_OK starts the wait; after any other result a new Insert may try at once.
  if (hr == S_OK) {
    HSC_LOG(kFn, L"[%s] Request success");
    m_bRequestPending = TRUE;
  } else {
    HSC_LOG(kFn, L"[%s] Request failed");
  }
}

HRESULT CHotSpotsInsertColumnModel::OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL, BSTR, LONG, BSTR) {
  static const wchar_t* const kFn = L"CHotSpotsInsertColumnModel::OnRequestFinish";
  HSC_LOG(kFn, L"[%s], uResultCode=%d, lGetMethod=%d", uResultCode, emGetMethod);
  // The model answers each request it took once: this is the last Insert's.
  m_bRequestPending = FALSE;
  CComPtr<IRkData> spNode = FindDataTreeNode(CComBSTR(m_strPageId), CComBSTR(m_strModuleId));
  // A local copy, because the checks below turn a successful answer into -1, which blocks the
  // insertion.
  int nCode = uResultCode;
  if (spNode) {
    const int nCount = spNode->GetChildCount();
    if (nCount <= 1) {
      HSC_LOG(kFn, L"[%s], lItemCnt <= 1");
      nCode = -1;
    } else if (CComPtr<IRkData> spFirst = GetNestedDataItem(spNode, nCount - 1, 0, 0)) {
      CComBSTR bstrVid;
      GetItemVid(spFirst, bstrVid);
      // Compares the first video of the newest child with the one requested for: of three
      // children, index 2 is examined. An empty stored id never counts as a repeat.
      if (!m_strVid.IsEmpty() && m_strVid == CString(bstrVid.m_str ? bstrVid.m_str : L"")) {
        CComPtr<IRkData> spLast = GetListItemAt(spNode, nCount - 1);
        // Takes the repeated child out of the tree, so that it does not stay there as a column's
        // data.
        if (spLast) spNode->RemoveChild(spLast);
        HSC_LOG(kFn, L"[%s], 如果拉到的数据的vid一样，认为拉取失败，防止插入一样的通栏数据");
        nCode = -1;
      }
    }
  }
  HSC_LOG(kFn, L"[%s], uResultCode=%d", nCode);
  if (nCode == 0 && m_pPage && spNode) {
    // The index is asked for again, replacing the one given to Insert, since columns may have
    // moved meanwhile. A current index of 3 puts the new column at 4.
    m_nColumnIndex = m_pPage->OnGetColumnIndex(SysAllocString(m_strModuleId.GetString()));
    m_pPage->OnInsetNewColumn(spNode, m_nColumnIndex + 1, SysAllocString(m_strModuleId.GetString()));
  }
  return S_OK;
}
