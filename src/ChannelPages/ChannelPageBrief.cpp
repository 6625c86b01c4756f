// The channel page's video brief window: what it hands the host's brief
// window for an item of an outside site and for the store's own videos, and
// when it closes the window.
#include <functional>
#include "com/ModuleNames.h"
#include "ChannelData/ColumnModes.h"

#include "basalt/RkData.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ledger/Business.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "mivomain/VideoBriefWnd.h"
#include "mivomain/WatchRecordService.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ChannelPages/ChannelPage.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ColumnSupport/ChannelPageReports.h"
#include "ChannelData/ItemPosterPickers.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "PosterCards/MovieTemplate.h"
#include "Records/RkRecord.h"

namespace {


// The program's one click and source report builder; every value is encoded.
// Without a page name of its own the report names the page by its id.
CString BuildPageItemReport(IRkData* pItem, int nKind, const CString& strScene, const CString& strPageId) {
  CString strReport;
  BuildItemReport(pItem, nKind, strScene, strPageId, strReport, CString(), CString(), CString());
  return strReport;
}

CChannelPage::ItemReportBuilder& Builder() {
  static CChannelPage::ItemReportBuilder s_builder = BuildPageItemReport;
  return s_builder;
}

}  // namespace

CChannelPage::ItemReportBuilder CChannelPage::SetItemReportBuilder(ItemReportBuilder builder) {
  ItemReportBuilder old = std::move(Builder());
  Builder() = std::move(builder);
  return old;
}

CString CChannelPage::_BuildItemReport(IRkData* pItem, int nKind) {
  return Builder() ? Builder()(pItem, nKind, L"CHANNELPAGE", m_strChannelPageID) : CString();
}

BOOL CChannelPage::_EnsureVideoBriefWnd() {
  if (!m_pVideoBriefWnd)
    FileCoCreateInstance(kMivoMainModuleName, CLSID_VideoBriefWnd, nullptr, CLSCTX_ALL, __uuidof(IVideoBriefWnd),
                         reinterpret_cast<void**>(&m_pVideoBriefWnd.p));
  return m_pVideoBriefWnd ? TRUE : FALSE;
}

void CChannelPage::_ShowOutsideVideoBriefWnd(const RECT& rcItem, BOOL bFlag, IRkData* pItem) {
  if (!_EnsureVideoBriefWnd() || !pItem || !m_spChannelScrollView) return;
  RECT rcView{};
  m_spChannelScrollView->GetScreenRect(&rcView);
  const LONG h = rcItem.bottom - rcItem.top;
  if (rcView.top - rcItem.top > h / 2 || rcItem.bottom - rcView.bottom > h / 2) return;
  m_pVideoBriefWnd->SetAnchorElement(m_spChannelScrollView);
  CComBSTR bstrId(rk_record::Text(pItem, L"column_id").str());
  if (bstrId.Length() == 0) bstrId = rk_record::Text(pItem, L"lid").str();
  CComBSTR bstrPicture;
  GetItemPictureUrl(pItem, bstrPicture, TRUE, 0);
  if (bstrPicture.Length() == 0) GetItemPosterUrl(pItem, bstrPicture, bFlag == 1, 1);
  if (!bstrPicture.m_str) bstrPicture = L"";
  m_pVideoBriefWnd->ShowForOutsideItem(rcItem, bstrId, CComBSTR(rk_record::Text(pItem, L"title").str()), CComBSTR(rk_record::Text(pItem, L"playsite_url").str()),
                                        CComBSTR(rk_record::Text(pItem, L"description").str()), bstrPicture,
                                        CComBSTR(rk_record::Text(pItem, L"playsite_name").str()), CComBSTR(rk_record::Text(pItem, L"playsite_icon").str()));
}

void CChannelPage::_ShowVideoBriefWndForItem(IPwElement* pElement, BOOL bFlag, IRkData* pItem) {
  if (!_EnsureVideoBriefWnd() || !pItem || !pElement || !m_spChannelScrollView) return;
  RECT rcCard{}, rcView{};
  pElement->GetScreenRect(&rcCard);
  m_spChannelScrollView->GetScreenRect(&rcView);
  const LONG h = rcCard.bottom - rcCard.top;
  const LONG nSlack = bFlag == 1 ? 0 : h * 30 / 100;
  if (rcCard.top < rcView.top - nSlack || rcCard.bottom > rcView.bottom + nSlack) return;
  m_pVideoBriefWnd->SetAnchorElement(m_spChannelScrollView);
  CComBSTR bstrCid(rk_record::Text(pItem, L"cid").str()), bstrVid(rk_record::Text(pItem, L"vid").str()),
           bstrAlbum = rk_record::Text(pItem, L"album_id").str();
  if (bstrVid.Length() == 0 && rk_record::Text(pItem, L"_type") == L"cid_vid")
    bstrVid = rk_record::Text(pItem, L"cid_vid").str();
  CComBSTR bstrReason(rk_record::Text(pItem, L"_rec_report_reason").str()), bstrRecItem(rk_record::Text(pItem, L"_rec_item_id").str());
  // The tab text is outside text: it goes into the query encoded.
  CString strReport = _BuildItemReport(pItem, 2);
  CString strTail;
  strTail.Format(L"&is_channel_list_module=%d&cur_tab_text=%s", m_bIsShowingChannelList ? 1 : 0,
                 base::FormUrlEncode(m_strCurTabText.GetString()).GetString());
  strReport += strTail;
  AppendItemReport(pItem, strReport);
  const CString strSource = _BuildItemReport(pItem, 3);
  Kiro_SetSourceInfo(strSource.GetString());
  if (bstrCid.Length() == 0 && bstrVid.Length() == 0 && bstrAlbum.Length() == 0) return;
  m_pVideoBriefWnd->SetSourceInfo(CComBSTR(strSource.GetString()));
  if (bstrCid.Length() > 0) {
    CComBSTR bstrIgnore;
    GetItemCommonAttribute(pItem, bstrIgnore, L"officia_ignore_vid", 0);
    if (bstrIgnore.m_str && CString(bstrIgnore.m_str) == L"1") bstrVid = L"";
  }
  m_pVideoBriefWnd->SetFromType(m_strChannelPageID == L"kvt" ? 14 : 1);
  m_pVideoBriefWnd->SetShowMode(4);
  m_pVideoBriefWnd->ShowForVideo(pElement, pItem, bstrCid, bstrVid, bstrReason, bstrRecItem, CComBSTR(L""),
                                  CComBSTR(strReport.GetString()));
}

void CChannelPage::OnShowVideoBriefWnd(IPwElement* pElement, IRkData* pItem, const CString& strStag, int emMode,
                                       IVideoBriefWndCallback* pCallback, int bFlag) {
  static const wchar_t* const kFn = L"CChannelPage::OnShowVideoBriefWnd";
  if (!_EnsureVideoBriefWnd()) return;
  if (emMode == 57 && bFlag) {
    BOOL bHeld = FALSE;
    m_pVideoBriefWnd->IsHeld(&bHeld);
    if (bHeld) return;
    BOOL bVisible = FALSE;
    m_pVideoBriefWnd->IsVisible(&bVisible);
    if (bVisible) return;
  }
  if (!IsWindowVisible(business::GetMivoDlgHwnd())) return;
  m_pVideoBriefWnd->Close(TRUE, FALSE);
  const LONG nKind = emMode == 56 ? 2 : emMode == 57 ? 3 : (IsItemAlbumStyle(pItem) ? 1 : 0);
  m_pVideoBriefWnd->SetStyle(nKind);
  m_pVideoBriefWnd->SetColumnCount(m_nLayoutColumnCount);
  m_strTopic.Format(L"channel.topic.%s.new", m_strChannelPageID.GetString());
  m_pVideoBriefWnd->SetStag(CComBSTR(m_strTopic.GetString()));
  m_pVideoBriefWnd->Reset(bFlag);
  BOOL bCanShow = TRUE;
  m_pVideoBriefWnd->CanShow(pItem, emMode, &bCanShow);
  if (!bCanShow) {
    KiroLogOutToFileW(L"", kLumenfoldModuleName, 1, __FILE__, __LINE__, kFn, L"[%s]异形图不显示浮层emMode=%d", kFn,
                      emMode);
    return;
  }
  if (!strStag.IsEmpty()) m_pVideoBriefWnd->SetStag(CComBSTR(strStag.GetString()));
  m_pVideoBriefWnd->SetCallback(pCallback);
  if (!pElement) return;
  if (!pItem) {
    m_pVideoBriefWnd->Close(TRUE, FALSE);
    return;
  }
  if (rk_record::Number(pItem, L"is_outside", 0) != 0) {
    RECT rcItem{};
    pElement->GetScreenRect(&rcItem);
    _ShowOutsideVideoBriefWnd(rcItem, emMode, pItem);
  } else {
    _ShowVideoBriefWndForItem(pElement, emMode, pItem);
  }
}

void CChannelPage::CloseVideoBriefWnd(int nFlag, int emColumnMode) {
  if (!m_pVideoBriefWnd) return;
  LONG nState = 0;
  m_pVideoBriefWnd->GetState(&nState);
  // The star-rank column keeps a brief window that is not showing for an item.
  if (nState != 3 && emColumnMode == kColumnModeRankStarRepresentative) return;
  m_pVideoBriefWnd->SetAnchorElement(nullptr);
  m_pVideoBriefWnd->SetEventOwner(nullptr);
  m_pVideoBriefWnd->Close(TRUE, TRUE);
}

void CChannelPage::CloseVideoBrief() {
  // While the channel list shows, its columns own the brief windows.
  if (m_bIsShowingChannelList)
    _ForEachChannelListColumn([](CColumnPanel* p) { p->CloseVideoBrief(TRUE); });
  else
    CloseVideoBriefWnd(1, 0);
}
