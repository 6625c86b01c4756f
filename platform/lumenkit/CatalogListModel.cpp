/*
 * Reads catalogue documents and sorts failures into two kinds. ReadServerJson marks a document
 * past a bound with the kRefused prefix, and LoadCatalogFolder skips reasons that start with it
 * but stops at any other. A take function must therefore pass that reason on with its prefix
 * intact.
 */
#include "lumenkit/CatalogListModel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "basalt/RkDataJson.h"
#include "com/FileBytes.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "scrivo/KiroLog.h"

namespace lx::plat {

std::string ReadServerJson(std::string_view utf8, Json::Value& root, const wchar_t* szModel) {
  std::string why;
  bool bBound = false;
  if (ParseOutsideJson(utf8, root, why, &bBound)) return std::string();
  // Ordinary bad JSON returns unprefixed and unlogged, so it ends a folder load.
  if (!bBound) return why;
  const std::wstring line = L"[" + std::wstring(szModel) + L"] document refused (" + std::to_wstring(utf8.size()) +
                            L" bytes): " + lx::Utf8ToWide(why);
  KiroLogOutToFileFMTW(L"Lumenkit", kLumenkitModuleName, 2, __FILE__, __LINE__, szModel, line.c_str());
  return std::string(kRefused) + why;
}

int LoadCatalogFolder(const std::wstring& dir, const char* folder, std::string* error, const CatalogTake& take) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path path = fs::path(lx::WideToUtf8(dir)) / folder;
  std::vector<fs::path> files;
  // With the error code given, opening a missing folder yields an empty range instead of throwing.
  for (const fs::directory_entry& entry : fs::directory_iterator(path, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Only a folder that exists yet cannot be listed is an error; a missing one counts as 0
  // documents.
  if (ec && fs::exists(path)) {
    if (error) *error = std::string(folder) + ": cannot be listed (" + ec.message() + ")";
    return -1;
  }
  // Directory order differs between file systems: read in name order.
  std::sort(files.begin(), files.end());
  auto fail = [&](const fs::path& file, const std::string& why) {
    if (error) *error = std::string(folder) + "/" + file.filename().string() + ": " + why;
    return -1;
  };
  int nTaken = 0;
  for (const fs::path& file : files) {
    std::string text;
    if (const lx::FileRead read = lx::ReadFileBytes(file, text); !read) return fail(file, read.why);
    const std::string why = take(lx::Utf8ToWide(file.stem().string()), text);
    // Skipped before the count, so the result covers taken documents only.
    if (why.starts_with(kRefused)) continue;
    if (!why.empty()) return fail(file, why);
    ++nTaken;
  }
  return nTaken;
}

}  // namespace lx::plat
