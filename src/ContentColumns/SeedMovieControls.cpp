#include "ContentColumns/SeedMovieControls.h"
#include "Records/RkRecord.h"

#include "basalt/RkTimer.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "UIElement.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "ContentColumns/UISeedMoviePanel.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "ContentColumns/WebColumnSupport.h"
#include "win/Collation.h"

#define SEED_LOG(szFunction, szFormat, ...)                                                                 \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/SeedMovieControls", __LINE__, \
                    szFunction, szFormat, szFunction, ##__VA_ARGS__)

namespace {

constexpr DWORD kPanelColour = 0xFF2C2D30;
constexpr int kEmbedType = 14;

bool MainDialogOnTop() { return business::GetMivoTopWindow() == business::GetMivoDlgHwnd(); }

}  // namespace

CSeedMovieControls::CSeedMovieControls() : m_spTimerCallback(this) {
  m_spTimerCallback->BindOnTimer(&CSeedMovieControls::OnTimer);
}

CSeedMovieControls::~CSeedMovieControls() {
  Destroy();
  m_spLayout.reset();
}

BOOL CSeedMovieControls::Create(IPwElement* pParent, RECT rc, IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack,
                                const CString& strChannelPageID) {
  m_pCallBack = pColumnCallBack;
  m_strChannelPageID = strChannelPageID;
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UISeedMoviePanel>();
  if (!m_spLayout) return FALSE;
  if (pParent) CreateByLayout(pParent, m_spLayout);
  SetRect(rc);
  Show(SW_HIDE);
  _SetTimer(TIME_ID_DELAY_CREATEBROWSER, 4000);
  if (!pEntry) return FALSE;
  if (web_column::EnsureObserverService(m_spObserverService)) {
    m_spObserverService->AddObserver(L"MivoTopWindowChanged", static_cast<IObserver*>(this));
    SEED_LOG(L"CSeedMovieControls::Create", L"[%s] AddObserver MivoTopWindowChanged, observer pointer is %p",
             static_cast<void*>(static_cast<IObserver*>(this)));
  }
  ResetChannelList(pEntry, m_pCallBack);
  return TRUE;
}

BOOL CSeedMovieControls::ResetChannelList(IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack) {
  if (!pEntry) return FALSE;
  m_spColumnItem = pEntry;
  m_spData = pEntry;
  m_pCallBack = pColumnCallBack;
  if (m_pCallBack) m_strChannelPageID = m_pCallBack->GetChannelPageID();
  if (m_pBrowser && m_pBrowser->IsWebkitCreated()) {
    CComBSTR bsUrl;
    pEntry->GetString(L"strUrl", &bsUrl, L"");
    if (bsUrl.m_str && *bsUrl.m_str) {
      if (m_bCanNavigate) {
        _ShowSeedPanel(FALSE);
        m_pBrowser->OpenUrl(bsUrl.m_str);
        m_bMainFrameLoaded = FALSE;
        m_bCanNavigate = FALSE;
      } else {
        m_bUrlLoaded = FALSE;
      }
      m_strUrl = bsUrl.m_str;
    }
  }
  return TRUE;
}

void CSeedMovieControls::_ShowSeedPanel(BOOL bShow) {
  if (m_pCallBack) m_pCallBack->ShowSeedPanel(bShow);
}

BOOL CSeedMovieControls::_CreateADBrowser() {
  if (!MainDialogOnTop()) return FALSE;
  SEED_LOG(L"CSeedMovieControls::_CreateADBrowser", L"[%s] start _CreateADBrowser() strChannelPageID = %s",
           m_strChannelPageID.GetString());
  if (!m_pBrowser && GetElement()) {
    // Kept also when the layout lacks its frame: it is made once.
    m_pBrowser = std::make_unique<CWebkitBrowser>(this);
    web_column::SetUpBrowser(*m_pBrowser, GetElement(), this,
                             {L"SeedMovieBrowser", kEmbedType, kPanelColour, {L"ShowADPanel", L"HideADPanel"}, SW_SHOW});
  }
  if (m_spColumnItem) ResetChannelList(m_spColumnItem, m_pCallBack);
  return TRUE;
}

void CSeedMovieControls::_DestroyBrowser() {
  if (!m_pBrowser) return;
  if (m_pBrowser->GetElement()) m_pBrowser->Destroy();
  m_pBrowser.reset();
}

void CSeedMovieControls::OnSwitchChannelPage(BOOL bVisible) {
  CColumnContentFrame::OnSwitchChannelPage(bVisible);
  m_bPageVisible = bVisible;
  _SetTimer(TIME_ID_DELAY_SHOWORHIDE, 1);
}

void CSeedMovieControls::ReleaseParent(IColumnPanelCallBack* pColumnCallBack) {
  m_pCallBack = pColumnCallBack;
  for (UINT id : {TIME_ID_DELAY_CREATEBROWSER, TIME_ID_DELAY_SHOWORHIDE, TIME_ID_DELAY_CANNAVIGATE})
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), id);
}

void CSeedMovieControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                          IColumnPanelInformationProvider* pProvider) {
  CColumnContentFrame::ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  if (!pPageCallBack && !pColumnCallBack) ReleaseParent(nullptr);
}

void CSeedMovieControls::Destroy() {
  m_pCallBack = nullptr;
  web_column::RemoveFromEveryTopic(m_spObserverService, static_cast<IObserver*>(this));
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 0);
  m_spTimerCallback->UnbindAll();
  _DestroyBrowser();
  // The panel's elements stay in the column's tree, which holds them.
}

void CSeedMovieControls::_SetTimer(UINT nId, int nDelayMs) { web_column::Rearm(m_spTimerCallback.Get(), nId, nDelayMs); }

HRESULT CSeedMovieControls::OnTimer(UINT nTimerId) {
  switch (nTimerId) {
    case TIME_ID_DELAY_CREATEBROWSER:
      if (m_bIsNeedCreateBrowser) _CreateADBrowser();
      break;
    case TIME_ID_DELAY_SHOWORHIDE:
      if (m_bPageVisible) {
        m_bIsNeedCreateBrowser = TRUE;
        _SetTimer(TIME_ID_DELAY_CREATEBROWSER, 700);
      } else {
        m_bIsNeedCreateBrowser = FALSE;
        RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_CREATEBROWSER);
        Show(SW_HIDE);
        _ShowSeedPanel(FALSE);
        _DestroyBrowser();
      }
      break;
    case TIME_ID_DELAY_CANNAVIGATE:
      if (m_bMainFrameLoaded) m_bCanNavigate = TRUE;
      break;
    default: break;
  }
  return 0;
}

HRESULT CSeedMovieControls::Observe(BSTR bstrTopic, BSTR, int) {
  if (!bstrTopic || !LocaleBstrEqual(bstrTopic, CComBSTR(L"MivoTopWindowChanged").m_str)) return 0;
  SEED_LOG(L"CSeedMovieControls::Observe", L"[%s] MivoTopWindowChanged strChannelPageID = %s",
           m_strChannelPageID.GetString());
  if (!m_pBrowser && m_spColumnItem && GetElement()) _CreateADBrowser();
  return 0;
}

void CSeedMovieControls::OnNavigateComplete(IRkData* pData) {
  if (!rk_record::Flag(pData, L"bMain")) return;
  m_bMainFrameLoaded = TRUE;
  _SetTimer(TIME_ID_DELAY_CANNAVIGATE, 5000);
}

long CSeedMovieControls::OnJSInvoke(BSTR bstrMethod, DISPPARAMS*, VARIANT*, BOOL*) {
  if (!bstrMethod) return 0;
  if (web_column::SameName(bstrMethod, L"ShowADPanel")) {
    m_bCanNavigate = TRUE;
    Show(SW_SHOW);
    if (m_pBrowser) m_pBrowser->ShowWindow(SW_SHOW);
    _ShowSeedPanel(TRUE);
  } else if (web_column::SameName(bstrMethod, L"HideADPanel")) {
    m_bCanNavigate = TRUE;
    Show(SW_HIDE);
    if (m_pBrowser) m_pBrowser->ShowWindow(SW_HIDE);
    _ShowSeedPanel(FALSE);
  }
  if (m_pBrowser && m_pBrowser->IsWebkitCreated() && m_bCanNavigate && !m_bUrlLoaded &&
      web_column::ShowsOtherUrl(m_pBrowser.get(), m_strUrl.GetString())) {
    _ShowSeedPanel(FALSE);
    m_pBrowser->OpenUrl(m_strUrl.GetString());
    m_bUrlLoaded = TRUE;
  }
  return 0;
}
