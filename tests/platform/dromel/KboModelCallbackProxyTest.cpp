// The answer proxy: what it answers to QueryInterface, that it forwards to
// its owner while one is set and answers 1 once the owner has gone, and that
// the owner's uncounted base never counts.
#include "dromel/KboModel.h"

#include <gtest/gtest.h>

#include "com/ComPtr.h"
#include "com/Guid.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class Owner : public IUnknownEventImpl<IKboModelCallback> {
 public:
  HRESULT OnRequestFinish(int, ULONG uResultCode, BOOL, BSTR, LONG, BSTR bsIsGetNewPage) override {
    ++nCalls;
    nLastCode = uResultCode;
    strLastNewPage = bsIsGetNewPage ? bsIsGetNewPage : L"(null)";
    return S_OK;
  }
  int nCalls = 0;
  ULONG nLastCode = 0;
  std::wstring strLastNewPage;
};

class KboModelCallbackProxyTest : public lx::plat::testing::PlatformFixture {};

TEST_F(KboModelCallbackProxyTest, AnswersItsTwoInterfacesAndNotImplementedForOthers) {
  CComPtr<Dromel::CKboModelCallbakProxy> spProxy;
  spProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance());
  GUID partId{};
  ASSERT_TRUE(lx::com::GuidFromString(L"{5EFA17F1-389F-4AF0-99C1-9BA62EDE1D0E}", partId));
  GUID otherId{};
  ASSERT_TRUE(lx::com::GuidFromString(L"{00000000-1111-2222-3333-444444444444}", otherId));
  struct Case {
    const char* name;
    GUID iid;
    HRESULT hr;
    bool found;
  };
  const Case cases[] = {
      {"callback", partId, S_OK, true},
      {"unknown", __uuidof(IUnknown), S_OK, true},
      {"other", otherId, E_NOTIMPL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    void* pv = reinterpret_cast<void*>(1);
    EXPECT_EQ(spProxy->QueryInterface(c.iid, &pv), c.hr);
    EXPECT_EQ(pv != nullptr, c.found);
    if (pv) {
      EXPECT_EQ(spProxy->DebugRefCount(), 2u) << "a reference is added";
      static_cast<IUnknown*>(pv)->Release();
    }
  }
  EXPECT_EQ(spProxy->QueryInterface(partId, nullptr), E_POINTER);
}

TEST_F(KboModelCallbackProxyTest, ForwardsWhileTheOwnerIsSetAndAnswersOneAfter) {
  Owner owner;
  CComPtr<Dromel::CKboModelCallbakProxy> spProxy;
  spProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(&owner));
  EXPECT_EQ(spProxy->OnRequestFinish(0, 1088, FALSE, nullptr, 0, CComBSTR(L"7")), S_OK);
  EXPECT_EQ(owner.nCalls, 1);
  EXPECT_EQ(owner.nLastCode, 1088u);
  EXPECT_EQ(owner.strLastNewPage, L"7");
  // The result code is unsigned: a code past the signed range arrives whole.
  EXPECT_EQ(spProxy->OnRequestFinish(0, 0x80000005u, FALSE, nullptr, 0, nullptr), S_OK);
  EXPECT_EQ(owner.nLastCode, 0x80000005u);
  EXPECT_EQ(owner.strLastNewPage, L"(null)");
  spProxy->SetOwner(nullptr);
  EXPECT_EQ(spProxy->OnRequestFinish(0, 0, FALSE, nullptr, 0, CComBSTR(L"8")), 1);
  EXPECT_EQ(owner.nCalls, 2);
  // The owner's own base counts nothing and hands itself out unchanged.
  EXPECT_EQ(owner.AddRef(), 1u);
  EXPECT_EQ(owner.Release(), 1u);
  void* pv = nullptr;
  EXPECT_EQ(owner.QueryInterface(__uuidof(IUnknown), &pv), S_OK);
  EXPECT_EQ(pv, static_cast<IKboModelCallback*>(&owner));
}

}  // namespace
