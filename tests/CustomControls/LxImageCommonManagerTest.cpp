// The GPU paint-cache switch: from the configuration once, then from the
// client's topic.
#include "CustomControls/LxImageCommonManager.h"

#include <gtest/gtest.h>

#include "basalt/UiLoop.h"
#include "tallow/Config.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class LxImageCommonManagerTest : public lx::plat::testing::PlatformFixture {};

// Two ways in are used here: a direct Observe call puts a known value in place, and a topic sent
// through the platform carries the text under test.
TEST_F(LxImageCommonManagerTest, TheTopicsParameterIsAWholeNumberOrNothing) {
  struct Case {
    const wchar_t* param;
    int expected;
  };
  // Leading blanks are accepted but trailing characters are not: L" 2" gives 2, while L"1x" and
  // L"2147483648 " give 0, so the range is clamped only for a text that is a number to its end.
  // The lowest int is spelled -2147483647 - 1 because 2147483648 does not fit an int literal.
  const Case cases[] = {{L"1", 1}, {L"0", 0}, {L" 2", 2}, {L"-3", -3}, {L"1x", 0}, {L"abc", 0}, {L"", 0}, {L"12", 12},
                       // past the 32-bit range: the nearest end, as wcstol gives it
                       {L"2147483648", 2147483647}, {L"99999999999999999999999", 2147483647},
                       {L"-2147483649", -2147483647 - 1}, {L"2147483648 ", 0}};
  lx_image::LxImageCommonManager manager;
  manager.Init();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.param << '"');
    // Starting from 7 makes an expected 0 mean that the bad text was stored as 0, not that the
    // former value was left alone.
    manager.Observe(CComBSTR(L"OnSetDisblePaintGPUCache"), CComBSTR(L"7"), 0);
    lx::plat::SendTopic(L"OnSetDisblePaintGPUCache", c.param);
    // The value is read only after the loop has been pumped, so a topic still queued there has
    // been delivered.
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(c.expected, manager.IsPaintGPUCacheDisabled());
  }
  // Another topic, or a topic in another case, changes nothing.
  lx::plat::SendTopic(L"OnSetDisblePaintGPUCache", L"5");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // Both calls carry 0 while the value held is 5, so taking either topic would show.
  manager.Observe(CComBSTR(L"OnSomethingElse"), CComBSTR(L"0"), 0);
  manager.Observe(CComBSTR(L"onsetdisblepaintgpucache"), CComBSTR(L"0"), 0);
  EXPECT_EQ(5, manager.IsPaintGPUCacheDisabled());
  EXPECT_EQ(S_OK, manager.Observe(nullptr, nullptr, 0));
}

// The topic is told by the default locale's comparison, case-sensitively.
TEST_F(LxImageCommonManagerTest, TheTopicIsToldAsTheLocaleComparesTexts) {
  struct Case {
    const wchar_t* topic;
    bool taken;
  };
  const Case cases[] = {
      {L"OnSetDisblePaintGPUCache", true},
      // A character the locale ignores still makes another text.
      {L"OnSetDisble\u0001PaintGPUCache", false},
      {L"onSetDisblePaintGPUCache", false},
      {L"OnSetDisblePaintGPUCach", false},
      {L"OnSetDisblePaintGPUCacheX", false},
      {L"", false},
  };
  lx_image::LxImageCommonManager manager;
  manager.Init();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.taken);
    // Back to 7 before each topic, otherwise the 3 stored by the first row would remain and the
    // ignored topics would look taken.
    manager.Observe(CComBSTR(L"OnSetDisblePaintGPUCache"), CComBSTR(L"7"), 0);
    manager.Observe(CComBSTR(c.topic), CComBSTR(L"3"), 0);
    EXPECT_EQ(c.taken ? 3 : 7, manager.IsPaintGPUCacheDisabled());
  }
}

TEST_F(LxImageCommonManagerTest, TheConfigurationIsReadOnceAndTheTopicObservedOnce) {
  {
    // This manager is gone before the next one is made, so the observer counts of 1 further down
    // belong to the second alone.
    lx_image::LxImageCommonManager manager;
    manager.Init();
    EXPECT_EQ(0, manager.IsPaintGPUCacheDisabled()) << "no \"D2DFix\" section";
  }
  WriteConfigInt(L"D2DFix", L"disblePaintGPUCache", 1);
  lx_image::LxImageCommonManager manager;
  manager.Init();
  EXPECT_EQ(1, manager.IsPaintGPUCacheDisabled());
  EXPECT_EQ(1u, lx::plat::ObserverCount(L"OnSetDisblePaintGPUCache"));
  // The setting now differs from the value held, 0 against 1, so a second read by Init would
  // change the result.
  WriteConfigInt(L"D2DFix", L"disblePaintGPUCache", 0);
  manager.Init();
  EXPECT_EQ(1, manager.IsPaintGPUCacheDisabled()) << "not read again";
  EXPECT_EQ(1u, lx::plat::ObserverCount(L"OnSetDisblePaintGPUCache")) << "not registered again";
}

TEST_F(LxImageCommonManagerTest, AManagerGoneLeavesEveryTopic) {
  {
    lx_image::LxImageCommonManager manager;
    manager.Init();
    EXPECT_EQ(1u, lx::plat::ObserverCount(L"OnSetDisblePaintGPUCache"));
  }
  EXPECT_EQ(0u, lx::plat::ObserverCount(L"OnSetDisblePaintGPUCache"));
  // Repeated calls give the same object. This test does not release the instance, so it can
  // outlive the test.
  EXPECT_EQ(lx_image::LxImageCommonManager::GetInstance(), lx_image::LxImageCommonManager::GetInstance());
}

// The one manager goes with the plug-in: it leaves its topic, and a later
// use makes and sets up a new one.
TEST_F(LxImageCommonManagerTest, TheOneManagerLeavesItsTopicWhenReleased) {
  // An instance left by an earlier test would add to the observer counts, so it is dropped first.
  lx_image::LxImageCommonManager::ReleaseInstance();
  EXPECT_EQ(0u, lx::plat::ObserverCount(L"OnSetDisblePaintGPUCache"));
  // GetInstance alone is enough to register the observer; a manager constructed directly needs its
  // own Init call.
  lx_image::LxImageCommonManager::GetInstance();
  EXPECT_EQ(1u, lx::plat::ObserverCount(L"OnSetDisblePaintGPUCache"));
  lx_image::LxImageCommonManager::ReleaseInstance();
  EXPECT_EQ(0u, lx::plat::ObserverCount(L"OnSetDisblePaintGPUCache")) << "nothing left to call into";
  lx_image::LxImageCommonManager::ReleaseInstance();  // twice: nothing more
  // Written while no instance exists. A missing section gives 0, so the 1 read below can come only
  // from the new instance reading the configuration.
  WriteConfigInt(L"D2DFix", L"disblePaintGPUCache", 1);
  EXPECT_EQ(1, lx_image::LxImageCommonManager::GetInstance()->IsPaintGPUCacheDisabled()) << "read again by the new one";
  EXPECT_EQ(1u, lx::plat::ObserverCount(L"OnSetDisblePaintGPUCache"));
  // Leaves no instance holding 1 for tests that run later in the same process.
  lx_image::LxImageCommonManager::ReleaseInstance();
}

}  // namespace
