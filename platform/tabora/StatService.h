#pragma once
// The statistics object of Tabora.dll: pages hand it their load milestones.
// Here every call is recorded in order.
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Unknown.h"

inline constexpr CLSID CLSID_TaboraStat = lx::com::MakeGuid("{59811C75-56CC-46B4-84BA-23F8B09913B4}");

struct ITaboraStat : IUnknown {
  // Operations of other statistics, not used by the pages here.
  STDMETHOD(Reserved3)() = 0;
  STDMETHOD(Reserved4)() = 0;
  STDMETHOD(Reserved5)() = 0;
  STDMETHOD(Reserved6)() = 0;
  STDMETHOD(Reserved7)() = 0;
  // Load milestones of a channel page.
  STDMETHOD(ChannelPageFirstShow)(BSTR bstrPageId, int a, int b) = 0;
  STDMETHOD(ChannelPageOnlineFirstScreen)(BSTR bstrPageId, int a) = 0;
  STDMETHOD(ChannelPageSecondPage)(BSTR bstrPageId, int a) = 0;
};
LX_DECLARE_IID(ITaboraStat, "{0BEDEDFA-8DAD-4294-9A90-CAAC33A852AB}");

namespace lx::plat {

struct StatRecord {
  int nOperation = 0;  // 8 first show, 9 online first screen, 10 second page
  std::wstring pageId;
  bool bNullId = false;
  int a = 0;
  int b = 0;
};
void RegisterTaboraStat();
std::vector<StatRecord> StatRecords();
// Objects made so far and objects alive now.
int TaboraStatObjectsMade();
int TaboraStatObjectsAlive();
void ResetTaboraStat();

}  // namespace lx::plat
