#include "pw/PwPaintText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "com/Bstr.h"
#include "com/Text.h"
#include "pw/PwObjects.h"
#include "pw/PwText.h"
#include "pw/Resources.h"

#ifndef LX_PW_RES_DIR
#define LX_PW_RES_DIR ""
#endif

namespace lx::plat {
namespace {

constexpr const char* kDefaultFace = "Microsoft YaHei";

// Pango contexts with fixed resolution and font options, so that a text
// looks the same whatever surface it lands on. Drawing follows the target's
// matrix; measuring has a context of its own that no surface changes, so a
// text measures the same before and after any drawing.
struct TextEngine {
  PangoFontMap* map = nullptr;
  PangoContext* context = nullptr;
  PangoLayout* layout = nullptr;
  PangoContext* measureContext = nullptr;
  PangoLayout* measureLayout = nullptr;
  cairo_font_options_t* options = nullptr;
  std::mutex lock;  // layouts measure on more than one thread

  TextEngine() {
    PwFontConfigFile();
    map = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 96.0);
    options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    context = pango_font_map_create_context(map);
    pango_cairo_context_set_font_options(context, options);
    layout = pango_layout_new(context);
    measureContext = pango_font_map_create_context(map);
    pango_cairo_context_set_font_options(measureContext, options);
    measureLayout = pango_layout_new(measureContext);
  }
};

TextEngine* g_pEngine = nullptr;

// At exit the engine's own objects go. cairo's and fontconfig's static
// caches stay: resetting them asserts while any surface or font of another
// owner is still alive, and what they hold stays reachable.
void DropEngine() {
  if (!g_pEngine) return;
  g_object_unref(g_pEngine->layout);
  g_object_unref(g_pEngine->context);
  g_object_unref(g_pEngine->measureLayout);
  g_object_unref(g_pEngine->measureContext);
  g_object_unref(g_pEngine->map);
  cairo_font_options_destroy(g_pEngine->options);
  delete g_pEngine;
  g_pEngine = nullptr;
}

TextEngine& Engine() {
  // Made on first use; a local static's start is safe on any thread and
  // then costs a test only (every measure comes here).
  static const bool made = [] {
    g_pEngine = new TextEngine();
    std::atexit(DropEngine);
    return true;
  }();
  (void)made;
  return *g_pEngine;
}

// Face, size, weight, text and line breaking of a layout; drawing and
// measuring both go through here, so a text is as wide as it is painted.
// wrapWidth <= 0 with nLines != 1: no wrapping.
void SetUpLayout(PangoLayout* layout, std::wstring_view text, const PwTextLook& look, LONG wrapWidth) {
  PangoFontDescription* desc = pango_font_description_new();
  const std::string face = look.strFace.empty() ? kDefaultFace : lx::WideToUtf8(look.strFace);
  pango_font_description_set_family(desc, face.c_str());
  pango_font_description_set_size(desc, static_cast<gint>(std::lround(look.dPoints * PANGO_SCALE)));
  pango_font_description_set_weight(desc, static_cast<PangoWeight>(std::clamp<LONG>(look.nWeight, 100, 1000)));
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);

  const std::string utf8 = lx::WideToUtf8(text);
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
  pango_layout_set_height(layout, -1);
  if (look.nLines == 1 || wrapWidth <= 0) {
    pango_layout_set_width(layout, -1);
  } else {
    pango_layout_set_width(layout, wrapWidth * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
}

LONG CeilPixels(int units) { return static_cast<LONG>((units + PANGO_SCALE - 1) / PANGO_SCALE); }

// What a measure depends on: the measuring context never changes, so the
// same text in the same face, size, weight and limits measures the same.
template <typename Text>
struct MeasureKeyOf {
  Text text, face;
  gint size;
  LONG weight, cxLimit, nMaxLines;
};
using MeasureKey = MeasureKeyOf<std::wstring>;
// A lookup views the text and the face; only a new entry copies them.
using MeasureKeyView = MeasureKeyOf<std::wstring_view>;

struct MeasureKeyHash {
  using is_transparent = void;
  template <typename Text>
  std::size_t operator()(const MeasureKeyOf<Text>& k) const {
    std::size_t h = std::hash<std::wstring_view>()(k.text);
    for (std::size_t v : {std::hash<std::wstring_view>()(k.face), std::size_t(k.size), std::size_t(k.weight),
                          std::size_t(k.cxLimit), std::size_t(k.nMaxLines)})
      h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
  }
};

struct MeasureKeyEqual {
  using is_transparent = void;
  template <typename A, typename B>
  bool operator()(const MeasureKeyOf<A>& a, const MeasureKeyOf<B>& b) const {
    return a.size == b.size && a.weight == b.weight && a.cxLimit == b.cxLimit && a.nMaxLines == b.nMaxLines &&
           std::wstring_view(a.text) == std::wstring_view(b.text) && std::wstring_view(a.face) == std::wstring_view(b.face);
  }
};

// Measures already taken (under the engine's lock); emptied when it grows
// past its bound.
constexpr std::size_t kMaxMeasures = 8192;
std::unordered_map<MeasureKey, SIZE, MeasureKeyHash, MeasureKeyEqual>& Measures() {
  static auto* measures = new std::unordered_map<MeasureKey, SIZE, MeasureKeyHash, MeasureKeyEqual>();
  return *measures;
}

// The line of a face: the height and baseline of one line that holds both
// the face's own glyphs and the fallback face's Chinese ones, so that every
// line of one font stands as high, whichever glyphs it holds.
struct FaceLine {
  int height = 0, baseline = 0;
};
FaceLine LineOfFace(PangoLayout* scratch, const PwTextLook& look) {
  using Key = std::tuple<std::wstring, gint, LONG>;
  static auto* lines = new std::map<Key, FaceLine>();
  Key key{look.strFace, static_cast<gint>(std::lround(look.dPoints * PANGO_SCALE)),
          std::clamp<LONG>(look.nWeight, 100, 1000)};
  if (auto found = lines->find(key); found != lines->end()) return found->second;
  PwTextLook one = look;
  one.nLines = 1;
  SetUpLayout(scratch, L"0\u4e07", one, 0);
  PangoRectangle logical;
  pango_layout_get_extents(scratch, nullptr, &logical);
  const FaceLine line{logical.height, pango_layout_get_baseline(scratch)};
  if (lines->size() >= 256) lines->clear();
  lines->emplace(std::move(key), line);
  return line;
}

// A laid-out text to show: its clip rectangle and pen position, user units.
struct TextShow {
  PangoLayout* layout;
  DWORD argb;
  double left, top, width, height;
  double penX, penY;
};

void ShowText(cairo_t* cr, const TextShow& t) {
  cairo_save(cr);
  cairo_rectangle(cr, t.left, t.top, t.width, t.height);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, ((t.argb >> 16) & 0xFF) / 255.0, ((t.argb >> 8) & 0xFF) / 255.0, (t.argb & 0xFF) / 255.0,
                        (t.argb >> 24) / 255.0);
  cairo_move_to(cr, t.penX, t.penY);
  pango_cairo_show_layout(cr, t.layout);
  cairo_restore(cr);
}

// cairo composites glyphs that a clip cuts otherwise than whole ones (pixels
// at a glyph's edge come out a level apart), so a repaint of part of a text
// would not match the text painted whole. A text whose rectangle the clip or
// the target cuts is painted whole onto a copy of the target under that
// rectangle, and the copy is put back through the clip. False: nothing cuts
// the rectangle, the text is to be shown directly.
bool ShowThroughCopy(cairo_t* cr, const TextShow& t) {
  cairo_surface_t* target = cairo_get_group_target(cr);  // a pushed group's surface when there is one
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(target, &sx, &sy);
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  if (sx != 1 || sy != 1 || ctm.xy != 0 || ctm.yx != 0) return false;
  double x0 = t.left, y0 = t.top, x1 = t.left + t.width, y1 = t.top + t.height;
  cairo_user_to_device(cr, &x0, &y0);
  cairo_user_to_device(cr, &x1, &y1);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const int left = int(std::floor(x0)), top = int(std::floor(y0));
  const int right = int(std::ceil(x1)), bottom = int(std::ceil(y1));
  if (right <= left || bottom <= top) return true;

  // Device space of the target's pixels.
  double dx = 0, dy = 0;
  cairo_surface_get_device_offset(target, &dx, &dy);
  const bool bInTarget = left >= -dx && top >= -dy && right <= cairo_image_surface_get_width(target) - dx &&
                         bottom <= cairo_image_surface_get_height(target) - dy;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  double c0, c1, c2, c3;
  cairo_clip_extents(cr, &c0, &c1, &c2, &c3);
  bool bInClip = false;
  if (bInTarget) {
    cairo_rectangle_list_t* rects = cairo_copy_clip_rectangle_list(cr);
    if (rects->status == CAIRO_STATUS_SUCCESS) {
      for (int i = 0; i < rects->num_rectangles && !bInClip; ++i) {
        const cairo_rectangle_t& r = rects->rectangles[i];
        bInClip = r.x <= x0 && r.y <= y0 && r.x + r.width >= x1 && r.y + r.height >= y1;
      }
    }
    cairo_rectangle_list_destroy(rects);
  }
  cairo_restore(cr);
  if (bInClip) return false;
  if (c2 <= left || c0 >= right || c3 <= top || c1 >= bottom) return true;  // nothing of it shows

  cairo_surface_t* copy = cairo_image_surface_create(cairo_image_surface_get_format(target), right - left, bottom - top);
  if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(copy);
    return false;
  }
  cairo_surface_set_device_offset(copy, -left, -top);
  cairo_t* c = cairo_create(copy);
  cairo_set_source_surface(c, target, 0, 0);
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_paint(c);
  cairo_set_operator(c, cairo_get_operator(cr));
  cairo_set_antialias(c, cairo_get_antialias(cr));
  cairo_set_matrix(c, &ctm);
  ShowText(c, t);
  cairo_destroy(c);

  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, copy, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(copy);
  return true;
}

}  // namespace

const std::string& PwFontConfigFile() {
  static const std::string file = [] {
    if (const char* env = std::getenv("FONTCONFIG_FILE"); env && *env) return std::string(env);
    std::error_code ec;
    for (const std::string& root : {CResources::Instance().Root(), std::string(LX_PW_RES_DIR)}) {
      if (root.empty()) continue;
      std::filesystem::path p = std::filesystem::path(root) / "fonts" / "fonts.conf";
      if (std::filesystem::is_regular_file(p, ec)) {
        setenv("FONTCONFIG_FILE", p.c_str(), 1);
        return p.string();
      }
    }
    return std::string();
  }();
  return file;
}

void PwApplyFont(IPwFont* pFont, PwTextLook* pLook) {
  if (!pFont || !pLook) return;
  CComBSTR bstrFace;
  if (SUCCEEDED(pFont->GetFaceName(&bstrFace))) pLook->strFace = std::wstring(lx::com::BstrView(bstrFace));
  double dSize = 0;
  if (SUCCEEDED(pFont->GetFontSize(&dSize)) && dSize > 0) pLook->dPoints = dSize;
  LONG nWeight = 0;
  if (SUCCEEDED(pFont->GetWeight(&nWeight)) && nWeight > 0) pLook->nWeight = nWeight;
}

void PwDrawText(cairo_t* cr, std::wstring_view text, const PwTextLook& look, const RECT& box) {
  const LONG cx = box.right - box.left, cy = box.bottom - box.top;
  if (text.empty() || cx <= 0 || cy <= 0 || (look.argb >> 24) == 0) return;
  TextEngine& e = Engine();
  std::lock_guard<std::mutex> hold(e.lock);
  pango_cairo_update_context(cr, e.context);
  PangoLayout* layout = e.layout;
  pango_layout_context_changed(layout);

  const LONG wrapWidth = look.nLineWidth > 0 ? std::min(look.nLineWidth, cx) : cx;
  SetUpLayout(layout, text, look, wrapWidth);
  if (look.bEllipsis) {
    // One line ends with "…" at the box's edge; more lines end with it on the last one.
    if (look.nLines == 1) pango_layout_set_width(layout, cx * PANGO_SCALE);
    else if (look.nLines > 1) pango_layout_set_height(layout, -look.nLines);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  }
  pango_layout_set_alignment(layout, (look.nAlign & PwAlign_Right)      ? PANGO_ALIGN_RIGHT
                                     : (look.nAlign & PwAlign_HCenter) ? PANGO_ALIGN_CENTER
                                                                       : PANGO_ALIGN_LEFT);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  // Only the lines the text may have.
  int shownHeight = logical.height;
  if (look.nLines > 1 && pango_layout_get_line_count(layout) > look.nLines) {
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    for (int i = 0; i < look.nLines - 1; ++i) pango_layout_iter_next_line(it);
    PangoRectangle line;
    pango_layout_iter_get_line_extents(it, nullptr, &line);
    shownHeight = (line.y + line.height) / PANGO_SCALE;
    pango_layout_iter_free(it);
  }
  // One line stands on the face's line: as high, its baseline where a
  // line with Chinese glyphs has it.
  double lift = 0;
  if (look.nLines == 1 && pango_layout_get_line_count(layout) == 1) {
    const int ownBaseline = pango_layout_get_baseline(layout);
    PangoRectangle own;
    pango_layout_get_extents(layout, nullptr, &own);
    const int ownHeight = own.height;
    const FaceLine face = LineOfFace(e.measureLayout, look);
    if (face.height > ownHeight) {
      lift = std::max(0, face.baseline - ownBaseline) / double(PANGO_SCALE);
      shownHeight = CeilPixels(face.height);
    }
  }
  double x = box.left, y = box.top;
  if (look.nLines == 1 && !look.bEllipsis) {
    if (look.nAlign & PwAlign_Right) x = box.right - logical.width;
    else if (look.nAlign & PwAlign_HCenter) x = box.left + (cx - logical.width) / 2.0;
  }
  if (look.nAlign & PwAlign_Bottom) y = box.bottom - shownHeight;
  else if (look.nAlign & PwAlign_VCenter) y = box.top + (cy - shownHeight) / 2.0;
  // A line taller than its box keeps its middle in the box.
  if (look.nLines == 1 && shownHeight > cy) y = box.top + (cy - shownHeight) / 2.0;

  const double clipHeight = look.nLines > 1 ? std::min<LONG>(cy, LONG(y - box.top) + shownHeight) : cy;
  const TextShow show{layout, look.argb, double(box.left), double(box.top), double(cx), clipHeight,
                      std::round(x), std::round(y) + lift};
  if (!ShowThroughCopy(cr, show)) ShowText(cr, show);
}

namespace {

// Under the engine's lock; out of line, so that a measure found in the
// table of shared texts costs only its lookup.
[[gnu::noinline]] SIZE MeasureLocked(TextEngine& e, std::wstring_view text, const PwTextLook& look, LONG cxLimit, LONG nMaxLines) {
  const MeasureKeyView key{text, look.strFace, static_cast<gint>(std::lround(look.dPoints * PANGO_SCALE)),
                           std::clamp<LONG>(look.nWeight, 100, 1000), cxLimit, nMaxLines};
  auto& measures = Measures();
  if (auto found = measures.find(key); found != measures.end()) return found->second;
  PangoLayout* layout = e.measureLayout;
  PwTextLook lines = look;
  lines.nLines = nMaxLines;
  SetUpLayout(layout, text, lines, cxLimit);
  pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
  // The lines shown: the first nMaxLines (one line of a single-line text;
  // a "\n" there ends what is measured, as the box cuts the rest).
  const int count = pango_layout_get_line_count(layout);
  const int shown = nMaxLines > 0 ? std::min(count, static_cast<int>(nMaxLines)) : count;
  int width = 0, bottom = 0;
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  for (int i = 0; i < shown; ++i) {
    PangoRectangle line;
    pango_layout_iter_get_line_extents(it, nullptr, &line);
    width = std::max(width, line.x + line.width);
    bottom = line.y + line.height;
    if (!pango_layout_iter_next_line(it)) break;
  }
  pango_layout_iter_free(it);
  if (count == 1 && nMaxLines == 1) bottom = std::max(bottom, LineOfFace(layout, look).height);
  LONG cx = CeilPixels(width);
  if (cxLimit > 0) cx = std::min(cx, cxLimit);
  const SIZE size{cx, CeilPixels(bottom)};
  if (measures.size() >= kMaxMeasures) measures.clear();
  measures.emplace(MeasureKey{std::wstring(key.text), std::wstring(key.face), key.size, key.weight, key.cxLimit, key.nMaxLines},
                   size);
  return size;
}

// The last measures of shared texts, one per place, found by the text's
// block instead of its characters. An entry knows its block by the block's
// serial and holds nothing of it: the text goes with its last element, and
// a later block at its address is never taken for it.
struct SharedMeasure {
  std::uint64_t serial = 0;
  std::wstring face;
  double dPoints = 0;
  LONG weight = 0, cxLimit = 0, nMaxLines = 0;
  SIZE size{};
};
constexpr std::size_t kSharedMeasures = 1024;  // a power of two

SharedMeasure& SharedMeasureFor(const PwText& text, LONG weight, LONG cxLimit, LONG nMaxLines) {
  static auto* table = new SharedMeasure[kSharedMeasures];
  std::size_t h = reinterpret_cast<std::uintptr_t>(text.c_str()) >> 4;
  h ^= std::size_t(weight) * 31 + std::size_t(cxLimit) * 131 + std::size_t(nMaxLines) * 8191;
  h ^= h >> 10;
  return table[h & (kSharedMeasures - 1)];
}

}  // namespace

SIZE PwMeasureTextLook(std::wstring_view text, const PwTextLook& look, LONG cxLimit, LONG nMaxLines) {
  if (text.empty()) return SIZE{0, 0};
  TextEngine& e = Engine();
  std::lock_guard<std::mutex> hold(e.lock);
  return MeasureLocked(e, text, look, cxLimit, nMaxLines);
}

SIZE PwMeasureTextLook(const PwText& text, const PwTextLook& look, LONG cxLimit, LONG nMaxLines) {
  if (text.empty()) return SIZE{0, 0};
  TextEngine& e = Engine();
  std::lock_guard<std::mutex> hold(e.lock);
  const LONG weight = std::clamp<LONG>(look.nWeight, 100, 1000);
  SharedMeasure& m = SharedMeasureFor(text, weight, cxLimit, nMaxLines);
  if (m.serial == text.Serial() && m.dPoints == look.dPoints && m.weight == weight && m.cxLimit == cxLimit &&
      m.nMaxLines == nMaxLines && m.face == look.strFace)
    return m.size;
  const SIZE size = MeasureLocked(e, text, look, cxLimit, nMaxLines);
  m.serial = text.Serial();
  m.face = look.strFace;
  m.dPoints = look.dPoints;
  m.weight = weight;
  m.cxLimit = cxLimit;
  m.nMaxLines = nMaxLines;
  m.size = size;
  return size;
}

}  // namespace lx::plat
