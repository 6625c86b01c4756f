#include "LiveLists/MatchLiveListCtrl.h"

#include <string>
#include <utility>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "ColumnSupport/ElementHelpers.h"
#include "basalt/RkAssert.h"
#include "com/ModuleNames.h"
#include "ClientServices/PicDataNode.h"
#include "Reports/VideoPlayStat.h"
#include "Reports/ReportUserAction.h"
#include "LiveLists/LiveCommonInterface.h"
#include "LiveLists/LiveItemDrawing.h"
#include "LiveLists/LiveKboRequestHelper.h"
#include "LiveLists/LivePosterStat.h"
#include "LiveLists/SportsAndGameLiveItemFrame.h"
#include "LiveLists/UILiveListEmptyFrame.h"
#include "mivobase/MivoBase.h"
#include "pw/PwCanvas.h"
#include "pw/PwIds.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tallow/ClientInfo.h"
#include "tallow/OpenMivo.h"
#include "UIElement.h"
#include "UtilPw.h"

namespace {

constexpr const char* kFile = "VideoStorePanel/LiveListCtrl";
constexpr UINT kUtf8 = 65001;

void LogLine(const wchar_t* szClass, const wchar_t* szMethod, const std::wstring& message) {
  const std::wstring function = fmt::format(L"{}::{}", szClass, szMethod);
  const std::wstring text = fmt::format(L"[{}]{}", function, message);
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, function.c_str(), text.c_str());
}

const wchar_t* Or(BSTR bstr) { return bstr ? bstr : L""; }

// Registers the listener once for each of the element's events.
void ListenOnce(IPwElement* pElement, IPwEventListener* pListener, std::initializer_list<LONG> events) {
  CComQIPtr<IPwEventSupporter> spSupporter(pElement);
  if (!spSupporter) return;
  for (LONG id : events) spSupporter->RemoveEventListener(id, pListener);
  for (LONG id : events) spSupporter->AddEventListener(id, pListener);
}

}  // namespace

CMatchLiveListCtrl::CMatchLiveListCtrl() : m_spItemEventListener(this) {}

CMatchLiveListCtrl::~CMatchLiveListCtrl() { CMatchLiveListCtrl::Destroy(); }

void CMatchLiveListCtrl::InitListView() {
  if (!GetListView()) return;
  InitListViewEvents();
  m_bSettingUp = TRUE;
  SetStyleBit1000(TRUE);
  SetStyleBit8000Off(FALSE);
  SetListOption(1);
  BeginUpdate();
  SetItemTemplate(0, kRowLayout, L"", MakeLayoutRowFactory(&NewSportsAndGameLiveItemFrame));
  SetStyleBit4000(TRUE);
  InitScrollBar();
  EndUpdate();
  if (m_spItemEventListener) m_spItemEventListener->BindOnPwEvent(&CMatchLiveListCtrl::OnItemElementEvent);
  UpdatePage(FALSE);
  AdviseFollowMgr();
  CreateBottomTip();
  CreateItemBrushes();
  m_bSettingUp = FALSE;
}

void CMatchLiveListCtrl::Destroy() {
  CLiveListCtrlBase::Destroy();
  if (m_spItemEventListener) m_spItemEventListener->UnbindAll();
}

void CMatchLiveListCtrl::DrawItem(int nIndex, int, IPwElement* pRow) {
  if (!pRow) {
    RkAssert("pFrame", __FILE__, __LINE__);
    return;
  }
  if (!IsValidItemIndex(nIndex)) return;
  LiveListItem& item = m_vecItems[nIndex];
  int nStatus = 0;
  if (IRkData* pData = item.ItemData()) liveInterfaceHelper::GetPlayingStatus(pData, nStatus);
  CComQIPtr<IPwFrame> spFrame(pRow);
  // A row element the list view reused shows this item now, not its last one.
  for (int i = 0; i < static_cast<int>(m_vecItems.size()); ++i)
    if (i != nIndex && m_vecItems[i].RowFrame() == spFrame.p) m_vecItems[i].SetRowFrame(nullptr, 0);
  item.SetRowFrame(spFrame, 0);
  liveInterfaceHelper::DrawCommonStyleItem(pRow, nIndex, nIndex == m_nHotItem, item, m_spPicService, this,
                                           m_spNormalBrush, m_spSecondBrush, m_spHoverBrush, nStatus);
}

void CMatchLiveListCtrl::BindItem(int, int, IPwElement* pRow) {
  if (!pRow) {
    RkAssert("pFrame", __FILE__, __LINE__);
    return;
  }
  if (!m_spItemEventListener) return;
  IPwEventListener* pListener = m_spItemEventListener.Get();
  for (int nStyle : {LiveStyle_TwoPlayers, LiveStyle_OneTitle}) {
    const std::wstring name = std::wstring(L"BlankPanel") + Or(liveInterfaceHelper::GetStyleSuffix(nStyle).m_str);
    CComPtr<IPwControl> spPanel;
    if (FindChild<IPwControl>(pRow, name.c_str(), spPanel))
      ListenOnce(spPanel, pListener, {PwEvent::Click, PwEvent::PointerEnter, PwEvent::PointerLeave});
  }
  for (int nStyle : {LiveStyle_TwoPlayers, LiveStyle_OneTitle}) {
    const std::wstring name = std::wstring(L"btnFavorite") + Or(liveInterfaceHelper::GetStyleSuffix(nStyle).m_str);
    CComPtr<IPwButton> spButton;
    if (FindChild<IPwButton>(pRow, name.c_str(), spButton))
      ListenOnce(spButton, pListener, {PwEvent::ButtonClick, PwEvent::PointerEnter, PwEvent::PointerLeave});
  }
}

HRESULT CMatchLiveListCtrl::CustomDrawItem(IRkData* pDraw) {
  if (!pDraw) return 1;
  int nIndex = -1;
  pDraw->GetInt(L"index", &nIndex, -1);
  if (!IsValidItemIndex(nIndex)) return 1;
  const LiveListItem& item = m_vecItems[nIndex];
  // The list view asks every row, not only the flagged day headers: the
  // other rows draw no day text.
  if (item.m_nStyle != LiveStyle_DayHeader) return 1;
  CComPtr<IPwCanvas> spCanvas;
  pDraw->GetInterface(L"canvas", __uuidof(IPwCanvas), reinterpret_cast<void**>(&spCanvas));
  if (!spCanvas) return 1;
  int nLeft = 0, nTop = 0;
  pDraw->GetInt(L"left", &nLeft, 0);
  pDraw->GetInt(L"top", &nTop, 0);
  const POINT origin{nLeft, nTop};
  liveInterfaceHelper::DrawDayHeader(item.m_bstrTitle, &origin, spCanvas);
  return 0;
}

BOOL CMatchLiveListCtrl::CreateEmptyFrame() {
  if (m_emptyFrame.GetElement()) return TRUE;
  if (!CLiveListCtrlBase::CreateEmptyFrame()) return FALSE;
  CComPtr<IPwStatic> spText;
  if (FindChild<IPwStatic>(m_emptyFrame.GetElement(), L"text", spText)) spText->SetText(kEmptyText);
  m_emptyFrame.SetMargin(RECT{0, -90, 0, 0});
  return TRUE;
}

HRESULT CMatchLiveListCtrl::OnItemElementEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  if (!pElement || !IsValidItemIndex(m_nHotItem)) return E_FAIL;
  CComQIPtr<IPwElement> spElement(pElement);
  if (!spElement) {
    RkAssert("FALSE", __FILE__, __LINE__);
    return E_FAIL;
  }
  const PwElementName name = GetPwElementName(spElement, nullptr);
  const std::wstring strName = Or(name.bstrName.m_str);
  m_nPendingItem = m_nHotItem;
  const LiveListItem& item = m_vecItems[m_nHotItem];
  IRkData* pData = item.ItemData();
  if (!pData) return S_FALSE;
  int nStatus = 0;
  liveInterfaceHelper::GetPlayingStatus(pData, nStatus);
  const std::wstring suffix = Or(liveInterfaceHelper::GetItemStyleSuffix(item).m_str);
  const bool bPanel = strName == L"BlankPanel" + suffix;
  const bool bButton = strName == L"btnFavorite" + suffix;
  const int nStyle = item.m_nStyle;
  if (nEventId == PwEvent::Click && bPanel) {
    if (nStatus == 1) OnListItemClick();
  } else if (nEventId == PwEvent::ButtonClick && bButton) {
    // The row may go while the button's click runs; work on a copy.
    const LiveListItem copy = item;
    OnFavoriteClick(copy);
  } else if ((nEventId == PwEvent::PointerEnter || nEventId == PwEvent::PointerLeave) && bButton) {
    CComQIPtr<IPwButton> spButton(spElement);
    if (nStatus != 3) liveInterfaceHelper::SetFavoriteButtonSelected(nStyle, IsHotItemFavorite(), spButton);
    liveInterfaceHelper::SetFavoriteSelectedCaption(nStyle, IsHotItemFavorite(), spButton,
                                                    nEventId == PwEvent::PointerEnter ? 1 : 0);
  } else if (nEventId == PwEvent::PointerEnter && bPanel) {
    liveInterfaceHelper::DrawItemHoverLook(spElement, m_spHoverBrush, nStyle, nStatus);
  } else if (nEventId == PwEvent::PointerLeave && bPanel) {
    liveInterfaceHelper::DrawItemNormalLook(spElement, m_spNormalBrush, nStyle);
  }
  return S_OK;
}

void CMatchLiveListCtrl::OnListItemClick() {
  if (!IsValidItemIndex(m_nHotItem)) {
    if (LogsInvalidClick())
      LogLine(LogName(), L"OnListItemClick",
              fmt::format(L"Invalid item index {}", static_cast<unsigned>(m_nHotItem)));
    return;
  }
  const LiveListItem& item = m_vecItems[m_nHotItem];
  if (item.m_nStyle == LiveStyle_DayHeader) return;
  CComPtr<IRkData> spData = item.ItemData();
  const CString strPage = GetChannelPageID();
  liveInterfaceHelper::OnStatisicPosterInfo(spData, 2, strPage, &m_strPlayStatistic, &m_strPlayStatistic2);
  liveInterfaceHelper::OnStatisicPosterInfo(spData, 3, strPage, &m_strPlayStatistic, &m_strPlayStatistic2);
  PlayChannelItem(spData);
}

void CMatchLiveListCtrl::PlayChannelItem(IRkData* pData) {
  if (!pData) return;
  const CComBSTR bstrPid = liveInterfaceHelper::GetPid(pData);
  const CComBSTR bstrTvid = liveInterfaceHelper::ParseVid(pData).second;
  const CComBSTR bstrSid = liveInterfaceHelper::GetStreamId(pData);
  Kiro_SetSourceInfo(m_strPlayStatistic.GetString());
  m_strPlayStatistic = base::FormUrlEncode(m_strPlayStatistic.GetString(), kUtf8);
  // Values from the server never change the command's own keys.
  const CString strCommand(fmt::format(L"mivo://sso/sid={}&tvid={}&pid={}&stag={}&playstatisic={}",
                                       base::FormUrlEncode(Or(bstrSid.m_str), kUtf8).GetString(),
                                       base::FormUrlEncode(Or(bstrTvid.m_str), kUtf8).GetString(),
                                       base::FormUrlEncode(Or(bstrPid.m_str), kUtf8).GetString(), PlayTag(),
                                       m_strPlayStatistic.GetString()));
  if (!OpenMivo(strCommand.GetString())) {
    LogLine(LogName(), L"PlayChannelItem", L"OpenMivo error");
    return;
  }
  ReportUserAction(L"channel_page", L"channel_page_live", L"", PlayReportName(), L"click", ReportElementId());
}

BOOL CMatchLiveListCtrl::_UpdateListData() {
  if (!m_pRequestHelper) return FALSE;
  CComPtr<IRkData> spList;
  if (!m_pRequestHelper->GetLiveDataItem(LiveKind(), spList) || !spList) return FALSE;
  std::vector<LiveListItem> rows = liveInterfaceHelper::ParseVideoListItem2LiveCommonStyle(spList, m_spPicService);
  m_vecItems = std::move(rows);
  // The list view keeps its hovered row across a refill.
  if (!IsValidItemIndex(m_nHotItem)) m_nHotItem = -1;
  if (!IsValidItemIndex(m_nPendingItem)) m_nPendingItem = -1;
  RefreshBrowser();
  return TRUE;
}

void CMatchLiveListCtrl::OnLiveRequestFinish(std::uint32_t uResultCode) {
  EraseTimer(kTimerEmptyState);
  SlideOutBottomTip(kUpdatingText);
  if (uResultCode == 0) {
    if (_UpdateListData()) OnResultMilestones(true);
    m_emptyFrame.Show(0);
  } else {
    OnResultMilestones(false);
  }
  if (m_vecItems.empty()) {
    CreateEmptyFrame();
    m_emptyFrame.Show(5);
    SetReFreshListTimer();
    return;
  }
  m_emptyFrame.Show(0);
  if (IVideoStoreHostCallBack* pHost = lx_videostore::GetPublishedHostCallback()) pHost->OnLiveListRowsArrived();
  SetReFreshListTimer();
}

STDMETHODIMP CMatchLiveListCtrl::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG) {
  if (!pNode) return 1;
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode || !pszLocalPath || !*pszLocalPath || !m_pRequestHelper) return 0;
  // The node keeps the address as it was asked; the answer may spell it otherwise.
  const std::wstring url = spNode->m_strText.Length() ? spNode->m_strText.m_str : (pszUrl ? pszUrl : L"");
  const std::wstring pid = spNode->GetText();
  const auto urlOf = [&](IRkData* pData) -> CComBSTR {
    switch (spNode->m_nPicType) {
      case LivePic_Player1Logo: return liveInterfaceHelper::GetPlayer1LogoUrl(pData);
      case LivePic_Player2Logo: return liveInterfaceHelper::GetPlayer2LogoUrl(pData);
      case LivePic_Style2Logo: return liveInterfaceHelper::GetStyle2LogoUrl(pData);
      default: return CComBSTR();
    }
  };
  // The rows may have been replaced since the request: the picture belongs to
  // the record with the node's programme and address, wherever it is now.
  const auto matches = [&](int i) {
    IRkData* pData = m_vecItems[i].ItemData();
    if (!pData) return false;
    return pid == Or(liveInterfaceHelper::GetPid(pData).m_str) && url == Or(urlOf(pData).m_str);
  };
  int nIndex = spNode->m_nIndex;
  if (!IsValidItemIndex(nIndex) || !matches(nIndex)) {
    nIndex = -1;
    for (int i = 0; i < static_cast<int>(m_vecItems.size()) && nIndex < 0; ++i)
      if (matches(i)) nIndex = i;
  }
  if (nIndex < 0) return 0;
  LiveListItem& item = m_vecItems[nIndex];
  IRkData* pData = item.ItemData();
  CComPtr<IPwElement> spRow = item.RowFrame();
  const CComBSTR bstrPath(pszLocalPath);
  switch (spNode->m_nPicType) {
    case LivePic_Player1Logo:
      liveInterfaceHelper::SetPlayer1LogoLocalPath(pData, bstrPath);
      liveInterfaceHelper::SetPlayer1LogoDownloadingStatus(pData, 0);
      liveInterfaceHelper::ShowPlayer1Logo(item.m_nStyle, spRow, pData, bstrPath);
      break;
    case LivePic_Player2Logo:
      liveInterfaceHelper::SetPlayer2LogoLocalPath(pData, bstrPath);
      liveInterfaceHelper::SetPlayer2LogoDownloadingStatus(pData, 0);
      liveInterfaceHelper::ShowPlayer2Logo(item.m_nStyle, spRow, pData, bstrPath);
      break;
    case LivePic_Style2Logo:
      liveInterfaceHelper::SetStyle2LogoLocalPath(pData, bstrPath);
      liveInterfaceHelper::SetStyle2LogoDownloadingStatus(pData, 0);
      liveInterfaceHelper::ShowStyle2Logo(item.m_nStyle, spRow, pData, bstrPath);
      break;
    default:
      break;
  }
  return 0;
}
