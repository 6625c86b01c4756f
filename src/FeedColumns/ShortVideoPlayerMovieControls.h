#pragma once
// CShortVideoPlayerMovieControls: the short-video inline-player column of mode 78.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "FeedColumns/FeedPlayerContentFrame.h"

class CShortVideoPlayerMovieControls : public CFeedPlayerContentFrame {
 public:
  CShortVideoPlayerMovieControls() = default;
  CShortVideoPlayerMovieControls(const CShortVideoPlayerMovieControls&) = delete;
  CShortVideoPlayerMovieControls& operator=(const CShortVideoPlayerMovieControls&) = delete;

  using CFeedPlayerContentFrame::Create;
  // The column's player calls reach this player.
  void OnColumnCreatePlayer() override { DelayTryCreatePlayer(); }
  BOOL IsColumnPlayerPlaying() const override { return IsPlayerPlaying(); }
};
