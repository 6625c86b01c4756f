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
};
