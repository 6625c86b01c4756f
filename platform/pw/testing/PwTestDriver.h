#pragma once
// The input a user makes, for tests and the reference host, and the element
// tree dump. Every call runs on the UI thread and pumps the loop until idle
// afterwards, so listeners and posted work have run when it returns.
#include <string>
#include <string_view>

#include "pw/Pw.h"
#include "pw/layout/LayoutDesc.h"

namespace lx::testing {

struct PwDumpOptions {
  bool bText = false;     // text="..." of texts and captions of buttons
  bool bPicture = false;  // picture="..." of pictures and background brushes
  bool bStyle = false;    // style="..."
  // The element's own text in quotes (a frame's text, a button's caption),
  // cut after kDumpCaptionChars characters with "..." added; then `checked`
  // for a checked button, `selected` for a selected list row and `current`
  // for a list's current row.
  bool bCaption = false;
};

constexpr std::size_t kDumpCaptionChars = 40;

// One element a line, two spaces of indent per depth, `kind "name"`, then
// `hidden` when hidden, then `x,y wxh` of its rectangle relative to its
// parent; the options add their fields after the rectangle (the caption
// first).
std::wstring DumpTree(IPwElement* pRoot, const PwDumpOptions& options = {});
std::string DumpTreeUtf8(IPwElement* pRoot, const PwDumpOptions& options = {});

// Every setting a layout applies, per element in build order: a line
// `layout "name"` with its own flags, then per element `kind "name"` (two
// spaces of indent per depth) and under it one line per attribute as
// written, in the written order, with its literal value.
std::string DumpLayoutSettings(const lx::plat::PwLayoutDesc& desc);

// A name or a slash-separated path of names below pRoot ("a/b/c": each part
// found depth first below the previous one); "name[n]" is the nth element of
// that name in that order, from 1; ".style" and ".style[n]" find an element
// by its style instead (for elements that have no name). Null when absent.
CComPtr<IPwElement> FindByPath(IPwElement* pRoot, const std::wstring& path);

// The pointer moves to the centre of the element (or to a point of its host
// window): 101 to the element under the pointer; 103/4104 and 102/4103 only
// for the elements that leave or join the hover chain.
HRESULT Hover(IPwElement* pElement);
HRESULT HoverAt(IPwElement* pRoot, POINT ptInHostWindow);
// The pointer leaves the element's window: the whole hover chain leaves.
HRESULT Leave(IPwElement* pElement);
// Hover, then 105 and 106 and 109 to the element, then 4099; a button flips
// its checked flag (two-state) and raises 290 with "nFace" before 4099.
HRESULT Click(IPwElement* pElement);
// A click on the element's second part: hover, then 4105.
HRESULT ClickSecondPart(IPwElement* pElement);
// 104 with the delta to the element under the pointer at the element's
// centre; a scroll view on the way scrolls 40 per notch of 120 unless a
// listener handled the wheel.
HRESULT Wheel(IPwElement* pElement, int nDelta);
// Scroll a scroll view (or a list view) to y, by dy, or to the bottom; the
// scroll-view and scroll-bar events are raised.
HRESULT ScrollTo(IPwElement* pView, LONG y);
HRESULT ScrollBy(IPwElement* pView, LONG dy);
HRESULT ScrollToBottom(IPwElement* pView);
HRESULT ScrollToTop(IPwElement* pView);
// Drags the view's scroll bar to y: the scroll events, then 1131 drag end.
HRESULT DragScrollBar(IPwElement* pView, LONG y);
// New size of an element (a window: its native window too); layout runs and
// 1101 goes to every element whose size changed.
HRESULT Resize(IPwElement* pElement, LONG cx, LONG cy);
// 201 and then 203 with the key code to the element (focus moves to it).
HRESULT Key(IPwElement* pElement, LONG nKeyCode);
// Hides or shows an element as a user action would (1108 and 1110 follow).
HRESULT SetHidden(IPwElement* pElement, bool bHidden);
// The pointer over row nIndex of a list view (-1: off the rows).
HRESULT HoverListRow(IPwElement* pListView, LONG nIndex);
HRESULT ClickListRow(IPwElement* pListView, LONG nIndex);
// The duration in ms of the animation running on the element; -1 when none.
LONG RunningAnimationDuration(IPwElement* pElement);

}  // namespace lx::testing
