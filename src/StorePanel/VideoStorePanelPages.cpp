// How pages leave the video store panel: on their own request, taken
// offline by the channel data, or all at once.
#include <algorithm>

#include "LxAsync/AsyncTask.h"
#include "StorePanel/VideoStorePanel.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "basalt/RkTimer.h"
#include "ledger/Business.h"

namespace {

constexpr const wchar_t* kLiveTab = L"live";

// Removes one occurrence at most; an id that is not in the list changes nothing.
void RemoveFirst(std::vector<CString>& vec, const CString& strId) {
  auto it = std::find(vec.begin(), vec.end(), strId);
  if (it != vec.end()) vec.erase(it);
}

}  // namespace

// Hands the page to the factory to be ended; bOnRequest is true when the page goes through
// OnDestroyChannelPage and false for offline removal and the full reset. A null page or a missing
// factory makes this a no-op.
void CVideoStorePanel::_EndPage(const std::shared_ptr<IChannelPageCtrl>& spPage, bool bOnRequest) {
  if (spPage && m_pPageFactory) m_pPageFactory->EndPage(spPage, bOnRequest);
}

// Destroys a node's page and the frame the panel made for it (the live
// frame's own element stays with the frame).
void CVideoStorePanel::_EndNode(ChannelPageNode& node, bool bOnRequest) {
  if (node.spPage) {
    // The type has to be read before the page is reset below, because the choice whether to
    // destroy the element depends on it.
    const bool bLive = node.spPage->m_nChannelPageType == 1;
    _EndPage(node.spPage, bOnRequest);
    node.spPage.reset();
    if (!bLive && node.spPageElement) node.spPageElement->Destroy();
  }
  // The reference is released in every case, also for a node without a page and for the live page,
  // whose element is not destroyed here.
  node.spPageElement.Release();
}

// Answers by id alone whether a page must stay: an empty id, the choice channel, the account
// page's own channel, and the current tab or sub tab are all blocked. The log lines carry the
// caller's name on purpose of kFn, so they read as part of OnDestroyChannelPage.
BOOL CVideoStorePanel::_IsDestroyBlocked(const CString& strChannelPageID) {
  static const wchar_t* kFn = L"CVideoStorePanel::OnDestroyChannelPage";
  if (strChannelPageID.IsEmpty()) {
    LX_VSP_LOG(kFn, L"[%s] strChannelPageID.IsEmpty(), strChannelPageID = %s, leave", strChannelPageID.GetString());
    return TRUE;
  }
  CString strAccountPageID;
  if (m_pAccountPageProxy) m_pAccountPageProxy->GetChannelPageID(strAccountPageID);
  if (strChannelPageID == business::GetChoiceChannelName() ||
      (!strAccountPageID.IsEmpty() && strChannelPageID == strAccountPageID)) {
    LX_VSP_LOG(kFn, L"[%s] or choice or account_page, strChannelPageID = %s, leave", strChannelPageID.GetString());
    return TRUE;
  }
  if (strChannelPageID == m_strCurTab || strChannelPageID == m_strCurSubTab) {
    LX_VSP_LOG(kFn, L"[%s] m_strCurTab == strChannelPageID, strChannelPageID = %s, leave",
               strChannelPageID.GetString());
    return TRUE;
  }
  return FALSE;
}

// Returns FALSE when the page has to stay and TRUE when the panel no longer holds it, which
// includes an id that was not in the map. All refusals come before the first change, so after
// FALSE the map and the hot list are as they were.
BOOL CVideoStorePanel::OnDestroyChannelPage(CString strChannelPageID) {
  static const wchar_t* kFn = L"CVideoStorePanel::OnDestroyChannelPage";
  LX_VSP_LOG(kFn, L"[%s] enter, m_strCurTab = %s, strChannelPageID = %s", m_strCurTab.GetString(),
             strChannelPageID.GetString());
  if (_IsDestroyBlocked(strChannelPageID)) return FALSE;

  if (strChannelPageID == kLiveTab) {
    // The posted task holds only a weak reference: it does not prolong the panel's life, and does
    // nothing if the panel is gone when it runs.
    std::weak_ptr<CVideoStorePanel> wpSelf = weak_from_this();
    lx_async::PostToMainThread([wpSelf] {
      if (auto spSelf = wpSelf.lock()) {
        spSelf->m_mapChannelPage.erase(CString(kLiveTab));
        spSelf->m_spLiveListFrame.reset();
      }
    });
    // The live page skips _EndNode; the panel just lets go of the map entry and the frame.
    m_mapChannelPage.erase(CString(kLiveTab));
    m_spLiveListFrame.reset();
    LxVspLogText(kFn, L"live page destroy");
    return TRUE;
  }
  // Checked besides the current tab id because the two can differ: _CheckCurTabAvailable may
  // change the id without switching the page on screen.
  if (m_pCurShowPage && m_pCurShowPage->GetChannelPageID() == strChannelPageID) {
    LX_VSP_LOG(kFn, L"[%s] m_pCurShowPage->GetChannelPageID() == strChannelPageID, strChannelPageID = %s, leave",
               strChannelPageID.GetString());
    return FALSE;
  }
  // An overlay opened from this tab returns to it.
  if (_IsOverlaySourceTab(strChannelPageID)) {
    // The three source tabs are collected only for the log line; the decision has already been
    // made.
    CString strFromAccount;
    if (m_pAccountPageProxy) m_pAccountPageProxy->GetFromChannelPageID(strFromAccount);
    const CString strFromTag = m_pTagPageContainer ? m_pTagPageContainer->GetFromTab() : CString();
    const CString strFromFeedsTag = m_pNewFeedsTagPageContainer ? m_pNewFeedsTagPageContainer->GetFromTab() : CString();
    LxVspLogText(kFn, fmt::format(L"strChannelPageID={}, tabFromAccountPage={}, tabFromTagPage={}, "
                                  L"tabFromNewFeedsTagPage={} no destory this channel page",
                                  strChannelPageID.str(), strFromAccount.str(), strFromTag.str(),
                                  strFromFeedsTag.str()));
    return FALSE;
  }

  LX_VSP_LOG(kFn, L"[%s] strChannelPageID = %s, start destroy", strChannelPageID.GetString());
  auto it = m_mapChannelPage.find(strChannelPageID);
  if (it != m_mapChannelPage.end()) {
    // This copy keeps the node alive after its map entry is erased, so that _EndNode can still
    // work on it.
    std::shared_ptr<ChannelPageNode> spNode = it->second;
    if (spNode && spNode->spPage) {
      // A page that answers false is not ready to go. This is asked before any sub page is
      // touched, so a refusal leaves parent and children complete.
      if (!spNode->spPage->NotifyPlayerColumns()) {
        LX_VSP_LOG(kFn, L"[%s] DelayCheckCacheDestroy, strChannelPageID = %s, leave", strChannelPageID.GetString());
        return FALSE;
      }
      LX_VSP_LOG(kFn, L"[%s] strChannelPageID = %s, start destroy sub page", strChannelPageID.GetString());
      for (auto itSub = m_mapChannelPage.begin(); itSub != m_mapChannelPage.end();) {
        std::shared_ptr<ChannelPageNode> spSub = itSub->second;
        // Children are recognised by their weak link to the parent page. An expired link locks to
        // null and cannot match, since the parent page is known to exist here.
        if (spSub && spSub->spPage && spSub->wpParentPage.lock() == spNode->spPage) {
          LX_VSP_LOG(kFn, L"[%s] strChannelPageID = %s, subpage=%s destroying", strChannelPageID.GetString(),
                     spSub->spPage->GetChannelPageID().GetString());
          // The iterator comes from erase because the old one is invalid afterwards; spSub still
          // holds the node while it is ended.
          itSub = m_mapChannelPage.erase(itSub);
          _EndNode(*spSub, true);
        } else {
          ++itSub;
        }
      }
      LX_VSP_LOG(kFn, L"[%s] strChannelPageID = %s, end destroy sub page", strChannelPageID.GetString());
    }
    m_mapChannelPage.erase(strChannelPageID);
    if (spNode) _EndNode(*spNode, true);
  } else {
    LX_VSP_LOG(kFn, L"[%s] find strChannelPageID = %s fail", strChannelPageID.GetString());
  }
  // Also done when no page was found, so a later preload does not build the channel again.
  RemoveFirst(m_vecHotChannelPage, strChannelPageID);
  LX_VSP_LOG(kFn, L"[%s] strChannelPageID = %s, end destroy", strChannelPageID.GetString());
  return TRUE;
}

// Takes pages of channels marked offline out of the map and parks them in the delay list;
// _DelayRemoveNeedOffLinePage ends them later. m_bFirstOffLine is the gate: it turns FALSE once a
// batch is waiting, and further calls return at once until that batch has been handled.
void CVideoStorePanel::_ProcessOffLinePageToDelayList() {
  static const wchar_t* kFn = L"CVideoStorePanel::_ProcessOffLinePageToDelayList";
  LX_VSP_LOG(kFn, L"[%s]");
  if (!m_bFirstOffLine || !m_spDataService) return;
  CComPtr<IRkData> spList;
  if (FAILED(m_spDataService->GetChannelListRoot(&spList)) || !spList) return;
  for (int i = spList->GetChildCount() - 1; i >= 0; --i) {
    CComPtr<IRkData> spChannel;
    if (FAILED(spList->GetChildAt(i, &spChannel)) || !spChannel) continue;
    CComBSTR bstrId;
    spChannel->GetName(&bstrId);
    int nOffLine = 0;
    spChannel->GetInt(L"#IsPageNeedOffLine", &nOffLine, 0);
    const CString strId(lx::com::BstrView(bstrId));
    if (nOffLine == 0 || strId.IsEmpty()) continue;

    CComPtr<IRkData> spRecord;
    spList->GetChild(strId, FALSE, &spRecord);
    auto it = m_mapChannelPage.find(strId);
    if (spRecord && it != m_mapChannelPage.end()) {
      std::shared_ptr<ChannelPageNode> spNode = it->second;
      std::shared_ptr<IChannelPageCtrl> spPage = spNode ? spNode->spPage : nullptr;
      // The page shown now is never queued: it stays until it asks to go
      // once it is hidden. Its tab stays current until the switch away hides
      // it.
      const bool bShown = spPage && (spPage == m_pCurShowPage);
      // A hidden page's id must not stay current after its map entry is gone. The shown page is
      // the exception and keeps both its entry and its tab.
      if (!bShown && !m_strCurTab.IsEmpty() && m_strCurTab == strId) m_strCurTab.Empty();
      if (!bShown) {
        if (spPage) {
          // The node keeps the channel record while it waits, and _DelayRemoveNeedOffLinePage
          // releases it.
          spNode->spChannelData = spRecord;
          // The list now shares ownership, which keeps the page alive when its map entry is erased
          // below.
          m_arrDelayOffLinePage.push_back(spNode);
          LX_VSP_LOG(kFn, L"[%s] add to m_arrDelayOffLinePage, bstrChannelID = %s", strId.GetString());
        }
        // Its sub-channel pages leave the map with it; they end with their
        // last holder.
        for (auto itSub = m_mapChannelPage.begin(); itSub != m_mapChannelPage.end();) {
          std::shared_ptr<ChannelPageNode> spSub = itSub->second;
          // The test of spPage is needed: without a parent page, an expired or unset link would
          // lock to null, compare equal and remove unrelated pages.
          if (spPage && spSub && spSub->wpParentPage.lock() == spPage) {
            itSub = m_mapChannelPage.erase(itSub);
          } else {
            ++itSub;
          }
        }
        m_mapChannelPage.erase(strId);
      }
    }
    // Runs for every offline channel, with or without a page, so that none of them is preloaded.
    RemoveFirst(m_vecHotChannelPage, strId);
  }
  // With nothing queued the gate stays open and no timer starts, so the next call scans again.
  if (!m_arrDelayOffLinePage.empty()) {
    LX_VSP_LOG(kFn, L"[%s] start delay timer");
    m_bFirstOffLine = FALSE;
    _ArmTimer(TIMER_ID_DELAY_OFFLINE_CHANNELPAGE, 60000, true);
  }
}

void CVideoStorePanel::_DelayRemoveNeedOffLinePage() {
  LX_VSP_LOG(L"CVideoStorePanel::_DelayRemoveNeedOffLinePage", L"[%s]");
  std::vector<std::shared_ptr<ChannelPageNode>> arrNodes;
  // The swap empties the member first, so a page queued while these are being ended lands in a
  // fresh list and does not disturb the loop.
  arrNodes.swap(m_arrDelayOffLinePage);
  for (auto& spNode : arrNodes) {
    if (!spNode) continue;
    spNode->spChannelData.Release();
    _EndNode(*spNode, false);
    spNode.reset();
  }
  // Opens the gate again, so the next offline pass can queue a new batch.
  m_bFirstOffLine = TRUE;
}

// Brings the panel back to having no pages, no overlays and no current tab. Pages in the map are
// ended through _EndNode, each after leaving the map, so a lookup made meanwhile does not find a
// page that is going.
void CVideoStorePanel::_ResetAllChannelPages() {
  for (auto it = m_mapChannelPage.begin(); it != m_mapChannelPage.end();) {
    std::shared_ptr<ChannelPageNode> spNode = it->second;
    it = m_mapChannelPage.erase(it);
    if (spNode) _EndNode(*spNode, false);
  }
  m_vecHotChannelPage.clear();
  // The waiting pages are only dropped: they end with their last holder.
  m_arrDelayOffLinePage.clear();
  m_spCurPageElement.Release();
  m_strCurTab.Empty();
  m_strCurSubTab.Empty();
  _DestroyOverlayPages();
  // Released last, so the object of the shown page outlives the loop and the removal of the
  // overlays even though its node has already let go of it.
  m_pCurShowPage.reset();
}

// Moves the panel to the choice channel when the current one is gone from the data or marked
// offline. A record with the flag at 0 means that nothing has to change.
void CVideoStorePanel::_CheckCurTabAvailable() {
  if (!m_spDataService) return;
  CComPtr<IRkData> spRecord = _GetChannelRecord(m_strCurTab);
  int nOffLine = 0;
  if (spRecord) spRecord->GetInt(L"#IsPageNeedOffLine", &nOffLine, 0);
  if (spRecord && nOffLine == 0) return;
  const CString strChoice = business::GetChoiceChannelName();
  auto it = m_mapChannelPage.find(m_strCurTab);
  // A real switch needs a record, a current page that belongs to this tab, and a tab other than
  // the choice channel. Where the record is missing, only the stored id is changed.
  const bool bShown = spRecord && m_pCurShowPage && it != m_mapChannelPage.end() && it->second &&
                      it->second->spPage == m_pCurShowPage && m_strCurTab != strChoice;
  if (!bShown) {
    m_strCurTab = strChoice;
    return;
  }
  // The shown page went offline: a real switch hides it, so that it can go.
  CString strSub, strExt1, strExt2;
  SwitchVideoStoreToTab(strChoice, strSub, strExt1, strExt2, FALSE, 0);
}
