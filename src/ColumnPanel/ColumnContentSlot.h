/*
 * Passes the column panel's calls on to one content and gives neutral answers once that content is
 * gone. The held pointer decides which: an operation on the content tests it, forwards its
 * arguments unchanged and, when it is null, does nothing or returns a fixed value. Destroy empties
 * the pointer for good, since nothing sets it again after construction. The second part maps
 * content classes to their ColumnContentKind at compile time, so code that knows the class can
 * name the kind a slot is built with.
 */
#pragma once
// CColumnContentSlot: how the column panel holds one of its contents. The
// slot owns the content and answers the column-content operations for it;
// after Destroy it holds nothing and every operation is a no-op.
#include <memory>
#include <utility>

#include "ColumnInterfaces/ColumnContentFrame.h"
#include "StoreCore/ColumnContent.h"

class CColumnContentSlot final : public IColumnContent {
 public:
  // The caller's reference is moved in, not counted twice. A null content is accepted and gives a
  // slot that counts as destroyed from the start.
  CColumnContentSlot(ColumnContentKind emKind, std::shared_ptr<CColumnContentFrame> spContent)
      : m_emKind(emKind), m_spContent(std::move(spContent)) {}
  // Destroys the content with the slot even when nobody called Destroy; after an earlier Destroy
  // this call returns at once. The class is final, so calling a virtual method here bypasses no
  // further override.
  ~CColumnContentSlot() override { Destroy(); }

  ColumnContentKind GetContentKind() const override { return m_emKind; }
  // A borrowed pointer: null after Destroy, and keeping it does not keep the content alive.
  CColumnContentFrame* GetContentFrame() const override { return m_spContent.get(); }
  void Layout(int nColumnCount) override {
    if (m_spContent) m_spContent->Layout(nColumnCount);
  }
  void ReleaseParent() override {
    // With three nulls the frame's own version drops the page, column and provider pointers, while
    // its root and record stay. The slot goes on holding the content, so unlike after Destroy a
    // later ResetColumnList can bind it again.
    if (m_spContent) m_spContent->ResetParentFrame(nullptr, nullptr, nullptr);
  }
  void OnSwitchChannelPage(BOOL bShow) override {
    if (m_spContent) m_spContent->OnSwitchChannelPage(bShow);
  }
  void OnNetConnectionChanged(VARIANT_BOOL vbOnline) override {
    if (m_spContent) m_spContent->OnNetConnectionChanged(vbOnline);
  }
  void RecycleMovieTemplate() override {
    // Forwards without asking RecyclesWithColumn; a caller that goes by that answer has to ask for
    // it first.
    if (m_spContent) m_spContent->RecycleMovieTemplate();
  }
  void OnStartMoviePreview(int nIndex) override {
    if (m_spContent) m_spContent->OnStartMoviePreview(nIndex);
  }
  void Destroy() override {
    // A second Destroy, or one nested in the content's own teardown, ends here, so the slot
    // destroys its content once.
    if (!m_spContent) return;
    // Let go first: a call that arrives while the content goes finds none.
    std::shared_ptr<CColumnContentFrame> sp = std::move(m_spContent);
    // The local reference keeps the content alive through this call even if it is the last one. It
    // is given up on return, and the object then goes unless someone else still shares it.
    sp->Destroy();
  }
  BOOL IsDestroyed() const override { return m_spContent ? FALSE : TRUE; }
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    // An emptied slot answers TRUE, like a content that does not hear the call, so FALSE can come
    // only from a held content. The frame's default answers FALSE when it has no root.
    return m_spContent ? m_spContent->ResetColumnList(binding) : TRUE;
  }
  BOOL OnColumnInView(int nColumnTop, int nViewTop, int nViewBottom) override {
    return m_spContent ? m_spContent->OnColumnInView(nColumnTop, nViewTop, nViewBottom) : FALSE;
  }
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility, int nExtra) override {
    if (m_spContent) m_spContent->ResetCards(bVisible, bForce, bIgnoreVisibility, nExtra);
  }
  // The interface's default is TRUE, but an emptied slot answers FALSE because it has no cards
  // left to give back.
  BOOL RecyclesWithColumn() const override { return m_spContent ? m_spContent->RecyclesWithColumn() : FALSE; }
  // Also FALSE against a default of TRUE: by the interface's rule the page's visible-area calls
  // then do nothing for this slot.
  BOOL HearsVisibleArea() const override { return m_spContent ? m_spContent->HearsVisibleArea() : FALSE; }
  void OnColumnCreatePlayer() override {
    // Has an effect only where the content's class overrides this call. CColumnPlayerContentFrame
    // has DelayTryCreatePlayer, StopPlayerAnimation and PlayItemAt, but does not itself connect
    // them to the column's calls.
    if (m_spContent) m_spContent->OnColumnCreatePlayer();
  }
  BOOL IsColumnPlayerPlaying() const override { return m_spContent ? m_spContent->IsColumnPlayerPlaying() : FALSE; }
  void OnColumnStopPlayerAnimation() override {
    if (m_spContent) m_spContent->OnColumnStopPlayerAnimation();
  }
  void SetColumnPlayStatisticParams(const CString& strParams) override {
    if (m_spContent) m_spContent->SetColumnPlayStatisticParams(strParams);
  }
  void OnColumnPlayItemAt(int nIndex, int nValue) override {
    if (m_spContent) m_spContent->OnColumnPlayItemAt(nIndex, nValue);
  }
  void OnColumnPageScrolling(const ColumnPageScroll& scroll) override {
    // The frame's default only notes that the page is scrolling and ignores the values in scroll.
    // The end call below clears that state, so a start without its end leaves IsPageScrolling at
    // TRUE.
    if (m_spContent) m_spContent->OnColumnPageScrolling(scroll);
  }
  void OnColumnPageScrollEnd(const ColumnPageScroll& scroll) override {
    if (m_spContent) m_spContent->OnColumnPageScrollEnd(scroll);
  }
  void SetColumnChannelListParam(const CString& strParam) override {
    if (m_spContent) m_spContent->SetColumnChannelListParam(strParam);
  }
  void OnColumnChannelListEvent(int nValue) override {
    if (m_spContent) m_spContent->OnColumnChannelListEvent(nValue);
  }
  void SetColumnChannelListFilter(const CString& a, const CString& b, const CString& c) override {
    if (m_spContent) m_spContent->SetColumnChannelListFilter(a, b, c);
  }
  void CloseColumnVideoBrief(BOOL bFlag) override {
    if (m_spContent) m_spContent->CloseColumnVideoBrief(bFlag);
  }
  BOOL IsColumnChannelListAtEnd() const override { return m_spContent ? m_spContent->IsColumnChannelListAtEnd() : FALSE; }
  BOOL IsColumnGuessChasingListAtEnd() const override { return m_spContent ? m_spContent->IsColumnGuessChasingListAtEnd() : FALSE; }
  void ReloadColumnChannelList(BOOL bData) override {
    if (m_spContent) m_spContent->ReloadColumnChannelList(bData);
  }
  void OnColumnFilterValueChanged(const CString& strText, int nValue) override {
    if (m_spContent) m_spContent->OnColumnFilterValueChanged(strText, nValue);
  }
  void OnColumnFocusFilterButton(int a, int b) override {
    if (m_spContent) m_spContent->OnColumnFocusFilterButton(a, b);
  }
  void OnColumnFilterButtonFocused() override {
    if (m_spContent) m_spContent->OnColumnFilterButtonFocused();
  }
  void OnColumnScrollBarEvent(int nEvent, BOOL bChannelListShown, int emTemplateMode) override {
    if (m_spContent) m_spContent->OnColumnScrollBarEvent(nEvent, bChannelListShown, emTemplateMode);
  }
  void OnColumnPageMessage(IPwElement* pElement, tagBaseArg* pArg) override {
    if (m_spContent) m_spContent->OnColumnPageMessage(pElement, pArg);
  }
  void OnColumnHotFilterButton(int nIndex) override {
    if (m_spContent) m_spContent->OnColumnHotFilterButton(nIndex);
  }
  void OnColumnHotFilterButtonByName(BSTR bstrName) override {
    if (m_spContent) m_spContent->OnColumnHotFilterButtonByName(bstrName);
  }
  // The answer decides who frees the text. TRUE says the content took it, so an emptied slot has
  // to answer FALSE and leave the string with the caller; TRUE here would leak it.
  BOOL TakeColumnHotFilterSelection(BSTR bstrSelection) override { return m_spContent ? m_spContent->TakeColumnHotFilterSelection(bstrSelection) : FALSE; }
  void SelectColumnRankButtonForPage(const CString& strPageId) override {
    if (m_spContent) m_spContent->SelectColumnRankButtonForPage(strPageId);
  }
  void ShowColumnAlbumEmptyPanel(int nValue) override {
    if (m_spContent) m_spContent->ShowColumnAlbumEmptyPanel(nValue);
  }
  void HideColumnAlbumCards(BOOL bHide) override {
    if (m_spContent) m_spContent->HideColumnAlbumCards(bHide);
  }
  void ResetColumnAlbumCards() override {
    if (m_spContent) m_spContent->ResetColumnAlbumCards();
  }
  void ShowColumnAlbumBlurLayer(BOOL bShow) override {
    if (m_spContent) m_spContent->ShowColumnAlbumBlurLayer(bShow);
  }
  void SetColumnAlbumCardOpaque(BOOL bOpaque) override {
    if (m_spContent) m_spContent->SetColumnAlbumCardOpaque(bOpaque);
  }
  void SlideColumnAlbumCard(int nDirection) override {
    if (m_spContent) m_spContent->SlideColumnAlbumCard(nDirection);
  }
  void FadeColumnAlbumCards(BOOL bIn) override {
    if (m_spContent) m_spContent->FadeColumnAlbumCards(bIn);
  }
  void SetColumnGameMatchOffset(int nIndex, int nValue) override {
    if (m_spContent) m_spContent->SetColumnGameMatchOffset(nIndex, nValue);
  }
  void SetColumnFeedsPlayerFlag(int nValue) override {
    if (m_spContent) m_spContent->SetColumnFeedsPlayerFlag(nValue);
  }
  void UpdateColumnFeedsRightCards() override {
    if (m_spContent) m_spContent->UpdateColumnFeedsRightCards();
  }
  void RemoveColumnNoInterestItem(int nIndex) override {
    if (m_spContent) m_spContent->RemoveColumnNoInterestItem(nIndex);
  }
  void SelectColumnItem(int nIndex, int nFlag) override {
    if (m_spContent) m_spContent->SelectColumnItem(nIndex, nFlag);
  }
  void SetColumnSelectedIndex(int nIndex) override {
    if (m_spContent) m_spContent->SetColumnSelectedIndex(nIndex);
  }
  void SetColumnSelectedItem(int nItem) override {
    if (m_spContent) m_spContent->SetColumnSelectedItem(nItem);
  }
  void ResetColumnPlayState() override {
    if (m_spContent) m_spContent->ResetColumnPlayState();
  }
  void SetColumnPlayerPos(int nSeconds) override {
    if (m_spContent) m_spContent->SetColumnPlayerPos(nSeconds);
  }
  void SetColumnPlayerFrame(LONG lColumnIndex, int nCardIndex, BOOL bFlag) override {
    if (m_spContent) m_spContent->SetColumnPlayerFrame(lColumnIndex, nCardIndex, bFlag);
  }
  void SetColumnTopWrapperVisible(BOOL bVisible) override {
    if (m_spContent) m_spContent->SetColumnTopWrapperVisible(bVisible);
  }
  void HighlightColumnPlayingCard(int nIndex) override {
    if (m_spContent) m_spContent->HighlightColumnPlayingCard(nIndex);
  }
  void ShowColumnFirstPage(BOOL bFirstPage) override {
    if (m_spContent) m_spContent->ShowColumnFirstPage(bFirstPage);
  }
  void SetColumnAlbumOffset(int nIndex) override {
    if (m_spContent) m_spContent->SetColumnAlbumOffset(nIndex);
  }
  void OnColumnAlbumPrevNext(BOOL bPrev, int nStep) override {
    if (m_spContent) m_spContent->OnColumnAlbumPrevNext(bPrev, nStep);
  }
  ColumnOffset GetColumnOffset(const ColumnPaging& paging) const override {
    // The default offset has rank kNone, which marks it as no answer; its value 0 is therefore not
    // to be read as a first item.
    return m_spContent ? m_spContent->GetColumnOffset(paging) : ColumnOffset{};
  }
  void FollowColumnPaging(ColumnPagingMove emMove, int nOffset, const ColumnPaging& paging) override {
    if (m_spContent) m_spContent->FollowColumnPaging(emMove, nOffset, paging);
  }
  BOOL HoldsColumnFirstPage() const override { return m_spContent ? m_spContent->HoldsColumnFirstPage() : FALSE; }
  BOOL LeadsColumnGrid() const override { return m_spContent ? m_spContent->LeadsColumnGrid() : FALSE; }
  // An emptied slot gives -1 and not 0: -1 says there is no paged player, while 0 would say there
  // is one without items.
  int GetColumnPlayerItemCount() const override { return m_spContent ? m_spContent->GetColumnPlayerItemCount() : -1; }
  // TRUE without a content, as in the interface's default, so an emptied slot does not hold back
  // the next page.
  BOOL EnableColumnPlayerNextPage() override { return m_spContent ? m_spContent->EnableColumnPlayerNextPage() : TRUE; }
  void SetColumnPlayerOffset(int nOffset) override {
    // The offset is not clamped here. The floor of 0 lies in the frame's SetOffsetIndex and
    // applies only where a content passes the value through it.
    if (m_spContent) m_spContent->SetColumnPlayerOffset(nOffset);
  }
  void SetColumnPagingOffset(int nOffset, BOOL bMark) override {
    if (m_spContent) m_spContent->SetColumnPagingOffset(nOffset, bMark);
  }
  void ResetColumnPagingToStart() override {
    if (m_spContent) m_spContent->ResetColumnPagingToStart();
  }
  // -1 stands for no playing item, because 0 is a valid index.
  int GetColumnPagingPlayIndex() const override { return m_spContent ? m_spContent->GetColumnPagingPlayIndex() : -1; }

 private:
  // Fixed at construction and still readable after Destroy. Nothing compares it with the content's
  // class, so the creator has to pass a matching pair.
  ColumnContentKind m_emKind;
  // Null is the destroyed state itself; IsDestroyed reads it, so there is no separate flag to keep
  // in step.
  std::shared_ptr<CColumnContentFrame> m_spContent;
};

// The kind of each content class.
template <typename T>
struct ColumnContentKindOf;
// The primary template is only declared, so asking for the kind of a class without an entry fails
// to compile instead of giving a wrong value. A forward declaration is enough for an entry,
// because the class serves only as a template argument; this header therefore needs none of the
// content classes' definitions.
class CBigMoviePanelWrapper;
template <>
struct ColumnContentKindOf<CBigMoviePanelWrapper> {
  static constexpr ColumnContentKind value = ColumnContentKind::kBigMovie;
};
class CSeedMovieControls;
template <>
struct ColumnContentKindOf<CSeedMovieControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kSeed;
};
class CColumnADControls;
template <>
struct ColumnContentKindOf<CColumnADControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kAd;
};
class CColumnPageControls;
template <>
struct ColumnContentKindOf<CColumnPageControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kPageControls;
};
class CPieceMoviesControls;
template <>
struct ColumnContentKindOf<CPieceMoviesControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kPieceMovies;
};
class CPlayerMovieControls;
template <>
struct ColumnContentKindOf<CPlayerMovieControls> {
  // The trailer column's player, though the class name does not say so; the other player classes
  // have kinds of their own.
  static constexpr ColumnContentKind value = ColumnContentKind::kTrailerPlayer;
};
class CTopFollowTVControls;
template <>
struct ColumnContentKindOf<CTopFollowTVControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kTopFollowTV;
};
class CChannelListControls;
template <>
struct ColumnContentKindOf<CChannelListControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kChannelList;
};
class CColumnStarHeadControls;
template <>
struct ColumnContentKindOf<CColumnStarHeadControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kStarHead;
};
class CHotSpotsPlayerMovieControls;
template <>
struct ColumnContentKindOf<CHotSpotsPlayerMovieControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kHotSpotsPlayer;
};
class CAlbumPlayerMovieControls;
template <>
struct ColumnContentKindOf<CAlbumPlayerMovieControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kAlbumPlayer;
};
class CAlbumCoreTitleControls;
template <>
struct ColumnContentKindOf<CAlbumCoreTitleControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kAlbumCoreTitle;
};
class CAccountCidListControls;
template <>
struct ColumnContentKindOf<CAccountCidListControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kAccountCidList;
};
class CColumnContentGameMatch;
template <>
struct ColumnContentKindOf<CColumnContentGameMatch> {
  static constexpr ColumnContentKind value = ColumnContentKind::kGameMatch;
};
class CRankMovieControls;
template <>
struct ColumnContentKindOf<CRankMovieControls> {
  // The rank movies, the rank star panel and the rank hot search each have their own kind, so a
  // test for kRank does not find the other two.
  static constexpr ColumnContentKind value = ColumnContentKind::kRank;
};
class CRankStarRepresentativeMoviesPanel;
template <>
struct ColumnContentKindOf<CRankStarRepresentativeMoviesPanel> {
  static constexpr ColumnContentKind value = ColumnContentKind::kRankStar;
};
class CBaseControls;
template <>
struct ColumnContentKindOf<CBaseControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kBaseControls;
};
class CColumnMyGamesContainer;
template <>
struct ColumnContentKindOf<CColumnMyGamesContainer> {
  static constexpr ColumnContentKind value = ColumnContentKind::kMyGames;
};
class CGuessChasePlayerMovieControls;
template <>
struct ColumnContentKindOf<CGuessChasePlayerMovieControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kGuessChasePlayer;
};
class CGuessChasingMovieListPanel;
template <>
struct ColumnContentKindOf<CGuessChasingMovieListPanel> {
  static constexpr ColumnContentKind value = ColumnContentKind::kGuessChasingList;
};
class CRankHotSearchControls;
template <>
struct ColumnContentKindOf<CRankHotSearchControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kRankHotSearch;
};
class CNewFeedsPlayerMovieControls;
template <>
struct ColumnContentKindOf<CNewFeedsPlayerMovieControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kNewFeedsPlayer;
};
class CTopGuessChaseFilterControls;
template <>
struct ColumnContentKindOf<CTopGuessChaseFilterControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kTopGuessChaseFilter;
};
class CHotFilterControls;
template <>
struct ColumnContentKindOf<CHotFilterControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kHotFilter;
};
class CShortToLongVideoControls;
template <>
struct ColumnContentKindOf<CShortToLongVideoControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kShortToLongVideo;
};
class CSportPlayerMovieControls;
template <>
struct ColumnContentKindOf<CSportPlayerMovieControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kSportPlayer;
};
class CShortVideoPlayerMovieControls;
template <>
struct ColumnContentKindOf<CShortVideoPlayerMovieControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kShortVideoPlayer;
};
class CColumnSportMatchControls;
template <>
struct ColumnContentKindOf<CColumnSportMatchControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kSportMatch;
};
class CCycleImageColumnPanel;
template <>
struct ColumnContentKindOf<CCycleImageColumnPanel> {
  static constexpr ColumnContentKind value = ColumnContentKind::kCycleImage;
};
// Entries match the exact type. A class derived from a listed one does not take over its kind and
// needs an entry of its own, as the plain and the expanded right-chase panels have here.
class CCycleImageRightChaseColumnPanel;
template <>
struct ColumnContentKindOf<CCycleImageRightChaseColumnPanel> {
  static constexpr ColumnContentKind value = ColumnContentKind::kRightChase;
};
class CCycleImageRightChaseExpandColumnPanel;
template <>
struct ColumnContentKindOf<CCycleImageRightChaseExpandColumnPanel> {
  static constexpr ColumnContentKind value = ColumnContentKind::kRightChaseExpand;
};
class CFocusImageBingeWatchingColumnPanel;
template <>
struct ColumnContentKindOf<CFocusImageBingeWatchingColumnPanel> {
  static constexpr ColumnContentKind value = ColumnContentKind::kBingeWatching;
};
// An entry for a further class belongs here beside its forward declaration: a specialization has
// to be declared before the first use that would instantiate the template for that class.
class CAlbumControls;
template <>
struct ColumnContentKindOf<CAlbumControls> {
  static constexpr ColumnContentKind value = ColumnContentKind::kAlbumRow;
};

