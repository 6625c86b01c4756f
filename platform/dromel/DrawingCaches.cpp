#include "dromel/DrawingCaches.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "win/WindowEvents.h"

namespace {

// Entries and registrations of one cache. Entries are ordered by owner
// first, so one owner's entries (and its entries under one window) are one
// range of the map; a second index by window finds a window's entries and
// owners when the window goes, without walking the others.
template <typename Owner, typename Value, typename Traits>
class CacheStore {
 public:
  using Key = std::tuple<Owner*, HWND, int>;
  using WindowKey = std::tuple<HWND, Owner*, int>;

  ~CacheStore() { Clear(); }

  bool Get(HWND hWnd, Owner* pOwner, int nKind, Value* pValue) const {
    auto it = m_entries.find(Key{pOwner, hWnd, nKind});
    if (it == m_entries.end()) return false;
    *pValue = it->second;
    return true;
  }
  void Set(HWND hWnd, Owner* pOwner, int nKind, Value value) {
    const Key key{pOwner, hWnd, nKind};
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
      if (it->second == value) return;
      Value old = it->second;
      if (value) {
        it->second = value;
        Traits::Keep(value);
      } else {
        Erase(it);
      }
      Traits::Drop(old);
      return;
    }
    if (!value) return;
    m_entries.emplace(key, value);
    m_byWindow.insert(WindowKey{hWnd, pOwner, nKind});
    Traits::Keep(value);
  }
  // Drops the owner's entries under hWnd, or under every window when bAll.
  void DropOwner(HWND hWnd, Owner* pOwner, bool bAll) {
    auto it = bAll ? m_entries.lower_bound(Key{pOwner, nullptr, std::numeric_limits<int>::min()})
                   : m_entries.lower_bound(Key{pOwner, hWnd, std::numeric_limits<int>::min()});
    std::vector<Value> dropped;
    while (it != m_entries.end() && std::get<0>(it->first) == pOwner && (bAll || std::get<1>(it->first) == hWnd)) {
      dropped.push_back(it->second);
      it = Erase(it);
    }
    for (Value v : dropped) Traits::Drop(v);
  }
  void Register(HWND hWnd, Owner* pOwner) {
    auto it = m_windows.find(pOwner);
    if (it != m_windows.end()) {
      if (it->second == hWnd) return;
      DropOwner(it->second, pOwner, false);
      m_ownersByWindow.erase({it->second, pOwner});
    }
    m_windows[pOwner] = hWnd;
    m_ownersByWindow.insert({hWnd, pOwner});
  }
  bool Unregister(HWND hWnd, Owner* pOwner) {
    DropOwner(hWnd, pOwner, false);
    auto it = m_windows.find(pOwner);
    if (it == m_windows.end() || it->second != hWnd) return false;
    m_windows.erase(it);
    m_ownersByWindow.erase({hWnd, pOwner});
    return true;
  }
  // The owners registered under hWnd, after their entries there went; with
  // bForget their registrations there go too.
  std::vector<Owner*> DropWindow(HWND hWnd, bool bForget) {
    std::vector<Owner*> owners;
    auto ow = m_ownersByWindow.lower_bound({hWnd, nullptr});
    while (ow != m_ownersByWindow.end() && ow->first == hWnd) {
      owners.push_back(ow->second);
      if (!bForget) {
        ++ow;
        continue;
      }
      m_windows.erase(ow->second);
      ow = m_ownersByWindow.erase(ow);
    }
    std::vector<Value> dropped;
    auto w = m_byWindow.lower_bound(WindowKey{hWnd, nullptr, std::numeric_limits<int>::min()});
    while (w != m_byWindow.end() && std::get<0>(*w) == hWnd) {
      auto it = m_entries.find(Key{std::get<1>(*w), hWnd, std::get<2>(*w)});
      ++w;
      if (it == m_entries.end()) continue;
      dropped.push_back(it->second);
      Erase(it);
    }
    for (Value v : dropped) Traits::Drop(v);
    return owners;
  }
  void Clear() {
    std::vector<Value> dropped;
    for (auto& [key, v] : m_entries) dropped.push_back(v);
    m_entries.clear();
    m_byWindow.clear();
    m_windows.clear();
    m_ownersByWindow.clear();
    for (Value v : dropped) Traits::Drop(v);
  }
  std::size_t Count() const { return m_entries.size(); }
  std::size_t RegistrationCount() const { return m_windows.size(); }

 private:
  typename std::map<Key, Value>::iterator Erase(typename std::map<Key, Value>::iterator it) {
    const auto& [pOwner, hWnd, nKind] = it->first;
    m_byWindow.erase(WindowKey{hWnd, pOwner, nKind});
    return m_entries.erase(it);
  }

  std::map<Key, Value> m_entries;
  std::set<WindowKey> m_byWindow;
  std::map<Owner*, HWND> m_windows;
  std::set<std::pair<HWND, Owner*>> m_ownersByWindow;
};

struct UnknownTraits {
  static void Keep(IUnknown* p) { p->AddRef(); }
  static void Drop(IUnknown* p) { p->Release(); }
};
struct TextureTraits {
  static void Keep(HGLTEXTURE) {}
  static void Drop(HGLTEXTURE h) { ReleaseTexture(h); }
};

using PaintStore = CacheStore<ICustomD2DWidget, IUnknown*, UnknownTraits>;
using TextureStore = CacheStore<ICustomGDIWidget, HGLTEXTURE, TextureTraits>;

// UI thread only, as the drawing that uses it.
std::vector<HWND>& RegisteredWindows() {
  static std::vector<HWND>* windows = new std::vector<HWND>();
  return *windows;
}

PaintStore& ThePaintStore() {
  static PaintStore* store = new PaintStore();
  return *store;
}
TextureStore& TheTextureStore() {
  static TextureStore* store = new TextureStore();
  return *store;
}

class CDromelPaintCache : public lx::com::TComObject<CDromelPaintCache, IDromelPaintCache> {
 public:
  STDMETHODIMP GetResource(HWND hWnd, ICustomD2DWidget* pOwner, int nKind, IUnknown** ppObject) override {
    if (!ppObject) return E_POINTER;
    *ppObject = nullptr;
    if (!pOwner) return E_POINTER;
    IUnknown* p = nullptr;
    if (!ThePaintStore().Get(hWnd, pOwner, nKind, &p)) return S_FALSE;
    p->AddRef();
    *ppObject = p;
    return S_OK;
  }
  STDMETHODIMP SetResource(HWND hWnd, ICustomD2DWidget* pOwner, int nKind, IUnknown* pObject) override {
    if (!pOwner) return E_POINTER;
    ThePaintStore().Set(hWnd, pOwner, nKind, pObject);
    return S_OK;
  }
  STDMETHODIMP RegisterOwner(HWND hWnd, ICustomD2DWidget* pOwner) override {
    if (!pOwner) return E_POINTER;
    ThePaintStore().Register(hWnd, pOwner);
    return S_OK;
  }
  STDMETHODIMP UnregisterOwner(HWND hWnd, ICustomD2DWidget* pOwner) override {
    if (!pOwner) return E_POINTER;
    return ThePaintStore().Unregister(hWnd, pOwner) ? S_OK : S_FALSE;
  }
  STDMETHODIMP ReleaseOwnerResources(HWND hWnd, ICustomD2DWidget* pOwner, int) override {
    if (!pOwner) return E_POINTER;
    ThePaintStore().DropOwner(hWnd, pOwner, false);
    return S_OK;
  }
  STDMETHODIMP ReleaseAllOwnerResources(ICustomD2DWidget* pOwner, int) override {
    if (!pOwner) return E_POINTER;
    ThePaintStore().DropOwner(nullptr, pOwner, true);
    return S_OK;
  }
  STDMETHODIMP RegisterWindow(HWND hWnd) override {
    if (!hWnd) return E_INVALIDARG;
    std::vector<HWND>& w = RegisteredWindows();
    if (std::find(w.begin(), w.end(), hWnd) != w.end()) return S_FALSE;
    w.push_back(hWnd);
    return S_OK;
  }
  STDMETHODIMP UnregisterWindow(HWND hWnd) override {
    std::vector<HWND>& w = RegisteredWindows();
    auto it = std::find(w.begin(), w.end(), hWnd);
    if (it == w.end()) return S_FALSE;
    w.erase(it);
    return S_OK;
  }
};

class CDromelTextureCache : public lx::com::TComObject<CDromelTextureCache, IDromelTextureCache> {
 public:
  STDMETHODIMP GetResource(HWND hWnd, ICustomGDIWidget* pOwner, int nKind, HGLTEXTURE* phTexture) override {
    if (!phTexture) return E_POINTER;
    *phTexture = nullptr;
    if (!pOwner) return E_POINTER;
    return TheTextureStore().Get(hWnd, pOwner, nKind, phTexture) ? S_OK : S_FALSE;
  }
  STDMETHODIMP SetResource(HWND hWnd, ICustomGDIWidget* pOwner, int nKind, HGLTEXTURE hTexture) override {
    if (!pOwner) return E_POINTER;
    TheTextureStore().Set(hWnd, pOwner, nKind, hTexture);
    return S_OK;
  }
  STDMETHODIMP RegisterOwner(HWND hWnd, ICustomGDIWidget* pOwner) override {
    if (!pOwner) return E_POINTER;
    TheTextureStore().Register(hWnd, pOwner);
    return S_OK;
  }
  STDMETHODIMP UnregisterOwner(HWND hWnd, ICustomGDIWidget* pOwner) override {
    if (!pOwner) return E_POINTER;
    return TheTextureStore().Unregister(hWnd, pOwner) ? S_OK : S_FALSE;
  }
  STDMETHODIMP ReleaseOwnerResources(HWND hWnd, ICustomGDIWidget* pOwner) override {
    if (!pOwner) return E_POINTER;
    TheTextureStore().DropOwner(hWnd, pOwner, false);
    return S_OK;
  }
  STDMETHODIMP ReleaseAllOwnerResources(ICustomGDIWidget* pOwner) override {
    if (!pOwner) return E_POINTER;
    TheTextureStore().DropOwner(nullptr, pOwner, true);
    return S_OK;
  }
};

template <typename T, typename I>
void RegisterCache(REFCLSID clsid) {
  lx::com::ClassRegistry::Instance().Register(kDromelModuleName, clsid, []() -> IUnknown* {
    return static_cast<I*>(T::CreateInstance());
  });
}

void DropWindow(HWND hWnd, bool bDeviceLost) {
  std::vector<ICustomD2DWidget*> owners = ThePaintStore().DropWindow(hWnd, false);
  for (ICustomD2DWidget* p : owners) {
    if (bDeviceLost) p->OnD2DDeviceLost();
    else p->OnD2DResourcesReleased();
  }
}

const bool g_registered = (lx::plat::RegisterDromelDrawingCaches(), true);
// Each test and run starts with empty caches.
const bool g_resetHooked = (lx::plat::UiLoop::Instance().AddResetHook([] {
  ThePaintStore().Clear();
  TheTextureStore().Clear();
  RegisteredWindows().clear();
}), true);
// A destroyed window's entries, registrations and service registration go
// with it; its owners are not called, they may be going too.
const bool g_destroyHooked = (lx::plat::AddWindowDestroyedListener([](HWND hWnd) {
  ThePaintStore().DropWindow(hWnd, true);
  TheTextureStore().DropWindow(hWnd, true);
  std::vector<HWND>& w = RegisteredWindows();
  w.erase(std::remove(w.begin(), w.end(), hWnd), w.end());
}), true);

}  // namespace

namespace lx::plat {

void RegisterDromelDrawingCaches() {
  RegisterCache<CDromelPaintCache, IDromelPaintCache>(CLSID_DromelPaintCache);
  RegisterCache<CDromelTextureCache, IDromelTextureCache>(CLSID_DromelTextureCache);
}

std::size_t PaintCacheEntryCount() { return ThePaintStore().Count(); }
std::size_t TextureCacheEntryCount() { return TheTextureStore().Count(); }
std::size_t PaintCacheOwnerCount() { return ThePaintStore().RegistrationCount(); }
std::size_t TextureCacheOwnerCount() { return TheTextureStore().RegistrationCount(); }
std::vector<HWND> PaintCacheWindows() { return RegisteredWindows(); }
void ReleaseWindowDrawingResources(HWND hWnd) { DropWindow(hWnd, false); }
void LoseWindowDrawingDevice(HWND hWnd) { DropWindow(hWnd, true); }

}  // namespace lx::plat
