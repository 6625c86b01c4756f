// The sports and game lists' row: both designs against the golden dump, the
// names the lists and the drawing find, what starts hidden, the grids'
// columns and a build that stops.
#include "LiveLists/UISportsAndGameLiveItemFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "com/Text.h"
#include "LiveLists/SportsAndGameLiveItemFrame.h"
#include "pw/Pw.h"
#include "pw/PwKindsImpl.h"
#include "pw/PwNode.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ParentFrameFixture.h"

using ui::UISportsAndGameLiveItemFrame;
using Row = UISportsAndGameLiveItemFrame;

namespace {

const std::string kGolden =
    std::string(LX_SOURCE_DIR) + "/tests/LiveLists/UISportsAndGameLiveItemFrame.golden.txt";

class UISportsAndGameLiveItemFrameTest : public lx::testing::ParentFrameFixture {
 protected:
  UISportsAndGameLiveItemFrameTest() : ParentFrameFixture(1000, 130) {}
};

CComPtr<IPwElement> Find(IPwElement* p, const wchar_t* pszName) {
  CComPtr<IPwElement> sp;
  if (p) p->FindChild(pszName, &sp);
  return sp;
}

RECT RectOf(IPwElement* p) {
  RECT rc{};
  if (p) p->GetRect(&rc);
  return rc;
}

// Where a share of a width ends, to the nearest pixel.
LONG Edge(LONG width, double share) { return static_cast<LONG>(std::lround(width * share)); }

std::unique_ptr<Row, void (*)(Row*)> NewRow() {
  auto* p = static_cast<Row*>(NewSportsAndGameLiveItemFrame());
  return {p, [](Row* r) {
            if (r) r->Destroy();
          }};
}

TEST_F(UISportsAndGameLiveItemFrameTest, BothDesignsMatchTheGoldenDumpWithTheirStartState) {
  auto row = NewRow();
  ASSERT_TRUE(row);
  EXPECT_FALSE(row->GetRoot());
  ASSERT_EQ(row->Create(m_parent), 1);
  ASSERT_EQ(row->GetElementCount(), 26u);
  struct Case {
    Row::Element element;
    BOOL hidden;
  };
  const Case cases[] = {
      {Row::frame_style_1, FALSE},        {Row::frame_style_2, FALSE},
      {Row::btnPlaying_style_1, TRUE},    {Row::btnFavorite_style_1, TRUE},
      {Row::btnPlaying_style_2, FALSE},   {Row::btnFavorite_style_2, TRUE},
      {Row::imgPlayer1_style_1, FALSE},   {Row::txtVS_style_1, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.element));
    BOOL hidden = !c.hidden;
    ASSERT_TRUE(row->Get(c.element));
    row->Get(c.element)->GetHidden(&hidden);
    EXPECT_EQ(hidden, c.hidden);
  }
  lx::plat::PwLayoutNow();
  const RECT rcRoot = RectOf(row->GetRoot());
  EXPECT_EQ(rcRoot.left, 0);
  EXPECT_EQ(rcRoot.top, 0);
  EXPECT_EQ(rcRoot.bottom - rcRoot.top, 130);
  EXPECT_EQ(rcRoot.right - rcRoot.left, 1000) << "as wide as the list";
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(row->GetRoot(), all), kGolden, {row->GetLayoutName()});
}

TEST_F(UISportsAndGameLiveItemFrameTest, TheListsFindTheirElementsOnlyByTheStyledNames) {
  auto row = NewRow();
  ASSERT_EQ(row->Create(m_parent), 1);
  struct Case {
    const wchar_t* name;
    bool found;
  };
  const Case cases[] = {
      {L"BlankPanel", false},         {L"BlankPanel_style_1", true},  {L"BlankPanel_style_2", true},
      {L"btnFavorite", false},        {L"btnFavorite_style_1", true}, {L"btnFavorite_style_2", true},
      {L"imgPlayer1_style_1", true},  {L"imgPlayer2_style_1", true},  {L"imgVideo_style_2", true},
      {L"imgVideo_style_1", false},   {L"txtSubTitle_style_2", true}, {L"txtTime_style_2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    EXPECT_EQ(static_cast<bool>(Find(row->GetRoot(), c.name)), c.found);
  }
}

TEST_F(UISportsAndGameLiveItemFrameTest, OnlyTheFavouriteOfTheSecondDesignHasASizeAndBothKeepTheirSelectedCaption) {
  auto row = NewRow();
  ASSERT_EQ(row->Create(m_parent), 1);
  struct Case {
    Row::Element button;
    SIZE size;  // its own size; 0 x 0 when none
    const wchar_t* caption;
    const wchar_t* selected;  // empty when none
  };
  const Case cases[] = {
      {Row::btnPlaying_style_1, {0, 0}, L"正在直播", L""},
      {Row::btnFavorite_style_1, {0, 0}, L"赛前提醒我", L"取消提醒"},
      {Row::btnPlaying_style_2, {0, 0}, L"正在直播", L""},
      {Row::btnFavorite_style_2, {107, 28}, L"收藏", L"已加入收藏"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    CComQIPtr<IPwButton> button(row->Get(c.button));
    ASSERT_TRUE(button);
    if (c.size.cx > 0) {
      button->SetHidden(FALSE);
      lx::plat::PwLayoutNow();
      const RECT rc = RectOf(button);
      EXPECT_EQ(rc.right - rc.left, c.size.cx);
      EXPECT_EQ(rc.bottom - rc.top, c.size.cy);
    }
    CComBSTR caption;
    button->GetCaption(&caption);
    EXPECT_EQ(std::wstring(caption), c.caption);
    // Selected, the button shows its selected caption where it has one.
    button->SetChecked(TRUE);
    CComBSTR shown;
    button->GetCaption(&shown);
    EXPECT_EQ(std::wstring(shown), *c.selected ? c.selected : c.caption);
    button->SetChecked(FALSE);
    CComBSTR back;
    button->GetCaption(&back);
    EXPECT_EQ(std::wstring(back), c.caption);
  }
}

TEST_F(UISportsAndGameLiveItemFrameTest, TheSecondFavouriteHasSixFacesOfOneColourAndNoBackground) {
  auto row = NewRow();
  ASSERT_EQ(row->Create(m_parent), 1);
  IPwElement* pButton = row->Get(Row::btnFavorite_style_2);
  auto* button = dynamic_cast<lx::plat::CPwButton*>(lx::plat::NodeOf(pButton));
  ASSERT_TRUE(button);
  CComPtr<IUnknown> spBackground;
  pButton->GetBackground(&spBackground);
  EXPECT_FALSE(spBackground);
  std::vector<IPwColorBrush*> seen;
  for (bool bChecked : {false, true}) {
    for (LONG state : {PwButton_Normal, PwButton_Hover, PwButton_Pressed}) {
      SCOPED_TRACE(testing::Message() << "checked " << bChecked << " state " << state);
      IPwColorBrush* pFill = button->StateFill(state, bChecked);
      ASSERT_TRUE(pFill);
      DWORD argb = 0;
      pFill->GetColor(&argb);
      EXPECT_EQ(argb, 0x19FFFFFFu);
      for (LONG nSlot : {76, 74}) {
        PwSlotValue v;
        ASSERT_EQ(pFill->GetSlot(nSlot, &v), S_OK);
        EXPECT_EQ(v.nValue, 2);
      }
      EXPECT_EQ(std::find(seen.begin(), seen.end(), pFill), seen.end()) << "a brush of its own";
      seen.push_back(pFill);
    }
  }
  // The first design's favourite keeps its pictures.
  auto* first = dynamic_cast<lx::plat::CPwButton*>(lx::plat::NodeOf(row->Get(Row::btnFavorite_style_1)));
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->StateFill(PwButton_Normal, false));
}

// The selected look's icons of both favourite buttons are image brushes of
// their own: 30 image brushes a row, the last the second favourite's
// selected pressed icon.
TEST_F(UISportsAndGameLiveItemFrameTest, BothFavouritesTakeTheirSelectedIconsAsImageBrushesThirtyARow) {
  const std::wstring kLive = L"@lumenkitres:VideoStorePanel\\\\live\\\\";
  {
    auto row = NewRow();
    ASSERT_EQ(row->Create(m_parent), 1);
    struct Case {
      Row::Element button;
      LONG state;
      const wchar_t* icon;
    };
    const Case cases[] = {
        {Row::btnFavorite_style_1, PwButton_Normal, L"btn_sport_follow_select_normal_icon.svg"},
        {Row::btnFavorite_style_1, PwButton_Hover, L"btn_sport_follow_select_hover_icon.svg"},
        {Row::btnFavorite_style_1, PwButton_Pressed, L"btn_sport_follow_select_down_icon.svg"},
        {Row::btnFavorite_style_2, PwButton_Normal, L"btn_follow_select_normal_icon.svg"},
        {Row::btnFavorite_style_2, PwButton_Hover, L"btn_follow_select_hover_icon.svg"},
        {Row::btnFavorite_style_2, PwButton_Pressed, L"btn_follow_select_down_icon.svg"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.button) << " state " << c.state);
      auto* button = dynamic_cast<lx::plat::CPwButton*>(lx::plat::NodeOf(row->Get(c.button)));
      ASSERT_TRUE(button);
      EXPECT_EQ(button->CheckedIcon(c.state), kLive + c.icon);
    }
  }
  struct Case {
    const char* what;
    int skip;  // image brushes made before the one that fails
    int result;
    const wchar_t* pressedIcon;  // the second favourite's selected pressed icon
  };
  const Case cases[] = {
      {"the 30th fails", 29, 0, L""},
      {"there is no 31st", 30, 1, L"btn_follow_select_down_icon.svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::PwFailCreate(__uuidof(IPwImageBrush), c.skip);
    auto row = NewRow();
    EXPECT_EQ(row->Create(m_parent), c.result);
    lx::plat::PwResetCreateFailures();
    auto* button = dynamic_cast<lx::plat::CPwButton*>(lx::plat::NodeOf(row->Get(Row::btnFavorite_style_2)));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->CheckedIcon(PwButton_Hover), kLive + L"btn_follow_select_hover_icon.svg");
    EXPECT_EQ(button->CheckedIcon(PwButton_Pressed), *c.pressedIcon ? kLive + c.pressedIcon : std::wstring());
  }
}

TEST_F(UISportsAndGameLiveItemFrameTest, TheGridsShareTheRowAsSixtyFiveToThirtyFiveAndAsThirtyFiveThirtyThirtyFive) {
  auto row = NewRow();
  ASSERT_EQ(row->Create(m_parent), 1);
  lx::plat::PwLayoutNow();
  // The blank panel is the row less 20 each side, 2 above and 18 below.
  const RECT rcGrid1 = RectOf(row->Get(Row::gdContainer_style_1));
  const LONG w = rcGrid1.right - rcGrid1.left;
  EXPECT_EQ(w, 1000 - 40);
  EXPECT_EQ(rcGrid1.bottom - rcGrid1.top, 130 - 20);
  struct Case {
    const wchar_t* cell;
    LONG left, width;
  };
  const LONG w2 = RectOf(row->Get(Row::gdContainer_style_2)).right - RectOf(row->Get(Row::gdContainer_style_2)).left;
  const Case cases[] = {
      {L"frmTitle_style_1", 0, Edge(w, 0.65)},
      {L"__Frame_1", Edge(w, 0.65), w - Edge(w, 0.65)},
      {L"frmTitle_style_2", 0, Edge(w2, 0.35)},
      {L"__Frame_4", Edge(w2, 0.35), Edge(w2, 0.65) - Edge(w2, 0.35)},
      {L"__Frame_5", Edge(w2, 0.65), w2 - Edge(w2, 0.65)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.cell));
    const RECT rc = RectOf(Find(row->GetRoot(), c.cell));
    EXPECT_EQ(rc.left, c.left);
    EXPECT_EQ(rc.right - rc.left, c.width);
    EXPECT_EQ(rc.bottom - rc.top, 130 - 20) << "the one row takes the whole height";
  }
}

TEST_F(UISportsAndGameLiveItemFrameTest, AFailedButtonEndsTheBuildAndTheRowKeepsWhatWasMade) {
  lx::plat::PwFailCreate(__uuidof(IPwButton), 1);  // "btnPlaying_style_1" is made, "btnFavorite_style_1" fails
  auto row = NewRow();
  EXPECT_EQ(row->Create(m_parent), 0);
  EXPECT_TRUE(row->GetRoot());
  EXPECT_TRUE(row->Get(Row::btnPlaying_style_1));
  EXPECT_FALSE(row->Get(Row::btnFavorite_style_1));
  EXPECT_FALSE(row->Get(Row::frame_style_2));
}

TEST_F(UISportsAndGameLiveItemFrameTest, ANeverBuiltRowGoesWithoutTouchingAnything) {
  auto row = NewRow();
  ASSERT_TRUE(row);
  EXPECT_FALSE(row->GetRoot());
  LONG before = 0;
  m_parent->GetChildCount(&before);
  row.reset();
  LONG after = 0;
  m_parent->GetChildCount(&after);
  EXPECT_EQ(before, after);
}

}  // namespace
