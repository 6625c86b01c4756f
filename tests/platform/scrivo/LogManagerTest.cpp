#include "scrivo/LogManager.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "tallow/testing/PlatformFixture.h"
#include "tallow/testing/TableSlots.h"

namespace {

class LogManager : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    lx::plat::testing::PlatformFixture::SetUp();
    ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(kScrivoModuleName, CLSID_ScrivoLogManager,
                                                        __uuidof(IScrivoLogManager), reinterpret_cast<void**>(&m_spLogs.p)),
              S_OK);
  }
  CComPtr<IScrivoLogManager> m_spLogs;
};

// The host's callers reach the code report by its position, counted from 0
// with IUnknown's three operations (the C++ form keeps IUnknown's destructor,
// two entries, right after Release).
TEST_F(LogManager, TheCodeReportStandsAtPositionFourteen) {
  // Position 3 is the first after IUnknown's three.
  const std::ptrdiff_t nPosition = lx::plat::testing::TableEntry(&IScrivoLogManager::ReportCode) -
                                   lx::plat::testing::TableEntry(&IScrivoLogManager::Reserved3) + 3;
  EXPECT_EQ(nPosition, 14);
}

TEST_F(LogManager, ByPositionOnlyFourteenTakesTheCode) {
  for (int nSlot = 3; nSlot <= 13; ++nSlot) {
    SCOPED_TRACE(nSlot);
    EXPECT_EQ(lx::plat::testing::CallSlot(m_spLogs.p, &IScrivoLogManager::Reserved3, nSlot), E_NOTIMPL);
  }
  EXPECT_TRUE(lx::plat::LogManagerCodes().empty());
  EXPECT_EQ(lx::plat::testing::CallSlot(m_spLogs.p, &IScrivoLogManager::Reserved3, 14, LONG{-7001}), S_OK);
  EXPECT_EQ(lx::plat::LogManagerCodes(), std::vector<LONG>{-7001});
}

TEST_F(LogManager, RecordsTheCodesInOrder) {
  m_spLogs->ReportCode(-7001);
  m_spLogs->ReportCode(5);
  EXPECT_EQ(lx::plat::LogManagerCodes(), (std::vector<LONG>{-7001, 5}));
  lx::plat::ResetLogManager();
  EXPECT_TRUE(lx::plat::LogManagerCodes().empty());
}

}  // namespace
