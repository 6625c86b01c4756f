#pragma once
// One content of a column as its column panel holds it: the panel makes it
// through the mode table, then reaches it only through these operations.
#include "com/Types.h"
#include "ColumnInterfaces/ColumnContentCalls.h"
#include "ColumnInterfaces/ColumnListBinding.h"

class CColumnContentFrame;

// The kinds of content a column mode builds (title bars and grids included).
enum class ColumnContentKind : int {
  kTitle,
  kSecondTitle,
  kMoviesGrid,
  kSecondMoviesGrid,
  kBigMovie,
  kSeed,
  kAd,
  kPageControls,
  kPieceMovies,
  kGridHolder,
  kTrailerPlayer,
  kTopFollowTV,
  kChannelList,
  kStarHead,
  kHotSpotsPlayer,
  kAlbumPlayer,
  kAlbumCoreTitle,
  kAccountCidList,
  kGameMatch,
  kRank,
  kRankStar,
  kBaseControls,
  kMyGames,
  kGuessChasePlayer,
  kGuessChasingList,
  kRankHotSearch,
  kNewFeedsPlayer,
  kTopGuessChaseFilter,
  kHotFilter,
  kShortToLongVideo,
  kSportPlayer,
  kShortVideoPlayer,
  kSportMatch,
  kCycleImage,
  kRightChase,
  kRightChaseExpand,
  kBingeWatching,
  kAlbumRow,
  kCount,
};

class IColumnContent : public IColumnContentCalls {
 public:
  ~IColumnContent() override = default;
  virtual ColumnContentKind GetContentKind() const = 0;
  // The content's own frame for the panel's typed questions; null once
  // destroyed.
  virtual CColumnContentFrame* GetContentFrame() const = 0;
  // Lays the content out for n poster columns.
  virtual void Layout(int nColumnCount) = 0;
  // The column goes back to the pool: the content lets go of its page.
  virtual void ReleaseParent() = 0;
  // The page was shown or hidden.
  virtual void OnSwitchChannelPage(BOOL bShow) = 0;
  // The network came back (-1) or changed.
  virtual void OnNetConnectionChanged(VARIANT_BOOL vbOnline) = 0;
  // The content's cards go back to the card pool.
  virtual void RecycleMovieTemplate() = 0;
  // A card of the column started its preview.
  virtual void OnStartMoviePreview(int nIndex) = 0;
  // Destroys the content's element tree and the content; no call reaches it
  // afterwards.
  virtual void Destroy() = 0;
  virtual BOOL IsDestroyed() const = 0;
};
