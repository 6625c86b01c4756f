// What a column panel does with its cards' calls: a guess-chase card's
// filter choice, a started preview and a feed card's hover.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/Text.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "TrailerColumns/AlbumPlayerMovieControls.h"
#include "ColumnPanel/ColumnPanel.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "FeedColumns/NewFeedsPlayerMovieControls.h"

namespace {

// The page as the column's card calls reach it.
class CardCallsPage : public IChannelPageCallBack {
 public:
  std::vector<std::wstring> calls;
  void OnHotFilterButtonClick(BSTR a, BSTR b, BSTR c, BSTR d, int) override {
    calls.push_back(L"OnHotFilterButtonClick " + std::wstring(a) + L"|" + b + L"|" + c + L"|" + d);
    SysFreeString(a), SysFreeString(b), SysFreeString(c), SysFreeString(d);
  }
  void OnShowChannelListPanel() override { calls.push_back(L"OnShowChannelListPanel"); }
};

using lx::testing::ContentOf;

class ColumnPanelCardCallsTest : public lx::testing::ColumnPanelFixture {
 protected:
  std::unique_ptr<CColumnPanel> Make(int nMode) {
    auto panel = std::make_unique<CColumnPanel>();
    panel->Create(m_spStack, lx::testing::MakeColumnModule(1, L"热播", 1, 10), L"tv", nMode, &m_page, 6, 0, L"tv", 0,
                  nullptr);
    return panel;
  }
  CardCallsPage m_page;
};

TEST_F(ColumnPanelCardCallsTest, AGuessChaseFilterChoiceGoesToThePageAsAHotFilterClick) {
  struct Case {
    const wchar_t* flag;
    std::vector<std::wstring> calls;
  } cases[] = {
      {L"1", {L"OnHotFilterButtonClick 热门|iarea|1|1"}},
      // A filter inside the channel also opens the page's channel list.
      {L"0", {L"OnHotFilterButtonClick 热门|iarea|1|0", L"OnShowChannelListPanel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.flag));
    auto panel = Make(71);
    m_page.calls.clear();
    IColumnPanelCallBack* pCallBack = panel.get();
    pCallBack->OnTopFilterItemClick(L"热门", L"iarea", L"1", c.flag);
    EXPECT_EQ(m_page.calls, c.calls);
  }
}

TEST_F(ColumnPanelCardCallsTest, AStartedPreviewIsRecordedAndHandedToTheContentOncePerIndex) {
  auto panel = Make(48);
  auto* content = ContentOf<CAlbumPlayerMovieControls>(*panel);
  ASSERT_TRUE(content);
  EXPECT_EQ(panel->GetPreviewIndex(), -1);
  IColumnPanelCallBack* pCallBack = panel.get();
  pCallBack->OnStartMoviePreview(3);
  EXPECT_EQ(panel->GetPreviewIndex(), 3);
  EXPECT_EQ(content->GetPreviewIndex(), 3);
  // The content moved on by itself: the same index again is not passed on.
  content->OnStartMoviePreview(9);
  pCallBack->OnStartMoviePreview(3);
  EXPECT_EQ(content->GetPreviewIndex(), 9);
  pCallBack->OnStartMoviePreview(0);
  EXPECT_EQ(panel->GetPreviewIndex(), 0);
  EXPECT_EQ(content->GetPreviewIndex(), 0);
}

// A feed card's hover asks the column to refresh its right-hand cards: the
// feed column updates them each time.
TEST_F(ColumnPanelCardCallsTest, AFeedCardHoverRefreshesTheFeedColumnsRightCards) {
  for (int nMode : {70, 72}) {
    SCOPED_TRACE(nMode);
    auto panel = Make(nMode);
    auto* feeds = ContentOf<CNewFeedsPlayerMovieControls>(*panel);
    ASSERT_TRUE(feeds);
    const int nBefore = feeds->GetRightCardUpdates();
    IColumnPanelCallBack* pCallBack = panel.get();
    pCallBack->UpdateFeedsRightCards();
    pCallBack->UpdateFeedsRightCards();
    EXPECT_EQ(feeds->GetRightCardUpdates(), nBefore + 2);
  }
  // A column without a feed column has nobody to tell.
  auto grid = Make(4);
  EXPECT_FALSE(ContentOf<CNewFeedsPlayerMovieControls>(*grid));
  static_cast<IColumnPanelCallBack*>(grid.get())->UpdateFeedsRightCards();
}

// The feed column drops the card's item and keeps playing the same item.
TEST_F(ColumnPanelCardCallsTest, ANotInterestedFeedItemLeavesTheListAndThePlayStaysOnItsItem) {
  struct Case {
    int drop;
    int playAfter;
    bool dropped;
  } cases[] = {{1, 2, true}, {0, 2, true}, {3, 3, true}, {4, 3, true}, {-1, 3, false}, {99, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drop);
    auto panel = Make(70);
    auto* feeds = ContentOf<CNewFeedsPlayerMovieControls>(*panel);
    ASSERT_TRUE(feeds);
    IRkData* pList = feeds->GetData();
    ASSERT_TRUE(pList);
    const int nBefore = feeds->GetItemCount();
    ASSERT_GE(nBefore, 5);
    CComPtr<IRkData> spPlaying;
    pList->GetChildAt(3, &spPlaying);
    IColumnPanelCallBack* pCallBack = panel.get();
    pCallBack->PlayItemAt(3, 1);
    pCallBack->RemoveNoInterestItem(c.drop);
    EXPECT_EQ(feeds->GetItemCount(), c.dropped ? nBefore - 1 : nBefore);
    EXPECT_EQ(feeds->GetPlayItem(), c.playAfter);
    if (c.drop != 3) {
      CComPtr<IRkData> spNow;
      pList->GetChildAt(feeds->GetPlayItem(), &spNow);
      EXPECT_EQ(spNow.p, spPlaying.p) << "the play stays on its item";
    }
  }
  // Without a feed column there is nothing to drop.
  auto grid = Make(4);
  static_cast<IColumnPanelCallBack*>(grid.get())->RemoveNoInterestItem(0);
}

}  // namespace
