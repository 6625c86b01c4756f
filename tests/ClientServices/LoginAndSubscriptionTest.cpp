#include "ClientServices/LoginAndSubscription.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "dromel/SubscriptionMgr.h"
#include "keylo/LoginService.h"
#include "tallow/CheckAdvise.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

constexpr const wchar_t* kSink = L"CLoginAndSubscription::CMivoAppLoginEvent";

class LoginAndSubscriptionTest : public lx::plat::testing::PlatformFixture {
 protected:
  void TearDown() override {
    auto& registry = lx::com::ClassRegistry::Instance();
    registry.SetModuleAbsent(L"Keylo.dll", false);
    registry.SetModuleAbsent(L"Dromel.dll", false);
    PlatformFixture::TearDown();
  }
  static void Wait(CLoginAndSubscription& s, const wchar_t* id) {
    CComBSTR bstr(id);
    s.SetSubscriptionId(bstr);
  }
};

TEST_F(LoginAndSubscriptionTest, LoginSendsTheLastIdOnce) {
  CLoginAndSubscription s;
  Wait(s, L"creator1");
  Wait(s, L"creator2");
  EXPECT_EQ(lx::plat::LoginSinkCount(), 1u);
  EXPECT_EQ(lx::plat::AdviseBalance(kSink), 1);

  lx::plat::SetLoginState(1, true);  // still logging in
  EXPECT_TRUE(lx::plat::SubscribedIds().empty());
  EXPECT_EQ(lx::plat::LoginSinkCount(), 1u);

  lx::plat::SetLoginState(3, true);
  EXPECT_EQ(lx::plat::SubscribedIds(), std::vector<std::wstring>{L"creator2"});
  EXPECT_EQ(lx::plat::LoginSinkCount(), 0u);
  EXPECT_EQ(lx::plat::AdviseBalance(kSink), 0);

  lx::plat::SetLoginState(0, true);
  lx::plat::SetLoginState(3, true);
  EXPECT_EQ(lx::plat::SubscribedIds().size(), 1u);
}

TEST_F(LoginAndSubscriptionTest, LogoutDropsTheWaitingSubscription) {
  CLoginAndSubscription s;
  Wait(s, L"tag1");
  lx::plat::SetLoginState(0, true);
  EXPECT_EQ(lx::plat::LoginSinkCount(), 0u);
  lx::plat::SetLoginState(3, true);
  EXPECT_TRUE(lx::plat::SubscribedIds().empty());
}

TEST_F(LoginAndSubscriptionTest, EmptyIdAndMissingServices) {
  {
    CLoginAndSubscription s;
    Wait(s, L"");
    lx::plat::SetLoginState(3, true);
    EXPECT_TRUE(lx::plat::SubscribedIds().empty());
    EXPECT_EQ(lx::plat::LoginSinkCount(), 0u);
  }
  lx::plat::SetLoginState(0, false);
  {
    lx::com::ClassRegistry::Instance().SetModuleAbsent(L"Dromel.dll", true);
    CLoginAndSubscription s;
    Wait(s, L"x");
    lx::plat::SetLoginState(3, true);
    EXPECT_TRUE(lx::plat::SubscribedIds().empty());
    EXPECT_EQ(lx::plat::LoginSinkCount(), 0u);
  }
  {
    lx::com::ClassRegistry::Instance().SetModuleAbsent(L"Keylo.dll", true);
    CLoginAndSubscription s;
    Wait(s, L"x");
    EXPECT_FALSE(s.IsAdvised());
  }
  EXPECT_EQ(lx::plat::AdviseBalance(kSink), 0);
}

TEST_F(LoginAndSubscriptionTest, DestructionEndsTheWaitWithoutSubscribing) {
  {
    CLoginAndSubscription s;
    Wait(s, L"creator1");
  }
  EXPECT_EQ(lx::plat::LoginSinkCount(), 0u);
  EXPECT_EQ(lx::plat::AdviseBalance(kSink), 0);
  lx::plat::SetLoginState(3, true);
  EXPECT_TRUE(lx::plat::SubscribedIds().empty());
}

}  // namespace
