// The custom element templates: every framework operation of a custom
// element reaches the element it aggregates with the same arguments and
// answers its result; without one each layer asserts and answers E_FAIL.
#include "PwCustomControl.h"
#include "PwCustomClassMap.h"

#include "UtilMsgEvt.h"

#include <gtest/gtest.h>

#include "basalt/testing/AssertRecorder.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/DllModule.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::AssertRecord;
using lx::testing::AssertRecorder;

using Args = std::vector<std::uintptr_t>;

// Checks the custom element templates against CRecordingInner, an inner element that logs each
// call and answers with a result of its own. Cases() lists the forwarded operations once: one test
// replays them with an inner element and compares name, arguments and result, another replays them
// without one and compares the recorded asserts. ToU and Pack reduce arguments to integers, so
// fake pointers can be compared without being read. The other tests cover what is more than
// forwarding, such as size scaling, message coordinates, dumping, class information and lifetime.
template <typename T>
std::uintptr_t ToU(T* p) { return reinterpret_cast<std::uintptr_t>(p); }
// Widening to long long first extends the sign, so a LONG of -3 recorded by the inner element
// equals the int -3 written in a case.
inline std::uintptr_t ToU(long long v) { return static_cast<std::uintptr_t>(v); }
// A slot value counts by its address, not its content: the very same object has to arrive, and a
// copy made on the way would fail the comparison.
inline std::uintptr_t ToU(const PwSlotValue& v) { return reinterpret_cast<std::uintptr_t>(&v); }
// Takes references on purpose: by value, a slot value would be copied and ToU would give the
// address of the copy. Without arguments the list is empty, which is what operations without
// parameters record.
template <typename... T>
Args Pack(const T&... v) { return Args{ToU(v)...}; }

struct Call {
  std::string name;
  Args args;
};

// An element that records every call and answers each with a result of its own.
class CRecordingInner : public IPwControl,
                        public IPwEventSupporter,
                        public IPwMessageSupporter,
                        public IPwMessageHandler,
                        public IPwCalcSizeSupporter {
 public:
  // Calls in order of arrival. The length also forms the next result, so clearing the list
  // restarts the results.
  std::vector<Call> calls;
  HRESULT lastResult = S_OK;
  // This flag and the next are read on each QueryInterface, so a test can withdraw an interface
  // from an element that is already aggregated.
  bool bRefuseMessages = false;
  bool bRefuseCalcSize = false;
  // Reported by both measuring calls. At 144 DPI with scaling ignored, a caller of the custom
  // element gets 15 by 30 for it.
  SIZE measured{10, 20};
  // Starts as true, the value the size test must not find, so a later false also proves that a
  // measuring call sampled the state.
  bool bScaleIgnoredInMeasure = true;

  // The class has several interface bases, each with its own IUnknown. IUnknown and the element
  // interfaces are answered with the IPwControl pointer, which gives the object a single COM
  // identity. The output is nulled before the lookup, so a refused interface leaves null behind.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IPwElement) ||
        riid == __uuidof(IPwFrame) || riid == __uuidof(IPwControl))
      *ppv = static_cast<IPwControl*>(this);
    else if (riid == __uuidof(IPwEventSupporter))
      *ppv = static_cast<IPwEventSupporter*>(this);
    else if (riid == __uuidof(IPwMessageSupporter) && !bRefuseMessages)
      *ppv = static_cast<IPwMessageSupporter*>(this);
    else if (riid == __uuidof(IPwMessageHandler))
      *ppv = static_cast<IPwMessageHandler*>(this);
    else if (riid == __uuidof(IPwCalcSizeSupporter) && !bRefuseCalcSize)
      *ppv = static_cast<IPwCalcSizeSupporter*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_cRef; }
  ULONG Release() override {
    ULONG n = --m_cRef;
    if (n == 0) delete this;
    return n;
  }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

// Writes one recording override. The parenthesised argument list is pasted behind Pack, so (a, b)
// becomes Pack(a, b) and () becomes Pack(). The name is turned into the recorded string, which the
// cases compare with their own, so both must be the exact method name.
#define REC(name, params, args) \
  HRESULT name params override { return Record(#name, Pack args); }
  REC(Create, (IPwElement* a, IRkData* b), (a, b))
  REC(Destroy, (), ())
  REC(Teardown, (), ())
  REC(AddChild, (IPwElement* a, LONG b), (a, b))
  REC(RemoveChild, (IPwElement* a), (a))
  REC(GetParent, (IPwElement** a), (a))
  REC(GetChildCount, (LONG* a), (a))
  REC(GetChildAt, (LONG a, IPwElement** b), (a, b))
  REC(FindChild, (LPCWSTR a, IPwElement** b), (a, b))
  REC(SetName, (LPCWSTR a), (a))
  REC(GetName, (BSTR* a), (a))
  REC(GetKind, (CLSID* a), (a))
  REC(SetOuterElement, (IPwElement* a), (a))
  REC(GetOuterElement, (IPwElement** a), (a))
  REC(LoadProperties, (IRkData* a), (a))
  REC(SetProperties, (IRkData* a), (a))
  REC(GetProperties, (IRkData** a), (a))
  REC(SetHidden, (BOOL a), (a))
  REC(GetHidden, (BOOL* a), (a))
  REC(GetVisible, (BOOL* a), (a))
  REC(Show, (int a), (a))
  REC(SetEnabled, (BOOL a), (a))
  REC(GetEnabled, (BOOL* a), (a))
  REC(SetPos, (LONG a, LONG b), (a, b))
  REC(GetPos, (POINT* a), (a))
  REC(SetSize, (LONG a, LONG b), (a, b))
  REC(GetSize, (SIZE* a), (a))
  REC(SetSizePair, (LONG a, LONG b), (a, b))
  REC(GetSizePair, (SIZE* a), (a))
  REC(SetMargin, (LONG a, LONG b, LONG c, LONG d), (a, b, c, d))
  REC(GetMargin, (RECT* a), (a))
  REC(SetAnchor, (LPCWSTR a), (a))
  REC(GetAnchor, (BSTR* a), (a))
  REC(GetRect, (RECT* a), (a))
  REC(GetWindowRect, (RECT* a), (a))
  REC(GetScreenRect, (RECT* a), (a))
  REC(GetHostWindow, (HWND* a), (a))
  REC(SetAlpha, (LONG a), (a))
  REC(GetAlpha, (LONG* a), (a))
  REC(SetCursor, (LPCWSTR a), (a))
  REC(GetCursor, (BSTR* a), (a))
  REC(SetToolTip, (LPCWSTR a), (a))
  REC(GetToolTip, (BSTR* a), (a))
  REC(SetStyle, (LPCWSTR a), (a))
  REC(GetStyle, (BSTR* a), (a))
  REC(SetBackground, (IUnknown* a), (a))
  REC(GetBackground, (IUnknown** a), (a))
  REC(SetLayer, (LONG a), (a))
  REC(GetLayer, (LONG* a), (a))
  REC(Redraw, (), ())
  REC(Invalidate, (LONG a), (a))
  REC(RecalcLayout, (), ())
  REC(UpdateLayout, (), ())
  REC(BeginUpdate, (), ())
  REC(EndUpdate, (), ())
  REC(IsUpdating, (BOOL* a), (a))
  REC(SetSlot, (LONG a, const PwSlotValue& b), (a, b))
  REC(GetSlot, (LONG a, PwSlotValue* b), (a, b))
  REC(AddDestroyListener, (IPwElementDestroyListener* a), (a))
  REC(RemoveDestroyListener, (IPwElementDestroyListener* a), (a))
  REC(SetText, (LPCWSTR a), (a))
  REC(GetText, (BSTR* a), (a))
  REC(SetImage, (LPCWSTR a), (a))
  REC(GetImage, (BSTR* a), (a))
  REC(SetLayoutFlag, (BOOL a), (a))
  REC(GetLayoutFlag, (BOOL* a), (a))
  REC(GetContentOffset, (POINT* a), (a))
  REC(SetFocus, (), ())
  REC(GetFocused, (BOOL* a), (a))
  REC(GetPart, (LONG a, IPwElement** b), (a, b))
  REC(SetPartStyleName, (LONG a, LPCWSTR b), (a, b))
  REC(AddEventListener, (LONG a, IPwEventListener* b), (a, b))
  REC(RemoveEventListener, (LONG a, IPwEventListener* b), (a, b))
  REC(AddNameEventListener, (LPCWSTR a, IPwEventListener* b), (a, b))
  REC(RemoveNameEventListener, (LPCWSTR a, IPwEventListener* b), (a, b))
  REC(RemoveAllEventListeners, (IPwEventListener* a), (a))
  REC(GetEventListenerCount, (LONG a, LONG* b), (a, b))
  REC(FireEvent, (LONG a, IRkData* b), (a, b))
  REC(FireNameEvent, (LPCWSTR a, IRkData* b), (a, b))
  REC(AddMessageListener, (IPwMessageListener* a), (a))
  REC(RemoveMessageListener, (IPwMessageListener* a), (a))
  REC(GetMessageListenerCount, (LONG* a), (a))
  REC(SendPwMessage, (tagBaseArg* a, BOOL* b, LRESULT* c), (a, b, c))
  REC(PostPwMessage, (const tagBaseArg* a), (a))
  REC(GetHandlerFlags, (LONG* a), (a))
#undef REC
  HRESULT Measure(LONG cx, LONG cy, SIZE* p) override {
    // Sampled during the call, because the custom element puts scaling in force only while the
    // inner element measures; afterwards the caller's own state is back.
    bScaleIgnoredInMeasure = Util::Pw::DPI::IsScaleIgnore();
    if (p) *p = measured;
    return Record("Measure", Pack(cx, cy, p));
  }
  HRESULT CalcSize(LONG cx, LONG cy, SIZE* p) override {
    bScaleIgnoredInMeasure = Util::Pw::DPI::IsScaleIgnore();
    if (p) *p = measured;
    return Record("CalcSize", Pack(cx, cy, p));
  }
  HRESULT OnMessage(IPwFrame* a, tagBaseArg* b, BOOL* c, LRESULT* d, LONG_PTR e) override {
    // Copies the values as the inner handler sees them. The record itself holds just the address
    // of the message, which tells nothing about its coordinates.
    if (b) seenParams = {b->nParam1, b->nParam2, b->nParam3};
    return Record("OnMessage", Pack(a, b, c, d, e));
  }
  HRESULT OnPreMessage(IPwFrame* a, tagBaseArg* b, BOOL* c, LRESULT* d, LONG_PTR e) override {
    if (b) seenParams = {b->nParam1, b->nParam2, b->nParam3};
    return Record("OnPreMessage", Pack(a, b, c, d, e));
  }
  std::vector<INT_PTR> seenParams;

 private:
  // The call is stored before the result is formed, so the first call after a clear answers
  // 0x00070001. That is a success code other than S_OK and S_FALSE, so a layer that answered a
  // fixed result instead of passing this one on would be noticed.
  HRESULT Record(const char* name, Args args) {
    calls.push_back({name, std::move(args)});
    lastResult = static_cast<HRESULT>(0x00070000 + calls.size());
    return lastResult;
  }
  // Starts at zero, so the first CComPtr brings the first reference. CreateObject of the custom
  // classes differs: it returns an object that already carries one, which the tests release by
  // hand.
  ULONG m_cRef = 0;
};

// Overrides nothing, so the tests see the default behaviour of the templates.
class CTestCustom : public TPwCustomControl<CTestCustom> {};
// Built on the frame layer alone.
class CTestFrameCustom : public TPwCustomFrame<CTestFrameCustom, IPwFrame> {};

// One operation as a caller makes it, with arguments the case remembers.
struct Case {
  const char* name;
  // Fills the list with the arguments the inner element should record, then makes the call and
  // returns its result.
  std::function<HRESULT(CTestCustom*, Args*)> call;
  // File and line that the assert recorder must report for this operation when there is no inner
  // element. They name the layer that does the forwarding, which need not be the one that declares
  // the operation.
  const wchar_t* file;
  int line;
};

const wchar_t* const kElement = L"Voska/Pw/Include/PwCustomElement";
const wchar_t* const kFrame = L"Voska/Pw/Include/PwCustomFrame";
const wchar_t* const kControl = L"Voska/Pw/Include/PwCustomControl";

// Gives a distinct address for each number, for example Fake(3) is 48. Nothing lives there, so the
// result may be passed along but never read. Different numbers for different arguments let a
// swapped or wrong argument show.
template <typename T>
T* Fake(std::uintptr_t n) { return reinterpret_cast<T*>(n * 16); }

// Each case calls through the interface a caller holds, with fake
// arguments (the recording element never touches them).
std::vector<Case> Cases() {
  IPwElement* e = Fake<IPwElement>(1);
  IRkData* d = Fake<IRkData>(2);
  auto** pe = Fake<IPwElement*>(3);
  auto* text = L"text";
  // Static, so the lambdas refer to this one object instead of capturing copies. The expected list
  // and the recorded argument then hold the same address, also after Cases() has returned.
  static const PwSlotValue slot = PwSlotValue::MakeInt(7);
  auto* lst = Fake<IPwEventListener>(4);
  auto* mlst = Fake<IPwMessageListener>(5);
  auto* dlst = Fake<IPwElementDestroyListener>(6);
  static tagBaseArg msg;  // the message operations scale it in place
  // A real object and not a fake address, since the message operations read and change it on the
  // way to the inner element.
  auto* arg = &msg;
  auto* pb = Fake<BOOL>(8);
  auto* pl = Fake<LRESULT>(9);
  auto* pn = Fake<LONG>(10);
  auto* bs = Fake<BSTR>(11);
  auto* sz = Fake<SIZE>(12);
  auto* rc = Fake<RECT>(13);
  auto* pt = Fake<POINT>(14);
  auto* fr = Fake<IPwFrame>(15);
  auto EL = [](IPwControl* c) { return static_cast<IPwElement*>(c); };
  // This helper and the two below query the custom element itself for the interface. The temporary
  // pointer keeps its reference until the whole call expression has ended.
  auto EV = [](CTestCustom* c) { return CComQIPtr<IPwEventSupporter>(static_cast<IPwControl*>(c)); };
  auto MS = [](CTestCustom* c) { return CComQIPtr<IPwMessageSupporter>(static_cast<IPwControl*>(c)); };
  auto MH = [](CTestCustom* c) { return CComQIPtr<IPwMessageHandler>(static_cast<IPwControl*>(c)); };
// Builds a case whose lambda packs the expected arguments and then evaluates the call. Arguments
// after the expression are the expected ones; with none, the expected list is empty. The capture
// by value keeps the fake pointers usable after Cases() has returned.
#define C(name, file, line, expr, ...) \
  Case{#name, [=](CTestCustom* c, Args* a) { *a = Pack(__VA_ARGS__); return expr; }, file, line}
  // Operations called through IPwElement share one assert place in the element layer, except
  // FindChild, which asserts in the control layer together with the focus and part operations.
  // Measure, CalcSize and GetHandlerFlags have no case here: they convert values or answer by
  // themselves and are tested further down.
  return {
      C(Create, kElement, 193, EL(c)->Create(e, d), e, d),
      C(Destroy, kElement, 193, EL(c)->Destroy()),
      C(Teardown, kElement, 193, EL(c)->Teardown()),
      C(AddChild, kElement, 193, EL(c)->AddChild(e, 3), e, 3),
      C(RemoveChild, kElement, 193, EL(c)->RemoveChild(e), e),
      C(GetParent, kElement, 193, EL(c)->GetParent(pe), pe),
      C(GetChildCount, kElement, 193, EL(c)->GetChildCount(pn), pn),
      C(GetChildAt, kElement, 193, EL(c)->GetChildAt(2, pe), 2, pe),
      C(FindChild, kControl, 44, EL(c)->FindChild(text, pe), text, pe),
      C(SetName, kElement, 193, EL(c)->SetName(text), text),
      C(GetName, kElement, 193, EL(c)->GetName(bs), bs),
      C(GetKind, kElement, 193, EL(c)->GetKind(Fake<CLSID>(16)), Fake<CLSID>(16)),
      C(SetOuterElement, kElement, 193, EL(c)->SetOuterElement(e), e),
      C(GetOuterElement, kElement, 193, EL(c)->GetOuterElement(pe), pe),
      C(LoadProperties, kElement, 193, EL(c)->LoadProperties(d), d),
      C(SetProperties, kElement, 193, EL(c)->SetProperties(d), d),
      C(GetProperties, kElement, 193, EL(c)->GetProperties(Fake<IRkData*>(17)), Fake<IRkData*>(17)),
      C(SetHidden, kElement, 193, EL(c)->SetHidden(TRUE), 1),
      C(GetHidden, kElement, 193, EL(c)->GetHidden(pb), pb),
      C(GetVisible, kElement, 193, EL(c)->GetVisible(pb), pb),
      C(Show, kElement, 193, EL(c)->Show(4), 4),
      C(SetEnabled, kElement, 193, EL(c)->SetEnabled(FALSE), 0),
      C(GetEnabled, kElement, 193, EL(c)->GetEnabled(pb), pb),
      C(SetPos, kElement, 193, EL(c)->SetPos(-3, 4), -3, 4),
      C(GetPos, kElement, 193, EL(c)->GetPos(pt), pt),
      C(SetSize, kElement, 193, EL(c)->SetSize(30, 40), 30, 40),
      C(GetSize, kElement, 193, EL(c)->GetSize(sz), sz),
      C(SetSizePair, kElement, 193, EL(c)->SetSizePair(5, 6), 5, 6),
      C(GetSizePair, kElement, 193, EL(c)->GetSizePair(sz), sz),
      C(SetMargin, kElement, 193, EL(c)->SetMargin(1, 2, 3, 4), 1, 2, 3, 4),
      C(GetMargin, kElement, 193, EL(c)->GetMargin(rc), rc),
      C(SetAnchor, kElement, 193, EL(c)->SetAnchor(text), text),
      C(GetAnchor, kElement, 193, EL(c)->GetAnchor(bs), bs),
      C(GetRect, kElement, 193, EL(c)->GetRect(rc), rc),
      C(GetWindowRect, kElement, 193, EL(c)->GetWindowRect(rc), rc),
      C(GetScreenRect, kElement, 193, EL(c)->GetScreenRect(rc), rc),
      C(GetHostWindow, kElement, 193, EL(c)->GetHostWindow(Fake<HWND>(18)), Fake<HWND>(18)),
      C(SetAlpha, kElement, 193, EL(c)->SetAlpha(128), 128),
      C(GetAlpha, kElement, 193, EL(c)->GetAlpha(pn), pn),
      C(SetCursor, kElement, 193, EL(c)->SetCursor(text), text),
      C(GetCursor, kElement, 193, EL(c)->GetCursor(bs), bs),
      C(SetToolTip, kElement, 193, EL(c)->SetToolTip(text), text),
      C(GetToolTip, kElement, 193, EL(c)->GetToolTip(bs), bs),
      C(SetStyle, kElement, 193, EL(c)->SetStyle(text), text),
      C(GetStyle, kElement, 193, EL(c)->GetStyle(bs), bs),
      C(SetBackground, kElement, 193, EL(c)->SetBackground(Fake<IUnknown>(19)), Fake<IUnknown>(19)),
      C(GetBackground, kElement, 193, EL(c)->GetBackground(Fake<IUnknown*>(20)), Fake<IUnknown*>(20)),
      C(SetLayer, kElement, 193, EL(c)->SetLayer(-2), -2),
      C(GetLayer, kElement, 193, EL(c)->GetLayer(pn), pn),
      C(Redraw, kElement, 193, EL(c)->Redraw()),
      C(Invalidate, kElement, 193, EL(c)->Invalidate(0), 0),
      C(BeginUpdate, kElement, 193, EL(c)->BeginUpdate()),
      C(EndUpdate, kElement, 193, EL(c)->EndUpdate()),
      C(IsUpdating, kElement, 193, EL(c)->IsUpdating(pb), pb),
      C(SetSlot, kElement, 193, EL(c)->SetSlot(143, slot), 143, slot),
      C(GetSlot, kElement, 193, EL(c)->GetSlot(143, Fake<PwSlotValue>(21)), 143, Fake<PwSlotValue>(21)),
      C(AddDestroyListener, kElement, 193, EL(c)->AddDestroyListener(dlst), dlst),
      C(RemoveDestroyListener, kElement, 193, EL(c)->RemoveDestroyListener(dlst), dlst),
      C(AddEventListener, kControl, 48, EV(c)->AddEventListener(4099, lst), 4099, lst),
      C(RemoveEventListener, kControl, 51, EV(c)->RemoveEventListener(4099, lst), 4099, lst),
      C(AddNameEventListener, kControl, 53, EV(c)->AddNameEventListener(text, lst), text, lst),
      C(RemoveNameEventListener, kControl, 55, EV(c)->RemoveNameEventListener(text, lst), text, lst),
      C(RemoveAllEventListeners, kControl, 57, EV(c)->RemoveAllEventListeners(lst), lst),
      C(GetEventListenerCount, kControl, 58, EV(c)->GetEventListenerCount(4103, pn), 4103, pn),
      C(FireEvent, kControl, 60, EV(c)->FireEvent(4104, d), 4104, d),
      C(FireNameEvent, kControl, 61, EV(c)->FireNameEvent(text, d), text, d),
      C(RecalcLayout, kFrame, 166, c->RecalcLayout()),
      C(UpdateLayout, kFrame, 166, c->UpdateLayout()),
      C(SetText, kFrame, 166, c->SetText(text), text),
      C(GetText, kFrame, 166, c->GetText(bs), bs),
      C(SetImage, kFrame, 166, c->SetImage(text), text),
      C(GetImage, kFrame, 166, c->GetImage(bs), bs),
      C(SetLayoutFlag, kFrame, 166, c->SetLayoutFlag(TRUE), 1),
      C(GetLayoutFlag, kFrame, 166, c->GetLayoutFlag(pb), pb),
      C(GetContentOffset, kFrame, 166, c->GetContentOffset(pt), pt),
      C(OnMessage, kFrame, 190, MH(c)->OnMessage(fr, arg, pb, pl, 9), fr, arg, pb, pl, 9),
      C(OnPreMessage, kFrame, 191, MH(c)->OnPreMessage(fr, arg, pb, pl, 8), fr, arg, pb, pl, 8),
      C(AddMessageListener, kFrame, 170, MS(c)->AddMessageListener(mlst), mlst),
      C(RemoveMessageListener, kFrame, 172, MS(c)->RemoveMessageListener(mlst), mlst),
      C(GetMessageListenerCount, kFrame, 173, MS(c)->GetMessageListenerCount(pn), pn),
      C(SendPwMessage, kFrame, 177, MS(c)->SendPwMessage(arg, pb, pl), arg, pb, pl),
      C(PostPwMessage, kFrame, 181, MS(c)->PostPwMessage(arg), arg),
      C(SetFocus, kControl, 44, c->SetFocus()),
      C(GetFocused, kControl, 44, c->GetFocused(pb), pb),
      C(GetPart, kControl, 44, c->GetPart(1, pe), 1, pe),
      C(SetPartStyleName, kControl, 44, c->SetPartStyleName(1, text), 1, text),
  };
#undef C
}

class PwCustomControlTest : public lx::plat::testing::PlatformFixture {};

TEST_F(PwCustomControlTest, EveryOperationReachesTheInnerElementWithItsArgumentsAndAnswersItsResult) {
  CComPtr<CRecordingInner> inner(new CRecordingInner());
  CComPtr<CTestCustom> custom(CTestCustom::CreateObject());
  custom->Release();  // CComPtr took its own reference
  ASSERT_EQ(S_OK, custom->SetInnerElement(inner));
  // Aggregating made the custom element the inner element's outer one.
  ASSERT_EQ(1u, inner->calls.size());
  EXPECT_EQ("SetOuterElement", inner->calls[0].name);
  // Addresses are compared as integers, so the casts have to lead to the same base that the
  // template passes on; another interface of the same object could have a different address.
  EXPECT_EQ(Pack(static_cast<IPwElement*>(static_cast<IPwControl*>(custom.p))), inner->calls[0].args);

  AssertRecorder asserts;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that one call and no more is accepted, and a call left from an
    // earlier case cannot stand in for a missing one.
    inner->calls.clear();
    Args expected;
    HRESULT hr = c.call(custom, &expected);
    // Stops the test on failure, because the checks below read the first entry.
    ASSERT_EQ(1u, inner->calls.size());
    EXPECT_EQ(c.name, inner->calls[0].name);
    EXPECT_EQ(expected, inner->calls[0].args);
    EXPECT_EQ(inner->lastResult, hr);
  }
  EXPECT_TRUE(asserts.records.empty());
  custom->SetInnerElement(nullptr);
}

TEST_F(PwCustomControlTest, WithoutAnInnerElementEachLayerAssertsAndAnswersEFail) {
  CComPtr<CTestCustom> custom(CTestCustom::CreateObject());
  custom->Release();
  AssertRecorder asserts;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    asserts.records.clear();
    // Filled by the case as usual but not compared: nothing receives the arguments here.
    Args ignored;
    EXPECT_EQ(E_FAIL, c.call(custom, &ignored));
    // Exactly one assert: an operation that passed through two asserting layers would leave two
    // records.
    ASSERT_EQ(1u, asserts.records.size());
    EXPECT_EQ(L"FALSE", asserts.records[0].expression);
    EXPECT_EQ(c.file, asserts.records[0].file);
    EXPECT_EQ(c.line, asserts.records[0].line);
  }
}

// An inner element that can describe itself.
class CDumpingInner : public CRecordingInner, public IRkDump {
 public:
  // Answers IRkDump itself and leaves the rest to the base, including a null output pointer, for
  // which the base returns E_POINTER.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv && riid == __uuidof(IRkDump)) {
      *ppv = static_cast<IRkDump*>(this);
      AddRef();
      return S_OK;
    }
    return CRecordingInner::QueryInterface(riid, ppv);
  }
  // Both bases declare the counting methods. Sending them to CRecordingInner keeps one count,
  // whichever interface a reference was taken through.
  ULONG AddRef() override { return CRecordingInner::AddRef(); }
  ULONG Release() override { return CRecordingInner::Release(); }
  HRESULT Dump(IRkData* pOut) override {
    // Remembers the target, so the test can see that the caller's own record arrives and not a
    // substitute.
    pDumpedInto = pOut;
    return S_OK;
  }
  IRkData* pDumpedInto = nullptr;
};

// Dump goes to the inner element's; without one (or without its dump) the
// answer is S_FALSE and nothing asserts.
TEST_F(PwCustomControlTest, DumpIsTheInnerElementsOrSFalseWithoutAnAssert) {
  CComPtr<CTestCustom> custom(CTestCustom::CreateObject());
  custom->Release();
  // Queried once, before there is an inner element. The three answers below therefore depend on
  // what is aggregated at the time of each Dump call.
  CComQIPtr<IRkDump> spDump(static_cast<IPwControl*>(custom.p));
  ASSERT_TRUE(spDump);
  CComPtr<IRkData> spRecord;
  Util::Data::CreateRkData(&spRecord);
  AssertRecorder asserts;
  EXPECT_EQ(S_FALSE, spDump->Dump(spRecord)) << "no inner element";
  CComPtr<CRecordingInner> plain(new CRecordingInner());
  custom->SetInnerElement(plain);
  EXPECT_EQ(S_FALSE, spDump->Dump(spRecord)) << "an inner element without a dump";
  CComPtr<CDumpingInner> dumping(new CDumpingInner());
  custom->SetInnerElement(static_cast<IPwControl*>(dumping.p));
  EXPECT_EQ(S_OK, spDump->Dump(spRecord));
  EXPECT_EQ(spRecord.p, dumping->pDumpedInto);
  EXPECT_TRUE(asserts.records.empty());
  custom->SetInnerElement(nullptr);
}

// The class information is the template's own, with or without an inner
// element: it is answered, and no type information comes out of it.
TEST_F(PwCustomControlTest, ClassInformationIsAnsweredWithoutTypeInformation) {
  CComPtr<CTestCustom> custom(CTestCustom::CreateObject());
  custom->Release();
  CComPtr<CRecordingInner> inner(new CRecordingInner());
  AssertRecorder asserts;
  for (bool bInner : {false, true}) {
    SCOPED_TRACE(bInner);
    custom->SetInnerElement(bInner ? static_cast<IPwControl*>(inner.p) : nullptr);
    // Drops what aggregating recorded, such as the SetOuterElement call, so that a call caused by
    // the class information query would stand alone.
    inner->calls.clear();
    CComQIPtr<IProvideClassInfo> spInfo(static_cast<IPwControl*>(custom.p));
    ASSERT_TRUE(spInfo);
    EXPECT_TRUE(spInfo.IsEqualObject(static_cast<IPwControl*>(custom.p)));
    EXPECT_EQ(E_POINTER, spInfo->GetClassInfo(nullptr));
    // A made-up non-null value, so that the null checked below must have been written by the
    // failing call.
    ITypeInfo* pType = reinterpret_cast<ITypeInfo*>(std::uintptr_t{16});
    EXPECT_EQ(TYPE_E_LIBNOTREGISTERED, spInfo->GetClassInfo(&pType));
    EXPECT_EQ(pType, nullptr);
    EXPECT_TRUE(inner->calls.empty()) << "the inner element is not asked";
  }
  EXPECT_TRUE(asserts.records.empty());
  custom->SetInnerElement(nullptr);
}

TEST_F(PwCustomControlTest, AnInnerElementWithoutMessageSupportOrMeasuringFailsThoseAlone) {
  CComPtr<CRecordingInner> inner(new CRecordingInner());
  inner->bRefuseMessages = true;
  inner->bRefuseCalcSize = true;
  CComPtr<CTestCustom> custom(CTestCustom::CreateObject());
  custom->Release();
  custom->SetInnerElement(inner);
  AssertRecorder asserts;
  CComQIPtr<IPwMessageSupporter> spMessages(static_cast<IPwControl*>(custom.p));
  ASSERT_TRUE(spMessages);
  EXPECT_EQ(E_FAIL, spMessages->AddMessageListener(nullptr));
  SIZE size{};
  EXPECT_EQ(E_FAIL, CComQIPtr<IPwCalcSizeSupporter>(static_cast<IPwControl*>(custom.p))->CalcSize(1, 2, &size));
  // One assert for each refused operation, in the order of the calls: first the message listener,
  // then the size query.
  ASSERT_EQ(2u, asserts.records.size());
  EXPECT_EQ(170, asserts.records[0].line);
  EXPECT_EQ(186, asserts.records[1].line);
  EXPECT_EQ(kFrame, asserts.records[1].file);
  // The element operations still reach it.
  EXPECT_EQ(inner->lastResult, custom->SetPos(1, 1));
  custom->SetInnerElement(nullptr);
}

// The size query is the frame layer's: a class built on it alone measures
// the same way.
template <class Custom>
void ExpectTheSizeQueryMeasuresWithScalingInForce() {
  struct DpiCase {
    const char* name;
    bool bIgnore;
    LONG cx, cy;
    LONG expectCx, expectCy;  // limits the class measures with
    SIZE expectSize;          // what the caller gets for a measured 10 x 20
  };
  const DpiCase cases[] = {
      {"scaled, limits pass as given", false, 150, 90, 150, 90, {10, 20}},
      {"ignored, limits unscaled and the size scaled", true, 150, 90, 100, 60, {15, 30}},
      {"ignored, no limits stay no limits", true, -1, -1, -1, -1, {15, 30}},
  };
  // 144 DPI is one and a half times the usual 96. Unscaling the limits 150 by 90 gives 100 by 60,
  // and scaling the measured 10 by 20 gives 15 by 30. A limit of -1 is not divided but passed as
  // it is.
  lx::plat::PwSetDpi(144);
  for (const DpiCase& dc : cases) {
    SCOPED_TRACE(dc.name);
    CComPtr<CRecordingInner> inner(new CRecordingInner());
    CComPtr<Custom> custom(Custom::CreateObject());
    custom->Release();
    custom->SetInnerElement(inner);
    inner->calls.clear();
    SIZE size{};
    HRESULT hr;
    if (dc.bIgnore) {
      // Ignores scaling until the end of this block. Measure has to put scaling in force for the
      // inner element and then restore the ignoring, which the check after the call proves.
      CDPIScaleIgnoreHelper ignore;
      hr = custom->Measure(dc.cx, dc.cy, &size);
      EXPECT_TRUE(Util::Pw::DPI::IsScaleIgnore());
    } else {
      hr = custom->Measure(dc.cx, dc.cy, &size);
    }
    ASSERT_EQ(1u, inner->calls.size());
    EXPECT_EQ("CalcSize", inner->calls[0].name);
    // The recorded pointer is the caller's own, so the inner element writes its size there and any
    // scaling of the result happens in that same variable.
    EXPECT_EQ(Pack(dc.expectCx, dc.expectCy, &size), inner->calls[0].args);
    // Holds in both modes: whether or not the caller ignores scaling, the inner element measures
    // with it in force.
    EXPECT_FALSE(inner->bScaleIgnoredInMeasure);
    EXPECT_EQ(inner->lastResult, hr);
    EXPECT_EQ(dc.expectSize, size);
    custom->SetInnerElement(nullptr);
  }
}

TEST_F(PwCustomControlTest, TheSizeQueryMeasuresWithScalingInForceAndConvertsAroundIt) {
  {
    SCOPED_TRACE("control layer");
    ExpectTheSizeQueryMeasuresWithScalingInForce<CTestCustom>();
  }
  {
    SCOPED_TRACE("frame layer");
    ExpectTheSizeQueryMeasuresWithScalingInForce<CTestFrameCustom>();
  }
}

// Event support and class information come with the control layer.
TEST_F(PwCustomControlTest, EventSupportAndClassInformationAreTheControlLayers) {
  CComPtr<CTestCustom> control(CTestCustom::CreateObject());
  control->Release();
  CComPtr<CTestFrameCustom> frame(CTestFrameCustom::CreateObject());
  frame->Release();
  for (REFIID riid : {__uuidof(IPwEventSupporter), __uuidof(IProvideClassInfo)}) {
    CComPtr<IUnknown> sp;
    EXPECT_EQ(S_OK, control->QueryInterface(riid, reinterpret_cast<void**>(&sp)));
    EXPECT_TRUE(sp);
    // Empties the pointer before it is used as an output again; a reference still held would be
    // overwritten and never released.
    sp.Release();
    EXPECT_EQ(E_NOINTERFACE, frame->QueryInterface(riid, reinterpret_cast<void**>(&sp)));
    EXPECT_FALSE(sp);
  }
  // Measuring comes from the frame layer, so the class without the control layer answers this
  // interface too.
  CComPtr<IUnknown> spFrame;
  EXPECT_EQ(S_OK, frame->QueryInterface(__uuidof(IPwCalcSizeSupporter), reinterpret_cast<void**>(&spFrame)));
}

// A class with a measuring of its own.
class CMeasuringCustom : public TPwCustomControl<CMeasuringCustom> {
 public:
  int nMeasured = 0;
  HRESULT Measure(LONG, LONG, SIZE* pSize) override {
    ++nMeasured;
    if (pSize) *pSize = {7, 9};
    // S_FALSE and 7 by 9 are answers the recording element does not give, so the test can tell
    // whose measuring ran.
    return S_FALSE;
  }
};

// The auxiliary interfaces are asked of the inner element on every call.
TEST_F(PwCustomControlTest, AnInnerElementThatStopsAnsweringMessageSupportFailsFromThen) {
  CComPtr<CRecordingInner> inner(new CRecordingInner());
  CComPtr<CTestCustom> custom(CTestCustom::CreateObject());
  custom->Release();
  custom->SetInnerElement(inner);
  CComQIPtr<IPwMessageSupporter> spMessages(static_cast<IPwControl*>(custom.p));
  ASSERT_TRUE(spMessages);
  // EXPECT_EQ takes lastResult by reference and reads it after both operands are evaluated, so it
  // is compared with the result of this very call and not with the one from aggregating.
  EXPECT_EQ(inner->lastResult, spMessages->AddMessageListener(nullptr));
  inner->bRefuseMessages = true;
  AssertRecorder asserts;
  EXPECT_EQ(E_FAIL, spMessages->RemoveMessageListener(nullptr));
  ASSERT_EQ(1u, asserts.records.size());
  EXPECT_EQ(172, asserts.records[0].line);
  custom->SetInnerElement(nullptr);
}

TEST_F(PwCustomControlTest, TheSizeSupporterRunsTheElementsOwnMeasuring) {
  CComPtr<CRecordingInner> inner(new CRecordingInner());
  CComPtr<CMeasuringCustom> custom(CMeasuringCustom::CreateObject());
  custom->Release();
  custom->SetInnerElement(inner);
  inner->calls.clear();
  SIZE size{};
  // CalcSize of the custom element goes through its virtual Measure and not straight to the inner
  // element. The override answers here, and the inner element's record stays empty.
  EXPECT_EQ(S_FALSE, CComQIPtr<IPwCalcSizeSupporter>(static_cast<IPwControl*>(custom.p))->CalcSize(-1, 50, &size));
  EXPECT_EQ(1, custom->nMeasured);
  EXPECT_EQ((SIZE{7, 9}), size);
  EXPECT_TRUE(inner->calls.empty());
  custom->SetInnerElement(nullptr);
}

TEST_F(PwCustomControlTest, TheDefaultMeasuringAsksTheInnerElementsSizeSupporter) {
  struct SizeCase {
    const char* name;
    bool bNullSize;
  };
  const SizeCase cases[] = {{"with a size", false}, {"without a size, nothing is scaled", true}};
  lx::plat::PwSetDpi(144);
  for (const SizeCase& sc : cases) {
    SCOPED_TRACE(sc.name);
    CComPtr<CRecordingInner> inner(new CRecordingInner());
    CComPtr<CTestCustom> custom(CTestCustom::CreateObject());
    custom->Release();
    custom->SetInnerElement(inner);
    inner->calls.clear();
    SIZE size{};
    // The null pointer has to reach the inner element as null; it is part of the recorded
    // arguments compared below.
    SIZE* pSize = sc.bNullSize ? nullptr : &size;
    HRESULT hr = custom->Measure(-1, 50, pSize);
    ASSERT_EQ(1u, inner->calls.size());
    EXPECT_EQ("CalcSize", inner->calls[0].name);
    // The limit 50 arrives unchanged although the DPI is 144, because scaling is not being ignored
    // here and there is nothing to convert.
    EXPECT_EQ(Pack(-1LL, 50LL, pSize), inner->calls[0].args);
    EXPECT_EQ(inner->lastResult, hr);
    custom->SetInnerElement(nullptr);
  }
}

TEST_F(PwCustomControlTest, AMessageReachesTheInnerHandlerWithItsCoordinatesUnscaled) {
  struct MsgCase {
    const char* name;
    UINT uMsg;
    bool bIgnore;
    bool bPre;
    std::vector<INT_PTR> expected;  // the inner handler's first three parameters
  };
  // Each message starts with 150, 90 and 30, and at 144 DPI a converted value is divided by 1.5.
  // The move and the click convert the first two, giving 100 and 60. The wheel keeps its first
  // value and converts the other two, giving 60 and 20. With scaling ignored, or for a paint
  // message, all three stay as they are.
  const MsgCase cases[] = {
      {"a mouse move", PwMsg::MouseMove, false, false, {100, 60, 30}},
      {"a click before handling", PwMsg::Click, false, true, {100, 60, 30}},
      {"a wheel", PwMsg::MouseWheel, false, false, {150, 60, 20}},
      {"scaling ignored", PwMsg::MouseMove, true, false, {150, 90, 30}},
      {"a message without coordinates", PwMsg::Paint, false, false, {150, 90, 30}},
  };
  lx::plat::PwSetDpi(144);
  for (const MsgCase& mc : cases) {
    SCOPED_TRACE(mc.name);
    CComPtr<CRecordingInner> inner(new CRecordingInner());
    CComPtr<CTestCustom> custom(CTestCustom::CreateObject());
    custom->Release();
    custom->SetInnerElement(inner);
    // New for each case, because the message operations scale the structure in place and a shared
    // one could carry converted values into the next case.
    tagBaseArg arg;
    arg.uMsg = mc.uMsg;
    arg.nParam1 = 150;
    arg.nParam2 = 90;
    arg.nParam3 = 30;
    CComQIPtr<IPwMessageHandler> spHandler(static_cast<IPwControl*>(custom.p));
    BOOL bHandled = FALSE;
    LRESULT lResult = 0;
    if (mc.bIgnore) {
      CDPIScaleIgnoreHelper ignore;
      spHandler->OnMessage(nullptr, &arg, &bHandled, &lResult, 0);
    } else if (mc.bPre) {
      spHandler->OnPreMessage(nullptr, &arg, &bHandled, &lResult, 0);
    } else {
      spHandler->OnMessage(nullptr, &arg, &bHandled, &lResult, 0);
    }
    EXPECT_EQ(mc.expected, inner->seenParams);
    custom->SetInnerElement(nullptr);
  }
}

TEST_F(PwCustomControlTest, TheHandlerFlagsAreZeroWithoutAskingTheInnerElement) {
  struct FlagCase {
    const char* name;
    bool bInner;
  };
  for (const FlagCase& fc : {FlagCase{"with an inner element", true}, FlagCase{"without one", false}}) {
    SCOPED_TRACE(fc.name);
    CComPtr<CRecordingInner> inner(new CRecordingInner());
    CComPtr<CTestCustom> custom(CTestCustom::CreateObject());
    custom->Release();
    if (fc.bInner) custom->SetInnerElement(inner);
    inner->calls.clear();
    AssertRecorder asserts;
    CComQIPtr<IPwMessageHandler> spHandler(static_cast<IPwControl*>(custom.p));
    // Starts at 5, so the zero below must have been written by the call.
    LONG nFlags = 5;
    EXPECT_EQ(S_OK, spHandler->GetHandlerFlags(&nFlags));
    EXPECT_EQ(0, nFlags);
    // A null output pointer fails without an assert, unlike an operation that misses its inner
    // element.
    EXPECT_EQ(E_FAIL, spHandler->GetHandlerFlags(nullptr));
    EXPECT_TRUE(inner->calls.empty());
    EXPECT_TRUE(asserts.records.empty());
    custom->SetInnerElement(nullptr);
  }
}

TEST_F(PwCustomControlTest, TheOwnFrameIsTheOuterElementTheInnerOneNamesAndNullWithoutOne) {
  CComPtr<CTestCustom> bare(CTestCustom::CreateObject());
  bare->Release();
  {
    AssertRecorder asserts;
    // Only the null answer is fixed here; the asserts recorded in this block are not examined.
    EXPECT_EQ(nullptr, bare->GetOwnFrame());
  }
  CComPtr<CTestCustom> custom(CTestCustom::CreateObject());
  custom->Release();
  // Needs a real framework control: the recording element only logs GetOuterElement and never
  // fills in the pointer, so it could not name an outer element.
  ASSERT_EQ(S_OK, custom->CreateInnerElement(__uuidof(IPwControl)));
  EXPECT_EQ(static_cast<IPwFrame*>(static_cast<IPwControl*>(custom.p)), custom->GetOwnFrame());
  custom->SetInnerElement(nullptr);
}

// Over a real framework element: the custom element stands in the tree for it.
TEST_F(PwCustomControlTest, OverAFrameworkElementTheCustomElementStandsInTheTree) {
  // Declared first, so it is destroyed after the element pointers below and outlives the locks
  // they hold.
  lx::com::DllModule module;
  CComPtr<IPwFrame> root;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &root));
  root->Create(nullptr, nullptr);
  CComPtr<CTestCustom> custom(CTestCustom::CreateObject());
  custom->Release();
  ASSERT_EQ(S_OK, custom->CreateInnerElement(__uuidof(IPwControl)));
  EXPECT_EQ(1, module.GetLockCount()) << "the element holds a lock of the module";
  custom->SetName(L"custom");
  ASSERT_EQ(S_OK, custom->Create(root, nullptr));
  CComPtr<IPwElement> found;
  ASSERT_EQ(S_OK, root->FindChild(L"custom", &found));
  // IsEqualObject compares COM identity, so it holds even where the two interface pointers differ.
  // The name lookup has to find the custom element, not the control inside it.
  EXPECT_TRUE(found.IsEqualObject(static_cast<IPwControl*>(custom.p)));
  CComPtr<IPwElement> parent;
  custom->GetParent(&parent);
  EXPECT_TRUE(parent.IsEqualObject(root));
  // Listener helpers register through it and hear its events as its own.
  struct Owner {
    int nClicks = 0;
    void OnClick(IRkData*) { ++nClicks; }
  } owner;
  {
    // Lives in a block of its own, so the helper is gone before the tree is destroyed.
    CPwEventListenerHelper<Owner> helper(&owner);
    ASSERT_TRUE(helper.AddEventListener(static_cast<IPwControl*>(custom.p), PwEvent::Click, &Owner::OnClick));
    CComQIPtr<IPwEventSupporter>(static_cast<IPwControl*>(custom.p))->FireEvent(PwEvent::Click, nullptr);
    EXPECT_EQ(1, owner.nClicks);
  }
  SIZE size{};
  EXPECT_EQ(S_OK, CComQIPtr<IPwCalcSizeSupporter>(static_cast<IPwControl*>(custom.p))->CalcSize(-1, -1, &size));
  // Gives back the extra reference to the custom element. If it were kept, releasing custom below
  // would not free the object and the lock count would stay above zero.
  found.Release();
  root->Destroy();
  // Destroying the root took its child with it. The object itself still exists through custom, but
  // it now refuses the operation.
  EXPECT_EQ(E_UNEXPECTED, custom->SetName(L"late"));
  custom.Release();
  EXPECT_EQ(0, module.GetLockCount()) << "the released element gave its lock back";
}

// A class whose memory has run out: the factory answers E_OUTOFMEMORY and
// hands out nothing.
class CStarvedCustom : public TPwCustomControl<CStarvedCustom> {
 public:
  // A non-throwing operator new that returns null makes the new expression yield null without
  // running the constructor. Declaring it in the class hides the global forms, so the class can
  // only be created with std::nothrow.
  static void* operator new(std::size_t, const std::nothrow_t&) noexcept { return nullptr; }
  static void operator delete(void* p) { ::operator delete(p); }
};

TEST_F(PwCustomControlTest, WithoutMemoryTheFactoryAnswersOutOfMemory) {
  EXPECT_EQ(CStarvedCustom::CreateObject(), nullptr);
  // Starts non-null, so the check below shows that the failing factory clears the caller's
  // pointer.
  void* pv = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_OUTOFMEMORY,
            lx_meta::pw::CreateCustomElement<CStarvedCustom>(__uuidof(IPwControl), __uuidof(IPwElement), &pv));
  EXPECT_EQ(pv, nullptr);
}

}  // namespace
