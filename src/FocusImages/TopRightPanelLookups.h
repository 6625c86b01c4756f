#pragma once
// What the two right-hand panels share: the login state, the channel's
// recommend switch, a list of the column data, the removal of a grid.
// UI thread only.
#include <memory>

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"

class CMoviesControls;

namespace top_right {

// Asks a fresh login object; true only for state 3.
bool IsLoginStatusLogined();
// The channel's "column30_showRecommend" is "1".
bool IsChannelShowRecommend(const CString& strChannelPageID);
// Item 0 of entry nEntry of the column data, or null.
CComPtr<IRkData> SubList(IRkData* pModule, LONG nEntry);
void Show(IPwElement* p, bool bShow);
// Takes the grid's element out of pFrame, destroys the grid and drops it.
void DropGrid(std::shared_ptr<CMoviesControls>& sp, IPwElement* pFrame);

}  // namespace top_right
