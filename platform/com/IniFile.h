#pragma once
// The one INI reader and writer of the platform. The text is "[section]"
// lines, "key=value" lines and ';' or '#' comment lines; sections and keys
// compare without case, blanks around names and values are dropped, a value
// in matching quotes loses them. Lines keep their own text: only the line
// break (LF, or CR LF) is not part of a line, so a line that ends in a CR
// keeps it through every load and save. Setting a value rewrites only its
// own line; comments and the order of everything else stay as they were.
// Loaded from bytes, every line that was not changed is saved as the bytes
// it was read from, with its own line break (a byte that is no UTF-8 stays
// that byte); a new line takes the file's first line break.
#include <string>
#include <string_view>
#include <vector>

namespace lx::plat {

class CIniFile {
 public:
  struct Style {
    bool bCrLf = false;             // lines end in CR LF when saved, else LF
    bool bBlankBeforeSection = true;  // a new section follows a blank line
  };

  CIniFile() = default;
  explicit CIniFile(Style style) : m_style(style) {}

  // A byte-order mark at the start is dropped.
  void Load(std::wstring_view text);
  std::wstring Text() const;
  // The bytes of a file (UTF-8), and the file's bytes again.
  void LoadBytes(std::string_view bytes);
  std::string Bytes() const;
  void Clear() {
    m_lines.clear();
    m_bom.clear();
  }

  // The value of key in section; surrounding quotes are dropped.
  bool Get(const std::wstring& section, const std::wstring& key, std::wstring* value) const;
  // False when the section, key or value cannot be written as one INI line
  // that reads back the same (see IsValid...); nothing changes then.
  bool Set(const std::wstring& section, const std::wstring& key, const std::wstring& value);
  // As the profile calls write: names and the value lose their surrounding
  // blanks and a value may be quoted; false only for what cannot be one
  // line (a line break, a bad name).
  bool SetTrimmed(const std::wstring& section, const std::wstring& key, const std::wstring& value);
  // Takes the key's line out; false when there was none.
  bool Remove(const std::wstring& section, const std::wstring& key);
  // Takes the section's entries out, its header too unless bKeepHeader (an
  // absent section is then added empty).
  void RemoveSection(const std::wstring& section, bool bKeepHeader);

  // Every line as the reader sees it, in order: what it is, the section it
  // is in, and for an entry its key and value.
  struct LineView {
    enum Kind { Blank, Comment, Other, Section, Entry } kind = Blank;
    int number = 0;         // 1-based
    std::wstring text;      // the line without its surrounding blanks
    std::wstring section;   // a section line's name, else the section the line is in
    std::wstring key, value;
  };
  std::vector<LineView> Lines() const;

  // A section or key name survives a round trip through the file: not
  // empty, no line break, no surrounding blanks, a section without ']', a
  // key without '=' that does not begin with '[', ';' or '#'.
  static bool IsValidSection(const std::wstring& section);
  static bool IsValidKey(const std::wstring& key);
  static bool IsValidValue(const std::wstring& value);

 private:
  bool SetLine(const std::wstring& section, const std::wstring& key, const std::wstring& value);

  struct Row {
    std::wstring text;
    std::string bytes;   // as read, without the break; used while bRead
    std::string lineBreak;  // as read ("" for a last line without one), or the break of a new line
    bool bRead = false;
  };
  Row NewRow(std::wstring text) const;
  std::string NewLineBreak() const;

  Style m_style;
  std::vector<Row> m_lines;
  std::string m_bom;  // as read
};

}  // namespace lx::plat
