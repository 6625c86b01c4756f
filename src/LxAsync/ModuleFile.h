#pragma once
// Creating an object from a module file by class id, the way the host's
// file-based creation does it, and the folder a module was loaded from.
#include <string>

#include "com/Unknown.h"
#include "win/Windows.h"

// pszFile without a folder ("\" or "/") is looked for in the folder of
// hModule (null: this plug-in's own). E_FAIL when the file is missing or is
// a folder, when the module cannot be loaded or has no "DllGetClassObject";
// E_INVALIDARG for a null file name or out pointer; else the class object's
// answer. dwClsContext is accepted and not used. The module stays loaded.
HRESULT CreateObjectFromModuleFile(const wchar_t* pszFile, const GUID& clsid, IUnknown* pUnkOuter, DWORD dwClsContext,
                                   const GUID& iid, void** ppv, HMODULE hModule);

// The folder of the module's file with its trailing separator; empty when
// the module's name holds no folder. Null: this plug-in's own module.
std::wstring GetModuleFolder(HMODULE hModule);
