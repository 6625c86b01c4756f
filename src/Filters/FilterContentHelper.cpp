/*
 * Turns a page request into an encoded query, sends it through the lumenkit content model and
 * passes the result code back to the owner. UpdateFilterContent stores the request in
 * m_curRequest, silences the previous proxy and gives the model a new one; the answer comes back
 * through OnRequestFinish, which pairs the code with the stored request. The items are read
 * separately by GetFilterListResult from the channel's node in the data tree.
 */
#include "Filters/FilterContentHelper.h"

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/ModuleNames.h"
#include "dromel/ChannelData.h"
#include "lumenkit/FilterContentModel.h"
#include "mivobase/MivoBase.h"
#include "tallow/FileCoCreateInstance.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "ChannelData/ChannelDataLookups.h"
#include "StoreCore/VideoStorePanelLog.h"

namespace {

CString Text(const CComBSTR& b) { return CString(b.m_str ? b.m_str : L""); }
// Code page 65001 is UTF-8. A null BSTR is encoded as an empty text.
CString Enc(const CComBSTR& b) { return base::FormUrlEncode(b.m_str ? b.m_str : L"", 65001); }

}  // namespace

// strExtra is pasted in as it stands, so its values must already be encoded by the caller.
void ReportSceneCmd(int nCmd, const CString& strScene, const CString& strExtra) {
  CString strText;
  strText.Format(L"cmd=%d&scene=%s&%s", nCmd, strScene.GetString(), strExtra.GetString());
  ReportStatEvent12(strText);
}

CComPtr<IRkData> GetFilterListResult(BSTR bstrChannelId, BSTR bstrDataKey) {
  if (!bstrChannelId || !*bstrChannelId || !bstrDataKey || !*bstrDataKey) return {};
  CComPtr<IDromelChannelData> spDromel = GetDromelInstance();
  if (!spDromel) return {};
  CComPtr<IRkData> spRoot, spChannel, spList;
  if (FAILED(spDromel->GetChannelListRoot(&spRoot)) || !spRoot) return {};
  if (FAILED(spRoot->GetChild(bstrChannelId, TRUE, &spChannel)) || !spChannel) return {};
  CString strKey;
  // The list sits under the channel in a child named after the data key: "film" is looked up as
  // "film_ListResult".
  strKey.Format(L"%s_ListResult", bstrDataKey);
  if (FAILED(spChannel->GetChild(strKey.GetString(), TRUE, &spList))) return {};
  return spList;
}

CFilterContentHelper::CFilterContentHelper(IFilterContentHelperCallback* pCallback)
    : CFilterContentHelper(pCallback, L"CFilterContentHelper", false) {}

// The callback is a plain pointer, not owned, so it must outlive the helper. The result of
// creating the model is not kept; UpdateFilterContent tests the pointer instead.
CFilterContentHelper::CFilterContentHelper(IFilterContentHelperCallback* pCallback, const wchar_t* szLogName,
                                           bool bInterfaceName)
    : m_pCallback(pCallback), m_strLogName(szLogName), m_bInterfaceName(bInterfaceName) {
  FileCoCreateInstance(kLumenkitModuleName, CLSID_KboFilterContentModel, nullptr, CLSCTX_ALL,
                       __uuidof(IKboFilterContentModel), reinterpret_cast<void**>(&m_spContentModel));
}

CFilterContentHelper::~CFilterContentHelper() {
  // The model may still hold the proxy, so releasing our reference alone would not stop a late
  // answer from calling into a destroyed helper.
  if (m_spModelCallback) m_spModelCallback->SetOwner(nullptr);
  m_pCallback = nullptr;
  m_spContentModel.Release();
  m_spModelCallback.Release();
}

void CFilterContentHelper::UpdateFilterContent(const stFilterContentRequest& request) {
  const CString strFn = m_strLogName + L"::UpdateFilterContent";
  LX_VSP_LOG(strFn.GetString(), L"[%s] nPage=%d, nPageSize=%d, bstrChannelID=%s", request.nPage, request.nPageSize,
             Text(request.bstrChannelID).GetString());
  // The answer does not carry its request, so this copy is what OnRequestFinish hands to the
  // owner.
  m_curRequest = request;
  // The answer of an older request no longer reaches the owner.
  if (m_spModelCallback) m_spModelCallback->SetOwner(nullptr);
  m_spModelCallback.Release();
  m_spModelCallback.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(this));
  if (!m_spContentModel) {
    // No answer would ever come: the owner hears of the failure on the next turn.
    CComPtr<Dromel::CKboModelCallbakProxy> spProxy = m_spModelCallback;
    // Posting through the proxy lets a newer request or the destructor cut this answer off too,
    // and the captured pointer keeps the proxy alive until then. The code -1 travels as a ULONG
    // and is -1 again once the owner gets it as an int.
    lx::plat::UiLoop::Instance().Post(
        [spProxy] { spProxy->OnRequestFinish(2, kFilterContentNoModel, FALSE, nullptr, 0, 0); });
    return;
  }
  CComBSTR bstrQuery(_GetParams(request).GetString());
  m_spContentModel->RequestFilterContent(2, request.nPage, request.nPageSize, request.bstrChannelID,
                                         request.bstrInterface, request.bstrSourceType, bstrQuery,
                                         request.bstrVersion, m_spModelCallback);
}

CString CFilterContentHelper::_GetParams(const stFilterContentRequest& r) {
  // Every text is percent-encoded rather than pasted: a value holding "&" or
  // "=" would otherwise add parameters of its own.
  CString strQuery;
  // Pages count from 0: page 2 of size 30 gives offset=60. The defaults of -1 would give offset=1
  // and pagesize=-1, so the caller must set both.
  strQuery.Format(L"playright_pc=1&offset=%d&pagesize=%d&sourcetype=%s&type=%s", r.nPage * r.nPageSize,
                  r.nPageSize, Enc(r.bstrSourceType).GetString(), Enc(r.bstrType).GetString());
  if (m_bInterfaceName) strQuery += L"&intfname=" + Enc(r.bstrChannelID);
  CString strCacheKey;
  // The pairs are joined by "_" rather than "&", which keeps the whole key inside the report's
  // columnname value, as in "sourcetype=a_type=b_area=5".
  strCacheKey.Format(L"sourcetype=%s_type=%s", Enc(r.bstrSourceType).GetString(), Enc(r.bstrType).GetString());
  for (const auto& [name, value] : r.mapSelected) {
    CString strPair;
    strPair.Format(L"&%s=%s", Enc(name).GetString(), Enc(value).GetString());
    strQuery += strPair;
    strPair.Format(L"_%s=%s", Enc(name).GetString(), Enc(value).GetString());
    strCacheKey += strPair;
  }
  CString strReport;
  strReport.Format(L"pagename=%s&columnname=%s_%s&columnindex=%d", Enc(r.bstrChannelID).GetString(),
                   Enc(r.bstrChannelID).GetString(), strCacheKey.GetString(), r.nColumnIndex);
  ReportSceneCmd(2, CString(L"CHANNELPAGE"), strReport);
  const CString strFn = m_strLogName + L"::_GetParams";
  LX_VSP_LOG(strFn.GetString(), L"[%s]_GetParams = %s", strQuery.GetString());
  return strQuery;
}

HRESULT CFilterContentHelper::OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL, BSTR, LONG, BSTR) {
  const CString strFn = m_strLogName + L"::OnRequestFinish";
  LX_VSP_LOG(strFn.GetString(), L"[%s] lGetMethod=%d, uResultCode=%d, m_bstrCurrentID=%s", emGetMethod, uResultCode,
             Text(m_curRequest.bstrChannelID).GetString());
  // The pointer leads to m_curRequest itself: its contents change as soon as the owner starts
  // another request.
  if (m_pCallback) m_pCallback->OnFilterContentResult(uResultCode, &m_curRequest);
  return 0;
}
