// The trailer column's list: binding, rebinding to another page, moving the
// first shown item, and asking the next page ahead of the strip.
#include "TrailerColumns/PagedPlayerMovieControls.h"

#include <string>

#include "ChannelData/ColumnModes.h"

#include "basalt/RkTimer.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "lumenkit/KboCHControlListModel.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "TrailerColumns/PlayerMovieControlsInternal.h"

using namespace player_movie_internal;

namespace {

// Items left from the first shown one at which the next page is asked.
constexpr int kPreloadRemaining = 36;

}  // namespace

// Ties the column to a page and its callbacks, or unties it when they are null. Names and mode are
// then cleared, so a pooled column carries nothing over from its former page.
void CPlayerMovieControlsBase::ResetParent(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                           IColumnPanelInformationProvider* pProvider) {
  m_pColumnPanelCallBack = pColumnCallBack;
  m_pChannelPageCallBack = pPageCallBack;
  _KeepProvider(pProvider);
  if (pPageCallBack) {
    m_strChannelPageID = pPageCallBack->GetChannelPageID();
    m_strChannelName = pPageCallBack->GetChannelReportText();
  } else {
    m_strChannelPageID.Empty();
    m_strChannelName.Empty();
  }
  if (pColumnCallBack) {
    m_bstrColumnName = pColumnCallBack->GetColumnName().GetString();
    m_emColumnTemplateMode = pColumnCallBack->GetColumnTemplateMode();
  } else {
    m_bstrColumnName.Empty();
    m_emColumnTemplateMode = 0;
  }
  // Timers of the old binding must not fire into the new one. Two of the ids are members, so they
  // can differ between columns. The page request deadline isn't in this list; _DropPageRequest
  // erases it.
  const UINT timers[] = {TIME_ID_DELAY_CREATEAD,
                         TIME_ID_DELAY_PLAYERCOLUMN_CYCLE,
                         TIME_ID_DELAY_PLAYERCOLUMN_NEXT,
                         TIME_ID_DELAY_PLAYERCOLUMN_CREATEANDPLAY,
                         TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY,
                         TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL,
                         TIME_ID_DELAY_FixLocationRolled,
                         TIME_ID_HOVER_POLL,
                         m_nBindingStopsTimer,
                         m_nCarouselWaitTimer};
  for (UINT id : timers) RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), id);
}

void CPlayerMovieControlsBase::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                                IColumnPanelCallBack* pColumnCallBack,
                                                IColumnPanelInformationProvider* pProvider) {
  CColumnPlayerContentFrame::ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  // A pooled column leaving its page gives the container back.
  if (!pPageCallBack && !pColumnCallBack) {
    _ReleaseContainer();
    _OnPageLeft();
  }
  ResetParent(pColumnCallBack, pPageCallBack, pProvider);
}

// Binds only for the three player modes. For another mode it returns TRUE without touching the
// list, so TRUE alone doesn't prove that a binding took place.
BOOL CPlayerMovieControlsBase::ResetColumnList(const ColumnListBinding& binding) {
  const int m = binding.emTemplateMode;
  if (m != kColumnModePlayer && m != kColumnModePlayerPaged && m != kColumnModeOfficialPlayer) return TRUE;
  SetStag(binding.strColumnKey, binding.strFirstListName);
  return ResetChannelList(binding.spTabItems, binding.nPlayerColumnCount, binding.bResetPlayers,
                          binding.pColumnCallBack, binding.pPageCallBack) &
         1;
}

// Binds a list, or binds the same one again after a move. The old player is stopped even when the
// new list is null. FALSE means that nothing can be shown: no list, fewer items than
// _MinBoundItems, or no first item from _OnListBound.
BOOL CPlayerMovieControlsBase::ResetChannelList(IRkData* pList, int nPlayerColumnCount, BOOL bResetPaging,
                                                IColumnPanelCallBack* pColumnCallBack,
                                                IChannelPageCallBack* pPageCallBack) {
  const std::wstring strFn = _LogFn(L"ResetChannelList");
  const wchar_t* const kFn = strFn.c_str();
  if (m_bLogsBindingEnter) PMC_LOG(kFn, L"[%s] enter");
  m_bCycleHold = FALSE;
  m_bFirstPlay = TRUE;
  m_nColumnCount = nPlayerColumnCount;
  _BindCallBacks(pColumnCallBack, pPageCallBack);
  // ResetParent erases the hover poll, so each binding starts it again.
  RkTimer::SetInterval(500, m_spTimerCallback.Get(), TIME_ID_HOVER_POLL);
  // A list is new when its pointer differs; the contents aren't compared. A list that merely grew
  // by a page therefore counts as the same one and keeps its paging state.
  const BOOL bNewList = pList != m_spList.p;
  if (bNewList) m_spList = pList;
  _OnBindingList(bNewList, bResetPaging);
  if (!bResetPaging && m_bReadsPlayCache) _ReadCacheItemInfo();
  _StopPlayer();
  if (!m_spList) return FALSE;
  CComPtr<IRkData> spOwner = ParentOf(m_spList);
  if (spOwner) m_bIgnoreCmsImage = rk_record::Number(spOwner, L"ignorecmsimage", 0);
  // With too few items the cover and the container's play item are cleared, so nothing of the
  // former list stays visible or playable.
  if (_ItemCount() < _MinBoundItems()) {
    _SetCoverImage(nullptr);
    if (m_pPlayerContainer) m_pPlayerContainer->SetPlayItem(nullptr);
    PMC_LOG(kFn, L"[%s] leave");
    return FALSE;
  }
  if (m_pPlayerContainer) m_pPlayerContainer->ResetErrorCount();
  m_bShowCycleImage = FALSE;
  // Gives the index to start at; a negative value means that there is no usable item and ends the
  // binding before the strip is filled.
  const int nIndex = _OnListBound();
  if (nIndex < 0) {
    PMC_LOG(kFn, L"[%s] !spFirstData");
    return FALSE;
  }
  _FillTitleButtons();
  _TryCreatePlayer();
  // The order matters: _UpdateCurItem reads m_iCurIndex, and the official panel check further down
  // reads the item which _UpdateCurItem sets.
  m_iCurIndex = nIndex;
  _OnIndexSettled();
  _UpdateCurItem();
  _OnShowControl(_CanAutoPlay(FALSE, FALSE));
  PMC_LOG(kFn, L"[%s] leave");

  if (m_bItemHidesWatchOfficial) {
    CComBSTR bstrHide;
    GetItemCommonAttribute(m_spCurItem, bstrHide, L"hidewatchofficialpanel", 12);
    // The official controls are on unless the item says "1", so an item without the attribute
    // shows them. The flag also decides whether _PulseOfficialPic does anything.
    m_bHasOfficialVideo = !(bstrHide.m_str && CString(bstrHide.m_str) == L"1");
    ShowElement(m_spBtnPlayOfficial, m_bHasOfficialVideo);
    ShowElement(m_spPlayOfficialPic, m_bHasOfficialVideo);
    if (m_pPlayerContainer) m_pPlayerContainer->ShowWatchOfficialButton(m_bHasOfficialVideo);
  }
  if (m_bObservesOnBinding) _RegisterObservers();
  return TRUE;
}

// Moves the first shown item, then binds the same list again so that titles, cover and player
// follow. The rebinding passes m_spList itself and FALSE for the paging reset, so page number and
// last-page mark survive the move.
void CPlayerMovieControlsBase::SetOffsetIndex(int nOffset, BOOL bByUser) {
  const std::wstring strFn = _LogFn(L"SetOffsetIndex");
  const wchar_t* const kFn = strFn.c_str();
  PMC_LOG(kFn, L"[%s] enter ");
  // Asked before the base class gets the new offset, because the answer depends on m_lOffsetIndex.
  // It tells whether the old position could still page, and only then is the list bound again.
  const BOOL bCouldPage = EnableNextPageButton();
  CColumnPlayerContentFrame::SetOffsetIndex(nOffset, bByUser);
  _OnOffsetMoved();
  if (bCouldPage && !m_bDestroyed)
    ResetChannelList(m_spList, m_nColumnCount, FALSE, m_pColumnPanelCallBack, m_pChannelPageCallBack);
}

CPagedPlayerMovieControls::CPagedPlayerMovieControls(const wchar_t* szLogClass)
    : CPlayerMovieControlsBase(szLogClass) {
  // Attach takes over the reference from CreateInstance without adding another. The model is given
  // this proxy and not the column itself, so the link can be cut while the model still holds it.
  m_spModelCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(static_cast<IKboModelCallback*>(this)));
}

// Repeats the steps of Destroy, so the request and the model are let go even if Destroy was not
// called. Doing it twice does no harm: the id is 0 and the pointer null by then.
CPagedPlayerMovieControls::~CPagedPlayerMovieControls() {
  _ForgetPageRequest();
  m_spControlListModel.Release();
}

// The request is forgotten before the base class is torn down, so no answer is left to come in
// between.
void CPagedPlayerMovieControls::Destroy() {
  _ForgetPageRequest();
  m_spControlListModel.Release();
  CPlayerMovieControlsBase::Destroy();
}

// The final form of _DropPageRequest: it also takes the owner from the proxy, which is set only in
// the constructor. Use it when the column ends; a pooled column that will be bound again needs
// _DropPageRequest.
void CPagedPlayerMovieControls::_ForgetPageRequest() {
  if (m_spModelCallbackProxy) m_spModelCallbackProxy->SetOwner(nullptr);
  _DropPageRequest();
}

// The model isn't told to cancel. An id of 0 means that no request is open, and OnRequestFinish
// ignores whatever arrives in that state.
void CPagedPlayerMovieControls::_DropPageRequest() {
  m_lPageRequestId = 0;
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_PAGE_REQUEST_DEADLINE);
}

// A pooled column leaving its page forgets the page's request.
void CPagedPlayerMovieControls::_OnPageLeft() { _DropPageRequest(); }

// Called by ResetChannelList once m_spList is set. A rebinding after a move passes neither flag,
// so it keeps both the open request and the page number.
void CPagedPlayerMovieControls::_OnBindingList(BOOL bNewList, BOOL bResetPaging) {
  // An answer for the old list is not this list's.
  if (bNewList) _DropPageRequest();
  // Only an answer without a next page ends the paging; a reset (or another
  // list) may ask from page 1 again.
  if (bResetPaging || bNewList) {
    m_iCurPageIndex = 0;
    m_bLastPage = FALSE;
  }
}

// Asks for the next page before the strip runs out. With 60 items and an offset of 20, 40 are left
// and nothing happens; at offset 24, 36 are left and the page is requested.
void CPagedPlayerMovieControls::_OnOffsetMoved() {
  const std::wstring strFn = _LogFn(L"SetOffsetIndex");
  const wchar_t* const kFn = strFn.c_str();
  // One request at a time: the page in flight is not asked twice.
  if (m_bLastPage || m_lPageRequestId != 0 || _ItemCount() - m_lOffsetIndex > kPreloadRemaining) return;
  PMC_LOG(kFn, L"[%s] enter m_iCurPageIndex=%d", m_iCurPageIndex + 1);
  _PreLoadNextPageData();
}

// Handles the request deadline and leaves other timers to the base class. The page number is
// untouched, so the next move asks for the same page. An answer that comes after the timeout no
// longer matches the cleared id and is dropped.
HRESULT CPagedPlayerMovieControls::OnTimer(UINT nTimerId) {
  if (nTimerId != TIME_ID_PAGE_REQUEST_DEADLINE) return CPlayerMovieControlsBase::OnTimer(nTimerId);
  if (m_bDestroyed) return S_OK;
  const std::wstring strFn = _LogFn(L"OnTimer");
  const wchar_t* const kFn = strFn.c_str();
  // No answer came: the page may be asked again.
  PMC_LOG(kFn, L"[%s] next page request %d timed out", static_cast<int>(m_lPageRequestId));
  m_lPageRequestId = 0;
  return S_OK;
}

// Sends the request for the page after m_iCurPageIndex. Each early return leaves the id at 0, so a
// failed attempt blocks nothing and the next move tries again.
void CPagedPlayerMovieControls::_PreLoadNextPageData() {
  const std::wstring strFn = _LogFn(L"_PreLoadNextPageData");
  const wchar_t* const kFn = strFn.c_str();
  if (m_lPageRequestId != 0) return;
  // The model is created on first use and kept until the column ends; if creation failed, the next
  // call tries again.
  if (!m_spControlListModel)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHControlListModel, nullptr, CLSCTX_ALL,
                         __uuidof(IKboCHControlListModel), reinterpret_cast<void**>(&m_spControlListModel.p));
  if (!m_spList) {
    PMC_LOG(kFn, L"[%s] !m_spList");
    return;
  }
  // The request needs names from two levels up: the list's parent supplies strEname, and that
  // one's parent the module id. A list that isn't attached to such a tree can't be paged.
  CComPtr<IRkData> spControlList = ParentOf(m_spList);
  if (!spControlList) {
    PMC_LOG(kFn, L"[%s] !spControlList");
    return;
  }
  CComPtr<IRkData> spModuleList = ParentOf(spControlList);
  if (!spModuleList) {
    PMC_LOG(kFn, L"[%s] !spModuleList");
    return;
  }
  if (!m_spControlListModel) return;
  const CString strEname = rk_record::Text(spControlList, L"strEname");
  CComBSTR bstrModuleId;
  spModuleList->GetName(&bstrModuleId);
  const int nPage = m_iCurPageIndex + 1;
  CString strPage;
  strPage.Format(L"%d", nPage);
  const int nMode = m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnTemplateMode() : 0;
  const LONG lMethod = GetConfigInt(L"Common", L"IsOverseaMode", 0, 0) != 0 ? 5 : 2;
  auto* pModel = static_cast<IKboCHControlListModel*>(static_cast<IUnknown*>(m_spControlListModel));
  LONG lRequestId = 0;
  const HRESULT hr =
      pModel->RequestControlList(2, lMethod, CComBSTR(m_strChannelPageID.GetString()), bstrModuleId,
                                 CComBSTR(strEname.GetString()), CComBSTR(strPage.GetString()), CComBSTR(L""), nMode, 0,
                                 m_spModelCallbackProxy, 0, &lRequestId, CComBSTR(L""), 2);
  // An id of 0 can't be recorded as a request, since 0 stands for none open.
  if (FAILED(hr) || lRequestId == 0) return;
  m_lPageRequestId = lRequestId;
  // The page asked for is kept apart from m_iCurPageIndex, which moves only when the answer
  // succeeds.
  m_iRequestedPage = nPage;
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_PAGE_REQUEST_DEADLINE);
  RkTimer::SetTimeout(kPageRequestDeadlineMs, m_spTimerCallback.Get(), TIME_ID_PAGE_REQUEST_DEADLINE);
}

// Takes the answer to the open request. If page 2 arrives and more follow, m_iCurPageIndex becomes
// 2 and the next request is for page 3.
HRESULT CPagedPlayerMovieControls::OnRequestFinish(int, ULONG uResultCode, BOOL bHasNext, BSTR, LONG lRequestId, BSTR) {
  const std::wstring strFn = _LogFn(L"OnRequestFinish");
  const wchar_t* const kFn = strFn.c_str();
  // Only the answer of the request in flight counts.
  if (m_bDestroyed || m_lPageRequestId == 0 || lRequestId != m_lPageRequestId) return S_OK;
  // Cleared before the result is looked at, so a failed answer also frees the way for another
  // request.
  m_lPageRequestId = 0;
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_PAGE_REQUEST_DEADLINE);
  // A failed page keeps the page number: the next move asks it again.
  if (uResultCode != 0) return S_OK;
  m_iCurPageIndex = m_iRequestedPage;
  m_bLastPage = bHasNext ? FALSE : TRUE;
  // The number goes back to 0, but this alone starts nothing: m_bLastPage stops _OnOffsetMoved
  // until _OnBindingList clears it for a reset or another list.
  if (m_bLastPage) m_iCurPageIndex = 0;
  if (m_bLogsPaging)
    PMC_LOG(kFn, L"[%s] enter m_bLastPage=%d m_iCurPageIndex=%d", m_bLastPage ? 1 : 0, m_iCurPageIndex);
  // The button is worked out again, because the counts it rests on may have changed with the new
  // page.
  EnableNextPageButton();
  return S_OK;
}

ColumnOffset CPlayerMovieControlsBase::GetColumnOffset(const ColumnPaging& paging) const {
  if (paging.emMode != kColumnModePlayerPaged && paging.emMode != kColumnModeOfficialPlayer) return {};
  return {ColumnOffsetRank::kBesideGrid, GetOffsetIndex()};
}

// Sets the title's next-page button and returns the same answer, which SetOffsetIndex uses to
// decide on rebinding. Without a column callback there is no button, and the result is FALSE.
BOOL CPlayerMovieControlsBase::EnableNextPageButton() {
  const std::wstring strFn = _LogFn(L"EnableNextPageButton");
  const wchar_t* const kFn = strFn.c_str();
  if (!m_pColumnPanelCallBack) return FALSE;
  const int nChild = _ItemCount();
  const int nData = static_cast<int>(m_pColumnPanelCallBack->GetColumnTotalMovieCount());
  // Once the list holds the column's whole total, the button stays on at every offset, the last
  // one included.
  if (nChild >= nData) {
    m_pColumnPanelCallBack->EnableTitleNextPageButton(TRUE);
    if (m_bLogsPaging) PMC_LOG(kFn, L"[%s] lChildCnt=%d lColumnDataCnt=%d", nChild, nData);
    return TRUE;
  }
  // While items are still to come, the button is on only if a loaded item lies beyond the shown
  // block. With one row of 6 and 18 items, offset 11 gives 17 and turns it on; offset 12 gives 18
  // and turns it off.
  if (m_lOffsetIndex + m_iRow * m_lLayoutCnt < nChild) {
    m_pColumnPanelCallBack->EnableTitleNextPageButton(TRUE);
    return TRUE;
  }
  m_pColumnPanelCallBack->EnableTitleNextPageButton(FALSE);
  if (m_bLogsPaging)
    PMC_LOG(kFn, L"[%s] enterm_lOffsetIndex=%d m_iRow * m_lLayoutCnt=%d lChildCnt=%d", m_lOffsetIndex,
            m_iRow * m_lLayoutCnt, nChild);
  return FALSE;
}

// The total is known only after the last page has come; until then the result is 0, which
// therefore doesn't mean an empty column.
int CPagedPlayerMovieControls::GetRealTotalNum() {
  const std::wstring strFn = _LogFn(L"GetRealTotalNum");
  const wchar_t* const kFn = strFn.c_str();
  const int n = m_bLastPage && m_spList ? _ItemCount() : 0;
  PMC_LOG(kFn, L"[%s] enter lChildCnt=%d m_bLastPage=%d", n, m_bLastPage ? 1 : 0);
  return n;
}

int CPlayerMovieControlsBase::_ItemCount() const { return m_spList ? m_spList->GetChildCount() : 0; }

// Gives null for an index outside the list, so callers may add an offset to a slot number without
// checking first, but must test the result.
CComPtr<IRkData> CPlayerMovieControlsBase::_ItemAt(int nIndex) const {
  CComPtr<IRkData> sp;
  if (m_spList && nIndex >= 0 && nIndex < m_spList->GetChildCount()) m_spList->GetChildAt(nIndex, &sp);
  return sp;
}

// Keeps the count within the strip: a negative column count gives 0, and one above kStripButtons
// gives kStripButtons, so loops up to it stay inside a full m_vecTitleButtons.
int CPlayerMovieControlsBase::_StripCount() const { return std::clamp(m_nColumnCount, 0, kStripButtons); }
