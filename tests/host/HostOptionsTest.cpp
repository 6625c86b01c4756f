#include "HostOptions.h"

#include <gtest/gtest.h>

namespace lx::host {
namespace {

TEST(HostOptionsTest, ReadsEveryOptionAndKeepsDumpOrder) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseHostOptions({"--plugin", "/x/libLumenfold.so", "--scenario", "s.scenario", "--catalog", "cat",
                                "--state", "/tmp/run", "--dump", "reports", "--dump", "tree", "--dump", "log", "--dump", "players",
                                "--dump", "requests"},
                               o, error))
      << error;
  EXPECT_EQ(o.plugin, "/x/libLumenfold.so");
  EXPECT_EQ(o.scenario, "s.scenario");
  EXPECT_EQ(o.catalog, "cat");
  EXPECT_EQ(o.state, "/tmp/run");
  EXPECT_EQ(o.dumps, (std::vector<DumpKind>{DumpKind::Reports, DumpKind::Tree, DumpKind::Log, DumpKind::Players,
                                             DumpKind::Requests}));
}

TEST(HostOptionsTest, RefusesUnknownOrIncompleteOptions) {
  struct Case {
    std::vector<std::string> args;
    const char* errorPart;
  } cases[] = {
      {{"--plugn", "x"}, "unknown option"},
      {{"--scenario"}, "needs a value"},
      {{"--catalog", ""}, "needs a value"},
      {{"--state"}, "needs a value"},
      {{"--dump"}, "needs a value"},
      {{"--dump", "screen"}, "--dump needs"},
      {{"stray"}, "unknown option"},
      // A value that is an option is a forgotten value: the run stops
      // rather than write a file named after the option.
      {{"--dump-file", "--timing"}, "option --dump-file needs a value, got the option \"--timing\""},
      {{"--scenario", "--catalog", "cat"}, "option --scenario needs a value, got the option \"--catalog\""},
      {{"--pictures", "--dump", "tree"}, "option --pictures needs a value"},
      {{"--dump", "--tree"}, "option --dump needs a value, got the option \"--tree\""},
      {{"--state", "--"}, "option --state needs a value"},
      // The suffix names files: nothing that could leave the pictures' folder.
      {{"--picture-suffix", "/2"}, "--picture-suffix needs letters"},
      {{"--picture-suffix", "-2/../x"}, "--picture-suffix needs letters"},
      {{"--picture-suffix", ".2"}, "--picture-suffix needs letters"},
      {{"--picture-suffix"}, "option --picture-suffix needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errorPart);
    HostOptions o;
    std::string error;
    EXPECT_FALSE(ParseHostOptions(c.args, o, error));
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
}

// Only a value that starts with "--" is taken for an option: a path with a
// single dash or a dash inside is a value.
TEST(HostOptionsTest, AValueMayHoldDashesThatDoNotStartAnOption) {
  struct Case {
    std::vector<std::string> args;
    std::string HostOptions::*field;
    const char* value;
  } cases[] = {
      {{"--dump-file", "-dumps.txt"}, &HostOptions::dumpFile, "-dumps.txt"},
      {{"--state", "./--state"}, &HostOptions::state, "./--state"},
      {{"--pictures", "out--pictures"}, &HostOptions::pictures, "out--pictures"},
      {{"--picture-suffix", "-2"}, &HostOptions::pictureSuffix, "-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    HostOptions o;
    std::string error;
    ASSERT_TRUE(ParseHostOptions(c.args, o, error)) << error;
    EXPECT_EQ(o.*c.field, c.value);
    EXPECT_FALSE(o.timing);
  }
}

}  // namespace
}  // namespace lx::host
