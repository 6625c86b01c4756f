/*
 * Checks the client information object: the texts and the count it answers, the login requests it
 * records, and the commands it records and passes to a router. Answers and records live in the
 * platform and not in the object, so the tests set them up first, call through an object from
 * Make, and read the records back. ResetClientInformation clears the texts, the records and the
 * router together.
 */
#include "vantor/ClientInformation.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// The result of Create is not checked here, so callers test the returned pointer before they use
// it.
CComPtr<IClientInformation> Make() {
  CComPtr<IClientInformation> info;
  lx::com::ClassRegistry::Instance().Create(kVantorModuleName, CLSID_ClientInformation, __uuidof(IClientInformation),
                                            reinterpret_cast<void**>(&info.p));
  return info;
}

class ClientInformation : public lx::plat::testing::PlatformFixture {};

TEST_F(ClientInformation, AnswersItsTextsAndRecordsLoginsAndCommands) {
  lx::plat::SetClientInformationTexts({L"5.1 beta", L"C:\\f.png", L"C:\\t\\", 3});
  auto info = Make();
  ASSERT_TRUE(info);
  struct Case {
    // A pointer to member lets one loop run the same checks on all three getters.
    HRESULT (IClientInformation::*op)(BSTR*);
    const wchar_t* text;
  } cases[] = {{&IClientInformation::GetVersionDescription, L"5.1 beta"},
               {&IClientInformation::GetFacePath, L"C:\\f.png"},
               {&IClientInformation::GetWebTemplatePath, L"C:\\t\\"}};
  for (const auto& c : cases) {
    CComBSTR text(L"caller's");  // replaced, not leaked
    EXPECT_EQ(((*info).*c.op)(&text.m_str), S_OK);
    EXPECT_STREQ(text.m_str, c.text);
    EXPECT_EQ(((*info).*c.op)(nullptr), E_POINTER);
  }
  LONG count = 0;
  info->GetDownloadCount(&count);
  EXPECT_EQ(count, 3);
  info->ShowLogin();
  info->LoginWithPay(CComBSTR(L"https://pay.invalid/"));
  // A null argument is recorded as an empty one, which leaves the name with a trailing space.
  info->LoginWithYapperPay(nullptr);
  info->Logout();
  EXPECT_EQ(lx::plat::ClientInformationLoginRequests(),
            (std::vector<std::wstring>{L"ShowLogin", L"LoginWithPay https://pay.invalid/", L"LoginWithYapperPay ",
                                       L"Logout"}));
  // The start value of 7 shows that a refused command still writes 0 to the result.
  LONG result = 7;
  EXPECT_EQ(info->RunCommand(L"", &result), E_INVALIDARG);
  EXPECT_EQ(result, 0);
  lx::plat::ResetClientInformation();
  EXPECT_TRUE(lx::plat::ClientInformationLoginRequests().empty());
  CComBSTR empty;
  // A newly made object answers with empty texts too, since the reset cleared the shared ones.
  Make()->GetVersionDescription(&empty.m_str);
  EXPECT_EQ(empty.Length(), 0u);
}

TEST_F(ClientInformation, RunCommandRecordsAndHandsTheCommandToTheHostsRouter) {
  auto info = Make();
  ASSERT_TRUE(info);
  LONG result = 0;
  EXPECT_EQ(info->RunCommand(L"mivo://a", &result), S_OK);
  EXPECT_EQ(result, 1) << "without a router the command only is recorded";
  std::vector<std::wstring> routed;
  lx::plat::SetClientCommandRouter([&](const std::wstring& command) {
    routed.push_back(command);
    // The router's answer becomes the result, while the HRESULT stays S_OK even for a refused
    // command.
    return command == L"mivo://refused" ? 0L : 1L;
  });
  struct Case {
    const wchar_t* command;
    HRESULT hr;
    LONG result;
  } cases[] = {{L"mivo://b", S_OK, 1}, {L"mivo://refused", S_OK, 0}, {L"", E_INVALIDARG, 0}, {nullptr, E_INVALIDARG, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command ? lx::WideToUtf8(c.command) : "(null)");
    // Set again for each row, so that a result left by the row before cannot pass the check.
    result = 7;
    EXPECT_EQ(info->RunCommand(c.command, &result), c.hr);
    EXPECT_EQ(result, c.result);
  }
  EXPECT_EQ(routed, (std::vector<std::wstring>{L"mivo://b", L"mivo://refused"}));
  EXPECT_EQ(lx::plat::ClientInformationCommands(),
            (std::vector<std::wstring>{L"mivo://a", L"mivo://b", L"mivo://refused"}));
  // A reset forgets the router with the commands.
  lx::plat::ResetClientInformation();
  EXPECT_EQ(Make()->RunCommand(L"mivo://c", &result), S_OK);
  // Still two entries: the command after the reset was not routed, and its result is the 1 given
  // without a router.
  EXPECT_EQ(routed.size(), 2u);
  EXPECT_EQ(result, 1);
}

}  // namespace
