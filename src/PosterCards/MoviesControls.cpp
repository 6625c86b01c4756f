/*
 * Shows one page of a column's item list as a grid of poster cards borrowed from a shared pool.
 * Create builds the panels and hands over to ResetChannelList, which stores the list, shows the
 * empty panel or computes the sizes, and runs ResetMovieTemplatePass; the pass binds the cards
 * through _BindCard and ends in the layout of the template kind. Slot i of m_vecMovieTemplates
 * shows the item at m_lOffsetIndex + i, so paging moves the offset and binds again. A pass and a
 * recycle both need the information provider, which is why Destroy returns the cards before it
 * clears the provider.
 */
#include "PosterCards/MoviesControls.h"
#include "com/ModuleNames.h"
#include "ChannelData/ColumnModes.h"

#include <algorithm>
#include <new>

#include "com/WinFormat.h"
#include "mivobase/MivoBase.h"
#include "dromel/DromelDataManager.h"
#include "Reports/ReportUserAction.h"
#include "PosterCards/TemplateSize.h"
#include "keylo/LoginService.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/MovieTemplate.h"
#include "PosterCards/UIUpdataEmptyBigPanel.h"
#include "PosterCards/UIUpdataEmptySmallPanel.h"
#include "PosterCards/UIVideoEmptyPanel.h"
#include "PosterCards/UIVideoEmptyPanel_nba_match_list.h"
#include "StoreCore/VideoStorePanelLog.h"

// The macro passes szFunction twice, the second time as the first format argument. A format
// therefore has to start with its own %s: "[%s]lChildCnt=%d" takes the function name and then the
// count.
#define MC_LOG(szFunction, szFormat, ...)                                                                           \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/MoviesControls", __LINE__, szFunction, \
                    szFormat, szFunction, ##__VA_ARGS__)

namespace {

// A made text, as "[function]text".
void McLogText(LPCWSTR szFunction, const std::wstring& strText, int nLevel = 1) {
  const std::wstring text = fmt::format(L"[{}]{}", szFunction, strText);
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, nLevel, "VideoStorePanel/MoviesControls", __LINE__,
                       szFunction, text.c_str());
}

constexpr LONG kEventClick = 4099;
constexpr LONG kEventWatchMore = 4105;

// Tables by layout column count 4 to 8; other counts read 0.
int ByColumns(const int (&table)[5], int n) { return n >= 4 && n <= 8 ? table[n - 4] : 0; }
// Entry 0 stands for four columns. With 6 columns mode 82 reads entry 2 of both tables: cards 400
// wide, 3 in a row. Width and per-row tables of a mode belong together and have to be changed
// together.
constexpr int kMode82Width[5] = {400, 333, 400, 350, 400};
constexpr int kMode82PerRow[5] = {2, 3, 3, 4, 4};
constexpr int kMode38Width[5] = {246, 313, 280, 330, 380};
constexpr int kMode36Width[5] = {380, 312, 380, 446, 512};
constexpr int kMode39Width[5] = {380, 314, 380, 446, 380};
constexpr int kMode39Height[5] = {80, 80, 100, 100, 100};
constexpr int kMode74PerRow[5] = {1, 2, 2, 3, 4};
constexpr int kMode74Height[5] = {179, 179, 197, 197, 197};

// Zero columns gives 572 and 1 to 3 the four-column width; a count above 8 or below 0 gives 0
// through ByColumns.
int Mode38Width(int n) {
  if (n == 0) return 572;
  if (n >= 1 && n <= 3) return 246;
  return ByColumns(kMode38Width, n);
}
int Mode36Width(int n) { return n >= 1 && n <= 3 ? 380 : ByColumns(kMode36Width, n); }
// Both _ResizeGrid and EnableNextPageButton use this, so the row length on screen and the one used
// for paging agree. Outside 4 to 8 columns the caller's value stays.
int Mode39PerRow(int n, int nDefault) {
  if (n == 4) return 2;
  if (n >= 5 && n <= 7) return 3;
  if (n == 8) return 4;
  return nDefault;
}

// Answers an empty pointer on any failure, so callers have to test the result. A null parent makes
// a detached element that must be added to a panel later.
CComPtr<IPwElement> MakeElement(REFIID kind, IPwElement* pParent, LPCWSTR szName) {
  CComPtr<IPwElement> sp;
  if (FAILED(Util::Pw::CreateObject(kind, __uuidof(IPwElement), &sp)) || !sp) return {};
  if (FAILED(sp->Create(pParent, nullptr))) return {};
  if (szName) sp->SetName(szName);
  return sp;
}

// Takes the element out of its parent before letting go of the reference, because the parent's
// child list would otherwise still hold it. An empty pointer is accepted, so a second call does
// nothing.
void RemoveElement(CComPtr<IPwElement>& sp) {
  if (!sp) return;
  CComPtr<IPwElement> spParent;
  if (SUCCEEDED(sp->GetParent(&spParent)) && spParent) spParent->RemoveChild(sp);
  sp.Release();
}


}  // namespace

CMoviesControls::CMoviesControls() : m_eventHelper(this) {}

CMoviesControls::~CMoviesControls() {
  // Runs before the layout objects are dropped, so the roots they built have left the element tree
  // by then. Destroy may have run earlier; it then meets empty pointers and an empty card vector.
  Destroy();
  m_spSmallUpdateLayout.reset();
  m_spBigUpdateLayout.reset();
}

LONG CMoviesControls::_Count() const { return m_spMoviesList ? m_spMoviesList->GetChildCount() : 0; }

// Callers also ask for the slot behind the last item, the place of the show-more tile, and take an
// empty pointer as a slot without item.
CComPtr<IRkData> CMoviesControls::_ItemAt(LONG lIndex) const {
  CComPtr<IRkData> sp;
  if (m_spMoviesList && lIndex >= 0) m_spMoviesList->GetChildAt(static_cast<int>(lIndex), &sp);
  return sp;
}

bool CMoviesControls::_IsLoggedIn() {
  // One process-wide login object, tried again while it is missing.
  static CComPtr<IMivoLoginService> s_spLogin;
  if (!s_spLogin)
    FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL, __uuidof(IMivoLoginService),
                         reinterpret_cast<void**>(&s_spLogin.p));
  LONG state = 0;
  // A login object that can't be made and a failed query both count as logged out.
  if (!s_spLogin || FAILED(s_spLogin->GetLoginState(&state))) return false;
  return state == 3;
}

bool CMoviesControls::_HasPageContext() const {
  if (!m_spMoviesList) return false;
  CComBSTR bstr;
  m_spMoviesList->GetString(L"strPageContext", &bstr);
  return bstr.Length() > 0;
}

// Empty also means that the offset has reached the end of the list. A list with a page context
// needs one item more while logged out: at offset 0 a single item counts as empty (1 <= 0 + 1) and
// two do not, whereas a logged-in user sees the single item.
bool CMoviesControls::_IsEmpty(LONG lCount) {
  if (!m_spMoviesList || lCount == 0 || lCount <= m_lOffsetIndex) return true;
  return _HasPageContext() && !_IsLoggedIn() && lCount <= m_lOffsetIndex + 1;
}

// Returns what ResetChannelList returns, so FALSE can mean an empty list on a frame that was built
// completely, as well as a failed creation.
BOOL CMoviesControls::Create(IPwElement* pParent, IRkData* pList, int emMode, int nRow, int nReservedColumn,
                             int nLayoutColumn, LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                             IColumnPanelInformationProvider* pProvider, LONG lOffsetIndex, BOOL bShowInfoLine,
                             IColumnPanelCallBack* pColumnCallBack, CString strMore, BOOL bExtraColumns,
                             int nColumnMode, BOOL bShowPageButton) {
  if (!CJtPwFrame::Create(pParent, RECT{})) return FALSE;
  IPwElement* pFrame = GetElement();
  // The update bracket and the slot set below are closed on both later exits; a new early return
  // in between has to close them too.
  pFrame->BeginUpdate();
  pFrame->SetSlot(PwSlot::PropertyBracket172, PwSlotValue::MakeInt(1));
  pFrame->SetAnchor(L"TOPLEFT");
  m_spParent = pParent;
  m_emMode = emMode;
  m_nRow = nRow;
  m_nColumnMode = nColumnMode;
  m_nLayoutColumn = nLayoutColumn;
  m_nReservedColumn = nReservedColumn;
  // The page width starts from 8 columns: 2 reserved ones leave 6, while the big-movie mode
  // ignores the reservation.
  m_nPageColumn = nColumnMode == kColumnModeBigMovie ? 8 : 8 - nReservedColumn;
  if (bExtraColumns) {
    // Changes the two column counts just set, so it has to stay behind them. From here the member,
    // not the parameter, holds the real column count.
    m_bExtraColumns = bExtraColumns;
    m_nLayoutColumn += 2;
    m_nPageColumn = 2;
  }
  m_lColumnIndex = lColumnIndex;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  // The offset is an index into the list and is kept at 0 or above.
  m_lOffsetIndex = lOffsetIndex > -1 ? lOffsetIndex : 0;
  m_bShowInfoLine = bShowInfoLine;
  m_strMore = strMore;
  m_spMoviesList = pList;
  m_bShowPageButton = bShowPageButton;
  // The mode indexes the size table, so it is checked first; a mode outside the table leaves the
  // card size as it was.
  if (emMode >= 0 && emMode < kTemplateTypeCount) {
    m_nCardWidth = g_szTemplateSize[emMode].cx;
    m_nCardHeight = g_szTemplateSize[emMode].cy;
  }

  m_spStackPanel = MakeElement(__uuidof(IPwStackPanel), pFrame, L"m_spStackPanel");
  // Made without a parent on purpose: it joins the stack panel near the end of Create, after the
  // info line, and so stands below it.
  m_spMoviesStackPanel = MakeElement(__uuidof(IPwStackPanel), nullptr, L"m_spMoviesStackPanel");
  if (!m_spStackPanel || !m_spMoviesStackPanel) {
    pFrame->SetSlot(PwSlot::PropertyBracket172, PwSlotValue::MakeInt(0));
    pFrame->EndUpdate();
    return FALSE;
  }
  m_spStackPanel->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
  if (CComQIPtr<IPwStackPanel> sp{m_spStackPanel.p}) sp->SetOrientation(0);
  CComQIPtr<IPwStackPanel> spCards(m_spMoviesStackPanel.p);
  if (spCards) spCards->SetOrientation(3);
  m_spMoviesStackPanel->SetMargin(0, 0, 0, 0);
  if (emMode == kTemplateNewAddTextRank || emMode == kTemplateNewAddPictureRank) {
    if (spCards) spCards->SetOrientation(2);
    SetBackgroundColor(0xFF1F1F1F);
    pFrame->SetMargin(20, 0, 0, 0);
  }
  if (nColumnMode == kColumnModeDarkHori || nColumnMode == kColumnModeDarkVert) pFrame->SetMargin(0, 10, 0, 0);
  if (emMode == kTemplateTopRightMovie || emMode == kTemplateTopRightRanking || emMode == kTemplateTopRightMovieLabel ||
      emMode == kTemplateExpandAlbumMovie || emMode == kTemplateCycleRightRetract)
    m_spMoviesStackPanel->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
  // Kept as a flag because _BindCard and CreateMoviesTemplate treat album cards differently on
  // each use.
  m_bAlbum = emMode == kTemplateExpandAlbumMovie;
  if (emMode == kTemplateTopRightMovie && pParent) {
    // This button belongs to the parent's tree and is looked up, not made. It stays hidden until
    // _ResizeTopRightList finds more items than rows, and Destroy takes it out of the parent.
    pParent->FindChild(L"WatchMore", &m_spWatchMore);
    if (m_spWatchMore) {
      m_spWatchMore->SetHidden(TRUE);
      m_eventHelper.AddEventListener(m_spWatchMore, kEventWatchMore, &CMoviesControls::OnWatchMoreClick);
    }
  }

  if (bShowPageButton) {
    // The button style comes from the column's own template mode as its callback reports it, not
    // from the nColumnMode argument; without a callback the normal style is used.
    const bool bVec = pColumnCallBack && pColumnCallBack->GetColumnTemplateMode() == kColumnModeScheduleVert;
    m_spPrevButton = MakeElement(__uuidof(IPwButton), pFrame, nullptr);
    m_spNextButton = MakeElement(__uuidof(IPwButton), pFrame, nullptr);
    if (m_spPrevButton) {
      m_spPrevButton->SetStyle(bVec ? L"PrevButtonVec" : L"PrevButton");
      m_spPrevButton->SetAnchor(L"LEFTCENTER");
      m_spPrevButton->SetMargin(20, -50, 0, 0);
      m_spPrevButton->SetCursor(L"hand");
      m_eventHelper.AddEventListener(m_spPrevButton, kEventClick, &CMoviesControls::OnPrevClick);
    }
    if (m_spNextButton) {
      m_spNextButton->SetStyle(bVec ? L"NextButtonVec" : L"NextButton");
      m_spNextButton->SetAnchor(L"RIGHTCENTER");
      m_spNextButton->SetMargin(0, -50, 0, 0);
      m_spNextButton->SetCursor(L"hand");
      m_eventHelper.AddEventListener(m_spNextButton, kEventClick, &CMoviesControls::OnNextClick);
    }
  }
  if (bShowInfoLine) {
    // The picture service is needed for the info icon alone, so grids without an info line never
    // load it.
    if (!m_spPicManager)
      FileCoCreateInstance(kDromelModuleName, CLSID_PicDownloadService, nullptr, CLSCTX_ALL,
                           __uuidof(IPicDownloadService), reinterpret_cast<void**>(&m_spPicManager.p));
    m_spInfoLine = MakeElement(__uuidof(IPwStackPanel), m_spStackPanel, nullptr);
    if (m_spInfoLine) {
      if (CComQIPtr<IPwStackPanel> sp{m_spInfoLine.p}) sp->SetOrientation(1);
      m_spInfoLine->SetMargin(0, 10, 0, 0);
      m_spInfoLine->SetSize(250, 20);
      m_spInfoIcon = MakeElement(__uuidof(IPwImageStatic), m_spInfoLine, nullptr);
      m_spInfoText = MakeElement(__uuidof(IPwStatic), m_spInfoLine, nullptr);
      // The icon and the name take their natural size, the name at most 200 x 20.
      if (m_spInfoIcon) {
        m_spInfoIcon->SetMargin(20, 0, 0, 0);
        m_spInfoIcon->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
        m_spInfoIcon->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
        m_spInfoIcon->SetSlot(PwSlot::ImageInt284, PwSlotValue::MakeInt(4));
        m_spInfoIcon->SetAnchor(L"LEFTCENTER");
      }
      if (m_spInfoText) {
        m_spInfoText->SetMargin(10, 0, 0, 0);
        m_spInfoText->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
        m_spInfoText->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
        m_spInfoText->SetSizePair(200, 20);
        if (CComQIPtr<IPwStatic> sp{m_spInfoText.p}) sp->SetTextColor(0xFFAAAAAA);
      }
    }
    // With the info line the card panel starts at 10 + 20 + 15 = 45: the line's top margin, its
    // height and this margin. _ResizeGrid adds the same 45 to the frame height, so the numbers
    // have to change together.
    m_spMoviesStackPanel->SetMargin(0, 15, 0, 0);
  }
  m_spStackPanel->AddChild(m_spMoviesStackPanel, -1);
  m_spCenterFrame = MakeElement(__uuidof(IPwFrame), pFrame, nullptr);
  if (m_spCenterFrame) m_spCenterFrame->SetAnchor(L"CENTER");
  pFrame->SetSlot(PwSlot::PropertyBracket172, PwSlotValue::MakeInt(0));
  pFrame->EndUpdate();
  // Passes the member m_nLayoutColumn, because the parameter lacks the two extra columns and would
  // undo them. The offset of -1 keeps the one stored above.
  return ResetChannelList(pList, lColumnIndex, -1, pPageCallBack, pColumnCallBack, pProvider, nColumnMode,
                          m_nLayoutColumn, m_strMore, nRow);
}

// Replaces the list and the settings and shows the result. An lOffsetIndex of -1 means keep the
// current offset; any other negative value becomes 0. Returns FALSE without a card panel or with
// nothing to show.
BOOL CMoviesControls::ResetChannelList(IRkData* pList, LONG lColumnIndex, LONG lOffsetIndex,
                                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                       IColumnPanelInformationProvider* pProvider, int nColumnMode,
                                       int nLayoutColumn, CString strMore, int nRow) {
  // Set before the first exit, since RecycleMovieTemplate and the pass below give up without a
  // provider.
  SetColumnPanelInfomationProvider(pProvider);
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  m_nColumnMode = nColumnMode;
  m_nLayoutColumn = nLayoutColumn;
  m_strMore = strMore;
  m_nRow = nRow;
  if (lOffsetIndex != -1) m_lOffsetIndex = lOffsetIndex > 0 ? lOffsetIndex : 0;
  m_lColumnIndex = lColumnIndex;
  if (!m_spMoviesStackPanel) return FALSE;
  m_spMoviesList = pList;
  const LONG lCount = _Count();
  if (!m_spMoviesList) McLogText(L"CMoviesControls::ResetChannelList", L"m_spMoviesList is mepty");
  if (_IsEmpty(lCount)) {
    MC_LOG(L"CMoviesControls::ResetChannelList", L"[%s]lChildCnt=%d m_lOffsetIndex=%d",
               static_cast<int>(lCount), static_cast<int>(m_lOffsetIndex));
    ShowEmptyPanel(TRUE);
    // The cards go back to the pool while the grid has nothing to show; the next list fetches
    // cards again.
    RecycleMovieTemplate();
    return FALSE;
  }
  ShowEmptyPanel(FALSE);
  // A column that is being created ahead of time stops here: the list is stored but no card is
  // fetched or sized, so the cards have to come from a later reset.
  if (m_pColumnCallBack && m_pColumnCallBack->IsPreCreate()) {
    MC_LOG(L"CMoviesControls::ResetChannelList", L"[%s]preCreate");
    return TRUE;
  }
  if (m_bShowInfoLine && m_spInfoIcon && m_spInfoText && m_spMoviesList) {
    CComBSTR bstrName, bstrUrl;
    m_spMoviesList->GetString(L"strName", &bstrName);
    m_spMoviesList->GetString(L"strControlPicUrl", &bstrUrl);
    if (CComQIPtr<IPwFrame> sp{m_spInfoText.p}) sp->SetText(bstrName.m_str ? bstrName.m_str : L"");
    const CString strUrl(bstrUrl.m_str ? bstrUrl.m_str : L"");
    // The retry allowance belongs to an address. Setting the same address again does not renew it,
    // so a dead picture is not tried once more at each reset.
    if (strUrl != m_strInfoIconUrl) m_nInfoIconRetry = 0;
    // Stored before the request, because OnGetPicDataFinished drops answers whose address differs
    // from this one.
    m_strInfoIconUrl = strUrl;
    if (!strUrl.IsEmpty()) _RequestInfoIcon(strUrl);
  }
  // Only the sizes here: the binding pass lays the cards out.
  if (m_emMode == kTemplateNewAddTextRank || m_emMode == kTemplateNewAddPictureRank) {
    // The resize steps also set m_nLayoutColumn and m_nRow, from which the pass derives the number
    // of cards. They have to run before it, and the choice here has to match the choice of layout
    // at the end of the pass.
    _ResizeNewAddRank(m_nLayoutColumn);
  } else if (m_emMode == kTemplateCycleRightRetract) {
    _ResizeCycleRightList(m_nLayoutColumn);
  } else if (m_emMode == kTemplateTopRightMovie || m_emMode == kTemplateTopRightRanking ||
             m_emMode == kTemplateTopRightMovieLabel) {
    _ResizeTopRightList(m_nRow);
  } else {
    _ResizeGrid(m_nLayoutColumn);
  }
  // Asked after the resize, so that the test sees the new size of the frame. Without a provider
  // the last known state stays.
  if (m_pColumnPanelInfomationProvider) m_bVisible = IsElementInVisibleArea(GetElement());
  // Forced, so that cards showing the same item objects are filled again as well. A grid out of
  // sight only marks its cards for that.
  ResetMovieTemplatePass(TRUE, TRUE, FALSE, 0);
  return TRUE;
}

// Sets the panel and frame sizes and returns the number of cards in a row. perRow first counts
// poster columns of 200, a 180 card and its 20 gap, and becomes a card count further down: cards
// 380 wide span two columns, so 6 columns hold 3 of them and the width is 400 * 3 = 1200.
int CMoviesControls::_ResizeGrid(int n) {
  if (m_emMode == kTemplateTopRightMovie || m_emMode == kTemplateTopRightRanking ||
      m_emMode == kTemplateTopRightMovieLabel || !m_spMoviesList)
    return 0;
  m_nLayoutColumn = n;
  int perRow = n - m_nReservedColumn;
  const LONG lCount = _Count();
  // The page buttons, the update panel and the show-more slot work with this stored count, so it
  // has to be refreshed before they are.
  m_lChildCount = lCount;
  const bool bLoggedIn = _IsLoggedIn();
  const bool bNarrow = (bLoggedIn && lCount > m_lOffsetIndex) ||
                       (_HasPageContext() && !bLoggedIn && lCount > m_lOffsetIndex + 1);
  if (bNarrow && m_nRow > 1) {
    const LONG remaining = lCount - m_lOffsetIndex;
    if (m_nRow * perRow > remaining) {
      // Narrows a grid that its items can't fill. With 2 rows of 6 and 9 items left, 3 places are
      // free and the row shrinks by 3 / 2 = 1 to 5. With 3 rows of 4 and 4 items left it would
      // shrink by 4 to nothing, and the lower bound of (4 + 2) / 3 = 2 takes over.
      perRow -= static_cast<int>((m_nRow * perRow - remaining) / 2);
      // Never below what the remaining items need on the grid's rows.
      const int nAtLeast = std::max<int>(1, static_cast<int>((remaining + m_nRow - 1) / m_nRow));
      perRow = std::max(perRow, nAtLeast);
    }
  }
  // A column with title pages keeps its full width: this undoes both the narrowing and the
  // reserved columns. The modes below may still replace the value.
  if (m_pColumnCallBack && m_pColumnCallBack->HasTitlePages()) perRow = n;
  // These modes fix their own card sizes and row lengths, and modes 39 and 74 also overwrite
  // m_nRow, which the pass then uses for its page size.
  switch (m_nColumnMode) {
    case 82:
      m_nCardWidth = ByColumns(kMode82Width, n);
      perRow = ByColumns(kMode82PerRow, n);
      m_nCardHeight = 220;
      break;
    case 38:
      m_nCardWidth = Mode38Width(n);
      perRow = n > 5 ? 4 : 3;
      break;
    case 36:
    case 62:
      m_nCardWidth = Mode36Width(n);
      perRow = n > 4 ? 3 : 2;
      break;
    case 39:
      m_nCardWidth = ByColumns(kMode39Width, n);
      m_nCardHeight = ByColumns(kMode39Height, n);
      perRow = Mode39PerRow(n, perRow);
      m_nRow = n >= 7 ? 3 : 2;
      break;
    case 74:
      m_nRow = 2;
      m_nCardWidth = 180;
      perRow = ByColumns(kMode74PerRow, n);
      m_nCardHeight = ByColumns(kMode74Height, n);
      break;
    default:
      break;
  }
  // The number of poster columns a card covers, rounded down: 180 gives 1 and 380 gives 2. A card
  // narrower than 180 gives 0, which must not become a divisor, so the column count is used
  // instead.
  const int span = (m_nCardWidth + 20) / 200;
  int cardsPerRow = span >= 1 ? perRow / span : n;
  const int m = m_nColumnMode;
  // In these modes perRow already counts cards, so dividing it by the span would shorten the rows
  // twice.
  if (m == 36 || m == 38 || m == 39 || m == 62 || m == 82) cardsPerRow = perRow;
  if (m == 37) cardsPerRow = n;
  const int cx = m == 82 ? m_nCardWidth * cardsPerRow : (m_nCardWidth + 20) * cardsPerRow;
  // Rows are 19 apart, with no gap after the last: two rows of 300 take 319 * 2 - 19 = 619. Layout
  // gives the cards of later rows the same 19 as top margin.
  int cy = (m_nCardHeight + 19) * m_nRow - 19;
  // Mode 74 has wider row gaps, 24 with 4 or 5 columns and 44 otherwise. Five columns give (179 +
  // 24) * 2 - 24 = 382. Layout repeats these gaps and has to follow a change.
  if (m == 74) cy = (n == 4 || n == 5) ? (m_nCardHeight + 24) * m_nRow - 24 : (m_nCardHeight + 44) * m_nRow - 44;
  m_spMoviesStackPanel->SetSize(cx, cy);
  // The 45 is the room of the info line, as set up in Create.
  SetSize(cx, m_bShowInfoLine ? cy + 45 : cy);
  return cardsPerRow;
}

// Sizes the grid and gives each card its margins, then refreshes the page buttons. Returns the
// cards in a row, or the item count for a rank list, whose single row holds them all.
int CMoviesControls::Layout(int n) {
  // A rank list keeps its own size and card places; the poster-row sizes
  // would give it one row of the column's width.
  const bool bRankList = m_emMode == kTemplateNewAddTextRank || m_emMode == kTemplateNewAddPictureRank;
  if (bRankList) LayoutNewAddRank(n);
  const int cardsPerRow = bRankList ? m_nLayoutColumn : _ResizeGrid(n);
  // Used by modes 26 and 27 to spread 180-wide cards. Six cards give (1200 - 20 - 1080 - 28) / 5 =
  // 14. A single card has no neighbour and must not reach the division.
  const int gap = cardsPerRow > 1 ? (200 * cardsPerRow - 20 - 180 * cardsPerRow - 28) / (cardsPerRow - 1) : 0;
  const int m = m_nColumnMode;
  int k = 0;
  if (!bRankList) {
    // k counts the cards that are not hidden, so a hidden card takes no place and the next visible
    // one decides by its real position whether it stands in the first row.
    for (const auto& spCard : m_vecMovieTemplates) {
      if (!spCard->IsHidden()) {
        RECT rc{20, k >= cardsPerRow ? 19 : 0, 0, 0};
        if (m == 26 || m == 27) {
          rc = RECT{k == 0 ? 14 : gap, 0, 0, 0};
        } else if (m == 74) {
          const int nTop = (n == 4 || n == 5) ? 24 : 44;
          rc = RECT{20, k >= cardsPerRow ? nTop : 0, 0, 0};
        } else if (m == 82) {
          rc = RECT{0, 0, 0, 0};
        }
        spCard->SetRect(rc);
        ++k;
      }
      if (m == 38) {
        spCard->SetSize(Mode38Width(n), m_nCardHeight);
      } else if (m == 36 || m == 62) {
        spCard->SetSize(Mode36Width(n), m_nCardHeight);
      } else if (m == 82) {
        spCard->SetSize(ByColumns(kMode82Width, n), 220);
      } else if (m == 74) {
        spCard->ApplyShortToLongStyle(n);
      }
    }
  }
  if (m_bShowPageButton) {
    if (!m_vecMovieTemplates.empty() && m_spMoviesList)
      _ShowUpdatePanel(m_lOffsetIndex + m_nLayoutColumn > m_lChildCount, TRUE);
    _UpdatePageButtons();
  }
  return cardsPerRow;
}

// Next disappears as soon as the page reaches the end, at equality already: offset 6 with 6
// columns and 12 items hides it. The update panel uses a strict comparison, so this exactly filled
// page shows neither.
void CMoviesControls::_UpdatePageButtons() {
  if (m_spPrevButton) m_spPrevButton->SetHidden(m_lOffsetIndex == 0);
  if (m_spNextButton) m_spNextButton->SetHidden(m_lOffsetIndex + m_nLayoutColumn >= m_lChildCount);
}

// The panel is built at its first show and afterwards just hidden and shown, so the reload
// listener is added once.
void CMoviesControls::ShowEmptyPanel(BOOL bShow) {
  m_bEmptyShown = bShow;
  if (bShow && !m_spEmptyPanel && GetElement()) {
    std::shared_ptr<lx_meta::pw::UIElement> spLayout;
    if (m_nColumnMode == kColumnModeGameMatch)
      spLayout = lx_meta::pw::MakeUIElement<ui::UIVideoEmptyPanel_nba_match_list>();
    else spLayout = lx_meta::pw::MakeUIElement<ui::UIVideoEmptyPanel>();
    // A partly built panel keeps its root; only a missing root leaves it for the next show.
    if (spLayout) {
      // Only the root element is kept. The layout object that built it goes away at the end of
      // this block, unlike those of the update panels, which are members.
      spLayout->Create(GetElement());
      m_spEmptyPanel = spLayout->GetRoot();
    }
    if (m_spEmptyPanel) {
      m_spEmptyPanel->FindChild(L"btnReload", &m_spReloadButton);
      if (m_spReloadButton)
        m_eventHelper.AddEventListener(m_spReloadButton, kEventClick, &CMoviesControls::OnReloadClick);
    }
  }
  if (!m_spEmptyPanel) return;
  m_spEmptyPanel->SetHidden(!bShow);
  // ResetChannelList and the pass return before their own layout when the list is empty, so the
  // frame gets its size here.
  if (bShow) Layout(m_nLayoutColumn);
}

void CMoviesControls::OnReloadClick(IRkData*) {
  if (m_lColumnIndex >= 0 && m_pChannelPageCallBack)
    m_pChannelPageCallBack->ReloadColumnByIndex(static_cast<int>(m_lColumnIndex));
}

// Fills the free places of a partly filled page with an update panel, big or small by the space
// left. With 6 columns, 180 cards and 4 items remaining, 800 are used and 400 free, which takes
// the big panel; 5 items leave 200 for the small one. When showing, the width decides and the
// bSmall passed in is overruled; it matters for hiding.
void CMoviesControls::_ShowUpdatePanel(BOOL bShow, BOOL bSmall) {
  const LONG lCount = _Count();
  const LONG lRemaining = lCount > m_lOffsetIndex ? lCount - m_lOffsetIndex : m_lOffsetIndex - lCount;
  const LONG lFilled = std::min<LONG>(m_nLayoutColumn, lRemaining);
  const LONG lCell = m_nCardWidth + 20;
  const LONG cxFree = lCell * (m_nLayoutColumn - lFilled);
  const LONG cxUsed = lCell * lFilled;
  const LONG cyFree = static_cast<LONG>(m_nCardHeight + 20) * m_nRow;
  if (bShow && m_spCenterFrame) {
    m_spCenterFrame->SetHidden(FALSE);
    m_spCenterFrame->SetSize(cxFree, cyFree);
    m_spCenterFrame->SetMargin(cxUsed, 0, 0, 0);
    // Less than one 200 cell is free, as on a full page, so the frame is hidden altogether.
    if (cxFree < 200) {
      m_spCenterFrame->SetHidden(TRUE);
      bSmall = TRUE;
    } else {
      bSmall = cxFree < 400;
    }
    // Each panel is built when its size is first needed and then kept, so resizing between the two
    // does not build them again.
    if (!bSmall && !m_spBigUpdatePanel) {
      m_spBigUpdateLayout = lx_meta::pw::MakeUIElement<ui::UIUpdataEmptyBigPanel>();
      if (m_spBigUpdateLayout) {
        m_spBigUpdateLayout->Create(m_spCenterFrame);
        m_spBigUpdatePanel = m_spBigUpdateLayout->GetRoot();
      }
    } else if (bSmall && !m_spSmallUpdatePanel) {
      m_spSmallUpdateLayout = lx_meta::pw::MakeUIElement<ui::UIUpdataEmptySmallPanel>();
      if (m_spSmallUpdateLayout) {
        m_spSmallUpdateLayout->Create(m_spCenterFrame);
        m_spSmallUpdatePanel = m_spSmallUpdateLayout->GetRoot();
      }
    }
  } else if (!bShow && m_spCenterFrame) {
    // Hiding the frame is what takes the panels off the screen; they are its children, so their
    // own hidden flags below do not bring them back.
    m_spCenterFrame->SetHidden(TRUE);
  }
  if (m_spBigUpdatePanel && !bSmall) {
    m_spBigUpdatePanel->SetHidden(!bShow);
    // The two panels share the frame, so showing one has to hide the other.
    if (m_spSmallUpdatePanel) m_spSmallUpdatePanel->SetHidden(bShow);
    m_spBigUpdatePanel->SetSize(cxFree, cyFree);
  } else if (m_spSmallUpdatePanel && bSmall) {
    m_spSmallUpdatePanel->SetHidden(!bShow);
    if (m_spBigUpdatePanel) m_spBigUpdatePanel->SetHidden(bShow);
    m_spSmallUpdatePanel->SetSize(cxFree, cyFree);
  }
}

// Binds the cards of the current page, returns surplus ones, and lays the grid out. Returns TRUE
// when a layout ran. A grid out of sight binds nothing unless bLayoutWhileHidden is set.
BOOL CMoviesControls::ResetMovieTemplatePass(BOOL bResetReuse, BOOL bForce, BOOL bLayoutWhileHidden, int) {
  if (!m_pColumnPanelInfomationProvider) {
    McLogText(L"CMoviesControls::ResetMovieTemplate", L"m_pColumnPanelInfomationProvider is nullptr", 2);
    return FALSE;
  }
  if (!m_spMoviesList) {
    McLogText(L"CMoviesControls::ResetMovieTemplate", L"m_spMoviesList is nullptr", 2);
    return FALSE;
  }
  // The manager may be gone. Cards are then created instead of fetched, and surplus ones are
  // simply released.
  std::shared_ptr<CMovieTemplateManager> spManager = GetMovieTemplateManager().lock();
  const LONG lCount = _Count();
  if (_IsEmpty(lCount)) {
    MC_LOG(L"CMoviesControls::ResetMovieTemplate", L"[%s] lRealDataChildCount=%d m_lOffsetIndex=%d",
               static_cast<int>(lCount), static_cast<int>(m_lOffsetIndex));
    ShowEmptyPanel(TRUE);
    RecycleMovieTemplate();
    return FALSE;
  }
  ShowEmptyPanel(FALSE);
  // The show-more tile takes one slot behind the last item: 10 items with a text make 11 slots.
  const LONG lSlots = lCount + (m_strMore.IsEmpty() ? 0 : 1);
  BOOL bChanged = FALSE;
  std::set<const CMovieTemplate*> touched;
  m_nShowMoreSlot = -1;
  if (!m_bVisible && !bLayoutWhileHidden) {
    // Nothing is filled out of sight, but the wish is kept on each card, so that the next pass
    // fills it again even if its item object is the same.
    if (bForce)
      for (const auto& sp : m_vecMovieTemplates) sp->SetRebindPending(TRUE);
  } else {
    int perRow = m_nLayoutColumn;
    if (m_nColumnMode == kColumnModeShortToLongVideo)
      perRow = ByColumns(kMode74PerRow, m_nLayoutColumn);
    else if (m_nColumnMode == kColumnModeSportPlayer || m_nColumnMode == kColumnModeShortVideoPlayer)
      perRow = m_nLayoutColumn - m_nReservedColumn;
    // The sport-match cards are wider than a poster column: a page holds the
    // cards of a row, not one card per column.
    else if (m_nColumnMode == kColumnModeSportMatch)
      perRow = ByColumns(kMode82PerRow, m_nLayoutColumn);
    // The number of cards on a page. Six columns with 2 rows give 12; six columns of sport matches
    // give 3 * 2 = 6. A negative product from too many reserved columns becomes 0.
    const int nPageSize = std::max(0, perRow * m_nRow);
    int i = 0;
    for (; i < nPageSize && m_lOffsetIndex + i < lSlots; ++i) {
      if (i < static_cast<int>(m_vecMovieTemplates.size())) {
        // The copied pointer keeps the card alive while it is bound, even if a callback changes
        // the vector.
        const auto spCard = m_vecMovieTemplates[i];
        if (_BindCard(i, bResetReuse, spCard, bForce)) bChanged = TRUE;
        touched.insert(spCard.get());
      } else {
        const std::size_t nBefore = m_vecMovieTemplates.size();
        if (ResetMovieTemplateByIndex(i, bResetReuse, spManager, bForce)) bChanged = TRUE;
        // Success shows in the vector having grown. Going on after a failure would shift later
        // cards against their slots and record the wrong card as touched.
        if (m_vecMovieTemplates.size() == nBefore) break;  // the card could not be made
        touched.insert(m_vecMovieTemplates.back().get());
      }
    }
    // Cards beyond the last bound slot leave the vector before they go back to the pool. Their
    // rebind mark is cleared because it concerns this grid, not the next borrower.
    while (static_cast<int>(m_vecMovieTemplates.size()) > i) {
      std::shared_ptr<CMovieTemplate> sp = std::move(m_vecMovieTemplates.back());
      m_vecMovieTemplates.pop_back();
      sp->SetRebindPending(FALSE);
      if (spManager) spManager->RecycleTemplate(sp, TRUE);
    }
  }
  // Cards not bound in this pass, as in a hidden grid, still get another chance to load pictures
  // that are missing.
  for (const auto& sp : m_vecMovieTemplates) {
    if (touched.count(sp.get())) continue;
    if (sp->IsImageNotShown()) sp->ReloadImage();
    if (sp->IsTagImagePending()) sp->LoadTagImage();
  }
  // Finds the slot right behind the last item. With 10 items, offset 6 and one row of 6, four
  // items are left, five cards exist and slot 4 becomes the tile. With 6 items left the page is
  // full, no card has index 6, and there is no tile.
  const LONG lLeft = m_lChildCount - m_lOffsetIndex;
  if (!m_strMore.IsEmpty() && lLeft <= static_cast<LONG>(m_nLayoutColumn) * m_nRow &&
      lLeft < static_cast<LONG>(m_vecMovieTemplates.size()) && lLeft >= 0) {
    m_nShowMoreSlot = static_cast<int>(lLeft);
    m_vecMovieTemplates[static_cast<std::size_t>(lLeft)]->SetShowMore(TRUE, m_strMore);
  }
  if (m_bShowPageButton) {
    // Put away first, so a panel from the previous state does not stay when the page is now full.
    _ShowUpdatePanel(FALSE, TRUE);
    if (!m_vecMovieTemplates.empty() && m_spMoviesList)
      _ShowUpdatePanel(m_lOffsetIndex + m_nLayoutColumn > m_lChildCount, TRUE);
    _UpdatePageButtons();
  }
  // Cards that kept their content also keep their places, so the layout is skipped unless
  // something was filled or the caller insists.
  if ((m_bVisible || bLayoutWhileHidden) && (bChanged || bForce)) {
    if (m_emMode == kTemplateNewAddTextRank || m_emMode == kTemplateNewAddPictureRank)
      LayoutNewAddRank(m_nLayoutColumn);
    else if (m_emMode == kTemplateCycleRightRetract)
      LayoutCycleRightList(m_nLayoutColumn);
    else if (m_emMode == kTemplateTopRightMovie || m_emMode == kTemplateTopRightRanking ||
             m_emMode == kTemplateTopRightMovieLabel)
      LayoutTopRightRanking(m_nRow, FALSE);
    else Layout(m_nLayoutColumn);
    return TRUE;
  }
  return FALSE;
}

// Brings one card in line with its slot. Returns TRUE when the card was filled, which tells the
// pass that a layout is due.
BOOL CMoviesControls::_BindCard(int i, BOOL bResetReuse, const std::shared_ptr<CMovieTemplate>& spCard,
                                BOOL bForce) {
  if (!spCard) return FALSE;
  const LONG lIndex = m_lOffsetIndex + i;
  CComPtr<IRkData> spItem = _ItemAt(lIndex);
  // A card from the pool reports for this grid's module, not its last one's.
  spCard->SetReportContext(m_strModuleKey);
  // Album cards come back collapsed and opaque. The number counts through the whole list from 1:
  // slot 0 at offset 6 shows 7.
  if (m_bAlbum) {
    spCard->SetAlbumExpandState(FALSE);
    spCard->SetTopLeftTagNumber(static_cast<int>(lIndex + 1));
    spCard->SetAlpha(255);
  }
  if (bResetReuse) spCard->ResetReuseFlag();
  if (m_emMode == kTemplateHoriMovie || m_emMode == kTemplateVertMovie) spCard->SetDefaultPictureFlag(TRUE);
  BOOL bResult = FALSE;
  // The same item object (none past the list, none again): only the fills
  // left pending run again.
  if (reinterpret_cast<std::uintptr_t>(spItem.p) == spCard->GetDataHash() && !bForce && !spCard->IsRebindPending()) {
    // Items are compared by address, so an item changed in place is not noticed here and needs
    // bForce. The callbacks are set in any case, since the card may have worked for another page
    // or column before.
    spCard->SetCallback(m_pChannelPageCallBack, m_pColumnCallBack);
    spCard->UpdateVisibility(TRUE);
    if (spCard->IsImageNotShown()) spCard->ReloadImage();
    if (spCard->IsSubTextPending()) spCard->RefreshSubTexts();
    if (spCard->IsScorePanelPending()) spCard->UpdateScorePanel();
    if (spCard->IsTagImagePending()) spCard->LoadTagImage();
  } else {
    spCard->ResetChannelList(spItem, m_lColumnIndex, lIndex, m_pChannelPageCallBack, m_pColumnCallBack, FALSE);
    spCard->SetSize(m_nCardWidth, m_nCardHeight);
    // A pooled card may have been a show-more tile. The pass sets the tile again afterwards, so
    // this must come first.
    spCard->SetShowMore(FALSE, L"");
    spCard->SetRebindPending(FALSE);
    bResult = TRUE;
  }
  // Covers both branches above: a card with the right item can still be unfilled.
  if (!spCard->IsContentFilled()) {
    spCard->RefreshContent(FALSE);
    bResult = TRUE;
  }
  if (m_nColumnMode == kColumnModeAlbumPlayer || m_nColumnMode == kColumnModeAlbumPlayerTwoRows) {
    if (m_pColumnCallBack) {
      const LONG lPlaying = m_pColumnCallBack->GetPlayingIndex();
      // The playing index counts through the list. It has to lie on the current page and belong to
      // this very card; the other cards lose a highlight left from before.
      spCard->SetPlayingHighlight(m_lOffsetIndex <= lPlaying &&
                                  lPlaying < m_lOffsetIndex + static_cast<LONG>(m_nPageColumn) * m_nRow &&
                                  lPlaying == lIndex);
    }
  } else if (m_emMode == kTemplateExpandAlbumMovie) {
    spCard->SetPlayingHighlight(FALSE);
  }
  spCard->SetUseSharpP(m_emMode != kTemplateShortToLongVideo);
  return bResult;
}

// Makes or fetches the card for slot i and appends it, so i has to equal the current size of the
// vector. On failure nothing is appended, which the pass relies on.
BOOL CMoviesControls::ResetMovieTemplateByIndex(int i, BOOL bResetReuse,
                                                std::shared_ptr<CMovieTemplateManager> spManager, BOOL bForce) {
  CComPtr<IRkData> spItem = _ItemAt(m_lOffsetIndex + i);
  std::shared_ptr<CMovieTemplate> spCard;
  if (spManager) {
    // The item's address goes along as a key, the same value _BindCard compares with the card's
    // data hash. A pool entry of another type casts to null and leads to a new card.
    spCard = std::dynamic_pointer_cast<CMovieTemplate>(
        spManager->FetchTemplate(m_emMode, reinterpret_cast<std::uintptr_t>(spItem.p), -1));
  } else {
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 3, "VideoStorePanel/MoviesControls", __LINE__,
                      L"CMoviesControls::ResetMovieTemplateByIndex", L"[%s]spManager is nullptr!!!!!!!!!!!!",
                      L"CMoviesControls::ResetMovieTemplateByIndex");
  }
  BOOL bResult = FALSE;
  if (!spCard) {
    MC_LOG(L"CMoviesControls::ResetMovieTemplateByIndex", L"[%s]CreateMoviesTemplate emMode=%d", m_emMode);
    CreateMoviesTemplate(m_spMoviesStackPanel, i, spCard);
    if (!spCard) return FALSE;
    bResult = TRUE;
  } else {
    // A pooled card is attached to this grid's card panel before it is bound; a new one received
    // its parent in CreateMoviesTemplate.
    spCard->SetParent(m_spMoviesStackPanel);
  }
  if (_BindCard(i, bResetReuse, spCard, bForce)) bResult = TRUE;
  m_vecMovieTemplates.push_back(spCard);
  return bResult;
}

// Hands out a card with a root or leaves spOut empty. The result is moved out last, so a
// half-built card never reaches the caller.
void CMoviesControls::CreateMoviesTemplate(IPwElement* pParent, int i, std::shared_ptr<CMovieTemplate>& spOut) {
  spOut.reset();
  std::shared_ptr<CMovieTemplate> spCard = MakeSharedMovieTemplate();
  if (!spCard) return;
  spCard->SetSize(m_nCardWidth, m_nCardHeight);
  CComPtr<IRkData> spItem = _ItemAt(m_lOffsetIndex + i);
  const bool bAccountPage = m_pColumnCallBack && m_pColumnCallBack->GetChannelPageID() == CString(L"account_page");
  if (m_emMode == kTemplateTopRightMovie || m_emMode == kTemplateTopRightRanking ||
      m_emMode == kTemplateTopRightMovieLabel || (m_emMode == kTemplateHoriMovie && bAccountPage))
    spCard->RefreshContent(FALSE);
  // Create answers 0 for a built card left without item too (the slot past
  // the list, the show-more tile); only a card without root is no card.
  spCard->Create(pParent, spItem, m_emMode, m_pChannelPageCallBack, m_pColumnCallBack, TRUE, m_lColumnIndex,
                 m_lOffsetIndex + i);
  if (!spCard->GetRootByKind()) {
    // Never shown, never pooled.
    MC_LOG(L"CMoviesControls::CreateMoviesTemplate", L"[%s] Create failed emMode=%d", m_emMode);
    spCard->Destroy();
    return;
  }
  if (m_bAlbum) {
    spCard->RefreshContent(FALSE);
    spCard->SetAlbumExpandState(FALSE);
    spCard->SetTopLeftTagNumber(static_cast<int>(m_lOffsetIndex + i + 1));
    spCard->SetAlpha(255);
  }
  spCard->SetShowMore(FALSE, L"");
  spCard->SetPoolCard(TRUE);
  spOut = std::move(spCard);
}

// Walks a copy of the vector, so a card's reaction may recycle or replace the grid's cards without
// breaking the loop; the copied pointers keep the cards alive meanwhile.
void CMoviesControls::OnNetConnectionChanged(VARIANT_BOOL vbOnline) {
  for (const auto& sp : std::vector<std::shared_ptr<CMovieTemplate>>(m_vecMovieTemplates))
    if (sp) sp->OnNetConnectionChanged(vbOnline);
}

void CMoviesControls::OnSwitchChannelPage(BOOL bShown) {
  for (const auto& sp : std::vector<std::shared_ptr<CMovieTemplate>>(m_vecMovieTemplates))
    if (sp) sp->OnVisibilityChanged(bShown != FALSE);
}

// Returns all cards to the pool. Without a provider it gives up and the cards stay in the vector,
// so it has to be called while the provider is still set.
void CMoviesControls::RecycleMovieTemplate() {
  if (!m_pColumnPanelInfomationProvider) {
    McLogText(L"CMoviesControls::RecycleMovieTemplate", L"m_pColumnPanelInfomationProvider is empty", 3);
    return;
  }
  // A mark of this grid does not go with the card to its next borrower.
  for (const auto& sp : m_vecMovieTemplates)
    if (sp) sp->SetRebindPending(FALSE);
  // With the manager gone the cards are released by the clear below instead of being pooled.
  if (auto spManager = GetMovieTemplateManager().lock())
    spManager->RecycleTemplates(m_emMode, m_vecMovieTemplates.begin(), m_vecMovieTemplates.end(), TRUE);
  m_vecMovieTemplates.clear();
  m_nShowMoreSlot = -1;
}

// Reacts to a change of visibility, or to bForce. Going out of sight only records the state, and
// the cards keep their content. The double negation makes BOOL values such as 1 and 2 compare as
// equal. The result is 0 in all cases.
int CMoviesControls::ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bLayoutWhileHidden, int nIgnored) {
  if (!!m_bVisible == !!bVisible && !bForce) return 0;
  m_bVisible = bVisible ? TRUE : FALSE;
  if (bVisible) ResetMovieTemplatePass(FALSE, bForce, bLayoutWhileHidden, nIgnored);
  return 0;
}

void CMoviesControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                       IColumnPanelInformationProvider* pProvider) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  // Recycled under the old provider, before the new one is set: if that one is null, the cards
  // could no longer be returned.
  RecycleMovieTemplate();
  SetColumnPanelInfomationProvider(pProvider);
}

// Moves the page start and rebuilds the page. The next button is judged first with the new offset,
// and the reset gets the grid's own current settings, so nothing but the offset changes.
void CMoviesControls::SetOffsetIndex(LONG lIndex) {
  m_lOffsetIndex = lIndex > -1 ? lIndex : 0;
  EnableNextPageButton();
  ResetChannelList(m_spMoviesList, m_lColumnIndex, m_lOffsetIndex, m_pChannelPageCallBack, m_pColumnCallBack,
                   m_pColumnPanelInfomationProvider, m_nColumnMode, m_nLayoutColumn, m_strMore, m_nRow);
}

// Enables the title's next button when all of the column's items are loaded, or when loaded items
// lie beyond this page. With 2 rows of 6 at offset 0 and a total of 40, 12 loaded items disable it
// and 13 enable it. Returns the state it set, or FALSE without a callback.
BOOL CMoviesControls::EnableNextPageButton() {
  if (!m_pColumnCallBack) return FALSE;
  const LONG lCount = _Count();
  const LONG lTotal = m_pColumnCallBack->GetColumnTotalMovieCount();
  if (lCount >= lTotal) {
    m_pColumnCallBack->EnableTitleNextPageButton(TRUE);
    MC_LOG(L"CMoviesControls::EnableNextPageButton", L"[%s] lChildCnt=%d lColumnDataCnt=%d",
               static_cast<int>(lCount), static_cast<int>(lTotal));
    return TRUE;
  }
  int perRow = m_nLayoutColumn - m_nReservedColumn;
  if (m_nColumnMode == kColumnModeCycleRightExpand) perRow = Mode39PerRow(m_nLayoutColumn, perRow);
  if (static_cast<LONG>(m_nRow) * perRow + m_lOffsetIndex < lCount) {
    m_pColumnCallBack->EnableTitleNextPageButton(TRUE);
    return TRUE;
  }
  m_pColumnCallBack->EnableTitleNextPageButton(FALSE);
  MC_LOG(L"CMoviesControls::EnableNextPageButton", L"[%s] enterm_lOffsetIndex=%d m_nRow * m_nLayoutColumn=%d",
             static_cast<int>(m_lOffsetIndex), m_nRow * m_nLayoutColumn);
  return FALSE;
}

// Steps by m_nLayoutColumn, which is one row and not a whole page. Next is capped at the item
// count; a step back past the start lands on 0, as from offset 4 with 6 columns.
void CMoviesControls::OnMovieMenuPrevORNextClick(BOOL bNext) {
  if (!m_spMoviesList) {
    MC_LOG(L"CMoviesControls::OnMovieMenuPrevORNextClick", L"[%s] !m_spMoviesList Leave");
    return;
  }
  const LONG lCount = _Count();
  if (bNext) {
    if (m_lOffsetIndex < lCount) SetOffsetIndex(std::min<LONG>(lCount, m_lOffsetIndex + m_nLayoutColumn));
  } else {
    const LONG p = m_lOffsetIndex - m_nLayoutColumn;
    SetOffsetIndex(p > 0 && p < lCount ? p : 0);
  }
  if (m_bShowPageButton) _UpdatePageButtons();
}

// The pointer is compared and not read, so a card that no longer exists just gives FALSE.
BOOL CMoviesControls::IsRebindPending(const CMovieTemplate* pCard) const {
  for (const auto& sp : m_vecMovieTemplates)
    if (sp.get() == pCard) return sp->IsRebindPending();
  return FALSE;
}

// Handed out weakly, so a caller does not keep a card that the grid has given back; it has to lock
// the pointer on each use. An index out of range gives an empty one.
std::weak_ptr<CMovieTemplate> CMoviesControls::GetMovieTemplateAt(int i) const {
  if (i < 0 || i >= static_cast<int>(m_vecMovieTemplates.size())) return {};
  return m_vecMovieTemplates[i];
}

void CMoviesControls::RefreshMovieTemplates() {
  for (const auto& sp : m_vecMovieTemplates) sp->RefreshContent(FALSE);
}

// lIndex counts through the list: at offset 6 index 8 is slot 2. The old mark is removed in any
// case, so an index before the page leaves no card marked. An index behind the last card turns the
// column's page if bAdvance is set.
void CMoviesControls::SetPlayingCard(LONG lIndex, BOOL bAdvance) {
  for (const auto& sp : m_vecMovieTemplates) sp->HidePlayingState();
  const LONG rel = lIndex - m_lOffsetIndex;
  if (rel < 0) return;
  if (rel < static_cast<LONG>(m_vecMovieTemplates.size())) m_vecMovieTemplates[rel]->ShowPlayingState();
  if (bAdvance && !m_vecMovieTemplates.empty() && rel >= static_cast<LONG>(m_vecMovieTemplates.size()) &&
      m_pColumnCallBack) {
    m_pColumnCallBack->TurnColumnPage(FALSE, FALSE);
    m_pColumnCallBack->LayoutTitle();
  }
}

// Measures against the widest grid of 8 columns, not the current one: 2 reserved columns and 2
// rows make 12 places, so 11 remaining items leave room and 12 do not.
BOOL CMoviesControls::HasFreeCardSlots() {
  if (!m_spMoviesList) return FALSE;
  return _Count() - m_lOffsetIndex < static_cast<LONG>(8 - m_nReservedColumn) * m_nRow;
}

// The first item counts as a group when its own first child has a strType; the result is then its
// child count. In a flat or empty list it is 0.
LONG CMoviesControls::GetFirstGroupCount() {
  CComPtr<IRkData> spFirst = _ItemAt(0);
  if (!spFirst) return 0;
  CComPtr<IRkData> spFirstChild;
  spFirst->GetChildAt(0, &spFirstChild);
  if (!spFirstChild) return 0;
  CComBSTR bstr;
  spFirstChild->GetString(L"strType", &bstr, L"");
  return bstr.Length() > 0 ? spFirst->GetChildCount() : 0;
}

// A picture that is ready is set at once from the returned path; otherwise it arrives through
// OnGetPicDataFinished. The grid passes itself as receiver, so Destroy has to cancel open
// requests.
void CMoviesControls::_RequestInfoIcon(LPCWSTR szUrl) {
  if (!m_spPicManager || !m_spInfoIcon) return;
  LONG lStatus = PicRequest_Refused;
  CComBSTR bstrPath;
  if (FAILED(m_spPicManager->RequestPicture(nullptr, szUrl, this, &lStatus, &bstrPath, 0, nullptr))) return;
  if (lStatus == PicRequest_Ready && bstrPath.Length() > 0)
    if (CComQIPtr<IPwFrame> sp{m_spInfoIcon.p}) sp->SetImage(bstrPath);
}

// Takes the answer for the info icon and returns S_OK on each path, since a failed picture leaves
// nothing for the service to handle.
HRESULT CMoviesControls::OnGetPicDataFinished(IUnknown*, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG) {
  // Destroy empties this pointer, so an answer arriving after it is ignored.
  if (!m_spInfoIcon) return S_OK;
  // An answer for an icon the line no longer shows is dropped.
  if (!pszUrl || m_strInfoIconUrl != pszUrl) return S_OK;
  if (pszLocalPath && *pszLocalPath && base::CheckFileExist(pszLocalPath)) {
    if (CComQIPtr<IPwFrame> sp{m_spInfoIcon.p}) sp->SetImage(pszLocalPath);
    return S_OK;
  }
  // One more try per address; a dead address is not asked for again and again.
  if (m_nInfoIconRetry >= 1) return S_OK;
  // Counted before the request, so that a failure reported from within the call already finds the
  // allowance used up and can't start an endless chain.
  ++m_nInfoIconRetry;
  _RequestInfoIcon(pszUrl);
  return S_OK;
}

void CMoviesControls::OnWatchMoreClick(IRkData*) {
  if (!m_pChannelPageCallBack) return;
  const CString strPageId = m_pChannelPageCallBack->GetChannelPageID();
  ReportUserAction(CComBSTR(L"channel_page"), CComBSTR(strPageId.GetString()), CComBSTR(L"cycle_image"),
                   CComBSTR(L"继续观看模块-点击查看更多"), CComBSTR(L"click"), CComBSTR(strPageId.GetString()));
  OpenMivo(L"mivo://openchannel/tab=watchhistory&from=external");
}

// One card per row, so the page holds m_nRow cards. Five rows with 3 items become 3 rows and leave
// the watch-more button hidden; the button shows when items outnumber the rows.
void CMoviesControls::_ResizeTopRightList(int nRows) {
  if (!m_spMoviesList) return;
  // No fixed size: the card panel is as high as its cards.
  if (m_spMoviesStackPanel) m_spMoviesStackPanel->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  m_nLayoutColumn = 1;
  const LONG lCount = _Count();
  if (m_emMode == kTemplateTopRightMovie && m_spWatchMore) m_spWatchMore->SetHidden(!(lCount > nRows));
  m_nRow = static_cast<int>(std::min<LONG>(nRows, lCount));
}

// Spreads the rows over a height chosen by the page's column count. Returns 0 and changes nothing
// for another kind, a missing list or a column count outside 4 to 8.
int CMoviesControls::LayoutTopRightRanking(int nRows, BOOL bTop) {
  if (m_emMode != kTemplateTopRightMovie && m_emMode != kTemplateTopRightRanking &&
      m_emMode != kTemplateTopRightMovieLabel)
    return 0;
  const int k = m_pColumnCallBack ? m_pColumnCallBack->GetColumnCount() : 4;
  if (k < 4 || k > 8 || !m_spMoviesList) return 0;
  _ResizeTopRightList(nRows);
  // A nonzero bTop is used as the top space itself; 0 stands for 28.
  const int nTop = bTop ? bTop : 28;
  constexpr int kListHeight[5] = {260, 260, 310, 400, 400};
  const int nHeight = ByColumns(kListHeight, k);
  // The height not taken by rows is shared among them. With 6 columns and 5 ranking rows, 310 - 28
  // - 156 leaves 126, so each row grows by 25, half of it, 12, going below. The extra 6 is there
  // because the first row is 36 high and the others 30.
  const int nFree =
      m_emMode == kTemplateTopRightRanking ? nHeight - nTop - (30 * nRows + 6) : nHeight - nTop - 36 * nRows;
  const int nGap = nFree > 0 && nRows != 0 ? nFree / nRows : 0;
  const int nBottom = nGap / 2;
  if (m_emMode == kTemplateTopRightRanking)
    SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  else SetSize(180, 46 * nRows);
  for (std::size_t i = 0; i < m_vecMovieTemplates.size(); ++i) {
    const auto& sp = m_vecMovieTemplates[i];
    if (!sp) continue;
    const BOOL bShown = static_cast<int>(i) < nRows;
    sp->ShowCard(bShown);
    sp->ShowRankingImage(bShown);
    // The line separates a row from the next one, so the last shown row has none.
    sp->ShowRankingLine(static_cast<int>(i) + 1 < nRows);
    if (m_emMode == kTemplateTopRightRanking) {
      sp->SetSize(180, nGap + (i == 0 ? 36 : 30));
      sp->SetRankRowLayout(i == 0, nBottom);
      // Pictures stop at the fourth while the text goes on: row index 5 gets ranking04.svg with
      // the number 6.
      if (i < 8)
        sp->SetRanking(lx::FormatWin(L"@lumenkitres:VideoStorePanel\\TopRightRanking\\ranking%02d.svg",
                                     std::min<int>(static_cast<int>(i) + 1, 4)).c_str(),
                       lx::FormatWin(L"%d", static_cast<int>(i) + 1).c_str());
    } else {
      sp->SetSize(180, 46);
      sp->SetRankRowLayout(TRUE, 5);
      sp->ShowPlayIcon(m_emMode == kTemplateTopRightMovieLabel);
      sp->SetPlayIconRect(m_emMode == kTemplateTopRightMovieLabel ? RECT{4, 0, 0, 0} : RECT{0, 0, 0, 0});
      sp->SetRect(RECT{0, 0, 0, 0});
    }
  }
  return 1;
}

// Treats the list as one row with a column per item, so the page size in the pass covers all
// items: 8 items give 8 cards. The height depends on the column's template mode, 620 unless the
// mode has its own.
void CMoviesControls::_ResizeNewAddRank(int) {
  if (!m_spMoviesList) return;
  m_lChildCount = _Count();
  m_nRow = 1;
  m_nPageColumn = m_nLayoutColumn = static_cast<int>(m_lChildCount);
  int h = 620;
  if (m_pColumnCallBack) {
    const int m = m_pColumnCallBack->GetColumnTemplateMode();
    if (m == 7) h = 295;
    else if (m == 5 || m == 75) h = 315;
  }
  if (m_spStackPanel) m_spStackPanel->SetSize(380, h);
  m_spMoviesStackPanel->SetSize(380, h);
  SetSize(380, h);
}

// Sizes and numbers the cards of both rank kinds; returns 0 for other kinds. Layout calls it too,
// so it must give the same result when it runs repeatedly.
int CMoviesControls::LayoutNewAddRank(int n) {
  if (m_emMode != kTemplateNewAddTextRank && m_emMode != kTemplateNewAddPictureRank) return 0;
  _ResizeNewAddRank(n);
  const int nMode = m_pColumnCallBack ? m_pColumnCallBack->GetColumnTemplateMode() : 0;
  for (std::size_t u = 0; u < m_vecMovieTemplates.size(); ++u) {
    const auto& sp = m_vecMovieTemplates[u];
    if (!sp) continue;
    const int i = static_cast<int>(u);
    // A stack-panel root arranges its children once, after the card's steps.
    CComQIPtr<IPwStackPanel> spRootStack(sp->GetRootByKind());
    if (spRootStack) spRootStack->BeginUpdate();
    CComPtr<IRkData> spItem = _ItemAt(m_lOffsetIndex + i);
    CComBSTR bstrEmpty;
    const CString strSecond = GetItemCommonAttribute(spItem, bstrEmpty, CString(L"second_title"), m_emMode);
    const CString strThird = GetItemCommonAttribute(spItem, bstrEmpty, CString(L"third_title"), m_emMode);
    // The attribute texts are searched for the play-count marker rather than a number, so the icon
    // follows the configured text. The member is overwritten per card and ends with the last
    // card's answer.
    m_bHasPlayCount = strSecond.Find(L"TPlayCount") >= 0 || strThird.Find(L"TPlayCount") >= 0;
    sp->ShowPlayIcon(m_bHasPlayCount);
    if (!m_bHasPlayCount) sp->SetSubtitleMargin(RECT{1, 4, 0, 0});
    if (m_emMode == kTemplateNewAddTextRank) {
      if (i == 0 || i == 5) sp->SetRect(RECT{14, 4, 10, 0});
      else sp->SetRect(RECT{14, (nMode == 5 || nMode == 75) ? 18 : 14, 10, 0});
    } else {
      sp->SetRect(RECT{14, 10, 0, 0});
      // The first four cards are large, the rest small.
      if (i < 4) {
        sp->SetSize(380, 105);
        sp->SetRankingImageVisible(TRUE);
        sp->SetThirdTitleMargin(RECT{m_bHasPlayCount ? 5 : 0, 0, 0, 0});
      } else {
        sp->SetSize(180, 38);
        sp->SetRankingImageVisible(FALSE);
        sp->SetThirdTitleMargin(RECT{m_bHasPlayCount ? 5 : 28, 2, 0, 0});
        sp->SetPlayIconRect(RECT{28, 2, 0, 0});
      }
      // With the margin of 10, four large cards take 4 * 115 = 460 and the small cards 4 to 6 take
      // 3 * 48 = 144, together 604 of the default height of 620; card 7 would need 48 more. The
      // margins here depend on these sizes and have to change with them.
      if (i == 7) sp->SetRect(RECT{-190, 471, 0, 0});
      else if (i > 7) sp->SetRect(RECT{-190, 10, 0, 0});
    }
    const std::wstring strRank = std::to_wstring(i + 1);
    // Indexes 0 to 3 use Poster1.svg to Poster4.svg; from index 4 on the plain number is used,
    // starting with 5.svg.
    const std::wstring strPicture = std::wstring(L"@lumenkitres:VideoStorePanel\\NewAddTopRightRanking\\") +
                                    (i <= 3 ? L"Poster" : L"") + strRank + L".svg";
    sp->SetRanking(CString(strPicture.c_str()), CString(strRank.c_str()));
    if (spRootStack) spRootStack->EndUpdate();
  }
  return 1;
}

// Here m_nLayoutColumn counts cards stacked in one strip, each 46 high: 5 cards take 230, 6 take
// 276 and 8 take 368.
void CMoviesControls::_ResizeCycleRightList(int n) {
  if (!m_spMoviesList) return;
  m_nRow = 1;
  // The result is fed back as n when the layout runs after the pass. That works because 5, 6 and 8
  // each map to themselves; new values have to keep this.
  m_nLayoutColumn = n < 6 ? 5 : (n == 6 ? 6 : 8);
  if (GetElement()) {
    m_spMoviesStackPanel->SetSize(180, 46 * m_nLayoutColumn);
    SetSize(180, 46 * m_nLayoutColumn);
  }
}

int CMoviesControls::LayoutCycleRightList(int n) {
  if (m_emMode != kTemplateCycleRightRetract) return 0;
  _ResizeCycleRightList(n);
  for (const auto& sp : m_vecMovieTemplates) {
    if (!sp) continue;
    // 160 plus the side margins of 10 fills the strip's width of 180.
    sp->SetSize(160, 46);
    sp->SetRect(RECT{10, 0, 10, 0});
  }
  return 1;
}

void CMoviesControls::Destroy() {
  // First, because it needs the provider that is cleared near the end.
  RecycleMovieTemplate();
  // Recycling leaves the cards in place when there is no provider, so they are cleaned up here and
  // then released.
  for (const auto& sp : m_vecMovieTemplates)
    if (sp) sp->SetRebindPending(FALSE);
  m_vecMovieTemplates.clear();
  m_pChannelPageCallBack = nullptr;
  m_pColumnCallBack = nullptr;
  // Listeners go while the elements still exist, so no click can reach a grid that is half taken
  // down.
  m_eventHelper.RemoveAllListeners();
  // The service holds this grid as the receiver of pictures; cancelling comes before its pointer
  // is released, as there is no other way to reach it afterwards.
  if (m_spPicManager) m_spPicManager->CancelPictures(this);
  m_spPicManager.Release();
  // Children go before their parents, the icon and text before the line and the button before its
  // panel, so each still finds the parent it is removed from.
  RemoveElement(m_spInfoIcon);
  RemoveElement(m_spInfoText);
  RemoveElement(m_spInfoLine);
  RemoveElement(m_spReloadButton);
  RemoveElement(m_spEmptyPanel);
  RemoveElement(m_spBigUpdatePanel);
  RemoveElement(m_spSmallUpdatePanel);
  RemoveElement(m_spWatchMore);
  RemoveElement(m_spMoviesStackPanel);
  RemoveElement(m_spStackPanel);
  RemoveElement(m_spPrevButton);
  RemoveElement(m_spNextButton);
  RemoveElement(m_spCenterFrame);
  m_spMoviesList.Release();
  m_spParent.Release();
  SetColumnPanelInfomationProvider(nullptr);
  // The frame is the parent of the panels removed above, so the base class takes it down last.
  CJtPwFrame::Destroy();
}

// spGrid owns the new grid and the returned pointer is a plain view of it, not to be deleted by
// the caller. On failure the result is null and spGrid is empty.
CMoviesControls* NewMoviesControls(std::shared_ptr<CMoviesControls>& spGrid) {
  // The previous grid is let go first, so it is not kept when the new one can't be made.
  spGrid.reset();
  CMoviesControls* p = new (std::nothrow) CMoviesControls();
  if (!p) return nullptr;
  try {
    // Allocates the control block, which can throw although the grid itself was allocated without
    // throwing.
    spGrid.reset(p);
  } catch (const std::bad_alloc&) {
    return nullptr;  // the grid was deleted
  }
  return p;
}
