#include "FeedColumns/SportPlayerMovieControls.h"

#include "basalt/RkTimer.h"
#include "com/ModuleNames.h"
#include "Include/ChannelItemAttributes.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "PlayerInstanceManager.h"
#include "FeedColumns/UISportPlayerMovieControls.h"
#include "Include/ChannelPageCallBack.h"
#include "PosterCards/MoviesControls.h"
#include "pw/Pw.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tallow/ClientInfo.h"
#include "UIElement.h"
#include "UtilPw.h"

#define SPORT_LOG(fn, fmt, ...)                                                                         \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/SportPlayerMovieControls", \
                    __LINE__, fn, fmt, fn __VA_OPT__(, ) __VA_ARGS__)

namespace {

constexpr int kGridCardKind = 1;
const wchar_t kDefaultPicture[] = L"@lumenkitres:VideoStorePanel\\newFeeds\\default_bg.png";

}  // namespace

CSportPlayerMovieControls::CSportPlayerMovieControls() : m_timerCallback(this) {
  m_nColumnCount = 6;
  m_timerCallback->BindOnTimer(&CSportPlayerMovieControls::OnTimer);
}

CSportPlayerMovieControls::~CSportPlayerMovieControls() { Destroy(); }

BOOL CSportPlayerMovieControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                       LONG lColumnIndex, IColumnPanelCallBack* pColumnCallBack,
                                       IChannelPageCallBack* pPageCallBack, IColumnPanelInformationProvider* pProvider,
                                       int nColumnCount, int nGridOffset) {
  m_bDestroyed = FALSE;
  BindColumn(pList, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, pProvider);
  m_spParentFrame = pParent;
  m_nGridStartOffset = 0;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  if (!GetElement() && !CreateByLayout(pParent, lx_meta::pw::MakeUIElement<ui::UISportPlayerMovieControls>()))
    return FALSE;
  IPwElement* pRoot = GetElement();
  if (!pRoot) return FALSE;

  FindChild(pRoot, L"PlayerFrame", m_spPlayerFrame);
  if (m_spPlayerFrame) {
    FindChild(m_spPlayerFrame, L"imgMovie", m_spMovieImage);
    FindChild(m_spPlayerFrame, L"defaultpic", m_spDefaultPic);
  }
  if (m_spMovieImage) FindChild(m_spMovieImage, L"PlayerCtrlContainer", m_spPlayerCtrlContainer);
  if (m_spPlayerCtrlContainer) FindChild(m_spPlayerCtrlContainer, L"PlayerError", m_spPlayerError);
  if (m_spDefaultPic) {
    m_spDefaultPic->SetHidden(FALSE);
    m_spDefaultPic->SetImage(kDefaultPicture);
  }
  if (!m_pVideoStoreCallBack) m_pVideoStoreCallBack = lx_videostore::GetPublishedHostCallback();

  _CreateMoviesControls();
  return ResetChannelList(pList, nGridOffset, m_strChannelPageID, pPageCallBack, pColumnCallBack, pProvider,
                          m_nColumnCount, FALSE);
}

void CSportPlayerMovieControls::_CreateMoviesControls() {
  if (m_spMoviesControls || !GetElement()) return;
  auto sp = std::make_shared<CMoviesControls>();
  sp->SetModuleKey(m_strColumnKey);
  // The grid puts its own panel after the player area in the root row.
  if (!sp->Create(GetElement(), m_spData, kGridCardKind, kGridRows, kReservedColumns, m_nColumnCount,
                  m_nGridStartOffset, m_pChannelPageCallBack, m_pInformationProvider, 0, FALSE,
                  m_pColumnPanelCallBack, CString(), TRUE, 0, FALSE)) {
    sp->Destroy();
    return;
  }
  m_spMoviesControls = std::move(sp);
}

BOOL CSportPlayerMovieControls::ResetChannelList(IRkData* pList, int nGridOffset, const CString& strChannelPageID,
                                                 IChannelPageCallBack* pPageCallBack,
                                                 IColumnPanelCallBack* pColumnCallBack,
                                                 IColumnPanelInformationProvider* pProvider, int nColumnCount,
                                                 BOOL bPlayNow) {
  static const wchar_t* const kFn = L"CSportPlayerMovieControls::ResetChannelList";
  (void)nGridOffset;  // the grid keeps its own
  m_pInformationProvider = pProvider;
  if (!pList || m_bDestroyed) return FALSE;
  m_strChannelPageID = strChannelPageID;
  m_nColumnCount = nColumnCount;
  ReleaseParent(pColumnCallBack, pPageCallBack, pProvider);
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  m_spData = pList;
  m_spCurItem.Release();
  pList->GetChildAt(0, &m_spCurItem);
  if (!m_spCurItem) return FALSE;
  if (m_spMoviesControls)
    m_spMoviesControls->ResetChannelList(m_spData, m_nGridStartOffset, -1, m_pChannelPageCallBack,
                                         m_pColumnPanelCallBack, m_pInformationProvider, kColumnMode,
                                         m_nColumnCount, CString(), kGridRows);
  m_nCurPlayIndex = 0;
  Layout(m_nColumnCount);
  m_bColumnShown = FALSE;
  _RestartCreateTimer(2000);
  if (bPlayNow && _CanPlayNow()) _PlayChannelItem(0, FALSE);
  if (m_pPlayerContainer) {
    CComBSTR bstrHide;
    GetItemCommonAttribute(m_spCurItem, bstrHide, L"hidewatchofficialpanel", 12);
    m_pPlayerContainer->ShowWatchOfficialButton(bstrHide.m_str && CString(bstrHide.m_str) == L"1" ? 0 : 1);
  }
  SPORT_LOG(kFn, L"[%s] leave");
  return TRUE;
}

void CSportPlayerMovieControls::ReleaseParent(IColumnPanelCallBack* pColumnCallBack,
                                              IChannelPageCallBack* pPageCallBack,
                                              IColumnPanelInformationProvider* pProvider) {
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), TIME_ID_DELAY_CREATEAD);
  m_pColumnPanelCallBack = pColumnCallBack;
  m_pChannelPageCallBack = pPageCallBack;
  m_pInformationProvider = pProvider;
  m_nCurPlayIndex = -1;
  if (pColumnCallBack) {
    m_strColumnName = pColumnCallBack->GetColumnName();
    m_nColumnMode = pColumnCallBack->GetColumnTemplateMode();
  } else {
    m_strColumnName.Empty();
    m_nColumnMode = 0;
  }
  if (m_spMoviesControls) m_spMoviesControls->ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  if (m_pPlayerContainer) m_pPlayerContainer->ShowPlayer(0);
  _ReleaseContainer();
}

void CSportPlayerMovieControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                                 IColumnPanelCallBack* pColumnCallBack,
                                                 IColumnPanelInformationProvider* pProvider) {
  ReleaseParent(pColumnCallBack, pPageCallBack, pProvider);
}

void CSportPlayerMovieControls::Layout(int nColumnCount) {
  if (m_spMoviesControls) m_spMoviesControls->Layout(nColumnCount);
  m_nColumnCount = nColumnCount;
  if (m_spPlayerFrame) m_spPlayerFrame->SetSize(kPlayerWidth, kPlayerHeight);
}

void CSportPlayerMovieControls::SetOffsetIndex(int nOffset, BOOL bMark) {
  if (!m_spMoviesControls) return;
  m_spMoviesControls->SetOffsetIndex(nOffset);
  // The panel reads the offset back from the frame.
  CFeedPlayerContentFrame::SetOffsetIndex(static_cast<int>(m_spMoviesControls->GetOffsetIndex()), bMark);
  m_spMoviesControls->SetPlayingCard(m_nCurPlayIndex, bMark);
}

void CSportPlayerMovieControls::ResetFirstPage(int n) {
  (void)n;  // always the first item
  SetPlayIndex(0);
  SetOffsetIndex(0, TRUE);
  PlayItemAt(0, 0);
}

void CSportPlayerMovieControls::RecycleMovieTemplate() {
  if (m_spMoviesControls) m_spMoviesControls->RecycleMovieTemplate();
}

void CSportPlayerMovieControls::ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bLayoutWhileHidden,
                                                   int nIgnored) {
  if (m_spMoviesControls) m_spMoviesControls->ResetMovieTemplate(bVisible, bForce, bLayoutWhileHidden, nIgnored);
}

bool CSportPlayerMovieControls::IsChannelPageVisibleEx() {
  static const wchar_t* const kFn = L"CSportPlayerMovieControls::IsChannelPageVisibleEx";
  const CString strTab = Kiro_GetVideoStoreTab();
  SPORT_LOG(kFn, L"[%s] m_strChannelPageID=%s  Kiro_GetVideoStoreTab() = %s", m_strChannelPageID.GetString(),
            strTab.GetString());
  return m_strChannelPageID == strTab && m_pChannelPageCallBack && m_pChannelPageCallBack->IsChannelListPageVisibleEx();
}

CString CSportPlayerMovieControls::GetColumnName() {
  return m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnName() : CString();
}

IPwElement* CSportPlayerMovieControls::GetPlayerFrame() const { return m_spPlayerFrame; }
IPwElement* CSportPlayerMovieControls::GetDefaultPic() const { return m_spDefaultPic; }

void CSportPlayerMovieControls::Destroy() {
  if (!m_bDestroyed) {
    m_bDestroyed = TRUE;
    // Torn down, the container goes back to the pool, which keeps it.
    if (m_pPlayerContainer) m_pPlayerContainer->Destroy();
    _ReleaseContainer();
    RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
    m_timerCallback->UnbindAll();
    m_spCurItem.Release();
    m_spData.Release();
    for (IPwElement* p : {static_cast<IPwElement*>(m_spPlayerFrame.p), static_cast<IPwElement*>(m_spMovieImage.p),
                          static_cast<IPwElement*>(m_spPlayerCtrlContainer.p),
                          static_cast<IPwElement*>(m_spPlayerError.p)}) {
      CComPtr<IPwElement> spParent;
      if (p && SUCCEEDED(p->GetParent(&spParent)) && spParent) spParent->RemoveChild(p);
    }
    m_spPlayerFrame.Release();
    m_spMovieImage.Release();
    m_spPlayerCtrlContainer.Release();
    m_spPlayerError.Release();
    m_spDefaultPic.Release();
    if (m_spMoviesControls) m_spMoviesControls->Destroy();
    m_spMoviesControls.reset();
    m_spParentFrame.Release();
    m_pChannelPageCallBack = nullptr;
    m_pColumnPanelCallBack = nullptr;
    m_pInformationProvider = nullptr;
    m_pVideoStoreCallBack = nullptr;
  }
  CFeedPlayerContentFrame::Destroy();
}
