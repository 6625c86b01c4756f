#include "ContentColumns/RankColumnReloadPanel.h"

#include <utility>

#include "ContentColumns/UIRankColumnEmptyPanel.h"

namespace {

void RemoveFromParent(CComPtr<IPwElement>& sp) {
  if (!sp) return;
  CComPtr<IPwElement> spParent;
  if (SUCCEEDED(sp->GetParent(&spParent)) && spParent) spParent->RemoveChild(sp);
  sp.Release();
}

}  // namespace

CRankColumnReloadPanel::CRankColumnReloadPanel(std::function<void()> onReload)
    : m_onReload(std::move(onReload)), m_eventHelper(this) {}

CRankColumnReloadPanel::~CRankColumnReloadPanel() { Destroy(); }

void CRankColumnReloadPanel::Show(IPwElement* pFrame, BOOL bShow) {
  if (bShow && !m_spRoot && pFrame) {
    m_spLayout = lx_meta::pw::MakeUIElement<ui::UIRankColumnEmptyPanel>();
    m_spLayout->Create(pFrame);
    m_spRoot = m_spLayout->GetRoot();
    m_spReloadButton = m_spLayout->Get(ui::UIRankColumnEmptyPanel::btnReload);
    if (m_spReloadButton)
      m_eventHelper.AddEventListener(m_spReloadButton, PwEvent::Click, &CRankColumnReloadPanel::OnReloadClick);
  }
  if (m_spRoot) m_spRoot->SetHidden(bShow ? FALSE : TRUE);
}

void CRankColumnReloadPanel::SetSize(int cx, int cy) {
  if (!m_spRoot) return;
  // A given size replaces the size of the content the layout starts with.
  m_spRoot->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
  m_spRoot->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
  m_spRoot->SetSize(cx, cy);
  // The picture, the line and the button stand in the middle of the room.
  CComPtr<IPwElement> spContent;
  if (SUCCEEDED(m_spRoot->GetChildAt(0, &spContent)) && spContent) spContent->SetAnchor(L"CENTER");
}

void CRankColumnReloadPanel::Destroy() {
  Unhook();
  RemoveElements();
}

void CRankColumnReloadPanel::Unhook() { m_eventHelper.RemoveAllListeners(); }

void CRankColumnReloadPanel::RemoveElements() {
  RemoveFromParent(m_spRoot);
  RemoveFromParent(m_spReloadButton);
}

void CRankColumnReloadPanel::OnReloadClick(IRkData*) {
  if (m_onReload) m_onReload();
}
