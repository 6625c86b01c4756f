// The client's protocol version is one value: the version facts pages are
// told and the client-information object answer the same number.
#include "tallow/ClientVersion.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "tallow/testing/PlatformFixture.h"
#include "vantor/ClientInformation.h"

namespace {

class ClientVersionTest : public lx::plat::testing::PlatformFixture {
 protected:
  // Asks a newly created object on each call, so the answer comes from the shared number and not
  // from one kept in an older object.
  LONG ObjectProtocolVersion() {
    CComPtr<IClientInformation> info;
    EXPECT_EQ(lx::com::ClassRegistry::Instance().Create(kVantorModuleName, CLSID_ClientInformation,
                                                        __uuidof(IClientInformation),
                                                        reinterpret_cast<void**>(&info)),
              S_OK);
    // The answer when no object could be made. The largest number gives -1 too, and the S_OK check
    // above tells the two apart.
    LONG n = -1;
    if (info) info->GetProtocolVersion(&n);
    return n;
  }
};

TEST_F(ClientVersionTest, OneProtocolVersionAnswersBothWays) {
  EXPECT_EQ(Kiro_GetProtocolVersionNumber(), 0u);
  EXPECT_EQ(ObjectProtocolVersion(), 0);

  struct Case {
    const char* setBy;
    void (*set)();
    UINT facts;
    LONG object;
  };
  // The object answers in a signed LONG: 4294967295 has all 32 bits set and reads there as -1,
  // while the facts give it unsigned.
  const Case cases[] = {
      {"version facts", [] { lx::plat::SetClientVersionFacts(56, L"d", L"g"); }, 56u, 56},
      {"client information", [] { lx::plat::SetClientVersions(1203, 57); }, 57u, 57},
      {"the largest number", [] { lx::plat::SetClientVersionFacts(4294967295u, L"d", L"g"); }, 4294967295u, -1},
  };
  // Nothing is reset between cases: 57 set through the client information must replace the 56 set
  // through the facts.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setBy);
    c.set();
    EXPECT_EQ(Kiro_GetProtocolVersionNumber(), c.facts);
    EXPECT_EQ(ObjectProtocolVersion(), c.object);
  }
  lx::plat::ResetClientVersionFacts();
  EXPECT_EQ(ObjectProtocolVersion(), 0) << "the facts' reset forgets the one number";
}

}  // namespace
