/*
 * Checks how the ini files of a catalogue folder become the run's settings and the host's prepared
 * answers. The tests write small files into a temporary folder, pass it to SeedConfigFromCatalog,
 * ReadCallbackAnswers or ReadServedDocuments, and compare the returned struct. Seeding also
 * changes the shared configuration, which is read back through Value, so what was set before
 * seeding affects the outcome. The two readers of host.ini are judged by what they return. Bad
 * input is listed in tables of text and expected error, where the error names the file and the
 * line, counted from 1.
 */
#include "Catalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tallow/Config.h"
#include "tallow/testing/PlatformFixture.h"

namespace lx::host {
namespace {

class CatalogTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/lx_catalog_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    m_dir = dir;
  }
  void TearDown() override {
    // When mkdtemp failed, m_dir is empty and the command is given an empty path, which removes
    // nothing.
    std::system(("rm -rf '" + m_dir + "'").c_str());
    PlatformFixture::TearDown();
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(m_dir + "/" + name, std::ios::binary) << text;
  }
  // The marker comes back when GetConfigValue leaves the text alone, so a missing key can be told
  // from a key with an empty value.
  static std::wstring Value(int kind, const wchar_t* section, const wchar_t* key) {
    std::wstring v = L"<absent>";
    lx::plat::GetConfigValue(kind, section, key, &v);
    return v;
  }
  std::string m_dir;
};

TEST_F(CatalogTest, FillsOnlyWhatTheConfigurationLacks) {
  // Set before the seeding, so the catalogue finds this key taken and must leave it at "tv".
  lx::plat::SetConfigValue(0, L"PreLoad", L"HotChannelPageList", L"tv");
  Write("config.ini",
        "; sample\n"
        "[PreLoad]\n"
        "HotChannelPageList = tv;movie;variety\n"
        "\n"
        "[Bubble]\n"
        "Timer=30\n"
        "Note=综艺 = 好看\n");
  // The line ends here are CR LF; the value must still come back as "1", without the CR.
  Write("cloudconfig.ini", "[VideoStore]\r\nUseNewList=1\r\n");
  CatalogSeedResult r = SeedConfigFromCatalog(m_dir);
  ASSERT_TRUE(r.ok) << r.error;
  // Timer and Note from config.ini and UseNewList from cloudconfig.ini make three.
  // HotChannelPageList was already set and is the one kept.
  EXPECT_EQ(r.seeded, 3);
  EXPECT_EQ(r.kept, 1);
  EXPECT_EQ(Value(0, L"PreLoad", L"HotChannelPageList"), L"tv");
  EXPECT_EQ(Value(0, L"Bubble", L"Timer"), L"30");
  // Only the first "=" parts key from value; the later one stays in the text with its spaces.
  EXPECT_EQ(Value(0, L"Bubble", L"Note"), L"综艺 = 好看");
  EXPECT_EQ(Value(1, L"VideoStore", L"UseNewList"), L"1");
  EXPECT_EQ(Value(0, L"VideoStore", L"UseNewList"), L"<absent>") << "server settings stay in their own kind";
}

TEST_F(CatalogTest, CatalogueSettingsAreDefaultsThatAreNeverSaved) {
  // The user's folder lies inside the test's own, so TearDown removes it as well.
  const std::string user = m_dir + "/user";
  std::system(("mkdir -p '" + user + "'").c_str());
  std::ofstream(user + "/config.ini", std::ios::binary) << "[Common]\nIsOverseaMode=1\n";
  // Must come before the seeding: the user's IsOverseaMode has to be in place for the catalogue's
  // 0 to be turned away and counted as kept.
  ASSERT_TRUE(lx::plat::UseConfigFolder(user));
  Write("config.ini", "[Common]\nIsOverseaMode=0\n[PreLoad]\nHotChannelPageList=tv;movie\n");
  CatalogSeedResult r = SeedConfigFromCatalog(m_dir);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.seeded, 1);
  EXPECT_EQ(r.kept, 1);
  // The user's own setting wins; the catalogue's other one is the run's default.
  EXPECT_EQ(Value(0, L"Common", L"IsOverseaMode"), L"1");
  EXPECT_EQ(Value(0, L"PreLoad", L"HotChannelPageList"), L"tv;movie");
  // A write of the run is saved, and nothing of the catalogue goes with it.
  ASSERT_TRUE(lx::plat::SetConfigValue(0, L"Bubble", L"Timer", L"5"));
  std::ifstream in(user + "/config.ini", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The whole file is compared: the user's section, a blank line, then the section just written. A
  // seeded [PreLoad] section in it would fail the test.
  EXPECT_EQ(saved, "[Common]\nIsOverseaMode=1\n\n[Bubble]\nTimer=5\n");
  // Next run: the defaults are gone with the reset.
  lx::plat::ResetConfig();
  EXPECT_EQ(Value(0, L"PreLoad", L"HotChannelPageList"), L"<absent>");
}

TEST_F(CatalogTest, MissingFilesAreNoSettings) {
  CatalogSeedResult r = SeedConfigFromCatalog(m_dir);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.seeded, 0);
}

TEST_F(CatalogTest, BadLineIsReportedWithFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"[A]\nx=1\njunk\n", "config.ini:3: expected key=value"},
      {"x=1\n", "config.ini:1: value outside a section"},
      {"[A\nx=1\n", "config.ini:1: malformed section line"},
      {"[A]\n=1\n", "config.ini:2: value cannot be stored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Clears settings that an earlier case may have stored before its bad line.
    lx::plat::ResetConfig();
    Write("config.ini", c.text);
    CatalogSeedResult r = SeedConfigFromCatalog(m_dir);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
  }
}

TEST_F(CatalogTest, ReadsTheCallbackAnswers) {
  // The keys are written as 16, 1, 7 and compared in the map's order 1, 7, 16. Spaces around "="
  // are dropped, and a negative answer is accepted.
  Write("host.ini", "; answers\n[HostCallback]\n16 = 0\n1=1\n7=-1\n");
  CatalogAnswers r = ReadCallbackAnswers(m_dir);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.answers, (std::map<int, int>{{1, 1}, {7, -1}, {16, 0}}));
  EXPECT_FALSE(r.bPortingAppPack);
  // Each Write replaces the whole of host.ini, so a setting missing from the latest text reads as
  // not set. The checks below use this to see every optional value both absent and present.
  Write("host.ini", "[Client]\nPortingAppPack=1\n[HostCallback]\n1=1\n");
  EXPECT_TRUE(ReadCallbackAnswers(m_dir).bPortingAppPack);
  EXPECT_TRUE(ReadCallbackAnswers(m_dir).osVersion.empty());
  Write("host.ini", "[Client]\nOsVersion=10.0.19045\n");
  EXPECT_EQ(ReadCallbackAnswers(m_dir).osVersion, L"10.0.19045");
  EXPECT_FALSE(ReadCallbackAnswers(m_dir).localDate);
  // 2024 is a leap year, so this is a real date; the same day in 2023 is among the refused texts
  // below.
  Write("host.ini", "[Client]\nLocalDate=2024-02-29\n");
  EXPECT_EQ(ReadCallbackAnswers(m_dir).localDate, (std::array<int, 3>{2024, 2, 29}));
  EXPECT_FALSE(ReadCallbackAnswers(m_dir).pageCacheAgeMs);
  Write("host.ini", "[Client]\nPageCacheAgeMS=30000\n");
  EXPECT_EQ(ReadCallbackAnswers(m_dir).pageCacheAgeMs, 30000);
  EXPECT_TRUE(ReadCallbackAnswers(m_dir).followed.empty());
  // One line gives a pair for each id between semicolons. The pairs keep the file's order, so type
  // 4 stays before type 2.
  Write("host.ini", "[Followed]\n4=p1004;p1005\n2=tv00c00\n");
  EXPECT_EQ(ReadCallbackAnswers(m_dir).followed,
            (std::vector<std::pair<int, std::wstring>>{{4, L"p1004"}, {4, L"p1005"}, {2, L"tv00c00"}}));

  struct Case {
    const char* text;
    const char* error;
  } bad[] = {
      {"[Other]\n1=1\n", "host.ini:2: unknown section"},
      {"[Client]\nOsVersion=ten\n", "host.ini:2: expected OsVersion=major.minor.build"},
      {"[Client]\nOsVersion=10..0\n", "host.ini:2: expected OsVersion=major.minor.build"},
      {"[Client]\nOsVersion=\n", "host.ini:2: expected OsVersion=major.minor.build"},
      {"[Client]\nLocalDate=2023-02-29\n", "host.ini:2: expected LocalDate=YYYY-MM-DD, a real date"},
      {"[Client]\nLocalDate=2026-13-01\n", "host.ini:2: expected LocalDate=YYYY-MM-DD, a real date"},
      {"[Client]\nLocalDate=2026-1-10\n", "host.ini:2: expected LocalDate=YYYY-MM-DD, a real date"},
      {"[Client]\nLocalDate=2026-01-1x\n", "host.ini:2: expected LocalDate=YYYY-MM-DD, a real date"},
      {"[Client]\nLocalDate=\n", "host.ini:2: expected LocalDate=YYYY-MM-DD, a real date"},
      {"[Client]\nLocalDate=2026--1-10\n", "host.ini:2: expected LocalDate=YYYY-MM-DD, a real date"},
      {"[HostCallback]\nsixteen=0\n", "host.ini:2: expected op=answer, both numbers"},
      {"[HostCallback]\n16=yes\n", "host.ini:2: expected op=answer, both numbers"},
      {"[HostCallback]\n16=99999999999\n", "host.ini:2: expected op=answer, both numbers"},
      {"[Client]\nPortingAppPack=yes\n", "host.ini:2: expected PortingAppPack=0 or 1"},
      {"[Client]\nOther=1\n", "host.ini:2: expected PortingAppPack=0 or 1"},
      {"[Client]\nPageCacheAgeMS=999\n", "host.ini:2: expected PageCacheAgeMS=1000..86400000"},
      {"[Client]\nPageCacheAgeMS=86400001\n", "host.ini:2: expected PageCacheAgeMS=1000..86400000"},
      {"[Client]\nPageCacheAgeMS=-5000\n", "host.ini:2: expected PageCacheAgeMS=1000..86400000"},
      {"[Client]\nPageCacheAgeMS=20s\n", "host.ini:2: expected PageCacheAgeMS=1000..86400000"},
      {"[Client]\nPageCacheAgeMS=\n", "host.ini:2: expected PageCacheAgeMS=1000..86400000"},
      {"[Followed]\nlive=p1\n", "host.ini:2: expected TYPE=ID;ID..., the type 1..9"},
      {"[Followed]\n0=p1\n", "host.ini:2: expected TYPE=ID;ID..., the type 1..9"},
      {"[Followed]\n4=\n", "host.ini:2: expected TYPE=ID;ID..., the type 1..9"},
      {"[Followed]\n4=p1;;p2\n", "host.ini:2: expected TYPE=ID;ID..., an empty id"},
      {"[Followed]\n4=p1;\n", "host.ini:2: expected TYPE=ID;ID..., an empty id"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.text);
    Write("host.ini", c.text);
    CatalogAnswers b = ReadCallbackAnswers(m_dir);
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.error, c.error);
    // A failed read hands back no answers at all.
    EXPECT_TRUE(b.answers.empty());
  }
}

// Operation 8 answers a rectangle, the player's upper limit among it.
TEST_F(CatalogTest, ReadsThePlayerLimitRectangle) {
  Write("host.ini", "[HostCallback]\n1=1\n8=0,60,1366,768\n");
  CatalogAnswers r = ReadCallbackAnswers(m_dir);
  ASSERT_TRUE(r.ok) << r.error;
  // Checked with ASSERT because the next line reads through the optional, which must hold a value
  // for that.
  ASSERT_TRUE(r.playerLimitRect.has_value());
  EXPECT_EQ(*r.playerLimitRect, (RECT{0, 60, 1366, 768}));
  EXPECT_EQ(r.answers, (std::map<int, int>{{1, 1}})) << "8 is not a number answer";
  struct Case {
    const char* text;
  } bad[] = {{"[HostCallback]\n8=0,60,1366\n"}, {"[HostCallback]\n8=0,60,1366,768,1\n"},
             {"[HostCallback]\n8=0,x,1366,768\n"}, {"[HostCallback]\n8=60\n"}};
  for (const Case& c : bad) {
    SCOPED_TRACE(c.text);
    Write("host.ini", c.text);
    CatalogAnswers b = ReadCallbackAnswers(m_dir);
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.error, "host.ini:2: expected 8=left,top,right,bottom");
  }
  // Without a line for 8 there is no rectangle at all, which differs from a rectangle of zeros.
  Write("host.ini", "[HostCallback]\n1=1\n");
  EXPECT_FALSE(ReadCallbackAnswers(m_dir).playerLimitRect.has_value());
}

TEST_F(CatalogTest, ServedDocumentsStayInsideTheCatalogue) {
  // A leading "./" stays inside the catalogue, so it is accepted, and the path is kept as written.
  Write("host.ini", "[HostCallback]\n1=1\n[Served]\nURL_PC_PAGE_BUBBLE = web/bubble.json\nURL_X=./web/a/b.json\n");
  CatalogServed r = ReadServedDocuments(m_dir);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.documents, (std::map<std::wstring, std::string>{{L"URL_PC_PAGE_BUBBLE", "web/bubble.json"},
                                                               {L"URL_X", "./web/a/b.json"}}));
  // The same host.ini serves both readers, so ReadCallbackAnswers has to accept the [Served]
  // section, although it refuses a section it does not know.
  EXPECT_TRUE(ReadCallbackAnswers(m_dir).ok);

  struct Case {
    const char* text;
    const char* error;
  } bad[] = {
      {"[Served]\nPAGE_BUBBLE=web/a.json\n", "host.ini:2: a served document's key begins URL_"},
      {"[Served]\nURL_A=../secret.json\n", "host.ini:2: a served document is a path inside the catalogue"},
      {"[Served]\nURL_A=web/../../x\n", "host.ini:2: a served document is a path inside the catalogue"},
      {"[Served]\nURL_A=/etc/passwd\n", "host.ini:2: a served document is a path inside the catalogue"},
      {"[Served]\nURL_A=\n", "host.ini:2: a served document is a path inside the catalogue"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.text);
    Write("host.ini", c.text);
    CatalogServed b = ReadServedDocuments(m_dir);
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.error, c.error);
    EXPECT_TRUE(b.documents.empty());
  }
}

// A served address may carry a query; the path before "?" is the one checked.
TEST_F(CatalogTest, ServedDocumentMayCarryAQuery) {
  // The text is split at "?": "web/b.json" becomes the document and "gid=%s&t=%d" the query, its
  // placeholders left as they are. URL_C has no query and so gets no entry among the queries.
  Write("host.ini", "[Served]\nURL_B=web/b.json?gid=%s&t=%d\nURL_C=web/c.json\n");
  CatalogServed r = ReadServedDocuments(m_dir);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.documents, (std::map<std::wstring, std::string>{{L"URL_B", "web/b.json"}, {L"URL_C", "web/c.json"}}));
  EXPECT_EQ(r.queries, (std::map<std::wstring, std::wstring>{{L"URL_B", L"gid=%s&t=%d"}}));
  // Having a query does not get a path out of the check: "../b.json" is still refused.
  Write("host.ini", "[Served]\nURL_B=../b.json?x=1\n");
  EXPECT_FALSE(ReadServedDocuments(m_dir).ok);
}

}  // namespace
}  // namespace lx::host
