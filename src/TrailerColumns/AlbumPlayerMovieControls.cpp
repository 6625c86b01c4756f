// The album column: its two layouts, the bar of the current item, the steps
// over the whole list and the paging ahead of the panel's grid. Playing,
// the container, the play cache and the host events are the trailer
// column's.
#include "TrailerColumns/AlbumPlayerMovieControls.h"

#include "basalt/PlatformResets.h"
#include "basalt/RkTimer.h"
#include "com/Number.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ChannelData/ColumnModes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/ClientInfo.h"
#include "TrailerColumns/PlayerMovieControlsInternal.h"

using namespace player_movie_internal;

namespace {

constexpr int kModeAlbum = 41;
constexpr int kModePreview = 48;
constexpr DWORD kTitleNormal = 0xFFEEEEEE;

CString Attr(IRkData* pItem, LPCWSTR szName) { return rk_record::Text(pItem, szName); }

// A null element is skipped, so callers may pass a text the current layout did not bind. The
// tooltip repeats the text in full, and with bToolTip false an earlier tooltip stays as it was.
void SetStaticText(IPwStatic* p, const CString& strText, bool bToolTip) {
  if (!p) return;
  p->SetText(strText.GetString());
  if (bToolTip) p->SetToolTip(strText.GetString());
}

// The delayed create-and-play retries of every album column of the
// process; never reset (a new platform starts the process over).
int& ClassCreateRetries() {
  static int n = 0;
  return n;
}
// The reset goes through the accessor, not a variable, so the counter is built on first use and
// the order in which static objects are initialised does not matter.
const lx::plat::ScopedPlatformReset g_createRetriesReset("album create retries", [] { ClassCreateRetries() = 0; });
// The definition of the play commands of every album column.
CString& ClassDefinition() {
  static CString s;
  return s;
}
const lx::plat::ScopedPlatformReset g_definitionReset("album definition", [] { ClassDefinition().Empty(); });

}  // namespace

CAlbumPlayerMovieControls::CAlbumPlayerMovieControls()
    : CPagedPlayerMovieControls(L"CAlbumPlayerMovieControls"), m_spListEventListener(this) {
  m_spListEventListener->BindOnPwEvent(&CAlbumPlayerMovieControls::OnListElementEvent);
  // Nothing registered for this object before stays registered.
  _RemoveObserverEverywhere();
  // From here on the constructor sets members inherited from the base. The base constructor has
  // already run, so these values replace its own, and they are in place before Create builds or
  // binds anything.
  m_szImagePathKey = L"ImagePathSmallPlayer";
  m_szImageDLingKey = L"ImageSmallPlayerDLing";
  // The arrows stand in the bar under the picture.
  m_bArrowsFadeWithHover = FALSE;
  m_bPlayMaskFromCore = TRUE;
  m_bCoverReplaysImageItems = FALSE;
  m_bCacheNeedsTitle = FALSE;
  m_nObservedTopics = 7;
  m_bLogsBindingEnter = FALSE;
  m_bLogsPaging = FALSE;
  m_bCacheDaysConfigured = FALSE;
  m_bShortOnlyCycles = FALSE;
  m_lOpenTemplateNo = 0;
  m_nCarouselWaitTimer = TIME_ID_ALBUM_CAROUSEL_NEXT;
  // This is the starting value for both modes; _MakeLayout turns it back to FALSE when it builds
  // the preview layout of mode 48.
  m_bNoOfficialBreath = TRUE;
}

// The base gets a reference to the one counter, so a retry counted by one album column counts for
// the other album columns too.
int& CAlbumPlayerMovieControls::_CreateRetries() { return ClassCreateRetries(); }

CString& CAlbumPlayerMovieControls::_Definition() { return ClassDefinition(); }

CAlbumPlayerMovieControls::~CAlbumPlayerMovieControls() {
  // Destroy has to run here and not be left to the base destructor: only while this class is still
  // alive do virtual calls such as _DestroyElements reach its overrides and find its members
  // valid.
  Destroy();
  // The listener was constructed with this object as its target, so it is unbound before the
  // members it could lead to go away.
  m_spListEventListener->UnbindAll();
  m_spAlbumLayout.reset();
  m_spPreviewLayout.reset();
}

BOOL CAlbumPlayerMovieControls::Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
                                       IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                       int nItemCount, int nRows, IColumnPanelInformationProvider* pProvider) {
  m_lItemCount = nItemCount;
  m_iRow = nRows;
  // A column that is created again starts with paging open, whatever the list before it had
  // reached.
  m_bLastPage = FALSE;
  // The callbacks are stored first; a mode without a face makes no layout
  // and the base gives FALSE.
  return CPagedPlayerMovieControls::Create(pParent, pList, strChannelPageID, pColumnCallBack, pPageCallBack,
                                           pProvider, m_lItemCount);
}

BOOL CAlbumPlayerMovieControls::ResetChannelList(IRkData* pList, int nItemCount, BOOL bResetPaging,
                                                 IColumnPanelCallBack* pColumnCallBack,
                                                 IChannelPageCallBack* pPageCallBack) {
  // Only -1 keeps the old count; 0 is stored like any other number. ResetColumnList passes 0, so a
  // count of 6 becomes 0 here and stays so until _GetStepWindow stores the real one.
  if (nItemCount != -1) m_lItemCount = nItemCount;
  return CPagedPlayerMovieControls::ResetChannelList(pList, m_lItemCount, bResetPaging, pColumnCallBack, pPageCallBack);
}

// The column callback comes first here, while ResetParentFrame takes the page callback first. Two
// null pointers compile in either order, so check the order when changing a call.
void CAlbumPlayerMovieControls::SetCallBacks(IColumnPanelCallBack* pColumnCallBack,
                                             IChannelPageCallBack* pPageCallBack) {
  // Stores both, reads the page's and the module's ids and stops the timers.
  ResetParent(pColumnCallBack, pPageCallBack, m_pInformationProvider);
}

void CAlbumPlayerMovieControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                                 IColumnPanelCallBack* pColumnCallBack,
                                                 IColumnPanelInformationProvider* pProvider) {
  CColumnPlayerContentFrame::ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  // Let go by its panel, the column is out of its page, which was not
  // switched off first: the video of a container it kept would play on.
  if (!pPageCallBack && !pColumnCallBack) _ReleaseContainer();
  // The provider must be kept before SetCallBacks runs, because SetCallBacks hands the stored
  // m_pInformationProvider on to ResetParent.
  _KeepProvider(pProvider);
  SetCallBacks(pColumnCallBack, pPageCallBack);
}

// Releasing also sets the pointers to null, which is what the tests of m_spTitle in the hover
// handlers and in _UpdateMovieInfo rely on after the teardown.
void CAlbumPlayerMovieControls::_DestroyElements() {
  m_spImgMovie.Release();
  m_spDefaultPic.Release();
  m_spImgCapture.Release();
  m_spImgCaptureBG.Release();
  m_spPlayerCtrlContainer.Release();
  m_spPlayMaskButton.Release();
  m_spTitle.Release();
  m_spTxtScore1.Release();
  m_spTxtScore2.Release();
  m_spTxtYear.Release();
  m_spPlayOfficialPic.Release();
}

// The layout is held twice, by the typed member and by the returned base pointer, so it lives
// until both let go. The mode must be known before this call, as it alone picks the layout.
std::shared_ptr<lx_meta::pw::UILayoutElement> CAlbumPlayerMovieControls::_MakeLayout() {
  if (m_emColumnTemplateMode == kModePreview) {
    m_bNoOfficialBreath = FALSE;
    m_spPreviewLayout = lx_meta::pw::MakeUIElement<ui::UIPreviewPlayerMoviePanel>();
    return m_spPreviewLayout;
  }
  if (m_emColumnTemplateMode == kModeAlbum) {
    m_spAlbumLayout = lx_meta::pw::MakeUIElement<ui::UIAlbumPlayerMoviePanel>();
    return m_spAlbumLayout;
  }
  return nullptr;
}

// Mode 41 builds under the parent's frame interface, mode 48 under the
// parent as it came; the column takes whatever root the build made, whether
// the build finished or not.
bool CAlbumPlayerMovieControls::_BuildLayout(lx_meta::pw::UILayoutElement& layout, IPwElement* pParent) {
  if (m_emColumnTemplateMode == kModeAlbum) return _BuildUnderFrame(layout, pParent);
  layout.Create(pParent);
  return true;
}

void CAlbumPlayerMovieControls::_BindBarTexts(IPwElement* pRoot) {
  FindChild<IPwStatic>(pRoot, L"title", m_spTitle);
  FindChild<IPwStatic>(pRoot, L"txtScore1", m_spTxtScore1);
  FindChild<IPwStatic>(pRoot, L"txtScore2", m_spTxtScore2);
  FindChild<IPwStatic>(pRoot, L"txtyear", m_spTxtYear);
}

void CAlbumPlayerMovieControls::_OnLayoutBound(IPwElement*) {
  if (m_spTitle) {
    _AddEventHandler(m_spTitle, kEventClick, &CAlbumPlayerMovieControls::OnTitleClick);
    _AddEventHandler(m_spTitle, kEventEnter, &CAlbumPlayerMovieControls::OnTitleEnter);
    _AddEventHandler(m_spTitle, kEventLeave, &CAlbumPlayerMovieControls::OnTitleLeave);
  }
}

BOOL CAlbumPlayerMovieControls::_IsTopPanelShown() { return m_pChannelPageCallBack->IsTopElementShown(); }

BOOL CAlbumPlayerMovieControls::_GetStepWindow(int& nFirst, int& nEnd) {
  // The album steps over its whole list, not over a strip.
  m_lItemCount = _ItemCount();
  // The window is half open: 30 items give 0 to 30, with 29 the last index. An empty list gives 0
  // to 0 and the answer FALSE, so there is nothing to step to.
  nFirst = 0;
  nEnd = m_lItemCount;
  return nEnd > 0;
}

void CAlbumPlayerMovieControls::_OnCurItemUpdated() {
  // The flag is written into the item's own record, not into the column, so it stays with the item
  // after the column has stepped on.
  m_spCurItem->SetInt(L"bShowPrevNext", 0);
  _UpdateMovieInfo();
  // The panel marks the playing card and pages its grid to it.
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->SetHighlightCardIndex(m_iCurIndex);
}

void CAlbumPlayerMovieControls::_OnPlayStarting() {
  // Every play marks its card again: the grid may have turned its page.
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->SetHighlightCardIndex(m_iCurIndex);
}

void CAlbumPlayerMovieControls::OnSwitchChannelPage(BOOL bVisible) {
  const std::wstring strFn = _LogFn(L"OnSwitchChannelPage");
  // kFn points into strFn, so strFn must stay in scope and unchanged for as long as the log calls
  // use kFn.
  const wchar_t* const kFn = strFn.c_str();
  CColumnPlayerContentFrame::OnSwitchChannelPage(bVisible);
  // Tested after the base call, so a column that is already torn down takes no container and
  // touches no element.
  if (m_bDestroyed) return;
  PMC_LOG(kFn, L"[%s] OnSwitchChannelPage bVisible=%d", bVisible ? 1 : 0);
  _RefreshShowState(FALSE, FALSE);
  if (bVisible) {
    _CreateAndPlayNow();
  } else {
    // The pool stops the player it takes back.
    _ReleaseContainer();
    _OnShowControl(FALSE);
  }
  // This runs for showing and hiding alike; what counts is whether the store's current tab is this
  // column's page, not bVisible.
  if (Kiro_GetVideoStoreTab() != m_strChannelPageID) m_bClearAdCount = TRUE;
}

void CAlbumPlayerMovieControls::OnPageScrollEnd() {
  CColumnPlayerContentFrame::OnPageScrollEnd();
  if (m_bDestroyed || !m_pPlayerContainer || m_bShowCycleImage || m_bScrollEndHandled) return;
  m_bScrollEndHandled = TRUE;
  // Read before the player is told of the scroll end, so the choice below rests on the state the
  // scroll left behind and not on the player's reaction to the call.
  const int nState = _GetPlayerState();
  if (ISorrelPlayer* pPlayer = m_pPlayerContainer->GetPlayer()) {
    int nValue = 1;
    pPlayer->OnScrollEnd(&nValue);
  }
  if (nState == 0 && Attr(m_spCurItem, L"playtype") != L"PROGRAM") {
    _TryShowImage();
    _ShowPlayer(FALSE);
  }
}

// The preview face has no way back from its first item.
void CAlbumPlayerMovieControls::_OnIndexSettled() {
  // Without a panel the mode counts as 0 and the button is left alone. In mode 48 it is disabled
  // at index 0 and enabled again at any other index; mode 41 never changes it here.
  const int nMode = m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnTemplateMode() : 0;
  if (nMode == kModePreview && m_spBtnPrev) m_spBtnPrev->SetEnabled(m_iCurIndex != 0 ? TRUE : FALSE);
}

CComBSTR CAlbumPlayerMovieControls::_CoverAddress(IRkData* pItem) {
  // The CComBSTR makes its own copy of the text, so the temporary string from Attr may end with
  // this statement.
  if (m_emColumnTemplateMode == kModeAlbum) return CComBSTR(Attr(pItem, L"new_pic_hz").GetString());
  return CPagedPlayerMovieControls::_CoverAddress(pItem);
}

// The update text is fetched first because it decides the title's shape: with an update line the
// title keeps to one row, without one it may use two. The score and the year follow for mode 41
// only.
void CAlbumPlayerMovieControls::_UpdateMovieInfo() {
  if (!m_spCurItem) return;
  CComBSTR bstrUpdate;
  GetItemUpdateText(m_spCurItem, bstrUpdate, 0);
  const CString strUpdate = bstrUpdate.m_str ? bstrUpdate.m_str : L"";
  // The subtitle is looked up each time, not bound.
  CComPtr<IPwStatic> spSubtitle;
  if (IPwElement* pRoot = GetElement()) FindChild<IPwStatic>(pRoot, L"subtitle", spSubtitle);
  SetStaticText(spSubtitle, strUpdate, true);
  CComBSTR bstrTitle;
  GetItemTitle(m_spCurItem, bstrTitle, 0);
  SetStaticText(m_spTitle, bstrTitle.m_str ? bstrTitle.m_str : L"", true);
  if (IPwStatic* pTitle = m_spTitle) {
    auto setInt = [pTitle](LONG nSlot, LONG n) { pTitle->SetSlot(nSlot, PwSlotValue::MakeInt(n)); };
    if (!strUpdate.IsEmpty()) {
      pTitle->SetMargin(0, 2, 0, 0);
      setInt(PwSlot::StaticLines, 1);
      setInt(PwSlot::AutoWidth, 1);
    } else {
      // Without an update line the title may take the subtitle's row as well.
      setInt(PwSlot::StaticLineWidth, 320);
      setInt(PwSlot::StaticEllipsis, 0);
      setInt(PwSlot::StaticLines, 2);
      // Measured for the rectangle the layout gives it with two lines allowed.
      RECT rc{};
      pTitle->GetRect(&rc);
      // Starts at zero on purpose: if the title does not offer the measuring interface, the height
      // stays 0 and the one-line branch below is taken.
      SIZE size{};
      if (CComQIPtr<IPwCalcSizeSupporter> spCalc{pTitle})
        spCalc->CalcSize(rc.right - rc.left, rc.bottom - rc.top, &size);
      // The measured height tells one line from two. A height of 18 gives a single line with the
      // margin of 10; a height of 36 keeps the two lines set above with the margin of 2.
      if (size.cy < 30) {
        pTitle->SetMargin(0, 10, 0, 0);
        setInt(PwSlot::StaticLines, 1);
        setInt(PwSlot::AutoWidth, 1);
      } else {
        pTitle->SetMargin(0, 2, 0, 0);
      }
    }
  }
  if (m_emColumnTemplateMode != kModeAlbum) return;
  const CString strType = Attr(m_spCurItem, L"type");
  // Other types hide both score texts without clearing them; they are filled again before they
  // matter, when an item of type 1 or 9 comes.
  const bool bScore = strType == L"1" || strType == L"9";
  ShowElement(m_spTxtScore1, bScore);
  ShowElement(m_spTxtScore2, bScore);
  if (bScore) {
    CComBSTR bstrScore;
    GetItemCommonAttribute(m_spCurItem, bstrScore, L"score", 0);
    double d = 0;
    if (!lx::ReadLeadingDecimal(bstrScore.m_str ? bstrScore.m_str : L"", d)) d = 0;
    // The small addition makes up for binary fractions: 8.2 is stored slightly below 8.2 and its
    // tenth would be cut to 1, but 8.200001 gives 2. The cap keeps the whole part to one digit, so
    // 10 is shown as 9.9.
    d = std::min(d + 0.000001, 9.9);
    CString strWhole, strTenth;
    // A score of 0, unreadable text or a negative number does not pass this test, so both texts
    // are emptied instead of showing "0." and "0".
    if (d > 0.000001) {
      const int n = static_cast<int>(d);
      // The score is split over two elements: 8.2 puts "8." in the first, with the point, and "2"
      // in the second.
      strWhole.Format(L"%d.", n);
      strTenth.Format(L"%d", static_cast<int>((d - n) * 10));
    }
    SetStaticText(m_spTxtScore1, strWhole, false);
    SetStaticText(m_spTxtScore2, strTenth, false);
  }
  if (m_spTxtYear) {
    const CString strDate = Attr(m_spCurItem, L"publish_date");
    CString strYear;
    long long llYear = 0;
    // The length is tested first because the view reads four characters. "2021-05-01" gives 2021,
    // while a shorter date or one that does not start with a year from 1000 to 9999 leaves strYear
    // empty.
    if (strDate.GetLength() >= 4 && lx::ParseWholeNumber(std::wstring_view(strDate.GetString(), 4), 1000, 9999, llYear))
      strYear = strDate.Left(4);
    // Written even when empty, so the year of the item before does not stay on the bar.
    SetStaticText(m_spTxtYear, strYear, false);
  }
}

ColumnOffset CAlbumPlayerMovieControls::GetColumnOffset(const ColumnPaging& paging) const {
  if (paging.emMode != kColumnModeAlbumPlayerTwoRows) return {};
  return {ColumnOffsetRank::kBesideGrid, GetOffsetIndex()};
}

void CAlbumPlayerMovieControls::FollowColumnPaging(ColumnPagingMove emMove, int nOffset, const ColumnPaging& paging) {
  switch (emMove) {
    case ColumnPagingMove::kSet: case ColumnPagingMove::kHighlight: SetOffsetIndex(nOffset); return;
    case ColumnPagingMove::kStart:
      // A start ignores nOffset and goes to 0; while the album row is expanded the offset stays
      // where it is.
      if (!paging.bAlbumExpanded) SetOffsetIndex(0);
      return;
    case ColumnPagingMove::kUserFlip: case ColumnPagingMove::kAutoFlip: return;
  }
}

void CAlbumPlayerMovieControls::SetOffsetIndex(int nOffset, BOOL bByUser) {
  // This reads the offset held before the move. Leaving the start opens paging again, and the next
  // line closes it at once if the list is marked as whole.
  if (m_lOffsetIndex == 0) m_bLastPage = FALSE;
  // The mark is the one OnRequestFinish writes on the list itself, so a list that was fully loaded
  // earlier is not paged again when it is bound anew.
  if (m_spList && Attr(m_spList, L"isHaveTotalData") == L"1") m_bLastPage = TRUE;
  CColumnPlayerContentFrame::SetOffsetIndex(nOffset, bByUser);
  // The base call above comes first so that the new offset is measured. With 60 items, offset 35
  // leaves 25 and asks nothing; offset 36 leaves 24 and asks for the next page.
  if (!m_bLastPage && _ItemCount() - m_lOffsetIndex <= kPreloadRemaining) _PreLoadNextPageData();
}

HRESULT CAlbumPlayerMovieControls::OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext,
                                                   LONG lRequestId, BSTR bsIsGetNewPage) {
  // Worked out before the base handles the answer, so nothing it does to the request id can change
  // the match. An id of 0 means no request is out and never matches.
  const bool bOurs = !m_bDestroyed && m_lPageRequestId != 0 && lRequestId == m_lPageRequestId;
  CPagedPlayerMovieControls::OnRequestFinish(emGetMethod, uResultCode, bHasNext, bstrContext, lRequestId,
                                             bsIsGetNewPage);
  // The list remembers that it is whole, for the next binding.
  if (bOurs && uResultCode == 0 && m_bLastPage && m_spList) m_spList->SetString(L"isHaveTotalData", L"1");
  return S_OK;
}

int CAlbumPlayerMovieControls::GetRealTotalNum() {
  static const wchar_t* const kFn = L"CAlbumPlayerMovieControls::GetRealTotalNum";
  // The answer 0 has two meanings: the last page has not come yet, or the whole list is empty.
  const int n = m_bLastPage && m_spList ? _ItemCount() : 0;
  PMC_LOG(kFn, L"[%s]  m_bLastPage=%d lChildCnt=%d", m_bLastPage ? 1 : 0, n);
  return n;
}

void CAlbumPlayerMovieControls::Layout(int nColumnCount) {
  m_lLayoutCnt = nColumnCount;
}

void CAlbumPlayerMovieControls::SelectItemAt(int nIndex) {
  if (m_bDestroyed || nIndex < 0 || nIndex >= _ItemCount()) return;
  // The index and the item are set together, so both name the same card when the step below runs.
  m_iCurIndex = nIndex;
  m_spCurItem = _ItemAt(nIndex);
  // The argument tells the kinds of step apart: 1 is the next arrow, 0 the previous one, and 2 an
  // item already chosen by the lines above.
  OnPlayerNextClick(2);
  if (!m_pPlayerContainer) _DelayCreatePlayer();
}

void CAlbumPlayerMovieControls::OnNextVideoClick(int) {
  OnPlayerNextClick(1);
  // Both arrows report the same texts, so the report does not tell the direction.
  m_userActionReporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"movie_album"),
                              SysAllocString(L"点击焦点图小窗左右切换button"), SysAllocString(L"click"),
                              SysAllocString(m_strChannelPageID));
}

void CAlbumPlayerMovieControls::OnPrevVideoClick(int) {
  OnPlayerNextClick(0);
  m_userActionReporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"movie_album"),
                              SysAllocString(L"点击焦点图小窗左右切换button"), SysAllocString(L"click"),
                              SysAllocString(m_strChannelPageID));
}

void CAlbumPlayerMovieControls::OnTitleClick(IRkData*) {
  // The report goes out first, so it is made whatever the click then does to the column.
  m_userActionReporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"movie_album"),
                              SysAllocString(L"点击焦点图小窗标题button"), SysAllocString(L"click"),
                              SysAllocString(m_strChannelPageID));
  OnPlayerOfficiaClick();
}

void CAlbumPlayerMovieControls::OnTitleEnter(IRkData*) {
  if (m_spTitle) m_spTitle->SetTextColor(m_emColumnTemplateMode == kModePreview ? 0xFFFF5C38 : 0xFFFF3150);
}

void CAlbumPlayerMovieControls::OnTitleLeave(IRkData*) {
  // Both modes share this normal colour; only the hover colour in OnTitleEnter depends on the
  // mode.
  if (m_spTitle) m_spTitle->SetTextColor(kTitleNormal);
}

HRESULT CAlbumPlayerMovieControls::OnListElementEvent(LONG, IPwElement*, IRkData*) { return S_OK; }
