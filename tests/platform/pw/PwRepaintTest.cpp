// Repaints of window elements: one per loop turn however often invalidated,
// announced with 943 and the rectangle in device pixels only while the
// frame-notify flag is set.
#include "pw/PwRepaint.h"

#include "PwTestSupport.h"
#include "pw/PwUtil.h"

namespace {

class CPaintRecorder : public pwtest::TDispatchStub<IPwMessageListener> {
 public:
  std::vector<RECT> painted;
  std::vector<UINT> other;
  HRESULT OnMessage(IPwElement*, tagBaseArg* a, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) override {
    if (a->uMsg == PwMsg::FramePainted)
      painted.push_back(*reinterpret_cast<const RECT*>(a->nParam1));
    else
      other.push_back(a->uMsg);
    return S_OK;
  }
  HRESULT PreMessage(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) override { return S_OK; }
};

class PwRepaintTest : public pwtest::PwFixture {
 protected:
  void SetUp() override {
    PwFixture::SetUp();
    m_spWindow = Make<IPwWindow>();
    ASSERT_EQ(S_OK, m_spWindow->Create(nullptr, nullptr));
    m_spWindow->SetSize(200, 100);
    m_spRecorder = new CPaintRecorder();
    CComQIPtr<IPwMessageSupporter>(m_spWindow)->AddMessageListener(m_spRecorder);
  }
  void TearDown() override {
    CComQIPtr<IPwMessageSupporter>(m_spWindow)->RemoveMessageListener(m_spRecorder);
    m_spWindow->Destroy();
    m_spWindow.Release();
    lx::plat::PwSetDpi(96);
    PwFixture::TearDown();
  }
  CComPtr<IPwWindow> m_spWindow;
  CComPtr<CPaintRecorder> m_spRecorder;
};

TEST_F(PwRepaintTest, OneNoticePerTurnOnlyWhileTheFlagIsSet) {
  auto& loop = lx::plat::UiLoop::Instance();
  EXPECT_EQ(S_OK, Util::Pw::InvalidateWindow(m_spWindow, 0));
  loop.PumpUntilIdle();
  EXPECT_EQ(1, lx::plat::PwRepaintCount());
  EXPECT_TRUE(m_spRecorder->painted.empty());  // repainted silently

  ASSERT_EQ(S_OK, Util::Pw::SetWindowFrameNotify(m_spWindow, TRUE));
  EXPECT_TRUE(Util::Pw::GetWindowFrameNotify(m_spWindow));
  EXPECT_EQ(S_OK, Util::Pw::InvalidateWindow(m_spWindow, 0));
  EXPECT_EQ(S_FALSE, Util::Pw::InvalidateWindow(m_spWindow, 0));
  EXPECT_EQ(S_FALSE, Util::Pw::InvalidateWindow(m_spWindow, 0));
  EXPECT_TRUE(m_spRecorder->painted.empty());  // not before the next turn
  loop.PumpUntilIdle();
  ASSERT_EQ(1u, m_spRecorder->painted.size());
  EXPECT_EQ((RECT{0, 0, 200, 100}), m_spRecorder->painted[0]);

  Util::Pw::SetWindowFrameNotify(m_spWindow, FALSE);
  Util::Pw::InvalidateWindow(m_spWindow, 0);
  loop.PumpUntilIdle();
  EXPECT_EQ(1u, m_spRecorder->painted.size());
  EXPECT_EQ(E_INVALIDARG, Util::Pw::InvalidateWindow(nullptr, 0));
}

TEST_F(PwRepaintTest, TheRectangleIsInDevicePixels) {
  lx::plat::PwSetDpi(144);
  Util::Pw::SetWindowFrameNotify(m_spWindow, TRUE);
  Util::Pw::InvalidateWindow(m_spWindow, 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(1u, m_spRecorder->painted.size());
  EXPECT_EQ((RECT{0, 0, 300, 150}), m_spRecorder->painted[0]);
}

}  // namespace
