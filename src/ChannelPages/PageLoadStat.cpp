#include "ChannelPages/PageLoadStat.h"
#include "com/ModuleNames.h"

#include "com/ComPtr.h"
#include "tabora/StatService.h"
#include "tallow/FileCoCreateInstance.h"
#include "win/Modules.h"

namespace {

CComPtr<ITaboraStat> MakeStat() {
  CComPtr<ITaboraStat> sp;
  FileCoCreateInstance(kTaboraModuleName, CLSID_TaboraStat, nullptr, CLSCTX_INPROC_SERVER, __uuidof(ITaboraStat),
                       reinterpret_cast<void**>(&sp.p), GetModuleHandleW(kTaboraModuleName));
  return sp;
}

}  // namespace

void StatChannelPageFirstShow(BSTR bstrPageId, int a, int b) {
  if (CComPtr<ITaboraStat> sp = MakeStat()) sp->ChannelPageFirstShow(bstrPageId, a, b);
  SysFreeString(bstrPageId);
}

void StatChannelPageOnlineFirstScreen(BSTR bstrPageId, int a) {
  if (CComPtr<ITaboraStat> sp = MakeStat()) sp->ChannelPageOnlineFirstScreen(bstrPageId, a);
  SysFreeString(bstrPageId);
}

void StatChannelPageSecondPage(BSTR bstrPageId, int a) {
  if (CComPtr<ITaboraStat> sp = MakeStat()) sp->ChannelPageSecondPage(bstrPageId, a);
  SysFreeString(bstrPageId);
}
