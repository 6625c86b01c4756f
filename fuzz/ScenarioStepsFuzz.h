#pragma once
// Fuzz harness of the scenario reader, shared by the libFuzzer program and
// the corpus run: any text gives steps or one bad line, never a crash, and
// what it gives holds together.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Scenario.h"

namespace lx_fuzz {

// Characters of UTF-8 text (bytes that start one).
inline std::size_t Utf8Chars(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

inline int FuzzScenarioSteps(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const lx::host::ScenarioParseResult r = lx::host::ParseScenario(text);
  if (r.ok && (r.errorLine != 0 || !r.error.empty())) __builtin_trap();
  if (!r.ok && (r.errorLine <= 0 || r.error.empty() || Utf8Chars(r.errorText) > lx::host::kErrorExcerptChars + 3))
    __builtin_trap();
  int last = 0;
  for (const lx::host::ScenarioStep& step : r.steps) {
    if (step.line <= last) __builtin_trap();
    last = step.line;
    if (step.kind == lx::host::StepKind::Picture && !lx::host::IsPictureName(step.text)) __builtin_trap();
    if (step.kind == lx::host::StepKind::Wait && step.value < 0) __builtin_trap();
  }
  return 0;
}

}  // namespace lx_fuzz
