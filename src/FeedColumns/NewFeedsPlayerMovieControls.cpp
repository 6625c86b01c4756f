// The feed column's life: construction, Create with its element bindings,
// the list binding with its filters, layout and teardown.
#include "FeedColumns/NewFeedsPlayerMovieControls.h"

#include <set>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/RkTimer.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "FeedColumns/UIColumnNewFeedsShortVideo.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/TopFrameListeners.h"
#include "PlayerInstanceManager.h"
#include "pw/Pw.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/ParseValueParam.h"
#include "UtilPw.h"
#include "PlayerHost/ColumnPlayerContainer.h"

using namespace feed_columns_internal;

namespace {

// Subscribed again by _RegisterObservers on every bind. The spellings are part of the topic names,
// so they stay as they are.
const wchar_t* const kTopics[] = {L"OnVideoStoreTabSwitch",  L"MainPlayerPlayed",
                                  L"MainPlayerStoped",       L"OnMainProcessTopWindowChange",
                                  L"OnMainPlayerFormatChange", L"LxLoginDlgWillAppear",
                                  L"LxLoginDlgWillDisapper", L"ShowReportSucceededTips",
                                  L"SetInfo_OnShowModalWindow"};

// An item without a vid gives an empty string, which the filters below never match.
std::wstring VidOf(IRkData* pItem) {
  CComBSTR bstr;
  GetItemVid(pItem, bstr);
  return bstr.Length() ? std::wstring(bstr.m_str) : std::wstring();
}

}  // namespace

CNewFeedsPlayerMovieControls::CNewFeedsPlayerMovieControls()
    : TFeedPlayerColumn(this),
      m_ActionReporter(SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")),
      m_DownRightMgr(this) {
  m_rootMsgListener->BindOnMessage(&CNewFeedsPlayerMovieControls::OnMessage);
  m_rootMsgListener->BindPreMessage(&CNewFeedsPlayerMovieControls::OnPreMessageRoot);
  m_topFrameMsgListener->BindPreMessage(&CNewFeedsPlayerMovieControls::OnPreMessageTopFrame);
  // Holds until a bind brings the real count; Layout would turn 6 into a root width of 6 * 200 -
  // 20 = 1180.
  m_lColumnCount = 6;
}

CNewFeedsPlayerMovieControls::~CNewFeedsPlayerMovieControls() {
  // Returns at once if the owner has already destroyed the column; only the members below are then
  // left to drop.
  Destroy();
  // Kept past Destroy; the kept elements stay in their places until here.
  m_pParentElement.Release();
  m_spCurrentItem.Release();
  m_spUserRecord.Release();
  m_pDefaultPic.Release();
  m_pUserHeadRectangle.Release();
  m_pGameJumpTag.Release();
  m_pGameIconText.Release();
  m_pGameIconImage.Release();
  m_pGameIconButton.Release();
  CColumnContentFrame::Destroy();
}

// FALSE has two meanings: no root frame could be made, or the final bind found no item to select.
// In the second case the layout, listeners and right-hand list already exist, and a later
// ResetChannelList can still fill them.
BOOL CNewFeedsPlayerMovieControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                          IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                          IColumnPanelInformationProvider* pProvider, int nColumnCount, int) {
  // Clears the mark that Destroy leaves; ResetChannelList, called at the end, refuses to bind
  // while it is set.
  m_bDestroyed = FALSE;
  BindColumn(pList, strChannelPageID, nColumnCount, -1, pPageCallBack, pColumnCallBack, pProvider);
  m_pParentElement = pParent;
  if (pPageCallBack) {
    // The page's own ID wins over the argument, and this member is what the final bind receives.
    m_strChannelPageID = pPageCallBack->GetChannelPageID();
    m_strChannelParam = pPageCallBack->GetChannelReportText();
  }
  std::shared_ptr<lx_meta::pw::UILayoutElement> spLayout = lx_meta::pw::MakeUIElement<ui::UIColumnNewFeedsShortVideo>();
  if (spLayout) spLayout->Create(pParent);
  if (!spLayout || !spLayout->GetRoot()) return FALSE;
  CComPtr<IPwFrame> spRoot;
  // The query takes its own reference on the root, so the frame survives when the layout object
  // that built it is dropped on the next line.
  spLayout->GetRoot()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spRoot));
  spLayout.reset();
  if (!spRoot) return FALSE;
  m_pFrame.Exchange(spRoot);
  m_bAttached = FALSE;
  IPwElement* pRoot = GetElement();

  m_spMsgRoot = pRoot;
  if (CComQIPtr<IPwMessageSupporter> sp{pRoot}) sp->AddMessageListener(m_rootMsgListener.Get());
  m_pTopFrame = TopFrameOf(pRoot);
  top_frame_listeners::Join(m_pTopFrame, m_topFrameMsgListener.Get());

  // Elements are looked up from the outside in, each within a parent found earlier, so the order
  // matters: "PlayerFrame" comes before "imgMovie", which comes before "PlayerCtrlContainer" and
  // "PlayerError". A missing parent leaves everything below it null, and the later steps test for
  // that instead of failing Create.
  FindChild<IPwElement>(pRoot, L"RightMoviesFrame", m_pRightMoviesFrame);
  FindChild<IPwElement>(pRoot, L"PlayerFrame", m_pPlayerFrame);
  if (m_pPlayerFrame) FindChild<IPwImageStatic>(m_pPlayerFrame, L"defaultpic", m_pDefaultPic);
  FindChild<IPwElement>(pRoot, L"BottomFrame", m_pBottomFrame);
  if (m_pBottomFrame) m_pBottomFrame->SetAlpha(240);
  if (m_pRightMoviesFrame) {
    FindChild<IPwScrollView>(m_pRightMoviesFrame, L"RightMoviesScrollView", m_pRightMoviesScrollView);
    FindChild<IPwStackPanel>(m_pRightMoviesFrame, L"RightMoviesScrollPanel", m_pRightMoviesScrollPanel);
  }
  if (m_pRightMoviesScrollView) {
    CComPtr<IPwScrollBar> spBar;
    // The bar has no name to search for: it comes from the scroll view and is kept as a plain
    // element for the event bindings.
    if (SUCCEEDED(m_pRightMoviesScrollView->GetScrollBar(&spBar)) && spBar) m_pRightScrollBar = static_cast<IPwElement*>(spBar.p);
  }
  if (m_pBottomFrame) {
    FindChild<IPwElement>(m_pBottomFrame, L"BottomPlayerLeftPanel", m_pBottomPlayerLeftPanel);
    FindChild<IPwElement>(m_pBottomFrame, L"BottomPlayerRightPanel", m_pBottomPlayerRightPanel);
    FindChild<IPwElement>(m_pBottomFrame, L"gameJumpTag", m_pGameJumpTag);
  }
  if (m_pBottomPlayerLeftPanel) {
    FindChild<IPwElement>(m_pBottomPlayerLeftPanel, L"vhImageTextStackPanel", m_pVhImageTextStackPanel);
    FindChild<IPwButton>(m_pBottomPlayerLeftPanel, L"btn_recTag", m_pRecTagButton);
    FindChild<IPwButton>(m_pBottomPlayerLeftPanel, L"btn_watchOfficial", m_pWatchOfficialButton);
  }
  if (m_pVhImageTextStackPanel) {
    FindChild<IPwButton>(m_pVhImageTextStackPanel, L"btn_vhImageText", m_pVhImageTextButton);
    FindChild<IPwButton>(m_pVhImageTextStackPanel, L"btn_subscribe", m_pSubscribeButton);
  }
  if (m_pVhImageTextButton) FindChild<IPwElement>(m_pVhImageTextButton, L"VhImageFrame", m_pVhImageFrame);
  if (m_pVhImageFrame) {
    FindChild<IPwElement>(m_pVhImageFrame, L"imgUserHeadFrame", m_pUserHeadFrame);
    FindChild<IPwImageStatic>(m_pVhImageFrame, L"imgUserHeadDefault", m_pUserHeadDefault);
    FindChild<IPwImageStatic>(m_pVhImageFrame, L"imgUserBG", m_pUserBG);
  }
  if (m_pBottomPlayerRightPanel) {
    FindChild<IPwButton>(m_pBottomPlayerRightPanel, L"btn_mainPlayer", m_pMainPlayerButton);
    FindChild<IPwButton>(m_pBottomPlayerRightPanel, L"btn_follow", m_pFollowButton);
    FindChild<IPwButton>(m_pBottomPlayerRightPanel, L"btn_download", m_pDownloadButton);
  }
  if (m_pPlayerFrame) FindChild<IPwImageStatic>(m_pPlayerFrame, L"imgMovie", m_pMovieImage);
  if (m_pMovieImage) FindChild<IPwControl>(m_pMovieImage, L"PlayerCtrlContainer", m_pPlayerCtrlContainer);
  if (m_pPlayerCtrlContainer) FindChild<IPwButton>(m_pPlayerCtrlContainer, L"PlayerError", m_pPlayerErrorButton);
  if (m_pGameJumpTag) {
    FindChild<IPwStatic>(m_pGameJumpTag, L"iconText", m_pGameIconText);
    FindChild<IPwPicture>(m_pGameJumpTag, L"iconImage", m_pGameIconImage);
    FindChild<IPwButton>(m_pGameJumpTag, L"iconBtn", m_pGameIconButton);
  }

  if (m_pRightScrollBar) {
    for (LONG id : {PwEvent::ScrollBarEnd, PwEvent::ScrollBarBottom})
      m_eventHelper.AddEventListenerFull(m_pRightScrollBar, id, &CNewFeedsPlayerMovieControls::OnRightListScroll);
    // These three events are bound to an empty handler, so they neither refresh cards nor reach
    // the list's bottom handling.
    for (LONG id : {PwEvent::ScrollBarDragEnd, PwEvent::ScrollBarUp, PwEvent::ScrollBarDown})
      m_eventHelper.AddEventListenerFull(m_pRightScrollBar, id, &CNewFeedsPlayerMovieControls::OnIgnoredEvent);
  }
  if (m_pRightMoviesScrollView) {
    for (LONG id : {PwEvent::ScrollViewExtentChanged, PwEvent::ScrollViewScrolled})
      m_eventHelper.AddEventListenerFull(m_pRightMoviesScrollView, id,
                                         &CNewFeedsPlayerMovieControls::OnRightListScroll);
    m_pRightMoviesScrollView->SetSlot(320, PwSlotValue::MakeInt(1));
    m_pRightMoviesScrollView->SetSlot(321, PwSlotValue::MakeInt(1));
    m_pRightMoviesScrollView->SetSlot(PwSlot::ScrollViewPair304, PwSlotValue::MakePair(15, 15));
  }
  if (m_pGameIconButton) {
    for (LONG id : {kEventClick, kEventEnter, kEventLeave})
      m_eventHelper.AddEventListenerFull(m_pGameIconButton, id, &CNewFeedsPlayerMovieControls::OnGameTagEvent);
  }
  if (m_pVhImageTextButton)
    m_eventHelper.AddEventListener(m_pVhImageTextButton, kEventClick, &CNewFeedsPlayerMovieControls::OnVhAccountPageClick);
  if (m_pRecTagButton)
    m_eventHelper.AddEventListener(m_pRecTagButton, kEventClick, &CNewFeedsPlayerMovieControls::OnTagPageClick);
  // The two buttons of button type 2: the layout's type does not make this
  // framework's button two-state, so that a click flips it.
  if (m_pSubscribeButton) {
    m_pSubscribeButton->SetCheckable(TRUE);
    m_eventHelper.AddEventListener(m_pSubscribeButton, kEventButtonClick,
                                   &CNewFeedsPlayerMovieControls::OnSubscribeClick);
  }
  // OnWatchOfficialClick has two overloads, the player callback's with an int and the button
  // handler's with a record; the cast names the second.
  if (m_pWatchOfficialButton)
    m_eventHelper.AddEventListener(
        m_pWatchOfficialButton, kEventClick,
        static_cast<void (CNewFeedsPlayerMovieControls::*)(IRkData*)>(&CNewFeedsPlayerMovieControls::OnWatchOfficialClick));
  if (m_pFollowButton) {
    m_pFollowButton->SetCheckable(TRUE);
    m_eventHelper.AddEventListener(m_pFollowButton, kEventButtonClick, &CNewFeedsPlayerMovieControls::OnFollowClick);
  }
  if (m_pDownloadButton)
    m_eventHelper.AddEventListener(m_pDownloadButton, kEventClick, &CNewFeedsPlayerMovieControls::OnDownloadClick);
  if (m_pMainPlayerButton)
    m_eventHelper.AddEventListener(m_pMainPlayerButton, kEventClick, &CNewFeedsPlayerMovieControls::OnMainPlayerClick);
  if (m_pPlayerCtrlContainer) {
    // Enter and leave share one handler, which can tell them apart by the event ID it is given.
    m_eventHelper.AddEventListenerFull(m_pPlayerCtrlContainer, kEventEnter,
                                       &CNewFeedsPlayerMovieControls::OnPlayerCtrlContainerHover);
    m_eventHelper.AddEventListenerFull(m_pPlayerCtrlContainer, kEventLeave,
                                       &CNewFeedsPlayerMovieControls::OnPlayerCtrlContainerHover);
  }

  CreateOnce(kDromelModuleName, CLSID_PicDownloadService, m_spPicService);
  // A callback that is already set is kept; the published one only fills the gap.
  if (!m_pVideoStoreCallBack) m_pVideoStoreCallBack = lx_videostore::GetPublishedHostCallback();

  // These services come before the bind below, because its last steps update the follow and
  // creator states.
  _InitSubscriptionMgr();
  _InitFollowMgr();
  _InitLogin(true);
  // Must precede ResetChannelList, which passes the filtered list on only if the right-hand list
  // exists.
  _CreateRightMovieControls(pList, pPageCallBack, pColumnCallBack, pProvider, nColumnCount);

  if (m_pDownloadButton) {
    m_pDownloadButton->SetEnabled(FALSE);
    m_pDownloadButton->SetToolTip(L"下载");
  }
  if (m_pBottomPlayerRightPanel) m_MoreButton.Attach(m_pBottomPlayerRightPanel, L"btn_more", FALSE, FALSE);
  m_MoreWnd.SetInPlayer(FALSE);
  m_MoreWnd.SetAnchor(&m_MoreButton);
  m_MoreWnd.Enable();
  // Without "PlayerFrame" the tip keeps its window's first place.
  m_ReportSucceededTips.SetAnchor(m_pPlayerFrame);

  // The bind selects the first item without starting it, since the play flag is FALSE.
  return ResetChannelList(pList, 0, m_strChannelPageID, pPageCallBack, pColumnCallBack, pProvider, nColumnCount,
                          FALSE);
}

void CNewFeedsPlayerMovieControls::_CreateRightMovieControls(IRkData* pList, IChannelPageCallBack* pPageCallBack,
                                                             IColumnPanelCallBack* pColumnCallBack,
                                                             IColumnPanelInformationProvider* pProvider,
                                                             int nColumnCount) {
  // One right-hand list per column life. Without its panel none is made, and every use elsewhere
  // in this code tests the pointer first.
  if (m_pRightMovieControls || !m_pRightMoviesScrollPanel) return;
  m_pRightMovieControls = std::make_unique<CNewFeedsRightMovieControls>();
  m_pRightMovieControls->Create(pList, m_pRightMoviesScrollPanel, m_pRightMoviesScrollView, pPageCallBack,
                                pColumnCallBack, pProvider, -1, nColumnCount);
  m_pRightMovieControls->SetCallback(this);
  // The IEventListener pointer is the key under which Destroy removes this subscription. With
  // several base classes a different cast could give another address, so both places must use the
  // same one. The lambda holds a raw this and must be gone before the column is.
  if (NoInterestEventHandler* pEvent = m_pRightMovieControls->NoInterestEvent())
    pEvent->Subscribe(static_cast<IEventListener*>(this), [this](IEventSender*, NoInterestEventArgs* pArgs) {
      // A null vid becomes an empty string, which OnNoInterestEvent drops because the module's set
      // never holds one.
      if (pArgs) OnNoInterestEvent(CString(pArgs->bstrVid.m_str ? pArgs->bstrVid.m_str : L""));
    });
}

void CNewFeedsPlayerMovieControls::Destroy() {
  if (m_bDestroyed) return;
  // Set before the teardown starts, so a second Destroy, a scroll event or a list change that
  // arrives during it returns at once.
  m_bDestroyed = TRUE;
  if (m_pRightMovieControls) {
    // The callback and the subscription both point at this column, so they are cut before the list
    // is destroyed and cannot fire from its teardown.
    m_pRightMovieControls->SetCallback(nullptr);
    if (NoInterestEventHandler* pEvent = m_pRightMovieControls->NoInterestEvent())
      pEvent->EraseListener(static_cast<IEventListener*>(this));
    m_pRightMovieControls->Destroy();
    m_pRightMovieControls.reset();
  }
  _DestroyRegistrations(TRUE);
  m_spFeedList.Release();
  // First pass: every element leaves its parent while all the pointers are still held. The
  // releases follow as a second pass, so dropping a parent frame cannot free a child that is still
  // to be detached.
  for (IPwElement* p : std::initializer_list<IPwElement*>{
           m_pRightMoviesFrame, m_pPlayerFrame, m_pBottomFrame, m_pBottomPlayerLeftPanel, m_pBottomPlayerRightPanel,
           m_pRecTagButton, m_pVhImageTextStackPanel, m_pVhImageTextButton, m_pVhImageFrame, m_pUserHeadFrame,
           m_pUserHeadDefault, m_pUserBG, m_pSubscribeButton, m_pWatchOfficialButton, m_pFollowButton,
           m_pDownloadButton, m_pMainPlayerButton, m_pUserHeadEllipse, m_pMovieImage, m_pPlayerCtrlContainer,
           m_pPlayerErrorButton, m_pRightMoviesScrollView, m_pRightMoviesScrollPanel, m_pRightScrollBar})
    RemoveFromParent(p);
  m_pRightMoviesFrame.Release();
  m_pPlayerFrame.Release();
  m_pBottomFrame.Release();
  m_pBottomPlayerLeftPanel.Release();
  m_pBottomPlayerRightPanel.Release();
  m_pRecTagButton.Release();
  m_pVhImageTextStackPanel.Release();
  m_pVhImageTextButton.Release();
  m_pVhImageFrame.Release();
  m_pUserHeadFrame.Release();
  m_pUserHeadDefault.Release();
  m_pUserBG.Release();
  m_pSubscribeButton.Release();
  m_pWatchOfficialButton.Release();
  m_pFollowButton.Release();
  m_pDownloadButton.Release();
  m_pMainPlayerButton.Release();
  m_pUserHeadEllipse.Release();
  m_pMovieImage.Release();
  m_pPlayerCtrlContainer.Release();
  m_pPlayerErrorButton.Release();
  m_pRightMoviesScrollView.Release();
  m_pRightMoviesScrollPanel.Release();
  m_pRightScrollBar.Release();
  _DropCallbacks();
}

void CNewFeedsPlayerMovieControls::ResetParent(IColumnPanelCallBack* pColumnCallBack,
                                               IChannelPageCallBack* pPageCallBack,
                                               IColumnPanelInformationProvider* pProvider) {
  // The hover poll is not among these timers; ResetChannelList restarts that one itself.
  _ReleaseParent({TIME_ID_RESERVED_44, TIME_ID_RESERVED_47, TIME_ID_DELAY_CREATEAD,
                  TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL, TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY},
                 pColumnCallBack, pPageCallBack, pProvider);
  // Means that no item is selected. m_nPlayIndex is a reference to the frame's m_nPlayItem, so the
  // base class sees the change too.
  m_nPlayIndex = -1;
  if (m_pRightMovieControls) m_pRightMovieControls->ResetCallbacks(pPageCallBack, pColumnCallBack);
  _GiveBackContainer(TRUE);
}


void CNewFeedsPlayerMovieControls::ReleasePlayerContainer() { _GiveBackContainer(TRUE); }

// Rebinds the column from scratch. A null list or a destroyed column is refused before anything
// changes. A list that is empty after filtering also gives FALSE, but by then the old state is
// gone and the new list is bound.
BOOL CNewFeedsPlayerMovieControls::ResetChannelList(IRkData* pList, int, const CString& strChannelPageID,
                                                    IChannelPageCallBack* pPageCallBack,
                                                    IColumnPanelCallBack* pColumnCallBack,
                                                    IColumnPanelInformationProvider* pProvider, int nColumnCount,
                                                    BOOL bPlay) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::ResetChannelList";
  if (!pList || m_bDestroyed) return FALSE;
  // Comes first because it ends the old binding: the container goes back, the timers stop, and the
  // callbacks that Layout needs further down are replaced.
  ResetParent(pColumnCallBack, pPageCallBack, pProvider);
  m_strChannelPageID = strChannelPageID;
  m_lColumnCount = nColumnCount;
  _ShowDefaultPic(m_strChannelPageID == Kiro_GetVideoStoreTab());
  // Erasing before setting leaves one poll after each bind, starting a fresh 500 ms interval.
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_HOVER_POLL);
  RkTimer::SetInterval(500, m_spTimerCallback.Get(), TIME_ID_HOVER_POLL);
  if (pPageCallBack) {
    m_strChannelPageID = pPageCallBack->GetChannelPageID();
    m_strChannelParam = pPageCallBack->GetChannelReportText();
  }
  m_spFeedList = pList;
  m_spCurrentItem.Release();
  // ResetParent has dropped the topics, so they have to be added again for the new binding.
  _RegisterObservers();
  // The filters remove items from the list itself and need the module's vids first. They run
  // before the right-hand list is bound and before item 0 is picked, so the cards and the play
  // index count the same items.
  _InitModuleVids();
  _RemoveNoInterestItems();
  _RemoveRepeatedItems();
  if (m_pRightMovieControls)
    m_pRightMovieControls->ResetChannelList(pList, -1, pPageCallBack, pColumnCallBack, pProvider, nColumnCount, bPlay);
  m_nPlayIndex = 0;
  m_spCurrentItem = _ItemAt(0);
  // An empty list stops here, before layout and player creation; the right-hand list has already
  // been given it.
  if (!m_spCurrentItem) return FALSE;
  // Sizes the player frame before a player is created for it.
  Layout(m_lColumnCount);
  _TryCreatePlayer();
  if (bPlay) _PlayChannelItem();
  _UpdateItemInfo();
  _UpdateFollowState();
  _CheckCreatorState();
  FEED_LOG(kFn, L"[%s] leave");
  return TRUE;
}

void CNewFeedsPlayerMovieControls::_RegisterObservers() {
  AddObservers(m_spObserverService, m_spObserverProxy, kTopics);
}

// Any index outside the list, including the -1 that ResetParent leaves, gives an empty pointer
// instead of reaching GetChildAt.
CComPtr<IRkData> CNewFeedsPlayerMovieControls::_ItemAt(int nIndex) const {
  CComPtr<IRkData> sp;
  if (m_spFeedList && nIndex >= 0 && nIndex < _ItemCount()) m_spFeedList->GetChildAt(nIndex, &sp);
  return sp;
}

int CNewFeedsPlayerMovieControls::_ItemCount() const {
  return m_spFeedList ? static_cast<int>(m_spFeedList->GetChildCount()) : 0;
}

// The result is borrowed, so callers must not release it; it is null when either parent is
// missing.
IRkData* CNewFeedsPlayerMovieControls::_ModuleRecord() const {
  // The list sits under an entry of its module.
  CComPtr<IRkData> spEntry, spModule;
  if (!m_spFeedList || FAILED(m_spFeedList->GetParent(&spEntry)) || !spEntry) return nullptr;
  if (FAILED(spEntry->GetParent(&spModule)) || !spModule) return nullptr;
  return spModule;  // the tree keeps it
}

void CNewFeedsPlayerMovieControls::_InitModuleVids() {
  // Filled once: after the first list that carries a "vidlist", later lists leave the set as it
  // is.
  if (!m_setModuleVids.empty() || !m_spFeedList) return;
  const CString strVids = rk_record::Text(m_spFeedList, L"vidlist");
  if (strVids.IsEmpty()) return;
  std::vector<std::wstring> vids;
  Kiro_ParseValueParamToVector(strVids.GetString(), vids, L",");
  // Empty parts are skipped, so "a,,b" gives a and b. An empty entry would match every item
  // without a vid, and _RemoveRepeatedItems would then delete all of those but the first.
  for (const std::wstring& vid : vids)
    if (!vid.empty() && !m_setNoInterestVids.count(vid)) m_setModuleVids.insert(vid);
}

void CNewFeedsPlayerMovieControls::_RemoveNoInterestItems() {
  if (!m_spFeedList || m_setNoInterestVids.empty()) return;
  // Runs from the end, so a removal shifts only items that have already been checked.
  for (int i = _ItemCount() - 1; i >= 0; --i)
    if (m_setNoInterestVids.count(VidOf(_ItemAt(i)))) m_spFeedList->RemoveChildAt(i);
}

// Keeps the first item of each vid and removes the later ones. With the vids a, b, a, c, b, all in
// the module's set, the repeats are 2 and 4, and a, b, c remain.
void CNewFeedsPlayerMovieControls::_RemoveRepeatedItems() {
  if (!m_spFeedList || m_setModuleVids.empty()) return;
  std::set<std::wstring> seen;
  std::vector<int> repeats;
  for (int i = 0; i < _ItemCount(); ++i) {
    const std::wstring vid = VidOf(_ItemAt(i));
    // Vids outside the module's set may appear more than once; they are not tracked at all.
    if (!m_setModuleVids.count(vid)) continue;
    if (!seen.insert(vid).second) repeats.push_back(i);
  }
  // Highest index first: removing 2 before 4 would move the second b to 3, and index 4 would no
  // longer point at it.
  for (auto it = repeats.rbegin(); it != repeats.rend(); ++it) m_spFeedList->RemoveChildAt(*it);
}

// Only remembers the vid, and only if the module listed it. Items leave when
// _RemoveNoInterestItems next runs, on a bind or a list change.
void CNewFeedsPlayerMovieControls::OnNoInterestEvent(const CString& strVid) {
  const std::wstring vid = strVid.GetString();
  if (m_setModuleVids.count(vid)) m_setNoInterestVids.insert(vid);
}

void CNewFeedsPlayerMovieControls::OnNoInterestItem(int nIndex) {
  if (!m_spFeedList || nIndex < 0 || nIndex >= _ItemCount()) return;
  // The old index is kept because m_nPlayIndex may change below. Playing 5 and dismissing 4 moves
  // it to 4; comparing nIndex with the new value at the end would take that for a dismissal of the
  // playing item.
  const int c = m_nPlayIndex;
  // The player stops while its item is still in the list.
  if (nIndex == c) _StopPlayer();
  if (nIndex < c) {
    // One item fewer stands before the playing one: playing 5 and dismissing 2 makes the same item
    // number 4. An index after the playing one needs no change.
    m_nPlayIndex = c - 1;
    if (m_pRightMovieControls) m_pRightMovieControls->SetPlayingIndex(m_nPlayIndex);
  }
  // The list removes the card and its item and tells the column.
  if (m_pRightMovieControls) m_pRightMovieControls->NewFeedsNoInsterestBtnClick(nIndex);
  // The advance is 0 because the removal has already moved the following item into this place:
  // after dismissing 3, the old item 4 is at 3.
  if (nIndex == c) OnPlayerNextClick(0);
}

// Takes over a changed list with the same filters as a full bind, but without ResetParent, so this
// method leaves the player, the play index and the current item alone. The right-hand list is then
// bound to the filtered list with the callbacks already stored.
void CNewFeedsPlayerMovieControls::OnRightListDataChanged(IRkData* pList, int nFlag) {
  if (m_bDestroyed || !pList) return;
  m_spFeedList = pList;
  _InitModuleVids();
  _RemoveNoInterestItems();
  _RemoveRepeatedItems();
  if (m_pRightMovieControls)
    m_pRightMovieControls->ResetChannelList(pList, -1, m_pChannelPageCallBack, m_pColumnPanelCallBack,
                                            m_pInformationProvider, m_lColumnCount, nFlag);
}

void CNewFeedsPlayerMovieControls::UpdateRightCardsVisibility() {
  // Counts requests, including those made while there is no right-hand list.
  ++m_nRightCardUpdates;
  if (m_pRightMovieControls) m_pRightMovieControls->UpdateCardsVisibleArea();
}

// Only two flags are used. When called through ResetCards, bBottom carries bForce and bSecond
// carries nExtra.
void CNewFeedsPlayerMovieControls::ResetMovieTemplate(BOOL, BOOL bBottom, BOOL, BOOL, BOOL bSecond) {
  if (m_pRightMovieControls) m_pRightMovieControls->UpdateVisibleCards(bBottom, bSecond);
}

void CNewFeedsPlayerMovieControls::RecycleMovieTemplate() {
  if (m_pRightMovieControls) m_pRightMovieControls->RecycleMovieTemplate();
}

void CNewFeedsPlayerMovieControls::OnRightListScroll(LONG nEventId, IPwElement*, IRkData*) {
  if (!m_pRightMovieControls || m_bDestroyed) return;
  switch (nEventId) {
    case PwEvent::ScrollBarEnd:
    case PwEvent::ScrollViewExtentChanged:
      m_pRightMovieControls->UpdateVisibleCards(0, 0);
      break;
    case PwEvent::ScrollBarBottom:
      // No scroll-view call first: this framework's view has no counterpart
      // for the one the host's view takes here.
      m_pRightMovieControls->ScrollBarBottom();
      break;
    case PwEvent::ScrollViewScrolled:
      // A scroll of the view does the work of both cases above, refreshing the cards first.
      m_pRightMovieControls->UpdateVisibleCards(0, 0);
      m_pRightMovieControls->ScrollBarBottom();
      break;
    default:
      break;
  }
}

void CNewFeedsPlayerMovieControls::_ShowDefaultPic(BOOL bShow) {
  if (m_pDefaultPic) m_pDefaultPic->SetImage(bShow ? L"@lumenkitres:VideoStorePanel\\newFeeds\\default_bg.png" : L"");
}

int CNewFeedsPlayerMovieControls::PageHeight(IChannelPageCallBack* pPage) {
  return pPage ? pPage->GetPageContentHeight() : 0;
}

void CNewFeedsPlayerMovieControls::OnIgnoredEvent(LONG, IPwElement*, IRkData*) {}

void CNewFeedsPlayerMovieControls::_ShrinkPlayerFrame(int nLess, int nHeight) {
  if (!m_pPlayerFrame) return;
  SIZE sz{};
  // Works from the laid-out width, so the result depends on the layout before it: a width of 980
  // with nLess 20 becomes 960.
  m_pPlayerFrame->GetSize(&sz);
  m_pPlayerFrame->SetSize(sz.cx - nLess, nHeight);
}

void CNewFeedsPlayerMovieControls::Layout(int nColumnCount) {
  m_lColumnCount = nColumnCount;
  const int H = PageHeight(m_pChannelPageCallBack);
  // Each column counts 200 wide, less 20 once for the whole row. With 6 columns and a page height
  // of 900 the root becomes 1180 by 778 and the player frame 683 high, always 95 less than the
  // root.
  if (IPwElement* pRoot = GetElement()) pRoot->SetSize(nColumnCount * 200 - 20, H - 122);
  _ShrinkPlayerFrame(20, H - 217);
  if (m_pPlayerContainer) m_pPlayerContainer->Layout(nColumnCount);
  // Runs last because it measures the widths that the steps above have changed.
  _FitBottomBar();
}

// The root keeps the width of the stored column count and only takes a new height: a page height
// of 1000 gives 878 for the root and 783 for the player frame.
void CNewFeedsPlayerMovieControls::OnPageSizeChanged() {
  if (m_pPlayerContainer) m_pPlayerContainer->UpdateCtrlWndTitleWidth();
  const int H = PageHeight(m_pChannelPageCallBack);
  if (IPwElement* pRoot = GetElement()) pRoot->SetSize(m_lColumnCount * 200 - 20, H - 122);
  _ShrinkPlayerFrame(40, H - 217);
}

void CNewFeedsPlayerMovieControls::_FitBottomBar() {
  // Runs the layout now; otherwise GetSize could still report the widths from before the change.
  lx::plat::PwLayoutNow();
  // A missing element counts as width 0, which the two updates below have to cope with.
  auto width = [](IPwElement* p) {
    SIZE sz{};
    if (p) p->GetSize(&sz);
    return static_cast<int>(sz.cx);
  };
  const int BL = width(m_pBottomPlayerLeftPanel), BR = width(m_pBottomPlayerRightPanel);
  const int BF = width(m_pBottomFrame), P = width(m_pPlayerFrame);
  // The game entry is fitted only while it is meant to be shown; the main-player button is fitted
  // every time.
  if (m_bShowGameJumpTag) _UpdateGameJumpTag(BL, BR, P);
  _UpdateMainPlayerButton(BL, BR, BF);
}

void CNewFeedsPlayerMovieControls::_UpdateGameJumpTag(int nLeft, int nRight, int nPlayer) {
  if (!m_pGameJumpTag || !m_pBottomPlayerLeftPanel || !m_pBottomPlayerRightPanel) return;
  // Hidden when the player frame cannot hold both panels and a gap of 20. With panels of 300 and
  // 400 the limit is 720: 719 hides the entry and 720 shows it. A width of 0 says nothing about
  // the room, so the entry stays shown.
  m_pGameJumpTag->SetHidden(nPlayer > 0 && nPlayer < nLeft + 20 + nRight ? TRUE : FALSE);
}

void CNewFeedsPlayerMovieControls::_UpdateMainPlayerButton(int nLeft, int nRight, int nBottom) {
  if (!m_pMainPlayerButton || !m_pBottomFrame || !m_pBottomPlayerLeftPanel || !m_pBottomPlayerRightPanel) return;
  // Stricter than the game entry's test: the bar must be wider than the sum, so with panels of 300
  // and 400 a width of 720 hides the button and 721 shows it. A bar of width 0 hides it too.
  m_pMainPlayerButton->SetHidden(nBottom > nLeft + 20 + nRight ? FALSE : TRUE);
}
