#include "Catalog.h"

#include <fstream>
#include <sstream>

#include "com/Text.h"
#include "tallow/Config.h"

namespace lx::host {
namespace {

std::wstring Trim(const std::wstring& s) {
  std::size_t b = s.find_first_not_of(L" \t\r");
  if (b == std::wstring::npos) return {};
  std::size_t e = s.find_last_not_of(L" \t\r");
  return s.substr(b, e - b + 1);
}

bool SeedFile(const std::string& path, const std::string& name, int kind, CatalogSeedResult& result) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::wistringstream text(lx::Utf8ToWide(bytes.str()));
  std::wstring raw, section;
  int number = 0;
  auto fail = [&](const std::string& why) {
    result.ok = false;
    result.error = name + ":" + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(text, raw)) {
    ++number;
    std::wstring line = Trim(raw);
    if (line.empty() || line[0] == L';' || line[0] == L'#') continue;
    if (line[0] == L'[') {
      if (line.back() != L']' || line.size() < 3) return fail("malformed section line");
      section = Trim(line.substr(1, line.size() - 2));
      continue;
    }
    std::size_t eq = line.find(L'=');
    if (eq == std::wstring::npos) return fail("expected key=value");
    if (section.empty()) return fail("value outside a section");
    std::wstring key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    std::wstring existing;
    if (lx::plat::GetConfigValue(kind, section, key, &existing)) {
      ++result.kept;
      continue;
    }
    if (!lx::plat::SetConfigValue(kind, section, key, value)) return fail("value cannot be stored");
    ++result.seeded;
  }
  return true;
}

}  // namespace

CatalogSeedResult SeedConfigFromCatalog(const std::string& dir) {
  CatalogSeedResult result;
  if (SeedFile(dir + "/config.ini", "config.ini", lx::plat::kConfigKindClient, result))
    SeedFile(dir + "/cloudconfig.ini", "cloudconfig.ini", lx::plat::kConfigKindServer, result);
  return result;
}

}  // namespace lx::host
