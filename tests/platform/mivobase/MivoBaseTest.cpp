/*
 * Runs the base helpers for key lookup, splitting, URL coding, UTF-8, files, links and folders,
 * mostly through tables of cases. The lookup tests start from a value of "old", so a failed search
 * that wrote to its output would be noticed. The file and folder tests work on real temporary
 * paths and remove them again. On-line state and opened links live in the platform's shared state,
 * which is reset before and after use.
 */
#include "mivobase/MivoBase.h"

#include <gtest/gtest.h>

#include "basalt/testing/TempPath.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A key counts at the start of the text, after a slash, question mark or separator, or when it
// brings its own delimiter, as "&pid=" does. In "silentlogout=1&logout=2" the first "logout="
// follows a letter and is passed over; the search goes on and reads 2.
TEST(GetKeyValue, MatchesOnlyWhereAKeyCanStart) {
  struct Case {
    const wchar_t* src;
    const wchar_t* key;
    wchar_t sep;
    bool found;
    // An empty value is still a find: "cid=" at the end returns true and overwrites "old" with
    // empty text.
    const wchar_t* value;
  } cases[] = {
      {L"mivo://sso/logout=1", L"logout=", L'&', true, L"1"},
      {L"mivo://sso/silentlogout=1", L"logout=", L'&', false, L"old"},
      {L"mivo://sso/silentlogout=1&logout=2", L"logout=", L'&', true, L"2"},
      {L"logout=3", L"logout=", L'&', true, L"3"},
      {L"http://x/?cid=9&b=1", L"cid=", L'&', true, L"9"},
      {L"a=1;switchrefresh=5;c=2", L"switchrefresh=", L';', true, L"5"},
      {L"mivo://sso/x&pid=7", L"&pid=", L'&', true, L"7"},
      {L"mivo://sso/pid=7", L"/pid=", L'&', true, L"7"},
      {L"mivo://sso/sourcecid=1", L"cid=", L'&', false, L"old"},
      {L"mivo://sso/cid=", L"cid=", L'&', true, L""},
      {L"", L"cid=", L'&', false, L"old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << lx::WideToUtf8(c.src) << " / " << lx::WideToUtf8(c.key));
    CString value = L"old";
    // BOOL is an integer type, so it is compared with FALSE to get a bool that matches the
    // expected one.
    EXPECT_EQ(base::GetKeyValue(c.src, c.key, value, c.sep) != FALSE, c.found);
    EXPECT_EQ(value, c.value);
  }
  CString v = L"old";
  EXPECT_FALSE(base::GetKeyValue(nullptr, L"a=", v));
  EXPECT_FALSE(base::GetKeyValue(L"a=1", nullptr, v));
}

// The same texts go through both lookups to show where they part. In "xatag=1&atag=2" the free
// search stops inside "xatag=" and reads 1, while the bounded one reads 2. A space does not open a
// key for the bounded search, so "openminitips atag=web" is found by the free one alone.
TEST(GetKeyValue, AnywhereTakesTheFirstOccurrenceWhereverItStands) {
  struct Case {
    const wchar_t* src;
    const wchar_t* value;    // null: not found
    const wchar_t* bounded;  // what GetKeyValue reads; null: not found
  } cases[] = {
      {L"mivo://openminitips atag=web", L"web", nullptr},
      {L"xatag=1&atag=2", L"1", L"2"},
      {L"a/atag=tray&x=1", L"tray", L"tray"},
      {L"atag=&x=1", L"", L""},
      {L"pop up -x", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.src));
    CString value = L"old";
    EXPECT_EQ(base::GetKeyValueAnywhere(c.src, L"atag=", value) != FALSE, c.value != nullptr);
    EXPECT_EQ(value, c.value ? c.value : L"old");
    CString bounded = L"old";
    EXPECT_EQ(base::GetKeyValue(c.src, L"atag=", bounded) != FALSE, c.bounded != nullptr);
    EXPECT_EQ(bounded, c.bounded ? c.bounded : L"old");
  }
  CString v = L"old";
  EXPECT_FALSE(base::GetKeyValueAnywhere(nullptr, L"a=", v));
  // An empty key is refused and does not match at position 0; the output stays as it was.
  EXPECT_FALSE(base::GetKeyValueAnywhere(L"a=1", L"", v));
  EXPECT_EQ(v, L"old");
}

// The parts ForEachKeyValue hands on, each as "key|value".
std::vector<std::wstring> KeyValuePairs(const wchar_t* text, wchar_t sep, bool bBareKeys) {
  // The callback gets string views, so the parts are copied into strings the list owns and the
  // result does not depend on the text or on terminators.
  std::vector<std::wstring> got;
  base::ForEachKeyValue(
      text, [&got](std::wstring_view k, std::wstring_view v) { got.push_back(std::wstring(k) + L"|" + std::wstring(v)); },
      sep, bBareKeys);
  return got;
}

// Each part is split at its first equals sign, so "c=x=y" gives the value "x=y". "=5" is handed on
// with an empty key, and empty parts, such as the one after a trailing separator, are dropped.
// With ';' as separator an ampersand is ordinary text: "b=2&c" has the value "2&c".
TEST(ForEachKeyValue, SplitsEveryPartAndSkipsThoseWithoutAnEqualsSign) {
  struct Case {
    const wchar_t* text;
    wchar_t sep;
    std::vector<std::wstring> pairs;  // "key|value"
  } cases[] = {
      {L"a=1&b=2", L'&', {L"a|1", L"b|2"}},
      {L"a=1&noeq&=5&c=x=y&", L'&', {L"a|1", L"|5", L"c|x=y"}},
      {L"", L'&', {}},
      {L"k=&&m=3", L'&', {L"k|", L"m|3"}},
      {L"a=1;b=2&c", L';', {L"a|1", L"b|2&c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text));
    EXPECT_EQ(KeyValuePairs(c.text, c.sep, false), c.pairs);
  }
}

// The flag changes the fate of "noeq" alone; empty parts are still dropped, so "&&" gives nothing.
// Repeated keys are handed on each time: "k&k=&m" gives k twice and then m.
TEST(ForEachKeyValue, WithBareKeysAPartWithoutAnEqualsSignIsAKeyWithAnEmptyValue) {
  struct Case {
    const wchar_t* text;
    std::vector<std::wstring> pairs;  // "key|value"
  } cases[] = {
      {L"a=1&noeq&=5&c=x=y&", {L"a|1", L"noeq|", L"|5", L"c|x=y"}},
      {L"&&", {}},
      {L"k&k=&m", {L"k|", L"k|", L"m|"}},
      {L"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text));
    EXPECT_EQ(KeyValuePairs(c.text, L'&', true), c.pairs);
  }
}

TEST(UrlCoding, RoundTripsAndKeepsBadEscapes) {
  // A plus sign stays a plus and does not become a space; "%20" is what stands for a space.
  EXPECT_EQ(base::UrlDecode(L"a%20b%2Bc+d"), L"a b+c+d");
  EXPECT_EQ(base::UrlDecode(L"%E4%B8%AD%E6%96%87", 65001), L"中文");
  EXPECT_EQ(base::URLDecodeUTF8(L"%E4%B8%AD"), L"中");
  // An escape that is cut short or has no hex digits is copied through unchanged.
  EXPECT_EQ(base::UrlDecode(L"100%"), L"100%");
  EXPECT_EQ(base::UrlDecode(L"%zz%4"), L"%zz%4");
  EXPECT_EQ(base::UrlDecode(nullptr), L"");

  // The encoder has to write the space as "%20", since the decoder would leave a plus alone and
  // the round trip would fail. Separators, the percent sign and line breaks are escaped too, so
  // the text can stand as one value in a query. 65001 is the UTF-8 code page, in which the Chinese
  // character takes three escaped bytes.
  const wchar_t* hostile = L"a&b=c#d%e\r\nf 中";
  const CString encoded = base::FormUrlEncode(hostile, 65001);
  EXPECT_EQ(encoded, L"a%26b%3Dc%23d%25e%0D%0Af%20%E4%B8%AD");
  EXPECT_EQ(base::UrlDecode(encoded, 65001), hostile);
  EXPECT_EQ(base::FormUrlEncode(L"abc-1_2.3~"), L"abc-1_2.3~");
}

TEST(Utf8ToWide, ConvertsPlayerTextsAndMarksMalformedBytes) {
  struct Case {
    const char* what;
    std::string utf8;
    std::wstring wide;
  };
  // The number of replacement marks is not simply one per bad byte: the cut sequence E4 B8 gives
  // two, the overlong pair C0 AF gives one. The four-byte case is written as a \U literal, which
  // fits wchar_t of either 16 or 32 bits.
  const Case cases[] = {
      {"empty", "", L""},
      {"ascii", "mzc00200abc", L"mzc00200abc"},
      {"chinese", "\xE4\xB8\xAD\xE6\x96\x87", L"中文"},
      {"four bytes", "\xF0\x9F\x8E\xAC", L"\U0001F3AC"},
      {"cut sequence", "a\xE4\xB8", L"a\xFFFD\xFFFD"},
      {"stray continuation", "\x80z", L"\xFFFDz"},
      {"overlong", "\xC0\xAF", L"\xFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(base::Utf8ToWide(c.utf8), c.wide);
  }
}

TEST(BaseChecks, NumbersFilesOnLineAndLinks) {
  // A number is one or more digits and nothing else, so a sign makes the check fail.
  EXPECT_TRUE(base::IsNumber(L"0123"));
  EXPECT_FALSE(base::IsNumber(L""));
  EXPECT_FALSE(base::IsNumber(L"12a"));
  EXPECT_FALSE(base::IsNumber(L"-1"));
  EXPECT_FALSE(base::IsNumber(nullptr));

  // The inner braces close the stream, which puts the five bytes on disk before the size is read.
  const auto path = std::filesystem::path(lx::testing::UniqueTempPath("check.bin"));
  { std::ofstream(path) << "12345"; }
  const std::wstring wpath = lx::Utf8ToWide(path.string());
  EXPECT_TRUE(base::CheckFileExist(wpath.c_str()));
  EXPECT_EQ(base::GetFileSize(wpath.c_str()), 5u);
  std::filesystem::remove(path);
  EXPECT_FALSE(base::CheckFileExist(wpath.c_str()));
  // A missing file has size 0, just like an empty one; CheckFileExist is what tells them apart.
  EXPECT_EQ(base::GetFileSize(wpath.c_str()), 0u);
  EXPECT_FALSE(base::CheckFileExist(L""));

  // The reset puts the state back on line and forgets the links opened earlier.
  lx::plat::ResetMivoBase();
  EXPECT_TRUE(base::GetOnLine());
  lx::plat::SetOnLine(false);
  EXPECT_FALSE(base::GetOnLine());
  EXPECT_TRUE(base::OpenUrlW(L"https://example.invalid/a"));
  // A refused empty link is not recorded, so one entry is expected.
  EXPECT_FALSE(base::OpenUrlW(L""));
  EXPECT_EQ(lx::plat::OpenedUrls(), std::vector<std::wstring>{L"https://example.invalid/a"});
  lx::plat::ResetMivoBase();
  EXPECT_TRUE(lx::plat::OpenedUrls().empty());
}

TEST(Folders, MadeWithTheirParentsWhicheverSeparator) {
  const std::string root = lx::testing::UniqueTempPath("folders");
  // Remains of an earlier run would break the check that no folder exists before it is made.
  std::filesystem::remove_all(root);
  const std::wstring wroot(root.begin(), root.end());
  struct Case {
    std::wstring path;
    BOOL made;
  };
  // Neither "a" nor "d" exists yet, so each call has to make the parents as well. The empty path
  // is refused and does not exist before or after.
  const Case cases[] = {{wroot + L"/a/b/c", TRUE}, {wroot + L"\\d\\e", TRUE}, {L"", FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
    EXPECT_FALSE(base::IsDirectoryExist(c.path.c_str()));
    EXPECT_EQ(c.made, base::CreateAllDirectory(c.path.c_str()));
    EXPECT_EQ(c.made, base::IsDirectoryExist(c.path.c_str()));
  }
  // Read back with slashes through std::filesystem, so a single folder with backslashes in its
  // name would not pass.
  EXPECT_TRUE(std::filesystem::is_directory(root + "/d/e")) << "a backslash is a separator";
  EXPECT_FALSE(base::IsDirectoryExist(nullptr));
  EXPECT_FALSE(base::CreateAllDirectory(nullptr));
  std::filesystem::remove_all(root);
}

}  // namespace
