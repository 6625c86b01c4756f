#include "CommandRouter.h"

#include <cwctype>
#include <string_view>

#include "VideoStoreInterface.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "mivobase/MivoBase.h"

namespace lx::host {
namespace {

// Kept in lower case, because the comparisons lower only the command's side.
constexpr wchar_t kOpenChannel[] = L"mivo://openchannel/tab=";
constexpr wchar_t kOpenNewFeedsTagPage[] = L"mivo://opennewfeedstagpage/";

bool StartsWithNoCase(const std::wstring& text, const wchar_t* lowerPrefix, std::size_t n) {
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<wchar_t>(std::towlower(text[i])) != lowerPrefix[i]) return false;
  return true;
}

}  // namespace

bool ParseOpenNewFeedsTagPage(const std::wstring& command, std::wstring& tagId, std::wstring& tagName) {
  const std::size_t n = sizeof(kOpenNewFeedsTagPage) / sizeof(wchar_t) - 1;
  if (!StartsWithNoCase(command, kOpenNewFeedsTagPage, n)) return false;
  std::wstring id, name;
  bool bId = false, bName = false;
  bool bBad = false;
  // The walk cannot be stopped from inside, so bBad makes it pass over the rest. A value that does
  // not decode spoils the command even under a key that is not used. Keys must match in case, and
  // a repeated key takes its last value.
  base::ForEachKeyValue(std::wstring_view(command).substr(n), [&](std::wstring_view key, std::wstring_view raw) {
    if (bBad) return;
    std::wstring decoded;
    if (!lx::PercentDecodeUtf8(std::wstring(raw), decoded, true)) {
      bBad = true;
      return;
    }
    if (key == L"tagid") { id = decoded; bId = true; }
    if (key == L"tagname") { name = decoded; bName = true; }
  });
  if (bBad) return false;
  if (!bId || !bName || id.empty() || name.empty()) return false;
  tagId = id;
  tagName = name;
  return true;
}

bool ParseOpenChannelTab(const std::wstring& command, std::wstring& tab) {
  const std::size_t n = sizeof(kOpenChannel) / sizeof(wchar_t) - 1;
  if (command.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<wchar_t>(std::towlower(command[i])) != kOpenChannel[i]) return false;
  // The cut comes before the decoding: "news&x=1" gives "news", while a "%26" inside the id
  // becomes '&' without ending it.
  std::size_t amp = command.find(L'&', n);
  std::wstring raw = command.substr(n, amp == std::wstring::npos ? std::wstring::npos : amp - n);
  std::wstring decoded;
  if (raw.empty() || !lx::PercentDecodeUtf8(raw, decoded, true) || decoded.empty()) return false;
  tab = decoded;
  return true;
}

bool CCommandRouter::Run(const std::wstring& command) {
  std::wstring tab, tagId, tagName;
  if (m_pModel && ParseOpenNewFeedsTagPage(command, tagId, tagName)) {
    lx::plat::UiLoop::Instance().Post([this, tagId, tagName] {
      if (m_pModel) m_pModel->OpenNewFeedsTagPage(tagId.c_str(), tagName.c_str());
    });
    return true;
  }
  if (!m_pModel || !ParseOpenChannelTab(command, tab)) return false;
  // The host answers on the next turn of the loop, never inside the
  // plug-in's own call (a tab click is still being handled then).
  // Opening a channel closes the pages shown over the store first, so that
  // the channel's page can show.
  lx::plat::UiLoop::Instance().Post([this, tab] {
    if (!m_pModel) return;
    m_pModel->HideTagPages(TRUE);
    m_pModel->SelectTabByName(tab.c_str(), L"", L"");
  });
  return true;
}

}  // namespace lx::host
