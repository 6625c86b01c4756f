/*
 * Checks RkAssert, which reports an expression with its file and line. An installed handler gets
 * the report and its return value becomes the answer; with a null handler the report goes to
 * stderr and the answer is 0. Each test puts the previous handler back at its end, since the
 * setting outlives the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/RkAssert.h"

namespace {

struct Report {
  std::wstring expression, file;
  int line;
  bool operator==(const Report&) const = default;
};

TEST(RkAssertTest, HandlerSeesEachAssertAndDecidesTheAnswer) {
  std::vector<Report> seen;
  int answer = 1;
  // Both locals are captured by reference, so changing answer alters the next result without a new
  // handler, and the handler must be taken out before they go.
  auto old = lx::plat::SetRkAssertHandler([&](const std::wstring& e, const std::wstring& f, int l) {
    seen.push_back({e, f, l});
    return answer;
  });
  EXPECT_EQ(RkAssert("!\"监听事件失败\"", "Voska/Pw/Include/UtilMsgEvt", 275), 1);
  answer = 0;
  EXPECT_EQ(RkAssert(L"pParent", L"PwWrapper/JtPwFrame", 54), 0);
  // Null texts reach the handler as empty strings; the cast picks the narrow overload.
  EXPECT_EQ(RkAssert(static_cast<const char*>(nullptr), nullptr, 1), 0);
  EXPECT_EQ(seen, (std::vector<Report>{{L"!\"监听事件失败\"", L"Voska/Pw/Include/UtilMsgEvt", 275},
                                       {L"pParent", L"PwWrapper/JtPwFrame", 54},
                                       {L"", L"", 1}}));
  lx::plat::SetRkAssertHandler(old);
}

TEST(RkAssertTest, DefaultLogsAndLetsTheCallerGoOn) {
  auto old = lx::plat::SetRkAssertHandler(nullptr);
  testing::internal::CaptureStderr();
  const int answer = RkAssert("m_pFrame", "PwWrapper/JtPwFrame", 58);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, 0);
  EXPECT_NE(err.find("m_pFrame"), std::string::npos);
  EXPECT_NE(err.find("PwWrapper/JtPwFrame:58"), std::string::npos);
  lx::plat::SetRkAssertHandler(old);
}

}  // namespace
