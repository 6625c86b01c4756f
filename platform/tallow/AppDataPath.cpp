/*
 * Builds the per-user data folder one level at a time and answers its path with a trailing
 * separator, or empty text on failure.
 */
#include "tallow/AppDataPath.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "com/Text.h"
#include "win/ShellFolder.h"

namespace {

bool MakeFolder(const std::string& path) {
  struct stat st {};
  // An existing entry is accepted here, so the stat below must confirm it is a folder.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

CString GetAppDataPath() {
  wchar_t szFolder[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathW(nullptr, szFolder, CSIDL_APPDATA, TRUE)) return CString();
  const std::string root = lx::WideToUtf8(szFolder);
  if (!MakeFolder(root + "/Velmora") || !MakeFolder(root + "/Velmora/Mivo")) return CString();
  return CString((std::wstring(szFolder) + L"/Velmora/Mivo/").c_str());
}
