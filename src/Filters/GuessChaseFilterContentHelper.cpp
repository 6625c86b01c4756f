#include "Filters/GuessChaseFilterContentHelper.h"

#include "basalt/UiLoop.h"
#include "com/ModuleNames.h"
#include "lumenkit/FilterContentModel.h"
#include "mivobase/MivoBase.h"
#include "tallow/FileCoCreateInstance.h"
#include "StoreCore/VideoStorePanelLog.h"

namespace {

CString Text(const CComBSTR& b) { return CString(b.m_str ? b.m_str : L""); }
CString Enc(const CComBSTR& b) { return base::FormUrlEncode(b.m_str ? b.m_str : L"", 65001); }

GuessChaseHelperFactory& Factory() {
  static GuessChaseHelperFactory factory;
  return factory;
}

}  // namespace

void SetGuessChaseHelperFactory(GuessChaseHelperFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IGuessChaseFilterContentHelper> MakeGuessChaseHelper(
    IGuessChaseFilterContentHelperCallback* pCallback) {
  if (Factory()) return Factory()(pCallback);
  return std::make_unique<CGuessChaseFilterContentHelper>(pCallback);
}

CGuessChaseFilterContentHelper::CGuessChaseFilterContentHelper(IGuessChaseFilterContentHelperCallback* pCallback)
    : m_pCallback(pCallback) {
  FileCoCreateInstance(kLumenkitModuleName, CLSID_KboFilterContentModel, nullptr, CLSCTX_ALL,
                       __uuidof(IKboFilterContentModel), reinterpret_cast<void**>(&m_spContentModel));
}

CGuessChaseFilterContentHelper::~CGuessChaseFilterContentHelper() {
  if (m_spModelCallback) m_spModelCallback->SetOwner(nullptr);
  m_pCallback = nullptr;
  m_spContentModel.Release();
  m_spModelCallback.Release();
}

void CGuessChaseFilterContentHelper::UpdateFilterContent(const FilterContentRequest& request) {
  LX_VSP_LOG(L"CGuessChaseFilterContentHelper::UpdateFilterContent",
             L"[%s] nPage=%d, nPageSize=%d, bstrChannelID=%s", request.nPage, request.nPageSize,
             Text(request.bstrChannelID).GetString());
  m_request = request;
  // The answer of an older request no longer reaches the owner.
  if (m_spModelCallback) m_spModelCallback->SetOwner(nullptr);
  m_spModelCallback.Release();
  m_spModelCallback.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(this));
  if (!m_spContentModel) {
    CComPtr<Dromel::CKboModelCallbakProxy> spProxy = m_spModelCallback;
    lx::plat::UiLoop::Instance().Post(
        [spProxy] { spProxy->OnRequestFinish(2, kFilterContentNoModel, FALSE, nullptr, 0, 0); });
    return;
  }
  CComBSTR bstrQuery(_GetParams(request).GetString());
  m_spContentModel->RequestFilterContent(2, request.nPage, request.nPageSize, request.bstrChannelID,
                                         request.bstrDataKey, request.bstrSourceType, bstrQuery,
                                         request.bstrFilterVersion, m_spModelCallback);
}

CString CGuessChaseFilterContentHelper::_GetParams(const FilterContentRequest& r) {
  CString strQuery;
  strQuery.Format(L"playright_pc=1&offset=%d&pagesize=%d&sourcetype=%s&type=%s&intfname=%s",
                  r.nPage * r.nPageSize, r.nPageSize, Enc(r.bstrSourceType).GetString(),
                  Enc(r.bstrType).GetString(), Enc(r.bstrChannelID).GetString());
  CString strCacheKey;
  strCacheKey.Format(L"sourcetype=%s_type=%s", Enc(r.bstrSourceType).GetString(), Enc(r.bstrType).GetString());
  for (const auto& [name, value] : r.mapFilters) {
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
  LX_VSP_LOG(L"CGuessChaseFilterContentHelper::_GetParams", L"[%s]_GetParams = %s", strQuery.GetString());
  return strQuery;
}

HRESULT CGuessChaseFilterContentHelper::OnRequestFinish(int emGetMethod, int uResultCode, BOOL, BSTR, LONG, LONG) {
  LX_VSP_LOG(L"CGuessChaseFilterContentHelper::OnRequestFinish",
             L"[%s] lGetMethod=%d, uResultCode=%d, m_bstrCurrentID=%s", emGetMethod, uResultCode,
             Text(m_request.bstrChannelID).GetString());
  if (m_pCallback) m_pCallback->OnGetFilterContentComplete(static_cast<ULONG>(uResultCode), m_request);
  return 0;
}
