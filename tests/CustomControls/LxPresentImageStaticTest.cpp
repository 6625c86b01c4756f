// The video surface: creation, the presentation size it asks for, frames
// kept opaque with a repaint that never outlives the element, and its own
// message.
#include "CustomControls/LxPresentImageStatic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "ColumnSupport/ElementHelpers.h"
#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Each test gets its own root frame. SetUp brings the base fixture up before the frame is created,
// and TearDown takes them down in the reverse order.
class LxPresentImageStaticTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spRoot));
    m_spRoot->Create(nullptr, nullptr);
  }
  void TearDown() override {
    // The frame is destroyed and released first, then the loop is drained, so work the test left
    // queued runs while the base fixture is still up.
    m_spRoot->Destroy();
    m_spRoot.Release();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    PlatformFixture::TearDown();
  }
  // A surface of cx x cy under the root, set up before it is placed.
  CComPtr<ILxPresentImageStatic> MakeSurface(LONG cx, LONG cy,
                                             const std::function<void(ILxPresentImageStatic*)>& setUp = {}) {
    // The setters in setUp run before Create, so a case can fix the state that the surface has
    // when it is placed. The result is null when creation fails, which is why callers assert on
    // it; a failed Create is recorded, but the surface is still returned.
    CComPtr<ILxPresentImageStatic> sp;
    EXPECT_TRUE(CreateLxPresentImageStatic(&sp.p));
    if (!sp) return sp;
    sp->SetSize(cx, cy);
    if (setUp) setUp(sp);
    EXPECT_EQ(S_OK, sp->Create(m_spRoot, nullptr));
    return sp;
  }
  // The sides start at -1, so a missing interface shows up as {-1, -1} and can't pass for the {0,
  // 0} that some cases expect.
  static SIZE PresentSize(ILxPresentImageStatic* p) {
    CComQIPtr<ILxVideoPresent> spPresent(p);
    int cx = -1, cy = -1;
    if (spPresent) spPresent->GetPresentSize(&cx, &cy);
    return SIZE{cx, cy};
  }

  CComPtr<IPwFrame> m_spRoot;
};

TEST_F(LxPresentImageStaticTest, PresentSizeRules) {
  struct Case {
    const char* name;
    LONG cx, cy;
    std::function<void(ILxPresentImageStatic*)> setUp;
    SIZE expected;
  };
  // With no setter called, the render width limit works out as 1280: 1920 x 1080 shrinks by
  // 1280/1920 to 1280 x 720. In fixed mode the element's size drops out and the width picks the
  // height: 864 gives 486, 1280 gives 720 and 1920 gives 1080, while 1000 is expected to give
  // height 0. Adapting replaces the element's size with the video's only when the video is taller
  // than it is wide.
  const Case cases[] = {
      {"within the render width", 640, 360, {}, {640, 360}},
      {"wider: scaled to the render width", 1920, 1080, {}, {1280, 720}},
      {"no width limit", 1920, 1080, [](ILxPresentImageStatic* p) { p->SetLimitRenderWidth(FALSE); }, {1920, 1080}},
      {"fixed 864", 640, 360,
       [](ILxPresentImageStatic* p) {
         p->SetFixedRenderSize(TRUE);
         p->SetMaxRenderWidth(864);
       },
       {864, 486}},
      {"fixed 1920", 640, 360,
       [](ILxPresentImageStatic* p) {
         p->SetFixedRenderSize(TRUE);
         p->SetMaxRenderWidth(1920);
       },
       {1920, 1080}},
      {"fixed, another width", 640, 360,
       [](ILxPresentImageStatic* p) {
         p->SetFixedRenderSize(TRUE);
         p->SetMaxRenderWidth(1000);
       },
       {1000, 0}},
      {"portrait video adapted", 640, 360,
       [](ILxPresentImageStatic* p) {
         p->SetAdaptVertical(TRUE);
         p->SetVideoSize(720, 1280);
       },
       {720, 1280}},
      {"landscape video is not", 640, 360,
       [](ILxPresentImageStatic* p) {
         p->SetAdaptVertical(TRUE);
         p->SetVideoSize(1280, 720);
       },
       {640, 360}},
      {"fixed, whatever the element's size", 0, 0,
       [](ILxPresentImageStatic* p) {
         p->SetFixedRenderSize(TRUE);
         p->SetMaxRenderWidth(1280);
       },
       {1280, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<ILxPresentImageStatic> sp = MakeSurface(c.cx, c.cy, c.setUp);
    ASSERT_TRUE(sp);
    EXPECT_EQ(c.expected, PresentSize(sp));
    sp->Destroy();
  }
}

// An element of no width gives an infinite or undefined render scale; the
// sides it would give are 0, never a number outside the product's meaning.
TEST_F(LxPresentImageStaticTest, PresentSizeOfAnElementOfNoWidth) {
  struct Case {
    const char* name;
    std::function<void(ILxPresentImageStatic*)> setUp;
    std::function<void(ILxPresentImageStatic*)> afterCreate;
    SIZE expected;
  };
  // Each surface is 0 wide and 360 high. Dividing a positive render width by 0 gives infinity and
  // 0 by 0 gives no number at all, so both sides are expected as 0, including the height, although
  // the element has one.
  const Case cases[] = {
      {"fixed, then not fixed before a paint",
       [](ILxPresentImageStatic* p) { p->SetFixedRenderSize(TRUE); },
       [](ILxPresentImageStatic* p) { p->SetFixedRenderSize(FALSE); },
       {0, 0}},
      {"fixed at render width 0, then not fixed",
       [](ILxPresentImageStatic* p) {
         p->SetFixedRenderSize(TRUE);
         p->SetMaxRenderWidth(0);
       },
       [](ILxPresentImageStatic* p) { p->SetFixedRenderSize(FALSE); },
       {0, 0}},
      {"a negative render width", [](ILxPresentImageStatic* p) { p->SetMaxRenderWidth(-1); }, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<ILxPresentImageStatic> sp = MakeSurface(0, 360, c.setUp);
    ASSERT_TRUE(sp);
    // This runs after Create and with no pump of the loop before the size is read, so the size has
    // to be right without a paint in between. The last case leaves the function empty, and calling
    // an empty std::function throws.
    if (c.afterCreate) c.afterCreate(sp);
    EXPECT_EQ(c.expected, PresentSize(sp));
    sp->Destroy();
  }
}

// The element's size counts in device pixels, also against the render width.
TEST_F(LxPresentImageStaticTest, PresentSizeCountsDevicePixels) {
  struct Case {
    const char* name;
    LONG cx, cy;
    SIZE expected;
  };
  const Case cases[] = {
      {"within the render width", 600, 300, {900, 450}},
      {"wider only in device pixels", 1000, 500, {1280, 640}},
  };
  // 144 DPI is 1.5 device pixels per unit at 96. So 600 x 300 becomes 900 x 450, under 1280, while
  // 1000 x 500 becomes 1500 x 750 and is scaled down to 1280 x 640. Compared in units, 1000 would
  // wrongly pass as within the limit.
  lx::plat::PwSetDpi(144);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<ILxPresentImageStatic> sp = MakeSurface(c.cx, c.cy);
    ASSERT_TRUE(sp);
    EXPECT_EQ(c.expected, PresentSize(sp));
    sp->Destroy();
  }
  // The DPI is not a property of the surfaces destroyed above, so it is put back separately.
  lx::plat::PwSetDpi(96);
}

TEST_F(LxPresentImageStaticTest, FramesAreKeptOpaqueAndTheRepaintNeverOutlivesTheElement) {
  CComPtr<ILxPresentImageStatic> sp = MakeSurface(320, 180);
  ASSERT_TRUE(sp);
  // The cast is unchecked; it relies on MakeSurface having created this very class. It is needed
  // to reach GetFrontImage.
  auto* pImpl = static_cast<CLxPresentImageStatic*>(sp.p);
  // The top byte is the opacity: 0x00 and 0x80 must both come out as 0xFF, with the colour bytes
  // unchanged.
  const std::uint32_t frame[] = {0x00102030u, 0x80405060u};
  CComQIPtr<ILxVideoPresent> spPresent(sp.p);
  ASSERT_TRUE(spPresent);
  EXPECT_TRUE(spPresent->PresentFrame(frame, 2, 1));
  CLxPresentImageStatic::FrontImage image = pImpl->GetFrontImage();
  EXPECT_EQ(2, image.nWidth);
  EXPECT_EQ(1, image.nHeight);
  // The capacity counts bytes: 2 x 1 pixels of 4 bytes each.
  EXPECT_EQ(8, image.nCapacity);
  EXPECT_EQ((std::vector<std::uint32_t>{0xFF102030u, 0xFF405060u}), image.pixels);
  // The latest frame wins.
  const std::uint32_t second[] = {0x01020304u};
  EXPECT_TRUE(spPresent->PresentFrame(second, 1, 1));
  EXPECT_EQ(std::vector<std::uint32_t>{0xFF020304u}, pImpl->GetFrontImage().pixels);
  // The two records swap roles: the one written now held the first frame,
  // and its block, larger than this frame needs, is kept.
  EXPECT_TRUE(spPresent->PresentFrame(second, 1, 1));
  image = pImpl->GetFrontImage();
  EXPECT_EQ(std::vector<std::uint32_t>{0xFF020304u}, image.pixels);
  // A 1 x 1 frame needs 4 bytes, so 8 shows that the first frame's block was reused; a new
  // allocation would give 4.
  EXPECT_EQ(8, image.nCapacity);
  // Repaints from the earlier frames are drained here, so that they can't stand in for the one
  // queued just before Destroy.
  lx::plat::UiLoop::Instance().PumpUntilIdle();

  sp->ClearFrames();
  EXPECT_TRUE(pImpl->GetFrontImage().pixels.empty());
  // A frame whose repaint is still queued when the element goes.
  spPresent->PresentFrame(frame, 2, 1);
  sp->Destroy();
  // Both smart pointers hold a reference, so both must go before the pump; otherwise the element
  // would still be alive when the queued repaint runs. pImpl holds no reference and must not be
  // used after this. The check is that the pump gets through.
  spPresent.Release();
  sp.Release();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
}

TEST_F(LxPresentImageStaticTest, AFrameWithoutPixelsOrPastTheBoundIsDroppedBeforeAnythingIsAllocated) {
  CComPtr<ILxPresentImageStatic> sp = MakeSurface(320, 180);
  ASSERT_TRUE(sp);
  auto* pImpl = static_cast<CLxPresentImageStatic*>(sp.p);
  CComQIPtr<ILxVideoPresent> spPresent(sp.p);
  ASSERT_TRUE(spPresent);
  // This frame is the baseline: after each dropped frame the front image must still be this pixel,
  // made opaque, in its 4-byte block.
  const std::uint32_t kept[] = {0x00ABCDEFu};
  ASSERT_TRUE(spPresent->PresentFrame(kept, 1, 1));
  // The pixels are never read for these: one byte stands for them.
  const std::uint8_t nByte = 0;
  struct Case {
    const char* what;
    const void* pBits;
    int nWidth;
    int nHeight;
  };
  // The two side cases sit one past the bound. 65536 x 65536 is 2^32 pixels, which wraps to 0 in
  // 32-bit arithmetic and would then look like a tiny frame.
  const Case cases[] = {
      {"no pixels", nullptr, 2, 2},
      {"no width", &nByte, 0, 2},
      {"negative height", &nByte, 2, -1},
      {"too wide", &nByte, CLxPresentImageStatic::kMaxFrameSide + 1, 1},
      {"too high", &nByte, 1, CLxPresentImageStatic::kMaxFrameSide + 1},
      {"past 32 bits", &nByte, 65536, 65536},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A dropped frame still returns true, so the return value can't tell it from a shown one; only
    // the front image can.
    EXPECT_TRUE(spPresent->PresentFrame(c.pBits, c.nWidth, c.nHeight));
    const CLxPresentImageStatic::FrontImage image = pImpl->GetFrontImage();
    EXPECT_EQ(std::vector<std::uint32_t>{0xFFABCDEFu}, image.pixels);
    EXPECT_EQ(4, image.nCapacity);
  }
  sp->Destroy();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
}

TEST_F(LxPresentImageStaticTest, ItsOwnMessageIsTakenOthersPassOn) {
  CComPtr<ILxPresentImageStatic> sp = MakeSurface(100, 100);
  ASSERT_TRUE(sp);
  CComQIPtr<IPwMessageHandler> spHandler(sp.p);
  ASSERT_TRUE(spHandler);
  // The same element seen as a frame, since the handler compares the sender with itself before it
  // takes the message.
  CComQIPtr<IPwFrame> spOwn(sp.p);
  tagBaseArg arg;
  arg.uMsg = 1101;
  BOOL bHandled = FALSE;
  // Starting at 7 makes the later 0 proof that the handler wrote the result.
  LRESULT lResult = 7;
  EXPECT_EQ(S_OK, spHandler->OnMessage(spOwn, &arg, &bHandled, &lResult, 0));
  EXPECT_TRUE(bHandled);
  EXPECT_EQ(0, lResult);
  // Cleared again, or the TRUE from the first call would hide what the second one does.
  bHandled = FALSE;
  spHandler->OnMessage(m_spRoot, &arg, &bHandled, &lResult, 0);
  EXPECT_FALSE(bHandled) << "another sender's message goes to the inner element";
  EXPECT_EQ(S_OK, sp->LoadProperties(nullptr));
  sp->Destroy();
}

}  // namespace
