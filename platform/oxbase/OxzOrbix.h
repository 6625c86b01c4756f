#pragma once
// The native-page framework of OxBase.dll (Orbix): a script page is loaded
// by address ("ox://index/index" is the file index/index.js of the page
// folder) into an element and runs in an embedded JavaScript heap of its
// own. The page's global functions are its page functions; a native
// component reaches them through the page host and offers the page named
// script objects whose functions are native (IV8Function).
//
// Texts cross the interfaces as UTF-8. Everything here is used on the UI
// thread only; a load is answered on a later turn of the UI loop, and so is
// the filling of a registered script object.
#include <string>
#include "com/ModuleNames.h"
#include <vector>

#include "com/Unknown.h"

struct IPwElement;
struct IOxzJsValue;
struct IOxzJsContext;

// A copy of text (null gives an empty text) that the receiver frees with
// OxFreeUtf8String.
char* OxAllocUtf8String(const char* pszText);
void OxFreeUtf8String(char* pszText);

// A native function put on a script object: called with the calling
// context and the arguments as one array value; answers a value with one
// reference for the page, or null (the page then receives undefined).
struct IV8Function : IUnknown {
  STDMETHOD_(IOxzJsValue*, Invoke)(IOxzJsContext* pContext, IOxzJsValue* pArgs) = 0;
};
LX_DECLARE_IID(IV8Function, "{5C0E7B0F-1F1B-4C53-9E0C-6D3B7A2E91A4}");

// One script value. Getters that find nothing answer S_FALSE and null.
struct IOxzJsValue : IUnknown {
  // Objects include arrays and functions.
  STDMETHOD_(BOOL, IsObject)() = 0;
  STDMETHOD_(BOOL, IsArray)() = 0;
  STDMETHOD_(BOOL, IsString)() = 0;
  STDMETHOD_(BOOL, IsBoolean)() = 0;
  STDMETHOD_(BOOL, IsNumber)() = 0;
  STDMETHOD_(BOOL, IsNullOrUndefined)() = 0;
  // Array length; 0 for other values.
  STDMETHOD_(int, GetLength)() = 0;
  STDMETHOD(GetAt)(int nIndex, IOxzJsValue** ppValue) = 0;
  // An own or inherited property; absent properties give S_FALSE.
  STDMETHOD(GetProperty)(const char* pszName, IOxzJsValue** ppValue) = 0;
  // The object's own enumerable property names as an array of texts.
  STDMETHOD(GetPropertyNames)(IOxzJsValue** ppNames) = 0;
  // E_FAIL when the value is of another type.
  STDMETHOD(GetBool)(BOOL* pbValue) = 0;
  // A number truncated towards zero and clamped to the int range; E_FAIL
  // for NaN.
  STDMETHOD(GetInt)(int* pnValue) = 0;
  STDMETHOD(GetDouble)(double* pdValue) = 0;
  // The value's text form (a text, a number, a boolean, an object's
  // string form) as UTF-8 to free with OxFreeUtf8String; null and S_FALSE
  // for null and undefined.
  STDMETHOD(GetUtf8String)(char** ppszText) = 0;
  // Appends to an array (E_FAIL for other values).
  STDMETHOD(Append)(IOxzJsValue* pValue) = 0;
  // Sets a property of an object (E_FAIL for other values).
  STDMETHOD(SetProperty)(const char* pszName, IOxzJsValue* pValue) = 0;
  // Puts a native function on an object under a name; the script object
  // keeps a reference to the function until it is collected.
  STDMETHOD(SetFunction)(const char* pszName, IV8Function* pFunction) = 0;
};
LX_DECLARE_IID(IOxzJsValue, "{0B5D2C48-7E62-4F1A-A7C1-2E8F6B3D9C10}");

// A page's script context: makes values in the page's heap.
struct IOxzJsContext : IUnknown {
  // False once the page has been closed.
  STDMETHOD_(BOOL, IsUsable)() = 0;
  STDMETHOD(NewArray)(IOxzJsValue** ppValue) = 0;
  STDMETHOD(NewObject)(IOxzJsValue** ppValue) = 0;
  STDMETHOD(NewString)(const char* pszUtf8, IOxzJsValue** ppValue) = 0;
  STDMETHOD(NewBool)(BOOL bValue, IOxzJsValue** ppValue) = 0;
  STDMETHOD(NewInt)(int nValue, IOxzJsValue** ppValue) = 0;
};
LX_DECLARE_IID(IOxzJsContext, "{A4F3E0D2-5B7C-4C9E-8F21-3D6A0B1C7E55}");

// Fills a script object that a component registered with a page host.
struct IOxzJSHandlerProtocol : IUnknown {
  STDMETHOD(OnRegisterJsInterface)(IOxzJsValue* pInterface) = 0;
};
LX_DECLARE_IID(IOxzJSHandlerProtocol, "{8EE46AC1-90EB-450D-AB9B-4201345FB6C7}");

// The host of one loaded page.
struct IOxzPageHost : IUnknown {
  // Calls the page's global function of that name. S_FALSE and a null
  // result when the page has no such function, E_FAIL when it threw or the
  // page is closed.
  STDMETHOD(CallFunction)(const char* pszName, IOxzJsValue** ppArgs, int nArgs, IOxzJsValue** ppResult) = 0;
  // Makes a new script object, sets it as the page's global of that name
  // and, on a later turn of the UI loop, hands it to the protocol to fill.
  STDMETHOD(RegisterJsInterface)(IOxzJSHandlerProtocol* pProtocol, const char* pszName) = 0;
  STDMETHOD(GetContext)(IOxzJsContext** ppContext) = 0;
};
LX_DECLARE_IID(IOxzPageHost, "{C7D1A9E3-6F24-4B8D-9A05-71E2C4B8F3D6}");

// Result codes of a load.
enum OxLoadResult : int {
  OxLoad_Ok = 0,
  OxLoad_NotFound = 1,     // no page file at the address
  OxLoad_ScriptError = 2,  // the page's script threw while it ran
  OxLoad_BadAddress = 3,   // not an "ox://" address of a file inside the folder
};

struct IOxLoadPageCallback : IUnknown {
  // The page host (null on failure), the address, the page folder, an error
  // text (empty on success) and the result code.
  STDMETHOD(OnPageLoaded)(IOxzPageHost* pHost, const char* pszUrl, const char* pszDir, const char* pszError,
                          int nResult) = 0;
  STDMETHOD(OnPageNotify)(LONG lValue) = 0;
  STDMETHOD(OnPageNotify2)(LONG lFirst, LONG lSecond) = 0;
};
LX_DECLARE_IID(IOxLoadPageCallback, "{13A885FA-4690-4848-850D-4FC1530F3B74}");

struct IOxzOrbix : IUnknown {
  // Loads the page at pszUrl from the folder pszDir into pContainer and
  // answers through pCallback on a later turn of the UI loop. E_POINTER
  // without a folder, address or callback; the mode and the reserved value
  // are the caller's.
  STDMETHOD(LoadPage)(const char* pszDir, const char* pszUrl, int nMode, IPwElement* pContainer, int nReserved,
                      IOxLoadPageCallback* pCallback) = 0;
};
LX_DECLARE_IID(IOxzOrbix, "{E2B64F19-8C3A-4D57-B1E0-9F4C2A6D8B73}");

inline constexpr CLSID CLSID_OxzOrbix = lx::com::MakeGuid("{F1A0C3D5-2B4E-4F68-9A7B-C0D1E2F30415}");

namespace lx::plat {

// Registers the framework class under "OxBase.dll" (done at load; again
// after a class-registry reset).
void RegisterOxzOrbix();

// Runs a script in the page loaded last that is still open and answers the
// result as JSON text ("null" for a result without one; "" when no page is
// open or the script threw). The
// host's demo and tests drive a page through it, as a user's clicks would.
std::string OxRunScript(const std::string& strScript);
// Pages loaded and not yet freed.
std::size_t OxOpenPageCount();

}  // namespace lx::plat
