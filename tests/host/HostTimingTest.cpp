// The --timing option: its parsing and the report's shape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Host.h"
#include "HostOptions.h"
#include "HostTiming.h"

namespace lx::host {
namespace {

// A flag takes no value, so the "5" after --timing is read as an option of its own and refused
// like the misspelt "--timings", which also shows that a longer name is not taken for the flag.
// The flag may stand before, between or after options that do take a value.
TEST(HostTimingTest, TimingIsAFlagBesideTheOtherOptions) {
  struct Case {
    std::vector<std::string> args;
    bool bOk;
    bool bTiming;
    const char* scenario;
  } cases[] = {
      {{}, true, false, ""},
      {{"--timing"}, true, true, ""},
      {{"--timing", "--scenario", "s.scenario"}, true, true, "s.scenario"},
      {{"--scenario", "s.scenario", "--timing", "--dump", "tree"}, true, true, "s.scenario"},
      {{"--timing", "5"}, false, false, ""},
      {{"--timings"}, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    HostOptions o;
    std::string error;
    EXPECT_EQ(ParseHostOptions(c.args, o, error), c.bOk) << error;
    // A refused command line is judged by its error alone; what the parser left in the options is
    // not looked at.
    if (!c.bOk) {
      EXPECT_NE(error.find("unknown option"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(o.timing, c.bTiming);
    EXPECT_EQ(o.scenario, c.scenario);
  }
  EXPECT_NE(std::string(HostUsage()).find("[--timing]"), std::string::npos);
}

// Times go in as seconds and come out as milliseconds with three decimals, so 0.0421 prints as
// 42.100 ms. The total is the sum of the steps alone, 0.5 + 120 + 42.1 + 120 + 1.25 = 283.850 ms,
// with the teardown beside it and not in it.
TEST(HostTimingTest, ReportListsEveryStepThenTheSlowestCostliestFirst) {
  const std::vector<StepTiming> steps = {
      {1, "resize 1366 768", 0.0005},
      {2, "wait 2500", 0.120},
      {4, "click TabListView/TabItemFrame[2]/btn_item_click", 0.0421},
      {5, "wait 3000", 0.120},
      {7, "dump tree", 0.00125},
  };
  // Asking for 9 of 5 steps lists all 5, and the heading gives the number listed, not the number
  // asked for.
  struct Case {
    std::size_t nSlowest;
    std::vector<std::string> expected;
  } cases[] = {
      {3,
       {"== timing: CPU of each step (every thread of the process) ==", "line 1: 0.500 ms  resize 1366 768",
        "line 2: 120.000 ms  wait 2500", "line 4: 42.100 ms  click TabListView/TabItemFrame[2]/btn_item_click",
        "line 5: 120.000 ms  wait 3000", "line 7: 1.250 ms  dump tree",
        "steps: 5, 283.850 ms; store teardown 9.000 ms", "slowest 3:", "  1. line 2: 120.000 ms  wait 2500",
        "  2. line 5: 120.000 ms  wait 3000", "  3. line 4: 42.100 ms  click TabListView/TabItemFrame[2]/btn_item_click"}},
      {9,
       {"== timing: CPU of each step (every thread of the process) ==", "line 1: 0.500 ms  resize 1366 768",
        "line 2: 120.000 ms  wait 2500", "line 4: 42.100 ms  click TabListView/TabItemFrame[2]/btn_item_click",
        "line 5: 120.000 ms  wait 3000", "line 7: 1.250 ms  dump tree",
        "steps: 5, 283.850 ms; store teardown 9.000 ms", "slowest 5:", "  1. line 2: 120.000 ms  wait 2500",
        "  2. line 5: 120.000 ms  wait 3000", "  3. line 4: 42.100 ms  click TabListView/TabItemFrame[2]/btn_item_click",
        "  4. line 7: 1.250 ms  dump tree", "  5. line 1: 0.500 ms  resize 1366 768"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nSlowest);
    EXPECT_EQ(TimingLines(steps, 0.009, c.nSlowest), c.expected);
  }
  // A run without steps still gets its title, total and heading, with the third argument left to
  // its default.
  EXPECT_EQ(TimingLines({}, 0),
            (std::vector<std::string>{"== timing: CPU of each step (every thread of the process) ==",
                                      "steps: 0, 0.000 ms; store teardown 0.000 ms", "slowest 0:"}));
}

// A run with --timing prints one line per step as written (its comment left
// out), in order, after the summary; the dump file keeps none of it.
TEST(HostTimingTest, RunPrintsEachStepAndTheSlowestAfterTheSummary) {
  char dir[] = "/tmp/lx_host_timing_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string folder = dir;
  std::ofstream(folder + "/t.scenario") << "wait 2500   # start-up\n\n# a comment line\nwait  1\ndump tree\n";
  // The child keeps the environment changes out of the other tests. Its text is the exit code on
  // the first line, then the host's output; a parse error takes that first line instead and so
  // fails the check for "0".
  const ChildOutcome child = RunInChildProcess([&] {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    HostOptions options;
    if (!ParseHostOptions({"--timing", "--scenario", folder + "/t.scenario", "--state", folder + "/state", "--dump-file",
                           folder + "/dumps.txt"},
                          options, error))
      return "bad options: " + error;
    std::ostringstream out, err;
    int rc = 0;
    {
      // The inner scope destroys the host before the output is read, so anything written during
      // its destruction is in the text as well.
      CHost host(options, out, err);
      rc = host.Run();
    }
    return std::to_string(rc) + "\n" + out.str();
  });
  ASSERT_TRUE(child.bExited);
  std::vector<std::string> lines;
  std::istringstream in(child.text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "0");
  const auto title = std::find(lines.begin(), lines.end(), "== timing: CPU of each step (every thread of the process) ==");
  ASSERT_NE(title, lines.end()) << child.text;
  // The search stops at the title, so a summary that is missing or printed after the report both
  // give back the title and fail.
  EXPECT_NE(std::find(lines.begin(), title, "steps: 3 run, 0 failed, 0 not possible on this build"), title)
      << "the summary comes first";
  const std::vector<std::string> report(title, lines.end());
  // Title, three steps, total, heading and three ranked lines make 9. This has to be an ASSERT,
  // since the checks below index up to report[8].
  ASSERT_EQ(report.size(), 1u + 3 + 1 + 1 + 3) << child.text;
  // Measured times differ from run to run, so only their form is checked; the groups catch the
  // line number and the step's text.
  const std::regex step(R"(line (\d+): \d+\.\d{3} ms  (.*))");
  const char* kSteps[][2] = {{"1", "wait 2500"}, {"4", "wait 1"}, {"5", "dump tree"}};
  for (int i = 0; i < 3; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(report[size_t(1 + i)], m, step)) << report[size_t(1 + i)];
    EXPECT_EQ(m[1], kSteps[i][0]);
    EXPECT_EQ(m[2], kSteps[i][1]);
  }
  EXPECT_TRUE(std::regex_match(report[4], std::regex(R"(steps: 3, \d+\.\d{3} ms; store teardown \d+\.\d{3} ms)")))
      << report[4];
  EXPECT_EQ(report[5], "slowest 3:");
  // Which step is slowest depends on the machine, so only the ranks 1 to 3 are fixed here, not the
  // lines they name.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(std::regex_match(report[size_t(6 + i)], std::regex("  " + std::to_string(i + 1) + R"(\. line \d+: .*)")))
        << report[size_t(6 + i)];
  std::ifstream dumps(folder + "/dumps.txt");
  const std::string dumped((std::istreambuf_iterator<char>(dumps)), std::istreambuf_iterator<char>());
  EXPECT_EQ(dumped.find("timing"), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lx::host
