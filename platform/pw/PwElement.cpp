// The element core: tree, destroy semantics, registrations and delivery.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <set>

#include "pw/PwElementT.h"
#include "pw/PwPaint.h"
#include "pw/PwObjectsImpl.h"
#include "pw/PwSendWork.h"
#include "pw/Resources.h"

namespace lx::plat {
namespace {

// Nodes in address order, as a std::set keeps them, in one block: every
// element is a root from its creation to its attach, and a tree node each
// would cost an allocation and a free per element built. Nodes come into a
// short unsorted list, merged into the sorted block when it fills or when
// the set is walked; a node that leaves the block is marked there (the low
// bit of its entry) and the marks are swept once they are half the block.
// Each member carries a mark of its own (m_in), so that an insert or an
// erase knows without a search whether it is one; a lookup by address
// alone (count) needs no live node.
class CNodeSet {
 public:
  // The set is told which bool of CPwNode is its membership mark, so one node can be in several
  // sets at once, each with its own flag. Two sets must not share a flag, or an insert into one
  // would look already done to the other.
  explicit CNodeSet(bool CPwNode::*in) : m_in(in) {}
  void insert(CPwNode* p) {
    if (p->*m_in) return;
    p->*m_in = true;
    // A node that left the block while its marked entry still stands there gets that entry back:
    // the order holds and nothing is allocated. Without this the same address could come to stand
    // in both the block and the recent list.
    if (auto it = Find(p); it != m_v.end() && Untagged(*it) == p) {
      *it = p;  // marked as gone: back in its place
      --m_nGone;
      return;
    }
    m_recent.push_back(p);
    // At 64 recent nodes the list is merged and emptied, so between calls it holds at most 63.
    // That bounds the linear searches in erase and count.
    if (m_recent.size() >= kRecent) Merge();
  }
  void erase(CPwNode* p) {
    if (!(p->*m_in)) return;
    p->*m_in = false;
    // The newest are the likeliest to leave (a new element attached).
    if (auto it = std::find(m_recent.rbegin(), m_recent.rend(), p); it != m_recent.rend()) {
      *it = m_recent.back();
      // The order of the recent list does not matter, so the last entry fills the hole and nothing
      // is shifted.
      m_recent.pop_back();
      return;
    }
    auto it = Find(p);
    if (it == m_v.end() || *it != p) return;
    *it = Tagged(p);
    // Marks are swept once they pass half the block. In a block of 10 the fifth mark leaves it
    // alone (10 is not above 10) and the sixth sweeps it (12 is above 10), so the cost of a sweep
    // is spread over many erases.
    if (++m_nGone * 2 > m_v.size()) Sweep();
  }
  // Compares addresses only and does not read through p, so a caller may ask about a node that has
  // since been freed. An entry marked as gone has its low bit set and therefore does not equal p.
  bool count(CPwNode* p) const {
    if (std::find(m_recent.begin(), m_recent.end(), p) != m_recent.end()) return true;
    auto it = Find(p);
    return it != m_v.end() && *it == p;
  }
  // The members in address order.
  std::vector<CPwNode*> Members() {
    // The merge comes first so that recent nodes are in the answer, then the sweep, so that no
    // marked pointer gets out. The caller receives a copy and can add or erase nodes while walking
    // it.
    Merge();
    if (m_nGone) Sweep();
    return m_v;
  }

 private:
  static constexpr size_t kRecent = 64;
  // The low bit is free for the mark because a CPwNode holds pointers and so lies at an even
  // address. A marked entry must go through Untagged before it is used as a node.
  static CPwNode* Tagged(CPwNode* p) { return reinterpret_cast<CPwNode*>(reinterpret_cast<std::uintptr_t>(p) | 1u); }
  static CPwNode* Untagged(CPwNode* p) {
    return reinterpret_cast<CPwNode*>(reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t(1));
  }
  std::vector<CPwNode*>::iterator Find(CPwNode* p) {
    // Entries are compared without their marks, so a block with gone nodes in it is still sorted
    // for the binary search. The result may be a marked entry or the end; callers check for both.
    return std::lower_bound(m_v.begin(), m_v.end(), p, [](CPwNode* a, CPwNode* b) { return std::less<CPwNode*>()(Untagged(a), b); });
  }
  std::vector<CPwNode*>::const_iterator Find(CPwNode* p) const {
    return std::lower_bound(m_v.begin(), m_v.end(), p, [](CPwNode* a, CPwNode* b) { return std::less<CPwNode*>()(Untagged(a), b); });
  }
  void Merge() {
    if (m_recent.empty()) return;
    std::sort(m_recent.begin(), m_recent.end(), std::less<CPwNode*>());
    // A node marked as gone in the block and back in the list takes its old place.
    for (CPwNode* p : m_recent) {
      if (auto it = Find(p); it != m_v.end() && Untagged(*it) == p) {
        *it = p;
        --m_nGone;
        p = nullptr;
      }
    }
    const size_t mid = m_v.size();
    for (CPwNode* p : m_recent)
      if (p) m_v.push_back(p);
    m_recent.clear();
    // Both parts are in address order already, the old block and the newly sorted tail, so a
    // single merge pass restores the order of the whole.
    std::inplace_merge(m_v.begin(), m_v.begin() + static_cast<std::ptrdiff_t>(mid), m_v.end(),
                       [](CPwNode* a, CPwNode* b) { return std::less<CPwNode*>()(Untagged(a), Untagged(b)); });
  }
  void Sweep() {
    std::erase_if(m_v, [](CPwNode* p) { return p != Untagged(p); });
    m_nGone = 0;
  }
  bool CPwNode::*m_in;
  std::vector<CPwNode*> m_v;       // sorted by address, gone ones marked
  std::vector<CPwNode*> m_recent;  // unsorted, none of them in m_v unmarked
  size_t m_nGone = 0;
};

// The element core's shared state, used through Reg(). A node without a parent is in roots;
// pendingRoots and windows hold those the layout pass and the painter need to look at. The
// pointers are plain ones and keep no element alive, which is why a node takes itself out when it
// is attached, destroyed or freed.
struct Registry {
  CNodeSet roots{&CPwNode::m_bInRoots};
  // Every root whose layout is waiting is here (others may be, until a
  // pass looks): the passes look at these, not at every root.
  CNodeSet pendingRoots{&CPwNode::m_bInPendingRoots};
  CNodeSet windows{&CPwNode::m_bInWindows};  // the roots that are windows: painting and hit tests look at these only
  std::map<IUnknown*, CPwNode*> outers;  // identity of a custom element -> our inner node
  long live = 0;                         // created, not freed, not destroyed
  bool layoutScheduled = false;
};
Registry& Reg() {
  // Allocated once and not deleted, so elements freed late, during the teardown of static objects,
  // still find the registry in place.
  static Registry* r = new Registry();
  return *r;
}

// Gives the object's IUnknown, which under COM's identity rule is the same pointer whichever
// interface one starts from, so it can serve as a map key. The reference is released before
// returning: the result is for comparing and does not keep the object alive.
IUnknown* Identity(IUnknown* p) {
  if (!p) return nullptr;
  IUnknown* u = nullptr;
  if (FAILED(p->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&u))) || !u) return nullptr;
  u->Release();
  return u;
}

}  // namespace

namespace {
PwRepaintSink& RepaintSink() {
  static PwRepaintSink* sink = new PwRepaintSink();
  return *sink;
}
long g_nRepaintRequests = 0;
bool g_bRepaintSink = false;  // RepaintSink() holds a target
}  // namespace

void PwSetRepaintSink(PwRepaintSink sink) {
  RepaintSink() = std::move(sink);
  // The flag mirrors whether the sink holds a target, so that PwRequestRepaint, called very often,
  // tests one bool instead of fetching the function object. Whoever changes the sink must set the
  // flag with it, as PwResetLayoutHooks does.
  g_bRepaintSink = static_cast<bool>(RepaintSink());
}
namespace {
[[gnu::noinline]] void RepaintToSink(CPwNode* pNode) {
  ++g_nRepaintRequests;
  RepaintSink()(pNode);
}
}  // namespace

// Both paths count the request exactly once: RepaintToSink does its own counting before it calls
// the target.
void PwRequestRepaint(CPwNode* pNode) {
  if (g_bRepaintSink) return RepaintToSink(pNode);
  ++g_nRepaintRequests;
}
long PwRepaintRequestCount() { return g_nRepaintRequests; }
void PwResetLayoutHooks() {
  RepaintSink() = nullptr;
  g_bRepaintSink = false;
  g_nRepaintRequests = 0;
  PwSetLayoutObserver(nullptr);
}

void PwAssertUi(const char* what) {
  UiLoop::Instance().AssertUiThread(what);
  // An operation outside one element (an object many share, input) may
  // change any look.
  PwPaintRequested();
}

// For operations that only read: the thread is checked as in PwAssertUi, but no paint is
// requested.
void PwAssertUiReads(const char* what) { UiLoop::Instance().AssertUiThread(what); }

// The entry check of an operation on one element. Reads stops after the thread check; the other
// reaches mark the node's look as changed, and Any moves the structure epoch as well, because the
// operation may have altered more than this element.
void PwEnterNode(const char* what, CPwNode* pNode, PwOpReach reach) {
  UiLoop::Instance().AssertUiThread(what);
  if (reach == PwOpReach::Reads) return;
  if (reach == PwOpReach::Any) PwStructureChanged();
  PwLookChanged(pNode);
}

namespace {
// The structure and shape epochs only count up. Code that keeps something derived from the tree
// can store the number and compare it later: an equal number means no change was reported in
// between.
std::uint64_t g_nStructureEpoch = 0;
}
void PwStructureChanged() { ++g_nStructureEpoch; }
std::uint64_t PwStructureEpoch() { return g_nStructureEpoch; }

namespace {
std::uint64_t g_nShapeEpoch = 0;
}
void PwShapeChanged() { ++g_nShapeEpoch; }
std::uint64_t PwShapeEpoch() { return g_nShapeEpoch; }

namespace {
std::vector<CPwNode*>& PlaceNotes() {
  static auto* v = new std::vector<CPwNode*>();
  return *v;
}
std::uint64_t g_nPlaceNotes = 0;
}  // namespace
void PwNotePlaceChanged(CPwNode* pNode) {
  // Only nodes flagged by PwHoldView are tracked; for the others a move costs this one test.
  if (!pNode->m_bHoldsView) return;
  // The node takes the newest number on each change, even when it is listed already, so a reader
  // can tell a later move from an earlier one. The list itself holds the node once until
  // PwTakePlaceChanges empties it.
  pNode->RareSet().nPlaceNote = ++g_nPlaceNotes;
  if (pNode->m_bPlaceNoted) return;
  pNode->m_bPlaceNoted = true;
  PlaceNotes().push_back(pNode);
}
std::uint64_t PwPlaceNoteCount() { return g_nPlaceNotes; }
void PwHoldView(CPwNode* pNode) {
  // Flags the node and its ancestors, since a move of any of them moves the node. The climb may
  // stop at the first flagged node because its ancestors are flagged already; DoAddChild keeps
  // that true when a flagged subtree is attached.
  for (CPwNode* n = pNode; n && !n->m_bHoldsView; n = n->m_pParent) {
    n->m_bHoldsView = true;
    n->FollowPlace();
  }
}
std::vector<CPwNode*> PwTakePlaceChanges() {
  std::vector<CPwNode*> v;
  // The list is swapped out and the flags are cleared, so a move noted after this call goes into a
  // fresh list. The pointers are borrowed; a node freed before the call has removed itself in its
  // destructor.
  v.swap(PlaceNotes());
  for (CPwNode* n : v) n->m_bPlaceNoted = false;
  return v;
}

// The copy is made by length, so text with embedded zero characters survives whole. On S_OK the
// caller owns the BSTR and frees it with SysFreeString.
HRESULT PwCopyText(std::wstring_view text, BSTR* pOut) {
  if (!pOut) return E_POINTER;
  *pOut = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *pOut ? S_OK : E_OUTOFMEMORY;
}

// Finds the node behind any element pointer. An element that answers IPwNodeAccess names its node
// itself; a custom element is looked up by identity among the outers that SetOuter registered.
// Null for a null pointer or a foreign object. The node is borrowed: no reference is added for the
// caller.
CPwNode* NodeOf(IUnknown* pElement) {
  if (!pElement) return nullptr;
  IPwNodeAccess* pAccess = nullptr;
  if (SUCCEEDED(pElement->QueryInterface(__uuidof(IPwNodeAccess), reinterpret_cast<void**>(&pAccess))) && pAccess) {
    CPwNode* n = pAccess->GetPwNode();
    pAccess->Release();
    return n;
  }
  auto& outers = Reg().outers;
  auto it = outers.find(Identity(pElement));
  return it == outers.end() ? nullptr : it->second;
}

// A new root is put among the pending ones without asking whether its layout waits;
// RunPendingLayouts drops it at the next look if it does not.
void PwRegisterRoot(CPwNode* pNode) {
  Registry& reg = Reg();
  reg.roots.insert(pNode);
  reg.pendingRoots.insert(pNode);
}
void PwRegisterWindow(CPwNode* pNode) {
  // Only a node that is a root at this moment can be listed as a window; for an attached one the
  // call does nothing.
  if (Reg().roots.count(pNode)) Reg().windows.insert(pNode);
}
void PwUnregisterNode(CPwNode* pNode) {
  // Most nodes are in none of the sets (attached, or freed as children).
  if (!pNode->m_bInRoots && !pNode->m_bInPendingRoots && !pNode->m_bInWindows) return;
  Registry& reg = Reg();
  reg.roots.erase(pNode);
  reg.pendingRoots.erase(pNode);
  reg.windows.erase(pNode);
}
std::vector<CPwNode*> PwRoots() { return Reg().roots.Members(); }
std::vector<CPwNode*> PwWindowRoots() { return Reg().windows.Members(); }
void PwNodeCreated() { ++Reg().live; }
void PwNodeDied() { --Reg().live; }
void PwNodeFreed() {}
long PwLiveElementCount() { return Reg().live; }

namespace {
// Dropping the loop's timers also ends the framework's running animations
// and modal runs, and the records kept for reuse go back to the heap; it is
// set up with the first element.
void HookLoopReset() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  // Installed once for the process, however many elements are made. The hook itself stays in the
  // loop for later resets.
  UiLoop::Instance().AddResetHook([] {
    PwResetAnimations();
    PwResetWindows();
    CPwRecordPool::Release();
  });
}
}  // namespace

namespace {
// A root just marked for layout.
void NotePendingRoot(CPwNode* pNode) {
  // Only parentless nodes that are still registered get in. A node in the middle of a tree is
  // reached through its root, and one already unregistered is not put back.
  if (!pNode->m_pParent && pNode->m_bInRoots) Reg().pendingRoots.insert(pNode);
}
long g_nPendingRootLooks = 0;
// Lays out the roots whose layout waits, in address order; with
// bHeldBack, not those inside an update (the pass is scheduled again).
// A root that settles leaves the pending set.
void RunPendingLayouts(bool bHeldBack) {
  Registry& reg = Reg();
  // The pass works on a copy, because a layout can run code that creates, attaches or destroys
  // roots. Each entry is therefore checked against roots before it is touched.
  const std::vector<CPwNode*> pending = reg.pendingRoots.Members();
  g_nPendingRootLooks += static_cast<long>(pending.size());
  for (CPwNode* root : pending) {
    // A layout before may have attached or freed it.
    if (!reg.roots.count(root)) continue;
    if (!root->LayoutPending()) {
      reg.pendingRoots.erase(root);
      continue;
    }
    if (bHeldBack && root->m_nUpdateDepth != 0) {
      // The root stays in the pending set and the flag is raised again, so the next idle pass
      // comes back to it even if nobody else asks for a layout.
      reg.layoutScheduled = true;
      continue;
    }
    PwRunLayout(root);
    // Both tests are repeated after the layout: the root may be gone, or may have been invalidated
    // again while it was laid out. In the second case it stays pending for the next pass.
    if (reg.roots.count(root) && !root->LayoutPending()) reg.pendingRoots.erase(root);
  }
}
}  // namespace

// Many requests between two idle moments collapse into one pass. The idle hook is installed at the
// first request and stays; it does nothing while the flag is down.
void PwScheduleLayout() {
  auto& r = Reg();
  if (r.layoutScheduled) return;
  r.layoutScheduled = true;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    UiLoop::Instance().AddIdleHook([] {
      auto& reg = Reg();
      if (!reg.layoutScheduled) return;
      // Lowered before the pass, not after it, so that a layout requested during the pass raises
      // it again and gets a pass of its own.
      reg.layoutScheduled = false;
      RunPendingLayouts(true);
    });
  }
}

// Runs at once and includes roots inside an update, which the idle pass holds back. The scheduled
// flag is left alone, so an idle pass already asked for still comes and looks at what is pending
// by then.
void PwLayoutNow() { RunPendingLayouts(false); }

// --- CPwNode ------------------------------------------------------------------

CPwNode::CPwNode() {
  // Every node starts as a live root; a later attach takes it out of the root sets again.
  HookLoopReset();
  PwRegisterRoot(this);
  PwNodeCreated();
}

CPwNode::~CPwNode() {
  if (!m_children.empty()) ForgetLayoutWalks();
  // The children's places go back to them while the records holding them still exist; m_pRare is
  // released only at the end.
  if (m_bHoldsKidPlaces) HoldKidPlaces(false);
  PwForgetLook(this);
  if (m_bPlaceNoted) std::erase(PlaceNotes(), this);
  // A destroyed node was already taken off the live count in DoDestroy; one freed without being
  // destroyed is counted here. Either way it is counted down once.
  if (!m_bDead) PwNodeDied();
  PwUnregisterNode(this);
  PwForgetPointerState(this);
  PwStopAnimationsOf(this);
  if (m_spOuter) Reg().outers.erase(Identity(m_spOuter));
  std::vector<CPwNode*> children;
  children.swap(m_children);
  if (!children.empty()) PwShapeChanged();
  for (CPwNode* c : children) {
    c->m_pParent = nullptr;
    c->m_bInMarkedKids = false;
    PwPlaceChanged(c);
    // Each child becomes a root of its own before this node's reference is dropped. If that was
    // the last one, the child's destructor unregisters it again; if somebody else holds the child,
    // it lives on as a detached root.
    PwRegisterRoot(c);
    c->Self()->Release();
  }
  m_pRare.reset();
}

IPwFrame* CPwNode::SelfFrame() { return static_cast<IPwFrame*>(Self()); }

CPwNode* CPwNode::Root() {
  CPwNode* n = this;
  while (n->m_pParent) n = n->m_pParent;
  return n;
}

bool CPwNode::IsAncestorOf(const CPwNode* pNode) const {
  for (const CPwNode* p = pNode ? pNode->m_pParent : nullptr; p; p = p->m_pParent)
    if (p == this) return true;
  return false;
}

// The index counts live children only. While the parent is being destroyed its first entries may
// be dead ones awaiting the sweep: with two of those in front, the third entry has index 0. A node
// without a parent, or not found among the live ones, gives -1.
int CPwNode::IndexInParent() const {
  if (!m_pParent) return -1;
  const auto& v = m_pParent->m_children;
  const auto first = v.begin() + static_cast<std::ptrdiff_t>(m_pParent->LiveChildBegin());
  auto it = std::find(first, v.end(), this);
  return it == v.end() ? -1 : static_cast<int>(it - first);
}

namespace {
long g_nChildListMoves = 0;

void EraseChildAt(std::vector<CPwNode*>& v, std::vector<CPwNode*>::iterator it) {
  // Counts the entries that erasing shifts down: removing index 1 of 5 moves 3. The sum is what
  // PwChildListMoves reports.
  g_nChildListMoves += static_cast<long>(v.end() - it - 1);
  v.erase(it);
}
}  // namespace

long PwChildListMoves() { return g_nChildListMoves; }
long PwPendingRootLooks() { return g_nPendingRootLooks; }

namespace {
// A child's own place as its parent starts to hold it, and back.
CPwNode::HeldPlace TakePlaceOf(const CPwNode* c) {
  CPwNode::HeldPlace h;
  h.rc = c->m_rcOwnLayout;
  h.reported = c->m_rcOwnReported;
  h.laidOut = c->m_bOwnLaidOut;
  h.followed = c->FollowedPlace();
  return h;
}
void GiveBackPlace(CPwNode* c, const CPwNode::HeldPlace& h) {
  c->m_rcOwnLayout = h.rc;
  c->m_rcOwnReported = h.reported;
  c->m_bOwnLaidOut = h.laidOut;
}
}  // namespace

// Called after the child stands at index i in m_children, because its record is read from there.
// The children from i on are renumbered: InvalidateLayout uses m_nIndexHint to find a child's
// record without a search.
void CPwNode::HoldPlaceAt(size_t i) {
  if (!m_bHoldsKidPlaces) return;
  auto& places = m_pRare->kidPlaces;
  places.insert(places.begin() + static_cast<std::ptrdiff_t>(i), TakePlaceOf(m_children[i]));
  for (size_t k = i; k < m_children.size(); ++k) m_children[k]->m_nIndexHint = static_cast<std::uint32_t>(k);
}

// The counterpart of HoldPlaceAt, called while the child is still in m_children, so both arrays
// still match. Later children get the index they will have after the erase: dropping index 1 of 4
// turns 2 and 3 into 1 and 2.
void CPwNode::DropPlaceAt(size_t i) {
  if (!m_bHoldsKidPlaces) return;
  auto& places = m_pRare->kidPlaces;
  GiveBackPlace(m_children[i], places[i]);
  places.erase(places.begin() + static_cast<std::ptrdiff_t>(i));
  for (size_t k = i + 1; k < m_children.size(); ++k) m_children[k]->m_nIndexHint = static_cast<std::uint32_t>(k - 1);
}

void CPwNode::HoldKidPlaces(bool bHold) {
  if (bHold == m_bHoldsKidPlaces) return;
  if (bHold) {
    auto& places = RareSet().kidPlaces;
    places.clear();
    places.reserve(m_children.size());
    for (size_t i = 0; i < m_children.size(); ++i) {
      m_children[i]->m_nIndexHint = static_cast<std::uint32_t>(i);
      places.push_back(TakePlaceOf(m_children[i]));
    }
    m_bHoldsKidPlaces = true;
    return;
  }
  auto& places = m_pRare->kidPlaces;
  for (size_t i = 0; i < m_children.size(); ++i) GiveBackPlace(m_children[i], places[i]);
  // Swapped with an empty list rather than cleared, so the memory goes back as well.
  HeldPlaces().swap(places);
  m_bHoldsKidPlaces = false;
}

// The size, margin and hidden flag of child i, answered from the parent's array when they were
// kept since the last invalidation. A followed child is measured anew each time. Valid only while
// this node holds its children's places, with i an index into m_children.
const CPwNode::HeldPlace& CPwNode::HeldMeasure(size_t i) {
  HeldPlace& h = m_pRare->kidPlaces[i];
  if (h.measured && !h.followed) {
#ifndef NDEBUG
    // What the child answers now: a note missed would show here first.
    const CPwNode* c = m_children[i];
    assert(EqualRect(&h.margin, &c->m_margin) && h.hidden == c->m_bHidden);
    assert(!c->FixedSize() || (h.desired.cx == c->m_size.cx && h.desired.cy == c->m_size.cy));
    for (unsigned char k = 0; k < c->m_nMeasures; ++k)
      if (c->m_measure[k].cxLimit == -1 && c->m_measure[k].cyLimit == -1)
        assert(c->m_measure[k].size.cx == h.desired.cx && c->m_measure[k].size.cy == h.desired.cy);
#endif
    return h;
  }
  CPwNode* c = m_children[i];
  const SIZE d = c->DesiredSize(-1, -1);
  // A measure may add to the list: the entry is looked up again.
  HeldPlace& now = m_pRare->kidPlaces[i];
  now.margin = c->m_margin;
  now.hidden = c->m_bHidden;
  now.desired = d;
  now.measured = true;
  // An invalidation after this one walks up again.
  ForgetLayoutWalks();
  return now;
}

// While a window-kind element runs OnCreated, this names the parent it was created with. Such an
// element is not attached as a child, so the parent would otherwise be unknown to it.
CPwNode* CPwNode::s_pCreateParentHint = nullptr;

HRESULT CPwNode::DoCreate(IPwElement* pParentElement, IRkData* pProps) {
  // Whether a parent was given is passed on separately from the node found for it. A parent
  // element that maps to no node is then refused with E_INVALIDARG and does not silently yield a
  // root.
  return DoCreateIn(pParentElement ? NodeOf(pParentElement) : nullptr, pParentElement != nullptr, pProps);
}

HRESULT CPwNode::DoCreateIn(CPwNode* parent, bool bParent, IRkData* pProps) {
  // An element is created once. DoAddChild sets m_bCreated too, so one that was attached first can
  // no longer be created afterwards.
  if (m_bCreated) return E_UNEXPECTED;
  CPwNode* hint = nullptr;
  if (pProps) m_spProps = pProps;
  if (bParent) {
    if (!parent) return E_INVALIDARG;
    if (parent->m_bDead) return E_UNEXPECTED;
    if (!IsWindowKind()) {
      // Position 0 appends the new element after its parent's present children.
      HRESULT hr = parent->DoAddChild(this, 0);
      if (FAILED(hr)) return hr;
    } else {
      hint = parent;
    }
  }
  m_bCreated = true;
  {
    CPwNode* const outer = s_pCreateParentHint;
    s_pCreateParentHint = hint;
    OnCreated();
    // The previous hint is put back, because OnCreated may create further elements, and each
    // nested creation sets a hint of its own.
    s_pCreateParentHint = outer;
  }
  // An attached child was marked by its attach (and a plain kind's
  // OnCreated changes nothing); a root or a window is marked here.
  if (!m_pParent || IsWindowKind()) InvalidateLayout();
  return S_OK;
}

HRESULT CPwNode::DoAddChild(CPwNode* pChild, LONG nPos) {
  if (!pChild || pChild == this) return E_INVALIDARG;
  if (pChild->m_bDead) return E_UNEXPECTED;
  if (pChild->m_pParent) return E_UNEXPECTED;
  // Attaching an ancestor below its own descendant would close a ring, and the walks up m_pParent
  // would not end.
  if (pChild->IsAncestorOf(this)) return E_INVALIDARG;
  if (pChild->IsWindowKind()) return E_INVALIDARG;
  PwUnregisterNode(pChild);
  // The child list owns one reference to each child. It is given back by DoRemoveChild, by
  // DoDestroy or by this node's destructor.
  pChild->Self()->AddRef();
  pChild->m_pParent = this;
  pChild->m_bCreated = true;
  m_nStackedAxis = 0;
  const size_t live = LiveChildBegin();
  size_t at = m_children.size();
  // Positions count from 1 among the live children; 0, a negative number or one past the end
  // appends. With 3 children, 1 puts the new one first, 3 puts it before the third, and 4 puts it
  // last.
  if (nPos > 0 && static_cast<size_t>(nPos - 1) < m_children.size() - live) {
    at = live + static_cast<size_t>(nPos - 1);
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(at), pChild);
  } else {
    m_children.push_back(pChild);
  }
  HoldPlaceAt(at);
  OnChildListChanged(at);
  PwStructureChanged();
  PwShapeChanged();
  // A subtree with a followed node in it makes the new ancestors followed as well, and the attach
  // itself counts as a move.
  if (pChild->m_bHoldsView) {
    PwHoldView(this);
    PwNotePlaceChanged(pChild);
  }
  pChild->InvalidateLayout();
  return S_OK;
}

HRESULT CPwNode::DoRemoveChild(CPwNode* pChild) {
  auto it = std::find(m_children.begin() + static_cast<std::ptrdiff_t>(LiveChildBegin()), m_children.end(), pChild);
  if (it == m_children.end()) return E_INVALIDARG;
  const size_t at = static_cast<size_t>(it - m_children.begin());
  // The place is given back before the erase, since DropPlaceAt reads both the child and its
  // record at this index.
  DropPlaceAt(at);
  EraseChildAt(m_children, m_children.begin() + static_cast<std::ptrdiff_t>(at));
  m_nStackedAxis = 0;
  OnChildListChanged(at);
  PwStructureChanged();
  PwShapeChanged();
  UnlistChild(pChild);
  ForgetLayoutWalks();
  pChild->m_pParent = nullptr;
  PwPlaceChanged(pChild);
  OnChildRemoved(pChild);
  // A leave handler may let go of the child before it is a root of its own.
  CComPtr<IPwElement> keep(pChild->Self());
  PwForgetPointerState(pChild, true);
  PwRegisterRoot(pChild);
  // The child is a root now and its old arrangement came from its former parent, so it is marked
  // to be arranged afresh.
  pChild->m_bArrangeDirty = true;
  InvalidateLayout();
  // Drops the reference the child list held. The local keep is still there, so the child outlives
  // the rest of this function even when nobody else holds it.
  pChild->Self()->Release();
  return S_OK;
}

// Takes the element down for good: children first, then the destroy listeners, then animations and
// registrations, and last the link to the parent. A second call on a dead element does nothing.
// References held elsewhere stay valid, but Send and Fire then answer E_UNEXPECTED.
void CPwNode::DoDestroy() {
  if (m_bDead) return;
  CComPtr<IPwElement> keep(Self());
  // Children first, each with its whole subtree; the dead ones are dropped
  // from the list in one sweep, not one by one from its front.
  std::vector<CPwNode*> children = m_children;
  const bool outerTearDown = m_bTearingDown;
  const std::uint32_t outerDeadFront = m_nDeadFront;
  // Tells the children that their parent is sweeping. Each one found at the dead front stays in
  // the list and only raises m_nDeadFront: with three children the count goes 1, 2, 3 and a single
  // erase removes them all, without shifting the rest three times.
  m_bTearingDown = true;
  m_nDeadFront = 0;
  for (CPwNode* c : children) {
    CComPtr<IPwElement> keepChild(c->Self());
    c->DoDestroy();
  }
  std::vector<CPwNode*> dead(m_children.begin(), m_children.begin() + static_cast<std::ptrdiff_t>(m_nDeadFront));
  if (m_bHoldsKidPlaces) {
    auto& places = m_pRare->kidPlaces;
    places.erase(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(m_nDeadFront));
    for (size_t k = m_nDeadFront; k < m_children.size(); ++k)
      m_children[k]->m_nIndexHint = static_cast<std::uint32_t>(k - m_nDeadFront);
  }
  m_children.erase(m_children.begin(), m_children.begin() + static_cast<std::ptrdiff_t>(m_nDeadFront));
  // The swept children left the list of marked ones as they are.
  std::erase_if(m_markedKids, [this](CPwNode* c) {
    if (c->m_pParent == this) return false;
    c->m_bInMarkedKids = false;
    return true;
  });
  OnChildListChanged(0);
  m_bTearingDown = outerTearDown;
  m_nDeadFront = outerDeadFront;
  // Released only after the list, the places and the saved sweep state are in order again, because
  // the last release runs the child's destructor.
  for (CPwNode* c : dead) c->Self()->Release();
  // The listeners still see a live element.
  std::vector<CComPtr<IPwElementDestroyListener>> destroyListeners;
  // The listeners are moved out before the calls, so adding or removing one during the calls does
  // not disturb the loop, and each is told once.
  if (m_pRare) destroyListeners.swap(m_pRare->destroyListeners);
  IPwElement* pub = Public();
  CComPtr<IPwElement> keepPub(pub);
  for (auto& l : destroyListeners) l->OnPwElementDestroy(pub);
  OnDestroying();
  PwStopAnimationsOf(this);
  PwForgetPointerState(this);
  if (m_pRare) {
    m_pRare->events.clear();
    m_pRare->msgListeners.clear();
    m_pRare->destroyListeners.clear();
  }
  // From here on messages and events are refused. The listeners and OnDestroying have run by now,
  // so they still worked with a live element.
  m_bDead = true;
  PwNodeDied();
  if (m_pParent) {
    CPwNode* parent = m_pParent;
    auto& v = parent->m_children;
    parent->m_nStackedAxis = 0;
    // A parent taking its children down keeps this one's entry (and
    // reference) at the front of its list and lays out nothing for it.
    const bool swept = parent->m_bTearingDown && parent->m_nDeadFront < v.size() && v[parent->m_nDeadFront] == this;
    if (swept) {
      ++parent->m_nDeadFront;
      parent->OnChildListChanged(0);
    } else {
      // A child that is not at its parent's dead front, for instance when it is destroyed on its
      // own, is searched for among the live children and erased singly.
      auto it = std::find(v.begin() + static_cast<std::ptrdiff_t>(parent->LiveChildBegin()), v.end(), this);
      if (it != v.end()) {
        const size_t at = static_cast<size_t>(it - v.begin());
        parent->OnChildListChanged(at);
        parent->DropPlaceAt(at);
        EraseChildAt(v, v.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
    PwStructureChanged();
    PwShapeChanged();
    if (!swept) parent->UnlistChild(this);
    ForgetLayoutWalks();
    m_pParent = nullptr;
    parent->OnChildRemoved(this);
    // For a swept child the parent is marked directly and the walk up the tree is skipped, which
    // would otherwise be repeated for every child. The reference stays with the parent's list
    // until the sweep releases it.
    if (swept) {
      parent->m_nMeasures = 0;
      parent->m_bArrangeDirty = true;
      if (parent->m_pParent) parent->m_pParent->ListMarkedChild(parent);
      ++parent->m_nOwnInvalidations;
      NotePendingRoot(parent);
      PwScheduleLayout();
    } else {
      parent->InvalidateLayout();
      Self()->Release();
    }
  }
  PwUnregisterNode(this);
  if (m_spOuter) {
    Reg().outers.erase(Identity(m_spOuter));
    m_spOuter.Release();
  }
  m_spBackground.Release();
  m_slots.clear();
}

// Depth first, in child order: a child is tested before its own subtree, and that subtree before
// the next sibling. The node itself is not tested, and with duplicate names the first one met
// wins.
CPwNode* CPwNode::FindDescendant(const std::wstring& name) {
  for (CPwNode* c : m_children) {
    if (c->m_bDead) continue;
    if (c->m_strName == name) return c;
    if (CPwNode* f = c->FindDescendant(name)) return f;
  }
  return nullptr;
}

bool CPwNode::VisibleChain() const {
  for (const CPwNode* n = this; n; n = n->m_pParent)
    if (n->m_bHidden) return false;
  return true;
}

namespace {
void NotifyParentVisible(CPwNode* n, bool visible) {
  // Walks a copy of the child list, because a message handler may add or remove children.
  for (CPwNode* c : std::vector<CPwNode*>(n->m_children)) {
    if (c->m_bDead) continue;
    if (c->HasMessageListeners() || c->m_spOuter) c->SendSimple(PwMsg::ParentVisibleChanged, visible ? 1 : 0);
    if (!c->m_bDead) c->OnVisibleChainChanged();
    // What is passed down is the state of the whole chain: below a hidden child the grandchildren
    // are told 0 even when the parent above has just become visible.
    NotifyParentVisible(c, visible && !c->m_bHidden);
  }
}
}  // namespace

void CPwNode::DoSetHidden(bool bHidden) {
  if (m_bHidden == bHidden) return;
  m_bHidden = bHidden;
  if (m_pParent) m_pParent->m_nStackedAxis = 0;
  PwStructureChanged();
  PwPlaceChanged(this);
  InvalidateLayout();
  // The message runs foreign code that may destroy the element. The reference keeps the memory,
  // and the steps after it test m_bDead.
  CComPtr<IPwElement> keep(Self());
  SendSimple(PwMsg::HiddenChanged, bHidden ? 1 : 0);
  if (!m_bDead) NotifyParentVisible(this, VisibleChain());
  if (!m_bDead) OnVisibleChainChanged();
  if (bHidden) PwForgetPointerState(this, true);
}

// Drops this node's measures and marks the ancestors whose layout can depend on it, then schedules
// a pass. The walk ends at the first ancestor of fixed size, since its own parent need not resize
// it. Above that point ancestors only get m_bDescendantDirty, which leads the pass down to the
// marked part.
void CPwNode::InvalidateLayout() {
  m_nMeasures = 0;
  m_bArrangeDirty = true;
  ++m_nOwnInvalidations;
  // The parent places this node; while a node's size follows its content,
  // its own parent's arrangement reads it too. Each marked node is listed
  // in its parent for the pass.
  if (s_bWalkEpochSpent) {
    // After ForgetLayoutWalks the stamps of earlier walks must not stop this one, so a new epoch
    // begins here. While the epoch is 0 stamps are not trusted at all and every walk goes its full
    // way.
    s_bWalkEpochSpent = false;
    if (s_nWalkEpoch != 0) ++s_nWalkEpoch;
  }
  CPwNode* n = this;
  while (CPwNode* p = n->m_pParent) {
    // A parent that holds n's place drops its kept measure of n, even where
    // the walk stops.
    if (p->m_bHoldsKidPlaces) p->m_pRare->kidPlaces[n->m_nIndexHint].measured = false;
    // The node was already walked from in this epoch, so everything above it is marked. A burst of
    // changes in one subtree thus climbs the shared ancestors once.
    if (n->m_nWalkStamp == s_nWalkEpoch && s_nWalkEpoch != 0) {
      PwScheduleLayout();
      return;
    }
    n->m_nWalkStamp = s_nWalkEpoch;
    p->ListMarkedChild(n);
    p->m_bArrangeDirty = true;
    p->m_nMeasures = 0;
    if (p->m_bWatchesChildren) p->OnChildInvalidated(n);
    n = p;
    if (p->FixedSize()) break;
  }
  if (n->m_pParent) n->m_pParent->ListMarkedChild(n);
  NotePendingRoot(n);
  // Stops at the first ancestor already flagged, because the flags above it were set when it was.
  for (CPwNode* p = n->m_pParent; p && !p->m_bDescendantDirty; p = p->m_pParent) {
    p->m_bDescendantDirty = true;
    if (p->m_pParent) p->m_pParent->ListMarkedChild(p);
    else NotePendingRoot(p);
  }
  PwScheduleLayout();
}

void CPwNode::InvalidatePaint() { PwRequestRepaint(this); }

void CPwNode::ContentChanged() {
  // A fixed size does not follow the content; otherwise the measures of the
  // last pass tell whether this one would differ.
  bool same = FixedSize();
  if (!same && m_nMeasures > 0) {
    const unsigned char n = m_nMeasures;
    const MeasureEntry entries[2] = {m_measure[0], m_measure[1]};
    const unsigned char next = m_nMeasureNext;
    same = true;
    // Each kept limit is measured again with the cache emptied, as DesiredSize would otherwise
    // answer from it. The old entries were copied because the new measures overwrite them. If
    // every size is unchanged they are restored and only a repaint follows; a node with no kept
    // measures is invalidated, since there is nothing to compare with.
    for (unsigned char i = 0; i < n && same; ++i) {
      m_nMeasures = 0;
      SIZE now = DesiredSize(entries[i].cxLimit, entries[i].cyLimit);
      same = now.cx == entries[i].size.cx && now.cy == entries[i].size.cy;
    }
    if (same) {
      m_measure[0] = entries[0];
      m_measure[1] = entries[1];
      m_nMeasures = n;
      m_nMeasureNext = next;
    }
  }
  if (!same) InvalidateLayout();
  InvalidatePaint();
}

void CPwNode::EnsureLayout() { PwRunPathLayout(this, true); }
void CPwNode::EnsureRect() { PwRunPathLayout(this, false); }

// The rectangle relative to the window's content, found by adding the offsets up to the root. A
// window root's own position is left out: a child at 10 in a parent at 20 in a window at 300 gives
// 30. Under a root that is not a window the root's offset is added too, giving 330.
RECT CPwNode::WindowRect() {
  EnsureRect();
  RECT rc = LayoutRect();
  const LONG w = rc.right - rc.left, h = rc.bottom - rc.top;
  LONG x = 0, y = 0;
  const CPwNode* n = this;
  for (; n->m_pParent; n = n->m_pParent) {
    x += n->LayoutRect().left;
    y += n->LayoutRect().top;
  }
  if (!n->IsWindowKind()) {
    x += n->LayoutRect().left;
    y += n->LayoutRect().top;
  }
  return RECT{x, y, x + w, y + h};
}

RECT CPwNode::ScreenRect() {
  RECT rc = WindowRect();
  HWND h = HostWindow();
  RECT wr{};
  // Without a host window the rectangle stays relative to the root.
  if (h && ::GetWindowRect(h, &wr)) OffsetRect(&rc, wr.left, wr.top);
  return rc;
}

HWND CPwNode::HostWindow() {
  CPwNode* root = Root();
  return root->IsWindowKind() ? root->NativeWindow() : nullptr;
}

size_t PwSlotTable::size() const {
  size_t n = m_pMore ? m_pMore->n : 0;
  for (int i = 0; i < kInline; ++i) n += (m_nInline >> i) & 1u;
  return n;
}

PwSlotTable::Block* PwSlotTable::NewBlock(std::uint32_t cap) {
  static_assert(std::is_trivially_copyable_v<Entry> && alignof(Entry) <= sizeof(Block));
  // Header and entries share one allocation. The entries start as raw memory, which is allowed
  // because Entry is trivially copyable; n says how many are in use.
  auto* b = static_cast<Block*>(::operator new(sizeof(Block) + cap * sizeof(Entry)));
  b->n = 0;
  b->cap = cap;
  return b;
}

// Moves the table to a block of the given capacity, which must be at least the entries in use.
// They are copied bit by bit, so the ownership of whole values moves with them and none is dropped
// here.
void PwSlotTable::Resize(std::uint32_t cap) {
  Block* b = NewBlock(cap);
  if (m_pMore) {
    b->n = m_pMore->n;
    std::memcpy(static_cast<void*>(Entries(b)), Entries(m_pMore), m_pMore->n * sizeof(Entry));
    ::operator delete(m_pMore);
  }
  m_pMore = b;
}

const PwSlotTable::Entry* PwSlotTable::Find(LONG k) const {
  if (!m_pMore) return nullptr;
  const Entry* e = Entries(m_pMore);
  for (const Entry* end = e + m_pMore->n; e != end; ++e) {
    if (e->key == k) return e;
    // Keys ascend, so the search can give up at the first larger one. SetAny keeps that order.
    if (e->key > k) break;
  }
  return nullptr;
}

void PwSlotTable::Drop(Entry& e) {
  // Only a value too big for an entry lives on the heap and needs freeing. The entry itself stays
  // in the table until the caller overwrites or removes it.
  if (e.kind == kWhole) delete e.whole;
  e.kind = PwSlotValue::None;
}

bool PwSlotTable::Get(LONG k, PwSlotValue* pOut) const {
  if (const int i = InlineIndex(k); i >= 0 && (m_nInline >> i) & 1u) {
    *pOut = PwSlotValue::MakeInt(m_inline[i]);
    return true;
  }
  const Entry* e = Find(k);
  if (!e) return false;
  switch (e->kind) {
    case PwSlotValue::Int: *pOut = PwSlotValue::MakeInt(e->n); break;
    case PwSlotValue::Color: *pOut = PwSlotValue::MakeColor(e->color); break;
    case PwSlotValue::Double: *pOut = PwSlotValue::MakeDouble(e->d); break;
    case PwSlotValue::Pair: *pOut = PwSlotValue::MakePair(e->pair.cx, e->pair.cy); break;
    case kWhole: *pOut = *e->whole; break;
    default: *pOut = PwSlotValue(); break;
  }
  return true;
}

// The value as a number without building a PwSlotValue. The default is for a missing slot only: a
// stored pair gives 0. A colour gives its bits, and a double loses its fraction, so 2.9 reads as
// 2.
LONG PwSlotTable::GetInt(LONG k, LONG nDefault) const {
  if (const int i = InlineIndex(k); i >= 0 && (m_nInline >> i) & 1u) return m_inline[i];
  const Entry* e = Find(k);
  if (!e) return nDefault;
  switch (e->kind) {
    case PwSlotValue::Int: return e->n;
    case PwSlotValue::Color: return static_cast<LONG>(e->color);
    case PwSlotValue::Double: return static_cast<LONG>(e->d);
    case kWhole: return e->whole->AsInt();
    default: return 0;
  }
}

// A key lives in one place only, inline or in the block. A few keys have an inline cell that takes
// plain integers; any other kind of value for such a key goes to the block, and the inline bit is
// cleared first because reads look there first.
void PwSlotTable::SetAny(LONG k, const PwSlotValue& v) {
  if (const int i = InlineIndex(k); i >= 0) {
    if (v.kind == PwSlotValue::Int && FitsEntry(v)) {
      // An earlier value of another kind may stand in the block and would stay behind as a second
      // copy of the key.
      if (m_pMore) erase(k);
      m_inline[i] = v.nValue;
      m_nInline = static_cast<unsigned char>(m_nInline | (1u << i));
      return;
    }
    m_nInline = static_cast<unsigned char>(m_nInline & ~(1u << i));
  }
  std::uint32_t at = 0;
  const std::uint32_t count = m_pMore ? m_pMore->n : 0;
  if (m_pMore) {
    const Entry* all = Entries(m_pMore);
    while (at < count && all[at].key < k) ++at;
  }
  if (at == count || Entries(m_pMore)[at].key != k) {
    // An element holds a few entries: room for one at first, then for two
    // more at a time.
    if (!m_pMore || count == m_pMore->cap) Resize(m_pMore ? count + 2 : 1);
    Entry* all = Entries(m_pMore);
    std::memmove(static_cast<void*>(all + at + 1), all + at, (count - at) * sizeof(Entry));
    Entry fresh{};
    fresh.key = k;
    fresh.kind = PwSlotValue::None;
    all[at] = fresh;
    m_pMore->n = count + 1;
  }
  Entry& e = Entries(m_pMore)[at];
  if (FitsEntry(v)) {
    Drop(e);
    e.kind = static_cast<unsigned char>(v.kind);
    switch (v.kind) {
      case PwSlotValue::Int: e.n = v.nValue; break;
      case PwSlotValue::Color: e.color = v.color; break;
      case PwSlotValue::Double: e.d = v.dValue; break;
      case PwSlotValue::Pair: e.pair = v.pair; break;
      default: break;
    }
  } else if (e.kind == kWhole) {
    *e.whole = v;
  } else {
    e.whole = new PwSlotValue(v);
    e.kind = kWhole;
  }
}

size_t PwSlotTable::erase(LONG k) {
  if (const int i = InlineIndex(k); i >= 0 && (m_nInline >> i) & 1u) {
    m_nInline = static_cast<unsigned char>(m_nInline & ~(1u << i));
    return 1;
  }
  if (!m_pMore) return 0;
  Entry* all = Entries(m_pMore);
  const std::uint32_t count = m_pMore->n;
  for (std::uint32_t at = 0; at < count; ++at) {
    if (all[at].key != k) continue;
    Drop(all[at]);
    std::memmove(static_cast<void*>(all + at), all + at + 1, (count - at - 1) * sizeof(Entry));
    // An empty table keeps no block, so m_pMore is either null or has at least one entry.
    if (--m_pMore->n == 0) {
      ::operator delete(m_pMore);
      m_pMore = nullptr;
    }
    return 1;
  }
  return 0;
}

void PwSlotTable::Fit() {
  if (m_pMore && m_pMore->cap > m_pMore->n) Resize(m_pMore->n);
}

void PwSlotTable::clear() {
  m_nInline = 0;
  if (!m_pMore) return;
  Entry* all = Entries(m_pMore);
  for (std::uint32_t i = 0; i < m_pMore->n; ++i) Drop(all[i]);
  ::operator delete(m_pMore);
  m_pMore = nullptr;
}

LONG CPwNode::SlotInt(LONG nSlot, LONG nDefault) const { return m_slots.GetInt(nSlot, nDefault); }

namespace {
// The numbered settings a node keeps in fields of its own for the layout pass.
inline bool LayoutFieldSlot(LONG nSlot) {
  switch (nSlot) {
    case PwSlot::AutoWidth:
    case PwSlot::AutoHeight:
    case PwSlot::ElementFlag143:
    case PwSlot::StackOrientation:
    case PwSlot::StackFillChild:
    case PwSlot::StaticLines:
    case PwSlot::StaticLineWidth:
    case PwSlot::MinSize:
    case PwSlot::Inset: return true;
    default: return false;
  }
}
}  // namespace

// An empty value means the slot is not set, so it is erased and reads fall back to their default.
// Settings the layout needs are then mirrored into plain fields; writing m_slots directly would
// leave those fields stale.
void CPwNode::StoreSlot(LONG nSlot, const PwSlotValue& v) {
  if (v.kind == PwSlotValue::None) m_slots.erase(nSlot);
  else m_slots.Set(nSlot, v);
  if (nSlot == PwSlot::FrameSlot162 || LayoutFieldSlot(nSlot)) StoreSlotField(nSlot, v);
}

void CPwNode::StoreSlotField(LONG nSlot, const PwSlotValue& v) {
  const bool none = v.kind == PwSlotValue::None;
  const LONG n = v.AsInt();
  switch (nSlot) {
    case PwSlot::FrameSlot162: PwStructureChanged(); break;  // the paint order among siblings
    case PwSlot::AutoWidth:
    case PwSlot::AutoHeight: {
      const bool wasFixed = FixedSize();
      (nSlot == PwSlot::AutoWidth ? m_bAutoWidth : m_bAutoHeight) = !none && n != 0;
      // Walks up the tree used to end at this node because its size was fixed, so the ancestors
      // may be unmarked although the stamps say otherwise. The next invalidation has to climb
      // again.
      if (wasFixed && !FixedSize()) ForgetLayoutWalks();
      break;
    }
    case PwSlot::ElementFlag143: m_bFlag143 = !none && n != 0; break;
    case PwSlot::StackOrientation: m_nStackOrientation = none ? 0 : n; break;
    // Clearing a slot restores the field's neutral value, which is not always 0: no fill child is
    // -1 and the line count is 1.
    case PwSlot::StackFillChild: m_nStackFill = none ? -1 : n; break;
    case PwSlot::StaticLines: m_nStaticLines = none ? 1 : n; break;
    case PwSlot::StaticLineWidth: m_nStaticLineWidth = none ? 0 : n; break;
    case PwSlot::Inset: m_inset = v.kind == PwSlotValue::Rect ? v.rect : RECT{}; break;
    case PwSlot::MinSize: m_minSize = v.kind == PwSlotValue::Pair ? v.pair : SIZE{}; break;
    default: break;
  }
}

namespace {
// The numbered settings the layout pass reads.
bool LayoutSlot(LONG nSlot) {
  return LayoutFieldSlot(nSlot) || nSlot == 262 /* grid rows */ || nSlot == 264 /* grid columns */;
}
}  // namespace

// The size the node wants within the limits, where -1 means unlimited. A set size is fixed unless
// that axis is automatic; then it is an upper bound. Example: automatic width with size 200, limit
// 150 and insets of 10 on both sides measures the content at 130; content 120 wide gives 140,
// below the bound of 150.
SIZE CPwNode::DesiredSize(LONG cxLimit, LONG cyLimit) {
  const bool autoW = m_bAutoWidth, autoH = m_bAutoHeight;
  const bool fixedW = m_size.cx > 0 && !autoW, fixedH = m_size.cy > 0 && !autoH;
  if (fixedW && fixedH) return m_size;
  // The key is the pair of limits as passed in, not the narrowed ones. Two entries are kept
  // because a parent often measures a child both unlimited and with a limit.
  for (unsigned char i = 0; i < m_nMeasures; ++i)
    if (m_measure[i].cxLimit == cxLimit && m_measure[i].cyLimit == cyLimit) return m_measure[i].size;
  LONG boundW = autoW ? (m_size.cx > 0 ? m_size.cx : (m_sizePair.cx > 0 ? m_sizePair.cx : -1)) : -1;
  LONG boundH = autoH ? (m_size.cy > 0 ? m_size.cy : (m_sizePair.cy > 0 ? m_sizePair.cy : -1)) : -1;
  LONG limW = fixedW ? m_size.cx : boundW >= 0 ? (cxLimit >= 0 ? std::min(boundW, cxLimit) : boundW) : cxLimit;
  LONG limH = fixedH ? m_size.cy : boundH >= 0 ? (cyLimit >= 0 ? std::min(boundH, cyLimit) : boundH) : cyLimit;
  // The content lies inside the inset; a kind that draws its own content
  // keeps its measure unless its content lies inside the inset too.
  LONG inW = 0, inH = 0;
  if ((m_inset.left || m_inset.top || m_inset.right || m_inset.bottom) && ContentInsideInset()) {
    inW = m_inset.left + m_inset.right;
    inH = m_inset.top + m_inset.bottom;
  }
  // An unlimited side stays unlimited; a limit smaller than the inset becomes 0 and not a negative
  // number, which would read as unlimited.
  auto inner = [](LONG lim, LONG pad) { return lim >= 0 ? std::max<LONG>(0, lim - pad) : lim; };
  SIZE c = ContentSize(inner(limW, inW), inner(limH, inH));
  c.cx = std::max<LONG>(0, c.cx + inW);
  c.cy = std::max<LONG>(0, c.cy + inH);
  SIZE s;
  s.cx = fixedW ? m_size.cx : (limW >= 0 && autoW ? std::min(c.cx, limW) : c.cx);
  s.cy = fixedH ? m_size.cy : (limH >= 0 && autoH ? std::min(c.cy, limH) : c.cy);
  // A minimum holds against the content and the bounds; a set size stands.
  if (!fixedW) s.cx = std::max(s.cx, m_minSize.cx);
  if (!fixedH) s.cy = std::max(s.cy, m_minSize.cy);
  if (PwLayoutObserver* o = PwGetLayoutObserver()) o->OnMeasured(this);
  // Two entries: the newer one replaces the older.
  unsigned char slot = 0;
  if (m_nMeasures < 2) {
    slot = m_nMeasures++;
    m_nMeasureNext = 0;
  } else {
    slot = m_nMeasureNext;
    // Once both entries are used, the index flips between 0 and 1, so the older one is
    // overwritten.
    m_nMeasureNext = static_cast<unsigned char>(slot ^ 1);
  }
  m_measure[slot] = MeasureEntry{cxLimit, cyLimit, s};
  return s;
}

// Asks the custom element for its content size if it offers IPwFrame, and the node's own kind
// otherwise or when that call fails. Negative answers count as 0.
SIZE CPwNode::ContentSize(LONG cxLimit, LONG cyLimit) {
  ForgetLayoutWalks();  // a kind may keep what it measured
  // The custom element's Measure may ask its inner element (ours) in turn:
  // that one answers the kind's own content.
  CComQIPtr<IPwFrame> outer(m_bMeasuringOuter ? nullptr : m_spOuter.p);
  if (!outer) return MeasureContent(cxLimit, cyLimit);
  // Breaks the circle: when the custom element's Measure asks the inner one for a size, the flag
  // sends that question to MeasureContent and not back to the custom element.
  m_bMeasuringOuter = true;
  SIZE s{};
  const HRESULT hr = outer->Measure(cxLimit, cyLimit, &s);
  m_bMeasuringOuter = false;
  if (FAILED(hr)) return MeasureContent(cxLimit, cyLimit);
  return SIZE{std::max<LONG>(0, s.cx), std::max<LONG>(0, s.cy)};
}

void CPwNode::SetImageInternal(std::wstring_view path) {
  if (m_strImage == path) return;
  m_strImage = PwText::Take(path);
  const SIZE old = m_imageSize;
  m_imageSize = m_strImage.empty() ? SIZE{} : PwPictureSize(m_strImage);
  // A new picture of the same size cannot change the layout, so a repaint is enough.
  if (old.cx == m_imageSize.cx && old.cy == m_imageSize.cy) InvalidatePaint();
  else ContentChanged();
}

SIZE PwPictureSize(std::wstring_view path) { return CResources::Instance().LookupSize(path); }

// Content of a plain element: the extent of its children (positions and
// margins included), or its picture.
SIZE CPwNode::MeasureContent(LONG cxLimit, LONG cyLimit) {
  SIZE ext = m_imageSize;
  for (CPwNode* c : m_children) {
    if (c->m_bHidden) continue;
    // The child's limit is what remains after its margins: limit 100 with margins 2 and 3 gives
    // 95. The child's position is not taken off here, only added to the extent below: position 5,
    // margins 2 and 3 and width 40 reach to 50.
    LONG lw = cxLimit >= 0 ? std::max<LONG>(0, cxLimit - c->m_margin.left - c->m_margin.right) : -1;
    LONG lh = cyLimit >= 0 ? std::max<LONG>(0, cyLimit - c->m_margin.top - c->m_margin.bottom) : -1;
    SIZE d = c->DesiredSize(lw, lh);
    ext.cx = std::max<LONG>(ext.cx, c->m_pos.x + c->m_margin.left + d.cx + c->m_margin.right);
    ext.cy = std::max<LONG>(ext.cy, c->m_pos.y + c->m_margin.top + d.cy + c->m_margin.bottom);
  }
  return ext;
}

bool CPwNode::OnOwnMessage(tagBaseArg*, LRESULT*) { return false; }

// --- delivery ---------------------------------------------------------------

namespace {
long g_nListenerCalls = 0;
}  // namespace

long PwListenerCallsDone() { return g_nListenerCalls; }

// Delivers a message in three stages: PreMessage to every listener, OnMessage to every listener,
// then the custom element or the node's own handler. The first to set handled ends the delivery.
// The result says only whether the message was delivered; whether it was handled comes through
// pbHandled, which may be null like plResult.
HRESULT CPwNode::Send(tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult) {
  if (!pArg) return E_POINTER;
  if (m_bDead) return E_UNEXPECTED;
  CComPtr<IPwElement> keep(Self());
  CComPtr<IPwElement> pub(Public());
  BOOL handled = FALSE;
  LRESULT lr = 0;
  static const MessageListeners::List kNone;
  // The list is taken once for both rounds, so a listener added or removed during the delivery
  // does not change who is called for this message.
  const std::shared_ptr<const MessageListeners::List> taken =
      m_pRare ? m_pRare->msgListeners.Take() : nullptr;
  const MessageListeners::List& listeners = taken ? *taken : kNone;
  for (auto& l : listeners) {
    ++g_nListenerCalls;
    l->PreMessage(pub, pArg, &handled, 0, &lr, 0);
    if (handled) break;
  }
  if (!handled) {
    for (auto& l : listeners) {
      ++g_nListenerCalls;
      l->OnMessage(pub, pArg, &handled, 0, &lr, 0);
      if (handled) break;
    }
  }
  // A listener may have destroyed the element; its own handler is then left out.
  if (!handled && !m_bDead) {
    if (m_spOuter) {
      CComQIPtr<IPwMessageHandler> handler(m_spOuter.p);
      CComQIPtr<IPwFrame> frame(m_spOuter.p);
      if (handler) handler->OnMessage(frame ? frame.p : SelfFrame(), pArg, &handled, &lr, 0);
      else handled = OnOwnMessage(pArg, &lr) ? TRUE : FALSE;
    } else {
      handled = OnOwnMessage(pArg, &lr) ? TRUE : FALSE;
    }
  }
  if (pbHandled) *pbHandled = handled;
  if (plResult) *plResult = lr;
  return S_OK;
}

HRESULT CPwNode::SendSimple(UINT uMsg, INT_PTR p1, INT_PTR p2, INT_PTR p3, INT_PTR p4) {
  tagBaseArg a;
  a.uMsg = uMsg;
  a.nParam1 = p1;
  a.nParam2 = p2;
  a.nParam3 = p3;
  a.nParam4 = p4;
  return Send(&a, nullptr, nullptr);
}

HRESULT CPwNode::Fire(LONG nEventId, IRkData* pData) {
  if (m_bDead) return E_UNEXPECTED;
  CComPtr<IPwElement> keep(Self());
  CComPtr<IPwElement> pub(Public());
  if (!m_pRare) return S_OK;
  std::vector<CComPtr<IPwEventListener>> ls;
  // Named registrations are stored with id 0, so the empty name is tested as well; otherwise
  // firing event 0 would reach them. The matches are copied first because a listener may change
  // the registrations, so one removed meanwhile is still called this time.
  for (auto& r : m_pRare->events)
    if (r.name.empty() && r.nId == nEventId) ls.push_back(r.sp);
  for (auto& l : ls) l->OnPwEvent(nEventId, pub, pData);
  return S_OK;
}

HRESULT CPwNode::FireName(const std::wstring& name, IRkData* pData) {
  if (m_bDead) return E_UNEXPECTED;
  if (name.empty()) return E_INVALIDARG;
  CComPtr<IPwElement> keep(Self());
  CComPtr<IPwElement> pub(Public());
  if (!m_pRare) return S_OK;
  std::vector<CComPtr<IPwEventListener>> ls;
  for (auto& r : m_pRare->events)
    if (r.name == name) ls.push_back(r.sp);
  for (auto& l : ls) l->OnPwNameEvent(name.c_str(), pub, pData);
  return S_OK;
}

// Fires an event with a fresh data object that fill has prepared. The same object is returned, so
// the caller can read what the listeners wrote into it.
CComPtr<IRkData> CPwNode::FireWith(LONG nEventId, const std::function<void(IRkData*)>& fill) {
  CComPtr<IRkData> data;
  Util::Data::CreateRkData(&data);
  if (data && fill) fill(data);
  Fire(nEventId, data);
  return data;
}

size_t CPwNode::EventListenerCount(LONG nEventId) const {
  size_t n = 0;
  if (!m_pRare) return 0;
  for (auto& r : m_pRare->events)
    if (r.name.empty() && r.nId == nEventId) ++n;
  return n;
}

HWND CPwNode::NativeWindow() { return nullptr; }

// --- PwOps --------------------------------------------------------------------

HRESULT PwOps::Create(CPwNode* n, IPwElement* pParent, IRkData* pProps) { return n->DoCreate(pParent, pProps); }

HRESULT PwOps::Destroy(CPwNode* n) {
  n->DoDestroy();
  return S_OK;
}

HRESULT PwOps::AddChild(CPwNode* n, IPwElement* pChild, LONG nPos) {
  CPwNode* c = NodeOf(pChild);
  if (!c) return E_INVALIDARG;
  return n->DoAddChild(c, nPos);
}

HRESULT PwOps::RemoveChild(CPwNode* n, IPwElement* pChild) {
  CPwNode* c = NodeOf(pChild);
  if (!c) return E_INVALIDARG;
  return n->DoRemoveChild(c);
}

HRESULT PwOps::GetParent(CPwNode* n, IPwElement** pp) {
  // S_FALSE for a root, with the out pointer left as it was. Otherwise the caller gets a counted
  // reference to the public element.
  if (!n->m_pParent) return S_FALSE;
  *pp = n->m_pParent->Public();
  (*pp)->AddRef();
  return S_OK;
}

HRESULT PwOps::GetChildAt(CPwNode* n, LONG i, IPwElement** pp) {
  const size_t live = n->LiveChildBegin();
  // Indexes here start at 0, unlike the insert position of AddChild, and skip children already
  // destroyed in a running teardown.
  if (i < 0 || static_cast<size_t>(i) >= n->m_children.size() - live) return E_INVALIDARG;
  *pp = n->m_children[live + static_cast<size_t>(i)]->Public();
  (*pp)->AddRef();
  return S_OK;
}

HRESULT PwOps::FindChild(CPwNode* n, LPCWSTR name, IPwElement** pp) {
  if (!name || !*name) return E_INVALIDARG;
  CPwNode* f = n->FindDescendant(name);
  if (!f) return S_FALSE;
  *pp = f->Public();
  (*pp)->AddRef();
  return S_OK;
}

HRESULT PwOps::SetOuter(CPwNode* n, IPwElement* pOuter) {
  auto& outers = Reg().outers;
  // The old entry is erased while m_spOuter still holds the old element, since its identity is the
  // key.
  if (n->m_spOuter) outers.erase(Identity(n->m_spOuter));
  n->m_spOuter = pOuter;
  PwShapeChanged();
  if (pOuter) {
    outers[Identity(pOuter)] = n;
    n->FollowPlace();
  }
  return S_OK;
}

HRESULT PwOps::LoadProperties(CPwNode* n, IRkData* p) {
  if (!p) return S_FALSE;
  if (!n->m_spProps) {
    // The first property object is taken over as it is, so later merges write into the caller's
    // own object. Further ones are merged key by key, later values replacing earlier ones; passing
    // the same object again copies nothing.
    n->m_spProps = p;
  } else if (n->m_spProps.p != p) {
    const int keys = p->GetKeyCount();
    for (int i = 0; i < keys; ++i) {
      CComBSTR key;
      if (FAILED(p->GetKeyAt(i, &key))) continue;
      switch (p->GetValueType(key)) {
        case RkValue_String: { CComBSTR v; p->GetString(key, &v); n->m_spProps->SetString(key, v); break; }
        case RkValue_Int: { int v = 0; p->GetInt(key, &v); n->m_spProps->SetInt(key, v); break; }
        case RkValue_Int64: { LONGLONG v = 0; p->GetInt64(key, &v); n->m_spProps->SetInt64(key, v); break; }
        case RkValue_Double: { double v = 0; p->GetDouble(key, &v); n->m_spProps->SetDouble(key, v); break; }
        case RkValue_Bool: { BOOL v = FALSE; p->GetBool(key, &v); n->m_spProps->SetBool(key, v); break; }
        default: break;
      }
    }
    const int children = p->GetChildCount();
    for (int i = 0; i < children; ++i) {
      CComPtr<IRkData> child;
      if (FAILED(p->GetChildAt(i, &child)) || !child) continue;
      CComBSTR name;
      child->GetName(&name);
      // Child objects are filed under their name, so one without a name has no key and is passed
      // over.
      if (lx::com::BstrView(name).empty()) continue;
      n->m_spProps->SetData(name, child);
    }
  }
  n->InvalidateLayout();
  return S_OK;
}

HRESULT PwOps::SetHidden(CPwNode* n, BOOL b) {
  n->DoSetHidden(b != FALSE);
  return S_OK;
}

HRESULT PwOps::SetPos(CPwNode* n, LONG x, LONG y) {
  n->m_pos = {x, y};
  n->OnPosSet();
  n->InvalidateLayout();
  return S_OK;
}

HRESULT PwOps::SetSize(CPwNode* n, LONG cx, LONG cy) {
  const bool wasFixed = n->FixedSize();
  // Negative sizes become 0, and 0 means not set: DesiredSize takes only a positive size as fixed.
  n->m_size = {std::max<LONG>(0, cx), std::max<LONG>(0, cy)};
  if (wasFixed && !n->FixedSize()) CPwNode::ForgetLayoutWalks();
  n->OnSizeSet();
  n->InvalidateLayout();
  return S_OK;
}

HRESULT PwOps::SetMargin(CPwNode* n, LONG l, LONG t, LONG r, LONG b) {
  n->m_margin = {l, t, r, b};
  n->InvalidateLayout();
  return S_OK;
}

HRESULT PwOps::SetAnchor(CPwNode* n, LPCWSTR name) {
  if (!name || !*name) {
    n->m_nAnchor = -1;
  } else {
    int i = PwAnchorIndex(name);
    // An unknown name is refused and the present anchor stays; a null or empty name clears it to
    // -1.
    if (i < 0) return E_INVALIDARG;
    n->m_nAnchor = i;
  }
  n->InvalidateLayout();
  return S_OK;
}

HRESULT PwOps::SetCursor(CPwNode* n, LPCWSTR name) {
  if (!name || !*name) {
    n->m_nCursor = -1;
    return S_OK;
  }
  int i = PwCursorIndex(name);
  if (i < 0) return E_INVALIDARG;
  n->m_nCursor = i;
  return S_OK;
}

HRESULT PwOps::SetSlot(CPwNode* n, LONG nSlot, const PwSlotValue& v) {
  n->StoreSlot(nSlot, v);
  n->OnSlotChanged(nSlot);
  // Settings that the layout reads start a layout; the others only ask for a repaint. A new
  // setting that affects sizes must be listed in LayoutSlot, or its change would not move
  // anything.
  if (LayoutSlot(nSlot)) n->InvalidateLayout();
  else n->InvalidatePaint();
  return S_OK;
}

HRESULT PwOps::EndUpdate(CPwNode* n) {
  // An end without a matching begin changes nothing and answers S_FALSE. With nested updates only
  // the outermost end schedules the layout.
  if (n->m_nUpdateDepth <= 0) return S_FALSE;
  // With a layout scheduled already, the root need not be looked for.
  if (--n->m_nUpdateDepth == 0 && !Reg().layoutScheduled && n->Root()->LayoutPending()) PwScheduleLayout();
  return S_OK;
}

HRESULT PwOps::ScheduleLayout(CPwNode* n) {
  // Inside an update batch the batch's end schedules it.
  if (n->m_nUpdateDepth == 0 && !Reg().layoutScheduled && n->Root()->LayoutPending()) PwScheduleLayout();
  return S_OK;
}

HRESULT PwOps::Measure(CPwNode* n, LONG cx, LONG cy, SIZE* p) {
  // Answers the kind's own content and bypasses both DesiredSize's cache and the custom element,
  // so a custom element can call this from its own Measure.
  CPwNode::ForgetLayoutWalks();
  *p = n->MeasureContent(cx, cy);
  return S_OK;
}

HRESULT PwOps::AddEvent(CPwNode* n, LONG id, const wchar_t* name, IPwEventListener* l) {
  if (!l) return E_INVALIDARG;
  std::wstring nm = name ? name : L"";
  // An empty name marks a registration by number, so a name that is given but empty is refused.
  if (name && nm.empty()) return E_INVALIDARG;
  auto& events = n->RareSet().events;
  for (auto& r : events)
    if (r.nId == id && r.name == nm && r.sp.p == l) return S_FALSE;
  events.push_back({name ? 0 : id, nm, CComPtr<IPwEventListener>(l)});
  return S_OK;
}

HRESULT PwOps::RemoveEvent(CPwNode* n, LONG id, const wchar_t* name, IPwEventListener* l) {
  std::wstring nm = name ? name : L"";
  LONG key = name ? 0 : id;
  if (!n->m_pRare) return S_FALSE;
  auto& events = n->m_pRare->events;
  for (auto it = events.begin(); it != events.end(); ++it) {
    if (it->nId == key && it->name == nm && it->sp.p == l) {
      // Keeps the listener until the function returns, so that its destructor, if this was the
      // last reference, runs after the erase and not in the middle of it.
      auto keepAlive = it->sp;
      events.erase(it);
      return S_OK;
    }
  }
  return S_FALSE;
}

HRESULT PwOps::RemoveAllEvents(CPwNode* n, IPwEventListener* l) {
  // Collects the removed references so that they are released only after the loop; a listener
  // freed there can then touch the registrations without upsetting the iteration.
  std::vector<CComPtr<IPwEventListener>> dropped;
  if (!n->m_pRare) return S_FALSE;
  auto& v = n->m_pRare->events;
  for (auto it = v.begin(); it != v.end();) {
    if (it->sp.p == l) {
      dropped.push_back(it->sp);
      it = v.erase(it);
    } else {
      ++it;
    }
  }
  return dropped.empty() ? S_FALSE : S_OK;
}

namespace {

// A listener list holds each listener once, by a counted reference.
template <typename I>
HRESULT AddListenerOnce(std::vector<CComPtr<I>>& v, I* l) {
  if (!l) return E_INVALIDARG;
  for (auto& x : v)
    if (x.p == l) return S_FALSE;
  v.emplace_back(l);
  return S_OK;
}

template <typename I>
HRESULT RemoveListener(std::vector<CComPtr<I>>& v, I* l) {
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->p == l) {
      auto keepAlive = *it;  // the listener may go with its last reference
      v.erase(it);
      return S_OK;
    }
  }
  return S_FALSE;
}

}  // namespace

HRESULT PwOps::AddMsg(CPwNode* n, IPwMessageListener* l) {
  const HRESULT hr = n->RareSet().msgListeners.Add(l);
  if (hr == S_OK) n->FollowPlace();
  return hr;
}
HRESULT PwOps::RemoveMsg(CPwNode* n, IPwMessageListener* l) {
  return n->m_pRare ? n->m_pRare->msgListeners.Remove(l) : S_FALSE;
}

HRESULT PwOps::PostMsg(CPwNode* n, const tagBaseArg* p) {
  if (!p) return E_POINTER;
  // The message is copied, but only its plain fields: a pointer passed as a parameter must still
  // be valid when the loop delivers it.
  tagBaseArg copy = *p;
  CComPtr<IPwElement> self(n->Self());
  UiLoop::Instance().Post([self, copy]() mutable {
    CPwNode* node = NodeOf(self);
    // The captured reference keeps the element in memory until then, but it may have been
    // destroyed in the meantime; the message is then dropped.
    if (!node || node->m_bDead) return;
    node->DeliverPosted(&copy);
  });
  return S_OK;
}

void CPwNode::DeliverPosted(tagBaseArg* pArg) { Send(pArg, nullptr, nullptr); }

HRESULT PwOps::AddDestroy(CPwNode* n, IPwElementDestroyListener* l) {
  return AddListenerOnce(n->RareSet().destroyListeners, l);
}
HRESULT PwOps::RemoveDestroy(CPwNode* n, IPwElementDestroyListener* l) {
  return n->m_pRare ? RemoveListener(n->m_pRare->destroyListeners, l) : S_FALSE;
}

namespace {
// One focus for all windows, as a plain pointer that holds no reference. SetFocus clears the flag
// of the previous node, so at most one node is marked by it.
CPwNode* g_pFocused = nullptr;
}

HRESULT PwOps::SetFocus(CPwNode* n) {
  if (g_pFocused && g_pFocused != n) {
    g_pFocused->m_bFocused = false;
  }
  g_pFocused = n;
  n->m_bFocused = true;
  return S_OK;
}

CPwNode* PwFocusedNode() { return g_pFocused; }
void PwForgetFocus(CPwNode* n) {
  // Clears the focus only if it is still on this node, so forgetting one node does not take the
  // focus from another.
  if (g_pFocused == n) g_pFocused = nullptr;
}

}  // namespace lx::plat
