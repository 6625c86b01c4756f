#include "FocusImages/TopGuessChaseFilterControls.h"

#include <algorithm>
#include <memory>

#include "com/ModuleNames.h"
#include "FocusImages/TopStripElements.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "PosterCards/MovieTemplate.h"
#include "pw/Pw.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"
#include "win/Collation.h"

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
  m_pParentFrame = pParent;
  m_nPageSize = nPageSize;
  m_nColumnCount = nPageSize;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_lOffsetIndex = lOffsetIndex;
  m_nColumnMode = emColumnMode;
  m_nMaxCardCount = nMaxCardCount;
  m_nTemplateType = nTemplateType;
  m_nFlag = nFlag;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  if (!m_strip.Build(GetElement(), m_eventHelper)) return FALSE;
  m_spColumnList = pList;
  (void)lColumnIndex;  // the column index comes with the first data reset
  return ResetChannelList(pList, m_nColumnIndex, -1, m_pChannelPageCallBack, m_pColumnPanelCallBack, emColumnMode,
                          nPageSize, nFlag, nTemplateType, TRUE);
}

BOOL CTopGuessChaseFilterControls::ResetChannelList(IRkData* pList, LONG lColumnIndex, LONG lOffsetIndex,
                                                    IChannelPageCallBack* pPageCallBack,
                                                    IColumnPanelCallBack* pColumnCallBack, int emColumnMode,
                                                    int nPageSize, int nFlag, int nTemplateType,
                                                    BOOL bResetSelection) {
  static const wchar_t* const kFn = L"CTopGuessChaseFilterControls::ResetChannelList";
  m_spColumnList = pList;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_nColumnMode = emColumnMode;
  m_nPageSize = nPageSize;
  m_nColumnCount = nPageSize;
  m_nFlag = nFlag;
  m_nTemplateType = nTemplateType;
  m_pChannelPageCallBack = pPageCallBack;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  if (lOffsetIndex != -1) m_lOffsetIndex = lOffsetIndex;
  m_nColumnIndex = lColumnIndex;
  if (!m_pMovieListStackPanel) return FALSE;

  m_spDataList.Release();
  if (Count(pList) > 0) {
    m_spDataList = Child(pList, 0);
    m_lMovieCnt = Count(m_spDataList);
  }
  if (!m_spDataList || m_lMovieCnt == 0 || m_lMovieCnt <= m_lOffsetIndex) {
    top_strip::UnbindCards(m_vecMovieTemplate);
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/TopGuessChaseFilterControls", __LINE__,
                      kFn, L"[%s]m_lMovieCnt=%d m_lOffsetIndex=%d", kFn, static_cast<int>(m_lMovieCnt),
                      static_cast<int>(m_lOffsetIndex));
    Layout(m_nPageSize);
    return FALSE;
  }
  if (m_pPrevButton) m_pPrevButton->SetEnabled(m_lOffsetIndex != 0);

  const top_strip::StripCardBinding binding{m_nTemplateType, m_pChannelPageCallBack, m_pColumnPanelCallBack,
                                            m_nColumnIndex, false};
  const auto fnItem = [this](LONG lPos) { return Child(m_spDataList, lPos); };
  if (m_vecMovieTemplate.empty()) {
    top_strip::MakeCards(m_vecMovieTemplate, m_pMovieListStackPanel, m_nMaxCardCount, binding, fnItem);
  } else {
    if (bResetSelection) m_nSelectedItem = 0;
    top_strip::RebindCards(m_vecMovieTemplate, m_lOffsetIndex, binding, fnItem);
  }
  if (CComQIPtr<IPwFrame> spStack{m_pMovieListStackPanel.p}) spStack->UpdateLayout();
  Layout(m_nPageSize);
  return TRUE;
}

void CTopGuessChaseFilterControls::_Refill() {
  ResetChannelList(m_spColumnList, m_nColumnIndex, m_lOffsetIndex, m_pChannelPageCallBack, m_pColumnPanelCallBack,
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
  if (m_pRootPanel) m_pRootPanel->SetSize(200 * k + 20, kStripHeight);
  if (m_pGuessChasingFrame) m_pGuessChasingFrame->SetSize((m_nCardWidth + 20) * k + 20, kStripHeight);
  if (m_pMovieListStackPanel)
    m_pMovieListStackPanel->SetSize((m_nCardWidth + 20) * k + 20, kListHeight);

  if (m_spDataList) {
    const LONG lOld = m_lOffsetIndex;
    if (m_lOffsetIndex + nPageSize > c) m_lOffsetIndex = std::max<LONG>(c - nPageSize, 0);
    if (m_lOffsetIndex != lOld || nPageSize != nOldPageSize) _Refill();
    _SetButtonStates();
    _ApplySelectedLook();
  }

  top_strip::PlaceCards(m_vecMovieTemplate, std::min<LONG>(nPageSize, Count(m_spDataList)), m_nCardWidth,
                        m_nCardHeight);
}

void CTopGuessChaseFilterControls::_SetButtonStates() {
  if (!m_spDataList) return;
  if (m_pPrevButton) m_pPrevButton->SetEnabled(m_lOffsetIndex > 0);
  if (m_pNextButton) m_pNextButton->SetEnabled(m_lOffsetIndex + m_nPageSize < m_lMovieCnt);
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
    if (spCard->GetStoredItemIndex() == nItemIndex) {
      spCard->SetSelected(TRUE);
    } else {
      spCard->ShowSelectedState(FALSE);
      spCard->SetSelected(FALSE);
    }
  }
}

// Display names match as the user's default locale compares texts.
static bool SameName(const CString& a, const CString& b) {
  return LocaleBstrEqual(CComBSTR(a.GetString()), CComBSTR(b.GetString()));
}

void CTopGuessChaseFilterControls::ClickItemById(BSTR bstrNameTaken) {
  CComBSTR bstrName;
  bstrName.Attach(bstrNameTaken);
  const CString strName = bstrName.m_str ? bstrName.m_str : L"";
  LONG p = 0;
  for (LONG i = 0; i < Count(m_spDataList); ++i) {
    if (SameName(rk_record::Text(Child(m_spDataList, i), L"display_name"), strName)) {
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
  // A tile's click may rebind the strip through the column: walk a copy.
  // A card past the list's end carries no item and has no filter to apply.
  const std::vector<std::shared_ptr<CMovieTemplate>> cards = m_vecMovieTemplate;
  for (const auto& spCard : cards)
    if (spCard->GetItem() && SameName(spCard->GetDisplayName(), strName)) spCard->OnMovieClick(nullptr, TRUE);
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
                                                    IColumnPanelCallBack* pColumnCallBack) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  for (const auto& spCard : m_vecMovieTemplate) spCard->SetCallback(pPageCallBack, pColumnCallBack);
}

void CTopGuessChaseFilterControls::Destroy() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  m_eventHelper.RemoveAllListeners();
  m_spColumnList.Release();
  m_spDataList.Release();
  top_strip::DestroyCards(m_vecMovieTemplate);
  m_strip.RemoveAll();
  m_pParentFrame.Release();
  CColumnContentFrame::Destroy();
}
