#include "win/ShellFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "com/Text.h"

namespace {

std::mutex g_lock;
std::string g_appDataOverride;

std::string UserAppDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/lumenfold";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/share/lumenfold";
  return {};
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder and, on a fresh system, the data folders above it.
bool MakeFolders(const std::string& path) {
  for (size_t i = path.find('/', 1); i != std::string::npos; i = path.find('/', i + 1)) {
    const std::string part = path.substr(0, i);
    if (!IsDirectory(part) && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) && IsDirectory(path);
}

}  // namespace

BOOL SHGetSpecialFolderPathW(HWND, LPWSTR pszPath, int csidl, BOOL fCreate) {
  if (!pszPath) return FALSE;
  pszPath[0] = L'\0';
  if (csidl != CSIDL_APPDATA) return FALSE;
  std::string folder;
  {
    std::lock_guard lock(g_lock);
    folder = g_appDataOverride.empty() ? UserAppDataFolder() : g_appDataOverride;
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) return FALSE;
  if (!IsDirectory(folder)) {
    if (!fCreate || !MakeFolders(folder)) return FALSE;
  }
  const std::wstring wide = lx::Utf8ToWide(folder);
  if (wide.size() >= MAX_PATH) return FALSE;
  std::copy(wide.begin(), wide.end(), pszPath);
  pszPath[wide.size()] = L'\0';
  return TRUE;
}

namespace lx::plat {

void SetAppDataFolder(const std::string& folder) {
  std::lock_guard lock(g_lock);
  g_appDataOverride = folder;
}

}  // namespace lx::plat
