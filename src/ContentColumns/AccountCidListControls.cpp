/*
 * Shows one album as a row: its cover and title on the left, and a paged strip of cards for its
 * items on the right. Create builds the element tree once and hooks up the clicks; from then on
 * new data comes in through the reset methods, which refill the same cards. The page buttons move
 * an item offset, from which the page number and button states follow, and Layout works the other
 * way when the width changes. The cover comes from a download service that may answer later
 * through a callback, so Destroy has to cancel it.
 */
#include "ContentColumns/AccountCidListControls.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>

#include "AccountPage/UIAccountCidControls.h"
#include "basalt/RkData.h"
#include "ColumnSupport/LayoutPropertySetters.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "com/Bstr.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ClientServices/PicDataNode.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "Reports/ReportUserAction.h"
#include "mivobase/MivoBase.h"
#include "PosterCards/MovieTemplate.h"
#include "pw/PwSlots.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "tallow/FileCoCreateInstance.h"
#include "Voska/Pw/Include/UtilPw.h"

namespace {

constexpr int kCardWidth = 180;
constexpr int kCardHeight = 150;
constexpr int kRowHeight = 180;
constexpr int kVideoAreaShort = 160;  // the video area's width is the row's less this
constexpr LONG kCoverAlpha = 102;
constexpr LONG kPlayTemplateNo = 37;

// The function name is passed twice, once to the log call and again as the first format argument,
// so szFormat must begin with a %s for it.
#define LX_CID_LOG(szFunction, szFormat, ...)                                                                   \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/AccountCidListControls", __LINE__, \
                    szFunction, szFormat, szFunction, ##__VA_ARGS__)

// A missing parent or an index out of range gives null. The card code relies on this for positions
// past the album's last item.
CComPtr<IRkData> ChildOf(IRkData* p, int i) {
  CComPtr<IRkData> sp;
  if (p && i >= 0 && i < p->GetChildCount()) p->GetChildAt(i, &sp);
  return sp;
}

void SetTextOf(IPwElement* p, const CString& s) {
  if (CComQIPtr<IPwFrame> sp{p}) sp->SetText(s.GetString());
}

// A lookup under a missing parent asserts and finds nothing.
void BindUnder(IPwElement* pParent, const wchar_t* szName, CComPtr<IPwElement>& sp) {
  sp.Release();
  FindChild<IPwElement>(pParent, szName, sp);
}

bool FileExists(const CString& strPath) {
  return !strPath.IsEmpty() && base::CheckFileExist(strPath.GetString());
}

}  // namespace

CAccountCidListControls::CAccountCidListControls() : m_EventHelper(this) {}

CAccountCidListControls::~CAccountCidListControls() {
  // Destroy takes the listeners, cards and children away while the tree still exists; the layout
  // that holds the root goes after it.
  Destroy();
  m_spLayout.reset();
}

// Returns a borrowed pointer from those _BindElements found, without searching the tree. It is
// null for an unknown name, for an element not found, and after Destroy, so callers test it.
IPwElement* CAccountCidListControls::Element(const wchar_t* szName) const {
  if (!szName) return nullptr;
  const std::pair<const wchar_t*, IPwElement*> bound[] = {
      {L"CidMovieFrame", m_spCidMovieFrame},   {L"imgMovieBg", m_spImgMovieBg},
      {L"imgMovie", m_spImgMovie},             {L"AccountCidMovieFrame", m_spAccountCidMovieFrame},
      {L"CidInfoPanel", m_spCidInfoPanel},     {L"CidName", m_spCidName},
      {L"VidMoviesPanel", m_spVidMoviesPanel}, {L"MoviesPanel", m_spMoviesPanel},
      {L"prevButton", m_spPrevButton},         {L"nextButton", m_spNextButton},
      {L"CurNumText", m_spCurNumText},         {L"TotalNumText", m_spTotalNumText},
      {L"PrevNextPanel", m_spPrevNextPanel}};
  for (const auto& [szBound, p] : bound)
    if (std::wcscmp(szBound, szName) == 0) return p;
  return nullptr;
}

void CAccountCidListControls::_BindElements() {
  // Parents come before children, since each lookup starts from an element bound in an earlier
  // line.
  IPwElement* pRoot = GetElement();
  BindUnder(pRoot, L"CidMovieFrame", m_spCidMovieFrame);
  BindUnder(m_spCidMovieFrame, L"imgMovieBg", m_spImgMovieBg);
  BindUnder(m_spImgMovieBg, L"imgMovie", m_spImgMovie);
  BindUnder(m_spImgMovieBg, L"CidInfoPanel", m_spCidInfoPanel);
  BindUnder(m_spCidInfoPanel, L"CidName", m_spCidName);
  BindUnder(pRoot, L"AccountCidMovieFrame", m_spAccountCidMovieFrame);
  BindUnder(m_spAccountCidMovieFrame, L"VidMoviesPanel", m_spVidMoviesPanel);
  BindUnder(m_spVidMoviesPanel, L"PrevNextPanel", m_spPrevNextPanel);
  BindUnder(m_spVidMoviesPanel, L"MoviesPanel", m_spMoviesPanel);
  BindUnder(m_spPrevNextPanel, L"prevButton", m_spPrevButton);
  BindUnder(m_spPrevNextPanel, L"nextButton", m_spNextButton);
  BindUnder(m_spPrevNextPanel, L"CurNumText", m_spCurNumText);
  BindUnder(m_spPrevNextPanel, L"TotalNumText", m_spTotalNumText);
}

// Rounds up: 10 items at 4 a page give 10 / 4 = 2 and a remainder, so 3 pages. No items or no page
// size gives 0.
int CAccountCidListControls::TotalPages(int n, int p) {
  if (p <= 0 || n <= 0) return 0;
  return n / p + (n % p ? 1 : 0);
}

int CAccountCidListControls::PageOfOffset(int nOffset, int p) {
  if (p <= 0) return 0;
  if (nOffset == 0) return 1;
  // Pages count from 1 and a partial step rounds up. With 4 a page, offset 4 gives 8 / 4 = 2, and
  // offset 6 gives 10 / 4 = 2 plus 1 for the remainder, so page 3.
  return (nOffset + p) / p + ((nOffset + p) % p ? 1 : 0);
}

int CAccountCidListControls::OffsetOfPage(int nPage, int n, int p) {
  if (p <= 0) return 0;
  // The last page is pulled back so that it stays full. Page 3 of 10 items at 4 a page starts at
  // 6, not 8, and shows items 6 to 9. With fewer items than a page holds it starts at 0.
  if (nPage * p >= n) return std::max(n - p, 0);
  // Page 0, the state of a new album before its first layout, also maps to offset 0.
  return std::max((nPage - 1) * p, 0);
}

int CAccountCidListControls::_ItemCount() const { return m_spCidData ? m_spCidData->GetChildCount() : 0; }

BOOL CAccountCidListControls::Create(IPwElement* pParent, IRkData* pEntry, const CString& strChannelPageID,
                                     IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                     LONG lColumnIndex, int nColumnCount, int) {
  BindColumn(pEntry, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack,
             m_pColumnPanelInfomationProvider);
  m_pColumnPanel = pColumnCallBack;
  m_pChannelPageCallBack = pPageCallBack;
  m_lLayoutCnt = std::clamp(nColumnCount, kMinColumns, kMaxColumns);
  if (pEntry != m_spCidData.p) m_spCidData = pEntry;
  // Built once: a second build would leave the first tree in the parent.
  // Without a parent the tree is built on its own and the row goes on.
  if (!GetElement()) {
    m_spLayout = lx_meta::pw::MakeUIElement<ui::UIAccountCidControls>();
    if (m_spLayout) {
      m_spLayout->Create(pParent);
      CComQIPtr<IPwFrame> spRoot(static_cast<IUnknown*>(m_spLayout->GetRoot()));
      m_pFrame.Exchange(spRoot);
    }
  }
  if (!GetElement()) return FALSE;
  _BindElements();
  if (IPwElement* p = Element(L"imgMovieBg"))
    m_EventHelper.AddEventListener(p, PwEvent::Click, &CAccountCidListControls::OnCidMovieClick);
  if (IPwElement* p = Element(L"prevButton")) {
    // Off until _UpdatePageState has worked out the page and sets both buttons.
    p->SetEnabled(FALSE);
    m_EventHelper.AddEventListener(p, PwEvent::Click, &CAccountCidListControls::OnPrevBtnClick);
  }
  if (IPwElement* p = Element(L"nextButton"))
    m_EventHelper.AddEventListener(p, PwEvent::Click, &CAccountCidListControls::OnNextBtnClick);
  // Made once and kept until Destroy. If it can't be created, the row works without a cover,
  // because _LoadMovieImage returns early.
  if (!m_spPicMgr)
    FileCoCreateInstance(kDromelModuleName, CLSID_PicDownloadService, nullptr, CLSCTX_ALL,
                         __uuidof(IPicDownloadService), reinterpret_cast<void**>(&m_spPicMgr));
  return ResetChannelList(pEntry, m_pColumnPanel, m_pChannelPageCallBack);
}

// Points the row at an album and refills it; a null entry changes nothing and returns FALSE.
// Albums are told apart by their pointer, so the same record passed again counts as a refresh and
// keeps the user's page.
BOOL CAccountCidListControls::ResetChannelList(IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack,
                                               IChannelPageCallBack* pPageCallBack) {
  static const wchar_t* kFn = L"CAccountCidListControls::ResetChannelList";
  LX_CID_LOG(kFn, L"[%s] enter");
  if (!pEntry) return FALSE;
  const bool bNewAlbum = pEntry != m_spCidData.p;
  if (bNewAlbum) {
    // Another album: its own pages from the first.
    _ClearPendingImage();
    m_spCidData = pEntry;
    m_lOffsetIndex = 0;
    m_iCurPageIndex = 0;
  }
  m_spData = pEntry;
  m_pColumnPanel = m_pColumnPanelCallBack = pColumnCallBack;
  m_pChannelPageCallBack = pPageCallBack;
  // Without a page callback the earlier page id and name stay, and reports go on using them.
  if (pPageCallBack) {
    m_strChannelPageID = pPageCallBack->GetChannelPageID();
    m_strPageName = pPageCallBack->GetRegisteredPageText();
  }
  // Fills from the first item even on a refresh. The Layout at its end then refills the cards from
  // m_lOffsetIndex when that is above 0, which brings the user's page back.
  _UpdateMovieList(0, bNewAlbum);
  // Comes after the cards are made, because it hides the page switcher when there are none.
  _UpdateCidInfo();
  LX_CID_LOG(kFn, L"[%s] leave");
  return TRUE;
}

// Takes a row that is already built to other data. A row without its element tree is refused
// before any field changes.
BOOL CAccountCidListControls::ResetColumnList(const ColumnListBinding& binding) {
  if (!GetElement()) return FALSE;
  m_strChannelPageID = binding.strChannelPageID;
  m_lColumnIndex = binding.lColumnIndex;
  if (binding.pProvider) SetColumnPanelInfomationProvider(binding.pProvider);
  m_pInformationProvider = binding.pProvider;
  // When the binding has a page callback, this replaces the page id set above with the callback's
  // own.
  const BOOL bDone = ResetChannelList(binding.spFirstEntry, binding.pColumnCallBack, binding.pPageCallBack);
  if (binding.nColumnCount > 0) Layout(binding.nColumnCount);
  return bDone;
}

// Shows the items from nOffset on in the cards. The first call makes the cards, and later ones
// reuse them, so paging only exchanges their items. bNewAlbum decides what happens to cards past
// the last item.
BOOL CAccountCidListControls::_UpdateMovieList(int nOffset, bool bNewAlbum) {
  IPwElement* pMovies = Element(L"MoviesPanel");
  if (!m_spCidData || !pMovies) return FALSE;
  const int n = _ItemCount();
  IPwElement* pNext = Element(L"nextButton");
  // Only switches the button off when everything fits in one page; switching it on is left to
  // _UpdatePageState.
  if (pNext && n <= m_lLayoutCnt) pNext->SetEnabled(FALSE);
  if (IPwElement* pPrevNext = Element(L"PrevNextPanel")) pPrevNext->SetHidden(n > 0 ? FALSE : TRUE);
  SetElementCursor(Element(L"imgMovieBg"), n > 0 ? 3 : 1);
  if (!m_vecMovieTemplates.empty()) {
    for (int i = 0; i < static_cast<int>(m_vecMovieTemplates.size()); ++i) {
      const auto& spCard = m_vecMovieTemplates[static_cast<size_t>(i)];
      CComPtr<IRkData> spItem = ChildOf(m_spCidData, nOffset + i);
      if (!spCard) continue;
      // Paging leaves a card past the last item alone; a new album empties it
      // rather than leave it on another album's item.
      if (!spItem && !bNewAlbum) continue;
      spCard->ResetChannelList(spItem, 0, i, m_pChannelPageCallBack, m_pColumnPanel, FALSE);
      spCard->SetSize(kCardWidth, kCardHeight);
    }
  } else {
    // The full number of cards is made whatever the album's size, and those without an item are
    // kept too, so that a card's index in the vector matches its place in the row.
    for (int k = 0; k < kCardCount; ++k) {
      auto spCard = MakeSharedMovieTemplate();
      if (!spCard) continue;
      spCard->SetSize(kCardWidth, kCardHeight);
      spCard->RefreshContent(FALSE);
      spCard->SetStag(m_strStag);
      spCard->SetRect(RECT{k == 0 ? 20 : 0, 10, 0, 0});
      if (CComPtr<IRkData> spItem = ChildOf(m_spCidData, nOffset + k))
        spCard->Create(pMovies, spItem, 1, m_pChannelPageCallBack, m_pColumnPanel, TRUE, 0, nOffset + k);
      m_vecMovieTemplates.push_back(spCard);
      spCard->SetShowMore(FALSE, CString());
    }
  }
  // Layout can call back into this method through _UpdatePageState, but only while m_lOffsetIndex
  // is above 0. The inner call then has either a positive offset, which skips this line, or an
  // offset already reset to 0, which ends the chain.
  if (nOffset == 0) Layout(m_lLayoutCnt);
  return TRUE;
}

// Sizes the row for a number of columns, kept within the limits, at 200 a column. A count of 5
// gives a row 1000 wide with 840 for the video area.
void CAccountCidListControls::Layout(int nColumnCount) {
  m_lLayoutCnt = std::clamp(nColumnCount, kMinColumns, kMaxColumns);
  m_nColumnCount = m_lLayoutCnt;
  const int w = m_lLayoutCnt * 200;
  if (GetElement()) GetElement()->SetSize(w, kRowHeight);
  const int nVideoWidth = w - kVideoAreaShort;
  if (IPwElement* p = Element(L"AccountCidMovieFrame")) p->SetSize(nVideoWidth, kRowHeight);
  // The cards docked at the bottom fill the dock; the page switcher docked at
  // its top stands over their top right.
  if (IPwElement* p = Element(L"VidMoviesPanel")) p->SetSize(nVideoWidth, kCardHeight);
  if (IPwElement* p = Element(L"MoviesPanel")) p->SetSize(nVideoWidth, kCardHeight);
  // The page size is read again here, so the offset and both page numbers are brought in line with
  // the new width.
  _UpdatePageState(FALSE);
}

// Brings the offset, page number, buttons and text into agreement. TRUE takes the offset as given,
// as after a button click, and derives the page from it; FALSE takes the page as given, as after a
// layout, and derives the offset first.
void CAccountCidListControls::_UpdatePageState(BOOL bKeepOffset) {
  if (!m_spCidData) return;
  const int n = _ItemCount(), p = GetPageSize();
  m_iTotalPageCnt = TotalPages(n, p);
  if (!bKeepOffset) {
    if (m_lOffsetIndex > 0) {
      // The page number survives a change of page size, not the item: page 2 at 3 a page starts at
      // item 3, and at 4 a page the same page starts at item 4.
      _ResetOffsetIndex();
      _UpdateMovieList(m_lOffsetIndex);
    } else {
      _ResetOffsetIndex();
    }
  }
  // Worked out again from the offset, which also brings a page that no longer exists back into
  // range. On page 5 of 10 items at 2 a page, a change to 4 gives offset 6 and so page 3 of 3.
  m_iCurPageIndex = PageOfOffset(m_lOffsetIndex, p);
  if (IPwElement* pNext = Element(L"nextButton")) pNext->SetEnabled(m_iCurPageIndex != m_iTotalPageCnt);
  if (IPwElement* pPrev = Element(L"prevButton")) pPrev->SetEnabled(m_iCurPageIndex != 1);
  _UpdatePageNumText();
}

// Trusts m_iCurPageIndex, so after moving the offset the page must be updated first.
void CAccountCidListControls::_ResetOffsetIndex() {
  if (!m_spCidData) return;
  m_lOffsetIndex = OffsetOfPage(m_iCurPageIndex, _ItemCount(), GetPageSize());
}

void CAccountCidListControls::_UpdatePageNumText() {
  SetTextOf(Element(L"CurNumText"), CString(std::to_wstring(m_iCurPageIndex).c_str()));
  SetTextOf(Element(L"TotalNumText"), CString(std::to_wstring(m_iTotalPageCnt).c_str()));
}

// Moves one page on. The click is reported even if the row has no album.
void CAccountCidListControls::OnNextBtnClick(IRkData*) {
  ReportUserAction(L"channel_page", m_strChannelPageID.GetString(), L"专辑页", L"下一页", L"click",
                   m_strChannelPageID.GetString());
  if (!m_spCidData) return;
  const int n = _ItemCount(), p = GetPageSize();
  if (m_lOffsetIndex >= n)
    m_lOffsetIndex = n;
  else if (m_lOffsetIndex + p >= n)
    m_lOffsetIndex = std::max(n - p, 0);
  else
    m_lOffsetIndex += p;
  // The raw offset gives the page, and the page then gives the final offset. With 10 items at 4 a
  // page, going on from 4 gives 8, which is page 3, and _ResetOffsetIndex draws that back to 6. In
  // the opposite order the old page number would undo the click.
  _UpdatePageState(TRUE);
  _ResetOffsetIndex();
  _UpdateMovieList(m_lOffsetIndex);
}

void CAccountCidListControls::OnPrevBtnClick(IRkData*) {
  ReportUserAction(L"channel_page", m_strChannelPageID.GetString(), L"专辑页", L"上一页", L"click",
                   m_strChannelPageID.GetString());
  if (!m_spCidData) return;
  // May land between two page starts, which the steps below put right. Going back from 6 with 4 a
  // page gives 2, which rounds up to page 2 and so becomes offset 4.
  const int o = m_lOffsetIndex - GetPageSize();
  // Going back past the start ends at the first item.
  m_lOffsetIndex = (o >= _ItemCount() || o <= 0) ? 0 : o;
  _UpdatePageState(TRUE);
  _ResetOffsetIndex();
  _UpdateMovieList(m_lOffsetIndex);
}

void CAccountCidListControls::_UpdateCidInfo() {
  if (!m_vecMovieTemplates.empty()) {
    for (const auto& spCard : m_vecMovieTemplates)
      if (spCard) spCard->RefreshContent(FALSE);
  } else if (IPwElement* p = Element(L"PrevNextPanel")) {
    p->SetHidden(TRUE);
  }
  _LoadMovieImage();
  const CString strTitle = rk_record::Text(m_spCidData, L"title");
  if (!strTitle.IsEmpty()) SetTextOf(Element(L"CidName"), strTitle);
}

// Gets the cover, which is the picture of the album's first item. A path stored on the record is
// used at once; otherwise the service is asked, and it answers either straight away or later in
// OnGetPicDataFinished.
void CAccountCidListControls::_LoadMovieImage() {
  static const wchar_t* kFn = L"CAccountCidListControls::_LoadMovieImage";
  if (!m_spCidData || !m_spPicMgr) return;
  m_spCoverItem = ChildOf(m_spCidData, 0);
  const CString strUrl = rk_record::Text(m_spCoverItem, L"pic");
  if (strUrl.IsEmpty()) return;
  const CString strPath = rk_record::Text(m_spCoverItem, L"ImagePath");
  if (!strPath.IsEmpty()) {
    _SetCidImage(strPath);
    return;
  }
  // The mark is on the record, so while a download for it runs no second one is started.
  if (rk_record::Number(m_spCoverItem, L"ImageDLing", 0) != 0) return;
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  if (!spNode) return;
  spNode->m_nPicType = 0;
  // The node carries the record along, so a late answer can be matched to it after the row has
  // moved on.
  spNode->m_spItem = m_spCoverItem;
  // Starts as refused, so a call that fails without setting it isn't taken for pending or ready.
  LONG lStatus = PicRequest_Refused;
  CComBSTR bstrLocal;
  m_spPicMgr->RequestPicture(static_cast<IPicNode*>(spNode.p), strUrl.GetString(), this, &lStatus, &bstrLocal, 0,
                             nullptr);
  const CString strLocal(bstrLocal.Length() ? bstrLocal.m_str : L"");
  if (lStatus == PicRequest_Pending) {
    m_spCoverItem->SetInt(L"ImageDLing", 1);
    // Remembered so that the mark can be taken off the record if the row leaves before the answer
    // comes.
    m_spPendingCover = m_spCoverItem;
    return;
  }
  if (lStatus == PicRequest_Ready && !FileExists(strLocal)) {
    CString strInfo;
    FormatPicItemInfo(m_spCidData, strInfo);
    LX_CID_LOG(kFn, L"[%s] 图片管理组件故障，不更新图片但是缓存图片有问题, bstrPicPath = %s, %s", strLocal.GetString(),
               strInfo.GetString());
  }
  if (strLocal.IsEmpty()) return;
  m_spCoverItem->SetString(L"ImagePath", strLocal.GetString());
  _SetCidImage(strLocal);
}

// Stores the answer on the record it was asked for. The cover on screen changes only if that
// record is still the row's current one.
HRESULT CAccountCidListControls::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR, LPCWSTR pszLocalPath, LONG) {
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode) return S_OK;
  // The answer belongs to the record it was asked for.
  IRkData* pItem = spNode->m_spItem ? spNode->m_spItem.p : m_spCoverItem.p;
  if (!pItem) return S_OK;
  const CString strLocal(pszLocalPath ? pszLocalPath : L"");
  pItem->SetString(L"ImagePath", strLocal.GetString());
  // The mark is cleared even when the path is empty, so a later load can ask again.
  pItem->SetInt(L"ImageDLing", 0);
  // pItem is a plain pointer, but the node or m_spCoverItem still holds the record, so releasing
  // this reference doesn't end it.
  if (m_spPendingCover == pItem) m_spPendingCover.Release();
  if (pItem == m_spCoverItem.p) _SetCidImage(strLocal);
  return S_OK;
}

void CAccountCidListControls::_SetCidImage(const CString& strPath) {
  IPwElement* pHolder = Element(L"imgMovie");
  // The blurred image is made on the first cover and reused afterwards. If it can't be created,
  // the member stays null and the next cover tries again.
  if (!m_spShadowBlurImage && pHolder) {
    CComPtr<ILxShadowBlurImageStatic> sp;
    if (CreateLxShadowBlurImageStatic(&sp) && sp) {
      sp->SetSource(CComBSTR(strPath.GetString()));
      sp->Create(pHolder, nullptr);
      sp->SetName(L"ShadowBlurImageStatic");
      sp->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
      sp->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
      sp->SetCursor(L"hand");
      sp->SetSlot(PwSlot::FrameSlot162, PwSlotValue::MakeInt(9));
      sp->SetAlpha(kCoverAlpha);
      // Kept only once it is fully set up. The line after the block then sets the source for a new
      // and an existing image alike.
      m_spShadowBlurImage = sp;
    }
  }
  if (m_spShadowBlurImage) m_spShadowBlurImage->SetSource(CComBSTR(strPath.GetString()));
}

void CAccountCidListControls::OnCidMovieClick(IRkData*) {
  // Plays the same first item whose picture is the cover; an empty album does nothing.
  CComPtr<IRkData> spItem = ChildOf(m_spCidData, 0);
  if (!spItem) return;
  CString strStat;
  BuildItemReport(spItem, 3, L"CHANNELPAGE", m_strChannelPageID, strStat, CString(), m_strPageName, CString());
  Kiro_PlayChannelItem(spItem, L"", strStat.GetString(), kPlayTemplateNo, CComBSTR(L""), FALSE);
}

// Hands new callbacks to the row and to its cards, which are given their own and would otherwise
// go on calling the old parent. The column panel comes first here, while the base method and
// ResetParentFrame take the page callback first.
void CAccountCidListControls::ResetParent(IColumnPanelCallBack* pColumnPanel, IChannelPageCallBack* pPageCallBack,
                                          IColumnPanelInformationProvider* pProvider) {
  CColumnContentFrame::ResetParentFrame(pPageCallBack, pColumnPanel, pProvider);
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanel = pColumnPanel;
  for (const auto& spCard : m_vecMovieTemplates)
    if (spCard) spCard->SetCallback(pPageCallBack, pColumnPanel);
  SetColumnPanelInfomationProvider(pProvider);
}

void CAccountCidListControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                               IColumnPanelCallBack* pColumnCallBack,
                                               IColumnPanelInformationProvider* pProvider) {
  ResetParent(pColumnCallBack, pPageCallBack, pProvider);
}

void CAccountCidListControls::_ClearPendingImage() {
  // The answer can no longer reach a row: a later row on the record asks again.
  if (m_spPendingCover) m_spPendingCover->SetInt(L"ImageDLing", 0);
  m_spPendingCover.Release();
}

// Cuts the row off from everything that could call it, then takes its elements apart. The card
// vector ends up empty, so a later fill would make new cards.
void CAccountCidListControls::Destroy() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanel = nullptr;
  // Must run while m_spPendingCover is still held, as the mark to clear is on that record.
  _ClearPendingImage();
  m_spCidData.Release();
  m_spCoverItem.Release();
  m_EventHelper.RemoveAllListeners();
  if (m_spPicMgr) {
    // The service was given this object as its callback, so its requests are cancelled before the
    // reference is released.
    m_spPicMgr->CancelPictures(this);
    m_spPicMgr.Release();
  }
  // The cards go before the panel that holds them is removed below.
  for (const auto& spCard : m_vecMovieTemplates)
    if (spCard) spCard->Destroy();
  m_vecMovieTemplates.clear();
  // Takes an element out of its parent and then releases it, so Element returns null for it
  // afterwards.
  auto drop = [](auto& sp) {
    RemoveFromParent(sp);
    sp.Release();
  };
  drop(m_spCidMovieFrame);
  drop(m_spImgMovieBg);
  drop(m_spImgMovie);
  drop(m_spAccountCidMovieFrame);
  drop(m_spCidInfoPanel);
  drop(m_spCidName);
  drop(m_spVidMoviesPanel);
  drop(m_spMoviesPanel);
  drop(m_spPrevButton);
  drop(m_spNextButton);
  drop(m_spCurNumText);
  drop(m_spTotalNumText);
  drop(m_spShadowBlurImage);
  drop(m_spPrevNextPanel);
  // The root stays until the destructor.
  ForgetColumn();
}
