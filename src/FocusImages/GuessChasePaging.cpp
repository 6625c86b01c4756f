/*
 * Stateless page arithmetic, where a button's target offset becomes a page start through
 * AlignOffset.
 */
#include "FocusImages/GuessChasePaging.h"

namespace guess_chase_paging {

namespace {
long CeilDiv(long a, long b) { return b > 0 ? (a + b - 1) / b : 0; }
}  // namespace

long TotalPages(long c, long n) { return c > 0 ? CeilDiv(c, n) : 0; }

long PageOfOffset(long k, long n) { return k == 0 ? 1 : CeilDiv(k + n, n); }

long OffsetOfPage(long p, long n, long c) { return p * n < c ? (p - 1) * n : c - n; }

long AlignOffset(long k, long n, long c) {
  // With n = 4 and c = 10, offset 5 is on page CeilDiv(9, 4) = 3, whose start is 10 - 4 = 6.
  const long a = OffsetOfPage(PageOfOffset(k, n), n, c);
  return a < 0 ? 0 : a;
}

long PrevTarget(long o, long n, long c) { return o - n > 0 && o - n < c ? o - n : 0; }

long NextTarget(long o, long n, long c) {
  if (o >= c) return c;
  return o + n < c ? o + n : c - n;
}

bool IsPrevEnabled(long o) { return o > 0; }

// With n = 4 and c = 10, offset 6 is page 3 of 3, giving false.
bool IsNextEnabled(long o, long n, long c) { return PageOfOffset(o, n) != TotalPages(c, n); }

}  // namespace guess_chase_paging
