// Window elements over native windows, pop-ups and the modal run.
#include <map>
#include <set>

#include "pw/PwKindsImpl.h"
#include "pw/PwObjectsImpl.h"

namespace lx::plat {
namespace {

// Native windows made by window elements, to their element (UI thread).
std::map<HWND, IPwElement*>& NativeOwners() {
  // Allocated once and not deleted, so window elements destroyed during program exit can still
  // erase their entries.
  static auto* owners = new std::map<HWND, IPwElement*>;
  return *owners;
}

// Ten minutes (600,000 ms) on the loop's own clock; DoModal reads it only while that clock is
// virtual.
constexpr std::int64_t kModalVirtualBudgetMs = 10 * 60 * 1000;

// Derived is the concrete element class. EndModalRun is not virtual, so the base reaches the
// pop-up's version through static_cast to Derived.
template <typename Derived, typename I>
class TPwWindowBase : public TPwElement<Derived, I> {
 public:
  using Base = TPwElement<Derived, I>;
  TPwWindowBase() { PwRegisterWindow(this); }
  ~TPwWindowBase() override { DropNative(); }

  bool IsWindowKind() const override { return true; }
  HWND NativeWindow() override {
    EnsureNative();
    return m_hWnd;
  }
  // The origin is (0, 0) whatever the window's screen position. Without a usable native window the
  // desired size stands in, asked with -1 for both extents.
  RECT RootRect() override {
    RECT rc{};
    if (m_hWnd && ::GetClientRect(m_hWnd, &rc)) return RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top};
    SIZE d = this->DesiredSize(-1, -1);
    return RECT{0, 0, d.cx, d.cy};
  }
  void OnCreated() override {
    // The owner is settled before EnsureNative because the native window is created with it; an
    // owner set earlier wins over the parent hint.
    if (CPwNode* hint = this->CreateParentHint(); hint && !m_hOwner) m_hOwner = hint->HostWindow();
    EnsureNative();
  }
  void OnSizeSet() override {
    if (m_hWnd) ::SetWindowPos(m_hWnd, nullptr, 0, 0, this->m_size.cx, this->m_size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void OnPosSet() override {
    if (m_hWnd) ::SetWindowPos(m_hWnd, nullptr, this->m_pos.x, this->m_pos.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The native title follows the text; so does the layout's text static
  // "caption", the title as the window's own face shows it.
  void OnTextChanged() {
    if (m_hWnd) ::SetWindowTextW(m_hWnd, this->m_strText.c_str());
    if (auto* caption = dynamic_cast<CPwStatic*>(this->FindDescendant(L"caption")))
      caption->SetText(this->m_strText.c_str());
  }
  // A running modal loop is told to end, with result 0, before its native window goes. If a result
  // was already given, that one stays.
  void OnDestroying() override {
    static_cast<Derived*>(this)->EndModalRun(0);
    DropNative();
  }
  // A sink stored in the properties as "PostMessageCallback" takes the posted message instead of
  // the element's normal event path; it does not get both.
  void DeliverPosted(tagBaseArg* pArg) override {
    CComPtr<IPwPostMessageCallback> cb;
    if (this->m_spProps &&
        SUCCEEDED(this->m_spProps->GetInterface(L"PostMessageCallback", __uuidof(IPwPostMessageCallback),
                                                 reinterpret_cast<void**>(&cb))) &&
        cb) {
      cb->OnPostMessage(pArg);
      return;
    }
    this->Send(pArg, nullptr, nullptr);
  }
  // Plain windows have no modal run, so this does nothing; CPwPopupElement hides it with its own.
  void EndModalRun(LONG) {}

  // IPwElement::Show: the native window follows.
  HRESULT Show(int nCmd) override {
    PW_ENTER("IPwWindow::Show");
    return ShowNative(nCmd);
  }

  // IPwWindow
  HRESULT BindNativeWindow(HWND h) override {
    // Adopts a window created elsewhere. The element drops its former native window first, then
    // takes its hidden state from the adopted one. Since m_bOwnsHwnd is false, DropNative will not
    // destroy that window, and PwWindowOfNative does not find it because it is not entered in
    // NativeOwners.
    PW_ENTER("IPwWindow::BindNativeWindow");
    if (!::IsWindow(h)) return E_INVALIDARG;
    DropNative();
    m_hWnd = h;
    m_bOwnsHwnd = false;
    this->m_bCreated = true;
    this->m_bHidden = !::IsWindowVisible(h);
    PwStructureChanged();
    PwPlaceChanged(this);
    this->InvalidateLayout();
    return S_OK;
  }
  // Does not create the window: S_FALSE and null before there is one, whereas NativeWindow creates
  // it on demand.
  HRESULT GetNativeWindow(HWND* p) override {
    PW_OUT(p);
    *p = nullptr;
    PW_ENTER("IPwWindow::GetNativeWindow");
    *p = m_hWnd;
    return m_hWnd ? S_OK : S_FALSE;
  }
  // Before the native window exists the owner is only remembered, for EnsureNative to use;
  // afterwards it is also changed on the live window.
  HRESULT SetOwnerWindow(HWND h) override {
    PW_ENTER("IPwWindow::SetOwnerWindow");
    m_hOwner = h;
    if (m_hWnd) ::SetWindowLongPtrW(m_hWnd, GWL_HWNDPARENT, reinterpret_cast<LONG_PTR>(h));
    return S_OK;
  }
  HRESULT GetOwnerWindow(HWND* p) override {
    PW_OUT(p);
    *p = nullptr;
    PW_ENTER("IPwWindow::GetOwnerWindow");
    *p = m_hWnd ? reinterpret_cast<HWND>(::GetWindowLongPtrW(m_hWnd, GWL_HWNDPARENT)) : m_hOwner;
    return S_OK;
  }
  HRESULT ShowWindow(int nCmd) override {
    PW_ENTER("IPwWindow::ShowWindow");
    return ShowNative(nCmd);
  }
  // A close not vetoed destroys the window, as a native close does: 257 is
  // raised while the window still stands, then the tree and the native
  // window go. A close asked during a close is refused.
  HRESULT Close(LONG* pn) override {
    PW_ENTER("IPwWindow::Close");
    if (pn) *pn = 0;
    if (m_bClosing) {
      if (pn) *pn = 1;
      return S_FALSE;
    }
    // Handlers of the events below may release the last outside reference, so the element holds
    // itself until Close returns.
    CComPtr<IPwElement> keep(this->Self());
    m_bClosing = true;
    CComPtr<IRkData> rec = this->FireWith(PwEvent::WindowCloseRequest, [](IRkData* d) { d->SetInt(L"bCancelClose", 0); });
    int cancel = 0;
    if (rec) rec->GetInt(L"bCancelClose", &cancel, 0);
    // Only the value 1 vetoes. A handler that destroyed the element during the request ends here
    // too. Clearing m_bClosing lets a later Close ask again; after a close that goes through it
    // stays set.
    if (cancel == 1 || this->m_bDead) {
      m_bClosing = false;
      if (pn) *pn = 1;
      return S_FALSE;
    }
    if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
    this->m_bHidden = true;
    PwStructureChanged();
    PwPlaceChanged(this);
    // The modal result is fixed at 0 before the closed event, so a handler of that event cannot
    // replace it.
    static_cast<Derived*>(this)->EndModalRun(0);
    this->Fire(PwEvent::WindowClosed, nullptr);
    this->DoDestroy();
    return S_OK;
  }
  HRESULT SetDirect2D(BOOL b) override {
    PW_ENTER("IPwWindow::SetDirect2D");
    m_bD2D = b != FALSE;
    return S_OK;
  }
  HRESULT GetDirect2D(BOOL* p) override {
    PW_OUT(p);
    *p = FALSE;
    PW_ENTER("IPwWindow::GetDirect2D");
    *p = m_bD2D ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT SetGrayScale(BOOL b) override {
    PW_ENTER("IPwWindow::SetGrayScale");
    m_bGray = b != FALSE;
    return S_OK;
  }
  HRESULT GetGrayScale(BOOL* p) override {
    PW_OUT(p);
    *p = FALSE;
    PW_ENTER("IPwWindow::GetGrayScale");
    *p = m_bGray ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetFocusElement(IPwElement** pp) override {
    PW_OUT(pp);
    *pp = nullptr;
    PW_ENTER("IPwWindow::GetFocusElement");
    CPwNode* f = PwFocusedNode();
    // Focus may be in another window's tree; that counts as no focus here.
    if (!f || f->Root() != this) return S_FALSE;
    *pp = f->Public();
    (*pp)->AddRef();
    return S_OK;
  }

 protected:
  HRESULT ShowNative(int nCmd) {
    EnsureNative();
    if (!m_hWnd) return E_FAIL;
    // Centring happens only on the change from hidden to shown, and before ShowWindow, so the
    // window appears in its final place. Showing a visible window again leaves it where it is.
    if (nCmd != SW_HIDE && !::IsWindowVisible(m_hWnd)) CentreOnOwnerWhenAsked();
    ::ShowWindow(m_hWnd, nCmd);
    this->DoSetHidden(nCmd == SW_HIDE);
    return S_OK;
  }
  // A window whose centring flag is on stands in the middle of its owner's
  // top-level window each time it is shown.
  void CentreOnOwnerWhenAsked() {
    PwSlotValue v;
    if (!this->m_slots.Get(PwSlot::WindowCentreOnOwner, &v) || v.AsInt() == 0) return;
    HWND hTop = reinterpret_cast<HWND>(::GetWindowLongPtrW(m_hWnd, GWL_HWNDPARENT));
    if (!hTop) hTop = m_hOwner;
    if (!hTop) return;
    while (HWND hUp = ::GetParent(hTop)) hTop = hUp;
    RECT rcOwner{};
    RECT rc{};
    if (!::GetWindowRect(hTop, &rcOwner) || !::GetWindowRect(m_hWnd, &rc)) return;
    const LONG cx = rc.right - rc.left;
    const LONG cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0) return;
    // With an owner from x = 100 to 900 and a window 300 wide, x is 100 + (800 - 300) / 2 = 350. A
    // window wider than its owner sticks out equally on both sides: 1000 wide gives x = 0.
    PwOps::SetPos(this, rcOwner.left + (rcOwner.right - rcOwner.left - cx) / 2,
                  rcOwner.top + (rcOwner.bottom - rcOwner.top - cy) / 2);
  }
  // Can be called repeatedly: it does nothing once a window exists, and a dead element gets no new
  // one. The window is created hidden; ShowNative makes it visible.
  void EnsureNative() {
    if (m_hWnd || this->m_bDead) return;
    WindowParams p;
    p.title = this->m_strText.str();
    p.rect = RECT{this->m_pos.x, this->m_pos.y, this->m_pos.x + this->m_size.cx, this->m_pos.y + this->m_size.cy};
    p.owner = m_hOwner;
    p.visible = false;
    m_hWnd = CreateHostWindow(p);
    m_bOwnsHwnd = m_hWnd != nullptr;
    // The map holds a bare pointer without a reference; DropNative must remove it before the
    // element is gone.
    if (m_hWnd) NativeOwners()[m_hWnd] = static_cast<IPwElement*>(this);
    this->InvalidateLayout();
  }
  // The map entry goes first, so a lookup made while DestroyWindow runs no longer finds this
  // element. A second call does nothing, which lets both OnDestroying and the destructor call it.
  void DropNative() {
    if (m_hWnd && m_bOwnsHwnd) NativeOwners().erase(m_hWnd);
    if (m_hWnd && m_bOwnsHwnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    m_bOwnsHwnd = false;
  }

  HWND m_hWnd = nullptr;
  bool m_bOwnsHwnd = false;
  HWND m_hOwner = nullptr;
  bool m_bClosing = false;
  bool m_bD2D = false;
  bool m_bGray = false;
};

class CPwWindowElement : public TPwWindowBase<CPwWindowElement, IPwWindow> {
 public:
  static constexpr const wchar_t* kFamily = L"control";
  CPwWindowElement() = default;
};

std::set<class CPwPopupElement*>& ModalRuns();

class CPwPopupElement : public TPwWindowBase<CPwPopupElement, IPwPopup> {
 public:
  static constexpr const wchar_t* kFamily = L"control";
  CPwPopupElement() = default;
  ~CPwPopupElement() override { ModalRuns().erase(this); }
  std::uint64_t ModalOrder() const { return m_nModalOrder; }

  HRESULT SetTransparent(LONG n) override {
    PW_ENTER("IPwPopup::SetTransparent");
    // Clamped to 0..255: -5 becomes 0 and 300 becomes 255.
    m_nTransparent = n < 0 ? 0 : (n > 255 ? 255 : n);
    return S_OK;
  }
  HRESULT GetTransparent(LONG* p) override {
    PW_OUT(p);
    *p = 0;
    PW_ENTER("IPwPopup::GetTransparent");
    *p = m_nTransparent;
    return S_OK;
  }
  // Shows the pop-up and runs the UI loop inside this call until EndModalRun sets m_bModalEnded or
  // the element dies. Runs may nest across different pop-ups, but a second run of the same one is
  // refused. The pop-up is hidden afterwards, not destroyed, so it can be run again.
  HRESULT DoModal(LONG, LONG* pn) override {
    PW_ENTER("IPwPopup::DoModal");
    if (pn) *pn = 0;
    if (m_bInModal) return E_UNEXPECTED;
    CComPtr<IPwElement> keep(Self());
    m_bInModal = true;
    m_bModalEnded = false;
    m_nModalResult = 0;
    static std::uint64_t s_nModalCount = 0;
    // ModalRuns is sorted by address, so this number is what tells which run began last.
    m_nModalOrder = ++s_nModalCount;
    ModalRuns().insert(this);
    ShowNative(SW_SHOW);
    auto& loop = UiLoop::Instance();
    HRESULT hr = S_OK;
    const std::int64_t start = loop.Now();
    while (!m_bModalEnded && !m_bDead) {
      std::size_t ran = loop.PumpUntilIdle();
      if (m_bModalEnded || m_bDead) break;
      // On the virtual clock time moves only when advanced here, 1 ms a turn. An idle loop with no
      // armed timer can never end the run, so it fails with E_FAIL and result 0; so does one past
      // the budget. On the real clock the loop just runs in slices, without a limit.
      if (loop.IsVirtual()) {
        // Nothing left that could end the run, or far too long: give up.
        if ((ran == 0 && loop.ArmedTimerCount() == 0) || loop.Now() - start > kModalVirtualBudgetMs) {
          hr = E_FAIL;
          break;
        }
        loop.Advance(1);
      } else {
        loop.RunSlice(20);
      }
    }
    m_bInModal = false;
    ModalRuns().erase(this);
    if (!m_bDead && m_hWnd) {
      ::ShowWindow(m_hWnd, SW_HIDE);
      m_bHidden = true;
      PwStructureChanged();
      PwPlaceChanged(this);
    }
    if (pn) *pn = m_nModalResult;
    return hr;
  }
  HRESULT EndModal(LONG n) override {
    PW_ENTER("IPwPopup::EndModal");
    return EndModalRun(n) ? S_OK : S_FALSE;
  }
  HRESULT IsInModal(BOOL* p) override {
    PW_OUT(p);
    *p = FALSE;
    PW_ENTER("IPwPopup::IsInModal");
    *p = m_bInModal ? TRUE : FALSE;
    return S_OK;
  }
  // The first result wins: after EndModalRun(5), a later call with 0 returns false and DoModal
  // still reports 5.
  bool EndModalRun(LONG n) {
    if (!m_bInModal || m_bModalEnded) return false;
    m_nModalResult = n;
    m_bModalEnded = true;
    return true;
  }
  // False as soon as a result is given, while IsInModal stays true until DoModal has left its
  // loop.
  bool InModal() const { return m_bInModal && !m_bModalEnded; }

 private:
  LONG m_nTransparent = 255;
  bool m_bInModal = false;
  bool m_bModalEnded = false;
  LONG m_nModalResult = 0;
  std::uint64_t m_nModalOrder = 0;
};

std::set<CPwPopupElement*>& ModalRuns() {
  static auto* s = new std::set<CPwPopupElement*>();
  return *s;
}

}  // namespace

HRESULT PwMakeWindow(REFIID iid, void** ppv) { return PwMakeElement<CPwWindowElement>(iid, ppv); }
HRESULT PwMakePopup(REFIID iid, void** ppv) { return PwMakeElement<CPwPopupElement>(iid, ppv); }

// A click on a button ends the run with 1, unless a result was already given, for instance by the
// button's own handler.
void PwOnClickInside(CPwNode* pClicked) {
  if (!dynamic_cast<CPwButton*>(pClicked)) return;
  if (auto* popup = dynamic_cast<CPwPopupElement*>(pClicked->Root())) {
    if (popup->InModal()) popup->EndModalRun(1);
  }
}

void PwOnKeyInside(CPwNode* pTarget, LONG nKey) {
  if (nKey != PwKey_Escape) return;
  if (auto* popup = dynamic_cast<CPwPopupElement*>(pTarget->Root())) {
    if (popup->InModal()) popup->EndModalRun(2);
  }
}

// The run begun last is the innermost: with orders 3 and 4 active this gives 4, and 3 again once
// that DoModal has left its loop.
CComPtr<IPwElement> PwModalPopup() {
  CPwPopupElement* pLast = nullptr;
  for (CPwPopupElement* p : ModalRuns())
    if (!pLast || p->ModalOrder() > pLast->ModalOrder()) pLast = p;
  return pLast ? CComPtr<IPwElement>(static_cast<IPwElement*>(pLast)) : CComPtr<IPwElement>();
}

CComPtr<IPwElement> PwWindowOfNative(HWND hWnd) {
  auto it = NativeOwners().find(hWnd);
  return it == NativeOwners().end() ? CComPtr<IPwElement>() : CComPtr<IPwElement>(it->second);
}

// Only marks the runs as ended, with result 0; each pop-up leaves the set when its own DoModal
// loop returns.
void PwResetWindows() {
  for (CPwPopupElement* p : std::set<CPwPopupElement*>(ModalRuns())) p->EndModalRun(0);
}

}  // namespace lx::plat
