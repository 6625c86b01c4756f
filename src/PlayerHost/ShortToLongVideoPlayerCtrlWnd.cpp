#include "PlayerHost/ShortToLongVideoPlayerCtrlWnd.h"

// Order of the fields: CNewFeedsPlayerCtrlWnd::Variant.
const CNewFeedsPlayerCtrlWnd::Variant CShortToLongVideoPlayerCtrlWnd::kVariant = {L"CShortToLongVideoPlayerCtrlWnd", "ShortToLongVideoPlayerCtrlWnd", kCtrlShortToLong, SIZE{565, 320}, false, true, 180, L"button_PlayOfficial",
             true, false, false, false, true, true, false, true, true, false, 0, true, false};
