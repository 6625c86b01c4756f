// The videos of the catalogue: entries by id, the default entry, served
// addresses and timelines, and documents that do not parse.
#include <fstream>

#include "basalt/testing/FileText.h"
#include "platform/sorrel/SorrelTestSupport.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::ReadFileText;

class MediaCatalogTest : public lx::plat::testing::PlatformFixture {};

TEST_F(MediaCatalogTest, TheSampleCatalogueReadsWithServedAddressesAndTimelines) {
  const std::string dir = std::string(LX_SOURCE_DIR) + "/host/catalog/media";
  std::string error;
  ASSERT_TRUE(lx::plat::LoadMediaCatalog(ReadFileText(dir + "/videos.json"), dir, "http://127.0.0.1:9/media", error))
      << error;
  auto bars = lx::plat::FindMediaEntry(L"trailer-bars");
  ASSERT_TRUE(bars);
  EXPECT_EQ(bars->uri, "http://127.0.0.1:9/media/trailer-bars.ogv");
  EXPECT_FALSE(bars->timeline);
  EXPECT_EQ(bars->formats, (std::vector<std::wstring>{L"高清", L"标清"}));
  auto ball = lx::plat::FindMediaEntry(L"trailer-ball");
  ASSERT_TRUE(ball);
  // Stops the test here if the list is empty, because the next line indexes it.
  ASSERT_EQ(ball->advertisements.size(), 1u);
  EXPECT_EQ(ball->advertisements[0].length, 3.0);
  auto feature = lx::plat::FindMediaEntry(L"feature-long");
  ASSERT_TRUE(feature);
  EXPECT_TRUE(feature->timeline);
  EXPECT_EQ(feature->duration, 3600.0);
  ASSERT_EQ(feature->prompts.size(), 1u);
  EXPECT_EQ(feature->prompts[0].type, 11);
  auto feed = lx::plat::FindMediaEntry(L"feed-clip");
  ASSERT_TRUE(feed);
  EXPECT_EQ(feed->formats, (std::vector<std::wstring>{L"fhd", L"shd", L"hd", L"sd"}));
  EXPECT_EQ(feed->vipFormats, std::vector<std::wstring>{L"fhd"});
  EXPECT_EQ(feed->switchResult, 0);
  // An unknown id yields the default entry rather than null, so a non-null result doesn't prove
  // that the id exists; compare the id as well.
  EXPECT_EQ(lx::plat::FindMediaEntry(L"no-such-id")->id, L"trailer-bars") << "the default entry";
  // Every clip the catalogue names lies in the folder.
  for (const auto& e : lx::plat::MediaEntries()) {
    // Entries with a timeline are not checked for a clip in the folder.
    if (e.timeline) continue;
    // Keeps what follows the last slash, which turns the served address back into a file name to
    // look for on disk.
    const std::string file = e.uri.substr(e.uri.rfind('/') + 1);
    EXPECT_TRUE(std::ifstream(dir + "/" + file).good()) << file;
  }
}

TEST_F(MediaCatalogTest, DocumentsThatDoNotParseAreRefused) {
  struct Case {
    const char* json;
  };
  // In turn: an object cut short, an array at the top level, and a "videos" that is not an object.
  for (const Case c : {Case{"{"}, Case{"[]"}, Case{"{\"videos\": 3}"}}) {
    SCOPED_TRACE(c.json);
    // Empties the catalogue before each row, so the check for no entries can't trip over ones
    // loaded earlier.
    lx::plat::ResetMediaCatalog();
    std::string error;
    EXPECT_FALSE(lx::plat::LoadMediaCatalog(c.json, "/tmp", "", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(lx::plat::MediaEntries().empty());
  }
  std::string error;
  // One bad entry doesn't fail the load: b is a number and is dropped, a stays. With an empty
  // address the folder is used instead, giving /m/a.ogv.
  ASSERT_TRUE(lx::plat::LoadMediaCatalog(R"({"videos": {"a": {"file": "a.ogv"}, "b": 5}})", "/m", "", error));
  ASSERT_EQ(lx::plat::MediaEntries().size(), 1u);
  EXPECT_EQ(lx::plat::FindMediaEntry(L"a")->uri, "/m/a.ogv");
  // Null here, as this catalogue has no default entry to fall back on.
  EXPECT_FALSE(lx::plat::FindMediaEntry(L"b"));
  lx::plat::ResetMediaCatalog();
}

}  // namespace
