#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "Include/PlayChannelItem.h"
#include "tallow/Statistic.h"
#include "Include/ChannelDataLookups.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "ColumnPanel/ColumnPanel.h"
#include "FocusImages/TopGuessChaseControls.h"

namespace {

class SubChannelPanel : public IVideoStoreCallBack {
 public:
  BOOL OnDestroyChannelPage(CString) override { return TRUE; }
  void NotifyHostFromPage() override {}
  void BeginScrollingProfile() override {}
  void EndScrollingProfile() override {}
  void ShowSubChannel(const CString& a, const CString& b, BOOL bShow) override {
    calls.push_back(L"ShowSubChannel " + W(a) + L"," + W(b) + L"," + std::to_wstring(bShow));
  }
  void SwitchVideoStoreToTab(const CString& a, const CString& b, const CString&, const CString&, BOOL, BOOL) override {
    calls.push_back(L"Switch " + W(a) + L"," + W(b));
  }
  BOOL HasChannelPage(const CString& id) override { return W(id) == kept ? TRUE : FALSE; }
  void OnCreateSubChannelPageUI(const CString& name, const CString& id, int type,
                                std::shared_ptr<IChannelPageCtrl>) override {
    calls.push_back(L"Create " + W(name) + L"," + W(id) + L"," + std::to_wstring(type));
    kept = W(id);
  }
  void SwitchSubChannel(const CString& name) override { calls.push_back(L"SwitchSubChannel " + W(name)); }
  static std::wstring W(const CString& s) { return s.GetString(); }
  std::vector<std::wstring> calls;
  std::wstring kept;
};

void SetType(const wchar_t* id, int nType) {
  CComPtr<IRkData> spChannel;
  GetChannelListData()->GetChild(id, TRUE, &spChannel);
  spChannel->SetInt(L"iType", nType);
}

class ChannelPageFiltersTest : public lx::testing::ChannelPageFixture {
 protected:
  std::shared_ptr<CChannelPage> Page() {
    auto page = LoadedPage(4);
    page->SetVideoStorePanel(&m_subPanel);
    return page;
  }
  void Click(CChannelPage* page, const wchar_t* button, const wchar_t* name, const wchar_t* id, const wchar_t* kind) {
    page->OnHotFilterButtonClick(SysAllocString(button), SysAllocString(name), SysAllocString(id),
                                 SysAllocString(kind), 0);
  }
  SubChannelPanel m_subPanel;
};

TEST_F(ChannelPageFiltersTest, ASubChannelButtonIsCheckedBeforeAnythingChanges) {
  auto page = Page();
  SetType(L"tv_a", 3);
  struct Case {
    const char* name;
    const wchar_t* id;
  };
  for (const Case& c : {Case{"empty id", L""}, Case{"no such node", L"tv_x"}, Case{"iType not 5", L"tv_a"}}) {
    SCOPED_TRACE(c.name);
    Click(page.get(), L"动作", L"action", c.id, L"1");
    EXPECT_FALSE(page->IsShowingSubChannelPage());
    EXPECT_TRUE(page->GetChoosedButtonName().IsEmpty()) << "the texts stay as they were";
    EXPECT_TRUE(m_subPanel.calls.empty());
  }
}

TEST_F(ChannelPageFiltersTest, ASubChannelIsMadeOnceSwitchedToAndReported) {
  auto page = Page();
  SetType(L"tv_b", NAVIGATE_TYPE_SUBCHANNEL);
  lx::plat::ClearStatisticReports();
  Click(page.get(), L"古装", L"costume", L"tv_b", L"1");
  EXPECT_TRUE(page->IsShowingSubChannelPage());
  EXPECT_EQ(m_subPanel.calls, (std::vector<std::wstring>{L"Create 古装,tv_b,5", L"Switch tv,tv_b"}));
  BOOL hidden = FALSE;
  static_cast<IPwElement*>(page->GetChannelScrollView())->GetHidden(&hidden);
  EXPECT_TRUE(hidden);
  auto reports = lx::plat::StatisticReports();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().texts,
            (std::vector<std::wstring>{L"channel_page", L"", L"", L"tv_b", L"exposure", L""}));

  m_subPanel.calls.clear();
  Click(page.get(), L"古装", L"costume", L"tv_b", L"1");
  EXPECT_TRUE(m_subPanel.calls.empty()) << "the same button twice runs once";
  BSTR name = SysAllocString(L"costume"), id = SysAllocString(L"tv_b"), button = SysAllocString(L"古装"),
       kind = SysAllocString(L"1");
  page->OnHotFilterButtonClick(&name, &id, &button, 0, &kind);
  EXPECT_EQ(m_subPanel.calls, std::vector<std::wstring>{L"Switch tv,tv_b"}) << "the kept page is reused";
}

TEST_F(ChannelPageFiltersTest, TheOwnChannelShowsTheColumnsAgain) {
  auto page = Page();
  SetType(L"tv_b", NAVIGATE_TYPE_SUBCHANNEL);
  Click(page.get(), L"古装", L"costume", L"tv_b", L"1");
  m_subPanel.calls.clear();
  Click(page.get(), L"全部", L"all", L"tv", L"1");
  EXPECT_FALSE(page->IsShowingSubChannelPage());
  EXPECT_EQ(m_subPanel.calls, (std::vector<std::wstring>{L"ShowSubChannel tv,,0", L"Switch tv,"}));
  BOOL hidden = TRUE;
  static_cast<IPwElement*>(page->GetChannelScrollView())->GetHidden(&hidden);
  EXPECT_FALSE(hidden);
}

TEST_F(ChannelPageFiltersTest, RankTypeIsKeptProgramWideEvenWithoutAPanel) {
  auto page = Page();
  lx::plat::ClearStatisticReports();
  page->OnChooseRankType(SysAllocString(L"rank_week"), 42);
  EXPECT_EQ(GetRankSortType(), 42);
  EXPECT_EQ(m_subPanel.calls, std::vector<std::wstring>{L"SwitchSubChannel rank_week"});
  auto reports = lx::plat::StatisticReports();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front().texts,
            (std::vector<std::wstring>{L"channel_page", L"tv", L"头部拆分区域", L"周/日排行", L"click", L"tv"}));
  page->SetVideoStorePanel(nullptr);
  page->OnChooseRankType(SysAllocString(L"rank_day"), 41);
  EXPECT_EQ(GetRankSortType(), 41);
}

TEST_F(ChannelPageFiltersTest, AnEmptyBottomLinkDoesNothing) {
  auto page = Page();
  lx::plat::ClearStatisticReports();
  page->OnBottomLinkClick(L"");
  EXPECT_TRUE(lx::plat::StatisticReports().empty());
}

}  // namespace

namespace {

TEST_F(ChannelPageFiltersTest, TheTopHotFilterBarIsMadeOnceAndNeedsThePagesFrames) {
  auto bare = MakePage(L"tv");
  EXPECT_EQ(bare->GetTopHotFilterControls(nullptr), nullptr) << "no frames before Init";
  auto page = Page();
  CComPtr<IPwElement> topFrame;
  page->GetPageRoot()->FindChild(L"TopFilterFrame", &topFrame);
  ASSERT_TRUE(topFrame);
  LONG nBefore = 0, nAfter = 0;
  topFrame->GetChildCount(&nBefore);
  CHotFilterControls* bar = page->GetTopHotFilterControls(nullptr);
  ASSERT_TRUE(bar);
  EXPECT_EQ(page->GetTopHotFilterControls(nullptr), bar);
  topFrame->GetChildCount(&nAfter);
  EXPECT_EQ(nAfter, nBefore + 1) << "built once";
  page->Destroy();
  topFrame->GetChildCount(&nAfter);
  EXPECT_EQ(nAfter, nBefore) << "the page's release takes the bar with it";
}

// The guess-chasing row (mode 65) asks the page for its top strip: the page
// makes one under "ChannelScrollFrame" and keeps it; the strip hears the
// row that asked, forgets it when the row goes and goes with the page.
TEST_F(ChannelPageFiltersTest, TheGuessChasingRowAsksThePageForItsOneTopStrip) {
  auto page = LoadedPage(3, {65, 33});
  CTopGuessChaseControls* strip = page->GetOwnTopGuessChaseControls();
  ASSERT_TRUE(strip) << "the mode-65 row asked";
  int nRows = 0;
  for (const auto& [key, pPanel] : page->GetColumnPanels())
    if (pPanel->GetColumnMode() == 65) {
      ++nRows;
      EXPECT_EQ(pPanel->GetTopGuessChaseControls(), strip) << "one strip a page";
    }
  ASSERT_EQ(nRows, 2);
  EXPECT_EQ(page->GetTopGuessChaseControls(nullptr, nullptr, 0, 0, 0), strip);
  CComPtr<IPwElement> parent;
  ASSERT_TRUE(strip->GetElement());
  strip->GetElement()->GetParent(&parent);
  CComBSTR name;
  if (parent) parent->GetName(&name);
  EXPECT_EQ(std::wstring(name.m_str ? name.m_str : L""), L"ChannelScrollFrame");
  BOOL bHidden = FALSE;
  strip->GetElement()->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden) << "made hidden, as the other top bars";
  ASSERT_NE(strip->GetGuessChaseCallback(), nullptr);
  IGuessChaseControlCallback* pAsker = strip->GetGuessChaseCallback();
  for (const auto& [key, pPanel] : page->GetColumnPanels())
    if (static_cast<IGuessChaseControlCallback*>(pPanel) == pAsker) {
      pPanel->Destroy();
      EXPECT_EQ(strip->GetGuessChaseCallback(), nullptr) << "the row that went is forgotten";
    }
  page->Destroy();
  EXPECT_EQ(page->GetOwnTopGuessChaseControls(), nullptr);
  if (parent) {
    CComPtr<IPwElement> spLeft;
    parent->FindChild(L"TopGuessChasingPanel", &spLeft);
    EXPECT_FALSE(spLeft) << "the strip left its frame";
  }
}

TEST_F(ChannelPageFiltersTest, LeavingTheChannelListHidesItsColumnOnlyOnTheCurrentTab) {
  auto page = Page();
  Click(page.get(), L"", L"all", L"all", L"0");
  CColumnPanel* list = page->GetChannelListColumn();
  ASSERT_TRUE(list);
  EXPECT_EQ(m_subPanel.calls, std::vector<std::wstring>{L"ShowSubChannel tv,,0"}) << "\"all\" hides a sub-channel";
  list->GetRootFrame()->SetHidden(FALSE);
  Kiro_SetVideoStoreTab(L"movie");
  page->OnHideChannelListPanel();
  BOOL hidden = TRUE;
  list->GetRootFrame()->GetHidden(&hidden);
  EXPECT_FALSE(hidden) << "not the current tab: nothing changes";
  Kiro_SetVideoStoreTab(L"tv");
  page->HideChannelListPanel();
  list->GetRootFrame()->GetHidden(&hidden);
  EXPECT_TRUE(hidden);
}

}  // namespace
