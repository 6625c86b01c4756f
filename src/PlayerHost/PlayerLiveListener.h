#pragma once
// What a column that wants to hear whether its player is live implements
// beside IPlayerControlCallBack; the container finds it on the callback it
// was given. UI thread only.

class IPlayerLiveListener {
 public:
  // The player went live (nonzero: it plays or is paused) or quiet (it
  // stopped, ended or failed, or the column was unbound).
  virtual void OnPlayerLiveChanged(int bLive) = 0;

 protected:
  ~IPlayerLiveListener() = default;
};
