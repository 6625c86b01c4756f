#pragma once
// Fixed card sizes by template type; 0 x 0 means the type has no fixed size.
#include "win/Windows.h"

constexpr int kTemplateTypeCount = 59;
extern const SIZE g_szTemplateSize[kTemplateTypeCount];

// Height of the type-17 card, the height of the column panel's and the hot
// filter bar's strip.
extern const int g_nTemplateStripHeight;
