#include "lumenkit/CatalogListModel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "com/Text.h"
#include "com/FileBytes.h"

namespace lx::plat {

int LoadCatalogFolder(const std::wstring& dir, const char* folder, std::string* error, const CatalogTake& take) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path path = fs::path(lx::WideToUtf8(dir)) / folder;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(path, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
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
    if (!fs::is_regular_file(file, ec)) return fail(file, "not a file");
    std::string text;
    if (!lx::ReadFileBytes(file, text)) return fail(file, "cannot be read");
    const std::string why = take(lx::Utf8ToWide(file.stem().string()), text);
    if (!why.empty()) return fail(file, why);
    ++nTaken;
  }
  return nTaken;
}

}  // namespace lx::plat
