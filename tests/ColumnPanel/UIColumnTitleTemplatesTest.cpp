// The title layouts of the column title bar: each builds its whole tree,
// keeps its named elements in build order and matches its reviewed dump
// (tests/ColumnPanel/ColumnTitle/<class>.golden.txt).
#include "ColumnPanel/UIColumnTitleTemplate_ImageTitle.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiLabel.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiStar.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiTab.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiTabTwoRow.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiTab_ColumnTitle2PanelContainer.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiTab_RetrackPanel.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiTab_TwoLine.h"
#include "ColumnPanel/UIColumnTitleTemplate_MultiTab_buttonChange.h"
#include "ColumnPanel/UIColumnTitleTemplate_RankColumn.h"
#include "ColumnPanel/UIColumnTitleTemplate_RankHotSearch.h"
#include "ColumnPanel/UIColumnTitleTemplate_RecentlyShelves.h"
#include "ColumnPanel/UIColumnTitleTemplate_SeedVideo.h"
#include "ColumnPanel/UIGameMatchTitleItem.h"
#include "ColumnPanel/UIMultiStarTitlleFrame.h"
#include "ColumnPanel/UISportMatchTitleItem.h"
#include "ColumnPanel/UITitleTemplateAlbumPrevNext.h"
#include "ColumnPanel/UITitleTemplateExpandAlbum.h"
#include "ColumnPanel/UITitleTemplateMovieAlbum.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PosterCards/CardLayoutDump.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/LayoutMaker.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;
using lx::testing::NameOf;

struct TitleLayoutCase {
  const char* file;
  std::function<LayoutPtr()> make;
  const wchar_t* root;
  std::size_t refs;
  long elements;
};

void ExpectTitleGolden(const std::string& dump, const std::string& file, const wchar_t* layout) {
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/ColumnPanel/ColumnTitle/" + file;
  lx::testing::ExpectGoldenFile(dump, path, {layout});
}

const std::vector<TitleLayoutCase>& Cases() {
  static const std::vector<TitleLayoutCase> cases = {
      {"UIColumnTitleTemplate_SeedVideo", MakeLayout<ui::UIColumnTitleTemplate_SeedVideo>, L"ColumnTitleTemplate_SeedVideo", 9, 11},
      {"UIColumnTitleTemplate_MultiTab", MakeLayout<ui::UIColumnTitleTemplate_MultiTab>, L"ColumnTitleTemplate_MultiTab", 17, 18},
      {"UIColumnTitleTemplate_MultiLabel", MakeLayout<ui::UIColumnTitleTemplate_MultiLabel>, L"ColumnTitleTemplate_MultiLabel", 6, 8},
      {"UIColumnTitleTemplate_MultiStar", MakeLayout<ui::UIColumnTitleTemplate_MultiStar>, L"ColumnTitleTemplate_MultiStar", 14, 16},
      {"UIColumnTitleTemplate_MultiTab_TwoLine", MakeLayout<ui::UIColumnTitleTemplate_MultiTab_TwoLine>,
       L"ColumnTitleTemplate_MultiTab_TwoLine", 7, 9},
      {"UIColumnTitleTemplate_RecentlyShelves", MakeLayout<ui::UIColumnTitleTemplate_RecentlyShelves>,
       L"ColumnTitleTemplate_RecentlyShelves", 8, 10},
      {"UITitleTemplateMovieAlbum", MakeLayout<ui::UITitleTemplateMovieAlbum>, L"titleTemplateMovieAlbum", 16, 17},
      {"UITitleTemplateExpandAlbum", MakeLayout<ui::UITitleTemplateExpandAlbum>, L"titleTemplateExpandAlbum", 16, 17},
      {"UITitleTemplateAlbumPrevNext", MakeLayout<ui::UITitleTemplateAlbumPrevNext>, L"titleTemplateAlbumPrevNext", 9, 10},
      {"UIColumnTitleTemplate_RankColumn", MakeLayout<ui::UIColumnTitleTemplate_RankColumn>, L"ColumnTitleTemplate_RankColumn", 4, 5},
      {"UIColumnTitleTemplate_MultiTabTwoRow", MakeLayout<ui::UIColumnTitleTemplate_MultiTabTwoRow>,
       L"ColumnTitleTemplate_MultiTabTwoRow", 7, 9},
      {"UIColumnTitleTemplate_ImageTitle", MakeLayout<ui::UIColumnTitleTemplate_ImageTitle>, L"ColumnTitleTemplate_ImageTitle", 4, 6},
      {"UIColumnTitleTemplate_RankHotSearch", MakeLayout<ui::UIColumnTitleTemplate_RankHotSearch>,
       L"ColumnTitleTemplate_RankHotSearch", 3, 4},
      {"UIColumnTitleTemplate_MultiTab_ColumnTitle2PanelContainer",
       MakeLayout<ui::UIColumnTitleTemplate_MultiTab_ColumnTitle2PanelContainer>,
       L"ColumnTitleTemplate_MultiTab_ColumnTitle2PanelContainer", 5, 5},
      {"UIColumnTitleTemplate_MultiTab_RetrackPanel", MakeLayout<ui::UIColumnTitleTemplate_MultiTab_RetrackPanel>,
       L"ColumnTitleTemplate_MultiTab_RetrackPanel", 2, 3},
      {"UIColumnTitleTemplate_MultiTab_buttonChange", MakeLayout<ui::UIColumnTitleTemplate_MultiTab_buttonChange>,
       L"ColumnTitleTemplate_MultiTab_buttonChange", 1, 1},
      {"UIGameMatchTitleItem", MakeLayout<ui::UIGameMatchTitleItem>, L"GameMatchTitleItem", 5, 6},
      {"UIMultiStarTitlleFrame", MakeLayout<ui::UIMultiStarTitlleFrame>, L"MultiStarTitlleFrame", 6, 9},
      {"UISportMatchTitleItem", MakeLayout<ui::UISportMatchTitleItem>, L"SportMatchTitleItem", 3, 4},
  };
  return cases;
}

class UIColumnTitleTemplatesTest : public lx::testing::CardLayoutFixture {};

TEST_F(UIColumnTitleTemplatesTest, EveryTitleLayoutBuildsItsTreeAndMatchesItsDump) {
  for (const std::string& problem : lx_meta::pw::EmbeddedLayoutProblems())
    EXPECT_EQ(problem.find("Title"), std::string::npos) << problem;
  for (const TitleLayoutCase& c : Cases()) {
    SCOPED_TRACE(c.file);
    CComPtr<IPwElement> parent;
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent), S_OK);
    parent->Create(m_parent, nullptr);
    parent->SetSize(1600, 120);
    LayoutPtr layout = c.make();
    ASSERT_EQ(layout->Create(parent), 1);
    IPwElement* root = layout->GetRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(NameOf(root), c.root);
    EXPECT_EQ(lx::testing::CountCardElements(root), c.elements);
    EXPECT_TRUE(lx::testing::OpenCardElements(parent).empty());
    ASSERT_EQ(layout->GetElementCount(), c.refs);
    for (std::size_t i = 1; i < c.refs; ++i) {
      IPwElement* e = layout->GetElement(i);
      ASSERT_TRUE(e) << i;
      CComPtr<IPwElement> found;
      root->FindChild(NameOf(e).c_str(), &found);
      EXPECT_TRUE(found) << lx::WideToUtf8(NameOf(e));
    }
    ExpectTitleGolden(lx::testing::DumpCardLayout(root), std::string(c.file) + ".golden.txt", layout->GetLayoutName());
    parent->Destroy();
  }
}

// What the title bar relies on right after a build.
TEST_F(UIColumnTitleTemplatesTest, HiddenPartsAndHolderStartAsTheBarExpects) {
  struct Case {
    std::function<LayoutPtr()> make;
    const wchar_t* name;
    bool hidden;
  };
  const Case cases[] = {
      {MakeLayout<ui::UIColumnTitleTemplate_ImageTitle>, L"loginPanel", true},
      {MakeLayout<ui::UIColumnTitleTemplate_ImageTitle>, L"ColumnTitlepic", false},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiTab>, L"buttonChangeHolder", true},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiTab>, L"RetrackPanelHolder", true},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiTab>, L"imgBroadIconGifWrapper", true},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiTab>, L"PrevNextPanel", false},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiTab_TwoLine>, L"buttonChange", true},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiStar>, L"buttonMore", true},
      {MakeLayout<ui::UITitleTemplateAlbumPrevNext>, L"AlbumPrevNextPanel", true},
      {MakeLayout<ui::UITitleTemplateExpandAlbum>, L"ColumnSubTitle", true},
      {MakeLayout<ui::UITitleTemplateMovieAlbum>, L"buttonChange", true},
      {MakeLayout<ui::UIColumnTitleTemplate_SeedVideo>, L"panel2", true},
      {MakeLayout<ui::UIColumnTitleTemplate_SeedVideo>, L"panel1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    LayoutPtr layout = c.make();
    ASSERT_EQ(layout->Create(m_parent), 1);
    CComPtr<IPwElement> e;
    layout->GetRoot()->FindChild(c.name, &e);
    ASSERT_TRUE(e);
    BOOL hidden = FALSE;
    e->GetHidden(&hidden);
    EXPECT_EQ(hidden != FALSE, c.hidden);
    layout->GetRoot()->Destroy();
  }
}

// A column title keeps the font its layout gives it beside the shared title
// style, whichever the layout writes first: one size on every title of a page.
TEST_F(UIColumnTitleTemplatesTest, TitlesKeepTheFontTheirLayoutGivesBesideTheirStyle) {
  struct Case {
    std::function<LayoutPtr()> make;
    const wchar_t* name;
    double points;
  };
  const Case cases[] = {
      {MakeLayout<ui::UIColumnTitleTemplate_MultiTab>, L"ColumnTitle", 15},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiTab_TwoLine>, L"ColumnTitle", 15},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiTabTwoRow>, L"ColumnTitle", 15},
      {MakeLayout<ui::UITitleTemplateAlbumPrevNext>, L"ColumnTitle", 15},
      {MakeLayout<ui::UITitleTemplateMovieAlbum>, L"ColumnTitle2", 15},
      {MakeLayout<ui::UITitleTemplateMovieAlbum>, L"ColumnTitleBroad2", 9},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiTab_ColumnTitle2PanelContainer>, L"ColumnTitle2", 15},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiTab_ColumnTitle2PanelContainer>, L"ColumnTitleBroad2", 9},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiLabel>, L"ColumnTitle", 15},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiStar>, L"ColumnTitle", 15},
      {MakeLayout<ui::UIColumnTitleTemplate_RecentlyShelves>, L"ColumnTitle", 15},
      {MakeLayout<ui::UIColumnTitleTemplate_SeedVideo>, L"ColumnTitle", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    LayoutPtr layout = c.make();
    ASSERT_EQ(layout->Create(m_parent), 1);
    CComPtr<IPwElement> e;
    layout->GetRoot()->FindChild(c.name, &e);
    CComQIPtr<IPwStatic> text(e.p);
    ASSERT_TRUE(text);
    CComBSTR style;
    text->GetStyle(&style);
    EXPECT_STREQ(style.m_str, L"TextTitle");
    CComPtr<IPwFont> font;
    text->GetFont(&font);
    ASSERT_TRUE(font);
    double points = 0;
    font->GetFontSize(&points);
    EXPECT_EQ(points, c.points);
    layout->GetRoot()->Destroy();
  }
}

// A title's text width is its own limit, apart from the element's size limit:
// a wider size limit given later (the title bar gives some titles one per
// column count) leaves a long title cut at the layout's width.
TEST_F(UIColumnTitleTemplatesTest, TitleTextsKeepTheirTextWidthBesideALaterSizeLimit) {
  struct Case {
    std::function<LayoutPtr()> make;
    const wchar_t* name;
    LONG width;
  };
  const Case cases[] = {
      {MakeLayout<ui::UIColumnTitleTemplate_MultiLabel>, L"ColumnTitle", 400},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiLabel>, L"ColumnTitleBroad1", 400},
      {MakeLayout<ui::UIColumnTitleTemplate_RankHotSearch>, L"ColumnTitle", 100},
      {MakeLayout<ui::UITitleTemplateMovieAlbum>, L"ColumnTitle", 480},
      {MakeLayout<ui::UITitleTemplateExpandAlbum>, L"ColumnTitleBroad1", 200},
      {MakeLayout<ui::UIColumnTitleTemplate_MultiTab>, L"ColumnTitle", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    LayoutPtr layout = c.make();
    ASSERT_EQ(layout->Create(m_parent), 1);
    CComPtr<IPwElement> e;
    layout->GetRoot()->FindChild(c.name, &e);
    CComQIPtr<IPwStatic> text(e.p);
    ASSERT_TRUE(text);
    EXPECT_EQ(lx::testing::SlotOf(e, PwSlot::StaticLineWidth), c.width);
    text->SetText(CComBSTR(std::wstring(200, L'\x6807').c_str()));
    e->SetSizePair(1500, 0);
    const SIZE size = lx::testing::LaidOutSizeOf(e);
    EXPECT_GT(size.cx, 0);
    EXPECT_LE(size.cx, c.width);
    layout->GetRoot()->Destroy();
  }
}

}  // namespace
