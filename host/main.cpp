// lumenfold-host: the reference host program.
#include <malloc.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Host.h"
#include "HostOptions.h"
#include "StopSignals.h"
#include "com/Text.h"
#include "win/CommandLine.h"

int main(int argc, char** argv) {
  // Every worker, server and media thread would otherwise take a heap arena
  // of its own that keeps what it freed: a long run would grow with the
  // threads it has started, not with what it holds.
  if (!std::getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, 2);
  std::vector<std::string> args(argv + 1, argv + argc);
  // The plug-in reads its launch arguments from the process command line.
  std::vector<std::wstring> commandLine;
  for (int i = 0; i < argc; ++i) commandLine.push_back(lx::Utf8ToWide(argv[i]));
  lx::plat::SetCommandLine(commandLine);
  lx::host::HostOptions options;
  std::string error;
  if (!lx::host::ParseHostOptions(args, options, error)) {
    std::cerr << "lumenfold-host: " << error << '\n' << lx::host::HostUsage();
    return 2;
  }
  if (options.help) {
    std::cout << lx::host::HostUsage();
    return 0;
  }
  lx::host::CatchStopSignals();
  lx::host::CHost host(std::move(options), std::cout, std::cerr);
  return host.Run();
}
