// The trailer column's cover and carousel, its title strip and the hover
// controls over the cover.
#include "TrailerColumns/PlayerMovieControls.h"

#include <string>

#include "basalt/RkTimer.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "ClientServices/PicDataNode.h"
#include "UtilPw.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "TrailerColumns/PlayerMovieControlsInternal.h"
#include "TrailerColumns/UIWatchOfficialStackPanel.h"
#include "Public/VideoStoreInterface.h"
#include "win/Windows.h"

using namespace player_movie_internal;

namespace {

constexpr DWORD kTextNormal = 0xFFEEEEEE;
constexpr DWORD kTextSelected = 0xFFFF5C38;
constexpr wchar_t kSelectedIcon[] = L"@lumenkitres:VideoStorePanel\\smallPlayerIconNormal.svg";

// Animation kinds, which the framework takes as lengths in its clock steps:
// the hover fades, one step of the pulse, the picture's show and hide.
constexpr LONG kFadeKind = 7;
constexpr LONG kPulseStepKind = 1;
constexpr LONG kShowHideKind = 14;

// Fades pElement from nFrom to nTo. A null element is let through, so _SetHover can pass arrows
// and a mask that may not exist. pSink is optional and is set before Start, so it is in place when
// the animation begins.
void StartAlpha(IPwElement* pElement, LONG nKind, LONG nFrom, LONG nTo, IPwAnimationEvent* pSink) {
  if (!pElement) return;
  CComPtr<IPwAnimation> spAnim;
  if (!CreatePwObject<IPwAnimation>(&spAnim.p) || !spAnim) return;
  if (pSink) spAnim->SetEventSink(pSink);
  spAnim->SetFrames(nKind);
  spAnim->SetAlpha(nFrom, nTo);
  spAnim->SetTarget(pElement);
  spAnim->Start();
}

// Current alpha of p, or 0 for a null element. A fade that starts from here can be turned round
// halfway: a mask at 120 fades from 120 to 0 and doesn't jump to 255 first.
LONG AlphaOf(IPwElement* p) {
  LONG a = 0;
  if (p) p->GetAlpha(&a);
  return a;
}

}  // namespace

// --- current item and cover --------------------------------------------------

BOOL CPlayerMovieControlsBase::_UpdateCurItem() {
  m_spCurItem.Release();
  if (_ItemCount() == 0) return FALSE;
  m_spCurItem = _ItemAt(m_iCurIndex);
  if (!m_spCurItem) return FALSE;
  _OnCurItemUpdated();
  _UpdatePlayType(m_spCurItem);
  return TRUE;
}

// Works out the play type from the item's addresses and writes it back on the item as "playtype",
// where _GetPlayType reads it. The order of the tests decides: a filled pc_url settles the matter
// alone, then short_vid, then cid_vid_player. An item with none of them stays IMAGE.
void CPlayerMovieControlsBase::_UpdatePlayType(IRkData* pItem) {
  const std::wstring strFn = _LogFn(L"_UpdatePlayType");
  const wchar_t* const kFn = strFn.c_str();
  if (!pItem) {
    PMC_LOG(kFn, L"[error][%s] pItem == NULL");
    return;
  }
  CString type = L"IMAGE";
  CString pc = rk_record::Text(pItem, L"pc_url");
  CString cid = rk_record::Text(pItem, L"cid_vid_player");
  // The marks searched for below are lower case and Find is case-sensitive, so an address with
  // "videoId=" is matched only after this step.
  pc.MakeLower();
  cid.MakeLower();
  // The video marks are tested before the programme marks, so an address holding both "videoid="
  // and "pid=" gives VIDEO, and one with only "projectid=" gives PROGRAM. A filled address without
  // a known mark still counts as VIDEO.
  if (!pc.IsEmpty()) {
    if (pc.Find(L"vbarid=") >= 0 || pc.Find(L"videoid=") >= 0)
      type = L"VIDEO";
    else if (pc.Find(L"projectid=") >= 0 || pc.Find(L"tvid=") >= 0 || pc.Find(L"pid=") >= 0)
      type = L"PROGRAM";
    else
      type = L"VIDEO";
  } else if (!rk_record::Text(pItem, L"short_vid").IsEmpty()) {
    // Here only the presence of short_vid counts; its text isn't examined.
    type = L"VIDEO";
  } else if (!cid.IsEmpty() && (cid.Find(L"vbarid=") >= 0 || cid.Find(L"videoid=") >= 0)) {
    // Unlike pc_url, a filled cid_vid_player without either mark doesn't make a video; the type
    // stays IMAGE.
    type = L"VIDEO";
  }
  pItem->SetString(L"playtype", type.GetString());
}

// Reads the mark left by _UpdatePlayType. An item without one counts as IMAGE, so callers don't
// have to deal with an empty type.
CString CPlayerMovieControlsBase::_GetPlayType() {
  const CString t = rk_record::Text(m_spCurItem, L"playtype");
  return t.IsEmpty() ? CString(L"IMAGE") : t;
}

// Picks the cover address. The column's m_bIgnoreCmsImage holds for all its items and saves the
// attribute lookup; without it, a single item can ask for the same by carrying "1" in
// pic_url_ignorecms. Another value, or none, leaves the choice off.
CComBSTR CPlayerMovieControlsBase::_CoverAddress(IRkData* pItem) {
  BOOL bCmsLast = m_bIgnoreCmsImage;
  if (!m_bIgnoreCmsImage) {
    CComBSTR bstrIgnore;
    GetItemCommonAttribute(pItem, bstrIgnore, L"pic_url_ignorecms", 12);
    if (bstrIgnore.m_str && CString(bstrIgnore.m_str) == L"1") bCmsLast = TRUE;
  }
  CComBSTR bstrUrl;
  GetItemHorizontalPicUrl(pItem, bstrUrl, bCmsLast, 12);
  return bstrUrl;
}

// Shows the current item's cover from the cheapest source: the local path kept on the item, else a
// request to the picture manager. FALSE means that the cover may not be shown now (no item, column
// destroyed, or _MayShowCover refuses). TRUE doesn't promise a picture: the default one may stand
// in, or a download may still be running.
BOOL CPlayerMovieControlsBase::_TryShowImage() {
  const std::wstring strFn = _LogFn(L"_TryShowImage");
  const wchar_t* const kFn = strFn.c_str();
  if (!m_spCurItem || m_bDestroyed) return FALSE;
  if (!_MayShowCover()) return FALSE;
  const CComBSTR bstrUrl = _CoverAddress(m_spCurItem);
  const CString strUrl = bstrUrl.m_str ? bstrUrl.m_str : L"";
  CComBSTR bstrCid, bstrVid, bstrTitle;
  GetItemCid(m_spCurItem, bstrCid);
  GetItemVid(m_spCurItem, bstrVid);
  GetItemTitle(m_spCurItem, bstrTitle, 0);
  PMC_LOG(kFn,
          L"[%s] iItemIndex=%d, bstr_short_vid=%s, cid=%s, vid=%s, pid=%s, bstrImageUrl=%s, bstrPlayerTitle=%s, "
          L"bstrLeadingActor=%s",
          m_spCurItem->GetIndex(), rk_record::Text(m_spCurItem, L"short_vid").GetString(),
          bstrCid.m_str ? bstrCid.m_str : L"", bstrVid.m_str ? bstrVid.m_str : L"",
          rk_record::Text(m_spCurItem, L"live_id").GetString(), strUrl.GetString(), bstrTitle.m_str ? bstrTitle.m_str : L"",
          rk_record::Text(m_spCurItem, L"leading_actor").GetString());
  _OnCoverShowing();
  ShowElement(m_spImgCaptureBG, false);
  // The path is stored on the item and not in this object, so coming back to an item whose picture
  // was fetched before needs no second request.
  const CString strPath = rk_record::Text(m_spCurItem, m_szImagePathKey);
  if (!strPath.IsEmpty()) {
    _SetCoverImage(SysAllocString(strPath.GetString()));
    return TRUE;
  }
  if (strUrl.IsEmpty()) {
    _SetCoverImage(nullptr);
    return TRUE;
  }
  // A non-zero mark means that the picture was already asked for. The call then leaves the cover
  // as it stands and makes no duplicate request, however often it is repeated for this item.
  if (rk_record::Number(m_spCurItem, m_szImageDLingKey, 0) != 0 || !m_spPicDataMgr) return TRUE;
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  if (!spNode) return TRUE;
  spNode->m_nPicType = kPicKindCover;
  // The node keeps the index and the item of this moment, because m_iCurIndex and m_spCurItem may
  // have moved on by the time a pending picture arrives.
  spNode->m_nIndex = m_iCurIndex;
  spNode->m_spItem = m_spCurItem;
  LONG lState = PicRequest_Refused;
  CComBSTR bstrLocal;
  m_spPicDataMgr->RequestPicture(static_cast<IPicNode*>(spNode.p), strUrl, static_cast<IPicDataCallback*>(this),
                                 &lState, &bstrLocal, 0, nullptr);
  // A picture already there keeps its mark too: its path is read first.
  if (lState != PicRequest_Refused) m_spCurItem->SetInt(m_szImageDLingKey, 1);
  // Without a local file there is nothing to draw yet, so the default picture is shown. A refused
  // request also left the item unmarked above, which lets a later call ask again.
  if (lState == PicRequest_Pending || bstrLocal.Length() == 0) {
    _SetCoverImage(nullptr);
  } else {
    // The path is stored before Detach, which empties bstrLocal and hands the string to
    // _SetCoverImage to free.
    m_spCurItem->SetString(m_szImagePathKey, bstrLocal.m_str);
    _SetCoverImage(bstrLocal.Detach());
  }
  return TRUE;
}

// Takes ownership of bsPath and frees it, so pass a fresh or detached BSTR and don't use it
// afterwards. Null is allowed: it has length 0, and SysFreeString ignores it. The default picture
// is visible exactly when the path is empty, so the two don't show together.
void CPlayerMovieControlsBase::_SetCoverImage(BSTR bsPath) {
  const bool bEmpty = SysStringLen(bsPath) == 0;
  if (m_spImgMovie) m_spImgMovie->SetImage(bEmpty ? L"" : bsPath);
  ShowElement(m_spDefaultPic, bEmpty);
  SysFreeString(bsPath);
}

// Restarts the 5000 ms wait for the next turn of the carousel. The old timer is erased in every
// case, so a call made while _CanCycleNow says no also stops a turn that was pending.
BOOL CPlayerMovieControlsBase::_ResetCycleTimer() {
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_CYCLE);
  if (_CanCycleNow()) RkTimer::SetTimeout(5000, m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_CYCLE);
  return TRUE;
}

// The carousel turns only while the user could see it: the host window exists, is visible and
// isn't minimised, the store lets the column play, and the page is showing. Then either a cycle
// image must be on, or the player must report state 0.
BOOL CPlayerMovieControlsBase::_CanCycleNow() {
  const HWND h = _HostWindow();
  if (!h || !IsWindow(h) || !IsWindowVisible(h) || IsIconic(h)) return FALSE;
  if (!m_pVideoStoreCallback || !m_pVideoStoreCallback->CanColumnPlay()) return FALSE;
  if (!_IsPageVisible() || !m_pPlayerContainer) return FALSE;
  return m_bShowCycleImage || _GetPlayerState() == 0;
}

// --- title strip ---------------------------------------------------------------

namespace {

// One button of the strip under pPanel, set in the order of its mode: the
// mode-47 button takes its name right after its style and has no offset pair.
CComPtr<IPwButton> MakeStripButton(IPwElement* pPanel, LPCWSTR szStyle, bool bOfficial) {
  CComPtr<IPwButton> spButton;
  if (!CreatePwObject<IPwButton>(&spButton.p) || !spButton || FAILED(spButton->Create(pPanel, nullptr))) return nullptr;
  spButton->SetStyle(szStyle);
  if (bOfficial) spButton->SetName(szStyle);
  spButton->SetSlot(350, PwSlotValue::MakeInt(0));
  spButton->SetCursor(L"hand");
  spButton->SetMargin(0, 0, 10, 8);
  spButton->SetSlot(348, PwSlotValue::MakeRect(6, 0, 19, 0));
  spButton->SetSlot(124, PwSlotValue::MakeInt(1));
  spButton->SetHidden(FALSE);
  spButton->SetSlot(300, PwSlotValue::MakePair(0, 0));
  if (!bOfficial) spButton->SetName(szStyle);
  spButton->SetSize(185, 26);
  if (!bOfficial) SetPwButtonPairProp(spButton, 298, 20, 0);
  return spButton;
}

}  // namespace

// Builds the plain strip once. It shares m_vecTitleButtons with _CreateOfficialTitleButtons, so
// whichever of the two fills the vector first keeps the other from adding to it. A button that
// can't be made is left out, and _FillTitleButtons then does nothing because the strip is short.
void CPlayerMovieControlsBase::_CreateTitleButtons() {
  if (!m_vecTitleButtons.empty() || !m_spMutilMovieNamePanel) return;
  for (int i = 0; i < kStripButtons; ++i) {
    CComPtr<IPwButton> spButton = MakeStripButton(m_spMutilMovieNamePanel, L"MovieTitlebutton", false);
    if (!spButton) continue;
    if (CComQIPtr<IPwEventSupporter> s{spButton}) s->AddEventListener(kEventClick, m_titleEventListener.Get());
    m_vecTitleButtons.push_back(spButton);
  }
}

void CPlayerMovieControlsBase::_CreateOfficialTitleButtons() {
  if (!m_vecTitleButtons.empty() || !m_spMutilMovieNamePanel) return;
  for (int i = 0; i < kStripButtons; ++i) {
    CComPtr<IPwButton> spButton = MakeStripButton(m_spMutilMovieNamePanel, L"OfficialMovieTitlebutton", true);
    if (!spButton) continue;
    // The button is kept before its inner layout is built. If the layout fails, the strip still
    // has its full count, but the text and right-hand vectors end up shorter than this one, so
    // they need bounds of their own.
    m_vecTitleButtons.push_back(spButton);
    m_spWatchOfficialLayout = lx_meta::pw::MakeUIElement<ui::UIWatchOfficialStackPanel>();
    if (!m_spWatchOfficialLayout || !m_spWatchOfficialLayout->Create(spButton) || !m_spWatchOfficialLayout->GetRoot())
      continue;
    IPwElement* pRoot = m_spWatchOfficialLayout->GetRoot();
    CComPtr<IPwStatic> spText;
    CComPtr<IPwButton> spRight;
    FindChild<IPwStatic>(pRoot, L"watchOfficialText", spText);
    FindChild<IPwButton>(pRoot, L"rightWatchOfficial", spRight);
    if (spText) {
      // In this strip the listener goes on the inner text and the right-hand button, for enter,
      // leave and click, and not on the outer button as in the plain strip.
      if (CComQIPtr<IPwEventSupporter> s{spText}) {
        s->AddEventListener(kEventEnter, m_titleEventListener.Get());
        s->AddEventListener(kEventLeave, m_titleEventListener.Get());
        s->AddEventListener(kEventClick, m_titleEventListener.Get());
      }
      spText->SetSlot(290, PwSlotValue::MakeInt(150));
      spText->SetSize(160, 26);
      m_vecWatchOfficialText.push_back(CComPtr<IPwElement>(spText));
    }
    if (spRight) {
      if (CComQIPtr<IPwEventSupporter> s{spRight}) {
        s->AddEventListener(kEventClick, m_titleEventListener.Get());
        s->AddEventListener(kEventEnter, m_titleEventListener.Get());
        s->AddEventListener(kEventLeave, m_titleEventListener.Get());
      }
      m_vecWatchOfficialRight.push_back(CComPtr<IPwElement>(spRight));
    }
  }
}

// Writes the titles of the items from m_lOffsetIndex on into the strip: with an offset of 3, slot
// 2 shows item 5. It runs only when all kStripButtons were made, which is what makes the indexing
// of m_vecTitleButtons below valid.
void CPlayerMovieControlsBase::_FillTitleButtons() {
  if (static_cast<int>(m_vecTitleButtons.size()) != kStripButtons) return;
  // Titles change with the list: the selected look is given again, also to
  // an item chosen before that a page move made the first one shown.
  m_iHighlightIndex = -1;
  // Mode 47 puts its titles in the inner text elements, so the loop is bounded by their number as
  // well as by the column count.
  if (m_emColumnTemplateMode == 47) {
    for (int i = 0; i < static_cast<int>(m_vecWatchOfficialText.size()) && i < m_nColumnCount; ++i) {
      CComPtr<IRkData> spItem = _ItemAt(m_lOffsetIndex + i);
      if (!spItem) continue;
      CComBSTR bstrTitle;
      GetItemTitle(spItem, bstrTitle, 12);
      IPwElement* pText = m_vecWatchOfficialText[i];
      pText->SetToolTip(bstrTitle.m_str ? bstrTitle.m_str : L"");
      if (CComQIPtr<IPwFrame> sp{pText}) sp->SetText(bstrTitle.m_str ? bstrTitle.m_str : L"");
      pText->SetHidden(FALSE);
    }
    return;
  }
  const int n = _StripCount();
  for (int i = 0; i < n; ++i) {
    CComPtr<IRkData> spItem = _ItemAt(m_lOffsetIndex + i);
    if (!spItem) continue;
    CComBSTR bstrTitle;
    GetItemTitle(spItem, bstrTitle, 12);
    m_vecTitleButtons[i]->SetToolTip(bstrTitle.m_str ? bstrTitle.m_str : L"");
    m_vecTitleButtons[i]->SetCaption(bstrTitle.m_str ? bstrTitle.m_str : L"", 1);
    m_vecTitleButtons[i]->SetHidden(FALSE);
  }
  // Slots beyond the column's count are hidden, so titles from a wider binding don't stay on
  // screen.
  for (int i = n; i < kStripButtons; ++i) m_vecTitleButtons[i]->SetHidden(TRUE);
}

// Moves the selected look to the current item's slot: index 7 with offset 5 is slot 2. When the
// item lies outside the strip, it returns before m_iHighlightIndex is changed, so the look is
// still applied once the item comes into view. A repeated call for the same index does no work
// unless _FillTitleButtons has reset the mark.
void CPlayerMovieControlsBase::_HighlightTitleButton() {
  const int s = m_iCurIndex - m_lOffsetIndex;
  if (m_iCurIndex == m_iHighlightIndex || s < 0 || s >= static_cast<int>(m_vecTitleButtons.size())) return;
  m_iHighlightIndex = m_iCurIndex;
  for (int i = 0; i < static_cast<int>(m_vecTitleButtons.size()); ++i) {
    IPwButton* pButton = m_vecTitleButtons[i];
    const bool bSel = i == s;
    pButton->SetStyle(bSel ? L"MovieTitlebutton_Select" : L"MovieTitlebutton");
    if (bSel) {
      CComPtr<IPwImageBrush> spIcon;
      if (CreatePwObject<IPwImageBrush>(&spIcon.p) && spIcon) {
        spIcon->SetPath(kSelectedIcon);
        pButton->SetSlot(304, PwSlotValue::MakeObject(spIcon));
        SetPwButtonNormalIcon(pButton, spIcon);
      }
    }
    pButton->SetSlot(294, PwSlotValue::MakeInt(bSel ? 0 : 1));
    SetPwButtonPairProp(pButton, 298, bSel ? 0 : 16, 0);
    // The size is checked because m_vecWatchOfficialText can be shorter than the button vector.
    if (m_emColumnTemplateMode == 47 && i < static_cast<int>(m_vecWatchOfficialText.size())) {
      if (CComQIPtr<IPwStatic> sp{m_vecWatchOfficialText[i]}) sp->SetTextColor(bSel ? kTextSelected : kTextNormal);
    }
    CComBSTR bstrCaption;
    pButton->GetCaption(&bstrCaption);
    pButton->SetCaption(bstrCaption.m_str ? bstrCaption.m_str : L"", 1);
  }
}

// --- hover controls ------------------------------------------------------------

BOOL CPlayerMovieControlsBase::_CreatePlayMaskButton() {
  if (!m_spPlayMaskButton && m_spImgMovie) {
    CComPtr<IPwButton> spMask;
    const bool bMade =
        m_bPlayMaskFromCore ? CreateCoreObject<IPwButton>(&spMask.p) : CreatePwObject<IPwButton>(&spMask.p);
    if (bMade && spMask && SUCCEEDED(spMask->Create(m_spImgMovie, nullptr))) {
      spMask->SetStyle(L"playmaskImage_big");
      spMask->SetHidden(TRUE);
      m_spPlayMaskButton = spMask;
    }
  }
  return m_spPlayMaskButton != nullptr;
}

// Passes the hover state to the container, the official picture and the fades. The container is
// told on every call, but the fades start only on a change, so repeated reports of the same state
// don't restart them.
void CPlayerMovieControlsBase::_SetHover(BOOL bHover) {
  if (m_pPlayerContainer) m_pPlayerContainer->SetHover(bHover);
  _CreatePlayMaskButton();
  // Must run before m_bHover is updated at the end: _PulseOfficialPic compares the new state with
  // the old one and would otherwise take each change for a repeat.
  _PulseOfficialPic(bHover, FALSE);
  if (bHover != m_bHover) {
    // The mask is made hidden: faded in while hidden it would never show.
    if (bHover && m_spPlayMaskButton) m_spPlayMaskButton->SetHidden(FALSE);
    IPwElement* const fades[] = {m_spPlayMaskButton, m_bArrowsFadeWithHover ? m_spBtnPrev.p : nullptr,
                                 m_bArrowsFadeWithHover ? m_spBtnNext.p : nullptr};
    for (IPwElement* p : fades) StartAlpha(p, kFadeKind, AlphaOf(p), bHover ? 255 : 0, nullptr);
  }
  m_bHover = bHover;
}

// Has two uses. With bStep it advances the pulse by one step of 5; without it, it shows or hides
// the picture when the hover state changes, relying on m_bHover still holding the old state.
// Nothing happens if the item has no official video.
void CPlayerMovieControlsBase::_PulseOfficialPic(BOOL bShow, BOOL bStep) {
  if (m_bNoOfficialBreath || !m_spPlayOfficialPic || !m_bHasOfficialVideo) return;
  if (bStep) {
    if (!bShow) return;
    m_spPlayOfficialPic->SetHidden(FALSE);
    // The pulse runs between 150 and 255, so a lower value is raised first. From 150 it takes 21
    // steps of 5 to reach 255.
    m_byOfficialAlpha = std::max<BYTE>(m_byOfficialAlpha, 150);
    const LONG nFrom = m_byOfficialAlpha;
    // The sum is made as int and capped before it is narrowed: 255 + 5 would otherwise wrap to 4
    // in a BYTE.
    m_byOfficialAlpha = static_cast<BYTE>(std::min(255, m_byOfficialAlpha + 5));
    StartAlpha(m_spPlayOfficialPic, kPulseStepKind, nFrom, m_byOfficialAlpha, m_spAnimationListener.Get());
    // The first time the top is reached, the level goes back to 150 and a one-second hold is
    // timed. The animation just started keeps its own end value of 255. With m_bOfficialBreathDone
    // set, later steps stay at 255 and start no hold.
    if (m_byOfficialAlpha == 255 && !m_bOfficialBreathDone) {
      m_bOfficialBreathDone = TRUE;
      m_byOfficialAlpha = 150;
      RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_ALPHA_HOLD);
      RkTimer::SetTimeout(1000, m_spTimerCallback.Get(), TIME_ID_ALPHA_HOLD);
    }
    return;
  }
  if (bShow) {
    if (m_bHover) return;
    m_spPlayOfficialPic->SetHidden(FALSE);
    StartAlpha(m_spPlayOfficialPic, kShowHideKind, m_byOfficialAlpha, 255, m_spAnimationListener.Get());
  } else {
    if (!m_bHover) return;
    m_spPlayOfficialPic->SetHidden(TRUE);
    StartAlpha(m_spPlayOfficialPic, kShowHideKind, m_byOfficialAlpha, 0, m_spAnimationListener.Get());
  }
}
