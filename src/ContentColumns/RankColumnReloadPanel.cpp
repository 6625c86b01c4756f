#include "ContentColumns/RankColumnReloadPanel.h"

#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ContentColumns/UIRankColumnEmptyPanel.h"
#include "UtilPw.h"

namespace rank_reload_panel {

void BuildReloadPanel(IPwElement* pFrame, std::shared_ptr<ui::UIRankColumnEmptyPanel>& spLayout,
                      CComPtr<IPwElement>& spRoot, CComPtr<IPwElement>& spButton) {
  spLayout = lx_meta::pw::MakeUIElement<ui::UIRankColumnEmptyPanel>();
  spLayout->Create(pFrame);
  spRoot = spLayout->GetRoot();
  spButton = spLayout->Get(ui::UIRankColumnEmptyPanel::btnReload);
}

void SizeReloadPanel(IPwElement* pRoot, int cx, int cy) {
  if (!pRoot) return;
  // A given size replaces the size of the content the layout starts with.
  pRoot->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
  pRoot->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
  pRoot->SetSize(cx, cy);
  // The picture, the line and the button stand in the middle of the room.
  CComPtr<IPwElement> spContent;
  if (SUCCEEDED(pRoot->GetChildAt(0, &spContent)) && spContent) spContent->SetAnchor(L"CENTER");
}

void RemoveReloadPanel(CComPtr<IPwElement>& spRoot, CComPtr<IPwElement>& spButton) {
  RemoveFromParentAndRelease(spRoot);
  RemoveFromParentAndRelease(spButton);
}

void ReloadColumn(IChannelPageCallBack* pPageCallBack, LONG lColumnIndex) {
  if (lColumnIndex >= 0 && pPageCallBack) pPageCallBack->ReloadColumnByIndex(lColumnIndex);
}

}  // namespace rank_reload_panel
