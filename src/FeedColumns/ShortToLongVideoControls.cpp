// The short-to-long column's life: construction, Create with its element
// bindings and poster strip, the list binding, layout, paging and teardown.
#include "FeedColumns/ShortToLongVideoControls.h"

#include <algorithm>

#include "basalt/RkTimer.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "FeedColumns/UIShortToLongVideoControls.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "PlayerInstanceManager.h"
#include "PosterCards/MoviesControls.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "UtilPw.h"

using namespace feed_columns_internal;

namespace {

const wchar_t* const kTopics[] = {L"OnSwitchChannelList",       L"OnVideoStoreTabSwitch",
                                  L"MainPlayerPlayed",          L"MainPlayerStoped",
                                  L"OnMainProcessTopWindowChange", L"OnMainPlayerFormatChange",
                                  L"LxLoginDlgWillAppear",      L"LxLoginDlgWillDisapper"};

}  // namespace

// Splits the columns between the poster strip and the player. The player takes 200 for each column
// left over, less 20: at 6 columns the strip has 2 and the player is 4 * 200 - 20 = 780 wide and
// 438 high. With 0 columns the sum would be -20, so the width is held at 0.
CShortToLongVideoControls::Geometry CShortToLongVideoControls::GetGeometry(int nColumnCount) {
  // Ten entries, for 0 to 9 columns; a count beyond them takes the nearest
  // of 4 and 8.
  static constexpr int kStripColumns[] = {0, 0, 0, 0, 1, 2, 2, 3, 4, 0};
  static constexpr int kPlayerHeights[] = {0, 0, 0, 0, 382, 382, 438, 438, 438, 0};
  // Keeps the index inside both tables: -1 is treated as 4 and 12 as 8.
  const int nCount = nColumnCount < 0 ? 4 : nColumnCount > 9 ? 8 : nColumnCount;
  const int k = kStripColumns[nCount];
  return {k, std::max(0, (nCount - k) * 200 - 20), kPlayerHeights[nCount]};
}

CShortToLongVideoControls::CShortToLongVideoControls() : TFeedGridColumn(this) {
  m_rootMsgListener->BindOnMessage(&CShortToLongVideoControls::OnMessage);
  m_topFrameMsgListener->BindPreMessage(&CShortToLongVideoControls::OnPreMessageTopFrame);
  m_lColumnCount = 6;
}

CShortToLongVideoControls::~CShortToLongVideoControls() {
  // Does nothing if the owner has already called Destroy; the releases below are still needed
  // then, because Destroy keeps those members.
  Destroy();
  // Left by Destroy: the default picture, the play background, the grid
  // and the root.
  m_pDefaultPic.Release();
  m_pPlayBackground.Release();
  _DestroyGrid();
  CFeedPlayerContentFrame::Destroy();
}

BOOL CShortToLongVideoControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                       LONG lColumnIndex, IColumnPanelCallBack* pColumnCallBack,
                                       IChannelPageCallBack* pPageCallBack,
                                       IColumnPanelInformationProvider* pProvider, int nColumnCount, int nReserved) {
  // Destroy returns at once while this flag is set, so it is cleared here to let a column created
  // again be torn down again.
  m_bDestroyed = FALSE;
  BindColumn(pList, strChannelPageID, nColumnCount, 0, pPageCallBack, pColumnCallBack, pProvider);
  (void)lColumnIndex;  // the strip counts from 0
  m_pParentElement = pParent;
  _TakePageNames(pPageCallBack);
  // The layout is built only while there is no root, so a further Create keeps the existing one.
  // The image group is closed before the result is tested, so a failed build does not leave it
  // open.
  if (!GetElement()) {
    Util::Pw::ImageAsyncLoaderBeginGroup();
    const BOOL bBuilt =
        CreateByLayout(pParent, lx_meta::pw::MakeUIElement<ui::UIShortToLongVideoControls>());
    Util::Pw::ImageAsyncLoaderEndGroup();
    if (!bBuilt || !GetElement()) return FALSE;
  }
  IPwElement* pRoot = GetElement();
  // This framework's stack panel has no re-layout call of its own: the
  // root lays its children out again as the layout's update ends.
  _ListenToRoot(pRoot);
  _BindPlayerArea(pRoot, m_pPlayerFrame, m_pMovieImage, m_pDefaultPic, m_pPlayerCtrlContainer, m_pPlayerErrorButton);
  _ConnectServices(true);
  // The strip has to exist before the binding below, which hands the list only to a strip that is
  // already there.
  _CreatePosterStrip();
  // The binding that follows erases it again.
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_RESERVED_47);
  RkTimer::SetInterval(500, m_spTimerCallback.Get(), TIME_ID_RESERVED_47);
  // The first binding passes FALSE for play, so creating the column does not start playback from
  // there. Create's own result is the binding's: FALSE for a list without a first item, even
  // though the elements have been built.
  return ResetChannelList(pList, nReserved, m_strChannelPageID, pPageCallBack, pColumnCallBack, pProvider,
                          nColumnCount, FALSE);
}

// Makes the strip once. On failure the member stays null, which its users test for, and a later
// call may try again.
void CShortToLongVideoControls::_CreatePosterStrip() {
  if (m_pPosterStrip || !GetElement()) return;
  const Geometry g = GetGeometry(m_lColumnCount);
  std::shared_ptr<CMoviesControls> sp;
  if (!NewMoviesControls(sp)) return;
  sp->SetModuleKey(m_strColumnKey);
  // The strip puts its own panel after the player frame in the root row.
  if (!sp->Create(GetElement(), m_spFeedList, kCardKind, kStripRows, m_lColumnCount - g.nStripColumns, m_lColumnCount,
                  0, m_pChannelPageCallBack, m_pInformationProvider, 0, FALSE, m_pColumnPanelCallBack, CString(),
                  TRUE, 0, FALSE)) {
    // A strip that could not be created is torn down and not stored, so m_pPosterStrip holds only
    // one whose Create succeeded.
    sp->Destroy();
    return;
  }
  m_pPosterStrip = std::move(sp);
}

// Binds a list and makes its first item current. The list and the item are set first, because the
// strip, the cover, the player and the item's texts are then filled for them. The unnamed index is
// ignored: a binding starts at item 0.
BOOL CShortToLongVideoControls::ResetChannelList(IRkData* pList, int, const CString& strChannelPageID,
                                                 IChannelPageCallBack* pPageCallBack,
                                                 IColumnPanelCallBack* pColumnCallBack,
                                                 IColumnPanelInformationProvider* pProvider, int nColumnCount,
                                                 BOOL bPlay) {
  static const wchar_t* const kFn = L"CShortToLongVideoControls::ResetChannelList";
  if (!_BeginBinding(pList, strChannelPageID, pPageCallBack, pColumnCallBack, pProvider, nColumnCount)) return FALSE;
  _RegisterObservers();
  _TakePageNames(pPageCallBack);
  m_spFeedList = pList;
  m_spCurrentItem = _ItemAt(0);
  // A null or empty list ends the binding here, after it has replaced the previous list; the
  // strip, layout and player steps below do not run.
  if (!m_spCurrentItem) return FALSE;
  if (m_pPosterStrip)
    m_pPosterStrip->ResetChannelList(m_spFeedList, 0, -1, m_pChannelPageCallBack, m_pColumnPanelCallBack,
                                      m_pInformationProvider, kColumnMode, m_lColumnCount, CString(), 1);
  m_nPlayIndex = 0;
  // Sizes the player frame before the player is made in the next step; a container left from an
  // earlier binding is laid out here too.
  Layout(m_lColumnCount);
  _TryCreatePlayer();
  _LoadCoverImage();
  if (bPlay && _IsCanPlay(TRUE)) _PlayChannelItem(FALSE, FALSE);
  _UpdateItemInfo();
  _UpdateFollowState();
  if (m_bstrVuid.Length()) _CheckFollowUser(m_bstrVuid);
  if (m_pPlayerContainer) {
    CComBSTR bstrHide;
    GetItemCommonAttribute(m_spCurrentItem, bstrHide, L"hidewatchofficialpanel", 12);
    // Only the exact value "1" hides the button; a missing attribute or another value shows it.
    // The null test comes first, so the string is built only from a value that is there.
    m_pPlayerContainer->ShowWatchOfficialButton(bstrHide.m_str && CString(bstrHide.m_str) == L"1" ? 0 : 1);
  }
  FEED_LOG(kFn, L"[%s] leave");
  return TRUE;
}

void CShortToLongVideoControls::_RegisterObservers() {
  AddObservers(m_spObserverService, m_spObserverProxy, kTopics);
}

void CShortToLongVideoControls::ResetParent(IColumnPanelCallBack* pColumnCallBack,
                                            IChannelPageCallBack* pPageCallBack,
                                            IColumnPanelInformationProvider* pProvider) {
  _ReleasePlayerGridParent(pColumnCallBack, pPageCallBack, pProvider);
}


// May run before the strip, the frame or the container exists, since each is tested. The count is
// stored and passed on as given, and only GetGeometry limits it. At 5 columns the player frame
// becomes (5 - 2) * 200 - 20 = 580 by 382.
void CShortToLongVideoControls::Layout(int nColumnCount) {
  if (m_pPosterStrip) m_pPosterStrip->Layout(nColumnCount);
  m_lColumnCount = nColumnCount;
  const Geometry g = GetGeometry(nColumnCount);
  if (m_pPlayerFrame) m_pPlayerFrame->SetSize(g.nPlayerWidth, g.nPlayerHeight);
  if (m_pPlayerContainer) m_pPlayerContainer->Layout(nColumnCount);
}

// Index and offset go back to 0 before the first item is played; the argument is ignored.
void CShortToLongVideoControls::ResetFirstPage(int) {
  SetPlayIndex(0);
  SetOffsetIndex(0, TRUE);
  PlayItemAt(0, 0);
}

// Gives null without a list, for a negative index and for one past the end: with 3 items, 0 to 2
// are looked up and 3 gives null. Callers must test the result.
CComPtr<IRkData> CShortToLongVideoControls::_ItemAt(int nIndex) const {
  CComPtr<IRkData> sp;
  if (m_spFeedList && nIndex >= 0 && nIndex < _ItemCount()) m_spFeedList->GetChildAt(nIndex, &sp);
  return sp;
}

int CShortToLongVideoControls::_ItemCount() const {
  return m_spFeedList ? static_cast<int>(m_spFeedList->GetChildCount()) : 0;
}

CString CShortToLongVideoControls::_GetColumnName() {
  return m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnName() : CString();
}

// These getters lend the column's own pointers, without a reference for the caller. After Destroy
// the frame, image and mask are null, while the default picture and the play background stay until
// the destructor.
IPwElement* CShortToLongVideoControls::GetPlayerFrame() const { return m_pPlayerFrame; }
IPwElement* CShortToLongVideoControls::GetMovieImage() const { return m_pMovieImage; }
IPwElement* CShortToLongVideoControls::GetDefaultPic() const { return m_pDefaultPic; }
IPwElement* CShortToLongVideoControls::GetPlayBackground() const { return m_pPlayBackground; }
IPwElement* CShortToLongVideoControls::GetPlayMask() const { return m_pPlayMaskButton; }

void CShortToLongVideoControls::ReleasePlayerContainer() {
  // Pausing comes first, while the column still has its container.
  _PausePlayer();
  _GiveBackContainer(TRUE);
}

void CShortToLongVideoControls::Destroy() {
  // Further calls do nothing until Create clears the flag.
  if (m_bDestroyed) return;
  m_bDestroyed = TRUE;
  // Registrations go first, before the data and elements that their handlers could use are
  // released.
  _DestroyRegistrations(TRUE);
  m_spCurrentItem.Release();
  m_spUserRecord.Release();
  m_spFeedList.Release();
  // Releasing a reference does not take an element out of its parent, so each is detached while
  // its pointer is still held.
  for (IPwElement* p : std::initializer_list<IPwElement*>{m_pPlayerFrame, m_pMovieImage, m_pPlayMaskButton,
                                                           m_pPlayerCtrlContainer, m_pPlayerErrorButton})
    RemoveFromParent(p);
  m_pPlayerFrame.Release();
  m_pMovieImage.Release();
  m_pPlayMaskButton.Release();
  m_pPlayerCtrlContainer.Release();
  m_pPlayerErrorButton.Release();
  m_pParentElement.Release();
  // The callbacks are dropped last, so the steps above still have them.
  _DropCallbacks();
}
