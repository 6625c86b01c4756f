#include "InternalInclude/ZrDataPlugin/HttpDNSEnableConfigCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tallow/Config.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class HttpDNSEnableConfigCacheTest : public lx::plat::testing::PlatformFixture {};

// A cached value that counts how often it is made.
class CountedConfigCache : public ConfigCacheHelper<CountedConfigCache> {
 public:
  CountedConfigCache() { ++s_nMade; }
  ~CountedConfigCache() override = default;
  static inline std::atomic<int> s_nMade{0};
};

// Threads that ask at once for the first time all get the one object, made once.
TEST_F(HttpDNSEnableConfigCacheTest, ConcurrentFirstUsesMakeOneObject) {
  CountedConfigCache::s_nMade = 0;
  constexpr int kThreads = 8;
  std::vector<CountedConfigCache*> got(kThreads, nullptr);
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      while (!go.load()) std::this_thread::yield();
      got[i] = CountedConfigCache::GetInstance();
    });
  go = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(CountedConfigCache::s_nMade.load(), 1);
  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(got[i], got[0]) << i;
  EXPECT_NE(got[0], nullptr);
  // A platform brought up again makes it anew.
  TearDown();
  SetUp();
  EXPECT_NE(CountedConfigCache::GetInstance(), nullptr);
  EXPECT_EQ(CountedConfigCache::s_nMade.load(), 2);
}

TEST_F(HttpDNSEnableConfigCacheTest, ServerSettingComesFirst) {
  struct Case {
    const wchar_t* server;  // null: unset
    const wchar_t* client;
    bool enable;
  };
  const Case cases[] = {
      {nullptr, nullptr, true}, {L"0", L"1", false}, {L"0", nullptr, false},
      {L"1", L"0", false},      {nullptr, L"0", false}, {L"1", L"1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.server ? "s" : "-") << (c.client ? "c" : "-"));
    lx::plat::ResetConfig();
    if (c.server) lx::plat::SetConfigValue(1, L"httpdns", L"enable", c.server);
    if (c.client) lx::plat::SetConfigValue(0, L"httpdns", L"enable", c.client);
    EXPECT_EQ(c.enable, HttpDNSEnableConfigCache().IsEnable());
  }
  HttpDNSEnableConfigCache* first = HttpDNSEnableConfigCache::GetInstance();
  EXPECT_EQ(first, HttpDNSEnableConfigCache::GetInstance());
}

// Read once a platform: the process's value holds while the settings
// change, and a platform brought up again (the next test) reads its own.
TEST_F(HttpDNSEnableConfigCacheTest, ThePlatformsFirstReadHoldsUntilThePlatformIsBroughtUpAgain) {
  lx::plat::SetConfigValue(1, L"httpdns", L"enable", L"0");
  EXPECT_FALSE(HttpDNSEnableConfigCache::GetInstance()->IsEnable());
  lx::plat::SetConfigValue(1, L"httpdns", L"enable", L"1");
  EXPECT_FALSE(HttpDNSEnableConfigCache::GetInstance()->IsEnable()) << "read once";
  TearDown();
  SetUp();
  EXPECT_TRUE(HttpDNSEnableConfigCache::GetInstance()->IsEnable());
}

}  // namespace
