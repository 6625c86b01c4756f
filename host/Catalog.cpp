#include "Catalog.h"

#include <filesystem>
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

// Reads "[section]" and "key=value" lines; ';' and '#' lines are comments.
// The visitor answers an error text, empty to go on.
template <typename Visit>
bool ReadIni(const std::string& path, const std::string& name, std::string& error, Visit visit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::wistringstream text(lx::Utf8ToWide(bytes.str()));
  std::wstring raw, section;
  int number = 0;
  auto fail = [&](const std::string& why) {
    error = name + ":" + std::to_string(number) + ": " + why;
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
    std::string why = visit(section, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    if (!why.empty()) return fail(why);
  }
  return true;
}

bool SeedFile(const std::string& dir, const std::string& name, int kind, CatalogSeedResult& result) {
  bool ok = ReadIni(dir + "/" + name, name, result.error,
                    [&](const std::wstring& section, const std::wstring& key, const std::wstring& value) {
                      std::wstring existing;
                      if (lx::plat::GetOwnConfigValue(kind, section, key, &existing)) {
                        ++result.kept;
                        return std::string();
                      }
                      if (!lx::plat::SetConfigDefault(kind, section, key, value))
                        return std::string("value cannot be stored");
                      ++result.seeded;
                      return std::string();
                    });
  if (!ok) result.ok = false;
  return ok;
}

bool ParseSmallInt(const std::wstring& text, int& out) {
  if (text.empty() || text.size() > 9) return false;
  std::size_t i = (text[0] == L'-') ? 1 : 0;
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < L'0' || text[i] > L'9') return false;
    v = v * 10 + (text[i] - L'0');
  }
  out = static_cast<int>(text[0] == L'-' ? -v : v);
  return true;
}

}  // namespace

CatalogSeedResult SeedConfigFromCatalog(const std::string& dir) {
  CatalogSeedResult result;
  if (SeedFile(dir, "config.ini", lx::plat::kConfigKindClient, result))
    SeedFile(dir, "cloudconfig.ini", lx::plat::kConfigKindServer, result);
  return result;
}

CatalogAnswers ReadCallbackAnswers(const std::string& dir) {
  CatalogAnswers result;
  result.ok = ReadIni(dir + "/host.ini", "host.ini", result.error,
                      [&](const std::wstring& section, const std::wstring& key, const std::wstring& value) {
                        if (section == L"Served") return std::string();
                        if (section != L"HostCallback") return std::string("unknown section");
                        int op = 0, answer = 0;
                        if (!ParseSmallInt(key, op) || !ParseSmallInt(value, answer))
                          return std::string("expected op=answer, both numbers");
                        result.answers[op] = answer;
                        return std::string();
                      });
  if (!result.ok) result.answers.clear();
  return result;
}

CatalogServed ReadServedDocuments(const std::string& dir) {
  CatalogServed result;
  result.ok = ReadIni(dir + "/host.ini", "host.ini", result.error,
                      [&](const std::wstring& section, const std::wstring& key, const std::wstring& value) {
                        if (section != L"Served") return std::string();
                        if (key.rfind(L"URL_", 0) != 0) return std::string("a served document's key begins URL_");
                        const std::filesystem::path file(lx::WideToUtf8(value));
                        bool inside = !file.empty() && file.is_relative() && !file.has_root_name();
                        for (const auto& part : file) inside = inside && part != "..";
                        if (!inside) return std::string("a served document is a path inside the catalogue");
                        result.documents[key] = file.generic_string();
                        return std::string();
                      });
  if (!result.ok) result.documents.clear();
  return result;
}

}  // namespace lx::host
