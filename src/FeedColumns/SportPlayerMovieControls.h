#pragma once
// CSportPlayerMovieControls: the sport inline-player column of mode 77.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "FeedColumns/FeedPlayerContentFrame.h"

class CSportPlayerMovieControls : public CFeedPlayerContentFrame {
 public:
  CSportPlayerMovieControls() = default;
  CSportPlayerMovieControls(const CSportPlayerMovieControls&) = delete;
  CSportPlayerMovieControls& operator=(const CSportPlayerMovieControls&) = delete;

  using CFeedPlayerContentFrame::Create;
  // The column's player calls reach this player.
  void OnColumnCreatePlayer() override { DelayTryCreatePlayer(); }
  BOOL IsColumnPlayerPlaying() const override { return IsPlayerPlaying(); }
};
