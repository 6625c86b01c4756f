#include "FocusImages/TopFollowTVControls.h"

#include "AccountPage/AccountUserFrame.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "pw/Pw.h"
#include "Records/RkRecord.h"
#include "StoreCore/ColumnPanelCallBack.h"

namespace {

constexpr LPCWSTR kLayout = L"@lumenkitxtml:MovieTemplate.xml|TopFollowTVPanel";
constexpr LPCWSTR kCaptionPrefix = L"正在追剧 ";

CComPtr<IPwElement> FindIn(IPwElement* pRoot, LPCWSTR szName) {
  CComPtr<IPwElement> sp;
  if (pRoot) pRoot->FindChild(szName, &sp);
  return sp;
}

}  // namespace

CTopFollowTVControls::CTopFollowTVControls() : m_timerCallback(this), m_eventHelper(this) {
  m_timerCallback->BindOnTimer(&CTopFollowTVControls::OnTimer);
}

CTopFollowTVControls::~CTopFollowTVControls() { Destroy(); }

BOOL CTopFollowTVControls::Create(IPwElement* pParent, const CString& strChannelPageID, IRkData* pModule,
                                  int nColumnCount, IColumnPanelCallBack* pColumnCallBack) {
  m_nColumnCount = nColumnCount;
  m_strChannelPageID = strChannelPageID;
  m_pCallBack = pColumnCallBack;
  if (!pParent || !CreateByXtml(pParent, kLayout)) return FALSE;
  m_eventHelper.RemoveAllListeners();
  m_pBtnPlay = FindIn(GetElement(), L"button_play");
  m_pBtnClose = FindIn(GetElement(), L"close");
  if (m_pBtnPlay)
    m_eventHelper.AddEventListenerFull(m_pBtnPlay, PwEvent::Click, &CTopFollowTVControls::OnPlayButtonClick);
  if (m_pBtnClose)
    m_eventHelper.AddEventListenerFull(m_pBtnClose, PwEvent::Click, &CTopFollowTVControls::OnCloseButtonClick);
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), kHideTimerId);
  RkTimer::SetTimeout(kHideAfterMs, m_timerCallback.Get(), kHideTimerId);
  const BOOL r = ResetChannelList(pModule, m_pCallBack);
  Layout(m_nColumnCount);
  return r;
}

BOOL CTopFollowTVControls::ResetChannelList(IRkData* pModule, IColumnPanelCallBack* pColumnCallBack) {
  m_spColumnList = pModule;
  m_pCallBack = pColumnCallBack;
  if (!pModule) return FALSE;
  if (pColumnCallBack) m_strChannelPageID = pColumnCallBack->GetChannelPageID();
  m_spItem = GetNestedDataItem(pModule, 0, 0, 0);
  if (!m_spItem) return FALSE;
  const CString strTitle = rk_record::Text(m_spItem, L"title");
  if (strTitle.IsEmpty()) return FALSE;
  if (CComQIPtr<IPwButton> spButton{m_pBtnPlay.p})
    spButton->SetCaption(CComBSTR((kCaptionPrefix + strTitle).GetString()), 1);
  Layout(m_nColumnCount);
  return TRUE;
}

void CTopFollowTVControls::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  if (GetElement()) SetSize(200 * nColumnCount - 20, kBarHeight);
}

void CTopFollowTVControls::SetCallBack(IColumnPanelCallBack* pColumnCallBack) {
  m_pCallBack = pColumnCallBack;
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), kHideTimerId);
}

void CTopFollowTVControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                            IColumnPanelInformationProvider* pProvider) {
  CColumnContentFrame::ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  SetCallBack(pColumnCallBack);
}

void CTopFollowTVControls::Destroy() {
  m_pCallBack = nullptr;
  m_eventHelper.RemoveAllListeners();
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  m_timerCallback->UnbindAll();
  m_pBtnPlay.Release();
  m_pBtnClose.Release();
  m_spItem.Release();
  CColumnContentFrame::Destroy();
}

void CTopFollowTVControls::_HideColumn() {
  if (m_pCallBack) m_pCallBack->OnShowColumnPanel(FALSE);
}

void CTopFollowTVControls::OnPlayButtonClick(LONG, IPwElement*, IRkData*) {
  if (!m_spItem) return;
  ReportActionId(kPlayActionId);
  CString strStat;
  BuildItemReport(m_spItem, 3, L"CHANNELPAGE", m_strChannelPageID, strStat, L"", L"", L"");
  Kiro_PlayChannelItem(m_spItem, m_strModuleKey.GetString(), strStat.GetString(), 0, CComBSTR(L""), FALSE);
  _HideColumn();
}

void CTopFollowTVControls::OnCloseButtonClick(LONG, IPwElement*, IRkData*) { _HideColumn(); }

HRESULT CTopFollowTVControls::OnTimer(UINT nTimerId) {
  if (nTimerId == kHideTimerId) _HideColumn();
  return 0;
}
