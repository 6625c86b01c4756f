#include "Browser/SystemStart.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "Browser/BrowserSystemHelpers.h"
#include "com/Text.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "win/Registry.h"
#include "win/WindowMessages.h"

namespace {

constexpr const wchar_t* kModule = L"Lumenfold.dll";
constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kNotifyClass = L"NOTIFY_MSG{F809C224-EB27-48ba-AA7F-EF465B073B73}";

void Log(const std::wstring& text) {
  static const wchar_t* kFn = L"CMivoSystemStart::_SetSystemStart";
  const std::wstring line = L"[" + std::wstring(kFn) + L"]" + text;
  KiroLogOutToFileFMTW(L"", kModule, 1, __FILE__, __LINE__, kFn, line.c_str());
}

#pragma pack(push, 1)
struct AutoRunNotice {
  std::int32_t kind;
  std::uint32_t root;
  char16_t product[50];
  char16_t keyPath[200];
  char16_t valueName[50];
};
#pragma pack(pop)
static_assert(sizeof(AutoRunNotice) == 608, "the notice record is 608 bytes");

void CopyText(char16_t* dst, size_t cap, const wchar_t* src) {
  size_t i = 0;
  for (; src[i] && i + 1 < cap; ++i) dst[i] = static_cast<char16_t>(src[i]);
  dst[i] = 0;
}

}  // namespace

void NotifyAutoRunChange(BOOL bOn, BOOL bMini) {
  if (!bOn) return;
  HWND hWnd = FindWindowW(kNotifyClass, nullptr);
  if (!IsWindow(hWnd)) return;
  AutoRunNotice notice;
  std::memset(&notice, 0, sizeof(notice));
  notice.kind = 1;
  notice.root = 0x80000001u;
  CopyText(notice.product, 50, L"KiroVideo");
  CopyText(notice.keyPath, 200, kRunKey);
  CopyText(notice.valueName, 50, bMini ? L"mivo_mini" : L"mivo");
  COPYDATASTRUCT cds;
  cds.dwData = 1;
  cds.cbData = sizeof(notice);
  cds.lpData = &notice;
  DWORD_PTR result = 0;
  SendMessageTimeoutW(hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 500, &result);
}

void CMivoSystemStart::_SetSystemStart(BOOL bOn, BOOL bMini) {
  HKEY root = HKEY_LOCAL_MACHINE;
  DWORD major = 0;
  if (CachedOsMajorVersion(&major) && major > 5) {
    Log(L"Vista以上系统，使用HKEY_CURRENT_USER");
    root = HKEY_CURRENT_USER;
  }
  HKEY hKey = nullptr;
  const LSTATUS opened = RegOpenKeyExW(root, kRunKey, 0, 0x2001F, &hKey);
  if (opened != ERROR_SUCCESS) {
    // The registry answers its error instead of leaving it as the thread's
    // last error, so the answer is what the line carries.
    Log(L"Open Software\\Microsoft\\Windows\\CurrentVersion\\Run Failed, [" + std::to_wstring(opened) + L"]");
    return;
  }
  const wchar_t* name = bMini ? L"mivo_mini" : L"mivo";
  if (bOn) {
    const std::wstring data = L"\"" + std::wstring(base::GetExeFolder().GetString()) + (bMini ? L"MivoMini.exe" : L"Mivo.exe") + L"\" " +
                              (bMini ? L"-mini_startup" : L"-system_startup");
    const LSTATUS r = RegSetValueExW(hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                     static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    if (r == ERROR_SUCCESS) Log(L"创建自启动键成功");
    else Log(L"创建自启动键失败，错误码=" + std::to_wstring(r));
  } else {
    RegDeleteValueW(hKey, name);
  }
  RegCloseKey(hKey);
}

BOOL IsExistingFile(LPCWSTR pszPath) {
  if (!pszPath || !*pszPath) return FALSE;
  std::error_code ec;
  const auto status = std::filesystem::status(std::filesystem::path(lx::WideToUtf8(pszPath)), ec);
  if (ec || !std::filesystem::exists(status)) return FALSE;
  return std::filesystem::is_directory(status) ? FALSE : TRUE;
}
