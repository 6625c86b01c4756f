#pragma once
// CCycleImageColumnPanel: the content of a column of mode 1, a picture
// carousel (CCycleImageControls) filling the column, with a place for the
// floating web advertisement over it. The column writes the statistics tag
// and hands it the advertisement maker before Create; its page shows and
// hides it, a pooled column lets it go and binds it again.
#include <memory>

#include "com/ComPtr.h"
#include "com/String.h"
#include "FocusImages/CarouselColumnContent.h"

class CCycleImageControls;
namespace ui {
class UICycleImageColumnPanel;
}

// The channel's "hideKanBanAD" ("1": no floating advertisement over its
// carousels); empty without the channel record or the key.
CString GetChannelHideKanBanAD(const CString& strChannelPageID);

// Entry nIndex of a module record, or that entry's first child without
// bEntry; null when missing. No reference: the module keeps it alive.
IRkData* GetModuleSubItem(IRkData* pModule, int nIndex, BOOL bEntry);

class CCycleImageColumnPanel : public CRebindCarouselColumnContent {
 public:
  CCycleImageColumnPanel();
  ~CCycleImageColumnPanel() override;
  CCycleImageColumnPanel(const CCycleImageColumnPanel&) = delete;
  CCycleImageColumnPanel& operator=(const CCycleImageColumnPanel&) = delete;

  // Builds the layout in the parent once, makes and fills the carousel and
  // tries the advertisement; FALSE without module data or when the
  // carousel fails.
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  // Binds the column to new module data: the carousel gets child 0 of its
  // entry 0.
  BOOL ResetChannelList(IRkData* pModule, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack) override;
  void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) override;

  // CColumnContentFrame
  void Layout(int nColumnCount) override;
  void OnSwitchChannelPage(BOOL bShow) override;
  void Destroy() override;

  // IColumnPanelCallBack: the column's answer.
  BOOL QueryColumnPanelIsInVisibleArea() override;

  CCycleImageControls* GetCarousel() const { return m_spCarousel.get(); }
  BOOL IsPopFloatADCreated() const { return m_floatAD.IsCreated(); }

 private:
  // Entry i of the module data, or its child 0 without bEntry; no reference.
  IRkData* _GetSubItem(int nIndex, BOOL bEntry) const;
  BOOL _CreateCycleImageControls();
  void _CreatePopFloatADPanel();
  void _SizeRoot();

  std::unique_ptr<CCycleImageControls> m_spCarousel;
  CComPtr<IPwElement> m_spCarouselWrapper;
  std::shared_ptr<ui::UICycleImageColumnPanel> m_spLayout;
};
