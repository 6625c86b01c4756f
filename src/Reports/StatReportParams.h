#pragma once
// A statistics report's parameters by field, written as a query text: the
// number fields first, then the text fields (encoded), each in field order.
#include <cstdint>
#include <map>
#include <string>

#include "com/Types.h"

enum StatReportField : int {
  kStatType = 0,
  kStatId = 1,
  kStatVType = 3,
  kStatLTime = 5,
  kStatErr = 7,
  kStatCount = 8,
  kStatUrl = 9,
  kStatFail = 10,
  kStatInt1 = 12,
  kStatInt2 = 13,
  kStatInt3 = 14,
  kStatInt4 = 15,
  kStatInt5 = 16,
  kStatStr1 = 17,
  kStatStr2 = 18,
  kStatSystemStartupSrc = 19,
  kStatCmd = 128,
};

class StatReportParams {
 public:
  std::uint32_t& NumberAt(int field) { return m_numbers[field]; }
  std::wstring& StringAt(int field) { return m_strings[field]; }
  // A null text stores the empty text.
  void SetString(int field, const wchar_t* text) { m_strings[field] = text ? text : L""; }
  // "key=value&..." without the last "&"; empty for a record without fields.
  std::wstring& ToQuery(std::wstring& out) const;
  // The field's key; empty for a field without one.
  static std::wstring GetFieldName(int field);

 private:
  std::map<int, std::uint32_t> m_numbers;
  std::map<int, std::wstring> m_strings;
};

// Sends the record as a report of that type; nothing without the host's
// statistics object.
void SendStatReport(LONG nType, const StatReportParams& params);
