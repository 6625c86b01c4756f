// Connecting the command and timer sinks to the host's objects: one
// connection, recorded and undone in balance.
#include "HostEvents/MivoCommandEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "HostEvents/MivoTimerEvent.h"
#include "tallow/CheckAdvise.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

constexpr const wchar_t* kCommandSink = L"CTestOwner::CMivoCommandEvent";
constexpr const wchar_t* kTimerSink = L"CTestOwner::CMivoTimerEvent";

class RecCommand : public CMivoCommandEvent {
 public:
  void OnNetConnectionChanged(VARIANT_BOOL vbConnected) override { log.push_back(vbConnected); }
  std::vector<int> log;
};

class RecTimer : public CMivoTimerEvent {
 public:
  void OnTimer(LONG lTimerId) override { log.push_back(lTimerId); }
  std::vector<LONG> log;
};

class MivoCommandEventTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(S_OK, GetCommuInst(&m_spCommand));
  }
  void TearDown() override {
    m_spCommand.Release();
    PlatformFixture::TearDown();
  }
  CComPtr<IMivoCommand> m_spCommand;
};

TEST_F(MivoCommandEventTest, CommandSinkConnectsOnceAndDisconnectsInBalance) {
  RecCommand sink;
  EXPECT_EQ(kUnadvisedCookie, sink.m_dwEventCookie);
  ASSERT_EQ(S_OK, sink.Advise(m_spCommand, kCommandSink));
  EXPECT_NE(kUnadvisedCookie, sink.m_dwEventCookie);
  EXPECT_EQ(E_FAIL, sink.Advise(m_spCommand, kCommandSink));
  EXPECT_EQ(1, lx::plat::AdviseBalance(kCommandSink));
  EXPECT_EQ(1u, lx::plat::GetCommandHubState().commandSinks);
  EXPECT_EQ(1u, lx::plat::GetCommandHubState().registrations);

  lx::plat::SetNetConnected(false, true);
  lx::plat::SetNetConnected(true, true);
  EXPECT_EQ(std::vector<int>({0, -1}), sink.log);

  EXPECT_EQ(S_OK, sink.Unadvise(m_spCommand, kCommandSink));
  EXPECT_EQ(kUnadvisedCookie, sink.m_dwEventCookie);
  EXPECT_EQ(S_FALSE, sink.Unadvise(m_spCommand, kCommandSink));
  EXPECT_EQ(0, lx::plat::AdviseBalance(kCommandSink));
  EXPECT_TRUE(lx::plat::UnbalancedAdvises().empty());
  EXPECT_EQ(0u, lx::plat::GetCommandHubState().commandSinks);
  EXPECT_EQ(0u, lx::plat::GetCommandHubState().registrations);

  lx::plat::SetNetConnected(false, true);
  EXPECT_EQ(2u, sink.log.size());
}

TEST_F(MivoCommandEventTest, SinkCanConnectAgainAfterDisconnecting) {
  RecCommand sink;
  ASSERT_EQ(S_OK, sink.Advise(m_spCommand, kCommandSink));
  ASSERT_EQ(S_OK, sink.Unadvise(m_spCommand, kCommandSink));
  ASSERT_EQ(S_OK, sink.Advise(m_spCommand, kCommandSink));
  lx::plat::SetNetConnected(false, true);
  EXPECT_EQ(std::vector<int>({0}), sink.log);
  ASSERT_EQ(S_OK, sink.Unadvise(m_spCommand, kCommandSink));
  EXPECT_EQ(0, lx::plat::AdviseBalance(kCommandSink));
  std::vector<lx::plat::AdviseRecord> records = lx::plat::AdviseRecords();
  ASSERT_EQ(4u, records.size());
  EXPECT_TRUE(records[0].advise);
  EXPECT_FALSE(records[1].advise);
}

TEST_F(MivoCommandEventTest, TimerSinkHearsTheTimerObject) {
  CComPtr<IMivoTimer> spTimer;
  ASSERT_EQ(S_OK, m_spCommand->GetTimerService(&spTimer));
  RecTimer sink;
  ASSERT_EQ(S_OK, sink.Advise(spTimer, kTimerSink));
  LONG lTimerId = 0;
  ASSERT_EQ(S_OK, spTimer->SetTimer(100, &lTimerId));
  lx::plat::UiLoop::Instance().Advance(200);
  EXPECT_EQ(std::vector<LONG>({lTimerId, lTimerId}), sink.log);

  ASSERT_EQ(S_OK, sink.Unadvise(spTimer, kTimerSink));
  lx::plat::UiLoop::Instance().Advance(100);
  EXPECT_EQ(2u, sink.log.size());
  spTimer->Close();
  EXPECT_EQ(0, lx::plat::AdviseBalance(kTimerSink));
}

// A connected sink refuses a second connection; no source is a bad argument.
TEST_F(MivoCommandEventTest, TimerSinkRefusesASecondAdviseAndANullSource) {
  CComPtr<IMivoTimer> spTimer;
  ASSERT_EQ(S_OK, m_spCommand->GetTimerService(&spTimer));
  RecTimer sink;
  EXPECT_EQ(E_INVALIDARG, sink.Advise(nullptr, kTimerSink));
  EXPECT_EQ(0, lx::plat::AdviseBalance(kTimerSink));
  ASSERT_EQ(S_OK, sink.Advise(spTimer, kTimerSink));
  const DWORD dwCookie = sink.m_dwEventCookie;
  EXPECT_EQ(E_FAIL, sink.Advise(spTimer, kTimerSink));
  EXPECT_EQ(E_FAIL, sink.Advise(nullptr, kTimerSink));
  EXPECT_EQ(dwCookie, sink.m_dwEventCookie);
  EXPECT_EQ(1, lx::plat::AdviseBalance(kTimerSink));
  ASSERT_EQ(S_OK, sink.Unadvise(spTimer, kTimerSink));
  spTimer->Close();
}

TEST_F(MivoCommandEventTest, SourceThatCannotBeHadLeavesTheSinkUnconnected) {
  RecCommand sink;
  EXPECT_EQ(E_POINTER, sink.Advise(static_cast<IMivoCommand*>(nullptr), kCommandSink));
  EXPECT_EQ(kUnadvisedCookie, sink.m_dwEventCookie);
  EXPECT_TRUE(lx::plat::AdviseRecords().empty());
}

}  // namespace
