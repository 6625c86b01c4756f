#include "ChannelData/FilterSpecialChannel.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "OxTabCtrlInfo.h"
#include "basalt/RkData.h"
#include "ledger/Business.h"
#include "mivobase/MivoBase.h"
#include "scrivo/LogSink.h"
#include "tallow/Config.h"
#include "tallow/PortingAppBusiness.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

std::wstring TextAt(IRkData* item, const wchar_t* key) {
  CComBSTR value;
  if (item->GetValueType(key) != RkValue_String) return L"<absent>";
  item->GetString(key, &value);
  return value.m_str ? value.m_str : L"";
}

int IntAt(IRkData* item, const wchar_t* key) {
  if (item->GetValueType(key) != RkValue_Int) return -999;
  int value = 0;
  item->GetInt(key, &value, 0);
  return value;
}

class FilterSpecialChannelTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // The filter asks about the 4K player once per process; this program
    // runs on a machine without one.
    lx::plat::Set4KPlayerEnabled(false);
  }
};

// One channel written to an item and asked about by the filter.
TEST_F(FilterSpecialChannelTest, WrittenItemAndFilterDecisionPerChannel) {
  struct Case {
    const char* name;
    Pairs params;
    std::wstring jumpUrl;
    bool isTop;
    std::function<void()> setup;
    bool filtered;
    Pairs texts;
    std::vector<std::pair<std::wstring, int>> ints;
  };
  auto remote = [](const wchar_t* name, const wchar_t* value) {
    return [=] { lx::plat::SetRemoteConfig(name, value); };
  };
  auto testMode = [](const wchar_t* value) {
    return [=] { lx::plat::SetConfigValue(0, L"TestSetting", L"ZrTestMode", value); };
  };
  const Case cases[] = {
      {"no parameters", {}, L"", false, nullptr, false,
       {{L"strID", L"tv"}, {L"strName", L"电视剧"}, {L"strParam", L""}, {L"filtertype", L""}, {L"TheaterRoomID", L""},
        {L"TqChannelControlVolumeSelf", L""}, {L"strPageUrl", L""}},
       {{L"#IsPageNeedOffLine", 0}, {L"iType", 2}, {L"IsRecommandChannel", 0}, {L"iChannelType", 2}}},
      {"browser page without iType", {}, L"https://x.example/a", true, nullptr, false,
       {{L"strPageUrl", L"https://x.example/a"}}, {{L"iType", 4}, {L"iChannelType", 0}}},
      {"iType wins over the jump address", {{L"iType", L"5"}}, L"https://x.example/a", false, nullptr, false, {},
       {{L"iType", 5}}},
      {"empty iType is no iType", {{L"iType", L""}}, L"https://x.example/a", false, nullptr, false, {},
       {{L"iType", 4}}},
      {"iType with trailing text", {{L"iType", L"5x"}}, L"", false, nullptr, false, {}, {{L"iType", 0}}},
      {"iType with leading blank", {{L"iType", L" 7"}}, L"", false, nullptr, false, {}, {{L"iType", 7}}},
      {"iType with a sign", {{L"iType", L"-3"}}, L"", false, nullptr, false, {}, {{L"iType", -3}}},
      {"iType with trailing blank", {{L"iType", L"7 "}}, L"", false, nullptr, false, {}, {{L"iType", 0}}},
      {"iType above the range is held at its top", {{L"iType", L"99999999999999999999"}}, L"", false, nullptr,
       false, {}, {{L"iType", INT_MAX}}},
      {"iType below the range is held at its bottom", {{L"iType", L"-2147483649"}}, L"", false, nullptr, false, {},
       {{L"iType", INT_MIN}}},
      {"recommend type rec", {{L"RecommandType", L"rec"}}, L"", false, nullptr, false, {},
       {{L"IsRecommandChannel", 1}}},
      {"recommend type in capitals", {{L"RecommandType", L"REC"}}, L"", false, nullptr, false, {},
       {{L"IsRecommandChannel", 0}}},
      {"Tq name while its switch is on", {{L"TqChannelSwitch", L"tq_sw"}, {L"TqChannelShowName", L"腾剧"}}, L"", false,
       remote(L"tq_sw", L"1"), false, {{L"strName", L"腾剧"}, {L"TqChannelSwitch", L"tq_sw"}}, {}},
      {"Tq name while its switch is off", {{L"TqChannelSwitch", L"tq_sw"}, {L"TqChannelShowName", L"腾剧"}}, L"",
       false, remote(L"tq_sw", L"0"), false, {{L"strName", L"电视剧"}, {L"TqChannelShowName", L"腾剧"}}, {}},
      {"renamed keys", {{L"HotSearchPage", L"1"}, {L"RoomId", L"r9"}}, L"", false, nullptr, false,
       {{L"IsHotSearchPage", L"1"}, {L"TheaterRoomID", L"r9"}, {L"HotSearchPage", L"<absent>"}}, {}},
      {"a value holding ; and = stays one value",
       {{L"filtertype", L"a;iType=5;Is4kChannel=1"}}, L"", false, nullptr, false,
       {{L"filtertype", L"a;iType=5;Is4kChannel=1"}, {L"strParam", L"filtertype=a%3BiType%3D5%3BIs4kChannel%3D1;"}},
       {{L"iType", 2}}},
      {"forbidden in the store edition", {}, L"", false, [] { lx::plat::SetForbiddenChannels({L"tv"}); }, true, {},
       {}},
      {"4K channel without a 4K player", {{L"Is4kChannel", L"1"}}, L"", false, nullptr, true, {}, {}},
      {"4K mark other than 1", {{L"Is4kChannel", L"true"}}, L"", false, nullptr, false, {}, {}},
      {"4K mark that reads 1 only once decoded", {{L"Is4kChannel", L"%31"}}, L"", false, nullptr, false, {}, {}},
      {"test channel outside test mode", {{L"ZrTestChannel", L"x"}}, L"", false, nullptr, true, {}, {}},
      {"test channel in test mode", {{L"ZrTestChannel", L"x"}}, L"", false, testMode(L"1"), false, {}, {}},
      {"show switch without a name", {{L"EnableShowChannelSwitch", L"1"}}, L"", false, nullptr, false, {}, {}},
      {"show switch off", {{L"EnableShowChannelSwitch", L"1"}, {L"ShowChannelSwitchName", L"sw"}}, L"", false,
       remote(L"sw", L"0"), true, {}, {}},
      {"show switch on", {{L"EnableShowChannelSwitch", L"1"}, {L"ShowChannelSwitchName", L"sw"}}, L"", false,
       remote(L"sw", L"1"), false, {}, {}},
      {"show switch whose name the parameter string holds encoded",
       {{L"EnableShowChannelSwitch", L"1"}, {L"ShowChannelSwitchName", L"频道 开关;2"}}, L"", false,
       remote(L"频道 开关;2", L"1"), false, {}, {}},
      {"show switch decides after the test rule let it pass",
       {{L"ZrTestChannel", L"x"}, {L"EnableShowChannelSwitch", L"1"}, {L"ShowChannelSwitchName", L"sw"}}, L"", false,
       [] {
         lx::plat::SetConfigValue(0, L"TestSetting", L"ZrTestMode", L"1");
         lx::plat::SetRemoteConfig(L"sw", L"off");
       },
       true, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetConfig();
    lx::plat::ResetPortingAppBusiness();
    if (c.setup) c.setup();
    lx::plat::LogCapture log;

    stOxChannelInfo info;
    info.channelName = L"电视剧";
    info.channelEName = L"tv";
    info.jumpUrl = c.jumpUrl.c_str();
    info.isTop = c.isTop;
    for (const auto& [name, value] : c.params) info.extendParams[name] = value;
    info.strParam = JoinChannelParams(info.extendParams);

    EXPECT_EQ(FilterSpecialChannel(info.channelEName, info.strParam), c.filtered);
    EXPECT_EQ(log.Count(L"商店版本不允许加载"), c.filtered && c.params.empty() ? 1u : 0u);

    CComPtr<IRkData> item;
    ASSERT_EQ(Util::Data::CreateRkData(&item), S_OK);
    item->SetInt(L"#IsPageNeedOffLine", 1);
    WriteChannelItem(item, info);
    for (const auto& [key, value] : c.texts) EXPECT_EQ(TextAt(item, key.c_str()), value) << "key " << key;
    for (const auto& [key, value] : c.ints) EXPECT_EQ(IntAt(item, key.c_str()), value) << "key " << key;
    EXPECT_EQ(IntAt(item, L"#IsPageNeedOffLine"), 0);
    EXPECT_EQ(item->GetKeyCount(), 49) << "every key is written on every call";
  }
  WriteChannelItem(nullptr, stOxChannelInfo());
}

}  // namespace
