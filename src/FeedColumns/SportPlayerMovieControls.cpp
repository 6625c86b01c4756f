/*
 * Builds and binds a feed column that has a player area followed by a grid of cards. Create loads
 * the layout, looks up the player's elements, connects listeners and services, makes the grid and
 * then passes the list to ResetChannelList, which also serves to give a living column a new list.
 * The list's first child becomes the current item, and the cover, tags, favourite state and player
 * all follow from it. Destroy can be repeated and keeps some elements, so that Create can bring
 * the column back; the destructor lets go of the rest.
 */
#include "FeedColumns/SportPlayerMovieControls.h"

#include "basalt/RkTimer.h"
#include "com/ModuleNames.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "PlayerInstanceManager.h"
#include "FeedColumns/UISportPlayerMovieControls.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/TopFrameListeners.h"
#include "PosterCards/MovieTemplate.h"
#include "PosterCards/MoviesControls.h"
#include "pw/Pw.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "UIElement.h"
#include "UtilPw.h"
#include "FeedColumns/FeedColumnsInternal.h"

// The function name is passed twice, once as the log's own argument and once as the first value
// for the format, so a format has to begin with a %s for it. __VA_OPT__ drops the comma when no
// further values follow.
#define SPORT_LOG(fn, fmt, ...)                                                                         \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/SportPlayerMovieControls", \
                    __LINE__, fn, fmt, fn __VA_OPT__(, ) __VA_ARGS__)

namespace {

constexpr int kGridCardKind = 1;
const wchar_t kDefaultPicture[] = L"@lumenkitres:VideoStorePanel\\newFeeds\\default_bg.png";
// The order matters: Create takes topics from the front by count, so the two login topics must
// stay at the end.
const wchar_t* const kTopics[] = {L"OnVideoStoreTabSwitch",    L"MainPlayerPlayed",     L"MainPlayerStoped",
                                  L"OnMainProcessTopWindowChange", L"OnMainPlayerFormatChange",
                                  L"LxLoginDlgWillAppear",     L"LxLoginDlgWillDisapper"};
// Create registers the first five; each binding registers all seven again.
constexpr std::size_t kCreateTopicCount = 5;

}  // namespace

CSportPlayerMovieControls::CSportPlayerMovieControls() : TFeedGridColumn(this) {
  m_nColumnCount = 6;
  // The handlers are tied to the listeners here, but nothing arrives until _BindListeners attaches
  // the listeners to the root and the top frame.
  m_rootMsgListener->BindOnMessage(&CSportPlayerMovieControls::OnMessage);
  m_topFrameMsgListener->BindPreMessage(&CSportPlayerMovieControls::OnPreMessageTopFrame);
}

CSportPlayerMovieControls::~CSportPlayerMovieControls() {
  // Returns at once if the column was destroyed before; the releases below run either way.
  Destroy();
  // What Destroy leaves: the grid, the default picture, the parent and top
  // frames, the current item and its creator, then the root.
  _DestroyGrid();
  m_spPlayMaskFade.Release();
  m_spShadeMask.Release();
  m_spDefaultPic.Release();
  m_spParentFrame.Release();
  m_pTopFrame.Release();
  m_spCurItem.Release();
  m_spCreatorInfo.Release();
  CFeedPlayerContentFrame::Destroy();
}

BOOL CSportPlayerMovieControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                       LONG lColumnIndex, IColumnPanelCallBack* pColumnCallBack,
                                       IChannelPageCallBack* pPageCallBack, IColumnPanelInformationProvider* pProvider,
                                       int nColumnCount, int nGridOffset) {
  // Cleared first, because ResetChannelList at the end refuses to work while the flag is set.
  m_bDestroyed = FALSE;
  BindColumn(pList, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, pProvider);
  m_spParentFrame = pParent;
  m_nGridStartOffset = 0;
  _TakePageNames(pPageCallBack);
  // The layout is loaded only when there is no root element yet, so a second Create works on the
  // existing one.
  if (!GetElement() && !CreateByLayout(pParent, lx_meta::pw::MakeUIElement<ui::UISportPlayerMovieControls>()))
    return FALSE;
  IPwElement* pRoot = GetElement();
  if (!pRoot) return FALSE;

  // The look-ups are nested: PlayerFrame, in it imgMovie, in that PlayerCtrlContainer, and in that
  // PlayerError. If an outer element is missing, the inner ones are not looked for and code that
  // uses them has to test for null.
  FindChild(pRoot, L"PlayerFrame", m_spPlayerFrame);
  if (m_spPlayerFrame) {
    FindChild(m_spPlayerFrame, L"imgMovie", m_spMovieImage);
    FindChild(m_spPlayerFrame, L"defaultpic", m_spDefaultPic);
  }
  if (m_spMovieImage) FindChild(m_spMovieImage, L"PlayerCtrlContainer", m_spPlayerCtrlContainer);
  if (m_spPlayerCtrlContainer) FindChild(m_spPlayerCtrlContainer, L"PlayerError", m_spPlayerError);
  if (m_spDefaultPic) {
    m_spDefaultPic->SetHidden(FALSE);
    // The default picture is in place before any cover has been asked for, so the player area is
    // not blank at the start.
    m_spDefaultPic->SetImage(kDefaultPicture);
  }
  // The avatar's element stays out of the tree: the layout has no place for it.
  if (!m_spUserImage && CreateLxEllipseImageStatic(&m_spUserImage) && m_spUserImage) {
    m_spUserImage->SetName(L"imgMovieEllipse");
    m_spUserImage->SetAnchor(L"TOPLEFT");
    m_spUserImage->SetSize(24, 24);
    m_spUserImage->SetMargin(2, 2, 0, 0);
  }
  _BindListeners();
  feed_columns_internal::CreateOnce(kDromelModuleName, CLSID_PicDownloadService, m_spPicService);
  if (!m_pVideoStoreCallBack) m_pVideoStoreCallBack = lx_videostore::GetPublishedHostCallback();
  // Five of the seven topics are registered here; the ResetChannelList call below then registers
  // the full set.
  feed_columns_internal::AddObservers(m_spObserverService, m_spObserverProxy,
                                      std::span(kTopics).first(kCreateTopicCount));
  _InitSubscriptionMgr();
  _InitFollowMgr();
  _InitLogin(true);

  // The grid has to exist before ResetChannelList, which passes the list on to it. If making it
  // fails, the column carries on without a grid.
  _CreateMoviesControls();
  // The list is bound without starting a play, as the last argument is FALSE. Playing is left to
  // the timer that ResetChannelList arms or to a later call.
  return ResetChannelList(pList, nGridOffset, m_strChannelPageID, pPageCallBack, pColumnCallBack, pProvider,
                          m_nColumnCount, FALSE);
}

void CSportPlayerMovieControls::_CreateMoviesControls() {
  // An existing grid is kept, so calling this again is harmless. Without a root there is nothing
  // to put one in.
  if (m_pPosterStrip || !GetElement()) return;
  std::shared_ptr<CMoviesControls> sp;
  if (!NewMoviesControls(sp)) return;
  sp->SetModuleKey(m_strColumnKey);
  // The grid puts its own panel after the player area in the root row.
  if (!sp->Create(GetElement(), m_spItemList, kGridCardKind, kGridRows, kReservedColumns, m_nColumnCount,
                  m_nGridStartOffset, m_pChannelPageCallBack, m_pColumnPanelInfoProvider, 0, FALSE,
                  m_pColumnPanelCallBack, CString(), TRUE, 0, FALSE)) {
    // A grid that could not be created is torn down and not stored, so the member stays empty and
    // a later call can try again.
    sp->Destroy();
    return;
  }
  // Stored only after Create has succeeded, so the other methods see either a finished grid or
  // none.
  m_pPosterStrip = std::move(sp);
}

BOOL CSportPlayerMovieControls::ResetChannelList(IRkData* pList, int nGridOffset, const CString& strChannelPageID,
                                                 IChannelPageCallBack* pPageCallBack,
                                                 IColumnPanelCallBack* pColumnCallBack,
                                                 IColumnPanelInformationProvider* pProvider, int nColumnCount,
                                                 BOOL bPlayNow) {
  static const wchar_t* const kFn = L"CSportPlayerMovieControls::ResetChannelList";
  (void)nGridOffset;  // the grid keeps its own
  // The provider is kept even when the next line turns the call away for a missing list or a
  // destroyed column.
  _KeepProvider(pProvider);
  if (!pList || m_bDestroyed) return FALSE;
  m_strChannelPageID = strChannelPageID;
  m_nColumnCount = nColumnCount;
  // Has to come before the hover poll is started: the timer ids it works on include
  // TIME_ID_HOVER_POLL.
  ReleaseParent(pColumnCallBack, pPageCallBack, pProvider);
  _RestartTimer(TIME_ID_HOVER_POLL, 0);
  RkTimer::SetInterval(500, m_spTimerCallback.Get(), TIME_ID_HOVER_POLL);
  feed_columns_internal::AddObservers(m_spObserverService, m_spObserverProxy, kTopics);
  _TakePageNames(pPageCallBack);
  // The new list is held before its first item is tested. An empty list therefore returns FALSE
  // below with the list already replaced, while the grid and the play index still belong to the
  // old one.
  m_spItemList = pList;
  m_spCurItem.Release();
  pList->GetChildAt(0, &m_spCurItem);
  if (!m_spCurItem) return FALSE;
  _TryShowPlayerBgImage();
  if (m_pPosterStrip)
    m_pPosterStrip->ResetChannelList(m_spItemList, m_nGridStartOffset, -1, m_pChannelPageCallBack,
                                     m_pColumnPanelCallBack, m_pColumnPanelInfoProvider, kColumnMode, m_nColumnCount,
                                     CString(), kGridRows);
  // Matches the child 0 taken as the current item above; index and item have to move together.
  m_nPlayIndex = 0;
  Layout(m_nColumnCount);
  m_bColumnShown = FALSE;
  _RestartCreateTimer(2000);
  // An immediate play needs both the caller's wish and an open gate. Create passes FALSE, so it
  // does not play from here.
  if (bPlayNow && _CanPlayNow()) _PlayChannelItem(0, FALSE);
  _UpdateItemTags();
  _UpdateFavoriteButton();
  if (m_bstrCreatorId.Length()) _CheckFollowUserState(m_bstrCreatorId);
  if (m_pPlayerContainer) {
    CComBSTR bstrHide;
    GetItemCommonAttribute(m_spCurItem, bstrHide, L"hidewatchofficialpanel", 12);
    // Only the exact text "1" turns the button off by passing 0. A missing attribute or another
    // text, such as "0", passes 1.
    m_pPlayerContainer->ShowWatchOfficialButton(bstrHide.m_str && CString(bstrHide.m_str) == L"1" ? 0 : 1);
  }
  SPORT_LOG(kFn, L"[%s] leave");
  return TRUE;
}

void CSportPlayerMovieControls::ReleaseParent(IColumnPanelCallBack* pColumnCallBack,
                                              IChannelPageCallBack* pPageCallBack,
                                              IColumnPanelInformationProvider* pProvider) {
  // The timers of the old binding are named here along with the new callbacks, so that a timer
  // armed for the old list does not act on the new one.
  _ReleaseGridParent({TIME_ID_DELAY_CREATEAD, TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL, TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY,
                      TIME_ID_DELAY_FixLocationRolled, TIME_ID_HOVER_POLL},
                     pColumnCallBack, pPageCallBack, pProvider);
}


void CSportPlayerMovieControls::Layout(int nColumnCount) {
  if (m_pPosterStrip) m_pPosterStrip->Layout(nColumnCount);
  m_nColumnCount = nColumnCount;
  // The player area has a fixed size whatever the column count; the count changes the grid and is
  // passed to the player container.
  if (m_spPlayerFrame) m_spPlayerFrame->SetSize(kPlayerWidth, kPlayerHeight);
  if (m_pPlayerContainer) m_pPlayerContainer->Layout(nColumnCount);
}

void CSportPlayerMovieControls::ResetFirstPage(int n) {
  (void)n;  // always the first item
  // The index and the offset go back to the start before the play, so the grid and the player
  // agree on the first item. The play counts as not picked by the user.
  SetPlayIndex(0);
  SetOffsetIndex(0, TRUE);
  PlayItemAt(0, 0);
}

CString CSportPlayerMovieControls::GetColumnName() {
  return m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnName() : CString();
}

// These getters can return null. Destroy releases the player frame, the movie image and the play
// mask, while the default picture and the shade mask stay until the destructor.
IPwElement* CSportPlayerMovieControls::GetPlayerFrame() const { return m_spPlayerFrame; }
IPwElement* CSportPlayerMovieControls::GetDefaultPic() const { return m_spDefaultPic; }
IPwElement* CSportPlayerMovieControls::GetMovieImage() const { return m_spMovieImage; }
IPwElement* CSportPlayerMovieControls::GetPlayMask() const { return m_spPlayMask; }
IPwElement* CSportPlayerMovieControls::GetShadeMask() const { return m_spShadeMask; }

void CSportPlayerMovieControls::_BindListeners() {
  IPwElement* pRoot = GetElement();
  if (!pRoot) return;
  // Remembers the root the listener was added to, so binding again while it is held does not add
  // the listener twice and deliver messages double.
  if (!m_spMsgRoot) {
    m_spMsgRoot = pRoot;
    if (CComQIPtr<IPwMessageSupporter> sp{pRoot}) sp->AddMessageListener(m_rootMsgListener.Get());
  }
  // Destroy keeps the top frame but takes the listener off it.
  if (!m_pTopFrame) m_pTopFrame = feed_columns_internal::TopFrameOf(pRoot);
  top_frame_listeners::Join(m_pTopFrame, m_topFrameMsgListener.Get());
  if (m_spPlayerCtrlContainer) {
    // The old listeners go first, because this method runs on every Create. Without this a second
    // Create would make one click arrive twice.
    m_eventHelper.RemoveAllListeners();
    m_eventHelper.AddEventListener(m_spPlayerCtrlContainer, feed_columns_internal::kEventClick,
                                   &CSportPlayerMovieControls::OnPlayerAreaClick);
    // Enter and leave share one handler.
    for (LONG id : {feed_columns_internal::kEventEnter, feed_columns_internal::kEventLeave})
      m_eventHelper.AddEventListenerFull(m_spPlayerCtrlContainer, id, &CSportPlayerMovieControls::OnPlayerAreaHover);
  }
}

void CSportPlayerMovieControls::Destroy() {
  if (m_bDestroyed) return;
  // Set before the teardown, so a call to ResetChannelList or Destroy that comes in during it
  // returns without doing anything.
  m_bDestroyed = TRUE;
  _DestroyRegistrations(FALSE, TRUE);
  m_spItemList.Release();
  // The elements are taken out of the tree while the members still hold them; releasing first
  // would leave nothing to remove them by.
  for (IPwElement* p : {static_cast<IPwElement*>(m_spPlayerFrame.p), static_cast<IPwElement*>(m_spUserImage.p),
                        static_cast<IPwElement*>(m_spMovieImage.p), static_cast<IPwElement*>(m_spPlayMask.p),
                        static_cast<IPwElement*>(m_spPlayerCtrlContainer.p),
                        static_cast<IPwElement*>(m_spPlayerError.p)})
    RemoveFromParent(p);
  m_spPlayerFrame.Release();
  m_spUserImage.Release();
  m_spPlayMask.Release();
  m_spMovieImage.Release();
  m_spPlayerCtrlContainer.Release();
  m_spPlayerError.Release();
  // The callbacks go last, after the elements and the list have been let go.
  _DropCallbacks();
}
