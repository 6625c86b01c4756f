// Hot-page preload: the configured hot channels are built hidden once the
// pages loading now have finished, one step per finished page.
#include <algorithm>
#include "Records/RkRecord.h"
#include <cwctype>

#include "StorePanel/VideoStorePanel.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "basalt/RkTimer.h"
#include "ledger/Business.h"

namespace {

// Pages loading at once before the preload waits.
constexpr int g_nMaxPreLoadChannelPageCount = 1;

// Ids such as "Live" or "LIVE" match too, unlike the exact comparison RefreshPage uses.
bool IsLiveIgnoringCase(const CString& strId) {
  std::wstring text = strId.str();
  for (auto& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text == L"live";
}

}  // namespace

// Commas go between items only: "a" and "b" give "a,b", and an empty list gives an empty text.
std::wstring CVideoStorePanel::JoinCStringVector(const std::vector<CString>& vecItems) {
  std::wstring strJoined;
  for (size_t i = 0; i < vecItems.size(); ++i) {
    if (i > 0) strJoined += L",";
    strJoined += vecItems[i].str();
  }
  return strJoined;
}

// Each call stands for one page that has finished loading. It lowers the count, waits with a timer
// if pages are still loading, and otherwise starts all hot channels in one pass.
void CVideoStorePanel::_OnPreLoadChannelPage() {
  static const wchar_t* kFn = L"CVideoStorePanel::_OnPreLoadChannelPage";
  const std::wstring strIds = JoinCStringVector(m_vecHotChannelPage);
  LX_VSP_LOG(kFn, L"[%s] enter, 预加载列表数：%d", static_cast<int>(m_vecHotChannelPage.size()));
  LX_VSP_LOG(kFn, L"[%s] enter, 预加载列表：%s", strIds.c_str());

  // With a count of 2 this leaves 1, which still waits; with 1 it leaves 0 and the preload runs.
  // The clamp keeps a call without a matching load from going below 0 and caps the count at 4.
  m_nChannelPageLoadingCount = std::clamp(m_nChannelPageLoadingCount - 1, 0, 4);
  if (m_nChannelPageLoadingCount >= g_nMaxPreLoadChannelPageCount) {
    LX_VSP_LOG(kFn,
               L"[%s] leave，m_nChannelPageLoadingCount=%d，当前加载个数超过g_nMaxPreLoadChannelPageCount个，延时再做预加载",
               m_nChannelPageLoadingCount);
    _ArmTimer(TIMER_ID_DELAY_PRELOADCHANNELPAGE, 7000, true);
    return;
  }
  // The page on screen is already built, so its id leaves the list first.
  if (!m_vecHotChannelPage.empty() && m_pCurShowPage && !m_pCurShowPage->GetChannelPageID().IsEmpty()) {
    auto it = std::find(m_vecHotChannelPage.begin(), m_vecHotChannelPage.end(), m_pCurShowPage->GetChannelPageID());
    if (it != m_vecHotChannelPage.end()) m_vecHotChannelPage.erase(it);
  }
  // A copy: building a page may change the list.
  const std::vector<CString> vecIds = m_vecHotChannelPage;
  for (const CString& strId : vecIds) {
    int nType = 0;
    // A channel without a record keeps type 0 and so is not excluded by the type test below.
    if (CComPtr<IRkData> spRecord = _GetChannelRecord(strId)) spRecord->GetInt(L"iType", &nType, 0);
    LxVspLogText(kFn, fmt::format(L"strChannelId={}, type={}", strId.str(), nType));
    if (strId.IsEmpty() || IsLiveIgnoringCase(strId) || nType == 4) {
      LxVspLogText(kFn, fmt::format(L"不能预加载的频道页, strChannelId = {}", strId.str()));
      continue;
    }
    // A channel with a Tq id is settled here: if its switch is off it is not preloaded at all, and
    // does not fall through to the other two ways.
    if (_HasTqChannelId(strId)) {
      if (_IsTqChannelPreloadOn(strId)) _PreLoadTqChannel(strId);
    } else if (_IsZrChannelPage(strId)) {
      _PreLoadZrChannel(strId);
    } else {
      _OnPreLoadKboChannelPage(strId);
    }
  }
  // The list is used up by one pass, including the ids that were skipped, so the timer does not
  // try them again.
  m_vecHotChannelPage.clear();
  LX_VSP_LOG(kFn, L"[%s] leave");
}

void CVideoStorePanel::_OnPreLoadKboChannelPage(CString strChannelID) {
  static const wchar_t* kFn = L"CVideoStorePanel::_OnPreLoadKboChannelPage";
  if (HasChannelPage(strChannelID)) {
    LxVspLogText(kFn, fmt::format(L"频道页已经创建, strChannelId={}", strChannelID.str()));
    return;
  }
  LxVspLogText(kFn, fmt::format(L"预加载频道页, strChannelId={}", strChannelID.str()));
  auto it = _CreateChannelPageUI(strChannelID, std::wstring());
  // The end iterator or an incomplete node means that no page was made; returning here keeps the
  // loading count unchanged.
  if (it == m_mapChannelPage.end() || !it->second || !it->second->spPage) return;
  it->second->spPage->m_nNetConnectionState = m_vbNetConnected;
  it->second->spPage->UpdatePage(1);
  // Paired with the decrement in _OnPreLoadChannelPage. The limit is tested only before the pass,
  // so three pages started together bring the count to 3, and later calls take it down to 2, 1 and
  // 0.
  ++m_nChannelPageLoadingCount;
  LX_VSP_LOG(kFn, L"[%s] m_nChannelPageLoadingCount：%d", m_nChannelPageLoadingCount);
}

void CVideoStorePanel::_PreLoadInZrStore(const CString& strChannelID, BOOL bTq) {
  if (!g_zrVideoStore.pModel) return;
  g_zrVideoStore.pModel->Create(m_spZrPanel, GetZrCallback());
  // The global is read again because Create runs in between; a model that is gone by then is not
  // used.
  if (!g_zrVideoStore.pModel) return;
  ZrChannelPageParam param = bTq ? _GetTqChannelPageParam(strChannelID) : _GetZrChannelPageParam(strChannelID);
  g_zrVideoStore.pModel->Preload(&param);
}

void CVideoStorePanel::_PreLoadZrChannel(CString strChannelID) { _PreLoadInZrStore(strChannelID, FALSE); }

void CVideoStorePanel::_PreLoadTqChannel(CString strChannelID) { _PreLoadInZrStore(strChannelID, TRUE); }

BOOL CVideoStorePanel::_HasTqChannelId(CString strChannelID) {
  return rk_record::Text(_GetChannelRecord(strChannelID), L"TqChannelId").str().empty() ? FALSE : TRUE;
}

// The record holds the name of a remote switch, not its value. Without a Tq id or a switch name
// the answer is FALSE, and a switch the remote configuration does not know falls back to false.
BOOL CVideoStorePanel::_IsTqChannelPreloadOn(CString strChannelID) {
  CComPtr<IRkData> spRecord = _GetChannelRecord(strChannelID);
  const std::wstring strSwitch = rk_record::Text(spRecord, L"TqChannelPreloadSwitch").str();
  if (rk_record::Text(spRecord, L"TqChannelId").str().empty() || strSwitch.empty()) return FALSE;
  return business::GetRemoteConfigBoolean(strSwitch.c_str(), false) ? TRUE : FALSE;
}
