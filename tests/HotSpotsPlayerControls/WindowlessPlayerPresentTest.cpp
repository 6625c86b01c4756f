// The windowless presenter: what it answers and forwards in each of its
// states, the references it holds on the element, and frames that come from
// the player's thread while the UI thread attaches and detaches.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ColumnSupport/ElementHelpers.h"
#include "CustomControls/LxPresentImageStatic.h"
#include "HotSpotsPlayerControls/WindowlessPlayerPresent.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace {

// A video element that counts what reaches it and its references; a call
// after its last release fails the test.
class FakeVideoElement : public ILxVideoPresent {
 public:
  // The reference count starts at 0, not 1, so after a test it shows just the references the
  // presenter holds.
  explicit FakeVideoElement(int cx, int cy) : m_cx(cx), m_cy(cy) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // The output was nulled first, so a refused interface never leaves a stale pointer with the
    // caller.
    if (riid != __uuidof(IUnknown) && riid != __uuidof(ILxVideoPresent)) return E_NOINTERFACE;
    *ppv = static_cast<ILxVideoPresent*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_nRef; }
  // Nothing is deleted at zero: the tests keep these objects on the stack and read the count after
  // the last release.
  ULONG Release() override { return --m_nRef; }
  bool PresentFrame(const void* pBits, int w, int h) override {
    EXPECT_GT(m_nRef.load(), 0) << "a frame reached a released element";
    ++m_nFrames;
    // Only the address is kept, which lets a test prove that the very same buffer arrived.
    m_lastBits = pBits;
    m_lastW = w;
    m_lastH = h;
    return true;
  }
  void GetPresentSize(int* pw, int* ph) override {
    EXPECT_GT(m_nRef.load(), 0);
    *pw = m_cx;
    *ph = m_cy;
  }
  // Both counters are atomic because the threaded test changes them on the player's thread while
  // the test's own thread reads them.
  std::atomic<int> m_nRef{0};
  std::atomic<int> m_nFrames{0};
  // These are not atomic; only the single-threaded forwarding test reads them.
  const void* m_lastBits = nullptr;
  int m_lastW = 0, m_lastH = 0;
  int m_cx, m_cy;
};

// An element without the video interface.
class PlainElement : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Asking for ILxVideoPresent fails here, which is what makes this element attachable but
    // unable to take frames.
    if (riid != __uuidof(IUnknown)) return E_NOINTERFACE;
    *ppv = this;
    return S_OK;
  }
  // The counts are fixed, since the object lives on the stack and no test looks at its references.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
};

using WindowlessPlayerPresentTest = lx::testing::VideoStoreFixture;

TEST_F(WindowlessPlayerPresentTest, ItForwardsOnlyWhileAVideoElementIsAttachedAndItIsOn) {
  FakeVideoElement video(580, 326);
  PlainElement plain;
  enum Op { kAttachVideo, kAttachPlain, kAttachNull, kDetach, kOff, kOn };
  struct Case {
    const char* name;
    // The steps run in order on a presenter made with the video element. For {kOff, kAttachVideo}
    // the attach supplies an element but does not switch the presenter back on, so nothing is
    // forwarded.
    std::vector<Op> ops;
    bool forwards;
  } cases[] = {
      {"made with the video element", {}, true},
      {"a plain element is attached but unusable", {kAttachPlain}, false},
      {"the video element again after a plain one", {kAttachPlain, kAttachVideo}, true},
      {"attaching null is a detach", {kAttachNull}, false},
      {"detached", {kDetach}, false},
      {"switched off keeps the element", {kOff}, false},
      {"switched on again without a new attach", {kOff, kOn}, true},
      {"off survives an attach", {kOff, kAttachVideo}, false},
  };
  // Four bytes for each pixel of a 2 by 2 frame, 16 bytes in all.
  const unsigned char pixels[4 * 2 * 2] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* p = new CWindowlessPlayerPresent(&video);
    for (Op op : c.ops) {
      switch (op) {
        case kAttachVideo: p->Attach(&video); break;
        case kAttachPlain: p->Attach(&plain); break;
        case kAttachNull: p->Attach(nullptr); break;
        case kDetach: p->Detach(); break;
        case kOff: p->SetEnabled(FALSE); break;
        case kOn: p->SetEnabled(TRUE); break;
      }
    }
    // The video element is shared by all rows and its counter keeps growing, so each row compares
    // the difference.
    const int nFramesBefore = video.m_nFrames;
    const LxPlayer::PresentSize size = p->GetPresentSize();
    // Sent even when the size was 0 by 0, to show that the presenter itself drops the frame and
    // does not depend on the caller checking the size.
    p->PresentFrame(pixels, 2, 2);
    EXPECT_EQ(size.nWidth, c.forwards ? 580 : 0);
    EXPECT_EQ(size.nHeight, c.forwards ? 326 : 0);
    EXPECT_EQ(video.m_nFrames - nFramesBefore, c.forwards ? 1 : 0);
    if (c.forwards) {
      EXPECT_EQ(video.m_lastBits, pixels) << "the frame is handed on, not copied";
      EXPECT_EQ(video.m_lastW, 2);
    }
    // The presenter starts with one reference, its creator's, so this release returns 0 and
    // destroys it. The element must be back at 0 even in the rows that end switched off.
    EXPECT_EQ(p->Release(), 0u);
    EXPECT_EQ(video.m_nRef, 0) << "the last release lets the element go";
  }
}

TEST_F(WindowlessPlayerPresentTest, ItHoldsOneReferenceOnTheElementAndAnswersItsTwoInterfaces) {
  FakeVideoElement video(10, 10);
  auto* p = new CWindowlessPlayerPresent(nullptr);
  EXPECT_EQ(p->GetPresentSize().nWidth, 0) << "made without a target";
  p->Attach(&video);
  p->Attach(&video);
  EXPECT_EQ(video.m_nRef, 1) << "attaching twice holds one reference";
  void* pv = nullptr;
  ASSERT_EQ(p->QueryInterface(__uuidof(LxPlayer::IDibPresenter), &pv), S_OK);
  // The cast matters because the comparison is between raw addresses, and a base class may lie at
  // a different address from the whole object.
  EXPECT_EQ(pv, static_cast<LxPlayer::IDibPresenter*>(p));
  void* pu = nullptr;
  ASSERT_EQ(p->QueryInterface(__uuidof(IUnknown), &pu), S_OK);
  EXPECT_EQ(pu, pv);
  void* px = nullptr;
  EXPECT_EQ(p->QueryInterface(__uuidof(ILxVideoPresent), &px), E_NOINTERFACE);
  EXPECT_EQ(px, nullptr);
  EXPECT_EQ(p->QueryInterface(__uuidof(IUnknown), nullptr), E_POINTER);
  // One reference from creation and one from each of the two successful queries make three, so the
  // releases return 2, 1 and 0. The refused query added none.
  EXPECT_EQ(p->Release(), 2u);
  EXPECT_EQ(p->Release(), 1u);
  EXPECT_EQ(video.m_nRef, 1) << "only the last release lets go";
  EXPECT_EQ(p->Release(), 0u);
  EXPECT_EQ(video.m_nRef, 0);
}

TEST_F(WindowlessPlayerPresentTest, FramesFromThePlayersThreadNeverReachAReleasedElement) {
  FakeVideoElement first(580, 326), second(1024, 768);
  auto* p = new CWindowlessPlayerPresent(&first);
  std::atomic<bool> bStop{false};
  std::atomic<int> nSent{0};
  std::vector<unsigned char> frame(4 * 16 * 9);
  // Taken before the thread starts, so the presenter cannot go away under it; the thread gives
  // this reference back when it ends.
  p->AddRef();  // the player's reference
  std::thread player([&] {
    while (!bStop) {
      // The size and the frame are two separate calls, and the other thread may detach or switch
      // off between them. PresentFrame therefore has to check its state again and hold the element
      // while it uses it.
      const LxPlayer::PresentSize size = p->GetPresentSize();
      if (size.nWidth > 0) p->PresentFrame(frame.data(), 16, 9);
      ++nSent;
    }
    p->Release();
  });
  for (int i = 0; i < 2000; ++i) {
    // Even passes attach the first element and odd ones the second, so nearly every pass makes the
    // presenter drop one element while a frame may be on its way.
    p->Attach(i % 2 ? &second : &first);
    if (i % 7 == 0) p->Detach();
    // Multiples of 22 switch it off and the other multiples of 11 switch it on: off at 0, on at
    // 11, off at 22.
    if (i % 11 == 0) p->SetEnabled(i % 22 == 0 ? FALSE : TRUE);
  }
  // The presenter must be on with an element attached before the wait below, or no frame would
  // arrive to end it.
  p->SetEnabled(TRUE);
  p->Attach(&second);
  // Let the player present to the last element before it stops.
  while (second.m_nFrames == 0) std::this_thread::yield();
  bStop = true;
  // The counts are read only after the join, when the player's thread can no longer hold a
  // reference for a frame in progress.
  player.join();
  EXPECT_GT(nSent.load(), 0);
  EXPECT_EQ(first.m_nRef, 0);
  EXPECT_EQ(second.m_nRef, 1);
  EXPECT_EQ(p->Release(), 0u) << "the creator's reference is the last";
  EXPECT_EQ(second.m_nRef, 0);
}

TEST_F(WindowlessPlayerPresentTest, TheColumnsVideoSurfaceTakesTheFrames) {
  CComPtr<ILxPresentImageStatic> spSurface;
  // The raw member's address is passed, so the created object's reference goes straight into the
  // smart pointer, which releases it at the end of the test.
  ASSERT_TRUE(CreateLxPresentImageStatic(&spSurface.p));
  ASSERT_EQ(spSurface->Create(m_spHostFrame, nullptr), S_OK);
  spSurface->SetSize(580, 326);
  // Layout runs after SetSize and before the presenter asks, so that the surface has its size by
  // then.
  lx::plat::PwLayoutNow();
  auto* p = new CWindowlessPlayerPresent(spSurface);
  const LxPlayer::PresentSize size = p->GetPresentSize();
  EXPECT_GT(size.nWidth, 0) << "the surface asks for frames of its size";
  EXPECT_GT(size.nHeight, 0);
  p->Release();
}

}  // namespace
