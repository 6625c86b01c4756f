// The main module's watch-history service: created by module and class id,
// answering records per cid, and read from a watch-history file.
#include <gtest/gtest.h>

#include <fstream>

#include "basalt/testing/TempPath.h"
#include "com/ClassRegistry.h"
#include "mivomain/WatchRecordService.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class WatchRecordServiceTest : public lx::plat::testing::PlatformFixture {
 protected:
  // The absent mark sits in a registry shared by the whole process. Clearing it here, not in the
  // test body, restores the module for later tests even when an assertion ends the test early.
  void TearDown() override {
    lx::com::ClassRegistry::Instance().SetModuleAbsent(kMivoMainModuleName, false);
    PlatformFixture::TearDown();
  }

  // Drops the HRESULT, so a failed creation shows only as a null pointer. Callers have to check
  // the pointer before using it.
  CComPtr<IMivoWatchRecord> Create() {
    CComPtr<IMivoWatchRecord> sp;
    FileCoCreateInstance(kMivoMainModuleName, CLSID_MivoWatchRecord, nullptr, 0x17, __uuidof(IMivoWatchRecord),
                         reinterpret_cast<void**>(&sp));
    return sp;
  }

  // The numbers start at -1 because 0 is a real answer; an output the service failed to write
  // stays recognisable.
  struct Answer {
    std::wstring text;
    LONG stored = -1;
    LONG seconds = -1;
  };
  // Puts all three questions for one cid and expects S_OK each time. An unknown cid must therefore
  // be answered with empty values, not with an error code.
  Answer Ask(IMivoWatchRecord* p, const wchar_t* szCid) {
    Answer a;
    CComBSTR cid(szCid);
    CComBSTR text;
    EXPECT_EQ(p->GetWatchRecordText(cid, &text), S_OK);
    a.text = text.str();
    EXPECT_EQ(p->HasPlayPosition(cid, &a.stored), S_OK);
    EXPECT_EQ(p->GetPlayPosition(cid, &a.seconds), S_OK);
    return a;
  }

  // Binary mode keeps the bytes as given. The temporary stream closes at the end of its statement,
  // so the file is complete before the path is returned.
  std::string WriteFile(const std::string& name, const std::string& body) {
    const std::string path = lx::testing::UniqueTempPath(name);
    std::ofstream(path, std::ios::binary) << body;
    return path;
  }
};

TEST_F(WatchRecordServiceTest, AnswersTheRecordOfEachCid) {
  CComPtr<IMivoWatchRecord> sp = Create();
  ASSERT_TRUE(sp);
  lx::plat::SetWatchRecord(L"c1", {L"看到第3集", true, 725});
  // The 99 is there to be hidden: with the stored flag false, the position must be answered as 0.
  lx::plat::SetWatchRecord(L"c2", {L"看过", false, 99});
  Answer a = Ask(sp, L"c1");
  EXPECT_EQ(a.text, L"看到第3集");
  EXPECT_EQ(a.stored, 1);
  EXPECT_EQ(a.seconds, 725);
  a = Ask(sp, L"c2");
  EXPECT_EQ(a.text, L"看过");
  EXPECT_EQ(a.stored, 0);
  EXPECT_EQ(a.seconds, 0);
  // An unknown cid and an empty one get the same answer: no text, nothing stored, 0 seconds.
  for (const wchar_t* szCid : {L"c3", L""}) {
    a = Ask(sp, szCid);
    EXPECT_EQ(a.text, L"");
    EXPECT_EQ(a.stored, 0);
    EXPECT_EQ(a.seconds, 0);
  }
  EXPECT_EQ(sp->GetWatchRecordText(CComBSTR(L"c1"), nullptr), E_POINTER);
}

TEST_F(WatchRecordServiceTest, AnAbsentModuleGivesNoService) {
  lx::com::ClassRegistry::Instance().SetModuleAbsent(kMivoMainModuleName, true);
  EXPECT_FALSE(Create());
}

TEST_F(WatchRecordServiceTest, ReadsAWatchHistoryFile) {
  std::string error;
  const std::string path = WriteFile(
      "watch.json",
      R"({"version":1,"records":[{"cid":"c1","text":"看到第3集","position":3725},{"cid":"c2","text":"看过"}]})");
  ASSERT_TRUE(lx::plat::LoadWatchHistoryCatalog(path, error)) << error;
  EXPECT_EQ(lx::plat::WatchRecordCount(), 2u);
  CComPtr<IMivoWatchRecord> sp = Create();
  ASSERT_TRUE(sp);
  EXPECT_EQ(Ask(sp, L"c1").seconds, 3725);
  // The second record in the file has no "position", which loads as nothing stored and not as a
  // stored 0.
  EXPECT_EQ(Ask(sp, L"c2").stored, 0);
}

// A refused load must be all or nothing. The count stays at 1, the "keep" record, so a failing
// file neither clears the old records nor adds its own.
TEST_F(WatchRecordServiceTest, AMalformedFileIsRefusedAndLeavesTheRecords) {
  lx::plat::SetWatchRecord(L"keep", {L"看过", false, 0});
  struct Case {
    const char* name;
    const char* body;  // null: no file
  };
  // Each body breaks one rule: the list must be an array, a cid is required, the text must be a
  // string, and a position must be a whole number from 0 up that fits. 99999999999 is beyond a
  // 32-bit LONG, whose largest value is 2147483647.
  const Case kCases[] = {
      {"missing", nullptr},
      {"not-json", "{records"},
      {"no-list", R"({"records":{}})"},
      {"no-cid", R"({"records":[{"text":"x"}]})"},
      {"negative", R"({"records":[{"cid":"c1","position":-1}]})"},
      {"fraction", R"({"records":[{"cid":"c1","position":1.5}]})"},
      {"huge", R"({"records":[{"cid":"c1","position":99999999999}]})"},
      {"text-number", R"({"records":[{"cid":"c1","text":5}]})"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.body ? WriteFile(c.name, c.body) : lx::testing::UniqueTempPath("absent.json");
    // Declared anew in each round, so a message left from an earlier case cannot satisfy the check
    // below.
    std::string error;
    EXPECT_FALSE(lx::plat::LoadWatchHistoryCatalog(path, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(lx::plat::WatchRecordCount(), 1u);
  }
}

}  // namespace
