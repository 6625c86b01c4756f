// The live page's layout: its tree against the golden dump, what shows at the
// start, the header grid's columns and a build that stops at a failed list.
#include "LiveLists/UILiveListFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ParentFrameFixture.h"

using ui::UILiveListFrame;

namespace {

const std::string kGolden = std::string(LX_SOURCE_DIR) + "/tests/LiveLists/UILiveListFrame.golden.txt";

class UILiveListFrameTest : public lx::testing::ParentFrameFixture {
 protected:
  UILiveListFrameTest() : ParentFrameFixture(1200, 700) {}
};

BOOL Hidden(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetHidden(&b);
  return b;
}

// The element of that name anywhere below p.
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

TEST_F(UILiveListFrameTest, TreeMatchesTheGoldenDumpAndOnlyTheSportsListShowsAtTheStart) {
  auto frame = lx_meta::pw::MakeUIElement<UILiveListFrame>();
  EXPECT_FALSE(frame->GetRoot()) << "nothing before the build";
  ASSERT_EQ(frame->Create(m_parent), 1);
  ASSERT_EQ(frame->GetElementCount(), 6u);
  EXPECT_TRUE(Hidden(frame->GetRoot())) << "the page shows itself";
  struct Case {
    UILiveListFrame::Element element;
    BOOL hidden;
  };
  const Case cases[] = {{UILiveListFrame::btn_Sports, FALSE}, {UILiveListFrame::btn_Game, FALSE},
                        {UILiveListFrame::SportsListView, FALSE}, {UILiveListFrame::GameListView, TRUE},
                        {UILiveListFrame::frmLiveContainer, TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.element));
    ASSERT_TRUE(frame->Get(c.element));
    EXPECT_EQ(Hidden(frame->Get(c.element)), c.hidden);
  }
  // Neither tab is selected; both keep their caption selected or not.
  for (auto e : {UILiveListFrame::btn_Sports, UILiveListFrame::btn_Game}) {
    CComQIPtr<IPwButton> button(frame->Get(e));
    ASSERT_TRUE(button);
    BOOL checked = TRUE;
    button->GetChecked(&checked);
    EXPECT_FALSE(checked);
    CComBSTR before, after;
    button->GetCaption(&before);
    // The selected caption is set, to the same text.
    PwSlotValue selected;
    EXPECT_EQ(button->GetSlot(282, &selected), S_OK);
    EXPECT_EQ(selected.kind, PwSlotValue::Text);
    EXPECT_EQ(selected.text, std::wstring(before));
    button->SetChecked(TRUE);
    button->GetCaption(&after);
    EXPECT_EQ(std::wstring(before), std::wstring(after));
    button->SetChecked(FALSE);
  }
  frame->GetRoot()->SetHidden(FALSE);
  lx::plat::PwLayoutNow();
  // The tab bar is 60 high and the lists start 20 below it, as wide as the page.
  const RECT rcContent = RectOf(Find(frame->GetRoot(), L"__Frame_2"));
  EXPECT_EQ(rcContent.top, 80);
  EXPECT_EQ(rcContent.right - rcContent.left, 1200);
  const RECT rcList = RectOf(frame->Get(UILiveListFrame::SportsListView));
  EXPECT_EQ(rcList.right - rcList.left, 1200);
  EXPECT_EQ(rcList.bottom - rcList.top, 700 - 80);
  EXPECT_EQ(RectOf(Find(frame->GetRoot(), L"__StackPanel_1")).left, 17);
  EXPECT_EQ(RectOf(frame->Get(UILiveListFrame::btn_Game)).left, RectOf(frame->Get(UILiveListFrame::btn_Sports)).right)
      << "side by side";
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(frame->GetRoot(), all), kGolden, {frame->GetLayoutName()});
}

TEST_F(UILiveListFrameTest, TheTVHeaderIsAGridOfThirtyThirtyAndFortyPerCent) {
  auto frame = lx_meta::pw::MakeUIElement<UILiveListFrame>();
  ASSERT_EQ(frame->Create(m_parent), 1);
  frame->GetRoot()->SetHidden(FALSE);
  frame->Get(UILiveListFrame::frmLiveContainer)->SetHidden(FALSE);
  lx::plat::PwLayoutNow();
  CComPtr<IPwElement> grid = Find(frame->GetRoot(), L"__GridPanel_1");
  ASSERT_TRUE(grid);
  const RECT rcGrid = RectOf(grid);
  const LONG width = rcGrid.right - rcGrid.left;
  EXPECT_EQ(width, 1200 - 40) << "the page's width less 20 each side";
  EXPECT_EQ(rcGrid.bottom - rcGrid.top, 30);
  struct Case {
    const wchar_t* name;
    LONG left;  // of its cell, relative to the grid, before its own margin
  };
  const Case cases[] = {{L"__IPwStatic_1", 0}, {L"__IPwStatic_2", width * 3 / 10}, {L"__Frame_3", width * 6 / 10}};
  const LONG margins[] = {30, 0, 0};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(lx::WideToUtf8(cases[i].name));
    CComPtr<IPwElement> cell = Find(grid, cases[i].name);
    ASSERT_TRUE(cell);
    EXPECT_EQ(RectOf(cell).left, cases[i].left + margins[i]);
  }
  CComPtr<IPwElement> third = Find(grid, L"__Frame_3");
  EXPECT_EQ(RectOf(third).right - RectOf(third).left, width - width * 6 / 10);
  // The divider: 1 x 30 at the third column's top left.
  CComPtr<IPwElement> divider = Find(grid, L"__Frame_4");
  ASSERT_TRUE(divider);
  const RECT rcDivider = RectOf(divider);
  EXPECT_EQ(rcDivider.left, 0);
  EXPECT_EQ(rcDivider.top, 0);
  EXPECT_EQ(rcDivider.right, 1);
  EXPECT_EQ(rcDivider.bottom, 30);
}

// The grid gets its row and columns as arrays of records, and each header
// cell keeps its own column when another one is hidden.
TEST_F(UILiveListFrameTest, TheHeaderGridTakesRecordArraysAndItsCellsTheirOwnColumns) {
  auto frame = lx_meta::pw::MakeUIElement<UILiveListFrame>();
  ASSERT_EQ(frame->Create(m_parent), 1);
  CComPtr<IPwElement> grid = Find(frame->GetRoot(), L"__GridPanel_1");
  ASSERT_TRUE(grid);
  struct Def {
    LONG nSlot;
    const wchar_t* key;
    std::vector<std::pair<int, double>> records;
  };
  const Def defs[] = {{262, L"height", {{0, 30.0}}}, {264, L"width", {{1, 0.3}, {1, 0.3}, {1, 0.4}}}};
  for (const Def& d : defs) {
    SCOPED_TRACE(d.nSlot);
    PwSlotValue v;
    ASSERT_EQ(grid->GetSlot(d.nSlot, &v), S_OK);
    ASSERT_EQ(v.kind, PwSlotValue::Object);
    CComQIPtr<IRkArray> array(v.object.p);
    ASSERT_TRUE(array);
    ASSERT_EQ(array->GetCount(), static_cast<int>(d.records.size()));
    for (int i = 0; i < array->GetCount(); ++i) {
      CComPtr<IRkData> rec;
      ASSERT_EQ(array->GetData(i, &rec), S_OK);
      int nMode = -1;
      double dSize = -1.0;
      rec->GetInt(L"sizeMode", &nMode, -1);
      rec->GetDouble(d.key, &dSize, -1.0);
      EXPECT_EQ(nMode, d.records[std::size_t(i)].first) << i;
      EXPECT_DOUBLE_EQ(dSize, d.records[std::size_t(i)].second) << i;
    }
  }
  frame->GetRoot()->SetHidden(FALSE);
  Find(frame->GetRoot(), L"frmLiveContainer")->SetHidden(FALSE);
  Find(grid, L"__IPwStatic_1")->SetHidden(TRUE);
  lx::plat::PwLayoutNow();
  EXPECT_EQ(RectOf(Find(grid, L"__IPwStatic_2")).left, 1160 * 3 / 10);
  EXPECT_EQ(RectOf(Find(grid, L"__Frame_3")).left, 1160 * 6 / 10);
}

TEST_F(UILiveListFrameTest, AFailedListEndsTheBuildAndKeepsWhatWasMade) {
  lx::plat::PwFailCreate(__uuidof(IPwListView), 1);  // "SportsListView" is made, "GameListView" fails
  auto frame = lx_meta::pw::MakeUIElement<UILiveListFrame>();
  EXPECT_EQ(frame->Create(m_parent), 0);
  EXPECT_TRUE(frame->GetRoot());
  EXPECT_TRUE(frame->Get(UILiveListFrame::btn_Game));
  EXPECT_TRUE(frame->Get(UILiveListFrame::SportsListView));
  EXPECT_FALSE(frame->Get(UILiveListFrame::GameListView));
  EXPECT_FALSE(frame->Get(UILiveListFrame::frmLiveContainer));
}

TEST_F(UILiveListFrameTest, ABuildUnderAParentInAnUpdateBatchLeavesTheBatchOpen) {
  m_parent->BeginUpdate();
  auto frame = lx_meta::pw::MakeUIElement<UILiveListFrame>();
  ASSERT_EQ(frame->Create(m_parent), 1);
  BOOL updating = FALSE;
  m_parent->IsUpdating(&updating);
  EXPECT_TRUE(updating);
  EXPECT_EQ(m_parent->EndUpdate(), S_OK);
  EXPECT_EQ(m_parent->EndUpdate(), S_FALSE) << "the build closed only what it opened";
}

}  // namespace

namespace {

class UILiveListFrameWithoutParentTest : public lx::testing::ParentFrameFixture {};

TEST_F(UILiveListFrameWithoutParentTest, WithoutAParentTheSameTreeIsBuiltAttachedToNothing) {
  auto frame = lx_meta::pw::MakeUIElement<UILiveListFrame>();
  ASSERT_EQ(frame->Create(nullptr), 1);
  ASSERT_TRUE(frame->GetRoot());
  CComPtr<IPwElement> parent;
  EXPECT_EQ(frame->GetRoot()->GetParent(&parent), S_FALSE);
  EXPECT_FALSE(parent);
  for (std::size_t i = 0; i < frame->GetElementCount(); ++i) EXPECT_TRUE(frame->GetElement(i)) << i;
  frame->GetRoot()->Destroy();
}

}  // namespace
