#include "basalt/RkTime.h"

#include <cwchar>
#include <mutex>
#include <utility>

#include "basalt/PlatformResets.h"

namespace {

struct Clock {
  std::mutex lock;
  std::function<std::int64_t()> now;
};

Clock& TheClock() {
  static Clock* clock = new Clock();
  return *clock;
}

const bool g_reset = (lx::plat::AddPlatformReset("basalt time clock", [] { lx::plat::SetRkTimeClock({}); }), true);

int DaysInMonth(int nYear, int nMonth) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
  return nMonth == 2 && bLeap ? 29 : kDays[nMonth - 1];
}

}  // namespace

CRkTime::CRkTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  // mktime would carry impossible fields into the next unit; they are refused instead.
  if (nYear < 1970 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth) || nHour < 0 ||
      nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59)
    return;
  std::tm tm{};
  tm.tm_year = nYear - 1900;
  tm.tm_mon = nMonth - 1;
  tm.tm_mday = nDay;
  tm.tm_hour = nHour;
  tm.tm_min = nMin;
  tm.tm_sec = nSec;
  tm.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
  const std::time_t t = std::mktime(&tm);
  m_time = t < 0 ? -1 : t;
}

bool CRkTime::Fields(std::tm& tm) const {
  if (!IsValid()) return false;
  const std::time_t t = m_time;
  return localtime_r(&t, &tm) != nullptr;
}

int CRkTime::GetYear() const {
  std::tm tm{};
  return Fields(tm) ? tm.tm_year + 1900 : 0;
}
int CRkTime::GetMonth() const {
  std::tm tm{};
  return Fields(tm) ? tm.tm_mon + 1 : 0;
}
int CRkTime::GetDay() const {
  std::tm tm{};
  return Fields(tm) ? tm.tm_mday : 0;
}
int CRkTime::GetHour() const {
  std::tm tm{};
  return Fields(tm) ? tm.tm_hour : 0;
}
int CRkTime::GetMinute() const {
  std::tm tm{};
  return Fields(tm) ? tm.tm_min : 0;
}
int CRkTime::GetSecond() const {
  std::tm tm{};
  return Fields(tm) ? tm.tm_sec : 0;
}
int CRkTime::GetDayOfWeek() const {
  std::tm tm{};
  return Fields(tm) ? tm.tm_wday + 1 : 0;
}

std::wstring CRkTime::Format(const wchar_t* szFormat) const {
  std::tm tm{};
  if (!szFormat || !Fields(tm)) return L"";
  wchar_t text[128] = {};
  return std::wcsftime(text, 128, szFormat, &tm) ? text : L"";
}

CRkTime CRkTime::GetTickCount() {
  std::function<std::int64_t()> now;
  {
    std::lock_guard<std::mutex> guard(TheClock().lock);
    now = TheClock().now;
  }
  return CRkTime(static_cast<std::time_t>(now ? now() : static_cast<std::int64_t>(std::time(nullptr))));
}

namespace lx::plat {

void SetRkTimeClock(std::function<std::int64_t()> clock) {
  std::lock_guard<std::mutex> guard(TheClock().lock);
  TheClock().now = std::move(clock);
}

}  // namespace lx::plat
