#include "PlayerHost/ShortVideoPlayCtrlWnd.h"

// Order of the fields: CNewFeedsPlayerCtrlWnd::Variant.
const CNewFeedsPlayerCtrlWnd::Variant CShortVideoPlayCtrlWnd::kVariant = {L"CShortVideoPlayCtrlWnd", "ShortVideoPlayCtrlWnd", kCtrlShortVideo, SIZE{565, 376}, false, true, 180, L"button_fullplay", false,
             true, true, true, false, false, true, false, true, true, 1, false, true};
