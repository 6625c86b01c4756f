/*
 * Holds at most one floating advertisement panel for a column: Create makes it after the tab and
 * channel checks, page switches are passed on to it, and hiding the column or Destroy gives it up.
 */
#include "FocusImages/ColumnFloatAD.h"

#include "tallow/ClientInfo.h"
#include "FocusImages/CycleImageColumnPanel.h"

void CColumnFloatAD::Create(IPwElement* pRoot, IColumnPanelCallBack* pOwner, const CString& strChannelPageID,
                            const std::function<void()>& fnMaking) {
  if (m_bPopFloatADCreated) return;
  if (strChannelPageID != Kiro_GetVideoStoreTab()) return;
  if (GetChannelHideKanBanAD(strChannelPageID) == L"1") return;
  if (!pRoot) return;
  if (fnMaking) fnMaking();
  if (!m_spPanel && m_maker) {
    m_spPanel = m_maker();
    if (CComPtr<IPwElement> spWrapper = FindWrapper(pRoot); spWrapper && m_spPanel)
      m_spPanel->Create(spWrapper, pOwner, strChannelPageID);
  }
  // Set once the checks have passed, whether or not a panel came of it, and not reset when the
  // panel goes. A failed check returns earlier, so a later call tries again.
  m_bPopFloatADCreated = TRUE;
}

void CColumnFloatAD::OnSwitchChannelPage(BOOL bShow) {
  if (m_spPanel) m_spPanel->OnSwitchChannelPage(bShow);
}

void CColumnFloatAD::ReleaseParent(IColumnPanelCallBack* pColumnCallBack, IColumnPanelCallBack* pOwner) {
  if (m_spPanel) m_spPanel->ReleaseParent(pColumnCallBack ? pOwner : nullptr);
}

void CColumnFloatAD::OnShowColumnPanel(IPwElement* pRoot, BOOL bShow) {
  if (!m_spPanel) return;
  if (bShow) {
    if (CComPtr<IPwElement> spWrapper = FindWrapper(pRoot)) spWrapper->SetHidden(FALSE);
    return;
  }
  _HideAndDropLater(pRoot);
}

void CColumnFloatAD::Destroy() {
  if (!m_spPanel) return;
  m_spPanel->Destroy();
  m_spPanel.reset();
}

CComPtr<IPwElement> CColumnFloatAD::FindWrapper(IPwElement* pRoot) {
  CComPtr<IPwElement> sp;
  if (pRoot) pRoot->FindChild(L"PopFloatADPanelWrapper", &sp);
  return sp;
}

void CColumnFloatAD::_HideAndDropLater(IPwElement* pRoot) {
  if (CComPtr<IPwElement> spWrapper = FindWrapper(pRoot)) spWrapper->SetHidden(TRUE);
  // Moved out first, so m_spPanel is already empty if DestroyLater calls back, while the local
  // pointer keeps the panel alive through the call.
  std::shared_ptr<IFloatADPanel> spPanel = std::move(m_spPanel);
  spPanel->DestroyLater();
}
