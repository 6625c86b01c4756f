/*
 * Forwards the host's calls to a shared panel, one short method per call. The panel pointer is set
 * in a constructor and cleared by Destroy, after which the object stays inert: booleans answer
 * FALSE, pointers null, numbers 0, and output strings come back empty. Strings that the panel
 * wants as BSTR are copied here first, and the copies end with the call.
 */
#include "StorePanel/VideoStoreModel.h"

#include "PwWrapper/JtPwText.h"
#include "StorePanel/VideoStorePanel.h"

CVideoStoreModel::CVideoStoreModel() : m_spPanel(GetVideoStorePanel()) {}

CVideoStoreModel::CVideoStoreModel(std::shared_ptr<CVideoStorePanel> spPanel) : m_spPanel(std::move(spPanel)) {}

// Shuts the panel down only if Destroy has not done so already, since Destroy clears the pointer.
// Other holders may keep the panel object alive beyond this point.
CVideoStoreModel::~CVideoStoreModel() {
  if (m_spPanel) m_spPanel->Destroy();
  m_spPanel.reset();
}

// After Destroy this answers FALSE for good, because nothing here fetches the panel again.
BOOL CVideoStoreModel::Create(IPwElement* pParent, IVideoStoreHostCallBack* pCallback) {
  return m_spPanel ? m_spPanel->Create(pParent, pCallback) : FALSE;
}

BOOL CVideoStoreModel::IsCreated() { return m_spPanel ? m_spPanel->IsCreated() : FALSE; }

BOOL CVideoStoreModel::IsShown() { return m_spPanel ? m_spPanel->IsPanelShown() : FALSE; }

// Shuts the panel down at once instead of waiting for the last reference to go; a second call
// finds null and returns.
void CVideoStoreModel::Destroy() {
  if (!m_spPanel) return;
  m_spPanel->Destroy();
  // The panel lives on until its last holder lets go.
  m_spPanel.reset();
}

void CVideoStoreModel::SelectTabByName(LPCWSTR lpszChannelID, LPCWSTR lpszExt1, LPCWSTR lpszExt2) {
  if (!m_spPanel) return;
  // The BSTR copies are freed when this method returns, so the panel has to copy whatever it
  // keeps.
  CComBSTR bstrID = CopyPwText(lpszChannelID), bstrExt1 = CopyPwText(lpszExt1), bstrExt2 = CopyPwText(lpszExt2);
  m_spPanel->SelectTabByName(bstrID, bstrExt1, bstrExt2, 1);
}

void CVideoStoreModel::OpenChannelList(LPCWSTR lpszName, LPCWSTR lpszFilterName, LPCWSTR lpszFilterValue,
                                       LPCWSTR lpszFilterKey, LPCWSTR lpszValue, LPCWSTR lpszIndex) {
  if (!m_spPanel) return;
  // The panel takes pointers to BSTRs. These point at the local copies, so a string written back
  // through them would not reach the host's arguments.
  CComBSTR bstrName = CopyPwText(lpszName), bstrFilterName = CopyPwText(lpszFilterName),
           bstrFilterValue = CopyPwText(lpszFilterValue), bstrFilterKey = CopyPwText(lpszFilterKey),
           bstrValue = CopyPwText(lpszValue), bstrIndex = CopyPwText(lpszIndex);
  m_spPanel->OpenChannelList(&bstrName.m_str, &bstrFilterName.m_str, &bstrFilterValue.m_str, &bstrFilterKey.m_str,
                             &bstrValue.m_str, &bstrIndex.m_str);
}

BOOL CVideoStoreModel::IsCurChannelListPageVisible() {
  return m_spPanel ? m_spPanel->IsCurChannelListPageVisible() : FALSE;
}

void CVideoStoreModel::GetCurChannelID(CString& strChannelID) {
  // The string is emptied without a panel, so the caller cannot mistake its old content for an
  // answer.
  if (m_spPanel)
    m_spPanel->GetCurChannelID(strChannelID);
  else
    strChannelID.Empty();
}

void CVideoStoreModel::GetCurTabKey(CString& strTabKey) {
  if (m_spPanel)
    m_spPanel->GetCurTabKey(strTabKey);
  else
    strTabKey.Empty();
}

void CVideoStoreModel::RefreshTabBubblePos() {
  if (m_spPanel) m_spPanel->RefreshTabBubblePos();
}

void CVideoStoreModel::SetTabListWidth(int nWndWidth, int nReserved) {
  if (m_spPanel) m_spPanel->SetTabListWidth(nWndWidth, nReserved);
}

void CVideoStoreModel::ShowTabBubble(BOOL bShow) {
  if (m_spPanel) m_spPanel->ShowTabBubble(bShow);
}

void CVideoStoreModel::HideCurrentContent() {
  if (m_spPanel) m_spPanel->_HideCurrentContent();
}

void CVideoStoreModel::SetTabListItemSelected(BOOL bSelected) {
  if (m_spPanel) m_spPanel->SetTabListItemSelected(bSelected);
}

IPwFrame* CVideoStoreModel::GetPanelElement() { return m_spPanel ? m_spPanel->GetPanelElement() : nullptr; }

IExhibitionObject* CVideoStoreModel::GetExhibitionObject() {
  return m_spPanel ? m_spPanel->GetExhibitionObject() : nullptr;
}

IExhibitionObject* CVideoStoreModel::GetAccountPageExhibitionObject() {
  return m_spPanel ? m_spPanel->GetAccountPageExhibitionObject() : nullptr;
}

void CVideoStoreModel::RefreshPage() {
  if (m_spPanel) m_spPanel->RefreshPage();
}

void CVideoStoreModel::UpdateTabListSelection(BOOL bHideSelection) {
  if (m_spPanel) m_spPanel->UpdateTabListSelection(bHideSelection);
}

void CVideoStoreModel::HideOverlayPages() {
  if (m_spPanel) m_spPanel->HideOverlayPages();
}

// 0 stands both for no panel and for a page value of 0; a caller cannot tell them apart here.
long CVideoStoreModel::GetCurPageReservedValue() { return m_spPanel ? m_spPanel->GetCurPageReservedValue() : 0; }

void CVideoStoreModel::OpenTagPage(LPCWSTR lpszAccountId, LPCWSTR lpszTagName) {
  if (m_spPanel) m_spPanel->OpenTagPage(lpszAccountId, lpszTagName);
}

void CVideoStoreModel::OpenNewFeedsTagPage(LPCWSTR lpszAccountId, LPCWSTR lpszTagName) {
  if (m_spPanel) m_spPanel->OpenNewFeedsTagPage(lpszAccountId, lpszTagName);
}

long CVideoStoreModel::OpenAccountPage(LPCWSTR lpszAccountId, int nMode, int nValue) {
  return m_spPanel ? m_spPanel->OpenAccountPage(lpszAccountId, nMode, nValue) : 0;
}

BOOL CVideoStoreModel::IsTagPageShown() { return m_spPanel ? m_spPanel->IsTagPageShown() : FALSE; }

BOOL CVideoStoreModel::IsNewFeedsTagPageShown() { return m_spPanel ? m_spPanel->IsNewFeedsTagPageShown() : FALSE; }

BOOL CVideoStoreModel::IsAccountPageShown() { return m_spPanel ? m_spPanel->IsAccountPageShown() : FALSE; }

// The 0 is constant and tells the caller nothing about whether a panel was there or a page was
// loaded.
long CVideoStoreModel::ForwardPreLoadChannelPage() {
  if (m_spPanel) m_spPanel->ForwardPreLoadChannelPage();
  return 0;
}

// Answers 0 in every case too; the argument 1 is fixed here, so the host has no say in it.
long CVideoStoreModel::RefreshTabList() {
  if (m_spPanel) m_spPanel->_RefreshTabList(1);
  return 0;
}

void CVideoStoreModel::HideTagPages(BOOL bHideAccountPage) {
  if (m_spPanel) m_spPanel->HideTagPages(bHideAccountPage);
}

BOOL CVideoStoreModel::IsCurPageDisableReturn() { return m_spPanel ? m_spPanel->IsCurPageDisableReturn() : FALSE; }

void CVideoStoreModel::SetTabListVipMode(BOOL bVip) {
  if (m_spPanel) m_spPanel->SetTabListVipMode(bVip);
}

void CVideoStoreModel::GoZrStoreHome() {
  if (m_spPanel) m_spPanel->GoZrStoreHome();
}
