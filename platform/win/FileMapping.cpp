/*
 * Keeps file mappings as zeroed byte arrays in one locked table. Creating or opening a name yields
 * a new handle to a shared mapping, and mapping a view yields a pointer straight into its bytes.
 * Handles and views each own a share, so closing the last handle leaves a mapped view usable, and
 * the bytes go with the last owner.
 */
#include "win/FileMapping.h"

#include <unistd.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

struct Mapping {
  std::wstring name;
  std::vector<unsigned char> bytes;
};

// Handles and views hold the mapping; the name table holds it only while a
// handle or a view does.
struct MappingTable {
  std::mutex lock;
  std::map<std::wstring, std::weak_ptr<Mapping>> byName;
  std::map<HANDLE, std::shared_ptr<Mapping>> handles;
  // A multimap, since mapping the same offset twice gives the same address; each entry stands for
  // one view to unmap.
  std::multimap<const void*, std::shared_ptr<Mapping>> views;
  std::uintptr_t nextHandle = 0x5100;
};

MappingTable& Table() {
  static MappingTable* table = new MappingTable();
  return *table;
}

HANDLE NewHandleLocked(MappingTable& t, std::shared_ptr<Mapping> mapping) {
  // Counts up before use, so the first handle is 0x5104 and a closed handle's value isn't given
  // out again. Two opens of one name get different handles, each to be closed by itself.
  HANDLE h = reinterpret_cast<HANDLE>(t.nextHandle += 4);
  t.handles[h] = std::move(mapping);
  return h;
}

std::atomic<DWORD> g_processIdOverride{0};

}  // namespace

HANDLE CreateFileMappingW(HANDLE hFile, void*, DWORD, DWORD dwSizeHigh, DWORD dwSizeLow, LPCWSTR lpName) {
  if (hFile != INVALID_HANDLE_VALUE || dwSizeHigh != 0 || dwSizeLow == 0) return nullptr;
  MappingTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  std::wstring name = lpName ? lpName : L"";
  if (!name.empty()) {
    auto it = t.byName.find(name);
    if (it != t.byName.end()) {
      // The lock fails when the last owner has gone; a new mapping is then made and replaces the
      // stale name entry below.
      if (auto existing = it->second.lock()) return NewHandleLocked(t, existing);
    }
  }
  auto mapping = std::make_shared<Mapping>();
  mapping->name = name;
  // The array must not be resized after this: views point into it.
  mapping->bytes.assign(dwSizeLow, 0);
  if (!name.empty()) t.byName[name] = mapping;
  return NewHandleLocked(t, mapping);
}

HANDLE OpenFileMappingW(DWORD, BOOL, LPCWSTR lpName) {
  if (!lpName || !*lpName) return nullptr;
  MappingTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.byName.find(lpName);
  if (it == t.byName.end()) return nullptr;
  auto mapping = it->second.lock();
  if (!mapping) {
    t.byName.erase(it);
    return nullptr;
  }
  return NewHandleLocked(t, mapping);
}

void* MapViewOfFile(HANDLE hMapping, DWORD, DWORD dwOffsetHigh, DWORD dwOffsetLow, std::size_t dwBytes) {
  MappingTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.handles.find(hMapping);
  if (it == t.handles.end() || dwOffsetHigh != 0) return nullptr;
  Mapping& m = *it->second;
  // With 100 bytes and offset 60, a request for 40 passes and one for 41 gives null.
  if (dwOffsetLow > m.bytes.size() || (dwBytes != 0 && dwOffsetLow + dwBytes > m.bytes.size())) return nullptr;
  void* view = m.bytes.data() + dwOffsetLow;
  t.views.emplace(view, it->second);
  return view;
}

BOOL UnmapViewOfFile(const void* pView) {
  MappingTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.views.find(pView);
  if (it == t.views.end()) return FALSE;
  // Erases by iterator, not by key, so that one call drops one view even when others share the
  // address.
  t.views.erase(it);
  return TRUE;
}

BOOL CloseHandle(HANDLE hObject) {
  MappingTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.handles.erase(hObject) ? TRUE : FALSE;
}

DWORD GetCurrentProcessId() {
  DWORD id = g_processIdOverride.load();
  return id ? id : static_cast<DWORD>(::getpid());
}

namespace lx::plat {
void ResetFileMappingNames() {
  MappingTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  // Creating a forgotten name again makes a second mapping, separate from the one that open
  // handles and views still hold.
  t.byName.clear();
}

std::size_t LiveFileMappings() {
  MappingTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  // A set of addresses, so a mapping with two handles and a view counts once.
  std::set<const Mapping*> live;
  for (const auto& [h, m] : t.handles) live.insert(m.get());
  for (const auto& [v, m] : t.views) live.insert(m.get());
  return live.size();
}

void SetCurrentProcessIdOverride(DWORD dwId) { g_processIdOverride.store(dwId); }
}  // namespace lx::plat
