#include "HotSpotsPlayerControls/HotSpotsPlayerCtrl.h"

namespace {
IHotSpotsPlayerInstanceManager* g_pHotSpotsPlayerPool = nullptr;
}  // namespace

IHotSpotsPlayerInstanceManager* GetHotSpotsPlayerInstanceManager() { return g_pHotSpotsPlayerPool; }

void SetHotSpotsPlayerInstanceManager(IHotSpotsPlayerInstanceManager* pPool) { g_pHotSpotsPlayerPool = pPool; }
