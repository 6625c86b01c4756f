#pragma once
// The host's user data: membership level, the main login's type and
// account, and the user key and header line of signed requests.
#include <string>
#include "com/ModuleNames.h"

#include "com/Com.h"

struct IMivoUserData : IUnknown {
  STDMETHOD(GetMembershipLevel)(LONG* pLevel) = 0;
  STDMETHOD(GetMainLoginType)(BSTR* pType) = 0;
  STDMETHOD(GetMainLoginAccount)(BSTR* pAccount) = 0;
  STDMETHOD(GetUserKey)(BSTR* pKey) = 0;
  STDMETHOD(GetUserHeaderLine)(BSTR* pLine) = 0;
  // Operation 17: the user's data text pages may read.
  STDMETHOD(GetMyData)(BSTR* pData) = 0;
  // Operation 26: the open id of the logged-in account.
  STDMETHOD(GetOpenId)(BSTR* pId) = 0;
};
LX_DECLARE_IID(IMivoUserData, "{434B217A-8F93-4814-A5B1-C65C0D4F941D}");

inline constexpr CLSID CLSID_MivoUserData = lx::com::MakeGuid("{CA04979D-9ADA-4159-B5BE-7CD7449C50FE}");

namespace lx::plat {

struct UserDataValues {
  LONG membershipLevel = 0;
  std::wstring mainLoginType;
  std::wstring mainLoginAccount;
  std::wstring userKey;
  std::wstring userHeaderLine;
  std::wstring myData;
  std::wstring openId;
};

void RegisterUserData();
void SetUserData(const UserDataValues& values);
UserDataValues GetUserDataValues();
// No user data again: the platform's reset between tests.
void ResetUserData();

}  // namespace lx::plat
