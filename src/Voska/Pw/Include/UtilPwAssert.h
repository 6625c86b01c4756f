#pragma once
// Assertions of the framework templates and wrappers: RkAssert with the
// expression text, the source file and the line; when the handler answers 1
// the program stops in the debugger.
#include <csignal>

#include "basalt/RkAssert.h"

#define LX_PW_ASSERT(exprText, fileText, line)                 \
  do {                                                         \
    if (RkAssert(exprText, fileText, line) == 1) std::raise(SIGTRAP); \
  } while (0)
