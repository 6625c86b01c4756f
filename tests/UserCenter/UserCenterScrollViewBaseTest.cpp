// The user-center scroll base: a wheel up at the top and a wheel down with a
// shown bar tell the client after 100 ms, one notification for a burst; a
// scroll change tells down or top by the position when there are at least
// 65 pixels to scroll.
#include "UserCenter/UserCenterScrollViewBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "pw/PwKinds.h"
#include "pw/PwUtil.h"
#include "scrivo/LogSink.h"
#include "tallow/MivoCommand.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "vantor/ObserverService.h"

using lx::plat::UiLoop;

namespace {

using Texts = std::vector<std::wstring>;

class UserCenterScrollViewBaseTest : public lx::testing::VideoStoreFixture {
 protected:
  // A view 200 high over content of contentHeight, scrolled to y.
  void MakeView(LONG contentHeight, LONG y) {
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwScrollView), __uuidof(IPwScrollView), &m_spView.p)));
    ASSERT_TRUE(SUCCEEDED(m_spView->Create(m_spHostFrame, nullptr)));
    m_spView->SetAnchor(L"TOPLEFT");
    m_spView->SetSize(300, 200);
    CComPtr<IPwFrame> spContent;
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spContent.p)));
    ASSERT_TRUE(SUCCEEDED(spContent->Create(m_spView, nullptr)));
    spContent->SetAnchor(L"TOPLEFT");
    spContent->SetSize(300, contentHeight);
    lx::plat::PwLayoutNow();
    m_spView->SetScrollPos(0, y);
    lx::plat::PwLayoutNow();
  }
  Texts Topics(std::size_t from) {
    Texts out;
    const auto topics = lx::plat::SentTopics();
    for (std::size_t i = from; i < topics.size(); ++i) out.push_back(topics[i].topic);
    return out;
  }
  CComPtr<IPwScrollView> m_spView;
};

TEST_F(UserCenterScrollViewBaseTest, WheelsAndScrollChangesTellTheClientOnceABurst) {
  struct Case {
    const char* name;
    LONG content;
    LONG y;
    std::vector<int> wheels;  // deltas, 50 ms apart; empty: one scroll change
    Texts topics;
  };
  const Case cases[] = {
      {"up at 5", 1000, 5, {120}, {L"ListViewScrollTop"}},
      {"up at 6", 1000, 6, {120}, {}},
      {"up without a bar", 100, 0, {120}, {L"ListViewScrollTop"}},
      {"down with a bar", 1000, 300, {-120}, {L"ListViewScrollDown"}},
      {"down without a bar", 100, 0, {-120}, {}},
      {"two downs 50 ms apart", 1000, 300, {-120, -120}, {L"ListViewScrollDown"}},
      {"change, 65 to scroll, at 6", 265, 6, {}, {L"ListViewScrollDown"}},
      {"change, 65 to scroll, at 5", 265, 5, {}, {L"ListViewScrollTop"}},
      {"change, 64 to scroll", 264, 6, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeView(c.content, c.y);
    CUserCenterScrollViewBase base;
    base.Init(m_spView, L"test");
    const std::size_t from = lx::plat::SentTopics().size();
    if (c.wheels.empty()) {
      base.OnScrollViewChange();
      base.OnScrollViewChange();
    }
    for (std::size_t i = 0; i < c.wheels.size(); ++i) {
      if (i) UiLoop::Instance().Advance(50);
      base.OnPwMsg_MouseWheel(c.wheels[i]);
    }
    UiLoop::Instance().Advance(99 - (c.wheels.size() > 1 ? 50 : 0));
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_TRUE(Topics(from).empty());
    UiLoop::Instance().Advance(1);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(Topics(from), c.topics);
    // The timer went with its notification: nothing more later.
    UiLoop::Instance().Advance(500);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(Topics(from), c.topics);
    m_spView->Destroy();
    m_spView.Release();
  }
}

// The teardown disconnects and closes the timer service without stopping
// each timer: a pending one ends with the service, unlogged, and tells
// nothing. A timer that fires is stopped with its log line.
TEST_F(UserCenterScrollViewBaseTest, APendingTimerEndsWithTheTeardownAndTellsNothing) {
  MakeView(1000, 300);
  lx::plat::LogCapture log;
  const std::size_t from = lx::plat::SentTopics().size();
  const std::size_t armed = lx::plat::GetCommandHubState().armedTimers;
  {
    CUserCenterScrollViewBase base;
    base.Init(m_spView, L"test");
    base.OnPwMsg_MouseWheel(-120);
    EXPECT_EQ(lx::plat::GetCommandHubState().armedTimers, armed + 1);
  }
  EXPECT_EQ(log.Count(L"[CUserCenterScrollViewBase::StopTimer] KillTimer lTimerID="), 0u);
  EXPECT_EQ(lx::plat::GetCommandHubState().armedTimers, armed);
  UiLoop::Instance().Advance(500);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(Topics(from).empty());
  {
    CUserCenterScrollViewBase base;
    base.Init(m_spView, L"test");
    base.OnPwMsg_MouseWheel(-120);
    UiLoop::Instance().Advance(100);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(log.Count(L"[CUserCenterScrollViewBase::StopTimer] KillTimer lTimerID="), 1u);
    EXPECT_EQ(Topics(from), Texts{L"ListViewScrollDown"});
  }
  m_spView->Destroy();
  m_spView.Release();
}

}  // namespace
