// The poster card layouts from the horizontal card to the rank cards: each
// built tree against its reviewed golden dump, the names the card binds, and
// a build that fails half-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StoreTesting/GoldenFile.h"
#include "PosterCards/UIAdRightSmallTemplate.h"
#include "PosterCards/UIAdRightTemplate.h"
#include "PosterCards/UIBigMovieTemplate.h"
#include "PosterCards/UIColumnStarHeadItem.h"
#include "PosterCards/UIDetailMovieTemplate.h"
#include "PosterCards/UIExpandAlbumMovieTemplate.h"
#include "PosterCards/UIGameRecommendTemplate.h"
#include "PosterCards/UIGuessChasingRankingVertMovieTemplate.h"
#include "PosterCards/UIGuessChasingTemplate.h"
#include "PosterCards/UIHeightenBigMovieTemplate.h"
#include "PosterCards/UIHeightenSmallMovieTemplate.h"
#include "PosterCards/UIHotSpotsMovieTemplateFrame.h"
#include "PosterCards/UIHoriMovieTemplate.h"
#include "PosterCards/UIHoriMovieTemplate_ScorePanel.h"
#include "PosterCards/UIHoriMovieTemplate_ViewerCountPanel.h"
#include "PosterCards/UIHoriMovieTemplate_buttonStartMovie.h"
#include "PosterCards/UIHoriMovieTemplate_button_showmore.h"
#include "PosterCards/UIHoriMovieTemplate_imgMovie.h"
#include "PosterCards/UIHoriMovieTemplate_livePanel.h"
#include "PosterCards/UIHoriMovieTemplate_rectPanel.h"
#include "PosterCards/UIHoriMovieTemplate_text_showmore.h"
#include "PosterCards/UIMVBigMovieTemplate.h"
#include "PosterCards/UIMovieTemplateAdTwo.h"
#include "PosterCards/UIMovieTemplateMovieAlbum_AnnualCheck.h"
#include "PosterCards/UIMovieTemplateMovieAlbum_CoreTitle.h"
#include "PosterCards/UIMovieTemplateMovieAlbum_Star.h"
#include "PosterCards/UIMovieTemplate_CycleRightExpand.h"
#include "PosterCards/UIMovieTemplate_CycleRightRetract.h"
#include "PosterCards/UIMovieTemplate_GameHotVH.h"
#include "PosterCards/UIMovieTemplate_TimePanel.h"
#include "PosterCards/UIMovieTheaterTemplate.h"
#include "PosterCards/UIMusicBigMovieTemplate.h"
#include "PosterCards/UIMusicSmallMovieTemplate.h"
#include "PosterCards/UINewAddPictureRankTemplate.h"
#include "PosterCards/UINewAddTextRankTemplate.h"
#include "PosterCards/UINewFeedsRightMovieTemplate.h"
#include "PosterCards/UINewFeedsRightMovieTemplateTwoColumn.h"
#include "PosterCards/UIOriginal_RankBigMovieTemplate.h"
#include "PosterCards/UIOriginal_RankSmallMovieTemplate.h"
#include "PosterCards/UIPieceBigMovieTemplate.h"
#include "PosterCards/UIPieceHeightenMovieTemplate.h"
#include "PosterCards/UIPieceSmallMovieTemplate.h"
#include "PosterCards/UITopRightRankingTemplate.h"
#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "pw/layout/LayoutDesc.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/ParentFrameFixture.h"

using lx::plat::UiLoop;
using lx::testing::NameOf;

namespace {

// Ends in a slash because the class name is appended directly, giving for example
// "tests/PosterCards/UIBigMovieTemplate.golden.txt" below the source folder.
const std::string kGoldenDir = std::string(LX_SOURCE_DIR) + "/tests/PosterCards/";

// --- the full dump: every value the builder leaves on an element --------------

std::wstring Bstr(const CComBSTR& b) { return std::wstring(lx::com::BstrView(b)); }

// Uses the stream's default formatting, up to six significant digits without trailing zeros, so
// 12.0 becomes "12" and 0.5 stays "0.5".
std::wstring Num(double d) {
  std::wostringstream s;
  s << d;
  return s.str();
}

std::wstring Hex(DWORD v) {
  // The prefix, eight digits and the terminator take 11 of the 16 places. Padding with zeros keeps
  // the alpha digits visible when they are 00.
  wchar_t buf[16];
  std::swprintf(buf, 16, L"0x%08X", static_cast<unsigned>(v));
  return buf;
}

std::wstring SlotText(const PwSlotValue& v) {
  switch (v.kind) {
    case PwSlotValue::Int: return std::to_wstring(v.nValue);
    case PwSlotValue::Double: return Num(v.dValue);
    case PwSlotValue::Pair: return std::to_wstring(v.pair.cx) + L"," + std::to_wstring(v.pair.cy);
    case PwSlotValue::Rect:
      return std::to_wstring(v.rect.left) + L"," + std::to_wstring(v.rect.top) + L"," + std::to_wstring(v.rect.right) +
             L"," + std::to_wstring(v.rect.bottom);
    case PwSlotValue::Color: return Hex(v.color);
    case PwSlotValue::Text: return L"\"" + v.text + L"\"";
    // Only the presence of an object is written, since its address could differ from run to run
    // and would spoil a stored dump.
    case PwSlotValue::Object: return L"<object>";
    case PwSlotValue::None: break;
  }
  return L"";
}

// Numbered settings of one family that are set, by their setter's name.
template <typename T>
std::wstring Slots(T* p, const std::vector<std::wstring>& families, const std::vector<LONG>& skip) {
  // Goes through the catalogue and not through the element, so settings come out in catalogue
  // order however they were applied.
  std::wstring out;
  for (const lx::plat::PwSlotInfo& info : lx::plat::PwSlotCatalogue()) {
    // A setting is taken when its family is one of those given and its number is not in skip.
    // Callers use skip for values they print themselves or leave out on purpose.
    bool mine = false;
    for (const std::wstring& f : families) mine = mine || f == info.family;
    bool skipped = false;
    for (LONG s : skip) skipped = skipped || s == info.nSlot;
    if (!mine || skipped) continue;
    PwSlotValue v;
    // Unset settings are left out, so a setting that a layout newly gives an element shows up as a
    // difference in its dump.
    if (p->GetSlot(info.nSlot, &v) == S_OK && v.kind != PwSlotValue::None)
      out += L" " + std::wstring(info.name) + L"=" + SlotText(v);
  }
  return out;
}

std::wstring FontText(IPwFont* font) {
  // A text without a font adds nothing to its line, which also keeps the calls below from using a
  // null pointer.
  if (!font) return L"";
  CComBSTR face;
  double size = 0;
  LONG weight = 0;
  font->GetFaceName(&face);
  font->GetFontSize(&size);
  font->GetWeight(&weight);
  std::wstring out = L" font=\"" + Bstr(face) + L"," + Num(size) + L"," + std::to_wstring(weight) + L"\"";
  out += Slots(font, {L"font"}, {});
  CComPtr<IRkArray> table;
  // The table is optional: without one the text ends after the font's own settings.
  if (SUCCEEDED(font->GetFaceTable(&table)) && table) {
    out += L" faceTable=[";
    for (int i = 0; i < table->GetCount(); ++i) {
      CComPtr<IRkData> rec;
      table->GetData(i, &rec);
      // The separator is written before the record is tested, so a null record keeps its place:
      // three records with a null one in the middle read "a; ; c" between the brackets.
      if (i) out += L"; ";
      if (!rec) continue;
      // Every key the record carries, in its own order.
      for (int k = 0; k < rec->GetKeyCount(); ++k) {
        CComBSTR key;
        rec->GetKeyAt(k, &key);
        // Copied out of the BSTR, because the name is also the key for the typed reads below.
        std::wstring name = Bstr(key);
        if (k) out += L",";
        out += name + L":";
        switch (rec->GetValueType(name.c_str())) {
          case RkValue_String: {
            CComBSTR s;
            rec->GetString(name.c_str(), &s);
            out += L"\"" + Bstr(s) + L"\"";
            break;
          }
          case RkValue_Double: {
            double d = 0;
            rec->GetDouble(name.c_str(), &d);
            // The word keeps a double 12.0 apart from an integer 12, as Num alone would print both
            // as "12".
            out += L"double " + Num(d);
            break;
          }
          default: {
            // Kinds other than string and double are read as an integer, and n stays 0 if that
            // read fills in nothing.
            int n = 0;
            rec->GetInt(name.c_str(), &n);
            out += std::to_wstring(n);
          }
        }
      }
    }
    out += L"]";
  }
  return out;
}

std::wstring BackgroundText(IPwElement* e) {
  CComPtr<IUnknown> bg;
  if (e->GetBackground(&bg) != S_OK || !bg) return L"";
  // The background arrives as IUnknown, so its kind is found by asking for each brush interface in
  // turn. A brush that is neither is still reported at the end, so it cannot be mistaken for
  // having no background.
  if (CComQIPtr<IPwColorBrush> color(bg.p); color) {
    DWORD argb = 0;
    color->GetColor(&argb);
    return L" background=\"color " + Hex(argb) + Slots(color.p, {L"brush"}, {}) + L"\"";
  }
  if (CComQIPtr<IPwImageBrush> image(bg.p); image) {
    CComBSTR path;
    image->GetPath(&path);
    return L" background=\"image " + Bstr(path) + L"\"";
  }
  return L" background=<other>";
}

std::wstring ButtonText(IPwButton* b) {
  std::wstring out;
  CComBSTR caption;
  b->GetCaption(&caption);
  if (!Bstr(caption).empty()) out += L" caption=\"" + Bstr(caption) + L"\"";
  // One entry per state, indexes 0 to 2. A single nonzero colour is enough to print all three, so
  // the position tells the state.
  DWORD c[3] = {};
  for (LONG s = 0; s < 3; ++s) b->GetCaptionColor(s, &c[s]);
  if (c[0] || c[1] || c[2]) out += L" captionColors=" + Hex(c[0]) + L"," + Hex(c[1]) + L"," + Hex(c[2]);
  // Shared by the three picture sets; get fills in the path for one state. One path is enough to
  // print the set with its empty places kept, so a picture for state 1 alone reads ";path;".
  auto pictures = [&](const wchar_t* label, const std::function<void(LONG, BSTR*)>& get) {
    std::wstring p[3];
    for (LONG s = 0; s < 3; ++s) {
      CComBSTR path;
      get(s, &path);
      p[s] = Bstr(path);
    }
    if (!p[0].empty() || !p[1].empty() || !p[2].empty())
      out += std::wstring(L" ") + label + L"=\"" + p[0] + L";" + p[1] + L";" + p[2] + L"\"";
  };
  // FALSE reads the unchecked pictures and TRUE the checked ones; the icons have a single set.
  pictures(L"images", [&](LONG s, BSTR* p) { b->GetStateImage(s, FALSE, p); });
  pictures(L"checkedImages", [&](LONG s, BSTR* p) { b->GetStateImage(s, TRUE, p); });
  pictures(L"icons", [&](LONG s, BSTR* p) { b->GetStateIcon(s, p); });
  BOOL checked = FALSE;
  b->GetChecked(&checked);
  if (checked) out += L" checked";
  return out;
}

// The first interface offered decides, so an element that offers several counts as the earliest of
// button, image and static. The result picks the family of settings dumped beside those common to
// elements and controls.
std::wstring OwnFamily(IPwElement* e) {
  if (CComQIPtr<IPwButton>(e)) return L"button";
  if (CComQIPtr<IPwImageStatic>(e)) return L"image";
  if (CComQIPtr<IPwStatic>(e)) return L"static";
  return L"";
}

// Writes one line for the element and then its children, two spaces deeper. Margin, anchor,
// position, alpha and similar values are written just when they differ from their start value, so
// a gap in a dump stands for the default.
void DumpElement(IPwElement* e, int depth, std::wstring& out) {
  CLSID kind{};
  e->GetKind(&kind);
  // A kind without a known name is still written, as "Element", so the line is not lost.
  const wchar_t* kindName = lx::plat::PwKindName(kind);
  CComBSTR name;
  e->GetName(&name);
  out.append(std::size_t(depth) * 2, L' ');
  out += std::wstring(kindName ? kindName : L"Element") + L" \"" + Bstr(name) + L"\"";
  BOOL hidden = FALSE;
  e->GetHidden(&hidden);
  if (hidden) out += L" hidden";
  // Read as edges and printed as position and size. The values are current because FullDump runs
  // the layout pass first.
  RECT rc{};
  e->GetRect(&rc);
  out += L" " + std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top) + L" " + std::to_wstring(rc.right - rc.left) +
         L"x" + std::to_wstring(rc.bottom - rc.top);

  CComPtr<IRkData> props, attach;
  // -1 stands for no dock, as 0 is a value that gets printed. The number sits two records deep, in
  // "attachParam" of the element's properties, and either record may be missing.
  int dock = -1;
  if (e->GetProperties(&props) == S_OK && props && SUCCEEDED(props->GetData(L"attachParam", &attach)) && attach)
    attach->GetInt(L"dock", &dock, -1);
  if (dock >= 0) out += L" dock=" + std::to_wstring(dock);
  RECT m{};
  e->GetMargin(&m);
  if (m.left || m.top || m.right || m.bottom)
    out += L" margin=" + std::to_wstring(m.left) + L"," + std::to_wstring(m.top) + L"," + std::to_wstring(m.right) + L"," +
           std::to_wstring(m.bottom);
  CComBSTR anchor, cursor, tip, style;
  e->GetAnchor(&anchor);
  if (!Bstr(anchor).empty()) out += L" anchor=\"" + Bstr(anchor) + L"\"";
  POINT pos{};
  e->GetPos(&pos);
  if (pos.x || pos.y) out += L" pos=" + std::to_wstring(pos.x) + L"," + std::to_wstring(pos.y);
  SIZE pair{};
  e->GetSizePair(&pair);
  if (pair.cx || pair.cy) out += L" sizePair=" + std::to_wstring(pair.cx) + L"," + std::to_wstring(pair.cy);
  // Starts at 255, the value that is not printed, so a read that fills in nothing leaves the line
  // unchanged.
  LONG alpha = 255;
  e->GetAlpha(&alpha);
  if (alpha != 255) out += L" alpha=" + std::to_wstring(alpha);
  e->GetCursor(&cursor);
  if (!Bstr(cursor).empty()) out += L" cursor=\"" + Bstr(cursor) + L"\"";
  e->GetToolTip(&tip);
  if (!Bstr(tip).empty()) out += L" tooltip=\"" + Bstr(tip) + L"\"";
  e->GetStyle(&style);
  if (!Bstr(style).empty()) out += L" style=\"" + Bstr(style) + L"\"";
  CComQIPtr<IPwFrame> frame(e);
  CComQIPtr<IPwButton> button(e);
  // A button is left to ButtonText, which prints its caption. Without this test a button that also
  // offers IPwFrame could have its text written twice.
  if (frame && !button) {
    CComBSTR text, picture;
    frame->GetText(&text);
    frame->GetImage(&picture);
    if (!Bstr(text).empty()) out += L" text=\"" + Bstr(text) + L"\"";
    if (!Bstr(picture).empty()) out += L" picture=\"" + Bstr(picture) + L"\"";
  }
  if (CComQIPtr<IPwStatic> text(e); text) {
    PwSlotValue colour;
    // Printed here under a name of its own and excluded from the numbered settings below, so that
    // the colour appears once.
    if (e->GetSlot(PwSlot::StaticText282, &colour) == S_OK) out += L" textColor=" + SlotText(colour);
    CComPtr<IPwFont> font;
    if (text->GetFont(&font) == S_OK) out += FontText(font);
  }
  if (button) out += ButtonText(button);
  out += BackgroundText(e);
  std::wstring family = OwnFamily(e);
  // The builder's own bracket (172, 198) is checked apart; the text colour is above.
  out += Slots(e, {L"element", L"control", family}, {PwSlot::PropertyBracket172, PwSlot::FrameSlot198, PwSlot::StaticText282});
  out += L"\n";
  LONG n = 0;
  e->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> child;
    // Children follow in index order, so the order of siblings is part of the golden text.
    if (SUCCEEDED(e->GetChildAt(i, &child)) && child) DumpElement(child, depth + 1, out);
  }
}

std::string FullDump(IPwElement* root) {
  std::wstring out;
  // No tree gives an empty text, and the calls below need a root.
  if (!root) return "";
  // Places the elements before their rectangles are read. Without this pass the dump could show
  // positions from before the layout was worked out.
  lx::plat::PwLayoutNow();
  DumpElement(root, 0, out);
  return lx::WideToUtf8(out);
}

// Visits an element before its children, and siblings in index order. The golden test relies on
// this, as it compares the visited elements one by one with the references the layout kept in
// build order.
void Walk(IPwElement* e, const std::function<void(IPwElement*)>& visit) {
  visit(e);
  LONG n = 0;
  e->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    // Held just while its subtree is visited. A visitor that stores the plain pointer depends on
    // the tree to keep the element alive.
    CComPtr<IPwElement> child;
    if (SUCCEEDED(e->GetChildAt(i, &child)) && child) Walk(child, visit);
  }
}

// --- the layouts -------------------------------------------------------------

struct LayoutCase {
  // The full class name. It names the test instance, is the stem of the golden file and, from its
  // third character on, is the expected name of the root.
  const char* cls;
  // Returns a new layout on each call, so the tests share no layout object through the table.
  std::function<std::shared_ptr<lx_meta::pw::UILayoutElement>()> make;
};

// cls is not derived from T, so a row has to name the same class twice. A mismatch would compare
// one class's tree with the root name and dump of another.
template <typename T>
LayoutCase Layout(const char* cls) {
  // Converted to a pointer to the base class here, which gives every row the same make signature
  // whatever T is.
  return {cls, [] { return std::shared_ptr<lx_meta::pw::UILayoutElement>(lx_meta::pw::MakeUIElement<T>()); }};
}

// Makes gtest show the class name of a failing row instead of the bytes of the object.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.cls; }

const std::vector<LayoutCase>& Layouts() {
  // Built on first use and not changed afterwards, so the references that LayoutNamed hands out
  // stay valid.
  static const std::vector<LayoutCase> all = {
      Layout<ui::UIHoriMovieTemplate>("UIHoriMovieTemplate"),
      Layout<ui::UIHoriMovieTemplate_imgMovie>("UIHoriMovieTemplate_imgMovie"),
      Layout<ui::UIHoriMovieTemplate_livePanel>("UIHoriMovieTemplate_livePanel"),
      Layout<ui::UIHoriMovieTemplate_rectPanel>("UIHoriMovieTemplate_rectPanel"),
      Layout<ui::UIHoriMovieTemplate_ScorePanel>("UIHoriMovieTemplate_ScorePanel"),
      Layout<ui::UIHoriMovieTemplate_ViewerCountPanel>("UIHoriMovieTemplate_ViewerCountPanel"),
      Layout<ui::UIMovieTemplate_TimePanel>("UIMovieTemplate_TimePanel"),
      Layout<ui::UIHoriMovieTemplate_buttonStartMovie>("UIHoriMovieTemplate_buttonStartMovie"),
      Layout<ui::UIHoriMovieTemplate_button_showmore>("UIHoriMovieTemplate_button_showmore"),
      Layout<ui::UIHoriMovieTemplate_text_showmore>("UIHoriMovieTemplate_text_showmore"),
      Layout<ui::UIBigMovieTemplate>("UIBigMovieTemplate"),
      Layout<ui::UIHeightenBigMovieTemplate>("UIHeightenBigMovieTemplate"),
      Layout<ui::UIHeightenSmallMovieTemplate>("UIHeightenSmallMovieTemplate"),
      Layout<ui::UIMVBigMovieTemplate>("UIMVBigMovieTemplate"),
      Layout<ui::UIPieceBigMovieTemplate>("UIPieceBigMovieTemplate"),
      Layout<ui::UIPieceHeightenMovieTemplate>("UIPieceHeightenMovieTemplate"),
      Layout<ui::UIPieceSmallMovieTemplate>("UIPieceSmallMovieTemplate"),
      Layout<ui::UIMusicBigMovieTemplate>("UIMusicBigMovieTemplate"),
      Layout<ui::UIMusicSmallMovieTemplate>("UIMusicSmallMovieTemplate"),
      Layout<ui::UIAdRightSmallTemplate>("UIAdRightSmallTemplate"),
      Layout<ui::UIAdRightTemplate>("UIAdRightTemplate"),
      Layout<ui::UIMovieTemplateAdTwo>("UIMovieTemplateAdTwo"),
      Layout<ui::UIDetailMovieTemplate>("UIDetailMovieTemplate"),
      Layout<ui::UIExpandAlbumMovieTemplate>("UIExpandAlbumMovieTemplate"),
      Layout<ui::UIMovieTemplate_CycleRightRetract>("UIMovieTemplate_CycleRightRetract"),
      Layout<ui::UIMovieTemplate_CycleRightExpand>("UIMovieTemplate_CycleRightExpand"),
      Layout<ui::UIGuessChasingTemplate>("UIGuessChasingTemplate"),
      Layout<ui::UIColumnStarHeadItem>("UIColumnStarHeadItem"),
      Layout<ui::UIMovieTemplateMovieAlbum_Star>("UIMovieTemplateMovieAlbum_Star"),
      Layout<ui::UIMovieTemplateMovieAlbum_AnnualCheck>("UIMovieTemplateMovieAlbum_AnnualCheck"),
      Layout<ui::UIMovieTemplateMovieAlbum_CoreTitle>("UIMovieTemplateMovieAlbum_CoreTitle"),
      Layout<ui::UIHotSpotsMovieTemplateFrame>("UIHotSpotsMovieTemplateFrame"),
      Layout<ui::UIMovieTheaterTemplate>("UIMovieTheaterTemplate"),
      Layout<ui::UIGameRecommendTemplate>("UIGameRecommendTemplate"),
      Layout<ui::UIMovieTemplate_GameHotVH>("UIMovieTemplate_GameHotVH"),
      Layout<ui::UINewFeedsRightMovieTemplate>("UINewFeedsRightMovieTemplate"),
      Layout<ui::UINewFeedsRightMovieTemplateTwoColumn>("UINewFeedsRightMovieTemplateTwoColumn"),
      Layout<ui::UIGuessChasingRankingVertMovieTemplate>("UIGuessChasingRankingVertMovieTemplate"),
      Layout<ui::UINewAddPictureRankTemplate>("UINewAddPictureRankTemplate"),
      Layout<ui::UINewAddTextRankTemplate>("UINewAddTextRankTemplate"),
      Layout<ui::UIOriginal_RankBigMovieTemplate>("UIOriginal_RankBigMovieTemplate"),
      Layout<ui::UIOriginal_RankSmallMovieTemplate>("UIOriginal_RankSmallMovieTemplate"),
  };
  return all;
}

const LayoutCase& LayoutNamed(const std::string& cls) {
  // cls is a std::string, so the comparison is of characters and not of pointers.
  for (const LayoutCase& c : Layouts())
    if (cls == c.cls) return c;
  // The failure is recorded, but a reference still has to be returned, so a misspelt name lets the
  // test go on with the first layout in the table.
  ADD_FAILURE() << "no layout " << cls;
  return Layouts().front();
}

// No style sheet: the dumps show the layouts' own values, not the looks behind the style names.
class PosterCardLayoutTest : public lx::testing::ParentFrameFixture {
 protected:
  // One parent size, 1280 by 800, for all dumps. A different size here could change the rectangles
  // of layouts that fill their parent or are aligned to it.
  PosterCardLayoutTest() : ParentFrameFixture(1280, 800, Styles::kNone) {}
};

// Runs its test once per row of Layouts, while the tests on the plain fixture choose their layouts
// themselves.
class EveryPosterCardLayout : public PosterCardLayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(EveryPosterCardLayout, BuildsItsTreeClosedAndAsTheGoldenDump) {
  const LayoutCase& c = GetParam();
  auto layout = c.make();
  ASSERT_EQ(layout->GetRoot(), nullptr);
  // Everything below reads the finished tree, so a build that ended early stops the test here.
  ASSERT_EQ(layout->Create(m_parent), 1);
  IPwElement* root = layout->GetRoot();
  ASSERT_TRUE(root);

  // The root bears the class name without "UI" and is the only child of the parent.
  EXPECT_EQ(NameOf(root), lx::Utf8ToWide(c.cls + 2));
  LONG n = 0;
  m_parent->GetChildCount(&n);
  EXPECT_EQ(n, 1);

  // Kept: every element not named by the generator, in build order; every element closed.
  std::vector<IPwElement*> named;
  // Collects the elements by walking the built tree, independently of the layout's own list, and
  // checks on the way that each one was closed.
  Walk(root, [&](IPwElement* e) {
    std::wstring name = NameOf(e);
    SCOPED_TRACE(lx::WideToUtf8(name));
    // Elements with a generated name are left out, because the layout keeps no reference to them.
    // Giving such an element a name of its own lengthens both lists.
    if (!lx::plat::IsGeneratedElementName(name)) named.push_back(e);
    BOOL updating = TRUE;
    e->IsUpdating(&updating);
    EXPECT_FALSE(updating);
    PwSlotValue bracket;
    // Reads 0 on a finished element and 1 on one whose build was interrupted, as the last test of
    // this file shows.
    e->GetSlot(PwSlot::PropertyBracket172, &bracket);
    EXPECT_EQ(bracket.AsInt(), 0);
  });
  // The sizes must agree before the loop uses one index on both. The loop then compares pointers,
  // so identity and order count, not just names.
  ASSERT_EQ(layout->GetElementCount(), named.size());
  for (std::size_t i = 0; i < named.size(); ++i) EXPECT_EQ(layout->GetElement(i), named[i]) << i;
  BOOL updating = TRUE;
  // The walk starts at the root and does not reach the parent, so the update that Create opens
  // there is checked apart.
  m_parent->IsUpdating(&updating);
  EXPECT_FALSE(updating);

  const std::string path = kGoldenDir + c.cls + ".golden.txt";
  lx::testing::ExpectGoldenFile(FullDump(root), path, {layout->GetLayoutName()});
}

// The class name becomes the last part of the test's name, so a failure names its layout and one
// layout can be run alone.
INSTANTIATE_TEST_SUITE_P(PosterCards, EveryPosterCardLayout, ::testing::ValuesIn(Layouts()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.cls); });

// --- the names the card binds ------------------------------------------------

struct Lookup {
  const char* cls;
  // Steps are separated by a slash, as in "HotSpotsMovieTemplate/txtTitleFrame". The path has to
  // exist, or the test ends at that row.
  const wchar_t* under;  // path below the layout root to search from; "" the layout root
  const wchar_t* name;
  IID iid;
  // A false row still requires the element to exist, and it fails as soon as the element begins to
  // offer the interface.
  bool bBinds;  // false: found by name, but not with the interface the card asks for
};

TEST_F(PosterCardLayoutTest, EveryNameTheCardLooksUpIsThereWithItsKind) {
  const IID img = __uuidof(IPwImageStatic), txt = __uuidof(IPwStatic), frm = __uuidof(IPwFrame),
            ctl = __uuidof(IPwControl), btn = __uuidof(IPwButton), stk = __uuidof(IPwStackPanel);
  // The poster area every card with a picture has.
  auto poster = [&](const char* cls, const wchar_t* under, bool gif, bool movie) {
    // The background and the default picture are in every result, and the two flags add the other
    // names. "UIMovieTemplateAdTwo" passes false for gif, and the next test expects the wrapper to
    // be absent there.
    std::vector<Lookup> v = {{cls, under, L"imgMovieBg", ctl, true}, {cls, under, L"defaultpic", img, true}};
    if (movie) v.push_back({cls, under, L"imgMovie", img, true});
    if (gif) v.push_back({cls, under, L"imgMovieGifWrapper", frm, true});
    return v;
  };
  std::vector<Lookup> table;
  // Takes the rows by value, so that a brace list and the result of poster can be handed over
  // alike.
  auto add = [&](std::vector<Lookup> rows) { table.insert(table.end(), rows.begin(), rows.end()); };
  // movie is false because the horizontal card has no picture element of its own, which the next
  // test confirms.
  add(poster("UIHoriMovieTemplate", L"", true, false));
  add({{"UIHoriMovieTemplate", L"", L"titlePanel", frm, true},
       {"UIHoriMovieTemplate", L"", L"txtTitle", txt, true},
       {"UIHoriMovieTemplate", L"", L"txtSubtitle", txt, true},
       {"UIHoriMovieTemplate_ScorePanel", L"", L"txtScore1", txt, true},
       {"UIHoriMovieTemplate_ScorePanel", L"", L"txtScore2", txt, true},
       {"UIHoriMovieTemplate_ViewerCountPanel", L"", L"txtViewer", txt, true},
       {"UIMovieTemplate_TimePanel", L"", L"txtTime", txt, true}});
  // These nine cards share the full poster area and a title. What some of them have beyond that
  // follows in the rows after the loop.
  for (const char* cls : {"UIBigMovieTemplate", "UIHeightenBigMovieTemplate", "UIHeightenSmallMovieTemplate",
                          "UIPieceBigMovieTemplate", "UIPieceHeightenMovieTemplate", "UIPieceSmallMovieTemplate",
                          "UIMusicBigMovieTemplate", "UIMusicSmallMovieTemplate", "UIDetailMovieTemplate"}) {
    add(poster(cls, L"", true, true));
    add({{cls, L"", L"txtTitle", txt, true}});
  }
  add({{"UIBigMovieTemplate", L"", L"txtSubtitle", txt, true},
       {"UIBigMovieTemplate", L"", L"txtThirdtitle", txt, true},
       {"UIBigMovieTemplate", L"", L"playIconImage", img, true},
       {"UIMusicBigMovieTemplate", L"", L"txtSubtitle", txt, true},
       {"UIMusicSmallMovieTemplate", L"", L"txtSubtitle", txt, true},
       {"UIDetailMovieTemplate", L"", L"txtSubtitle", txt, true}});
  add(poster("UIMVBigMovieTemplate", L"", true, true));
  add(poster("UIAdRightSmallTemplate", L"", true, true));
  add(poster("UIAdRightTemplate", L"", true, true));
  add(poster("UIMovieTemplateAdTwo", L"", false, true));
  add(poster("UIExpandAlbumMovieTemplate", L"", true, true));
  // The class is the same throughout, so the loop supplies it and the list holds just name and
  // kind.
  for (auto [name, iid] : std::vector<std::pair<const wchar_t*, IID>>{
           {L"AlbumMovieBg", frm}, {L"AlbumTitle", txt}, {L"TopLeftTag", txt}, {L"imgCorner", img},
           {L"imgMaskExpand", img}, {L"albumSizeLine", img}, {L"albumSizeText", txt}, {L"button_recoverAlbum", btn},
           {L"ScorePanel", frm}, {L"txtScore1", txt}, {L"txtScore2", txt}, {L"titlePanel", frm},
           {L"txtTitle", txt}, {L"txtSubtitle", txt}, {L"rectPanel", frm}})
    table.push_back({"UIExpandAlbumMovieTemplate", L"", name, iid, true});
  // Both cards have this common part. The score, progress and type texts are asked of the expanded
  // one alone, and the next test expects no "ScorePanel" in the retracted one.
  for (const char* cls : {"UIMovieTemplate_CycleRightRetract", "UIMovieTemplate_CycleRightExpand"}) {
    add(poster(cls, L"", true, true));
    add({{cls, L"", L"titlePanel", frm, true}, {cls, L"", L"txtTitle", txt, true}, {cls, L"", L"txtUpdateInfo", txt, true}});
  }
  for (const wchar_t* name : {L"txtScore1", L"txtScore2", L"txtViewSplitLine", L"txtViewProgress", L"videoType"})
    table.push_back({"UIMovieTemplate_CycleRightExpand", L"", name, txt, true});
  table.push_back({"UIMovieTemplate_CycleRightExpand", L"", L"ScorePanel", frm, true});
  add(poster("UIGuessChasingTemplate", L"", true, true));
  add({{"UIGuessChasingTemplate", L"", L"iconMask", img, true},
       {"UIGuessChasingTemplate", L"", L"maskMovie", img, true},
       {"UIGuessChasingTemplate", L"", L"txtTitle", txt, true},
       {"UIGuessChasingTemplate", L"", L"txtSubtitle", txt, true}});
  // The star head's "imgMovieBg" is a plain frame: the card's control lookup leaves it out.
  add({{"UIColumnStarHeadItem", L"", L"defaultpic", img, true},
       {"UIColumnStarHeadItem", L"", L"imgMovieBg", ctl, false},
       {"UIColumnStarHeadItem", L"", L"imgChildStarHead", img, true},
       {"UIColumnStarHeadItem", L"", L"StarHeadImageHand", btn, true},
       {"UIColumnStarHeadItem", L"", L"txtTitle", txt, true}});
  add({{"UIMovieTemplateMovieAlbum_Star", L"", L"imgStarHead", frm, true},
       {"UIMovieTemplateMovieAlbum_Star", L"", L"defaultpic", img, true},
       {"UIMovieTemplateMovieAlbum_Star", L"", L"imgMovieBg", ctl, true}});
  add({{"UIMovieTemplateMovieAlbum_AnnualCheck", L"", L"mutilMovieImagePanel", frm, true},
       {"UIMovieTemplateMovieAlbum_AnnualCheck", L"", L"albumName", txt, true},
       {"UIMovieTemplateMovieAlbum_AnnualCheck", L"", L"imgMovieBg", ctl, true},
       {"UIMovieTemplateMovieAlbum_AnnualCheck", L"", L"defaultpic", img, true}});
  add(poster("UIMovieTemplateMovieAlbum_CoreTitle", L"", false, true));
  add({{"UIMovieTemplateMovieAlbum_CoreTitle", L"", L"ImageCoreBg", img, true},
       {"UIMovieTemplateMovieAlbum_CoreTitle", L"", L"txtAlbumTitle", txt, true}});
  // The hot-spots card's root is the stack panel inside the layout root; its
  // title texts are looked up inside "txtTitleFrame".
  add({{"UIHotSpotsMovieTemplateFrame", L"", L"HotSpotsMovieTemplate", stk, true},
       {"UIHotSpotsMovieTemplateFrame", L"", L"imageBG", img, true}});
  // Searched below the inner stack panel and not the layout root, so these rows also fail if the
  // picture area moves out of that panel. "imageBG" is the opposite case: it lies outside the
  // panel, which the next test checks.
  add(poster("UIHotSpotsMovieTemplateFrame", L"HotSpotsMovieTemplate", true, true));
  add({{"UIHotSpotsMovieTemplateFrame", L"HotSpotsMovieTemplate", L"playIconMovieGifWrapper", frm, true},
       {"UIHotSpotsMovieTemplateFrame", L"HotSpotsMovieTemplate", L"txtTitleFrame", frm, true},
       {"UIHotSpotsMovieTemplateFrame", L"HotSpotsMovieTemplate/txtTitleFrame", L"txtTitle", txt, true},
       {"UIHotSpotsMovieTemplateFrame", L"HotSpotsMovieTemplate/txtTitleFrame", L"txtPlayCnt", txt, true}});
  add(poster("UIMovieTheaterTemplate", L"", true, true));
  add({{"UIMovieTheaterTemplate", L"", L"txtTitle", txt, true},
       {"UIMovieTheaterTemplate", L"", L"watchNum", txt, true},
       {"UIMovieTheaterTemplate", L"", L"topPanel", stk, true},
       {"UIMovieTheaterTemplate", L"", L"playIcon", img, true},
       {"UIMovieTheaterTemplate", L"topPanel", L"curPlayMovieName", txt, true}});
  // The recommendation row is a dock panel, the card asks for a stack panel.
  add(poster("UIGameRecommendTemplate", L"", true, false));
  add({{"UIGameRecommendTemplate", L"", L"topPanel", stk, false},
       {"UIGameRecommendTemplate", L"", L"GameIconFrame", frm, true},
       {"UIGameRecommendTemplate", L"", L"btnGameRecommendDownload", btn, true},
       {"UIGameRecommendTemplate", L"", L"GameName", txt, true},
       {"UIGameRecommendTemplate", L"", L"GameDesc", txt, true}});
  add(poster("UIMovieTemplate_GameHotVH", L"", true, true));
  for (auto [name, iid] : std::vector<std::pair<const wchar_t*, IID>>{
           {L"ScorePanel", frm}, {L"txtScore1", txt}, {L"txtScore2", txt}, {L"rectPanel", frm}, {L"imgVhHead", img},
           {L"imgVhHeadMask", img}, {L"txtVhName", txt}, {L"txtTitle", txt}, {L"txtSubtitle", txt}})
    table.push_back({"UIMovieTemplate_GameHotVH", L"", name, iid, true});
  // The two feeds cards have these rows in common. "imageBG" and "playTime" are searched below
  // "imgMovieBg", so it is not enough for them to be somewhere in the tree.
  for (const char* cls : {"UINewFeedsRightMovieTemplate", "UINewFeedsRightMovieTemplateTwoColumn"}) {
    add(poster(cls, L"", true, false));
    add({{cls, L"", L"titlePanelEventListener", ctl, true},
         {cls, L"", L"titlePanel", frm, true},
         {cls, L"", L"txtTitle", txt, true},
         {cls, L"", L"playIcon", img, true},
         {cls, L"imgMovieBg", L"imageBG", img, true},
         {cls, L"imgMovieBg", L"playTime", txt, true}});
  }
  // The button sits inside "titlePanel" in the first layout and outside it in the two-column one.
  // The last row therefore searches from the root, and the next test checks that the two-column
  // panel does not hold it.
  add({{"UINewFeedsRightMovieTemplate", L"", L"txtSubtitle", txt, true},
       {"UINewFeedsRightMovieTemplate", L"titlePanel", L"btn_NoInsterest", btn, true},
       {"UINewFeedsRightMovieTemplateTwoColumn", L"", L"btn_NoInsterest", btn, true}});
  add(poster("UIGuessChasingRankingVertMovieTemplate", L"", true, true));
  for (auto [name, iid] : std::vector<std::pair<const wchar_t*, IID>>{
           {L"txtTitle", txt}, {L"txtSubtitle", txt}, {L"txtScore1", txt}, {L"txtScore2", txt}, {L"ScorePanel", frm},
           {L"titlePanel", frm}, {L"rankNum", txt}, {L"rankIcon", frm}})
    table.push_back({"UIGuessChasingRankingVertMovieTemplate", L"", name, iid, true});
  // The new-add rank cards: rank holder and number below the layout root, the
  // rest below the card's root "TopRightRankingStackPanel"; "TitleFrame" is a frame
  // while the card asks for a stack panel.
  for (const char* cls : {"UINewAddPictureRankTemplate", "UINewAddTextRankTemplate"}) {
    add({{cls, L"", L"TopRightRankingStackPanel", stk, true},
         {cls, L"", L"customRankingImgHolder", frm, true},
         {cls, L"", L"rankingNum", txt, true},
         {cls, L"", L"TitleFrame", stk, false},
         {cls, L"TopRightRankingStackPanel", L"playIcon", img, true},
         {cls, L"TopRightRankingStackPanel", L"txtTitle", txt, true},
         {cls, L"TopRightRankingStackPanel", L"txtSubtitle", txt, true}});
  }
  // Asked of the picture card alone: the next test expects neither "imgMovieBg" nor
  // "txtThirdtitle" in the text card.
  add(poster("UINewAddPictureRankTemplate", L"TopRightRankingStackPanel", true, true));
  add({{"UINewAddPictureRankTemplate", L"TopRightRankingStackPanel", L"txtThirdtitle", txt, true}});
  for (const char* cls : {"UIOriginal_RankBigMovieTemplate", "UIOriginal_RankSmallMovieTemplate"}) {
    add(poster(cls, L"", true, true));
    add({{cls, L"", L"txtTitle", txt, true},
         {cls, L"", L"titlePanel", frm, true},
         {cls, L"", L"rankpic", img, true},
         {cls, L"", L"rankNum", txt, true}});
  }

  std::string current;
  std::shared_ptr<lx_meta::pw::UILayoutElement> layout;
  // One layout serves consecutive rows of the same class and is replaced when the class changes.
  for (const Lookup& l : table) {
    SCOPED_TRACE(std::string(l.cls) + " " + lx::WideToUtf8(l.under) + " " + lx::WideToUtf8(l.name));
    // Rows of a class need not stand together: "UIBigMovieTemplate" comes up in the loop over nine
    // cards and again after it, and so is built twice. Trees of earlier layouts can stay below
    // m_parent, which is why a search starts at the current layout's root.
    if (current != l.cls) {
      current = l.cls;
      layout = LayoutNamed(l.cls).make();
      ASSERT_EQ(layout->Create(m_parent), 1);
    }
    CComPtr<IPwElement> from = lx::testing::FindByPath(layout->GetRoot(), l.under);
    ASSERT_TRUE(from);
    CComPtr<IPwElement> found;
    // S_OK is demanded and not mere success, because a name that is not found is reported as
    // S_FALSE, which counts as success. found would then be empty when it is used two lines
    // further on.
    ASSERT_EQ(from->FindChild(l.name, &found), S_OK);
    CComPtr<IUnknown> asked;
    EXPECT_EQ(SUCCEEDED(found->QueryInterface(l.iid, reinterpret_cast<void**>(&asked))), l.bBinds);
  }
}

TEST_F(PosterCardLayoutTest, NamesALayoutLacksAreNotFound) {
  struct Case {
    const char* cls;
    const wchar_t* under;
    const wchar_t* name;
  } cases[] = {
      {"UIMVBigMovieTemplate", L"", L"txtTitle"},
      {"UIMovieTemplateAdTwo", L"", L"imgMovieGifWrapper"},
      {"UIAdRightTemplate", L"", L"txtTitle"},
      {"UIAdRightSmallTemplate", L"", L"txtSubtitle"},
      {"UIMovieTemplate_CycleRightRetract", L"", L"ScorePanel"},
      {"UINewAddTextRankTemplate", L"", L"imgMovieBg"},
      {"UINewAddTextRankTemplate", L"", L"txtThirdtitle"},
      {"UINewFeedsRightMovieTemplateTwoColumn", L"titlePanel", L"btn_NoInsterest"},
      // The card's root of the new-add picture card does not reach the rank number.
      {"UINewAddPictureRankTemplate", L"TopRightRankingStackPanel", L"rankingNum"},
      {"UIHoriMovieTemplate", L"", L"imgMovie"},
      {"UIHotSpotsMovieTemplateFrame", L"HotSpotsMovieTemplate", L"imageBG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + lx::WideToUtf8(c.name));
    // Each row adds a tree below m_parent. The search starts at the root of the newest, so the
    // others do not influence the result.
    auto layout = LayoutNamed(c.cls).make();
    ASSERT_EQ(layout->Create(m_parent), 1);
    CComPtr<IPwElement> from = lx::testing::FindByPath(layout->GetRoot(), c.under);
    // The starting element has to exist, otherwise a lost holder would pass for a missing name.
    ASSERT_TRUE(from);
    CComPtr<IPwElement> found;
    // The exact code for a search that ran and found nothing. An error code from the search is a
    // different value and fails the row.
    EXPECT_EQ(from->FindChild(c.name, &found), S_FALSE);
  }
}

// The game-hot card (kind 38) is 180 x 178: the 100-pixel picture area at
// its top, the 91-pixel text panel at its bottom, so that a grid row of these
// cards is as tall as its cards, the picture shows above the texts.
TEST_F(PosterCardLayoutTest, TheGameHotCardHasItsPictureAtTheTopAndItsTextsAtTheBottom) {
  struct Case {
    const wchar_t* path;  // below the card's root, whose origin the rectangles share
    // Left, top, right, bottom. The text panel runs from 87 to 178, which is 91 pixels, and the
    // picture from 0 to 100, so the two overlap by 13 pixels.
    RECT rc;
  } cases[] = {
      {L"__Frame_1", {0, 0, 180, 178}},
      {L"__Frame_1/imgMovieBg", {0, 0, 180, 100}},
      {L"__Frame_1/__IPwStackPanel_1", {0, 87, 180, 178}},
  };
  auto layout = LayoutNamed("UIMovieTemplate_GameHotVH").make();
  ASSERT_EQ(layout->Create(m_parent), 1);
  // The rectangles are read after this pass has placed the elements, as in FullDump.
  lx::plat::PwLayoutNow();
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.path));
    CComPtr<IPwElement> e = lx::testing::FindByPath(layout->GetRoot(), c.path);
    ASSERT_TRUE(e);
    RECT rc{};
    e->GetRect(&rc);
    // Each edge is compared on its own, so a failure tells which side moved.
    EXPECT_EQ(rc.left, c.rc.left);
    EXPECT_EQ(rc.top, c.rc.top);
    EXPECT_EQ(rc.right, c.rc.right);
    EXPECT_EQ(rc.bottom, c.rc.bottom);
  }
}

// A second Create builds a second tree beside the first; the references
// then name the new one.
TEST_F(PosterCardLayoutTest, ASecondCreateBuildsASecondTreeAndKeepsItsElements) {
  auto layout = LayoutNamed("UIMovieTemplate_GameHotVH").make();
  ASSERT_EQ(layout->Create(m_parent), 1);
  // A counted reference, since the layout's own references go over to the second tree. Holding the
  // first root also means its address cannot be reused, so unequal pointers below prove two
  // separate elements.
  CComPtr<IPwElement> first = layout->GetRoot();
  ASSERT_TRUE(first);
  // The same layout and the same parent, with nothing destroyed in between: a repeated Create
  // leaves the earlier tree attached, and the child count of 2 confirms it.
  ASSERT_EQ(layout->Create(m_parent), 1);
  IPwElement* second = layout->GetRoot();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first.p);
  LONG n = 0;
  m_parent->GetChildCount(&n);
  EXPECT_EQ(n, 2);
  CComPtr<IPwElement> parent;
  second->GetParent(&parent);
  EXPECT_EQ(parent.p, m_parent.p);
  // Every kept element lies in the new tree.
  for (std::size_t i = 1; i < layout->GetElementCount(); ++i) {
    SCOPED_TRACE(i);
    // Starts at a kept element other than the root, as the loop begins at index 1.
    CComPtr<IPwElement> e = layout->GetElement(i);
    ASSERT_TRUE(e);
    // Climbs towards the second root. Meeting the first tree's root fails at once, and running
    // past the top ends the loop with e empty, so the comparison after it fails.
    while (e && e.p != second) {
      ASSERT_NE(e.p, first.p);
      CComPtr<IPwElement> up;
      e->GetParent(&up);
      e = up;
    }
    EXPECT_EQ(e.p, second);
  }
}

// The rank number's face table cannot be made: the build ends at the
// number, attached without its font, margin, z-order and name, and nothing
// after it is made.
TEST_F(PosterCardLayoutTest, ARankNumberWhoseFaceTableCannotBeMadeEndsTheBuildThere) {
  struct Case {
    const char* cls;
    std::function<std::shared_ptr<lx_meta::pw::UILayoutElement>()> make;
    const wchar_t* holder;  // the number's parent, "" the layout root
    // Names that come after the number in build order, so none of them may be found.
    std::vector<const wchar_t*> missing;
  };
  // Three rows borrow make from the table. "UITopRightRankingTemplate" is not in Layouts, and
  // LayoutNamed would record a failure for it, so its row makes the layout with a lambda.
  const std::vector<Case> cases = {
      {"UIGuessChasingRankingVertMovieTemplate", LayoutNamed("UIGuessChasingRankingVertMovieTemplate").make,
       L"imgMovieBg/rankIcon", {L"ScorePanel", L"txtScore1", L"txtScore2", L"titleFrame", L"txtTitle", L"txtSubtitle"}},
      {"UINewAddPictureRankTemplate", LayoutNamed("UINewAddPictureRankTemplate").make, L"",
       {L"TopRightRankingStackPanel", L"imgMovieBg", L"txtTitle", L"txtThirdtitle"}},
      {"UINewAddTextRankTemplate", LayoutNamed("UINewAddTextRankTemplate").make, L"TopRightRankingStackPanel/RankFrame",
       {L"TitleFrame", L"txtTitle", L"txtSubtitle"}},
      {"UITopRightRankingTemplate",
       [] {
         return std::shared_ptr<lx_meta::pw::UILayoutElement>(
             lx_meta::pw::MakeUIElement<ui::UITopRightRankingTemplate>());
       },
       L"rankFrame", {L"TopRightRankingStackPanel", L"imgMovieBg", L"txtTitle", L"RankingLineFrm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    CComPtr<IPwElement> parent;
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent), S_OK);
    parent->Create(m_parent, nullptr);
    // Makes the creation of the face table's array fail. The failure stays pending until an array
    // is asked for, so it is queued just before the build and cleared right after it.
    lx::plat::RkFailCreateArray();
    auto layout = c.make();
    EXPECT_EQ(layout->Create(parent), 0);
    lx::plat::RkResetCreateFailures();
    IPwElement* root = layout->GetRoot();
    ASSERT_TRUE(root);
    CComPtr<IPwElement> holder = lx::testing::FindByPath(root, c.holder);
    ASSERT_TRUE(holder);
    LONG n = 0;
    holder->GetChildCount(&n);
    // n - 1 is used as an index next, so there has to be at least one child.
    ASSERT_GE(n, 1);
    CComPtr<IPwElement> number;
    // The number has no name at this point, which leaves its position to find it by: nothing is
    // made after it, so it is the last child of its holder.
    holder->GetChildAt(n - 1, &number);
    CComQIPtr<IPwStatic> text(number.p);
    ASSERT_TRUE(text) << "the number is the holder's last child";
    EXPECT_TRUE(NameOf(number).empty());
    CComPtr<IPwFont> font;
    text->GetFont(&font);
    EXPECT_FALSE(font);
    DWORD colour = 0;
    text->GetTextColor(&colour);
    // The colour marks where the build stopped: it is already applied, while the font and the
    // setting read next are not.
    EXPECT_EQ(colour, 0xFFEEEEEEu);
    PwSlotValue z;
    number->GetSlot(PwSlot::FrameSlot162, &z);
    EXPECT_EQ(z.kind, PwSlotValue::None);
    for (const wchar_t* name : c.missing) {
      CComPtr<IPwElement> found;
      // Searched from the root, so a later element would be noticed wherever it was attached.
      EXPECT_EQ(root->FindChild(name, &found), S_FALSE) << lx::WideToUtf8(name);
    }
    // The number and its ancestors stay open; everything finished is closed.
    std::vector<IPwElement*> chain;
    // Climbs from the number and stops short of the parent, whose update Create ends in any case.
    // For the text card the chain takes in the number, "RankFrame", "TopRightRankingStackPanel"
    // and the layout root.
    for (CComPtr<IPwElement> e = number; e && e.p != parent.p;) {
      chain.push_back(e);
      CComPtr<IPwElement> up;
      e->GetParent(&up);
      e = up;
    }
    Walk(root, [&](IPwElement* e) {
      BOOL updating = FALSE;
      e->IsUpdating(&updating);
      // Membership in the chain decides the expected state, so a finished element left open fails
      // as surely as an ancestor that was closed.
      const bool open = std::find(chain.begin(), chain.end(), e) != chain.end();
      EXPECT_EQ(updating != FALSE, open) << lx::WideToUtf8(NameOf(e));
    });
    parent->Destroy();
  }
}

// The rank number's font cannot be made, nor the face-table array. The
// top-right ranking card still makes its face table (to give it to none), so
// the failed array ends that build at the number; the other rank layouts
// skip the table of a missing font and build to the end.
TEST_F(PosterCardLayoutTest, AMissingRankFontMakesItsFaceTableOnlyInTheTopRightRankingCard) {
  struct Case {
    const char* cls;
    std::function<std::shared_ptr<lx_meta::pw::UILayoutElement>()> make;
    // True when the layout creates the table without regard to whether there is a font to take it.
    bool bTableMade;
  };
  const std::vector<Case> cases = {
      {"UIGuessChasingRankingVertMovieTemplate", LayoutNamed("UIGuessChasingRankingVertMovieTemplate").make, false},
      {"UINewAddPictureRankTemplate", LayoutNamed("UINewAddPictureRankTemplate").make, false},
      {"UINewAddTextRankTemplate", LayoutNamed("UINewAddTextRankTemplate").make, false},
      {"UITopRightRankingTemplate",
       [] {
         return std::shared_ptr<lx_meta::pw::UILayoutElement>(
             lx_meta::pw::MakeUIElement<ui::UITopRightRankingTemplate>());
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    // Two builds per layout. With the array available all four must finish; with the array
    // failing, just the layout that asks for it ends early.
    for (bool bArrayFails : {false, true}) {
      SCOPED_TRACE(bArrayFails ? "the array fails" : "the array is made");
      CComPtr<IPwElement> parent;
      ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent), S_OK);
      parent->Create(m_parent, nullptr);
      // Taken once the parent exists, so a difference after the build is due to the build.
      const long before = lx::plat::LiveRkDataCount();
      // Taken by the first font of the build. The check further down that the number has no font
      // shows that this is the number's.
      lx::plat::PwFailCreate(__uuidof(IPwFont));
      if (bArrayFails) lx::plat::RkFailCreateArray();
      auto layout = c.make();
      const BOOL built = layout->Create(parent);
      if (bArrayFails) {
        // A queued array failure that the build did not take is still pending.
        CComPtr<IRkArray> probe;
        // If the build took the failure, this creation succeeds; if it did not, the probe takes it
        // and fails. The resets have to come after this line, or the probe would succeed either
        // way.
        const bool bArrayAsked = SUCCEEDED(Util::Data::CreateRkArray(&probe)) && probe;
        EXPECT_EQ(bArrayAsked, c.bTableMade) << "the face table's array is asked for";
      }
      lx::plat::RkResetCreateFailures();
      lx::plat::PwResetCreateFailures();
      // The condition before the question mark is the whole of both flags together, so 0 is
      // expected for one of the eight builds, the top-right ranking card with a failing array, and
      // 1 for the others.
      EXPECT_EQ(built, bArrayFails && c.bTableMade ? 0 : 1);
      // The probe's array went out of scope with the block above, so it cannot add to this count.
      EXPECT_EQ(lx::plat::LiveRkDataCount(), before) << "a table given to no font is released";
      IPwElement* root = layout->GetRoot();
      ASSERT_TRUE(root);
      CComPtr<IPwElement> number;
      // The layouts use one of two names for the number. The name is set after the font and the
      // table, so a build that ended at the number leaves both searches without a result.
      const bool bNamed = root->FindChild(L"rankNum", &number) == S_OK || root->FindChild(L"rankingNum", &number) == S_OK;
      EXPECT_EQ(bNamed, !(bArrayFails && c.bTableMade)) << "the number is named only when its build went on";
      // Empty when the build ended at the number. In the finished builds the number is there and
      // just its font is missing.
      if (number) {
        CComQIPtr<IPwStatic> text(number.p);
        ASSERT_TRUE(text);
        CComPtr<IPwFont> font;
        text->GetFont(&font);
        EXPECT_FALSE(font);
      }
      // Lets go of the layout's references first, so that the parent's tree is then destroyed
      // without them.
      layout.reset();
      parent->Destroy();
    }
  }
}

TEST_F(PosterCardLayoutTest, AScorePanelWhoseSecondTextCannotBeMadeKeepsWhatWasBuilt) {
  lx::plat::PwFailCreate(__uuidof(IPwStatic), 1);  // "txtScore1" is made, "txtScore2" is not
  // Kept as its own class and not as the base, so that the references can be read with Get and the
  // class's enumerators.
  auto panel = lx_meta::pw::MakeUIElement<ui::UIHoriMovieTemplate_ScorePanel>();
  EXPECT_EQ(panel->Create(m_parent), 0);

  IPwElement* root = panel->Get(ui::UIHoriMovieTemplate_ScorePanel::HoriMovieTemplate_ScorePanel);
  IPwElement* score1 = panel->Get(ui::UIHoriMovieTemplate_ScorePanel::txtScore1);
  // What was made before the failure stays reachable through the layout although Create returned
  // 0. Both pointers are used below, so the test stops if either is null.
  ASSERT_TRUE(root && score1);
  EXPECT_FALSE(panel->Get(ui::UIHoriMovieTemplate_ScorePanel::txtScore2));
  EXPECT_EQ(panel->GetRoot(), root);

  CComPtr<IPwElement> parent;
  ASSERT_EQ(root->GetParent(&parent), S_OK);
  EXPECT_EQ(parent.p, m_parent.p);
  // Emptied before its address is handed out again: GetParent writes over the pointer, and a
  // reference still held would not be released.
  parent.Release();
  ASSERT_EQ(score1->GetParent(&parent), S_OK);
  EXPECT_EQ(parent.p, root);
  LONG n = 0;
  root->GetChildCount(&n);
  // Just the first text, so nothing of the refused one was attached.
  EXPECT_EQ(n, 1);
  EXPECT_EQ(NameOf(score1), L"txtScore1");

  // The first text was closed before the second was tried.
  BOOL updating = TRUE;
  // updating is TRUE beforehand, so a call that leaves it untouched fails the check.
  score1->IsUpdating(&updating);
  EXPECT_FALSE(updating);
  PwSlotValue bracket;
  score1->GetSlot(PwSlot::PropertyBracket172, &bracket);
  EXPECT_EQ(bracket.AsInt(), 0);
  // The panel root the failure interrupted stays open; the parent's update
  // that Create opened is ended.
  root->IsUpdating(&updating);
  EXPECT_TRUE(updating);
  root->GetSlot(PwSlot::PropertyBracket172, &bracket);
  // The counterpart of the 0 read from the finished text: the value stays at 1 because the failure
  // came before the root's build was ended.
  EXPECT_EQ(bracket.AsInt(), 1);
  m_parent->IsUpdating(&updating);
  EXPECT_FALSE(updating);
}

}  // namespace
