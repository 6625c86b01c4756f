#pragma once
// The client's base helpers: key-value reading of command texts, URL
// coding, number and file checks, the on-line state and web links.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "com/String.h"
#include "com/Types.h"

namespace base {

// True when `key` occurs in `src` where a key can start: at the beginning,
// after '&', '/', '?', ';' or the separator, or anywhere when the key itself
// begins with one of those. The value is the text after the key up to the
// next separator or the end. An absent key leaves `value` as it was.
BOOL GetKeyValue(const wchar_t* src, const wchar_t* key, CString& value, wchar_t separator = L'&');
// As GetKeyValue, with the key taken at its first occurrence wherever it
// stands (a word of the launch arguments may carry it after a blank).
BOOL GetKeyValueAnywhere(const wchar_t* src, const wchar_t* key, CString& value, wchar_t separator = L'&');
// Every "key=value" part of a text split at the separator, in order: the key
// is the part before its first '=', the value the rest; a part without '='
// is skipped, or with bBareKeys is a key with an empty value (an empty part
// is skipped either way).
void ForEachKeyValue(std::wstring_view text, const std::function<void(std::wstring_view, std::wstring_view)>& fn,
                     wchar_t separator = L'&', bool bBareKeys = false);

// Percent-decoding. The bytes are read in the code page given; this
// platform's default code page is UTF-8, so both forms decode UTF-8.
// '+' stays '+'. A malformed escape is kept as text.
CString UrlDecode(const wchar_t* text);
CString UrlDecode(const wchar_t* text, UINT codePage);
CString URLDecodeUTF8(const wchar_t* text);

// Percent-encodes every byte of the UTF-8 form except A-Z a-z 0-9 - _ . ~
// (a space becomes %20, so every decoder reads it back the same).
CString FormUrlEncode(const wchar_t* text);
CString FormUrlEncode(const wchar_t* text, UINT codePage);

// UTF-8 to wide text; malformed bytes as the one conversion reads them.
std::wstring Utf8ToWide(std::string_view utf8);

// Non-empty and only the digits 0-9.
BOOL IsNumber(const wchar_t* text);

// 1 while the client is on line.
BOOL GetOnLine();

// 1 when this machine's player can play 4K streams.
BOOL Is4KPlayerEnableEx();

BOOL CheckFileExist(const wchar_t* path);
// A folder: whether it exists, and making it with every missing parent
// (TRUE when it exists afterwards). Either separator may be used.
BOOL IsDirectoryExist(const wchar_t* path);
BOOL CreateAllDirectory(const wchar_t* path);
// The folder of the WebView2 runtime installed on the machine, as its updater
// registers it: the "location" and "pv" (version) values of the runtime's
// client key, machine-wide first, then the user's, joined by a backslash;
// empty when no runtime is registered.
CString GetWebview2RuntimeBrowserExecPathFromRegistry();
// The host executable's folder with its trailing separator.
CString GetExeFolder();
// Size in bytes; 0 for a missing file.
ULONGLONG GetFileSize(const wchar_t* path);

// Opens a web address in the user's browser (recorded here).
BOOL OpenUrlW(const wchar_t* url);

// Opens a web page the host's way; nFlag says how (recorded here).
BOOL NavigateURL(const wchar_t* url, int nFlag);

}  // namespace base

namespace lx::plat {

void SetOnLine(bool online);
// What Is4KPlayerEnableEx answers (on by default).
void Set4KPlayerEnabled(bool enabled);
// Every address OpenUrlW was asked to open, in order.
std::vector<std::wstring> OpenedUrls();
// Every page NavigateURL was asked to open, as "<flag> <url>", in order.
std::vector<std::wstring> NavigatedUrls();
void ResetMivoBase();

}  // namespace lx::plat
