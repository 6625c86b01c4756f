// Pointer and key input: hit testing, hover chains, clicks, wheel and keys.
#include "pw/PwInput.h"

#include <algorithm>

#include "pw/PwKindsImpl.h"

namespace lx::plat {
namespace {

// Hover record of one tree, held under its root in States(). The chain holds references, so a
// listed object outlives its place in the tree; whether it is still usable is asked each time with
// NodeOf and m_bDead.
struct PointerState {
  std::vector<CComPtr<IPwElement>> chain;  // Self() of each node, root first
  POINT pt{};
};
// The map is allocated once and never freed, so no destructor of it runs at exit. Its keys are raw
// root pointers: PwForgetPointerState has to erase a root's entry before that root goes away.
std::map<CPwNode*, PointerState>& States() {
  static auto* s = new std::map<CPwNode*, PointerState>();
  return *s;
}

// Appends n and the front-most path below it that contains pt. ox and oy are n's top left corner
// in window coordinates, since layout rects are relative to the parent: a child at 10,20 in a
// parent at 100,50 is tested at 110,70. Children are tried only after n itself contains the point,
// which is what clips them to it.
bool Hit(CPwNode* n, LONG ox, LONG oy, POINT pt, std::vector<CPwNode*>& chain) {
  if (n->m_bHidden || n->m_bDead) return false;
  // Mouse-through: the pointer acts on what lies beneath.
  if (n->SlotInt(PwSlot::ElementFlag176, 0) != 0) return false;
  const RECT& r = n->LayoutRect();
  RECT rc{ox, oy, ox + (r.right - r.left), oy + (r.bottom - r.top)};
  if (!PtInRect(&rc, pt)) return false;
  chain.push_back(n);
  std::vector<std::pair<CPwNode*, int>> order;
  for (size_t i = 0; i < n->m_children.size(); ++i) order.emplace_back(n->m_children[i], static_cast<int>(i));
  // The order is front to back: higher slot 162, then smaller layer, then later child. Indexes
  // differ, so two siblings never tie.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    // Slot 162 is the z-order among siblings: higher lies above.
    const LONG za = a.first->SlotInt(PwSlot::FrameSlot162, 0), zb = b.first->SlotInt(PwSlot::FrameSlot162, 0);
    if (za != zb) return za > zb;
    if (a.first->m_nLayer != b.first->m_nLayer) return a.first->m_nLayer < b.first->m_nLayer;
    return a.second > b.second;
  });
  for (auto& [c, idx] : order) {
    (void)idx;
    // The first child hit ends the search, so a sibling beneath it gets nothing even where it
    // contains the point. A hidden or mouse-through child answers false and the next one is tried.
    if (Hit(c, ox + c->LayoutRect().left, oy + c->LayoutRect().top, pt, chain)) break;
  }
  return true;
}

// The layout is brought up to date first because Hit reads layout rects. The result is empty when
// the root itself is hidden, mouse-through or misses the point.
std::vector<CPwNode*> HitNodes(CPwNode* root, POINT pt) {
  root->EnsureLayout();
  std::vector<CPwNode*> chain;
  RECT wr = root->WindowRect();
  Hit(root, wr.left, wr.top, pt, chain);
  return chain;
}

// The path includes n, so for a real node it is never empty; callers rely on that when they bubble
// from size() - 1.
std::vector<CPwNode*> PathTo(CPwNode* n) {
  std::vector<CPwNode*> path;
  for (CPwNode* p = n; p; p = p->m_pParent) path.push_back(p);
  std::reverse(path.begin(), path.end());
  return path;
}

POINT CentreOf(CPwNode* n) {
  RECT rc = n->WindowRect();
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// Moves the hover record from its old chain to the next one. The shared front part hears nothing:
// from root, A, B to root, A, C only B leaves and only C enters.
void Transition(CPwNode* root, const std::vector<CPwNode*>& next, POINT pt) {
  CComPtr<IPwElement> keepRoot(root->Self());
  PointerState& st = States()[root];
  std::vector<CComPtr<IPwElement>> old = st.chain;
  size_t k = 0;
  while (k < old.size() && k < next.size() && NodeOf(old[k]) == next[k]) ++k;
  std::vector<CComPtr<IPwElement>> chain;
  for (CPwNode* n : next) chain.emplace_back(n->Self());
  // The new chain is stored before any message goes out, so a handler that asks for the hover
  // chain or moves the pointer again starts from it. The loops below use local copies only,
  // because a handler may erase this entry.
  st.chain = chain;
  st.pt = pt;
  for (size_t i = old.size(); i-- > k;) {
    CPwNode* n = NodeOf(old[i]);
    if (!n || n->m_bDead) continue;
    n->SendSimple(PwMsg::MouseLeave, pt.x, pt.y);
    // The message before may have destroyed the node, so it is asked again before the event.
    if (!n->m_bDead) n->Fire(PwEvent::PointerLeave, nullptr);
  }
  for (size_t i = k; i < chain.size(); ++i) {
    CPwNode* n = NodeOf(chain[i]);
    if (!n || n->m_bDead) continue;
    n->SendSimple(PwMsg::MouseEnter, pt.x, pt.y);
    if (!n->m_bDead) n->Fire(PwEvent::PointerEnter, nullptr);
  }
}

// Deepest first; stops when one handles it.
bool Bubble(const std::vector<CComPtr<IPwElement>>& chain, size_t from, UINT msg, INT_PTR p1, INT_PTR p2,
            INT_PTR p3 = 0) {
  // Runs from index from down to 0. The chain must not be empty, as size() - 1 would wrap around.
  for (size_t i = from + 1; i-- > 0;) {
    CPwNode* n = NodeOf(chain[i]);
    if (!n || n->m_bDead) continue;
    // Each node gets a fresh argument, so what one handler writes into it does not reach the next.
    tagBaseArg a;
    a.uMsg = msg;
    a.nParam1 = p1;
    a.nParam2 = p2;
    a.nParam3 = p3;
    BOOL handled = FALSE;
    n->Send(&a, &handled, nullptr);
    if (handled) return true;
  }
  return false;
}

// References taken before messages go out keep the nodes' objects while handlers change the tree;
// Bubble then skips the dead ones.
std::vector<CComPtr<IPwElement>> Refs(const std::vector<CPwNode*>& nodes) {
  std::vector<CComPtr<IPwElement>> v;
  for (CPwNode* n : nodes) v.emplace_back(n->Self());
  return v;
}

std::vector<CComPtr<IPwElement>> Publics(const std::vector<CPwNode*>& nodes) {
  std::vector<CComPtr<IPwElement>> v;
  for (CPwNode* n : nodes) v.emplace_back(n->Public());
  return v;
}

}  // namespace

// Works in two passes: all records are trimmed first and the leave messages sent afterwards, since
// a handler may change States() and upset the walk over it. Everything below pNode goes with it:
// in root, A, B, C, forgetting A leaves root, and then C, B and A are told in that order.
void PwForgetPointerState(CPwNode* pNode, bool bTellLeave) {
  PwForgetFocus(pNode);
  // Root first within each chain, with the point the pointer rests at.
  std::vector<std::pair<CComPtr<IPwElement>, POINT>> dropped;
  auto drop = [&](auto first, auto last, POINT pt) {
    for (auto e = first; e != last; ++e) dropped.emplace_back(*e, pt);
  };
  auto& states = States();
  for (auto it = states.begin(); it != states.end();) {
    auto& chain = it->second.chain;
    const POINT pt = it->second.pt;
    for (size_t i = 0; i < chain.size(); ++i) {
      if (NodeOf(chain[i]) == pNode) {
        drop(chain.begin() + i, chain.end(), pt);
        chain.erase(chain.begin() + i, chain.end());
        break;
      }
    }
    if (it->first == pNode || chain.empty()) {
      drop(chain.begin(), chain.end(), pt);
      it = states.erase(it);
    } else {
      ++it;
    }
  }
  if (!bTellLeave) return;
  // A node hidden or taken out of the tree under a still pointer has lost
  // it: it leaves as it would on a move, deepest first.
  for (size_t i = dropped.size(); i-- > 0;) {
    CPwNode* n = NodeOf(dropped[i].first);
    if (!n || n->m_bDead) continue;
    const POINT pt = dropped[i].second;
    n->SendSimple(PwMsg::MouseLeave, pt.x, pt.y);
    if (!n->m_bDead) n->Fire(PwEvent::PointerLeave, nullptr);
  }
}

std::vector<CComPtr<IPwElement>> PwHitTest(IPwElement* pAnyInTree, POINT pt) {
  PwAssertUiReads("PwHitTest");
  CPwNode* n = NodeOf(pAnyInTree);
  if (!n || n->m_bDead) return {};
  return Publics(HitNodes(n->Root(), pt));
}

// When the point hits nothing the chain is empty, so all hovered elements leave and no move is
// sent.
HRESULT PwPointerMove(IPwElement* pAnyInTree, POINT pt) {
  PwAssertUi("PwPointerMove");
  CPwNode* n = NodeOf(pAnyInTree);
  if (!n || n->m_bDead) return E_INVALIDARG;
  CPwNode* root = n->Root();
  std::vector<CPwNode*> next = HitNodes(root, pt);
  auto keep = Refs(next);
  Transition(root, next, pt);
  if (!keep.empty()) Bubble(keep, keep.size() - 1, PwMsg::MouseMove, pt.x, pt.y);
  return S_OK;
}

HRESULT PwPointerHover(IPwElement* pElement) {
  PwAssertUi("PwPointerHover");
  CPwNode* n = NodeOf(pElement);
  if (!n || n->m_bDead) return E_INVALIDARG;
  if (!n->VisibleChain()) return S_FALSE;  // nobody can point at a hidden element
  n->EnsureLayout();
  POINT pt = CentreOf(n);
  std::vector<CPwNode*> path = PathTo(n);
  // Whatever lies under the centre inside the element.
  std::vector<CPwNode*> below;
  RECT wr = n->WindowRect();
  Hit(n, wr.left, wr.top, pt, below);
  // The first entry of below is n itself, which already ends the path, so it is skipped.
  for (size_t i = 1; i < below.size(); ++i) path.push_back(below[i]);
  auto keep = Refs(path);
  Transition(n->Root(), path, pt);
  Bubble(keep, keep.size() - 1, PwMsg::MouseMove, pt.x, pt.y);
  return S_OK;
}

HRESULT PwPointerLeave(IPwElement* pAnyInTree) {
  PwAssertUi("PwPointerLeave");
  CPwNode* n = NodeOf(pAnyInTree);
  if (!n || n->m_bDead) return E_INVALIDARG;
  Transition(n->Root(), {}, POINT{-1, -1});
  // Transition has left an entry with an empty chain; it is erased so no record of the tree
  // remains.
  States().erase(n->Root());
  return S_OK;
}

// Answers from the record of the last pointer call, without a new hit test, and find keeps it from
// creating an entry.
std::vector<CComPtr<IPwElement>> PwHoverChain(IPwElement* pAnyInTree) {
  CPwNode* n = NodeOf(pAnyInTree);
  if (!n) return {};
  auto it = States().find(n->Root());
  if (it == States().end()) return {};
  std::vector<CComPtr<IPwElement>> v;
  for (auto& e : it->second.chain) {
    CPwNode* x = NodeOf(e);
    if (x && !x->m_bDead) v.emplace_back(x->Public());
  }
  return v;
}

HRESULT PwPointerClick(IPwElement* pElement) {
  PwAssertUi("PwPointerClick");
  CPwNode* n = NodeOf(pElement);
  if (!n || n->m_bDead) return E_INVALIDARG;
  if (!n->VisibleChain()) return S_FALSE;  // a hidden element takes no click
  CComPtr<IPwElement> keep(n->Self());
  PwPointerHover(pElement);
  if (n->m_bDead) return S_FALSE;
  POINT pt = CentreOf(n);
  // The three messages start at the element itself, not at the deepest one under its centre as the
  // hover does. A handled message does not stop the next one; only the element's death does.
  auto up = Refs(PathTo(n));
  Bubble(up, up.size() - 1, PwMsg::LButtonDown, pt.x, pt.y);
  if (n->m_bDead) return S_FALSE;
  Bubble(up, up.size() - 1, PwMsg::LButtonUp, pt.x, pt.y);
  if (n->m_bDead) return S_FALSE;
  Bubble(up, up.size() - 1, PwMsg::Click, pt.x, pt.y);
  if (n->m_bDead) return S_FALSE;
  PwPerformClick(n, pt.x, pt.y);
  return S_OK;
}

// Finds the nearest element from the target up that takes clicks or has a click listener, and the
// target itself if there is none. A disabled taker ends the click; it is not passed further up.
void PwPerformClick(CPwNode* pTarget, LONG x, LONG y) {
  CComPtr<IPwElement> keep(pTarget->Self());
  // Both coordinates negative stand for the centre, which is how a key press on a button clicks
  // it.
  if (x < 0 && y < 0) {
    POINT c = CentreOf(pTarget);
    x = c.x;
    y = c.y;
  }
  CPwNode* taker = nullptr;
  for (CPwNode* p = pTarget; p; p = p->m_pParent) {
    if (p->TakesClicks() || p->EventListenerCount(PwEvent::Click) > 0) {
      taker = p;
      break;
    }
  }
  if (!taker) taker = pTarget;
  CComPtr<IPwElement> keepTaker(taker->Self());
  if (!taker->m_bEnabled) return;
  if (auto* button = dynamic_cast<CPwButton*>(taker)) {
    // The button flips before the event, so nFace tells the new face: an unchecked checkable
    // button reports 1.
    button->FlipForClick();
    const int face = button->Checked() ? 1 : 0;
    taker->FireWith(PwEvent::ButtonClick, [&](IRkData* d) { d->SetInt(L"nFace", face); });
  } else if (auto* rich = dynamic_cast<CPwRichStatic*>(taker)) {
    RECT wr = rich->WindowRect();
    rich->ClickLink(rich->LinkAt(x - wr.left, y - wr.top));
  }
  if (taker->m_bDead) return;
  taker->Fire(PwEvent::Click, nullptr);
  // item trails p by one step, so the menu is given its own direct child: for a label inside an
  // item, the item is picked and not the label.
  for (CPwNode *p = taker->m_pParent, *item = taker; p; item = p, p = p->m_pParent) {
    if (auto* menu = dynamic_cast<CPwMenu*>(p)) {
      menu->Pick(item);
      break;
    }
  }
  if (!taker->m_bDead) PwOnClickInside(taker);
}

HRESULT PwPointerSecondClick(IPwElement* pElement) {
  PwAssertUi("PwPointerSecondClick");
  CPwNode* n = NodeOf(pElement);
  if (!n || n->m_bDead) return E_INVALIDARG;
  if (!n->VisibleChain() || !n->m_bEnabled) return S_FALSE;
  CComPtr<IPwElement> keep(n->Self());
  PwPointerHover(pElement);
  if (n->m_bDead) return S_FALSE;
  return n->Fire(PwEvent::SecondClick, nullptr);
}

HRESULT PwPointerWheel(IPwElement* pElement, int nDelta) {
  PwAssertUi("PwPointerWheel");
  CPwNode* n = NodeOf(pElement);
  if (!n || n->m_bDead) return E_INVALIDARG;
  if (!n->VisibleChain()) return S_FALSE;
  PwPointerHover(pElement);
  if (n->m_bDead) return S_FALSE;
  auto it = States().find(n->Root());
  if (it == States().end() || it->second.chain.empty()) return S_FALSE;
  // A copy, since a wheel handler may change the record while the message climbs.
  auto chain = it->second.chain;
  POINT pt = it->second.pt;
  Bubble(chain, chain.size() - 1, PwMsg::MouseWheel, nDelta, pt.x, pt.y);
  return S_OK;
}

HRESULT PwKeyPress(IPwElement* pElement, LONG nKeyCode) {
  PwAssertUi("PwKeyPress");
  CPwNode* n = NodeOf(pElement);
  if (!n || n->m_bDead) return E_INVALIDARG;
  CComPtr<IPwElement> keep(n->Self());
  PwOps::SetFocus(n);
  auto up = Refs(PathTo(n));
  bool handled = Bubble(up, up.size() - 1, PwMsg::KeyDown, nKeyCode, 0);
  if (n->m_bDead) return S_FALSE;
  // This message goes to the element even when the key was handled on the way up; PwOnKeyInside
  // runs only when it was not.
  n->SendSimple(PwMsg::Notify, nKeyCode);
  if (!handled && !n->m_bDead) PwOnKeyInside(n, nKeyCode);
  return S_OK;
}

HRESULT PwScrollBarDrag(IPwElement* pViewOrBar, LONG nPos) {
  PwAssertUi("PwScrollBarDrag");
  CComQIPtr<IPwScrollBar> bar(pViewOrBar);
  if (!bar) {
    CComQIPtr<IPwControl> control(pViewOrBar);
    CComPtr<IPwElement> part;
    if (!control || FAILED(control->GetPart(1, &part)) || !part) return E_NOINTERFACE;
    bar = part.p;
  }
  if (!bar) return E_NOINTERFACE;
  // A position that changes nothing answers S_FALSE, which is no failure, so the drag end is still
  // raised.
  HRESULT hr = bar->SetScrollPos(nPos);
  if (FAILED(hr)) return hr;
  CPwNode* n = NodeOf(bar);
  if (!n || n->m_bDead) return S_FALSE;
  LONG pos = 0;
  // Read back because the bar may have clamped it: a drag to 500 over a range of 300 reports 300.
  bar->GetScrollPos(&pos);
  n->FireWith(PwEvent::ScrollBarDragEnd, [&](IRkData* d) { d->SetInt(L"pos", pos); });
  return S_OK;
}

}  // namespace lx::plat

namespace Util::Pw {
// Takes the first visible window, in the order of PwWindowRoots, whose tree is hit at the point.
// Without one it answers S_FALSE and a null frame.
HRESULT TopFrameFromPoint(POINT ptScreen, IPwFrame** ppFrame) {
  using namespace lx::plat;
  if (!ppFrame) return E_POINTER;
  *ppFrame = nullptr;
  PwAssertUiReads("Util::Pw::TopFrameFromPoint");
  for (CPwNode* root : PwWindowRoots()) {
    if (!root->IsWindowKind() || root->m_bHidden) continue;
    HWND h = root->NativeWindow();
    RECT wr{};
    if (!h || !::IsWindowVisible(h) || !::GetWindowRect(h, &wr)) continue;
    // From screen to window coordinates: point 500,300 over a window at 400,250 becomes 100,50.
    POINT pt{ptScreen.x - wr.left, ptScreen.y - wr.top};
    std::vector<CPwNode*> chain = HitNodes(root, pt);
    if (chain.empty()) continue;
    return chain.back()->Public()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(ppFrame));
  }
  return S_FALSE;
}
}  // namespace Util::Pw
