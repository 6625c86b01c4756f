/*
 * Exercises the configuration stores. Kind 0 and kind 1 are two separate stores, held in memory
 * until UseConfigFolder ties them to config.ini and cloudconfig.ini; from then on a write also
 * goes to the file. Readers turn the stored text into a number or string and fall back to the
 * caller's default. ResetConfig empties the memory but not the files, so using the folder again
 * brings the saved values back. Overrides lie over the stored values for one run and are lost at
 * the reset.
 */
#include <gtest/gtest.h>

#include "basalt/testing/TempPath.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "com/Text.h"
#include "tallow/Config.h"
#include "com/IniFile.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class ConfigTest : public lx::plat::testing::PlatformFixture {};

// A number is read from the start of the text and what follows it is ignored, so "-12 ms" is -12.
// Text without a number gives the default of 77, and one too large stops at 2147483647.
TEST_F(ConfigTest, IntegersByKindWithDefaults) {
  lx::plat::SetConfigValue(0, L"Common", L"UseOldReport", L"0");
  lx::plat::SetConfigValue(1, L"Common", L"UseOldReport", L"1");
  lx::plat::SetConfigValue(0, L"PreLoad", L"Count", L"-12 ms");
  lx::plat::SetConfigValue(0, L"PreLoad", L"Text", L"abc");
  lx::plat::SetConfigValue(0, L"PreLoad", L"Huge", L"99999999999");
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    int kind;
    int expected;
  } cases[] = {
      {L"Common", L"UseOldReport", 0, 0},   {L"Common", L"UseOldReport", 1, 1},
      {L"common", L"useoldreport", 1, 1},   // names compare without case
      {L"Common", L"Missing", 1, 77},       {L"Common", L"UseOldReport", 2, 77},  // unknown kind
      {L"PreLoad", L"Count", 0, -12},       {L"PreLoad", L"Count", 1, 77},        // stores are separate
      {L"PreLoad", L"Text", 0, 77},         {L"PreLoad", L"Huge", 0, 2147483647},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(std::wstring(c.section) + L"/" + c.key + L" kind " + std::to_wstring(c.kind)));
    EXPECT_EQ(GetConfigInt(c.section, c.key, 77, c.kind), c.expected);
  }
  EXPECT_EQ(GetConfigInt(nullptr, L"k", 5), 5);
}

TEST_F(ConfigTest, DwordsByKindWithDefaults) {
  lx::plat::SetConfigValue(1, L"httpdns", L"enable", L"0");
  lx::plat::SetConfigValue(0, L"httpdns", L"enable", L"7 on");
  // A small negative number wraps to its unsigned form, so -1 becomes 0xFFFFFFFF.
  lx::plat::SetConfigValue(0, L"httpdns", L"minus", L"-1");
  lx::plat::SetConfigValue(0, L"httpdns", L"big", L"4294967295");
  lx::plat::SetConfigValue(0, L"httpdns", L"huge", L"99999999999");
  lx::plat::SetConfigValue(0, L"httpdns", L"text", L"on");
  // Out of range, so it ends at the largest value like "huge". Cut to 32 bits, -4294967296 would
  // have been 0.
  lx::plat::SetConfigValue(0, L"httpdns", L"hugeMinus", L"-4294967296");
  struct Case {
    const wchar_t* key;
    int kind;
    DWORD expected;
  } cases[] = {
      {L"enable", 1, 0u},          {L"enable", 0, 7u},          {L"missing", 0, 33u},
      {L"enable", 2, 33u},         {L"minus", 0, 0xFFFFFFFFu},  {L"big", 0, 0xFFFFFFFFu},
      {L"huge", 0, 0xFFFFFFFFu},   {L"text", 0, 33u},           {L"big", 1, 33u},
      {L"hugeMinus", 0, 0xFFFFFFFFu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(std::wstring(c.key) + L" kind " + std::to_wstring(c.kind)));
    EXPECT_EQ(GetConfigDword(L"httpdns", c.key, 33u, c.kind), c.expected);
  }
  EXPECT_EQ(GetConfigDword(L"httpdns", nullptr, 5u), 5u);
}

TEST_F(ConfigTest, StringsAndWrites) {
  EXPECT_EQ(GetConfigString(L"PreLoad", L"ForwardChannelID", L"choice", 1), L"choice");
  lx::plat::SetConfigValue(1, L"PreLoad", L"HotChannelPageList", L"tv;movie;variety");
  lx::plat::SetConfigValue(1, L"PreLoad", L"Empty", L"");
  lx::plat::SetConfigValue(0, L"Quoted", L"q", L"x");
  EXPECT_EQ(GetConfigString(L"PreLoad", L"HotChannelPageList", L"", 1), L"tv;movie;variety");
  // A stored empty text is a value, not an absence.
  EXPECT_EQ(GetConfigString(L"PreLoad", L"Empty", L"dflt", 1), L"");
  // A null default counts as an empty text.
  EXPECT_EQ(GetConfigString(L"PreLoad", L"Missing", nullptr, 1), L"");

  EXPECT_TRUE(WriteConfigInt(L"HotSpotsActiveClick", L"choice", 0));
  EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", L"choice", 9), 0);
  EXPECT_TRUE(WriteConfigInt(L"HotSpotsActiveClick", L"choice", -5));
  EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", L"choice", 9), -5);
  // The writes above named no kind and went to store 0, so store 1 still gives the default.
  EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", L"choice", 9, 1), 9);
  EXPECT_FALSE(WriteConfigInt(L"HotSpotsActiveClick", L"choice", 1, 3));
}

TEST_F(ConfigTest, NamesThatCannotRoundTripAreRefused) {
  // A page id from outside must not add sections or keys to the file.
  const wchar_t* badKeys[] = {L"a=b", L"a\nb", L"[x]", L";c", L"#c", L"", L" pad"};
  for (const wchar_t* key : badKeys) {
    SCOPED_TRACE(lx::WideToUtf8(key));
    EXPECT_FALSE(WriteConfigInt(L"S", key, 1));
  }
  EXPECT_FALSE(WriteConfigInt(L"S]x", L"k", 1));
  // Written out, this name would end its own header line and open a section "T".
  EXPECT_FALSE(WriteConfigInt(L"S\r\n[T", L"k", 1));
  // Values are held to the same rule, as this one would add a section header.
  EXPECT_FALSE(lx::plat::SetConfigValue(0, L"S", L"k", L"v\n[T]"));
  // Reading takes the quotes off a value, so this text would come back without them.
  EXPECT_FALSE(lx::plat::SetConfigValue(0, L"S", L"k", L"\"quoted\""));
  // The default shows that none of the refused calls left a value under this key.
  EXPECT_EQ(GetConfigInt(L"S", L"k", 4), 4);
}

TEST_F(ConfigTest, ServerUrlsOnlyUnderUrlKeys) {
  lx::plat::SetLiveServerUrl(L"URL_PC_PAGE_BUBBLE", L"https://bubble.example/api?id=%s");
  // The same section, but a key without the URL_ prefix. It must neither replace the address above
  // nor be answered when asked for by its own name.
  lx::plat::SetConfigValue(0, lx::plat::kLiveServerUrlSection, L"PC_PAGE_BUBBLE", L"https://other");
  EXPECT_EQ(GetLiveServerUrl(L"URL_PC_PAGE_BUBBLE"), L"https://bubble.example/api?id=%s");
  EXPECT_EQ(GetLiveServerUrl(L"URL_PC_PAGE_BUBBLE_TEST"), L"");
  EXPECT_EQ(GetLiveServerUrl(L"PC_PAGE_BUBBLE"), L"");
  EXPECT_EQ(GetLiveServerUrl(nullptr), L"");
}

TEST_F(ConfigTest, FolderRoundTripKeepsCommentsAndOtherLines) {
  auto dir = std::filesystem::path(lx::testing::UniqueTempPath("config"));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "config.ini");
    // Has what a careless rewrite would lose: a comment, blanks around "=", a quoted value and CR
    // LF breaks.
    out << "; client settings\r\n[Common]\r\nIsOverseaMode = 0\r\nName=\"电视\"\r\n\r\n[PreLoad]\r\nCount=3\r\n";
  }
  ASSERT_TRUE(lx::plat::UseConfigFolder(dir.string()));
  EXPECT_EQ(GetConfigString(L"Common", L"Name", L""), L"电视");
  EXPECT_EQ(GetConfigInt(L"PreLoad", L"Count", 0), 3);
  // An existing key is rewritten in its place, without the blanks. A new key goes after the last
  // one of its section, before the empty line, and a new section goes to the end of the file.
  EXPECT_TRUE(WriteConfigInt(L"Common", L"IsOverseaMode", 1));
  EXPECT_TRUE(WriteConfigInt(L"Common", L"New", 2));
  EXPECT_TRUE(WriteConfigInt(L"ChannelPage", L"X", 5));
  // Kind 1, so it belongs in cloudconfig.ini and must not show up in the text compared below.
  EXPECT_TRUE(WriteConfigInt(L"Remote", L"Y", 6, 1));

  std::ifstream in(dir / "config.ini");
  std::stringstream text;
  text << in.rdbuf();
  // The file's own CR LF breaks stay, new lines take them too.
  EXPECT_EQ(text.str(),
            "; client settings\r\n[Common]\r\nIsOverseaMode=1\r\nName=\"电视\"\r\nNew=2\r\n\r\n[PreLoad]\r\nCount=3\r\n\r\n"
            "[ChannelPage]\r\nX=5\r\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "cloudconfig.ini"));

  // A fresh start reads back what was written.
  lx::plat::ResetConfig();
  // Zero is the default here: the reset also let go of the folder, so nothing is read until it is
  // used again.
  EXPECT_EQ(GetConfigInt(L"ChannelPage", L"X", 0), 0);
  ASSERT_TRUE(lx::plat::UseConfigFolder(dir.string()));
  EXPECT_EQ(GetConfigInt(L"ChannelPage", L"X", 0), 5);
  EXPECT_EQ(GetConfigInt(L"Remote", L"Y", 0, 1), 6);
  EXPECT_EQ(GetConfigInt(L"Remote", L"Y", 0, 0), 0);
  std::filesystem::remove_all(dir);
}

TEST_F(ConfigTest, OverridesWinForThisRunAndAreNeverSaved) {
  auto dir = std::filesystem::path(lx::testing::UniqueTempPath("config-override"));
  // The folder does not exist when it is taken into use, and the file read further down shows that
  // it has been made by then.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(lx::plat::UseConfigFolder(dir.string()));
  ASSERT_TRUE(WriteConfigInt(L"Business", L"UseNewChannelList", 0));
  // Written in lower case to show that an override finds its key without regard to case, as a read
  // does.
  ASSERT_TRUE(lx::plat::SetConfigOverride(0, L"business", L"usenewchannellist", L"1"));
  ASSERT_TRUE(lx::plat::SetConfigOverride(0, L"Bubble", L"Timer", L"5000"));
  EXPECT_FALSE(lx::plat::SetConfigOverride(2, L"Bubble", L"Timer", L"1"));
  EXPECT_FALSE(lx::plat::SetConfigOverride(0, L"Bubble", L"Ti=mer", L"1"));
  EXPECT_EQ(GetConfigInt(L"Business", L"UseNewChannelList", -1), 1);
  EXPECT_EQ(GetConfigInt(L"Bubble", L"Timer", -1), 5000);
  EXPECT_EQ(GetConfigInt(L"Bubble", L"Timer", -1, 1), -1);  // the other store is untouched

  // A write of an overridden key is what reads see from then on.
  ASSERT_TRUE(WriteConfigInt(L"Bubble", L"Timer", 7000));
  EXPECT_EQ(GetConfigInt(L"Bubble", L"Timer", -1), 7000);

  std::ifstream in(dir / "config.ini");
  std::stringstream text;
  text << in.rdbuf();
  // UseNewChannelList is saved as the 0 that was written, not as the override's 1. A file that
  // starts out new gets plain LF breaks.
  EXPECT_EQ(text.str(), "[Business]\nUseNewChannelList=0\n\n[Bubble]\nTimer=7000\n");

  lx::plat::ResetConfig();
  ASSERT_TRUE(lx::plat::UseConfigFolder(dir.string()));
  EXPECT_EQ(GetConfigInt(L"Business", L"UseNewChannelList", -1), 0);
  std::filesystem::remove_all(dir);
}

// A setting saved rewrites its own line only: a byte that is no UTF-8 and
// the file's line breaks stay as they were.
TEST_F(ConfigTest, ASavedSettingKeepsTheBytesOfEveryOtherLine) {
  auto dir = std::filesystem::path(lx::testing::UniqueTempPath("config-bytes"));
  std::filesystem::create_directories(dir);
  // Holds two bytes that are not valid UTF-8, both kinds of line break, and a last line without
  // one. Decoding and encoding the whole text again would change it.
  const std::string before = "[Common]\r\nUser=Jos\xe9\r\nIsOverseaMode=0\r\n;\xff comment\nLast=1";
  // The unnamed stream is closed at the end of this statement, so the bytes are on disk before the
  // folder is read. Binary mode keeps the breaks as given.
  std::ofstream(dir / "config.ini", std::ios::binary) << before;
  ASSERT_TRUE(lx::plat::UseConfigFolder(dir.string()));
  ASSERT_TRUE(WriteConfigInt(L"Common", L"IsOverseaMode", 1));
  std::ifstream in(dir / "config.ini", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ("[Common]\r\nUser=Jos\xe9\r\nIsOverseaMode=1\r\n;\xff comment\nLast=1", text.str());
  std::filesystem::remove_all(dir);
}

// A configuration file that is no regular file (a FIFO would hang the run in
// its open), a symbolic link (what is written would go outside the folder,
// or the link be replaced), or too large to read, stops the use of the
// folder with the file's name and why; nothing is read from it or written
// over it.
TEST_F(ConfigTest, AFileThatIsNoRegularFileOrTooLargeIsRefused) {
  namespace fs = std::filesystem;
  // make puts the unfit entry at the path it is given, and error is the whole message expected,
  // beginning with the file's name.
  struct Case {
    const char* what;
    const char* file;
    std::function<void(const fs::path&)> make;
    const char* error;
  };
  const Case cases[] = {
      {"a FIFO", "config.ini", [](const fs::path& p) { ASSERT_EQ(0, ::mkfifo(p.c_str(), 0600)); },
       "config.ini: not a regular file"},
      {"a folder", "cloudconfig.ini", [](const fs::path& p) { fs::create_directories(p); },
       "cloudconfig.ini: a folder, not a regular file"},
      {"a link to a device", "config.ini", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "config.ini: a symbolic link"},
      {"a link to a file outside", "cloudconfig.ini",
       [](const fs::path& p) {
         // The end of the test asks for the same name again to find this file, so the two names
         // must stay equal.
         const fs::path outside = lx::testing::UniqueTempPath("outside.ini");
         std::ofstream(outside) << "[Common]\nX=2\n";
         fs::create_symlink(outside, p);
       },
       "cloudconfig.ini: a symbolic link"},
      {"six gigabytes", "config.ini",
       [](const fs::path& p) {
         std::ofstream(p).flush();
         // 6 << 30 is 6442450944 bytes, too much for an int, hence the cast before the shift. The
         // file has to exist before it can be resized, so the line above creates it.
         fs::resize_file(p, std::uintmax_t(6) << 30);  // sparse
       },
       "config.ini: larger than 67108864 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = lx::testing::UniqueTempPath(std::string("refused-") + c.file);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(dir / c.file);
    // Drops the value the previous case wrote to memory.
    lx::plat::ResetConfig();
    std::string error;
    EXPECT_FALSE(lx::plat::UseConfigFolder(dir.string(), &error));
    EXPECT_EQ(c.error, error);
    // The stores stay in memory: nothing goes into the folder.
    EXPECT_TRUE(WriteConfigInt(L"Common", L"X", 1));
    // The one entry is what make put there: the write succeeded without adding a file.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    // Removes a link itself and not what it points at, so the outside file is still there for the
    // check after the loop.
    fs::remove_all(dir);
  }
  const fs::path outside = lx::testing::UniqueTempPath("outside.ini");
  std::ifstream in(outside);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ("[Common]\nX=2\n", text.str()) << "the file a link points at is left as it was";
  fs::remove(outside);
}

TEST(ConfigFolder, DefaultFollowsXdgConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied before the variable is changed, since the pointer from getenv may no longer be valid
  // afterwards. Later old only tells whether the variable was set.
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(lx::plat::DefaultConfigFolder(), "/tmp/xdg/lumenfold");
  unsetenv("XDG_CONFIG_HOME");
  // The fallback can be checked only where HOME is set and not empty.
  if (const char* home = std::getenv("HOME"); home && *home) {
    EXPECT_EQ(lx::plat::DefaultConfigFolder(), std::string(home) + "/.config/lumenfold");
  }
  // A variable that was not set before stays unset, instead of coming back as an empty one.
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}  // namespace
