/*
 * Connects a script page with native services in both directions. The constructor obtains the
 * services and subscribes to login and command events; LoadPage asks the framework for a page and
 * hands it a callback object that reports back here. Events reach the page through the
 * CallJsFunction overloads, which return null until m_spPageHost is set, and OnRegisterJsInterface
 * gives the page native functions to call. DestroyComponent undoes this once: callback objects may
 * outlive the component, so they lose their owner pointer, and script functions that use the
 * component watch an alive token.
 */
#include "NativePage/OxComponentBase.h"
#include "com/ModuleNames.h"

#include <vector>

#include "V8Function.h"
#include "com/Text.h"
#include "ledger/NativePage.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"

namespace {

constexpr const wchar_t* kLoginSinkName = L"OxComponentBase::CMivoAppLoginEvent";
constexpr const wchar_t* kCommandSinkName = L"OxComponentBase::CMivoCommandEvent";
constexpr const char* kIndexPageUrl = "ox://index/index";

// The first argument, or null.
CComPtr<IOxzJsValue> FirstArg(IOxzJsValue* pArgs, int nIndex = 0) {
  CComPtr<IOxzJsValue> spValue;
  if (pArgs) pArgs->GetAt(nIndex, &spValue);
  return spValue;
}

// Copies the text so that the framework's buffer can be freed at once. A null value, a failed
// conversion and an empty text all come back as an empty string, so callers cannot tell them
// apart.
std::string JsValueToStdString(IOxzJsValue* pValue) {
  char* psz = nullptr;
  if (!pValue || pValue->GetUtf8String(&psz) != S_OK || !psz) return {};
  std::string s(psz);
  OxFreeUtf8String(psz);
  return s;
}

bool IsUsable(IOxzJsContext* pContext) { return pContext && pContext->IsUsable(); }

}  // namespace

// Reference counted apart from its owner, so it can still be held after the component is gone.
// DestroyComponent therefore clears m_pOwner, and later calls return S_OK without effect.
class OxComponentBase::OxLoadPageCallbackImpl : public lx::com::TComObject<OxLoadPageCallbackImpl, IOxLoadPageCallback> {
 public:
  explicit OxLoadPageCallbackImpl(OxComponentBase* pOwner) : m_pOwner(pOwner) {}
  ~OxLoadPageCallbackImpl() override = default;

  STDMETHODIMP OnPageLoaded(IOxzPageHost* pHost, const char* pszUrl, const char* pszDir, const char* pszError,
                            int nResult) override {
    if (m_pOwner) {
      m_pOwner->OnPageLoaded(pHost, pszUrl ? pszUrl : "", pszDir ? pszDir : "", pszError ? pszError : "", nResult);
    }
    return S_OK;
  }
  STDMETHODIMP OnPageNotify(LONG lValue) override {
    if (m_pOwner) m_pOwner->OnPageNotify(lValue);
    return S_OK;
  }
  STDMETHODIMP OnPageNotify2(LONG lFirst, LONG lSecond) override {
    if (m_pOwner) m_pOwner->OnPageNotify2(lFirst, lSecond);
    return S_OK;
  }

  OxComponentBase* m_pOwner;
};

// Follows the same rule as the load callback: a plain owner pointer, cleared before the component
// releases its reference.
class OxComponentBase::OxzJSHandlerProtocolImpl
    : public lx::com::TComObject<OxzJSHandlerProtocolImpl, IOxzJSHandlerProtocol> {
 public:
  explicit OxzJSHandlerProtocolImpl(OxComponentBase* pOwner) : m_pOwner(pOwner) {}
  ~OxzJSHandlerProtocolImpl() override = default;

  STDMETHODIMP OnRegisterJsInterface(IOxzJsValue* pInterface) override {
    if (m_pOwner) m_pOwner->OnRegisterJsInterface(pInterface);
    return S_OK;
  }

  OxComponentBase* m_pOwner;
};

OxComponentBase::OxComponentBase() : m_spBaseAliveToken(std::make_shared<int>(0)) {
  FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                       reinterpret_cast<void**>(&m_spObserverService.p));
  m_pLoadPageCallback = OxLoadPageCallbackImpl::CreateInstance(this);
  m_pJsHandlerProtocol = OxzJSHandlerProtocolImpl::CreateInstance(this);

  CComPtr<IUnknown> spLogin;
  FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL, __uuidof(IMivoLoginService),
                       reinterpret_cast<void**>(&spLogin.p));
  // m_spLogin is kept only when the advise succeeded, so DestroyComponent unadvises only what was
  // advised. The cast selects the login sink, since the command sink base has an Advise too.
  if (spLogin && SUCCEEDED(static_cast<CMivoAppLoginEvent*>(this)->Advise(spLogin, kLoginSinkName))) {
    m_spLogin = spLogin;
  }

  if (SUCCEEDED(GetCommuInst(&m_spCommand)) && m_spCommand) {
    static_cast<CMivoCommandEvent*>(this)->Advise(m_spCommand.p, kCommandSinkName);
  }
}

OxComponentBase::~OxComponentBase() { DestroyComponent(); }

IOxzJSHandlerProtocol* OxComponentBase::GetJsHandlerProtocol() const { return m_pJsHandlerProtocol; }

// May be called early and again from the destructor. The flag is set before anything else, so a
// call made during the teardown returns at once.
void OxComponentBase::DestroyComponent() {
  if (m_bComponentDestroyed) return;
  m_bComponentDestroyed = true;
  if (m_spObserverService) m_spObserverService->RemoveObserver(L"*", this);
  // The owner pointers go first: the Release calls further down drop only this component's
  // reference, and an object still held elsewhere must not call back.
  if (m_pLoadPageCallback) m_pLoadPageCallback->m_pOwner = nullptr;
  if (m_pJsHandlerProtocol) m_pJsHandlerProtocol->m_pOwner = nullptr;
  if (m_spLogin) {
    static_cast<CMivoAppLoginEvent*>(this)->Unadvise(m_spLogin, kLoginSinkName);
    m_spLogin.Release();
  }
  if (m_spCommand) {
    static_cast<CMivoCommandEvent*>(this)->Unadvise(m_spCommand.p, kCommandSinkName);
    m_spCommand->CloseEvents();
    m_spCommand.Release();
  }
  if (m_pJsHandlerProtocol) {
    m_pJsHandlerProtocol->Release();
    m_pJsHandlerProtocol = nullptr;
  }
  if (m_pLoadPageCallback) {
    m_pLoadPageCallback->Release();
    m_pLoadPageCallback = nullptr;
  }
  m_spObserverService.Release();
  m_spRootElement.Release();
  m_spPageHost.Release();
  m_strBundleId.Empty();
  // From here on the script functions that captured the token find it expired and return before
  // they use this.
  m_spBaseAliveToken.reset();
}

// A null BSTR stands for an empty string in COM and is passed on as one. The result is S_OK
// whatever the page's function did.
HRESULT OxComponentBase::Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) {
  CallJsFunction("onEvent", bstrTopic ? bstrTopic : L"", bstrParam ? bstrParam : L"", nFlag != 0);
  return S_OK;
}

// The casts choose the int overload, as a ULONG would fit the int and bool ones equally. A status
// above 2147483647 reaches the page as a negative number.
void OxComponentBase::OnLoginApp(ULONG ulStatus, VARIANT*) { CallJsFunction("onLoginApp", static_cast<int>(ulStatus)); }
void OxComponentBase::OnLoginError(LONG lCode) { CallJsFunction("onMivoLoginError", static_cast<int>(lCode)); }
void OxComponentBase::OnVipInfo(ULONG ulValue) { CallJsFunction("onVipInfo", static_cast<int>(ulValue)); }
void OxComponentBase::OnUpdateLoginTokens(ULONG ulValue) {
  CallJsFunction("onUpdateLoginTokens", static_cast<int>(ulValue));
}
void OxComponentBase::OnNetConnectionChanged(VARIANT_BOOL vbConnected) {
  // VARIANT_TRUE is -1; the comparison makes a real bool, where the raw value would be promoted to
  // int and reach the page as a number.
  CallJsFunction("OnNetConnectionChanged", vbConnected != VARIANT_FALSE);
}

// A call is refused while a page host is held. True means only that the framework accepted the
// request; the outcome comes through OnPageLoaded.
bool OxComponentBase::LoadPage(int nMode, bool bFlag, const char* pszUrl) {
  if (m_spPageHost || m_bComponentDestroyed || !pszUrl) return false;
  CString strDir = business::GetOxDirectory(m_strBundleId, &m_nOxDirectoryState, bFlag);
  // No folder for the name (none, or one that would leave the bundles'
  // place): loading would read from wherever the framework stands.
  if (strDir.IsEmpty()) return false;
  const std::string strDirUtf8 = lx::WideToUtf8(strDir.GetString());
  CComPtr<IOxzOrbix> spOrbix;
  if (!business::GetOxzOrbix(&spOrbix) || !spOrbix) return false;
  return SUCCEEDED(spOrbix->LoadPage(strDirUtf8.c_str(), pszUrl, nMode, m_spRootElement, 0, m_pLoadPageCallback));
}

bool OxComponentBase::LoadIndexPage(int nMode, bool bFlag) { return LoadPage(nMode, bFlag, kIndexPageUrl); }

// The other overloads end here. The context is fetched only to make sure the page has one. The
// result code of CallFunction is not passed on, so null can mean no page, no context, a failed
// call or a function without result.
CComPtr<IOxzJsValue> OxComponentBase::CallJsFunction(const char* pszName, IOxzJsValue* const* ppArgs, int nArgs) {
  if (!m_spPageHost || !pszName) return nullptr;
  CComPtr<IOxzJsContext> spContext;
  if (FAILED(m_spPageHost->GetContext(&spContext)) || !spContext) return nullptr;
  // The page may let its host go from inside the call.
  CComPtr<IOxzPageHost> spHost = m_spPageHost;
  CComPtr<IOxzJsValue> spResult;
  spHost->CallFunction(pszName, const_cast<IOxzJsValue**>(ppArgs), nArgs, &spResult);
  return spResult;
}

// The smart pointers own the arguments until the call has returned, while args holds plain copies
// of the pointers. Null strings are sent as empty ones.
CComPtr<IOxzJsValue> OxComponentBase::CallJsFunction(const char* pszName, LPCWSTR szFirst, LPCWSTR szSecond,
                                                     bool bFlag) {
  if (!m_spPageHost) return nullptr;
  CComPtr<IOxzJsContext> spContext;
  if (FAILED(m_spPageHost->GetContext(&spContext)) || !spContext) return nullptr;
  CComPtr<IOxzJsValue> spFirst, spSecond, spFlag;
  spContext->NewString(lx::WideToUtf8(szFirst ? szFirst : L"").c_str(), &spFirst);
  spContext->NewString(lx::WideToUtf8(szSecond ? szSecond : L"").c_str(), &spSecond);
  spContext->NewBool(bFlag ? TRUE : FALSE, &spFlag);
  IOxzJsValue* args[] = {spFirst, spSecond, spFlag};
  return CallJsFunction(pszName, args, 3);
}

CComPtr<IOxzJsValue> OxComponentBase::CallJsFunction(const char* pszName, int nValue) {
  if (!m_spPageHost) return nullptr;
  CComPtr<IOxzJsContext> spContext;
  if (FAILED(m_spPageHost->GetContext(&spContext)) || !spContext) return nullptr;
  CComPtr<IOxzJsValue> spValue;
  spContext->NewInt(nValue, &spValue);
  IOxzJsValue* args[] = {spValue};
  return CallJsFunction(pszName, args, 1);
}

// Separate from the int overload so that the page receives a script boolean and not a number.
CComPtr<IOxzJsValue> OxComponentBase::CallJsFunction(const char* pszName, bool bValue) {
  if (!m_spPageHost) return nullptr;
  CComPtr<IOxzJsContext> spContext;
  if (FAILED(m_spPageHost->GetContext(&spContext)) || !spContext) return nullptr;
  CComPtr<IOxzJsValue> spValue;
  spContext->NewBool(bValue ? TRUE : FALSE, &spValue);
  IOxzJsValue* args[] = {spValue};
  return CallJsFunction(pszName, args, 1);
}

CComPtr<IOxzJsValue> OxComponentBase::_CreateJsEvent(const char* pszName) { return CallJsFunction(pszName, nullptr, 0); }

// RegisterJsFunctions runs even with a null interface or without a page host, so an implementation
// has to cope with both. nativeReady is sent last, after the registrations are done.
void OxComponentBase::OnRegisterJsInterface(IOxzJsValue* pInterface) {
  if (m_bComponentDestroyed) return;
  if (pInterface && m_spPageHost) {
    std::weak_ptr<int> wpAlive = m_spBaseAliveToken;
    // Observer registration and broadcast: topic texts only.
    auto observerCall = [this, wpAlive](IOxzJsContext* pContext, IOxzJsValue* pArgs, bool bAdd) {
      // The token is tested before any member: if the page still holds these functions once the
      // component is gone, the captured this dangles.
      if (wpAlive.expired() || !IsUsable(pContext) || !m_spObserverService || !pArgs || pArgs->GetLength() < 1) return;
      CComPtr<IOxzJsValue> spTopic = FirstArg(pArgs);
      if (!spTopic || !spTopic->IsString()) return;
      const std::wstring strTopic = lx::Utf8ToWide(JsValueToStdString(spTopic));
      if (bAdd) {
        m_spObserverService->AddObserver(strTopic.c_str(), this);
      } else {
        m_spObserverService->RemoveObserver(strTopic.c_str(), this);
      }
    };
    RegisterNativeFunction(pInterface, "addObserver", [observerCall](IOxzJsContext* pContext, IOxzJsValue* pArgs) {
      observerCall(pContext, pArgs, true);
      // The cast fixes the lambda's return type as a value pointer; a bare nullptr would make it
      // nullptr_t.
      return static_cast<IOxzJsValue*>(nullptr);
    });
    RegisterNativeFunction(pInterface, "removeObserver", [observerCall](IOxzJsContext* pContext, IOxzJsValue* pArgs) {
      observerCall(pContext, pArgs, false);
      return static_cast<IOxzJsValue*>(nullptr);
    });
    RegisterNativeFunction(pInterface, "notifyObservers",
                           [this, wpAlive](IOxzJsContext* pContext, IOxzJsValue* pArgs) -> IOxzJsValue* {
                             if (wpAlive.expired() || !IsUsable(pContext) || !m_spObserverService || !pArgs ||
                                 pArgs->GetLength() < 1) {
                               return nullptr;
                             }
                             CComPtr<IOxzJsValue> spTopic = FirstArg(pArgs);
                             if (!spTopic) return nullptr;
                             // A topic that is not a string is sent in its text form with an empty
                             // parameter. A string topic needs a string as second argument: ("a",
                             // "b") is broadcast, ("a") alone is dropped.
                             if (!spTopic->IsString()) {
                               const std::wstring strTopic = lx::Utf8ToWide(JsValueToStdString(spTopic));
                               m_spObserverService->NotifyObservers(strTopic.c_str(), L"", nullptr, nullptr);
                               return nullptr;
                             }
                             CComPtr<IOxzJsValue> spParam = FirstArg(pArgs, 1);
                             if (!spParam || !spParam->IsString()) return nullptr;
                             const std::wstring strTopic = lx::Utf8ToWide(JsValueToStdString(spTopic));
                             const std::wstring strParam = lx::Utf8ToWide(JsValueToStdString(spParam));
                             m_spObserverService->NotifyObservers(strTopic.c_str(), strParam.c_str(), nullptr, nullptr);
                             return nullptr;
                           });
    RegisterNativeFunction(pInterface, "getLiveServerUrl",
                           [](IOxzJsContext* pContext, IOxzJsValue* pArgs) -> IOxzJsValue* {
                             if (!IsUsable(pContext) || !pArgs || pArgs->GetLength() < 1) return nullptr;
                             CComPtr<IOxzJsValue> spKey = FirstArg(pArgs);
                             if (!spKey) return nullptr;
                             const std::wstring strKey = lx::Utf8ToWide(JsValueToStdString(spKey));
                             CString strUrl = GetLiveServerUrl(strKey.c_str());
                             char* pszUrl = OxAllocUtf8String(lx::WideToUtf8(strUrl.GetString()).c_str());
                             IOxzJsValue* pValue = nullptr;
                             pContext->NewString(pszUrl, &pValue);
                             OxFreeUtf8String(pszUrl);
                             // Handed out as a plain pointer, so the reference from NewString
                             // passes to the caller; a smart pointer would release it on return.
                             return pValue;
                           });
    IOxzJsValue* args[] = {pInterface};
    CallJsFunction("onRegisterJavascriptInterface", args, 1);
  }
  RegisterJsFunctions(pInterface);
  _CreateJsEvent("nativeReady");
}
