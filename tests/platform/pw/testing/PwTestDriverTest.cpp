// The input driver (hover chain, click, wheel, keys) and the tree dump.
#include "../PwTestSupport.h"
#include "com/Text.h"
#include "pw/PwInput.h"
#include "pw/testing/PwTestDriver.h"

using namespace pwtest;

namespace {

// Fixture for all the tests below: one small tree with a shared recorder on its five elements. The
// recorder writes each event to m_log as "ev:id:name", so an expected vector checks both which
// events came and their order. In the logs 4103 is the pointer entering, 4104 leaving, 290 a
// button click and 4099 a plain click.
class PwTestDriverTest : public PwFixture {
 protected:
  void SetUp() override {
    // The base fixture goes up before the tree is made and, in TearDown, comes down after the tree
    // is destroyed.
    PwFixture::SetUp();
    // root 300x200 { left 100x200 { a 50x50, b 50x50 at 0,100 }, right 100x200 at 200,0 }
    m_root = Make<IPwFrame>(nullptr, L"root");
    m_root->SetSize(300, 200);
    m_left = Make<IPwFrame>(m_root, L"left");
    m_left->SetSize(100, 200);
    m_a = Make<IPwFrame>(m_left, L"a");
    m_a->SetSize(50, 50);
    m_b = Make<IPwButton>(m_left, L"b");
    m_b->SetSize(50, 50);
    m_b->SetPos(0, 100);
    m_right = Make<IPwFrame>(m_root, L"right");
    m_right->SetSize(100, 200);
    // Anchored by its top right corner, a 100 wide frame in the 300 wide root begins at x = 300 -
    // 100 = 200.
    m_right->SetAnchor(L"TOPRIGHT");
    m_ev = MakeStub<CEventRecorder>(&m_log, L"ev");
    for (IPwElement* e : {static_cast<IPwElement*>(m_root), static_cast<IPwElement*>(m_left),
                          static_cast<IPwElement*>(m_a), static_cast<IPwElement*>(m_b),
                          static_cast<IPwElement*>(m_right)}) {
      CComQIPtr<IPwEventSupporter> sup(e);
      // Click is left out on purpose of these ids: tests that need it attach recorders of their
      // own, which log to vectors of their own and not to m_log.
      for (LONG id : {PwEvent::PointerEnter, PwEvent::PointerLeave, PwEvent::ButtonClick}) sup->AddEventListener(id, m_ev);
    }
  }
  // The CComPtr members let go only when the fixture object is destroyed, which is after TearDown.
  // The tree is therefore destroyed by hand here, while the base fixture is still up.
  void TearDown() override {
    m_root->Destroy();
    PwFixture::TearDown();
  }
  // Declared before the recorder that holds its address, so it is destroyed after that member.
  std::vector<std::wstring> m_log;
  CComPtr<CEventRecorder> m_ev;
  CComPtr<IPwFrame> m_root, m_left, m_a, m_right;
  CComPtr<IPwButton> m_b;
};

// Each step compares the old chain, root to innermost element, with the new one. Elements only in
// the old chain hear a leave, innermost first; then those only in the new chain hear an enter,
// outermost first. The log is cleared between steps so that each vector holds one move.
TEST_F(PwTestDriverTest, HoverRaisesEnterAndLeaveOnlyWhereTheHoverChainChanges) {
  lx::testing::Hover(m_a);
  EXPECT_EQ((std::vector<std::wstring>{L"ev:4103:root", L"ev:4103:left", L"ev:4103:a"}), m_log);
  m_log.clear();
  lx::testing::Hover(m_b);  // root and left stay hovered
  EXPECT_EQ((std::vector<std::wstring>{L"ev:4104:a", L"ev:4103:b"}), m_log);
  m_log.clear();
  // x = 250 lies inside "right" (200 to 300). The chain root, left, b becomes root, right, so b
  // and left are left before right is entered, and root hears nothing.
  lx::testing::HoverAt(m_root, POINT{250, 10});
  EXPECT_EQ((std::vector<std::wstring>{L"ev:4104:b", L"ev:4104:left", L"ev:4103:right"}), m_log);
  m_log.clear();
  lx::testing::HoverAt(m_root, POINT{260, 20});  // same chain: nothing
  EXPECT_TRUE(m_log.empty());
  lx::testing::Leave(m_root);
  EXPECT_EQ((std::vector<std::wstring>{L"ev:4104:right", L"ev:4104:root"}), m_log);
  m_log.clear();
  // A hidden element is not hovered; hiding a hovered one tells it, once,
  // that the pointer left it, and its parents keep the pointer.
  lx::testing::Hover(m_a);
  // Drops the enter events of the hover just made; only what hiding raises should follow.
  m_log.clear();
  lx::testing::SetHidden(m_a, true);
  EXPECT_EQ((std::vector<std::wstring>{L"ev:4104:a"}), m_log);
  // The point is inside a's 50x50 rectangle, yet a is hidden, so the chain stays root, left. The
  // log is not cleared first: the one leave still standing alone proves that neither a second
  // leave nor a new enter came.
  lx::testing::HoverAt(m_root, POINT{10, 10});
  EXPECT_EQ((std::vector<std::wstring>{L"ev:4104:a"}), m_log);
}

TEST_F(PwTestDriverTest, ClickFlipsATwoStateButtonBeforeRaising290WithTheFace) {
  std::vector<std::wstring> clicks;
  auto rec = MakeStub<CEventRecorder>(&clicks, L"c");
  std::vector<int> faces;
  // Both 290 and 4099 reach this recorder, but only the 290 notice is read for nFace. The start
  // value -1 matches no expected face.
  rec->onEvent = [&](LONG id, IPwElement*, IRkData* d) {
    if (id != PwEvent::ButtonClick) return;
    int face = -1;
    d->GetInt(L"nFace", &face);
    faces.push_back(face);
  };
  CComQIPtr<IPwEventSupporter> sup(m_b.p);
  sup->AddEventListener(PwEvent::ButtonClick, rec);
  sup->AddEventListener(PwEvent::Click, rec);
  lx::testing::Click(m_b);  // a plain button: face 0, not checked
  m_b->SetChecked(FALSE);   // from now on a two-state button
  // The state flips before the notice goes out: the button turns checked and 290 carries face 1.
  // The next click turns it back and carries 0, which gives faces 0, 1, 0 with the plain click
  // before them.
  lx::testing::Click(m_b);
  BOOL checked = FALSE;
  m_b->GetChecked(&checked);
  EXPECT_TRUE(checked);
  lx::testing::Click(m_b);
  m_b->GetChecked(&checked);
  EXPECT_FALSE(checked);
  EXPECT_EQ((std::vector<int>{0, 1, 0}), faces);
  EXPECT_EQ((std::vector<std::wstring>{L"c:290:b", L"c:4099:b", L"c:290:b", L"c:4099:b", L"c:290:b", L"c:4099:b"}),
            clicks);
  // Enter on the focused button clicks it unless a listener swallows the key notice.
  clicks.clear();
  lx::testing::Key(m_b, PwKey_Enter);
  // One key press gives two entries, 290 and 4099, the same pair a mouse click gives.
  EXPECT_EQ(2u, clicks.size());
  auto swallow = MakeStub<CMessageRecorder>(&m_log, L"m");
  // This recorder answers the notify message as handled, which stops the key before it becomes a
  // click.
  swallow->handleOn = {PwMsg::Notify};
  CComQIPtr<IPwMessageSupporter>(m_b.p)->AddMessageListener(swallow);
  clicks.clear();
  lx::testing::Key(m_b, PwKey_Enter);
  EXPECT_TRUE(clicks.empty());
  // A disabled or hidden button takes no click.
  m_b->SetEnabled(FALSE);
  lx::testing::Click(m_b);
  EXPECT_TRUE(clicks.empty());
  m_b->SetEnabled(TRUE);
  // The button itself is enabled and not hidden here; its parent is. Click still returns S_FALSE
  // and raises nothing, so a hidden parent counts as well.
  m_left->SetHidden(TRUE);
  EXPECT_EQ(S_FALSE, lx::testing::Click(m_b));
  EXPECT_TRUE(clicks.empty());
}

// "Takes clicks" means having a listener for Click: a carries the fixture's ButtonClick listener
// and is passed over all the same. Root listens too but stays silent, as the click ends at the
// first taker going up.
TEST_F(PwTestDriverTest, ClickGoesToTheNearestElementThatTakesClicks) {
  std::vector<std::wstring> clicks;
  auto rec = MakeStub<CEventRecorder>(&clicks, L"c");
  CComQIPtr<IPwEventSupporter>(m_left.p)->AddEventListener(PwEvent::Click, rec);
  CComQIPtr<IPwEventSupporter>(m_root.p)->AddEventListener(PwEvent::Click, rec);
  lx::testing::Click(m_a);  // a takes no clicks: its parent "left" does
  EXPECT_EQ((std::vector<std::wstring>{L"c:4099:left"}), clicks);
  clicks.clear();
  // Left and root still listen for Click, so a log of 4105 alone also shows that the second part
  // raises no plain click on the way up.
  CComQIPtr<IPwEventSupporter>(m_b.p)->AddEventListener(PwEvent::SecondClick, rec);
  lx::testing::ClickSecondPart(m_b);
  EXPECT_EQ((std::vector<std::wstring>{L"c:4105:b"}), clicks);
}

TEST_F(PwTestDriverTest, AClickHandlerMayDestroyTheTreeItIsServing) {
  std::vector<std::wstring> clicks;
  auto rec = MakeStub<CEventRecorder>(&clicks, L"c");
  rec->onEvent = [&](LONG id, IPwElement*, IRkData*) {
    // Destroys the button's own parent, and the button with it, while the button's notice is still
    // being delivered. The driver must look again after the notice before it raises 4099.
    if (id == PwEvent::ButtonClick) m_left->Destroy();
  };
  CComQIPtr<IPwEventSupporter> sup(m_b.p);
  sup->AddEventListener(PwEvent::ButtonClick, rec);
  sup->AddEventListener(PwEvent::Click, rec);
  EXPECT_EQ(S_OK, lx::testing::Click(m_b));
  EXPECT_EQ((std::vector<std::wstring>{L"c:290:b"}), clicks);  // no click on a dead button
  LONG n = 0;
  m_root->GetChildCount(&n);
  // Only "right" remains under root.
  EXPECT_EQ(1, n);
  // With left and b destroyed, the hover chain may hold one element at most.
  EXPECT_TRUE(lx::plat::PwHoverChain(m_root).size() <= 1u);
}

TEST_F(PwTestDriverTest, WheelBubblesToTheScrollViewUnlessAListenerHandledIt) {
  auto view = Make<IPwScrollView>(m_right, L"view");
  // Pinning two opposite corners stretches the view over its parent, 100x200.
  view->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  auto content = Make<IPwFrame>(view, L"content");
  content->SetSize(100, 1000);
  auto cell = Make<IPwFrame>(content, L"cell");
  cell->SetSize(100, 100);
  // Two notches of 120 move the view 80 down, 40 a notch. The cell and the content do not take the
  // wheel, so it climbs to the view.
  lx::testing::Wheel(cell, -240);
  POINT pos{};
  view->GetScrollPos(&pos);
  EXPECT_EQ(80, pos.y);
  auto swallow = MakeStub<CMessageRecorder>(&m_log, L"m");
  // The recorder sits on content, between cell and view, and handles the wheel in the earlier
  // phase. A third notch would have made 120; the position stays 80.
  swallow->handlePre = {PwMsg::MouseWheel};
  CComQIPtr<IPwMessageSupporter>(content.p)->AddMessageListener(swallow);
  lx::testing::Wheel(cell, -120);
  view->GetScrollPos(&pos);
  EXPECT_EQ(80, pos.y);
  lx::testing::ScrollToBottom(view);
  view->GetScrollPos(&pos);
  // The furthest position is the content's height less the view's: 1000 - 200 = 800.
  EXPECT_EQ(800, pos.y);
  // Dragging the bar moves the view and ends with the drag-end event.
  std::vector<std::wstring> barLog;
  CComPtr<IPwScrollBar> bar;
  view->GetScrollBar(&bar);
  auto rec = MakeStub<CEventRecorder>(&barLog, L"bar");
  for (LONG id : {PwEvent::ScrollBarUp, PwEvent::ScrollBarDragEnd, PwEvent::ScrollBarEnd})
    CComQIPtr<IPwEventSupporter>(bar.p)->AddEventListener(id, rec);
  // The argument is a position and not a distance: the view stands at 800 and ends at 100. The
  // recorder was attached after the earlier scrolling, so barLog holds this drag alone.
  lx::testing::DragScrollBar(view, 100);
  view->GetScrollPos(&pos);
  EXPECT_EQ(100, pos.y);
  EXPECT_EQ((std::vector<std::wstring>{L"bar:1125:scrollbar", L"bar:1135:scrollbar", L"bar:1131:scrollbar"}), barLog);
}

TEST_F(PwTestDriverTest, DumpWritesOneElementALineWithKindNameHiddenAndRectangle) {
  m_a->SetHidden(TRUE);
  // Caption and style are set before the first dump, which must show neither: they need bText and
  // bStyle.
  m_b->SetCaption(L"看更多", 1);
  m_b->SetStyle(L"AttentionButton");
  const std::wstring expected =
      L"Frame \"root\" 0,0 300x200\n"
      L"  Frame \"left\" 0,0 100x200\n"
      L"    Frame \"a\" hidden 0,0 50x50\n"
      L"    Button \"b\" 0,100 50x50\n"
      L"  Frame \"right\" 200,0 100x200\n";
  EXPECT_EQ(expected, lx::testing::DumpTree(m_root));
  lx::testing::PwDumpOptions opts;
  opts.bText = opts.bStyle = true;
  // Indentation counts from the element handed in, so b stands two spaces in here and four in the
  // dump from root.
  std::wstring withText = lx::testing::DumpTree(m_left, opts);
  EXPECT_NE(std::wstring::npos, withText.find(L"  Button \"b\" 0,100 50x50 text=\"看更多\" style=\"AttentionButton\"\n"))
      << withText;
  EXPECT_EQ(lx::WideToUtf8(expected), lx::testing::DumpTreeUtf8(m_root));
  // A path begins below the element handed in, hence "left/b" without "root". The second lookup
  // fails because b is a child of left only.
  EXPECT_TRUE(lx::testing::FindByPath(m_root, L"left/b").IsEqualObject(m_b));
  EXPECT_FALSE(lx::testing::FindByPath(m_root, L"right/b"));
}

// The limit counts characters, not bytes: 40 pass whole, 41 become 40 and "...", and 45 Chinese
// characters are cut at the same place. Quotes, backslashes and line breaks are escaped, so an
// element keeps to one line.
TEST_F(PwTestDriverTest, CaptionDumpQuotesTextsCutAtFortyCharactersAndMarksCheckedButtons) {
  const std::wstring forty(40, L'x');
  const std::wstring chinese(45, L'频');
  struct Case {
    std::wstring caption;
    // Starts with its own space, so an empty caption leaves no trace, not even empty quotes.
    std::wstring field;  // what follows the rectangle
  } cases[] = {
      {L"", L""},
      {L"看更多", L" \"看更多\""},
      {forty, L" \"" + forty + L"\""},
      {forty + L"y", L" \"" + forty + L"...\""},
      {chinese, L" \"" + chinese.substr(0, 40) + L"...\""},
      {L"say \"hi\"\nnow\\", L" \"say \\\"hi\\\"\\nnow\\\\\""},
  };
  lx::testing::PwDumpOptions opts;
  opts.bCaption = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.caption));
    // A button's caption and a frame's text are set by different calls but must dump as the same
    // field.
    m_b->SetCaption(c.caption.c_str(), 1);
    m_a->SetText(c.caption.c_str());
    const std::wstring dump = lx::testing::DumpTree(m_left, opts);
    EXPECT_EQ(dump, L"Frame \"left\" 0,0 100x200\n"
                    L"  Frame \"a\" 0,0 50x50" + c.field + L"\n"
                    L"  Button \"b\" 0,100 50x50" + c.field + L"\n");
  }
  // Both texts are emptied so that the word "checked" is all that can follow the rectangle.
  m_b->SetCaption(L"", 1);
  m_a->SetText(L"");
  m_b->SetCheckable(TRUE);
  m_b->SetChecked(TRUE);
  EXPECT_EQ(lx::testing::DumpTree(m_left, opts), L"Frame \"left\" 0,0 100x200\n"
                                                 L"  Frame \"a\" 0,0 50x50\n"
                                                 L"  Button \"b\" 0,100 50x50 checked\n");
  // Without the option nothing changes.
  EXPECT_EQ(lx::testing::DumpTree(m_left), L"Frame \"left\" 0,0 100x200\n"
                                           L"  Frame \"a\" 0,0 50x50\n"
                                           L"  Button \"b\" 0,100 50x50\n");
}

// The number in brackets counts from 1 over every element of that name below the parent, at any
// depth, parents before children. Row1 is 1, the row inside it 2 and row2 therefore 3.
TEST_F(PwTestDriverTest, PathPartsCanNameTheNthElementOfAName) {
  // Rows of one name, as a list view holds them.
  CComPtr<IPwFrame> row1 = Make<IPwFrame>(m_right, L"row");
  CComPtr<IPwFrame> inner = Make<IPwFrame>(row1, L"row");
  CComPtr<IPwFrame> row2 = Make<IPwFrame>(m_right, L"row");
  CComPtr<IPwButton> btn = Make<IPwButton>(row2, L"btn");
  EXPECT_TRUE(lx::testing::FindByPath(m_root, L"right/row[1]").IsEqualObject(row1));
  EXPECT_TRUE(lx::testing::FindByPath(m_root, L"right/row[2]").IsEqualObject(inner)) << "depth first";
  EXPECT_TRUE(lx::testing::FindByPath(m_root, L"right/row[3]/btn").IsEqualObject(btn));
  // Three rows exist, so 4 is past the end. Zero, a negative number, empty brackets, a letter and
  // a missing name each find nothing rather than falling back to the first row.
  for (const wchar_t* bad : {L"right/row[4]", L"right/row[0]", L"right/row[]", L"right/row[x]", L"right/[1]",
                             L"right/row[-1]"}) {
    SCOPED_TRACE(lx::WideToUtf8(bad));
    EXPECT_FALSE(lx::testing::FindByPath(m_root, bad));
  }
}

}  // namespace
