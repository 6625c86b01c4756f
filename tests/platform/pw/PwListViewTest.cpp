// The list view's row protocol: template, count, user data, custom draw,
// current and hover rows, hit testing and its scroll bar.
#include <algorithm>
#include <map>

#include "PwTestSupport.h"
#include "pw/PwCanvas.h"
#include "pw/PwNode.h"
#include "pw/testing/PwTestDriver.h"

using namespace pwtest;

namespace {

class CListSink : public TDispatchStub<IPwListViewEvent> {
 public:
  HRESULT OnCustomDraw(IRkData* d) override {
    int i = -1, sel = 0, hover = 0, cur = 0;
    d->GetInt(L"index", &i);
    d->GetInt(L"selected", &sel);
    d->GetInt(L"hover", &hover);
    d->GetInt(L"current", &cur);
    log.push_back(L"draw:" + std::to_wstring(i) + (sel ? L":sel" : L"") + (hover ? L":hover" : L"") +
                  (cur ? L":cur" : L""));
    return S_OK;
  }
  HRESULT OnUserData(IRkData* d) override {
    int i = -1, flags = 0;
    d->GetInt(L"index", &i);
    d->GetInt(L"flags", &flags);
    CComPtr<IPwElement> row;
    d->GetInterface(L"element", __uuidof(IPwElement), reinterpret_cast<void**>(&row));
    log.push_back(L"data:" + std::to_wstring(i) + L":" + std::to_wstring(flags) + L":" + NameOf(row));
    return S_OK;
  }
  std::vector<std::wstring> log;
};

class PwListViewTest : public PwFixture {
 protected:
  void SetUp() override {
    PwFixture::SetUp();
    m_root = Make<IPwFrame>(nullptr, L"root");
    m_root->SetSize(200, 100);
    m_list = Make<IPwListView>(m_root, L"list");
    m_list->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    m_factory.Attach(CRowFactory::CreateInstance());
    m_sink = MakeStub<CListSink>();
    ASSERT_EQ(S_OK, m_list->SetItemTemplate(-1, 1, nullptr, nullptr, m_factory));
    m_list->SetListViewEvent(m_sink);
  }
  void TearDown() override {
    m_root->Destroy();
    PwFixture::TearDown();
  }
  CComPtr<IPwFrame> m_root;
  CComPtr<IPwListView> m_list;
  CComPtr<CRowFactory> m_factory;
  CComPtr<CListSink> m_sink;
};

TEST_F(PwListViewTest, ItemCountMakesRowsFromTheTemplateWithNewRowUserData) {
  std::vector<std::wstring> log;
  auto created = MakeStub<CEventRecorder>(&log, L"ev");
  CComQIPtr<IPwEventSupporter>(m_list.p)->AddEventListener(PwEvent::ListItemCreated, created);
  ASSERT_EQ(S_OK, m_list->SetItemCount(3));
  EXPECT_EQ(3, m_factory->made);
  // Each new row is filled, then painted.
  EXPECT_EQ((std::vector<std::wstring>{L"data:0:24:row0", L"draw:0", L"data:1:24:row1", L"draw:1",
                                       L"data:2:24:row2", L"draw:2"}),
            m_sink->log);
  EXPECT_EQ(3u, log.size());
  LONG n = 0;
  m_list->GetItemCount(&n);
  EXPECT_EQ(3, n);
  EXPECT_EQ((RECT{0, 60, 200, 90}), RectOf(lx::testing::FindByPath(m_root, L"row2")));
  // Shrinking destroys the last rows; a refresh fills the rest again.
  m_sink->log.clear();
  m_list->SetItemCount(1);
  EXPECT_FALSE(lx::testing::FindByPath(m_root, L"row1"));
  m_list->RefreshAll();
  EXPECT_EQ((std::vector<std::wstring>{L"data:0:8:row0", L"draw:0"}), m_sink->log);
  EXPECT_EQ(E_INVALIDARG, m_list->SetItemCount(-1));
}

TEST_F(PwListViewTest, RowTemplateIsRequiredAndAFailedRowStopsTheCount) {
  auto bare = Make<IPwListView>(m_root, L"bare");
  EXPECT_EQ(E_UNEXPECTED, bare->SetItemCount(2));
  EXPECT_EQ(E_INVALIDARG, bare->SetItemTemplate(-1, 0, L"", nullptr, nullptr));
  lx::plat::PwFailCreate(__uuidof(IPwFrame), 1);
  EXPECT_TRUE(FAILED(m_list->SetItemCount(3)));
  LONG n = 0;
  m_list->GetItemCount(&n);
  EXPECT_EQ(1, n);
}

// Kind 0 builds rows from the factory when one is given and only otherwise
// from the layout reference; kind 1 needs the factory.
TEST_F(PwListViewTest, KindZeroPrefersTheFactoryOverTheLayoutReference) {
  struct Case {
    LONG kind;
    const wchar_t* layout;
    bool factory;
    HRESULT set;
    int made;
    bool rows;
  };
  const Case cases[] = {
      {0, L"@lumenkitxtml:Missing.xml|Row", true, S_OK, 2, true},
      {0, nullptr, true, S_OK, 2, true},
      {0, L"@lumenkitxtml:Missing.xml|Row", false, S_OK, 0, false},
      {0, L"", false, E_INVALIDARG, 0, false},
      {1, L"@lumenkitxtml:Missing.xml|Row", false, E_INVALIDARG, 0, false},
      {1, nullptr, true, S_OK, 2, true},
      {2, nullptr, true, E_INVALIDARG, 0, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    auto list = Make<IPwListView>(m_root, (L"kind" + std::to_wstring(n++)).c_str());
    CComPtr<CRowFactory> factory;
    factory.Attach(CRowFactory::CreateInstance());
    EXPECT_EQ(c.set, list->SetItemTemplate(-1, c.kind, c.layout, L"", c.factory ? factory.p : nullptr));
    const HRESULT hr = list->SetItemCount(2);
    EXPECT_EQ(c.rows, SUCCEEDED(hr));
    EXPECT_EQ(c.made, factory->made);
    LONG count = -1;
    list->GetItemCount(&count);
    EXPECT_EQ(c.rows ? 2 : 0, count);
  }
}

TEST_F(PwListViewTest, HoverCurrentAndSelectionRedrawTheRowsConcerned) {
  std::vector<std::wstring> log;
  m_list->SetItemCount(3);
  m_sink->log.clear();
  auto ev = MakeStub<CEventRecorder>(&log, L"ev");
  CComQIPtr<IPwEventSupporter> sup(m_list.p);
  for (LONG id : {PwEvent::ListHoverChanged, PwEvent::ListCurrentChanged, PwEvent::ListItemClick})
    sup->AddEventListener(id, ev);
  lx::testing::HoverListRow(m_list, 1);
  LONG hover = -1;
  m_list->GetHoverItem(&hover);
  EXPECT_EQ(1, hover);
  lx::testing::HoverListRow(m_list, 2);
  m_list->SetItemSelected(2, TRUE);
  m_list->RefreshItem(2);
  lx::testing::ClickListRow(m_list, 0);
  LONG cur = -1;
  m_list->GetCurrentItem(&cur);
  EXPECT_EQ(0, cur);
  // A selection change repaints its row; a refresh fills the row again and
  // paints it; selecting a selected row again paints nothing.
  m_list->SetItemSelected(2, TRUE);
  EXPECT_EQ((std::vector<std::wstring>{L"draw:1:hover", L"draw:1", L"draw:2:hover", L"draw:2:sel:hover",
                                       L"data:2:8:row2", L"draw:2:sel:hover", L"draw:2:sel", L"draw:0:hover",
                                       L"draw:0:hover:cur"}),
            m_sink->log);
  EXPECT_EQ((std::vector<std::wstring>{L"ev:1160:list", L"ev:1160:list", L"ev:1160:list", L"ev:1153:list",
                                       L"ev:1161:list"}),
            log);
  // Current set without notice: no event, but the rows are redrawn.
  log.clear();
  m_list->SetCurrentItem(1, FALSE);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(E_INVALIDARG, m_list->SetCurrentItem(3, FALSE));
}

TEST_F(PwListViewTest, EventsNameTheirRowAsNItemToo) {
  m_list->SetItemCount(3);
  std::vector<std::wstring> log;
  auto ev = MakeStub<CEventRecorder>(&log, L"ev");
  std::vector<std::pair<int, int>> rows;  // (index, nItem)
  ev->onEvent = [&](LONG, IPwElement*, IRkData* d) {
    int index = -9, item = -9;
    d->GetInt(L"index", &index, -9);
    d->GetInt(L"nItem", &item, -9);
    rows.emplace_back(index, item);
  };
  CComQIPtr<IPwEventSupporter> sup(m_list.p);
  for (LONG id : {PwEvent::ListHoverChanged, PwEvent::ListCurrentChanged, PwEvent::ListItemClick})
    sup->AddEventListener(id, ev);
  lx::testing::HoverListRow(m_list, 1);
  lx::testing::ClickListRow(m_list, 2);
  ASSERT_FALSE(rows.empty());
  for (auto& [index, item] : rows) EXPECT_EQ(index, item);
  EXPECT_EQ(2, rows.back().second);
}

// Draws a mark on every row it is asked to paint: row i gets i + 1 fills.
class CCanvasSink : public TDispatchStub<IPwListViewEvent> {
 public:
  HRESULT OnCustomDraw(IRkData* d) override {
    CComPtr<IPwCanvas> canvas;
    d->GetInterface(L"canvas", __uuidof(IPwCanvas), reinterpret_cast<void**>(&canvas));
    if (!canvas) return E_FAIL;
    int i = 0, left = 0, top = 0, right = 0, bottom = 0;
    d->GetInt(L"index", &i);
    d->GetInt(L"left", &left);
    d->GetInt(L"top", &top);
    d->GetInt(L"right", &right);
    d->GetInt(L"bottom", &bottom);
    CComPtr<IPwColorBrush> brush;
    Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &brush);
    brush->SetColor(0xFF102030);
    const RECT rc{left, top, right, bottom};
    for (int k = 0; k <= i; ++k) canvas->FillRectangle(brush, &rc, 128);
    return S_OK;
  }
  HRESULT OnUserData(IRkData*) override { return S_OK; }
};

TEST_F(PwListViewTest, CustomDrawPaintsEachRowAfreshOnItsCanvas) {
  auto sink = MakeStub<CCanvasSink>();
  m_list->SetListViewEvent(sink);
  m_list->SetItemCount(3);
  lx::plat::PwLayoutNow();
  m_list->RefreshAll();
  m_list->RefreshItem(1);
  for (LONG i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto draws = lx::plat::PwListRowDraws(m_list, i);
    ASSERT_EQ(static_cast<size_t>(i + 1), draws.size()) << "the last painting only";
    RECT rc{};
    m_list->GetItemRect(i, &rc);
    EXPECT_EQ(rc, draws[0].rc);
    EXPECT_EQ(lx::plat::PwCanvasDraw::Fill, draws[0].kind);
    EXPECT_EQ(0xFF102030u, draws[0].argb);
    EXPECT_EQ(128, draws[0].nAlpha);
  }
  // A row that leaves the list takes its painting with it.
  m_list->SetItemCount(1);
  EXPECT_TRUE(lx::plat::PwListRowDraws(m_list, 2).empty());
  EXPECT_TRUE(lx::plat::PwListRowDraws(nullptr, 0).empty());
}

TEST_F(PwListViewTest, HitTestAndScrollBarFollowTheRows) {
  m_list->SetItemCount(10);  // 300 high in a 100 high list
  LONG index = -2, part = -2;
  ASSERT_EQ(S_OK, m_list->ItemFromPoint(1, 65, &index, &part));
  EXPECT_EQ(2, index);
  EXPECT_EQ(1, part);
  m_list->ItemFromPoint(1, 150, &index, &part);
  EXPECT_EQ(-1, index);
  EXPECT_EQ(0, part);
  EXPECT_EQ(E_POINTER, m_list->ItemFromPoint(1, 1, &index, nullptr));

  std::vector<std::wstring> log;
  CComPtr<IPwElement> barElement;
  ASSERT_EQ(S_OK, m_list->GetPart(1, &barElement));
  CComQIPtr<IPwScrollBar> bar(barElement.p);
  ASSERT_TRUE(bar);
  auto ev = MakeStub<CEventRecorder>(&log, L"bar");
  CComQIPtr<IPwEventSupporter> sup(bar.p);
  for (LONG id : {PwEvent::ScrollBarUp, PwEvent::ScrollBarDown, PwEvent::ScrollBarBottom, PwEvent::ScrollBarEnd})
    sup->AddEventListener(id, ev);
  lx::testing::ScrollToBottom(m_list);
  LONG pos = 0;
  bar->GetScrollPos(&pos);
  EXPECT_EQ(200, pos);
  m_list->ItemFromPoint(1, 5, &index, &part);
  EXPECT_EQ(6, index);
  EXPECT_EQ(S_OK, m_list->SetPartStyleName(1, L"channel_scrollbar"));
  CComBSTR style;
  bar->GetStyle(&style);
  EXPECT_EQ(L"channel_scrollbar", std::wstring(lx::com::BstrView(style)));
  lx::testing::ScrollBy(m_list, -50);
  EXPECT_EQ((std::vector<std::wstring>{L"bar:1127:scrollbar", L"bar:1133:scrollbar", L"bar:1135:scrollbar",
                                       L"bar:1125:scrollbar", L"bar:1135:scrollbar"}),
            log);
}

TEST_F(PwListViewTest, ScrollingRaisesTheNewPositionWhichTheListAnswers) {
  m_list->SetItemCount(10);  // 300 high in a 100 high list
  std::vector<std::wstring> log;
  std::vector<std::pair<int, int>> moves;  // (pos, old)
  auto ev = MakeStub<CEventRecorder>(&log, L"ev");
  ev->onEvent = [&](LONG, IPwElement*, IRkData* d) {
    int pos = -9, old = -9;
    d->GetInt(L"pos", &pos, -9);
    d->GetInt(L"old", &old, -9);
    moves.emplace_back(pos, old);
  };
  CComQIPtr<IPwEventSupporter> sup(m_list.p);
  sup->AddEventListener(PwEvent::ListScrolled, ev);
  LONG pos = -1;
  ASSERT_EQ(S_OK, m_list->GetScrollPos(&pos));
  EXPECT_EQ(0, pos);
  lx::testing::ScrollBy(m_list, 50);
  lx::testing::ScrollToBottom(m_list);
  lx::testing::ScrollToBottom(m_list);  // no move: no event
  lx::testing::ScrollBy(m_list, -120);
  m_list->GetScrollPos(&pos);
  EXPECT_EQ(80, pos);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{50, 0}, {200, 50}, {80, 200}}), moves);
  EXPECT_EQ(E_POINTER, m_list->GetScrollPos(nullptr));
}

}  // namespace

namespace {

// Records the rectangle each custom draw carries.
class CRectSink : public TDispatchStub<IPwListViewEvent> {
 public:
  HRESULT OnCustomDraw(IRkData* d) override {
    int i = -1;
    RECT rc{};
    d->GetInt(L"index", &i);
    d->GetInt(L"left", reinterpret_cast<int*>(&rc.left));
    d->GetInt(L"top", reinterpret_cast<int*>(&rc.top));
    d->GetInt(L"right", reinterpret_cast<int*>(&rc.right));
    d->GetInt(L"bottom", reinterpret_cast<int*>(&rc.bottom));
    if (i >= 0) {
      if (static_cast<size_t>(i) >= drawn.size()) drawn.resize(i + 1);
      drawn[i] = rc;
    }
    return S_OK;
  }
  HRESULT OnUserData(IRkData*) override { return S_OK; }
  std::vector<RECT> drawn;
};

struct ArrangeCounter : lx::plat::PwLayoutObserver {
  void OnMeasured(lx::plat::CPwNode*) override {}
  void OnArranged(lx::plat::CPwNode* n) override { arranged.push_back(n); }
  std::vector<lx::plat::CPwNode*> arranged;
};

}  // namespace

TEST_F(PwListViewTest, DrawingARowLaysOutNoRowAndGivesTheRectangleTheLayoutGives) {
  auto sink = MakeStub<CRectSink>();
  m_list->SetListViewEvent(sink);
  m_list->SetItemHeight(0);  // rows are as high as the first row
  ArrangeCounter counter;
  lx::plat::PwSetLayoutObserver(&counter);
  ASSERT_EQ(S_OK, m_list->SetItemCount(40));
  m_list->RefreshAll();
  lx::plat::PwSetLayoutObserver(nullptr);
  for (lx::plat::CPwNode* n : counter.arranged) EXPECT_NE(lx::plat::NodeOf(m_list), n) << "the rows were placed";
  lx::plat::PwLayoutNow();
  ASSERT_EQ(40u, sink->drawn.size());
  for (LONG i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    CComPtr<IPwElement> row;
    ASSERT_EQ(S_OK, m_list->GetItemElement(i, &row));
    RECT rc{};
    row->GetWindowRect(&rc);
    EXPECT_EQ(rc, sink->drawn[i]);
    EXPECT_EQ((RECT{0, 30 * i, 200, 30 * i + 30}), rc);
  }
}

TEST_F(PwListViewTest, AContentSizedListIsAsWideAsItsWidestRowAfterEveryChange) {
  m_list->SetAnchor(L"TOPLEFT");
  m_list->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  m_list->SetItemCount(4);
  struct Step {
    LONG row, width;  // the row's new width
    LONG expected;    // the list's width
  };
  const Step steps[] = {{0, 50, 50}, {2, 90, 90}, {1, 70, 90}, {2, 20, 70}, {1, 10, 50}, {0, 0, 20}, {3, 120, 120}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.row);
    SCOPED_TRACE(s.width);
    CComPtr<IPwElement> row;
    ASSERT_EQ(S_OK, m_list->GetItemElement(s.row, &row));
    row->SetSize(s.width, 30);
    SIZE size{};
    m_list->GetSize(&size);
    EXPECT_EQ(s.expected, size.cx);
  }
  m_list->SetItemCount(2);  // the widest row goes
  SIZE size{};
  m_list->GetSize(&size);
  EXPECT_EQ(10, size.cx);
}

// A list view taking its rows down moves no entry of its row tables per row
// (the old way erased each row from their front: rows*(rows-1)/2 moves per
// table), while each row's listener still sees the list as if the rows
// before it were gone; a row taken from a living list still closes the gap.
TEST_F(PwListViewTest, ADestroyedListTakesItsRowsDownInLinearWork) {
  struct Case {
    LONG rows;
    bool listeners;  // a destroy listener on every row looks at the list
  };
  const Case cases[] = {{1, true}, {4, true}, {60, true}, {3000, false}, {3000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    SCOPED_TRACE(c.listeners);
    auto list = Make<IPwListView>(m_root, L"long");
    list->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    ASSERT_EQ(S_OK, list->SetItemTemplate(-1, 1, nullptr, nullptr, m_factory));
    ASSERT_EQ(S_OK, list->SetItemCount(c.rows));
    for (LONG i = 0; i < c.rows; i += 3) ASSERT_EQ(S_OK, list->SetItemSelected(i, TRUE));
    SIZE size{};
    list->GetSize(&size);  // laid out: the row widths are kept too
    EXPECT_EQ(200, size.cx);

    std::vector<std::wstring> log;
    LONG seen = 0;
    auto recorder = MakeStub<CDestroyRecorder>(&log);
    recorder->onDestroy = [&](IPwElement* e) {
      LONG n = -1;
      list->GetItemCount(&n);
      if (NameOf(e) == L"long") {
        EXPECT_EQ(0, n);
        return;
      }
      EXPECT_EQ(c.rows - seen, n);
      CComPtr<IPwElement> first;
      ASSERT_EQ(S_OK, list->GetItemElement(0, &first));
      EXPECT_EQ(NameOf(e), NameOf(first));
      EXPECT_EQ(L"row" + std::to_wstring(seen), NameOf(first));
      BOOL selected = -1;
      ASSERT_EQ(S_OK, list->GetItemSelected(0, &selected));
      EXPECT_EQ(seen % 3 == 0 ? TRUE : FALSE, selected);
      CComPtr<IPwElement> beyond;
      EXPECT_EQ(E_INVALIDARG, list->GetItemElement(n, &beyond));
      ++seen;
    };
    if (c.listeners)
      for (LONG i = 0; i < c.rows; ++i) {
        CComPtr<IPwElement> row;
        ASSERT_EQ(S_OK, list->GetItemElement(i, &row));
        ASSERT_EQ(S_OK, row->AddDestroyListener(recorder));
      }
    ASSERT_EQ(S_OK, list->AddDestroyListener(recorder));
    const long movesBefore = lx::plat::PwListRowTableMoves();

    ASSERT_EQ(S_OK, list->Destroy());

    EXPECT_LE(lx::plat::PwListRowTableMoves() - movesBefore, c.rows);
    EXPECT_EQ(c.listeners ? c.rows : 0, seen);
    EXPECT_EQ(static_cast<size_t>(c.listeners ? c.rows + 1 : 1), log.size());
    EXPECT_FALSE(lx::testing::FindByPath(m_root, L"long"));
  }

  // A living list closes the gap of a row taken out of it.
  ASSERT_EQ(S_OK, m_list->SetItemCount(4));
  ASSERT_EQ(S_OK, m_list->SetItemSelected(2, TRUE));
  CComPtr<IPwElement> row1;
  ASSERT_EQ(S_OK, m_list->GetItemElement(1, &row1));
  ASSERT_EQ(S_OK, row1->Destroy());
  LONG n = -1;
  m_list->GetItemCount(&n);
  EXPECT_EQ(3, n);
  CComPtr<IPwElement> second;
  ASSERT_EQ(S_OK, m_list->GetItemElement(1, &second));
  EXPECT_EQ(L"row2", NameOf(second));
  BOOL selected = FALSE;
  ASSERT_EQ(S_OK, m_list->GetItemSelected(1, &selected));
  EXPECT_EQ(TRUE, selected);
}

namespace {

TEST_F(PwListViewTest, FlaggedRowsTakeTheListsFlaggedRowHeight) {
  m_list->SetItemCount(5);
  // Without the setting a flag changes no height.
  m_list->SetItemSelected(1, TRUE);
  RECT rc{};
  m_list->GetItemRect(2, &rc);
  EXPECT_EQ(60, rc.top);
  m_list->SetSlot(300, PwSlotValue::MakeInt(10));
  m_list->SetItemSelected(3, TRUE);
  struct Case {
    LONG row, top, bottom;
  };
  // Heights 30, 10, 30, 10, 30.
  const Case cases[] = {{0, 0, 30}, {1, 30, 40}, {2, 40, 70}, {3, 70, 80}, {4, 80, 110}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ASSERT_EQ(S_OK, m_list->GetItemRect(c.row, &rc));
    EXPECT_EQ(rc.top, c.top);
    EXPECT_EQ(rc.bottom, c.bottom);
    LONG index = -2, part = 0;
    m_list->ItemFromPoint(1, c.top, &index, &part);
    EXPECT_EQ(index, c.row);
    m_list->ItemFromPoint(1, std::min<LONG>(c.bottom, 100) - 1, &index, &part);
    EXPECT_EQ(index, c.row) << "the last pixel of the row in view";
  }
  lx::testing::ScrollToBottom(m_list);
  LONG pos = 0;
  m_list->GetScrollPos(&pos);
  EXPECT_EQ(10, pos) << "110 of content in a 100 high list";
  m_list->SetItemSelected(1, FALSE);
  m_list->GetScrollPos(&pos);  // laid out again
  lx::testing::ScrollToBottom(m_list);
  m_list->GetScrollPos(&pos);
  EXPECT_EQ(30, pos);
}

TEST_F(PwListViewTest, AClickMovesTheSingleSelectionUnlessFlagsMarkRowsOfTheirOwnHeight) {
  m_list->SetStyleWord(PwListStyle_1000);
  m_list->SetItemCount(3);
  m_list->SetItemSelected(0, TRUE);
  lx::testing::ClickListRow(m_list, 1);
  BOOL b = FALSE;
  m_list->GetItemSelected(0, &b);
  EXPECT_FALSE(b) << "the single selection moves to the clicked row";
  m_list->GetItemSelected(1, &b);
  EXPECT_TRUE(b);
  m_list->SetSlot(300, PwSlotValue::MakeInt(10));
  m_list->SetItemSelected(1, FALSE);
  m_list->SetItemSelected(0, TRUE);
  lx::testing::ClickListRow(m_list, 2);
  m_list->GetItemSelected(0, &b);
  EXPECT_TRUE(b) << "the flag marks a row of its own height";
  m_list->GetItemSelected(2, &b);
  EXPECT_FALSE(b);
  LONG current = -2;
  m_list->GetCurrentItem(&current);
  EXPECT_EQ(current, 2) << "the current row still follows the click";
}

}  // namespace

namespace {

// Which record each row element was last filled with.
class CShowsSink : public TDispatchStub<IPwListViewEvent> {
 public:
  HRESULT OnCustomDraw(IRkData* d) override {
    int i = -1, sel = 0;
    d->GetInt(L"index", &i);
    d->GetInt(L"selected", &sel);
    drawn.push_back(std::to_wstring(i) + (sel ? L":sel" : L""));
    return S_OK;
  }
  HRESULT OnUserData(IRkData* d) override {
    int i = -1, flags = 0;
    d->GetInt(L"index", &i);
    d->GetInt(L"flags", &flags);
    CComPtr<IPwElement> row;
    d->GetInterface(L"element", __uuidof(IPwElement), reinterpret_cast<void**>(&row));
    shows[NameOf(row)] = i;
    if (flags & PwListUserData_NewRow) ++newRows;
    return S_OK;
  }
  std::map<std::wstring, int> shows;
  std::vector<std::wstring> drawn;
  int newRows = 0;
};

class PwListViewInViewTest : public PwListViewTest {
 protected:
  void SetUp() override {
    PwListViewTest::SetUp();
    m_shows = MakeStub<CShowsSink>();
    m_list->SetListViewEvent(m_shows);
    m_list->SetStyleWord(PwListStyle_10000);
  }
  // The rows that have an element, each checked to show its own record at
  // the place the list gives that record.
  std::vector<LONG> BuiltRows() {
    LONG n = 0, pos = 0;
    m_list->GetItemCount(&n);
    m_list->GetScrollPos(&pos);
    RECT list{};
    CComQIPtr<IPwElement>(m_list.p)->GetRect(&list);
    std::vector<LONG> built;
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> row;
      if (FAILED(m_list->GetItemElement(i, &row))) continue;
      built.push_back(i);
      EXPECT_EQ(i, m_shows->shows[NameOf(row)]) << "row " << i << " shows another record";
      RECT rc{}, item{};
      row->GetRect(&rc);
      m_list->GetItemRect(i, &item);
      EXPECT_EQ(item.top, rc.top) << "row " << i;
      EXPECT_EQ(item.bottom - item.top, rc.bottom - rc.top) << "row " << i;
      BOOL hidden = TRUE;
      row->GetHidden(&hidden);
      EXPECT_FALSE(hidden) << "row " << i;
    }
    return built;
  }
  static std::vector<LONG> Range(LONG first, LONG last) {
    std::vector<LONG> v;
    for (LONG i = first; i <= last; ++i) v.push_back(i);
    return v;
  }
  CComPtr<CShowsSink> m_shows;
};

}  // namespace

TEST_F(PwListViewInViewTest, OnlyRowsInViewAndOneEitherSideHaveElementsReusedAsItScrolls) {
  ASSERT_EQ(S_OK, m_list->SetItemCount(50));  // 1,500 high in a 100 high list, rows 30 high
  struct Case {
    const char* what;
    LONG dy;  // scroll by; 9999 to the bottom
    LONG pos, first, last;
    int made;  // row elements made so far
  };
  const Case cases[] = {
      {"at the top", 0, 0, 0, 4, 5},
      {"row 10 at the top", 300, 300, 9, 14, 6},
      {"part of row 0 above", -285, 15, 0, 4, 6},
      {"row 2 cut in the middle", 60, 75, 1, 6, 6},
      {"at the bottom", 9999, 1400, 45, 49, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.dy == 9999) lx::testing::ScrollToBottom(m_list);
    else if (c.dy) lx::testing::ScrollBy(m_list, c.dy);
    LONG pos = -1;
    m_list->GetScrollPos(&pos);
    EXPECT_EQ(c.pos, pos);
    EXPECT_EQ(Range(c.first, c.last), BuiltRows());
    EXPECT_EQ(c.made, m_factory->made);
    EXPECT_EQ(c.made, m_shows->newRows);
  }
  // Fewer records than the view holds: the list goes back to the top and
  // the records left reuse the elements it has.
  ASSERT_EQ(S_OK, m_list->SetItemCount(3));
  LONG pos = -1;
  m_list->GetScrollPos(&pos);
  EXPECT_EQ(0, pos);
  EXPECT_EQ(Range(0, 2), BuiltRows());
  EXPECT_EQ(6, m_factory->made);
  ASSERT_EQ(S_OK, m_list->SetItemCount(0));
  EXPECT_EQ(std::vector<LONG>{}, BuiltRows());
}

TEST_F(PwListViewInViewTest, FlagsCurrentRowAndFlaggedHeightsStayWithTheirRecordsAcrossReuse) {
  m_list->SetSlot(300, PwSlotValue::MakeInt(10));
  ASSERT_EQ(S_OK, m_list->SetItemCount(40));
  m_list->SetItemSelected(20, TRUE);
  m_list->SetItemSelected(22, TRUE);
  m_list->SetCurrentItem(21, FALSE);
  EXPECT_EQ(Range(0, 4), BuiltRows());
  // Rows 0..19 are 30 high, 20 and 22 are 10, 21 is 30.
  struct Case {
    LONG row, top;  // content coordinates
    LONG bottom;
  };
  const Case cases[] = {{19, 570, 600}, {20, 600, 610}, {21, 610, 640}, {22, 640, 650}, {23, 650, 680}};
  ASSERT_EQ(S_OK, m_list->EnsureVisible(23));
  LONG pos = -1;
  m_list->GetScrollPos(&pos);
  EXPECT_EQ(580, pos);  // row 23 ends at the bottom of the view
  EXPECT_EQ(Range(18, 24), BuiltRows());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    RECT rc{};
    ASSERT_EQ(S_OK, m_list->GetItemRect(c.row, &rc));
    EXPECT_EQ(c.top - pos, rc.top);
    EXPECT_EQ(c.bottom - pos, rc.bottom);
  }
  // The reused elements are drawn with their new records' flags.
  const std::vector<std::wstring>& d = m_shows->drawn;
  EXPECT_NE(std::find(d.begin(), d.end(), L"20:sel"), d.end());
  EXPECT_NE(std::find(d.begin(), d.end(), L"22:sel"), d.end());
  EXPECT_EQ(std::find(d.begin(), d.end(), L"21:sel"), d.end());
  // Away and back: the flags and the current row are the records', and a
  // record out of view is refreshed when it comes back, not before.
  lx::testing::ScrollToBottom(m_list);
  EXPECT_EQ(S_OK, m_list->RefreshItem(20));
  m_shows->drawn.clear();
  m_list->EnsureVisible(20);
  m_list->GetScrollPos(&pos);
  EXPECT_EQ(600, pos);
  BOOL sel = FALSE;
  for (LONG i : {20, 22}) {
    m_list->GetItemSelected(i, &sel);
    EXPECT_TRUE(sel) << i;
  }
  m_list->GetItemSelected(21, &sel);
  EXPECT_FALSE(sel);
  LONG cur = -1;
  m_list->GetCurrentItem(&cur);
  EXPECT_EQ(21, cur);
  EXPECT_EQ(Range(19, 25), BuiltRows());  // 10 + 30 + 10 + 30 + 20 of 30 in view, one each side
  EXPECT_EQ(m_shows->drawn.front(), L"19");
  EXPECT_NE(std::find(d.begin(), d.end(), L"20:sel"), d.end());
  EXPECT_EQ(7, m_factory->made);
}
