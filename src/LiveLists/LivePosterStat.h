#pragma once
// The statistics of a click on a live row: the poster report (action 2) or
// the source-info text (3), sent as event 12. Action 2 also writes the
// source-info text into both out texts, for the play command.
#include "basalt/RkData.h"
#include "com/String.h"

namespace liveInterfaceHelper {

void OnStatisicPosterInfo(IRkData* pItem, int nAction, const CString& strChannelPageId, CString* pstrSourceInfo,
                          CString* pstrSourceInfo2);

}  // namespace liveInterfaceHelper
