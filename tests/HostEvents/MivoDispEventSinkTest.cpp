// The host sinks' event tables and interface answers.
#include "HostEvents/MivoDispEventSink.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "com/Text.h"
#include "HostEvents/MivoAppLoginEvent.h"
#include "HostEvents/MivoCommandEvent.h"
#include "HostEvents/MivoTimerEvent.h"
#include "HostEvents/PlayerEvent.h"
#include "HostEvents/SubscriptionMgrEvent.h"
#include "tallow/testing/TableSlots.h"

namespace {

using Log = std::vector<std::string>;

class RecLogin : public CMivoAppLoginEvent {
 public:
  explicit RecLogin(Log* p) : m_pLog(p) {}
  void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) override {
    m_pLog->push_back("OnLoginApp " + std::to_string(ulStatus) + " " + std::to_string(pvarRef ? pvarRef->lVal : -1));
  }
  void OnLoginError(LONG lCode) override { m_pLog->push_back("OnLoginError " + std::to_string(lCode)); }
  void OnVipInfo(ULONG ulValue) override { m_pLog->push_back("OnVipInfo " + std::to_string(ulValue)); }
  void OnUpdateLoginTokens(ULONG ulValue) override {
    m_pLog->push_back("OnUpdateLoginTokens " + std::to_string(ulValue));
  }

 private:
  Log* m_pLog;
};

class RecCommand : public CMivoCommandEvent {
 public:
  explicit RecCommand(Log* p) : m_pLog(p) {}
  void OnCommandEvent4(BSTR bstrText, SHORT sValue, ULONG ulValue, LONG lFirst, LONG lSecond) override {
    m_pLog->push_back("event4 " + lx::WideToUtf8(std::wstring(lx::com::BstrView(bstrText))) + " " +
                      std::to_string(sValue) + " " + std::to_string(ulValue) + " " + std::to_string(lFirst) + " " +
                      std::to_string(lSecond));
  }
  void OnNetConnectionChanged(VARIANT_BOOL vbConnected) override {
    m_pLog->push_back("OnNetConnectionChanged " + std::to_string(vbConnected));
  }

 private:
  Log* m_pLog;
};

class RecTimer : public CMivoTimerEvent {
 public:
  explicit RecTimer(Log* p) : m_pLog(p) {}
  void OnTimer(LONG lTimerId) override { m_pLog->push_back("OnTimer " + std::to_string(lTimerId)); }

 private:
  Log* m_pLog;
};

class RecSubscription : public CSubscriptionMgrEvent {
 public:
  explicit RecSubscription(Log* p) : m_pLog(p) {}
  void OnSubscriptionMgrEvent1(LONG lValue) override { m_pLog->push_back("event1 " + std::to_string(lValue)); }
  void OnCheckSubscription(BSTR bstrId, LONG lError, LONG lState) override {
    m_pLog->push_back("OnCheckSubscription " + lx::WideToUtf8(std::wstring(lx::com::BstrView(bstrId))) + " " +
                      std::to_string(lError) + " " + std::to_string(lState));
  }
  void OnCheckVcuid(BSTR bstrId, LONG lError, LONG lState) override {
    m_pLog->push_back("OnCheckVcuid " + lx::WideToUtf8(std::wstring(lx::com::BstrView(bstrId))) + " " +
                      std::to_string(lError) + " " + std::to_string(lState));
  }

 private:
  Log* m_pLog;
};

class RecPlayer : public CPlayerEvent {
 public:
  explicit RecPlayer(Log* p) : m_pLog(p) {}
  void OnProgress(long nKind, double a, double b) override {
    m_pLog->push_back("OnProgress " + std::to_string(nKind) + " " + std::to_string(static_cast<int>(a)) + " " +
                      std::to_string(static_cast<int>(b)));
  }
  void OnMsg(long nID, VARIANT vParam) override {
    m_pLog->push_back("OnMsg " + std::to_string(nID) + " " + std::to_string(vParam.lVal));
  }
  void OnPlayerPrompt(long nType, VARIANT v1, VARIANT v2, VARIANT v3) override {
    m_pLog->push_back("OnPlayerPrompt " + std::to_string(nType) + " " + std::to_string(v1.lVal) + " " +
                      std::to_string(v2.lVal) + " " + std::to_string(v3.lVal));
  }
  void OnPlayerStartPlaySession(BSTR bstrGuid) override {
    m_pLog->push_back("OnPlayerStartPlaySession " + Text(bstrGuid));
  }
  void OnPlayerGetVInfo(BSTR bstrInfo) override { m_pLog->push_back("OnPlayerGetVInfo " + Text(bstrInfo)); }
  void OnPlayerEvent6(BSTR bstrFirst, BSTR bstrSecond) override {
    m_pLog->push_back("event6 " + Text(bstrFirst) + " " + Text(bstrSecond));
  }
  void OnPlayerEvent7(IUnknown* pUnk) override { m_pLog->push_back(pUnk ? "event7 object" : "event7 null"); }
  void OnPlayerEvent8(BOOL bValue) override { m_pLog->push_back("event8 " + std::to_string(bValue)); }
  void OnPlayerEvent9(BOOL bValue) override { m_pLog->push_back("event9 " + std::to_string(bValue)); }
  void OnPlayerEvent10() override { m_pLog->push_back("event10"); }
  void OnPlayerEvent11() override { m_pLog->push_back("event11"); }
  void OnPlayerEvent12(IUnknown* pUnk) override { m_pLog->push_back(pUnk ? "event12 object" : "event12 null"); }

 private:
  static std::string Text(BSTR b) { return lx::WideToUtf8(std::wstring(lx::com::BstrView(b))); }
  Log* m_pLog;
};

// Invokes with the arguments in natural order (handed over reversed).
HRESULT Raise(IDispatch* pSink, DISPID id, std::vector<CComVariant> args) {
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPPARAMS params;
  params.rgvarg = reversed.empty() ? nullptr : reversed.data();
  params.cArgs = static_cast<UINT>(reversed.size());
  return pSink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
}

CComVariant ByRef(VARIANT* pInner) {
  CComVariant v;
  v.vt = VT_BYREF | VT_VARIANT;
  v.pvarVal = pInner;
  return v;
}

TEST(MivoDispEventSinkTest, EventsReachTheirHandlerByDispatchId) {
  Log log;
  RecLogin login(&log);
  RecCommand command(&log);
  RecTimer timer(&log);
  RecSubscription subscription(&log);
  RecPlayer player(&log);
  CPlayerEvent silentPlayer;
  CComVariant inner(LONG(33));
  CComVariant second(LONG(44));
  CComVariant third(LONG(55));
  struct Case {
    const char* what;
    IDispatch* sink;
    DISPID id;
    std::vector<CComVariant> args;
    HRESULT hr;
    Log expected;
  };
  const Case cases[] = {
      {"login 1", &login, 1, {CComVariant(ULONG(5)), ByRef(&inner)}, S_OK, {"OnLoginApp 5 33"}},
      {"login 2 is the tokens handler", &login, 2, {CComVariant(ULONG(8))}, S_OK, {"OnUpdateLoginTokens 8"}},
      {"login 3", &login, 3, {CComVariant(LONG(-2))}, S_OK, {"OnLoginError -2"}},
      {"login 4", &login, 4, {CComVariant(ULONG(1))}, S_OK, {"OnVipInfo 1"}},
      {"login 9 unknown", &login, 9, {}, S_OK, {}},
      {"restored connection", &command, 6, {CComVariant(true)}, S_OK, {"OnNetConnectionChanged -1"}},
      {"lost connection", &command, 6, {CComVariant(false)}, S_OK, {"OnNetConnectionChanged 0"}},
      {"command 4",
       &command,
       4,
       {CComVariant(L"a"), CComVariant(1, VT_I2), CComVariant(ULONG(2)), CComVariant(LONG(3)), CComVariant(LONG(4))},
       S_OK,
       {"event4 a 1 2 3 4"}},
      {"command 1 has an empty handler", &command, 1, {CComVariant(static_cast<IDispatch*>(nullptr))}, S_OK, {}},
      {"command 7 unknown", &command, 7, {CComVariant(LONG(1))}, S_OK, {}},
      {"command 6 without its argument", &command, 6, {}, DISP_E_BADPARAMCOUNT, {}},
      {"command 6 with a text", &command, 6, {CComVariant(L"x")}, DISP_E_TYPEMISMATCH, {}},
      {"timer 1", &timer, 1, {CComVariant(LONG(12))}, S_OK, {"OnTimer 12"}},
      {"timer 2 unknown", &timer, 2, {CComVariant(LONG(12))}, S_OK, {}},
      {"subscription 1", &subscription, 1, {CComVariant(LONG(7))}, S_OK, {"event1 7"}},
      {"subscription 4",
       &subscription,
       4,
       {CComVariant(L"acc"), CComVariant(LONG(0)), CComVariant(LONG(1))},
       S_OK,
       {"OnCheckSubscription acc 0 1"}},
      {"subscription 10",
       &subscription,
       10,
       {CComVariant(L"u"), CComVariant(LONG(2)), CComVariant(LONG(3))},
       S_OK,
       {"OnCheckVcuid u 2 3"}},
      {"subscription 3 not overridden", &subscription, 3, {CComVariant(L"acc"), CComVariant(LONG(0))}, S_OK, {}},
      {"subscription 0 unknown", &subscription, 0, {CComVariant(LONG(1))}, S_OK, {}},
      {"subscription 11 unknown", &subscription, 11, {CComVariant(LONG(1))}, S_OK, {}},
      {"player 1", &player, 1, {CComVariant(LONG(2)), CComVariant(30.0), CComVariant(120.0)}, S_OK,
       {"OnProgress 2 30 120"}},
      {"player 2", &player, 2, {CComVariant(LONG(1002)), ByRef(&inner)}, S_OK, {"OnMsg 1002 33"}},
      {"player 3",
       &player,
       3,
       {CComVariant(LONG(4)), ByRef(&inner), ByRef(&second), ByRef(&third)},
       S_OK,
       {"OnPlayerPrompt 4 33 44 55"}},
      {"player 4", &player, 4, {CComVariant(L"g")}, S_OK, {"OnPlayerStartPlaySession g"}},
      {"player 5", &player, 5, {CComVariant(L"v")}, S_OK, {"OnPlayerGetVInfo v"}},
      {"player 6", &player, 6, {CComVariant(L"a"), CComVariant(L"b")}, S_OK, {"event6 a b"}},
      {"player 7", &player, 7, {CComVariant(static_cast<IUnknown*>(nullptr))}, S_OK, {"event7 null"}},
      {"player 8", &player, 8, {CComVariant(LONG(1))}, S_OK, {"event8 1"}},
      {"player 9", &player, 9, {CComVariant(LONG(0))}, S_OK, {"event9 0"}},
      {"player 10", &player, 10, {}, S_OK, {"event10"}},
      {"player 11", &player, 11, {}, S_OK, {"event11"}},
      {"player 12", &player, 12, {CComVariant(static_cast<IUnknown*>(nullptr))}, S_OK, {"event12 null"}},
      {"player 13 unknown", &player, 13, {}, S_OK, {}},
      {"player 12 without its argument", &player, 12, {}, DISP_E_BADPARAMCOUNT, {}},
      {"player 6 with a number", &player, 6, {CComVariant(L"a"), CComVariant(LONG(1))}, DISP_E_TYPEMISMATCH, {}},
      {"player 2 on the empty handlers", &silentPlayer, 2, {CComVariant(LONG(1)), ByRef(&inner)}, S_OK, {}},
      {"player 10 on the empty handlers", &silentPlayer, 10, {}, S_OK, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    EXPECT_EQ(c.hr, Raise(c.sink, c.id, c.args));
    EXPECT_EQ(c.expected, log);
  }
}

TEST(MivoDispEventSinkTest, AnswersItsEventInterfaceWithoutCounting) {
  Log log;
  RecLogin login(&log);
  RecCommand command(&log);
  CPlayerEvent player;
  struct Case {
    const char* what;
    IDispatch* sink;
    IID iid;
    HRESULT hr;
  };
  const Case cases[] = {
      {"own event interface", &login, DIID__IMivoAppLoginEvents, S_OK},
      {"IUnknown", &login, __uuidof(IUnknown), S_OK},
      {"IDispatch", &command, __uuidof(IDispatch), S_OK},
      {"command events", &command, DIID__IMivoCommandEvents, S_OK},
      {"another sink's interface", &command, DIID__IMivoTimerEvents, E_NOINTERFACE},
      {"all-zero id", &login, GUID_NULL, E_NOINTERFACE},
      {"player events", &player, DIID__IPlayerEvents, S_OK},
      {"player as IUnknown", &player, __uuidof(IUnknown), S_OK},
      {"player as IDispatch", &player, __uuidof(IDispatch), S_OK},
      {"player asked for timer events", &player, DIID__IMivoTimerEvents, E_NOINTERFACE},
      {"player asked for the all-zero id", &player, GUID_NULL, E_NOINTERFACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    void* pv = reinterpret_cast<void*>(1);
    EXPECT_EQ(c.hr, c.sink->QueryInterface(c.iid, &pv));
    EXPECT_EQ(c.hr == S_OK ? static_cast<void*>(c.sink) : nullptr, pv);
  }
  EXPECT_EQ(E_POINTER, login.QueryInterface(__uuidof(IUnknown), nullptr));
  // The stored library and interface ids stay zero; the event interface is kept apart.
  for (CMivoDispEventSink* p : {static_cast<CMivoDispEventSink*>(&login), static_cast<CMivoDispEventSink*>(&player)}) {
    EXPECT_EQ(GUID_NULL, p->m_libid);
    EXPECT_EQ(GUID_NULL, p->m_iid);
    EXPECT_EQ(0, p->m_wMajorVerNum);
    EXPECT_EQ(0, p->m_wMinorVerNum);
    EXPECT_EQ(0xFEFEFEFEu, p->m_dwEventCookie);
  }
  EXPECT_EQ(DIID__IMivoAppLoginEvents, login.GetEventIid());
  EXPECT_EQ(DIID__IPlayerEvents, player.GetEventIid());
  EXPECT_EQ(1u, login.AddRef());
  EXPECT_EQ(1u, login.Release());
  EXPECT_EQ(1u, player.AddRef());
  EXPECT_EQ(1u, player.Release());
  UINT n = 0;
  EXPECT_EQ(E_NOTIMPL, login.GetTypeInfoCount(&n));
  EXPECT_EQ(E_NOTIMPL, login.GetIDsOfNames(IID_NULL, nullptr, 0, 0, nullptr));
}

// The host reaches a sink's operations by position: 0 to 2 IUnknown, 3 to 6
// IDispatch, 7 the function-information lookup, 8 the destructor, then the
// handlers in the order of the event table. This form keeps the destructor
// in IUnknown's place, before the dispatch operations.
template <typename... Args>
HRESULT CallSinkSlot(CMivoDispEventSink* p, int nSlot, Args... args) {
  return lx::plat::testing::CallSlot(static_cast<IDispatch*>(p), &IDispatch::GetTypeInfoCount, nSlot, args...);
}

template <typename... Args>
void CallHandlerSlot(CMivoDispEventSink* p, int nSlot, Args... args) {
  using Fn = void (*)(CMivoDispEventSink*, Args...);
  void** vtable = *reinterpret_cast<void***>(p);
  const std::ptrdiff_t nLookup = lx::plat::testing::TableEntry(&CMivoDispEventSink::GetFuncInfoFromId);
  reinterpret_cast<Fn>(vtable[nLookup + (nSlot - 8)])(p, args...);
}

TEST(MivoDispEventSinkTest, OperationsStandAtTheirPositions) {
  Log log;
  RecLogin login(&log);
  RecCommand command(&log);
  RecTimer timer(&log);
  UINT nInfo = 7;
  EXPECT_EQ(E_NOTIMPL, CallSinkSlot(&login, 3, &nInfo));
  ITypeInfo* pInfo = nullptr;
  EXPECT_EQ(E_NOTIMPL, CallSinkSlot(&login, 4, UINT{0}, LCID{0}, &pInfo));
  EXPECT_EQ(E_NOTIMPL, CallSinkSlot(&login, 5, static_cast<const IID*>(&IID_NULL), static_cast<LPWSTR*>(nullptr),
                                    UINT{0}, LCID{0}, static_cast<DISPID*>(nullptr)));
  EXPECT_EQ(E_NOTIMPL, CallSinkSlot(&login, 7, static_cast<const IID*>(&IID_NULL), DISPID{1}, LCID{0},
                                    static_cast<void*>(nullptr)));
  CComVariant arg(LONG(21));
  std::vector<VARIANT> args{arg};
  DISPPARAMS params;
  params.rgvarg = args.data();
  params.cArgs = 1;
  EXPECT_EQ(S_OK, CallSinkSlot(&timer, 6, DISPID{1}, static_cast<const IID*>(&IID_NULL), LCID{0},
                               WORD{DISPATCH_METHOD}, &params, static_cast<VARIANT*>(nullptr),
                               static_cast<EXCEPINFO*>(nullptr), static_cast<UINT*>(nullptr)));
  EXPECT_EQ(Log{"OnTimer 21"}, log);

  CComVariant inner(LONG(9));
  struct Case {
    const char* what;
    std::function<void()> call;
    Log expected;
  };
  const Case cases[] = {
      {"login 9", [&] { CallHandlerSlot(&login, 9, ULONG{3}, static_cast<VARIANT*>(&inner)); }, {"OnLoginApp 3 9"}},
      {"login 10", [&] { CallHandlerSlot(&login, 10, LONG{-4}); }, {"OnLoginError -4"}},
      {"login 11", [&] { CallHandlerSlot(&login, 11, ULONG{2}); }, {"OnVipInfo 2"}},
      {"login 12", [&] { CallHandlerSlot(&login, 12, ULONG{6}); }, {"OnUpdateLoginTokens 6"}},
      {"command 14", [&] { CallHandlerSlot(&command, 14, VARIANT_BOOL{VARIANT_TRUE}); }, {"OnNetConnectionChanged -1"}},
      {"timer 9", [&] { CallHandlerSlot(&timer, 9, LONG{5}); }, {"OnTimer 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    c.call();
    EXPECT_EQ(c.expected, log);
  }
}

}  // namespace
