#include "CommandRouter.h"

#include <cwctype>

#include "VideoStorePanel/VideoStoreInterface.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"

namespace lx::host {
namespace {

constexpr wchar_t kOpenChannel[] = L"mivo://openchannel/tab=";

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Percent-decodes to bytes, then reads the bytes as UTF-8.
bool PercentDecode(const std::wstring& in, std::wstring& out) {
  std::string bytes;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == L'%') {
      if (i + 2 >= in.size()) return false;
      int hi = HexValue(in[i + 1]), lo = HexValue(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      bytes.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      bytes += lx::WideToUtf8(std::wstring(1, in[i]));
    }
  }
  out = lx::Utf8ToWide(bytes);
  return true;
}

}  // namespace

bool ParseOpenChannelTab(const std::wstring& command, std::wstring& tab) {
  const std::size_t n = sizeof(kOpenChannel) / sizeof(wchar_t) - 1;
  if (command.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<wchar_t>(std::towlower(command[i])) != kOpenChannel[i]) return false;
  std::size_t amp = command.find(L'&', n);
  std::wstring raw = command.substr(n, amp == std::wstring::npos ? std::wstring::npos : amp - n);
  std::wstring decoded;
  if (raw.empty() || !PercentDecode(raw, decoded) || decoded.empty()) return false;
  tab = decoded;
  return true;
}

bool CCommandRouter::Run(const std::wstring& command) {
  std::wstring tab;
  if (!m_pModel || !ParseOpenChannelTab(command, tab)) return false;
  // The host answers on the next turn of the loop, never inside the
  // plug-in's own call (a tab click is still being handled then).
  lx::plat::UiLoop::Instance().Post([this, tab] {
    if (m_pModel) m_pModel->SelectTabByName(tab.c_str(), L"", L"");
  });
  return true;
}

}  // namespace lx::host
