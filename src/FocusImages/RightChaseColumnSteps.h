#pragma once
// Steps the two right-chase columns (mode 30/52 and the expandable mode 35)
// take the same way.
#include "FocusImages/ColumnFloatAD.h"
#include "FocusImages/CycleImageRightChaseControls.h"

class IChannelPageCallBack;
class IColumnPanelCallBack;
class IColumnPanelInformationProvider;

namespace right_chase_column {

// The carousel, the right panel (handing its cards pProvider) and the
// advertisement (calling pOwner) let go of the page and column, or take the
// new ones.
template <typename RightPanel>
void ReleaseParts(CCycleImageRightChaseControls* pCarousel, RightPanel* pRightPanel,
                  IColumnPanelInformationProvider* pProvider, CColumnFloatAD& floatAD, IPwElement* pRoot,
                  IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                  IColumnPanelCallBack* pOwner) {
  if (pCarousel) pCarousel->ReleaseParent(pPageCallBack, pColumnCallBack);
  if (pRightPanel) pRightPanel->ReleaseParent(pPageCallBack, pColumnCallBack, pProvider);
  floatAD.ReleaseParent(pRoot, pColumnCallBack, pOwner);
}

// After the column made its advertisement on a showing: the advertisement
// and the carousel follow the page switch.
inline void SwitchPageParts(CColumnFloatAD& floatAD, CCycleImageRightChaseControls* pCarousel, BOOL bShow) {
  floatAD.OnSwitchChannelPage(bShow);
  if (pCarousel) pCarousel->OnSwitchChannelPage(bShow);
}

}  // namespace right_chase_column
