// Anchor and cursor names, the slot catalogue and slot values.

#include <array>
#include <cwchar>
#include <string>

#include "pw/PwIds.h"
#include "pw/PwSlots.h"

namespace lx::plat {
namespace {

constexpr const wchar_t* kAnchors[kPwAnchorCount] = {
    L"BOTTOMLEFT",       L"BOTTOMRIGHT",     L"BOTTOMLEFT,RIGHT", L"CENTER",           L"TOPCENTER",
    L"BOTTOMCENTER",     L"LEFTCENTER",      L"RIGHTCENTER",      L"TOPCENTER,BOTTOM", L"BOTTOMCENTER,TOP",
    L"TOPCENTER,RIGHT",  L"LEFTCENTER,RIGHT", L"RIGHTCENTER,LEFT", L"TOPLEFT",         L"TOPRIGHT",
    L"TOPLEFT,RIGHT",    L"TOPLEFT,BOTTOM",  L"TOPRIGHT,BOTTOM",  L"TOPLEFT,BOTTOMRIGHT",
};
constexpr const wchar_t* kCursors[kPwCursorCount] = {
    L"appStarting", L"arrow", L"cross",  L"hand",     L"help",   L"iBeam",   L"no",
    L"sizeAll",     L"sizeNESW", L"sizeNS", L"sizeNWSE", L"sizeWE", L"upArrow", L"wait",
};

// The names are ASCII: other letters only ever match themselves.
wchar_t UpperAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? wchar_t(c - (L'a' - L'A')) : c; }
bool SameNoCase(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (*a != *b && UpperAscii(*a) != UpperAscii(*b)) return false;
  return *a == *b;
}

// The lengths of a table's names: a name is compared with those of its own length only.
template <std::size_t N>
constexpr std::array<unsigned char, N> Lengths(const wchar_t* const (&names)[N]) {
  std::array<unsigned char, N> a{};
  for (std::size_t i = 0; i < N; ++i) a[i] = static_cast<unsigned char>(std::char_traits<wchar_t>::length(names[i]));
  return a;
}
constexpr auto kAnchorLengths = Lengths(kAnchors);
constexpr auto kCursorLengths = Lengths(kCursors);

template <std::size_t N>
int IndexOf(const wchar_t* const (&names)[N], const std::array<unsigned char, N>& lengths, const wchar_t* pszName) {
  if (!pszName || !*pszName) return -1;
  const std::size_t n = std::wcslen(pszName);
  for (std::size_t i = 0; i < N; ++i)
    if (lengths[i] == n && (std::wmemcmp(names[i], pszName, n) == 0 || SameNoCase(names[i], pszName)))
      return static_cast<int>(i);
  return -1;
}

}  // namespace

const wchar_t* PwAnchorName(int nIndex) { return nIndex >= 0 && nIndex < kPwAnchorCount ? kAnchors[nIndex] : nullptr; }
int PwAnchorIndex(const wchar_t* pszName) { return IndexOf(kAnchors, kAnchorLengths, pszName); }
const wchar_t* PwCursorName(int nIndex) { return nIndex >= 0 && nIndex < kPwCursorCount ? kCursors[nIndex] : nullptr; }
int PwCursorIndex(const wchar_t* pszName) { return IndexOf(kCursors, kCursorLengths, pszName); }

const std::vector<PwSlotInfo>& PwSlotCatalogue() {
  using K = PwSlotValue::Kind;
  static const std::vector<PwSlotInfo> s = {
      {94, L"element", L"SetPwFrameSlot94", K::Int, false},
      {97, L"element", L"SetElementFlag97", K::Int, true},
      {99, L"element", L"SetPwFrameFlag99", K::Int, true},
      {124, L"element", L"SetPwFrameFlag124", K::Int, false},
      {135, L"element", L"SetElementPairSlot135", K::Pair, true},
      {139, L"element", L"SetElementInset", K::Rect, true},
      {143, L"element", L"SetElementFlag143", K::Int, false},
      {155, L"element", L"GetPwElementRectSlot155", K::Rect, false},
      {162, L"element", L"SetPwFrameSlot162", K::Int, false},
      {170, L"element", L"SetPwFrameSlot170", K::Int, false},
      {172, L"element", L"SetPwFrameFlag172", K::Int, false},
      {176, L"element", L"SetElementFlag176", K::Int, false},
      {182, L"element", L"SetFlag182", K::Int, false},
      {184, L"element", L"SetElementFlag184", K::Int, false},
      {188, L"element", L"SetPwFrameFlag188", K::Int, false},
      {198, L"element", L"SetPwFrameSlot198", K::Int, false},
      {250, L"control", L"SetPwControlSlot250", K::Int, true},
      {256, L"control", L"SetPwControlSlot256", K::Int, true},
      {273, L"control", L"SetElementFlagSlot273", K::Int, false},
      {282, L"static", L"SetPwValueSlot282", K::Color, false},
      {284, L"static", L"SetPwStaticIntSlot284", K::Int, false},
      {288, L"static", L"SetPwStaticIntSlot288", K::Int, true},
      {290, L"static", L"SetPwStaticIntSlot290", K::Int, true},
      {292, L"static", L"SetPwStaticIntSlot292", K::Int, false},
      {296, L"static", L"SetPwStaticFlagSlot296", K::Int, false},
      {298, L"static", L"SetPwStaticFlagSlot298", K::Int, false},
      {308, L"static", L"SetPwStaticFlagSlot308", K::Int, false},
      {284, L"image", L"SetPwImageIntSlot284", K::Int, false},
      {294, L"image", L"SetPwImageFlagSlot294", K::Int, false},
      {296, L"image", L"SetPwImageDoubleSlot296", K::Double, false},
      {288, L"image", L"SetPwImageIntSlot288", K::Int, false},
      {282, L"gif", L"SetPwGifIntSlot282", K::Int, false},
      {284, L"gif", L"SetPwGifIntSlot284", K::Int, false},
      {282, L"button", L"SetPwButtonTextSlot282", K::Text, false},
      {290, L"button", L"SetPwButtonTextSlot290", K::Text, false},
      {294, L"button", L"SetPwButtonIntSlot294", K::Int, false},
      {314, L"button", L"SetPwButtonTextSlot314", K::Text, false},
      {315, L"button", L"SetPwButtonTextSlot315", K::Text, false},
      {317, L"button", L"SetPwButtonTextSlot317", K::Text, false},
      {298, L"button", L"SetPwButtonPairSlot298", K::Pair, false},
      {300, L"button", L"SetPwButtonPairSlot300", K::Pair, false},
      {304, L"button", L"SetPwButtonImageSlot304", K::Object, false},
      {320, L"button", L"SetPwButtonIntSlot320", K::Int, false},
      {322, L"button", L"SetPwButtonIntSlot322", K::Int, false},
      {324, L"button", L"SetPwButtonIntSlot324", K::Int, false},
      {348, L"button", L"SetPwRectSlot348", K::Rect, false},
      {350, L"button", L"SetPwButtonIntSlot350", K::Int, false},
      {283, L"window", L"SetPwWindowFlagSlot283", K::Int, false},
      {287, L"window", L"SetPwWindowPairSlot287", K::Pair, false},
      {291, L"window", L"SetPwWindowFlagSlot291", K::Int, false},
      {293, L"window", L"SetPwWindowFlagSlot293", K::Int, false},
      {295, L"window", L"SetPwWindowRectSlot295", K::Rect, false},
      {297, L"window", L"SetPwWindowFlagSlot297", K::Int, false},
      {299, L"window", L"SetPwWindowFlagSlot299", K::Int, false},
      {301, L"window", L"SetPwWindowFlagSlot301", K::Int, false},
      {303, L"window", L"SetCentreOnOwner", K::Int, false},
      {376, L"window", L"SetPwWindowFlagSlot376", K::Int, false},
      {298, L"scrollview", L"SetPwScrollViewFlagSlot298", K::Int, false},
      {304, L"scrollview", L"SetPwScrollViewPairSlot304", K::Pair, false},
      {262, L"grid", L"SetGridRows", K::Object, true},
      {264, L"grid", L"SetGridColumns", K::Object, true},
      {294, L"listview", L"SetPwListViewIntSlot294", K::Int, false},
      {296, L"listview", L"SetPwListViewIntSlot296", K::Int, false},
      {298, L"listview", L"SetPwListViewIntSlot298", K::Int, false},
      {300, L"listview", L"SetPwListViewIntSlot300", K::Int, false},
      {59, L"font", L"SetFontDoubleProperty", K::Double, false},
      {61, L"font", L"SetFontIntSlot61", K::Int, false},
      {79, L"font", L"SetFontFlagSlot79", K::Int, false},
      {64, L"brush", L"SetBrushSecondColor", K::Color, false},
      {68, L"brush", L"SetBrushSlot68", K::Int, false},
      {74, L"brush", L"SetBrushSlot74", K::Int, false},
      {76, L"brush", L"SetBrushSlot76", K::Int, false},
      {78, L"brush", L"SetBrushSlot78", K::Int, false},
      {80, L"brush", L"SetBrushSlot80", K::Double, false},
  };
  return s;
}

const PwSlotInfo* FindPwSlot(const wchar_t* family, LONG nSlot) {
  if (!family) return nullptr;
  const std::wstring fam = family;
  const bool bShared = nSlot < 279 && fam != L"font" && fam != L"brush";
  for (const auto& info : PwSlotCatalogue()) {
    if (info.nSlot != nSlot) continue;
    const std::wstring f = info.family;
    if (f == fam) return &info;
    if (bShared && (f == L"element" || f == L"control")) return &info;
  }
  return nullptr;
}

}  // namespace lx::plat

bool PwSlotValue::operator==(const PwSlotValue& o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    case None: return true;
    case Int: return nValue == o.nValue;
    case Double: return dValue == o.dValue;
    case Pair: return pair == o.pair;
    case Rect: return rect == o.rect;
    case Color: return color == o.color;
    case Text: return text == o.text;
    case Object: return object.p == o.object.p;
  }
  return false;
}
