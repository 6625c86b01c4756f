#pragma once
// The binge-watching card row of the focus-image column: card sizes and the
// page step by column count, where a page of cards is placed in the row's
// scroll view, which page buttons show, and the texts the row reads from the
// column's parameters and items.
#include "com/String.h"

namespace focus_guess {

// Sizes of the row for a column count (4 to 8; others take the nearest).
struct RowSizes {
  int nCardWidth;
  int nCardHeight;
  int nPageStep;       // whole cards per page turn
  int nPitch;          // card width and its 5-unit right margin
  int nTextWidth;      // title and description width
  int nHoverRowWidth;  // one page of cards
  int nFullRowWidth;   // the scroll view with zero margins
  int nStripWidth;     // the title strip on the right
};
RowSizes RowSizesFor(int nColumnCount);

// The scroll view's settings for the page starting at card nOffset of
// nCount cards.
struct PagePlacement {
  int nRightMargin;
  bool bMaskShown;
  int nScrollX;
};
// With the last-page test a page that reaches the end hides the mask and
// narrows the view to its cards; without it the mask shows. The scroll x is
// 3 further at a DPI scale that is not a whole number.
PagePlacement PlacePage(int nCount, int nOffset, int nColumnCount, bool bLastPageTest, double dDpiScale);

struct PageButtons {
  bool bPreviousShown;
  bool bNextShown;
};
PageButtons PageButtonsFor(int nCount, int nOffset, int nPageStep);

int NextPageOffset(int nOffset, int nPageStep);
int PreviousPageOffset(int nOffset, int nPageStep);

// A vertical cover on strHost ending in "/0" asks for its "/450" variant;
// any other address stays as it is.
CString _GetCoverPicUrl(const CString& strUrl, const CString& strHost);

// The picture host of the vertical covers (setting "FocusGuess" /
// "VerticalCoverHost"); empty when none is set.
CString VerticalCoverHost();

}  // namespace focus_guess
