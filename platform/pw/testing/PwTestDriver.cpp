// Input driver and tree dump for tests and the reference host.
#include "pw/testing/PwTestDriver.h"

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "pw/PwInput.h"

namespace lx::testing {
namespace {

void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }

std::wstring Text(IPwElement* e, HRESULT (IPwFrame::*get)(BSTR*)) {
  CComQIPtr<IPwFrame> f(e);
  if (!f) return L"";
  CComBSTR b;
  ((*f).*get)(&b);
  return std::wstring(lx::com::BstrView(b));
}

std::wstring BrushPicture(IPwElement* e) {
  CComPtr<IUnknown> bg;
  if (FAILED(e->GetBackground(&bg)) || !bg) return L"";
  CComQIPtr<IPwImageBrush> ib(bg.p);
  if (!ib) return L"";
  CComBSTR p;
  ib->GetPath(&p);
  return std::wstring(lx::com::BstrView(p));
}

void DumpOne(IPwElement* e, int depth, const PwDumpOptions& o, std::wstring& out) {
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
  out += L" " + std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top) + L" " + std::to_wstring(rc.right - rc.left) +
         L"x" + std::to_wstring(rc.bottom - rc.top);
  if (o.bText) {
    std::wstring t = Text(e, &IPwFrame::GetText);
    if (!t.empty()) out += L" text=\"" + t + L"\"";
  }
  if (o.bPicture) {
    std::wstring p = Text(e, &IPwFrame::GetImage);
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
    if (SUCCEEDED(e->GetChildAt(i, &c)) && c) DumpOne(c, depth + 1, o, out);
  }
}

CComPtr<IPwElement> Resolve(IPwElement* p) { return CComPtr<IPwElement>(p); }

}  // namespace

std::wstring DumpTree(IPwElement* pRoot, const PwDumpOptions& options) {
  std::wstring out;
  if (!pRoot) return out;
  lx::plat::PwLayoutNow();
  DumpOne(pRoot, 0, options, out);
  return out;
}

std::string DumpTreeUtf8(IPwElement* pRoot, const PwDumpOptions& options) {
  return lx::WideToUtf8(DumpTree(pRoot, options));
}

namespace {

// The nth (from 1) element named name below pRoot, depth first.
CComPtr<IPwElement> FindNth(IPwElement* pRoot, const std::wstring& name, long& nLeft) {
  LONG nCount = 0;
  pRoot->GetChildCount(&nCount);
  for (LONG i = 0; i < nCount; ++i) {
    CComPtr<IPwElement> spChild;
    if (FAILED(pRoot->GetChildAt(i, &spChild)) || !spChild) continue;
    CComBSTR bstrName;
    spChild->GetName(&bstrName);
    if (name == (bstrName.m_str ? bstrName.m_str : L"") && --nLeft == 0) return spChild;
    if (CComPtr<IPwElement> spFound = FindNth(spChild, name, nLeft)) return spFound;
  }
  return nullptr;
}

// "name" or "name[n]".
bool SplitIndex(const std::wstring& part, std::wstring& name, long& nIndex) {
  nIndex = 0;
  name = part;
  if (part.empty() || part.back() != L']') return true;
  const size_t open = part.rfind(L'[');
  if (open == std::wstring::npos || open == 0 || open + 2 >= part.size()) return false;
  long n = 0;
  for (size_t i = open + 1; i + 1 < part.size(); ++i) {
    if (part[i] < L'0' || part[i] > L'9' || n > 100000) return false;
    n = n * 10 + (part[i] - L'0');
  }
  if (n < 1) return false;
  name = part.substr(0, open);
  nIndex = n;
  return true;
}

}  // namespace

CComPtr<IPwElement> FindByPath(IPwElement* pRoot, const std::wstring& path) {
  CComPtr<IPwElement> cur = Resolve(pRoot);
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find(L'/', start);
    std::wstring part = path.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
    if (!part.empty()) {
      std::wstring name;
      long nIndex = 0;
      if (!SplitIndex(part, name, nIndex)) return nullptr;
      CComPtr<IPwElement> next;
      if (nIndex > 0) {
        next = FindNth(cur, name, nIndex);
        if (!next) return nullptr;
      } else if (cur->FindChild(name.c_str(), &next) != S_OK) {
        return nullptr;
      }
      cur = next;
    }
    if (slash == std::wstring::npos) break;
    start = slash + 1;
  }
  return cur;
}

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
CComPtr<IPwScrollBar> BarOf(IPwElement* p) {
  CComQIPtr<IPwControl> c(p);
  if (!c) return nullptr;
  CComPtr<IPwElement> part;
  if (FAILED(c->GetPart(1, &part)) || !part) return nullptr;
  return CComQIPtr<IPwScrollBar>(part.p);
}
}  // namespace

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
  if (nIndex < 0) return Leave(pListView);
  CComPtr<IPwElement> row;
  HRESULT hr = list->GetItemElement(nIndex, &row);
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

namespace {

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
  out += desc.bFrameBracket ? " frameBracket=\"1\"\n" : " frameBracket=\"0\"\n";
  DumpElementSettings(desc.root, 0, out);
  return out;
}

}  // namespace lx::testing
