/*
 * Checks command line splitting both ways: SplitCommandLine and CommandLineToArgvW must cut a line
 * into the same arguments, and argument lists given to SetCommandLine must come back unchanged
 * when the line from GetCommandLineW is split.
 */
#include "win/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/Text.h"

namespace {

using Args = std::vector<std::wstring>;

// Backslashes are special only before a quote: in a\\"b c" the pair gives one backslash and the
// quote then opens, so the argument is a\b c.
TEST(CommandLineSplit, FollowsTheQuotingRules) {
  struct Case {
    const wchar_t* line;
    Args args;
  } cases[] = {
      {L"", {}},
      {L"   \t ", {}},
      {L"prog", {L"prog"}},
      {L"prog  a\tb ", {L"prog", L"a", L"b"}},
      {LR"(prog "a b" c)", {L"prog", L"a b", L"c"}},
      {LR"(prog a"b c"d)", {L"prog", L"ab cd"}},
      {LR"(prog a\b\\c)", {L"prog", LR"(a\b\\c)"}},
      {LR"(prog a\"b)", {L"prog", LR"(a"b)"}},
      {LR"(prog a\\"b c")", {L"prog", LR"(a\b c)"}},
      {LR"(prog "")", {L"prog", L""}},
      {LR"(prog "open)", {L"prog", L"open"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.line));
    EXPECT_EQ(lx::plat::SplitCommandLine(c.line), c.args);
    // Starts at -1 so that a count never written cannot pass for the 0 arguments of an empty line.
    int count = -1;
    LPWSTR* argv = CommandLineToArgvW(c.line, &count);
    ASSERT_NE(argv, nullptr);
    // Ends the test on a mismatch, because the loop below indexes c.args by count.
    ASSERT_EQ(count, static_cast<int>(c.args.size()));
    for (int i = 0; i < count; ++i) EXPECT_EQ(std::wstring(argv[i]), c.args[static_cast<std::size_t>(i)]);
    EXPECT_EQ(argv[count], nullptr);
    LocalFree(argv);
  }
  EXPECT_EQ(CommandLineToArgvW(L"a b", nullptr), nullptr);
}

TEST(CommandLineSplit, WhatTheHostSetsSplitsBackToTheSameArguments) {
  const Args tables[] = {
      {L"lumenfold-host"},
      {L"lumenfold-host", L"--scenario", L"browse"},
      {L"host", L"a b", L"", LR"(q"uote)", LR"(trail\)", LR"(both\" x)", L"mivo://x/atag=tray&y=1"},
  };
  for (const auto& args : tables) {
    SCOPED_TRACE(lx::WideToUtf8(args.back()));
    lx::plat::SetCommandLine(args);
    EXPECT_EQ(lx::plat::SplitCommandLine(GetCommandLineW()), args);
  }
  lx::plat::SetCommandLine({});
  EXPECT_EQ(std::wstring(GetCommandLineW()), L"");
}

}  // namespace
