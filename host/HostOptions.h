#pragma once
// The host's command line.
#include <string>
#include <vector>
#include "Scenario.h"

namespace lx::host {

struct HostOptions {
  std::string plugin;              // empty: libLumenfold.so beside the executable
  std::string scenario;            // empty: no steps
  std::string catalog;             // empty: no catalogue, every setting at its default
  std::string state;               // empty: the user's folders; else configuration, state and log all here
  std::vector<DumpKind> dumps;     // printed after the scenario, in this order
  std::string pictures;            // folder the pictures are written to; empty: the current folder
  std::string pictureSuffix;       // put before ".png" of every picture's file (a second visit's "-2")
  std::string dumpFile;            // empty: the dumps go to the standard output; else to this file, and
                                   // the standard output gets the run's summary
  bool timing = false;             // each step's CPU and the slowest steps, on the output after the run
  bool help = false;
};

// Parses argv[1..]. False with a message on an unknown or incomplete option;
// a value that starts with "--" counts as missing (an option in its place).
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

const char* HostUsage();

}  // namespace lx::host
