#pragma once
// Where the inline players' native windows show: the part of a child window
// the screen shows, and the check that a shown player window stays inside
// the column it plays in.
#include <string>

#include "pw/Pw.h"

namespace lx::host {

// The path of names from the window down to the element, "/" between.
std::string ElementPath(IPwElement* pElement);

// The part of hWnd the screen shows, in screen pixels: its rectangle cut by
// the rectangle of every window it lies in, up to and with hTop. Empty when
// hWnd does not lie in hTop.
RECT ShownPartOfWindow(HWND hWnd, HWND hTop);

// The element's rectangle cut by the view of every scroll view around it,
// in the coordinates of its window.
RECT VisiblePartOfElement(IPwElement* pElement);

// What is wrong when a shown player window inside pMain's window shows
// outside the visible area of the column it plays in (or in no column);
// empty when every one stays inside its column.
std::string MisplacedPlayerWindow(IPwElement* pMain);

}  // namespace lx::host
