// The vertical card and its sub-panels, the rank, sport-match, short-to-long,
// single-game, tickets, top guess-chasing and top-right card layouts: their
// trees against reviewed golden dumps, the names the card code looks up, and
// builds in which one creation fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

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
#include "StoreTesting/ElementReaders.h"
#include "PosterCards/CardLayoutDump.h"
#include "pw/layout/LayoutBuilder.h"
#include "StoreTesting/LayoutMaker.h"
#include "UIElement.h"

namespace {

using lx::testing::CardLayoutFixture;
using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;
using lx::testing::NameOf;
using lx_meta::pw::UILayoutElement;

// FindChild's result code is not read: out stays empty unless an element comes back, so callers
// test the pointer. A null start or a null name also gives an empty pointer, which lets one lookup
// take the result of another. The returned pointer holds its own reference.
CComPtr<IPwElement> Find(IPwElement* from, const wchar_t* name) {
  CComPtr<IPwElement> out;
  if (from && name) from->FindChild(name, &out);
  return out;
}

// Asks whether the element offers iid, not whether it is exactly that kind, so a derived kind
// passes for its base too: the expect panel is tested as kStack when built alone and as kFrame
// once attached to the card. Receiving the pointer as IUnknown works because every COM interface
// begins with it, and the reference is released on return. A null element gives false.
bool Offers(IPwElement* e, REFIID iid) {
  CComPtr<IUnknown> unk;
  return e && SUCCEEDED(e->QueryInterface(iid, reinterpret_cast<void**>(&unk))) && unk;
}

// A name the card code looks up, with the interface it asks for, below the
// layout's root or below a named element of it.
struct Lookup {
  // Also the key by which CollectWrongKinds judges the elements of a built tree.
  const wchar_t* name;
  IID iid;
  // Null searches from the layout's root. A name that occurs twice in a tree needs a value here:
  // the sport-match rows tell the "matchName" of "LivingPanel" from the one of "PreLivingPanel".
  const wchar_t* under = nullptr;
};

// One row per layout, read by both parameterized tests. A change to a layout's tree can touch the
// two counts, the names and the golden dump at once, so they have to be updated together.
struct LayoutCase {
  // Serves three ends: it names the test instance, ".golden.txt" is appended to it for the dump,
  // and without its first two characters it is the expected name of the root.
  // "UIRankBigMovieTemplate" thus demands a root called "RankBigMovieTemplate".
  const char* file;  // the layout file's name without ".xml"
  std::function<LayoutPtr()> make;
  IID rootKind;
  // Elements the layout object keeps, with the root at index 0, so valid indexes run from 0 to
  // refs - 1.
  std::size_t refs;
  // Elements in the whole tree, kept or not, hence never below refs. The expect panel has 3 and 5,
  // and the difference of two matches the two "__" names its row looks up.
  long elements;
  std::vector<Lookup> lookups;
  // Names that must not be found at any depth below the root, for instance those a neighbouring
  // layout has and this one lacks.
  std::vector<const wchar_t*> absent;
};

// gtest finds this overload through the namespace of its argument, so it has to stay beside
// LayoutCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.file; }

const IID kImage = __uuidof(IPwImageStatic), kText = __uuidof(IPwStatic), kFrame = __uuidof(IPwFrame),
          kStack = __uuidof(IPwStackPanel), kButton = __uuidof(IPwButton), kControl = __uuidof(IPwControl);

// The poster area every card shares.
std::vector<Lookup> PosterArea(bool bWithPicture) {
  std::vector<Lookup> l = {{L"imgMovieBg", kControl}, {L"defaultpic", kImage}, {L"imgMovieGifWrapper", kFrame}};
  // Left out for cards whose tree has no picture element of its own: the vertical and the
  // short-to-long rows pass false and list "imgMovie" as absent instead. The vertical card
  // receives it from a sub-panel, as the attaching test shows.
  if (bWithPicture) l.push_back({L"imgMovie", kImage});
  return l;
}

// Takes a by value, so the list from PosterArea is extended without touching b or a shared table.
// The shared names stay in front and are checked first.
std::vector<Lookup> Join(std::vector<Lookup> a, const std::vector<Lookup>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<LayoutCase>& Cases() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // two numbers in a row are refs and then elements, 25 and 30 for the sport-match card, followed
  // by the names to find and the names that must be missing.
  static const std::vector<LayoutCase> cases = {
      {"UIVertMovieTemplate", MakeLayout<ui::UIVertMovieTemplate>, kStack, 7, 7,
       Join(PosterArea(false), {{L"titlePanel", kFrame}, {L"txtTitle", kText}, {L"txtSubtitle", kText}}),
       {L"imgMovie", L"ScorePanel", L"button_showmore"}},
      {"UIVertMovieTemplate_imgMovie", MakeLayout<ui::UIVertMovieTemplate_imgMovie>, kImage, 1, 1, {}, {}},
      {"UIVertMovieTemplate_imgMask", MakeLayout<ui::UIVertMovieTemplate_imgMask>, kFrame, 1, 1, {}, {}},
      {"UIVertMovieTemplate_ExpectPanel", MakeLayout<ui::UIVertMovieTemplate_ExpectPanel>, kStack, 3, 5,
       {{L"txtExpect", kText}, {L"imageExpect", kImage}, {L"__StackPanel_1", kStack}, {L"__Static_1", kText}},
       {}},
      {"UIVertMovieTemplate_ScorePanel", MakeLayout<ui::UIVertMovieTemplate_ScorePanel>, kStack, 3, 3,
       {{L"txtScore1", kText}, {L"txtScore2", kText}}, {}},
      {"UIVertMovieTemplate_LaminatedpicTop", MakeLayout<ui::UIVertMovieTemplate_LaminatedpicTop>, kImage, 1, 1, {}, {}},
      {"UIVertMovieTemplate_LaminatedpicBottom", MakeLayout<ui::UIVertMovieTemplate_LaminatedpicBottom>, kImage, 1, 1, {},
       {}},
      {"UIVertMovieTemplate_imgTitle", MakeLayout<ui::UIVertMovieTemplate_imgTitle>, kImage, 1, 1, {}, {}},
      {"UIVertMovieTemplate_AlbumFrame", MakeLayout<ui::UIVertMovieTemplate_AlbumFrame>, kFrame, 3, 3,
       {{L"txtAlbumTitle", kText}, {L"button_expandAlbum", kButton}}, {}},
      {"UIVertMovieTemplate_button_attention", MakeLayout<ui::UIVertMovieTemplate_button_attention>, kButton, 1, 1, {}, {}},
      {"UIVertMovieTemplate_button_showmore", MakeLayout<ui::UIVertMovieTemplate_button_showmore>, kButton, 1, 1, {}, {}},
      {"UIVertMovieTemplate_text_showmore", MakeLayout<ui::UIVertMovieTemplate_text_showmore>, kText, 1, 1, {}, {}},
      {"UIRankBigMovieTemplate", MakeLayout<ui::UIRankBigMovieTemplate>, kStack, 17, 17,
       Join(PosterArea(true),
            {{L"rankpic", kImage}, {L"rankNum", kText}, {L"ScorePanel", kFrame}, {L"txtScore1", kText},
             {L"txtScore2", kText}, {L"titlePanel", kFrame}, {L"txtTitle", kText}, {L"txtUpdate", kText},
             {L"txtMovieInfo", kText}, {L"txtTitle", kText, L"textTitleStackPanel"}}),
       {}},
      {"UIRankSmallMovieTemplate", MakeLayout<ui::UIRankSmallMovieTemplate>, kStack, 16, 16,
       Join(PosterArea(true),
            {{L"rankpic", kImage}, {L"rankNum", kText}, {L"ScorePanel", kFrame}, {L"txtScore1", kText},
             {L"txtScore2", kText}, {L"titlePanel", kFrame}, {L"txtTitle", kText}, {L"txtUpdate", kText},
             {L"txtMovieInfo", kText}}),
       {L"imgbgMask"}},
      {"UISportMatchTemplate", MakeLayout<ui::UISportMatchTemplate>, kStack, 25, 30,
       {{L"SportMatchTemplateRoot", kFrame},
        {L"btnLive", kButton, L"SportMatchTemplateRoot"},
        {L"btnLive2", kButton, L"SportMatchTemplateRoot"},
        {L"matchName", kText, L"LivingPanel"},
        {L"matchName", kText, L"PreLivingPanel"},
        {L"BottomPanelTwoTeam", kFrame},
        {L"BottomPanelOneTeam", kFrame}},
       {L"btnLive1"}},
      {"UIShortToLongVideoTemplate", MakeLayout<ui::UIShortToLongVideoTemplate>, kStack, 11, 11,
       Join(PosterArea(false),
            {{L"TitleDescPanel", kStack}, {L"TitleDescStatic", kText}, {L"ShortToLongTopPanel", kStack},
             {L"VideoIconFrame", kFrame}, {L"VideoIconFrameMask", kFrame}, {L"TitleNameStatic", kText},
             {L"playingIcon", kImage}}),
       {L"imgMovie", L"ScorePanel", L"txtTitle", L"titlePanel"}},
      {"UISingleGameMovieTemplate", MakeLayout<ui::UISingleGameMovieTemplate>, kStack, 12, 12,
       Join(PosterArea(true),
            {{L"ScorePanel", kFrame}, {L"txtScore1", kText}, {L"txtScore2", kText}, {L"titlePanel", kFrame},
             {L"txtTitle", kText}, {L"txtSubtitle", kText}}),
       {}},
      {"UITicketsMovieTemplate", MakeLayout<ui::UITicketsMovieTemplate>, kStack, 10, 11,
       Join(PosterArea(true),
            {{L"ScorePanel", kFrame}, {L"txtScore1", kText}, {L"txtScore2", kText}, {L"txtTitle", kText},
             {L"btn_buytickets", kButton}, {L"__StackPanel_1", kStack}}),
       {L"titlePanel", L"txtSubtitle", L"tagWrapper"}},
      {"UITopGuessChasingTemplate", MakeLayout<ui::UITopGuessChasingTemplate>, kStack, 7, 7,
       Join(PosterArea(true), {{L"maskMovie", kImage}, {L"txtTitle", kText}}),
       {L"txtSubtitle", L"playIcon", L"titlePanel"}},
      {"UITopRightMovieTemplate", MakeLayout<ui::UITopRightMovieTemplate>, kStack, 11, 12,
       Join(PosterArea(true),
            {{L"TopRightMovieStackPanel", kStack}, {L"titlePanel", kFrame}, {L"txtTitle", kText},
             {L"playIcon", kImage}, {L"txtSubtitle", kText}, {L"__Frame_1", kFrame}}),
       {L"maskMovie", L"rankingImg", L"rankingNum", L"RankingLineFrm"}},
      // The card's main root is "TopRightRankingStackPanel"; the badge, the
      // title block and the line are looked up below the alternate root.
      {"UITopRightRankingTemplate", MakeLayout<ui::UITopRightRankingTemplate>, kFrame, 15, 15,
       {{L"TopRightRankingStackPanel", kStack},
        {L"rankingImg", kImage},
        {L"rankingNum", kText},
        {L"TitleFrame", kStack},
        {L"RankingLineFrm", kFrame},
        {L"imgMovieBg", kControl, L"TopRightRankingStackPanel"},
        {L"defaultpic", kImage, L"TopRightRankingStackPanel"},
        {L"imgMovie", kImage, L"TopRightRankingStackPanel"},
        {L"imgMovieGifWrapper", kFrame, L"TopRightRankingStackPanel"},
        {L"txtTitle", kText, L"TopRightRankingStackPanel"},
        {L"playIcon", kImage, L"TopRightRankingStackPanel"},
        {L"txtSubtitle", kText, L"TopRightRankingStackPanel"}},
       {L"titlePanel", L"maskMovie"}},
  };
  return cases;
}

// Every name the card binds, with the interface it asks for.
const std::vector<Lookup>& BoundNames() {
  // Works in the reverse direction of the lookups in a case. Those start from a name that must
  // exist, while this table judges whatever elements a tree happens to contain. It covers the
  // names of many cards at once, so a name that a given tree lacks is no failure here.
  static const std::vector<Lookup> names = {
      {L"imgMovie", kImage}, {L"rankingImg", kImage}, {L"rankingNum", kText}, {L"TitleFrame", kStack},
      {L"RankingLineFrm", kFrame}, {L"playIcon", kImage}, {L"imgMovieGifWrapper", kFrame},
      {L"playIconMovieGifWrapper", kFrame}, {L"txtTitleFrame", kFrame}, {L"txtTitle", kText},
      {L"watchNum", kText}, {L"txtUpdate", kText}, {L"txtMovieInfo", kText}, {L"txtPlayCnt", kText},
      {L"TopLeftTag", kText}, {L"txtSubtitle", kText}, {L"txtThirdtitle", kText}, {L"txtAlbumTitle", kText},
      {L"txtScore1", kText}, {L"txtScore2", kText}, {L"defaultpic", kImage}, {L"ScorePanel", kFrame},
      {L"buttonFeedback", kButton}, {L"imgMovieBg", kControl}, {L"ExpectPanel", kFrame}, {L"imgMask", kFrame},
      {L"imgMaskExpand", kImage}, {L"button_attention", kButton}, {L"AlbumFrame", kFrame},
      {L"AlbumTitle", kText}, {L"button_recoverAlbum", kButton}, {L"titlePanel", kFrame}, {L"imgTitle", kImage},
      {L"LaminatedpicTop", kImage}, {L"LaminatedpicBottom", kImage}, {L"imgCorner", kImage},
      {L"imgMoviemask", kImage}, {L"AlbumMovieBg", kFrame}, {L"albumSizeText", kText},
      {L"albumSizeLine", kImage}, {L"StarHeadImageHand", kButton}, {L"BottomleftStackPanel", kStack},
      {L"mutilMovieImagePanel", kFrame}, {L"rectPanel", kFrame}, {L"imgStarHead", kFrame},
      {L"albumName", kText}, {L"imgChildStarHead", kImage}, {L"txtViewSplitLine", kText},
      {L"txtViewProgress", kText}, {L"txtUpdateInfo", kText}, {L"videoType", kText}, {L"imgVhHead", kImage},
      {L"txtVhName", kText}, {L"imgVhHeadMask", kImage}, {L"TimePanel", kStack}, {L"txtTime", kText},
      {L"ViewerCountPanel", kStack}, {L"txtViewer", kText}, {L"rankpic", kImage}, {L"rankNum", kText},
      {L"starImage", kImage}, {L"topPanel", kStack}, {L"titlePanelEventListener", kControl},
      {L"GameName", kText}, {L"GameDesc", kText}, {L"btnGameRecommendDownload", kButton},
      {L"GameIconFrame", kFrame}, {L"TitleDescPanel", kStack}, {L"TitleDescStatic", kText},
      {L"ShortToLongTopPanel", kStack}, {L"VideoIconFrame", kFrame}, {L"VideoIconFrameMask", kFrame},
      {L"TitleNameStatic", kText}, {L"playingIcon", kImage}, {L"SportMatchTemplateRoot", kFrame},
      {L"btnLive", kButton}, {L"btnLive2", kButton}, {L"btn_NoInsterest", kButton},
      {L"curPlayMovieName", kText}, {L"rankIcon", kFrame}, {L"maskMovie", kImage}, {L"iconMask", kImage},
      {L"imageBG", kImage}, {L"ImageCoreBg", kImage}, {L"playTime", kText}, {L"playIconImage", kImage},
      {L"btn_buytickets", kButton}, {L"TopRightRankingStackPanel", kStack},
      {L"TopRightMovieStackPanel", kStack}, {L"HotSpotsMovieTemplate", kStack},
  };
  return names;
}

// Names of the tree at and below e whose element does not offer the
// interface the card asks for under that name.
void CollectWrongKinds(IPwElement* e, std::vector<std::string>* pWrong) {
  // e must not be null, as it is used without a test. The recursion keeps to this by passing on
  // just the children it obtained.
  const std::wstring name = NameOf(e);
  // An element whose name is not in the table passes unjudged, so a newly bound name needs a row
  // in BoundNames before its kind is checked.
  for (const Lookup& l : BoundNames())
    if (name == l.name && !Offers(e, l.iid)) pWrong->push_back(lx::WideToUtf8(name));
  // Stays 0 if the call fails, in which case the loop does not run.
  LONG count = 0;
  e->GetChildCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IPwElement> child;
    e->GetChildAt(i, &child);
    // A node is judged before its children, so the list is in tree order and its front, the one
    // shown in the failure message, is the first mismatch from the top.
    if (child) CollectWrongKinds(child, pWrong);
  }
}

// Joins m_parent from the fixture with the row from GetParam, so each TEST_P below runs once for
// every entry of Cases.
class PosterCardLayouts : public CardLayoutFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PosterCardLayouts, BuildsTheReviewedTree) {
  const LayoutCase& c = GetParam();
  LayoutPtr layout = c.make();
  EXPECT_EQ(layout->GetRoot(), nullptr) << "no element before Create";
  // 1 means the build ran to its end, 0 that a creation failed on the way. Everything after this
  // line uses the root, so the test stops here if the build did not finish.
  ASSERT_EQ(layout->Create(m_parent), 1);

  // A borrowed pointer that the layout keeps alive. This is why a counted reference is taken
  // further down, before the layout is reset.
  IPwElement* root = layout->GetRoot();
  ASSERT_TRUE(root);
  EXPECT_TRUE(Offers(root, c.rootKind));
  // The root is named after the layout and is the only element under the parent.
  EXPECT_EQ(NameOf(root), lx::Utf8ToWide(std::string(c.file).substr(2)));
  // A count of exactly one also shows that the layout attached nothing beside its root.
  LONG n = 0;
  m_parent->GetChildCount(&n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(lx::testing::CountCardElements(root), c.elements);
  // Starts at the parent, so the update that Create opens on it is checked along with the new
  // tree. front() is evaluated only when the expectation fails, and so never on an empty list.
  EXPECT_TRUE(lx::testing::OpenCardElements(m_parent).empty()) << lx::testing::OpenCardElements(m_parent).front();

  // Every kept element exists; each is found below the root under its name
  // unless an earlier element took that name.
  ASSERT_EQ(layout->GetElementCount(), c.refs);
  // Index 0 is the root itself, which a search below the root cannot return.
  for (std::size_t i = 1; i < c.refs; ++i) {
    IPwElement* e = layout->GetElement(i);
    // The name is read from e on the next line, so a null reference has to end the test here.
    ASSERT_TRUE(e) << i;
    EXPECT_TRUE(Find(root, NameOf(e).c_str())) << lx::WideToUtf8(NameOf(e));
  }
  // Compares the values that the counts and names above do not cover. A deliberate change to a
  // layout shows up here as a difference from the case's golden file, which then has to be
  // reviewed anew.
  lx::testing::ExpectCardGolden(lx::testing::DumpCardLayout(root), std::string(c.file) + ".golden.txt",
                               layout->GetLayoutName());

  // The tree outlives the layout object, as the card keeps only the root.
  CComPtr<IPwElement> kept(root);
  // Drops the layout's references while the parent and kept still hold the root.
  layout.reset();
  CComPtr<IPwElement> child;
  // The same object must stand at the same place, and the count after it must still cover the
  // whole tree: releasing the layout may detach nothing.
  m_parent->GetChildAt(0, &child);
  EXPECT_EQ(child.p, kept.p);
  EXPECT_EQ(lx::testing::CountCardElements(kept), c.elements);
}

TEST_P(PosterCardLayouts, HoldsEveryNameTheCardLooksUpWithItsKind) {
  const LayoutCase& c = GetParam();
  LayoutPtr layout = c.make();
  ASSERT_EQ(layout->Create(m_parent), 1);
  IPwElement* root = layout->GetRoot();
  for (const Lookup& l : c.lookups) {
    // Labels a failure with, for example, "matchName under LivingPanel", since one name can stand
    // in two rows of a case.
    SCOPED_TRACE(lx::WideToUtf8(l.name) + (l.under ? " under " + lx::WideToUtf8(l.under) : ""));
    // The under name is itself searched from the root, so it may lie deep in the tree:
    // "LivingPanel" is four levels down, below "SportMatchTemplateRoot", "BottomPanel" and
    // "BottomPanelTwoTeam".
    CComPtr<IPwElement> from = l.under ? Find(root, l.under) : CComPtr<IPwElement>(root);
    // Separate asserts for the starting element and for the name tell a lost holder from a lost
    // child.
    ASSERT_TRUE(from);
    CComPtr<IPwElement> e = Find(from, l.name);
    ASSERT_TRUE(e);
    EXPECT_TRUE(Offers(e, l.iid));
  }
  for (const wchar_t* name : c.absent) EXPECT_FALSE(Find(root, name)) << lx::WideToUtf8(name);
  // No element carries a bound name with another kind than the card asks for.
  std::vector<std::string> wrong;
  // Judges the whole tree, root included, and so catches elements that no lookup row mentions. An
  // empty list can be demanded because no layout in Cases holds a bound name with a differing
  // kind. Layouts that do are listed with bBinds false in UIPosterCardLayoutsTest.cpp.
  CollectWrongKinds(root, &wrong);
  EXPECT_TRUE(wrong.empty()) << wrong.front();
}

// gtest allows just letters, digits and underscores in these names and wants them unique, which
// the file names satisfy. A single layout can then be picked as
// "Layouts/PosterCardLayouts.BuildsTheReviewedTree/UITicketsMovieTemplate".
INSTANTIATE_TEST_SUITE_P(Layouts, PosterCardLayouts, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.file); });

class PosterCardLayoutBuilds : public CardLayoutFixture {};

// The card's own view of a vertical card: every sub-panel attached under the
// element it belongs to and renamed, as the card does on demand.
TEST_F(PosterCardLayoutBuilds, VerticalCardFindsItsSubPanelsUnderTheirShortNames) {
  auto card = lx_meta::pw::MakeUIElement<ui::UIVertMovieTemplate>();
  ASSERT_EQ(card->Create(m_parent), 1);
  // Borrowed from card, which stays in scope to the end of the test, unlike the layouts of the
  // sub-panels.
  IPwElement* root = card->GetRoot();
  // One sub-panel: where it goes, the name it gets there and the state in which its build leaves
  // it.
  struct Attach {
    std::function<LayoutPtr()> make;
    const wchar_t* parent;  // nullptr: the card's root
    // Replaces the name the layout gives its root: "VertMovieTemplate_ScorePanel" becomes
    // "ScorePanel".
    const wchar_t* shortName;
    IID iid;
    // The state straight after the build, as the test itself shows or hides nothing. Three of the
    // eleven panels start visible: the picture and the two show-more elements.
    bool bHidden;
  };
  const std::vector<Attach> panels = {
      {MakeLayout<ui::UIVertMovieTemplate_imgMovie>, L"imgMovieBg", L"imgMovie", kImage, false},
      {MakeLayout<ui::UIVertMovieTemplate_imgMask>, L"imgMovieBg", L"imgMask", kFrame, true},
      {MakeLayout<ui::UIVertMovieTemplate_ExpectPanel>, L"imgMovieBg", L"ExpectPanel", kFrame, true},
      {MakeLayout<ui::UIVertMovieTemplate_ScorePanel>, L"imgMovieBg", L"ScorePanel", kFrame, true},
      {MakeLayout<ui::UIVertMovieTemplate_LaminatedpicTop>, L"imgMovieBg", L"LaminatedpicTop", kImage, true},
      {MakeLayout<ui::UIVertMovieTemplate_LaminatedpicBottom>, L"imgMovieBg", L"LaminatedpicBottom", kImage, true},
      {MakeLayout<ui::UIVertMovieTemplate_imgTitle>, L"imgMovieBg", L"imgTitle", kImage, true},
      {MakeLayout<ui::UIVertMovieTemplate_AlbumFrame>, L"imgMovieBg", L"AlbumFrame", kFrame, true},
      {MakeLayout<ui::UIVertMovieTemplate_button_attention>, L"titlePanel", L"button_attention", kButton, true},
      {MakeLayout<ui::UIVertMovieTemplate_button_showmore>, nullptr, L"button_showmore", kButton, false},
      {MakeLayout<ui::UIVertMovieTemplate_text_showmore>, nullptr, L"text_showmore", kText, false},
  };
  // The first pass attaches and renames every panel, the second looks them up. With all of them in
  // place, a panel that displaced an earlier one or repeated its name could be noticed, which a
  // check right after each attachment would miss.
  for (const Attach& a : panels) {
    SCOPED_TRACE(lx::WideToUtf8(a.shortName));
    CComPtr<IPwElement> parent = a.parent ? Find(root, a.parent) : CComPtr<IPwElement>(root);
    ASSERT_TRUE(parent);
    // This layout object goes away with each turn of the loop. From then on the tree below the
    // card is what keeps the panel's elements.
    LayoutPtr panel = a.make();
    ASSERT_EQ(panel->Create(parent), 1);
    ASSERT_TRUE(panel->GetRoot());
    // Without the rename the search by short name in the second pass would come back empty, since
    // the layout's own root name carries the "VertMovieTemplate_" prefix.
    panel->GetRoot()->SetName(a.shortName);
  }
  for (const Attach& a : panels) {
    SCOPED_TRACE(lx::WideToUtf8(a.shortName));
    CComPtr<IPwElement> e = Find(root, a.shortName);
    ASSERT_TRUE(e);
    EXPECT_TRUE(Offers(e, a.iid));
    CComPtr<IPwElement> parent;
    // Gives the direct parent, so the comparison pins the exact level and not merely that the name
    // lies somewhere below the root.
    e->GetParent(&parent);
    EXPECT_EQ(NameOf(parent), a.parent ? a.parent : L"VertMovieTemplate");
    BOOL hidden = FALSE;
    e->GetHidden(&hidden);
    // A true BOOL need not be 1, hence the comparison with FALSE before the value meets a bool.
    EXPECT_EQ(hidden != FALSE, a.bHidden);
  }
  // Names inside a sub-panel are not changed by the rename. The album's two are searched from its
  // frame, the score and expect texts from the card's root, so both starting points are covered.
  CComPtr<IPwElement> album = Find(root, L"AlbumFrame");
  EXPECT_TRUE(Offers(Find(album, L"txtAlbumTitle"), kText));
  EXPECT_TRUE(Offers(Find(album, L"button_expandAlbum"), kButton));
  EXPECT_TRUE(Offers(Find(root, L"txtScore1"), kText));
  EXPECT_TRUE(Offers(Find(root, L"txtExpect"), kText));
  EXPECT_FALSE(Find(root, L"VertMovieTemplate_ScorePanel")) << "the layout names are gone";
  EXPECT_FALSE(Find(root, L"VertMovieTemplate_imgMovie"));
}

// A creation that fails (an element, a picture brush) ends the build with 0
// there: what was built stays attached and kept, the elements still open
// (the failed one and its ancestors) stay open, nothing after it is made. A
// font or a colour brush that cannot be made is handed over empty and the
// build goes on.
struct FailureCase {
  const char* what;
  std::function<LayoutPtr()> make;
  // The interface whose creation is made to fail: an element kind, a font or a brush. Creations of
  // other kinds do not count towards skips.
  IID kind;
  // An entry is the number of creations of that kind let through before the failing one. {1} for
  // texts in the score panel builds "txtScore1" and refuses "txtScore2", while twelve zeros refuse
  // twelve fonts in a row.
  std::vector<int> skips;  // one pending failure per entry
  // What Create returns: 0 when the build ended early, 1 when it went on past an empty font or
  // colour brush.
  int result;
  // References are filled in build order, so one index describes them all: those below it are set,
  // those from it on are null. The strip case adds 1 to ShortToLongTopPanel because the strip
  // itself was already kept when its background failed.
  std::size_t firstMissing;  // the first kept reference left empty; refs when none
  // Includes an element that was attached but not finished, such as the strip without its
  // background.
  long elements;             // elements in the tree
  std::vector<std::string> open;  // elements left open, in tree order ("": not named yet)
  // Further checks for one case. It may be null, and it is not run when the build leaves no root.
  std::function<void(IPwElement* root)> check;
};

TEST_F(PosterCardLayoutBuilds, AFailedCreationEndsTheBuildWhereItHappens) {
  // The first row, traced: {1} lets one frame through and refuses the next, "titlePanel". By then
  // the root and the three elements of the poster area exist, which makes 4 elements. Just the
  // root is still open, because the poster area was finished before the title panel was tried.
  const std::vector<FailureCase> cases = {
      {"the vertical card's title panel", MakeLayout<ui::UIVertMovieTemplate>, kFrame, {1}, 0,
       ui::UIVertMovieTemplate::titlePanel, 4, {"VertMovieTemplate"}, nullptr},
      {"the big rank card's score panel", MakeLayout<ui::UIRankBigMovieTemplate>, kStack, {1}, 0,
       ui::UIRankBigMovieTemplate::ScorePanel, 9, {"RankBigMovieTemplate", "imgMovieBg"}, nullptr},
      {"the small rank card's tag wrapper", MakeLayout<ui::UIRankSmallMovieTemplate>, kFrame, {1}, 0,
       ui::UIRankSmallMovieTemplate::tagWrapper, 7, {"RankSmallMovieTemplate", "imgMovieBg"}, nullptr},
      {"the sport-match card's left score", MakeLayout<ui::UISportMatchTemplate>, kText, {4}, 0,
       ui::UISportMatchTemplate::leftScore, 17,
       {"SportMatchTemplate", "SportMatchTemplateRoot", "BottomPanel", "BottomPanelTwoTeam", "LivingPanel"},
       [](IPwElement* root) {
         // The refused text lies inside "LivingPanel", which already has its name while its
         // children are being made. "matchName" and the two other panels come after the failure
         // and so do not exist.
         EXPECT_TRUE(Find(root, L"LivingPanel"));
         EXPECT_FALSE(Find(root, L"matchName"));
         EXPECT_FALSE(Find(root, L"PreLivingPanel"));
         EXPECT_FALSE(Find(root, L"BottomPanelOneTeam"));
       }},
      {"the top-right card's anonymous frame", MakeLayout<ui::UITopRightMovieTemplate>, kFrame, {0}, 0,
       ui::UITopRightMovieTemplate::TopRightMovieStackPanel, 1, {"TopRightMovieTemplate"}, nullptr},
      {"the tickets card's button", MakeLayout<ui::UITicketsMovieTemplate>, kButton, {0}, 0,
       ui::UITicketsMovieTemplate::btn_buytickets, 10, {"TicketsMovieTemplate"}, nullptr},
      {"a sub-panel's root", MakeLayout<ui::UIVertMovieTemplate_ScorePanel>, kStack, {0}, 0, 0, 0, {}, nullptr},
      {"the score panel's \"txtScore2\"", MakeLayout<ui::UIVertMovieTemplate_ScorePanel>, kText, {1}, 0,
       ui::UIVertMovieTemplate_ScorePanel::txtScore2, 2, {"VertMovieTemplate_ScorePanel"},
       [](IPwElement* root) {
         // The text element is asked for IPwFrame because GetText is called through that
         // interface. Its content shows that the first text was complete before the second one
         // failed.
         CComQIPtr<IPwFrame> score(Find(root, L"txtScore1").p);
         ASSERT_TRUE(score);
         CComBSTR text;
         score->GetText(&text);
         EXPECT_STREQ(text.m_str, L"9.");
       }},
      {"the rank number's font", MakeLayout<ui::UITopRightRankingTemplate>, __uuidof(IPwFont), {0}, 1, 15, 15, {},
       [](IPwElement* root) {
         CComQIPtr<IPwStatic> number(Find(root, L"rankingNum").p);
         ASSERT_TRUE(number);
         CComPtr<IPwFont> font;
         number->GetFont(&font);
         // The number lacks nothing but its font, which is why this case expects result 1 with all
         // 15 references and 15 elements.
         EXPECT_FALSE(font);
         PwSlotValue z;
         number->GetSlot(PwSlot::FrameSlot162, &z);
         EXPECT_EQ(z.AsInt(), 8) << "the settings after the font are still applied";
       }},
      {"every font of the sport-match card", MakeLayout<ui::UISportMatchTemplate>, __uuidof(IPwFont),
       std::vector<int>(12, 0), 1, 25, 30, {},
       [](IPwElement* root) {
         // One text is looked at for the whole card. Result 1 with the full 25 references and 30
         // elements shows that no missing font cut the build short.
         CComQIPtr<IPwStatic> name(Find(root, L"leftName").p);
         ASSERT_TRUE(name);
         CComPtr<IPwFont> font;
         name->GetFont(&font);
         EXPECT_FALSE(font);
       }},
      {"the pressed image of \"btnLive2\"", MakeLayout<ui::UISportMatchTemplate>, __uuidof(IPwImageBrush), {5}, 0, 25, 30,
       {"SportMatchTemplate", "SportMatchTemplateRoot", "BottomPanel", "BottomPanelOneTeam", "btnLive2"},
       [](IPwElement* root) {
         // The images are set one state after another, so a failure on the pressed one leaves
         // normal and hover in place. The button is the last element made, hence the full counts
         // beside a result of 0.
         CComQIPtr<IPwButton> button(Find(root, L"btnLive2").p);
         ASSERT_TRUE(button);
         CComBSTR normal, hover, pressed;
         button->GetStateImage(PwButton_Normal, FALSE, &normal);
         button->GetStateImage(PwButton_Hover, FALSE, &hover);
         button->GetStateImage(PwButton_Pressed, FALSE, &pressed);
         EXPECT_STREQ(normal.m_str, L"@lumenkitres:VideoStorePanel\\\\gamematch\\\\btn_normal.svg");
         EXPECT_STREQ(hover.m_str, L"@lumenkitres:VideoStorePanel\\\\gamematch\\\\btn_hover.svg");
         EXPECT_EQ(pressed.Length(), 0u);
       }},
      {"the background image of the short-to-long strip", MakeLayout<ui::UIShortToLongVideoTemplate>,
       __uuidof(IPwImageBrush), {0}, 0, ui::UIShortToLongVideoTemplate::ShortToLongTopPanel + 1, 7,
       {"ShortToLongVideoTemplate", ""},
       [](IPwElement* root) {
         // The strip is attached without its background, its name (set
         // last) and its children.
         LONG n = 0;
         // The strip has no name yet, so it is reached by position, as the root's third child. The
         // count is asserted first because index 2 depends on it.
         root->GetChildCount(&n);
         ASSERT_EQ(n, 3);
         CComPtr<IPwElement> strip;
         root->GetChildAt(2, &strip);
         CComPtr<IUnknown> bg;
         strip->GetBackground(&bg);
         EXPECT_FALSE(bg);
         strip->GetChildCount(&n);
         EXPECT_EQ(n, 0);
         EXPECT_FALSE(Find(root, L"VideoIconFrame"));
       }},
      {"the poster area's colour brush", MakeLayout<ui::UITopGuessChasingTemplate>, __uuidof(IPwColorBrush), {0}, 1, 7, 7,
       {},
       [](IPwElement* root) {
         CComPtr<IUnknown> bg;
         Find(root, L"imgMovieBg")->GetBackground(&bg);
         EXPECT_FALSE(bg);
       }},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a frame of its own: a failed build leaves its unfinished part attached, and
    // destroying the frame at the end of the turn removes it before the next case.
    CComPtr<IPwElement> parent;
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent), S_OK);
    parent->Create(m_parent, nullptr);
    // Queued after the parent exists, because the parent is a frame too and could use up an entry
    // meant for the layout.
    for (int skip : c.skips) lx::plat::PwFailCreate(c.kind, skip);
    LayoutPtr layout = c.make();
    EXPECT_EQ(layout->Create(parent), c.result);
    // Drops failures the build did not reach, so that they cannot strike the parent or the
    // elements of the next case.
    lx::plat::PwResetCreateFailures();
    // Works both ways: a reference that is set at or beyond firstMissing fails the case just as a
    // null one before it does.
    for (std::size_t i = 0; i < layout->GetElementCount(); ++i)
      EXPECT_EQ(layout->GetElement(i) != nullptr, i < c.firstMissing) << "reference " << i;
    // Null in the case whose sub-panel root is refused. The two helpers below are then expected to
    // report 0 elements and an empty list.
    IPwElement* root = layout->GetRoot();
    EXPECT_EQ(lx::testing::CountCardElements(root), c.elements);
    LONG n = 0;
    parent->GetChildCount(&n);
    EXPECT_EQ(n, root ? 1 : 0);
    // Starts as TRUE so that a call which leaves it untouched fails the check.
    BOOL updating = TRUE;
    parent->IsUpdating(&updating);
    EXPECT_FALSE(updating) << "Create ends the parent's update whatever the build returned";
    // In tree order with the outermost first, so for the left score the list is the path from the
    // root down to "LivingPanel".
    EXPECT_EQ(lx::testing::OpenCardElements(root), c.open);
    if (c.check && root) c.check(root);
    parent->Destroy();
  }
}

// Settings an element's row gives by column reach the element in the
// columns' order: its size (content, fill-parent and maximum size included),
// then its margin, then its anchor, then the rest. Rows that name their own
// order are left to the golden dumps.
struct ColumnOrderCase {
  // The name of the embedded description, which is the class name without "UI".
  const wchar_t* layout;
  // When true, SizePair ranks last (3) instead of with the size (0).
  bool maxSizeIsOther;  // the maximum size stands among the other settings
  // Elements exempt by name. The exemption is worked out anew for each element, so the children of
  // an exempt one are still checked.
  std::vector<std::wstring> ownOrder;
};

// Ranks a setting as 0 for size, 1 for margin, 2 for anchor and 3 for the rest. The numbers have
// no use beyond being compared with each other.
int ColumnOf(const lx::plat::PwSetting& s, bool maxSizeIsOther) {
  using lx::plat::PwSettingOp;
  switch (s.op) {
    case PwSettingOp::Size:
    case PwSettingOp::AutoWidth:
    case PwSettingOp::AutoHeight:
    case PwSettingOp::ContentSized:
      return 0;
    case PwSettingOp::SizePair:
      return maxSizeIsOther ? 3 : 0;
    case PwSettingOp::Margin:
      return 1;
    case PwSettingOp::Anchor:
      return 2;
    // Slot covers many settings, so its number decides: 143 ranks with the size, all others last.
    case PwSettingOp::Slot:
      return s.slot.nSlot == 143 ? 0 : 3;  // fill-parent
    default:
      return 3;
  }
}

void ExpectColumnOrder(const lx::plat::PwElementDesc& e, const ColumnOrderCase& c) {
  bool own = false;
  for (const std::wstring& name : c.ownOrder) own = own || name == e.strName;
  if (!own) {
    // Ranks may repeat or rise but not fall. Size, margin, a slot of the last group and then
    // anchor give 0, 1, 3, 2, which fails at the anchor because 3 is above 2.
    int last = 0;
    bool inOrder = true;
    std::string written;
    for (const lx::plat::PwSetting& s : e.settings) {
      // Collected for the failure message, so that it shows the element's whole sequence and not
      // just the setting out of place.
      written += " " + s.strKey;
      const int column = ColumnOf(s, c.maxSizeIsOther);
      inOrder = inOrder && last <= column;
      last = std::max(last, column);
    }
    EXPECT_TRUE(inOrder) << lx::WideToUtf8(e.strName) << ":" << written;
  }
  for (const lx::plat::PwElementDesc& child : e.children) ExpectColumnOrder(child, c);
}

// Reads the embedded descriptions and builds nothing, so it needs neither a fixture nor a parent
// element.
TEST(PosterCardLayoutColumns, SizeMarginAndAnchorComeBeforeTheOtherSettings) {
  const std::vector<ColumnOrderCase> cases = {
      {L"RankBigMovieTemplate", false, {}},
      {L"RankSmallMovieTemplate", false, {L"rankNum"}},  // its style comes first
      {L"SportMatchTemplate", true, {}},
      {L"ShortToLongVideoTemplate", false, {}},
      {L"SingleGameMovieTemplate", false, {}},
      {L"TicketsMovieTemplate", false, {}},
      {L"TopGuessChasingTemplate", false, {}},
      {L"TopRightMovieTemplate", false, {}},
      {L"TopRightRankingTemplate", false, {L"rankingNum"}},  // margin after its font
      {L"VertMovieTemplate_imgMask", false, {}},
      {L"VertMovieTemplate_imgMovie", false, {}},
  };
  for (const ColumnOrderCase& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.layout));
    const lx::plat::PwLayoutDesc* desc = lx_meta::pw::FindEmbeddedLayout(c.layout);
    // Stops before desc->root is read if no description came back for the name.
    ASSERT_TRUE(desc);
    ExpectColumnOrder(desc->root, c);
  }
}

}  // namespace
