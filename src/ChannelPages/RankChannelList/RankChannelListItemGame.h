#pragma once
// The row of a game rank list (item type 2): poster with the rank badge,
// title, the creator's avatar, nickname and subscribe button, with the
// follow and download buttons of the base row.
#include <memory>

#include "ClientServices/LoginAndSubscription.h"
#include "ClientServices/PicDownloadMgr.h"
#include "HostEvents/SubscriptionMgrEvent.h"
#include "ChannelPages/RankChannelList/RankChannelListItem.h"
#include "CustomControls/LxEllipseImageStatic.h"

namespace ui {
class UIRankChannelListPage_GameItem;
}

// The creator account a record names: "_vh_info", else "upload_kiro".
CComBSTR GetRankItemAccountId(IRkData* pItem);

class CRankChannelListItem_Game : public CRankChannelListItem,
                                  public IPicDownloadMgrCallback,
                                  public CSubscriptionMgrEvent {
 public:
  CRankChannelListItem_Game();
  ~CRankChannelListItem_Game() override;
  // Nothing here: the base destructor undoes the base's part.
  void Destroy() override {}

  int Create(IPwElement* pParent, IRankChannelListPageCallback* pCallback, int nItemType) override;
  void SetItemData(IRkData* pItem, int nItemType, int nIndex, IChannelPageCallBack* pChannelPage) override;
  void OnLoginChange(int nLoginStatus) override;
  void OnPicDownloadFinished(CPicDownloadMgr* pMgr) override;

  // CSubscriptionMgrEvent
  void OnSubscription(BSTR bstrId, LONG lError) override;
  void OnUnSubscription(BSTR bstrId, LONG lError) override;
  void OnCheckSubscription(BSTR bstrId, LONG lError, LONG lState) override;

  const CComBSTR& GetAccountId() const { return m_bstrAccountId; }
  ILxEllipseImageStatic* GetRoundAvatar() const { return m_spRoundAvatar; }

 protected:
  void UpdateItem(CComPtr<IRkData> spItem, int nIndex) override;

 private:
  void OnHeadIconClick(IRkData* pData);
  void OnSubscribeButtonClick(IRkData* pData);
  void OnSubscribeButtonHover(IRkData* pData);
  void ShowHeadIcon(const CComBSTR& bstrPath);
  void EnsureSubscriptionMgr();
  void RefreshSubscribeState();
  void SetSubscribeChecked(BOOL bChecked);
  void SetSubscribeCaptionColors(BOOL bChecked);
  bool IsOwnSubscriptionAnswer(BSTR bstrId, LONG lError) const;
  static CComBSTR PosterUrl(IRkData* pItem);
  static CComBSTR AvatarUrl(IRkData* pItem);

  CPwEventListenerHelper<CRankChannelListItem_Game> m_gameEvents;
  std::unique_ptr<CPicDownloadMgr> m_pPosterMgr, m_pAvatarMgr;
  CJtPwImageStatic m_headicon;
  CJtPwButton m_btnSubscribe;
  CComPtr<IUnknown> m_spSubscriptionMgr;
  std::unique_ptr<CLoginAndSubscription> m_pLoginAndSubscription;
  CComPtr<ILxEllipseImageStatic> m_spRoundAvatar;
  CComBSTR m_bstrAccountId;
  // What the subscription answers last showed (a two-state click flips the
  // look, which is put back until the answer).
  BOOL m_bSubscribeChecked = FALSE;
  std::shared_ptr<ui::UIRankChannelListPage_GameItem> m_spLayout;
};
