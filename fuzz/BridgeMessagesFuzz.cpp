#include "BridgeMessagesFuzz.h"

#include <sanitizer/allocator_interface.h>

namespace {

// With LX_FUZZ_GROWTH="FROM:TO:BYTES" the run checks that the live heap grew
// by at most BYTES an input from input FROM to input TO: what the platform or
// the plug-in keeps of every input shows there. A run that never reaches
// input TO fails too.
struct GrowthCheck {
  bool on = false;
  bool checked = false;
  long from = 0;
  long to = 0;
  double budget = 0;
  long inputs = 0;
  std::size_t base = 0;
};

GrowthCheck& Growth() {
  static GrowthCheck check;
  return check;
}

void CountInput() {
  GrowthCheck& g = Growth();
  if (!g.on) return;
  ++g.inputs;
  if (g.inputs == g.from) g.base = __sanitizer_get_current_allocated_bytes();
  if (g.inputs != g.to) return;
  g.checked = true;
  const double grew = static_cast<double>(__sanitizer_get_current_allocated_bytes()) - static_cast<double>(g.base);
  const double perInput = grew / static_cast<double>(g.to - g.from);
  std::fprintf(stderr, "bridge fuzz: the live heap grew %.0f bytes from input %ld to %ld (%.1f an input)\n", grew,
               g.from, g.to, perInput);
  if (perInput > g.budget)
    lx_fuzz::BridgeFault("the live heap grows by " + std::to_string(perInput) + " bytes an input, more than " +
                         std::to_string(g.budget));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* spec = std::getenv("LX_FUZZ_GROWTH");
  if (!spec) return 0;
  GrowthCheck& g = Growth();
  if (std::sscanf(spec, "%ld:%ld:%lf", &g.from, &g.to, &g.budget) != 3 || g.from < 1 || g.to <= g.from ||
      g.budget < 0)
    lx_fuzz::BridgeFault(std::string("LX_FUZZ_GROWTH is not FROM:TO:BYTES: ") + spec);
  g.on = true;
  std::atexit([] {
    if (!Growth().checked)
      lx_fuzz::BridgeFault("the growth check ran " + std::to_string(Growth().inputs) + " inputs, not " +
                           std::to_string(Growth().to));
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int result = lx_fuzz::FuzzBridgeMessage(data, size);
  CountInput();
  return result;
}
