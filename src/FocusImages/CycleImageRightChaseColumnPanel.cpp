#include "FocusImages/CycleImageRightChaseColumnPanel.h"

#include "com/ModuleNames.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "UIElement.h"
#include "Include/ChannelPageCallBack.h"
#include "FocusImages/CycleImageColumnPanel.h"
#include "FocusImages/CycleImageControls.h"
#include "FocusImages/CycleImageRightChaseControls.h"
#include "FocusImages/RightChaseColumnSteps.h"
#include "FocusImages/UICycleImageRightChaseColumnPanel.h"

#define CHASE_COLUMN_LOG(func, ...)                                                                            \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/CycleImageRightChaseColumnPanel", \
                    __LINE__, func, __VA_ARGS__)

int GetRightChaseColumnHeight(int nColumnCount, int nColumnMode) {
  if (nColumnMode == CCycleImageRightChaseColumnPanel::kColumnModeRightChaseCards) return 310;
  return GetCycleImageHeight(nColumnCount);
}

CCycleImageRightChaseColumnPanel::CCycleImageRightChaseColumnPanel() { m_nColumnCount = 1; }

CCycleImageRightChaseColumnPanel::~CCycleImageRightChaseColumnPanel() { Destroy(); }

BOOL CCycleImageRightChaseColumnPanel::Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID,
                                              int nColumnCount, IChannelPageCallBack* pPageCallBack,
                                              IColumnPanelCallBack* pColumnCallBack) {
  static const wchar_t* kFn = L"CCycleImageRightChaseColumnPanel::Create";
  CHASE_COLUMN_LOG(kFn, L"[%s] strChannelPageID = %s", kFn, strChannelPageID.GetString());
  BindColumn(pModule, strChannelPageID, ClampCycleImageColumnCount(nColumnCount), m_lColumnIndex, pPageCallBack,
             pColumnCallBack, m_pInformationProvider);
  if (!m_spData) return FALSE;
  if (!GetElement()) {
    m_spLayout = lx_meta::pw::MakeUIElement<ui::UICycleImageRightChaseColumnPanel>();
    CComQIPtr<IPwFrame> spParent(pParent);
    if (!CreateByLayout(spParent, m_spLayout)) return FALSE;
  }
  auto Bind = [this](CComPtr<IPwElement>& sp, const wchar_t* szName) {
    if (!sp && GetElement()) GetElement()->FindChild(szName, &sp);
  };
  Bind(m_spColumnFrame, L"CycleImageRightChaseColumnFrame");
  Bind(m_spCarouselWrapper, L"CycleImagePanelWrapper");
  Bind(m_spRightWrapper, L"TopRightPanelWrapper");
  BOOL r = TRUE;
  if (m_pColumnPanelCallBack) r = _CreateRightChaseControls(_ColumnMode() == kColumnModeRightChase ? 1 : 2);
  r = _CreateTopRightPanel() && r;
  if (m_spCarousel) m_spCarousel->SetStag(m_strStag);
  if (m_spRightPanel) m_spRightPanel->SetStag(m_strStag);
  r = ResetChannelList(m_spData, m_nColumnCount, m_pChannelPageCallBack, m_pColumnPanelCallBack) && r;
  _CreatePopFloatADPanel();
  return r;
}

BOOL CCycleImageRightChaseColumnPanel::_CreateRightChaseControls(int nLayoutMode) {
  if (m_spCarousel)
    return m_spCarousel->ResetChannelList(m_spData, m_nColumnCount, m_pChannelPageCallBack, m_pColumnPanelCallBack) &
           1;
  m_spCarousel = std::make_unique<CCycleImageRightChaseControls>();
  if (!m_spCarouselWrapper) return TRUE;
  return m_spCarousel->Create(m_spCarouselWrapper, L"@lumenkitxtml:VideoStorePanel.xml|GameCycleImagePanelNew",
                              m_pChannelPageCallBack, m_pColumnPanelCallBack, m_nColumnCount, nLayoutMode);
}

BOOL CCycleImageRightChaseColumnPanel::_CreateTopRightPanel() {
  if (m_spRightPanel)
    return m_spRightPanel->ResetChannelList(m_spData, m_nColumnCount, m_pChannelPageCallBack, m_pColumnPanelCallBack) &
           1;
  if (!m_rightPanelMaker) return TRUE;
  m_spRightPanel = m_rightPanelMaker(m_pInformationProvider);
  if (!m_spRightPanel || !m_spRightWrapper) return TRUE;
  return m_spRightPanel->Create(m_spRightWrapper, m_spData, m_strChannelPageID, m_pChannelPageCallBack,
                                m_nColumnCount, m_pColumnPanelCallBack) &
         1;
}

BOOL CCycleImageRightChaseColumnPanel::ResetChannelList(IRkData* pModule, int nColumnCount,
                                                        IChannelPageCallBack* pPageCallBack,
                                                        IColumnPanelCallBack* pColumnCallBack) {
  m_nColumnCount = ClampCycleImageColumnCount(nColumnCount);
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  if (m_pChannelPageCallBack) m_strChannelPageID = m_pChannelPageCallBack->GetChannelPageID();
  if (!pModule) return FALSE;
  if (m_spData != pModule) m_spData = pModule;
  BOOL r = m_spCarousel ? m_spCarousel->ResetChannelList(pModule, m_nColumnCount, pPageCallBack, pColumnCallBack) & 1
                        : FALSE;
  if (m_spRightPanel)
    r = (m_spRightPanel->ResetChannelList(pModule, m_nColumnCount, pPageCallBack, pColumnCallBack) & 1) && r;
  Layout(m_nColumnCount);
  return r;
}

void CCycleImageRightChaseColumnPanel::Layout(int nColumnCount) {
  const int n = ClampCycleImageColumnCount(nColumnCount);
  m_nColumnCount = n;
  const int h = GetRightChaseColumnHeight(n, _ColumnMode());
  if (GetElement() && m_spColumnFrame && m_spCarouselWrapper && m_spRightWrapper) {
    SetPos(0, 0);
    SetSize(n * 200 + 20, h);
    m_spColumnFrame->SetSize(n * 200 - 20, h);
    m_spCarouselWrapper->SetSize(n * 200 - 200, h);
    m_spRightWrapper->SetSize(180, h);
  }
  if (m_spCarousel) m_spCarousel->Layout(n);
  if (m_spRightPanel) {
    m_spRightPanel->Layout(n);
    m_spRightPanel->ResetMovieTemplate(QueryColumnPanelIsInVisibleArea(), TRUE, FALSE);
  }
}

void CCycleImageRightChaseColumnPanel::ResetMovieTemplate(BOOL bVisible, BOOL bForce) {
  if (m_spRightPanel) m_spRightPanel->ResetMovieTemplate(bVisible, bForce, FALSE);
}

void CCycleImageRightChaseColumnPanel::RecycleMovieTemplate() {
  if (m_spRightPanel) m_spRightPanel->RecycleMovieTemplate();
}

void CCycleImageRightChaseColumnPanel::ReleaseParent(IChannelPageCallBack* pPageCallBack,
                                                     IColumnPanelCallBack* pColumnCallBack) {
  right_chase_column::ReleaseParts(m_spCarousel.get(), m_spRightPanel.get(), m_pInformationProvider, m_floatAD,
                                   GetElement(), pPageCallBack, pColumnCallBack, this);
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
}

void CCycleImageRightChaseColumnPanel::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                                        IColumnPanelCallBack* pColumnCallBack,
                                                        IColumnPanelInformationProvider* pProvider) {
  m_pInformationProvider = pProvider;
  ReleaseParent(pPageCallBack, pColumnCallBack);
}

BOOL CCycleImageRightChaseColumnPanel::ResetColumnData(IRkData* pData, const CString& strChannelPageID,
                                                       int nColumnCount, LONG lColumnIndex,
                                                       IChannelPageCallBack* pPageCallBack,
                                                       IColumnPanelCallBack* pColumnCallBack,
                                                       IColumnPanelInformationProvider* pProvider) {
  m_lColumnIndex = lColumnIndex;
  m_pInformationProvider = pProvider;
  if (!pPageCallBack) m_strChannelPageID = strChannelPageID;
  return ResetChannelList(pData, nColumnCount, pPageCallBack, pColumnCallBack);
}

void CCycleImageRightChaseColumnPanel::OnSwitchChannelPage(BOOL bShow) {
  CColumnContentFrame::OnSwitchChannelPage(bShow);
  if (bShow) _CreatePopFloatADPanel();
  right_chase_column::SwitchPageParts(m_floatAD, m_spCarousel.get(), bShow);
}

void CCycleImageRightChaseColumnPanel::OnNetConnectionChanged(VARIANT_BOOL vbOnline) {
  CColumnContentFrame::OnNetConnectionChanged(vbOnline);
  if (m_spCarousel) m_spCarousel->OnNetConnectionChanged(vbOnline);
  if (m_spRightPanel) m_spRightPanel->OnNetConnectionChanged(vbOnline ? TRUE : FALSE);
}

void CCycleImageRightChaseColumnPanel::Destroy() {
  if (m_spCarousel) {
    m_spCarousel->Destroy();
    m_spCarousel.reset();
  }
  m_spRightPanel.reset();
  m_spCarouselWrapper.Release();
  m_floatAD.Destroy();
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  m_spColumnFrame.Release();
  m_spRightWrapper.Release();
  m_spLayout.reset();
  CColumnContentFrame::Destroy();
}

void CCycleImageRightChaseColumnPanel::OnHotFilterButtonClick(const CString& strFilterName,
                                                              const CString& strFilterId) {
  if (!m_pChannelPageCallBack) return;
  m_pChannelPageCallBack->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(strFilterName.GetString()),
                                                 SysAllocString(strFilterId.GetString()), SysAllocString(L"0"), 0);
}

void CCycleImageRightChaseColumnPanel::OnShowColumnPanel(BOOL bShow) {
  m_floatAD.OnShowColumnPanel(GetElement(), bShow);
}

BOOL CCycleImageRightChaseColumnPanel::QueryColumnPanelIsInVisibleArea() {
  return m_pChannelPageCallBack && GetElement() ? m_pChannelPageCallBack->IsElementInVisibleArea(GetElement())
                                                : FALSE;
}

void CCycleImageRightChaseColumnPanel::_CreatePopFloatADPanel() {
  m_floatAD.Create(GetElement(), this, m_strChannelPageID);
}

int CCycleImageRightChaseColumnPanel::_ColumnMode() const {
  return m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnTemplateMode() : 0;
}

