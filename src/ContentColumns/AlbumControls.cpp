#include "ContentColumns/AlbumControls.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "PosterCards/TemplateSize.h"
#include "lumenkit/KboAlbumListModel.h"
#include "tallow/FileCoCreateInstance.h"
#include "UtilPw.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/MovieTemplate.h"
#include "ContentColumns/UIAlbumEmptyPanel.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "com/Number.h"
#include "Records/RkRecord.h"

#define AC_LOG(szFunction, szFormat, ...)                                                                          \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/AlbumControls", __LINE__, szFunction, \
                    szFormat, szFunction, ##__VA_ARGS__)

namespace {

CComPtr<IRkData> ChildOf(IRkData* p, int i) {
  CComPtr<IRkData> sp;
  if (p && i >= 0) p->GetChildAt(i, &sp);
  return sp;
}

// Counts and indexes from the record, held to the int range they are kept in.
int DecimalOf(const CString& s) { return static_cast<int>(lx::LeadingInteger(s.str(), INT_MIN, INT_MAX)); }

CString Decimal(int n) {
  CString s;
  s.Format(L"%d", n);
  return s;
}

}  // namespace

CAlbumControls::CAlbumControls() : m_eventHelper(this) {
  m_spProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(static_cast<IKboModelCallback*>(this)));
}

CAlbumControls::~CAlbumControls() {
  Destroy();
  m_spEmptyPanel.reset();
  m_spProxy.Release();
  m_spAlbumListModel.Release();
  m_spEmptyPanelRoot.Release();
  m_spReloadButton.Release();
  m_spStackPanel.Release();
  m_spColumnMask.Release();
}

std::shared_ptr<CMovieTemplate> CAlbumControls::GetCard(std::size_t i) const {
  return i < m_vecCards.size() ? m_vecCards[i] : nullptr;
}

BOOL CAlbumControls::Create(IPwElement* pParent, IRkData* pItem, int nCardKind, int nRows, int nReservedSlots,
                            int nColumnCount, LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                            int nInitialOffset, int, const CString&, int nExtraPositions, int,
                            IColumnPanelCallBack* pColumnCallBack) {
  if (!pParent || !CreateContentFrame(pParent)) return FALSE;
  m_strStag = m_strColumnKey;
  m_nCardKind = nCardKind;
  m_nRows = nRows;
  m_nCardSlots = 8 - nReservedSlots;
  m_nPositionsPerRow = nColumnCount + (nExtraPositions ? 2 : 0);
  m_nColumnCount = nColumnCount;
  m_lColumnIndex = lColumnIndex;
  m_pChannelPageCallBack = pPageCallBack;
  m_lOffsetIndex = nInitialOffset;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_spAlbum = pItem;
  m_spData = pItem;
  if (nCardKind >= 0 && nCardKind < kTemplateTypeCount) {
    m_nCardWidth = g_szTemplateSize[nCardKind].cx;
    m_nCardHeight = g_szTemplateSize[nCardKind].cy;
  }
  m_bActive = FALSE;
  m_nAlbumIndex = 0;
  m_bCardsCreated = FALSE;
  CComPtr<IPwStackPanel> spOuter, spCards;
  if (!CreateCoreObject<IPwStackPanel>(&spOuter) || !spOuter) return FALSE;
  spOuter->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
  spOuter->SetName(L"StackPanel");
  spOuter->SetOrientation(PwStack_Vertical);
  spOuter->Create(GetElement(), nullptr);
  m_spStackPanel = spOuter;
  if (!CreateCoreObject<IPwStackPanel>(&spCards) || !spCards) return FALSE;
  spCards->SetName(L"MoviesStackPanel");
  spCards->SetOrientation(PwStack_HorizontalWrap);
  spCards->SetMargin(0, 0, 0, 0);
  spCards->Create(spOuter, nullptr);
  m_spMoviesStackPanel = spCards;
  CComPtr<IPwFrame> spCenter;
  if (CreateCoreObject<IPwFrame>(&spCenter) && spCenter) {
    spCenter->SetAnchor(L"CENTER");
    spCenter->Create(GetElement(), nullptr);
    m_spCenterFrame = spCenter;
  }
  return TRUE;
}

void CAlbumControls::SetColumnMask(IPwImageStatic* pMask) { m_spColumnMask = pMask; }

bool CAlbumControls::_EnsureAlbumListModel() {
  if (!m_spAlbumListModel)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboAlbumListModel, nullptr, CLSCTX_ALL,
                         __uuidof(IAlbumListModel),
                         reinterpret_cast<void**>(&m_spAlbumListModel));
  return m_spAlbumListModel != nullptr;
}

CComPtr<IRkData> CAlbumControls::_AlbumItem() const {
  CComPtr<IRkData> spParent;
  if (m_spAlbum) m_spAlbum->GetParent(&spParent);
  return ChildOf(spParent, m_nAlbumIndex);
}

CComPtr<IRkData> CAlbumControls::_LoadedList() const { return ChildOf(_AlbumItem(), 0); }

int CAlbumControls::_LoadedCount() const {
  CComPtr<IRkData> sp = _LoadedList();
  return sp ? sp->GetChildCount() : 0;
}

void CAlbumControls::OnRequestAlbumListData(IRkData* pItem, int nAlbumIndex, int nActive, int nReset) {
  static const wchar_t* const kFn = L"CAlbumControls::OnRequestAlbumListData";
  m_bActive = nActive ? TRUE : FALSE;
  if (nActive) m_nAlbumIndex = nAlbumIndex;
  m_spAlbum = pItem;
  m_spData = pItem;
  m_bReset = nReset ? TRUE : FALSE;
  // A new album: an answer still on its way for the last one is stale.
  m_lFirstPageRequestId = m_lPageRequestId = 0;
  m_bFirstPagePending = m_bPagePending = FALSE;
  _EnsureAlbumListModel();
  const CString strAlbumId = rk_record::Text(pItem, L"album_id");
  const CString strCorner = rk_record::Text(pItem, L"_corner");
  const int nCount = DecimalOf(strCorner);
  if (!strCorner.IsEmpty() && pItem) m_nItemCount = nCount;
  if (!strCorner.IsEmpty() && pItem && nCount > 0) {
    const CString strIndex = rk_record::Text(pItem, L"AlbumIndex");
    const CString strLoadedId = rk_record::Text(pItem, L"AlbumId");
    if (pItem->GetChildCount() > 0 && strLoadedId == strAlbumId && DecimalOf(strIndex) == nAlbumIndex && nReset) {
      if (m_bActive) {
        m_nCurrentPage = 1;
        UpdateAlbumCard();
        _UpdateMovieCards(0);
        m_bFirstPagePending = FALSE;
        if (m_pColumnPanelCallBack) {
          AC_LOG(kFn, L"[%s] enter");
          if (m_pColumnPanelCallBack->IsAlbumExpanded()) m_pColumnPanelCallBack->OnAlbumDataFinish(0);
        }
      }
    } else if (CComQIPtr<IAlbumListModel> spModel{m_spAlbumListModel.p}) {
      m_bFirstPagePending = TRUE;
      pItem->SetString(L"AlbumIndex", Decimal(nAlbumIndex));
      pItem->SetString(L"PageIndex", Decimal(1));
      pItem->SetString(L"AlbumId", strAlbumId);
      LONG lId = 0;
      CComBSTR bstrId(strAlbumId.GetString());
      if (SUCCEEDED(spModel->RequestAlbumList(bstrId, nCount, pItem, m_spProxy, nReset, &lId)))
        m_lFirstPageRequestId = lId;
      else
        m_bFirstPagePending = FALSE;  // no answer will come to clear it
    }
  }
  if (nReset) UpdateAlbumCard();
}

void CAlbumControls::_RequestAlbumPage(int nAlbumIndex, int nPageIndex) {
  if (m_bPagePending || !m_spAlbum) return;
  CComQIPtr<IAlbumListModel> spModel{m_spAlbumListModel.p};
  if (!spModel) return;
  const CString strAlbumId = rk_record::Text(m_spAlbum, L"album_id");
  const CString strCorner = rk_record::Text(m_spAlbum, L"_corner");
  const int nCount = DecimalOf(strCorner);
  if (strCorner.IsEmpty() || nCount == 0) return;
  // The page asked last is there or under way.
  const CString strIndex = rk_record::Text(m_spAlbum, L"AlbumIndex");
  if (!strIndex.IsEmpty() && DecimalOf(strIndex) == nAlbumIndex &&
      DecimalOf(rk_record::Text(m_spAlbum, L"PageIndex")) == nPageIndex)
    return;
  // The record keeps only the page asked last: coming back to an earlier
  // page would ask its loaded next page again and append it twice. Page q
  // is there once more than (q - 1) x 30 videos are loaded.
  const long long nBefore = static_cast<long long>(nPageIndex - 1) * kAlbumPageSize;
  if (nPageIndex < 1 || _LoadedCount() > nBefore) return;
  m_spAlbum->SetString(L"AlbumIndex", Decimal(nAlbumIndex));
  m_spAlbum->SetString(L"PageIndex", Decimal(nPageIndex));
  LONG lId = 0;
  CComBSTR bstrId(strAlbumId.GetString());
  if (SUCCEEDED(spModel->RequestAlbumList(bstrId, nCount, m_spAlbum, m_spProxy, 0, &lId))) {
    m_bPagePending = TRUE;
    m_lPageRequestId = lId;
  }
}

HRESULT CAlbumControls::OnRequestFinish(int, ULONG uResultCode, BOOL bHasNext, BSTR, LONG lRequestId, BSTR) {
  static const wchar_t* const kFn = L"CAlbumControls::OnRequestFinish";
  AC_LOG(kFn, L"[%s] enter");
  if (lRequestId != 0 && lRequestId == m_lFirstPageRequestId) {
    m_bFirstPagePending = FALSE;
    m_lFirstPageRequestId = 0;
  } else if (lRequestId != 0 && lRequestId == m_lPageRequestId) {
    m_bPagePending = FALSE;
    m_lPageRequestId = 0;
  } else {
    // An answer for an album the row no longer shows.
    return 0;
  }
  if (!m_bActive) return 0;
  if (uResultCode == 0) {
    m_bLastPage = bHasNext ? FALSE : TRUE;
    if (m_bReset) {
      m_nCurrentPage = 0;
      m_lOffsetIndex = 0;
      m_nRequestedPage = 0;
    }
    ++m_nCurrentPage;
    _UpdateMovieCards(m_lOffsetIndex);
    _UpdateNextPageButton();
  }
  if (m_pColumnPanelCallBack && m_bReset && m_pColumnPanelCallBack->IsAlbumExpanded())
    m_pColumnPanelCallBack->OnAlbumDataFinish(uResultCode);
  return 0;
}

BOOL CAlbumControls::UpdateAlbumCard() {
  if (!m_spMoviesStackPanel || !m_spStackPanel) return FALSE;
  m_spMoviesStackPanel->SetHidden(FALSE);
  m_spStackPanel->SetHidden(FALSE);
  CComPtr<IRkData> spItem = _AlbumItem();
  if (m_vecCards.empty()) {
    std::shared_ptr<CMovieTemplate> spCard = MakeSharedMovieTemplate();
    if (spCard) {
      spCard->SetSize(m_nCardWidth, m_nCardHeight);
      spCard->SetStag(m_strStag);
      spCard->SetRect(RECT{0, 0, 0, 0});
      if (m_spColumnMask) {
        m_spColumnMask.p->AddRef();
        spCard->SetBlurLayerParent(m_spColumnMask);
      }
      spCard->Create(m_spMoviesStackPanel, spItem, 28, m_pChannelPageCallBack, m_pColumnPanelCallBack, TRUE,
                     m_lColumnIndex, 0);
      spCard->SetAlbumExpandState(TRUE);
      spCard->SetTopLeftTagNumber(0);
      spCard->RefreshContent(FALSE);
      spCard->SetShowMore(FALSE, CString());
      m_vecCards.push_back(spCard);
    }
  } else if (const auto& spCard = m_vecCards[0]) {
    spCard->SetAlbumExpandState(TRUE);
    if (m_spColumnMask) {
      m_spColumnMask.p->AddRef();
      spCard->SetBlurLayerParent(m_spColumnMask);
    }
    spCard->ResetChannelList(spItem, m_lColumnIndex, -1, m_pChannelPageCallBack, m_pColumnPanelCallBack, FALSE);
    spCard->SetTopLeftTagNumber(0);
  }
  if (m_spMoviesStackPanel) m_spMoviesStackPanel->UpdateLayout();
  Layout(m_nPositionsPerRow);
  return TRUE;
}

BOOL CAlbumControls::_UpdateMovieCards(int nOffset) {
  if (m_bFirstPagePending) return FALSE;
  if (nOffset != -1) m_lOffsetIndex = nOffset;
  if (!m_spMoviesStackPanel || !m_spStackPanel) return FALSE;
  m_spMoviesStackPanel->SetHidden(FALSE);
  m_spStackPanel->SetHidden(FALSE);
  CComPtr<IRkData> spList = _LoadedList();
  const int o = m_lOffsetIndex;
  if (m_spAlbum && m_nItemCount != 0 && m_nItemCount >= o + 1) {
    ShowEmptyPanel(FALSE);
    if (!m_bCardsCreated) {
      for (int i = 1; i < m_nCardSlots; ++i) {
        std::shared_ptr<CMovieTemplate> spCard = MakeSharedMovieTemplate();
        if (!spCard) continue;
        spCard->SetSize(m_nCardWidth, m_nCardHeight);
        spCard->SetStag(m_strStag);
        spCard->SetRect(RECT{0, 0, 0, 0});
        // Made after a move, a card numbered offset + page x 30 - 30 + i and
        // bound to video i - 1 would show another video than its number;
        // it shows video offset + i - 1 and its place, as a rebound card does.
        const int n = o + i;
        CComPtr<IRkData> spItem = n <= m_nItemCount ? ChildOf(spList, o - 1 + i) : CComPtr<IRkData>();
        spCard->Create(m_spMoviesStackPanel, spItem, 28, m_pChannelPageCallBack, m_pColumnPanelCallBack, TRUE,
                       m_lColumnIndex, i);
        spCard->SetAlbumExpandState(FALSE);
        spCard->SetTopLeftTagNumber(n);
        spCard->SetShowMore(FALSE, CString());
        spCard->RefreshContent(FALSE);
        m_vecCards.push_back(spCard);
      }
      m_bCardsCreated = TRUE;
    } else {
      for (std::size_t i = 1; i < m_vecCards.size(); ++i) {
        const auto& spCard = m_vecCards[i];
        if (!spCard) continue;
        const int n = o + static_cast<int>(i);
        if (n <= m_nItemCount) {
          spCard->SetAlbumExpandState(FALSE);
          spCard->ResetChannelList(ChildOf(spList, n - 1), m_lColumnIndex, -1, m_pChannelPageCallBack,
                                   m_pColumnPanelCallBack, FALSE);
          spCard->SetTopLeftTagNumber(n);
        } else {
          spCard->UpdateVisibility(FALSE);
        }
      }
    }
    if (m_spMoviesStackPanel) m_spMoviesStackPanel->UpdateLayout();
    Layout(m_nPositionsPerRow);
    return TRUE;
  }
  for (const auto& sp : m_vecCards)
    if (sp) sp->ResetChannelList(nullptr, -1, -1, nullptr, nullptr, FALSE);
  ShowEmptyPanel(TRUE);
  Layout(m_nPositionsPerRow);
  return FALSE;
}

BOOL CAlbumControls::_UpdateNextPageButton() {
  const int nLoaded = _LoadedCount();
  const BOOL bEnable = !(nLoaded < m_nItemCount && m_lOffsetIndex + m_nPositionsPerRow >= nLoaded);
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->EnableTitleNextPageButton(bEnable);
  return bEnable;
}

// Forward from the end does nothing; a move past either end stops there.
void CAlbumControls::OnColumnAlbumPrevNext(BOOL bPrev, int nStep) {
  const int o = GetOffsetIndex();
  const int t = GetItemCount();
  int nNew = 0;
  if (bPrev) {
    nNew = o - nStep;
    if (nNew <= 0 || nNew >= t) nNew = 0;
  } else {
    if (o >= t) return;
    nNew = o + nStep;
    // An album shorter than the step would go to a negative offset.
    if (nNew > t || nNew + nStep >= t) nNew = std::max(0, t - nStep);
  }
  SetCurrentPage(nNew, bPrev ? 1 : 0);
}

BOOL CAlbumControls::_MoveTo(int nOffset, BOOL bByUser) {
  m_bOffsetByUser = bByUser;
  const int nPage = nOffset / kAlbumPageSize + 1;
  if (!m_bLastPage && nPage != m_nRequestedPage) {
    m_nRequestedPage = nPage;
    m_bReset = FALSE;
    // Entering a page preloads the next one.
    _RequestAlbumPage(m_nAlbumIndex, nPage + 1);
  }
  if (nOffset == 0) m_bReset = FALSE;
  m_lOffsetIndex = nOffset;
  UpdateAlbumCard();
  const BOOL bShown = _UpdateMovieCards(nOffset);
  // Only an answer would refresh the next button; a move to the end of what
  // is loaded disables it at once, so the row does not run past its videos.
  _UpdateNextPageButton();
  return bShown;
}

int CAlbumControls::UpdateCurrentPage(int nOffset, BOOL bPrevious) {
  if (bPrevious) {
    if ((nOffset - 1 + m_nPositionsPerRow) % kAlbumPageSize == 0) --m_nCurrentPage;
  } else if (nOffset % kAlbumPageSize == 0 && m_bLastPage) {
    ++m_nCurrentPage;
  }
  return m_nCurrentPage;
}

void CAlbumControls::Layout(int nColumnCount) {
  if (!m_spAlbum) return;
  m_nPositionsPerRow = nColumnCount;
  m_nColumnCount = nColumnCount;
  // A card narrower than 180 still takes one position (no division by 0).
  const int nUnits = std::max(1, (m_nCardWidth + 20) / 200);
  const int nCount = nColumnCount / nUnits;
  const LONG cx = static_cast<LONG>(m_nCardWidth + 20) * nCount;
  const LONG cy = static_cast<LONG>(m_nCardHeight + 19) * m_nRows - 19;
  if (m_spMoviesStackPanel) m_spMoviesStackPanel->SetSize(cx, cy);
  SetSize(cx, cy);
  for (std::size_t i = 0; i < m_vecCards.size(); ++i)
    if (m_vecCards[i]) m_vecCards[i]->SetRect(RECT{20, static_cast<int>(i) < nCount ? 0 : 20, 0, 0});
}

void CAlbumControls::ShowEmptyPanel(BOOL bShow) {
  const BOOL bShown = bShow && !m_bFirstPagePending;
  if (bShown && !m_spEmptyPanel && GetElement()) {
    m_spEmptyPanel = lx_meta::pw::MakeUIElement<ui::UIAlbumEmptyPanel>();
    if (m_spEmptyPanel) {
      m_spEmptyPanel->Create(GetElement());
      m_spEmptyPanelRoot = m_spEmptyPanel->GetRoot();
      if (m_spEmptyPanelRoot) FindChild<IPwButton>(m_spEmptyPanelRoot, L"btnReload", m_spReloadButton);
    }
  }
  const CString strPicture = rk_record::Text(_AlbumItem(), L"ImagePath");
  if (!m_spBlurPicture && m_spColumnMask) {
    // The album's picture, blurred, behind the failed state.
    CComPtr<ILxBlurImageStatic> sp;
    if (CreateLxBlurImageStatic(&sp) && sp) {
      sp->SetSource(CComBSTR(strPicture.GetString()));
      sp->Create(m_spColumnMask, nullptr);
      sp->SetName(L"LxBlurImageStaticEmpty");
      sp->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
      sp->SetSlot(PwSlot::ElementFlag176, PwSlotValue::MakeInt(1));
      m_spBlurPicture = sp;
    }
  }
  if (m_spBlurPicture) {
    m_spBlurPicture->SetSource(CComBSTR(strPicture.GetString()));
    m_spBlurPicture->SetHidden(bShown ? FALSE : TRUE);
  }
  if (m_spReloadButton) m_eventHelper.AddEventListener(m_spReloadButton, kEventClick, &CAlbumControls::OnReloadClick);
  if (m_spEmptyPanelRoot) {
    m_spEmptyPanelRoot->SetHidden(bShown ? FALSE : TRUE);
    if (bShown) Layout(m_nPositionsPerRow);
    if (!m_vecCards.empty() && m_vecCards[0]) {
      m_vecCards[0]->ShowBlurLayer(bShown ? FALSE : TRUE);
      m_vecCards[0]->SetOpaque(bShown ? FALSE : TRUE);
    }
  }
  for (std::size_t i = 1; i < m_vecCards.size(); ++i)
    if (m_vecCards[i]) m_vecCards[i]->UpdateVisibility(FALSE);
}

void CAlbumControls::OnReloadClick(IRkData*) {
  if (m_lColumnIndex >= 0 && m_pChannelPageCallBack)
    m_pChannelPageCallBack->ReloadColumnByIndex(static_cast<int>(m_lColumnIndex));
}

void CAlbumControls::SetCallbacks(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  for (const auto& sp : m_vecCards)
    if (sp) sp->SetCallback(pPageCallBack, pColumnCallBack);
}

// ------------------------------------------------------------------ looks

void CAlbumControls::HideMovieCards(BOOL bHide) {
  if (m_vecCards.size() < 2) return;
  for (std::size_t i = 1; i < m_vecCards.size(); ++i)
    if (m_vecCards[i]) m_vecCards[i]->SetOpaque(bHide ? FALSE : TRUE);
}

void CAlbumControls::FadeOutCards() {
  for (int i = 0; i < m_nPositionsPerRow && i < static_cast<int>(m_vecCards.size()); ++i)
    if (m_vecCards[i] && m_vecCards[i]->GetItem()) m_vecCards[i]->PlayFadeOutAnimation(m_nPositionsPerRow - i);
}

void CAlbumControls::SlideAlbumCard(int nDirection) {
  if (!m_vecCards.empty() && m_vecCards[0]) m_vecCards[0]->PlaySlideInAnimation(m_nPositionsPerRow, nDirection);
}

void CAlbumControls::FadeInCards() {
  for (std::size_t i = 0; i < m_vecCards.size(); ++i)
    if (m_vecCards[i] && m_vecCards[i]->GetItem()) m_vecCards[i]->PlayFadeInAnimation(static_cast<int>(i));
}

void CAlbumControls::SetAlbumCardOpaque(BOOL bOpaque) {
  if (!m_vecCards.empty() && m_vecCards[0]) m_vecCards[0]->SetOpaque(bOpaque);
}

void CAlbumControls::ShowAlbumBlurLayer(BOOL bShow) {
  if (!m_vecCards.empty() && m_vecCards[0]) m_vecCards[0]->ShowBlurLayer(bShow);
}

// ----------------------------------------------------------------- ending

// The frame stays in its parent until the wrapper's destructor takes it.
void CAlbumControls::Destroy() {
  m_pColumnPanelCallBack = nullptr;
  m_pChannelPageCallBack = nullptr;
  m_eventHelper.RemoveAllListeners();
  // The album row's cards are its own: released here, each destroys itself.
  m_vecCards.clear();
  m_spAlbum.Release();
  m_spCenterFrame.Release();
  const auto remove = [](auto& sp) {
    if (!sp) return;
    CComPtr<IPwElement> spParent;
    sp->GetParent(&spParent);
    if (spParent) spParent->RemoveChild(sp);
    sp.Release();
  };
  remove(m_spMoviesStackPanel);
  remove(m_spBlurPicture);
  // A late answer is dropped by the proxy.
  if (m_spProxy) m_spProxy->SetOwner(nullptr);
}
