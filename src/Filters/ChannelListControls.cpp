#include "Filters/ChannelListControls.h"

#include "com/ModuleNames.h"
#include "mivobase/MivoBase.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "Records/RkRecord.h"
#include "StoreCore/VideoStorePanelLog.h"

BOOL CChannelListControls::Create(IPwElement* pParent, const CString& strChannelPageID, const CString& strText) {
  m_strText = strText;
  BindColumn(nullptr, strChannelPageID, m_nColumnCount, -1, m_pChannelPageCallBack, m_pColumnPanelCallBack, nullptr);
  return CreateContentFrame(pParent);
}

void CChannelListControls::CloseVideoBrief(BOOL) {
  ++m_nBriefCloses;
  if (!m_spBriefWnd) return;
  m_spBriefWnd->RegisterCallback(nullptr);
  m_spBriefWnd->SetAnchorElement(nullptr);
  m_spBriefWnd->Close(TRUE, TRUE);
}

void CChannelListControls::OnShowVideoBriefWnd(IPwElement* pCard, IRkData* pItem, int nCardMode) {
  if (!m_spBriefWnd)
    FileCoCreateInstance(kMivoMainModuleName, CLSID_VideoBriefWnd, nullptr, CLSCTX_ALL, __uuidof(IVideoBriefWnd),
                         reinterpret_cast<void**>(&m_spBriefWnd.p));
  if (!m_spBriefWnd) return;
  m_strBriefStag.Format(L"channel.list.%s.new", m_strChannelId.GetString());
  m_spBriefWnd->SetStag(CComBSTR(m_strBriefStag.GetString()));
  BOOL bCanShow = FALSE;
  m_spBriefWnd->CanShow(pItem, nCardMode, &bCanShow);
  if (!bCanShow) {
    LX_VSP_LOG(L"CChannelListControls::OnShowVideoBriefWnd", L"[%s]异形图不显示浮层emMode=%d", nCardMode);
    return;
  }
  if (!pCard) return;
  if (!pItem) {
    BOOL bVisible = FALSE;
    m_spBriefWnd->IsVisible(&bVisible);
    return;
  }
  ShowVideoBriefWnd(pCard, nCardMode, pItem);
}

void CChannelListControls::ShowVideoBriefWnd(IPwElement* pCard, int nCardMode, IRkData* pItem) {
  if (!pItem || !pCard || !m_spBriefWnd) return;
  RECT rcCard{}, rcView{};
  pCard->GetScreenRect(&rcCard);
  if (m_spScrollView) m_spScrollView->GetScreenRect(&rcView);
  if (nCardMode == 1) {
    if (rcView.top > rcCard.top || rcCard.bottom > rcView.bottom) return;
  } else {
    const LONG t = (30 * (rcCard.bottom - rcCard.top)) / 100;
    if (rcView.top - rcCard.top > t || rcCard.bottom - rcView.bottom > t) return;
  }
  m_spBriefWnd->SetAnchorElement(m_spScrollView);
  CComBSTR bstrCid(rk_record::Text(pItem, L"cid").str()), bstrVid(rk_record::Text(pItem, L"vid").str()),
      bstrReason(rk_record::Text(pItem, L"_rec_report_reason").str());
  CString strClick;
  BuildClickReport(pItem, 2, L"CHANNELPAGE", m_strChannelId, strClick, m_strBtnDisplayName, m_strChannelPageID,
                   CString());
  // The tab text is outside text: it goes into the query encoded.
  CString strTab;
  strTab.Format(L"&cur_tab_text=%s&cur_tab_index=%d", base::FormUrlEncode(m_strCurTabText.GetString()).GetString(),
                m_nCurTabIndex);
  strClick += strTab;
  CString strSource;
  BuildClickReport(pItem, 3, L"CHANNELPAGE", m_strChannelId, strSource, m_strBtnDisplayName, m_strChannelPageID,
                   CString());
  Kiro_SetSourceInfo(strSource.GetString());
  if (bstrCid.Length() == 0 && bstrVid.Length() == 0) return;
  m_spBriefWnd->Reset(0);
  m_spBriefWnd->SetSourceInfo(CComBSTR(strSource.GetString()));
  m_spBriefWnd->SetShowMode(4);
  m_spBriefWnd->ShowForVideo(pCard, pItem, bstrCid, bstrVid, bstrReason, CComBSTR(L""), CComBSTR(L""),
                             CComBSTR(strClick.GetString()));
}

void CChannelListControls::OnPageScrolling() {
  if (m_spBriefWnd) m_spBriefWnd->OnHostScrolling();
}

void CChannelListControls::OnPageScrollEnd() {
  CloseVideoBrief(0);
  if (m_spBriefWnd) m_spBriefWnd->OnHostScrollEnd();
}

void CChannelListControls::UpdateScrollBar(BOOL bKeep) {
  SIZE szView{}, szPanel{};
  if (m_spScrollView) m_spScrollView->GetSize(&szView);
  if (m_spScrollPanel) m_spScrollPanel->GetSize(&szPanel);
  if (!m_spScrollView) return;
  CComPtr<IPwScrollBar> spBar;
  m_spScrollView->GetScrollBar(&spBar);
  if (!spBar) return;
  if (szPanel.cy >= szView.cy)
    spBar->SetHidden(FALSE);
  else if (!bKeep && szPanel.cy != 0)
    spBar->SetHidden(TRUE);
}
