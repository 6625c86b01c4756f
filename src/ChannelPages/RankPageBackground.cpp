#include "ChannelPages/RankPageBackground.h"

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "ChannelData/ChannelDataLookups.h"

bool IsChannelShowRankPageBg(const CString& strChannelPageID) {
  return ChannelAttribute(strChannelPageID, L"showRankPageBg") == L"1";
}
