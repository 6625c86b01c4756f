/*
 * Answers where page bundles live, gives access to the page framework object and reads two
 * switches. GetOxDirectory checks the bundle id first and then joins it to the root that
 * BundleRoot picks at that call, so a changed override applies from the next query on. Only the
 * override is shared state, and it has its own lock.
 */
#include "ledger/NativePage.h"

#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <mutex>

#include "com/Text.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"

namespace {

std::mutex g_rootLock;
std::wstring g_root;

// The first source that has a value wins: the override, LUMENFOLD_OX_RES, a path below
// LX_SOURCE_DIR, then the folder fixed at build time.
std::wstring BundleRoot() {
  {
    std::lock_guard<std::mutex> guard(g_rootLock);
    if (!g_root.empty()) return g_root;
  }
  if (const char* env = std::getenv("LUMENFOLD_OX_RES"); env && *env) return lx::Utf8ToWide(env);
  // Tests name the source tree; a relative __FILE__ (compiler caches rewrite
  // paths) would otherwise depend on the working directory.
  if (const char* src = std::getenv("LX_SOURCE_DIR"); src && *src)
    return (std::filesystem::path(src) / "platform" / "oxbase" / "res").wstring();
  return lx::Utf8ToWide(LX_OX_RES_DIR);
}

BOOL ReadBusinessBool(LPCWSTR szKey) {
  std::wstring text;
  if (!lx::plat::GetConfigValue(lx::plat::kConfigKindClient, L"Business", szKey, &text)) return FALSE;
  // Lower-cased first, so "TRUE" and "On" count as set; other texts, among them "2" or " 1", read
  // as FALSE.
  for (auto& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return (text == L"1" || text == L"true" || text == L"on" || text == L"yes") ? TRUE : FALSE;
}

// Plain bundle ids only: a name that could leave the root is refused.
bool IsPlainId(const std::wstring& id) {
  if (id.empty() || id == L"." || id == L"..") return false;
  for (wchar_t c : id) {
    // Path separators and colons fail this test, so the id stays a single folder name below the
    // root; "tv.main-2" passes.
    if (!(std::iswalnum(static_cast<wint_t>(c)) || c == L'_' || c == L'-' || c == L'.')) return false;
  }
  return true;
}

}  // namespace

namespace business {

bool GetOxzOrbix(IOxzOrbix** ppOrbix) {
  if (!ppOrbix) return false;
  *ppOrbix = nullptr;
  HRESULT hr = FileCoCreateInstance(kOxBaseModuleName, CLSID_OxzOrbix, nullptr, CLSCTX_ALL, __uuidof(IOxzOrbix),
                                    reinterpret_cast<void**>(ppOrbix));
  // Success needs both a good result code and a pointer, so a caller who gets true can use the
  // object without a null check.
  return SUCCEEDED(hr) && *ppOrbix;
}

CString GetOxDirectory(LPCWSTR szBundleId, int* pnState, bool) {
  // Zeroed before the id is checked, so a refused id also leaves a defined state.
  if (pnState) *pnState = 0;
  std::wstring id = szBundleId ? szBundleId : L"";
  if (!IsPlainId(id)) return CString();
  std::filesystem::path dir = std::filesystem::path(BundleRoot()) / id;
  std::error_code ec;
  // With the error_code overload a path that cannot be examined counts as absent instead of
  // throwing. The path is returned either way, so callers that need the folder must look at the
  // state.
  if (pnState) *pnState = std::filesystem::is_directory(dir, ec) ? 1 : 0;
  return CString(dir.wstring().c_str());
}

BOOL IsChannelUseNormalIndexPage() { return ReadBusinessBool(L"ChannelUseNormalIndexPage"); }
BOOL IsNaviUseAsyncUpdate() { return ReadBusinessBool(L"NaviUseAsyncUpdate"); }

}  // namespace business

namespace lx::plat {

void SetOxBundleRoot(const std::wstring& root) {
  std::lock_guard<std::mutex> guard(g_rootLock);
  g_root = root;
}

}  // namespace lx::plat
