// The channel page's own hot filter bar (its first mode-2 column's) and what
// the page answers of it: the current category text and the rank-sort index,
// only on filtered channel-list pages and sub-channel pages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "ChannelData/ColumnModes.h"
#include "tallow/Statistic.h"
#include "ChannelPages/BottomStateControl.h"
#include "ChannelPages/ChannelPage.h"
#include "ChannelPages/LoadStateMgr.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "ColumnPanel/ColumnPanel.h"
#include "Filters/HotFilterControls.h"
#include "FocusImages/TopGuessChaseFilterControls.h"
#include "StoreTesting/HotCategories.h"

namespace {

class ChannelPageHotFilterBarTest : public lx::testing::ChannelPageFixture {
 protected:
  // The page kept under the list page's id, its bar on "喜剧"; null when it
  // made no bar.
  std::shared_ptr<CChannelPage> OwnerOnComedy() {
    lx::testing::SetTvHotCategories();
    auto owner = LoadedPage(2, {2, 33});
    CHotFilterControls* pBar = static_cast<IChannelPageCallBack*>(owner.get())->GetHotFilterControls();
    if (!pBar) return nullptr;
    pBar->OnSetButtonClickByName(CComBSTR(L"喜剧"));
    return owner;
  }
};

std::vector<CColumnPanel*> HotFilterColumns(CChannelPage* pPage) {
  std::vector<CColumnPanel*> out;
  for (const auto& [strKey, pColumn] : pPage->GetColumnPanels())
    if (pColumn && pColumn->GetColumnMode() == kColumnModeHotFilter) out.push_back(pColumn);
  return out;
}

TEST_F(ChannelPageHotFilterBarTest, ThePagesBarIsTheOneOfItsFirstHotFilterColumn) {
  auto page = LoadedPage(4, {33, 2, 33, 2});
  const std::vector<CColumnPanel*> columns = HotFilterColumns(page.get());
  ASSERT_EQ(columns.size(), 2u);
  ASSERT_NE(columns[0]->GetHotFilterControls(), nullptr);
  ASSERT_NE(columns[0]->GetHotFilterControls(), columns[1]->GetHotFilterControls());
  IChannelPageCallBack* pPage = page.get();
  EXPECT_EQ(pPage->GetHotFilterControls(), columns[0]->GetHotFilterControls());
}

TEST_F(ChannelPageHotFilterBarTest, APageWithoutAHotFilterColumnHasNoBar) {
  auto plain = LoadedPage(2, {33});
  ASSERT_FALSE(plain->GetColumnPanels().empty());
  EXPECT_TRUE(HotFilterColumns(plain.get()).empty());
  EXPECT_EQ(static_cast<IChannelPageCallBack*>(plain.get())->GetHotFilterControls(), nullptr);
}

TEST_F(ChannelPageHotFilterBarTest, CurrentNameAndRankSortIndexComeFromTheBarOfListAndSubChannelPages) {
  // The page kept under the same id: a sub-channel page answers with its bar.
  auto owner = OwnerOnComedy();
  ASSERT_TRUE(owner);
  struct Case {
    int navigateType;
    bool hotFilterColumn;  // the page has a mode-2 column of its own
    bool registered;       // the owner keeps a page under the id
    const wchar_t* name;
    int rankSortIndex;
  } cases[] = {
      {2, true, false, L"动作", -1},  {2, true, true, L"动作", -1}, {5, true, true, L"喜剧", -1},
      {5, false, true, L"喜剧", -1},  {5, true, false, L"", 0},     {2, false, true, L"", 0},
      {0, true, true, L"", 0},        {3, true, true, L"", 0},      {4, true, true, L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.navigateType << (c.hotFilterColumn ? " with" : " without")
                                    << " its column" << (c.registered ? ", registered" : ""));
    auto page = LoadedPage(2, c.hotFilterColumn ? std::vector<int>{2, 33} : std::vector<int>{33});
    IChannelPageCallBack* pPage = page.get();
    if (CHotFilterControls* pBar = pPage->GetHotFilterControls()) pBar->OnSetButtonClickByName(CComBSTR(L"动作"));
    page->SetNavigateType(c.navigateType);
    m_panel.registered = c.registered ? owner.get() : nullptr;
    EXPECT_EQ(std::wstring(pPage->GetHotFilterCurrentName().GetString()), c.name);
    EXPECT_EQ(pPage->GetHotFilterRankSortIndex(), c.rankSortIndex);
    // The columns ask the page through their own slots.
    for (CColumnPanel* pColumn : HotFilterColumns(page.get())) {
      EXPECT_EQ(std::wstring(pColumn->GetPageTextValue().GetString()), c.name);
      EXPECT_EQ(pColumn->GetPageIntValue(), c.rankSortIndex);
    }
    m_panel.registered = nullptr;
  }
}

// At the end of the list the bottom strip offers the category after the
// selected one: the bar of a filtered channel-list page, or of the page kept
// under a sub-channel page's id; without a bar it shows the end tip.
TEST_F(ChannelPageHotFilterBarTest, TheBottomLinkNamesTheNextCategoryOfTheListPagesBar) {
  auto owner = OwnerOnComedy();
  ASSERT_TRUE(owner);
  struct Case {
    int navigateType;
    bool registered;
    const wchar_t* link;
    bool endTip;
  } cases[] = {{2, false, L"电影", false}, {5, true, L"更多分类", false}, {5, false, L"", true},
               {3, true, L"", true},       {0, true, L"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.navigateType << (c.registered ? ", registered" : ""));
    auto page = LoadedPage(2, {2, 33});
    CHotFilterControls* pBar = static_cast<IChannelPageCallBack*>(page.get())->GetHotFilterControls();
    ASSERT_TRUE(pBar);
    pBar->OnSetButtonClickByName(CComBSTR(L"动作"));
    page->SetNavigateType(c.navigateType);
    m_panel.registered = c.registered ? owner.get() : nullptr;
    ILoadStateMgrCallBack* pStates = page.get();
    EXPECT_EQ(std::wstring(pStates->GetBottomLinkText().GetString()), c.link);
    EXPECT_EQ(pStates->IsEndTipWanted(), c.endTip);
    m_panel.registered = nullptr;
  }
}

// At the end of a list page's list, with a bar category chosen past the
// shown ones (no end tip, no next category), the end-of-list doors first put
// the strips of the page kept under the id, here the page itself, back to
// state 0: a loading strip goes.
TEST_F(ChannelPageHotFilterBarTest, TheEndOfListDoorsResetTheKeptPageBeforeShowingTheEnd) {
  std::vector<std::wstring> ids, captions;
  for (int i = 0; i < 30; ++i) {
    ids.push_back(std::to_wstring(100 + i));
    captions.push_back(L"类别" + std::to_wstring(i));
  }
  std::vector<lx::testing::HotCategory> categories;
  for (int i = 0; i < 30; ++i) categories.push_back({ids[i].c_str(), captions[i].c_str(), L"type", L"0"});
  lx::testing::SetHotCategories(L"tv", categories);
  auto page = LoadedPage(2, {2, 33});
  page->SetNavigateType(2);
  m_panel.registered = page.get();
  IChannelPageCallBack* pPage = page.get();
  ILoadStateMgrCallBack* pStates = page.get();
  CHotFilterControls* pBar = pPage->GetHotFilterControls();
  ASSERT_TRUE(pBar);
  ASSERT_LT(pBar->GetShowCount(), 31);
  pBar->OnSetButtonClick(30);
  ASSERT_TRUE(pStates->IsListAtEnd());
  ASSERT_FALSE(pStates->IsEndTipWanted());
  ASSERT_TRUE(pStates->GetBottomLinkText().IsEmpty());
  struct Case {
    const char* slot;
    std::function<void()> door;
  } cases[] = {
      {"four values", [&] { pPage->ShowEndOfListState(L"已经到底了", 500, 0, TRUE); }},
      {"three values", [&] { pPage->ShowEndOfListState(L"已经到底了", 500, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    page->ShowLoadState(1);
    ASSERT_TRUE(page->GetLoadStateMgr());
    CBottomStateControl* pBottom = page->GetLoadStateMgr()->GetBottomStateControl();
    ASSERT_TRUE(pBottom);
    ASSERT_EQ(pBottom->GetState(), 1);
    c.door();
    EXPECT_EQ(pBottom->GetState(), 0);
    EXPECT_FALSE(pBottom->IsShown());
  }
  m_panel.registered = nullptr;
}

// The page's default rank-sort button is no category: the category text the
// page answers stays the selected one.
TEST_F(ChannelPageHotFilterBarTest, TheRankButtonChosenForThePageLeavesTheCategoryAlone) {
  struct Case {
    const wchar_t* starRank;  // the channel's "IsStarRankPage"
    const wchar_t* button;
  } cases[] = {{L"1", L"year_rank"}, {L"0", L"day_rank"}, {L"", L"day_rank"}};
  lx::testing::SetTvHotCategories();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "IsStarRankPage \"" << c.starRank << "\"");
    lx::plat::SetChannelAttribute(L"tv", L"IsStarRankPage", c.starRank);
    auto page = LoadedPage(2, {2, 33});
    page->SetNavigateType(2);
    IChannelPageCallBack* pPage = page.get();
    CHotFilterControls* pBar = pPage->GetHotFilterControls();
    ASSERT_TRUE(pBar);
    pBar->OnSetButtonClickByName(CComBSTR(L"动作"));
    HotFilterColumns(page.get()).front()->SelectRankButtonForPage(L"tv");
    EXPECT_EQ(std::wstring(pBar->GetRankSortButton().GetString()), c.button);
    EXPECT_EQ(std::wstring(pPage->GetHotFilterCurrentName().GetString()), L"动作");
  }
}

// The bottom link is the bar's: a page whose bar is found reports the click,
// one without a bar does nothing.
TEST_F(ChannelPageHotFilterBarTest, TheBottomLinkIsReportedOnlyWhereThePageHasABar) {
  struct Case {
    int navigateType;
    bool hotFilterColumn;
    bool reported;
  } cases[] = {{2, true, true}, {0, true, true}, {2, false, false}, {5, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.navigateType << (c.hotFilterColumn ? " with" : " without")
                                    << " its column");
    auto page = LoadedPage(2, c.hotFilterColumn ? std::vector<int>{2, 33} : std::vector<int>{33});
    page->SetNavigateType(c.navigateType);
    m_panel.registered = nullptr;  // a sub-channel page finds no page under its id
    lx::plat::ClearStatisticReports();
    page->OnBottomLinkClick(::SysAllocString(L"动作"));
    const auto reports = lx::plat::StatisticReports();
    if (c.reported) {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports.front().texts, (std::vector<std::wstring>{L"channel_page", L"tv", L"动作", L"频道底部点击跳转",
                                                                  L"exposure", L"tv"}));
    } else {
      EXPECT_TRUE(reports.empty());
    }
  }
}

// The bottom link selects its category in the page's bar without a report
// of the bar's own; a caption no button carries selects nothing.
TEST_F(ChannelPageHotFilterBarTest, TheBottomLinkSelectsItsCategoryInTheBar) {
  lx::testing::SetTvHotCategories();
  struct Case {
    const wchar_t* link;
    const wchar_t* selected;
  } cases[] = {{L"喜剧", L"喜剧"}, {L"电影", L"电影"}, {L"没有", L"推荐"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.link);
    auto page = LoadedPage(2, {2, 33});
    page->SetNavigateType(2);
    m_panel.registered = nullptr;
    CHotFilterControls* pBar = static_cast<IChannelPageCallBack*>(page.get())->GetHotFilterControls();
    ASSERT_TRUE(pBar);
    lx::plat::ClearStatisticReports();
    page->OnBottomLinkClick(::SysAllocString(c.link));
    EXPECT_EQ(std::wstring(pBar->GetSelectedName().GetString()), c.selected);
    EXPECT_EQ(lx::plat::StatisticReports().size(), 1u) << "only the page's own report";
  }
}

// What the host asks for (an index or a caption) selects the button in the
// page's hot-filter columns at once, and the page remembers it: the top bar
// and the columns built later select it too.
TEST_F(ChannelPageHotFilterBarTest, TheHostsHotFilterChoiceIsSelectedNowAndRememberedForLaterBars) {
  lx::testing::SetTvHotCategories();
  struct Case {
    const wchar_t* index;  // SetHotFilterIndex, or null
    const wchar_t* name;   // SetHotFilterText, or null
    const wchar_t* selected;
    int rememberedIndex;
    const wchar_t* rememberedName;
  } cases[] = {
      {L"2", nullptr, L"电影", 2, L""},
      {nullptr, L"喜剧", L"喜剧", -1, L"喜剧"},
      {L"4", L"动作", L"动作", 4, L"动作"},
      {nullptr, nullptr, L"推荐", -1, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.index ? c.index : L"-") << " " << (c.name ? c.name : L"-"));
    auto page = LoadedPage(2, {2, 33});
    IChannelPageCallBack* pPage = page.get();
    if (c.index) page->SetHotFilterIndex(SysAllocString(c.index));
    if (c.name) page->SetHotFilterText(SysAllocString(c.name));
    EXPECT_EQ(pPage->GetSelectedHotFilterIndex(), c.rememberedIndex);
    EXPECT_EQ(std::wstring(pPage->GetSelectedHotFilterName().GetString()), c.rememberedName);
    const std::vector<CColumnPanel*> columns = HotFilterColumns(page.get());
    ASSERT_EQ(columns.size(), 1u);
    ASSERT_TRUE(columns[0]->GetHotFilterControls());
    EXPECT_EQ(std::wstring(columns[0]->GetHotFilterControls()->GetSelectedName().GetString()), c.selected);
    CHotFilterControls* pTop = page->GetTopHotFilterControls(nullptr);
    ASSERT_TRUE(pTop);
    EXPECT_EQ(std::wstring(pTop->GetSelectedName().GetString()), c.selected) << "the top bar made afterwards";
    page->Destroy();

    // A choice made before the answer: the column built from it selects it.
    lx::plat::LoadModuleCatalogJson(L"tv", lx::testing::ModulesJson(2, {2, 33}));
    auto later = MakePage();
    ASSERT_EQ(later->Init(m_spHostFrame), 1);
    if (c.index) later->SetHotFilterIndex(SysAllocString(c.index));
    if (c.name) later->SetHotFilterText(SysAllocString(c.name));
    later->UpdatePage(TRUE);
    later->OnShowChannelPage();
    Settle();
    const std::vector<CColumnPanel*> built = HotFilterColumns(later.get());
    ASSERT_EQ(built.size(), 1u);
    ASSERT_TRUE(built[0]->GetHotFilterControls());
    EXPECT_EQ(std::wstring(built[0]->GetHotFilterControls()->GetSelectedName().GetString()), c.selected)
        << "the column built after the choice";
    later->Destroy();
  }
}

// A caption also reaches the guess-chase filter strip (mode 71): it brings
// the tile of that display name into its window.
TEST_F(ChannelPageHotFilterBarTest, TheHostsCaptionMovesTheGuessChaseFilterStripToItsTile) {
  std::string json = "{\"modules\":[{\"@name\":\"m0\",\"strName\":\"Strip\",\"iId\":100,\"iStyle\":71,"
                     "\"@items\":[{\"@name\":\"e0\",\"@items\":[{\"@name\":\"t0\",\"@items\":[";
  for (int k = 0; k < 10; ++k)
    json += std::string(k ? "," : "") + "{\"cid\":\"c" + std::to_string(k) + "\",\"display_name\":\"d" +
            std::to_string(k) + "\"}";
  json += "]}]}]}]}";
  lx::plat::LoadModuleCatalogJson(L"tv", json);
  auto page = MakePage();
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  CTopGuessChaseFilterControls* pStrip = nullptr;
  for (const auto& [strKey, pColumn] : page->GetColumnPanels())
    for (CColumnContentFrame* pContent : pColumn->GetContentControls())
      if (auto* p = dynamic_cast<CTopGuessChaseFilterControls*>(pContent)) pStrip = p;
  ASSERT_TRUE(pStrip);
  ASSERT_EQ(pStrip->GetOffsetIndexOfWindow(), 0);
  page->SetHotFilterText(SysAllocString(L"d9"));
  EXPECT_EQ(pStrip->GetOffsetIndexOfWindow(), 10 - page->GetLayoutColumnCount());
  page->SetHotFilterText(SysAllocString(L""));
  EXPECT_EQ(pStrip->GetOffsetIndexOfWindow(), 10 - page->GetLayoutColumnCount()) << "an empty caption selects nothing";
}

// The sub-channel code hands a rank page's id to the page: every hot-filter
// column chooses its default rank button for it.
TEST_F(ChannelPageHotFilterBarTest, TheRankTypeTextReachesEveryHotFilterColumn) {
  lx::testing::SetTvHotCategories();
  lx::plat::SetChannelAttribute(L"starrank", L"IsStarRankPage", L"1");
  lx::plat::SetChannelAttribute(L"dayrank", L"IsStarRankPage", L"0");
  struct Case {
    const wchar_t* rankType;
    const wchar_t* button;
  } cases[] = {{L"starrank", L"year_rank"}, {L"dayrank", L"day_rank"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rankType);
    auto page = LoadedPage(3, {2, 33, 2});
    const std::vector<CColumnPanel*> columns = HotFilterColumns(page.get());
    ASSERT_EQ(columns.size(), 2u);
    for (CColumnPanel* pColumn : columns) pColumn->GetHotFilterControls()->SelectRankByPage(SysAllocString(L"none"));
    page->SetHotFilterColumnsSelection(SysAllocString(c.rankType));
    for (CColumnPanel* pColumn : columns)
      EXPECT_EQ(std::wstring(pColumn->GetHotFilterControls()->GetRankSortButton().GetString()), c.button);
    page->Destroy();
  }
}

}  // namespace
