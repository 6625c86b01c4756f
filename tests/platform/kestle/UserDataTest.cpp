/*
 * Seeds the user record, creates the user-data object through the class registry and compares its
 * getters with the seeded values, then seeds an empty record and asks the same object again.
 */
#include "kestle/UserData.h"

#include <gtest/gtest.h>

TEST(UserData, AnswersTheSeededValues) {
  lx::plat::SetUserData({2, L"kiro", L"user@x", L"key", L"Cookie: a=b", L"", L""});
  CComPtr<IMivoUserData> data;
  ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(kKestleModuleName, CLSID_MivoUserData, __uuidof(IMivoUserData),
                                                      reinterpret_cast<void**>(&data.p)),
            S_OK);
  LONG level = 0;
  ASSERT_EQ(data->GetMembershipLevel(&level), S_OK);
  EXPECT_EQ(level, 2);
  CComBSTR type, account, header;
  data->GetMainLoginType(&type.m_str);
  data->GetMainLoginAccount(&account.m_str);
  data->GetUserHeaderLine(&header.m_str);
  EXPECT_STREQ(type.m_str, L"kiro");
  EXPECT_STREQ(account.m_str, L"user@x");
  EXPECT_STREQ(header.m_str, L"Cookie: a=b");
  EXPECT_EQ(data->GetUserKey(nullptr), E_POINTER);

  // The object created above stays in use, so its getter has to follow the record as it is now.
  lx::plat::SetUserData({});
  CComBSTR empty;
  data->GetMainLoginType(&empty.m_str);
  // SysStringLen answers 0 for a null BSTR as well as for an empty one.
  EXPECT_EQ(SysStringLen(empty.m_str), 0u);
}
