/*
 * Checks the lookups that read channel records and other named data out of the Dromel data
 * manager, and what they answer when something is absent. The fixture registers the manager, tests
 * fill it through SetChannelAttribute or by appending records, and switches then take away the
 * channel list, the named data or the whole module. On a miss the two kinds of lookup differ: a
 * channel lookup leaves the list as it was, while a lookup by name makes the record and returns
 * the same one next time.
 */
#include "ChannelData/ChannelDataLookups.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "com/ClassRegistry.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class ChannelDataLookupsTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::RegisterDromelDataManager();
  }
};

TEST_F(ChannelDataLookupsTest, ControlNameIsTwoLevelsAboveTheItem) {
  CComPtr<IRkData> column;
  // Nests column, control, list and item through "@items". Only the column and the control have a
  // strEname, so a wrong number of steps up gives a wrong or empty name.
  ASSERT_EQ(lx::plat::ParseRkDataJson(R"({"strEname":"col","@items":[{"strEname":"ctrl","@items":[{"@items":[{}]}]}]})",
                                      &column),
            S_OK);
  CComPtr<IRkData> control, list, item;
  column->GetChildAt(0, &control);
  control->GetChildAt(0, &list);
  list->GetChildAt(0, &item);
  // From the item, one step up is the list and two is the control, "ctrl". From the list, two
  // steps reach the column, "col".
  EXPECT_EQ(GetItemStrEname(item).str(), L"ctrl");
  EXPECT_EQ(GetItemStrEname(list).str(), L"col");
  EXPECT_EQ(GetItemStrEname(control).str(), L"") << "a parent without a parent";
  EXPECT_EQ(GetItemStrEname(nullptr).str(), L"");
}

TEST_F(ChannelDataLookupsTest, ShortVideoChannelOnlyWithFlagOne) {
  lx::plat::SetChannelAttribute(L"yes", L"showShortVideo", L"1");
  lx::plat::SetChannelAttribute(L"zero", L"showShortVideo", L"0");
  lx::plat::SetChannelAttribute(L"empty", L"showShortVideo", L"");
  lx::plat::SetChannelAttribute(L"other", L"name", L"x");
  struct Case {
    const wchar_t* id;
    bool expected;
  };
  for (const Case& c : {Case{L"yes", true}, Case{L"zero", false}, Case{L"empty", false}, Case{L"other", false},
                        Case{L"unknown", false}}) {
    SCOPED_TRACE(testing::Message() << c.expected);
    EXPECT_EQ(IsChannelShowShortVideo(CComBSTR(c.id)), c.expected);
  }
  CComPtr<IRkData> unknown;
  // FALSE asks for the child without creating it, so this check does not itself make the record it
  // looks for.
  GetChannelListData()->GetChild(L"unknown", FALSE, &unknown);
  EXPECT_FALSE(unknown) << "no record is made for a channel without one";

  lx::plat::SetDromelChannelListAbsent(true);
  EXPECT_EQ(GetChannelListData(), nullptr);
  EXPECT_FALSE(IsChannelShowShortVideo(CComBSTR(L"yes")));
}

TEST_F(ChannelDataLookupsTest, NamedDataIsMadeOnceAndKept) {
  IRkData* first = GetDromelDataByName(CComBSTR(L"TempChannelPageList"));
  ASSERT_NE(first, nullptr);
  first->SetString(L"mark", L"1");
  // Compares pointers, not contents: the second call must return the very same record.
  EXPECT_EQ(GetDromelDataByName(CComBSTR(L"TempChannelPageList")), first);
  EXPECT_NE(GetDromelDataByName(CComBSTR(L"live")), first);
  // The root's unnamed children answer to an empty name: the first call makes
  // one, the next finds it.
  IRkData* unnamed = GetDromelDataByName(CComBSTR());
  ASSERT_NE(unnamed, nullptr);
  EXPECT_NE(unnamed, first);
  // The call before passed a null BSTR and this one an empty string; both count as the same name.
  EXPECT_EQ(GetDromelDataByName(CComBSTR(L"")), unnamed);

  lx::plat::SetDromelNamedDataAbsent(true);
  EXPECT_EQ(GetDromelDataByName(CComBSTR(L"live")), nullptr);
}

// Runs in a fresh process, so that no earlier test has made the data
// manager yet: without it every lookup answers empty, and a later call tries
// again.
TEST(ChannelDataLookupsDeathTest, WithoutADataManager) {
  // The threadsafe style runs the test binary again for the child, instead of forking a process in
  // which the manager may already exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code: 0 only if every lookup was empty while the module was
  // absent and the retry worked once it was back.
  EXPECT_EXIT(
      {
        lx::plat::RegisterDromelDataManager();
        lx::plat::SetChannelAttribute(L"yes", L"showShortVideo", L"1");
        lx::com::ClassRegistry::Instance().SetModuleAbsent(L"Dromel.dll", true);
        const bool empty = !GetDromelInstance() && !GetChannelListData() &&
                           !IsChannelShowShortVideo(CComBSTR(L"yes")) && !GetDromelDataByName(CComBSTR(L"live"));
        lx::com::ClassRegistry::Instance().SetModuleAbsent(L"Dromel.dll", false);
        const bool retried = GetDromelInstance() && IsChannelShowShortVideo(CComBSTR(L"yes"));
        std::exit(empty && retried ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ChannelDataLookupsTest, ChannelRecordAndAttributeById) {
  lx::plat::SetChannelAttribute(L"tea", L"strName", L"Tea");
  lx::plat::SetChannelAttribute(L"tea", L"iType", L"3");
  // A record without a strEname, put in the list so that an empty id would have something to match
  // by mistake.
  CComPtr<IRkData> spUnnamed;
  ASSERT_EQ(lx::plat::ParseRkDataJson(R"({"strName":"nobody"})", &spUnnamed), S_OK);
  ASSERT_TRUE(GetChannelListData());
  ASSERT_EQ(GetChannelListData()->AppendChild(spUnnamed), S_OK);
  // Counted after the append, so any later difference comes from the lookups.
  const int nChannels = GetChannelListData()->GetChildCount();
  struct Case {
    const char* what;
    const wchar_t* id;
    const wchar_t* key;
    // Tells apart two cases that both give an empty attribute: a known channel lacking the key,
    // and a channel that does not exist.
    bool bRecord;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"known channel", L"tea", L"strName", true, L"Tea"},
      {"another key", L"tea", L"iType", true, L"3"},
      {"missing key", L"tea", L"missing", true, L""},
      {"unknown channel", L"coffee", L"strName", false, L""},
      {"empty id is no channel, not the unnamed record", L"", L"strName", false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<IRkData> spRecord = GetChannelRecord(c.id);
    EXPECT_EQ(static_cast<bool>(spRecord), c.bRecord);
    EXPECT_EQ(ChannelAttribute(c.id, c.key).str(), c.expected);
  }
  EXPECT_EQ(GetChannelListData()->GetChildCount(), nChannels) << "no record is made for an unknown id";

  lx::plat::SetDromelChannelListAbsent(true);
  EXPECT_FALSE(GetChannelRecord(L"tea"));
  EXPECT_EQ(ChannelAttribute(L"tea", L"strName").str(), L"");
}

}  // namespace
