/*
 * Checks where the native player windows stand against the element tree of the main window.
 * MisplacedPlayerWindow collects the visible player containers, matches each shown player window
 * to the container it covers most, and compares the part of the window on screen with the part of
 * the container its scroll views let through. Windows are measured in screen pixels and elements
 * in the coordinates of their window, so the two are brought together before they are compared.
 */
#include "PlayerPlaces.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "com/Text.h"
#include "sorrel/SorrelPlayer.h"

namespace lx::host {
namespace {

// The elements the player containers put over the area of their column.
constexpr const wchar_t* kContainerNames[] = {L"ColumnPlayerContainer", L"NewFeedsPlayerContainer",
                                              L"ShortToLongVideoPlayerContainer1", L"SportMatchPlayerContainer1"};

bool IsEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The shared area in pixels, 0 when the two do not meet: a 10x10 square at (0,0) and one at (5,5)
// share 25. One side is widened before the multiplication, so the product is not held to the range
// of LONG.
long long Overlap(const RECT& a, const RECT& b) {
  RECT both{};
  if (!IntersectRect(&both, &a, &b)) return 0;
  return static_cast<long long>(both.right - both.left) * (both.bottom - both.top);
}

std::string RectText(const RECT& rc) {
  // Appended in place: g++ 12 warns (-Wrestrict) on "(" + a temporary here.
  std::string text = "(";
  text += std::to_string(rc.left) + "," + std::to_string(rc.top) + ") " + std::to_string(rc.right - rc.left) + "x" +
          std::to_string(rc.bottom - rc.top);
  return text;
}

// Walks the tree depth first. An invisible element ends its whole branch, so containers below it
// are not collected; a match does not end the walk. The smart pointers in out keep the elements
// alive for the caller.
void CollectContainers(IPwElement* pAt, std::vector<CComPtr<IPwElement>>& out) {
  BOOL bVisible = FALSE;
  if (!pAt || FAILED(pAt->GetVisible(&bVisible)) || !bVisible) return;
  CComBSTR bstrName;
  pAt->GetName(&bstrName);
  const std::wstring_view name = lx::com::BstrView(bstrName);
  if (std::find(std::begin(kContainerNames), std::end(kContainerNames), name) != std::end(kContainerNames))
    out.emplace_back(pAt);
  LONG n = 0;
  pAt->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> spChild;
    if (SUCCEEDED(pAt->GetChildAt(i, &spChild)) && spChild) CollectContainers(spChild, out);
  }
}

}  // namespace

std::string ElementPath(IPwElement* pElement) {
  std::string path;
  for (CComPtr<IPwElement> sp = pElement; sp;) {
    CComBSTR bstrName;
    sp->GetName(&bstrName);
    path = lx::WideToUtf8(std::wstring(lx::com::BstrView(bstrName))) + (path.empty() ? "" : "/" + path);
    CComPtr<IPwElement> spParent;
    sp->GetParent(&spParent);
    sp = spParent;
  }
  return path;
}

RECT ShownPartOfWindow(HWND hWnd, HWND hTop) {
  RECT shown{};
  if (!hWnd || !GetWindowRect(hWnd, &shown)) return RECT{};
  // Steps to the parent before measuring, so hTop itself makes the last cut, and hWnd equal to
  // hTop gives its full rectangle. Running out of parents means hWnd does not lie in hTop.
  for (HWND h = hWnd; h != hTop;) {
    h = GetParent(h);
    RECT rc{};
    if (!h || !GetWindowRect(h, &rc)) return RECT{};
    if (!IntersectRect(&shown, &shown, &rc)) return RECT{};
  }
  return shown;
}

RECT VisiblePartOfElement(IPwElement* pElement) {
  RECT rc{};
  if (!pElement || FAILED(pElement->GetWindowRect(&rc))) return RECT{};
  CComPtr<IPwElement> spAt;
  pElement->GetParent(&spAt);
  // Starts at the parent, so a scroll view given as pElement is not cut by its own view.
  while (spAt) {
    if (CComQIPtr<IPwScrollView> spView = spAt.p) {
      RECT view{};
      spAt->GetWindowRect(&view);
      if (!IntersectRect(&rc, &rc, &view)) return RECT{};
    }
    CComPtr<IPwElement> spParent;
    spAt->GetParent(&spParent);
    spAt = spParent;
  }
  return rc;
}

std::string MisplacedPlayerWindow(IPwElement* pMain) {
  HWND hMain = nullptr;
  RECT rcMain{};
  if (!pMain || FAILED(pMain->GetHostWindow(&hMain)) || !hMain || !GetWindowRect(hMain, &rcMain)) return {};
  std::vector<CComPtr<IPwElement>> containers;
  CollectContainers(pMain, containers);
  const auto players = lx::plat::SorrelPlayerStates();
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (!players[i].windowShown) continue;
    RECT shown = ShownPartOfWindow(players[i].window, hMain);
    if (IsEmpty(shown)) continue;
    // From screen to window coordinates: with the main window at x 100, a left edge at 300 becomes
    // 200.
    OffsetRect(&shown, -rcMain.left, -rcMain.top);
    RECT whole{};
    GetWindowRect(players[i].window, &whole);
    OffsetRect(&whole, -rcMain.left, -rcMain.top);
    // Its column is the one its picture covers most.
    IPwElement* pColumn = nullptr;
    // Starting at 0 with a strict comparison, a column must share at least one pixel, and the
    // first one found wins a tie. The whole window is compared, not its shown part, so scrolling
    // does not change the choice.
    long long best = 0;
    for (const auto& sp : containers) {
      RECT rc{};
      sp->GetWindowRect(&rc);
      if (const long long n = Overlap(rc, whole); n > best) {
        best = n;
        pColumn = sp;
      }
    }
    const std::string window = "player window " + std::to_string(i + 1) + " shown at " + RectText(shown);
    if (!pColumn) return window + " lies in no column";
    RECT area = VisiblePartOfElement(pColumn);
    // The container stands its player one pixel above the column.
    if (!IsEmpty(area)) {
      RECT rc{};
      pColumn->GetWindowRect(&rc);
      // The extra pixel is granted only where the column's own top is visible: a top at 200 admits
      // a player at 199, but not when a scroll view cuts the column at 220.
      if (area.top == rc.top) --area.top;
    }
    if (!Contains(area, shown)) {
      CComPtr<IPwElement> spColumn;
      pColumn->GetParent(&spColumn);
      return window + " lies outside its column \"" + ElementPath(spColumn) + "\" (shown at " + RectText(area) +
             ")";
    }
  }
  return {};
}

}  // namespace lx::host
