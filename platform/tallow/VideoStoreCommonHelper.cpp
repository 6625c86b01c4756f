/*
 * Stores parsed lists in two maps, one keyed by template text and one by the four values of an
 * attribute query. Callers look a list up, build it on a miss and store it. One mutex covers both
 * maps and the store counter, but it is not held between a lookup and the store that follows. Two
 * threads may therefore build the same list, and the later store wins.
 */
#include "tallow/VideoStoreCommonHelper.h"

#include <map>
#include <mutex>
#include <tuple>

struct CVideoStoreCommonHelper::Impl {
  mutable std::mutex lock;
  std::map<std::wstring, StringList> fieldLists;
  // Keyed by the four values themselves, so no two argument sets share a key.
  std::map<std::tuple<std::wstring, std::wstring, long, std::wstring>, StringList> keyLists;
  std::size_t stores = 0;
};

CVideoStoreCommonHelper::CVideoStoreCommonHelper() : m_impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
CVideoStoreCommonHelper::~CVideoStoreCommonHelper() = default;

CVideoStoreCommonHelper* CVideoStoreCommonHelper::GetInstance() {
  static CVideoStoreCommonHelper* instance = new CVideoStoreCommonHelper();
  return instance;
}

CVideoStoreCommonHelper::StringList CVideoStoreCommonHelper::GetCommonParseAttributeFieldListCache(
    const std::wstring& templateText) {
  std::lock_guard<std::mutex> guard(m_impl->lock);
  auto it = m_impl->fieldLists.find(templateText);
  // The returned shared_ptr keeps the list alive after the entry is replaced or Reset clears the
  // maps.
  return it == m_impl->fieldLists.end() ? nullptr : it->second;
}

void CVideoStoreCommonHelper::SetCommonParseAttributeFieldListCache(const std::wstring& templateText,
                                                                    StringList list) {
  std::lock_guard<std::mutex> guard(m_impl->lock);
  m_impl->fieldLists[templateText] = std::move(list);
  // Counts every store, also one that replaces an entry: storing twice under the same text leaves
  // one entry and adds two.
  ++m_impl->stores;
}

CVideoStoreCommonHelper::StringList CVideoStoreCommonHelper::GetCommonParseAttributeExCache(
    const std::wstring& name, const std::wstring& type, long templateNo, const std::wstring& controlName) {
  std::lock_guard<std::mutex> guard(m_impl->lock);
  auto it = m_impl->keyLists.find(std::make_tuple(name, type, templateNo, controlName));
  return it == m_impl->keyLists.end() ? nullptr : it->second;
}

void CVideoStoreCommonHelper::SetCommonParseAttributeExCache(const std::wstring& name, const std::wstring& type,
                                                             long templateNo, const std::wstring& controlName,
                                                             StringList list) {
  std::lock_guard<std::mutex> guard(m_impl->lock);
  m_impl->keyLists[std::make_tuple(name, type, templateNo, controlName)] = std::move(list);
  ++m_impl->stores;
}

std::size_t CVideoStoreCommonHelper::StoreCount() const {
  std::lock_guard<std::mutex> guard(m_impl->lock);
  return m_impl->stores;
}

void CVideoStoreCommonHelper::Reset() {
  std::lock_guard<std::mutex> guard(m_impl->lock);
  m_impl->fieldLists.clear();
  m_impl->keyLists.clear();
  m_impl->stores = 0;
}
