#pragma once
// The host's record of event-sink connections: every object that connects a
// host event sink reports the connection and the disconnection under the
// sink's name ("CClass::CSinkBase").
#include <string>
#include <vector>

#include "com/Types.h"

void CheckAdvise(LPCWSTR szName);
void CheckUnadvise(LPCWSTR szName);

namespace lx::plat {

struct AdviseRecord {
  bool advise = true;  // false: an unadvise
  std::wstring name;
};

std::vector<AdviseRecord> AdviseRecords();
// Advises minus unadvises recorded under name; 0 when the pairs balance.
int AdviseBalance(const std::wstring& name);
// Names whose advises and unadvises do not balance.
std::vector<std::wstring> UnbalancedAdvises();
// Forgets the records and records again.
void ResetAdviseRecords();
// Whether advises and unadvises are recorded; switched off, the records
// are forgotten.
void SetAdviseRecording(bool recording);

}  // namespace lx::plat
