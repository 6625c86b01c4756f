// The subscription manager: subscriptions, user follows and vcuid
// subscriptions keep their own sets; every answer comes as an event on the UI
// loop after the call returned, to every manager's sinks, with the scripted
// code of its event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ConnectionPoint.h"
#include "com/testing/RecordingSink.h"
#include "dromel/SubscriptionMgr.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::RecordingSink;

// Every event of the sink: "<id> <text> <error> [<state>]".
std::vector<std::wstring> Lines(const RecordingSink& sink) {
  std::vector<std::wstring> lines;
  for (const RecordingSink::Event& e : sink.events) {
    std::wstring line = std::to_wstring(e.id);
    // A text argument is printed as it is and any other through lVal, so event 7 with "u1", 0 and
    // 1 becomes "7 u1 0 1". An argument that is neither a text nor a LONG would not print its real
    // value.
    for (const CComVariant& v : e.args)
      line += L" " + (v.vt == VT_BSTR ? std::wstring(v.bstrVal) : std::to_wstring(v.lVal));
    lines.push_back(line);
  }
  return lines;
}

class SubscriptionMgrTest : public lx::plat::testing::PlatformFixture {
 protected:
  // The manager's class has to be registered before Make can create it by class id, and the base
  // fixture is set up before that.
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::RegisterSubscriptionMgr();
  }
  // Creates a manager and connects the sink to it. The checks here do not stop the test, so a
  // failed creation returns a null pointer and the caller has to assert on it. The cookie is what
  // AtlUnadvise needs later to end the connection.
  CComPtr<IMivoSubscriptionMgr> Make(RecordingSink* pSink, DWORD* pCookie) {
    CComPtr<IMivoSubscriptionMgr> sp;
    EXPECT_EQ(FileCoCreateInstance(L"Dromel.dll", CLSID_MivoSubscriptionMgr, nullptr, 0x17,
                                   __uuidof(IMivoSubscriptionMgr), reinterpret_cast<void**>(&sp)),
              S_OK);
    if (sp) { EXPECT_EQ(AtlAdvise(sp, pSink, DIID__ISubscriptionMgrEvent, pCookie), S_OK); }
    return sp;
  }
  // Turns an operation's name into the call, which lets the tests keep their steps as table rows.
  // A name that matches nothing fails the test and does not pass silently.
  static HRESULT Call(IMivoSubscriptionMgr* p, const std::wstring& op, BSTR id) {
    if (op == L"Subscribe") return p->Subscribe(id);
    if (op == L"Unsubscribe") return p->Unsubscribe(id);
    if (op == L"CheckSubscription") return p->CheckSubscription(id);
    if (op == L"FollowUser") return p->FollowUser(id);
    if (op == L"UnfollowUser") return p->UnfollowUser(id);
    if (op == L"CheckFollowUser") return p->CheckFollowUser(id);
    if (op == L"SubscribeVcuid") return p->SubscribeVcuid(id);
    if (op == L"UnsubscribeVcuid") return p->UnsubscribeVcuid(id);
    if (op == L"CheckVcuid") return p->CheckVcuid(id);
    ADD_FAILURE() << "no operation";
    return E_FAIL;
  }
};

// The steps run in order on the same sets, so each row's expectations depend on the rows before
// it. Moving or removing one changes what the later rows should see.
TEST_F(SubscriptionMgrTest, UserAndVcuidAnswersKeepTheirOwnSets) {
  CComPtr<RecordingSink> a, b;
  a.Attach(RecordingSink::CreateInstance(DIID__ISubscriptionMgrEvent));
  b.Attach(RecordingSink::CreateInstance(DIID__ISubscriptionMgrEvent));
  DWORD ca = 0, cb = 0;
  // Operations go to the first manager only. The second is there to show that its sink hears the
  // same answers.
  CComPtr<IMivoSubscriptionMgr> ma = Make(a, &ca), mb = Make(b, &cb);
  ASSERT_TRUE(ma && mb);
  struct Step {
    const wchar_t* op;
    const wchar_t* id;
    LONG error;  // the code of every answer
    const wchar_t* event;
    bool userAfter, vcuidAfter, subscribedAfter;  // of "u1", "c1", "u1"
  };
  // A nonzero code is answered but changes no set: with 4 scripted, FollowUser gives "5 u1 4" and
  // u1 stays unfollowed; the same call with 0 then adds it. Check operations carry one more value,
  // the membership, so "7 u1 0 0" turns into "7 u1 0 1" after the follow.
  const Step kSteps[] = {
      {L"CheckFollowUser", L"u1", 0, L"7 u1 0 0", false, false, false},
      {L"FollowUser", L"u1", 4, L"5 u1 4", false, false, false},
      {L"FollowUser", L"u1", 0, L"5 u1 0", true, false, false},
      {L"CheckFollowUser", L"u1", 0, L"7 u1 0 1", true, false, false},
      // One set per kind of account: the same text is no vcuid and no subscription.
      {L"CheckVcuid", L"u1", 0, L"10 u1 0 0", true, false, false},
      {L"CheckSubscription", L"u1", 0, L"4 u1 0 0", true, false, false},
      {L"SubscribeVcuid", L"c1", 0, L"8 c1 0", true, true, false},
      {L"CheckVcuid", L"c1", 0, L"10 c1 0 1", true, true, false},
      {L"CheckFollowUser", L"c1", 0, L"7 c1 0 0", true, true, false},
      {L"UnsubscribeVcuid", L"c1", 2, L"9 c1 2", true, true, false},
      {L"UnsubscribeVcuid", L"c1", 0, L"9 c1 0", true, false, false},
      {L"UnfollowUser", L"u1", 0, L"6 u1 0", false, false, false},
      {L"Subscribe", L"u1", 0, L"2 u1 0", false, false, true},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(testing::Message() << s.event);
    a->events.clear();
    b->events.clear();
    // Scripted anew for each row, so the 4 of one step does not linger into the next.
    lx::plat::SetSubscriptionErrorCode(s.error);
    CComBSTR id(s.id);
    EXPECT_EQ(Call(ma, s.op, id), S_OK);
    // The call has returned S_OK, but that only means the request was taken; its outcome comes
    // with the event after the pump.
    EXPECT_TRUE(a->events.empty());
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(Lines(*a), std::vector<std::wstring>{s.event});
    EXPECT_EQ(Lines(*b), std::vector<std::wstring>{s.event});
    EXPECT_EQ(lx::plat::IsFollowedUser(L"u1"), s.userAfter);
    EXPECT_EQ(lx::plat::IsSubscribedVcuid(L"c1"), s.vcuidAfter);
    EXPECT_EQ(lx::plat::IsSubscribed(L"u1"), s.subscribedAfter);
  }
  const std::vector<std::wstring> calls = lx::plat::SubscriptionCalls();
  ASSERT_EQ(calls.size(), 12u);
  EXPECT_EQ(calls[0], L"CheckFollowUser u1");
  EXPECT_EQ(calls[6], L"SubscribeVcuid c1");
  EXPECT_EQ(lx::plat::SubscribedIds(), std::vector<std::wstring>{L"u1"});
  AtlUnadvise(ma, DIID__ISubscriptionMgrEvent, ca);
  AtlUnadvise(mb, DIID__ISubscriptionMgrEvent, cb);
}

// A code set for one event wins over the common code. With 1 as common code, 0 for event 8 and 9
// for event 5, the vcuid subscription succeeds, the follow fails with 9, and the unfollow, which
// has no code of its own, falls back to 1.
TEST_F(SubscriptionMgrTest, EventCodesOverTheCommonCode) {
  CComPtr<RecordingSink> a;
  a.Attach(RecordingSink::CreateInstance(DIID__ISubscriptionMgrEvent));
  DWORD ca = 0;
  CComPtr<IMivoSubscriptionMgr> m = Make(a, &ca);
  ASSERT_TRUE(m);
  lx::plat::SetSubscriptionErrorCode(1);
  lx::plat::SetSubscriptionEventErrorCode(8, 0);  // vcuid subscriptions succeed
  lx::plat::SetSubscriptionEventErrorCode(5, 9);
  CComBSTR c(L"c2"), u(L"u2");
  // Three calls are made before a single pump, so the expected list also fixes that answers come
  // in the order of the calls.
  m->SubscribeVcuid(c);
  m->FollowUser(u);
  m->UnfollowUser(u);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(Lines(*a), (std::vector<std::wstring>{L"8 c2 0", L"5 u2 9", L"6 u2 1"}));
  EXPECT_TRUE(lx::plat::IsSubscribedVcuid(L"c2"));
  EXPECT_FALSE(lx::plat::IsFollowedUser(L"u2"));

  a->events.clear();
  // Minus one removes the event's own code. Zero could not do that, because it is itself a code
  // and means success.
  lx::plat::SetSubscriptionEventErrorCode(8, -1);  // back to the common code
  // c2 is already subscribed at this point; a repeated request is still answered, now with the
  // common 1.
  m->SubscribeVcuid(c);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(Lines(*a), std::vector<std::wstring>{L"8 c2 1"});

  // A reset forgets the sets and every code.
  lx::plat::ResetSubscriptions();
  EXPECT_FALSE(lx::plat::IsSubscribedVcuid(L"c2"));
  a->events.clear();
  // Both the common 1 and the 9 of event 5 are gone, so the answer carries 0. The manager and its
  // sink connection live through the reset, and the same pointer is used on.
  m->FollowUser(u);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(Lines(*a), std::vector<std::wstring>{L"5 u2 0"});
  AtlUnadvise(m, DIID__ISubscriptionMgrEvent, ca);
}

// Null and zero-length ids are treated alike: the call itself returns E_INVALIDARG, and neither an
// event nor an entry in the call log follows.
TEST_F(SubscriptionMgrTest, EmptyIdsAreRefusedWithoutAnswer) {
  CComPtr<RecordingSink> a;
  a.Attach(RecordingSink::CreateInstance(DIID__ISubscriptionMgrEvent));
  DWORD ca = 0;
  CComPtr<IMivoSubscriptionMgr> m = Make(a, &ca);
  ASSERT_TRUE(m);
  // A zero-length BSTR is a real pointer, unlike the null passed beside it, so the two calls
  // exercise different inputs.
  CComBSTR empty(L"");
  for (const wchar_t* op : {L"FollowUser", L"UnfollowUser", L"CheckFollowUser", L"SubscribeVcuid",
                            L"UnsubscribeVcuid", L"CheckVcuid"}) {
    SCOPED_TRACE(testing::Message() << op);
    EXPECT_EQ(Call(m, op, nullptr), E_INVALIDARG);
    EXPECT_EQ(Call(m, op, empty), E_INVALIDARG);
  }
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(a->events.empty());
  EXPECT_TRUE(lx::plat::SubscriptionCalls().empty());
  AtlUnadvise(m, DIID__ISubscriptionMgrEvent, ca);
}

}  // namespace
