#include "sorrel/CommandValue.h"

#include "mivobase/MivoBase.h"

namespace lx::plat {

std::wstring CommandValue(const std::wstring& command, const std::wstring& name) {
  std::size_t start = command.find(L"://");
  start = start == std::wstring::npos ? 0 : command.find(L'/', start + 3);
  start = start == std::wstring::npos ? 0 : start + 1;
  while (start < command.size()) {
    std::size_t end = command.find(L'&', start);
    if (end == std::wstring::npos) end = command.size();
    const std::wstring pair = command.substr(start, end - start);
    const std::size_t eq = pair.find(L'=');
    if (eq != std::wstring::npos && pair.compare(0, eq, name) == 0)
      return std::wstring(static_cast<LPCWSTR>(base::URLDecodeUTF8(pair.substr(eq + 1).c_str())));
    start = end + 1;
  }
  return {};
}

}  // namespace lx::plat
