#include "FocusImages/TopGuessChaseControls.h"

#include <algorithm>
#include <memory>

#include "com/ModuleNames.h"
#include "FocusImages/GuessChasePaging.h"
#include "FocusImages/TopStripElements.h"
#include "FocusImages/UITopGuessChasingPanel.h"
#include "Include/ChannelDataLookups.h"
#include "Include/ChannelPageCallBack.h"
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
  m_spParentFrame = pParent;
  m_nPageSize = nPageSize;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_lOffsetIndex = lOffsetIndex < 0 ? 0 : lOffsetIndex;
  m_nColumnMode = nColumnMode;
  m_nMaxCardCount = nMaxCardCount;
  m_nTemplateType = nTemplateType;
  m_nFlag = nFlag;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UITopGuessChasingPanel>();
  m_spLayout->Create(GetElement());
  m_spRootPanel = m_spLayout->GetRoot();
  if (!m_spRootPanel) return 0;
  m_spGuessChasingFrame = FindIn(GetElement(), L"GuessChasingFrame");
  m_spMovieListStackPanel = FindIn(GetElement(), L"MovieListStackPanel");
  m_spPrevButton = _AddButton(L"GuessChasePrevButton", L"TOPLEFT", RECT{16, 12, 0, 0}, true);
  m_spNextButton = _AddButton(L"GuessChaseNextButton", L"TOPRIGHT", RECT{0, 12, 20, 0}, false);
  return ResetChannelList(m_nColumnIndex, -1, m_pChannelPageCallBack, m_pColumnPanelCallBack, nColumnMode, nPageSize,
                          nFlag, nTemplateType);
}

CComPtr<IPwElement> CTopGuessChaseControls::_AddButton(LPCWSTR szStyle, LPCWSTR szAnchor, const RECT& rcMargin, bool bPrev) {
  CComPtr<IPwElement> sp = top_strip::MakePagingButton(m_spGuessChasingFrame, szStyle, szAnchor, rcMargin);
  if (sp)
    m_eventHelper.AddEventListenerFull(sp, PwEvent::ButtonClick,
                                       bPrev ? &CTopGuessChaseControls::OnPrevButtonClick : &CTopGuessChaseControls::OnNextButtonClick);
  return sp;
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
  if (!m_spMovieListStackPanel) return 0;

  CComPtr<IRkData> spList = _FindBoundList();
  if (spList) {
    m_lMovieCnt = Count(spList);
    m_spDataList = spList;
  } else {
    m_spDataList.Release();
  }
  if (!spList || m_lMovieCnt == 0 || m_lMovieCnt <= m_lOffsetIndex) {
    for (const auto& spCard : m_vecMovieTemplate) spCard->ResetChannelList(nullptr, -1, -1, nullptr, nullptr, FALSE);
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/TopGuessChaseControls", __LINE__, kFn,
                      L"[%s]m_lMovieCnt=%d m_lOffsetIndex=%d", kFn, static_cast<int>(m_lMovieCnt),
                      static_cast<int>(m_lOffsetIndex));
    Layout(m_nPageSize);
    return 0;
  }
  if (m_spPrevButton) m_spPrevButton->SetEnabled(m_lOffsetIndex != 0);

  const SIZE size = top_strip::CardSize(m_nTemplateType);
  if (m_vecMovieTemplate.empty()) {
    for (int i = 0; i < m_nMaxCardCount; ++i) {
      auto spCard = std::make_shared<CMovieTemplate>();
      CComPtr<IRkData> spItem = _ItemAt(m_spDataList, i);
      spCard->Create(m_spMovieListStackPanel, spItem, m_nTemplateType, m_pChannelPageCallBack, m_pColumnPanelCallBack,
                     TRUE, m_nColumnIndex, i);
      spCard->SetSize(size.cx, size.cy);
      spCard->RefreshContent(FALSE);
      spCard->LayoutTheaterTemplate();
      spCard->SetRect(RECT{i == 0 ? 0 : 16, 0, 0, 0});
      m_vecMovieTemplate.push_back(spCard);
      spCard->SetShowMore(FALSE, CString());
      if (i == 0) {
        m_nSelectedItem = 0;
        spCard->Highlight(TRUE);
      }
    }
  } else {
    for (size_t i = 0; i < m_vecMovieTemplate.size(); ++i) {
      const LONG lIndex = m_lOffsetIndex + static_cast<LONG>(i);
      CMovieTemplate* pCard = m_vecMovieTemplate[i].get();
      pCard->ResetChannelList(_ItemAt(m_spDataList, lIndex), m_nColumnIndex, lIndex, m_pChannelPageCallBack,
                              m_pColumnPanelCallBack, FALSE);
      pCard->RefreshContent(FALSE);
      pCard->SetSize(size.cx, size.cy);
      pCard->LayoutTheaterTemplate();
      pCard->SetShowMore(FALSE, CString());
    }
  }
  Layout(m_nPageSize);
  return 1;
}

void CTopGuessChaseControls::Layout(int nPageSize) {
  m_nPageSize = nPageSize;
  if (m_spMovieListStackPanel) m_spMovieListStackPanel->BeginUpdate();
  const SIZE size = top_strip::CardSize(m_nTemplateType);
  m_nCardWidth = size.cx;
  m_nCardHeight = size.cy;
  const LONG cxStrip = (m_nCardWidth + 20) * nPageSize + 20;
  SIZE sizeParent{};
  if (m_spParentFrame) m_spParentFrame->GetSize(&sizeParent);
  if (GetElement()) SetSize(sizeParent.cx, kStripHeight);
  if (m_spRootPanel) m_spRootPanel->SetSize(cxStrip, kStripHeight);
  if (m_spGuessChasingFrame) m_spGuessChasingFrame->SetSize(cxStrip, kStripHeight);
  if (m_spMovieListStackPanel) m_spMovieListStackPanel->SetSize(cxStrip, m_nCardHeight);

  if (m_spDataList && m_nPageSize > 0) {
    const LONG c = m_lMovieCnt;
    const LONG n = m_nPageSize;
    const LONG lTotal = gcp::TotalPages(c, n);
    const LONG lPage = gcp::PageOfOffset(m_lOffsetIndex, n);
    const LONG lAligned = gcp::OffsetOfPage(lPage, n, c);
    if (lAligned != m_lOffsetIndex && lAligned >= 0) {
      ResetChannelList(m_nColumnIndex, lAligned, m_pChannelPageCallBack, m_pColumnPanelCallBack, m_nColumnMode,
                       m_nPageSize, 1, m_nTemplateType);
      ShowSelectedState(TRUE, m_nSelectedItem);
    }
    m_lOffsetIndex = std::max<LONG>(lAligned, 0);
    m_nCurPage = static_cast<int>(lPage);
    m_nTotalPage = static_cast<int>(lTotal);
    _SetButtonStates();
  }

  bool bFirstShown = true;
  for (size_t i = 0; i < m_vecMovieTemplate.size(); ++i) {
    CMovieTemplate* pCard = m_vecMovieTemplate[i].get();
    if (!pCard->IsHidden()) {
      pCard->SetRect(RECT{bFirstShown ? 18 : 20, 0, 0, 0});
      bFirstShown = false;
    }
    pCard->ShowCard(static_cast<int>(i) < nPageSize);
    pCard->SetSize(m_nCardWidth, m_nCardHeight);
  }
  if (m_spMovieListStackPanel) m_spMovieListStackPanel->EndUpdate();
}

void CTopGuessChaseControls::_SetButtonStates() {
  if (m_spPrevButton) m_spPrevButton->SetEnabled(gcp::IsPrevEnabled(m_lOffsetIndex));
  if (m_spNextButton) m_spNextButton->SetEnabled(m_nCurPage != m_nTotalPage);
}

void CTopGuessChaseControls::_MoveTo(LONG lTarget) {
  const LONG n = m_nPageSize;
  m_lOffsetIndex = gcp::AlignOffset(lTarget, n, m_lMovieCnt);
  m_nCurPage = static_cast<int>(gcp::PageOfOffset(m_lOffsetIndex, n));
  m_nTotalPage = static_cast<int>(gcp::TotalPages(m_lMovieCnt, n));
  ResetChannelList(m_nColumnIndex, m_lOffsetIndex, m_pChannelPageCallBack, m_pColumnPanelCallBack, m_nColumnMode,
                   m_nPageSize, 1, m_nTemplateType);
  ShowSelectedState(TRUE, m_nSelectedItem);
}

void CTopGuessChaseControls::ReloadAtOffset(LONG lOffsetIndex) {
  if (!m_spDataList) return;
  _MoveTo(lOffsetIndex);
}

void CTopGuessChaseControls::ShowSelectedState(BOOL bHighlight, int nItemIndex) {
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
  for (const auto& spCard : m_vecMovieTemplate) spCard->Destroy();
  m_vecMovieTemplate.clear();
  top_strip::RemoveAndRelease({std::addressof(m_spMovieListStackPanel), std::addressof(m_spRootPanel),
                               std::addressof(m_spGuessChasingFrame), std::addressof(m_spPrevButton),
                               std::addressof(m_spNextButton)});
  if (m_spParentFrame && GetElement()) m_spParentFrame->RemoveChild(GetElement());
  m_spParentFrame.Release();
  CJtPwFrame::Destroy();
  m_spDataList.Release();
}
