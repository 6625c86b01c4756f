// The feed column's right-hand list: a card per item, paging through the
// control-list model that stops at the last page, one insert per item after
// the playing card, dismissal with its feedback 3 s after the last click,
// and answers matched to their request.
#include "FeedColumns/FeedColumnTestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "basalt/testing/TempPath.h"
#include "dromel/ChannelData.h"
#include "dromel/PictureService.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/KboFeedbackModel.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/FilterMoviesControls.h"
#include "PosterCards/MovieTemplate.h"
#include "StoreTesting/ElementReaders.h"

namespace lx::testing {
namespace {

class FeedRightList : public FeedColumnFixture {
 protected:
  void SetUp() override {
    FeedColumnFixture::SetUp();
    lx::plat::RegisterControlListModel();
    lx::plat::RegisterFeedbackModel();
  }
  // The module under the page's node of the data tree, as the page keeps it,
  // with the control list "feeds_0" of nPages batches of 3 items and an
  // insert list of 2 single items.
  CComPtr<IRkData> PagedList(int nItems, int nPages) {
    CComPtr<IRkData> spList = MakeList(nItems);
    CComPtr<IRkData> spEntry;
    spList->GetParent(&spEntry);
    spEntry->SetString(L"strEname", L"feeds_0");
    spEntry->SetString(L"strPageContext", L"0");
    CComPtr<IDromelChannelData> spData;
    CComPtr<IRkData> spRoot, spPage;
    lx::plat::GetDromelChannelData(&spData);
    spData->GetDataRoot(&spRoot);
    spRoot->GetChild(L"feeds", TRUE, &spPage);
    spPage->AppendChild(m_spModule);
    std::string pages = "{\"pages\": [";
    for (int p = 0; p < nPages; ++p) {
      pages += p ? ",[" : "[";
      for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(100 + p * 3 + k);
        pages += (k ? "," : "") + std::string("{\"vid\": \"p") + n + "\", \"title\": \"第" + n + "条\"}";
      }
      pages += "]";
    }
    pages += "]}";
    EXPECT_TRUE(lx::plat::LoadControlListCatalogJson(L"feeds_0", pages));
    EXPECT_TRUE(lx::plat::LoadControlListCatalogJson(
        L"feeds_0_insert", "{\"pages\": [[{\"vid\": \"ins0\"}], [{\"vid\": \"ins1\"}]]}"));
    return spList;
  }
  static std::vector<lx::plat::ControlListRequest> PageRequests() {
    std::vector<lx::plat::ControlListRequest> out;
    for (const auto& r : lx::plat::ControlListRequests())
      if (r.extra.empty()) out.push_back(r);
    return out;
  }
  static std::vector<lx::plat::ControlListRequest> InsertRequests() {
    std::vector<lx::plat::ControlListRequest> out;
    for (const auto& r : lx::plat::ControlListRequests())
      if (!r.extra.empty()) out.push_back(r);
    return out;
  }
};

TEST_F(FeedRightList, EveryItemHasItsCardAndThePlayingOneIsMarked) {
  ASSERT_TRUE(CreateFeed(PagedList(6, 1)));
  CNewFeedsRightMovieControls* pRight = m_feed->GetRightList();
  ASSERT_NE(pRight, nullptr);
  ASSERT_NE(pRight->GetGrid(), nullptr);
  EXPECT_EQ(pRight->GetCardKind(), 52);
  EXPECT_EQ(pRight->GetGrid()->GetCards().size(), 6u);
  m_feed->OnSwitchChannelPage(TRUE);
  Wait(10);
  m_feed->PlayItemAt(2, 1);
  EXPECT_EQ(pRight->GetGrid()->GetActiveIndex(), 2);
  // Mode 72 lays two cards a row.
  m_feed->Destroy();
  m_panel.mode = 72;
  ASSERT_TRUE(CreateFeed(PagedList(6, 1)));
  EXPECT_EQ(m_feed->GetRightList()->GetCardKind(), 53);
  EXPECT_EQ(m_feed->GetRightList()->GetGrid()->GetColumns(), 2);
}

TEST_F(FeedRightList, PagingAsksOnlyWhileThereIsANextPageAndOneAtATime) {
  // While the cards do not fill the view the list asks, up to the last page.
  ASSERT_TRUE(CreateFeed(PagedList(1, 3)));
  CNewFeedsRightMovieControls* pRight = m_feed->GetRightList();
  EXPECT_TRUE(pRight->IsLoading());
  pRight->RequestNextPage();  // one at a time
  EXPECT_EQ(PageRequests().size(), 1u);
  Pump();
  EXPECT_EQ(m_feed->GetItemCount(), 10);
  EXPECT_TRUE(pRight->IsLastPage());
  const auto requests = PageRequests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].pageContext, L"0");
  EXPECT_EQ(requests[2].pageContext, L"2");
  EXPECT_EQ(requests[0].moduleName, L"m70");
  EXPECT_EQ(requests[0].lColumnMode, 70);
  // After the last page the bottom asks for nothing and is reported every
  // time; the page's own asks still go out and find no further page.
  lx::plat::ClearStatisticReports();
  pRight->ScrollBarBottom();
  pRight->ScrollBarBottom();
  Pump();
  EXPECT_EQ(PageRequests().size(), 3u);
  EXPECT_EQ(UserActions(), (std::vector<std::wstring>{L"触底", L"触底"}));
  pRight->RequestNextPage();
  Pump();
  ASSERT_EQ(PageRequests().size(), 4u);
  m_feed->OnPlayerNextClick(1);
  Pump();
  EXPECT_EQ(PageRequests().size(), 5u) << "near the end of the list the column asks again";
  EXPECT_EQ(m_feed->GetItemCount(), 10);
  EXPECT_TRUE(pRight->IsLastPage()) << "a failed answer leaves the mark";
  EXPECT_FALSE(pRight->IsLoading());
}

// The page request's extra text names the page's tag, encoded, and is
// "tag_id=" for a page without one.
TEST_F(FeedRightList, APageRequestNamesThePagesTag) {
  struct Case {
    const wchar_t* tag;
    const wchar_t* query;
  } cases[] = {{L"", L"tag_id="}, {L"t9", L"tag_id=t9"}, {L"a&b=c", L"tag_id=a%26b%3Dc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.query));
    if (m_feed) m_feed->Destroy();
    const size_t n = PageRequests().size();
    m_page.tagId = c.tag;
    ASSERT_TRUE(CreateFeed(PagedList(1, 2)));
    const auto requests = PageRequests();
    ASSERT_GT(requests.size(), n);
    EXPECT_EQ(requests[n].query, c.query);
  }
  m_page.tagId = L"";
}

// A binding without a list lays the grid out again inside the scroll panel's
// property bracket, closed and applied afterwards.
TEST_F(FeedRightList, ABindingWithoutAListLaysTheGridOutInTheScrollPanelsBracket) {
  ASSERT_TRUE(CreateFeed(PagedList(6, 1)));
  Pump();
  CNewFeedsRightMovieControls* pRight = m_feed->GetRightList();
  CComPtr<IPwElement> spPanel = Find(L"RightMoviesScrollPanel");
  ASSERT_TRUE(spPanel);
  const size_t nCards = pRight->GetGrid()->GetCards().size();
  spPanel->SetSlot(PwSlot::PropertyBracket172, PwSlotValue::MakeInt(7));
  spPanel->SetSlot(PwSlot::FrameSlot198, PwSlotValue::MakeInt(7));
  EXPECT_FALSE(pRight->ResetChannelList(nullptr, -1, &m_page, &m_panel, &m_provider, 6, FALSE));
  for (LONG nSlot : {PwSlot::PropertyBracket172, PwSlot::FrameSlot198}) {
    SCOPED_TRACE(nSlot);
    PwSlotValue v;
    ASSERT_EQ(spPanel->GetSlot(nSlot, &v), S_OK);
    EXPECT_EQ(v.AsInt(), 0);
  }
  EXPECT_EQ(pRight->GetGrid()->GetCards().size(), nCards) << "the last list stays bound";
}

// The list scrolls to the playing card only while the feed column's layout
// provider is bound: a release drops it, the next binding brings it back.
TEST_F(FeedRightList, ThePlayingCardIsScrolledToOnlyWithALayoutProvider) {
  ASSERT_TRUE(CreateFeed(PagedList(12, 1)));
  Pump();
  CNewFeedsRightMovieControls* pRight = m_feed->GetRightList();
  CComPtr<IPwScrollView> spView = Find<IPwScrollView>(L"RightMoviesScrollView");
  ASSERT_TRUE(spView);
  auto scrolledTo = [&](int nIndex) {
    pRight->ScrollToTop();
    pRight->SetPlayingIndex(nIndex);
    pRight->ScrollToPlayingCard();
    POINT pos{};
    spView->GetScrollPos(&pos);
    return pos.y;
  };
  ASSERT_GT(scrolledTo(11), 0);
  pRight->ResetCallbacks(nullptr, nullptr);
  EXPECT_EQ(scrolledTo(11), 0) << "released";
  ASSERT_TRUE(pRight->ResetChannelList(m_feed->GetData(), -1, &m_page, &m_panel, &m_provider, 6, FALSE));
  EXPECT_GT(scrolledTo(11), 0) << "bound again";
}

// A click anywhere in the column gives the right list's scroll view the
// focus, so the page keys reach it.
TEST_F(FeedRightList, AClickInTheColumnGivesTheRightListTheFocus) {
  ASSERT_TRUE(CreateFeed(PagedList(6, 1)));
  CComPtr<IPwControl> spView = Find<IPwControl>(L"RightMoviesScrollView");
  ASSERT_TRUE(spView);
  BOOL bFocused = TRUE;
  spView->GetFocused(&bFocused);
  EXPECT_FALSE(bFocused);
  lx::testing::Click(Find(L"BottomFrame"));
  spView->GetFocused(&bFocused);
  EXPECT_TRUE(bFocused);
}

// The page keys on the right list: Home goes back to its top, page down
// reaches its bottom, which asks for the next page.
TEST_F(FeedRightList, ThePageKeysMoveTheRightList) {
  ASSERT_TRUE(CreateFeed(PagedList(12, 3)));
  Pump();
  CComPtr<IPwScrollView> spView = Find<IPwScrollView>(L"RightMoviesScrollView");
  ASSERT_TRUE(spView);
  lx::testing::ScrollTo(spView, 300);
  POINT pos{};
  spView->GetScrollPos(&pos);
  ASSERT_GT(pos.y, 0);
  lx::testing::Key(spView, 0x24);
  spView->GetScrollPos(&pos);
  EXPECT_EQ(pos.y, 0) << "Home";
  const size_t n = PageRequests().size();
  lx::testing::Key(spView, 0x22);
  Pump();
  EXPECT_EQ(PageRequests().size(), n + 1) << "page down reaches the bottom of the list as it is";
}

// The wheel in the column of a right list whose cards fit its view reaches
// the bottom at once: after the last page the bottom is reported.
TEST_F(FeedRightList, AWheelOverARightListThatFitsItsViewReachesTheBottom) {
  ASSERT_TRUE(CreateFeed(PagedList(2, 1)));
  Pump();
  CNewFeedsRightMovieControls* pRight = m_feed->GetRightList();
  ASSERT_TRUE(pRight->IsLastPage());
  struct Case {
    const wchar_t* over;
    std::vector<std::wstring> reports;
  } cases[] = {{L"PlayerFrame", {L"触底"}}, {L"RightMoviesScrollView", {L"触底"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.over));
    lx::plat::ClearStatisticReports();
    lx::testing::Wheel(Find(c.over), -120);
    EXPECT_EQ(UserActions(), c.reports);
  }
}

// A right list too short for its scroll bar, with pages left (its pages
// answer with nothing): the wheel anywhere in the column asks for the next
// page.
TEST_F(FeedRightList, AWheelInTheColumnOfAShortRightListWithPagesLeftAsksTheNextPage) {
  lx::plat::SetControlListForcedResult(ControlList_NoData);
  ASSERT_TRUE(CreateFeed(PagedList(2, 3)));
  Pump();
  CNewFeedsRightMovieControls* pRight = m_feed->GetRightList();
  ASSERT_FALSE(pRight->IsLastPage());
  ASSERT_TRUE(pRight->IsListShorterThanView());
  ASSERT_FALSE(pRight->GetGrid()->GetCards().empty());
  IPwElement* pCard = pRight->GetGrid()->GetCards().begin()->second->GetRootByKind();
  struct Case {
    const char* name;
    IPwElement* over;
  } cases[] = {{"the player", Find(L"PlayerFrame")}, {"the list", Find(L"RightMoviesScrollView")}, {"a card", pCard}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.over);
    ASSERT_FALSE(pRight->IsLoading());
    lx::plat::SetControlListHoldAnswers(true);
    const size_t n = PageRequests().size();
    lx::testing::Wheel(c.over, -120);
    EXPECT_EQ(PageRequests().size(), n + 1);
    lx::plat::SetControlListHoldAnswers(false);
    lx::plat::ReleaseControlListAnswers();
    Pump();
  }
}

// Only the right list's scroll bar brings the cards up to date with the
// items the list holds now: the pointer moving over the column, also where
// the bar stands, does not; the bar's own end of a move does.
TEST_F(FeedRightList, OnlyTheScrollBarBringsTheCardsUpToDate) {
  ASSERT_TRUE(CreateFeed(PagedList(3, 0)));
  Pump();
  CNewFeedsRightMovieControls* pRight = m_feed->GetRightList();
  const size_t n = pRight->GetGrid()->GetCards().size();
  ASSERT_EQ(n, static_cast<size_t>(m_feed->GetItemCount()));
  CComPtr<IRkData> spItem;
  m_feed->GetData()->InsertChild(nullptr, -1, &spItem);
  spItem->SetString(L"vid", L"late");
  CComPtr<IPwScrollView> spView = Find<IPwScrollView>(L"RightMoviesScrollView");
  CComPtr<IPwScrollBar> spBar;
  ASSERT_TRUE(spView && SUCCEEDED(spView->GetScrollBar(&spBar)) && spBar);
  RECT rc{};
  static_cast<IPwElement*>(spBar.p)->GetWindowRect(&rc);
  const POINT ptBar{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  struct Case {
    const char* name;
    std::function<void()> act;
    size_t cards;
  } cases[] = {
      {"the pointer over the player", [&] { lx::testing::Hover(Find(L"PlayerFrame")); }, n},
      {"the pointer over the right list", [&] { lx::testing::Hover(spView); }, n},
      {"the pointer at the bar's rectangle", [&] { lx::testing::HoverAt(m_feed->GetElement(), ptBar); }, n},
      {"the bar's end of a move", [&] {
         if (CComQIPtr<IPwEventSupporter> sp{spBar.p}) sp->FireEvent(PwEvent::ScrollBarEnd, nullptr);
       }, n + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_EQ(pRight->GetGrid()->GetCards().size(), c.cards);
  }
}

// The grid sits in the scroll panel itself. Asked about their visible
// area, the cards in the right list's view raise their pictures still on
// the way and the cards below it lower theirs.
TEST_F(FeedRightList, CardsInTheViewRaiseTheirPicturesAndTheOthersLowerThem) {
  const std::filesystem::path dir = lx::testing::UniqueTempPath("right_pictures");
  std::filesystem::create_directories(dir);
  lx::plat::ResetPictureService();
  lx::plat::SetPictureFolder(lx::Utf8ToWide(dir.string()));
  business::SetCommonInfo(L"new_pic_hz", L"new_pic_hz");
  const int kItems = 10;
  CComPtr<IRkData> spList = PagedList(kItems, 0);
  std::vector<std::wstring> urls;
  for (int i = 0; i < kItems; ++i) {
    const std::string file = "p" + std::to_string(i) + ".png";
    std::ofstream(dir / file) << "picture";
    urls.push_back(L"https://pic.lumenfold.test/" + lx::Utf8ToWide(file));
    lx::plat::SetPictureDelay(urls.back(), 60000);
    CComPtr<IRkData> spItem;
    spList->GetChildAt(i, &spItem);
    spItem->SetString(L"new_pic_hz", urls.back().c_str());
  }
  ASSERT_TRUE(CreateFeed(spList));
  lx::plat::PwLayoutNow();
  CNewFeedsRightMovieControls* pRight = m_feed->GetRightList();
  CFilterMoviesControls* pGrid = pRight->GetGrid();
  CComPtr<IPwElement> spGridParent;
  pGrid->GetElement()->GetParent(&spGridParent);
  EXPECT_EQ(spGridParent, Find(L"RightMoviesScrollPanel"));
  ASSERT_EQ(pGrid->GetCards().size(), static_cast<size_t>(kItems));
  for (const auto& [i, card] : pGrid->GetCards()) card->ReloadImage();
  lx::plat::SetPictureRequestRecording(false);
  lx::plat::SetPictureRequestRecording(true);
  pRight->UpdateCardsVisibleArea();
  std::map<std::wstring, std::vector<long>> levels;
  for (const auto& [url, level] : lx::plat::PicturePriorityChanges()) {
    for (const std::wstring& u : urls)
      if (url.rfind(u, 0) == 0) levels[u].push_back(level);
  }
  // Where each card stands against the view, read from the elements.
  const RECT rcView = GetPwElementRect(Find(L"RightMoviesScrollView"), RECT{}).rc;
  int nIn = 0, nOut = 0;
  for (const auto& [i, card] : pGrid->GetCards()) {
    const RECT rc = GetPwElementRect(card->GetRootByKind(), RECT{}).rc;
    const bool bIn = rc.bottom > rcView.top && rc.top < rcView.bottom;
    (bIn ? nIn : nOut)++;
    EXPECT_EQ(levels[urls[i]], std::vector<long>{bIn ? 0L : 2L}) << i;
  }
  EXPECT_GT(nIn, 0);
  EXPECT_GT(nOut, 0);
  lx::plat::ResetPictureService();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// The list's cards stay with the feed column when its column recycles (a
// page hidden); cards given back otherwise come back with the page's next
// card pass, for the same items in the same places, the playing one marked.
TEST_F(FeedRightList, ThePagesCardPassGivesTheListBackItsCards) {
  ASSERT_TRUE(CreateFeed(PagedList(6, 1)));
  m_feed->OnSwitchChannelPage(TRUE);
  Wait(10);
  m_feed->PlayItemAt(2, 1);
  CFilterMoviesControls* pGrid = m_feed->GetRightList()->GetGrid();
  ASSERT_NE(pGrid, nullptr);
  auto shown = [pGrid] {
    std::vector<std::pair<IRkData*, std::wstring>> cards;
    for (const auto& [i, card] : pGrid->GetCards())
      cards.emplace_back(card ? card->GetItem() : nullptr, card ? ImageOf(card->GetElement(CE_imageBGPoster)) : L"");
    return cards;
  };
  const auto before = shown();
  ASSERT_GE(before.size(), 6u);
  ASSERT_EQ(before[2].second, L"@lumenkitres:videostorepanel\\newFeeds\\playingFrame.svg");
  EXPECT_FALSE(m_feed->RecyclesWithColumn()) << "the column's recycle leaves the list";
  struct Case {
    const char* name;
    BOOL bVisible, bForce, bIgnoreVisibility;
    int nExtra;
  };
  const Case cases[] = {
      {"the page shown again", TRUE, TRUE, TRUE, 0},
      {"a scroll of the page", TRUE, FALSE, FALSE, 0},
      {"a scroll of the page, list flag set", TRUE, FALSE, FALSE, 1},
      {"the column out of the page's view", FALSE, FALSE, FALSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_feed->GetRightList()->RecycleMovieTemplate();
    ASSERT_TRUE(pGrid->GetCards().empty());
    m_feed->ResetCards(c.bVisible, c.bForce, c.bIgnoreVisibility, c.nExtra);
    EXPECT_EQ(shown(), before);
  }
}

// As a column content the list gives its cards back through the recycle
// hook and leaves taking them again to the grid's own card pass; the cards
// ask the list itself, not the column's provider, their layout questions.
TEST_F(FeedRightList, TheRecycleHooksOnlyGiveCardsBackAndTheCardsAskTheListItself) {
  ASSERT_TRUE(CreateFeed(PagedList(6, 1)));
  m_feed->OnSwitchChannelPage(TRUE);
  Wait(10);
  CNewFeedsRightMovieControls* pRight = m_feed->GetRightList();
  CFilterMoviesControls* pGrid = pRight->GetGrid();
  ASSERT_NE(pGrid, nullptr);
  const size_t nCards = pGrid->GetCards().size();
  ASSERT_GE(nCards, 6u);
  ScrollingOptimizeObject* pHooks = pRight;
  EXPECT_EQ(pHooks->ResetMovieTemplate(TRUE, TRUE, TRUE, 0), 0) << "the list has nothing to say";
  EXPECT_EQ(pGrid->GetCards().size(), nCards);
  pHooks->RecycleMovieTemplate();
  EXPECT_TRUE(pGrid->GetCards().empty());
  pHooks->ResetMovieTemplate(TRUE, TRUE, TRUE, 0);
  EXPECT_TRUE(pGrid->GetCards().empty()) << "taking cards again is the grid's card pass";
  m_feed->ResetCards(TRUE, TRUE, TRUE, 0);
  EXPECT_EQ(pGrid->GetCards().size(), nCards);

  IMovieTemplateCallback* pAsked = pRight;
  const RECT rcPanel = pAsked->GetScrollPanelRect();
  EXPECT_GT(rcPanel.bottom - rcPanel.top, 0);
  EXPECT_EQ(rcPanel, pRight->GetScrollPanelRect());
  EXPECT_EQ(pAsked->GetScrollViewRect(), RECT{});
  EXPECT_FALSE(pAsked->IsElementInVisibleArea(pGrid->GetCards().begin()->second->GetElement(CE_imageBGPoster)));
  EXPECT_EQ(pAsked->GetReservedValue1(), 0);
  EXPECT_EQ(pAsked->GetReservedValue2(), 0);
  EXPECT_EQ(pAsked->GetMovieTemplateManager().lock(), CMovieTemplateManager::GetInstance());
}

TEST_F(FeedRightList, AnAnswerCountsOnlyForItsRequestAndAWaitEndsAfterTheDeadline) {
  lx::plat::SetControlListHoldAnswers(true);
  ASSERT_TRUE(CreateFeed(PagedList(2, 3)));
  CNewFeedsRightMovieControls* pRight = m_feed->GetRightList();
  ASSERT_TRUE(pRight->IsLoading());
  // An answer of another request is dropped.
  pRight->OnRequestFinish(2, 0, TRUE, CComBSTR(kControlListRequest), 999, 0);
  EXPECT_TRUE(pRight->IsLoading());
  // No answer: the wait ends and the next trigger asks again.
  Wait(CNewFeedsRightMovieControls::kPageRequestDeadlineMs + 10);
  EXPECT_FALSE(pRight->IsLoading());
  pRight->RequestNextPage();
  EXPECT_EQ(PageRequests().size(), 2u);
  // The late answer of the first request finds no request of its own.
  lx::plat::SetControlListHoldAnswers(false);
  EXPECT_EQ(lx::plat::ReleaseControlListAnswers(), 2);
  Pump();
  EXPECT_FALSE(pRight->IsLastPage());
}

// A feedback reply is known by its request name, the last text of the
// answer; the context text names nothing.
TEST_F(FeedRightList, AFeedbackReplyIsKnownByItsRequestNameAndLeavesTheWait) {
  lx::plat::SetControlListHoldAnswers(true);
  struct Case {
    const char* name;
    const wchar_t* context;
    const wchar_t* requestName;
    bool feedback;
  } cases[] = {
      {"named feedback", nullptr, kFeedbackActionRequest, true},
      {"another name", nullptr, L"kbo.FeedbackActionRequestX", false},
      {"the name as context only", kFeedbackActionRequest, L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_feed) m_feed->Destroy();
    ASSERT_TRUE(CreateFeed(PagedList(2, 3)));
    CNewFeedsRightMovieControls* pRight = m_feed->GetRightList();
    ASSERT_TRUE(pRight->IsLoading());
    ASSERT_FALSE(PageRequests().empty());
    // The reply carries the id of the request in flight and no next page.
    CComBSTR context(c.context), requestName(c.requestName);
    pRight->OnRequestFinish(2, 0, FALSE, context, PageRequests().back().lRequestId, requestName);
    // A page answer ends the wait and, with no next page, the paging.
    EXPECT_EQ(pRight->IsLastPage(), !c.feedback);
    if (c.feedback) { EXPECT_TRUE(pRight->IsLoading()); }
  }
  // The held answers go to a column that is gone.
  m_feed->Destroy();
  lx::plat::SetControlListHoldAnswers(false);
  lx::plat::ReleaseControlListAnswers();
  Pump();
}

TEST_F(FeedRightList, TheMilestoneInsertsOneItemAfterThePlayingCardOncePerItem) {
  ASSERT_TRUE(CreateFeed(PagedList(12, 1)));
  Pump();
  m_feed->OnSwitchChannelPage(TRUE);
  Wait(10);
  const int nBefore = m_feed->GetItemCount();
  m_feed->OnPlayProgressMilestone(0);
  m_feed->OnPlayProgressMilestone(0);  // the same item again
  Pump();
  ASSERT_EQ(InsertRequests().size(), 1u);
  EXPECT_EQ(InsertRequests()[0].extra, L"v0");
  EXPECT_EQ(InsertRequests()[0].query, L"vid=v0");
  EXPECT_EQ(InsertRequests()[0].lTail, 0);
  EXPECT_EQ(m_feed->GetItemCount(), nBefore + 1);
  EXPECT_EQ(FeedColumnFixture::Vids()[1], L"ins0");
  // The card of the new item stands second.
  const auto& cards = m_feed->GetRightList()->GetGrid()->GetCards();
  ASSERT_TRUE(cards.count(1));
  // The next item asks once more.
  m_feed->OnPlayerNextClick(1);
  m_feed->OnPlayProgressMilestone(1);
  Pump();
  EXPECT_EQ(InsertRequests().size(), 2u);
}

// Any answer ends the insert's wait and is its answer (the model answers
// each request once); nothing times out, so no second request goes while
// the first waits.
TEST_F(FeedRightList, TheInsertWaitsForItsAnswerAndTakesItWhateverItsRequestId) {
  ASSERT_TRUE(CreateFeed(PagedList(12, 1)));
  Pump();
  m_feed->OnSwitchChannelPage(TRUE);
  Wait(10);
  const int nBefore = m_feed->GetItemCount();
  lx::plat::SetControlListStaleAnswers(true);
  lx::plat::SetControlListHoldAnswers(true);
  m_feed->OnPlayProgressMilestone(0);
  Pump();
  Wait(60000);
  m_feed->OnPlayProgressMilestone(1);
  Pump();
  EXPECT_EQ(InsertRequests().size(), 1u) << "still waiting";
  lx::plat::SetControlListHoldAnswers(false);
  lx::plat::ReleaseControlListAnswers();
  Pump();
  lx::plat::SetControlListStaleAnswers(false);
  EXPECT_EQ(m_feed->GetItemCount(), nBefore + 1);
  EXPECT_EQ(FeedColumnFixture::Vids()[1], L"ins0");
}

// No further pages here: the list keeps what it had.
TEST_F(FeedRightList, DismissalsGoAtOnceAndTheirFeedbackTogether3sAfterTheLast) {
  ASSERT_TRUE(CreateFeed(PagedList(12, 0)));
  Pump();
  IRkData* pList = m_feed->GetData();
  for (int i = 0; i < pList->GetChildCount(); ++i) {
    CComPtr<IRkData> sp;
    pList->GetChildAt(i, &sp);
    if (i == 3) continue;  // no tag: removed, no feedback
    sp->SetString(L"tag_id", (L"t" + std::to_wstring(i)).c_str());
    sp->SetString(L"tag_type", L"1");
    sp->SetString(L"ztid", (L"z" + std::to_wstring(i)).c_str());
  }
  CNewFeedsRightMovieControls* pRight = m_feed->GetRightList();
  const int nBefore = m_feed->GetItemCount();
  m_feed->OnNoInterestItem(1);  // v1
  Wait(2000);
  m_feed->OnNoInterestItem(2);  // v3, untagged
  m_feed->OnNoInterestItem(4);  // v6
  EXPECT_EQ(m_feed->GetItemCount(), nBefore - 3);
  EXPECT_EQ(FeedColumnFixture::Vids()[1], L"v2");
  EXPECT_EQ(FeedColumnFixture::Vids()[2], L"v4");
  Wait(2500);
  EXPECT_TRUE(lx::plat::FeedbackRequests().empty()) << "the last click restarted the delay";
  Wait(600);
  const auto sent = lx::plat::FeedbackRequests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].ids, L"1|t1|v1");
  EXPECT_EQ(sent[0].extra, L"z1");
  EXPECT_EQ(sent[1].ids, L"1|t6|v6");
  EXPECT_EQ(pRight->GetQueuedFeedback(), 0u);
}

// The dismissal is raised as the list's event: every subscriber hears the
// list and the vid, in click order; a temporary head item raises nothing.
TEST_F(FeedRightList, ADismissalIsRaisedToEverySubscriberWithTheListAndTheVid) {
  ASSERT_TRUE(CreateFeed(PagedList(12, 0)));
  Pump();
  CNewFeedsRightMovieControls* pRight = m_feed->GetRightList();
  NoInterestEventHandler* pEvent = pRight->NoInterestEvent();
  ASSERT_NE(pEvent, nullptr);
  EXPECT_EQ(pEvent->GetCount(), 1u) << "the feed column listens";
  struct Key : IUnknownEventImpl<IEventListener> {} key;
  std::vector<std::wstring> heard;
  pEvent->Subscribe(&key, [&](IEventSender* pSender, NoInterestEventArgs* pArgs) {
    EXPECT_EQ(pSender, static_cast<IEventSender*>(pRight));
    heard.push_back(pArgs && pArgs->bstrVid.m_str ? pArgs->bstrVid.m_str : L"<none>");
  });
  CComPtr<IRkData> spHead;
  m_feed->GetData()->GetChildAt(0, &spHead);
  spHead->SetInt(L"IsTemporaryData", 1);
  m_feed->OnNoInterestItem(0);  // temporary: removed, not raised
  m_feed->OnNoInterestItem(1);  // v2
  m_feed->OnNoInterestItem(0);  // v1
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"v2", L"v1"}));
  pEvent->EraseListener(&key);
  EXPECT_EQ(pEvent->GetCount(), 1u);
}

}  // namespace
}  // namespace lx::testing
