// The poster card's looks without a new item: hover on the poster and the
// title (with the brief window and the column's hover notices), the
// guess-chase selected look and the playing marks.
#include <initializer_list>

#include "pw/PwObjects.h"
#include "UtilPw.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/MovieTemplate.h"
#include "win/Windows.h"

namespace {

// Colours are ARGB with a full alpha byte. The title and the other lines rest in different
// colours, so each way back from a hover must pick the one that fits its element.
constexpr DWORD kTitleNormal = 0xFFEEEEEE;
constexpr DWORD kLineNormal = 0xFFFFFFFF;
constexpr DWORD kHover = 0xFFFF5C38;
// Title colour in the album-set channel, used again for the playing card in column mode 41.
constexpr DWORD kAlbumSet = 0xFFFF3150;

// Does nothing for a null element or one without IPwFrame, so callers need no type check.
void ShowPicture(IPwElement* p, LPCWSTR szPicture) {
  if (CComQIPtr<IPwFrame> sp = CComQIPtr<IPwFrame>(p)) sp->SetImage(szPicture);
}

// bHidden starts as TRUE, so a null element or a failed query counts as not shown.
bool IsShown(IPwElement* p) {
  BOOL bHidden = TRUE;
  return p && SUCCEEDED(p->GetHidden(&bHidden)) && !bHidden;
}

}  // namespace

// Looks the page id up in the channel list and tests the strID of the record found there, not the
// page id itself. Without a list or a matching channel the answer is false.
bool IsAlbumSetChannel(const CString& strChannelPageId) {
  IRkData* pList = GetChannelListData();
  if (!pList) return false;
  CComPtr<IRkData> spChannel;
  const CString strId = strChannelPageId;
  if (FAILED(pList->GetChild(strId.GetString(), FALSE, &spChannel)) || !spChannel) return false;
  CComBSTR bstr;
  spChannel->GetString(L"strID", &bstr);
  return bstr.str() == L"album_set";
}

// Decided at every hover: a pooled card moves between indexes and modes.
bool CMovieTemplate::_IsPlayMaskOnHover() const {
  // Column mode 77 is tested first and wins over the exclusion below: a type 40 card at index 0
  // gets the mask in mode 77 and in no other mode.
  if (m_nColumnMode == 77) return true;
  if (m_nTemplateType == 40 && _ItemListIndex() == 0) return false;
  return m_bPlayMaskOnHover != FALSE;
}

// Fades the mask from whatever alpha it has now, so a leave in the middle of a fade-in turns round
// without a jump: stopped at 120, it runs from 120 to 0. Mask and animation are made on first use
// and kept for later hovers.
void CMovieTemplate::_FadePlayMask(LONG nTo) {
  CreatePlayMask();
  IPwElement* pMask = m_spPlayMask;
  if (!pMask) return;
  if (!m_spPlayMaskFade) CreatePwObject<IPwAnimation>(&m_spPlayMaskFade);
  if (!m_spPlayMaskFade) return;
  // The old run must stop before the alpha is read, otherwise the start value could still be
  // moving.
  m_spPlayMaskFade->Stop();
  LONG nFrom = 0;
  pMask->GetAlpha(&nFrom);
  // Unhidden only on the way in. A fade to 0 leaves the mask unhidden with alpha 0; nothing here
  // hides it afterwards.
  if (nTo > 0) pMask->SetHidden(FALSE);
  m_spPlayMaskFade->SetTarget(pMask);
  m_spPlayMaskFade->SetAlpha(nFrom, nTo);
  // Ten steps of the framework's animation clock.
  m_spPlayMaskFade->SetDuration(160);
  m_spPlayMaskFade->Start();
}

// Works from the general to the special, and the early returns matter: types 52 and 53 stop after
// telling the column, and column mode 77 stops after the mask fade, so neither opens the brief
// window. The anchor is the element that window is opened for; without one the whole hover is
// skipped, colours included.
void CMovieTemplate::OnPosterMouseEnter(IRkData*) {
  IPwElement* pAnchor = nullptr;
  if (m_bAlbumStyleItem && m_spRoot) pAnchor = m_spRoot;
  else if (IsShown(m_elements[CE_imgMovieGifWrapper])) pAnchor = m_elements[CE_imgMovieGifWrapper];
  else pAnchor = m_elements[CE_imgMovie];
  if (!pAnchor) return;
  const int k = m_nTemplateType;
  if (k == 21 || k == 24 || k == 35 || k == 36)
    _SetTextColors({CE_txtTitle, CE_txtSubtitle, CE_txtUpdateInfo, CE_txtViewSplitLine, CE_txtViewProgress}, kHover);
  if (k == 48 || k == 51) Highlight(FALSE);
  if (_NotifyFeedHover()) return;
  if (_IsPlayMaskOnHover()) _FadePlayMask(255);
  if (m_nColumnMode == 77) return;
  // Starts at 255 so that a card without a root, or a failed query, counts as opaque. A card faded
  // below 150 opens no brief window.
  LONG nAlpha = 255;
  if (m_spRoot) m_spRoot->GetAlpha(&nAlpha);
  if (nAlpha >= 150 && m_pPageCallBack && m_spItem && m_bShowVideoBriefOnHover) {
    // Column mode 75 reports kind 56 in place of the card's own template type.
    m_pPageCallBack->OnShowVideoBriefWnd(pAnchor, m_spItem, m_strColumnReportText, m_nColumnMode == 75 ? 56 : k,
                                         static_cast<IVideoBriefWndCallback*>(this), 0);
  }
  if (m_nColumnMode == 57 && m_pColumnCallBack) m_pColumnCallBack->SetRankStarHoverItem(m_lItemIndex, 1);
  _SetAlbumButtonsState(PwButton_Hover);
  _ShowElement(CE_imgMoviemask, TRUE);
}

void CMovieTemplate::OnPosterMouseLeave(IRkData*) {
  IPwElement* pAnchor =
      IsShown(m_elements[CE_imgMovieGifWrapper]) ? m_elements[CE_imgMovieGifWrapper].p : m_elements[CE_imgMovie].p;
  if (!pAnchor) return;
  const int k = m_nTemplateType;
  if (k == 21 || k == 24) {
    _SetTextColor(CE_txtTitle, kTitleNormal);
    _SetTextColor(CE_txtSubtitle, kLineNormal);
  } else if (k == 35 || k == 36) {
    _SetTextColor(CE_txtTitle, kTitleNormal);
    _SetTextColors({CE_txtSubtitle, CE_txtUpdateInfo, CE_txtViewSplitLine, CE_txtViewProgress}, kLineNormal);
  }
  if (k == 48 || k == 51) {
    Unhighlight(FALSE);
    return;
  }
  if (_NotifyFeedHover()) return;
  if (_IsPlayMaskOnHover()) _FadePlayMask(0);
  _SetAlbumButtonsState(PwButton_Normal);
  _ShowElement(CE_imgMoviemask, FALSE);
}

// The title hover shares the feed notice and button states with the poster hover, and for types
// 21, 24, 35 and 36 it runs the poster hover as a whole, brief window included.
void CMovieTemplate::OnTitleMouseEnter(IRkData* pData) {
  if (_NotifyFeedHover()) return;
  const int k = m_nTemplateType;
  if (m_elements[CE_txtTitle]) {
    if (!m_bAlbumStyleItem && m_bTitleHoverColor) _SetTextColor(CE_txtTitle, kHover);
    // Comes after the general hover colour on purpose: in the album-set channel the later call
    // wins, also when m_bTitleHoverColor is off.
    if (IsAlbumSetChannel(m_strChannelPageID)) _SetTextColor(CE_txtTitle, kAlbumSet);
  }
  if (k == 1) _SetStartMovieLook(true);
  _SetAlbumButtonsState(PwButton_Hover);
  if (k == 21 || k == 24 || k == 35 || k == 36) {
    OnPosterMouseEnter(pData);
    _SetTextColor(CE_txtSubtitle, kHover);
  }
  if (m_nColumnMode == 57 && m_pColumnCallBack) m_pColumnCallBack->SetRankStarHoverItem(m_lItemIndex, 1);
}

// Restores the resting look, then puts back what a playing card must keep. A card with
// m_bPlayingMark leaves at once, so its title stays highlighted.
void CMovieTemplate::OnTitleMouseLeave(IRkData* pData) {
  if (m_bPlayingMark) return;
  if (_NotifyFeedHover()) return;
  const int k = m_nTemplateType;
  _SetTextColor(CE_txtTitle, kTitleNormal);
  _SetAlbumButtonsState(PwButton_Normal);
  if (k == 21 || k == 24 || k == 35 || k == 36) {
    OnPosterMouseLeave(pData);
    _SetTextColor(CE_txtSubtitle, kLineNormal);
  }
  // Must follow the resets above, OnPosterMouseLeave included, since they would wipe the playing
  // card's colour again.
  if (m_pColumnCallBack && m_elements[CE_txtTitle] && m_pColumnCallBack->IsPlayingCardIndex(_ItemListIndex())) {
    if (m_nColumnMode == 41) _SetTextColor(CE_txtTitle, kAlbumSet);
    if (m_nColumnMode == 48) _SetTextColor(CE_txtTitle, kHover);
  }
  // The start button stays pressed while the card plays, even when the cursor has gone.
  if (k == 1 && !m_bPlaying) _SetStartMovieLook(false);
}

void CMovieTemplate::_SetAlbumButtonsState(LONG nState) {
  _SetButtonState(CE_button_expandAlbum, nState);
  _SetButtonState(CE_button_recoverAlbum, nState);
}

// Sets the button's state and its checked flag together, so the two cannot drift apart here.
void CMovieTemplate::_SetStartMovieLook(bool bPressed) {
  IPwButton* pStart = m_btnStartMovie.GetButton();
  if (!pStart) return;
  pStart->SetState(bPressed ? PwButton_Pressed : PwButton_Normal);
  m_btnStartMovie.SetChecked(bPressed ? TRUE : FALSE);
}

void CMovieTemplate::OnAlbumTitleHoverEnter(IRkData* pData) { OnTitleMouseEnter(pData); }
void CMovieTemplate::OnAlbumTitleHoverLeave(IRkData* pData) { OnTitleMouseLeave(pData); }

// nBelow stretches the rectangle downwards. The right and bottom edges are outside: with a bottom
// of 300 and nBelow 20, y = 319 is inside and 320 is not. Without a root the rectangle is empty
// for nBelow 0, which gives false.
bool CMovieTemplate::_IsCursorOverRoot(LONG nBelow) const {
  POINT pt{};
  GetCursorPos(&pt);
  RECT rc{};
  if (m_spRoot) m_spRoot->GetScreenRect(&rc);
  rc.bottom += nBelow;
  return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

// True means the card is of type 52 or 53 and the caller must stop, even if there was no column to
// notify.
bool CMovieTemplate::_NotifyFeedHover() {
  if (m_nTemplateType != 52 && m_nTemplateType != 53) return false;
  if (m_pColumnCallBack) m_pColumnCallBack->UpdateFeedsRightCards();
  return true;
}

void CMovieTemplate::_SetTextColors(std::initializer_list<CardElement> elements, DWORD argb) {
  for (CardElement e : elements) _SetTextColor(e, argb);
}

// Reads the real cursor position instead of relying on enter and leave events, so it can be called
// whenever the card may have moved under a resting mouse. On the page "tag_page" the no-interest
// button stays hidden even under the cursor.
void CMovieTemplate::UpdateHoverFromCursor() {
  if (!m_spRoot) return;
  if (_IsCursorOverRoot(0)) {
    _ShowElement(CE_btn_NoInsterest, m_strChannelPageID != L"tag_page");
    _ShowFeedHoverIn();
  } else {
    _ShowElement(CE_btn_NoInsterest, FALSE);
    _ShowFeedHoverOut();
  }
}

// The selection mask and the icon mask are exact opposites. An unselected subtitle gets its own
// grey here, not the kLineNormal that the hover code restores.
void CMovieTemplate::ShowSelectedState(BOOL bSelected) {
  _ShowElement(CE_maskMovie, bSelected);
  _ShowElement(CE_iconMask, !bSelected);
  m_bPosterShade = !bSelected;
  _ApplyPosterLook();
  _SetTextColor(CE_txtTitle, bSelected ? kHover : kTitleNormal);
  _SetTextColor(CE_txtSubtitle, bSelected ? kHover : 0xFFCCCCCC);
}

void CMovieTemplate::_ApplyHotSpotsPlayingLook(bool bPlaying) {
  if (bPlaying) {
    if (m_elements[CE_imageBGHotSpots])
      ShowPicture(m_elements[CE_imageBGHotSpots], L"@lumenkitres:HotSpots\\vizzo_biankuan.pwt");
    _SetTextColor(CE_txtTitle, kHover);
    // The animation is created once and only if its wrapper element exists; later calls just
    // unhide the wrapper, and stopping hides it without releasing the animation.
    if (!m_spPlayingAnimation && m_elements[CE_playIconMovieGifWrapper] &&
        CreateCoreObject<IPwGifAnimation>(&m_spPlayingAnimation) && m_spPlayingAnimation) {
      m_spPlayingAnimation->Create(m_elements[CE_playIconMovieGifWrapper], nullptr);
      m_spPlayingAnimation->SetSource(L"@lumenkitres:hotspots\\playanim.gif");
      m_spPlayingAnimation->Play();
    }
    _ShowElement(CE_playIconMovieGifWrapper, TRUE);
  } else {
    if (m_elements[CE_imageBGHotSpots]) ShowPicture(m_elements[CE_imageBGHotSpots], L"");
    _SetTextColor(CE_txtTitle, kTitleNormal);
    _ShowElement(CE_playIconMovieGifWrapper, FALSE);
  }
  // OnTitleMouseLeave reads this mark and then leaves the title colour alone.
  m_bPlayingMark = bPlaying ? TRUE : FALSE;
}

// The pointer is only compared with null and stored, never dereferenced. Null after null is
// ignored, so a card that was not playing keeps its current look.
void CMovieTemplate::SetHotSpotsPlaying(const void* pPlayer) {
  if (!pPlayer && !m_pHotSpotsPlayer) return;
  m_pHotSpotsPlayer = pPlayer;
  _ApplyHotSpotsPlayingLook(pPlayer != nullptr);
}

void CMovieTemplate::ShowPlayingState() { _SetPlayingState(true); }
void CMovieTemplate::HidePlayingState() { _SetPlayingState(false); }

// Mode 74 colours its own title elements and keeps its own flag, so m_bPlayingMark stays untouched
// there; modes 77 and 78 set that mark and so block the title's hover reset. Other modes have no
// playing look.
void CMovieTemplate::_SetPlayingState(bool bPlaying) {
  const DWORD argbTitle = bPlaying ? kHover : kTitleNormal;
  switch (m_nColumnMode) {
    case 74:
      _ShowElement(CE_playingIcon, bPlaying);
      _ShowElement(CE_VideoIconFrameMask, bPlaying);
      _SetTextColors({CE_TitleDescStatic, CE_TitleNameStatic}, argbTitle);
      m_bMode74Playing = bPlaying;
      break;
    case 77:
      _SetTextColor(CE_txtTitle, argbTitle);
      _SetTextColor(CE_txtSubtitle, bPlaying ? kHover : kLineNormal);
      m_bPlayingMark = bPlaying;
      break;
    case 78: _ApplyHotSpotsPlayingLook(bPlaying); break;
    default: break;
  }
}
