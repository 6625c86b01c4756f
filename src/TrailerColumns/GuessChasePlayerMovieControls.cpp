// The guess-chase column: its layout, the show's information panel, the
// episode buttons with their tag marks, the steps over the show's videos,
// its play rights and the watched position. Playing, the container and the
// host events are the trailer column's.
#include "TrailerColumns/GuessChasePlayerMovieControls.h"

#include "AccountPage/AccountUserFrame.h"
#include "basalt/PlatformResets.h"
#include "basalt/RkTimer.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "ColumnSupport/LayoutPropertySetters.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "InternalInclude/GlobalKeys.h"
#include "ClientServices/PicDataNode.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "Reports/VideoPlayStat.h"
#include "ledger/Business.h"
#include "mivobase/MivoBase.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "TrailerColumns/PlayerMovieControlsInternal.h"
#include "TrailerColumns/UIGuessChasingPlayerBtn.h"
#include "TrailerColumns/UIGuessChasingPlayerPanel.h"
#include "tallow/ClientInfo.h"
#include "UtilPw.h"
#include "win/Windows.h"

using namespace player_movie_internal;

namespace {

// Names this column in the click reports that _GuessReport sends. The previous and next arrows
// report under their own module text instead.
constexpr LPCWSTR kModule = L"剧集相关通栏";
// The kind of the tag pictures' requests.
constexpr LONG kPicKindTag = 1;
// The lit title colour, for a selected button and also for the one under the pointer. kTitleNormal
// is for all other buttons.
constexpr DWORD kTitleSelected = 0xFFFF5C38;
constexpr DWORD kTitleNormal = 0xFF999999;

CString Attr(IRkData* pItem, LPCWSTR szName) { return rk_record::Text(pItem, szName); }

CString TypeOf(IRkData* pItem) { return Attr(pItem, L"type"); }

// The tooltip repeats the text, so a title cut off by its line width can still be read in full. A
// null element is skipped, which lets callers pass members the layout did not provide.
void SetText(IPwStatic* p, const CString& s) {
  if (!p) return;
  p->SetText(s.GetString());
  p->SetToolTip(s.GetString());
}

// An item's second child, at index 1, is its tag record. The result is null for a null item or one
// with fewer than two children, and callers test for that.
CComPtr<IRkData> TagOf(IRkData* pItem) {
  CComPtr<IRkData> sp;
  if (pItem && pItem->GetChildCount() > 1) pItem->GetChildAt(1, &sp);
  return sp;
}

// One element can be reached through different interface pointers, so two pointers are compared by
// identity and not directly.
IPwElement* Identity(IPwElement* p) { return lx_meta::PwElementIdentity(p); }

// The delayed create-and-play retries of every guess-chase column of the
// process; never reset (a new platform starts the process over).
int& ClassCreateRetries() {
  // A function-local static is built on first use, so the reset object below can refer to it
  // whatever the order of static initialisation.
  static int n = 0;
  return n;
}
const lx::plat::ScopedPlatformReset g_createRetriesReset("guess-chase create retries", [] { ClassCreateRetries() = 0; });
// The definition of the play commands of every guess-chase column.
CString& ClassDefinition() {
  static CString s;
  return s;
}
const lx::plat::ScopedPlatformReset g_definitionReset("guess-chase definition", [] { ClassDefinition().Empty(); });

}  // namespace

CGuessChasePlayerMovieControls::CGuessChasePlayerMovieControls()
    : CPlayerMovieControlsBase(L"CGuessChasePlayerMovieControls"),
      m_spBtnEventListener(this) {
  // The button listener is bound before any button exists. _CreateMutilMoviesButtons later
  // registers this same listener on the parts of every button.
  m_spBtnEventListener->BindOnPwEvent(&CGuessChasePlayerMovieControls::OnMutilMovieButtonEvent);
  // Nothing registered for this object before stays registered.
  _RemoveObserverEverywhere();
  m_bReadsPlayCache = FALSE;
  m_bCoverReplaysImageItems = FALSE;
  m_bTopLimitFollowsTopPanel = FALSE;
  m_bPlayOfficialEnterHidesPicture = FALSE;
  m_bSourceIsFullStatistics = TRUE;
  m_bItemHidesWatchOfficial = FALSE;
  m_bPlayTakesWatchOfficialText = FALSE;
  m_bPlayMaskFromCore = TRUE;
  m_nObservedTopics = 5;
  m_bObservesOnBinding = FALSE;
  m_bStartsAtWatchedPosition = TRUE;
  m_nBindingStopsTimer = TIME_ID_LIST_REFRESH;
}

// Returns a reference to the process-wide counter, so a change made through one column is seen by
// all the others. _Definition shares its string in the same way.
int& CGuessChasePlayerMovieControls::_CreateRetries() { return ClassCreateRetries(); }

CString& CGuessChasePlayerMovieControls::_Definition() { return ClassDefinition(); }

CGuessChasePlayerMovieControls::~CGuessChasePlayerMovieControls() {
  // Destroy must run here, while the object is still of this class: in a base destructor, virtual
  // calls would no longer reach the overrides above and below.
  Destroy();
  // _DestroyElements leaves the description title and the play button alone, so their references
  // are given up here.
  m_spMovieInfoTitle.Release();
  m_spPlayButton.Release();
  // Unbinding cuts the listener's way back to this object before the layouts go, so a late button
  // event cannot call into a half-destroyed column.
  m_spBtnEventListener->UnbindAll();
  // The button layouts are held until this point; _DestroyMutilMoviesButtons empties the element
  // lists but not this one.
  m_vecBtnLayouts.clear();
  m_spLayout.reset();
}

BOOL CGuessChasePlayerMovieControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                            IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                            int nPlayerColumnCount, IColumnPanelInformationProvider* pProvider) {
  (void)nPlayerColumnCount;  // the layout takes the panel's column count
  // The count is cut to the list before the base binds it; a null list gives 0. _OnListBound sets
  // it anew from the bound list.
  m_nItemCount = pList ? std::min(m_nItemCount, pList->GetChildCount()) : 0;
  // The shared column's strip count is the trailer's: it stays as it is.
  const BOOL bBound = CPlayerMovieControlsBase::Create(pParent, pList, strChannelPageID, pColumnCallBack, pPageCallBack,
                                                       pProvider, CPlayerMovieControlsBase::m_nColumnCount);
  // Sizes are set after a successful binding, because Layout also fills the button texts and needs
  // the bound list and the item offset. Without a column callback the last known column count is
  // used.
  if (bBound) Layout(m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnCount() : m_nColumnCount);
  return bBound;
}

// The caller's column count and flag are ignored: the base gets its own count and TRUE, and the
// width comes from the panel's callback afterwards, as in Create.
BOOL CGuessChasePlayerMovieControls::ResetChannelList(IRkData* pList, int, BOOL,
                                                      IColumnPanelCallBack* pColumnCallBack,
                                                      IChannelPageCallBack* pPageCallBack) {
  // The binding takes the callbacks through SetCallBacks: the column stops
  // and gives its container back, and takes one again when it may have it.
  // A new list starts over: the watched video is looked up again.
  const BOOL bBound =
      CPlayerMovieControlsBase::ResetChannelList(pList, CPlayerMovieControlsBase::m_nColumnCount, TRUE, pColumnCallBack,
                                                 pPageCallBack);
  if (bBound) Layout(m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnCount() : m_nColumnCount);
  return bBound;
}

void CGuessChasePlayerMovieControls::SetCallBacks(IColumnPanelCallBack* pColumnCallBack,
                                                  IChannelPageCallBack* pPageCallBack) {
  // A destroyed column has no timer, control or container left to give back, but the new callbacks
  // are still stored below.
  if (!m_bDestroyed) {
    // The delayed creation is cancelled first, so it cannot bring a container back after the
    // release. Hiding and releasing then run before ResetParent, while the old callbacks are still
    // in place.
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEAD);
    _OnShowControl(FALSE);
    _ReleaseContainer();
  }
  // Stores both, reads the page's and the module's ids and stops the timers.
  ResetParent(pColumnCallBack, pPageCallBack, m_pInformationProvider);
}

void CGuessChasePlayerMovieControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                                      IColumnPanelCallBack* pColumnCallBack,
                                                      IColumnPanelInformationProvider* pProvider) {
  CColumnPlayerContentFrame::ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  // The provider is kept before SetCallBacks runs, because that method passes
  // m_pInformationProvider on to ResetParent. Note that SetCallBacks takes the two callbacks in
  // the opposite order to this method.
  _KeepProvider(pProvider);
  SetCallBacks(pColumnCallBack, pPageCallBack);
}

void CGuessChasePlayerMovieControls::_DestroyElements() {
  // The buttons go first: they are children of m_spMutilMovieBtnPanel, which is dropped further
  // down, and their listeners have to be removed while they are still held.
  _DestroyMutilMoviesButtons();
  // A generic lambda, because the members are smart pointers to different interfaces.
  auto drop = [](auto& sp) { RemoveFromParentAndRelease(sp); };
  drop(m_spImgMovie);
  drop(m_spDefaultPic);
  drop(m_spImgCapture);
  drop(m_spImgCaptureBG);
  drop(m_spPlayerCtrlContainer);
  drop(m_spPlayMaskButton);
  drop(m_spBtnPlayOfficial);
  drop(m_spBtnPrev);
  drop(m_spBtnNext);
  drop(m_spPlayerError);
  drop(m_spMovieInfoPanel);
  drop(m_spSubTitlePanel);
  drop(m_spTxtTitle);
  drop(m_spUpdateTitle);
  drop(m_spWatchHistoryTitle);
  drop(m_spMutilMovieBtnPanel);
  drop(m_spPlayerRightFrame);
  drop(m_spLineImage);
  drop(m_spDefaultMovieInfoPanel);
  drop(m_spMoreButton);
}

std::shared_ptr<lx_meta::pw::UILayoutElement> CGuessChasePlayerMovieControls::_MakeLayout() {
  // The member shares ownership with the returned pointer, so the layout outlives the caller's
  // copy and stays until the destructor resets it.
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIGuessChasingPlayerPanel>();
  return m_spLayout;
}

bool CGuessChasePlayerMovieControls::_BuildLayout(lx_meta::pw::UILayoutElement& layout, IPwElement* pParent) {
  return _BuildUnderFrame(layout, pParent);
}

// Looks the elements up from the outside in, each below its nearest named panel. If a panel is
// missing, the members under it stay as they were, so the methods using them test for null first.
void CGuessChasePlayerMovieControls::_OnLayoutBound(IPwElement* pRoot) {
  FindChild<IPwElement>(pRoot, L"PlayerRightFrame", m_spPlayerRightFrame);
  if (m_spPlayerRightFrame) FindChild<IPwElement>(m_spPlayerRightFrame, L"movieInfoPanel", m_spMovieInfoPanel);
  if (IPwElement* pInfo = m_spMovieInfoPanel) {
    FindChild<IPwStatic>(pInfo, L"txtTitle", m_spTxtTitle);
    FindChild<IPwElement>(pInfo, L"subTitlePanel", m_spSubTitlePanel);
    if (IPwElement* pSub = m_spSubTitlePanel) {
      FindChild<IPwStatic>(pSub, L"updateTitle", m_spUpdateTitle);
      FindChild<IPwStatic>(pSub, L"watchHistoryTitle", m_spWatchHistoryTitle);
      FindChild<IPwElement>(pSub, L"lineImage", m_spLineImage);
    }
    FindChild<IPwElement>(pInfo, L"mutilMovieBtnPanel", m_spMutilMovieBtnPanel);
    FindChild<IPwElement>(pInfo, L"defaultMovieInfoPanel", m_spDefaultMovieInfoPanel);
    if (IPwElement* pDefault = m_spDefaultMovieInfoPanel) {
      FindChild<IPwStatic>(pDefault, L"movieInfoTitle", m_spMovieInfoTitle);
      FindChild<IPwButton>(pDefault, L"PlayButton", m_spPlayButton);
    }
    FindChild<IPwButton>(pInfo, L"moreButton", m_spMoreButton);
  }
  // The more button, the title and the play button all do the same thing: they open the show
  // through OnOpenOfficialClick.
  IPwElement* const opens[] = {m_spMoreButton, m_spTxtTitle, m_spPlayButton};
  for (IPwElement* p : opens)
    if (p) _AddEventHandler(p, kEventClick, &CGuessChasePlayerMovieControls::OnOpenOfficialClick);
  // Comes last because the buttons are created inside m_spMutilMovieBtnPanel, which was looked up
  // above.
  _CreateMutilMoviesButtons();
}

// --- episode buttons -----------------------------------------------------------

int CGuessChasePlayerMovieControls::ButtonWidth(int nColumnCount) {
  // Three buttons have to fit the right frame that Layout computes. With 4 columns it is 4 * 200 -
  // 20 - 410 = 370 wide and the buttons take 357; with 5 it is 570 and they fill it exactly; with
  // 6 it is 770 and they take 756. Change these widths together with the sums in Layout.
  if (nColumnCount <= 4) return 119;
  if (nColumnCount == 5) return 190;
  return 252;
}

void CGuessChasePlayerMovieControls::_CreateMutilMoviesButtons() {
  IPwElement* const pPanel = m_spMutilMovieBtnPanel;
  // Existing buttons are kept, so a second call adds none. After _DestroyMutilMoviesButtons has
  // emptied the root list, the buttons can be created again.
  if (!m_vecBtnRoot.empty() || !pPanel) return;
  for (int i = 0; i < m_nMaxBtnCount; ++i) {
    auto spLayout = lx_meta::pw::MakeUIElement<ui::UIGuessChasingPlayerBtn>();
    // A button that cannot be built is left out altogether, so there may be fewer than
    // m_nMaxBtnCount and the loops go by the list sizes.
    if (!spLayout || !spLayout->Create(pPanel) || !spLayout->GetRoot()) continue;
    IPwElement* pRoot = spLayout->GetRoot();
    CComPtr<IPwButton> spRoot;
    CComPtr<IPwElement> spPanel, spLeft, spIcon;
    CComPtr<IPwStatic> spTitle;
    CComPtr<IPwImageStatic> spSubscript;
    CComPtr<IPwButton> spMain;
    pRoot->QueryInterface(__uuidof(IPwButton), reinterpret_cast<void**>(&spRoot));
    FindChild<IPwElement>(pRoot, L"btnPanel", spPanel);
    FindChild<IPwElement>(pRoot, L"leftPanel", spLeft);
    FindChild<IPwElement>(pRoot, L"playIconImage", spIcon);
    FindChild<IPwStatic>(pRoot, L"btnTitle", spTitle);
    FindChild<IPwImageStatic>(pRoot, L"subscriptImage", spSubscript);
    FindChild<IPwButton>(pRoot, L"mainPlayer", spMain);
    // Pointer moves and clicks inside the button reach the column through
    // its panel: they recompute every button's hover look.
    if (CComQIPtr<IPwMessageSupporter> s{spPanel.p}) s->AddMessageListener(m_spParentVisibleListener.Get());
    // A part that was not found is skipped, as the query on a null pointer yields null.
    auto listen = [this](IPwElement* p, std::initializer_list<LONG> ids) {
      if (CComQIPtr<IPwEventSupporter> s{p})
        for (LONG id : ids) s->AddEventListener(id, m_spBtnEventListener.Get());
    };
    listen(spRoot, {kEventClick});
    // Enter and leave are wanted from the panel and the title alone, for the title colour. The
    // other parts report clicks.
    listen(spPanel, {kEventClick, kEventEnter, kEventLeave});
    listen(spTitle, {kEventClick, kEventEnter, kEventLeave});
    listen(spSubscript, {kEventClick});
    listen(spMain, {kEventClick});
    // The lists run in parallel: index i means the same button in all of them. A part that was not
    // found is still pushed, as null, because leaving it out would shift every later button.
    m_vecBtnLayouts.push_back(spLayout);
    m_vecBtnRoot.push_back(spRoot);
    m_vecBtnPanel.push_back(spPanel);
    m_vecBtnLeftPanel.push_back(spLeft);
    m_vecBtnPlayIcon.push_back(spIcon);
    m_vecBtnTitle.push_back(spTitle);
    m_vecBtnSubscript.push_back(spSubscript);
    m_vecBtnMainPlayer.push_back(spMain);
  }
}

void CGuessChasePlayerMovieControls::_DestroyMutilMoviesButtons() {
  // Each list is taken out before its elements go: a pointer message sent
  // while they leave the tree finds the lists already short.
  auto drop = [this](auto& list) {
    // A moved-from vector is valid but its content is unspecified, so the clear makes sure the
    // member is really empty before any element is touched.
    auto taken = std::move(list);
    list.clear();
    for (auto& sp : taken) {
      if (!sp) continue;
      // The listener comes off before the element leaves the tree. All three events are tried on
      // every part, though some parts registered for the click alone.
      if (CComQIPtr<IPwEventSupporter> s{sp.p})
        for (LONG id : {kEventClick, kEventEnter, kEventLeave}) s->RemoveEventListener(id, m_spBtnEventListener.Get());
      RemoveFromParentAndRelease(sp);
    }
  };
  // Inner parts go before the panels and the roots. As soon as this first list is empty,
  // _ButtonCount returns 0 and the button loops stop.
  drop(m_vecBtnSubscript);
  drop(m_vecBtnPlayIcon);
  drop(m_vecBtnTitle);
  drop(m_vecBtnMainPlayer);
  drop(m_vecBtnLeftPanel);
  drop(m_vecBtnPanel);
  drop(m_vecBtnRoot);
}

// Writes the texts and asks for the tag pictures of all buttons, without changing sizes, selection
// or playback. Layout calls it on every pass, so it has to bear being repeated; the download mark
// in _LoadTagImage stops a second request for the same picture.
void CGuessChasePlayerMovieControls::_ResetMutilMoviesButton() {
  static const wchar_t* const kFn = L"CGuessChasePlayerMovieControls::_ResetMutilMoviesButton";
  if (!m_spList) {
    PMC_LOG(kFn, L"[%s] invalid data");
    return;
  }
  for (int i = 0; i < static_cast<int>(m_vecBtnRoot.size()); ++i) {
    if (_ItemCount() == 0) {
      PMC_LOG(kFn, L"[%s] empty data");
      return;
    }
    // Button 0 shows the item at the offset: with an offset of 1, button 2 shows item 3. Buttons
    // past the end of the list are skipped here and hidden by _LayoutButtons.
    CComPtr<IRkData> spItem = _ItemAt(m_nBtnItemOffset + i);
    if (!spItem) continue;
    CString strText, strSecond;
    // Items of type 10 show their second title alone. Others show the title and the update text,
    // so "A" and "B" become "A: B", and "A" stands alone when there is no update text.
    if (TypeOf(spItem) == L"10") {
      CComBSTR bstr;
      GetItemCommonAttribute(spItem, bstr, L"guessChaseVaritySecondTitle", kTextTemplate);
      strText = bstr.m_str ? bstr.m_str : L"";
    } else {
      CComBSTR bstrTitle, bstrUpdate;
      GetItemTitle(spItem, bstrTitle, kTextTemplate);
      GetItemUpdateText(spItem, bstrUpdate, kTextTemplate);
      strText = bstrTitle.m_str ? bstrTitle.m_str : L"";
      strSecond = bstrUpdate.m_str ? bstrUpdate.m_str : L"";
    }
    if (!strSecond.IsEmpty()) strText += L": " + strSecond;
    SetText(m_vecBtnTitle[i], strText);
    _LoadTagImage(m_nBtnItemOffset + i);
  }
}

void CGuessChasePlayerMovieControls::_LayoutButtons() {
  const int w = ButtonWidth(m_nColumnCount);
  const int n = _ItemCount();
  for (int i = 0; i < static_cast<int>(m_vecBtnRoot.size()); ++i) {
    // Item 0 gets no button, hence n - 2 as the last index. With 4 items, buttons 0 to 2 show for
    // items 1 to 3; with 1 item the limit is -1 and all are hidden.
    const bool bShown = i <= std::min(m_nMaxBtnCount - 1, n - 2);
    if (bShown) {
      if (m_vecBtnRoot[i]) m_vecBtnRoot[i]->SetSize(w, 30);
      if (m_vecBtnLeftPanel[i]) m_vecBtnLeftPanel[i]->SetSize(w, 30);
      // The title line gives up 70 of the button's width to the other parts: at 190 wide, 120
      // remain for the text.
      if (m_vecBtnTitle[i]) m_vecBtnTitle[i]->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(w - 70));
    }
    ShowElement(m_vecBtnRoot[i], bShown);
  }
  // The panel is three buttons wide, for example 3 * 190 = 570 with 5 columns.
  if (m_spMutilMovieBtnPanel) m_spMutilMovieBtnPanel->SetSize(3 * w, 74);
}

void CGuessChasePlayerMovieControls::Layout(int nColumnCount) {
  // A count of zero or less leaves the last layout as it is.
  if (nColumnCount <= 0) return;
  // Stored before the buttons are laid out, because _LayoutButtons and the hover code take their
  // width from this member.
  m_nColumnCount = nColumnCount;
  _ResetMutilMoviesButton();
  _LayoutButtons();
  // Column mode 66 gives a height of 242; in other modes the column collapses to 0.
  const int nHeight = m_nColumnMode == 66 ? 242 : 0;
  // A column counts 200, less 20 once: 5 columns make 980. The right frame gets what is left after
  // 410, here 570, and the description line is 50 narrower still, 520.
  const int nWidth = nColumnCount * 200 - 20;
  if (IPwElement* pRoot = GetElement()) pRoot->SetSize(nWidth, nHeight);
  if (m_spPlayerRightFrame) m_spPlayerRightFrame->SetSize(nWidth - 410, nHeight);
  if (m_spMovieInfoPanel) m_spMovieInfoPanel->SetSize(nWidth - 410, nHeight);
  if (m_spMovieInfoTitle)
    m_spMovieInfoTitle->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(nWidth - 410 - 50));
}

// The cover may show while the store's current tab is this column's page. Otherwise the refusal is
// logged with the page id.
BOOL CGuessChasePlayerMovieControls::_MayShowCover() {
  static const wchar_t* const kFn = L"CGuessChasePlayerMovieControls::_TryShowImage";
  if (Kiro_GetVideoStoreTab() == m_strChannelPageID) return TRUE;
  PMC_LOG(kFn, L"[error][%s] m_strChannelPageID =%s", m_strChannelPageID.GetString());
  return FALSE;
}

void CGuessChasePlayerMovieControls::_LoadTagImage(int nItemIndex) {
  static const wchar_t* const kFn = L"CGuessChasePlayerMovieControls::_LoadTagImage";
  if (!m_spList || !m_spPicDataMgr) return;
  CComPtr<IRkData> spTag = TagOf(_ItemAt(nItemIndex));
  if (!spTag) return;
  // The mark lies on the tag record, so repeated layout passes do not request a picture that is
  // still on its way. OnGetPicDataFinished clears it.
  if (rk_record::Number(spTag, L"ImageDLing", 0) != 0) {
    PMC_LOG(kFn, L"[%s]tag id=%d picture downloading", nItemIndex);
    return;
  }
  const CComBSTR bstrUrl = GetItemUrl(spTag);
  const double dScale = GetItemOriginalScale(spTag);
  // Turns the item index back into a button index. An item before the offset gives a negative
  // number, which _SetSubscriptImage ignores.
  const int nButton = nItemIndex - m_nBtnItemOffset;
  // A tag without an address clears the picture, so a reused button does not keep the mark of an
  // earlier item.
  if (bstrUrl.Length() == 0) {
    CComBSTR bsEmpty(L"");
    _SetSubscriptImage(nButton, bsEmpty, dScale, 0);
    return;
  }
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  if (!spNode) return;
  spNode->m_nPicType = kPicKindTag;
  spNode->m_nIndex = nItemIndex;
  // The node names the record it is for: an answer after a rebind finds
  // another list and is dropped.
  spNode->m_spItem = spTag;
  // Starts as refused, so if the call leaves the state untouched the record is not marked and the
  // picture can be asked for again.
  LONG lState = PicRequest_Refused;
  CComBSTR bstrLocal;
  m_spPicDataMgr->RequestPicture(static_cast<IPicNode*>(spNode.p), bstrUrl, static_cast<IPicDataCallback*>(this),
                                 &lState, &bstrLocal, 0, nullptr);
  // Every request the service took is marked; its answer, also the one for a
  // picture handed over at once, clears the mark.
  if (lState != PicRequest_Refused) spTag->SetInt(L"ImageDLing", 1);
  // A path handed over at once is stored and shown now. In all other cases the button is emptied
  // until OnGetPicDataFinished brings the picture.
  if (lState != PicRequest_Pending && bstrLocal.Length() > 0) {
    spTag->SetString(L"ImagePath", bstrLocal.m_str);
    _SetSubscriptImage(nButton, bstrLocal, dScale, 0);
  } else {
    CComBSTR bsEmpty(L"");
    _SetSubscriptImage(nButton, bsEmpty, dScale, 0);
  }
}

HRESULT CGuessChasePlayerMovieControls::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath,
                                                             LONG lFlag) {
  // An answer without a usable node is ignored. Cover pictures go to the base; what remains must
  // be a tag request that names its record.
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode) return S_OK;
  if (spNode->m_nPicType == kPicKindCover)
    return CPlayerMovieControlsBase::OnGetPicDataFinished(pNode, pszUrl, pszLocalPath, lFlag);
  if (spNode->m_nPicType != kPicKindTag || !spNode->m_spItem) return S_OK;
  // Cleared whatever the answer, also one dropped here: a failed picture
  // may be asked again.
  spNode->m_spItem->SetInt(L"ImageDLing", 0);
  if (m_bDestroyed || !m_spCurItem || !pszUrl) return S_OK;
  CComPtr<IRkData> spTag = TagOf(_ItemAt(spNode->m_nIndex));
  // The index alone proves nothing after a rebind, so the record now at that index must be the
  // very one the request was made for.
  if (!spTag || spTag.p != spNode->m_spItem.p) return S_OK;
  const CComBSTR bstrUrl = GetItemUrl(spTag);
  const CString strLocal = pszLocalPath ? pszLocalPath : L"";
  // The record may have been given another address in the meantime; an answer for the old one is
  // dropped.
  if (bstrUrl.Length() == 0 || CString(bstrUrl.m_str) != pszUrl) return S_OK;
  // A missing local path is stored as an empty one, and the button's picture is then cleared.
  spTag->SetString(L"ImagePath", strLocal.GetString());
  CComBSTR bsLocal(strLocal.GetString());
  _SetSubscriptImage(spNode->m_nIndex - m_nBtnItemOffset, bsLocal, GetItemOriginalScale(spTag), 0);
  return S_OK;
}

// Takes over bsImage and frees it on every path, also for a null button. Callers must pass a
// freshly allocated string; one still owned elsewhere would be freed twice.
void CGuessChasePlayerMovieControls::SetButtonStateImages(IPwButton* pButton, BSTR bsImage) {
  if (pButton) {
    CComPtr<IPwImageBrush> spBrush;
    // An empty string creates no brush, and the null brush set below then removes the background
    // in all three states.
    if (SysStringLen(bsImage) > 0 && CreatePwObject<IPwImageBrush>(&spBrush.p) && spBrush) spBrush->SetPath(bsImage);
    for (LONG state : {PwButton_Normal, PwButton_Hover, PwButton_Pressed}) pButton->SetStateImage(state, spBrush);
  }
  SysFreeString(bsImage);
}

void CGuessChasePlayerMovieControls::_SetSubscriptImage(int nButton, CComBSTR& bsPath, double dScale, int) {
  // Answers and item indexes can lie outside the buttons that exist now, so the range is checked
  // here for all callers.
  if (nButton < 0 || nButton >= static_cast<int>(m_vecBtnSubscript.size()) || !m_vecBtnSubscript[nButton]) return;
  IPwImageStatic* p = m_vecBtnSubscript[nButton];
  // The flag tells whether a scale other than 1.0 applies; both slots are set before the image
  // itself.
  p->SetSlot(PwSlot::ImageFlag294, PwSlotValue::MakeInt(dScale != 1.0 ? 1 : 0));
  p->SetSlot(PwSlot::ImageDouble296, PwSlotValue::MakeDouble(dScale));
  p->SetImage(bsPath.m_str ? bsPath.m_str : L"");
}

// An index below the result is valid in all seven element lists. Loops call this anew on each turn
// because the calls inside them can shorten the lists.
int CGuessChasePlayerMovieControls::_ButtonCount() const {
  // The lists are emptied one after the other by the teardown.
  return static_cast<int>(std::min({m_vecBtnRoot.size(), m_vecBtnPanel.size(), m_vecBtnLeftPanel.size(),
                                    m_vecBtnPlayIcon.size(), m_vecBtnTitle.size(), m_vecBtnSubscript.size(),
                                    m_vecBtnMainPlayer.size()}));
}

BOOL CGuessChasePlayerMovieControls::_IsButtonSelected(int nButton) const {
  // The selection is not stored anywhere else: a button is selected while its play icon is
  // visible. With TRUE as the default, an icon whose state cannot be read counts as not selected.
  // The caller must pass an index below _ButtonCount().
  const PwValueOrDefault<BOOL> hidden = GetPwElementHidden(m_vecBtnPlayIcon[nButton], TRUE);
  return hidden.value ? FALSE : TRUE;
}

void CGuessChasePlayerMovieControls::_SelectMutilMovieButton(int nButton) {
  for (int i = 0; i < _ButtonCount(); ++i) {
    const bool bSel = i == nButton;
    // The icon is switched before the title colour is set, because _IsButtonSelected reads the
    // icon.
    ShowElement(m_vecBtnPlayIcon[i], bSel);
    if (m_vecBtnTitle[i])
      m_vecBtnTitle[i]->SetMargin(bSel ? m_nBtnTitleMarginSelected : m_nBtnTitleMarginNormal, 6, 0, 0);
    if (bSel) {
      const int nIndex = m_nBtnItemOffset + i;
      if (CComPtr<IRkData> spItem = _ItemAt(nIndex)) {
        // Index and item are changed together, before the play call, so that it finds the chosen
        // video as the current one. If the item is missing, the button still takes the selected
        // look but playback is left alone.
        m_nCurIndex = nIndex;
        m_spCurItem = spItem;
        OnPlayerNextClick(2);
        // Without a container nothing can play yet, so a delayed creation is started.
        if (!m_pPlayerContainer) _DelayCreatePlayer();
      }
      // The play may have run the teardown of the lists.
      if (i >= _ButtonCount()) return;
    }
    // The selected button gets the click background; the others get an empty string, which clears
    // theirs.
    SetButtonStateImages(m_vecBtnRoot[i], SysAllocString(bSel ? g_bstrGuessChaseButtonClick.Get() : L""));
    if (m_vecBtnRoot[i]) m_vecBtnRoot[i]->Redraw();
    if (m_vecBtnTitle[i]) m_vecBtnTitle[i]->SetTextColor(_IsButtonSelected(i) ? kTitleSelected : kTitleNormal);
  }
}

void CGuessChasePlayerMovieControls::_UpdateBtnSelection() {
  // Gives the buttons the look that fits m_nCurIndex without starting playback, unlike
  // _SelectMutilMovieButton. Index 3 with an offset of 1 marks button 2; index 0 gives -1 and no
  // button is marked.
  const int nButton = m_nCurIndex - m_nBtnItemOffset;
  for (int i = 0; i < _ButtonCount(); ++i) {
    const bool bSel = i == nButton;
    ShowElement(m_vecBtnPlayIcon[i], bSel);
    if (m_vecBtnTitle[i]) {
      m_vecBtnTitle[i]->SetMargin(bSel ? m_nBtnTitleMarginSelected : m_nBtnTitleMarginNormal, 6, 0, 0);
      m_vecBtnTitle[i]->SetTextColor(bSel ? kTitleSelected : kTitleNormal);
    }
    SetButtonStateImages(m_vecBtnRoot[i], SysAllocString(bSel ? g_bstrGuessChaseButtonClick.Get() : L""));
    if (m_vecBtnRoot[i]) m_vecBtnRoot[i]->Redraw();
  }
}

void CGuessChasePlayerMovieControls::_SetMutilMovieButtonHover(BOOL bHover, int nButton) {
  if (nButton < 0 || nButton >= _ButtonCount()) return;
  const int w = ButtonWidth(m_nColumnCount);
  // The open button takes 35 of the left panel's width while it shows.
  if (m_vecBtnLeftPanel[nButton]) m_vecBtnLeftPanel[nButton]->SetSize(bHover ? w - 35 : w, 30);
  ShowElement(m_vecBtnMainPlayer[nButton], bHover != FALSE);
  // A selected button keeps its background.
  if (!_IsButtonSelected(nButton))
    SetButtonStateImages(m_vecBtnRoot[nButton], SysAllocString(bHover ? g_bstrGuessChaseButtonClick.Get() : L""));
  if (m_vecBtnRoot[nButton]) m_vecBtnRoot[nButton]->Redraw();
}

// Lights the hovered title next to the selected one. Passing -1 matches no button, so the selected
// title alone stays lit.
void CGuessChasePlayerMovieControls::_SetTitleColors(int nHovered) {
  for (int i = 0; i < _ButtonCount(); ++i)
    if (m_vecBtnTitle[i])
      m_vecBtnTitle[i]->SetTextColor(i == nHovered || _IsButtonSelected(i) ? kTitleSelected : kTitleNormal);
}

void CGuessChasePlayerMovieControls::_OnFrameMessage(IPwElement* pElement, const tagBaseArg& arg) {
  // 103 besides the two the hover follows: after the pointer has left the
  // column no move reaches it, and the last button would stay hovered.
  if (arg.uMsg == PwMsg::MouseMove || arg.uMsg == PwMsg::MouseWheel || arg.uMsg == PwMsg::MouseLeave) {
    // The cursor position and the panel rectangles are both in screen coordinates, so the
    // message's own element does not matter. All buttons are recomputed, which clears the one the
    // pointer has just left.
    POINT pt{};
    GetCursorPos(&pt);
    for (int i = 0; i < _ButtonCount(); ++i) {
      RECT rc{};
      // A panel that is missing or gives no rectangle counts as not hovered. PtInRect leaves out
      // the right and bottom edges, so two buttons that touch are not both hit.
      const BOOL bInside =
          m_vecBtnPanel[i] && SUCCEEDED(m_vecBtnPanel[i]->GetScreenRect(&rc)) && PtInRect(&rc, pt) ? TRUE : FALSE;
      _SetMutilMovieButtonHover(bInside, i);
    }
    return;
  }
  if (arg.uMsg != PwMsg::Click || !pElement) return;
  for (int i = 0; i < _ButtonCount(); ++i) {
    // A click on a left panel arrives as a message and not through the button listener, so it is
    // matched here. The loop ends after the selection, which may have torn the lists down.
    if (m_vecBtnLeftPanel[i] && Identity(m_vecBtnLeftPanel[i]) == Identity(pElement)) {
      _SelectMutilMovieButton(i);
      return;
    }
  }
}

// All buttons use the same part names, so the name picks the list and the identity picks the
// button in it. The result is -1 for other names and for elements of no current button.
int CGuessChasePlayerMovieControls::_ButtonOf(IPwElement* pElement, LPCWSTR szName) const {
  IPwElement* pId = Identity(pElement);
  const CString name = szName;
  for (int i = 0; i < _ButtonCount(); ++i) {
    IPwElement* p = name == L"btnPanel"         ? m_vecBtnPanel[i].p
                    : name == L"btnTitle"       ? static_cast<IPwElement*>(m_vecBtnTitle[i].p)
                    : name == L"subscriptImage" ? static_cast<IPwElement*>(m_vecBtnSubscript[i].p)
                    : name == L"mainPlayer"     ? static_cast<IPwElement*>(m_vecBtnMainPlayer[i].p)
                                                : nullptr;
    if (p && Identity(p) == pId) return i;
  }
  return -1;
}

HRESULT CGuessChasePlayerMovieControls::OnMutilMovieButtonEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  if (m_bDestroyed || !pElement) return S_OK;
  CComBSTR bstrName;
  pElement->GetName(&bstrName);
  const CString name = bstrName.m_str ? bstrName.m_str : L"";
  const int i = _ButtonOf(pElement, name);
  if (i < 0) return S_OK;
  if (nEventId == kEventClick && name == L"mainPlayer") {
    // The open button makes its video the current one and then opens it, without playing it in the
    // column. If the item is missing, the current one stays and the open call still runs.
    if (CComPtr<IRkData> spItem = _ItemAt(m_nBtnItemOffset + i)) {
      m_nCurIndex = m_nBtnItemOffset + i;
      m_spCurItem = spItem;
    }
    OnWatchOfficialClick(3);
    return S_OK;
  }
  // Clicks on the panel, the title and the tag picture all select the button.
  if (nEventId == kEventClick) {
    _SelectMutilMovieButton(i);
    return S_OK;
  }
  if (name != L"btnPanel" && name != L"btnTitle") return S_OK;
  // The pointer on a button lights its title alone; the rest of the hover
  // look follows the pointer messages.
  if (nEventId == kEventEnter) _SetTitleColors(i);
  if (nEventId == kEventLeave) _SetTitleColors(-1);
  return S_OK;
}

// The record that comes with the event is not used; what opens is worked out from the list.
void CGuessChasePlayerMovieControls::OnOpenOfficialClick(IRkData*) { OnPlayerOfficiaClick(); }


// --- information panel -----------------------------------------------------------

void CGuessChasePlayerMovieControls::_ResetMovieInfo(IRkData* pItem) {
  if (!pItem) return;
  CComBSTR bstrTitle, bstrUpdate;
  GetItemTitle(pItem, bstrTitle, kTextTemplate);
  GetItemUpdateText(pItem, bstrUpdate, kTextTemplate);
  const CString title = bstrTitle.m_str ? bstrTitle.m_str : L"";
  CString update = bstrUpdate.m_str ? bstrUpdate.m_str : L"";
  CString watched = Attr(pItem, L"_watched");
  const CString type = TypeOf(pItem);
  // A type 1 item watched for less than 1% has no progress worth showing, so director and leading
  // actor take the places of the update text and the watched text.
  if (type == L"1" && watched == L"观看不足1%") {
    const CString director = Attr(pItem, L"director");
    // Without a director the update text stays, and if that is empty too, the element is hidden.
    if (!director.IsEmpty()) update = L"导演:" + director;
    ShowElement(m_spUpdateTitle, !update.IsEmpty());
    const CString actor = Attr(pItem, L"leading_actor");
    watched = actor.IsEmpty() ? CString() : CString(L"演员：") + actor;
    ShowElement(m_spLineImage, !actor.IsEmpty());
    SetText(m_spTxtTitle, title);
    SetText(m_spUpdateTitle, update);
    SetText(m_spWatchHistoryTitle, watched);
    if (m_spWatchHistoryTitle) m_spWatchHistoryTitle->SetMargin(actor.IsEmpty() ? 10 : 0, 0, 0, 0);
  } else if (type == L"1") {
    // A type 1 item with real progress shows its title and the watched text alone.
    ShowElement(m_spLineImage, false);
    ShowElement(m_spUpdateTitle, false);
    SetText(m_spTxtTitle, title);
    SetText(m_spWatchHistoryTitle, watched);
    // Takes back the margin of 10 that an earlier item without an actor may have left.
    if (m_spWatchHistoryTitle) m_spWatchHistoryTitle->SetMargin(0, 0, 0, 0);
  } else {
    // An earlier type 1 item may have hidden the update text, so all three elements are shown
    // again explicitly.
    ShowElement(m_spTxtTitle, true);
    ShowElement(m_spUpdateTitle, true);
    ShowElement(m_spWatchHistoryTitle, true);
    SetText(m_spTxtTitle, title);
    SetText(m_spUpdateTitle, update);
    if (!watched.IsEmpty()) SetText(m_spWatchHistoryTitle, watched);
    // The line separates two texts and is shown when both are there.
    ShowElement(m_spLineImage, !update.IsEmpty() && !watched.IsEmpty());
  }
}

void CGuessChasePlayerMovieControls::_ResetDefaultMovieInfo(IRkData* pItem) {
  SetText(m_spMovieInfoTitle, Attr(pItem, L"description"));
}

// --- binding and steps ------------------------------------------------------------

int CGuessChasePlayerMovieControls::_OnListBound() {
  const int n = _ItemCount();
  // At most 6 items take part in the steps. The count is set anew on every binding, because
  // _GetStepWindow can only lower it.
  m_nItemCount = std::min(6, n);
  CComPtr<IRkData> spFirst = _ItemAt(0);
  // -1 tells the caller that the list has no item to start with.
  if (!spFirst) return -1;
  int nIndex = 0;
  // A single item is show and video at once: its description replaces the buttons, and with an
  // offset of 0 the steps stay on it.
  if (n == 1) {
    ShowElement(m_spDefaultMovieInfoPanel, true);
    ShowElement(m_spMutilMovieBtnPanel, false);
    ShowElement(m_spMoreButton, false);
    _ResetDefaultMovieInfo(spFirst);
    m_nBtnItemOffset = 0;
  } else {
    ShowElement(m_spDefaultMovieInfoPanel, false);
    ShowElement(m_spMutilMovieBtnPanel, true);
    ShowElement(m_spMoreButton, true);
    // With more items, item 0 describes the show and the videos start at item 1.
    m_nBtnItemOffset = 1;
    // The last watched video plays first; else the current item stays.
    nIndex = _SelectWatchedItem(Attr(spFirst, L"_watched_vid"));
  }
  // The panel describes the show, item 0, whichever video is about to play.
  _ResetMovieInfo(spFirst);
  return nIndex;
}

int CGuessChasePlayerMovieControls::_SelectWatchedItem(const CString& strWatched) {
  const int n = _ItemCount();
  // Starts at 1 because item 0 is the show. The first match wins. The index is returned and not
  // stored, and without a match the current one is returned.
  for (int i = 1; i < n; ++i)
    if (Attr(_ItemAt(i), L"vid") == strWatched) return i;
  return m_nCurIndex;
}

BOOL CGuessChasePlayerMovieControls::_GetStepWindow(int& nFirst, int& nEnd) {
  // Gives the step range as nFirst up to, but not including, nEnd. With 5 items and an offset of
  // 1, the count is 5, min(5, 4) = 4 are shown, and the range is 1 to 5, so items 1 to 4. With 8
  // items the limit of 6 gives items 1 to 6.
  m_nItemCount = std::min(m_nItemCount, _ItemCount());
  nFirst = m_nBtnItemOffset;
  const int nShown = std::min(m_nItemCount, _ItemCount() - m_nBtnItemOffset);
  // On FALSE nFirst has been written but nEnd has not, so the caller must not use the range.
  if (nShown <= 0) return FALSE;
  nEnd = nFirst + nShown;
  return TRUE;
}

void CGuessChasePlayerMovieControls::_ReportStep(int nKind) {
  // Kinds 0 and 1 are reported as automatic switches and kind 2 as a manual one; other kinds send
  // nothing.
  if (nKind == 0 || nKind == 1) _GuessReport(L"自动切换右侧小窗视频");
  if (nKind == 2) _GuessReport(L"手动切换右侧小窗视频");
}

void CGuessChasePlayerMovieControls::_GuessReport(LPCWSTR szControl) {
  m_userActionReporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(kModule), SysAllocString(szControl),
                              SysAllocString(L"click"), SysAllocString(m_strChannelPageID));
}

CComBSTR CGuessChasePlayerMovieControls::_CoverAddress(IRkData* pItem) {
  // Either the column's own setting or a "1" on the item makes the picture search ignore the CMS
  // picture; the item is asked when the column does not already demand it.
  BOOL bIgnoreCms = m_bIgnoreCmsImage;
  if (!bIgnoreCms) {
    CComBSTR bstrIgnore;
    GetItemCommonAttribute(pItem, bstrIgnore, L"pic_url_ignorecms", 12);
    bIgnoreCms = bstrIgnore.m_str && CString(bstrIgnore.m_str) == L"1";
  }
  CComBSTR bstrUrl;
  GetGuessChaseHorizontalPicUrl(pItem, bstrUrl, bIgnoreCms, 12);
  return bstrUrl;
}

// The first address found wins, because every attempt is made only while bstrUrl is still empty.
// An address the caller passes in is therefore kept, and a null item leaves bstrUrl unchanged.
void GetGuessChaseHorizontalPicUrl(IRkData* pItem, CComBSTR& bstrUrl, BOOL bIgnoreCms, int nTemplate) {
  if (!pItem) return;
  auto tryKey = [&](LPCWSTR szKey) {
    if (bstrUrl.Length() == 0) bstrUrl = rk_record::Bstr(pItem, szKey);
  };
  auto tail = [&]() {
    tryKey(L"new_pic_hz_498");
    if (bstrUrl.Length() == 0) {
      // The 498 picture of a cover ending in "0".
      const CString hz = Attr(pItem, L"new_pic_hz");
      // For a cover such as "vcover_hz_pic/x/0" the last character is replaced, giving
      // "vcover_hz_pic/x/498". The result is written to the record, so the next call finds it with
      // the first key.
      if (hz.Find(L"vcover_hz_pic") >= 0 && !hz.IsEmpty() && hz[hz.GetLength() - 1] == L'0') {
        pItem->SetString(L"new_pic_hz_498", (hz.Left(hz.GetLength() - 1) + L"498").GetString());
        tryKey(L"new_pic_hz_498");
      }
    }
    for (LPCWSTR k : {L"pic496x280", L"pic_640_360", L"pic_640x360"}) tryKey(k);
  };
  // Both branches use the same sources in a different order: when ignoring, the item's general
  // picture is the last resort; otherwise the hall picture and the general one come before the
  // fixed sizes.
  if (bIgnoreCms) {
    tail();
    if (bstrUrl.Length() == 0) GetItemPictureUrl(pItem, bstrUrl, FALSE, nTemplate);
  } else {
    tryKey(L"hall_new_pic_hz");
    if (bstrUrl.Length() == 0) GetItemPictureUrl(pItem, bstrUrl, FALSE, nTemplate);
    tail();
  }
}

BOOL CGuessChasePlayerMovieControls::_MayPlayCurItem() {
  const CString pay = Attr(m_spCurItem, L"pay_status");
  const CString drm = Attr(m_spCurItem, L"drm");
  // Tested first, so pay states 4 and 7 are refused even to a VIP user.
  if (pay == L"4" || pay == L"7") return FALSE;
  const bool bDrm = drm == L"1" || drm == L"2";
  // Without pay state 5 or 6 and without DRM 1 or 2, anyone may play, also when both attributes
  // are missing. For example, pay state 5 needs VIP, and so does an empty pay state with DRM 1.
  if (pay != L"5" && pay != L"6" && !bDrm) return TRUE;
  return IsVipUser() ? TRUE : FALSE;
}

void CGuessChasePlayerMovieControls::AppendStartPosition(CString& strCmd, const CString& strWatchedVid,
                                                         const CString& strWatchedPos) {
  // Adds the position only when the command plays the watched video. For "videoid=abc&x=1",
  // watched video "abc" and position "120" it appends "&startpos=120"; for any other video the
  // command stays unchanged.
  const int n = strCmd.Find(L"videoid=");
  if (n < 0 || strWatchedVid.IsEmpty() || strWatchedPos.IsEmpty()) return;
  // 8 is the length of "videoid=". The value runs to the next "&", or to the end of the command
  // when there is none.
  const int nStart = n + 8;
  const int nEnd = strCmd.Find(L"&", nStart);
  const CString played = nEnd < 0 ? strCmd.Mid(nStart) : strCmd.Mid(nStart, nEnd - nStart);
  if (played.IsEmpty() || played != strWatchedVid) return;
  // The position is outside data: one encoded value, never further parameters.
  strCmd += L"&startpos=" + base::FormUrlEncode(strWatchedPos.GetString(), 65001);
}

// --- clicks ------------------------------------------------------------------------

void CGuessChasePlayerMovieControls::OnPlayerOfficiaClick() {
  static const wchar_t* const kFn = L"CGuessChasePlayerMovieControls::OnPlayerOfficiaClick";
  if (!m_spList) {
    PMC_LOG(kFn, L"[error][%s] m_spList == NULL or not inited ");
    return;
  }
  // The reports describe the current video, while what opens below is the show in item 0.
  CComPtr<IRkData> spItem = _ItemAt(m_nCurIndex);
  if (!spItem) {
    PMC_LOG(kFn, L"[error][%s] spItem == NULL or not inited ");
    return;
  }
  CString strClick, strSource;
  // Two reports are built from the same item: the first is sent at once as the click event, the
  // second goes along with the play call as its source.
  BuildItemReport(spItem, 2, L"CHANNELPAGE", m_strChannelPageID, strClick, L"", m_strPageContext, L"");
  ReportStatEvent12(strClick);
  BuildItemReport(spItem, 3, L"CHANNELPAGE", m_strChannelPageID, strSource, L"", m_strPageContext, L"");
  _GuessReport(L"点击看正片");
  // The show itself opens, not the video.
  CComPtr<IRkData> spFirst = _ItemAt(0);
  // The click has already been reported by now; without a first item nothing opens.
  if (!spFirst) {
    PMC_LOG(kFn, L"[%s] !spFirstData");
    return;
  }
  CComBSTR bstrCid;
  GetItemCid(spFirst, bstrCid);
  Kiro_PlayChannelItem(spFirst, m_strStag.GetString(), strSource.GetString(), 12, bstrCid, FALSE);
}

void CGuessChasePlayerMovieControls::OnNextVideoClick(int) {
  // 1 steps forward and 0, in OnPrevVideoClick, steps back. Both arrows send the same report text,
  // so the report does not tell the direction.
  OnPlayerNextClick(1);
  m_userActionReporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"movie_album"),
                              SysAllocString(L"点击小窗左右切换button"), SysAllocString(L"click"),
                              SysAllocString(m_strChannelPageID));
}

void CGuessChasePlayerMovieControls::OnPrevVideoClick(int) {
  OnPlayerNextClick(0);
  m_userActionReporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"movie_album"),
                              SysAllocString(L"点击小窗左右切换button"), SysAllocString(L"click"),
                              SysAllocString(m_strChannelPageID));
}
