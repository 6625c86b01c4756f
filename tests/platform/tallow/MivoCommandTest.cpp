/*
 * Exercises the command object and its timers through COM connection points, with recording sinks
 * standing in for the client. Sinks are advised first and get a cookie, then events are raised by
 * platform switches or by advancing the UI loop, and the sinks' event lists are compared. The hub
 * state read at the end of a step shows what is still connected, registered or armed. Timer events
 * arise while the loop advances, so a sink may kill or release a timer from inside its own call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "basalt/UiLoop.h"
#include "com/testing/RecordingSink.h"
#include "tallow/Tallow.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::RecordingSink;

class MivoCommandTest : public lx::plat::testing::PlatformFixture {};

TEST_F(MivoCommandTest, CommandSinksGetCookiesAndEvents) {
  CComPtr<IMivoCommand> cmd;
  ASSERT_EQ(GetCommuInst(&cmd), S_OK);
  CComPtr<IMivoCommand> again;
  GetCommuInst(&again);
  // Both calls hand out the same object, so sinks advised through one pointer are seen through the
  // other.
  EXPECT_EQ(cmd.p, again.p);

  CComPtr<RecordingSink> a, b, wrong;
  a.Attach(RecordingSink::CreateInstance(DIID__IMivoCommandEvents));
  b.Attach(RecordingSink::CreateInstance(DIID__IMivoCommandEvents));
  wrong.Attach(RecordingSink::CreateInstance(DIID__IMivoTimerEvents));
  DWORD ca = kUnadvisedCookie, cb = kUnadvisedCookie, cw = kUnadvisedCookie;
  cmd->PrepareEvents(0);
  ASSERT_EQ(AtlAdvise(cmd, a.p, DIID__IMivoCommandEvents, &ca), S_OK);
  ASSERT_EQ(AtlAdvise(cmd, b.p, DIID__IMivoCommandEvents, &cb), S_OK);
  EXPECT_NE(ca, kUnadvisedCookie);
  EXPECT_NE(ca, 0u);
  EXPECT_NE(ca, cb);
  // Only the command events live on the command object; a sink that does
  // not answer them is refused.
  EXPECT_TRUE(FAILED(AtlAdvise(cmd, wrong.p, DIID__IMivoTimerEvents, &cw)));
  // This sink answers the timer events only, so it is refused even though the connection point
  // asked for exists.
  EXPECT_TRUE(FAILED(AtlAdvise(cmd, wrong.p, DIID__IMivoCommandEvents, &cw)));

  LONG reg = 0;
  ASSERT_EQ(cmd->RegisterEventSink(ca, &reg), S_OK);
  EXPECT_GT(reg, 0);
  // Starting at 5 shows that a refused registration writes 0 to the output.
  LONG refused = 5;
  EXPECT_EQ(cmd->RegisterEventSink(kUnadvisedCookie, &refused), E_INVALIDARG);
  EXPECT_EQ(refused, 0);

  BOOL connected = FALSE;
  cmd->IsNetConnected(&connected);
  EXPECT_TRUE(connected);
  // Each change of the net state raises event 6 with the new state, so going off and on again
  // gives FALSE and then TRUE.
  lx::plat::SetNetConnected(false, true);
  cmd->IsNetConnected(&connected);
  EXPECT_FALSE(connected);
  lx::plat::SetNetConnected(true, true);
  ASSERT_EQ(a->events.size(), 2u);
  EXPECT_EQ(a->events[1].id, 6);
  ASSERT_EQ(a->events[1].args.size(), 1u);
  EXPECT_EQ(a->events[1].args[0].vt, VT_BOOL);
  EXPECT_EQ(a->events[1].args[0].boolVal, VARIANT_TRUE);
  EXPECT_EQ(a->events[0].args[0].boolVal, VARIANT_FALSE);
  EXPECT_EQ(b->events.size(), 2u);

  // Arguments arrive in their natural order.
  lx::plat::FireCommandEvent(5, {CComVariant(L"x"), CComVariant(2, VT_I2), CComVariant(3u), CComVariant(4)});
  ASSERT_EQ(a->events.back().args.size(), 4u);
  EXPECT_EQ(a->events.back().args[0].vt, VT_BSTR);
  EXPECT_EQ(a->events.back().args[3].lVal, 4);

  // The registration number and the advise cookie are given back separately, and a second try
  // fails with a different code for each.
  EXPECT_EQ(cmd->UnregisterEventSink(reg), S_OK);
  EXPECT_EQ(cmd->UnregisterEventSink(reg), E_INVALIDARG);
  EXPECT_EQ(AtlUnadvise(cmd, DIID__IMivoCommandEvents, ca), S_OK);
  EXPECT_EQ(AtlUnadvise(cmd, DIID__IMivoCommandEvents, ca), CONNECT_E_NOCONNECTION);
  // Closing is counted but does not disconnect the sinks: b still receives the event fired next.
  cmd->CloseEvents();
  lx::plat::FireCommandEvent(6, {CComVariant(true)});
  // Sink a saw two net changes and event 5 before it was unadvised, which makes 3; b also saw the
  // last event, which makes 4.
  EXPECT_EQ(a->events.size(), 3u);
  EXPECT_EQ(b->events.size(), 4u);
  auto state = lx::plat::GetCommandHubState();
  EXPECT_EQ(state.prepareCount, 1);
  EXPECT_EQ(state.closeCount, 1);
  EXPECT_EQ(state.registrations, 0u);
  EXPECT_EQ(state.commandSinks, 1u);
  AtlUnadvise(cmd, DIID__IMivoCommandEvents, cb);

  lx::plat::SetCommuInstAvailable(false);
  CComPtr<IMivoCommand> none;
  EXPECT_EQ(GetCommuInst(&none), E_FAIL);
  EXPECT_FALSE(none);
}

TEST_F(MivoCommandTest, TimerObjectsFireUntilKilled) {
  CComPtr<IMivoCommand> cmd;
  GetCommuInst(&cmd);
  CComPtr<IMivoTimer> timer;
  ASSERT_EQ(cmd->GetTimerService(&timer), S_OK);
  CComPtr<RecordingSink> sink;
  sink.Attach(RecordingSink::CreateInstance(DIID__IMivoTimerEvents));
  DWORD cookie = kUnadvisedCookie;
  ASSERT_EQ(AtlAdvise(timer, sink.p, DIID__IMivoTimerEvents, &cookie), S_OK);

  LONG slow = 0, fast = 0;
  ASSERT_EQ(timer->SetTimer(300, &slow), S_OK);
  ASSERT_EQ(timer->SetTimer(100, &fast), S_OK);
  EXPECT_GT(slow, 0);
  EXPECT_NE(slow, fast);
  LONG refused = 0;
  // A zero interval is refused, so it adds no timer to the armed count checked below.
  EXPECT_EQ(timer->SetTimer(0, &refused), E_INVALIDARG);

  // Kill the fast timer from inside its third expiry.
  int fastCount = 0;
  sink->onInvoke = [&](const RecordingSink::Event& call) {
    // The counter moves only for the fast timer, because the id is compared first.
    if (call.args[0].lVal == fast && ++fastCount == 3) timer->KillTimer(fast);
  };
  lx::plat::UiLoop::Instance().Advance(1000);
  std::vector<LONG> ids;
  for (auto& c : sink->events) {
    EXPECT_EQ(c.id, 1);
    ASSERT_EQ(c.args[0].vt, VT_I4);
    ids.push_back(c.args[0].lVal);
  }
  // The fast timer expires at 100, 200 and 300 and is then killed; the slow one expires at 300,
  // 600 and 900. At 300 the slow timer comes first, and it was also set first.
  EXPECT_EQ(ids, (std::vector<LONG>{fast, fast, slow, fast, slow, slow}));
  EXPECT_EQ(lx::plat::GetCommandHubState().armedTimers, 1u);
  // Killing a timer that is already gone is no error, only S_FALSE.
  EXPECT_EQ(timer->KillTimer(fast), S_FALSE);

  timer->Close();
  EXPECT_EQ(lx::plat::GetCommandHubState().armedTimers, 0u);
  sink->events.clear();
  lx::plat::UiLoop::Instance().Advance(1000);
  EXPECT_TRUE(sink->events.empty());
  // Closing is final: the object still answers calls but takes no new timers.
  EXPECT_EQ(timer->SetTimer(10, &refused), E_UNEXPECTED);
  AtlUnadvise(timer, DIID__IMivoTimerEvents, cookie);
}

TEST_F(MivoCommandTest, ReleasingTheTimerObjectInsideItsEventIsSafe) {
  CComPtr<IMivoCommand> cmd;
  GetCommuInst(&cmd);
  CComPtr<IMivoTimer> timer;
  cmd->GetTimerService(&timer);
  CComPtr<RecordingSink> sink;
  sink.Attach(RecordingSink::CreateInstance(DIID__IMivoTimerEvents));
  DWORD cookie = kUnadvisedCookie;
  AtlAdvise(timer, sink.p, DIID__IMivoTimerEvents, &cookie);
  LONG id = 0;
  timer->SetTimer(50, &id);
  sink->onInvoke = [&](const RecordingSink::Event&) {
    // The sink is unadvised and the timer closed before the pointer is released, since both steps
    // still need the pointer.
    AtlUnadvise(timer, DIID__IMivoTimerEvents, cookie);
    timer->Close();
    timer.Release();
  };
  lx::plat::UiLoop::Instance().Advance(500);
  // A timer of 50 left running would fire ten times in 500; closing it in the first event leaves
  // one.
  EXPECT_EQ(sink->events.size(), 1u);
  EXPECT_FALSE(timer);
  EXPECT_EQ(lx::plat::GetCommandHubState().armedTimers, 0u);
}

}  // namespace
