// The follow manager: requests are recorded, answers come as events on the
// UI loop after the call returned, to every manager's sinks, and follow the
// scripted followed set and error code.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ConnectionPoint.h"
#include "com/testing/RecordingSink.h"
#include "dromel/FollowMgr.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::RecordingSink;

// Every event of the sink: "<id> <type> <text> <error> [<state>]".
std::vector<std::wstring> Lines(const RecordingSink& sink) {
  // The result depends only on sink.events as it stands, so callers clear the events before a step
  // to see that step's events alone.
  std::vector<std::wstring> lines;
  for (const RecordingSink::Event& e : sink.events) {
    std::wstring line = std::to_wstring(e.id);
    // A string argument is taken from bstrVal and every other type from lVal, so event 4 with the
    // arguments 0, 2, "c7", 0, 1 prints as "4 0 2 c7 0 1".
    for (const CComVariant& v : e.args)
      line += L" " + (v.vt == VT_BSTR ? std::wstring(v.bstrVal) : std::to_wstring(v.lVal));
    lines.push_back(line);
  }
  return lines;
}

class FollowMgrTest : public lx::plat::testing::PlatformFixture {
 protected:
  // The class has to be registered before a test body runs, because Make creates its managers by
  // class id through FileCoCreateInstance.
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::RegisterFollowMgr();
  }
  // Hands back a manager already connected to pSink, with the cookie that AtlUnadvise needs later.
  // It returns a value, so it can use only EXPECT checks; on a failed creation it returns null,
  // which callers must assert against.
  CComPtr<IFollowMgr> Make(RecordingSink* pSink, DWORD* pCookie) {
    CComPtr<IFollowMgr> sp;
    EXPECT_EQ(FileCoCreateInstance(L"Dromel.dll", CLSID_FollowMgr, nullptr, 0x17, __uuidof(IFollowMgr),
                                   reinterpret_cast<void**>(&sp)),
              S_OK);
    if (sp) { EXPECT_EQ(AtlAdvise(sp, pSink, DIID__IFollowMgrEvent, pCookie), S_OK); }
    return sp;
  }
};

TEST_F(FollowMgrTest, AnswersComeAfterTheCallToEveryManager) {
  CComPtr<RecordingSink> a, b;
  // Attach takes over the reference that CreateInstance returns; a plain assignment would add a
  // second one that nobody releases.
  a.Attach(RecordingSink::CreateInstance(DIID__IFollowMgrEvent));
  b.Attach(RecordingSink::CreateInstance(DIID__IFollowMgrEvent));
  DWORD ca = 0, cb = 0;
  CComPtr<IFollowMgr> ma = Make(a, &ca), mb = Make(b, &cb);
  ASSERT_TRUE(ma && mb);
  struct Step {
    const wchar_t* op;
    LONG error;
    const wchar_t* event;
    bool followedAfter;
  };
  // The steps build on each other and cannot be reordered. Follow with error 5 reports "2 0 2 c7
  // 5" and leaves c7 unfollowed, the next Follow succeeds, so the second CheckFollow ends in 1
  // where the first ended in 0.
  const Step kSteps[] = {
      {L"CheckFollow", 0, L"4 0 2 c7 0 0", false}, {L"Follow", 5, L"2 0 2 c7 5", false},
      {L"Follow", 0, L"2 0 2 c7 0", true},          {L"CheckFollow", 0, L"4 0 2 c7 0 1", true},
      {L"Unfollow", 0, L"3 0 2 c7 0", false},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(testing::Message() << s.event);
    a->events.clear();
    b->events.clear();
    // The error code is set before the call, so it holds for both the request and the answer
    // pumped afterwards.
    lx::plat::SetFollowErrorCode(s.error);
    CComBSTR id(L"c7");
    const std::wstring op = s.op;
    if (op == L"Follow") ma->Follow(2, id);
    if (op == L"Unfollow") ma->Unfollow(2, id);
    if (op == L"CheckFollow") ma->CheckFollow(2, id);
    EXPECT_TRUE(a->events.empty());
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(Lines(*a), std::vector<std::wstring>{s.event});
    // No call is made on mb, yet its sink must get the same single line; comparing whole vectors
    // also catches a doubled event.
    EXPECT_EQ(Lines(*b), std::vector<std::wstring>{s.event});
    EXPECT_EQ(lx::plat::IsFollowed(2, L"c7"), s.followedAfter);
  }
  EXPECT_EQ(lx::plat::FollowMgrCalls().front(), L"CheckFollow 2 c7");
  // Five steps give five records, so the Follow that failed with error 5 is recorded as well.
  EXPECT_EQ(lx::plat::FollowMgrCalls().size(), 5u);
  AtlUnadvise(ma, DIID__IFollowMgrEvent, ca);
  AtlUnadvise(mb, DIID__IFollowMgrEvent, cb);
}

}  // namespace

namespace {

TEST_F(FollowMgrTest, AChangedListIsToldToEveryManagerWithTheErrorCode) {
  CComPtr<RecordingSink> a, b;
  a.Attach(RecordingSink::CreateInstance(DIID__IFollowMgrEvent));
  b.Attach(RecordingSink::CreateInstance(DIID__IFollowMgrEvent));
  DWORD ca = 0, cb = 0;
  CComPtr<IFollowMgr> ma = Make(a, &ca), mb = Make(b, &cb);
  ASSERT_TRUE(ma && mb);
  struct Case {
    LONG type, error;
    const wchar_t* event;
  };
  // The raised type and the scripted error follow event id 1, so type 2 with error 7 prints "1 2
  // 7".
  const Case cases[] = {{4, 0, L"1 4 0"}, {2, 7, L"1 2 7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.event);
    a->events.clear();
    b->events.clear();
    lx::plat::SetFollowErrorCode(c.error);
    // p1 is followed under type 4 even in the case that raises type 2 with error 7, so the check
    // after the pump shows that neither the notice nor the error alters the set.
    lx::plat::SetFollowed(4, L"p1", true);
    lx::plat::RaiseFollowListChanged(c.type);
    EXPECT_TRUE(a->events.empty()) << "on a later turn";
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(Lines(*a), std::vector<std::wstring>{c.event});
    EXPECT_EQ(Lines(*b), std::vector<std::wstring>{c.event});
    EXPECT_TRUE(lx::plat::IsFollowed(4, L"p1")) << "the set is left as it is";
  }
  AtlUnadvise(ma, DIID__IFollowMgrEvent, ca);
  AtlUnadvise(mb, DIID__IFollowMgrEvent, cb);
}

}  // namespace

namespace {

// An answer about an id reaches the managers that asked about it and those
// that asked about nothing yet, each sink once, in creation order; a
// destroyed manager drops out.
TEST_F(FollowMgrTest, AnAnswerReachesTheManagersThatAskedAboutItsId) {
  struct Case {
    std::vector<std::vector<const wchar_t*>> asked;  // per manager, the ids it checks first
    int destroyed;                                    // manager released before the answer, -1 none
    const wchar_t* answered;                          // followed by manager 0
    std::vector<int> hear;                            // managers whose sink hears the follow answer
  };
  // Manager 0 is in every hear list, even in case 2 where it had checked only b, since it makes
  // the Follow call itself. In that case manager 1 hears because a is among its ids, and manager 2
  // because it asked about nothing. In the last case manager 1 asked about nothing too, but it is
  // destroyed, which leaves only manager 0.
  const Case kCases[] = {
      {{{L"a"}, {L"b"}, {L"c"}}, -1, L"a", {0}},
      {{{L"a"}, {L"a"}, {L"b"}}, -1, L"a", {0, 1}},
      {{{L"b"}, {L"a", L"b"}, {}}, -1, L"a", {0, 1, 2}},
      {{{L"a"}, {L"b", L"c"}, {L"c"}}, -1, L"c", {0, 1, 2}},
      {{{L"a"}, {L"a"}, {L"a"}}, 1, L"a", {0, 2}},
      {{{L"a"}, {}, {L"b"}}, 1, L"a", {0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
    lx::plat::ResetFollowMgr();
    std::vector<CComPtr<RecordingSink>> sinks(c.asked.size());
    std::vector<DWORD> cookies(c.asked.size());
    std::vector<CComPtr<IFollowMgr>> mgrs(c.asked.size());
    for (std::size_t i = 0; i < c.asked.size(); ++i) {
      sinks[i].Attach(RecordingSink::CreateInstance(DIID__IFollowMgrEvent));
      mgrs[i] = Make(sinks[i], &cookies[i]);
      ASSERT_TRUE(mgrs[i]);
      for (const wchar_t* id : c.asked[i]) mgrs[i]->CheckFollow(2, CComBSTR(id));
    }
    // The answers to the checks are delivered and cleared here, so that only the follow answer is
    // left to compare.
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    for (auto& s : sinks) s->events.clear();
    if (c.destroyed >= 0) {
      AtlUnadvise(mgrs[c.destroyed], DIID__IFollowMgrEvent, cookies[c.destroyed]);
      mgrs[c.destroyed].Release();
    }
    // This clears the count of sink calls made by the checks, but must keep what each manager
    // asked about: in case 0 manager 1 stays silent only because it still counts as having asked
    // about b.
    lx::plat::ResetFollowMgr();
    mgrs[0]->Follow(2, CComBSTR(c.answered));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    const std::wstring event = std::wstring(L"2 0 2 ") + c.answered + L" 0";
    // The loop runs over the sinks, not the managers, so the sink of a destroyed manager is also
    // checked to have heard nothing.
    for (std::size_t i = 0; i < sinks.size(); ++i) {
      const bool hears = std::find(c.hear.begin(), c.hear.end(), static_cast<int>(i)) != c.hear.end();
      EXPECT_EQ(Lines(*sinks[i]), hears ? std::vector<std::wstring>{event} : std::vector<std::wstring>{})
          << "manager " << i;
    }
    EXPECT_EQ(lx::plat::FollowSinkCalls(), c.hear.size());
    // Release has set the destroyed manager's pointer to null, and its sink was disconnected
    // before that, so it is skipped.
    for (std::size_t i = 0; i < mgrs.size(); ++i)
      if (mgrs[i]) AtlUnadvise(mgrs[i], DIID__IFollowMgrEvent, cookies[i]);
  }
}

}  // namespace
