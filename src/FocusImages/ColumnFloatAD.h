#pragma once
// CColumnFloatAD: the floating advertisement of a carousel column, as the
// cycle-image and right-chase columns hold it: made once while the column's
// page is the current tab (and the page shows the board), in the column's
// "PopFloatADPanelWrapper"; hidden and deleted on the next turn of the UI
// loop when the column hides or loses its page. UI thread only.
#include <functional>
#include <memory>

#include "FocusImages/FloatADPanelHolder.h"

class CColumnFloatAD {
 public:
  void SetMaker(FloatADPanelMaker maker) { m_maker = std::move(maker); }
  IFloatADPanel* Get() const { return m_spPanel.get(); }
  BOOL IsCreated() const { return m_bPopFloatADCreated; }

  // pRoot: the column's root. fnMaking runs once the gates passed, before
  // the panel is made.
  void Create(IPwElement* pRoot, IColumnPanelCallBack* pOwner, const CString& strChannelPageID,
              const std::function<void()>& fnMaking = {});
  void OnSwitchChannelPage(BOOL bShow);
  // With a column callback the panel keeps calling pOwner; a pooled one
  // (no column) calls nobody until it is bound again.
  void ReleaseParent(IColumnPanelCallBack* pColumnCallBack, IColumnPanelCallBack* pOwner);
  // Shown: its wrapper shows; hidden: the wrapper hides and the panel goes.
  void OnShowColumnPanel(IPwElement* pRoot, BOOL bShow);
  // Torn down now.
  void Destroy();
  // Let go of: the panel is torn down as its holder is deleted.
  void Drop() { m_spPanel.reset(); }

  static CComPtr<IPwElement> FindWrapper(IPwElement* pRoot);

 private:
  // The panel may be inside its own call: it goes on the next turn.
  void _HideAndDropLater(IPwElement* pRoot);

  FloatADPanelMaker m_maker;
  std::shared_ptr<IFloatADPanel> m_spPanel;
  BOOL m_bPopFloatADCreated = FALSE;
};
