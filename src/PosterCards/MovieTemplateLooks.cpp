// The poster card's geometry and highlight looks, and the poster fitting.
#include "pw/PwSlots.h"
#include "ChannelData/ColumnModes.h"
#include "pw/PwUtil.h"
#include "pw/Resources.h"
#include "UtilPw.h"
#include "PosterCards/MovieTemplate.h"
#include "StoreCore/ColumnPanelCallBack.h"

namespace {

// The natural size of the picture (file), or the image's own for no path.
SIZE NaturalSize(IPwElement* pImage, const wchar_t* szPicturePath) {
  SIZE size{};
  // A null or empty path picks the second branch, which measures the picture the element already
  // holds. The calls in this file that pass L"" rely on this.
  if (szPicturePath && *szPicturePath) {
    lx::plat::PictureInfo info = lx::plat::CResources::Instance().Lookup(szPicturePath);
    size.cx = info.cx;
    size.cy = info.cy;
    return size;
  }
  // An element that is not an image static leaves the size at zero, and the fitting functions turn
  // that away with their own checks.
  if (CComQIPtr<IPwImageStatic> sp = CComQIPtr<IPwImageStatic>(pImage)) sp->GetImageSize(&size);
  return size;
}

}  // namespace

// Scales the picture to cover the whole frame with its proportions kept, pinned at the top left,
// so the surplus runs past the right or bottom edge. A 400 by 600 picture in a 180 by 220 frame
// compares 0.82 with 0.67, takes the full width and becomes 180 by 270, with 50 below the frame.
void FitImageToFrame(IPwElement* pFrame, IPwElement* pImage, const wchar_t* szPicturePath) {
  if (!pImage || !pFrame) return;
  const SIZE pic = NaturalSize(pImage, szPicturePath);
  const SIZE box = GetPwElementSize(pFrame);
  pImage->SetAnchor(L"TOPLEFT");
  // The products below are formed in 64 bits, because width times height could overflow a LONG.
  const long long w = pic.cx, h = pic.cy, W = box.cx, H = box.cy;
  // Both heights are divisors in the ratio test, so neither may be zero. The width is a divisor in
  // one branch alone and is checked there.
  if (h <= 0 || H <= 0) return;
  if (static_cast<double>(W) / H > static_cast<double>(w) / h) {
    if (w > 0) pImage->SetSize(static_cast<LONG>(W), static_cast<LONG>(W * h / w));
  } else {
    pImage->SetSize(static_cast<LONG>(w * H / h), static_cast<LONG>(H));
  }
}

// Covers the frame as FitImageToFrame does, then shifts the picture by a margin so that the
// surplus is cut equally on both sides.
void FitImageToFrameCentered(IPwElement* pFrame, IPwElement* pImage, const wchar_t* szPicturePath) {
  if (!pImage || !pFrame) return;
  const SIZE pic = NaturalSize(pImage, szPicturePath);
  const SIZE box = GetPwElementSize(pFrame);
  pImage->SetAnchor(L"TOPLEFT");
  const long long w = pic.cx, h = pic.cy, W = box.cx, H = box.cy;
  // Any missing dimension leaves the former size and margin in place; only the anchor has changed
  // by then.
  if (w <= 0 || h <= 0 || W <= 0 || H <= 0) return;
  if (static_cast<double>(W) / H > static_cast<double>(w) / h) {
    const long long n = h * W / w;
    pImage->SetSize(static_cast<LONG>(W), static_cast<LONG>(n));
    // The margin is zero or negative because n is at least H here. A 400 by 600 picture in a 180
    // by 220 frame gives n = 270 and a top margin of -25.
    pImage->SetMargin(0, static_cast<LONG>((H - n) * 0.5), 0, 0);
  } else {
    const long long n = w * H / h;
    pImage->SetSize(static_cast<LONG>(n), static_cast<LONG>(H));
    // The wide case shifts sideways: 600 by 400 in 180 by 220 gives n = 330 and a left margin of
    // -75.
    pImage->SetMargin(static_cast<LONG>((W - n) * 0.5), 0, 0, 0);
  }
}

void CMovieTemplate::_SetLineWidth(CardElement e, LONG nWidth) {
  if (m_elements[e]) m_elements[e]->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(nWidth));
}

void CMovieTemplate::SetSize(LONG cx, LONG cy) {
  if (m_nTemplateType == kTemplateNewAddTextRank) return;
  // A selected card of this kind keeps the height Highlight gave it, whatever height the caller
  // passes.
  if (m_nTemplateType == kTemplateGuessChasing && m_bSelected) cy = 85;
  if (m_spRoot) m_spRoot->SetSize(cx, cy);
  if (m_spAltRoot) m_spAltRoot->SetSize(cx, cy);
  IPwElement* pFrame = m_elements[CE_imgMovieBg];
  auto fitPoster = [this, pFrame]() {
    IPwElement* pImage = m_elements[CE_imgMovie];
    if (!pImage) return;
    // Here an image static always draws its picture stretched over itself:
    // a card that does not fit its poster has nothing to switch on.
    if (!m_bAlbumCard) return;
    if (m_bCenterCropFit) {
      FitImageToFrameCentered(pFrame, pImage, L"");
    } else {
      FitImageToFrame(pFrame, pImage, L"");
    }
    // The card is laid out again at once with the poster's new size.
    if (m_spRoot) lx::plat::PwLayoutNow();
  };
  // The first fit uses the frame as it stands. Where the block below gives the frame a height of
  // 220, that fit is out of date and is done again.
  fitPoster();
  if (pFrame && ((IsItemAlbumStyle(m_spItem) && m_bAlbumCardSize) || m_nTemplateType == kTemplateMovieTheater)) {
    pFrame->SetSize(cx, 220);
    fitPoster();
  }
  // The kind-36 poster is 180 wide in a column of 6 to 8 layout columns.
  if (m_nTemplateType == kTemplateCycleRightExpand && pFrame) {
    // Without a column callback the count is 0, which falls outside the range and gives 144.
    const int nColumns = m_pColumnCallBack ? m_pColumnCallBack->GetColumnCount() : 0;
    pFrame->SetSize(nColumns >= 6 && nColumns <= 8 ? 180 : 144, 0);
  }
  // Comes last because it reads back sizes that depend on the root size set above.
  _LayoutStarAlbum();
}

void CMovieTemplate::LayoutHotSpotsCard(LONG cx, LONG cyImage, LONG cxTitle, LONG cyTitle) {
  if (m_spHotSpotsRoot) m_spHotSpotsRoot->SetSize(cx, cyImage + cyTitle);
  if (m_spRoot) m_spRoot->SetSize(cx, cyImage + cyTitle);
  if (m_elements[CE_imgMovieBg]) m_elements[CE_imgMovieBg]->SetSize(cx, cyImage);
  // Attached before its slot is read on the next line, so an image put in place by this call is
  // sized in the same pass.
  AttachImgMovie();
  if (m_elements[CE_imgMovie]) m_elements[CE_imgMovie]->SetSize(cx, cyImage);
  if (m_elements[CE_txtTitleFrame]) m_elements[CE_txtTitleFrame]->SetSize(cxTitle, cyTitle);
}

void CMovieTemplate::SetRankRowLayout(BOOL bFirstRow, LONG nBottomMargin) {
  if (m_nTemplateType == kTemplateTopRightRanking) {
    if (m_spRoot) {
      // The first row shows its poster and starts at 10. Later rows hide it, start at 30 and give
      // both texts 44 more units of line width.
      m_spRoot->SetMargin(bFirstRow ? 10 : 30, 0, 10, nBottomMargin);
      m_spRoot->SetSize(0, bFirstRow ? 36 : 30);
    }
    _ShowElement(CE_imgMovieBg, bFirstRow);
    _SetLineWidth(CE_txtTitle, bFirstRow ? 88 : 132);
    _SetLineWidth(CE_txtSubtitle, bFirstRow ? 76 : 120);
  } else if (m_nTemplateType == kTemplateTopRightMovie || m_nTemplateType == kTemplateTopRightMovieLabel) {
    // These two kinds ignore bFirstRow; the bottom margin is the one value that varies.
    if (m_spTopRightStackPanel) m_spTopRightStackPanel->SetMargin(10, 0, 10, nBottomMargin);
    _SetLineWidth(CE_txtTitle, 88);
    _SetLineWidth(CE_txtSubtitle, 76);
  }
}

void CMovieTemplate::SetHotSpotsTitleStyle(int nLayoutColumnCount) {
  CComQIPtr<IPwStatic> spTitle = ElementAs<IPwStatic>(CE_txtTitle);
  if (!spTitle) return;
  spTitle->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(160));
  spTitle->SetSlot(PwSlot::StaticLines, PwSlotValue::MakeInt(2));
  CComPtr<IPwFont> spFont;
  // The width and line count are already set, so a failure here costs only the font change.
  if (!CreatePwObject<IPwFont>(&spFont) || !spFont) return;
  spFont->Create(nullptr, nullptr);
  spFont->SetFontSize(nLayoutColumnCount >= 6 ? 10.5 : 9.0);
  spFont->SetFaceName(L"MicrosoftYaHei");
  spFont->SetWeight(500);
  spTitle->SetFont(spFont);
}

void CMovieTemplate::LayoutTheaterTemplate() {
  if (m_nTemplateType != kTemplateMovieTheater) return;
  CComQIPtr<IPwFrame> spName = ElementAs<IPwFrame>(CE_curPlayMovieName);
  if (!spName || !m_elements[CE_imgMovieBg]) return;
  const LONG W = GetPwElementSize(m_elements[CE_imgMovieBg]).cx;
  CComBSTR bstrText;
  spName->GetText(&bstrText);
  // The name sizes itself only while it is being measured. Auto sizing is switched off again
  // below, since the fixed size set there is meant to hold.
  spName->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  spName->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  spName->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(W));
  spName->SetText(bstrText ? bstrText.m_str : L"");
  SIZE measured{};
  spName->Measure(W, 0, &measured);
  LONG w = measured.cx;
  // Keeps 70 units of the frame free beside the name. With W = 300, a measured 250 is cut to 230
  // and the top panel becomes 282 wide; a measured 200 stays and gives 252.
  if (w + 70 > W) w = W - 70;
  spName->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
  spName->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
  spName->SetSize(w, 30);
  spName->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(w));
  if (m_elements[CE_topPanel]) m_elements[CE_topPanel]->SetSize(w + 52, 30);
}

void CMovieTemplate::_ApplyPosterLook() {
  AttachImgMovie();
  if (IPwElement* pImage = m_elements[CE_imgMovie]) {
    // Slot 282 is the image's own setting; the alpha carries the look here.
    pImage->SetSlot(282, PwSlotValue::MakeInt(m_bPosterShade));
    pImage->SetAlpha(m_nPosterAlpha);
  }
}

void CMovieTemplate::Highlight(BOOL bSelect) {
  // A selected card ignores further calls, even with bSelect FALSE, until the flag is cleared, as
  // Unhighlight does when forced.
  if (m_bSelected) return;
  m_bSelected = bSelect;
  // Set for selection as well as for hovering, because Unhighlight does nothing without it.
  m_bHovered = TRUE;
  if (bSelect) {
    if (m_nTemplateType == kTemplateGuessChasing && m_spRoot) {
      SIZE size{};
      // The width is read back so that only the height changes.
      m_spRoot->GetSize(&size);
      m_spRoot->SetSize(size.cx, 85);
      FitImageToFrameCentered(m_elements[CE_imgMovieBg], m_elements[CE_imgMovie], L"");
    }
    _ShowElement(CE_maskMovie, TRUE);
    m_bPosterShade = FALSE;
    _ShowElement(CE_iconMask, FALSE);
  }
  // Must follow the change of m_bPosterShade, since this call is what hands the flag to the image.
  _ApplyPosterLook();
  _SetTextColor(CE_txtTitle, 0xFFFF5C38);
  _SetTextColor(CE_txtSubtitle, 0xFFFF5C38);
}

void CMovieTemplate::Unhighlight(BOOL bForce) {
  // Leaving a selected card with the pointer changes nothing. A forced call gets past the
  // selection, but still needs the hover flag that Highlight sets.
  if ((m_bSelected && !bForce) || !m_bHovered) return;
  m_bHovered = FALSE;
  if (bForce) m_bSelected = FALSE;
  if (m_nTemplateType == kTemplateGuessChasing && m_spRoot) {
    SIZE size{};
    m_spRoot->GetSize(&size);
    m_spRoot->SetSize(size.cx, 75);
    FitImageToFrameCentered(m_elements[CE_imgMovieBg], m_elements[CE_imgMovie], L"");
  }
  _ShowElement(CE_maskMovie, FALSE);
  _ShowElement(CE_iconMask, TRUE);
  m_bPosterShade = TRUE;
  _ApplyPosterLook();
  _SetTextColor(CE_txtTitle, 0xFFEEEEEE);
  _SetTextColor(CE_txtSubtitle, 0xFFCCCCCC);
}

void CMovieTemplate::SetPlayingHighlight(BOOL bPlaying) {
  const DWORD argb = m_nColumnMode == kColumnModeAlbumPlayerTwoRows ? 0xFFFF5C38 : 0xFFFF3150;
  m_bPlaying = bPlaying;
  if (IPwButton* pStart = m_btnStartMovie.GetButton()) {
    // In the two-row album player the button's visibility is left alone and only its pressed and
    // checked states follow playback. In other modes it is hidden while playing.
    if (m_nColumnMode != kColumnModeAlbumPlayerTwoRows) m_btnStartMovie.SetHidden(bPlaying);
    pStart->SetState(bPlaying ? PwButton_Pressed : PwButton_Normal);
    m_btnStartMovie.SetChecked(bPlaying);
  }
  // The panel is attached only when it has to be shown.
  if (bPlaying) AttachRectPanel();
  _ShowElement(CE_rectPanel, bPlaying);
  _SetTextColor(CE_txtTitle, bPlaying ? argb : 0xFFEEEEEE);
  // Stopping restores white here, while Unhighlight applies 0xFFCCCCCC, so the later call decides
  // the subtitle's colour.
  if (m_nColumnMode != kColumnModeAlbumPlayerTwoRows) _SetTextColor(CE_txtSubtitle, bPlaying ? argb : 0xFFFFFFFF);
}
