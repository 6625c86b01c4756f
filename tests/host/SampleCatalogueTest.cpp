// The sample catalogue itself: what its documents name must be there, or
// the demo's pictures show the failure look where a poster was meant.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kCatalogue = fs::path(LX_SOURCE_DIR) / "host" / "catalog";

// A picture URL (also one inside a record's JSON text) names the file of its
// last path segment in pictures/ (a vertical cover's "/0" its "450"
// variant); the variety tab's icon and the cartoon
// page's first right-chase picture are the addresses missing on purpose.
TEST(SampleCatalogueTest, EveryPictureAddressNamesAPictureOfTheCatalogue) {
  const std::set<std::string> kMissingOnPurpose = {"missing_normal.png", "chase_missing.jpg"};
  const std::regex url(R"(https?://pic\.lumenfold\.test/[^"\\]*)");
  std::vector<std::string> missing;
  std::set<std::string> named;
  std::size_t nAddresses = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(kCatalogue)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), url); it != std::sregex_iterator(); ++it) {
      const std::string address = it->str();
      std::string file = address.substr(address.rfind('/') + 1);
      // A vertical cover ending in "/0" is asked for as its "/450" variant.
      if (file == "0" && address.find("vcover_vt_pic") != std::string::npos) file = "450";
      ++nAddresses;
      named.insert(file);
      if (kMissingOnPurpose.count(file)) continue;
      if (file.empty() || !fs::is_regular_file(kCatalogue / "pictures" / file))
        missing.push_back(fs::relative(e.path(), kCatalogue).string() + ": " + address);
    }
  }
  EXPECT_GT(nAddresses, 100u) << "the catalogue's documents were not read";
  EXPECT_TRUE(missing.empty()) << missing.size() << " address(es), the first: " << missing.front();
  // Every format the catalogue exists to show is named somewhere.
  for (const char* file : {"0.jpg", "2.webp", "3.gif", "tv_normal.png"}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(named.count(file));
  }
  for (const std::string& file : kMissingOnPurpose) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(named.count(file)) << "still named, so the failure look shows";
    EXPECT_FALSE(fs::exists(kCatalogue / "pictures" / file));
  }
}

}  // namespace
