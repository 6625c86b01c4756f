#pragma once
// Pointer and key input into element trees, as the window system of the
// host would send it. The test driver and the reference host use these.
#include <vector>

#include "pw/Pw.h"

namespace lx::plat {

// The element chain under a point of the host window of pRoot's tree (root
// first, deepest last): visible elements containing the point, clipped by
// their ancestors; among siblings the smaller layer, then the later child.
std::vector<CComPtr<IPwElement>> PwHitTest(IPwElement* pAnyInTree, POINT ptInHostWindow);
// The pointer moves to a point: 103/4104 to the elements that leave the
// hover chain (deepest first), 102/4103 to those that join it (outermost
// first), then 101 from the deepest element up until handled.
HRESULT PwPointerMove(IPwElement* pAnyInTree, POINT ptInHostWindow);
// The pointer moves onto an element: the chain is its path from the root
// and whatever lies under its centre inside it. Hover, click and wheel on an
// element that is not visible (itself or an ancestor hidden) do nothing and
// answer S_FALSE.
HRESULT PwPointerHover(IPwElement* pElement);
// The pointer leaves the tree's window: the whole chain leaves.
HRESULT PwPointerLeave(IPwElement* pAnyInTree);
// The current hover chain of the tree (root first).
std::vector<CComPtr<IPwElement>> PwHoverChain(IPwElement* pAnyInTree);
// Hover, 105 and 106 and 109 from the element up until handled, then the
// click (PwPerformClick).
HRESULT PwPointerClick(IPwElement* pElement);
// A click on the element's second part (a close mark, a "more" part): hover,
// then 4105 on the element.
HRESULT PwPointerSecondClick(IPwElement* pElement);
// 104 with the delta from the deepest element under the element's centre up
// until handled (scroll views scroll and handle it).
HRESULT PwPointerWheel(IPwElement* pElement, int nDelta);
// A drag of a scroll bar (of a scroll view or list view, or a bar itself)
// to a position: the moves as SetScrollPos raises them, then 1131 drag end.
HRESULT PwScrollBarDrag(IPwElement* pViewOrBar, LONG nPos);
// Focus, then 201 from the element up until handled, then 203 to it.
HRESULT PwKeyPress(IPwElement* pElement, LONG nKeyCode);

}  // namespace lx::plat
