// Runs the command-URL fuzz harness over its seed corpus, so that every
// build exercises it even where no fuzzing compiler is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../fuzz/CommandUrlFuzz.h"

TEST(CommandUrlCorpus, EverySeedParses) {
  const std::filesystem::path dir = std::filesystem::path(LX_SOURCE_DIR) / "fuzz" / "corpus" / "command_url";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(lx_fuzz::FuzzCommandUrl(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++seeds;
  }
  EXPECT_GE(seeds, 5);
}
