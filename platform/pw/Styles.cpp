/*
 * Reads the style sheet into lists of settings and applies a named list to an element. The sheet
 * loads on the first search, and a new one replaces it only after parsing whole. While a layout
 * description is being applied, a scope object records the element and its settings in
 * g_described; ApplyPwStyle consults that record and leaves out what the description sets itself.
 */
#include "pw/Styles.h"

#include <pugixml.hpp>

#include "com/Text.h"
#include "pw/PwNode.h"
#include "pw/Resources.h"
#include "pw/layout/LayoutBuilder.h"

namespace lx::plat {

namespace {

// The element whose description the builder is applying (UI thread only).
CPwDescribedElement::Described g_described;

// Settings that set the same thing: one state's caption colour is part of
// the caption colours; numbered settings by their number.
bool SetsTheSame(const PwSetting& a, const PwSetting& b) {
  // Both caption colour operations count as one kind, so a description that colours a single state
  // keeps out all caption colours of the style.
  auto kind = [](PwSettingOp op) { return op == PwSettingOp::CaptionColor ? PwSettingOp::CaptionColors : op; };
  if (kind(a.op) != kind(b.op)) return false;
  return a.op != PwSettingOp::Slot || a.slot.nSlot == b.slot.nSlot;
}

bool IsDescribed(IPwElement* pElement) {
  if (!g_described.pSettings) return false;
  if (pElement == g_described.pElement) return true;
  // The same element may arrive through another interface pointer; its node still identifies it.
  return g_described.pNode && NodeOf(pElement) == g_described.pNode;
}

// Call only after IsDescribed returned true, as pSettings is null outside a scope. Style entries
// are passed over, so the description's own style does not block one set within a style.
bool DescriptionSets(const PwSetting& s) {
  for (const PwSetting& own : *g_described.pSettings)
    if (own.op != PwSettingOp::Style && SetsTheSame(own, s)) return true;
  return false;
}

}  // namespace

CPwDescribedElement::CPwDescribedElement(IPwElement* pElement, const std::vector<PwSetting>& settings)
    : m_outer(g_described) {
  // Keeps a pointer to settings, so the vector must outlive this scope.
  g_described = {pElement, NodeOf(pElement), &settings};
}

CPwDescribedElement::~CPwDescribedElement() { g_described = m_outer; }

CStyles& CStyles::Instance() {
  static CStyles instance;
  return instance;
}

void CStyles::_EnsureLoaded() {
  if (m_bLoaded) return;
  // Set before reading, so a missing or bad sheet is not tried again on each search, only after
  // Reset.
  m_bLoaded = true;
  std::string text;
  if (!CResources::Instance().ReadResourceText(L"platformres:styles.xml", &text)) {
    m_strLoadError = "no style sheet";
    return;
  }
  LoadSheet(text, nullptr);
}

bool CStyles::LoadSheet(std::string_view xml, std::string* pError) {
  m_bLoaded = true;
  m_styles.clear();
  m_strLoadError.clear();
  pugi::xml_document doc;
  // Filled aside and swapped in at the end: one bad attribute refuses the whole sheet and leaves
  // no styles behind.
  std::vector<PwStyleDef> styles;
  std::string error;
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8) ||
      std::string_view(doc.document_element().name()) != "styles") {
    error = "not a style sheet";
  }
  for (pugi::xml_node n = doc.document_element().child("style"); error.empty() && n; n = n.next_sibling("style")) {
    PwStyleDef def;
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      if (std::string_view(a.name()) == "name") {
        def.strName = lx::Utf8ToWide(a.value());
        continue;
      }
      PwSetting setting;
      std::string why;
      if (!ParsePwSetting(a.name(), a.value(), &setting, &why)) {
        // Asks the node for the name, because the "name" attribute may come after the refused one.
        error = "style '" + std::string(n.attribute("name").value()) + "' " + why;
        break;
      }
      def.settings.push_back(setting);
    }
    if (error.empty() && def.strName.empty()) error = "a style without a name";
    styles.push_back(def);
  }
  if (!error.empty()) {
    m_strLoadError = error;
    if (pError) *pError = error;
    return false;
  }
  m_styles.swap(styles);
  return true;
}

const PwStyleDef* CStyles::Find(std::wstring_view name) {
  _EnsureLoaded();
  // The first of two styles with the same name wins. The pointer returned is good until the next
  // LoadSheet or Reset.
  for (const PwStyleDef& def : m_styles)
    if (def.strName == name) return &def;
  bool seen = false;
  for (const std::wstring& u : m_unknown) seen = seen || u == name;
  if (!seen) m_unknown.emplace_back(name);
  return nullptr;
}

bool CStyles::IsKnown(std::wstring_view name) { return Find(name) != nullptr; }

void CStyles::Reset() {
  m_bLoaded = false;
  m_styles.clear();
  m_unknown.clear();
  m_strLoadError.clear();
}

HRESULT ApplyPwStyle(IPwElement* pElement, LPCWSTR pszStyle) {
  if (!pElement) return E_POINTER;
  const PwStyleDef* def = CStyles::Instance().Find(pszStyle ? pszStyle : L"");
  if (!def) return S_FALSE;
  const bool described = IsDescribed(pElement);
  HRESULT result = S_OK;
  for (const PwSetting& s : def->settings) {
    // If the description gives a margin and the style a margin and an alpha, only the alpha is
    // applied.
    if (described && DescriptionSets(s)) continue;
    HRESULT hr = ApplyPwSetting(pElement, s);
    // A refused setting does not stop the ones after it; the first failure is what the caller
    // gets.
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
  }
  return result;
}

}  // namespace lx::plat
