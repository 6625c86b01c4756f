// The recording canvas and the text drawing object.
#include "pw/PwCanvas.h"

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
  CComPtr<IPwTextObject> text;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwTextObject), __uuidof(IPwTextObject), &text));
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
