/*
 * Implements the brief window's interface without drawing anything: the operations append lines to
 * a shared log, and the queries answer from fields that the lx::plat setters write. The class is
 * registered at load under the main module's name, so callers create windows through the class
 * registry. Window objects share one BriefState; the anchor alone belongs to a single object. User
 * actions travel the other way, from VideoBriefWndClick and VideoBriefWndNoInterest to the
 * callback kept by SetCallback. No lock guards the state, so the code relies on its callers
 * staying on one thread.
 */
#include "mivomain/VideoBriefWnd.h"

#include <utility>

#include "com/Bstr.h"
#include "com/ClassRegistry.h"
#include "mivomain/WatchRecordService.h"

namespace {

struct BriefState {
  // Grows until ClearVideoBriefCalls or ResetVideoBriefWnd empties it.
  std::vector<std::wstring> calls;
  LONG nState = 0;
  // Shared by every window object of the process, as the host's one window.
  IVideoBriefWndCallback* pCallback = nullptr;
  // This flag and bHeld change through their setters and the reset alone; no window operation
  // touches them.
  BOOL bInUse = FALSE;
  BOOL bHeld = FALSE;
  BOOL bVisible = FALSE;
  BOOL bCanShow = TRUE;
  RECT rcLast{};
  bool bLastVideoHadItem = false;
};

BriefState& State() {
  // Built on first use, so code running during static initialisation can already reach it, and
  // never deleted, so it outlives every static destructor.
  static BriefState* s = new BriefState();
  return *s;
}

// A null BSTR is a valid empty string, but building a wstring from a null pointer is undefined,
// hence the test.
std::wstring Text(BSTR b) { return b ? std::wstring(b) : std::wstring(); }

// Logs presence instead of the address, which would differ from run to run.
std::wstring NameOf(IUnknown* p) { return p ? L"set" : L"null"; }

// Records one call of the window; the window answers it with S_OK.
HRESULT Note(std::wstring call) {
  State().calls.push_back(std::move(call));
  return S_OK;
}

// Answers one field of the window's state.
template <typename T>
HRESULT Answer(T* pOut, T value) {
  // A null out pointer is refused before the write. T is deduced from both arguments, so the field
  // and the out parameter must have exactly the same type.
  if (!pOut) return E_POINTER;
  *pOut = value;
  return S_OK;
}

class CVideoBriefWnd : public lx::com::TComObject<CVideoBriefWnd, IVideoBriefWnd> {
 public:
  STDMETHODIMP SetAnchorElement(IPwElement* pElement) override {
    State().calls.push_back(L"SetAnchorElement " + std::wstring(pElement ? L"element" : L"null"));
    m_pAnchor = pElement;
    return S_OK;
  }
  STDMETHODIMP SetEventOwner(IUnknown* pOwner) override {
    return Note(L"SetEventOwner " + NameOf(pOwner));
  }
  STDMETHODIMP ShowForVideo(IPwElement* pElement, IRkData* pItem, BSTR bstrCid, BSTR bstrVid, BSTR bstrReason,
                            BSTR bstrRecItemId, BSTR bstrExtra, BSTR bstrReport) override {
    // Logged before the element is checked, so a refused call leaves its line too. With cid "a",
    // vid "b" and the rest empty the line reads "ShowForVideo
    // cid=a|vid=b|reason=|rec=|extra=|report=".
    State().calls.push_back(L"ShowForVideo cid=" + Text(bstrCid) + L"|vid=" + Text(bstrVid) + L"|reason=" +
                            Text(bstrReason) + L"|rec=" + Text(bstrRecItemId) + L"|extra=" + Text(bstrExtra) +
                            L"|report=" + Text(bstrReport));
    State().bLastVideoHadItem = pItem != nullptr;
    // Only a missing element fails; a missing item is accepted. Visibility stays as it was in both
    // cases.
    return pElement ? S_OK : E_INVALIDARG;
  }
  STDMETHODIMP ShowForOutsideItem(RECT rcItem, BSTR bstrId, BSTR bstrTitle, BSTR bstrSiteUrl,
                                  BSTR bstrDescription, BSTR bstrPictureUrl, BSTR bstrSiteName,
                                  BSTR bstrSiteIcon) override {
    // The rectangle is left out of the line; it goes to rcLast and is read back with
    // VideoBriefLastOutsideRect.
    State().calls.push_back(L"ShowForOutsideItem id=" + Text(bstrId) + L"|title=" + Text(bstrTitle) + L"|url=" +
                            Text(bstrSiteUrl) + L"|desc=" + Text(bstrDescription) + L"|pic=" +
                            Text(bstrPictureUrl) + L"|site=" + Text(bstrSiteName) + L"|icon=" + Text(bstrSiteIcon));
    State().rcLast = rcItem;
    State().bVisible = TRUE;
    return S_OK;
  }
  STDMETHODIMP SetSourceInfo(BSTR bstrSource) override {
    return Note(L"SetSourceInfo " + Text(bstrSource));
  }
  STDMETHODIMP SetFromType(LONG nType) override {
    return Note(L"SetFromType " + std::to_wstring(nType));
  }
  STDMETHODIMP SetShowMode(LONG nMode) override {
    return Note(L"SetShowMode " + std::to_wstring(nMode));
  }
  STDMETHODIMP GetState(LONG* pnState) override {
    return Answer(pnState, State().nState);
  }
  STDMETHODIMP Close(BOOL bNow, BOOL bNotify) override {
    // The flags are logged as numbers, so Close(TRUE, FALSE) gives "Close 1 0". They have no other
    // effect: the window becomes invisible whatever they say, and the callback stays registered.
    State().calls.push_back(L"Close " + std::to_wstring(bNow) + L" " + std::to_wstring(bNotify));
    State().bVisible = FALSE;
    return S_OK;
  }
  STDMETHODIMP SetCallback(IVideoBriefWndCallback* pCallback) override {
    State().calls.push_back(L"SetCallback " + std::wstring(pCallback ? L"set" : L"null"));
    // A plain pointer to an interface without reference counting: the latest one set replaces the
    // former, and its owner must keep it alive until it is removed or replaced.
    State().pCallback = pCallback;
    return S_OK;
  }
  STDMETHODIMP RemoveCallback(IVideoBriefWndCallback* pCallback) override {
    if (!pCallback) return E_POINTER;
    // An owner whose callback was already replaced gets S_FALSE and cannot clear its successor's.
    // Refused removals are not logged.
    if (State().pCallback != pCallback) return S_FALSE;
    State().calls.push_back(L"RemoveCallback");
    State().pCallback = nullptr;
    return S_OK;
  }
  STDMETHODIMP SetStag(BSTR bstrStag) override {
    return Note(L"SetStag " + Text(bstrStag));
  }
  STDMETHODIMP SetStyle(LONG nStyle) override {
    return Note(L"SetStyle " + std::to_wstring(nStyle));
  }
  STDMETHODIMP IsInUse(BOOL* pbInUse) override {
    return Answer(pbInUse, State().bInUse);
  }
  STDMETHODIMP IsHeld(BOOL* pbHeld) override { return Answer(pbHeld, State().bHeld); }
  STDMETHODIMP Unused27() override { return E_NOTIMPL; }
  STDMETHODIMP IsVisible(BOOL* pbVisible) override {
    return Answer(pbVisible, State().bVisible);
  }
  STDMETHODIMP ShowBrief(RECT rcItem, BSTR bstrText1, BSTR bstrText2, BSTR bstrText3, BSTR bstrText4) override {
    // The rectangle is written as its four edges, not as a size: left 10, top 20, right 110,
    // bottom 220 gives "rect=10,20,110,220".
    State().calls.push_back(L"ShowBrief rect=" + RectText(rcItem) + L"|1=" + Text(bstrText1) + L"|2=" +
                            Text(bstrText2) + L"|3=" + Text(bstrText3) + L"|4=" + Text(bstrText4));
    State().bVisible = TRUE;
    return S_OK;
  }

 STDMETHODIMP OnHostScrolling() override { return Note(L"OnHostScrolling"); }
  STDMETHODIMP OnHostScrollEnd() override { return Note(L"OnHostScrollEnd"); }
  STDMETHODIMP CanShow(IRkData* pItem, LONG nCardMode, BOOL* pbCanShow) override {
    // The query is logged even when pbCanShow is null and the answer is E_POINTER. Item and card
    // mode do not influence the answer.
    State().calls.push_back(L"CanShow " + std::wstring(pItem ? L"item" : L"null") + L" " + std::to_wstring(nCardMode));
    return Answer(pbCanShow, State().bCanShow);
  }
  STDMETHODIMP Reset(LONG nFlag) override { return Note(L"Reset " + std::to_wstring(nFlag)); }
  STDMETHODIMP SetColumnCount(LONG nCount) override { return Note(L"SetColumnCount " + std::to_wstring(nCount)); }

  // Reached through the window's own operations only.
  HRESULT GetTypeInfoCount(UINT* p) override {
    // The count is cleared although the call fails, so a caller that ignores the result finds no
    // type information to ask for.
    if (p) *p = 0;
    return E_NOTIMPL;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

 private:
  static std::wstring RectText(const RECT& rc) {
    return std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top) + L"," + std::to_wstring(rc.right) + L"," +
           std::to_wstring(rc.bottom);
  }

  IPwElement* m_pAnchor = nullptr;  // not held: the page owns its elements
};

// The variable exists so that its initialiser registers the class while the module's statics are
// set up.
const bool g_registered = [] {
  lx::com::ClassRegistry::Instance().Register(kMivoMainModuleName, CLSID_VideoBriefWnd, []() -> IUnknown* {
    return static_cast<IVideoBriefWnd*>(CVideoBriefWnd::CreateInstance());
  });
  return true;
}();

}  // namespace

namespace lx::plat {

// Returns a copy, so calls made later do not change a list already taken.
std::vector<std::wstring> VideoBriefCalls() { return State().calls; }
void ClearVideoBriefCalls() { State().calls.clear(); }
void SetVideoBriefState(LONG nState) { State().nState = nState; }
void SetVideoBriefInUse(BOOL bInUse) { State().bInUse = bInUse; }
void SetVideoBriefHeld(BOOL bHeld) { State().bHeld = bHeld; }
void SetVideoBriefVisible(BOOL bVisible) { State().bVisible = bVisible; }
void SetVideoBriefCanShow(BOOL bCanShow) { State().bCanShow = bCanShow; }
RECT VideoBriefLastOutsideRect() { return State().rcLast; }
bool VideoBriefLastVideoHadItem() { return State().bLastVideoHadItem; }
// Window objects survive this and carry on with the cleared state. The callback is dropped without
// being told, and bCanShow goes back to TRUE, unlike the other flags.
void ResetVideoBriefWnd() {
  State().calls.clear();
  State().nState = 0;
  State().bInUse = FALSE;
  State().bHeld = FALSE;
  State().bVisible = FALSE;
  State().bCanShow = TRUE;
  State().rcLast = RECT{};
  State().bLastVideoHadItem = false;
  State().pCallback = nullptr;
}

bool VideoBriefWndClick(const std::wstring& text) {
  IVideoBriefWndCallback* p = State().pCallback;
  if (!p) return false;
  // The string is freed on return, so a callback that needs the text later must copy it. Nothing
  // touches the callback after the call, so it may remove itself from inside.
  CComBSTR bstr(text.c_str());
  p->OnBriefWndClick(bstr);
  return true;
}

bool VideoBriefWndNoInterest() {
  IVideoBriefWndCallback* p = State().pCallback;
  if (!p) return false;
  p->OnBriefWndNoInterest();
  return true;
}

}  // namespace lx::plat
