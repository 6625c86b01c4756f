#include "FeedColumns/ShortToLongVideoControls.h"

#include <algorithm>

CShortToLongVideoControls::Geometry CShortToLongVideoControls::GetGeometry(int nColumnCount) {
  static constexpr int kStripColumns[] = {1, 2, 2, 3, 4};
  static constexpr int kPlayerHeights[] = {382, 382, 438, 438, 438};
  const int nCount = std::clamp(nColumnCount, 4, 8);
  const int k = kStripColumns[nCount - 4];
  return {k, (nCount - k) * 200 - 20, kPlayerHeights[nCount - 4]};
}
