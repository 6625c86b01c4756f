// The brief window's callback: the user's acts reach the registered one,
// and an unregistered callback hears nothing. The window's operations are
// reached by their positions in the interface.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "tallow/testing/TableSlots.h"
#include "mivomain/VideoBriefWnd.h"
#include "mivomain/WatchRecordService.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Logs every event as one string in arrival order, so a single vector comparison checks kind, text
// and sequence together. Tests keep it on the stack and register its raw address.
class CCallback : public IVideoBriefWndCallback {
 public:
  void OnBriefWndClick(BSTR bstrText) override { m_events.push_back(L"click " + std::wstring(bstrText)); }
  void OnBriefWndNoInterest() override { m_events.push_back(L"no interest"); }
  std::vector<std::wstring> m_events;
};

class VideoBriefWndCallbackTest : public lx::plat::testing::PlatformFixture {};

// Calls through the table position, with no prototype to check the arguments. Args is deduced from
// what the caller writes, so callers cast to the exact parameter type: a CComBSTR left uncast
// would be deduced as the class instead of a BSTR.
template <typename... Args>
HRESULT CallSlot(IVideoBriefWnd* p, int nSlot, Args... args) {
  return lx::plat::testing::CallSlot(p, &IDispatch::GetTypeInfoCount, nSlot, args...);
}

// Positions count from the start of the table. IUnknown takes 0 to 2 and IDispatch 3 to 6, so 7 is
// the interface's first own operation. Moving or inserting an operation in the interface shifts
// the later positions and breaks this test.
TEST_F(VideoBriefWndCallbackTest, OperationsStandAtTheHostsPositions) {
  CComPtr<IVideoBriefWnd> spWnd;
  ASSERT_EQ(FileCoCreateInstance(kMivoMainModuleName, CLSID_VideoBriefWnd, nullptr, 23, __uuidof(IVideoBriefWnd),
                                 reinterpret_cast<void**>(&spWnd)),
            S_OK);
  // The call log is shared state, so it is emptied here to make the exact comparison below cover
  // only the calls that follow.
  lx::plat::ClearVideoBriefCalls();
  CComBSTR tag(L"tag"), source(L"src"), empty(L"");
  BOOL b = FALSE;
  CallSlot(spWnd.p, 7, static_cast<BSTR>(tag));
  CallSlot(spWnd.p, 8, TRUE, FALSE);
  CallSlot(spWnd.p, 9, static_cast<IVideoBriefWndCallback*>(nullptr));
  CallSlot(spWnd.p, 10, static_cast<IPwElement*>(nullptr));
  CallSlot(spWnd.p, 11);
  CallSlot(spWnd.p, 12);
  CallSlot(spWnd.p, 15, static_cast<BSTR>(source));
  CallSlot(spWnd.p, 16, static_cast<IRkData*>(nullptr), static_cast<LONG>(57), &b);
  // The rectangle goes by value. The two empty texts still appear in the log, as "3=" and "4=",
  // which shows that all four strings arrive and in which order.
  CallSlot(spWnd.p, 19, RECT{1, 2, 3, 4}, static_cast<BSTR>(tag), static_cast<BSTR>(source), static_cast<BSTR>(empty),
           static_cast<BSTR>(empty));
  CallSlot(spWnd.p, 20, static_cast<LONG>(6));
  CallSlot(spWnd.p, 21, static_cast<LONG>(0));
  CallSlot(spWnd.p, 23, static_cast<LONG>(0));
  CallSlot(spWnd.p, 26, static_cast<LONG>(14));
  CallSlot(spWnd.p, 28, static_cast<LONG>(4));
  // One entry per call, in call order: a slot that led to the wrong operation would show a
  // different name at its place in the list. BOOL arguments are logged as numbers, so TRUE, FALSE
  // reads "1 0".
  EXPECT_EQ(lx::plat::VideoBriefCalls(),
            (std::vector<std::wstring>{L"SetStag tag", L"Close 1 0", L"SetCallback null", L"SetAnchorElement null",
                                       L"OnHostScrolling", L"OnHostScrollEnd", L"SetSourceInfo src", L"CanShow null 57",
                                       L"ShowBrief rect=1,2,3,4|1=tag|2=src|3=|4=", L"SetColumnCount 6",
                                       L"SetStyle 0", L"Reset 0", L"SetFromType 14", L"SetShowMode 4"}));
  // The state queries: in use, visible, held and the state.
  struct Query {
    int nSlot;
    std::function<void()> set;
  } queries[] = {{17, [] { lx::plat::SetVideoBriefInUse(TRUE); }},
                 {18, [] { lx::plat::SetVideoBriefVisible(TRUE); }},
                 {24, [] { lx::plat::SetVideoBriefHeld(TRUE); }}};
  for (const Query& q : queries) {
    SCOPED_TRACE(q.nSlot);
    lx::plat::ResetVideoBriefWnd();
    // Preset to the opposite of the expected answer, so the FALSE below proves that the call wrote
    // it.
    b = TRUE;
    EXPECT_EQ(S_OK, CallSlot(spWnd.p, q.nSlot, &b));
    EXPECT_FALSE(b);
    q.set();
    EXPECT_EQ(S_OK, CallSlot(spWnd.p, q.nSlot, &b));
    EXPECT_TRUE(b);
  }
  lx::plat::SetVideoBriefState(3);
  LONG nState = 0;
  // The state comes back as a number, not a flag; 3 differs from the initial 0, so an unwritten
  // result would be noticed.
  EXPECT_EQ(S_OK, CallSlot(spWnd.p, 25, &nState));
  EXPECT_EQ(3, nState);
  // The callback slot: 22 forgets the callback 9 registered.
  CCallback callback;
  CallSlot(spWnd.p, 9, static_cast<IVideoBriefWndCallback*>(&callback));
  EXPECT_TRUE(lx::plat::VideoBriefWndClick(L"x"));
  EXPECT_EQ(S_OK, CallSlot(spWnd.p, 22, static_cast<IVideoBriefWndCallback*>(&callback)));
  // The click reports whether a callback heard it, so false here means slot 22 really dropped the
  // registration.
  EXPECT_FALSE(lx::plat::VideoBriefWndClick(L"y"));
  lx::plat::ResetVideoBriefWnd();
}

TEST_F(VideoBriefWndCallbackTest, RegisteredCallbackHearsTheUserUntilItUnregisters) {
  CComPtr<IVideoBriefWnd> spWnd;
  ASSERT_EQ(FileCoCreateInstance(kMivoMainModuleName, CLSID_VideoBriefWnd, nullptr, 23, __uuidof(IVideoBriefWnd),
                                 reinterpret_cast<void**>(&spWnd)),
            S_OK);
  CCallback a, b;
  // With nothing registered yet, a user act returns false and reaches nobody.
  EXPECT_FALSE(lx::plat::VideoBriefWndClick(L"x"));
  spWnd->SetCallback(&a);
  EXPECT_TRUE(lx::plat::VideoBriefWndClick(L"CGameRecommendBriefWnd=下载"));
  EXPECT_TRUE(lx::plat::VideoBriefWndNoInterest());
  EXPECT_EQ(a.m_events, (std::vector<std::wstring>{L"click CGameRecommendBriefWnd=下载", L"no interest"}));
  // Another callback's unregistering leaves the registered one in place.
  EXPECT_EQ(spWnd->RemoveCallback(&b), S_FALSE);
  EXPECT_TRUE(lx::plat::VideoBriefWndNoInterest());
  EXPECT_EQ(spWnd->RemoveCallback(&a), S_OK);
  EXPECT_FALSE(lx::plat::VideoBriefWndNoInterest());
  // Three events are one click and two "no interest" acts; the act after the removal added
  // nothing.
  EXPECT_EQ(a.m_events.size(), 3u);
  EXPECT_TRUE(b.m_events.empty());
}

}  // namespace
