// The statistics of a live row click: which texts are sent as event 12 and
// what the two source-info texts hold afterwards, by action and by whether
// the item carries recommendation data.
#include "LiveLists/LivePosterStat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LiveLists/LiveTestSupport.h"
#include "tallow/Statistic.h"

namespace {

using lx::testing::RecordOf;

// Keeps the typed reports of type 12 in the order they were sent and drops the rest, so a test can
// count exactly what one call produced.
std::vector<std::wstring> Sent() {
  std::vector<std::wstring> out;
  for (const auto& r : lx::plat::StatisticReports())
    if (r.kind == lx::plat::StatisticReport::Typed && r.type == 12) out.push_back(r.text);
  return out;
}

// rfind from position 0 can match only at the start, which makes this a prefix test. An empty
// prefix matches every string.
bool StartsWith(const std::wstring& s, const std::wstring& p) { return s.rfind(p, 0) == 0; }
bool Has(const std::wstring& s, const std::wstring& p) { return s.find(p) != std::wstring::npos; }

class LivePosterStatTest : public lx::testing::LiveFixture {};

TEST_F(LivePosterStatTest, ActionsSendTheirTextAndOnlyTheClickFillsTheSourceInfo) {
  struct Case {
    const char* name;
    const char* item;
    int action;
    const wchar_t* sentStart;   // "" : the empty text is sent
    const wchar_t* sentHas;
    bool bFillsSource;
  };
  const Case cases[] = {
      {"click", R"({"live_id":"p1","title":"T"})", 2, L"cmd=2&", L"&pid=p1&", true},
      {"click with recommendation", R"({"live_id":"p1","_rec_item_id":"r1","_rec_report_alg_id":"a9"})", 2, L"cmd=2&",
       L"datatype=2", true},
      {"source info", R"({"live_id":"p1"})", 3, L"controlname=", L"&sourcecid=", false},
      {"other action", R"({"live_id":"p1"})", 7, L"", L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reports accumulate across calls. Without clearing them here, the second case would find two
    // texts and fail the size check.
    lx::plat::ClearStatisticReports();
    // Both texts start with a known value, so one left alone ("before") can be told from one that
    // was emptied or filled.
    CString strSource(L"before"), strSource2(L"before");
    liveInterfaceHelper::OnStatisicPosterInfo(RecordOf(c.item), c.action, CString(L"gamelive"), &strSource, &strSource2);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(StartsWith(sent[0], c.sentStart)) << sent[0];
    EXPECT_TRUE(Has(sent[0], c.sentHas)) << sent[0];
    // An empty sentStart passes StartsWith and an empty sentHas passes Has, whatever was sent, so
    // action 7 needs this separate check that the text is empty.
    if (*c.sentStart == 0) {
      EXPECT_TRUE(sent[0].empty());
    }
    if (c.bFillsSource) {
      EXPECT_TRUE(StartsWith(strSource.GetString(), L"controlname=")) << strSource.GetString();
      EXPECT_TRUE(Has(strSource.GetString(), L"pagename=gamelive"));
      EXPECT_EQ(strSource, strSource2) << "actions 3 and 4 give the same text";
    } else {
      EXPECT_EQ(strSource, CString(L"before"));
      EXPECT_EQ(strSource2, CString(L"before"));
    }
  }
}

TEST_F(LivePosterStatTest, ANullRecordSendsNothing) {
  lx::plat::ClearStatisticReports();
  CString a(L"x"), b(L"y");
  // A null record ends the call before either output is written: x and y both survive and no type
  // 12 report appears.
  liveInterfaceHelper::OnStatisicPosterInfo(nullptr, 2, CString(L"sportlive"), &a, &b);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(a, CString(L"x"));
  EXPECT_EQ(b, CString(L"y"));
}

}  // namespace
