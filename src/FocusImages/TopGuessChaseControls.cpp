#include "FocusImages/TopGuessChaseControls.h"

#include <algorithm>
#include <memory>

#include "com/ModuleNames.h"
#include "FocusImages/GuessChasePaging.h"
#include "FocusImages/TopStripElements.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "PosterCards/MovieTemplate.h"
#include "pw/Pw.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/ColumnContentCallBacks.h"

namespace gcp = guess_chase_paging;

using top_strip::Child;
using top_strip::Count;
using top_strip::FindIn;

CTopGuessChaseControls::CTopGuessChaseControls(IGuessChaseControlCallback* pGuessChaseCallback)
    : m_pGuessChaseCallback(pGuessChaseCallback), m_eventHelper(this) {}

CTopGuessChaseControls::~CTopGuessChaseControls() {
  Destroy();
  m_pGuessChaseCallback = nullptr;
}

int CTopGuessChaseControls::Create(IPwElement* pParent, int nFlag, int nPageSize, int, IChannelPageCallBack* pPageCallBack,
                                   IColumnPanelCallBack* pColumnCallBack, LONG lOffsetIndex, int nColumnMode,
                                   int nMaxCardCount, int nTemplateType) {
  if (!CJtPwFrame::Create(pParent, RECT{})) return 0;
  m_pParentFrame = pParent;
  m_nPageSize = nPageSize;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_lOffsetIndex = lOffsetIndex;
  m_nColumnMode = nColumnMode;
  m_nMaxCardCount = nMaxCardCount;
  m_nTemplateType = nTemplateType;
  m_nFlag = nFlag;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  if (!m_strip.Build(GetElement(), m_eventHelper)) return 0;
  return ResetChannelList(m_nColumnIndex, -1, m_pChannelPageCallBack, m_pColumnPanelCallBack, nColumnMode, nPageSize,
                          nFlag, nTemplateType);
}

CComPtr<IRkData> CTopGuessChaseControls::_FindBoundList() const {
  IRkData* pNamed = GetDromelDataByName(CComBSTR(m_strChannelPageID.GetString()));
  CComPtr<IRkData> spEntry = Child(pNamed, 0);
  if (Count(spEntry) < 1) return nullptr;
  CComPtr<IRkData> spList = Child(spEntry, 0);
  if (Count(spList) == 1) return Child(spList, 0);
  return spList;
}

CComPtr<IRkData> CTopGuessChaseControls::_ItemAt(IRkData* pList, LONG lPos) {
  CComPtr<IRkData> spEntry = Child(pList, lPos);
  if (Count(spEntry) > 0) return Child(spEntry, 0);
  return spEntry;
}

int CTopGuessChaseControls::ResetChannelList(int nColumnIndex, LONG lOffsetIndex, IChannelPageCallBack* pPageCallBack,
                                             IColumnPanelCallBack* pColumnCallBack, int nColumnMode, int nPageSize,
                                             int nFlag, int nTemplateType) {
  static const wchar_t* const kFn = L"CTopGuessChaseControls::ResetChannelList";
  m_pColumnPanelCallBack = pColumnCallBack;
  m_nColumnMode = nColumnMode;
  m_nPageSize = nPageSize;
  m_nFlag = nFlag;
  m_nTemplateType = nTemplateType;
  m_pChannelPageCallBack = pPageCallBack;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  if (lOffsetIndex != -1) m_lOffsetIndex = lOffsetIndex;
  m_nColumnIndex = nColumnIndex;
  if (!m_pMovieListStackPanel) return 0;

  CComPtr<IRkData> spList = _FindBoundList();
  if (spList) {
    m_lMovieCnt = Count(spList);
    m_spDataList = spList;
  } else {
    m_spDataList.Release();
  }
  if (!spList || m_lMovieCnt == 0 || m_lMovieCnt <= m_lOffsetIndex) {
    top_strip::UnbindCards(m_vecMovieTemplate);
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/TopGuessChaseControls", __LINE__, kFn,
                      L"[%s]m_lMovieCnt=%d m_lOffsetIndex=%d", kFn, static_cast<int>(m_lMovieCnt),
                      static_cast<int>(m_lOffsetIndex));
    Layout(m_nPageSize);
    return 0;
  }
  if (m_pPrevButton) m_pPrevButton->SetEnabled(m_lOffsetIndex != 0);

  const top_strip::StripCardBinding binding{m_nTemplateType, m_pChannelPageCallBack, m_pColumnPanelCallBack,
                                            m_nColumnIndex, true};
  const auto fnItem = [this](LONG lPos) { return _ItemAt(m_spDataList, lPos); };
  if (m_vecMovieTemplate.empty()) {
    top_strip::MakeCards(m_vecMovieTemplate, m_pMovieListStackPanel, m_nMaxCardCount, binding, fnItem);
    if (!m_vecMovieTemplate.empty()) {
      m_nSelectedItem = 0;
      m_vecMovieTemplate.front()->Highlight(TRUE);
    }
  } else {
    top_strip::RebindCards(m_vecMovieTemplate, m_lOffsetIndex, binding, fnItem);
  }
  Layout(m_nPageSize);
  return 1;
}

void CTopGuessChaseControls::Layout(int nPageSize) {
  m_nPageSize = nPageSize;
  if (m_pMovieListStackPanel) m_pMovieListStackPanel->BeginUpdate();
  const SIZE size = top_strip::CardSize(m_nTemplateType);
  m_nCardWidth = size.cx;
  m_nCardHeight = size.cy;
  const LONG cxStrip = (m_nCardWidth + 20) * nPageSize + 20;
  SIZE sizeParent{};
  if (m_pParentFrame) m_pParentFrame->GetSize(&sizeParent);
  if (GetElement()) SetSize(sizeParent.cx, kStripHeight);
  if (m_pRootPanel) m_pRootPanel->SetSize(cxStrip, kStripHeight);
  if (m_pGuessChasingFrame) m_pGuessChasingFrame->SetSize(cxStrip, kStripHeight);
  if (m_pMovieListStackPanel) m_pMovieListStackPanel->SetSize(cxStrip, kListHeight);

  if (m_spDataList && m_nPageSize > 0) {
    const LONG c = m_lMovieCnt;
    const LONG n = m_nPageSize;
    const LONG lTotal = gcp::TotalPages(c, n);
    const LONG lPage = gcp::PageOfOffset(m_lOffsetIndex, n);
    const LONG lAligned = gcp::OffsetOfPage(lPage, n, c);
    if (lAligned != m_lOffsetIndex && lAligned >= 0) {
      ResetChannelList(m_nColumnIndex, lAligned, m_pChannelPageCallBack, m_pColumnPanelCallBack, m_nColumnMode,
                       m_nPageSize, 1, m_nTemplateType);
      HighlightItem(m_nSelectedItem, TRUE);
    }
    m_lOffsetIndex = std::max<LONG>(lAligned, 0);
    m_nCurPage = static_cast<int>(lPage);
    m_nTotalPage = static_cast<int>(lTotal);
    _SetButtonStates();
  }

  top_strip::PlaceCards(m_vecMovieTemplate, nPageSize, m_nCardWidth, m_nCardHeight);
  if (m_pMovieListStackPanel) m_pMovieListStackPanel->EndUpdate();
}

void CTopGuessChaseControls::_SetButtonStates() {
  if (m_pPrevButton) m_pPrevButton->SetEnabled(gcp::IsPrevEnabled(m_lOffsetIndex));
  if (m_pNextButton) m_pNextButton->SetEnabled(m_nCurPage != m_nTotalPage);
}

void CTopGuessChaseControls::_MoveTo(LONG lTarget) {
  const LONG n = m_nPageSize;
  m_lOffsetIndex = gcp::AlignOffset(lTarget, n, m_lMovieCnt);
  m_nCurPage = static_cast<int>(gcp::PageOfOffset(m_lOffsetIndex, n));
  m_nTotalPage = static_cast<int>(gcp::TotalPages(m_lMovieCnt, n));
  ResetChannelList(m_nColumnIndex, m_lOffsetIndex, m_pChannelPageCallBack, m_pColumnPanelCallBack, m_nColumnMode,
                   m_nPageSize, 1, m_nTemplateType);
  HighlightItem(m_nSelectedItem, TRUE);
}

void CTopGuessChaseControls::ReloadAtOffset(LONG lOffsetIndex) {
  if (!m_spDataList) return;
  _MoveTo(lOffsetIndex);
}

void CTopGuessChaseControls::HighlightItem(int nItemIndex, BOOL bHighlight) {
  // Page size plus one positions, but never past the cards there are.
  const size_t nPositions = std::min(m_vecMovieTemplate.size(), static_cast<size_t>(std::max(m_nPageSize + 1, 0)));
  for (size_t i = 0; i < nPositions; ++i) {
    CMovieTemplate* pCard = m_vecMovieTemplate[i].get();
    if (pCard->GetItemIndex() == nItemIndex)
      pCard->Highlight(bHighlight);
    else
      pCard->Unhighlight(TRUE);
  }
}

void CTopGuessChaseControls::_Report(LPCWSTR szLabel) { top_strip::ReportPagingClick(m_strChannelPageID, szLabel); }

void CTopGuessChaseControls::OnPrevButtonClick(LONG, IPwElement*, IRkData*) {
  _Report(L"上一页");
  if (!m_spDataList) return;
  _MoveTo(gcp::PrevTarget(m_lOffsetIndex, m_nPageSize, m_lMovieCnt));
  if (m_pGuessChaseCallback) m_pGuessChaseCallback->SetOffsetIndexOf(static_cast<int>(m_lOffsetIndex), 1);
}

void CTopGuessChaseControls::OnNextButtonClick(LONG, IPwElement*, IRkData*) {
  _Report(L"下一页");
  if (!m_spDataList) return;
  _MoveTo(gcp::NextTarget(m_lOffsetIndex, m_nPageSize, m_lMovieCnt));
  if (m_pGuessChaseCallback) m_pGuessChaseCallback->SetOffsetIndexOf(static_cast<int>(m_lOffsetIndex), 1);
}

void CTopGuessChaseControls::ForgetColumn(IGuessChaseControlCallback* pGuessChaseCallback,
                                          IColumnPanelCallBack* pColumnCallBack) {
  if (pGuessChaseCallback && m_pGuessChaseCallback == pGuessChaseCallback) m_pGuessChaseCallback = nullptr;
  if (!pColumnCallBack || m_pColumnPanelCallBack != pColumnCallBack) return;
  m_pColumnPanelCallBack = nullptr;
  // The cards are bound again without the column.
  if (m_spDataList)
    ResetChannelList(m_nColumnIndex, m_lOffsetIndex, m_pChannelPageCallBack, nullptr, m_nColumnMode, m_nPageSize, 1,
                     m_nTemplateType);
}

void CTopGuessChaseControls::Destroy() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  m_eventHelper.RemoveAllListeners();
  top_strip::DestroyCards(m_vecMovieTemplate);
  m_strip.RemoveAll();
  if (m_pParentFrame && GetElement()) m_pParentFrame->RemoveChild(GetElement());
  m_pParentFrame.Release();
  CJtPwFrame::Destroy();
  m_spDataList.Release();
}
