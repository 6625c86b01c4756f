#pragma once
// The row of a TV rank list (item type 1): landscape poster with the rank
// badge of the first five places, title and secondary line; clicks, hover,
// follow and download are the base row's.
#include <memory>

#include "ClientServices/PicDownloadMgr.h"
#include "ChannelPages/RankChannelList/RankChannelListItem.h"

namespace ui {
class UIRankChannelListPage_TvItem;
}

class CRankChannelListItem_Tv : public CRankChannelListItem, public IPicDownloadMgrCallback {
 public:
  CRankChannelListItem_Tv();
  ~CRankChannelListItem_Tv() override;

  int Create(IPwElement* pParent, IRankChannelListPageCallback* pCallback, int nItemType) override;
  void OnPicDownloadFinished(CPicDownloadMgr* pMgr) override;

  // The poster address of a record: landscape, fixed-size pickers first.
  static CComBSTR PosterUrl(IRkData* pItem);

 protected:
  void UpdateItem(CComPtr<IRkData> spItem, int nIndex) override;

 private:
  std::unique_ptr<CPicDownloadMgr> m_pPosterMgr;
  std::shared_ptr<ui::UIRankChannelListPage_TvItem> m_spLayout;
};
