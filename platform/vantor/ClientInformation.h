#pragma once
// The host's client-information object: the client's version numbers and a
// command runner. Every object created from "Vantor.dll" answers the same
// process-wide values.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/ModuleNames.h"
#include "com/Unknown.h"

struct IClientInformation : IUnknown {
  // Operation 7: the client's version number (0 when unknown).
  STDMETHOD(GetClientVersion)(LONG* pnVersion) = 0;
  // Operation 8: the client's version text (the caller's text, null or
  // not, is replaced).
  STDMETHOD(GetVersionDescription)(BSTR* pText) = 0;
  // Operation 10: hands a command URL to the client; *pnResult gets 1 when
  // it was taken. E_INVALIDARG for a null or empty command.
  STDMETHOD(RunCommand)(LPCWSTR szCommand, LONG* pnResult) = 0;
  // Operations 11 and 12: the account's face picture and the web template
  // folder; the caller's text is replaced.
  STDMETHOD(GetFacePath)(BSTR* pText) = 0;
  STDMETHOD(GetWebTemplatePath)(BSTR* pText) = 0;
  // Operations 14 and 15: show the login, log out.
  STDMETHOD(ShowLogin)() = 0;
  STDMETHOD(Logout)() = 0;
  // Operation 16: the number of the client's downloads.
  STDMETHOD(GetDownloadCount)(LONG* pnCount) = 0;
  // Operation 18: the protocol version number (0 when unknown).
  STDMETHOD(GetProtocolVersion)(LONG* pnVersion) = 0;
  // Operations 19 and 20: login with payment, with messenger payment.
  STDMETHOD(LoginWithPay)(BSTR bstrUrl) = 0;
  STDMETHOD(LoginWithYapperPay)(BSTR bstrUrl) = 0;
};
LX_DECLARE_IID(IClientInformation, "{C909C68C-AD70-469E-8221-39EBF448912E}");

inline constexpr CLSID CLSID_ClientInformation = lx::com::MakeGuid("{D9EBCF5D-3F8F-4B6A-89BA-70577BE73C62}");

namespace lx::plat {

// What the object answers (both 0 until set).
void SetClientVersions(long nClientVersion, long nProtocolVersion);
// The protocol version alone: the process holds one, which the object and
// the client's version facts both answer.
void SetProtocolVersion(std::uint32_t nProtocolVersion);
std::uint32_t ProtocolVersion();
// Every command given to RunCommand, in order.
std::vector<std::wstring> ClientInformationCommands();
// The host's command road for RunCommand: each recorded command goes to it
// (outside every lock) and its answer is the result code, 1 when it ran.
// Without one the command is only recorded and answers 1.
using ClientCommandRouter = std::function<long(const std::wstring& command)>;
void SetClientCommandRouter(ClientCommandRouter router);
struct ClientInformationTexts {
  std::wstring versionDescription, facePath, webTemplatePath;
  long downloadCount = 0;
};
void SetClientInformationTexts(const ClientInformationTexts& texts);
// The login requests in order: "ShowLogin", "Logout", "LoginWithPay <url>",
// "LoginWithYapperPay <url>".
std::vector<std::wstring> ClientInformationLoginRequests();
// Forgets the versions, the commands and the router and registers the class
// again.
void ResetClientInformation();

}  // namespace lx::plat
