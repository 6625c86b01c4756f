// The event template: subscription order, the two ways to unsubscribe,
// changes made from inside a raise, and the handler after Clear.
#include "EventHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the EventHandler template through subscribe, unsubscribe, clear and raise, and judges it by
// a log. The callables made by Note append "tag:n" to m_log, Raise sends a number through the
// handler, and the test compares the log with the expected order. The log is shared by all raises
// of a test, so it is cleared wherever only the next raise should show.
struct TestArgs {
  int n = 0;
};
using Handler = EventHandler<TestArgs, IEventSender>;

// Serves as a subscription key, so its address is what matters. The counts are constant and
// Release never deletes, which lets instances be fixture members or locals.
class CListener : public IEventListener {
 public:
  HRESULT QueryInterface(REFIID, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
};

class EventHandlerTest : public ::testing::Test {
 protected:
  // Create writes into the raw pointer, so the CComPtr takes over the reference it hands out and
  // gives it back at the end.
  void SetUp() override { ASSERT_EQ(S_OK, Handler::Create(&m_spHandler.p)); }

  // The callable keeps the tag pointer, not a copy of the text, so tags must outlive the
  // subscription, as literals do. A null argument pointer would be logged as -1.
  Handler::Callable Note(const wchar_t* szTag) {
    return [this, szTag](IEventSender*, TestArgs* pArgs) {
      m_log.push_back(std::wstring(szTag) + L":" + std::to_wstring(pArgs ? pArgs->n : -1));
    };
  }
  void Raise(int n) {
    TestArgs args{n};
    m_spHandler->Raise(nullptr, &args);
  }

  CComPtr<Handler> m_spHandler;
  CListener m_a, m_b;
  std::vector<std::wstring> m_log;
};

TEST_F(EventHandlerTest, CallablesRunInSubscriptionOrder) {
  Raise(0);  // nobody subscribed: nothing
  m_spHandler->Subscribe(&m_a, Note(L"a1"));
  m_spHandler->Subscribe(&m_b, Note(L"b"));
  m_spHandler->Subscribe(&m_a, Note(L"a2"));
  m_spHandler->Subscribe(&m_b, nullptr);  // an empty callable is passed over
  Raise(1);
  EXPECT_EQ((std::vector<std::wstring>{L"a1:1", L"b:1", L"a2:1"}), m_log);
  // The empty callable is stored as an entry too: four entries, of which three log.
  EXPECT_EQ(4u, m_spHandler->GetCount());
}

TEST_F(EventHandlerTest, UnsubscribeByListenerOrEmptiesTheList) {
  struct Case {
    const char* name;
    IEventListener* listener;
    // The callable passed is a new one tagged "other", equal to none subscribed: its presence
    // alone narrows the removal to the listener's entries.
    bool bWithCallable;
    std::vector<std::wstring> expected;
    bool bErase = false;  // EraseListener instead of Unsubscribe
  };
  CListener* pA = &m_a;
  const Case cases[] = {
      {"listener and callable: that listener's entries", pA, true, {L"b:2", L"null:2"}},
      {"listener without callable: everything", pA, false, {}},
      {"null key: only the null-keyed entries", nullptr, false, {L"a1:2", L"b:2", L"a2:2"}},
      {"erasing a listener: its entries only", pA, false, {L"b:2", L"null:2"}, true},
      {"erasing the null key: the null-keyed entries", nullptr, false, {L"a1:2", L"b:2", L"a2:2"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before Create, which overwrites the raw pointer; the previous handler would
    // otherwise never be released.
    m_spHandler.Release();
    ASSERT_EQ(S_OK, Handler::Create(&m_spHandler.p));
    m_log.clear();
    m_spHandler->Subscribe(&m_a, Note(L"a1"));
    m_spHandler->Subscribe(&m_b, Note(L"b"));
    m_spHandler->Subscribe(nullptr, Note(L"null"));
    m_spHandler->Subscribe(&m_a, Note(L"a2"));
    if (c.bErase) m_spHandler->EraseListener(c.listener);
    else m_spHandler->Unsubscribe(c.listener, c.bWithCallable ? Note(L"other") : nullptr);
    Raise(2);
    EXPECT_EQ(c.expected, m_log);
  }
}

TEST_F(EventHandlerTest, ChangesFromInsideARaiseShowInTheNextOne) {
  CListener late;
  // A subscribes a newcomer and removes itself; B after it still runs.
  m_spHandler->Subscribe(&m_a, [&](IEventSender* s, TestArgs* p) {
    Note(L"a")(s, p);
    m_spHandler->Subscribe(&late, Note(L"late"));
    // The callable limits the removal to the entries of m_a. With nullptr here, b and the newcomer
    // would go as well.
    m_spHandler->Unsubscribe(&m_a, [](IEventSender*, TestArgs*) {});
  });
  m_spHandler->Subscribe(&m_b, Note(L"b"));
  Raise(1);
  EXPECT_EQ((std::vector<std::wstring>{L"a:1", L"b:1"}), m_log);
  m_log.clear();
  Raise(2);
  EXPECT_EQ((std::vector<std::wstring>{L"b:2", L"late:2"}), m_log);
}

TEST_F(EventHandlerTest, ClearLeavesNoListAndIsSafeInsideARaise) {
  // A callable that clears its own handler: it is not destroyed while it
  // runs, and the raise calls none of the entries after it.
  std::string captured(64, 'x');  // state that would be freed under the running callable
  m_spHandler->Subscribe(&m_a, [&, captured](IEventSender* s, TestArgs* p) {
    m_spHandler->Clear();
    // Reads the captured string after Clear: the tag is "a" only if the callable's own state still
    // holds its 64 characters.
    Note(captured.size() == 64 ? L"a" : L"broken")(s, p);
  });
  m_spHandler->Subscribe(&m_b, Note(L"b"));
  Raise(1);
  EXPECT_EQ(std::vector<std::wstring>{L"a:1"}, m_log) << "b follows the clear: not called";
  EXPECT_EQ(0u, m_spHandler->GetCount());
  m_log.clear();
  Raise(2);
  EXPECT_TRUE(m_log.empty()) << "without a list nothing is called";
  m_spHandler->Subscribe(&m_b, Note(L"b"));
  Raise(3);
  EXPECT_EQ(std::vector<std::wstring>{L"b:3"}, m_log) << "a later subscription starts a new list";
}

TEST_F(EventHandlerTest, ReferenceCountingAndInterfaces) {
  EXPECT_EQ(E_POINTER, Handler::Create(nullptr));
  // Starts non-null, so the null found after the refused query must have been written by it.
  void* pv = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_NOINTERFACE, m_spHandler->QueryInterface(__uuidof(IEventSender), &pv));
  EXPECT_EQ(nullptr, pv);
  EXPECT_EQ(E_POINTER, m_spHandler->QueryInterface(__uuidof(IUnknown), nullptr));
  CComPtr<IUnknown> spUnknown;
  ASSERT_EQ(S_OK, m_spHandler->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&spUnknown)));
  EXPECT_EQ(static_cast<IUnknown*>(m_spHandler.p), spUnknown.p);
  // The last reference frees the handler and the subscriptions with it.
  auto spWatch = std::make_shared<int>(0);
  std::weak_ptr<int> wpWatch = spWatch;
  m_spHandler->Subscribe(&m_a, [spWatch](IEventSender*, TestArgs*) {});
  // From here the stored callable holds the only strong reference, so wpWatch expires exactly when
  // the subscription is destroyed.
  spWatch.reset();
  // spUnknown and m_spHandler each hold a reference; dropping the first must leave the
  // subscription alive.
  spUnknown.Release();
  EXPECT_FALSE(wpWatch.expired());
  m_spHandler.Release();
  EXPECT_TRUE(wpWatch.expired());
}

}  // namespace
