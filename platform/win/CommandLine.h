#pragma once
// The process command line: the host sets it from its own arguments; the
// splitter follows the usual rules (blanks separate, double quotes group,
// backslashes escape a quote only when they precede one).
#include <string>
#include <vector>

#include "win/Windows.h"

using HLOCAL = void*;

// The whole command line as one text; empty until the host sets it.
LPWSTR GetCommandLineW();
// Splits a command line; the array and its texts are one block that
// LocalFree releases. Null (and *pNumArgs untouched) for a null count.
LPWSTR* CommandLineToArgvW(LPCWSTR lpCmdLine, int* pNumArgs);
HLOCAL LocalFree(HLOCAL hMem);

namespace lx::plat {

// Joins the program and its arguments as a command line (quoting those
// with blanks or quotes) and keeps it for GetCommandLineW.
void SetCommandLine(const std::vector<std::wstring>& args);
std::vector<std::wstring> SplitCommandLine(const std::wstring& line);

}  // namespace lx::plat
