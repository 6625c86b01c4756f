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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errorPart);
    HostOptions o;
    std::string error;
    EXPECT_FALSE(ParseHostOptions(c.args, o, error));
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace lx::host
