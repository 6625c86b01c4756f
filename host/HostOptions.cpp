/*
 * Turns the argument list into a HostOptions in one left-to-right pass, where flags stand alone
 * and every other option takes the next argument as its value. The first mistake ends the pass
 * with a message. A text option given twice keeps its last value, while each --dump adds one more
 * kind.
 */
#include "HostOptions.h"

namespace lx::host {

const char* HostUsage() {
  return "usage: lumenfold-host [--plugin PATH] [--scenario FILE] [--catalog DIR] [--state DIR] "
         "[--pictures DIR] [--picture-suffix TEXT] [--dump-file FILE] [--timing] [--dump tree|commands|reports|log|windows|picture|players|requests ...]\n";
}

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
  // Starts from the defaults, so nothing of an earlier parse stays; after a failure out holds what
  // was read up to the mistake.
  out = HostOptions{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      out.help = true;
      continue;
    }
    if (a == "--timing") {
      out.timing = true;
      continue;
    }
    // Stays null for --dump alone, whose value goes through ParseDumpKind below.
    std::string* target = nullptr;
    if (a == "--plugin") target = &out.plugin;
    else if (a == "--scenario") target = &out.scenario;
    else if (a == "--catalog") target = &out.catalog;
    else if (a == "--state") target = &out.state;
    else if (a == "--pictures") target = &out.pictures;
    else if (a == "--picture-suffix") target = &out.pictureSuffix;
    else if (a == "--dump-file") target = &out.dumpFile;
    else if (a != "--dump") {
      error = "unknown option \"" + a + "\"";
      return false;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = "option " + a + " needs a value";
      return false;
    }
    // "--dump-file --timing" is a forgotten value, not a file of that name.
    if (args[i + 1].rfind("--", 0) == 0) {
      error = "option " + a + " needs a value, got the option \"" + args[i + 1] + "\"";
      return false;
    }
    // Moves i onto the value, so the loop's own step goes on to the next option.
    const std::string& value = args[++i];
    if (target == &out.pictureSuffix && !IsPictureName(value)) {
      error = "--picture-suffix needs letters, digits, \"_\", \"-\" and \".\" (not first), got \"" + value + "\"";
      return false;
    }
    if (target) {
      *target = value;
      continue;
    }
    DumpKind kind;
    if (!ParseDumpKind(value, kind)) {
      error = "--dump needs tree, commands, reports, log, windows, picture, players or requests, got \"" + value +
              "\"";
      return false;
    }
    out.dumps.push_back(kind);
  }
  return true;
}

}  // namespace lx::host
