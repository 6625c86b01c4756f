// The hot-spots column's binding: the module record read into the item list,
// the lead video and the video on the player; the strip of cards and its
// pager; the player moved onto a card; the title, the cover and the bar.
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "ColumnSupport/ElementHelpers.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "CustomControls/LxImageStatic.h"
#include "CustomControls/LxPresentImageStatic.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerCtrl.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControlsInternal.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelData/ColumnModes.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "ClientServices/PicDataNode.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/MovieTemplate.h"
#include "Records/RkRecord.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "tallow/ClientInfo.h"
#include "win/Collation.h"

using namespace hot_spots_internal;

namespace {

// Both kinds go into m_nPicType of the node sent with a picture request, so the cover and the
// avatar can share one request path.
constexpr LONG kPicKindCover = 0;
constexpr LONG kPicKindAvatar = 1;

// A null BSTR becomes an empty string, so callers can test IsEmpty without a null check of their
// own.
CString TextOf(const CComBSTR& bstr) { return bstr.m_str ? CString(bstr.m_str) : CString(); }

// Texts are equal as the user's default locale compares them (case-sensitive).
bool SameText(const CString& a, const CString& b) {
  // The two CComBSTR temporaries live until the end of the full expression, so the raw pointers
  // stay valid for the whole compare.
  return LocaleBstrEqual(CComBSTR(a.GetString()).m_str, CComBSTR(b.GetString()).m_str);
}

}  // namespace

bool CHotSpotsPlayerMovieControls::IsAccountPageName(const CString& strPageId) {
  return SameText(strPageId, L"account_page");
}

// Binds a new or pooled column to a module record. It returns FALSE for a null record, by which
// time the provider has already been replaced but nothing else has changed. The order matters: the
// page ids and flags come first, then _ResetItems picks the current video, and only then are the
// bar, cover, title and favorite state filled from that video.
BOOL CHotSpotsPlayerMovieControls::ResetChannelList(IRkData* pEntry, BOOL, const CString& strChannelPageID,
                                                    IChannelPageCallBack* pPageCallBack,
                                                    IColumnPanelCallBack* pColumnCallBack,
                                                    IColumnPanelInformationProvider* pProvider, int nColumnCount) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::ResetChannelList";
  HSC_LOG(kFn, L"[%s] enter");
  SetColumnPanelInfomationProvider(pProvider);
  m_pInformationProvider = pProvider;
  if (!pEntry) return FALSE;
  m_strChannelPageID = strChannelPageID;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_nColumnCount = nColumnCount;
  // Taken from the id handed in, before the page callback may replace m_strChannelPageID below.
  // _ResolveItemList reads this flag to decide at which level the list sits.
  m_bIsAccountPage = IsAccountPageName(m_strChannelPageID);
  m_bShowShortVideo = IsChannelShowShortVideo(CComBSTR(m_strChannelPageID.GetString())) ? TRUE : FALSE;
  // A pooled column comes with the state of its last page. The strip page
  // is the new page's: a stale page would open the strip in the middle of
  // the new list. The feed-stream, title and no-interest flags stay set.
  m_bstrReportPageLabel.Empty();
  m_nRecomIndex = 0;
  m_nCurPage = 1;
  // -1 means that no card has been chosen. _ResolveItemList then makes the lead video the current
  // one, and SetPlayerPos writes to the single position instead of the list.
  m_nCurPlayIndex = -1;
  m_spCurPlayItem.Release();
  m_spVhInfo.Release();
  m_bstrVhAccountId.Empty();
  m_bstrTagName.Empty();
  m_bstrTagId.Empty();
  m_strChannelText.Empty();
  int nFeedStart = -1;
  if (pPageCallBack) {
    // From here on the page's own id replaces the one handed in, so the checks and reports below
    // see the callback's id.
    m_strChannelPageID = pPageCallBack->GetChannelPageID();
    m_strChannelName = pPageCallBack->GetChannelReportText();
    nFeedStart = pPageCallBack->GetFeedStreamStartIndex();
  }
  // Without a column callback the index is -1, which equals the default feed start. A column with
  // neither callback therefore shows its title panel.
  const LONG lColumnIndex = pColumnCallBack ? pColumnCallBack->GetColumnIndex() : -1;
  // A feed that starts at index 0 does not set the flag; only a start of 1 or more does.
  if (nFeedStart > 0) m_bHasFeedStream = TRUE;
  ShowElement(m_pBottomPlayerFrame, !m_bIsAccountPage);
  if (!m_bShowShortVideo || nFeedStart == lColumnIndex) {
    ShowElement(m_pTitlePlayPanel, true);
    m_bTitleShown = TRUE;
  } else {
    ShowElement(m_pTitlePlayPanel, false);
  }
  // The bar follows the page id handed in; the no-interest button and the
  // report label follow the page's own id.
  const bool bOnAccountPage = IsAccountPageName(m_strChannelPageID);
  if (SameText(m_strChannelPageID, L"tag_page") || bOnAccountPage || m_bHasFeedStream) {
    m_bNoInterestHidden = TRUE;
    EnableElement(m_pBtnNoInterest, false);
    ShowElement(m_pBtnNoInterest, false);
  } else {
    EnableElement(m_pBtnNoInterest, true);
    ShowElement(m_pBtnNoInterest, true);
  }
  // Must be set before _ResetItems, which finds the list, the head and the lead video from this
  // record.
  m_spModuleData = pEntry;
  if (bOnAccountPage) m_bstrReportPageLabel = L"首页";
  _ResetItems(0, TRUE);
  _UpdateBottomInfo();
  _TryShowImage();
  if (m_bTitleShown) _UpdateColumnTitle();
  _UpdateFavoriteState();
  // The account id was filled by _UpdateBottomInfo through _TryShowUserImage, so this check has to
  // follow it. A video without a creator leaves the id empty and no check is made.
  if (m_bstrVhAccountId.Length() > 0 && m_spSubscriptionMgr) _CheckSubscribeState(m_bstrVhAccountId);
  _ShowTitle();
  Layout(nColumnCount);
  HSC_LOG(kFn, L"[%s] leave");
  return TRUE;
}

// Without a page callback the former text stays; ResetChannelList has emptied it for the new page.
void CHotSpotsPlayerMovieControls::RefreshChannelText() {
  if (m_pChannelPageCallBack) m_strChannelText = m_pChannelPageCallBack->GetChannelText();
}

// With no current video an empty text is set, so the title of the video before does not stay up.
void CHotSpotsPlayerMovieControls::_ShowTitle() {
  if (!m_pTxtTitleName) return;
  CComBSTR bstrTitle;
  if (m_spCurPlayItem) GetItemTitle(m_spCurPlayItem, bstrTitle, 30);
  m_pTxtTitleName->SetText(bstrTitle.m_str ? bstrTitle.m_str : L"");
}

// Finds the list and the lead video in the module record. On the account page the module is itself
// the list and the lead is its first child. Elsewhere the list is the module's first child, and
// the lead is child 0 or 1 depending on the type of the head.
void CHotSpotsPlayerMovieControls::_ResolveItemList() {
  if (!m_spModuleData) return;
  if (m_bIsAccountPage) {
    m_spItem = m_spModuleData;
    m_nOffsetIndex = 0;
    m_spPlayData = ChildOf(m_spItem, 0);
    m_spCurPlayItem = m_spPlayData;
    return;
  }
  m_spItem = ChildOf(m_spModuleData, 0);
  if (!m_spItem) return;
  m_spHeadItem = ChildOf(m_spItem, 0);
  if (!m_spHeadItem) return;
  // A list that starts with a head that is not a video shows it on no card.
  m_nOffsetIndex = SameText(rk_record::Text(m_spHeadItem, L"strType"), L"vid") ? 0 : 1;
  m_spPlayData = ChildOf(m_spItem, m_nOffsetIndex);
  // Paging the strip runs through here as well. With a card already chosen the current video is
  // kept, so turning a page does not change the title or the bar.
  if (m_nCurPlayIndex == -1) m_spCurPlayItem = m_spPlayData;
}

// Resolves the list again and rebinds the strip from nCardIndexBase, a card index that does not
// count a skipped head. With bResetPositions the saved play positions return to 0; paging passes
// FALSE to keep them. A missing or empty module gives the cards back and returns FALSE.
BOOL CHotSpotsPlayerMovieControls::_ResetItems(int nCardIndexBase, BOOL bResetPositions) {
  // Released before the checks, so that a failed reset leaves no list or lead from the record
  // bound before.
  m_spItem.Release();
  m_spHeadItem.Release();
  m_spPlayData.Release();
  if (!m_spModuleData || !m_pRecomMovieStackPanel) {
    RecycleMovieTemplate();
    return FALSE;
  }
  m_nCardIndexBase = std::max(0, nCardIndexBase);
  if (m_spModuleData->GetChildCount() == 0) {
    RecycleMovieTemplate();
    return FALSE;
  }
  _ResolveItemList();
  const int n = m_spItem ? m_spItem->GetChildCount() : m_spModuleData->GetChildCount();
  // One slot per child of the list, a skipped head included, so the index on the player can be
  // used directly without taking off m_nOffsetIndex.
  if (bResetPositions) m_arrRightPlayerPos.assign(static_cast<std::size_t>(std::max(0, n)), 0);
  // This only switches the button off. _UpdatePager decides its state in both directions once the
  // page count is known.
  if (n - m_nOffsetIndex <= 4) EnableElement(m_pNextButton, false);
  // Decides whether the next call builds cards or, for a column out of view, only marks those it
  // has for a later rebind.
  if (m_pInformationProvider)
    m_bCardsBuilt = m_pInformationProvider->IsElementInVisibleArea(GetElement()) ? TRUE : FALSE;
  ResetMovieTemplate(TRUE, TRUE, FALSE);
  return TRUE;
}

// Fits the cards to the list: existing cards are bound again first, surplus ones go back to the
// pool, and missing ones are fetched or made. It returns TRUE if at least one card was bound or
// had its content refreshed, which the four-parameter overload uses to decide on a new layout.
BOOL CHotSpotsPlayerMovieControls::ResetMovieTemplate(BOOL bResetReuse, BOOL bRebind, BOOL bBuildHidden) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::ResetMovieTemplate";
  if (!m_pInformationProvider) {
    HSC_LOG_AT(2, kFn, L"[%s]m_pColumnPanelInfomationProvider is nullptr");
    return FALSE;
  }
  // The pool is held weakly by the provider's side and may be gone. The helpers below accept a
  // null pointer, and cards are then created instead of fetched.
  std::shared_ptr<CMovieTemplateManager> spPool = m_pInformationProvider->GetMovieTemplateManager().lock();
  if (!m_spItem) {
    HSC_LOG_AT(3, kFn, L"[%s]m_spItem is nullptr");
    // The cards of the list bound before show nothing of this one.
    if (!m_vecMovieTemplate.empty()) {
      if (spPool) spPool->AgeTemplates(kTemplateHotSpotsMovie);
      _GiveBackCards(0, spPool);
    }
    return FALSE;
  }
  const int nCount = m_spItem->GetChildCount();
  std::unordered_set<const CMovieTemplate*> rebound;
  BOOL bResult = FALSE;
  // bBuildHidden forces the cards to be built even while the column is out of view.
  if (!m_bCardsBuilt && !bBuildHidden) {
    // Out of view: no card is bound, made or given back; the ones to bind
    // again are bound when the column comes into view.
    if (bRebind)
      for (const std::shared_ptr<CMovieTemplate>& spCard : m_vecMovieTemplate)
        if (spCard) spCard->SetRebindPending(TRUE);
    RerunPendingCardLoads(rebound);
    return bResult;
  }
  // At most two cards per layout column, from the strip index on.
  const int nLimit = _CardsPerRow() > 0 ? 2 * m_nColumnCount : 0;
  // Card i shows child base + offset + i. With base 8, offset 1 and 12 children, cards 0 to 2 show
  // children 9 to 11 and the loop stops at i = 3.
  int i = 0;
  for (; i < GetCardCount() && i < nLimit && m_nCardIndexBase + m_nOffsetIndex + i < nCount; ++i) {
    CMovieTemplate* pCard = GetCard(i);
    const BOOL r = ResetMovieTemplateByIndex(i, bResetReuse, pCard, bRebind);
    bResult = bResult || r;
    if (r) rebound.insert(pCard);
  }
  // If the loop ended for lack of cards there is nothing to give back, and the next loop adds the
  // rest. If it ended at the limit or at the end of the list, the surplus goes and the next loop
  // does not run.
  _GiveBackCards(i, spPool);
  for (; i < nLimit && m_nCardIndexBase + m_nOffsetIndex + i < nCount; ++i) {
    const BOOL r = AddMovieTemplateByIndex(i, bResetReuse, spPool, bRebind);
    bResult = bResult || r;
    // A TRUE result means the card was pushed, so back() is the card just added.
    if (r) rebound.insert(m_vecMovieTemplate.back().get());
  }
  RerunPendingCardLoads(rebound);
  return bResult;
}

// Keeps the first nKeep cards and hands the others to the pool. The resize drops the column's own
// references even when there is no pool. If nKeep covers all cards nothing happens.
void CHotSpotsPlayerMovieControls::_GiveBackCards(int nKeep, const std::shared_ptr<CMovieTemplateManager>& spPool) {
  const std::size_t nFrom = static_cast<std::size_t>(std::max(0, nKeep));
  if (nFrom >= m_vecMovieTemplate.size()) return;
  if (spPool)
    for (std::size_t i = nFrom; i < m_vecMovieTemplate.size(); ++i)
      if (m_vecMovieTemplate[i]) spPool->RecycleTemplate(m_vecMovieTemplate[i], TRUE);
  m_vecMovieTemplate.resize(nFrom);
}

// Binds one card to its record, or only finishes pending work when the card already shows it. It
// returns TRUE when the card was bound or its content refreshed, which puts it in the set that
// RerunPendingCardLoads goes through.
BOOL CHotSpotsPlayerMovieControls::ResetMovieTemplateByIndex(int i, BOOL bResetReuse, CMovieTemplate* pCard,
                                                             BOOL bRebind) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::ResetMovieTemplateByIndex";
  if (!pCard) {
    HSC_LOG_AT(3, kFn, L"[%s]spMoviePanel is nullptr");
    return FALSE;
  }
  CComPtr<IRkData> spItem = ChildOf(m_spItem, m_nCardIndexBase + m_nOffsetIndex + i);
  if (bResetReuse) pCard->ResetReuseFlag();
  BOOL bResult = FALSE;
  // The address of the record serves as the identity of the data. A matching card is still bound
  // again when the caller asks for it or when it was marked while the column was out of view.
  if (pCard->GetDataHash() != reinterpret_cast<std::uintptr_t>(spItem.p) || bRebind || pCard->IsRebindPending()) {
    pCard->ResetChannelList(spItem, 0, i, m_pChannelPageCallBack, m_pColumnPanelCallBack, FALSE);
    pCard->SetStag(m_strStag);
    pCard->SetRebindPending(FALSE);
    bResult = TRUE;
  } else {
    // The card shows this very item: only its unfinished work runs again.
    pCard->SetCallback(m_pChannelPageCallBack, m_pColumnPanelCallBack);
    pCard->UpdateVisibility(TRUE);
    if (pCard->IsImageNotShown()) pCard->ReloadImage();
    if (pCard->IsHotSpotsTextPending()) pCard->UpdateHotSpotsBottomTexts();
    if (pCard->IsSubTextPending()) pCard->RefreshSubTexts();
    if (pCard->IsScorePanelPending()) pCard->UpdateScorePanel();
    const int k = _CardsPerRow();
    // Cards after the first in a row get a gap on the left, and rows after the first a gap on top.
    // With 4 per row, card 5 gets both (5 % 4 = 1, 5 / 4 = 1), card 4 only the top one and card 0
    // neither.
    if (k > 0) pCard->SetRect(RECT{i % k ? kGap : 0, i / k ? kGap : 0, 0, 0});
  }
  if (!pCard->IsContentFilled()) {
    pCard->RefreshContent(FALSE);
    bResult = TRUE;
  }
  return bResult;
}

// Takes a card from the pool or creates one, binds it to child i and appends it. The card joins
// the list only after binding, and the column then shares its ownership.
BOOL CHotSpotsPlayerMovieControls::AddMovieTemplateByIndex(int i, BOOL bResetReuse,
                                                           const std::shared_ptr<CMovieTemplateManager>& spPool,
                                                           BOOL bRebind) {
  CComPtr<IRkData> spItem = ChildOf(m_spItem, m_nCardIndexBase + m_nOffsetIndex + i);
  // The pool prefers a card that last showed this very item.
  std::shared_ptr<CMovieTemplate> spCard =
      spPool ? std::dynamic_pointer_cast<CMovieTemplate>(spPool->FetchTemplate(
                   kTemplateHotSpotsMovie, reinterpret_cast<std::uintptr_t>(spItem.p), -1))
             : nullptr;
  // A pooled card may still belong to another column's panel, so it is moved to this one. A
  // created card gets its parent in Create.
  if (spCard) {
    spCard->SetParent(m_pRecomMovieStackPanel);
  } else {
    spCard = CreateCard(i);
  }
  if (!spCard) return FALSE;
  const BOOL bResult = ResetMovieTemplateByIndex(i, bResetReuse, spCard.get(), bRebind);
  m_vecMovieTemplate.push_back(std::move(spCard));
  return bResult;
}

// Makes a card that did not come from the pool. If the child is missing the card is returned
// without Create, so it has neither parent nor record.
std::shared_ptr<CMovieTemplate> CHotSpotsPlayerMovieControls::CreateCard(int i) {
  std::shared_ptr<CMovieTemplate> spCard = MakeSharedMovieTemplate();
  if (!spCard) return nullptr;
  spCard->SetStag(m_strStag);
  CComPtr<IRkData> spItem = ChildOf(m_spItem, m_nCardIndexBase + m_nOffsetIndex + i);
  if (!spItem) return spCard;
  spCard->Create(m_pRecomMovieStackPanel, spItem, kTemplateHotSpotsMovie, m_pChannelPageCallBack,
                 m_pColumnPanelCallBack, TRUE, 0, i);
  // A poster that arrives puts itself up only while the column is in view.
  spCard->SetPoolCard(TRUE);
  return spCard;
}

// Retries the poster and tag image of cards bound in this pass only. Cards left alone have already
// had their pending work run in ResetMovieTemplateByIndex.
void CHotSpotsPlayerMovieControls::RerunPendingCardLoads(const std::unordered_set<const CMovieTemplate*>& rebound) {
  for (const std::shared_ptr<CMovieTemplate>& spCard : m_vecMovieTemplate) {
    CMovieTemplate* pCard = spCard.get();
    if (!pCard || !rebound.count(pCard)) continue;
    if (pCard->IsImageNotShown()) pCard->ReloadImage();
    if (pCard->IsTagImagePending()) pCard->LoadTagImage();
  }
}

// Builds or drops the cards as the column enters or leaves the view. The unnamed last parameter is
// unused and only tells this overload from the one above. Unless forced, a call that changes
// nothing returns the present state at once.
int CHotSpotsPlayerMovieControls::ResetMovieTemplate(BOOL bShow, BOOL bForce, BOOL bBuildHidden, int) {
  const BOOL bShown = bShow ? TRUE : FALSE;
  if (m_bCardsBuilt == bShown && !bForce) return bShown;
  if (!bShown) {
    // The recycle has nothing to answer: 0.
    RecycleMovieTemplate();
    m_bCardsBuilt = FALSE;
    return 0;
  }
  // Set before the build, because the other overload only marks the cards while this flag is
  // FALSE.
  m_bCardsBuilt = TRUE;
  const BOOL bBuilt = ResetMovieTemplate(FALSE, bForce, bBuildHidden);
  // This framework's stack panel has no re-layout call of its own: it lays
  // the re-sized cards out again when the update of Layout ends.
  if (bBuilt || bForce) Layout(m_nColumnCount);
  // The cards take the playing mark last given: leaving the view set the
  // index on the player to -1, and the page marks the player's card as it
  // shows, just before its pass reaches the column.
  HighlightPlayingCard(m_nHighlightedCard);
  // Leaving the view took the avatar's picture with the cover's: both show again.
  _TryShowUserImage();
  return _TryShowImage();
}

// Returns the cards to the pool and frees the pictures and video frames of the column. It leaves
// m_bCardsBuilt to the caller. Without a provider it returns before touching anything, so cards
// and pictures stay.
void CHotSpotsPlayerMovieControls::RecycleMovieTemplate() {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::RecycleMovieTemplate";
  if (!m_pInformationProvider) {
    HSC_LOG_AT(3, kFn, L"[%s]m_pColumnPanelInfomationProvider is empty");
    return;
  }
  std::shared_ptr<CMovieTemplateManager> spPool = m_pInformationProvider->GetMovieTemplateManager().lock();
  auto bracket = [](IPwElement* pElement, LONG nValue) {
    if (pElement) pElement->SetSlot(PwSlot::PropertyBracket172, PwSlotValue::MakeInt(nValue));
  };
  bracket(m_pHotSpotsMovieFrame, 1);
  bracket(m_pRecomMovieStackPanel, 1);
  // All removals happen between BeginUpdate and EndUpdate, so the panel handles them as one
  // change.
  if (m_pRecomMovieStackPanel) m_pRecomMovieStackPanel->BeginUpdate();
  if (spPool) spPool->AgeTemplates(kTemplateHotSpotsMovie);
  _GiveBackCards(0, spPool);
  bracket(m_pRecomMovieStackPanel, 0);
  if (m_pRecomMovieStackPanel) m_pRecomMovieStackPanel->EndUpdate();
  bracket(m_pHotSpotsMovieFrame, 0);
  if (m_spCoverImage) m_spCoverImage->SetSource(CComBSTR(L""));
  if (m_spAvatar) m_spAvatar->SetSource(CComBSTR(L""));
  if (m_spVideoSurface) m_spVideoSurface->ClearFrames();
  // m_nHighlightedCard is kept on purpose of the next show: the four-parameter ResetMovieTemplate
  // marks the playing card from it, since this index is now lost.
  m_nCurPlayIndex = -1;
}

// The pager ------------------------------------------------------------------

void CHotSpotsPlayerMovieControls::_UpdatePager(BOOL bKeepIndex) {
  if (!m_spItem) return;
  const int p = 2 * _CardsPerRow();
  const int n = m_spItem->GetChildCount() - m_nOffsetIndex;
  if (p <= 0) {
    m_nPageCount = 0;
    m_nCurPage = 1;
    m_nRecomIndex = 0;
    EnableElement(m_pNextButton, false);
    EnableElement(m_pPrevButton, false);
    _UpdatePageNumbers();
    return;
  }
  // Rounded up: 10 cards at 4 per page give 2 + 1 = 3 pages.
  m_nPageCount = n / p + (n % p ? 1 : 0);
  if (!bKeepIndex) {
    if (m_nRecomIndex > 0) {
      _ComputeRecomIndex();
      _UpdateRecomByIndex(m_nRecomIndex);
    } else {
      _ComputeRecomIndex();
    }
  }
  // Derives the page from the strip index, rounding up because the last page may start off the
  // grid. With p = 4, index 4 gives 8 / 4 = 2, and index 6 gives 10 / 4 = 2 plus 1 for the
  // remainder, so 3.
  m_nCurPage = m_nRecomIndex == 0 ? 1 : (m_nRecomIndex + p) / p + ((m_nRecomIndex + p) % p ? 1 : 0);
  EnableElement(m_pNextButton, m_nCurPage != m_nPageCount);
  EnableElement(m_pPrevButton, m_nCurPage != 1);
  _UpdatePageNumbers();
}

void CHotSpotsPlayerMovieControls::_ComputeRecomIndex() {
  if (!m_spItem) return;
  const int p = 2 * _CardsPerRow();
  const int n = m_spItem->GetChildCount() - m_nOffsetIndex;
  // The last page is pulled back so that it is full. With 10 cards at 4 per page, page 2 starts at
  // 4, while page 3 starts at 10 - 4 = 6 and repeats cards 6 and 7. A list shorter than one page
  // would go negative and is held at 0 below.
  m_nRecomIndex = m_nCurPage * p >= n ? n - p : (m_nCurPage - 1) * p;
  if (m_nRecomIndex < 0) m_nRecomIndex = 0;
}

// The saved play positions survive the move, and the playing mark is set again because the same
// cards now show other videos.
void CHotSpotsPlayerMovieControls::_UpdateRecomByIndex(int nIndex) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::_UpdateRecomByIndex";
  HSC_LOG(kFn, L"[%s] index = %d", nIndex);
  _ResetItems(nIndex, FALSE);
  HighlightPlayingCard(m_nCurPlayIndex);
}

void CHotSpotsPlayerMovieControls::_UpdatePageNumbers() {
  CString str;
  str.Format(L"%d", m_nCurPage);
  if (m_pCurNumText) m_pCurNumText->SetText(str);
  str.Format(L"%d", m_nPageCount);
  if (m_pTotalNumText) m_pTotalNumText->SetText(str);
}

// The player on a card --------------------------------------------------------

void CHotSpotsPlayerMovieControls::SetPlayerFrame(LONG lColumnIndex, IRkData* pItem, int nMovieIndex, BOOL) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::SetPlayerFrame";
  HSC_LOG(kFn, L"[%s] iPlayerIndex = %d iMovieIndex=%d", static_cast<int>(lColumnIndex), nMovieIndex);
  if (m_spVideoSurface) m_spVideoSurface->SetHidden(FALSE);
  m_lColumnIndex = lColumnIndex;
  m_bTopWrapperVisible = FALSE;
  m_nCurPlayIndex = nMovieIndex;
  const int p = 2 * _CardsPerRow();
  if (nMovieIndex != 0) {
    CComPtr<IRkData> spChosen = ChildOf(m_spItem, nMovieIndex);
    // A record handed in by the caller wins over the one found by index.
    if (pItem && pItem != spChosen.p) spChosen = pItem;
    m_spCurPlayItem = spChosen;
    if (m_pPlayerCtrlContainer && m_pChannelPageCallBack) {
      const int nSize = static_cast<int>(m_arrRightPlayerPos.size());
      // An index outside the saved positions does not move the player, but the title, bar and mark
      // below still follow it.
      if (nMovieIndex >= 0 && nMovieIndex < nSize) {
        const int nPos = m_arrRightPlayerPos[static_cast<std::size_t>(nMovieIndex)];
        m_pChannelPageCallBack->SetHotSpotsPlayerFrame(m_spVideoSurface, m_spCurPlayItem, lColumnIndex,
                                                       nMovieIndex - m_nOffsetIndex, MakeHotSpotsPlayerPos(nPos));
      }
      HSC_LOG(kFn, L"[%s] index = %d m_arrRightPlayerPos.size()=%d", nMovieIndex, nSize);
    }
    // The player moved past the strip page shown: the strip follows.
    if (p > 0 && nMovieIndex - m_nOffsetIndex >= m_nCurPage * p) OnNextPageClick(nullptr);
  } else if (m_pPlayerCtrlContainer && m_pChannelPageCallBack && m_spPlayData) {
    m_spCurPlayItem = m_spPlayData;
    m_pChannelPageCallBack->SetHotSpotsPlayerFrame(m_spVideoSurface, m_spCurPlayItem, lColumnIndex, 0,
                                                   MakeHotSpotsPlayerPos(m_nSinglePlayerPos));
    CComBSTR bstrVid;
    GetItemVid(m_spPlayData, bstrVid);
    HSC_LOG(kFn, L"[%s] title = %s vid = %s", rk_record::Text(m_spPlayData, L"title").GetString(),
            bstrVid.m_str ? bstrVid.m_str : L"");
  }
  _ShowTitle();
  _UpdateFavoriteState();
  _TryShowImage();
  _UpdateBottomInfo();
  HighlightPlayingCard(nMovieIndex);
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->SetHotSpotsHover(0);
  _RefreshPlayMask();
}

// Turns a list index into a card of the strip and marks it. The index is stored even when its card
// is not on the page shown, so a later show of the column can mark it again.
void CHotSpotsPlayerMovieControls::HighlightPlayingCard(int nIndex) {
  m_nHighlightedCard = nIndex;
  if (nIndex < 0) {
    _MarkPlayingCard(-1);
    return;
  }
  // Takes off the skipped head and the start of the strip. With offset 1 and the strip at 6, list
  // index 8 is card 1.
  int k = nIndex - m_nOffsetIndex - (m_nCurPage > 1 ? m_nRecomIndex : 0);
  const int nPlayer = m_pChannelPageCallBack ? m_pChannelPageCallBack->GetHotSpotPlayerIndex() : 0;
  const LONG lColumn = m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnIndex() : 0;
  // With a skipped head, index 0 would give -1. The lead video is on card 0, so that card is
  // marked when this column holds the player and the first page is shown.
  if (nIndex == 0 && nPlayer == lColumn && m_nCurPage == 1) k = 0;
  _MarkPlayingCard(k >= 0 && k < GetCardCount() ? k : -1);
}

// Each card is either given this column or cleared, so at most one carries the mark; -1 clears
// them all.
void CHotSpotsPlayerMovieControls::_MarkPlayingCard(int k) {
  for (int i = 0; i < GetCardCount(); ++i)
    if (CMovieTemplate* pCard = GetCard(i)) pCard->SetHotSpotsPlaying(i == k ? this : nullptr);
}

// The stored index is dropped too, so showing the column again brings no mark back. The surface
// stays hidden until SetPlayerFrame shows it.
void CHotSpotsPlayerMovieControls::ClearPlayingHighlight() {
  m_nHighlightedCard = -1;
  _MarkPlayingCard(-1);
  if (m_spVideoSurface) m_spVideoSurface->SetHidden(TRUE);
}

// Saves the position for the index on the player. An index of -1 writes the single position, and
// one past the end of the list is ignored.
void CHotSpotsPlayerMovieControls::SetPlayerPos(int nPos) {
  const int i = m_nCurPlayIndex;
  if (i >= 0 && i < static_cast<int>(m_arrRightPlayerPos.size()))
    m_arrRightPlayerPos[static_cast<std::size_t>(i)] = nPos;
  else if (i == -1)
    m_nSinglePlayerPos = nPos;
}

// Unlike SetPlayerPos, which ignores an index past the end, this falls back to the single position
// for it.
int CHotSpotsPlayerMovieControls::GetPlayerPos() const {
  const int i = m_nCurPlayIndex;
  if (i >= 0 && i < static_cast<int>(m_arrRightPlayerPos.size())) return m_arrRightPlayerPos[static_cast<std::size_t>(i)];
  return m_nSinglePlayerPos;
}

void CHotSpotsPlayerMovieControls::SetTopWrapperVisible(BOOL bVisible) {
  m_bTopWrapperVisible = bVisible;
  ShowElement(m_pTopPlayerWrapperBG, bVisible != FALSE);
}

// Title, cover and bar --------------------------------------------------------

void CHotSpotsPlayerMovieControls::_UpdateColumnTitle() {
  if (!m_spModuleData || !m_pColumnTitle) return;
  m_pColumnTitle->SetText(L"为你推荐");
}

// Prefers the cover picture and falls back to the horizontal one. The record's own attribute, when
// it is "1", sets the plain flag for both lookups.
CString CHotSpotsPlayerMovieControls::_CoverUrl(IRkData* pItem) {
  CComBSTR bstrIgnore;
  const BOOL bPlain = SameText(GetItemCommonAttribute(pItem, bstrIgnore, L"pic_url_ignorecms", 12), L"1");
  CComBSTR bstrUrl;
  GetItemCoverPicUrl(pItem, bstrUrl, bPlain, 12);
  if (bstrUrl.Length() == 0) GetItemHorizontalPicUrl(pItem, bstrUrl, bPlain, 12);
  return TextOf(bstrUrl);
}

// Returns FALSE only when there is no current video or the column is not shown. TRUE does not mean
// that a picture is up: it may be on its way, or the record may have none.
BOOL CHotSpotsPlayerMovieControls::_TryShowImage() {
  if (!m_spCurPlayItem || (m_pColumnPanelCallBack && !m_pColumnPanelCallBack->IsColumnShown())) return FALSE;
  const CString strUrl = _CoverUrl(m_spCurPlayItem);
  ShowElement(m_pImgCaptureBG, false);
  const CString strPath = rk_record::Text(m_spCurPlayItem, L"PlayerImagePath");
  if (!strPath.IsEmpty()) {
    _SetCoverImage(strPath);
    return TRUE;
  }
  // A nonzero mark on the record means a request is already out, so repeated calls for the same
  // video do not send another.
  if (strUrl.IsEmpty() || rk_record::Number(m_spCurPlayItem, L"PlayerImageDLing", 0) != 0 || !m_spPicService)
    return TRUE;
  _RequestPicture(m_spCurPlayItem, kPicKindCover, strUrl, L"PlayerImagePath", L"PlayerImageDLing",
                  &CHotSpotsPlayerMovieControls::_SetCoverImage);
  return TRUE;
}

// Asks for a picture and keeps the outcome on the record: the mark while it is on its way, the
// path once it is local. A picture that is already local is shown at once through pfnShow, which
// lets cover and avatar share this code. pRecord must not be null.
void CHotSpotsPlayerMovieControls::_RequestPicture(IRkData* pRecord, LONG lKind, const CString& strUrl,
                                                   LPCWSTR szPathKey, LPCWSTR szMarkKey,
                                                   void (CHotSpotsPlayerMovieControls::*pfnShow)(const CString&)) {
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  if (!spNode) return;
  spNode->m_nPicType = lKind;
  spNode->m_spItem = pRecord;
  spNode->m_strText = strUrl.GetString();
  // Starts as refused, so a service that leaves the state untouched sets no mark and a later call
  // can ask again.
  LONG lState = PicRequest_Refused;
  CComBSTR bstrLocal;
  m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), strUrl, static_cast<IPicDataCallback*>(this),
                                 &lState, &bstrLocal, 0, nullptr);
  if (lState != PicRequest_Refused) pRecord->SetInt(szMarkKey, 1);
  if (lState != PicRequest_Pending && bstrLocal.Length() > 0) {
    pRecord->SetInt(szMarkKey, 0);
    pRecord->SetString(szPathKey, bstrLocal.m_str);
    (this->*pfnShow)(TextOf(bstrLocal));
  } else if (lState == PicRequest_Ready) {
    // Answered at once without a picture: nothing is on its way.
    pRecord->SetInt(szMarkKey, 0);
  }
}

void CHotSpotsPlayerMovieControls::_SetCoverImage(const CString& strPath) {
  // An empty path leaves the present cover in place, whereas _SetAvatarImage passes one through.
  if (strPath.IsEmpty() || !m_spCoverImage) return;
  m_spCoverImage->SetSource(CComBSTR(strPath.GetString()));
}

void CHotSpotsPlayerMovieControls::_SetAvatarImage(const CString& strPath) {
  if (m_spAvatar) m_spAvatar->SetSource(CComBSTR(strPath.GetString()));
}

// Fills the bar from the records linked to the current video: link 0 is the creator, 1 the tag and
// 2 the official title. A video without a creator keeps the one found before it, as m_spVhInfo is
// replaced only by a new record.
void CHotSpotsPlayerMovieControls::_UpdateBottomInfo() {
  if (!m_spCurPlayItem) return;
  if (CComPtr<IRkData> spVh = LinkedRecord(m_spCurPlayItem, 0)) {
    m_spVhInfo = spVh;
    _TryShowUserImage();
  } else if (!m_spVhInfo) {
    // No creator since the binding: the bar shows none.
    _TryShowUserImage();
  }
  if (CComPtr<IRkData> spTag = LinkedRecord(m_spCurPlayItem, 1)) {
    const CString strName = rk_record::Text(spTag, L"text");
    if (!strName.IsEmpty()) {
      ShowElement(m_pBtnRecTag, true);
      if (m_pBtnRecTag) m_pBtnRecTag->SetCaption(strName, 1);
      m_bstrTagName = strName.GetString();
    } else {
      ShowElement(m_pBtnRecTag, false);
      // Shown again for its id below: without the name of the video before.
      if (m_pBtnRecTag) m_pBtnRecTag->SetCaption(L"", 1);
      m_bstrTagName.Empty();
    }
    const CString strId = rk_record::Text(spTag, L"tagid");
    // The id has the last word on the tag button. A tag with a name but an id containing "cat_" is
    // hidden, and one with a usable id is shown even if its name is empty.
    if (strId.IsEmpty() || strId.Find(L"cat_") >= 0) {
      ShowElement(m_pBtnRecTag, false);
    } else {
      m_bstrTagId = strId.GetString();
      ShowElement(m_pBtnRecTag, true);
    }
    if (m_bNoInterestHidden) {
      RefreshChannelText();
      // Not offered for the page's own tag.
      if (!m_strChannelText.IsEmpty() && SameText(m_strChannelText, TextOf(m_bstrTagName)))
        ShowElement(m_pBtnRecTag, false);
    }
  } else {
    ShowElement(m_pBtnRecTag, false);
  }
  if (CComPtr<IRkData> spTv = LinkedRecord(m_spCurPlayItem, 2))
    ShowElement(m_pBtnWatchOfficial, !rk_record::Text(spTv, L"TvText").IsEmpty());
  else
    ShowElement(m_pBtnWatchOfficial, false);
}

// Shows the creator's avatar, name and subscribe button, or hides all three without a creator. It
// also sets m_bstrVhAccountId, which the subscription check of ResetChannelList relies on.
BOOL CHotSpotsPlayerMovieControls::_TryShowUserImage() {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::_TryShowUserImage";
  if (!m_spVhInfo) {
    ShowElement(m_pBtnVhImageText, false);
    ShowElement(m_pBtnSubscribe, false);
    ShowElement(m_pImgUser, false);
    return TRUE;
  }
  ShowElement(m_pBtnVhImageText, true);
  ShowElement(m_pBtnSubscribe, true);
  ShowElement(m_pImgUser, true);
  m_bstrVhAccountId = rk_record::Text(m_spVhInfo, L"vuid").GetString();
  const CString strAvatar = rk_record::Text(m_spVhInfo, L"avatar");
  const CString strPath = rk_record::Text(m_spVhInfo, L"ImagePath");
  if (!strPath.IsEmpty()) {
    _SetAvatarImage(strPath);
  } else if (!strAvatar.IsEmpty()) {
    // With a request already out the avatar is left as it is. Otherwise the default picture goes
    // up first, and a locally available one replaces it within the same call.
    if (rk_record::Number(m_spVhInfo, L"ImageDLing", 0) == 0 && m_spPicService) {
      _SetAvatarImage(L"@lumenkitres:HotSpots\\defaultImg.svg");
      _RequestPicture(m_spVhInfo, kPicKindAvatar, strAvatar, L"ImagePath", L"ImageDLing",
                      &CHotSpotsPlayerMovieControls::_SetAvatarImage);
    }
  } else {
    _SetAvatarImage(CString());
  }
  const CString strName = rk_record::Text(m_spVhInfo, L"text");
  if (!strName.IsEmpty()) {
    if (m_pBtnVhImageText) m_pBtnVhImageText->SetCaption(strName, 1);
  } else {
    // A creator without a name loses the name and subscribe buttons, but the avatar shown above
    // stays.
    ShowElement(m_pBtnVhImageText, false);
    ShowElement(m_pBtnSubscribe, false);
  }
  HSC_LOG(kFn, L"[%s] %s %s", strName.GetString(), TextOf(m_bstrVhAccountId).GetString());
  return TRUE;
}

void CHotSpotsPlayerMovieControls::_UpdateFavoriteState() {
  if (!m_spCurPlayItem || !m_pBtnFollow) return;
  _InitFollowMgr();
  if (!m_spFollowMgr) return;
  // Unchecked before the new key is looked up, so the state of the video before does not carry
  // over.
  m_pBtnFollow->SetChecked(FALSE);
  // The button is a 20 x 20 icon: its texts are hover texts, as a caption
  // they would be drawn across its pictures.
  CString strKey;
  int nType = 1;
  if (GetItemFavoriteKey(m_spCurPlayItem, strKey, nType)) {
    m_nFavoriteType = nType;
    m_bstrFavoriteKey = strKey.GetString();
    m_spFollowMgr->CheckFollow(m_nFavoriteType, m_bstrFavoriteKey);
    m_pBtnFollow->SetEnabled(TRUE);
    m_pBtnFollow->SetToolTip(L"收藏");
    m_pBtnFollow->SetSlot(PwSlot::ButtonCheckedToolTip, PwSlotValue::MakeText(L"取消收藏"));
  } else {
    m_nFavoriteType = 0;
    m_bstrFavoriteKey.Empty();
    m_pBtnFollow->SetEnabled(FALSE);
    m_pBtnFollow->SetToolTip(L"取消收藏");
    m_pBtnFollow->SetSlot(PwSlot::ButtonCheckedToolTip, PwSlotValue::MakeText(L"收藏"));
  }
}

// Reports on the lead video and does nothing without one. Steps 3 and 4 hand the text on as source
// info, the others send it as an event.
void CHotSpotsPlayerMovieControls::_StatisicPosterInfo(int nStep, const CString& strExtra,
                                                       const CString& strControlName) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::_StatisicPosterInfo";
  if (!m_spPlayData) return;
  // The replacement is written to the member, so later reports of this binding use it as well.
  if (SameText(m_strChannelPageID, L"tag_page")) m_strChannelName = L"feed_new";
  CString strReport;
  BuildItemReport(m_spPlayData, nStep, L"CHANNELPAGE", m_strChannelPageID, strReport, strExtra, m_strChannelName,
                   strControlName);
  // Steps 2 to 4 also rebuild the stored play and exposure texts. These describe the whole list
  // and are built with steps 3 and 4, whatever nStep is.
  if (nStep >= 2 && nStep <= 4) {
    BuildItemReport(m_spItem, 3, L"CHANNELPAGE", m_strChannelPageID, m_strPlayStatistic, strExtra, m_strChannelName,
                     strControlName);
    BuildItemReport(m_spItem, 4, L"CHANNELPAGE", m_strChannelPageID, m_strExposureStatistic, strExtra,
                     m_strChannelName, strControlName);
  }
  if (nStep == 3 || nStep == 4)
    Kiro_SetSourceInfo(strReport);
  else
    ReportStatEvent12(strReport);
  HSC_LOG(kFn, L"[%s] %s", strReport.GetString());
}
