/*
 * Checks RkTimer, which arms one-shot and repeating timers, each known by its callback object and
 * id, and fires them through UiLoop. After the fixture's reset the loop's time starts at 0 and
 * moves with Advance, so the expected times are exact. Each Sink logs its name, the id and the
 * loop's time and then runs an optional function, in which tests erase, re-arm or release timers.
 * Erasing with id 0 drops all timers of that callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "com/ComPtr.h"

namespace {

using lx::plat::UiLoop;

struct Fired {
  std::string who;
  UINT id;
  std::int64_t at;
  bool operator==(const Fired&) const = default;
};

// Lets gtest print a mismatch in short form, such as a#7@300.
std::ostream& operator<<(std::ostream& os, const Fired& f) { return os << f.who << "#" << f.id << "@" << f.at; }

// A counted timer callback that records each expiry and may act in it.
class Sink : public lx::com::TComObject<Sink, IRkTimerCallback> {
 public:
  // The log and the optional flag are plain pointers and must outlive the object; the destructor
  // still writes to the flag.
  Sink(std::string name, std::vector<Fired>* log, bool* destroyed = nullptr)
      : m_name(std::move(name)), m_log(log), m_destroyed(destroyed) {}
  ~Sink() override {
    if (m_destroyed) *m_destroyed = true;
  }
  STDMETHODIMP OnTimer(UINT nTimerId) override {
    // Logged before onTimer runs, so a function that looks at log.size() already counts the
    // present call.
    m_log->push_back({m_name, nTimerId, UiLoop::Instance().Now()});
    if (onTimer) onTimer(nTimerId);
    return S_OK;
  }
  std::function<void(UINT)> onTimer;

 private:
  std::string m_name;
  std::vector<Fired>* m_log;
  bool* m_destroyed;
};

class RkTimerTest : public testing::Test {
 protected:
  void SetUp() override {
    UiLoop::Instance().Reset(true);
    // CreateInstance returns an object with one reference, and Attach takes that over without
    // adding another.
    a.Attach(Sink::CreateInstance("a", &log));
    b.Attach(Sink::CreateInstance("b", &log));
  }
  void TearDown() override {
    RkTimer::EraseTimerCallback(a, 0);
    RkTimer::EraseTimerCallback(b, 0);
    UiLoop::Instance().Reset(true);
  }

  // Declared before the two sinks that point to it, so it is destroyed after them.
  std::vector<Fired> log;
  CComPtr<Sink> a, b;
};

TEST_F(RkTimerTest, FiresInDueOrderOnlyWhenTimeAdvances) {
  ASSERT_EQ(RkTimer::SetTimeout(300, a, 1), S_OK);
  RkTimer::SetTimeout(100, b, 2);
  RkTimer::SetTimeout(100, a, 3);
  RkTimer::SetTimeout(0, b, 0);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(log, (std::vector<Fired>{{"b", 0, 0}}));
  UiLoop::Instance().Advance(99);
  EXPECT_EQ(log.size(), 1u);
  // The two steps add up to 400, yet each expiry is logged at the time it fell due. The two timers
  // due at 100 fire in the order they were armed.
  UiLoop::Instance().Advance(301);
  EXPECT_EQ(log, (std::vector<Fired>{{"b", 0, 0}, {"b", 2, 100}, {"a", 3, 100}, {"a", 1, 300}}));
  EXPECT_EQ(lx::plat::RkTimerCount(a), 0);
}

TEST_F(RkTimerTest, ArmingAnArmedIdReplacesIt) {
  RkTimer::SetTimeout(100, a, 1);
  UiLoop::Instance().Advance(50);
  RkTimer::SetTimeout(100, a, 1);  // restarts the period
  RkTimer::SetInterval(40, a, 2);
  UiLoop::Instance().Advance(10);
  RkTimer::SetTimeout(70, a, 2);  // an interval turned into one shot
  RkTimer::SetTimeout(10, b, 1);  // same id, other callback: its own timer
  UiLoop::Instance().Advance(500);
  // Set again at 50, id 1 of a falls due at 150 and not at 100. Its id 2, an interval first due at
  // 90, is replaced at 60 and fires once at 130. The timer of b, armed at 60, comes first at 70.
  EXPECT_EQ(log, (std::vector<Fired>{{"b", 1, 70}, {"a", 2, 130}, {"a", 1, 150}}));
}

TEST_F(RkTimerTest, EraseByIdAndAll) {
  for (UINT id : {1u, 2u, 3u}) RkTimer::SetTimeout(100 * id, a, id);
  RkTimer::SetTimeout(100, b, 1);
  EXPECT_EQ(RkTimer::EraseTimerCallback(a, 2), S_OK);
  EXPECT_EQ(RkTimer::EraseTimerCallback(a, 2), S_FALSE);
  EXPECT_FALSE(lx::plat::IsRkTimerArmed(a, 2));
  EXPECT_TRUE(lx::plat::IsRkTimerArmed(a, 3));
  UiLoop::Instance().Advance(150);
  EXPECT_EQ(RkTimer::EraseTimerCallback(a, 0), S_OK);  // only id 3 was left
  EXPECT_EQ(RkTimer::EraseTimerCallback(a, 0), S_FALSE);
  UiLoop::Instance().Advance(1000);
  EXPECT_EQ(log, (std::vector<Fired>{{"a", 1, 100}, {"b", 1, 100}}));
  EXPECT_EQ(RkTimer::EraseTimerCallback(nullptr, 0), E_POINTER);
  EXPECT_EQ(RkTimer::SetTimeout(1, nullptr, 1), E_POINTER);
}

TEST_F(RkTimerTest, IntervalRepeatsUntilErasedInsideItsOwnCall) {
  RkTimer::SetInterval(100, a, 7);
  a->onTimer = [&](UINT id) {
    // Erased during its third call, at 300, the interval must not be queued again when the call
    // returns.
    if (log.size() == 3) RkTimer::EraseTimerCallback(a, id);
  };
  UiLoop::Instance().Advance(1000);
  EXPECT_EQ(log, (std::vector<Fired>{{"a", 7, 100}, {"a", 7, 200}, {"a", 7, 300}}));
  EXPECT_FALSE(lx::plat::IsRkTimerArmed(a, 7));
}

TEST_F(RkTimerTest, IntervalReArmedInsideItsCallKeepsTheNewArming) {
  RkTimer::SetInterval(100, a, 7);
  a->onTimer = [&](UINT id) {
    // The new period counts from the call at 100: 350, then 600, and the next at 850 lies past the
    // 700 advanced.
    if (log.size() == 1) RkTimer::SetInterval(250, a, id);
  };
  UiLoop::Instance().Advance(700);
  EXPECT_EQ(log, (std::vector<Fired>{{"a", 7, 100}, {"a", 7, 350}, {"a", 7, 600}}));
}

TEST_F(RkTimerTest, TimerErasedByAnotherTimerOfTheSameInstantNeverFires) {
  RkTimer::SetTimeout(100, a, 1);
  RkTimer::SetTimeout(100, b, 2);
  RkTimer::SetInterval(100, b, 3);
  // a was armed first, so at 100 it runs before the two timers of b that are due at the same
  // instant. The size check ends the second call early; without it each call would arm another
  // with no delay, and time would never move on.
  a->onTimer = [&](UINT) {
    if (log.size() > 1) return;
    RkTimer::EraseTimerCallback(b, 0);
    RkTimer::SetTimeout(0, a, 1);  // re-armed from its own call: fires again at once
  };
  UiLoop::Instance().Advance(600);
  EXPECT_EQ(log, (std::vector<Fired>{{"a", 1, 100}, {"a", 1, 100}}));
}

TEST_F(RkTimerTest, ArmedCallbackStaysAliveUntilFiredOrErased) {
  bool firedGone = false, erasedGone = false;
  Sink* f = Sink::CreateInstance("f", &log, &firedGone);
  Sink* e = Sink::CreateInstance("e", &log, &erasedGone);
  RkTimer::SetTimeout(100, f, 1);
  RkTimer::SetInterval(100, e, 1);
  f->Release();  // only the timers hold them now
  e->Release();
  UiLoop::Instance().Advance(50);
  EXPECT_FALSE(firedGone);
  EXPECT_FALSE(erasedGone);
  // The pointer is still valid here because the interval holds the object; this call drops the
  // last reference.
  RkTimer::EraseTimerCallback(e, 0);
  EXPECT_TRUE(erasedGone);
  UiLoop::Instance().Advance(50);
  // A one-shot timer gives up its reference once it has fired.
  EXPECT_TRUE(firedGone);
  EXPECT_EQ(log, (std::vector<Fired>{{"f", 1, 100}}));
}

TEST_F(RkTimerTest, CallbackDroppingItsLastReferenceInsideOnTimerIsSafe) {
  bool destroyed = false;
  Sink* s = Sink::CreateInstance("s", &log, &destroyed);
  RkTimer::SetInterval(10, s, 4);
  // After the erase and the release neither the timer nor the test holds the object, so the loop
  // needs a reference of its own until OnTimer returns. Otherwise the function would be destroyed
  // while it runs.
  s->onTimer = [&](UINT) {
    RkTimer::EraseTimerCallback(s, 0);
    s->Release();  // the owner lets go from inside the callback
    EXPECT_FALSE(destroyed);
  };
  UiLoop::Instance().Advance(100);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(RkTimerTest, LoopResetDropsTimersAndTheirReferences) {
  bool destroyed = false;
  Sink* s = Sink::CreateInstance("s", &log, &destroyed);
  RkTimer::SetInterval(10, s, 1);
  s->Release();
  EXPECT_FALSE(destroyed);
  // The reset drops the last reference, so s must not be used after it.
  UiLoop::Instance().Reset(true);
  EXPECT_TRUE(destroyed);
  UiLoop::Instance().Advance(100);
  EXPECT_TRUE(log.empty());
}

}  // namespace
