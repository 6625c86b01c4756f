#include "sorrel/CommandValue.h"

#include <algorithm>
#include <string_view>

#include "mivobase/MivoBase.h"

namespace lx::plat {

std::wstring CommandValue(const std::wstring& command, const std::wstring& name) {
  std::size_t start = command.find(L"://");
  start = start == std::wstring::npos ? 0 : command.find(L'/', start + 3);
  start = start == std::wstring::npos ? 0 : start + 1;
  std::wstring value;
  bool bFound = false;
  base::ForEachKeyValue(std::wstring_view(command).substr(std::min(start, command.size())),
                        [&](std::wstring_view key, std::wstring_view raw) {
                          if (bFound || key != name) return;
                          bFound = true;
                          value = static_cast<LPCWSTR>(base::URLDecodeUTF8(std::wstring(raw).c_str()));
                        });
  return value;
}

}  // namespace lx::plat
