#pragma once
// The reload panel the two rank columns show in place of an empty list
// (ui::UIRankColumnEmptyPanel). Each column keeps the panel's root, its
// "btnReload", the layout object and its own listener helper; these
// functions work on them. The panel is built under the column frame the
// first time it is shown, then only shown or hidden. UI thread only.
#include <memory>

#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "UtilMsgEvt.h"

namespace ui {
class UIRankColumnEmptyPanel;
}
class IChannelPageCallBack;

namespace rank_reload_panel {

// Builds the layout under pFrame and keeps its root and button (null when
// the layout has none).
void BuildReloadPanel(IPwElement* pFrame, std::shared_ptr<ui::UIRankColumnEmptyPanel>& spLayout,
                      CComPtr<IPwElement>& spRoot, CComPtr<IPwElement>& spButton);

// Shows the panel (built on first need, its button's click going to
// pfnClick of the helper's owner) or hides it.
template <class Owner>
void ShowReloadPanel(IPwElement* pFrame, BOOL bShow, std::shared_ptr<ui::UIRankColumnEmptyPanel>& spLayout,
                     CComPtr<IPwElement>& spRoot, CComPtr<IPwElement>& spButton,
                     CPwEventListenerHelper<Owner>& eventHelper, void (Owner::*pfnClick)(IRkData*)) {
  if (bShow && !spRoot && pFrame) {
    BuildReloadPanel(pFrame, spLayout, spRoot, spButton);
    if (spButton) eventHelper.AddEventListener(spButton, PwEvent::Click, pfnClick);
  }
  if (spRoot) spRoot->SetHidden(bShow ? FALSE : TRUE);
}

// Gives a built panel a size of its own, its content centred in it;
// nothing before it was built.
void SizeReloadPanel(IPwElement* pRoot, int cx, int cy);

// Takes the root and the button out of their parents and releases them.
void RemoveReloadPanel(CComPtr<IPwElement>& spRoot, CComPtr<IPwElement>& spButton);

// The button's action: the page loads the column again, while the column
// has a page and an index.
void ReloadColumn(IChannelPageCallBack* pPageCallBack, LONG lColumnIndex);

}  // namespace rank_reload_panel
