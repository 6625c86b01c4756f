/*
 * Shows a row of matches with names, scores and badges above a grid of cards for the selected
 * match. The data is a tree of tabs, match items and, as each item's first child, the match
 * record; m_lTabIndex and m_lSelectedIndex choose the place in it. Binding, hovering and changing
 * the tab all end in _Refresh, which updates the row first and then binds the grid to the selected
 * item. Badge pictures may arrive later through OnGetPicDataFinished, which checks that their
 * place and address still fit. The callbacks and services are let go in Destroy, the grid and
 * elements in the destructor.
 */
#include "ContentColumns/ColumnContentGameMatch.h"
#include "Records/RkRecord.h"
#include "com/ModuleNames.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "basalt/RkData.h"
#include "com/Text.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ClientServices/PicDataNode.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "keylo/LoginService.h"
#include "mivobase/MivoBase.h"
#include "pw/PwSlots.h"
#include "scrivo/KiroLog.h"
#include "scrivo/LoggedText.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "PosterCards/MoviesControls.h"
#include "ContentColumns/UIColumnContentGameMatch.h"
#include "ContentColumns/UIGameMatchListTemplate.h"
#include "com/Number.h"

namespace {

constexpr const char* kFile = "VideoStorePanel/ColumnPanelGameMatch";
constexpr int kGameMatchColumnMode = 54;
// Advise and Unadvise must be given the same name, so both take it from here.
constexpr LPCWSTR kLoginSinkName = L"CColumnContentGameMatch::CMivoAppLoginEvent";
constexpr LPCWSTR kFollowSinkName = L"CColumnContentGameMatch::CFollowMgrEvent";
constexpr CLSID kClsidFollowMgr = lx::com::MakeGuid("{7599441E-2D8C-4533-B3E0-1CB2741016B6}");
constexpr IID kIidFollowMgr = lx::com::MakeGuid("{03A58B4B-F60B-4BB4-BDD8-E61F3AA66B9E}");

// The macro supplies the function name for the format's first %s; the caller's arguments fill the
// places after it.
#define LX_GAME_LOG(szFunction, szFormat, ...)                                                              \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, szFunction, szFormat, szFunction, \
                    ##__VA_ARGS__)

// A null parent or an index out of range gives an empty pointer, so the chained look-ups from tab
// to match to record can run on short data and need one test at the end.
CComPtr<IRkData> Child(IRkData* p, int i) {
  CComPtr<IRkData> sp;
  if (p && i >= 0 && i < static_cast<int>(p->GetChildCount())) p->GetChildAt(i, &sp);
  return sp;
}

// A text that is not wholly a decimal number counts as 0.
int WholeNumber(const CString& str) {
  // The whole int range is accepted, and a number outside it also counts as 0. Callers for which 0
  // has a meaning of its own, such as a match state, cannot tell the two apart.
  long long n = 0;
  return lx::ParseWholeNumber(std::wstring_view(str.str()), INT_MIN, INT_MAX, n) ? static_cast<int>(n) : 0;
}

CComPtr<IPwElement> FindIn(IPwElement* pRoot, LPCWSTR szName) {
  CComPtr<IPwElement> sp;
  if (pRoot) pRoot->FindChild(szName, &sp);
  return sp;
}

void SetText(IPwElement* p, const CString& str) {
  if (CComQIPtr<IPwFrame> sp{p}) sp->SetText(str.GetString());
}

void SetTextColor(IPwElement* p, DWORD argb) {
  if (CComQIPtr<IPwStatic> sp{p}) sp->SetTextColor(argb);
}

// Each element gets a data object of its own with its position in the row, which OnMatchItemHover
// reads back to learn which match was entered.
void SetIndexData(IPwElement* p, int k) {
  if (!p) return;
  CComPtr<IRkData> spData;
  Util::Data::CreateRkData(&spData);
  if (!spData) return;
  spData->SetInt(L"Index", k);
  p->SetProperties(spData);
}

bool IsWebLink(const std::wstring& s) {
  auto Starts = [&](const wchar_t* p) {
    const size_t n = std::wcslen(p);
    if (s.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (static_cast<wchar_t>(std::towlower(s[i])) != p[i]) return false;
    return true;
  };
  return Starts(L"http://") || Starts(L"https://");
}

}  // namespace

// Each service is optional: if one cannot be made its pointer stays null, and the code that uses
// it tests for that.
CColumnContentGameMatch::CColumnContentGameMatch() : m_eventHelper(this) {
  m_timerCallback->BindOnTimer(&CColumnContentGameMatch::OnTimer);
  m_lColumnCount = 1;
  CComPtr<IUnknown> sp;
  if (SUCCEEDED(FileCoCreateInstance(kDromelModuleName, kClsidFollowMgr, nullptr, CLSCTX_ALL, kIidFollowMgr,
                                     reinterpret_cast<void**>(&sp))) &&
      sp) {
    m_spFollowMgr = sp;
    CFollowMgrEvent::Advise(m_spFollowMgr, kFollowSinkName);
  }
  // The pointer is emptied before its address is passed again; otherwise the reference it holds
  // would be overwritten and never released.
  sp.Release();
  if (SUCCEEDED(FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL,
                                     __uuidof(IMivoLoginService), reinterpret_cast<void**>(&sp))) &&
      sp) {
    m_spLogin = sp;
    CMivoAppLoginEvent::Advise(m_spLogin, kLoginSinkName);
  }
  FileCoCreateInstance(kDromelModuleName, CLSID_PicDownloadService, nullptr, CLSCTX_ALL,
                       __uuidof(IPicDownloadService), reinterpret_cast<void**>(&m_spPicService));
}

CColumnContentGameMatch::~CColumnContentGameMatch() {
  // The services are cut off first, so that no login, follow or picture event reaches the object
  // while its grid and elements are taken down.
  Destroy();
  m_eventHelper.RemoveAllListeners();
  if (m_pMoviesControls) m_pMoviesControls->Destroy();
  m_pMoviesControls.reset();
  // The module data and the root go last.
  CColumnContentFrame::Destroy();
}

// TRUE needs both the grid and the binding. After FALSE the elements and the row may still exist,
// for example when only the grid's panel was not found.
BOOL CColumnContentGameMatch::Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID,
                                     int nColumnCount, LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                                     IColumnPanelCallBack* pColumnCallBack) {
  const wchar_t* szFunction = L"CColumnContentGameMatch::Create";
  LX_GAME_LOG(szFunction, L"[%s] strChannelPageID = %s", strChannelPageID.GetString());
  BindColumn(pModule, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  if (!m_spColumnList) return FALSE;
  // An element tree that already exists is used again; only the named parts are looked up anew.
  if (!GetElement()) {
    m_spLayout = lx_meta::pw::MakeUIElement<ui::UIColumnContentGameMatch>();
    if (!m_spLayout || !pParent || !CreateByLayout(pParent, m_spLayout)) return FALSE;
  }
  m_pPreviousPageBtn = FindIn(GetElement(), L"previousPageBtn");
  m_pNextPageBtn = FindIn(GetElement(), L"nextPageBtn");
  m_pMatchListScrollView = FindIn(GetElement(), L"MatchListScrollView");
  m_pMatchListStackPanel = FindIn(GetElement(), L"MatchListStackPanel");
  m_pMoviesStackPanel = FindIn(GetElement(), L"MoviesStackPanel");
  if (m_pPreviousPageBtn)
    m_eventHelper.AddEventListener(m_pPreviousPageBtn, PwEvent::Click, &CColumnContentGameMatch::OnPreviousPageBtnClk);
  if (m_pNextPageBtn)
    m_eventHelper.AddEventListener(m_pNextPageBtn, PwEvent::Click, &CColumnContentGameMatch::OnNextPageBtnClk);

  if (m_pMoviesControls) m_pMoviesControls->Destroy();
  m_pMoviesControls = std::make_unique<CMoviesControls>();
  m_pMoviesControls->SetModuleKey(m_strStag);
  // The grid is made on match 0 of tab 0 just to have a start; ResetChannelList below binds it to
  // the match that is really selected.
  BOOL bGrid = FALSE;
  if (m_pMoviesStackPanel)
    bGrid = m_pMoviesControls->Create(m_pMoviesStackPanel, _MatchItem(0, 0), 1, 1, 0, m_lColumnCount, m_lColumnIndex,
                                      m_pPageCallBack, this, 0, FALSE, m_pColumnPanel, CString(), FALSE,
                                      kGameMatchColumnMode, FALSE);
  const BOOL bBound = ResetChannelList(m_spColumnList, m_pPageCallBack, m_pColumnPanel, FALSE);
  return bGrid && bBound ? TRUE : FALSE;
}

BOOL CColumnContentGameMatch::ResetChannelList(IRkData* pModule, IChannelPageCallBack* pPageCallBack,
                                               IColumnPanelCallBack* pColumnCallBack, BOOL bLocate) {
  if (!pModule) return FALSE;
  m_pColumnPanel = pColumnCallBack;
  m_pPageCallBack = pPageCallBack;
  // FALSE does not cancel an earlier request: the wish to locate stays until _UpdateMatchList has
  // items to carry it out on.
  if (bLocate) m_bNeedLocate = bLocate;
  m_spColumnList = pModule;
  return _Refresh();
}

// Only the data and the two callbacks are taken over. The row is not asked to locate, so the
// user's selection stays through an ordinary data update.
BOOL CColumnContentGameMatch::ResetColumnData(IRkData* pData, const CString&, int, LONG,
                                              IChannelPageCallBack* pPageCallBack,
                                              IColumnPanelCallBack* pColumnCallBack,
                                              IColumnPanelInformationProvider*) {
  return ResetChannelList(pData, pPageCallBack, pColumnCallBack, FALSE);
}

// Here bResetPlayers serves as the request to locate, so such a rebind chooses the selected match
// afresh.
BOOL CColumnContentGameMatch::ResetColumnList(const ColumnListBinding& binding) {
  return ResetChannelList(binding.spColumnList, binding.pPageCallBack, binding.pColumnCallBack,
                          binding.bResetPlayers);
}

CComPtr<IRkData> CColumnContentGameMatch::_Tab(int nTab) const { return Child(m_spColumnList, nTab); }
CComPtr<IRkData> CColumnContentGameMatch::_MatchItem(int nTab, int nMatch) const {
  return Child(_Tab(nTab), nMatch);
}
// The match item goes to the grid, while its first child holds the texts, state and badges that
// the row shows.
CComPtr<IRkData> CColumnContentGameMatch::_MatchRecord(int nTab, int nMatch) const {
  return Child(_MatchItem(nTab, nMatch), 0);
}
int CColumnContentGameMatch::_MatchCount() const {
  CComPtr<IRkData> spTab = _Tab(m_lTabIndex);
  return spTab ? static_cast<int>(spTab->GetChildCount()) : 0;
}
// Counts the elements that exist, which can be fewer than the matches if a layout could not be
// made. Loops over the row therefore run to the smaller of the two counts.
int CColumnContentGameMatch::_ItemCount() const {
  LONG n = 0;
  if (m_pMatchListStackPanel) m_pMatchListStackPanel->GetChildCount(&n);
  return static_cast<int>(n);
}
CComPtr<IPwElement> CColumnContentGameMatch::_MatchElement(int k) const {
  CComPtr<IPwElement> sp;
  if (m_pMatchListStackPanel) m_pMatchListStackPanel->GetChildAt(k, &sp);
  return sp;
}

BOOL CColumnContentGameMatch::_Refresh() {
  // The row must come first: it may move m_lSelectedIndex while locating, and the grid below is
  // bound to that index.
  const BOOL bList = _UpdateMatchList();
  if (!m_pMoviesControls) return FALSE;
  const BOOL bGrid = m_pMoviesControls->ResetChannelList(
      _MatchItem(m_lTabIndex, m_lSelectedIndex), m_lColumnIndex, 1, m_pPageCallBack, m_pColumnPanel, this,
      kGameMatchColumnMode, m_lColumnCount, CString(), 1);
  m_pMoviesControls->RefreshMovieTemplates();
  return bList && bGrid ? TRUE : FALSE;
}

BOOL CColumnContentGameMatch::_CreateMatchItems() {
  if (!m_pMatchListStackPanel || !m_spColumnList) return FALSE;
  const int nMatches = _MatchCount();
  int nItems = _ItemCount();
  if (nItems >= nMatches) {
    // Elements are taken from the front, and which ones go does not matter, because
    // _UpdateMatchList rewrites those that stay. With 5 elements and 3 matches the loop runs
    // twice. The count falls even if an element is not found, so the loop ends.
    for (; nItems > nMatches; --nItems) {
      CComPtr<IPwElement> spFirst = _MatchElement(0);
      if (spFirst) m_pMatchListStackPanel->RemoveChild(spFirst);
    }
    return TRUE;
  }
  // Only the missing items are made, with their listeners added once here. If one fails the loop
  // stops, and the row shows the matches it has elements for.
  for (; nItems < nMatches; ++nItems) {
    // The member holds just the latest item's layout; earlier items live on as children of the
    // stack panel and are reached through _MatchElement.
    m_spItemLayout = lx_meta::pw::MakeUIElement<ui::UIGameMatchListTemplate>();
    if (!m_spItemLayout || !m_spItemLayout->Create(m_pMatchListStackPanel)) break;
    IPwElement* pRoot = m_spItemLayout->GetRoot();
    if (CComPtr<IPwElement> spPanel = FindIn(pRoot, L"btnPanel")) {
      m_eventHelper.AddEventListenerFull(spPanel, PwEvent::PointerEnter, &CColumnContentGameMatch::OnMatchItemHover);
      m_eventHelper.AddEventListener(spPanel, PwEvent::Click, &CColumnContentGameMatch::OnMatchItemIgnored);
      m_eventHelper.AddEventListener(spPanel, PwEvent::PointerLeave, &CColumnContentGameMatch::OnMatchItemIgnored);
    }
    for (LPCWSTR szName : {L"btnReback", L"btnLive", L"btnLiveWenzi"})
      if (CComPtr<IPwElement> sp = FindIn(pRoot, szName))
        m_eventHelper.AddEventListenerFull(sp, PwEvent::Click, &CColumnContentGameMatch::OnBtnClk);
    if (CComPtr<IPwElement> sp = FindIn(pRoot, L"btnOrder"))
      m_eventHelper.AddEventListenerFull(sp, PwEvent::ButtonClick, &CColumnContentGameMatch::OnBtnClk);
    // A score too wide for its box is cut, never ended with "…".
    for (LPCWSTR szName : {L"leftScore", L"rightScore"})
      if (CComPtr<IPwElement> sp = FindIn(pRoot, szName)) sp->SetSlot(PwSlot::StaticEllipsis, PwSlotValue::MakeInt(0));
  }
  return TRUE;
}

// Takes the first match in state 1. A state 0 before it ends the search at the last state 2 seen,
// or at 0 if there was none. States 2, 2, 1, 0 give index 2; states 2, 2, 0, 1 give index 1;
// states 2, 2 alone also give 1. Other states are passed over.
int CColumnContentGameMatch::_GetLocateIndex() const {
  const int n = std::min(_ItemCount(), _MatchCount());
  int nLastFinished = -1;
  for (int k = 0; k < n; ++k) {
    CComPtr<IRkData> spRecord = _MatchRecord(m_lTabIndex, k);
    if (!spRecord) continue;
    const CString state = rk_record::Text(spRecord, L"state");
    if (state == L"2") {
      nLastFinished = k;
    } else if (state == L"1") {
      return k;
    } else if (state == L"0") {
      return nLastFinished >= 0 ? nLastFinished : 0;
    }
  }
  return nLastFinished >= 0 ? nLastFinished : 0;
}

void CColumnContentGameMatch::_UpdateStateButtons(IPwElement* pItem, IRkData* pRecord) {
  const CString state = rk_record::Text(pRecord, L"state");
  // Without a state the buttons stay as they are, unlike an unknown number, which hides all four.
  if (state.IsEmpty()) return;
  LPCWSTR szChosen = nullptr;
  switch (WholeNumber(state)) {
    case 1: {
      const CString liveType = rk_record::Text(pRecord, L"liveType");
      // In state 1 the live type chooses the button: none or 3 gives btnLive, and 1 gives
      // btnLiveWenzi.
      if (liveType.IsEmpty()) {
        szChosen = L"btnLive";
      } else {
        const int n = WholeNumber(liveType);
        if (n == 1)
          szChosen = L"btnLiveWenzi";
        else if (n == 3)
          szChosen = L"btnLive";
        else
          return;  // another live kind leaves the buttons as they are
      }
      break;
    }
    case 2: szChosen = L"btnReback"; break;
    case 3: szChosen = L"btnLiveWenzi"; break;
    // A state that is not a number lands here too, since WholeNumber turns it into 0: "x" shows
    // btnOrder, while "7" hides all four.
    case 0: szChosen = L"btnOrder"; break;
    default: break;  // no button fits: all four hide
  }
  // All four buttons are set in one pass, so the one shown for an earlier match disappears when
  // the state changes and at most one is visible.
  for (LPCWSTR szName : {L"btnReback", L"btnLive", L"btnLiveWenzi", L"btnOrder"})
    if (CComPtr<IPwElement> sp = FindIn(pItem, szName))
      sp->SetHidden(szChosen && std::wcscmp(szChosen, szName) == 0 ? FALSE : TRUE);
}

BOOL CColumnContentGameMatch::_UpdateMatchList() {
  if (!m_pMatchListStackPanel || !m_spColumnList) return FALSE;
  const BOOL bCreated = _CreateMatchItems();
  // The request is carried out once, and only when there are items. With an empty tab it stays
  // pending for the next refresh, so late data is still located.
  if (m_bNeedLocate && _ItemCount() > 0) {
    m_lSelectedIndex = _GetLocateIndex();
    _LocateIndex(m_lSelectedIndex);
    _UpdatePageButtons();
    m_bNeedLocate = FALSE;
  }
  const int n = std::min(_ItemCount(), _MatchCount());
  for (int k = 0; k < n; ++k) {
    CComPtr<IPwElement> spItem = _MatchElement(k);
    if (!spItem) continue;
    const bool bSelected = k == m_lSelectedIndex;
    // Each item but the last has a gap of 23 to its right. It is set on every pass because the
    // last place moves when matches come or go.
    spItem->SetMargin(0, 0, k == n - 1 ? 0 : 23, 0);
    if (CComPtr<IPwElement> spLines = FindIn(spItem, L"LinesPanel")) spLines->SetHidden(bSelected ? FALSE : TRUE);
    CComPtr<IPwColorBrush> spBrush;
    if (CreatePwObject<IPwColorBrush>(&spBrush.p) && spBrush) {
      spBrush->SetColor(bSelected ? 0xFF393036 : 0xFF3D3D49);
      spItem->SetBackground(spBrush);
    }
    CComPtr<IPwElement> spPanel = FindIn(spItem, L"btnPanel");
    // The positions are written anew each time because removing elements from the front shifts the
    // rest: when 5 items shrink to 3, the element that carried Index 2 now stands at place 0.
    SetIndexData(spPanel, k);
    for (LPCWSTR szName : {L"btnReback", L"btnLive", L"btnLiveWenzi", L"btnOrder"})
      SetIndexData(FindIn(spItem, szName), k);
    CComPtr<IRkData> spRecord = _MatchRecord(m_lTabIndex, k);
    if (!spRecord) continue;
    _UpdateStateButtons(spItem, spRecord);
    const CString left = rk_record::Text(spRecord, L"left_badge"), right = rk_record::Text(spRecord, L"right_badge");
    // This runs on every refresh, also after a mere hover; _downloadPic itself holds back a
    // request that is still under way.
    if (!left.IsEmpty()) _downloadPic(left, m_lTabIndex, k, 0);
    if (!right.IsEmpty()) _downloadPic(right, m_lTabIndex, k, 1);
    struct TextField {
      LPCWSTR key;
      LPCWSTR element;
      DWORD selected;
      DWORD other;
      bool colour;
    };
    // One row per text: the record's key, the element's name, and the colours for the selected
    // match and the others. The names have no colour set here, so their two values are not used.
    const TextField fields[] = {{L"left_name", L"leftName", 0, 0, false},
                                {L"left_score", L"leftScore", 0xFFFF5938, 0xFFFFFFFF, true},
                                {L"right_name", L"rightName", 0, 0, false},
                                {L"right_score", L"rightScore", 0xFFFF5938, 0xFFFFFFFF, true},
                                {L"start_time", L"txttime", 0xFFFFFFFF, 0xFF636363, true}};
    for (const TextField& f : fields) {
      const CString value = rk_record::Text(spRecord, f.key);
      // An empty value leaves the element's text and colour untouched.
      if (value.IsEmpty()) continue;
      CComPtr<IPwElement> sp = FindIn(spItem, f.element);
      SetText(sp, value);
      if (f.colour) SetTextColor(sp, bSelected ? f.selected : f.other);
    }
  }
  return bCreated;
}

void CColumnContentGameMatch::_LocateIndex(int nIndex) {
  LX_GAME_LOG(L"CColumnContentGameMatch::_LocateIndex", L"[%s] _LocateIndex  index=%d", nIndex);
  if (CComQIPtr<IPwScrollView> sp{m_pMatchListScrollView.p}) {
    // The items may have been added in this same pass, so the layout is run first; the scroll
    // range has to include them before the position is set.
    lx::plat::PwLayoutNow();
    // The position is a whole number of strides, so the match at nIndex starts at the left edge of
    // the view.
    sp->SetScrollPos(nIndex * kMatchStride, 0);
  }
  _UpdatePageButtons();
}

// Reads the scroll view as it is now, so it has to run after every scroll or change of width. With
// an extent of 1200 and a view of 500, position 0 turns off the previous button and 700 the next
// one, as 700 + 500 is not below 1200. If everything fits, both are off.
void CColumnContentGameMatch::_UpdatePageButtons() {
  CComQIPtr<IPwScrollView> sp(m_pMatchListScrollView.p);
  if (!sp) return;
  POINT pos{};
  SIZE extent{}, view{};
  sp->GetScrollPos(&pos);
  sp->GetScrollExtent(&extent);
  sp->GetViewportSize(&view);
  if (m_pPreviousPageBtn) m_pPreviousPageBtn->SetEnabled(pos.x > 0 ? TRUE : FALSE);
  if (m_pNextPageBtn) m_pNextPageBtn->SetEnabled(pos.x + view.cx < extent.cx ? TRUE : FALSE);
}

// The target is not limited here; the buttons are set afterwards from the position that the view
// reports.
void CColumnContentGameMatch::_ScrollBy(int dx) {
  if (CComQIPtr<IPwScrollView> sp{m_pMatchListScrollView.p}) {
    POINT pos{};
    sp->GetScrollPos(&pos);
    sp->SetScrollPos(pos.x + dx, pos.y);
  }
  _UpdatePageButtons();
}

// One click moves the row by one match, the same stride that _LocateIndex counts in.
void CColumnContentGameMatch::OnPreviousPageBtnClk(IRkData*) { _ScrollBy(-kMatchStride); }
void CColumnContentGameMatch::OnNextPageBtnClk(IRkData*) { _ScrollBy(kMatchStride); }

void CColumnContentGameMatch::OnMatchItemHover(LONG, IPwElement* pElement, IRkData*) {
  // An element without a stored Index counts as match 0.
  int nIndex = 0;
  CComPtr<IRkData> spProps;
  if (pElement) pElement->GetProperties(&spProps);
  if (spProps) spProps->GetInt(L"Index", &nIndex, 0);
  // Entering the selected item again must not bind the whole row and grid once more.
  if (nIndex == m_lSelectedIndex) return;
  m_lSelectedIndex = nIndex;
  _Refresh();
}

// Changes the tab but keeps m_lSelectedIndex, unless a request to locate is still pending; the
// second argument is not read.
void CColumnContentGameMatch::SetOffsetIndex(int nIndex, BOOL) {
  m_lTabIndex = nIndex;
  _Refresh();
}

CString CColumnContentGameMatch::BuildLiveCommand(IRkData* pRecord) const {
  CComBSTR bstrSid, bstrPid;
  GetItemAttribute(pRecord, bstrSid, L"sid", L"sid");
  GetItemAttribute(pRecord, bstrPid, L"pid", L"pid");
  const CString strSid(bstrSid.m_str ? bstrSid.m_str : L""), strPid(bstrPid.m_str ? bstrPid.m_str : L"");
  if (strSid.IsEmpty() && strPid.IsEmpty()) return CString();
  // Each value is one parameter of the command, whatever it holds.
  return CString(L"mivo://sso/sid=") + base::FormUrlEncode(strSid.GetString()) + L"&pid=" +
         base::FormUrlEncode(strPid.GetString()) + L"&stag=" + base::FormUrlEncode(m_strStag.GetString());
}

void CColumnContentGameMatch::OnBtnClk(LONG, IPwElement* pElement, IRkData*) {
  const wchar_t* szFunction = L"CColumnContentGameMatch::OnBtnClk";
  CComQIPtr<IPwButton> spButton(pElement);
  if (!spButton) return;
  CComBSTR bstrName;
  pElement->GetName(&bstrName);
  const std::wstring name = bstrName.str();
  if (name.empty()) return;
  // The record is found through m_lSelectedIndex, which OnMatchItemHover sets when the pointer
  // enters an item, and not through the Index stored on the button.
  CComPtr<IRkData> spRecord = _MatchRecord(m_lTabIndex, m_lSelectedIndex);
  if (!spRecord) return;
  if (name == L"btnReback") {
    Kiro_PlayChannelItem(spRecord, m_strStag.str(), L"", 0, CComBSTR(L""), 0);
  } else if (name == L"btnLive") {
    const CString strCmd = BuildLiveCommand(spRecord);
    if (strCmd.IsEmpty()) {
      LX_GAME_LOG(szFunction, L"[%s] error sid = %s  pid=%s", rk_record::Text(spRecord, L"sid").GetString(),
                  rk_record::Text(spRecord, L"pid").GetString());
      return;
    }
    if (!OpenMivo(strCmd.GetString())) LX_GAME_LOG(szFunction, L"[%s] OpenMivo error, strCmd = %s", strCmd.GetString());
  } else if (name == L"btnLiveWenzi") {
    CComBSTR bstrLink;
    GetItemLinkAddr(spRecord, bstrLink);
    const std::wstring link = bstrLink.str();
    if (link.empty()) return;
    // A link from the data opens only as a web page.
    if (!IsWebLink(link)) {
      LX_GAME_LOG(szFunction, L"[%s] refused link_addr = %s", lx::plat::LoggedText(link).c_str());
      return;
    }
    base::NavigateURL(link.c_str(), 5);
  }
}

std::wstring CColumnContentGameMatch::_BadgeKey(int nTab, int nMatch, int nSide, const std::wstring& strUrl) {
  return std::to_wstring(nTab) + L"_" + std::to_wstring(nMatch) + L"_" + std::to_wstring(nSide) + L"|" + strUrl;
}

void CColumnContentGameMatch::_downloadPic(const CString& strUrl, int nTab, int nMatch, int nSide) {
  if (strUrl.IsEmpty()) return;
  // The key names the place and the address, for example "0_2_1|" and the URL for the right badge
  // of match 2 in tab 0. With the address in it, a changed badge can be requested while the old
  // one is still pending.
  const std::wstring key = _BadgeKey(nTab, nMatch, nSide, strUrl.str());
  if (m_mapPendingPic.count(key)) return;
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  if (!spNode || !m_spPicService) return;
  // The node carries the place through the service and back: m_nPicType holds the tab, m_nIndex
  // the match and m_nIndex2 the side. OnGetPicDataFinished must read them in the same way.
  spNode->m_nPicType = nTab;
  spNode->m_nIndex = nMatch;
  spNode->m_nIndex2 = nSide;
  spNode->m_strText = strUrl.GetString();
  // Starts as refused, so a call that leaves the state unset is not entered as pending and the
  // next refresh can ask again.
  LONG lState = PicRequest_Refused;
  CComBSTR bstrPath;
  m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), strUrl.GetString(), this, &lState, &bstrPath, 0,
                                 L"");
  // Any state but pending is final: a path that exists is shown at once, and nothing is entered in
  // the map because no later answer is awaited.
  if (lState != PicRequest_Pending) {
    const std::wstring path = bstrPath.str();
    if (!path.empty() && base::CheckFileExist(path.c_str()))
      _SetBadgeImage(path.c_str(), nTab, nMatch, nSide);
    else
      LX_GAME_LOG(L"CColumnContentGameMatch::_downloadPic",
                  L"[%s] 图片管理组件故障，不更新图片但是缓存图片有问题, bstrPicPath = %s ", path.c_str());
    return;
  }
  // Only the presence of the key counts in these methods; the 0 is not read.
  m_mapPendingPic[key] = 0;
}

HRESULT CColumnContentGameMatch::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG) {
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode) return 0;
  const int nTab = spNode->m_nPicType, nMatch = spNode->m_nIndex, nSide = spNode->m_nIndex2;
  const std::wstring url = spNode->m_strText.str();
  const std::wstring key = _BadgeKey(nTab, nMatch, nSide, url);
  // Whatever the answer, the request is over. Kept pending after a failure
  // until a fifth one, the badge would never be asked again: a request has
  // one answer. So the next binding asks again after every failure.
  m_mapPendingPic.erase(key);
  // Only an answer for the selected match of the current tab is set here. For another match the
  // key is already gone, so the next refresh that reaches it requests its badge again.
  if (nTab != m_lTabIndex || nMatch != m_lSelectedIndex) return 0;
  const std::wstring path = pszLocalPath ? pszLocalPath : L"";
  if (!path.empty() && base::CheckFileExist(path.c_str()) && base::GetFileSize(path.c_str()) != 0) {
    // Only the badge the match shows now: a rebind may have changed it.
    const CString strWanted = rk_record::Text(_MatchRecord(nTab, nMatch), nSide ? L"right_badge" : L"left_badge");
    if (strWanted.str() == url) _SetBadgeImage(path.c_str(), nTab, nMatch, nSide);
    return 0;
  }
  // With a file at the path, only an empty one gets this far. It is deleted because _downloadPic
  // tests just for existence and would take it as a picture. The error code keeps a failed removal
  // from throwing.
  if (!path.empty() && base::CheckFileExist(path.c_str())) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(lx::WideToUtf8(path)), ec);
  }
  (void)pszUrl;
  return 0;
}

// The tab may have changed or the row become shorter since the picture was requested, so a place
// that no longer exists is passed over.
void CColumnContentGameMatch::_SetBadgeImage(LPCWSTR szPath, int nTab, int nMatch, BOOL bRight) {
  if (nTab != m_lTabIndex || nMatch >= _ItemCount()) return;
  CComPtr<IPwElement> spImage = FindIn(_MatchElement(nMatch), bRight ? L"rightImage" : L"leftImage");
  if (CComQIPtr<IPwFrame> sp{spImage.p}) sp->SetImage(szPath);
}

// The width is 200 per column plus 20, at a fixed height of 300: 6 columns give 1220. The grid
// gets the same count, so both change together.
void CColumnContentGameMatch::Layout(int nColumnCount) {
  m_lColumnCount = nColumnCount;
  if (GetElement()) SetSize(nColumnCount * 200 + 20, 300);
  if (m_pMoviesControls) m_pMoviesControls->Layout(nColumnCount);
  // A new width changes what is left to scroll: the buttons follow it here,
  // not only after the next scroll.
  _UpdatePageButtons();
}

// The grid keeps callbacks of its own, so it has to be told as well; otherwise its cards would go
// on calling the old page. This object stays its information provider.
void CColumnContentGameMatch::ResetParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) {
  m_pPageCallBack = pPageCallBack;
  m_pColumnPanel = pColumnCallBack;
  if (m_pMoviesControls) m_pMoviesControls->ResetParentFrame(pPageCallBack, pColumnCallBack, this);
}

void CColumnContentGameMatch::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                               IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider*) {
  ResetParent(pPageCallBack, pColumnCallBack);
}

// Only the grid's cards are built and given back with the visible area; the match row keeps its
// elements throughout.
void CColumnContentGameMatch::ResetMovieTemplate(BOOL bVisible, BOOL bForce) {
  if (m_pMoviesControls) m_pMoviesControls->ResetMovieTemplate(bVisible, bForce, FALSE, 0);
}

void CColumnContentGameMatch::RecycleMovieTemplate() {
  if (m_pMoviesControls) m_pMoviesControls->RecycleMovieTemplate();
}

// Can run more than once, as each service is tested and then released; the destructor calls it
// again. The sinks are removed while the service pointers still exist.
void CColumnContentGameMatch::Destroy() {
  m_pPageCallBack = nullptr;
  m_pColumnPanel = nullptr;
  if (m_spLogin) {
    CMivoAppLoginEvent::Unadvise(m_spLogin, kLoginSinkName);
    m_spLogin.Release();
  }
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  if (m_spPicService) {
    // The service was given this object as the receiver of its answers, so open requests are
    // cancelled before the pointer goes. With the pointer empty, _downloadPic starts no new ones.
    m_spPicService->CancelPictures(this);
    m_spPicService.Release();
  }
  if (m_spFollowMgr) {
    CFollowMgrEvent::Unadvise(m_spFollowMgr, kFollowSinkName);
    m_spFollowMgr.Release();
  }
  // The elements stay until the column goes.
}
