#include "scrivo/LogManager.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class LogManager : public lx::plat::testing::PlatformFixture {};

TEST_F(LogManager, RecordsTheCodesInOrder) {
  CComPtr<IScrivoLogManager> logs;
  ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(kScrivoModuleName, CLSID_ScrivoLogManager,
                                                      __uuidof(IScrivoLogManager), reinterpret_cast<void**>(&logs.p)),
            S_OK);
  logs->ReportCode(-7001);
  logs->ReportCode(5);
  EXPECT_EQ(lx::plat::LogManagerCodes(), (std::vector<LONG>{-7001, 5}));
  lx::plat::ResetLogManager();
  EXPECT_TRUE(lx::plat::LogManagerCodes().empty());
}

}  // namespace
