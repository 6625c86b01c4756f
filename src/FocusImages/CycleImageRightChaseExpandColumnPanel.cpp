#include "FocusImages/CycleImageRightChaseExpandColumnPanel.h"

#include "com/ModuleNames.h"
#include "keylo/LoginService.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "UIElement.h"
#include "UtilPw.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "Reports/ReportUserAction.h"
#include "FocusImages/CycleImageColumnPanel.h"
#include "FocusImages/CycleImageControls.h"
#include "FocusImages/CycleImageRightChaseControls.h"
#include "FocusImages/UICycleImageRightChaseColumnExpand.h"
#include "FocusImages/UICycleImageRightChaseExpandColumnPanel.h"

#define EXPAND_COLUMN_LOG(func, ...)                                                                   \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1,                                            \
                    "VideoStorePanel/CycleImageRightChaseExpandColumnPanel", __LINE__, func, __VA_ARGS__)

namespace {

constexpr wchar_t kLoginSinkName[] = L"CCycleImageRightChaseExpandColumnPanel::CMivoAppLoginEvent";
constexpr int kFadeInValue = 7;
constexpr int kFadeOutValue = 4;
constexpr int kNestedColumnMode = 39;

void SetAlphaOf(IPwElement* p, LONG nAlpha) {
  if (p) p->SetAlpha(nAlpha);
}
void SetHiddenOf(IPwElement* p, BOOL bHidden) {
  if (p) p->SetHidden(bHidden);
}
BOOL HiddenOf(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetHidden(&b);
  return b;
}

}  // namespace

CCycleImageRightChaseExpandColumnPanel::CCycleImageRightChaseExpandColumnPanel()
    : m_spOverlayFadeIn(this),
      m_spStripFadeOut(this),
      m_spOverlayFadeOut(this),
      m_spStripFadeIn(this) {
  m_spOverlayFadeIn->BindOnEvent(&CCycleImageRightChaseExpandColumnPanel::OnFadeInEnd);
  m_spStripFadeIn->BindOnEvent(&CCycleImageRightChaseExpandColumnPanel::OnFadeInEnd);
  m_spOverlayFadeOut->BindOnEvent(&CCycleImageRightChaseExpandColumnPanel::OnFadeOutEnd);
  m_spStripFadeOut->BindOnEvent(&CCycleImageRightChaseExpandColumnPanel::OnFadeOutEnd);
  _AdviseLogin();
}

CCycleImageRightChaseExpandColumnPanel::~CCycleImageRightChaseExpandColumnPanel() {
  Destroy();
  m_spExpandRoot.Release();
  _ReleasePlaces();
}

void CCycleImageRightChaseExpandColumnPanel::_AdviseLogin() {
  CComPtr<IUnknown> sp;
  if (FAILED(FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL,
                                  __uuidof(IMivoLoginService), reinterpret_cast<void**>(&sp))) ||
      !sp)
    return;
  m_spLoginService = sp;
  Advise(m_spLoginService, kLoginSinkName);
}

void CCycleImageRightChaseExpandColumnPanel::_UnadviseLogin() {
  if (!m_spLoginService) return;
  Unadvise(m_spLoginService, kLoginSinkName);
  m_spLoginService.Release();
}

BOOL CCycleImageRightChaseExpandColumnPanel::Create(IPwElement* pParent, IRkData* pModule,
                                                    const CString& strChannelPageID, int nColumnCount,
                                                    IChannelPageCallBack* pPageCallBack,
                                                    IColumnPanelCallBack* pColumnCallBack) {
  static const wchar_t* kFn = L"CCycleImageRightChaseExpandColumnPanel::Create";
  EXPAND_COLUMN_LOG(kFn, L"[%s] strChannelPageID = %s", kFn, strChannelPageID.GetString());
  BindColumn(pModule, strChannelPageID, nColumnCount, m_lColumnIndex, pPageCallBack,
             pColumnCallBack, m_pInformationProvider);
  if (!m_spData) return FALSE;
  if (!_CreatePlaces(pParent, [] { return lx_meta::pw::MakeUIElement<ui::UICycleImageRightChaseExpandColumnPanel>(); }))
    return FALSE;
  _FindPlace(m_spRetractStrip, L"CycleImageRightChaseColumnRetract");
  BOOL r = _CreateRightChaseControls(1);
  r = _CreateTopRightPanel() && r;
  _SetCarouselStag();
  if (m_spRightPanel) m_spRightPanel->SetStag(m_strStag);
  r = ResetChannelList(m_spData, m_nColumnCount, m_pChannelPageCallBack, m_pColumnPanelCallBack) && r;
  _CreatePopFloatADPanel();
  return r;
}

BOOL CCycleImageRightChaseExpandColumnPanel::_CreateTopRightPanel() {
  if (m_spRightPanel)
    return m_spRightPanel->ResetChannelList(m_spData, m_strChannelPageID, m_pChannelPageCallBack, m_nColumnCount,
                                            m_pColumnPanelCallBack) &
           1;
  m_spRightPanel = std::make_unique<CTopRightPanelControlsRetract>(this);
  return m_spRightPanel->Create(m_spRightWrapper, m_spData, m_strChannelPageID, m_pChannelPageCallBack,
                                m_nColumnCount, m_pColumnPanelCallBack, this) &
         1;
}

BOOL CCycleImageRightChaseExpandColumnPanel::ResetChannelList(IRkData* pModule, int nColumnCount,
                                                              IChannelPageCallBack* pPageCallBack,
                                                              IColumnPanelCallBack* pColumnCallBack) {
  _TakeBinding(nColumnCount, pPageCallBack, pColumnCallBack);
  if (m_spNestedColumn && m_pNestedColumnPage != pPageCallBack) _DropExpandContent();
  if (!pModule) return FALSE;
  BOOL r = _ResetCarousel(pModule);
  r = m_spRightPanel && (m_spRightPanel->ResetChannelList(pModule, m_strChannelPageID, pPageCallBack,
                                                           m_nColumnCount, pColumnCallBack) &
                         1) &&
      r;
  if (m_spNestedColumn) r = (m_spNestedColumn->ResetChannelList(pModule) & 1) && r;
  Layout(m_nColumnCount);
  return r;
}

void CCycleImageRightChaseExpandColumnPanel::Layout(int nColumnCount) {
  const int n = nColumnCount;
  m_nColumnCount = n;
  _LayoutPlaces(n, GetCycleImageHeight(n), n * 200 + 20);
  if (m_spRightPanel) m_spRightPanel->ResetMovieTemplate(IsElementInVisibleArea(m_spRightWrapper), TRUE, FALSE);
  if (m_spNestedColumn) m_spNestedColumn->Layout(n);
}

void CCycleImageRightChaseExpandColumnPanel::ResetMovieTemplate(BOOL bVisible, BOOL bForce) {
  if (m_spRightPanel) m_spRightPanel->ResetMovieTemplate(bVisible, bForce, FALSE);
  if (m_spNestedColumn) m_spNestedColumn->ResetMovieTemplate(bVisible, bForce, 0, 0);
}

void CCycleImageRightChaseExpandColumnPanel::RecycleMovieTemplate() {
  if (m_spRightPanel) m_spRightPanel->RecycleMovieTemplate();
  if (m_spNestedColumn) m_spNestedColumn->RecycleMovieTemplate();
}

void CCycleImageRightChaseExpandColumnPanel::ReleaseParent(IChannelPageCallBack* pPageCallBack,
                                                           IColumnPanelCallBack* pColumnCallBack) {
  _ReleaseParts(pPageCallBack, pColumnCallBack, this);
  if (m_spNestedColumn && m_pNestedColumnPage != pPageCallBack) _DropExpandContent();
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
}

BOOL CCycleImageRightChaseExpandColumnPanel::ResetColumnList(const ColumnListBinding& binding) {
  const BOOL r = CColumnContentFrame::ResetColumnList(binding);
  if (binding.bResetPlayers) AutoRetract();
  return r;
}

void CCycleImageRightChaseExpandColumnPanel::ExpandColumnPanel(BOOL bExpand, BOOL bAnimate, BOOL bForce,
                                                               BOOL bReport) {
  bExpand = bExpand ? TRUE : FALSE;
  if (m_bExpanded == bExpand && !bForce) return;
  if (m_bExpanded && !bAnimate && bReport) _SendRetractReport();
  m_bExpanded = bExpand;
  if (bAnimate) {
    if (bExpand) _CreateExpandContent();
    _PlayExpandAnimation(bExpand);
  } else if (m_spRetractStrip && m_spExpandOverlay) {
    // Switched at once, also in the middle of a cross-fade, whose end would
    // otherwise settle the other look.
    StopElementAnimations();
    SetAlphaOf(m_spRetractStrip, 255);
    SetHiddenOf(m_spRetractStrip, bExpand);
    SetAlphaOf(m_spExpandOverlay, 255);
    SetHiddenOf(m_spExpandOverlay, !bExpand);
  }
  if (bForce || IsElementInVisibleArea(GetElement())) {
    // The look that shows rebuilds its cards; the other is told it is away.
    if (m_spNestedColumn) m_spNestedColumn->ResetMovieTemplate(bExpand, bForce, bForce, 0);
    if (m_spRightPanel) m_spRightPanel->ResetMovieTemplate(!bExpand, bForce, bForce);
  }
}

void CCycleImageRightChaseExpandColumnPanel::AutoRetract() {
  _SendRetractReport();
  if (!m_spExpandOverlay || !HiddenOf(m_spExpandOverlay)) {
    ExpandColumnPanel(FALSE, TRUE, TRUE, FALSE);
  } else if (m_spRetractStrip) {
    SetAlphaOf(m_spRetractStrip, 255);
    SetHiddenOf(m_spRetractStrip, FALSE);
  }
}

void CCycleImageRightChaseExpandColumnPanel::_SendRetractReport() {
  ReportUserAction(L"channel_page", m_strChannelPageID.GetString(), L"cycle_image", L"自动收起", L"click",
                   m_strChannelPageID.GetString());
}

void CCycleImageRightChaseExpandColumnPanel::_CreateExpandContent() {
  if (m_spExpandOverlay || !m_spColumnFrame) return;
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UICycleImageRightChaseColumnExpand>();
  spLayout->Create(m_spColumnFrame);
  m_spExpandOverlay = spLayout->GetRoot();
  if (!m_spExpandOverlay) return;
  if (GetElement()) GetElement()->FindChild(L"ExpandRootPanel", &m_spExpandRoot);
  if (!m_nestedColumnMaker || !m_spExpandRoot) return;
  m_spNestedColumn = m_nestedColumnMaker();
  if (!m_spNestedColumn) return;
  m_pNestedColumnPage = m_pChannelPageCallBack;
  m_spNestedColumn->Create(m_spExpandRoot, m_spData, m_strChannelPageID, kNestedColumnMode, m_pChannelPageCallBack,
                           m_nColumnCount, 0, m_strStag, FALSE, this);
  m_spNestedColumn->Layout(m_nColumnCount);
}

void CCycleImageRightChaseExpandColumnPanel::_DropExpandContent() {
  StopElementAnimations();
  if (m_spNestedColumn) {
    m_spNestedColumn->Destroy();
    m_spNestedColumn.reset();
  }
  m_pNestedColumnPage = nullptr;
  if (m_spExpandOverlay && m_spColumnFrame) m_spColumnFrame->RemoveChild(m_spExpandOverlay);
  m_spExpandOverlay.Release();
  m_spExpandRoot.Release();
  m_bExpanded = FALSE;
  SetAlphaOf(m_spRetractStrip, 255);
  SetHiddenOf(m_spRetractStrip, FALSE);
}

void CCycleImageRightChaseExpandColumnPanel::StopElementAnimations() {
  for (CComPtr<IPwAnimation>& sp : m_spFades) {
    if (sp) sp->Stop();
    sp.Release();
  }
}

void CCycleImageRightChaseExpandColumnPanel::_PlayExpandAnimation(BOOL bExpand) {
  if (bExpand) _CreateExpandContent();
  if (!m_spExpandOverlay) return;
  StopElementAnimations();
  if (bExpand) {
    _Fade(0, m_spExpandOverlay, m_spOverlayFadeIn, 0, 255, kFadeInValue);
    _Fade(1, m_spRetractStrip, m_spStripFadeOut, 255, 0, kFadeOutValue);
  } else {
    _Fade(0, m_spExpandOverlay, m_spOverlayFadeOut, 255, 0, kFadeOutValue);
    _Fade(1, m_spRetractStrip, m_spStripFadeIn, 0, 255, kFadeInValue);
  }
}

void CCycleImageRightChaseExpandColumnPanel::_Fade(int nSlot, IPwElement* pElement, IPwAnimationEvent* pSink,
                                                   LONG nFrom, LONG nTo, int nValue) {
  if (!pElement) return;
  CComPtr<IPwAnimation> spAnimation;
  if (!CreatePwObject<IPwAnimation>(&spAnimation) || !spAnimation) return;
  spAnimation->SetEventSink(pSink);
  spAnimation->SetTarget(pElement);
  spAnimation->SetFrames(nValue);
  pElement->SetAlpha(nFrom);
  // Both looks show while they cross.
  pElement->SetHidden(FALSE);
  spAnimation->SetAlpha(nFrom, nTo);
  spAnimation->Start();
  m_spFades[nSlot] = spAnimation;
}

void CCycleImageRightChaseExpandColumnPanel::_SettleLook(BOOL bStripShown) {
  StopElementAnimations();
  SetAlphaOf(m_spRetractStrip, 255);
  SetAlphaOf(m_spExpandOverlay, 255);
  SetHiddenOf(m_spRetractStrip, !bStripShown);
  SetHiddenOf(m_spExpandOverlay, bStripShown);
}

HRESULT CCycleImageRightChaseExpandColumnPanel::OnFadeInEnd(IPwAnimation*, LONG nKind, IPwElement* pElement) {
  if (nKind != PwAnimEvent_End || !pElement) return 0;
  if (pElement == m_spRetractStrip.p)
    _SettleLook(TRUE);
  else if (pElement == m_spExpandOverlay.p)
    _SettleLook(FALSE);
  return 0;
}

HRESULT CCycleImageRightChaseExpandColumnPanel::OnFadeOutEnd(IPwAnimation*, LONG nKind, IPwElement* pElement) {
  if (nKind != PwAnimEvent_End || !pElement) return 0;
  if (pElement == m_spRetractStrip.p)
    _SettleLook(FALSE);
  else if (pElement == m_spExpandOverlay.p)
    _SettleLook(TRUE);
  return 0;
}

void CCycleImageRightChaseExpandColumnPanel::OnLoginApp(ULONG ulStatus, VARIANT*) {
  if (ulStatus != 0 && ulStatus != 3) return;
  // The look only: a cross-fade still running settles its own look when it
  // ends.
  SetAlphaOf(m_spRetractStrip, 255);
  SetHiddenOf(m_spRetractStrip, FALSE);
  SetAlphaOf(m_spExpandOverlay, 255);
  SetHiddenOf(m_spExpandOverlay, TRUE);
}

void CCycleImageRightChaseExpandColumnPanel::Destroy() {
  StopElementAnimations();
  _DestroyParts();
  if (m_spNestedColumn) {
    m_spNestedColumn->Destroy();
    m_spNestedColumn.reset();
  }
  m_pNestedColumnPage = nullptr;
  // Released only: the overlay goes with the root, which the destructor
  // removes, as it does the places.
  m_spExpandOverlay.Release();
  m_spRetractStrip.Release();
  m_floatAD.Destroy();
  m_spOverlayFadeIn->UnbindAll();
  m_spStripFadeOut->UnbindAll();
  m_spOverlayFadeOut->UnbindAll();
  m_spStripFadeIn->UnbindAll();
  _UnadviseLogin();
  ForgetColumn();
}

BOOL CCycleImageRightChaseExpandColumnPanel::QueryColumnPanelIsInVisibleArea() {
  return IsElementInVisibleArea(GetElement());
}

RECT CCycleImageRightChaseExpandColumnPanel::GetScrollPanelRect() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetScrollPanelRect() : RECT{};
}
RECT CCycleImageRightChaseExpandColumnPanel::GetScrollViewRect() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetScrollViewRect() : RECT{};
}
BOOL CCycleImageRightChaseExpandColumnPanel::IsElementInVisibleArea(IPwElement* pElement) {
  return m_pChannelPageCallBack && pElement ? m_pChannelPageCallBack->IsElementInVisibleArea(pElement) : FALSE;
}
std::weak_ptr<CMovieTemplateManager> CCycleImageRightChaseExpandColumnPanel::GetMovieTemplateManager() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetMovieTemplateManager()
                                : std::weak_ptr<CMovieTemplateManager>();
}
int CCycleImageRightChaseExpandColumnPanel::GetReservedValue1() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetReservedValue1() : 0;
}
int CCycleImageRightChaseExpandColumnPanel::GetReservedValue2() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetReservedValue2() : 0;
}
