// The process's global interface table: made through the system's COM
// library, one table for every creation, holding each registered interface
// with a reference until its cookie is revoked.
#include "com/GlobalInterfaceTable.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"

struct ITableEntry : IUnknown {
  virtual int Tag() = 0;
};
LX_DECLARE_IID(ITableEntry, "{6C1F4D72-8B3E-4A6F-8D2C-3E7B9F5A2B01}");
// Adds no method: its IID alone matters, as an interface that CTableEntry lacks and
// CTableForwarder implements.
struct IOtherEntry : IUnknown {};
LX_DECLARE_IID(IOtherEntry, "{6C1F4D72-8B3E-4A6F-8D2C-3E7B9F5A2B02}");

namespace {

// The tag given at creation identifies the object behind a fetched pointer. DebugRefCount comes
// from the TComObject base, which is why tests keep a CTableEntry pointer beside the CComPtr.
class CTableEntry : public lx::com::TComObject<CTableEntry, ITableEntry> {
 public:
  explicit CTableEntry(int tag) : m_tag(tag) {}
  int Tag() override { return m_tag; }

 private:
  int m_tag;
};

// Answers ITableEntry by fetching another registered object from the table,
// as an object standing in for one of another apartment would.
class CTableForwarder : public lx::com::TComObject<CTableForwarder, IOtherEntry> {
 public:
  // The table pointer is borrowed without AddRef. Once registered, the forwarder is held by the
  // table, and a counted pointer back would form a cycle; so the table must outlive the
  // forwarder's use of it.
  CTableForwarder(IGlobalInterfaceTable* table, DWORD target) : m_table(table), m_target(target) {}
  // For ITableEntry the caller gets a reference on the target object, not on this one. A null ppv
  // or another IID goes to the base.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv && riid == __uuidof(ITableEntry)) return m_table->GetInterfaceFromGlobal(m_target, riid, ppv);
    return TComObject::QueryInterface(riid, ppv);
  }

 private:
  IGlobalInterfaceTable* m_table;
  DWORD m_target;
};

// The returned pointer owns the reference that Create writes into table; pHr is optional, for
// callers that check the result itself.
CComPtr<IGlobalInterfaceTable> MakeTable(HRESULT* pHr = nullptr) {
  CComPtr<IGlobalInterfaceTable> table;
  const HRESULT hr = lx::com::ClassRegistry::Instance().Create(
      kOle32ModuleName, CLSID_StdGlobalInterfaceTable, __uuidof(IGlobalInterfaceTable), reinterpret_cast<void**>(&table));
  if (pHr) *pHr = hr;
  return table;
}

// RestoreLoaded runs on both sides of each test because the ClassRegistry instance outlives them.
class GlobalInterfaceTableTest : public ::testing::Test {
 protected:
  void SetUp() override { lx::com::ClassRegistry::Instance().RestoreLoaded(); }
  void TearDown() override { lx::com::ClassRegistry::Instance().RestoreLoaded(); }
};

TEST_F(GlobalInterfaceTableTest, EveryCreationHandsOutTheOneTableOfTheProcess) {
  HRESULT hr = E_FAIL;
  CComPtr<IGlobalInterfaceTable> first = MakeTable(&hr);
  ASSERT_EQ(hr, S_OK);
  ASSERT_TRUE(first);
  CComPtr<IGlobalInterfaceTable> second = MakeTable();
  EXPECT_EQ(first.p, second.p);

  // What one holder registers, another fetches.
  CComPtr<ITableEntry> entry(CTableEntry::CreateInstance(7));
  // CreateInstance already hands out one reference and CComPtr adds its own; giving the first back
  // leaves entry as the sole holder.
  entry.p->Release();
  DWORD cookie = 0;
  ASSERT_EQ(first->RegisterInterfaceInGlobal(entry, __uuidof(ITableEntry), &cookie), S_OK);
  CComPtr<ITableEntry> fetched;
  ASSERT_EQ(second->GetInterfaceFromGlobal(cookie, __uuidof(ITableEntry), reinterpret_cast<void**>(&fetched)), S_OK);
  EXPECT_EQ(fetched->Tag(), 7);
  EXPECT_EQ(second->RevokeInterfaceFromGlobal(cookie), S_OK);
}

// The object's count runs 1 for entry, 3 after two registrations, 4 during the first fetch and 3
// when the inner scope ends; the first revoke leaves 2 and the last one 1. The same interface
// registered twice gets two cookies, and revoking one does not touch the other.
TEST_F(GlobalInterfaceTableTest, ARegisteredInterfaceIsHeldUntilItsCookieIsRevoked) {
  CComPtr<IGlobalInterfaceTable> table = MakeTable();
  ASSERT_TRUE(table);
  CTableEntry* object = CTableEntry::CreateInstance(1);
  CComPtr<ITableEntry> entry(object);
  object->Release();
  ASSERT_EQ(object->DebugRefCount(), 1u);

  DWORD first = 0, second = 0;
  ASSERT_EQ(table->RegisterInterfaceInGlobal(entry, __uuidof(ITableEntry), &first), S_OK);
  ASSERT_EQ(table->RegisterInterfaceInGlobal(entry, __uuidof(ITableEntry), &second), S_OK);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(object->DebugRefCount(), 3u) << "one reference per registration";

  {
    CComPtr<ITableEntry> fetched;
    ASSERT_EQ(table->GetInterfaceFromGlobal(first, __uuidof(ITableEntry), reinterpret_cast<void**>(&fetched)), S_OK);
    EXPECT_EQ(fetched.p, entry.p);
    EXPECT_EQ(object->DebugRefCount(), 4u) << "the fetch is the caller's reference";
  }

  EXPECT_EQ(table->RevokeInterfaceFromGlobal(first), S_OK);
  EXPECT_EQ(object->DebugRefCount(), 2u);
  // A non-null start value proves that a failed fetch clears the out pointer, so a caller is not
  // left with a stale one.
  void* gone = reinterpret_cast<void*>(1);
  EXPECT_EQ(table->GetInterfaceFromGlobal(first, __uuidof(ITableEntry), &gone), E_INVALIDARG);
  EXPECT_EQ(gone, nullptr);
  EXPECT_EQ(table->RevokeInterfaceFromGlobal(first), E_INVALIDARG) << "a cookie is revoked once";
  EXPECT_EQ(object->DebugRefCount(), 2u);

  // The other registration still stands.
  CComPtr<ITableEntry> fetched;
  EXPECT_EQ(table->GetInterfaceFromGlobal(second, __uuidof(ITableEntry), reinterpret_cast<void**>(&fetched)), S_OK);
  EXPECT_TRUE(fetched);
  // This drops the fetch's reference, so the count of 1 below is entry's own.
  fetched = nullptr;
  EXPECT_EQ(table->RevokeInterfaceFromGlobal(second), S_OK);
  EXPECT_EQ(object->DebugRefCount(), 1u);
}

TEST_F(GlobalInterfaceTableTest, RefusedCallsHoldNothingAndHandOutNothing) {
  CComPtr<IGlobalInterfaceTable> table = MakeTable();
  ASSERT_TRUE(table);
  CTableEntry* object = CTableEntry::CreateInstance(2);
  CComPtr<ITableEntry> entry(object);
  object->Release();

  struct Case {
    const char* what;
    IUnknown* pUnk;
    IID iid;
    bool withCookie;
    HRESULT expected;
  };
  const Case cases[] = {
      {"no object", nullptr, __uuidof(ITableEntry), true, E_INVALIDARG},
      {"no cookie", entry, __uuidof(ITableEntry), false, E_INVALIDARG},
      {"an interface the object lacks", entry, __uuidof(IOtherEntry), true, E_NOINTERFACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts at 99 so that a refused registration is seen to write 0, the value that real cookies
    // are checked to differ from above.
    DWORD cookie = 99;
    EXPECT_EQ(table->RegisterInterfaceInGlobal(c.pUnk, c.iid, c.withCookie ? &cookie : nullptr), c.expected);
    if (c.withCookie) {
      EXPECT_EQ(cookie, 0u);
    }
    // An unsupported IID fails at registration rather than at a later fetch, and the count of 1
    // shows that no reference was kept.
    EXPECT_EQ(object->DebugRefCount(), 1u);
  }

  DWORD cookie = 0;
  ASSERT_EQ(table->RegisterInterfaceInGlobal(entry, __uuidof(ITableEntry), &cookie), S_OK);
  void* out = reinterpret_cast<void*>(1);
  // A fetch may name another IID than the one registered; one the object lacks is refused, and the
  // registration stays.
  EXPECT_EQ(table->GetInterfaceFromGlobal(cookie, __uuidof(IOtherEntry), &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(table->GetInterfaceFromGlobal(cookie, __uuidof(ITableEntry), nullptr), E_INVALIDARG);
  EXPECT_EQ(object->DebugRefCount(), 2u);
  EXPECT_EQ(table->RevokeInterfaceFromGlobal(cookie), S_OK);
  EXPECT_EQ(object->DebugRefCount(), 1u);
}

// The outer fetch by cookie calls the forwarder's QueryInterface, which fetches target from the
// same table on the same thread. A table that kept a non-recursive lock during the query would
// hang here.
TEST_F(GlobalInterfaceTableTest, AFetchedObjectMayUseTheTableWhileItIsAsked) {
  CComPtr<IGlobalInterfaceTable> table = MakeTable();
  ASSERT_TRUE(table);
  CTableEntry* object = CTableEntry::CreateInstance(5);
  CComPtr<ITableEntry> entry(object);
  object->Release();
  DWORD target = 0;
  ASSERT_EQ(table->RegisterInterfaceInGlobal(entry, __uuidof(ITableEntry), &target), S_OK);

  CTableForwarder* forwarder = CTableForwarder::CreateInstance(table.p, target);
  CComPtr<IOtherEntry> other(forwarder);
  forwarder->Release();
  DWORD cookie = 0;
  ASSERT_EQ(table->RegisterInterfaceInGlobal(other, __uuidof(IOtherEntry), &cookie), S_OK);
  ASSERT_EQ(forwarder->DebugRefCount(), 2u);

  // The forwarder's QueryInterface fetches from the table it is asked through.
  CComPtr<ITableEntry> fetched;
  ASSERT_EQ(table->GetInterfaceFromGlobal(cookie, __uuidof(ITableEntry), reinterpret_cast<void**>(&fetched)), S_OK);
  EXPECT_EQ(fetched.p, entry.p);
  EXPECT_EQ(fetched->Tag(), 5);
  EXPECT_EQ(forwarder->DebugRefCount(), 2u) << "the table gives back the reference it took for the call";
  // Three holders: entry, the registration under target, and fetched, which points past the
  // forwarder to the real object.
  EXPECT_EQ(object->DebugRefCount(), 3u);

  fetched = nullptr;
  EXPECT_EQ(table->RevokeInterfaceFromGlobal(cookie), S_OK);
  EXPECT_EQ(table->RevokeInterfaceFromGlobal(target), S_OK);
  EXPECT_EQ(forwarder->DebugRefCount(), 1u);
  EXPECT_EQ(object->DebugRefCount(), 1u);
}

}  // namespace
