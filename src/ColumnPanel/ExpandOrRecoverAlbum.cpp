#include "ColumnPanel/ExpandOrRecoverAlbum.h"
#include "ChannelData/ColumnModes.h"

#include "UtilPw.h"
#include "basalt/RkData.h"
#include "basalt/RkTimer.h"
#include "mivobase/MivoBase.h"

namespace {

// Height of an album column's mask layer; a card row is 266 high.
constexpr LONG kMaskHeight = 357;
constexpr LONG kCardRowHeight = 266;
// The mask fades in over 10 frames and out over 12, the way out slow at first.
constexpr LONG kExpandFadeFrames = 10;
constexpr LONG kRecoverFadeFrames = 12;

}  // namespace

CExpandOrRecoverAlbum::CExpandOrRecoverAlbum()
    : m_spRecoverFadeListener(this), m_spExpandFadeListener(this), m_spTimer(this) {
  m_spTimer->BindOnTimer(&CExpandOrRecoverAlbum::OnTimer);
}

CExpandOrRecoverAlbum::~CExpandOrRecoverAlbum() { Destroy(); }

int CExpandOrRecoverAlbum::Init(IPwFrame* pMaskFrame, IPwStackPanel* pMaskStackPanel, IPwImageStatic* pMaskImage,
                                IAlbumRowCallBack* pCallBack) {
  m_spMaskFrame = pMaskFrame;
  m_spMaskStackPanel = pMaskStackPanel;
  m_spMaskImage = pMaskImage;
  m_pCallBack = pCallBack;
  m_spRecoverFadeListener->BindOnEvent(&CExpandOrRecoverAlbum::OnRecoverFadeEnd);
  m_spExpandFadeListener->BindOnEvent(&CExpandOrRecoverAlbum::OnExpandFadeEnd);
  return 1;
}

void CExpandOrRecoverAlbum::SetAlbumData(IRkData* pAlbum) { m_spAlbumData = pAlbum; }

void CExpandOrRecoverAlbum::StartPreloadTimer() { RkTimer::SetInterval(2000, m_spTimer, kPreloadTimer); }

void CExpandOrRecoverAlbum::StopPreloadTimer() { RkTimer::EraseTimerCallback(m_spTimer, kPreloadTimer); }

void CExpandOrRecoverAlbum::DetachCallBack(IAlbumRowCallBack* pCallBack) {
  m_pCallBack = pCallBack;
  RkTimer::EraseTimerCallback(m_spTimer, kPreloadTimer);
  RkTimer::EraseTimerCallback(m_spTimer, kLoadingTimer);
}

void CExpandOrRecoverAlbum::Destroy() {
  RkTimer::EraseTimerCallback(m_spTimer, 0);
  m_spTimer->UnbindAll();
  m_spRecoverFadeListener->UnbindAll();
  m_spExpandFadeListener->UnbindAll();
  m_spMaskFrame.Release();
  m_spMaskStackPanel.Release();
}

bool CExpandOrRecoverAlbum::_IsFirstRow() {
  return !m_pCallBack || m_pCallBack->GetRowCount() == 1 || m_nAlbumIndex + 1 <= m_nColumnCount;
}

void CExpandOrRecoverAlbum::Expand(int nAlbumIndex, int nValue) {
  UpdateLayout();
  if (base::GetOnLine() != 1) return;
  m_nAlbumIndex = nAlbumIndex;
  const int mode = m_pCallBack ? m_pCallBack->GetColumnTemplateMode() : 0;
  if (m_bExpanded && mode == kColumnModeAlbumCoreTitleGrid) {
    m_bExpanded = FALSE;
    if (m_pCallBack) m_pCallBack->UpdateSecondTitleSize(_IsFirstRow(), 1);
    Recover();
  }
  m_bExpanded = TRUE;
  m_bCollapsed = FALSE;
  m_bWaitingForData = TRUE;
  m_bAlbumDataFinished = FALSE;
  if (m_pCallBack) m_pCallBack->CreateAlbumRow(nAlbumIndex, nValue);
  RkTimer::SetTimeout(500, m_spTimer, kLoadingTimer);
}

HRESULT CExpandOrRecoverAlbum::OnTimer(UINT nTimerId) {
  if (nTimerId == kPreloadTimer) {
    if (m_pCallBack) m_pCallBack->PreloadNextAlbum();
  } else if (nTimerId == kLoadingTimer && m_bWaitingForData && !m_bAlbumDataFinished && m_pCallBack) {
    // A failed list answers without ending the wait; once it has come the
    // failed state shows, not the loading display over it.
    if (m_spMaskFrame) m_spMaskFrame->SetHidden(FALSE);
    if (m_spMaskImage) m_spMaskImage->SetHidden(FALSE);
    m_pCallBack->ShowColumnStackPanel(m_pCallBack->GetRowCount() > 1);
    ShowLoadingPanel(true);
    m_pCallBack->ShowAlbumBlurLayer(FALSE);
    m_pCallBack->SetAlbumCardOpaque(TRUE);
    m_pCallBack->SlideAlbumCard(m_nAlbumIndex);
  }
  return 0;
}

void CExpandOrRecoverAlbum::OnAlbumDataFinish(int nResult) {
  // A list for a row that was collapsed meanwhile opens nothing.
  if (!m_bExpanded) return;
  m_bAlbumDataFinished = TRUE;
  ShowLoadingPanel(false);
  IAlbumRowCallBack* cb = m_pCallBack;
  if (cb && nResult == 0) {
    cb->ShowAlbumBlurLayer(TRUE);
    cb->HideAlbumMovieCards(FALSE);
    cb->SetAlbumCardOpaque(TRUE);
    cb->ResetAlbumCards();
    m_bWaitingForData = FALSE;
    cb->SetTitleValueA(0);
    cb->SetAlbumCardOpaque(TRUE);
    cb->SlideAlbumCard(m_nAlbumIndex);
    cb->SetTitleValueB(m_nAlbumIndex);
    UpdateLayout();
    cb->UpdateTitleButtonChange(_IsFirstRow());
    cb->ShowSecondTitleParts(FALSE);
    cb->ShowSecondTitle(TRUE);
    cb->ShowTitle(!_IsFirstRow());
  } else if (cb) {
    cb->ShowAlbumBlurLayer(FALSE);
    cb->HideAlbumMovieCards(TRUE);
    cb->SetAlbumCardOpaque(FALSE);
    cb->ResetAlbumCards();
    cb->ShowColumnStackPanel(cb->GetRowCount() > 1);
    cb->ShowColumnStackPanel(TRUE);
    if (m_bWaitingForData) {
      cb->SetTitleValueA(1);
      cb->UpdateAlbumCards(1);
    }
    UpdateLayout();
  }
  if (m_spMaskImage) m_spMaskImage->SetHidden(FALSE);
  if (m_spMaskFrame) {
    m_spMaskFrame->SetAlpha(0);
    m_spMaskFrame->SetHidden(FALSE);
  }
  _Fade(m_spExpandFadeListener, 255, kExpandFadeFrames, PwEase_Linear);
  if (cb && nResult == 0) cb->FadeInAlbumCards();
}

void CExpandOrRecoverAlbum::_Fade(IPwAnimationEvent* pSink, LONG nTo, LONG nFrames, LONG nEasing) {
  if (!m_spMaskFrame) return;
  CComPtr<IPwAnimation> spAnimation;
  if (!CreatePwObject<IPwAnimation>(&spAnimation) || !spAnimation) return;
  spAnimation->SetEventSink(pSink);
  spAnimation->SetTarget(m_spMaskFrame);
  spAnimation->SetEasing(nEasing);
  spAnimation->SetFrames(nFrames);
  LONG nFrom = 255;
  m_spMaskFrame->GetAlpha(&nFrom);
  spAnimation->SetAlpha(nFrom, nTo);
  spAnimation->Start();
}

HRESULT CExpandOrRecoverAlbum::OnExpandFadeEnd(IPwAnimation*, LONG nKind, IPwElement*) {
  if (nKind == PwAnimEvent_End && m_pCallBack) m_pCallBack->ShowColumnLine(FALSE);
  return 0;
}

void CExpandOrRecoverAlbum::Recover() {
  m_bAlbumDataFinished = FALSE;
  m_bExpanded = FALSE;
  // A collapse while the list loads ends the wait: no loading display and
  // no fade-in follow. One already shown fades out with the mask.
  m_bWaitingForData = FALSE;
  RkTimer::EraseTimerCallback(m_spTimer, kLoadingTimer);
  if (m_pCallBack) {
    m_pCallBack->ShowColumnStackPanel(TRUE);
    m_pCallBack->FadeOutAlbumCards();
    m_pCallBack->UpdateSecondTitleSize(_IsFirstRow(), 0);
  }
  _Fade(m_spRecoverFadeListener, 0, kRecoverFadeFrames, PwEase_In);
  if (m_pCallBack) {
    m_pCallBack->UpdateTitleButtonChange(FALSE);
    m_pCallBack->ShowSecondTitleParts(_IsFirstRow());
    m_pCallBack->ShowSecondTitle(FALSE);
    m_pCallBack->ShowTitle(TRUE);
  }
}

HRESULT CExpandOrRecoverAlbum::OnRecoverFadeEnd(IPwAnimation*, LONG nKind, IPwElement*) {
  if (nKind != PwAnimEvent_End || !m_pCallBack) return 0;
  m_pCallBack->ShowColumnLine(TRUE);
  m_pCallBack->SetOffsetIndex(m_nAlbumIndex);
  if (m_spMaskImage) m_spMaskImage->SetHidden(TRUE);
  m_pCallBack->UpdateTitlePaging();
  m_pCallBack->ResetTitleCurrentPage();
  m_pCallBack->UpdateTitleTotalPages();
  m_bCollapsed = TRUE;
  return 0;
}

void CExpandOrRecoverAlbum::Layout(int nColumnCount) {
  if (m_bExpanded && m_pCallBack && m_pCallBack->GetColumnTemplateMode() == kColumnModeAlbumCoreTitleGrid) Recover();
  m_nColumnCount = nColumnCount;
  if (m_bExpanded) UpdateLayout();
}

void CExpandOrRecoverAlbum::UpdateLayout() {
  int mode = 0;
  if (m_spMaskFrame) {
    m_spMaskFrame->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(0));
    if (m_pCallBack) {
      m_nColumnCount = m_pCallBack->GetColumnCount();
      mode = m_pCallBack->GetColumnTemplateMode();
    }
    const LONG w = m_nColumnCount * 200 + 20;
    m_spMaskFrame->SetSize(w, kMaskHeight);
    if (m_spMaskStackPanel) {
      m_spMaskStackPanel->SetMargin(0, 49, 0, 0);
      m_spMaskStackPanel->SetSize(w, 300);
    }
    LONG y = 0;
    if (mode == kColumnModeAlbumCoreTitle) {
      const int c = m_pCallBack ? m_pCallBack->GetColumnCount() : 0;
      if (c >= 4 && c <= 8) {
        const int rows = m_pCallBack->GetAlbumTitleRowCount();
        const int row = m_nAlbumIndex / c;
        const int t = m_pCallBack->GetTitleHeight();
        const LONG step = kCardRowHeight + 19;
        y = row == rows - 1 ? t - 347 + step * (row + 1) : t - 302 + step * (row + 1);
      }
    } else {
      y = _IsFirstRow() ? 0 : kMaskHeight - 65;
    }
    m_spMaskFrame->SetPos(0, y);
    if (m_pCallBack) m_pCallBack->ShowTitleButtons(TRUE);
  }
  if (m_pCallBack && m_pCallBack->GetColumnTemplateMode() != kColumnModeVertOneRow) {
    if (m_spMaskImage) m_spMaskImage->SetMargin(0, 0, 0, 0);
    m_pCallBack->UpdateSecondTitleSize(_IsFirstRow(), 0);
  }
}

void CExpandOrRecoverAlbum::ShowLoadingPanel(bool bShow) {
  if (bShow && m_pCallBack) {
    m_pCallBack->SetTitleValueA(1);
    m_pCallBack->UpdateTitleButtonChange(_IsFirstRow());
    m_pCallBack->ShowSecondTitleParts(FALSE);
    m_pCallBack->UpdateAlbumCards(0);
    m_pCallBack->HideAlbumMovieCards(TRUE);
    m_pCallBack->ResetAlbumCards();
  }
  if (m_spMaskFrame) {
    m_spMaskFrame->SetAlpha(255);
    m_spMaskFrame->SetHidden(FALSE);
  }
  if (bShow && !m_spLoadingPanelRoot && m_spMaskFrame) {
    m_spLoadingPanel = lx_meta::pw::MakeUIElement<ui::UIAlbumLoadingPanel>();
    m_spLoadingPanel->Create(m_spMaskFrame);
    m_spLoadingPanelRoot = m_spLoadingPanel->GetRoot();
  }
  UpdateLayout();
  CComBSTR path;
  if (m_spAlbumData) m_spAlbumData->GetString(L"ImagePath", &path, L"");
  CComBSTR bstrPath(path.m_str ? path.m_str : L"");
  // The album's picture, blurred, under the loading display.
  if (!m_spBlurImage && m_spMaskImage) {
    CComPtr<ILxBlurImageStatic> sp;
    if (CreateLxBlurImageStatic(&sp) && sp) {
      sp->SetSource(bstrPath);
      sp->Create(m_spMaskImage, nullptr);
      sp->SetName(L"LxBlurImageStaticLoading");
      sp->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
      sp->SetSlot(PwSlot::ElementFlag176, PwSlotValue::MakeInt(1));
      m_spBlurImage = sp;
    }
  }
  if (m_spBlurImage) {
    m_spBlurImage->SetSource(bstrPath);
    m_spBlurImage->SetHidden(bShow ? FALSE : TRUE);
  }
  if (m_spLoadingPanelRoot) m_spLoadingPanelRoot->SetHidden(bShow ? FALSE : TRUE);
}
