/*
 * Turns the catalogue's ini files into configuration defaults and typed answers. One reader walks
 * the lines, checks their form and hands each entry to a visitor, whose text, if any, becomes the
 * error with the file's name and line number and ends the read. Two files seed settings, the
 * client's before the server's. Three entry points read host.ini independently, each with a
 * visitor that passes over the sections of the others; a new section must therefore be made known
 * to the visitor of the callback answers as well, which refuses the ones it does not know.
 */
#include "Catalog.h"

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <filesystem>

#include "com/FileBytes.h"
#include "com/IniFile.h"
#include "com/Number.h"
#include "com/Text.h"
#include "tallow/Config.h"

namespace lx::host {
namespace {

// Reads "[section]" and "key=value" lines; ';' and '#' lines are comments.
// The visitor answers an error text, empty to go on.
template <typename Visit>
bool ReadIni(const std::string& path, const std::string& name, std::string& error, Visit visit) {
  std::string bytes;
  // A missing file reads as an empty one and succeeds; a file that is there but cannot be read
  // fails with its name and the reason.
  if (const lx::FileRead read = lx::ReadFileBytes(path, bytes); !read) {
    if (read.status == lx::FileRead::Missing) return true;
    error = name + ": " + read.why;
    return false;
  }
  lx::plat::CIniFile ini;
  ini.Load(lx::Utf8ToWide(bytes));
  for (const auto& line : ini.Lines()) {
    // Fills the error and gives false, so a bad line can be reported and the read left in one
    // statement: "config.ini:3: expected key=value".
    auto fail = [&](const std::string& why) {
      error = name + ":" + std::to_string(line.number) + ": " + why;
      return false;
    };
    using Kind = lx::plat::CIniFile::LineView::Kind;
    if (line.kind == Kind::Blank || line.kind == Kind::Comment) continue;
    // Tested before the entry form, so that a broken header such as "[Client" is reported as a
    // malformed section and not as a missing key=value.
    if (line.text[0] == L'[') {
      if (line.kind != Kind::Section || line.text.back() != L']' || line.section.empty())
        return fail("malformed section line");
      continue;
    }
    if (line.kind != Kind::Entry) return fail("expected key=value");
    if (line.section.empty()) return fail("value outside a section");
    std::string why = visit(line.section, line.key, line.value);
    if (!why.empty()) return fail(why);
  }
  return true;
}

// Stores one file's entries as defaults of a configuration kind. A setting the configuration holds
// itself is counted as kept and its catalogue value is not stored. The first refusal ends the
// file, and what was stored before it stays.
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

// The bounds lie inside the range of a 32-bit int, so the cast loses nothing. On failure out is
// left as it was.
bool ParseSmallInt(const std::wstring& text, int& out) {
  long long v = 0;
  if (!lx::ParseWholeNumber(text, -99999999, 999999999, v)) return false;
  out = static_cast<int>(v);
  return true;
}

// "left,top,right,bottom", four whole numbers.
bool ParseRect(const std::wstring& text, RECT& out) {
  int v[4] = {};
  std::wstring::size_type start = 0;
  for (int i = 0; i < 4; ++i) {
    const std::wstring::size_type comma = text.find(L',', start);
    // A comma must follow the first three numbers and must not follow the fourth: "1,2,3" fails at
    // its third number, "1,2,3,4,5" at its fourth.
    if ((i < 3) != (comma != std::wstring::npos)) return false;
    if (!ParseSmallInt(text.substr(start, i < 3 ? comma - start : std::wstring::npos), v[i])) return false;
    // After the last number comma is npos and this wraps to 0, which nothing reads because the
    // loop ends.
    start = comma + 1;
  }
  out = RECT{v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace

// The server-delivered file is read only when the client's succeeded, so the error is that of the
// first file that failed. The counts add up over both.
CatalogSeedResult SeedConfigFromCatalog(const std::string& dir) {
  CatalogSeedResult result;
  if (SeedFile(dir, "config.ini", lx::plat::kConfigKindClient, result))
    SeedFile(dir, "cloudconfig.ini", lx::plat::kConfigKindServer, result);
  return result;
}

// Sections are tried in turn. The three [Client] keys with a form of their own come before the
// general [Client] test, which takes PortingAppPack and refuses any other key.
CatalogAnswers ReadCallbackAnswers(const std::string& dir) {
  CatalogAnswers result;
  result.ok = ReadIni(dir + "/host.ini", "host.ini", result.error,
                      [&](const std::wstring& section, const std::wstring& key, const std::wstring& value) {
                        // Checked by ReadServedDocuments and ReadPageFaults, which read the same
                        // file again.
                        if (section == L"Served" || section == L"PageFaults") return std::string();
                        if (section == L"Client" && key == L"OsVersion") {
                          // Digits and single dots, with a digit at both ends: "10.0.19045"
                          // passes, "10..1" and ".10" do not.
                          const bool digits = !value.empty() && value.front() != L'.' && value.back() != L'.' &&
                                              value.find_first_not_of(L"0123456789.") == std::wstring::npos &&
                                              value.find(L"..") == std::wstring::npos;
                          if (!digits) return std::string("expected OsVersion=major.minor.build");
                          result.osVersion = value;
                          return std::string();
                        }
                        if (section == L"Client" && key == L"LocalDate") {
                          int y = 0, m = 0, d = 0;
                          wchar_t rest = 0;
                          // The shape is fixed first: ten characters, a dash at places 4 and 7,
                          // nothing but digits and dashes. The scan must then fill three numbers
                          // and no trailing character. The calendar test comes last: 2026-02-29 is
                          // refused, 2028-02-29 passes.
                          if (value.size() != 10 || value[4] != L'-' || value[7] != L'-' ||
                              value.find_first_not_of(L"0123456789-") != std::wstring::npos ||
                              std::swscanf(value.c_str(), L"%4d-%2d-%2d%lc", &y, &m, &d, &rest) != 3 ||
                              y < 1601 || m < 1 || m > 12 || d < 1 || d > 31 ||
                              !std::chrono::year_month_day(std::chrono::year(y), std::chrono::month(unsigned(m)),
                                                           std::chrono::day(unsigned(d))).ok())
                            return std::string("expected LocalDate=YYYY-MM-DD, a real date");
                          result.localDate = std::array<int, 3>{y, m, d};
                          return std::string();
                        }
                        if (section == L"Client" && key == L"PageCacheAgeMS") {
                          long long ms = 0;
                          wchar_t rest = 0;
                          // No more than nine digits are taken, so the number cannot overflow
                          // before its range is tested. The range runs from one second to one day.
                          if (value.empty() || value.find_first_not_of(L"0123456789") != std::wstring::npos ||
                              value.size() > 9 || std::swscanf(value.c_str(), L"%lld%lc", &ms, &rest) != 1 ||
                              ms < 1000 || ms > 86400000)
                            return std::string("expected PageCacheAgeMS=1000..86400000");
                          result.pageCacheAgeMs = ms;
                          return std::string();
                        }
                        if (section == L"Client") {
                          if (key != L"PortingAppPack" || (value != L"0" && value != L"1"))
                            return std::string("expected PortingAppPack=0 or 1");
                          result.bPortingAppPack = value == L"1";
                          return std::string();
                        }
                        if (section == L"Followed") {
                          // TYPE=ID;ID...: the subjects the follow manager holds at the start.
                          int type = 0;
                          if (!ParseSmallInt(key, type) || type < 1 || type > 9 || value.empty())
                            return std::string("expected TYPE=ID;ID..., the type 1..9");
                          std::wstring rest = value;
                          // The test is <= so that a trailing ';' is seen as an empty id. "a;b"
                          // gives a, then b, and at becomes 4, past the size of 3; "a;" leaves at
                          // equal to the size of 2, and the empty id there is refused.
                          for (std::size_t at = 0; at <= rest.size();) {
                            const std::size_t semi = std::min(rest.find(L';', at), rest.size());
                            const std::wstring id = rest.substr(at, semi - at);
                            if (id.empty()) return std::string("expected TYPE=ID;ID..., an empty id");
                            result.followed.emplace_back(type, id);
                            at = semi + 1;
                          }
                          return std::string();
                        }
                        if (section != L"HostCallback") return std::string("unknown section");
                        int op = 0, answer = 0;
                        // Operation 8 is answered with a rectangle, so it is taken before the
                        // general op=answer form and never enters answers.
                        if (ParseSmallInt(key, op) && op == 8) {
                          RECT rc{};
                          if (!ParseRect(value, rc)) return std::string("expected 8=left,top,right,bottom");
                          result.playerLimitRect = rc;
                          return std::string();
                        }
                        if (!ParseSmallInt(key, op) || !ParseSmallInt(value, answer))
                          return std::string("expected op=answer, both numbers");
                        // When an operation is given twice, the later line wins.
                        result.answers[op] = answer;
                        return std::string();
                      });
  // A caller then finds no callback answers rather than those read up to the bad line.
  if (!result.ok) result.answers.clear();
  return result;
}

// Splits each value at its first '?': "web/a.html?id=%s" gives the document "web/a.html" and the
// query "id=%s". A value without '?' gets no entry in queries.
CatalogServed ReadServedDocuments(const std::string& dir) {
  CatalogServed result;
  result.ok = ReadIni(dir + "/host.ini", "host.ini", result.error,
                      [&](const std::wstring& section, const std::wstring& key, const std::wstring& value) {
                        if (section != L"Served") return std::string();
                        if (key.rfind(L"URL_", 0) != 0) return std::string("a served document's key begins URL_");
                        const std::wstring::size_type query = value.find(L'?');
                        const std::filesystem::path file(lx::WideToUtf8(value.substr(0, query)));
                        // Judged on the path's text alone: an empty or rooted path, or one with a
                        // ".." part anywhere in it, is refused. Whether the file exists is not
                        // looked up here.
                        bool inside = !file.empty() && file.is_relative() && !file.has_root_name();
                        for (const auto& part : file) inside = inside && part != "..";
                        if (!inside) return std::string("a served document is a path inside the catalogue");
                        result.documents[key] = file.generic_string();
                        if (query != std::wstring::npos) result.queries[key] = value.substr(query + 1);
                        return std::string();
                      });
  if (!result.ok) result.documents.clear();
  return result;
}

// The kind must be one of the six words in lower case; the page's name is taken as it stands.
CatalogPageFaults ReadPageFaults(const std::string& dir) {
  CatalogPageFaults result;
  result.ok = ReadIni(dir + "/host.ini", "host.ini", result.error,
                      [&](const std::wstring& section, const std::wstring& key, const std::wstring& value) {
                        if (section != L"PageFaults") return std::string();
                        static const wchar_t* const kKinds[] = {L"stall", L"reset", L"redirect",
                                                                L"drip",  L"half",  L"huge"};
                        if (std::find(std::begin(kKinds), std::end(kKinds), value) == std::end(kKinds))
                          return std::string("expected FILE=stall, reset, redirect, drip, half or huge");
                        result.faults[lx::WideToUtf8(key)] = lx::WideToUtf8(value);
                        return std::string();
                      });
  if (!result.ok) result.faults.clear();
  return result;
}

}  // namespace lx::host
