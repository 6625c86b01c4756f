#include "ClientServices/LoginAndSubscription.h"
#include "com/ModuleNames.h"

#include "dromel/SubscriptionMgr.h"
#include "keylo/LoginService.h"
#include "scrivo/KiroLog.h"
#include "tallow/FileCoCreateInstance.h"

namespace {

constexpr const wchar_t* kSinkName = L"CLoginAndSubscription::CMivoAppLoginEvent";

}  // namespace

CLoginAndSubscription::~CLoginAndSubscription() { UnadviseLoginEvents(); }

void CLoginAndSubscription::SetSubscriptionId(CComBSTR& bstrId) {
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "Include/LoginAndSubscription", __LINE__,
                    L"CLoginAndSubscription::SetSubscriptionId", L"[%s]id=%s",
                    L"CLoginAndSubscription::SetSubscriptionId", bstrId.m_str ? bstrId.m_str : L"");
  m_bstrSubscriptionId = bstrId;
  AdviseLoginEvents();
}

void CLoginAndSubscription::AdviseLoginEvents() {
  if (m_spLogin) return;
  CComPtr<IUnknown> login;
  FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL, __uuidof(IMivoLoginService),
                       reinterpret_cast<void**>(&login.p));
  if (!login) return;
  // Advise refuses (E_FAIL) a sink that is already connected.
  if (FAILED(Advise(login, kSinkName))) return;
  m_spLogin = login;
}

void CLoginAndSubscription::UnadviseLoginEvents() {
  if (m_spLogin) {
    CComPtr<IUnknown> login;
    login.p = m_spLogin.Detach();
    Unadvise(login, kSinkName);
  }
  m_bstrSubscriptionId.Empty();
}

void CLoginAndSubscription::OnLoginApp(ULONG ulStatus, VARIANT*) {
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "Include/LoginAndSubscription", __LINE__,
                    L"CLoginAndSubscription::OnLoginApp", L"[%s]Enter, status=%d", L"CLoginAndSubscription::OnLoginApp",
                    static_cast<int>(ulStatus));
  if (ulStatus == 3) {
    DoSubscription();
    UnadviseLoginEvents();
  } else if (ulStatus == 0) {
    UnadviseLoginEvents();
  }
}

BOOL CLoginAndSubscription::DoSubscription() {
  if (!m_bstrSubscriptionId.m_str || SysStringLen(m_bstrSubscriptionId.m_str) == 0) return FALSE;
  CComPtr<IMivoSubscriptionMgr> manager;
  FileCoCreateInstance(kDromelModuleName, CLSID_MivoSubscriptionMgr, nullptr, CLSCTX_ALL,
                       __uuidof(IMivoSubscriptionMgr), reinterpret_cast<void**>(&manager.p));
  if (!manager) return FALSE;
  return manager->Subscribe(m_bstrSubscriptionId.m_str) == 0 ? TRUE : FALSE;
}
