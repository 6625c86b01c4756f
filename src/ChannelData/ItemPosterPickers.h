#pragma once
// Poster and second-title pickers of channel-list items. Both fill the
// caller's text only while it is empty, so sources can be chained.
#include "com/Bstr.h"

struct IRkData;

// The poster URL, landscape (bLandscape) or portrait, by a fixed order of
// fields; bFixSize tries the fixed-size pictures first.
void GetItemPosterUrl(IRkData* pItem, CComBSTR& bstrUrl, BOOL bLandscape, BOOL bFixSize);

// The item's "_watched", else its "second_title".
void GetItemWatchedOrSecondTitle(IRkData* pItem, CComBSTR& bstrText);
