#pragma once
// A scenario: the user's and the host's actions, one step a line.
#include <cstdint>
#include <string>
#include <vector>

namespace lx::host {

enum class StepKind { Wait, Click, Hover, Leave, Scroll, Resize, Command, Topic, Login, Online, Dump };

enum class ScrollTarget { Bottom, Top, By };

enum class DumpKind { Tree, Commands, Reports, Log };

struct ScenarioStep {
  StepKind kind = StepKind::Wait;
  int line = 0;                    // 1-based line in the file
  std::vector<std::string> path;   // click, hover, leave, scroll: element names, outermost first
  std::string text;                // command: the URL; topic: the name
  std::string param;               // topic: the parameter (may be empty)
  std::int64_t value = 0;          // wait: ms; scroll By: pixels; login, online: the state
  std::int32_t width = 0, height = 0;  // resize
  ScrollTarget scroll = ScrollTarget::Bottom;
  DumpKind dump = DumpKind::Tree;
};

struct ScenarioParseResult {
  bool ok = false;
  std::vector<ScenarioStep> steps;
  int errorLine = 0;       // 1-based; 0 when ok
  std::string error;       // what is wrong with that line
};

// Parses UTF-8 scenario text. Stops at the first bad line.
ScenarioParseResult ParseScenario(const std::string& text);

// "tree", "commands", "reports", "log"; false for anything else.
bool ParseDumpKind(const std::string& word, DumpKind& out);
const char* StepKindName(StepKind kind);

}  // namespace lx::host
