#pragma once
// IPlayerControlCallBack: what the inline player host asks of the player
// column it serves and tells it. A plain interface: holders keep a raw
// pointer they do not own and clear it when the column is unbound. UI
// thread only.
#include "com/Bstr.h"
#include "com/Types.h"

struct IPwElement;
struct IRkData;

class IPlayerControlCallBack {
 public:
  // The column's current play item with a reference (null when none).
  virtual void GetPlayItem(IRkData** ppItem) = 0;
  // 1 at the end of a programme: the column moves on.
  virtual void OnPlayerNextClick(int nType) = 0;
  // The column plays its next item after nDelayMs.
  virtual void PlayNextDelayed(int nDelayMs) = 0;
  // A click on the picture: the item opens in the full player.
  virtual void OnPlayerOfficiaClick() = 0;
  // Non-zero: the player may show now.
  virtual int CanShowPlayer() = 0;
  virtual void Replay(int nReserved) = 0;
  virtual void OnPlayerWarning() = 0;
  // A play session starts, a new item is set or the play state is reset.
  virtual void OnPlaySessionStart() = 0;
  virtual void OnStopClick() = 0;
  // Non-zero: the user stopped the player, which then stays hidden.
  virtual int IsStoppedByUser() = 0;
  virtual void OnNextVideoClick(int nReserved) = 0;
  virtual void OnPrevVideoClick(int nReserved) = 0;
  // nSource tells which control asked (2 or 3).
  virtual void OnWatchOfficialClick(int nSource) = 0;
  virtual void OnPlaying() = 0;
  // The upper edge (unscaled pixels of the main window) below which the
  // player may show; 0: the whole column area.
  virtual int GetTopLimit() = 0;
  virtual int HasOfficialVideo() = 0;
  virtual int GetCacheVideo() = 0;
  // Non-zero: the item at list position 1 may be written to the play cache
  // (the first item is the cached copy and its position did not change).
  virtual int CanSaveCacheVideo() = 0;
  virtual int IsPlayerPlaying() = 0;
  virtual void OnPlayProgressMilestone(int nValue) = 0;
  virtual void OnSwitchVideoFormat(BSTR* pbstrFormat, int* pnStatus) = 0;
  virtual void OnOpenMainPlayerClick() {}
  virtual void BindMainPlayerButtonReport(IPwElement* pButton) {}

 protected:
  ~IPlayerControlCallBack() = default;
};
