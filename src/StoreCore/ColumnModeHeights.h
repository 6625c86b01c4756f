#pragma once
// Content height of each column mode 0..82 (0 for the modes without one):
// the column panel sizes a column by it and a few contents lay out their
// rows by it.
extern const int g_nColumnModeHeights[83];
