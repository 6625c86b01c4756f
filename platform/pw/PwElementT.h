#pragma once
// TPwElement<Derived, IKind>: one element kind as a COM object. It answers
// the kind's own interface chain and the supporters, and implements every
// operation of IPwElement, IPwFrame and IPwControl over CPwNode.
#include <type_traits>

#include "pw/PwNode.h"
#include "pw/Styles.h"

namespace lx::plat {

template <typename I>
struct PwParentOf;
template <> struct PwParentOf<IDispatch> { using type = void; };
template <> struct PwParentOf<IPwElement> { using type = IDispatch; };
template <> struct PwParentOf<IPwFrame> { using type = IPwElement; };
template <> struct PwParentOf<IPwControl> { using type = IPwFrame; };
template <> struct PwParentOf<IPwStackPanel> { using type = IPwControl; };
template <> struct PwParentOf<IPwDockPanel> { using type = IPwControl; };
template <> struct PwParentOf<IPwGridPanel> { using type = IPwControl; };
template <> struct PwParentOf<IPwScrollBar> { using type = IPwControl; };
template <> struct PwParentOf<IPwScrollView> { using type = IPwControl; };
template <> struct PwParentOf<IPwStatic> { using type = IPwControl; };
template <> struct PwParentOf<IPwRichStaticEx> { using type = IPwStatic; };
template <> struct PwParentOf<IPwImageStatic> { using type = IPwControl; };
template <> struct PwParentOf<IPwLoadingImage> { using type = IPwImageStatic; };
template <> struct PwParentOf<IPwPicture> { using type = IPwImageStatic; };
template <> struct PwParentOf<IPwGifAnimation> { using type = IPwControl; };
template <> struct PwParentOf<IPwButton> { using type = IPwControl; };
template <> struct PwParentOf<IPwSliderBar> { using type = IPwControl; };
template <> struct PwParentOf<IPwListView> { using type = IPwControl; };
template <> struct PwParentOf<IPwMenuEx> { using type = IPwControl; };
template <> struct PwParentOf<IPwWindow> { using type = IPwControl; };
template <> struct PwParentOf<IPwPopup> { using type = IPwWindow; };

void PwAssertUi(const char* what);
// The same check for an operation that changes no look (reads, new objects).
void PwAssertUiReads(const char* what);
HRESULT PwCopyText(std::wstring_view text, BSTR* pOut);

// What an operation on one element may change, by its name.
enum class PwOpReach {
  Reads,  // nothing ("Get...", "Is...", "Find...", measuring)
  Look,   // the element's own look; its place only through the layout
  Any,    // places, order, visibility of elements too
};
namespace pwop {
constexpr bool Starts(const char* s, const char* prefix) {
  for (; *prefix; ++s, ++prefix)
    if (*s != *prefix) return false;
  return true;
}
constexpr bool Is(const char* s, const char* name) { return Starts(s, name) && s[__builtin_strlen(name)] == 0; }
}  // namespace pwop
constexpr PwOpReach PwReachOf(const char* what) {
  const char* op = what;
  for (const char* p = what; *p; ++p)
    if (p[0] == ':' && p[1] == ':') op = p + 2;
  using pwop::Is;
  using pwop::Starts;
  if (Starts(op, "Get") || Starts(op, "Is") || Starts(op, "Find") || Is(op, "Measure") || Is(op, "CalcSize") ||
      Is(op, "ItemFromPoint"))
    return PwOpReach::Reads;
  const char* looks[] = {"SetImage", "SetText", "SetTextColor", "SetBackground", "SetCaption", "SetCaptionColor",
                         "SetStateImage", "SetCheckedStateImage", "SetStateIcon", "SetCheckedStateIcon", "SetChecked", "SetEnabled",
                         "SetToolTip", "SetCursor", "SetName", "SetSlot", "SetFont", "SetButtonFont", "SetAltFont",
                         "Redraw", "AddEventListener", "RemoveEventListener", "AddNameEventListener",
                         "RemoveNameEventListener", "RemoveAllEventListeners", "AddMessageListener",
                         "RemoveMessageListener", "AddDestroyListener", "RemoveDestroyListener"};
  for (const char* l : looks)
    if (Is(op, l)) return PwOpReach::Look;
  return PwOpReach::Any;
}
// An operation on one element: only that element's look may have changed,
// and with PwOpReach::Any the places and order of elements too.
void PwEnterNode(const char* what, CPwNode* pNode, PwOpReach reach);
inline void PwEnterOn(const char* what, CPwNode* pNode, PwOpReach reach) {
  if (pNode == CPwNode::s_pBuilding) {
    if (reach == PwOpReach::Any) PwStructureChanged();
    return;
  }
  PwEnterNode(what, pNode, reach);
}
inline void PwEnterOn(const char* what, const void*, PwOpReach) { PwAssertUi(what); }

#define PW_ENTER(what)                                                                                    \
  ::lx::plat::PwEnterOn(what, this,                                                                       \
                        std::integral_constant<::lx::plat::PwOpReach, ::lx::plat::PwReachOf(what)>::value); \
  if (this->m_bDead) return E_UNEXPECTED
#define PW_OUT(p)                      \
  if (!(p)) return E_POINTER

// Marks the element's rectangle for the next repaint (PwPaint.h).
void PwInvalidateElement(CPwNode* pNode);

// The IPwElement/IPwFrame/IPwControl operations, shared by every kind.
// Defined in PwElement.cpp; the template forwards to them.
struct PwOps {
  static HRESULT Create(CPwNode* n, IPwElement* pParent, IRkData* pProps);
  static HRESULT Destroy(CPwNode* n);
  static HRESULT AddChild(CPwNode* n, IPwElement* pChild, LONG nPos);
  static HRESULT RemoveChild(CPwNode* n, IPwElement* pChild);
  static HRESULT GetParent(CPwNode* n, IPwElement** pp);
  static HRESULT GetChildAt(CPwNode* n, LONG i, IPwElement** pp);
  static HRESULT FindChild(CPwNode* n, LPCWSTR name, IPwElement** pp);
  static HRESULT SetOuter(CPwNode* n, IPwElement* pOuter);
  static HRESULT LoadProperties(CPwNode* n, IRkData* p);
  static HRESULT SetHidden(CPwNode* n, BOOL b);
  static HRESULT SetPos(CPwNode* n, LONG x, LONG y);
  static HRESULT SetSize(CPwNode* n, LONG cx, LONG cy);
  static HRESULT SetMargin(CPwNode* n, LONG l, LONG t, LONG r, LONG b);
  static HRESULT SetAnchor(CPwNode* n, LPCWSTR name);
  static HRESULT SetCursor(CPwNode* n, LPCWSTR name);
  static HRESULT SetSlot(CPwNode* n, LONG nSlot, const PwSlotValue& v);
  static HRESULT EndUpdate(CPwNode* n);
  static HRESULT ScheduleLayout(CPwNode* n);
  static HRESULT Measure(CPwNode* n, LONG cx, LONG cy, SIZE* p);
  static HRESULT AddEvent(CPwNode* n, LONG id, const wchar_t* name, IPwEventListener* l);
  static HRESULT RemoveEvent(CPwNode* n, LONG id, const wchar_t* name, IPwEventListener* l);
  static HRESULT RemoveAllEvents(CPwNode* n, IPwEventListener* l);
  static HRESULT AddMsg(CPwNode* n, IPwMessageListener* l);
  static HRESULT RemoveMsg(CPwNode* n, IPwMessageListener* l);
  static HRESULT PostMsg(CPwNode* n, const tagBaseArg* p);
  static HRESULT AddDestroy(CPwNode* n, IPwElementDestroyListener* l);
  static HRESULT RemoveDestroy(CPwNode* n, IPwElementDestroyListener* l);
  static HRESULT SetFocus(CPwNode* n);
};

template <typename Derived, typename IKind>
class TPwElement : public IKind,
                   public IPwEventSupporter,
                   public IPwMessageSupporter,
                   public IPwMessageHandler,
                   public IPwCalcSizeSupporter,
                   public IPwNodeAccess,
                   public CPwNode {
 public:
  // Derived names its family of numbered settings (kFamily).
  TPwElement() = default;

  IPwElement* Self() override { return static_cast<IKind*>(this); }
  const CLSID& Kind() const override { return __uuidof(IKind); }
  const wchar_t* Family() const override { return Derived::kFamily; }
  CPwNode* GetPwNode() override { return this; }

  // IUnknown
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // The node lookup asks first, and asks on every call into the framework.
    void* p = riid == __uuidof(IPwNodeAccess) ? static_cast<IPwNodeAccess*>(this) : FindInChain<IKind>(riid);
    if (!p) {
      if (riid == __uuidof(IUnknown)) p = static_cast<IUnknown*>(static_cast<IKind*>(this));
      else if (riid == __uuidof(IPwEventSupporter)) p = static_cast<IPwEventSupporter*>(this);
      else if (riid == __uuidof(IPwMessageSupporter)) p = static_cast<IPwMessageSupporter*>(this);
      else if (riid == __uuidof(IPwMessageHandler)) p = static_cast<IPwMessageHandler*>(this);
      else if (riid == __uuidof(IPwCalcSizeSupporter)) p = static_cast<IPwCalcSizeSupporter*>(this);
      else p = static_cast<Derived*>(this)->QueryExtra(riid);
    }
    if (!p) return E_NOINTERFACE;
    AddRef();
    *ppv = p;
    return S_OK;
  }
  ULONG AddRef() override { return ++m_cRef; }
  ULONG Release() override {
    ULONG n = --m_cRef;
    if (n == 0) delete static_cast<Derived*>(this);
    return n;
  }
  void* QueryExtra(REFIID) { return nullptr; }

  bool BuildsPlainly() const override {
    return std::is_same_v<decltype(&Derived::Create), decltype(&TPwElement::Create)> &&
           std::is_same_v<decltype(&Derived::BeginUpdate), decltype(&TPwElement::BeginUpdate)> &&
           std::is_same_v<decltype(&Derived::EndUpdate), decltype(&TPwElement::EndUpdate)> &&
           std::is_same_v<decltype(&Derived::SetSlot), decltype(&TPwElement::SetSlot)>;
  }

  // IDispatch: no type information.
  HRESULT GetTypeInfoCount(UINT* p) override { if (p) *p = 0; return S_OK; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

  // IPwElement
  HRESULT Create(IPwElement* pParent, IRkData* pProps) override { PW_ENTER("IPwElement::Create"); return PwOps::Create(this, pParent, pProps); }
  HRESULT Destroy() override { PW_ENTER("IPwElement::Destroy"); return PwOps::Destroy(this); }
  HRESULT Teardown() override {
    PwAssertUi("IPwElement::Teardown");
    if (this->m_bDead) return S_FALSE;
    return PwOps::Destroy(this);
  }
  HRESULT AddChild(IPwElement* pChild, LONG nPos) override { PW_ENTER("IPwElement::AddChild"); return PwOps::AddChild(this, pChild, nPos); }
  HRESULT RemoveChild(IPwElement* pChild) override { PW_ENTER("IPwElement::RemoveChild"); return PwOps::RemoveChild(this, pChild); }
  HRESULT GetParent(IPwElement** pp) override { PW_OUT(pp); *pp = nullptr; PW_ENTER("IPwElement::GetParent"); return PwOps::GetParent(this, pp); }
  HRESULT GetChildCount(LONG* p) override { PW_OUT(p); *p = 0; PW_ENTER("IPwElement::GetChildCount"); *p = static_cast<LONG>(m_children.size() - LiveChildBegin()); return S_OK; }
  HRESULT GetChildAt(LONG i, IPwElement** pp) override { PW_OUT(pp); *pp = nullptr; PW_ENTER("IPwElement::GetChildAt"); return PwOps::GetChildAt(this, i, pp); }
  HRESULT FindChild(LPCWSTR name, IPwElement** pp) override { PW_OUT(pp); *pp = nullptr; PW_ENTER("IPwElement::FindChild"); return PwOps::FindChild(this, name, pp); }
  HRESULT SetName(LPCWSTR name) override { PW_ENTER("IPwElement::SetName"); m_strName = PwText::Take(name); PwShapeChanged(); return S_OK; }
  HRESULT GetName(BSTR* p) override { PW_OUT(p); *p = nullptr; PW_ENTER("IPwElement::GetName"); return PwCopyText(m_strName, p); }
  HRESULT GetKind(CLSID* p) override { PW_OUT(p); PW_ENTER("IPwElement::GetKind"); *p = Kind(); return S_OK; }
  HRESULT SetOuterElement(IPwElement* pOuter) override { PW_ENTER("IPwElement::SetOuterElement"); return PwOps::SetOuter(this, pOuter); }
  HRESULT GetOuterElement(IPwElement** pp) override {
    PW_OUT(pp); *pp = nullptr; PW_ENTER("IPwElement::GetOuterElement");
    if (!m_spOuter) return S_FALSE;
    return m_spOuter.CopyTo(pp);
  }
  HRESULT LoadProperties(IRkData* p) override { PW_ENTER("IPwElement::LoadProperties"); return PwOps::LoadProperties(this, p); }
  HRESULT SetProperties(IRkData* p) override { PW_ENTER("IPwElement::SetProperties"); m_spProps = p; InvalidateLayout(); return S_OK; }
  HRESULT GetProperties(IRkData** pp) override {
    PW_OUT(pp); *pp = nullptr; PW_ENTER("IPwElement::GetProperties");
    if (!m_spProps) return S_FALSE;
    return m_spProps.CopyTo(pp);
  }
  HRESULT SetHidden(BOOL b) override { PW_ENTER("IPwElement::SetHidden"); return PwOps::SetHidden(this, b); }
  HRESULT GetHidden(BOOL* p) override { PW_OUT(p); *p = FALSE; PW_ENTER("IPwElement::GetHidden"); *p = m_bHidden ? TRUE : FALSE; return S_OK; }
  HRESULT GetVisible(BOOL* p) override { PW_OUT(p); *p = FALSE; PW_ENTER("IPwElement::GetVisible"); *p = VisibleChain() ? TRUE : FALSE; return S_OK; }
  HRESULT Show(int nCmd) override { PW_ENTER("IPwElement::Show"); return PwOps::SetHidden(this, nCmd == 0); }
  HRESULT SetEnabled(BOOL b) override { PW_ENTER("IPwElement::SetEnabled"); m_bEnabled = b != FALSE; return S_OK; }
  HRESULT GetEnabled(BOOL* p) override { PW_OUT(p); *p = FALSE; PW_ENTER("IPwElement::GetEnabled"); *p = m_bEnabled ? TRUE : FALSE; return S_OK; }
  HRESULT SetPos(LONG x, LONG y) override { PW_ENTER("IPwElement::SetPos"); return PwOps::SetPos(this, x, y); }
  HRESULT GetPos(POINT* p) override { PW_OUT(p); *p = {}; PW_ENTER("IPwElement::GetPos"); *p = m_pos; return S_OK; }
  HRESULT SetSize(LONG cx, LONG cy) override { PW_ENTER("IPwElement::SetSize"); return PwOps::SetSize(this, cx, cy); }
  HRESULT GetSize(SIZE* p) override {
    PW_OUT(p); *p = {}; PW_ENTER("IPwElement::GetSize");
    EnsureRect();
    *p = {LayoutRect().right - LayoutRect().left, LayoutRect().bottom - LayoutRect().top};
    return S_OK;
  }
  HRESULT SetSizePair(LONG cx, LONG cy) override { PW_ENTER("IPwElement::SetSizePair"); m_sizePair = {cx, cy}; InvalidateLayout(); return S_OK; }
  HRESULT GetSizePair(SIZE* p) override { PW_OUT(p); *p = {}; PW_ENTER("IPwElement::GetSizePair"); *p = m_sizePair; return S_OK; }
  HRESULT SetMargin(LONG l, LONG t, LONG r, LONG b) override { PW_ENTER("IPwElement::SetMargin"); return PwOps::SetMargin(this, l, t, r, b); }
  HRESULT GetMargin(RECT* p) override { PW_OUT(p); *p = {}; PW_ENTER("IPwElement::GetMargin"); *p = m_margin; return S_OK; }
  HRESULT SetAnchor(LPCWSTR name) override { PW_ENTER("IPwElement::SetAnchor"); return PwOps::SetAnchor(this, name); }
  HRESULT GetAnchor(BSTR* p) override { PW_OUT(p); *p = nullptr; PW_ENTER("IPwElement::GetAnchor"); return PwCopyText(m_nAnchor >= 0 ? PwAnchorName(m_nAnchor) : L"", p); }
  HRESULT GetRect(RECT* p) override { PW_OUT(p); *p = {}; PW_ENTER("IPwElement::GetRect"); EnsureRect(); *p = LayoutRect(); return S_OK; }
  HRESULT GetWindowRect(RECT* p) override { PW_OUT(p); *p = {}; PW_ENTER("IPwElement::GetWindowRect"); *p = WindowRect(); return S_OK; }
  HRESULT GetScreenRect(RECT* p) override { PW_OUT(p); *p = {}; PW_ENTER("IPwElement::GetScreenRect"); *p = ScreenRect(); return S_OK; }
  HRESULT GetHostWindow(HWND* p) override { PW_OUT(p); *p = nullptr; PW_ENTER("IPwElement::GetHostWindow"); *p = HostWindow(); return *p ? S_OK : S_FALSE; }
  HRESULT SetAlpha(LONG n) override { PW_ENTER("IPwElement::SetAlpha"); m_nAlpha = n < 0 ? 0 : (n > 255 ? 255 : n); return S_OK; }
  HRESULT GetAlpha(LONG* p) override { PW_OUT(p); *p = 0; PW_ENTER("IPwElement::GetAlpha"); *p = m_nAlpha; return S_OK; }
  HRESULT SetCursor(LPCWSTR name) override { PW_ENTER("IPwElement::SetCursor"); return PwOps::SetCursor(this, name); }
  HRESULT GetCursor(BSTR* p) override { PW_OUT(p); *p = nullptr; PW_ENTER("IPwElement::GetCursor"); return PwCopyText(m_nCursor >= 0 ? PwCursorName(m_nCursor) : L"", p); }
  HRESULT SetToolTip(LPCWSTR t) override {
    PW_ENTER("IPwElement::SetToolTip");
    if (t && *t) RareSet().strToolTip = PwText::Take(t);
    else if (m_pRare) m_pRare->strToolTip = PwText();
    return S_OK;
  }
  HRESULT GetToolTip(BSTR* p) override { PW_OUT(p); *p = nullptr; PW_ENTER("IPwElement::GetToolTip"); return PwCopyText(m_pRare ? m_pRare->strToolTip.view() : std::wstring_view(), p); }
  HRESULT SetStyle(LPCWSTR s) override {
    PW_ENTER("IPwElement::SetStyle");
    const std::wstring style = s ? s : L"";
    if (!style.empty()) RareSet().strStyle = style;
    else if (m_pRare) m_pRare->strStyle.clear();
    InvalidateLayout();
    // The style sheet's settings apply; an unknown name is kept and recorded.
    return SUCCEEDED(ApplyPwStyle(Public(), style.c_str())) ? S_OK : E_FAIL;
  }
  HRESULT GetStyle(BSTR* p) override { PW_OUT(p); *p = nullptr; PW_ENTER("IPwElement::GetStyle"); return PwCopyText(m_pRare ? m_pRare->strStyle : std::wstring(), p); }
  HRESULT SetBackground(IUnknown* b) override { PW_ENTER("IPwElement::SetBackground"); m_spBackground = b; return S_OK; }
  HRESULT GetBackground(IUnknown** pp) override {
    PW_OUT(pp); *pp = nullptr; PW_ENTER("IPwElement::GetBackground");
    if (!m_spBackground) return S_FALSE;
    return m_spBackground.CopyTo(pp);
  }
  HRESULT SetLayer(LONG n) override { PW_ENTER("IPwElement::SetLayer"); m_nLayer = n; return S_OK; }
  HRESULT GetLayer(LONG* p) override { PW_OUT(p); *p = 0; PW_ENTER("IPwElement::GetLayer"); *p = m_nLayer; return S_OK; }
  HRESULT Redraw() override {
    PW_ENTER("IPwElement::Redraw");
    // A custom element's own content may measure otherwise now.
    if (m_spOuter) ContentChanged();
    PwInvalidateElement(this);
    return S_OK;
  }
  HRESULT Invalidate(LONG) override {
    PW_ENTER("IPwElement::Invalidate");
    PwInvalidateElement(this);
    return S_OK;
  }
  HRESULT BeginUpdate() override { PW_ENTER("IPwElement::BeginUpdate"); ++m_nUpdateDepth; return S_OK; }
  HRESULT EndUpdate() override { PW_ENTER("IPwElement::EndUpdate"); return PwOps::EndUpdate(this); }
  HRESULT IsUpdating(BOOL* p) override { PW_OUT(p); *p = FALSE; PW_ENTER("IPwElement::IsUpdating"); *p = m_nUpdateDepth > 0 ? TRUE : FALSE; return S_OK; }
  HRESULT SetSlot(LONG n, const PwSlotValue& v) override { PW_ENTER("IPwElement::SetSlot"); return PwOps::SetSlot(this, n, v); }
  HRESULT GetSlot(LONG n, PwSlotValue* p) override {
    PW_OUT(p); *p = PwSlotValue(); PW_ENTER("IPwElement::GetSlot");
    return m_slots.Get(n, p) ? S_OK : S_FALSE;
  }
  HRESULT AddDestroyListener(IPwElementDestroyListener* l) override { PW_ENTER("IPwElement::AddDestroyListener"); return PwOps::AddDestroy(this, l); }
  HRESULT RemoveDestroyListener(IPwElementDestroyListener* l) override { PW_ENTER("IPwElement::RemoveDestroyListener"); return PwOps::RemoveDestroy(this, l); }

  // IPwFrame
  HRESULT Measure(LONG cx, LONG cy, SIZE* p) override { PW_OUT(p); *p = {}; PW_ENTER("IPwFrame::Measure"); return PwOps::Measure(this, cx, cy, p); }
  HRESULT SetText(LPCWSTR t) override {
    PW_ENTER("IPwFrame::SetText");
    // The text it already shows changes neither its measure nor its look.
    if (m_strText != (t ? std::wstring_view(t) : std::wstring_view())) {
      m_strText = PwText::Take(t);
      ContentChanged();
    }
    static_cast<Derived*>(this)->OnTextChanged();
    return S_OK;
  }
  HRESULT GetText(BSTR* p) override { PW_OUT(p); *p = nullptr; PW_ENTER("IPwFrame::GetText"); return PwCopyText(m_strText, p); }
  HRESULT SetImage(LPCWSTR t) override { PW_ENTER("IPwFrame::SetImage"); SetImageInternal(t ? std::wstring_view(t) : std::wstring_view()); return S_OK; }
  HRESULT GetImage(BSTR* p) override { PW_OUT(p); *p = nullptr; PW_ENTER("IPwFrame::GetImage"); return PwCopyText(m_strImage, p); }
  HRESULT SetLayoutFlag(BOOL b) override { PW_ENTER("IPwFrame::SetLayoutFlag"); m_bLayoutFlag = b != FALSE; return S_OK; }
  HRESULT GetLayoutFlag(BOOL* p) override { PW_OUT(p); *p = FALSE; PW_ENTER("IPwFrame::GetLayoutFlag"); *p = m_bLayoutFlag ? TRUE : FALSE; return S_OK; }
  HRESULT RecalcLayout() override { PW_ENTER("IPwFrame::RecalcLayout"); ContentChanged(); return S_OK; }
  HRESULT UpdateLayout() override { PW_ENTER("IPwFrame::UpdateLayout"); return PwOps::ScheduleLayout(this); }
  HRESULT GetContentOffset(POINT* p) override { PW_OUT(p); *p = {}; PW_ENTER("IPwFrame::GetContentOffset"); EnsureLayout(); POINT o = ChildOffset(); *p = {-o.x, -o.y}; return S_OK; }

  // IPwControl
  HRESULT SetFocus() { PW_ENTER("IPwControl::SetFocus"); return PwOps::SetFocus(this); }
  HRESULT GetFocused(BOOL* p) { PW_OUT(p); *p = FALSE; PW_ENTER("IPwControl::GetFocused"); *p = m_bFocused ? TRUE : FALSE; return S_OK; }
  HRESULT GetPart(LONG i, IPwElement** pp) { PW_OUT(pp); *pp = nullptr; PW_ENTER("IPwControl::GetPart"); return static_cast<Derived*>(this)->GetPartAt(i, pp); }
  HRESULT SetPartStyleName(LONG i, LPCWSTR s) {
    PW_ENTER("IPwControl::SetPartStyleName");
    CComPtr<IPwElement> part;
    if (FAILED(static_cast<Derived*>(this)->GetPartAt(i, &part)) || !part) return E_INVALIDARG;
    return part->SetStyle(s);
  }
  HRESULT GetPartAt(LONG, IPwElement**) { return E_INVALIDARG; }
  void OnTextChanged() {}

  // IPwEventSupporter
  HRESULT AddEventListener(LONG id, IPwEventListener* l) override { PW_ENTER("IPwEventSupporter::AddEventListener"); return PwOps::AddEvent(this, id, nullptr, l); }
  HRESULT RemoveEventListener(LONG id, IPwEventListener* l) override { PW_ENTER("IPwEventSupporter::RemoveEventListener"); return PwOps::RemoveEvent(this, id, nullptr, l); }
  HRESULT AddNameEventListener(LPCWSTR name, IPwEventListener* l) override { PW_ENTER("IPwEventSupporter::AddNameEventListener"); return PwOps::AddEvent(this, 0, name ? name : L"", l); }
  HRESULT RemoveNameEventListener(LPCWSTR name, IPwEventListener* l) override { PW_ENTER("IPwEventSupporter::RemoveNameEventListener"); return PwOps::RemoveEvent(this, 0, name ? name : L"", l); }
  HRESULT RemoveAllEventListeners(IPwEventListener* l) override { PW_ENTER("IPwEventSupporter::RemoveAllEventListeners"); return PwOps::RemoveAllEvents(this, l); }
  HRESULT GetEventListenerCount(LONG id, LONG* p) override { PW_OUT(p); *p = 0; PW_ENTER("IPwEventSupporter::GetEventListenerCount"); *p = static_cast<LONG>(EventListenerCount(id)); return S_OK; }
  HRESULT FireEvent(LONG id, IRkData* d) override { PW_ENTER("IPwEventSupporter::FireEvent"); return Fire(id, d); }
  HRESULT FireNameEvent(LPCWSTR name, IRkData* d) override { PW_ENTER("IPwEventSupporter::FireNameEvent"); return FireName(name ? name : L"", d); }

  // IPwMessageSupporter
  HRESULT AddMessageListener(IPwMessageListener* l) override { PW_ENTER("IPwMessageSupporter::AddMessageListener"); return PwOps::AddMsg(this, l); }
  HRESULT RemoveMessageListener(IPwMessageListener* l) override { PW_ENTER("IPwMessageSupporter::RemoveMessageListener"); return PwOps::RemoveMsg(this, l); }
  HRESULT GetMessageListenerCount(LONG* p) override { PW_OUT(p); *p = 0; PW_ENTER("IPwMessageSupporter::GetMessageListenerCount"); *p = m_pRare ? static_cast<LONG>(m_pRare->msgListeners.size()) : 0; return S_OK; }
  HRESULT SendPwMessage(tagBaseArg* a, BOOL* h, LRESULT* r) override { PW_ENTER("IPwMessageSupporter::SendPwMessage"); return Send(a, h, r); }
  HRESULT PostPwMessage(const tagBaseArg* a) override { PW_ENTER("IPwMessageSupporter::PostPwMessage"); return PwOps::PostMsg(this, a); }

  // IPwMessageHandler: the element's own handling.
  HRESULT OnMessage(IPwFrame*, tagBaseArg* a, BOOL* h, LRESULT* r, LONG_PTR) override {
    PW_ENTER("IPwMessageHandler::OnMessage");
    if (!a) return E_POINTER;
    LRESULT lr = 0;
    bool handled = OnOwnMessage(a, &lr);
    if (h && handled) *h = TRUE;
    if (r && handled) *r = lr;
    return S_OK;
  }
  HRESULT OnPreMessage(IPwFrame*, tagBaseArg*, BOOL*, LRESULT*, LONG_PTR) override { PW_ENTER("IPwMessageHandler::OnPreMessage"); return S_OK; }
  HRESULT GetHandlerFlags(LONG* p) override { PW_OUT(p); *p = 0; return S_OK; }

  // IPwCalcSizeSupporter
  HRESULT CalcSize(LONG cx, LONG cy, SIZE* p) override { PW_OUT(p); *p = {}; PW_ENTER("IPwCalcSizeSupporter::CalcSize"); return PwOps::Measure(this, cx, cy, p); }

 protected:
  ~TPwElement() override = default;

 private:
  template <typename I>
  void* FindInChain(REFIID riid) {
    if (riid == __uuidof(I)) return static_cast<I*>(static_cast<IKind*>(this));
    using P = typename PwParentOf<I>::type;
    if constexpr (std::is_same_v<P, void>) {
      return nullptr;
    } else {
      return FindInChain<P>(riid);
    }
  }
  ULONG m_cRef = 0;
};

// Creation of a kind by class id (the framework's kinds and registered ones).
using PwKindFactory = HRESULT (*)(REFIID iid, void** ppv);
template <typename T>
HRESULT PwMakeElement(REFIID iid, void** ppv) {
  T* p = new T();
  p->AddRef();
  HRESULT hr = p->QueryInterface(iid, ppv);
  p->Release();
  return hr;
}

}  // namespace lx::plat
