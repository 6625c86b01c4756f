// The star rank column of mode 57: cards following the star list, the star
// line (place, arrow, colour, popularity), the works pages, the picture and
// its marks, the hover highlight, the star page command and the rebinding
// of every card.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "basalt/UiLoop.h"
#include "basalt/testing/TempPath.h"
#include "dromel/PictureService.h"
#include "mivobase/MivoBase.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "PosterCards/CardTestSupport.h"
#include "PosterCards/MovieTemplate.h"
#include "ContentColumns/RankStarRepresentativeMoviesControls.h"
#include "ContentColumns/RankStarRepresentativeMoviesPanel.h"

namespace {

using namespace lx::testing;

struct StarSpec {
  int works;
  const wchar_t* cur = L"1";
  const wchar_t* last = L"1";
};

// module -> star list -> star i (info, then works).
CComPtr<IRkData> MakeStars(const std::vector<StarSpec>& stars) {
  CComPtr<IRkData> spModule = MakeRecord(nullptr);
  CComPtr<IRkData> spList = MakeRecord(spModule);
  for (size_t i = 0; i < stars.size(); ++i) {
    CComPtr<IRkData> spStar = MakeRecord(spList);
    const std::wstring n = std::to_wstring(i);
    MakeRecord(spStar, {{L"strName", (L"star" + n).c_str()},
                        {L"dwCurRank", stars[i].cur},
                        {L"dwLastRank", stars[i].last},
                        {L"strStarTotalScore", L"1234.5"},
                        {L"dwStarId", (L"id" + n).c_str()}});
    for (int w = 0; w < stars[i].works; ++w) MakeRecord(spStar, {{L"cid", (L"s" + n + L"w" + std::to_wstring(w)).c_str()}});
  }
  return spModule;
}

CComPtr<IRkData> StarAt(IRkData* pModule, int i) {
  CComPtr<IRkData> spList, spStar;
  pModule->GetChildAt(0, &spList);
  spList->GetChildAt(i, &spStar);
  return spStar;
}

CComPtr<IRkData> InfoAt(IRkData* pModule, int i) {
  CComPtr<IRkData> spInfo;
  StarAt(pModule, i)->GetChildAt(0, &spInfo);
  return spInfo;
}

class RankStarPanelTest : public ContentColumnFixture {
 protected:
  void TearDown() override {
    m_panel.reset();
    ContentColumnFixture::TearDown();
  }
  void Make(IRkData* pModule, int nColumns) {
    m_panel = std::make_unique<CRankStarRepresentativeMoviesPanel>();
    ASSERT_TRUE(m_panel->CreateFrame(m_spStack, pModule, nColumns, &m_page, &m_column));
  }
  CRankStarRepresentativeMoviesControls& Card(int i) { return *m_panel->GetCards()[static_cast<size_t>(i)]; }
  // The element of card i's tree called szName.
  IPwElement* El(int i, const wchar_t* szName) { return FindIn(Card(i).GetElement(), szName); }
  // Whether card i shows its highlight.
  bool Highlighted(int i) { return BackgroundColorOf(Card(i).GetElement()) == 0xFF35353Cu; }
  // The cids the shown posters of a card hold.
  std::vector<std::wstring> Works(int i) {
    std::vector<std::wstring> v;
    for (const auto& sp : Card(i).GetPosters()) {
      if (sp->IsHidden() || !sp->GetItem()) continue;
      CComBSTR bstr;
      sp->GetItem()->GetString(L"cid", &bstr, L"");
      v.push_back(bstr.str());
    }
    return v;
  }
  std::wstring Counter(int i) {
    return TextOf(El(i, L"CurNumText")) + L"/" + TextOf(El(i, L"TotalNumText"));
  }
  lx::plat::LogCapture m_log;
  CContentPageDouble m_page;
  CContentColumnDouble m_column{57};
  std::unique_ptr<CRankStarRepresentativeMoviesPanel> m_panel;
};

TEST_F(RankStarPanelTest, CardsFollowTheStarList) {
  CComPtr<IRkData> spThree = MakeStars({{2}, {2}, {2}});
  Make(spThree, 6);
  ASSERT_EQ(m_panel->GetCards().size(), 3u);
  const CRankStarRepresentativeMoviesControls* pFirst = &Card(0);
  EXPECT_EQ(SizeOf(m_panel->GetElement()).cy, 540);
  EXPECT_EQ(SizeOf(m_panel->GetElement()).cx, 1220);
  CComPtr<IRkData> spFive = MakeStars({{2}, {2}, {2}, {2}, {2}});
  ASSERT_TRUE(m_panel->ResetChannelList(spFive, &m_page, &m_column, 57, 6));
  ASSERT_EQ(m_panel->GetCards().size(), 5u);
  EXPECT_EQ(&Card(0), pFirst);
  EXPECT_EQ(ChildCount(m_panel->GetStackPanel()), 5);
  EXPECT_EQ(Card(4).GetStarItem(), StarAt(spFive, 4).p);
  CComPtr<IPwElement> spGoneName(El(4, L"StarName"));
  ASSERT_TRUE(m_panel->ResetChannelList(spThree, &m_page, &m_column, 57, 6));
  EXPECT_EQ(m_panel->GetCards().size(), 3u);
  // The stack holds the roots of the cards that stay, in order; the
  // elements of the destroyed cards are out of the tree.
  ASSERT_EQ(ChildCount(m_panel->GetStackPanel()), 3);
  for (int i = 0; i < 3; ++i) {
    CComPtr<IPwElement> spChild;
    m_panel->GetStackPanel()->GetChildAt(i, &spChild);
    EXPECT_EQ(spChild.p, Card(i).GetElement()) << i;
  }
  CComPtr<IPwElement> spParentOfGone;
  EXPECT_TRUE(!SUCCEEDED(spGoneName->GetParent(&spParentOfGone)) || !spParentOfGone);
  // An empty list changes nothing.
  CComPtr<IRkData> spNone = MakeStars({});
  EXPECT_FALSE(m_panel->ResetChannelList(spNone, &m_page, &m_column, 57, 6));
  EXPECT_EQ(m_panel->GetCards().size(), 3u);
  EXPECT_FALSE(m_panel->ResetChannelList(nullptr, &m_page, &m_column, 57, 6));
}

// A star card is given no layout provider: asked as its works' owner it
// answers the empty layout answers, before and after a rebind.
TEST_F(RankStarPanelTest, EachStarCardAnswersTheEmptyLayoutAnswers) {
  Make(MakeStars({{2}, {2}}), 6);
  ASSERT_TRUE(m_panel->ResetChannelList(MakeStars({{2}, {3}}), &m_page, &m_column, 57, 6));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    AbstractChannelControl& asLayout = Card(i);
    lx::testing::ExpectEmptyLayoutAnswers(asLayout, Card(i).GetElement());
  }
}

// Destroy takes the card stack, the parent it was given and that parent's
// container out of the tree.
TEST_F(RankStarPanelTest, DestroyTakesItsElementsOutOfTheTree) {
  auto Make = [](REFIID kind, IPwElement* pParent) {
    CComPtr<IPwElement> sp;
    EXPECT_TRUE(SUCCEEDED(Util::Pw::CreateObject(kind, __uuidof(IPwElement), &sp.p)));
    EXPECT_TRUE(sp && SUCCEEDED(sp->Create(pParent, nullptr)));
    return sp;
  };
  auto HasParent = [](IPwElement* p) {
    CComPtr<IPwElement> spParent;
    return p && SUCCEEDED(p->GetParent(&spParent)) && spParent;
  };
  CComPtr<IPwElement> spContainer = Make(__uuidof(IPwFrame), m_spStack);
  CComPtr<IPwElement> spParent = Make(__uuidof(IPwStackPanel), spContainer);
  m_panel = std::make_unique<CRankStarRepresentativeMoviesPanel>();
  ASSERT_TRUE(m_panel->CreateFrame(spParent, MakeStars({{2}, {2}}), 6, &m_page, &m_column));
  CComPtr<IPwElement> spCards(m_panel->GetStackPanel());
  ASSERT_TRUE(HasParent(spCards));
  m_panel->Destroy();
  EXPECT_FALSE(HasParent(spCards));
  EXPECT_FALSE(HasParent(spParent));
  EXPECT_FALSE(HasParent(spContainer));
}

TEST_F(RankStarPanelTest, TheStarLineShowsPlaceArrowColourAndPopularity) {
  struct Case {
    StarSpec star;
    const wchar_t* arrow;
    DWORD colour;
  };
  const Case cases[] = {
      {{1, L"2", L"5"}, L"PopIconUp.svg", 0xFFFF6428},   {{1, L"7", L"7"}, L"PopIconEqual.svg", 0xFFAAAAAA},
      {{1, L"3", L"1"}, L"PopIconDown.svg", 0xFFFF6428}, {{1, L"4", L""}, L"PopIconDown.svg", 0xFFAAAAAA},
      {{1, L"x", L"2"}, L"PopIconUp.svg", 0xFFAAAAAA},
      // Ranks past seven digits are read whole.
      {{1, L"12345679", L"12345678"}, L"PopIconDown.svg", 0xFFAAAAAA},
      {{1, L"12345678", L"12345679"}, L"PopIconUp.svg", 0xFFAAAAAA},
      {{1, L"99999999999", L"2"}, L"PopIconDown.svg", 0xFFAAAAAA},
      // Only digits at the very start count.
      {{1, L" 2", L"5"}, L"PopIconUp.svg", 0xFFAAAAAA},
      {{1, L"-2", L"5"}, L"PopIconUp.svg", 0xFFAAAAAA},
  };
  std::vector<StarSpec> stars;
  for (const Case& c : cases) stars.push_back(c.star);
  CComPtr<IRkData> spModule = MakeStars(stars);
  Make(spModule, 6);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ImageOf(El(i, L"PopularityIcon")),
              std::wstring(L"@lumenkitres:VideoStorePanel\\RankPage\\") + cases[i].arrow);
    EXPECT_EQ(TextColorOf(El(i, L"SerialNum")), cases[i].colour);
    // The place in the list, whatever the rank.
    EXPECT_EQ(TextOf(El(i, L"SerialNum")), std::to_wstring(i + 1));
    EXPECT_EQ(IsHidden(El(i, L"StarImageBg")), i > 2);
    EXPECT_EQ(TextOf(El(i, L"StarName")), L"star" + std::to_wstring(i));
  }
  struct Score {
    const wchar_t* text;
    const wchar_t* shown;
  };
  for (const Score& s : {Score{L"98765.43", L"98765"}, Score{L"12345", L"12345"}, Score{L".5", L""}}) {
    InfoAt(spModule, 0)->SetString(L"strStarTotalScore", s.text);
    InfoAt(spModule, 0)->SetString(L"strName", s.text);  // a changed star is bound again
    CComPtr<IRkData> spWork = MakeRecord(StarAt(spModule, 0));
    ASSERT_TRUE(m_panel->ResetChannelList(spModule, &m_page, &m_column, 57, 6));
    EXPECT_EQ(TextOf(El(0, L"PopularityNum")), s.shown);
  }
}

TEST_F(RankStarPanelTest, AStarWithoutWorksShowsTheEmptyText) {
  CComPtr<IRkData> spModule = MakeStars({{0}, {3}});
  Make(spModule, 6);
  EXPECT_FALSE(IsHidden(El(0, L"emptyFrame")));
  EXPECT_TRUE(IsHidden(El(0, L"PrevNextPanel")));
  EXPECT_EQ(TextOf(FindIn(El(0, L"emptyFrame"), L"emptyStatic")), L"暂无该明星的作品内容，小编正在拼命争取~");
  EXPECT_TRUE(IsHidden(El(1, L"emptyFrame")));
  EXPECT_FALSE(IsHidden(El(1, L"PrevNextPanel")));
}

TEST_F(RankStarPanelTest, WorksPagesByPageSize) {
  struct Case {
    int nColumns;
    int nWorks;
    std::vector<std::vector<std::wstring>> pages;  // works shown on each page, next after next
    std::wstring lastCounter;
  };
  const Case cases[] = {
      {6, 3, {{L"s0w0", L"s0w1", L"s0w2"}}, L"1/1"},
      {6, 4, {{L"s0w0", L"s0w1", L"s0w2", L"s0w3"}}, L"1/1"},
      {6, 5, {{L"s0w0", L"s0w1", L"s0w2", L"s0w3"}, {L"s0w1", L"s0w2", L"s0w3", L"s0w4"}}, L"2/2"},
      {4, 5, {{L"s0w0", L"s0w1"}, {L"s0w2", L"s0w3"}, {L"s0w3", L"s0w4"}}, L"3/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nColumns) + " columns, " + std::to_string(c.nWorks) + " works");
    CComPtr<IRkData> spModule = MakeStars({{c.nWorks}});
    Make(spModule, c.nColumns);
    EXPECT_EQ(Card(0).GetPosters().size(), 6u);
    for (size_t p = 0; p < c.pages.size(); ++p) {
      SCOPED_TRACE(p);
      if (p > 0) Card(0).OnNextClick(nullptr);
      std::vector<std::wstring> shown = Works(0);
      shown.resize(std::min(shown.size(), c.pages[p].size()));
      EXPECT_EQ(shown, c.pages[p]);
    }
    EXPECT_EQ(Counter(0), c.lastCounter);
    EXPECT_FALSE(EnabledOf(El(0, L"nextButton")));
    EXPECT_EQ(EnabledOf(El(0, L"prevButton")), c.pages.size() > 1);
    m_panel.reset();
  }
}

// The poster cards are made at the first fill and only rebound afterwards:
// a card first shown with a star of two works, rebound to a star of four,
// shows all four, each poster 180 by 140 in the works row.
TEST_F(RankStarPanelTest, ACardReboundToAStarWithMoreWorksShowsThemAll) {
  Make(MakeStars({{2}}), 6);
  for (const auto& sp : Card(0).GetPosters()) {
    ASSERT_NE(sp->GetRootByKind(), nullptr);
    EXPECT_EQ(SizeOf(sp->GetRootByKind()).cx, 180);
    EXPECT_EQ(SizeOf(sp->GetRootByKind()).cy, 140);
  }
  CComPtr<IRkData> spMore = MakeStars({{4}});
  ASSERT_TRUE(m_panel->ResetChannelList(spMore, &m_page, &m_column, 57, 6));
  EXPECT_EQ(Works(0), (std::vector<std::wstring>{L"s0w0", L"s0w1", L"s0w2", L"s0w3"}));
  int nShown = 0;
  for (const auto& sp : Card(0).GetPosters()) {
    if (sp->IsHidden() || !sp->GetItem()) continue;
    ++nShown;
    ASSERT_NE(sp->GetRootByKind(), nullptr);
    EXPECT_EQ(SizeOf(sp->GetRootByKind()).cx, 180);
    EXPECT_EQ(SizeOf(sp->GetRootByKind()).cy, 140);
  }
  EXPECT_EQ(nShown, 4);
  // emptyFrame and the six posters.
  EXPECT_EQ(ChildCount(El(0, L"RepresentativeMovieStackPanel")), 7);
}

TEST_F(RankStarPanelTest, PreviousStopsAtTheFirstWork) {
  CComPtr<IRkData> spModule = MakeStars({{5}});
  Make(spModule, 4);
  Card(0).OnNextClick(nullptr);
  Card(0).OnNextClick(nullptr);
  EXPECT_EQ(Card(0).GetOffsetIndex(), 3);
  Card(0).OnPrevClick(nullptr);
  EXPECT_EQ(Card(0).GetOffsetIndex(), 1);
  Card(0).OnPrevClick(nullptr);
  EXPECT_EQ(Card(0).GetOffsetIndex(), 0);
  Card(0).OnPrevClick(nullptr);
  EXPECT_EQ(Card(0).GetOffsetIndex(), 0);
  EXPECT_EQ(Counter(0), L"1/3");
}

TEST_F(RankStarPanelTest, WideningKeepsThePageAndItsLastPageEndsWithTheLastWork) {
  CComPtr<IRkData> spModule = MakeStars({{5}});
  Make(spModule, 4);
  Card(0).OnNextClick(nullptr);
  ASSERT_EQ(Counter(0), L"2/3");
  m_panel->Layout(6);
  EXPECT_EQ(Counter(0), L"2/2");
  EXPECT_EQ(Works(0), (std::vector<std::wstring>{L"s0w1", L"s0w2", L"s0w3", L"s0w4"}));
  // Above eight columns nothing changes.
  m_panel->Layout(9);
  EXPECT_EQ(Counter(0), L"2/2");
  EXPECT_EQ(Card(0).GetPageSize(), 4);
}

TEST_F(RankStarPanelTest, HoverHighlightsOneCardAtATime) {
  CComPtr<IRkData> spModule = MakeStars({{2}, {2}, {2}});
  Make(spModule, 6);
  m_panel->SetHoverItem(2, 1);
  EXPECT_TRUE(Highlighted(2));
  EXPECT_EQ(BackgroundColorOf(Card(2).GetElement()), 0xFF35353Cu);
  EXPECT_TRUE(IsHidden(El(2, L"LineFrm")));
  EXPECT_TRUE(IsHidden(El(2, L"StarMaskImage")));
  EXPECT_EQ(BackgroundColorOf(Card(0).GetElement()), 0xFF2E2E36u);
  m_panel->SetHoverItem(0, 1);
  EXPECT_FALSE(Highlighted(2));
  EXPECT_FALSE(IsHidden(El(2, L"LineFrm")));
  EXPECT_TRUE(Highlighted(0));
}

// The card listens for the pointer on RankStarMovieFrame: moving between
// its own elements keeps the highlight, leaving the card takes it away.
TEST_F(RankStarPanelTest, ThePointerKeepsTheHighlightInsideTheCardAndTakesItOnLeaving) {
  CComPtr<IRkData> spModule = MakeStars({{2}, {2}});
  Make(spModule, 6);
  lx::plat::PwLayoutNow();
  auto PointAt = [](IPwElement* p) {
    RECT rc{};
    p->GetScreenRect(&rc);
    SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  };
  IPwElement* pFrame = El(0, L"RankStarMovieFrame");
  IPwElement* pName = El(0, L"StarName");
  IPwElement* pImage = El(0, L"StarImage");
  ASSERT_TRUE(pFrame && pName && pImage);
  PointAt(pName);
  ASSERT_EQ(lx::testing::Hover(pName), S_OK);
  EXPECT_TRUE(Highlighted(0));
  EXPECT_FALSE(Highlighted(1));
  PointAt(pImage);
  ASSERT_EQ(lx::testing::Hover(pImage), S_OK);
  EXPECT_TRUE(Highlighted(0));
  EXPECT_TRUE(IsHidden(El(0, L"StarMaskImage")));
  RECT rc{};
  pFrame->GetScreenRect(&rc);
  SetCursorPos(rc.right + 50, rc.bottom + 400);
  ASSERT_EQ(lx::testing::Leave(pImage), S_OK);
  EXPECT_FALSE(Highlighted(0));
  EXPECT_FALSE(IsHidden(El(0, L"LineFrm")));
  EXPECT_FALSE(IsHidden(El(0, L"StarMaskImage")));

  // Only the frame's own messages reach the card.
  auto Send = [](IPwElement* p, UINT uMsg) {
    tagBaseArg arg;
    arg.uMsg = uMsg;
    CComQIPtr<IPwMessageSupporter> sp(p);
    BOOL handled = FALSE;
    LRESULT lr = 0;
    ASSERT_TRUE(sp);
    sp->SendPwMessage(&arg, &handled, &lr);
  };
  PointAt(pName);
  Send(pName, 102);
  EXPECT_FALSE(Highlighted(0));
  Send(pFrame, 102);
  EXPECT_TRUE(Highlighted(0));
  // A leave while the pointer is still inside keeps it.
  Send(pFrame, 103);
  EXPECT_TRUE(Highlighted(0));
}

TEST_F(RankStarPanelTest, TheStarPageCarriesTheIdEncodedInsideTheEncodedAddress) {
  lx::plat::SetConfigValue(lx::plat::kConfigKindClient, L"VideoStore", L"FanCommunityHost", L"fans.example.test");
  struct Case {
    const wchar_t* id;
    const wchar_t* page;
  };
  const Case cases[] = {
      {L"1024", L"https://fans.example.test/fanzo/star?id=1024&platform=pc&type=2"},
      {L"1&type=9#x", L"https://fans.example.test/fanzo/star?id=1%26type%3D9%23x&platform=pc&type=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.id));
    EXPECT_EQ(CRankStarRepresentativeMoviesControls::BuildStarPageCommand(c.id).str(),
              std::wstring(L"mivo://openWebpage/url=") + base::FormUrlEncode(c.page).str());
  }
  CComPtr<IRkData> spModule = MakeStars({{1}});
  Make(spModule, 6);
  lx::plat::ClearOpenMivoCommands();
  Card(0).OnStarInfoClick(nullptr);
  EXPECT_EQ(lx::plat::OpenMivoCommands(),
            (std::vector<std::wstring>{CRankStarRepresentativeMoviesControls::BuildStarPageCommand(L"id0").str()}));
  // Without a configured site nothing opens.
  lx::plat::SetConfigValue(lx::plat::kConfigKindClient, L"VideoStore", L"FanCommunityHost", L"");
  EXPECT_TRUE(CRankStarRepresentativeMoviesControls::BuildStarPageCommand(L"1").IsEmpty());
}

// The card, its highlight with it, is 20 wider than the page's layout
// columns, as wide as the panel, at every page width; its line and works
// row stay 40 short of its right edge.
TEST_F(RankStarPanelTest, TheCardSpansThePanel) {
  for (int n : {4, 5, 6, 8}) {
    SCOPED_TRACE(n);
    CComPtr<IRkData> spModule = MakeStars({{3}, {0}});
    Make(spModule, n);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      IPwElement* pCard = Card(i).GetElement();
      const LONG right = 200 * n + 20;
      EXPECT_EQ(LaidOutSizeOf(pCard).cx, right);
      EXPECT_EQ(LaidOutSizeOf(m_panel->GetElement()).cx, right);
      EXPECT_EQ(SpanWithin(El(i, L"RankStarMovieFrame"), pCard).right, right);
      EXPECT_EQ(SpanWithin(El(i, L"LineFrm"), pCard).right, right - 40);
      EXPECT_EQ(SpanWithin(El(i, L"RepresentativeMovieFrame"), pCard).right, right - 40);
      m_panel->SetHoverItem(i, 1);
      EXPECT_EQ(BackgroundColorOf(pCard), 0xFF35353Cu);
      EXPECT_EQ(LaidOutSizeOf(pCard).cx, right);
    }
    m_panel.reset();
  }
}

// The star picture stands 22 px below its backdrop box; the picture frame
// cuts its foot, so nothing of it is drawn below the frame.
TEST_F(RankStarPanelTest, ThePictureStandsBelowItsBackdropInsideTheFrame) {
  CComPtr<IRkData> spModule = MakeStars({{1}, {1}, {1}, {1}});
  Make(spModule, 6);
  lx::plat::PwLayoutNow();
  auto Rect = [](IPwElement* p) {
    RECT rc{-1, -1, -1, -1};
    if (p) p->GetRect(&rc);
    return rc;
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const RECT frame = Rect(El(i, L"starFrame"));
    const RECT photo = Rect(El(i, L"StarImage"));
    EXPECT_EQ(frame.bottom - frame.top, 180);
    EXPECT_EQ(photo.left, 0);
    EXPECT_EQ(photo.top, 40);
    EXPECT_EQ(photo.right, 140);
    EXPECT_EQ(photo.bottom, 202);
    if (i < 3) {
      ASSERT_FALSE(IsHidden(El(i, L"StarImageBg")));
      const RECT box = Rect(El(i, L"StarImageBg"));
      EXPECT_EQ(box.left, 0);
      EXPECT_EQ(box.top, 18);
      EXPECT_EQ(box.right, 140);
      EXPECT_EQ(box.bottom, 180);
    } else {
      EXPECT_TRUE(IsHidden(El(i, L"StarImageBg")));
    }
  }
}

// A picture file whose header gives cx x cy.
std::wstring WriteStarPng(int cx, int cy) {
  const std::string path =
      lx::testing::UniqueTempPath("star_fit_" + std::to_string(cx) + "x" + std::to_string(cy) + ".png");
  const unsigned char sig[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  std::string bytes(reinterpret_cast<const char*>(sig), sizeof sig);
  for (int v : {cx, cy})
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
  bytes += std::string("\x08\x06\x00\x00\x00", 5) + std::string(4, '\0');
  std::ofstream(path, std::ios::binary) << bytes;
  return lx::Utf8ToWide(path);
}

// The star picture is measured at its own size and fitted into its 140 x
// 162 box, keeping its proportions.
TEST_F(RankStarPanelTest, PicturesFitTheirBox) {
  struct Case {
    SIZE natural, fitted;
  };
  const Case cases[] = {{{100, 200}, {81, 162}}, {{300, 200}, {140, 93}}, {{140, 162}, {140, 162}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.natural.cx) + "x" + std::to_string(c.natural.cy));
    const SIZE s = CRankStarRepresentativeMoviesControls::FitStarImage(c.natural);
    EXPECT_EQ(s.cx, c.fitted.cx);
    EXPECT_EQ(s.cy, c.fitted.cy);
    const std::wstring file = WriteStarPng(c.natural.cx, c.natural.cy);
    CComPtr<IRkData> spModule = MakeStars({{1}});
    InfoAt(spModule, 0)->SetString(L"PlayerImagePath", file.c_str());
    Make(spModule, 6);
    EXPECT_EQ(ImageOf(El(0, L"StarImage")), file);
    EXPECT_EQ(SizeOf(El(0, L"StarImage")).cx, c.fitted.cx);
    EXPECT_EQ(SizeOf(El(0, L"StarImage")).cy, c.fitted.cy);
    m_panel.reset();
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(lx::WideToUtf8(file)), ec);
  }
}

TEST_F(RankStarPanelTest, APictureThatFailsCanBeAskedForAgain) {
  const std::wstring url = L"https://img.example.test/star_missing.png";
  lx::plat::SetPictureFile(url, L"");
  CComPtr<IRkData> spModule = MakeStars({{1}});
  InfoAt(spModule, 0)->SetString(L"strHeader", url.c_str());
  Make(spModule, 6);
  int nDownloading = -1;
  InfoAt(spModule, 0)->GetInt(L"PlayerImageDLing", &nDownloading, -1);
  EXPECT_EQ(nDownloading, 1);
  EXPECT_EQ(ImageOf(El(0, L"StarImage")), L"@lumenkitres:videostorepanel\\RankPage\\default.svg");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  InfoAt(spModule, 0)->GetInt(L"PlayerImageDLing", &nDownloading, -1);
  EXPECT_EQ(nDownloading, 0);
  // The next binding of the record asks again.
  InfoAt(spModule, 0)->SetString(L"strName", L"again");
  MakeRecord(StarAt(spModule, 0));
  ASSERT_TRUE(m_panel->ResetChannelList(spModule, &m_page, &m_column, 57, 6));
  int n = 0;
  for (const auto& u : lx::plat::PictureRequests()) n += u == url ? 1 : 0;
  EXPECT_EQ(n, 2);
}

TEST_F(RankStarPanelTest, ADownloadedPictureIsKeptInTheRecord) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "lx_star_pic.png";
  std::ofstream(file) << "png";
  const std::wstring url = L"https://img.example.test/star.png";
  lx::plat::SetPictureFile(url, file.wstring());
  CComPtr<IRkData> spModule = MakeStars({{1}});
  InfoAt(spModule, 0)->SetString(L"strColorPic", url.c_str());
  Make(spModule, 6);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  CComBSTR bstrPath;
  InfoAt(spModule, 0)->GetString(L"PlayerImagePath", &bstrPath, L"");
  EXPECT_EQ(bstrPath.str(), file.wstring());
  EXPECT_EQ(ImageOf(El(0, L"StarImage")), file.wstring());
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

// A picture the service already holds is shown and stored at once; the
// record is marked as every record whose request the service took.
TEST_F(RankStarPanelTest, APictureTheServiceHoldsIsStoredAndMarked) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "lx_star_held.png";
  std::ofstream(file) << "png";
  const std::wstring url = L"https://img.example.test/star_held.png";
  lx::plat::SetPictureFile(url, file.wstring());
  CComPtr<IRkData> spFirst = MakeStars({{1}});
  InfoAt(spFirst, 0)->SetString(L"strColorPic", url.c_str());
  Make(spFirst, 6);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  CComPtr<IRkData> spSecond = MakeStars({{1}});
  InfoAt(spSecond, 0)->SetString(L"strColorPic", url.c_str());
  MakeRecord(StarAt(spSecond, 0));
  ASSERT_TRUE(m_panel->ResetChannelList(spSecond, &m_page, &m_column, 57, 6));
  CComBSTR bstrPath;
  InfoAt(spSecond, 0)->GetString(L"PlayerImagePath", &bstrPath, L"");
  EXPECT_EQ(bstrPath.str(), file.wstring());
  int nDownloading = -1;
  InfoAt(spSecond, 0)->GetInt(L"PlayerImageDLing", &nDownloading, -1);
  EXPECT_EQ(nDownloading, 1);
  EXPECT_EQ(ImageOf(El(0, L"StarImage")), file.wstring());
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

// A new card is built and bound a second time with every card; the cards
// that stay are the same cards, bound again to their star as it now stands.
TEST_F(RankStarPanelTest, ANextPageRebindsEveryCard) {
  static const std::wstring kCardBound = L"[CRankStarRepresentativeMoviesControls::ResetChannelList] enter";
  CComPtr<IRkData> spModule = MakeStars({{3}, {3}, {3}});
  Make(spModule, 6);
  const int nAfterCreate = static_cast<int>(m_log.Count(kCardBound));
  EXPECT_EQ(nAfterCreate, 6);
  const CRankStarRepresentativeMoviesControls* pFirst = &Card(0);
  // The next page appends three stars to the same list, and the first
  // star's record changed in place.
  CComPtr<IRkData> spList;
  spModule->GetChildAt(0, &spList);
  for (int i = 0; i < 3; ++i) MakeRecord(MakeRecord(spList), {{L"strName", L"more"}});
  InfoAt(spModule, 0)->SetString(L"strName", L"renamed");
  ASSERT_TRUE(m_panel->ResetChannelList(spModule, &m_page, &m_column, 57, 6));
  EXPECT_EQ(m_panel->GetCards().size(), 6u);
  EXPECT_EQ(&Card(0), pFirst);
  EXPECT_EQ(static_cast<int>(m_log.Count(kCardBound)), nAfterCreate + 3 + 6);
  EXPECT_EQ(TextOf(El(5, L"SerialNum")), L"6");
  EXPECT_EQ(TextOf(El(0, L"StarName")), L"renamed");
}

}  // namespace
