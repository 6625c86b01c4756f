// Input driver and tree dump for tests and the reference host.
#include "pw/testing/PwTestDriver.h"

#include <map>

#include "basalt/UiLoop.h"
#include "com/Number.h"
#include "com/Text.h"
#include "pw/PwInput.h"
#include "pw/PwObjectsImpl.h"

namespace lx::testing {
namespace {

void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }

// The getter is a member pointer, so one helper serves both GetText and GetImage. An element that
// is no frame gives an empty string.
std::wstring Text(IPwElement* e, HRESULT (IPwFrame::*get)(BSTR*)) {
  CComQIPtr<IPwFrame> f(e);
  if (!f) return L"";
  CComBSTR b;
  ((*f).*get)(&b);
  return std::wstring(lx::com::BstrView(b));
}

// Empty unless the background is an image brush; a plain colour brush fails the interface query
// and leaves no picture field.
std::wstring BrushPicture(IPwElement* e) {
  CComPtr<IUnknown> bg;
  if (FAILED(e->GetBackground(&bg)) || !bg) return L"";
  CComQIPtr<IPwImageBrush> ib(bg.p);
  if (!ib) return L"";
  CComBSTR p;
  ib->GetPath(&p);
  return std::wstring(lx::com::BstrView(p));
}

// A text as one quoted field of a dump line: cut, quotes and line breaks escaped.
std::wstring QuotedCaption(const std::wstring& text) {
  // The cut comes before the escaping, so the limit counts characters of the text itself: 45
  // characters become the first 40 plus "...", and escapes can make the field longer than that.
  std::wstring cut = text.size() > kDumpCaptionChars ? text.substr(0, kDumpCaptionChars) : text;
  std::wstring out = L"\"";
  for (wchar_t c : cut) {
    if (c == L'"' || c == L'\\') {
      out += L'\\';
      out += c;
    } else if (c == L'\n') out += L"\\n";
    else if (c == L'\r') out += L"\\r";
    else if (c == L'\t') out += L"\\t";
    else out += c;
  }
  if (cut.size() < text.size()) out += L"...";
  return out + L"\"";
}

// A button with an empty caption falls through to the frame text, so the result is empty only when
// both are.
std::wstring Caption(IPwElement* e) {
  if (CComQIPtr<IPwButton> b = e) {
    CComBSTR caption;
    if (SUCCEEDED(b->GetCaption(&caption)) && !lx::com::BstrView(caption).empty())
      return std::wstring(lx::com::BstrView(caption));
  }
  return Text(e, &IPwFrame::GetText);
}

// The rows of a list view that are selected, and its current row.
void AddListRows(IPwElement* e, std::map<IPwElement*, std::wstring>& rows) {
  CComQIPtr<IPwListView> list(e);
  if (!list) return;
  LONG n = 0, current = -1;
  list->GetItemCount(&n);
  list->GetCurrentItem(&current);
  for (LONG i = 0; i < n; ++i) {
    BOOL selected = FALSE;
    list->GetItemSelected(i, &selected);
    // Rows that are neither selected nor current get no entry, so the map stays small for long
    // lists. The pointers serve as keys to compare and are not dereferenced, which is why no
    // reference is kept.
    if (!selected && i != current) continue;
    CComPtr<IPwElement> row;
    if (FAILED(list->GetItemElement(i, &row)) || !row) continue;
    rows[row.p] = std::wstring(selected ? L" selected" : L"") + (i == current ? L" current" : L"");
  }
}

// Writes the line of e, then recurses into its children. The rows map is shared by the whole walk:
// a list view fills it on its own line, and its rows look themselves up when the walk reaches them
// deeper down.
void DumpOne(IPwElement* e, int depth, const PwDumpOptions& o, std::map<IPwElement*, std::wstring>& rows,
             std::wstring& out) {
  CLSID kind{};
  e->GetKind(&kind);
  const wchar_t* kindName = lx::plat::PwKindName(kind);
  CComBSTR name;
  e->GetName(&name);
  BOOL hidden = FALSE;
  e->GetHidden(&hidden);
  RECT rc{};
  e->GetRect(&rc);
  out.append(static_cast<size_t>(depth) * 2, L' ');
  out += kindName ? kindName : L"Element";
  out += L" \"";
  out += lx::com::BstrView(name);
  out += L"\"";
  if (hidden) out += L" hidden";
  // The right and bottom edges are turned into a size: a rectangle 10,20 to 110,50 prints as
  // "10,20 100x30".
  out += L" " + std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top) + L" " + std::to_wstring(rc.right - rc.left) +
         L"x" + std::to_wstring(rc.bottom - rc.top);
  if (o.bCaption) {
    const std::wstring caption = Caption(e);
    if (!caption.empty()) out += L" " + QuotedCaption(caption);
    BOOL checked = FALSE;
    if (CComQIPtr<IPwButton> b = e; b && SUCCEEDED(b->GetChecked(&checked)) && checked) out += L" checked";
    if (auto row = rows.find(e); row != rows.end()) out += row->second;
    // Must come before the child loop below, or the rows would be written before their selected
    // and current marks are known.
    AddListRows(e, rows);
  }
  if (o.bText) {
    std::wstring t = Text(e, &IPwFrame::GetText);
    if (!t.empty()) out += L" text=\"" + t + L"\"";
  }
  if (o.bPicture) {
    std::wstring p = Text(e, &IPwFrame::GetImage);
    // The frame's own image wins; the background brush is asked only when there is none.
    if (p.empty()) p = BrushPicture(e);
    if (!p.empty()) out += L" picture=\"" + p + L"\"";
  }
  if (o.bStyle) {
    CComBSTR s;
    e->GetStyle(&s);
    if (!lx::com::BstrView(s).empty()) out += L" style=\"" + std::wstring(lx::com::BstrView(s)) + L"\"";
  }
  out += L"\n";
  LONG n = 0;
  e->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> c;
    if (SUCCEEDED(e->GetChildAt(i, &c)) && c) DumpOne(c, depth + 1, o, rows, out);
  }
}

CComPtr<IPwElement> Resolve(IPwElement* p) { return CComPtr<IPwElement>(p); }

}  // namespace

std::wstring DumpTree(IPwElement* pRoot, const PwDumpOptions& options) {
  std::wstring out;
  if (!pRoot) return out;
  // Layout runs before the walk, so that pending size changes are in the rectangles printed.
  lx::plat::PwLayoutNow();
  std::map<IPwElement*, std::wstring> rows;
  DumpOne(pRoot, 0, options, rows, out);
  return out;
}

std::string DumpTreeUtf8(IPwElement* pRoot, const PwDumpOptions& options) {
  return lx::WideToUtf8(DumpTree(pRoot, options));
}

namespace {

// The nth (from 1) element named name below pRoot, depth first.
// The nth element depth first whose name (or, with bStyle, style) is name.
CComPtr<IPwElement> FindNth(IPwElement* pRoot, const std::wstring& name, long& nLeft, bool bStyle) {
  // nLeft is shared by reference through the recursion and counts the matches still to pass, so
  // the count carries on from one subtree to the next. The root itself is not tested, only what
  // lies below it.
  LONG nCount = 0;
  pRoot->GetChildCount(&nCount);
  for (LONG i = 0; i < nCount; ++i) {
    CComPtr<IPwElement> spChild;
    if (FAILED(pRoot->GetChildAt(i, &spChild)) || !spChild) continue;
    CComBSTR bstrKey;
    if (bStyle)
      spChild->GetStyle(&bstrKey);
    else
      spChild->GetName(&bstrKey);
    // The name test stands first, so only a match lowers nLeft. An element is tested before its
    // descendants: with nLeft 2, a match that contains another match yields the inner one.
    if (name == (bstrKey.m_str ? bstrKey.m_str : L"") && --nLeft == 0) return spChild;
    if (CComPtr<IPwElement> spFound = FindNth(spChild, name, nLeft, bStyle)) return spFound;
  }
  return nullptr;
}

// "name" or "name[n]".
bool SplitIndex(const std::wstring& part, std::wstring& name, long& nIndex) {
  // Index 0 tells the caller that none was written; a written index starts at 1, so the two cannot
  // be confused.
  nIndex = 0;
  name = part;
  if (part.empty() || part.back() != L']') return true;
  const size_t open = part.rfind(L'[');
  // Refuses "[2]", which has no name before the bracket, and "a[]", where open is 1 and 1 + 2
  // reaches the size 3.
  if (open == std::wstring::npos || open == 0 || open + 2 >= part.size()) return false;
  // For "row[12]" the size is 7 and open is 3, so two characters are taken from position 4: "12".
  const std::wstring_view digits = std::wstring_view(part).substr(open + 1, part.size() - open - 2);
  long long n = 0;
  // The first character must be a digit before the parser is asked, so a sign or a space at the
  // front is refused here.
  if (digits.empty() || digits[0] < L'0' || digits[0] > L'9' || !lx::ParseWholeNumber(digits, 1, 1000000, n))
    return false;
  name = part.substr(0, open);
  nIndex = n;
  return true;
}

}  // namespace

CComPtr<IPwElement> FindByPath(IPwElement* pRoot, const std::wstring& path) {
  CComPtr<IPwElement> cur = Resolve(pRoot);
  size_t start = 0;
  // start may equal the size, as after a trailing slash: the last part is then empty and the loop
  // ends. Empty parts are skipped, so "a//b" finds what "a/b" does, and an empty path gives pRoot
  // itself.
  while (cur && start <= path.size()) {
    size_t slash = path.find(L'/', start);
    std::wstring part = path.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
    if (!part.empty()) {
      std::wstring name;
      long nIndex = 0;
      // A malformed index makes the whole path fail rather than being searched for as a literal
      // name.
      if (!SplitIndex(part, name, nIndex)) return nullptr;
      CComPtr<IPwElement> next;
      // ".style": an element by its style, for elements that have no name.
      const bool bStyle = name.size() > 1 && name[0] == L'.';
      if (bStyle) {
        // Without an index the first element of that style is taken. FindNth counts this local
        // copy down.
        long nLeft = nIndex > 0 ? nIndex : 1;
        next = FindNth(cur, name.substr(1), nLeft, true);
        if (!next) return nullptr;
      } else if (nIndex > 0) {
        next = FindNth(cur, name, nIndex, false);
        if (!next) return nullptr;
      } else if (cur->FindChild(name.c_str(), &next) != S_OK) {
        // Only S_OK counts as found; another success code such as S_FALSE ends the search too.
        return nullptr;
      }
      cur = next;
    }
    if (slash == std::wstring::npos) break;
    start = slash + 1;
  }
  return cur;
}

// The result is that of the input call itself, kept before the loop is pumped; the pump runs even
// when the call failed. The pointer and key helpers below follow the same pattern.
HRESULT Hover(IPwElement* p) {
  HRESULT hr = lx::plat::PwPointerHover(p);
  Pump();
  return hr;
}
HRESULT HoverAt(IPwElement* pRoot, POINT pt) {
  HRESULT hr = lx::plat::PwPointerMove(pRoot, pt);
  Pump();
  return hr;
}
HRESULT Leave(IPwElement* p) {
  HRESULT hr = lx::plat::PwPointerLeave(p);
  Pump();
  return hr;
}
HRESULT Click(IPwElement* p) {
  HRESULT hr = lx::plat::PwPointerClick(p);
  Pump();
  return hr;
}
HRESULT ClickSecondPart(IPwElement* p) {
  HRESULT hr = lx::plat::PwPointerSecondClick(p);
  Pump();
  return hr;
}
HRESULT Wheel(IPwElement* p, int nDelta) {
  HRESULT hr = lx::plat::PwPointerWheel(p, nDelta);
  Pump();
  return hr;
}

namespace {
// Finds the scroll bar through part 1 of a control, for views that are not scroll views
// themselves. Null when p is no control, has no such part, or the part is no scroll bar.
CComPtr<IPwScrollBar> BarOf(IPwElement* p) {
  CComQIPtr<IPwControl> c(p);
  if (!c) return nullptr;
  CComPtr<IPwElement> part;
  if (FAILED(c->GetPart(1, &part)) || !part) return nullptr;
  return CComQIPtr<IPwScrollBar>(part.p);
}
}  // namespace

// A scroll view is tried first and keeps its horizontal position; otherwise the control's own bar
// is moved. With neither, hr keeps E_NOINTERFACE.
HRESULT ScrollTo(IPwElement* pView, LONG y) {
  if (!pView) return E_INVALIDARG;
  HRESULT hr = E_NOINTERFACE;
  if (CComQIPtr<IPwScrollView> view(pView); view) {
    POINT pos{};
    view->GetScrollPos(&pos);
    hr = view->SetScrollPos(pos.x, y);
  } else if (CComPtr<IPwScrollBar> bar = BarOf(pView)) {
    hr = bar->SetScrollPos(y);
  }
  Pump();
  return hr;
}
// Turns the step into an absolute position and leaves the move to ScrollTo: from 100 with dy -30
// it asks for 70. No limits are applied here.
HRESULT ScrollBy(IPwElement* pView, LONG dy) {
  if (!pView) return E_INVALIDARG;
  LONG y = 0;
  if (CComQIPtr<IPwScrollView> view(pView); view) {
    POINT pos{};
    view->GetScrollPos(&pos);
    y = pos.y;
  } else if (CComPtr<IPwScrollBar> bar = BarOf(pView)) {
    bar->GetScrollPos(&y);
  } else {
    return E_NOINTERFACE;
  }
  return ScrollTo(pView, y + dy);
}
HRESULT ScrollToBottom(IPwElement* pView) {
  if (!pView) return E_INVALIDARG;
  LONG range = 0;
  if (CComQIPtr<IPwScrollView> view(pView); view) {
    HRESULT hr = view->ScrollToBottom();
    Pump();
    return hr;
  }
  CComPtr<IPwScrollBar> bar = BarOf(pView);
  if (!bar) return E_NOINTERFACE;
  // The bar has no call of its own for the end, so its range serves as the target position.
  bar->GetScrollRange(&range);
  return ScrollTo(pView, range);
}
HRESULT ScrollToTop(IPwElement* pView) { return ScrollTo(pView, 0); }
HRESULT DragScrollBar(IPwElement* pView, LONG y) {
  HRESULT hr = lx::plat::PwScrollBarDrag(pView, y);
  Pump();
  return hr;
}

HRESULT Resize(IPwElement* p, LONG cx, LONG cy) {
  if (!p) return E_INVALIDARG;
  HRESULT hr = p->SetSize(cx, cy);
  // Layout is run at once, before the pump, so that work it posts is handled in the same call.
  lx::plat::PwLayoutNow();
  Pump();
  return hr;
}
HRESULT Key(IPwElement* p, LONG nKeyCode) {
  HRESULT hr = lx::plat::PwKeyPress(p, nKeyCode);
  Pump();
  return hr;
}
HRESULT SetHidden(IPwElement* p, bool bHidden) {
  if (!p) return E_INVALIDARG;
  HRESULT hr = p->SetHidden(bHidden ? TRUE : FALSE);
  Pump();
  return hr;
}
HRESULT HoverListRow(IPwElement* pListView, LONG nIndex) {
  CComQIPtr<IPwListView> list(pListView);
  if (!list) return E_NOINTERFACE;
  // A negative index is answered by leaving the list's window; ClickListRow has no such case and
  // passes its index on.
  if (nIndex < 0) return Leave(pListView);
  CComPtr<IPwElement> row;
  HRESULT hr = list->GetItemElement(nIndex, &row);
  // A failed row lookup returns before any pointer input is made.
  if (FAILED(hr)) return hr;
  return Hover(row);
}
HRESULT ClickListRow(IPwElement* pListView, LONG nIndex) {
  CComQIPtr<IPwListView> list(pListView);
  if (!list) return E_NOINTERFACE;
  CComPtr<IPwElement> row;
  HRESULT hr = list->GetItemElement(nIndex, &row);
  if (FAILED(hr)) return hr;
  return Click(row);
}

LONG RunningAnimationDuration(IPwElement* pElement) { return lx::plat::PwRunningAnimationDuration(pElement); }

namespace {

// Attribute lines stand four spaces deeper than their element and child elements two, so a child's
// line is indented less than the attributes above it. At depth 1 the element has 2 spaces, its
// attributes 6 and its children 4.
void DumpElementSettings(const lx::plat::PwElementDesc& d, int depth, std::string& out) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  out += indent + d.strKind;
  if (!d.strName.empty()) out += " \"" + lx::WideToUtf8(d.strName) + "\"";
  out += "\n";
  for (const auto& [key, value] : d.attributes) out += indent + "    " + key + "=\"" + value + "\"\n";
  for (const lx::plat::PwElementDesc& child : d.children) DumpElementSettings(child, depth + 1, out);
}

}  // namespace

std::string DumpLayoutSettings(const lx::plat::PwLayoutDesc& desc) {
  std::string out = "layout \"" + lx::WideToUtf8(desc.strName) + "\"";
  out += desc.bNameLast ? " nameLast=\"1\"" : " nameLast=\"0\"";
  out += desc.bFrameBracket ? " frameBracket=\"1\"" : " frameBracket=\"0\"";
  out += desc.stops.bPictureBrush ? " pictureBrushStops=\"1\"" : " pictureBrushStops=\"0\"";
  out += desc.stops.bColorBrush ? " colorBrushStops=\"1\"" : " colorBrushStops=\"0\"";
  out += desc.stops.bFont ? " fontStops=\"1\"" : " fontStops=\"0\"";
  // Unlike the flags above, written as 0 or 1, this one appears only when it is set.
  if (desc.stops.bFaceTableWithoutFont) out += " faceTableWithoutFont=\"1\"";
  out += "\n";
  // The root starts at depth 0, so its line begins in the same column as the layout line.
  DumpElementSettings(desc.root, 0, out);
  return out;
}

}  // namespace lx::testing
