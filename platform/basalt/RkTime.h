#pragma once
// A point in local time, to the second, as the host's time library keeps it:
// made from its calendar fields (the zone's daylight saving decided by the
// C library when asked with -1) and read back as local fields. A time made
// from impossible fields (month or day 0, a month past 12, ...) is invalid:
// its fields read 0 and it orders before every valid time.
#include <compare>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

class CRkTime {
 public:
  CRkTime() = default;  // invalid
  CRkTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
  explicit CRkTime(std::time_t t) : m_time(t < 0 ? -1 : t) {}

  // Now, as the clock of the run gives it (lx::plat::SetRkTimeClock).
  static CRkTime GetTickCount();

  bool IsValid() const { return m_time >= 0; }
  std::time_t GetTime() const { return m_time; }
  int GetYear() const;
  int GetMonth() const;      // 1 to 12
  int GetDay() const;        // 1 to 31
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 Sunday to 7 Saturday
  // The local time written with strftime's fields ("%Y/%m/%d"); "" when invalid.
  std::wstring Format(const wchar_t* szFormat) const;

  friend bool operator==(const CRkTime&, const CRkTime&) = default;
  friend std::strong_ordering operator<=>(const CRkTime& a, const CRkTime& b) { return a.m_time <=> b.m_time; }

 private:
  bool Fields(std::tm& tm) const;

  std::time_t m_time = -1;
};

// The seconds between two times.
class CRkTimeSpan {
 public:
  explicit CRkTimeSpan(std::int64_t nSeconds = 0) : m_nSeconds(nSeconds) {}
  std::int64_t GetTotalSeconds() const { return m_nSeconds; }
  friend auto operator<=>(const CRkTimeSpan&, const CRkTimeSpan&) = default;

 private:
  std::int64_t m_nSeconds;
};

// Both times must be valid; an invalid one gives a span of 0.
inline CRkTimeSpan operator-(const CRkTime& a, const CRkTime& b) {
  if (!a.IsValid() || !b.IsValid()) return CRkTimeSpan(0);
  return CRkTimeSpan(static_cast<std::int64_t>(a.GetTime()) - static_cast<std::int64_t>(b.GetTime()));
}

namespace lx::plat {

// The clock CRkTime::GetTickCount reads, in seconds since 1970; an empty
// function restores the real clock. A host run sets its day's noon plus the
// UI loop's virtual time.
void SetRkTimeClock(std::function<std::int64_t()> clock);

}  // namespace lx::plat
