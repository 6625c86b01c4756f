// What an SVG costs the drawing library, counted on the document before it
// is handed over: elements, their nesting, the elements drawn once every
// reference is expanded, and the pixel passes of the layers and filters they
// draw through. Names are matched by namespace, whatever their prefix.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pw/Resources.h"

namespace lx::plat {
namespace {

constexpr std::string_view kSvgNs = "http://www.w3.org/2000/svg";
constexpr std::string_view kXlinkNs = "http://www.w3.org/1999/xlink";

// Passes past this count as over any budget; sums stay far from overflow.
constexpr std::uint64_t kWorkCap = std::uint64_t(1) << 40;

std::uint64_t CapAdd(std::uint64_t a, std::uint64_t b) { return std::min(kWorkCap, a + b); }
std::uint64_t CapMul(std::uint64_t a, std::uint64_t b) {
  if (a == 0 || b == 0) return 0;
  return a > kWorkCap / b ? kWorkCap : a * b;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The namespace a prefix stands for at node ("" for no prefix: the default
// namespace); null when nothing declares it.
const char* NamespaceOf(pugi::xml_node node, std::string_view prefix) {
  const std::string attr = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
  for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
    if (const pugi::xml_attribute a = n.attribute(attr.c_str())) return a.value();
  return prefix.empty() ? "" : nullptr;
}

// An element's local name when it is an SVG element (in the SVG namespace,
// or in none, or under a prefix nothing declares), else empty.
std::string_view SvgName(pugi::xml_node node) {
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
  const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
  const char* ns = NamespaceOf(node, prefix);
  if (!ns || !*ns || kSvgNs == ns) return local;
  return {};
}

// Every value of an attribute with that local name in the given namespace
// (empty: no namespace, as plain attributes are).
template <typename F>
void ForEachAttribute(pugi::xml_node node, std::string_view ns, std::string_view local, F f) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    const std::string_view name = a.name();
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
      if (ns.empty() && name == local) f(std::string_view(a.value()));
      continue;
    }
    const std::string_view prefix = name.substr(0, colon);
    if (ns.empty() || name.substr(colon + 1) != local || prefix == "xmlns") continue;
    const char* uri = NamespaceOf(node, prefix);
    // An undeclared prefix may still be read as the usual one.
    if (!uri || ns == uri) f(std::string_view(a.value()));
  }
}

// A property given as an attribute or in the style attribute; empty when
// neither names it.
std::string Property(pugi::xml_node node, std::string_view name) {
  std::string value;
  ForEachAttribute(node, "", "style", [&](std::string_view style) {
    while (!style.empty()) {
      const std::size_t end = style.find(';');
      const std::string_view decl = style.substr(0, end);
      style = end == std::string_view::npos ? std::string_view() : style.substr(end + 1);
      const std::size_t colon = decl.find(':');
      if (colon == std::string_view::npos) continue;
      std::string key(Trim(decl.substr(0, colon)));
      for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
      if (key == name) value = Trim(decl.substr(colon + 1));
    }
  });
  if (value.empty()) ForEachAttribute(node, "", name, [&](std::string_view v) { value = Trim(v); });
  return value;
}

// Whether a style sheet may set the property somewhere (not as the tail of
// another name, as "opacity" in "fill-opacity").
bool SheetMentions(std::string_view sheet, std::string_view name) {
  for (std::size_t at = sheet.find(name); at != std::string_view::npos; at = sheet.find(name, at + 1)) {
    const char before = at == 0 ? ' ' : sheet[at - 1];
    if (!std::isalnum(static_cast<unsigned char>(before)) && before != '-') return true;
  }
  return false;
}

// Whole numbers of an attribute ("3", "3 5", "3,5"); false when one is not.
bool ParseCounts(std::string_view text, std::vector<std::uint64_t>* pOut) {
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = ' ';
  const char* p = s.c_str();
  for (;;) {
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    if (!*p) return true;
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p || !std::isfinite(v) || v < 0 || v != std::floor(v)) return false;
    pOut->push_back(v > double(kWorkCap) ? kWorkCap : std::uint64_t(v));
    p = end;
  }
}

std::size_t CountNumbers(std::string_view text) {
  std::size_t n = 0;
  bool bIn = false;
  for (char c : text) {
    const bool bSep = std::isspace(static_cast<unsigned char>(c)) || c == ',';
    if (!bSep && !bIn) ++n;
    bIn = !bSep;
  }
  return n;
}

std::string AttributeText(pugi::xml_node node, std::string_view local) {
  std::string value;
  ForEachAttribute(node, "", local, [&](std::string_view v) { value = v; });
  return value;
}

// Passes per pixel of one filter primitive, as the drawing library spends
// them (a pass: about what copying the region costs); 0 refuses it.
struct PrimitiveCost {
  std::string_view name;
  std::uint64_t (*passes)(pugi::xml_node);
};

std::uint64_t Fixed1(pugi::xml_node) { return 1; }
std::uint64_t Fixed4(pugi::xml_node) { return 4; }
std::uint64_t Fixed10(pugi::xml_node) { return 10; }
// Its radius is in user units: the pixels it covers depend on every transform.
std::uint64_t Refused(pugi::xml_node) { return 0; }
std::uint64_t Turbulence(pugi::xml_node n) {
  const std::string text = AttributeText(n, "numOctaves");
  std::vector<std::uint64_t> octaves;
  if (text.empty()) return 10;
  if (!ParseCounts(text, &octaves) || octaves.size() != 1) return 0;
  return CapMul(10, std::max<std::uint64_t>(1, octaves[0]));
}
std::uint64_t Convolve(pugi::xml_node n) {
  const std::string order = AttributeText(n, "order");
  std::vector<std::uint64_t> sides;
  if (!order.empty() && (!ParseCounts(order, &sides) || sides.empty() || sides.size() > 2)) return 0;
  const std::uint64_t cx = sides.empty() ? 3 : sides[0], cy = sides.size() == 2 ? sides[1] : cx;
  const std::uint64_t cells = CapMul(cx, cy);
  if (cells == 0 || cells > kMaxSvgKernelCells || CountNumbers(AttributeText(n, "kernelMatrix")) > kMaxSvgKernelCells)
    return 0;
  return cells + 2;
}

constexpr PrimitiveCost kPrimitives[] = {
    {"feBlend", Fixed4},          {"feColorMatrix", Fixed4},      {"feComponentTransfer", Fixed4},
    {"feComposite", Fixed4},      {"feConvolveMatrix", Convolve}, {"feDiffuseLighting", Fixed4},
    {"feDisplacementMap", [](pugi::xml_node) -> std::uint64_t { return 70; }},
    {"feDropShadow", [](pugi::xml_node) -> std::uint64_t { return 20; }},
    {"feFlood", Fixed1},          {"feGaussianBlur", Fixed10},    {"feImage", Fixed1},
    {"feMerge", Fixed4},          {"feMorphology", Refused},      {"feOffset", Fixed1},
    {"feSpecularLighting", Fixed4}, {"feTile", Fixed1},           {"feTurbulence", Turbulence},
};

// The targets a reference value names ("#id", "url(#id)", "url('#id')").
std::vector<std::string> FragmentsOf(std::string_view value) {
  std::vector<std::string> ids;
  value = Trim(value);
  if (!value.empty() && value[0] == '#') {
    ids.emplace_back(value.substr(1));
    return ids;
  }
  for (std::size_t at = value.find("url("); at != std::string_view::npos; at = value.find("url(", at + 4)) {
    const std::size_t close = value.find(')', at);
    if (close == std::string_view::npos) break;
    std::string_view inner = Trim(value.substr(at + 4, close - at - 4));
    if (inner.size() >= 2 && (inner.front() == '\'' || inner.front() == '"')) inner = inner.substr(1, inner.size() - 2);
    inner = Trim(inner);
    if (!inner.empty() && inner[0] == '#') ids.emplace_back(inner.substr(1));
  }
  return ids;
}

// Filter functions other than url() in a filter value ("blur(4px) drop-shadow(...)").
std::uint64_t FunctionsOf(std::string_view value) {
  std::uint64_t n = 0;
  for (std::size_t at = value.find('('); at != std::string_view::npos; at = value.find('(', at + 1))
    if (at < 3 || value.substr(at - 3, 3) != "url") ++n;
  return n;
}

struct Cost {
  std::uint64_t elements = 0;
  std::uint64_t passes = 0;  // per pixel of the picture
};

class SvgCost {
 public:
  SvgCost(const pugi::xml_document& doc, std::int64_t nPixels) : m_nPixels(std::uint64_t(std::max<std::int64_t>(nPixels, 1))) {
    std::vector<pugi::xml_node> stack{doc.document_element()};
    while (!stack.empty()) {
      const pugi::xml_node n = stack.back();
      stack.pop_back();
      ForEachAttribute(n, "", "id", [&](std::string_view id) { m_ids.emplace(std::string(id), n); });
      const std::string_view name = SvgName(n);
      if (name == "style") {
        const std::string_view sheet = n.child_value();
        m_bSheetFilters = m_bSheetFilters || SheetMentions(sheet, "filter");
        for (const char* layer : {"opacity", "mask", "clip-path", "mix-blend-mode", "isolation"})
          m_bSheetLayers = m_bSheetLayers || SheetMentions(sheet, layer);
      }
      if (name == "filter") m_filters.push_back(n);
      for (pugi::xml_node child = n.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) stack.push_back(child);
    }
  }

  // Every filter's passes; false with the reason when one cannot be bounded
  // or would hold too many pictures at once.
  bool CheckFilters(const char** pWhy) {
    for (const pugi::xml_node filter : m_filters) {
      std::uint64_t passes = 1, results = 1;
      for (pugi::xml_node child = filter.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = SvgName(child);
        if (name.size() < 2 || name.substr(0, 2) != "fe") continue;
        const auto known = std::find_if(std::begin(kPrimitives), std::end(kPrimitives),
                                        [&](const PrimitiveCost& p) { return p.name == name; });
        const std::uint64_t cost = known == std::end(kPrimitives) ? 10 : known->passes(child);
        if (cost == 0) {
          *pWhy = "filter cannot be bounded";
          return false;
        }
        passes = CapAdd(passes, cost);
        ++results;
      }
      // Each primitive's result may be kept until the filter ends.
      if (CapMul(results, m_nPixels) > kMaxSvgFilterPixels) {
        *pWhy = "filter too large";
        return false;
      }
      m_filterPasses[filter.internal_object()] = passes;
      m_maxFilterPasses = std::max(m_maxFilterPasses, passes);
    }
    return true;
  }

  // The cost of drawing node once; elements past kMaxSvgDrawnElements, a
  // reference cycle and nesting past the depth limit count as over.
  Cost Of(pugi::xml_node node, int depth) {
    if (depth > kMaxSvgDepth) return Over();
    const auto known = m_cost.find(node.internal_object());
    if (known != m_cost.end()) return known->second;
    if (!m_open.insert(node.internal_object()).second) return Over();  // refers to itself
    Cost total{1, Layers(node)};
    for (pugi::xml_node child = node.first_child(); child && !IsOver(total); child = child.next_sibling())
      if (child.type() == pugi::node_element) Add(total, Of(child, depth + 1));
    const std::string_view name = SvgName(node);
    if ((name == "use" || name == "feImage") && !IsOver(total)) {
      const auto follow = [&](std::string_view ref) {
        for (const std::string& id : FragmentsOf(ref)) {
          const auto target = m_ids.find(id);
          if (target != m_ids.end() && !IsOver(total)) Add(total, Of(target->second, depth + 1));
        }
      };
      ForEachAttribute(node, "", "href", follow);
      ForEachAttribute(node, kXlinkNs, "href", follow);
    }
    m_open.erase(node.internal_object());
    m_cost[node.internal_object()] = total;
    return total;
  }

  bool IsOver(const Cost& c) const {
    return c.elements > kMaxSvgDrawnElements || CapMul(c.passes, m_nPixels) > kMaxSvgPixelPasses;
  }

 private:
  static Cost Over() { return Cost{kMaxSvgDrawnElements + 1, kWorkCap}; }
  static void Add(Cost& total, const Cost& more) {
    total.elements = std::min(total.elements + more.elements, kMaxSvgDrawnElements + 1);
    total.passes = CapAdd(total.passes, more.passes);
  }

  // Passes of the layers an element is drawn through: a group of its own for
  // opacity, a mask or a clip, and its filters.
  std::uint64_t Layers(pugi::xml_node node) {
    std::uint64_t passes = 0;
    const std::string opacity = Property(node, "opacity");
    if (!opacity.empty() && opacity != "1") passes += 1;
    for (const char* layer : {"mask", "clip-path", "mix-blend-mode", "isolation"}) {
      const std::string v = Property(node, layer);
      if (!v.empty() && v != "none" && v != "normal" && v != "auto") passes += 2;
    }
    if (m_bSheetLayers) passes += 2;
    const std::string filter = Property(node, "filter");
    if (!filter.empty() && filter != "none") {
      passes = CapAdd(passes, CapMul(FunctionsOf(filter), 20));
      for (const std::string& id : FragmentsOf(filter)) {
        const auto target = m_ids.find(id);
        if (target == m_ids.end()) continue;
        const auto f = m_filterPasses.find(target->second.internal_object());
        if (f != m_filterPasses.end()) passes = CapAdd(passes, f->second);
      }
    }
    if (m_bSheetFilters) passes = CapAdd(passes, std::max<std::uint64_t>(m_maxFilterPasses, 20));
    return passes;
  }

  std::uint64_t m_nPixels;
  std::multimap<std::string, pugi::xml_node> m_ids;
  std::vector<pugi::xml_node> m_filters;
  std::map<const void*, std::uint64_t> m_filterPasses;
  std::uint64_t m_maxFilterPasses = 0;
  bool m_bSheetFilters = false;
  bool m_bSheetLayers = false;
  std::map<const void*, Cost> m_cost;
  std::set<const void*> m_open;
};

// A document type that declares entities: the drawing library would expand
// them into elements no count here sees.
bool DeclaresEntities(const pugi::xml_document& doc) {
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_doctype && std::string_view(n.value()).find("ENTITY") != std::string_view::npos)
      return true;
  return false;
}

}  // namespace

bool SvgWithinBudget(std::string_view bytes, int cx, int cy, std::string* pWhy) {
  const auto refuse = [pWhy](const char* why) {
    if (pWhy) *pWhy = why;
    return false;
  };
  if (bytes.size() > kMaxSvgFileBytes) return refuse("file too large");
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8))
    return refuse("corrupt");
  if (DeclaresEntities(doc)) return refuse("declares entities");
  // Elements and depth without recursion: the tree may be deeper than the stack.
  std::size_t nElements = 0;
  std::vector<std::pair<pugi::xml_node, int>> stack{{doc.document_element(), 1}};
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    if (!node) continue;
    if (++nElements > kMaxSvgElements) return refuse("too many elements");
    if (depth > kMaxSvgDepth) return refuse("nested too deep");
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
      if (child.type() == pugi::node_element) stack.emplace_back(child, depth + 1);
  }
  SvgCost cost(doc, std::int64_t(std::max(cx, 1)) * std::max(cy, 1));
  const char* why = nullptr;
  if (!cost.CheckFilters(&why)) return refuse(why);
  const Cost total = cost.Of(doc.document_element(), 1);
  if (total.elements > kMaxSvgDrawnElements) return refuse("too many elements drawn");
  if (cost.IsOver(total)) return refuse("too much to draw");
  return true;
}

}  // namespace lx::plat
