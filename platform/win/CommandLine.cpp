/*
 * Joins arguments into one command line and splits such a line again, so that what SetCommandLine
 * quotes SplitCommandLine gives back unchanged. The joined line is kept under a lock, and
 * GetCommandLineW hands out a copy of it. CommandLineToArgvW packs the split result into one
 * allocation, which LocalFree releases.
 */
#include "win/CommandLine.h"

#include <cstring>
#include <mutex>

namespace {

std::mutex g_lock;
std::wstring g_line;

}  // namespace

LPWSTR GetCommandLineW() {
  // One buffer for the process, as the system's own; it changes only when
  // the host sets a new line.
  static std::wstring copy;
  std::lock_guard guard(g_lock);
  copy = g_line;
  return copy.data();
}

LPWSTR* CommandLineToArgvW(LPCWSTR lpCmdLine, int* pNumArgs) {
  if (!pNumArgs) return nullptr;
  const std::vector<std::wstring> args = lx::plat::SplitCommandLine(lpCmdLine ? lpCmdLine : L"");
  std::size_t chars = 0;
  for (const auto& a : args) chars += a.size() + 1;
  const std::size_t head = (args.size() + 1) * sizeof(LPWSTR);
  // The pointers come first, then the texts: "a" and "bc" take 3 pointers (one for the closing
  // null) and 2 + 3 characters. It must stay a char array, as LocalFree deletes it as one.
  char* block = new char[head + chars * sizeof(wchar_t)];
  auto** argv = reinterpret_cast<LPWSTR*>(block);
  auto* text = reinterpret_cast<wchar_t*>(block + head);
  for (std::size_t i = 0; i < args.size(); ++i) {
    argv[i] = text;
    std::memcpy(text, args[i].c_str(), (args[i].size() + 1) * sizeof(wchar_t));
    text += args[i].size() + 1;
  }
  argv[args.size()] = nullptr;
  *pNumArgs = static_cast<int>(args.size());
  return argv;
}

HLOCAL LocalFree(HLOCAL hMem) {
  delete[] static_cast<char*>(hMem);
  return nullptr;
}

namespace lx::plat {

std::vector<std::wstring> SplitCommandLine(const std::wstring& line) {
  std::vector<std::wstring> out;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (true) {
    while (i < n && (line[i] == L' ' || line[i] == L'\t')) ++i;
    if (i >= n) break;
    std::wstring arg;
    bool quoted = false;
    while (i < n && (quoted || (line[i] != L' ' && line[i] != L'\t'))) {
      if (line[i] == L'\\') {
        std::size_t slashes = 0;
        while (i < n && line[i] == L'\\') ++slashes, ++i;
        if (i < n && line[i] == L'"') {
          // Three backslashes and a quote give one backslash and a literal quote. Two give one
          // backslash, and the quote is left for the next turn, where it opens or closes a group.
          arg.append(slashes / 2, L'\\');
          if (slashes % 2) {
            arg += L'"';
            ++i;
          }
        } else {
          arg.append(slashes, L'\\');
        }
      } else if (line[i] == L'"') {
        quoted = !quoted;
        ++i;
      } else {
        arg += line[i++];
      }
    }
    // Reached for "" as well, so a quoted empty argument is kept.
    out.push_back(arg);
  }
  return out;
}

void SetCommandLine(const std::vector<std::wstring>& args) {
  std::wstring line;
  for (const auto& a : args) {
    if (!line.empty()) line += L' ';
    // An empty argument must be quoted, or it would vanish among the blanks.
    if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) {
      line += a;
      continue;
    }
    line += L'"';
    std::size_t slashes = 0;
    for (wchar_t c : a) {
      if (c == L'\\') {
        ++slashes;
        continue;
      }
      // One backslash before a quote is written as three, which the splitter halves to one and a
      // literal quote.
      if (c == L'"') line.append(slashes * 2 + 1, L'\\');
      else line.append(slashes, L'\\');
      slashes = 0;
      line += c;
    }
    // Trailing backslashes are doubled, or the last would escape the closing quote.
    line.append(slashes * 2, L'\\');
    line += L'"';
  }
  std::lock_guard guard(g_lock);
  g_line = line;
}

}  // namespace lx::plat
