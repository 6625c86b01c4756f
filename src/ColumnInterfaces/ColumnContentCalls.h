#pragma once
// IColumnContentCalls: the calls a column panel makes of its contents, each
// with the default of a content that does not hear it. A content overrides
// what it hears; the panel's holder of a content passes each on.
#include "basalt/RkData.h"
#include "com/String.h"
#include "com/Types.h"
#include "ColumnInterfaces/ColumnListBinding.h"

struct IPwElement;
struct tagBaseArg;

// The column's paging as the panel tells its contents when it asks them.
struct ColumnPaging {
  int emMode = 0;               // the column's mode
  BOOL bGridPaging = TRUE;      // the grid follows the title's pages
  BOOL bAlbumExpanded = FALSE;  // the album row shows in place of the grid
  BOOL bFollowGrid = TRUE;      // the base controls page with the grid
};

// Where a content's first item stands among the column's: not at all, in
// place of the grid's, beside it (the players), over every other.
enum class ColumnOffsetRank { kNone, kInsteadOfGrid, kBesideGrid, kOverAll };

struct ColumnOffset {
  ColumnOffsetRank emRank = ColumnOffsetRank::kNone;
  int nOffset = 0;
};

// Why the grid moved.
enum class ColumnPagingMove {
  kSet,        // the column's offset was set
  kUserFlip,   // the user turned the grid's page
  kAutoFlip,   // the grid turned a page by itself
  kHighlight,  // the grid went to the page of the marked card
  kStart,      // the column went back to its first page
};

class IColumnContentCalls {
 public:
  virtual ~IColumnContentCalls() = default;

  // The column takes a module's record again (a pooled column reused, an
  // answer of its own request); answers whether the content was bound.
  virtual BOOL ResetColumnList(const ColumnListBinding& binding) { return TRUE; }
  // The page looks at the column for the first time since it was made or
  // bound (its top, the page's visible range): answers whether the content
  // counts the column as in view; a content that fills its cards then does.
  virtual BOOL OnColumnInView(int nColumnTop, int nViewTop, int nViewBottom) { return FALSE; }
  // The content's cards are bound again (or let go when not visible), with
  // the page's three values; each content takes the ones it reads.
  virtual void ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility, int nExtra) {}
  // FALSE only for a content whose OnColumnInView and ResetCards are the
  // defaults above: the page's visible-area calls then do nothing for it.
  virtual BOOL HearsVisibleArea() const { return TRUE; }
  // Whether the column's RecycleMovieTemplate reaches the content.
  virtual BOOL RecyclesWithColumn() const { return TRUE; }
  // A player column's calls to the contents that play in it.
  virtual void OnColumnCreatePlayer() {}
  virtual BOOL IsColumnPlayerPlaying() const { return FALSE; }
  virtual void OnColumnStopPlayerAnimation() {}
  // A feed card's play statistics and play request.
  virtual void SetColumnPlayStatisticParams(const CString& strParams) {}
  virtual void OnColumnPlayItemAt(int nIndex, int nValue) {}
  // The page scrolls / stopped scrolling.
  virtual void OnColumnPageScrolling(const ColumnPageScroll& scroll) {}
  virtual void OnColumnPageScrollEnd(const ColumnPageScroll& scroll) {}
  // The channel-list column: its parameter, events, filter, the video brief,
  // whether its list is at its end, a reload of its data or its result panel,
  // a filter value, a focused filter button and the page's scroll-bar events
  // (also the bottom reached for the columns that page on it).
  virtual void SetColumnChannelListParam(const CString& strParam) {}
  virtual void OnColumnChannelListEvent(int nValue) {}
  virtual void SetColumnChannelListFilter(const CString& a, const CString& b, const CString& c) {}
  virtual void CloseColumnVideoBrief(BOOL bFlag) {}
  virtual BOOL IsColumnChannelListAtEnd() const { return FALSE; }
  virtual BOOL IsColumnGuessChasingListAtEnd() const { return FALSE; }
  virtual void ReloadColumnChannelList(BOOL bData) {}
  virtual void OnColumnFilterValueChanged(const CString& strText, int nValue) {}
  virtual void OnColumnFocusFilterButton(int a, int b) {}
  virtual void OnColumnFilterButtonFocused() {}
  virtual void OnColumnScrollBarEvent(int nEvent, BOOL bChannelListShown, int emTemplateMode) {}
  // A framework message of the page's elements (mouse move, wheel, button
  // down and up, size changed) that the page passes on to its channel lists.
  virtual void OnColumnPageMessage(IPwElement* pElement, tagBaseArg* pArg) {}
  // The hot filter bar: a button by index or name, the selection (TRUE: the
  // content took the text and frees it), the rank button of a page.
  virtual void OnColumnHotFilterButton(int nIndex) {}
  virtual void OnColumnHotFilterButtonByName(BSTR bstrName) {}
  virtual BOOL TakeColumnHotFilterSelection(BSTR bstrSelection) { return FALSE; }
  virtual void SelectColumnRankButtonForPage(const CString& strPageId) {}
  // The album row's cards: empty panel, hidden, bound again, blur layer,
  // opacity, slide and fade.
  virtual void ShowColumnAlbumEmptyPanel(int nValue) {}
  virtual void HideColumnAlbumCards(BOOL bHide) {}
  virtual void ResetColumnAlbumCards() {}
  virtual void ShowColumnAlbumBlurLayer(BOOL bShow) {}
  virtual void SetColumnAlbumCardOpaque(BOOL bOpaque) {}
  virtual void SlideColumnAlbumCard(int nDirection) {}
  virtual void FadeColumnAlbumCards(BOOL bIn) {}
  // The game-match row's offset.
  virtual void SetColumnGameMatchOffset(int nIndex, int nValue) {}
  // The feed column: its player flag, its right cards, a card's hover and an
  // item the user is not interested in.
  virtual void SetColumnFeedsPlayerFlag(int nValue) {}
  virtual void UpdateColumnFeedsRightCards() {}
  virtual void RemoveColumnNoInterestItem(int nIndex) {}
  // The guess-chase and movie-theater rows' selection, the top guess-chase
  // strip's item.
  virtual void SelectColumnItem(int nIndex, int nFlag) {}
  virtual void SetColumnSelectedIndex(int nIndex) {}
  virtual void SetColumnSelectedItem(int nItem) {}
  // The hot-spots strip's player: its play state, place, frame, top wrapper
  // and the card it plays.
  virtual void ResetColumnPlayState() {}
  virtual void SetColumnPlayerPos(int nSeconds) {}
  virtual void SetColumnPlayerFrame(LONG lColumnIndex, int nCardIndex, BOOL bFlag) {}
  virtual void SetColumnTopWrapperVisible(BOOL bVisible) {}
  virtual void HighlightColumnPlayingCard(int nIndex) {}
  // The column's paging: whether it shows its first page (the big poster
  // stands there), the album row's offset set and its previous and next
  // moves by a step of cards.
  virtual void ShowColumnFirstPage(BOOL bFirstPage) {}
  virtual void SetColumnAlbumOffset(int nIndex) {}
  virtual void OnColumnAlbumPrevNext(BOOL bPrev, int nStep) {}
  // The column's first item as the panel gives it: the grid's, unless a
  // content answers with a rank; the panel asks the ranks in their order
  // (the big poster's item 1 counts as 0 before the last rank) and within
  // a rank the last content of the column that answers holds.
  virtual ColumnOffset GetColumnOffset(const ColumnPaging& paging) const { return {}; }
  // The panel or the user moved the grid: the contents that page with it
  // follow (see ColumnPagingMove).
  virtual void FollowColumnPaging(ColumnPagingMove emMove, int nOffset, const ColumnPaging& paging) {}
  // The content stands on the grid's first page (the big poster): there
  // the grid starts at its item 1 with two columns kept for it.
  virtual BOOL HoldsColumnFirstPage() const { return FALSE; }
  // The player whose own cards come before the grid's (the trailer
  // column): the grid's offset is the player's plus the player's cards.
  virtual BOOL LeadsColumnGrid() const { return FALSE; }
  // A player column's own page buttons: the player's item count (-1: the
  // content is no paged player), its next-page button set again (answers
  // whether the next page may be asked), and a move of its first item.
  virtual int GetColumnPlayerItemCount() const { return -1; }
  virtual BOOL EnableColumnPlayerNextPage() { return TRUE; }
  virtual void SetColumnPlayerOffset(int nOffset) {}
  // The players that page beside the column's grid as it turns its own
  // pages: a move to an offset (marking the playing card or not), back to
  // their first page, and the item they play (-1: the content plays none).
  virtual void SetColumnPagingOffset(int nOffset, BOOL bMark) {}
  virtual void ResetColumnPagingToStart() {}
  virtual int GetColumnPagingPlayIndex() const { return -1; }
};
