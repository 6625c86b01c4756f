#include "LiveLists/LiveKboRequestHelper.h"

#include <algorithm>
#include <string>

#include "com/ModuleNames.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "InternalInclude/GlobalKeys.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"

namespace {

constexpr const char* kFile = "VideoStorePanel/LiveKboRequestHelper";
// The model's code for a page after which none follows; the cycle goes on.
constexpr ULONG kResultLastPage = 100007;

#define LIVE_REQUEST_LOG(szFunction, szFormat, ...) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, szFunction, szFormat, szFunction, ##__VA_ARGS__)

// The index of a kind's sub-list in the page data; -1 for an unknown kind.
int KindIndex(int nKind) {
  switch (nKind) {
    case CLiveKboRequestHelper::kKindSports:
      return 0;
    case CLiveKboRequestHelper::kKindGame:
      return 1;
    case CLiveKboRequestHelper::kKindTV:
      return 2;
    default:
      return -1;
  }
}

CComPtr<IRkData> CurrentLiveData() { return CComPtr<IRkData>(GetDromelDataByName(CComBSTR(g_bstrLivePageId.Get()))); }

}  // namespace

CLiveKboRequestHelper::CLiveKboRequestHelper() = default;

CLiveKboRequestHelper::~CLiveKboRequestHelper() {
  // A later answer reaches the proxy, which drops it.
  if (m_spCallbackProxy) m_spCallbackProxy->SetOwner(nullptr);
  m_spCallbackProxy.Release();
  m_vecCallbacks.clear();
  m_spLiveData.Release();
  m_spModel.Release();
}

void CLiveKboRequestHelper::Init() {
  m_spModel.Release();
  FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHModuleListModel, nullptr, CLSCTX_ALL,
                       __uuidof(IKboCHModuleListModel), reinterpret_cast<void**>(&m_spModel.p));
  if (m_spCallbackProxy) m_spCallbackProxy->SetOwner(nullptr);
  m_spCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(this));
}

void CLiveKboRequestHelper::AddCallback(ILiveKboRequestCallback* pCallback) {
  if (!pCallback) return;
  if (std::find(m_vecCallbacks.begin(), m_vecCallbacks.end(), pCallback) != m_vecCallbacks.end()) return;
  m_vecCallbacks.push_back(pCallback);
}

void CLiveKboRequestHelper::RequestData() {
  static const wchar_t* kFn = L"CLiveKboRequestHelper::RequestData";
  if (m_bListUpdateing || !m_spModel || !m_spCallbackProxy) {
    LIVE_REQUEST_LOG(kFn, L"[%s] m_bListUpdateing=%d", m_bListUpdateing);
    return;
  }
  m_bListUpdateing = TRUE;
  m_nContextIndex = 0;
  if (!_SendRequest(0)) {
    _EndCycle(kResultNoAnswer, 0);
    return;
  }
  m_nContextIndex = 1;
}

BOOL CLiveKboRequestHelper::_SendRequest(int nContext) {
  static const wchar_t* kFn = L"CLiveKboRequestHelper::_SendRequest";
  if (!m_spModel || !m_spCallbackProxy) return FALSE;
  const LONG lOversea = GetConfigInt(L"Common", L"IsOverseaMode", 0, 0) != 0 ? 5 : 2;
  CComBSTR bstrPage(g_bstrLivePageId.Get()), bstrContext(std::to_wstring(nContext).c_str()), bstrParams(L"");
  const HRESULT hr = m_spModel->RequestModuleList(2, bstrPage, bstrContext, 1, 1, 1, 1, 0, 1, bstrParams,
                                                  m_spCallbackProxy, 1, lOversea, nullptr);
  if (hr != S_OK) {
    LIVE_REQUEST_LOG(kFn, L"[%s] request for context %d refused, hr=0x%08X", nContext, static_cast<unsigned>(hr));
    return FALSE;
  }
  return TRUE;
}

HRESULT CLiveKboRequestHelper::OnRequestFinish(int, ULONG uResultCode, BOOL bHasNext, BSTR, LONG, BSTR bsIsGetNewPage) {
  static const wchar_t* kFn = L"CLiveKboRequestHelper::OnRequestFinish";
  LIVE_REQUEST_LOG(kFn, L"[%s] bsIsGetNewPage = %s, uResultCode = %d", bsIsGetNewPage ? bsIsGetNewPage : L"",
                   uResultCode);
  // One request is out at a time: the answer is the one for context n - 1.
  const int n = m_nContextIndex;
  // No request is out: the answer is none of this helper's.
  if (n == 0) return S_OK;
  // Each list gets its context's code as the model gave it.
  const auto uListCode = static_cast<std::uint32_t>(uResultCode);
  if (n < kContextCount && (bHasNext || uResultCode == kResultLastPage)) {
    // The next context goes out before this one's list handles its result.
    const BOOL bSent = _SendRequest(n);
    _Notify(static_cast<std::size_t>(n - 1), uListCode);
    if (!bSent) {
      _EndCycle(kResultNoAnswer, static_cast<std::size_t>(n));
      return S_OK;
    }
    ++m_nContextIndex;
    return S_OK;
  }
  if (n == kContextCount) {
    m_bListUpdateing = FALSE;
    _Notify(kContextCount - 1, uListCode);
    m_nContextIndex = 0;
    return S_OK;
  }
  _EndCycle(uListCode, 0);
  return S_OK;
}

void CLiveKboRequestHelper::_EndCycle(std::uint32_t uResultCode, std::size_t nFirstList) {
  // The lists hear the end while the cycle still runs: one that asks for a
  // new cycle from its handler is refused, and its own timer asks again.
  const std::vector<ILiveKboRequestCallback*> vecCallbacks = m_vecCallbacks;
  for (std::size_t i = nFirstList; i < vecCallbacks.size(); ++i)
    if (vecCallbacks[i]) vecCallbacks[i]->OnLiveRequestFinish(uResultCode);
  m_bListUpdateing = FALSE;
  m_nContextIndex = 0;
}

void CLiveKboRequestHelper::_Notify(std::size_t nList, std::uint32_t uResultCode) {
  if (nList < m_vecCallbacks.size() && m_vecCallbacks[nList]) m_vecCallbacks[nList]->OnLiveRequestFinish(uResultCode);
}

BOOL CLiveKboRequestHelper::GetLiveDataItem(int nKind, CComPtr<IRkData>& spItem) {
  // Always the object the data service holds now: a refresh replaces it.
  CComPtr<IRkData> spLive = CurrentLiveData();
  if (!spLive) return FALSE;
  m_spLiveData = spLive;
  const int nIndex = KindIndex(nKind);
  if (nIndex < 0) return FALSE;
  spItem = GetNestedDataItem(spLive, nIndex, 0, 0);
  return TRUE;
}

BOOL CLiveKboRequestHelper::IsLiveDataUnchanged() {
  CComPtr<IRkData> spLive = CurrentLiveData();
  if (spLive.p == m_spLiveData.p) return TRUE;
  m_spLiveData = spLive;
  return FALSE;
}
