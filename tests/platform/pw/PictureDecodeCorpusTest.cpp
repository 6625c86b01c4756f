// Runs the picture-decoder fuzz harness over its seed corpus and over cut
// and flipped copies of each seed, so that every build exercises it even
// where no fuzzing compiler is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../../fuzz/PictureDecodeFuzz.h"

TEST(PictureDecodeCorpus, EverySeedAndEveryDamagedCopyDecodesOrIsMissing) {
  const std::filesystem::path dir = std::filesystem::path(LX_SOURCE_DIR) / "fuzz" / "corpus" / "picture_decode";
  // Seeds named "refused-..." are pictures past what a decode may cost: they
  // give the missing picture, at once.
  int seeds = 0, decoded = 0, refused = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    const bool bRefused = entry.path().filename().string().rfind("refused-", 0) == 0;
    const bool bDecoded = lx::plat::PwDecodePicture(bytes, 0, 0, nullptr) != nullptr;
    EXPECT_NE(bRefused, bDecoded);
    decoded += bDecoded;
    refused += bRefused;
    for (std::size_t cut : {bytes.size(), bytes.size() / 2, bytes.size() / 5, std::size_t(30), std::size_t(8)}) {
      std::string part = bytes.substr(0, cut);
      EXPECT_EQ(lx_fuzz::FuzzPictureDecode(reinterpret_cast<const std::uint8_t*>(part.data()), part.size()), 0);
      for (std::size_t i = 24; i < part.size(); i += 97) part[i] = char(part[i] ^ 0x5A);
      EXPECT_EQ(lx_fuzz::FuzzPictureDecode(reinterpret_cast<const std::uint8_t*>(part.data()), part.size()), 0);
    }
    ++seeds;
  }
  EXPECT_GE(seeds, 6);
  EXPECT_GE(refused, 5);
  EXPECT_EQ(seeds - refused, decoded);  // the other seeds are sound pictures
}
