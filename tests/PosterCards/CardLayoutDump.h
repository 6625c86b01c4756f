/*
 * Walks a built element tree depth first and turns it into indented text that can be compared line
 * by line. DumpCardLayout settles the layout, then hands one output string down the recursive
 * DumpCardElement, which appends an element's header line, its property lines and then its
 * children. The small Card helpers each turn one kind of value into stable text. ExpectCardGolden
 * takes the finished string, while OpenCardElements and CountCardElements make their own walks and
 * share no state with the dump.
 */
#pragma once
// Test support for the card layouts: a dump of every value a built tree
// carries (kinds, names, nesting, laid-out rectangles and every setting that
// can be read back), golden-file comparison with an opt-in regeneration
// switch (LUMENFOLD_UPDATE_GOLDEN=1), and a fixture with a parent frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ParentFrameFixture.h"

namespace lx::testing {

// A null BSTR becomes an empty string, so a name that was never set and an empty one look the same
// in a dump.
inline std::string CardUtf8(const BSTR b) { return b ? lx::WideToUtf8(std::wstring(lx::com::BstrView(b))) : ""; }

// Pads to eight digits so a zero alpha byte stays visible: 0x00FF0000, not 0xFF0000. The text
// takes 10 characters and a terminator, within the 16 of the buffer.
inline std::string CardHex(DWORD v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(v));
  return buf;
}

// %g keeps six significant digits and drops trailing zeros: 12.0 gives "12" and 0.1 + 0.2 gives
// "0.3". Rounding noise stays out of the golden text, but so does any difference past the sixth
// digit.
inline std::string CardNumber(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

// The kind tag decides which member is read; the others are ignored. An object is reduced to a
// word, because a pointer would change from run to run.
inline std::string CardSlotValue(const PwSlotValue& v) {
  switch (v.kind) {
    case PwSlotValue::Int: return std::to_string(v.nValue);
    case PwSlotValue::Double: return CardNumber(v.dValue);
    case PwSlotValue::Pair: return std::to_string(v.pair.cx) + "," + std::to_string(v.pair.cy);
    case PwSlotValue::Rect:
      return std::to_string(v.rect.left) + "," + std::to_string(v.rect.top) + "," + std::to_string(v.rect.right) +
             "," + std::to_string(v.rect.bottom);
    case PwSlotValue::Color: return CardHex(v.color);
    case PwSlotValue::Text: return "\"" + lx::WideToUtf8(v.text) + "\"";
    case PwSlotValue::Object: return "object";
    case PwSlotValue::None: break;
  }
  return "none";
}

// The slot family an element's own numbers belong to.
inline const wchar_t* CardSlotFamily(IPwElement* e) {
  // The first interface that answers wins, so the order matters for an element that supports more
  // than one of them.
  if (CComQIPtr<IPwStatic>(e)) return L"static";
  if (CComQIPtr<IPwImageStatic>(e)) return L"image";
  if (CComQIPtr<IPwButton>(e)) return L"button";
  if (CComQIPtr<IPwGifAnimation>(e)) return L"gif";
  if (CComQIPtr<IPwScrollView>(e)) return L"scrollview";
  return L"control";
}

// Writes the keys in the record's own index order, unsorted, as in: a=1 b="x". A null record gives
// an empty string, through the test in the loop condition.
inline std::string CardFaceRecord(IRkData* rec) {
  std::string out;
  for (int i = 0; rec && i < rec->GetKeyCount(); ++i) {
    CComBSTR key;
    rec->GetKeyAt(i, &key);
    std::string k = CardUtf8(key);
    std::string v;
    switch (rec->GetValueType(key)) {
      case RkValue_Int: {
        int n = 0;
        rec->GetInt(key, &n);
        v = std::to_string(n);
        break;
      }
      case RkValue_Double: {
        double d = 0;
        rec->GetDouble(key, &d);
        v = CardNumber(d);
        break;
      }
      case RkValue_String: {
        CComBSTR s;
        rec->GetString(key, &s);
        v = "\"" + CardUtf8(s) + "\"";
        break;
      }
      // A value of another type keeps its key in the dump, with "?" in place of the value.
      default: v = "?"; break;
    }
    out += (i ? " " : "") + k + "=" + v;
  }
  return out;
}

// Needs a non-null element, as it is used without a check; both callers here test first. It lays
// nothing out, so the rectangles are those of the last layout.
inline void DumpCardElement(IPwElement* e, int depth, std::string& out) {
  // Two spaces a level, and property lines four further in: at depth 1 the header is indented by 2
  // and its properties by 6, which keeps them apart from a child's header at 4.
  const std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
  const std::string prop = pad + "    = ";
  CLSID kind{};
  e->GetKind(&kind);
  const wchar_t* kindName = lx::plat::PwKindName(kind);
  CComBSTR name;
  e->GetName(&name);
  // Starting values are the ordinary state, so a getter that writes nothing adds no "hidden" or
  // "disabled" to the header.
  BOOL hidden = FALSE, enabled = TRUE;
  e->GetHidden(&hidden);
  e->GetEnabled(&enabled);
  RECT rc{};
  e->GetRect(&rc);
  out += pad + (kindName ? lx::WideToUtf8(kindName) : "Element") + " \"" + CardUtf8(name) + "\"";
  if (hidden) out += " hidden";
  if (!enabled) out += " disabled";
  // Position, then size taken from the edges: a rectangle 10,20,110,50 prints as "10,20 100x30".
  out += " " + std::to_string(rc.left) + "," + std::to_string(rc.top) + " " + std::to_string(rc.right - rc.left) + "x" +
         std::to_string(rc.bottom - rc.top) + "\n";

  POINT pos{};
  e->GetPos(&pos);
  // From here on many settings are printed only when they differ from their default, so a missing
  // line means the default and not an unread value.
  if (pos.x || pos.y) out += prop + "pos " + std::to_string(pos.x) + "," + std::to_string(pos.y) + "\n";
  SIZE pair{};
  e->GetSizePair(&pair);
  if (pair.cx || pair.cy) out += prop + "sizePair " + std::to_string(pair.cx) + "," + std::to_string(pair.cy) + "\n";
  RECT m{};
  e->GetMargin(&m);
  if (m.left || m.top || m.right || m.bottom)
    out += prop + "margin " + std::to_string(m.left) + "," + std::to_string(m.top) + "," + std::to_string(m.right) +
           "," + std::to_string(m.bottom) + "\n";
  CComBSTR anchor, cursor, tip, style;
  e->GetAnchor(&anchor);
  e->GetCursor(&cursor);
  e->GetToolTip(&tip);
  e->GetStyle(&style);
  if (anchor.Length()) out += prop + "anchor " + CardUtf8(anchor) + "\n";
  LONG alpha = 255;
  e->GetAlpha(&alpha);
  if (alpha != 255) out += prop + "alpha " + std::to_string(alpha) + "\n";
  if (cursor.Length()) out += prop + "cursor " + CardUtf8(cursor) + "\n";
  if (tip.Length()) out += prop + "tooltip \"" + CardUtf8(tip) + "\"\n";
  if (style.Length()) out += prop + "style \"" + CardUtf8(style) + "\"\n";
  // The interface tests for frame, static and button are independent, so one element can print the
  // lines of several of them.
  if (CComQIPtr<IPwFrame> frame(e); frame) {
    CComBSTR text, picture;
    frame->GetText(&text);
    frame->GetImage(&picture);
    if (text.Length()) out += prop + "text \"" + CardUtf8(text) + "\"\n";
    if (picture.Length()) out += prop + "picture \"" + CardUtf8(picture) + "\"\n";
  }
  if (CComQIPtr<IPwStatic> text(e); text) {
    CComPtr<IPwFont> font;
    text->GetFont(&font);
    if (font) {
      CComBSTR face;
      double size = 0;
      LONG weight = 0;
      font->GetFaceName(&face);
      font->GetFontSize(&size);
      font->GetWeight(&weight);
      out += prop + "font \"" + CardUtf8(face) + "\" " + CardNumber(size) + " " + std::to_string(weight) + "\n";
      CComPtr<IRkArray> table;
      font->GetFaceTable(&table);
      for (int i = 0; table && i < table->GetCount(); ++i) {
        CComPtr<IRkData> rec;
        table->GetData(i, &rec);
        out += prop + "  face " + CardFaceRecord(rec) + "\n";
      }
    }
  }
  CComPtr<IUnknown> bg;
  e->GetBackground(&bg);
  // With no background both queries give null and nothing is printed. A brush that is neither
  // colour nor image adds no line either.
  if (CComQIPtr<IPwColorBrush> color(bg.p); color) {
    DWORD argb = 0;
    color->GetColor(&argb);
    std::string line = prop + "background color " + CardHex(argb);
    for (const lx::plat::PwSlotInfo& info : lx::plat::PwSlotCatalogue()) {
      // Wrapping the family in a wstring compares the text; comparing the bare pointers would
      // compare addresses.
      if (std::wstring(info.family) != L"brush") continue;
      PwSlotValue v;
      if (color->GetSlot(info.nSlot, &v) == S_OK) line += "; " + lx::WideToUtf8(info.name) + " " + CardSlotValue(v);
    }
    out += line + "\n";
  } else if (CComQIPtr<IPwImageBrush> image(bg.p); image) {
    CComBSTR path;
    image->GetPath(&path);
    out += prop + "background image \"" + CardUtf8(path) + "\"\n";
  }
  if (CComQIPtr<IPwButton> button(e); button) {
    CComBSTR caption;
    button->GetCaption(&caption);
    if (caption.Length()) out += prop + "caption \"" + CardUtf8(caption) + "\"\n";
    std::string colours;
    for (LONG s = PwButton_Normal; s <= PwButton_Pressed; ++s) {
      DWORD argb = 0;
      button->GetCaptionColor(s, &argb);
      colours += (s ? " " : "") + CardHex(argb);
    }
    out += prop + "captionColors " + colours + "\n";
    const char* sets[] = {"images", "checkedImages", "icons"};
    for (int set = 0; set < 3; ++set) {
      std::string line;
      bool any = false;
      for (LONG s = PwButton_Normal; s <= PwButton_Pressed; ++s) {
        CComBSTR path;
        if (set == 2) button->GetStateIcon(s, &path);
        else button->GetStateImage(s, set == 1, &path);
        // One state with a path is enough to print the line. Empty states stay in it as "", so the
        // place in the line still tells the state.
        any = any || path.Length();
        line += (s ? " ; " : "") + std::string("\"") + CardUtf8(path) + "\"";
      }
      if (any) out += prop + sets[set] + " " + line + "\n";
    }
    BOOL checked = FALSE;
    button->GetChecked(&checked);
    if (checked) out += prop + "checked\n";
  }
  // Numbered settings, by the names of the element's family. The property
  // bracket is left out: it is 0 on every closed element.
  const wchar_t* family = CardSlotFamily(e);
  // The set drops numbers that several families share, so each slot is read once, and sorts them,
  // so the dump does not depend on the catalogue's order. Font and brush slots are left out
  // because they belong to other objects than the element.
  std::set<LONG> numbers;
  for (const lx::plat::PwSlotInfo& info : lx::plat::PwSlotCatalogue()) {
    std::wstring f = info.family;
    if (f != L"font" && f != L"brush") numbers.insert(info.nSlot);
  }
  for (LONG n : numbers) {
    // OpenCardElements reads the property bracket instead.
    if (n == PwSlot::PropertyBracket172 || n == PwSlot::FrameSlot198) continue;
    PwSlotValue v;
    if (e->GetSlot(n, &v) != S_OK) continue;
    // The name is looked up in the element's own family, since one number can belong to several. A
    // number unknown there still prints, as "slot" and the number.
    const lx::plat::PwSlotInfo* info = lx::plat::FindPwSlot(family, n);
    out += prop + (info ? lx::WideToUtf8(info->name) : "slot" + std::to_string(n)) + " " + CardSlotValue(v) + "\n";
  }

  LONG count = 0;
  e->GetChildCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IPwElement> child;
    e->GetChildAt(i, &child);
    // A null child is skipped here because the callee would dereference it.
    if (child) DumpCardElement(child, depth + 1, out);
  }
}

// The whole tree below and including pRoot, laid out first.
inline std::string DumpCardLayout(IPwElement* pRoot) {
  std::string out;
  if (!pRoot) return out;
  // Must come before the walk: the rectangles are read as they stand, and a pending layout would
  // put old ones in the dump.
  lx::plat::PwLayoutNow();
  DumpCardElement(pRoot, 0, out);
  return out;
}

// Compares a dump with tests/PosterCards/<file>; with
// LUMENFOLD_UPDATE_GOLDEN=1 the file is written from the dump first.
inline void ExpectCardGolden(const std::string& dump, const std::string& file, const wchar_t* layout) {
  // Built on the source directory, so the golden file is found whatever the working directory is.
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/PosterCards/" + file;
  lx::testing::ExpectGoldenFile(dump, path, {layout});
}

// Names of the elements at and below pRoot that are still inside an update
// batch or inside the property bracket.
inline std::vector<std::string> OpenCardElements(IPwElement* pRoot) {
  std::vector<std::string> open;
  if (!pRoot) return open;
  BOOL updating = FALSE;
  pRoot->IsUpdating(&updating);
  PwSlotValue bracket;
  pRoot->GetSlot(PwSlot::PropertyBracket172, &bracket);
  // Either condition alone marks the element as open. A parent's name is pushed before the names
  // found below it.
  if (updating || bracket.AsInt() != 0) {
    CComBSTR name;
    pRoot->GetName(&name);
    open.push_back(CardUtf8(name));
  }
  LONG count = 0;
  pRoot->GetChildCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IPwElement> child;
    pRoot->GetChildAt(i, &child);
    for (const std::string& n : OpenCardElements(child)) open.push_back(n);
  }
  return open;
}

// Counts the root itself: a root with two childless children gives 3, and a null root or child
// gives 0.
inline long CountCardElements(IPwElement* pRoot) {
  if (!pRoot) return 0;
  long n = 1;
  LONG count = 0;
  pRoot->GetChildCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IPwElement> child;
    pRoot->GetChildAt(i, &child);
    n += CountCardElements(child);
  }
  return n;
}

// A clean framework and a 1280 x 800 parent frame for each test.
using CardLayoutFixture = ParentFrameFixture;

}  // namespace lx::testing
