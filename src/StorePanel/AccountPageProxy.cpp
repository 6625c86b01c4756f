#include "StorePanel/AccountPageProxy.h"

#include "pw/PwElement.h"
#include "StorePanel/ZrVideoStore.h"
#include "tallow/Config.h"

CAccountPageProxy::~CAccountPageProxy() {
  if (m_pZrStoreModel) m_pZrStoreModel->DestroyAccountPage();
  m_pZrAccountPage = nullptr;
  m_pContainer.reset();
}

BOOL CAccountPageProxy::Create(IPwFrame* pParent, IVideoStoreCallBack* pOwner) {
  m_bUseNativePage = GetConfigInt(L"TestSetting", L"UseOldAccountPage", 0, 0) != 0 ||
                             GetConfigInt(L"Zr", L"UseOldAccountPage", 0, 0) != 0
                         ? TRUE
                         : FALSE;
  if (m_bUseNativePage) {
    if (!m_pContainer) m_pContainer = MakeAccountPageContainer();
    // No container can be made yet: nothing was created.
    if (!m_pContainer) return FALSE;
    return m_pContainer->Create(pParent, pOwner);
  }
  if (!m_pZrStoreModel) return FALSE;
  if ((m_pContainer && m_pContainer->HasFrameElement()) || (m_pZrAccountPage && m_pZrAccountPage->IsCreated()))
    return FALSE;
  const BOOL bCreated = m_pZrStoreModel->CreateAccountPage(pParent);
  m_pZrAccountPage = m_pZrStoreModel->GetAccountPage();
  return bCreated;
}

IExhibitionObject* CAccountPageProxy::GetExhibitionObject() {
  if (m_pContainer) return m_pContainer->GetExhibitionObject();
  if (m_pZrAccountPage) return m_pZrAccountPage->GetExhibitionObject();
  return nullptr;
}

void CAccountPageProxy::GetChannelPageID(CString& strID) {
  strID.Empty();
  if (m_pContainer)
    strID = m_pContainer->GetChannelPageID();
  else if (m_pZrAccountPage)
    m_pZrAccountPage->GetChannelPageID(strID);
}

void CAccountPageProxy::GetFromChannelPageID(CString& strID) {
  strID.Empty();
  if (m_pContainer)
    strID = m_pContainer->GetFromChannelPageID();
  else if (m_pZrAccountPage)
    m_pZrAccountPage->GetFromChannelPageID(strID);
}

void CAccountPageProxy::SetFromChannelPageID(const CString& strID) {
  if (m_pContainer)
    m_pContainer->SetFromChannelPageID(strID);
  else if (m_pZrAccountPage)
    m_pZrAccountPage->SetFromChannelPageID(strID);
}

BOOL CAccountPageProxy::IsCreated() {
  if (m_pContainer) return m_pContainer->HasFrameElement();
  if (m_pZrAccountPage) return m_pZrAccountPage->IsCreated();
  return FALSE;
}

BOOL CAccountPageProxy::IsShown() {
  if (m_pContainer) return m_pContainer->IsShown();
  if (m_pZrAccountPage) return m_pZrAccountPage->IsShown();
  return FALSE;
}

void CAccountPageProxy::Show(int nCmd) {
  if (m_pContainer)
    m_pContainer->Show(nCmd);
  else if (m_pZrAccountPage)
    m_pZrAccountPage->Show(nCmd);
}

void CAccountPageProxy::OnHide() {
  if (m_pContainer)
    m_pContainer->OnHide();
  else if (m_pZrAccountPage)
    m_pZrAccountPage->OnHide();
}

long CAccountPageProxy::Open(LPCWSTR pszAccountId, int nMode, int nValue) {
  if (m_pContainer) return m_pContainer->OpenAccountPage(pszAccountId);
  if (m_pZrAccountPage) return m_pZrAccountPage->Open(pszAccountId, nMode, nValue);
  return 0;
}

void CAccountPageProxy::RefreshPage() {
  if (m_pContainer)
    m_pContainer->RefreshPage();
  else if (m_pZrAccountPage)
    m_pZrAccountPage->RefreshPage();
}
