/*
 * Wraps a play position in a data record and unwraps it again; when the record cannot be created
 * the maker returns null.
 */
#include "HotSpotsPlayerControls/HotSpotsPlayerCtrl.h"

#include <algorithm>

#include "basalt/RkData.h"
#include "Records/RkRecord.h"

CComPtr<IRkData> MakeHotSpotsPlayerPos(int nSeconds) {
  CComPtr<IRkData> sp;
  if (SUCCEEDED(Util::Data::CreateRkData(&sp)) && sp) sp->SetInt(L"pos", nSeconds);
  return sp;
}

unsigned int HotSpotsPlayerPosSeconds(IRkData* pPos) {
  return static_cast<unsigned int>(std::max(0, rk_record::Number(pPos, L"pos", 0)));
}
