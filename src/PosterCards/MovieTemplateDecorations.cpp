// The poster card's image layers and decorations: where a finished picture
// goes for the card's kind and picture index, the layers made for it on
// first need (own image, GIF, layered and blurred backgrounds, avatars,
// icons), the placeholder, the tag picture, the corner text, the bottom-left
// text tag, the sport logos, the star and album names and the feeds-right
// hover looks. Elements made here live as long as the card; a pooled card
// keeps them from one item to the next and only changes sources and texts.
#include <climits>
#include <fmt/format.h>
#include "ChannelData/ColumnModes.h"
#include <fmt/xchar.h>

#include <cmath>
#include <cwctype>
#include <memory>
#include <string>

#include "com/Number.h"
#include "pw/PwSlots.h"
#include "UtilPw.h"
#include "ColumnSupport/ElementHelpers.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/MovieTemplate.h"
#include "Records/RkRecord.h"

namespace {

// Returns a copy, so the text can outlive the BSTR it came from, which is often a temporary at the
// call.
std::wstring Text(const CComBSTR& bstr) { return std::wstring(lx::com::BstrView(bstr)); }


// The blurred layers show their image path; other elements their frame picture.
void SetFrameImage(IPwElement* p, LPCWSTR szPicture) {
  const CComBSTR bstrPath(szPicture ? szPicture : L"");
  // The first interface that answers wins, so the two blurred kinds are tried before the general
  // frame. Callers can then hand in any picture element without knowing its kind, and an empty
  // path clears it.
  if (CComQIPtr<ILxBlurImageStatic> spBlur{p}) spBlur->SetSource(bstrPath);
  else if (CComQIPtr<ILxShadowBlurImageStatic> spShadow{p}) spShadow->SetSource(bstrPath);
  else if (CComQIPtr<IPwFrame> sp = CComQIPtr<IPwFrame>(p)) sp->SetImage(szPicture);
}

void SetFlag(IPwElement* p, LONG nSlot, LONG nValue) {
  // The null check lets the set-up code pass elements that may not have been made.
  if (p) p->SetSlot(nSlot, PwSlotValue::MakeInt(nValue));
}

// The extension of a path's file name from its last dot ("" without one).
std::wstring ExtensionOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"/\\");
  const std::size_t dot = path.find_last_of(L'.');
  // A dot before the last slash belongs to a folder, not to the file: "a.b/c" gives "", while
  // "x/Pic.GIF" gives ".gif". The result is lower case, so callers compare with lower-case text
  // only.
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return L"";
  std::wstring ext = path.substr(dot);
  for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(c));
  return ext;
}

// An element of that kind made by the platform core, created under pParent.
template <typename T>
bool MakeUnder(IPwElement* pParent, CComPtr<T>& sp, LPCWSTR szName) {
  // An existing element counts as success, so callers may ask again at each picture. They guard
  // their one-time set-up themselves, by testing the pointer before the call.
  if (sp) return true;
  if (!pParent || !CreateCoreObject<T>(&sp) || !sp) return false;
  sp->Create(pParent, nullptr);
  if (szName) sp->SetName(szName);
  return true;
}

// One of the plug-in's own picture elements, made by its helper under pParent.
template <typename T>
bool MakeOwnUnder(IPwElement* pParent, CComPtr<T>& sp, LPCWSTR szName, bool (*pfnCreate)(T**)) {
  if (sp) return true;
  // The maker is passed in because the plug-in's elements come from their own helper functions
  // rather than from CreateCoreObject. A missing parent fails before anything is made, so a later
  // picture can try again.
  if (!pParent || !pfnCreate(&sp) || !sp) return false;
  sp->Create(pParent, nullptr);
  if (szName) sp->SetName(szName);
  return true;
}

CComPtr<IPwFont> MakeFont(LPCWSTR szFace, double dSize, LONG nWeight) {
  CComPtr<IPwFont> spFont;
  // On failure the pointer goes back empty and MakeTagText leaves the element with its own font. A
  // null face name likewise leaves the face unset.
  if (!CreatePwObject<IPwFont>(&spFont) || !spFont) return spFont;
  spFont->Create(nullptr, nullptr);
  if (szFace) spFont->SetFaceName(szFace);
  spFont->SetFontSize(dSize);
  spFont->SetWeight(nWeight);
  return spFont;
}

// A white one-line text of the tag frames.
bool MakeTagText(IPwElement* pParent, CComPtr<IPwStatic>& sp, LPCWSTR szAnchor, const RECT& margin,
                 CComPtr<IPwFont> spFont) {
  if (!MakeUnder(pParent, sp, nullptr)) return false;
  sp->SetTextColor(0xFFFFFFFF);
  SetFlag(sp, PwSlot::StaticFlag296, 1);
  SetFlag(sp, PwSlot::StaticFlag298, 1);
  SetFlag(sp, PwSlot::AutoHeight, 1);
  SetFlag(sp, PwSlot::AutoWidth, 1);
  sp->SetAnchor(szAnchor);
  sp->SetMargin(margin.left, margin.top, margin.right, margin.bottom);
  if (spFont) sp->SetFont(spFont);
  return true;
}

// Elements the card made: each leaves its parent, is destroyed and let go.
// A plug-in element taken out without being destroyed would keep itself
// (and its pictures) alive through its inner element.
template <typename... T>
void DestroyMade(CComPtr<T>&... sp) {
  auto one = [](auto& p) {
    if (!p) return;
    // The element leaves its parent while it is still alive, is then destroyed, and the member is
    // cleared last. Because the pointer ends up null, the Make helpers will create a new element
    // when one is needed again.
    CComPtr<IPwElement> spParent;
    if (SUCCEEDED(p->GetParent(&spParent)) && spParent) spParent->RemoveChild(p);
    p->Destroy();
    p.Release();
  };
  (one(sp), ...);
}

}  // namespace

void CMovieTemplate::_ListenPoster(IPwElement* pElement) {
  // Registers mouse enter (4103), leave (4104) and click (4099). Each layer that can lie over the
  // poster gets the same three handlers, so hovering and clicking work whichever of them is on
  // top.
  if (!pElement) return;
  m_eventHelper.AddEventListener(pElement, 4103, &CMovieTemplate::OnPosterMouseEnter);
  m_eventHelper.AddEventListener(pElement, 4104, &CMovieTemplate::OnPosterMouseLeave);
  m_eventHelper.AddEventListener(pElement, 4099, &CMovieTemplate::OnImgMovieClick);
}

void CMovieTemplate::EnsurePosterImage() {
  if (m_elements[CE_imgMovie]) return;
  AttachImgMovie();
}

// The same margins for the poster and for the own image in its wrapper.
void CMovieTemplate::_SetPosterMargin(IPwElement* pImage) {
  if (!pImage) return;
  const bool bAlbumStyle = IsItemAlbumStyle(m_spItem);
  if (bAlbumStyle && m_nTemplateType == kTemplateAlbumCoreTitle) return;
  // The expanding album kind gets 3,0 for an album and 3,3 otherwise; other kinds get 0,14 for an
  // album and 0,0 otherwise. The zero margin is written too, which takes the 14 off a card that
  // showed an album before.
  POINT pt{0, 0};
  if (m_nTemplateType == kTemplateExpandAlbumMovie) pt = {3, bAlbumStyle ? 0 : 3};
  else if (bAlbumStyle) pt = {0, 14};
  pImage->SetMargin(pt.x, pt.y, 0, 0);
}

// One-time set-up shared by the own poster and the two icons; the callers run it just after
// creating the element. What varies with the picture, such as the corner radius and the source, is
// set by them at each paint.
void CMovieTemplate::_SetUpOwnImage(ILxImageStatic* pImage) {
  SetFlag(pImage, PwSlot::ElementFlag143, 1);
  pImage->SetCursor(L"hand");
  pImage->SetScaleMode(4);
  // Stretched: decoded at the element's size; else at the picture's own.
  pImage->SetStretch(m_bStretchOwnPosterImage);
  pImage->SetPaintCacheFlag(TRUE);
  pImage->SetCacheFlag(TRUE);
}

void CMovieTemplate::_PaintIcon(CComPtr<ILxImageStatic>& spIcon, CardElement eFrame, LPCWSTR szName, LPCWSTR szPath,
                                LONG nRadius, void (CMovieTemplate::*pmfClick)(IRkData*)) {
  // The icon is made when its first picture arrives. If the frame for it is not in the layout,
  // creation fails and the picture is dropped.
  if (!spIcon) {
    if (!MakeOwnUnder(m_elements[eFrame].p, spIcon, szName, &CreateLxImageStatic)) return;
    _SetUpOwnImage(spIcon);
  }
  if (m_bAlbumItemCard) spIcon->SetShapeSize(SIZE{42, 42});
  spIcon->SetCornerRadius(SIZE{nRadius, nRadius});
  spIcon->SetSource(CComBSTR(szPath));
  m_eventHelper.AddEventListener(spIcon, 4099, pmfClick);
}

// Sends one finished picture to its place. Icons, the annual-check album and the sport match
// return early, so they do not touch the poster. All others pass through the laminated copies, the
// poster itself, the album blur and the heads, in that order; the star heads come late because
// they may empty the poster again.
void CMovieTemplate::_PaintImage(LPCWSTR szPath, LONG lIndex) {
  const wchar_t* szPicture = szPath ? szPath : L"";
  ApplyFirstCardSize();
  // Indices 3 and 4 mean the icons whatever the card's kind is, so they are tested before the
  // branches that go by kind.
  if (lIndex == 3) {
    _PaintIcon(m_spGameIcon, CE_GameIconFrame, L"gameIcon", szPicture, 8, &CMovieTemplate::OnGameIconClick);
    return;
  }
  if (lIndex == 4) {
    _PaintIcon(m_spVideoIcon, CE_VideoIconFrame, L"VideoIcon", szPicture, 5, &CMovieTemplate::OnVideoIconClick);
    return;
  }
  if (m_nTemplateType == kTemplateAlbumAnnualCheck && m_elements[CE_mutilMovieImagePanel]) {
    _PaintAnnualCheckImage(szPicture, lIndex);
    return;
  }
  if (m_nTemplateType == kTemplateSportMatch && m_elements[CE_SportMatchTemplateRoot]) {
    const int nType = GetMatchType();
    // Match types other than 0 and 1 draw nothing, yet the return below still keeps their pictures
    // off the poster.
    if (nType == 0 || nType == 1) _PutSportMatchImage(nType, szPicture, lIndex);
    return;
  }
  if (m_bAlbumCard && m_elements[CE_LaminatedpicTop] && m_elements[CE_LaminatedpicBottom])
    _PaintLaminatedLayers(szPicture);
  IPwElement* pWrapper = m_elements[CE_imgMovieGifWrapper];
  // A creator card's head picture goes to its round head only, never over its poster.
  if (m_nTemplateType != kTemplateGameHotVH || lIndex == 0) {
    // A GIF takes precedence over the own image, and both need the wrapper as their parent.
    // Without a wrapper even a GIF goes to the plain poster.
    if (pWrapper && ExtensionOf(szPicture) == L".gif") _PaintGifPoster(pWrapper, szPicture);
    else if (pWrapper && (m_bAlbumItemCard || m_bUseOwnPosterImage)) _PaintOwnPoster(pWrapper, szPicture);
    else _PaintPlainPoster(pWrapper, szPicture, lIndex);
  }
  // Runs after the poster step because that step sets an opacity of its own, which would otherwise
  // replace the shaded one.
  if (IPwElement* pImage = m_elements[CE_imgMovie]; pImage && m_bPosterShade) {
    pImage->SetSlot(PwSlot::StaticText282, PwSlotValue::MakeInt(m_bPosterShade));
    pImage->SetAlpha(m_nPosterAlpha);
  }
  if (m_nTemplateType == kTemplateExpandAlbumMovie && m_bAlbumCard && m_spBlurParent) _PaintAlbumBlur(szPicture);
  if (m_nTemplateType == kTemplateGameHotVH && m_elements[CE_imgVhHead] && lIndex == 1) {
    // The margin is all zero but still passed by address: _PaintEllipse anchors the avatar to its
    // parent when it gets a margin and places it at the corner when it gets null.
    const RECT margin{0, 0, 0, 0};
    _PaintEllipse(m_elements[CE_imgVhHead], &margin, 29, szPicture);
  }
  // Takes away the background that _ShowPlaceholder put up while the picture was on its way.
  _ShowElement(CE_AlbumMovieBg, FALSE);
  _PaintStarHeads(szPicture);
  m_bAwaitingPicture = FALSE;
}

// The annual-check album: three pictures by index, the first also blurred
// behind them.
void CMovieTemplate::_PaintAnnualCheckImage(LPCWSTR szPicture, LONG lIndex) {
  // Index 0 is the centre, 1 the left and 2 the right picture. Any other index finds no target and
  // changes nothing.
  const wchar_t* szTarget = lIndex == 0 ? L"albumnImageCenter" : lIndex == 1 ? L"albumnImageLeft"
                            : lIndex == 2                    ? L"albumnImageRight"
                                                             : nullptr;
  CComPtr<IPwFrame> spTarget;
  if (szTarget && m_spRoot && FindChild<IPwFrame>(m_spRoot, szTarget, spTarget)) spTarget->SetImage(szPicture);
  // Only the centre picture goes on to the blurred background and ends the wait for a picture; the
  // side pictures stop here.
  if (lIndex != 0) return;
  CComPtr<IPwElement> spPanel;
  if (m_spRoot && FindChild<IPwElement>(m_spRoot, L"albumnImagebgPanel", spPanel) && !m_spAlbumBlur &&
      MakeOwnUnder(spPanel.p, m_spAlbumBlur, L"LxBlurImageStatic", &CreateLxBlurImageStatic)) {
    SetFlag(m_spAlbumBlur, PwSlot::ElementFlag143, 1);
    SetFlag(m_spAlbumBlur, PwSlot::ElementFlag176, 1);
    // Creation has already joined the blur to the panel. It is taken out and added again at index
    // 0 so that it lies behind the three pictures; the member's reference keeps it alive in
    // between.
    spPanel->RemoveChild(m_spAlbumBlur);
    spPanel->AddChild(m_spAlbumBlur, 0);
  }
  if (m_spAlbumBlur) m_spAlbumBlur->SetSource(CComBSTR(szPicture));
  m_bAwaitingPicture = FALSE;
}

// Layered poster of an album card: two blurred copies behind the poster.
void CMovieTemplate::_PaintLaminatedLayers(LPCWSTR szPicture) {
  // Each row points at the card's own member, so the loop can fill it in and find it again at the
  // next picture.
  struct Layer {
    CComPtr<ILxShadowBlurImageStatic>* pSp;
    CardElement eParent;
    LONG nAlpha;
  };
  // std::addressof is needed because CComPtr overloads the & operator to give the address of the
  // raw pointer inside it. On the scale of 255 the alphas 102 and 204 are 40 and 80 percent.
  for (const Layer& layer : {Layer{std::addressof(m_spLaminatedTop), CE_LaminatedpicTop, 102},
                             Layer{std::addressof(m_spLaminatedBottom), CE_LaminatedpicBottom, 204}}) {
    CComPtr<ILxShadowBlurImageStatic>& sp = *layer.pSp;
    // A layer is made and styled once; for later pictures only the source and the listeners are
    // set.
    if (!sp && MakeOwnUnder(m_elements[layer.eParent].p, sp, L"ShadowBlurImageStatic", &CreateLxShadowBlurImageStatic)) {
      SetFlag(sp, PwSlot::ElementFlag143, 1);
      sp->SetMargin(1, 1, 1, 0);
      sp->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
      sp->SetCursor(L"hand");
      if (layer.eParent == CE_LaminatedpicTop) SetFlag(sp, PwSlot::FrameSlot162, 11);
      sp->SetAlpha(layer.nAlpha);
      sp->SetFlag(TRUE);
    }
    // A layer that could not be made is passed over and the other one is still painted.
    if (!sp) continue;
    sp->SetSource(CComBSTR(szPicture));
    _ListenPoster(sp);
  }
}

// A GIF poster plays in the wrapper; the still posters are emptied.
void CMovieTemplate::_PaintGifPoster(IPwElement* pWrapper, LPCWSTR szPicture) {
  // The GIF and the own image share the wrapper, so showing one means hiding the other.
  // _PaintOwnPoster does the reverse, and a card can go back and forth between them from item to
  // item.
  if (m_spGif) m_spGif->SetHidden(FALSE);
  if (m_spImgMovieLx) m_spImgMovieLx->SetHidden(TRUE);
  pWrapper->SetHidden(FALSE);
  if (!m_spGif && MakeUnder(pWrapper, m_spGif, nullptr)) {
    SetFlag(m_spGif, PwSlot::ElementFlag143, 1);
    SetFlag(m_spGif, PwSlot::GifInt282, 3);
    SetFlag(m_spGif, PwSlot::AutoWidth, 1);
    SetFlag(m_spGif, PwSlot::AutoHeight, 1);
    m_spGif->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    SetFlag(m_spGif, PwSlot::GifInt284, 2);
    m_spGif->SetCursor(L"hand");
  }
  if (m_spGif) {
    m_spGif->SetSource(szPicture);
    // Playback is started for each new source, not just when the element is made.
    m_spGif->Play();
    _ListenPoster(m_spGif);
  }
  // The plain poster stays in place and only loses its picture, so the last item's still does not
  // show along with the animation.
  if (m_elements[CE_imgMovie]) SetFrameImage(m_elements[CE_imgMovie], L"");
  if (m_spImgMovieLx) m_spImgMovieLx->SetSource(nullptr);
}

// The card's own image static in the wrapper (album items and the kinds
// that ask for it); the plain poster is hidden.
void CMovieTemplate::_PaintOwnPoster(IPwElement* pWrapper, LPCWSTR szPicture) {
  if (m_spGif) m_spGif->SetHidden(TRUE);
  if (m_spImgMovieLx) m_spImgMovieLx->SetHidden(FALSE);
  pWrapper->SetHidden(FALSE);
  // Unlike the GIF path this hides the plain poster itself; _PaintPlainPoster makes it visible
  // again.
  _ShowElement(CE_imgMovie, FALSE);
  if (!m_spImgMovieLx && MakeOwnUnder(pWrapper, m_spImgMovieLx, L"imgMovieLx", &CreateLxImageStatic))
    _SetUpOwnImage(m_spImgMovieLx);
  if (m_spImgMovieLx) {
    if (m_bAlbumItemCard) m_spImgMovieLx->SetShapeSize(SIZE{42, 42});
    m_spImgMovieLx->SetCornerRadius(SIZE{2, 2});
    // Placement 0 anchors the picture at the top-left, 1 centres it.
    m_spImgMovieLx->SetAlignTopLeft(m_bAltPicturePlacement ? 1 : 0);
    // Size, placement and opacity are written at each picture rather than in the one-time set-up,
    // so changed card settings reach an element that already exists.
    m_spImgMovieLx->SetTargetSize(m_sizeOwnPosterImage);
    m_spImgMovieLx->SetSource(CComBSTR(szPicture));
    _ListenPoster(m_spImgMovieLx);
    _SetPosterMargin(m_spImgMovieLx);
    // The frame's own opacity (the element's float one is its gradient's).
    static_cast<IPwElement*>(m_spImgMovieLx.p)->SetAlpha(m_nPosterAlpha);
  }
  if ((m_nTemplateType == kTemplateGuessChasing || m_nTemplateType == kTemplateTopGuessChasing) &&
      m_elements[CE_defaultpic])
    SetFrameImage(m_elements[CE_defaultpic], L"");
  if (m_elements[CE_imgMovie]) SetFrameImage(m_elements[CE_imgMovie], L"");
}

// The plain poster "imgMovie", fitted to the card's picture frame.
void CMovieTemplate::_PaintPlainPoster(IPwElement* pWrapper, LPCWSTR szPicture, LONG lIndex) {
  // The poster element may not be attached yet, so this comes before the lookup. The null checks
  // below cover a card where it is still missing afterwards.
  EnsurePosterImage();
  IPwElement* pImage = m_elements[CE_imgMovie];
  _SetPosterMargin(pImage);
  // Hiding the wrapper takes the GIF and the own image out of view together, as both are its
  // children.
  if (pWrapper) pWrapper->SetHidden(TRUE);
  // A kind-28 card that showed an album item through its own image shows
  // the plain poster again.
  if (pImage) pImage->SetHidden(FALSE);
  if (pImage) {
    if (m_nTemplateType == kTemplateGameHotVH) {
      if (lIndex == 0) {
        SetFrameImage(pImage, szPicture);
        // A creator card is always fitted the standard way and drawn at full opacity; the
        // alternative placement and the card's own poster opacity apply to the other kinds only.
        FitImageToFrame(m_elements[CE_imgMovieBg], pImage, szPicture);
        pImage->SetAlpha(255);
      }
    } else {
      SetFrameImage(pImage, szPicture);
      // The same flag that centres the picture inside the own image selects the centred fit here,
      // so both poster paths place a picture alike.
      if (m_bAltPicturePlacement) FitImageToFrameCentered(m_elements[CE_imgMovieBg], pImage, szPicture);
      else FitImageToFrame(m_elements[CE_imgMovieBg], pImage, szPicture);
      if ((m_nTemplateType == kTemplateGuessChasing || m_nTemplateType == kTemplateTopGuessChasing) &&
          m_elements[CE_defaultpic])
        SetFrameImage(m_elements[CE_defaultpic], L"");
      pImage->SetAlpha(m_nPosterAlpha);
    }
  }
  if (m_spImgMovieLx) m_spImgMovieLx->SetSource(nullptr);
}

// The blurred copy behind an expanding album card.
void CMovieTemplate::_PaintAlbumBlur(LPCWSTR szPicture) {
  // If the layer cannot be made, the card goes without a blur and the next picture tries again,
  // since the member is filled only after the set-up is complete.
  if (!m_spBlurLayer) {
    // A new layer takes its picture before it joins its parent.
    CComPtr<ILxBlurImageStatic> sp;
    if (!CreateLxBlurImageStatic(&sp) || !sp) return;
    SetFrameImage(sp, szPicture);
    sp->Create(m_spBlurParent, nullptr);
    sp->SetName(L"LxBlurImageStatic");
    SetFlag(sp, PwSlot::ElementFlag176, 1);
    SetFlag(sp, PwSlot::ElementFlag143, 1);
    m_spBlurLayer = sp.p;
  }
  // An existing layer gets its new picture here. The member is held as a general element and
  // SetFrameImage finds the blur interface by query.
  SetFrameImage(m_spBlurLayer, szPicture);
}

// The round avatar of nSize filling pParent: inside pMargin, or (no
// margin) with its circle at the element's corner.
void CMovieTemplate::_PaintEllipse(IPwElement* pParent, const RECT* pMargin, LONG nSize, LPCWSTR szPicture) {
  // A card has one avatar element for all its uses. Parent, margin and size (29 for a creator
  // card, 72 and 102 for the star heads) are fixed when it is made; later calls change the picture
  // only, so a different size passed then has no effect.
  if (!m_spEllipse && MakeOwnUnder(pParent, m_spEllipse, L"imgMovieEllipse", &CreateLxEllipseImageStatic)) {
    SetFlag(m_spEllipse, PwSlot::ElementFlag143, 1);
    SetFlag(m_spEllipse, PwSlot::AutoWidth, 0);
    SetFlag(m_spEllipse, PwSlot::AutoHeight, 0);
    if (pMargin) {
      m_spEllipse->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
      m_spEllipse->SetMargin(pMargin->left, pMargin->top, pMargin->right, pMargin->bottom);
    }
    m_spEllipse->SetEllipseSize(nSize, nSize);
    if (!pMargin) {
      m_spEllipse->SetEllipseOffset(0, 0);
      m_spEllipse->SetHidden(FALSE);
    }
  }
  if (m_spEllipse) m_spEllipse->SetSource(CComBSTR(szPicture));
}

// The star heads: kind 29 round (or square for a creator account, 72), kind
// 31 round (102, its circle at the element's corner).
void CMovieTemplate::_PaintStarHeads(LPCWSTR szPicture) {
  if (m_nTemplateType == kTemplateColumnStarHeadItem && m_elements[CE_imgChildStarHead]) {
    IPwElement* pHead = m_elements[CE_imgChildStarHead];
    // A non-empty "vcuid" marks a creator account and decides between the square and the round
    // head. It is read again for each picture because a pooled card can change from one to the
    // other.
    if (rk_record::Bstr(m_spItem, L"vcuid").Length() != 0) {
      // A star who is a creator account: a square avatar.
      if (!m_spRectangle && MakeOwnUnder(pHead, m_spRectangle, L"imgMovieRectangle", &CreateLxImageStatic)) {
        m_spRectangle->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
        m_spRectangle->SetMargin(2, 2, 0, 0);
        m_spRectangle->SetSize(72, 72);
        SetFlag(m_spRectangle, PwSlot::ElementFlag176, 1);
        m_spRectangle->SetScaleMode(4);
        m_spRectangle->SetCornerRadius(SIZE{5, 5});
      }
      if (m_spRectangle) m_spRectangle->SetSource(CComBSTR(szPicture));
      // The flags tell whether the head element really exists, so both end up FALSE if it could
      // not be made.
      _SetPosterHead(FALSE, m_spRectangle != nullptr);
      _ShowElement(CE_defaultpic, FALSE);
      if (m_elements[CE_StarHeadImageHand]) m_elements[CE_StarHeadImageHand]->SetAlpha(1);
    } else {
      const RECT margin{2, 2, 0, 0};
      _PaintEllipse(pHead, &margin, 72, szPicture);
      _SetPosterHead(m_spEllipse != nullptr, FALSE);
      _ShowElement(CE_defaultpic, FALSE);
    }
  }
  if (m_nTemplateType == kTemplateAlbumStar && m_elements[CE_imgStarHead]) {
    _PaintEllipse(m_elements[CE_imgStarHead], nullptr, 102, szPicture);
    _SetPosterHead(m_spEllipse != nullptr, FALSE);
    _ShowElement(CE_defaultpic, FALSE);
    // The poster step in _PaintImage has just put this same picture on the poster. It is emptied
    // again so that only the round head shows it.
    if (m_elements[CE_imgMovie]) SetFrameImage(m_elements[CE_imgMovie], L"");
    if (m_spImgMovieLx) m_spImgMovieLx->SetSource(nullptr);
  }
}

// Notes which avatar element carries the picture. The callers set at most one of the two flags,
// and _ReleasePictureElements clears both.
void CMovieTemplate::_SetPosterHead(BOOL bEllipse, BOOL bRectangle) {
  m_bPosterOnEllipse = bEllipse;
  m_bPosterOnRectangle = bRectangle;
}

// Match type 0 has two pictures, index 0 on the left and 1 on the right; type 1 has a single one
// in the centre. Other combinations leave szName null and change nothing.
void CMovieTemplate::_PutSportMatchImage(int nMatchType, LPCWSTR szPath, LONG lIndex) {
  const wchar_t* szName = nullptr;
  if (nMatchType == 0 && lIndex == 0) szName = L"leftImage";
  else if (nMatchType == 0 && lIndex == 1) szName = L"rightImage";
  else if (nMatchType == 1 && lIndex == 0) szName = L"centerLogoImage";
  CComPtr<IPwFrame> sp;
  if (szName && FindChild<IPwFrame>(m_elements[CE_SportMatchTemplateRoot], szName, sp)) sp->SetImage(szPath);
}

// The counterpart of _PaintImage for the time before a picture arrives: it empties the poster and
// its blurred copies and shows the album background, which _PaintImage hides again. The elements
// themselves are kept for the next picture.
void CMovieTemplate::_ShowPlaceholder() {
  _ShowElement(CE_imgMovieGifWrapper, FALSE);
  if (m_elements[CE_imgMovie]) SetFrameImage(m_elements[CE_imgMovie], L"");
  // The casts give the list a single element type. Layers that were not made for this card are
  // null and are skipped.
  for (IPwElement* p : {m_spBlurLayer.p, static_cast<IPwElement*>(m_spLaminatedTop.p),
                        static_cast<IPwElement*>(m_spLaminatedBottom.p)}) {
    if (p) SetFrameImage(p, L"");
  }
  _ShowElement(CE_AlbumMovieBg, TRUE);
}

void CMovieTemplate::_PaintTagImage(LPCWSTR szPath, double dOriginalScale, double dNeedMargin) {
  if (!m_spItem || !szPath || !m_bShowHeadImage) return;
  // The star album has a head element in its layout, so the picture goes there without margin or
  // scale and no tag element is made.
  if (m_nTemplateType == kTemplateAlbumStar) {
    CComPtr<IPwFrame> spHead;
    if (m_spRoot && FindChild<IPwFrame>(m_spRoot, L"imgHead", spHead)) spHead->SetImage(szPath);
    return;
  }
  if (!m_spTagImage) {
    if (!MakeOwnUnder(m_elements[CE_imgMovieBg].p, m_spTagImage, nullptr, &CreateLxImageStatic)) return;
    SetFlag(m_spTagImage, PwSlot::ElementFlag176, 1);
    SetFlag(m_spTagImage, PwSlot::FrameSlot162, 8);
    m_spTagImage->SetAnchor(L"TOPRIGHT");
    // Sized by its picture: the element measures what it decoded.
    SetFlag(m_spTagImage, PwSlot::AutoHeight, 1);
    SetFlag(m_spTagImage, PwSlot::AutoWidth, 1);
    m_spTagImage->SetStretch(FALSE);
    m_spTagImage->SetCacheFlag(TRUE);
  }
  const bool bMargin = dNeedMargin != 0.0;
  // The card and the picture decide the margin together: an album item gets top 8, right 5 with
  // the margin flag and top 3 without it; other cards get 5 and 5, or none.
  if (m_bAlbumItemCard) {
    if (bMargin) m_spTagImage->SetMargin(0, 8, 5, 0);
    else m_spTagImage->SetMargin(0, 3, 0, 0);
  } else {
    if (bMargin) m_spTagImage->SetMargin(0, 5, 5, 0);
    else m_spTagImage->SetMargin(0, 0, 0, 0);
  }
  // A picture drawn for a denser screen measures its size divided by its scale.
  m_spTagImage->SetUseOriginalScale(dOriginalScale != 1.0 ? TRUE : FALSE);
  // A tag 96 wide with a scale of 2 measures 48. With a scale of 1 the conversion is switched off
  // above. Both are written for each picture because the element is reused.
  m_spTagImage->SetOriginalScale(dOriginalScale);
  m_spTagImage->SetSource(CComBSTR(szPath));
  m_spTagImage->SetHidden(FALSE);
}

void CMovieTemplate::_UpdateCornerTag(LPCWSTR szText) {
  if (!m_spItem) return;
  const bool bAlbumStyle = m_bAlbumStyleItem;
  if (!m_spTag2Frame) {
    // The tag is made for the first album-style item only. Once it exists it stays, and for other
    // items it is hidden at the end of this method.
    if (!bAlbumStyle) return;
    IPwElement* pParent = m_bShowTag2Frame ? m_elements[CE_ImageCoreBg].p : m_elements[CE_imgMovieBg].p;
    if (!MakeUnder(pParent, m_spTag2Frame, L"m_spTag2Frame")) return;
    m_spTag2Frame->SetImage(L"@lumenkitres:videostorepanel\\MovieAlbum\\tag.svg");
    m_spTag2Frame->SetSize(35, 20);
    SetFlag(m_spTag2Frame, PwSlot::ElementFlag176, 1);
    // The 14 matches the top margin that _SetPosterMargin gives an album poster, so the tag starts
    // level with the picture. The two have to be changed together.
    const LONG nTop = m_nTemplateType == kTemplateExpandAlbumMovie ? 3 : m_bShowTag2Frame ? 0 : 14;
    m_spTag2Frame->SetMargin(0, nTop, 0, 0);
    m_spTag2Frame->SetAnchor(L"TOPRIGHT");
    SetFlag(m_spTag2Frame, PwSlot::FrameSlot162, 4);
    MakeTagText(m_spTag2Frame, m_spTag2Text, L"TOPCENTER", RECT{0, 1, 0, 0}, MakeFont(L"Tahoma", 9, 550));
  }
  const bool bEmpty = !szText || !*szText;
  if (m_spTag2Text) m_spTag2Text->SetText(szText ? szText : L"");
  // These three kinds show "_corner" elsewhere: the expanding album in its size line, the star and
  // annual-check albums in "movieNum". Showing the tag as well would repeat the text.
  const bool bHide = !bAlbumStyle || bEmpty || m_nTemplateType == kTemplateExpandAlbumMovie ||
                     m_nTemplateType == kTemplateAlbumStar || m_nTemplateType == kTemplateAlbumAnnualCheck;
  m_spTag2Frame->SetHidden(bHide);
}

void CMovieTemplate::_UpdateWatchedTag(LPCWSTR szText) {
  if (!m_spItem || !szText || !m_bShowTag3Frame) return;
  if (!m_spTag3Frame) {
    if (!MakeUnder(m_elements[CE_imgMovieBg].p, m_spTag3Frame, nullptr)) return;
    SetFlag(m_spTag3Frame, PwSlot::AutoWidth, 1);
    SetFlag(m_spTag3Frame, PwSlot::AutoHeight, 1);
    SetFlag(m_spTag3Frame, PwSlot::ElementFlag176, 1);
    m_spTag3Frame->SetName(L"tag3frame");
    m_spTag3Frame->SetMargin(4, 0, 0, 4);
    m_spTag3Frame->SetAnchor(L"BOTTOMLEFT");
    SetFlag(m_spTag3Frame, PwSlot::StackOrientation, 1);
    SetFlag(m_spTag3Frame, PwSlot::FrameSlot162, 8);
    // The tag brings its own dark background only where the card has no shadow at the bottom. The
    // alpha 0xCC is 204 of 255, or 80 percent.
    if (!m_bBottomShadow) {
      CPwColorBrushHolder brush = MakePwColorBrush();
      if (brush) {
        brush.SetBrushColor(0xCC111111);
        m_spTag3Frame->SetBackground(brush.Get());
      }
    }
    MakeTagText(m_spTag3Frame, m_spTag3Text, L"CENTER", RECT{4, 2, 4, 2}, MakeFont(nullptr, 9, 500));
  }
  // The item type: its "type" text as a number, replaced by a non-zero
  // integer "type".
  int nType = 0;
  {
    const std::wstring type = Text(rk_record::Bstr(m_spItem, L"type"));
    long long v = 0;
    // Spaces around the number are allowed. Text that is no number or does not fit an int counts
    // as 0, which is handled like the types other than 1 and 2 below.
    nType = lx::ParseSpacedWholeNumber(type, INT_MIN, INT_MAX, v) ? static_cast<int>(v) : 0;
    int nInt = 0;
    m_spItem->GetInt(L"type", &nInt, 0);
    // If the text says "2" and the integer reads 1, the item counts as type 1; if the integer is
    // 0, the text's 2 stands.
    if (nInt != 0) nType = nInt;
  }
  CComBSTR bstrCid;
  GetItemCid(m_spItem, bstrCid);
  const bool bRecord = HasWatchRecord(bstrCid);
  IPwElement* pEye = GetWatchedEyeIcon();
  // Type 1 shows how far it was watched instead of szText. Without a watch record, or with an
  // empty position text, the whole tag disappears.
  if (nType == 1) {
    CString strPosition;
    if (bRecord) GetWatchedPositionText(strPosition, bstrCid);
    const bool bShow = bRecord && !strPosition.IsEmpty();
    if (pEye) pEye->SetHidden(!bShow);
    if (m_spTag3Text) {
      if (bShow) m_spTag3Text->SetText(strPosition.GetString());
      m_spTag3Text->SetHidden(!bShow);
    }
    m_spTag3Frame->SetHidden(!bShow);
    return;
  }
  // The other types show szText whether or not they were watched; the eye is added only for type 2
  // with a watch record.
  if (pEye) pEye->SetHidden(!(bRecord && nType == 2));
  if (m_spTag3Text) {
    m_spTag3Text->SetText(szText);
    // Has to be undone explicitly, since the type 1 branch may have hidden the text for an earlier
    // item on this card.
    m_spTag3Text->SetHidden(FALSE);
  }
  m_spTag3Frame->SetHidden(FALSE);
}

void CMovieTemplate::_UpdateStarAlbumNames() {
  if (!m_spRoot || !m_spItem) return;
  if (m_nTemplateType == kTemplateAlbumAnnualCheck) {
    CComPtr<IPwFrame> spNum, spName;
    if (FindChild<IPwFrame>(m_spRoot, L"movieNum", spNum)) spNum->SetText(rk_record::Bstr(m_spItem, L"_corner"));
    if (FindChild<IPwFrame>(m_spRoot, L"albumName", spName)) {
      const CComBSTR bstrName = rk_record::Bstr(m_spItem, L"c_title");
      spName->SetText(bstrName);
      spName->SetToolTip(bstrName);
    }
    return;
  }
  if (m_nTemplateType != kTemplateAlbumStar) return;
  CComPtr<IPwFrame> spNum, spFirst, spSecond;
  if (FindChild<IPwFrame>(m_spRoot, L"movieNum", spNum)) spNum->SetText(rk_record::Bstr(m_spItem, L"_corner"));
  // A name may be split over both elements, so nothing is written unless both are found.
  if (!FindChild<IPwFrame>(m_spRoot, L"strstarName", spFirst) ||
      !FindChild<IPwFrame>(m_spRoot, L"strstarName2", spSecond))
    return;
  PwSlotValue width;
  spFirst->GetSlot(PwSlot::StaticLineWidth, &width);
  const LONG W = width.kind == PwSlotValue::Int ? width.nValue : 0;
  const std::wstring name = Text(rk_record::Bstr(m_spItem, L"_name"));
  if (name.empty()) return;
  // Both elements are written each time, so an empty second part also clears what the last star
  // left there.
  auto put = [&](LONG nLines, const std::wstring& first, const std::wstring& second) {
    spFirst->SetSlot(PwSlot::StaticLines, PwSlotValue::MakeInt(nLines));
    spFirst->SetText(first.c_str());
    spSecond->SetText(second.c_str());
  };
  // A name stays on one line only if it leaves more than 15 of the width free: with a width of 100
  // it has to measure less than 85.
  if (MeasureTextWidth(name.c_str()) < W - 15) {
    put(1, name, L"");
    return;
  }
  // Trimmed before the search, because a leading space would otherwise be taken as the split point
  // and leave the first line empty.
  const std::size_t b = name.find_first_not_of(L" \t\r\n");
  const std::size_t e = name.find_last_not_of(L" \t\r\n");
  const std::wstring trimmed = b == std::wstring::npos ? std::wstring() : name.substr(b, e - b + 1);
  const std::size_t dot = trimmed.find(L'\u00B7');
  const std::size_t space = trimmed.find(L' ');
  // The separator that comes first decides. A space is dropped: "Ann Lee" becomes "Ann" and "Lee".
  // A middle dot moves to the second line: "Ann·Lee Ray" becomes "Ann" and "·Lee Ray".
  if (space != std::wstring::npos && (dot == std::wstring::npos || space < dot)) {
    put(1, trimmed.substr(0, space), trimmed.substr(space + 1));
  } else if (dot != std::wstring::npos) {
    put(1, trimmed.substr(0, dot), trimmed.substr(dot));
  } else {
    // With nothing to split at, the first element is allowed two lines and holds the whole name.
    put(2, name, L"");
  }
}

void CMovieTemplate::_ShowFeedHoverIn() {
  // Hovering does not add the playing frame by itself; the frame follows the playing state, and
  // only the title colour and the button respond to the pointer.
  _ShowPlayingFrame(m_bNewFeedsPlaying);
  _SetTextColor(CE_txtTitle, 0xFFFF5C38);
  // The button is offered on every page but "tag_page".
  _ShowElement(CE_btn_NoInsterest, m_strChannelPageID != L"tag_page");
}

void CMovieTemplate::_ShowFeedHoverOut() {
  // A playing card keeps its frame and highlighted title when the pointer leaves;
  // SetNewFeedsPlaying takes them away when playback ends.
  if (m_bNewFeedsPlaying) return;
  if (m_elements[CE_imageBGPoster]) SetFrameImage(m_elements[CE_imageBGPoster], L"");
  _SetTextColor(CE_txtTitle, 0xFFEEEEEE);
}


// The playing frame of the feeds-right cards in "imageBG", or none.
void CMovieTemplate::_ShowPlayingFrame(BOOL bPlaying) {
  IPwElement* pBg = m_elements[CE_imageBGPoster];
  if (!pBg) return;
  if (!bPlaying) {
    SetFrameImage(pBg, L"");
    return;
  }
  // The two-column kind has a frame picture of its own; the other kinds share one.
  SetFrameImage(pBg, m_nTemplateType == kTemplateNewFeedsRightMovieTwoColumn
                         ? L"@lumenkitres:videostorepanel\\newFeeds\\playingFrame2.svg"
                         : L"@lumenkitres:videostorepanel\\newFeeds\\playingFrame.svg");
}

void CMovieTemplate::SetNewFeedsPlaying(BOOL bPlaying) {
  // The state is stored because the hover methods read it later. The title colours are the same
  // two they use, so a playing card and a hovered one look alike.
  m_bNewFeedsPlaying = bPlaying;
  _ShowPlayingFrame(bPlaying);
  _SetTextColor(CE_txtTitle, bPlaying ? 0xFFFF5C38 : 0xFFEEEEEE);
}

void CMovieTemplate::_ReleasePictureElements() {
  // The elements are destroyed in the order listed, so each tag text goes before the frame that
  // holds it. All these members are null afterwards, and the paint methods make new elements when
  // the next picture or text needs them.
  DestroyMade(m_spImgMovieLx, m_spGif, m_spLaminatedTop, m_spLaminatedBottom, m_spAlbumBlur, m_spEllipse, m_spRectangle,
              m_spGameIcon, m_spVideoIcon, m_spTagImage, m_spTag2Text, m_spTag2Frame, m_spWatchedEye, m_spTag3Text,
              m_spTag3Frame);
  // The flags describe avatar elements that no longer exist, so they are cleared along with them.
  _SetPosterHead(FALSE, FALSE);
}
