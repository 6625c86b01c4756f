// The row of an opened album: its loaded videos at once or its first page
// asked, the numbering of the video cards, the pages asked as the row
// moves (each once), the next button while more exists, the failed state
// and its reload, stale answers, the layout and the expander's looks.
#include "ContentColumns/AlbumControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "lumenkit/KboAlbumListModel.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "PosterCards/CardRecorders.h"
#include "PosterCards/MovieTemplate.h"

using lx::testing::MakeItem;

namespace {

// Stands in for the column the row reports to. It answers the expanded question from a flag the
// test sets and records what the row tells it, so a test can check both that a call came and that
// none did.
class AlbumRowColumn : public lx::testing::FakeColumnCallBack {
 public:
  BOOL IsAlbumExpanded() override { return m_bExpanded; }
  // The tests expect 0 here for a page that arrived and AlbumList_NoData for a failed one.
  void OnAlbumDataFinish(int n) override { m_finished.push_back(n); }
  void EnableTitleNextPageButton(BOOL b) override { m_nNextEnabled = b ? 1 : 0; }
  BOOL m_bExpanded = TRUE;
  std::vector<int> m_finished;
  // Starts at -1 so that "never told" differs from 0 (disabled) and 1 (enabled).
  int m_nNextEnabled = -1;
};

class AlbumRowPage : public lx::testing::FakePageCallBack {
 public:
  AlbumRowPage() : FakePageCallBack(L"choice") {}
  void ReloadColumnByIndex(int n) override { m_reloads.push_back(n); }
  std::vector<int> m_reloads;
};

// Builds the catalog text for n videos. Videos(2) gives {"videos": [{"cid": "v0"},{"cid": "v1"}]},
// so the ids count from 0 while the card numbers count from 01.
std::string Videos(int n) {
  std::string s = "{\"videos\": [";
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + "{\"cid\": \"v" + std::to_string(i) + "\"}";
  return s + "]}";
}

// A null element reads as not hidden, so a test expecting "shown" has to assert the pointer first
// or it would pass on a missing element.
bool HiddenOf(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetHidden(&b);
  return b != FALSE;
}

// Holds one row together with everything it points at: the mask, the tab of three album records,
// and the column and page callbacks. The usual course of a test is catalog, MakeRow, Open, then
// Deliver.
class AlbumControlsTest : public lx::testing::CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    Util::Pw::CreateObject(__uuidof(IPwImageStatic), __uuidof(IPwImageStatic), &m_spMask);
    m_spMask->Create(m_parent, nullptr);
    Util::Data::CreateRkData(&m_spTab);
    for (int i = 0; i < 3; ++i) m_spTab->AppendChild(MakeItem((L"album" + std::to_wstring(i)).c_str()));
  }
  void TearDown() override {
    // The row goes first because it was given the mask, the parent and both callbacks. It can't be
    // left to the member destructors, which run only after TearDown has already released the mask
    // and torn down the base fixture.
    m_row.reset();
    m_spMask.Release();
    CardFixture::TearDown();
  }
  // Returns the same record on each call for an index, rewriting its id and corner in place. That
  // lets tests compare record pointers, but a second call with another corner also changes the
  // record a row may already hold.
  CComPtr<IRkData> Album(int nIndex, const wchar_t* szId, int nCorner) {
    CComPtr<IRkData> sp;
    m_spTab->GetChildAt(nIndex, &sp);
    sp->SetString(L"album_id", szId);
    sp->SetString(L"_corner", std::to_wstring(nCorner).c_str());
    return sp;
  }
  // Makes a fresh row, replacing any earlier one, and asks for no page yet. An ASSERT failing in
  // here leaves only this helper, not the calling test. The record passed to Create has corner 1,
  // so tests set the corner they need through Album() afterwards.
  void MakeRow(int nPositions = 5, LONG lColumnIndex = 2) {
    m_row = std::make_unique<CAlbumControls>();
    m_row->SetColumnKey(L"choice.album");
    m_row->SetColumnMask(m_spMask);
    ASSERT_EQ(m_row->Create(m_parent, Album(1, L"a1", 1), 28, 1, 0, nPositions, lColumnIndex, &m_rowPage, 0, 0,
                            CString(), 0, 0, &m_rowColumn),
              TRUE);
  }
  void Open(IRkData* pAlbum, int nIndex) { m_row->OnRequestAlbumListData(pAlbum, nIndex, 1, 1); }
  // Answers arrive through the UI loop, not inside the call that asks. Advancing by 0 runs what is
  // already due, so the state between asking and answering can be checked before this is called.
  static void Deliver() { lx::plat::UiLoop::Instance().Advance(0); }
  // Gives the text of a card's number tag, or an empty string when the tag is missing or hidden.
  std::wstring Number(std::size_t i) const {
    IPwElement* root = m_row->GetCard(i)->GetRootByKind();
    CComPtr<IPwElement> tag;
    if (root) root->FindChild(L"TopLeftTag", &tag);
    if (!tag || HiddenOf(tag)) return L"";
    return lx::testing::TextOf(tag);
  }
  std::vector<std::wstring> ShownNumbers() const {
    std::vector<std::wstring> out;
    // Card 0 is the album card, so the videos start at 1. A shown card without a number adds an
    // empty string, which makes the comparison fail instead of going unnoticed.
    for (std::size_t i = 1; i < m_row->GetCardCount(); ++i)
      if (!m_row->GetCard(i)->IsHidden()) out.push_back(Number(i));
    return out;
  }
  // Lists the page numbers in the order asked, over the whole test. A request counts as soon as it
  // is made, even while its answer is held back.
  std::vector<LONG> Pages() const {
    std::vector<LONG> out;
    for (const auto& r : lx::plat::AlbumListRequests()) out.push_back(r.lPage);
    return out;
  }

  CComPtr<IPwImageStatic> m_spMask;
  CComPtr<IRkData> m_spTab;
  AlbumRowColumn m_rowColumn;
  AlbumRowPage m_rowPage;
  std::unique_ptr<CAlbumControls> m_row;
};

TEST_F(AlbumControlsTest, OpeningAsksTheFirstPageAndNumbersTheVideosByTheirPlace) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", Videos(5)));
  MakeRow();
  CComPtr<IRkData> album = Album(1, L"a1", 5);
  Open(album, 1);
  ASSERT_EQ(Pages(), std::vector<LONG>{1});
  EXPECT_EQ(lx::plat::AlbumListRequests()[0].albumId, L"a1");
  EXPECT_EQ(lx::plat::AlbumListRequests()[0].lCount, 5);
  EXPECT_TRUE(m_row->IsFirstPagePending());
  ASSERT_EQ(m_row->GetCardCount(), 1u) << "the album card comes at once";
  // The card carries the album record itself, not a copy, so comparing pointers is enough.
  EXPECT_EQ(m_row->GetCard(0)->GetItem(), album.p);
  Deliver();
  EXPECT_FALSE(m_row->IsFirstPagePending());
  EXPECT_EQ(m_rowColumn.m_finished, std::vector<int>{0});
  ASSERT_EQ(m_row->GetCardCount(), 8u);
  EXPECT_EQ(ShownNumbers(), (std::vector<std::wstring>{L"01", L"02", L"03", L"04", L"05"}));
  // Five videos fill cards 1 to 5. The row still has seven video cards, and the two without a
  // video stay hidden.
  EXPECT_TRUE(m_row->GetCard(6)->IsHidden());
  EXPECT_TRUE(m_row->GetCard(7)->IsHidden());
  CComBSTR value;
  // Album() writes only album_id, so this checks that opening leaves the id on the record under
  // the second key, AlbumId.
  album->GetString(L"AlbumId", &value, L"");
  EXPECT_EQ(value.str(), L"a1");
}

TEST_F(AlbumControlsTest, AnAlbumAlreadyLoadedShowsAtOnceWithoutARequest) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", Videos(12)));
  MakeRow();
  CComPtr<IRkData> album = Album(1, L"a1", 12);
  Open(album, 1);
  Deliver();
  m_rowColumn.m_finished.clear();
  // The cards are filled in both cases, but the column hears of the finish only while it says the
  // album is expanded. There is no Deliver in the loop, so the row must be complete when Open
  // returns.
  for (bool expanded : {true, false}) {
    SCOPED_TRACE(expanded);
    m_rowColumn.m_bExpanded = expanded ? TRUE : FALSE;
    m_rowColumn.m_finished.clear();
    Open(album, 1);
    EXPECT_EQ(lx::plat::AlbumListRequests().size(), 1u);
    EXPECT_FALSE(m_row->IsFirstPagePending());
    EXPECT_EQ(m_rowColumn.m_finished, expanded ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(ShownNumbers(), (std::vector<std::wstring>{L"01", L"02", L"03", L"04", L"05", L"06", L"07"}));
  }
  // The same record at another index is asked again.
  Open(album, 0);
  EXPECT_EQ(lx::plat::AlbumListRequests().size(), 2u);
}

TEST_F(AlbumControlsTest, EveryPageIsAskedOnceAsTheRowMovesAndTheLastOneEndsThePreload) {
  // With 70 videos the pages hold 30, 30 and 10.
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", Videos(70)));
  MakeRow(6);
  Open(Album(1, L"a1", 70), 1);
  Deliver();
  ASSERT_EQ(Pages(), std::vector<LONG>{1});
  struct Case {
    int offset;
    std::vector<LONG> pages;
    std::vector<std::wstring> shown;
  };
  // The cases run in order on one row and build on each other, and pages is the running list of
  // all requests. Moving asks for the page after the one the offset lies in: offset 29 is in page
  // 1 and wants page 2, offset 30 is in page 2 and wants page 3. At 64 nothing is left to ask, and
  // only six videos remain for the seven cards.
  const Case cases[] = {
      {5, {1, 2}, {L"06", L"07", L"08", L"09", L"10", L"11", L"12"}},
      {10, {1, 2}, {L"11", L"12", L"13", L"14", L"15", L"16", L"17"}},
      {29, {1, 2}, {L"30", L"31", L"32", L"33", L"34", L"35", L"36"}},
      {30, {1, 2, 3}, {L"31", L"32", L"33", L"34", L"35", L"36", L"37"}},
      // Back into page 1: page 2 is loaded, it is not asked (nor appended) again.
      {0, {1, 2, 3}, {L"01", L"02", L"03", L"04", L"05", L"06", L"07"}},
      {64, {1, 2, 3}, {L"65", L"66", L"67", L"68", L"69", L"70"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_TRUE(m_row->SetOffsetIndex(c.offset));
    Deliver();
    EXPECT_EQ(Pages(), c.pages);
    EXPECT_EQ(ShownNumbers(), c.shown);
  }
  EXPECT_TRUE(m_row->IsLastPage());
  CComPtr<IRkData> album = Album(1, L"a1", 70), list;
  // The first child of the album record is its list of loaded videos. 30 + 30 + 10 gives 70; page
  // 2 appended twice would give 100.
  album->GetChildAt(0, &list);
  EXPECT_EQ(list->GetChildCount(), 70) << "each page appended once";
}

TEST_F(AlbumControlsTest, TheItemCountIsTheCornerAsItReadsAndOnlyAPositiveOneIsAsked) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", Videos(5)));
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a2", Videos(5)));
  MakeRow();
  CComPtr<IRkData> album = Album(1, L"a1", 5);
  Open(album, 1);
  Deliver();
  struct Case {
    const wchar_t* corner;
    int count;
    bool asked;
  };
  // Text that is no number reads as 0, and a value too large for an int stops at 2147483647. An
  // empty corner leaves the count at 5 but still asks for nothing.
  const Case cases[] = {
      {L"0", 0, false},  {L"-3", -3, false}, {L"x", 0, false},
      {L"", 5, false},  // no count: the last one stays
      {L"99999999999", 2147483647, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << lx::WideToUtf8(c.corner));
    // Reopening a1 puts the count back to 5 before each case, which is what the empty corner is
    // then seen to keep. The requests are counted only after this, so the reopening can't affect
    // the result.
    album->SetString(L"_corner", L"5");
    Open(album, 1);
    ASSERT_EQ(m_row->GetAlbumItemCount(), 5);
    CComPtr<IRkData> other = Album(0, L"a2", 5);
    // Set by hand because Album() takes an int and can't write text or an empty corner.
    other->SetString(L"_corner", c.corner);
    const std::size_t nBefore = lx::plat::AlbumListRequests().size();
    Open(other, 0);
    EXPECT_EQ(m_row->GetAlbumItemCount(), c.count);
    EXPECT_EQ(lx::plat::AlbumListRequests().size(), nBefore + (c.asked ? 1u : 0u));
    // Lets the answer land now, so that no pending page carries over into the next case.
    Deliver();
  }
}

// A further page is asked unless the corner is empty or 0: a negative one
// asks too (only the opening stops at it).
TEST_F(AlbumControlsTest, AFurtherPageStopsOnlyAtAnEmptyOrZeroCorner) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a2", Videos(5)));
  struct Case {
    const wchar_t* corner;
    bool asked;
  } cases[] = {{L"-3", true}, {L"0", false}, {L"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << lx::WideToUtf8(c.corner));
    // Each case needs a new row, because a row remembers the page it asked last and would not ask
    // for it again.
    MakeRow();
    CComPtr<IRkData> album = Album(0, L"a2", 5);
    album->SetString(L"_corner", c.corner);
    Open(album, 0);
    Deliver();
    const std::size_t nBefore = lx::plat::AlbumListRequests().size();
    // Even offset 0 looks ahead to the next page, so no real move is needed to trigger the
    // question.
    m_row->SetOffsetIndex(0);
    EXPECT_EQ(lx::plat::AlbumListRequests().size(), nBefore + (c.asked ? 1u : 0u));
    Deliver();
  }
}

TEST_F(AlbumControlsTest, PagesPastTheCornerAreAskedWhileTheModelHasMore) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", Videos(70)));
  MakeRow(6);
  // The corner says 40 while the catalog holds 70. After page 2 the row has 60 videos, already
  // past the corner, so only the model can tell that page 3 exists.
  Open(Album(1, L"a1", 40), 1);
  Deliver();
  m_row->SetOffsetIndex(5);
  Deliver();
  EXPECT_EQ(Pages(), (std::vector<LONG>{1, 2}));
  m_row->SetOffsetIndex(30);
  Deliver();
  EXPECT_EQ(Pages(), (std::vector<LONG>{1, 2, 3})) << "60 loaded of 40 said, and the model has more";
  EXPECT_EQ(ShownNumbers(), (std::vector<std::wstring>{L"31", L"32", L"33", L"34", L"35", L"36", L"37"}));
}

TEST_F(AlbumControlsTest, ThePageAskedLastIsNotAskedAgainEvenWhenItFailed) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", Videos(100)));
  MakeRow(6);
  Open(Album(1, L"a1", 100), 1);
  Deliver();
  lx::plat::SetAlbumListResult(AlbumList_NoData);
  // Holding the answers keeps page 2 pending while the row moves on to offset 30, which would
  // otherwise ask for page 3.
  lx::plat::SetAlbumListHoldAnswers(true);
  m_row->SetOffsetIndex(5);
  lx::plat::SetAlbumListResult(-1);
  m_row->SetOffsetIndex(30);
  EXPECT_EQ(Pages(), (std::vector<LONG>{1, 2})) << "page 3 waits behind page 2";
  lx::plat::SetAlbumListHoldAnswers(false);
  // Exactly one held answer confirms that page 3 was not asked behind the scenes.
  ASSERT_EQ(lx::plat::ReleaseAlbumListAnswers(), 1);
  Deliver();
  // A failed answer ends the wait just as a good one does.
  EXPECT_FALSE(m_row->IsPagePending());
  // Offset 0 calls for page 2 again, but that is the page asked last, so moving the row does not
  // repeat it.
  m_row->SetOffsetIndex(0);
  Deliver();
  EXPECT_EQ(Pages(), (std::vector<LONG>{1, 2})) << "page 2 is the page asked last";
}

TEST_F(AlbumControlsTest, TheNextButtonWaitsWhileTheRowReachesTheEndOfWhatIsLoaded) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", Videos(100)));
  MakeRow(6);
  Open(Album(1, L"a1", 100), 1);
  Deliver();
  // At offset 0 the six positions end well inside the 30 loaded videos.
  EXPECT_EQ(m_rowColumn.m_nNextEnabled, 1);
  // The held answer keeps the row at 30 loaded videos, so the disabled state can be seen before
  // page 2 lifts it.
  lx::plat::SetAlbumListHoldAnswers(true);
  m_row->SetOffsetIndex(24);
  EXPECT_EQ(m_rowColumn.m_nNextEnabled, 0) << "24 + 6 reaches the 30 loaded of 100";
  lx::plat::SetAlbumListHoldAnswers(false);
  ASSERT_EQ(lx::plat::ReleaseAlbumListAnswers(), 1);
  Deliver();
  EXPECT_EQ(m_rowColumn.m_nNextEnabled, 1) << "60 loaded";
}

TEST_F(AlbumControlsTest, NothingToShowShowsTheFailedStateWhoseReloadReloadsTheColumn) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", Videos(5)));
  MakeRow();
  CComPtr<IRkData> spAlbum = Album(1, L"a1", 5);
  spAlbum->SetString(L"ImagePath", L"/pictures/album1.png");
  Open(spAlbum, 1);
  Deliver();
  EXPECT_FALSE(m_row->GetEmptyPanelRoot()) << "built on first need";
  // Five videos have the offsets 0 to 4, so 5 is the first one with nothing to show. The call
  // returns false and builds the failed state.
  EXPECT_FALSE(m_row->SetOffsetIndex(5)) << "the offset is the item count";
  ASSERT_TRUE(m_row->GetEmptyPanelRoot());
  EXPECT_FALSE(HiddenOf(m_row->GetEmptyPanelRoot()));
  for (std::size_t i = 0; i < m_row->GetCardCount(); ++i) EXPECT_TRUE(m_row->GetCard(i)->IsHidden()) << i;
  ASSERT_TRUE(m_row->GetBlurPicture());
  CComPtr<IPwElement> maskParent;
  m_row->GetBlurPicture()->GetParent(&maskParent);
  EXPECT_EQ(maskParent.p, static_cast<IPwElement*>(m_spMask.p)) << "the album's picture lies under the column mask";
  EXPECT_FALSE(HiddenOf(m_row->GetBlurPicture()));
  // A blurring element, not a plain picture: the bright poster stays out of sight.
  CComQIPtr<ILxBlurImageStatic> spBlur(static_cast<IUnknown*>(m_row->GetBlurPicture()));
  ASSERT_TRUE(spBlur);
  CComBSTR bstrPath;
  spBlur->GetImagePath(&bstrPath);
  // The string may hold a null pointer when nothing was set, and a std::wstring must not be built
  // from null.
  EXPECT_EQ(std::wstring(L"/pictures/album1.png"), std::wstring(bstrPath.m_str ? bstrPath.m_str : L""));
  CComBSTR bstrName;
  spBlur->GetName(&bstrName);
  EXPECT_EQ(std::wstring(L"LxBlurImageStaticEmpty"), std::wstring(bstrName.m_str ? bstrName.m_str : L""));
  CComPtr<IPwElement> reload;
  m_row->GetEmptyPanelRoot()->FindChild(L"btnReload", &reload);
  ASSERT_TRUE(reload);
  // The panel has only just been built, so a layout pass gives the button its place before the
  // click.
  lx::plat::PwLayoutNow();
  lx::testing::Click(reload);
  // 2 is the column index MakeRow hands to Create by default.
  EXPECT_EQ(m_rowPage.m_reloads, std::vector<int>{2});
  m_row->SetCallbacks(nullptr, nullptr);
  lx::testing::Click(reload);
  EXPECT_EQ(m_rowPage.m_reloads, std::vector<int>{2}) << "a detached row reloads nothing";
  m_row->SetCallbacks(&m_rowPage, &m_rowColumn);
  // Moving back to an offset that has videos undoes the whole failed state: the panel and the
  // blurred picture hide and the cards return.
  EXPECT_TRUE(m_row->SetOffsetIndex(0));
  EXPECT_TRUE(HiddenOf(m_row->GetEmptyPanelRoot()));
  EXPECT_TRUE(HiddenOf(m_row->GetBlurPicture()));
  EXPECT_FALSE(m_row->GetCard(0)->IsHidden());
}

TEST_F(AlbumControlsTest, WithoutAColumnIndexTheReloadDoesNothing) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", Videos(2)));
  MakeRow(5, -1);
  Open(Album(1, L"a1", 2), 1);
  Deliver();
  m_row->SetOffsetIndex(2);
  CComPtr<IPwElement> reload;
  m_row->GetEmptyPanelRoot()->FindChild(L"btnReload", &reload);
  lx::plat::PwLayoutNow();
  lx::testing::Click(reload);
  EXPECT_TRUE(m_rowPage.m_reloads.empty());
}

TEST_F(AlbumControlsTest, WhileTheFirstPageIsPendingTheFailedStateStaysHidden) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", Videos(5)));
  MakeRow();
  lx::plat::SetAlbumListHoldAnswers(true);
  Open(Album(1, L"a1", 5), 1);
  // An explicit request to show the panel is ignored while the first page is awaited; the panel is
  // not even built.
  m_row->ShowEmptyPanel(TRUE);
  EXPECT_FALSE(m_row->GetEmptyPanelRoot());
  EXPECT_EQ(m_row->GetCardCount(), 1u);
  lx::plat::SetAlbumListHoldAnswers(false);
  lx::plat::ReleaseAlbumListAnswers();
  Deliver();
  EXPECT_EQ(m_row->GetCardCount(), 8u);
}

TEST_F(AlbumControlsTest, AFailedAnswerKeepsTheRowAndTellsTheColumn) {
  MakeRow();
  // No catalog is loaded for this id, so the request is answered with AlbumList_NoData.
  Open(Album(1, L"missing", 5), 1);
  Deliver();
  EXPECT_EQ(m_rowColumn.m_finished, std::vector<int>{AlbumList_NoData});
  EXPECT_FALSE(m_row->IsFirstPagePending());
  EXPECT_EQ(m_row->GetCardCount(), 1u) << "only the album card";
}

TEST_F(AlbumControlsTest, ALateAnswerForTheAlbumClosedMeanwhileIsDropped) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a0", Videos(9)));
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a2", Videos(9)));
  MakeRow();
  lx::plat::SetAlbumListHoldAnswers(true);
  Open(Album(0, L"a0", 9), 0);
  // Release only puts a0's answer into the loop. Opening a2 before Deliver makes that answer stale
  // on arrival, while a2's own answer stays held.
  ASSERT_EQ(lx::plat::ReleaseAlbumListAnswers(), 1);  // a0's answer is on its way
  Open(Album(2, L"a2", 9), 2);
  Deliver();
  EXPECT_TRUE(m_row->IsFirstPagePending()) << "a0's answer does not end a2's wait";
  EXPECT_TRUE(m_rowColumn.m_finished.empty());
  EXPECT_EQ(m_row->GetCardCount(), 1u);
  lx::plat::SetAlbumListHoldAnswers(false);
  ASSERT_EQ(lx::plat::ReleaseAlbumListAnswers(), 1);
  Deliver();
  EXPECT_FALSE(m_row->IsFirstPagePending());
  EXPECT_EQ(m_rowColumn.m_finished, std::vector<int>{0});
  EXPECT_EQ(m_row->GetCard(0)->GetItem(), Album(2, L"a2", 9).p);
}

// Destroy lets the cards go and drops a late answer; the row's frame stays
// in the column until the row itself is deleted.
TEST_F(AlbumControlsTest, DestroyLetsTheCardsGoAndLeavesTheFrameToTheRowsEnd) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", Videos(5)));
  MakeRow();
  Open(Album(1, L"a1", 5), 1);
  Deliver();
  ASSERT_EQ(m_row->GetCardCount(), 8u);
  // Weak pointers show whether anything besides the row still keeps a card alive after Destroy.
  std::vector<std::weak_ptr<CMovieTemplate>> cards;
  for (std::size_t i = 0; i < m_row->GetCardCount(); ++i) cards.push_back(m_row->GetCard(i));
  // This reference keeps the frame alive past the row, so its parent can still be asked for at the
  // end.
  CComPtr<IPwElement> spFrame(m_row->GetElement());
  ASSERT_TRUE(spFrame);
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a2", Videos(9)));
  lx::plat::SetAlbumListHoldAnswers(true);
  // Leaves a request open on purpose, so that Destroy happens while an answer is still due.
  Open(Album(2, L"a2", 9), 2);
  const std::vector<int> finished = m_rowColumn.m_finished;
  m_row->Destroy();
  for (const auto& wp : cards) EXPECT_TRUE(wp.expired());
  EXPECT_EQ(m_row->GetCardCount(), 0u);
  lx::plat::SetAlbumListHoldAnswers(false);
  EXPECT_EQ(lx::plat::ReleaseAlbumListAnswers(), 1);
  Deliver();
  EXPECT_EQ(m_row->GetCardCount(), 0u) << "a late answer makes no cards";
  EXPECT_EQ(m_rowColumn.m_finished, finished);
  CComPtr<IPwElement> spParent;
  spFrame->GetParent(&spParent);
  EXPECT_EQ(spParent.p, static_cast<IPwElement*>(m_parent)) << "the frame stays until the row is deleted";
  m_row.reset();
  // The pointer must be empty before its address is passed again, or the reference it holds would
  // be lost.
  spParent.Release();
  spFrame->GetParent(&spParent);
  EXPECT_EQ(spParent.p, nullptr);
}

TEST_F(AlbumControlsTest, LayoutNeedsAnAlbumAndWrapsThePositionsPastTheRow) {
  // A row that was never created has no album, so Layout must return without building an element.
  m_row = std::make_unique<CAlbumControls>();
  m_row->Layout(5) ;
  EXPECT_FALSE(m_row->GetElement());
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", Videos(9)));
  MakeRow(5);
  Open(Album(1, L"a1", 9), 1);
  Deliver();
  m_row->Layout(5);
  SIZE size{};
  m_row->GetCardStackPanel()->GetSize(&size);
  // Five positions of 200 each make the width of 1000.
  EXPECT_EQ(size.cx, 1000);
  EXPECT_EQ(size.cy, 300);
  for (std::size_t i = 0; i < 8; ++i) {
    RECT rc{};
    m_row->GetCard(i)->GetRootByKind()->GetMargin(&rc);
    EXPECT_EQ(rc.left, 20) << i;
    // Cards 0 to 4 fill the five positions and keep the top margin 0. Cards 5 to 7 lie past the
    // row and get 20.
    EXPECT_EQ(rc.top, i < 5 ? 0 : 20) << i;
  }
}

TEST_F(AlbumControlsTest, TheExpanderLooksPickTheirCards) {
  ASSERT_TRUE(lx::plat::LoadAlbumCatalogJson(L"a1", Videos(5)));
  MakeRow(4);
  m_row->HideMovieCards(TRUE);
  m_row->FadeInCards();
  m_row->SlideAlbumCard(2);
  EXPECT_EQ(m_row->GetCardCount(), 0u) << "nothing to act on yet";
  Open(Album(1, L"a1", 5), 1);
  Deliver();
  ASSERT_EQ(m_row->GetCardCount(), 8u);
  auto alpha = [&](std::size_t i) {
    LONG n = -1;
    m_row->GetCard(i)->GetRootByKind()->GetAlpha(&n);
    return n;
  };
  // 100 differs from both end values, 1 for the fade out and 255 for the fade in, so a card left
  // alone can be told from one that was faded.
  for (std::size_t i = 0; i < 8; ++i) m_row->GetCard(i)->GetRootByKind()->SetAlpha(100);
  m_row->FadeOutCards();
  lx::plat::UiLoop::Instance().Advance(100);
  // The fade out takes the first four cards, as many as the row has positions, and ends at 1, not
  // 0.
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(alpha(i), i < 4 ? 1 : 100) << "fade out, card " << i;
  for (std::size_t i = 0; i < 8; ++i) m_row->GetCard(i)->GetRootByKind()->SetAlpha(100);
  m_row->FadeInCards();
  lx::plat::UiLoop::Instance().Advance(100);
  // The fade in reaches further: the album card and the five cards with a video. Cards 6 and 7
  // have no video and keep their 100.
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(alpha(i), i < 6 ? 255 : 100) << "fade in, card " << i;
  m_row->HideMovieCards(TRUE);
  EXPECT_FALSE(m_row->GetCard(0)->IsHidden()) << "the album card is not a video card";
  for (std::size_t i = 1; i < 8; ++i) EXPECT_TRUE(m_row->GetCard(i)->IsHidden()) << i;
  m_row->HideMovieCards(FALSE);
  EXPECT_FALSE(m_row->GetCard(1)->IsHidden());
  m_row->SlideAlbumCard(3);
  RECT rc{};
  m_row->GetCard(0)->GetRootByKind()->GetMargin(&rc);
  // Position 3 at 200 per position gives 600.
  EXPECT_EQ(rc.left, 600) << "the slide starts at the album's place";
  m_row->SetAlbumCardOpaque(FALSE);
  EXPECT_TRUE(m_row->GetCard(0)->IsHidden());
}

// The column gives the row no layout provider, not even when it rebinds
// the row with its own: the cards' layout questions keep the empty answers.
TEST_F(AlbumControlsTest, TheLayoutQuestionsKeepTheEmptyAnswersThroughARebind) {
  MakeRow();
  lx::testing::FakeColumnProvider provider(TRUE);
  AbstractChannelControl& asLayout = *m_row;
  {
    SCOPED_TRACE("created");
    lx::testing::ExpectEmptyLayoutAnswers(asLayout, m_row->GetCardStackPanel());
  }
  // Both ways of rebinding are given the provider, since either one could pass it on to the row.
  m_row->ResetColumnData(nullptr, CString(), 5, 2, &m_rowPage, &m_rowColumn, &provider);
  m_row->ResetParentFrame(&m_rowPage, &m_rowColumn, &provider);
  {
    SCOPED_TRACE("rebound with a provider");
    lx::testing::ExpectEmptyLayoutAnswers(asLayout, m_row->GetCardStackPanel());
  }
}

}  // namespace
