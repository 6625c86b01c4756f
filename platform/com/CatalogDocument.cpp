/*
 * Joins folder and name, reads the file's bytes and passes them to take, then folds the outcome
 * into a count, 0 or -1.
 */
#include "com/CatalogDocument.h"

#include <filesystem>
#include <system_error>

#include "com/FileBytes.h"
#include "com/Text.h"

namespace lx {

int LoadCatalogDocument(const std::wstring& dir, const std::string& name, std::string* error,
                        const CatalogDocumentTake& take) {
  const std::filesystem::path path = std::filesystem::path(lx::WideToUtf8(dir)) / name;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return 0;
  std::string text;
  std::string why = "cannot be read";
  int n = -1;
  if (const lx::FileRead read = lx::ReadFileBytes(path, text); !read) why = read.why;
  else n = take(text, why);
  // Any negative answer ends as -1: take answering -5 still gives -1, with the reason prefixed by
  // name.
  if (n < 0 && error) *error = name + ": " + why;
  return n < 0 ? -1 : n;
}

}  // namespace lx
