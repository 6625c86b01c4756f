#pragma once
#include <vector>
// The two drawing-resource caches of Dromel.dll, one object each per process,
// created by class id through the class registry (module "Dromel.dll").
//
// Entries are keyed by (window, owner, kind). The owner is an identity: it is
// compared by address and never counted; the caches call it only through
// ICustomD2DWidget when a window's drawing resources go.
//   - What SetResource stored comes back from GetResource for the same key
//     until it is replaced, dropped (SetResource with null), released by the
//     cache, or its owner unregistered or released.
//   - The paint cache keeps a reference of its own to every stored object and
//     hands objects out with a reference added.
//   - The texture cache takes over a stored texture (it releases it when the
//     entry goes) and hands textures out without a reference.
//   - An owner is registered under one window at a time: registering it under
//     another window drops what it held under the first.
//   - A destroyed window takes its entries and registrations with it.
#include <cstddef>

#include "com/ModuleNames.h"
#include "com/Unknown.h"
#include "glint32/Glint32.h"
#include "win/Windows.h"

// Owner identity in the paint cache. Told when the window's drawing
// resources were released (the owner's entries are gone) or its device lost.
struct ICustomD2DWidget : IUnknown {
  STDMETHOD(OnD2DResourcesReleased)() = 0;
  STDMETHOD(OnD2DDeviceLost)() = 0;
};
LX_DECLARE_IID(ICustomD2DWidget, "{47221830-7BBF-4366-9975-0D50FE76BDFC}");

// Owner identity in the texture cache; no operation of its own.
struct ICustomGDIWidget : IUnknown {};
LX_DECLARE_IID(ICustomGDIWidget, "{720E60A1-1D1D-43F7-B932-988A6B2CAD8B}");

// Kinds of the paint cache.
enum DromelPaintKind : int {
  DromelPaint_BitmapBrush = 1,
  DromelPaint_CornerCutGeometry = 3,
  DromelPaint_GradientEffect = 4,
  DromelPaint_SolidBrush = 5,
};

struct IDromelPaintCache : IUnknown {
  // S_OK and *ppObject with a reference; S_FALSE and null when nothing is
  // stored; E_POINTER without an out pointer or an owner.
  STDMETHOD(GetResource)(HWND hWnd, ICustomD2DWidget* pOwner, int nKind, IUnknown** ppObject) = 0;
  // Stores pObject (a reference of the cache's own); null drops the entry.
  STDMETHOD(SetResource)(HWND hWnd, ICustomD2DWidget* pOwner, int nKind, IUnknown* pObject) = 0;
  STDMETHOD(RegisterOwner)(HWND hWnd, ICustomD2DWidget* pOwner) = 0;
  // Drops the owner's entries under the window; S_FALSE when it was not registered there.
  STDMETHOD(UnregisterOwner)(HWND hWnd, ICustomD2DWidget* pOwner) = 0;
  // Drops the owner's entries under the window (the registration stays).
  STDMETHOD(ReleaseOwnerResources)(HWND hWnd, ICustomD2DWidget* pOwner, int nReserved) = 0;
  // Drops the owner's entries under every window.
  STDMETHOD(ReleaseAllOwnerResources)(ICustomD2DWidget* pOwner, int nReserved) = 0;
  // A native window of the client's own whose drawing the service looks
  // after (a pop-up made outside the host's windows); S_FALSE when it was
  // already, or no longer, registered.
  STDMETHOD(RegisterWindow)(HWND hWnd) = 0;
  STDMETHOD(UnregisterWindow)(HWND hWnd) = 0;
};
LX_DECLARE_IID(IDromelPaintCache, "{1C7076FE-2053-4490-8A43-0CB59AC147A8}");
inline constexpr CLSID CLSID_DromelPaintCache = lx::com::MakeGuid("{97E08BA0-B2DA-4B9A-909F-91DAE3B9042D}");

struct IDromelTextureCache : IUnknown {
  // S_OK and the texture (no reference); S_FALSE and null when none.
  STDMETHOD(GetResource)(HWND hWnd, ICustomGDIWidget* pOwner, int nKind, HGLTEXTURE* phTexture) = 0;
  // Takes over hTexture (null drops the entry); a replaced texture is released.
  STDMETHOD(SetResource)(HWND hWnd, ICustomGDIWidget* pOwner, int nKind, HGLTEXTURE hTexture) = 0;
  STDMETHOD(RegisterOwner)(HWND hWnd, ICustomGDIWidget* pOwner) = 0;
  STDMETHOD(UnregisterOwner)(HWND hWnd, ICustomGDIWidget* pOwner) = 0;
  STDMETHOD(ReleaseOwnerResources)(HWND hWnd, ICustomGDIWidget* pOwner) = 0;
  STDMETHOD(ReleaseAllOwnerResources)(ICustomGDIWidget* pOwner) = 0;
};
LX_DECLARE_IID(IDromelTextureCache, "{60F70E60-6275-4266-B30D-76167DFE92BD}");
inline constexpr CLSID CLSID_DromelTextureCache = lx::com::MakeGuid("{11B08241-250C-46A5-8E78-1912CB557B61}");

namespace lx::plat {

// Registers both cache classes under "Dromel.dll" (at load; again after a
// registry reset).
void RegisterDromelDrawingCaches();
// Entries held now (tests).
std::size_t PaintCacheEntryCount();
std::size_t TextureCacheEntryCount();
// Owners registered now (tests).
std::size_t PaintCacheOwnerCount();
std::size_t TextureCacheOwnerCount();
// The windows registered with RegisterWindow now, in registration order.
std::vector<HWND> PaintCacheWindows();
// The window's drawing resources go: every paint-cache entry under it is
// dropped and each owner registered under it hears OnD2DResourcesReleased.
void ReleaseWindowDrawingResources(HWND hWnd);
// The window's drawing device is lost: as above, with OnD2DDeviceLost.
void LoseWindowDrawingDevice(HWND hWnd);

}  // namespace lx::plat
