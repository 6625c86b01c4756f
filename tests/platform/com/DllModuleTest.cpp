// The module object of an in-process server: its lock count, its object
// map told of attach and detach, its termination callbacks and the global
// interface table it fetches once and releases when it ends.
#include "com/DllModule.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"

namespace {

using lx::com::ClassRegistry;
using lx::com::CriticalSection;
using lx::com::DllModule;

// What the module did, in order.
std::vector<std::string> g_events;

// The object map callback is told true on attach and false on detach. It shares one event list
// with the termination callbacks and the table, so a single comparison checks their order.
void RecordObjectMap(bool bStarting) { g_events.push_back(bStarting ? "attach" : "detach"); }
void RecordTerm(DWORD_PTR dw) { g_events.push_back("term " + std::to_string(dw)); }

// A table that says when the module lets go of it; made through the registry
// in place of the process's own, counting how often it is made.
class CRecordingTable : public lx::com::TComObject<CRecordingTable, IGlobalInterfaceTable> {
 public:
  // The tests follow only the table's identity and reference count, so its interface methods do
  // nothing.
  HRESULT RegisterInterfaceInGlobal(IUnknown*, REFIID, DWORD*) override { return E_NOTIMPL; }
  HRESULT RevokeInterfaceFromGlobal(DWORD) override { return E_NOTIMPL; }
  HRESULT GetInterfaceFromGlobal(DWORD, REFIID, void**) override { return E_NOTIMPL; }
  // Logs whenever the count falls back to 1, whoever let go. An event therefore marks the module's
  // release only if the callers' references went before it.
  ULONG Release() override {
    const ULONG n = TComObject::Release();
    // The test keeps one reference of its own throughout.
    if (n == 1) g_events.push_back("table released");
    return n;
  }
};

class DllModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClassRegistry::Instance().RestoreLoaded();
    m_table = CRecordingTable::CreateInstance();
    // Drops the reference the object was created with, leaving the one m_table holds. That brings
    // the count to 1 and logs an event, which is why the list is cleared afterwards.
    m_table->Release();
    g_events.clear();
    // Registered after the restore above, which would otherwise drop it. The factory adds a
    // reference for whoever asked, so the fixture keeps its own.
    ClassRegistry::Instance().Register(kOle32ModuleName, CLSID_StdGlobalInterfaceTable, [this]() -> IUnknown* {
      ++m_made;
      m_table->AddRef();
      return static_cast<IGlobalInterfaceTable*>(m_table.p);
    });
  }
  // The registered factory captures this fixture, so it has to leave the registry before the
  // fixture is destroyed. Clearing the lock failures keeps a leftover one from reaching the next
  // test.
  void TearDown() override {
    CriticalSection::FailNextInits(0);
    ClassRegistry::Instance().RestoreLoaded();
  }

  CComPtr<CRecordingTable> m_table;
  int m_made = 0;
};

TEST_F(DllModuleTest, TheModuleIsTheProcessInstanceWithItsLockMadeAndItsObjectMapToldWhileItStands) {
  // A module still standing from elsewhere would make the instance checks below meaningless, so
  // the test stops here.
  ASSERT_EQ(DllModule::Instance(), nullptr);
  {
    DllModule module(&RecordObjectMap);
    EXPECT_EQ(DllModule::Instance(), &module);
    EXPECT_TRUE(module.IsInitialized());
    EXPECT_EQ(module.LockSpinCount(), 0u);
    EXPECT_EQ(module.GetLockCount(), 0);
    EXPECT_EQ(g_events, std::vector<std::string>{"attach"});
  }
  EXPECT_EQ(DllModule::Instance(), nullptr);
  EXPECT_EQ(g_events, (std::vector<std::string>{"attach", "detach"}));
  EXPECT_EQ(m_made, 0) << "nobody asked for the table";
}

TEST_F(DllModuleTest, LockAndUnlockCountInterlocked) {
  DllModule module;
  struct Step {
    bool lock;
    LONG expected;
  };
  // The count goes 1, 2, 1, 2, 1, 0, and each call must answer the new value, not the one before.
  const Step steps[] = {{true, 1}, {true, 2}, {false, 1}, {true, 2}, {false, 1}, {false, 0}};
  for (const Step& s : steps) {
    EXPECT_EQ(s.lock ? module.Lock() : module.Unlock(), s.expected);
    EXPECT_EQ(module.GetLockCount(), s.expected);
  }

  // Objects on several threads lock and unlock the one module.
  constexpr int kThreads = 4, kTimes = 20000;
  // Four threads of 20000 locks must give exactly 80000; an update lost between threads would
  // leave less. The count is read after the joins, when no thread is still changing it.
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kTimes; ++i) module.Lock();
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(module.GetLockCount(), kThreads * kTimes);
  // The joined threads are still in the vector, and joining them a second time would throw.
  threads.clear();
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kTimes; ++i) module.Unlock();
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(module.GetLockCount(), 0);
}

TEST_F(DllModuleTest, AtTheEndTheObjectMapHearsFirstThenTheCallbacksRunLastAddedFirstThenTheTableGoes) {
  {
    DllModule module(&RecordObjectMap);
    EXPECT_EQ(module.AddTermFunc(&RecordTerm, 1), S_OK);
    EXPECT_EQ(module.AddTermFunc(&RecordTerm, 2), S_OK);
    EXPECT_EQ(module.AddTermFunc(&RecordTerm, 3), S_OK);
    // A null callback is refused and not stored, so no "term 4" appears among the events at the
    // end.
    EXPECT_EQ(module.AddTermFunc(nullptr, 4), E_INVALIDARG);
    CComPtr<IGlobalInterfaceTable> table;
    ASSERT_EQ(module.GetGITPtr(&table), S_OK);
    // The caller's reference goes while the module still holds its own, so the count falls to 2
    // and nothing is logged. The module's release then brings it to 1 and logs the last event.
    table = nullptr;
    EXPECT_EQ(g_events, std::vector<std::string>{"attach"}) << "nothing runs before the module ends";
  }
  EXPECT_EQ(g_events, (std::vector<std::string>{"attach", "detach", "term 3", "term 2", "term 1", "table released"}));
  EXPECT_EQ(m_table->DebugRefCount(), 1u) << "the module keeps no reference of the table";
}

TEST_F(DllModuleTest, TheTableIsFetchedOnceAndEachCallerGetsAReferenceOfItsOwn) {
  DllModule module;
  CComPtr<IGlobalInterfaceTable> first, second;
  ASSERT_EQ(module.GetGITPtr(&first), S_OK);
  ASSERT_EQ(module.GetGITPtr(&second), S_OK);
  EXPECT_EQ(first.p, static_cast<IGlobalInterfaceTable*>(m_table.p));
  EXPECT_EQ(second.p, first.p);
  EXPECT_EQ(m_made, 1);
  // The test's, the module's and the two callers'.
  EXPECT_EQ(m_table->DebugRefCount(), 4u);
  first = nullptr;
  second = nullptr;
  // Of the four references the two callers' are gone, leaving the test's and the module's.
  EXPECT_EQ(m_table->DebugRefCount(), 2u) << "the module holds the table until it ends";
  EXPECT_EQ(module.GetGITPtr(nullptr), E_POINTER);
  EXPECT_EQ(m_made, 1);
}

TEST_F(DllModuleTest, ATableThatCannotBeMadeIsAskedForAgainNextTime) {
  DllModule module;
  // With the module marked absent the request fails before it reaches the factory, so m_made
  // counts just the later success.
  ClassRegistry::Instance().SetModuleAbsent(kOle32ModuleName, true);
  // A non-null start value, never dereferenced, shows that a failing call itself sets the out
  // pointer to null.
  IGlobalInterfaceTable* table = reinterpret_cast<IGlobalInterfaceTable*>(1);
  EXPECT_EQ(module.GetGITPtr(&table), E_FAIL);
  EXPECT_EQ(table, nullptr);
  ClassRegistry::Instance().SetModuleAbsent(kOle32ModuleName, false);
  CComPtr<IGlobalInterfaceTable> made;
  EXPECT_EQ(module.GetGITPtr(&made), S_OK);
  EXPECT_EQ(made.p, static_cast<IGlobalInterfaceTable*>(m_table.p));
  EXPECT_EQ(m_made, 1);
}

TEST_F(DllModuleTest, AModuleWhoseLockCannotBeMadeIsNotInitialisedAndNeverRunsOrFetchesAnything) {
  // Set before the module is constructed, because the constructor is where the lock is made. One
  // failure is armed and this module uses it up.
  CriticalSection::FailNextInits(1);
  {
    DllModule module(&RecordObjectMap);
    EXPECT_FALSE(module.IsInitialized());
    EXPECT_EQ(DllModule::Instance(), &module);
    // The refused callback must not run later either: the events at the end hold no "term 1".
    EXPECT_EQ(module.AddTermFunc(&RecordTerm, 1), E_UNEXPECTED);
    IGlobalInterfaceTable* table = reinterpret_cast<IGlobalInterfaceTable*>(1);
    EXPECT_EQ(module.GetGITPtr(&table), E_UNEXPECTED);
    EXPECT_EQ(table, nullptr);
    // Lock counting works without the critical section, even on a module that is not initialised.
    EXPECT_EQ(module.Lock(), 1);
    EXPECT_EQ(module.Unlock(), 0);
  }
  EXPECT_EQ(g_events, (std::vector<std::string>{"attach", "detach"})) << "the object map hears either way";
  EXPECT_EQ(m_made, 0);
  EXPECT_EQ(DllModule::Instance(), nullptr);

  // Only the next one failed.
  DllModule next;
  EXPECT_TRUE(next.IsInitialized());
}

TEST_F(DllModuleTest, RegistrationScriptsGetAnEmptyAppId) {
  DllModule module;
  // The entry already present must survive, and APPID must be added beside it with an empty value.
  std::map<std::wstring, std::wstring> replacements{{L"Module", L"Lumenfold.dll"}};
  module.AddCommonReplacements(replacements);
  EXPECT_EQ(replacements, (std::map<std::wstring, std::wstring>{{L"APPID", L""}, {L"Module", L"Lumenfold.dll"}}));
}

}  // namespace
