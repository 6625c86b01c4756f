/*
 * Puts an assert handler in place on construction that appends each assert to a public vector, and
 * reinstates the previous handler on destruction. Nested recorders must therefore end in reverse
 * order of their construction.
 */
#pragma once
// Records every RkAssert while it lives (the handler answers 0: no break).
#include <ostream>
#include <string>
#include <vector>

#include "basalt/RkAssert.h"
#include "com/Text.h"

namespace lx::testing {

struct AssertRecord {
  std::wstring expression;
  std::wstring file;
  int line;
  bool operator==(const AssertRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const AssertRecord& r) {
  return os << lx::WideToUtf8(r.expression) << " @ " << lx::WideToUtf8(r.file) << ":" << r.line;
}

class AssertRecorder {
 public:
  AssertRecorder() {
    m_old = lx::plat::SetRkAssertHandler([this](const std::wstring& e, const std::wstring& f, int l) {
      records.push_back({e, f, l});
      return 0;
    });
  }
  ~AssertRecorder() { lx::plat::SetRkAssertHandler(m_old); }
  // The installed handler captures this, so a copy would record nothing itself and would reinstate
  // the old handler a second time.
  AssertRecorder(const AssertRecorder&) = delete;
  AssertRecorder& operator=(const AssertRecorder&) = delete;
  std::vector<AssertRecord> records;

 private:
  lx::plat::RkAssertHandler m_old;
};

}  // namespace lx::testing
