/*
 * Plays the module loader from a table of records instead of loading any file. Registering an
 * export or setting a state creates a record under the bare, lower-case file name; lookups and
 * loads find only names recorded this way. A handle is the address of its record, so records are
 * never erased, not even by a reset. One mutex guards the table and the host's path.
 */
#include "win/Modules.h"

#include <unistd.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "com/Text.h"

namespace {

struct ModuleRecord {
  std::map<std::string, FARPROC> exports;
  // Hides exports without removing them, so a hidden one comes back with its address when its name
  // is taken out.
  std::set<std::string> absentExports;
  bool absent = false;
  bool loaded = true;
  // Loaded by LoadLibraryW, not already there: the last FreeLibrary unloads.
  bool loadedByLoader = false;
  // LoadLibraryW calls not yet matched by FreeLibrary.
  int loads = 0;
};

struct Modules {
  std::mutex mutex;
  // unique_ptr keeps every record at one address: the handle is its address.
  std::map<std::wstring, std::unique_ptr<ModuleRecord>> records;
  std::wstring exePath;
};

Modules& State() {
  static Modules* modules = new Modules();
  return *modules;
}

// Drops the folder and the case, so "C:\Bin\Foo.DLL" and "foo.dll" name one record. The extension
// is kept: "foo" is a different one.
std::wstring FileKey(LPCWSTR name) {
  std::wstring s = name ? name : L"";
  const auto slash = s.find_last_of(L"\\/");
  if (slash != std::wstring::npos) s = s.substr(slash + 1);
  std::transform(s.begin(), s.end(), s.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return s;
}

// A record made here starts present and loaded, so the first registration or setting for a module
// is enough for GetModuleHandleW to find it, unless that setting says otherwise.
ModuleRecord& RecordOf(Modules& m, const std::wstring& key) {
  auto& slot = m.records[key];
  if (!slot) slot = std::make_unique<ModuleRecord>();
  return *slot;
}

HMODULE HandleOf(ModuleRecord& r) { return reinterpret_cast<HMODULE>(&r); }

// Compares addresses and never follows the handle, so an unknown or null one just finds nothing.
ModuleRecord* FromHandle(Modules& m, HMODULE h) {
  for (auto& [key, r] : m.records)
    if (HandleOf(*r) == h) return r.get();
  return nullptr;
}

std::wstring DefaultExePath() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return L"";
  // readlink writes no terminating NUL, so the text is built from the returned length.
  std::wstring path = lx::Utf8ToWide(std::string(buf, static_cast<std::size_t>(n)));
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

}  // namespace

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  if (!moduleName) return nullptr;
  auto& m = State();
  std::lock_guard lock(m.mutex);
  auto it = m.records.find(FileKey(moduleName));
  if (it == m.records.end() || it->second->absent || !it->second->loaded) return nullptr;
  return HandleOf(*it->second);
}

HMODULE LoadLibraryW(LPCWSTR fileName) {
  if (!fileName || !*fileName) return nullptr;
  auto& m = State();
  std::lock_guard lock(m.mutex);
  auto it = m.records.find(FileKey(fileName));
  if (it == m.records.end() || it->second->absent) return nullptr;
  // Marks the record only if this call is what loads it. A module set as not loaded and then
  // loaded twice has a count of 2, and the second FreeLibrary unloads it; one that was already
  // there stays loaded at count 0.
  if (!it->second->loaded) it->second->loadedByLoader = true;
  it->second->loaded = true;
  ++it->second->loads;
  return HandleOf(*it->second);
}

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (!fileName) return nullptr;
  const std::wstring wide = lx::Utf8ToWide(fileName);
  return LoadLibraryW(wide.c_str());
}

BOOL FreeLibrary(HMODULE module) {
  auto& m = State();
  std::lock_guard lock(m.mutex);
  ModuleRecord* r = FromHandle(m, module);
  if (!r) return FALSE;
  // At count 0 nothing is decremented, and the call still succeeds for a known module.
  if (r->loads > 0 && --r->loads == 0 && r->loadedByLoader) {
    r->loaded = false;
    r->loadedByLoader = false;
  }
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  if (!module || !procName) return nullptr;
  auto& m = State();
  std::lock_guard lock(m.mutex);
  ModuleRecord* r = FromHandle(m, module);
  if (!r || r->absent) return nullptr;
  if (r->absentExports.count(procName)) return nullptr;
  auto it = r->exports.find(procName);
  return it == r->exports.end() ? nullptr : it->second;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  auto& m = State();
  std::wstring path;
  {
    std::lock_guard lock(m.mutex);
    // A null module means the host program. Any other gives its record's key, so the answer is a
    // lower-case file name without a folder.
    if (module) {
      ModuleRecord* r = FromHandle(m, module);
      if (!r) return 0;
      for (auto& [key, rec] : m.records)
        if (rec.get() == r) path = key;
    } else {
      path = m.exePath.empty() ? DefaultExePath() : m.exePath;
    }
  }
  // Like the host: the text is cut to the buffer and always terminated.
  const DWORD n = static_cast<DWORD>(std::min<std::size_t>(path.size(), size - 1));
  // For "a.dll" and a size of 4, "a.d" is copied and 3 returned; the count leaves out the
  // terminator.
  std::copy_n(path.begin(), n, buffer);
  buffer[n] = L'\0';
  return n;
}

namespace lx::plat {

void RegisterModuleExport(const std::wstring& module, const std::string& procName, FARPROC proc) {
  auto& m = State();
  std::lock_guard lock(m.mutex);
  RecordOf(m, FileKey(module.c_str())).exports[procName] = proc;
}

void SetModuleFileAbsent(const std::wstring& module, bool absent) {
  auto& m = State();
  std::lock_guard lock(m.mutex);
  RecordOf(m, FileKey(module.c_str())).absent = absent;
}

void SetModuleLoaded(const std::wstring& module, bool loaded) {
  auto& m = State();
  std::lock_guard lock(m.mutex);
  // Leaves the load count alone.
  RecordOf(m, FileKey(module.c_str())).loaded = loaded;
}

void SetModuleExportAbsent(const std::wstring& module, const std::string& procName, bool absent) {
  auto& m = State();
  std::lock_guard lock(m.mutex);
  auto& names = RecordOf(m, FileKey(module.c_str())).absentExports;
  if (absent)
    names.insert(procName);
  else
    names.erase(procName);
}

int ModuleLoadCount(const std::wstring& module) {
  auto& m = State();
  std::lock_guard lock(m.mutex);
  auto it = m.records.find(FileKey(module.c_str()));
  return it == m.records.end() ? 0 : it->second->loads;
}

void ResetModules() {
  auto& m = State();
  std::lock_guard lock(m.mutex);
  // Exports stay registered and handles stay valid; only the states and counts return to their
  // defaults.
  for (auto& [key, r] : m.records) {
    r->absent = false;
    r->absentExports.clear();
    r->loaded = true;
    r->loadedByLoader = false;
    r->loads = 0;
  }
  // An empty path makes GetModuleFileNameW read the running program's own path again.
  m.exePath.clear();
}

void SetHostExecutablePath(const std::wstring& path) {
  auto& m = State();
  std::lock_guard lock(m.mutex);
  m.exePath = path;
}

}  // namespace lx::plat
