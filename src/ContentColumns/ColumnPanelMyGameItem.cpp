/*
 * Shows one game as a row: child 0 of the bound data is the game's own record, and the children
 * from 1 on are the videos that a movie grid shows page by page. ResetChannelList fills the texts,
 * requests the two pictures and goes back to the first page. Layout and the two page buttons then
 * move m_nFirstIndex, the index of the first video shown, and always finish with _MoveGrid, which
 * corrects and applies it, and UpdatePageNumbers, which reads the corrected value. The pictures
 * arrive later through OnPicDownloadFinished.
 */
#include "ContentColumns/ColumnPanelMyGameItem.h"
#include "CommandUrls/AllowedCommands.h"
#include "Records/RkRecord.h"
#include "com/ModuleNames.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <algorithm>
#include <string>

#include "basalt/RkData.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "keylo/LoginService.h"
#include "scrivo/KiroLog.h"
#include "scrivo/LoggedText.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "PosterCards/MoviesControls.h"
#include "ContentColumns/UIColumnPanelMyGameItem.h"

namespace {

// Rows log under the container's name, so their lines appear among those of the column.
constexpr const char* kFile = "VideoStorePanel/ColumnMyGamesContainer";
constexpr LPCWSTR kLoginSinkName = L"CColumnPanelMyGameItem::CMivoAppLoginEvent";
constexpr int kMyGamesColumnMode = 61;

// A null element is passed over, so a part the layout lacks is just not filled.
void SetText(IPwElement* p, const CString& str) {
  if (CComQIPtr<IPwFrame> sp{p}) sp->SetText(str.GetString());
}

}  // namespace

CColumnPanelMyGameItem::CColumnPanelMyGameItem() : m_eventHelper(this), m_colorPic(this), m_iconPic(this) {
  m_nColumnCount = 1;
  CComPtr<IUnknown> sp;
  if (SUCCEEDED(FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL,
                                     __uuidof(IMivoLoginService), reinterpret_cast<void**>(&sp))) &&
      sp) {
    m_spLogin = sp;
    CMivoAppLoginEvent::Advise(m_spLogin, kLoginSinkName);
  }
}

// Destroy leaves the movie grid alone, so it is taken down here; until then only another Create
// replaces it.
CColumnPanelMyGameItem::~CColumnPanelMyGameItem() {
  Destroy();
  if (m_spMoviesControls) m_spMoviesControls->Destroy();
  m_spMoviesControls.reset();
}

// Gives null before the layout exists and for a name not in the table, so callers test the result.
// The comparison is exact, szName must not be null, and a new layout element needs an entry here
// before it can be found.
IPwElement* CColumnPanelMyGameItem::Element(const wchar_t* szName) const {
  if (!m_spLayout) return nullptr;
  static const struct {
    const wchar_t* name;
    ui::UIColumnPanelMyGameItem::Element e;
  } kElements[] = {{L"bg", ui::UIColumnPanelMyGameItem::bg},
                   {L"bgImg", ui::UIColumnPanelMyGameItem::bgImg},
                   {L"gameicon", ui::UIColumnPanelMyGameItem::gameicon},
                   {L"gamename", ui::UIColumnPanelMyGameItem::gamename},
                   {L"gameDes", ui::UIColumnPanelMyGameItem::gameDes},
                   {L"giftCount", ui::UIColumnPanelMyGameItem::giftCount},
                   {L"giftBtn", ui::UIColumnPanelMyGameItem::giftBtn},
                   {L"prevButton", ui::UIColumnPanelMyGameItem::prevButton},
                   {L"CurNumText", ui::UIColumnPanelMyGameItem::CurNumText},
                   {L"TotalNumText", ui::UIColumnPanelMyGameItem::TotalNumText},
                   {L"nextButton", ui::UIColumnPanelMyGameItem::nextButton},
                   {L"ControlsArea", ui::UIColumnPanelMyGameItem::ControlsArea}};
  for (const auto& k : kElements)
    if (std::wstring(k.name) == szName) return m_spLayout->Get(k.e);
  return nullptr;
}

// Five columns give 3 videos a page, two columns give 1. The lower bound also matters because the
// paging code divides by this value.
void CColumnPanelMyGameItem::_SetPageSize(int nColumnCount) {
  // Two or fewer columns leave no room for videos: one a page still pages.
  m_nPageSize = std::max(1, nColumnCount - 2);
}

// Can run again on the same row: the element is kept, while the grid is destroyed and built anew.
// The result is that of the grid alone, so a layout without "ControlsArea" gives FALSE although
// the texts are still filled.
BOOL CColumnPanelMyGameItem::Create(IPwElement* pParent, IRkData* pGame, const CString& strChannelPageID,
                                    int nColumnCount, LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                                    IColumnPanelCallBack* pColumnCallBack) {
  const wchar_t* szFunction = L"CColumnPanelMyGameItem::Create";
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, szFunction,
                    L"[%s] strChannelPageID = %s", szFunction, strChannelPageID.GetString());
  BindColumn(pGame, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  // The page size has to be known before ResetChannelList, which divides by it for the page count.
  _SetPageSize(nColumnCount);
  m_nStartIndex = 1;
  if (!m_spData) return FALSE;
  if (!GetElement()) {
    m_spLayout = lx_meta::pw::MakeUIElement<ui::UIColumnPanelMyGameItem>();
    if (!m_spLayout || !pParent || !CreateByLayout(pParent, m_spLayout)) {
      KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, szFunction,
                           fmt::format(L"[{}]{}", szFunction, L"Create spFactory failed").c_str());
      return FALSE;
    }
  }
  if (IPwElement* p = Element(L"giftBtn")) m_eventHelper.AddEventListener(p, PwEvent::Click, &CColumnPanelMyGameItem::OnGiftBtnClick);
  if (IPwElement* p = Element(L"prevButton")) m_eventHelper.AddEventListener(p, PwEvent::Click, &CColumnPanelMyGameItem::OnPrevPage);
  if (IPwElement* p = Element(L"nextButton")) m_eventHelper.AddEventListener(p, PwEvent::Click, &CColumnPanelMyGameItem::OnNextPage);

  if (m_spMoviesControls) m_spMoviesControls->Destroy();
  m_spMoviesControls = std::make_shared<CMoviesControls>();
  m_spMoviesControls->SetModuleKey(m_strColumnKey);
  BOOL bResult = FALSE;
  if (IPwElement* pArea = Element(L"ControlsArea"))
    bResult = m_spMoviesControls->Create(pArea, m_spData, 1, 1, 2, m_nColumnCount, m_lColumnIndex,
                                         m_pChannelPageCallBack, this, 1, FALSE, m_pColumnPanelCallBack, CString(),
                                         FALSE, kMyGamesColumnMode, FALSE);
  // The grid already has its data from its own Create; this call adds the texts, pictures and page
  // numbers.
  ResetChannelList(m_spData, m_pChannelPageCallBack, m_pColumnPanelCallBack);
  return bResult;
}

// A null game clears the data and returns, leaving texts, pictures and callbacks as they were. The
// container passes null for rows it keeps while it has no games.
BOOL CColumnPanelMyGameItem::ResetChannelList(IRkData* pGame, IChannelPageCallBack* pPageCallBack,
                                              IColumnPanelCallBack* pColumnCallBack) {
  m_spData = pGame;
  if (!m_spData) return FALSE;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  m_nItemCount = static_cast<int>(m_spData->GetChildCount());
  m_nStartIndex = 1;
  UpdateGameInfo();
  m_nFirstIndex = 1;
  // Rounds up over the videos, leaving out the record at index 0: 8 children are 7 videos, and
  // with 3 a page that is (7 + 2) / 3 = 3 pages.
  m_nPageCount = (m_nItemCount - 1 + m_nPageSize - 1) / m_nPageSize;
  UpdatePageNumbers();
  if (!m_spMoviesControls) return TRUE;
  const BOOL bResult = m_spMoviesControls->ResetChannelList(m_spData, m_lColumnIndex, 1, m_pChannelPageCallBack,
                                                            m_pColumnPanelCallBack, this, kMyGamesColumnMode,
                                                            m_nColumnCount, CString(), 1);
  m_spMoviesControls->RefreshMovieTemplates();
  return bResult;
}

// Without a record the row keeps what it showed before.
void CColumnPanelMyGameItem::UpdateGameInfo() {
  CComPtr<IRkData> spRecord;
  if (m_spData) m_spData->GetChildAt(0, &spRecord);
  if (!spRecord) return;
  SetText(Element(L"gamename"), rk_record::Text(spRecord, L"strName"));
  SetText(Element(L"gameDes"), rk_record::Text(spRecord, L"strIntroduction"));
  SetText(Element(L"giftCount"), rk_record::Text(spRecord, L"strGiftNum"));
  // The link is kept in the button's properties, where OnGiftBtnClick reads it back; the property
  // object is made on first use and then only updated.
  if (IPwElement* pGift = Element(L"giftBtn")) {
    CComPtr<IRkData> spProps;
    pGift->GetProperties(&spProps);
    if (!spProps) {
      Util::Data::CreateRkData(&spProps);
      pGift->SetProperties(spProps);
    }
    if (spProps) spProps->SetString(L"Link", rk_record::Text(spRecord, L"strGiftLink").GetString());
  }
  // Both wanted URLs are stored before the requests, because OnPicDownloadFinished compares
  // against them, however soon it is called.
  m_bstrColorPicUrl = rk_record::Text(spRecord, L"strColorPic").GetString();
  m_bstrIconPicUrl = rk_record::Text(spRecord, L"strIconPic").GetString();
  m_colorPic.RequestPic(m_bstrColorPicUrl, CComBSTR(L""), CComBSTR(L""));
  m_iconPic.RequestPic(m_bstrIconPicUrl, CComBSTR(L""), CComBSTR(L""));
}

// One handler serves both pictures and tells them apart by the manager's address. If the row is
// bound to another game while a picture is loading, the old URL no longer matches: that picture is
// dropped and the wanted one requested again. An empty local path leaves the current image in
// place.
void CColumnPanelMyGameItem::OnPicDownloadFinished(CPicDownloadMgr* pMgr) {
  const bool bColor = pMgr == &m_colorPic;
  if (!bColor && pMgr != &m_iconPic) return;
  const CComBSTR& bstrWanted = bColor ? m_bstrColorPicUrl : m_bstrIconPicUrl;
  IPwElement* pElement = Element(bColor ? L"bgImg" : L"gameicon");
  const CComBSTR bstrUrl = pMgr->GetPicUrl();
  if (bstrUrl == bstrWanted) {
    const CComBSTR bstrPath = pMgr->GetLocalPicPath();
    if (CComQIPtr<IPwFrame> sp{pElement}; sp && bstrPath.Length() > 0) sp->SetImage(bstrPath);
  } else if (bstrWanted.Length() > 0) {
    pMgr->RequestPic(bstrWanted, CComBSTR(L""), CComBSTR(L""));
  }
}

// A button without a link does nothing. A refused link is logged and goes no further.
void CColumnPanelMyGameItem::OnGiftBtnClick(IRkData*) {
  IPwElement* pGift = Element(L"giftBtn");
  CComPtr<IRkData> spProps;
  if (pGift) pGift->GetProperties(&spProps);
  const CString strLink = rk_record::Text(spProps, L"Link");
  if (strLink.IsEmpty()) return;
  // A link from the data reaches the host only as a page or an allowed command.
  if (!IsAllowedOutsideCommand(strLink.str())) {
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, L"CColumnPanelMyGameItem::OnGiftBtnClick",
                      L"[%s] refused strGiftLink = %s", L"CColumnPanelMyGameItem::OnGiftBtnClick",
                      lx::plat::LoggedText(strLink.str()).c_str());
    return;
  }
  AsynOpenSSO(strLink.GetString());
}

// The lower bound is needed because callers compute "items - page size", which falls below 1 when
// the videos don't fill a page: 3 items with 3 a page give 0, which would point at the game's
// record.
void CColumnPanelMyGameItem::_MoveGrid() {
  if (m_nFirstIndex < 1) m_nFirstIndex = 1;
  if (m_spMoviesControls) m_spMoviesControls->SetOffsetIndex(m_nFirstIndex);
}

// The grid takes the new column count before its offset is set. With 8 items, a first index of 7
// and a page size that becomes 4, the index is first rounded down to a page start, (6 / 4) * 4 + 1
// = 5. As 5 + 4 exceeds 8 it then moves back to 4, so that videos 4 to 7 fill the last page.
void CColumnPanelMyGameItem::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  _SetPageSize(nColumnCount);
  const int p = m_nPageSize, c = m_nItemCount;
  if (m_spMoviesControls) m_spMoviesControls->Layout(nColumnCount);
  m_nPageCount = (c - 1 + p - 1) / p;
  m_nFirstIndex = ((m_nFirstIndex - 1) / p) * p + 1;
  if (m_nFirstIndex + p > c) m_nFirstIndex = c - p;
  _MoveGrid();
  UpdatePageNumbers();
}

// With 8 items and 3 a page the index goes from 1 to 4; from 4 the sum 4 + 6 - 1 = 9 exceeds 8, so
// it becomes 8 - 3 = 5 and the last page shows videos 5 to 7, repeating some of the page before.
void CColumnPanelMyGameItem::OnNextPage(IRkData*) {
  if (!m_spMoviesControls) return;
  const int p = m_nPageSize, c = m_nItemCount;
  m_nFirstIndex = (m_nFirstIndex + 2 * p - 1 > c) ? c - p : m_nFirstIndex + p;
  _MoveGrid();
  UpdatePageNumbers();
}

// Steps back by a whole page but not below 1: from 5 with 3 a page it goes to 2, then to 1.
void CColumnPanelMyGameItem::OnPrevPage(IRkData*) {
  if (!m_spMoviesControls) return;
  const int p = m_nPageSize;
  m_nFirstIndex = m_nFirstIndex >= 1 + p ? m_nFirstIndex - p : 1;
  _MoveGrid();
  UpdatePageNumbers();
}

void CColumnPanelMyGameItem::UpdatePageNumbers() {
  const int p = m_nPageSize, f = m_nFirstIndex;
  // An index between two page starts counts as the later page. With 3 a page, 1 is page 1, 4 is
  // page 2, and 5 gives 4 / 3 + 1 + 1 = 3.
  int nPage = (f - 1) / p + 1 + ((f - 1) % p ? 1 : 0);
  if (nPage < 1 || nPage > m_nPageCount) nPage = 1;
  SetText(Element(L"CurNumText"), CString(std::to_wstring(nPage).c_str()));
  SetText(Element(L"TotalNumText"), CString(std::to_wstring(m_nPageCount).c_str()));
  if (IPwElement* pPrev = Element(L"prevButton")) pPrev->SetEnabled(f > 1 ? TRUE : FALSE);
  // With 8 items and 3 a page, next is enabled at index 4, since 7 < 8, and disabled at 5, where
  // the last video is already on show.
  if (IPwElement* pNext = Element(L"nextButton")) pNext->SetEnabled(f + p < m_nItemCount ? TRUE : FALSE);
}

// The grid keeps its own pointers, so it has to be told as well, also when they become null.
void CColumnPanelMyGameItem::SetCallback(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  if (m_spMoviesControls) m_spMoviesControls->ResetParentFrame(pPageCallBack, pColumnCallBack, this);
}

void CColumnPanelMyGameItem::ResetMovieTemplate(BOOL bVisible, BOOL bForce) {
  if (m_spMoviesControls) m_spMoviesControls->ResetMovieTemplate(bVisible, bForce, FALSE, 0);
}

void CColumnPanelMyGameItem::RecycleMovieTemplate() {
  if (m_spMoviesControls) m_spMoviesControls->RecycleMovieTemplate();
}

// Runs twice for a row the container drops, once by its call and once from the destructor, so each
// step has to bear repeating: the login connection, for one, is released after the disconnect and
// then skipped. Listeners are removed while the buttons they hang on are still held by the layout.
void CColumnPanelMyGameItem::Destroy() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  m_eventHelper.RemoveAllListeners();
  if (m_spLayout) {
    for (auto e : {ui::UIColumnPanelMyGameItem::giftBtn, ui::UIColumnPanelMyGameItem::bgImg,
                   ui::UIColumnPanelMyGameItem::gameicon, ui::UIColumnPanelMyGameItem::gamename,
                   ui::UIColumnPanelMyGameItem::gameDes, ui::UIColumnPanelMyGameItem::giftCount,
                   ui::UIColumnPanelMyGameItem::ControlsArea, ui::UIColumnPanelMyGameItem::bg})
      m_spLayout->ReleaseElement(e);
  }
  if (m_spLogin) {
    CMivoAppLoginEvent::Unadvise(m_spLogin, kLoginSinkName);
    m_spLogin.Release();
  }
  CColumnContentFrame::Destroy();
}
