#include "PlayerHost/SportPlayerMovieCtrlWnd.h"

// Order of the fields: CNewFeedsPlayerCtrlWnd::Variant.
const CNewFeedsPlayerCtrlWnd::Variant CSportPlayerMovieCtrlWnd::kVariant = {L"CSportPlayerMovieCtrlWnd", "SportPlayerMovieCtrlWnd", kCtrlSport, SIZE{565, 320}, false, true, 180, L"button_PlayOfficial", true,
             false, true, true, false, false, false, true, true, false, 2, false, false};
