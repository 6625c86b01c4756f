#pragma once
// The players read their client commands ("mivo://sso/a=1&b=2") by key.
#include <string>

namespace lx::plat {

// The value of name in a client command's query part ("a=1&b=2" after the
// first "/" behind the scheme), percent-decoded; empty when absent.
std::wstring CommandValue(const std::wstring& command, const std::wstring& name);

}  // namespace lx::plat
