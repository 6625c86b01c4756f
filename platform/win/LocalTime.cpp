/*
 * Fills a SYSTEMTIME from a fixed date if one is set, otherwise from the system clock in local
 * time. Both ways go through a std::tm, whose fields are then converted, and milliseconds are
 * always 0.
 */
#include "win/LocalTime.h"

#include <ctime>
#include <optional>

namespace {

struct FixedDate {
  int nYear, nMonth, nDay;
};
std::optional<FixedDate>& Fixed() {
  static std::optional<FixedDate> s;
  return s;
}

}  // namespace

void GetLocalTime(SYSTEMTIME* pTime) {
  if (!pTime) return;
  std::tm tmv{};
  if (Fixed()) {
    // std::tm counts years from 1900 and months from 0: 5 March 2024 becomes 124, 2, 5, and mktime
    // works out week day 2, a Tuesday.
    tmv.tm_year = Fixed()->nYear - 1900;
    tmv.tm_mon = Fixed()->nMonth - 1;
    tmv.tm_mday = Fixed()->nDay;
    tmv.tm_hour = 12;
    // Lets mktime find out whether summer time applies, so the hour stays 12 in either season.
    tmv.tm_isdst = -1;
    std::mktime(&tmv);  // fills the week day
  } else {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &tmv);
  }
  pTime->wYear = static_cast<WORD>(tmv.tm_year + 1900);
  pTime->wMonth = static_cast<WORD>(tmv.tm_mon + 1);
  pTime->wDayOfWeek = static_cast<WORD>(tmv.tm_wday);
  pTime->wDay = static_cast<WORD>(tmv.tm_mday);
  pTime->wHour = static_cast<WORD>(tmv.tm_hour);
  pTime->wMinute = static_cast<WORD>(tmv.tm_min);
  pTime->wSecond = static_cast<WORD>(tmv.tm_sec);
  pTime->wMilliseconds = 0;
}

namespace lx::plat {

void SetLocalDate(int nYear, int nMonth, int nDay) { Fixed() = FixedDate{nYear, nMonth, nDay}; }
void ClearLocalDate() { Fixed().reset(); }

}  // namespace lx::plat
