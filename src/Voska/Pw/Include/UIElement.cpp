/*
 * Finds layouts by name in a table of XML texts and builds element trees from them. The table is
 * scanned for names once, at first use, and a layout is parsed when it is first asked for; the
 * outcome, good or bad, stays in one shared index. A layout element looks up its description
 * there, builds the tree and keeps the referenced elements by position.
 */
#include "UIElement.h"

#include <map>

#include "com/Text.h"
#include "pw/layout/LayoutBuilder.h"

namespace lx_layouts {
struct Entry {
  const char* path;
  const char* xml;
};
extern const Entry g_entries[];
extern const std::size_t g_count;
}  // namespace lx_layouts

namespace lx_meta::pw {
namespace {

struct EmbeddedLayout {
  std::size_t nEntry = 0;
  bool bParsed = false;
  std::unique_ptr<lx::plat::PwLayoutDesc> desc;  // null when it does not parse
};

struct EmbeddedIndex {
  std::map<std::wstring, EmbeddedLayout> layouts;
  std::vector<std::wstring> order;
  std::vector<std::string> problems;
};

EmbeddedIndex& Index() {
  static EmbeddedIndex index = [] {
    EmbeddedIndex idx;
    for (std::size_t i = 0; i < lx_layouts::g_count; ++i) {
      const lx_layouts::Entry& e = lx_layouts::g_entries[i];
      if (!e.xml) continue;
      std::vector<std::wstring> names = lx::plat::ListPwLayouts(e.xml);
      if (names.empty()) idx.problems.push_back(std::string(e.path) + ": no layout in the file");
      for (const std::wstring& name : names) {
        // The first definition wins: if entries 0 and 2 both name a layout "Main", nEntry stays 0
        // and entry 2 only adds a line to the problems.
        if (idx.layouts.count(name)) {
          idx.problems.push_back(std::string(e.path) + ": layout '" + lx::WideToUtf8(name) + "' defined twice");
          continue;
        }
        idx.layouts[name].nEntry = i;
        idx.order.push_back(name);
      }
    }
    return idx;
  }();
  return index;
}

}  // namespace

const lx::plat::PwLayoutDesc* FindEmbeddedLayout(std::wstring_view name) {
  EmbeddedIndex& idx = Index();
  auto it = idx.layouts.find(std::wstring(name));
  if (it == idx.layouts.end()) return nullptr;
  EmbeddedLayout& layout = it->second;
  if (!layout.bParsed) {
    // Set before parsing, so a layout that fails is not parsed again and its error is listed once;
    // later calls answer nullptr.
    layout.bParsed = true;
    const lx_layouts::Entry& e = lx_layouts::g_entries[layout.nEntry];
    auto desc = std::make_unique<lx::plat::PwLayoutDesc>();
    std::string error;
    if (lx::plat::ParsePwLayout(e.xml, name, desc.get(), &error))
      layout.desc = std::move(desc);
    else
      idx.problems.push_back(std::string(e.path) + ": " + error);
  }
  return layout.desc.get();
}

std::vector<std::string> EmbeddedLayoutProblems() {
  // Parses what has not been parsed yet, since those errors are only known then. This adds to
  // problems, not to order, so the list being walked stays unchanged.
  for (const std::wstring& name : Index().order) FindEmbeddedLayout(name);
  return Index().problems;
}

std::vector<std::wstring> EmbeddedLayoutNames() { return Index().order; }

UILayoutElement::UILayoutElement(const wchar_t* pszLayout, std::size_t nRefs)
    : m_pszLayout(pszLayout), m_nRefs(nRefs) {}

int UILayoutElement::Create(IPwElement* pParent) {
  return lx::plat::RunPwLayoutCreate(pParent, [&] { return _BuildLayout(pParent) != 0; }) ? 1 : 0;
}

int UILayoutElement::BuildEmbeddedLayout(IPwElement* pParent) {
  // Each call builds a tree of its own; the references then name the newest.
  const lx::plat::PwLayoutDesc* desc = FindEmbeddedLayout(m_pszLayout);
  // The class and its description must agree on the kept elements.
  if (!desc || desc->refNames.size() != m_nRefs) return 0;
  // The references are handed over even when the build fails, and one refused element does not
  // stop the rest; either way the answer is 0.
  lx::plat::PwBuildResult result;
  bool ok = lx::plat::BuildPwLayout(*desc, pParent, &result);
  // An element not of its reference's kind is not one the class knows.
  for (std::size_t i = 0; i < m_nRefs && i < result.refs.size(); ++i)
    if (!_KeepElement(i, result.refs[i])) ok = false;
  return ok ? 1 : 0;
}

IPwElement* UILayoutElement::GetRoot() { return GetElement(0); }

IPwElement* UILayoutElement::GetElement(std::size_t nIndex) const {
  return nIndex < m_nRefs ? _KeptElement(nIndex) : nullptr;
}

void UILayoutElement::ReleaseElement(std::size_t nIndex) {
  if (nIndex < m_nRefs) _KeepElement(nIndex, nullptr);
}

// The object must come from new, and nothing may touch it after this call.
void UILayoutElement::Destroy() { delete this; }

}  // namespace lx_meta::pw
