#pragma once
// The row of a TV rank list (item type 1): landscape poster with the rank
// badge of the first five places, title and secondary line; clicks, hover,
// follow and download are the base row's. The row binds holders of its own
// to the elements the base binds too: it fills its own, the base handles
// clicks and follow state through its.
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
  // Nothing here: the base destructor undoes the base's part.
  void Destroy() override {}

  int Create(IPwElement* pParent, IRankChannelListPageCallback* pCallback, int nItemType) override;
  void OnPicDownloadFinished(CPicDownloadMgr* pMgr) override;

  // The poster address of a record: landscape, fixed-size pickers first.
  static CComBSTR PosterUrl(IRkData* pItem);

 protected:
  void UpdateItem(CComPtr<IRkData> spItem, int nIndex) override;

 private:
  // No handler and no timer is ever set on these; they are emptied on destruction.
  CPwEventListenerHelper<CRankChannelListItem_Tv> m_rowEvents;
  CPwMessageListenerHelper<CRankChannelListItem_Tv> m_rowMessages;
  CRkTimerCallbackPtr<CRankChannelListItem_Tv> m_rowTimer;
  std::unique_ptr<CPicDownloadMgr> m_pPosterMgr;
  CJtPwStatic m_rowTitle, m_rowSubtitle;
  CJtPwImageStatic m_rowRankPic, m_rowPoster;
  CJtPwStatic m_rowRankNum;
  CJtPwButton m_rowAdd, m_rowDownload;
  std::shared_ptr<ui::UIRankChannelListPage_TvItem> m_spLayout;
};
