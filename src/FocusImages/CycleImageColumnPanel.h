#pragma once
// CCycleImageColumnPanel: the content of a column of mode 1, a picture
// carousel (CCycleImageControls) filling the column, with a place for the
// floating web advertisement over it. The column writes the statistics tag
// and hands it the advertisement maker before Create; its page shows and
// hides it, a pooled column lets it go and binds it again.
#include <memory>

#include "com/ComPtr.h"
#include "com/String.h"
#include "Include/ColumnContentFrame.h"
#include "StoreCore/ColumnContentCallBacks.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "FocusImages/ColumnFloatAD.h"
#include "FocusImages/FloatADPanelHolder.h"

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

class CCycleImageColumnPanel : public CColumnContentFrame,
                               public IHotFilterPanelCallback,
                               public IColumnPanelCallBack {
 public:
  CCycleImageColumnPanel();
  ~CCycleImageColumnPanel() override;
  CCycleImageColumnPanel(const CCycleImageColumnPanel&) = delete;
  CCycleImageColumnPanel& operator=(const CCycleImageColumnPanel&) = delete;

  void SetStag(const CString& strStag) { m_strStag = strStag; }
  const CString& GetStag() const { return m_strStag; }
  void SetFloatADPanelMaker(FloatADPanelMaker maker) { m_floatAD.SetMaker(std::move(maker)); }

  // Builds the layout in the parent once, makes and fills the carousel and
  // tries the advertisement; FALSE without module data or when the
  // carousel fails.
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  // Binds the column to new module data: the carousel gets child 0 of its
  // entry 0.
  BOOL ResetChannelList(IRkData* pModule, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack);
  void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);

  // CColumnContentFrame
  void Layout(int nColumnCount) override;
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;
  void OnSwitchChannelPage(BOOL bShow) override;
  void Destroy() override;

  // IHotFilterPanelCallback
  void OnHotFilterButtonClick(const CString& strFilterName, const CString& strFilterId) override;

  // IColumnPanelCallBack: the advertisement shows or hides itself; the
  // column's own values are answered, the rest as the interface's defaults.
  void OnShowColumnPanel(BOOL bShow) override;
  BOOL QueryColumnPanelIsInVisibleArea() override;
  BOOL ReloadColumnData(int, IRkData*, BOOL) override { return FALSE; }
  int GetColumnTemplateMode() override { return 0; }
  CString GetColumnName() override { return CString(); }
  BOOL IsColumnLoading() override { return FALSE; }
  LONG GetColumnIndex() override { return m_lColumnIndex; }
  CString GetChannelPageID() override { return m_strChannelPageID; }
  int GetRowCount() override { return 0; }
  int GetColumnCount() override { return m_nColumnCount; }
  BOOL IsColumnShown() override { return FALSE; }
  BOOL OnIsInVisibleArea() override { return FALSE; }
  int GetColumnHeight() override { return 0; }
  void SetColumnIndex(LONG) override {}

  CCycleImageControls* GetCarousel() const { return m_spCarousel.get(); }
  IFloatADPanel* GetFloatADPanel() const { return m_floatAD.Get(); }
  BOOL IsPopFloatADCreated() const { return m_floatAD.IsCreated(); }

 private:
  // Entry i of the module data, or its child 0 without bEntry; no reference.
  IRkData* _GetSubItem(int nIndex, BOOL bEntry) const;
  BOOL _CreateCycleImageControls();
  void _CreatePopFloatADPanel();
  void _SizeRoot();

  CString m_strStag;
  std::unique_ptr<CCycleImageControls> m_spCarousel;
  CColumnFloatAD m_floatAD;
  CComPtr<IPwElement> m_spCarouselWrapper;
  std::shared_ptr<ui::UICycleImageColumnPanel> m_spLayout;
};
