#pragma once
// CCycleImageRightChaseColumnPanel: the content of a column of mode 30 or
// 52, the right-chase carousel (CCycleImageRightChaseControls) with the
// place of the right panel at the right edge and of the floating web
// advertisement over both. Mode 30 runs the carousel alone, every other
// mode with its card area. The column writes the statistics tag and hands
// it the advertisement maker before Create.
#include <memory>

#include "com/ComPtr.h"
#include "com/String.h"
#include "Include/ColumnContentFrame.h"
#include "StoreCore/ColumnContentCallBacks.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "FocusImages/ColumnFloatAD.h"
#include "FocusImages/FloatADPanelHolder.h"
#include "FocusImages/TopRightPanel.h"

class CCycleImageRightChaseControls;
namespace ui {
class UICycleImageRightChaseColumnPanel;
}

// The column's height for n poster columns (4..8) in a column mode.
int GetRightChaseColumnHeight(int nColumnCount, int nColumnMode);

class CCycleImageRightChaseColumnPanel : public CColumnContentFrame,
                                         public IHotFilterPanelCallback,
                                         public IColumnPanelCallBack {
 public:
  static constexpr int kColumnModeRightChase = 30;
  static constexpr int kColumnModeRightChaseCards = 52;

  CCycleImageRightChaseColumnPanel();
  ~CCycleImageRightChaseColumnPanel() override;
  CCycleImageRightChaseColumnPanel(const CCycleImageRightChaseColumnPanel&) = delete;
  CCycleImageRightChaseColumnPanel& operator=(const CCycleImageRightChaseColumnPanel&) = delete;

  void SetStag(const CString& strStag) { m_strStag = strStag; }
  const CString& GetStag() const { return m_strStag; }
  void SetFloatADPanelMaker(FloatADPanelMaker maker) { m_floatAD.SetMaker(std::move(maker)); }
  // The three card lists at the right edge; without a maker the column runs
  // its carousel alone.
  void SetRightPanelMaker(TopRightPanelMaker maker) { m_rightPanelMaker = std::move(maker); }
  // The hosting column's provider, which the right panel hands its cards.
  void SetInformationProvider(IColumnPanelInformationProvider* pProvider) { m_pInformationProvider = pProvider; }

  // Builds the layout in the parent once, makes and binds the carousel and
  // tries the advertisement; FALSE without module data or when the
  // carousel fails.
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetChannelList(IRkData* pModule, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack);
  void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  // The right panel's cards are rebuilt (visible) or dropped / given back.
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce);
  void RecycleMovieTemplate() override;
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL) override { ResetMovieTemplate(bVisible, bForce); }

  // CColumnContentFrame
  void Layout(int nColumnCount) override;
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;
  BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;
  void OnSwitchChannelPage(BOOL bShow) override;
  void OnNetConnectionChanged(VARIANT_BOOL vbOnline) override;
  void Destroy() override;

  // IHotFilterPanelCallback
  void OnHotFilterButtonClick(const CString& strFilterName, const CString& strFilterId) override;

  // IColumnPanelCallBack: the advertisement shows or hides itself; the
  // visibility is the page's answer for this column's root.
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

  CCycleImageRightChaseControls* GetCarousel() const { return m_spCarousel.get(); }
  IFloatADPanel* GetFloatADPanel() const { return m_floatAD.Get(); }
  ITopRightPanelControls* GetRightPanel() const { return m_spRightPanel.get(); }

 private:
  BOOL _CreateRightChaseControls(int nLayoutMode);
  BOOL _CreateTopRightPanel();
  void _CreatePopFloatADPanel();
  int _ColumnMode() const;

  CString m_strStag;
  std::unique_ptr<CCycleImageRightChaseControls> m_spCarousel;
  CColumnFloatAD m_floatAD;
  CComPtr<IPwElement> m_spCarouselWrapper;  // "CycleImagePanelWrapper"
  CComPtr<IPwElement> m_spRightWrapper;     // "TopRightPanelWrapper"
  CComPtr<IPwElement> m_spColumnFrame;      // "CycleImageRightChaseColumnFrame"
  std::shared_ptr<ui::UICycleImageRightChaseColumnPanel> m_spLayout;
  TopRightPanelMaker m_rightPanelMaker;
  std::unique_ptr<ITopRightPanelControls> m_spRightPanel;
};
