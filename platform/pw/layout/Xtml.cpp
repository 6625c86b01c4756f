// Host layout files: "@lumenkitxtml:File.xml|Name" and "platformxtml:File.xml|Name"
// references, read from the resource tree and built by the layout builder.
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "com/Text.h"
#include "pw/Pw.h"
#include "pw/Resources.h"
#include "pw/layout/LayoutBuilder.h"

namespace lx::plat {
namespace {

// Parsed layouts by file (path, size, time) and layout name: a file is parsed
// once until it changes.
using CacheKey = std::tuple<std::string, std::uintmax_t, std::int64_t, std::wstring>;
std::map<CacheKey, std::shared_ptr<const PwLayoutDesc>>& Cache() {
  static std::map<CacheKey, std::shared_ptr<const PwLayoutDesc>> cache;
  return cache;
}

std::shared_ptr<const PwLayoutDesc> LoadXtml(const std::wstring& file, const std::wstring& name) {
  std::string path = CResources::Instance().ResolvePath(file);
  if (path.empty()) return nullptr;
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  std::int64_t stamp = std::filesystem::last_write_time(path, ec).time_since_epoch().count();
  CacheKey key{path, size, stamp, name};
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  std::string text;
  if (!CResources::Instance().ReadResourceText(file, &text)) return nullptr;
  auto desc = std::make_shared<PwLayoutDesc>();
  std::string error;
  if (!ParsePwLayout(text, name, desc.get(), &error)) return nullptr;
  Cache().emplace(key, desc);
  return desc;
}

}  // namespace
}  // namespace lx::plat

namespace Util::Pw {

HRESULT RawCreatePwElementByXtml(LPCWSTR pszXtml, IPwElement** ppElement, IPwElement* pParent, LPCWSTR pszContext,
                                 LONG nReserved) {
  if (!ppElement) return E_POINTER;
  *ppElement = nullptr;
  if (!pszXtml) return E_INVALIDARG;
  std::wstring ref(pszXtml);
  std::size_t bar = ref.rfind(L'|');
  if (bar == std::wstring::npos || bar == 0 || bar + 1 == ref.size()) return E_INVALIDARG;
  std::shared_ptr<const lx::plat::PwLayoutDesc> desc = lx::plat::LoadXtml(ref.substr(0, bar), ref.substr(bar + 1));
  if (!desc) return E_FAIL;
  lx::plat::PwBuildResult result;
  bool ok = lx::plat::CreatePwLayout(*desc, pParent, &result);
  CComPtr<IPwElement> root = result.refs.empty() ? nullptr : result.refs[0];
  if (!ok) {
    // A host layout is built whole or not at all.
    if (root) root->Destroy();
    return E_FAIL;
  }
  *ppElement = root.Detach();
  return S_OK;
}

}  // namespace Util::Pw
