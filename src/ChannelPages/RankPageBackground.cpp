#include "ChannelPages/RankPageBackground.h"

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "Include/ChannelDataLookups.h"

bool IsChannelShowRankPageBg(const CString& strChannelPageID) {
  return ChannelAttribute(strChannelPageID, L"showRankPageBg") == L"1";
}
