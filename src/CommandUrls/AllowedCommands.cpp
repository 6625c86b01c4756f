/*
 * Decides whether a command that came from outside may be opened, by comparing its start with a
 * fixed list. The checking function wraps the plain test and adds a log line for refusals, so both
 * give the same answer.
 */
#include "CommandUrls/AllowedCommands.h"

#include <cwchar>
#include <cwctype>
#include <initializer_list>

#include "com/ModuleNames.h"
#include "scrivo/KiroLog.h"
#include "scrivo/LoggedText.h"

// Compares without regard to case. An empty command matches nothing and is refused.
bool IsAllowedOutsideCommand(const std::wstring& strCommand) {
  struct Prefix {
    const wchar_t* scheme;
    std::initializer_list<const wchar_t*> names;
  };
  // What an item may open: plays, pages of the client, web pages. Script
  // handlers, local files, downloads and reports are never taken from data.
  static const Prefix kAllowed[] = {
      {L"mivo://",
       {L"sso", L"openchannel", L"openAccountPage", L"openWebpage", L"openTagPage", L"openSearchPage",
        L"openNewFeedsTagPage", L"openMiniHomePage", L"opennovel", L"opengame"}},
      {L"mivoex://", {L"sso", L"openportal", L"openVipPaymask"}},
  };
  auto StartsWithNoCase = [&](const wchar_t* pszPrefix, size_t nAt) {
    const size_t n = std::wcslen(pszPrefix);
    // Too short a command fails here, before the loop could index past its end.
    if (strCommand.size() < nAt + n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::towlower(strCommand[nAt + i]) != std::towlower(pszPrefix[i])) return false;
    return true;
  };
  if (StartsWithNoCase(L"http://", 0) || StartsWithNoCase(L"https://", 0)) return true;
  for (const Prefix& prefix : kAllowed) {
    if (!StartsWithNoCase(prefix.scheme, 0)) continue;
    const size_t nAt = std::wcslen(prefix.scheme);
    for (const wchar_t* pszName : prefix.names) {
      if (!StartsWithNoCase(pszName, nAt)) continue;
      const size_t nEnd = nAt + std::wcslen(pszName);
      if (nEnd == strCommand.size() || strCommand[nEnd] == L'/' || strCommand[nEnd] == L'?') return true;
    }
  }
  return false;
}

bool CheckOutsideCommand(const std::wstring& strCommand, const wchar_t* szFunction) {
  if (IsAllowedOutsideCommand(strCommand)) return true;
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, __FILE__, __LINE__, szFunction,
                    L"[%s] refused command = %s", szFunction, lx::plat::LoggedText(strCommand).c_str());
  return false;
}
