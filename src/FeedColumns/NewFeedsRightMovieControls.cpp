/*
 * Keeps a scrolling list of movie cards filled and up to date. Create takes the panel elements and
 * hands over to ResetChannelList, which binds a list record to one card grid and asks for more
 * when the cards do not fill the view. RequestNextPage sends one request at a time through a
 * callback proxy; OnRequestFinish takes the answer, tells the owner and may ask again.
 * m_bIsLoading, the request id and a deadline timer together guard that cycle. Removed cards queue
 * feedback that a second timer sends in batches, and after Destroy the callbacks do nothing.
 */
#include "FeedColumns/NewFeedsRightMovieControls.h"

#include "basalt/RkTimer.h"
#include "com/ModuleNames.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "FeedColumns/NewFeedsInsertMovieModule.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "mivobase/MivoBase.h"
#include "PosterCards/MovieTemplate.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/KboFeedbackModel.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/FilterMoviesControls.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"

using namespace feed_columns_internal;

namespace {

CString VidOf(IRkData* pItem) {
  CComBSTR bstr;
  GetItemVid(pItem, bstr);
  return bstr.Length() ? CString(bstr.m_str) : CString();
}

}  // namespace

CNewFeedsRightMovieControls::CNewFeedsRightMovieControls()
    : m_reporter(SysAllocString(L"channel_page"), SysAllocString(L""), SysAllocString(L"")), m_timerCallback(this) {
  NoInterestEventHandler::Create(&m_spNoInterestEvent.p);
  m_timerCallback->BindOnTimer(&CNewFeedsRightMovieControls::OnTimer);
  // The request models get the proxy, not this object. Destroy clears the proxy's owner, so an
  // answer that comes after the end has nowhere to go. Attach takes over the reference from
  // CreateInstance without adding one.
  m_spProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(static_cast<IKboModelCallback*>(this)));
}

CNewFeedsRightMovieControls::~CNewFeedsRightMovieControls() {
  // Comes first because it still needs the proxy to cut the owner link; only then are the models
  // and the proxy let go.
  Destroy();
  m_spControlListModel.Release();
  m_spKboFeedbackModel.Release();
  m_spProxy.Release();
  if (m_spNoInterestEvent) m_spNoInterestEvent->Clear();
}

void CNewFeedsRightMovieControls::Create(IRkData* pList, IPwElement* pScrollPanel, IPwElement* pScrollView,
                                         IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                         IColumnPanelInformationProvider* pLayoutProvider, int /*nIndex*/,
                                         int /*nColumnCount*/) {
  // Cleared before anything else, since ResetChannelList at the end refuses to work while it is
  // set. This also lets a destroyed object be created again.
  m_bDestroyed = FALSE;
  if (!CJtPwFrame::Create(pScrollPanel, RECT{})) return;
  // QueryInterface writes straight into the pointer, so a reference from an earlier Create must be
  // released first or it would leak.
  m_spScrollPanel.Release();
  if (pScrollPanel) pScrollPanel->QueryInterface(__uuidof(IPwStackPanel), reinterpret_cast<void**>(&m_spScrollPanel));
  m_spScrollView.Release();
  if (pScrollView) pScrollView->QueryInterface(__uuidof(IPwScrollView), reinterpret_cast<void**>(&m_spScrollView));
  m_pColumnCallBack = pColumnCallBack;
  SetColumnPanelInfomationProvider(pLayoutProvider);
  m_pPageCallBack = pPageCallBack;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  ResetChannelList(pList, -1, pPageCallBack, pColumnCallBack, pLayoutProvider, 0, FALSE);
}

BOOL CNewFeedsRightMovieControls::ResetChannelList(IRkData* pList, int /*nIndex*/, IChannelPageCallBack* pPageCallBack,
                                                   IColumnPanelCallBack* pColumnCallBack,
                                                   IColumnPanelInformationProvider* pLayoutProvider,
                                                   int /*nColumnCount*/, BOOL bScrollToTop) {
  // The result is TRUE only when a list with at least one item was bound to the grid.
  if (m_bDestroyed) return FALSE;
  m_pPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  SetColumnPanelInfomationProvider(pLayoutProvider);
  if (pColumnCallBack) {
    m_nColumnMode = pColumnCallBack->GetColumnTemplateMode();
    // Mode 72 uses card kind 53, any other mode 52. It must be known before the grid is made,
    // because the grid gets its kind only at creation.
    m_nCardKind = m_nColumnMode == 72 ? 53 : 52;
  }
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  if (m_strChannelPageID == L"tag_page") m_bTagPage = TRUE;
  // A null list means "lay out what is there again"; the bound data stays and FALSE is returned.
  if (!pList) {
    if (m_spGrid) {
      // Bracketed on the scroll panel as the layout builder brackets its
      // property changes.
      if (m_spScrollPanel) m_spScrollPanel->SetSlot(PwSlot::PropertyBracket172, PwSlotValue::MakeInt(1));
      m_spGrid->Layout(1);
      if (m_spScrollPanel) {
        m_spScrollPanel->SetSlot(PwSlot::PropertyBracket172, PwSlotValue::MakeInt(0));
        m_spScrollPanel->SetSlot(PwSlot::FrameSlot198, PwSlotValue::MakeInt(0));
      }
    }
    return FALSE;
  }
  // Runs before the count is tested: an item carried over from another page can turn an empty list
  // into one with a card to show.
  _TakeTempChannelPageItem(pList);
  if (pList->GetChildCount() <= 0) return FALSE;
  if (m_spMoviesListData.p != pList) m_spMoviesListData = pList;
  // The grid is made once and bound again on later calls. It gets 2 for mode 72 and 1 otherwise,
  // in step with IsListShorterThanView, which counts two cards to a row in mode 72.
  if (!m_spGrid) {
    m_spGrid = std::make_shared<CFilterMoviesControls>();
    m_spGrid->SetScrollElements(m_spScrollPanel, m_spScrollView);
    m_spGrid->Create(m_spScrollPanel, m_nCardKind, m_nColumnMode == 72 ? 2 : 1, pPageCallBack, this, pColumnCallBack);
  }
  m_spGrid->ResetChannelList(pList, L"", pPageCallBack, this, pColumnCallBack);
  if (bScrollToTop && m_spScrollView) m_spScrollView->SetScrollPos(0, 0);
  // A list that does not fill the view cannot be scrolled, so no scroll to the bottom would ever
  // ask for the next page.
  if (IsListShorterThanView()) RequestNextPage();
  return TRUE;
}

void CNewFeedsRightMovieControls::ResetCallbacks(IChannelPageCallBack* pPageCallBack,
                                                 IColumnPanelCallBack* pColumnCallBack) {
  m_bLastPage = FALSE;
  m_pPageCallBack = pPageCallBack;
  m_pColumnCallBack = pColumnCallBack;
  SetColumnPanelInfomationProvider(nullptr);
  if (m_spGrid) m_spGrid->ResetCardCallbacks(pPageCallBack, pColumnCallBack);
  // Stops a feedback batch that was waiting. Its records stay queued and go out with the timer of
  // the next removal that has a tag.
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), TIME_ID_DELAY_FeedBackKbo);
}

// An item the user carried here from another page comes first, marked as
// temporary; its entry in the collection is used once.
void CNewFeedsRightMovieControls::_TakeTempChannelPageItem(IRkData* pList) {
  if (!pList) return;
  CComPtr<IRkData> spEntry = _TempChannelPageEntry();
  if (!spEntry) return;
  CString strEntryUrl;
  GetItemPcUrl(spEntry, strEntryUrl);
  CComPtr<IRkData> spHead = ChildRecord(pList, 0);
  // Only the same carried item is refreshed in place: an entry without an
  // address never takes over the list's own first item.
  if (!spHead || strEntryUrl.IsEmpty() || rk_record::Text(spHead, L"pc_url_temp") != strEntryUrl) {
    spHead.Release();
    pList->InsertChild(m_strChannelPageID, 0, &spHead);
  }
  if (spHead) {
    // The copy has to come first, because it may bring the entry's own pc_url along. The lines
    // below then blank that field and keep the address only in pc_url_temp.
    CopyRecordValues(spEntry, spHead);
    spHead->SetString(L"pc_url", L"");
    spHead->SetString(L"pc_url_temp", strEntryUrl);
    spHead->SetInt(L"IsTemporaryData", 1);
  }
  CComPtr<IRkData> spTemp;
  if (SUCCEEDED(spEntry->GetParent(&spTemp)) && spTemp) spTemp->RemoveChild(spEntry);
}

CComPtr<IRkData> CNewFeedsRightMovieControls::_TempChannelPageEntry() const {
  CComPtr<IRkData> spEntry;
  // Entries are filed under the page id, so without an id there is nothing to look up.
  if (m_strChannelPageID.IsEmpty()) return spEntry;
  IRkData* pTemp = GetDromelDataByName(CComBSTR(L"TempChannelPageList"));
  if (pTemp) pTemp->GetChild(m_strChannelPageID, FALSE, &spEntry);
  return spEntry;
}

BOOL CNewFeedsRightMovieControls::_HasTempChannelPageItem() const { return _TempChannelPageEntry() != nullptr; }

BOOL CNewFeedsRightMovieControls::_InsertTempChannelPageItem() {
  // Asks whether an entry exists before touching the list, so the grid is bound again only when
  // there is something new in it.
  if (m_bDestroyed || !m_spMoviesListData || !_HasTempChannelPageItem()) return FALSE;
  _TakeTempChannelPageItem(m_spMoviesListData);
  if (m_spGrid) m_spGrid->ResetChannelList(m_spMoviesListData, L"", m_pPageCallBack, this, m_pColumnCallBack);
  return TRUE;
}

IRkData* CNewFeedsRightMovieControls::_Entry() const {
  CComPtr<IRkData> sp;
  // The list's parent is the entry, which holds strEname and strPageContext for the page requests;
  // _Module goes one level further up. Callers must not keep the raw pointer beyond the life of
  // the tree.
  if (!m_spMoviesListData || FAILED(m_spMoviesListData->GetParent(&sp))) return nullptr;
  return sp;  // the tree keeps it
}

IRkData* CNewFeedsRightMovieControls::_Module() const {
  IRkData* pEntry = _Entry();
  CComPtr<IRkData> sp;
  if (!pEntry || FAILED(pEntry->GetParent(&sp))) return nullptr;
  return sp;
}

BOOL CNewFeedsRightMovieControls::IsListShorterThanView() {
  if (!m_spMoviesListData || !m_spGrid) return FALSE;
  const int nCount = m_spMoviesListData->GetChildCount();
  if (nCount <= 0) return FALSE;
  const RECT rc = GetPwElementRect(m_spScrollView, RECT{}).rc;
  SIZE cell{};
  m_spGrid->GetCardCellSize(cell);
  const int nHeight = rc.bottom - rc.top;
  // Two cards share a row, and an odd one still takes a full row: 5 items give (5 + 1) / 2 = 3
  // rows, so cells 200 high need 600 and fit a view of 700.
  if (m_nColumnMode == 72) return ((nCount + 1) / 2) * cell.cy <= nHeight;
  if (m_nColumnMode == 70) return nCount * cell.cy <= nHeight;
  // For other modes the answer is no, so they get no automatic follow-up page.
  return FALSE;
}

void CNewFeedsRightMovieControls::RequestNextPage() {
  static const wchar_t* const kFn = L"CNewFeedsRightMovieControls::RequestNextPage";
  FEED_LOG(kFn, L"[%s] enter");
  // One request at a time: a second one would overwrite the id by which OnRequestFinish recognises
  // its answer.
  if (m_bIsLoading) {
    FEED_LOG(kFn, L"[%s] leave m_bIsLoading=1");
    return;
  }
  if (!m_spControlListModel)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHControlListModel, nullptr, CLSCTX_ALL,
                         __uuidof(IKboCHControlListModel), reinterpret_cast<void**>(&m_spControlListModel));
  if (!m_spMoviesListData) {
    FEED_LOG(kFn, L"[%s] leave not m_spMoviesListData");
    return;
  }
  IRkData* pEntry = _Entry();
  IRkData* pModule = _Module();
  CComQIPtr<IKboCHControlListModel> spModel(m_spControlListModel);
  // A list that is not attached to an entry and a module has no names to ask with, so nothing is
  // sent.
  if (!pEntry || !pModule || !spModel) return;
  const CString strEname = rk_record::Text(pEntry, L"strEname");
  // The entry's page context goes into the request, so the answer can continue from where the last
  // page ended.
  const CString strContext = rk_record::Text(pEntry, L"strPageContext");
  const CString strModule = rk_record::Name(pModule);
  CString strExtra;
  // The tag id is encoded as UTF-8 (65001), so characters such as "&" cannot break the parameter
  // text.
  if (m_pPageCallBack) strExtra = L"tag_id=" + base::FormUrlEncode(m_pPageCallBack->GetTagId().GetString(), 65001);
  const int nOversea = GetConfigInt(L"Common", L"IsOverseaMode", 0, 0);
  LONG lRequestId = 0;
  const HRESULT hr = spModel->RequestControlList(
      2, nOversea ? 5 : 2, CComBSTR(m_strChannelPageID), CComBSTR(strModule), CComBSTR(strEname),
      CComBSTR(strContext), CComBSTR(L""), m_nColumnMode, 0, m_spProxy, 1, &lRequestId, CComBSTR(strExtra), 2);
  if (hr == S_OK) {
    FEED_LOG(kFn, L"[%s] Request success");
    m_bIsLoading = TRUE;
    m_lPageRequestId = lRequestId;
    // Without the deadline a lost answer would leave m_bIsLoading set, and no further page could
    // be asked for.
    RkTimer::EraseTimerCallback(m_timerCallback.Get(), TIME_ID_PAGE_REQUEST_DEADLINE);
    RkTimer::SetTimeout(kPageRequestDeadlineMs, m_timerCallback.Get(), TIME_ID_PAGE_REQUEST_DEADLINE);
  } else {
    FEED_LOG(kFn, L"[%s] Request failed");
  }
}

HRESULT CNewFeedsRightMovieControls::OnRequestFinish(int, ULONG uResultCode, BOOL bHasNext, BSTR,
                                                     LONG lRequestId, BSTR bstrName) {
  static const wchar_t* const kFn = L"CNewFeedsRightMovieControls::OnRequestFinish";
  FEED_LOG(kFn, L"[%s] enter uResultCode = %d  bHasNext=%d", uResultCode, bHasNext ? 1 : 0);
  if (m_bDestroyed) return S_OK;
  // Feedback requests use the same proxy, so their answers arrive here as well. They are told
  // apart by name and must not end the page request in flight.
  if (bstrName && bstrName[0] && CString(bstrName) == kFeedbackActionRequest) {
    FEED_LOG(kFn, L"[%s] enter, kbo.FeedbackActionRequest");
    return S_OK;
  }
  // Only the answer of the request in flight counts.
  if (!m_bIsLoading || lRequestId != m_lPageRequestId) return S_OK;
  m_bIsLoading = FALSE;
  m_lPageRequestId = 0;
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), TIME_ID_PAGE_REQUEST_DEADLINE);
  // A failed page leaves m_bLastPage unchanged, so a later scroll can try again.
  if (uResultCode != 0) return S_OK;
  m_bLastPage = bHasNext ? FALSE : TRUE;
  if (m_spMoviesListData && _Entry() && _Module()) {
    FEED_LOG(kFn, L"[%s] lDataCnt = %d", m_spMoviesListData->GetChildCount());
    // Holds the list during the owner's call, which may lead to Destroy and release the member.
    // For the same reason m_bDestroyed is tested again right after it.
    CComPtr<IRkData> spList = m_spMoviesListData;
    if (m_pOwner) m_pOwner->OnRightListDataChanged(spList, 0);
    if (!m_bDestroyed && IsListShorterThanView()) RequestNextPage();
  }
  return S_OK;
}

void CNewFeedsRightMovieControls::ScrollBarBottom() {
  static const wchar_t* const kFn = L"CNewFeedsRightMovieControls::ScrollBarBottom";
  FEED_LOG(kFn, L"[%s] m_bLastPage = %d", m_bLastPage ? 1 : 0);
  if (!m_bLastPage) {
    if (m_spGrid && m_spMoviesListData) {
      const int nCount = m_spMoviesListData->GetChildCount();
      const int nEnd = m_spGrid->GetMovieCount();
      FEED_LOG(kFn, L"[%s] lChildCnt = %d   iVisibleEnd=%d", nCount, nEnd);
      // Asks early, while fewer than 10 items remain beyond the cards already made: 40 items with
      // 32 cards leave 8, so the next page is requested.
      if (nCount - nEnd < 10 && !m_bIsLoading) RequestNextPage();
    }
    return;
  }
  // Only reached when there are no more pages: the user has hit the real end, and that is
  // reported.
  m_reporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"content_area"), SysAllocString(L"触底"),
                    SysAllocString(L"click"), SysAllocString(m_strChannelPageID));
}

void CNewFeedsRightMovieControls::NewFeedsNoInsterestBtnClick(int nIndex) {
  static const wchar_t* const kFn = L"CNewFeedsRightMovieControls::NewFeedsNoInsterestBtnClick";
  FEED_LOG(kFn, L"[%s] enter iMovieIndex=%d", nIndex);
  if (!m_spMoviesListData) {
    FEED_LOG(kFn, L"[%s] leave !m_spMoviesListData");
    return;
  }
  // Paired with EndUpdate below, so the removal and the owner's changes show up as one update of
  // the panel.
  if (m_spScrollPanel) m_spScrollPanel->BeginUpdate();
  CComPtr<IRkData> spItem = ChildRecord(m_spMoviesListData, nIndex);
  // A temporary item is still removed below, but it raises no event and sends no feedback.
  if (spItem && rk_record::Number(spItem, L"IsTemporaryData") == 0) {
    const CString strVid = VidOf(spItem);
    if (m_spNoInterestEvent) {
      CComPtr<NoInterestEventArgs> spArgs;
      spArgs.Attach(NoInterestEventArgs::Create(strVid));
      m_spNoInterestEvent->Raise(static_cast<IEventSender*>(this), spArgs);
    }
    const CString strTagId = rk_record::Text(spItem, L"tag_id");
    const CString strTagType = rk_record::Text(spItem, L"tag_type");
    if (!strTagId.IsEmpty() && !strTagType.IsEmpty()) {
      // The record is type, tag id and vid joined by bars, such as "3|88|abc". The topic queue
      // gets its entry in the same step; OnTimer takes both fronts together, so the two must stay
      // equally long.
      m_feedbackRecords.push_back(strTagType + L"|" + strTagId + L"|" + strVid);
      m_feedbackTopics.push_back(rk_record::Text(spItem, L"ztid"));
      m_bFeedbackPending = TRUE;
      // Each removal restarts the wait, so several quick ones are sent together after the last.
      RkTimer::EraseTimerCallback(m_timerCallback.Get(), TIME_ID_DELAY_FeedBackKbo);
      RkTimer::SetTimeout(kFeedbackDelayMs, m_timerCallback.Get(), TIME_ID_DELAY_FeedBackKbo);
    }
  }
  if (spItem) m_spMoviesListData->RemoveChild(spItem);
  CComPtr<IRkData> spList = m_spMoviesListData;
  if (m_pOwner) m_pOwner->OnRightListDataChanged(spList, 0);
  if (m_spScrollPanel) m_spScrollPanel->EndUpdate();
  // The cards behind the removed one hold positions that are now one too high; they must be
  // corrected before the visible cards are updated.
  if (m_spGrid) m_spGrid->RenumberAfterRemoval(nIndex);
  if (m_bDestroyed || !m_spMoviesListData) return;
  const int nCount = m_spMoviesListData->GetChildCount();
  const int nEnd = m_spGrid ? m_spGrid->GetMovieCount() : 0;
  FEED_LOG(kFn, L"[%s] lChildCnt = %d   iVisibleEnd=%d  m_bLastPage=%d m_bIsLoading=%d", nCount, nEnd,
           m_bLastPage ? 1 : 0, m_bIsLoading ? 1 : 0);
  // Removing cards uses up the reserve just as scrolling does, so the same limit of 10 applies
  // here.
  if (nCount - nEnd < 10 && !m_bLastPage && !m_bIsLoading) {
    FEED_LOG(kFn, L"[%s] start RequestNextPage");
    RequestNextPage();
  }
  if (m_spGrid) m_spGrid->UpdateVisibleCards(0, 0);
}

HRESULT CNewFeedsRightMovieControls::OnTimer(UINT nTimerId) {
  static const wchar_t* const kFn = L"CNewFeedsRightMovieControls::OnTimer";
  if (m_bDestroyed) return S_OK;
  if (nTimerId == TIME_ID_PAGE_REQUEST_DEADLINE) {
    // The answer never came: the next scroll, removal or binding asks again.
    FEED_LOG(kFn, L"[%s] page request timed out");
    // Clearing both values frees the way for a new request and makes a very late answer to the old
    // one be ignored.
    m_bIsLoading = FALSE;
    m_lPageRequestId = 0;
    return S_OK;
  }
  if (nTimerId != TIME_ID_DELAY_FeedBackKbo) return S_OK;
  FEED_LOG(kFn, L"[%s] TIME_ID_DELAY_FeedBackKbo");
  // Cleared before sending starts, so that if it is found set inside the loop, a new removal has
  // come in meanwhile.
  m_bFeedbackPending = FALSE;
  if (!m_spKboFeedbackModel)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboFeedbackModel, nullptr, CLSCTX_ALL, __uuidof(IKboFeedbackModel),
                         reinterpret_cast<void**>(&m_spKboFeedbackModel));
  CComQIPtr<IKboFeedbackModel> spModel(m_spKboFeedbackModel);
  if (!spModel) {
    FEED_LOG(kFn, L"[%s] leave !m_spKboFeedbackModel");
    return S_OK;
  }
  while (!m_feedbackRecords.empty() && !m_feedbackTopics.empty()) {
    // A removal during the sending has set its own timer; the rest of the queue is left for that
    // one.
    if (m_bFeedbackPending) {
      FEED_LOG(kFn, L"[%s] ClickNoInsterest");
      return S_OK;
    }
    const CString strRecord = m_feedbackRecords.front(), strTopic = m_feedbackTopics.front();
    const HRESULT hr = spModel->FeedbackActionRequest(0, CComBSTR(strRecord), CComBSTR(strTopic), m_spProxy);
    // Taken off whatever the result, so a refused record is not sent again and cannot hold up
    // those behind it.
    m_feedbackRecords.pop_front();
    m_feedbackTopics.pop_front();
    if (hr == S_OK) FEED_LOG(kFn, L"[%s] Request success");
  }
  return S_OK;
}

void CNewFeedsRightMovieControls::InsertNewMovie(const CString& strVid, int nIndex) {
  if (!m_pInsertModule) m_pInsertModule = std::make_unique<CNewFeedsInsertMovieModule>();
  if (!m_spMoviesListData) return;
  CComPtr<IRkData> spItem = ChildRecord(m_spMoviesListData, nIndex);
  int nAlready = 0;
  if (spItem) {
    // The old mark is read before the new one is set, so only the first call for an item gets
    // through to Insert. The mark stays even if one of the checks below stops that first call.
    nAlready = rk_record::Number(spItem, L"bIsAlreadyInsertNewColumn");
    spItem->SetInt(L"bIsAlreadyInsertNewColumn", 1);
  }
  IRkData* pEntry = _Entry();
  IRkData* pModule = _Module();
  if (!pEntry || !pModule) return;
  const CString strModule = rk_record::Name(pModule);
  if (strModule.IsEmpty() || !spItem || nAlready == 1 || rk_record::Number(spItem, L"IsMapUserDataEmpty") != 0)
    return;
  m_pInsertModule->Insert(m_strChannelPageID, strModule, rk_record::Text(pEntry, L"strEname"), strVid, 70, this,
                          nIndex);
}

void CNewFeedsRightMovieControls::OnInsetNewFeedsNewMovieTamplate(IRkData* pList, int) {
  static const wchar_t* const kFn = L"CNewFeedsRightMovieControls::OnInsetNewFeedsNewMovieTamplate";
  if (!pList || !m_spScrollPanel) {
    FEED_LOG(kFn, L"[%s], !pItem");
    return;
  }
  // Tag pages keep their list as it is and take no inserted movies.
  if (m_bTagPage) return;
  if (m_spGrid) m_spGrid->UpdateList(pList);
}

void CNewFeedsRightMovieControls::SetPlayingIndex(int nIndex) {
  if (m_spGrid) m_spGrid->SetPlayingIndex(nIndex);
}

void CNewFeedsRightMovieControls::ScrollToPlayingCard() {
  if (!m_spGrid) return;
  // Without a layout provider the list is not moved; the cards are only refreshed.
  if (!m_pColumnPanelInfomationProvider) {
    m_spGrid->UpdateVisibleCards(0, 0);
    return;
  }
  const RECT rcCard = m_spGrid->GetPlayingCardRect();
  const RECT rcView = GetPwElementRect(m_spScrollView, RECT{}).rc;
  const RECT rcPanel = GetPwElementRect(m_spScrollPanel, RECT{}).rc;
  // Scrolls only if the card is at least partly outside the view. The target is the card's
  // distance from the top of the panel, not of the screen: with the panel at -600 and the card at
  // 900 it is 1500.
  if (m_spScrollView && (rcCard.top < rcView.top || rcCard.bottom > rcView.bottom))
    m_spScrollView->SetScrollPos(0, rcCard.top - rcPanel.top);
  m_spGrid->UpdateVisibleCards(0, 0);
}

void CNewFeedsRightMovieControls::ScrollToTop() {
  if (m_spScrollView) m_spScrollView->SetScrollPos(0, 0);
  // Comes after the scroll, because the new position decides which cards are visible.
  if (m_spGrid) m_spGrid->UpdateVisibleCards(0, 0);
}

void CNewFeedsRightMovieControls::UpdateVisibleCards(BOOL bForce, BOOL bCardFlag) {
  if (m_spGrid) m_spGrid->UpdateVisibleCards(bForce, bCardFlag);
}

void CNewFeedsRightMovieControls::UpdateCardsVisibleArea() {
  if (m_spGrid) m_spGrid->UpdateCardsVisibleArea();
}

void CNewFeedsRightMovieControls::RecycleMovieTemplate() {
  if (m_spGrid) m_spGrid->RecycleMovieTemplate();
}

RECT CNewFeedsRightMovieControls::GetScrollPanelRect() { return GetPwElementRect(m_spScrollPanel, RECT{}).rc; }

std::weak_ptr<CMovieTemplateManager> CNewFeedsRightMovieControls::GetMovieTemplateManager() {
  return CMovieTemplateManager::GetInstance();
}

void CNewFeedsRightMovieControls::Destroy() {
  if (m_bDestroyed) return;
  // Set before the teardown, so a callback that arrives during it returns at once and a second
  // Destroy does nothing.
  m_bDestroyed = TRUE;
  if (m_spGrid) m_spGrid->Destroy();
  m_spGrid.reset();
  m_pPageCallBack = nullptr;
  m_pColumnCallBack = nullptr;
  SetColumnPanelInfomationProvider(nullptr);
  m_pOwner = nullptr;
  // From here on, answers to requests still in flight no longer reach this object.
  if (m_spProxy) m_spProxy->SetOwner(nullptr);
  m_pInsertModule.reset();
  m_spScrollPanel.Release();
  m_spScrollView.Release();
  m_spMoviesListData.Release();
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  m_timerCallback->UnbindAll();
  // The frame goes with the list: the frame wrapper's destructor removes it.
}
