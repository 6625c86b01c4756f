// Alpha and rectangle animations on virtual time, with their end events.
#include "PwTestSupport.h"

using namespace pwtest;

namespace {

// Writes each event as "code:element", so one comparison covers code, target, order and count.
// "2:pic" is a run to the end, "3:pic" a stop before it.
class CAnimSink : public TDispatchStub<IPwAnimationEvent> {
 public:
  HRESULT OnEvent(IPwAnimation*, LONG kind, IPwElement* e) override {
    ends.push_back(std::to_wstring(kind) + L":" + NameOf(e));
    return S_OK;
  }
  std::vector<std::wstring> ends;
};

class PwAnimationTest : public PwFixture {
 protected:
  void SetUp() override {
    PwFixture::SetUp();
    // The root has no parent, so the fixture has to destroy it itself in TearDown.
    m_root = Make<IPwFrame>(nullptr, L"root");
    m_root->SetSize(400, 300);
    m_pic = Make<IPwImageStatic>(m_root, L"pic");
    m_pic->SetSize(100, 50);
    m_sink = MakeStub<CAnimSink>();
  }
  void TearDown() override {
    m_root->Destroy();
    PwFixture::TearDown();
  }
  LONG Alpha() {
    // -1 is no alpha value, so a getter that wrote nothing cannot pass for a transparent picture.
    LONG a = -1;
    m_pic->GetAlpha(&a);
    return a;
  }
  CComPtr<IPwFrame> m_root;
  CComPtr<IPwImageStatic> m_pic;
  CComPtr<CAnimSink> m_sink;
};

TEST_F(PwAnimationTest, AlphaFadeStepsOnTheLoopClockAndEndsOnce) {
  auto& loop = lx::plat::UiLoop::Instance();
  // Ten frames of ten milliseconds: 100 ms from 0 to 255.
  ASSERT_EQ(S_OK, Util::Pw::LightInLightOut(m_pic, 0, 255, 10, 10, 0, 0, 1, 1, m_sink));
  EXPECT_EQ(0, Alpha());
  loop.Advance(48);
  EXPECT_EQ(122, Alpha());  // 48 / 100 of the way
  EXPECT_TRUE(m_sink->ends.empty());
  // 118 ms in all, past the 100 ms length: the alpha must rest at 255 and not overshoot.
  loop.Advance(70);
  EXPECT_EQ(255, Alpha());
  EXPECT_EQ((std::vector<std::wstring>{L"2:pic"}), m_sink->ends);
  loop.Advance(500);
  EXPECT_EQ(1u, m_sink->ends.size());
}

TEST_F(PwAnimationTest, SlideMovesTheElementAndANewSlideReplacesTheRunningOne) {
  auto& loop = lx::plat::UiLoop::Instance();
  const RECT a{0, 0, 100, 50}, b{0, 200, 100, 250}, c{300, 0, 400, 50};
  ASSERT_EQ(S_OK, Util::Pw::SlideFrame(m_pic, a, b, 10, 20, 0, 0, 1, 1, m_sink));  // 200 ms
  // The slide covers 200 pixels in 200 ms, so after 96 ms the top is at 96 while the height stays
  // 50.
  loop.Advance(96);
  RECT rc = RectOf(m_pic);
  EXPECT_EQ(96, rc.top);
  EXPECT_EQ(50, rc.bottom - rc.top);
  // The stop event of the replaced slide arrives before this call returns, as the clock does not
  // move before the next check.
  ASSERT_EQ(S_OK, Util::Pw::SlideFrame(m_pic, b, c, 5, 20, 0, 0, 1, 1, m_sink));  // 100 ms
  EXPECT_EQ((std::vector<std::wstring>{L"3:pic"}), m_sink->ends);  // the first one stopped
  // 112 is the first multiple of 16 ms past the new slide's 100 ms.
  loop.Advance(112);
  EXPECT_EQ(c, RectOf(m_pic));
  EXPECT_EQ((std::vector<std::wstring>{L"3:pic", L"2:pic"}), m_sink->ends);
}

// A fade and a slide end with the same code; a stop before the end has its own.
TEST_F(PwAnimationTest, EveryAnimationEndsWithOneCodeAndAStopWithAnother) {
  struct Case {
    const char* name;
    bool bSlide;
    bool bStop;
    LONG expected;
  };
  const Case cases[] = {
      {"fade ends", false, false, 2},
      {"slide ends", true, false, 2},
      {"fade stopped", false, true, 3},
      {"slide stopped", true, true, 3},
  };
  auto& loop = lx::plat::UiLoop::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sink is shared by all cases, so the events of the last one must go first.
    m_sink->ends.clear();
    CComPtr<IPwAnimation> anim;
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwAnimation), __uuidof(IPwAnimation), &anim));
    anim->SetTarget(m_pic);
    const RECT a{0, 0, 100, 50}, b{10, 20, 110, 70};
    if (c.bSlide)
      anim->SetRect(&a, &b);
    else
      anim->SetAlpha(0, 255);
    anim->SetDuration(64);
    anim->SetEventSink(m_sink);
    ASSERT_EQ(S_OK, anim->Start());
    loop.Advance(32);
    if (c.bStop) anim->Stop();
    // Takes the clock to 132 ms, well past the 64 ms length, so a stopped animation that still ran
    // on would add a second event.
    loop.Advance(100);
    EXPECT_EQ((std::vector<std::wstring>{std::to_wstring(c.expected) + L":pic"}), m_sink->ends);
  }
}

TEST_F(PwAnimationTest, AnimationObjectStopsSilentlyWhenItsElementDies) {
  auto& loop = lx::plat::UiLoop::Instance();
  CComPtr<IPwAnimation> anim;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwAnimation), __uuidof(IPwAnimation), &anim));
  EXPECT_EQ(E_UNEXPECTED, anim->Start());  // nothing to animate yet
  anim->SetTarget(m_pic);
  anim->SetAlpha(255, 0);
  anim->SetDuration(100);
  anim->SetEventSink(m_sink);
  ASSERT_EQ(S_OK, anim->Start());
  loop.Advance(32);
  BOOL running = FALSE;
  anim->IsRunning(&running);
  // Proves that it was running, without which the check after Destroy would mean nothing.
  EXPECT_TRUE(running);
  m_pic->Destroy();
  anim->IsRunning(&running);
  EXPECT_FALSE(running);
  loop.Advance(200);
  // Not even the stop code 3 is sent when the element goes away.
  EXPECT_TRUE(m_sink->ends.empty());
  EXPECT_EQ(0u, loop.ArmedTimerCount());
}

// A pace in frames is that many 16 ms steps; an eased way starts slowly and
// ends on the same value at the same time.
TEST_F(PwAnimationTest, FramesAndEasingSetThePaceOfAFade) {
  struct Case {
    LONG frames, easing;
    // The first and last entries also give the fade its start and end values.
    std::vector<std::pair<std::int64_t, LONG>> alphaAt;  // after ms, alpha
  };
  const Case cases[] = {
      {10, PwEase_Linear, {{0, 0}, {48, 77}, {144, 230}, {160, 255}}},
      {12, PwEase_In, {{0, 255}, {48, 239}, {96, 191}, {176, 41}, {192, 0}}},
  };
  auto& loop = lx::plat::UiLoop::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    m_sink->ends.clear();
    CComPtr<IPwAnimation> anim;
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwAnimation), __uuidof(IPwAnimation), &anim));
    anim->SetTarget(m_pic);
    anim->SetAlpha(c.alphaAt.front().second, c.alphaAt.back().second);
    ASSERT_EQ(S_OK, anim->SetFrames(c.frames));
    ASSERT_EQ(S_OK, anim->SetEasing(c.easing));
    anim->SetEventSink(m_sink);
    ASSERT_EQ(S_OK, anim->Start());
    EXPECT_EQ(E_UNEXPECTED, anim->SetEasing(c.easing)) << "not while it runs";
    std::int64_t now = 0;
    for (const auto& [ms, alpha] : c.alphaAt) {
      // The table holds times since the start but Advance takes a step, hence the difference.
      loop.Advance(ms - now);
      now = ms;
      SCOPED_TRACE(ms);
      EXPECT_EQ(alpha, Alpha());
      // Demands both halves: no event before the last frame, and one by the time it is reached, at
      // 160 ms for 10 frames.
      EXPECT_EQ(ms < c.frames * PwAnimFrameMs, m_sink->ends.empty());
    }
  }
  // A fresh object that is not running, so the refusals come from the values alone.
  CComPtr<IPwAnimation> anim;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwAnimation), __uuidof(IPwAnimation), &anim));
  EXPECT_EQ(E_INVALIDARG, anim->SetFrames(-1));
  EXPECT_EQ(E_INVALIDARG, anim->SetEasing(7));
}

TEST_F(PwAnimationTest, ResettingTheLoopEndsRunningAnimations) {
  CComPtr<IPwAnimation> anim;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwAnimation), __uuidof(IPwAnimation), &anim));
  anim->SetTarget(m_pic);
  anim->SetAlpha(0, 255);
  anim->SetDuration(1000);
  ASSERT_EQ(S_OK, anim->Start());
  // The clock is never advanced here, so the reset alone must end the 1000 ms fade.
  lx::plat::UiLoop::Instance().Reset(true);
  // Starts as TRUE so that a getter that wrote nothing would fail the check.
  BOOL running = TRUE;
  anim->IsRunning(&running);
  EXPECT_FALSE(running);
}

}  // namespace
