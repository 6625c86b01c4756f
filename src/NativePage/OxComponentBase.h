#pragma once
// Base of the native-page components: loads the component's index page
// through the page framework, forwards observer topics, login events and
// network changes into the page as calls of its functions, and offers the
// page observer registration, broadcast and server URLs.
//
// The derived class names its bundle, sets the element the page renders
// into, keeps the page host in OnPageLoaded (registering the protocol
// object under a name of its choice) and adds its own native functions in
// RegisterJsFunctions. UI thread only.
#include <memory>
#include <string>

#include "HostEvents/MivoAppLoginEvent.h"
#include "HostEvents/MivoCommandEvent.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "keylo/LoginService.h"
#include "oxbase/OxzOrbix.h"
#include "pw/Pw.h"
#include "tallow/MivoCommand.h"
#include "vantor/ObserverService.h"

class OxComponentBase : public IUnknownEventImpl<IObserver>, public CMivoAppLoginEvent, public CMivoCommandEvent {
 public:
  OxComponentBase();
  OxComponentBase(const OxComponentBase&) = delete;
  OxComponentBase& operator=(const OxComponentBase&) = delete;

  // Every observed topic reaches the page as "onEvent"(topic, parameter, flag).
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;
  ~OxComponentBase() override;

  // The framework's answer to a load (host null on failure); empty here.
  virtual void OnPageLoaded(IOxzPageHost* pHost, const std::string& strUrl, const std::string& strDir,
                            const std::string& strError, int nResult) {}
  virtual void OnPageNotify(LONG lValue) {}
  virtual void OnPageNotify2(LONG lFirst, LONG lSecond) {}
  // Adds the derived class's native functions; pInterface may be null.
  virtual void RegisterJsFunctions(IOxzJsValue* pInterface) = 0;

  void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) override;
  void OnLoginError(LONG lCode) override;
  void OnVipInfo(ULONG ulValue) override;
  void OnUpdateLoginTokens(ULONG ulValue) override;
  void OnNetConnectionChanged(VARIANT_BOOL vbConnected) override;

  // True when the framework took the request; false once a page is kept,
  // without a framework or a folder.
  bool LoadPage(int nMode, bool bFlag, const char* pszUrl);
  bool LoadIndexPage(int nMode, bool bFlag);

  // Page function calls; each answers the page's result (the caller lets it
  // go) or null without a page host or script context.
  CComPtr<IOxzJsValue> CallJsFunction(const char* pszName, IOxzJsValue* const* ppArgs, int nArgs);
  CComPtr<IOxzJsValue> CallJsFunction(const char* pszName, LPCWSTR szFirst, LPCWSTR szSecond, bool bFlag);
  CComPtr<IOxzJsValue> CallJsFunction(const char* pszName, int nValue);
  CComPtr<IOxzJsValue> CallJsFunction(const char* pszName, bool bValue);
  CComPtr<IOxzJsValue> _CreateJsEvent(const char* pszName);

  // Undoes what the constructor set up and lets the page go; runs once
  // (the destructor calls it too).
  void DestroyComponent();

 protected:
  class OxLoadPageCallbackImpl;
  class OxzJSHandlerProtocolImpl;

  // The protocol object a derived class registers with its page host.
  IOxzJSHandlerProtocol* GetJsHandlerProtocol() const;
  // The framework asks for the native interface of the page.
  void OnRegisterJsInterface(IOxzJsValue* pInterface);

  std::shared_ptr<int> m_spBaseAliveToken;
  CString m_strBundleId;
  CComPtr<IOxzPageHost> m_spPageHost;
  CComPtr<IPwElement> m_spRootElement;
  CComPtr<IObserverService> m_spObserverService;
  OxLoadPageCallbackImpl* m_pLoadPageCallback = nullptr;
  OxzJSHandlerProtocolImpl* m_pJsHandlerProtocol = nullptr;
  CComPtr<IUnknown> m_spLogin;
  CComPtr<IMivoCommand> m_spCommand;
  int m_nOxDirectoryState = 0;
  bool m_bComponentDestroyed = false;
};
