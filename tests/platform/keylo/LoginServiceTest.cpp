/*
 * Creates the login service through the class registry, changes the login state through the
 * platform's functions and checks both what the service answers and what an advised sink receives.
 * The sink is advised after the first change and unadvised before the last.
 */
#include "keylo/LoginService.h"

#include <gtest/gtest.h>

#include "com/testing/RecordingSink.h"

namespace {

TEST(LoginService, StateAndLoginEvents) {
  CComPtr<IMivoLoginService> login;
  ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(kKeyloModuleName, CLSID_MivoLoginService,
                                                      __uuidof(IMivoLoginService), reinterpret_cast<void**>(&login.p)),
            S_OK);
  lx::plat::SetLoginState(0, false);
  LONG state = -1;
  ASSERT_EQ(login->GetLoginState(&state), S_OK);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(login->GetLoginState(nullptr), E_POINTER);

  CComPtr<lx::testing::RecordingSink> sink(lx::testing::RecordingSink::CreateInstance(DIID__IMivoAppLoginEvents));
  // CComPtr's constructor took a reference of its own, so the creating one is given back here.
  sink->Release();
  DWORD cookie = kUnadvisedCookie;
  ASSERT_EQ(AtlAdvise(login, static_cast<IDispatch*>(sink.p), DIID__IMivoAppLoginEvents, &cookie), S_OK);

  lx::plat::SetLoginState(3, true);
  ASSERT_EQ(login->GetLoginState(&state), S_OK);
  EXPECT_EQ(state, 3);
  lx::plat::FireLoginEvent(2, 7);
  // SetLoginState(3, true) arrives as event 1 carrying 3, and FireLoginEvent(2, 7) as event 2
  // carrying 7.
  ASSERT_EQ(sink->events.size(), 2u);
  EXPECT_EQ(sink->events[0].id, 1);
  ASSERT_EQ(sink->events[0].args.size(), 2u);
  EXPECT_EQ(sink->events[0].args[0].vt, VT_UI4);
  EXPECT_EQ(sink->events[0].args[0].ulVal, 3u);
  EXPECT_EQ(sink->events[1].id, 2);
  EXPECT_EQ(sink->events[1].args[0].ulVal, 7u);

  ASSERT_EQ(AtlUnadvise(login, DIID__IMivoAppLoginEvents, cookie), S_OK);
  EXPECT_EQ(lx::plat::LoginSinkCount(), 0u);
  // No sink is advised now, so the count stays at 2.
  lx::plat::SetLoginState(0, true);
  EXPECT_EQ(sink->events.size(), 2u);
}

}  // namespace
