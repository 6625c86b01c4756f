// The cache of decoded pictures: one entry per (file, painted size), the
// least recently used dropped first once the bytes pass the bound. Pictures
// in use stay alive through their references after they leave the cache.
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>

#include "basalt/UiLoop.h"
#include "com/FileBytes.h"
#include "com/Text.h"
#include "pw/PwPictures.h"
#include "pw/Resources.h"

namespace lx::plat {
namespace {

using Key = std::tuple<std::string, int, int>;

struct Cache {
  std::list<std::pair<Key, PwPictureRef>> lru;  // most recent first
  std::map<Key, std::list<std::pair<Key, PwPictureRef>>::iterator> index;
  std::size_t nBytes = 0;
  std::size_t nLimit = 64u << 20;
  std::vector<PwPictureFailure> failures;
  std::map<Key, bool> failed;  // missing pictures are not read again
  // Names resolved under the resource root strPathsRoot, so that a picture
  // asked for on every frame is not searched for each time; an empty path:
  // a resource name that is not in the tree.
  std::string strPathsRoot;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::wstring_view s) const { return std::hash<std::wstring_view>()(s); }
  };
  std::unordered_map<std::wstring, std::string, NameHash, std::equal_to<>> paths;
};

Cache& TheCache() {
  static auto* c = new Cache();
  return *c;
}

void Trim(Cache& c) {
  while (c.nBytes > c.nLimit && !c.lru.empty()) {
    auto& last = c.lru.back();
    c.nBytes -= last.second->Bytes();
    c.index.erase(last.first);
    c.lru.pop_back();
  }
}

std::function<void(const PwPictureFailure&)>& FailureHook() {
  static auto* hook = new std::function<void(const PwPictureFailure&)>();
  return *hook;
}

void Record(Cache& c, std::wstring_view name, const std::string& reason) {
  for (const PwPictureFailure& f : c.failures)
    if (f.strName == name && f.strReason == reason) return;
  c.failures.push_back(PwPictureFailure{std::wstring(name), reason});
  if (FailureHook()) FailureHook()(c.failures.back());
}

bool ReadWhole(const std::string& path, std::string* pOut, std::string* pError) {
  const lx::FileRead read = lx::ReadFileBytes(path, *pOut, kMaxPictureFileBytes);
  if (!read) *pError = read.why.starts_with("larger than") ? "file too large" : "unreadable";
  return static_cast<bool>(read);
}

const bool g_resetHooked = (UiLoop::Instance().AddResetHook([] {
  PwClearPictures();
  TheCache().nLimit = 64u << 20;
}), true);

}  // namespace

PwPictureRef PwLoadPicture(std::wstring_view name, int cxWant, int cyWant) {
  if (name.empty()) return nullptr;
  Cache& c = TheCache();
  CResources& res = CResources::Instance();
  if (c.strPathsRoot != res.Root()) {
    c.paths.clear();
    c.strPathsRoot = res.Root();
  }
  std::string path;
  if (auto known = c.paths.find(name); known != c.paths.end()) {
    path = known->second;
  } else {
    path = res.ResolvePath(name);
    // Downloaded pictures come as file paths, relative ones to the process's
    // folder; such a file may come later, so only finding it is kept.
    const bool bFile = name.find(L':') == std::wstring::npos;
    if (path.empty() && bFile) {
      std::error_code ec;
      const std::string file = lx::WideToUtf8(name);
      if (std::filesystem::is_regular_file(file, ec)) path = file;
    }
    if (!path.empty() || !bFile) c.paths.emplace(name, path);
  }
  if (path.empty()) {
    Record(c, name, "not found");
    return nullptr;
  }
  if (cxWant <= 0 || cyWant <= 0) cxWant = cyWant = 0;
  const Key key{path, cxWant, cyWant};
  if (auto it = c.index.find(key); it != c.index.end()) {
    c.lru.splice(c.lru.begin(), c.lru, it->second);
    return it->second->second;
  }
  if (c.failed.count(key)) return nullptr;
  std::string bytes, error;
  PwPictureRef picture;
  if (ReadWhole(path, &bytes, &error)) picture = PwDecodePicture(bytes, cxWant, cyWant, &error);
  if (!picture) {
    c.failed[key] = true;
    Record(c, name, error);
    return nullptr;
  }
  c.lru.emplace_front(key, picture);
  c.index[key] = c.lru.begin();
  c.nBytes += picture->Bytes();
  Trim(c);
  return picture;
}

const std::vector<PwPictureFailure>& PwPictureFailures() { return TheCache().failures; }
void PwSetPictureFailureHook(std::function<void(const PwPictureFailure&)> hook) { FailureHook() = std::move(hook); }
std::size_t PwPictureCacheBytes() { return TheCache().nBytes; }
std::size_t PwPictureCacheCount() { return TheCache().lru.size(); }

void PwSetPictureCacheLimit(std::size_t nBytes) {
  Cache& c = TheCache();
  c.nLimit = nBytes;
  Trim(c);
}

void PwClearPictures() {
  Cache& c = TheCache();
  c.lru.clear();
  c.index.clear();
  c.nBytes = 0;
  c.failures.clear();
  c.failed.clear();
  c.paths.clear();
}

}  // namespace lx::plat
