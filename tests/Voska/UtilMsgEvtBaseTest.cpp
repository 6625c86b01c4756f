// Timer callbacks: delivery to the owner, and late expiries after the
// owner's death answered without reaching it.
#include "UtilMsgEvtBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "basalt/UiLoop.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// The vector is borrowed and must outlive the owner, because one test reads it after the owner has
// been destroyed. With bBind false the callback object exists but has no handler, which is how a
// test gets the E_NOTIMPL answer.
class TimerOwner {
 public:
  explicit TimerOwner(std::vector<UINT>* pFired, bool bBind = true) : m_pFired(pFired) {
    if (bBind) m_timer->BindOnTimer(&TimerOwner::OnTimer);
  }
  HRESULT OnTimer(UINT nTimerId) {
    m_pFired->push_back(nTimerId);
    return S_OK;
  }
  IRkTimerCallback* Callback() { return m_timer; }

 private:
  std::vector<UINT>* m_pFired;
  CRkTimerCallbackPtr<TimerOwner> m_timer{this};
};

class UtilMsgEvtBaseTest : public lx::plat::testing::PlatformFixture {};

TEST_F(UtilMsgEvtBaseTest, TimerReachesItsOwnerWithTheArmedId) {
  std::vector<UINT> fired;
  TimerOwner owner(&fired);
  // The longer timer is armed first, so the expected {3, 7} follows expiry time and not arming
  // order. At 99 only the 50 timer is due, and one more step reaches 100.
  ASSERT_EQ(S_OK, RkTimer::SetTimeout(100, owner.Callback(), 7));
  ASSERT_EQ(S_OK, RkTimer::SetTimeout(50, owner.Callback(), 3));
  lx::plat::UiLoop::Instance().Advance(99);
  EXPECT_EQ(std::vector<UINT>({3}), fired);
  lx::plat::UiLoop::Instance().Advance(1);
  EXPECT_EQ(std::vector<UINT>({3, 7}), fired);
}

TEST_F(UtilMsgEvtBaseTest, ExpiryAfterTheOwnerIsGoneIsRefused) {
  std::vector<UINT> fired;
  auto owner = std::make_unique<TimerOwner>(&fired);
  // This extra reference keeps the callback object callable after the owner is reset.
  CComPtr<IRkTimerCallback> spHeldByFramework(owner->Callback());
  ASSERT_EQ(S_OK, RkTimer::SetTimeout(10, owner->Callback(), 1));
  owner.reset();

  // The timer service still holds the callback; its expiry reaches nobody.
  lx::plat::UiLoop::Instance().Advance(10);
  EXPECT_TRUE(fired.empty());
  // An empty log alone would not show how the call was answered, so the callback is also called
  // directly.
  EXPECT_EQ(E_UNEXPECTED, spHeldByFramework->OnTimer(2));
  EXPECT_TRUE(fired.empty());
}

TEST_F(UtilMsgEvtBaseTest, SinkAnswersByBindingState) {
  std::vector<UINT> fired;
  TimerOwner unbound(&fired, false);
  EXPECT_EQ(E_NOTIMPL, unbound.Callback()->OnTimer(1));
  TimerOwner bound(&fired);
  EXPECT_EQ(S_OK, bound.Callback()->OnTimer(4));
  EXPECT_EQ(std::vector<UINT>({4}), fired);

  void* pv = nullptr;
  EXPECT_EQ(S_OK, bound.Callback()->QueryInterface(__uuidof(IRkTimerCallback), &pv));
  static_cast<IUnknown*>(pv)->Release();
  EXPECT_EQ(E_NOINTERFACE, bound.Callback()->QueryInterface(__uuidof(IDispatch), &pv));
  // pv still held the earlier pointer, so null here proves that a refused query clears it.
  EXPECT_EQ(nullptr, pv);
}

}  // namespace
