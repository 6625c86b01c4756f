#pragma once
// A scenario: the user's and the host's actions, one step a line.
#include <cstdint>
#include <string>
#include <vector>

namespace lx::host {

enum class StepKind { Wait, Click, Hover, Leave, Scroll, Resize, Command, Topic, Login, Online, Dump, Set, Script, Call, Modal, Picture, Download, TopWindow, WebCall, RightClick, Menu, Account, UserCenter, Wheel };

enum class ScrollTarget { Bottom, Top, By };

enum class DumpKind { Tree, Commands, Reports, Log, Windows, Picture, Players, Requests, Topics, Data };

struct ScenarioStep {
  StepKind kind = StepKind::Wait;
  int line = 0;                    // 1-based line in the file
  std::vector<std::string> path;   // click, hover, leave, scroll, modal, rightclick: element names, outermost first
  std::vector<std::string> args;   // call: the operation's arguments; webcall: the function's arguments
  std::string text;                // command: the URL; topic: the name; script: the script; call: the operation;
                                   // set: the key; picture: the picture's name; download: the event
                                   // (start, complete, error, install); topwindow: main or player;
                                   // webcall: the page function; menu: the item's command name or caption;
                                   // account: back, yield, resume or clear;
                                   // usercenter: create, switch, update or destroy
  std::string param;               // topic: the parameter (may be empty); set: the value; download: the game id;
                                   // usercenter: the page id (empty for destroy)
  std::string section;             // set: the configuration section
  std::int64_t value = 0;          // wait: ms; scroll By: pixels; wheel: the delta (120 a notch, up positive); login, online: the state; download: the origin;
                                   // set: the configuration kind (0 client, 1 server)
  std::int32_t width = 0, height = 0;  // resize; rightclick: the point in the page (x, y)
  bool bShow = false;              // modal: the window's tree is dumped before the answer
  ScrollTarget scroll = ScrollTarget::Bottom;
  DumpKind dump = DumpKind::Tree;
  // What the step shows, for its dump's title: the text of a "caption TEXT"
  // line before it, else the comment on its own line, else the comment line
  // right above it; empty when none.
  std::string caption;
  // The step as written, its comment left out, words one blank apart, at
  // most kErrorExcerptChars characters ("..." when cut).
  std::string source;
};

struct ScenarioParseResult {
  bool ok = false;
  std::vector<ScenarioStep> steps;
  int errorLine = 0;       // 1-based; 0 when ok
  std::string error;       // what is wrong with that line
  std::string errorText;   // the line itself, at most kErrorExcerptChars characters ("..." when cut)
};

constexpr std::size_t kErrorExcerptChars = 80;

// The line without its line break, cut after maxChars characters (UTF-8)
// with "..." added when cut.
std::string LineExcerpt(const std::string& line, std::size_t maxChars);

// Parses UTF-8 scenario text. Stops at the first bad line. "set" lines
// (settings for this run, made before the store is created) come first.
ScenarioParseResult ParseScenario(const std::string& text);

// The model operations a "call" step can name, with their argument counts.
bool CallArity(const std::string& operation, std::size_t& lo, std::size_t& hi);

// "tree", "commands", "reports", "log", "windows", "picture"; false for anything else.
bool ParseDumpKind(const std::string& word, DumpKind& out);
const char* StepKindName(StepKind kind);

// A picture's name: letters, digits, "_", "-" and "." (not first), at most
// 64; it names files, so nothing that could climb out of the folder.
bool IsPictureName(const std::string& name);

}  // namespace lx::host
