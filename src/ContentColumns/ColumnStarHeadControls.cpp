#include "ContentColumns/ColumnStarHeadControls.h"
#include "com/ModuleNames.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/xchar.h>
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/ColumnModeHeights.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/MovieTemplate.h"
#include "ContentColumns/UIColumnStarHeadPanel.h"

namespace {

constexpr int kStarHeadKind = 29;
constexpr int kAvatarStride = 100;  // one avatar and its margins, before the page's extra width

CComPtr<IRkData> Child(IRkData* p, int i) {
  CComPtr<IRkData> sp;
  if (p && i >= 0 && i < static_cast<int>(p->GetChildCount())) p->GetChildAt(i, &sp);
  return sp;
}

}  // namespace

CColumnStarHeadControls::CColumnStarHeadControls() : m_spClickListener(this) {
  m_spClickListener->BindOnPwEvent(&CColumnStarHeadControls::OnPwEvent);
  m_spModelCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(static_cast<IKboModelCallback*>(this)));
}

CColumnStarHeadControls::~CColumnStarHeadControls() { Destroy(); }

BOOL CColumnStarHeadControls::Create(IPwElement* pParent, IRkData* pModule, int nColumnCount, LONG lColumnIndex,
                                     IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) {
  if (!pModule || !pParent) return FALSE;
  m_spParent = pParent;
  BindColumn(pModule, CString(), nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIColumnStarHeadPanel>();
  if (!m_spLayout) {
    KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 3, "VideoStorePanel/ColumnStarHeadControls", __LINE__,
                         L"CColumnStarHeadControls::Create",
                         fmt::format(L"[{}]{}", L"CColumnStarHeadControls::Create",
                                     L"Create m_spUIColumnStarHeadPanel failed")
                             .c_str());
    return FALSE;
  }
  CreateByLayout(pParent, m_spLayout);
  SetAnchor(L"CENTER");
  m_spPreviousButton = m_spLayout->Get(ui::UIColumnStarHeadPanel::previousPageBtn);
  m_spNextButton = m_spLayout->Get(ui::UIColumnStarHeadPanel::nextPageBtn);
  m_spCardContainer = m_spLayout->Get(ui::UIColumnStarHeadPanel::StarHeadContainerWrap);
  for (IPwElement* pButton : {m_spPreviousButton.p, m_spNextButton.p})
    if (CComQIPtr<IPwEventSupporter> spSupporter{pButton})
      spSupporter->AddEventListener(PwEvent::Click, m_spClickListener.Get());
  return ResetChannelList(m_spData, 0, pPageCallBack, pColumnCallBack);
}

BOOL CColumnStarHeadControls::ResetChannelList(IRkData* pModule, int, IChannelPageCallBack* pPageCallBack,
                                               IColumnPanelCallBack* pColumnCallBack) {
  m_spData = pModule;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  if (m_nColumnCount >= 4 && m_nColumnCount <= 8) Layout(m_nColumnCount);
  return TRUE;
}

BOOL CColumnStarHeadControls::ResetColumnData(IRkData* pData, const CString&, int, LONG,
                                              IChannelPageCallBack* pPageCallBack,
                                              IColumnPanelCallBack* pColumnCallBack,
                                              IColumnPanelInformationProvider*) {
  return ResetChannelList(pData, 0, pPageCallBack, pColumnCallBack);
}

int CColumnStarHeadControls::_RowHeight() const {
  const int nMode = m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnTemplateMode() : 0;
  return nMode >= 0 && nMode < 83 ? g_nColumnModeHeights[nMode] : 0;
}

CComPtr<IRkData> CColumnStarHeadControls::_SubList() const { return Child(Child(m_spData, 0), 0); }

CComPtr<IRkData> CColumnStarHeadControls::GetStarItem(int nIndex) const { return Child(_SubList(), nIndex); }

void CColumnStarHeadControls::Layout(int nColumnCount) {
  if (!m_pColumnPanelCallBack || nColumnCount < 1) return;
  if (m_pColumnPanelCallBack->GetColumnTemplateMode() >= 81) return;
  const int nHeight = _RowHeight();
  const int m = std::min(nColumnCount, 8);
  m_nColumnCount = m;
  const int w = m * 200;
  if (GetElement()) {
    SetSize(w - 20, nHeight);
    SetAnchor(L"CENTER");
  }
  if (m_spLayout)
    if (IPwElement* pContainer = m_spLayout->Get(ui::UIColumnStarHeadPanel::StarHeadContainer))
      pContainer->SetSize(w - 60, nHeight);
  m_nCardsPerPage = (w - 60) / kAvatarStride;
  while (static_cast<int>(m_vecCards.size()) < m_nCardsPerPage) {
    const int p = static_cast<int>(m_vecCards.size());
    auto spCard = MakeSharedMovieTemplate();
    spCard->SetStag(m_strColumnKey);
    spCard->Create(m_spCardContainer, GetStarItem(p), kStarHeadKind, m_pChannelPageCallBack, m_pColumnPanelCallBack,
                   TRUE, m_lColumnIndex, p);
    m_vecCards.push_back(spCard);
    spCard->SetShowMore(FALSE, CString());
  }
  ShowPage(m_lOffsetIndex);
}

void CColumnStarHeadControls::ShowPage(int nFirst) {
  m_lOffsetIndex = nFirst;
  CComPtr<IRkData> spEntry = Child(m_spData, 0);
  if (!spEntry || spEntry->GetChildCount() == 0) return;
  CComPtr<IRkData> spSub = _SubList();
  if (!spSub || spSub->GetChildCount() == 0) return;
  const int c = static_cast<int>(spSub->GetChildCount());
  if (m_lOffsetIndex > c) m_lOffsetIndex = 0;
  m_nShownCount = std::min(c - m_lOffsetIndex, m_nCardsPerPage);
  if (m_spPreviousButton) m_spPreviousButton->SetEnabled(m_lOffsetIndex != 0 ? TRUE : FALSE);
  if (m_spNextButton) m_spNextButton->SetEnabled(m_lOffsetIndex + m_nShownCount < c ? TRUE : FALSE);
  UpdateStarHeads(m_nShownCount);
}

void CColumnStarHeadControls::UpdateStarHeads(int nCount) {
  if (!m_pColumnPanelCallBack || m_nColumnCount < 1) return;
  if (m_pColumnPanelCallBack->GetColumnTemplateMode() >= 81) return;
  const int w = m_nColumnCount * 200;
  const int nPerPage = (w - 60) / kAvatarStride;
  if (nPerPage < 1) return;
  const int e = (w - nPerPage * kAvatarStride - 60) / nPerPage;
  for (int i = 0; i < static_cast<int>(m_vecCards.size()); ++i) {
    const std::shared_ptr<CMovieTemplate> spCard = m_vecCards[static_cast<std::size_t>(i)];
    if (!spCard) continue;
    if (i < nCount) {
      spCard->ShowCard(TRUE);
      spCard->UpdateVisibility(TRUE);
      spCard->RefreshContent(0);
      // The stored callbacks: the card keeps what it is given, so null ones
      // would tag every avatar of this page without page and column.
      spCard->ResetChannelList(GetStarItem(m_lOffsetIndex + i), m_lColumnIndex, m_lOffsetIndex + i,
                               m_pChannelPageCallBack, m_pColumnPanelCallBack, FALSE);
      spCard->SetSize(86 + e, 96);
      spCard->SetRect(RECT{7, 0, 7, 0});
    } else {
      spCard->ShowCard(FALSE);
      spCard->UpdateVisibility(FALSE);
    }
  }
}

HRESULT CColumnStarHeadControls::OnPwEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  if (!pElement) return E_FAIL;
  if (nEventId != PwEvent::Click) return S_OK;
  CComBSTR bstrName;
  pElement->GetName(&bstrName);
  const std::wstring name = bstrName.str();
  if (name == L"previousPageBtn") {
    if (m_lOffsetIndex == 0) return S_OK;
    ShowPage(std::max(0, m_lOffsetIndex - m_nCardsPerPage));
  } else if (name == L"nextPageBtn") {
    CComPtr<IRkData> spSub = _SubList();
    const int c = spSub ? static_cast<int>(spSub->GetChildCount()) : 0;
    if (m_lOffsetIndex + m_nShownCount < c) ShowPage(m_lOffsetIndex + m_nShownCount);
  }
  return S_OK;
}

void CColumnStarHeadControls::SetCallback(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  for (const auto& spCard : m_vecCards)
    if (spCard) spCard->SetCallback(pPageCallBack, pColumnCallBack);
}

void CColumnStarHeadControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                               IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider*) {
  SetCallback(pPageCallBack, pColumnCallBack);
}

// The frame stays in its parent until the wrapper's destructor takes it.
void CColumnStarHeadControls::Destroy() {
  if (m_spModelCallbackProxy) m_spModelCallbackProxy->SetOwner(nullptr);
  m_vecCards.clear();
  m_pColumnPanelCallBack = nullptr;
  RemoveFromParentAndRelease(m_spCardContainer);
  RemoveFromParentAndRelease(m_spPreviousButton);
  RemoveFromParentAndRelease(m_spNextButton);
  m_spParent.Release();
}
