/*
 * Fills one row of the TV rank list with title, update text, rank badge and poster. Create builds
 * the layout and binds the controls, UpdateItem writes the texts and requests the poster, and
 * OnPicDownloadFinished shows it if the row's record still gives the same address. PosterUrl links
 * the last two steps, as both the request and the check take the address from it.
 */
#include "ChannelPages/RankChannelList/RankChannelListItemTv.h"

#include "basalt/RkData.h"
#include "basalt/RkTimer.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ChannelData/ItemPosterPickers.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "scrivo/KiroLog.h"
#include "ChannelPages/RankChannelList/UIRankChannelListPage_TvItem.h"

CRankChannelListItem_Tv::CRankChannelListItem_Tv()
    : CRankChannelListItem(kRankItemTv),
      m_rowEvents(this),
      m_rowMessages(this),
      m_rowTimer(this),
      m_pPosterMgr(std::make_unique<CPicDownloadMgr>(this)) {}

// The holders and the picture manager go after the layout, the base's
// destruction after them.
CRankChannelListItem_Tv::~CRankChannelListItem_Tv() {
  RkTimer::EraseTimerCallback(m_rowTimer.Get(), 0);
  m_rowEvents.RemoveAllListeners();
  m_rowMessages.RemoveAllListeners();
  m_spLayout.reset();
}

int CRankChannelListItem_Tv::Create(IPwElement* pParent, IRankChannelListPageCallback* pCallback, int nItemType) {
  if (!pParent) return 0;
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIRankChannelListPage_TvItem>();
  m_spLayout->Create(pParent);
  // The controls are looked up by name below the row's element, so nothing can be bound until the
  // layout's root has been taken over. On failure the caller gets 0 and the base's Create is not
  // run.
  if (!TakeRowFrame(m_spLayout->GetRoot())) {
    KiroLogOutToFileW(L"VideoStore", L"Lumenfold.dll", 1, "VideoStorePanel/RankChannelList", __LINE__,
                      L"CRankChannelListItem_Tv::Create", L"[%s][%d] 创建布局Item失败", L"CRankChannelListItem_Tv::Create",
                      31);
    return 0;
  }
  IPwElement* pRow = GetElement();
  m_rowTitle.Attach(pRow, L"titletxt");
  m_rowSubtitle.Attach(pRow, L"subtitletxt");
  m_rowRankPic.Attach(pRow, L"rankpic");
  m_rowRankNum.Attach(pRow, L"rankNum");
  m_rowPoster.Attach(pRow, L"imgMovie");
  m_rowAdd.Attach(pRow, L"btn_add");
  m_rowDownload.Attach(pRow, L"btn_download");
  CRankChannelListItem::Create(pParent, pCallback, nItemType);
  return 1;
}

CComBSTR CRankChannelListItem_Tv::PosterUrl(IRkData* pItem) {
  CComBSTR bstrUrl;
  GetItemPosterUrl(pItem, bstrUrl, TRUE, TRUE);
  // Works on the string the first picker was given, so the order of the two calls matters.
  GetItemPictureUrl(pItem, bstrUrl, TRUE, 1);
  return bstrUrl;
}

void CRankChannelListItem_Tv::UpdateItem(CComPtr<IRkData> spItem, int nIndex) {
  CRankChannelListItem::UpdateItem(spItem, nIndex);
  // The base has already seen the record at this point; a null one ends the update before any
  // control is touched.
  if (!spItem) return;
  CComBSTR bstrTitle;
  GetItemTitle(spItem, bstrTitle, 0);
  if (bstrTitle.Length() > 0) {
    m_rowTitle.SetText(bstrTitle);
    if (IPwStatic* p = m_rowTitle.GetStatic()) p->SetToolTip(bstrTitle);
  }
  CComBSTR bstrSecond;
  // The second line is the record's update text; when there is none, neither text nor tooltip is
  // set.
  GetItemUpdateText(spItem, bstrSecond, 0);
  if (bstrSecond.Length() > 0) {
    m_rowSubtitle.SetText(bstrSecond);
    if (IPwStatic* p = m_rowSubtitle.GetStatic()) p->SetToolTip(bstrSecond);
  }
  ShowRankBadge(m_rowRankPic, m_rowRankNum, nIndex);
  const CComBSTR bstrUrl = PosterUrl(spItem);
  if (bstrUrl.Length() > 0)
    m_pPosterMgr->RequestPic(bstrUrl, CComBSTR(L""), CComBSTR(L"@lumenkitres:videostorepanel\\RankPage\\default_big.svg"));
}

void CRankChannelListItem_Tv::OnPicDownloadFinished(CPicDownloadMgr* pMgr) {
  // Accepts only this row's own manager, and only while the row holds a record to compare the
  // address with.
  if (!pMgr || pMgr != m_pPosterMgr.get() || !m_spItem) return;
  const CComBSTR bstrUrl = PosterUrl(m_spItem);
  if (bstrUrl.Length() == 0) return;
  // A late answer for the poster of an earlier record is not shown.
  if (lx::com::BstrView(pMgr->GetPicUrl().m_str) != lx::com::BstrView(bstrUrl.m_str)) return;
  const CComBSTR bstrPath = pMgr->GetLocalPicPath();
  // A finished download without a local path leaves the picture unchanged.
  if (bstrPath.Length() > 0) m_rowPoster.SetImage(bstrPath);
}
