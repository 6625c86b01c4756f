#include "PwCustomClassMap.h"

#include "UtilPwAssert.h"

#include <map>
#include <vector>

namespace lx_meta::pw {
namespace {

// Destroyed when the module unloads, after the registrations made through
// it (they are completed after the map was made).
std::map<CLSID, CustomClassEntry>& Map() {
  static std::map<CLSID, CustomClassEntry> m;
  return m;
}

}  // namespace

bool RegisterCustomClass(REFCLSID clsid, const wchar_t* pszClassName, lx::plat::PwClassFactory factory,
                         bool bByClassId, void (*pfnObjectMain)(bool bStarting)) {
  CustomClassEntry entry;
  entry.clsid = clsid;
  entry.strClassName = pszClassName ? pszClassName : L"";
  entry.strFriendlyName = entry.strClassName + L" Object";
  entry.factory = factory;
  entry.bByClassId = bByClassId;
  entry.pfnObjectMain = pfnObjectMain;
  auto& slot = Map()[clsid];
  const bool bWasByClassId = slot.bByClassId;
  slot = std::move(entry);
  if (!bByClassId) {
    if (bWasByClassId) lx::plat::PwUnregisterClass(clsid);
    return true;
  }
  const std::wstring& name = slot.strClassName;
  // The framework keeps the kind name's pointer: the entry lives as long as the map.
  const wchar_t* pszKind = (!name.empty() && name[0] == L'C') ? name.c_str() + 1 : name.c_str();
  lx::plat::PwRegisterClass(clsid, pszKind, std::move(factory));
  return true;
}

void UnregisterCustomClass(REFCLSID clsid) {
  auto it = Map().find(clsid);
  if (it == Map().end()) return;
  const bool bByClassId = it->second.bByClassId;
  Map().erase(it);
  if (bByClassId) lx::plat::PwUnregisterClass(clsid);
}

CustomClassRegistration::~CustomClassRegistration() { UnregisterCustomClass(m_clsid); }

HRESULT CreateModuleObject(REFCLSID clsid, REFIID iid, void** ppv) {
  if (!ppv) {
    LX_PW_ASSERT(L"FALSE", L"Voska/Common/Include/Util", 197);
    return E_POINTER;
  }
  *ppv = nullptr;
  const CustomClassEntry* entry = FindCustomClass(clsid);
  HRESULT hr = entry && entry->factory ? entry->factory(iid, ppv) : REGDB_E_CLASSNOTREG;
  if (FAILED(hr) || !*ppv) {
    LX_PW_ASSERT(L"FALSE", L"Voska/Common/Include/Util", 204);
    return FAILED(hr) ? hr : E_FAIL;
  }
  return hr;
}

void ObjectMainCustomClasses(bool bStarting) {
  // Taken first: an entry's call may change the map.
  std::vector<void (*)(bool)> calls;
  for (const auto& [clsid, entry] : Map())
    if (entry.pfnObjectMain) calls.push_back(entry.pfnObjectMain);
  for (auto pfn : calls) pfn(bStarting);
}

const CustomClassEntry* FindCustomClass(REFCLSID clsid) {
  auto it = Map().find(clsid);
  return it == Map().end() ? nullptr : &it->second;
}

}  // namespace lx_meta::pw
