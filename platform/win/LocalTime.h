#pragma once
// The local date and time of the host's clock. Tests set a fixed value.
#include "com/Types.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;      // 1..12
  WORD wDayOfWeek;  // 0 Sunday .. 6 Saturday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

void GetLocalTime(SYSTEMTIME* pTime);

namespace lx::plat {

// From now on GetLocalTime answers this date (its week day worked out) at
// 12:00; ClearLocalDate goes back to the real clock.
void SetLocalDate(int nYear, int nMonth, int nDay);
void ClearLocalDate();

}  // namespace lx::plat
