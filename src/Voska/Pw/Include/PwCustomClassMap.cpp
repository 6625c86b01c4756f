#include "PwCustomClassMap.h"

#include <map>

namespace lx_meta::pw {
namespace {

std::map<CLSID, CustomClassEntry>& Map() {
  static auto* m = new std::map<CLSID, CustomClassEntry>();
  return *m;
}

}  // namespace

bool RegisterCustomClass(REFCLSID clsid, const wchar_t* pszClassName, lx::plat::PwClassFactory factory) {
  CustomClassEntry entry;
  entry.clsid = clsid;
  entry.strClassName = pszClassName ? pszClassName : L"";
  entry.strFriendlyName = entry.strClassName + L" Object";
  auto& slot = Map()[clsid];
  slot = std::move(entry);
  const std::wstring& name = slot.strClassName;
  // The framework keeps the kind name's pointer: the entry lives as long as the map.
  const wchar_t* pszKind = (!name.empty() && name[0] == L'C') ? name.c_str() + 1 : name.c_str();
  lx::plat::PwRegisterClass(clsid, pszKind, std::move(factory));
  return true;
}

const CustomClassEntry* FindCustomClass(REFCLSID clsid) {
  auto it = Map().find(clsid);
  return it == Map().end() ? nullptr : &it->second;
}

}  // namespace lx_meta::pw
