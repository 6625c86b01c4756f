// The records the panel hands the Zr store, the channel classification with
// components, and the store's module loaded through its export.
#include <gtest/gtest.h>

#include <algorithm>

#include "StoreTesting/PanelDoubles.h"
#include "com/Text.h"
#include "ledger/Business.h"
#include "win/Modules.h"

namespace {

using lx::testing::AddChannel;
using lx::testing::PanelFixture;

class CStrategyDouble : public IZrGlobalThroughoutStrategy {
 public:
  std::map<std::wstring, ZrChannelComponent> components;
  ZrChannelComponent GetChannelComponent(LPCWSTR szChannelId) override {
    auto it = components.find(szChannelId ? szChannelId : L"");
    return it == components.end() ? ZrChannelComponent{} : it->second;
  }
};

class ZrStoreTest : public PanelFixture {};

TEST_F(ZrStoreTest, RecordsHandedToTheStore) {
  struct Case {
    const char* name;
    const wchar_t* tab;
    std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attrs;
    std::wstring expectedId;
    int nKind;
    bool bVolumeSelf;
  };
  const Case cases[] = {
      {"Zr feeds channel", L"z1", {{L"ZrChannelId", L"100"}, {L"specialChannelType", L"channelNewFeeds"}}, L"100", 2,
       false},
      {"Zr ox channel", L"z2", {{L"ZrChannelId", L"101"}, {L"specialChannelType", L"oxchannel"}}, L"101", 4, false},
      {"Zr plain channel", L"z3", {{L"ZrChannelId", L"102"}}, L"102", 0, false},
      {"Tq ecology channel", L"t1",
       {{L"TqChannelId", L"200"}, {L"TqChannelSwitch", L"sw"}, {L"specialChannelType", L"ecology"},
        {L"TqChannelControlVolumeSelf", L"1"}},
       L"200", 5, true},
      {"Tq channel, volume text not 1", L"t2",
       {{L"TqChannelId", L"201"}, {L"TqChannelSwitch", L"sw"}, {L"specialChannelType", L"channelNewFeeds"},
        {L"TqChannelControlVolumeSelf", L"true"}},
       L"201", 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddChannel(c.tab, 2, c.attrs)->SetString(L"strName", L"Name");
    Switch(c.tab);
    EXPECT_EQ(m_zrStore.lastParam.strChannelId, c.expectedId);
    EXPECT_EQ(m_zrStore.lastParam.strChannelTabId, c.tab);
    EXPECT_EQ(m_zrStore.lastParam.strChannelName, L"Name");
    EXPECT_EQ(m_zrStore.lastParam.nPageKind, c.nKind);
    EXPECT_EQ(m_zrStore.lastParam.bControlVolumeSelf, c.bVolumeSelf);
    // The record's attributes travel with it.
    EXPECT_EQ(m_zrStore.lastParam.mapExtraAttributes.at(L"strName"), L"Name");
  }
}

// With a component, a Tq channel carries its component parameter and text;
// a component alone does not make a Zr channel.
TEST_F(ZrStoreTest, ComponentsGoWithTqChannels) {
  CStrategyDouble strategy;
  strategy.components[L"t1"] = {L"comp-param", L"comp-text"};
  strategy.components[L"z1"] = {L"zp", L"zt"};
  m_spPanel->PutStrategy(&strategy);
  AddChannel(L"t1", 2, {{L"TqChannelId", L"200"}, {L"TqChannelSwitch", L"sw"}});
  AddChannel(L"z1", 2, {{L"ZrChannelId", L"100"}});
  Switch(L"t1");
  EXPECT_EQ(m_zrStore.lastParam.setComponentIds, std::set<std::wstring>{L"comp-param"});
  EXPECT_EQ(m_zrStore.lastParam.strComponentExtra, L"comp-text");
  m_zrStore.calls.clear();
  Switch(L"z1");
  EXPECT_EQ(std::count(m_zrStore.calls.begin(), m_zrStore.calls.end(), L"Open 100 0"), 0);
  EXPECT_TRUE(m_spPanel->HasChannelPage(L"z1"));
  m_spPanel->PutStrategy(nullptr);
}

// The host has the choice channel prepared in the Zr store from its preload
// parameters.
TEST_F(ZrStoreTest, ForwardPreLoadChannelPage) {
  struct Case {
    const char* name;
    const wchar_t* preload;  // "PreloadChoiceChannel"
    const wchar_t* params;
    std::vector<std::wstring> zrCalls;
    const wchar_t* logLine;  // expected among the panel's lines
    bool bZrAreaShown;
  };
  const Case cases[] = {
      {"switch off", L"0", LR"({"channelId":"x"})", {}, L"isPreloadChoice=false", false},
      {"five strings", L"1",
       LR"({"channelId":"x","channelTabId":"y","channelName":"z","filterPanelId":"w","bTqChannelControlVolumeSelf":"1"})",
       {L"Create", L"Open x 4", L"SwitchIn", L"Show"}, L"isPreloadChoice=true", true},
      {"not JSON: an empty record", L"1", L"not json", {L"Create", L"Open  0", L"SwitchIn", L"Show"},
       L"isPreloadChoice=true", true},
      {"a number member", L"1",
       LR"({"channelId":5,"channelTabId":"y","channelName":"z","filterPanelId":"w","bTqChannelControlVolumeSelf":"1"})",
       {}, L"Get preload json params error", false},
      {"a missing member", L"1", LR"({"channelId":"x"})", {}, L"Get preload json params error", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    lx::plat::SetBusinessValue(L"PreloadChoiceChannel", c.preload);
    lx::plat::SetBusinessValue(L"ChoicePreloadParams", c.params);
    m_zrStore.calls.clear();
    m_log.Clear();
    EXPECT_EQ(m_spPanel->ForwardPreLoadChannelPage(), 0);
    EXPECT_EQ(m_zrStore.calls, c.zrCalls);
    EXPECT_TRUE(m_log.Contains(c.logLine)) << "no line " << lx::WideToUtf8(c.logLine);
    EXPECT_EQ(Hidden(L"VideoStorePanel/ZrPanel") == FALSE, c.bZrAreaShown);
    if (c.bZrAreaShown) { EXPECT_TRUE(Hidden(L"VideoStorePanel/ListPanel")); }
  }
}

// The record of the five strings, and the choice channel's component.
TEST_F(ZrStoreTest, ForwardPreLoadChannelPageRecord) {
  CStrategyDouble strategy;
  strategy.components[L"choice"] = {L"comp-param", L"comp-text"};
  m_spPanel->PutStrategy(&strategy);
  lx::plat::SetBusinessValue(L"PreloadChoiceChannel", L"1");
  lx::plat::SetBusinessValue(
      L"ChoicePreloadParams",
      LR"({"channelId":"x","channelTabId":"y","channelName":"名","filterPanelId":"w","bTqChannelControlVolumeSelf":"1"})");
  m_spPanel->ForwardPreLoadChannelPage();
  EXPECT_EQ(m_zrStore.lastParam.strChannelId, L"x");
  EXPECT_EQ(m_zrStore.lastParam.strChannelTabId, L"y");
  EXPECT_EQ(m_zrStore.lastParam.strChannelName, L"名");
  EXPECT_EQ(m_zrStore.lastParam.strFilterPanelId, L"w");
  EXPECT_TRUE(m_zrStore.lastParam.bControlVolumeSelf);
  EXPECT_EQ(m_zrStore.lastParam.nPageKind, 4);
  EXPECT_EQ(m_zrStore.lastParam.strComponentExtra, L"comp-text");
  EXPECT_EQ(m_zrStore.lastParam.setComponentIds, std::set<std::wstring>{L"comp-param"});
  // "true" is not "1".
  lx::plat::SetBusinessValue(
      L"ChoicePreloadParams",
      LR"({"channelId":"x","channelTabId":"y","channelName":"z","filterPanelId":"w","bTqChannelControlVolumeSelf":"true"})");
  m_spPanel->ForwardPreLoadChannelPage();
  EXPECT_FALSE(m_zrStore.lastParam.bControlVolumeSelf);
  m_spPanel->PutStrategy(nullptr);
  // Without the Zr store nothing is asked of it.
  g_zrVideoStore.pModel = nullptr;
  m_zrStore.calls.clear();
  EXPECT_EQ(m_spPanel->ForwardPreLoadChannelPage(), 0);
  EXPECT_TRUE(m_zrStore.calls.empty());
  g_zrVideoStore.pModel = &m_zrStore;
}

int g_nChecks = 0;
int CountingCheck() { return ++g_nChecks; }

// The data plug-in's record: one address, each export looked up once.
TEST_F(ZrStoreTest, DataPluginEntryPointsLookedUpOnce) {
  *GetZrDataPluginModule() = ZrDataPluginModule();
  EXPECT_EQ(GetZrDataPluginModule(), GetZrDataPluginModule());
  lx::plat::RegisterModuleExport(L"ZrDataPlugin.dll", "CheckChannelComponent",
                                 reinterpret_cast<FARPROC>(&CountingCheck));
  g_nChecks = 0;
  EXPECT_EQ(GetZrDataPluginModule()->CheckChannelComponent(), 1);
  EXPECT_TRUE(GetZrDataPluginModule()->hModule);
  // Kept: no second look-up, even once the module has gone.
  lx::plat::ResetModules();
  EXPECT_EQ(GetZrDataPluginModule()->CheckChannelComponent(), 2);
  // Without the module nothing is called.
  *GetZrDataPluginModule() = ZrDataPluginModule();
  lx::plat::SetModuleFileAbsent(L"ZrDataPlugin.dll", true);
  EXPECT_EQ(GetZrDataPluginModule()->CheckChannelComponent(), 0);
  EXPECT_EQ(g_nChecks, 2);
  lx::plat::ResetModules();
  *GetZrDataPluginModule() = ZrDataPluginModule();
}

IZrVideoStoreModel* g_pExportedModel = nullptr;
IZrVideoStoreModel* ExportedModel() { return g_pExportedModel; }

// The module is loaded from the host executable's folder and its model
// taken once; without the module the model stays null.
TEST_F(ZrStoreTest, ModuleLoadedThroughItsExport) {
  g_pExportedModel = &m_zrStore;
  lx::plat::RegisterModuleExport(L"ZrVideoStore.dll", "Lx_GetZrVideoStoreModel",
                                 reinterpret_cast<FARPROC>(&ExportedModel));
  for (bool bPresent : {false, true}) {
    SCOPED_TRACE(bPresent ? "present" : "absent");
    lx::plat::SetModuleFileAbsent(L"ZrVideoStore.dll", !bPresent);
    g_zrVideoStore = ZrVideoStoreHolder();
    LoadZrVideoStore();
    EXPECT_EQ(g_zrVideoStore.pModel, bPresent ? &m_zrStore : nullptr);
  }
  lx::plat::ResetModules();
  g_zrVideoStore = ZrVideoStoreHolder();
  g_zrVideoStore.pModel = &m_zrStore;
}

// A region change while the Zr store is shown drops the pages and the
// current tab but leaves the store alone; the next switch to a page tab
// hides it and brings the page area back.
TEST_F(ZrStoreTest, ARegionChangeOnAZrTabLeavesTheStoreToTheNextSwitch) {
  AddChannel(L"tv", 2);
  AddChannel(L"z1", 2, {{L"ZrChannelId", L"100"}});
  CString strSub, strExt1, strExt2;
  m_spPanel->SwitchVideoStoreToTab(L"tv", strSub, strExt1, strExt2, FALSE, 0);
  m_spPanel->SwitchVideoStoreToTab(L"z1", strSub, strExt1, strExt2, FALSE, 0);
  ASSERT_FALSE(Hidden(L"VideoStorePanel/ZrPanel"));
  m_zrStore.calls.clear();
  CComBSTR bstrKey(L"IsOverseaMode");
  m_spPanel->OnSettingChanged(bstrKey);
  EXPECT_FALSE(m_spPanel->HasChannelPage(L"tv"));
  CString strCur;
  m_spPanel->GetCurChannelID(strCur);
  EXPECT_EQ(strCur, CString());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(Hidden(L"VideoStorePanel/ZrPanel"));
  EXPECT_TRUE(m_zrStore.calls.empty());
  m_spPanel->SwitchVideoStoreToTab(L"tv", strSub, strExt1, strExt2, FALSE, 0);
  EXPECT_TRUE(Hidden(L"VideoStorePanel/ZrPanel"));
  EXPECT_FALSE(Hidden(L"VideoStorePanel/ListPanel"));
  EXPECT_EQ(std::count(m_zrStore.calls.begin(), m_zrStore.calls.end(), L"Hide"), 1);
}

}  // namespace
