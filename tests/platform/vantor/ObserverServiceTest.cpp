/*
 * Checks the observer service: registering by topic, delivery on the UI loop, the references it
 * holds, and the record of sent topics. A send is queued and reaches the observers only when the
 * loop is pumped, so the tests send, pump and then compare the log that the test observers write.
 * Registrations are shared by all service objects and last until they are removed or the service
 * is reset. Observers may add, remove and send from inside a delivery.
 */
#include <gtest/gtest.h>

#include <functional>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"
#include "vantor/ObserverService.h"

namespace {

// An observer that counts its references, as a test can see them.
class CTestObserver : public lx::com::TComObject<CTestObserver, IObserver> {
 public:
  // The log is borrowed, not owned, so the vector must outlive the observer.
  explicit CTestObserver(std::vector<std::wstring>* log, std::wstring name) : m_log(log), m_name(std::move(name)) {}
  STDMETHODIMP Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override {
    // An entry reads name:topic=param/flag, for example "b:OnVideoStoreTabSwitch=tv/0".
    m_log->push_back(m_name + L":" + std::wstring(lx::com::BstrView(bstrTopic)) + L"=" +
                     std::wstring(lx::com::BstrView(bstrParam)) + L"/" + std::to_wstring(nFlag));
    // The hook runs after the entry is written, so whatever it changes or sends shows up later in
    // the log than the call itself.
    if (onObserve) onObserve();
    return S_OK;
  }
  std::function<void()> onObserve;

 private:
  std::vector<std::wstring>* m_log;
  std::wstring m_name;
};

class ObserverServiceTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, 0x17, __uuidof(IObserverService),
                                   reinterpret_cast<void**>(&m_service)),
              S_OK);
  }
  void TearDown() override {
    // The service pointer is let go while the platform is still set up.
    m_service.Release();
    PlatformFixture::TearDown();
  }
  CComPtr<CTestObserver> Make(const wchar_t* name) {
    CComPtr<CTestObserver> o;
    // Attach takes over the reference that CreateInstance returns without adding one, which the
    // reference counts compared below rely on.
    o.Attach(CTestObserver::CreateInstance(&m_log, name));
    return o;
  }

  CComPtr<IObserverService> m_service;
  std::vector<std::wstring> m_log;
};

TEST_F(ObserverServiceTest, DeliversOnTheUiLoopInRegistrationOrder) {
  auto a = Make(L"a"), b = Make(L"b");
  // Here b is registered before a, so the expected log shows the order of registration and not of
  // creation or name.
  EXPECT_EQ(m_service->AddObserver(L"OnVideoStoreTabSwitch", b), S_OK);
  EXPECT_EQ(m_service->AddObserver(L"OnVideoStoreTabSwitch", a), S_OK);
  // A second registration for the same topic is not added: a appears only once in the log below.
  EXPECT_EQ(m_service->AddObserver(L"OnVideoStoreTabSwitch", a), S_FALSE);
  EXPECT_EQ(m_service->AddObserver(L"MainPlayerPlayed", a), S_OK);
  // The star is a wildcard for removal only and cannot be registered as a topic.
  EXPECT_EQ(m_service->AddObserver(L"*", a), E_INVALIDARG);
  EXPECT_EQ(m_service->AddObserver(L"x", nullptr), E_INVALIDARG);

  // A second service object sees the same registrations.
  CComPtr<IObserverService> other;
  FileCoCreateInstance(L"vantor.dll", CLSID_ObserverService, nullptr, 0x17, __uuidof(IObserverService),
                       reinterpret_cast<void**>(&other));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->NotifyObservers(L"OnVideoStoreTabSwitch", L"tv", nullptr, nullptr), S_OK);
  // A topic without observers is still a successful send and is recorded, whereas the null topic
  // after it is refused and leaves no record.
  EXPECT_EQ(other->NotifyObservers(L"Nobody", nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(other->NotifyObservers(nullptr, L"x", nullptr, nullptr), E_INVALIDARG);
  EXPECT_TRUE(m_log.empty());  // not before the loop turns
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_log, (std::vector<std::wstring>{L"b:OnVideoStoreTabSwitch=tv/0", L"a:OnVideoStoreTabSwitch=tv/0"}));
  ASSERT_EQ(lx::plat::SentTopics().size(), 2u);
  EXPECT_EQ(lx::plat::SentTopics()[0].param, L"tv");
  EXPECT_EQ(lx::plat::SentTopics()[1].topic, L"Nobody");

  // "*" removes every topic of one observer only.
  EXPECT_EQ(m_service->RemoveObserver(L"*", a), S_OK);
  // The star finds nothing left to remove this time, which is reported as S_FALSE and not as a
  // failure.
  EXPECT_EQ(m_service->RemoveObserver(L"*", a), S_FALSE);
  EXPECT_TRUE(lx::plat::ObserverTopics(a).empty());
  EXPECT_EQ(lx::plat::ObserverTopics(b), (std::vector<std::wstring>{L"OnVideoStoreTabSwitch"}));
  EXPECT_EQ(m_service->RemoveObserver(L"OnVideoStoreTabSwitch", b), S_OK);
  EXPECT_EQ(lx::plat::ObserverCount(L"OnVideoStoreTabSwitch"), 0u);
}

TEST_F(ObserverServiceTest, RegistrationsHoldReferences) {
  auto a = Make(L"a");
  // Taken after Make, so the checks below count only what the service adds.
  ULONG before = a->DebugRefCount();
  m_service->AddObserver(L"t1", a);
  m_service->AddObserver(L"t2", a);
  // One reference is held for each topic, not for each observer.
  EXPECT_EQ(a->DebugRefCount(), before + 2);
  m_service->NotifyObservers(L"t1", L"", nullptr, nullptr);
  EXPECT_EQ(a->DebugRefCount(), before + 3);  // the pending delivery
  m_service->RemoveObserver(L"*", a);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // The removal gives back the two registrations, and the loop gives back the one held by the
  // delivery, even though that delivery is skipped.
  EXPECT_EQ(a->DebugRefCount(), before);
  EXPECT_TRUE(m_log.empty());  // removed before its turn: not called
}

TEST_F(ObserverServiceTest, ChangesDuringDeliveryFollowTheSnapshotRules) {
  auto a = Make(L"a"), b = Make(L"b"), c = Make(L"c"), late = Make(L"late");
  m_service->AddObserver(L"t", a);
  m_service->AddObserver(L"t", b);
  m_service->AddObserver(L"t", c);
  // a removes b and adds late while the topic is being delivered.
  a->onObserve = [&] {
    // Here b is still waiting for its turn in this delivery, and removing it now is enough to skip
    // it.
    m_service->RemoveObserver(L"t", b);
    // An observer added during a delivery is not called for the topic under way, only for later
    // sends.
    m_service->AddObserver(L"t", late);
    a->onObserve = nullptr;
  };
  // c removes itself and sends again from inside its own call.
  c->onObserve = [&] {
    // Its own removal comes before the new send, so c is not called for "2".
    m_service->RemoveObserver(L"*", c);
    m_service->NotifyObservers(L"t", L"2", nullptr, nullptr);
  };
  m_service->NotifyObservers(L"t", L"1", nullptr, nullptr);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // The first send reaches a and c, as b was removed before its turn and late came too late. The
  // second reaches a and late, the two observers still registered.
  EXPECT_EQ(m_log, (std::vector<std::wstring>{L"a:t=1/0", L"c:t=1/0", L"a:t=2/0", L"late:t=2/0"}));
}

TEST_F(ObserverServiceTest, AbsentModuleAndResetDropPendingWork) {
  auto a = Make(L"a");
  m_service->AddObserver(L"t", a);
  m_service->NotifyObservers(L"t", L"", nullptr, nullptr);
  // The reset comes between the send and the pump, so it has to drop the queued delivery as well
  // as the registration.
  lx::plat::ResetObserverService();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_log.empty());
  EXPECT_EQ(lx::plat::ObserverCount(L"t"), 0u);

  lx::com::ClassRegistry::Instance().SetModuleAbsent(kVantorModuleName, true);
  CComPtr<IObserverService> none;
  EXPECT_TRUE(FAILED(FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, 0x17,
                                          __uuidof(IObserverService), reinterpret_cast<void**>(&none))));
  EXPECT_FALSE(none);
  // The reset also takes back the absent mark set above, so the same creation now succeeds.
  lx::plat::ResetObserverService();
  EXPECT_EQ(FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, 0x17, __uuidof(IObserverService),
                                 reinterpret_cast<void**>(&none)),
            S_OK);
}

// A record switched off keeps no send (and forgets what it kept) while the
// sends still reach their observers; clearing empties it; a reset records
// again.
TEST_F(ObserverServiceTest, SentTopicsAreKeptOnlyWhileRecording) {
  auto a = Make(L"a");
  ASSERT_EQ(m_service->AddObserver(L"T", a), S_OK);
  struct Case {
    const char* step;
    std::function<void()> act;
    std::vector<std::wstring> kept;      // topic=param of each kept send
    std::vector<std::wstring> observed;  // what the observer saw since the last step
  };
  const Case cases[] = {
      {"recording", [&] { m_service->NotifyObservers(L"T", L"1", nullptr, nullptr); }, {L"T=1"}, {L"a:T=1/0"}},
      {"switched off", [&] { lx::plat::SetTopicRecording(false); }, {}, {}},
      {"sent while off", [&] {
         EXPECT_EQ(m_service->NotifyObservers(L"T", L"2", nullptr, nullptr), S_OK);
         // A topic sent this way reaches the observers just as one sent through the service does,
         // and it also leaves no record while recording is off.
         lx::plat::SendTopic(L"T", L"3");
       }, {}, {L"a:T=2/0", L"a:T=3/0"}},
      {"switched on", [&] {
         lx::plat::SetTopicRecording(true);
         m_service->NotifyObservers(L"T", L"4", nullptr, nullptr);
         // Nobody observes "U", so it is kept in the record but adds nothing to the observer's
         // log.
         lx::plat::SendTopic(L"U", L"5");
       }, {L"T=4", L"U=5"}, {L"a:T=4/0"}},
      {"cleared", [&] { lx::plat::ClearSentTopics(); }, {}, {}},
      {"cleared, then a send", [&] { m_service->NotifyObservers(L"T", L"6", nullptr, nullptr); }, {L"T=6"},
       {L"a:T=6/0"}},
      {"off, then a reset", [&] {
         lx::plat::SetTopicRecording(false);
         lx::plat::ResetObserverService();
         // The reset removed the observer and switched recording on again, so this send is kept
         // but not observed.
         lx::plat::SendTopic(L"T", L"7");
       }, {L"T=7"}, {}},
  };
  // The rows share one service state and depend on their order; only the observer's log is emptied
  // for each row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    m_log.clear();
    c.act();
    // Deliveries wait for the loop, so without this the observer's log would still be empty when
    // it is compared.
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    std::vector<std::wstring> kept;
    for (const auto& t : lx::plat::SentTopics()) kept.push_back(t.topic + L"=" + t.param);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(m_log, c.observed);
  }
}

}  // namespace
