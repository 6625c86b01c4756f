#pragma once
// CCycleImageRightChaseColumnPanel: the content of a column of mode 30 or
// 52, the right-chase carousel (CCycleImageRightChaseControls) with the
// place of the right panel at the right edge and of the floating web
// advertisement over both. Mode 30 runs the carousel alone, every other
// mode with its card area. The column writes the statistics tag and hands
// it the advertisement maker before Create.
#include <memory>

#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "FocusImages/RightChaseColumnContent.h"
#include "FocusImages/TopRightPanelControls.h"

namespace ui {
class UICycleImageRightChaseColumnPanel;
}

// The column's height for n poster columns (4..8) in a column mode.
int GetRightChaseColumnHeight(int nColumnCount, int nColumnMode);

class CCycleImageRightChaseColumnPanel : public CRightChaseColumnContent<TopRightPanelControls>,
                                         public IColumnPanelInformationProvider {
 public:
  static constexpr int kColumnModeRightChase = 30;
  static constexpr int kColumnModeRightChaseCards = 52;

  CCycleImageRightChaseColumnPanel();
  ~CCycleImageRightChaseColumnPanel() override;
  CCycleImageRightChaseColumnPanel(const CCycleImageRightChaseColumnPanel&) = delete;
  CCycleImageRightChaseColumnPanel& operator=(const CCycleImageRightChaseColumnPanel&) = delete;

  // Builds the layout in the parent once, makes and binds the carousel and
  // tries the advertisement; FALSE without module data or when the
  // carousel fails.
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetChannelList(IRkData* pModule, int nColumnCount, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack) override;
  void ReleaseParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) override;
  // The right panel's cards are rebuilt (visible) or dropped / given back.
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce);
  void RecycleMovieTemplate() override;
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL, int) override { ResetMovieTemplate(bVisible, bForce); }

  // CColumnContentFrame
  void Layout(int nColumnCount) override;
  void Destroy() override;

  // IColumnPanelCallBack (and the provider's visibility question): the
  // page's answer for this column's root.
  BOOL QueryColumnPanelIsInVisibleArea() override;

  // IColumnPanelInformationProvider, which the right panel hands its cards:
  // the page's answers; zeros without one.
  RECT GetScrollPanelRect() override;
  RECT GetScrollViewRect() override;
  BOOL IsElementInVisibleArea(IPwElement* pElement) override;
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override;
  int GetReservedValue1() override;
  int GetReservedValue2() override;

 private:
  BOOL _CreateTopRightPanel();
  int _ColumnMode() const;

  // Kept while the panel lives; its deleter runs the layout's Destroy.
  std::shared_ptr<ui::UICycleImageRightChaseColumnPanel> m_spLayout;
};
