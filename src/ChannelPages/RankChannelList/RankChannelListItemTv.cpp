#include "ChannelPages/RankChannelList/RankChannelListItemTv.h"

#include "basalt/RkData.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ChannelData/ItemPosterPickers.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "scrivo/KiroLog.h"
#include "ChannelPages/RankChannelList/UIRankChannelListPage_TvItem.h"

CRankChannelListItem_Tv::CRankChannelListItem_Tv()
    : CRankChannelListItem(kRankItemTv), m_pPosterMgr(std::make_unique<CPicDownloadMgr>(this)) {}

CRankChannelListItem_Tv::~CRankChannelListItem_Tv() { m_pPosterMgr.reset(); }

int CRankChannelListItem_Tv::Create(IPwElement* pParent, IRankChannelListPageCallback* pCallback, int nItemType) {
  if (!pParent) return 0;
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIRankChannelListPage_TvItem>();
  m_spLayout->Create(pParent);
  if (!TakeRowFrame(m_spLayout->GetRoot())) {
    KiroLogOutToFileW(L"VideoStore", L"Lumenfold.dll", 1, "VideoStorePanel/RankChannelList", __LINE__,
                      L"CRankChannelListItem_Tv::Create", L"[%s][%d] 创建布局Item失败", L"CRankChannelListItem_Tv::Create",
                      31);
    return 0;
  }
  CRankChannelListItem::Create(pParent, pCallback, nItemType);
  return 1;
}

CComBSTR CRankChannelListItem_Tv::PosterUrl(IRkData* pItem) {
  CComBSTR bstrUrl;
  GetItemPosterUrl(pItem, bstrUrl, TRUE, TRUE);
  GetItemPictureUrl(pItem, bstrUrl, TRUE, 1);
  return bstrUrl;
}

void CRankChannelListItem_Tv::UpdateItem(CComPtr<IRkData> spItem, int nIndex) {
  CRankChannelListItem::UpdateItem(spItem, nIndex);
  if (!spItem) return;
  CComBSTR bstrTitle;
  GetItemTitle(spItem, bstrTitle, 0);
  if (bstrTitle.Length() > 0) {
    m_titletxt.SetText(bstrTitle);
    if (IPwStatic* p = m_titletxt.GetStatic()) p->SetToolTip(bstrTitle);
  }
  CComBSTR bstrSecond;
  GetItemUpdateText(spItem, bstrSecond, 0);
  if (bstrSecond.Length() > 0) {
    m_subtitletxt.SetText(bstrSecond);
    if (IPwStatic* p = m_subtitletxt.GetStatic()) p->SetToolTip(bstrSecond);
  }
  ShowRankBadge(m_rankpic, m_rankNum, nIndex);
  const CComBSTR bstrUrl = PosterUrl(spItem);
  if (bstrUrl.Length() > 0)
    m_pPosterMgr->RequestPic(bstrUrl, CComBSTR(L""), CComBSTR(L"@lumenkitres:videostorepanel\\RankPage\\default_big.svg"));
}

void CRankChannelListItem_Tv::OnPicDownloadFinished(CPicDownloadMgr* pMgr) {
  if (!pMgr || pMgr != m_pPosterMgr.get() || !m_spItem) return;
  const CComBSTR bstrUrl = PosterUrl(m_spItem);
  if (bstrUrl.Length() == 0) return;
  // A late answer for the poster of an earlier record is not shown.
  if (lx::com::BstrView(pMgr->GetPicUrl().m_str) != lx::com::BstrView(bstrUrl.m_str)) return;
  const CComBSTR bstrPath = pMgr->GetLocalPicPath();
  if (bstrPath.Length() > 0) m_imgMovie.SetImage(bstrPath);
}
