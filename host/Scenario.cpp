/*
 * Turns scenario text into a list of steps, or into the first error with its line number.
 * ParseScenario goes line by line: it cuts off the comment, handles caption lines itself and hands
 * each other line to a fresh LineParser, whose Parse picks a handler by the first word. The
 * handler checks the words and fills one ScenarioStep, whose general fields such as text, param
 * and value change their meaning from kind to kind. Nothing is executed here, and a bad line
 * empties the step list, so a caller gets the whole scenario or no step.
 */
#include "Scenario.h"

#include <limits>
#include <sstream>
#include <string_view>

#include "com/Number.h"

namespace lx::host {
namespace {

constexpr std::int64_t kMaxWaitMs = 24LL * 3600 * 1000;
constexpr std::int32_t kMaxExtent = 100000;

// The carriage return counts as a blank, so lines ending in CR LF split into the same words as
// lines ending in LF.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A '#' that starts the line or follows a blank begins a comment, so a
// '#' inside a URL ("...#frag") stays part of it.
std::string StripComment(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // For "wait 5 # x" the cut falls at index 7 and leaves "wait 5 "; the blank at the end is lost
    // when the line is split into words.
    if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

// The comment of a line whose text before it is nCode bytes long: its text
// after "#", trimmed; empty without one.
std::string CommentText(const std::string& raw, std::size_t nCode) {
  // StripComment returns the whole line when it finds no comment, so equal lengths mean there is
  // none. Otherwise the byte at nCode is the "#" itself. Further "#" signs are skipped with the
  // blanks, so "## note" gives "note".
  if (nCode >= raw.size()) return {};
  std::size_t b = nCode + 1;
  while (b < raw.size() && (IsSpace(raw[b]) || raw[b] == '#')) ++b;
  std::size_t e = raw.size();
  while (e > b && IsSpace(raw[e - 1])) --e;
  return raw.substr(b, e - b);
}

std::vector<std::string> SplitWords(const std::string& s) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    std::size_t b = i;
    while (i < s.size() && !IsSpace(s[i])) ++i;
    if (i > b) words.push_back(s.substr(b, i - b));
  }
  return words;
}

// The text after the first word, trimmed at both ends.
std::string RestAfterFirstWord(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  while (i < s.size() && !IsSpace(s[i])) ++i;
  while (i < s.size() && IsSpace(s[i])) ++i;
  std::size_t e = s.size();
  while (e > i && IsSpace(s[e - 1])) --e;
  return s.substr(i, e - i);
}

// Leaves out as it was when the word is refused. The local long long is there because
// ParseWholeNumber fills that type, which std::int64_t need not be.
bool ParseInt(const std::string& word, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  long long v = 0;
  if (!lx::ParseWholeNumber(word, lo, hi, v)) return false;
  out = v;
  return true;
}

bool ParsePath(const std::string& word, std::vector<std::string>& out, std::string& error) {
  out.clear();
  std::size_t b = 0;
  while (true) {
    std::size_t e = word.find('/', b);
    std::string name = word.substr(b, e == std::string::npos ? std::string::npos : e - b);
    // Catches "a//b", "/a" and "a/". For "a/" the last search starts at the end of the word, where
    // substr still gives an empty string. On failure the names read before stay in out.
    if (name.empty()) {
      error = "empty element name in path \"" + word + "\"";
      return false;
    }
    out.push_back(name);
    if (e == std::string::npos) return true;
    b = e + 1;
  }
}

// Parses one line into one step. The line must hold at least one word, because Parse reads the
// first without a check, and it must outlive the parser, which keeps only a reference to it. Use
// Step only after Parse returned true, since handlers set the kind and some fields before they
// have checked the rest.
class LineParser {
 public:
  LineParser(const std::string& line, int number) : m_line(line), m_words(SplitWords(line)) {
    m_step.line = number;
  }

  bool Parse(std::string& error) {
    const std::string& verb = m_words[0];
    if (verb == "wait") return Wait(error);
    if (verb == "click") return PathStep(StepKind::Click, error);
    if (verb == "hover") return PathStep(StepKind::Hover, error);
    if (verb == "leave") return PathStep(StepKind::Leave, error);
    if (verb == "scroll") return Scroll(error);
    if (verb == "resize") return Resize(error);
    if (verb == "command") return Command(error);
    if (verb == "topic") return Topic(error);
    if (verb == "login") return State(StepKind::Login, {0, 3}, error);
    if (verb == "online") return State(StepKind::Online, {0, 1}, error);
    if (verb == "dump") return Dump(error);
    if (verb == "set") return Set(error);
    if (verb == "script") return Script(error);
    if (verb == "call") return Call(error);
    if (verb == "modal") return Modal(error);
    if (verb == "rightclick") return RightClick(error);
    if (verb == "menu") return Menu(error);
    if (verb == "picture") return Picture(error);
    if (verb == "download") return Download(error);
    if (verb == "topwindow") return TopWindow(error);
    if (verb == "webcall") return WebCall(error);
    if (verb == "account") return Account(error);
    if (verb == "usercenter") return UserCenter(error);
    if (verb == "wheel") return Wheel(error);
    error = "unknown step \"" + verb + "\"";
    return false;
  }

  const ScenarioStep& Step() const { return m_step; }

 private:
  // args counts the words after the verb, so "resize 800 600" passes with 2.
  bool Arity(std::size_t args, const char* usage, std::string& error) {
    if (m_words.size() == args + 1) return true;
    error = std::string("expected \"") + usage + "\"";
    return false;
  }

  bool Wait(std::string& error) {
    m_step.kind = StepKind::Wait;
    if (!Arity(1, "wait MS", error)) return false;
    if (!ParseInt(m_words[1], 0, kMaxWaitMs, m_step.value)) {
      error = "wait needs milliseconds from 0 to " + std::to_string(kMaxWaitMs) + ", got \"" + m_words[1] + "\"";
      return false;
    }
    return true;
  }

  bool PathStep(StepKind kind, std::string& error) {
    m_step.kind = kind;
    std::string usage = m_words[0] + " PATH";
    if (!Arity(1, usage.c_str(), error)) return false;
    return ParsePath(m_words[1], m_step.path, error);
  }

  // wheel PATH DELTA: the wheel turned over the element (120 a notch, up positive).
  bool Wheel(std::string& error) {
    m_step.kind = StepKind::Wheel;
    if (!Arity(2, "wheel PATH DELTA", error)) return false;
    if (!ParsePath(m_words[1], m_step.path, error)) return false;
    // 12000 is a hundred notches of 120. Zero lies inside the range, so it is refused separately.
    if (!ParseInt(m_words[2], -12000, 12000, m_step.value) || m_step.value == 0) {
      error = "wheel needs a delta from -12000 to 12000 other than 0, got \"" + m_words[2] + "\"";
      return false;
    }
    return true;
  }

  bool Scroll(std::string& error) {
    m_step.kind = StepKind::Scroll;
    if (!Arity(2, "scroll PATH bottom|top|BY", error)) return false;
    if (!ParsePath(m_words[1], m_step.path, error)) return false;
    const std::string& to = m_words[2];
    if (to == "bottom") {
      m_step.scroll = ScrollTarget::Bottom;
    } else if (to == "top") {
      m_step.scroll = ScrollTarget::Top;
    } else if (ParseInt(to, -kMaxExtent * 100LL, kMaxExtent * 100LL, m_step.value)) {
      m_step.scroll = ScrollTarget::By;
    } else {
      error = "scroll needs bottom, top or a pixel count, got \"" + to + "\"";
      return false;
    }
    return true;
  }

  bool Resize(std::string& error) {
    m_step.kind = StepKind::Resize;
    if (!Arity(2, "resize W H", error)) return false;
    std::int64_t w = 0, h = 0;
    if (!ParseInt(m_words[1], 1, kMaxExtent, w) || !ParseInt(m_words[2], 1, kMaxExtent, h)) {
      error = "resize needs a width and a height from 1 to " + std::to_string(kMaxExtent);
      return false;
    }
    m_step.width = static_cast<std::int32_t>(w);
    m_step.height = static_cast<std::int32_t>(h);
    return true;
  }

  bool Command(std::string& error) {
    m_step.kind = StepKind::Command;
    if (!Arity(1, "command URL", error)) return false;
    m_step.text = m_words[1];
    return true;
  }

  bool Download(std::string& error) {
    m_step.kind = StepKind::Download;
    if (!Arity(3, "download start|complete|error|install ID ORIGIN", error)) return false;
    const std::string& event = m_words[1];
    if (event != "start" && event != "complete" && event != "error" && event != "install") {
      error = "download event \"" + event + "\" is not start, complete, error or install";
      return false;
    }
    m_step.text = event;
    m_step.param = m_words[2];
    if (!ParseInt(m_words[3], 0, 99, m_step.value)) {
      error = "download origin \"" + m_words[3] + "\" is not 0..99";
      return false;
    }
    return true;
  }

  bool TopWindow(std::string& error) {
    m_step.kind = StepKind::TopWindow;
    if (!Arity(1, "topwindow main|player", error)) return false;
    if (m_words[1] != "main" && m_words[1] != "player") {
      error = "topwindow \"" + m_words[1] + "\" is not main or player";
      return false;
    }
    m_step.text = m_words[1];
    return true;
  }

  // modal PATH [show]: answers the next modal window with a click on PATH,
  // with "show" after dumping the window.
  bool Modal(std::string& error) {
    m_step.kind = StepKind::Modal;
    // The third word is optional, so Arity, which wants an exact count, does not fit. A third word
    // other than "show" falls through to the size check and is refused there.
    if (m_words.size() == 3 && m_words[2] == "show") m_step.bShow = true;
    else if (m_words.size() != 2) {
      error = "expected \"modal PATH [show]\"";
      return false;
    }
    return ParsePath(m_words[1], m_step.path, error);
  }

  // rightclick PATH X Y: the user's right-click at (X, Y) of the web page
  // shown below PATH.
  bool RightClick(std::string& error) {
    m_step.kind = StepKind::RightClick;
    if (!Arity(3, "rightclick PATH X Y", error)) return false;
    if (!ParsePath(m_words[1], m_step.path, error)) return false;
    std::int64_t x = 0, y = 0;
    if (!ParseInt(m_words[2], 0, 100000, x) || !ParseInt(m_words[3], 0, 100000, y)) {
      error = "rightclick needs a point of whole pixels from 0 to 100000, got \"" + m_words[2] + " " + m_words[3] + "\"";
      return false;
    }
    // A right-click carries its point in the fields that a resize uses: X in width and Y in
    // height.
    m_step.width = static_cast<std::int32_t>(x);
    m_step.height = static_cast<std::int32_t>(y);
    return true;
  }

  // menu ITEM: the user's click on the item of the open menu with that
  // command name or caption.
  bool Menu(std::string& error) {
    m_step.kind = StepKind::Menu;
    if (m_words.size() < 2) {
      error = "expected \"menu ITEM\"";
      return false;
    }
    // Taken from the line and not from the words, so a caption with blanks stays whole: "menu Open
    // file" gives "Open file".
    m_step.text = RestAfterFirstWord(m_line);
    return true;
  }

  // webcall PATH FUNCTION [ARG...]: calls a function of the web page shown
  // below PATH, as the page's own script would run it.
  bool WebCall(std::string& error) {
    m_step.kind = StepKind::WebCall;
    if (m_words.size() < 3) {
      error = "expected \"webcall PATH FUNCTION [ARG...]\"";
      return false;
    }
    if (!ParsePath(m_words[1], m_step.path, error)) return false;
    m_step.text = m_words[2];
    m_step.args.assign(m_words.begin() + 3, m_words.end());
    return true;
  }

  bool Topic(std::string& error) {
    m_step.kind = StepKind::Topic;
    if (m_words.size() < 2) {
      error = "expected \"topic NAME [PARAM]\"";
      return false;
    }
    // For "topic A x  y" the name is "A" and the parameter "x  y"; without a parameter param is
    // empty, which is accepted.
    m_step.text = m_words[1];
    // The parameter is the rest of the line, blanks inside kept.
    m_step.param = RestAfterFirstWord(RestAfterFirstWord(m_line));
    return true;
  }

  bool State(StepKind kind, std::pair<int, int> allowed, std::string& error) {
    m_step.kind = kind;
    std::string usage = m_words[0] + " " + std::to_string(allowed.first) + "|" + std::to_string(allowed.second);
    if (!Arity(1, usage.c_str(), error)) return false;
    std::int64_t v = 0;
    // 0 to 3 is wide enough for both callers, so the pair decides: "login 2" is read as a number
    // and then refused.
    if (!ParseInt(m_words[1], 0, 3, v) || (v != allowed.first && v != allowed.second)) {
      error = "expected \"" + usage + "\", got \"" + m_words[1] + "\"";
      return false;
    }
    m_step.value = v;
    return true;
  }

  // dump data NAME: the named data object NAME of the data manager.
  bool Dump(std::string& error) {
    m_step.kind = StepKind::Dump;
    // Handled first because this kind takes a name after it, and ParseDumpKind does not know the
    // word.
    if (m_words.size() >= 2 && m_words[1] == "data") {
      if (!Arity(2, "dump data NAME", error)) return false;
      m_step.dump = DumpKind::Data;
      m_step.text = m_words[2];
      return true;
    }
    if (!Arity(1, "dump tree|commands|reports|windows|players|requests|topics|data NAME", error)) return false;
    // ParseDumpKind also knows "log" and "picture", which this step does not accept.
    if (!ParseDumpKind(m_words[1], m_step.dump) || m_step.dump == DumpKind::Log || m_step.dump == DumpKind::Picture) {
      error = "dump needs tree, commands, reports, windows, players, requests, topics or data, got \"" + m_words[1] + "\"";
      return false;
    }
    return true;
  }

  // account back|yield|resume|clear: the account page's history, as the host drives it.
  bool Account(std::string& error) {
    m_step.kind = StepKind::Account;
    if (!Arity(1, "account back|yield|resume|clear", error)) return false;
    const std::string& op = m_words[1];
    if (op != "back" && op != "yield" && op != "resume" && op != "clear") {
      error = "account needs back, yield, resume or clear, got \"" + op + "\"";
      return false;
    }
    m_step.text = op;
    return true;
  }

  // usercenter create|switch|update ID, usercenter destroy: the user-center
  // model's operations, as the host drives them.
  bool UserCenter(std::string& error) {
    m_step.kind = StepKind::UserCenter;
    const char* kUsage = "usercenter create|switch|update ID or usercenter destroy";
    if (m_words.size() < 2) {
      error = std::string("expected \"") + kUsage + "\"";
      return false;
    }
    const std::string& op = m_words[1];
    if (op == "destroy") {
      if (!Arity(1, kUsage, error)) return false;
    } else if (op == "create" || op == "switch" || op == "update") {
      if (!Arity(2, kUsage, error)) return false;
      m_step.param = m_words[2];
    } else {
      error = "usercenter needs create, switch, update or destroy, got \"" + op + "\"";
      return false;
    }
    m_step.text = op;
    return true;
  }

  // picture NAME: the main dialog as NAME.png, each shown pop-up as NAME-WINDOW.png.
  bool Picture(std::string& error) {
    m_step.kind = StepKind::Picture;
    if (!Arity(1, "picture NAME", error)) return false;
    if (!IsPictureName(m_words[1])) {
      error = "picture needs a name of letters, digits, \"_\", \"-\" and \".\", got \"" + m_words[1] + "\"";
      return false;
    }
    m_step.text = m_words[1];
    return true;
  }

  // set client|server SECTION KEY VALUE; the value is the rest of the line.
  bool Set(std::string& error) {
    m_step.kind = StepKind::Set;
    // The verb, the side, the section and the key make four words, so a value needs at least one
    // word of its own.
    if (m_words.size() < 5) {
      error = "expected \"set client|server SECTION KEY VALUE\"";
      return false;
    }
    if (m_words[1] == "client") m_step.value = 0;
    else if (m_words[1] == "server") m_step.value = 1;
    else {
      error = "set needs client or server, got \"" + m_words[1] + "\"";
      return false;
    }
    m_step.section = m_words[2];
    m_step.text = m_words[3];
    std::string rest = m_line;
    // Each round drops one word: "set client S K a  b" shrinks to "client S K a  b", "S K a  b",
    // "K a  b" and at last "a  b", with the blanks inside the value kept.
    for (int i = 0; i < 4; ++i) rest = RestAfterFirstWord(rest);
    m_step.param = rest;
    return true;
  }

  // call OPERATION [ARGS]: the host calls an operation of the store's model.
  bool Call(std::string& error) {
    m_step.kind = StepKind::Call;
    if (m_words.size() < 2) {
      error = "expected \"call OPERATION [ARGS]\"";
      return false;
    }
    m_step.text = m_words[1];
    m_step.args.assign(m_words.begin() + 2, m_words.end());
    std::size_t lo = 0, hi = 0;
    // Gets the permitted argument counts and refuses an unknown operation. The names in the
    // message are written by hand, so they have to follow the table in CallArity.
    if (!CallArity(m_step.text, lo, hi)) {
      error = "call knows OpenTagPage, OpenAccountPage, OpenChannelList, RefreshPage and HideOverlayPages, got \"" +
              m_step.text + "\"";
      return false;
    }
    if (m_step.args.size() < lo || m_step.args.size() > hi) {
      error = "call " + m_step.text + " takes " + std::to_string(lo) +
              (hi == lo ? "" : " to " + std::to_string(hi)) + " argument(s)";
      return false;
    }
    // args[1] exists here because the count check has made sure of two arguments. The mode is kept
    // as a number in value and also stays in args as text.
    if (m_step.text == "OpenAccountPage" && !ParseInt(m_step.args[1], 0, 100, m_step.value)) {
      error = "call OpenAccountPage needs a mode from 0 to 100, got \"" + m_step.args[1] + "\"";
      return false;
    }
    return true;
  }

  // script TEXT: run in the open native page, as a user's click would.
  bool Script(std::string& error) {
    m_step.kind = StepKind::Script;
    // Blanks inside the script are kept, but a "#" after a blank has already ended the line as a
    // comment.
    m_step.text = RestAfterFirstWord(m_line);
    if (m_step.text.empty()) {
      error = "expected \"script TEXT\"";
      return false;
    }
    return true;
  }

  const std::string& m_line;
  std::vector<std::string> m_words;
  ScenarioStep m_step;
};

}  // namespace

// Looks the operation up by its exact name and gives the fewest and the most arguments it takes.
// An unknown name returns false and leaves lo and hi alone.
bool CallArity(const std::string& operation, std::size_t& lo, std::size_t& hi) {
  static const struct {
    const char* name;
    std::size_t lo, hi;
  } kOps[] = {{"OpenTagPage", 2, 2},     {"OpenAccountPage", 2, 2},  {"OpenChannelList", 1, 6},
              {"RefreshPage", 0, 0},     {"HideOverlayPages", 0, 0}};
  for (const auto& op : kOps) {
    if (operation == op.name) {
      lo = op.lo;
      hi = op.hi;
      return true;
    }
  }
  return false;
}

// Accepts 1 to 64 ASCII letters, digits, "_", "-" and ".". A slash is not in the set, so the name
// cannot lead into another folder, and refusing a leading "." also rules out "." and "..". The
// ranges are spelled out, so the result does not depend on the locale.
bool IsPictureName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool ParseDumpKind(const std::string& word, DumpKind& out) {
  if (word == "tree") out = DumpKind::Tree;
  else if (word == "commands") out = DumpKind::Commands;
  else if (word == "reports") out = DumpKind::Reports;
  else if (word == "log") out = DumpKind::Log;
  else if (word == "windows") out = DumpKind::Windows;
  else if (word == "picture") out = DumpKind::Picture;
  else if (word == "players") out = DumpKind::Players;
  else if (word == "requests") out = DumpKind::Requests;
  else if (word == "topics") out = DumpKind::Topics;
  else return false;
  return true;
}

// Gives back the verb that LineParser::Parse reads for the kind, so the two lists have to be
// changed together. Without a default label, a compiler can warn about a kind that has no case.
const char* StepKindName(StepKind kind) {
  switch (kind) {
    case StepKind::Wait: return "wait";
    case StepKind::Click: return "click";
    case StepKind::Hover: return "hover";
    case StepKind::Leave: return "leave";
    case StepKind::Scroll: return "scroll";
    case StepKind::Resize: return "resize";
    case StepKind::Command: return "command";
    case StepKind::Topic: return "topic";
    case StepKind::Login: return "login";
    case StepKind::Online: return "online";
    case StepKind::Dump: return "dump";
    case StepKind::Set: return "set";
    case StepKind::Script: return "script";
    case StepKind::Call: return "call";
    case StepKind::Modal: return "modal";
    case StepKind::Picture: return "picture";
    case StepKind::Download: return "download";
    case StepKind::TopWindow: return "topwindow";
    case StepKind::WebCall: return "webcall";
    case StepKind::RightClick: return "rightclick";
    case StepKind::Menu: return "menu";
    case StepKind::Account: return "account";
    case StepKind::UserCenter: return "usercenter";
    case StepKind::Wheel: return "wheel";
  }
  return "?";
}

// Counts UTF-8 characters, not bytes, after dropping the line end. A text of exactly maxChars
// characters comes back whole; with maxChars 3, "abcd" gives "abc...", so the result can be longer
// than the limit by the three dots.
std::string LineExcerpt(const std::string& line, std::size_t maxChars) {
  std::string text = line;
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Cut before a character's first byte, never inside a UTF-8 sequence.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars++ == maxChars) return text.substr(0, i) + "...";
  }
  return text;
}

// Goes through the text once and stops at the first bad line. Between lines it carries the caption
// waiting for its step, the comment right above, and the steps so far, the last of which decides
// whether a set may still come.
ScenarioParseResult ParseScenario(const std::string& text) {
  ScenarioParseResult result;
  // A byte-order mark some editors write is no part of the first line.
  const std::string_view kBom = "\xEF\xBB\xBF";
  std::istringstream in(text.rfind(kBom, 0) == 0 ? text.substr(kBom.size()) : text);
  std::string raw;
  int number = 0;
  std::string caption;      // of a "caption" line, for the next step
  std::string commentAbove; // the comment line right above, if the line before was one
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number is the one an editor shows.
    ++number;
    std::string line = StripComment(raw);
    const std::string comment = CommentText(raw, line.size());
    if (SplitWords(line).empty()) {
      // A blank line stores empty text here, so a comment followed by a blank line does not reach
      // the step. Of several comment lines in a row the last one counts.
      commentAbove = comment;
      continue;
    }
    if (SplitWords(line)[0] == "caption") {
      // Unlike commentAbove, the caption lasts across blank and comment lines until the next step
      // takes it; a second caption line before that replaces the first.
      caption = RestAfterFirstWord(line);
      commentAbove.clear();
      if (caption.empty()) {
        result.steps.clear();
        result.errorLine = number;
        result.error = "expected \"caption TEXT\"";
        result.errorText = LineExcerpt(raw, kErrorExcerptChars);
        return result;
      }
      continue;
    }
    LineParser parser(line, number);
    std::string error;
    bool ok = parser.Parse(error);
    // Looking at the last step is enough: a set is refused as soon as another kind stands before
    // it, so while the last step is a set, the earlier ones are sets too. The steps set, wait, set
    // fail at the third.
    if (ok && parser.Step().kind == StepKind::Set && !result.steps.empty() &&
        result.steps.back().kind != StepKind::Set) {
      error = "set comes before every other step (settings are made before the store is created)";
      ok = false;
    }
    if (!ok) {
      result.steps.clear();
      result.errorLine = number;
      result.error = error;
      result.errorText = LineExcerpt(raw, kErrorExcerptChars);
      return result;
    }
    result.steps.push_back(parser.Step());
    // A caption line wins over the comment at the end of the step's own line, and that one over
    // the comment line above; without them the caption is empty.
    result.steps.back().caption = !caption.empty() ? caption : !comment.empty() ? comment : commentAbove;
    std::string source;
    // Rebuilt from the words, so runs of blanks shrink to one and the comment is gone: "wait   5
    // # x" is kept as "wait 5".
    for (const std::string& word : SplitWords(line)) source += (source.empty() ? "" : " ") + word;
    result.steps.back().source = LineExcerpt(source, kErrorExcerptChars);
    // Both belong to this step alone; left in place, they could label the next step as well.
    caption.clear();
    commentAbove.clear();
  }
  // Reached only when no line was refused; a text without steps also counts as good.
  result.ok = true;
  return result;
}

}  // namespace lx::host
