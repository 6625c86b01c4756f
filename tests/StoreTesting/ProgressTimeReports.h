#pragma once
// The official-animation control window (column modes 47 and 48) has no
// progress-time text in its layout, and its time-text wrapper reports that
// on every window made. A test that makes such a window holds one of these:
// those reports are expected, any other assert fails the test.
#include <gtest/gtest.h>

#include "basalt/testing/AssertRecorder.h"

namespace lx::testing {

class ProgressTimeReports : public AssertRecorder {
 public:
  ~ProgressTimeReports() {
    for (const AssertRecord& r : records) EXPECT_EQ(r, Expected());
  }
  static AssertRecord Expected() { return {L"m_pStatic", L"PwWrapper/JtPwStatic", 29}; }
};

}  // namespace lx::testing
