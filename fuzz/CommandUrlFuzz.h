#pragma once
// Fuzz harness of the command-URL parser, shared by the libFuzzer program
// and the corpus test.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CommandUrls/CommandUrlParams.h"
#include "com/Text.h"
#include "mivobase/MivoBase.h"

namespace lx_fuzz {

inline int FuzzCommandUrl(const std::uint8_t* data, std::size_t size) {
  const std::wstring command = lx::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  CommandUrlParams fresh;
  ParseCommandUrl(fresh, command.c_str(), 1);
  // A reused record must stay sound across commands.
  static CommandUrlParams reused;
  ParseCommandUrl(reused, command.c_str(), 1);
  ParseCommandUrl(reused, L"mivo://sso/vid=1&atag=a", 1);
  CString value;
  base::GetKeyValue(command.c_str(), L"cid=", value, L'&');
  base::UrlDecode(command.c_str(), 65001);
  return 0;
}

}  // namespace lx_fuzz
