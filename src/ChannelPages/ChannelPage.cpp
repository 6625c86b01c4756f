/*
 * Runs one channel page: it asks the module list model for data in batches, turns module records
 * into column panels and keeps both in step through scrolling, refreshing, removal and login. Init
 * builds the layout and settles the page's kind; _KboModuleListRequest sends, and OnRequestFinish
 * takes the answer and hands it to _UpdateAllColumnPanel or the refresh path. The module list, the
 * column map keyed by module name and the state vector indexed by module describe the same rows,
 * so a change to one usually needs a matching change in the others. Numbered timers carry delayed
 * work, and _Teardown ends it all once.
 */
#include "HotSpotsPlayerControls/HotSpotsInsertColumnModel.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerManager.h"
#include "ChannelPages/ChannelPage.h"
#include "com/ModuleNames.h"
#include "ChannelData/ColumnModes.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <cwchar>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "ColumnInstanceManager.h"
#include "com/Number.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "dromel/PageAgeClock.h"
#include "keylo/LoginService.h"
#include "Reports/SharedReportInstance.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelPages/ChannelPageInternal.h"
#include "ColumnSupport/ChannelPageReports.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "ColumnPanel/ColumnPanel.h"
#include "Filters/FilterDataHelper.h"
#include "ChannelPages/PageLoadStat.h"
#include "ChannelPages/RankPageBackground.h"
#include "ChannelPages/RankChannelList/RankChannelListPage.h"
#include "ChannelPages/UIChannelPage.h"
#include "StoreCore/VideoStoreCallBack.h"
#include "win/CrtRandom.h"
#include "win/Time.h"
#include "InternalInclude/UnknownEventImpl.h"

namespace {

// Init advises the login sink under this name and _Teardown unadvises it under the same one, so
// the two calls must keep sharing the constant.
constexpr const wchar_t* kLoginSinkName = L"CChannelPage::CMivoAppLoginEvent";

}  // namespace

// The page's numbered timers and the scroll animation have separate callback objects, so one set
// can be erased and unbound without touching the other; _Teardown does so at two different points.
CChannelPage::CChannelPage()
    : m_spTimerCallback(this),
      m_spScrollTimerCallback(this),
      m_eventHelper(this),
      m_pAnimationEvent(std::make_unique<CPwAnimationEventPtr<CChannelPage>>(this)) {
  m_spTimerCallback->BindOnTimer(&CChannelPage::OnTimer);
  m_spScrollTimerCallback->BindOnTimer(&CChannelPage::OnScrollAnimationTimer);
  (*m_pAnimationEvent)->BindOnEvent(&CChannelPage::OnAnimationEvent);
  // m_dwLoadStartTick is the base that _OnFirstPageLoaded subtracts to get the load time, so it
  // needs a value before an answer can arrive.
  m_dwLoadStartTick = m_dwLastRefreshTick = GetTickCount();
}

// The alive flag is cleared before anything is torn down, so a task posted by _PostDestroyRequest
// that still gets hold of the flag sees false and leaves the page alone.
CChannelPage::~CChannelPage() {
  *m_spAlive = false;
  // Does nothing when ReleaseInstance ran earlier, because both go through _Teardown and its
  // m_bDestroyed guard. The releases that follow cover members that _Teardown leaves set, such as
  // the list model and the data service.
  Destroy();
  m_spPageCacheClock.Release();
  m_spLogin.Release();
  m_spObserverService.Release();
  m_spKboCallbackProxy.Release();
  m_spKboCHModuleListModel.Release();
  m_spDromelService.Release();
}

bool CChannelPage::_IsCurrentTab() const {
  return Kiro_GetVideoStoreTab() == m_strChannelPageID;
}

// The store panel's own answer is preferred, and the global tab is read only when there is no
// panel. _IsCurrentTab compares with the global tab in both cases, so the two need not agree at a
// given moment.
CString CChannelPage::_GetStoreCurChannelID() const {
  CString strID;
  if (m_pVideoStorePanel) m_pVideoStorePanel->GetCurChannelID(strID);
  else strID = Kiro_GetVideoStoreTab();
  return strID;
}

CString CChannelPage::_ChannelAttribute(const wchar_t* pszKey) {
  return ChannelAttribute(m_strChannelPageID, pszKey);
}

// Call this before Init, which works out the special channel type once and keeps it in members; an
// attribute written later would not change the page's margins or request method.
void CChannelPage::SetNewFeedsTagPage(const CString& strTagId, const CString& strTagName) {
  m_bIsTagPage = TRUE;
  m_strTagId = strTagId;
  m_strTagName = strTagName;
  lx::plat::SetChannelAttribute(m_strChannelPageID.GetString(), L"specialChannelType", L"channelNewFeeds");
}

// The tag id stored here goes into module requests as "tag_id=...". A page whose showRankPageBg
// attribute is "1" sends its sort order instead and leaves the tag out.
void CChannelPage::SetTagInfo(const CString& strTagId, const CString& strTagName) {
  m_bIsTagPage = TRUE;
  m_strTagId = strTagId;
  m_strTagName = strTagName;
  lx::plat::SetChannelAttribute(m_strChannelPageID.GetString(), L"showShortVideo", L"1");
}

// m_spPageLayout keeps the layout object alive for as long as the page uses its root. It is set
// only when a root exists; otherwise the layout ends with this call, the null root is returned and
// Init gives up.
CComPtr<IPwElement> CChannelPage::CreatePageLayout(IPwElement* pParent) {
  auto layout = lx_meta::pw::MakeUIElement<ui::UIChannelPage>();
  layout->Create(pParent);
  CComPtr<IPwElement> spRoot = layout->GetRoot();
  if (spRoot) m_spPageLayout = layout;
  return spRoot;
}

// Returns 1 when the page is ready and 0 when the list model, the data service, the parent frame
// or the page frame is missing. The page age clock and the login service are optional. An early 0
// leaves the parts made so far in their members, to be released by the teardown or the destructor.
int CChannelPage::Init(IPwFrame* pParentFrame) {
  static const wchar_t* kFn = L"CChannelPage::Init";
  PAGE_LOG(kFn, L"[%s]Enter", kFn);
  FileCoCreateInstance(kDromelModuleName, CLSID_PageAgeClock, nullptr, CLSCTX_ALL, __uuidof(IPageAgeClock),
                       reinterpret_cast<void**>(&m_spPageCacheClock.p));
  if (m_spPageCacheClock) m_spPageCacheClock->Register(&m_nPageCacheClockId);
  m_spKboCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(static_cast<IKboModelCallback*>(this)));
  FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHModuleListModel, nullptr, CLSCTX_ALL,
                       __uuidof(IKboCHModuleListModel), reinterpret_cast<void**>(&m_spKboCHModuleListModel.p));
  if (!m_spKboCHModuleListModel) return 0;
  m_spDromelService = GetDromelInstance();
  if (m_spDromelService) m_spDromelService->GetChannelListRoot(&m_spChannelNode);
  if (!m_spDromelService) return 0;
  m_spParentFrame = pParentFrame;
  if (!m_spParentFrame) return 0;
  m_spPageFrame = CreatePageLayout(m_spParentFrame);
  if (!m_spPageFrame) return 0;
  // A sub-channel page is registered before its Init: only tab pages bind.
  if (!GetRegisteredChannelPage()) _BindPageReport();

  // A named part that is not found does not stop Init: its pointer stays null and the wiring for
  // it is skipped, which is why the code below tests these pointers one by one.
  m_spTopFilterFrame = FindAs<IPwElement>(m_spPageFrame, L"TopFilterFrame");
  m_spChannelStackPanelFrame = FindAs<IPwElement>(m_spPageFrame, L"ChannelStackPanelFrame");
  m_spChannelScrollFrame = FindAs<IPwElement>(m_spPageFrame, L"ChannelScrollFrame");
  m_spTopFilterScrollView = FindAs<IPwScrollView>(m_spTopFilterFrame, L"TopFilterScrollView");
  m_spTopFilterScrollPanel = FindAs<IPwStackPanel>(m_spTopFilterFrame, L"TopFilterScrollPanel");
  m_spChannelStackPanel = FindAs<IPwStackPanel>(m_spChannelStackPanelFrame, L"ChannelStackPanel");
  m_spChannelScrollView = FindAs<IPwScrollView>(m_spChannelScrollFrame, L"ChannelScrollView");
  m_spChannelScrollPanel = FindAs<IPwStackPanel>(m_spChannelScrollFrame, L"ChannelScrollPanel");
  m_spReturnTopPanel = FindAs<IPwElement>(m_spPageFrame, L"ReturnTopPanel");
  m_spReturnTopBtn = FindAs<IPwElement>(m_spReturnTopPanel, L"ReturnTopBtn");
  m_spRankChannelListPageContainer = FindAs<IPwElement>(m_spPageFrame, L"RankChannelListPageContainer");
  m_spTheaterEntryPanel = FindAs<IPwElement>(m_spPageFrame, L"TheaterEntryPanel");
  if (m_spTheaterEntryPanel) m_TheaterEntry.Init(this, m_spTheaterEntryPanel);
  if (m_spRankChannelListPageContainer) m_spRankChannelListPageContainer->SetSlot(184, PwSlotValue::MakeInt(1));

  if (m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL) {
    SetHidden(m_spTopFilterScrollPanel, TRUE);
    SetHidden(m_spTopFilterScrollView, TRUE);
  }
  if (m_spChannelScrollView) {
    m_eventHelper.AddEventListenerFull(m_spChannelScrollView, 1, &CChannelPage::OnScrollViewScrolling);
    m_eventHelper.AddEventListenerFull(m_spChannelScrollView, 0, &CChannelPage::_OnPageScrolling);
    // The scroll bar belongs to the scroll view and is fetched from it, so the bar's own listeners
    // can be added only after this step.
    m_spChannelScrollView->GetScrollBar(&m_spChannelScrollBar);
  }
  if (m_spChannelScrollBar) {
    m_eventHelper.AddEventListenerFull(m_spChannelScrollBar, 1135, &CChannelPage::OnScrollBarDragEnd);
    m_eventHelper.AddEventListenerFull(m_spChannelScrollBar, 1133, &CChannelPage::_OnScrollToEnd);
    for (LONG id : {1131L, 1125L, 1127L})
      m_eventHelper.AddEventListenerFull(m_spChannelScrollBar, id, &CChannelPage::OnScrollBarChannelListEvent);
  }
  if (m_spReturnTopBtn) m_eventHelper.AddEventListener(m_spReturnTopBtn, 4099, &CChannelPage::OnReturnTopClick);
  _AttachPageMessages();
  m_bIsRankChannelListPage = m_strChannelPageID == L"rank_channel_list";
  if (m_spChannelScrollPanel)
    m_spChannelScrollPanel->SetSlot(250, PwSlotValue::MakeInt(IsVertColumnPage(m_strChannelPageID) ? 3 : 0));

  SIZE size{};
  if (m_spChannelScrollFrame) m_spChannelScrollFrame->GetSize(&size);
  // One column per 200 pixels of width, kept between 4 and 8. A width of 1100 gives 1100 / 200 =
  // 5; 700 gives 3, raised to 4; 1900 gives 9, lowered to 8. Without a scroll frame the width
  // stays 0 and the count is 4.
  m_nLayoutColumnCount = std::clamp(static_cast<int>(size.cx) / 200, 4, 8);
  if (m_nLayoutColumnCount != m_nLastLayoutColumnCount) {
    m_nLastLayoutColumnCount = m_nLayoutColumnCount;
    Layout(m_nLayoutColumnCount);
  }
  if (m_bIsRankChannelListPage) {
    m_nStackFrameTopMargin = m_nTopFilterFrameHeight = m_nScrollFrameTopMargin = 46;
  }
  if (!m_spLogin) {
    CComPtr<IUnknown> spLogin;
    FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL, __uuidof(IMivoLoginService),
                         reinterpret_cast<void**>(&spLogin.p));
    // m_spLogin is kept only when Advise succeeded, so a non-null pointer means that _Teardown has
    // an Advise to undo.
    if (spLogin && SUCCEEDED(CMivoAppLoginEvent::Advise(spLogin, kLoginSinkName))) m_spLogin = spLogin;
  }
  // The short-video answer is read before the special channel type, because the choice of
  // m_bUseRefreshMethod further down needs both. It also decides whether the shared player is
  // taken here, which a "tag_page" does not do.
  m_bShowShortVideo = IsShowShortVideo();
  m_bIsFeedsAndColumnPage = _ChannelAttribute(L"IsFeedsAndColumn") == L"1";
  if (m_bShowShortVideo) {
    m_nSpecialPage = 1;
    if (m_strChannelPageID != L"tag_page") PrepareHotSpotsPlayer();
    if (m_spChannelScrollView) {
      m_spChannelScrollView->SetSlot(320, PwSlotValue::MakeInt(1));
      m_spChannelScrollView->SetSlot(321, PwSlotValue::MakeInt(1));
      m_spChannelScrollView->SetSlot(304, PwSlotValue::MakePair(15, 15));
    }
    m_bThrottleScrollUpdate = FALSE;
  } else {
    if (m_spChannelScrollView) {
      m_spChannelScrollView->SetSlot(320, PwSlotValue::MakeInt(7));
      m_spChannelScrollView->SetSlot(321, PwSlotValue::MakeInt(12));
    }
    m_bThrottleScrollUpdate = TRUE;
  }
  m_bIsHaveHotFilter = _ChannelAttribute(L"IsHaveHotFilter") == L"1";
  m_spMovieTemplateManager = CMovieTemplateManager::GetInstance();
  ApplyVertColumnSettings();
  m_strSpecialChannelType = GetSpecialChannelType(m_strChannelPageID);
  if (m_strSpecialChannelType == L"channelGuessChase") {
    m_bIsGuessChaseSpecialChannel = TRUE;
    m_nSpecialPage = 1;
  } else if (m_strSpecialChannelType == L"channelNewFeeds") {
    m_bIsFeedsSpecialChannel = TRUE;
    m_nSpecialPage = 1;
  }
  // Short-video, guess-chase and new-feeds pages ask online from the start.
  if (m_bShowShortVideo || m_bIsGuessChaseSpecialChannel || m_bIsFeedsSpecialChannel) m_bUseRefreshMethod = TRUE;
  // The top frame starts with no height. When a column of mode kColumnModeGuessChaseTopFilter is
  // built, _UpdateColumnPanelByIndex raises the height and the scroll frame's margin to
  // kTallTopFrameHeight.
  if (m_bIsGuessChaseSpecialChannel) {
    m_nTopFilterFrameHeight = 0;
    m_nScrollFrameTopMargin = 5;
    if (m_spChannelScrollFrame) m_spChannelScrollFrame->SetMargin(0, 5, 0, 0);
  }
  if (m_bIsFeedsSpecialChannel) {
    m_nTopFilterFrameHeight = m_nScrollFrameTopMargin = kTallTopFrameHeight;
    // The order of these tests matters: a sub-channel page gets margin 0, but "tag_page" is tested
    // last and ends with 50 whatever its page type is.
    if (m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL) m_nScrollFrameTopMargin = 0;
    if (m_strChannelPageID == L"tag_page") m_nScrollFrameTopMargin = 50;
    if (m_spChannelStackPanelFrame) m_spChannelStackPanelFrame->SetMargin(0, m_nScrollFrameTopMargin, 0, 0);
  }
  // Sized only now, because the branches above may each have replaced m_nTopFilterFrameHeight. The
  // width is the one measured from the scroll frame earlier in this method.
  if (m_spTopFilterFrame) m_spTopFilterFrame->SetSize(size.cx, m_nTopFilterFrameHeight);
  if (m_nChannelPageType == 2)
    m_FilterDataHelper.RequestFilterData(CComBSTR(m_strChannelPageID.GetString()), CComBSTR(L""), 2);
  _EnsureObserverService();
  // Registered at the very end, so Observe, which reads the guess-chase flag, cannot be called by
  // this topic while Init is still settling the page's kind.
  if (m_spObserverService) m_spObserverService->AddObserver(L"MainPlayerStartPlay", static_cast<IObserver*>(this));
  return 1;
}

// Ties the page's root element to its reporting data; the channel page ID serves both as the
// "ztid" parameter and as the element's identity. Without a reporter or a page frame the page
// simply stays unbound.
void CChannelPage::_BindPageReport() {
  IElementReporter* pReporter = GetSharedElementReporter(m_pReportInstance);
  if (!pReporter || !m_spPageFrame) return;
  IUnknown* pRoot = static_cast<IUnknown*>(static_cast<IPwElement*>(m_spPageFrame.p));
  CComBSTR bstrId(m_strChannelPageID.GetString());
  pReporter->SetPage(pRoot, CComBSTR(L"page_home_channel"));
  pReporter->SetPageParam(pRoot, CComBSTR(L"ztid"), bstrId);
  pReporter->SetElementIdentity(pRoot, bstrId);
}

void CChannelPage::PrepareHotSpotsPlayer() { _TakeHotSpotsPlayerManager(); }

// Clears the raw shortcuts that point at this column. They borrow the pointer and do not own it,
// so they have to be dropped before the column is destroyed or pooled; otherwise IsListAtEnd or
// GetFilterMovieCount would follow a pointer to a column this page no longer has. The two list
// flags describe the channel-list column and are reset with it.
void CChannelPage::_ForgetColumn(CColumnPanel* pPanel) {
  if (!pPanel) return;
  if (m_pChannelListColumn == pPanel) {
    m_pChannelListColumn = nullptr;
    m_bChannelListClosesList = FALSE;
    m_bChannelListFiltered = FALSE;
  }
  if (m_pSubChannelListColumn == pPanel) m_pSubChannelListColumn = nullptr;
  if (m_pShortVideoTopColumn == pPanel) m_pShortVideoTopColumn = nullptr;
}

// Leaves m_mapColumnPanel alone: the caller erases the entry, before or after the call. With
// bDestroy the root frame is taken out of the scroll panel and the instance is destroyed; without
// it the instance goes back to the pool, from where ReferenceUnusedInstance can hand it out again.
void CChannelPage::_GiveBackColumn(CColumnPanel* pPanel, bool bDestroy) {
  if (!pPanel) return;
  _ForgetColumn(pPanel);
  if (bDestroy) {
    if (m_spChannelScrollPanel && pPanel->GetRootFrame()) m_spChannelScrollPanel->RemoveChild(pPanel->GetRootFrame());
    GetColumnInstanceManager()->DestroyInstance(pPanel);
  } else {
    GetColumnInstanceManager()->ReleaseInstance(pPanel);
  }
}

void CChannelPage::Destroy() { _Teardown(false); }

void CChannelPage::ReleaseInstance() { _Teardown(true); }

// Common end for Destroy and ReleaseInstance. Sources of callbacks are cut first (timers, page
// messages, listeners, observer), then the columns go, then the elements, and the references last.
// With bRecycleColumns the map's columns go through RecycleColumnPanel; without it each one is
// destroyed. The first call decides: a second one returns at once, even with the other flag.
void CChannelPage::_Teardown(bool bRecycleColumns) {
  const wchar_t* const kFn = bRecycleColumns ? L"CChannelPage::ReleaseInstance" : L"CChannelPage::Destroy";
  if (m_bDestroyed) return;
  // Set before any work, so a call that comes back in during the teardown stops at the test above.
  // OnRequestFinish and OnMovieImageLoadFailed test the same flag and ignore late events.
  m_bDestroyed = true;
  PAGE_LOG(kFn, L"[%s]Enter", kFn);
  RkTimer::EraseTimerCallback(m_spScrollTimerCallback.Get(), 0);
  m_spScrollTimerCallback->UnbindAll();
  _DetachPageMessages();
  m_eventHelper.RemoveAllListeners();
  // A destroyed page unbinds its animation sink, a released one deletes it.
  if (m_pAnimationEvent) {
    (*m_pAnimationEvent)->UnbindAll();
    if (bRecycleColumns) m_pAnimationEvent.reset();
  }
  if (m_nPageCacheClockId != 0 && m_spPageCacheClock) {
    m_spPageCacheClock->Remove(m_nPageCacheClockId);
    m_nPageCacheClockId = -1;
  }
  m_spPageCacheClock.Release();
  if (m_spObserverService) {
    m_spObserverService->RemoveObserver(L"*", static_cast<IObserver*>(this));
    m_spObserverService.Release();
  }
  // The top special column lives outside the map; its modes are never pooled.
  CColumnPanel* pTop = m_pShortVideoTopColumn;
  // The shortcuts are cleared before any column is destroyed. The top column is not in the map, so
  // pTop holds the only pointer that the later destruction can use.
  m_pChannelListColumn = m_pSubChannelListColumn = m_pShortVideoTopColumn = nullptr;
  m_bChannelListClosesList = FALSE;
  m_bChannelListFiltered = FALSE;
  // A released page's guess-chase strip goes after its columns.
  _DestroyFilterBars(!bRecycleColumns);
  // A destroyed tag page gives back only a player it holds; a short-video
  // page resets the pool even when it holds none any more.
  if (_IsCurrentTab()) {
    if (!bRecycleColumns && m_strChannelPageID == L"tag_page") {
      _ReleaseHotSpotsPlayerManager();
    } else if (m_bShowShortVideo) {
      m_pHotSpotsPlayerManager = nullptr;
      CHotSpotsPlayerInstanceManager::GetInstance()->ReleasePlayerInstance();
    }
  }
  if (!bRecycleColumns && m_bShowShortVideo) WriteConfigInt(L"HotSpotsActiveClick", base::FormUrlEncode(m_strChannelPageID, 65001), 0);
  m_pHotSpotsPlayerManager = nullptr;
  m_pPlaySitePanel = nullptr;
  m_pHotSpotsInsertColumnModel.reset();
  m_pRankChannelListPage.reset();
  m_pLoadStateMgr.reset();
  if (m_spLogin) {
    CMivoAppLoginEvent::Unadvise(m_spLogin, kLoginSinkName);
    m_spLogin.Release();
  }
  // The proxy is handed to the model with each request and may outlive the page, so its link back
  // to the page is cut here instead of relying on the release alone.
  if (m_spKboCallbackProxy) m_spKboCallbackProxy->SetOwner(nullptr);
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 0);
  m_spTimerCallback->UnbindAll();
  BeginUpdate(m_spChannelScrollPanel);
  CColumnInstanceManager* pPool = GetColumnInstanceManager();
  if (bRecycleColumns) {
    RecycleColumnPanel();
  } else {
    // The page goes for good: its columns go with it, through the pool.
    for (auto& entry : m_mapColumnPanel) _DestroyColumn(entry.second);
    // The entries point at columns that the loop above has just destroyed, so the map is emptied
    // before anything else can walk it. The state vector is cleared too, since it describes the
    // same rows.
    m_mapColumnPanel.clear();
    _OnColumnSetChanged();
    m_vecColumnState.clear();
  }
  if (pTop) _DestroyColumn(pTop);
  if (bRecycleColumns) _DestroyGuessChaseStrip();
  EndUpdate(m_spChannelScrollPanel);
  // Idle panels made ahead of need by this page must not call it back.
  pPool->ForgetPageCallback(this);
  m_vecPreCreateColumnModes.clear();
  m_vecPreCreateColumnCounts.clear();
  m_fnPendingCidRequest = nullptr;
  if (bRecycleColumns) {
    // Kept columns have left the scroll panel: the page's elements go with it.
    for (IPwElement* p : {static_cast<IPwElement*>(m_spParentFrame), static_cast<IPwElement*>(m_spChannelScrollFrame),
                          static_cast<IPwElement*>(m_spChannelScrollView), static_cast<IPwElement*>(m_spChannelScrollPanel),
                          static_cast<IPwElement*>(m_spTopFilterFrame), static_cast<IPwElement*>(m_spChannelStackPanelFrame),
                          static_cast<IPwElement*>(m_spChannelStackPanel)})
      if (p) p->Destroy();
  } else {
    // A destroyed page takes its frame and its named parts out of the tree.
    for (IPwElement* p : {static_cast<IPwElement*>(m_spParentFrame), static_cast<IPwElement*>(m_spChannelScrollFrame),
                          static_cast<IPwElement*>(m_spChannelScrollView), static_cast<IPwElement*>(m_spChannelScrollPanel),
                          static_cast<IPwElement*>(m_spErrorPanel), static_cast<IPwElement*>(m_spButtonRetry),
                          static_cast<IPwElement*>(m_spTopFilterFrame), static_cast<IPwElement*>(m_spChannelStackPanelFrame),
                          static_cast<IPwElement*>(m_spChannelStackPanel), static_cast<IPwElement*>(m_spReturnTopPanel),
                          static_cast<IPwElement*>(m_spReturnTopBtn), static_cast<IPwElement*>(m_spTheaterEntryPanel)})
      RemoveFromParent(p);
  }
  _ReleaseErrorPanel();
  // The layout object and the element references are let go only after the loops above have
  // destroyed the elements or taken them out of the tree, because those loops still need the
  // pointers.
  m_spPageLayout.reset();
  m_spParentFrame.Release();
  m_spPageFrame.Release();
  m_spChannelScrollFrame.Release();
  m_spChannelScrollView.Release();
  m_spChannelScrollPanel.Release();
  m_spChannelScrollBar.Release();
  m_spErrorPanelHolder.Release();
  m_spButtonRetry.Release();
  m_spTopFilterFrame.Release();
  m_spTopFilterScrollView.Release();
  m_spTopFilterScrollPanel.Release();
  m_spChannelStackPanelFrame.Release();
  m_spChannelStackPanel.Release();
  m_spReturnTopPanel.Release();
  m_spReturnTopBtn.Release();
  m_spRankChannelListPageContainer.Release();
  m_spTheaterEntryPanel.Release();
  m_spChannelList.Release();
}

// Decides what a page waits for while another tab is shown. The current tab has no timer 41. A
// page with its error panel up gets timer 55 almost at once, after 1 ms. The others get timer 41
// as an interval from the configured seconds, with a floor of 10: a value of 20 gives 20000 ms and
// 3 gives 10000 ms. The product is worked out in long long, so a large setting is capped at
// 0x7FFFFFFF and does not overflow.
void CChannelPage::ArmCacheTimer() {
  if (_IsCurrentTab()) {
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 41);
    return;
  }
  if (_IsShowErrorPanel()) {
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 41);
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 55);
    RkTimer::SetTimeout(1, m_spTimerCallback.Get(), 55);
    return;
  }
  int nSeconds = GetConfigInt(L"PreLoad", L"ChannelPageCacheTimeS", 20);
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 41);
  // A configured value past the timer's range waits as long as it can.
  RkTimer::SetInterval(static_cast<UINT>(std::min<long long>(std::max(nSeconds, 10) * 1000LL, 0x7FFFFFFF)),
                       m_spTimerCallback.Get(), 41);
}

void CChannelPage::_PostDestroyRequest() {
  // The panel's destruction of this page must not run inside the page's own
  // timer handler: ask on the next turn of the UI loop.
  std::weak_ptr<bool> wpAlive = m_spAlive;
  IVideoStoreCallBack* pPanel = m_pVideoStorePanel;
  CString strId = m_strChannelPageID;
  lx::plat::UiLoop::Instance().Post([wpAlive, pPanel, strId] {
    // Two tests are needed. The lock fails once the flag itself is gone, and the value is false
    // from the destructor's first line on, even if some other holder keeps the flag alive. The
    // lambda captures copies and never touches the page object.
    auto sp = wpAlive.lock();
    if (sp && *sp && pPanel) pPanel->OnDestroyChannelPage(strId);
  });
}


// Acts only on the current guess-chase page, and only when playback starts for the same parameter
// the page has remembered. Each match erases timer 61 and sets it again, so its 600000 ms, ten
// minutes, count from the latest start. Null strings are accepted and ignored.
HRESULT CChannelPage::Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) {
  if (!_IsCurrentTab() || !m_bIsGuessChaseSpecialChannel) return 0;
  if (bstrTopic && std::wcscmp(bstrTopic, L"MainPlayerStartPlay") == 0 && m_strGuessChaseParam.m_str &&
      bstrParam && std::wcscmp(bstrParam, m_strGuessChaseParam.m_str) == 0) {
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 61);
    RkTimer::SetTimeout(600000, m_spTimerCallback.Get(), 61);
  }
  return 0;
}

// ---------------------------------------------------------------- layout

void CChannelPage::Layout(int nColumnCount) {
  static const wchar_t* kFn = L"CChannelPage::Layout";
  if (!m_spChannelScrollPanel) {
    PAGE_LOG(kFn, L"[%s] !m_spChannelScrollPanel", kFn);
    return;
  }
  PAGE_LOG(kFn, L"[%s] column=%d", kFn, nColumnCount);
  // Slot 172 is 1 for the whole pass over the columns and goes back to 0 before the player, the
  // site panel and the rank page are laid out. A return added between the two calls would leave it
  // at 1.
  m_spChannelScrollPanel->SetSlot(172, PwSlotValue::MakeInt(1));
  for (auto& entry : m_mapColumnPanel) {
    entry.second->Layout(nColumnCount);
    entry.second->UpdateChannelListSize(FALSE);
  }
  if (m_pShortVideoTopColumn) m_pShortVideoTopColumn->Layout(nColumnCount);
  if (m_pTopFilterControls) m_pTopFilterControls->Layout(nColumnCount);
  if (m_pLoadStateMgr) m_pLoadStateMgr->SetColumnCount(nColumnCount);
  m_spChannelScrollPanel->SetSlot(172, PwSlotValue::MakeInt(0));
  if (m_pHotSpotsPlayerManager) m_pHotSpotsPlayerManager->Relayout(nColumnCount);
  // This panel and the rank page take m_nLayoutColumnCount, while the columns take the argument. A
  // caller should therefore store the new count in the member before calling Layout, as Init does.
  if (m_pPlaySitePanel) m_pPlaySitePanel->SetColumnCount(m_nLayoutColumnCount);
  if (m_pRankChannelListPage) m_pRankChannelListPage->Layout(m_nLayoutColumnCount);
  // Comes last, because the visible area can be judged only once the columns have their new sizes.
  UpdateVisibleArea(1, 0, 0, 0);
}

// Both frames below the strip get a top margin of 12 when it is hidden and 0 when it is shown.
// This replaces the margins that Init or a top column gave them.
void CChannelPage::HideTopFilterScrollView(bool bHide) {
  PAGE_LOG(L"CChannelPage::HideTopFilterScrollView", L"%s %d isHidden : %d", L"CChannelPage::HideTopFilterScrollView",
           __LINE__, bHide ? 1 : 0);
  SetHidden(m_spTopFilterScrollView, bHide);
  const LONG nTop = bHide ? 12 : 0;
  if (m_spChannelScrollFrame) m_spChannelScrollFrame->SetMargin(0, nTop, 0, 0);
  if (m_spChannelStackPanelFrame) m_spChannelStackPanelFrame->SetMargin(0, nTop, 0, 0);
}

void CChannelPage::ShowChannelScrollView(BOOL bShow) { SetHidden(m_spChannelScrollView, bShow ? FALSE : TRUE); }

// The order of the tests decides: a page that is not the current tab answers FALSE, a sub-channel
// page answers TRUE even while m_bIsShowingChannelList is set, and the remaining pages answer the
// opposite of that flag.
BOOL CChannelPage::IsChannelListPageVisibleEx() {
  static const wchar_t* kFn = L"CChannelPage::IsChannelListPageVisibleEx";
  if (!_IsCurrentTab()) {
    PAGE_LOG(kFn, L"[%s] m_strChannelPageID != Kiro_GetVideoStoreTab()", kFn);
    return FALSE;
  }
  if (m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL) {
    PAGE_LOG(kFn, L"[%s] GetNavigateType() == NAVIGATE_TYPE_SUBCHANNEL", kFn);
    return TRUE;
  }
  if (m_bIsShowingChannelList) {
    PAGE_LOG(kFn, L"[%s] m_bIsShowingChannelList", kFn);
    return FALSE;
  }
  PAGE_LOG(kFn, L"[%s] TRUE", kFn);
  return TRUE;
}

// Needs a built column and a module. m_spChannelList is tested before _GetChannelList is called,
// so a list node that has not been fetched yet counts as no data and is not fetched from here.
BOOL CChannelPage::HasColumnData() {
  return !m_mapColumnPanel.empty() && m_spChannelList && _GetChannelList() && m_spChannelList->GetChildCount() > 0;
}

// Each failure erases timer 37 and starts it again, so a run of failed images ends in one timeout,
// 7000 ms after the last of them.
void CChannelPage::OnMovieImageLoadFailed() {
  if (!_IsCurrentTab() || m_bDestroyed) return;
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 37);
  RkTimer::SetTimeout(7000, m_spTimerCallback.Get(), 37);
}

// Each player column, in map order, tells its player contents; the first
// one that answers non-zero keeps the page.
BOOL CChannelPage::NotifyPlayerColumns() {
  for (auto& entry : m_mapColumnPanel)
    if (entry.second->IsPlayerColumn() && entry.second->NotifyPlayerContents()) return FALSE;
  return TRUE;
}

// Needs m_bIsShowingChannelList to be set, where IsChannelListPageVisibleEx needs it clear on a
// page that is not a sub-channel. On such a page the two can both be FALSE but not both TRUE.
BOOL CChannelPage::IsChannelListPageVisible() {
  if (!m_bIsShowingChannelList) return FALSE;
  return m_FilterDataHelper.IsOldType(CComBSTR(m_strChannelPageID.GetString())) ? TRUE : FALSE;
}

BOOL CChannelPage::IsPageExposed() {
  if (!m_spPageFrame) return FALSE;
  BOOL bHidden = FALSE;
  m_spPageFrame->GetHidden(&bHidden);
  return bHidden ? FALSE : TRUE;
}

BOOL CChannelPage::IsShowShortVideo() { return IsChannelShowShortVideo(CComBSTR(m_strChannelPageID.GetString())) ? TRUE : FALSE; }

// Stricter than IsPageExposed, which looks at the page frame's hidden flag alone: here the frame
// must also report itself visible. bVisible starts as FALSE, so a call that leaves it unset reads
// as not visible.
BOOL CChannelPage::IsPageVisible() {
  if (!m_spPageFrame) return FALSE;
  BOOL bHidden = FALSE, bVisible = FALSE;
  m_spPageFrame->GetHidden(&bHidden);
  if (bHidden) return FALSE;
  m_spPageFrame->GetVisible(&bVisible);
  return bVisible;
}

// After a retry request the load state belongs on top unless the channel-list column is visible
// and no sub-channel page is up. Otherwise it stays on top until a column is built and the list
// holds at least two modules: one module gives true, two give false.
bool CChannelPage::IsLoadStateOnTop() {
  if (m_bIsRetryRequested)
    return !(!m_bIsShowingSubChannelPage && m_pChannelListColumn && m_pChannelListColumn->IsColumnVisible());
  return !(HasColumnData() && _GetChannelList() && m_spChannelList->GetChildCount() > 1);
}

// On a page of type 2 the visible channel-list column answers first, then the last guess-chasing
// list in map order, then m_bIsLastPage. On a sub-channel page with a visible list both must hold:
// no further page and the list scrolled to its end. Other page types answer false.
bool CChannelPage::IsListAtEnd() {
  if (!m_spChannelScrollPanel) return false;
  if (m_nChannelPageType == 2) {
    if (m_pChannelListColumn && m_pChannelListColumn->IsColumnVisible()) return m_pChannelListColumn->IsChannelListAtEnd();
    CColumnPanel* pLast = nullptr;
    for (auto& entry : m_mapColumnPanel)
      if (entry.second->GetColumnMode() == kColumnModeGuessChasingList) pLast = entry.second;
    if (pLast && pLast->IsColumnVisible()) return pLast->IsGuessChasingListAtEnd();
    return m_bIsLastPage;
  }
  if (m_nChannelPageType != NAVIGATE_TYPE_SUBCHANNEL) return false;
  if (m_pSubChannelListColumn && m_pSubChannelListColumn->IsColumnVisible()) {
    if (!m_bIsLastPage) return false;
    return m_pSubChannelListColumn->IsChannelListAtEnd();
  }
  return m_bIsLastPage;
}

// ---------------------------------------------------------- show and hide

void CChannelPage::OnHideChannelPage(BOOL bFlag) {
  if (m_bShowShortVideo && !bFlag) _ShowErrorPanel(FALSE);
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 37);
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 6);
  if (!m_mapColumnPanel.empty()) RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 40);
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 33);
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 41);
  // Called after timer 41 has been erased, so the cache wait starts afresh from the moment the
  // page is hidden.
  ArmCacheTimer();
  FmtLog(L"CChannelPage::OnHideChannelPage",
         fmt::format(L"Begin RecycleMovieTemplate, current channel page={}", m_strChannelPageID.GetString()));
  UpdateVisibleArea(0, 0, 0, 0);
  _RecycleColumnCards();
  FmtLog(L"CChannelPage::OnHideChannelPage",
         fmt::format(L"End RecycleMovieTemplate, current channel page={}", m_strChannelPageID.GetString()));
  _ReleaseFeedColumnPlayers();
  _ReleaseShortVideoColumnPlayer();
  if (m_bShowShortVideo) {
    // The player comes from one instance manager shared by the pages, so it is given back only
    // while this page is still the current tab. After a tab change the player may already serve
    // the page that took over.
    if (_IsCurrentTab()) _ReleaseHotSpotsPlayerManager();
    WriteConfigInt(L"HotSpotsActiveClick", base::FormUrlEncode(m_strChannelPageID, 65001), 0);
  }
  _StopColumnTimers();
  // With the parameter forgotten, the next four-module request looks up the first item's id again
  // instead of reusing the one from the last visit.
  if (m_bIsGuessChaseSpecialChannel && !_IsCurrentTab()) m_strGuessChaseParam.Empty();
  _ResetRegisteredPageLoadState();
}

void CChannelPage::OnNetConnectionChanged(VARIANT_BOOL bConnected) {
  m_nNetConnectionState = bConnected;
  // Only a restored connection on the current tab starts timer 6, and each notice restarts its
  // 2000 ms, so a connection that drops and returns quickly leads to one timeout. The columns are
  // told of both changes, whichever tab is shown.
  if (bConnected == VARIANT_TRUE && _IsCurrentTab()) {
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 6);
    RkTimer::SetTimeout(2000, m_spTimerCallback.Get(), 6);
  }
  for (auto& entry : m_mapColumnPanel) entry.second->OnNetConnectionChanged(bConnected);
}

void CChannelPage::OnLoginApp(ULONG ulStatus, VARIANT*) {
  static const wchar_t* kFn = L"CChannelPage::OnLoginApp";
  // Set before the tab test, so a guess-chase page in the background still remembers that the
  // login changed. The flag is cleared below when the page refreshes for it.
  if (m_bIsGuessChaseSpecialChannel) m_bGuessChaseLoginChanged = TRUE;
  if (!_IsCurrentTab()) return;
  if (ulStatus == 0) {
    PAGE_LOG(kFn, L"[%s] MIVO_LOGIN_STATUS_LOGOUT m_strChannelPageID=%s", kFn, m_strChannelPageID.GetString());
  } else if (ulStatus == 3) {
    PAGE_LOG(kFn, L"[%s] MIVO_LOGIN_STATUS_LOGINED m_strChannelPageID=%s", kFn, m_strChannelPageID.GetString());
    if (IsPageLoading()) {
      // A login during a load is only remembered on an ordinary page; _OnOnlineNewPageFinished
      // replays it as status 3 when the answer has been handled. A guess-chase page goes on to the
      // full refresh below.
      m_bLoginChangedWhileLoading = TRUE;
      if (!m_bIsGuessChaseSpecialChannel) return;
    }
  } else {
    return;
  }
  if (!m_bIsGuessChaseSpecialChannel) {
    // Ordinary pages keep their columns and only ask them for new content. A guess-chase page
    // instead forgets its parameter, goes back to index 0 and rebuilds everything.
    for (auto& entry : m_mapColumnPanel) {
      CColumnPanel* pPanel = entry.second;
      if (pPanel->CanRequestNextPage()) {
        CString strParam;
        pPanel->RequestNextPageData(TRUE, TRUE, strParam);
      }
      pPanel->ReloadLoginDependentContent();
    }
    return;
  }
  m_bGuessChaseLoginChanged = FALSE;
  m_strGuessChaseParam.Empty();
  SetGuessChaseSelectedIndex(0);
  _RefreshChannelPageWhenLoginChange();
}

// ------------------------------------------------------- request / answer

BOOL CChannelPage::_GetChannelList() {
  // The node is cached after the first success. Until then each call tries again, because the data
  // for this page may not have arrived yet; callers must be ready for FALSE.
  if (m_spChannelList) return TRUE;
  if (!m_spDromelService || m_strChannelPageID.IsEmpty()) return FALSE;
  CComPtr<IRkData> spRoot;
  m_spDromelService->GetDataRoot(&spRoot);
  if (spRoot) spRoot->GetChild(m_strChannelPageID, FALSE, &m_spChannelList);
  return m_spChannelList ? TRUE : FALSE;
}

int CChannelPage::_GetChannelListCount() { return _GetChannelList() ? m_spChannelList->GetChildCount() : 0; }

// The index is checked against the list as it stands now, so an index of -1 or one past the end is
// allowed and gives a null pointer.
CComPtr<IRkData> CChannelPage::_GetModule(int nIndex) {
  CComPtr<IRkData> sp;
  if (_GetChannelList() && nIndex >= 0 && nIndex < m_spChannelList->GetChildCount()) m_spChannelList->GetChildAt(nIndex, &sp);
  return sp;
}

// Sends one module request and tells how it went: 1 when it is out, 0 when the model refused it,
// -1 when the page is busy and -2 when there is no model. One request runs at a time, and the
// answer comes back in OnRequestFinish. _RefreshNormalChannelPage takes 1 alone as success.
int CChannelPage::_KboModuleListRequest(int emGetMethod, const CString& strPageContext, LONG lModuleCount,
                                        LONG lIsGetNewPage, BOOL bIsUserActive, BOOL bIsNoCache, BOOL bIsAppend,
                                        const CString& strRankType, const CString& strCid) {
  static const wchar_t* kFn = L"CChannelPage::_KboModuleListRequest";
  FmtLog(kFn, fmt::format(L"channelPage={}, method={}, strPageContext={}, lModuleCount={}, lIsGetNewPage={}, "
                          L"bIsUserActive={}, bIsNoCache={}, bIsAppend={}, strRankType={}, strCid={}",
                          m_strChannelPageID.GetString(), emGetMethod, strPageContext.GetString(), lModuleCount,
                          lIsGetNewPage, bIsUserActive, bIsNoCache, bIsAppend, strRankType.GetString(),
                          strCid.GetString()));
  if (!m_spKboCHModuleListModel) {
    PAGE_LOG(kFn, L"[%s] leave m_spKboCHModuleListModel=NULL", kFn);
    return -2;
  }
  // m_bIsFirstBatchShowing blocks as well as a running load: half of the first batch is still
  // waiting for timer 13, and a new answer arriving in between would find the page partly built.
  if (m_bIsPageLoading || m_bIsFirstBatchShowing) {
    PAGE_LOG(kFn, L"[%s] leave m_bIsPageLoading=1", kFn);
    _ShowLoadingState();
    return -1;
  }
  CString strParams;
  LONG lParamFlag = 1;
  // Only one parameter is sent: a rank page's sort comes before the tag id, and the tag id before
  // strCid. A page with a tag id therefore ignores a cid passed by the caller. The cid branch is
  // the one that also clears lParamFlag.
  if (_ChannelAttribute(L"showRankPageBg") == L"1") {
    m_strSortParam.Format(L"sort=%d", GetRankSortType());
    strParams = m_strSortParam;
  } else {
    m_strSortParam = L"";
    if (!m_strTagId.IsEmpty()) {
      strParams = fmt::format(L"tag_id={}", base::FormUrlEncode(m_strTagId.GetString()).GetString()).c_str();
    } else if (!strCid.IsEmpty()) {
      strParams = strCid;
      lParamFlag = 0;
    }
  }
  if (m_bIsGuessChaseSpecialChannel && _GetChannelListCount() < 4) lParamFlag = 0;
  const LONG lRegionCode = GetConfigInt(L"Common", L"IsOverseaMode", 0) ? 5 : 2;
  CComBSTR bstrPageId(m_strChannelPageID.GetString()), bstrContext(strPageContext.GetString()),
      bstrParams(strParams.GetString());
  // The model writes the id of this request to m_lRequestId. OnRequestFinish compares against it,
  // so an answer to an earlier request is dropped once a newer one has gone out.
  HRESULT hr = m_spKboCHModuleListModel->RequestModuleList(emGetMethod, bstrPageId, bstrContext, lModuleCount,
                                                           lIsGetNewPage, bIsUserActive, bIsNoCache, bIsAppend, 0,
                                                           bstrParams, m_spKboCallbackProxy, lParamFlag, lRegionCode,
                                                           &m_lRequestId);
  // Only S_OK counts as sent; another success code such as S_FALSE leaves the loading flags clear
  // and ends in load state 2 with a return of 0.
  if (hr == S_OK) {
    PAGE_LOG(kFn, L"[%s] Request success", kFn);
    m_bIsPageLoading = m_bIsLastPageLoading = m_bRequestPending = TRUE;
  }
  if (m_bIsPageLoading) {
    PAGE_LOG(kFn, L"[%s] PageLoading success", kFn);
    _ShowLoadingState();
    return 1;
  }
  PAGE_LOG(kFn, L"[%s] PageLoading failed", kFn);
  _ShowLoadState(2);
  return 0;
}

// Method 1 fetches the stored modules for a quick first show and method 2 asks online. A
// guess-chase page works in two steps: with an empty list it asks for one module, the header, and
// after that it asks for four at a time with the id taken from the header.
void CChannelPage::_RequestNextPage(BOOL bIsUserActive, BOOL bIsNoCache, BOOL bIsScroll) {
  static const wchar_t* kFn = L"CChannelPage::_RequestNextPage";
  PAGE_LOG(kFn, L"[%s] bIsScroll=%d", kFn, bIsScroll);
  const int emGetMethod = m_bUseRefreshMethod ? 2 : 1;
  const int nCount = _GetChannelListCount();
  if (m_bIsGuessChaseSpecialChannel) {
    if (nCount < 4) m_nPageContext = 0;
    CString strContext;
    strContext.Format(L"%d", m_nPageContext);
    PAGE_LOG(kFn, L"[%s] nColumnCount=%d", kFn, nCount);
    if (nCount == 0) {
      _KboModuleListRequest(emGetMethod, strContext, 1, 1, bIsUserActive, bIsNoCache, TRUE, L"", L"");
      return;
    }
    // Walks from the first module to its first entry, that entry's first tab and the tab's first
    // item to find the id to ask with. If the tab has no item, the tab itself is passed on.
    if (m_strGuessChaseParam.Length() == 0) {
      CComPtr<IRkData> spEntry, spTab, spItem;
      CComPtr<IRkData> spModule = _GetModule(0);
      if (spModule) spModule->GetChildAt(0, &spEntry);
      if (spEntry) spEntry->GetChildAt(0, &spTab);
      if (spTab) spTab->GetChildAt(0, &spItem);
      _GetGuessChasingPageFirstCidOrLid(spItem ? spItem.p : spTab.p);
    }
    // Always method 2, whatever emGetMethod says, because this batch depends on the id taken from
    // the header.
    _KboModuleListRequest(2, strContext, 4, 1, bIsUserActive, bIsNoCache, TRUE, L"",
                          m_strGuessChaseParam.m_str ? m_strGuessChaseParam.m_str : L"");
    return;
  }
  // A plain short-video page asks with context 0 every time. A page that mixes feeds and columns
  // keeps its page number and carries on from there.
  if (m_bShowShortVideo && !m_bIsFeedsAndColumnPage) m_nPageContext = 0;
  CString strContext;
  strContext.Format(L"%d", m_nPageContext);
  _KboModuleListRequest(emGetMethod, strContext, 4, 1, bIsUserActive, bIsNoCache, TRUE, L"", L"");
}

// Sorts the answers. Those for a destroyed page or an outdated request id are dropped; "0" in
// bsIsGetNewPage goes to the refresh path; the rest bring a new page. A stored answer (method 1)
// is shown and then followed by an online request, whose answer comes through here again.
HRESULT CChannelPage::OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bsContext,
                                      LONG lRequestId, BSTR bsIsGetNewPage) {
  static const wchar_t* kFn = L"CChannelPage::OnRequestFinish";
  PAGE_LOG(kFn, L"[%s] emGetMethod = %d，uResultCode = %d, bHasNext = %d, bsContext = %s, bsIsGetNewPage = %s", kFn,
           emGetMethod, uResultCode, bHasNext, bsContext ? bsContext : L"", bsIsGetNewPage ? bsIsGetNewPage : L"");
  if (m_bDestroyed) return 0;
  if (lRequestId != m_lRequestId) {
    FmtLog(kFn, L"error requestid");
    return 0;
  }
  // Cleared before the rest, because the follow-ups below may send the next request at once and
  // _KboModuleListRequest refuses while m_bIsPageLoading is set.
  m_bIsPageLoading = m_bIsLastPageLoading = FALSE;
  if (m_bIsGuessChaseSpecialChannel && m_fnPendingCidRequest) {
    // The function is moved out and the member emptied before the call, so a new pending request
    // that fn itself may store is not wiped afterwards.
    auto fn = std::move(m_fnPendingCidRequest);
    m_fnPendingCidRequest = nullptr;
    fn();
  }
  // Only "0" is a refresh answer; any other text, none included, a new page.
  if (lx::com::BstrView(bsIsGetNewPage) == L"0") {
    PAGE_LOG(kFn, L"[%s] [%s] bsIsGetNewPage = 0", kFn, m_strChannelPageID.GetString());
    _RequestFinishOldPageUpdateGeneralColumn(bHasNext, uResultCode, bsContext);
    return 0;
  }
  PAGE_LOG(kFn, L"[%s] [%s] bsIsGetNewPage = 1", kFn, m_strChannelPageID.GetString());
  // Columns already on the page stay, and the error panel appears only when there is no module at
  // all. The load milestones are still closed here, so a failed load also leaves its timing and
  // its result in the reports.
  if (emGetMethod == 2 && uResultCode != 0) {
    PAGE_LOG(kFn, L"[%s] 在线请求失败，有缓存展示缓存，否者展示错误页. uResultCode = %d", kFn, uResultCode);
    if (_GetChannelListCount() == 0) _ShowErrorPanel(TRUE);
    _ShowLoadState(2);
    _OnFirstPageLoaded();
    _OnlineFirstScreenLoaded(FALSE);
    _OnSecondPageLoaded(FALSE);
    return 0;
  }
  ReportPageState(m_strChannelPageID, 1);
  if (uResultCode == 0) {
    _ShowErrorPanel(FALSE);
    // A count of 0 makes _UpdateAllColumnPanel go over the whole list again. Later pages keep the
    // count, so only modules added behind the shown ones are built.
    if (m_nPageContext == 0 && !m_bShowShortVideo) m_nCurShowingCount = 0;
    _UpdateAllColumnPanel(emGetMethod, m_nPageContext, m_bIsRetryRequested);
  } else {
    PAGE_LOG(kFn, L"[%s] 更新通栏数据失败，uResultCode = %d", kFn, uResultCode);
    if (emGetMethod == 1) _ReportFirstShow(FALSE);
  }
  m_bIsShowingColumnDataRefreshing = FALSE;
  if (emGetMethod == 2) {
    _OnOnlineNewPageFinished(bHasNext, uResultCode, bsContext);
  } else if (emGetMethod == 1) {
    // From here on _RequestNextPage uses method 2. The online request goes out whether or not the
    // stored answer was good; after a bad one it is sent with bIsNoCache set.
    m_bUseRefreshMethod = TRUE;
    // While a first batch waits for timer 13 the request is refused here and
    // sent from there.
    _RequestNextPage(TRUE, uResultCode != 0, FALSE);
  }
  if (m_bIsListEnd && IsShowSubChannelList(m_strChannelPageID)) _AddChannelListColumnAtListEnd();
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 56);
  RkTimer::SetTimeout(200, m_spTimerCallback.Get(), 56);
  return 0;
}

void CChannelPage::_OnOnlineNewPageFinished(BOOL bHasNext, int uResultCode, BSTR bsContext) {
  // The context text is the page number to ask with next. An empty or null text leaves the old
  // number in place.
  if (bsContext && *bsContext) m_nPageContext = lx::LeadingInt(bsContext);
  if (!m_bShowShortVideo) {
    m_bIsListEnd = !bHasNext;
    m_bIsLastPage = m_bIsListEnd;
    // Sets how many modules OnMinimizeMemory may leave: at least 2 and at most 4 per page kept.
    // With one page kept, 6 modules give min(6, 4) = 4 and a single module gives min(2, 4) = 2.
    if (m_nPageContext == m_nMinMemoryPageCount)
      m_nMinMemoryColumnCount = std::min(std::max(_GetChannelListCount(), 2), 4 * m_nMinMemoryPageCount);
  }
  if (m_strChannelPageID == L"tag_page" && m_bShowShortVideo) m_bIsListEnd = !bHasNext;
  if (m_bIsListEnd) {
    // A shown channel-list column drives the strip itself.
    if (!m_pChannelListColumn || !m_pChannelListColumn->IsColumnVisible()) _ShowLoadState(3);
  } else if (m_bShowShortVideo) {
    // A feed never reaches its end: the answer itself ends the loading its
    // request showed, under the columns or, on a page of one module, at the
    // top.
    if (m_pLoadStateMgr) {
      m_pLoadStateMgr->EndBottomLoading();
      m_pLoadStateMgr->EndTopLoading();
    }
    if (uResultCode == 0) _HideStatusPanel(L"正在努力更新中...", 0, 0, 1);
    else _HideStatusPanel(L"更新数据失败，请稍后重试", 300, 0, 1);
  } else {
    // Looks at the last five module states, for 8 modules the indexes 7 down to 3; one that is not
    // 1 means a column is still missing. A guess-chase page skips the loop and counts as built.
    bool bAllBuilt = true;
    const int nStates = static_cast<int>(m_vecColumnState.size());
    for (int i = nStates - 1; i >= std::max(0, nStates - 5) && !m_bIsGuessChaseSpecialChannel; --i) {
      if (m_vecColumnState[static_cast<std::size_t>(i)] != 1) {
        bAllBuilt = false;
        break;
      }
    }
    if (!bAllBuilt) {
      _ShowLoadState(uResultCode == 0 ? 3 : 2);
    } else {
      _ResetOwnerPageLoadState();
      if (m_pLoadStateMgr) m_pLoadStateMgr->ShowState(3);
    }
  }
  _ShowErrorPanel(_IsShowErrorPanel() ? TRUE : FALSE);
  _OnFirstPageLoaded();
  if (!m_bIsBackgroundLoaded) _OnlineFirstScreenLoaded(TRUE);
  if (m_nPageContext == 1 && uResultCode == 0)
    for (auto& entry : m_mapColumnPanel) entry.second->DelayTryCreatePlayer();
  _OnShortVideoSecondPageFollowUp(uResultCode);
  _OnSecondPageShownFollowUp(uResultCode);
  _RequestNextPageFollowUp(uResultCode);
  // The guess-chase page's first answer brings just the header module, so the four-module batch is
  // asked for here and the user does not have to scroll.
  if (m_bIsGuessChaseSpecialChannel && m_nPageContext == 1 && !m_bIsListEnd && uResultCode == 0 &&
      _GetChannelListCount() == 1)
    _RequestNextPage(TRUE, FALSE, FALSE);
  _OnListEndSecondPageFollowUp(uResultCode);
  // A login that came while the page was loading is handled now.
  if (m_bLoginChangedWhileLoading && IsPageVisible()) {
    // Cleared before the replay, because OnLoginApp may set it again if a follow-up above has
    // already started another load. While the page is not visible the flag stays set for a later
    // answer.
    m_bLoginChangedWhileLoading = FALSE;
    OnLoginApp(3, nullptr);
  }
}

void CChannelPage::_RequestFinishOldPageUpdateGeneralColumn(BOOL bHasNext, int uResultCode, BSTR bsContext) {
  static const wchar_t* kFn = L"CChannelPage::_RequestFinishOldPageUpdateGeneralColumn";
  // The model tells which kind of refresh this was. Kind 1 refreshed a single column, and the
  // context then holds that module's index; otherwise the answer is one batch of a refresh over
  // the whole page.
  LONG lKind = 0;
  if (m_spKboCHModuleListModel) m_spKboCHModuleListModel->GetRequestKind(&lKind);
  if (lKind == 1) {
    PAGE_LOG(kFn, L"[%s] [%s] 单个通栏的数据更新", kFn, m_strChannelPageID.GetString());
    if (bsContext && *bsContext) {
      const int nIndex = lx::LeadingInt(bsContext);
      if (nIndex >= 0) _UpdateColumnPanelByIndex(nIndex, FALSE);
    }
    m_bIsShowingColumnDataRefreshing = FALSE;
    _OnChannelScroll(FALSE, FALSE, FALSE);
    return;
  }
  PAGE_LOG(kFn, L"[%s] [%s] m_nRefreshRequestIndex = %d", kFn, m_strChannelPageID.GetString(), m_nRefreshRequestIndex);
  // Result codes are joined with OR over the batches, so one failed batch is enough to end the
  // refresh in load state 2 even when the last batch succeeds.
  m_nRefreshResultCodes |= uResultCode;
  // m_nRefreshRequestIndex is the next batch to ask for. With 10 modules there are 3 batches and
  // the index starts at 1: the first answer sends "1", the second sends "2" and makes the index 3,
  // and the third finds 3 < 3 false and ends the refresh. An answer with no next page ends it
  // sooner.
  const BOOL bMore = bHasNext && m_nRefreshRequestIndex < m_nRefreshRequestCount;
  _OnFirstPageLoaded();
  _OnlineFirstScreenLoaded(TRUE);
  if (bMore) {
    CString strContext;
    strContext.Format(L"%d", m_nRefreshRequestIndex);
    // The refresh in progress keeps its guard: the next request must go out.
    _KboModuleListRequest(2, strContext, 4, 0, FALSE, FALSE, FALSE, L"",
                          m_bIsGuessChaseSpecialChannel && m_strGuessChaseParam.m_str ? m_strGuessChaseParam.m_str : L"");
    ++m_nRefreshRequestIndex;
  }
  _OldPageUpdateGeneralColumnEnd(bMore, uResultCode);
}

// Called after each batch and returns early while more are due, so the columns are reloaded once,
// when the whole refresh has arrived.
void CChannelPage::_OldPageUpdateGeneralColumnEnd(BOOL bHasMore, int uResultCode) {
  static const wchar_t* kFn = L"CChannelPage::_OldPageUpdateGeneralColumnEnd";
  if (m_bIsShowingColumnDataRefreshing && bHasMore) return;
  PAGE_LOG(kFn, L"[%s] [%s] 更新所有显示的通栏数据 更新结束", kFn, m_strChannelPageID.GetString());
  // With the count at 0, the pass below reloads all modules and not just new ones.
  m_nCurShowingCount = 0;
  _UpdateAllColumnPanel(2, 0, TRUE);
  m_bIsShowingColumnDataRefreshing = FALSE;
  _ShowLoadState(m_nRefreshResultCodes ? 2 : 3);
  // A page that is still short, with at most 4 modules after its first page, fetches the next one
  // by itself. m_bCanAutoRequestNextPage lets this happen once; _RefreshChannelPageWhenLoginChange
  // allows it again.
  if (m_nPageContext == 1 && _IsCurrentTab() && !m_bIsListEnd && uResultCode == 0 && m_bCanAutoRequestNextPage &&
      _GetChannelListCount() <= 4) {
    m_bCanAutoRequestNextPage = FALSE;
    _RequestNextPage(TRUE, FALSE, FALSE);
  }
}

// Refreshes what the page shows. A second call during a refresh only shows the loading state.
// New-feeds pages on short video first lose their feed columns: the mixed kind then scrolls to the
// top and refreshes its remaining modules, and the pure kind resets its player and loading state
// first and asks for a new page if no module is left.
void CChannelPage::_RequestShowingColumnData(BOOL bFromUpdatePage) {
  static const wchar_t* kFn = L"CChannelPage::_RequestShowingColumnData";
  PAGE_LOG(kFn, L"[%s] enter", kFn);
  if (m_bIsShowingColumnDataRefreshing) {
    PAGE_LOG(kFn, L"[%s] m_bIsShowingColumnDataRefreshing leave", kFn);
    _ShowLoadingState();
    return;
  }
  if (m_bShowShortVideo && m_strSpecialChannelType == L"channelNewFeeds") {
    _DropHotSpotColumnsForRefresh();
    if (m_bIsFeedsAndColumnPage) {
      ScrollToTop();
      m_nCurShowingCount = 0;
      _RefreshNormalChannelPage(bFromUpdatePage);
      return;
    }
    m_nHotSpotPlayerIndex = -1;
    m_nCurShowingCount = 0;
    // Cleared by hand so that _KboModuleListRequest lets the new request through even if a load is
    // under way. The answer to that older load no longer matches m_lRequestId and is dropped.
    m_bIsPageLoading = FALSE;
    m_bIsBackgroundLoaded = FALSE;
    m_dwLastRefreshTick = GetTickCount();
    if (_GetChannelListCount() > 0) _RefreshNormalChannelPage(bFromUpdatePage);
    else _RequestNextPage(TRUE, TRUE, FALSE);
    return;
  }
  _RefreshNormalChannelPage(bFromUpdatePage);
}

// A feed is asked again from its start: the player stops, its columns go and
// so do their modules.
void CChannelPage::_DropHotSpotColumnsForRefresh() {
  // The player is stopped before the columns that host it are destroyed.
  if (m_pHotSpotsPlayerManager) m_pHotSpotsPlayerManager->StopAndHide();
  BeginUpdate(m_spChannelScrollPanel);
  for (auto it = m_mapColumnPanel.begin(); it != m_mapColumnPanel.end();) {
    CColumnPanel* pPanel = it->second;
    if (!pPanel || pPanel->GetColumnMode() != kColumnModeHotSpotsPlayer) {
      ++it;
      continue;
    }
    const LONG lIndex = pPanel->GetColumnIndex();
    if (lIndex >= 0 && lIndex < static_cast<LONG>(m_vecColumnState.size())) m_vecColumnState[lIndex] = 0;
    // The entry leaves the map before its column is destroyed, so code run by the destruction
    // cannot find the column there. erase returns the next entry, which keeps the walk valid.
    it = m_mapColumnPanel.erase(it);
    _DestroyColumn(pPanel);
  }
  _OnColumnSetChanged();
  EndUpdate(m_spChannelScrollPanel);
  if (!_GetChannelList()) return;
  bool bJumped = false;
  for (int i = 0; i < m_spChannelList->GetChildCount();) {
    if (rk_record::Name(_GetModule(i)).Find(L"iStyle_33") >= 0) {
      // The state goes together with its module, so that the later states stay at the index of
      // their own module.
      if (i < static_cast<int>(m_vecColumnState.size())) m_vecColumnState.erase(m_vecColumnState.begin() + i);
      m_spChannelList->RemoveChildAt(i);
      continue;
    }
    // The first module that is not a feed makes the scan jump past the start of the feed stream
    // once; from there it goes one by one. With m_nFeedStreamStartIndex at 3 and such a module at
    // index 0, the next index is max(1, 4) = 4, so 1 to 3 stay unexamined.
    if (bJumped) {
      ++i;
      continue;
    }
    bJumped = true;
    i = std::max(i + 1, m_nFeedStreamStartIndex + 1);
  }
}

// Starts a refresh of all modules in batches of 4, rounded up: 9 modules give (9 + 3) / 4 = 3
// batches and 8 give 2. Only batch 0 is sent here; the answers send the others. An empty list
// sends nothing.
void CChannelPage::_RefreshNormalChannelPage(BOOL bFromUpdatePage) {
  m_nRefreshRequestIndex = 0;
  int nCount = _GetChannelListCount();
  // A guess-chase page that has only its header holds no content to refresh, so it counts as
  // empty.
  if (m_bIsGuessChaseSpecialChannel && nCount == 1) nCount = 0;
  m_nRefreshRequestCount = (nCount + 3) / 4;
  int nResult = 0;
  if (m_nRefreshRequestCount > 0) {
    // Outside _UpdatePage a guess-chase page asks for its header again as a new page, with one
    // module and append set, and does not refresh the existing batches.
    if (m_bIsGuessChaseSpecialChannel && !bFromUpdatePage) {
      nResult = _KboModuleListRequest(2, L"0", 1, 1, FALSE, FALSE, TRUE, L"", L"");
    } else {
      if (m_bIsGuessChaseSpecialChannel) {
        PAGE_LOG(L"CChannelPage::_RefreshNormalChannelPage", L"[%s] nColumnCount != 0 m_nRefreshRequestIndex=%d",
                 L"CChannelPage::_RefreshNormalChannelPage", m_nRefreshRequestIndex);
        if (m_strGuessChaseParam.Length() == 0) {
          // The guess-chase header column knows the cid its row was asked with.
          for (auto& entry : m_mapColumnPanel) {
            if (entry.second->GetColumnMode() != kColumnModeGuessChasing) continue;
            const CString strParam = entry.second->GetBaseControlsGuessChaseParam();
            if (!strParam.IsEmpty()) m_strGuessChaseParam = strParam.GetString();
            break;
          }
        }
      }
      nResult = _KboModuleListRequest(2, L"0", 4, 0, FALSE, FALSE, FALSE, L"",
                                      m_bIsGuessChaseSpecialChannel && m_strGuessChaseParam.m_str
                                          ? m_strGuessChaseParam.m_str
                                          : L"");
    }
    // Batch 0 has just been asked for, so the next one is 1.
    // _RequestFinishOldPageUpdateGeneralColumn counts on from here.
    m_nRefreshRequestIndex = 1;
  }
  m_dwLastRefreshTick = GetTickCount();
  // Only a request that really went out sets the refreshing flag. If a refused one set it too, no
  // answer would come to clear it and _RequestShowingColumnData would turn away later refreshes.
  if (nResult == 1) {
    PAGE_LOG(L"CChannelPage::_ShowTopStatusPanel", L"[%s]", L"CChannelPage::_ShowTopStatusPanel");
    m_nRefreshResultCodes = 0;
    m_bIsShowingColumnDataRefreshing = TRUE;
  } else {
    m_bIsShowingColumnDataRefreshing = FALSE;
    _ShowLoadingState();
  }
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 37);
  RkTimer::SetTimeout(3000, m_spTimerCallback.Get(), 37);
}

// Rebuilds the page from nothing after a login change: the columns go first, then the module
// records they were built from, then page 0 is asked for again with the automatic next page
// allowed once more.
void CChannelPage::_RefreshChannelPageWhenLoginChange() {
  PAGE_LOG(L"CChannelPage::_RefreshChannelPageWhenLoginChange", L"[%s]Enter",
           L"CChannelPage::_RefreshChannelPageWhenLoginChange");
  BeginUpdate(m_spChannelScrollPanel);
  BeginUpdate(m_spTopFilterScrollPanel);
  for (auto& entry : m_mapColumnPanel) {
    const LONG lIndex = entry.second->GetColumnIndex();
    if (lIndex >= 0 && lIndex < static_cast<LONG>(m_vecColumnState.size())) m_vecColumnState[lIndex] = 0;
    const int nMode = entry.second->GetColumnMode();
    // The guess-chasing list and its top filter are destroyed, while columns of other modes go
    // back to the pool. The map still holds the pointers during this loop and is cleared right
    // after it.
    _GiveBackColumn(entry.second, nMode == kColumnModeGuessChasingList || nMode == kColumnModeGuessChaseTopFilter);
  }
  m_mapColumnPanel.clear();
  _OnColumnSetChanged();
  EndUpdate(m_spTopFilterScrollPanel);
  EndUpdate(m_spChannelScrollPanel);
  // Removing index 0 as often as there were children empties the list without depending on indexes
  // that shift.
  if (_GetChannelList())
    for (int n = m_spChannelList->GetChildCount(); n > 0; --n) m_spChannelList->RemoveChildAt(0);
  m_nCurShowingCount = 0;
  m_bCanAutoRequestNextPage = TRUE;
  m_nPageContext = 0;
  _RequestNextPage(TRUE, FALSE, FALSE);
}

// Entry point for bringing the page up to date: with no column or no module it asks for a first
// page, otherwise it refreshes what is there.
void CChannelPage::_UpdatePage() {
  _ShowErrorPanel(FALSE);
  PAGE_LOG(L"CChannelPage::_UpdatePage", L"[%s] enter", L"CChannelPage::_UpdatePage");
  if (_RunOnce(1)) {
    CString strTab = Kiro_GetVideoStoreTab();
    // True when the store shows some other tab at this moment, ignoring case; an empty tab name
    // counts as not in the background. The flag keeps such a load out of the first-show and
    // first-screen reports made for pages in view.
    m_bIsBackgroundLoaded = !strTab.IsEmpty() && strTab.CompareNoCase(m_strChannelPageID) != 0;
  }
  if (m_mapColumnPanel.empty() || _GetChannelListCount() == 0) {
    _RequestNextPage(TRUE, TRUE, FALSE);
  } else {
    _RequestShowingColumnData(TRUE);
    if (_RunOnce(2)) _ReportFirstShow(TRUE);
  }
}

// Drops modules marked IsModuleNeedOffLine. The column goes before its record, and the index stays
// put after a removal because the next module has moved into its place.
void CChannelPage::_RemoveNeedOffLineColumn() {
  PAGE_LOG(L"CChannelPage::_RemoveNeedOffLineColumn", L"[%s] ChannelPage=%s", L"CChannelPage::_RemoveNeedOffLineColumn",
           m_strChannelPageID.GetString());
  if (!_GetChannelList()) return;
  for (int i = 0; i < m_spChannelList->GetChildCount();) {
    CComPtr<IRkData> spModule = _GetModule(i);
    if (rk_record::Number(spModule, L"IsModuleNeedOffLine", 0) != 0) {
      _RemoveColumnPanelById(rk_record::Name(spModule));
      m_spChannelList->RemoveChildAt(i);
    } else {
      ++i;
    }
  }
}

// Removes the column only. The module record and the state entry stay, so a caller that wants the
// row gone must remove the record itself, as _RemoveNeedOffLineColumn and OnMinimizeMemory do. An
// unknown or empty id does nothing.
void CChannelPage::_RemoveColumnPanelById(const CString& strModuleId) {
  if (strModuleId.IsEmpty()) return;
  auto it = m_mapColumnPanel.find(strModuleId.GetString());
  if (it == m_mapColumnPanel.end()) return;
  CColumnPanel* pPanel = it->second;
  m_mapColumnPanel.erase(it);
  _OnColumnSetChanged();
  _GiveBackColumn(pPanel, true);
}

void CChannelPage::_DestroyColumnPanelByModuleId(const CString& strModuleId) { _RemoveColumnPanelById(strModuleId); }

// Fills the pool with idle columns one step at a time, driven by timer 57, so a single turn makes
// at most one panel. The two vectors run in parallel: each mode has its wanted number of unused
// instances at the same index. The index wraps round to the first mode at the end.
void CChannelPage::_PreCreateColumnInstances() {
  if (m_vecPreCreateColumnModes.empty()) return;
  if (m_nPreCreateIndex >= static_cast<int>(m_vecPreCreateColumnModes.size())) m_nPreCreateIndex = 0;
  const int nMode = m_vecPreCreateColumnModes[m_nPreCreateIndex];
  CColumnInstanceManager* pPool = GetColumnInstanceManager();
  if (pPool->CountUnusedInstances(nMode) < m_vecPreCreateColumnCounts[m_nPreCreateIndex]) {
    CColumnPanel* pPanel = nullptr;
    pPool->ReferenceUnusedInstance(&pPanel, nMode, m_strChannelPageID, 1);
    if (pPanel) {
      pPanel->PreCreateColumn(m_strChannelPageID, nMode, this, m_nLayoutColumnCount, 6, 0, nullptr);
      ++m_nPreCreatedCount;
    }
  }
  ++m_nPreCreateIndex;
  // The 15th panel still sets the timer again; the 16th stops it.
  if (m_nPreCreatedCount > 15) RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 57);
  else RkTimer::SetTimeout(100, m_spTimerCallback.Get(), 57);
}

// Reads m_bIsRankChannelListPage, so Init sets that flag first. These are starting values:
// _LayoutRankPageBackground writes the anchor and some of the same slots again on pages with a
// rank background.
void CChannelPage::ApplyVertColumnSettings() {
  if (!m_spChannelScrollPanel) return;
  m_spChannelScrollPanel->SetAnchor(L"TOPCENTER");
  if (IsVertColumnPage(m_strChannelPageID) || m_bIsRankChannelListPage) {
    m_spChannelScrollPanel->SetSlot(250, PwSlotValue::MakeInt(3));
    return;
  }
  m_spChannelScrollPanel->SetSlot(250, PwSlotValue::MakeInt(0));
  m_spChannelScrollPanel->SetSlot(99, PwSlotValue::MakeInt(1));
  m_spChannelScrollPanel->SetSlot(97, PwSlotValue::MakeInt(1));
}

void CChannelPage::_OnFirstPageLoaded() {
  static const wchar_t* kFn = L"CChannelPage::_OnFirstPageLoaded";
  if (m_bIsFirstPageLoaded) return;
  m_bIsFirstPageLoaded = TRUE;
  PAGE_LOG(kFn, L"[%s] m_strChannelPageID=%s", kFn, m_strChannelPageID.GetString());
  if (m_dwFirstPageTick == 0) m_dwFirstPageTick = GetTickCount();
  // DWORD subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100 it
  // gives 0x200, which is 512 ms.
  const int nElapsed = static_cast<int>(m_dwFirstPageTick - m_dwLoadStartTick);
  PAGE_LOG(kFn, L"[%s] szChannelName=%s, 加载耗时=%dms, 加载个数=%d", kFn, m_strChannelPageID.GetString(), nElapsed, 3);
  ReportPageLoadTime(m_strChannelPageID, nElapsed, 3, 0);
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 33);
  RkTimer::SetTimeout(4000, m_spTimerCallback.Get(), 33);
}

// The first call wins and later ones are ignored. A failed stored answer that reports FALSE
// therefore settles the figure, even if the online answer succeeds afterwards.
void CChannelPage::_ReportFirstShow(BOOL bSuccess) {
  if (m_bIsFirstShowReported) return;
  m_bIsFirstShowReported = TRUE;
  StatChannelPageFirstShow(SysAllocString(m_strChannelPageID.GetString()), bSuccess, m_bIsBackgroundLoaded);
}

void CChannelPage::_OnlineFirstScreenLoaded(BOOL bSuccess) {
  if (m_bIsOnlineFirstScreenLoaded) return;
  m_bIsOnlineFirstScreenLoaded = TRUE;
  PAGE_LOG(L"CChannelPage::_OnlineFirstScreenLoaded", L"[%s] m_strChannelPageID=%s",
           L"CChannelPage::_OnlineFirstScreenLoaded", m_strChannelPageID.GetString());
  StatChannelPageOnlineFirstScreen(SysAllocString(m_strChannelPageID.GetString()), bSuccess);
}

void CChannelPage::_OnFirstPageLoadedDelayTimer() {
  static const wchar_t* kFn = L"CChannelPage::_OnFirstPageLoadedDelayTimer";
  PAGE_LOG(kFn, L"[%s] ChannelPage=%s", kFn, m_strChannelPageID.GetString());
  _Broadcast(L"OnPreLoadChannelPage", L"");
  // A page loaded behind another tab goes through the hide path, so it gives up its cards and
  // players and arms its cache timer without ever having been shown.
  if (!_IsCurrentTab()) OnHideChannelPage(FALSE);
}

void CChannelPage::_OnSecondPageLoaded(BOOL bSuccess) {
  static const wchar_t* kFn = L"CChannelPage::_OnSecondPageLoaded";
  if (m_bIsSecondPageLoaded) return;
  m_bIsSecondPageLoaded = TRUE;
  StatChannelPageSecondPage(SysAllocString(m_strChannelPageID.GetString()), bSuccess);
  if (m_dwSecondPageTick == 0) m_dwSecondPageTick = GetTickCount();
  // Counts from the first page's tick, so _OnFirstPageLoaded has to run earlier; OnRequestFinish
  // calls the two in that order.
  const int nElapsed = static_cast<int>(m_dwSecondPageTick - m_dwFirstPageTick);
  PAGE_LOG(kFn, L"[%s] szChannelName=%s, 加载耗时=%dms, 加载个数=%d", kFn, m_strChannelPageID.GetString(), nElapsed, 4);
}

// A failed creation is tried again at the next call.
void CChannelPage::_EnsureObserverService() {
  if (!m_spObserverService)
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&m_spObserverService.p));
}

// Creates the observer service on demand; if that fails, the topic is dropped without an error.
void CChannelPage::_Broadcast(const wchar_t* pszTopic, const wchar_t* pszParam) {
  _EnsureObserverService();
  if (m_spObserverService) m_spObserverService->NotifyObservers(pszTopic, pszParam, nullptr, nullptr);
}

void CChannelPage::_NotifyPageLoadProcessFinished() {
  _Broadcast(L"OnPageLoadProcessFinished", m_strChannelPageID.GetString());
}


// -------------------------------------------------------- column building

void CChannelPage::_UpdateAllColumnPanel(int emGetMethod, int nPageContext, BOOL bRefreshByUser) {
  static const wchar_t* kFn = L"CChannelPage::_UpdateAllColumnPanel";
  PAGE_LOG(kFn, L"[%s] ChannelPage=%s", kFn, m_strChannelPageID.GetString());
  if (!_GetChannelList() || !m_spChannelScrollPanel) return;
  int nCount = _GetChannelListCount();
  PAGE_LOG(kFn, L"[%s] ChannelPage=%s, nColumnCount=%d", kFn, m_strChannelPageID.GetString(), nCount);
  if (nCount == 0) return;
  // Three or four stored modules are shown in two steps to get something on screen sooner: 3 / 2 =
  // 1 or 4 / 2 = 2 columns now, the rest after timer 13 in 150 ms. m_bIsFirstBatchShowing holds
  // back requests until a full pass clears it.
  if (emGetMethod == 1 && (nCount == 3 || nCount == 4)) {
    m_bIsFirstBatchShowing = TRUE;
    BeginUpdate(m_spChannelScrollPanel);
    BeginUpdate(m_spTopFilterScrollPanel);
    for (int i = 0; i < nCount / 2; ++i) _UpdateColumnPanelByIndex(i, FALSE);
    // The next pass starts from this count and so builds just the remaining modules.
    m_nCurShowingCount = nCount / 2;
    EndUpdate(m_spTopFilterScrollPanel);
    EndUpdate(m_spChannelScrollPanel);
    _OnChannelScroll(FALSE, FALSE, FALSE);
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 13);
    RkTimer::SetTimeout(150, m_spTimerCallback.Get(), 13);
    // Static, so the topic goes out once for the whole process and not once per page.
    static bool s_bCacheShowOnce = true;
    if (s_bCacheShowOnce) {
      s_bCacheShowOnce = false;
      _Broadcast(L"STEP_MIVO_MAINFRAME_CACHE_SHOW", L"");
    }
    if (!m_bIsBackgroundLoaded) _ReportFirstShow(TRUE);
    _LayoutRankPageBackground(IsChannelShowRankPageBg(m_strChannelPageID), IsStarRankPage(m_strChannelPageID));
    return;
  }
  BeginUpdate(m_spChannelScrollPanel);
  BeginUpdate(m_spTopFilterScrollPanel);
  // Off-line modules are dropped only when the first page has come from online. The count is read
  // again because the removal may have shortened the list.
  if (!m_bShowShortVideo && emGetMethod == 2 && nPageContext == 0) {
    _RemoveNeedOffLineColumn();
    nCount = _GetChannelListCount();
  }
  PAGE_LOG(kFn, L"[%s] m_nCurShowingCount = %d nColumnCount=%d", kFn, m_nCurShowingCount, nCount);
  for (int i = m_nCurShowingCount; i < nCount; ++i) _UpdateColumnPanelByIndex(i, bRefreshByUser);
  PAGE_LOG(kFn, L"[%s] m_nHotSpotPlayerIndex = %d", kFn, m_nHotSpotPlayerIndex);
  _TrimHotSpotColumns();
  EndUpdate(m_spTopFilterScrollPanel);
  EndUpdate(m_spChannelScrollPanel);
  _OnChannelScroll(FALSE, FALSE, FALSE);
  // Read again and not taken from nCount, since building and trimming may have changed the list.
  m_nCurShowingCount = _GetChannelListCount();
  m_bIsFirstBatchShowing = FALSE;
  m_bRequestPending = FALSE;
  static bool s_bNetRefreshOnce = true;
  if (s_bNetRefreshOnce) {
    s_bNetRefreshOnce = false;
    _Broadcast(L"STEP_MIVO_MAINFRAME_NETREFRESH_SHOW", L"");
  }
  if (!m_bIsShowingChannelList) OnHideChannelListPanel();
  if (m_bShowShortVideo && !m_bIsBackgroundLoaded && _RunOnce(1159)) _ReportFirstShow(TRUE);
  _LayoutRankPageBackground(IsChannelShowRankPageBg(m_strChannelPageID), IsStarRankPage(m_strChannelPageID));
}

// Without a rank background only slot 99 is set. A star rank page stretches to the width and needs
// no size. Other rank pages get a fixed size worked out from a grid of equal cells.
void CChannelPage::_LayoutRankPageBackground(BOOL bShowRankBg, BOOL bIsStarRankPage) {
  if (!m_spChannelScrollPanel) return;
  if (!bShowRankBg) {
    m_spChannelScrollPanel->SetSlot(99, PwSlotValue::MakeInt(1));
    return;
  }
  if (bIsStarRankPage) {
    m_spChannelScrollPanel->SetAnchor(L"TOPLEFT,RIGHT");
    m_spChannelScrollPanel->SetSlot(250, PwSlotValue::MakeInt(0));
    m_spChannelScrollPanel->SetSlot(256, PwSlotValue::MakeInt(-1));
    return;
  }
  m_spChannelScrollPanel->SetSlot(99, PwSlotValue::MakeInt(0));
  m_spChannelScrollPanel->SetSlot(97, PwSlotValue::MakeInt(0));
  const bool bFive = m_nLayoutColumnCount == 5;
  const int nPerRow = bFive ? 3 : m_nLayoutColumnCount / 2;
  const int nCellWidth = bFive ? 317 : 380;
  const int nGap = bFive ? 15 : 12;
  // Cells plus the gaps between them. Five layout columns give 3 * 317 + 2 * 15 = 981; eight give
  // 4 cells in a row and 4 * 380 + 3 * 12 = 1556.
  const int nWidth = nPerRow * nCellWidth + (nPerRow - 1) * nGap;
  int nCells = static_cast<int>(m_mapColumnPanel.size());
  // One column on a page of type 2 does not take a cell in the grid.
  if (m_nChannelPageType == 2) --nCells;
  nCells = std::max(nCells, 0);
  // Rounded up: 7 cells at 3 in a row give (7 + 2) / 3 = 3 rows.
  const int nRows = nPerRow > 0 ? (nCells + nPerRow - 1) / nPerRow : 0;
  const int nCellHeight = bFive ? (IsHotSearchChannelPage(m_strChannelPageID) ? 545 : 512) : 550;
  // The bottom link needs 84 extra pixels only when the last row is full. With 9 cells of height
  // 512 the panel is 532 * 3 = 1596 high, or 1680 with the link.
  const bool bLastRowFull = nPerRow > 0 && nCells % nPerRow == 0;
  const int nExtra = m_pLoadStateMgr && m_pLoadStateMgr->IsBottomLinkShown() && bLastRowFull ? 84 : 0;
  m_spChannelScrollPanel->SetMargin(6, 0, 0, 0);
  m_spChannelScrollPanel->SetSize(nWidth, (nCellHeight + 20) * nRows + nExtra);
}

void CChannelPage::OnBottomLinkShown() {
  // The link's visibility is part of the panel's height, so the size is worked out again.
  _LayoutRankPageBackground(IsChannelShowRankPageBg(m_strChannelPageID), IsStarRankPage(m_strChannelPageID));
}

// Brings one module's column up to date. A column found under the module's name is reloaded;
// otherwise one is taken from the pool, given a parent panel and built into it. m_vecColumnState
// then holds 1 for a built column, 0 for one whose root is hidden, 3 for one whose root shows
// although the build failed, and -1 while nothing is settled.
void CChannelPage::_UpdateColumnPanelByIndex(int nIndex, BOOL bRefreshByUser) {
  static const wchar_t* kFn = L"CChannelPage::_UpdateColumnPanelByIndex";
  PAGE_LOG(kFn, L"[%s] nIndex=%d", kFn, nIndex);
  m_dwUpdateStartTick = GetTickCount();
  if (!_GetChannelList()) {
    PAGE_LOG(kFn, L"[%s] !_GetChannelList()", kFn);
    return;
  }
  const int nCount = m_spChannelList->GetChildCount();
  if (nCount == 0) {
    PAGE_LOG(kFn, L"[%s] !nColumnCount", kFn);
    return;
  }
  CComPtr<IRkData> spModule = _GetModule(nIndex);
  if (!spModule) {
    PAGE_LOG(kFn, L"[%s] !spList", kFn);
    return;
  }
  if (m_bShowShortVideo) {
    // Only the first module marked as the start of the feed stream is recorded, since the index
    // must still be 0.
    if (rk_record::Number(spModule, L"FeedStreamStart", -1) == 1 && m_nFeedStreamStartIndex == 0 && m_bIsHaveHotFilter)
      m_nFeedStreamStartIndex = nIndex;
    CComPtr<IRkData> spItems;
    spModule->GetChildAt(0, &spItems);
    // On later pages a module without items is skipped before its state is touched, so no empty
    // column is built. On the first page it still goes through.
    if (m_nPageContext != 0 && (!spItems || spItems->GetChildCount() == 0)) {
      PAGE_LOG(kFn, L"[%s] lListCount == 0", kFn);
      return;
    }
  }
  // The vector grows to reach this index; slots added on the way start as -1.
  if (static_cast<int>(m_vecColumnState.size()) < nIndex + 1) m_vecColumnState.resize(nIndex + 1, -1);
  m_vecColumnState[nIndex] = -1;
  const CString strKey = rk_record::Name(spModule);
  if (strKey.IsEmpty()) {
    PAGE_LOG(kFn, L"[%s] !bstrChannelID", kFn);
    return;
  }
  const CString strName = rk_record::Text(spModule, L"strName");
  const int iStyle = rk_record::Number(spModule, L"iStyle", 0);
  m_bHotSpotDataDeleted = FALSE;
  const bool bTopMode = iStyle == kColumnModeHotFilter || iStyle == kColumnModeGuessChaseTopFilter;
  // A hot filter takes up the first module but is not counted among the ordinary columns, so with
  // one present module 3 is column 2. Top-mode columns get the plain module index further down.
  int nColumnIndex = m_bIsHaveHotFilter ? nIndex - 1 : nIndex;
  BOOL bResult = FALSE;
  auto found = m_mapColumnPanel.find(strKey.GetString());
  // On a short-video page the top column lives outside the map: look it up
  // before making another.
  CColumnPanel* pExisting = found != m_mapColumnPanel.end() ? found->second
                            : (bTopMode && m_bShowShortVideo && m_pShortVideoTopColumn &&
                               m_pShortVideoTopColumn->GetColumnMode() == iStyle)
                                ? m_pShortVideoTopColumn
                                : nullptr;
  CColumnPanel* pPanel = pExisting;
  if (pExisting) {
    bResult = pExisting->ReloadColumnData(nColumnIndex, spModule, bRefreshByUser);
  } else {
    CColumnPanel* pNew = nullptr;
    // The return value decides how the panel is set up: 0 means it already has its parts and only
    // needs ResetParentFrame; another value leads to a full Create.
    const int nNew = GetColumnInstanceManager()->ReferenceUnusedInstance(&pNew, iStyle, m_strChannelPageID, 0);
    pPanel = pNew;
    if (pPanel) {
      if (nIndex > 0) {
        auto prev = m_mapColumnPanel.find(rk_record::Name(_GetModule(nIndex - 1)).GetString());
        // The new column starts where the previous module's column ends, which gives it a sensible
        // position before the panel is laid out. If the previous module has no column in the map,
        // m_nColumnTop keeps its value.
        if (prev != m_mapColumnPanel.end()) pPanel->m_nColumnTop = prev->second->GetColumnBottom();
      }
      IPwElement* pParent = m_spChannelScrollPanel;
      // Picks the parent: filter columns go into the top strip, columns of a feeds page into the
      // stack panel, and the others into the scroll panel. Frames that do not belong to the choice
      // are hidden on the way.
      if (bTopMode) {
        m_bShowTopFilterFrame = TRUE;
        // The filter-tile column (title and strip) needs the tall top frame
        // the feeds page has; the 34-pixel one fits the hot filter bar only.
        if (iStyle == kColumnModeGuessChaseTopFilter && m_nTopFilterFrameHeight < kTallTopFrameHeight) {
          m_nTopFilterFrameHeight = m_nScrollFrameTopMargin = kTallTopFrameHeight;
          if (m_spTopFilterFrame) {
            SIZE frame{};
            m_spTopFilterFrame->GetSize(&frame);
            m_spTopFilterFrame->SetSize(frame.cx, m_nTopFilterFrameHeight);
          }
        }
        SetHidden(m_spTopFilterFrame, FALSE);
        if (m_spChannelScrollFrame) m_spChannelScrollFrame->SetMargin(0, m_nScrollFrameTopMargin, 0, 0);
        if (m_bIsFeedsSpecialChannel) {
          if (m_spChannelStackPanelFrame) m_spChannelStackPanelFrame->SetMargin(0, m_nScrollFrameTopMargin, 0, 0);
          SetHidden(m_spChannelStackPanelFrame, FALSE);
        } else {
          SetHidden(m_spChannelStackPanelFrame, TRUE);
        }
        if (m_spTopFilterScrollView) m_spTopFilterScrollView->SetScrollPos(0, 0);
        pParent = m_spTopFilterScrollPanel;
        nColumnIndex = nIndex;
      } else if (m_bIsFeedsSpecialChannel) {
        // A feeds page shows its stack frame only if the store is on this channel. A tag page is
        // left as it is, since its ID need not be the store's current channel.
        if (_GetStoreCurChannelID() == m_strChannelPageID) SetHidden(m_spChannelStackPanelFrame, FALSE);
        else if (!m_bIsTagPage) SetHidden(m_spChannelStackPanelFrame, TRUE);
        SetHidden(m_spChannelScrollFrame, TRUE);
        if (m_spChannelStackPanelFrame) m_spChannelStackPanelFrame->SetMargin(0, m_nScrollFrameTopMargin, 0, 0);
        pParent = m_spChannelStackPanel;
        nColumnIndex = 0;
      } else {
        SetHidden(m_spChannelStackPanelFrame, TRUE);
        if (iStyle == kColumnModeAlbumCoreTitle || iStyle == kColumnModeRankStarRepresentative ||
            iStyle == kColumnModeGuessChasingList)
          m_bForwardBottomToColumns = TRUE;
      }
      // A feed page names itself in the build lines of its ordinary rows.
      const wchar_t* szFeeds = !bTopMode && m_bIsFeedsSpecialChannel ? L"m_bIsFeedsSpecialChannel " : L"";
      if (nNew == 0) {
        PAGE_LOG(kFn, L"[%s] %sResetParentFrame channelPageId = %s, nIndex=%d, bstrChannelID=%s, bstrModuleName=%s",
                 kFn, szFeeds, m_strChannelPageID.GetString(), nIndex, strKey.GetString(), strName.GetString());
        bResult = pPanel->ResetParentFrame(pParent, spModule, m_strChannelPageID, iStyle, this, m_nLayoutColumnCount,
                                           nColumnIndex, bRefreshByUser, nullptr);
      } else {
        PAGE_LOG(kFn, L"[%s] %sCreateColumn channelPageId = %s, nIndex=%d, bstrChannelID=%s, bstrModuleName=%s", kFn,
                 szFeeds, m_strChannelPageID.GetString(), nIndex, strKey.GetString(), strName.GetString());
        bResult = pPanel->Create(pParent, spModule, m_strChannelPageID, iStyle, this, m_nLayoutColumnCount,
                                 nColumnIndex, L"", 0, nullptr);
      }
      // The panel is stored even when bResult is FALSE, so the next pass finds it and reloads it
      // instead of taking another from the pool.
      if (bTopMode && m_bShowShortVideo) m_pShortVideoTopColumn = pPanel;
      else m_mapColumnPanel[strKey.GetString()] = pPanel;
      _OnColumnSetChanged();
      if (iStyle == kColumnModeChannelList) m_pChannelListColumn = pPanel;
    }
  }
  if (nColumnIndex >= 0 && nColumnIndex < static_cast<int>(m_vecColumnState.size()) && bResult) {
    m_vecColumnState[nIndex] = 1;
  } else {
    // The column as the map holds it now: a top column outside the map
    // keeps its entry.
    auto again = m_mapColumnPanel.find(strKey.GetString());
    if (again != m_mapColumnPanel.end() && again->second && again->second->GetRootFrame()) {
      BOOL bHidden = FALSE;
      again->second->GetRootFrame()->GetHidden(&bHidden);
      m_vecColumnState[nIndex] = bHidden ? 0 : 3;
    }
  }
  m_dwUpdateEndTick = GetTickCount();
}

// Passes a new scroll position on: first to the columns, then to the guess-chase strip, the
// sub-channel filter, the player, the visible area and the return-to-top button. The update
// methods also call it without a real scroll, to make fresh columns judge whether they are in
// view.
void CChannelPage::_OnChannelScroll(BOOL bScrolling, BOOL bHotSpotFlag, BOOL bListFlag) {
  if (!m_spChannelScrollView) return;
  POINT pos{};
  m_spChannelScrollView->GetScrollPos(&pos);
  const int nTop = GetVisibleAreaTop(), nBottom = GetVisibleAreaBottom();
  std::vector<CColumnPanel*>* pTold = nullptr;
  if (m_bRecordColumnsTold) pTold = &m_vecPassesTold.emplace_back();
  // Every column, in map order. A column told may change the column set:
  // the walk then goes on after its key in the map as it stands.
  for (auto it = m_mapColumnPanel.begin(); it != m_mapColumnPanel.end();) {
    // Copied, because the entry that owns the key may be erased while its column is being told.
    const std::wstring strKey = it->first;
    CColumnPanel* pPanel = it->second;
    if (pTold) pTold->push_back(pPanel);
    m_bColumnSetChanged = false;
    pPanel->InVisibleArea(nTop, nBottom, bScrolling, bListFlag);
    // With keys A, B and C, if telling B removes B or C, the walk goes on at the first key after
    // "B" that still exists. Without a change the plain next entry is enough.
    it = m_bColumnSetChanged ? m_mapColumnPanel.upper_bound(strKey) : std::next(it);
  }
  _UpdateTopGuessChaseStrip(static_cast<int>(pos.y));
  _UpdateSubChannelTopFilter(static_cast<int>(pos.y));
  _UpdateHotSpotPlayerByScroll(pos.x, pos.y, bHotSpotFlag);
  UpdateVisibleArea(0, 0, 0, bListFlag);
  _UpdateReturnTopPanel();
}

void CChannelPage::_UpdateReturnTopPanel() {
  if (!m_spChannelScrollView || !m_spReturnTopPanel) return;
  POINT pos{};
  m_spChannelScrollView->GetScrollPos(&pos);
  SIZE size{};
  m_spChannelScrollView->GetSize(&size);
  // Shown once more than one view height has been scrolled: in a view 800 high the button appears
  // at 801 and is still hidden at 800.
  SetHidden(m_spReturnTopPanel, pos.y > size.cy ? FALSE : TRUE);
}

// The map is ordered by module name and not by position, so each column is asked for its own
// index. Null means that no column has it.
CColumnPanel* CChannelPage::_GetColumnPanelByIndex(int nColumnIndex) {
  if (nColumnIndex < 0 || nColumnIndex >= static_cast<int>(m_mapColumnPanel.size())) return nullptr;
  for (auto& entry : m_mapColumnPanel)
    if (entry.second->GetColumnIndex() == nColumnIndex) return entry.second;
  return nullptr;
}

// ------------------------------------------- insertion, removal, trimming

int CChannelPage::GetFilterMovieCount() {
  // The page's channel list comes before the sub-channel list. -1 means there is no list, which
  // differs from a list with 0 posters.
  CColumnPanel* pList = m_pChannelListColumn ? m_pChannelListColumn : m_pSubChannelListColumn;
  return pList ? pList->GetChannelListPosterCount() : -1;
}

int CChannelPage::OnGetColumnIndex(BSTR bstrModuleId) {
  static const wchar_t* kFn = L"CChannelPage::OnGetColumnIndex";
  int nIndex = -1;
  auto it = m_mapColumnPanel.find(bstrModuleId ? bstrModuleId : L"");
  if (it != m_mapColumnPanel.end()) {
    PAGE_LOG(kFn, L"[%s] find strModuleId", kFn);
    nIndex = it->second ? static_cast<int>(it->second->GetColumnIndex()) : -1;
  }
  PAGE_LOG(kFn, L"[%s] nColumnIndex = %d", kFn, nIndex);
  // This method owns the string it is given and frees it after the last use; an early return added
  // above would leak it.
  SysFreeString(bstrModuleId);
  return nIndex;
}

void CChannelPage::OnInsetNewColumn(IRkData* pReplyList, int nColumnIndex, BSTR bstrModuleId) {
  static const wchar_t* kFn = L"CChannelPage::OnInsetNewColumn";
  CComBSTR bstrId;
  // Takes over the caller's string without copying, so it is freed on each return below.
  bstrId.Attach(bstrModuleId);
  if (!pReplyList || !m_spChannelScrollPanel || !_GetChannelList()) {
    PAGE_LOG(kFn, L"[%s], !pItem", kFn);
    return;
  }
  // Turns the column index back into a module index, the reverse of the step in
  // _UpdateColumnPanelByIndex: with a hot filter, column 2 is module 3.
  const int nInsertAt = m_bIsHaveHotFilter ? nColumnIndex + 1 : nColumnIndex;
  m_vecColumnState.push_back(-1);
  // The last child of the reply is the one used, and a reply with a single child is not enough.
  if (pReplyList->GetChildCount() <= 1) {
    PAGE_LOG(kFn, L"[%s], lItemCnt <= 1", kFn);
    return;
  }
  CComPtr<IRkData> spLast;
  pReplyList->GetChildAt(pReplyList->GetChildCount() - 1, &spLast);
  const CString strControlId = rk_record::Name(spLast);
  if (!spLast || strControlId.IsEmpty()) {
    PAGE_LOG(kFn, L"[%s], !strControlID", kFn);
    return;
  }
  if (spLast->GetChildCount() == 0) {
    PAGE_LOG(kFn, L"[%s], lListCount == 0", kFn);
    return;
  }
  CComPtr<IRkData> spControl;
  pReplyList->GetChild(strControlId, FALSE, &spControl);
  // The runtime's generator and clock as the platform gives them, so that a
  // host run or a test that fixes them gets the same id every time.
  static const bool s_bSeeded = (lx::crt::Srand(static_cast<unsigned>(lx::crt::Time64())), true);
  (void)s_bSeeded;
  CString strNewId;
  // The column map is keyed by module name, so the new module needs a name of its own. With a name
  // already in use, _UpdateColumnPanelByIndex would reload the existing column instead of making
  // one.
  strNewId.Format(L"%s_%d_%lld", bstrId.m_str ? bstrId.m_str : L"", lx::crt::Rand(), lx::crt::Time64());
  CComPtr<IRkData> spNew;
  if (SUCCEEDED(m_spChannelList->InsertChild(strNewId, nInsertAt, &spNew)) && spNew) {
    if (spControl) {
      spNew->AppendChild(spControl);
      // Moved to the front because the items of a module are read from its first child.
      spNew->MoveChild(spControl, 0);
    }
    spNew->SetInt(L"iStyle", 33);
  }
  BeginUpdate(m_spChannelScrollPanel);
  // The update starts at the new module and runs to the end, since the later modules have moved by
  // one: their columns are found by name and reloaded with the new index.
  for (int i = nInsertAt; i < _GetChannelListCount(); ++i) _UpdateColumnPanelByIndex(i, FALSE);
  _TrimHotSpotColumns();
  EndUpdate(m_spChannelScrollPanel);
  UpdateVisibleArea(0, 0, 0, 0);
}

void CChannelPage::OnRemoveNointerestColumnPanelFromUI(int iHosSpotsColumnIndex, IRkData* pModule) {
  static const wchar_t* kFn = L"CChannelPage::OnRemoveNointerestColumnPanelFromUI";
  PAGE_LOG(kFn, L"[%s] enter iHosSpotsColumnIndex=%d", kFn, iHosSpotsColumnIndex);
  if (!pModule) {
    PAGE_LOG(kFn, L"[%s] leave !spColumnList", kFn);
    return;
  }
  // The column given back may hold the last reference to its module node.
  CComPtr<IRkData> spModuleKeep(pModule);
  const CString strId = rk_record::Name(pModule);
  if (strId.IsEmpty()) {
    PAGE_LOG(kFn, L"[%s] leave !bstrColumnID", kFn);
    return;
  }
  const bool bPlayerColumn = iHosSpotsColumnIndex == m_nHotSpotPlayerIndex;
  if (bPlayerColumn) {
    // The player stops before the column under it is removed, and its index is cleared so that the
    // shifting below leaves it alone.
    if (m_pHotSpotsPlayerManager) m_pHotSpotsPlayerManager->StopAndHide();
    m_nHotSpotPlayerIndex = -1;
  }
  BeginUpdate(m_spTopFilterScrollPanel);
  BeginUpdate(m_spChannelScrollPanel);
  LONG lRemoved = -1;
  auto it = m_mapColumnPanel.find(strId.GetString());
  if (it != m_mapColumnPanel.end()) {
    PAGE_LOG(kFn, L"[%s] find bstrColumnID", kFn);
    CColumnPanel* pPanel = it->second;
    lRemoved = pPanel->GetColumnIndex();
    m_mapColumnPanel.erase(it);
    _OnColumnSetChanged();
    _GiveBackColumn(pPanel, true);
    // A new page replaces same-named modules: the column may still hold the
    // record it was built from, so the list's own node is looked up by name.
    CComPtr<IRkData> spListModule;
    if (_GetChannelList()) m_spChannelList->GetChild(strId, FALSE, &spListModule);
    if (spListModule) m_spChannelList->RemoveChild(spListModule);
    // The list is one shorter, so the count of shown modules follows; otherwise the next page
    // would skip its first new module.
    m_nCurShowingCount = _GetChannelListCount();
  }
  EndUpdate(m_spChannelScrollPanel);
  EndUpdate(m_spTopFilterScrollPanel);
  if (lRemoved >= 0) {
    // Closes the gap in the column indexes: after column 2 is removed, 3 becomes 2 and 4 becomes
    // 3. A player at 5 moves to 4 in the same way.
    for (auto& entry : m_mapColumnPanel)
      if (entry.second->GetColumnIndex() > lRemoved) entry.second->SetColumnIndex(entry.second->GetColumnIndex() - 1);
    // The player's position moves with the columns after the removed one.
    if (m_nHotSpotPlayerIndex > lRemoved) --m_nHotSpotPlayerIndex;
  }
  // With two columns or fewer left there is little to scroll, so the next page is asked for here.
  if (m_mapColumnPanel.size() <= 2) _RequestNextPage(TRUE, TRUE, FALSE);
  // The player goes to the column that has moved into the removed one's place. This needs the
  // shifted indexes, so it comes after the loop.
  if (bPlayerColumn && lRemoved >= 0) OnSetPlayerIndex(static_cast<int>(lRemoved), GetHotSpotsIndexOffset(lRemoved), 0, TRUE);
  UpdateVisibleArea(0, 0, 0, 0);
}

// Cuts the page back to its first m_nMinMemoryColumnCount modules. Returns FALSE without changing
// the columns or the module list when a load is running, when there is nothing beyond that number,
// or when a player column sits in the part to be cut.
BOOL CChannelPage::OnMinimizeMemory() {
  static const wchar_t* kFn = L"CChannelPage::OnMinimizeMemory";
  PAGE_LOG(kFn, L"[%s] enter m_strChannelPageID=%s, m_nMinMemoryColumnCount=%d", kFn, m_strChannelPageID.GetString(),
           m_nMinMemoryColumnCount);
  if (m_bIsLastPageLoading) {
    PAGE_LOG(kFn, L"[%s] leave m_bIsLastPageLoading=1", kFn);
    return FALSE;
  }
  if (m_bIsPageLoading || m_bIsStatusRefreshing) {
    PAGE_LOG(kFn, L"[%s] leave m_bIsPageLoading=1", kFn);
    return FALSE;
  }
  if (m_mapColumnPanel.empty() || m_mapColumnPanel.size() <= static_cast<unsigned>(m_nMinMemoryColumnCount) ||
      !_GetChannelList()) {
    PAGE_LOG(kFn, L"[%s] leave NULL", kFn);
    return FALSE;
  }
  int nMaxPlayer = 0;
  for (auto& entry : m_mapColumnPanel)
    if (entry.second->IsPlayerColumn()) nMaxPlayer = std::max(nMaxPlayer, static_cast<int>(entry.second->GetColumnIndex()));
  // A player column past the limit first raises the kept pages to two. With 10 modules, a limit of
  // 4 and a player at 6, the limit becomes min(10, 8) = 8 and the cut goes ahead; with the player
  // at 9 it is still refused below.
  if (nMaxPlayer >= m_nMinMemoryColumnCount && m_nMinMemoryPageCount < 2) {
    m_nMinMemoryPageCount = 2;
    m_nMinMemoryColumnCount = std::min(std::max(_GetChannelListCount(), 2), 4 * m_nMinMemoryPageCount);
  }
  if (nMaxPlayer >= m_nMinMemoryColumnCount) {
    PAGE_LOG(kFn, L"[%s] leave maxPlayerColumnPosition(%d) >= m_nMinMemoryColumnCount(%d)", kFn, nMaxPlayer,
             m_nMinMemoryColumnCount);
    return FALSE;
  }
  const int lCount = _GetChannelListCount();
  if (lCount <= m_nMinMemoryColumnCount) {
    PAGE_LOG(kFn, L"[%s] leave lCount(%d) <= m_nMinMemoryColumnCount(%d)", kFn, lCount, m_nMinMemoryColumnCount);
    return FALSE;
  }
  std::vector<CString> arrColumnPanel;
  // The names are collected while the records still exist, because the columns are looked up by
  // name when they are destroyed.
  for (int i = 0; i < lCount; ++i) {
    const CString strName = rk_record::Name(_GetModule(i));
    if (!strName.IsEmpty()) arrColumnPanel.push_back(strName);
  }
  const int nNamed = static_cast<int>(arrColumnPanel.size());
  if (nNamed == 0 || nNamed <= m_nMinMemoryColumnCount) {
    PAGE_LOG(kFn, L"[%s] leave arrColumnPanel.size()(%d) <= m_nMinMemoryColumnCount(%d)", kFn, nNamed,
             m_nMinMemoryColumnCount);
    return FALSE;
  }
  PAGE_LOG(kFn, L"[%s] begin m_strChannelPageID=%s", kFn, m_strChannelPageID.GetString());
  BeginUpdate(m_spTopFilterScrollPanel);
  BeginUpdate(m_spChannelScrollPanel);
  for (int i = m_nMinMemoryColumnCount; i < nNamed; ++i) _DestroyColumnPanelByModuleId(arrColumnPanel[i]);
  EndUpdate(m_spChannelScrollPanel);
  EndUpdate(m_spTopFilterScrollPanel);
  // Runs from the end, so a removal does not shift the records still to be removed.
  for (int i = lCount - 1; i >= m_nMinMemoryColumnCount; --i) m_spChannelList->RemoveChildAt(i);
  // Paging goes back to the pages that were kept and the end marks are cleared, so scrolling down
  // fetches the removed modules again.
  m_nPageContext = m_nMinMemoryPageCount;
  m_bIsLastPage = FALSE;
  m_bIsListEnd = FALSE;
  m_nCurShowingCount = m_nMinMemoryColumnCount;
  FmtLog(kFn, fmt::format(L"Begin UpdateVisibleArea(MinimizeMemory), current channel page={}", m_strChannelPageID.GetString()));
  UpdateVisibleArea(1, 0, 1, 0);
  FmtLog(kFn, fmt::format(L"End UpdateVisibleArea(MinimizeMemory), current channel page={}", m_strChannelPageID.GetString()));
  return TRUE;
}

// Reports the page's collected texts if the page frame is not hidden. The set is not emptied here,
// so a later call reports the same texts again.
void CChannelPage::ReportPendingExposure(BOOL /*bUnused*/) {
  if (!m_spPageFrame) return;
  BOOL bHidden = FALSE;
  m_spPageFrame->GetHidden(&bHidden);
  if (bHidden) return;
  IElementReporter* pReporter = GetSharedElementReporter(m_pReportInstance);
  if (!pReporter) return;
  for (const std::wstring& strText : m_setPageTexts) pReporter->ReportExposure(CComBSTR(strText.c_str()));
}
