#include "FocusImages/TopGuessChaseFilterControls.h"

#include <algorithm>
#include <memory>

#include "com/ModuleNames.h"
#include "FocusImages/TopStripElements.h"
#include "FocusImages/UITopGuessChasingPanel.h"
#include "Include/ChannelPageCallBack.h"
#include "PosterCards/MovieTemplate.h"
#include "pw/Pw.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"

using top_strip::Child;
using top_strip::Count;
using top_strip::FindIn;

CTopGuessChaseFilterControls::CTopGuessChaseFilterControls() : m_eventHelper(this) {}

CTopGuessChaseFilterControls::~CTopGuessChaseFilterControls() { Destroy(); }

BOOL CTopGuessChaseFilterControls::Create(IPwElement* pParent, IRkData* pList, int nFlag, int nPageSize,
                                          LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                                          IColumnPanelCallBack* pColumnCallBack, LONG lOffsetIndex, int emColumnMode,
                                          int nMaxCardCount, int nTemplateType) {
  if (!CreateContentFrame(pParent)) return FALSE;
  m_spParentFrame = pParent;
  m_nPageSize = nPageSize;
  m_nColumnCount = nPageSize;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_lOffsetIndex = lOffsetIndex < 0 ? 0 : lOffsetIndex;
  m_nColumnMode = emColumnMode;
  m_nMaxCardCount = nMaxCardCount;
  m_nTemplateType = nTemplateType;
  m_nFlag = nFlag;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UITopGuessChasingPanel>();
  m_spLayout->Create(GetElement());
  m_spRootPanel = m_spLayout->GetRoot();
  if (!m_spRootPanel) return FALSE;
  m_spGuessChasingFrame = FindIn(GetElement(), L"GuessChasingFrame");
  m_spMovieListStackPanel = FindIn(GetElement(), L"MovieListStackPanel");
  m_spPrevButton = _AddButton(L"GuessChasePrevButton", L"TOPLEFT", RECT{16, 12, 0, 0}, true);
  m_spNextButton = _AddButton(L"GuessChaseNextButton", L"TOPRIGHT", RECT{0, 12, 20, 0}, false);
  m_spData = pList;
  (void)lColumnIndex;  // the column index comes with the first data reset
  return ResetChannelList(pList, m_lColumnIndex, -1, m_pChannelPageCallBack, m_pColumnPanelCallBack, emColumnMode,
                          nPageSize, nFlag, nTemplateType, TRUE);
}

CComPtr<IPwElement> CTopGuessChaseFilterControls::_AddButton(LPCWSTR szStyle, LPCWSTR szAnchor, const RECT& rcMargin, bool bPrev) {
  CComPtr<IPwElement> sp = top_strip::MakePagingButton(m_spGuessChasingFrame, szStyle, szAnchor, rcMargin);
  if (sp)
    m_eventHelper.AddEventListenerFull(sp, PwEvent::ButtonClick,
                                       bPrev ? &CTopGuessChaseFilterControls::OnPrevButtonClick : &CTopGuessChaseFilterControls::OnNextButtonClick);
  return sp;
}

BOOL CTopGuessChaseFilterControls::ResetChannelList(IRkData* pList, LONG lColumnIndex, LONG lOffsetIndex,
                                                    IChannelPageCallBack* pPageCallBack,
                                                    IColumnPanelCallBack* pColumnCallBack, int emColumnMode,
                                                    int nPageSize, int nFlag, int nTemplateType,
                                                    BOOL bResetSelection) {
  static const wchar_t* const kFn = L"CTopGuessChaseFilterControls::ResetChannelList";
  m_spData = pList;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_nColumnMode = emColumnMode;
  m_nPageSize = nPageSize;
  m_nColumnCount = nPageSize;
  m_nFlag = nFlag;
  m_nTemplateType = nTemplateType;
  m_pChannelPageCallBack = pPageCallBack;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  if (lOffsetIndex != -1) m_lOffsetIndex = lOffsetIndex;
  m_lColumnIndex = lColumnIndex;
  if (!m_spMovieListStackPanel) return FALSE;

  m_spDataList.Release();
  if (Count(pList) > 0) {
    m_spDataList = Child(pList, 0);
    m_lMovieCnt = Count(m_spDataList);
  }
  if (!m_spDataList || m_lMovieCnt == 0 || m_lMovieCnt <= m_lOffsetIndex) {
    for (const auto& spCard : m_vecMovieTemplate) spCard->ResetChannelList(nullptr, -1, -1, nullptr, nullptr, FALSE);
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/TopGuessChaseFilterControls", __LINE__,
                      kFn, L"[%s]m_lMovieCnt=%d m_lOffsetIndex=%d", kFn, static_cast<int>(m_lMovieCnt),
                      static_cast<int>(m_lOffsetIndex));
    Layout(m_nPageSize);
    return FALSE;
  }
  if (m_spPrevButton) m_spPrevButton->SetEnabled(m_lOffsetIndex != 0);

  const SIZE size = top_strip::CardSize(m_nTemplateType);
  if (m_vecMovieTemplate.empty()) {
    for (int i = 0; i < m_nMaxCardCount; ++i) {
      auto spCard = std::make_shared<CMovieTemplate>();
      spCard->Create(m_spMovieListStackPanel, Child(m_spDataList, i), m_nTemplateType, m_pChannelPageCallBack,
                     m_pColumnPanelCallBack, TRUE, m_lColumnIndex, i);
      spCard->SetSize(size.cx, size.cy);
      spCard->RefreshContent(FALSE);
      spCard->SetRect(RECT{i == 0 ? 0 : 16, 0, 0, 0});
      m_vecMovieTemplate.push_back(spCard);
      spCard->SetShowMore(FALSE, CString());
    }
  } else {
    if (bResetSelection) m_nSelectedItem = 0;
    for (size_t i = 0; i < m_vecMovieTemplate.size(); ++i) {
      const LONG lIndex = m_lOffsetIndex + static_cast<LONG>(i);
      CMovieTemplate* pCard = m_vecMovieTemplate[i].get();
      pCard->ResetChannelList(Child(m_spDataList, lIndex), m_lColumnIndex, lIndex, m_pChannelPageCallBack,
                              m_pColumnPanelCallBack, FALSE);
      pCard->RefreshContent(FALSE);
      pCard->SetSize(size.cx, size.cy);
      pCard->SetShowMore(FALSE, CString());
    }
  }
  Layout(m_nPageSize);
  return TRUE;
}

void CTopGuessChaseFilterControls::_Refill() {
  ResetChannelList(m_spData, m_lColumnIndex, m_lOffsetIndex, m_pChannelPageCallBack, m_pColumnPanelCallBack,
                   m_nColumnMode, m_nPageSize, 1, m_nTemplateType, FALSE);
}

void CTopGuessChaseFilterControls::Layout(int nPageSize) {
  const SIZE size = top_strip::CardSize(m_nTemplateType);
  m_nCardWidth = size.cx;
  m_nCardHeight = size.cy;
  const int nOldPageSize = m_nPageSize;
  m_nPageSize = nPageSize;
  m_nColumnCount = nPageSize;
  const LONG c = m_spDataList ? m_lMovieCnt : 0;
  const LONG k = std::min<LONG>(nPageSize, c);
  if (GetElement()) SetSize(200 * k + 20, kStripHeight);
  if (m_spRootPanel) m_spRootPanel->SetSize(200 * k + 20, kStripHeight);
  if (m_spGuessChasingFrame) m_spGuessChasingFrame->SetSize((m_nCardWidth + 20) * k + 20, kStripHeight);
  if (m_spMovieListStackPanel) m_spMovieListStackPanel->SetSize((m_nCardWidth + 20) * k + 20, m_nCardHeight);

  if (m_spDataList) {
    const LONG lOld = m_lOffsetIndex;
    if (m_lOffsetIndex + nPageSize > c) m_lOffsetIndex = std::max<LONG>(c - nPageSize, 0);
    if (m_lOffsetIndex != lOld || nPageSize != nOldPageSize) _Refill();
    _SetButtonStates();
    _ApplySelectedLook();
  }

  bool bFirstShown = true;
  for (size_t i = 0; i < m_vecMovieTemplate.size(); ++i) {
    CMovieTemplate* pCard = m_vecMovieTemplate[i].get();
    if (!pCard->IsHidden()) {
      pCard->SetRect(RECT{bFirstShown ? 18 : 20, 0, 0, 0});
      bFirstShown = false;
    }
    const LONG lPos = static_cast<LONG>(i);
    pCard->ShowCard(lPos < nPageSize && lPos < Count(m_spDataList));
    pCard->SetSize(m_nCardWidth, m_nCardHeight);
  }
}

void CTopGuessChaseFilterControls::_SetButtonStates() {
  if (!m_spDataList) return;
  if (m_spPrevButton) m_spPrevButton->SetEnabled(m_lOffsetIndex > 0);
  if (m_spNextButton) m_spNextButton->SetEnabled(m_lOffsetIndex + m_nPageSize < m_lMovieCnt);
}

void CTopGuessChaseFilterControls::_ApplySelectedLook() {
  for (size_t i = 0; i < m_vecMovieTemplate.size(); ++i) {
    CMovieTemplate* pCard = m_vecMovieTemplate[i].get();
    if (m_lOffsetIndex + static_cast<LONG>(i) == m_nSelectedItem) {
      pCard->ShowSelectedState(TRUE);
      pCard->SetSelected(TRUE);
    } else {
      pCard->SetSelected(FALSE);
      pCard->ShowSelectedState(FALSE);
    }
  }
}

void CTopGuessChaseFilterControls::SetSelectedItem(int nItemIndex) {
  m_nSelectedItem = nItemIndex;
  for (const auto& spCard : m_vecMovieTemplate) {
    if (spCard->GetItem() && spCard->GetItemIndex() == nItemIndex) {
      spCard->SetSelected(TRUE);
    } else {
      spCard->ShowSelectedState(FALSE);
      spCard->SetSelected(FALSE);
    }
  }
}

void CTopGuessChaseFilterControls::ClickItemById(BSTR bstrName) {
  const CString strName = bstrName ? bstrName : L"";
  LONG p = 0;
  for (LONG i = 0; i < Count(m_spDataList); ++i) {
    if (rk_record::Text(Child(m_spDataList, i), L"display_name") == strName) {
      p = i;
      break;
    }
  }
  if (m_spDataList) {
    const LONG c = m_lMovieCnt;
    const LONG n = m_nPageSize;
    if (p < m_lOffsetIndex || p >= m_lOffsetIndex + n) {
      const LONG lOld = m_lOffsetIndex;
      m_lOffsetIndex = std::max<LONG>(p + n >= c ? c - n : p, 0);
      if (m_lOffsetIndex != lOld) {
        _Refill();
        _SetButtonStates();
        _ApplySelectedLook();
      }
    }
  }
  if (strName.IsEmpty()) return;
  // A tile's click may rebind the strip through the column: walk a copy.
  const std::vector<std::shared_ptr<CMovieTemplate>> cards = m_vecMovieTemplate;
  for (const auto& spCard : cards)
    if (spCard->GetItem() && spCard->GetDisplayName() == strName) spCard->OnMovieClick(nullptr, TRUE);
}

void CTopGuessChaseFilterControls::_Report(LPCWSTR szLabel) { top_strip::ReportPagingClick(m_strChannelPageID, szLabel); }

void CTopGuessChaseFilterControls::OnPrevButtonClick(LONG, IPwElement*, IRkData*) {
  _Report(L"上一页");
  if (!m_spDataList) return;
  LONG k = m_lOffsetIndex - m_nPageSize;
  if (k < 1) k = 0;
  const LONG lOld = m_lOffsetIndex;
  m_lOffsetIndex = k;
  if (k != lOld) _Refill();
  _SetButtonStates();
  _ApplySelectedLook();
}

void CTopGuessChaseFilterControls::OnNextButtonClick(LONG, IPwElement*, IRkData*) {
  _Report(L"下一页");
  if (!m_spDataList) return;
  LONG k = m_lOffsetIndex + m_nPageSize;
  if (k + m_nPageSize > m_lMovieCnt) k = std::max<LONG>(m_lMovieCnt - m_nPageSize, 0);
  const LONG lOld = m_lOffsetIndex;
  m_lOffsetIndex = k;
  if (k != lOld) _Refill();
  _SetButtonStates();
  _ApplySelectedLook();
}

void CTopGuessChaseFilterControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                                    IColumnPanelCallBack* pColumnCallBack,
                                                    IColumnPanelInformationProvider* pProvider) {
  CColumnContentFrame::ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  for (const auto& spCard : m_vecMovieTemplate) spCard->SetCallback(pPageCallBack, pColumnCallBack);
}

void CTopGuessChaseFilterControls::Destroy() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  m_eventHelper.RemoveAllListeners();
  m_spDataList.Release();
  for (const auto& spCard : m_vecMovieTemplate) spCard->Destroy();
  m_vecMovieTemplate.clear();
  top_strip::RemoveAndRelease({std::addressof(m_spMovieListStackPanel), std::addressof(m_spRootPanel),
                               std::addressof(m_spGuessChasingFrame), std::addressof(m_spPrevButton),
                               std::addressof(m_spNextButton)});
  m_spParentFrame.Release();
  CColumnContentFrame::Destroy();
}
