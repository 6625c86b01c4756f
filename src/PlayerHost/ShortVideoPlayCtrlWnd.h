#pragma once
// The control overlay of the short-video columns' inline player: the
// short-to-long window with a title strip, "用主播放器播放" (btn_mainPlayer)
// in place of "看正片", an advertisement that hides the whole window, its own
// seek (SeekByPercentEx) and no progress milestone.
#include "PlayerHost/NewFeedsPlayerCtrlWnd.h"

class CShortVideoPlayCtrlWnd : public CNewFeedsPlayerCtrlWnd {
 public:
  static const Variant kVariant;
  CShortVideoPlayCtrlWnd() : CNewFeedsPlayerCtrlWnd(kVariant) {}
};
