#include "Filters/ChannelListControls.h"


#include "com/ModuleNames.h"
#include "mivobase/MivoBase.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "Records/RkRecord.h"
#include "StoreCore/VideoStorePanelLog.h"

CString CChannelListPageAnswers::GetChannelPageID() { return m_list.GetChannelPageID(); }

CString CChannelListPageAnswers::GetChannelId() const { return m_list.GetChannelId(); }

int CChannelListPageAnswers::GetScrollPos() {
  POINT pt{};
  if (IPwScrollView* p = m_list.GetScrollView()) p->GetScrollPos(&pt);
  return pt.y;
}

int CChannelListPageAnswers::GetVisibleBottom() {
  IPwScrollView* p = m_list.GetScrollView();
  if (!p) return 0;
  SIZE sz{};
  p->GetSize(&sz);
  return GetScrollPos() + sz.cy;
}

IPwElement* CChannelListPageAnswers::GetPageFrame() { return m_list.GetElement(); }

namespace {

bool IsHotFilterSeparator(wchar_t c) { return c == L';' || c == L' ' || c == L'+'; }

// The next token from p on; runs of separators count as one.
CString NextHotFilterToken(const wchar_t*& p) {
  while (*p && IsHotFilterSeparator(*p)) ++p;
  const wchar_t* const pStart = p;
  while (*p && !IsHotFilterSeparator(*p)) ++p;
  return CString(pStart, static_cast<int>(p - pStart));
}

}  // namespace

FilterMap CChannelListControls::ParseHotFilter(const wchar_t* szNames, const wchar_t* szIds) {
  FilterMap map;
  const wchar_t* pName = szNames ? szNames : L"";
  const wchar_t* pId = szIds ? szIds : L"";
  for (;;) {
    const CString strName = NextHotFilterToken(pName);
    const CString strId = NextHotFilterToken(pId);
    if (strName.IsEmpty() || strId.IsEmpty()) break;
    map[CComBSTR(strName.GetString())] = CComBSTR(strId.GetString());
  }
  return map;
}

int CChannelListControls::ColumnCountFromWidth(int nWidth) {
  const int n = nWidth / 200;
  if (n > 8) return 8;
  if (n <= 4) return 4;
  return n;
}

CString CChannelListControls::MakeBtnDisplayName(const CString& strButton, const FilterMap& names) {
  CString str = L"BtnDisplayName=" + strButton;
  for (const auto& [key, value] : names) {
    const wchar_t* szValue = value.m_str ? value.m_str : L"";
    if (wcscmp(szValue, L"全部") == 0) continue;
    str += L"_";
    str += key.m_str ? key.m_str : L"";
    str += L"=";
    str += szValue;
  }
  return str;
}

void CChannelListControls::SetColumnCountFromWidth(int nWidth) {
  const int n = ColumnCountFromWidth(nWidth);
  m_nListColumnCount = n;
  if (n == m_nLastColumnCount) return;
  m_nLastColumnCount = n;
  Layout(n);
}

void CChannelListControls::Layout(int nColumnCount) {
  if (nColumnCount <= 0) return;
  CColumnContentFrame::Layout(nColumnCount);
  if (m_spFilterOptionDockPanel) {
    SIZE sz{};
    m_spFilterOptionDockPanel->GetSize(&sz);
    m_spFilterOptionDockPanel->SetSize(nColumnCount * 200, sz.cy);
  }
}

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
