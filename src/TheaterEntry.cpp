/*
 * Drives a panel that leads from a channel page to its theater room and has an expanded and a
 * collapsed form. Init binds the controls and asks for the hall data if none is held; ShowEntry
 * decides from the hall's room list whether to show the panel, ask for room info or page on
 * through the list. Replies reach OnRequestFinish through one callback for each request kind,
 * count only if their id is pending, and may start the next request. The displayed texts come from
 * the channel record. One timer collapses the panel, another scrolls a title too wide for its
 * area.
 */
#include "TheaterEntry.h"
#include "Records/RkRecord.h"
#include "com/ModuleNames.h"

#include <climits>
#include <limits>
#include <cwchar>

#include "AccountPage/UserActionReporter.h"
#include "basalt/PlatformResets.h"
#include "basalt/RkData.h"
#include "basalt/RkTimer.h"
#include "com/Number.h"
#include "dromel/RoomInfoModel.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "InternalInclude/UnknownEventImpl.h"

#define THEATER_LOG(func, ...) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "TheaterEntry", __LINE__, func, __VA_ARGS__)

namespace {

constexpr UINT kCollapseTimer = 100;
constexpr UINT kMarqueeTimer = 101;
constexpr int kMarqueeGap = 20;
constexpr int kMarqueeStep = 2;

// Shared by all entries: the first hall request sets it and only ResetHallRequested clears it, so
// other entries do not send the same request.
bool g_bHallRequested = false;
// A platform brought up again (the next test) has asked for no hall.
const lx::plat::ScopedPlatformReset g_hallMarkReset("hall requested", [] {
  CTheaterEntry::ResetHallRequested();
});

void Hide(IPwElement* p, BOOL b) {
  if (p) p->SetHidden(b);
}

int TextWidth(IPwElement* p) {
  // An element that is null or has no IPwFrame measures 0, and a title of width 0 counts as
  // fitting.
  CComQIPtr<IPwFrame> spFrame(p);
  SIZE size{};
  if (spFrame) spFrame->Measure(-1, -1, &size);
  return static_cast<int>(size.cx);
}

LONG PlatformValue() { return GetConfigInt(L"Common", L"IsOverseaMode", 0) != 0 ? 5 : 2; }

// The part of text from the first key up to, not including, end (an end
// before the start gives an empty part).
CString Cut(const std::wstring& text, std::size_t start, std::size_t end) {
  // Unlike substr, an end of npos gives an empty part and not the rest of the text. Cutting
  // "bHasNext=true&x" from 0 to 13 gives "bHasNext=true".
  if (start == std::wstring::npos || end == std::wstring::npos || end < start) return CString();
  return CString(text.substr(start, end - start).c_str());
}

}  // namespace

// Adds the request kind to a reply, so that one OnRequestFinish can serve all three models. The
// owner is a plain pointer; the entry holds these callbacks itself, so they do not outlive it.
class CTheaterEntry::CKindCallback : public IUnknownEventImpl<IKboModelCallback> {
 public:
  CKindCallback(CTheaterEntry* pOwner, int nKind) : m_pOwner(pOwner), m_nKind(nKind) {}
  HRESULT OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                          BSTR bsIsGetNewPage) override {
    return m_pOwner->OnRequestFinish(m_nKind, emGetMethod, uResultCode, bHasNext, bstrContext, lRequestId);
  }

 private:
  CTheaterEntry* m_pOwner;
  int m_nKind;
};

bool CTheaterEntry::IsHallRequested() { return g_bHallRequested; }
void CTheaterEntry::ResetHallRequested() { g_bHallRequested = false; }

CTheaterEntry::CTheaterEntry()
    : m_eventHelper(this),
      m_timer(this),
      m_reporter(SysAllocString(L"channel_list_page"), SysAllocString(L""), SysAllocString(L"")) {
  m_timer->BindOnTimer(&CTheaterEntry::OnTimer);
  // The array index is the kind the callback reports, and _Proxy uses the same index.
  for (int i = 0; i < 3; ++i) m_callbacks[i] = std::make_unique<CKindCallback>(this, i);
}

CTheaterEntry::~CTheaterEntry() { Shutdown(); }

// Cuts every way back into this object: timers, button events and model replies. The proxies were
// handed to the models and a reply may still be due, so their owner is cleared before the
// callbacks they point to are destroyed. The destructor calls this too, so it must bear running
// twice.
void CTheaterEntry::Shutdown() {
  RkTimer::EraseTimerCallback(m_timer.Get(), 0);
  m_eventHelper.RemoveAllListeners();
  for (auto& sp : m_spProxies)
    if (sp) sp->SetOwner(nullptr);
  for (auto& pending : m_mapPending) pending.clear();
  m_spPanel.Release();
}

Dromel::CKboModelCallbakProxy* CTheaterEntry::_Proxy(int nKind) {
  // Made on first use and then kept for all requests of that kind. Attach takes over the reference
  // from CreateInstance without adding one.
  if (!m_spProxies[nKind]) m_spProxies[nKind].Attach(Dromel::CKboModelCallbakProxy::CreateInstance(m_callbacks[nKind].get()));
  return m_spProxies[nKind];
}

// Only a missing panel makes this fail. Child controls that are not found are left unbound, and a
// null callback just leaves the page id empty.
BOOL CTheaterEntry::Init(IChannelPageCallBack* pCallBack, IPwElement* pPanel) {
  if (!pPanel) return FALSE;
  m_pCallBack = pCallBack;
  m_spPanel = pPanel;
  m_strPageId = pCallBack ? pCallBack->GetChannelPageID() : CString();
  m_strRoomId = GetChannelTheaterRoomId(m_strPageId);
  m_expandPanel.Attach(pPanel, L"ExpandPanel");
  m_collapsePanel.Attach(pPanel, L"CollapsePanel");
  if (IPwElement* pExpand = m_expandPanel.GetElement()) {
    m_roomName.Attach(pExpand, L"roomName");
    m_roomName2.Attach(pExpand, L"roomName2");
    m_title.Attach(pExpand, L"PlayingVideoName");
    m_title2.Attach(pExpand, L"PlayingVideoName2");
    m_expandEntryBtn.Attach(pExpand, L"EntryBtn");
    m_titlePanel.Attach(pExpand, L"PlayingVideoNamePanel");
  }
  if (IPwElement* pCollapse = m_collapsePanel.GetElement()) {
    m_collapseEntryBtn.Attach(pCollapse, L"EntryBtn");
    m_logo.Attach(pCollapse, L"logoImg");
  }
  if (IPwButton* pButton = m_expandEntryBtn.GetButton()) {
    m_eventHelper.AddEventListener(pButton, 4099, &CTheaterEntry::OnEntryBtnClk);
    m_eventHelper.AddEventListener(pButton, 4103, &CTheaterEntry::OnEntryBtnMouseEnter);
    m_eventHelper.AddEventListener(pButton, 4104, &CTheaterEntry::OnEntryBtnMouseLeave);
  }
  if (IPwButton* pButton = m_collapseEntryBtn.GetButton()) {
    m_eventHelper.AddEventListener(pButton, 4099, &CTheaterEntry::OnEntryBtnClk);
    // Hovering here expands the panel and hides this button, so no leave event is listened for;
    // the expanded button has that handler.
    m_eventHelper.AddEventListener(pButton, 4103, &CTheaterEntry::OnCollapsedEntryMouseEnter);
  }
  SIZE size{};
  m_titlePanel.GetSize(size);
  // The area width and the title's top are read once here, and all later scrolling relies on them.
  m_nTitleAreaWidth = static_cast<int>(size.cx);
  POINT pos{};
  m_title.GetPos(&pos);
  m_nTitleTop = static_cast<int>(pos.y);
  // The larger image needs both the adapt flag and a DPI other than 96: at 120 with the flag off
  // the normal one is used.
  const bool bHighDpi = Util::Pw::DPI::GetDPIAdaptFlag() && Util::Pw::DPI::GetDPIX() != 96;
  m_logo.SetImage(bHighDpi ? L"@lumenkitres:VideoStorePanel\\TheaterEntry\\entry@2x.png"
                           : L"@lumenkitres:VideoStorePanel\\TheaterEntry\\entry.png");
  // With rooms already held no hall reply will come to fill the page contexts, so they are read
  // right away. An entry without a room id asks for nothing.
  if (!m_strRoomId.IsEmpty()) {
    if (_HasHallRooms()) _UpdatePageContext();
    else _ReqHallData();
  }
  return TRUE;
}

IRkData* CTheaterEntry::_GetChannelRecord() {
  return GetChannelRecord(m_strPageId);  // the channel list keeps it
}

IRkData* CTheaterEntry::_GetHallRoomList() {
  IRkData* pHall = GetDromelDataByName(m_bstrHallName);
  if (!pHall) return nullptr;
  CComPtr<IRkData> spEntry, spList;
  // The room list is the first child of the hall's first child. Without hall data or that first
  // entry the result is null, which callers have to expect.
  pHall->GetChildAt(0, &spEntry);
  if (spEntry) spEntry->GetChildAt(0, &spList);
  return spList;  // the hall data keeps it
}

bool CTheaterEntry::_HasHallRooms() {
  IRkData* pList = _GetHallRoomList();
  return pList && pList->GetChildCount() > 0;
}

bool CTheaterEntry::_IsRoomInHallList() {
  IRkData* pList = _GetHallRoomList();
  if (!pList || m_strRoomId.IsEmpty()) return false;
  for (int i = 0; i < pList->GetChildCount(); ++i) {
    CComPtr<IRkData> spRoom;
    pList->GetChildAt(i, &spRoom);
    // Ids are compared as text, so "7" and "07" are different rooms.
    if (rk_record::Text(spRoom, L"room_id") == m_strRoomId) return true;
  }
  return false;
}

void CTheaterEntry::_ReqHallData() {
  if (!m_spModuleListModel)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHModuleListModel, nullptr, CLSCTX_ALL,
                         __uuidof(IKboCHModuleListModel), reinterpret_cast<void**>(&m_spModuleListModel.p));
  Dromel::CKboModelCallbakProxy* pProxy = _Proxy(kHallRequest);
  if (!m_spModuleListModel || !pProxy || g_bHallRequested || _HasHallRooms()) return;
  // Set before the call goes out, so nothing that runs during the call can send a second request.
  g_bHallRequested = true;
  CString strParams = L"dwHallRoomId=";
  strParams += m_strRoomId;
  LONG lRequestId = 0;
  CComBSTR bstrContext(L"0"), bstrParams(strParams.GetString());
  m_spModuleListModel->RequestModuleList(2, m_bstrHallName, bstrContext, 1, 1, 1, 1, 1, 0, bstrParams, pProxy, 1,
                                         PlatformValue(), &lRequestId);
  // The id is known only when the call has returned. OnRequestFinish drops any reply whose id is
  // not entered here.
  m_mapPending[kHallRequest][lRequestId] = true;
}

void CTheaterEntry::_ReqRoomInfo() {
  if (!m_spRoomInfoModel)
    FileCoCreateInstance(kDromelModuleName, CLSID_KboRoomInfoModel, nullptr, CLSCTX_ALL, __uuidof(IKboRoomInfoModel),
                         reinterpret_cast<void**>(&m_spRoomInfoModel.p));
  Dromel::CKboModelCallbakProxy* pProxy = _Proxy(kRoomInfoRequest);
  if (!m_spRoomInfoModel || !pProxy) return;
  // The whole text as wcstol reads it: a value past the range stands at its
  // nearest end, anything left over gives 0.
  const std::wstring_view room(m_strRoomId.GetString());
  // "123" gives 123, "12a" and an empty text give 0, and "99999999999" gives 2147483647, the
  // largest LONG.
  const lx::LeadingNumber n = lx::ReadLeadingNumber(room, ~0ull, true);
  const LONG lRoom = n.digits && n.end == room.size()
                         ? static_cast<LONG>(lx::LeadingInteger(room, std::numeric_limits<LONG>::min(),
                                                                std::numeric_limits<LONG>::max()))
                         : 0;
  LONG lRequestId = 0;
  m_spRoomInfoModel->RequestRoomInfo(lRoom, CComBSTR(m_strPageId.GetString()), pProxy, &lRequestId);
  m_mapPending[kRoomInfoRequest][lRequestId] = true;
}

void CTheaterEntry::_ReqRoomList() {
  static const wchar_t* kFn = L"CTheaterEntry::_ReqRoomList";
  if (!m_spControlListModel)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHControlListModel, nullptr, CLSCTX_ALL,
                         __uuidof(IKboCHControlListModel), reinterpret_cast<void**>(&m_spControlListModel.p));
  Dromel::CKboModelCallbakProxy* pProxy = _Proxy(kRoomListRequest);
  IRkData* pList = _GetHallRoomList();
  if (!m_spControlListModel || !pProxy || !pList) return;
  // The flags are read afresh from the list, because they decide below both whether to ask at all
  // and in which direction.
  _UpdateIsHaveNextPage();
  if (!m_bHasPrevious && !m_bHasNext) return;
  CComPtr<IRkData> spControlList;
  // The request needs two names: strEname from the room list and the name of its parent, the
  // control list.
  pList->GetParent(&spControlList);
  if (!spControlList) {
    THEATER_LOG(kFn, L"[%s] !spControlList", kFn);
    return;
  }
  const CString strEname = rk_record::Text(pList, L"strEname");
  CComBSTR bstrListName;
  spControlList->GetName(&bstrListName);
  CString strContext;
  // The next page goes first; the previous one is asked for only when there is no next page. The
  // page type text and the last argument of the request follow the same choice.
  if (m_bHasNext) {
    if (!m_bNextContextPresent) return;
    strContext = m_strNextContext;
  } else {
    if (!m_bHasPrevious) return;
    strContext = m_strPreviousContext;
  }
  LONG lRequestId = 0;
  CComBSTR bstrEname(strEname.GetString()), bstrContext(strContext.GetString()), bstrEmpty(L"");
  CComBSTR bstrPageType(m_bHasNext ? L"iPageType=0" : L"iPageType=1");
  HRESULT hr = m_spControlListModel->RequestControlList(2, PlatformValue(), m_bstrHallName, bstrListName, bstrEname,
                                                        bstrContext, bstrEmpty, 59, 0, pProxy, 0, &lRequestId,
                                                        bstrPageType, m_bHasNext ? 1 : 0);
  // Only an accepted request becomes pending. Its context is remembered so that OnRequestFinish
  // can see when the paging no longer moves on.
  if (hr == 0) {
    m_mapPending[kRoomListRequest][lRequestId] = true;
    m_strLastRequestedContext = strContext;
  }
}

void CTheaterEntry::_UpdateIsHaveNextPage() {
  static const wchar_t* kFn = L"CTheaterEntry::_UpdateIsHaveNextPage";
  const std::wstring text = rk_record::Text(_GetHallRoomList(), L"strPageContext").GetString();
  THEATER_LOG(kFn, L"[%s] strPageContext=%s", kFn, text.c_str());
  const std::size_t nHas = text.find(L"bHasNext");
  // In "bHasNext=true&bPreHasNext=false&strPageContext=a&strPrePageContext=b" the first & stands
  // at 13, so the part is "bHasNext=true" and the flag becomes true. The cut uses the first & of
  // the whole text, so this pair has to come first. A flag missing from the text keeps its old
  // value.
  if (nHas != std::wstring::npos) m_bHasNext = Cut(text, nHas, text.find(L'&')) == L"bHasNext=true";
  const std::size_t nPre = text.find(L"bPreHasNext");
  if (nPre != std::wstring::npos) {
    const std::size_t nCtx = text.find(L"strPageContext");
    // The part ends one character before strPageContext, which leaves out the &. In the same
    // example it runs from 14 to 31 and gives "bPreHasNext=false".
    m_bHasPrevious = Cut(text, nPre, nCtx == std::wstring::npos || nCtx == 0 ? std::wstring::npos : nCtx - 1) ==
                     L"bPreHasNext=true";
  }
}

void CTheaterEntry::_UpdatePageContext() {
  static const wchar_t* kFn = L"CTheaterEntry::_UpdatePageContext";
  const std::wstring text = rk_record::Text(_GetHallRoomList(), L"strPageContext").GetString();
  THEATER_LOG(kFn, L"[%s] strPageContext=%s", kFn, text.c_str());
  const std::size_t nCtx = text.find(L"strPageContext");
  const std::size_t nPre = text.find(L"strPrePageContext");
  if (nCtx != std::wstring::npos) {
    // The context keeps its key, since the whole pair is what _ReqRoomList sends: for
    // "strPageContext=a&strPrePageContext=b" the next context is "strPageContext=a" and the
    // previous one is everything from strPrePageContext on.
    const CString strPart = Cut(text, nCtx, nPre == std::wstring::npos || nPre == 0 ? std::wstring::npos : nPre - 1);
    m_strNextContext = strPart;
    // A key with nothing after its = means there is no next context, and _ReqRoomList then sends
    // no request.
    if (strPart == L"strPageContext=") m_bNextContextPresent = FALSE;
  }
  if (nPre != std::wstring::npos) {
    m_strPreviousContext = text.substr(nPre).c_str();
    if (m_strPreviousContext == L"strPrePageContext=") m_bPreviousContextPresent = FALSE;
  }
}

HRESULT CTheaterEntry::OnRequestFinish(int nKind, int emGetMethod, ULONG uResultCode, BOOL bHasNext,
                                       BSTR bstrContext, LONG lRequestId) {
  if (nKind < 0 || nKind > 2) return S_OK;
  auto it = m_mapPending[nKind].find(lRequestId);
  if (it == m_mapPending[nKind].end()) return S_OK;
  // Erased before the reply is handled, so an id counts once and the handling below can enter new
  // requests.
  m_mapPending[nKind].erase(it);
  switch (nKind) {
    case kHallRequest:
      _UpdatePageContext();
      break;
    case kRoomListRequest: {
      // A page that leaves the context where it was ends the paging instead
      // of asking for the same page again.
      const CString strBefore = m_bHasNext ? m_strNextContext : m_strPreviousContext;
      _UpdatePageContext();
      _UpdateIsHaveNextPage();
      if (_IsRoomInHallList()) {
        _ReqRoomInfo();
      } else if (m_bHasNext) {
        // If the request went out with strPageContext=2 and the context is still strPageContext=2,
        // the paging stops; with strPageContext=3 the next page is asked for. With no next page
        // left the search ends as well.
        if (m_strNextContext == m_strLastRequestedContext || m_strNextContext == strBefore) break;
        _ReqRoomList();
      }
      break;
    }
    case kRoomInfoRequest:
      // ShowEntry(FALSE) clears m_bWanted, so a late reply does not bring a hidden panel back.
      if (m_bWanted) _UpdateRoomTitle();
      break;
    default:
      break;
  }
  return S_OK;
}

void CTheaterEntry::_ReadTexts(CString* pName) {
  IRkData* pChannel = _GetChannelRecord();
  // Cleared even without a channel record, so no old title stays behind. The name is left
  // untouched in that case, which is why callers pass in a fresh string.
  m_bstrPlayingTitle.Empty();
  if (!pChannel) return;
  *pName = rk_record::Text(pChannel, L"Theater_strTitle");
  m_bstrPlayingTitle = rk_record::Text(pChannel, L"Theater_title").GetString();
}

void CTheaterEntry::ShowEntry(BOOL bShow) {
  // Withdrawn first and set again only on paths that want the panel, so a reply to an earlier call
  // cannot show it after a hide.
  m_bWanted = FALSE;
  if (m_strRoomId.IsEmpty()) {
    Hide(m_spPanel, TRUE);
    return;
  }
  const bool bInList = _IsRoomInHallList();
  CString strName;
  _ReadTexts(&strName);
  const bool bHasRecord = _GetChannelRecord() != nullptr;
  if (bInList && bHasRecord) {
    // Both texts are needed to show the panel at once. If one is missing, the room info is
    // requested and _UpdateRoomTitle shows the panel once both are there.
    const bool bTexts = !strName.IsEmpty() && m_bstrPlayingTitle.Length() > 0;
    if (bTexts && bShow) {
      if (m_spPanel) {
        m_bWanted = TRUE;
        Hide(m_spPanel, FALSE);
        _Expand();
      }
      _ReqRoomInfo();
    } else if (bTexts) {
      Hide(m_spPanel, TRUE);
    } else if (bShow) {
      m_bWanted = TRUE;
      _ReqRoomInfo();
    } else {
      Hide(m_spPanel, TRUE);
    }
    return;
  }
  if (bInList) return;  // no channel record: nothing to show or ask
  if (bShow) {
    if (m_spPanel) {
      m_bWanted = TRUE;
      // The room is not in the list yet, so the panel stays hidden but wanted while pages are
      // fetched. When a page brings the room, OnRequestFinish asks for its info and the reply can
      // show the panel.
      Hide(m_spPanel, TRUE);
    }
    _ReqRoomList();
  } else {
    Hide(m_spPanel, TRUE);
  }
}

void CTheaterEntry::SetExpanded(BOOL bExpanded) {
  if (bExpanded) {
    _Expand();
    _ReqRoomInfo();
  } else {
    _Collapse();
  }
}

void CTheaterEntry::_Expand() {
  // Removing the old countdown first gives each expansion its full 5000 instead of what was left
  // of an earlier one.
  RkTimer::EraseTimerCallback(m_timer.Get(), kCollapseTimer);
  _StartTitleScroll();
  RkTimer::SetTimeout(5000, m_timer.Get(), kCollapseTimer);
  Hide(m_expandPanel.GetElement(), FALSE);
  Hide(m_collapsePanel.GetElement(), TRUE);
}

void CTheaterEntry::_Collapse() {
  RkTimer::EraseTimerCallback(m_timer.Get(), kCollapseTimer);
  // The title is hidden with the expanded panel, so its scrolling stops too; _Expand starts it
  // again from the left.
  RkTimer::EraseTimerCallback(m_timer.Get(), kMarqueeTimer);
  Hide(m_expandPanel.GetElement(), TRUE);
  Hide(m_collapsePanel.GetElement(), FALSE);
}

void CTheaterEntry::_UpdateRoomTitle() {
  IRkData* pChannel = _GetChannelRecord();
  if (!pChannel) return;
  CString strName;
  _ReadTexts(&strName);
  if (!strName.IsEmpty() && m_bstrPlayingTitle.Length() > 0 && m_spPanel) {
    m_bWanted = TRUE;
    Hide(m_spPanel, FALSE);
    _Expand();
  }
  m_roomName.SetText(strName.GetString());
  m_roomName2.SetText(strName.GetString());
  // Measured after the name has been set, because the panel grows with it: a name 80 wide makes
  // the panel 307 wide.
  if (m_spPanel) m_spPanel->SetSize(TextWidth(m_roomName2.GetStatic()) + 227, 42);
  // _Expand is skipped above when a text or the panel is missing, so the title is brought up to
  // date here in any case.
  _StartTitleScroll();
}

void CTheaterEntry::_StartTitleScroll() {
  if (!m_title.GetStatic()) return;
  const wchar_t* pszTitle = m_bstrPlayingTitle.m_str ? m_bstrPlayingTitle.m_str : L"";
  m_title.SetPos(0, m_nTitleTop);
  m_title.SetHidden(FALSE);
  m_title.SetText(pszTitle);
  const int w = TextWidth(m_title.GetStatic());
  // A title that fits needs neither the second copy nor the timer; both may be left over from a
  // longer title.
  if (w <= m_nTitleAreaWidth) {
    m_title2.SetHidden(TRUE);
    RkTimer::EraseTimerCallback(m_timer.Get(), kMarqueeTimer);
    return;
  }
  if (m_title2.GetStatic()) {
    m_title2.SetPos(w + kMarqueeGap, m_nTitleTop);
    m_title2.SetHidden(FALSE);
    m_title2.SetText(pszTitle);
  }
  m_nFirstX = 0;
  // The second copy follows the first after the gap: a title 200 wide starts at 0 and its copy at
  // 220.
  m_nSecondX = w + kMarqueeGap;
  m_nTitleWidth = w;
  RkTimer::EraseTimerCallback(m_timer.Get(), kMarqueeTimer);
  RkTimer::SetInterval(100, m_timer.Get(), kMarqueeTimer);
}

void CTheaterEntry::_StepTitleScroll() {
  // Both branches below work from the positions before this step, even when the first one has
  // already chosen new ones.
  const int x1 = m_nFirstX, x2 = m_nSecondX, w = m_nTitleWidth;
  int nFirst = x1, nSecond = x2;
  // Each step moves both copies left by 2 until one is about to leave the area; that one goes
  // behind the other. With a width of 200 and positions -198 and 22, 200 - 198 - 2 is not above 0,
  // so the first copy jumps to 222 while the second moves to 20.
  if (x1 + w - kMarqueeStep > 0) {
    nFirst = x1 - kMarqueeStep;
  } else {
    nSecond = x2 - kMarqueeStep;
    nFirst = x2 + w;
  }
  if (x2 + w - kMarqueeStep > 0) {
    nSecond = x2 - kMarqueeStep;
  } else {
    nFirst = x1 - kMarqueeStep;
    nSecond = x1 + w;
  }
  m_nFirstX = nFirst;
  m_nSecondX = nSecond;
  m_title.SetPos(m_nFirstX, m_nTitleTop);
  m_title2.SetPos(m_nSecondX, m_nTitleTop);
}

HRESULT CTheaterEntry::OnTimer(UINT nTimerId) {
  if (nTimerId == kCollapseTimer) _Collapse();
  else if (nTimerId == kMarqueeTimer) _StepTitleScroll();
  return S_OK;
}

// The panel does not collapse while the pointer rests on the button; leaving it starts a new
// countdown of 5000.
void CTheaterEntry::OnEntryBtnMouseEnter(IRkData* pData) { RkTimer::EraseTimerCallback(m_timer.Get(), kCollapseTimer); }

void CTheaterEntry::OnEntryBtnMouseLeave(IRkData* pData) {
  RkTimer::EraseTimerCallback(m_timer.Get(), kCollapseTimer);
  RkTimer::SetTimeout(5000, m_timer.Get(), kCollapseTimer);
}

void CTheaterEntry::OnCollapsedEntryMouseEnter(IRkData* pData) {
  // Expands at once with the texts already held; the reply to the request below refreshes them if
  // the entry is still wanted.
  _Expand();
  _ReqRoomInfo();
}

void CTheaterEntry::OnEntryBtnClk(IRkData* pData) {
  static const wchar_t* kFn = L"CTheaterEntry::OnEntryBtnClk";
  m_reporter.Report(SysAllocString(m_strPageId), SysAllocString(L""), SysAllocString(L"点击放映厅引导"),
                  SysAllocString(L"click"), SysAllocString(L"放映厅引导曝光"));
  // Outside texts go into the command encoded.
  CString strCmd;
  // An & or = inside the page id would otherwise be read as part of the command's own parameters.
  strCmd.Format(L"mivo://sso/roomid=%s&channelname=%s&openMovieTheaterPlayer=1&SkipAD=1&fromChannelPage=1",
                base::FormUrlEncode(m_strRoomId.GetString()).GetString(),
                base::FormUrlEncode(m_strPageId.GetString()).GetString());
  ::AsynOpenSSO(strCmd.GetString());
  THEATER_LOG(kFn, L"[%s] leave, strCmd = %s", kFn, strCmd.GetString());
}
