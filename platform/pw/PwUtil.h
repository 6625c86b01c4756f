#pragma once
// Free functions of the element framework: object creation, grouped image
// loading, DPI scaling, slides and fades, message dispatch; and the platform
// core object.
#include <functional>
#include <vector>
#include <string>

#include "pw/PwKinds.h"
#include "pw/PwObjects.h"

// The platform core: creates framework objects and names the context that
// layout files are loaded in.
struct IRkPlatformCore : IUnknown {
  STDMETHOD(CreateObject)(REFCLSID clsid, REFIID iid, void** ppv) = 0;
  STDMETHOD(GetContextText)(BSTR* pText) = 0;
};
LX_DECLARE_IID(IRkPlatformCore, "{6F1B6E0C-2A7D-4C11-9E36-0D5B8C4A7E90}");

namespace Util::Core {
// The process's platform core, no reference added; null when tests made it
// absent (lx::plat::PwSetPlatformCoreAbsent).
IRkPlatformCore* GetPlatformCore();
}  // namespace Util::Core

namespace Util::Pw {
// Creates an element kind or value object. Class id and interface id are the
// kind's id; another interface of the kind's chain may be asked for.
HRESULT CreateObject(REFCLSID clsid, REFIID iid, void** ppv);
template <typename T>
HRESULT CreateObject(REFCLSID clsid, REFIID iid, T** pp) {
  return CreateObject(clsid, iid, reinterpret_cast<void**>(pp));
}

// Builds the layout named by a reference ("@lumenkitxtml:File.xml|Name" or
// "platformxtml:File.xml|Name") under pParent. Defined with the layout loader.
HRESULT RawCreatePwElementByXtml(LPCWSTR pszXtml, IPwElement** ppElement, IPwElement* pParent, LPCWSTR pszContext,
                                 LONG nReserved);

// Pictures named between Begin and End are loaded as one group that
// completes on a later loop turn. Groups nest.
HRESULT ImageAsyncLoaderBeginGroup();
HRESULT ImageAsyncLoaderEndGroup();

// A rectangle animation of an element (parent coordinates), nFrames steps of
// nIntervalMs each; the sink hears PwAnimEvent_End. A slide already
// running on the element is stopped first. The other values pass through.
HRESULT SlideFrame(IPwElement* pElement, const RECT& rcFrom, const RECT& rcTo, LONG nFrames, LONG nIntervalMs,
                   LONG nAccel, LONG nDelay, LONG bSetEnd, LONG bNotify, IPwAnimationEvent* pSink);
HRESULT StopSlideFrame(IPwElement* pElement);
// An alpha fade, the same way; the sink hears PwAnimEvent_End.
HRESULT LightInLightOut(IPwElement* pElement, LONG nFrom, LONG nTo, LONG nFrames, LONG nIntervalMs, LONG nAccel,
                        LONG nDelay, LONG bSetEnd, LONG bNotify, IPwAnimationEvent* pSink);
HRESULT StopLightInLightOut(IPwElement* pElement);

// Delivers a message record to an element as the framework would.
HRESULT DispatchFrameMsg(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult, LONG nFlags);
// The deepest visible element under a screen point, over every shown window.
HRESULT TopFrameFromPoint(POINT ptScreen, IPwFrame** ppFrame);

// Direct2D levels: 0 here (no Direct2D); SetHwndMaxDirect2DLevel is recorded.
LONG GetDirect2DLevel();
HRESULT SetHwndMaxDirect2DLevel(HWND hWnd, LONG nLevel);
LONG GetHwndMaxDirect2DLevel(HWND hWnd);  // -1 when never set
BOOL IsUseMultiThreadRender();

namespace DPI {
// 96 by default (lx::plat::PwSetDpi). Scale: layout units to device pixels.
int GetDPIX();
int GetDPIY();
double GetDPIScale();  // GetDPIX() / 96
BOOL GetDPIAdaptFlag();
// True while a CDPIScaleIgnoreHelper lives (and no reset helper inside it).
bool IsScaleIgnore();
int ScaleX(int x);
int ScaleY(int y);
int UnscaleX(int x);
int UnscaleY(int y);
void ScaleLONG(LONG* p);
void UnscaleLONG(LONG* p);
void ScaleUINT(UINT* p);
void ScaleSIZE(SIZE* p);
void UnscaleSIZE(SIZE* p);
void ScalePOINT(POINT* p);
void UnscalePOINT(POINT* p);
void ScaleRECT(RECT* p);
void UnscaleRECT(RECT* p);
// Scales the coordinates of pointer messages (101-109) in place.
void HandleMessageScale(tagBaseArg* pArg);
}  // namespace DPI
}  // namespace Util::Pw

// Scope objects of DPI handling: the ignore helper makes IsScaleIgnore true
// while it lives; the reset helper makes it false while it lives.
class CDPIScaleIgnoreHelper {
 public:
  CDPIScaleIgnoreHelper();
  ~CDPIScaleIgnoreHelper();
  CDPIScaleIgnoreHelper(const CDPIScaleIgnoreHelper&) = delete;
  CDPIScaleIgnoreHelper& operator=(const CDPIScaleIgnoreHelper&) = delete;
};
class CDPIScaleIgnoreResetHelper {
 public:
  CDPIScaleIgnoreResetHelper();
  ~CDPIScaleIgnoreResetHelper();
  CDPIScaleIgnoreResetHelper(const CDPIScaleIgnoreResetHelper&) = delete;
  CDPIScaleIgnoreResetHelper& operator=(const CDPIScaleIgnoreResetHelper&) = delete;

 private:
  int m_nSaved;
};

namespace lx::plat {
// --- set-up and inspection for tests and the host ---
void PwSetDpi(int nDpi);  // 96 restores the default
void PwSetPlatformCoreAbsent(bool bAbsent);
// Classes that the plug-in adds (its own element kinds): creatable by
// Util::Pw::CreateObject and layouts. The factory answers one reference.
using PwClassFactory = std::function<HRESULT(REFIID iid, void** ppv)>;
void PwRegisterClass(REFCLSID clsid, const wchar_t* pszKindName, PwClassFactory factory);
void PwUnregisterClass(REFCLSID clsid);
// Makes a creation of that class fail: the one after nSkip successful ones
// (once). PwResetCreateFailures drops every pending failure.
void PwFailCreate(REFCLSID clsid, int nSkip = 0);
void PwResetCreateFailures();
// The kind's short name for dumps ("Frame", "StackPanel", "Static", ...);
// nullptr for an unknown class.
const wchar_t* PwKindName(REFCLSID clsid);
// A text's size in the layouts' default face at dFontSize points, regular
// weight, as it is painted: wrapped at cxLimit (> 0) into at most nMaxLines
// lines (0: no limit), "\n" breaks a line.
SIZE PwMeasureText(const std::wstring& text, double dFontSize, LONG cxLimit, LONG nMaxLines);
// Elements alive (created, not yet freed) and not yet destroyed.
long PwLiveElementCount();
// Runs a pending layout pass of every root now (also run at loop idle).
void PwLayoutNow();
// Raised on every child added, removed or taken down, every rename and
// every outer element set, in any tree: a path of names found before holds while it is unchanged.
std::uint64_t PwShapeEpoch();
// The window element whose native window this is (created by it), or null.
CComPtr<IPwElement> PwWindowOfNative(HWND hWnd);
// Menus shown (TrackPopup) and not yet closed, oldest first.
std::vector<CComPtr<IPwMenuEx>> PwTrackingMenus();
// The pop-up whose modal run began last and still runs, or null.
CComPtr<IPwElement> PwModalPopup();
// Drops framework state between tests: windows' hover and focus, modal
// runs, animations, DPI, failures, the platform core flag.
void PwReset();
}  // namespace lx::plat
