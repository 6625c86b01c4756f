// What an SVG costs the drawing library, counted on the document before it
// is handed over: elements, their nesting, the elements drawn once every
// reference is expanded, and the pixel passes of the layers and filters they
// draw through. Names are matched by namespace, whatever their prefix.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pw/PwPictures.h"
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

// Every number in a text, whatever separates them ("0 0 10 10", "M1.5.5L2,3").
std::vector<double> NumbersOf(std::string_view text) {
  std::vector<double> numbers;
  const std::string s(text);
  const char* p = s.c_str();
  while (*p) {
    if (!std::isdigit(static_cast<unsigned char>(*p)) && *p != '.' && *p != '-' && *p != '+') {
      ++p;
      continue;
    }
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p) {
      ++p;
      continue;
    }
    numbers.push_back(std::isfinite(v) ? v : HUGE_VAL);
    p = end;
  }
  return numbers;
}

// A length as the drawing library reads it: a number and its unit, in user
// units (em of fontSize, a percentage of ref). A unit not known here counts
// as the largest one; false when there is no number.
bool UserLength(std::string_view text, double ref, double fontSize, double* pOut) {
  const std::string s(Trim(text));
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end == s.c_str()) return false;
  std::string unit(Trim(end));
  for (char& c : unit) c = char(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<std::string_view, double> kUnits[] = {
      {"", 1}, {"px", 1}, {"pt", 96.0 / 72}, {"pc", 16}, {"in", 96}, {"cm", 96 / 2.54}, {"mm", 96 / 25.4},
      {"q", 96 / 101.6}, {"em", 0}, {"rem", 0}, {"ex", 0}, {"ch", 0}, {"%", -1}};
  double k = 96;
  for (const auto& [name, factor] : kUnits)
    if (unit == name) k = factor == 0 ? fontSize : factor < 0 ? ref / 100 : factor;
  *pOut = std::isfinite(v) ? std::fabs(v) * k : HUGE_VAL;
  return true;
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
  if (cells == 0 || cells > kMaxSvgKernelCells || NumbersOf(AttributeText(n, "kernelMatrix")).size() > kMaxSvgKernelCells)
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

// Vertices of a shape a marker may be drawn on, at most (a path: one per
// number or command, a polyline: one per pair of numbers).
std::uint64_t VerticesOf(pugi::xml_node node, std::string_view name) {
  if (name == "line") return 2;
  if (name == "polyline" || name == "polygon") return NumbersOf(AttributeText(node, "points")).size() / 2 + 2;
  if (name != "path") return 0;
  std::uint64_t n = 1;
  bool bInNumber = false;
  for (const char c : AttributeText(node, "d")) {
    const bool bDigit = std::isdigit(static_cast<unsigned char>(c)) || c == '.';
    if (bDigit && !bInNumber) ++n;
    else if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') ++n;
    bInNumber = bDigit || (bInNumber && (c == 'e' || c == 'E'));
  }
  return n;
}

// A length of a pattern tile ("4", "2.5px", "10%"); 0 when it is none or
// not a positive number.
double LengthOf(std::string_view text) {
  text = Trim(text);
  double v = 0;
  if (text.empty() || text[0] == '-' || !UserLength(text, 1, 16, &v) || !std::isfinite(v) || v <= 0) return 0;
  return v;
}

std::uint64_t TilesAlong(double extent, double tile) {
  const double n = std::ceil(extent / tile);
  return n >= double(kWorkCap) ? kWorkCap : std::max<std::uint64_t>(1, std::uint64_t(n));
}

// A font size, or the size in a font shorthand: in user units (*pAbsolute)
// or as a factor of the inherited one (*pGrowth), the largest kept.
void FontSizeOf(std::string_view value, double* pAbsolute, double* pGrowth) {
  std::string s(value);
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  std::size_t at = 0;
  while (at < s.size()) {
    const std::size_t stop = std::min(s.find_first_of(" \t\r\n,", at), s.size());
    std::string_view token = std::string_view(s).substr(at, stop - at);
    at = stop + 1;
    token = token.substr(0, token.find('/'));  // a line height follows
    if (token == "larger") *pGrowth = std::max(*pGrowth, 1.2);
    if (token.empty() || !(std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '.' ||
                           token[0] == '-' || token[0] == '+'))
      continue;
    const std::string number(token);
    char* end = nullptr;
    const double v = std::strtod(number.c_str(), &end);
    const std::string_view u(end);
    double size = 0;
    if (u == "em" || u == "rem" || u == "ex" || u == "ch" || u == "%") {
      const double growth = std::isfinite(v) ? std::fabs(v) / (u == "%" ? 100 : 1) : HUGE_VAL;
      *pGrowth = std::max(*pGrowth, growth);
    } else if (UserLength(token, 0, 0, &size)) {
      *pAbsolute = std::max(*pAbsolute, size);
    }
  }
}

// How much a transform list stretches a length at most.
double StretchOf(std::string_view list) {
  double stretch = 1;
  for (std::size_t open = list.find('('); open != std::string_view::npos; open = list.find('(', open + 1)) {
    std::size_t start = open;
    while (start > 0 && std::isalpha(static_cast<unsigned char>(list[start - 1]))) --start;
    const std::string_view name = Trim(list.substr(start, open - start));
    const std::size_t close = list.find(')', open);
    const std::vector<double> a = NumbersOf(list.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
    double k = 1;
    if (name == "matrix" && a.size() >= 4) k = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2] + a[3] * a[3]);
    else if (name == "scale" && !a.empty()) k = std::max(std::fabs(a[0]), a.size() > 1 ? std::fabs(a[1]) : 0.0);
    else if ((name == "skewX" || name == "skewY") && !a.empty()) k = 1 + std::fabs(std::tan(a[0] * std::numbers::pi / 180));
    stretch *= std::isfinite(k) ? std::max(k, 1.0) : HUGE_VAL;
  }
  return stretch;
}

// Values a style sheet gives a property ("stroke-width: 2px" gives "2px").
std::vector<std::string> SheetValues(std::string_view sheet, std::string_view name) {
  std::vector<std::string> values;
  for (std::size_t at = sheet.find(name); at != std::string_view::npos; at = sheet.find(name, at + 1)) {
    const char before = at == 0 ? ' ' : sheet[at - 1];
    if (std::isalnum(static_cast<unsigned char>(before)) || before == '-') continue;
    std::string_view rest = Trim(sheet.substr(at + name.size()));
    if (rest.empty() || rest[0] != ':') continue;
    rest = rest.substr(1);
    values.emplace_back(Trim(rest.substr(0, rest.find_first_of(";}"))));
  }
  return values;
}

bool IsDataAddress(std::string_view ref) {
  ref = Trim(ref);
  return ref.size() >= 5 && std::equal(ref.begin(), ref.begin() + 5, "data:", [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// An address the drawing library would read from a file or the network:
// anything but a fragment of this document or a data: address.
bool IsOutside(std::string_view ref) {
  ref = Trim(ref);
  return !ref.empty() && ref[0] != '#' && !IsDataAddress(ref);
}

// What a data: address holds, decoded; false when it is not one.
bool DataOf(std::string_view ref, std::string* pBytes) {
  ref = Trim(ref);
  if (!IsDataAddress(ref)) return false;
  const std::size_t comma = ref.find(',');
  if (comma == std::string_view::npos) return true;
  const std::string_view head = ref.substr(0, comma), body = ref.substr(comma + 1);
  pBytes->clear();
  if (head.size() >= 7 && head.substr(head.size() - 7) == ";base64") {
    std::uint32_t bits = 0;
    int nBits = 0;
    for (const char c : body) {
      int v = -1;
      if (c >= 'A' && c <= 'Z') v = c - 'A';
      else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
      else if (c >= '0' && c <= '9') v = c - '0' + 52;
      else if (c == '+' || c == '-') v = 62;
      else if (c == '/' || c == '_') v = 63;
      if (v < 0) continue;
      bits = (bits << 6) | std::uint32_t(v);
      nBits += 6;
      if (nBits >= 8) {
        nBits -= 8;
        pBytes->push_back(char((bits >> nBits) & 0xFF));
      }
    }
    return true;
  }
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '%' && i + 2 < body.size() && std::isxdigit(static_cast<unsigned char>(body[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(body[i + 2]))) {
      pBytes->push_back(char(std::stoi(std::string(body.substr(i + 1, 2)), nullptr, 16)));
      i += 2;
    } else {
      pBytes->push_back(body[i]);
    }
  }
  return true;
}

// Whether the XML reader of the drawing library reads the bytes as UTF-8, as
// the count here does: no byte order mark but UTF-8's, no NUL (UTF-16 and
// UTF-32 without a mark), and a declared encoding, if any, of UTF-8 or ASCII.
bool ReadAsUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (bytes.find('\0') != std::string_view::npos) return false;
  bytes = Trim(bytes);
  if (bytes.substr(0, 5) != "<?xml" || bytes.size() < 6 || !std::isspace(static_cast<unsigned char>(bytes[5])))
    return bytes.empty() || bytes[0] == '<';
  const std::string_view decl = bytes.substr(0, bytes.find("?>"));
  const std::size_t at = decl.find("encoding");
  if (at == std::string_view::npos) return true;
  std::string_view rest = Trim(decl.substr(at + 8));
  if (rest.empty() || rest[0] != '=') return false;
  rest = Trim(rest.substr(1));
  if (rest.empty() || (rest[0] != '"' && rest[0] != '\'')) return false;
  const std::size_t close = rest.find(rest[0], 1);
  if (close == std::string_view::npos) return false;
  std::string name(rest.substr(1, close - 1));
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii";
}

bool SvgBudgetAt(std::string_view bytes, int cx, int cy, int nNesting, RasterBudget* pRasters, std::string* pWhy);

struct Cost {
  std::uint64_t elements = 0;
  std::uint64_t passes = 0;  // per pixel of the picture
  double stretch = 1;        // the most a length drawn within is stretched
  double fontGrowth = 1;     // the most a font size within grows by relative sizes
  double textStretch = 0;    // the most text within is stretched; 0 when none is
};

class SvgCost {
 public:
  SvgCost(const pugi::xml_document& doc, int cx, int cy, int nNesting, RasterBudget* pRasters)
      : m_nPixels(std::uint64_t(std::int64_t(std::max(cx, 1)) * std::max(cy, 1))), m_nNesting(nNesting),
        m_pRasters(pRasters) {
    // The user space patterns tile: the view box, else the size, else the drawn size.
    const pugi::xml_node root = doc.document_element();
    const auto absolute = [](const std::string& v) { return v.find('%') == std::string::npos ? LengthOf(v) : 0.0; };
    m_userCx = absolute(AttributeText(root, "width"));
    m_userCy = absolute(AttributeText(root, "height"));
    {
      const std::vector<double> numbers = NumbersOf(AttributeText(root, "viewBox"));
      if (numbers.size() == 4 && std::isfinite(numbers[2]) && std::isfinite(numbers[3]) && numbers[2] > 0 &&
          numbers[3] > 0) {
        m_userCx = numbers[2];
        m_userCy = numbers[3];
      }
    }
    if (m_userCx <= 0) m_userCx = std::max(cx, 1);
    if (m_userCy <= 0) m_userCy = std::max(cy, 1);
    m_userSide = std::max(m_userCx, m_userCy);
    m_viewStretch = std::max({1.0, std::max(cx, 1) / m_userCx, std::max(cy, 1) / m_userCy});
    std::vector<pugi::xml_node> stack{root};
    while (!stack.empty()) {
      const pugi::xml_node n = stack.back();
      stack.pop_back();
      ForEachAttribute(n, "", "id", [&](std::string_view id) { m_ids.emplace(std::string(id), n); });
      // Whatever the element (an inclusion, a picture, a use), only a link
      // is never read.
      const std::string_view tag = n.name();
      if (tag.substr(tag.find(':') == std::string_view::npos ? 0 : tag.find(':') + 1) != "a") {
        const auto outside = [&](std::string_view ref) {
          if (IsOutside(ref)) Refuse("refers outside");
        };
        ForEachAttribute(n, "", "href", outside);
        ForEachAttribute(n, kXlinkNs, "href", outside);
      }
      // An inclusion brings in a document no count here reads, even from a data: address.
      if (tag.substr(tag.find(':') == std::string_view::npos ? 0 : tag.find(':') + 1) == "include")
        Refuse("includes a document");
      const std::string_view name = SvgName(n);
      if (name == "style") {
        const std::string_view sheet = n.child_value();
        if (sheet.find("@import") != std::string_view::npos) Refuse("refers outside");
        m_bSheetFilters = m_bSheetFilters || SheetMentions(sheet, "filter");
        m_bSheetMarkers = m_bSheetMarkers || SheetMentions(sheet, "marker");
        for (const char* layer : {"opacity", "mask", "clip-path", "mix-blend-mode", "isolation"})
          m_bSheetLayers = m_bSheetLayers || SheetMentions(sheet, layer);
        for (std::string& id : FragmentsOf(sheet)) m_sheetRefs.push_back(std::move(id));
        for (const char* font : {"font-size", "font"})
          for (const std::string& v : SheetValues(sheet, font)) FontSizeOf(v, &m_maxFontSize, &m_sheetFontGrowth);
        for (const std::string& v : SheetValues(sheet, "stroke-width")) StrokeWidth(v);
        m_bStrokes = m_bStrokes || SheetMentions(sheet, "stroke");
        for (const std::string& v : SheetValues(sheet, "stroke-dasharray")) m_sheetDashes.push_back(v);
      }
      double growth = 1;
      FontSizeOf(Property(n, "font-size"), &m_maxFontSize, &growth);
      FontSizeOf(Property(n, "font"), &m_maxFontSize, &growth);
      StrokeWidth(Property(n, "stroke-width"));
      const std::string stroke = Property(n, "stroke");
      m_bStrokes = m_bStrokes || (!stroke.empty() && stroke != "none");
      if (name == "filter") m_filters.push_back(n);
      m_bPatterns = m_bPatterns || name == "pattern";
      if (name == "marker") ForEachAttribute(n, "", "id", [&](std::string_view id) { m_markerIds.emplace_back(id); });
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
    if ((name == "use" || name == "feImage" || name == "image" || name == "pattern") && !IsOver(total)) {
      const auto follow = [&](std::string_view ref) {
        if (IsOver(total)) return;
        std::string data;
        if (DataOf(ref, &data)) {
          if (!Embedded(data, node)) total = Over();
          return;
        }
        for (const std::string& id : FragmentsOf(ref)) {
          const auto found = m_ids.find(id);
          if (found != m_ids.end() && !IsOver(total)) Add(total, Of(found->second, depth + 1));
        }
      };
      ForEachAttribute(node, "", "href", follow);
      ForEachAttribute(node, kXlinkNs, "href", follow);
    }
    // Each tile of a pattern draws its content again; each vertex a marker.
    for (const char* paint : {"fill", "stroke"}) {
      if (!m_bPatterns || IsOver(total)) break;
      for (const std::string& id : FragmentsOf(Inherited(node, paint))) {
        const auto found = m_ids.find(id);
        if (found == m_ids.end() || SvgName(found->second) != "pattern" || IsOver(total)) continue;
        Add(total, Times(Of(found->second, depth + 1), Tiles(found->second)));
      }
    }
    const std::uint64_t vertices = VerticesOf(node, name);
    for (const char* marker : {"marker-start", "marker-mid", "marker-end", "marker"}) {
      if (vertices == 0 || m_markerIds.empty() || IsOver(total)) break;
      std::vector<std::string> ids = FragmentsOf(Inherited(node, marker));
      if (m_bSheetMarkers) ids.insert(ids.end(), m_markerIds.begin(), m_markerIds.end());
      for (const std::string& id : ids) {
        const auto found = m_ids.find(id);
        if (found == m_ids.end() || SvgName(found->second) != "marker" || IsOver(total)) continue;
        Add(total, Times(Of(found->second, depth + 1), vertices));
      }
    }
    // A mask, a clip and a filter's pictures of elements draw their content
    // again for each element drawn through them.
    for (const pugi::xml_node target : LayersUsed(node)) {
      if (IsOver(total)) break;
      Add(total, Of(target, depth + 1));
    }
    total.elements = std::min(CapAdd(total.elements, Dashes(node, name)), kMaxSvgDrawnElements + 1);
    const double stretch = StretchAt(node, name);
    total.stretch *= stretch;
    total.fontGrowth *= GrowthAt(node);
    if (name == "text") total.textStretch = std::max(total.textStretch, 1.0);
    if (total.textStretch > 0) total.textStretch *= stretch * BoxStretchAt(node, name);
    m_open.erase(node.internal_object());
    m_cost[node.internal_object()] = total;
    return total;
  }

  // Why the text or the strokes drawn would be past what the drawing library
  // bears; null when they are not.
  const char* SizesPast(const Cost& c) const {
    // The text library sizes the font by the transform and then draws it
    // through the same transform again: the font engine sees the stretch twice.
    const double stretch = c.textStretch * m_viewStretch;
    const double textPixels = std::max(m_maxFontSize, 16.0) * c.fontGrowth * stretch * stretch;
    if (c.textStretch > 0 && textPixels > kMaxSvgTextPixels) return "text too large";
    if (m_bStrokes && m_maxStrokeWidth * c.stretch * m_viewStretch > kMaxSvgStrokePixels) return "stroke too wide";
    return nullptr;
  }

  bool IsOver(const Cost& c) const {
    return c.elements > kMaxSvgDrawnElements || CapMul(c.passes, m_nPixels) > kMaxSvgPixelPasses;
  }

  // Why a reference was refused, before any count ran over; empty when none was.
  const std::string& Why() const { return m_why; }

 private:
  static Cost Over() { return Cost{kMaxSvgDrawnElements + 1, kWorkCap, HUGE_VAL, HUGE_VAL, HUGE_VAL}; }
  static Cost Times(const Cost& c, std::uint64_t n) {
    return Cost{std::min(CapMul(c.elements, n), kMaxSvgDrawnElements + 1), CapMul(c.passes, n), c.stretch,
                c.fontGrowth, c.textStretch};
  }

  void StrokeWidth(std::string_view value) {
    double v = 0;
    if (UserLength(value, m_userSide * 1.5, std::max(m_maxFontSize, 16.0), &v)) m_maxStrokeWidth = std::max(m_maxStrokeWidth, v);
  }

  // The masks, clips and pictures of elements (of the filters' feImage) an
  // element draws through, one entry per use.
  std::vector<pugi::xml_node> LayersUsed(pugi::xml_node node) const {
    std::vector<pugi::xml_node> used;
    // A style sheet's selectors are not read: it may set any of its layers on
    // any element but those inside the layer itself.
    const auto targets = [&](const std::vector<std::string>& ids, std::string_view kind, bool bSheet = false) {
      for (const std::string& id : ids) {
        const auto found = m_ids.find(id);
        if (found == m_ids.end() || SvgName(found->second) != kind) continue;
        if (bSheet && m_open.count(found->second.internal_object())) continue;
        if (kind != "filter") {
          used.push_back(found->second);
          continue;
        }
        for (pugi::xml_node fe = found->second.first_child(); fe; fe = fe.next_sibling()) {
          if (fe.type() != pugi::node_element || SvgName(fe) != "feImage") continue;
          const auto follow = [&](std::string_view ref) {
            for (const std::string& target : FragmentsOf(ref)) {
              const auto image = m_ids.find(target);
              if (image != m_ids.end()) used.push_back(image->second);
            }
          };
          ForEachAttribute(fe, "", "href", follow);
          ForEachAttribute(fe, kXlinkNs, "href", follow);
        }
      }
    };
    targets(FragmentsOf(Property(node, "mask")), "mask");
    targets(FragmentsOf(Property(node, "clip-path")), "clipPath");
    targets(FragmentsOf(Property(node, "filter")), "filter");
    if (m_bSheetLayers) {
      targets(m_sheetRefs, "mask", true);
      targets(m_sheetRefs, "clipPath", true);
    }
    if (m_bSheetFilters) targets(m_sheetRefs, "filter", true);
    return used;
  }

  // Dashes a shape's stroke is cut into: its length (at most) over the dash
  // pattern's, as many as the pattern has values per period.
  std::uint64_t Dashes(pugi::xml_node node, std::string_view name) const {
    double length = 0;
    const double ref = m_userSide * 1.5, em = std::max(m_maxFontSize, 16.0);
    const auto attr = [&](const char* local) {
      double v = 0;
      return UserLength(AttributeText(node, local), ref, em, &v) ? v : 0.0;
    };
    const auto absSum = [](const std::vector<double>& numbers) {
      double sum = 0;
      for (const double v : numbers) sum += std::fabs(v);
      return sum;
    };
    if (name == "circle") length = 2 * std::numbers::pi * attr("r");
    else if (name == "ellipse") length = 2 * std::numbers::pi * std::max(attr("rx"), attr("ry"));
    else if (name == "rect") length = 2 * (attr("width") + attr("height"));
    else if (name == "line") length = attr("x1") + attr("y1") + attr("x2") + attr("y2");
    else if (name == "polyline" || name == "polygon") length = 4 * absSum(NumbersOf(AttributeText(node, "points")));
    // Each segment, control leg, closing and arc within a few times its numbers.
    else if (name == "path") length = 4 * std::numbers::pi * absSum(NumbersOf(AttributeText(node, "d")));
    else if (name == "text" || name == "tspan" || name == "textPath") length = 10 * GlyphsOf(node) * FontSizeAt(node);
    else return 0;
    length = std::max(length, attr("pathLength"));
    std::vector<std::string> patterns = m_sheetDashes;
    patterns.push_back(Inherited(node, "stroke-dasharray"));
    double most = 0;
    for (const std::string& pattern : patterns) {
      if (Trim(pattern).empty() || Trim(pattern) == "none") continue;
      std::string values(pattern);
      for (char& c : values)
        if (c == ',') c = ' ';
      double period = 0;
      std::size_t count = 0;
      bool bValid = true;
      for (std::size_t at = 0; at < values.size();) {
        const std::size_t end = std::min(values.find(' ', at), values.size());
        const std::string_view value = Trim(std::string_view(values).substr(at, end - at));
        at = end + 1;
        if (value.empty()) continue;
        double v = 0;
        bValid = bValid && value[0] != '-' && UserLength(value, ref, em, &v);
        period += v;
        ++count;
      }
      // A negative or zero pattern is drawn solid.
      if (!bValid || count == 0 || !(period > 0)) continue;
      most = std::max(most, length * double(count) / period);
    }
    return most >= double(kWorkCap) || !std::isfinite(most) ? kWorkCap : std::uint64_t(std::ceil(most));
  }

  // Characters of an element's own text.
  static double GlyphsOf(pugi::xml_node node) {
    double n = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) n += double(std::strlen(child.value()));
    return n;
  }

  // The most an element's font size may be: the largest given, grown by the
  // relative sizes of it and its ancestors.
  double FontSizeAt(pugi::xml_node node) const {
    double size = std::max(m_maxFontSize, 16.0);
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) size *= GrowthAt(n);
    return size;
  }

  // How much an element's own font size grows the inherited one, at least 1.
  double GrowthAt(pugi::xml_node node) const {
    double absolute = 0, growth = m_sheetFontGrowth;
    FontSizeOf(Property(node, "font-size"), &absolute, &growth);
    FontSizeOf(Property(node, "font"), &absolute, &growth);
    return std::max(1.0, growth);
  }

  // How much an element stretches what it draws: its transform, a view box
  // of its own, a marker drawn at the stroke's width.
  double StretchAt(pugi::xml_node node, std::string_view name) const {
    double stretch = StretchOf(Property(node, "transform")) * StretchOf(AttributeText(node, "patternTransform"));
    if (node.parent().type() != pugi::node_document &&
        (name == "svg" || name == "symbol" || name == "marker" || name == "pattern")) {
      const std::vector<double> box = NumbersOf(AttributeText(node, "viewBox"));
      if (box.size() == 4) {
        double side = m_userSide;
        for (const char* local : {"width", "height", "markerWidth", "markerHeight"}) {
          double v = 0;
          if (UserLength(AttributeText(node, local), m_userSide * 1.5, 16, &v)) side = std::max(side, v);
        }
        const double smaller = std::min(std::fabs(box[2]), std::fabs(box[3]));
        stretch *= smaller > 0 ? std::max(1.0, side / smaller) : HUGE_VAL;
      }
    }
    if (name == "marker" && AttributeText(node, "markerUnits") != "userSpaceOnUse") stretch *= m_maxStrokeWidth;
    return stretch;
  }
  // Content in units of the box of whatever is drawn through it (a mask, a
  // clip, a pattern) is stretched by that box, which nothing here bounds.
  static double BoxStretchAt(pugi::xml_node node, std::string_view name) {
    const char* units = name == "mask" ? "maskContentUnits" : name == "clipPath" ? "clipPathUnits"
                      : name == "pattern" ? "patternContentUnits" : nullptr;
    if (!units) return 1;
    // The drawing library reads the keyword without regard to case and with
    // anything after it: only the other keyword, or none, is safe.
    std::string value(Trim(AttributeText(node, units)));
    for (char& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (value.empty() || value == "userspaceonuse") return 1;
    return name == "pattern" && !AttributeText(node, "viewBox").empty() ? 1 : HUGE_VAL;
  }
  void Refuse(const std::string& why) {
    if (m_why.empty()) m_why = why;
  }

  // A property as the element gets it: its own, else its nearest ancestor's.
  static std::string Inherited(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
      std::string v = Property(n, name);
      if (!v.empty()) return v;
    }
    return {};
  }

  // Tiles of a pattern over the picture's user space (a tile of the bounding
  // box unless its units are the user space's); 0 when it draws nothing.
  std::uint64_t Tiles(pugi::xml_node pattern) const {
    const bool bBox = AttributeText(pattern, "patternUnits") != "userSpaceOnUse";
    const double w = LengthOf(AttributeText(pattern, "width"));
    const double h = LengthOf(AttributeText(pattern, "height"));
    if (w <= 0 || h <= 0) return 0;
    return CapMul(TilesAlong(bBox ? 1 : m_userCx, w), TilesAlong(bBox ? 1 : m_userCy, h));
  }

  // A picture inside a data: address, read as the drawing library would:
  // its header, its size, a raster's cost with every other one's, and an
  // SVG's own budget.
  bool Embedded(const std::string& bytes, pugi::xml_node image) {
    if (bytes.size() > kMaxPictureFileBytes) {
      Refuse("embedded picture too large");
      return false;
    }
    const PictureHeader h = ParsePictureHeader(bytes);
    if (!h.bOk) {
      Refuse("embedded picture corrupt");
      return false;
    }
    if (std::int64_t(h.cx) * h.cy > kMaxDecodedPixels) {
      Refuse("embedded picture too large");
      return false;
    }
    // Drawn at its place's size, or its own.
    int cx = int(LengthOf(AttributeText(image, "width"))), cy = int(LengthOf(AttributeText(image, "height")));
    if (cx <= 0 || cx > kMaxPictureSide) cx = std::clamp(h.cx, 1, kMaxPictureSide);
    if (cy <= 0 || cy > kMaxPictureSide) cy = std::clamp(h.cy, 1, kMaxPictureSide);
    std::string why;
    // The drawing library decodes a raster whole, with none of the bounds
    // our decoders keep to while decoding: its file is held to them first.
    if (h.format != PictureFormat::Svg) {
      if (RasterWithinBudget(bytes, h, cx, cy, m_pRasters, &why)) return true;
      Refuse("embedded picture: " + why);
      return false;
    }
    if (m_nNesting >= kMaxSvgNesting) {
      Refuse("embedded pictures nested too deep");
      return false;
    }
    if (SvgBudgetAt(bytes, cx, cy, m_nNesting + 1, m_pRasters, &why)) return true;
    Refuse("embedded picture: " + why);
    return false;
  }
  static void Add(Cost& total, const Cost& more) {
    total.elements = std::min(total.elements + more.elements, kMaxSvgDrawnElements + 1);
    total.passes = CapAdd(total.passes, more.passes);
    total.stretch = std::max(total.stretch, more.stretch);
    total.fontGrowth = std::max(total.fontGrowth, more.fontGrowth);
    total.textStretch = std::max(total.textStretch, more.textStretch);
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
  int m_nNesting;
  RasterBudget* m_pRasters;  // shared by the SVGs nested in the one drawn
  double m_userCx = 1, m_userCy = 1, m_userSide = 1;
  double m_viewStretch = 1;      // user units to pixels
  bool m_bStrokes = false;
  double m_maxFontSize = 0;      // the largest font size given in user units
  double m_sheetFontGrowth = 1;  // the largest relative size a style sheet gives
  double m_maxStrokeWidth = 1;
  std::vector<std::string> m_sheetRefs;    // ids a style sheet refers to
  std::vector<std::string> m_sheetDashes;  // dash patterns a style sheet gives
  std::string m_why;
  std::vector<std::string> m_markerIds;
  bool m_bSheetMarkers = false;
  bool m_bPatterns = false;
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
  RasterBudget rasters;
  return SvgBudgetAt(bytes, cx, cy, 0, &rasters, pWhy);
}

namespace {

bool SvgBudgetAt(std::string_view bytes, int cx, int cy, int nNesting, RasterBudget* pRasters, std::string* pWhy) {
  const auto refuse = [pWhy](const char* why) {
    if (pWhy) *pWhy = why;
    return false;
  };
  if (bytes.size() > kMaxSvgFileBytes) return refuse("file too large");
  if (!ReadAsUtf8(bytes)) return refuse("not UTF-8");
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_doctype | pugi::parse_pi,
                       pugi::encoding_utf8))
    return refuse("corrupt");
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_pi && std::string_view(n.name()) == "xml-stylesheet") return refuse("refers outside");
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
  SvgCost cost(doc, cx, cy, nNesting, pRasters);
  if (!cost.Why().empty()) return refuse(cost.Why().c_str());
  const char* why = nullptr;
  if (!cost.CheckFilters(&why)) return refuse(why);
  const Cost total = cost.Of(doc.document_element(), 1);
  if (!cost.Why().empty()) {
    if (pWhy) *pWhy = cost.Why();
    return false;
  }
  if (total.elements > kMaxSvgDrawnElements) return refuse("too many elements drawn");
  if (cost.IsOver(total)) return refuse("too much to draw");
  if (const char* past = cost.SizesPast(total)) return refuse(past);
  return true;
}

}  // namespace

}  // namespace lx::plat
