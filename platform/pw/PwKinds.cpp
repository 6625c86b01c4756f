// The element kinds: containers, texts, pictures, buttons, scrolling, menu.
#include "pw/PwKindsImpl.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <cwchar>
#include <string_view>
#include <tuple>

#include "pw/PwButtonContent.h"
#include "pw/PwLayout.h"
#include "pw/PwPaintText.h"

namespace lx::plat {

namespace {
// Starts the order check in CPwStackPanel::ArrangeChildren below any real edge, so the first shown
// child always passes.
constexpr LONG kLongMin = std::numeric_limits<LONG>::min();
}  // namespace

// --- plain kinds ----------------------------------------------------------------

CPwFrameElement::CPwFrameElement() {}
CPwControlElement::CPwControlElement() {}

// --- stack panel ------------------------------------------------------------------

CPwStackPanel::CPwStackPanel() { m_bWatchesChildren = true; }

// The setter goes through the slot table while the getter and the layout read m_nStackOrientation,
// so the member has to follow the slot.
HRESULT CPwStackPanel::SetOrientation(LONG n) {
  PW_ENTER("IPwStackPanel::SetOrientation");
  return PwOps::SetSlot(this, PwSlot::StackOrientation, PwSlotValue::MakeInt(n));
}
HRESULT CPwStackPanel::GetOrientation(LONG* p) {
  PW_OUT(p);
  *p = 0;
  PW_ENTER("IPwStackPanel::GetOrientation");
  *p = m_nStackOrientation;
  return S_OK;
}
HRESULT CPwStackPanel::SetSpacing(LONG n) {
  PW_ENTER("IPwStackPanel::SetSpacing");
  // A negative spacing counts as none: -5 is stored as 0.
  m_nSpacing = std::max<LONG>(0, n);
  InvalidateLayout();
  return S_OK;
}
HRESULT CPwStackPanel::GetSpacing(LONG* p) {
  PW_OUT(p);
  *p = 0;
  PW_ENTER("IPwStackPanel::GetSpacing");
  *p = m_nSpacing;
  return S_OK;
}

namespace {
// Main-axis and cross-axis helpers over a vertical (bVert) stack.
LONG MainLen(const SIZE& s, bool bVert) { return bVert ? s.cy : s.cx; }
// The main axis is the one children follow each other on. A child of 80 by 20 has main length 20
// and cross length 80 in a column, and the reverse in a row.
LONG CrossLen(const SIZE& s, bool bVert) { return bVert ? s.cx : s.cy; }
LONG MainMargins(const RECT& m, bool bVert) { return bVert ? m.top + m.bottom : m.left + m.right; }
LONG CrossMargins(const RECT& m, bool bVert) { return bVert ? m.left + m.right : m.top + m.bottom; }

// The least length along the axis of a child stretched along a stack: its
// content's, leaving out its layers (flag 143): those without a size there
// fill it, and those with one (a picture fitted to cover it) overflow it on
// purpose; either follows its size instead of giving it one.
LONG StretchedFloor(CPwNode* c, bool bVert, LONG nContent) {
  if (c->Kind() == __uuidof(IPwStackPanel)) return nContent;  // only a stack panel has that kind
  bool bFillers = false;
  // The element's own picture counts as content, so the floor starts at its length and grows with
  // the children that do not fill.
  LONG ext = bVert ? c->m_imageSize.cy : c->m_imageSize.cx;
  for (CPwNode* k : c->m_children) {
    if (k->m_bHidden) continue;
    const bool bFills = k->m_bFlag143 && (bVert ? !k->AutoHeight() : !k->AutoWidth());
    if (bFills) {
      bFillers = true;
      continue;
    }
    const SIZE d = k->DesiredSize(-1, -1);
    // A child needs its offset, margins and length together: one at 10 with length 30 and no
    // margins asks for 40.
    ext = std::max<LONG>(ext, bVert ? k->m_pos.y + k->m_margin.top + d.cy + k->m_margin.bottom
                                    : k->m_pos.x + k->m_margin.left + d.cx + k->m_margin.right);
  }
  // Without a filling layer the measured length already is the content's. With one, only what the
  // other children need counts.
  return bFillers ? ext : nContent;
}
}  // namespace

// Wrapping stacks are measured afresh each time. Plain ones remember the extents of their children
// for two pairs of limits and, when only some children changed, measure just those again. A
// negative limit means no limit.
SIZE CPwStackPanel::MeasureContent(LONG cxLimit, LONG cyLimit) {
  const LONG orient = m_nStackOrientation;
  if (orient == PwStack_HorizontalWrap || orient == PwStack_VerticalWrap) {
    // Along a line (a row, or a column of wrapped columns) and across it.
    const bool bCols = orient == PwStack_VerticalWrap;
    const LONG limit = bCols ? cyLimit : cxLimit;
    LONG along = 0, across = 0, line = 0, longest = 0;
    for (CPwNode* c : m_children) {
      if (c->m_bHidden) continue;
      const RECT& m = c->m_margin;
      SIZE d = c->DesiredSize(-1, -1);
      LONG need = bCols ? m.top + d.cy + m.bottom : m.left + d.cx + m.right;
      // A line breaks before a child that does not fit, but never before its first child, so one
      // that is too long gets a line of its own. With limit 100, spacing 10 and children of 40,
      // two fit (50 + 40 = 90) and the third (100 + 40) starts a new line.
      if (limit >= 0 && along > 0 && along + need > limit) {
        across += line + m_nSpacing;
        along = 0;
        line = 0;
      }
      along += need + m_nSpacing;
      // along ends with a spacing that no child follows yet, so it is taken off again: two
      // children of 40 with spacing 10 give 90, not 100.
      longest = std::max(longest, along - m_nSpacing);
      line = std::max<LONG>(line, bCols ? m.left + d.cx + m.right : m.top + d.cy + m.bottom);
    }
    return bCols ? SIZE{across + line, longest} : SIZE{longest, across + line};
  }
  const bool bVert = orient == PwStack_Vertical;
  const LONG crossLimit = bVert ? cxLimit : cyLimit;
  // A child's extents with its margins; false when hidden.
  auto extents = [&](CPwNode* c, LONG* pMain, LONG* pCross) {
    *pMain = *pCross = -1;
    // A hidden child keeps extents of -1. A negative main length is the mark that the sums below
    // test to leave it out, spacing included.
    if (c->m_bHidden) return;
    // The child is told the room inside its margins, as they are added back to its size below.
    // Along the stack it is measured without a limit.
    LONG lim = crossLimit >= 0 ? std::max<LONG>(0, crossLimit - CrossMargins(c->m_margin, bVert)) : -1;
    SIZE d = bVert ? c->DesiredSize(lim, -1) : c->DesiredSize(-1, lim);
    *pMain = MainLen(d, bVert) + MainMargins(c->m_margin, bVert);
    *pCross = CrossLen(d, bVert) + CrossMargins(c->m_margin, bVert);
  };
  auto result = [&](const MeasureMemo& memo) {
    // Spacing stands only between shown children: three of 20 with spacing 5 make 60 + 10 = 70.
    const LONG main = memo.nSumMain + (memo.nShown > 1 ? (memo.nShown - 1) * m_nSpacing : 0);
    return bVert ? SIZE{memo.nMaxCross, main} : SIZE{main, memo.nMaxCross};
  };
  MeasureMemo* memo = nullptr;
  for (MeasureMemo& m : m_measureMemo)
    if (m.bValid && m.cxLimit == cxLimit && m.cyLimit == cyLimit) memo = &m;
  // Only some children changed since the measure for these limits (or the
  // list changed from some index on): only they are measured again.
  if (memo && memo->nOrient == orient && memo->nSpacing == m_nSpacing && memo->nOwn == m_nOwnInvalidations &&
      !memo->changed.bMany) {
    // The number of leading children whose stored extents still belong to them. Past the first
    // change of the list an index may name another child, so nothing stored there is used.
    const size_t kept = std::min({memo->changed.nKeptBefore, memo->childExtents.size(), m_children.size()});
    if (kept < memo->childExtents.size() || kept < m_children.size()) {
      memo->childExtents.resize(kept);
      memo->nSumMain = memo->nMaxCross = 0;
      memo->nShown = 0;
      // The sums are built again from the kept extents alone, and the rest is then measured. With
      // ten children and one inserted at index 7, seven extents are reused and the four children
      // from index 7 on are measured.
      for (size_t i = 0; i < kept; ++i) {
        const MeasureMemo::Extent& e = memo->childExtents[i];
        if (e.main < 0) continue;
        memo->nSumMain += e.main;
        memo->nMaxCross = std::max(memo->nMaxCross, e.cross);
        ++memo->nShown;
      }
      for (size_t i = kept; i < m_children.size(); ++i) {
        CPwNode* c = m_children[i];
        // IndexOfChild trusts this hint only after checking it, so each pass that walks the list
        // renews it.
        c->m_nIndexHint = i;
        LONG main = -1, cross = -1;
        extents(c, &main, &cross);
        memo->childExtents.push_back({main, cross});
        if (main < 0) continue;
        memo->nSumMain += main;
        memo->nMaxCross = std::max(memo->nMaxCross, cross);
        ++memo->nShown;
      }
    }
    // A changed child not found by its index is one of the new ones.
    bool bKnown = true;
    // If the list is unchanged but a noted child cannot be found by its hint, there is no telling
    // which extent to replace, and the full measure below runs instead.
    for (const CPwNode* c : memo->changed.nodes)
      if (IndexOfChild(c) == SIZE_MAX && kept == m_children.size()) bKnown = false;
    if (bKnown) {
      bool bMaxLost = false;
      for (CPwNode* c : memo->changed.nodes) {
        const size_t i = IndexOfChild(c);
        // Also true for SIZE_MAX: such children are at or past kept and were measured just above.
        if (i >= kept) continue;
        LONG main = -1, cross = -1;
        extents(c, &main, &cross);
        MeasureMemo::Extent& e = memo->childExtents[i];
        // The old extents are taken out and the new ones put in, so the sum and the count stay
        // right also for a child that was hidden or shown in between.
        if (e.main >= 0) memo->nSumMain -= e.main, --memo->nShown;
        if (main >= 0) memo->nSumMain += main, ++memo->nShown;
        // The maximum can be raised in place, but when the widest child shrinks only a new look at
        // all extents tells it. With crosses 50, 80 and 60, changing 80 to 40 gives 60.
        if (cross >= memo->nMaxCross) memo->nMaxCross = cross;
        else if (e.cross == memo->nMaxCross) bMaxLost = true;
        e = {main, cross};
      }
      memo->changed.Clear();
      if (bMaxLost) {
        memo->nMaxCross = 0;
        for (const MeasureMemo::Extent& e : memo->childExtents) memo->nMaxCross = std::max(memo->nMaxCross, e.cross);
      }
      return result(*memo);
    }
  }
  // No entry for these limits: the two entries are replaced in turn, the index switching between 0
  // and 1. An entry that fits the limits but failed another test is filled again in place.
  if (!memo) {
    memo = &m_measureMemo[m_nMeasureMemoNext];
    m_nMeasureMemoNext ^= 1;
  }
  memo->bValid = true;
  memo->cxLimit = cxLimit;
  memo->cyLimit = cyLimit;
  memo->nOrient = orient;
  memo->nSpacing = m_nSpacing;
  memo->nOwn = m_nOwnInvalidations;
  memo->changed.Clear();
  memo->childExtents.assign(m_children.size(), MeasureMemo::Extent{});
  memo->nSumMain = memo->nMaxCross = 0;
  memo->nShown = 0;
  for (size_t i = 0; i < m_children.size(); ++i) {
    CPwNode* c = m_children[i];
    c->m_nIndexHint = i;
    MeasureMemo::Extent& e = memo->childExtents[i];
    extents(c, &e.main, &e.cross);
    if (e.main < 0) continue;
    memo->nSumMain += e.main;
    memo->nMaxCross = std::max(memo->nMaxCross, e.cross);
    ++memo->nShown;
  }
  return result(*memo);
}

// Places the children along the stack. A full pass measures all of them, picks the one that takes
// the leftover length and settles the far or centred run. An incremental pass starts at the first
// changed child from the remembered running position and stops once it is back on the old places.
void CPwStackPanel::ArrangeChildren(LONG W, LONG H) {
  const LONG orient = m_nStackOrientation;
  // Stays 0 while the children are being placed; it is set at the end only when their order along
  // the axis has been confirmed.
  m_nStackedAxis = 0;
  ArrangeMemo& memo = m_arrangeMemo;
  // A wrapped row or column moves its children without resizing them
  // whenever its length changes: it keeps their places and measures with its
  // list.
  const bool bWrap = orient == PwStack_HorizontalWrap || orient == PwStack_VerticalWrap;
  HoldKidPlaces(bWrap);
  if (bWrap) {
    // Wrapping keeps no running positions, so a later plain arrange must not build on the old
    // ones.
    memo.bValid = false;
    // Columns start at the top and the next one right of the widest child
    // of the last; rows likewise from the left, the next under the highest.
    const bool bCols = orient == PwStack_VerticalWrap;
    const LONG limit = bCols ? H : W;
    LONG along = 0, across = 0, line = 0;
    for (size_t i = 0; i < m_children.size(); ++i) {
      const HeldPlace& h = HeldMeasure(i);
      const RECT m = h.margin;
      const SIZE d = h.desired;
      auto place = [&] {
        const LONG x = bCols ? across : along, y = bCols ? along : across;
        PlaceChildAt(i, RECT{x + m.left, y + m.top, x + m.left + d.cx, y + m.top + d.cy});
      };
      // A hidden child is placed at the running position but takes no room and never breaks a
      // line.
      if (h.hidden) {
        place();
        continue;
      }
      LONG need = bCols ? m.top + d.cy + m.bottom : m.left + d.cx + m.right;
      // The same rule as in MeasureContent, so given the length it was measured for the stack
      // breaks its lines at the same children.
      if (along > 0 && along + need > limit) {
        across += line + m_nSpacing;
        along = 0;
        line = 0;
      }
      // place reads along and across by reference, so it has to run after a line break and before
      // the position moves on.
      place();
      along += need + m_nSpacing;
      line = std::max<LONG>(line, bCols ? m.left + d.cx + m.right : m.top + d.cy + m.bottom);
    }
    return;
  }
  const bool bVert = orient == PwStack_Vertical;
  const LONG mainExtent = bVert ? H : W, crossExtent = bVert ? W : H;
  const size_t count = m_children.size();
  // Without a fill child, a child anchored to both ends of the main axis,
  // or with flag 143, and sized along it by nothing takes the length the
  // others leave, or its content's when that is longer.
  auto mainStretched = [&](const CPwNode* c) {
    if (c->m_bHidden) return false;
    // A child with a length of its own, set or taken from its content, is never stretched along
    // the stack, whatever its anchor.
    if (bVert ? (c->m_size.cy > 0 || c->AutoHeight()) : (c->m_size.cx > 0 || c->AutoWidth())) return false;
    if (c->m_bFlag143) return true;
    const PwAnchorSpec a = PwParseAnchor(c->m_nAnchor);
    return bVert ? (a.v == 'T' && a.toBottom) || (a.v == 'B' && a.toTop)
                 : (a.h == 'L' && a.toRight) || (a.h == 'R' && a.toLeft);
  };
  // The index of the child that takes the leftover length; a negative one means that none is set.
  LONG fill = m_nStackFill;
  // Across the stack a child takes its own length, unless nothing sizes it
  // there or its anchor stretches it between both sides, as in a frame: then
  // it spans the stack inside its margins.
  auto crossFixedOf = [&](const CPwNode* c) {
    const PwAnchorSpec a = PwParseAnchor(c->m_nAnchor);
    if (bVert ? (a.h == 'L' && a.toRight) || (a.h == 'R' && a.toLeft)
              : (a.v == 'T' && a.toBottom) || (a.v == 'B' && a.toTop))
      return false;
    return bVert ? (c->m_size.cx > 0 || c->AutoWidth()) : (c->m_size.cy > 0 || c->AutoHeight());
  };
  auto desiredOf = [&](CPwNode* c) {
    // A child that spans the stack is measured for the width it will get, so that its length fits
    // that width. One with its own cross length is measured without a limit.
    LONG lim = std::max<LONG>(0, crossExtent - CrossMargins(c->m_margin, bVert));
    const bool crossFixed = crossFixedOf(c);
    return bVert ? c->DesiredSize(crossFixed ? -1 : lim, -1) : c->DesiredSize(-1, crossFixed ? -1 : lim);
  };
  // Only some children changed since the last arrange across the same
  // extent, and no child fills: the ones before the first of them keep their places,
  // and the ones after the last keep theirs once the running position is
  // what it was.
  size_t from = 0, lastChanged = 0;
  // The list of positions has one entry more than there were children, the last being the position
  // after the last child.
  const size_t oldCount = memo.posBefore.empty() ? 0 : memo.posBefore.size() - 1;
  // The children before this index are the ones the last arrange placed.
  const size_t kept = std::min({memo.changed.nKeptBefore, oldCount, count});
  // Without a fill child the main extent places nothing.
  const bool bSameCross = bVert ? memo.W == W : memo.H == H;
  // Each of these could move children that did not change themselves: a fill or stretched child,
  // another cross extent, orientation or spacing, a change of the stack itself, or too many
  // changes to list. With nothing noted at all the pass is a full one too.
  bool bIncremental = memo.bValid && fill < 0 && memo.nFill == fill && !memo.bStretch && count > 1 && bSameCross &&
                      memo.nOrient == orient && memo.nSpacing == m_nSpacing && memo.nOwn == m_nOwnInvalidations &&
                      !memo.changed.bMany && (!memo.changed.nodes.empty() || kept < count);
  if (bIncremental) {
    // SIZE_MAX means not found yet. With an unchanged list at least one child is noted, so the
    // loop lowers it to a real index or gives up the incremental pass.
    from = kept < count ? kept : SIZE_MAX;
    for (const CPwNode* c : memo.changed.nodes) {
      const size_t i = IndexOfChild(c);
      // Not found by its index: a new child, placed with the ones after kept.
      if (i == SIZE_MAX && kept == count) {
        bIncremental = false;
        break;
      }
      if (i == SIZE_MAX || i >= kept) continue;
      // A changed child that now stretches takes what the others leave, which needs the lengths of
      // all of them.
      if (mainStretched(c)) {
        bIncremental = false;
        break;
      }
      from = std::min(from, i);
      lastChanged = std::max(lastChanged, i);
    }
    // Past a change of the list every child is placed.
    if (kept < count) lastChanged = count;
    for (size_t i = kept; bIncremental && i < count; ++i)
      if (mainStretched(m_children[i])) bIncremental = false;
  }
  // In a row, the shown children after the last one not anchored to the
  // right stand at the right end, in order, when no child fills. A column
  // keeps its bottom-anchored children under the ones before them.
  auto farAnchored = [&](const CPwNode* c) {
    const PwAnchorSpec a = PwParseAnchor(c->m_nAnchor);
    return a.h == 'R' && !a.toLeft;
  };
  // Scans from the end and stops at the first shown child not anchored right: left, left, right,
  // right gives 2. count means there is no far run, as in a column, where the loop does not start.
  size_t farFrom = count;
  for (size_t i = bVert ? 0 : count; i > 0; --i) {
    const CPwNode* c = m_children[i - 1];
    if (c->m_bHidden) continue;
    if (!farAnchored(c)) break;
    farFrom = i - 1;
  }
  // A single child is placed by its anchor further down, and a fill child leaves no free room to
  // part a run from the rest.
  if (count < 2 || fill >= 0) farFrom = count;
  // A stack whose length along its axis is its own size, neither stretched by
  // its anchor nor taken from its content or its parent, centres the run of
  // its shown children when each of them is centred along the axis.
  auto ownMainLength = [&] {
    const LONG own = bVert ? m_size.cy : m_size.cx;
    const LONG placed = bVert ? LayoutRect().bottom - LayoutRect().top : LayoutRect().right - LayoutRect().left;
    if (own <= 0 || (bVert ? AutoHeight() : AutoWidth()) || placed != own) return false;
    const PwAnchorSpec a = PwParseAnchor(m_nAnchor);
    return bVert ? !a.toTop && !a.toBottom : !a.toLeft && !a.toRight;
  };
  auto mainCentred = [&](const CPwNode* c) {
    // A negative anchor means that none was set, which does not count as centred.
    if (c->m_nAnchor < 0) return false;
    const PwAnchorSpec a = PwParseAnchor(c->m_nAnchor);
    return bVert ? a.v == 'C' && !a.toTop && !a.toBottom : a.h == 'C' && !a.toLeft && !a.toRight;
  };
  bool bCentredRun = count > 1 && fill < 0 && farFrom == count && ownMainLength();
  bool bAnyShown = false;
  for (size_t i = 0; bCentredRun && i < count; ++i) {
    const CPwNode* c = m_children[i];
    if (c->m_bHidden) continue;
    bAnyShown = true;
    if (!mainCentred(c)) bCentredRun = false;
  }
  // A stack whose children are all hidden has no run to centre.
  bCentredRun = bCentredRun && bAnyShown;
  // A far or centred run placed last time or now moves children an
  // incremental pass keeps.
  if (farFrom < count || memo.bFarRun || bCentredRun || memo.bCentredRun) bIncremental = false;
  memo.bCentredRun = bCentredRun;
  if (bIncremental) {
    // The entries up to the first changed child are kept, as the pass starts from them; those past
    // it are written as the children are placed.
    memo.posBefore.resize(count + 1);
    memo.shownBefore.resize(count + 1);
  }
  // The noted changes are used up here. They must not be cleared earlier, since the choice of from
  // and lastChanged reads them.
  memo.changed.Clear();
  std::vector<SIZE> desired;
  LONG used = 0;
  if (!bIncremental) {
    from = 0;
    lastChanged = count;
    // Looked for afresh in each full pass. Only the first child that can stretch takes the
    // leftover length; the others keep their measured one.
    memo.bStretch = false;
    if (fill < 0)
      for (size_t i = 0; i < count; ++i)
        if (mainStretched(m_children[i])) {
          fill = static_cast<LONG>(i);
          memo.bStretch = true;
          break;
        }
    // Desired main lengths; the fill child takes what the others leave.
    desired.resize(count);
    int shown = 0;
    for (size_t i = 0; i < count; ++i) {
      CPwNode* c = m_children[i];
      c->m_nIndexHint = i;
      desired[i] = desiredOf(c);
      if (c->m_bHidden) continue;
      // used is all but the fill child's length. In a column 200 high with spacing 10 and children
      // of 30, fill and 50, it comes to 30 + 10 + 10 + 50 = 100, which leaves 100 for the fill
      // child.
      used += MainMargins(c->m_margin, bVert) + (shown ? m_nSpacing : 0);
      if (static_cast<LONG>(i) != fill) used += MainLen(desired[i], bVert);
      ++shown;
    }
    memo.posBefore.assign(count + 1, 0);
    memo.shownBefore.assign(count + 1, 0);
  }
  // A stretched child found in this pass also takes the free room, so the far run is given up.
  if (fill >= 0) farFrom = count;
  memo.bFarRun = farFrom < count;
  // The end of a far run depends on the parent's rect, so the stack follows its parent's room only
  // while it has such a run.
  m_bFollowsParentRoom = memo.bFarRun;
  if (m_bFollowsParentRoom) FollowPlace();
  // A row wider than the room its parent shows ends its far run where the
  // parent's room ends, so nothing of it is cut away.
  LONG farEnd = mainExtent;
  if (memo.bFarRun && m_pParent) {
    const RECT& prc = m_pParent->LayoutRect();
    // The parent's inner right edge in this stack's content coordinates. With a parent 300 wide
    // and right inset 10, and this stack at 20 with left inset 5, it is 300 - 10 - 20 - 5 = 265; a
    // row of 400 then ends its far run at 265.
    const LONG shownEnd = prc.right - prc.left - m_pParent->m_inset.right - LayoutRect().left - m_inset.left;
    if (shownEnd > 0) farEnd = std::min(farEnd, shownEnd);
  }
  // An incremental pass goes on from where the child before from ended. In a full pass both lists
  // were just zeroed, so it starts at 0.
  LONG pos = memo.posBefore[from];
  int shown = memo.shownBefore[from];
  // An only child stands along the main axis by its anchor there.
  if (!bIncremental && count == 1 && fill < 0 && !m_children[0]->m_bHidden) {
    const CPwNode* c = m_children[0];
    const PwAnchorSpec a = PwParseAnchor(c->m_nAnchor);
    const char align = bVert ? a.v : a.h;
    const LONG len = MainLen(desired[0], bVert);
    const LONG mNear = bVert ? c->m_margin.top : c->m_margin.left, mFar = bVert ? c->m_margin.bottom : c->m_margin.right;
    // The near margin is taken off because the loop adds it again. At the right end of a row of
    // 200, a child of 50 with margins 5 and 10 gets 200 - 10 - 50 - 5 = 135 and so starts at 140
    // and ends at 190.
    if (align == 'C') pos = std::max<LONG>(0, PwCentredStart(mainExtent, mNear, mFar, len) - mNear);
    else if (align == 'R' || align == 'B') pos = std::max<LONG>(0, mainExtent - mFar - len - mNear);
  }
  // The run is centred as a whole, spacing and margins included: 120 used of 200 starts at 40, and
  // one that is too long starts at 0.
  if (bCentredRun) pos = std::max<LONG>(0, (mainExtent - used) / 2);
  // Negative margins may put a child before the one ahead of it.
  bool bInOrder = true;
  // A hidden child paints nothing: the order is that of the shown ones (the
  // painter takes a hidden child's place as the last shown one's before
  // it), and a long run of hidden children leaves it unknown.
  auto nearFarOf = [&](const CPwNode* c) {
    const RECT& rc = c->LayoutRect();
    return bVert ? std::pair{rc.top, rc.bottom} : std::pair{rc.left, rc.right};
  };
  constexpr int kMaxHiddenRun = 16;
  LONG lastNear = kLongMin, lastFar = kLongMin;
  int nHiddenRun = 0;
  // The first child placed is compared with the last shown one before it, so the check steps back
  // over hidden children, within the bound for such a run.
  if (from > 0) {
    size_t k = from;
    while (k > 0 && m_children[k - 1]->m_bHidden && nHiddenRun <= kMaxHiddenRun) --k, ++nHiddenRun;
    if (k > 0) std::tie(lastNear, lastFar) = nearFarOf(m_children[k - 1]);
  }
  size_t end = count;
  for (size_t i = from; i < count; ++i) {
    CPwNode* c = m_children[i];
    c->m_nIndexHint = i;
    const RECT& m = c->m_margin;
    // The incremental pass measures a child only when it reaches it; the full pass already has all
    // the sizes.
    const SIZE d = bIncremental ? desiredOf(c) : desired[i];
    // For the fill child this is replaced below by mainExtent less used. A set fill child may
    // shrink to 0, while one found by its stretch keeps at least what StretchedFloor gives.
    LONG mainLen = MainLen(d, bVert);
    if (i == farFrom) {
      // What the far run takes from here, spacing before it included; a run
      // that does not fit packs on after the others.
      LONG run = 0;
      int runShown = shown;
      for (size_t k = i; k < count; ++k) {
        const CPwNode* f = m_children[k];
        if (f->m_bHidden) continue;
        run += MainLen(desired[k], bVert) + MainMargins(f->m_margin, bVert) + (runShown ? m_nSpacing : 0);
        ++runShown;
      }
      // In a row of 300 at position 100, a run of 120 starts at 180. A run of 250 would start at
      // 50, over the others, so it stays at 100.
      pos = std::max(pos, farEnd - run);
    }
    // A stretched child never gets less than its content.
    if (static_cast<LONG>(i) == fill && !c->m_bHidden)
      mainLen = std::max<LONG>(memo.bStretch ? StretchedFloor(c, bVert, mainLen) : 0, mainExtent - used);
    const bool crossFixed = crossFixedOf(c);
    LONG crossNear = bVert ? m.left : m.top, crossFar = bVert ? m.right : m.bottom;
    // By default the child spans the stack inside its margins.
    LONG crossStart = crossNear, crossLen = crossExtent - crossNear - crossFar;
    if (crossFixed) {
      crossLen = CrossLen(d, bVert);
      PwAnchorSpec a = PwParseAnchor(c->m_nAnchor);
      char align = bVert ? a.h : a.v;
      // A child with its own cross length stands by its anchor: 50 wide at the right of a column
      // of 200 with right margin 10, it starts at 140.
      if (align == 'C') crossStart = PwCentredStart(crossExtent, crossNear, crossFar, crossLen);
      else if (align == 'R' || align == 'B') crossStart = crossExtent - crossFar - crossLen;
    }
    crossLen = std::max<LONG>(0, crossLen);
    // Spacing goes before a shown child only when another shown one stands ahead. A hidden child
    // is put at the bare running position, which it does not move.
    LONG start = pos + (shown && !c->m_bHidden ? m_nSpacing : 0) + (bVert ? m.top : m.left);
    RECT rc = bVert ? RECT{crossStart, start, crossStart + crossLen, start + mainLen}
                    : RECT{start, crossStart, start + mainLen, crossStart + crossLen};
    PlaceChild(c, rc);
    if (c->m_bHidden) {
      if (++nHiddenRun > kMaxHiddenRun) bInOrder = false;
    } else {
      nHiddenRun = 0;
      const auto [nNear, nFar] = nearFarOf(c);
      // Both edges must be no less than those of the last shown child. A negative margin or a
      // short child inside a longer one's span breaks the order.
      if (nNear < lastNear || nFar < lastFar) bInOrder = false;
      lastNear = nNear;
      lastFar = nFar;
    }
    if (!c->m_bHidden) {
      pos = start + mainLen + (bVert ? m.bottom : m.right);
      ++shown;
    }
    // Past the last change, the rest may stay only if the next child was placed last time and
    // would start from the same position with the same shown count. If child 1 of five changes but
    // keeps its length, the loop ends right after it.
    if (bIncremental && i >= lastChanged && i + 1 < kept && memo.posBefore[i + 1] == pos &&
        memo.shownBefore[i + 1] == shown) {
      end = i + 1;
      break;
    }
    memo.posBefore[i + 1] = pos;
    memo.shownBefore[i + 1] = shown;
  }
  if (bIncremental) {
    // The children after kept their places: the run stays in order if it
    // was and the next shown one still comes after.
    size_t k = end;
    for (; k < count && m_children[k]->m_bHidden; ++k)
      if (++nHiddenRun > kMaxHiddenRun) bInOrder = false;
    if (k < count) {
      const auto [nNear, nFar] = nearFarOf(m_children[k]);
      if (nNear < lastNear || nFar < lastFar) bInOrder = false;
    }
    // The order among the children not visited is known only from the pass that placed them, so
    // its result must hold as well.
    bInOrder = bInOrder && memo.bInOrder;
    // The range of children placed by this pass; the end is exclusive.
    m_nPlacedBegin = static_cast<std::uint32_t>(from);
    m_nPlacedEnd = static_cast<std::uint32_t>(end);
  }
  memo.bValid = true;
  memo.bInOrder = bInOrder;
  memo.W = W;
  memo.H = H;
  memo.nOrient = orient;
  memo.nSpacing = m_nSpacing;
  // The fill index as set is remembered, not the local one, which may by now name a stretched
  // child.
  memo.nFill = m_nStackFill;
  memo.nOwn = m_nOwnInvalidations;
  // 1 stands for a column and 2 for a row whose children follow each other in order.
  if (bInOrder) m_nStackedAxis = bVert ? 1 : 2;
}

// Lists a changed child once. When 16 are listed, the next note drops the list and sets bMany,
// after which both memos fall back to a full pass rather than searching an ever longer list.
void CPwStackPanel::Changed::Note(CPwNode* c) {
  if (bMany) return;
  if (nodes.size() >= 16) {
    nodes.clear();
    bMany = true;
    return;
  }
  if (std::find(nodes.begin(), nodes.end(), c) == nodes.end()) nodes.push_back(c);
}

// Constant time: the hint is checked, never searched for. SIZE_MAX means only that the hint did
// not hold, for example for a new child, and it is the answer throughout while m_nDeadFront is not
// 0.
size_t CPwStackPanel::IndexOfChild(const CPwNode* c) const {
  const size_t i = c->m_nIndexHint;
  return i < m_children.size() && m_children[i] == c && m_nDeadFront == 0 ? i : SIZE_MAX;
}

// A child taken out is no longer looked up.
void CPwStackPanel::OnChildRemoved(CPwNode* c) {
  // The lists hold bare pointers, so an entry left behind would be followed after its node is
  // gone.
  auto drop = [c](Changed& changed) {
    changed.nodes.erase(std::remove(changed.nodes.begin(), changed.nodes.end(), c), changed.nodes.end());
  };
  for (MeasureMemo& m : m_measureMemo) drop(m.changed);
  drop(m_arrangeMemo.changed);
}

void CPwStackPanel::OnChildListChanged(size_t nFirstChanged) {
  // The lowest index of several edits counts: changes at 7 and then at 3 leave only the first
  // three children as kept.
  for (MeasureMemo& m : m_measureMemo) m.changed.nKeptBefore = std::min(m.changed.nKeptBefore, nFirstChanged);
  m_arrangeMemo.changed.nKeptBefore = std::min(m_arrangeMemo.changed.nKeptBefore, nFirstChanged);
}

// A memo that is not valid is filled by a full pass anyway, so nothing is noted for it.
void CPwStackPanel::OnChildInvalidated(CPwNode* c) {
  for (MeasureMemo& m : m_measureMemo)
    if (m.bValid) m.changed.Note(c);
  if (m_arrangeMemo.bValid) m_arrangeMemo.changed.Note(c);
}

// --- dock panel --------------------------------------------------------------------

CPwDockPanel::CPwDockPanel() {}

// A dock set by SetChildDock wins over the one in the child's attach record. A missing record, a
// missing value or one outside 0 to 4 docks as fill.
LONG CPwDockPanel::DockOf(CPwNode* c) const {
  auto it = m_docks.find(c);
  if (it != m_docks.end()) return it->second;
  if (c->m_spProps) {
    CComPtr<IRkData> attach;
    if (SUCCEEDED(c->m_spProps->GetData(L"attachParam", &attach)) && attach) {
      int dock = PwDock_Fill;
      if (attach->GetInt(L"dock", &dock, PwDock_Fill) == S_OK && dock >= 0 && dock <= 4) return dock;
    }
  }
  return PwDock_Fill;
}

HRESULT CPwDockPanel::SetChildDock(IPwElement* pChild, LONG nDock) {
  PW_ENTER("IPwDockPanel::SetChildDock");
  CPwNode* c = NodeOf(pChild);
  // Only a direct child is taken, since the table is keyed by its pointer and OnChildRemoved
  // clears the entry when it goes.
  if (!c || c->m_pParent != this || nDock < 0 || nDock > 4) return E_INVALIDARG;
  m_docks[c] = nDock;
  InvalidateLayout();
  return S_OK;
}
HRESULT CPwDockPanel::GetChildDock(IPwElement* pChild, LONG* p) {
  PW_OUT(p);
  *p = PwDock_Fill;
  PW_ENTER("IPwDockPanel::GetChildDock");
  CPwNode* c = NodeOf(pChild);
  if (!c || c->m_pParent != this) return E_INVALIDARG;
  *p = DockOf(c);
  return S_OK;
}

// Side-docked children add up their widths and top or bottom ones their heights; across, the
// largest counts. Left 50 by 100, top 200 by 30 and fill 80 by 40 ask for 50 + 200 by 30 + 100,
// that is 250 by 130.
SIZE CPwDockPanel::MeasureContent(LONG, LONG) {
  LONG sumW = 0, sumH = 0, restW = 0, restH = 0;
  for (CPwNode* c : m_children) {
    if (c->m_bHidden) continue;
    const RECT& m = c->m_margin;
    SIZE d = c->DesiredSize(-1, -1);
    LONG w = m.left + d.cx + m.right, h = m.top + d.cy + m.bottom;
    switch (DockOf(c)) {
      case PwDock_Left:
      case PwDock_Right:
        sumW += w;
        restH = std::max(restH, h);
        break;
      case PwDock_Top:
      case PwDock_Bottom:
        sumH += h;
        restW = std::max(restW, w);
        break;
      default:
        restW = std::max(restW, w);
        restH = std::max(restH, h);
    }
  }
  return SIZE{sumW + restW, sumH + restH};
}

// Each docked child cuts its strip from what the ones before it left, so the order of the children
// matters. In 300 by 200, a left child of 50 followed by a top one leaves the top one 250 wide;
// the other way round it spans 300.
void CPwDockPanel::ArrangeChildren(LONG W, LONG H) {
  RECT rest{0, 0, W, H};
  for (CPwNode* c : m_children) {
    const RECT& m = c->m_margin;
    const LONG dock = DockOf(c);
    RECT rc{};
    if (dock == PwDock_Left || dock == PwDock_Right) {
      SIZE d = c->DesiredSize(-1, std::max<LONG>(0, rest.bottom - rest.top - m.top - m.bottom));
      LONG top = rest.top + m.top, bottom = std::max(top, rest.bottom - m.bottom);
      if (dock == PwDock_Left) {
        rc = {rest.left + m.left, top, rest.left + m.left + d.cx, bottom};
        // The remaining room never turns inside out, however wide the child is. A hidden child
        // gets a place but takes nothing away.
        if (!c->m_bHidden) rest.left = std::min(rest.right, rc.right + m.right);
      } else {
        rc = {rest.right - m.right - d.cx, top, rest.right - m.right, bottom};
        if (!c->m_bHidden) rest.right = std::max(rest.left, rc.left - m.left);
      }
    } else if (dock == PwDock_Top || dock == PwDock_Bottom) {
      LONG left = rest.left + m.left, right = std::max(left, rest.right - m.right);
      SIZE d = c->DesiredSize(right - left, -1);
      // Anchored right or centre (not stretched), the child keeps its width there.
      const PwAnchorSpec a = PwParseAnchor(c->m_nAnchor);
      if (c->m_nAnchor >= 0 && !a.toLeft && !a.toRight && (a.h == 'R' || a.h == 'C')) {
        // The width is cut to the strip, so a wide child anchored right does not reach out on the
        // left.
        const LONG w = std::min(d.cx, right - left);
        if (a.h == 'R') left = right - w;
        else left += (right - left - w) / 2;
        right = left + w;
      }
      if (dock == PwDock_Top) {
        rc = {left, rest.top + m.top, right, rest.top + m.top + d.cy};
        if (!c->m_bHidden) rest.top = std::min(rest.bottom, rc.bottom + m.bottom);
      } else {
        rc = {left, rest.bottom - m.bottom - d.cy, right, rest.bottom - m.bottom};
        if (!c->m_bHidden) rest.bottom = std::max(rest.top, rc.top - m.top);
      }
    } else {
      // A fill child does not reduce the rest, so two of them in a row lie on the same place.
      rc = {rest.left + m.left, rest.top + m.top, std::max(rest.left + m.left, rest.right - m.right),
            std::max(rest.top + m.top, rest.bottom - m.bottom)};
    }
    PlaceChild(c, rc);
  }
}

// The key is a bare pointer; without this a later child at the same address would inherit the
// dock.
void CPwDockPanel::OnChildRemoved(CPwNode* c) { m_docks.erase(c); }

// --- grid panel ------------------------------------------------------------------------

CPwGridPanel::CPwGridPanel() {}

HRESULT CPwGridPanel::SetColumns(LONG n) {
  PW_ENTER("IPwGridPanel::SetColumns");
  // Lay divides by the column count, so less than one is refused.
  if (n < 1) return E_INVALIDARG;
  m_nColumns = n;
  InvalidateLayout();
  return S_OK;
}
HRESULT CPwGridPanel::GetColumns(LONG* p) {
  PW_OUT(p);
  *p = 0;
  PW_ENTER("IPwGridPanel::GetColumns");
  *p = m_nColumns;
  return S_OK;
}
HRESULT CPwGridPanel::SetCellSize(LONG cx, LONG cy) {
  PW_ENTER("IPwGridPanel::SetCellSize");
  // Zero in either direction means no fixed size: Lay then takes the column width from the grid's
  // width or the widest child, and the row height from the tallest child.
  m_cell = {std::max<LONG>(0, cx), std::max<LONG>(0, cy)};
  InvalidateLayout();
  return S_OK;
}
HRESULT CPwGridPanel::SetCellSpacing(LONG cx, LONG cy) {
  PW_ENTER("IPwGridPanel::SetCellSpacing");
  m_spacing = {std::max<LONG>(0, cx), std::max<LONG>(0, cy)};
  InvalidateLayout();
  return S_OK;
}

namespace {

// One row or column of the grid's definitions (settings 262 and 264, arrays
// of records {"sizeMode", "height" or "width"}): a size in pixels or a share.
struct GridDef {
  bool bShare = false;
  double dSize = 0.0;
};

// An empty result means no usable definitions, and Lay falls back to the column count and cell
// size. A record that cannot be read is passed over, so those after it move up one place.
std::vector<GridDef> GridDefs(const PwSlotTable& slots, LONG nSlot, const wchar_t* pszSizeKey) {
  std::vector<GridDef> out;
  PwSlotValue v;
  if (!slots.Get(nSlot, &v) || v.kind != PwSlotValue::Object) return out;
  CComQIPtr<IRkArray> defs(v.object.p);
  if (!defs) return out;
  for (int i = 0; i < defs->GetCount(); ++i) {
    CComPtr<IRkData> rec;
    if (FAILED(defs->GetData(i, &rec)) || !rec) continue;
    int nMode = 0;
    double d = 0.0;
    rec->GetInt(L"sizeMode", &nMode, 0);
    rec->GetDouble(pszSizeKey, &d, 0.0);
    // Written as a negated comparison so that a value that is no number also becomes 0.
    if (!(d >= 0.0) || d > 1e6) d = 0.0;
    out.push_back({nMode == 1, d});
  }
  return out;
}

// The starts and lengths of the definitions in a known extent: pixels as
// given, the shares dividing what the pixels leave by their weights.
void GridSpans(const std::vector<GridDef>& defs, LONG extent, std::vector<LONG>* pStarts, std::vector<LONG>* pLens) {
  double fixed = 0.0, shares = 0.0;
  for (const GridDef& d : defs) (d.bShare ? shares : fixed) += d.dSize;
  const double rest = std::max(0.0, extent - fixed);
  double pos = 0.0;
  for (const GridDef& d : defs) {
    const double len = d.bShare ? (shares > 0.0 ? rest * d.dSize / shares : 0.0) : d.dSize;
    const LONG start = static_cast<LONG>(std::lround(pos));
    pos += len;
    pStarts->push_back(start);
    pLens->push_back(std::max<LONG>(0, static_cast<LONG>(std::lround(pos)) - start));
  }
}

// The cell a child's attach record names ("attachParam" with "row" and
// "column"); false without one.
bool GridCellOf(CPwNode* c, size_t* pRow, LONG* pColumn) {
  if (!c->m_spProps) return false;
  CComPtr<IRkData> attach;
  if (FAILED(c->m_spProps->GetData(L"attachParam", &attach)) || !attach) return false;
  int nRow = 0, nColumn = 0;
  const bool bRow = attach->GetInt(L"row", &nRow, 0) == S_OK;
  const bool bColumn = attach->GetInt(L"column", &nColumn, 0) == S_OK;
  if (!bRow && !bColumn) return false;
  *pRow = static_cast<size_t>(std::max(0, nRow));
  *pColumn = std::max(0, nColumn);
  return true;
}

}  // namespace

// Measure and arrange share this walk, so both find the same cells; bPlace tells them apart. A
// negative W or H means that the extent is not known yet.
void CPwGridPanel::Lay(LONG W, LONG H, bool bPlace, SIZE* pExtent) {
  std::vector<CPwNode*> shown;
  for (CPwNode* c : m_children)
    if (!c->m_bHidden) shown.push_back(c);
  const std::vector<GridDef> columns = GridDefs(m_slots, PwSlot::GridColumns, L"width");
  const std::vector<GridDef> rows = GridDefs(m_slots, PwSlot::GridRows, L"height");
  const LONG cols = columns.empty() ? std::max<LONG>(1, m_nColumns) : static_cast<LONG>(columns.size());
  LONG cellW = m_cell.cx;
  if (cellW <= 0) {
    if (W >= 0) {
      // The spacing between the columns comes off first: 320 wide with 3 columns and spacing 10
      // gives (320 - 20) / 3 = 100 each.
      cellW = std::max<LONG>(0, (W - m_spacing.cx * (cols - 1)) / cols);
    } else {
      for (CPwNode* c : shown) {
        SIZE d = c->DesiredSize(-1, -1);
        cellW = std::max<LONG>(cellW, c->m_margin.left + d.cx + c->m_margin.right);
      }
    }
  }
  // Each column's left edge and width: the definitions in a known width,
  // else equal cells.
  std::vector<LONG> lefts, widths;
  // Defined columns stand directly side by side; m_spacing.cx applies only to the equal cells.
  // While the width is unknown, defined columns are measured as equal cells too.
  if (!columns.empty() && W >= 0) {
    GridSpans(columns, W, &lefts, &widths);
  } else {
    for (LONG k = 0; k < cols; ++k) {
      lefts.push_back(k * (cellW + m_spacing.cx));
      widths.push_back(cellW);
    }
  }
  // Each shown child's cell: the one its attach record names (a column past
  // the last is the last), else the next in order.
  struct Cell {
    CPwNode* c;
    size_t row;
    LONG column;
  };
  std::vector<Cell> cells;
  size_t nRows = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    // The running cell comes from the child's index among the shown ones: index 4 with 3 columns
    // is row 1, column 1. A child with a named cell still uses up its number.
    Cell cell{shown[i], i / static_cast<size_t>(cols), static_cast<LONG>(i % static_cast<size_t>(cols))};
    if (GridCellOf(shown[i], &cell.row, &cell.column)) cell.column = std::min(cell.column, cols - 1);
    // Rows are counted up to the highest one named, so a row without children in between still
    // gets its place.
    nRows = std::max(nRows, cell.row + 1);
    cells.push_back(cell);
  }
  // Rows in pixels as given; shares of the height the pixel rows leave.
  double fixedRows = 0.0, rowShares = 0.0;
  for (const GridDef& d : rows) (d.bShare ? rowShares : fixedRows) += d.dSize;
  LONG y = 0, usedCols = 0;
  for (size_t r = 0; r < nRows; ++r) {
    LONG rowH = m_cell.cy;
    if (r < rows.size()) {
      const GridDef& d = rows[r];
      // A share of an unknown height gives 0 here, and the row then takes its height from its
      // children.
      rowH = !d.bShare ? static_cast<LONG>(d.dSize)
             : H >= 0 && rowShares > 0.0 ? static_cast<LONG>(std::max(0.0, H - fixedRows) * d.dSize / rowShares)
                                         : 0;
    }
    if (rowH <= 0) {
      for (const Cell& cell : cells) {
        if (cell.row != r) continue;
        CPwNode* c = cell.c;
        const LONG colW = widths[static_cast<size_t>(cell.column)];
        // The height is asked for the width the column gives, so it fits what the child gets when
        // placed.
        SIZE d = c->DesiredSize(std::max<LONG>(0, colW - c->m_margin.left - c->m_margin.right), -1);
        rowH = std::max<LONG>(rowH, c->m_margin.top + d.cy + c->m_margin.bottom);
      }
    }
    for (const Cell& cell : cells) {
      if (cell.row != r) continue;
      usedCols = std::max(usedCols, cell.column + 1);
      if (!bPlace) continue;
      CPwNode* c = cell.c;
      const RECT& m = c->m_margin;
      const LONG x = lefts[static_cast<size_t>(cell.column)];
      const LONG colW = widths[static_cast<size_t>(cell.column)];
      SIZE d = c->DesiredSize(std::max<LONG>(0, colW - m.left - m.right), -1);
      // A child with a size of its own, set or taken from its content, keeps it at the cell's top
      // left; otherwise it fills the cell inside its margins.
      LONG w = c->m_size.cx > 0 || c->AutoWidth() ? d.cx : colW - m.left - m.right;
      LONG h = c->m_size.cy > 0 || c->AutoHeight() ? d.cy : rowH - m.top - m.bottom;
      PlaceChild(c, RECT{x + m.left, y + m.top, x + m.left + std::max<LONG>(0, w), y + m.top + std::max<LONG>(0, h)});
    }
    y += rowH + m_spacing.cy;
  }
  // The loop adds spacing after every row, so the last one's is taken back.
  if (nRows > 0) y -= m_spacing.cy;
  if (pExtent) {
    pExtent->cx = usedCols > 0 ? lefts[static_cast<size_t>(usedCols - 1)] + widths[static_cast<size_t>(usedCols - 1)] : 0;
    pExtent->cy = y;
  }
  if (bPlace) {
    // Hidden children get an empty rect, so they keep no place from when they were shown.
    for (CPwNode* c : m_children)
      if (c->m_bHidden) PlaceChild(c, RECT{});
  }
}

SIZE CPwGridPanel::MeasureContent(LONG cxLimit, LONG) {
  SIZE ext{};
  // With the height unknown, rows given as shares are measured by their content.
  Lay(cxLimit, -1, false, &ext);
  return ext;
}
void CPwGridPanel::ArrangeChildren(LONG W, LONG H) { Lay(W, H, true, nullptr); }

// --- scroll bar and scroll view -------------------------------------------------------------

CPwScrollBar::CPwScrollBar() {}

HRESULT CPwScrollBar::GetScrollPos(LONG* p) {
  PW_OUT(p);
  *p = 0;
  PW_ENTER("IPwScrollBar::GetScrollPos");
  // The view writes the bar's position, range and page while arranging, so a pending layout has to
  // run before they are read.
  if (m_pView) m_pView->EnsureLayout();
  *p = m_nPos;
  return S_OK;
}
// A bar belonging to a view only passes the request on, and the view moves it and raises its
// events. A bar with m_scrollTo hands the request to that. Only a free bar moves itself, clamped
// to its range.
HRESULT CPwScrollBar::SetScrollPos(LONG n) {
  PW_ENTER("IPwScrollBar::SetScrollPos");
  if (m_pView) return m_pView->ScrollTo(m_pView->m_scroll.x, n, true);
  if (m_scrollTo) return m_scrollTo(n);
  LONG old = m_nPos;
  m_nPos = std::clamp<LONG>(n, 0, m_nRange);
  FireMoved(old);
  return S_OK;
}
HRESULT CPwScrollBar::GetScrollRange(LONG* p) {
  PW_OUT(p);
  *p = 0;
  PW_ENTER("IPwScrollBar::GetScrollRange");
  if (m_pView) m_pView->EnsureLayout();
  *p = m_nRange;
  return S_OK;
}
HRESULT CPwScrollBar::GetPageSize(LONG* p) {
  PW_OUT(p);
  *p = 0;
  PW_ENTER("IPwScrollBar::GetPageSize");
  if (m_pView) m_pView->EnsureLayout();
  *p = m_nPage;
  return S_OK;
}

// Called after m_nPos was changed, with the position before. Moving from 0 to the end of a range
// of 300 raises down, bottom and end in that order; up and down tell the direction, and an
// unchanged position raises nothing.
void CPwScrollBar::FireMoved(LONG old) {
  if (m_nPos == old || m_bDead) return;
  // The events report this copy, so they agree with each other even if a listener moves the bar
  // again.
  const LONG pos = m_nPos;
  CComPtr<IPwElement> keep(Self());
  FireWith(pos < old ? PwEvent::ScrollBarUp : PwEvent::ScrollBarDown, [&](IRkData* d) {
    d->SetInt(L"pos", pos);
    d->SetInt(L"old", old);
  });
  if (!m_bDead && pos >= m_nRange && m_nRange > 0) FireWith(PwEvent::ScrollBarBottom, [&](IRkData* d) { d->SetInt(L"pos", pos); });
  if (!m_bDead) FireWith(PwEvent::ScrollBarEnd, [&](IRkData* d) { d->SetInt(L"pos", pos); });
}

CPwScrollView::CPwScrollView() {
  // Attach takes the pointer without counting it, so the AddRef after it is what gives the view
  // its own reference.
  m_spBar.Attach(new CPwScrollBar());
  m_spBar->AddRef();
  m_spBar->m_pView = this;
  m_spBar->m_strName = PwText(L"scrollbar");
}
CPwScrollView::~CPwScrollView() {
  // The bar's pointer to the view is a bare one and a caller may still hold the bar, so it must
  // not keep pointing at a view that is gone.
  if (m_spBar) m_spBar->m_pView = nullptr;
}

void CPwScrollView::OnDestroying() {
  if (m_spBar) {
    m_spBar->m_pView = nullptr;
    m_spBar->DoDestroy();
  }
}

HRESULT CPwScrollView::GetPartAt(LONG i, IPwElement** pp) {
  // The bar is the only part and has index 1, which is the part PwScrollBarDrag asks for when it
  // is given a view.
  if (i != 1 || !m_spBar) return E_INVALIDARG;
  *pp = m_spBar->Self();
  (*pp)->AddRef();
  return S_OK;
}

HRESULT CPwScrollView::SetScrollPos(LONG x, LONG y) {
  PW_ENTER("IPwScrollView::SetScrollPos");
  return ScrollTo(x, y, true);
}
HRESULT CPwScrollView::GetScrollPos(POINT* p) {
  PW_OUT(p);
  *p = {};
  PW_ENTER("IPwScrollView::GetScrollPos");
  EnsureLayout();
  *p = m_scroll;
  return S_OK;
}
HRESULT CPwScrollView::GetScrollExtent(SIZE* p) {
  PW_OUT(p);
  *p = {};
  PW_ENTER("IPwScrollView::GetScrollExtent");
  EnsureLayout();
  *p = m_extent;
  return S_OK;
}
HRESULT CPwScrollView::GetViewportSize(SIZE* p) {
  PW_OUT(p);
  *p = {};
  PW_ENTER("IPwScrollView::GetViewportSize");
  EnsureLayout();
  *p = {LayoutRect().right - LayoutRect().left, LayoutRect().bottom - LayoutRect().top};
  return S_OK;
}
HRESULT CPwScrollView::ScrollToBottom() {
  PW_ENTER("IPwScrollView::ScrollToBottom");
  // The furthest position depends on the extent, so the layout has to be current before MaxScroll
  // is read.
  EnsureLayout();
  return ScrollTo(m_scroll.x, MaxScroll().cy, true);
}
HRESULT CPwScrollView::GetScrollBar(IPwScrollBar** pp) {
  PW_OUT(pp);
  *pp = nullptr;
  PW_ENTER("IPwScrollView::GetScrollBar");
  if (!m_spBar) return E_FAIL;
  *pp = m_spBar;
  (*pp)->AddRef();
  return S_OK;
}

// Content 1000 high in a view of 300 can scroll by 700; content smaller than the view cannot
// scroll.
SIZE CPwScrollView::MaxScroll() const {
  const LONG vw = LayoutRect().right - LayoutRect().left, vh = LayoutRect().bottom - LayoutRect().top;
  return SIZE{std::max<LONG>(0, m_extent.cx - vw), std::max<LONG>(0, m_extent.cy - vh)};
}

// The way for a requested scroll to take effect. The target is clamped, and S_FALSE tells that
// nothing moved and no event was raised.
HRESULT CPwScrollView::ScrollTo(LONG x, LONG y, bool bNotify) {
  EnsureLayout();
  SIZE mx = MaxScroll();
  POINT np{std::clamp<LONG>(x, 0, mx.cx), std::clamp<LONG>(y, 0, mx.cy)};
  if (np.x == m_scroll.x && np.y == m_scroll.y) return S_FALSE;
  const LONG oldY = m_scroll.y;
  m_scroll = np;
  // The position is part of the content's rect, so the children have to be arranged again to show
  // it.
  InvalidateLayout();
  if (!bNotify) return S_OK;
  CComPtr<IPwElement> keep(Self());
  FireWith(PwEvent::ScrollViewScrolled, [&](IRkData* d) {
    d->SetInt(L"x", np.x);
    d->SetInt(L"y", np.y);
  });
  if (m_spBar && !m_bDead) {
    // The bar is set only after the view's own event, and FireMoved is given the old position,
    // since it compares with it to find the direction.
    m_spBar->m_nPos = np.y;
    m_spBar->FireMoved(oldY);
  }
  return S_OK;
}

// Only the first child is the scrolled content. Its height is cut to the limit, because the rest
// can be scrolled to; its width is not.
SIZE CPwScrollView::MeasureContent(LONG cxLimit, LONG cyLimit) {
  if (m_children.empty()) return SIZE{};
  CPwNode* c = m_children.front();
  const RECT& m = c->m_margin;
  SIZE d = c->DesiredSize(cxLimit >= 0 ? std::max<LONG>(0, cxLimit - m.left - m.right) : -1, -1);
  SIZE s{m.left + d.cx + m.right, m.top + d.cy + m.bottom};
  if (cyLimit >= 0) s.cy = std::min(s.cy, cyLimit);
  return s;
}

void CPwScrollView::ArrangeChildren(LONG W, LONG H) {
  SIZE oldExtent = m_extent;
  m_extent = {};
  for (size_t i = 0; i < m_children.size(); ++i) {
    CPwNode* c = m_children[i];
    if (i > 0) {
      // Further children stand by their anchors over the view and do not move with the scroll.
      PlaceChild(c, PwPlaceAnchored(c, W, H));
      continue;
    }
    const RECT& m = c->m_margin;
    // Without a width of its own the content takes the view's, and its height is then measured for
    // that width.
    LONG w = (c->m_size.cx > 0 || c->AutoWidth()) ? c->DesiredSize(-1, -1).cx : std::max<LONG>(0, W - m.left - m.right);
    SIZE d = c->DesiredSize(w, -1);
    LONG h = d.cy;
    m_extent = {m.left + w + m.right, m.top + h + m.bottom};
    SIZE mx{std::max<LONG>(0, m_extent.cx - W), std::max<LONG>(0, m_extent.cy - H)};
    // The content may have become shorter since the last scroll: at 700, with an extent now of 400
    // in a view of 300, the position falls back to 100. No scroll event is raised for this.
    m_scroll.x = std::clamp<LONG>(m_scroll.x, 0, mx.cx);
    m_scroll.y = std::clamp<LONG>(m_scroll.y, 0, mx.cy);
    // Narrower or shorter than the view, the content stands by its anchor
    // in the room its margins leave (a stretched axis keeps its start).
    const PwAnchorSpec a = PwParseAnchor(c->m_nAnchor);
    LONG x = m.left, y = m.top;
    if (c->m_nAnchor >= 0) {
      const LONG freeW = W - m_extent.cx, freeH = H - m_extent.cy;
      // Free room exists only where the content is smaller than the view, so there the scroll
      // position is 0 and the two shifts never mix.
      if (freeW > 0 && !a.toLeft && !a.toRight) x += a.h == 'C' ? freeW / 2 : a.h == 'R' ? freeW : 0;
      if (freeH > 0 && !a.toTop && !a.toBottom) y += a.v == 'C' ? freeH / 2 : a.v == 'B' ? freeH : 0;
    }
    PlaceChild(c, RECT{x - m_scroll.x, y - m_scroll.y, x - m_scroll.x + w, y - m_scroll.y + h});
  }
  if (m_spBar) {
    m_spBar->m_nPage = H;
    m_spBar->m_nRange = std::max<LONG>(0, m_extent.cy - H);
    m_spBar->m_nPos = m_scroll.y;
    // The bar lies over the right 8 pixels; the content's width is not reduced for it.
    const RECT bar{W - 8, 0, W, H};
    const RECT& o = m_spBar->LayoutRect();
    if (o.left != bar.left || o.top != bar.top || o.right != bar.right || o.bottom != bar.bottom) PwStructureChanged();
    m_spBar->LayoutRectRef() = bar;
  }
  // The event is posted, so listeners do not run in the middle of an arrange. One post is pending
  // at a time, and it reports the extent found when it runs, so several changes in a row give one
  // event with the last size.
  if ((oldExtent.cx != m_extent.cx || oldExtent.cy != m_extent.cy) && !m_bExtentPosted) {
    m_bExtentPosted = true;
    CComPtr<IPwElement> self(Self());
    UiLoop::Instance().Post([self] {
      auto* v = static_cast<CPwScrollView*>(NodeOf(self));
      if (!v || v->m_bDead) return;
      v->m_bExtentPosted = false;
      SIZE e = v->m_extent;
      v->FireWith(PwEvent::ScrollViewExtentChanged, [&](IRkData* d) {
        d->SetInt(L"cx", e.cx);
        d->SetInt(L"cy", e.cy);
      });
    });
  }
}

bool CPwScrollView::OnOwnMessage(tagBaseArg* a, LRESULT*) {
  if (a->uMsg != PwMsg::MouseWheel) return false;
  EnsureLayout();
  const LONG delta = static_cast<LONG>(a->nParam1);
  if (delta == 0) return false;
  // A delta of 120 scrolls 40 pixels, and a positive one scrolls up. Small deltas that round to 0
  // still move one pixel: delta 1 gives 0.33, rounded to 0, and so a step of 1.
  LONG step = static_cast<LONG>(std::lround(delta / 120.0 * 40.0));
  if (step == 0) step = delta > 0 ? 1 : -1;
  SIZE mx = MaxScroll();
  LONG target = std::clamp<LONG>(m_scroll.y - step, 0, mx.cy);
  // At the end of its range the view leaves the message unhandled, so it climbs on and an outer
  // scroll view can take it.
  if (target == m_scroll.y) return false;
  ScrollTo(m_scroll.x, target, true);
  return true;
}

// --- texts ---------------------------------------------------------------------------------

SIZE PwStaticMeasure(CPwNode* n, IPwFont* font, LONG cxLimit) {
  LONG lines = n->m_nStaticLines;
  LONG lineWidth = n->m_nStaticLineWidth;
  // The smaller of the set line width and the given limit counts: 200 and 150 give 150. Without
  // either, the 0 passed on below stands for no limit.
  LONG limit = lineWidth > 0 ? (cxLimit >= 0 ? std::min(lineWidth, cxLimit) : lineWidth) : cxLimit;
  PwTextLook look;
  PwApplyFont(font, &look);
  return PwMeasureTextLook(n->m_strText, look, limit > 0 ? limit : 0, lines);
}

CPwStatic::CPwStatic() {}
CPwRichStatic::CPwRichStatic() {}

// The three values after the first are the link's colours: normal, hover, pressed.
HRESULT CPwRichStatic::AddLink(LPCWSTR text, LONG x, LONG y, LONG cx, LONG cy, LPCWSTR target, LPCWSTR cursor,
                               LONG a, LONG b) {
  PW_ENTER("IPwRichStaticEx::AddLink");
  Link l{text ? text : L"", target ? target : L"", cursor ? cursor : L"", x, static_cast<DWORD>(y),
         static_cast<DWORD>(cx), static_cast<DWORD>(cy), a, b};
  m_links.push_back(std::move(l));
  InvalidateLayout();
  return S_OK;
}
HRESULT CPwRichStatic::ClearLinks() {
  PW_ENTER("IPwRichStaticEx::ClearLinks");
  m_links.clear();
  InvalidateLayout();
  return S_OK;
}
HRESULT CPwRichStatic::GetLinkCount(LONG* p) {
  PW_OUT(p);
  *p = 0;
  PW_ENTER("IPwRichStaticEx::GetLinkCount");
  *p = static_cast<LONG>(m_links.size());
  return S_OK;
}
HRESULT CPwRichStatic::AppendTextRun(const PwTextRun& run, LONG, LONG) {
  PW_ENTER("IPwRichStaticEx::AppendTextRun");
  m_runs.push_back(run);
  // The element's text is always the runs joined together. LinePieces compares the two to tell
  // whether the runs still stand for the text.
  std::wstring text;
  for (const PwTextRun& r : m_runs) text += r.text;
  InvalidateLayout();
  return SetText(text.c_str());
}
HRESULT CPwRichStatic::ClearTextRuns() {
  PW_ENTER("IPwRichStaticEx::ClearTextRuns");
  m_runs.clear();
  InvalidateLayout();
  return SetText(L"");
}
HRESULT CPwRichStatic::GetTextRunCount(LONG* p) {
  PW_OUT(p);
  *p = 0;
  PW_ENTER("IPwRichStaticEx::GetTextRunCount");
  *p = static_cast<LONG>(m_runs.size());
  return S_OK;
}
HRESULT CPwRichStatic::GetTextRun(LONG i, PwTextRun* p) {
  if (!p) return E_POINTER;
  PW_ENTER("IPwRichStaticEx::GetTextRun");
  if (i < 0 || static_cast<std::size_t>(i) >= m_runs.size()) return E_INVALIDARG;
  *p = m_runs[static_cast<std::size_t>(i)];
  return S_OK;
}
// Lists the texts of the line from left to right, the runs or the element's own text first and the
// links after them. Measure, hit test and PlanLine all start from this list, so they agree on the
// widths.
std::vector<CPwRichStatic::LinePiece> CPwRichStatic::LinePieces() const {
  std::vector<LinePiece> pieces;
  PwTextLook own;
  PwApplyFont(m_spFont, &own);
  own.argb = static_cast<DWORD>(SlotInt(PwSlot::StaticText282, 0xFF000000));
  auto add = [&](std::wstring_view text, const PwTextLook& look, int nLink) {
    // Empty texts make no piece, so a piece's position does not tell its link; nLink does, with -1
    // for plain text.
    if (text.empty()) return;
    LinePiece p{text, look, PwMeasureTextLook(text, look, 0, 1), RECT{}, nLink};
    pieces.push_back(p);
  };
  // The runs stand for the element's text while it is theirs; a text set
  // over them afterwards shows as the element's own.
  std::wstring joined;
  for (const PwTextRun& r : m_runs) joined += r.text;
  if (!m_runs.empty() && joined == m_strText) {
    for (const PwTextRun& r : m_runs) {
      PwTextLook look;
      PwApplyFont(r.font ? r.font.p : m_spFont.p, &look);
      look.argb = r.normal;
      add(r.text, look, -1);
    }
  } else {
    add(m_strText, own, -1);
  }
  for (size_t i = 0; i < m_links.size(); ++i) {
    PwTextLook look = own;
    look.argb = m_links[i].normal;
    add(m_links[i].text, look, static_cast<int>(i));
  }
  return pieces;
}

// Lays the pieces side by side in rc. With pieces of 50 and 30 in a box 200 wide, right alignment
// starts at 120 and centring at 60; right wins over centre and bottom over middle when both flags
// are set.
std::vector<CPwRichStatic::LinePiece> CPwRichStatic::PlanLine(const RECT& rc) const {
  std::vector<LinePiece> pieces = LinePieces();
  LONG cx = 0, cy = 0;
  for (const LinePiece& p : pieces) cx += p.size.cx, cy = std::max(cy, p.size.cy);
  const LONG align = SlotInt(PwSlot::StaticInt284, 0);
  const LONG boxW = rc.right - rc.left, boxH = rc.bottom - rc.top;
  LONG x = rc.left, top = rc.top;
  if (align & PwAlign_Right) x = rc.right - cx;
  else if (align & PwAlign_HCenter) x = rc.left + (boxW - cx) / 2;
  if (align & PwAlign_Bottom) top = rc.bottom - cy;
  else if (align & PwAlign_VCenter) top = rc.top + (boxH - cy) / 2;
  for (LinePiece& p : pieces) {
    // Bottoms in line; each piece cut at the element's box.
    const LONG y = top + cy - p.size.cy;
    p.rc = RECT{std::max(x, rc.left), std::max(y, rc.top), std::min(x + p.size.cx, rc.right),
                std::min(y + p.size.cy, rc.bottom)};
    // A piece wholly outside the box ends up with no width instead of a negative one, so no point
    // lies in it.
    if (p.rc.right < p.rc.left) p.rc.right = p.rc.left;
    if (p.rc.bottom < p.rc.top) p.rc.bottom = p.rc.top;
    x += p.size.cx;
  }
  return pieces;
}

SIZE CPwRichStatic::MeasureContent(LONG cxLimit, LONG cyLimit) {
  if (!HasLine()) return TPwStaticBase::MeasureContent(cxLimit, cyLimit);
  SIZE s{};
  for (const LinePiece& p : LinePieces()) s.cx += p.size.cx, s.cy = std::max(s.cy, p.size.cy);
  // The same choice of limit as in PwStaticMeasure, but the line is only cut to it and never
  // wrapped.
  LONG limit = m_nStaticLineWidth > 0 ? (cxLimit >= 0 ? std::min(m_nStaticLineWidth, cxLimit) : m_nStaticLineWidth)
                                      : cxLimit;
  if (limit > 0) s.cx = std::min(s.cx, limit);
  return s;
}
// The point is relative to the element. -1 means that there are no links; a point outside every
// link's piece answers 0, the first link, so a click elsewhere on the text follows that one.
int CPwRichStatic::LinkAt(LONG x, LONG y) const {
  if (m_links.empty()) return -1;
  const RECT box{0, 0, LayoutRect().right - LayoutRect().left, LayoutRect().bottom - LayoutRect().top};
  for (const LinePiece& p : PlanLine(box))
    if (p.nLink >= 0 && x >= p.rc.left && x < p.rc.right && y >= p.rc.top && y < p.rc.bottom) return p.nLink;
  return 0;
}
void CPwRichStatic::ClickLink(int i) {
  if (i < 0 || static_cast<size_t>(i) >= m_links.size()) return;
  // Copied first, since a listener may clear or change the links while the event runs.
  const std::wstring text = m_links[i].text, target = m_links[i].target;
  FireWith(PwEvent::LinkClick, [&](IRkData* d) {
    d->SetInt(L"index", i);
    d->SetString(L"text", text.c_str());
    d->SetString(L"target", target.c_str());
  });
}

// --- pictures -----------------------------------------------------------------------------

CPwImageStatic::CPwImageStatic() {}
CPwLoadingImage::CPwLoadingImage() {}

HRESULT CPwLoadingImage::Start() { PW_ENTER("IPwLoadingImage::Start"); m_bRunning = true; return S_OK; }
HRESULT CPwLoadingImage::Stop() { PW_ENTER("IPwLoadingImage::Stop"); m_bRunning = false; return S_OK; }
HRESULT CPwLoadingImage::IsRunning(BOOL* p) {
  PW_OUT(p);
  *p = FALSE;
  PW_ENTER("IPwLoadingImage::IsRunning");
  *p = m_bRunning ? TRUE : FALSE;
  return S_OK;
}

CPwGifAnimation::CPwGifAnimation() {}
HRESULT CPwGifAnimation::SetSource(LPCWSTR p) {
  PW_ENTER("IPwGifAnimation::SetSource");
  // A null source is the same as an empty one.
  SetImageInternal(p ? std::wstring_view(p) : std::wstring_view());
  return S_OK;
}
HRESULT CPwGifAnimation::GetSource(BSTR* p) {
  PW_OUT(p);
  *p = nullptr;
  PW_ENTER("IPwGifAnimation::GetSource");
  return PwCopyText(m_strImage, p);
}
HRESULT CPwGifAnimation::Play() {
  PW_ENTER("IPwGifAnimation::Play");
  // Only a start from rest resets this, so a second Play during playback does not begin again.
  if (!m_bPlaying) m_nPlayShownAt = -1;
  m_bPlaying = true;
  return S_OK;
}
HRESULT CPwGifAnimation::Stop() {
  PW_ENTER("IPwGifAnimation::Stop");
  m_bPlaying = false;
  m_nPlayShownAt = -1;
  return S_OK;
}
HRESULT CPwGifAnimation::IsPlaying(BOOL* p) {
  PW_OUT(p);
  *p = FALSE;
  PW_ENTER("IPwGifAnimation::IsPlaying");
  *p = m_bPlaying ? TRUE : FALSE;
  return S_OK;
}

// --- button -------------------------------------------------------------------------------

CPwButton::CPwButton() {}

namespace {
// Gives an empty path for null and for brushes that are not picture brushes. The setters below
// rely on this: they ask for a path and a colour brush alike, and whichever the brush is not is
// cleared.
PwText BrushPath(IUnknown* pBrush) {
  CComQIPtr<IPwImageBrush> b(pBrush);
  if (!b) return PwText();
  CComBSTR p;
  b->GetPath(&p);
  return PwText(lx::com::BstrView(p));
}
// States index arrays directly, so each entry point that takes one checks it here first.
bool ValidState(LONG n) { return n >= PwButton_Normal && n <= PwButton_Pressed; }
}  // namespace

HRESULT CPwButton::SetCaption(LPCWSTR t, LONG) {
  PW_ENTER("IPwButton::SetCaption");
  // While the checked caption is shown, a new caption is put aside for the unchecked state and
  // appears when the button is next unchecked.
  if (m_bShowsCheckedCaption) {
    m_strUncheckedCaption = PwText::Take(t);
    return S_OK;
  }
  m_strText = PwText::Take(t);
  ContentChanged();
  return S_OK;
}

namespace {
constexpr LONG kButtonCheckedCaptionSlot = 282;
constexpr LONG kButtonCheckedIconSlots[3] = {314, 315, 317};  // normal, hover, pressed
}  // namespace

// Swaps the shown text when the button is checked and slot 282 holds a text, and back when either
// no longer holds. The ordinary caption is kept aside meanwhile, and m_bShowsCheckedCaption says
// which of the two m_strText is.
void CPwButton::SyncCaption() {
  PwSlotValue v;
  const bool bHasChecked = m_slots.Get(kButtonCheckedCaptionSlot, &v) && v.kind == PwSlotValue::Text;
  const bool bShow = m_bChecked && bHasChecked;
  if (bShow == m_bShowsCheckedCaption) return;
  if (bShow) {
    m_strUncheckedCaption = m_strText;
    m_strText = PwText(v.text);
  } else {
    m_strText = m_strUncheckedCaption;
    m_strUncheckedCaption = PwText();
  }
  m_bShowsCheckedCaption = bShow;
  ContentChanged();
}

// Only the checked caption's slot matters here. While that caption is shown, a new text replaces
// it directly, since SyncCaption sees no change of state; a text taken away goes through
// SyncCaption, which brings the ordinary caption back.
void CPwButton::OnSlotChanged(LONG nSlot) {
  if (nSlot != kButtonCheckedCaptionSlot || !m_bShowsCheckedCaption) {
    if (nSlot == kButtonCheckedCaptionSlot) SyncCaption();
    return;
  }
  PwSlotValue v;
  if (!m_slots.Get(kButtonCheckedCaptionSlot, &v) || v.kind != PwSlotValue::Text) {
    SyncCaption();
    return;
  }
  if (m_strText == std::wstring_view(v.text)) return;
  m_strText = PwText(v.text);
  ContentChanged();
}

HRESULT CPwButton::GetToolTip(BSTR* p) {
  PW_OUT(p);
  *p = nullptr;
  PW_ENTER("IPwElement::GetToolTip");
  PwSlotValue v;
  // An empty checked tip counts as none, and the ordinary one is given.
  if (m_bChecked && m_slots.Get(PwSlot::ButtonCheckedToolTip, &v) && v.kind == PwSlotValue::Text && !v.text.empty())
    return PwCopyText(v.text, p);
  return TPwElement::GetToolTip(p);
}

// An icon set through SetCheckedStateIcon wins; otherwise the slot for that state is used. The
// slot numbers are not consecutive, so they come from the table.
std::wstring CPwButton::CheckedIcon(LONG nState) const {
  if (!ValidState(nState)) return {};
  if (!m_checkedIcons[nState].empty()) return std::wstring(m_checkedIcons[nState]);
  PwSlotValue v;
  if (!m_slots.Get(kButtonCheckedIconSlots[nState], &v) || v.kind != PwSlotValue::Text) return {};
  return v.text;
}
HRESULT CPwButton::GetCaption(BSTR* p) {
  PW_OUT(p);
  *p = nullptr;
  PW_ENTER("IPwButton::GetCaption");
  return PwCopyText(m_strText, p);
}
HRESULT CPwButton::SetCaptionColor(LONG s, DWORD c) {
  PW_ENTER("IPwButton::SetCaptionColor");
  if (!ValidState(s)) return E_INVALIDARG;
  m_captionColor[s] = c;
  return S_OK;
}
HRESULT CPwButton::GetCaptionColor(LONG s, DWORD* p) {
  PW_OUT(p);
  *p = 0;
  PW_ENTER("IPwButton::GetCaptionColor");
  if (!ValidState(s)) return E_INVALIDARG;
  *p = m_captionColor[s];
  return S_OK;
}
HRESULT CPwButton::SetButtonFont(IPwFont* f) {
  PW_ENTER("IPwButton::SetButtonFont");
  m_spFont = f;
  InvalidateLayout();
  return S_OK;
}
HRESULT CPwButton::SetStateImage(LONG s, IUnknown* b) {
  PW_ENTER("IPwButton::SetStateImage");
  if (!ValidState(s)) return E_INVALIDARG;
  m_images[s] = BrushPath(b);
  m_fills[s] = CComQIPtr<IPwColorBrush>(b);
  // Only the normal picture takes part in the button's size, so the other states need no new
  // layout.
  if (s == PwButton_Normal) {
    m_normalSize = m_images[s].empty() ? SIZE{} : PwPictureSize(m_images[s]);
    InvalidateLayout();
  }
  return S_OK;
}
HRESULT CPwButton::SetCheckedStateImage(LONG s, IUnknown* b) {
  PW_ENTER("IPwButton::SetCheckedStateImage");
  if (!ValidState(s)) return E_INVALIDARG;
  m_checkedImages[s] = BrushPath(b);
  m_checkedFills[s] = CComQIPtr<IPwColorBrush>(b);
  return S_OK;
}
// The pointer is lent without a reference of its own; the button keeps the brush.
IPwColorBrush* CPwButton::StateFill(LONG s, bool bChecked) const {
  if (!ValidState(s)) return nullptr;
  return bChecked ? m_checkedFills[s].p : m_fills[s].p;
}
HRESULT CPwButton::SetStateIcon(LONG s, IPwImageBrush* b) {
  PW_ENTER("IPwButton::SetStateIcon");
  if (!ValidState(s)) return E_INVALIDARG;
  m_icons[s] = BrushPath(b);
  if (s == PwButton_Normal) InvalidateLayout();
  return S_OK;
}
HRESULT CPwButton::SetCheckedStateIcon(LONG s, IPwImageBrush* b) {
  PW_ENTER("IPwButton::SetCheckedStateIcon");
  if (!ValidState(s)) return E_INVALIDARG;
  m_checkedIcons[s] = BrushPath(b);
  return S_OK;
}
HRESULT CPwButton::GetStateImage(LONG s, BOOL bChecked, BSTR* p) {
  PW_OUT(p);
  *p = nullptr;
  PW_ENTER("IPwButton::GetStateImage");
  if (!ValidState(s)) return E_INVALIDARG;
  return PwCopyText(bChecked ? m_checkedImages[s] : m_images[s], p);
}
HRESULT CPwButton::GetStateIcon(LONG s, BSTR* p) {
  PW_OUT(p);
  *p = nullptr;
  PW_ENTER("IPwButton::GetStateIcon");
  if (!ValidState(s)) return E_INVALIDARG;
  return PwCopyText(m_icons[s], p);
}
HRESULT CPwButton::SetChecked(BOOL b) {
  PW_ENTER("IPwButton::SetChecked");
  m_bChecked = b != FALSE;
  // Setting the state also makes the button checkable, so the next click flips it. Call
  // SetCheckable afterwards to have a checked button that clicks do not change.
  m_bCheckable = true;
  SyncCaption();
  return S_OK;
}
HRESULT CPwButton::GetChecked(BOOL* p) {
  PW_OUT(p);
  *p = FALSE;
  PW_ENTER("IPwButton::GetChecked");
  *p = m_bChecked ? TRUE : FALSE;
  return S_OK;
}
HRESULT CPwButton::SetCheckable(BOOL b) {
  PW_ENTER("IPwButton::SetCheckable");
  m_bCheckable = b != FALSE;
  return S_OK;
}
HRESULT CPwButton::GetState(LONG* p) {
  PW_OUT(p);
  *p = 0;
  PW_ENTER("IPwButton::GetState");
  *p = m_nState;
  return S_OK;
}
HRESULT CPwButton::SetState(LONG n) {
  PW_ENTER("IPwButton::SetState");
  if (!ValidState(n)) return E_INVALIDARG;
  if (m_nState == n) return S_OK;
  m_nState = n;
  InvalidatePaint();
  return S_OK;
}

SIZE CPwButton::MeasureContent(LONG cxLimit, LONG) {
  PwTextLook look;
  PwApplyFont(m_spFont, &look);
  PwButtonContentInput in;
  // The caption is measured as one line without a limit; the limit is applied to the finished
  // content below.
  in.caption = PwMeasureTextLook(m_strText, look, 0, 1);
  if (!m_icons[PwButton_Normal].empty()) in.icon = PwPictureSize(m_icons[PwButton_Normal]);
  if (!m_images[PwButton_Normal].empty()) in.face = PwPictureSize(m_images[PwButton_Normal]);
  PwSlotValue place;
  if (GetSlot(PwSlot::ButtonInt320, &place) == S_OK && place.kind == PwSlotValue::Int) in.nPlacement = place.nValue;
  // Slot 294 lays the content from the left at the indent of pair 298 (a
  // menu's items keep their state and icon size there).
  PwSlotValue from, indent;
  const bool bMenuItem = Parent() && Parent()->Kind() == __uuidof(IPwMenuEx);  // only a menu has that kind
  if (!bMenuItem && GetSlot(PwSlot::ButtonInt294, &from) == S_OK && from.kind == PwSlotValue::Int) {
    in.nCaptionPlace = from.nValue;
    if (GetSlot(PwSlot::ButtonPair298, &indent) == S_OK && indent.kind == PwSlotValue::Pair)
      in.nIndent = indent.pair.cx;
  }
  PwSlotValue pad;
  if (GetSlot(PwSlot::ButtonRect348, &pad) == S_OK && pad.kind == PwSlotValue::Rect) {
    in.bPad = true;
    in.pad = pad.rect;
  }
  // The same plan as the paint's: the icon, its gap, the caption, the state
  // picture after it and the padding.
  SIZE t = PwButtonContentSize(in);
  if (cxLimit > 0) t.cx = std::min(t.cx, cxLimit);
  // The normal picture is a floor that holds even against the limit: content of 120 cut to 100
  // with a picture of 140 gives 140.
  return SIZE{std::max(t.cx, m_normalSize.cx), std::max(t.cy, m_normalSize.cy)};
}

// The pointer messages only set the state shown and are left unhandled, so elements further up
// still get them. Enter and space arrive as Notify from PwKeyPress and click the button at its
// centre.
bool CPwButton::OnOwnMessage(tagBaseArg* a, LRESULT*) {
  switch (a->uMsg) {
    case PwMsg::MouseEnter: m_nState = PwButton_Hover; return false;
    case PwMsg::MouseLeave: m_nState = PwButton_Normal; return false;
    case PwMsg::LButtonDown: m_nState = PwButton_Pressed; return false;
    case PwMsg::LButtonUp: m_nState = PwButton_Hover; return false;
    case PwMsg::Notify:
      if (a->nParam1 == PwKey_Enter || a->nParam1 == PwKey_Space) {
        PwPerformClick(this, -1, -1);
        return true;
      }
      return false;
    default: return false;
  }
}

// Only a checkable button changes; PwPerformClick calls this before it reads the face it reports.
bool CPwButton::FlipForClick() {
  if (!m_bCheckable) return false;
  m_bChecked = !m_bChecked;
  SyncCaption();
  return true;
}

// --- slider ----------------------------------------------------------------------------------

CPwSliderBar::CPwSliderBar() {}
HRESULT CPwSliderBar::SetRange(LONG a, LONG b) {
  PW_ENTER("IPwSliderBar::SetRange");
  if (b < a) return E_INVALIDARG;
  m_nMin = a;
  m_nMax = b;
  // The value is kept inside the new range: 80 becomes 50 when the range is set to 0 to 50.
  m_nValue = std::clamp(m_nValue, a, b);
  return S_OK;
}
HRESULT CPwSliderBar::SetValue(LONG v) {
  PW_ENTER("IPwSliderBar::SetValue");
  // clamp needs the lower end not above the upper one, which SetRange makes sure of.
  m_nValue = std::clamp(v, m_nMin, m_nMax);
  return S_OK;
}
HRESULT CPwSliderBar::GetValue(LONG* p) {
  PW_OUT(p);
  *p = 0;
  PW_ENTER("IPwSliderBar::GetValue");
  *p = m_nValue;
  return S_OK;
}

// --- menu ---------------------------------------------------------------------------------------

namespace {
// Menus shown and not yet closed, in the order they were shown. The list
// holds each one: a shown menu lives until it closes, whoever made it.
std::vector<CComPtr<IPwMenuEx>>& TrackingMenus() {
  static std::vector<CComPtr<IPwMenuEx>> menus;
  return menus;
}
// The list's hold on the menu, handed to the caller to release.
CComPtr<IPwMenuEx> ForgetTracking(CPwMenu* p) {
  auto& menus = TrackingMenus();
  // The reference is moved out instead of dropped here, because it may be the last one and the
  // menu's own method may still be running.
  CComPtr<IPwMenuEx> hold;
  for (auto it = menus.begin(); it != menus.end(); ++it) {
    if (it->p != static_cast<IPwMenuEx*>(p)) continue;
    hold = std::move(*it);
    menus.erase(it);
    break;
  }
  return hold;
}
}  // namespace

// A menu stays hidden until TrackPopup shows it.
CPwMenu::CPwMenu() { m_bHidden = true; }
CPwMenu::~CPwMenu() = default;

std::vector<CComPtr<IPwMenuEx>> PwTrackingMenus() { return TrackingMenus(); }

void PwResetMenus() {
  std::vector<CComPtr<IPwMenuEx>> menus;
  // The list is emptied before any menu is told, so ForgetShown meets no list still naming it, and
  // the references go only when all are done.
  menus.swap(TrackingMenus());
  for (auto& sp : menus) static_cast<CPwMenu*>(sp.p)->ForgetShown();
}

HRESULT CPwMenu::SetMenuOption(LONG i, LONG v) {
  PW_ENTER("IPwMenuEx::SetMenuOption");
  m_options[i] = v;
  return S_OK;
}
HRESULT CPwMenu::CreateItem(IPwButton** pp) {
  PW_OUT(pp);
  *pp = nullptr;
  PW_ENTER("IPwMenuEx::CreateItem");
  return PwMakeElement<CPwButton>(__uuidof(IPwButton), reinterpret_cast<void**>(pp));
}
HRESULT CPwMenu::AppendItem(IPwElement* pItem, BOOL bSeparator) {
  PW_ENTER("IPwMenuEx::AppendItem");
  CPwNode* c = NodeOf(pItem);
  if (!c) return E_INVALIDARG;
  // This flag is what Pick looks at to tell a separator from an item. It is set before the child
  // is added, so the menu never holds the separator without it.
  if (bSeparator) c->StoreSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
  HRESULT hr = DoAddChild(c, 0);
  // Recorded only when the child was really added, so the two lists do not drift apart.
  if (SUCCEEDED(hr)) m_separators.push_back(bSeparator != FALSE);
  return hr;
}
HRESULT CPwMenu::GetItemCount(LONG* p) {
  PW_OUT(p);
  *p = 0;
  PW_ENTER("IPwMenuEx::GetItemCount");
  *p = static_cast<LONG>(m_children.size());
  return S_OK;
}
HRESULT CPwMenu::SetMenuMetric(LONG v) {
  PW_ENTER("IPwMenuEx::SetMenuMetric");
  m_nMetric = v;
  InvalidateLayout();
  return S_OK;
}
HRESULT CPwMenu::SetMenuTarget(IPwEventListener* pListener, LONG nEventId) {
  PW_ENTER("IPwMenuEx::SetMenuTarget");
  if (!pListener) return E_INVALIDARG;
  const HRESULT hr = PwOps::AddEvent(this, nEventId, nullptr, pListener);
  // An event id is listed once however many listeners share it, so one pick raises it once.
  if (SUCCEEDED(hr) && std::find(m_pickEvents.begin(), m_pickEvents.end(), nEventId) == m_pickEvents.end())
    m_pickEvents.push_back(nEventId);
  return hr;
}
HRESULT CPwMenu::TrackPopup(LONG, LONG x, LONG y) {
  PW_ENTER("IPwMenuEx::TrackPopup");
  // A menu already shown is only moved; listing it twice would leave an entry behind when it
  // closes.
  if (!m_bTracking) TrackingMenus().emplace_back(static_cast<IPwMenuEx*>(this));
  m_bTracking = true;
  m_pos = {x, y};
  DoSetHidden(false);
  return S_OK;
}
HRESULT CPwMenu::IsTracking(BOOL* p) {
  PW_OUT(p);
  *p = FALSE;
  PW_ENTER("IPwMenuEx::IsTracking");
  *p = m_bTracking ? TRUE : FALSE;
  return S_OK;
}
HRESULT CPwMenu::EndTrack() {
  PW_ENTER("IPwMenuEx::EndTrack");
  if (!m_bTracking) return S_FALSE;
  m_bTracking = false;
  // Held until the end of the method, since the list may have had the last reference and
  // DoSetHidden still needs the menu.
  CComPtr<IPwMenuEx> hold = ForgetTracking(this);
  DoSetHidden(true);
  return S_OK;
}
// A destroyed menu is closed (the destroy in progress still holds it).
void CPwMenu::OnDestroying() {
  m_bTracking = false;
  ForgetTracking(this);
}
// Closes the menu first and then raises each listed event with the item's name. A separator closes
// the menu without an event.
void CPwMenu::Pick(CPwNode* pItem) {
  if (!m_bTracking) return;
  // EndTrack gives up the list's reference, so the menu needs this one to get through the events.
  CComPtr<IPwElement> keep(Self());
  EndTrack();
  if (!pItem || pItem->m_bFlag143 || m_bDead) return;
  CComBSTR name;
  pItem->Public()->GetName(&name.m_str);
  // Goes over a copy, as a listener may add a target while the events run.
  for (LONG nEventId : std::vector<LONG>(m_pickEvents))
    FireWith(nEventId, [&](IRkData* d) { d->SetString(L"name", name.m_str ? name.m_str : L""); });
}
SIZE CPwMenu::MeasureContent(LONG, LONG) {
  LONG w = 0, h = 0;
  for (CPwNode* c : m_children) {
    SIZE d = c->DesiredSize(-1, -1);
    w = std::max(w, d.cx);
    // Each child takes a fixed row of 24, whatever its own height: three children make 72.
    // ArrangeChildren uses the same step, and the two must stay equal.
    h += 24;
  }
  return SIZE{std::max<LONG>(w, m_nMetric), h};
}
void CPwMenu::ArrangeChildren(LONG W, LONG) {
  LONG y = 0;
  for (CPwNode* c : m_children) {
    // An item gets the menu's full width, which may be more than its own when another item or the
    // metric is wider.
    PlaceChild(c, RECT{0, y, W, y + 24});
    y += 24;
  }
}

}  // namespace lx::plat
