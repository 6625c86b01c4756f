#pragma once
// Inside of the element framework: the state every element shares, the
// tree, the supporters' registrations and the kind hooks. Not for callers.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "pw/PwRecordPool.h"
#include "pw/PwText.h"

namespace lx::plat {
class CPwNode;
// Something moved, appeared, vanished or changed order among siblings: the
// painter walks the tree again (else it looks only at what changed).
void PwStructureChanged();
std::uint64_t PwStructureEpoch();
// A child was added, removed or taken down, or an element renamed or
// given an outer element.
void PwShapeChanged();
// The node is freed: the painter forgets it.
void PwForgetLook(CPwNode* pNode);
// The node's place, shown state or parent changed while a followed view
// is at or below it (m_bHoldsView): listed once until the next
// PwTakePlaceChanges, and stamped with the count of notes so far.
void PwNotePlaceChanged(CPwNode* pNode);
std::uint64_t PwPlaceNoteCount();
}

// Answered by the framework's own elements only: their inside.
struct IPwNodeAccess : IUnknown {
  virtual lx::plat::CPwNode* GetPwNode() = 0;
};
LX_DECLARE_IID(IPwNodeAccess, "{9A3E5C11-4F0B-4E7A-8C52-1D7B6E2F0A93}");

namespace lx::plat {

// Our node of an element, or of the inner element of a custom element that
// wraps one of ours (SetOuterElement). Null for anything else.
CPwNode* NodeOf(IUnknown* pElement);

enum class PwStretch { None, Both };

// Numbered settings of a node, by number: a sorted flat table of small
// entries (an element holds a handful, so a search beats a tree and costs no
// node each). Whole numbers, colours, doubles and pairs live in the entry;
// any other value is kept whole beside it. The whole numbers that nearly
// every built element gets (the builder's bracket, content sizing, stack
// orientation) are kept in place and cost no entry.
class PwSlotTable {
 public:
  PwSlotTable() = default;
  ~PwSlotTable() { clear(); }
  PwSlotTable(const PwSlotTable&) = delete;
  PwSlotTable& operator=(const PwSlotTable&) = delete;
  bool empty() const { return !m_pMore && m_nInline == 0; }
  size_t size() const;
  // The value stored for k; false (and *pOut left alone) when unset.
  bool Get(LONG k, PwSlotValue* pOut) const;
  // The value of k as an integer (PwSlotValue::AsInt), nDefault when unset.
  LONG GetInt(LONG k, LONG nDefault) const;
  void Set(LONG k, const PwSlotValue& v) {
    // A whole number kept in place while no other number is stored: the
    // case of nearly every setting a build makes.
    if (const int i = InlineIndex(k); i >= 0 && !m_pMore && v.kind == PwSlotValue::Int && FitsEntry(v)) {
      m_inline[i] = v.nValue;
      m_nInline = static_cast<unsigned char>(m_nInline | (1u << i));
      return;
    }
    SetAny(k, v);
  }
  size_t erase(LONG k);
  void clear();
  // Every setting of o; false (and left empty) when one holds an object.
  // Gives back the room no entry uses (a built element keeps what a copy
  // of it would).
  void Fit();

 private:
  static constexpr unsigned char kWhole = 0xFF;  // the value is kept whole in `whole`
  // Only the field of its kind is set: an entry can hold it.
  [[gnu::always_inline]] static bool FitsEntry(const PwSlotValue& v) {
    const bool restDefault = v.text.empty() && !v.object && v.rect.left == 0 && v.rect.top == 0 &&
                             v.rect.right == 0 && v.rect.bottom == 0;
    if (!restDefault) return false;
    switch (v.kind) {
      case PwSlotValue::Int: return v.dValue == 0.0 && v.pair.cx == 0 && v.pair.cy == 0 && v.color == 0;
      case PwSlotValue::Color: return v.nValue == 0 && v.dValue == 0.0 && v.pair.cx == 0 && v.pair.cy == 0;
      case PwSlotValue::Double: return v.nValue == 0 && v.pair.cx == 0 && v.pair.cy == 0 && v.color == 0;
      case PwSlotValue::Pair: return v.nValue == 0 && v.dValue == 0.0 && v.color == 0;
      default: return false;
    }
  }
  void SetAny(LONG k, const PwSlotValue& v);
  struct Entry {
    LONG key;
    unsigned char kind;
    union {
      LONG n;
      DWORD color;
      double d;
      SIZE pair;
      PwSlotValue* whole;
    };
  };
  // The other numbers sit in one block: its count and room, then the
  // entries in order of number.
  struct Block {
    std::uint32_t n, cap;
  };
  static Entry* Entries(Block* b) { return reinterpret_cast<Entry*>(b + 1); }
  static const Entry* Entries(const Block* b) { return reinterpret_cast<const Entry*>(b + 1); }
  static Block* NewBlock(std::uint32_t cap);
  // Moves the entries to a block of room cap (at least their count).
  void Resize(std::uint32_t cap);
  const Entry* Find(LONG k) const;
  static void Drop(Entry& e);
  // The place of k among the numbers kept in place; -1 for the others.
  static int InlineIndex(LONG k) {
    switch (k) {
      case PwSlot::AutoWidth: return 0;
      case PwSlot::AutoHeight: return 1;
      case PwSlot::PropertyBracket172: return 2;
      case PwSlot::FrameSlot198: return 3;
      case PwSlot::StackOrientation: return 4;
      case PwSlot::ElementFlag143: return 5;
      default: return -1;
    }
  }
  static constexpr int kInline = 6;
  Block* m_pMore = nullptr;  // the other numbers; null while there are none
  LONG m_inline[kInline]{};
  unsigned char m_nInline = 0;  // bit i: m_inline[i] is set
};

class CPwNode {
 public:
  CPwNode();
  virtual ~CPwNode();
  CPwNode(const CPwNode&) = delete;
  CPwNode& operator=(const CPwNode&) = delete;
  // Every kind's record comes from the pool of records and goes back to it.
  static void* operator new(std::size_t size) { return CPwRecordPool::Take(size); }
  static void operator delete(void* p, std::size_t size) noexcept { CPwRecordPool::Give(p, size); }

  // The element as an interface (no reference) and as callers see it: the
  // custom element that wraps it when there is one.
  virtual IPwElement* Self() = 0;
  // The kind's class id and its family of numbered settings: the same for
  // every element of a kind, so kept with the kind.
  virtual const CLSID& Kind() const { return GUID_NULL; }
  virtual const wchar_t* Family() const { return nullptr; }
  IPwElement* Public() { return m_spOuter ? m_spOuter.p : Self(); }
  IPwFrame* SelfFrame();

  // --- kind hooks ---
  // Content size within the limits (-1: none).
  virtual SIZE MeasureContent(LONG cxLimit, LONG cyLimit);
  // Places the children inside a content box of cx x cy.
  virtual void ArrangeChildren(LONG cx, LONG cy);
  // Own handling of a message after the listeners; true when handled.
  virtual bool OnOwnMessage(tagBaseArg* pArg, LRESULT* plResult);
  // Extra teardown of the kind, before the node is marked dead.
  virtual void OnDestroying() {}
  // Called after the element got a parent through Create.
  virtual void OnCreated() {}
  virtual bool IsWindowKind() const { return false; }
  virtual bool TakesClicks() const { return false; }
  // Offset of the children's coordinate space (scroll views, lists).
  virtual POINT ChildOffset() const { return POINT{0, 0}; }
  // Points outside the element do not reach its children (scrolled views).
  virtual bool ClipsChildren() const { return false; }
  // The kind draws a text or picture of its own (texts, pictures, buttons):
  // its inset places its children only and leaves its measure alone.
  virtual bool DrawsOwnContent() const { return false; }
  // The content, drawn or children, lies inside the inset and the measure
  // grows by it.
  virtual bool ContentInsideInset() const { return !DrawsOwnContent(); }
  // Native window of a window kind; null elsewhere.
  virtual HWND NativeWindow();
  virtual void OnSizeSet() {}
  virtual void OnPosSet() {}
  virtual void OnSlotChanged(LONG) {}
  // A message posted to the element reaches it here on a later turn.
  virtual void DeliverPosted(tagBaseArg* pArg);
  // The rectangle of a root (its position and size, or its window's).
  virtual RECT RootRect();
  // Kinds that follow their own geometry (1101/1102 always sent).
  virtual bool WantsGeometryMessages() const { return false; }
  // After a layout pass changed the element's rectangle.
  virtual void OnLaidOut() {}
  // The element or one of its ancestors was hidden or shown.
  virtual void OnVisibleChainChanged() {}
  virtual void OnChildRemoved(CPwNode*) {}
  // The child list changed from this index on (an insertion, an append or a
  // removal); the entries before it are the same as before.
  virtual void OnChildListChanged(size_t /*nFirstChanged*/) {}
  // A child's measure is stale (its own settings or its content changed).
  // Called only on kinds that set m_bWatchesChildren.
  virtual void OnChildInvalidated(CPwNode*) {}
  // The kind's Create, BeginUpdate, EndUpdate and SetSlot are the
  // framework's own: a builder may make their calls on the node itself.
  virtual bool BuildsPlainly() const { return false; }

  // --- tree ---
  bool Alive() const { return m_bCreatedOrFree && !m_bDead; }
  bool Dead() const { return m_bDead; }
  CPwNode* Parent() const { return m_pParent; }
  const std::vector<CPwNode*>& Children() const { return m_children; }
  size_t LiveChildBegin() const { return m_bTearingDown ? m_nDeadFront : 0; }
  CPwNode* Root();
  HRESULT DoCreate(IPwElement* pParentElement, IRkData* pProps);
  // DoCreate for a parent element whose node is known: pParent (null when
  // the element given is not ours), bParent false for no parent at all.
  HRESULT DoCreateIn(CPwNode* pParent, bool bParent, IRkData* pProps);
  HRESULT DoAddChild(CPwNode* pChild, LONG nPos);
  HRESULT DoRemoveChild(CPwNode* pChild);
  void DoDestroy();
  CPwNode* FindDescendant(const std::wstring& name);
  bool IsAncestorOf(const CPwNode* pNode) const;
  int IndexInParent() const;

  // --- visibility ---
  bool Hidden() const { return m_bHidden; }
  bool VisibleChain() const;  // not hidden, nor any ancestor
  void DoSetHidden(bool bHidden);

  // --- geometry ---
  // Something this node's size or arrangement reads changed: the node and
  // its parent are laid out again, and so is every ancestor whose size
  // follows its content; the mark stops at the first one that does not.
  void InvalidateLayout();
  // Something only this node's look reads changed (a picture or text that
  // keeps its size): no layout, a repaint request only.
  void InvalidatePaint();
  // The content changed in a way that may keep the node's size (text,
  // picture): a layout only when the measured size differs.
  void ContentChanged();
  // Lays out what this node's own rectangle and arrangement need: its
  // ancestors and itself, nothing else.
  void EnsureLayout();
  // Lays out what this node's rectangle needs: its ancestors only.
  void EnsureRect();
  // Relative to the parent; kept in the parent's list when the parent holds
  // its children's places.
  const RECT& LayoutRect() const {
    const HeldPlace* h = HeldPlaceOf();
    return h ? h->rc : m_rcOwnLayout;
  }
  RECT& LayoutRectRef() { return const_cast<RECT&>(LayoutRect()); }
  // The rectangle the last report gave and whether a pass placed it.
  const RECT& ReportedRect() const {
    const HeldPlace* h = HeldPlaceOf();
    return h ? h->reported : m_rcOwnReported;
  }
  RECT& ReportedRectRef() { return const_cast<RECT&>(ReportedRect()); }
  bool LaidOut() const {
    const HeldPlace* h = HeldPlaceOf();
    return h ? h->laidOut : m_bOwnLaidOut;
  }
  void SetLaidOut(bool b) {
    HeldPlace* h = HeldPlaceOf();
    (h ? h->laidOut : m_bOwnLaidOut) = b;
  }
  RECT WindowRect();  // relative to the host window (or the root)
  RECT ScreenRect();
  HWND HostWindow();
  // Desired size of the element itself (no margins) within limits.
  SIZE DesiredSize(LONG cxLimit, LONG cyLimit);
  // Content size within limits: a custom element's own Measure, else the
  // kind's MeasureContent.
  SIZE ContentSize(LONG cxLimit, LONG cyLimit);
  // A child whose size changes is arranged again. Kinds place children in
  // the box the inset leaves; the rectangle kept is the parent's.
  void PlaceChild(CPwNode* pChild, RECT rc) {
    if (m_bHoldsKidPlaces) {
      PlaceChildAt(pChild->m_nIndexHint, rc);
      return;
    }
    if (m_inset.left || m_inset.top) OffsetRect(&rc, m_inset.left, m_inset.top);
    PlaceInto(pChild, pChild->m_rcOwnLayout, rc, true);
  }
  // PlaceChild of the child at index i of a node that holds its children's
  // places: a child nothing follows is not read.
  void PlaceChildAt(size_t i, RECT rc) {
    if (m_inset.left || m_inset.top) OffsetRect(&rc, m_inset.left, m_inset.top);
    HeldPlace& h = m_pRare->kidPlaces[i];
    PlaceInto(m_children[i], h.rc, rc, h.followed);
  }
  void PlaceInto(CPwNode* pChild, RECT& o, const RECT& rc, bool bFollowed) {
    if (o.right - o.left != rc.right - rc.left || o.bottom - o.top != rc.bottom - rc.top ||
        (bFollowed && pChild->m_bFollowsParentRoom)) {
      pChild->m_bArrangeDirty = true;
      m_bDescendantDirty = true;
      ListMarkedChild(pChild);
    }
    if (o.left != rc.left || o.top != rc.top || o.right != rc.right || o.bottom != rc.bottom) {
      PwStructureChanged();
      if (bFollowed && pChild->m_bHoldsView) PwNotePlaceChanged(pChild);
    }
    o = rc;
  }
  bool AutoWidth() const { return m_bAutoWidth; }
  bool AutoHeight() const { return m_bAutoHeight; }
  // The size does not follow the content (fixed in both directions).
  bool FixedSize() const { return m_size.cx > 0 && !m_bAutoWidth && m_size.cy > 0 && !m_bAutoHeight; }
  LONG SlotInt(LONG nSlot, LONG nDefault) const;
  // Stores a numbered setting; the ones layout reads go to plain fields too.
  void StoreSlot(LONG nSlot, const PwSlotValue& v);
  // A layout is waiting on this root.
  bool LayoutPending() const { return m_bArrangeDirty || m_bDescendantDirty; }

  // --- messages and events ---
  HRESULT Send(tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult);
  HRESULT SendSimple(UINT uMsg, INT_PTR p1 = 0, INT_PTR p2 = 0, INT_PTR p3 = 0, INT_PTR p4 = 0);
  HRESULT Fire(LONG nEventId, IRkData* pData);
  HRESULT FireName(const std::wstring& name, IRkData* pData);
  bool HasMessageListeners() const { return m_pRare && !m_pRare->msgListeners.empty(); }
  size_t EventListenerCount(LONG nEventId) const;
  // Fires an event with a new record filled by the caller; answers the record.
  CComPtr<IRkData> FireWith(LONG nEventId, const std::function<void(IRkData*)>& fill);

  // --- state (the template and kinds read and write it) ---
  // First, right after the vtable pointer: what a layout pass reads and
  // writes of each child its parent places (flags, margins, size, measures,
  // rectangles, what it looks at to report a move) in the node's first 128
  // bytes, the anchor and position of an anchored child after them, so
  // that a pass over a long page reads three lines of each child it moves.
  // Then the rest of what a pass reads of the nodes it visits (PwLayout.cpp
  // asks for both ahead).
  bool m_bHidden = false;
  bool m_bAutoWidth = false, m_bAutoHeight = false;
  bool m_bFlag143 = false;
  // Of m_measure: the entries in use and the next to write.
  unsigned char m_nMeasures = 0;
  unsigned char m_nMeasureNext = 0;
  bool m_bOwnLaidOut = false;  // LaidOut()
  bool m_bArrangeDirty = true;       // the children are to be placed again
  bool m_bFollowsParentRoom = false;  // its children's places depend on the parent's room
  bool m_bDescendantDirty = false;   // some descendant is to be arranged again
  bool m_bInMarkedKids = false;  // listed in the parent's m_markedKids (below)
  bool m_bKidsUnlisted = true;
  // A followed view is this node or below it: set on the view and its
  // ancestors when it starts following and on the new ancestors of every
  // attach, never cleared (a stale mark only costs a look). Every
  // ancestor of a marked node is marked.
  bool m_bHoldsView = false;
  bool m_bHoldsKidPlaces = false;  // HoldKidPlaces
  RECT m_margin{};
  SIZE m_size{};
  // The last two measures (limits and result), valid until an invalidation.
  struct MeasureEntry {
    LONG cxLimit, cyLimit;
    SIZE size;
  };
  MeasureEntry m_measure[2]{};
  // LayoutRect() and ReportedRectRef() while the parent does not hold them.
  RECT m_rcOwnLayout{};
  RECT m_rcOwnReported{};
  struct Rare;
  std::unique_ptr<Rare> m_pRare;  // what few elements have (Rare, below); the destructor drops it first
  CComPtr<IPwElement> m_spOuter;
  int m_nAnchor = -1;  // at byte 128
  POINT m_pos{};
  // The node's index in its parent's list when the parent last placed it
  // (a hint, checked before use); exact while the parent holds its
  // children's places.
  std::uint32_t m_nIndexHint = 0;
  CPwNode* m_pParent = nullptr;
  std::vector<CPwNode*> m_children;  // each holds one reference of its Self()
  SIZE m_sizePair{};
  // Room kept inside the element's edges: its children are laid out in
  // what is left, and a size that follows the content counts it (slot 139).
  RECT m_inset{};
  SIZE m_minSize{};  // PwSlot::MinSize
  std::uint32_t m_nWalkStamp = 0;  // the walk epoch that last passed it
  // Counts the InvalidateLayout calls on the node itself (not those that
  // reach it from a child) and the full passes: a kind that keeps what its
  // last pass found knows its own settings may have changed.
  unsigned m_nOwnInvalidations = 0;
  // Settings the kinds' measures and arrangements read.
  LONG m_nStackOrientation = 0, m_nStackFill = -1;
  // A pass asks for the fields above ahead of reading them.
  LONG m_nStaticLines = 1, m_nStaticLineWidth = 0;
  bool m_bDead = false;
  bool m_bCreatedOrFree = true;  // elements are usable from creation on
  bool m_bCreated = false;       // Create has run
  // While a node takes its children down, the ones already dead stay at the
  // front of the list (still holding their reference) and are dropped in one
  // sweep: every public view of the list skips them.
  bool m_bTearingDown = false;
  bool m_bEnabled = true;
  bool m_bInRoots = false, m_bInWindows = false;  // in the registry's sets of roots, of windows
  bool m_bInPendingRoots = false;  // among the roots a layout may be waiting on
  bool m_bPlaceNoted = false;  // among the notes PwTakePlaceChanges hands out
  bool m_bWatchesChildren = false;  // the kind has an OnChildInvalidated of its own
  bool m_bLookDirty = true;  // the painter's last look of it may be stale
  bool m_bInChanged = false;  // waits in the painter's list of changed elements
  unsigned short m_nListed = 0;  // display lists of windows that show it

  LONG m_nAlpha = 255;
  int m_nCursor = -1;  // PwCursorName; -1: none
  PwText m_strName;
  PwText m_strText, m_strImage;
  SIZE m_imageSize{};  // natural size of m_strImage
  CComPtr<IUnknown> m_spBackground;
  // Paint order among siblings: a smaller layer lies above. Unset, an
  // element lies on 10, under layer 9 and over 11.
  LONG m_nLayer = 10;
  int m_nUpdateDepth = 0;
  bool m_bLayoutFlag = false;
  bool m_bFocused = false;
  bool m_bMeasuringOuter = false;  // inside the custom element's Measure
  // The children's rectangles as the last arrange left them run in order
  // along one axis (starts and ends, or starts alone for hidden children,
  // never going back): 1 vertical, 2 horizontal, 0 unknown. A change to
  // the list or a child hidden or shown forgets it; while it is known the
  // painter looks up the children that meet its clip.
  unsigned char m_nStackedAxis = 0;
  // The dead children at the front of m_children while it takes them down
  // (m_bTearingDown).
  std::uint32_t m_nDeadFront = 0;
  // The children the last ArrangeChildren placed, when it placed only some
  // (the others kept their rectangles); all by default.
  std::uint32_t m_nPlacedBegin = 0, m_nPlacedEnd = UINT32_MAX;
  PwSlotTable m_slots;
  CComPtr<IRkData> m_spProps;

  bool MarkedForLayout() const { return m_bArrangeDirty || m_bDescendantDirty; }
  // The children marked since the last pass over this node, so that a pass
  // looks at those only; unlisted: some may be missing (a copy, a mark of
  // the whole subtree), the pass looks at every child.
  std::vector<CPwNode*> m_markedKids;
  void ListMarkedChild(CPwNode* pChild) {
    if (pChild->m_bInMarkedKids) return;
    pChild->m_bInMarkedKids = true;
    m_markedKids.push_back(pChild);
  }
  // Before a child leaves.
  void UnlistChild(CPwNode* pChild) {
    if (!pChild->m_bInMarkedKids) return;
    pChild->m_bInMarkedKids = false;
    std::erase(m_markedKids, pChild);
  }
  // PwPlaceNoteCount() at its last note; 0 before the first.
  std::uint64_t PlaceNote() const { return m_pRare ? m_pRare->nPlaceNote : 0; }
  // InvalidateLayout's walks up the tree share an epoch until something
  // could undo a mark they left (a pass, a measure, a node leaving its
  // parent, a size no longer fixed): a node stamped with the current epoch
  // has every mark of its walk above it in place, and a later walk stops
  // there. The first walk after such a change opens a new epoch; once the
  // count runs out (0), no stamp matches and every walk goes the whole way.
  static inline std::uint32_t s_nWalkEpoch = 1;
  static inline bool s_bWalkEpochSpent = false;
  static void ForgetLayoutWalks() { s_bWalkEpochSpent = true; }
  // The element a builder is setting up, new and in no window's display
  // list: its own operations skip the thread check and the look note, which
  // the builder makes for it before its first call and when it is done.
  static inline CPwNode* s_pBuilding = nullptr;
  struct EventReg {
    LONG nId;
    std::wstring name;  // named events
    CComPtr<IPwEventListener> sp;
  };
  // Message listeners, shared with the sends running over them: a send
  // takes the list as it is (no copy); adding or removing during a send
  // makes a new list, so the send goes on over the one it took (a removed
  // listener is still told, an added one is not).
  class MessageListeners {
   public:
    using List = std::vector<CComPtr<IPwMessageListener>>;
    bool empty() const { return !m_sp || m_sp->empty(); }
    size_t size() const { return m_sp ? m_sp->size() : 0; }
    void clear() { m_sp.reset(); }
    std::shared_ptr<const List> Take() const { return m_sp; }
    // S_FALSE when it is there already.
    HRESULT Add(IPwMessageListener* l) {
      if (!l) return E_INVALIDARG;
      if (m_sp)
        for (const auto& x : *m_sp)
          if (x.p == l) return S_FALSE;
      Own().emplace_back(l);
      return S_OK;
    }
    HRESULT Remove(IPwMessageListener* l) {
      if (!m_sp) return S_FALSE;
      for (size_t i = 0; i < m_sp->size(); ++i) {
        if ((*m_sp)[i].p != l) continue;
        CComPtr<IPwMessageListener> keepAlive((*m_sp)[i]);  // the listener may go with its last reference
        List& v = Own();
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        return S_OK;
      }
      return S_FALSE;
    }

   private:
    // The list to change: a copy when a send holds it.
    List& Own() {
      if (!m_sp) m_sp = std::make_shared<List>();
      else if (m_sp.use_count() > 1) m_sp = std::make_shared<List>(*m_sp);
      return *m_sp;
    }
    std::shared_ptr<List> m_sp;
  };
  // A child's place as its parent keeps it (HoldKidPlaces), with what a
  // pass reads of a child to place it: its margins, shown state and
  // measure without limits, kept while no invalidation reaches it.
  struct HeldPlace {
    RECT rc{}, reported{};
    RECT margin{};
    SIZE desired{};
    bool laidOut = false;
    // Someone or something follows the child's place (listeners, an outer
    // element, a kind that wants the messages, a followed view, children
    // placed by the parent's room): the pass reads the child itself. Set
    // when it starts, never cleared while the child stays.
    bool followed = false;
    bool measured = false;  // margin, hidden and desired hold
    bool hidden = false;
  };
  using HeldPlaces = std::vector<HeldPlace>;
  // What few elements have, made on first use.
  struct Rare {
    // In step with m_children while m_bHoldsKidPlaces.
    HeldPlaces kidPlaces;
    std::vector<EventReg> events;
    PwText strToolTip;
    std::wstring strStyle;
    MessageListeners msgListeners;
    std::vector<CComPtr<IPwElementDestroyListener>> destroyListeners;
    std::uint64_t nPlaceNote = 0;  // PlaceNote()
  };
  Rare& RareSet() {
    if (!m_pRare) m_pRare = std::make_unique<Rare>();
    return *m_pRare;
  }
  // The place the parent keeps of this node; null while the node keeps its
  // own.
  HeldPlace* HeldPlaceOf() const {
    return m_pParent && m_pParent->m_bHoldsKidPlaces ? &m_pParent->m_pRare->kidPlaces[m_nIndexHint] : nullptr;
  }
  // A node that moves many children without resizing them (a wrapped row)
  // keeps their places with its list, so that a pass reads the list and
  // not each child's record; a node that stops takes them back to the
  // children.
  void HoldKidPlaces(bool bHold);
  // The child at index i as the held place saw it last: its margins, shown
  // state and measure without limits (read again when an invalidation
  // reached it, or when something follows it).
  const HeldPlace& HeldMeasure(size_t i);
  // Something now follows this node's place (FollowedPlace): a parent that
  // holds it reads the node itself from now on.
  void FollowPlace() {
    if (HeldPlace* h = HeldPlaceOf()) h->followed = true;
  }
  bool FollowedPlace() const {
    return HasMessageListeners() || m_spOuter || WantsGeometryMessages() || m_bHoldsView || m_bFollowsParentRoom;
  }
  // The held places follow a change of the child list: an entry made for
  // a child inserted at i, or dropped for one taken out at i (its place
  // goes back to it), and the indexes after i set again.
  void HoldPlaceAt(size_t i);
  void DropPlaceAt(size_t i);

 protected:
  void SetImageInternal(std::wstring_view path);
  // The parent given to a window kind's Create, while its OnCreated runs.
  static CPwNode* CreateParentHint() { return s_pCreateParentHint; }

 private:
  // The plain field of a setting that layout or painting reads (StoreSlot).
  [[gnu::noinline]] void StoreSlotField(LONG nSlot, const PwSlotValue& v);
  static CPwNode* s_pCreateParentHint;
};

// Asks for nBytes from p ahead of a walk's reads: the records of a large
// tree lie far apart, and waits asked for together overlap.
inline void PwPrefetch(const void* p, std::size_t nBytes) {
  constexpr std::uintptr_t kLine = 64;
  const auto from = reinterpret_cast<std::uintptr_t>(p);
  for (std::uintptr_t line = from & ~(kLine - 1); line < from + nBytes; line += kLine)
    __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// Notes a change of the node's place when it holds a followed view.
inline void PwPlaceChanged(CPwNode* pNode) {
  if (pNode->m_bHoldsView) PwNotePlaceChanged(pNode);
}
// A followed view is at pNode from now on: it and its ancestors hold it.
void PwHoldView(CPwNode* pNode);
// The nodes whose place, shown state or parent changed since the last
// call, each once, in the order first noted; the notes are cleared.
std::vector<CPwNode*> PwTakePlaceChanges();

// --- process-wide framework state ---
void PwRegisterRoot(CPwNode* pNode);
std::vector<CPwNode*> PwRoots();
// A window kind's node, registered as a root, is listed apart as well.
void PwRegisterWindow(CPwNode* pNode);
// The roots that are windows, in the order PwRoots lists them.
std::vector<CPwNode*> PwWindowRoots();
void PwUnregisterNode(CPwNode* pNode);
void PwScheduleLayout();
// Lays out what is pending on a root's tree and reports the changes.
void PwRunLayout(CPwNode* pRoot);
// Lays out the nodes from the root down to pTarget (bInclusive: pTarget's
// own arrangement too) and reports the changes.
void PwRunPathLayout(CPwNode* pTarget, bool bInclusive);
// Marks every node of the tree as changed, then lays it out: what an
// incremental layout must equal.
void PwRunFullLayout(CPwNode* pRoot);

// Who is laid out: each measure of content and each arrangement of children
// (tests and benchmarks count them). Null: nobody listens.
struct PwLayoutObserver {
  virtual void OnMeasured(CPwNode* pNode) = 0;
  virtual void OnArranged(CPwNode* pNode) = 0;
 protected:
  ~PwLayoutObserver() = default;
};
void PwSetLayoutObserver(PwLayoutObserver* pObserver);
PwLayoutObserver* PwGetLayoutObserver();

// Repaint requests: a node's look changed where its geometry did not. The
// painter takes them from the sink; without a sink they are only counted.
using PwRepaintSink = std::function<void(CPwNode* pNode)>;
void PwSetRepaintSink(PwRepaintSink sink);
void PwRequestRepaint(CPwNode* pNode);
long PwRepaintRequestCount();
// Entries moved inside child lists by removals (tests count the work).
long PwChildListMoves();
// Roots the loop's layout passes and PwLayoutNow looked at (tests count
// the work).
long PwPendingRootLooks();
// Layout passes' looks below marked nodes: the nodes whose children were
// looked at and the children looked at (tests count the work).
struct PwLayoutVisits {
  long nLooks = 0;
  long nChildren = 0;
};
PwLayoutVisits PwLayoutVisitsDone();
// Entries moved inside list views' row tables by removals.
long PwListRowTableMoves();
SIZE PwPictureSize(std::wstring_view path);
void PwNodeCreated();
void PwNodeFreed();
void PwNodeDied();


// Pointer state of the roots (hover chains), dropped with the node; with
// bTellLeave the dropped nodes that live on are told the pointer left them.
void PwForgetPointerState(CPwNode* pNode, bool bTellLeave = false);

CPwNode* PwFocusedNode();
void PwForgetFocus(CPwNode* pNode);

// A user's click on an element at a host-window point (-1, -1: its centre):
// a two-state button flips and raises 290, then the element that takes
// clicks raises 4099; a modal pop-up ends on a button.
void PwPerformClick(CPwNode* pTarget, LONG x, LONG y);

// Modal runs and windows.
void PwOnClickInside(CPwNode* pClicked);
void PwOnKeyInside(CPwNode* pTarget, LONG nKey);

// Animations of a node are stopped when it dies.
void PwStopAnimationsOf(CPwNode* pNode);

}  // namespace lx::plat
