#pragma once
// Set-up shapes the benchmarks share: a fresh UI loop and element tree with
// a root frame, the column and page callbacks a bound column asks, and
// timing an operation on a fixture made anew for it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "pw/Pw.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/testing/ColumnCallbackDouble.h"

namespace lx::bench {

// The UI loop and the element tree as a new process has them.
inline void FreshTree() {
  lx::plat::UiLoop::Instance().Reset(true);
  lx::plat::PwReset();
}

// A created root frame of a fresh tree.
inline CComPtr<IPwElement> NewRootFrame() {
  FreshTree();
  CComPtr<IPwElement> root;
  Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &root);
  root->Create(nullptr, nullptr);
  return root;
}

// Destroys the root and runs what that posted.
inline void EndTree(IPwElement* root) {
  root->Destroy();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
}

// A new record: a child appended to pParent, or a root without one.
inline CComPtr<IRkData> NewRecord(IRkData* pParent) {
  CComPtr<IRkData> sp;
  if (pParent)
    pParent->InsertChild(nullptr, -1, &sp);
  else
    Util::Data::CreateRkData(&sp);
  return sp;
}

// A shown column in view with one row of six cards; the answers a panel
// does not make it asks are the interface's own.
using BenchColumn = lx::testing::ColumnCallbackDouble;

class BenchPage : public IChannelPageCallBack {
 public:
  explicit BenchPage(CString strId = CString(), BOOL bShown = FALSE) : id(std::move(strId)), shown(bShown) {}
  CString GetChannelPageID() override { return id; }
  BOOL IsPageVisible() override { return shown; }

  CString id;
  BOOL shown;
};

// Nothing counted beside the time.
struct NoTally {
  void Start() {}
  void Stop() {}
};

// Times op(fixture) on a Fixture(n) made for every iteration; making and
// ending the fixture are not timed. The tally's Start and Stop enclose each
// timed op.
template <typename Fixture, typename Op, typename Tally = NoTally>
void TimeOnFresh(benchmark::State& state, int n, Op op, Tally&& tally = Tally{}) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      Fixture fixture(n);
      state.ResumeTiming();
      tally.Start();
      op(fixture);
      tally.Stop();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

// Seconds of op(fixture), the fastest of nRounds, each on a Fixture(n) of
// its own.
template <typename Fixture, typename Op>
double FastestOnFresh(int nRounds, int n, Op op) {
  double best = 1e30;
  for (int round = 0; round < nRounds; ++round) {
    Fixture fixture(n);
    const auto t0 = std::chrono::steady_clock::now();
    op(fixture);
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    best = std::min(best, d.count());
  }
  return best;
}

// Two costs summed over the iterations: each per iteration, and the second
// over the first (0 when the first is 0).
inline void CostPairCounters(benchmark::State& state, const char* first, double sumFirst, const char* second,
                             double sumSecond, const char* ratio) {
  const double n = static_cast<double>(state.iterations());
  state.counters[first] = sumFirst / n;
  state.counters[second] = sumSecond / n;
  state.counters[ratio] = sumFirst > 0 ? sumSecond / sumFirst : 0;
}

}  // namespace lx::bench
