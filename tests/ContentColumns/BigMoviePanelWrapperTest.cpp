// The big poster beside a grid: its card is built only while the column is
// in view, kept across leaving, given back on recycle and taken again by
// the item's hash; a new item rebinds it; without provider or pool it says so.
#include "ContentColumns/BigMoviePanelWrapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "basalt/UiLoop.h"
#include "basalt/testing/TempPath.h"
#include "com/Text.h"
#include "dromel/PictureService.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/CardTestSupport.h"
#include "PosterCards/MovieTemplate.h"

using lx::testing::ChildCount;
using lx::testing::FakeColumnProvider;
using lx::testing::MakeItem;

namespace {

// Each test drives one wrapper through this fixture. The provider decides whether a card is built
// at creation, so a test that wants a card straight from Make sets m_provider.m_bVisible to TRUE
// first.
class BigMoviePanelWrapperTest : public lx::testing::CardFixture {
 protected:
  // The order runs from user to used: the wrapper lets go of its card and frame first, then the
  // pool goes, then the base fixture ends. The null check is needed because several tests have
  // already destroyed and reset the wrapper themselves.
  void TearDown() override {
    if (m_wrapper) m_wrapper->Destroy();
    m_wrapper.reset();
    m_provider.m_spPool.reset();
    CardFixture::TearDown();
  }
  // Replaces any earlier wrapper without calling Destroy on it, so a test that calls Make again
  // destroys the old one first. It returns void because ASSERT_EQ needs that, and a failed
  // assertion leaves only this helper, not the calling test.
  void Make(IRkData* pItem, int nKind = 3, IColumnPanelInformationProvider* pProvider = nullptr) {
    m_wrapper = std::make_unique<CBigMoviePanelWrapper>();
    // Set before Create, because with the column in view Create already builds the card, and that
    // card should carry the tag.
    m_wrapper->SetStag(L"tv.big");
    ASSERT_EQ(m_wrapper->Create(m_parent, pItem, nKind, &m_page, &m_column, pProvider ? pProvider : &m_provider, 1,
                                -1, -1),
              TRUE);
  }
  // Counts the elements in the wrapper's own frame, not in m_parent. It needs a live frame, so
  // call it only between Create and Destroy.
  LONG FrameChildren() const {
    LONG n = 0;
    m_wrapper->GetElement()->GetChildCount(&n);
    return n;
  }
  FakeColumnProvider m_provider{FALSE};
  // Declared after m_provider and so destructed before it, which keeps the provider alive for as
  // long as a wrapper may point to it.
  std::unique_ptr<CBigMoviePanelWrapper> m_wrapper;
};

TEST_F(BigMoviePanelWrapperTest, BuiltBelowTheVisibleAreaTheFrameWaitsForTheFirstEntry) {
  CComPtr<IRkData> item = MakeItem(L"c1");
  Make(item);
  ASSERT_TRUE(m_wrapper->GetElement());
  CComBSTR anchor;
  m_wrapper->GetElement()->GetAnchor(&anchor);
  EXPECT_EQ(anchor.str(), L"TOPLEFT");
  EXPECT_FALSE(m_wrapper->GetMovieTemplate()) << "nothing fetched or made out of view";
  EXPECT_EQ(m_provider.m_spPool->GetFetchCount(), 0u);
  // The first argument tells entry (TRUE) from leaving (FALSE). Create built nothing here, so this
  // call has to make the card.
  m_wrapper->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  auto card = m_wrapper->GetMovieTemplate();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->GetTemplateType(), 3);
  EXPECT_EQ(card->GetItem(), item.p);
  EXPECT_EQ(card->GetStag(), L"tv.big") << "the big card carries the column's tag";
  EXPECT_EQ(FrameChildren(), 1);
  // Taken after the first entry, so the check below measures only what the second entry adds and
  // does not depend on how many fetches the first one needed.
  const UINT nFetches = m_provider.m_spPool->GetFetchCount();
  m_wrapper->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  EXPECT_EQ(m_provider.m_spPool->GetFetchCount(), nFetches) << "a second entry does nothing";
  EXPECT_EQ(m_wrapper->GetMovieTemplate(), card);
}

TEST_F(BigMoviePanelWrapperTest, LeavingKeepsTheCardRecycleGivesItBackAndTheSameItemTakesItAgain) {
  m_provider.m_bVisible = TRUE;
  CComPtr<IRkData> item = MakeItem(L"c1");
  Make(item, 4);
  auto card = m_wrapper->GetMovieTemplate();
  ASSERT_TRUE(card) << "in view at creation";
  m_wrapper->ResetMovieTemplate(FALSE, FALSE, FALSE, 0);
  EXPECT_EQ(m_wrapper->GetMovieTemplate(), card) << "leaving does not give the card back";
  m_wrapper->RecycleMovieTemplate();
  EXPECT_FALSE(m_wrapper->GetMovieTemplate());
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(4), 1u);
  // Read after the recycle so that only the taking back is counted. The pooled count for kind 4
  // goes from 1 to 0 while the hash matches rise by exactly one, which shows the card came from
  // the pool and was not made anew.
  const UINT nMatches = m_provider.m_spPool->GetMatchHashCount();
  m_wrapper->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  EXPECT_EQ(m_wrapper->GetMovieTemplate(), card) << "the pooled card of the same item";
  EXPECT_EQ(m_provider.m_spPool->GetMatchHashCount(), nMatches + 1);
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(4), 0u);
  EXPECT_EQ(card->GetItem(), item.p);
  EXPECT_FALSE(card->IsHidden());
  EXPECT_EQ(FrameChildren(), 1) << "back in the wrapper's frame";
}

TEST_F(BigMoviePanelWrapperTest, ANewItemRebindsTheCardAndReleaseAndRebindPassTheNewCallbacks) {
  m_provider.m_bVisible = TRUE;
  CComPtr<IRkData> first = MakeItem(L"c1"), second = MakeItem(L"c2");
  Make(first, 9);
  auto card = m_wrapper->GetMovieTemplate();
  ASSERT_TRUE(card);
  // Clears the callbacks given at creation, so the page ID checked at the end can only come from
  // the page passed to ResetChannelList.
  m_wrapper->SetCallbacks(nullptr, nullptr, nullptr);
  lx::testing::FakePageCallBack other(L"movie");
  ASSERT_EQ(m_wrapper->ResetChannelList(second, -1, -1, &other, &m_column, &m_provider), TRUE);
  // The same pointer with another item: the card was rebound in place, not exchanged for a second
  // one.
  EXPECT_EQ(m_wrapper->GetMovieTemplate(), card);
  EXPECT_EQ(card->GetItem(), second.p);
  EXPECT_EQ(card->GetChannelPageID(), L"movie") << "the page given with the rebind";
}

TEST_F(BigMoviePanelWrapperTest, WithoutProviderNothingIsBuiltAndWithoutPoolTheCardIsMadeAndKept) {
  m_wrapper = std::make_unique<CBigMoviePanelWrapper>();
  // Create still succeeds without a provider. The lack of one shows only when a card is asked for,
  // and even a forced entry then builds nothing and logs the reason.
  ASSERT_EQ(m_wrapper->Create(m_parent, MakeItem(L"c1"), 3, &m_page, &m_column, nullptr, 1, -1, -1), TRUE);
  m_wrapper->ResetMovieTemplate(TRUE, TRUE, TRUE);
  EXPECT_FALSE(m_wrapper->GetMovieTemplate());
  EXPECT_TRUE(m_log.Contains(L"[CBigMoviePanelWrapper::ResetMovieTemplate]m_pColumnPanelInfomationProvider is nullptr"));
  // Make below puts a new wrapper in the same member, so this one is destroyed first.
  m_wrapper->Destroy();

  FakeColumnProvider noPool{FALSE};
  noPool.m_spPool.reset();
  noPool.m_bVisible = TRUE;
  Make(MakeItem(L"c2"), 11, &noPool);
  auto card = m_wrapper->GetMovieTemplate();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->GetTemplateType(), 11);
  EXPECT_TRUE(m_log.Contains(L"[CBigMoviePanelWrapper::ResetMovieTemplateInternal]spManager is nullptr"));
  m_wrapper->RecycleMovieTemplate();
  EXPECT_EQ(m_wrapper->GetMovieTemplate(), card) << "nowhere to give it back: kept";
  // noPool is a local and is gone before TearDown runs, so the wrapper that points to it must be
  // destroyed here, inside the test.
  m_wrapper->Destroy();
  m_wrapper.reset();
}

TEST_F(BigMoviePanelWrapperTest, ShowHidesTheFrameAndTheTagReachesALaterCardAndTheCurrentOne) {
  Make(MakeItem(L"c1"), 15);
  // The column is out of view, so there is no card yet: hiding and showing act on the frame alone.
  m_wrapper->Show(FALSE);
  BOOL bHidden = FALSE;
  m_wrapper->GetElement()->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
  m_wrapper->Show(TRUE);
  m_wrapper->GetElement()->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
  // Replaces the tag that Make set while no card exists, so the wrapper has to remember it and
  // hand it to the card built on the next entry.
  m_wrapper->SetStag(L"tv.second");
  m_wrapper->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  auto card = m_wrapper->GetMovieTemplate();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->GetStag(), L"tv.second");
  m_wrapper->SetStag(L"tv.third");
  EXPECT_EQ(card->GetStag(), L"tv.third") << "a current card takes the tag at once, without a rebind";
}

// A slot as set, -1 when it was never set.
LONG SlotOf(IPwElement* p, LONG nSlot) {
  // A null element also gives -1. Callers can thus tell a slot that was never touched (-1) from
  // one that was written with 0.
  PwSlotValue v;
  return p && p->GetSlot(nSlot, &v) == S_OK ? v.AsInt() : -1;
}

TEST_F(BigMoviePanelWrapperTest, TheFrameIsBuiltInALayoutBracketAndAsksItsParentForALayout) {
  for (const bool bParent : {true, false}) {
    SCOPED_TRACE(bParent);
    // A fresh panel in each pass, instead of m_parent, so that its slots start unset. In the pass
    // without a parent the panel is made but not handed to Create, and its slots must still read
    // -1 afterwards.
    CComPtr<IPwElement> parent;
    Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &parent);
    parent->Create(m_parent, nullptr);
    m_wrapper = std::make_unique<CBigMoviePanelWrapper>();
    ASSERT_EQ(m_wrapper->Create(bParent ? parent.p : nullptr, MakeItem(L"c1"), 3, &m_page, &m_column, &m_provider,
                                1, -1, -1),
              TRUE);
    IPwElement* frame = m_wrapper->GetElement();
    ASSERT_TRUE(frame);
    EXPECT_EQ(SlotOf(frame, PwSlot::PropertyBracket172), 0) << "the frame's bracket is closed";
    EXPECT_EQ(SlotOf(frame, PwSlot::FrameSlot198), 0);
    EXPECT_EQ(SlotOf(frame, PwSlot::AutoWidth), 1);
    EXPECT_EQ(SlotOf(frame, PwSlot::AutoHeight), 1);
    EXPECT_EQ(SlotOf(parent, PwSlot::PropertyBracket172), bParent ? 0 : -1);
    EXPECT_EQ(SlotOf(parent, PwSlot::FrameSlot198), bParent ? 0 : -1) << "a layout asked of the parent";
    m_wrapper->Destroy();
    m_wrapper.reset();
    parent->Destroy();
  }
}

TEST_F(BigMoviePanelWrapperTest, TheParentIsAskedForALayoutOnlyWhenTheCardInViewChangesOrIsForced) {
  CComPtr<IRkData> first = MakeItem(L"c1"), second = MakeItem(L"c2");
  // One row of the table: the visibility set before creation, the action on the finished wrapper,
  // and whether that action should ask the parent for a layout.
  struct Case {
    const char* name;
    BOOL bVisible;
    std::function<void(CBigMoviePanelWrapper&)> act;
    bool asked;
  };
  const Case cases[] = {
      {"a new item in view", TRUE,
       [&](CBigMoviePanelWrapper& w) { w.ResetChannelList(second, -1, -1, &m_page, &m_column, &m_provider); },
       true},
      {"a new item out of view", FALSE,
       [&](CBigMoviePanelWrapper& w) { w.ResetChannelList(second, -1, -1, &m_page, &m_column, &m_provider); },
       false},
      {"the same card again", TRUE, [](CBigMoviePanelWrapper& w) { w.ResetMovieTemplate(FALSE, FALSE, FALSE); },
       false},
      {"forced", TRUE, [](CBigMoviePanelWrapper& w) { w.ResetMovieTemplate(FALSE, TRUE, FALSE); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_provider.m_bVisible = c.bVisible;
    Make(first);
    // A marker put in after Make, since creation may itself write this slot. A layout request
    // writes 0 over it: the forced case ends at 0, while the same card again leaves the 7
    // standing.
    m_parent->SetSlot(PwSlot::FrameSlot198, PwSlotValue::MakeInt(7));
    c.act(*m_wrapper);
    EXPECT_EQ(SlotOf(m_parent, PwSlot::FrameSlot198), c.asked ? 0 : 7);
    m_wrapper->Destroy();
    m_wrapper.reset();
  }
}

// The poster stands on its column's first page only.
TEST_F(BigMoviePanelWrapperTest, TheColumnsFirstPageShowsIt) {
  Make(MakeItem(L"c1"), 15);
  CColumnContentFrame* const pFrame = m_wrapper.get();
  // Starts and ends with FALSE so that both changes are covered, from hidden to shown and back.
  for (const BOOL bFirst : {FALSE, TRUE, FALSE}) {
    pFrame->ShowColumnFirstPage(bFirst);
    // Neither TRUE nor FALSE, so a GetHidden that wrote nothing would fail the comparison in each
    // pass.
    BOOL bHidden = 2;
    m_wrapper->GetElement()->GetHidden(&bHidden);
    EXPECT_EQ(bHidden, !bFirst);
  }
}

// The big card takes its poster only while its column answers that it is in
// view: a poster that arrives while the column is out of view waits in the
// item, and the card puts it up when the column comes back into view.
TEST_F(BigMoviePanelWrapperTest, APosterThatArrivesOutOfViewWaitsUntilTheColumnIsBackInView) {
  const std::filesystem::path dir = lx::testing::UniqueTempPath("big_card_pictures");
  std::filesystem::create_directories(dir);
  const int kinds[] = {3, 4, 9, 11, 15};
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the picture service looks for them. Kind 3 gets p3.png, the same name its picture
  // address ends in below.
  for (int nKind : kinds) std::ofstream(dir / ("p" + std::to_string(nKind) + ".png")) << "picture";
  lx::plat::SetPictureFolder(lx::Utf8ToWide(dir.string()));
  lx::testing::UseItemKeysAsCommonInfo({L"cid", L"vid"});
  // Two separate answers about visibility are at work: the provider's lets the card be built at
  // creation, while m_column.panelInView decides whether an arrived poster is put up. Only the
  // second one is FALSE at first.
  m_provider.m_bVisible = TRUE;
  for (int nKind : kinds) {
    SCOPED_TRACE(testing::Message() << "kind " << nKind);
    CComPtr<IRkData> item = MakeItem(L"c1");
    // A picture the service has not fetched yet: its answer comes later.
    const std::wstring url = L"https://pic.test/p" + std::to_wstring(nKind) + L".png";
    // Both keys get the same address, so the result does not depend on which of the two a kind of
    // card reads.
    for (const wchar_t* key : {L"new_pic_hz", L"new_pic_vt"}) item->SetString(key, url.c_str());
    m_column.panelInView = FALSE;
    // The log is shared by the passes. Without clearing it, the message from an earlier kind would
    // satisfy the check for this one.
    m_log.Clear();
    Make(item, nKind);
    auto card = m_wrapper->GetMovieTemplate();
    ASSERT_TRUE(card);
    // Runs the pending picture answer to its end, so the checks below see a poster that has
    // arrived but was held back, not one still on its way.
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    CComBSTR bstrPath;
    item->GetString(L"ImagePath", &bstrPath);
    EXPECT_FALSE(bstrPath.IsEmpty()) << "the poster arrived";
    EXPECT_FALSE(card->IsShownImageCurrent()) << "not put up out of view";
    EXPECT_TRUE(m_log.Contains(L"GetRecycleMode has been set. but m_pColumnCallBack && "
                               L"m_pColumnCallBack->QueryColumnPanelIsInVisibleArea() return FALSE"));
    m_column.panelInView = TRUE;
    // Leaving comes first so that the next call counts as a real entry: an entry repeated without
    // leaving does nothing.
    m_wrapper->ResetMovieTemplate(FALSE, FALSE, FALSE, 0);
    m_wrapper->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(m_wrapper->GetMovieTemplate(), card);
    EXPECT_TRUE(card->IsShownImageCurrent()) << "put up once back in view";
    m_wrapper->Destroy();
    m_wrapper.reset();
  }
  lx::plat::SetPictureFolder(L"");
  std::error_code ec;
  // The overload with an error code does not throw, so a folder that cannot be removed does not
  // fail the test.
  std::filesystem::remove_all(dir, ec);
}

}  // namespace

namespace {

// A wrapper gone releases its card without giving it back to the pool, and
// only releases its frame: the frame stays in the parent, which the column
// removes with its whole tree. Nobody keeps the card: it goes.
TEST_F(BigMoviePanelWrapperTest, DestroyReleasesTheCardWithoutGivingItBackAndLeavesTheFrameInItsParent) {
  // The parent may already have children, so the frames are counted from this baseline.
  LONG nBefore = 0;
  m_parent->GetChildCount(&nBefore);
  m_provider.m_bVisible = TRUE;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Make(MakeItem(L"c1"));
    // Held weakly, because a shared pointer here would itself keep the card alive and the expiry
    // check could not pass.
    std::weak_ptr<CMovieTemplate> wpCard = m_wrapper->GetMovieTemplate();
    ASSERT_FALSE(wpCard.expired());
    // A reference of the test's own, so the frame can still be asked for its parent after the
    // wrapper has released it.
    CComPtr<IPwElement> spFrame = m_wrapper->GetElement();
    ASSERT_TRUE(spFrame);
    const std::size_t nPooled = m_provider.m_spPool->GetPooledCount(3);
    m_wrapper->Destroy();
    EXPECT_FALSE(m_wrapper->GetElement()) << "released";
    EXPECT_FALSE(m_wrapper->GetMovieTemplate());
    m_wrapper.reset();
    EXPECT_EQ(m_provider.m_spPool->GetPooledCount(3), nPooled) << "not given back";
    EXPECT_TRUE(wpCard.expired()) << "released, not kept alive";
    LONG nAfter = 0;
    m_parent->GetChildCount(&nAfter);
    // Each pass leaves one more frame behind: nBefore + 1 after the first, nBefore + 3 after the
    // third.
    EXPECT_EQ(nAfter, nBefore + i + 1) << "the frame stays in its parent";
    CComPtr<IPwElement> spFrameParent;
    spFrame->GetParent(&spFrameParent);
    EXPECT_EQ(spFrameParent.p, m_parent.p);
  }
}

}  // namespace
