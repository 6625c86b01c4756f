#pragma once
// Addresses on 127.0.0.1 at a port of the loopback helpers.
#include <string>

namespace lx::plat {

inline std::string LoopbackUrl(int port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

inline std::wstring LoopbackWideUrl(int port, const std::string& path) {
  const std::string u = LoopbackUrl(port, path);
  return std::wstring(u.begin(), u.end());
}

}  // namespace lx::plat
