/*
 * Fetches a channel's filter definitions and reads the filter attributes kept with the channel's
 * record. RequestFilterData either answers at once from the loaded tree or picks a model by those
 * attributes. A model request gets a CRequestSink that remembers the channel id and brings the
 * answer through OnRequestAnswered to the callback. Unanswered sinks stay in m_vecSinks so the
 * destructor can cut them off, and a restored network connection repeats the request for the
 * current channel.
 */
#include "Filters/FilterDataHelper.h"

#include <algorithm>
#include <utility>

#include "basalt/RkData.h"
#include "com/ModuleNames.h"
#include "dromel/DromelDataManager.h"
#include "dromel/FilterData.h"
#include "lumenkit/FilterDefinitionModel.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/MivoCommand.h"
#include "ChannelData/ChannelDataLookups.h"
#include "Filters/FilterPanelSupport.h"
#include "Records/RkRecord.h"
#include "StoreCore/VideoStorePanelLog.h"

namespace {

constexpr const wchar_t* kSinkName = L"CFilterDataHelper::CMivoCommandEvent";

// bCreateItem: a missing channel item is made empty by the lookup.
CString Attr(const CComBSTR& bstrChannelId, const wchar_t* szKey, BOOL bCreateItem) {
  return ChannelAttribute(CString(bstrChannelId.m_str ? bstrChannelId.m_str : L""), szKey, bCreateItem);
}

std::wstring Text(const CComBSTR& b) { return std::wstring(lx::com::BstrView(b.m_str)); }

}  // namespace

// For channel "ch1", a filtername of "film&area=5" gives "film", while "film" alone and "&area=5"
// both give "ch1".
void GetChannelFilterKey(CComBSTR& bstrOut, const CComBSTR& bstrChannelId) {
  const std::wstring name = Attr(bstrChannelId, L"filtername", FALSE).GetString();
  const std::size_t amp = name.find(L'&');
  const std::wstring key = amp == std::wstring::npos ? std::wstring() : name.substr(0, amp);
  bstrOut = key.empty() ? CComBSTR(bstrChannelId) : CComBSTR(key.c_str());
}

// One request's answer, with the channel it was made for.
class CFilterDataHelper::CRequestSink
    : public lx::com::TComObject<CFilterDataHelper::CRequestSink, IKboModelCallback> {
 public:
  // The sink keeps its own copy of the id because m_bstrCurrentID may name another channel by the
  // time the answer comes.
  CRequestSink(CFilterDataHelper* pOwner, const CComBSTR& bstrChannelId)
      : m_pOwner(pOwner), m_bstrChannelId(bstrChannelId) {}
  // A model may hold the sink longer than the helper lives; after this call an answer finds no
  // owner and returns S_FALSE.
  void CutOff() { m_pOwner = nullptr; }
  STDMETHODIMP OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL, BSTR, LONG, BSTR) override {
    if (!m_pOwner) return S_FALSE;
    CFilterDataHelper* pOwner = m_pOwner;
    // Clearing the owner before calling out makes the sink answer once: a second call returns
    // S_FALSE.
    m_pOwner = nullptr;
    // Erasing the sink from the vector may drop its last other reference, and m_bstrChannelId is
    // still needed for the call below.
    CComPtr<IKboModelCallback> spSelf(this);
    auto& sinks = pOwner->m_vecSinks;
    // The sink leaves the vector before the owner is told, since the callback may start a new
    // request that adds to the same vector.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), spSelf), sinks.end());
    pOwner->OnRequestAnswered(m_bstrChannelId, emGetMethod, uResultCode);
    return S_OK;
  }

 private:
  CFilterDataHelper* m_pOwner;
  CComBSTR m_bstrChannelId;
};

CFilterDataHelper::CFilterDataHelper(IFilterDataHelperCallback* pCallback) : m_pCallback(pCallback) {
  // Both roots are fetched once, here. If one is null it stays so for the helper's life:
  // IsFilterDataLoaded then returns false, or _ChannelAttr an empty text.
  m_spChannelListData = GetChannelListData();
  m_spFilterDataSource = GetFilterTreeRoot();
  if (SUCCEEDED(GetCommuInst(&m_spCommand)) && m_spCommand) {
    m_spCommand->PrepareEvents(0);
    CMivoCommandEvent::Advise(m_spCommand.p, kSinkName);
  }
}

CFilterDataHelper::~CFilterDataHelper() {
  // The cast holds because _MakeSink, the one place that fills this vector, stores CRequestSink
  // objects. Clearing the vector alone would not be enough, as the models may have references of
  // their own.
  for (auto& sp : m_vecSinks) static_cast<CRequestSink*>(sp.p)->CutOff();
  m_vecSinks.clear();
  m_spFilterModel.Release();
  m_spMulFilterModel.Release();
  if (m_spCommand) {
    // Undoes the constructor's steps in reverse: the sink is unadvised under the same name before
    // the events are closed and the command is released.
    CMivoCommandEvent::Unadvise(m_spCommand.p, kSinkName);
    m_spCommand->CloseEvents();
    m_spCommand.Release();
  }
  m_pCallback = nullptr;
  m_spFilterDataSource.Release();
  m_spChannelListData.Release();
}

CComPtr<IKboModelCallback> CFilterDataHelper::_MakeSink() {
  CComPtr<IKboModelCallback> sp;
  // The sink is tied to m_bstrCurrentID, so RequestFilterData has to set that first. Attach adds
  // no reference; the copy in the vector holds its own.
  sp.Attach(CRequestSink::CreateInstance(this, m_bstrCurrentID));
  m_vecSinks.push_back(sp);
  return sp;
}

bool CFilterDataHelper::IsFilterDataLoaded() const {
  if (!m_spFilterDataSource || m_bstrCurrentID.Length() == 0) return false;
  CComPtr<IDromelFilterNode> spNode;
  if (FAILED(m_spFilterDataSource->GetNodeByName(m_bstrCurrentID, TRUE, &spNode)) || !spNode) return false;
  // Only state 0 counts as loaded; starting from -1 keeps a call that sets nothing from reading as
  // loaded.
  LONG nState = -1;
  spNode->GetLoadState(&nState);
  return nState == 0;
}

void CFilterDataHelper::RequestFilterData(BSTR bstrChannelId, BSTR bstrQuery, int nKind) {
  // This compares pointers, not texts: it skips assigning the member's own string to itself. An
  // equal text at another address is simply copied.
  if (bstrChannelId != m_bstrCurrentID.m_str) m_bstrCurrentID = bstrChannelId;
  if (m_bstrCurrentID.Length() == 0) return;
  if (nKind != 3 && IsFilterDataLoaded()) {
    // The callback runs inside this call, before RequestFilterData returns, so a caller must have
    // its own state ready first. A forced request (3) goes past this shortcut.
    NotifyFilterDataComplete(m_bstrCurrentID, TRUE);
    return;
  }
  const CComBSTR bstrVersion = GetFilterVersion(m_bstrCurrentID);
  // This test comes first, so a channel with mulfilter "1" uses the multi-level model even when it
  // also has a sourcetype. That model is not given bstrQuery.
  if (GetMulFilter(m_bstrCurrentID) == L"1") {
    if (!m_spMulFilterModel)
      FileCoCreateInstance(kLumenkitModuleName, CLSID_KboMulFilterListModel, nullptr, CLSCTX_ALL,
                           __uuidof(IKboMulFilterListModel), reinterpret_cast<void**>(&m_spMulFilterModel));
    if (m_spMulFilterModel) m_spMulFilterModel->RequestMulFilterList(2, m_bstrCurrentID, bstrVersion, _MakeSink());
    return;
  }
  if (GetSourceType(m_bstrCurrentID).Length() > 0) {
    // The model is created on first use and kept. After a failed creation the pointer is still
    // null, so the next request tries again.
    if (!m_spFilterModel)
      FileCoCreateInstance(kLumenkitModuleName, CLSID_KboFilterListModel, nullptr, CLSCTX_ALL,
                           __uuidof(IKboFilterListModel), reinterpret_cast<void**>(&m_spFilterModel));
    if (m_spFilterModel)
      m_spFilterModel->RequestFilterList(2, m_bstrCurrentID, CComBSTR(bstrQuery), bstrVersion, _MakeSink());
  }
}

void CFilterDataHelper::OnRequestAnswered(const CComBSTR& bstrChannelId, int nMethod, int nResultCode) {
  LX_VSP_LOG(L"CFilterDataHelper::OnRequestFinish", L"[%s] lGetMethod=%d, uResultCode=%d, m_bstrCurrentID=%s",
             nMethod, nResultCode, Text(bstrChannelId).c_str());
  NotifyFilterDataComplete(bstrChannelId, nResultCode == 0);
}

void CFilterDataHelper::NotifyFilterDataComplete(const CComBSTR& bstrChannelId, BOOL bSuccess) {
  if (!m_pCallback) return;
  // The callee owns the copy and frees it.
  m_pCallback->OnGetFilterDataComplete(CComBSTR(bstrChannelId).Detach(), bSuccess);
}

void CFilterDataHelper::OnNetConnectionChanged(VARIANT_BOOL vbConnected) {
  LX_VSP_LOG(L"CFilterDataHelper::OnNetConnectionChanged", L"[%s]%s", Text(m_bstrCurrentID).c_str());
  // Only VARIANT_TRUE, which is -1, passes; a plain 1 is ignored.
  if (vbConnected != VARIANT_TRUE) return;
  CComBSTR bstrId(m_bstrCurrentID);
  // As an ordinary request this reports definitions that are already loaded instead of fetching
  // them again, and does nothing while no channel is set.
  RequestFilterData(bstrId, CComBSTR(L""), 2);
}

// The channel's item is made (empty) when missing.
CString CFilterDataHelper::_ChannelAttr(const CComBSTR& id, const wchar_t* szKey) const {
  // Unnamed children answer to "", so an empty id names no channel.
  if (!m_spChannelListData || id.Length() == 0) return CString();
  CComPtr<IRkData> spItem;
  if (FAILED(m_spChannelListData->GetChild(id.m_str, TRUE, &spItem))) spItem.Release();
  return rk_record::Text(spItem, szKey);
}

CComBSTR CFilterDataHelper::GetMulFilter(const CComBSTR& id) const {
  return CComBSTR(_ChannelAttr(id, L"mulfilter").GetString());
}
CComBSTR CFilterDataHelper::GetSourceType(const CComBSTR& id) const {
  return CComBSTR(_ChannelAttr(id, L"sourcetype").GetString());
}
bool CFilterDataHelper::IsOldType(const CComBSTR& id) const { return _ChannelAttr(id, L"isOldType") == L"1"; }
CComBSTR CFilterDataHelper::GetFilterVersion(const CComBSTR& id) {
  return CComBSTR(Attr(id, L"filterVersion", FALSE).GetString());
}

CComBSTR CFilterDataHelper::GetFixedFilterPairs(const CComBSTR& id) {
  const std::wstring name = Attr(id, L"filtername", FALSE).GetString();
  CComBSTR bstrKey;
  GetChannelFilterKey(bstrKey, id);
  // The key's length is dropped first, also when the key is the channel id.
  const std::size_t skip = std::min<std::size_t>(bstrKey.Length(), name.size());
  // With "film&area=5&sort=2" and the key "film" the search starts at 4, finds the "&" there and
  // returns "area=5&sort=2". A channel id longer than the name is capped to the name's end, where
  // nothing is found.
  const std::size_t amp = name.find(L'&', skip);
  return CComBSTR(amp == std::wstring::npos ? L"" : name.substr(amp + 1).c_str());
}

std::vector<CComBSTR> CFilterDataHelper::SplitFixedFilterNames(const CComBSTR& bstrPairs) {
  std::vector<CComBSTR> names;
  const std::wstring pairs = Text(bstrPairs);
  std::size_t start = 0;
  while (true) {
    const std::size_t amp = pairs.find(L'&', start);
    // For "area=5&sort=2" the first piece ends at 6 and gives "area"; the second starts at 7 and
    // stays whole as "sort=2". A piece without "=" gives an empty entry, so entries and pieces
    // keep the same positions.
    const std::wstring piece = pairs.substr(start, amp == std::wstring::npos ? std::wstring::npos : amp - start);
    const std::size_t eq = piece.find(L'=');
    const std::wstring name = eq == std::wstring::npos ? std::wstring() : piece.substr(0, eq);
    names.emplace_back(name == L"sort" ? piece.c_str() : name.c_str());
    if (amp == std::wstring::npos) break;
    // After a trailing "&" this equals the text's length, where substr is still valid and yields
    // one more empty entry.
    start = amp + 1;
  }
  return names;
}

std::vector<CComBSTR> CFilterDataHelper::GetFixedFilterNames(const CComBSTR& id) {
  return SplitFixedFilterNames(GetFixedFilterPairs(id));
}
