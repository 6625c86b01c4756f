// Incremental layout: the result equals a full layout after any changes,
// a geometry read lays out only what it needs, and a look-only change lays
// out nothing.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "PwTestSupport.h"
#include "pw/PwNode.h"

using namespace pwtest;
using lx::plat::CPwNode;
using lx::plat::NodeOf;

// Rectangles print as their edges.
void PrintTo(const RECT& r, std::ostream* os) { *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}"; }

namespace {

// Counts who is measured and arranged.
struct Counter : lx::plat::PwLayoutObserver {
  // The sets record who was laid out, not how often: a node arranged twice in one pass still
  // counts once. They hold plain pointers without a reference, so an entry is good for comparing
  // only while its tree lives.
  void OnMeasured(CPwNode* n) override { measured.insert(n); }
  void OnArranged(CPwNode* n) override { arranged.insert(n); }
  void Clear() {
    measured.clear();
    arranged.clear();
  }
  std::set<CPwNode*> measured, arranged;
};

// Keeps the roots a test makes, so that a test that stops early at a failed ASSERT still has its
// trees destroyed.
class PwIncrementalLayoutTest : public PwFixture {
 protected:
  void TearDown() override {
    // A failed ASSERT can leave a test while the observer still points to a local of that test. It
    // comes off before the roots are destroyed, so nothing is reported to an object that is gone.
    lx::plat::PwSetLayoutObserver(nullptr);
    for (auto& r : m_roots) r->Destroy();
    m_roots.clear();
    PwFixture::TearDown();
  }
  CComPtr<IPwElement> Root(LONG cx, LONG cy) {
    auto root = Make<IPwFrame>(nullptr, L"root");
    root->SetSize(cx, cy);
    // The list holds a reference of its own. A test that builds one root per table row destroys it
    // at the end of the row and clears the list, else TearDown would destroy the same root a
    // second time.
    m_roots.push_back(CComPtr<IPwElement>(root.p));
    return CComPtr<IPwElement>(root.p);
  }
  std::vector<CComPtr<IPwElement>> m_roots;
};

// Every rectangle of a tree, depth first.
void Rects(CPwNode* n, std::vector<RECT>* out) {
  // A parent is written before its children, so two walks of an unchanged tree give the same node
  // the same index, and the index in a failure's trace is the node's place in this order.
  out->push_back(n->LayoutRect());
  for (CPwNode* c : n->Children()) Rects(c, out);
}

// Lays out what is pending, then everything again: no rectangle moves.
void ExpectEqualsAFullLayout(CPwNode* root) {
  // The first snapshot belongs between the pending pass and the full one: taken after the full
  // layout, it would compare that layout with itself. A failed ASSERT in here leaves only this
  // helper, and the calling test goes on.
  lx::plat::PwLayoutNow();
  std::vector<RECT> incremental, full;
  Rects(root, &incremental);
  lx::plat::PwRunFullLayout(root);
  Rects(root, &full);
  ASSERT_EQ(full.size(), incremental.size());
  for (size_t i = 0; i < full.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(full[i], incremental[i]);
  }
}

void Collect(CPwNode* n, std::vector<CComPtr<IPwElement>>* out) {
  // The root comes out at index 0, which the random test relies on to leave it alone. The
  // references keep an element usable as an object even after a later change has destroyed it.
  out->push_back(CComPtr<IPwElement>(n->Public()));
  for (CPwNode* c : n->Children()) Collect(c, out);
}

const wchar_t* const kAnchors[] = {L"", L"TOPLEFT", L"TOPRIGHT", L"BOTTOMRIGHT", L"CENTER", L"TOPLEFT,RIGHT",
                                   L"TOPLEFT,BOTTOMRIGHT", L"BOTTOMLEFT,RIGHT", L"TOPCENTER,BOTTOM"};

// A random element of a random kind under a parent.
CComPtr<IPwElement> AddRandom(std::mt19937& rng, IPwElement* parent, PwFixture* f, int depth);

// Gives back an empty pointer if the object can't be created, which AddRandom checks. With a null
// parent the element starts out on its own, and AddChild can put it at a chosen place later, as
// AddNewCard does.
template <typename I>
CComPtr<IPwElement> MakeAs(IPwElement* parent) {
  CComPtr<I> p;
  Util::Pw::CreateObject(__uuidof(I), __uuidof(I), &p);
  if (p) p->Create(parent, nullptr);
  return CComPtr<IPwElement>(p.p);
}

// Makes one change to one element. Every draw comes from the caller's generator, so a seed that
// fails replays the same changes in the same build; a new case or an extra draw here shifts all
// that follow it for every seed.
void RandomChange(std::mt19937& rng, IPwElement* e) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  switch (pick(11)) {
    // Each extent is 0 about one time in three; otherwise the width is 10 to 129 and the height 10
    // to 89.
    case 0: e->SetSize(pick(3) == 0 ? 0 : 10 + pick(120), pick(3) == 0 ? 0 : 10 + pick(80)); break;
    case 1: e->SetMargin(pick(6), pick(6), pick(6), pick(6)); break;
    case 2: e->SetPos(pick(20), pick(20)); break;
    case 3: e->SetAnchor(kAnchors[pick(static_cast<int>(std::size(kAnchors)))]); break;
    case 4: e->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(pick(2))); break;
    case 5: e->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(pick(2))); break;
    // Hides one time in four and shows otherwise, so an element hidden by an earlier step tends to
    // come back.
    case 6: e->SetHidden(pick(4) == 0); break;
    case 7: {
      CComQIPtr<IPwFrame> frame(e);
      static const wchar_t* const texts[] = {L"", L"ab", L"标题", L"a longer line of text", L"两行\n文字"};
      if (frame) frame->SetText(texts[pick(5)]);
      break;
    }
    case 8: {
      // Half of the draws give a vertical stack, a quarter a horizontal one and an eighth each of
      // the two wrapping kinds. An element that is no stack gets a slot change instead, so the
      // step is not wasted on it.
      CComQIPtr<IPwStackPanel> stack(e);
      if (stack)
        stack->SetOrientation(pick(2)   ? PwStack_Vertical
                              : pick(2) ? PwStack_Horizontal
                                        : (pick(2) ? PwStack_HorizontalWrap : PwStack_VerticalWrap));
      else e->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(pick(2)));
      break;
    }
    case 9: {
      CComQIPtr<IPwStackPanel> stack(e);
      if (stack) stack->SetSpacing(pick(8));
      else e->SetSlot(PwSlot::StaticLines, PwSlotValue::MakeInt(1 + pick(2)));
      break;
    }
    default: {
      // Reached by the draw of 10. A stack gets a fill child of -1, 0 or 1, any other element a
      // line width of 0 or 40.
      CComQIPtr<IPwStackPanel> stack(e);
      if (stack) e->SetSlot(PwSlot::StackFillChild, PwSlotValue::MakeInt(pick(3) - 1));
      else e->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(pick(2) * 40));
    }
  }
}

CComPtr<IPwElement> AddRandom(std::mt19937& rng, IPwElement* parent, PwFixture*, int depth) {
  CComPtr<IPwElement> e;
  // Of the five draws 3 and 4 both give a frame, so frames are twice as likely as each other kind.
  switch (rng() % 5) {
    case 0: e = MakeAs<IPwStackPanel>(parent); break;
    case 1: e = MakeAs<IPwStatic>(parent); break;
    case 2: e = MakeAs<IPwButton>(parent); break;
    default: e = MakeAs<IPwFrame>(parent); break;
  }
  if (!e) return e;
  // The element is changed three times before it has children, so these are created under a parent
  // whose size, anchor or orientation may already be unusual.
  for (int k = 0; k < 3; ++k) RandomChange(rng, e);
  // The depth bounds the tree. A call with 0 can reach down to depth 4, five levels in all; a call
  // with 3, as the random test makes in its steps, adds the element and at most one level of up to
  // three children.
  if (depth < 4) {
    const int n = static_cast<int>(rng() % 4);
    for (int i = 0; i < n; ++i) AddRandom(rng, e, nullptr, depth + 1);
  }
  return e;
}

// Each of the 12 seeds builds its own tree and takes it through 40 steps of one to four changes. A
// step ends with a full layout of the same tree, so the next one starts from those rectangles.
TEST_F(PwIncrementalLayoutTest, AfterRandomChangesEveryRectangleEqualsAFullLayout) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto root = Root(400, 300);
    for (int i = 0; i < 4; ++i) AddRandom(rng, root, this, 0);
    lx::plat::PwLayoutNow();
    CPwNode* rootNode = NodeOf(root);
    for (int step = 0; step < 40; ++step) {
      // The list is made anew for each step but not within it. An element added in a step can
      // first be picked in the next one, and one destroyed in a step can be picked again before
      // the step ends, which tries changes on dead elements too.
      std::vector<CComPtr<IPwElement>> all;
      Collect(rootNode, &all);
      const int changes = 1 + static_cast<int>(rng() % 4);
      for (int k = 0; k < changes; ++k) {
        // Only the root is left. The pick below would then divide by zero, so the step adds a new
        // element and ends its changes.
        if (all.size() < 2) {
          AddRandom(rng, root, this, 1);
          break;
        }
        // Index 0 is the root, and the pick skips it: with five elements the remainder is 0 to 3
        // and the index 1 to 4.
        IPwElement* e = all[1 + rng() % (all.size() - 1)];
        switch (rng() % 8) {
          case 0: AddRandom(rng, e, this, 3); break;
          case 1:
            if (e != root.p) e->Destroy();
            break;
          default: RandomChange(rng, e);
        }
        // Reads between the changes lay out only parts of the tree.
        if (rng() % 3 == 0) {
          SIZE size{};
          // The result is not checked, since the element may have been destroyed earlier in this
          // step.
          all[rng() % all.size()]->GetSize(&size);
        }
      }
      std::vector<RECT> incremental, full;
      lx::plat::PwLayoutNow();
      Rects(rootNode, &incremental);
      lx::plat::PwRunFullLayout(rootNode);
      Rects(rootNode, &full);
      // These checks stand in the test itself, so the first wrong rectangle ends it, and the
      // message names the seed, the step and the index.
      ASSERT_EQ(full.size(), incremental.size());
      for (size_t i = 0; i < full.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(full[i], incremental[i]) << "step " << step;
      }
    }
    root->Destroy();
    m_roots.clear();
  }
}

// A long stack after each change of a table: every rectangle equals a full
// layout's, the children before the first one changed are not placed again,
// and once the running position is back to what it was the ones after the
// change are not either.
TEST_F(PwIncrementalLayoutTest, ALongStackPlacesOnlyFromItsChangeAndEqualsAFullLayout) {
  struct Case {
    const char* what;
    std::function<void(IPwElement* stack, std::vector<CComPtr<IPwElement>>& rows)> change;
    size_t firstPlaced;  // no child before it is placed again
    size_t endPlaced;    // nor one from it on (SIZE_MAX: every one after)
  };
  // AddChild counts places from 1: a row inserted at 36 gets index 35, the first index the table
  // expects to be placed again. With nPos 0 the row is created right under the stack and goes to
  // its end, index 40 after the first forty.
  auto row = [](IPwElement* stack, LONG height, LONG nPos) {
    CComPtr<IPwFrame> f;
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &f);
    f->SetSize(0, height);
    f->SetAnchor(L"TOPLEFT,RIGHT");
    CComPtr<IPwElement> e(f.p);
    if (nPos > 0) {
      f->Create(nullptr, nullptr);
      stack->AddChild(e, nPos);
    } else {
      f->Create(stack, nullptr);
    }
    return e;
  };
  // The end is exclusive. A margin to the left and right of row 20 does not move row 21 in a
  // vertical stack, so only index 20 is placed, 20 to 21. After a removal the expected start is 0,
  // although the rows before the removed one stay where they are.
  const Case cases[] = {
      {"a row near the end grows", [](IPwElement*, auto& rows) { rows[37]->SetSize(0, 90); }, 37, SIZE_MAX},
      {"a row hidden", [](IPwElement*, auto& rows) { rows[30]->SetHidden(TRUE); }, 30, SIZE_MAX},
      {"a margin", [](IPwElement*, auto& rows) { rows[33]->SetMargin(2, 5, 2, 1); }, 33, SIZE_MAX},
      {"a cross margin only", [](IPwElement*, auto& rows) { rows[20]->SetMargin(6, 0, 6, 0); }, 20, 21},
      {"two rows trade heights", [](IPwElement*, auto& rows) {
         // Both rows together stay 48 high, 32 + 16 before and 16 + 32 after. Row 25 moves, but
         // row 26 starts where it did, so placing ends at 26.
         rows[24]->SetSize(0, 16);  // 32 and 16 before
         rows[25]->SetSize(0, 32);
       }, 24, 26},
      {"a row appended", [&](IPwElement* stack, auto&) { row(stack, 17, 0); }, 40, SIZE_MAX},
      {"a row inserted", [&](IPwElement* stack, auto&) { row(stack, 12, 36); }, 35, SIZE_MAX},
      {"a row removed", [](IPwElement* stack, auto& rows) { stack->RemoveChild(rows[3]); }, 0, SIZE_MAX},
      {"the spacing", [](IPwElement* stack, auto&) { CComQIPtr<IPwStackPanel>(stack)->SetSpacing(3); }, 0, SIZE_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = Root(300, 200);
    CComPtr<IPwStackPanel> stack = Make<IPwStackPanel>(root, L"stack");
    stack->SetOrientation(PwStack_Vertical);
    stack->SetAnchor(L"TOPLEFT,RIGHT");
    stack->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    std::vector<CComPtr<IPwElement>> rows;
    // The heights run 10, 23, 36, 20 and so on, between 10 and 38. Neighbours differ for every i,
    // so rectangles of two neighbouring rows that got mixed up can't look right by chance.
    for (int i = 0; i < 40; ++i) rows.push_back(row(stack, 10 + (i * 13) % 29, 0));
    lx::plat::PwLayoutNow();
    c.change(stack, rows);
    lx::plat::PwLayoutNow();
    CPwNode* node = NodeOf(stack);
    // The two fields tell what the last pass placed, so they are read before the helper below runs
    // further passes over the same stack.
    EXPECT_EQ(c.firstPlaced, node->m_nPlacedBegin);
    EXPECT_EQ(c.endPlaced, c.endPlaced == SIZE_MAX ? SIZE_MAX : node->m_nPlacedEnd);
    if (c.endPlaced == SIZE_MAX) {
      // True only if m_nPlacedEnd is at least the number of children, so the count itself and any
      // larger marker both pass. After the append there are 41 children: 41 is accepted, 40 is
      // not.
      EXPECT_EQ(node->Children().size(), std::min<size_t>(node->m_nPlacedEnd, node->Children().size()));
    }
    ExpectEqualsAFullLayout(NodeOf(root));
    root->Destroy();
    m_roots.clear();
  }
}

// Records the order of arrangements.
struct ArrangeOrder : lx::plat::PwLayoutObserver {
  void OnMeasured(CPwNode*) override {}
  // A list keeps order and repeats, unlike the sets of Counter, so a node arranged twice in one
  // pass makes the comparison fail.
  void OnArranged(CPwNode* n) override { order.push_back(n); }
  std::vector<CPwNode*> order;
};

// Below a node that is only marked for a descendant, the pass looks at the
// marked children alone, in their order among the children, however many
// others there are and in whatever order they were changed.
TEST_F(PwIncrementalLayoutTest, APassBelowAMarkedNodeLooksOnlyAtItsMarkedChildrenInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<int> changed;  // cells whose inner box grows, in this order
    std::vector<int> arranged;  // cells arranged (each then its inner box), in order
    long nChildren;             // children the pass looks at: the root's box, the box's cells, the cells' boxes
  };
  // The count is one for the box plus two for each different cell changed: 3 for one, 5 for two.
  // In the third case cell 9 comes twice but counts once, so three cells give 7. With no change
  // the pass does not even look at the box.
  const Case cases[] = {
      {"one cell", {120}, {120}, 3},
      {"two cells, the later first", {150, 5}, {5, 150}, 5},
      {"three cells, one twice", {9, 180, 9, 40}, {9, 40, 180}, 7},
      {"none", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = Root(300, 200);
    auto box = Make<IPwFrame>(root, L"box");
    box->SetAnchor(L"TOPLEFT");
    // The box and its cells have fixed sizes, 200 cells of 50 making up the 10000. An inner box
    // that grows from 20 to 30 therefore changes the size of no ancestor. Its cell is arranged to
    // centre it anew, while the box is only passed through and must not appear in the order.
    box->SetSize(300, 10000);
    std::vector<CComPtr<IPwElement>> cells, inner;
    for (int i = 0; i < 200; ++i) {
      auto cell = Make<IPwFrame>(box, L"cell");
      cell->SetAnchor(L"TOPLEFT");
      cell->SetPos(0, 50 * i);
      cell->SetSize(300, 50);
      auto in = Make<IPwFrame>(cell, L"in");
      in->SetAnchor(L"CENTER");
      in->SetSize(20, 20);
      cells.push_back(CComPtr<IPwElement>(cell.p));
      inner.push_back(CComPtr<IPwElement>(in.p));
    }
    lx::plat::PwLayoutNow();
    ArrangeOrder order;
    lx::plat::PwSetLayoutObserver(&order);
    // The second change of cell 9 asks for the size it already has, and it must not bring the cell
    // into the order twice.
    for (int k : c.changed) inner[size_t(k)]->SetSize(30, 30);
    // The visit counts keep running from pass to pass, so only the difference across this one pass
    // says anything.
    const lx::plat::PwLayoutVisits before = lx::plat::PwLayoutVisitsDone();
    lx::plat::PwLayoutNow();
    const lx::plat::PwLayoutVisits after = lx::plat::PwLayoutVisitsDone();
    // Taken off before the reads and the full layout below, whose arrangements would otherwise be
    // added to the order.
    lx::plat::PwSetLayoutObserver(nullptr);
    std::vector<CPwNode*> want;
    for (int k : c.arranged) {
      want.push_back(NodeOf(cells[size_t(k)]));
      want.push_back(NodeOf(inner[size_t(k)]));
    }
    EXPECT_EQ(want, order.order);
    EXPECT_EQ(c.nChildren, after.nChildren - before.nChildren);
    for (int k : c.changed) {
      RECT rc{};
      inner[size_t(k)]->GetRect(&rc);
      EXPECT_EQ(30, rc.right - rc.left);
    }
    ExpectEqualsAFullLayout(NodeOf(root));
    root->Destroy();
    m_roots.clear();
  }
}

// A page of columns stacked vertically, each a row of cards sized by their content.
struct Page {
  // texts[c][k] is the title of card k in column c. A card that a test adds later is in neither
  // list, so back() is still the last card MakePage made.
  CComPtr<IPwElement> root, stack;
  std::vector<CComPtr<IPwElement>> columns;
  std::vector<std::vector<CComPtr<IPwElement>>> texts;  // per column
};

// Cards, rows and the page's stack all take their height from their content. A title that grows
// can thus make its card, its row and the whole stack higher and move the rows below, which is the
// chain a geometry read has to follow. The parent becomes the page's root, and destroying it stays
// with the caller.
Page MakePage(PwFixture*, IPwElement* parent, int nColumns, int nCards) {
  Page p;
  p.root = CComPtr<IPwElement>(parent);
  CComPtr<IPwStackPanel> stack;
  Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwStackPanel), &stack);
  stack->Create(parent, nullptr);
  stack->SetOrientation(PwStack_Vertical);
  stack->SetAnchor(L"TOPLEFT,RIGHT");
  stack->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  p.stack = CComPtr<IPwElement>(stack.p);
  p.texts.resize(nColumns);
  for (int c = 0; c < nColumns; ++c) {
    CComPtr<IPwStackPanel> row;
    Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwStackPanel), &row);
    row->Create(stack, nullptr);
    row->SetOrientation(PwStack_HorizontalWrap);
    row->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    p.columns.push_back(CComPtr<IPwElement>(row.p));
    for (int k = 0; k < nCards; ++k) {
      auto card = MakeAs<IPwStackPanel>(row);
      card->SetSize(120, 0);
      card->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
      auto title = MakeAs<IPwStatic>(card);
      title->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
      title->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
      CComQIPtr<IPwFrame>(title.p)->SetText(L"标题");
      auto picture = MakeAs<IPwFrame>(card);
      picture->SetSize(120, 160);
      p.texts[c].push_back(title);
    }
  }
  return p;
}

bool InColumn(CPwNode* n, CPwNode* column) { return n == column || column->IsAncestorOf(n); }

TEST_F(PwIncrementalLayoutTest, AGeometryReadAfterAChangeInOneColumnLaysOutNoElementOfAnother) {
  struct Case {
    const char* what;
    std::function<void(Page&)> change;
    int column;  // the changed column, whose card is then read
  };
  const Case cases[] = {
      {"text of a different length", [](Page& p) { CComQIPtr<IPwFrame>(p.texts[3][1].p)->SetText(L"一个更长的标题\n两行"); }, 3},
      {"a card hidden", [](Page& p) { p.texts[5][0]->SetHidden(TRUE); }, 5},
      {"a card added", [](Page& p) { MakeAs<IPwFrame>(p.columns[0])->SetSize(120, 40); }, 0},
      {"a margin", [](Page& p) { p.texts[7][2]->SetMargin(4, 4, 4, 4); }, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = Root(800, 600);
    Page page = MakePage(this, root, 8, 6);
    // Settles the page before the counter is set, else the first layout would count every column
    // as laid out.
    lx::plat::PwLayoutNow();
    Counter counter;
    lx::plat::PwSetLayoutObserver(&counter);
    c.change(page);
    SIZE size{};
    // The element read is the title of the last card, which no case changes directly. The read
    // must therefore notice a change that was made to another part of the column.
    ASSERT_EQ(S_OK, page.texts[c.column].back()->GetSize(&size));
    lx::plat::PwSetLayoutObserver(nullptr);
    // Without this check a read that laid out nothing at all would pass, as the loops below would
    // run over empty sets.
    EXPECT_FALSE(counter.arranged.empty());
    for (int k = 0; k < 8; ++k) {
      if (k == c.column) continue;
      CPwNode* other = NodeOf(page.columns[k]);
      for (CPwNode* n : counter.arranged) EXPECT_FALSE(InColumn(n, other)) << "arranged in column " << k;
      for (CPwNode* n : counter.measured) EXPECT_FALSE(InColumn(n, other)) << "measured in column " << k;
    }
    // The changed column's own later columns moved: the page placed them.
    EXPECT_TRUE(counter.arranged.count(NodeOf(page.stack)));
    // What the read left for later equals a full layout.
    ExpectEqualsAFullLayout(NodeOf(root));
    root->Destroy();
    m_roots.clear();
  }
}

TEST_F(PwIncrementalLayoutTest, AReadLaysOutItsOwnPathAndTheIdlePassTheRestOncePerTurn) {
  auto root = Root(800, 600);
  Page page = MakePage(this, root, 4, 3);
  lx::plat::PwLayoutNow();
  Counter counter;
  lx::plat::PwSetLayoutObserver(&counter);
  // Two columns change; a read in the first leaves the second for the idle pass.
  CComQIPtr<IPwFrame>(page.texts[0][0].p)->SetText(L"长一点的标题\n第二行");
  CComQIPtr<IPwFrame>(page.texts[2][0].p)->SetText(L"长一点的标题\n第二行");
  SIZE size{};
  page.texts[0][0]->GetSize(&size);
  // Column 2 is still waiting: the read of column 0 neither needed it nor took care of it.
  EXPECT_EQ(0u, counter.arranged.count(NodeOf(page.columns[2])));
  // Drops what the read laid out, so the counts below belong to the idle pass alone.
  counter.Clear();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(1u, counter.arranged.count(NodeOf(page.columns[2])));
  // Column 1 has no change of its own and stands above column 2, so the growth there does not move
  // it.
  EXPECT_EQ(0u, counter.arranged.count(NodeOf(page.columns[1])));
  // Nothing changed since: another turn and another read lay out nothing.
  counter.Clear();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  page.texts[3][2]->GetSize(&size);
  EXPECT_TRUE(counter.arranged.empty());
  EXPECT_TRUE(counter.measured.empty());
}

TEST_F(PwIncrementalLayoutTest, APictureOrTextThatKeepsTheSizeOnlyAsksForARepaint) {
  namespace fs = std::filesystem;
  auto& res = lx::plat::CResources::Instance();
  // The resources are one object shared by the whole process, so the root is remembered here and
  // put back at the end for the tests that follow.
  const std::string oldRoot = res.Root();
  // The process id in the name keeps test processes that run side by side out of each other's
  // files.
  const fs::path dir = fs::temp_directory_path() / ("lx_incr_" + std::to_string(::getpid()));
  fs::create_directories(dir / "lumenkit");
  // The pictures a and b are both 40 x 30 and c is 50 x 30. A change from a to b keeps the
  // measured size, one from a to c doesn't.
  for (auto [name, w] : {std::pair{"a.svg", 40}, {"b.svg", 40}, {"c.svg", 50}})
    std::ofstream(dir / "lumenkit" / name) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w
                                           << "\" height=\"30\"/>";
  res.SetRoot(dir.string());
  struct Case {
    const char* what;
    bool bText;
    std::function<void(IPwFrame*)> setUp, change;
    bool bLaysOut;
  };
  const Case cases[] = {
      {"a picture of the same size", false, [](IPwFrame* e) { e->SetImage(L"@lumenkitres:a.svg"); },
       [](IPwFrame* e) { e->SetImage(L"@lumenkitres:b.svg"); }, false},
      {"a picture of another size", false, [](IPwFrame* e) { e->SetImage(L"@lumenkitres:a.svg"); },
       [](IPwFrame* e) { e->SetImage(L"@lumenkitres:c.svg"); }, true},
      {"a picture in a fixed size", false, [](IPwFrame* e) {
         // With both auto slots off and 60 x 60 set, the picture no longer decides the size, so
         // even the first picture the element gets must cause no layout.
         e->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
         e->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
         e->SetSize(60, 60);
       },
       [](IPwFrame* e) { e->SetImage(L"@lumenkitres:c.svg"); }, false},
      {"a text of the same width", true, [](IPwFrame* e) { e->SetText(L"ab"); }, [](IPwFrame* e) { e->SetText(L"cd"); }, false},
      {"a longer text", true, [](IPwFrame* e) { e->SetText(L"ab"); }, [](IPwFrame* e) { e->SetText(L"abcd"); }, true},
      {"a text colour", true, [](IPwFrame*) {}, [](IPwFrame* e) { CComQIPtr<IPwStatic>(e)->SetTextColor(0xFF112233); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = Root(400, 300);
    // Pictures size a plain element, texts a text element.
    CComPtr<IPwFrame> e = c.bText ? CComPtr<IPwFrame>(Make<IPwStatic>(root, L"e").p) : Make<IPwFrame>(root, L"e");
    e->SetAnchor(L"TOPLEFT");
    e->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    e->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    c.setUp(e);
    lx::plat::PwLayoutNow();
    const RECT before = NodeOf(e)->LayoutRect();
    Counter counter;
    lx::plat::PwSetLayoutObserver(&counter);
    // Another running total: the check below asks that it has grown, not for a certain number of
    // requests.
    const long repaints = lx::plat::PwRepaintRequestCount();
    std::vector<CPwNode*> painted;
    // The sink writes to a local list through a reference. It has to come off before this round
    // ends, as does the observer, or a later repaint would write to a list that no longer exists.
    lx::plat::PwSetRepaintSink([&](CPwNode* n) { painted.push_back(n); });
    c.change(e);
    lx::plat::PwLayoutNow();
    lx::plat::PwSetLayoutObserver(nullptr);
    lx::plat::PwSetRepaintSink(nullptr);
    EXPECT_EQ(c.bLaysOut, !counter.arranged.empty());
    EXPECT_LT(repaints, lx::plat::PwRepaintRequestCount());
    // The painter hears which element to paint again.
    EXPECT_NE(painted.end(), std::find(painted.begin(), painted.end(), NodeOf(e)));
    // A change that lays out must also move an edge; arranging the element again at its old
    // rectangle would not do.
    if (!c.bLaysOut) EXPECT_EQ(before, NodeOf(e)->LayoutRect());
    else EXPECT_NE(before, NodeOf(e)->LayoutRect());
    root->Destroy();
    m_roots.clear();
  }
  res.Reset();
  // The old root is back before the directory is deleted, so later lookups don't go to files that
  // are gone.
  res.SetRoot(oldRoot);
  fs::remove_all(dir);
}

// A progress label set many times a second mostly gets the text it shows
// already: that is no change at all, neither a measure nor a repaint. Any
// other text still is one.
TEST_F(PwIncrementalLayoutTest, TheTextAnElementAlreadyShowsIsNoChange) {
  struct Case {
    const wchar_t *pszBefore, *pszAfter;
    bool bChange;
  };
  const Case cases[] = {
      {L"00:05", L"00:05", false}, {L"", nullptr, false},  {nullptr, L"", false},
      {L"00:05", L"00:06", true},  {L"00:05", L"", true},  {L"", L"00:05", true},
      {L"进度", L"进度", false},   {L"00:05", L"00:05 ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.pszBefore ? "text" : "null") << " -> " << (c.pszAfter ? "text" : "null")
                                    << " change " << c.bChange);
    auto root = Root(400, 300);
    CComPtr<IPwStatic> e = Make<IPwStatic>(root, L"e");
    e->SetAnchor(L"TOPLEFT");
    e->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    e->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    e->SetText(c.pszBefore);
    // The first text is laid out before anyone listens, so only the second SetText can be seen as
    // a change.
    lx::plat::PwLayoutNow();
    Counter counter;
    lx::plat::PwSetLayoutObserver(&counter);
    std::vector<CPwNode*> painted;
    lx::plat::PwSetRepaintSink([&](CPwNode* n) { painted.push_back(n); });
    e->SetText(c.pszAfter);
    lx::plat::PwLayoutNow();
    lx::plat::PwSetLayoutObserver(nullptr);
    lx::plat::PwSetRepaintSink(nullptr);
    const bool bPainted = std::find(painted.begin(), painted.end(), NodeOf(e)) != painted.end();
    EXPECT_EQ(c.bChange, bPainted);
    // The measure has to follow the repaint in both directions: a real change must reach this
    // element, even if the new text happens to be as wide as the old one, as 00:05 and 00:06 may
    // be.
    EXPECT_EQ(c.bChange, counter.measured.count(NodeOf(e)) > 0);
    // A text that is no change must arrange nothing in the whole tree, not just leave this element
    // alone.
    if (!c.bChange) {
      EXPECT_TRUE(counter.arranged.empty());
    }
    // Whether or not it counted as a change, the text read back is the one set last, with null
    // read as an empty text.
    CComBSTR text;
    e->GetText(&text);
    EXPECT_EQ(std::wstring(c.pszAfter ? c.pszAfter : L""), std::wstring(text ? text.m_str : L""));
    root->Destroy();
    m_roots.clear();
  }
}

}  // namespace

// Two changes of a leaf deep in auto-sized stacks with something between
// them: the second change still lays out every ancestor its size moves,
// whatever the first one's marks have become since.
TEST_F(PwIncrementalLayoutTest, ASecondChangeRelayoutsTheAncestorsAfterAnythingBetween) {
  // The between step gets the three stacks and may lay out, measure or move them. Each of these
  // can settle or outdate the marks the first change left on the ancestors, which the second
  // change then finds on its way up.
  struct Case {
    const char* what;
    std::function<void(IPwElement* outer, IPwElement* inner, IPwElement* other)> between;
  };
  const Case cases[] = {
      {"nothing", [](IPwElement*, IPwElement*, IPwElement*) {}},
      {"a layout", [](IPwElement*, IPwElement*, IPwElement*) { lx::plat::PwLayoutNow(); }},
      {"the inner stack's size read", [](IPwElement*, IPwElement* inner, IPwElement*) {
         SIZE size{};
         inner->GetSize(&size);
       }},
      {"the outer stack measured", [](IPwElement* outer, IPwElement*, IPwElement*) { NodeOf(outer)->DesiredSize(-1, -1); }},
      {"the inner stack moved to another stack", [](IPwElement* outer, IPwElement* inner, IPwElement* other) {
         CComPtr<IPwElement> keep(inner);
         outer->RemoveChild(inner);
         other->AddChild(inner, 0);
       }},
      {"the inner stack fixed, then following its content again", [](IPwElement*, IPwElement* inner, IPwElement*) {
         // While the inner stack is fixed at 10 x 10 its size does not depend on the leaf, so a
         // change of the leaf need not go beyond it. Once the auto slots are on again, the next
         // change has to reach the outer stack as before.
         inner->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
         inner->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
         inner->SetSize(10, 10);
         lx::plat::PwLayoutNow();
         inner->SetSize(0, 0);
         inner->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
         inner->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
       }},
  };
  auto stack = [this](IPwElement* parent, const wchar_t* name) {
    CComPtr<IPwStackPanel> s = Make<IPwStackPanel>(parent, name);
    s->SetOrientation(PwStack_Vertical);
    s->SetAnchor(L"TOPLEFT");
    s->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    s->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    return CComPtr<IPwElement>(s.p);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = Root(400, 300);
    CComPtr<IPwElement> outer = stack(root, L"outer");
    CComPtr<IPwElement> other = stack(root, L"other");
    CComPtr<IPwElement> inner = stack(outer, L"inner");
    CComPtr<IPwFrame> leaf = Make<IPwFrame>(inner, L"leaf");
    leaf->SetSize(20, 10);
    lx::plat::PwLayoutNow();
    // The leaf goes from 20 x 10 to 40 x 20 and then to 60 x 30. A stack left at 40 x 20 would
    // mean that the second change stopped at a mark that no longer stood for a pending layout.
    leaf->SetSize(40, 20);
    c.between(outer, inner, other);
    leaf->SetSize(60, 30);
    lx::plat::PwLayoutNow();
    // The stack that holds the inner one now takes the leaf's size.
    CPwNode* holder = NodeOf(inner)->Parent();
    ASSERT_NE(nullptr, holder);
    const RECT& rc = holder->LayoutRect();
    EXPECT_EQ(60, rc.right - rc.left);
    EXPECT_EQ(30, rc.bottom - rc.top);
    ExpectEqualsAFullLayout(NodeOf(root));
    root->Destroy();
    m_roots.clear();
  }
}

// When the walks' epoch count runs out, every change still lays out the
// ancestors it moves (the walks go the whole way from then on).
TEST_F(PwIncrementalLayoutTest, ChangesStillRelayoutTheirAncestorsOnceTheWalkCountRunsOut) {
  // The count is static and shared by all nodes of the process, so its value is kept here to set
  // it past the old stamps at the end.
  const std::uint32_t before = CPwNode::s_nWalkEpoch;
  auto root = Root(400, 300);
  CComPtr<IPwStackPanel> outer = Make<IPwStackPanel>(root, L"outer");
  CComPtr<IPwStackPanel> inner = Make<IPwStackPanel>(outer, L"inner");
  for (IPwStackPanel* s : {outer.p, inner.p}) {
    s->SetOrientation(PwStack_Vertical);
    s->SetAnchor(L"TOPLEFT");
    s->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    s->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  }
  CComPtr<IPwFrame> leaf = Make<IPwFrame>(inner, L"leaf");
  lx::plat::PwLayoutNow();
  // Puts the count at its highest value, so that the next ForgetLayoutWalks runs it out. From then
  // on it reads 0 and has to stay there through all the changes below, which each round checks.
  CPwNode::s_nWalkEpoch = UINT32_MAX;
  CPwNode::ForgetLayoutWalks();
  for (LONG cx : {20, 35, 50, 65}) {
    SCOPED_TRACE(cx);
    // Each round makes two changes with a read between them. For 35 the leaf becomes 35 x 17, the
    // read lays out the inner stack, then the leaf becomes 36 x 18 and the outer stack must
    // follow. The expected sizes, 21 x 11, 36 x 18, 51 x 26 and 66 x 33, all differ, so one left
    // from an earlier round fails.
    leaf->SetSize(cx, cx / 2);
    SIZE read{};
    inner->GetSize(&read);
    leaf->SetSize(cx + 1, cx / 2 + 1);
    lx::plat::PwLayoutNow();
    EXPECT_EQ(0u, CPwNode::s_nWalkEpoch);
    const RECT& rc = NodeOf(outer)->LayoutRect();
    EXPECT_EQ(cx + 1, rc.right - rc.left);
    EXPECT_EQ(cx / 2 + 1, rc.bottom - rc.top);
    ExpectEqualsAFullLayout(NodeOf(root));
  }
  // Past every stamp this process wrote before the test.
  CPwNode::s_nWalkEpoch = before == 0 ? 0 : before + 1;
}

namespace {
// A new card of cx x 40 at nPos of the row (AddChild's numbering).
void AddNewCard(IPwElement* row, LONG nPos, LONG cx) {
  // Made without a parent, so AddChild alone decides its place: 1 is the front, 2 comes right
  // after the first card.
  auto card = MakeAs<IPwStatic>(nullptr);
  card->SetName(L"new");
  card->SetSize(cx, 40);
  row->AddChild(card, nPos);
}
}  // namespace

// A wrapped row keeps its children's places and measures with its list.
// After each change of a table every rectangle equals a full layout's, and
// a card someone started listening to after the row's first pass is told
// exactly when it moves.
TEST_F(PwIncrementalLayoutTest, AWrappedRowPlacesAndReportsItsCardsThroughEveryChangeOfItsList) {
  struct Fixture {
    CComPtr<IPwStackPanel> row;
    std::vector<CComPtr<IPwElement>> cards;
  };
  struct Case {
    const char* what;
    std::function<void(Fixture& f, PwFixture* test)> change;
    // Before the listeners come, laid out.
    std::function<void(Fixture& f)> prepare = nullptr;
  };
  const Case cases[] = {
      {"the row narrows", [](Fixture& f, PwFixture*) { f.row->SetSize(150, 0); }},
      {"the row widens", [](Fixture& f, PwFixture*) { f.row->SetSize(390, 0); }},
      {"a card grows", [](Fixture& f, PwFixture*) { f.cards[1]->SetSize(160, 40); }},
      {"a card's text grows it",
       [](Fixture& f, PwFixture*) { CComQIPtr<IPwFrame>(f.cards[2].p)->SetText(L"a much longer title than before"); }},
      {"a card is hidden", [](Fixture& f, PwFixture*) { f.cards[0]->SetHidden(TRUE); }},
      {"a card's margin changes", [](Fixture& f, PwFixture*) { f.cards[3]->SetMargin(20, 5, 0, 0); }},
      {"a card is taken out", [](Fixture& f, PwFixture*) { f.row->RemoveChild(f.cards[1]); }},
      {"a card dies", [](Fixture& f, PwFixture*) { f.cards[0]->Destroy(); }},
      {"a card comes in at the front", [](Fixture& f, PwFixture*) { AddNewCard(f.row, 1, 100); }},
      {"a card comes in after the first", [](Fixture& f, PwFixture*) { AddNewCard(f.row, 2, 60); }},
      {"a card moves to the front",
       [](Fixture& f, PwFixture*) {
         // The card is out of the row between the two calls and comes back at another place. Both
         // happen before the next layout, so the row sees one changed list and the card must be
         // told of its move just once.
         CComPtr<IPwElement> keep(f.cards[4]);
         f.row->RemoveChild(keep);
         f.row->AddChild(keep, 1);
       }},
      {"the row turns into a column", [](Fixture& f, PwFixture*) { f.row->SetOrientation(PwStack_Vertical); }},
      {"the row turns into a column and back",
       [](Fixture& f, PwFixture*) {
         // The prepare step below has laid the row out as a column, so whatever it keeps is a
         // column's when it turns back. The width changes in the same step, so the places from
         // before the column would be wrong as well.
         f.row->SetOrientation(PwStack_HorizontalWrap);
         f.row->SetSize(150, 0);
       },
       [](Fixture& f) { f.row->SetOrientation(PwStack_Vertical); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = Root(400, 300);
    Fixture f;
    f.row = Make<IPwStackPanel>(root, L"row");
    f.row->SetOrientation(PwStack_HorizontalWrap);
    f.row->SetSpacing(4);
    // Two cards of 100 with the spacing of 4 take 204 of the 250, so a third of that width would
    // not fit. At 150 only one such card fits on a line, at 390 three do with 308, so both width
    // cases break the lines anew.
    f.row->SetSize(250, 0);
    f.row->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    for (int k = 0; k < 6; ++k) {
      auto card = Make<IPwStatic>(f.row, (L"c" + std::to_wstring(k)).c_str());
      card->SetSize(100, 40);
      // One card is as wide as its text.
      if (k == 2) {
        card->SetSize(0, 40);
        card->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
        CComQIPtr<IPwFrame>(card.p)->SetText(L"abc");
      }
      f.cards.push_back(CComPtr<IPwElement>(card.p));
    }
    lx::plat::PwLayoutNow();
    if (c.prepare) {
      c.prepare(f);
      lx::plat::PwLayoutNow();
    }
    // Listeners come after the row's first pass.
    std::vector<std::wstring> log;
    std::vector<RECT> before;
    for (auto& card : f.cards) {
      auto l = MakeStub<CMessageRecorder>(&log, L"l");
      // Other messages a change may send, such as those for text or visibility, would spoil the
      // exact comparison of the log, so the recorder keeps only this one.
      l->only = {PwMsg::RectChanged};
      CComQIPtr<IPwMessageSupporter>(card.p)->AddMessageListener(l);
      RECT rc{};
      card->GetRect(&rc);
      before.push_back(rc);
    }
    c.change(f, this);
    lx::plat::PwLayoutNow();
    std::vector<std::wstring> expected;
    // The expected log is worked out from the rectangles: a card that moved or changed size gives
    // one pre and one on line, one that stayed gives none. A card that died has no rectangle and
    // must have reported no move either.
    for (size_t k = 0; k < f.cards.size(); ++k) {
      RECT rc{};
      if (FAILED(f.cards[k]->GetRect(&rc))) continue;  // it died
      if (EqualRect(&rc, &before[k])) continue;
      for (const wchar_t* phase : {L"pre", L"on"}) expected.push_back(L"l:" + std::wstring(phase) + L":1109:" + NameOf(f.cards[k]));
    }
    // Sorting leaves the order of the reports open but not their number: a card told twice makes
    // the log too long.
    std::sort(log.begin(), log.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, log);
    // Every case has to move at least one of the cards listened to, else two empty logs would
    // agree and prove nothing.
    EXPECT_FALSE(log.empty());
    ExpectEqualsAFullLayout(NodeOf(root));
    // A card taken out is a root of its own, placed as one.
    for (auto& card : f.cards) {
      CComPtr<IPwElement> parent;
      RECT rc{};
      // GetParent answers S_FALSE for an element without a parent. Cards still in the row are
      // skipped by that, and a destroyed one by its failing GetRect, so what is left is the card
      // taken out, back at 0,0 with its own 100 x 40.
      if (card->GetParent(&parent) != S_FALSE || FAILED(card->GetRect(&rc))) continue;
      EXPECT_EQ((RECT{0, 0, 100, 40}), rc);
    }
    root->Destroy();
    m_roots.clear();
  }
}
