// The shared report instance: one per process through the named mapping,
// the host's reporter when the host published first, none otherwise.
#include "Reports/SharedReportInstance.h"

#include <gtest/gtest.h>

#include "tallow/testing/PlatformFixture.h"
#include "win/FileMapping.h"

namespace {

// Each test takes a process id of its own: mappings live as long as the
// process, so every test starts without one.
class SharedReportInstanceTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    static DWORD next = 900000;
    lx::plat::SetCurrentProcessIdOverride(++next);
  }
};

TEST_F(SharedReportInstanceTest, MappingNameCarriesTheProcessId) {
  EXPECT_EQ(L"{3E180BF6-4481-45EA-8E17-CEDCB6414907}_4242", MakeSharedReportMappingName(4242));
  EXPECT_NE(MakeSharedReportMappingName(4242), MakeSharedReportMappingName(4243));
}

TEST_F(SharedReportInstanceTest, WithoutTheHostTheOwnInstanceHasNoReporter) {
  SharedReportInstance* pFirst = GetSharedReportInstance();
  ASSERT_NE(nullptr, pFirst);
  EXPECT_EQ(nullptr, pFirst->pElementReporter);
  EXPECT_EQ(pFirst, GetSharedReportInstance()) << "published for later askers";
  EXPECT_FALSE(lx::plat::PublishHostElementReporter()) << "the name is taken";
  SharedReportInstance* pCached = nullptr;
  EXPECT_EQ(nullptr, GetSharedElementReporter(pCached));
  EXPECT_EQ(pFirst, pCached);
}

TEST_F(SharedReportInstanceTest, HostPublishedFirst) {
  ASSERT_TRUE(lx::plat::PublishHostElementReporter());
  EXPECT_TRUE(lx::plat::PublishHostElementReporter()) << "the name holds the host's own instance";
  SharedReportInstance* pInstance = GetSharedReportInstance();
  ASSERT_NE(nullptr, pInstance);
  EXPECT_NE(nullptr, pInstance->pElementReporter);
  EXPECT_EQ(pInstance, GetSharedReportInstance());
  lx::plat::SetHostElementReporterAttached(false);
  SharedReportInstance* pCached = nullptr;
  EXPECT_EQ(nullptr, GetSharedElementReporter(pCached));
}

}  // namespace
