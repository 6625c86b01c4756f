// The poster card's badges and tiles: ranking badges, rank and guess-chase
// badges by index, the show-more tile, the short-to-long and first-card
// sizes, the rank texts and layout, the sport-match states and the watched
// mark from the host's watch history.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CustomControls/ImageTestSupport.h"
#include "CustomControls/LxImageStatic.h"
#include "com/ClassRegistry.h"
#include "com/ConnectionPoint.h"
#include "com/FileBytes.h"
#include "basalt/RkDataJson.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "Records/RkRecord.h"
#include "com/Text.h"
#include "dromel/FollowMgr.h"
#include "ColumnSupport/FollowMgrEvent.h"
#include "mivomain/WatchRecordService.h"
#include "ledger/CommonInfo.h"
#include "tallow/VideoStoreCommonHelper.h"
#include "tallow/FileCoCreateInstance.h"
#include "PosterCards/CardTestSupport.h"
#include "basalt/UiLoop.h"
#include "dromel/TaskPool.h"
#include "pw/PwPaint.h"

using lx::testing::BackgroundColorOf;
using lx::testing::ChildCount;
using lx::testing::FindIn;
using lx::testing::ImageOf;
using lx::testing::IsHidden;
using lx::testing::MakeItem;
using lx::testing::MarginOf;
using lx::testing::SizeOf;
using lx::testing::SlotOf;
using lx::testing::TextOf;
using lx::testing::ToolTipOf;


namespace {

// Gives the path of the picture behind an element. A null element, an element without a background
// and one whose brush is not an image brush all give an empty string, so a check against L"" does
// not tell these three apart.
std::wstring BackgroundPictureOf(IPwElement* p) {
  CComPtr<IUnknown> spBrush;
  if (p) p->GetBackground(&spBrush);
  CComQIPtr<IPwImageBrush> spImage(spBrush);
  CComBSTR bstr;
  if (spImage) spImage->GetPath(&bstr);
  return bstr.str();
}






// The data module's follow manager as far as a card uses it: made by class
// id, raising its follow events to the sinks advised on it.


class CountColumn : public lx::testing::FakeColumnCallBack {
 public:
  // Reports a count that a test can change, so one column object can stand for several widths. The
  // tests set it before they create the card that is to read it.
  int GetColumnCount() override { return m_nCount; }
  int m_nCount = 6;
};

class MovieTemplateBadgesTest : public lx::testing::ContentCardFixture {};

TEST_F(MovieTemplateBadgesTest, RankingBadgeNumberMarginByKindAndText) {
  struct Case {
    int kind;
    const wchar_t* text;
    LONG left, top;
  };
  // The left margin follows the length of the text and the top margin follows the kind. For kind
  // 25 "10" starts at 3 and "9" at 8, both 8 down; kind 26 keeps the same left margins but sits 6
  // down. Kind 23 gets no margin, even for two digits.
  const Case kCases[] = {{25, L"10", 3, 8}, {25, L"9", 8, 8}, {26, L"9", 8, 6}, {26, L"10", 3, 6}, {23, L"10", 0, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << lx::WideToUtf8(c.text));
    auto card = MakeCard(c.kind, MakeItem(L"c1"));
    card->SetRanking(L"@lumenkitres:rank.svg", c.text);
    IPwElement* pNum = card->GetElement(CE_rankingNum);
    ASSERT_NE(pNum, nullptr);
    EXPECT_EQ(MarginOf(pNum).left, c.left);
    EXPECT_EQ(MarginOf(pNum).top, c.top);
    EXPECT_EQ(TextOf(pNum), c.text);
    EXPECT_EQ(ImageOf(card->GetElement(CE_rankingImg)), L"@lumenkitres:rank.svg");
    card->Destroy();
  }
}

// The ranking picture of kinds 25 and 26 is the plug-in's own image static,
// sized by the picture it decoded; kind 23 keeps its layout's picture.
TEST_F(MovieTemplateBadgesTest, TheOwnRankingPictureTakesItsPicturesSize) {
  // Width and height differ and the picture is small, so a size taken from the layout, or with its
  // sides swapped, would not pass for 20 by 16.
  const std::string picture = imgtest::SolidPicture("card-rank-20x16.png", 20, 16, 0xFFFF6300);
  const CString strPicture(lx::Utf8ToWide(picture).c_str());
  struct Case {
    int kind;
    bool bOwn;
  };
  for (const Case& c : {Case{25, true}, Case{26, true}, Case{23, false}}) {
    SCOPED_TRACE(c.kind);
    auto card = MakeCard(c.kind, MakeItem(L"c1"));
    card->SetRanking(strPicture, L"3");
    // The query for the plug-in's interface tells the two sorts of image static apart. It gives
    // null for kind 23, and the size checks below are then skipped, while the picture path is
    // checked for all three kinds.
    CComQIPtr<ILxImageStatic> spOwn(card->GetElement(CE_rankingImg));
    EXPECT_EQ(c.bOwn, bool(spOwn));
    EXPECT_EQ(ImageOf(card->GetElement(CE_rankingImg)), strPicture.GetString());
    if (spOwn) {
      BOOL bAtElementSize = TRUE;
      spOwn->GetDecodeAtElementSize(&bAtElementSize);
      EXPECT_FALSE(bAtElementSize) << "at the picture's own size";
      // The size is read after the task pool and then the UI loop have run dry, in that order,
      // because a finished task may still have to hand its result to the UI loop.
      lx::plat::WaitAllIdle();
      lx::plat::UiLoop::Instance().PumpUntilIdle();
      EXPECT_EQ((SIZE{20, 16}), SizeOf(spOwn));
    }
    card->Destroy();
  }
}

TEST_F(MovieTemplateBadgesTest, RankBadgesFollowTheItemIndex) {
  struct Case {
    LONG index;
    const wchar_t* picture;
    const wchar_t* number;
  };
  // The number is the index plus one, padded to two digits: 0 gives 01, 8 gives 09 and 9 gives 10.
  // The picture follows the same number up to 04.svg and stays there, so index 8 shows the number
  // 09 on picture 04.
  const Case kGuessChase[] = {
      {0, L"@lumenkitres:VideoStorePanel\\GuseeChasing\\01.svg", L"01"},
      {3, L"@lumenkitres:VideoStorePanel\\GuseeChasing\\04.svg", L"04"},
      {8, L"@lumenkitres:VideoStorePanel\\GuseeChasing\\04.svg", L"09"},
      {9, L"@lumenkitres:VideoStorePanel\\GuseeChasing\\04.svg", L"10"},
  };
  auto guess = MakeCard(50, MakeItem(L"c0"));
  for (const Case& c : kGuessChase) {
    SCOPED_TRACE(c.index);
    // A pooled card bound again at another place takes that place's badge.
    guess->ResetChannelList(MakeItem(L"c1"), -1, c.index, &m_page, &m_column, FALSE);
    EXPECT_EQ(BackgroundPictureOf(guess->GetElement(CE_rankIcon)), c.picture);
    EXPECT_EQ(TextOf(guess->GetElement(CE_rankIconNum)), c.number);
  }
  // Kind 42 neither pads the number nor stops at a fourth picture. Index 0 gives 1.svg with "1",
  // and index 11 gives 12.svg with "12". The first index comes in when the card is made, the
  // second when it is bound again.
  auto rank = MakeCard(42, MakeItem(L"c2"), nullptr, 0);
  EXPECT_EQ(ImageOf(rank->GetElement(CE_rankpic)), L"@lumenkitres:VideoStorePanel\\RankPage\\1.svg");
  EXPECT_EQ(TextOf(rank->GetElement(CE_rankNum)), L"1");
  rank->ResetChannelList(MakeItem(L"c3"), -1, 11, &m_page, &m_column, FALSE);
  EXPECT_EQ(ImageOf(rank->GetElement(CE_rankpic)), L"@lumenkitres:VideoStorePanel\\RankPage\\12.svg");
  EXPECT_EQ(TextOf(rank->GetElement(CE_rankNum)), L"12");
}

// Cards with the framework's style sheet, as the host shows them.
class StyledCardTest : public lx::testing::ParentFrameFixture {
 protected:
  lx::testing::FakePageCallBack m_page{L"tv"};
  lx::testing::FakeColumnCallBack m_column;
};

// The rank number of the small rank cards stands on its badge, as painted:
// every pixel of the digits near the poster's bottom-left corner lies inside
// the badge picture.
TEST_F(StyledCardTest, TheSmallRankCardsNumberIsDrawnOnItsBadge) {
  CComPtr<IPwWindow> spWindow;
  Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &spWindow);
  ASSERT_TRUE(spWindow);
  spWindow->Create(nullptr, nullptr);
  spWindow->SetSize(420, 120);
  CComPtr<IPwColorBrush> spBlack;
  Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &spBlack);
  spBlack->SetColor(0xFF000000);
  spWindow->SetBackground(spBlack);
  spWindow->ShowWindow(SW_SHOW);
  struct Case {
    int nKind;
    LONG index;
  };
  // The index counts from zero, so these are ranks 2, 5, 9 and 10 for kind 42 and ranks 2 and 10
  // for kind 44. Index 9 matters most, since two digits need more room on the badge than one.
  const Case kCases[] = {{42, 1}, {42, 4}, {42, 8}, {42, 9}, {44, 1}, {44, 9}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.nKind << ", rank " << c.index + 1);
    auto card = MakeSharedMovieTemplate();
    ASSERT_EQ(card->Create(spWindow, MakeItem(L"c1"), c.nKind, &m_page, &m_column, TRUE, 0, c.index), 1);
    // Loading and painting take turns, as a picture that arrives in one round is drawn in a later
    // one. The paint after the loop covers what the last pump changed, and the pixels are read
    // after that.
    for (int i = 0; i < 3; ++i) {
      lx::plat::PwPaintPending();
      lx::plat::WaitAllIdle();
      lx::plat::UiLoop::Instance().PumpUntilIdle();
    }
    lx::plat::PwPaintPending();
    RECT badge{}, poster{};
    ASSERT_NE(card->GetElement(CE_rankpic), nullptr);
    card->GetElement(CE_rankpic)->GetWindowRect(&badge);
    card->GetElement(CE_imgMovieBg)->GetWindowRect(&poster);
    ASSERT_GT(badge.right - badge.left, 0);
    // The scan below starts at the poster's left edge and ends at its bottom, so it finds the
    // number only while the badge sits exactly in that corner.
    ASSERT_EQ(badge.left, poster.left);
    ASSERT_EQ(badge.bottom, poster.bottom);
    cairo_surface_t* picture = lx::plat::PwWindowPicture(spWindow);
    ASSERT_TRUE(picture);
    // Cairo asks for a flush before the pixel memory of a surface is read directly, since drawing
    // may still be pending.
    cairo_surface_flush(picture);
    int digits = 0, outside = 0;
    // The corner's quarter of the poster holds the badge and the number.
    for (LONG y = poster.top + (poster.bottom - poster.top) / 4; y < poster.bottom; ++y) {
      // The stride counts bytes and can exceed the width times four, so the row is found on the
      // byte pointer and cast to 32-bit pixels afterwards.
      const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(picture) +
                                                               std::size_t(y) * cairo_image_surface_get_stride(picture));
      // Looks at the left third of the poster below its top quarter. That is meant to reach past
      // the badge, because a digit that spills over its edge has to be seen to be counted.
      for (LONG x = poster.left; x < poster.left + (poster.right - poster.left) / 3; ++x) {
        const std::uint32_t argb = row[x];
        // The white digits, under the card's bottom shadow: light and grey,
        // unlike the coloured or dark badges and the dark poster ground.
        const int r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
        const int lo = std::min({r, g, b}), hi = std::max({r, g, b});
        // A pixel counts as part of a digit when its darkest channel is at least 0x80 and its
        // channels differ by at most 0x30. Grey 0xC0C0C0 passes with a spread of 0, while orange
        // 0xFF6300 is dropped because its blue is 0. Dark edge pixels of the digits are dropped
        // too.
        if (lo < 0x80 || hi - lo > 0x30) continue;
        ++digits;
        // Right and bottom are exclusive, so a pixel at x == badge.right already lies outside the
        // badge.
        if (x < badge.left || x >= badge.right || y < badge.top || y >= badge.bottom) ++outside;
      }
    }
    // Without this check a card that drew no number at all would pass, since it would also have no
    // pixels outside the badge.
    EXPECT_GT(digits, 10) << "the number is drawn";
    EXPECT_EQ(outside, 0) << "of " << digits << " pixels of the number";
    card->Destroy();
  }
  spWindow->Destroy();
}

TEST_F(MovieTemplateBadgesTest, ShowMoreTileByKindAndDpi) {
  struct Case {
    int kind;
    int dpi;
    const wchar_t* picture;
  };
  // Kinds 2 and 50 share a picture and kind 1 has one of its own. At 120 and 144 dpi the @2x file
  // is taken, at 96 the plain one. Kind 3 has no tile picture, yet it still reports the show-more
  // state and hides its poster.
  const Case kCases[] = {
      {2, 120, L"@lumenkitres:videostorepanel\\showmore_bg@2x.png"},
      {2, 96, L"@lumenkitres:videostorepanel\\showmore_bg.png"},
      {50, 96, L"@lumenkitres:videostorepanel\\showmore_bg.png"},
      {1, 144, L"@lumenkitres:videostorepanel\\showmore_bgHori@2x.png"},
      {3, 96, L""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << " @" << c.dpi);
    // The dpi is set before the card is made, so that the card and its tile picture are both built
    // for the same value.
    lx::plat::PwSetDpi(c.dpi);
    auto card = MakeCard(c.kind, MakeItem(L"c1"));
    IPwElement* pRoot = card->GetRootByKind();
    card->SetShowMore(TRUE, L"更多");
    EXPECT_TRUE(card->IsShowMore());
    EXPECT_EQ(BackgroundPictureOf(pRoot), c.picture);
    EXPECT_FALSE(IsHidden(pRoot));
    EXPECT_TRUE(IsHidden(card->GetElement(CE_imgMovieBg)));
    card->SetShowMore(FALSE, L"");
    EXPECT_EQ(BackgroundPictureOf(pRoot), L"");
    EXPECT_FALSE(IsHidden(card->GetElement(CE_imgMovieBg)));
    card->Destroy();
  }
  // The setting outlives the cards of the loop, so it goes back to 96 for the plain card below and
  // for whatever runs later.
  lx::plat::PwSetDpi(96);
  // Turning off a card that never was the tile changes nothing.
  auto plain = MakeCard(2, MakeItem(L"c2"));
  CComPtr<IUnknown> spBefore;
  plain->GetRootByKind()->GetBackground(&spBefore);
  plain->SetShowMore(FALSE, L"");
  CComPtr<IUnknown> spAfter;
  plain->GetRootByKind()->GetBackground(&spAfter);
  // Compares the brush objects themselves, not their paths. The reference in spBefore keeps the
  // first brush alive, so a new brush could not turn up at the same address and look unchanged.
  EXPECT_EQ(spBefore.p, spAfter.p);
}

TEST_F(MovieTemplateBadgesTest, ShortToLongStyleSizes) {
  struct Case {
    int style;
    LONG height;
    LONG descHeight;
    LONG singleLine;
  };
  // Styles 4 and 5 give a lower card with one line of description, 21 high. Styles 6 and 8 give a
  // taller one whose description may wrap within 42. For style 2 the height of 0 means that the
  // height is not compared, while the width and the description still are.
  const Case kCases[] = {{4, 179, 21, 1}, {5, 179, 21, 1}, {6, 197, 42, 0}, {8, 197, 42, 0}, {2, 0, 42, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.style);
    auto card = MakeCard(55, MakeItem(L"c1"));
    card->ApplyShortToLongStyle(c.style);
    IPwElement* pRoot = card->GetRootByKind();
    SIZE root{};
    pRoot->GetSize(&root);
    if (c.height > 0) { EXPECT_EQ(root.cy, c.height); }
    EXPECT_EQ(root.cx, 180);
    SIZE descMax{};
    card->GetElement(CE_TitleDescStatic)->GetSizePair(&descMax);
    EXPECT_EQ(descMax.cy, c.descHeight);
    EXPECT_EQ(SlotOf(card->GetElement(CE_TitleDescStatic), PwSlot::StaticFlag296), c.singleLine);
    // The title keeps to a single line whatever the style. The style moves this flag on the
    // description alone.
    EXPECT_EQ(SlotOf(card->GetElement(CE_TitleNameStatic), PwSlot::StaticFlag296), 1);
    card->Destroy();
  }
}

TEST_F(MovieTemplateBadgesTest, FirstCardOfModeFiftyOneIsTaller) {
  // The mode is set on the column before the cards are made. Both cards then get the same call and
  // differ in their index alone: index 0 gets a picture 160 high and loses its title panel, index
  // 1 stays at 120 and keeps it.
  m_column.mode = 51;
  auto first = MakeCard(2, MakeItem(L"c1"), nullptr, 0);
  auto second = MakeCard(2, MakeItem(L"c2"), nullptr, 1);
  first->ApplyFirstCardSize();
  second->ApplyFirstCardSize();
  EXPECT_EQ(SizeOf(first->GetElement(CE_imgMovieBg)).cy, 160);
  EXPECT_TRUE(IsHidden(first->GetElement(CE_titlePanel)));
  EXPECT_EQ(SizeOf(second->GetElement(CE_imgMovieBg)).cy, 120);
  EXPECT_FALSE(IsHidden(second->GetElement(CE_titlePanel)));
}

TEST_F(MovieTemplateBadgesTest, RankTextsAndLayoutInModeFiftySix) {
  CountColumn column;
  column.mode = 56;
  struct Case {
    const wchar_t* type;
    const wchar_t* second;
    const wchar_t* first;  // the "txtUpdate" line
    const wchar_t* info;   // the "txtMovieInfo" line
    int columns;
    LONG cx, cy;
  };
  // Five columns give a poster of 170 by 94 and a title font of 10.5, while four and six both give
  // 200 by 110 and 13.5, so the size does not simply shrink as columns are added. For type "1" the
  // second title gets a prefix, but an empty one leaves the line empty instead of showing the
  // prefix alone.
  const Case kCases[] = {
      {L"1", L"演员甲", L"主演:  演员甲", L"简介", 5, 170, 94},
      {L"1", L"", L"", L"简介", 4, 200, 110},
      {L"10", L"", L"第5期", L"演员甲", 6, 200, 110},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.first));
    column.m_nCount = c.columns;
    CComPtr<IRkData> item = MakeItem(L"c1");
    item->SetString(L"type", c.type);
    item->SetString(L"rankMovieSecondTitle", c.second);
    item->SetString(L"second_title", L"第5期");
    item->SetString(L"description", L"简介");
    // Replaces the empty value set from the row above. The type "10" card therefore has all three
    // texts to choose from: it shows "second_title" first and this one second, and the description
    // does not appear.
    if (std::wstring(c.type) == L"10") item->SetString(L"rankMovieSecondTitle", L"演员甲");
    auto card = MakeSharedMovieTemplate();
    ASSERT_EQ(card->Create(m_parent, item, 41, &m_page, &column, TRUE, 0, 0), 1);
    card->RefreshContent(TRUE);
    EXPECT_EQ(TextOf(card->GetElement(CE_txtUpdate)), c.first);
    EXPECT_EQ(TextOf(card->GetElement(CE_txtMovieInfo)), c.info);
    EXPECT_EQ(SizeOf(card->GetElement(CE_imgMovieBg)).cx, c.cx);
    EXPECT_EQ(SizeOf(card->GetElement(CE_imgMovieBg)).cy, c.cy);
    CComQIPtr<IPwStatic> spTitle(card->GetElement(CE_txtTitle));
    ASSERT_TRUE(spTitle);
    CComPtr<IPwFont> spFont;
    spTitle->GetFont(&spFont);
    ASSERT_TRUE(spFont);
    double dSize = 0;
    spFont->GetFontSize(&dSize);
    // The sizes are values that a double holds exactly, and the font follows the column count in
    // the same way as the poster: 10.5 for five columns, 13.5 for the other rows.
    EXPECT_DOUBLE_EQ(dSize, c.columns == 5 ? 10.5 : 13.5);
    card->Destroy();
  }
}

// The rank cards' two lines as the sample catalogue's templates resolve them
// for the item fields the catalogue's rank items carry, with a text "type"
// (the catalogue's) and a number (which keys no type template).
TEST_F(MovieTemplateBadgesTest, RankTextsFromTheSampleCataloguesTemplates) {
  // Starts from empty common info and an emptied helper, so the templates can come from the
  // catalogue loaded next and from no earlier test. The same two calls at the end keep this
  // catalogue from reaching later tests.
  lx::plat::ResetCommonInfo();
  CVideoStoreCommonHelper::GetInstance()->Reset();
  std::string error;
  ASSERT_GT(lx::plat::LoadCommonInfoCatalog(lx::Utf8ToWide(std::string(LX_SOURCE_DIR) + "/host/catalog"), &error), 0)
      << error;
  CountColumn column;
  column.mode = 56;
  struct Case {
    int kind;
    const wchar_t* type;         // a text "type", null for the number 2
    const wchar_t* second;       // the item's "second_title", null when absent
    const wchar_t* description;  // the item's "description", null when absent
    const wchar_t* first;        // the "txtUpdate" line
    const wchar_t* info;         // the "txtMovieInfo" line
  };
  // The rows with the number 2 and with the text "2" come out alike, so the pair shows that a
  // plain item reads the same either way. Type "1" adds its prefix to the second title. Type "10"
  // uses the second title twice and ignores the description, although the item has one.
  const Case kCases[] = {
      {41, nullptr, L"第1期", nullptr, L"第1期", L""},
      {42, nullptr, L"更新至2集", L"都市情感", L"更新至2集", L"都市情感"},
      {42, nullptr, nullptr, nullptr, L"", L""},
      {41, L"2", L"第3期", L"古装权谋", L"第3期", L"古装权谋"},
      {42, L"1", L"演员甲", L"悬疑刑侦", L"主演:  演员甲", L"悬疑刑侦"},
      {42, L"2", nullptr, L"青春校园", L"", L"青春校园"},
      // A variety column: both lines are its second title.
      {41, L"10", L"第5期", L"年代传奇", L"第5期", L"第5期"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << (c.second ? lx::WideToUtf8(c.second) : "-") << " "
                                    << (c.type ? lx::WideToUtf8(c.type) : "2 (number)"));
    CComPtr<IRkData> item = MakeItem(L"c1");
    if (c.type)
      item->SetString(L"type", c.type);
    else
      item->SetInt(L"type", 2);
    item->SetString(L"title", L"热播剧 1");
    // A null in the row leaves the field out of the item altogether, which is not the same input
    // as an empty text. The line must still come out empty.
    if (c.second) item->SetString(L"second_title", c.second);
    if (c.description) item->SetString(L"description", c.description);
    auto card = MakeSharedMovieTemplate();
    ASSERT_EQ(card->Create(m_parent, item, c.kind, &m_page, &column, TRUE, 0, 0), 1);
    card->RefreshContent(TRUE);
    EXPECT_EQ(TextOf(card->GetElement(CE_txtUpdate)), c.first);
    // The tooltip has to match the line on every row, the empty ones included, so a line without
    // text has no tooltip text either.
    EXPECT_EQ(ToolTipOf(card->GetElement(CE_txtUpdate)), c.first);
    EXPECT_EQ(TextOf(card->GetElement(CE_txtMovieInfo)), c.info);
    EXPECT_EQ(ToolTipOf(card->GetElement(CE_txtMovieInfo)), c.info);
    card->Destroy();
  }
  lx::plat::ResetCommonInfo();
  CVideoStoreCommonHelper::GetInstance()->Reset();
}

// The sample catalogue's series items reach the template keyed by their
// type: their second title is their play count (the template's first field).
TEST_F(MovieTemplateBadgesTest, SeriesOfTheSampleCatalogueTakeTheirTypesSecondTitleTemplate) {
  lx::plat::ResetCommonInfo();
  CVideoStoreCommonHelper::GetInstance()->Reset();
  std::string error;
  const std::string catalogue = std::string(LX_SOURCE_DIR) + "/host/catalog";
  // A catalogue that fails to load stops the test here with the loader's own message. Going on
  // would make every series look as if it had no template.
  ASSERT_GT(lx::plat::LoadCommonInfoCatalog(lx::Utf8ToWide(catalogue), &error), 0) << error;
  std::string text;
  ASSERT_TRUE(lx::ReadFileBytes(catalogue + "/modules/tv.json", text));
  CComPtr<IRkData> root;
  ASSERT_EQ(lx::plat::ParseRkDataJson(text, &root, &error), S_OK) << error;
  CComPtr<IRkArray> modules;
  ASSERT_EQ(root->GetArray(L"modules", &modules), S_OK);
  int nSeries = 0, nCounted = 0;
  // Visits a record's children before the record itself. It is a std::function captured by
  // reference because a lambda cannot call itself by name through auto. Records of another type
  // are not checked but are still walked through, so series nested in them are found.
  std::function<void(IRkData*)> walk = [&](IRkData* rec) {
    for (int i = 0; i < rec->GetChildCount(); ++i) {
      CComPtr<IRkData> child;
      rec->GetChildAt(i, &child);
      walk(child);
    }
    if (rk_record::Text(rec, L"type") != L"2") return;
    ++nSeries;
    const CString count = rk_record::Text(rec, L"play_count");
    CComBSTR value;
    // The return value names the kind of template field that supplied the text, and the text
    // itself comes back through value. Both are needed below, to tell a play count from a plain
    // second title.
    const CString kind = GetItemCommonAttribute(rec, value, L"second_title", 0);
    // Set after the children have been walked, so a failure names this record's cid and not those
    // of the records around it.
    SCOPED_TRACE(lx::WideToUtf8(rk_record::Text(rec, L"cid").str()));
    // A count that is missing or "0" is treated as no count. The attribute then falls back to the
    // item's own second title, unchanged, and the kind is empty.
    if (count.IsEmpty() || count == L"0") {
      EXPECT_EQ(kind, L"");
      EXPECT_EQ(value, rk_record::Text(rec, L"second_title").str().c_str());
      return;
    }
    ++nCounted;
    EXPECT_EQ(kind, L"TPlayCount");
    EXPECT_FALSE(value.IsEmpty());
    // The play count must really replace the second title. A text equal to the item's own would
    // mean that the fallback was used under the wrong kind.
    EXPECT_NE(value, rk_record::Text(rec, L"second_title").str().c_str());
  };
  for (int m = 0; m < modules->GetCount(); ++m) {
    CComPtr<IRkData> module;
    if (modules->GetData(m, &module) == S_OK) walk(module);
  }
  // These floors keep the test from passing on nothing. If the walk found no series, or none with
  // a count, the checks inside it would not have run.
  EXPECT_GT(nSeries, 100);
  EXPECT_GT(nCounted, 50);
  lx::plat::ResetCommonInfo();
  CVideoStoreCommonHelper::GetInstance()->Reset();
}

TEST_F(MovieTemplateBadgesTest, SportMatchStates) {
  struct Case {
    const wchar_t* state;
    const wchar_t* matchType;
    const wchar_t* picture;
    const wchar_t* stateText;
    DWORD line;
    bool living;      // two sides: the living panel shown (else the pre-living one)
    DWORD score;
    const wchar_t* caption;
    BOOL enabled;
    const wchar_t* buttonBackground;
  };
  const wchar_t* kDisabled = L"@lumenkitres:VideoStorePanel\\gamematch\\btn_disable.svg";
  // State "1" is live: red line and score, and an enabled button. State "0" shows the pre-living
  // panel and a disabled button; its score colour of 0 is a filler that is not compared. State "2"
  // shows the living panel with a white score. The unknown "7" takes the look of "2" but keeps the
  // texts that were there before.
  const Case kCases[] = {
      {L"1", L"0", L"@lumenkitres:videostorepanel\\gamematch\\bgNormal0.svg", L"正在直播", 0xFFD33556, true,
       0xFFD33556, L"点击进入", TRUE, L""},
      {L"0", L"0", L"@lumenkitres:videostorepanel\\gamematch\\bgNormal1.svg", L"尚未开始", 0xFF44444F, false, 0,
       L"敬请期待", FALSE, kDisabled},
      {L"2", L"0", L"@lumenkitres:videostorepanel\\gamematch\\bgNormal1.svg", L"已经结束", 0xFF44444F, true,
       0xFFFFFFFF, L"点击回放", TRUE, L""},
      {L"7", L"0", L"@lumenkitres:videostorepanel\\gamematch\\bgNormal1.svg", L"旧状态", 0xFF44444F, true, 0xFFFFFFFF,
       L"旧按钮", TRUE, L""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.state));
    CComPtr<IRkData> item = MakeItem(L"c1");
    item->SetString(L"state", c.state);
    item->SetString(L"matchtype", c.matchType);
    item->SetString(L"start_time", L"20:00");
    item->SetString(L"left_name", L"红队");
    item->SetString(L"right_name", L"蓝队");
    item->SetString(L"left_score", L"2");
    item->SetString(L"right_score", L"1");
    item->SetString(L"title", L"决赛");
    auto card = MakeCard(58, item);
    IPwElement* pRoot = card->GetElement(CE_SportMatchTemplateRoot);
    ASSERT_NE(pRoot, nullptr);
    // Puts known old texts in place before the refresh. The three known states must overwrite them
    // and state "7" must leave them, which could not be seen if the fields started out empty.
    CComQIPtr<IPwFrame>(FindIn(pRoot, L"matchStateText"))->SetText(L"旧状态");
    CComQIPtr<IPwButton> spLive(FindIn(pRoot, L"btnLive"));
    ASSERT_TRUE(spLive);
    spLive->SetCaption(L"旧按钮", 1);
    card->RefreshContent(TRUE);
    EXPECT_EQ(ImageOf(FindIn(pRoot, L"matchStateBg")), c.picture);
    EXPECT_EQ(TextOf(FindIn(pRoot, L"matchStateText")), c.stateText);
    EXPECT_EQ(TextOf(FindIn(pRoot, L"matchTime")), L"20:00");
    EXPECT_EQ(BackgroundColorOf(FindIn(pRoot, L"matchStateLine")), c.line);
    EXPECT_TRUE(IsHidden(FindIn(pRoot, L"BottomPanelOneTeam")));
    CComPtr<IPwElement> spLiving = FindIn(pRoot, L"LivingPanel");
    // Exactly one of the two panels may be visible, so the same flag is checked in opposite senses
    // on them.
    EXPECT_EQ(IsHidden(spLiving), !c.living);
    EXPECT_EQ(IsHidden(FindIn(pRoot, L"PreLivingPanel")), c.living);
    if (c.living) {
      // The score is looked up beneath the living panel and checked only when that panel is shown,
      // so the not-started row has no score to compare.
      CComQIPtr<IPwStatic> spScore(FindIn(spLiving, L"leftScore"));
      ASSERT_TRUE(spScore);
      DWORD argb = 0;
      spScore->GetTextColor(&argb);
      EXPECT_EQ(argb, c.score);
      EXPECT_EQ(TextOf(spScore), L"2");
    }
    CComBSTR bstrCaption;
    spLive->GetCaption(&bstrCaption);
    EXPECT_EQ(bstrCaption.str(), c.caption);
    BOOL bEnabled = FALSE;
    spLive->GetEnabled(&bEnabled);
    EXPECT_EQ(bEnabled, c.enabled);
    EXPECT_EQ(BackgroundPictureOf(spLive), c.buttonBackground);
    card->Destroy();
  }
}

// The disabled picture is the button's background, under its state images;
// a card bound again to a live match keeps it there and is enabled again.
TEST_F(MovieTemplateBadgesTest, NotStartedMatchGivesTheLiveButtonItsDisabledBackground) {
  // Match type "1" uses the one-event panel, whose button is btnLive2, where the two-sided matches
  // above use btnLive.
  CComPtr<IRkData> item = MakeItem(L"c1");
  item->SetString(L"state", L"0");
  item->SetString(L"matchtype", L"1");
  item->SetString(L"title", L"马拉松");
  auto card = MakeCard(58, item);
  IPwElement* pRoot = card->GetElement(CE_SportMatchTemplateRoot);
  ASSERT_NE(pRoot, nullptr);
  CComQIPtr<IPwButton> spLive(FindIn(pRoot, L"btnLive2"));
  ASSERT_TRUE(spLive);
  card->RefreshContent(TRUE);
  EXPECT_EQ(BackgroundPictureOf(spLive), L"@lumenkitres:VideoStorePanel\\gamematch\\btn_disable.svg");
  // The disabled picture must not end up as the button's image as well. The background and the
  // image are separate places, and this one stays empty.
  EXPECT_EQ(ImageOf(spLive), L"");
  EXPECT_FALSE(lx::testing::EnabledOf(spLive));

  // Changes the record that the card was made with. The card is not given a new item, so the
  // refresh has to read the state from this same record again.
  item->SetString(L"state", L"1");
  card->RefreshContent(TRUE);
  EXPECT_EQ(BackgroundPictureOf(spLive), L"@lumenkitres:VideoStorePanel\\gamematch\\btn_disable.svg");
  EXPECT_TRUE(lx::testing::EnabledOf(spLive));
  CComBSTR bstrCaption;
  spLive->GetCaption(&bstrCaption);
  EXPECT_EQ(bstrCaption.str(), L"点击进入");
  // The hover picture is read to show that the state images are still set on a button that keeps
  // the disabled picture as its background.
  CComBSTR bstrHover;
  spLive->GetStateImage(PwButton_Hover, FALSE, &bstrHover);
  EXPECT_EQ(bstrHover.str(), L"@lumenkitres:VideoStorePanel\\gamematch\\btn_hover.svg");
  card->Destroy();
}

TEST_F(MovieTemplateBadgesTest, OneEventMatchHidesTheTwoSidesPanelAndOtherTypesLeaveBoth) {
  CComPtr<IRkData> item = MakeItem(L"c1");
  item->SetString(L"state", L"1");
  item->SetString(L"matchtype", L"1");
  item->SetString(L"title", L"马拉松");
  item->SetString(L"subtitle", L"全程");
  auto card = MakeCard(58, item);
  IPwElement* pRoot = card->GetElement(CE_SportMatchTemplateRoot);
  card->RefreshContent(TRUE);
  CComPtr<IPwElement> spOne = FindIn(pRoot, L"BottomPanelOneTeam");
  EXPECT_FALSE(IsHidden(spOne));
  EXPECT_TRUE(IsHidden(FindIn(pRoot, L"BottomPanelTwoTeam")));
  EXPECT_EQ(TextOf(FindIn(spOne, L"title")), L"马拉松");
  EXPECT_EQ(TextOf(FindIn(spOne, L"subtitle")), L"全程");

  // An unknown match type must touch neither panel. The two-sided panel was hidden by the first
  // refresh, so it is shown by hand here. If the refresh still sorted the panels by type, one of
  // the two would be hidden afterwards.
  item->SetString(L"matchtype", L"x");
  FindIn(pRoot, L"BottomPanelTwoTeam")->SetHidden(FALSE);
  card->RefreshContent(TRUE);
  EXPECT_FALSE(IsHidden(FindIn(pRoot, L"BottomPanelTwoTeam")));
  EXPECT_FALSE(IsHidden(spOne));
}

TEST_F(MovieTemplateBadgesTest, WatchedMarkFromTheWatchHistory) {
  struct Case {
    const wchar_t* text;
    bool stored;
    long seconds;
    BOOL hasRecord;
    const wchar_t* position;
  };
  // The mark and the position are answered separately. 3725 seconds is 1 hour, 2 minutes and 5
  // seconds, hence 01:02:05, and 0 seconds is shown as 00:00:01. A record that is not stored has a
  // mark but no position, while one with an empty text has a position but no mark.
  const Case kCases[] = {
      {L"看到第3集", true, 3725, TRUE, L"观看到01:02:05"},
      {L"看到第1集", true, 0, TRUE, L"观看到00:00:01"},
      {L"看到第1集", true, 725, TRUE, L"观看到00:12:05"},
      {L"看过", false, 725, TRUE, L""},
      {L"", true, 60, FALSE, L"观看到00:01:00"},
  };
  auto card = MakeCard(2, MakeItem(L"c1"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.position));
    // One card and one id serve all the rows, so each answer has to come from the history as it
    // stands now and not from an earlier row.
    lx::plat::SetWatchRecord(L"cid1", {c.text, c.stored, c.seconds});
    EXPECT_EQ(card->HasWatchRecord(L"cid1"), c.hasRecord);
    CString str;
    card->GetWatchedPositionText(str, L"cid1");
    EXPECT_EQ(str.str(), c.position);
  }
  // Neither an empty id nor an id without a record counts as watched, even though "cid1" has a
  // record at this point.
  EXPECT_FALSE(card->HasWatchRecord(L""));
  EXPECT_FALSE(card->HasWatchRecord(L"other"));
  // Without the tag frame there is no eye icon; with it one icon, made once.
  EXPECT_EQ(card->GetWatchedEyeIcon(), nullptr);
  CComPtr<IPwElement> spFrame;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &spFrame), S_OK);
  // The frame is put under the poster picture and given its name before the icon is asked for
  // again. The same card that returned null a moment ago must now find it.
  spFrame->Create(card->GetElement(CE_imgMovieBg), nullptr);
  spFrame->SetName(L"tag3frame");
  IPwElement* pEye = card->GetWatchedEyeIcon();
  ASSERT_NE(pEye, nullptr);
  // A second request returns the same element, and the child count below confirms that no second
  // icon was added to the frame.
  EXPECT_EQ(card->GetWatchedEyeIcon(), pEye);
  EXPECT_EQ(ChildCount(spFrame), 1);
  EXPECT_EQ(ImageOf(pEye), L"@lumenkitres:VideoStorePanel\\watched_eye.svg");
}

TEST_F(MovieTemplateBadgesTest, CompactRankingRowTightensTheLinesOfAWrappingTitle) {
  // The row is measured as the full card left it: two lines at its width.
  struct Case {
    const wchar_t* title;
    BOOL visible;
    LONG titleSpacing, subtitleSpacing, lines, width;
  };
  // In the compact row both titles are held to one line, 135 wide. The short one keeps a spacing
  // of -5 on both lines, while the long one, which wrapped in the full card, gets -4 and -3. With
  // the ranking picture visible the long title has two lines at 150 and the usual spacing.
  const Case kCases[] = {
      {L"短标题", FALSE, -5, -5, 1, 135},
      {L"一个很长很长很长很长很长很长很长很长很长很长的标题", FALSE, -4, -3, 1, 135},
      {L"一个很长很长很长很长很长很长很长很长很长很长的标题", TRUE, -5, -5, 2, 150},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << lx::WideToUtf8(c.title) << " " << c.visible);
    auto card = MakeCard(25, MakeItem(L"c1"));
    IPwElement* pTitle = card->GetElement(CE_txtTitle);
    ASSERT_NE(pTitle, nullptr);
    CComQIPtr<IPwFrame>(pTitle)->SetText(c.title);
    // The full layout is applied first, with the title already set, because the compact step works
    // from the state it leaves. In the last row the call is simply made twice and must not change
    // the result.
    card->SetRankingImageVisible(TRUE);
    card->SetRankingImageVisible(c.visible);
    EXPECT_EQ(SlotOf(pTitle, PwSlot::StaticInt292), c.titleSpacing);
    EXPECT_EQ(SlotOf(card->GetElement(CE_txtSubtitle), PwSlot::StaticInt292), c.subtitleSpacing);
    EXPECT_EQ(SlotOf(pTitle, PwSlot::StaticLines), c.lines);
    EXPECT_EQ(SlotOf(pTitle, PwSlot::StaticLineWidth), c.width);
    // The single-line flag is the reverse of the picture's visibility: on in the compact row, off
    // in the full one, where the title may wrap.
    EXPECT_EQ(SlotOf(pTitle, PwSlot::StaticFlag296), c.visible ? 0 : 1);
    card->Destroy();
  }
}

TEST_F(MovieTemplateBadgesTest, NotifyButtonOfTheComingSoonColumnFollowsTheAnswerForItsOwnItem) {
  // The follow manager must be registered and emptied before the card exists, since the call list
  // below is compared as a whole and a call left from an earlier test would break it.
  lx::plat::RegisterFollowMgr();
  lx::plat::ResetFollowMgr();
  lx::testing::UseItemKeysAsCommonInfo({L"cid", L"vid"});
  m_column.mode = 28;
  auto card = MakeCard(2, MakeItem(L"cid7"));
  card->RefreshContent(TRUE);
  CComQIPtr<IPwButton> spButton(card->GetElement(CE_button_attention));
  ASSERT_TRUE(spButton);
  // Comparing the whole list checks both the request and its number: the refresh asks once, with
  // type 2 and the item's own id.
  EXPECT_EQ(lx::plat::FollowMgrCalls(), std::vector<std::wstring>{L"CheckFollow 2 cid7"});
  BOOL bEnabled = FALSE;
  spButton->GetEnabled(&bEnabled);
  EXPECT_TRUE(bEnabled);
  EXPECT_EQ(ToolTipOf(spButton), L"上线后通知我");
  EXPECT_FALSE(IsHidden(spButton));

  // The answers reach every connected card; another manager asks them here.
  CComPtr<IFollowMgr> spOther;
  ASSERT_EQ(FileCoCreateInstance(L"Dromel.dll", CLSID_FollowMgr, nullptr, 0x17, __uuidof(IFollowMgr),
                                 reinterpret_cast<void**>(&spOther)),
            S_OK);
  struct Answer {
    const wchar_t* id;
    bool followed;
    LONG error;
    BOOL checked;
  };
  // An answer with an error or for another id changes nothing.
  const Answer kAnswers[] = {
      {L"cid7", true, 0, TRUE}, {L"other", false, 0, TRUE}, {L"cid7", false, 5, TRUE}, {L"cid7", false, 0, FALSE}};
  // The order of the answers matters, as each row starts from the button the previous one left.
  // The first checks it. The second and third say "not followed", so accepting either by mistake
  // would uncheck it. The fourth is for the right id and without an error, and does uncheck it.
  for (const Answer& a : kAnswers) {
    SCOPED_TRACE(lx::WideToUtf8(a.id));
    lx::plat::SetFollowed(2, a.id, a.followed);
    lx::plat::SetFollowErrorCode(a.error);
    spOther->CheckFollow(2, CComBSTR(a.id));
    // The button is read after the UI loop has been pumped, so that an answer delivered through
    // the loop has reached the card by then.
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    BOOL bChecked = FALSE;
    spButton->GetChecked(&bChecked);
    EXPECT_EQ(bChecked, a.checked);
  }

  // The next item has no key to follow: the button is disabled and explains why.
  card->ResetChannelList(MakeItem(nullptr), -1, -1, &m_page, &m_column, FALSE);
  spButton->GetEnabled(&bEnabled);
  // The same button was enabled for the previous item, so binding the card again has to switch it
  // off and replace its tooltip, not just leave it as it was.
  EXPECT_FALSE(bEnabled);
  EXPECT_EQ(ToolTipOf(spButton), L"此节目暂不支持收藏");
  card->Destroy();
  lx::plat::ResetFollowMgr();
}

}  // namespace
