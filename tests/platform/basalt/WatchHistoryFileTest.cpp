// The watch-history file's one reader: records in order with their cid and
// place, and every way a file is refused, with the reader's own refusal.
#include <gtest/gtest.h>

#include <json/json.h>

#include <fstream>
#include <vector>

#include "basalt/WatchHistoryFile.h"
#include "basalt/testing/TempPath.h"

namespace {

// The stream is a temporary, so it is flushed and closed at the end of its statement and the file
// is complete before its path is returned. Binary mode keeps the bytes of the body as given.
std::string WriteFile(const std::string& name, const std::string& body) {
  const std::string path = lx::testing::UniqueTempPath(name);
  std::ofstream(path, std::ios::binary) << body;
  return path;
}

// One record as the callback saw it. The number starts at -1, which the reader refuses as a count,
// so an absent number can be told from a stored 0.
struct Seen {
  std::wstring cid;
  std::string where;
  std::wstring text;
  std::int32_t number = -1;
};

// Runs the file reader with a callback that appends a record only after both of its members were
// read. A refused record therefore leaves no entry, and the size of seen is the number of good
// records before it.
bool ReadAll(const std::string& path, std::vector<Seen>& seen, std::string& error) {
  return lx::plat::ReadWatchHistoryFile(
      path,
      [&seen](const Json::Value& v, const std::wstring& cid, const std::string& where, std::string& why) {
        Seen s{cid, where, L"", -1};
        // The first refusal ends the condition, so a bad text leaves the number unread and its
        // reason stays in why.
        if (!lx::plat::ReadWatchHistoryText(v, "text", s.text, where, why) ||
            !lx::plat::ReadWatchHistoryWhole(v, "number", s.number, where, why, "a count"))
          return false;
        seen.push_back(s);
        return true;
      },
      error);
}

TEST(WatchHistoryFileTest, ReadsEveryRecordInOrderWithItsPlace) {
  // Records 0 and 2 share the cid "b" and both must arrive, so repeats are not merged. 2147483647
  // is the largest value a 32-bit signed number holds.
  const std::string path = WriteFile(
      "good.json", R"({"records":[{"cid":"b","text":"第12集","number":2147483647},{"cid":"a"},{"cid":"b","number":0}]})");
  std::vector<Seen> seen;
  std::string error;
  ASSERT_TRUE(ReadAll(path, seen, error)) << error;
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].cid, L"b");
  EXPECT_EQ(seen[0].where, path + ": record 0");
  EXPECT_EQ(seen[0].text, L"第12集");
  EXPECT_EQ(seen[0].number, 2147483647);
  EXPECT_EQ(seen[1].cid, L"a");
  EXPECT_EQ(seen[1].where, path + ": record 1");
  EXPECT_EQ(seen[1].text, L"");  // absent members leave the value as it was
  EXPECT_EQ(seen[1].number, -1);
  EXPECT_EQ(seen[2].number, 0);
}

TEST(WatchHistoryFileTest, RefusesWithTheReasonAndStopsAtTheBadRecord) {
  struct Case {
    const char* name;
    const char* body;  // null: no file
    const char* why;   // after "<path>: ", or the whole message for a missing file
    std::size_t seenBefore;
  };
  // Each body breaks one rule. In "no-cid" record 0 is good and record 1 lacks the cid, so one
  // record is seen before the refusal; "huge" is one above the largest 32-bit signed number.
  const Case kCases[] = {
      {"missing", nullptr, "no watch-history file ", 0},
      {"not-json", "{records", "", 0},
      {"array-root", R"([{"cid":"a"}])", "not a JSON object", 0},
      {"no-list", R"({"records":{}})", "\"records\" is not a list", 0},
      {"no-records", R"({})", "\"records\" is not a list", 0},
      {"no-cid", R"({"records":[{"cid":"a"},{"text":"x"}]})", "record 1 has no cid", 1},
      {"empty-cid", R"({"records":[{"cid":""}]})", "record 0 has no cid", 0},
      {"number-cid", R"({"records":[{"cid":7}]})", "record 0 has no cid", 0},
      {"not-object", R"({"records":["a"]})", "record 0 has no cid", 0},
      {"text-number", R"({"records":[{"cid":"a","text":5}]})", "record 0: \"text\" is not a text", 0},
      {"negative", R"({"records":[{"cid":"a"},{"cid":"b","number":-1}]})", "record 1: \"number\" is not a count", 1},
      {"fraction", R"({"records":[{"cid":"a","number":1.5}]})", "record 0: \"number\" is not a count", 0},
      {"huge", R"({"records":[{"cid":"a","number":2147483648}]})", "record 0: \"number\" is not a count", 0},
      {"number-text", R"({"records":[{"cid":"a","number":"3"}]})", "record 0: \"number\" is not a count", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The missing case takes a fresh path and never writes to it.
    const std::string path = c.body ? WriteFile(std::string(c.name) + ".json", c.body)
                                    : lx::testing::UniqueTempPath("absent.json");
    std::vector<Seen> seen;
    std::string error;
    EXPECT_FALSE(ReadAll(path, seen, error));
    EXPECT_EQ(seen.size(), c.seenBefore);
    if (!c.body) {
      // Here the path ends the message, while the other refusals begin with it.
      EXPECT_EQ(error, c.why + path);
    } else {
      // The 2 counts the colon and space after the path. The assertion must stop the test on a
      // mismatch, since substr below throws when the message is shorter than that prefix.
      ASSERT_EQ(error.compare(0, path.size() + 2, path + ": "), 0) << error;
      // An empty reason stands for wording the test leaves open, as for text that is not JSON:
      // something must follow the prefix, whatever it says.
      if (*c.why) EXPECT_EQ(error.substr(path.size() + 2), c.why);
      else EXPECT_GT(error.size(), path.size() + 2);
    }
  }
}

TEST(WatchHistoryFileTest, TheReadersRefusalEndsTheReading) {
  const std::string path = WriteFile("refused.json", R"({"records":[{"cid":"a"},{"cid":"b"},{"cid":"c"}]})");
  std::vector<std::wstring> cids;
  std::string error;
  EXPECT_FALSE(lx::plat::ReadWatchHistoryFile(
      path,
      [&cids](const Json::Value&, const std::wstring& cid, const std::string& where, std::string& why) {
        // The cid is noted before the decision, so the list shows which records reached the
        // callback: "a" is accepted, "b" is refused and "c" is never offered.
        cids.push_back(cid);
        if (cid != L"b") return true;
        why = where + ": refused";
        return false;
      },
      error));
  EXPECT_EQ(cids, (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(error, path + ": record 1: refused");
}

}  // namespace
