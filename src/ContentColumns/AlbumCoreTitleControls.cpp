#include "ContentColumns/AlbumCoreTitleControls.h"

#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "UtilPw.h"
#include "PosterCards/MovieTemplate.h"
#include "StoreCore/VideoStorePanelLog.h"

namespace {

CComPtr<IRkData> ChildOf(IRkData* pList, int i) {
  CComPtr<IRkData> sp;
  if (pList) pList->GetChildAt(i, &sp);
  return sp;
}

}  // namespace

CAlbumCoreTitleControls::~CAlbumCoreTitleControls() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  _ReleaseElements();
  for (const auto& sp : m_vecCards)
    if (sp) sp->Destroy();
  m_vecCards.clear();
}

BOOL CAlbumCoreTitleControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                     int nColumnCount, IChannelPageCallBack* pPageCallBack,
                                     IColumnPanelCallBack* pColumnCallBack) {
  if (!pParent) return FALSE;
  if (!CreateContentFrame(pParent)) return FALSE;
  m_spColumnFrame.Release();
  pParent->GetParent(&m_spColumnFrame);
  m_spParent = pParent;
  BindColumn(pList, strChannelPageID, nColumnCount, -1, pPageCallBack, pColumnCallBack, nullptr);
  m_nPositionsPerRow = nColumnCount;
  if (!pList) return FALSE;
  if (!m_spMoviesStackPanel) {
    CComPtr<IPwStackPanel> sp;
    if (!CreateCoreObject<IPwStackPanel>(&sp) || !sp) return FALSE;
    sp->SetName(L"m_spMoviesStackPanel");
    sp->SetOrientation(PwStack_HorizontalWrap);
    sp->SetMargin(0, 0, 0, 0);
    sp->Create(GetElement(), nullptr);
    m_spMoviesStackPanel = sp;
  }
  return ResetChannelList(pList, pPageCallBack, pColumnCallBack);
}

BOOL CAlbumCoreTitleControls::ResetChannelList(IRkData* pList, IChannelPageCallBack* pPageCallBack,
                                               IColumnPanelCallBack* pColumnCallBack) {
  static const wchar_t* const kFn = L"CAlbumCoreTitleControls::ResetChannelList";
  if (!pList || !m_spMoviesStackPanel) return FALSE;
  m_spData = pList;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  const int nCount = pList->GetChildCount();
  LX_VSP_LOG(kFn, L"[%s] count=%d", nCount);
  const int nHave = static_cast<int>(m_vecCards.size());
  if (nCount > nHave) {
    for (int i = nHave; i < nCount; ++i) {
      std::shared_ptr<CMovieTemplate> spCard = MakeSharedMovieTemplate();
      if (!spCard) continue;
      spCard->SetSize(kCardWidth, kCardHeight);
      spCard->SetStag(m_strColumnKey);
      spCard->SetRect(RECT{20, 0, 0, 0});
      CComPtr<IRkData> spItem = ChildOf(pList, i);
      spCard->Create(m_spMoviesStackPanel, spItem, kCardKind, pPageCallBack, pColumnCallBack, TRUE, 0, i);
      m_vecCards.push_back(spCard);
      spCard->SetShowMore(FALSE, CString());
    }
  } else {
    for (int i = nHave - 1; i >= std::max(nCount, 0); --i) {
      if (m_vecCards[i]) {
        if (IPwElement* pRoot = m_vecCards[i]->GetRootByKind()) m_spMoviesStackPanel->RemoveChild(pRoot);
        m_vecCards[i]->Destroy();
      }
    }
    m_vecCards.erase(m_vecCards.begin() + std::max(nCount, 0), m_vecCards.end());
  }
  for (int i = 0; i < static_cast<int>(m_vecCards.size()); ++i) {
    const auto& spCard = m_vecCards[i];
    if (!spCard) continue;
    spCard->SetSize(kCardWidth, kCardHeight);
    spCard->SetStag(m_strColumnKey);
    spCard->ResetChannelList(ChildOf(pList, i), 0, i, pPageCallBack, pColumnCallBack, FALSE);
    spCard->RefreshContent(FALSE);
  }
  m_spMoviesStackPanel->UpdateLayout();
  Layout(m_nPositionsPerRow);
  return TRUE;
}

void CAlbumCoreTitleControls::Layout(int nColumnCount) {
  if (!m_spMoviesStackPanel || !GetElement()) return;
  m_nPositionsPerRow = nColumnCount;
  m_nColumnCount = nColumnCount;
  const int nCount = m_spData ? m_spData->GetChildCount() : 0;
  m_nRowCount = (nCount > 0 && nColumnCount > 0) ? (nCount + nColumnCount - 1) / nColumnCount : 0;
  const LONG cx = (kCardWidth + 20) * static_cast<LONG>(nColumnCount) + 20;
  const LONG cy = std::max<LONG>(0, (kCardHeight + 19) * static_cast<LONG>(m_nRowCount));
  if (m_spColumnFrame) m_spColumnFrame->SetSize(cx, cy + 62);
  if (m_spParent) m_spParent->SetSize(cx, cy);
  SetSize(cx, cy);
  m_spMoviesStackPanel->SetSize(cx, cy);
  for (int i = 0; i < static_cast<int>(m_vecCards.size()); ++i)
    if (m_vecCards[i]) m_vecCards[i]->SetRect(RECT{20, i < nColumnCount ? 0 : 19, 0, 0});
  m_spMoviesStackPanel->UpdateLayout();
}

void CAlbumCoreTitleControls::SetCallbacks(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  for (const auto& sp : m_vecCards)
    if (sp) sp->SetCallback(pPageCallBack, pColumnCallBack);
}

BOOL CAlbumCoreTitleControls::ResetColumnData(IRkData* pData, const CString&, int, LONG, IChannelPageCallBack* pPageCallBack,
                                              IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider*) {
  return ResetChannelList(pData, pPageCallBack, pColumnCallBack);
}

void CAlbumCoreTitleControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                               IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider*) {
  SetCallbacks(pPageCallBack, pColumnCallBack);
}

void CAlbumCoreTitleControls::OnHotFilterButtonClick(const CString& a, const CString& b) {
  if (!m_pChannelPageCallBack) return;
  m_pChannelPageCallBack->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(a.GetString()),
                                                 SysAllocString(b.GetString()), SysAllocString(L"0"), 0);
}

BOOL CAlbumCoreTitleControls::QueryColumnPanelIsInVisibleArea() {
  return m_pColumnPanelCallBack ? m_pColumnPanelCallBack->QueryColumnPanelIsInVisibleArea() : FALSE;
}

std::shared_ptr<CMovieTemplate> CAlbumCoreTitleControls::GetCard(std::size_t i) const {
  return i < m_vecCards.size() ? m_vecCards[i] : nullptr;
}

void CAlbumCoreTitleControls::_ReleaseElements() {
  if (m_spMoviesStackPanel) {
    CComPtr<IPwElement> spParent;
    m_spMoviesStackPanel->GetParent(&spParent);
    if (spParent) spParent->RemoveChild(m_spMoviesStackPanel);
    m_spMoviesStackPanel.Release();
  }
}

void CAlbumCoreTitleControls::Destroy() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  _ReleaseElements();
}
