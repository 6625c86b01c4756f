#include "Browser/WebkitContextMenu.h"

#include <cwctype>

#include "Browser/SystemStart.h"
#include "mivobase/MivoBase.h"

namespace {

constexpr LONG kLink = 0x04, kMedia = 0x08, kSelection = 0x10, kEditable = 0x20;
constexpr LONG kCanCut = 0x04, kCanCopy = 0x08, kCanPaste = 0x10, kCanSelectAll = 0x40;

std::wstring Upper(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
  return s;
}

std::wstring AfterLast(const std::wstring& url, wchar_t c) {
  const std::size_t at = url.rfind(c);
  return at == std::wstring::npos ? url : url.substr(at + 1);
}

}  // namespace

std::vector<ContextMenuItem> BuildContextMenuItems(const ContextMenuFacts& f) {
  if (f.typeFlags & kEditable)
    return {{L"Cut", L"剪切", (f.editStateFlags & kCanCut) != 0},
            {L"Copy", L"复制", (f.editStateFlags & kCanCopy) != 0},
            {L"Paste", L"粘贴", (f.editStateFlags & kCanPaste) != 0},
            {L"SelectAll", L"全部选择", (f.editStateFlags & kCanSelectAll) != 0}};
  if (f.typeFlags & kSelection) return {{L"Copy", L"复制", true}};
  std::vector<ContextMenuItem> items = {{L"Reload", L"重新载入"}, {}, {L"PageSource", L"查看网页源码"},
                                        {L"CleanCache", L"清空缓存"}};
  if (f.devTools) items.push_back({L"ShowDevTools", L"开发者工具"});
  items.push_back({});
  items.push_back({L"PageInfo", L"查看网页信息"});
  if ((f.typeFlags & kMedia) && f.mediaStateType == 0 && !f.sourceUrl.empty())
    items.push_back({L"ImageUrl", L"查看图片地址"});
  else if ((f.typeFlags & kLink) && !f.linkUrl.empty() && f.linkUrl != L"about:blank")
    items.push_back({L"LinkUrl", L"查看链接地址"});
  return items;
}

bool IsDevToolsAvailable() {
  static int DevToolsAvailability = -1;
  if (DevToolsAvailability < 0) {
    const CString folder = base::GetExeFolder();
    DevToolsAvailability = IsExistingFile((folder + L"devtools_resources.pak").GetString()) &&
                                   IsExistingFile((folder + L"Dvorn.exe").GetString())
                               ? 1
                               : 0;
  }
  return DevToolsAvailability == 1;
}

std::vector<std::wstring> PagePropertyTexts(const std::wstring& url, const std::wstring& created,
                                            const std::wstring& modified) {
  return {L"405=属性", L"406=HyperText Transfer Protocol", L"407=Chrome HTML Document", L"408=未加密", L"409=" + url,
          L"410=不可用", L"411=" + created, L"412=" + modified};
}

std::vector<std::wstring> ImagePropertyTexts(const std::wstring& url, const std::wstring& created,
                                             const std::wstring& modified) {
  const std::size_t dot = url.rfind(L'.');
  const std::wstring type = dot == std::wstring::npos ? L"图像" : Upper(url.substr(dot + 1)) + L" 图像";
  return {L"420=" + AfterLast(url, L'/'), L"421=HyperText Transfer Protocol", L"422=" + type, L"423=" + url,
          L"425=" + created, L"426=" + modified};
}

std::vector<std::wstring> LinkPropertyTexts(const std::wstring& url) {
  std::wstring protocol;
  if (url.rfind(L"http", 0) == 0) {
    protocol = L"HyperText Transfer Protocol";
  } else {
    const std::size_t colon = url.find(L':');
    protocol = (colon == std::wstring::npos ? std::wstring() : Upper(url.substr(0, colon))) + L" 协议";
  }
  std::wstring type;
  const std::size_t dot = url.rfind(L'.');
  if (url.empty()) {
    type = L"文件";
  } else if (url.find(L".htm") != std::wstring::npos) {
    type = L"Chrome HTML Document";
  } else if (dot == std::wstring::npos) {
    type = L"文件";
  } else {
    const std::wstring tail = Upper(url.substr(dot));
    if (tail.find(L".COM") != std::wstring::npos || tail.find(L".NET") != std::wstring::npos ||
        tail.find(L".CN") != std::wstring::npos || tail.find(L".ORG") != std::wstring::npos)
      type = L"Chrome HTML Document";
    else
      type = Upper(url.substr(dot + 1)) + L" 文件";
  }
  return {L"430=" + AfterLast(url, L'/'), L"431=" + protocol, L"432=" + type, L"433=" + url};
}
