// The poster card's content fill: per-kind texts (theatre counts and title,
// ticket price, star heads, star-album circles, cycle cards' video type),
// the time and viewer panels, the album-style look, keys that keep an old
// text when empty, the item readers of the fill, the bottom shadow and what
// a pooled card bound again shows of its bottom texts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "com/Text.h"
#include "tallow/Config.h"
#include "PosterCards/CardTestSupport.h"

using lx::testing::FakePageCallBack;
using lx::testing::MakeItem;
using lx::testing::FindIn;
using lx::testing::ImageOf;
using lx::testing::IsHidden;
using lx::testing::MarginOf;
using lx::testing::SizeOf;
using lx::testing::SlotOf;
using lx::testing::TextOf;
using lx::testing::ToolTipOf;

namespace {

// The body is empty because the base fixture supplies all the shared state: MakeCard, m_page and
// m_column. Tests set m_column first and make the card afterwards, so the card is built and filled
// under that column setup.
class MovieTemplateContentTest : public lx::testing::ContentCardFixture {};

TEST_F(MovieTemplateContentTest, TheatreCardShowsItsWatcherCountAndNowShowingTitle) {
  struct Case {
    const wchar_t* count;
    const wchar_t* watching;  // null: keeps the earlier text
    const wchar_t* strType;
    const wchar_t* column;
    const wchar_t* title;
    const wchar_t* vname;
    const wchar_t* showing;  // null: keeps the earlier text
  };
  // Counts below ten thousand stay plain; from there they are given in 万 with one decimal, so
  // 12345.8 gives 1.2万. A count that is empty or no number writes nothing. The title depends on
  // strType: 10 joins _column and title and needs the column, 2 joins vname_title and
  // c_title_detail and needs the name, while 1 writes even with an empty name, which leaves three
  // spaces before 第5集.
  const Case kCases[] = {
      {L"9999", L"9999人在看", L"10", L"综艺", L"第3期", L"", L"正在放映： 综艺 第3期"},
      {L"10000", L"1.0万人在看", L"10", L"", L"第3期", L"", nullptr},
      {L"12345.8", L"1.2万人在看", L"2", L"", L"", L"长剧", L"正在放映： 长剧  第5集"},
      {L"abc", nullptr, L"2", L"", L"", L"", nullptr},
      {L"", nullptr, L"1", L"", L"", L"", L"正在放映：   第5集"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.count));
    CComPtr<IRkData> item = MakeItem(L"c1");
    item->SetString(L"ddwPersonCount", c.count);
    item->SetString(L"strType", c.strType);
    item->SetString(L"_column", c.column);
    item->SetString(L"title", c.title);
    item->SetString(L"vname_title", c.vname);
    item->SetString(L"c_title_detail", L"第5集");
    auto card = MakeCard(46, item);
    IPwElement* pWatch = card->GetElement(CE_watchNum);
    IPwElement* pName = card->GetElement(CE_curPlayMovieName);
    ASSERT_NE(pWatch, nullptr);
    ASSERT_NE(pName, nullptr);
    // Both texts are seeded before the fill, so a null in the table can tell an element that was
    // left alone from one that was overwritten with an empty text.
    CComQIPtr<IPwFrame>(pWatch)->SetText(L"old");
    CComQIPtr<IPwFrame>(pName)->SetText(L"old");
    card->RefreshContent(TRUE);
    EXPECT_EQ(TextOf(pWatch), c.watching ? c.watching : L"old");
    // The tooltip is checked only where the count was written, because the seeding above sets the
    // text and no tooltip.
    if (c.watching) { EXPECT_EQ(ToolTipOf(pWatch), c.watching); }
    EXPECT_EQ(TextOf(pName), c.showing ? c.showing : L"old");
    card->Destroy();
  }
}

TEST_F(MovieTemplateContentTest, TicketCaptionFromTheLowestPriceInHundredths) {
  struct Case {
    int price;  // -1: absent
    const wchar_t* caption;
  };
  // The caption shows whole units and drops the rest: 3550 / 100 gives 35, and 99 / 100 gives 0. A
  // missing price reads like 0, so the caption still appears with 0元起.
  const Case kCases[] = {{3550, L"选座购票 35元起"}, {99, L"选座购票 0元起"}, {-1, L"选座购票 0元起"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.price);
    CComPtr<IRkData> item = MakeItem(L"c1");
    // The key is left out for -1 instead of being stored as a negative number, so that row tests
    // an absent price.
    if (c.price >= 0) item->SetInt(L"low_price", c.price);
    auto card = MakeCard(16, item);
    card->RefreshContent(TRUE);
    CComQIPtr<IPwButton> spButton(card->GetTicketButton());
    // The query yields null if the ticket button is missing or is no button, and the GetCaption
    // call below would then go through a null pointer.
    ASSERT_TRUE(spButton);
    CComBSTR bstr;
    spButton->GetCaption(&bstr);
    EXPECT_EQ(bstr.str(), c.caption);
    card->Destroy();
  }
}

TEST_F(MovieTemplateContentTest, StarAlbumCardsCycleThroughFourCircles) {
  // Six cards cover one full round and the wrap: indexes 0 to 3 take circle1 to circle4, then 4
  // takes circle1 again and 5 takes circle2.
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    auto card = MakeCard(31, MakeItem(L"c1"), nullptr, n);
    card->RefreshContent(TRUE);
    // The circle is looked up by its name below the card's root, so this check depends on the
    // layout keeping the name imgCircle.
    EXPECT_EQ(ImageOf(FindIn(card->GetRootByKind(), L"imgCircle")),
              L"@lumenkitres:videostorepanel\\MovieAlbum\\circle" + std::to_wstring(n % 4 + 1) + L".svg");
    card->Destroy();
  }
}

TEST_F(MovieTemplateContentTest, StarHeadNameIsTheCreatorsNickOnlyForACreator) {
  struct Case {
    const wchar_t* vcuid;
    const wchar_t* nick;
    const wchar_t* expected;
  };
  // A non-empty vcuid alone decides that the nick is used. The last row fixes the edge case: with
  // a vcuid and an empty nick the head stays empty and does not fall back to the title 明星甲.
  const Case kCases[] = {{L"", L"小明", L"明星甲"}, {L"v1", L"小明", L"小明"}, {L"v1", L"", L""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.expected));
    CComPtr<IRkData> item = MakeItem(L"c1");
    item->SetString(L"vcuid", c.vcuid);
    item->SetString(L"creater_nick", c.nick);
    item->SetString(L"title", L"明星甲");
    auto card = MakeCard(29, item);
    card->RefreshContent(TRUE);
    EXPECT_EQ(TextOf(card->GetElement(CE_txtTitle)), c.expected);
    EXPECT_EQ(ToolTipOf(card->GetElement(CE_txtTitle)), c.expected);
    card->Destroy();
  }
}

TEST_F(MovieTemplateContentTest, CycleCardVideoTypeOnlyOnTheForwardChannel) {
  struct Case {
    const wchar_t* page;
    const wchar_t* oversea;  // null: not configured
    const wchar_t* type;
    const wchar_t* name;     // null: hidden
  };
  // The page and the mode have to match: choice shows the type while IsOverseaMode is not
  // configured, and overseas_choice shows it with the value 1. The two mismatches, tv without the
  // setting and choice with it, hide the text although type 3 has a name in the first row.
  const Case kCases[] = {
      {L"choice", nullptr, L"3", L"动漫"},          {L"choice", nullptr, L"77", L"短视频"},
      {L"choice", nullptr, L"1", L"电影"},          {L"tv", nullptr, L"3", nullptr},
      {L"overseas_choice", L"1", L"106", L"少儿"}, {L"choice", L"1", L"3", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.page));
    // The configuration is process-wide state, so it is reset for each row. Otherwise a null
    // oversea could still see the value that an earlier row or test had set.
    lx::plat::ResetConfig();
    if (c.oversea) lx::plat::SetConfigValue(0, L"Common", L"IsOverseaMode", c.oversea);
    CComPtr<IRkData> item = MakeItem(L"c1");
    item->SetString(L"type", c.type);
    // The page is declared before the card that gets its address, so it is destroyed after the
    // card when the round ends.
    FakePageCallBack page(c.page);
    auto card = MakeCard(36, item, &page);
    card->RefreshContent(TRUE);
    IPwElement* pType = card->GetElement(CE_videoType);
    ASSERT_NE(pType, nullptr);
    // Hiding is expected on the text element itself. Its parent is checked separately below, since
    // hiding the parent would also make the text vanish but would take the chip with it.
    EXPECT_EQ(IsHidden(pType), c.name == nullptr);
    if (c.name) { EXPECT_EQ(TextOf(pType), c.name); }
    // Its fixed grey chip stays as the layout built it, empty or not.
    CComPtr<IPwElement> spChip;
    ASSERT_EQ(pType->GetParent(&spChip), S_OK);
    ASSERT_NE(spChip, nullptr);
    EXPECT_FALSE(IsHidden(spChip));
    // Only films show the score panel on these cards.
    EXPECT_EQ(IsHidden(card->GetElement(CE_ScorePanel)), std::wstring(c.type) != L"1");
    card->Destroy();
  }
}

// The cycle card's title stands 10 below its top in the short size styles
// (4 and 5 columns), 16 in the others.
TEST_F(MovieTemplateContentTest, CycleCardTitleMarginByTheColumnsSizeStyle) {
  const struct {
    int columns;
    LONG top;
  } kCases[] = {{4, 10}, {5, 10}, {6, 16}, {8, 16}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.columns);
    // The column count has to be in place before the card is made and filled, as the size style
    // that picks the margin follows from it.
    m_column.columns = c.columns;
    auto card = MakeCard(36, MakeItem(L"c1"));
    card->RefreshContent(TRUE);
    IPwElement* pPanel = card->GetElement(CE_titlePanel);
    ASSERT_NE(pPanel, nullptr);
    // The rectangle starts at zero, so if GetMargin fails and writes nothing, the checks against
    // 17 and 10 or 16 fail instead of reading random values.
    RECT rc{};
    pPanel->GetMargin(&rc);
    EXPECT_EQ(rc.left, 17);
    EXPECT_EQ(rc.top, c.top);
    card->Destroy();
  }
}

TEST_F(MovieTemplateContentTest, TimeAndViewerPanelsOfTheLiveModeAndChannelLists) {
  struct Case {
    int mode;
    bool channelList;
    const wchar_t* duration;
    const wchar_t* viewers;
    const wchar_t* time;  // null: the panel is hidden
    const wchar_t* viewerText;  // null: the panel is hidden
  };
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, hence 01:02:05, while 59 has no hour part
  // and gives 00:59. A duration of 0 still shows its panel, but 5x is not taken as 5 and hides it.
  // Viewers follow the 万 format, 449000 giving 44.9万, and 12.9 is cut to 12, not rounded. In mode
  // 1 the time needs the channel-list keys, and the viewers stay hidden in each of the rows.
  const Case kCases[] = {
      {54, false, L"3725", L"449000", L"01:02:05", L"44.9万"},
      {54, false, L"59", L"", L"00:59", nullptr},
      {54, false, L"0", L"12.9", L"00:00", L"12"},
      {54, false, L"5x", L"abc", nullptr, nullptr},
      {1, true, L"3725", L"", L"01:02:05", nullptr},
      {1, true, L"abc", L"", nullptr, nullptr},
      {1, false, L"3725", L"449000", nullptr, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << lx::WideToUtf8(c.duration));
    m_column.mode = c.mode;
    CComPtr<IRkData> item = MakeItem(L"c1");
    item->SetString(L"duration", c.duration);
    item->SetString(L"view_all_count", c.viewers);
    if (c.channelList) {
      // The two keys are of different types: IsChannelList is stored as a number,
      // channelListDuration as a string.
      item->SetInt(L"IsChannelList", 1);
      item->SetString(L"channelListDuration", L"1");
    }
    auto card = MakeCard(1, item);
    card->RefreshContent(TRUE);
    IPwElement* pTime = card->GetElement(CE_TimePanel);
    IPwElement* pViewers = card->GetElement(CE_ViewerCountPanel);
    // A panel that does not exist counts as hidden, so a row with null holds whether the card
    // lacks the panel or merely hides it.
    EXPECT_EQ(pTime == nullptr || IsHidden(pTime), c.time == nullptr);
    if (c.time) { EXPECT_EQ(TextOf(card->GetElement(CE_txtTime)), c.time); }
    EXPECT_EQ(pViewers == nullptr || IsHidden(pViewers), c.viewerText == nullptr);
    if (c.viewerText) { EXPECT_EQ(TextOf(card->GetElement(CE_txtViewer)), c.viewerText); }
    card->Destroy();
  }
}

// The fill writes the time text even where it hides the panel. The text alone therefore doesn't
// tell what the user sees, and a check has to look at the panel too.
TEST_F(MovieTemplateContentTest, ChannelListItemWithANonNumberDurationShowsZeroButNoPanel) {
  CComPtr<IRkData> item = MakeItem(L"c1");
  item->SetString(L"duration", L"abc");
  item->SetInt(L"IsChannelList", 1);
  item->SetString(L"channelListDuration", L"1");
  auto card = MakeCard(1, item);
  card->RefreshContent(TRUE);
  EXPECT_EQ(TextOf(card->GetElement(CE_txtTime)), L"00:00");
  EXPECT_TRUE(IsHidden(card->GetElement(CE_TimePanel)));
}

// Every card kind takes the album look the same way: the title panel gives
// way, and comes back with a plain item.
TEST_F(MovieTemplateContentTest, AlbumItemHidesTheTitlePanelOnEveryKind) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    CComPtr<IRkData> album = MakeItem(L"c1");
    album->SetString(L"album_id", L"a1");
    album->SetString(L"title", L"合集甲");
    album->SetString(L"_corner", L"共8部");
    auto card = MakeCard(kind, album);
    card->RefreshContent(TRUE);
    // This has to hold first: if the item were not taken as an album, a hidden title panel would
    // say nothing about the album look.
    ASSERT_TRUE(card->GetSwitches().m_bAlbumCard);
    ASSERT_NE(card->GetElement(CE_titlePanel), nullptr);
    EXPECT_TRUE(IsHidden(card->GetElement(CE_titlePanel)));
    // The new item has no album_id, which is enough to end the album look on the same card. The
    // switch and the panel must both go back, or the card would stay without a title.
    card->ResetChannelList(MakeItem(L"c2"), -1, -1, &m_page, &m_column, FALSE);
    card->RefreshContent(TRUE);
    EXPECT_FALSE(card->GetSwitches().m_bAlbumCard);
    EXPECT_FALSE(IsHidden(card->GetElement(CE_titlePanel)));
    card->Destroy();
  }
}

TEST_F(MovieTemplateContentTest, AlbumStyleLookAndBack) {
  CComPtr<IRkData> album = MakeItem(L"c1");
  album->SetString(L"album_id", L"a1");
  auto card = MakeCard(2, album);
  card->RefreshContent(TRUE);
  IPwElement* pFrame = card->GetElement(CE_imgMovieBg);
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(SizeOf(pFrame).cx, 180);
  EXPECT_EQ(SizeOf(pFrame).cy, 300);
  EXPECT_FALSE(IsHidden(card->GetElement(CE_LaminatedpicTop)));
  EXPECT_FALSE(IsHidden(card->GetElement(CE_LaminatedpicBottom)));
  EXPECT_FALSE(IsHidden(card->GetElement(CE_imgTitle)));
  EXPECT_TRUE(IsHidden(card->GetElement(CE_titlePanel)));
  EXPECT_TRUE(card->GetSwitches().m_bAlbumCard);

  CComPtr<IRkData> plain = MakeItem(L"c2");
  plain->SetString(L"album_id", L"a2");
  // This item still has an album_id, so it is the 0 in IsAlbumStyle that turns the album look off.
  plain->SetInt(L"IsAlbumStyle", 0);
  // No RefreshContent call follows here. The card was filled before, and the checks below expect
  // the rebinding itself to bring the new item's look.
  card->ResetChannelList(plain, -1, -1, &m_page, &m_column, FALSE);
  // pFrame was fetched before the rebinding, so the check also relies on the card resizing the
  // same element, from 300 down to 250, and not building a new one.
  EXPECT_EQ(SizeOf(pFrame).cy, 250);
  EXPECT_TRUE(IsHidden(card->GetElement(CE_LaminatedpicTop)));
  EXPECT_FALSE(IsHidden(card->GetElement(CE_titlePanel)));
  EXPECT_FALSE(card->GetSwitches().m_bAlbumCard);
  CComPtr<IUnknown> spBrush;
  pFrame->GetBackground(&spBrush);
  CComQIPtr<IPwColorBrush> spColor(spBrush);
  ASSERT_TRUE(spColor);
  DWORD argb = 0;
  spColor->GetColor(&argb);
  // The top byte of the colour is its alpha, so 0xFF means fully opaque. The value starts at 0, so
  // a GetColor call that writes nothing fails here as well.
  EXPECT_EQ(argb >> 24, 0xFFu);
}

TEST_F(MovieTemplateContentTest, ElementsKeepTheirTextWhenTheNewItemLacksTheKey) {
  CComPtr<IRkData> first = MakeItem(L"c1");
  first->SetString(L"FGameName", L"游戏甲");
  first->SetString(L"FShortIntro", L"好玩");
  auto game = MakeCard(54, first);
  game->RefreshContent(TRUE);
  EXPECT_EQ(TextOf(game->GetElement(CE_GameName)), L"游戏甲");
  // The new item sets neither FGameName nor FShortIntro. A missing key leaves the element
  // untouched, which means that the earlier item's text remains until an item brings the key.
  game->ResetChannelList(MakeItem(L"c2"), -1, -1, &m_page, &m_column, FALSE);
  EXPECT_EQ(TextOf(game->GetElement(CE_GameName)), L"游戏甲");
  EXPECT_EQ(TextOf(game->GetElement(CE_GameDesc)), L"好玩");

  CComPtr<IRkData> video = MakeItem(L"c3");
  video->SetString(L"cid_title", L"长片");
  video->SetString(L"title", L"片段");
  auto shortToLong = MakeCard(55, video);
  shortToLong->RefreshContent(TRUE);
  // The title marks 《》 are added for the visible text only; the tooltip has the plain cid_title.
  EXPECT_EQ(TextOf(shortToLong->GetElement(CE_TitleNameStatic)), L"《长片》");
  EXPECT_EQ(ToolTipOf(shortToLong->GetElement(CE_TitleNameStatic)), L"长片");
  EXPECT_EQ(TextOf(shortToLong->GetElement(CE_TitleDescStatic)), L"片段");
  shortToLong->ResetChannelList(MakeItem(L"c4"), -1, -1, &m_page, &m_column, FALSE);
  EXPECT_EQ(TextOf(shortToLong->GetElement(CE_TitleNameStatic)), L"《长片》");
}

TEST_F(MovieTemplateContentTest, DeferredFillPutsTheKindsPlaceholder) {
  auto card = MakeCard(48, MakeItem(L"c1"));
  IPwElement* pDefault = card->GetElement(CE_defaultpic);
  ASSERT_NE(pDefault, nullptr);
  // The picture is cleared after the card is made, so the placeholder found below must have been
  // put there by RefreshContent and not by the construction.
  CComQIPtr<IPwFrame>(pDefault)->SetImage(L"");
  card->RefreshContent(TRUE);
  EXPECT_EQ(ImageOf(pDefault), L"@lumenkitres:videostorepanel\\GuseeChasing\\default.svg");
}

TEST_F(MovieTemplateContentTest, EveryKindFillsInEveryColumnModeWithoutLeavingAFillPending) {
  CComPtr<IRkData> item = MakeItem(L"c1");
  const wchar_t* kTexts[][2] = {
      {L"title", L"标题"}, {L"second_title", L"第1集"}, {L"third_title", L"3725"}, {L"type", L"1"},
      {L"scorepanel", L"1"}, {L"score", L"8.7"}, {L"expectpanel", L"0"}, {L"_corner", L"共8部"},
      {L"album_id", L"a1"}, {L"duration", L"125"}, {L"view_all_count", L"449000"}, {L"state", L"1"},
      {L"matchtype", L"0"}, {L"ddwPersonCount", L"12345"}, {L"FGameName", L"游戏"}, {L"cid_title", L"长片"},
      {L"HotSpots_bottom_left", L"99"}, {L"_rec_item_id", L"r1"}, {L"display_name", L"名字"},
  };
  // One item gets the keys that many different kinds read, so that each fill below meets texts,
  // numbers, a score and an album id at once.
  for (const auto& kv : kTexts) item->SetString(kv[0], kv[1]);
  item->SetInt(L"IsChannelList", 1);
  for (int nMode : {1, 28, 54, 56, 71, 75}) {
    m_column.mode = nMode;
    for (int nKind = 1; nKind <= 58; ++nKind) {
      // The kind numbers from 1 to 58 have gaps, and a card can only be made for a number that has
      // a layout.
      if (!AbstractMovieTemplate::HasLayout(nKind)) continue;
      SCOPED_TRACE(testing::Message() << "mode " << nMode << " kind " << nKind);
      auto card = MakeCard(nKind, item);
      card->RefreshContent(TRUE);
      // The fill runs with both argument values, and only then are the pending flags checked. A
      // flag still set would mean that a part of the card waits for a fill that never comes.
      card->RefreshContent(FALSE);
      EXPECT_TRUE(card->IsContentFilled());
      EXPECT_FALSE(card->IsScorePanelPending());
      EXPECT_FALSE(card->IsSubTextPending());
      EXPECT_FALSE(card->IsHotSpotsTextPending());
      card->Destroy();
    }
  }
}

TEST_F(MovieTemplateContentTest, PosterUrlChoiceByOrientationAndOrder) {
  lx::testing::UseItemKeysAsCommonInfo({L"pic_url_nexa_vt"});
  struct Case {
    const wchar_t* vertical;
    BOOL posterFirst;
    const wchar_t* expected;
  };
  // With posterFirst the pic_url_nexa_vt value decides: 1 takes the vertical picture and 0 the
  // horizontal one. Without it pic_url_fixsize is taken, whether that value is 1 or empty.
  const Case kCases[] = {
      {L"1", TRUE, L"vt.jpg"}, {L"0", TRUE, L"hz.jpg"}, {L"1", FALSE, L"cms.jpg"}, {L"", FALSE, L"cms.jpg"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << lx::WideToUtf8(c.vertical) << " " << c.posterFirst);
    CComPtr<IRkData> item = MakeItem(L"c1");
    item->SetString(L"pic_url_nexa_vt", c.vertical);
    item->SetString(L"new_pic_vt_fixsize", L"vt.jpg");
    item->SetString(L"new_pic_hz_fixsize", L"hz.jpg");
    item->SetString(L"pic_url_fixsize", L"cms.jpg");
    CComBSTR bstrUrl;
    ChooseItemPictureUrl(item, bstrUrl, c.posterFirst, 2);
    EXPECT_EQ(bstrUrl.str(), c.expected);
    // A URL already chosen is kept.
    CComBSTR bstrKept(L"kept.jpg");
    ChooseItemPictureUrl(item, bstrKept, c.posterFirst, 2);
    EXPECT_EQ(bstrKept.str(), L"kept.jpg");
  }
  CComBSTR bstrNone;
  // A null item is accepted and leaves the URL as it was, here empty.
  ChooseItemPictureUrl(nullptr, bstrNone, TRUE, 2);
  EXPECT_TRUE(bstrNone.IsEmpty());
}

// This is a plain TEST without the fixture, because the readers are free functions that work on a
// kind number or an item and need no card.
TEST(MovieTemplateItemReaders, PlaceholdersAndAlbumStyle) {
  struct Case {
    int kind;
    const wchar_t* picture;
  };
  const Case kCases[] = {
      {48, L"@lumenkitres:videostorepanel\\GuseeChasing\\default.svg"},
      {51, L"@lumenkitres:videostorepanel\\GuseeChasing\\top_default.svg"},
      {35, L"@lumenkitres:videostorepanel\\defaultpic2.svg"},
      {43, L"@lumenkitres:videostorepanel\\defaultpic_big.svg"},
      {44, L"@lumenkitres:videostorepanel\\defaultpic_small.svg"},
      {31, L"@lumenkitres:videostorepanel\\MovieAlbum\\avatar_default.png"},
      {2, L"@lumenkitres:videostorepanel\\defaultpic.svg"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.kind);
    CString str;
    GetDefaultPictureForKind(str, c.kind);
    EXPECT_EQ(str.str(), c.picture);
  }
  CComPtr<IRkData> item = MakeItem(L"c1");
  EXPECT_FALSE(IsItemAlbumStyle(item));
  // An album_id is enough when IsAlbumStyle is absent. Once that key is there its value counts,
  // and 2 turns the album style off in spite of the id.
  item->SetString(L"album_id", L"a1");
  EXPECT_TRUE(IsItemAlbumStyle(item));
  item->SetInt(L"IsAlbumStyle", 2);
  EXPECT_FALSE(IsItemAlbumStyle(item));
  EXPECT_FALSE(IsItemAlbumStyle(nullptr));
}

}  // namespace

namespace {

// The strip under the poster shows while one of the bottom texts (tag,
// score, play time, viewers, duration) is not hidden and has a size.
TEST_F(MovieTemplateContentTest, TheBottomShadowShowsWhileABottomTextShows) {
  using Keys = std::vector<std::pair<const wchar_t*, const wchar_t*>>;
  struct Case {
    const char* name;
    int mode;
    Keys keys;
    bool bChannelList;
    bool bShown;
    int nOnlyKind = 0;  // the text exists on this kind only (the viewer panel is the horizontal card's)
  };
  // The third row has a score panel but an empty score, so no text with a size is left and the
  // strip stays hidden. The two rows with 3725 differ only in the channel-list keys, which decide
  // whether mode 1 shows the duration at all.
  const Case cases[] = {
      {"no bottom text", 1, {}, false, false},
      {"a score", 1, {{L"scorepanel", L"1"}, {L"score", L"8.7"}}, false, true},
      {"a score panel without a score", 1, {{L"scorepanel", L"1"}, {L"score", L""}}, false, false},
      {"a duration where the column shows none", 1, {{L"duration", L"3725"}}, false, false},
      {"a channel-list duration", 1, {{L"duration", L"3725"}, {L"channelListDuration", L"1"}}, true, true},
      {"the time panel of mode 54", 54, {{L"duration", L"59"}}, false, true},
      {"the viewer panel of mode 54", 54, {{L"view_all_count", L"12.9"}}, false, true, 1},
      {"mode 54 without a duration or viewers", 54, {}, false, false},
  };
  for (int kind : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << c.name);
      m_column.mode = c.mode;
      CComPtr<IRkData> spItem = MakeItem(L"c1");
      for (const auto& [k, v] : c.keys) spItem->SetString(k, v);
      if (c.bChannelList) spItem->SetInt(L"IsChannelList", 1);
      auto card = MakeCard(kind, spItem);
      card->RefreshContent(TRUE);
      IPwElement* pStrip = card->GetBottomShadow();
      ASSERT_NE(pStrip, nullptr);
      // A row with nOnlyKind set expects the strip on that kind alone. For the viewer row, kind 1
      // must show it, while kind 2 gives true && (false || 1 == 2), so there it must be hidden.
      EXPECT_EQ(c.bShown && (c.nOnlyKind == 0 || c.nOnlyKind == kind), !IsHidden(pStrip));
      card->Destroy();
    }
  }
}

}  // namespace

namespace {

// Whether the element shows inside its card: it and every element up to the
// card's root are not hidden.
bool ShownInCard(CMovieTemplate& card, IPwElement* pElement) {
  IPwElement* pRoot = card.GetRootByKind();
  CComPtr<IPwElement> spCur = pElement;
  while (spCur) {
    if (IsHidden(spCur)) return false;
    // The walk ends at the card's root, so a hidden element further up, outside the card, has no
    // influence on the answer.
    if (spCur.p == pRoot) return true;
    // The pointer is new in each round, so GetParent writes into an empty one and no held
    // reference is overwritten.
    CComPtr<IPwElement> spParent;
    spCur->GetParent(&spParent);
    spCur = spParent;
  }
  // This is reached for a null element, or when the parents end before the root was met. In the
  // second case nothing on the way was hidden, so the element counts as shown.
  return pElement != nullptr;
}

// What a user sees of the card's bottom texts.
struct BottomLook {
  bool bShadow;
  bool bTimePanel;
  bool bViewerPanel;
  std::wstring strTime;     // empty unless it shows
  std::wstring strViewers;  // empty unless it shows
};

BottomLook LookOf(CMovieTemplate& card) {
  // A text in a hidden panel comes back empty. A 00:00 written behind a hidden time panel thus
  // makes no difference between two looks.
  auto shownText = [&card](CardElement e) {
    IPwElement* p = card.GetElement(e);
    return p && ShownInCard(card, p) ? TextOf(p) : std::wstring();
  };
  // The values must follow the member order of BottomLook. The first three are all bool and the
  // last two both strings, so a swapped pair would still compile.
  return {ShownInCard(card, card.GetBottomShadow()), ShownInCard(card, card.GetElement(CE_TimePanel)),
          ShownInCard(card, card.GetElement(CE_ViewerCountPanel)), shownText(CE_txtTime), shownText(CE_txtViewer)};
}

// Unlike LookOf this reads the text even while it is hidden. A kind without the element gives an
// empty string.
std::wstring RawTextOf(CMovieTemplate& card, CardElement e) {
  IPwElement* p = card.GetElement(e);
  return p ? TextOf(p) : std::wstring();
}

// A pooled card bound again shows the bottom texts, panels and shadow that a
// new card bound to the same item shows, whatever its previous item showed.
TEST_F(MovieTemplateContentTest, ARecycledCardShowsTheBottomTextsOfANewCard) {
  using Keys = std::vector<std::pair<const wchar_t*, const wchar_t*>>;
  struct Item {
    int mode;
    Keys keys;
    bool bChannelList;
  };
  // Both first items show 01:02:05 and the shadow, one through mode 54 and the other through the
  // channel list, so the rebinding is tested from either way of showing a time.
  const Item firsts[] = {
      {54, {{L"duration", L"3725"}, {L"view_all_count", L"449000"}}, false},
      {1, {{L"duration", L"3725"}, {L"channelListDuration", L"1"}}, true},
  };
  struct Case {
    const char* name;
    Item second;
  };
  const Case cases[] = {
      {"no bottom text", {1, {}, false}},
      {"a score", {1, {{L"scorepanel", L"1"}, {L"score", L"8.7"}}, false}},
      {"a duration where the column shows none", {1, {{L"duration", L"59"}}, false}},
      {"a channel list that shows no duration", {1, {{L"duration", L"59"}, {L"channelListDuration", L"0"}}, true}},
      {"a channel-list duration", {1, {{L"duration", L"59"}, {L"channelListDuration", L"1"}}, true}},
      {"a channel-list duration that is no number", {1, {{L"duration", L"abc"}, {L"channelListDuration", L"1"}}, true}},
      {"mode 54 without texts", {54, {}, false}},
      {"mode 54 with a duration only", {54, {{L"duration", L"59"}}, false}},
      {"mode 54 with viewers only", {54, {{L"view_all_count", L"12.9"}}, false}},
  };
  auto makeItem = [](const Item& item, const wchar_t* szCid) {
    CComPtr<IRkData> sp = MakeItem(szCid);
    for (const auto& [k, v] : item.keys) sp->SetString(k, v);
    if (item.bChannelList) sp->SetInt(L"IsChannelList", 1);
    return sp;
  };
  for (int kind : {1, 2}) {
    for (const Item& first : firsts) {
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << ", first mode " << first.mode << ", " << c.name);
        // Both cards are bound to this same item, so a difference in their looks can only come
        // from what the pooled card showed before.
        CComPtr<IRkData> spSecond = makeItem(c.second, L"c2");
        m_column.mode = c.second.mode;
        auto fresh = MakeCard(kind, spSecond);
        fresh->RefreshContent(TRUE);
        // m_column is shared by both cards and its mode changes below, so the new card's look is
        // copied now, while the column still has the second item's mode.
        const BottomLook want = LookOf(*fresh);

        m_column.mode = first.mode;
        auto pooled = MakeCard(kind, makeItem(first, L"c1"));
        pooled->RefreshContent(TRUE);
        // The first item must really have shown its texts, since a card with nothing to leave
        // behind would pass the comparison without proving anything.
        ASSERT_TRUE(LookOf(*pooled).bShadow);
        ASSERT_EQ(LookOf(*pooled).strTime, L"01:02:05");
        const std::wstring strOldTime = RawTextOf(*pooled, CE_txtTime);
        const std::wstring strOldViewers = RawTextOf(*pooled, CE_txtViewer);
        // The mode is switched before the rebinding, so the pooled card gets the new item and the
        // new column mode together, as the new card did.
        m_column.mode = c.second.mode;
        pooled->ResetChannelList(spSecond, -1, -1, &m_page, &m_column, FALSE);
        const BottomLook got = LookOf(*pooled);

        EXPECT_EQ(got.bShadow, want.bShadow);
        EXPECT_EQ(got.bTimePanel, want.bTimePanel);
        EXPECT_EQ(got.bViewerPanel, want.bViewerPanel);
        EXPECT_EQ(got.strTime, want.strTime);
        EXPECT_EQ(got.strViewers, want.strViewers);
        // Nothing of the previous item is left behind, shown or not.
        for (CardElement e : {CE_txtTime, CE_txtViewer}) {
          const std::wstring& strOld = e == CE_txtTime ? strOldTime : strOldViewers;
          // The raw texts are compared only if there was an old text and the new card's own text
          // differs from it; an equal text could rightly belong to the second item. With an old
          // 01:02:05 and a second duration of 59, for example, the pooled card must not hold
          // 01:02:05 any more, not even hidden.
          if (!strOld.empty() && RawTextOf(*fresh, e) != strOld) {
            EXPECT_NE(RawTextOf(*pooled, e), strOld) << e;
          }
        }
        fresh->Destroy();
        pooled->Destroy();
      }
    }
  }
}

}  // namespace

namespace {

// A hot-spots card always shows its time panel: bound again to an item
// without a bottom-right text it shows no time, not the previous item's.
TEST_F(MovieTemplateContentTest, ARecycledHotSpotsCardShowsNoTimeOfItsPreviousItem) {
  struct Case {
    const char* name;
    const wchar_t* right;   // of the second item
    const wchar_t* right2;  // of the second item
    const wchar_t* time;    // shown in the time panel
  };
  // HotSpots_bottom_right is used when it has a text, and HotSpots_bottom_right2 steps in when the
  // first is empty. With both empty the time is an empty text, not 00:00.
  const Case cases[] = {
      {"no bottom-right text", L"", L"", L""},
      {"its own bottom-right text", L"01:00", L"", L"01:00"},
      {"its own second bottom-right text", L"", L"02:00", L"02:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spFirst = MakeItem(L"c1");
    spFirst->SetString(L"HotSpots_bottom_right", L"03:20");
    auto card = MakeCard(30, spFirst);
    card->RefreshContent(TRUE);
    ASSERT_NE(card->GetElement(CE_TimePanel), nullptr);
    // The old time must be there before the rebinding, or the first row's empty text would not
    // show that it was cleared.
    ASSERT_EQ(TextOf(card->GetElement(CE_txtTime)), L"03:20");
    CComPtr<IRkData> spSecond = MakeItem(L"c2");
    // Both keys are set in each row, even to an empty string, so the first row tests empty values
    // and not absent keys.
    spSecond->SetString(L"HotSpots_bottom_right", c.right);
    spSecond->SetString(L"HotSpots_bottom_right2", c.right2);
    card->ResetChannelList(spSecond, -1, -1, &m_page, &m_column, FALSE);
    // The panel must stay visible even in the row without a time, so only its text may be cleared.
    EXPECT_FALSE(IsHidden(card->GetElement(CE_TimePanel)));
    EXPECT_EQ(TextOf(card->GetElement(CE_txtTime)), c.time);
    card->Destroy();
  }
}

}  // namespace
