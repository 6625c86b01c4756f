#include "LayoutHeaders.h"

#include <pugixml.hpp>

#include <map>
#include <set>

namespace lx_layoutgen {
namespace {

// Names the layout editor makes up for unnamed elements ("__Frame_1") are
// not kept, as the builder does.
bool IsGeneratedName(std::string_view name) { return name.size() >= 2 && name.substr(0, 2) == "__"; }

bool IsIdentifier(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Depth first, each element before its children: the builder's order.
void Collect(const pugi::xml_node& node, std::vector<std::string>* pOut) {
  const std::string name = node.attribute("name").value();
  if (!name.empty() && !IsGeneratedName(name)) pOut->push_back(name);
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) Collect(c, pOut);
}

}  // namespace

bool ReadLayoutClasses(std::string_view xml, std::vector<LayoutClass>* pOut, std::string* pError) {
  pOut->clear();
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    *pError = std::string("not XML: ") + parsed.description();
    return false;
  }
  std::vector<pugi::xml_node> layouts;
  const pugi::xml_node top = doc.document_element();
  if (std::string_view(top.name()) == "layout") {
    layouts.push_back(top);
  } else if (std::string_view(top.name()) == "layouts") {
    for (pugi::xml_node n = top.child("layout"); n; n = n.next_sibling("layout")) layouts.push_back(n);
  }
  if (layouts.empty()) {
    *pError = "no <layout> in the file";
    return false;
  }
  for (const pugi::xml_node& layout : layouts) {
    LayoutClass c;
    c.strName = layout.attribute("name").value();
    c.strClass = "UI" + c.strName;
    if (!IsIdentifier(c.strName)) {
      *pError = "layout name '" + c.strName + "' is no C++ name";
      return false;
    }
    for (pugi::xml_node n = layout.first_child(); n; n = n.next_sibling())
      if (n.type() == pugi::node_element) Collect(n, &c.elements);
    // A name the layout keeps again (three pictures all "defaultpic") is
    // numbered from its second time on: defaultpic, defaultpic_2, ...
    std::map<std::string, int> seen;
    std::set<std::string> taken(c.elements.begin(), c.elements.end());
    for (std::string& e : c.elements) {
      if (!IsIdentifier(e) || e == "ElementCount") {
        *pError = c.strName + ": element name '" + e + "' is no C++ name";
        return false;
      }
      const int n = ++seen[e];
      if (n == 1) continue;
      const std::string numbered = e + "_" + std::to_string(n);
      if (taken.count(numbered)) {
        *pError = c.strName + ": element name '" + numbered + "' is taken by a second '" + e + "'";
        return false;
      }
      e = numbered;
    }
    pOut->push_back(std::move(c));
  }
  return true;
}

void NameClassesAfterFile(std::vector<LayoutClass>* pClasses, std::string_view fileStem) {
  if (pClasses->size() == 1) pClasses->front().strClass = std::string(fileStem);
}

std::string WriteLayoutHeader(const std::vector<LayoutClass>& classes, std::string_view source) {
  std::string out = "#pragma once\n// Generated from " + std::string(source) +
                    " by the layout step of the build; edit the layout file.\n"
                    "#include \"UIElement.h\"\n\nnamespace ui {\n";
  for (const LayoutClass& c : classes) {
    out += "\nclass " + c.strClass + " : public lx_meta::pw::UILayoutElement {\n public:\n";
    out += "  // The kept elements, in build order, the root first.\n  enum Element {\n";
    for (const std::string& e : c.elements) out += "    " + e + ",\n";
    out += "    ElementCount\n  };\n\n";
    out += "  " + c.strClass + "() : UILayoutElement(L\"" + c.strName + "\", ElementCount) {}\n";
    out += "  IPwElement* Get(Element e) const { return GetElement(e); }\n\n private:\n";
    out += "  // This layout's builder, called only by Create.\n";
    out += "  int _BuildLayout(IPwElement* pParent) override { return BuildEmbeddedLayout(pParent); }\n};\n";
  }
  out += "\n}  // namespace ui\n";
  return out;
}

bool MakeLayoutHeader(std::string_view xml, std::string_view rel, std::string* pHeader, std::string* pError) {
  std::vector<LayoutClass> classes;
  if (!ReadLayoutClasses(xml, &classes, pError)) return false;
  std::string_view stem = rel.substr(rel.find_last_of('/') + 1);
  stem = stem.substr(0, stem.find('.'));
  NameClassesAfterFile(&classes, stem);
  *pHeader = WriteLayoutHeader(classes, rel);
  return true;
}

std::string WriteLayoutTable(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string out =
      "// Generated: layout descriptions compiled into the plug-in.\n#include <cstddef>\n\nnamespace lx_layouts {\n"
      "struct Entry { const char* path; const char* xml; };\nextern const Entry g_entries[];\n"
      "extern const std::size_t g_count;\nconst Entry g_entries[] = {\n";
  for (const auto& [path, text] : files)
    // Raw string literal with a delimiter that layout files never contain.
    out += "  {\"" + path + "\", R\"LXLAYOUT(" + text + ")LXLAYOUT\"},\n";
  if (files.empty()) out += "  {nullptr, nullptr},\n";
  out += "};\nconst std::size_t g_count = " + std::to_string(files.size()) + ";\n}  // namespace lx_layouts\n";
  return out;
}

}  // namespace lx_layoutgen
