// The image static's "qrcode://" sources: the text they carry, the symbol
// decoded for them and the code the element shows, read back by a scanner.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "CustomControls/LxImageStatic.h"
#include "CustomControls/QrCodeEncoder.h"
#include "ColumnSupport/ElementHelpers.h"
#include "ImageTestSupport.h"
#include "QrScanSupport.h"
#include "com/Text.h"

namespace {

// What a scanner reads in the w x h region at (x, y) of the surface.
std::string ScanRegion(cairo_surface_t* s, int x0, int y0, int w, int h) {
  // A quiet zone of white around the region, as a printed code has.
  const int q = 16, W = w + 2 * q, H = h + 2 * q;
  // The buffer starts all white and the loop overwrites just the inner part, so 16 white pixels
  // remain on all four sides: a 160 x 160 region becomes a 192 x 192 picture.
  std::vector<unsigned char> gray(std::size_t(W) * H, 0xFF);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = imgtest::PixelOf(s, x0 + x, y0 + y);
      // The weights 0.3, 0.59 and 0.11 add up to 1, so the grey value stays within a byte; alpha
      // is ignored.
      gray[std::size_t(y + q) * W + x + q] = static_cast<unsigned char>(((p >> 16) & 0xFF) * 0.3 +
                                                                          ((p >> 8) & 0xFF) * 0.59 + (p & 0xFF) * 0.11);
    }
  return qrtest::ScanGray(gray, W, H);
}

TEST(LxImageStaticQrTest, TheTextOfASource) {
  struct Case {
    const wchar_t* source;
    const wchar_t* expected;
  };
  // A '?' before the first name is optional, '&' ends the value and percent escapes are read as
  // UTF-8 bytes, so %E4%BD%A0 gives U+4F60. The scheme is matched by case, and a missing or empty
  // url value gives an empty text.
  const Case cases[] = {
      {L"qrcode://?url=https%3A%2F%2Fa.test%2Fx%3Fy%3D1", L"https://a.test/x?y=1"},
      {L"qrcode://url=plain&size=3", L"plain"},
      {L"qrcode://size=3", L""},
      {L"qrcode://url=", L""},
      {L"http://a.test/?url=abc", L""},
      {L"QRCODE://url=abc", L""},
      {L"qrcode://url=%E4%BD%A0%E5%A5%BD", L"\u4F60\u597D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.source));
    EXPECT_EQ(std::wstring(c.expected), LxDetail::QrCodeText(c.source));
  }
}

TEST(LxImageStaticQrTest, OnePixelPerModuleOfTheUtf8Text) {
  const std::wstring text = L"https://a.test/\u4F60\u597D";
  std::shared_ptr<SkiaEx::SkiaBitmapEx> spQr = LxDetail::MakeQrBitmap(text);
  ASSERT_TRUE(spQr && spQr->GetBitmap());
  auto spEncoder = std::make_unique<CQrCodeEncoder>();
  const std::string utf8 = lx::WideToUtf8(text);
  // The expected symbol is encoded here from the UTF-8 bytes. MakeQrBitmap has to end up with the
  // same symbol, so a change to the arguments on one side shows as a size or module mismatch. The
  // size and modules are read after Encode has answered 1.
  ASSERT_EQ(1, spEncoder->Encode(0, 0, 1, -1, utf8.c_str(), int(utf8.size())));
  const int n = spEncoder->m_nSymbolSize;
  std::shared_ptr<SkiaBitmap> sp = spQr->GetBitmap();
  ASSERT_EQ(n, sp->Width());
  ASSERT_EQ(n, sp->Height());
  int nMismatch = 0;
  // The modules are indexed column first, [x][y], while the bitmap is stored row by row; a swap
  // would compare the symbol with its mirror image.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      nMismatch += sp->Pixels()[y * n + x] != (spEncoder->m_byModules[x][y] ? 0xFF000000u : 0xFFFFFFFFu);
  EXPECT_EQ(0, nMismatch);
  // A text too long for any symbol: no bitmap.
  EXPECT_FALSE(LxDetail::MakeQrBitmap(std::wstring(8000, L'x'))->GetBitmap());
}

// The address sanitizer's allocation hooks (absent in a plain build).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));
// Per thread, because the hook runs on whichever thread allocates; blocks taken by other threads
// do not reach this test's maximum.
thread_local bool t_bWatching = false;
thread_local std::size_t t_nLargest = 0;
// Runs inside the allocator, so it must not allocate itself.
void NoteAllocation(const volatile void*, std::size_t nSize) {
  if (t_bWatching && nSize > t_nLargest) t_nLargest = nSize;
}
void NoteFree(const volatile void*) {}

TEST(LxImageStaticQrTest, TheEncoderTakesNoHeapBlock) {
  // The hook function is a weak symbol: without the sanitizer its address is null, and the test is
  // skipped instead of failing to link.
  if (!__sanitizer_install_malloc_and_free_hooks) GTEST_SKIP() << "needs the address sanitizer's hooks";
  // A function-local static installs the hooks once per process, even when the test is repeated;
  // they stay installed, and the flag decides what counts.
  static const bool bHooked = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) != 0;
  ASSERT_TRUE(bHooked);
  t_nLargest = 0;
  t_bWatching = true;
  std::shared_ptr<SkiaEx::SkiaBitmapEx> spQr = LxDetail::MakeQrBitmap(L"https://a.test/x");
  // Watching ends before the assertions, so that what the test framework allocates is not counted.
  t_bWatching = false;
  ASSERT_TRUE(spQr && spQr->GetBitmap());
  // Far smaller blocks (the text, the bitmap) than the encoder's fixed arrays.
  EXPECT_LT(t_nLargest, sizeof(CQrCodeEncoder));
}

class LxImageStaticQrPaintTest : public imgtest::PaintFixture {
 protected:
  void TearDown() override {
    // The element is destroyed and released before the base fixture takes down the host it was
    // created under.
    if (m_spImage) m_spImage->Destroy();
    m_spImage.Release();
    PaintFixture::TearDown();
  }
  ILxImageStatic* Make(RECT rc) {
    EXPECT_TRUE(CreateLxImageStatic(&m_spImage.p));
    m_spImage->Create(m_spHost, nullptr);
    Place(m_spImage, rc);
    return m_spImage;
  }
  CComPtr<ILxImageStatic> m_spImage;
};

TEST_F(LxImageStaticQrPaintTest, TheElementShowsACodeThatReadsBack) {
  ILxImageStatic* p = Make(RECT{20, 20, 180, 180});
  const wchar_t* szSource = L"qrcode://?url=https%3A%2F%2Fpay.lumenfold.test%2Forder%3Fid%3D42%26k%3D%E7%A5%A8";
  p->SetSource(CComBSTR(szSource));
  Settle();
  std::shared_ptr<CLxImageDecoder> spDecoder = static_cast<CLxImageStatic*>(p)->GetDecoder();
  ASSERT_TRUE(spDecoder);
  const DecodeResult r = spDecoder->TryGetResult();
  EXPECT_TRUE(r.bDecoded);
  EXPECT_TRUE(r.bQrCode);
  ASSERT_TRUE(r.spBitmap && r.spBitmap->GetBitmap());
  const int n = r.spBitmap->GetBitmap()->Width();
  EXPECT_LE(n, 160) << "never enlarged by the decode";
  EXPECT_EQ(n, r.spBitmap->GetBitmap()->Height());
  // Enlarged pixel by pixel: only black and white on the screen.
  cairo_surface_t* s = lx::plat::PwWindowPicture(m_spWindow);
  int nGrey = 0;
  // Every third pixel is sampled, 54 x 54 points over the 160 x 160 element. Smooth scaling would
  // leave grey pixels along the module borders.
  for (int y = 20; y < 180; y += 3)
    for (int x = 20; x < 180; x += 3) {
      const std::uint32_t px = imgtest::PixelOf(s, x, y);
      nGrey += px != 0xFF000000u && px != 0xFFFFFFFFu;
    }
  EXPECT_EQ(0, nGrey);
  EXPECT_EQ("https://pay.lumenfold.test/order?id=42&k=\xE7\xA5\xA8", ScanRegion(s, 20, 20, 160, 160));
}

TEST_F(LxImageStaticQrPaintTest, ASourceWithoutItsTextDecodesNothing) {
  ILxImageStatic* p = Make(RECT{0, 0, 100, 100});
  p->SetSource(CComBSTR(L"qrcode://size=100"));
  Settle();
  // Starts as TRUE so that the check fails if IsDecoded leaves it unwritten.
  BOOL bDecoded = TRUE;
  p->IsDecoded(&bDecoded);
  EXPECT_FALSE(bDecoded);
  const DecodeResult r = static_cast<CLxImageStatic*>(p)->GetDecoder()->TryGetResult();
  EXPECT_FALSE(r.bQrCode);
  EXPECT_FALSE(r.spBitmap);
  EXPECT_EQ(0xFFFFFFFFu, At(50, 50));
}

}  // namespace
