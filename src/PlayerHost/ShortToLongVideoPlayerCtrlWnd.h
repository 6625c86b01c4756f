#pragma once
// The control overlay of the short-to-long columns' inline player: the feed
// window without format menu, title and outside-link panel, with "看正片"
// (button_PlayOfficial) and the user's mute choice kept across items. Its
// bar fades but the window stays shown; a click on the picture asks the
// column for the full programme.
#include "PlayerHost/NewFeedsPlayerCtrlWnd.h"

class CShortToLongVideoPlayerCtrlWnd : public CNewFeedsPlayerCtrlWnd {
 public:
  static const Variant kVariant;
  CShortToLongVideoPlayerCtrlWnd() : CNewFeedsPlayerCtrlWnd(kVariant) {}
};
