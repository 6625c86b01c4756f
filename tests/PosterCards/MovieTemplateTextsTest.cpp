// The poster card's texts: the count and duration formatters, the whole-text
// number readers, the score digits and the expectation thermometer, the
// update-line rule, the kind-52/53 play line and the hot-spots bottom line.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "com/Text.h"
#include "PosterCards/CardTestSupport.h"
#include "win/CrtRandom.h"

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

// Adds nothing to ContentCardFixture but a suite name; MakeCard, m_page and m_column come from the
// base. The two MovieTemplateFormatters tests use plain TEST, since they call free functions and
// need no card.
class MovieTemplateTextsTest : public lx::testing::ContentCardFixture {};

TEST(MovieTemplateFormatters, CountAndDurationTexts) {
  struct Case {
    long long n;
    const wchar_t* count;
    const wchar_t* duration;
  };
  // From 10000 on, a count is shown in units of 万 with one decimal, so 12345 gives 1.2万. A
  // duration gains its hour field at 3600, and hours are neither wrapped at 24 nor held to two
  // digits: 449000 is 124*3600 + 43*60 + 20, so 124:43:20. A negative number keeps its sign as a
  // count but is 00:00 as a duration.
  const Case kCases[] = {
      {-5, L"-5", L"00:00"},      {0, L"0", L"00:00"},           {59, L"59", L"00:59"},
      {3600, L"3600", L"01:00:00"}, {3725, L"3725", L"01:02:05"}, {9999, L"9999", L"02:46:39"},
      {10000, L"1.0万", L"02:46:40"}, {12345, L"1.2万", L"03:25:45"}, {449000, L"44.9万", L"124:43:20"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.n);
    CString strCount, strDuration;
    FormatCountText(strCount, c.n);
    FormatDurationText(strDuration, c.n);
    EXPECT_EQ(strCount.str(), c.count);
    EXPECT_EQ(strDuration.str(), c.duration);
  }
}

TEST(MovieTemplateFormatters, WholeTextNumbers) {
  const double kInf = std::numeric_limits<double>::infinity();
  // The two parsers have separate answers because their ranges differ: 1e39 is finite as a double
  // but past the largest float, so the single one gives infinity. Trailing text, even one space,
  // makes the whole text count as 0.
  struct Case {
    const wchar_t* text;
    double d;  // the double parser's answer
    float f;   // the single one's
  };
  // An overflow is the infinity its caller clamps; NaN is 0.
  const Case kCases[] = {
      {L"8.5", 8.5, 8.5f},   {L"8.5分", 0.0, 0.0f},  {L"8.5 ", 0.0, 0.0f}, {L"", 0.0, 0.0f},
      {L"abc", 0.0, 0.0f},   {L"-2", -2.0, -2.0f},   {L"1e39", 1e39, static_cast<float>(kInf)},
      {L"1e999", kInf, static_cast<float>(kInf)},  {L"-1e999", -kInf, -static_cast<float>(kInf)},
      {L"inf", kInf, static_cast<float>(kInf)},    {L"nan", 0.0, 0.0f}, {L"-nan", 0.0, 0.0f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text));
    // Exact comparison holds because each expected value is the nearest one to the same decimal
    // text, and equal infinities compare equal. A NaN answer would fail here, as it equals
    // nothing, not even itself.
    EXPECT_EQ(ParseWholeDouble(c.text), c.d);
    EXPECT_EQ(ParseWholeFloat(c.text), c.f);
  }
  EXPECT_DOUBLE_EQ(ParseWholeDouble(nullptr), 0.0);
  // This is 2^64 - 1, the largest unsigned 64-bit value; a formatter going through a signed type
  // would print -1.
  EXPECT_EQ(FormatUnsignedDecimal(18446744073709551615ull).str(), L"18446744073709551615");
}

TEST_F(MovieTemplateTextsTest, ScoreDigitsShowOnlyForAWholeNumberAboveZero) {
  struct Case {
    const wchar_t* score;
    const wchar_t* whole;  // null: the panel is hidden and both texts empty
    const wchar_t* tenth;
  };
  // Digits are cut, not rounded, and held below 10: 9.96 shows 9.9, while 10 and the infinity from
  // 1e999 are clamped to 9.9. The rule is above zero, not above a tenth, so 0.05 still shows the
  // panel, as 0.0.
  const Case kCases[] = {
      {L"8.7", L"8.", L"7"}, {L"10", L"9.", L"9"},   {L"9.96", L"9.", L"9"}, {L"0.05", L"0.", L"0"},
      {L"0", nullptr, nullptr}, {L"abc", nullptr, nullptr}, {L"8.5分", nullptr, nullptr}, {L"", nullptr, nullptr},
      {L"1e999", L"9.", L"9"},  {L"nan", nullptr, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.score));
    CComPtr<IRkData> item = MakeItem(L"c1");
    // The panel is asked for in each case, so whether it ends up hidden depends on the score text
    // alone.
    item->SetString(L"scorepanel", L"1");
    item->SetString(L"score", c.score);
    auto card = MakeCard(2, item);
    card->RefreshContent(TRUE);
    IPwElement* pPanel = card->GetElement(CE_ScorePanel);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(IsHidden(pPanel), c.whole == nullptr);
    // The text elements exist even when the panel is hidden, and must then be empty, so that no
    // digits stay behind in a card that is bound again.
    EXPECT_EQ(TextOf(card->GetElement(CE_txtScore1)), c.whole ? c.whole : L"");
    EXPECT_EQ(TextOf(card->GetElement(CE_txtScore2)), c.tenth ? c.tenth : L"");
    EXPECT_FALSE(card->IsScorePanelPending());
    card->Destroy();
  }
}

TEST_F(MovieTemplateTextsTest, ExpectationPanelShowsThePercentAndThermometerStep) {
  struct Case {
    const wchar_t* num;  // the server's text; null: the integer n is stored instead
    int n;
    const wchar_t* text;
    int step;
  };
  // The percent is clamped to 0..100 and the thermometer goes by the nearest ten: 87 picks step
  // 90, 95 picks 100, 4 picks 0. Text must be a whole integer, so 8.7 and 87人 both count as 0.
  const Case kCases[] = {
      {nullptr, 87, L"87%", 90}, {nullptr, 135, L"100%", 100}, {nullptr, 4, L"4%", 0}, {nullptr, -3, L"0%", 0},
      {nullptr, 95, L"95%", 100}, {L"87", 0, L"87%", 90},       {L"135", 0, L"100%", 100}, {L"4", 0, L"4%", 0},
      {L"-3", 0, L"0%", 0},       {L"87人", 0, L"0%", 0},       {L"8.7", 0, L"0%", 0},     {L"", 0, L"0%", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.num ? lx::WideToUtf8(c.num) : std::to_string(c.n));
    CComPtr<IRkData> item = MakeItem(L"c1");
    item->SetString(L"expectpanel", L"1");
    item->SetString(L"scorepanel", L"1");
    // The same field may be stored as text or as an integer, and both must read alike: "87" and 87
    // each give 87% and step 90.
    if (c.num)
      item->SetString(L"movie_num", c.num);
    else
      item->SetInt(L"movie_num", c.n);
    auto card = MakeCard(2, item);
    card->RefreshContent(TRUE);
    IPwElement* pRoot = card->GetRootByKind();
    EXPECT_FALSE(IsHidden(card->GetElement(CE_ExpectPanel)));
    EXPECT_FALSE(IsHidden(card->GetElement(CE_imgMask)));
    // Both panels are asked for, yet only the expectation panel may show. The score panel may not
    // have been built at all, so null passes as well as hidden.
    EXPECT_TRUE(card->GetElement(CE_ScorePanel) == nullptr || IsHidden(card->GetElement(CE_ScorePanel)));
    EXPECT_EQ(TextOf(FindIn(pRoot, L"txtExpect")), c.text);
    EXPECT_EQ(ImageOf(FindIn(pRoot, L"imageExpect")),
              L"@lumenkitres:videostorepanel\\notice\\bg_thermometer_" + std::to_wstring(c.step) + L".svg");
    card->Destroy();
  }
}

TEST_F(MovieTemplateTextsTest, UpdateLineFollowsTheRecommendationFlagAndType) {
  struct Case {
    const wchar_t* recFlag;  // null: absent (counts as recommended)
    const wchar_t* type;
    const wchar_t* expected;
  };
  // Type 2 takes episode_updated and type 10 takes publish_date, the latter with either flag. Type
  // 1 shows the subtitle only when the flag is "0", and an empty type shows nothing even then.
  const Case kCases[] = {
      {nullptr, L"2", L"更新至10集"}, {L"1", L"10", L"20240101期"}, {L"0", L"10", L"20240101期"},
      {L"0", L"1", L"副标题"},        {L"1", L"1", L""},             {L"0", L"", L""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.type));
    CComPtr<IRkData> item = MakeItem(L"c1");
    if (c.recFlag) item->SetString(L"_rec_flag", c.recFlag);
    item->SetString(L"type", c.type);
    // The item carries all three texts in each case, so a line taken from the wrong field shows up
    // as a wrong text and not as an empty one.
    item->SetString(L"episode_updated", L"更新至10集");
    item->SetString(L"publish_date", L"20240101期");
    item->SetString(L"subtitle", L"副标题");
    auto card = MakeCard(36, item);
    card->RefreshContent(TRUE);
    IPwElement* pInfo = card->GetElement(CE_txtUpdateInfo);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(TextOf(pInfo), c.expected);
    EXPECT_EQ(ToolTipOf(pInfo), c.expected);
    card->Destroy();
  }
}

TEST_F(MovieTemplateTextsTest, TitleAndSecondLineAreTextAndToolTip) {
  CComPtr<IRkData> item = MakeItem(L"c1");
  item->SetString(L"title", L"热播电视剧 1");
  item->SetString(L"second_title", L"第1集");
  auto card = MakeCard(2, item);
  card->RefreshContent(TRUE);
  EXPECT_EQ(TextOf(card->GetElement(CE_txtTitle)), L"热播电视剧 1");
  EXPECT_EQ(ToolTipOf(card->GetElement(CE_txtTitle)), L"热播电视剧 1");
  EXPECT_EQ(TextOf(card->GetElement(CE_txtSubtitle)), L"第1集");
  // The secondary line must be written by the time RefreshContent returns, with nothing left for a
  // later pass.
  EXPECT_FALSE(card->IsSubTextPending());
  // Column mode 57 keeps the secondary line of the earlier item.
  m_column.mode = 57;
  CComPtr<IRkData> next = MakeItem(L"c2");
  next->SetString(L"title", L"第二部");
  next->SetString(L"second_title", L"第9集");
  // Binds the same card to another item. The column is passed by address, so the mode set just
  // above is in force: the title changes to 第二部 while 第1集 stays, although the new item says 第9集.
  card->ResetChannelList(next, -1, -1, &m_page, &m_column, FALSE);
  EXPECT_EQ(TextOf(card->GetElement(CE_txtTitle)), L"第二部");
  EXPECT_EQ(TextOf(card->GetElement(CE_txtSubtitle)), L"第1集");
  // The same card bound in another column writes its secondary line again.
  m_column.mode = 1;
  CComPtr<IRkData> third = MakeItem(L"c3");
  third->SetString(L"second_title", L"第3集");
  card->ResetChannelList(third, -1, -1, &m_page, &m_column, FALSE);
  EXPECT_EQ(TextOf(card->GetElement(CE_txtSubtitle)), L"第3集");
}

// Kinds 1 and 2: a title without a second line may take two lines, one
// when it fits in one at the title's size; with a second line always one.
TEST_F(MovieTemplateTextsTest, TitleLinesOfTheMovieCardsFollowTheSecondLineAndTheTitlesHeight) {
  struct Case {
    int nKind;
    const wchar_t* title;
    const wchar_t* second;
    LONG lines;
  };
  // Too long for one line of 170, so for this title only the second line decides between one line
  // and two.
  const wchar_t* kLong = L"一个很长很长很长很长很长很长很长很长很长很长很长很长的标题";
  const Case kCases[] = {
      {1, L"短标题", L"", 1}, {1, kLong, L"", 2}, {1, kLong, L"第1集", 1},
      {2, L"短标题", L"", 1}, {2, kLong, L"", 2}, {2, kLong, L"第1集", 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.nKind << " " << lx::WideToUtf8(c.title) << " " << lx::WideToUtf8(c.second));
    CComPtr<IRkData> item = MakeItem(L"c1");
    item->SetString(L"title", c.title);
    item->SetString(L"second_title", c.second);
    auto card = MakeCard(c.nKind, item);
    card->RefreshContent(TRUE);
    IPwElement* pTitle = card->GetElement(CE_txtTitle);
    ASSERT_NE(pTitle, nullptr);
    EXPECT_EQ(SlotOf(pTitle, PwSlot::StaticLines), c.lines);
    // The line width is the same for both kinds, whatever the number of lines.
    EXPECT_EQ(SlotOf(pTitle, PwSlot::StaticLineWidth), 170);
    card->Destroy();
  }
}

TEST_F(MovieTemplateTextsTest, FeedCardsShowTheirPlayLine) {
  lx::plat::SetCrtRandomSource([] { return 27; });
  struct Case {
    int kind;
    const wchar_t* third;
    const wchar_t* text;
    bool hidden;
  };
  // Kind 52 reads the text as a duration and hides the line when it comes to zero, with 00:00
  // still written. Kind 53 reads a count and stays shown: bad text such as 12x gives 0, and only
  // an empty text takes the random digit. 1e19 is above 9223372036854775807, so it is held there;
  // divided by 10000 and rounded to one decimal, that reads 922337203685477.6万.
  const Case kCases[] = {
      {52, L"3725", L"01:02:05", false}, {52, L"3725a", L"00:00", true}, {52, L"0", L"00:00", true},
      {53, L"449000", L"44.9万", false}, {53, L"", L"7", false},          {53, L"12x", L"0", false},
      // A count past 64 bits shows as the largest one, never wrapped to a negative.
      {53, L"1e19", L"922337203685477.6万", false}, {53, L"1e39", L"922337203685477.6万", false},
      {53, L"nan", L"0", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << lx::WideToUtf8(c.third));
    CComPtr<IRkData> item = MakeItem(L"c1");
    item->SetString(L"third_title", c.third);
    auto card = MakeCard(c.kind, item);
    card->RefreshContent(TRUE);
    IPwElement* pTime = card->GetElement(CE_playTime);
    ASSERT_NE(pTime, nullptr);
    EXPECT_EQ(TextOf(pTime), c.text);
    EXPECT_EQ(IsHidden(pTime), c.hidden);
    card->Destroy();
  }
}

TEST_F(MovieTemplateTextsTest, HotSpotsBottomLine) {
  lx::plat::SetCrtRandomSource([] { return 13; });
  struct Case {
    const wchar_t* left;
    const wchar_t* right;
    const wchar_t* right2;
    const wchar_t* page;
    const wchar_t* count;  // null: hidden
    const wchar_t* time;   // null: no time panel shown
  };
  // An empty or "0" play count is replaced by a random one, here 3 from the fixed draw 13. The
  // time comes from HotSpots_bottom_right, or from HotSpots_bottom_right2 when the first is empty.
  // The account_page page hides the count but keeps the time.
  const Case kCases[] = {
      {L"1234", L"03:20", L"", L"tv", L"1234 次播放", L"03:20"},
      {L"", L"", L"01:00", L"tv", L"3 次播放", L"01:00"},
      {L"0", L"", L"", L"tv", L"3 次播放", nullptr},
      {L"99", L"05:00", L"", L"account_page", nullptr, L"05:00"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.left));
    CComPtr<IRkData> item = MakeItem(L"c1");
    item->SetString(L"HotSpots_bottom_left", c.left);
    item->SetString(L"HotSpots_bottom_right", c.right);
    item->SetString(L"HotSpots_bottom_right2", c.right2);
    // Declared before the card because the card is given its address; locals go in reverse order,
    // so the page outlives the card.
    lx::testing::FakePageCallBack page(c.page);
    auto card = MakeCard(30, item, &page);
    card->RefreshContent(TRUE);
    IPwElement* pCount = card->GetElement(CE_txtPlayCnt);
    ASSERT_NE(pCount, nullptr);
    EXPECT_EQ(IsHidden(pCount), c.count == nullptr);
    if (c.count) { EXPECT_EQ(TextOf(pCount), c.count); }
    IPwElement* pPanel = card->GetElement(CE_TimePanel);
    if (c.time) {
      ASSERT_NE(pPanel, nullptr);
      EXPECT_FALSE(IsHidden(pPanel));
      EXPECT_EQ(TextOf(card->GetElement(CE_txtTime)), c.time);
    }
    EXPECT_FALSE(card->IsHotSpotsTextPending());
    card->Destroy();
  }
}

}  // namespace
