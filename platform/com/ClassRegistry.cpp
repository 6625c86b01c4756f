/*
 * Keeps factories and absence marks in maps keyed by folded module name and class id, and creates
 * objects from them. Create looks up under the lock, runs the factory without it, then locks again
 * to log the attempt. A second map holds what was registered during loading, so RestoreLoaded can
 * bring that state back.
 */
#include "com/ClassRegistry.h"

#include <algorithm>
#include <cwctype>
#include <deque>
#include <map>
#include <mutex>
#include <set>

namespace lx::com {

namespace {
// How many attempts the record keeps.
constexpr std::size_t kKeptRequests = 4096;

// Both "C:\Bin\Player.DLL" and "player.dll" become "player.dll", so every lookup and mark must go
// through here to match.
std::wstring Fold(const std::wstring& s) {
  std::wstring r = s;
  for (auto& c : r) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  // A path names its module by the file name.
  auto p = r.find_last_of(L"\\/");
  return p == std::wstring::npos ? r : r.substr(p + 1);
}
}  // namespace

// The mutex guards every other field.
struct ClassRegistry::Impl {
  mutable std::mutex mutex;
  std::map<std::pair<std::wstring, CLSID>, ClassFactory> factories;
  std::set<std::wstring> absentModules;
  std::set<std::pair<std::wstring, CLSID>> absentClasses;
  std::deque<Request> requests;
  bool recording = true;
  // What the modules registered while they loaded.
  std::map<std::pair<std::wstring, CLSID>, ClassFactory> loaded;
  bool loading = true;
};

ClassRegistry::ClassRegistry() : m_impl(new Impl) {}

ClassRegistry& ClassRegistry::Instance() {
  // Never deleted, so static constructors and destructors elsewhere can use the registry at any
  // time.
  static ClassRegistry* registry = new ClassRegistry;
  return *registry;
}

void ClassRegistry::Register(const std::wstring& module, REFCLSID clsid, ClassFactory factory) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  auto key = std::make_pair(Fold(module), clsid);
  // emplace keeps the first factory of a key, while the assignment below lets the latest one win.
  // The copy must come before the move.
  if (m_impl->loading) m_impl->loaded.emplace(key, factory);
  m_impl->factories[key] = std::move(factory);
}

void ClassRegistry::Unregister(const std::wstring& module, REFCLSID clsid) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->factories.erase({Fold(module), clsid});
}

void ClassRegistry::SetModuleAbsent(const std::wstring& module, bool absent) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  // Marks leave the factories alone, so removing a mark makes the registered classes available
  // again.
  if (absent) m_impl->absentModules.insert(Fold(module));
  else m_impl->absentModules.erase(Fold(module));
}

void ClassRegistry::SetClassAbsent(const std::wstring& module, REFCLSID clsid, bool absent) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  if (absent) m_impl->absentClasses.insert({Fold(module), clsid});
  else m_impl->absentClasses.erase({Fold(module), clsid});
}

bool ClassRegistry::IsModulePresent(const std::wstring& module) const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  // A module that registered nothing also counts as present; only a mark makes it absent.
  return !m_impl->absentModules.count(Fold(module));
}

// An absent module gives E_FAIL, an absent or unregistered class REGDB_E_CLASSNOTREG, a null
// object E_OUTOFMEMORY; otherwise the result is that of QueryInterface. A null ppv returns before
// anything is recorded.
HRESULT ClassRegistry::Create(const std::wstring& module, REFCLSID clsid, REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  ClassFactory factory;
  HRESULT hr = S_OK;
  {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto key = std::make_pair(Fold(module), clsid);
    if (m_impl->absentModules.count(key.first)) hr = E_FAIL;
    else if (m_impl->absentClasses.count(key)) hr = REGDB_E_CLASSNOTREG;
    else {
      auto it = m_impl->factories.find(key);
      // Copied, so it stays callable if another thread unregisters the class once the lock is
      // gone.
      if (it == m_impl->factories.end()) hr = REGDB_E_CLASSNOTREG;
      else factory = it->second;
    }
  }
  if (SUCCEEDED(hr)) {
    // The factory runs outside the lock: it may create objects itself.
    IUnknown* obj = factory ? factory() : nullptr;
    if (!obj) hr = E_OUTOFMEMORY;
    else {
      hr = obj->QueryInterface(iid, ppv);
      // Drops the factory's reference: after a successful query the caller's own reference
      // remains, after a failed one the object can go.
      obj->Release();
    }
  }
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  if (!m_impl->recording) return hr;
  m_impl->requests.push_back({module, clsid, iid, hr});
  // A long session makes objects without end: the record keeps the latest.
  if (m_impl->requests.size() > kKeptRequests) m_impl->requests.pop_front();
  return hr;
}

std::vector<ClassRegistry::Request> ClassRegistry::Requests() const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return std::vector<Request>(m_impl->requests.begin(), m_impl->requests.end());
}

void ClassRegistry::ClearRequests() {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->requests.clear();
}

void ClassRegistry::SetRequestRecording(bool recording) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->recording = recording;
  if (!recording) m_impl->requests = {};
}

void ClassRegistry::Reset() {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  // Ends the loading phase for good; later registrations no longer enter the loaded map.
  m_impl->loading = false;
  m_impl->factories.clear();
  m_impl->absentModules.clear();
  m_impl->absentClasses.clear();
  m_impl->requests.clear();
}

void ClassRegistry::RestoreLoaded() {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  m_impl->loading = false;
  // A copy, so the loaded set can be restored any number of times.
  m_impl->factories = m_impl->loaded;
  m_impl->absentModules.clear();
  m_impl->absentClasses.clear();
  m_impl->requests.clear();
}

}  // namespace lx::com
