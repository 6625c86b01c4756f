#include "vantor/ClientInformation.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"

namespace {

CComPtr<IClientInformation> Make() {
  CComPtr<IClientInformation> info;
  lx::com::ClassRegistry::Instance().Create(kVantorModuleName, CLSID_ClientInformation, __uuidof(IClientInformation),
                                            reinterpret_cast<void**>(&info.p));
  return info;
}

TEST(ClientInformation, AnswersItsTextsAndRecordsLoginsAndCommands) {
  lx::plat::ResetClientInformation();
  lx::plat::SetClientInformationTexts({L"5.1 beta", L"C:\\f.png", L"C:\\t\\", 3});
  auto info = Make();
  ASSERT_TRUE(info);
  struct Case {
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
  info->LoginWithYapperPay(nullptr);
  info->Logout();
  EXPECT_EQ(lx::plat::ClientInformationLoginRequests(),
            (std::vector<std::wstring>{L"ShowLogin", L"LoginWithPay https://pay.invalid/", L"LoginWithYapperPay ",
                                       L"Logout"}));
  LONG result = 7;
  EXPECT_EQ(info->RunCommand(L"", &result), E_INVALIDARG);
  EXPECT_EQ(result, 0);
  lx::plat::ResetClientInformation();
  EXPECT_TRUE(lx::plat::ClientInformationLoginRequests().empty());
  CComBSTR empty;
  Make()->GetVersionDescription(&empty.m_str);
  EXPECT_EQ(empty.Length(), 0u);
}

}  // namespace
