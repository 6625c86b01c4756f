/*
 * Builds and drives the title bar over a column: captions, tabs, broadcast strip, login panel and
 * page arrows. Creation finds the frame, builds a root for the title style, looks up its parts,
 * then fills and lays them out from the module record. Clicks reach the column panel as callbacks,
 * and the page number is then read back from the panel's offset. Tabs, page arithmetic and the
 * album row share the selected tab, item total and current page, so refresh order matters. Destroy
 * must run before the destructor.
 */
#include "ColumnPanel/ColumnTitleControls.h"
#include "com/ModuleNames.h"
#include "ChannelData/ColumnModes.h"
#include "ChannelData/ChannelItemAttributes.h"

#include <algorithm>
#include <cwchar>

#include "ClientServices/PicDataNode.h"
#include "CommandUrls/AllowedCommands.h"
#include "Reports/VideoPlayStat.h"
#include "UtilPw.h"
#include "ColumnPanel/ColumnTitleStyleTable.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "Records/RkRecord.h"
#include "basalt/RkData.h"
#include "basalt/RkTime.h"
#include "basalt/UiLoop.h"
#include "com/Number.h"
#include "lumenkit/KboFeedbackModel.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "lumenkit/BroadcastOpener.h"
#include "win/LocalTime.h"

// A macro so that __LINE__ is the caller's line. The ## before __VA_ARGS__ drops the comma when a
// message has no arguments.
#define LX_TITLE_LOG(level, func, fmt, ...)                                                                            \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, level, "VideoStorePanel/ColumnTitleControls", __LINE__, func, \
                    fmt, ##__VA_ARGS__)

namespace {

// The comma fold releases in the order of the arguments, so Destroy can list the parts first and
// the title root and frame last.
template <class... Ptr>
void ReleaseAll(Ptr&... sp) {
  (sp.Release(), ...);
}

constexpr LONG kEventClick = 4099;
constexpr LONG kEventEnter = 4103;
constexpr LONG kEventLeave = 4104;
constexpr LONG kEventSelect = 290;
constexpr DWORD kColorSelected = 0xFFF25B20;
constexpr DWORD kColorNormal = 0xFFFFFFFF;
// Advise and Unadvise must be given the same name, so both take it from here.
constexpr wchar_t kLoginSinkName[] = L"CUnloginFrame::CMivoAppLoginEvent";
constexpr wchar_t kDefaultHead[] = L"@lumenkitres:personalcenter\\bg_normal.svg";

// A null parent or an index outside the children gives null. Chains such as
// ChildAt(ChildAt(Entry(0), 0), 0) rely on that and need no test between the steps.
CComPtr<IRkData> ChildAt(IRkData* p, int i) {
  CComPtr<IRkData> sp;
  if (p && i >= 0 && i < p->GetChildCount()) p->GetChildAt(i, &sp);
  return sp;
}

int ChildCount(IRkData* p) { return p ? p->GetChildCount() : 0; }

void Hide(IPwElement* p, bool bHidden) {
  if (p) p->SetHidden(bHidden ? TRUE : FALSE);
}

// The children of p from nFirstHidden on are hidden, those before shown.
void ShowFirstChildren(IPwElement* p, LONG nFirstHidden) {
  if (!p) return;
  // The count stays 0 if the call does not fill it. An nFirstHidden of 0 hides all the children,
  // and one at or above the count shows them all.
  LONG count = 0;
  p->GetChildCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IPwElement> c;
    p->GetChildAt(i, &c);
    Hide(c, i >= nFirstHidden);
  }
}

// A missing element counts as not hidden. Code that wants to treat a missing panel as hidden has
// to test the pointer first, as the album paging methods do.
bool IsHidden(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetHidden(&b);
  return b != FALSE;
}

void Enable(IPwElement* p, bool bEnabled) {
  if (p) p->SetEnabled(bEnabled ? TRUE : FALSE);
}

// A missing element counts as disabled.
bool IsEnabled(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetEnabled(&b);
  return b != FALSE;
}

void SetText(IPwElement* p, const CString& s) {
  CComQIPtr<IPwFrame> sp(p);
  if (sp) sp->SetText(s);
}

void SetTextColor(IPwElement* p, DWORD argb) {
  CComQIPtr<IPwStatic> sp(p);
  if (sp) sp->SetTextColor(argb);
}

void SetImage(IPwElement* p, LPCWSTR szPicture) {
  CComQIPtr<IPwFrame> sp(p);
  if (sp) sp->SetImage(szPicture);
}

// A star's head picture: its round picture, or the plain image it stands in.
void SetHeadImage(IPwElement* p, LPCWSTR szPicture) {
  // A star's round picture has its own interface and is tried first; any other element takes the
  // plain image path. The round picture gets an empty string in place of null.
  if (CComQIPtr<ILxEllipseImageStatic> sp{p}) {
    sp->SetSource(CComBSTR(szPicture ? szPicture : L""));
    return;
  }
  SetImage(p, szPicture);
}

CString ElementName(IPwElement* p) {
  CComBSTR name;
  if (p) p->GetName(&name);
  return name.m_str ? CString(name.m_str) : CString();
}

// Compares element identity, not names. The place found serves as the tab's index, so the button
// vectors must keep the order of the tabs.
int IndexIn(const std::vector<CComPtr<IPwElement>>& v, IPwElement* p) {
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i].p == p) return static_cast<int>(i);
  return -1;
}

// Looks for a child by name that also has the interface T, and keeps it as a plain element. A null
// parent gives null, so look-ups below a part that the style lacks just leave their members empty.
template <typename T>
CComPtr<IPwElement> Find(IPwElement* pUnder, LPCWSTR name) {
  CComPtr<T> sp;
  CComPtr<IPwElement> out;
  if (pUnder && FindChild<T>(pUnder, name, sp)) out = sp.p;
  return out;
}

// Makes an element and puts it under pParent. It returns null if the object could not be made, so
// callers test the result before setting it up.
template <typename T>
CComPtr<T> NewElement(IPwElement* pParent) {
  CComPtr<T> sp;
  if (FAILED(Util::Pw::CreateObject(__uuidof(T), __uuidof(T), reinterpret_cast<void**>(&sp))) || !sp) return nullptr;
  sp->Create(pParent, nullptr);
  return sp;
}

LONG Width(IPwElement* p) {
  SIZE sz{};
  if (p) p->GetSize(&sz);
  return sz.cx;
}

// Runs from the last child to the first, so that destroying one does not shift the index of those
// still to go.
void RemoveAllChildren(IPwElement* p) {
  if (!p) return;
  LONG n = 0;
  p->GetChildCount(&n);
  for (LONG i = n - 1; i >= 0; --i) {
    CComPtr<IPwElement> spChild;
    if (SUCCEEDED(p->GetChildAt(i, &spChild)) && spChild) spChild->Destroy();
  }
}

// "%d" of a page number.
CString Num(int n) {
  CString s;
  s.Format(L"%d", n);
  return s;
}

// Rounds up: 17 items at 8 a page give 3. A divisor of 0 or less gives 0 instead of a division by
// zero.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

// Counts the days since 1970-01-01. The year is taken to start in March, so that a leap day falls
// at its end and the month lengths follow one formula. For 1970-01-01 itself the year becomes
// 1969, the sum is 719468, and the result is 0.
long long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Months and days out of range carry over into the next or previous ones,
// as the local-time conversion does: 2026-02-30 is 2026-03-02.
long long DaysFromNormalisedDate(int y, int m, int d) {
  const int months = m - 1;
  // Rounds the carried years down for months below 1 too. Month 0 gives a carry of -1 and so
  // December of the year before; month 14 gives a carry of 1 and February. The day is added
  // afterwards as a plain number of days.
  const int carry = months >= 0 ? months / 12 : -((11 - months) / 12);
  return DaysFromCivil(y + carry, months - carry * 12 + 1, 1) + d - 1;
}

}  // namespace

// Days count from 1 for Sunday to 7 for Saturday, as GetDayOfWeek gives them; any other number
// gives an empty text.
CString GetWeekDayText(int nDay) {
  static const wchar_t* kDays[] = {L"日", L"一", L"二", L"三", L"四", L"五", L"六"};
  if (nDay < 1 || nDay > 7) return CString();
  return CString(kDays[nDay - 1]);
}

// Makes the two lines of a premiere label from the item's date and today's date. A full date of 10
// characters is shown relative to this week or next, one of 7 characters gives only its month, and
// text of any other length falls back to the current month.
ShelfDateLabels MakeShelfDateLabels(const CString& strDateTime, int nYear, int nMonth, int nDay, int nWeekDay) {
  ShelfDateLabels out;
  auto fallback = [&](int nShowMonth) {
    out.strTop.Format(L"%d月强档", nShowMonth);
    out.strSub = L" 首播";
  };
  const int len = strDateTime.GetLength();
  if (strDateTime.IsEmpty() || strDateTime == L"0000-00-00" || (len != 10 && len != 7)) {
    fallback(nMonth);
    return out;
  }
  // The parts start at 0, so whatever the scan cannot read stays 0 and is caught by the tests
  // below. The scan skips one character between the numbers, whichever separator is used.
  int y = 0, m = 0, d = 0;
  if (len == 10)
    std::swscanf(strDateTime.GetString(), L"%d%*c%d%*c%d", &y, &m, &d);
  else
    std::swscanf(strDateTime.GetString(), L"%d%*c%d", &y, &m);
  // Without a month there is nothing of the item's own date to show, so today's month is used.
  // When only the year or the day is missing, the item's month is still used.
  if (m == 0) {
    fallback(nMonth);
    return out;
  }
  if (y == 0 || d == 0) {
    fallback(m);
    return out;
  }
  const long long T = DaysFromCivil(nYear, nMonth, nDay);
  const long long D = DaysFromNormalisedDate(y, m, d);
  const int w = nWeekDay;
  // Adding 7 keeps the remainder positive for days before 1970. Day 0 gives (0 + 7 + 4) % 7 + 1 =
  // 5, a Thursday in the numbering from Sunday as 1.
  const int W = static_cast<int>(((D % 7) + 7 + 4) % 7) + 1;  // 1970-01-01 was a Thursday
  // The days since this week's Monday: 0 on Monday, 2 on Wednesday, 6 on Sunday. S1 is therefore
  // Monday of this week, S2 of the next, and S3 the end of the next week, not included.
  const int k = w == 1 ? 6 : w - 2;
  const long long S1 = T - k, S2 = S1 + 7, S3 = S1 + 14;
  if (D >= S1 && D < S2) {
    // Inside one Monday-to-Sunday week an equal weekday can only be today, so comparing the
    // weekdays is enough.
    if (W == w)
      out.strTop = L"今天";
    else
      out.strTop.Format(L"本周%s", GetWeekDayText(W).GetString());
    out.strSub.Format(L" %d月%d日首播", m, d);
  } else if (D >= S2 && D < S3) {
    out.strTop.Format(L"下周%s", GetWeekDayText(W).GetString());
    out.strSub.Format(L" %d月%d日首播", m, d);
  } else {
    out.strTop.Format(L"%d月%d日", m, d);
    out.strSub = L" 首播";
  }
  return out;
}

// Two listeners are kept because the star tabs answer to a handler of their own. The model proxy
// knows this object as its owner until Destroy clears it.
CColumnTitleControls::CColumnTitleControls() : m_spElementListener(this), m_spStarHeadListener(this) {
  m_spModelCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(static_cast<IKboModelCallback*>(this)));
  m_spElementListener->BindOnPwEvent(&CColumnTitleControls::OnTitleElementEvent);
  m_spStarHeadListener->BindOnPwEvent(&CColumnTitleControls::OnStarHeadElementEvent);
}

// The column panel calls Destroy first, which takes the login sink back and
// leaves the model proxy without an owner.
CColumnTitleControls::~CColumnTitleControls() {
  // The picture service was given this object as its callback, so outstanding pictures are
  // cancelled before the object goes. After Destroy the service pointer is already empty and this
  // step is skipped.
  m_pColumnPanelCallBack = nullptr;
  if (m_spPicService) {
    m_spPicService->CancelPictures(static_cast<IPicDataCallback*>(this));
    m_spPicService.Release();
  }
  m_spElementListener->UnbindAll();
  m_spStarHeadListener->UnbindAll();
}

// Null when there is no module data or no such entry, which the readers below take as an empty
// record.
CComPtr<IRkData> CColumnTitleControls::Entry(int i) const { return ChildAt(m_spModuleData, i); }

CString CColumnTitleControls::ModuleName() const { return rk_record::Text(m_spModuleData, L"strName"); }

// Returns 1 once the title is built and filled, and 0 otherwise. A column created ahead of its
// data may come without a module record; any other needs both the record and a parent.
int CColumnTitleControls::Create(IPwElement* pParent, CString szTitleFrameName, IRkData* pModuleData, int nTitleStyle,
                                 int nColumnMode, IColumnPanelCallBack* pCallBack, int nColumnCount, int nRowCount,
                                 int nAlbumIndex, BOOL bEnablePageTurn) {
  const bool bPreCreated = pCallBack && pCallBack->IsPreCreated();
  if (!bPreCreated && !(pModuleData && pParent)) return 0;
  m_spParent = pParent;
  m_spModuleData = pModuleData;
  m_nColumnMode = nColumnMode;
  m_nTitleStyle = nTitleStyle;
  m_pColumnPanelCallBack = pCallBack;
  m_nColumnCount = nColumnCount;
  m_nRowCount = nRowCount;
  m_nAlbumIndex = nAlbumIndex;
  m_bEnablePageTurn = bEnablePageTurn;
  // The members above have to be set first: the binding reads the parent, the title style and the
  // column mode to choose the template and the title picture.
  if (!BindTitleElements(szTitleFrameName)) return 0;
  return BindColumn(pModuleData, pCallBack, nColumnCount, nRowCount, nAlbumIndex, bEnablePageTurn);
}

// Gives an already built title a column's data. It returns 0 without a title root, so
// BindTitleElements must have succeeded before.
int CColumnTitleControls::BindColumn(IRkData* pModuleData, IColumnPanelCallBack* pCallBack, int nColumnCount,
                                     int nRowCount, int nAlbumIndex, BOOL bEnablePageTurn) {
  if (!m_spTitleRoot) return 0;
  m_spModuleData = pModuleData;
  m_pColumnPanelCallBack = pCallBack;
  m_nColumnCount = nColumnCount;
  m_nRowCount = nRowCount;
  m_nAlbumIndex = nAlbumIndex;
  m_bEnablePageTurn = bEnablePageTurn;
  // Starts from the first entry's link. _IsChangeButtonWanted may later put the link of an entry
  // named 更多 in its place, while m_bHasMore keeps the answer from here.
  m_bstrMore.Empty();
  if (CComPtr<IRkData> spFirst = Entry(0)) m_bstrMore = rk_record::Text(spFirst, L"strMore").GetString();
  m_bHasMore = m_bstrMore.Length() > 0 ? TRUE : FALSE;

  // Needs m_bHasMore and the counts set above, as the more button and the page size are worked out
  // from them.
  _UpdateButtonsTextsAndPages();
  if (m_nColumnMode == kColumnModeCycleRightExpand) {
    InitRetrackPanel();
    if (m_spRetrackPanel) Hide(m_spRetrackPanel, false);
  }
  // The login sink is advised before the state is read, so a login or logout after the read still
  // reaches OnLoginApp and corrects the panel.
  if (m_nTitleStyle == 12) {
    AdviseLoginEvents();
    if (lx_play_stat::IsUserLoggedIn() == 0) Hide(m_spLoginPanel, false);
    m_spLoginButton = Find<IPwButton>(m_spTitleRoot, L"buttonLogin");
    Listen(m_spLoginButton, kEventClick);
  }
  return SetData(m_spModuleData, 0, m_nTitleStyle, m_bEnablePageTurn, m_pColumnPanelCallBack, m_nColumnCount,
                 m_nRowCount);
}

// The buttons come first because they decide m_bSecondLine, which takes two columns off the cards
// per row. The layout and the page counts after them depend on it.
void CColumnTitleControls::_UpdateButtonsTextsAndPages() {
  UpdateMoreAndPageButtons();
  LayoutForColumnCount(m_nColumnCount);
  UpdateTitleTexts();
  if (m_nTitleStyle == 2 || m_nTitleStyle == 4) {
    UpdateCurrentPage(0);
    UpdateTotalPages();
  }
}

// Runs the buttons, texts and data again with the values already held. It passes 0 for the rebind,
// so the tab rows and the event bindings stay as they are.
int CColumnTitleControls::UpdateForColumnContents() {
  if (!m_spTitleRoot) return 0;
  _UpdateButtonsTextsAndPages();
  return SetData(m_spModuleData, 0, m_nTitleStyle, m_bEnablePageTurn, m_pColumnPanelCallBack, m_nColumnCount,
                 m_nRowCount);
}

// A style without an entry in the map leaves the title root empty, and BindTitleElements then
// reports failure.
void CColumnTitleControls::_CreateTitleByStyle(CColumnTitleControls* pBar) {
  if (!pBar) return;
  auto it = g_mapColumnTitleCreators.find(pBar->m_nTitleStyle);
  if (it == g_mapColumnTitleCreators.end()) return;
  it->second(pBar);
}

// Finds the holder frame, has the style build its root and looks up each part by name once. A part
// that the style does not have stays null, and the small helpers skip null elements, so one fill
// path serves all the styles.
int CColumnTitleControls::BindTitleElements(const CString& strTitleFrameName) {
  m_spTitleFrame.Release();
  // A re-creation starts without the earlier style's root.
  m_spTitleRoot.Release();
  // The remembered size belonged to the earlier holder. Kept, it would let GetTitleHeight answer
  // for the new one before it has been sized.
  m_sizeTitleFrame = SIZE{};
  m_bTitleFrameAtSetSize = false;
  if (!m_spParent || !FindChild<IPwFrame>(m_spParent, strTitleFrameName, m_spTitleFrame)) return 0;
  m_bTitleFrameAtSetSize = IsPlacedAtSetSize(m_spTitleFrame);
  m_spTitleFrame->SetHidden(FALSE);
  _CreateTitleByStyle(this);
  if (!m_spTitleRoot) return 0;
  IPwElement* r = m_spTitleRoot;
  m_spColumnTitlepic = Find<IPwImageStatic>(r, L"ColumnTitlepic");
  if (m_nTitleStyle == 12 && m_nColumnMode == kColumnModeGuessChaseTopFilter)
    SetImage(m_spColumnTitlepic, L"@lumenkitres:VideoStorePanel\\newFeeds\\titlePic.svg");
  else if (m_nTitleStyle == 12 && m_nColumnMode == kColumnModeGuessChasing)
    SetImage(m_spColumnTitlepic, L"@lumenkitres:VideoStorePanel\\GuseeChasing\\title-guessChase.svg");
  m_spColumnTitle = Find<IPwStatic>(r, L"ColumnTitle");
  m_spExpandAlbumNum = Find<IPwStatic>(r, L"ExpandAlbumNum");
  m_spColumnTitleBroad1 = Find<IPwStatic>(r, L"ColumnTitleBroad1");
  m_spRightFilpPagePanel = Find<IPwStackPanel>(r, L"RightFilpPagePanel");
  // Some styles have no right-hand panel, and the arrows are then looked up under the root.
  m_spPrevNextPanel = Find<IPwFrame>(m_spRightFilpPagePanel ? m_spRightFilpPagePanel.p : r, L"PrevNextPanel");
  m_spCurNumText = Find<IPwStatic>(m_spRightFilpPagePanel, L"CurNumText");
  m_spTotalNumText = Find<IPwStatic>(m_spRightFilpPagePanel, L"TotalNumText");
  m_spPrevButton = Find<IPwButton>(m_spRightFilpPagePanel, L"prevButton");
  m_spNextButton = Find<IPwButton>(m_spRightFilpPagePanel, L"nextButton");
  m_spButtonChangeHolder = Find<IPwFrame>(r, L"buttonChangeHolder");
  m_spButtonChange = Find<IPwButton>(r, L"buttonChange");
  m_spButtonMore = Find<IPwButton>(r, L"buttonMore");
  m_spRetrackPanelHolder = Find<IPwFrame>(r, L"RetrackPanelHolder");
  m_spRetrackPanel = Find<IPwFrame>(r, L"RetrackPanel");
  m_spAlbumPrevNextPanel = Find<IPwFrame>(r, L"AlbumPrevNextPanel");
  m_spAlbumPrevButton = Find<IPwButton>(m_spAlbumPrevNextPanel, L"AlbumPrevButton");
  m_spAlbumNextButton = Find<IPwButton>(m_spAlbumPrevNextPanel, L"AlbumNextButton");
  m_spButtonRecoverAlbum = Find<IPwButton>(m_spAlbumPrevNextPanel, L"buttonRecoverAlbum");
  // The album paging buttons start disabled until an album page is known.
  Enable(m_spAlbumPrevButton, false);
  Enable(m_spAlbumNextButton, false);
  m_spImgBroadIconGifWrapper = Find<IPwImageStatic>(r, L"imgBroadIconGifWrapper");
  m_spColumnTitleBroadImage = Find<IPwImageStatic>(r, L"ColumnTitleBroadImage");
  m_spColumnTitle2Panel = Find<IPwFrame>(r, L"ColumnTitle2Panel");
  m_spColumnTitle2StackPanel = Find<IPwStackPanel>(m_spColumnTitle2Panel, L"ColumnTitle2StackPanel");
  // A title without a second-title panel (the seed title) has its second
  // caption under the root.
  m_spColumnTitle2 = Find<IPwStatic>(m_spColumnTitle2Panel ? m_spColumnTitle2StackPanel.p : r, L"ColumnTitle2");
  m_spColumnTitleBroad2 = Find<IPwStatic>(m_spColumnTitle2StackPanel, L"ColumnTitleBroad2");
  m_spLeftVerPanel = Find<IPwStackPanel>(r, L"leftVerPanel");
  m_spColumnSubTitle = Find<IPwStatic>(r, L"ColumnSubTitle");
  m_spLoginPanel = Find<IPwStackPanel>(r, L"loginPanel");
  m_spColumnTitleTag = Find<IPwStatic>(r, L"ColumnTitleTag");
  // Comes after all the look-ups, since it listens on the members they fill.
  AttachElementListeners();
  return 1;
}

// Remembers the size only if the frame took it. After a failure the remembered size is zero, and
// GetTitleHeight asks the frame instead.
void CColumnTitleControls::_SizeTitleFrame(LONG cx, LONG cy) {
  if (!m_spTitleFrame) return;
  m_sizeTitleFrame = SUCCEEDED(m_spTitleFrame->SetSize(cx, cy)) ? SIZE{cx, cy} : SIZE{};
}

// bStarTab picks the listener and with it the handler. Elements that do not support events, and
// null ones, are skipped.
void CColumnTitleControls::Listen(IPwElement* pElement, LONG nEventId, bool bStarTab) {
  CComQIPtr<IPwEventSupporter> sp(pElement);
  if (!sp) return;
  sp->AddEventListener(nEventId, bStarTab ? static_cast<IPwEventListener*>(m_spStarHeadListener.Get())
                                          : static_cast<IPwEventListener*>(m_spElementListener.Get()));
}

// Has to be given the same bStarTab as Listen, because it removes one listener only.
void CColumnTitleControls::Unlisten(IPwElement* pElement, bool bStarTab) {
  CComQIPtr<IPwEventSupporter> sp(pElement);
  if (!sp) return;
  sp->RemoveAllEventListeners(bStarTab ? static_cast<IPwEventListener*>(m_spStarHeadListener.Get())
                                       : static_cast<IPwEventListener*>(m_spElementListener.Get()));
}

// Connects the parts that exist once the root is built. Parts made later, such as the change
// button and the second title, are connected by the Init methods that make them.
void CColumnTitleControls::AttachElementListeners() {
  for (IPwElement* p : {m_spButtonChange.p, m_spButtonMore.p, m_spPrevButton.p, m_spNextButton.p,
                        m_spAlbumPrevButton.p, m_spAlbumNextButton.p, m_spButtonRecoverAlbum.p,
                        m_spColumnTitleBroad1.p, m_spColumnTitleBroadImage.p, m_spColumnTitleBroad2.p})
    Listen(p, kEventClick);
  for (IPwElement* p : {m_spColumnTitle.p, m_spColumnTitle2.p}) {
    Listen(p, kEventClick);
    Listen(p, kEventEnter);
    Listen(p, kEventLeave);
  }
}

// Stores the column's data and sizes and fills the title from them. bRebind also binds the event
// handlers again and rebuilds the tab row for the title style; without it the existing tabs and
// their selection stay.
int CColumnTitleControls::SetData(IRkData* pModuleData, BOOL bRebind, int nTitleStyle, BOOL bEnablePageTurn,
                                  IColumnPanelCallBack* pCallBack, int nColumnCount, int nRowCount) {
  m_nTitleStyle = nTitleStyle;
  m_bEnablePageTurn = bEnablePageTurn;
  m_spModuleData = pModuleData;
  m_pColumnPanelCallBack = pCallBack;
  m_nColumnCount = nColumnCount;
  m_nRowCount = nRowCount;
  // A first count from the first list, needed here because _FillTitleText prints it next to the
  // title. RefreshPaging works out the real total further down.
  m_nTotalCount = ChildCount(ChildAt(Entry(0), 0));
  _FillTitleText();
  _FillSecondTitle();
  _FillColumnBroad();
  _FillSecondBroad();
  if (m_nColumnMode == kColumnModeGuessChaseTopFilter && m_nTitleStyle == 12)
    _LoadTitleIcon();
  else if (m_nColumnMode == kColumnModeGuessChasing && m_nTitleStyle == 12)
    SetImage(m_spColumnTitlepic, L"@lumenkitres:VideoStorePanel\\GuseeChasing\\title-guessChase.svg");
  // ReleaseParent unbinds both handlers, so a title that goes to another owner gets its events
  // back only through this branch.
  if (bRebind) {
    m_spElementListener->BindOnPwEvent(&CColumnTitleControls::OnTitleElementEvent);
    m_spStarHeadListener->BindOnPwEvent(&CColumnTitleControls::OnStarHeadElementEvent);
    switch (m_nTitleStyle) {
      case 3: FillLabelTabs(); break;
      case 4: FillStarHeads(); break;
      case 6: FillRecentlyShelvesBar(); break;
      case 2:
        if (m_nColumnMode == kColumnModeSportMatch)
          FillSportMatchItems();
        else if (m_nColumnMode != kColumnModeMovieTheater)
          FillTabButtons();
        break;
      case 11:
        if (m_nColumnMode == kColumnModeGameMatch) FillGameMatchItems();
        break;
      default: break;
    }
    UpdateTitleTexts();
  }
  // Only a button the change rule made is shown again: the paged player
  // columns never get one.
  if (m_spModuleData && m_spButtonChange && !IsHidden(m_spButtonChange))
    _ShowChangeButton(_IsChangeButtonWanted());
  // The layout refreshes the paging for some styles only, so it is done here for all of them.
  RefreshPaging();
  LayoutForColumnCount(m_nColumnCount);
  return 1;
}

// The button is enabled and shown together. SetChangeAndFlipHidden relies on this: it takes a
// disabled button as one that must not be shown.
void CColumnTitleControls::_ShowChangeButton(bool bShow) {
  if (bShow) InitButtonChange();
  Enable(m_spButtonChange, bShow);
  Hide(m_spButtonChange, !bShow);
}

// Picks the caption by column mode: the first item's c_title for the album player, the first or
// second entry's name for two others, and the module's name for the rest. Most of them fall back
// to another source when the text is empty.
void CColumnTitleControls::_FillTitleText() {
  if (!m_spModuleData) return;
  IRkData* M = m_spModuleData;
  if (m_spColumnTitle) {
    CString T;
    if (m_nColumnMode == kColumnModeAlbumPlayer) {
      if (CComPtr<IRkData> c = ChildAt(ChildAt(Entry(0), 0), 0)) T = rk_record::Text(c, L"c_title");
      if (T.IsEmpty()) T = rk_record::Text(M, L"strName");
    } else if (m_nColumnMode == kColumnModeExpandAlbum) {
      if (CComPtr<IRkData> e = Entry(0)) T = rk_record::Text(e, L"strName");
      if (T.IsEmpty()) T = rk_record::Text(M, L"strName");
    } else if (m_nColumnMode == kColumnModeCycleRightExpand) {
      if (CComPtr<IRkData> e = Entry(1)) {
        T = rk_record::Text(e, L"strName");
        if (T.IsEmpty()) T = L"猜你在追";
      }
    } else {
      T = rk_record::Text(M, L"strName");
      if (T.IsEmpty())
        if (CComPtr<IRkData> e = Entry(0)) T = rk_record::Text(e, L"strName");
    }
    CString P = T;
    // This style puts a rank tag after the name in an element of its own. The caption gets a
    // trailing space as a gap, while the tooltip joins name and tag without it.
    if (m_nTitleStyle == 10) {
      SetText(m_spColumnTitle, T + L" ");
      const CString tag = rk_record::Number(M, L"iRankChannelListTotalRank", 0) != 0 ? L"总榜" : L"榜";
      P = T + tag;
      SetText(m_spColumnTitleTag, tag);
    } else {
      SetText(m_spColumnTitle, T);
    }
    m_spColumnTitle->SetToolTip(P);
    // A title with a link gets a hand cursor and the 看更多 tooltip, which replaces the one just set.
    // The flag tells the hover handler whether to recolour the title.
    if (!rk_record::Text(M, L"strTitleLink").IsEmpty()) {
      m_spColumnTitle->SetCursor(L"hand");
      m_spColumnTitle->SetToolTip(L"看更多");
      m_bTitleHasLink = true;
    } else {
      m_spColumnTitle->SetCursor(L"arrow");
      m_bTitleHasLink = false;
    }
  }
  // The number of titles is hidden in four of the album modes. In the others a count of 24 reads
  // 24部.
  if (m_spExpandAlbumNum) {
    const int m = m_nColumnMode;
    if (m == kColumnModeAlbumAnnualCheck || m == kColumnModeAlbumCoreTitleGrid || m == kColumnModeAlbumStar ||
        m == kColumnModeAlbumCoreTitle) {
      Hide(m_spExpandAlbumNum, true);
    } else {
      CString s;
      s.Format(L"%d部", m_nTotalCount);
      SetText(m_spExpandAlbumNum, s);
      Hide(m_spExpandAlbumNum, false);
    }
  }
}

// The second title names the second entry and the subtitle the first. The default 推广 stays only if
// the entry is absent; an entry with an empty name gives an empty caption.
void CColumnTitleControls::_FillSecondTitle() {
  if (m_spColumnTitle2) {
    CString S = L"推广";
    if (ChildCount(m_spModuleData) >= 2) S = rk_record::Text(Entry(1), L"strName");
    SetText(m_spColumnTitle2, S);
    m_spColumnTitle2->SetToolTip(S);
    if (!rk_record::Text(m_spModuleData, L"strTitleLink").IsEmpty()) {
      m_spColumnTitle2->SetCursor(L"hand");
      m_spColumnTitle2->SetToolTip(L"看更多");
    } else {
      m_spColumnTitle2->SetCursor(L"arrow");
    }
  }
  if (m_spColumnSubTitle) {
    CString U = L"推广";
    // The album player describes its first item instead of naming the entry. Without such an item
    // the default text stays.
    if (m_nColumnMode == kColumnModeAlbumPlayer) {
      if (CComPtr<IRkData> c = ChildAt(ChildAt(Entry(0), 0), 0)) U = rk_record::Text(c, L"c_desc");
    } else if (ChildCount(m_spModuleData) >= 1) {
      U = rk_record::Text(Entry(0), L"strName");
    }
    SetText(m_spColumnSubTitle, U);
    m_spColumnSubTitle->SetToolTip(U);
  }
}

void CColumnTitleControls::_FillColumnBroad() {
  CComPtr<IRkData> B = Entry(0);
  if (!B) return;
  // A missing key gives the empty default; only a read that yields no
  // text at all leaves the field.
  auto take = [&](LPCWSTR key, CString& field) {
    CComBSTR bstr;
    B->GetString(key, &bstr, L"");
    if (bstr) field = bstr.m_str;
  };
  // These fields are the record that _OpenBroadcast later hands over as a whole, so they are all
  // read, even those not shown in the title.
  take(L"ColumnBroad_IconUrl", m_broadcast.m_strIconUrl);
  take(L"ColumnBroad_ImageUrl", m_broadcast.m_strImageUrl);
  take(L"ColumnBroad_Text", m_broadcast.m_strText);
  take(L"ColumnBroad_Link", m_broadcast.m_strLink);
  take(L"ColumnBroad_StartupParam", m_broadcast.m_strStartupParam);
  m_broadcast.m_nIconType = rk_record::Number(B, L"ColumnBroad_IconType", 0);
  m_broadcast.m_nLinkType = rk_record::Number(B, L"ColumnBroad_LinkType", 0);
  // The broadcast pictures are requested only through a picture service the
  // title already holds; without one the icon and image stay as they are.
  if (!m_broadcast.m_strIconUrl.IsEmpty() && (m_broadcast.m_nIconType == 1 || m_broadcast.m_nIconType == 2)) {
    // An empty path means that the picture is not at hand. If it arrives later,
    // OnGetPicDataFinished shows it, with index 0 for the icon and 1 for the image.
    const CString path = _RequestPicture(m_broadcast.m_strIconUrl, false, kPicBroadcast, 0, CString());
    if (!path.IsEmpty()) _ShowBroadIcon(path);
  }
  // Text goes before the image: the image is requested only if there is no text or no element to
  // put it in.
  if (!m_broadcast.m_strText.IsEmpty() && m_spColumnTitleBroad1) {
    m_spColumnTitleBroad1->SetCursor(L"hand");
    SetText(m_spColumnTitleBroad1, m_broadcast.m_strText);
    m_spColumnTitleBroad1->SetToolTip(m_broadcast.m_strText);
  } else if (!m_broadcast.m_strImageUrl.IsEmpty()) {
    const CString path = _RequestPicture(m_broadcast.m_strImageUrl, false, kPicBroadcast, 1, CString());
    if (!path.IsEmpty()) _ShowBroadImage(path);
  }
}

void CColumnTitleControls::_OpenBroadcast() {
  // The opener of Lumenkit.dll takes the whole record; a failed creation
  // skips the click.
  CComPtr<IKboBroadcastOpener> spOpener;
  if (FAILED(FileCoCreateInstance(kLumenkitModuleName, CLSID_KboBroadcastOpener, nullptr, CLSCTX_ALL,
                                  __uuidof(IKboBroadcastOpener), reinterpret_cast<void**>(&spOpener))) ||
      !spOpener)
    return;
  // The strings are temporaries that live until the call returns.
  const ColumnBroadRecord& r = m_broadcast;
  spOpener->OpenBroadcast(CComBSTR(r.m_strIconUrl.GetString()), CComBSTR(r.m_strImageUrl.GetString()),
                          CComBSTR(r.m_strText.GetString()), CComBSTR(r.m_strLink.GetString()),
                          CComBSTR(r.m_strStartupParam.GetString()), r.m_nIconType, r.m_nLinkType);
}

// The record holds a caption and a link joined by an equals sign, and only the part before the
// first one is shown. The click handler reads the record again and opens the part after it.
void CColumnTitleControls::_FillSecondBroad() {
  if (!m_spColumnTitleBroad2) return;
  CString s;
  if (ChildCount(m_spModuleData) >= 2) s = rk_record::Text(Entry(1), L"strBroad");
  const int eq = s.Find(L'=');
  const CString text = eq >= 0 ? s.Left(eq) : CString();
  SetText(m_spColumnTitleBroad2, text);
  m_spColumnTitleBroad2->SetToolTip(text);
  m_spColumnTitleBroad2->SetCursor(L"hand");
}

// Reads the address of the title picture from the first entry's strParam, so title_icon=U gives U.
// Without one the built-in picture is used.
void CColumnTitleControls::_LoadTitleIcon() {
  CString p;
  if (ChildCount(m_spModuleData) >= 1) p = rk_record::Text(Entry(0), L"strParam");
  const int eq = p.Find(L'=');
  m_strTitleIconUrl = p.Find(L"title_icon") >= 0 && p.Find(L"title_icon=") >= 0 ? p.Mid(eq + 1) : CString();
  if (m_strTitleIconUrl.IsEmpty()) {
    SetImage(m_spColumnTitlepic, L"@lumenkitres:VideoStorePanel\\newFeeds\\titlePic.svg");
    return;
  }
  // This request may create the picture service. The address is already in m_strTitleIconUrl,
  // against which a late answer is checked.
  const CString path = _RequestPicture(m_strTitleIconUrl, true, kPicTitle, 0, CString());
  if (!path.IsEmpty()) SetImage(m_spColumnTitlepic, path);
}

// Returns a local path if the picture can be shown at once, and an empty string if it is still on
// its way or was refused. The node carries kind, place and key, so that the answer can be matched
// to its element later.
CString CColumnTitleControls::_RequestPicture(const CString& strUrl, bool bCreate, LONG lKind, LONG lIndex,
                                              const CString& strKey) {
  // The service is made before the address is tested. _LoadStarHeadImage uses that: it passes an
  // empty address only to have the service created.
  if (!m_spPicService && bCreate) {
    CComPtr<IPicDownloadService> sp;
    if (SUCCEEDED(FileCoCreateInstance(kDromelModuleName, CLSID_PicDownloadService, nullptr, CLSCTX_ALL,
                                       __uuidof(IPicDownloadService), reinterpret_cast<void**>(&sp))))
      m_spPicService = sp;
  }
  if (!m_spPicService || strUrl.IsEmpty()) return CString();
  // The answer brings the node back: what the picture is for and where.
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  if (!spNode) return CString();
  spNode->m_nPicType = lKind;
  spNode->m_nIndex = lIndex;
  spNode->SetText(strKey.GetString());
  spNode->m_strText = strUrl.GetString();
  LONG status = PicRequest_Refused;
  CComBSTR local;
  m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), strUrl, static_cast<IPicDataCallback*>(this),
                                 &status, &local, 0, nullptr);
  if (status != PicRequest_Pending && local.Length() > 0) return CString(local.m_str);
  return CString();
}

// Icon type 1 is an animation and type 2 a still picture; other types show nothing. An empty path
// hides the wrapper.
void CColumnTitleControls::_ShowBroadIcon(CString strLocalPath) {
  if (!m_spImgBroadIconGifWrapper) return;
  if (m_broadcast.m_nIconType == 1) {
    // The animation element is made once inside the wrapper and given a new source for later
    // icons.
    if (!m_pBroadGif) {
      m_pBroadGif = NewElement<IPwGifAnimation>(m_spImgBroadIconGifWrapper);
      if (m_pBroadGif) {
        m_pBroadGif->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
        m_pBroadGif->SetCursor(L"arrow");
      }
    }
    if (strLocalPath.IsEmpty()) {
      Hide(m_spImgBroadIconGifWrapper, true);
    } else if (m_pBroadGif) {
      Hide(m_spImgBroadIconGifWrapper, false);
      m_pBroadGif->SetSource(strLocalPath);
      m_pBroadGif->Play();
    }
  } else if (m_broadcast.m_nIconType == 2) {
    Hide(m_spImgBroadIconGifWrapper, strLocalPath.IsEmpty());
    if (!strLocalPath.IsEmpty()) SetImage(m_spImgBroadIconGifWrapper, strLocalPath);
  }
}

// An empty path hides the image instead of leaving an earlier one in view.
void CColumnTitleControls::_ShowBroadImage(CString strLocalPath) {
  if (!m_spColumnTitleBroadImage) return;
  Hide(m_spColumnTitleBroadImage, strLocalPath.IsEmpty());
  if (!strLocalPath.IsEmpty()) SetImage(m_spColumnTitleBroadImage, strLocalPath);
}

// Chooses a star's head picture: the default without an address, the path stored in the record if
// there is one, else a request. The default stands in until the picture arrives. nPlace is the
// place among the head images, which can differ from the tab's index.
void CColumnTitleControls::_LoadStarHeadImage(IRkData* pEntry, const CString& strUrl, int nPlace,
                                              const CString& strName) {
  if (!m_spPicService) _RequestPicture(CString(), true, kPicStarHead, 0, CString());
  if (!pEntry || !m_spPicService || nPlace < 0 || nPlace >= static_cast<int>(m_vecStarHeadImages.size())) return;
  IPwElement* head = m_vecStarHeadImages[nPlace];
  if (strUrl.IsEmpty()) {
    SetHeadImage(head, kDefaultHead);
    return;
  }
  const CString cached = rk_record::Text(pEntry, L"ImagePath");
  if (!cached.IsEmpty()) {
    SetHeadImage(head, cached);
    return;
  }
  const CString path = _RequestPicture(strUrl, false, kPicStarHead, nPlace, strName);
  if (!path.IsEmpty()) {
    // The path is kept in the star's own record, so filling the row again needs no new request.
    pEntry->SetString(L"ImagePath", path);
    SetHeadImage(head, path);
  } else {
    SetHeadImage(head, kDefaultHead);
  }
}

// Takes the answers to requests that were still pending. The column may have changed in the
// meantime, so each kind is compared with what the title wants now before anything is drawn.
HRESULT CColumnTitleControls::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG) {
  const CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode) return 0;
  const CString url = pszUrl ? pszUrl : L"";
  const CString path = pszLocalPath ? pszLocalPath : L"";
  const LONG i = spNode->m_nIndex;
  switch (spNode->m_nPicType) {
    case kPicStarHead: {
      if (m_nTitleStyle != 4 || i < 0 || i >= static_cast<LONG>(m_vecStarHeadImages.size())) return 0;
      // A star whose title changed since the request is another star now.
      CComPtr<IRkData> star = i < static_cast<LONG>(m_vecStarHeadRecords.size()) ? m_vecStarHeadRecords[i] : nullptr;
      const CString title = rk_record::Text(star, L"strTabTitle");
      if (!star || title.IsEmpty() || title != spNode->GetText()) return 0;
      // A picture file that is missing or empty is not shown, and the default head stays.
      if (path.IsEmpty() || !base::CheckFileExist(path) || base::GetFileSize(path) == 0) return 0;
      star->SetString(L"ImagePath", path);
      SetHeadImage(m_vecStarHeadImages[i], path);
      return 0;
    }
    case kPicBroadcast:
      // The address is compared with the current record, so a late picture from an earlier
      // broadcast is dropped.
      if (i == 0 && url == m_broadcast.m_strIconUrl) _ShowBroadIcon(path);
      if (i == 1 && url == m_broadcast.m_strImageUrl) _ShowBroadImage(path);
      return 0;
    case kPicTitle:
      // Only the picture asked for last: an older one would replace it.
      if (url == m_strTitleIconUrl) SetImage(m_spColumnTitlepic, path);
      return 0;
    default:
      return 0;
  }
}

// Switches between the second title line with its arrows and the single line. m_bSecondLine has
// effects elsewhere: it takes two columns off the cards per row and stops the arrows from being
// hidden by the item count.
void CColumnTitleControls::UpdateMoreAndPageButtons() {
  // The line needs both a panel with title pages and page turning enabled. Styles 10 and 13 have
  // it regardless.
  const bool bOn = m_pColumnPanelCallBack && m_pColumnPanelCallBack->HasTitlePages() && m_bEnablePageTurn;
  if (bOn || m_nTitleStyle == 10 || m_nTitleStyle == 13) {
    InitColumnTitle2Panel();
    Hide(m_spColumnTitle2Panel, false);
    Hide(m_spPrevNextPanel, false);
    Hide(m_spButtonMore, false);
    m_bFlipPanelShown = true;
    m_bSecondLine = true;
  } else {
    Hide(m_spColumnTitle2Panel, true);
    Hide(m_spPrevNextPanel, true);
    // On a single line the more button shows only if the first entry brought a link.
    Hide(m_spButtonMore, !m_bHasMore);
    m_bFlipPanelShown = false;
    m_bSecondLine = false;
  }
}

// Decides whether the column offers a change of its contents. The call also has an effect: if the
// second or third entry is named 更多, that entry's link replaces m_bstrMore, which the more button
// opens.
bool CColumnTitleControls::_IsChangeButtonWanted() {
  if (!m_spModuleData) return false;
  if (m_pColumnPanelCallBack) {
    CString name = rk_record::Text(Entry(1), L"strName");
    if (name != L"更多" && Entry(2)) name = rk_record::Text(Entry(2), L"strName");
    if (name == L"更多") {
      // The third entry's link goes first, and the second entry's is used when it is empty.
      CString link = rk_record::Text(Entry(2), L"strUrl");
      if (link.IsEmpty()) link = rk_record::Text(Entry(1), L"strUrl");
      m_bstrMore = link.GetString();
      return true;
    }
  }
  CComPtr<IRkData> spFirst = Entry(0);
  // Without a 更多 entry, either the data says that a next page exists, or the module asks for
  // changes and the first list has more than 24 items. Exactly 24 is not enough.
  return rk_record::Number(spFirst, L"bHasNextPagea", -1) == 1 ||
         (rk_record::Text(m_spModuleData, L"strParam").Find(L"DataChange=1") >= 0 && ChildCount(ChildAt(spFirst, 0)) > 24);
}

void CColumnTitleControls::UpdateTitleTexts() {
  if (m_spModuleData) {
    const bool bWanted = _IsChangeButtonWanted();
    const int m = m_nColumnMode;
    // These modes never get the button, even when the data asks for it; they go on to the arrows
    // below.
    if (bWanted && m != kColumnModePlayerPaged && m != kColumnModeOfficialPlayer &&
        m != kColumnModeAlbumPlayerTwoRows && m != kColumnModeAlbumCoreTitle && m != kColumnModeMovieTheater) {
      _ShowChangeButton(true);
      // With the change button in view the arrows are left as they are.
      return;
    }
    _ShowChangeButton(false);
  }
  // On a single line the arrows are of use only when there is more than one page: 20 items at 8 a
  // page show them, 8 items hide them.
  if (!m_bSecondLine && m_bEnablePageTurn) {
    m_bFlipPanelShown = m_nTotalCount > m_nPageSize;
    Hide(m_spPrevNextPanel, !m_bFlipPanelShown);
  }
}

// Made on first need, for style 2 only, and once. It starts disabled and hidden until
// _ShowChangeButton turns it on.
void CColumnTitleControls::InitButtonChange() {
  if (m_nTitleStyle != 2 || m_spButtonChange || !m_spButtonChangeHolder) return;
  Hide(m_spButtonChangeHolder, false);
  m_spButtonChange = CreateTitleSubTemplate<ui::UIColumnTitleTemplate_MultiTab_buttonChange>(m_spButtonChangeHolder);
  if (!m_spButtonChange) return;
  // The click handler tells elements apart by name, so the name set here must be the one it looks
  // for.
  m_spButtonChange->SetName(L"buttonChange");
  Enable(m_spButtonChange, false);
  Hide(m_spButtonChange, true);
  Listen(m_spButtonChange, kEventClick);
}

// Makes the contents of the second title line on first need, for style 2. The early return also
// keeps the listeners below from being added a second time.
void CColumnTitleControls::InitColumnTitle2Panel() {
  if (m_nTitleStyle != 2 || m_spColumnTitle2Container || !m_spColumnTitle2Panel) return;
  m_spColumnTitle2Container =
      CreateTitleSubTemplate<ui::UIColumnTitleTemplate_MultiTab_ColumnTitle2PanelContainer>(m_spColumnTitle2Panel);
  if (m_spColumnTitle2Container) {
    m_spColumnTitle2Container->SetName(L"ColumnTitle2PanelContainer");
    // The earlier look-ups ran before these parts existed, so the members are filled again from
    // the new container.
    m_spColumnTitle2StackPanel = Find<IPwStackPanel>(m_spColumnTitle2Container, L"ColumnTitle2StackPanel");
    m_spColumnTitle2 = Find<IPwStatic>(m_spColumnTitle2StackPanel, L"ColumnTitle2");
    m_spColumnTitleBroad2 = Find<IPwStatic>(m_spColumnTitle2StackPanel, L"ColumnTitleBroad2");
    for (LONG id : {kEventClick, kEventEnter, kEventLeave}) Listen(m_spColumnTitle2, id);
    Listen(m_spColumnTitleBroad2, kEventClick);
  }
  // Looked up again under the whole root, because the parts made above may include this button.
  m_spButtonMore = Find<IPwButton>(m_spTitleRoot, L"buttonMore");
  Listen(m_spButtonMore, kEventClick);
}

// Makes the panel in its holder only if the template did not bring one; the holder is shown just
// for that.
void CColumnTitleControls::InitRetrackPanel() {
  if (m_nTitleStyle != 2) return;
  if (!m_spRetrackPanel && m_spRetrackPanelHolder) {
    Hide(m_spRetrackPanelHolder, false);
    m_spRetrackPanel = CreateTitleSubTemplate<ui::UIColumnTitleTemplate_MultiTab_RetrackPanel>(m_spRetrackPanelHolder);
    if (m_spRetrackPanel) m_spRetrackPanel->SetName(L"RetrackPanel");
  }
  m_spBtnRetrackRightPanel = Find<IPwButton>(m_spTitleRoot, L"BtnRetrackRightPanel");
  Listen(m_spBtnRetrackRightPanel, kEventClick);
}

// The service is kept while the sink is advised, and its presence prevents a second advise. If it
// cannot be made, the login panel stays in the state read at binding.
void CColumnTitleControls::AdviseLoginEvents() {
  if (m_spLoginService) return;
  CComPtr<IUnknown> sp;
  if (FAILED(FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL,
                                  __uuidof(IMivoLoginService), reinterpret_cast<void**>(&sp))) ||
      !sp)
    return;
  m_spLoginService = sp;
  Advise(m_spLoginService, kLoginSinkName);
}

// Status 3 hides the login panel and 0 shows it; other states leave it alone. The login button
// uses the same two values.
void CColumnTitleControls::OnLoginApp(ULONG ulStatus, VARIANT*) {
  if (ulStatus == 3)
    Hide(m_spLoginPanel, true);
  else if (ulStatus == 0)
    Hide(m_spLoginPanel, false);
}

// Hands the title to another panel and silences both handlers. They stay silent until SetData runs
// with bRebind.
void CColumnTitleControls::ReleaseParent(IColumnPanelCallBack* pCallBack) {
  m_pColumnPanelCallBack = pCallBack;
  m_spElementListener->UnbindAll();
  m_spStarHeadListener->UnbindAll();
}

// Empties the given lists and destroys their elements. The lists do not say which listener an
// element has, so both are removed.
void CColumnTitleControls::_ClearTabRow(std::initializer_list<TabList*> lists, bool bTabPanel) {
  auto clear = [this](TabList& v) {
    for (auto& sp : v) {
      Unlisten(sp, false);
      Unlisten(sp, true);
      sp->Destroy();
    }
    v.clear();
  };
  for (TabList* v : lists) clear(*v);
  // The bar markers stand outside "ColumnTabPanel": kept by a fill of
  // another style, a date row's markers would stay on screen under its tabs.
  clear(m_vecShelfMarkers);
  // Also takes away what the lists do not hold, such as the frames around the label buttons.
  if (bTabPanel) RemoveAllChildren(m_spTabPanel);
}

// Stops the sources of callbacks first, that is login, feedback model and pictures, and only then
// takes the elements apart. In this order no answer can reach a half-dismantled title.
void CColumnTitleControls::Destroy() {
  if (m_spLoginService) {
    Unadvise(m_spLoginService, kLoginSinkName);
    m_spLoginService.Release();
  }
  // The proxy may outlive this object while a request is running. Without an owner it has nobody
  // left to call.
  if (m_spModelCallbackProxy) m_spModelCallbackProxy->SetOwner(nullptr);
  if (m_spPicService) {
    m_spPicService->CancelPictures(static_cast<IPicDataCallback*>(this));
    m_spPicService.Release();
  }
  m_pColumnPanelCallBack = nullptr;
  for (TabList* v : {&m_vecTabButtons, &m_vecTabCloseButtons, &m_vecStarHeadImages, &m_vecStarFrames,
                     &m_vecShelfMarkers, &m_vecTabLabels}) {
    const bool bTitleListened = v == &m_vecTabButtons || v == &m_vecTabCloseButtons;
    for (auto& sp : *v) {
      if (bTitleListened) Unlisten(sp, false);
      sp->Destroy();
    }
    v->clear();
  }
  m_vecStarHeadRecords.clear();
  if (CComQIPtr<IPwEventSupporter> sp = m_spColumnTitle.p)
    sp->RemoveEventListener(kEventClick, static_cast<IPwEventListener*>(m_spElementListener.Get()));
  m_spElementListener->UnbindAll();
  m_spStarHeadListener->UnbindAll();
  // A destroyed title keeps no part of the element tree.
  ReleaseAll(m_spColumnTitlepic, m_spColumnTitle, m_spExpandAlbumNum, m_spColumnTitleBroad1, m_spRightFilpPagePanel,
             m_spPrevNextPanel, m_spCurNumText, m_spTotalNumText, m_spPrevButton, m_spNextButton,
             m_spButtonChangeHolder, m_spButtonChange, m_spButtonMore, m_spRetrackPanelHolder, m_spAlbumPrevNextPanel,
             m_spAlbumPrevButton, m_spAlbumNextButton, m_spButtonRecoverAlbum, m_spImgBroadIconGifWrapper,
             m_spColumnTitleBroadImage, m_spColumnTitle2Panel, m_spColumnTitle2StackPanel, m_spColumnTitle2,
             m_spColumnTitleBroad2, m_spLeftVerPanel, m_spColumnSubTitle, m_spColumnTitleTag,
             m_spColumnTitle2Container, m_spBtnRetrackRightPanel, m_spLoginPanel, m_spLoginButton, m_spRetrackPanel,
             m_spTabPanel, m_spRecentlyShelvesBarPanel, m_spTitleRoot, m_spTitleFrame);
}

// Tab rows -------------------------------------------------------------------

void CColumnTitleControls::FillLabelTabs() {
  // Clearing comes before the checks, so a column that has lost its data does not keep its old
  // tabs.
  _ClearTabRow({&m_vecTabButtons, &m_vecTabCloseButtons}, true);
  CComPtr<IRkData> L = Entry(0);
  if (!m_spTabPanel || !m_spModuleData || !L) return;
  if (m_nSelectedTabIndex >= L->GetChildCount()) m_nSelectedTabIndex = 0;
  // Tabs without contents are removed from the data itself, which keeps the places in the row and
  // in the record in step. After a removal the index stays, because the next tab has moved into
  // that place.
  for (int i = 0; i < L->GetChildCount();) {
    CComPtr<IRkData> e = ChildAt(L, i);
    if (ChildCount(e) == 0) {
      L->RemoveChildAt(i);
      continue;
    }
    ++i;
  }
  for (int i = 0; i < L->GetChildCount(); ++i) {
    const CString caption = rk_record::Text(ChildAt(L, i), L"strTabTitle");
    if (caption.IsEmpty()) continue;
    CComPtr<IPwFrame> spFrame = NewElement<IPwFrame>(m_spTabPanel);
    if (!spFrame) return;
    spFrame->SetSize(180, 46);
    spFrame->SetMargin(20, 0, 0, 0);
    CComPtr<IPwButton> spButton = NewElement<IPwButton>(spFrame);
    if (!spButton) return;
    spButton->SetStyle(L"ColumnTitleLabelButton");
    spButton->SetCaption(caption, 1);
    spButton->SetCheckable(TRUE);
    spButton->SetChecked(i == m_nSelectedTabIndex);
    spButton->SetCaptionColor(PwButton_Normal, i == m_nSelectedTabIndex ? kColorSelected : kColorNormal);
    // The button reports its selection and the close button its click. The handler finds each by
    // its place in its own vector, so both are added in tab order.
    Listen(spButton, kEventSelect);
    m_vecTabButtons.emplace_back(spButton.p);
    CComPtr<IPwButton> spClose = NewElement<IPwButton>(spFrame);
    if (!spClose) return;
    spClose->SetSize(16, 16);
    spClose->SetAnchor(L"TOPRIGHT");
    spClose->SetMargin(0, 2, 2, 0);
    spClose->SetStyle(L"ColumnTitleLabelCloseButton");
    Listen(spClose, kEventClick);
    m_vecTabCloseButtons.emplace_back(spClose.p);
  }
}

// Fills the common tab row. An entry with fewer than two tabs gets none, as there is nothing to
// choose between.
void CColumnTitleControls::FillTabButtons() {
  _ClearTabRow({&m_vecTabButtons}, true);
  CComPtr<IRkData> L = Entry(0);
  if (!m_spTabPanel || !m_spModuleData || !L) return;
  if (L->GetChildCount() < 2) return;
  // The account page keeps its empty tabs. Elsewhere they are dropped from the data, but the loop
  // stops when one tab is left.
  const bool bAccount = m_pColumnPanelCallBack && m_pColumnPanelCallBack->GetChannelPageID() == L"account_page";
  for (int i = 0; !bAccount && i < L->GetChildCount() && L->GetChildCount() > 1;) {
    if (ChildCount(ChildAt(L, i)) == 0) {
      L->RemoveChildAt(i);
      continue;
    }
    ++i;
  }
  for (int i = 0; i < L->GetChildCount(); ++i) {
    const CString caption = rk_record::Text(ChildAt(L, i), L"strTabTitle");
    if (caption.IsEmpty()) continue;
    CComPtr<IPwStackPanel> spPanel = NewElement<IPwStackPanel>(m_spTabPanel);
    if (!spPanel) return;
    spPanel->SetName(L"spStackPanel");
    spPanel->SetSize(0, 35);
    spPanel->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    spPanel->SetMargin(10, 0, 0, 0);
    spPanel->SetCursor(L"hand");
    CComPtr<IPwButton> spButton = NewElement<IPwButton>(spPanel);
    if (!spButton) return;
    spButton->SetName(L"spButton");
    spButton->SetAnchor(L"TOPCENTER");
    spButton->SetStyle(L"ColumnTitleTabButton");
    spButton->SetCaption(caption, 1);
    spButton->SetCheckable(TRUE);
    spButton->SetChecked(i == m_nSelectedTabIndex);
    spButton->SetCursor(L"hand");
    spButton->SetCaptionColor(PwButton_Normal, i == m_nSelectedTabIndex ? kColorSelected : kColorNormal);
    spButton->SetCaptionColor(PwButton_Hover, kColorSelected);
    spButton->SetCaptionColor(PwButton_Pressed, kColorSelected);
    Listen(spButton, kEventSelect);
    m_vecTabButtons.emplace_back(spButton.p);
  }
}

// Unlike the other tab rows, this one leaves empty tabs in the data. A single tab gives no row.
void CColumnTitleControls::FillMenuTabs() {
  if (!m_spTabPanel || !m_spModuleData) return;
  _ClearTabRow({&m_vecTabButtons}, true);
  CComPtr<IRkData> L = Entry(0);
  if (!L || L->GetChildCount() < 2) return;
  for (int i = 0; i < L->GetChildCount(); ++i) {
    const CString caption = rk_record::Text(ChildAt(L, i), L"strTabTitle");
    if (caption.IsEmpty()) continue;
    CComPtr<IPwButton> spButton = NewElement<IPwButton>(m_spTabPanel);
    if (!spButton) return;
    spButton->SetStyle(L"ColumnTitleMenuTabButton");
    spButton->SetCaption(caption, 1);
    spButton->SetCheckable(TRUE);
    spButton->SetChecked(i == m_nSelectedTabIndex);
    if (i != 0) spButton->SetMargin(10, 0, 0, 0);
    Listen(spButton, kEventSelect);
    m_vecTabButtons.emplace_back(spButton.p);
  }
}

void CColumnTitleControls::FillStarHeads() {
  // A star tab is spread over four parallel lists, so they are emptied together, and the selection
  // goes back to the first star.
  _ClearTabRow({&m_vecTabButtons, &m_vecStarFrames, &m_vecStarHeadImages, &m_vecTabLabels}, true);
  m_vecStarHeadRecords.clear();
  m_nSelectedTabIndex = 0;
  CComPtr<IRkData> L = Entry(0);
  if (!m_spTabPanel || !m_spModuleData || !L) return;
  for (int i = 0; i < L->GetChildCount();) {
    if (ChildCount(ChildAt(L, i)) == 0) {
      L->RemoveChildAt(i);
      continue;
    }
    ++i;
  }
  for (int i = 0; i < L->GetChildCount(); ++i) {
    CComPtr<IRkData> e = ChildAt(L, i);
    const CString name = rk_record::Text(e, L"strTabTitle");
    if (name.IsEmpty()) continue;
    const bool bSel = i == m_nSelectedTabIndex;
    m_spStarTabLayout = lx_meta::pw::MakeUIElement<ui::UIMultiStarTitlleFrame>();
    m_spStarTabLayout->Create(m_spTabPanel);
    IPwElement* root = m_spStarTabLayout->GetRoot();
    if (!root) return;
    root->SetSize(150, 50);
    root->SetMargin(i == 0 ? 20 : 10, 0, 0, 0);
    CPwColorBrushHolder brush = MakePwColorBrush();
    if (brush && brush.SetBrushColor(bSel ? 0xFF1F1F1F : 0x00000000)) root->SetBackground(brush.Get());
    m_vecStarFrames.emplace_back(root);
    if (CComPtr<IPwElement> spHead = Find<IPwImageStatic>(root, L"headImage")) {
      // The head picture is cut to a circle inside "headImage"; a star
      // without the circular element has no head picture.
      CComPtr<ILxEllipseImageStatic> spRound;
      if (CreateLxEllipseImageStatic(&spRound.p) && spRound && SUCCEEDED(spRound->Create(spHead, nullptr))) {
        spRound->SetName(L"imgMovieEllipse");
        spRound->SetAnchor(L"TOPLEFT");
        spRound->SetSize(36, 36);
        spRound->SetEllipseSize(35, 35);
        spRound->SetSource(CComBSTR(kDefaultHead));
        m_vecStarHeadImages.emplace_back(static_cast<IPwElement*>(spRound.p));
        m_vecStarHeadRecords.emplace_back(e);
        // The head images and the records are added in pairs just above, so the place is the last
        // one in both. The tab index would be wrong once a star has no round picture.
        _LoadStarHeadImage(e, rk_record::Text(e, L"pic200x200"), static_cast<int>(m_vecStarHeadImages.size()) - 1,
                           name);
      }
    }
    SetImage(Find<IPwImageStatic>(root, L"headImagemask"),
             bSel ? L"@lumenkitres:VideoStorePanel\\avatar_mask_active.svg"
                  : L"@lumenkitres:VideoStorePanel\\avatar_mask_normal.svg");
    if (CComPtr<IPwElement> spTitle = Find<IPwStatic>(root, L"title")) {
      SetText(spTitle, name);
      spTitle->SetToolTip(name);
      SetTextColor(spTitle, bSel ? kColorSelected : kColorNormal);
      m_vecTabLabels.emplace_back(spTitle.p);
    }
    if (CComPtr<IPwElement> spSub = Find<IPwStatic>(root, L"subtitle")) {
      SetText(spSub, rk_record::Text(e, L"name_type"));
      SetTextColor(spSub, 0xFF888888);
    }
    if (CComPtr<IPwElement> spTab = Find<IPwButton>(root, L"TabButton")) {
      // Star tabs go to the other listener: moving onto one selects it, and a click opens the
      // star's page.
      Listen(spTab, kEventEnter, true);
      Listen(spTab, kEventClick, true);
      m_vecTabButtons.emplace_back(spTab.p);
    }
  }
}

// Makes one date tab per item of the first list, with a large line over a small one, and a marker
// on the bar for each.
void CColumnTitleControls::FillRecentlyShelvesBar() {
  _ClearTabRow({&m_vecTabLabels}, true);
  CComPtr<IRkData> E = ChildAt(Entry(0), 0);
  if (!m_spTabPanel || !m_spModuleData || !E) return;
  auto makeFont = [](CComPtr<IPwFont>& spFont, double dSize) {
    // The fonts are kept in members and made once, so a refill uses them again.
    if (spFont || !CreatePwObject<IPwFont>(&spFont) || !spFont) return;
    spFont->Create(nullptr, nullptr);
    spFont->SetFontSize(dSize);
  };
  makeFont(m_pLabelFont, 10.5);
  makeFont(m_pSmallLabelFont, 9.0);
  const CRkTime now = CRkTime::GetTickCount();
  for (int i = 0; i < E->GetChildCount(); ++i) {
    if (CComPtr<IRkData> c = ChildAt(E, i)) {
      CComBSTR bstrTop, bstrSub;
      GetItemCommonAttribute(c, bstrTop, L"toptitle", 0);
      GetItemCommonAttribute(c, bstrSub, L"topsubtitle", 0);
      ShelfDateLabels labels{CString(bstrTop.str().c_str()), CString(bstrSub.str().c_str())};
      // If either line is missing from the item, both are worked out from its date, so that the
      // two always fit together.
      if (labels.strTop.IsEmpty() || labels.strSub.IsEmpty())
        labels = MakeShelfDateLabels(rk_record::Text(c, L"date_time"), now.GetYear(), now.GetMonth(), now.GetDay(),
                                     now.GetDayOfWeek());
      if (!labels.strTop.IsEmpty() && !labels.strSub.IsEmpty()) {
        CComPtr<IPwStackPanel> spTab = NewElement<IPwStackPanel>(m_spTabPanel);
        if (!spTab) return;
        spTab->SetSize(180, 30);
        if (i != 0) spTab->SetMargin(20, 0, 0, 0);
        CComPtr<IPwStackPanel> spInner = NewElement<IPwStackPanel>(spTab);
        if (!spInner) return;
        spInner->SetAnchor(L"CENTER");
        spInner->SetSlot(PwSlot::StackOrientation, PwSlotValue::MakeInt(0));
        for (bool bTop : {true, false}) {
          CComPtr<IPwStatic> spLabel = NewElement<IPwStatic>(spInner);
          if (!spLabel) return;
          spLabel->SetName(L"title");
          spLabel->SetText(bTop ? labels.strTop : labels.strSub);
          if (IPwFont* pFont = bTop ? m_pLabelFont.p : m_pSmallLabelFont.p) spLabel->SetFont(pFont);
          spLabel->SetTextColor(kColorNormal);
          spLabel->SetAnchor(L"CENTER");
          spLabel->SetSizePair(135, 0);
          m_vecTabLabels.emplace_back(spLabel.p);
        }
      }
    }
    // Without the bar the date labels are still filled; only the markers are left out.
    if (!m_spRecentlyShelvesBarPanel) continue;
    CComPtr<IPwImageStatic> spMarker = NewElement<IPwImageStatic>(m_spRecentlyShelvesBarPanel);
    if (!spMarker) continue;
    spMarker->SetName(L"image");
    spMarker->SetAnchor(L"TOPLEFT");
    spMarker->SetSize(10, 10);
    // The tabs are 180 wide with a gap of 20, so their starts lie 200 apart and 90 is the middle
    // of the first. The third marker, with i at 2, is placed at 490.
    spMarker->SetMargin(90 + 200 * i, 1, 0, 0);
    CString pic;
    pic.Format(L"@lumenkitres:VideoStorePanel\\\\recentlyshelves\\\\%d.svg", i + 1);
    spMarker->SetImage(pic);
    m_vecShelfMarkers.emplace_back(spMarker.p);
  }
}

// Here the tabs are the entries of the module itself, not the children of its first entry.
void CColumnTitleControls::FillGameMatchItems() {
  if (!m_spTabPanel || !m_spModuleData) return;
  RemoveAllChildren(m_spTabPanel);
  const int n = m_spModuleData->GetChildCount();
  for (int i = 0; i < n; ++i) {
    auto spItem = lx_meta::pw::MakeUIElement<ui::UIGameMatchTitleItem>();
    spItem->Create(m_spTabPanel);
    IPwElement* root = spItem->GetRoot();
    if (!root) continue;
    root->SetMargin(0, 0, i == n - 1 ? 0 : 10, 0);
    Listen(root, kEventClick);
    CComPtr<IRkData> spData;
    // The item's number travels with the element as a property, and the click handler reads it
    // back to know which item was hit.
    if (SUCCEEDED(Util::Data::CreateRkData(&spData)) && spData) {
      spData->SetInt(L"Index", i);
      root->SetProperties(spData);
    }
    const CString name = rk_record::Text(Entry(i), L"strName");
    if (!name.IsEmpty()) SetText(Find<IPwStatic>(root, L"gameMatchName"), name);
  }
}

// Makes one item per tab of the first entry, and no row for a single tab. As with the game items,
// each carries its index as a property.
void CColumnTitleControls::FillSportMatchItems() {
  if (!m_spTabPanel || !m_spModuleData) return;
  RemoveAllChildren(m_spTabPanel);
  CComPtr<IRkData> L = Entry(0);
  const int n = ChildCount(L);
  if (n <= 1) return;
  for (int i = 0; i < n; ++i) {
    IPwElement* root = CreateTitleSubTemplate<ui::UISportMatchTitleItem>(m_spTabPanel);
    if (!root) continue;
    root->SetMargin(10, 0, i == n - 1 ? 0 : 10, 0);
    Listen(root, kEventClick);
    CComPtr<IRkData> spData;
    if (SUCCEEDED(Util::Data::CreateRkData(&spData)) && spData) {
      spData->SetInt(L"Index", i);
      root->SetProperties(spData);
    }
    UpdateSportMatchItem(root, ChildAt(L, i), i == m_nSelectedTabIndex);
  }
}

// Draws one item as selected or not; the click handler calls it for the old item and the new one.
// An empty caption leaves the text that is there.
void CColumnTitleControls::UpdateSportMatchItem(IPwElement* pItemRoot, IRkData* pEntry, bool bSelected) {
  if (!pItemRoot || !pEntry) return;
  CComPtr<IPwElement> spName = Find<IPwStatic>(pItemRoot, L"SportMatchName");
  SetTextColor(spName, bSelected ? kColorSelected : kColorNormal);
  const CString caption = rk_record::Text(pEntry, L"strTabTitle");
  if (!caption.IsEmpty()) SetText(spName, caption);
  Hide(Find<IPwImageStatic>(pItemRoot, L"SportMatchLine"), !bSelected);
}

// The index is stored before the row is checked, so it holds even if the row has no such item yet.
// All the rows are then redrawn, and a negative index leaves none of them marked.
void CColumnTitleControls::SelectGameMatchItem(int nIndex) {
  if (m_nColumnMode != kColumnModeGameMatch) return;
  m_nGameMatchIndex = nIndex;
  LONG n = 0;
  if (m_spTabPanel) m_spTabPanel->GetChildCount(&n);
  if (nIndex >= n) return;
  for (LONG r = 0; r < n; ++r) {
    CComPtr<IPwElement> spRow;
    m_spTabPanel->GetChildAt(r, &spRow);
    const bool bSel = r == nIndex;
    SetTextColor(Find<IPwStatic>(spRow, L"gameMatchName"), bSel ? 0xFFFFFFFF : 0xFF999999);
    if (CComPtr<IPwElement> spTop = Find<IPwStackPanel>(spRow, L"topPanel")) spTop->SetSize(0, bSel ? 4 : 0);
    Hide(Find<IPwImageStatic>(spRow, L"gameMatchLine"), !bSel);
    CPwColorBrushHolder brush = MakePwColorBrush();
    if (spRow && brush && brush.SetBrushColor(bSel ? 0xFF1F1F1F : 0xFF292929)) spRow->SetBackground(brush.Get());
  }
}

// Empty when the selection lies outside the row, as with a column that has no tabs.
CString CColumnTitleControls::GetSelectedTabText() {
  if (m_nSelectedTabIndex < 0 || m_nSelectedTabIndex >= static_cast<int>(m_vecTabButtons.size())) return CString();
  CComQIPtr<IPwButton> sp(m_vecTabButtons[m_nSelectedTabIndex].p);
  CComBSTR caption;
  if (sp) sp->GetCaption(&caption);
  return caption.m_str ? CString(caption.m_str) : CString();
}

// Checks one tab and unchecks the rest, but does not tell the column panel; the caller does that.
// With m_bPlainTabText the caption colours are left alone.
void CColumnTitleControls::_SelectTab(int nIndex) {
  m_nSelectedTabIndex = nIndex;
  for (std::size_t i = 0; i < m_vecTabButtons.size(); ++i) {
    CComQIPtr<IPwButton> sp(m_vecTabButtons[i].p);
    if (!sp) continue;
    const bool bSel = static_cast<int>(i) == nIndex;
    sp->SetChecked(bSel);
    if (!m_bPlainTabText) sp->SetCaptionColor(PwButton_Normal, bSel ? kColorSelected : kColorNormal);
  }
}

// The tabs run from Monday to Sunday while days count from Sunday as 1. Monday, day 2, is tab 0,
// Saturday, day 7, is tab 5, and Sunday takes tab 6 if there are seven. If today has no tab, none
// stays checked and the stored index does not change.
void CColumnTitleControls::SelectTodayTab() {
  for (auto& sp : m_vecTabButtons)
    if (CComQIPtr<IPwButton> b{sp.p}) b->SetChecked(FALSE);
  if (m_vecTabButtons.empty()) return;
  const int day = CRkTime::GetTickCount().GetDayOfWeek();  // 1 Sunday .. 7 Saturday
  const int n = static_cast<int>(m_vecTabButtons.size());
  int tab = -1;
  if (day == 1)
    tab = n > 6 ? 6 : -1;
  else if (day - 2 < n)
    tab = day - 2;
  if (tab < 0) return;
  if (CComQIPtr<IPwButton> b{m_vecTabButtons[tab].p}) b->SetChecked(TRUE);
  m_nSelectedTabIndex = tab;
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->OnTitleTabChanged();
}

// Events ---------------------------------------------------------------------

void CColumnTitleControls::_Report(const wchar_t* szArea, const CString& strText) {
  const CString pageId = m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetChannelPageID() : CString();
  m_UserActionReporter.Report(SysAllocString(pageId.GetString()), SysAllocString(szArea),
                              SysAllocString(strText.GetString()), SysAllocString(L"click"),
                              SysAllocString(pageId.GetString()));
}

// The host gets the first chance at the link. It is opened directly only if there is no host or
// the host does not take it. An empty link or one that is not allowed stops before either.
void CColumnTitleControls::_OpenWithHost(const CString& strLink) {
  if (strLink.IsEmpty() || !_IsAllowedLink(strLink)) return;
  IVideoStoreHostCallBack* pHost = lx_videostore::GetPublishedHostCallback();
  if (!pHost || !pHost->OpenCommand(strLink)) AsynOpenSSO(strLink.GetString());
}

bool CColumnTitleControls::_IsAllowedLink(const CString& strLink) {
  // A link of the module reaches the host only as a page or an allowed command.
  return CheckOutsideCommand(strLink.str(), L"CColumnTitleControls::OnTitleElementEvent");
}

// Opens a link without asking the host, after the same check.
void CColumnTitleControls::_OpenAsync(const CString& strLink) {
  if (!strLink.IsEmpty() && _IsAllowedLink(strLink)) AsynOpenSSO(strLink.GetString());
}

// Reports a closed tag. It reads the tag by its index, so it has to run before the row is removed
// from the data.
void CColumnTitleControls::SendRecommendTagFeedback(int nIndex) {
  CComPtr<IRkData> spTag = ChildAt(Entry(0), nIndex);
  if (!spTag) return;
  if (!m_spFeedbackModel) {
    CComPtr<IUnknown> sp;
    if (FAILED(FileCoCreateInstance(kLumenkitModuleName, CLSID_KboFeedbackModel, nullptr, CLSCTX_ALL,
                                    __uuidof(IKboFeedbackModel), reinterpret_cast<void**>(&sp))) ||
        !sp)
      return;
    m_spFeedbackModel = sp;
  }
  const CString id = rk_record::Text(spTag, L"_rec_tag_id");
  if (id.IsEmpty()) return;
  // The ids add up over the clicks, each followed by a semicolon, as in 12;15; after two of them.
  // They are added even if no panel is there to send the feedback for.
  m_strClickedTagIds += id + L";";
  if (!m_pColumnPanelCallBack) return;
  CString ids;
  ids.Format(L"%s|%s", id.GetString(), rk_record::Text(spTag, L"_rec_tag_type").GetString());
  CComQIPtr<IKboFeedbackModel> spModel(m_spFeedbackModel.p);
  if (spModel)
    spModel->FeedbackActionRequest(0, CComBSTR(ids.GetString()), CComBSTR(rk_record::Text(spTag, L"ztid").GetString()),
                                   m_spModelCallbackProxy);
}

// Handles hovering first, then tab selection, then clicks. Clicks are told apart by element name,
// except for the close buttons, which are found by identity. A renamed element in a template or an
// Init method would fall through without effect.
HRESULT CColumnTitleControls::OnTitleElementEvent(LONG nEventId, IPwElement* pElement, IRkData* pData) {
  if (!pElement) return E_FAIL;
  const CString name = ElementName(pElement);
  IColumnPanelCallBack* cb = m_pColumnPanelCallBack;
  if (nEventId == kEventEnter || nEventId == kEventLeave) {
    const DWORD c = nEventId == kEventEnter ? kColorSelected : kColorNormal;
    // The first title changes colour only if it has a link; the second always does.
    if (pElement == m_spColumnTitle.p && m_bTitleHasLink) SetTextColor(m_spColumnTitle, c);
    if (pElement == m_spColumnTitle2.p) SetTextColor(m_spColumnTitle2, c);
    return S_OK;
  }
  if (nEventId == kEventSelect) {
    const int i = IndexIn(m_vecTabButtons, pElement);
    if (i < 0) return S_OK;
    _SelectTab(i);
    // The panel hears of the new tab before the pages are worked out, as its offset is read for
    // them. The total comes before the current page, because the next arrow is enabled by
    // comparing the two.
    if (cb) cb->OnTitleTabChanged();
    UpdateTotalPages();
    UpdateCurrentPage(0);
    return S_OK;
  }
  if (nEventId != kEventClick) return S_OK;

  const int closeIndex = IndexIn(m_vecTabCloseButtons, pElement);
  if (closeIndex >= 0) {
    // Comes first because it reads the tag that is removed from the data just below.
    SendRecommendTagFeedback(closeIndex);
    // The tag leaves the list before the column hears of it: the column asks
    // again with the clicked ids, not with the row.
    if (CComPtr<IRkData> L = Entry(0)) L->RemoveChildAt(closeIndex);
    if (cb) cb->OnTitleTagClick(closeIndex);
    // The clicked button goes with the row: rebuild it on the next turn,
    // and only while this title bar still lives.
    std::weak_ptr<bool> wpAlive = m_spAlive;
    lx::plat::UiLoop::Instance().Post([this, wpAlive]() {
      if (!wpAlive.expired()) FillLabelTabs();
    });
    return S_OK;
  }
  const CString moduleName = ModuleName();
  if (name == L"ColumnTitle") {
    _OpenWithHost(rk_record::Text(Entry(0), L"strMore"));
    _Report(L"column_area", L"标题看更多_" + moduleName);
  } else if (name == L"ColumnTitle2") {
    _OpenAsync(rk_record::Text(Entry(1), L"strMore"));
    _Report(L"column_area", L"标题看更多_" + moduleName);
  } else if (name == L"ColumnTitleBroad1" || name == L"ColumnTitleBroadImage") {
    if (!m_broadcast.m_strLink.IsEmpty()) {
      // Link type 1 goes to the broadcast opener with the whole record, and type 2 opens the link
      // itself. Other types do nothing.
      if (m_broadcast.m_nLinkType == 1)
        _OpenBroadcast();
      else if (m_broadcast.m_nLinkType == 2)
        _OpenAsync(m_broadcast.m_strLink);
    }
  } else if (name == L"ColumnTitleBroad2") {
    const CString s = rk_record::Text(Entry(1), L"strBroad");
    const int eq = s.Find(L'=');
    _OpenAsync(eq >= 0 ? s.Mid(eq + 1) : s);
    _Report(L"column_area", L"广播_" + moduleName);
  } else if (name == L"buttonMore") {
    // Tries the sources in turn: the stored more link, the third entry's link, the second entry's
    // address, and at last the panel's own fallback. A third entry ends the search even if its
    // link is empty.
    if (m_bstrMore.Length() > 0) {
      if (_IsAllowedLink(CString(m_bstrMore.m_str))) OpenMivo(m_bstrMore);
    } else if (CComPtr<IRkData> e2 = Entry(2)) {
      _OpenAsync(rk_record::Text(e2, L"strMore"));
    } else {
      const CString url = rk_record::Text(Entry(1), L"strUrl");
      if (!url.IsEmpty()) {
        if (_IsAllowedLink(url)) OpenMivo(url);
      } else if (cb) {
        cb->OnTitleMoreFallback();
      }
    }
    _Report(L"column_area", L"右上角看更多_" + moduleName);
  } else if (name == L"buttonChange") {
    if (!cb) return S_OK;
    cb->OnTitleChangeDataClick(1);
    _Report(L"column_area", L"点击换一换");
  } else if (name == L"prevButton" || name == L"nextButton") {
    if (!cb) return S_OK;
    const bool bPrev = name == L"prevButton";
    // The column turns first and the page number is then read from where it stands, so the title
    // does not count the pages itself.
    cb->TurnColumnPage(bPrev ? TRUE : FALSE, FALSE);
    UpdateCurrentPage(0);
    if (!bPrev) UpdateTotalPages();
    _Report(L"column_area", bPrev ? L"点击上一页" : L"点击下一页");
  } else if (name == L"AlbumPrevButton" || name == L"AlbumNextButton") {
    if (!cb) return S_OK;
    const bool bPrev = name == L"AlbumPrevButton";
    // The album row moves first; the buttons are then set from its new offset.
    cb->OnAlbumPrevNextClick(bPrev ? TRUE : FALSE);
    UpdateAlbumFlipButtons();
    if (!bPrev) ShowExpandAlbumTotalPage();
    _Report(L"column_area", bPrev ? L"点击上一页" : L"点击下一页");
  } else if (name == L"buttonRecoverAlbum") {
    if (!cb) return S_OK;
    cb->RecoverAlbum();
    _Report(L"movie_album", L"展开后，点右上角收起");
  } else if (name == L"BtnRetrackRightPanel") {
    _Report(L"cycle_image", L"手动点击收起");
    if (cb) cb->OnRetrackRightPanelClick();
  } else if (name == L"GameMatchTitleItem" || name == L"SportMatchTitleItem") {
    CComPtr<IRkData> spProps;
    pElement->GetProperties(&spProps);
    // An item without properties gives -1 and is ignored.
    const int index = rk_record::Number(spProps, L"Index", -1);
    if (index < 0) return S_OK;
    if (name == L"GameMatchTitleItem") {
      // A click on the item already selected is dropped, so the column is not filled again for
      // nothing.
      if (index == m_nGameMatchIndex) return S_OK;
      if (cb) cb->OnGameMatchTabClick(index, 0);
      SelectGameMatchItem(index);
    } else {
      if (index == m_nSelectedTabIndex) return S_OK;
      CComPtr<IRkData> L = Entry(0);
      CComPtr<IPwElement> spOld;
      // The old item is redrawn as unselected before the index changes, because the index is what
      // finds it.
      if (m_spTabPanel) m_spTabPanel->GetChildAt(m_nSelectedTabIndex, &spOld);
      UpdateSportMatchItem(spOld, ChildAt(L, m_nSelectedTabIndex), false);
      m_nSelectedTabIndex = index;
      UpdateSportMatchItem(pElement, ChildAt(L, index), true);
      if (cb) cb->OnTitleTabChanged();
      UpdateTotalPages();
      UpdateCurrentPage(0);
    }
  } else if (name == L"buttonLogin") {
    // State 3 makes the button log out and state 0 log in; in any other state a click does
    // nothing.
    const int state = lx_play_stat::IsUserLoggedIn();
    if (state == 3) {
      OpenMivo(L"mivo://sso/logout=1");
    } else if (state == 0) {
      _Report(L"column_area", L"登录按钮");
      OpenMivo(L"mivo://sso/login=1");
    }
  }
  return S_OK;
}

// Moving onto a star selects it at once, and a click opens the page of the selected star. The
// click therefore relies on the enter event having come before it.
HRESULT CColumnTitleControls::OnStarHeadElementEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  if (!pElement) return E_FAIL;
  if (nEventId == kEventEnter) {
    const int i = IndexIn(m_vecTabButtons, pElement);
    if (i < 0) return S_OK;
    m_nSelectedTabIndex = i;
    for (std::size_t r = 0; r < m_vecStarFrames.size(); ++r) {
      const bool bSel = static_cast<int>(r) == i;
      // Frames and labels are matched by place; the test covers a frame whose template had no
      // title element.
      if (r < m_vecTabLabels.size()) SetTextColor(m_vecTabLabels[r], bSel ? kColorSelected : kColorNormal);
      CPwColorBrushHolder brush = MakePwColorBrush();
      if (brush && brush.SetBrushColor(bSel ? 0xFF1F1F1F : 0x00000000)) m_vecStarFrames[r]->SetBackground(brush.Get());
      SetImage(Find<IPwImageStatic>(m_vecStarFrames[r], L"headImagemask"),
               bSel ? L"@lumenkitres:VideoStorePanel\\avatar_mask_active.svg"
                    : L"@lumenkitres:VideoStorePanel\\avatar_mask_normal.svg");
    }
    if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->OnTitleTabChanged();
    UpdateCurrentPage(0);
    UpdateTotalPages();
  } else if (nEventId == kEventClick && ElementName(pElement) == L"TabButton") {
    CComPtr<IRkData> spStar = ChildAt(Entry(0), m_nSelectedTabIndex);
    const CString id = rk_record::Text(spStar, L"name_2006");
    if (id.IsEmpty()) return S_OK;
    // The page address is a value of the command and the star's id a value
    // of the address: each encoded, neither can add parameters.
    CString page = rk_record::Text(Entry(0), L"strParam") + L"id=" + base::FormUrlEncode(id);
    CString cmd;
    cmd.Format(L"mivo://openWebpage/url=%s&ptag=xxx", base::FormUrlEncode(page).GetString());
    AsynOpenSSO(cmd.GetString());
    CComBSTR keyless;
    if (m_spModuleData) m_spModuleData->GetString(L"", &keyless, L"");
    m_UserActionReporter.Report(keyless.Copy(), SysAllocString(L"column_area"), SysAllocString(L"点击英雄头像"),
                                SysAllocString(L"click"), keyless.Copy());
  }
  return S_OK;
}

// Paging ---------------------------------------------------------------------

int CColumnTitleControls::GetCardsPerRow() {
  // Cards per row by column count 0..9; counts outside the table count 0.
  static const int kTable1[10] = {0, 0, 0, 0, 2, 3, 3, 4, 4, 0};
  static const int kTable74[10] = {0, 0, 0, 0, 1, 2, 2, 3, 4, 0};
  const int cols = m_nColumnCount;
  const int m = m_nColumnMode;
  // The rules below run in order and a later one replaces or adds to an earlier one, so their
  // order matters. With 6 columns and a second line n becomes 4, but the movie theater mode then
  // sets 3 from its table.
  int n = cols;
  if (m_bSecondLine || m == kColumnModeAlbumPlayer || m == kColumnModeAlbumPlayerTwoRows) n = cols - 2;
  // The star and annual-check figures apply only while the album panel is hidden. That flag is
  // refreshed by the album paging methods.
  if (m == kColumnModeAlbumStar && m_bAlbumPanelHidden) n = cols > 5 ? 4 : 3;
  if ((m == kColumnModeAlbumAnnualCheck && m_bAlbumPanelHidden) || m == kColumnModeAdTwo) n = cols > 4 ? 3 : 2;
  if (m == kColumnModePlayerPaged || m == kColumnModeOfficialPlayer) n += 1;
  if (m == kColumnModeCycleRightExpand) {
    if (cols == 4)
      n = 2;
    else if (cols >= 5 && cols <= 7)
      n = 3;
    else if (cols == 8)
      n = 4;
  }
  if (m == kColumnModeMovieTheater || m == kColumnModeGameRecommend || m == kColumnModeSportMatch)
    n = cols >= 0 && cols < 10 ? kTable1[cols] : 0;
  if (m == kColumnModeShortToLongVideo) n = cols >= 0 && cols < 10 ? kTable74[cols] : 0;
  if (m == kColumnModeSportPlayer || m == kColumnModeShortVideoPlayer) n = cols - 3;
  return n;
}

// Works out the number of items that the pages are counted from. It starts with the first list,
// and the selected tab, the player modes, the account page and the cycle mode each replace that in
// turn. The result goes to m_nTotalCount.
void CColumnTitleControls::_GetTotalMovieCnt() {
  int total = 0;
  CComPtr<IRkData> e0 = Entry(0);
  if (m_spModuleData) {
    CComPtr<IRkData> first = ChildAt(e0, 0);
    CComPtr<IRkData> tab = m_nSelectedTabIndex != 0 ? ChildAt(e0, m_nSelectedTabIndex) : nullptr;
    total = m_nColumnMode == kColumnModeMovieTheater ? ChildCount(e0) : ChildCount(first);
    if (tab) total = ChildCount(tab);
    const int m = m_nColumnMode;
    // Here the data holds only part of the items, so the announced total is used. A nonzero count
    // from the panel goes before it.
    if ((m == kColumnModePlayerPaged || m == kColumnModeOfficialPlayer || m == kColumnModeAlbumPlayerTwoRows) && e0 &&
        rk_record::Text(e0, L"isHaveTotalData") == L"0") {
      total = rk_record::Number(e0, L"iTotalNum", -1);
      if (m_pColumnPanelCallBack) {
        const int real = m_pColumnPanelCallBack->GetPlayerFlipColumnRealCnt();
        LX_TITLE_LOG(1, L"CColumnTitleControls::_GetTotalMovieCnt", L"[%s] enter iRealCnt=%d",
                     L"CColumnTitleControls::_GetTotalMovieCnt", real);
        if (real != 0) total = real;
      }
    }
    if (m_pColumnPanelCallBack && e0 && m_pColumnPanelCallBack->GetChannelPageID() == L"account_page")
      total = ChildCount(e0);
    if (m == kColumnModeCycleRightExpand)
      if (CComPtr<IRkData> f = ChildAt(Entry(1), 0)) total = ChildCount(f);
    // The more card takes a place in the grid, so 20 items with a more link count as 21. The
    // panel's _GetPagingItemCount adds one in the same way.
    if (e0 && !rk_record::Text(e0, L"strMore").IsEmpty()) total += 1;
  }
  m_nTotalCount = total;
}

int CColumnTitleControls::GetTotalMovieCount() {
  _GetTotalMovieCnt();
  return m_nTotalCount;
}

// Rounds up, so 20 items at 8 a page give 3 pages, and an empty column still has 1. A page size of
// 0 keeps the earlier page count.
void CColumnTitleControls::UpdateTotalPages() {
  m_nPageSize = GetCardsPerRow() * m_nRowCount;
  _GetTotalMovieCnt();
  if (m_nColumnMode == kColumnModeBigMovie) {
    const int P = m_nColumnCount * m_nRowCount;
    // The poster takes three places of the first page. With P at 12 that page holds 9 items, so 22
    // items need 1 + CeilDiv(13, 12) = 3 pages.
    if (P > 0) m_ltotalPage = m_nTotalCount <= P - 3 ? 1 : CeilDiv(m_nTotalCount - P + 3, P) + 1;
  } else if (m_nPageSize > 0) {
    m_ltotalPage = m_nTotalCount / m_nPageSize + ((m_nTotalCount % m_nPageSize) != 0 || m_nTotalCount == 0 ? 1 : 0);
  }
  Enable(m_spPrevButton, m_nCurPage != 1);
  Enable(m_spNextButton, m_nCurPage != m_ltotalPage);
  SetText(m_spTotalNumText, Num(m_ltotalPage));
}

// Derives the page from the column's offset, so the title follows moves that did not start with
// its own arrows.
void CColumnTitleControls::UpdateCurrentPage(int) {
  int offset = m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetOffsetIndex() : 0;
  m_nPageSize = GetCardsPerRow() * m_nRowCount;
  _GetTotalMovieCnt();
  int page = 0;
  bool bDerived = false;
  if (m_nColumnMode == kColumnModeBigMovie) {
    if (m_pColumnPanelCallBack && m_nColumnCount >= 1) {
      const int P = m_nColumnCount * m_nRowCount;
      if (P > 0) {
        const int pages = m_nTotalCount <= P - 3 ? 1 : CeilDiv(m_nTotalCount - P + 3, P) + 1;
        bDerived = offset >= 0;
        if (offset >= 0 && offset < P - 3)
          page = 1;
        else if (offset >= 0)
          page = std::min(pages, CeilDiv(offset - P + 4, P) + 1);
      }
    }
  } else if (m_nPageSize > 0) {
    // An empty column derives page 0.
    if (offset + m_nPageSize >= m_nTotalCount) offset = m_nTotalCount - m_nPageSize;
    // The last page may start off the page grid. With 20 items and a page of 8 its offset is 12,
    // and CeilDiv(20, 8) gives page 3.
    page = offset == 0 ? 1 : CeilDiv(m_nPageSize + offset, m_nPageSize);
    bDerived = true;
  }
  if (bDerived) m_nCurPage = page;
  Enable(m_spPrevButton, m_nCurPage != 1);
  Enable(m_spNextButton, m_nCurPage != m_ltotalPage);
  SetText(m_spCurNumText, Num(page));
}

// The opposite of UpdateCurrentPage: turns the current page back into an offset and moves the
// column there. After a change of column count this puts the column on a page start again.
void CColumnTitleControls::ApplyPageToContent() {
  // The mask title's page and count are the open album's: it pages the
  // album row only, never the column's grid.
  if (m_nTitleStyle == 9) return;
  const int R = GetCardsPerRow();
  int offset = m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetOffsetIndex() : 0;
  if (m_nColumnMode == kColumnModeBigMovie) {
    if (!m_pColumnPanelCallBack || m_nColumnCount < 1) return;
    m_nPageSize = R * m_nRowCount;
    _GetTotalMovieCnt();
    offset = m_pColumnPanelCallBack->GetOffsetIndex();
    const int P = m_nRowCount * m_nColumnCount;
    // Moves the offset to the start of its page. With P at 12 an offset of 15 gives k = 2 and so
    // 9, the same start the panel's own flip uses.
    if (offset < P - 3) {
      offset = 1;
    } else {
      const int k = CeilDiv(offset - P + 4, P) + 1;
      offset = k == 1 ? 1 : (k - 1) * P - 3;
    }
  } else {
    const int page = m_nRowCount * R;
    // Page 2 of 20 items at 8 a page starts at 8. Page 3 would run past the end, so it starts at
    // 20 - 8 = 12 and stays full.
    offset = m_nCurPage * page < m_nTotalCount ? (m_nCurPage - 1) * page : m_nTotalCount - page;
  }
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->SetOffsetIndex(offset);
}

// Shows a page the caller already knows, without asking the column for its offset. The total is
// worked out last and sets the arrows again from fresh figures.
void CColumnTitleControls::SetCurrentPage(int nPage) {
  m_nCurPage = nPage;
  Enable(m_spPrevButton, m_nCurPage != 1);
  Enable(m_spNextButton, m_nCurPage != m_ltotalPage);
  SetText(m_spCurNumText, Num(nPage));
  UpdateTotalPages();
}

// Brings page count, page number and offset into line after a change of data or size. Two groups
// of modes differ in which side leads.
void CColumnTitleControls::RefreshPaging() {
  UpdateTotalPages();
  if (m_nColumnMode == kColumnModeBigMovie || m_nColumnMode == kColumnModeMovieTheater ||
      m_nColumnMode == kColumnModeGameRecommend) {
    // For these modes the column is put on a page start first and the number is read from the
    // result. The others read the number from the present offset and then move to that page's
    // start.
    ApplyPageToContent();
    UpdateCurrentPage(0);
  } else {
    UpdateCurrentPage(0);
    ApplyPageToContent();
  }
  // The album steps come last, because with the album panel open they overwrite the shared total,
  // page count and current page. Their own order counts too: the buttons use the total found
  // first, and the offset uses the page found by the buttons.
  ShowExpandAlbumTotalPage();
  UpdateAlbumFlipButtons();
  ApplyAlbumPageToContent();
}

// With the album panel hidden only the flag is refreshed, and the column's own counts stay.
void CColumnTitleControls::ShowExpandAlbumTotalPage() {
  m_bAlbumPanelHidden = !m_spAlbumPrevNextPanel || IsHidden(m_spAlbumPrevNextPanel);
  if (m_bAlbumPanelHidden) return;
  CComPtr<IRkData> album = ChildAt(ChildAt(Entry(0), 0), m_nExpandAlbumIndex);
  const CString corner = rk_record::Text(album, L"_corner");
  // The count is taken from the number at the start of the corner text. A text that starts with
  // anything else gives 0, which makes one page.
  m_nTotalCount = corner.IsEmpty() || !iswdigit(corner[0]) ? 0 : lx::LeadingInt(corner.GetString());
  // With 2 rows and 6 columns an album page holds 10 videos, so 24 of them make 3 pages.
  const int size = m_nRowCount * (m_nColumnCount - 1);
  if (size > 0) m_ltotalPage = m_nTotalCount / size + ((m_nTotalCount % size) != 0 || m_nTotalCount == 0 ? 1 : 0);
  LX_TITLE_LOG(1, L"CColumnTitleControls::ShowExpandAlbumTotalPage", L"[%s] m_ltotalPage = %d",
               L"CColumnTitleControls::ShowExpandAlbumTotalPage", m_ltotalPage);
}

// Reads the total and the page count that ShowExpandAlbumTotalPage left behind, so call it after
// that one when the album has changed.
void CColumnTitleControls::UpdateAlbumFlipButtons() {
  m_bAlbumPanelHidden = !m_spAlbumPrevNextPanel || IsHidden(m_spAlbumPrevNextPanel);
  if (m_bAlbumPanelHidden) return;
  int offset = m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetOffsetIndex() : 0;
  const int size = m_nRowCount * (m_nColumnCount - 1);
  // Limits the offset to the last full page: with 24 videos and a page of 10 that is 14, and
  // CeilDiv(24, 10) gives page 3.
  if (offset + size >= m_nTotalCount) offset = m_nTotalCount - size;
  int page = 0;
  if (size > 0) {
    page = offset == 0 ? 1 : CeilDiv(size + offset, size);
    m_nCurPage = page;
  }
  // A busy album blocks both directions. m_bAlbumNextEnabled holds back the next button only.
  Enable(m_spAlbumPrevButton, page != 1 && !m_bAlbumBusy);
  Enable(m_spAlbumNextButton, page != m_ltotalPage && !m_bAlbumBusy && m_bAlbumNextEnabled);
}

// Turns the current album page into an offset. With 24 videos at 10 a page, page 2 starts at 10
// and page 3 at 14.
void CColumnTitleControls::ApplyAlbumPageToContent() {
  m_bAlbumPanelHidden = !m_spAlbumPrevNextPanel || IsHidden(m_spAlbumPrevNextPanel);
  if (m_bAlbumPanelHidden || !m_pColumnPanelCallBack) return;
  const int size = m_nRowCount * (m_nColumnCount - 1);
  const int offset = m_nCurPage * size >= m_nTotalCount ? m_nTotalCount - size : (m_nCurPage - 1) * size;
  // The album row takes its offset as given: an album shorter than a page
  // would start before its first video.
  m_pColumnPanelCallBack->SetAlbumOffsetIndex(std::max(0, offset));
}

// Where the title and the album panel share one place, showing one hides the other. The album's
// pages are then worked out again, because they are skipped while the panel is hidden.
void CColumnTitleControls::SetAlbumPanelHidden(BOOL bHidden) {
  Hide(m_spAlbumPrevNextPanel, bHidden != FALSE);
  if (m_bTitleSwapsWithAlbumPanel) Hide(m_spColumnTitle, bHidden == FALSE);
  ShowExpandAlbumTotalPage();
  UpdateAlbumFlipButtons();
}

// Shows or hides the album buttons and the column arrows together, except that one album mode
// never shows the arrows. A hidden title is not brought back here; SetAlbumPanelHidden does that.
void CColumnTitleControls::ShowFlipPanels(BOOL bShow) {
  Hide(m_spAlbumPrevNextPanel, !bShow);
  Hide(m_spPrevNextPanel, !bShow || m_nColumnMode == kColumnModeAlbumCoreTitle);
  if (m_bTitleSwapsWithAlbumPanel && bShow) Hide(m_spColumnTitle, true);
  ShowExpandAlbumTotalPage();
  UpdateAlbumFlipButtons();
}

// Hides or shows the change button and the arrows as an album opens or closes, with at most one of
// the two in view.
void CColumnTitleControls::SetChangeAndFlipHidden(BOOL bHidden) {
  InitButtonChange();
  if (m_spButtonChange) {
    const bool bExpanded = m_pColumnPanelCallBack && m_pColumnPanelCallBack->IsAlbumExpanded();
    // The button follows the request only if it is visible with an album open, or hidden with none
    // open. In the other two cases it is already as it should be.
    if (IsHidden(m_spButtonChange) != bExpanded) Hide(m_spButtonChange, bHidden != FALSE);
    // A disabled button is one the data does not ask for, so it stays hidden even when the request
    // was to show it.
    if (!IsEnabled(m_spButtonChange)) Hide(m_spButtonChange, true);
  }
  // The arrows can come back only where a change button exists and is hidden.
  if (!m_spButtonChange || !IsHidden(m_spButtonChange))
    Hide(m_spPrevNextPanel, true);
  else
    Hide(m_spPrevNextPanel, bHidden != FALSE || m_nColumnMode == kColumnModeAlbumCoreTitle);
  if (m_bTitleSwapsWithAlbumPanel) Hide(m_spColumnTitle, bHidden != FALSE);
  // The total comes first, so that the next arrow is set against the new page count.
  UpdateTotalPages();
  UpdateCurrentPage(0);
}

void CColumnTitleControls::ShowTitle(BOOL bShow) { Hide(m_spTitleFrame, !bShow); }

// Remembers the answer as well as setting the button, because UpdateAlbumFlipButtons sets the
// button again from the flag.
void CColumnTitleControls::SetAlbumNextEnabled(BOOL bEnabled) {
  m_bAlbumNextEnabled = bEnabled != FALSE;
  Enable(m_spAlbumNextButton, m_bAlbumNextEnabled);
}

// Layout ---------------------------------------------------------------------

int CColumnTitleControls::GetTitleHeight() {
  if (!m_spTitleFrame) return 0;
  // A read would lay out the page above the holder; its placement keeps
  // the size set here, which is what the read would answer (a destroyed
  // holder answers nothing, as a read of it would).
  if (m_bTitleFrameAtSetSize && m_sizeTitleFrame.cx > 0 && m_sizeTitleFrame.cy > 0) {
    // The call is made only to see whether the holder still answers; the value of bHidden is not
    // used.
    BOOL bHidden = FALSE;
    return SUCCEEDED(m_spTitleFrame->GetHidden(&bHidden)) ? m_sizeTitleFrame.cy : 0;
  }
  SIZE sz{};
  m_spTitleFrame->GetSize(&sz);
  return sz.cy;
}

void CColumnTitleControls::SetTitleEnabled(BOOL bEnabled) {
  m_bTitleEnabled = bEnabled;
  if (m_spTitleFrame) m_spTitleFrame->SetEnabled(bEnabled);
}

// The seed layout reads the flag, so the title is laid out again at the same column count.
void CColumnTitleControls::SetSeedNarrow(BOOL bNarrow) {
  m_bSeedNarrow = bNarrow != FALSE;
  LayoutForColumnCount(m_nColumnCount);
}

// The frame takes the width of the columns at 200 each, and the root is 20 narrower. A column no
// higher than 300 leaves the title no height.
void CColumnTitleControls::UpdateTitleSize() {
  if (!m_spTitleFrame) return;
  const int width = m_nColumnCount * 200;
  const int h = m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnHeight() : 0;
  const int height = h > 357 ? 49 : (h > 300 ? h - 300 : 0);
  if (m_spTitleRoot) {
    m_spTitleRoot->SetAnchor(L"LEFTCENTER");
    m_spTitleRoot->SetSize(width - 20, height);
  }
  _SizeTitleFrame(width, height);
}

// The title's box while it is laid out: the content height H, the top and
// bottom margins T and B, the left margin L and the width W of the title
// root, and the holder's top margin M.
struct CColumnTitleControls::TitleBox {
  // With these defaults the holder is 28 + 0 + 15 = 43 high.
  int H = 28, T = 0, B = 15, L = 20, W = 0, M = 10;
};

// Lays the title out for a column count. The style's starting box is adjusted in the switch and
// put on the elements once at the end, so a case changes only the values that differ.
void CColumnTitleControls::LayoutForColumnCount(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  // Has to come before any refresh of the paging, which multiplies the cards per row by this row
  // count. The panel's flip for the same mode uses the same rule.
  if (m_nColumnMode == kColumnModeCycleRightExpand) m_nRowCount = nColumnCount >= 7 ? 3 : 2;
  TitleBox box = _TitleBoxForStyle(nColumnCount);
  const int rankWidth = nColumnCount == 5 ? 317 : 380;
  IPwElement* root = m_spTitleRoot;
  switch (m_nTitleStyle) {
    case 1:
      if (root) _LayoutSeedTitle(nColumnCount);
      break;
    case 2:
      if (m_nColumnMode == kColumnModeCycleRightExpand) box.T = 8, box.B = 12, box.M = 0;
      if (!m_vecTabButtons.empty() && m_spTitleFrame) _LayoutTabTitle(box);
      // The column count changes the cards per row, so the pages have to be counted again.
      RefreshPaging();
      break;
    case 3: box.H = 100; break;
    case 4:
      // The star tabs that fit, 160 wide each.
      box.L = 0, box.B = 0;
      // With 6 columns the width is 1200, so seven star tabs stay visible.
      ShowFirstChildren(m_spTabPanel, box.W / 160);
      break;
    case 5:
      _LayoutWeekTabs(nColumnCount, box);
      break;
    case 7:
      box.H = m_nColumnMode == kColumnModeAlbumAnnualCheck
                  ? 69
                  : (m_nColumnMode == kColumnModeAlbumCoreTitleGrid ? 75 : 77);
      RefreshPaging();
      box.W += 20;
      break;
    case 8:
      _LayoutAlbumTitle(nColumnCount, box);
      break;
    case 9:
      box.H = 49;
      if (root) root->SetSize(box.W - 20, 49);
      box.B = 0, box.T = 0, box.M = 0;
      RefreshPaging();
      break;
    case 10:
      box.H = 48;
      box.W = rankWidth;
      // The root stands box.L in: it takes the rest of the holder's width.
      if (root) root->SetSize(box.W - box.L, 48);
      box.B = 4, box.M = 0;
      break;
    case 12:
      box.B = 13;
      if (m_nColumnMode == kColumnModeGuessChaseTopFilter) box.M = 5;
      break;
    case 13:
      box.W = rankWidth;
      box.M = 0, box.L = 10;
      if (root) root->SetSize(box.W, box.H);
      break;
    default: break;
  }
  _ApplyTitleBox(box, nColumnCount);
}

// The box each title style starts from.
CColumnTitleControls::TitleBox CColumnTitleControls::_TitleBoxForStyle(int nColumnCount) const {
  TitleBox box;
  switch (m_nTitleStyle) {
    case 4: box.H = 92; break;
    case 5: box.H = 75; break;
    case 6: box.H = 74; break;
    case 11: box.H = 81; break;
    case 12: box.H = 26; break;
    case 13: box.H = 20, box.T = 10, box.B = 11; break;
    // These styles keep the defaults. A style not named here loses its bottom margin.
    case 1: case 2: case 3: case 7: case 8: case 9: case 10: break;
    default: box.B = 0; break;
  }
  box.W = nColumnCount * 200;
  // The first column of a page starts at the top without a gap. Some styles replace this margin
  // later.
  box.M = m_pColumnPanelCallBack && m_pColumnPanelCallBack->IsFirstColumnOfPage() ? 0 : 10;
  return box;
}

// Style 1, the seed column: its two rules and its panel one column narrower
// while the seed column is narrow.
void CColumnTitleControls::_LayoutSeedTitle(int nColumnCount) {
  IPwElement* root = m_spTitleRoot;
  // With 6 columns and a narrow seed column the count is 5: each rule becomes 440 wide and the
  // panel 1000.
  const int count = m_bSeedNarrow ? nColumnCount - 1 : nColumnCount;
  CComPtr<IPwElement> p1 = Find<IPwImageStatic>(root, L"imagepanel1");
  CComPtr<IPwElement> p2 = Find<IPwImageStatic>(root, L"imagepanel2");
  if (p1 && p2) {
    p1->SetSize(count * 100 - 60, 1);
    p2->SetSize(count * 100 - 60, 1);
  }
  if (CComPtr<IPwElement> panel1 = Find<IPwStackPanel>(root, L"panel1")) panel1->SetSize(count * 200, 45);
  Hide(Find<IPwStackPanel>(root, L"panel2"), !m_bSeedNarrow);
}

// Style 2: as many tabs as fit beside the title, the rest hidden.
void CColumnTitleControls::_LayoutTabTitle(TitleBox& box) {
  LONG titleWidth = Width(m_spColumnTitle);
  // A title that has not been measured yet is taken as 80 wide, so that the tabs do not run under
  // it.
  if (titleWidth == 0) titleWidth = 80;
  const LONG room = box.W - titleWidth - 111;
  LONG x = 0;
  LONG rowWidth = 0;
  int n = static_cast<int>(m_vecTabButtons.size());
  // The widths are read before any is set: one layout for all of them.
  std::vector<LONG> widths;
  widths.reserve(m_vecTabButtons.size());
  for (IPwElement* b : m_vecTabButtons) widths.push_back(Width(b));
  for (int i = 0; i < static_cast<int>(m_vecTabButtons.size()); ++i) {
    IPwElement* b = m_vecTabButtons[i];
    const LONG w = widths[i];
    // The first tab that does not fit ends the row, and its index becomes the first child to hide.
    // The test asks for 20 beyond the tab's width, while the position moves on by 10.
    if (x + w + 20 > room) {
      n = i;
      break;
    }
    x += w + 10;
    const LONG given = std::max<LONG>(w, 100);
    // A width from the caption would make the size only a bound.
    b->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
    b->SetSize(given, 28);
    rowWidth += given + 10;
  }
  if (CComPtr<IPwElement> spTabs = Find<IPwStackPanel>(m_spTitleFrame, L"ColumnTabPanel")) {
    ShowFirstChildren(spTabs, n);
    // The row is as wide as the tabs that fitted, at the widths they were
    // given, not the last tab's width times their count: tabs of other
    // widths would be cut or spaced out.
    spTabs->SetSize(rowWidth, box.H + 7);
  }
  box.B = 8;
}

// Style 5: seven day tabs across the width, the selected picture by the
// column count.
void CColumnTitleControls::_LayoutWeekTabs(int nColumnCount, const TitleBox& box) {
  CString pic;
  // The picture is named after the column count, so 6 columns use tab6_active.svg.
  pic.Format(L"@lumenkitres:VideoStorePanel\\tab%d_active.svg", nColumnCount);
  for (std::size_t i = 0; i < m_vecTabButtons.size() && i < 7; ++i) {
    CComQIPtr<IPwButton> b(m_vecTabButtons[i].p);
    if (!b) continue;
    CComPtr<IPwImageBrush> brush;
    if (SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush),
                                         reinterpret_cast<void**>(&brush))) &&
        brush) {
      brush->SetPath(pic);
      b->SetStateImage(PwButton_Pressed, brush);
      for (LONG s : {PwButton_Normal, PwButton_Hover, PwButton_Pressed}) b->SetCheckedStateImage(s, brush);
    }
    b->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
    // A seventh of the width less a gap of 10: at 1200 each tab is 161 wide. The automatic width
    // is turned off first so that this size counts.
    b->SetSize(box.W / 7 - 10, 38);
  }
  if (m_spTitleRoot) m_spTitleRoot->SetSize(box.W, box.H);
}

// Style 8: the album titles; the album player's is lower, with its subtitle.
void CColumnTitleControls::_LayoutAlbumTitle(int nColumnCount, TitleBox& box) {
  if (m_nColumnMode == kColumnModeAlbumPlayer) {
    box.H = 50;
    Hide(m_spColumnSubTitle, false);
    if (m_spLeftVerPanel) {
      m_spLeftVerPanel->SetSize(0, 50);
      m_spLeftVerPanel->SetMargin(0, 0, 120, 0);
    }
  }
  // Needed before the arrows are decided below, as it works out the total and the page size they
  // compare.
  RefreshPaging();
  if (m_spColumnTitle) {
    static const int kMax[] = {580, 780, 980, 980, 980};
    // The table covers 4 to 8 columns, with the index being the count less 4. The range test keeps
    // other counts from reading outside it.
    const int maxWidth = nColumnCount >= 4 && nColumnCount <= 8 ? kMax[nColumnCount - 4] : 0;
    m_spColumnTitle->SetSizePair(maxWidth, 0);
  }
  if (!m_bSecondLine && m_bEnablePageTurn) {
    // The same rule as in UpdateTitleTexts, applied again because the page size has changed with
    // the columns.
    m_bFlipPanelShown = m_nTotalCount > m_nPageSize;
    Hide(m_spPrevNextPanel, !m_bFlipPanelShown);
  }
}

// The box onto the holder, the title root, the broadcast strips and the subtitle.
void CColumnTitleControls::_ApplyTitleBox(const TitleBox& box, int nColumnCount) {
  // The full column width is used here rather than box.W, which some styles narrow or widen for
  // the holder alone.
  const int W0 = nColumnCount * 200;
  // The broadcast text gets what the title leaves: 1200 less a title of 200 and 282 gives 718. A
  // long title makes it 0, not negative.
  if (m_spColumnTitleBroad1) m_spColumnTitleBroad1->SetSizePair(std::max<LONG>(0, W0 - Width(m_spColumnTitle) - 282), 0);
  if (m_spColumnTitleBroad2)
    m_spColumnTitleBroad2->SetSizePair(std::max<LONG>(0, W0 - Width(m_spColumnTitle2) - 282), 0);
  if (m_spTitleFrame) {
    // The holder's height is the sum of content and margins. Going through _SizeTitleFrame keeps
    // the remembered size, which GetTitleHeight answers from, in step.
    _SizeTitleFrame(box.W, box.T + box.B + box.H);
    m_spTitleFrame->SetMargin(0, box.M, 0, 0);
  }
  if (m_spTitleRoot) m_spTitleRoot->SetMargin(box.L, box.T, 0, box.B);
  // Below a box width of just over 200 the subtitle keeps the bound it had.
  if (m_spColumnSubTitle && box.W - 100 > 100) m_spColumnSubTitle->SetSizePair(box.W - 100, 0);
}
