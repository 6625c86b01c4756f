/*
 * Checks the private-profile calls on real files: what they read, the exact bytes they write, what
 * they refuse and what a reader sees while a write is under way. Each test works in a temporary
 * folder of its own, which is removed afterwards. The path of the ini file is held as UTF-8 for
 * the test's own file access and as a wide string for the calls. A test fills the file through the
 * write calls or with raw bytes, then compares read results or the file's text.
 */
#include "win/PrivateProfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "com/Text.h"

namespace {

namespace fs = std::filesystem;

class PrivateProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char templ[] = "/tmp/lx_profile_XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(templ));
    m_dir = templ;
    m_file = lx::Utf8ToWide(m_dir + "/bubble.ini");
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::wstring Read(const wchar_t* section, const wchar_t* key, const wchar_t* def = L"0", DWORD size = 260) {
    // Filled with '#' so that a zero found at buf[n] was put there by the call. The returned count
    // leaves the zero out, which keeps n below size and the index in range; size must be at least
    // 1.
    std::wstring buf(size, L'#');
    const DWORD n = GetPrivateProfileStringW(section, key, def, buf.data(), size, m_file.c_str());
    EXPECT_EQ(L'\0', buf[n]);
    return buf.substr(0, n);
  }
  std::string FileText() const {
    std::ifstream in(m_dir + "/bubble.ini", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void WriteFile(const std::string& text) const { std::ofstream(m_dir + "/bubble.ini", std::ios::binary) << text; }

  std::string m_dir;
  std::wstring m_file;
};

TEST_F(PrivateProfileTest, ReadsWhatWasWrittenAsTheProfileCallsDo) {
  EXPECT_EQ(L"0", Read(L"ID_1024", L"LastShowTime"));  // no file yet
  ASSERT_TRUE(WritePrivateProfileStringW(L"ID_1024", L"LastShowTime", L"1714550400", m_file.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"ID_7", L"LastShowTime", L"1", m_file.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"id_1024", L"lastshowtime", L"1714550401", m_file.c_str()));
  // The third write named the section and key in another case. It changed the value in place, and
  // the names keep the spelling and position of the first write. A file made by these calls gets
  // CRLF line ends.
  EXPECT_EQ("[ID_1024]\r\nLastShowTime=1714550401\r\n[ID_7]\r\nLastShowTime=1\r\n", FileText());

  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* def;
    DWORD size;
    std::wstring expected;
  };
  // In the row of size 5, four characters and the zero fit, so 1714550401 comes back as 1714.
  const Case cases[] = {
      {L"ID_1024", L"LastShowTime", L"0", 260, L"1714550401"},
      {L"ID_1024", L"LASTSHOWTIME", L"0", 260, L"1714550401"},
      {L"ID_1024", L"LastShowTime", L"0", 5, L"1714"},  // cut to the buffer
      {L"ID_1024", L"Other", L"dflt  ", 260, L"dflt"},   // default without its trailing blanks
      {L"ID_1024", L"Other", nullptr, 260, L""},
      {L"ID_9", L"LastShowTime", L"0", 260, L"0"},
      {nullptr, L"LastShowTime", L"0", 260, L""},  // section lists are not offered
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.section ? lx::WideToUtf8(c.section) : "null") << "/"
                                    << lx::WideToUtf8(c.key) << "/" << c.size);
    EXPECT_EQ(c.expected, Read(c.section, c.key, c.def, c.size));
  }
  // A buffer of one has room for the zero alone: the stored "1" is dropped and the count is 0.
  wchar_t one[1] = {L'#'};
  EXPECT_EQ(0u, GetPrivateProfileStringW(L"ID_7", L"LastShowTime", L"0", one, 1, m_file.c_str()));
  EXPECT_EQ(L'\0', one[0]);
}

TEST_F(PrivateProfileTest, ReadsFilesWrittenByHand) {
  // Mixes what hand-written files hold: a byte-order mark, a comment, blanks inside the brackets
  // and around the key, a quoted value, a line without "=", and CRLF in one section but LF in the
  // other.
  WriteFile("\xEF\xBB\xBF; shows\r\n[ ID_1 ]\r\n  LastShowTime =  \"42\"  \r\nbare line\r\n\r\n[ID_2]\nName=\xE6\xB0\x94\xE6\xB3\xA1\n"
            "Count=123abc\nNeg=-5\nText=abc\nHuge=99999999999\n");
  // The blanks around the value go first, then the pair of quotes.
  EXPECT_EQ(L"42", Read(L"ID_1", L"LastShowTime"));
  EXPECT_EQ(L"\u6C14\u6CE1", Read(L"ID_2", L"Name"));
  struct Case {
    const wchar_t* key;
    UINT expected;
  };
  // Digits are read up to the first other character, so 123abc gives 123. -5 wraps to 0xFFFFFFFB,
  // and 99999999999 stops at the largest UINT where plain wrapping would give 1215752191. Text
  // that is no number gives 0; the default 77 is for a missing key only.
  for (const Case& c : {Case{L"Count", 123u}, Case{L"Neg", static_cast<UINT>(-5)}, Case{L"Text", 0u},
                        Case{L"Missing", 77u}, Case{L"Huge", 0xFFFFFFFFu}}) {
    SCOPED_TRACE(lx::WideToUtf8(c.key));
    EXPECT_EQ(c.expected, GetPrivateProfileIntW(L"ID_2", c.key, 77, m_file.c_str()));
  }
  // A new key lands in its section, before the blank line; the rest stays,
  // the byte-order mark too.
  ASSERT_TRUE(WritePrivateProfileStringW(L"ID_1", L"Extra", L"x", m_file.c_str()));
  // Position 0 means the file begins with exactly this text, so the lines before the new key are
  // unchanged, odd spacing included.
  EXPECT_EQ(0u, FileText().find("\xEF\xBB\xBF; shows\r\n[ ID_1 ]\r\n  LastShowTime =  \"42\"  \r\nbare line\r\nExtra=x\r\n\r\n[ID_2]"));
}

// A profile that is no regular file is read as empty without waiting on it
// and is never replaced by a write.
TEST_F(PrivateProfileTest, AFileThatIsNoRegularFileIsNeitherReadNorReplaced) {
  const std::string path = m_dir + "/bubble.ini";
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*make)(const std::string&);
    fs::file_type type;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, fs::file_type::fifo},
      {"a folder", [](const std::string& p) { return fs::create_directory(p); }, fs::file_type::directory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous row made; in the first row there is nothing to remove, which is no
    // error.
    fs::remove_all(path);
    ASSERT_TRUE(c.make(path));
    // Opening a FIFO for reading normally blocks until a writer comes, so a read that did this
    // would hang the test here.
    EXPECT_EQ(L"7", Read(L"ID_1", L"LastShowTime", L"7"));
    EXPECT_EQ(5u, GetPrivateProfileIntW(L"ID_1", L"LastShowTime", 5, m_file.c_str()));
    EXPECT_FALSE(WritePrivateProfileStringW(L"ID_1", L"LastShowTime", L"1", m_file.c_str()));
    EXPECT_FALSE(WritePrivateProfileSectionW(L"ID_1", L"a=1\0", m_file.c_str()));
    // symlink_status looks at the entry itself, so an unchanged type shows that no regular file
    // was renamed over it.
    EXPECT_EQ(c.type, fs::symlink_status(path).type());
    EXPECT_EQ(1, std::distance(fs::directory_iterator(m_dir), fs::directory_iterator())) << "no file beside it";
  }
}

// What was not changed keeps its bytes: line breaks and a byte that is no UTF-8.
TEST_F(PrivateProfileTest, AWriteKeepsTheBytesOfEveryOtherLine) {
  // The byte \xe9 followed by a line break is not valid UTF-8. Decoding the whole file and
  // encoding it again would alter it, so a write has to carry other lines over as raw bytes. The
  // changed line keeps its LF as well.
  WriteFile("[ID_1]\nName=Jos\xe9\nLastShowTime=1\n");
  ASSERT_TRUE(WritePrivateProfileStringW(L"ID_1", L"LastShowTime", L"2", m_file.c_str()));
  EXPECT_EQ("[ID_1]\nName=Jos\xe9\nLastShowTime=2\n", FileText());
}

TEST_F(PrivateProfileTest, RefusesWhatCannotBeOneLineAndChangesNothing) {
  ASSERT_TRUE(WritePrivateProfileStringW(L"ID_1", L"LastShowTime", L"5", m_file.c_str()));
  // One snapshot serves for all the refused calls below: if one of them wrote something, the
  // comparison at the end fails.
  const std::string before = FileText();
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
  };
  // Each row would read back as something else: a line break in the value would start a new
  // section, "]" would end the header early, "=" would split the key too soon, and a key beginning
  // with "[" or ";" would look like a header or a comment. Empty names and a null section are
  // refused too.
  const Case cases[] = {
      {L"ID_1", L"LastShowTime", L"5\r\n[ID_2]"}, {L"ID_1\n", L"k", L"v"}, {L"ID]1", L"k", L"v"},
      {L"", L"k", L"v"},       {L"ID_1", L"a=b", L"v"},      {L"ID_1", L"[x", L"v"},
      {L"ID_1", L";c", L"v"},  {L"ID_1", L"", L"v"},         {nullptr, L"k", L"v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.section ? lx::WideToUtf8(c.section) : "null") << "/"
                                    << lx::WideToUtf8(c.key));
    EXPECT_FALSE(WritePrivateProfileStringW(c.section, c.key, c.value, m_file.c_str()));
  }
  // Two entries, each ended by a zero; the literal's own zero closes the list. The first entry is
  // fine and the second holds a line break, so the whole list must be refused before anything is
  // written.
  const wchar_t bad[] = L"k=v\0x=1\r\n[y]\0";
  EXPECT_FALSE(WritePrivateProfileSectionW(L"ID_1", bad, m_file.c_str()));
  EXPECT_EQ(before, FileText());

  // No file name, or a folder that does not exist: reads give the default.
  EXPECT_FALSE(WritePrivateProfileStringW(L"ID_1", L"k", L"v", L""));
  const std::wstring noFolder = lx::Utf8ToWide(m_dir + "/Velmora/Mivo/bubble.ini");
  // A write does not make missing folders.
  EXPECT_FALSE(WritePrivateProfileStringW(L"ID_1", L"k", L"v", noFolder.c_str()));
  wchar_t buf[8];
  EXPECT_EQ(1u, GetPrivateProfileStringW(L"ID_1", L"k", L"0", buf, 8, L""));
  EXPECT_STREQ(L"0", buf);
}

TEST_F(PrivateProfileTest, RemovesKeysAndSectionsAndReplacesSections) {
  // Folders may be given with "\" as the host writes them.
  std::wstring windowsName = lx::Utf8ToWide(m_dir) + L"\\bubble.ini";
  // Written under the backslash name and then under the slash name; the text checked below shows
  // that both reach one file.
  ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"k1", L"1", windowsName.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"k2", L"2", m_file.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"B", L"k1", L"3", m_file.c_str()));
  // A null value removes the key from this section only; the k1 in B stays.
  ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"k1", nullptr, m_file.c_str()));
  EXPECT_EQ("[A]\r\nk2=2\r\n[B]\r\nk1=3\r\n", FileText());
  // The new list replaces the section's old lines, so k1=3 is gone.
  ASSERT_TRUE(WritePrivateProfileSectionW(L"B", L"x=1\0y=2\0", m_file.c_str()));
  EXPECT_EQ("[A]\r\nk2=2\r\n[B]\r\nx=1\r\ny=2\r\n", FileText());
  // An empty list clears the section but keeps its header, unlike the null list further down.
  ASSERT_TRUE(WritePrivateProfileSectionW(L"A", L"", m_file.c_str()));
  EXPECT_EQ("[A]\r\n[B]\r\nx=1\r\ny=2\r\n", FileText());
  // A null key removes the whole section, header included.
  ASSERT_TRUE(WritePrivateProfileStringW(L"B", nullptr, nullptr, m_file.c_str()));
  EXPECT_EQ("[A]\r\n", FileText());
  // A section written with no content at all goes with its header.
  ASSERT_TRUE(WritePrivateProfileStringW(L"C", L"k", L"1", m_file.c_str()));
  ASSERT_TRUE(WritePrivateProfileSectionW(L"A", nullptr, m_file.c_str()));
  EXPECT_EQ("[C]\r\nk=1\r\n", FileText());
  ASSERT_TRUE(WritePrivateProfileSectionW(L"gone", nullptr, m_file.c_str()));
  EXPECT_EQ("[C]\r\nk=1\r\n", FileText()) << "no section made for a missing one";
}

TEST_F(PrivateProfileTest, AReaderNeverSeesHalfAWrite) {
  constexpr int kWrites = 300;
  std::atomic<bool> done{false};
  std::atomic<int> bad{0};
  std::thread reader([&] {
    long long last = 0;
    while (!done) {
      wchar_t buf[260];
      GetPrivateProfileStringW(L"ID_5", L"LastShowTime", L"0", buf, 260, m_file.c_str());
      wchar_t* end = nullptr;
      const long long v = std::wcstoll(buf, &end, 10);
      // The writer only counts up from 1 to 300, so a half-written file shows as characters after
      // the number, a value above 300 or a step back. A file found missing or empty after the
      // first write gives the default 0, which is below last and counts as a step back too.
      if (*end != L'\0' || v < last || v > kWrites) ++bad;
      last = v;
    }
  });
  for (int i = 1; i <= kWrites; ++i) {
    WritePrivateProfileStringW(L"ID_5", L"LastShowTime", std::to_wstring(i).c_str(), m_file.c_str());
    // Rewrites the same file for another section, so the value of ID_5 must also survive writes
    // that do not concern it.
    WritePrivateProfileStringW(L"ID_other", L"n", std::to_wstring(i).c_str(), m_file.c_str());
  }
  // The reader loops until this is set, so it must come before the join.
  done = true;
  reader.join();
  EXPECT_EQ(0, bad.load());
  EXPECT_EQ(static_cast<UINT>(kWrites), GetPrivateProfileIntW(L"ID_5", L"LastShowTime", 0, m_file.c_str()));
  // The ini file must be the only entry left, so no helper file of the 600 writes may stay behind.
  EXPECT_EQ(std::vector<fs::path>{fs::path(m_dir) / "bubble.ini"},
            std::vector<fs::path>(fs::directory_iterator(m_dir), fs::directory_iterator()));
}

}  // namespace
