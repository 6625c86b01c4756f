// The hot-spots column's life: construction, Create with its layout and its
// own elements, Layout for the page's column count, the hover and play-mask
// timers, the parent reset and the teardown.
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"

#include "basalt/RkTimer.h"
#include "com/ModuleNames.h"
#include "ColumnSupport/ElementHelpers.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "CustomControls/LxImageStatic.h"
#include "CustomControls/LxPresentImageStatic.h"
#include "PlayerHost/PlayerCtrlWndParts.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControlsInternal.h"
#include "HotSpotsPlayerControls/UIHotSpotsMovieControls.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "PosterCards/MovieTemplate.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "tallow/FileCoCreateInstance.h"
#include "UtilPw.h"

using namespace hot_spots_internal;

namespace {

// Destroy passes these names to Unadvise, so each must stay the same text under which its sink was
// advised.
constexpr const wchar_t* kFollowSinkName = L"CHotSpotsPlayerMovieControls::CFollowMgrEvent";
constexpr const wchar_t* kSubscriptionSinkName = L"CHotSpotsPlayerMovieControls::CSubscriptionMgrEvent";

// Looks up szName under pParent and asks the element found for the interface T. A null parent, a
// missing name or an interface the element lacks gives no error: sp is simply null afterwards,
// which is why the callers test each element before using it.
template <typename T>
void Bind(IPwElement* pParent, const wchar_t* szName, CComPtr<T>& sp) {
  // Releasing first means a failed lookup leaves null and not an element of an earlier tree.
  sp.Release();
  CComPtr<IPwElement> spFound;
  if (pParent && SUCCEEDED(pParent->FindChild(szName, &spFound)) && spFound)
    spFound->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&sp));
}

// The play mask's fades are of kind 1.
constexpr LONG kPlayMaskFadeKind = 1;

}  // namespace

// Only wires the helpers to this object; the tree, the services and the play-mask interval come
// with Create. The timer and message handlers are bound here once, while the animation handler is
// bound in Create.
CHotSpotsPlayerMovieControls::CHotSpotsPlayerMovieControls()
    : m_timerCallback(this),
      m_messageListener(this),
      m_eventHelper(this),
      m_reporter(SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")),
      m_animEvent(this) {
  // Six layout columns give three cards per row (6 - 3) until Create stores the page's real count.
  // The field belongs to the base class, so it is set here and not in the initializer list.
  m_nColumnCount = 6;
  m_timerCallback->BindOnTimer(&CHotSpotsPlayerMovieControls::OnTimer);
  m_messageListener->BindOnMessage(&CHotSpotsPlayerMovieControls::OnMessage);
  // Attach takes over the reference that CreateInstance returns without adding another. The proxy
  // points back to this column without owning it, so Destroy must clear that owner before the
  // column goes away.
  m_spModelCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(static_cast<IKboModelCallback*>(this)));
}

// Destroy returns at once when it has already run, so an earlier explicit call does no harm. It
// leaves m_spLayout alone, hence the separate reset after it.
CHotSpotsPlayerMovieControls::~CHotSpotsPlayerMovieControls() {
  Destroy();
  m_spLayout.reset();
}

// Works in a fixed order: take over the callbacks, drop an older tree, build and bind the new one,
// add the elements made in code, attach the listeners, get the services, and bind the record last,
// when everything it fills exists. The result is then that of ResetChannelList.
BOOL CHotSpotsPlayerMovieControls::Create(IPwFrame* pParent, IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack,
                                          IChannelPageCallBack* pPageCallBack,
                                          IColumnPanelInformationProvider* pProvider, LONG lColumnIndex,
                                          int nColumnCount) {
  // Arms Destroy again: with the flag still set it would return without releasing what this call
  // builds.
  m_bDestroyed = FALSE;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_pChannelPageCallBack = pPageCallBack;
  if (pPageCallBack) {
    m_strChannelPageID = pPageCallBack->GetChannelPageID();
    m_strChannelName = pPageCallBack->GetChannelReportText();
  }
  m_lColumnIndex = lColumnIndex;
  m_nColumnCount = nColumnCount;
  m_spModuleData = pEntry;

  // A second Create replaces the tree and binds every element again.
  if (m_spRoot) {
    // The listener has to leave the old root before _ReleaseElements drops m_spRoot, the one
    // pointer that tells where it was attached. The cards are given back while their strip still
    // stands.
    if (CComQIPtr<IPwMessageSupporter> sp{m_spRoot}) sp->RemoveMessageListener(m_messageListener.Get());
    m_eventHelper.RemoveAllListeners();
    RecycleMovieTemplate();
    RemoveFromParent(m_spRoot);
    _ReleaseElements();
  }
  // A partly built tree is kept: the elements it lacks stay null.
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIHotSpotsMovieControls>();
  if (m_spLayout) m_spLayout->Create(pParent);
  if (!m_spLayout || !m_spLayout->GetRoot()) {
    // m_spRoot is null here, so a later Create skips the replacing step above and starts from
    // nothing.
    m_spLayout.reset();
    return FALSE;
  }
  CComPtr<IPwFrame> spRoot;
  m_spLayout->GetRoot()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spRoot));
  if (!spRoot) return FALSE;
  m_pFrame.Exchange(spRoot);
  // Remembers the very element the message listener is added to, so that a second Create and
  // Destroy remove it from the same one.
  m_spRoot = GetElement();
  if (CComQIPtr<IPwMessageSupporter> sp{m_spRoot}) sp->AddMessageListener(m_messageListener.Get());
  // Must precede the elements made below: the cover needs m_pImgMovieBG, the avatar m_pImgUser and
  // the video surface m_pPlayerCtrlContainer as the way to their parents.
  _BindElements(m_spRoot);

  // The cover picture over the player area.
  if (CreateLxImageStatic(&m_spCoverImage.p) && m_spCoverImage) {
    CComPtr<IPwFrame> spWrapper = FindChildFramePtr(m_pImgMovieBG, L"imgCoverWrapper");
    m_spCoverImage->Create(spWrapper, nullptr);
    m_spCoverImage->SetSize(kPlayerWidth, kPlayerHeight + 3);
    m_spCoverImage->SetLxImageStaticFlagSlot293(TRUE);
    m_spCoverImage->SetName(L"imgMovieLx");
  }
  // The creator's round avatar.
  if (!m_spAvatar && CreateLxEllipseImageStatic(&m_spAvatar.p) && m_spAvatar) {
    m_spAvatar->Create(m_pImgUser, nullptr);
    m_spAvatar->SetName(L"imgMovieEllipse");
    m_spAvatar->SetSlot(143, PwSlotValue::MakeInt(0));
    m_spAvatar->SetAnchor(L"TOPLEFT");
    // Equal sides of 28 make the ellipse a circle; the margin of 2 sets it in from the top left
    // corner of imgUser.
    m_spAvatar->SetSize(28, 28);
    m_spAvatar->SetMargin(2, 2, 0, 0);
    m_spAvatar->SetEllipseSize(28, 28);
    m_spAvatar->SetSlot(162, PwSlotValue::MakeInt(10));
  }
  // The video surface the player manager presents its frames into.
  if (CreateLxPresentImageStatic(&m_spVideoSurface.p) && m_spVideoSurface) {
    m_spVideoSurface->Create(m_pPlayerCtrlContainer, nullptr);
    m_spVideoSurface->SetSlot(143, PwSlotValue::MakeInt(1));
    // Anchored at two opposite corners, the surface follows the size of the container and needs no
    // SetSize, unlike the cover.
    m_spVideoSurface->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    // The cover bears the same name and differs by its parent, so a lookup of "imgMovieLx" has to
    // start from the right element.
    m_spVideoSurface->SetName(L"imgMovieLx");
    m_spVideoSurface->SetCursor(L"hand");
    m_spVideoSurface->SetSlot(162, PwSlotValue::MakeInt(9));
    m_spVideoSurface->SetHidden(FALSE);
    m_spVideoSurface->SetSlot(176, PwSlotValue::MakeInt(1));
  }
  EnableElement(m_pPrevButton, false);

  using C = CHotSpotsPlayerMovieControls;
  // Follow and subscribe are toggles and are listened to for check changes; the other buttons
  // report clicks. Each is tested first because a partly built tree may lack it.
  if (m_pBtnVhImageText) m_eventHelper.AddEventListener(m_pBtnVhImageText, kEventClick, &C::OnVhInfoClick);
  if (m_pBtnFollow) m_eventHelper.AddEventListener(m_pBtnFollow, kEventCheckChange, &C::OnFavoriteClick);
  if (m_pBtnDownload) m_eventHelper.AddEventListener(m_pBtnDownload, kEventClick, &C::OnDownloadClick);
  if (m_pBtnMainPlayer) m_eventHelper.AddEventListener(m_pBtnMainPlayer, kEventClick, &C::OnMainPlayerClick);
  if (m_pBtnWatchOfficial) m_eventHelper.AddEventListener(m_pBtnWatchOfficial, kEventClick, &C::OnWatchOfficialClick);
  if (m_pBtnRecTag) m_eventHelper.AddEventListener(m_pBtnRecTag, kEventClick, &C::OnTagPageClick);
  if (m_pPrevButton) m_eventHelper.AddEventListener(m_pPrevButton, kEventClick, &C::OnPrevPageClick);
  if (m_pNextButton) m_eventHelper.AddEventListener(m_pNextButton, kEventClick, &C::OnNextPageClick);
  if (m_pBtnNoInterest) m_eventHelper.AddEventListener(m_pBtnNoInterest, kEventClick, &C::OnNoInterestClick);
  if (m_pBtnSubscribe) m_eventHelper.AddEventListener(m_pBtnSubscribe, kEventCheckChange, &C::OnSubscribeClick);
  // These two are always there: a missing one asserts in the helper.
  m_eventHelper.AddEventListener(m_spCoverImage, kEventClick, &C::OnCoverClick);
  m_eventHelper.AddEventListener(m_pPlayerCtrlContainer, kEventClick, &C::OnPlayerAreaClick);
  if (m_pPlayerCtrlContainer) {
    // One handler serves both events: this form of listener passes the event id, by which
    // OnPlayerAreaPointer tells entering from leaving.
    m_eventHelper.AddEventListenerFull(m_pPlayerCtrlContainer, kEventPointerEnter, &C::OnPlayerAreaPointer);
    m_eventHelper.AddEventListenerFull(m_pPlayerCtrlContainer, kEventPointerLeave, &C::OnPlayerAreaPointer);
  }
  // Destroy drops the handler: each Create binds it again.
  m_animEvent->BindOnEvent(&C::OnAnimEvent);

  // Kept over repeated Creates and released in Destroy. The result is not checked: on failure the
  // pointer stays null, so users of the service must test it.
  if (!m_spPicService)
    FileCoCreateInstance(kDromelModuleName, CLSID_PicDownloadService, nullptr, CLSCTX_ALL,
                         __uuidof(IPicDownloadService), reinterpret_cast<void**>(&m_spPicService));
  // The managers come before the record is bound, because without a manager the question about the
  // creator's subscription is not asked at all.
  _InitSubscriptionMgr();
  _InitFollowMgr();
  _InitLogin();

  // Erased first so that a second Create does not leave two intervals running. The mask is polled
  // every 500 ms because the player can move to or from this column without any pointer event
  // here.
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), TIME_ID_PLAY_MASK);
  RkTimer::SetInterval(500, m_timerCallback.Get(), TIME_ID_PLAY_MASK);
  return ResetChannelList(pEntry, FALSE, m_strChannelPageID, pPageCallBack, pColumnCallBack, pProvider,
                          m_nColumnCount);
}

// The order of the lines matters: a parent must be bound before its children. For example imgUser
// is reached through PlayerMovieFrame, BottomPlayerFrame, vhImageTextStackPanel, btn_vhImageText
// and VhImageFrame; placed above any of these it would be null after Create. The play mask is not
// looked up here, as _RefreshPlayMask makes it.
void CHotSpotsPlayerMovieControls::_BindElements(IPwElement* pRoot) {
  // Each element is looked up in its own parent: without the parent it stays null.
  Bind(pRoot, L"HotSpotsMovieFrame", m_pHotSpotsMovieFrame);
  Bind(m_pHotSpotsMovieFrame, L"HotSpotsPlayerMoviePanel", m_pHotSpotsPlayerMoviePanel);
  Bind(m_pHotSpotsMovieFrame, L"PlayerMovieFrame", m_pPlayerMovieFrame);
  Bind(m_pHotSpotsMovieFrame, L"PlayerRightFrame", m_pPlayerRightFrame);
  Bind(m_pHotSpotsMovieFrame, L"HotSpotsTopPanel", m_pHotSpotsTopPanel);
  Bind(m_pHotSpotsTopPanel, L"AutoPlayPanel", m_pAutoPlayPanel);
  Bind(m_pPlayerMovieFrame, L"BottomPlayerFrame", m_pBottomPlayerFrame);
  Bind(m_pPlayerRightFrame, L"PlayerRightPanel", m_pPlayerRightPanel);
  Bind(m_pPlayerRightPanel, L"RecomMovieStackPanel", m_pRecomMovieStackPanel);
  Bind(m_pPlayerMovieFrame, L"imgMovieBG", m_pImgMovieBG);
  Bind(m_pImgMovieBG, L"defaultpic", m_pDefaultPic);
  Bind(m_pImgMovieBG, L"imgCaptureBG", m_pImgCaptureBG);
  Bind(m_pPlayerMovieFrame, L"PlayerCtrlContainer", m_pPlayerCtrlContainer);
  Bind(m_pImgMovieBG, L"Top_PlayerWrapperBG", m_pTopPlayerWrapperBG);
  Bind(m_pTopPlayerWrapperBG, L"txtTitleName", m_pTxtTitleName);
  Bind(m_pBottomPlayerFrame, L"vhImageTextStackPanel", m_pVhImageTextStackPanel);
  Bind(m_pVhImageTextStackPanel, L"btn_vhImageText", m_pBtnVhImageText);
  Bind(m_pBtnVhImageText, L"VhImageFrame", m_pVhImageFrame);
  Bind(m_pVhImageFrame, L"imgUser", m_pImgUser);
  Bind(m_pVhImageTextStackPanel, L"btn_subscribe", m_pBtnSubscribe);
  Bind(m_pBottomPlayerFrame, L"btn_follow", m_pBtnFollow);
  Bind(m_pBottomPlayerFrame, L"btn_download", m_pBtnDownload);
  Bind(m_pBottomPlayerFrame, L"btn_mainPlayer", m_pBtnMainPlayer);
  Bind(m_pBottomPlayerFrame, L"btn_watchOfficial", m_pBtnWatchOfficial);
  Bind(m_pBottomPlayerFrame, L"btn_recTag", m_pBtnRecTag);
  Bind(m_pAutoPlayPanel, L"PrevNextPanel", m_pPrevNextPanel);
  Bind(m_pAutoPlayPanel, L"btn_noInsterest", m_pBtnNoInterest);
  Bind(m_pPrevNextPanel, L"prevButton", m_pPrevButton);
  Bind(m_pPrevNextPanel, L"nextButton", m_pNextButton);
  Bind(m_pPrevNextPanel, L"CurNumText", m_pCurNumText);
  Bind(m_pPrevNextPanel, L"TotalNumText", m_pTotalNumText);
  Bind(m_pAutoPlayPanel, L"titlePlayPanel", m_pTitlePlayPanel);
  Bind(m_pTitlePlayPanel, L"ColumnTitle", m_pColumnTitle);
}

// Detaches and releases the elements, both the bound ones and those made in code. The fade is
// stopped first because it works on the play mask. An element newly added to the class belongs in
// this list too, or it would keep a part of the old tree alive after a second Create.
void CHotSpotsPlayerMovieControls::_ReleaseElements() {
  if (m_spPlayMaskFade) m_spPlayMaskFade->Stop();
  m_spPlayMaskFade.Release();
  // The fold runs over its arguments from left to right and detaches each element before releasing
  // it. Null entries pass through RemoveFromParent as well.
  auto drop = [](auto&... sp) { ((RemoveFromParent(sp), sp.Release()), ...); };
  drop(m_pHotSpotsMovieFrame, m_pHotSpotsPlayerMoviePanel, m_pPlayerMovieFrame, m_pBottomPlayerFrame,
       m_pPlayerRightFrame, m_pPlayerRightPanel, m_pRecomMovieStackPanel, m_pAutoPlayPanel, m_pHotSpotsTopPanel,
       m_pImgMovieBG, m_spCoverImage, m_pDefaultPic, m_pImgCaptureBG, m_pPlayMask, m_pImgUser, m_pBtnSubscribe,
       m_pBtnFollow, m_pBtnDownload, m_pBtnMainPlayer, m_pBtnWatchOfficial, m_spAvatar, m_pPlayerCtrlContainer,
       m_pBtnNoInterest, m_spVideoSurface, m_pCurNumText, m_pTotalNumText, m_pBtnVhImageText,
       m_pVhImageTextStackPanel, m_pTitlePlayPanel, m_pPrevNextPanel, m_pTxtTitleName, m_pTopPlayerWrapperBG,
       m_pVhImageFrame, m_pBtnRecTag, m_pPrevButton, m_pNextButton, m_pColumnTitle);
  m_spRoot.Release();
}

// First cuts off whatever could call back (timers, model proxy, listeners, pictures, manager
// sinks), then lets go of the data and elements, so that no callback meets a half-released column.
// The flag set at the top makes further calls do nothing and also stops OnMessage.
void CHotSpotsPlayerMovieControls::Destroy() {
  if (m_bDestroyed) return;
  m_bDestroyed = TRUE;
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  m_timerCallback->UnbindAll();
  // An answer to a feedback request may still arrive later; with no owner the proxy no longer
  // leads to this column.
  if (m_spModelCallbackProxy) m_spModelCallbackProxy->SetOwner(nullptr);
  m_eventHelper.RemoveAllListeners();
  if (m_spRoot) {
    if (CComQIPtr<IPwMessageSupporter> sp{m_spRoot}) sp->RemoveMessageListener(m_messageListener.Get());
  }
  m_messageListener->UnbindAll();
  if (m_spPicService) {
    // Pending downloads hold this column as their callback, so they are cancelled while the
    // service pointer is still there.
    m_spPicService->CancelPictures(static_cast<IPicDataCallback*>(this));
    m_spPicService.Release();
  }
  if (m_spFollowMgr) CFollowMgrEvent::Unadvise(m_spFollowMgr, kFollowSinkName);
  m_spFollowMgr.Release();
  if (m_spSubscriptionMgr) CSubscriptionMgrEvent::Unadvise(m_spSubscriptionMgr, kSubscriptionSinkName);
  m_spSubscriptionMgr.Release();
  if (m_spLogin) CMivoAppLoginEvent::Unadvise(m_spLogin, L"CSubscriptionMgr::CMivoAppLoginEvent");
  m_spLogin.Release();
  m_spModuleData.Release();
  m_spItem.Release();
  m_spHeadItem.Release();
  m_spVhInfo.Release();
  m_spPlayData.Release();
  m_spCurPlayItem.Release();
  // Has to run before m_pChannelPageCallBack is cleared below, since the cards go back to the
  // page's pool.
  RecycleMovieTemplate();
  m_arrRightPlayerPos.clear();
  m_animEvent->UnbindAll();
  _ReleaseElements();
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  // The root stays until the destructor.
  ForgetColumn();
}

void CHotSpotsPlayerMovieControls::ResetParent(IChannelPageCallBack* pPageCallBack,
                                               IColumnPanelCallBack* pColumnCallBack,
                                               IColumnPanelInformationProvider* pProvider) {
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), TIME_ID_HOVER_CHECK);
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), TIME_ID_PLAY_MASK);
  // The cards go back to the pool of the page the column leaves.
  RecycleMovieTemplate();
  // The qualified name is essential: this class overrides ResetParentFrame to call ResetParent, so
  // a plain call would recurse without end.
  CColumnPlayerContentFrame::ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  SetColumnPanelInfomationProvider(pProvider);
  // -1 stands for no card on the player; an index from the former page would mean nothing on the
  // next one.
  m_nCurPlayIndex = -1;
}

// The player and its gap take 580 + 20 = 600 pixels, three columns of 200, and the rest goes to
// cards: 4 columns give 1 per row, 6 give 3, 8 give 5. Any other count gives 0, so callers must
// not divide by the result unchecked.
int CHotSpotsPlayerMovieControls::_CardsPerRow() const {
  return m_nColumnCount >= 4 && m_nColumnCount <= 8 ? m_nColumnCount - 3 : 0;
}

void CHotSpotsPlayerMovieControls::Layout(int nColumnCount) {
  // The cast turns a negative count into a huge one, so a single comparison rejects both ends.
  // Counts from 0 to 3 pass, but lay out no cards. Without a record nothing is placed and the old
  // count stays.
  if (static_cast<unsigned>(nColumnCount) > 8u || !m_spModuleData) return;
  m_nColumnCount = nColumnCount;
  // Six columns give 6 * 200 + 20 = 1220 pixels.
  const LONG w = nColumnCount * 200 + kGap;
  // A column that is not the page's first stands 10 pixels lower; the same offset goes into top
  // below, so player and strip move with the title row.
  const LONG t = m_pColumnPanelCallBack && m_pColumnPanelCallBack->IsFirstColumnOfPage() ? 0 : 10;
  // The bottom bar keeps its room also where the account page hides it.
  const LONG cyBottomBar = kBottomBarHeight;
  if (IPwElement* pRoot = GetElement()) pRoot->SetSize(w, kTitleRowHeight + 24 + cyBottomBar + kPlayerHeight);
  if (m_pHotSpotsTopPanel) {
    m_pHotSpotsTopPanel->SetMargin(0, t, 0, 0);
    m_pHotSpotsTopPanel->SetSize(w, kTitleRowGap + kTitleRowHeight);
  }
  if (m_pAutoPlayPanel) {
    // The title row spans the room its margins leave: W wide, the pager and
    // the no-interest button would stand 20 px past the top panel.
    m_pAutoPlayPanel->SetMargin(kGap, 0, kGap, kTitleRowGap);
    m_pAutoPlayPanel->SetSize(w - 2 * kGap, kTitleRowHeight);
  }
  const LONG top = kTitleRowGap + kTitleRowHeight + t;
  if (m_pHotSpotsPlayerMoviePanel) {
    m_pHotSpotsPlayerMoviePanel->SetMargin(kGap, top, 0, 0);
    m_pHotSpotsPlayerMoviePanel->SetSize(kPlayerWidth, kPlayerHeight + cyBottomBar);
  }
  const int k = _CardsPerRow();
  const LONG cyText = m_bIsAccountPage ? kAccountCardTextHeight : kCardTextHeight;
  // Two rows with one gap between them: 2 * (100 + 77 + 20) - 20 = 374, the same as the player
  // panel's 326 + 48. On the account page it is 2 * (100 + 52 + 20) - 20 = 324. Changing one of
  // these heights alone breaks the common bottom edge.
  const LONG stripHeight = 2 * (kCardPicHeight + cyText + kGap) - kGap;
  if (m_pPlayerRightFrame) {
    m_pPlayerRightFrame->SetMargin(0, top, 0, 0);
    m_pPlayerRightFrame->SetSize(200 * k, stripHeight);
  }
  if (m_pRecomMovieStackPanel) {
    m_pRecomMovieStackPanel->BeginUpdate();
    m_pRecomMovieStackPanel->SetSlot(172, PwSlotValue::MakeInt(1));
  }
  // Also guards the division and remainder by k below.
  if (k > 0) {
    for (int i = 0; i < GetCardCount(); ++i) {
      CMovieTemplate* pCard = GetCard(i);
      if (!pCard) continue;
      pCard->LayoutHotSpotsCard(kCardPicWidth, kCardPicHeight, kCardPicWidth, cyText);
      // The gaps are left and top margins, left out in the first column and the first row. With k
      // = 3, card 0 gets 0 and 0, card 2 gets 20 and 0, card 3 gets 0 and 20, card 4 gets 20 and
      // 20.
      pCard->SetRect(RECT{i % k ? kGap : 0, i / k ? kGap : 0, 0, 0});
      pCard->SetHotSpotsTitleStyle(nColumnCount);
    }
  }
  if (m_pRecomMovieStackPanel) {
    m_pRecomMovieStackPanel->SetSlot(172, PwSlotValue::MakeInt(0));
    m_pRecomMovieStackPanel->SetSlot(198, PwSlotValue::MakeInt(0));
    m_pRecomMovieStackPanel->EndUpdate();
  }
  if (m_spCoverImage) {
    // The picture now on the cover is read back and set again after the sizing; a cover without a
    // source is left as it is.
    const PwElementString source = GetPwElementString(m_spCoverImage, CString());
    if (!source.strText.IsEmpty()) _SetCoverImage(source.strText);
  }
  // Comes last, when m_nColumnCount already holds the new count from which _CardsPerRow works.
  _UpdatePager(FALSE);
}

void CHotSpotsPlayerMovieControls::OnSwitchChannelPage(BOOL bShow) {
  CColumnPlayerContentFrame::OnSwitchChannelPage(bShow);
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->NotifyHotSpotsPlayerVisibility(bShow != FALSE);
}

IPwElement* CHotSpotsPlayerMovieControls::GetVideoSurface() const { return m_spVideoSurface; }

// The pointer is over the player when the cursor lies in its container or
// the pointer entered the container and has not left it: the player is drawn
// inside the column's tree, not in a window of its own, so moving onto it
// never makes the column's root lose the mouse and check again.
BOOL CHotSpotsPlayerMovieControls::_IsCursorInPlayer() {
  if (!m_pPlayerCtrlContainer) return TRUE;
  if (m_bPointerInPlayer) return TRUE;
  return IsCursorOverElement(m_pPlayerCtrlContainer) ? TRUE : FALSE;
}

// Entering runs the hover check at once. Leaving just clears the flag: the mask follows at the
// next 500 ms tick and the page at the next hover check.
void CHotSpotsPlayerMovieControls::OnPlayerAreaPointer(LONG nEventId, IPwElement*, IRkData*) {
  m_bPointerInPlayer = nEventId == kEventPointerEnter;
  if (m_bPointerInPlayer) OnTimer(TIME_ID_HOVER_CHECK);
}

// The no-interest feedback's answer is not read.
STDMETHODIMP CHotSpotsPlayerMovieControls::OnRequestFinish(int, ULONG, BOOL, BSTR, LONG, BSTR) { return 0; }

// Without a panel the column index reads 0 and could equal that of a player on column 0; the test
// of the panel pointer after the comparison keeps this from counting as a match.
BOOL CHotSpotsPlayerMovieControls::_IsPlayerOnThisColumn() {
  const int nPlayer = m_pChannelPageCallBack ? m_pChannelPageCallBack->GetHotSpotPlayerIndex() : -1;
  const LONG lColumn = m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnIndex() : 0;
  return nPlayer == lColumn && m_pColumnPanelCallBack && m_pColumnPanelCallBack->IsHotSpotsPlayerActive();
}

HRESULT CHotSpotsPlayerMovieControls::OnMessage(IPwElement*, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (!pArg || m_bDestroyed) return S_OK;
  if (pArg->uMsg == PwMsg::MouseEnter) {
    OnTimer(TIME_ID_HOVER_CHECK);
  } else if (pArg->uMsg == PwMsg::MouseLeave) {
    // The page hears about the leave a second later.
    RkTimer::EraseTimerCallback(m_timerCallback.Get(), TIME_ID_HOVER_CHECK);
    // Each leave restarts the one-second wait, since the older timeout was erased. Entering again
    // does not cancel it, but the check reads the pointer's place anew when it fires, so a pointer
    // that is back over the player still counts as hovering.
    RkTimer::SetTimeout(1000, m_timerCallback.Get(), TIME_ID_HOVER_CHECK);
  }
  return S_OK;
}

HRESULT CHotSpotsPlayerMovieControls::OnTimer(UINT nTimerId) {
  switch (nTimerId) {
    case TIME_ID_HOVER_CHECK:
      if (!m_pPlayerCtrlContainer) break;
      // The page gets 1 when the pointer is over the player area and the player is on this column.
      // In other cases it gets 0, also from a column that does not hold the player.
      if (m_pChannelPageCallBack)
        m_pChannelPageCallBack->SetHotSpotsHover(_IsCursorInPlayer() && _IsPlayerOnThisColumn() ? 1 : 0);
      _RefreshPlayMask();
      break;
    case TIME_ID_PLAY_MASK:
      _RefreshPlayMask();
      break;
    default:
      break;
  }
  return S_OK;
}

// Brings the mask in line with two facts: the pointer is over the player area, and the player is
// not on this column. Called from both timers, it compares the wish with m_bPlayMaskShown and acts
// on a change. The mask is made on the first call that finds its parent; if that fails, the next
// call tries again.
void CHotSpotsPlayerMovieControls::_RefreshPlayMask() {
  if (!m_pPlayMask && m_pImgMovieBG) {
    CComPtr<IPwButton> spMask;
    if (CreateCoreObject<IPwButton>(&spMask.p) && spMask &&
        SUCCEEDED(spMask->Create(m_pImgMovieBG, nullptr))) {
      spMask->SetStyle(L"hotspots_playmaskImage_big");
      spMask->SetHidden(TRUE);
      m_pPlayMask = spMask.p;
    }
  }
  const BOOL bInside = _IsCursorInPlayer();
  const BOOL bHere = _IsPlayerOnThisColumn();
  const BOOL bWanted = bHere ? FALSE : bInside;
  // While the player is active, a mask still visible counts as shown, whatever the flag says. Say
  // a fade out has cleared the flag and alpha is at 120 when play starts here: the flag turns TRUE
  // again, differs from the wish FALSE, and the branch for this column removes the mask at once.
  if (m_pPlayMask && m_pColumnPanelCallBack && m_pColumnPanelCallBack->IsHotSpotsPlayerActive()) {
    LONG nAlpha = 0;
    m_pPlayMask->GetAlpha(&nAlpha);
    if (nAlpha > 0) m_bPlayMaskShown = TRUE;
  }
  // Without this return each 500 ms tick would start the fade afresh.
  if (bWanted == m_bPlayMaskShown) return;
  // With no mask to draw, the state is still recorded.
  if (!m_pPlayMask) {
    m_bPlayMaskShown = bWanted;
    return;
  }
  if (bWanted) {
    // Made hidden: shown for its fade in.
    m_pPlayMask->SetHidden(FALSE);
    player_ctrl::StartAlphaFadeOfKind(m_spPlayMaskFade, m_pPlayMask, 255, kPlayMaskFadeKind);
    m_bPlayMaskShown = TRUE;
    return;
  }
  if (bHere) {
    // Gone at once, and hidden: over the playing video it would take its clicks.
    if (m_spPlayMaskFade) m_spPlayMaskFade->Stop();
    // The fade is stopped and dropped before alpha is set, as a running one would go on writing
    // its own values over the 0.
    m_spPlayMaskFade.Release();
    m_pPlayMask->SetAlpha(0);
    m_pPlayMask->SetHidden(TRUE);
  } else {
    player_ctrl::StartAlphaFadeOfKind(m_spPlayMaskFade, m_pPlayMask, 0, kPlayMaskFadeKind);
  }
  m_bPlayMaskShown = FALSE;
}
