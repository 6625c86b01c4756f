#pragma once
// The control overlay of the sport column's inline player: the
// short-to-long window whose advertisements hide the whole window, with no
// showing while one loads, and whose tips box stays put when it moves.
#include "PlayerHost/NewFeedsPlayerCtrlWnd.h"

class CSportPlayerMovieCtrlWnd : public CNewFeedsPlayerCtrlWnd {
 public:
  static const Variant kVariant;
  CSportPlayerMovieCtrlWnd() : CNewFeedsPlayerCtrlWnd(kVariant) {}
};
