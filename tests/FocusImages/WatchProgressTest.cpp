// Watch progress of the binge-watching cards: the text of a record, the
// 64-bit percentage, the vid check, the item look-up and the manager's
// events reaching the sink's handlers with the record.
#include "FocusImages/WatchProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/ModuleNames.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"
#include "FocusImages/WatchHistoryMgrEvent.h"

namespace {

using lx::plat::WatchHistoryRecord;

class WatchProgressTest : public lx::plat::testing::PlatformFixture {
 protected:
  // Called anew for each look-up by Record, so records set through the platform beforehand have to
  // be visible in whatever it returns.
  CComPtr<IWatchHistoryMgr> Manager() {
    CComPtr<IWatchHistoryMgr> sp;
    EXPECT_EQ(FileCoCreateInstance(kDromelModuleName, CLSID_WatchHistoryMgr, nullptr, CLSCTX_ALL,
                                   __uuidof(IWatchHistoryMgr), reinterpret_cast<void**>(&sp)),
              S_OK);
    return sp;
  }
  CComPtr<IWatchHistoryRecord> Record(const wchar_t* cid) {
    CComPtr<IWatchHistoryRecord> sp;
    CComBSTR c(cid), v(L"");
    // sp is still empty here, as the address operator of CComPtr requires.
    Manager()->GetRecord(c, v, &sp);
    return sp;
  }
  CComPtr<IRkData> Item(const char* json) {
    CComPtr<IRkData> sp;
    EXPECT_EQ(lx::plat::ParseRkDataJson(json, &sp), S_OK);
    return sp;
  }
};

TEST_F(WatchProgressTest, RecordTextByKindAndPercentage) {
  struct Row {
    LONG kind;
    const wchar_t* episode;
    LONG position;
    LONG duration;
    const wchar_t* expected;
  };
  // For kinds 0, 1 and 4 the text comes from position * 100 / duration: 30 * 100 / 40 gives 75, 39
  // * 100 / 4000 gives 0 and so the text for less than 1%, and 100 or more, as with 50 of 40,
  // reads as finished. A duration of 0 or a negative position also ends below 1%. Kinds 2 and 3
  // take the episode name instead.
  const Row rows[] = {
      {3, L"第12集", 0, 0, L"观看至12集"},
      {2, L"第1季第3集", 10, 20, L"观看至1季3集"},  // every "第" goes; kinds 2 and 3 ignore the position
      {2, L"", 10, 20, L""},
      {3, L"第", 0, 0, L"观看至"},
      {0, L"第12集", 30, 40, L"观看至75%"},
      {1, L"", 39, 4000, L"观看不足1%"},
      {0, L"", 40, 40, L"已看完"},
      {0, L"", 999, 1000, L"观看至99%"},  // truncated, never rounded up
      {0, L"", 10, 1000, L"观看至1%"},
      {0, L"", 50, 40, L"已看完"},
      {0, L"", 30, 0, L"观看不足1%"},
      {4, L"", 0, 40, L"观看不足1%"},
      {0, L"", -5, 40, L"观看不足1%"},
      // 12 hours in milliseconds and more: the product leaves 32 bits.
      {0, L"", 43200000, 86400000, L"观看至50%"},
      {0, L"", 2147483000, 2147483647, L"观看至99%"},
      {0, L"", 2147483647, 2147483647, L"已看完"},
  };
  for (const Row& r : rows) {
    // Cid and vid are the same in every row, so this replaces the record of the row before.
    lx::plat::SetWatchHistoryRecord({L"c1", L"v1", r.kind, r.episode, r.position, r.duration});
    EXPECT_EQ(std::wstring(focus_watch::FormatWatchProgress(Record(L"c1")).GetString()), r.expected)
        << r.kind << " " << r.position << "/" << r.duration;
  }
  EXPECT_TRUE(focus_watch::FormatWatchProgress(nullptr).IsEmpty());
}

TEST_F(WatchProgressTest, PercentageIn64Bits) {
  struct Row {
    LONG position;
    LONG duration;
    unsigned long long expected;
  };
  // 42949673 * 100 is 4294967300, which is 4 above 2^32; cut to 32 bits it would be 4 and the
  // result 0 instead of 100. Zero or negative input gives 0. Nothing caps the result at 100, as
  // the last row shows.
  const Row rows[] = {
      {30, 40, 75}, {39, 4000, 0}, {999, 1000, 99}, {1, 0, 0}, {-1, 40, 0}, {40, -40, 0},
      {42949673, 42949673, 100},  // above 2^32 / 100
      {2147483647, 1, 214748364700ULL},
  };
  for (const Row& r : rows)
    EXPECT_EQ(focus_watch::PercentOf(r.position, r.duration), r.expected) << r.position << "/" << r.duration;
}

TEST_F(WatchProgressTest, PercentageCountsOnlyTheEpisodeAsked) {
  lx::plat::SetWatchHistoryRecord({L"c1", L"v2", 0, L"", 30, 40});
  lx::plat::SetWatchHistoryRecord({L"c2", L"", 0, L"", 20, 40});
  struct Row {
    const wchar_t* cid;
    const wchar_t* vid;
    unsigned long long expected;
  };
  // The record of c1 belongs to v2 with 30 of 40 and counts for that episode alone: asking for v1
  // gives 0, and so does the unknown programme c9.
  const Row rows[] = {{L"c1", L"v2", 75}, {L"c1", L"v1", 0}, {L"c1", L"", 0}, {L"c2", L"", 50},
                      {L"c2", L"v", 0},   {L"c9", L"", 0}};
  for (const Row& r : rows) EXPECT_EQ(focus_watch::WatchedPercent(r.cid, r.vid), r.expected) << r.cid << r.vid;
}

TEST_F(WatchProgressTest, ItemTextFromItsProgrammesRecord) {
  lx::plat::SetWatchHistoryRecord({L"c1", L"v1", 0, L"", 30, 40});
  lx::plat::SetWatchHistoryRecord({L"c2", L"v2", 3, L"第12集", 0, 0});
  CComPtr<IWatchHistoryMgr> mgr = Manager();
  struct Row {
    const char* item;
    const wchar_t* expected;
  };
  // Unlike WatchedPercent, the text follows the cid: the record of c2 is stored under v2, yet an
  // item with another vid still gets its text. An item without a cid or without a record gets an
  // empty one.
  const Row rows[] = {
      {R"({"cid":"c1","vid":"v1"})", L"观看至75%"},
      {R"({"cid":"c2","vid":"other"})", L"观看至12集"},
      {R"({"cid":"c9","vid":"v1"})", L""},
      {R"({"title":"no cid"})", L""},
  };
  for (const Row& r : rows)
    EXPECT_EQ(std::wstring(focus_watch::GetWatchProgressText(mgr, Item(r.item)).GetString()), r.expected) << r.item;
  EXPECT_TRUE(focus_watch::GetWatchProgressText(nullptr, Item(R"({"cid":"c1","vid":"v1"})")).IsEmpty());
  EXPECT_TRUE(focus_watch::GetWatchProgressText(mgr, nullptr).IsEmpty());
}

// Turns each handler call into one string with the handler's number first, so a single comparison
// checks which handlers ran, in what order and with which arguments.
class RecordingWatchSink : public CWatchHistoryMgrEvent {
 public:
  std::vector<std::wstring> calls;
  void OnWatchHistoryEvent1(LONG v) override { calls.push_back(L"1 " + std::to_wstring(v)); }
  void OnWatchHistoryEvent2(IDispatch* p, LONG v) override { calls.push_back(L"2 " + Cid(p) + L" " + std::to_wstring(v)); }
  void OnWatchHistoryEvent3(IDispatch* p, LONG v) override { calls.push_back(L"3 " + Cid(p) + L" " + std::to_wstring(v)); }
  void OnWatchHistoryEvent4(IDispatch* p) override { calls.push_back(L"4 " + Cid(p)); }
  void OnWatchHistoryEvent5(IDispatch* p) override { calls.push_back(L"5 " + Cid(p)); }

 private:
  // Events carry the record as a plain IDispatch; RecordOf has to turn it into a record before the
  // cid can be read.
  static std::wstring Cid(IDispatch* p) {
    return std::wstring(focus_watch::RecordCid(focus_watch::RecordOf(p)).GetString());
  }
};

TEST_F(WatchProgressTest, SinkHandlersGetTheRecordOfEachEvent) {
  lx::plat::SetWatchHistoryRecord({L"c1", L"v1", 0, L"", 30, 40});
  CComPtr<IWatchHistoryMgr> mgr = Manager();
  RecordingWatchSink sink;
  ASSERT_EQ(sink.Advise(mgr, L"WatchProgressTest::CWatchHistoryMgrEvent"), S_OK);
  // Id 6 has no handler, so six events leave five calls.
  for (DISPID id = 1; id <= 6; ++id) lx::plat::RaiseWatchHistoryEvent(id, L"c1", 4);
  // The calls are compared after the loop has drained, so it does not matter whether events arrive
  // at once or are posted.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(sink.calls, (std::vector<std::wstring>{L"1 4", L"2 c1 4", L"3 c1 4", L"4 c1", L"5 c1"}));
  EXPECT_EQ(sink.Unadvise(mgr, L"WatchProgressTest::CWatchHistoryMgrEvent"), S_OK);
  EXPECT_FALSE(sink.IsAdvised());
  // Raised after Unadvise, so even with the loop pumped again the count has to stay at 5.
  lx::plat::RaiseWatchHistoryEvent(5, L"c1");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(sink.calls.size(), 5u);
  EXPECT_TRUE(focus_watch::RecordOf(nullptr) == nullptr);
}

}  // namespace
