// The frame-rate detector: full repaints counted per second, the median
// second, the part-second rate, and the window left alone once it goes.
#include "StorePanel/DetectFrameRateHelper.h"

#include <gtest/gtest.h>

#include "StoreTesting/VideoStoreTestSupport.h"
#include "basalt/UiLoop.h"
#include "pw/PwRepaint.h"
#include "pw/PwUtil.h"

using lx::plat::UiLoop;

namespace {

class DetectFrameRateHelperTest : public lx::testing::VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    // Larger than the window: the window's own repaints never cover it, so
    // only the notices the test sends count.
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spMeasured.p)));
    ASSERT_TRUE(SUCCEEDED(m_spMeasured->Create(m_spHostFrame, nullptr)));
    m_spMeasured->SetSize(2000, 1500);
  }
  void TearDown() override {
    m_spMeasured.Release();
    VideoStoreFixture::TearDown();
  }
  // n repaint notices of the window with a rectangle of cx by cy device pixels.
  void Paint(int n, LONG cx = 2000, LONG cy = 1500) {
    for (int i = 0; i < n; ++i) {
      RECT rc{0, 0, cx, cy};
      tagBaseArg arg;
      arg.uMsg = PwMsg::FramePainted;
      arg.nParam1 = reinterpret_cast<INT_PTR>(&rc);
      BOOL bHandled = FALSE;
      LRESULT lResult = 0;
      Util::Pw::DispatchFrameMsg(m_spWindow, &arg, &bHandled, &lResult, 0);
    }
  }
  // One whole second with n counted repaints in it.
  void Second(int n) {
    UiLoop::Instance().Advance(999);
    Paint(n);
    UiLoop::Instance().Advance(1);
  }

  CComPtr<IPwFrame> m_spMeasured;
};

TEST_F(DetectFrameRateHelperTest, TheRateIsTheMedianOfTheCompletedSeconds) {
  struct Case {
    std::vector<int> seconds;
    int expected;
  };
  for (const Case& c : {Case{{50, 20, 40}, 40}, Case{{10, 30, 20, 40}, 30}, Case{{25}, 25}}) {
    SCOPED_TRACE(c.expected);
    LxZrLogic::DetectFrameRateHelper detector(m_spMeasured);
    for (int n : c.seconds) Second(n);
    UiLoop::Instance().Advance(300);
    Paint(500);  // the part second is not counted once a second completed
    EXPECT_EQ(c.expected, detector.GetFrameRate());
  }
}

TEST_F(DetectFrameRateHelperTest, BeforeASecondCompletesTheRateIsScaledFromTheTimeSoFar) {
  LxZrLogic::DetectFrameRateHelper detector(m_spMeasured);
  EXPECT_EQ(0, detector.GetFrameRate());  // no time has passed
  UiLoop::Instance().Advance(500);
  Paint(30);
  Paint(5, 1999, 1500);  // one pixel too narrow
  Paint(5, 2000, 1499);  // one pixel too short
  EXPECT_EQ(60, detector.GetFrameRate());
}

TEST_F(DetectFrameRateHelperTest, DeviceRectanglesAreCountedInLayoutUnits) {
  lx::plat::PwSetDpi(192);
  LxZrLogic::DetectFrameRateHelper detector(m_spMeasured);
  UiLoop::Instance().Advance(250);
  Paint(10, 4000, 3000);
  Paint(10, 3998, 3000);
  EXPECT_EQ(40, detector.GetFrameRate());
}

TEST_F(DetectFrameRateHelperTest, TheWindowRepaintsEveryMillisecondWhileTheDetectorLives) {
  {
    LxZrLogic::DetectFrameRateHelper detector(m_spMeasured);
    EXPECT_TRUE(Util::Pw::GetWindowFrameNotify(m_spWindow));
    UiLoop::Instance().Advance(100);
    EXPECT_EQ(100, lx::plat::PwRepaintCount());
  }
  EXPECT_FALSE(Util::Pw::GetWindowFrameNotify(m_spWindow));
  UiLoop::Instance().Advance(100);
  EXPECT_EQ(100, lx::plat::PwRepaintCount());
  EXPECT_EQ(0u, UiLoop::Instance().ArmedTimerCount());
}

}  // namespace
