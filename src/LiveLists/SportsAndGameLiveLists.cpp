// The sports and the game live lists. They share the row layout, the row
// listener's events, a click that plays a live row, the day headers, the
// logo results and the handling of a request result; those steps are the
// free functions below, which each list's operations call with its own
// state. The lists differ in their sub-list, their play command's tag and
// report, their row button and the sports list's milestones.
#include <functional>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "basalt/RkAssert.h"
#include "ClientServices/PicDataNode.h"
#include "ColumnSupport/ElementHelpers.h"
#include "com/Bstr.h"
#include "com/ModuleNames.h"
#include "LiveLists/GameLiveListCtrl.h"
#include "LiveLists/LiveCommonInterface.h"
#include "LiveLists/LiveItemDrawing.h"
#include "LiveLists/LiveKboRequestHelper.h"
#include "LiveLists/LivePosterStat.h"
#include "LiveLists/SportsAndGameLiveItemFrame.h"
#include "LiveLists/SportsLiveListCtrl.h"
#include "LiveLists/UILiveListEmptyFrame.h"
#include "mivobase/MivoBase.h"
#include "pw/PwCanvas.h"
#include "pw/PwIds.h"
#include "Reports/ReportUserAction.h"
#include "Reports/StatReportParams.h"
#include "Reports/VideoPlayStat.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tabora/StatService.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "UIElement.h"
#include "UtilPw.h"
#include "win/Modules.h"

namespace {

// The layout name is passed by SetUpListView together with the maker function, so the template and
// the class that NewSportsAndGameLiveItemFrame creates have to fit each other.
constexpr const wchar_t* kRowLayout = L"@lumenkitxtml:VideoStorePanel.xml|SportsAndGameLiveItemFrame";
constexpr const wchar_t* kLoginCommand = L"mivo://sso/login=1&parent=main";
constexpr const wchar_t* kUpdatingText = L"正在更新数据...";
constexpr const wchar_t* kEmptyText = L"暂无游戏直播，小编也在努力寻找中~";
constexpr LONG kFollowType = 4;
constexpr const char* kFile = "VideoStorePanel/LiveListCtrl";
constexpr UINT kUtf8 = 65001;

// The text carries its origin in front: class A, method B and message C give "[A::B]C", and "A::B"
// also goes to the logger as the function name.
void LogLine(const wchar_t* szClass, const wchar_t* szMethod, const std::wstring& message) {
  const std::wstring function = fmt::format(L"{}::{}", szClass, szMethod);
  const std::wstring text = fmt::format(L"[{}]{}", function, message);
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, function.c_str(), text.c_str());
}

// A null BSTR counts as an empty string in COM, but a std::wstring must not be built from a null
// pointer. The result points into the BSTR, so a temporary passed here has to be used up within
// the same full expression.
const wchar_t* Or(BSTR bstr) { return bstr ? bstr : L""; }

// Registers the listener once for each of the element's events.
void ListenOnce(IPwElement* pElement, IPwEventListener* pListener, std::initializer_list<LONG> events) {
  CComQIPtr<IPwEventSupporter> spSupporter(pElement);
  if (!spSupporter) return;
  // BindRow may meet the same row element again. Removing the listener first keeps a second round
  // from registering it twice, which could run one click two times.
  for (LONG id : events) spSupporter->RemoveEventListener(id, pListener);
  for (LONG id : events) spSupporter->AddEventListener(id, pListener);
}

// The list view's set-up around the binding of the row listener's handler;
// nothing without a list view.
void SetUpListView(CLiveListCtrlBase& list, const std::function<void()>& bindRowHandler) {
  if (!list.GetListView()) return;
  list.InitListViewEvents();
  // The setting-up flag stays on until the last step below, so a new step belongs between the two
  // SetSettingUp calls.
  list.SetSettingUp(TRUE);
  list.SetStyleBit1000(TRUE);
  list.SetStyleBit8000Off(FALSE);
  list.SetListOption(1);
  list.BeginUpdate();
  // The template goes in between BeginUpdate and EndUpdate, along with the style bit and the
  // scroll bar, so these changes form one batch.
  list.SetItemTemplate(0, kRowLayout, L"", MakeLayoutRowFactory(&NewSportsAndGameLiveItemFrame));
  list.SetStyleBit4000(TRUE);
  list.InitScrollBar();
  list.EndUpdate();
  // The handler is bound before UpdatePage, so rows that the page update brings find it in place.
  bindRowHandler();
  list.UpdatePage(FALSE);
  list.AdviseFollowMgr();
  list.CreateBottomTip();
  list.CreateItemBrushes();
  list.SetSettingUp(FALSE);
}

// Draws item nIndex into pRow and remembers the frame in the item, which is how PutLogo later
// finds the row for a downloaded picture. The hover look follows from comparing nIndex with the
// hot index. An index outside the rows draws nothing, and an item without a record is drawn with
// playing status 0.
void DrawRow(std::vector<LiveListItem>& items, int nIndex, IPwElement* pRow, int nHotItem,
             IPicDownloadService* pPicService, IPicDataCallback* pCallback, IPwColorBrush* pNormal,
             IPwColorBrush* pSecond, IPwColorBrush* pHover) {
  if (!pRow) {
    RkAssert("pFrame", __FILE__, __LINE__);
    return;
  }
  if (nIndex < 0 || nIndex >= static_cast<int>(items.size())) return;
  LiveListItem& item = items[nIndex];
  int nStatus = 0;
  if (IRkData* pData = item.ItemData()) liveInterfaceHelper::GetPlayingStatus(pData, nStatus);
  CComQIPtr<IPwFrame> spFrame(pRow);
  // A row element the list view reused shows this item now, not its last one.
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (i != nIndex && items[i].RowFrame() == spFrame.p) items[i].SetRowFrame(nullptr, 0);
  item.SetRowFrame(spFrame, 0);
  liveInterfaceHelper::DrawCommonStyleItem(pRow, nIndex, nIndex == nHotItem, item, pPicService, pCallback, pNormal,
                                           pSecond, pHover, nStatus);
}

// Looks for a panel and a button for each of the two match styles, under names that end in the
// style's suffix. Both sets get the listener whatever the row shows now, because a reused element
// may show the other style next; DispatchRowEvent sorts them out by name. A child that is not
// found is skipped.
void BindRow(IPwElement* pRow, IPwEventListener* pListener) {
  if (!pRow) {
    RkAssert("pFrame", __FILE__, __LINE__);
    return;
  }
  if (!pListener) return;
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

// Returns 0 only when the day text was drawn and 1 in all other cases. A draw request without an
// "index" value leaves nIndex at -1, which fails the index check.
HRESULT DrawDayText(const CLiveListCtrlBase& list, IRkData* pDraw) {
  if (!pDraw) return 1;
  int nIndex = -1;
  pDraw->GetInt(L"index", &nIndex, -1);
  if (!list.IsValidItemIndex(nIndex)) return 1;
  const LiveListItem& item = list.Items()[nIndex];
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

BOOL MakeEmptyFrame(CLiveListCtrlBase& list) {
  // An existing frame ends the call here, so ShowResult can ask for one after each empty result
  // without building a second.
  if (list.EmptyFrame().GetElement()) return TRUE;
  // The base class is named on purpose. CreateEmptyFrame is virtual and both lists override it
  // with a call to this function, so an unqualified call would recurse without end.
  if (!list.CLiveListCtrlBase::CreateEmptyFrame()) return FALSE;
  CComPtr<IPwStatic> spText;
  if (FindChild<IPwStatic>(list.EmptyFrame().GetElement(), L"text", spText)) spText->SetText(kEmptyText);
  list.EmptyFrame().SetMargin(RECT{0, -90, 0, 0});
  return TRUE;
}

// An event of a row element, taken to concern the hot row; the pending row
// becomes the hot one.
HRESULT DispatchRowEvent(const CLiveListCtrlBase& list, int& nPendingItem, LONG nEventId, IPwElement* pElement,
                         IPwColorBrush* pNormal, IPwColorBrush* pHover, const std::function<void()>& click,
                         const std::function<void(const LiveListItem&)>& buttonClick) {
  // E_FAIL stands for a missing element or no valid hot row, S_FALSE for a hot row without a
  // record, and S_OK for the rest, including an event that no branch below takes. The pending row
  // is already set when S_FALSE is returned.
  const int nHot = list.HotItem();
  if (!pElement || !list.IsValidItemIndex(nHot)) return E_FAIL;
  CComQIPtr<IPwElement> spElement(pElement);
  if (!spElement) {
    RkAssert("FALSE", __FILE__, __LINE__);
    return E_FAIL;
  }
  PwElementName name;
  GetPwElementName(name, spElement.p, nullptr, 0, L"", 0);
  const std::wstring strName = Or(name.bstrName.m_str);
  nPendingItem = nHot;
  const LiveListItem& item = list.Items()[nHot];
  IRkData* pData = item.ItemData();
  if (!pData) return S_FALSE;
  int nStatus = 0;
  liveInterfaceHelper::GetPlayingStatus(pData, nStatus);
  // Only children named for the hot row's own style count. Were the suffix "X", BlankPanelX and
  // btnFavoriteX would match, while the other style's panel and button would fall through all
  // branches and still give S_OK.
  const std::wstring suffix = Or(liveInterfaceHelper::GetItemStyleSuffix(item).m_str);
  const bool bPanel = strName == L"BlankPanel" + suffix;
  const bool bButton = strName == L"btnFavorite" + suffix;
  const int nStyle = item.m_nStyle;
  if (nEventId == PwEvent::Click && bPanel) {
    // Only status 1 plays. A click on a panel with another status is accepted without effect.
    if (nStatus == 1) click();
  } else if (nEventId == PwEvent::ButtonClick && bButton) {
    // The row may go while the button's click runs; work on a copy.
    const LiveListItem copy = item;
    buttonClick(copy);
  } else if ((nEventId == PwEvent::PointerEnter || nEventId == PwEvent::PointerLeave) && bButton) {
    CComQIPtr<IPwButton> spButton(spElement);
    // Status 3 leaves the button's selected state untouched, but the caption still follows the
    // pointer, with 1 on entering and 0 on leaving.
    if (nStatus != 3) liveInterfaceHelper::SetFavoriteButtonSelected(nStyle, list.IsHotItemFavorite(), spButton);
    liveInterfaceHelper::SetFavoriteSelectedCaption(nStyle, list.IsHotItemFavorite(), spButton,
                                                    nEventId == PwEvent::PointerEnter ? 1 : 0);
  } else if (nEventId == PwEvent::PointerEnter && bPanel) {
    liveInterfaceHelper::DrawItemHoverLook(spElement, pHover, nStyle, nStatus);
  } else if (nEventId == PwEvent::PointerLeave && bPanel) {
    liveInterfaceHelper::DrawItemNormalLook(spElement, pNormal, nStyle);
  }
  return S_OK;
}

// The poster statistics of a click on the hot row; false for no row or a day
// header, which are not played.
bool ReportRowClick(const CLiveListCtrlBase& list, CString& strStatistic, CString& strStatistic2,
                    CComPtr<IRkData>& spData) {
  // The hot index is tested here as well because the game list calls this without a check of its
  // own. On false, spData and both strings are left as they were.
  if (!list.IsValidItemIndex(list.HotItem())) return false;
  const LiveListItem& item = list.Items()[list.HotItem()];
  if (item.m_nStyle == LiveStyle_DayHeader) return false;
  // spData holds its own reference, so the record stays alive for the play command even if the
  // rows are replaced meanwhile.
  spData = item.ItemData();
  const CString strPage = list.GetChannelPageID();
  // Both calls get the same two strings. PlayChannelItem then uses the first string in the state
  // in which the second call left it.
  liveInterfaceHelper::OnStatisicPosterInfo(spData, 2, strPage, &strStatistic, &strStatistic2);
  liveInterfaceHelper::OnStatisicPosterInfo(spData, 3, strPage, &strStatistic, &strStatistic2);
  return true;
}

// Builds the play command from the record's ids and opens it. A sid of "a&b" travels as "a%26b",
// so it stays one value instead of starting a new key. szTag goes in unencoded and must therefore
// hold no reserved characters; both callers pass a plain literal.
void PlayRecord(IRkData* pData, CString& strStatistic, const wchar_t* szTag, const wchar_t* szReportName,
                const wchar_t* szElementId, const wchar_t* szLogClass) {
  if (!pData) return;
  const CComBSTR bstrPid = liveInterfaceHelper::GetPid(pData);
  const CComBSTR bstrTvid = liveInterfaceHelper::ParseVid(pData).second;
  const CComBSTR bstrSid = liveInterfaceHelper::GetStreamId(pData);
  // This has to come before the next line: the source info takes the plain text, while the command
  // needs it encoded. The encoding is done in place, so the list's own member stays encoded after
  // the call.
  Kiro_SetSourceInfo(strStatistic.GetString());
  strStatistic = base::FormUrlEncode(strStatistic.GetString(), kUtf8);
  // Values from the server never change the command's own keys.
  const CString strCommand(fmt::format(L"mivo://sso/sid={}&tvid={}&pid={}&stag={}&playstatisic={}",
                                       base::FormUrlEncode(Or(bstrSid.m_str), kUtf8).GetString(),
                                       base::FormUrlEncode(Or(bstrTvid.m_str), kUtf8).GetString(),
                                       base::FormUrlEncode(Or(bstrPid.m_str), kUtf8).GetString(), szTag,
                                       strStatistic.GetString()));
  // The click is reported only when the command could be opened; a failure leaves a log line
  // instead.
  if (!OpenMivo(strCommand.GetString())) {
    LogLine(szLogClass, L"PlayChannelItem", L"OpenMivo error");
    return;
  }
  ReportUserAction(L"channel_page", L"channel_page_live", L"", szReportName, L"click", szElementId);
}

// The list's sub-list of the page data in place of its rows; false when
// there was none and the rows stay.
bool ReplaceRows(CLiveListCtrlBase& list, CLiveKboRequestHelper* pHelper, std::vector<LiveListItem>& items,
                 int& nHotItem, int& nPendingItem) {
  if (!pHelper) return false;
  CComPtr<IRkData> spList;
  // A missing sub-list returns before anything is touched, so the user keeps the former rows.
  if (!pHelper->GetLiveDataItem(list.LiveKind(), spList) || !spList) return false;
  std::vector<LiveListItem> rows = liveInterfaceHelper::ParseVideoListItem2LiveCommonStyle(spList, list.PicService());
  // References into the former rows end here. This is why DispatchRowEvent hands the button click
  // a copy of the item.
  items = std::move(rows);
  // The list view keeps its hovered row across a refill.
  if (!list.IsValidItemIndex(nHotItem)) nHotItem = -1;
  // Both indexes are the list's own members, passed by reference, and are tested against the new
  // rows. With five rows now, an index of 3 stays and an index of 7 becomes -1.
  if (!list.IsValidItemIndex(nPendingItem)) nPendingItem = -1;
  // The refresh comes last, so the list view asks for rows and indexes that are already in their
  // new state.
  list.RefreshBrowser();
  return true;
}

// After a result: the empty state without rows, else the host hears of them;
// the refresh at the next start either way.
void ShowResult(CLiveListCtrlBase& list) {
  // The rows decide here, not the result code. After a failed request the former rows are still in
  // the list, so the empty state stays away and the host is told about rows as after a success.
  if (list.Items().empty()) {
    list.CreateEmptyFrame();
    list.EmptyFrame().Show(5);
    list.SetReFreshListTimer();
    return;
  }
  list.EmptyFrame().Show(0);
  if (IVideoStoreHostCallBack* pHost = lx_videostore::GetPublishedHostCallback()) pHost->OnLiveListRowsArrived();
  list.SetReFreshListTimer();
}

// Hands a downloaded logo to the row it was requested for. Returns 1 only without a node; an
// unusable node, an empty path, a missing helper or a picture that no longer has a row all end
// with 0 and change nothing.
HRESULT PutLogo(std::vector<LiveListItem>& items, bool bHasHelper, IUnknown* pNode, LPCWSTR pszUrl,
                LPCWSTR pszLocalPath) {
  if (!pNode) return 1;
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode || !pszLocalPath || !*pszLocalPath || !bHasHelper) return 0;
  // The node keeps the address as it was asked; the answer may spell it otherwise.
  const std::wstring url = spNode->m_strText.Length() ? spNode->m_strText.m_str : (pszUrl ? pszUrl : L"");
  // The node's m_strText is compared as the picture address, and GetText() gives the programme id.
  // Both have to match, since two programmes can share one logo address.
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
    IRkData* pData = items[i].ItemData();
    if (!pData) return false;
    return pid == Or(liveInterfaceHelper::GetPid(pData).m_str) && url == Or(urlOf(pData).m_str);
  };
  const int nCount = static_cast<int>(items.size());
  int nIndex = spNode->m_nIndex;
  // The index kept in the node is only a first guess. If the logo was asked for at index 4 and a
  // refill moved the programme to index 2, the test fails at 4 and the scan from 0 finds 2. The
  // scan stops at the first match.
  if (nIndex < 0 || nIndex >= nCount || !matches(nIndex)) {
    nIndex = -1;
    for (int i = 0; i < nCount && nIndex < 0; ++i)
      if (matches(i)) nIndex = i;
  }
  if (nIndex < 0) return 0;
  LiveListItem& item = items[nIndex];
  IRkData* pData = item.ItemData();
  CComPtr<IPwElement> spRow = item.RowFrame();
  const CComBSTR bstrPath(pszLocalPath);
  // Each case updates the record as well as the visible row: it stores the local path, sets the
  // downloading status to 0 and then shows the picture in the frame that DrawRow remembered.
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

// The follow manager's step of a row button; a logged-out user is sent to
// log in first. Returns 1 for the login, else 0; bstrOut is the row's pid
// when the step went as far as the follow manager.
int FollowToggle(const LiveListItem& item, IFollowMgr* pMgr, int nFavorite, const wchar_t* szElementId,
                 const wchar_t* szOnText, const wchar_t* szOffText, CComBSTR& bstrOut) {
  // The login test comes before the record is read, so a logged-out user is sent to log in even
  // from a row without data. No follow or unfollow is attempted and bstrOut stays untouched.
  if (lx_play_stat::IsUserLoggedIn() == 0) {
    OpenMivo(kLoginCommand);
    return 1;
  }
  IRkData* pData = item.ItemData();
  if (!pData) return 0;
  CComBSTR bstrPid = liveInterfaceHelper::GetPid(pData);
  if (bstrPid.Length() == 0) return 0;
  if (pMgr) {
    // nFavorite is the state before the click. Nonzero reports szOffText and unfollows; zero
    // reports szOnText and follows.
    ReportUserAction(L"channel_page", L"channel_page_live", szElementId, nFavorite ? szOffText : szOnText, L"click",
                     szElementId);
    if (nFavorite)
      pMgr->Unfollow(kFollowType, bstrPid);
    else
      pMgr->Follow(kFollowType, bstrPid);
  }
  // The pid is handed out even when there is no follow manager, so the sports list sends its
  // remind report in that case too.
  bstrOut = bstrPid;
  return 0;
}

// The statistics object is created for this one call and released on return. If it cannot be
// created, nothing is sent.
void SendMilestones(int nFlag) {
  CComPtr<ITaboraStat> sp;
  FileCoCreateInstance(kTaboraModuleName, CLSID_TaboraStat, nullptr, CLSCTX_INPROC_SERVER, __uuidof(ITaboraStat),
                       reinterpret_cast<void**>(&sp.p), GetModuleHandleW(kTaboraModuleName));
  if (!sp) return;
  CComBSTR bstrPage(L"live");
  sp->ChannelPageFirstShow(bstrPage, nFlag, 0);
  sp->ChannelPageOnlineFirstScreen(bstrPage, nFlag);
  sp->ChannelPageSecondPage(bstrPage, nFlag);
}

// The sports list's page-load milestones, once per result kind for the
// process, whatever list object asks: a rebuilt live page sends none again.
void SendMilestonesOnce(bool bLoaded) {
  // Function statics make the marks common to all callers. The results loaded, failed, loaded send
  // flag 1, then flag 0, then nothing.
  static bool s_bLoadMark = false;
  static bool s_bFailureMark = false;
  bool& bMark = bLoaded ? s_bLoadMark : s_bFailureMark;
  if (bMark) return;
  // The mark is set before sending, so an attempt that found no statistics object is not repeated.
  bMark = true;
  SendMilestones(bLoaded ? 1 : 0);
}

}  // namespace

// The sports list.

CSportsLiveListCtrl::CSportsLiveListCtrl() : m_spItemEventListener(this) {}

// Destroy has to run here, while this part of the object still exists; from the base destructor
// the override could no longer be reached. It may follow an earlier explicit Destroy, so Destroy
// must bear a second call.
CSportsLiveListCtrl::~CSportsLiveListCtrl() { CSportsLiveListCtrl::Destroy(); }

void CSportsLiveListCtrl::InitListView() {
  // SetUpListView calls the lambda before it returns, or not at all without a list view, so the
  // captured pointer cannot outlive the list.
  SetUpListView(*this, [this] {
    if (m_spItemEventListener) m_spItemEventListener->BindOnPwEvent(&CSportsLiveListCtrl::OnItemElementEvent);
  });
}

void CSportsLiveListCtrl::Destroy() {
  CLiveListCtrlBase::Destroy();
  // The listener calls back into this list. Unbinding it keeps a late row event from reaching an
  // object that is already torn down.
  if (m_spItemEventListener) m_spItemEventListener->UnbindAll();
}

void CSportsLiveListCtrl::DrawItem(int nIndex, int, IPwElement* pRow) {
  // The list passes itself as the picture callback, so a logo requested while drawing comes back
  // through OnGetPicDataFinished.
  DrawRow(m_vecItems, nIndex, pRow, m_nHotItem, m_spPicService, this, m_spNormalBrush, m_spSecondBrush,
          m_spHoverBrush);
}

void CSportsLiveListCtrl::BindItem(int, int, IPwElement* pRow) {
  BindRow(pRow, m_spItemEventListener ? m_spItemEventListener.Get() : nullptr);
}

HRESULT CSportsLiveListCtrl::CustomDrawItem(IRkData* pDraw) { return DrawDayText(*this, pDraw); }

BOOL CSportsLiveListCtrl::CreateEmptyFrame() { return MakeEmptyFrame(*this); }

HRESULT CSportsLiveListCtrl::OnItemElementEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  return DispatchRowEvent(
      *this, m_nPendingItem, nEventId, pElement, m_spNormalBrush, m_spHoverBrush, [this] { OnListItemClick(); },
      [this](const LiveListItem& item) { OnRemindButtonClick(item); });
}

void CSportsLiveListCtrl::OnListItemClick() {
  if (!IsValidItemIndex(m_nHotItem)) {
    // The index is logged as unsigned, so the usual "no row" value of -1 appears as 4294967295.
    LogLine(L"CSportsLiveListCtrl", L"OnListItemClick",
            fmt::format(L"Invalid item index {}", static_cast<unsigned>(m_nHotItem)));
    return;
  }
  CComPtr<IRkData> spData;
  if (ReportRowClick(*this, m_strPlayStatistic, m_strPlayStatistic2, spData)) PlayChannelItem(spData);
}

void CSportsLiveListCtrl::PlayChannelItem(IRkData* pData) {
  PlayRecord(pData, m_strPlayStatistic, L"channel.live.sport.new", L"体育视频播放", L"live_channel_sport",
             L"CSportsLiveListCtrl");
}

int CSportsLiveListCtrl::OnRemindButtonClick(const LiveListItem& item) {
  // The state is read before FollowToggle, because the toggle may change the answer and the report
  // below needs the old one.
  const int nReminded = IsHotItemFavorite();
  CComBSTR bstrPid;
  if (FollowToggle(item, m_spFollowMgr, nReminded, L"live_channel_sport", L"赛前提醒我", L"取消提醒", bstrPid)) return 1;
  // Detach gives the string away, since ReportRemindClick frees it. The reported value is the new
  // state: 0 when a reminder was on, 1 when it was off. An empty pid means that the toggle stopped
  // early, and nothing is reported.
  if (bstrPid.Length() > 0) ReportRemindClick(bstrPid.Detach(), nReminded ? 0 : 1, 4, 4);
  return 0;
}

void CSportsLiveListCtrl::ReportRemindClick(BSTR bstrPidIn, int nInt1, int nInt2, unsigned uType) {
  CComBSTR bstrPid;
  // Attach takes ownership without copying, so the string is freed on return. A caller that still
  // owns its BSTR must pass a copy, or it would be freed twice.
  bstrPid.Attach(bstrPidIn);
  StatReportParams params;
  params.NumberAt(kStatCmd) = 243;
  // The type field takes uType, which is 4 from the remind button; the 5 below is a separate
  // argument of SendStatReport.
  params.NumberAt(kStatType) = uType;
  params.NumberAt(kStatInt1) = static_cast<std::uint32_t>(nInt1);
  params.NumberAt(kStatInt2) = static_cast<std::uint32_t>(nInt2);
  params.SetString(kStatStr1, bstrPid.m_str);
  SendStatReport(5, params);
}

void CSportsLiveListCtrl::UpdateListFromPageData() {
  // The load milestone depends on rows having been replaced. A result code of 0 without a sports
  // sub-list sends neither milestone.
  if (ReplaceRows(*this, m_pRequestHelper, m_vecItems, m_nHotItem, m_nPendingItem)) SendMilestonesOnce(true);
}

// The rows are replaced before ShowResult looks at them, and this order matters: ShowResult
// chooses between the rows and the empty state by what the list holds at that moment. It also
// overrides the Show(0) above it when no rows came.
void CSportsLiveListCtrl::OnLiveRequestFinish(std::uint32_t uResultCode) {
  EraseTimer(kTimerEmptyState);
  SlideOutBottomTip(kUpdatingText);
  if (uResultCode == 0) {
    UpdateListFromPageData();
    m_emptyFrame.Show(0);
  } else {
    SendMilestonesOnce(false);
  }
  ShowResult(*this);
}

STDMETHODIMP CSportsLiveListCtrl::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG) {
  // The request helper is only tested for presence; without it PutLogo ignores the picture.
  return PutLogo(m_vecItems, m_pRequestHelper != nullptr, pNode, pszUrl, pszLocalPath);
}

// The game list.

CGameLiveListCtrl::CGameLiveListCtrl() : m_spItemEventListener(this) {}

// As in the sports list, this may be the second Destroy.
CGameLiveListCtrl::~CGameLiveListCtrl() { CGameLiveListCtrl::Destroy(); }

void CGameLiveListCtrl::InitListView() {
  SetUpListView(*this, [this] {
    if (m_spItemEventListener) m_spItemEventListener->BindOnPwEvent(&CGameLiveListCtrl::OnItemElementEvent);
  });
}

void CGameLiveListCtrl::Destroy() {
  CLiveListCtrlBase::Destroy();
  if (m_spItemEventListener) m_spItemEventListener->UnbindAll();
}

void CGameLiveListCtrl::DrawItem(int nIndex, int, IPwElement* pRow) {
  DrawRow(m_vecItems, nIndex, pRow, m_nHotItem, m_spPicService, this, m_spNormalBrush, m_spSecondBrush,
          m_spHoverBrush);
}

void CGameLiveListCtrl::BindItem(int, int, IPwElement* pRow) {
  BindRow(pRow, m_spItemEventListener ? m_spItemEventListener.Get() : nullptr);
}

HRESULT CGameLiveListCtrl::CustomDrawItem(IRkData* pDraw) { return DrawDayText(*this, pDraw); }

BOOL CGameLiveListCtrl::CreateEmptyFrame() { return MakeEmptyFrame(*this); }

HRESULT CGameLiveListCtrl::OnItemElementEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  return DispatchRowEvent(
      *this, m_nPendingItem, nEventId, pElement, m_spNormalBrush, m_spHoverBrush, [this] { OnListItemClick(); },
      [this](const LiveListItem& item) { OnFavoriteClick(item); });
}

void CGameLiveListCtrl::OnListItemClick() {
  CComPtr<IRkData> spData;
  // Without a valid hot row, or on a day header, the click ends here silently; the play status was
  // already tested in DispatchRowEvent.
  if (ReportRowClick(*this, m_strPlayStatistic, m_strPlayStatistic2, spData)) PlayChannelItem(spData);
}

void CGameLiveListCtrl::PlayChannelItem(IRkData* pData) {
  PlayRecord(pData, m_strPlayStatistic, L"channel.live.game.new", L"游戏视频播放", L"live_channel_game",
             L"CGameLiveListCtrl");
}

int CGameLiveListCtrl::OnFavoriteClick(const LiveListItem& item) {
  CComBSTR bstrPid;
  // Returns 1 when the user was sent to log in. The pid is dropped, as this list sends no further
  // report after the toggle.
  return FollowToggle(item, m_spFollowMgr, IsHotItemFavorite(), L"live_channel_game", L"收藏", L"取消收藏", bstrPid);
}

BOOL CGameLiveListCtrl::_UpdateListData() {
  // FALSE means that the former rows are still in place; the request handler below does not look
  // at it.
  return ReplaceRows(*this, m_pRequestHelper, m_vecItems, m_nHotItem, m_nPendingItem) ? TRUE : FALSE;
}

// Follows the sports list's order, without milestones: rows first, then ShowResult, which brings
// the empty state back if there are still no rows.
void CGameLiveListCtrl::OnLiveRequestFinish(std::uint32_t uResultCode) {
  EraseTimer(kTimerEmptyState);
  SlideOutBottomTip(kUpdatingText);
  if (uResultCode == 0) {
    _UpdateListData();
    m_emptyFrame.Show(0);
  }
  ShowResult(*this);
}

STDMETHODIMP CGameLiveListCtrl::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG) {
  return PutLogo(m_vecItems, m_pRequestHelper != nullptr, pNode, pszUrl, pszLocalPath);
}
