/*
 * Builds poster cards from a numeric kind, m_nTemplateType. CreateLayoutByKind finds the kind's
 * layout in a table, builds it under m_spParent and keeps the root in one of three fields;
 * GetRootByKind and SetParent go through the same choice of field. The Attach methods then add
 * optional sub-panels: each describes its panel in a static SubPanel and hands it to _Attach,
 * which does nothing for a kind that has no form there. Sub-panels hang under the main root or an
 * element in m_elements, so the card's own layout comes first.
 */
#include "PosterCards/AbstractMovieTemplate.h"
#include "ChannelData/ColumnModes.h"

#include <memory>
#include <utility>
#include <vector>

#include "PosterCards/UIAdRightSmallTemplate.h"
#include "PosterCards/UIAdRightTemplate.h"
#include "PosterCards/UIBigMovieTemplate.h"
#include "PosterCards/UIColumnStarHeadItem.h"
#include "PosterCards/UIDetailMovieTemplate.h"
#include "PosterCards/UIExpandAlbumMovieTemplate.h"
#include "PosterCards/UIGameRecommendTemplate.h"
#include "PosterCards/UIGuessChasingRankingVertMovieTemplate.h"
#include "PosterCards/UIGuessChasingTemplate.h"
#include "PosterCards/UIHeightenBigMovieTemplate.h"
#include "PosterCards/UIHeightenSmallMovieTemplate.h"
#include "PosterCards/UIHoriMovieTemplate.h"
#include "PosterCards/UIHoriMovieTemplate_ScorePanel.h"
#include "PosterCards/UIHoriMovieTemplate_ViewerCountPanel.h"
#include "PosterCards/UIHoriMovieTemplate_buttonStartMovie.h"
#include "PosterCards/UIHoriMovieTemplate_button_showmore.h"
#include "PosterCards/UIHoriMovieTemplate_imgMovie.h"
#include "PosterCards/UIHoriMovieTemplate_livePanel.h"
#include "PosterCards/UIHoriMovieTemplate_rectPanel.h"
#include "PosterCards/UIHoriMovieTemplate_text_showmore.h"
#include "PosterCards/UIHotSpotsMovieTemplateFrame.h"
#include "PosterCards/UIMVBigMovieTemplate.h"
#include "PosterCards/UIMovieTemplateAdTwo.h"
#include "PosterCards/UIMovieTemplateMovieAlbum_AnnualCheck.h"
#include "PosterCards/UIMovieTemplateMovieAlbum_CoreTitle.h"
#include "PosterCards/UIMovieTemplateMovieAlbum_Star.h"
#include "PosterCards/UIMovieTemplate_CycleRightExpand.h"
#include "PosterCards/UIMovieTemplate_CycleRightRetract.h"
#include "PosterCards/UIMovieTemplate_GameHotVH.h"
#include "PosterCards/UIMovieTemplate_TimePanel.h"
#include "PosterCards/UIMovieTheaterTemplate.h"
#include "PosterCards/UIMusicBigMovieTemplate.h"
#include "PosterCards/UIMusicSmallMovieTemplate.h"
#include "PosterCards/UINewAddPictureRankTemplate.h"
#include "PosterCards/UINewAddTextRankTemplate.h"
#include "PosterCards/UINewFeedsRightMovieTemplate.h"
#include "PosterCards/UINewFeedsRightMovieTemplateTwoColumn.h"
#include "PosterCards/UIOriginal_RankBigMovieTemplate.h"
#include "PosterCards/UIOriginal_RankSmallMovieTemplate.h"
#include "PosterCards/UIPieceBigMovieTemplate.h"
#include "PosterCards/UIPieceHeightenMovieTemplate.h"
#include "PosterCards/UIPieceSmallMovieTemplate.h"
#include "PosterCards/UIRankBigMovieTemplate.h"
#include "PosterCards/UIRankSmallMovieTemplate.h"
#include "PosterCards/UIShortToLongVideoTemplate.h"
#include "PosterCards/UISingleGameMovieTemplate.h"
#include "PosterCards/UISportMatchTemplate.h"
#include "PosterCards/UITicketsMovieTemplate.h"
#include "PosterCards/UITopGuessChasingTemplate.h"
#include "PosterCards/UITopRightMovieTemplate.h"
#include "PosterCards/UITopRightRankingTemplate.h"
#include "PosterCards/UIVertMovieTemplate.h"
#include "PosterCards/UIVertMovieTemplate_AlbumFrame.h"
#include "PosterCards/UIVertMovieTemplate_ExpectPanel.h"
#include "PosterCards/UIVertMovieTemplate_LaminatedpicBottom.h"
#include "PosterCards/UIVertMovieTemplate_LaminatedpicTop.h"
#include "PosterCards/UIVertMovieTemplate_ScorePanel.h"
#include "PosterCards/UIVertMovieTemplate_button_attention.h"
#include "PosterCards/UIVertMovieTemplate_button_showmore.h"
#include "PosterCards/UIVertMovieTemplate_imgMask.h"
#include "PosterCards/UIVertMovieTemplate_imgMovie.h"
#include "PosterCards/UIVertMovieTemplate_imgTitle.h"
#include "PosterCards/UIVertMovieTemplate_text_showmore.h"
#include "UtilPw.h"

namespace {

using LayoutPtr = std::shared_ptr<lx_meta::pw::UIElement>;
using MakeFn = LayoutPtr (*)();
using BuildFn = CComPtr<IPwElement> (*)(IPwElement*);

// Gives every layout class a maker of the same signature, so that a table can hold it as a MakeFn.
template <typename Layout>
LayoutPtr MakeLayout() {
  return lx_meta::pw::MakeUIElement<Layout>();
}

// Builds pLayout under pParent; the root with a reference, or empty when the
// layout made none. The build's answer is not looked at: a partly built card
// lacks only the elements that failed, which every card operation skips.
CComPtr<IPwElement> BuildRoot(lx_meta::pw::UIElement* pLayout, IPwElement* pParent) {
  if (!pLayout) return {};
  pLayout->Create(pParent);
  // The returned pointer takes its own reference, which keeps the root alive when the caller drops
  // the layout object.
  return CComPtr<IPwElement>(pLayout->GetRoot());
}

// Makes the layout, builds it under pParent and hands back its root with a
// reference; the layout object is dropped. Empty when either made nothing.
template <typename Layout>
CComPtr<IPwElement> BuildLayoutRoot(IPwElement* pParent) {
  LayoutPtr spLayout = MakeLayout<Layout>();
  return BuildRoot(spLayout.get(), pParent);
}

// Names the member that keeps a card's root: m_spRoot, m_spAltRoot or m_spHotSpotsRoot.
enum RootField { MainRoot, AltRoot, HotSpotsRoot };

// The single place that ties a kind to its root field. Storing and reading both ask here, so a
// kind added to one of the special cases is handled alike in both. Kind 25 gives AltRoot, kind 1
// and any unlisted number give MainRoot.
RootField RootFieldOf(int nKind) {
  switch (nKind) {
    case 23: case 25: case 26: return AltRoot;
    case 30: return HotSpotsRoot;
    default: return MainRoot;
  }
}

// One row of the table: a kind and the function that builds its layout and returns the root.
struct KindLayout {
  int nKind;
  BuildFn pfnBuild;
};

// The numbers have gaps, and a kind without a row simply has no layout here. Two kinds may share a
// layout, as 21 and 24 do. A new row keeps its root in m_spRoot unless RootFieldOf names the kind
// too.
const KindLayout kKindLayouts[] = {
    {1, &BuildLayoutRoot<ui::UIHoriMovieTemplate>},
    {2, &BuildLayoutRoot<ui::UIVertMovieTemplate>},
    {3, &BuildLayoutRoot<ui::UIBigMovieTemplate>},
    {4, &BuildLayoutRoot<ui::UIHeightenBigMovieTemplate>},
    {5, &BuildLayoutRoot<ui::UIHeightenSmallMovieTemplate>},
    {6, &BuildLayoutRoot<ui::UIPieceSmallMovieTemplate>},
    {7, &BuildLayoutRoot<ui::UIPieceBigMovieTemplate>},
    {8, &BuildLayoutRoot<ui::UIPieceHeightenMovieTemplate>},
    {9, &BuildLayoutRoot<ui::UIMusicBigMovieTemplate>},
    {10, &BuildLayoutRoot<ui::UIMusicSmallMovieTemplate>},
    {11, &BuildLayoutRoot<ui::UIMVBigMovieTemplate>},
    {15, &BuildLayoutRoot<ui::UIDetailMovieTemplate>},
    {16, &BuildLayoutRoot<ui::UITicketsMovieTemplate>},
    {18, &BuildLayoutRoot<ui::UIAdRightTemplate>},
    {19, &BuildLayoutRoot<ui::UIAdRightSmallTemplate>},
    {21, &BuildLayoutRoot<ui::UITopRightMovieTemplate>},
    {23, &BuildLayoutRoot<ui::UITopRightRankingTemplate>},
    {24, &BuildLayoutRoot<ui::UITopRightMovieTemplate>},
    {25, &BuildLayoutRoot<ui::UINewAddTextRankTemplate>},
    {26, &BuildLayoutRoot<ui::UINewAddPictureRankTemplate>},
    {28, &BuildLayoutRoot<ui::UIExpandAlbumMovieTemplate>},
    {29, &BuildLayoutRoot<ui::UIColumnStarHeadItem>},
    {30, &BuildLayoutRoot<ui::UIHotSpotsMovieTemplateFrame>},
    {31, &BuildLayoutRoot<ui::UIMovieTemplateMovieAlbum_Star>},
    {33, &BuildLayoutRoot<ui::UIMovieTemplateMovieAlbum_AnnualCheck>},
    {34, &BuildLayoutRoot<ui::UIMovieTemplateMovieAlbum_CoreTitle>},
    {35, &BuildLayoutRoot<ui::UIMovieTemplate_CycleRightRetract>},
    {36, &BuildLayoutRoot<ui::UIMovieTemplate_CycleRightExpand>},
    {38, &BuildLayoutRoot<ui::UIMovieTemplate_GameHotVH>},
    {40, &BuildLayoutRoot<ui::UISingleGameMovieTemplate>},
    {41, &BuildLayoutRoot<ui::UIRankBigMovieTemplate>},
    {42, &BuildLayoutRoot<ui::UIRankSmallMovieTemplate>},
    {43, &BuildLayoutRoot<ui::UIOriginal_RankBigMovieTemplate>},
    {44, &BuildLayoutRoot<ui::UIOriginal_RankSmallMovieTemplate>},
    {46, &BuildLayoutRoot<ui::UIMovieTheaterTemplate>},
    {47, &BuildLayoutRoot<ui::UIMovieTemplateAdTwo>},
    {48, &BuildLayoutRoot<ui::UIGuessChasingTemplate>},
    {50, &BuildLayoutRoot<ui::UIGuessChasingRankingVertMovieTemplate>},
    {51, &BuildLayoutRoot<ui::UITopGuessChasingTemplate>},
    {52, &BuildLayoutRoot<ui::UINewFeedsRightMovieTemplate>},
    {53, &BuildLayoutRoot<ui::UINewFeedsRightMovieTemplateTwoColumn>},
    {54, &BuildLayoutRoot<ui::UIGameRecommendTemplate>},
    {55, &BuildLayoutRoot<ui::UIShortToLongVideoTemplate>},
    {58, &BuildLayoutRoot<ui::UISportMatchTemplate>},
};

// Returns a pointer into the constant table, which stays valid, or null for a kind without a row.
// The first match wins, so a kind should appear once.
const KindLayout* FindKindLayout(int nKind) {
  for (const KindLayout& k : kKindLayouts)
    if (k.nKind == nKind) return &k;
  return nullptr;
}

}  // namespace

// One optional sub-panel: per kind its layout and holder, the element it is
// built under, where its root is kept, the name it takes and the elements
// of it kept beside the root.
struct AbstractMovieTemplate::SubPanel {
  // What one kind needs to build the panel. A kind with no Form in the list does not get the panel
  // at all.
  struct Form {
    int nKind;
    MakeFn pfnMake;
    int nHolder;  // H_Count: the layout object is dropped after the build
  };
  std::vector<Form> forms;
  CardElement parent;  // CE_Count: the main root
  CardElement root;     // CE_Count: the start-movie button
  const wchar_t* szName;
  std::vector<std::pair<CardElement, const wchar_t*>> kept;
};

AbstractMovieTemplate::~AbstractMovieTemplate() {
  // The score texts and panel, default picture, poster image, play time, the
  // not-interested and attention buttons go before the start-movie button
  // (the members then let go of it, the other references, the holders, the
  // roots and the parent).
  static constexpr CardElement kBeforeStartMovie[] = {CE_button_attention, CE_btn_NoInsterest, CE_playTime,
                                                      CE_imgMovie, CE_defaultpic, CE_ScorePanel, CE_txtScore2,
                                                      CE_txtScore1};
  // Release also nulls the pointer, so the member destructors that run afterwards do not release
  // it a second time. An element that was never filled is null and is passed over.
  for (CardElement e : kBeforeStartMovie) m_elements[e].Release();
}

// Lets go of the elements first, then the layout objects, the roots and last the parent. With
// holders and elements empty, the guards in _Attach are open again and a panel can be built anew.
// The kind itself is not reset.
void AbstractMovieTemplate::ReleaseLayout() {
  for (auto& sp : m_elements) sp.Release();
  for (auto& sp : m_holders) sp.reset();
  m_spHotSpotsRoot.Release();
  m_spAltRoot.Release();
  m_spRoot.Release();
  m_spParent.Release();
}

// Tells whether the table has a row, without building anything: true for 23, false for 12.
// CreateLayoutByKind cannot answer this, since it returns true for both a built card and a kind
// without a row.
bool AbstractMovieTemplate::HasLayout(int nKind) { return FindKindLayout(nKind) != nullptr; }

// False means that a row was found but its build gave no root. A kind without a row counts as
// success and leaves the root fields as they were, so a caller that needs a root has to check
// GetRootByKind as well.
bool AbstractMovieTemplate::CreateLayoutByKind() {
  const KindLayout* pLayout = FindKindLayout(m_nTemplateType);
  if (!pLayout) return true;
  CComPtr<IPwElement> spRoot = pLayout->pfnBuild(m_spParent);
  // CComPtr overloads the address operator to return the inner pointer's address, so
  // std::addressof is needed to point at the smart pointer itself.
  CComPtr<IPwElement>* pField = std::addressof(m_spRoot);
  switch (RootFieldOf(m_nTemplateType)) {
    case AltRoot: pField = std::addressof(m_spAltRoot); break;
    case HotSpotsRoot: pField = std::addressof(m_spHotSpotsRoot); break;
    case MainRoot: break;
  }
  // A build that gave nothing also lands here: it empties the field, so an older root does not
  // pass for the new one and the result is false.
  if (pField->p != spRoot.p) *pField = spRoot;
  return pField->p != nullptr;
}

// Returns a borrowed pointer without an added reference; it is null before the build. The caller
// must not release it.
IPwElement* AbstractMovieTemplate::GetRootByKind() const {
  switch (RootFieldOf(m_nTemplateType)) {
    case AltRoot: return m_spAltRoot;
    case HotSpotsRoot: return m_spHotSpotsRoot;
    case MainRoot: break;
  }
  return m_spRoot;
}

// Moves the built card from its present parent to another; a null parent only detaches it. Without
// a root nothing changes, not even m_spParent, so a call made before the card is built is not
// remembered.
void AbstractMovieTemplate::SetParent(IPwElement* pParent) {
  // Setting the same parent again leaves the card in place instead of removing and adding it.
  if (m_spParent.p == pParent) return;
  IPwElement* pRoot = GetRootByKind();
  if (!pRoot) return;
  // Must come before the assignment below, which replaces the old parent and drops the reference
  // to it. The card's root survives the removal because its root field holds a reference.
  if (m_spParent) m_spParent->RemoveChild(pRoot);
  m_spParent = pParent;
  if (pParent) pParent->AddChild(pRoot, 0);
}

// Builds the panel's form for the current kind, at most once, and stores what it made. The steps
// are: pick the form, check that it is not there yet, make the layout, build it under its parent,
// store and name the root, then look up the elements to keep.
void AbstractMovieTemplate::_Attach(const SubPanel& panel) {
  const SubPanel::Form* pForm = nullptr;
  for (const SubPanel::Form& f : panel.forms)
    if (f.nKind == m_nTemplateType) pForm = &f;
  if (!pForm) return;
  const bool bKept = pForm->nHolder != H_Count;
  // A form with a holder counts as attached once the holder is filled; one without is judged by
  // its root element. So after a build that gave no root, a form with a holder is not tried again
  // until ReleaseLayout, while one without is tried at the next call.
  if (bKept ? m_holders[pForm->nHolder] != nullptr : m_elements[panel.root] != nullptr) return;
  LayoutPtr spLayout = pForm->pfnMake();
  if (!spLayout) return;
  if (bKept) m_holders[pForm->nHolder] = spLayout;
  // The forms that use the main root are for kinds 1, 2 and 50, which all keep their root in
  // m_spRoot.
  IPwElement* pParent = panel.parent == CE_Count ? m_spRoot.p : m_elements[panel.parent].p;
  // The root is stored also when the build made none.
  CComPtr<IPwElement> spRoot = BuildRoot(spLayout.get(), pParent);
  // The start-movie button lives in m_btnStartMovie and not in m_elements. The query yields null
  // when there is no root or the root is not an IPwButton, and SetButton then receives null.
  if (panel.root == CE_Count)
    m_btnStartMovie.SetButton(CComQIPtr<IPwButton>(spRoot));
  else
    m_elements[panel.root] = spRoot;
  if (!spRoot) return;
  spRoot->SetName(panel.szName);
  // Looks below the new root only. A name that is not found leaves its slot in m_elements as it
  // was, and the other names are still tried.
  for (const auto& [e, szName] : panel.kept) {
    CComPtr<IPwElement> sp;
    if (SUCCEEDED(spRoot->FindChild(szName, &sp)) && sp) m_elements[e] = sp.p;
  }
}

// Writes one Form: the kind, a maker for the class cls in namespace ui, and the holder slot.
// H_Count as holder means that the layout object is not kept.
#define LX_FORM(kind, cls, holder) AbstractMovieTemplate::SubPanel::Form{kind, &MakeLayout<ui::cls>, holder}

// For kind 1 only. The two CE_Count values mean different things: the first puts the button under
// the main root, the second sends the result to m_btnStartMovie. With no root element to test,
// H_StartMovie is what stops a second build.
void AbstractMovieTemplate::AttachButtonStartMovie() {
  static const SubPanel k{{LX_FORM(1, UIHoriMovieTemplate_buttonStartMovie, H_StartMovie)}, CE_Count,
                          CE_Count, L"buttonStartMovie", {}};
  _Attach(k);
}

void AbstractMovieTemplate::AttachAlbumFrame() {
  // Built once: the album elements are looked up only after the build.
  if (m_nTemplateType != kTemplateVertMovie || m_holders[H_AlbumFrame]) return;
  // The frame is built under the poster background, CE_imgMovieBg.
  static const SubPanel k{{LX_FORM(2, UIVertMovieTemplate_AlbumFrame, H_AlbumFrame)}, CE_imgMovieBg,
                          CE_AlbumFrame, L"AlbumFrame", {}};
  _Attach(k);
  // The holder is still empty only when the layout object could not be made; there is then nothing
  // to look up.
  if (!m_holders[H_AlbumFrame]) return;
  CComPtr<IPwStatic> spTitle;
  // Both lookups start at the card's root, not at the frame, and are independent: a missing title
  // does not stop the search for the expand button.
  if (m_spRoot && FindChild<IPwStatic>(m_spRoot, L"txtAlbumTitle", spTitle)) m_elements[CE_txtAlbumTitle] = spTitle.p;
  CComPtr<IPwButton> spExpand;
  if (m_spRoot && FindChild<IPwButton>(m_spRoot, L"button_expandAlbum", spExpand))
    m_elements[CE_button_expandAlbum] = spExpand.p;
}

// Kinds 1 and 2 use different layouts and holders but store to the same element, so other code can
// use CE_imgMovie without asking for the kind.
void AbstractMovieTemplate::AttachImgMovie() {
  static const SubPanel k{{LX_FORM(1, UIHoriMovieTemplate_imgMovie, H_HoriImgMovie),
                           LX_FORM(2, UIVertMovieTemplate_imgMovie, H_VertImgMovie)},
                          CE_imgMovieBg, CE_imgMovie, L"imgMovie", {}};
  _Attach(k);
}

// Keeps no layout object, so CE_button_attention itself is the sign that the button exists. Once
// that element is released, a further call builds a new button.
void AbstractMovieTemplate::AttachButtonAttention() {
  static const SubPanel k{{LX_FORM(2, UIVertMovieTemplate_button_attention, H_Count)}, CE_titlePanel,
                          CE_button_attention, L"button_attention", {}};
  _Attach(k);
}

// Kinds 2 and 50 share a layout class but have a holder each. The button goes under the main root
// and not under the poster background.
void AbstractMovieTemplate::AttachButtonShowMore() {
  static const SubPanel k{{LX_FORM(1, UIHoriMovieTemplate_button_showmore, H_HoriShowMore),
                           LX_FORM(2, UIVertMovieTemplate_button_showmore, H_VertShowMore),
                           LX_FORM(50, UIVertMovieTemplate_button_showmore, H_ShowMore50)},
                          CE_Count, CE_button_showmore, L"button_showmore", {}};
  _Attach(k);
}

// Covers the same kinds as the show-more button but has its own holders and element, so either can
// be attached without the other.
void AbstractMovieTemplate::AttachTextShowMore() {
  static const SubPanel k{{LX_FORM(1, UIHoriMovieTemplate_text_showmore, H_HoriShowMoreText),
                           LX_FORM(2, UIVertMovieTemplate_text_showmore, H_VertShowMoreText),
                           LX_FORM(50, UIVertMovieTemplate_text_showmore, H_ShowMoreText50)},
                          CE_Count, CE_text_showmore, L"text_showmore", {}};
  _Attach(k);
}

// Kind 2 only; for another kind the call returns before anything is made, so callers need not test
// the kind.
void AbstractMovieTemplate::AttachExpectPanel() {
  static const SubPanel k{{LX_FORM(2, UIVertMovieTemplate_ExpectPanel, H_ExpectPanel)}, CE_imgMovieBg,
                          CE_ExpectPanel, L"ExpectPanel", {}};
  _Attach(k);
}

// Shares its parent, the poster background, with the other poster overlays, but has its own holder
// and can be attached alone.
void AbstractMovieTemplate::AttachImgMask() {
  static const SubPanel k{{LX_FORM(2, UIVertMovieTemplate_imgMask, H_ImgMask)}, CE_imgMovieBg, CE_imgMask,
                          L"imgMask", {}};
  _Attach(k);
}

void AbstractMovieTemplate::AttachImgTitle() {
  static const SubPanel k{{LX_FORM(2, UIVertMovieTemplate_imgTitle, H_ImgTitle)}, CE_imgMovieBg, CE_imgTitle,
                          L"imgTitle", {}};
  _Attach(k);
}

// Top and bottom are separate panels with separate holders; attaching one does not bring the
// other.
void AbstractMovieTemplate::AttachLaminatedpicTop() {
  static const SubPanel k{{LX_FORM(2, UIVertMovieTemplate_LaminatedpicTop, H_LaminatedTop)}, CE_imgMovieBg,
                          CE_LaminatedpicTop, L"LaminatedpicTop", {}};
  _Attach(k);
}

void AbstractMovieTemplate::AttachLaminatedpicBottom() {
  static const SubPanel k{{LX_FORM(2, UIVertMovieTemplate_LaminatedpicBottom, H_LaminatedBottom)}, CE_imgMovieBg,
                          CE_LaminatedpicBottom, L"LaminatedpicBottom", {}};
  _Attach(k);
}

// Kind 1 only, the counterpart of the overlays above that exist for kind 2 only.
void AbstractMovieTemplate::AttachLivePanel() {
  static const SubPanel k{{LX_FORM(1, UIHoriMovieTemplate_livePanel, H_LivePanel)}, CE_imgMovieBg, CE_livePanel,
                          L"livePanel", {}};
  _Attach(k);
}

void AbstractMovieTemplate::AttachRectPanel() {
  static const SubPanel k{{LX_FORM(1, UIHoriMovieTemplate_rectPanel, H_RectPanel)}, CE_imgMovieBg, CE_rectPanel,
                          L"rectPanel", {}};
  _Attach(k);
}

// The two score texts are children of the panel and are looked up once, right after the build. A
// text that is not found leaves its slot alone while the panel stays attached.
void AbstractMovieTemplate::AttachScorePanel() {
  static const SubPanel k{{LX_FORM(1, UIHoriMovieTemplate_ScorePanel, H_HoriScore),
                           LX_FORM(2, UIVertMovieTemplate_ScorePanel, H_VertScore)},
                          CE_imgMovieBg,
                          CE_ScorePanel,
                          L"ScorePanel",
                          {{CE_txtScore1, L"txtScore1"}, {CE_txtScore2, L"txtScore2"}}};
  _Attach(k);
}

// One layout serves kinds 1, 2 and 30, and CE_TimePanel guards against a second build. Kind 30
// keeps its card root in another field, which does not matter here because the panel hangs under
// CE_imgMovieBg.
void AbstractMovieTemplate::AttachTimePanel() {
  static const SubPanel k{{LX_FORM(1, UIMovieTemplate_TimePanel, H_Count), LX_FORM(2, UIMovieTemplate_TimePanel, H_Count),
                           LX_FORM(30, UIMovieTemplate_TimePanel, H_Count)},
                          CE_imgMovieBg,
                          CE_TimePanel,
                          L"timePanel",
                          {{CE_txtTime, L"txtTime"}}};
  _Attach(k);
}

// Kind 1 only. CE_txtViewer is filled together with the panel, so it is of use only after this
// call.
void AbstractMovieTemplate::AttachViewerCountPanel() {
  static const SubPanel k{{LX_FORM(1, UIHoriMovieTemplate_ViewerCountPanel, H_ViewerCount)},
                          CE_imgMovieBg,
                          CE_ViewerCountPanel,
                          L"ViewerCountPanel",
                          {{CE_txtViewer, L"txtViewer"}}};
  _Attach(k);
}

#undef LX_FORM
