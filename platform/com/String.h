/*
 * Wraps a std::basic_string in an interface of int lengths and positions, with -1 for not found.
 * Null pointers count as empty text in construction, assignment and comparison, and most positions
 * outside the text are clamped or ignored. Searches, cuts and edits work directly on the one
 * string member, while formatting and BSTR creation go through helpers chosen by character width.
 * GetBuffer and ReleaseBuffer form a pair: the first opens the storage for writing, the second
 * sets the length again.
 */
#pragma once
// CStringT<wchar_t> (CString, CStringW) and CStringA with the operations the
// plug-in uses, over std::basic_string.
#include <algorithm>
#include <cstdarg>
#include <cwctype>
#include <string>
#include <string_view>

#include "com/Bstr.h"
#include "com/Text.h"
#include "com/WinFormat.h"

template <typename Ch>
class CStringT {
 public:
  using XCHAR = Ch;
  using PCXSTR = const Ch*;
  using Str = std::basic_string<Ch>;

  CStringT() = default;
  // The null test is needed because std::basic_string may not be built from a null pointer.
  CStringT(const Ch* s) : m_s(s ? s : EmptyText()) {}
  // Takes exactly n characters, NULs included, so s must have that many readable. A negative n
  // gives an empty string.
  CStringT(const Ch* s, int n) : m_s(s ? Str(s, static_cast<std::size_t>(std::max(n, 0))) : Str()) {}
  CStringT(const Str& s) : m_s(s) {}
  CStringT(Str&& s) : m_s(std::move(s)) {}
  CStringT(std::basic_string_view<Ch> s) : m_s(s) {}
  CStringT(Ch c, int n = 1) : m_s(static_cast<std::size_t>(std::max(n, 0)), c) {}

  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  PCXSTR GetString() const { return m_s.c_str(); }
  // The pointer belongs to this string and stays valid only until the string is changed or
  // destroyed.
  operator PCXSTR() const { return m_s.c_str(); }
  const Str& str() const { return m_s; }
  Str& str() { return m_s; }

  // Outside the text the answer is a NUL, so a scan may look one past the last character.
  Ch GetAt(int i) const { return (i >= 0 && i < GetLength()) ? m_s[static_cast<std::size_t>(i)] : Ch(0); }
  void SetAt(int i, Ch c) {
    if (i >= 0 && i < GetLength()) m_s[static_cast<std::size_t>(i)] = c;
  }
  // Returns a copy of the character, so writing to a position goes through SetAt.
  Ch operator[](int i) const { return GetAt(i); }

  CStringT& operator=(const Ch* s) {
    m_s = s ? s : EmptyText();
    return *this;
  }
  CStringT& operator=(const Str& s) {
    m_s = s;
    return *this;
  }
  CStringT& operator=(Ch c) {
    m_s.assign(1, c);
    return *this;
  }
  CStringT& operator+=(const CStringT& o) {
    m_s += o.m_s;
    return *this;
  }
  CStringT& operator+=(const Ch* s) {
    if (s) m_s += s;
    return *this;
  }
  CStringT& operator+=(Ch c) {
    m_s += c;
    return *this;
  }
  void Append(const Ch* s) { *this += s; }
  void Append(const Ch* s, int n) {
    if (s && n > 0) m_s.append(s, static_cast<std::size_t>(n));
  }
  void AppendChar(Ch c) { m_s += c; }

  friend CStringT operator+(const CStringT& a, const CStringT& b) { return CStringT(a.m_s + b.m_s); }
  friend CStringT operator+(const CStringT& a, const Ch* b) { return CStringT(a.m_s + (b ? b : EmptyText())); }
  friend CStringT operator+(const Ch* a, const CStringT& b) { return CStringT((a ? Str(a) : Str()) + b.m_s); }
  friend CStringT operator+(const CStringT& a, Ch b) { return CStringT(a.m_s + b); }
  friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_s == b.m_s; }
  friend bool operator==(const CStringT& a, const Ch* b) { return a.m_s == (b ? b : EmptyText()); }
  friend bool operator<(const CStringT& a, const CStringT& b) { return a.m_s < b.m_s; }

  // Reduces the result to -1, 0 or 1. The order is by character value, not by language rules.
  int Compare(const Ch* s) const { return m_s.compare(s ? s : EmptyText()) < 0 ? -1 : (m_s.compare(s ? s : EmptyText()) > 0 ? 1 : 0); }
  // Compares lowered copies, so neither text changes. A null s becomes an empty string through the
  // constructor.
  int CompareNoCase(const Ch* s) const {
    CStringT a(*this), b(s);
    a.MakeLower();
    b.MakeLower();
    return a.Compare(b);
  }

  int Find(Ch c, int start = 0) const { return Pos(m_s.find(c, static_cast<std::size_t>(std::max(start, 0)))); }
  int Find(const Ch* s, int start = 0) const {
    if (!s || start > GetLength()) return -1;
    return Pos(m_s.find(s, static_cast<std::size_t>(std::max(start, 0))));
  }
  int ReverseFind(Ch c) const { return Pos(m_s.rfind(c)); }
  int FindOneOf(const Ch* set) const { return set ? Pos(m_s.find_first_of(set)) : -1; }

  CStringT Mid(int first) const { return Mid(first, GetLength()); }
  // first is clamped before count because the room left depends on it, and this also keeps the
  // upper bound of the second clamp from going negative. Mid(4, 10) on "abcdef" reduces count to 2
  // and gives "ef".
  CStringT Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CStringT(m_s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
  }
  CStringT Left(int n) const { return Mid(0, n); }
  CStringT Right(int n) const {
    n = std::clamp(n, 0, GetLength());
    return Mid(GetLength() - n, n);
  }

  int Replace(const Ch* from, const Ch* to) {
    // An empty pattern would match at every position, so it replaces nothing.
    if (!from || !*from) return 0;
    // Copies are taken first, since either pointer may lead into this string, whose storage
    // changes in the loop.
    Str f(from), t(to ? to : EmptyText());
    int n = 0;
    // The search resumes after the inserted text, so replacing "a" with "aa" ends and doubles each
    // "a" once.
    for (std::size_t p = m_s.find(f); p != Str::npos; p = m_s.find(f, p + t.size())) {
      m_s.replace(p, f.size(), t);
      ++n;
    }
    return n;
  }
  int Replace(Ch from, Ch to) {
    int n = 0;
    for (auto& c : m_s)
      if (c == from) {
        c = to;
        ++n;
      }
    return n;
  }
  int Remove(Ch c) {
    auto old = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), c), m_s.end());
    return static_cast<int>(old - m_s.size());
  }
  // Returns the resulting length, also when nothing is deleted. A count reaching past the end
  // deletes up to the end.
  int Delete(int index, int count = 1) {
    if (index < 0 || index >= GetLength() || count <= 0) return GetLength();
    m_s.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    return GetLength();
  }
  int Insert(int index, const Ch* s) {
    // A position past the end appends, and a negative one inserts at the front.
    index = std::clamp(index, 0, GetLength());
    if (s) m_s.insert(static_cast<std::size_t>(index), s);
    return GetLength();
  }

  CStringT& MakeLower() {
    for (auto& c : m_s) c = static_cast<Ch>(std::towlower(static_cast<wint_t>(c)));
    return *this;
  }
  CStringT& MakeUpper() {
    for (auto& c : m_s) c = static_cast<Ch>(std::towupper(static_cast<wint_t>(c)));
    return *this;
  }
  CStringT& Trim() { return TrimLeft().TrimRight(); }
  CStringT& TrimLeft() {
    std::size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i])) ++i;
    m_s.erase(0, i);
    return *this;
  }
  CStringT& TrimRight() {
    while (!m_s.empty() && IsSpace(m_s.back())) m_s.pop_back();
    return *this;
  }
  CStringT& Trim(Ch c) { return TrimLeft(c).TrimRight(c); }
  CStringT& TrimLeft(Ch c) {
    std::size_t i = 0;
    while (i < m_s.size() && m_s[i] == c) ++i;
    m_s.erase(0, i);
    return *this;
  }
  CStringT& TrimRight(Ch c) {
    while (!m_s.empty() && m_s.back() == c) m_s.pop_back();
    return *this;
  }

  // Next token after start, skipping empty ones; start becomes -1 at the end.
  CStringT Tokenize(const Ch* delims, int& start) const {
    // Pass start as 0 first and hand it back unchanged. For "a,,b" with ",", the calls give "a"
    // (start 2), "b" (start 4), then an empty string with start -1. The last token comes back with
    // start still non-negative, so test for -1 after the next call.
    if (start < 0 || !delims) {
      start = -1;
      return CStringT();
    }
    Str d(delims);
    std::size_t p = m_s.find_first_not_of(d, static_cast<std::size_t>(start));
    if (p == Str::npos) {
      start = -1;
      return CStringT();
    }
    std::size_t e = m_s.find_first_of(d, p);
    if (e == Str::npos) e = m_s.size();
    // Steps over the delimiter that ended the token. At the end of the text start stays at the
    // length, and the following call reports the end.
    start = static_cast<int>(e < m_s.size() ? e + 1 : e);
    return CStringT(m_s.substr(p, e - p));
  }

  void Format(const Ch* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    FormatV(fmt, ap);
    va_end(ap);
  }
  void AppendFormat(const Ch* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    // Formats into a temporary because FormatV replaces the whole content of the string it is
    // called on.
    CStringT t;
    t.FormatV(fmt, ap);
    va_end(ap);
    m_s += t.m_s;
  }
  void FormatV(const Ch* fmt, va_list ap) {
    // The branch is chosen at compile time, so each character type compiles only the formatter
    // that fits it.
    if constexpr (sizeof(Ch) == sizeof(wchar_t)) m_s = lx::FormatWinV(fmt, ap);
    else m_s = lx::FormatWinAV(fmt, ap);
  }

  // The caller owns the returned BSTR and must free it. The length is passed along, so embedded
  // NULs survive; narrow text is read as UTF-8.
  BSTR AllocSysString() const {
    if constexpr (sizeof(Ch) == sizeof(wchar_t)) return SysAllocStringLen(m_s.data(), static_cast<UINT>(m_s.size()));
    else {
      std::wstring w = lx::Utf8ToWide(m_s);
      return SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
    }
  }

  // Only grows the string: GetBuffer(10) on "abc" makes the length 10, padded with NULs, until
  // ReleaseBuffer is called. Any other change to the string may invalidate the pointer.
  Ch* GetBuffer(int minLen = 0) {
    if (minLen > GetLength()) m_s.resize(static_cast<std::size_t>(minLen));
    return m_s.data();
  }
  void ReleaseBuffer(int len = -1) {
    // A negative len cuts the string at its first NUL. A len above the current length is reduced,
    // so this call never grows the string.
    if (len < 0) len = static_cast<int>(std::char_traits<Ch>::length(m_s.c_str()));
    m_s.resize(static_cast<std::size_t>(std::min(len, GetLength())));
  }

 private:
  // A typed one-element array, since a plain "" literal would fit only one of the character types.
  static const Ch* EmptyText() {
    static const Ch e[1] = {0};
    return e;
  }
  static bool IsSpace(Ch c) { return c == Ch(' ') || c == Ch('\t') || c == Ch('\r') || c == Ch('\n') || c == Ch('\v') || c == Ch('\f'); }
  static int Pos(std::size_t p) { return p == Str::npos ? -1 : static_cast<int>(p); }

  Str m_s;
};

using CStringW = CStringT<wchar_t>;
using CString = CStringW;
using CStringA = CStringT<char>;

// Lets the strings be keys of unordered containers. It hashes the same characters that operator==
// compares, so equal strings hash alike.
template <typename Ch>
struct std::hash<CStringT<Ch>> {
  std::size_t operator()(const CStringT<Ch>& s) const noexcept { return std::hash<std::basic_string<Ch>>()(s.str()); }
};
