// The template-type table of the poster card: per kind the layout to build
// and the card switches; the bottom shadow strip and the play-mask button.
#include "ChannelData/ColumnModes.h"
#include <map>

#include "pw/PwSlots.h"
#include "UtilPw.h"
#include "PosterCards/MovieTemplate.h"

// Each kind's entry builds the kind's layout, then takes its further steps
// and sets its switches (kinds 55 and 58 set theirs before the layout). The
// entries several kinds share have names of their own.
struct CMovieTemplate::KindSettings {
  using Entry = void (*)(CMovieTemplate&, IRkData*);

  static void Layout(CMovieTemplate& c) { c.CreateLayoutByKind(); }
  // A kind without further switches still needs an entry, because ApplyTemplateType answers false
  // for a kind it can't find and then builds no layout at all.
  static void None(CMovieTemplate& c, IRkData*) { Layout(c); }
  static void NoTag3(CMovieTemplate& c, IRkData*) {
    Layout(c);
    c.m_bShowTag3Frame = FALSE;
  }
  // Here CreateLayoutByKind already runs with the switch off. The entries that clear m_bUseSharpP
  // after Layout let the layout step see the earlier value, so the two orders are not
  // interchangeable.
  static void NoSharpPFirst(CMovieTemplate& c, IRkData*) {
    c.m_bUseSharpP = FALSE;
    Layout(c);
  }
  // The stack panel "TopRightRankingStackPanel" of the alternate root becomes the root.
  static void RankingRoot(CMovieTemplate& c) {
    CComPtr<IPwStackPanel> sp;
    // The old root is dropped before the search, so a card whose alternate root or panel is
    // missing ends up with no root instead of keeping the wrong one. Assigning sp.p lets the root
    // take its own reference, which outlives sp.
    c.m_spRoot.Release();
    if (c.m_spAltRoot && FindChild<IPwStackPanel>(c.m_spAltRoot, L"TopRightRankingStackPanel", sp)) c.m_spRoot = sp.p;
  }
  static void Ranking(CMovieTemplate& c, IRkData*) {
    Layout(c);
    RankingRoot(c);
  }
  static void TopRightPanel(CMovieTemplate& c, IRkData*) {
    Layout(c);
    CComPtr<IPwStackPanel> sp;
    // The root stays as it is and the panel is just remembered beside it. When the panel is not
    // found, m_spTopRightStackPanel keeps whatever it held before.
    if (c.m_spRoot && FindChild<IPwStackPanel>(c.m_spRoot, L"TopRightMovieStackPanel", sp))
      c.m_spTopRightStackPanel = sp;
  }
  static void GuessChasing(CMovieTemplate& c, IRkData*) {
    Layout(c);
    c.m_bShowTag3Frame = FALSE;
    c.m_bShowHeadImage = FALSE;
    c.m_bPlayMaskOnHover = FALSE;
    c.m_bTitleHoverColor = FALSE;
    c.m_bAltPicturePlacement = TRUE;
    c.m_bUseSharpP = FALSE;
    c.m_bPosterShade = TRUE;
    c.m_bShowVideoBriefOnHover = FALSE;
    c.m_nPosterAlpha = 77;
    c.m_bUseOwnPosterImage = FALSE;
  }
  static void Feeds(CMovieTemplate& c, IRkData*) {
    Layout(c);
    c.m_bPlayMaskOnHover = FALSE;
    c.m_bBottomShadow = TRUE;
  }

  // The entries are plain functions and lambdas without captures, so they fit a function pointer
  // and hold no state; what they change is in the card passed to them.
  static const std::map<int, Entry>& Table();
};

const std::map<int, CMovieTemplate::KindSettings::Entry>& CMovieTemplate::KindSettings::Table() {
  // Built on the first call and then shared by the cards. The map is const, so a kind's behaviour
  // can't change while the program runs.
  static const std::map<int, Entry> s_table = {
      {1, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bBottomShadow = TRUE;
         // The switch copies m_bAccountPage at this moment, so that flag has to be set before the
         // type is applied; a later change of it does not reach the hover switch.
         c.m_bPlayMaskOnHover = c.m_bAccountPage;
       }},
      {2, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bPlayMaskOnHover = FALSE;
         c.m_bBottomShadow = TRUE;
       }},
      {3, NoTag3}, {4, NoTag3}, {5, NoTag3}, {6, NoTag3}, {7, NoTag3}, {8, NoTag3}, {9, NoTag3}, {10, NoTag3},
      {11, NoTag3},
      {15, None},
      {16, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bShowTag3Frame = FALSE;
         CComPtr<IPwButton> sp;
         if (c.m_spRoot && FindChild<IPwButton>(c.m_spRoot, L"btn_buytickets", sp)) c.m_spTicketButton = sp;
       }},
      {18, NoTag3}, {19, NoTag3},
      {21, TopRightPanel},
      {23, Ranking},
      {24, TopRightPanel},
      {25, Ranking},
      {26, [](CMovieTemplate& c, IRkData*) {
         // Ranking builds the layout and swaps the root, so Layout must not be called here again.
         // It does not read the item, hence the null.
         Ranking(c, nullptr);
         c.m_bShowTag3Frame = FALSE;
         c.m_bShowHeadImage = FALSE;
       }},
      {28, [](CMovieTemplate& c, IRkData* pItem) {
         Layout(c);
         // The card starts fully transparent. CMoviesControls calls SetAlpha(255) on its album
         // cards once they are created and again each time they are bound.
         if (c.m_spRoot) c.m_spRoot->SetAlpha(0);
         // This is the one entry that reads the item: whether the card stands for an album or for
         // an item of an album depends on the data, not on the kind.
         c._ApplyBindingRules(pItem);
         c.m_bShowHeadImage = TRUE;
         c.m_bAlbumCardSize = TRUE;
         c.m_bShowTag3Frame = FALSE;
         c.m_bBottomShadow = TRUE;
       }},
      {29, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bShowTag3Frame = FALSE;
         c.m_bShowHeadImage = FALSE;
         c.m_bUseSharpP = FALSE;
         c.m_bPlayMaskOnHover = FALSE;
       }},
      {30, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         CComPtr<IPwStackPanel> sp;
         // As in RankingRoot, the old root goes first, so a missing hot-spots panel leaves the
         // card without a root.
         c.m_spRoot.Release();
         if (c.m_spHotSpotsRoot && FindChild<IPwStackPanel>(c.m_spHotSpotsRoot, L"HotSpotsMovieTemplate", sp))
           c.m_spRoot = sp.p;
         c.m_bShowTag3Frame = TRUE;
         c.m_bShowHeadImage = FALSE;
         c.m_bUseSharpP = FALSE;
         c.m_bBottomShadow = TRUE;
       }},
      {31, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bShowTag3Frame = FALSE;
         c.m_bShowHeadImage = FALSE;
         c.m_bPlayMaskAllowed = FALSE;
         c.m_bAlbumClickToggles = FALSE;
         c.m_bStarAlbumBackground = TRUE;
       }},
      {33, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bShowTag3Frame = FALSE;
         c.m_bShowHeadImage = FALSE;
         c.m_bPlayMaskAllowed = FALSE;
       }},
      {34, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bShowTag3Frame = FALSE;
         c.m_bShowHeadImage = TRUE;
         c.m_bShowTag2Frame = TRUE;
         c.m_bPlayMaskAllowed = FALSE;
         c.m_nAlbumExpandMode = 2;
         c.m_bAlbumCardSize = FALSE;
       }},
      {35, None}, {36, None},
      {38, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bUseSharpP = FALSE;
       }},
      {40, None},
      {41, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bShowTag3Frame = FALSE;
         c.m_sizeOwnPosterImage = SIZE{200, 110};
         c.m_bBottomShadow = TRUE;
         c.m_bUseSharpP = FALSE;
         c.m_bStretchOwnPosterImage = FALSE;
       }},
      {42, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bShowTag3Frame = FALSE;
         c.m_bBottomShadow = TRUE;
       }},
      {43, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bStretchOwnPosterImage = FALSE;
         c.m_bShowTag3Frame = FALSE;
       }},
      {44, NoTag3},
      {46, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bShowTag3Frame = FALSE;
         c.m_bShowHeadImage = FALSE;
         c.m_bPlayMaskOnHover = FALSE;
         c.m_bTitleHoverColor = FALSE;
         c.m_bAltPicturePlacement = FALSE;
       }},
      {47, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bPlayMaskOnHover = FALSE;
         c.m_bShowTag3Frame = FALSE;
         c.m_bShowHeadImage = FALSE;
         c.m_bPlayMaskAllowed = FALSE;
         c.m_bAlbumClickToggles = FALSE;
         c.m_bStarAlbumBackground = FALSE;
         c.m_bUseSharpP = FALSE;
       }},
      {48, GuessChasing},
      {50, [](CMovieTemplate& c, IRkData*) {
         Layout(c);
         c.m_bShowHeadImage = FALSE;
         c.m_bBottomShadow = TRUE;
       }},
      {51, GuessChasing},
      {52, Feeds}, {53, Feeds},
      {54, None},
      {55, NoSharpPFirst},
      {58, NoSharpPFirst},
  };
  return s_table;
}

// Returns true when an entry ran, which says nothing about whether the layout succeeded. Kind 12
// has no entry, so it gives false and leaves the card untouched; kind 54 builds its layout, sets
// no switch and gives true. m_nTemplateType is not set here, yet _ApplyBindingRules, reached from
// entry 28, reads it, so the caller has to set it first.
bool CMovieTemplate::ApplyTemplateType(IRkData* pItem, int nTemplateType) {
  const auto& table = KindSettings::Table();
  auto it = table.find(nTemplateType);
  if (it == table.end()) return false;
  it->second(*this, pItem);
  return true;
}

// For the expand-album kind exactly one of m_bAlbumCard and m_bAlbumItemCard ends up true, and the
// play mask is allowed just for the item form. Other kinds keep all three flags. CreatePlayMask
// reads the permission, so this has to run before it; a mask that already exists is not removed
// here.
void CMovieTemplate::_ApplyBindingRules(IRkData* pItem) {
  if (m_nTemplateType == kTemplateExpandAlbumMovie) {
    // Column mode 41 shows every item as an item of an album.
    const bool bAlbum = m_nColumnMode != kColumnModeAlbumPlayer && IsItemAlbumStyle(pItem);
    m_bAlbumCard = bAlbum;
    m_bAlbumItemCard = !bAlbum;
    m_bPlayMaskAllowed = !bAlbum;
  }
}

// Makes the strip once per card. The member is set at the very end, so a failed creation leaves it
// null and a later call tries again.
void CMovieTemplate::CreateBottomShadow(IPwElement* pParent) {
  if (m_spBottomShadow) return;
  CComPtr<IPwFrame> spStrip;
  if (!CreateCoreObject<IPwFrame>(&spStrip) || !spStrip) return;
  spStrip->Create(pParent, nullptr);
  spStrip->SetAnchor(L"BOTTOMLEFT,RIGHT");
  spStrip->SetSize(0, 40);
  spStrip->SetSlot(PwSlot::ElementFlag176, PwSlotValue::MakeInt(1));
  spStrip->SetName(L"frmBottomShadow");
  spStrip->SetSlot(PwSlot::FrameSlot162, PwSlotValue::MakeInt(9));
  if (m_nTemplateType == kTemplateExpandAlbumMovie) {
    // The expand-album kind keeps the strip 50 above the card's bottom edge; in the others it sits
    // on the edge.
    spStrip->SetMargin(0, 0, 0, 50);
  } else {
    spStrip->SetMargin(0, 0, 0, 0);
  }
  CComPtr<IPwColorBrush> spBrush;
  // A missing brush is tolerated: the strip is then kept without a background, and _PlaceTagFrame
  // can still show and hide it.
  if (CreatePwObject<IPwColorBrush>(&spBrush) && spBrush) {
    spBrush->SetSlot(PwSlot::BrushSlot76, PwSlotValue::MakeInt(2));
    spBrush->SetSlot(PwSlot::BrushSlot74, PwSlotValue::MakeInt(2));
    spBrush->SetColor(0x00000000);
    // Colours are ARGB. The brush runs with a fully transparent colour and with black at alpha
    // 0x8C, which is 140 of 255 or about 55 percent.
    spBrush->SetSlot(PwSlot::BrushColor64, PwSlotValue::MakeColor(0x8C000000));
    spBrush->SetSlot(PwSlot::BrushSlot68, PwSlotValue::MakeInt(1));
    spStrip->SetBackground(spBrush);
  }
  m_spBottomShadow = spStrip;
}

// A bottom text shows only while no element between it and the card's root
// is hidden: the time and viewer texts keep their layout's sample texts (or a
// pooled card's last ones) inside panels hidden for an item without them.
bool CMovieTemplate::_IsShownInCard(IPwElement* pElement) const {
  CComPtr<IPwElement> spCur = pElement;
  // The element itself is tested first, then its ancestors. A null element skips the loop and
  // counts as shown, so callers have to test for null themselves.
  while (spCur) {
    BOOL bHidden = FALSE;
    spCur->GetHidden(&bHidden);
    if (bHidden) return false;
    // The walk ends at whichever root the card uses, after that root's own hidden state was
    // tested. What lies above the card, such as a hidden grid, has no influence on the answer.
    if (spCur.p == m_spRoot.p || spCur.p == m_spAltRoot.p || spCur.p == m_spHotSpotsRoot.p) break;
    CComPtr<IPwElement> spParent;
    if (FAILED(spCur->GetParent(&spParent))) break;
    spCur = spParent;
  }
  return true;
}

// Despite its name this moves nothing: it shows the shadow strip when at least one of the bottom
// elements is visible with an area, and hides it otherwise. It reads current sizes and hidden
// states, so it belongs after the step that fills or hides those elements.
void CMovieTemplate::_PlaceTagFrame() {
  if (!m_spBottomShadow) return;
  CComPtr<IPwElement> spTag3;
  if (m_spRoot) FindChild<IPwElement>(m_spRoot, L"tag3frame", spTag3);
  bool bVisible = false;
  // The list holds raw pointers; spTag3 and m_elements keep the elements alive for the length of
  // the loop.
  for (IPwElement* p : {spTag3.p, m_elements[CE_ScorePanel].p, m_elements[CE_playTime].p, m_elements[CE_txtViewer].p,
                        m_elements[CE_txtTime].p}) {
    if (!p) continue;
    if (!_IsShownInCard(p)) continue;  // no geometry read for what does not show
    SIZE size{};
    p->GetSize(&size);
    // An element without content can measure 0 in one direction, so both sides must reach 1: a
    // text of 0 x 20 does not bring up the strip. The first match is enough.
    if (size.cx >= 1 && size.cy >= 1) {
      bVisible = true;
      break;
    }
  }
  m_spBottomShadow->SetHidden(!bVisible);
}

// Needs a bound item and the permission set by the type entry or _ApplyBindingRules, and does
// nothing when a mask exists. The style is therefore chosen once, from the kind and page at
// creation.
void CMovieTemplate::CreatePlayMask() {
  if (!m_spItem || !m_bPlayMaskAllowed || m_spPlayMask) return;
  CComPtr<IPwButton> spMask;
  if (!CreateCoreObject<IPwButton>(&spMask) || !spMask) return;
  spMask->Create(m_elements[CE_imgMovieBg], nullptr);
  const wchar_t* szStyle = L"playmaskImage";
  switch (m_nTemplateType) {
    // The kind goes before the page: kind 41 gets the big button on any page and kind 21 the small
    // one even on the account page, while kind 2 gets the big one on the account page alone.
    case 3: case 4: case 7: case 9: case 11: case 30: case 41: szStyle = L"playmaskImage_big"; break;
    case 21: case 23: case 24: case 35: szStyle = L"playmaskImage_small"; break;
    default: szStyle = m_bAccountPage ? L"playmaskImage_big" : L"playmaskImage"; break;
  }
  spMask->SetStyle(szStyle);
  // Hidden from the start, so that creating the mask changes nothing on screen.
  spMask->SetHidden(TRUE);
  spMask->SetSlot(PwSlot::FrameSlot162, PwSlotValue::MakeInt(8));
  m_spPlayMask = spMask;
}
