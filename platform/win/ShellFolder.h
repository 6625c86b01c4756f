#pragma once
// The user's special folders of the shell. The application-data folder is
// $XDG_DATA_HOME/lumenfold (else ~/.local/share/lumenfold), or the folder
// tests set; other folders are not offered.
#include <string>

#include "win/Windows.h"

constexpr int CSIDL_APPDATA = 0x001a;
constexpr DWORD MAX_PATH = 260;

// Copies the folder (no separator at its end) into pszPath, a buffer of
// MAX_PATH characters; with fCreate the folder itself is made when missing
// (with the data folders above it). FALSE for another folder, a path that does not fit,
// or a folder that does not exist and was not made.
BOOL SHGetSpecialFolderPathW(HWND hwnd, LPWSTR pszPath, int csidl, BOOL fCreate);

namespace lx::plat {

// Tests: the application-data folder to answer; empty goes back to the
// user's.
void SetAppDataFolder(const std::string& folder);

}  // namespace lx::plat
