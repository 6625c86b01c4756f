// Object creation, the platform core, DPI helpers and framework resets.
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "pw/PwDirect2DFlags.h"
#include "pw/PwKindsImpl.h"
#include "pw/PwObjectsImpl.h"

namespace lx::plat {
namespace {

struct KindEntry {
  const wchar_t* name;
  PwClassFactory factory;
};
std::uint64_t g_nClassGeneration = 1;

// The framework's own kinds and value objects, as they come.
struct OwnKind {
  GUID clsid;
  const wchar_t* name;
  HRESULT (*make)(REFIID, void**);
};
const std::vector<OwnKind>& OwnKinds() {
  static const auto* own = new std::vector<OwnKind>{
      {__uuidof(IPwFrame), L"Frame", PwMakeElement<CPwFrameElement>},
      {__uuidof(IPwControl), L"Control", PwMakeElement<CPwControlElement>},
      {__uuidof(IPwStackPanel), L"StackPanel", PwMakeElement<CPwStackPanel>},
      {__uuidof(IPwDockPanel), L"DockPanel", PwMakeElement<CPwDockPanel>},
      {__uuidof(IPwGridPanel), L"GridPanel", PwMakeElement<CPwGridPanel>},
      {__uuidof(IPwScrollView), L"ScrollView", PwMakeElement<CPwScrollView>},
      {__uuidof(IPwScrollBar), L"ScrollBar", PwMakeElement<CPwScrollBar>},
      {__uuidof(IPwStatic), L"Static", PwMakeElement<CPwStatic>},
      {__uuidof(IPwRichStaticEx), L"RichStatic", PwMakeElement<CPwRichStatic>},
      {__uuidof(IPwImageStatic), L"ImageStatic", PwMakeElement<CPwImageStatic>},
      {__uuidof(IPwLoadingImage), L"LoadingImage", PwMakeElement<CPwLoadingImage>},
      {__uuidof(IPwPicture), L"Picture", PwMakeElement<CPwPictureElement>},
      {__uuidof(IPwGifAnimation), L"GifAnimation", PwMakeElement<CPwGifAnimation>},
      {__uuidof(IPwButton), L"Button", PwMakeElement<CPwButton>},
      {__uuidof(IPwSliderBar), L"SliderBar", PwMakeElement<CPwSliderBar>},
      {__uuidof(IPwMenuEx), L"Menu", PwMakeElement<CPwMenu>},
      {__uuidof(IPwListView), L"ListView", PwMakeListView},
      {__uuidof(IPwWindow), L"Window", PwMakeWindow},
      {__uuidof(IPwPopup), L"Popup", PwMakePopup},
      {__uuidof(IPwFont), L"Font", PwMakeFont},
      {__uuidof(IPwColorBrush), L"ColorBrush", PwMakeColorBrush},
      {__uuidof(IPwImageBrush), L"ImageBrush", PwMakeImageBrush},
      {__uuidof(IPwAnimation), L"Animation", PwMakeAnimation},
  };
  return *own;
}

struct GuidHash {
  std::size_t operator()(const GUID& g) const noexcept {
    std::uint64_t tail;
    std::memcpy(&tail, g.Data4, sizeof tail);
    return std::hash<std::uint64_t>()((std::uint64_t(g.Data1) << 32 | std::uint64_t(g.Data2) << 16 | g.Data3) ^ tail);
  }
};
// Looked up at every element made.
using KindMap = std::unordered_map<GUID, KindEntry, GuidHash>;
KindMap& Kinds() {
  static auto* kinds = [] {
    auto* m = new KindMap();
    for (const OwnKind& k : OwnKinds()) (*m)[k.clsid] = KindEntry{k.name, k.make};
    return m;
  }();
  return *kinds;
}

struct Failure {
  int skip;
};
std::map<GUID, std::vector<Failure>>& Failures() {
  static auto* f = new std::map<GUID, std::vector<Failure>>();
  return *f;
}

bool g_bCoreAbsent = false;
int g_nDpi = 96;
int g_nIgnoreDepth = 0;  // > 0 while a CDPIScaleIgnoreHelper lives
std::map<HWND, LONG>& D2DLevels() {
  static auto* m = new std::map<HWND, LONG>();
  return *m;
}

class CPlatformCore : public lx::com::TComObject<CPlatformCore, IRkPlatformCore> {
 public:
  HRESULT CreateObject(REFCLSID clsid, REFIID iid, void** ppv) override { return Util::Pw::CreateObject(clsid, iid, ppv); }
  HRESULT GetContextText(BSTR* p) override {
    if (!p) return E_POINTER;
    *p = SysAllocString(L"lumenfold");
    return S_OK;
  }
};

}  // namespace

void PwRegisterClass(REFCLSID clsid, const wchar_t* pszKindName, PwClassFactory factory) {
  Kinds()[clsid] = KindEntry{pszKindName ? pszKindName : L"Element", std::move(factory)};
  ++g_nClassGeneration;
}
void PwUnregisterClass(REFCLSID clsid) {
  Kinds().erase(clsid);
  ++g_nClassGeneration;
}

void PwFailCreate(REFCLSID clsid, int nSkip) { Failures()[clsid].push_back(Failure{nSkip < 0 ? 0 : nSkip}); }
void PwResetCreateFailures() { Failures().clear(); }

const wchar_t* PwKindName(REFCLSID clsid) {
  auto it = Kinds().find(clsid);
  return it == Kinds().end() ? nullptr : it->second.name;
}

void PwSetDpi(int nDpi) { g_nDpi = nDpi > 0 ? nDpi : 96; }
void PwSetPlatformCoreAbsent(bool bAbsent) { g_bCoreAbsent = bAbsent; }

void PwReset() {
  PwResetCreateFailures();
  g_bCoreAbsent = false;
  g_nDpi = 96;
  g_nIgnoreDepth = 0;
  D2DLevels().clear();
  PwResetAnimations();
  PwResetWindows();
  PwResetMenus();
  PwResetLayoutHooks();
}

}  // namespace lx::plat

namespace Util::Core {
IRkPlatformCore* GetPlatformCore() {
  static IRkPlatformCore* core = lx::plat::CPlatformCore::CreateInstance();
  return lx::plat::g_bCoreAbsent ? nullptr : core;
}
}  // namespace Util::Core

namespace Util::Pw {

HRESULT CreateObject(REFCLSID clsid, REFIID iid, void** ppv) {
  using namespace lx::plat;
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  PwAssertUiReads("Util::Pw::CreateObject");
  // A build makes the same few kinds over and over: on the UI thread the
  // kinds found last are asked first, one in each of a few places picked
  // by the class id (the table's entries stay where they are until a
  // class goes, which moves the generation on).
  struct Recent {
    GUID clsid;
    KindEntry* pEntry;
    std::uint64_t nGeneration;
  };
  static Recent recent[8];
  const bool ui = UiLoop::Instance().IsUiThread();
  Recent& r = recent[(clsid.Data1 ^ clsid.Data2 ^ clsid.Data3) & 7u];
  KindEntry* pKind = ui && r.pEntry && r.nGeneration == g_nClassGeneration && r.clsid == clsid ? r.pEntry : nullptr;
  if (!pKind) {
    auto it = Kinds().find(clsid);
    if (it == Kinds().end()) return REGDB_E_CLASSNOTREG;
    pKind = &it->second;
    if (ui) r = Recent{clsid, pKind, g_nClassGeneration};
  }
  KindEntry& kind = *pKind;
  auto& failures = Failures();
  auto f = failures.empty() ? failures.end() : failures.find(clsid);
  if (f != failures.end() && !f->second.empty()) {
    Failure& first = f->second.front();
    if (first.skip == 0) {
      f->second.erase(f->second.begin());
      return E_OUTOFMEMORY;
    }
    --first.skip;
  }
  return kind.factory(iid, ppv);
}

HRESULT DispatchFrameMsg(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult, LONG) {
  lx::plat::PwAssertUi("Util::Pw::DispatchFrameMsg");
  if (pbHandled) *pbHandled = FALSE;
  if (plResult) *plResult = 0;
  if (!pElement || !pArg) return E_INVALIDARG;
  lx::plat::CPwNode* n = lx::plat::NodeOf(pElement);
  if (n) return n->Send(pArg, pbHandled, plResult);
  CComQIPtr<IPwMessageSupporter> sup(pElement);
  if (!sup) return E_NOINTERFACE;
  return sup->SendPwMessage(pArg, pbHandled, plResult);
}

LONG GetDirect2DLevel() { return 0; }
HRESULT SetHwndMaxDirect2DLevel(HWND hWnd, LONG nLevel) {
  if (!hWnd) return E_INVALIDARG;
  lx::plat::D2DLevels()[hWnd] = nLevel;
  return S_OK;
}
HRESULT RemoveHwndMaxDirect2DLevelFlag(HWND hWnd) {
  if (!hWnd) return E_INVALIDARG;
  return lx::plat::D2DLevels().erase(hWnd) ? S_OK : S_FALSE;
}
LONG GetHwndMaxDirect2DLevel(HWND hWnd) {
  auto it = lx::plat::D2DLevels().find(hWnd);
  return it == lx::plat::D2DLevels().end() ? -1 : it->second;
}
BOOL IsUseMultiThreadRender() { return FALSE; }

namespace DPI {
int GetDPIX() { return lx::plat::g_nDpi; }
int GetDPIY() { return lx::plat::g_nDpi; }
double GetDPIScale() { return lx::plat::g_nDpi / 96.0; }
BOOL GetDPIAdaptFlag() { return lx::plat::g_nDpi != 96 ? TRUE : FALSE; }
bool IsScaleIgnore() { return lx::plat::g_nIgnoreDepth > 0; }
int ScaleX(int x) { return static_cast<int>(std::lround(x * GetDPIScale())); }
int ScaleY(int y) { return static_cast<int>(std::lround(y * GetDPIScale())); }
int UnscaleX(int x) { return static_cast<int>(std::lround(x / GetDPIScale())); }
int UnscaleY(int y) { return static_cast<int>(std::lround(y / GetDPIScale())); }
void ScaleLONG(LONG* p) { if (p) *p = ScaleX(*p); }
void UnscaleLONG(LONG* p) { if (p) *p = UnscaleX(*p); }
void ScaleUINT(UINT* p) { if (p) *p = static_cast<UINT>(ScaleX(static_cast<int>(*p))); }
void ScaleSIZE(SIZE* p) { if (p) { p->cx = ScaleX(p->cx); p->cy = ScaleY(p->cy); } }
void UnscaleSIZE(SIZE* p) { if (p) { p->cx = UnscaleX(p->cx); p->cy = UnscaleY(p->cy); } }
void ScalePOINT(POINT* p) { if (p) { p->x = ScaleX(p->x); p->y = ScaleY(p->y); } }
void UnscalePOINT(POINT* p) { if (p) { p->x = UnscaleX(p->x); p->y = UnscaleY(p->y); } }
void ScaleRECT(RECT* p) {
  if (!p) return;
  p->left = ScaleX(p->left);
  p->top = ScaleY(p->top);
  p->right = ScaleX(p->right);
  p->bottom = ScaleY(p->bottom);
}
void UnscaleRECT(RECT* p) {
  if (!p) return;
  p->left = UnscaleX(p->left);
  p->top = UnscaleY(p->top);
  p->right = UnscaleX(p->right);
  p->bottom = UnscaleY(p->bottom);
}
void HandleMessageScale(tagBaseArg* pArg) {
  if (!pArg || IsScaleIgnore()) return;
  switch (pArg->uMsg) {
    case PwMsg::MouseMove:
    case PwMsg::MouseEnter:
    case PwMsg::LButtonDown:
    case PwMsg::LButtonUp:
    case PwMsg::Click:
      pArg->nParam1 = UnscaleX(static_cast<int>(pArg->nParam1));
      pArg->nParam2 = UnscaleY(static_cast<int>(pArg->nParam2));
      break;
    case PwMsg::MouseWheel:
      pArg->nParam2 = UnscaleX(static_cast<int>(pArg->nParam2));
      pArg->nParam3 = UnscaleY(static_cast<int>(pArg->nParam3));
      break;
    default: break;
  }
}
}  // namespace DPI
}  // namespace Util::Pw

CDPIScaleIgnoreHelper::CDPIScaleIgnoreHelper() { ++lx::plat::g_nIgnoreDepth; }
CDPIScaleIgnoreHelper::~CDPIScaleIgnoreHelper() {
  if (lx::plat::g_nIgnoreDepth > 0) --lx::plat::g_nIgnoreDepth;
}
CDPIScaleIgnoreResetHelper::CDPIScaleIgnoreResetHelper() : m_nSaved(lx::plat::g_nIgnoreDepth) {
  lx::plat::g_nIgnoreDepth = 0;
}
CDPIScaleIgnoreResetHelper::~CDPIScaleIgnoreResetHelper() { lx::plat::g_nIgnoreDepth = m_nSaved; }
