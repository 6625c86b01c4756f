/*
 * Holds one dynamically loaded library and looks up functions in it. Load first closes the library
 * loaded before, and addresses got from Resolve are valid only until Unload, which the destructor
 * also runs.
 */
#include "PluginLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

namespace lx::host {

bool CPluginLibrary::Load(const std::string& path, std::string& error) {
  Unload();
  // Clears an older message, so the one read after a failure belongs to this call.
  dlerror();
  // RTLD_NOW makes a missing function fail here and not at its first call.
  m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_handle) {
    const char* why = dlerror();
    error = why ? why : ("cannot load " + path);
    return false;
  }
  m_path = path;
  return true;
}

void* CPluginLibrary::Resolve(const char* name, std::string& error) const {
  if (!m_handle) {
    error = "no library loaded";
    return nullptr;
  }
  dlerror();
  void* sym = dlsym(m_handle, name);
  if (!sym) {
    const char* why = dlerror();
    error = why ? why : (std::string(name) + " is not exported");
  }
  return sym;
}

void CPluginLibrary::Unload() {
  if (m_handle) dlclose(m_handle);
  m_handle = nullptr;
  m_path.clear();
}

std::string ExecutableDir() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  // readlink writes no closing zero, so its result gives the length.
  std::string exe(buf.data(), static_cast<std::size_t>(n));
  auto slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

}  // namespace lx::host
