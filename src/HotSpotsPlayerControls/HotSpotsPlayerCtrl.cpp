#include "HotSpotsPlayerControls/HotSpotsPlayerCtrl.h"

#include <algorithm>

#include "basalt/RkData.h"
#include "Records/RkRecord.h"

namespace {
IHotSpotsPlayerInstanceManager* g_pHotSpotsPlayerPool = nullptr;
}  // namespace

IHotSpotsPlayerInstanceManager* GetHotSpotsPlayerInstanceManager() { return g_pHotSpotsPlayerPool; }

void SetHotSpotsPlayerInstanceManager(IHotSpotsPlayerInstanceManager* pPool) { g_pHotSpotsPlayerPool = pPool; }

CComPtr<IRkData> MakeHotSpotsPlayerPos(int nSeconds) {
  CComPtr<IRkData> sp;
  if (SUCCEEDED(Util::Data::CreateRkData(&sp)) && sp) sp->SetInt(L"pos", nSeconds);
  return sp;
}

unsigned int HotSpotsPlayerPosSeconds(IRkData* pPos) {
  return static_cast<unsigned int>(std::max(0, rk_record::Number(pPos, L"pos", 0)));
}
