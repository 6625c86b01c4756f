#include "CommandRouter.h"

#include <cwctype>

#include "VideoStoreInterface.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"

namespace lx::host {
namespace {

constexpr wchar_t kOpenChannel[] = L"mivo://openchannel/tab=";

}  // namespace

bool ParseOpenChannelTab(const std::wstring& command, std::wstring& tab) {
  const std::size_t n = sizeof(kOpenChannel) / sizeof(wchar_t) - 1;
  if (command.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<wchar_t>(std::towlower(command[i])) != kOpenChannel[i]) return false;
  std::size_t amp = command.find(L'&', n);
  std::wstring raw = command.substr(n, amp == std::wstring::npos ? std::wstring::npos : amp - n);
  std::wstring decoded;
  if (raw.empty() || !lx::PercentDecodeUtf8(raw, decoded, true) || decoded.empty()) return false;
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
