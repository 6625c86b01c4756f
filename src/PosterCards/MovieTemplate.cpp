/*
 * Implements the life of a poster card: it is built once for a template kind, then bound to one
 * item record after another as it moves between columns. Create stores the callbacks and indexes,
 * builds the layout, finds its elements and ends in ResetChannelList, the path that later binds
 * take too. A bind first clears what belonged to the previous item, then reads the column mode and
 * page, applies the rules that depend on them, stores the item and refreshes the content.
 * ResetParent moves or detaches a card without ending it, while Destroy cuts callbacks, listeners
 * and requests before it takes the element tree apart. The element handlers and small setters work
 * on whatever elements the current kind has and do nothing for absent ones.
 */
#include "PosterCards/MovieTemplate.h"
#include "com/ModuleNames.h"
#include "ChannelData/ColumnModes.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "ClientServices/PicDownloadMgr.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "mivomain/WatchRecordService.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "UtilPw.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "StoreCore/ColumnPanelCallBack.h"

#define LX_CARD_LOG(szFunction, szFormat, ...)                                                                     \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/MovieTemplate", __LINE__, szFunction, \
                    szFormat, ##__VA_ARGS__)

namespace {

// Both picture-format switches are read once per process.
BOOL ReadUseSharpPSwitch() {
  static const BOOL s_b = GetConfigInt(L"MovieTemplate", L"IsUseSharpP", 1, 1) != 0;
  return s_b;
}
BOOL ReadUseWebPSwitch() {
  static const BOOL s_b = GetConfigInt(L"MovieTemplate", L"IsUseWebP", 0, 1) != 0;
  return s_b;
}

// A null BSTR has length 0, so null and an empty text count alike; the id fallbacks in
// ResetChannelList rely on that.
bool IsEmpty(const CComBSTR& bstr) { return bstr.Length() == 0; }

}  // namespace

void CMovieTemplate::SetUseSharpP(BOOL b) { m_bUseSharpP = b && ReadUseSharpPSwitch(); }

std::shared_ptr<CMovieTemplate> MakeSharedMovieTemplate() { return std::make_shared<CMovieTemplate>(); }

std::shared_ptr<IMovieTemplate> MakePoolMovieTemplate(int nTemplateType) {
  // Shared ownership has to exist before Create runs, because Create calls shared_from_this.
  std::shared_ptr<CMovieTemplate> sp = MakeSharedMovieTemplate();
  // Made empty and without a parent: Create answers 0 for that, the built
  // layout is what makes it a card a grid can take.
  sp->Create(nullptr, nullptr, nTemplateType, nullptr, nullptr, TRUE, -1, -1);
  if (!sp->GetRootByKind()) return {};
  return sp;
}

bool IsSameChannelItem(IRkData* a, IRkData* b) { return a == b; }

void GetItemPcUrl(IRkData* pItem, CString& strOut) {
  // Emptied before the null check, so a call without an item never leaves the caller's earlier
  // text in place.
  strOut.Empty();
  if (!pItem) return;
  CComBSTR bstr;
  GetItemAttribute(pItem, bstr, L"pc_url", L"");
  strOut = lx::com::BstrView(bstr).data();
}

// The timer and message handlers are bound here for the card's whole life; the animation handler
// waits for Create. Destroy unbinds all three, since each sink refers back to this card.
CMovieTemplate::CMovieTemplate()
    : m_timerCallback(this), m_animationEvent(this), m_eventHelper(this), m_msgListener(this) {
  m_nTemplateType = 1;
  m_timerCallback->BindOnTimer(&CMovieTemplate::OnTimer);
  m_msgListener->BindPreMessage(&CMovieTemplate::OnPreMessage);
  m_bUseSharpP = ReadUseSharpPSwitch();
  m_bUseWebP = ReadUseWebPSwitch();
}

// After an explicit Destroy this call returns at once, through m_bDestroyed.
CMovieTemplate::~CMovieTemplate() { Destroy(); }


// The callbacks are replaced even when the card only changes its parent, so a caller that passes
// null for them must supply them again before the card can reach its page or column. The report
// texts are emptied only on a detach, and bResetImage has an effect only then.
void CMovieTemplate::ResetParent(IPwElement* pParent, IChannelPageCallBack* pPageCallBack,
                                 IColumnPanelCallBack* pColumnCallBack, BOOL bResetImage) {
  m_pPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  // Timer 34 retries a failed picture; a detached or moved card starts anew.
  RkTimer::EraseTimerCallback(m_timerCallback, 34);
  _ResetItemPictureMarks();
  if (!pParent) {
    if (bResetImage) ClearImages();
    m_strModuleReportKey.Empty();
    m_strClickReportText.Empty();
    m_strSourceInfo.Empty();
  }
  // The base class must be named here: this class's own SetParent calls ResetParent, so an
  // unqualified call would recurse without end.
  AbstractMovieTemplate::SetParent(pParent);
  m_bKeepImageUrl = FALSE;
  m_bRebindPending = FALSE;
}

void CMovieTemplate::SetParentFrame(IPwElement* pParent, BOOL bResetImage) {
  // Both callbacks become null; SetCallback or the next ResetChannelList brings new ones.
  ResetParent(pParent, nullptr, nullptr, bResetImage);
}

void CMovieTemplate::SetParent(IPwElement* pParent) { ResetParent(pParent, nullptr, nullptr, TRUE); }

void CMovieTemplate::AttachButtonStartMovie() {
  // The Attach overrides share one pattern: leave when the element exists, let the base make it,
  // then register the handlers. Because of the early return, repeated calls cost nothing.
  if (m_btnStartMovie.GetButton()) return;
  AbstractMovieTemplate::AttachButtonStartMovie();
  // Asked for again, since the base call may end without a button and there would be nothing to
  // listen to.
  if (IPwButton* pStart = m_btnStartMovie.GetButton())
    m_eventHelper.AddEventListener(pStart, 290, &CMovieTemplate::OnBtnStartMovieClick);
}

void CMovieTemplate::AttachAlbumFrame() {
  // Both elements must be present to skip the work. If one is missing, all four registrations run
  // again, which is harmless because a later registration for the same element and event replaces
  // the earlier one.
  if (m_elements[CE_txtAlbumTitle] && m_elements[CE_button_expandAlbum]) return;
  AbstractMovieTemplate::AttachAlbumFrame();
  _Listen(CE_txtAlbumTitle, 4099, &CMovieTemplate::OnTxtTitleClick);
  _Listen(CE_txtAlbumTitle, 4104, &CMovieTemplate::OnAlbumTitleHoverLeave);
  _Listen(CE_txtAlbumTitle, 4103, &CMovieTemplate::OnAlbumTitleHoverEnter);
  _Listen(CE_button_expandAlbum, 4099, &CMovieTemplate::OnBtnExpandAlbumClick);
}

void CMovieTemplate::AttachImgMovie() {
  if (m_elements[CE_imgMovie]) return;
  AbstractMovieTemplate::AttachImgMovie();
  _Listen(CE_imgMovie, 4103, &CMovieTemplate::OnPosterMouseEnter);
  _Listen(CE_imgMovie, 4104, &CMovieTemplate::OnPosterMouseLeave);
  _Listen(CE_imgMovie, 4099, &CMovieTemplate::OnImgMovieClick);
}

void CMovieTemplate::AttachButtonAttention() {
  if (m_elements[CE_button_attention]) return;
  AbstractMovieTemplate::AttachButtonAttention();
  _Listen(CE_button_attention, 290, &CMovieTemplate::OnAttentionClick);
}

// The unnamed BOOL is ignored. The result is that of the closing ResetChannelList, so a null item
// gives 0 even though the layout was built; callers that build empty cards must check the root
// instead.
int CMovieTemplate::Create(IPwElement* pParent, IRkData* pItem, int nTemplateType,
                           IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack, BOOL,
                           LONG lColumnIndex, LONG lItemIndex) {
  // Throws bad_weak_ptr when the card is not owned by a shared pointer.
  { std::shared_ptr<CMovieTemplate> spSelf = shared_from_this(); }
  m_pPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  if (m_spParent.p != pParent) m_spParent = pParent;
  // Create stores both indexes as given, -1 included, whereas ResetChannelList treats -1 as
  // "keep". A pool card made with -1 and -1 therefore holds -1 until a bind passes real indexes.
  m_lColumnIndex = lColumnIndex;
  m_nTemplateType = nTemplateType;
  m_lItemIndex = lItemIndex;
  // The kind's rules see the mode and the page of the last binding (none on a
  // new card); the binding below reads them.
  if (!ApplyTemplateType(pItem, nTemplateType)) {
    LX_CARD_LOG(L"CMovieTemplate::Create", L"%s 未知的模板类型:%d", L"CMovieTemplate::Create", nTemplateType);
    return 0;
  }
  if (!BindElements(nTemplateType)) return 0;
  // Recorded straight after binding, before picture code can make a poster element of its own.
  // ResetChannelList uses it to decide whether the plain poster is shown again for a new item.
  m_bLayoutHasPoster = m_elements[CE_imgMovie] != nullptr;
  m_animationEvent->BindOnEvent(&CMovieTemplate::OnSlideAnimationEvent);
  // With the reuse flag down, the bind below compares items and updates the change flags.
  m_bReuse = FALSE;
  return ResetChannelList(pItem, lColumnIndex, lItemIndex, pPageCallBack, pColumnCallBack, FALSE);
}

// Steps that compare the new item with the old one must stay above the assignment to m_spItem, and
// the column mode must be known before the binding rules run. A null item still passes through the
// rules, then hides the card, unless visibility is forced, and returns 0 before any content work.
int CMovieTemplate::ResetChannelList(IRkData* pItem, LONG lColumnIndex, LONG lItemIndex,
                                     IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                     BOOL bForce) {
  m_pPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  if (!m_bReuse) {
    // Only raised here, never lowered: binding the same item again before its exposure was
    // reported keeps the change pending.
    if (!IsSameChannelItem(pItem, m_spItem)) m_bItemChanged = TRUE;
    m_bItemChangedCopy = m_bItemChanged;
  }
  if (!IsSameChannelItem(pItem, m_spItem)) {
    // The book state and a booking answer in flight were the last game's.
    m_nBookState = 0;
    // A booking request carries the number it was sent with. If that was 4 and the counter now
    // moves to 5, its answer no longer matches and is dropped.
    ++m_nBookRequestSeq;
    // So was its play source text.
    m_strSourceInfo.Empty();
    // The card's own poster hid the plain one for the last item only; the
    // decorations made for it stay, hidden or renewed by the next item.
    if (m_spItem) _ShowElement(CE_imgMovie, m_bLayoutHasPoster);
  }
  // Set before the album style and binding rules, which depend on it; a card without a column
  // works with mode 0.
  m_nColumnMode = pColumnCallBack ? pColumnCallBack->GetColumnTemplateMode() : 0;
  // Without a page callback the page id and text of the last bind stay, and the account-page test
  // below uses that kept id.
  if (pPageCallBack) {
    m_strChannelPageID = pPageCallBack->GetChannelPageID();
    m_strPageText = pPageCallBack->GetRegisteredPageText();
  }
  m_bAccountPage = m_strChannelPageID == L"account_page";
  // The new item is passed as an argument because m_spItem still holds the previous one at this
  // point.
  ApplyAlbumStyle(pItem);
  _ApplyBindingRules(pItem);
  if (m_spItem.p != pItem) m_spItem = pItem;
  if (lColumnIndex != -1) m_lColumnIndex = lColumnIndex;
  // A hot-spots card keeps its stored index whatever the caller passes; other kinds take any value
  // except -1.
  if (lItemIndex != -1 && m_nTemplateType != kTemplateHotSpotsMovie) m_lItemIndex = lItemIndex;
  if (!m_spItem) {
    UpdateVisibility(FALSE);
    return 0;
  }
  if (pColumnCallBack) {
    m_nColumnMode = pColumnCallBack->GetColumnTemplateMode();
    // A mode outside 1 to 80 is logged but does not stop the bind. With mode 81, for example, the
    // item keeps its former "ColumnTemplateType" while the card itself goes on with 81.
    if (m_nColumnMode >= 1 && m_nColumnMode <= 80) {
      m_spItem->SetInt(L"ColumnTemplateType", m_nColumnMode);
    } else {
      LX_CARD_LOG(L"CMovieTemplate::ResetChannelList", L"[error][%s] m_nColumnMode=%d  is illegal",
                  L"CMovieTemplate::ResetChannelList", m_nColumnMode);
    }
  }
  UpdateVisibility(TRUE);

  // The old id is copied before it is emptied, for the comparison further down. The new one is the
  // first non-empty text among cid, vid, "pc_url", link address and name: an item with no cid but
  // a vid is identified by the vid, and the later sources are not asked.
  CComBSTR bstrOldId = m_bstrChannelID;
  m_bstrChannelID.Empty();
  GetItemCid(m_spItem, m_bstrChannelID);
  if (IsEmpty(m_bstrChannelID)) GetItemVid(m_spItem, m_bstrChannelID);
  if (IsEmpty(m_bstrChannelID)) {
    CString strPcUrl;
    GetItemPcUrl(m_spItem, strPcUrl);
    m_bstrChannelID = strPcUrl.GetString();
  }
  if (IsEmpty(m_bstrChannelID)) {
    CComBSTR bstrLink;
    GetItemLinkAddr(m_spItem, bstrLink);
    m_bstrChannelID = bstrLink;
  }
  if (IsEmpty(m_bstrChannelID)) m_spItem->GetName(&m_bstrChannelID);
  // Only this kind clears the stored picture path and download mark on a changed id, and it does
  // so before the content refresh below. On a first bind the old id is empty, so any non-empty id
  // counts as a change.
  if (m_nTemplateType == kTemplateCycleRightRetract &&
      lx::com::BstrView(bstrOldId) != lx::com::BstrView(m_bstrChannelID)) {
    m_spItem->SetString(L"ImagePath", L"");
    m_spItem->SetInt(L"ImageDLing", 0);
  }
  // The switch lives on the column's control entry: the item's list's parent.
  CComPtr<IRkData> spList;
  CComPtr<IRkData> spEntry;
  // The chain stops at the first missing parent, and m_bIgnoreCmsImage then keeps its value from
  // the previous bind. When the entry exists but has no "ignorecmsimage", the flag becomes FALSE.
  if (SUCCEEDED(m_spItem->GetParent(&spList)) && spList && SUCCEEDED(spList->GetParent(&spEntry)) && spEntry) {
    int nIgnore = 0;
    spEntry->GetInt(L"ignorecmsimage", &nIgnore, 0);
    m_bIgnoreCmsImage = nIgnore != 0;
  }
  // The two-row album mode shows the start button on every kind, the plain album player mode only
  // on the expand-album kind. The button is attached on first need, and the other branch hides it
  // again when the card moves to a different column.
  if (m_nColumnMode == kColumnModeAlbumPlayerTwoRows ||
      (m_nTemplateType == kTemplateExpandAlbumMovie && m_nColumnMode == kColumnModeAlbumPlayer)) {
    AttachButtonStartMovie();
    m_btnStartMovie.SetHidden(FALSE);
  } else {
    m_btnStartMovie.SetHidden(TRUE);
  }
  if (m_nColumnMode == kColumnModePlayerPaged || m_nColumnMode == kColumnModeOfficialPlayer ||
      m_nColumnMode == kColumnModeAlbumPlayerTwoRows)
    m_bUseSharpP = FALSE;
  // Decided at every bind: a pooled card leaves a mode-57 column for others.
  m_bShowSubtitle = m_nColumnMode != kColumnModeRankStarRepresentative;
  // The first fill is left to the owner; a bind refreshes only a card that was filled before.
  // bForce arrives there as bDeferImages, so a forced bind shows the kind's placeholder until the
  // pictures load.
  if (m_bContentFilled) RefreshContent(bForce);
  // Uses the stored index rather than the parameter, so a call with -1 still draws the rank the
  // card already had.
  if (m_nTemplateType == kTemplateRankSmallMovie || m_nTemplateType == kTemplateOriginalRankSmallMovie)
    _SetRankNumberPicture(m_lItemIndex);
  if (m_nTemplateType == kTemplateGuessChasingRankingVertMovie) _SetGuessChaseRankBadge(m_lItemIndex);
  TagExposureElements();
  return 1;
}

// Only swaps the pointers: page id, column mode and content stay those of the last bind. Both are
// plain pointers without a reference, so the owner must replace or clear them before the objects
// go away.
void CMovieTemplate::SetCallback(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) {
  m_pPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
}

void CMovieTemplate::Destroy() {
  if (m_bDestroyed) return;
  // Set before the teardown starts, so a nested call made during it returns immediately.
  m_bDestroyed = true;
  m_pPageCallBack = nullptr;
  m_pColumnCallBack = nullptr;
  // No booking answer applies.
  ++m_nBookRequestSeq;
  if (m_spPlayMaskFade) {
    m_spPlayMaskFade->Stop();
    m_spPlayMaskFade.Release();
  }
  m_spPlayingAnimation.Release();
  // Listeners go while the elements are still held and attached, so detaching them below cannot
  // call back into a half-destroyed card.
  m_eventHelper.RemoveAllListeners();
  if (m_spMsgSupporter) {
    m_spMsgSupporter->RemoveMessageListener(m_msgListener);
    m_spMsgSupporter.Release();
  }
  m_msgListener->UnbindAll();
  _CancelPictureRequests();
  RkTimer::EraseTimerCallback(m_timerCallback, 0);
  m_timerCallback->UnbindAll();
  m_animationEvent->UnbindAll();
  // The brief window forgets the card.
  CComPtr<IVideoBriefWnd> spBrief;
  if (SUCCEEDED(FileCoCreateInstance(kMivoMainModuleName, CLSID_VideoBriefWnd, nullptr, CLSCTX_ALL,
                                     __uuidof(IVideoBriefWnd),
                                     reinterpret_cast<void**>(&spBrief))) &&
      spBrief)
    spBrief->RemoveCallback(this);
  // Every element the card holds leaves its parent, the roots last.
  for (int e = 0; e < CE_Count; ++e) {
    if (!m_elements[e]) continue;
    CComPtr<IPwElement> spParent;
    if (SUCCEEDED(m_elements[e]->GetParent(&spParent)) && spParent) spParent->RemoveChild(m_elements[e]);
  }
  // These four live in members of their own, outside m_elements, so the loop above does not reach
  // them.
  for (IPwElement* p : {static_cast<IPwElement*>(m_spTopRightStackPanel.p),
                        static_cast<IPwElement*>(m_spTicketButton.p), static_cast<IPwElement*>(m_spBottomShadow.p),
                        static_cast<IPwElement*>(m_spPlayMask.p)}) {
    CComPtr<IPwElement> spParent;
    if (p && SUCCEEDED(p->GetParent(&spParent)) && spParent) spParent->RemoveChild(p);
  }
  for (IPwElement* pRoot : {m_spRoot.p, m_spAltRoot.p, m_spHotSpotsRoot.p}) {
    if (!pRoot) continue;
    CComPtr<IPwElement> spParent;
    if (SUCCEEDED(pRoot->GetParent(&spParent)) && spParent) spParent->RemoveChild(pRoot);
  }
  // Unlike the other elements, the blur layer is also destroyed explicitly after leaving its
  // parent, and the reference to its frame is released only afterwards.
  if (m_spBlurLayer) {
    CComPtr<IPwElement> spParent;
    if (SUCCEEDED(m_spBlurLayer->GetParent(&spParent)) && spParent) spParent->RemoveChild(m_spBlurLayer);
    m_spBlurLayer->Destroy();
    m_spBlurLayer.Release();
  }
  m_spBlurParent.Release();
  _ReleasePictureElements();
  m_spTopRightStackPanel.Release();
  m_spTicketButton.Release();
  m_spBottomShadow.Release();
  m_spPlayMask.Release();
  ReleaseLayout();
  m_spItem.Release();
  // The name must match the one given to Advise in EnsureFollowManager, and the connection has to
  // end before the manager is released.
  if (m_spFollowMgr) {
    Unadvise(m_spFollowMgr, L"CMovieTemplate::CFollowMgrEvent");
    m_spFollowMgr.Release();
  }
}

// The record's own position in its list, which can differ from m_lItemIndex, the number the card
// was given. Without an item the answer is 0, the same as for a first item.
int CMovieTemplate::GetItemIndex() const { return m_spItem ? m_spItem->GetIndex() : 0; }

BOOL CMovieTemplate::IsHidden() const {
  BOOL bHidden = FALSE;
  if (m_spRoot) m_spRoot->GetHidden(&bHidden);
  return bHidden;
}

// Not a stored state but read from the root: a height of exactly 85 means raised. A layout change
// that alters that height also changes this answer.
BOOL CMovieTemplate::IsRaised() const {
  SIZE size{};
  return m_spRoot && SUCCEEDED(m_spRoot->GetSize(&size)) && size.cy == 85;
}

void CMovieTemplate::_ShowElement(CardElement e, BOOL bShow) {
  if (m_elements[e]) m_elements[e]->SetHidden(!bShow);
}

void CMovieTemplate::_SetTextColor(CardElement e, DWORD argb) {
  // An element that is missing or is not a text static yields a null pointer and the colour is
  // skipped.
  if (CComQIPtr<IPwStatic> sp = ElementAs<IPwStatic>(e)) sp->SetTextColor(argb);
}

void CMovieTemplate::_SetButtonState(CardElement e, LONG nState) {
  if (CComQIPtr<IPwButton> sp = ElementAs<IPwButton>(e)) sp->SetState(nState);
}

// A forced visibility wins over everything else: -1 means none, 0 hides, 1 shows even a card
// without an item. With -1 the root is visible only when there is an item and bShow is set.
void CMovieTemplate::UpdateVisibility(BOOL bShow) {
  if (!m_spRoot) return;
  if (m_nForcedVisible != -1) {
    m_spRoot->SetHidden(m_nForcedVisible == 0);
    return;
  }
  m_spRoot->SetHidden(!(m_spItem && bShow));
}

void CMovieTemplate::ShowCard(BOOL bShow) {
  // The choice outlasts this call, since every later bind goes through UpdateVisibility and
  // follows it.
  m_nForcedVisible = bShow ? 1 : 0;
  if (m_spRoot) m_spRoot->SetHidden(!bShow);
}

void CMovieTemplate::ShowRankingImage(BOOL bShow) {
  // Besides the badge, this fixes the forced visibility of the whole card; the root itself follows
  // at the next UpdateVisibility.
  m_nForcedVisible = bShow ? 1 : 0;
  _ShowElement((m_nTemplateType == kTemplateNewAddTextRank || m_nTemplateType == kTemplateNewAddPictureRank)
                   ? CE_customRankingImgHolder
                   : CE_rankingImg,
               bShow);
}

void CMovieTemplate::ShowRankingLine(BOOL bShow) { _ShowElement(CE_RankingLineFrm, bShow); }
void CMovieTemplate::ShowPlayIcon(BOOL bShow) { _ShowElement(CE_playIcon, bShow); }

// The RECT carries four margins, not corner coordinates: right and bottom are distances from those
// edges. The two setters below and SetRect read it the same way.
void CMovieTemplate::SetPlayIconRect(const RECT& rc) {
  if (m_elements[CE_playIcon]) m_elements[CE_playIcon]->SetMargin(rc.left, rc.top, rc.right, rc.bottom);
}
void CMovieTemplate::SetSubtitleMargin(const RECT& rc) {
  if (m_elements[CE_txtSubtitle]) m_elements[CE_txtSubtitle]->SetMargin(rc.left, rc.top, rc.right, rc.bottom);
}
void CMovieTemplate::SetThirdTitleMargin(const RECT& rc) {
  if (m_elements[CE_txtThirdtitle]) m_elements[CE_txtThirdtitle]->SetMargin(rc.left, rc.top, rc.right, rc.bottom);
}

void CMovieTemplate::SetAlpha(LONG nAlpha) {
  if (m_spRoot) m_spRoot->SetAlpha(nAlpha);
}

// Works past the forced visibility, so a later UpdateVisibility may unhide the root, but its alpha
// stays 0 until it is set again here or through SetAlpha.
void CMovieTemplate::SetOpaque(BOOL bOpaque) {
  if (!m_spRoot) return;
  if (bOpaque) {
    m_spRoot->SetAlpha(255);
    BOOL bHidden = FALSE;
    m_spRoot->GetHidden(&bHidden);
    if (bHidden) m_spRoot->SetHidden(FALSE);
  } else {
    m_spRoot->SetAlpha(0);
    m_spRoot->SetHidden(TRUE);
  }
}

void CMovieTemplate::SetRect(const RECT& rc) {
  // These kinds are positioned by the alternate root; without one the call ends here rather than
  // moving the main root.
  if (m_nTemplateType == kTemplateTopRightRanking || m_nTemplateType == kTemplateNewAddTextRank ||
      m_nTemplateType == kTemplateNewAddPictureRank) {
    if (m_spAltRoot) m_spAltRoot->SetMargin(rc.left, rc.top, rc.right, rc.bottom);
    return;
  }
  // A kind-30 card is placed by its frame; the panel inside sits at the
  // frame's origin, or the margin would count twice.
  if (m_spHotSpotsRoot) {
    // With a left margin of 20 the frame takes 20 and the panel 0; 20 on both would put the panel
    // 40 in.
    m_spHotSpotsRoot->SetMargin(rc.left, rc.top, rc.right, rc.bottom);
    if (m_spRoot) m_spRoot->SetMargin(0, 0, 0, 0);
    return;
  }
  if (m_spRoot) m_spRoot->SetMargin(rc.left, rc.top, rc.right, rc.bottom);
}

void CMovieTemplate::ShowBlurLayer(BOOL bShow) {
  if (m_spBlurLayer) m_spBlurLayer->SetHidden(!bShow);
}

void CMovieTemplate::SetBlurLayerParent(IPwElement* pFrame) {
  m_spBlurParent.Release();
  // Attach takes the reference without adding one. A plain assignment would add a second and leak
  // the one handed over, so the caller must not release it afterwards.
  m_spBlurParent.Attach(pFrame);
}

// The album title with its recover button and the normal title with its picture exclude each
// other: each call shows one pair and hides the other.
void CMovieTemplate::SetAlbumExpandState(BOOL bExpanded) {
  if (m_nTemplateType != kTemplateExpandAlbumMovie) return;
  _ShowElement(CE_AlbumTitle, bExpanded);
  _ShowElement(CE_button_recoverAlbum, bExpanded);
  _ShowElement(CE_titlePanel, !bExpanded);
  _ShowElement(CE_imgTitle, !bExpanded);
}

void CMovieTemplate::SetTopLeftTagNumber(int n) {
  CComQIPtr<IPwFrame> spTag = ElementAs<IPwFrame>(CE_TopLeftTag);
  // 0 leaves the tag exactly as it was; it does not hide it. Otherwise 7 is shown as "07" and 12
  // as "12".
  if (!spTag || !m_bAlbumItemCard || n == 0) return;
  std::wstring text = n < 10 ? fmt::format(L"0{}", n) : fmt::format(L"{}", n);
  spTag->SetHidden(FALSE);
  spTag->SetText(text.c_str());
}

// Returns a copy of the switch base alone, so later changes to the card do not show in it.
MovieTemplateSwitches CMovieTemplate::GetSwitches() const { return *this; }

// Made on first need and subscribed once. A failed creation leaves the member null, so the next
// call tries again.
void CMovieTemplate::EnsureFollowManager() {
  if (m_spFollowMgr) return;
  static constexpr CLSID kClsidFollowMgr = lx::com::MakeGuid("{7599441E-2D8C-4533-B3E0-1CB2741016B6}");
  static constexpr IID kIidFollowMgr = lx::com::MakeGuid("{03A58B4B-F60B-4BB4-BDD8-E61F3AA66B9E}");
  CComPtr<IUnknown> sp;
  if (FAILED(FileCoCreateInstance(kDromelModuleName, kClsidFollowMgr, nullptr, CLSCTX_ALL, kIidFollowMgr,
                                  reinterpret_cast<void**>(&sp))) ||
      !sp)
    return;
  m_spFollowMgr = sp;
  Advise(m_spFollowMgr, L"CMovieTemplate::CFollowMgrEvent");
}

// --- element handlers ------------------------------------------------------

void CMovieTemplate::OnGameNameMouseEnter(IRkData*) { _SetTextColor(CE_GameName, 0xFFFF5C38); }
void CMovieTemplate::OnGameNameMouseLeave(IRkData*) { _SetTextColor(CE_GameName, 0xFFEEEEEE); }
void CMovieTemplate::OnVhNameMouseEnter(IRkData*) { _SetTextColor(CE_txtVhName, 0xFFFF5C38); }
void CMovieTemplate::OnVhNameMouseLeave(IRkData*) { _SetTextColor(CE_txtVhName, 0xFFEEEEEE); }
void CMovieTemplate::OnShortTitleMouseEnter(IRkData*) { _SetTextColor(CE_TitleDescStatic, 0xFFFF5C38); }
void CMovieTemplate::OnShortTitleMouseLeave(IRkData*) {
  // While the mode-74 playing mark is on, the title keeps its highlight colour after the cursor
  // leaves.
  if (!m_bMode74Playing) _SetTextColor(CE_TitleDescStatic, 0xFFEEEEEE);
}
void CMovieTemplate::OnLongTitleMouseEnter(IRkData*) { _SetTextColor(CE_TitleNameStatic, 0xFFFF5C38); }
void CMovieTemplate::OnLongTitleMouseLeave(IRkData*) {
  if (!m_bMode74Playing) _SetTextColor(CE_TitleNameStatic, 0xFFEEEEEE);
}

// Only adjusts a margin and returns 0 without touching the handled flag, so the message continues
// on its normal way. Cards without the sport-match root ignore it.
HRESULT CMovieTemplate::OnPreMessage(IPwElement*, tagBaseArg* pMsg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (!pMsg || !m_elements[CE_SportMatchTemplateRoot]) return 0;
  if (pMsg->uMsg == 102) m_elements[CE_SportMatchTemplateRoot]->SetMargin(8, 0, 0, 0);
  if (pMsg->uMsg == 103) m_elements[CE_SportMatchTemplateRoot]->SetMargin(10, 10, 10, 10);
  return 0;
}

HRESULT CMovieTemplate::OnSlideAnimationEvent(IPwAnimation*, LONG nKind, IPwElement*) {
  // Fixes the resting margin once the animation ends, whatever position its last frame left; other
  // animation events are ignored.
  if (nKind == PwAnimEvent_End && m_spRoot) m_spRoot->SetMargin(20, 0, 0, 0);
  return S_OK;
}

// The feed column's no-interest operation is not offered by the column yet.
void CMovieTemplate::OnNoInterestClick(IRkData*) {
  if (m_pColumnCallBack) m_pColumnCallBack->RemoveNoInterestItem(_ItemListIndex());
}
// Entering the button applies the card's own hover-in look, so the card still appears hovered
// while the cursor is on it.
void CMovieTemplate::OnNoInterestMouseEnter(IRkData*) { _ShowFeedHoverIn(); }
void CMovieTemplate::OnTitlePanelHover(IRkData*) { _NotifyFeedHover(); }
