// The short-video column's life: construction, Create with its element
// bindings and its grid, the list binding, layout, paging and teardown.
#include "FeedColumns/ShortVideoPlayerMovieControls.h"

#include <tuple>

#include "basalt/RkTimer.h"
#include "com/ModuleNames.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "FeedColumns/UIShortVideoPlayerMovieControls.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "PlayerInstanceManager.h"
#include "PosterCards/MoviesControls.h"
#include "pw/Pw.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tallow/FileCoCreateInstance.h"
#include "UIElement.h"
#include "UtilPw.h"

using namespace feed_columns_internal;

namespace {

// Builds the short-video column, rebinds it to new lists and takes it down. Create makes or reuses
// the elements, connects clicks, observers and the grid, then hands the list to ResetChannelList,
// which a pooled column also goes through later. The binding makes item 0 current, brings grid,
// size, bar and follow state in line with it, and leaves the start of playback to timers.
// m_spFeedList, m_spCurrentItem and m_nPlayIndex are the state that the click and picture handlers
// work from. Destroy does its work once per Create, and the destructor releases what Destroy
// leaves.
const wchar_t kDefaultPicture[] = L"@lumenkitres:VideoStorePanel\\newFeeds\\default_bg.png";

// Registered by Create; ResetChannelList adds the two login-dialog topics.
const wchar_t* const kTopics[] = {L"OnVideoStoreTabSwitch",    L"MainPlayerPlayed",     L"MainPlayerStoped",
                                  L"OnMainProcessTopWindowChange", L"OnMainPlayerFormatChange",
                                  L"LxLoginDlgWillAppear",     L"LxLoginDlgWillDisapper"};
// Length of the leading part of kTopics that Create registers, so the order of the array matters:
// the two login topics have to stay last, and a topic added before them raises this to 6.
constexpr int kCreateTopics = 5;

}  // namespace

CShortVideoPlayerMovieControls::CShortVideoPlayerMovieControls()
    : TFeedGridColumn(this),
      m_ActionReporter(SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")) {
  // Starting value until Layout stores the count it is given. With six columns and
  // kReservedColumns at 3, three are left beside the player.
  m_lColumnCount = 6;
  m_rootMsgListener->BindOnMessage(&CShortVideoPlayerMovieControls::OnMessage);
  m_topFrameMsgListener->BindPreMessage(&CShortVideoPlayerMovieControls::OnPreMessageTopFrame);
}

CShortVideoPlayerMovieControls::~CShortVideoPlayerMovieControls() {
  // Does nothing when the column was destroyed earlier, which is why the releases below stand here
  // and not behind its guard.
  Destroy();
  // Left by Destroy: the default picture, the play background, the bottom
  // bar, the grid and the root.
  m_pPlayBackground.Release();
  m_pDefaultPic.Release();
  m_pBottomPlayerFrame.Release();
  m_spMainPlayerReportButton.Release();
  // A borrowed address, not a reference: it is compared with m_pPlayerContainer to recognise the
  // container, so it is cleared and not released.
  m_pMainPlayerReportContainer = nullptr;
  _DestroyGrid();
  // Qualified so that the base teardown runs; a plain Destroy() would reach this class's override
  // again and return at its guard.
  CFeedPlayerContentFrame::Destroy();
}

BOOL CShortVideoPlayerMovieControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                            LONG lColumnIndex, IColumnPanelCallBack* pColumnCallBack,
                                            IChannelPageCallBack* pPageCallBack,
                                            IColumnPanelInformationProvider* pProvider, int nColumnCount,
                                            int nReserved) {
  // Opens the column again after a Destroy: while the flag is set, Observe and
  // OnGetPicDataFinished return without acting.
  m_bDestroyed = FALSE;
  BindColumn(pList, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, pProvider);
  m_pParentElement = pParent;
  _TakePageNames(pPageCallBack);
  // A root that already exists is kept, so the layout is built just once for it. Failure here or
  // at the root check returns before any handler, observer or grid is set up.
  if (!GetElement() &&
      !CreateByLayout(pParent, lx_meta::pw::MakeUIElement<ui::UIShortVideoPlayerMovieControls>()))
    return FALSE;
  IPwElement* pRoot = GetElement();
  if (!pRoot) return FALSE;
  // This framework's stack panel has no re-layout call of its own: the
  // root lays its children out again as the layout's update ends.
  _ListenToRoot(pRoot);
  _BindPlayerArea(pRoot, m_pPlayerFrame, m_pMovieImage, m_pDefaultPic, m_pPlayerCtrlContainer, m_pPlayerErrorButton);
  // Each search starts from the element found before it, so a missing parent leaves its whole
  // branch null. The code that uses these members therefore checks each pointer and goes on
  // without the element.
  if (m_pPlayerFrame) FindChild(m_pPlayerFrame, L"BottomPlayerFrame", m_pBottomPlayerFrame);
  if (m_pBottomPlayerFrame) FindChild(m_pBottomPlayerFrame, L"vhImageTextStackPanel", m_pVhImageTextStackPanel);
  if (m_pVhImageTextStackPanel) FindChild(m_pVhImageTextStackPanel, L"btn_vhImageText", m_pVhImageTextButton);
  if (m_pVhImageTextButton) FindChild(m_pVhImageTextButton, L"VhImageFrame", m_pVhImageFrame);
  if (m_pVhImageFrame) FindChild(m_pVhImageFrame, L"imgUser", m_pUserImage);
  if (m_pVhImageTextStackPanel) FindChild(m_pVhImageTextStackPanel, L"btn_subscribe", m_pSubscribeButton);
  if (m_pBottomPlayerFrame) {
    FindChild(m_pBottomPlayerFrame, L"btn_follow", m_pFollowButton);
    FindChild(m_pBottomPlayerFrame, L"btn_download", m_pDownloadButton);
    FindChild(m_pBottomPlayerFrame, L"btn_mainPlayer", m_pMainPlayerButton);
    FindChild(m_pBottomPlayerFrame, L"btn_watchOfficial", m_pWatchOfficialButton);
    FindChild(m_pBottomPlayerFrame, L"btn_recTag", m_pRecTagButton);
  }
  if (m_pDefaultPic) {
    m_pDefaultPic->SetHidden(FALSE);
    m_pDefaultPic->SetImage(kDefaultPicture);
  }
  // Made once and kept until Destroy releases it. The avatar is 24 by 24 with a margin of 2 at the
  // left and top, so it covers 2 to 26 both ways.
  if (!m_pUserHeadEllipse && m_pUserImage && CreateLxEllipseImageStatic(&m_pUserHeadEllipse) && m_pUserHeadEllipse) {
    m_pUserHeadEllipse->Create(m_pUserImage, nullptr);
    m_pUserHeadEllipse->SetName(L"imgMovieEllipse");
    m_pUserHeadEllipse->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(0));
    m_pUserHeadEllipse->SetAnchor(L"TOPLEFT");
    m_pUserHeadEllipse->SetSize(24, 24);
    m_pUserHeadEllipse->SetMargin(2, 2, 0, 0);
    m_pUserHeadEllipse->SetEllipseSize(24, 24);
    m_pUserHeadEllipse->SetSlot(PwSlot::FrameSlot162, PwSlotValue::MakeInt(10));
  }

  using Self = CShortVideoPlayerMovieControls;
  // The two-state buttons, subscribe and follow, listen for kEventButtonClick and the rest for
  // kEventClick. The member type in the tuple also picks the IRkData* overload of
  // OnWatchOfficialClick over the int one that the control window calls. Elements the layout lacks
  // are skipped in the loop.
  const std::tuple<IPwElement*, LONG, void (Self::*)(IRkData*)> handlers[] = {
      {m_pVhImageTextButton, kEventClick, &Self::OnVhAccountPageClick},
      {m_pRecTagButton, kEventClick, &Self::OnTagPageClick},
      {m_pSubscribeButton, kEventButtonClick, &Self::OnSubscribeClick},
      {m_pWatchOfficialButton, kEventClick, &Self::OnWatchOfficialClick},
      {m_pFollowButton, kEventButtonClick, &Self::OnFollowClick},
      {m_pDownloadButton, kEventClick, &Self::OnDownloadClick},
      {m_pMainPlayerButton, kEventClick, &Self::OnMainPlayerClick}};
  for (const auto& [p, id, fn] : handlers)
    if (p) m_eventHelper.AddEventListener(p, id, fn);

  // These four steps come before the binding because ResetChannelList relies on them: it resets
  // the grid through m_pPosterStrip, and its avatar update sends no request while m_spPicService
  // is null.
  _ConnectPictureAndHost();
  _RegisterObservers(false);
  _ConnectAccountSinks(false);
  _CreatePosterStrip();
  // Passes m_strChannelPageID and not the parameter, since the page callback may have supplied
  // another id. The result is kept and not returned at once, so the timers below are armed even
  // when the list could not be bound.
  const BOOL bBound = ResetChannelList(pList, nReserved, m_strChannelPageID, pPageCallBack, pColumnCallBack,
                                       pProvider, m_lColumnCount, FALSE);
  // Armed after the binding, whose reset erases the column's timers.
  _RestartTimer(TIME_ID_DELAY_CREATEAD, 2000);
  // The interval repeats every 500 ms until erased; dropping an earlier one first keeps a second
  // Create from leaving two running.
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_RESERVED_47);
  RkTimer::SetInterval(500, m_spTimerCallback.Get(), TIME_ID_RESERVED_47);
  return bBound;
}

void CShortVideoPlayerMovieControls::_RegisterObservers(bool bAll) {
  // False takes the first 5 topics and true all 7, so the later call from ResetChannelList names
  // the first five again.
  AddObservers(m_spObserverService, m_spObserverProxy,
               std::span(kTopics).first(bAll ? std::size(kTopics) : static_cast<size_t>(kCreateTopics)));
}

void CShortVideoPlayerMovieControls::_CreatePosterStrip() {
  // An existing grid is kept for the next binding, and without a root there is nothing to put one
  // in.
  if (m_pPosterStrip || !GetElement()) return;
  std::shared_ptr<CMoviesControls> sp;
  if (!NewMoviesControls(sp)) return;
  sp->SetModuleKey(m_strColumnKey);
  // The grid puts its own panel after the player frame in the root row.
  if (!sp->Create(GetElement(), m_spFeedList, kGridCardKind, kGridRows, kReservedColumns, m_lColumnCount, 0,
                  m_pChannelPageCallBack, m_pInformationProvider, 0, FALSE, m_pColumnPanelCallBack, CString(), FALSE,
                  kColumnMode, FALSE)) {
    // A grid that failed is taken down here and never reaches m_pPosterStrip, so a non-null member
    // means a grid whose Create succeeded. The column goes on without one otherwise.
    sp->Destroy();
    return;
  }
  m_pPosterStrip = std::move(sp);
}

BOOL CShortVideoPlayerMovieControls::ResetChannelList(IRkData* pList, int, const CString& strChannelPageID,
                                                      IChannelPageCallBack* pPageCallBack,
                                                      IColumnPanelCallBack* pColumnCallBack,
                                                      IColumnPanelInformationProvider* pProvider, int nColumnCount,
                                                      BOOL) {
  static const wchar_t* const kFn = L"CShortVideoPlayerMovieControls::ResetChannelList";
  if (!_BeginBinding(pList, strChannelPageID, pPageCallBack, pColumnCallBack, pProvider, nColumnCount)) return FALSE;
  _RegisterObservers(true);
  _TakePageNames(pPageCallBack);
  m_spFeedList = pList;
  // Let go first because GetChildAt writes straight into the pointer, and so that an empty list
  // leaves no item of the old list behind.
  m_spCurrentItem.Release();
  if (pList->GetChildCount() > 0) pList->GetChildAt(0, &m_spCurrentItem);
  // An empty list ends here with m_spFeedList already replaced and no current item; the grid has
  // not been given the new list.
  if (!m_spCurrentItem) return FALSE;
  m_nPlayIndex = 0;
  if (m_pPosterStrip) {
    m_pPosterStrip->SetOffsetIndex(0);
    m_pPosterStrip->SetPlayingCard(0, TRUE);
    m_pPosterStrip->ResetChannelList(m_spFeedList, 0, -1, m_pChannelPageCallBack, m_pColumnPanelCallBack,
                                         m_pInformationProvider, kColumnMode, m_lColumnCount, CString(), kGridRows);
  }
  Layout(m_lColumnCount);
  _TryCreatePlayer();
  // The reset erased a pending delayed creation: a column that never had a
  // container asks again.
  if (!m_bDelayCreateDone && !m_pPlayerContainer) _RestartTimer(TIME_ID_DELAY_CREATEAD, 2000);
  if (_IsInVisibleArea()) _RestartTimer(TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY, 2000);
  // Has to precede the follow query: it fills m_bstrVuid from the new item's creator, and an item
  // without a creator leaves it empty, so no query goes out.
  _UpdateItemInfo();
  _UpdateFollowState();
  if (m_bstrVuid.Length()) _CheckFollowUser(m_bstrVuid);
  FEED_LOG(kFn, L"[%s] leave");
  return TRUE;
}

void CShortVideoPlayerMovieControls::ResetParent(IColumnPanelCallBack* pColumnCallBack,
                                                 IChannelPageCallBack* pPageCallBack,
                                                 IColumnPanelInformationProvider* pProvider) {
  _ReleasePlayerGridParent(pColumnCallBack, pPageCallBack, pProvider);
}


void CShortVideoPlayerMovieControls::Layout(int nColumnCount) {
  if (m_pPosterStrip) m_pPosterStrip->Layout(nColumnCount);
  m_lColumnCount = nColumnCount;
  if (m_pPlayerFrame) m_pPlayerFrame->SetSize(kPlayerWidth, kPlayerHeight);
  if (m_pPlayerContainer) m_pPlayerContainer->Layout(nColumnCount);
}

void CShortVideoPlayerMovieControls::ResetFirstPage(int) {
  // Index and offset go back to 0 before the play request, whose second 0 marks an automatic play
  // and not a user's pick.
  SetPlayIndex(0);
  SetOffsetIndex(0, TRUE);
  PlayItemAt(0, 0);
}

IPwElement* CShortVideoPlayerMovieControls::GetPlayerFrame() const { return m_pPlayerFrame; }
IPwElement* CShortVideoPlayerMovieControls::GetBottomPlayerFrame() const { return m_pBottomPlayerFrame; }
IPwElement* CShortVideoPlayerMovieControls::GetUserHeadEllipse() const { return m_pUserHeadEllipse; }

void CShortVideoPlayerMovieControls::Destroy() {
  if (m_bDestroyed) return;
  // Set before the teardown starts, so a topic or picture answer that arrives during it is
  // ignored.
  m_bDestroyed = TRUE;
  _DestroyRegistrations(FALSE);
  m_spCurrentItem.Release();
  m_spUserRecord.Release();
  m_spFeedList.Release();
  // Detaches the elements while the members still hold them. The list contains plain pointers that
  // add no reference, so the releases must stay after the loop.
  for (IPwElement* p : std::initializer_list<IPwElement*>{
           m_pPlayerFrame, m_pRecTagButton, m_pVhImageTextStackPanel, m_pVhImageTextButton, m_pVhImageFrame,
           m_pUserImage, m_pSubscribeButton, m_pWatchOfficialButton, m_pFollowButton, m_pDownloadButton,
           m_pMainPlayerButton, m_pUserHeadEllipse, m_pMovieImage, m_pPlayMaskButton, m_pPlayerCtrlContainer,
           m_pPlayerErrorButton})
    RemoveFromParent(p);
  m_pPlayerFrame.Release();
  m_pRecTagButton.Release();
  m_pVhImageTextStackPanel.Release();
  m_pVhImageTextButton.Release();
  m_pVhImageFrame.Release();
  m_pUserImage.Release();
  m_pSubscribeButton.Release();
  m_pWatchOfficialButton.Release();
  m_pFollowButton.Release();
  m_pDownloadButton.Release();
  m_pMainPlayerButton.Release();
  m_pUserHeadEllipse.Release();
  m_pMovieImage.Release();
  m_pPlayMaskButton.Release();
  m_pPlayerCtrlContainer.Release();
  m_pPlayerErrorButton.Release();
  // Released but not removed from its parent: this is the element the caller passed to Create, not
  // one the column made.
  m_pParentElement.Release();
  _DropCallbacks();
}
