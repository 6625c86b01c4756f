// The host's record of the process's CPU time at the start of each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Host.h"
#include "HostOptions.h"

namespace {

struct StepCpuRun {
  bool bExited = false;
  int rc = -1;
  double before = 0, after = 0;  // the process's CPU around the host's life
  std::vector<double> starts;    // what the host recorded
};

// One host in a child process of its own (the host brings the platform up
// once per process), without a display: the web engine stays off.
StepCpuRun RunInChild(const std::string& dir, const std::string& scenario) {
  StepCpuRun result;
  const std::string script = dir + "/steps.scenario";
  std::ofstream(script, std::ios::binary) << scenario;
  const lx::host::ChildOutcome child = lx::host::RunInChildProcess([&] {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    lx::host::HostOptions options;
    options.scenario = script;
    options.state = dir + "/state";
    std::ostringstream out, err, text;
    text.precision(17);
    const double before = lx::host::ProcessCpuSeconds();
    {
      lx::host::CHost host(options, out, err);
      const int rc = host.Run();
      text << rc << ' ' << before << ' ' << host.StepStartCpuSeconds().size();
      for (double t : host.StepStartCpuSeconds()) text << ' ' << t;
    }
    text << ' ' << lx::host::ProcessCpuSeconds() << '\n';
    return text.str();
  });
  result.bExited = child.bExited;
  std::istringstream in(child.text);
  size_t n = 0;
  in >> result.rc >> result.before >> n;
  for (size_t i = 0; i < n && in; ++i) {
    double t = 0;
    in >> t;
    result.starts.push_back(t);
  }
  in >> result.after;
  return result;
}

class HostStepCpuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/lx_host_step_cpu_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    m_dir = dir;
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::string m_dir;
};

// One start per step run (comments and blank lines are no steps), in order,
// within the host's life, each taken before its step runs: the CPU from one
// start to the next is the first step's (a dump or the store's start-up work
// against a quick wait).
TEST_F(HostStepCpuTest, EachStepsStartIsTheProcessCpuBeforeIt) {
  struct Case {
    const char* scenario;
    size_t nSteps;
    int nBusyStep;  // a step that costs far more than the quick waits after it, or -1
  };
  const Case cases[] = {
      {"", 0, -1},
      {"wait 10\n", 1, -1},
      {"# only a comment\n\nwait 10\n", 1, -1},
      {"wait 2500\nwait 86400000\ndump commands\n", 3, -1},
      // The first wait lets the store's start-up work finish.
      {"wait 2500\nwait 1\nwait 1\nwait 1\nwait 1\n", 5, 0},
      // The tree of a built page: an empty one costs too little to stand out.
      {"wait 2500\nwait 1\ndump tree\nwait 1\nwait 1\nwait 1\nwait 1\nwait 1\n", 8, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    const StepCpuRun run = RunInChild(m_dir, c.scenario);
    ASSERT_TRUE(run.bExited);
    EXPECT_EQ(run.rc, 0);
    ASSERT_EQ(run.starts.size(), c.nSteps);
    double last = run.before;
    for (double t : run.starts) {
      EXPECT_GE(t, last);
      last = t;
    }
    EXPECT_LE(last, run.after);
    if (c.nBusyStep >= 0) {
      // From a step's start to the next one is that step's own CPU. Another
      // thread may run during any one quick wait on a loaded machine, so the
      // busy step is set against the cheapest of the waits after it.
      const size_t i = size_t(c.nBusyStep);
      double dQuick = run.starts[i + 2] - run.starts[i + 1];
      for (size_t k = i + 2; k + 1 < run.starts.size(); ++k) {
        dQuick = std::min(dQuick, run.starts[k + 1] - run.starts[k]);
      }
      EXPECT_GT(run.starts[i + 1] - run.starts[i], 5.0 * dQuick);
    }
    if (c.nSteps > 0) {
      EXPECT_GT(run.starts.front(), run.before) << "the platform and the store came up before it";
    }
  }
}

}  // namespace
