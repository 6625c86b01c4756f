/*
 * Works out the card row's geometry from plain numbers and holds no state. RowSizesFor turns a
 * column count into sizes, PlacePage builds on those to place a page, and the offset helpers step
 * by the same nPageStep. _GetCoverPicUrl rewrites cover addresses on the host that
 * VerticalCoverHost reads.
 */
#include "FocusImages/FocusGuessRow.h"

#include <algorithm>
#include <cmath>

#include "tallow/Config.h"

namespace focus_guess {

namespace {

constexpr int kCardWidths[5] = {158, 158, 192, 256, 256};
constexpr int kCardHeights[5] = {220, 220, 270, 360, 360};
constexpr int kPageSteps[5] = {3, 4, 4, 4, 4};
constexpr int kStripWidths[5] = {230, 230, 250, 250, 270};

// Index into the five-entry tables: 3 columns give 0, 6 give 2, 9 give 4.
int Row(int nColumnCount) { return std::clamp(nColumnCount, 4, 8) - 4; }

}  // namespace

RowSizes RowSizesFor(int nColumnCount) {
  const int i = Row(nColumnCount);
  const int n = i + 4;
  RowSizes s{};
  s.nCardWidth = kCardWidths[i];
  s.nCardHeight = kCardHeights[i];
  s.nPageStep = kPageSteps[i];
  s.nPitch = s.nCardWidth + 5;
  s.nTextWidth = s.nCardWidth - 16;
  // The last card's 5-unit margin is left off: 6 columns give 4 * 197 - 5 = 783.
  s.nHoverRowWidth = s.nPageStep * s.nPitch - 5;
  s.nFullRowWidth = n * 200 - 60;
  s.nStripWidth = kStripWidths[i];
  return s;
}

PagePlacement PlacePage(int nCount, int nOffset, int nColumnCount, bool bLastPageTest, double dDpiScale) {
  const RowSizes s = RowSizesFor(nColumnCount);
  const int nRest = (nCount - nOffset) * s.nPitch;
  PagePlacement p{};
  if (bLastPageTest && nOffset + s.nPageStep >= nCount) {
    // No clamp is needed: at most nPageStep cards remain, and they are narrower than the full row
    // for every table entry. With 10 cards, offset 8 and 6 columns, 1140 - 2 * 197 = 746.
    p.nRightMargin = s.nFullRowWidth - nRest;
    p.bMaskShown = false;
  } else {
    p.nRightMargin = std::max(0, s.nFullRowWidth - nRest);
    p.bMaskShown = true;
  }
  const bool bWhole = std::floor(dDpiScale) == dDpiScale;
  p.nScrollX = nOffset * s.nPitch + (bWhole ? 0 : 3);
  return p;
}

PageButtons PageButtonsFor(int nCount, int nOffset, int nPageStep) {
  return {nOffset > 0, nOffset + nPageStep < nCount};
}

// Has no upper limit; bNextShown from PageButtonsFor tells whether a card exists at the new
// offset.
int NextPageOffset(int nOffset, int nPageStep) { return nOffset + nPageStep; }

int PreviousPageOffset(int nOffset, int nPageStep) { return std::max(0, nOffset - nPageStep); }

CString _GetCoverPicUrl(const CString& strUrl, const CString& strHost) {
  const int n = strUrl.GetLength();
  if (n < 2 || strHost.IsEmpty()) return strUrl;
  if (strUrl.Find(strHost.GetString()) < 0 || strUrl.Find(L"vcover_vt_pic") < 0) return strUrl;
  if (strUrl.GetAt(n - 2) != L'/' || strUrl.GetAt(n - 1) != L'0') return strUrl;
  // Only the final 0 is cut, so the slash stays and "/0" becomes "/450".
  CString strRewritten = strUrl.Left(n - 1);
  strRewritten += L"450";
  return strRewritten;
}

CString VerticalCoverHost() { return GetConfigString(L"FocusGuess", L"VerticalCoverHost", L""); }

}  // namespace focus_guess
