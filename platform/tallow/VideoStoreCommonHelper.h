#pragma once
// Process-wide caches of parsed attribute templates: the field list of a
// template text and the lookup-key list of an attribute query. Callers store
// lists and read them back; the helper never builds one itself.
#include <memory>
#include <string>
#include <vector>

class CVideoStoreCommonHelper {
 public:
  using StringList = std::shared_ptr<const std::vector<std::wstring>>;

  static CVideoStoreCommonHelper* GetInstance();

  // Null when nothing is stored under the template text.
  StringList GetCommonParseAttributeFieldListCache(const std::wstring& templateText);
  void SetCommonParseAttributeFieldListCache(const std::wstring& templateText, StringList list);

  // Null when nothing is stored under the four arguments.
  StringList GetCommonParseAttributeExCache(const std::wstring& name, const std::wstring& type, long templateNo,
                                            const std::wstring& controlName);
  void SetCommonParseAttributeExCache(const std::wstring& name, const std::wstring& type, long templateNo,
                                      const std::wstring& controlName, StringList list);

  // Number of lists stored so far (both caches); lets tests see that a list
  // is built once.
  std::size_t StoreCount() const;
  // Drops both caches (tests).
  void Reset();

 private:
  CVideoStoreCommonHelper();
  ~CVideoStoreCommonHelper();
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
