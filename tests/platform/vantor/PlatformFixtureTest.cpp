#include <gtest/gtest.h>

#include "tallow/testing/PlatformFixture.h"
#include "scrivo/KiroLog.h"

namespace {

class PlatformFixtureTest : public lx::plat::testing::PlatformFixture {};

// Two tests in a row: whatever the first leaves behind, the second starts clean.
TEST_F(PlatformFixtureTest, ALeavesStateBehind) {
  OpenMivo(L"mivo://a");
  CheckAdvise(L"C::CMivoCommandEvent");
  WriteConfigInt(L"S", L"k", 1);
  lx::plat::SendTopic(L"t", L"p");
  SetPropW(m_hMainDialog, L"p", m_hMainDialog);
  KiroLogOutToFileFMTW(L"t", L"m", 1, "f", 1, L"F", L"logged");
  EXPECT_TRUE(m_log.Contains(L"logged"));
}

TEST_F(PlatformFixtureTest, BStartsClean) {
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  EXPECT_TRUE(lx::plat::AdviseRecords().empty());
  EXPECT_EQ(GetConfigInt(L"S", L"k", 0), 0);
  EXPECT_TRUE(lx::plat::SentTopics().empty());
  EXPECT_TRUE(IsWindow(m_hMainDialog));
  EXPECT_EQ(GetPropW(m_hMainDialog, L"p"), nullptr);
  EXPECT_FALSE(m_log.Contains(L"logged"));
}

}  // namespace
