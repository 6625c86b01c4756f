/*
 * Checks the INI reader and writer, and text helpers for trimming, splitting and decoding. Text
 * goes in through Load or LoadBytes, is read with Get or Lines, changed with Set, and comes out
 * through Text or Bytes. The Text path writes breaks in the chosen style and drops a byte-order
 * mark, while the Bytes path gives back unchanged lines byte for byte. Several checks load the
 * output again, since a save must not alter what the next load sees.
 */
#include "com/IniFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/Text.h"

namespace {

using lx::plat::CIniFile;

// Spells CR and LF as escapes so that a failed comparison shows which break differs.
std::string Show(const std::wstring& text) {
  std::string out;
  for (char c : lx::WideToUtf8(text)) out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

TEST(IniFileTest, LoadAndSaveKeepEveryLineButItsBreak) {
  struct Case {
    std::wstring text;
    bool crlf;
    std::wstring saved;  // what a save writes; the same text again after a second load
  } cases[] = {
      {L"[A]\nk=1\n", false, L"[A]\nk=1\n"},
      {L"[A]\r\nk=1\r\n", false, L"[A]\nk=1\n"},
      {L"[A]\r\nk=1\r\n", true, L"[A]\r\nk=1\r\n"},
      {L"[A]\nk=1\n", true, L"[A]\r\nk=1\r\n"},
      // A CR that is not part of the break is the line's own.
      {L"[A]\r\nk=1\r\r\n", false, L"[A]\nk=1\r\r\n"},
      {L"[A]\r\nk=1\r\r\n", true, L"[A]\r\nk=1\r\r\n"},
      {L"; note\r\r\r\n[A]\n", false, L"; note\r\r\r\n[A]\n"},
      {L"[A]\nk=1", false, L"[A]\nk=1\n"},
      {L"[A]\nk=1\r", false, L"[A]\nk=1\r\r\n"},
      {L"\uFEFF[A]\nk=1\n", false, L"[A]\nk=1\n"},
      {L"", false, L""},
      {L"\n\n", false, L"\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.text) + (c.crlf ? " crlf" : " lf"));
    CIniFile ini(CIniFile::Style{c.crlf, true});
    ini.Load(c.text);
    EXPECT_EQ(Show(ini.Text()), Show(c.saved));
    // A line that ends in its own CR is written with CR LF even in the LF style. With LF alone,
    // k=1, CR, LF would be taken for a CR LF break on the next load and the CR would be lost.
    CIniFile again(CIniFile::Style{c.crlf, true});
    again.Load(ini.Text());
    EXPECT_EQ(Show(again.Text()), Show(c.saved)) << "every later load and save keeps it";
  }
}

// The stray CR belongs to the line but is trimmed from the value, so k reads as v. Three rounds
// show that no CR is gained or lost per save.
TEST(IniFileTest, AValueOnALineEndingInTwoCrsReadsTheSameAfterEverySave) {
  CIniFile ini;
  ini.Load(L"[A]\r\nk=v\r\r\nnext=2\r\n");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    std::wstring v;
    ASSERT_TRUE(ini.Get(L"A", L"next", &v));
    EXPECT_EQ(v, L"2");
    ASSERT_TRUE(ini.Get(L"A", L"k", &v));
    EXPECT_EQ(v, L"v");
    EXPECT_EQ(Show(ini.Text()), Show(L"[A]\nk=v\r\r\nnext=2\n"));
    CIniFile next;
    next.Load(ini.Text());
    ini = next;
  }
}

// Sections and keys match in any case. A rewritten line keeps the key's spelling but not the
// blanks around the equals sign: Key = 1 becomes Key=2. A new key goes above the blank line and
// comment that lead to the next section, and an empty file gets no blank line before its first
// section.
TEST(IniFileTest, SetRewritesOnlyItsLineAndKeepsTheKeysSpelling) {
  struct Case {
    const wchar_t* text;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
    bool blankBeforeSection;
    const wchar_t* after;
  } cases[] = {
      {L"; c\n[A]\nKey = 1\n\n[B]\nx=1\n", L"a", L"key", L"2", true, L"; c\n[A]\nKey=2\n\n[B]\nx=1\n"},
      {L"[A]\nk=1\nbare line\n\n; about B\n[B]\n", L"A", L"n", L"3", true, L"[A]\nk=1\nbare line\nn=3\n\n; about B\n[B]\n"},
      {L"[A]\nk=1\n", L"C", L"n", L"3", true, L"[A]\nk=1\n\n[C]\nn=3\n"},
      {L"[A]\nk=1\n", L"C", L"n", L"3", false, L"[A]\nk=1\n[C]\nn=3\n"},
      {L"", L"C", L"n", L"3", true, L"[C]\nn=3\n"},
      {L"[A]\n", L"A", L"n", L"3", true, L"[A]\nn=3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.text));
    CIniFile ini(CIniFile::Style{false, c.blankBeforeSection});
    ini.Load(c.text);
    ASSERT_TRUE(ini.Set(c.section, c.key, c.value));
    EXPECT_EQ(Show(ini.Text()), Show(c.after));
  }
}

// Loaded from a file's bytes, a change rewrites its own line only: every
// other line keeps its bytes and its line break (CR LF, LF, none at the
// end), a byte that is no UTF-8 stays that byte, a new line takes the
// file's first break.
TEST(IniFileTest, BytesKeepEveryLineThatWasNotChanged) {
  // Where the last line has no break, replacing it adds none, but appending first gives it the
  // file's break: k=1 without an end becomes k=1, CR LF, a blank line, then [B]. A value already
  // equal once its quotes are removed leaves the line as it was.
  struct Case {
    const char* what;
    std::string bytes;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
    std::string after;
  };
  const Case cases[] = {
      {"CR LF and a Latin-1 byte", "[A]\r\nname=Jos\xe9\r\nk=1\r\n", L"A", L"k", L"2",
       "[A]\r\nname=Jos\xe9\r\nk=2\r\n"},
      {"a new key takes the file's break", "[A]\r\nname=\xe9\r\n", L"A", L"n", L"3",
       "[A]\r\nname=\xe9\r\nn=3\r\n"},
      {"mixed breaks stay", "[A]\nk=1\r\nx = \xff\n", L"A", L"k", L"2", "[A]\nk=2\r\nx = \xff\n"},
      {"no break at the end", "[A]\r\nk=1", L"A", L"k", L"2", "[A]\r\nk=2"},
      {"a line after the last one", "[A]\r\nk=1", L"B", L"n", L"3", "[A]\r\nk=1\r\n\r\n[B]\r\nn=3\r\n"},
      {"a byte-order mark stays", "\xEF\xBB\xBF[A]\nk=1\n", L"A", L"k", L"2", "\xEF\xBB\xBF[A]\nk=2\n"},
      {"the same value changes nothing", "[A]\r\nk = \"1\"\r\n", L"A", L"k", L"1", "[A]\r\nk = \"1\"\r\n"},
      {"an empty file", "", L"A", L"k", L"1", "[A]\nk=1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CIniFile ini;
    ini.LoadBytes(c.bytes);
    // Checked before Set, so damage done by loading is told apart from damage done by a change.
    EXPECT_EQ(c.bytes, ini.Bytes()) << "read and written unchanged";
    ASSERT_TRUE(ini.Set(c.section, c.key, c.value));
    EXPECT_EQ(c.after, ini.Bytes());
    std::wstring v;
    EXPECT_TRUE(ini.Get(c.section, c.key, &v));
    EXPECT_EQ(c.value, v);
  }
}

// Line numbers start at 1, so index 2 has number 3. Blanks around names and values and the quotes
// around v are dropped. Text without an equals sign and a section header without its closing
// bracket count as Other.
TEST(IniFileTest, LinesTellWhatEachLineIs) {
  CIniFile ini;
  ini.Load(L"; c\n[ A ]\n k = \"v\" \njunk\n\n[B\n");
  const auto lines = ini.Lines();
  ASSERT_EQ(lines.size(), 6u);
  using K = CIniFile::LineView::Kind;
  EXPECT_EQ(lines[0].kind, K::Comment);
  EXPECT_EQ(lines[1].kind, K::Section);
  EXPECT_EQ(lines[1].section, L"A");
  EXPECT_EQ(lines[2].kind, K::Entry);
  EXPECT_EQ(lines[2].number, 3);
  EXPECT_EQ(lines[2].section, L"A");
  EXPECT_EQ(lines[2].key, L"k");
  EXPECT_EQ(lines[2].value, L"v");
  EXPECT_EQ(lines[3].kind, K::Other);
  EXPECT_EQ(lines[4].kind, K::Blank);
  EXPECT_EQ(lines[5].kind, K::Other);
  EXPECT_EQ(lines[5].text, L"[B");
}

TEST(TextTest, TrimDropsBlanksAtBothEnds) {
  struct Case {
    const char* text;
    const char* trimmed;
  } cases[] = {{"", ""}, {"  ", ""}, {" a b ", "a b"}, {"\t\r\na\f\v", "a"}, {"a\r", "a"}, {"x", "x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lx::Trim(std::string(c.text)), c.trimmed);
    EXPECT_EQ(lx::Trim(lx::Utf8ToWide(c.text)), lx::Utf8ToWide(c.trimmed));
  }
}

// The field count is the number of separators plus one, so empty text gives one empty field.
// Blanks and CR stay in the fields.
TEST(TextTest, SplitKeepsEveryFieldBetweenSeparators) {
  struct Case {
    const wchar_t* text;
    std::vector<std::wstring> fields;
  } cases[] = {{L"", {L""}},
               {L"a", {L"a"}},
               {L"a;b", {L"a", L"b"}},
               {L"a;;b", {L"a", L"", L"b"}},
               {L";a;", {L"", L"a", L""}},
               {L" a ; b\r", {L" a ", L" b\r"}},
               {L"频道;节目", {L"频道", L"节目"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text));
    EXPECT_EQ(lx::Split(c.text, L';'), c.fields);
  }
}

// Escapes are bytes of UTF-8, so %E7%94%B5 becomes one character. On a bad escape the strict form
// fails and leaves its output alone, while the lenient one keeps the bad part as text: %41% gives
// A%.
TEST(TextTest, PercentDecodeReadsUtf8AndTellsBadEscapesWhenStrict) {
  struct Case {
    const wchar_t* text;
    bool strictOk;
    const wchar_t* decoded;  // the strict answer when it succeeds, else the lenient one
  } cases[] = {
      {L"tv", true, L"tv"},
      {L"%E7%94%B5%E8%A7%86", true, L"电视"},
      {L"a%20b%2fc", true, L"a b/c"},
      {L"电视%21", true, L"电视!"},
      {L"100%", false, L"100%"},
      {L"%4", false, L"%4"},
      {L"%zz1", false, L"%zz1"},
      {L"%41%", false, L"A%"},
      {L"", true, L""},
  };
  // A decoded NUL fails the strict decoding; the lenient one keeps it.
  for (const wchar_t* text : {L"tv%00movie", L"%00"}) {
    SCOPED_TRACE(lx::WideToUtf8(text));
    std::wstring strict = L"unchanged", lenient;
    EXPECT_FALSE(lx::PercentDecodeUtf8(text, strict, true));
    EXPECT_EQ(L"unchanged", strict);
    EXPECT_TRUE(lx::PercentDecodeUtf8(text, lenient, false));
    // Searched for rather than compared, since the decoded column is a C string and would end at
    // the NUL.
    EXPECT_NE(std::wstring::npos, lenient.find(L'\0'));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text));
    std::wstring strict = L"unchanged", lenient;
    EXPECT_EQ(lx::PercentDecodeUtf8(c.text, strict, true), c.strictOk);
    EXPECT_TRUE(lx::PercentDecodeUtf8(c.text, lenient, false));
    EXPECT_EQ(lenient, c.decoded);
    EXPECT_EQ(strict, c.strictOk ? std::wstring(c.decoded) : std::wstring(L"unchanged"));
  }
}

TEST(TextTest, WebAddressesAreHttpOrHttpsInAnyCase) {
  struct Case {
    const wchar_t* url;
    bool bWeb;
  } cases[] = {
      {L"http://a/", true}, {L"HTTPS://a/", true}, {L"https://", true}, {L"http:/a", false}, {L"file:///a", false},
      {L"mivo://sso/x", false}, {L" http://a/", false}, {L"", false}, {L"javascript:x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.url));
    EXPECT_EQ(lx::IsHttpAddress(c.url), c.bWeb);
  }
}

}  // namespace
