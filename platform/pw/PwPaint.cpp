// The window pictures: a display list per window (each element in view with
// its clipped rectangle and a hash of its look), compared with the last one
// to find the dirty region, which is then repainted element by element. The
// list is brought up to date from what changed: the looks of the elements
// told about, or a walk that keeps every look nobody touched.
#include "pw/PwPaint.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

#include "basalt/UiLoop.h"
#include "pw/PwButtonContent.h"
#include "pw/PwCanvas.h"
#include "pw/PwKindsImpl.h"
#include "pw/PwPaintOps.h"
#include "pw/PwPaintText.h"
#include "pw/PwPictures.h"
#include "pw/PwUtil.h"
#include "pw/PwWeb.h"

namespace lx::plat {

namespace {
constexpr LONG kLongMin = std::numeric_limits<LONG>::min();
}  // namespace
namespace {

// A loading picture turns once a second.
constexpr std::int64_t kLoadingTurnMs = 1000;

struct Hasher {
  std::uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <typename T>
  void Add(const T& v) { Bytes(&v, sizeof v); }
  void Add(std::wstring_view s) {
    Add(s.size());
    Bytes(s.data(), s.size() * sizeof(wchar_t));
  }
  void Add(const std::wstring& s) { Add(std::wstring_view(s)); }
  void Add(const PwText& s) { Add(s.view()); }
};

struct Item {
  RECT rc{};                // device pixels, clipped
  std::uint64_t look = 0;   // the element's own look
  std::uint64_t hash = 0;   // the look with the chain's alpha and the place among siblings
  double dAlpha = 1.0;      // the chain's alpha
  int nIndex = 0;           // the place among its siblings
  bool bAnimated = false;   // the look moves with the clock
  std::size_t nFrame = kNoFrame;  // a playing GIF's frame in its look
  static constexpr std::size_t kNoFrame = ~std::size_t(0);
};

std::uint64_t HashOfItem(const Item& item) {
  Hasher h;
  h.Add(item.look);
  h.Add(item.dAlpha);
  h.Add(item.nIndex);
  return h.h;
}

struct WindowPicture {
  cairo_surface_t* surface = nullptr;
  SIZE size{};
  std::unordered_map<const CPwNode*, Item> items;
  std::vector<RECT> pending;  // explicit invalidations, device pixels
  bool bFull = true;
  std::uint64_t nShown = 0;
  std::uint64_t nLookEpoch = ~0ull;       // of the last display list
  std::uint64_t nStructureEpoch = ~0ull;  // of the last walk over the tree
  double dScale = 0;                      // of the last walk
  std::vector<CPwNode*> animated;         // items whose look moves with the clock
  PwPaintReport report;
  std::uint64_t nPass = 0;  // the last paint that found the window alive
  ~WindowPicture() { Drop(); }
  void Drop() {
    if (surface) cairo_surface_destroy(surface);
    surface = nullptr;
    size = {};
    for (const auto& [node, item] : items) --const_cast<CPwNode*>(node)->m_nListed;
    items.clear();
    animated.clear();
    bFull = true;
  }
};

struct Renderer {
  std::map<const CPwNode*, std::unique_ptr<WindowPicture>> windows;
  bool bRequested = false;
  bool bAnimated = false;
  std::int64_t nAnimatedAt = -1;
  std::uint64_t nShownCount = 0;
  std::uint64_t nPass = 0;  // paints so far
  bool bHooked = false;
  bool bPainting = false;  // the paint's own reads ask for no further paint
  std::uint64_t nLookEpoch = 0;  // moves when any look may have changed
  // Elements whose own look may have changed since the last repaint turn,
  // and those the running turn looks at.
  std::unordered_set<CPwNode*> changed, taken;
  // Elements whose alpha alone moved, and those the running turn blends anew.
  std::unordered_set<CPwNode*> faded, fadedTaken;
  PwPaintWork work;
  bool bCheck = std::getenv("LX_PW_PAINT_CHECK") != nullptr;  // every kept look is recomputed and compared
};

Renderer& R() {
  static auto* r = new Renderer();
  return *r;
}

const bool g_resetHooked = (UiLoop::Instance().AddResetHook([] {
  Renderer& r = R();
  r.windows.clear();
  r.bRequested = false;
  r.bAnimated = false;
  r.nAnimatedAt = -1;
  // The work counts run on, as the layout's do: readers take differences.
  for (CPwNode* n : r.changed) n->m_bInChanged = false;
  r.changed.clear();
  r.taken.clear();
  r.faded.clear();
  r.fadedTaken.clear();
}), true);

double Scale() { return Util::Pw::DPI::ScaleX(1000) / 1000.0; }

RECT ToDevice(const RECT& rc) {
  const double s = Scale();
  return RECT{LONG(std::floor(rc.left * s)), LONG(std::floor(rc.top * s)), LONG(std::ceil(rc.right * s)),
              LONG(std::ceil(rc.bottom * s))};
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) return RECT{};
  return r;
}
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool WindowShown(CPwNode* w) {
  if (!w->Alive() || w->Hidden() || !w->IsWindowKind()) return false;
  HWND h = w->NativeWindow();
  return !h || ::IsWindowVisible(h);
}

bool WindowGrey(CPwNode* w) {
  CComQIPtr<IPwWindow> sp(w->Self());
  BOOL b = FALSE;
  if (sp) sp->GetGrayScale(&b);
  return b != FALSE;
}

// Paint order: a bigger layer lies below, a bigger slot 162 above.
bool PaintsBefore(const CPwNode* a, const CPwNode* b) {
  if (a->m_nLayer != b->m_nLayer) return a->m_nLayer > b->m_nLayer;
  return a->SlotInt(PwSlot::FrameSlot162, 0) < b->SlotInt(PwSlot::FrameSlot162, 0);
}

// The children that may meet the clip (device units; origin: the parent's
// top-left in layout units), as a run of the child list: all of them, or,
// when the last arrange left them in order along an axis, the ones whose
// extent along it meets the clip's. Any other child lies outside the clip.
std::pair<size_t, size_t> ChildrenMeeting(const CPwNode* n, POINT origin, const RECT& clip) {
  const std::vector<CPwNode*>& kids = n->Children();
  if (n->m_nStackedAxis == 0 || n->m_nDeadFront != 0 || kids.size() < 8) return {0, kids.size()};
  const bool bVert = n->m_nStackedAxis == 1;
  // A hidden child (which paints nothing) stands where the last shown one
  // before it stands; the stack keeps such runs short.
  auto dev = [&](std::vector<CPwNode*>::const_iterator it) {
    while (it != kids.begin() && (*it)->Hidden()) --it;
    if ((*it)->Hidden()) return RECT{kLongMin, kLongMin, kLongMin, kLongMin};
    const RECT& lay = (*it)->LayoutRect();
    return ToDevice(RECT{origin.x + lay.left, origin.y + lay.top, origin.x + lay.right, origin.y + lay.bottom});
  };
  const LONG clipNear = bVert ? clip.top : clip.left, clipFar = bVert ? clip.bottom : clip.right;
  auto search = [&](std::vector<CPwNode*>::const_iterator lo, auto pred) {
    size_t n = size_t(kids.end() - lo);
    while (n > 0) {
      const size_t half = n / 2;
      const auto mid = lo + std::ptrdiff_t(half);
      if (pred(dev(mid))) {
        lo = mid + 1;
        n -= half + 1;
      } else {
        n = half;
      }
    }
    return lo;
  };
  const auto first = search(kids.begin(), [&](const RECT& rc) { return (bVert ? rc.bottom : rc.right) <= clipNear; });
  const auto last = search(first, [&](const RECT& rc) { return (bVert ? rc.top : rc.left) < clipFar; });
  return {size_t(first - kids.begin()), size_t(last - kids.begin())};
}

// Those children in paint order: a bigger layer lies below, a bigger slot
// 162 above. Most lists are in it already (one layer, no slot 162): those
// are taken as they are. Each child comes with its place among its siblings.
// bAll: every child, as a walk over the whole tree takes them.
std::vector<std::pair<CPwNode*, int>> PaintOrderIndexed(const CPwNode* n, POINT origin, const RECT& clip, bool bAll) {
  const std::vector<CPwNode*>& children = n->Children();
  const auto [begin, end] = bAll ? std::pair<size_t, size_t>{0, children.size()} : ChildrenMeeting(n, origin, clip);
  std::vector<std::pair<CPwNode*, int>> kids;
  kids.reserve(end - begin);
  for (size_t i = begin; i < end; ++i) kids.emplace_back(children[i], int(i));
  auto before = [](const auto& a, const auto& b) { return PaintsBefore(a.first, b.first); };
  if (!std::is_sorted(kids.begin(), kids.end(), before)) std::stable_sort(kids.begin(), kids.end(), before);
  return kids;
}

// A custom element over one of ours shows the picture it answers.
std::wstring OuterPicture(CPwNode* n) {
  CComQIPtr<IPwFrame> outer(n->m_spOuter.p);
  CComBSTR b;
  if (outer) outer->GetImage(&b);
  return std::wstring(lx::com::BstrView(b));
}

std::wstring PathOf(IPwImageBrush* p) {
  CComBSTR b;
  if (p) p->GetPath(&b);
  return std::wstring(lx::com::BstrView(b));
}

struct ButtonLook {
  std::wstring face, icon;
  IPwColorBrush* fill = nullptr;  // a face of colour, when it has no picture
  DWORD caption = 0;
};

ButtonLook ButtonLookOf(CPwButton* b) {
  ButtonLook look;
  LONG state = PwButton_Normal;
  b->GetState(&state);
  const BOOL checked = b->Checked() ? TRUE : FALSE;
  auto image = [&](LONG s, BOOL c) {
    CComBSTR path;
    b->GetStateImage(s, c, &path);
    return std::wstring(lx::com::BstrView(path));
  };
  look.face = image(state, checked);
  if (look.face.empty()) look.face = image(PwButton_Normal, checked);
  if (look.face.empty() && checked) look.face = image(state, FALSE);
  if (look.face.empty()) {
    look.fill = b->StateFill(state, checked);
    if (!look.fill) look.fill = b->StateFill(PwButton_Normal, checked);
    if (!look.fill && checked) look.fill = b->StateFill(state, false);
  }
  if (checked) {
    look.icon = b->CheckedIcon(state);
    if (look.icon.empty()) look.icon = b->CheckedIcon(PwButton_Normal);
  }
  CComBSTR icon;
  if (look.icon.empty()) b->GetStateIcon(state, &icon);
  if (look.icon.empty()) look.icon = std::wstring(lx::com::BstrView(icon));
  if (look.icon.empty()) {
    CComBSTR normal;
    b->GetStateIcon(PwButton_Normal, &normal);
    look.icon = std::wstring(lx::com::BstrView(normal));
  }
  b->GetCaptionColor(state, &look.caption);
  return look;
}

IPwFont* TextFont(CPwNode* n) {
  if (auto* s = dynamic_cast<CPwStatic*>(n)) return s->m_spFont;
  if (auto* s = dynamic_cast<CPwRichStatic*>(n)) return s->m_spFont;
  return nullptr;
}
bool IsText(CPwNode* n) { return dynamic_cast<CPwStatic*>(n) || dynamic_cast<CPwRichStatic*>(n); }

void HashFont(Hasher& h, IPwFont* f) {
  PwTextLook look;
  PwApplyFont(f, &look);
  h.Add(look.strFace);
  h.Add(look.dPoints);
  h.Add(look.nWeight);
}

void HashBrush(Hasher& h, IUnknown* b) {
  if (!b) return h.Add(0);
  if (CComQIPtr<IPwColorBrush> c = b) {
    DWORD argb = 0;
    c->GetColor(&argb);
    PwSlotValue mode, second;
    c->GetSlot(PwSlot::BrushSlot68, &mode);
    c->GetSlot(PwSlot::BrushColor64, &second);
    h.Add(1);
    h.Add(argb);
    h.Add(mode.AsInt());
    h.Add(second.AsInt());
    const SIZE rounding = PwBrushRounding(c);
    h.Add(rounding.cx);
    h.Add(rounding.cy);
  } else if (CComQIPtr<IPwImageBrush> i = b) {
    BOOL disabled = FALSE;
    i->GetDisabled(&disabled);
    h.Add(2);
    h.Add(PathOf(i));
    h.Add(disabled);
  }
}

class Painter {
 public:
  Painter(cairo_t* cr, std::int64_t now, bool bGrey) : m_cr(cr), m_now(now), m_bGrey(bGrey) {}

  // The look of one element, without its place, alpha or order.
  std::uint64_t LookOf(CPwNode* n) {
    if (!m_bKeepMarks) ++R().work.nLooks;
    Hasher h;
    h.Add(n->m_nLayer);
    h.Add(n->SlotInt(PwSlot::FrameSlot162, 0));
    HashBrush(h, n->m_spBackground);
    h.Add(n->m_strImage);
    if (n->m_spOuter && n->m_strImage.empty()) h.Add(OuterPicture(n));
    h.Add(n->m_bEnabled);
    if (IsText(n)) {
      h.Add(n->m_strText);
      HashFont(h, TextFont(n));
      h.Add(n->SlotInt(PwSlot::StaticText282, 0xFF000000));
      h.Add(n->SlotInt(PwSlot::StaticInt284, 0));
      h.Add(n->SlotInt(PwSlot::StaticLines, 1));
      h.Add(n->SlotInt(PwSlot::StaticLineWidth, 0));
      h.Add(n->SlotInt(PwSlot::StaticEllipsis, 0));
      if (auto* rich = dynamic_cast<CPwRichStatic*>(n)) {
        h.Add(rich->m_runs.size());
        for (const PwTextRun& r : rich->m_runs) {
          h.Add(r.text);
          h.Add(r.normal);
          HashFont(h, r.font);
        }
        h.Add(rich->m_links.size());
        for (const CPwRichStatic::Link& l : rich->m_links) {
          h.Add(l.text);
          h.Add(l.normal);
        }
      }
    } else if (auto* b = dynamic_cast<CPwButton*>(n)) {
      const ButtonLook look = ButtonLookOf(b);
      h.Add(n->m_strText);
      h.Add(look.face);
      HashBrush(h, look.fill);
      h.Add(look.icon);
      h.Add(look.caption);
      PwSlotValue pad;
      if (b->GetSlot(PwSlot::ButtonRect348, &pad) == S_OK && pad.kind == PwSlotValue::Rect) {
        h.Add(pad.rect.left);
        h.Add(pad.rect.top);
        h.Add(pad.rect.right);
        h.Add(pad.rect.bottom);
      }
      // The content's placement: slot 320, slot 294 and the indent of 298.
      h.Add(n->SlotInt(PwSlot::ButtonInt320, 0));
      h.Add(n->SlotInt(PwSlot::ButtonInt294, -1));
      PwSlotValue indent;
      if (b->GetSlot(PwSlot::ButtonPair298, &indent) == S_OK && indent.kind == PwSlotValue::Pair) h.Add(indent.pair.cx);
      HashFont(h, b->ButtonFont());
    } else if (auto* l = dynamic_cast<CPwLoadingImage*>(n)) {
      BOOL running = FALSE;
      l->IsRunning(&running);
      if (running) {
        m_bAnimated = true;
        h.Add(m_now % kLoadingTurnMs);
      }
    } else if (auto* g = dynamic_cast<CPwGifAnimation*>(n)) {
      m_nFrame = GifFrame(g);
      h.Add(m_nFrame);
    }
    std::uint64_t nWebPicture = 0;
    if (cairo_surface_t* page = PwWebPictureOf(n, &nWebPicture)) {
      h.Add(page);
      h.Add(nWebPicture);
    }
    POINT at{};
    if (CComPtr<IPwCanvas> canvas = PwRowCanvasOf(n, &at)) {
      for (const PwCanvasDraw& d : PwCanvasDraws(canvas)) {
        h.Add(d.kind);
        h.Add(d.rc);
        h.Add(d.argb);
        h.Add(d.nAlpha);
        h.Add(d.strText);
        h.Add(d.strFace);
        h.Add(d.dFontSize);
        h.Add(d.nWeight);
        h.Add(d.nOption);
      }
      h.Add(at);
    }
    return h.h;
  }

  // Walks the tree in paint order: every element in view with its clipped
  // device rectangle. origin: the parent's top-left in window layout units.
  // pRootLay: the rectangle a root window takes (layout units). An element
  // whose look was not touched since the last list keeps its look from
  // pLast, unless bAll or it moves with the clock.
  // Where n may paint: its own box, or for a list row with a custom drawing
  // (which may reach beyond the row, cut at the list) the list's clip. A
  // repaint that meets it paints n again, and n's change repaints all of it.
  static RECT Reach(CPwNode* n, const RECT& dev, const RECT& clip) {
    return PwRowCanvasOf(n, nullptr) ? clip : dev;
  }

  void Collect(CPwNode* n, int nIndex, POINT origin, const RECT& clip, double dAlpha, const RECT* pRootLay,
               const std::unordered_map<const CPwNode*, Item>* pLast, bool bAll,
               std::unordered_map<const CPwNode*, Item>* pOut) {
    if (n->Hidden() || n->m_nAlpha <= 0) return;
    const RECT lay = pRootLay ? *pRootLay : n->LayoutRect();
    const RECT rc{origin.x + lay.left, origin.y + lay.top, origin.x + lay.right, origin.y + lay.bottom};
    const RECT dev = Intersect(ToDevice(rc), clip);
    if (Empty(dev)) return;
    dAlpha *= n->m_nAlpha / 255.0;
    Item item;
    item.rc = Reach(n, dev, clip);
    item.dAlpha = dAlpha;
    item.nIndex = nIndex;
    const Item* last = nullptr;
    if (!bAll && !n->m_bLookDirty && pLast) {
      auto it = pLast->find(n);
      if (it != pLast->end() && !it->second.bAnimated) last = &it->second;
    }
    if (last) {
      item.look = last->look;
      item.nFrame = last->nFrame;
      if (R().bCheck) CheckKept(n, last->look);
    } else {
      const bool bBefore = m_bAnimated;
      m_bAnimated = false;
      m_nFrame = Item::kNoFrame;
      item.look = LookOf(n);
      item.nFrame = m_nFrame;
      item.bAnimated = m_bAnimated;
      m_bAnimated = m_bAnimated || bBefore;
    }
    if (!m_bKeepMarks) n->m_bLookDirty = false;
    item.hash = HashOfItem(item);
    (*pOut)[n] = item;
    for (const auto& [c, i] : PaintOrderIndexed(n, POINT{rc.left, rc.top}, dev, m_bWalkAll))
      Collect(c, i, POINT{rc.left, rc.top}, dev, dAlpha, nullptr, pLast, bAll, pOut);
  }

  // Paints n and its subtree where it meets the region.
  void Paint(CPwNode* n, POINT origin, const RECT& clip, double dAlpha, const RECT* pRootLay,
             const cairo_region_t* region) {
    if (n->Hidden() || n->m_nAlpha <= 0) return;
    const RECT lay = pRootLay ? *pRootLay : n->LayoutRect();
    const RECT rc{origin.x + lay.left, origin.y + lay.top, origin.x + lay.right, origin.y + lay.bottom};
    const RECT devFull = ToDevice(rc);
    const RECT dev = Intersect(devFull, clip);
    if (Empty(dev)) return;
    const RECT reach = Reach(n, dev, clip);
    const cairo_rectangle_int_t box{reach.left, reach.top, reach.right - reach.left, reach.bottom - reach.top};
    if (cairo_region_contains_rectangle(region, &box) == CAIRO_REGION_OVERLAP_OUT) return;
    const double own = n->m_nAlpha / 255.0;
    const bool bGroup = own < 1.0;
    cairo_save(m_cr);
    cairo_rectangle(m_cr, dev.left, dev.top, dev.right - dev.left, dev.bottom - dev.top);
    cairo_clip(m_cr);
    // An element with alpha is drawn whole, then blended: group opacity.
    if (bGroup) cairo_push_group(m_cr);
    const double alpha = dAlpha * own;
    m_parentClip = clip;
    PaintSelf(n, rc, devFull, alpha);
    for (const auto& [c, i] : PaintOrderIndexed(n, POINT{rc.left, rc.top}, dev, m_bWalkAll))
      Paint(c, POINT{rc.left, rc.top}, dev, alpha, nullptr, region);
    if (bGroup) {
      cairo_pop_group_to_source(m_cr);
      cairo_paint_with_alpha(m_cr, own);
    }
    cairo_restore(m_cr);
  }

  std::vector<std::wstring> m_painted;
  bool m_bAnimated = false;
  bool m_bKeepMarks = false;
  bool m_bWalkAll = false;  // every child, not only those the lookup finds in the clip
  std::size_t m_nFrame = Item::kNoFrame;  // the GIF frame the last look took
  const cairo_region_t* m_region = nullptr;

  // A tick of the clock for an element nobody touched: a GIF's look moves
  // only with its frame; anything else is looked at again.
  bool Tick(CPwNode* n, Item* pItem) {
    if (pItem->nFrame != Item::kNoFrame) {
      // Only a GIF's look records a frame, and a node keeps its kind.
      if (GifFrame(static_cast<CPwGifAnimation*>(n)) == pItem->nFrame) return false;
    }
    return Refresh(n, pItem);
  }

  // Looks at one element of the last display list again, in its place:
  // true when its look changed.
  bool Refresh(CPwNode* n, Item* pItem) {
    m_bAnimated = false;
    m_nFrame = Item::kNoFrame;
    const std::uint64_t look = LookOf(n);
    n->m_bLookDirty = false;
    pItem->bAnimated = m_bAnimated;
    pItem->nFrame = m_nFrame;
    if (look == pItem->look) return false;
    pItem->look = look;
    pItem->hash = HashOfItem(*pItem);
    return true;
  }

 private:
  // A kept look must equal what the element shows now: an operation that
  // changed it without telling the painter is a fault of the framework.
  void CheckKept(CPwNode* n, std::uint64_t kept) {
    const bool bAnimated = m_bAnimated, bKeep = m_bKeepMarks;
    m_bKeepMarks = true;
    const std::uint64_t now = LookOf(n);
    m_bAnimated = bAnimated;
    m_bKeepMarks = bKeep;
    if (now == kept) return;
    std::fprintf(stderr, "pw paint: the look of \"%ls\" changed unseen\n", n->m_strName.c_str());
    std::abort();
  }

  void ClipToRegion() {
    if (!m_region) return;
    for (int i = 0, n = cairo_region_num_rectangles(m_region); i < n; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(m_region, i, &r);
      cairo_rectangle(m_cr, r.x, r.y, r.width, r.height);
    }
    cairo_clip(m_cr);
  }
  RECT m_parentClip{};

  std::size_t GifFrame(CPwGifAnimation* g) {
    BOOL playing = FALSE;
    g->IsPlaying(&playing);
    if (!playing) {
      g->m_nPlayShownAt = -1;
      return 0;
    }
    if (g->m_nPlayShownAt < 0) g->m_nPlayShownAt = m_now;
    m_bAnimated = true;
    PwPictureRef picture = PwLoadPicture(g->m_strImage, 0, 0);
    return picture ? picture->FrameAtTime(m_now - g->m_nPlayShownAt) : 0;
  }

  // cairo's units are device pixels; texts and pictures of layout sizes.
  void DrawPictureFile(std::wstring_view path, const RECT& dev, double dAlpha, std::size_t nFrame = 0) {
    if (path.empty() || Empty(dev)) return;
    PwPictureRef picture = PwLoadPicture(path, dev.right - dev.left, dev.bottom - dev.top);
    if (picture) PwDrawPicture(m_cr, *picture, nFrame, dev, nullptr, dAlpha, false);
  }

  // A GIF's frames fill its rectangle as a still poster does: scaled to
  // cover it, the overflowing axis cut evenly at both ends.
  void DrawGifFrame(std::wstring_view path, const RECT& dev, double dAlpha, std::size_t nFrame) {
    if (path.empty() || Empty(dev)) return;
    PwPictureRef picture = PwLoadPicture(path, 0, 0);
    if (!picture || picture->Empty()) return;
    const RECT src = PwCoverSource(SIZE{dev.right - dev.left, dev.bottom - dev.top},
                                   SIZE{picture->Width(), picture->Height()});
    PwDrawPicture(m_cr, *picture, nFrame, dev, &src, dAlpha, false);
  }

  void DrawText(std::wstring_view text, const PwTextLook& look, const RECT& rc) {
    const double s = Scale();
    cairo_save(m_cr);
    cairo_scale(m_cr, s, s);
    PwDrawText(m_cr, text, look, rc);
    cairo_restore(m_cr);
  }

  void PaintSelf(CPwNode* n, const RECT& rc, const RECT& dev, double dAlpha) {
    // Colours carry the chain's alpha only inside a group already blended.
    const double a = 1.0;
    if (CComQIPtr<IPwColorBrush> c = n->m_spBackground.p) {
      PwFillColorBrush(m_cr, c, dev, a);
    } else if (CComQIPtr<IPwImageBrush> i = n->m_spBackground.p) {
      DrawPictureFile(PathOf(i), dev, a);
    }
    if (auto* b = dynamic_cast<CPwButton*>(n)) {
      PaintButton(b, rc, dev);
    } else if (auto* rich = dynamic_cast<CPwRichStatic*>(n); rich && rich->HasLine()) {
      for (const CPwRichStatic::LinePiece& p : rich->PlanLine(rc)) DrawText(p.text, p.look, p.rc);
    } else if (IsText(n)) {
      PwTextLook look;
      PwApplyFont(TextFont(n), &look);
      look.argb = static_cast<DWORD>(n->SlotInt(PwSlot::StaticText282, 0xFF000000));
      look.nAlign = n->SlotInt(PwSlot::StaticInt284, 0);
      look.nLines = n->SlotInt(PwSlot::StaticLines, 1);
      look.nLineWidth = n->SlotInt(PwSlot::StaticLineWidth, 0);
      look.bEllipsis = n->SlotInt(PwSlot::StaticEllipsis, 0) != 0;
      RECT box = rc;
      if (n->ContentInsideInset()) {
        box.left += n->m_inset.left, box.top += n->m_inset.top;
        box.right -= n->m_inset.right, box.bottom -= n->m_inset.bottom;
      }
      DrawText(n->m_strText, look, box);
    } else if (auto* l = dynamic_cast<CPwLoadingImage*>(n)) {
      PaintLoading(l, dev);
    } else if (auto* g = dynamic_cast<CPwGifAnimation*>(n)) {
      DrawGifFrame(g->m_strImage, dev, a, GifFrame(g));
    } else if (!n->m_strImage.empty()) {
      DrawPictureFile(n->m_strImage, dev, a);
    }
    // A browser element shows its page over its background, under its children.
    if (cairo_surface_t* page = PwWebPictureOf(n, nullptr)) DrawWebPicture(page, dev);
    // An element of the plug-in's own kinds draws its picture itself on 901.
    POINT at{};
    if (CComPtr<IPwCanvas> canvas = PwRowCanvasOf(n, &at)) {
      // A row's custom drawing may reach beyond the row: cut at the list.
      cairo_save(m_cr);
      cairo_reset_clip(m_cr);
      ClipToRegion();
      cairo_rectangle(m_cr, m_parentClip.left, m_parentClip.top, m_parentClip.right - m_parentClip.left,
                      m_parentClip.bottom - m_parentClip.top);
      cairo_clip(m_cr);
      PwReplayCanvas(canvas, m_cr, POINT{dev.left - at.x, dev.top - at.y}, a);
      cairo_restore(m_cr);
    }
    // Elements that paint themselves hear 901 with a canvas at their corner.
    tagBaseArg arg;
    arg.uMsg = PwMsg::Paint;
    CComPtr<IPwCanvas> canvas = PwCreatePaintCanvas(m_cr, POINT{dev.left, dev.top}, float(dAlpha), m_bGrey);
    arg.nParam1 = reinterpret_cast<INT_PTR>(canvas.p);
    CComPtr<IPwElement> keep(n->Self());
    m_painted.push_back(n->m_strName.str());
    n->Send(&arg, nullptr, nullptr);
    PwEndPaintCanvas(canvas);
  }

  // The page as the view showed it, stretched to the element's device
  // rectangle when the two differ (view pixels are layout units).
  void DrawWebPicture(cairo_surface_t* page, const RECT& dev) {
    const int cx = cairo_image_surface_get_width(page), cy = cairo_image_surface_get_height(page);
    if (cx <= 0 || cy <= 0 || Empty(dev)) return;
    cairo_save(m_cr);
    cairo_translate(m_cr, dev.left, dev.top);
    cairo_scale(m_cr, double(dev.right - dev.left) / cx, double(dev.bottom - dev.top) / cy);
    cairo_set_source_surface(m_cr, page, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
    // The edges keep their colour when the picture is stretched.
    cairo_pattern_set_extend(cairo_get_source(m_cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(m_cr, 0, 0, cx, cy);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
  }

  void PaintButton(CPwButton* b, const RECT& rc, const RECT& dev) {
    const ButtonLook look = ButtonLookOf(b);
    PwTextLook text;
    PwApplyFont(b->ButtonFont(), &text);
    text.argb = look.caption;
    PwButtonContentInput in;
    if (!b->m_strText.empty()) in.caption = PwMeasureTextLook(b->m_strText, text, 0, 1);
    if (!look.icon.empty()) in.icon = PwPictureSize(look.icon);
    if (!look.face.empty()) in.face = PwPictureSize(look.face);
    PwSlotValue place;
    if (b->GetSlot(PwSlot::ButtonInt320, &place) == S_OK && place.kind == PwSlotValue::Int) in.nPlacement = place.nValue;
    // Slot 294 lays the content from the left at the indent of pair 298 (a
    // menu's items keep their state and icon size there).
    PwSlotValue from, indent;
    const bool bMenuItem = dynamic_cast<const CPwMenu*>(b->Parent()) != nullptr;
    if (!bMenuItem && b->GetSlot(PwSlot::ButtonInt294, &from) == S_OK && from.kind == PwSlotValue::Int) {
      in.nCaptionPlace = from.nValue;
      if (b->GetSlot(PwSlot::ButtonPair298, &indent) == S_OK && indent.kind == PwSlotValue::Pair)
        in.nIndent = indent.pair.cx;
    }
    // The caption keeps the padding of slot 348 from the button's edges.
    PwSlotValue pad;
    if (b->GetSlot(PwSlot::ButtonRect348, &pad) == S_OK && pad.kind == PwSlotValue::Rect) {
      in.bPad = true;
      in.pad = pad.rect;
    }
    // The places the content measure counted.
    const PwButtonContentPlan plan = PwPlanButtonContent(rc, in);
    if (look.fill) PwFillColorBrush(m_cr, look.fill, dev, 1.0);
    if (!look.face.empty()) {
      const bool bWhole = Same(plan.face, rc);
      DrawPictureFile(look.face, bWhole ? dev : ToDevice(plan.face), 1.0);
    }
    if (!look.icon.empty() && !Empty(plan.icon)) DrawPictureFile(look.icon, ToDevice(plan.icon), 1.0);
    text.nAlign = plan.bCaptionCentred ? (PwAlign_HCenter | PwAlign_VCenter) : PwAlign_VCenter;
    DrawText(b->m_strText, text, plan.caption);
  }

  void PaintLoading(CPwLoadingImage* l, const RECT& dev) {
    BOOL running = FALSE;
    l->IsRunning(&running);
    if (!running) return DrawPictureFile(l->m_strImage, dev, 1.0);
    PwPictureRef picture = PwLoadPicture(l->m_strImage, dev.right - dev.left, dev.bottom - dev.top);
    if (!picture) return;
    const double angle = 2 * std::numbers::pi * double(m_now % kLoadingTurnMs) / kLoadingTurnMs;
    const double cx = (dev.left + dev.right) / 2.0, cy = (dev.top + dev.bottom) / 2.0;
    cairo_save(m_cr);
    cairo_translate(m_cr, cx, cy);
    cairo_rotate(m_cr, angle);
    cairo_translate(m_cr, -cx, -cy);
    PwDrawPicture(m_cr, *picture, 0, dev, nullptr, 1.0, false);
    cairo_restore(m_cr);
  }

  cairo_t* m_cr;
  std::int64_t m_now;
  bool m_bGrey;
};

void AddRect(cairo_region_t* region, const RECT& rc) {
  if (Empty(rc)) return;
  const cairo_rectangle_int_t r{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
  cairo_region_union_rectangle(region, &r);
}

// The display list kept by looking only at what changed must equal a walk
// over the whole tree with every look computed afresh.
void CheckAgainstWalk(CPwNode* w, const WindowPicture& pic, std::int64_t now, bool bGrey, const RECT& full,
                      const RECT& rootLay) {
  std::unordered_map<const CPwNode*, Item> walked;
  Painter walker(nullptr, now, bGrey);
  walker.m_bKeepMarks = true;  // the check takes nobody's mark
  walker.m_bWalkAll = true;
  walker.Collect(w, 0, POINT{0, 0}, full, 1.0, &rootLay, nullptr, true, &walked);
  bool bSame = walked.size() == pic.items.size();
  const CPwNode* odd = nullptr;
  for (const auto& [node, item] : walked) {
    auto it = pic.items.find(node);
    if (it == pic.items.end() || !Same(it->second.rc, item.rc) || it->second.hash != item.hash) {
      bSame = false;
      odd = node;
      break;
    }
  }
  if (bSame) return;
  std::fprintf(stderr, "pw paint: the display list of \"%ls\" differs from a walk at \"%ls\"\n",
               w->m_strName.c_str(), odd ? odd->m_strName.c_str() : L"");
  std::abort();
}

// The chain's alpha of a listed element, multiplied from the root down as a
// walk does.
double ChainAlpha(const CPwNode* n) {
  std::vector<const CPwNode*> chain;
  for (const CPwNode* p = n; p; p = p->Parent()) chain.push_back(p);
  double dAlpha = 1.0;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) dAlpha *= (*it)->m_nAlpha / 255.0;
  return dAlpha;
}

// n's alpha moved (above 0 before and after): n and its listed subtree take
// the new chain's alpha, and those whose blend changed are repainted.
void Reblend(WindowPicture& pic, CPwNode* n, cairo_region_t* region) {
  auto it = pic.items.find(n);
  if (it == pic.items.end()) return;
  std::vector<std::pair<CPwNode*, double>> todo{{n, ChainAlpha(n)}};
  while (!todo.empty()) {
    const auto [node, dAlpha] = todo.back();
    todo.pop_back();
    auto found = pic.items.find(node);
    if (found == pic.items.end()) continue;
    Item& item = found->second;
    if (item.dAlpha != dAlpha) {
      item.dAlpha = dAlpha;
      const std::uint64_t hash = HashOfItem(item);
      if (hash != item.hash) AddRect(region, item.rc);
      item.hash = hash;
    }
    for (CPwNode* c : node->Children())
      if (pic.items.count(c)) todo.emplace_back(c, dAlpha * (c->m_nAlpha / 255.0));
  }
}

void PaintWindow(CPwNode* w, WindowPicture& pic) {
  if (!WindowShown(w)) {
    pic.Drop();
    return;
  }
  // The whole tree is drawn: its whole pending layout runs first.
  if (w->LayoutPending() && w->m_nUpdateDepth == 0) PwRunLayout(w);
  const RECT root = w->RootRect();
  const SIZE layoutSize{root.right - root.left, root.bottom - root.top};
  const SIZE size{Util::Pw::DPI::ScaleX(layoutSize.cx), Util::Pw::DPI::ScaleY(layoutSize.cy)};
  if (size.cx <= 0 || size.cy <= 0 || std::int64_t(size.cx) * size.cy > kMaxDecodedPixels) {
    pic.Drop();
    return;
  }
  if (!pic.surface || size.cx != pic.size.cx || size.cy != pic.size.cy) {
    pic.Drop();
    pic.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
    if (cairo_surface_status(pic.surface) != CAIRO_STATUS_SUCCESS) {
      pic.Drop();
      return;
    }
    pic.size = size;
    pic.bFull = true;
  }
  const RECT full{0, 0, size.cx, size.cy};
  const std::int64_t now = UiLoop::Instance().Now();
  const bool bGrey = WindowGrey(w);
  const RECT rootLay{0, 0, layoutSize.cx, layoutSize.cy};
  Renderer& r = R();
  Painter collector(nullptr, now, bGrey);
  cairo_region_t* region = cairo_region_create();
  // Nothing moved, appeared or vanished since the last walk and no look
  // outside one element changed: only the elements told about, and those
  // that move with the clock, are looked at again.
  const bool bSame = !pic.bFull && pic.nLookEpoch == r.nLookEpoch && pic.nStructureEpoch == PwStructureEpoch() &&
                     pic.dScale == Scale();
  if (bSame) {
    for (CPwNode* n : r.fadedTaken)
      if (n->Root() == w) Reblend(pic, n, region);
    auto refresh = [&](CPwNode* n) {
      auto it = pic.items.find(n);
      if (it != pic.items.end() && collector.Refresh(n, &it->second)) AddRect(region, it->second.rc);
    };
    for (CPwNode* n : r.taken)
      if (n->Root() == w) refresh(n);
    for (CPwNode* n : pic.animated) {
      if (r.taken.count(n)) continue;
      auto it = pic.items.find(n);
      if (it != pic.items.end() && collector.Tick(n, &it->second)) AddRect(region, it->second.rc);
    }
    if (r.bCheck) CheckAgainstWalk(w, pic, now, bGrey, full, rootLay);
  } else {
    std::unordered_map<const CPwNode*, Item> items;
    const bool bAll = pic.nLookEpoch != r.nLookEpoch;
    ++r.work.nWalks;
    collector.Collect(w, 0, POINT{0, 0}, full, 1.0, &rootLay, &pic.items, bAll, &items);
    if (pic.bFull) AddRect(region, full);
    for (const auto& [node, item] : items) {
      auto old = pic.items.find(node);
      if (old == pic.items.end()) {
        ++const_cast<CPwNode*>(node)->m_nListed;
        AddRect(region, item.rc);
      } else if (!Same(old->second.rc, item.rc) || old->second.hash != item.hash) {
        AddRect(region, old->second.rc);
        AddRect(region, item.rc);
      }
    }
    for (const auto& [node, item] : pic.items) {
      if (items.count(node)) continue;
      --const_cast<CPwNode*>(node)->m_nListed;
      AddRect(region, item.rc);
    }
    pic.items = std::move(items);
    pic.animated.clear();
    for (const auto& [node, item] : pic.items)
      if (item.bAnimated) pic.animated.push_back(const_cast<CPwNode*>(node));
    pic.nLookEpoch = r.nLookEpoch;
    pic.nStructureEpoch = PwStructureEpoch();
    pic.dScale = Scale();
  }
  r.bAnimated = r.bAnimated || !pic.animated.empty();
  for (const RECT& rc : pic.pending) AddRect(region, Intersect(rc, full));
  pic.pending.clear();
  pic.bFull = false;
  if (cairo_region_is_empty(region)) {
    cairo_region_destroy(region);
    return;
  }

  cairo_t* cr = cairo_create(pic.surface);
  std::vector<RECT> dirty;
  for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    dirty.push_back(RECT{r.x, r.y, r.x + r.width, r.y + r.height});
  }
  cairo_clip(cr);
  // What lies under a window that paints no background of its own.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  Painter painter(cr, now, bGrey);
  painter.m_region = region;
  painter.Paint(w, POINT{0, 0}, full, 1.0, &rootLay, region);
  cairo_destroy(cr);
  cairo_surface_flush(pic.surface);
  if (bGrey)
    for (const RECT& rc : dirty) PwDesaturate(pic.surface, rc);
  cairo_region_destroy(region);
  ++pic.report.nRepaints;
  r.work.nPainted += long(painter.m_painted.size());
  pic.report.dirty = std::move(dirty);
  pic.report.painted = std::move(painter.m_painted);
}

void RequestPaint() {
  Renderer& r = R();
  if (r.bPainting) return;
  r.bRequested = true;
  if (r.bHooked) return;
  r.bHooked = true;
  UiLoop::Instance().AddIdleHook([] {
    Renderer& rr = R();
    const std::int64_t now = UiLoop::Instance().Now();
    // Animations move with the loop clock: paint again when it moved.
    if (!rr.bRequested && !(rr.bAnimated && now != rr.nAnimatedAt)) return;
    PwPaintPending();
  });
}

CPwNode* WindowNode(IPwElement* p) {
  CPwNode* n = NodeOf(p);
  return n && n->IsWindowKind() && !n->Parent() ? n : nullptr;
}

}  // namespace

void PwPaintPending() {
  Renderer& r = R();
  if (r.bPainting) return;
  struct Guard {
    bool& b;
    explicit Guard(bool& f) : b(f) { b = true; }
    ~Guard() { b = false; }
  } guard(r.bPainting);
  r.bRequested = false;
  r.bAnimated = false;
  r.nAnimatedAt = UiLoop::Instance().Now();
  r.taken.clear();
  r.taken.swap(r.changed);
  for (CPwNode* n : r.taken) n->m_bInChanged = false;
  r.fadedTaken.clear();
  r.fadedTaken.swap(r.faded);
  const std::vector<CPwNode*> roots = PwWindowRoots();
  const std::uint64_t nPass = ++r.nPass;
  for (CPwNode* root : roots) {
    if (!root->IsWindowKind() || !root->Alive()) continue;
    auto found = r.windows.find(root);
    // A window never shown has no picture to draw or drop.
    if (found == r.windows.end() && !WindowShown(root)) continue;
    if (found == r.windows.end()) found = r.windows.emplace(root, std::make_unique<WindowPicture>()).first;
    WindowPicture& slot = *found->second;
    slot.nPass = nPass;
    const bool bHad = slot.surface != nullptr;
    CComPtr<IPwElement> keep(root->Self());
    ++r.work.nWindows;
    PaintWindow(root, slot);
    if (!bHad && slot.surface) slot.nShown = ++r.nShownCount;
  }
  for (auto it = r.windows.begin(); it != r.windows.end();)
    it = it->second->nPass == nPass ? std::next(it) : r.windows.erase(it);
  r.taken.clear();
  r.fadedTaken.clear();
  // A 901 listener may have changed the tree again: that waits for the next turn.
}

cairo_surface_t* PwWindowPicture(IPwElement* pWindow) {
  CPwNode* w = WindowNode(pWindow);
  if (!w) return nullptr;
  PwPaintPending();
  auto it = R().windows.find(w);
  return it == R().windows.end() ? nullptr : it->second->surface;
}

bool PwWriteWindowPicture(IPwElement* pWindow, const std::string& path) {
  cairo_surface_t* s = PwWindowPicture(pWindow);
  return s && PwWritePng(s, path);
}

std::vector<CComPtr<IPwElement>> PwPaintedWindows() {
  PwPaintPending();
  std::vector<std::pair<std::uint64_t, CPwNode*>> shown;
  for (const auto& [node, pic] : R().windows)
    if (pic->surface) shown.emplace_back(pic->nShown, const_cast<CPwNode*>(node));
  std::sort(shown.begin(), shown.end());
  std::vector<CComPtr<IPwElement>> out;
  for (const auto& [order, node] : shown) out.emplace_back(node->Public());
  return out;
}

cairo_surface_t* PwRenderElement(IPwElement* pElement) {
  CPwNode* n = NodeOf(pElement);
  if (!n || !n->VisibleChain()) return nullptr;
  if (CPwNode* root = n->Root(); root->LayoutPending() && root->m_nUpdateDepth == 0) PwRunLayout(root);
  const RECT win = n->WindowRect();
  const RECT dev = ToDevice(RECT{0, 0, win.right - win.left, win.bottom - win.top});
  if (Empty(dev) || std::int64_t(dev.right) * dev.bottom > kMaxDecodedPixels) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, dev.right, dev.bottom);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_t* cr = cairo_create(s);
  cairo_region_t* region = cairo_region_create();
  AddRect(region, dev);
  // Drawn as if the element stood at the surface's corner.
  const RECT lay = n->LayoutRect();
  const RECT own{0, 0, win.right - win.left, win.bottom - win.top};
  Painter painter(cr, UiLoop::Instance().Now(), false);
  painter.m_region = region;
  painter.Paint(n, POINT{-lay.left, -lay.top}, dev, 1.0, n->Parent() ? nullptr : &own, region);
  cairo_region_destroy(region);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

PwPaintReport PwLastPaint(IPwElement* pWindow) {
  CPwNode* w = WindowNode(pWindow);
  auto it = w ? R().windows.find(w) : R().windows.end();
  return it == R().windows.end() ? PwPaintReport{} : it->second->report;
}

PwPaintWork PwPaintWorkDone() { return R().work; }

void PwInvalidateElement(CPwNode* pNode) {
  if (!pNode) return;
  CPwNode* root = pNode->Root();
  auto it = R().windows.find(root);
  if (it != R().windows.end() && it->second->surface && pNode->VisibleChain()) {
    RECT rc = pNode == root ? RECT{0, 0, it->second->size.cx, it->second->size.cy} : ToDevice(pNode->WindowRect());
    it->second->pending.push_back(rc);
  }
  RequestPaint();
}

void PwInvalidateWindowPicture(CPwNode* pWindow) {
  if (!pWindow) return;
  auto it = R().windows.find(pWindow);
  if (it != R().windows.end()) it->second->bFull = true;
  RequestPaint();
}

void PwPaintRequested() {
  ++R().nLookEpoch;
  RequestPaint();
}

void PwLookChanged(CPwNode* pNode) {
  if (pNode) {
    pNode->m_bLookDirty = true;
    // Only an element some window shows is looked at again by itself; any
    // other comes into view through a walk, which looks at it anyway.
    if (pNode->m_nListed && !pNode->m_bInChanged) {
      R().changed.insert(pNode);
      pNode->m_bInChanged = true;
    }
  }
  RequestPaint();
}

void PwAlphaChanged(CPwNode* pNode, LONG nOldAlpha) {
  if (!pNode) return;
  if ((nOldAlpha <= 0) != (pNode->m_nAlpha <= 0)) {
    PwStructureChanged();
  } else if (nOldAlpha != pNode->m_nAlpha && pNode->m_nListed) {
    R().faded.insert(pNode);
  }
  RequestPaint();
}

void PwForgetLook(CPwNode* pNode) {
  Renderer& r = R();
  if (pNode->m_bInChanged) r.changed.erase(pNode);
  if (!r.taken.empty()) r.taken.erase(pNode);
  if (!r.faded.empty()) r.faded.erase(pNode);
  if (!r.fadedTaken.empty()) r.fadedTaken.erase(pNode);
  if (!pNode->m_nListed) return;
  // Where it was shown is repainted on the next turn.
  for (auto& [window, pic] : r.windows) {
    auto it = pic->items.find(pNode);
    if (it == pic->items.end()) continue;
    pic->pending.push_back(it->second.rc);
    pic->items.erase(it);
    std::erase(pic->animated, pNode);
  }
  pNode->m_nListed = 0;
}

}  // namespace lx::plat
