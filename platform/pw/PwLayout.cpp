// The layout pass and the text model.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

#include "pw/PwLayout.h"
#include "pw/PwKinds.h"
#include "pw/PwPaintText.h"

namespace lx::plat {

// --- texts -----------------------------------------------------------------------

SIZE PwMeasureText(const std::wstring& text, double dFontSize, LONG cxLimit, LONG nMaxLines) {
  PwTextLook look;
  if (dFontSize > 0) look.dPoints = dFontSize;
  return PwMeasureTextLook(text, look, cxLimit, nMaxLines);
}

// --- anchors -------------------------------------------------------------------

namespace {
PwAnchorSpec ParseAnchorName(int nAnchor) {
  PwAnchorSpec a;
  const wchar_t* name = PwAnchorName(nAnchor);
  if (!name) return a;
  std::wstring s = name;
  std::wstring corner = s, ext;
  auto comma = s.find(L',');
  if (comma != std::wstring::npos) {
    corner = s.substr(0, comma);
    ext = s.substr(comma + 1);
  }
  if (corner == L"TOPLEFT") a.h = 'L', a.v = 'T';
  else if (corner == L"TOPRIGHT") a.h = 'R', a.v = 'T';
  else if (corner == L"BOTTOMLEFT") a.h = 'L', a.v = 'B';
  else if (corner == L"BOTTOMRIGHT") a.h = 'R', a.v = 'B';
  else if (corner == L"CENTER") a.h = 'C', a.v = 'C';
  else if (corner == L"TOPCENTER") a.h = 'C', a.v = 'T';
  else if (corner == L"BOTTOMCENTER") a.h = 'C', a.v = 'B';
  else if (corner == L"LEFTCENTER") a.h = 'L', a.v = 'C';
  else if (corner == L"RIGHTCENTER") a.h = 'R', a.v = 'C';
  if (ext == L"RIGHT" || ext == L"BOTTOMRIGHT") a.toRight = true;
  if (ext == L"LEFT") a.toLeft = true;
  if (ext == L"BOTTOM" || ext == L"BOTTOMRIGHT") a.toBottom = true;
  if (ext == L"TOP") a.toTop = true;
  return a;
}
}  // namespace

// Every placement reads its anchor: the names are parsed once.
PwAnchorSpec PwParseAnchor(int nAnchor) {
  static const std::vector<PwAnchorSpec> table = [] {
    std::vector<PwAnchorSpec> v;
    for (int i = 0; i < kPwAnchorCount; ++i) v.push_back(ParseAnchorName(i));
    return v;
  }();
  return nAnchor >= 0 && nAnchor < kPwAnchorCount ? table[static_cast<size_t>(nAnchor)] : PwAnchorSpec{};
}

namespace {
// One dimension: start and length inside [0, extent).
void PlaceAxis(char align, bool toFar, bool toNear, LONG extent, LONG mNear, LONG mFar, LONG offset, LONG desired,
               LONG* pStart, LONG* pLen, bool* pStretched) {
  *pStretched = false;
  if ((align == 'L' || align == 'T') && toFar) {
    *pStart = mNear;
    *pLen = extent - mNear - mFar;
    *pStretched = true;
  } else if ((align == 'R' || align == 'B') && toNear) {
    *pStart = mNear;
    *pLen = extent - mNear - mFar;
    *pStretched = true;
  } else if (align == 'C' && toFar) {
    *pStart = extent / 2 + mNear;
    *pLen = extent - mFar - *pStart;
    *pStretched = true;
  } else if (align == 'C' && toNear) {
    *pStart = mNear;
    *pLen = extent / 2 - mFar - mNear;
    *pStretched = true;
  } else if (align == 'R' || align == 'B') {
    *pLen = desired;
    *pStart = extent - mFar - desired + offset;
  } else if (align == 'C') {
    *pLen = desired;
    *pStart = PwCentredStart(extent, mNear, mFar, desired) + offset;
  } else {
    *pLen = desired;
    *pStart = mNear + offset;
  }
  if (*pLen < 0) *pLen = 0;
}
}  // namespace

RECT PwPlaceAnchored(CPwNode* c, LONG W, LONG H) {
  PwAnchorSpec a = PwParseAnchor(c->m_nAnchor);
  const RECT& m = c->m_margin;
  const bool stretchH = ((a.h == 'L') && a.toRight) || ((a.h == 'R') && a.toLeft) || (a.h == 'C' && (a.toRight || a.toLeft));
  const bool stretchV = ((a.v == 'T') && a.toBottom) || ((a.v == 'B') && a.toTop) || (a.v == 'C' && (a.toBottom || a.toTop));
  // Without an anchor, or with flag 143, an element without a size or
  // content sizing fills its parent inside its margins. A dock panel without
  // an anchor and with flag 143 whose size leaves one side at 0 fills it in
  // both: such a size does not bound the panel that shares out its parent's
  // area (a live page's panel is sized 79 x 0); a full size still does.
  const bool fills = c->m_nAnchor < 0 || c->m_bFlag143;
  const bool fillsSized = c->m_nAnchor < 0 && c->m_bFlag143 && (c->m_size.cx <= 0 || c->m_size.cy <= 0) &&
                          c->Kind() == __uuidof(IPwDockPanel);
  const bool fillW = fills && (c->m_size.cx <= 0 || fillsSized) && !c->AutoWidth();
  const bool fillH = fills && (c->m_size.cy <= 0 || fillsSized) && !c->AutoHeight();
  LONG x = 0, w = 0, y = 0, h = 0;
  bool sh = false, sv = false;
  SIZE d{};
  // A stretched or filling element is placed without its measure.
  const bool needMeasure = !((stretchH || fillW) && (stretchV || fillH));
  if (stretchH) {
    PlaceAxis(a.h, a.toRight, a.toLeft, W, m.left, m.right, c->m_pos.x, 0, &x, &w, &sh);
    if (needMeasure) d = c->DesiredSize(w, -1);
  } else {
    if (needMeasure) d = c->DesiredSize(std::max<LONG>(0, W - m.left - m.right), -1);
    PlaceAxis(a.h, a.toRight, a.toLeft, W, m.left, m.right, c->m_pos.x, d.cx, &x, &w, &sh);
  }
  PlaceAxis(a.v, a.toBottom, a.toTop, H, m.top, m.bottom, c->m_pos.y, d.cy, &y, &h, &sv);
  if (fillW) {
    x = m.left + c->m_pos.x;
    w = std::max<LONG>(0, W - m.left - m.right);
  }
  if (fillH) {
    y = m.top + c->m_pos.y;
    h = std::max<LONG>(0, H - m.top - m.bottom);
  }
  return RECT{x, y, x + w, y + h};
}

void PwArrangeCanvas(CPwNode* n, LONG W, LONG H) {
  for (CPwNode* c : n->m_children) n->PlaceChild(c, PwPlaceAnchored(c, W, H));
}

// --- the pass ------------------------------------------------------------------

namespace {

PwLayoutObserver* g_pObserver = nullptr;

// The fields a pass reads of a node it places lie in the first bytes of
// its record, and those it reads of a node it visits follow them. A large
// page's records lie far apart, so the pass asks for them before it reads
// them: the waits on memory overlap instead of coming one after the other.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr std::size_t kPlacedBytes = offsetof(CPwNode, m_nIndexHint);
constexpr std::size_t kVisitedBytes = offsetof(CPwNode, m_nStaticLines);
static_assert(offsetof(CPwNode, m_nAnchor) == 128, "a placed child's own fields fill the node's first two lines");
#pragma GCC diagnostic pop

void PrefetchPlaced(const CPwNode* n) { PwPrefetch(n, kPlacedBytes); }
void PrefetchNode(const CPwNode* n) { PwPrefetch(n, kVisitedBytes); }

void PrefetchChildList(const CPwNode* n) { PwPrefetch(n->m_children.data(), n->m_children.size() * sizeof(CPwNode*)); }

// At most this many children of a node are asked for ahead: a kind may
// place only some of a long list.
constexpr std::size_t kAheadChildren = 16;

template <typename F>
void ForFirstChildren(const CPwNode* p, F&& f) {
  const auto& kids = p->m_children;
  for (std::size_t k = 0; k < kids.size() && k < kAheadChildren; ++k) f(kids[k]);
}

// A node that holds its children's places is placed from its list: the
// list of places is asked for, not the children.
void PrefetchHeldPlaces(const CPwNode* n) {
  const auto& places = n->m_pRare->kidPlaces;
  PwPrefetch(places.data(), std::min(places.size(), kAheadChildren) * sizeof(CPwNode::HeldPlace));
}

// While the pass visits v[i], the marked siblings after it come from memory
// in stages, each reading only what an earlier stage asked for: the sibling
// eight on, the child list of the one six on, its children four on, their
// child lists (and the rare part of those that hold their children's
// places) three on and their children (or those places) two on. An
// unmarked sibling is not visited: nothing below it is asked for.
void LookAhead(const std::vector<CPwNode*>& v, std::size_t i) {
  const std::size_t n = v.size();
  auto marked = [&](std::size_t k) { return i + k < n && v[i + k]->MarkedForLayout(); };
  if (i + 8 < n) PrefetchNode(v[i + 8]);
  if (marked(6)) PrefetchChildList(v[i + 6]);
  if (marked(4)) ForFirstChildren(v[i + 4], [](const CPwNode* c) { PrefetchNode(c); });
  if (marked(3))
    ForFirstChildren(v[i + 3], [](const CPwNode* c) {
      PrefetchChildList(c);
      if (c->m_bHoldsKidPlaces) PwPrefetch(c->m_pRare.get(), sizeof(CPwNode::HeldPlaces));
    });
  if (marked(2))
    ForFirstChildren(v[i + 2], [](const CPwNode* c) {
      if (c->m_bHoldsKidPlaces) PrefetchHeldPlaces(c);
      else ForFirstChildren(c, [](const CPwNode* g) { PrefetchPlaced(g); });
    });
}

struct Change {
  CComPtr<IPwElement> keep;
  CPwNode* node;
  RECT before, after;
  bool sizeChanged, posChanged;
};

// Geometry changes waiting to be reported, in the order the pass met them.
std::vector<Change>& Pending() {
  static std::vector<Change>* v = new std::vector<Change>();
  return *v;
}

// Notes a node whose rectangle the pass may have moved: now and was are
// its place and the one last reported, wherever they are kept; a node
// nothing follows (bFollowed false) is not read.
void RecordPlace(CPwNode* n, const RECT& now, RECT& was, bool& laidOut, bool bFollowed) {
  laidOut = true;
  if (now.left == was.left && now.top == was.top && now.right == was.right && now.bottom == was.bottom) return;
  const bool sizeChanged = (now.right - now.left) != (was.right - was.left) || (now.bottom - now.top) != (was.bottom - was.top);
  const bool posChanged = now.left != was.left || now.top != was.top;
  if (bFollowed && (n->HasMessageListeners() || n->m_spOuter || n->WantsGeometryMessages()))
    Pending().push_back({CComPtr<IPwElement>(n->Self()), n, was, now, sizeChanged, posChanged});
  was = now;
}

// A node whose place it keeps itself (a root, or the child of a parent that
// does not hold its children's places).
void Record(CPwNode* n) { RecordPlace(n, n->m_rcOwnLayout, n->m_rcOwnReported, n->m_bOwnLaidOut, true); }

// The child at index i of p.
void RecordChild(CPwNode* p, size_t i) {
  CPwNode* c = p->m_children[i];
  if (!p->m_bHoldsKidPlaces) return Record(c);
  CPwNode::HeldPlace& h = p->m_pRare->kidPlaces[i];
  assert(h.followed || !c->FollowedPlace());
  RecordPlace(c, h.rc, h.reported, h.laidOut, h.followed);
}

// Places n's children (n is marked to be arranged).
void Arrange(CPwNode* n) {
  CPwNode::ForgetLayoutWalks();
  // The children the kind placed (a kind may keep the rest where they were).
  size_t nTo = n->m_children.size();
  n->m_bArrangeDirty = false;
  if (g_pObserver) g_pObserver->OnArranged(n);
  const RECT& rc = n->LayoutRect();
  const RECT& in = n->m_inset;
  n->m_nPlacedBegin = 0;
  n->m_nPlacedEnd = UINT32_MAX;
  if (n->m_bHoldsKidPlaces) PrefetchHeldPlaces(n);
  else ForFirstChildren(n, [](const CPwNode* c) { PrefetchPlaced(c); });
  // The children's box is what the inset leaves (PlaceChild moves them into it).
  n->ArrangeChildren(std::max<LONG>(0, rc.right - rc.left - in.left - in.right),
                     std::max<LONG>(0, rc.bottom - rc.top - in.top - in.bottom));
  nTo = std::min<size_t>(nTo, n->m_nPlacedEnd);
  const size_t nFrom = std::min<size_t>(nTo, n->m_nPlacedBegin);
  // A child still marked keeps this node marked, so that a later pass finds
  // it. A child the kind did not place again stands reported as it was.
  // Below a node that holds its children's places every marked child is
  // listed already (by the walk that marked it, or by PlaceChild): the
  // children are not read.
  const bool held = n->m_bHoldsKidPlaces;
  for (size_t i = nFrom; i < nTo; ++i) {
    CPwNode* c = n->m_children[i];
    RecordChild(n, i);
    if (held) {
      assert(!c->MarkedForLayout() || c->m_bInMarkedKids || n->m_bKidsUnlisted);
      continue;
    }
    if (c->MarkedForLayout()) {
      n->m_bDescendantDirty = true;
      n->ListMarkedChild(c);
    }
  }
  if (held && (!n->m_markedKids.empty() || n->m_bKidsUnlisted) && !n->m_children.empty()) n->m_bDescendantDirty = true;
}

void RefreshRoot(CPwNode* root) {
  RECT rc = root->RootRect();
  const RECT& o = root->m_rcOwnLayout;
  if (o.right - o.left != rc.right - rc.left || o.bottom - o.top != rc.bottom - rc.top) root->m_bArrangeDirty = true;
  if (o.left != rc.left || o.top != rc.top || o.right != rc.right || o.bottom != rc.bottom) {
    PwStructureChanged();
    PwPlaceChanged(root);
  }
  root->m_rcOwnLayout = rc;
  Record(root);
}

PwLayoutVisits g_nLayoutVisits;

// n's listed children that are still its children and marked, in the
// order of its children.
std::vector<CPwNode*> TakeMarkedKids(CPwNode* n) {
  std::vector<CPwNode*> kids;
  kids.swap(n->m_markedKids);
  for (CPwNode* c : kids) c->m_bInMarkedKids = false;
  std::erase_if(kids, [n](CPwNode* c) { return c->m_pParent != n || !c->MarkedForLayout(); });
  if (kids.size() < 2) return kids;
  const auto& children = n->m_children;
  auto placed = [&](const CPwNode* c) { return c->m_nIndexHint < children.size() && children[c->m_nIndexHint] == c; };
  if (!std::all_of(kids.begin(), kids.end(), placed))
    for (size_t i = 0; i < children.size(); ++i) children[i]->m_nIndexHint = i;
  std::sort(kids.begin(), kids.end(), [](const CPwNode* a, const CPwNode* b) { return a->m_nIndexHint < b->m_nIndexHint; });
  return kids;
}

// Arranges what is marked below n, depth first. A marked child always
// marks its parent (arranged or below it) and is listed in it: the pass
// looks at the listed children only, unless some may be missing.
void Visit(CPwNode* n) {
  CPwNode::ForgetLayoutWalks();
  if (n->m_bArrangeDirty) Arrange(n);
  if (!n->m_bDescendantDirty) return;
  n->m_bDescendantDirty = false;
  ++g_nLayoutVisits.nLooks;
  if (n->m_bKidsUnlisted) {
    n->m_bKidsUnlisted = false;
    for (CPwNode* c : n->m_markedKids) c->m_bInMarkedKids = false;
    std::vector<CPwNode*>().swap(n->m_markedKids);  // its room too: most nodes are never marked again
    for (size_t i = 0; i < n->m_children.size(); ++i) {
      LookAhead(n->m_children, i);
      CPwNode* c = n->m_children[i];
      ++g_nLayoutVisits.nChildren;
      if (c->MarkedForLayout()) Visit(c);
    }
    return;
  }
  const std::vector<CPwNode*> kids = TakeMarkedKids(n);
  for (size_t i = 0; i < kids.size(); ++i) {
    LookAhead(kids, i);
    CPwNode* c = kids[i];
    ++g_nLayoutVisits.nChildren;
    // An earlier sibling's pass may have taken it out.
    if (c->m_pParent == n && c->MarkedForLayout()) Visit(c);
  }
}

// Sends what the passes changed; handlers may lay out again (nested passes
// add to the list and are sent here in turn).
void Report() {
  static bool reporting = false;
  if (reporting) return;
  reporting = true;
  auto& pending = Pending();
  for (size_t i = 0; i < pending.size(); ++i) {
    Change ch = std::move(pending[i]);
    if (ch.node->m_bDead) continue;
    if (ch.sizeChanged)
      ch.node->SendSimple(PwMsg::SizeChanged, ch.after.right - ch.after.left, ch.after.bottom - ch.after.top,
                          ch.before.right - ch.before.left, ch.before.bottom - ch.before.top);
    if (ch.node->m_bDead) continue;
    if (ch.posChanged) ch.node->SendSimple(PwMsg::PosChanged, ch.after.left, ch.after.top);
    if (ch.node->m_bDead) continue;
    ch.node->SendSimple(PwMsg::RectChanged);
    ch.node->OnLaidOut();
  }
  pending.clear();
  reporting = false;
}

void MarkAll(CPwNode* n) {
  CPwNode::ForgetLayoutWalks();
  n->m_nMeasures = 0;
  n->m_bArrangeDirty = true;
  ++n->m_nOwnInvalidations;
  n->m_bDescendantDirty = !n->m_children.empty();
  n->m_bKidsUnlisted = true;
  if (n->m_bHoldsKidPlaces)
    for (CPwNode::HeldPlace& h : n->m_pRare->kidPlaces) h.measured = false;
  for (CPwNode* c : n->m_children) MarkAll(c);
}

}  // namespace

void PwSetLayoutObserver(PwLayoutObserver* pObserver) { g_pObserver = pObserver; }
PwLayoutVisits PwLayoutVisitsDone() { return g_nLayoutVisits; }
PwLayoutObserver* PwGetLayoutObserver() { return g_pObserver; }

void PwRunLayout(CPwNode* pRoot) {
  CComPtr<IPwElement> keep(pRoot->Self());
  for (int round = 0; round < 4 && pRoot->LayoutPending() && !pRoot->m_bDead; ++round) {
    RefreshRoot(pRoot);
    Visit(pRoot);
    Report();
  }
}

void PwRunFullLayout(CPwNode* pRoot) {
  MarkAll(pRoot);
  PwRunLayout(pRoot);
}

void PwRunPathLayout(CPwNode* pTarget, bool bInclusive) {
  CPwNode* root = pTarget->Root();
  if (!root->LayoutPending()) return;
  CComPtr<IPwElement> keep(pTarget->Self());
  std::vector<CPwNode*> path;
  for (int round = 0; round < 4 && !pTarget->m_bDead; ++round) {
    path.clear();
    for (CPwNode* n = bInclusive ? pTarget : pTarget->m_pParent; n; n = n->m_pParent) path.push_back(n);
    // A marked root may have a new rectangle of its own.
    root = pTarget->Root();
    bool dirty = root->m_bArrangeDirty;
    for (CPwNode* n : path) dirty = dirty || n->m_bArrangeDirty;
    if (!dirty) break;
    RefreshRoot(root);
    for (auto it = path.rbegin(); it != path.rend(); ++it)
      if ((*it)->m_bArrangeDirty) Arrange(*it);
    Report();
  }
}

RECT CPwNode::RootRect() {
  SIZE d = DesiredSize(-1, -1);
  return RECT{m_pos.x, m_pos.y, m_pos.x + d.cx, m_pos.y + d.cy};
}

void CPwNode::ArrangeChildren(LONG cx, LONG cy) { PwArrangeCanvas(this, cx, cy); }

}  // namespace lx::plat
