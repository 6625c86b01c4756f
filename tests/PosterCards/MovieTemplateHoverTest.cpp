// The poster card's looks: the hover play mask and brief window by root
// alpha, kind, index and column mode; guess-chase highlight; the title
// colours; the hot-spots playing look and the playing marks by mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "pw/PwInput.h"
#include "PosterCards/CardRecorders.h"

using lx::testing::IsHidden;
using lx::testing::MakeItem;
using lx::testing::RecordingColumn;
using lx::testing::RecordingPage;

namespace {

// Yields 0 for a null element or one without IPwStatic. The colours compared in these tests all
// have an alpha of 0xFF, so a missing element fails the comparison instead of matching by chance.
DWORD ColorOf(IPwElement* p) {
  CComQIPtr<IPwStatic> sp(p);
  DWORD argb = 0;
  if (sp) sp->GetTextColor(&argb);
  return argb;
}

// Fixture for cards that share one recording page and one recording column. Since the column's
// mode belongs to the fixture and not to a card, each Make call also changes the mode an earlier
// card would read, so the looping tests destroy a card before making the next.
class MovieTemplateHoverTest : public lx::testing::CardFixture {
 protected:
  // Builds a list of nListIndex + 1 children and binds the card to the last one, so the item's
  // real place in its list agrees with the index given to Create. With nListIndex 1, children go
  // in at 0 and 1 and the second is used.
  std::shared_ptr<CMovieTemplate> Make(int nKind, int nMode, int nListIndex, bool bAlbumItem = false) {
    m_col.mode = nMode;
    CComPtr<IRkData> spList = MakeItem(nullptr);
    CComPtr<IRkData> spItem;
    for (int i = 0; i <= nListIndex; ++i) {
      // Drops the previous child first, because CComPtr's operator& expects an empty pointer to
      // write into.
      spItem.Release();
      spList->InsertChild(nullptr, i, &spItem);
    }
    spItem->SetString(L"cid", L"c1");
    if (bAlbumItem) spItem->SetString(L"album_id", L"a1");
    // Holds the list until the fixture ends, so the item's parent and siblings outlive this
    // function.
    m_keep.push_back(spList);
    auto sp = MakeSharedMovieTemplate();
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a pointer can't do.
    EXPECT_EQ(sp->Create(m_parent, spItem, nKind, &m_rpage, &m_col, TRUE, 0, nListIndex), 1);
    // Forgets what creation itself recorded, so a test sees only the calls its own hovering
    // causes.
    m_rpage.m_calls.clear();
    m_col.m_calls.clear();
    return sp;
  }
  // The poster's frame: entering it is one poster enter (its image inside
  // would be entered together with it).
  static IPwElement* Cover(CMovieTemplate& card) { return card.GetElement(CE_imgMovieBg); }
  // The play mask's alpha once its fade has run (-1 without a mask).
  static LONG MaskAlpha(CMovieTemplate& card) {
    // The loop's clock must move before the alpha is read, or the value would come from the middle
    // of the fade. The -1 keeps "no mask" apart from a mask that has faded out to 0.
    lx::plat::UiLoop::Instance().Advance(500);
    IPwElement* p = card.GetPlayMask();
    LONG n = -1;
    if (p) p->GetAlpha(&n);
    return n;
  }

  RecordingPage m_rpage{L"tv"};
  RecordingColumn m_col;
  std::vector<CComPtr<IRkData>> m_keep;
};

TEST_F(MovieTemplateHoverTest, EnterShowsThePlayMaskAndAsksForTheBriefWindow) {
  struct Case {
    int kind;
    int mode;
    int index;
    LONG rootAlpha;
    LONG maskAlpha;  // -1: no mask made
    bool brief;
  };
  // Root alpha 150 is the lowest that asks for the brief window: at 149 the mask still reaches 255
  // but the page hears nothing. The two effects are independent: kind 40 at index 0 gets the
  // window without a mask, mode 77 the mask without a window.
  const Case kCases[] = {
      {3, 1, 0, 255, 255, true},  {3, 1, 0, 150, 255, true},  {3, 1, 0, 149, 255, false},
      {40, 1, 0, 255, -1, true},  {40, 1, 1, 255, 255, true}, {3, 77, 0, 255, 255, false},
      {46, 1, 0, 255, -1, true},  {48, 1, 0, 255, -1, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode << " index " << c.index << " alpha "
                                    << c.rootAlpha);
    auto card = Make(c.kind, c.mode, c.index);
    card->GetRootByKind()->SetAlpha(c.rootAlpha);
    lx::plat::PwPointerHover(Cover(*card));
    EXPECT_EQ(MaskAlpha(*card), c.maskAlpha);
    const std::vector<std::wstring> brief =
        c.brief ? std::vector<std::wstring>{L"OnShowVideoBriefWnd element " + std::to_wstring(c.kind) +
                                            L" callback 0"}
                : std::vector<std::wstring>{};
    // The frame and the image inside it are entered together; each asks.
    std::vector<std::wstring> calls = m_rpage.m_calls;
    // std::unique merges neighbouring equal entries only, so two identical requests become one,
    // while a differing call in the list still fails the comparison.
    calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
    EXPECT_EQ(calls, brief);
    // The cast selects the card's callback base, whose address may differ from that of the card
    // object.
    if (c.brief) { EXPECT_EQ(m_rpage.m_pBriefCallback, static_cast<IVideoBriefWndCallback*>(card.get())); }
    card->Destroy();
  }
}

// A pooled kind-40 card moved from index 0 to index 1 gets its mask back.
TEST_F(MovieTemplateHoverTest, KindFortyDecidesItsMaskAtEveryEnter) {
  auto card = Make(40, 1, 0);
  lx::plat::PwPointerHover(Cover(*card));
  EXPECT_EQ(MaskAlpha(*card), -1);
  // Leaving first makes the next hover a fresh enter, the moment at which the mask is decided.
  lx::plat::PwPointerLeave(Cover(*card));
  CComPtr<IRkData> spList = MakeItem(nullptr);
  CComPtr<IRkData> spFirst, spSecond;
  spList->InsertChild(nullptr, 0, &spFirst);
  spList->InsertChild(nullptr, 1, &spSecond);
  card->ResetChannelList(spSecond, -1, 1, &m_rpage, &m_col, FALSE);
  lx::plat::PwPointerHover(Cover(*card));
  EXPECT_EQ(MaskAlpha(*card), 255);
  lx::plat::PwPointerLeave(Cover(*card));
  // The mask is still there after the leave, only transparent: 0, not the -1 seen at index 0.
  EXPECT_EQ(MaskAlpha(*card), 0);
  card->Destroy();
}

// The framework button's display state: (state, checked) of one button.
std::pair<LONG, BOOL> ButtonLook(IPwElement* p) {
  // Both values start at -1, so an element that is no button gives a pair that equals none of the
  // expected ones.
  CComQIPtr<IPwButton> sp(p);
  LONG nState = -1;
  BOOL bChecked = -1;
  if (sp) {
    sp->GetState(&nState);
    sp->GetChecked(&bChecked);
  }
  return {nState, bChecked};
}

TEST_F(MovieTemplateHoverTest, ButtonsTakeTheirDisplayStateOnPosterAndTitleHover) {
  struct Case {
    const char* name;
    int kind;
    int mode;
    bool albumItem;
    CardElement button;  // CE_Count: the start-movie button
    CardElement hovered;
    std::pair<LONG, BOOL> inside, outside;
  };
  const Case kCases[] = {
      {"album frame, poster", 2, 1, true, CE_button_expandAlbum, CE_imgMovieBg, {1, FALSE}, {0, FALSE}},
      {"album frame, album title", 2, 1, true, CE_button_expandAlbum, CE_txtAlbumTitle, {1, FALSE}, {0, FALSE}},
      {"expanded album, poster", 28, 1, true, CE_button_recoverAlbum, CE_imgMovieBg, {1, FALSE}, {0, FALSE}},
      // The start-movie button is pressed and checked while the title is hovered.
      {"start movie, title", 1, 48, false, CE_Count, CE_txtTitle, {2, TRUE}, {0, FALSE}},
      {"start movie, poster", 1, 48, false, CE_Count, CE_imgMovieBg, {0, FALSE}, {0, FALSE}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto card = Make(c.kind, c.mode, 0, c.albumItem);
    // The fill attaches an album item's frame.
    card->RefreshContent(TRUE);
    IPwElement* pButton = c.button == CE_Count ? card->GetStartMovieButton() : card->GetElement(c.button);
    IPwElement* pHovered = card->GetElement(c.hovered);
    ASSERT_NE(pButton, nullptr);
    ASSERT_NE(pHovered, nullptr);
    // Checks the resting look first, so that a changed look inside is known to come from the
    // hover. LONG(0) makes the pair's type the same as ButtonLook's, which the comparison needs.
    EXPECT_EQ(ButtonLook(pButton), std::make_pair(LONG(0), FALSE));
    lx::plat::PwPointerHover(pHovered);
    EXPECT_EQ(ButtonLook(pButton), c.inside);
    lx::plat::PwPointerLeave(pHovered);
    EXPECT_EQ(ButtonLook(pButton), c.outside);
    card->Destroy();
  }
}

TEST_F(MovieTemplateHoverTest, GuessChaseCardsHighlightOnHoverWithoutBriefWindow) {
  for (int kind : {48, 51}) {
    SCOPED_TRACE(kind);
    auto card = Make(kind, 1, 0);
    lx::plat::PwPointerHover(Cover(*card));
    EXPECT_EQ(ColorOf(card->GetElement(CE_txtTitle)), 0xFFFF5C38u);
    EXPECT_TRUE(m_rpage.m_calls.empty());
    lx::plat::PwPointerLeave(Cover(*card));
    EXPECT_EQ(ColorOf(card->GetElement(CE_txtTitle)), 0xFFEEEEEEu);
    card->Destroy();
  }
}

TEST_F(MovieTemplateHoverTest, FeedCardsTellTheColumnOnly) {
  auto card = Make(52, 1, 0);
  // The hovered element is the title here, not the poster frame that Cover returns.
  IPwElement* pCover = card->GetElement(CE_txtTitle);
  ASSERT_NE(pCover, nullptr);
  EXPECT_EQ(lx::plat::PwPointerHover(pCover), S_OK);
  // The title and the listener panel around it both tell the column.
  std::vector<std::wstring> calls = m_col.m_calls;
  calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
  EXPECT_EQ(calls, std::vector<std::wstring>{L"UpdateFeedsRightCards"});
  EXPECT_TRUE(m_rpage.m_calls.empty());
  card->Destroy();
}

TEST_F(MovieTemplateHoverTest, TitleHoverColoursAndHotSpotsLookKeepsIt) {
  auto card = Make(30, 1, 0);
  IPwElement* pTitle = card->GetElement(CE_txtTitle);
  ASSERT_NE(pTitle, nullptr);
  lx::plat::PwPointerHover(pTitle);
  EXPECT_EQ(ColorOf(pTitle), 0xFFFF5C38u);
  lx::plat::PwPointerLeave(pTitle);
  EXPECT_EQ(ColorOf(pTitle), 0xFFEEEEEEu);
  int player = 0;
  // Only a non-null address is needed to turn the playing look on; null turns it off.
  card->SetHotSpotsPlaying(&player);
  lx::plat::PwPointerHover(pTitle);
  lx::plat::PwPointerLeave(pTitle);
  // The same leave gave 0xFFEEEEEE before playing began; now the highlight stays until the look is
  // turned off.
  EXPECT_EQ(ColorOf(pTitle), 0xFFFF5C38u);
  EXPECT_TRUE(card->IsPlayingMarked());
  card->SetHotSpotsPlaying(nullptr);
  // The normal colour returns with the null call itself, without another hover.
  EXPECT_EQ(ColorOf(pTitle), 0xFFEEEEEEu);
  EXPECT_FALSE(card->IsPlayingMarked());
  card->Destroy();
}

TEST_F(MovieTemplateHoverTest, HotSpotsPlayingTwiceMakesOneAnimation) {
  auto card = Make(30, 1, 0);
  IPwElement* pWrapper = card->GetElement(CE_playIconMovieGifWrapper);
  ASSERT_NE(pWrapper, nullptr);
  // Null on a card that never played changes nothing.
  pWrapper->SetHidden(FALSE);
  card->SetHotSpotsPlaying(nullptr);
  // Turning the look off hides the wrapper, as the end of this test shows, so one that is still
  // visible proves the early null call did no clearing.
  EXPECT_FALSE(IsHidden(pWrapper));
  int player = 0;
  card->SetHotSpotsPlaying(&player);
  card->SetHotSpotsPlaying(&player);
  LONG n = 0;
  pWrapper->GetChildCount(&n);
  // The second call with the same player must reuse the animation; adding another would give 2
  // children.
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(IsHidden(pWrapper));
  EXPECT_EQ(lx::testing::ImageOf(card->GetElement(CE_imageBGHotSpots)), L"@lumenkitres:HotSpots\\vizzo_biankuan.pwt");
  card->SetHotSpotsPlaying(nullptr);
  EXPECT_TRUE(IsHidden(pWrapper));
  EXPECT_EQ(lx::testing::ImageOf(card->GetElement(CE_imageBGHotSpots)), L"");
  card->Destroy();
}

TEST_F(MovieTemplateHoverTest, PlayingMarksByColumnMode) {
  struct Case {
    int kind;
    int mode;
    CardElement e;
    DWORD marked;
    DWORD cleared;
  };
  const Case kCases[] = {
      {55, 74, CE_TitleNameStatic, 0xFFFF5C38, 0xFFEEEEEE},
      {3, 77, CE_txtTitle, 0xFFFF5C38, 0xFFEEEEEE},
      {30, 78, CE_txtTitle, 0xFFFF5C38, 0xFFEEEEEE},
      {3, 12, CE_txtTitle, 0xFF123456, 0xFF123456},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mode);
    auto card = Make(c.kind, c.mode, 0);
    CComQIPtr<IPwStatic> sp(card->GetElement(c.e));
    ASSERT_TRUE(sp);
    // A probe colour that is neither the marked nor the cleared one. In mode 12 it survives both
    // calls, which shows that the title was not written at all, rather than written with its usual
    // colour.
    sp->SetTextColor(0xFF123456);
    card->ShowPlayingState();
    EXPECT_EQ(ColorOf(sp), c.marked);
    card->HidePlayingState();
    EXPECT_EQ(ColorOf(sp), c.cleared);
    card->Destroy();
  }
}

TEST_F(MovieTemplateHoverTest, UnknownChannelIsNotTheAlbumSetChannel) {
  EXPECT_FALSE(IsAlbumSetChannel(L"no-such-channel"));
  EXPECT_FALSE(IsAlbumSetChannel(L""));
}

}  // namespace
