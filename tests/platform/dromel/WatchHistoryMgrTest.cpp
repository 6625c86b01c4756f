// The watch-history manager: one record per programme, events 1 to 5 to the
// sinks of every manager on a later turn of the UI loop, and the records of
// the catalogue's watch-history file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ConnectionPoint.h"
#include "com/testing/RecordingSink.h"
#include "dromel/WatchHistoryMgr.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::RecordingSink;

// Gives "?" when the variant holds no object or an object that is not a watch-history record. A
// real record with an empty cid still prints "record ", so the two stay distinguishable.
std::wstring Cid(const CComVariant& v) {
  CComQIPtr<IWatchHistoryRecord> sp(v.vt == VT_DISPATCH ? static_cast<IUnknown*>(v.pdispVal) : nullptr);
  CComBSTR s;
  if (sp) sp->get_Cid(&s);
  return sp ? L"record " + s.str() : L"?";
}

// "<id> <args>": records by their cid.
std::vector<std::wstring> Lines(const RecordingSink& sink) {
  std::vector<std::wstring> lines;
  for (const RecordingSink::Event& e : sink.events) {
    std::wstring line = std::to_wstring(e.id);
    for (const CComVariant& v : e.args) line += L" " + (v.vt == VT_DISPATCH ? Cid(v) : std::to_wstring(v.lVal));
    lines.push_back(line);
  }
  return lines;
}

// Prints cid, vid, kind, episode and position/duration in one line, for example
// "c2|v9|3|第12集|0/0". The numbers start at -1, so a getter that leaves its output untouched shows
// up as -1 and not as a plausible 0.
std::wstring Describe(IWatchHistoryRecord* p) {
  if (!p) return L"none";
  CComBSTR cid, vid, episode;
  LONG kind = -1, pos = -1, dur = -1;
  p->get_Cid(&cid);
  p->get_Vid(&vid);
  p->get_Episode(&episode);
  p->get_Kind(&kind);
  p->get_Position(&pos);
  p->get_Duration(&dur);
  return cid.str() + L"|" + vid.str() + L"|" + std::to_wstring(kind) + L"|" + episode.str() + L"|" +
         std::to_wstring(pos) + L"/" + std::to_wstring(dur);
}

class WatchHistoryMgrTest : public lx::plat::testing::PlatformFixture {
 protected:
  // A failed creation is reported but does not stop the test, so callers assert on the returned
  // pointer before they use it.
  CComPtr<IWatchHistoryMgr> Make() {
    CComPtr<IWatchHistoryMgr> sp;
    EXPECT_EQ(FileCoCreateInstance(L"Dromel.dll", CLSID_WatchHistoryMgr, nullptr, 0x17, __uuidof(IWatchHistoryMgr),
                                   reinterpret_cast<void**>(&sp)),
              S_OK);
    return sp;
  }
  // Also checks the return code on every lookup: a missing record is S_FALSE, which still counts
  // as success under SUCCEEDED, so callers must test the pointer or the exact code.
  std::wstring Get(IWatchHistoryMgr* mgr, const wchar_t* cid, const wchar_t* vid) {
    CComPtr<IWatchHistoryRecord> sp;
    CComBSTR c(cid), v(vid);
    const HRESULT hr = mgr->GetRecord(c, v, &sp);
    EXPECT_EQ(hr, sp ? S_OK : S_FALSE);
    return Describe(sp);
  }
  // Each call overwrites the same file, so a text must be loaded before the next one is written.
  // Binary mode keeps the bytes as given.
  std::string WriteFile(const std::string& text) {
    const std::string path = ::testing::TempDir() + "watch_history_mgr_test.json";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(WatchHistoryMgrTest, RecordsAreKeptPerProgrammeWithTheLastEpisode) {
  CComPtr<IWatchHistoryMgr> mgr = Make();
  ASSERT_TRUE(mgr);
  // The fields are cid, vid, kind, episode, position and duration. The third call names c1 again
  // and replaces the first record as a whole, which leaves two records after three calls.
  lx::plat::SetWatchHistoryRecord({L"c1", L"v1", 0, L"", 30, 40});
  lx::plat::SetWatchHistoryRecord({L"c2", L"v9", 3, L"第12集", 0, 0});
  lx::plat::SetWatchHistoryRecord({L"c1", L"v2", 0, L"", 5, 50});
  struct Row {
    const wchar_t* cid;
    const wchar_t* vid;
    const wchar_t* expected;
  };
  // The lookup goes by cid alone: asking for c1 with v1 returns the record of v2.
  const Row rows[] = {
      {L"c1", L"v1", L"c1|v2|0||5/50"},  // the programme's record, of its last episode
      {L"c2", L"", L"c2|v9|3|第12集|0/0"},
      {L"c3", L"v1", L"none"},
      {L"", L"", L"none"},
  };
  for (const Row& r : rows) EXPECT_EQ(Get(mgr, r.cid, r.vid), r.expected) << r.cid;
  EXPECT_EQ(lx::plat::WatchHistoryRecordCount(), 2u);
  // Lookups are logged as cid, a space and vid, misses included. An empty vid therefore leaves a
  // trailing space, and two empty ids leave just the space. The comparison comes before the next
  // Get, which would add an entry.
  EXPECT_EQ(lx::plat::WatchHistoryLookups(), (std::vector<std::wstring>{L"c1 v1", L"c2 ", L"c3 v1", L" "}));
  lx::plat::RemoveWatchHistoryRecord(L"c1");
  EXPECT_EQ(Get(mgr, L"c1", L"v2"), L"none");
  EXPECT_EQ(mgr->GetRecord(nullptr, nullptr, nullptr), E_POINTER);
}

TEST_F(WatchHistoryMgrTest, EventsReachEveryManagerAfterTheCallWithTheirArguments) {
  lx::plat::SetWatchHistoryRecord({L"c1", L"v1", 0, L"", 30, 40});
  CComPtr<RecordingSink> a, b;
  a.Attach(RecordingSink::CreateInstance(DIID__IWatchHistoryMgrEvent));
  b.Attach(RecordingSink::CreateInstance(DIID__IWatchHistoryMgrEvent));
  CComPtr<IWatchHistoryMgr> ma = Make(), mb = Make();
  ASSERT_TRUE(ma && mb);
  EXPECT_EQ(lx::plat::WatchHistoryMgrCount(), 2u);
  DWORD ca = 0, cb = 0;
  ASSERT_EQ(AtlAdvise(ma, a, DIID__IWatchHistoryMgrEvent, &ca), S_OK);
  ASSERT_EQ(AtlAdvise(mb, b, DIID__IWatchHistoryMgrEvent, &cb), S_OK);
  // Event 1 carries only the number, 2 and 3 a record and the number, 4 and 5 only a record. No
  // record is held for "gone", yet event 3 still arrives with a record object bearing that cid.
  for (DISPID id = 1; id <= 5; ++id) lx::plat::RaiseWatchHistoryEvent(id, id == 3 ? L"gone" : L"c1", 7);
  EXPECT_TRUE(a->events.empty());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  const std::vector<std::wstring> expected = {L"1 7", L"2 record c1 7", L"3 record gone 7", L"4 record c1",
                                              L"5 record c1"};
  EXPECT_EQ(Lines(*a), expected);
  EXPECT_EQ(Lines(*b), expected);
  // The event's record is the one held.
  CComQIPtr<IWatchHistoryRecord> rec(static_cast<IUnknown*>(a->events[1].args[0].pdispVal));
  EXPECT_EQ(Describe(rec), L"c1|v1|0||30/40");
  ASSERT_EQ(AtlUnadvise(mb, DIID__IWatchHistoryMgrEvent, cb), S_OK);
  // After the second manager's sink is disconnected, one more event brings the first sink to six
  // and leaves the second at five.
  lx::plat::RaiseWatchHistoryEvent(5, L"c1");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(a->events.size(), 6u);
  EXPECT_EQ(b->events.size(), 5u);
  AtlUnadvise(ma, DIID__IWatchHistoryMgrEvent, ca);
  // The count follows living manager objects, not connected sinks: ma has no sink any more but is
  // still counted, while releasing mb takes it off.
  mb.Release();
  EXPECT_EQ(lx::plat::WatchHistoryMgrCount(), 1u);
}

// An entry needs an episode or a duration to become a record. Of the four, m1 has neither and is
// skipped, k2 is kept for its episode, k1 and k3 for their duration. Absent fields read as empty
// text or 0, so k3 gives "k3||0||40/40".
TEST_F(WatchHistoryMgrTest, CatalogueFileGivesTheRecordsWithAnEpisodeOrDuration) {
  CComPtr<IWatchHistoryMgr> mgr = Make();
  ASSERT_TRUE(mgr);
  std::string error;
  ASSERT_TRUE(lx::plat::LoadWatchHistoryRecords(
      WriteFile(R"({"version":1,"records":[
        {"cid":"m1","text":"看过"},
        {"cid":"k1","vid":"k1v","position":30,"duration":40},
        {"cid":"k2","vid":"k2v","kind":3,"episode":"第12集"},
        {"cid":"k3","duration":40,"position":40}]})"),
      error))
      << error;
  EXPECT_EQ(lx::plat::WatchHistoryRecordCount(), 3u);
  EXPECT_EQ(Get(mgr, L"m1", L""), L"none");
  EXPECT_EQ(Get(mgr, L"k1", L"k1v"), L"k1|k1v|0||30/40");
  EXPECT_EQ(Get(mgr, L"k2", L"k2v"), L"k2|k2v|3|第12集|0/0");
  EXPECT_EQ(Get(mgr, L"k3", L""), L"k3||0||40/40");

  struct Bad {
    const char* text;
    const char* why;
  };
  // Records are numbered from 0 in the messages. "Not a whole number" covers negative values,
  // fractions and quoted digits alike: -1, 1.5 and "3" are all refused.
  const Bad bad[] = {
      {R"({"records":{}})", "\"records\" is not a list"},
      {R"({"records":[{"vid":"x"}]})", "record 0 has no cid"},
      {R"({"records":[{"cid":"a","vid":3}]})", "record 0: \"vid\" is not a text"},
      {R"({"records":[{"cid":"a","duration":-1}]})", "record 0: \"duration\" is not a whole number"},
      {R"({"records":[{"cid":"a","vid":"v","kind":"3"}]})", "record 0: \"kind\" is not a whole number"},
      {R"({"records":[{"cid":"a","vid":"v","episode":12}]})", "record 0: \"episode\" is not a text"},
      {R"({"records":[{"cid":"a","vid":"v","position":1.5}]})", "record 0: \"position\" is not a whole number"},
  };
  for (const Bad& b : bad) {
    // Cleared so that the message of the previous row cannot satisfy the search below.
    error.clear();
    EXPECT_FALSE(lx::plat::LoadWatchHistoryRecords(WriteFile(b.text), error)) << b.text;
    EXPECT_NE(error.find(b.why), std::string::npos) << error;
    // The three records of the good file survive each failed load, so a refused file neither
    // empties the store nor adds to it.
    EXPECT_EQ(lx::plat::WatchHistoryRecordCount(), 3u) << "records kept after " << b.text;
  }
  // A file that does not exist is reported as a failure as well, not taken as an empty history.
  EXPECT_FALSE(lx::plat::LoadWatchHistoryRecords(::testing::TempDir() + "no_such_watch_file.json", error));
}

}  // namespace
