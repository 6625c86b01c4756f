// Texts measured by the face that paints them: sizes against pango's own
// layout of the same face, size and weight, elements sized from them, ink
// that stays inside the measured box, and cut texts that end with "…".
#include "pw/PwPaintText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "PwPaintSupport.h"
#include "PwTestSupport.h"
#include "com/Text.h"
#include "pw/PwKindsImpl.h"
#include "pw/PwPaint.h"
#include "pw/PwNode.h"
#include "pw/PwSlots.h"
#include "pw/PwText.h"

using namespace pwtest;
using lx::plat::PwTextLook;

namespace {

class PwPaintTextTest : public PwFixture {
 protected:
  void SetUp() override {
    PwFixture::SetUp();
    lx::plat::PwFontConfigFile();
    m_map = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(m_map), 96.0);
    m_context = pango_font_map_create_context(m_map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(m_context, options);
    cairo_font_options_destroy(options);
  }
  void TearDown() override {
    g_object_unref(m_context);
    g_object_unref(m_map);
    PwFixture::TearDown();
  }

  // pango's layout of the text in that face, wrapped at wrap (0: one line).
  PangoLayout* Layout(const std::wstring& text, const char* face, double points, int weight, int wrap) {
    PangoLayout* layout = pango_layout_new(m_context);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, face);
    pango_font_description_set_size(desc, static_cast<gint>(points * PANGO_SCALE + 0.5));
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(weight));
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    const std::string utf8 = lx::WideToUtf8(text);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    if (wrap > 0) {
      pango_layout_set_width(layout, wrap * PANGO_SCALE);
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    return layout;
  }

  PangoFontMap* m_map = nullptr;
  PangoContext* m_context = nullptr;
};

LONG Ceil(int units) { return (units + PANGO_SCALE - 1) / PANGO_SCALE; }

// The rightmost column with ink, -1 for none.
LONG RightmostInk(cairo_surface_t* s) {
  const LONG cx = cairo_image_surface_get_width(s), cy = cairo_image_surface_get_height(s);
  for (LONG x = cx - 1; x >= 0; --x)
    for (LONG y = 0; y < cy; ++y)
      if (PixelAt(s, x, y) >> 24) return x;
  return -1;
}

struct Case {
  const wchar_t* text;
  const char* face;
  double points;
  int weight;
  int lines, wrap;  // lines 1: one line; else at most lines (0: all) wrapped at wrap
};

const Case kCases[] = {
    {L"第10集", "Microsoft YaHei", 9, 400, 1, 0},
    {L"VS", "Microsoft YaHei", 13.5, 700, 1, 0},
    {L"未开始", "Microsoft YaHei", 9, 400, 1, 0},
    {L"明星19", "Microsoft YaHei", 10.5, 400, 1, 0},
    {L"MV 精选", "Microsoft YaHei", 15, 700, 1, 0},
    {L"玩家00", "Microsoft YaHei", 9, 400, 1, 0},
    {L"更新至12集", "Microsoft YaHei", 9, 400, 1, 0},
    {L"刷新", "Microsoft YaHei", 9, 400, 1, 0},
    {L"网络修复", "Microsoft YaHei", 9, 400, 1, 0},
    {L"展开影集", "Microsoft YaHei", 10.5, 500, 1, 0},
    {L"Hello World", "Tahoma", 9, 400, 1, 0},
    {L"Hello World", "Tahoma", 9, 700, 1, 0},
    {L"WWWWWWWW iiiiiiii", "Arial", 12, 400, 1, 0},
    {L"宋体的文字", "SimSun", 12, 400, 1, 0},
    {L"一段很长的中文简介会在给定的宽度折成几行", "Microsoft YaHei", 11, 800, 2, 168},
    {L"一段很长的中文简介会在给定的宽度折成几行", "Microsoft YaHei", 11, 400, 0, 100},
    {L"A long Latin title that wraps at the line width", "Microsoft YaHei", 9, 400, 3, 120},
    {L"two\nlines", "Microsoft YaHei", 9, 400, 0, 0},
    {L"abcdefghij", "Microsoft YaHei", 9, 400, 1, 30},  // one line: cut at the width
    {L"abcdefghij", "Microsoft YaHei", 9, 400, 5, 30},  // no more lines than needed
};

TEST_F(PwPaintTextTest, ATextMeasuresAsPangoLaysItOutInItsFaceSizeAndWeight) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text) + " " + c.face + " " + std::to_string(c.points) + " " +
                 std::to_string(c.weight));
    PangoLayout* layout = Layout(c.text, c.face, c.points, c.weight, c.lines == 1 ? 0 : c.wrap);
    const int count = pango_layout_get_line_count(layout);
    const int shown = c.lines > 0 ? std::min(count, c.lines) : count;
    int width = 0, bottom = 0;
    for (int i = 0; i < shown; ++i) {
      PangoRectangle logical;
      pango_layout_line_get_extents(pango_layout_get_line_readonly(layout, i), nullptr, &logical);
      width = std::max(width, logical.width);
    }
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    for (int i = 0; i < shown; ++i) {
      PangoRectangle line;
      pango_layout_iter_get_line_extents(it, nullptr, &line);
      bottom = line.y + line.height;
      pango_layout_iter_next_line(it);
    }
    pango_layout_iter_free(it);
    g_object_unref(layout);
    // One line is as high as the face's line with Chinese glyphs in it.
    if (c.lines == 1 && count == 1) {
      PangoLayout* faceLine = Layout(L"0\u4e07", c.face, c.points, c.weight, 0);
      PangoRectangle logical;
      pango_layout_get_extents(faceLine, nullptr, &logical);
      g_object_unref(faceLine);
      bottom = std::max(bottom, logical.height);
    }
    LONG expectedWidth = Ceil(width);
    if (c.wrap > 0) expectedWidth = std::min<LONG>(expectedWidth, c.wrap);

    PwTextLook look;
    look.strFace = lx::Utf8ToWide(c.face);
    look.dPoints = c.points;
    look.nWeight = c.weight;
    const SIZE measured = lx::plat::PwMeasureTextLook(c.text, look, c.wrap, c.lines);
    EXPECT_EQ(expectedWidth, measured.cx);
    EXPECT_EQ(Ceil(bottom), measured.cy);
    if (c.lines == 1) {
      EXPECT_GT(measured.cx, 0);
    }

    // A static of that font grows to the measure.
    auto root = Make<IPwFrame>(nullptr, L"root");
    root->SetSize(800, 400);
    auto text = Make<IPwStatic>(root, L"t");
    CComPtr<IPwFont> font;
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFont), __uuidof(IPwFont), &font));
    font->SetFaceName(look.strFace.c_str());
    font->SetFontSize(c.points);
    font->SetWeight(c.weight);
    text->SetFont(font);
    text->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    text->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    text->SetSlot(PwSlot::StaticLines, PwSlotValue::MakeInt(c.lines));
    if (c.wrap) text->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(c.wrap));
    text->SetText(c.text);
    SIZE s{};
    text->GetSize(&s);
    EXPECT_EQ(measured, s);
    root->Destroy();

    // Drawn in a box of the measured size and more room, no ink lies beyond it.
    if (c.lines == 1 && c.wrap == 0) {
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, measured.cx + 40, measured.cy);
      cairo_t* cr = cairo_create(surface);
      lx::plat::PwDrawText(cr, c.text, look, RECT{0, 0, measured.cx + 40, measured.cy});
      cairo_destroy(cr);
      const LONG ink = RightmostInk(surface);
      EXPECT_GE(ink, measured.cx / 2);
      EXPECT_LT(ink, measured.cx);
      cairo_surface_destroy(surface);
    }
  }
}

// The lowest row with ink in columns [x0, x1), -1 for none.
LONG LowestInk(cairo_surface_t* s, LONG x0, LONG x1) {
  const LONG cy = cairo_image_surface_get_height(s);
  for (LONG y = cy - 1; y >= 0; --y)
    for (LONG x = x0; x < x1; ++x)
      if (PixelAt(s, x, y) >> 24) return y;
  return -1;
}

TEST_F(PwPaintTextTest, OneLineOfAFontStandsAsHighWithOrWithoutChineseGlyphs) {
  struct Look {
    const char* face;
    double points;
    int weight;
  };
  const Look looks[] = {{"Microsoft YaHei", 15, 400}, {"Microsoft YaHei", 9, 400}, {"Tahoma", 10.5, 500},
                        {"Microsoft YaHei", 12, 700}};
  // Digits alone, then with Chinese glyphs after them: the digits share a baseline.
  const std::pair<const wchar_t*, const wchar_t*> pairs[] = {
      {L"95", L"95\u4e07"}, {L"634", L"634\u89c6\u9891"}, {L"VS", L"VS\u672a\u5f00\u59cb"}};
  for (const Look& l : looks) {
    PwTextLook look;
    look.strFace = lx::Utf8ToWide(l.face);
    look.dPoints = l.points;
    look.nWeight = l.weight;
    for (const auto& [plain, mixed] : pairs) {
      SCOPED_TRACE(std::string(l.face) + " " + std::to_string(l.points) + " " + lx::WideToUtf8(mixed));
      const SIZE a = lx::plat::PwMeasureTextLook(plain, look, 0, 1);
      const SIZE b = lx::plat::PwMeasureTextLook(mixed, look, 0, 1);
      EXPECT_EQ(a.cy, b.cy);
      EXPECT_GT(b.cx, a.cx);
      // Several lines keep pango's own line heights.
      EXPECT_LT(lx::plat::PwMeasureTextLook(plain, look, 0, 0).cy, lx::plat::PwMeasureTextLook(mixed, look, 0, 0).cy);
      for (const LONG align : {LONG(0), LONG(lx::plat::PwAlign_VCenter), LONG(lx::plat::PwAlign_Bottom)}) {
        SCOPED_TRACE(align);
        look.nAlign = align;
        LONG lowest[2];
        for (int i = 0; i < 2; ++i) {
          cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, b.cx + 10, a.cy + 12);
          cairo_t* cr = cairo_create(surface);
          lx::plat::PwDrawText(cr, i ? mixed : plain, look, RECT{0, 4, b.cx + 10, 4 + a.cy + (align == 0 ? 0 : 8)});
          cairo_destroy(cr);
          lowest[i] = LowestInk(surface, 0, a.cx - 1);
          cairo_surface_destroy(surface);
        }
        EXPECT_GT(lowest[0], 4);
        // pango sets a mixed line's baseline by its share of each face: within a pixel.
        EXPECT_LE(std::abs(lowest[0] - lowest[1]), 1);
      }
      look.nAlign = 0;
    }
  }
}

// Arial's digits advance 1139/2048 of an em (each laid on whole pixels): a
// cell a layout sized for two of them holds them with the room it planned.
TEST_F(PwPaintTextTest, ArialDigitsTakeArialsWidths) {
  for (double points : {10.0, 13.0, 18.0}) {
    SCOPED_TRACE(points);
    PwTextLook look;
    look.strFace = L"Arial";
    look.dPoints = points;
    look.nWeight = 500;
    const LONG digit = std::lround(1139.0 / 2048 * points * 96 / 72);
    EXPECT_NEAR(lx::plat::PwMeasureTextLook(L"0123456789", look, 0, 1).cx, 10 * digit, 1);
  }
}

TEST_F(PwPaintTextTest, TheDefaultFaceMeasureIsTheLayoutsFaceAtThatSize) {
  for (const Case& c : kCases) {
    if (std::string(c.face) != "Microsoft YaHei" || c.weight != 400) continue;
    SCOPED_TRACE(lx::WideToUtf8(c.text));
    PwTextLook look;
    look.dPoints = c.points;
    EXPECT_EQ(lx::plat::PwMeasureTextLook(c.text, look, c.wrap, c.lines),
              lx::plat::PwMeasureText(c.text, c.points, c.wrap, c.lines));
  }
}

TEST_F(PwPaintTextTest, ABoundedTextIsCutWithAnEllipsisOnlyWhereItIsAsked) {
  struct Cut {
    const wchar_t* text;
    LONG width;
    int lines;
    bool ellipsis;
  };
  const Cut cuts[] = {
      {L"一个放不下的很长的标题", 80, 1, true},
      {L"一个放不下的很长的标题", 80, 1, false},
      {L"A title too long for its box", 90, 1, true},
      {L"一段很长的中文简介会在给定的宽度折成好几行才能放下", 100, 2, true},
      {L"短", 80, 1, true},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(lx::WideToUtf8(c.text) + (c.ellipsis ? " with ellipsis" : " cut"));
    PwTextLook look;
    look.argb = 0xFF000000;
    look.nLines = c.lines;
    look.bEllipsis = c.ellipsis;
    const LONG height = 60;
    cairo_surface_t* drawn = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width, height);
    cairo_t* cr = cairo_create(drawn);
    lx::plat::PwDrawText(cr, c.text, look, RECT{0, 0, c.width, height});
    cairo_destroy(cr);

    // pango's own rendering of that cut.
    PangoLayout* layout = Layout(c.text, "Microsoft YaHei", 9, 400, c.lines == 1 ? 0 : c.width);
    if (c.ellipsis) {
      pango_layout_set_width(layout, c.width * PANGO_SCALE);
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      if (c.lines > 1) pango_layout_set_height(layout, -c.lines);
    }
    cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width, height);
    cairo_t* ecr = cairo_create(expected);
    pango_cairo_update_context(ecr, m_context);
    pango_layout_context_changed(layout);
    // One line stands on the face's line: its baseline where the face's
    // line with Chinese glyphs has it.
    if (c.lines == 1) {
      PangoLayout* faceLine = Layout(L"0\u4e07", "Microsoft YaHei", 9, 400, 0);
      PangoRectangle face, own;
      pango_layout_get_extents(faceLine, nullptr, &face);
      pango_layout_get_extents(layout, nullptr, &own);
      if (face.height > own.height)
        cairo_move_to(ecr, 0, std::max(0, pango_layout_get_baseline(faceLine) - pango_layout_get_baseline(layout)) /
                                  double(PANGO_SCALE));
      g_object_unref(faceLine);
    }
    pango_cairo_show_layout(ecr, layout);
    cairo_destroy(ecr);
    const bool cut = pango_layout_is_ellipsized(layout);
    g_object_unref(layout);

    LONG differ = 0;
    for (LONG y = 0; y < height; ++y)
      for (LONG x = 0; x < c.width; ++x) differ += PixelAt(drawn, x, y) != PixelAt(expected, x, y);
    EXPECT_EQ(0, differ);
    EXPECT_EQ(c.ellipsis && std::wstring(c.text) != L"短", cut);
    cairo_surface_destroy(drawn);
    cairo_surface_destroy(expected);
  }
}

TEST_F(PwPaintTextTest, AButtonSizedFromItsCaptionHoldsItsIconAndTheWholeCaption) {
  auto root = Make<IPwFrame>(nullptr, L"root");
  root->SetSize(800, 400);
  struct ButtonCase {
    const wchar_t* caption;
    const wchar_t* icon;
  };
  const ButtonCase cases[] = {
      {L"刷新", nullptr},
      {L"网络修复", L"@lumenkitres:VideoStorePanel\\errorPage\\netrepair_normal.svg"},
      {L"展开影集", L"@lumenkitres:VideoStorePanel\\MovieAlbum\\expandalbumnormal.svg"},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.caption));
    auto button = Make<IPwButton>(root, L"b");
    CComPtr<IPwFont> font;
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFont), __uuidof(IPwFont), &font));
    font->SetFontSize(10.5);
    font->SetWeight(500);
    button->SetButtonFont(font);
    button->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    button->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    button->SetCaption(c.caption, 1);
    SIZE icon{};
    if (c.icon) {
      CComPtr<IPwImageBrush> brush;
      ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &brush));
      brush->SetPath(c.icon);
      button->SetStateIcon(PwButton_Normal, brush);
      icon = lx::plat::PwPictureSize(c.icon);
      ASSERT_GT(icon.cx, 0);
    }
    PwTextLook look;
    look.dPoints = 10.5;
    look.nWeight = 500;
    const SIZE caption = lx::plat::PwMeasureTextLook(c.caption, look, 0, 1);
    SIZE s{};
    button->GetSize(&s);
    EXPECT_EQ(c.icon ? icon.cx + 4 + caption.cx : caption.cx, s.cx);
    EXPECT_EQ(std::max(icon.cy, caption.cy), s.cy);
    button->Destroy();
  }
  root->Destroy();
}

// pango's own size of a case: the widest of its shown lines and the bottom of
// the last one, the width cut at the wrap.
SIZE PangoSize(PangoContext* context, const Case& c) {
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, c.face);
  pango_font_description_set_size(desc, static_cast<gint>(c.points * PANGO_SCALE + 0.5));
  pango_font_description_set_weight(desc, static_cast<PangoWeight>(c.weight));
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  const std::string utf8 = lx::WideToUtf8(c.text);
  pango_layout_set_text(layout, utf8.c_str(), -1);
  if (c.lines != 1 && c.wrap > 0) {
    pango_layout_set_width(layout, c.wrap * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  const int count = pango_layout_get_line_count(layout);
  const int shown = c.lines > 0 ? std::min(count, c.lines) : count;
  int width = 0, bottom = 0;
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  for (int i = 0; i < shown; ++i) {
    PangoRectangle line;
    pango_layout_iter_get_line_extents(it, nullptr, &line);
    width = std::max(width, line.x + line.width);
    bottom = line.y + line.height;
    pango_layout_iter_next_line(it);
  }
  pango_layout_iter_free(it);
  g_object_unref(layout);
  LONG cx = Ceil(width);
  if (c.wrap > 0) cx = std::min<LONG>(cx, c.wrap);
  return SIZE{cx, Ceil(bottom)};
}

// Measures are kept: asking again, in any order, after texts that differ in
// one thing only (text, face, size, weight, wrap, lines), answers for the
// text's own look each time.
TEST_F(PwPaintTextTest, AMeasureAskedAgainAnswersForItsOwnLookOnly) {
  const Case base{L"Hello World 标题", "Microsoft YaHei", 9, 400, 1, 0};
  const Case variants[] = {
      base,
      {L"Hello World 标题题", "Microsoft YaHei", 9, 400, 1, 0},
      {L"Hello World 标题", "Tahoma", 9, 400, 1, 0},
      {L"Hello World 标题", "Microsoft YaHei", 9.5, 400, 1, 0},
      {L"Hello World 标题", "Microsoft YaHei", 9, 700, 1, 0},
      {L"Hello World 标题", "Microsoft YaHei", 9, 400, 1, 40},
      {L"Hello World 标题", "Microsoft YaHei", 9, 400, 2, 40},
      {L"Hello World 标题", "Microsoft YaHei", 9, 400, 0, 40},
      {L"Hello World 标题", "Microsoft YaHei", 9, 400, 0, 60},
  };
  std::vector<SIZE> expected;
  for (const Case& c : variants) expected.push_back(PangoSize(m_context, c));
  // Each variant measures unlike the one before it, so a measure kept under a
  // key that misses what differs is seen.
  for (size_t i = 1; i < std::size(variants); ++i) EXPECT_NE(expected[i], expected[i - 1]) << i;
  auto measure = [](const Case& c) {
    PwTextLook look;
    look.strFace = lx::Utf8ToWide(c.face);
    look.dPoints = c.points;
    look.nWeight = c.weight;
    return lx::plat::PwMeasureTextLook(c.text, look, c.wrap, c.lines);
  };
  // The same through shared texts: the variants of one text share its block,
  // and a second block of the same characters answers as the first.
  const lx::plat::PwText shared(base.text), again(base.text), longer(variants[1].text);
  auto measureShared = [&](const Case& c, const lx::plat::PwText& text) {
    PwTextLook look;
    look.strFace = lx::Utf8ToWide(c.face);
    look.dPoints = c.points;
    look.nWeight = c.weight;
    return lx::plat::PwMeasureTextLook(text, look, c.wrap, c.lines);
  };
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t k = 0; k < std::size(variants); ++k) {
      const size_t i = pass == 1 ? std::size(variants) - 1 - k : k;
      SCOPED_TRACE("pass " + std::to_string(pass) + " variant " + std::to_string(i));
      EXPECT_EQ(expected[i], measure(variants[i]));
      const lx::plat::PwText& text = i == 1 ? longer : pass == 2 ? again : shared;
      EXPECT_EQ(expected[i], measureShared(variants[i], text));
    }
  }
}

// A measure keeps nothing of its text: the block goes with its last
// holder, as an element's text goes with the element. Blocks made one
// after another, each perhaps where the one before it was, measure for
// their own characters.
TEST_F(PwPaintTextTest, AMeasureKeepsNothingOfItsText) {
  PwTextLook look;
  look.strFace = L"Microsoft YaHei";
  look.dPoints = 9;
  const lx::plat::PwText text(L"正在加载，请稍候...");
  const SIZE first = lx::plat::PwMeasureTextLook(text, look, 0, 1);
  EXPECT_GT(first.cx, 0);
  EXPECT_EQ(1u, text.Holders());
  EXPECT_EQ(first, lx::plat::PwMeasureTextLook(text, look, 0, 1));
  EXPECT_EQ(1u, text.Holders());
  SIZE before{};
  for (size_t n = 1; n <= 48; ++n) {
    SCOPED_TRACE(n);
    const std::wstring chars(n, n % 2 ? L'W' : L'i');
    const lx::plat::PwText made(chars);
    const SIZE size = lx::plat::PwMeasureTextLook(made, look, 0, 1);
    EXPECT_EQ(lx::plat::PwMeasureTextLook(std::wstring_view(chars), look, 0, 1), size);
    EXPECT_NE(before, size);
    EXPECT_EQ(1u, made.Holders());
    before = size;
  }
}

}  // namespace

namespace {

// Ink of a rich static's piece: every pixel of columns [x0, x1) that is not
// the ground lies between the ground and the piece's colour (the glyphs'
// edges blend the two), and there are some.
void ExpectInkOf(cairo_surface_t* s, LONG x0, LONG x1, DWORD ground, DWORD argb) {
  const int cy = cairo_image_surface_get_height(s);
  auto channel = [](DWORD c, int shift) { return double((c >> shift) & 0xFF); };
  int ink = 0;
  double worst = 0;
  for (LONG x = x0 + 1; x < x1 - 1; ++x)
    for (int y = 0; y < cy; ++y) {
      const DWORD p = PixelAt(s, x, y);
      double dot = 0, len = 0, far = 0;
      for (int shift : {16, 8, 0}) {
        const double d = channel(p, shift) - channel(ground, shift), c = channel(argb, shift) - channel(ground, shift);
        dot += d * c;
        len += c * c;
        far = std::max(far, std::abs(d));
      }
      if (far < 40) continue;
      ++ink;
      const double t = dot / len;
      for (int shift : {16, 8, 0}) {
        const double want = channel(ground, shift) + t * (channel(argb, shift) - channel(ground, shift));
        worst = std::max(worst, std::abs(channel(p, shift) - want));
      }
    }
  EXPECT_GE(ink, 5) << "columns " << x0 << "-" << x1;
  EXPECT_LE(worst, 16) << "columns " << x0 << "-" << x1 << ": ink of another colour";
}

}  // namespace

// A rich static is one line of its runs (or links), each measured and drawn
// in its own font and colour: the element is as wide as the runs together,
// and each run's columns carry its colour, whatever the element's own.
TEST_F(PwPaintTextTest, ARichStaticDrawsEachRunInItsColourAndFontAndMeasuresTheirSum) {
  struct Run {
    const wchar_t* text;
    DWORD argb;
    double points;  // 0: the element's font
    LONG weight;
    bool bLink;     // added as a link (its colours are the three values after the first)
  };
  struct RichCase {
    const char* name;
    std::vector<Run> runs;
  };
  const RichCase cases[] = {
      {"result count", {{L"共", 0xFFEEEEEE, 10.5, 0, false}, {L"24", 0xFFFF5C38, 10.5, 0, false},
                        {L"个筛选结果", 0xFFEEEEEE, 10.5, 0, false}}},
      {"sizes and weights", {{L"开通", 0xFF30D070, 9, 0, false}, {L"会员", 0xFFFF5C38, 12, 700, false},
                             {L"观看", 0xFF4080FF, 0, 0, false}}},
      {"retry link", {{L"点击刷新数据", 0xFFA0A4A9, 0, 0, true}}},
      {"run and links", {{L"加载失败", 0xFFEEEEEE, 0, 0, false}, {L"重试", 0xFFFF5C38, 0, 0, true},
                         {L"反馈", 0xFF4080FF, 0, 0, true}}},
  };
  constexpr DWORD kGround = 0xFF141414;
  for (const RichCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = Make<IPwFrame>(nullptr, L"root");
    root->SetSize(400, 60);
    SetColor(root, kGround);
    auto rich = Make<IPwRichStaticEx>(root, L"rich");
    CComPtr<IPwFont> own;
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFont), __uuidof(IPwFont), &own));
    own->SetFontSize(11);
    rich->SetFont(own);
    // The element's own colour is black: no run may come out in it.
    rich->SetSlot(PwSlot::StaticText282, PwSlotValue::MakeInt(static_cast<LONG>(0xFF000000)));
    rich->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    rich->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    CComQIPtr<IPwRichTextRuns> runs(rich);
    ASSERT_TRUE(runs);
    std::vector<SIZE> sizes;
    SIZE sum{};
    for (const Run& r : c.runs) {
      PwTextLook look;
      look.dPoints = r.points > 0 ? r.points : 11;
      if (r.weight) look.nWeight = r.weight;
      sizes.push_back(lx::plat::PwMeasureTextLook(r.text, look, 0, 1));
      sum.cx += sizes.back().cx;
      sum.cy = std::max(sum.cy, sizes.back().cy);
      if (r.bLink) {
        const LONG colour = static_cast<LONG>(r.argb);
        ASSERT_EQ(S_OK, rich->AddLink(r.text, 0, colour, colour, colour, r.text, L"hand", 0, 0));
        continue;
      }
      PwTextRun run;
      run.text = r.text;
      run.normal = run.hover = run.pressed = r.argb;
      if (r.points > 0) {
        ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFont), __uuidof(IPwFont), &run.font));
        run.font->SetFontSize(r.points);
        if (r.weight) run.font->SetWeight(r.weight);
      }
      ASSERT_EQ(S_OK, runs->AppendTextRun(run, 0, 0));
    }
    SIZE s{};
    rich->GetSize(&s);
    EXPECT_EQ(sum, s);
    cairo_surface_t* picture = lx::plat::PwRenderElement(root);
    ASSERT_TRUE(picture);
    LONG x = 0;
    for (size_t i = 0; i < c.runs.size(); ++i) {
      SCOPED_TRACE(lx::WideToUtf8(c.runs[i].text));
      ExpectInkOf(picture, x, x + sizes[i].cx, kGround, c.runs[i].argb);
      x += sizes[i].cx;
    }
    // Nothing is drawn past the runs.
    for (LONG px = sum.cx; px < 400; ++px)
      for (LONG py = 0; py < 60; ++py) ASSERT_EQ(kGround, PixelAt(picture, px, py)) << px << "," << py;
    cairo_surface_destroy(picture);
    // A point on a link finds that link.
    auto* impl = static_cast<lx::plat::CPwRichStatic*>(rich.p);
    int link = 0;
    x = 0;
    for (size_t i = 0; i < c.runs.size(); ++i) {
      if (c.runs[i].bLink) {
        EXPECT_EQ(link++, impl->LinkAt(x + sizes[i].cx / 2, sum.cy / 2)) << i;
      }
      x += sizes[i].cx;
    }
    root->Destroy();
  }
}

namespace {

// The box holding every pixel unlike the ground: left, top, right, bottom
// (exclusive); all -1 for none.
RECT InkBox(cairo_surface_t* s, DWORD ground) {
  RECT box{-1, -1, -1, -1};
  const LONG cx = cairo_image_surface_get_width(s), cy = cairo_image_surface_get_height(s);
  for (LONG y = 0; y < cy; ++y)
    for (LONG x = 0; x < cx; ++x) {
      if (PixelAt(s, x, y) == ground) continue;
      if (box.left < 0) box = RECT{x, y, x + 1, y + 1};
      box.left = std::min(box.left, x), box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
    }
  return box;
}

// A text's inset: the text is drawn that far inside the element's edges and
// the element's size grows by it.
TEST_F(PwPaintTextTest, AStaticsInsetHoldsItsTextInsideAndGrowsItsSize) {
  constexpr DWORD kGround = 0xFF141414;
  const std::wstring kText = L"正在努力更新中...";
  struct Drawn {
    SIZE size;
    RECT ink;
  };
  auto draw = [&](const RECT& inset) {
    auto root = Make<IPwFrame>(nullptr, L"root");
    root->SetSize(300, 60);
    SetColor(root, kGround);
    auto text = Make<IPwStatic>(root, L"text");
    text->SetSlot(PwSlot::StaticText282, PwSlotValue::MakeInt(static_cast<LONG>(0xFFFFFFFF)));
    text->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    text->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    text->SetSlot(PwSlot::Inset, PwSlotValue::MakeRect(inset.left, inset.top, inset.right, inset.bottom));
    text->SetText(kText.c_str());
    Drawn d{};
    text->GetSize(&d.size);
    cairo_surface_t* picture = lx::plat::PwRenderElement(root);
    EXPECT_TRUE(picture);
    if (picture) {
      d.ink = InkBox(picture, kGround);
      cairo_surface_destroy(picture);
    }
    root->Destroy();
    return d;
  };
  const Drawn bare = draw(RECT{});
  PwTextLook look;
  const SIZE measured = lx::plat::PwMeasureTextLook(kText, look, 0, 1);
  ASSERT_EQ(measured, bare.size);
  ASSERT_GE(bare.ink.left, 0) << "the text is drawn";
  struct Case {
    const char* name;
    RECT inset;
  } cases[] = {
      {"left and top", {6, 2, 0, 0}},
      {"all four", {3, 4, 5, 6}},
      {"right and bottom only", {0, 0, 7, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Drawn d = draw(c.inset);
    EXPECT_EQ(d.size.cx, measured.cx + c.inset.left + c.inset.right);
    EXPECT_EQ(d.size.cy, measured.cy + c.inset.top + c.inset.bottom);
    EXPECT_EQ(d.ink.left, bare.ink.left + c.inset.left);
    EXPECT_EQ(d.ink.top, bare.ink.top + c.inset.top);
    EXPECT_EQ(d.ink.right, bare.ink.right + c.inset.left);
    EXPECT_EQ(d.ink.bottom, bare.ink.bottom + c.inset.top);
  }
}

}  // namespace

namespace {

// How a text's part is repainted: straight onto the surface, or inside a
// group pushed under the part's clip and blended back (an element with
// alpha), under a scale to device pixels.
struct RepaintCase {
  const wchar_t* text;
  double points;
  DWORD argb;
  LONG nLines;
  RECT box;   // the text's box, user units
  RECT part;  // the repainted part, device pixels
  bool bGroup;
  double scale;
};

constexpr DWORD kGround = 0xFF1F1F1F;

void PaintGround(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0x1F / 255.0, 0x1F / 255.0, 0x1F / 255.0);
  cairo_paint(cr);
}

// The ground and the text over it, clipped to part (device pixels) when given.
void PaintTextOver(cairo_t* cr, const RepaintCase& c, const RECT* part) {
  cairo_save(cr);
  if (part) {
    cairo_rectangle(cr, part->left, part->top, part->right - part->left, part->bottom - part->top);
    cairo_clip(cr);
  }
  if (c.bGroup) cairo_push_group(cr);
  PaintGround(cr);
  cairo_scale(cr, c.scale, c.scale);
  PwTextLook look;
  look.dPoints = c.points;
  look.argb = c.argb;
  look.nLines = c.nLines;
  lx::plat::PwDrawText(cr, c.text, look, c.box);
  if (c.bGroup) {
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  }
  cairo_restore(cr);
}

}  // namespace

// A repaint of part of a text leaves every pixel as the text painted whole:
// a part whose clip cuts the glyphs, on the surface or inside a group, at
// device scale 1 and above.
TEST_F(PwPaintTextTest, APartOfATextRepaintedLooksAsTheTextPaintedWhole) {
  const wchar_t* kTitle = L"时光列车：穿越之旅";
  const RECT kBox{16, 12, 133, 32};
  const RepaintCase kRepaints[] = {
      {kTitle, 10, 0x99FFFFFF, 1, kBox, {16, 18, 56, 32}, false, 1.0},    // the lower left glyphs
      {kTitle, 10, 0x99FFFFFF, 1, kBox, {16, 18, 133, 32}, false, 1.0},   // the lower rows of all
      {kTitle, 10, 0x99FFFFFF, 1, kBox, {20, 20, 50, 30}, false, 1.0},    // a piece inside
      {kTitle, 10, 0x99FFFFFF, 1, kBox, {16, 18, 56, 32}, true, 1.0},
      {kTitle, 10, 0x99FFFFFF, 1, kBox, {20, 20, 50, 30}, true, 1.0},
      {kTitle, 10, 0xFFFFFFFF, 1, kBox, {16, 18, 56, 32}, false, 1.0},
      {kTitle, 10, 0x99FFFFFF, 1, kBox, {16, 18, 56, 32}, false, 1.25},
      {kTitle, 10, 0x99FFFFFF, 1, kBox, {30, 22, 90, 40}, true, 1.5},
      {L"Agile jumpy quokka", 9, 0xCCE0E0E0, 1, kBox, {16, 16, 70, 40}, false, 1.0},
      {L"一段很长的中文简介会在给定的宽度折成几行", 11, 0x99FFFFFF, 3, RECT{16, 12, 120, 70}, {16, 30, 80, 60}, false, 1.0},
  };
  for (size_t i = 0; i < std::size(kRepaints); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const RepaintCase& c = kRepaints[i];
    const int cx = 220, cy = 120;
    cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
    cairo_surface_t* repainted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
    cairo_t* a = cairo_create(whole);
    cairo_t* b = cairo_create(repainted);
    PaintTextOver(a, c, nullptr);
    PaintTextOver(b, c, nullptr);
    PaintTextOver(b, c, &c.part);
    cairo_destroy(a);
    cairo_destroy(b);
    int ink = 0, differ = 0;
    std::string first;
    for (LONG y = 0; y < cy; ++y)
      for (LONG x = 0; x < cx; ++x) {
        const DWORD p = PixelAt(whole, x, y), q = PixelAt(repainted, x, y);
        if (p != kGround && x >= c.part.left && x < c.part.right && y >= c.part.top && y < c.part.bottom) ++ink;
        if (p == q) continue;
        if (!differ++) first = std::to_string(x) + "," + std::to_string(y);
      }
    EXPECT_GT(ink, 10) << "the part holds no text";
    EXPECT_EQ(differ, 0) << "first at " << first;
    cairo_surface_destroy(whole);
    cairo_surface_destroy(repainted);
  }
}
