/*
 * Turns the XML text of a layout into a PwLayoutDesc: a tree of elements, each with its kind's
 * class id, its settings in attribute order and the number of its kept reference. ParsePwLayout
 * picks one layout out of the text and hands its root to CLayoutParser, which walks the nodes
 * recursively and sends the attributes that are settings through ParseSetting to the small value
 * readers. Attributes with no entry in the table of setting names are tried as numbered or
 * catalogue setters by ParseSlotSetter. The readers report bad input by throwing CParseError
 * through Fail; the public parsing functions catch it and answer false with a message. No
 * framework object is created here, only descriptions of them.
 */
#include "pw/layout/LayoutDesc.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>
#include <regex>

#include "com/Number.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "pw/layout/LayoutKinds.h"

namespace lx::plat {

namespace {

// One element kind: the XML node name and the class id it stands for. The id is held by reference,
// which is sound for the table below because __uuidof names a GUID with static storage.
struct KindEntry {
  const char* node;
  const CLSID& clsid;
};

// The table comes from LX_PW_LAYOUT_KINDS, with the node name made from the macro's own argument.
// A kind added to that list can therefore be parsed without a change here, and renaming one there
// changes the XML that is accepted.
const std::vector<KindEntry>& Kinds() {
#define LX_PW_KIND_ENTRY(node, iface) {#node, __uuidof(iface)},
  static const std::vector<KindEntry> kinds = {LX_PW_LAYOUT_KINDS(LX_PW_KIND_ENTRY)};
#undef LX_PW_KIND_ENTRY
  return kinds;
}

// Carries the message of a bad value up to whoever can add its place. It does not derive from
// std::exception and is local to this source, so a public function that reaches Fail has to catch
// it itself; no caller outside could name it.
class CParseError {
 public:
  explicit CParseError(std::string text) : m_text(std::move(text)) {}
  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
};

[[noreturn]] void Fail(const std::string& what) { throw CParseError(what); }

// Keeps empty pieces and does not trim: "1,,2" gives "1", "", "2", and an empty text gives one
// empty piece, so the result is never empty. Callers rely on this when they read entry 0 unasked,
// and a trailing separator shows up as an extra empty entry.
std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  out.push_back(cur);
  return out;
}

using lx::Trim;

// Decimal (signed) or 0x hexadecimal up to 32 bits.
LONG ParseLong(const std::string& raw) {
  std::string s = Trim(raw);
  if (s.empty()) Fail("a number is missing");
  // strtoull reports overflow only through errno, and a success does not clear it, so a value left
  // by an earlier call would be taken for a failure.
  errno = 0;
  char* end = nullptr;
  long long v = 0;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    unsigned long long u = std::strtoull(s.c_str() + 2, &end, 16);
    // Text too large even for 64 bits comes back as the largest unsigned value and so fails here
    // too, as out of range.
    if (u > 0xFFFFFFFFull) Fail("'" + s + "' is out of range");
    // The 32 bits are kept and read as signed, so colours with a high alpha fit a LONG: 0xFF102030
    // becomes -15720400, and the cast to DWORD in the colour readers brings the same bits back.
    v = static_cast<long long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(u)));
    if (errno != 0 || !end || *end != '\0') Fail("'" + s + "' is not a number");
  } else if (!lx::ParseWholeNumber(s, INT32_MIN, INT32_MAX, v)) {
    // Only chooses the message. "3000000000" is all digits and is reported as out of range; "12a"
    // or a lone "-" is reported as not a number.
    const std::size_t digits = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (s.size() > digits && s.find_first_not_of("0123456789", digits) == std::string::npos)
      Fail("'" + s + "' is out of range");
    Fail("'" + s + "' is not a number");
  }
  return static_cast<LONG>(v);
}

// The whole trimmed text must be used up, so "12px" fails. The empty test is needed because strtod
// stops at the terminator of an empty text, which would otherwise look like a full match; isfinite
// turns away "inf", "nan" and overflow.
double ParseDouble(const std::string& raw) {
  std::string s = Trim(raw);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || !end || *end != '\0' || !std::isfinite(v)) Fail("'" + s + "' is not a number");
  return v;
}

// Each part must be a number and their count must match exactly. "1,2," fails on its empty last
// part before the count is compared.
std::vector<LONG> ParseLongs(const std::string& text, std::size_t count) {
  std::vector<LONG> out;
  for (const std::string& part : Split(text, ',')) out.push_back(ParseLong(part));
  if (out.size() != count) Fail("'" + text + "' needs " + std::to_string(count) + " numbers");
  return out;
}

// A flag of 2 or -1 is an error, not another way to say true.
LONG ParseFlag(const std::string& text) {
  LONG v = ParseLong(text);
  if (v != 0 && v != 1) Fail("'" + text + "' is not 0 or 1");
  return v;
}

// Names and texts are held as UTF-8 while parsing, the encoding pugixml hands out here, and become
// wide only when stored in the description.
std::wstring Wide(const std::string& s) { return lx::Utf8ToWide(s); }

// A setter the catalogue names without a number ("SetBrushSecondColor"), of
// the object's family, or of an element's when no object is given.
const PwSlotInfo* FindNamedSlot(const std::string& key, const wchar_t* pszFamily) {
  const std::wstring name = Wide(key);
  for (const PwSlotInfo& info : PwSlotCatalogue()) {
    // The match is exact and case-sensitive, and the first entry that fits wins. Without a family,
    // font and brush setters are passed over, so one of them written directly on an element is not
    // found here.
    if (name != info.name) continue;
    const std::wstring f = info.family;
    if (pszFamily ? f == pszFamily : f != L"font" && f != L"brush") return &info;
  }
  return nullptr;
}

// "SetElementFlag143", "SetPwScrollViewPairSlot304", "SetBrushSlot74" ...
// or a setter the catalogue names ("SetElementInset").
// pszFamily: the catalogue family when the setting belongs to an object
// (a brush), whatever its setter's name says.
bool ParseSlotSetter(const std::string& key, const std::string& value, PwSlotSetting* pOut,
                     const wchar_t* pszFamily = nullptr) {
  static const std::regex re(
      "^Set(Element|PwFrame|PwControl|PwStatic|PwImage|PwButton|PwScrollView|PwListView|PwGrid|PwWindow|PwFont|Font|Brush|PwValue)"
      "(Flag|Int|Double|Pair|Rect|Color|Text)?(Slot)?([0-9]+)$");
  std::smatch m;
  const PwSlotInfo* info = nullptr;
  LONG slot = 0;
  std::string type;
  // The key splits into family, optional type and number: "SetPwScrollViewPairSlot304" gives
  // PwScrollView, Pair and 304, while "SetBrushSlot74" gives Brush, no type and 74.
  if (std::regex_match(key, m, re)) {
    // Several prefixes share a family: Element and PwFrame both look in "element", PwStatic and
    // PwValue both in "static". Every prefix in the regular expression needs an entry here, since
    // at() throws an exception the parsers do not catch.
    static const std::map<std::string, const wchar_t*> families = {
        {"Element", L"element"}, {"PwFrame", L"element"},  {"PwControl", L"control"},
        {"PwStatic", L"static"}, {"PwImage", L"image"},    {"PwButton", L"button"},
        {"PwScrollView", L"scrollview"}, {"PwListView", L"listview"}, {"PwGrid", L"grid"}, {"PwFont", L"font"}, {"Font", L"font"}, {"Brush", L"brush"},
        {"PwValue", L"static"},  {"PwWindow", L"window"},
    };
    slot = ParseLong(m[4].str());
    info = FindPwSlot(pszFamily ? pszFamily : families.at(m[1].str()), slot);
    if (!info) Fail("setting " + key + " is not in the slot catalogue");
    type = m[2].str();
  } else {
    info = FindNamedSlot(key, pszFamily);
    if (!info) return false;
    // Kinds not listed leave the type empty, and the shape of the value then decides below.
    static const std::map<PwSlotValue::Kind, std::string> types = {
        {PwSlotValue::Double, "Double"}, {PwSlotValue::Text, "Text"}, {PwSlotValue::Color, "Color"},
        {PwSlotValue::Pair, "Pair"},     {PwSlotValue::Rect, "Rect"},
    };
    slot = info->nSlot;
    const auto it = types.find(info->kind);
    if (it != types.end()) type = it->second;
  }
  // A setter whose name gives no type takes a fractional value when the
  // setting holds one ("SetBrushSlot80 2.0").
  if (type.empty() && info->kind == PwSlotValue::Double) type = "Double";
  // Used only to count the numbers when no type is known: two make a pair, four a rectangle, any
  // other count is read as one integer, so "1,2,3" fails. The values themselves are read from the
  // whole text, which lets a Text setting keep its commas and spaces.
  std::vector<std::string> parts = Split(value, ',');
  pOut->nSlot = slot;
  PwSlotValue v;
  if (type == "Double") {
    v = PwSlotValue::MakeDouble(ParseDouble(value));
  } else if (type == "Text") {
    v = PwSlotValue::MakeText(Wide(value).c_str());
  } else if (type == "Color") {
    v = PwSlotValue::MakeColor(static_cast<DWORD>(ParseLong(value)));
  } else if (type == "Pair" || (type.empty() && parts.size() == 2)) {
    std::vector<LONG> n = ParseLongs(value, 2);
    v = PwSlotValue::MakePair(n[0], n[1]);
  } else if (type == "Rect" || (type.empty() && parts.size() == 4)) {
    std::vector<LONG> n = ParseLongs(value, 4);
    v = PwSlotValue::MakeRect(n[0], n[1], n[2], n[3]);
  } else {
    // Flag in the name narrows the value to 0 or 1; the stored value is an integer either way.
    v = PwSlotValue::MakeInt(type == "Flag" ? ParseFlag(value) : ParseLong(value));
  }
  pOut->value = static_cast<const PwSlotValue&>(v);
  return true;
}

// Reads entries split by ';': exactly one colour or picture, with brush setters before or after
// it. An empty entry, as after a trailing ';', is an error.
PwBrushDesc ParseBrush(const std::string& text) {
  static const std::string kHeadForm = "a background's colour or picture begins with 'color' or 'image'";
  std::vector<std::string> parts = Split(text, ';');
  PwBrushDesc brush;
  bool bHead = false;
  for (const std::string& part : parts) {
    std::string item = Trim(part);
    if (item.rfind("color ", 0) == 0 || item.rfind("image ", 0) == 0) {
      if (bHead) Fail("a background has one colour or picture");
      bHead = true;
      // Marks where the head stood among the setters. "SetBrushSlot74 1; color 0xFF102030;
      // SetBrushSlot80 2.0" stores two slots with nSlotsBefore 1: one written before the colour,
      // one after. Without it that order would be lost, as all setters share one list.
      brush.nSlotsBefore = brush.slots.size();
      if (item[0] == 'c') {
        // "color " and "image " are both six characters long, so the value starts at index 6 in
        // either case.
        brush.color = static_cast<DWORD>(ParseLong(item.substr(6)));
      } else {
        brush.bImage = true;
        brush.strPicture = Wide(Trim(item.substr(6)));
        if (brush.strPicture.empty()) Fail("an image background needs a picture");
      }
      continue;
    }
    if (item.rfind("Set", 0) != 0) Fail(kHeadForm);
    std::size_t space = item.find(' ');
    PwSlotSetting slot;
    if (space == std::string::npos || !ParseSlotSetter(item.substr(0, space), item.substr(space + 1), &slot, L"brush"))
      Fail("'" + item + "' is not a brush setting");
    brush.slots.push_back(slot);
  }
  if (!bHead) Fail(kHeadForm);
  return brush;
}

// A test that does not throw, used to tell sizes and weights from parts of a face name. It does
// not check for finite values; ParseDouble does that when the number is really read.
bool IsNumber(const std::string& raw) {
  std::string t = Trim(raw);
  char* end = nullptr;
  std::strtod(t.c_str(), &end);
  return !t.empty() && end && *end == '\0';
}

// Adds the setters that follow the face entry. The loop starts at 1 because entry 0 is the face,
// size and weight that ParseFont has already read.
PwFontDesc ParseFontSlots(PwFontDesc font, const std::vector<std::string>& entries) {
  for (std::size_t i = 1; i < entries.size(); ++i) {
    std::string item = Trim(entries[i]);
    std::size_t space = item.find(' ');
    PwSlotSetting slot;
    if (space == std::string::npos || !ParseSlotSetter(item.substr(0, space), item.substr(space + 1), &slot, L"font"))
      Fail("'" + item + "' is not a font setting");
    font.slots.push_back(slot);
  }
  return font;
}

// Accepts four forms of the first entry: "default", "size", "size,weight" and
// "face,size[,weight]". Setters after a ';' may follow any of them.
PwFontDesc ParseFont(const std::string& text) {
  std::vector<std::string> entries = Split(text, ';');
  // The face may hold commas of its own: the size and the weight are the
  // trailing numbers, the weight only when two of them end the entry.
  std::vector<std::string> parts = Split(entries[0], ',');
  // Fields that a form does not mention keep the defaults of PwFontDesc, such as the weight in
  // "Face,12".
  PwFontDesc font;
  // "default": the font object keeps the framework's face and size.
  if (parts.size() == 1 && Trim(parts[0]) == "default") {
    font.strFace.clear();
    font.dSize = 0;
    return ParseFontSlots(font, entries);
  }
  // A lone number, or a size and a weight, is a font without a face: the
  // element keeps its face.
  const bool bSizeOnly =
      (parts.size() == 1 && IsNumber(parts[0])) || (parts.size() == 2 && IsNumber(parts[0]) && IsNumber(parts[1]));
  if (!bSizeOnly && (parts.size() < 2 || !IsNumber(parts.back())))
    Fail("a font is 'face,size[,weight]', 'size' or 'default'");
  if (bSizeOnly) {
    font.dSize = ParseDouble(parts[0]);
    if (parts.size() == 2) font.nWeight = ParseLong(parts[1]);
    return ParseFontSlots(font, entries);
  }
  // At least one part must remain for the face, hence the test for three parts. "Some,
  // Face,12,700" has four: the last two are numbers, so the size is 12, the weight 700, and two
  // parts are left for the face.
  std::size_t faceParts = parts.size() - 1;
  if (parts.size() >= 3 && IsNumber(parts[parts.size() - 2])) {
    font.dSize = ParseDouble(parts[parts.size() - 2]);
    font.nWeight = ParseLong(parts.back());
    faceParts = parts.size() - 2;
  } else {
    font.dSize = ParseDouble(parts.back());
  }
  std::string face;
  // Puts back the commas that Split took out, so the parts "Some" and " Face" become "Some, Face"
  // again.
  for (std::size_t i = 0; i < faceParts; ++i) face += (i ? "," : "") + parts[i];
  font.strFace = Wide(Trim(face));
  if (font.strFace.empty() && !bSizeOnly) Fail("a font needs a face");
  return ParseFontSlots(font, entries);
}

// Reads records split by ';'. An optional field may be left empty to reach a later one:
// "0,Face,,12" sets the font size and leaves strOs at its default. A trailing ';' makes a record
// of one field and fails.
std::vector<PwFaceRecord> ParseFaceTable(const std::string& text) {
  std::vector<PwFaceRecord> faces;
  for (const std::string& rec : Split(text, ';')) {
    std::vector<std::string> f = Split(rec, ',');
    if (f.size() < 2 || f.size() > 5) Fail("a face record is 'codePage,facename[,os[,fontSize[,lineSpace]]]'");
    PwFaceRecord face;
    face.nCodePage = ParseLong(f[0]);
    face.strFaceName = Wide(Trim(f[1]));
    if (f.size() > 2 && !Trim(f[2]).empty()) face.strOs = Wide(Trim(f[2]));
    if (f.size() > 3 && !Trim(f[3]).empty()) face.dFontSize = ParseDouble(f[3]);
    if (f.size() > 4 && !Trim(f[4]).empty()) face.nLineSpace = ParseLong(f[4]);
    faces.push_back(face);
  }
  return faces;
}

// Three pictures, then "SetBrushSlotN v" settings that every picture's brush
// takes after its picture.
std::vector<std::wstring> ParseStatePictures(const std::string& text, std::vector<PwSlotSetting>* pBrushSlots) {
  std::vector<std::wstring> out;
  for (const std::string& raw : Split(text, ';')) {
    const std::string p = Trim(raw);
    // The first three entries are taken as pictures whatever they hold, even when empty, so the
    // position alone gives the state. Only from the fourth entry on is a setter expected.
    if (out.size() < 3) {
      out.push_back(Wide(p));
      continue;
    }
    const std::size_t space = p.find(' ');
    PwSlotSetting slot;
    if (p.rfind("Set", 0) != 0 || space == std::string::npos ||
        !ParseSlotSetter(p.substr(0, space), p.substr(space + 1), &slot, L"brush"))
      Fail("'" + text + "' needs three pictures (normal;hover;pressed), then brush settings");
    pBrushSlots->push_back(slot);
  }
  if (out.size() != 3) Fail("'" + text + "' needs three pictures (normal;hover;pressed)");
  return out;
}

// Setting names as written in the XML, case-sensitive. Some names share an operation: maxSize and
// sizePair are the same, and the three captionColor names are told apart later by their key.
// ParseSetting looks here before it tries slot setters, which is how SetGridRows and
// SetGridColumns get their own record form.
const std::map<std::string, PwSettingOp>& Ops() {
  static const std::map<std::string, PwSettingOp> ops = {
      {"name", PwSettingOp::Name},           {"anchor", PwSettingOp::Anchor},
      {"size", PwSettingOp::Size},           {"sizePair", PwSettingOp::SizePair},
      {"maxSize", PwSettingOp::SizePair},
      {"margin", PwSettingOp::Margin},       {"pos", PwSettingOp::Pos},
      {"inset", PwSettingOp::Inset},
      {"autoWidth", PwSettingOp::AutoWidth}, {"autoHeight", PwSettingOp::AutoHeight},
      {"contentSized", PwSettingOp::ContentSized}, {"hidden", PwSettingOp::Hidden},
      {"disabled", PwSettingOp::Disabled},
      {"alpha", PwSettingOp::Alpha},         {"orientation", PwSettingOp::Orientation},
      {"cursor", PwSettingOp::Cursor},       {"tooltip", PwSettingOp::ToolTip},
      {"style", PwSettingOp::Style},         {"text", PwSettingOp::Text},
      {"picture", PwSettingOp::Picture},     {"textColor", PwSettingOp::TextColor},
      {"font", PwSettingOp::Font},           {"background", PwSettingOp::Background},
      {"caption", PwSettingOp::Caption},     {"captionColors", PwSettingOp::CaptionColors},
      {"captionColorNormal", PwSettingOp::CaptionColor},
      {"captionColorHover", PwSettingOp::CaptionColor},
      {"captionColorPressed", PwSettingOp::CaptionColor},
      {"images", PwSettingOp::StateImages},  {"checkedImages", PwSettingOp::CheckedImages},
      {"icons", PwSettingOp::Icons},         {"checkedIcons", PwSettingOp::CheckedIcons},
      {"checked", PwSettingOp::Checked},
      {"checkable", PwSettingOp::Checkable},
      {"scrollBarStyle", PwSettingOp::ScrollBarStyle},
      {"layer", PwSettingOp::Layer},       {"zOrder", PwSettingOp::ZOrder},
      {"SetGridRows", PwSettingOp::GridRows}, {"SetGridColumns", PwSettingOp::GridColumns},
  };
  return ops;
}

// Checks one setting and stores its value in the field its operation uses: strText, nums, texts,
// font, brush, grid or slot. A bad value throws, so a setting that is returned has passed the
// checks of its case.
PwSetting ParseSetting(const std::string& key, const std::string& value) {
  PwSetting s;
  s.strKey = key;
  auto it = Ops().find(key);
  if (it == Ops().end()) {
    if (!ParseSlotSetter(key, value, &s.slot)) Fail("unknown setting '" + key + "'");
    s.op = PwSettingOp::Slot;
    return s;
  }
  s.op = it->second;
  switch (s.op) {
    case PwSettingOp::Name:
    case PwSettingOp::ToolTip:
    case PwSettingOp::Style:
    case PwSettingOp::Text:
    case PwSettingOp::Picture:
    case PwSettingOp::Caption:
    case PwSettingOp::ScrollBarStyle:
      s.strText = Wide(value);
      break;
    case PwSettingOp::Anchor:
      // The name is only checked here and stays a name in the description; its index is not kept.
      s.strText = Wide(value);
      if (PwAnchorIndex(s.strText.c_str()) < 0) Fail("'" + value + "' is not an anchor name");
      break;
    case PwSettingOp::Cursor:
      s.strText = Wide(value);
      if (PwCursorIndex(s.strText.c_str()) < 0) Fail("'" + value + "' is not a cursor name");
      break;
    case PwSettingOp::Size:
    case PwSettingOp::SizePair:
    case PwSettingOp::Pos:
      s.nums = ParseLongs(value, 2);
      break;
    case PwSettingOp::Margin:
    case PwSettingOp::Inset:
      // One number stands for all four sides: "5" becomes 5,5,5,5. Two or three numbers are an
      // error.
      s.nums = Split(value, ',').size() == 1 ? std::vector<LONG>(4, ParseLong(value)) : ParseLongs(value, 4);
      break;
    case PwSettingOp::AutoWidth:
    case PwSettingOp::AutoHeight:
    case PwSettingOp::ContentSized:
    case PwSettingOp::Hidden:
    case PwSettingOp::Disabled:
    case PwSettingOp::Checked:
    case PwSettingOp::Checkable:
      s.nums = {ParseFlag(value)};
      break;
    case PwSettingOp::Alpha: {
      LONG a = ParseLong(value);
      if (a < 0 || a > 255) Fail("alpha '" + value + "' is not 0..255");
      s.nums = {a};
      break;
    }
    case PwSettingOp::Orientation: {
      static const std::map<std::string, LONG> names = {
          {"vertical", PwStack_Vertical}, {"horizontal", PwStack_Horizontal}, {"wrap", PwStack_HorizontalWrap}};
      auto o = names.find(value);
      if (o == names.end()) Fail("orientation '" + value + "' is not vertical, horizontal or wrap");
      s.nums = {o->second};
      break;
    }
    case PwSettingOp::TextColor:
    case PwSettingOp::Layer:
    case PwSettingOp::ZOrder:
      s.nums = {ParseLong(value)};
      break;
    case PwSettingOp::CaptionColors:
      s.nums = ParseLongs(value, 3);
      break;
    case PwSettingOp::CaptionColor: {
      // The button state goes first and the colour second, so captionColorHover gives
      // PwButton_Hover and then its colour.
      LONG state = key == "captionColorNormal" ? PwButton_Normal
                   : key == "captionColorHover" ? PwButton_Hover : PwButton_Pressed;
      s.nums = {state, ParseLong(value)};
      break;
    }
    case PwSettingOp::Font:
      s.font = ParseFont(value);
      break;
    case PwSettingOp::Background:
      s.brush = ParseBrush(value);
      break;
    case PwSettingOp::StateImages:
    case PwSettingOp::CheckedImages:
      // "color ARGB; SetBrushSlotN v...": the three faces are colour brushes.
      if (Trim(value).rfind("color ", 0) == 0) {
        // In this form texts stays empty and the brush carries the colour; in the picture form
        // texts holds three entries and the brush carries only setters.
        s.brush = ParseBrush(value);
        break;
      }
      [[fallthrough]];
    case PwSettingOp::Icons:
    case PwSettingOp::CheckedIcons:
      // The brush must exist before its slots are passed on, even when the value has no setters
      // after its pictures.
      s.brush.emplace();
      s.texts = ParseStatePictures(value, &s.brush->slots);
      break;
    case PwSettingOp::GridRows:
    case PwSettingOp::GridColumns:
      // Each record is a mode and a size: "0,24;1,0.5" gives two definitions, kept in the order
      // written. A trailing ';' fails as an incomplete record.
      for (const std::string& raw : Split(value, ';')) {
        const std::vector<std::string> parts = Split(Trim(raw), ',');
        if (parts.size() != 2) Fail("'" + value + "' needs records sizeMode,size split by ';'");
        PwGridDef def;
        def.nSizeMode = ParseLong(Trim(parts[0]));
        if (def.nSizeMode != 0 && def.nSizeMode != 1) Fail("sizeMode '" + parts[0] + "' is not 0 or 1");
        def.dSize = ParseDouble(Trim(parts[1]));
        s.grid.push_back(def);
      }
      break;
    // No name in Ops leads here; slot settings have already returned above.
    case PwSettingOp::Slot:
      break;
  }
  return s;
}

// Fills the description from the nodes of one layout. It keeps a view of the XML text and a
// pointer to the output, so both must outlive it, and the text must be the one the document was
// loaded from or the line numbers in messages go wrong.
class CLayoutParser {
 public:
  static constexpr int kMaxDepth = 200;

  CLayoutParser(std::string_view xml, PwLayoutDesc* pOut) : m_xml(xml), m_pOut(pOut) {}

  // Fills *pDesc from one node and then its children. Reference numbers and the element count are
  // added to the shared output on the way, so the output has to start out empty. The root is depth
  // 1: 200 levels pass and the 201st fails.
  void ParseElement(const pugi::xml_node& node, PwElementDesc* pDesc, bool bNameLast, int nDepth = 1) {
    // The builder walks the tree recursively: keep it shallow enough for the stack.
    if (nDepth > kMaxDepth) Fail(Where(node) + "elements nested deeper than " + std::to_string(kMaxDepth));
    pDesc->strKind = node.name();
    if (!FindPwKindByNodeName(pDesc->strKind, &pDesc->clsid)) Fail(Where(node) + "unknown element kind <" + pDesc->strKind + ">");
    ++m_pOut->elementCount;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
      std::string key = a.name();
      std::string value = a.value();
      // Every attribute is recorded as written, including dock, row, column and faceTable, which
      // do not become settings of their own.
      pDesc->attributes.emplace_back(key, value);
      try {
        if (key == "dock") {
          LONG dock = ParseLong(value);
          if (dock < PwDock_Left || dock > PwDock_Fill) Fail("dock '" + value + "' is not 0..4");
          pDesc->nDock = dock;
          continue;
        }
        if (key == "row" || key == "column") {
          LONG n = ParseLong(value);
          if (n < 0) Fail(key + " '" + value + "' is below 0");
          (key == "row" ? pDesc->nRow : pDesc->nColumn) = static_cast<int>(n);
          continue;
        }
        if (key == "faceTable") {
          // The table is attached to the last setting, which must be a font. A dock, row or column
          // between the two does no harm because it adds no setting, but any other setting in
          // between makes this fail.
          if (pDesc->settings.empty() || pDesc->settings.back().op != PwSettingOp::Font)
            Fail("faceTable must follow the font it belongs to");
          pDesc->settings.back().font->bFaceTable = true;
          pDesc->settings.back().font->faces = ParseFaceTable(value);
          continue;
        }
        PwSetting s = ParseSetting(key, value);
        if (s.op == PwSettingOp::Name) {
          if (!pDesc->strName.empty()) Fail("a second name");
          pDesc->strName = s.strText;
        }
        pDesc->settings.push_back(std::move(s));
      } catch (const CParseError& e) {
        // Adds line, element and attribute to the reader's bare message. Children are parsed
        // outside this try, so an error deep in the tree gets its place only once.
        Fail(Where(node) + "<" + pDesc->strKind + "> " + key + ": " + e.Text());
      }
    }
    // Done after the attribute loop because faceTable depends on the written order. The other
    // settings keep their order among themselves.
    if (bNameLast) {
      // The name goes after every other setting.
      std::vector<PwSetting> ordered;
      ordered.reserve(pDesc->settings.size());
      for (const PwSetting& s : pDesc->settings)
        if (s.op != PwSettingOp::Name) ordered.push_back(s);
      for (const PwSetting& s : pDesc->settings)
        if (s.op == PwSettingOp::Name) ordered.push_back(s);
      pDesc->settings.swap(ordered);
    }
    if (!pDesc->strName.empty() && !IsGeneratedElementName(pDesc->strName)) {
      // The number is taken before the children are parsed, so references run depth first, parent
      // before child, as the builder creates elements. A named root gets 0, its first named child
      // 1 and that child's own named child 2.
      pDesc->nRef = static_cast<int>(m_pOut->refNames.size());
      m_pOut->refNames.push_back(pDesc->strName);
    }
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      pDesc->children.emplace_back();
      // The pointer to the new child stays valid through the call, since the recursion grows only
      // the child's own list. The next emplace_back may move the children, so no such pointer may
      // be kept longer.
      ParseElement(child, &pDesc->children.back(), bNameLast, nDepth + 1);
    }
  }

  std::string Where(const pugi::xml_node& node) const {
    std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0 || std::size_t(offset) > m_xml.size()) return "";
    return "line " + std::to_string(1 + std::count(m_xml.begin(), m_xml.begin() + offset, '\n')) + ": ";
  }

 private:
  std::string_view m_xml;
  PwLayoutDesc* m_pOut;
};

// Accepts a single <layout> as the document element, or a <layouts> holding several as direct
// children. Any other top element gives an empty list. The nodes are handles into doc and are
// valid only while it lives.
std::vector<pugi::xml_node> LayoutNodes(const pugi::xml_document& doc) {
  std::vector<pugi::xml_node> out;
  pugi::xml_node top = doc.document_element();
  if (std::string_view(top.name()) == "layout") {
    out.push_back(top);
  } else if (std::string_view(top.name()) == "layouts") {
    for (pugi::xml_node n = top.child("layout"); n; n = n.next_sibling("layout")) out.push_back(n);
  }
  return out;
}

}  // namespace

// Such names, for example "__x", are still applied as settings, but the parser gives them no kept
// reference.
bool IsGeneratedElementName(std::wstring_view name) { return name.size() >= 2 && name.substr(0, 2) == L"__"; }

// Case-sensitive search by node name. *pClsid is written only on a match and must not be null.
bool FindPwKindByNodeName(std::string_view nodeName, CLSID* pClsid) {
  for (const KindEntry& k : Kinds()) {
    if (nodeName == k.node) {
      *pClsid = k.clsid;
      return true;
    }
  }
  return false;
}

// Reads one setting outside a layout. Parsing into a local first leaves *pOut untouched on
// failure. The message begins with the key and has no line number. The attributes ParseElement
// handles itself, such as dock and faceTable, have no entry in Ops.
bool ParsePwSetting(const std::string& key, const std::string& value, PwSetting* pOut, std::string* pError) {
  try {
    const PwSetting parsed = ParseSetting(key, value);
    *pOut = parsed;
    return true;
  } catch (const CParseError& e) {
    if (pError) *pError = key + ": " + e.Text();
    return false;
  }
}

// XML that is not well-formed gives an empty list, the same answer as a text without layouts. A
// layout without a name is listed as an empty string.
std::vector<std::wstring> ListPwLayouts(std::string_view xml) {
  std::vector<std::wstring> names;
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)) return names;
  for (const pugi::xml_node& n : LayoutNodes(doc)) names.push_back(Wide(n.attribute("name").value()));
  return names;
}

// With an empty name the first layout is taken; if several share a name, the first of them wins.
// Whenever this answers false and pOut is given, *pOut is an empty description. On success *pError
// is left as it was, so only the return value tells the outcome.
bool ParsePwLayout(std::string_view xml, std::wstring_view name, PwLayoutDesc* pOut, std::string* pError) {
  std::string scratch;
  std::string& error = pError ? *pError : scratch;
  if (!pOut) {
    error = "no output";
    return false;
  }
  *pOut = PwLayoutDesc{};
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    error = std::string("not well-formed XML: ") + parsed.description() + " at offset " +
            std::to_string(parsed.offset);
    return false;
  }
  std::vector<pugi::xml_node> layouts = LayoutNodes(doc);
  pugi::xml_node chosen;
  for (const pugi::xml_node& n : layouts) {
    if (name.empty() || Wide(n.attribute("name").value()) == name) {
      chosen = n;
      break;
    }
  }
  if (!chosen) {
    error = layouts.empty() ? "no <layout> in the text" : "no layout called '" + lx::WideToUtf8(name) + "'";
    return false;
  }
  CLayoutParser parser(xml, pOut);
  try {
    pOut->strName = Wide(chosen.attribute("name").value());
    if (pOut->strName.empty()) Fail(parser.Where(chosen) + "a layout needs a name");
    // The second argument of as_bool applies only when the attribute is missing. One that is
    // present counts as true when it begins with 1, t, T, y or Y, and as false otherwise, without
    // an error.
    pOut->bNameLast = chosen.attribute("nameLast").as_bool(false);
    pOut->bFrameBracket = chosen.attribute("frameBracket").as_bool(true);
    pOut->stops.bPictureBrush = chosen.attribute("pictureBrushStops").as_bool(true);
    pOut->stops.bColorBrush = chosen.attribute("colorBrushStops").as_bool(false);
    pOut->stops.bFont = chosen.attribute("fontStops").as_bool(false);
    pOut->stops.bFaceTableWithoutFont = chosen.attribute("faceTableWithoutFont").as_bool(false);
    std::vector<pugi::xml_node> roots;
    // Text between the elements is not counted, so only a missing or a second element breaks the
    // rule of one root.
    for (pugi::xml_node c = chosen.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element) roots.push_back(c);
    if (roots.size() != 1) Fail(parser.Where(chosen) + "a layout has exactly one root element");
    parser.ParseElement(roots[0], &pOut->root, pOut->bNameLast);
    // The root therefore needs a name attribute equal to the layout's name. It can be compared
    // only now, as ParseElement is what reads it.
    if (pOut->root.strName != pOut->strName)
      Fail(parser.Where(roots[0]) + "the root is named after the layout ('" + lx::WideToUtf8(pOut->strName) + "')");
  } catch (const CParseError& e) {
    // The parser writes straight into the output, so a failure midway leaves part of a tree there,
    // which is cleared before returning.
    error = e.Text();
    *pOut = PwLayoutDesc{};
    return false;
  }
  return true;
}

}  // namespace lx::plat
