#pragma once
// The plug-in as the host sees it: a shared library with two exports.
#include <string>

namespace lx::host {

class CPluginLibrary {
 public:
  CPluginLibrary() = default;
  CPluginLibrary(const CPluginLibrary&) = delete;
  CPluginLibrary& operator=(const CPluginLibrary&) = delete;
  ~CPluginLibrary() { Unload(); }

  // False with the loader's message when the library cannot be loaded.
  bool Load(const std::string& path, std::string& error);
  // The address of an exported function; null with a message when absent.
  void* Resolve(const char* name, std::string& error) const;
  void Unload();
  bool IsLoaded() const { return m_handle != nullptr; }
  const std::string& Path() const { return m_path; }

 private:
  void* m_handle = nullptr;
  std::string m_path;
};

// The folder of the running executable ("" when it cannot be told).
std::string ExecutableDir();

}  // namespace lx::host
