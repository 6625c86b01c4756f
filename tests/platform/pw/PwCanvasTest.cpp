// The recording canvas and the text drawing object.
#include "pw/PwCanvas.h"

#include <cairo.h>

#include <string>

#include "pw/PwObjects.h"

#include "PwTestSupport.h"

using namespace pwtest;

namespace {

class PwCanvasTest : public PwFixture {};

TEST_F(PwCanvasTest, TextObjectDrawsItsTextWithItsFontAndColour) {
  CComPtr<IPwFont> font;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFont), __uuidof(IPwFont), &font));
  font->SetFaceName(L"Face");
  font->SetFontSize(10.5);
  font->SetWeight(500);
  // The host's kind id of the text drawing object.
  constexpr GUID kTextObject = lx::com::MakeGuid("{69AD07EA-62E0-4E59-BC30-2DA4A934A1E5}");
  CComPtr<IPwTextObject> text;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(kTextObject, kTextObject, &text));
  text->SetFont(font);
  text->SetColor(0xFFFFFFFF);
  text->SetText(L"标题");
  text->SetTextOption(3);
  CComPtr<IPwCanvas> canvas = lx::plat::PwCreateCanvas();
  const RECT rc{1, 2, 30, 40};
  EXPECT_EQ(E_POINTER, text->Draw(nullptr, &rc));
  EXPECT_EQ(E_POINTER, text->Draw(canvas, nullptr));
  ASSERT_EQ(S_OK, text->Draw(canvas, &rc));
  auto draws = lx::plat::PwCanvasDraws(canvas);
  ASSERT_EQ(1u, draws.size());
  EXPECT_EQ(lx::plat::PwCanvasDraw::Text, draws[0].kind);
  EXPECT_EQ(rc, draws[0].rc);
  EXPECT_EQ(L"标题", draws[0].strText);
  EXPECT_EQ(L"Face", draws[0].strFace);
  EXPECT_DOUBLE_EQ(10.5, draws[0].dFontSize);
  EXPECT_EQ(500, draws[0].nWeight);
  EXPECT_EQ(0xFFFFFFFFu, draws[0].argb);
  EXPECT_EQ(3, draws[0].nOption);
  // A fill needs a brush.
  EXPECT_EQ(E_POINTER, canvas->FillRectangle(nullptr, &rc, 255));
  EXPECT_EQ(1u, lx::plat::PwCanvasDraws(canvas).size());
}

}  // namespace

namespace {

// A 4 x 4 picture of one colour, written where the test can name it.
std::wstring WriteSolidPicture(const char* name, double r, double g, double b) {
  const std::string path = std::string(::testing::TempDir()) + name;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  return std::wstring(path.begin(), path.end());
}

// The colour of a pixel as 0xRRGGBB, alpha apart.
unsigned long PixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* p = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4;
  return (static_cast<unsigned long>(p[2]) << 16) | (p[1] << 8) | p[0] | (static_cast<unsigned long>(p[3]) << 24);
}

TEST_F(PwCanvasTest, PicturesDrawnOnARecordingCanvasShowWhenItIsReplayed) {
  const std::wstring red = WriteSolidPicture("canvas_red.png", 1, 0, 0);
  const std::wstring blue = WriteSolidPicture("canvas_blue.png", 0, 0, 1);
  CComPtr<IPwImageBrush> brush;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &brush));
  brush->SetPath(red.c_str());
  CComPtr<IPwCanvas> canvas = lx::plat::PwCreateCanvas();
  ASSERT_EQ(S_OK, brush->Draw(canvas, 2, 3));
  lx::plat::PwCanvasDrawPictureInRect(canvas, blue, RECT{10, 0, 18, 8}, false);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 12);
  cairo_t* cr = cairo_create(s);
  lx::plat::PwReplayCanvas(canvas, cr, POINT{1, 1}, 1.0);
  cairo_destroy(cr);
  struct Case {
    int x, y;
    unsigned long argb;
  };
  // The point draw at its natural size from (3, 4), the rectangle stretched
  // from (11, 1) to (19, 9); nothing elsewhere.
  const Case cases[] = {{3, 4, 0xFFFF0000}, {6, 7, 0xFFFF0000}, {7, 8, 0}, {2, 4, 0},
                        {11, 1, 0xFF0000FF}, {18, 8, 0xFF0000FF}, {19, 9, 0}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(PixelAt(s, c.x, c.y), c.argb) << c.x << "," << c.y;
  cairo_surface_destroy(s);
}

// A fill by colour is opaque whatever the colour's top byte holds, and
// keeps the caller's two values; it paints at once on a paint canvas and
// again when a recording is replayed.
TEST_F(PwCanvasTest, AFillByColourIsOpaqueAndKeepsTheCallersValues) {
  struct Case {
    DWORD rgb;
    LONG values[2];
  };
  const Case cases[] = {{0x29292F, {1, 0}}, {0x0029292F, {0, 7}}, {0x8029292F, {-1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rgb);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 10);
    cairo_t* cr = cairo_create(s);
    CComPtr<IPwCanvas> canvas = lx::plat::PwCreatePaintCanvas(cr, POINT{2, 1}, 1.0f, false);
    const RECT rc{1, 2, 6, 5};
    EXPECT_EQ(E_POINTER, canvas->FillColorRect(c.rgb, nullptr, c.values[0], c.values[1]));
    ASSERT_EQ(S_OK, canvas->FillColorRect(c.rgb, &rc, c.values[0], c.values[1]));
    lx::plat::PwEndPaintCanvas(canvas);
    const auto draws = lx::plat::PwCanvasDraws(canvas);
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(lx::plat::PwCanvasDraw::Fill, draws[0].kind);
    EXPECT_EQ(rc, draws[0].rc);
    EXPECT_EQ(0xFF29292Fu, draws[0].argb);
    EXPECT_EQ(255, draws[0].nAlpha);
    EXPECT_EQ(c.values[0], draws[0].nValues[0]);
    EXPECT_EQ(c.values[1], draws[0].nValues[1]);
    // Painted from (3, 3) to (8, 6), the canvas's origin added.
    EXPECT_EQ(0xFF29292Fu, PixelAt(s, 3, 3));
    EXPECT_EQ(0xFF29292Fu, PixelAt(s, 7, 5));
    EXPECT_EQ(0u, PixelAt(s, 8, 5));
    EXPECT_EQ(0u, PixelAt(s, 2, 3));
    cairo_destroy(cr);
    cairo_surface_t* replayed = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 10);
    cr = cairo_create(replayed);
    lx::plat::PwReplayCanvas(canvas, cr, POINT{0, 0}, 1.0);
    cairo_destroy(cr);
    EXPECT_EQ(0xFF29292Fu, PixelAt(replayed, 1, 2));
    EXPECT_EQ(0u, PixelAt(replayed, 6, 2));
    cairo_surface_destroy(replayed);
    cairo_surface_destroy(s);
  }
}

}  // namespace
