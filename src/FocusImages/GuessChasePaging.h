#pragma once
// The page rules of the guess-chase strips: n cards a page over c items.
// Every page starts at a multiple of n except the last, which always shows
// the last n items; an offset inside a page aligns up to the next page's
// start, never past c - n.
namespace guess_chase_paging {

// Pages of c items at n a page, rounded up; 0 for an empty list.
long TotalPages(long c, long n);
// The page an offset falls in: 1 for offset 0, else (k + n) / n rounded up.
long PageOfOffset(long k, long n);
// The first item of page P: (P - 1) n while P n < c, else c - n (which is
// negative for a list shorter than a page).
long OffsetOfPage(long p, long n, long c);
// The offset of the page k falls in, raised to 0.
long AlignOffset(long k, long n, long c);
// Where the previous and next buttons move from offset o, before alignment.
long PrevTarget(long o, long n, long c);
long NextTarget(long o, long n, long c);
// The buttons' states at offset o.
bool IsPrevEnabled(long o);
bool IsNextEnabled(long o, long n, long c);

}  // namespace guess_chase_paging
