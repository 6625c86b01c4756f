/*
 * Keeps an INI text as a list of rows and answers each lookup or edit by walking them and
 * classifying the lines anew, so there is no index to keep in step. Load fills the rows from wide
 * text, LoadBytes from UTF-8 with the original bytes beside them, and Text and Bytes write them
 * out again. Set and SetTrimmed differ in what they accept and meet in SetLine. A row's bRead flag
 * decides whether Bytes writes its original bytes or encodes its text, so code that changes a
 * row's text must clear the flag.
 */
#include "com/IniFile.h"

#include <cwctype>

#include "com/Text.h"

namespace lx::plat {

namespace {

bool SameName(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  return true;
}

bool HasLineBreak(const std::wstring& s) { return s.find_first_of(L"\r\n") != std::wstring::npos; }

// What one line of the text is.
struct Line {
  // In the order of LineView::Kind, because Lines converts one to the other by a cast.
  enum Kind { Blank, Comment, Other, Section, Entry } kind = Blank;
  std::wstring name;   // section name or key
  std::wstring value;  // entry value, quotes dropped
};

// The first character that is not blank decides before any '=' is looked for: ";a=b" is a comment,
// and "[a=b" without a ']' is Other, not an entry. What follows the ']' of a header is ignored.
Line Classify(const std::wstring& raw) {
  Line l;
  std::wstring t = lx::Trim(raw);
  if (t.empty()) return l;
  l.kind = Line::Other;
  if (t[0] == L';' || t[0] == L'#') {
    l.kind = Line::Comment;
    return l;
  }
  if (t[0] == L'[') {
    auto close = t.find(L']');
    if (close != std::wstring::npos) {
      l.kind = Line::Section;
      l.name = lx::Trim(t.substr(1, close - 1));
    }
    return l;
  }
  // The first '=' splits: "a=b=c" gives the key a and the value b=c.
  auto eq = t.find(L'=');
  if (eq == std::wstring::npos) return l;
  l.kind = Line::Entry;
  l.name = lx::Trim(t.substr(0, eq));
  l.value = lx::Trim(t.substr(eq + 1));
  // One matching pair comes off and blanks inside it stay; a lone quote mark is shorter than 2 and
  // is kept.
  if (l.value.size() >= 2 && (l.value.front() == L'"' || l.value.front() == L'\'') &&
      l.value.back() == l.value.front())
    l.value = l.value.substr(1, l.value.size() - 2);
  return l;
}

// The key as the line spells it.
std::wstring KeyOf(const std::wstring& raw) { return lx::Trim(raw.substr(0, raw.find(L'='))); }

}  // namespace

void CIniFile::Load(std::wstring_view text) {
  Clear();
  if (!text.empty() && text.front() == L'\uFEFF') text.remove_prefix(1);
  std::size_t start = 0;
  while (start < text.size()) {
    auto nl = text.find(L'\n', start);
    if (nl == std::wstring_view::npos) nl = text.size();
    std::wstring line(text.substr(start, nl - start));
    // The CR of a CR LF break; a CR before it is the line's own.
    if (nl < text.size() && !line.empty() && line.back() == L'\r') line.pop_back();
    m_lines.push_back(Row{std::move(line), {}, m_style.bCrLf ? "\r\n" : "\n", false});
    // Past the break, so a text that ends in one gives no extra empty row.
    start = nl + 1;
  }
}

void CIniFile::LoadBytes(std::string_view bytes) {
  Clear();
  // Kept apart from the first row's bytes so that it never counts as part of a name there; Bytes
  // puts it back in front.
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    m_bom = bytes.substr(0, 3);
    bytes.remove_prefix(3);
  }
  std::size_t start = 0;
  while (start < bytes.size()) {
    auto nl = bytes.find('\n', start);
    std::size_t breakSize = 0;
    if (nl == std::string_view::npos) {
      nl = bytes.size();
    } else {
      // For an "a" followed by CR LF, nl is 2 and breakSize 2: lineBreak takes the 2 bytes from
      // index 1, and bytes the 1 before them.
      breakSize = nl > start && bytes[nl - 1] == '\r' ? 2 : 1;
    }
    Row& row = m_lines.emplace_back();
    row.bRead = true;
    if (breakSize) row.lineBreak.assign(bytes.substr(nl + 1 - breakSize, breakSize));
    row.bytes = bytes.substr(start, nl - start - (breakSize == 2 ? 1 : 0));
    row.text = lx::Utf8ToWide(row.bytes);
    start = nl + 1;
  }
}

std::wstring CIniFile::Text() const {
  std::wstring out;
  for (const auto& row : m_lines) {
    const std::wstring& l = row.text;
    out += l;
    // A line that ends in a CR keeps it only when a CR LF break follows.
    out += (m_style.bCrLf || (!l.empty() && l.back() == L'\r')) ? L"\r\n" : L"\n";
  }
  return out;
}

std::string CIniFile::Bytes() const {
  std::string out = m_bom;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const Row& row = m_lines[i];
    out += row.bRead ? row.bytes : lx::WideToUtf8(row.text);
    // A last line read without a break gets one only when a line follows it.
    if (!row.lineBreak.empty()) out += row.lineBreak;
    else if (i + 1 < m_lines.size()) out += NewLineBreak();
  }
  return out;
}

CIniFile::Row CIniFile::NewRow(std::wstring text) const { return Row{std::move(text), {}, NewLineBreak(), false}; }

// Only rows read from bytes count, so a file loaded with CR LF keeps it whatever m_style says;
// m_style decides when no such row has a break.
std::string CIniFile::NewLineBreak() const {
  for (const Row& row : m_lines)
    if (row.bRead && !row.lineBreak.empty()) return row.lineBreak;
  return m_style.bCrLf ? "\r\n" : "\n";
}

// The first match wins, also across several sections of one name. Entries above the first header
// are never found, and a null value only asks whether the key exists.
bool CIniFile::Get(const std::wstring& section, const std::wstring& key, std::wstring* value) const {
  bool inSection = false;
  for (const auto& row : m_lines) {
    Line l = Classify(row.text);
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
  return SetLine(section, key, value);
}

bool CIniFile::SetTrimmed(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  // Looked for before trimming, so a break at either end is refused and not trimmed away. The
  // value skips IsValidValue, which would turn down the quotes allowed here.
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  const std::wstring s = lx::Trim(section), k = lx::Trim(key), v = lx::Trim(value);
  if (!IsValidSection(s) || !IsValidKey(k)) return false;
  return SetLine(s, k, v);
}

// Rewrites the first matching entry, else inserts behind the section's last entry, else appends
// the section. With the lines "[a]", "x=1", a blank one and "[b]", setting y in a moves insertAt
// from 1 to 2, so y lands before the blank line, not after it.
bool CIniFile::SetLine(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  bool inSection = false;
  std::size_t insertAt = std::wstring::npos;  // after the section's last line that is not blank or a comment
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    Line l = Classify(m_lines[i].text);
    if (l.kind == Line::Section) {
      inSection = SameName(l.name, section);
      if (inSection && insertAt == std::wstring::npos) insertAt = i + 1;
    } else if (inSection && l.kind == Line::Entry && SameName(l.name, key)) {
      // The key keeps its spelling; a line that holds the value already stays as it is.
      if (l.value != value) {
        m_lines[i].text = KeyOf(m_lines[i].text) + L"=" + value;
        m_lines[i].bRead = false;  // its line break stays
      }
      return true;
    } else if (inSection && (l.kind == Line::Entry || l.kind == Line::Other)) {
      insertAt = i + 1;
    }
  }
  const std::wstring entry = key + L"=" + value;
  if (insertAt != std::wstring::npos) {
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), NewRow(entry));
    return true;
  }
  if (m_style.bBlankBeforeSection && !m_lines.empty() && !lx::Trim(m_lines.back().text).empty())
    m_lines.push_back(NewRow(L""));
  m_lines.push_back(NewRow(L"[" + section + L"]"));
  m_lines.push_back(NewRow(entry));
  return true;
}

// Takes out the first match only, so a second line with the same key becomes the one Get finds.
bool CIniFile::Remove(const std::wstring& section, const std::wstring& key) {
  bool inSection = false;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    Line l = Classify(m_lines[i].text);
    if (l.kind == Line::Section) inSection = SameName(l.name, section);
    else if (inSection && l.kind == Line::Entry && SameName(l.name, key)) {
      m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

// Works on the first section of that name and takes out each line up to the next header, comments
// and blank lines included.
void CIniFile::RemoveSection(const std::wstring& section, bool bKeepHeader) {
  const std::wstring want = lx::Trim(section);
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    Line l = Classify(m_lines[i].text);
    if (l.kind != Line::Section || !SameName(l.name, want)) continue;
    std::size_t end = i + 1;
    while (end < m_lines.size() && Classify(m_lines[end].text).kind != Line::Section) ++end;
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(bKeepHeader ? i + 1 : i),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(end));
    return;
  }
  if (bKeepHeader) {
    if (m_style.bBlankBeforeSection && !m_lines.empty() && !lx::Trim(m_lines.back().text).empty())
      m_lines.push_back(NewRow(L""));
    m_lines.push_back(NewRow(L"[" + want + L"]"));
  }
}

std::vector<CIniFile::LineView> CIniFile::Lines() const {
  std::vector<LineView> out;
  std::wstring section;
  int number = 0;
  for (const auto& row : m_lines) {
    Line l = Classify(row.text);
    LineView v;
    v.number = ++number;
    v.text = lx::Trim(row.text);
    v.kind = static_cast<LineView::Kind>(l.kind);
    // Carries over to the lines that follow; above the first header it is empty.
    if (l.kind == Line::Section) section = l.name;
    v.section = section;
    if (l.kind == Line::Entry) {
      v.key = l.name;
      v.value = l.value;
    }
    out.push_back(std::move(v));
  }
  return out;
}

bool CIniFile::IsValidSection(const std::wstring& section) {
  return !section.empty() && lx::Trim(section) == section && !HasLineBreak(section) &&
         section.find(L']') == std::wstring::npos && section.find(L'\0') == std::wstring::npos;
}

// An '=' would move the split, and one of the three leading characters would keep the line from
// being read as an entry.
bool CIniFile::IsValidKey(const std::wstring& key) {
  return !key.empty() && lx::Trim(key) == key && !HasLineBreak(key) && key.find(L'=') == std::wstring::npos &&
         key[0] != L'[' && key[0] != L';' && key[0] != L'#';
}

bool CIniFile::IsValidValue(const std::wstring& value) {
  // Surrounding blanks or quotes would be lost when the line is read back.
  if (HasLineBreak(value) || lx::Trim(value) != value) return false;
  // Mismatched or single marks pass, since Classify leaves them on.
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
    return false;
  return true;
}

}  // namespace lx::plat
