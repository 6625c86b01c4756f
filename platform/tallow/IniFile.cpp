#include "tallow/IniFile.h"

#include <cwctype>

namespace lx::plat {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\f' || c == L'\v'; }

std::wstring Trim(const std::wstring& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  return true;
}

bool HasLineBreak(const std::wstring& s) { return s.find_first_of(L"\r\n") != std::wstring::npos; }

// What one line of the text is.
struct Line {
  enum Kind { Other, Section, Entry } kind = Other;
  std::wstring name;   // section name or key
  std::wstring value;  // entry value, quotes dropped
};

Line Classify(const std::wstring& raw) {
  Line l;
  std::wstring t = Trim(raw);
  if (t.empty() || t[0] == L';' || t[0] == L'#') return l;
  if (t[0] == L'[') {
    auto close = t.find(L']');
    if (close != std::wstring::npos) {
      l.kind = Line::Section;
      l.name = Trim(t.substr(1, close - 1));
    }
    return l;
  }
  auto eq = t.find(L'=');
  if (eq == std::wstring::npos) return l;
  l.kind = Line::Entry;
  l.name = Trim(t.substr(0, eq));
  l.value = Trim(t.substr(eq + 1));
  if (l.value.size() >= 2 && (l.value.front() == L'"' || l.value.front() == L'\'') &&
      l.value.back() == l.value.front())
    l.value = l.value.substr(1, l.value.size() - 2);
  return l;
}

}  // namespace

void CIniFile::Load(const std::wstring& text) {
  m_lines.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    auto nl = text.find(L'\n', start);
    if (nl == std::wstring::npos) nl = text.size();
    std::wstring line = text.substr(start, nl - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    m_lines.push_back(std::move(line));
    start = nl + 1;
  }
}

std::wstring CIniFile::Text() const {
  std::wstring out;
  for (const auto& l : m_lines) {
    out += l;
    out += L'\n';
  }
  return out;
}

bool CIniFile::Get(const std::wstring& section, const std::wstring& key, std::wstring* value) const {
  bool inSection = false;
  for (const auto& raw : m_lines) {
    Line l = Classify(raw);
    if (l.kind == Line::Section) inSection = SameName(l.name, section);
    else if (inSection && l.kind == Line::Entry && SameName(l.name, key)) {
      if (value) *value = l.value;
      return true;
    }
  }
  return false;
}

bool CIniFile::Set(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  if (!IsValidSection(section) || !IsValidKey(key) || !IsValidValue(value)) return false;
  const std::wstring entry = key + L"=" + value;
  bool inSection = false;
  std::size_t insertAt = std::wstring::npos;  // after the section's last entry
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    Line l = Classify(m_lines[i]);
    if (l.kind == Line::Section) {
      inSection = SameName(l.name, section);
      if (inSection && insertAt == std::wstring::npos) insertAt = i + 1;
    } else if (inSection && l.kind == Line::Entry) {
      if (SameName(l.name, key)) {
        m_lines[i] = entry;
        return true;
      }
      insertAt = i + 1;
    }
  }
  if (insertAt != std::wstring::npos) {
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    return true;
  }
  if (!m_lines.empty() && !Trim(m_lines.back()).empty()) m_lines.emplace_back();
  m_lines.push_back(L"[" + section + L"]");
  m_lines.push_back(entry);
  return true;
}

bool CIniFile::Remove(const std::wstring& section, const std::wstring& key) {
  bool inSection = false;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    Line l = Classify(m_lines[i]);
    if (l.kind == Line::Section) inSection = SameName(l.name, section);
    else if (inSection && l.kind == Line::Entry && SameName(l.name, key)) {
      m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

bool CIniFile::IsValidSection(const std::wstring& section) {
  return !section.empty() && Trim(section) == section && !HasLineBreak(section) &&
         section.find(L']') == std::wstring::npos;
}

bool CIniFile::IsValidKey(const std::wstring& key) {
  return !key.empty() && Trim(key) == key && !HasLineBreak(key) && key.find(L'=') == std::wstring::npos &&
         key[0] != L'[' && key[0] != L';' && key[0] != L'#';
}

bool CIniFile::IsValidValue(const std::wstring& value) {
  // Surrounding blanks or quotes would be lost when the line is read back.
  if (HasLineBreak(value) || Trim(value) != value) return false;
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
    return false;
  return true;
}

}  // namespace lx::plat
