/*
 * Turns the text of a layout file into the text of a C++ header, and a list of files into a table
 * of raw string literals. MakeLayoutHeader runs the header path: ReadLayoutClasses parses the XML
 * and gathers the named elements, NameClassesAfterFile may replace the class name, and
 * WriteLayoutHeader prints the result. Element names and kinds are checked while reading, and the
 * writer pastes them in as they come. Failures return false with a message for the caller; nothing
 * here touches the disk or keeps state between calls.
 */
#include "LayoutHeaders.h"

#include <pugixml.hpp>

#include <map>
#include <set>

#include "pw/layout/LayoutKinds.h"

namespace lx_layoutgen {
namespace {

// Names the layout editor makes up for unnamed elements ("__Frame_1") are
// not kept, as the builder does.
bool IsGeneratedName(std::string_view name) { return name.size() >= 2 && name.substr(0, 2) == "__"; }

// Compares ASCII ranges, so the locale plays no part and a name with UTF-8 bytes beyond ASCII is
// refused.
bool IsIdentifier(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// The interface of a kind by its node name; empty for no kind of the list.
std::string InterfaceOfKind(std::string_view node) {
  struct Kind {
    const char* node;
    const char* iface;
  };
// The # makes two strings of each pair in the kind list, so a kind added to that list is known
// here too.
#define LX_PW_KIND_NAMES(node, iface) {#node, #iface},
  static const Kind kKinds[] = {LX_PW_LAYOUT_KINDS(LX_PW_KIND_NAMES)};
#undef LX_PW_KIND_NAMES
  for (const Kind& k : kKinds)
    if (node == k.node) return k.iface;
  return {};
}

// Depth first, each element before its children: the builder's order.
bool Collect(const pugi::xml_node& node, std::vector<KeptElement>* pOut, std::string* pError) {
  // pugixml reads a missing attribute as empty text, so unnamed elements are passed over like
  // generated ones; their children are still visited below.
  const std::string name = node.attribute("name").value();
  if (!name.empty() && !IsGeneratedName(name)) {
    KeptElement e{name, InterfaceOfKind(node.name())};
    if (e.strInterface.empty()) {
      *pError = "element '" + name + "' is of no known kind <" + node.name() + ">";
      return false;
    }
    pOut->push_back(std::move(e));
  }
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && !Collect(c, pOut, pError)) return false;
  return true;
}

// "a, b, c", broken before a part that would pass the line's end.
std::string List(const std::vector<std::string>& parts, std::size_t nStart, std::size_t nIndent) {
  std::string out;
  std::size_t column = nStart;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string part = parts[i] + (i + 1 < parts.size() ? "," : "");
    // The 1 is the space before the part: at column 110 a part of 7 characters ends at 118 and
    // stays, one of 8 moves down. The first part is never moved, however long.
    if (i > 0 && column + 1 + part.size() > 118) {
      out += '\n';
      out.append(nIndent, ' ');
      column = nIndent;
    } else if (i > 0) {
      out += " ";
      ++column;
    }
    out += part;
    column += part.size();
  }
  return out;
}

}  // namespace

bool ReadLayoutClasses(std::string_view xml, std::vector<LayoutClass>* pOut, std::string* pError) {
  // After a failure further down, pOut still holds the layouts finished before it, so use it only
  // when the result is true.
  pOut->clear();
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    *pError = std::string("not XML: ") + parsed.description();
    return false;
  }
  std::vector<pugi::xml_node> layouts;
  const pugi::xml_node top = doc.document_element();
  // The root is either one layout or a list of them; another root leaves the vector empty and
  // fails below.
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
      if (n.type() == pugi::node_element && !Collect(n, &c.elements, pError)) {
        *pError = c.strName + ": " + *pError;
        return false;
      }
    // A name the layout keeps again (three pictures all "defaultpic") is
    // numbered from its second time on: defaultpic, defaultpic_2, ...
    std::map<std::string, int> seen;
    // Filled with the names as written before the first renaming, so a clash with a later element
    // is found too: for a, a, a_2 the second a cannot become a_2.
    std::set<std::string> taken;
    for (const KeptElement& e : c.elements) taken.insert(e.strName);
    for (KeptElement& kept : c.elements) {
      std::string& e = kept.strName;
      // ElementCount closes the generated enum, so an element of that name would define it twice.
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
      // e refers into c.elements, so this renames the kept element itself; seen stays keyed by the
      // name as written.
      e = numbered;
    }
    pOut->push_back(std::move(c));
  }
  return true;
}

void NameClassesAfterFile(std::vector<LayoutClass>* pClasses, std::string_view fileStem) {
  // strName stays as it is, because the generated constructor passes it to the base class.
  if (pClasses->size() == 1) pClasses->front().strClass = std::string(fileStem);
}

std::string WriteLayoutHeader(const std::vector<LayoutClass>& classes, std::string_view source) {
  std::string out = "#pragma once\n// Generated from " + std::string(source) +
                    " by the layout step of the build; edit the layout file.\n"
                    "#include \"UIElement.h\"\n\nnamespace ui {\n";
  for (const LayoutClass& c : classes) {
    out += "\nclass " + c.strClass + " : public lx_meta::pw::UILayoutElement {\n public:\n";
    out += "  // The kept elements, in build order, the root first.\n  enum Element {\n";
    std::vector<std::string> fields;
    // Enum entry and field come from the same pass, so the value of an Element is also the place
    // of its field in the calls below.
    for (const KeptElement& e : c.elements) {
      out += "    " + e.strName + ",\n";
      fields.push_back("m_" + e.strName);
    }
    out += "    ElementCount\n  };\n\n";
    out += "  " + c.strClass + "() : UILayoutElement(L\"" + c.strName + "\", ElementCount) {}\n";
    out += "  IPwElement* Get(Element e) const { return GetElement(e); }\n\n private:\n";
    out += "  // This layout's builder, called only by Create.\n";
    out += "  int _BuildLayout(IPwElement* pParent) override { return BuildEmbeddedLayout(pParent); }\n";
    out += "  // The kept references by their place in Element.\n";
    // Each call on a line of its own after its head, the fields broken to fit.
    auto call = [&](const std::string& head, const std::string& open) {
      // The 2 is for the comma and space before the first field.
      const std::string line = "    return " + open;
      out += head + "\n" + line + (fields.empty() ? "" : ", " + List(fields, line.size() + 2, 8)) + ");\n  }\n";
    };
    call("  IPwElement* _KeptElement(std::size_t n) const override {", "KeptElementAt(n");
    call("  bool _KeepElement(std::size_t n, IPwElement* p) override {", "KeepElementAt(n, p");
    if (!c.elements.empty()) out += "\n  // Each kept element's counted reference, of its kind's interface.\n";
    for (const KeptElement& e : c.elements) out += "  CComPtr<" + e.strInterface + "> m_" + e.strName + ";\n";
    out += "};\n";
  }
  out += "\n}  // namespace ui\n";
  return out;
}

bool MakeLayoutHeader(std::string_view xml, std::string_view rel, std::string* pHeader, std::string* pError) {
  std::vector<LayoutClass> classes;
  if (!ReadLayoutClasses(xml, &classes, pError)) return false;
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole path.
  std::string_view stem = rel.substr(rel.find_last_of('/') + 1);
  stem = stem.substr(0, stem.find('.'));
  NameClassesAfterFile(&classes, stem);
  *pHeader = WriteLayoutHeader(classes, rel);
  return true;
}

std::string WriteLayoutTable(const std::vector<std::pair<std::string, std::string>>& files) {
  // A const at namespace scope is local to its file in C++; the extern declarations ahead of the
  // definitions let other files link to them.
  std::string out =
      "// Generated: layout descriptions compiled into the plug-in.\n#include <cstddef>\n\nnamespace lx_layouts {\n"
      "struct Entry { const char* path; const char* xml; };\nextern const Entry g_entries[];\n"
      "extern const std::size_t g_count;\nconst Entry g_entries[] = {\n";
  for (const auto& [path, text] : files)
    // Raw string literal with a delimiter that layout files never contain.
    out += "  {\"" + path + "\", R\"LXLAYOUT(" + text + ")LXLAYOUT\"},\n";
  // C++ has no empty array, so a null entry stands in while g_count stays 0.
  if (files.empty()) out += "  {nullptr, nullptr},\n";
  out += "};\nconst std::size_t g_count = " + std::to_string(files.size()) + ";\n}  // namespace lx_layouts\n";
  return out;
}

}  // namespace lx_layoutgen
