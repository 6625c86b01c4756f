#pragma once
// CShortToLongVideoControls: the short-to-long inline-player column of mode 74.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "FeedColumns/FeedPlayerContentFrame.h"

class CShortToLongVideoControls : public CFeedPlayerContentFrame {
 public:
  CShortToLongVideoControls() = default;
  CShortToLongVideoControls(const CShortToLongVideoControls&) = delete;
  CShortToLongVideoControls& operator=(const CShortToLongVideoControls&) = delete;

  using CFeedPlayerContentFrame::Create;

  // The player's share of a layout of 4 to 8 columns: the poster strip's
  // card columns beside it and the player frame's size. Other counts take
  // the nearest of these.
  struct Geometry {
    int nStripColumns;
    int nPlayerWidth;
    int nPlayerHeight;
  };
  static Geometry GetGeometry(int nColumnCount);
};
