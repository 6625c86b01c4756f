#pragma once
// CRankColumnReloadPanel: the reload panel the two rank columns show in
// place of an empty list (ui::UIRankColumnEmptyPanel). Built under the
// column frame the first time it is shown, then only shown or hidden; its
// "btnReload" runs the owner's reload. UI thread only.
#include <functional>
#include <memory>

#include "com/ComPtr.h"
#include "pw/Pw.h"
#include "UtilMsgEvt.h"

namespace ui {
class UIRankColumnEmptyPanel;
}

class CRankColumnReloadPanel {
 public:
  explicit CRankColumnReloadPanel(std::function<void()> onReload);
  ~CRankColumnReloadPanel();
  CRankColumnReloadPanel(const CRankColumnReloadPanel&) = delete;
  CRankColumnReloadPanel& operator=(const CRankColumnReloadPanel&) = delete;

  // Shows (building it under pFrame on first need) or hides the panel.
  void Show(IPwElement* pFrame, BOOL bShow);
  // Sizes a built panel; nothing before it was built.
  void SetSize(int cx, int cy);
  // Unhooks the button and takes the panel out of the tree.
  void Destroy();
  // Destroy's two halves: the button's listener goes; the root and the
  // button leave their parents.
  void Unhook();
  void RemoveElements();

  IPwElement* GetRoot() const { return m_spRoot; }
  IPwElement* GetReloadButton() const { return m_spReloadButton; }

 private:
  void OnReloadClick(IRkData*);

  std::function<void()> m_onReload;
  std::shared_ptr<ui::UIRankColumnEmptyPanel> m_spLayout;
  CComPtr<IPwElement> m_spRoot;
  CComPtr<IPwElement> m_spReloadButton;
  CPwEventListenerHelper<CRankColumnReloadPanel> m_eventHelper;
};
