#pragma once
// One INI text: "[section]" lines, "key=value" lines, ';' and '#' comment
// lines. Sections and keys compare without case, as the host's profile
// functions do. Setting a value rewrites only its own line, so comments and
// the order of everything else stay as they were.
#include <string>
#include <vector>

namespace lx::plat {

class CIniFile {
 public:
  void Load(const std::wstring& text);
  std::wstring Text() const;
  void Clear() { m_lines.clear(); }

  // The value of key in section; surrounding quotes are dropped.
  bool Get(const std::wstring& section, const std::wstring& key, std::wstring* value) const;
  // False when the section, key or value cannot be written as one INI line
  // (see IsValidName / IsValidValue); nothing changes then.
  bool Set(const std::wstring& section, const std::wstring& key, const std::wstring& value);
  // Takes the key's line out; false when there was none.
  bool Remove(const std::wstring& section, const std::wstring& key);

  // A section or key name survives a round trip through the file: not
  // empty, no line break, no surrounding blanks, a section without ']', a
  // key without '=' that does not begin with '[', ';' or '#'.
  static bool IsValidSection(const std::wstring& section);
  static bool IsValidKey(const std::wstring& key);
  static bool IsValidValue(const std::wstring& value);

 private:
  std::vector<std::wstring> m_lines;
};

}  // namespace lx::plat
