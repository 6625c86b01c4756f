/*
 * Keeps the installed pool in one plain pointer, which starts null and can be replaced or cleared
 * by the setter.
 */
#include "HotSpotsPlayerControls/HotSpotsPlayerInstanceManager.h"

namespace {
IHotSpotsPlayerInstanceManager* g_pManager = nullptr;
}  // namespace

void SetHotSpotsPlayerInstanceManager(IHotSpotsPlayerInstanceManager* pManager) { g_pManager = pManager; }

IHotSpotsPlayerInstanceManager* GetHotSpotsPlayerInstanceManager() { return g_pManager; }
