// The hot-spots column: its layout for the page's column count, the account
// page's face, the strip pager, the bar of the video on the player and the
// commands of its buttons, the player moved onto a card, and a pooled column
// bound to another page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ColumnPanel/ColumnPanel.h"
#include "Records/RkRecord.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ClientServices/PicDataNode.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "CustomControls/LxImageStatic.h"
#include "PosterCards/MovieTemplate.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "basalt/UiLoop.h"
#include "basalt/testing/AssertRecorder.h"
#include "ledger/CommonInfo.h"
#include "pw/PwInput.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "dromel/ChannelData.h"
#include "dromel/FollowMgr.h"
#include "dromel/SubscriptionMgr.h"
#include "keylo/LoginService.h"
#include "lumenkit/KboFeedbackModel.h"
#include "tallow/Statistic.h"
#include "scrivo/LogSink.h"

namespace {

using lx::testing::ContentOf;

class HotSpotsPage : public IChannelPageCallBack {
 public:
  // One call of SetHotSpotsPlayerFrame. The two pointers are raw and hold no reference: they serve
  // for identity comparison with the column's surface and with the list items, which the fixture's
  // list keeps reachable.
  struct Frame {
    IPwElement* pFrame;
    IRkData* pItem;
    int nColumn;
    int nMovie;
    int nPos;  // -1 without a position record
  };
  CString GetChannelPageID() override { return strId; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return bInView; }
  // With the default -1 no feed stream starts on the page. The pooled-column test sets 2 to switch
  // the column's feed-stream and no-interest flags on.
  int GetFeedStreamStartIndex() override { return nFeedStart; }
  void SetHotSpotsPlayerFrame(IPwElement* pFrame, IRkData* pItem, int nColumnIndex, int nMovieIndex,
                              IRkData* pPos) override {
    // A null position record becomes -1, while a record that is there gives its number. The
    // position test tells the two apart: a video without progress must arrive as 0, not as -1.
    frames.push_back({pFrame, pItem, nColumnIndex, nMovieIndex, pPos ? rk_record::Number(pPos, L"pos", -1) : -1});
  }
  void OnRemoveNointerestColumnPanelFromUI(int nColumnIndex, IRkData* pModule) override {
    // The module pointer is kept only to be compared with m_spModule.p, which the fixture still
    // holds when the fade has ended.
    removed.push_back({nColumnIndex, pModule});
  }
  void ToggleHotSpotsPlay(int nColumnIndex) override { toggled.push_back(nColumnIndex); }
  CString GetChannelText() override { return strText; }
  // This is the page's own id, which may differ from the id handed to ResetChannelList. The column
  // uses both for different elements, so a test that needs them to disagree changes this field
  // between two binds.
  CString strId = L"tv";
  CString strText;
  // TRUE lets a bind build the strip's cards at once. The tests below count and read cards
  // directly after Make, which would find none on a page that answers FALSE.
  BOOL bInView = TRUE;
  int nFeedStart = -1;
  std::vector<Frame> frames;
  std::vector<std::pair<int, IRkData*>> removed;
  std::vector<int> toggled;
};

// Shared ground of the column tests: Make builds a module record, binds a column panel to it and
// leaves the entry and the list in members, so that a test can edit records and bind again. The
// page is a fixture member and the panels are locals of the test bodies, so the page outlives the
// panels that were given its address.
class HotSpotsColumnTest : public lx::testing::ColumnPanelFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first: it supplies the host elements, such as m_spStack and
    // m_spHostFrame, that the panels and columns here are created in.
    lx::testing::ColumnPanelFixture::SetUp();
    // The item fields as the catalogue's common information names them.
    for (const wchar_t* key : {L"cid", L"vid", L"title"}) business::SetCommonInfo(key, key);
  }
  // A mode-33 column on page strPage over nVideos videos, after a head that
  // is no video when bHead.
  std::unique_ptr<CColumnPanel> Make(int nVideos, bool bHead, int nColumns = 6, const wchar_t* szPage = L"tv") {
    // The id has to stand before Create, because the first bind already reads the page's own id,
    // for instance to decide on the no-interest button.
    m_page.strId = szPage;
    // Make(6, true) gives 7 items: the head at list index 0 and the videos at 1 to 6. Make(12,
    // false) gives 12 items with the first video at index 0. Expected list indexes in the tests
    // are therefore video index plus 1 with a head, and plus 0 without.
    const int nItems = nVideos + (bHead ? 1 : 0);
    m_spModule = lx::testing::MakeColumnModule(4, L"短片速看", 1, nItems);
    // Tests call Make repeatedly in a loop. The address operator of CComPtr expects an empty
    // pointer, and filling a full one would lose the reference it holds, so both are released
    // before they are fetched again.
    m_spEntry.Release();
    m_spList.Release();
    m_spModule->GetChildAt(0, &m_spEntry);
    m_spEntry->GetChildAt(0, &m_spList);
    // Number and title follow the list index, not the video index: with a head the lead video is
    // "v1" and "短片 1". Expectations about titles and about the vid in commands rest on this.
    for (int i = 0; i < nItems; ++i) {
      CComPtr<IRkData> sp = Item(i);
      sp->SetString(L"vid", (L"v" + std::to_wstring(i)).c_str());
      sp->SetString(L"title", (L"短片 " + std::to_wstring(i)).c_str());
    }
    // Without a head the first item is typed as a video, which is what makes the column start its
    // strip at offset 0 instead of 1.
    if (!bHead) Item(0)->SetString(L"strType", L"vid");
    auto panel = std::make_unique<CColumnPanel>();
    // Create binds the column at once, so ids, titles and the head's type must be complete by now.
    // A record edited later reaches the bar through a new ResetChannelList or a move of the
    // player, while some click handlers read the record at the click.
    panel->Create(m_spStack, m_spModule, szPage, 33, &m_page, nColumns, 0, szPage, 0, nullptr);
    return panel;
  }
  // Returns the list's own object and not a copy: tests compare Item(i).p with the pointer that a
  // card or the page holds, which works because asking twice for an index yields the same item.
  CComPtr<IRkData> Item(int i) {
    CComPtr<IRkData> sp;
    m_spList->GetChildAt(i, &sp);
    return sp;
  }
  // Accepts a null column and a column without a root element, answering null in both cases, so
  // the helpers built on it need one null check and no more.
  static CComPtr<IPwElement> Find(CHotSpotsPlayerMovieControls* pColumn, const wchar_t* szName) {
    CComPtr<IPwElement> sp;
    if (pColumn && pColumn->GetElement()) pColumn->GetElement()->FindChild(szName, &sp);
    return sp;
  }
  static SIZE SizeOf(CHotSpotsPlayerMovieControls* pColumn, const wchar_t* szName) {
    // The start value of -1 by -1 stays when the element is not found, so a missing element cannot
    // be taken for one of size 0.
    SIZE sz{-1, -1};
    if (CComPtr<IPwElement> sp = Find(pColumn, szName)) sp->GetSize(&sz);
    return sz;
  }
  // An element that is not found reads as not hidden. Where a test must be sure the element
  // exists, it also checks its text, its rectangle or a click on it.
  static bool Hidden(CHotSpotsPlayerMovieControls* pColumn, const wchar_t* szName) {
    BOOL b = FALSE;
    if (CComPtr<IPwElement> sp = Find(pColumn, szName)) sp->GetHidden(&b);
    return b != FALSE;
  }
  // Reads a button's caption or, if the element is no button, a frame's text, so tests can name
  // pager numbers, titles and buttons alike. A missing element, one of neither kind and a null
  // string all give the empty text; the null check is needed because a std::wstring must not be
  // built from a null pointer.
  static std::wstring Text(CHotSpotsPlayerMovieControls* pColumn, const wchar_t* szName) {
    CComBSTR bstr;
    CComPtr<IPwElement> sp = Find(pColumn, szName);
    if (CComQIPtr<IPwButton> spButton{sp})
      spButton->GetCaption(&bstr);
    else if (CComQIPtr<IPwFrame> spFrame{sp})
      spFrame->GetText(&bstr);
    return bstr.m_str ? bstr.m_str : L"";
  }
  static bool Enabled(CHotSpotsPlayerMovieControls* pColumn, const wchar_t* szName) {
    // The start value FALSE makes a missing element read as disabled.
    BOOL b = FALSE;
    if (CComPtr<IPwElement> sp = Find(pColumn, szName)) sp->GetEnabled(&b);
    return b != FALSE;
  }
  // A column over 6 videos after a head, bound again once fill has given
  // the lead video (list index 1) its records; null when none was made.
  CHotSpotsPlayerMovieControls* BindLead(std::unique_ptr<CColumnPanel>& panel,
                                         const std::function<void(IRkData*)>& fill) {
    // The panel goes to the caller by reference because it has to outlive the returned column
    // pointer, which the caller does not own. Make binds once with a bare lead video, then fill
    // edits list index 1, and the second bind brings the records onto the bar. Callers check the
    // result for null, as fill has not run in that case.
    panel = Make(6, true);
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    if (!column) return nullptr;
    fill(Item(1));
    column->ResetChannelList(m_spEntry, FALSE, L"tv", &m_page, panel.get(), panel.get(), 6);
    return column;
  }
  // The play mask under the cover area, or null while none was made.
  static CComPtr<IPwElement> PlayMask(CHotSpotsPlayerMovieControls* pColumn) {
    // The mask has no name to look up here, so it is found by its style among the children of the
    // cover area. Children that fail to give themselves or their style are passed over, and a
    // missing cover area leaves n at 0 and the loop unentered.
    CComPtr<IPwElement> spBg = Find(pColumn, L"imgMovieBG");
    LONG n = 0;
    if (spBg) spBg->GetChildCount(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> sp;
      CComBSTR bstrStyle;
      if (FAILED(spBg->GetChildAt(i, &sp)) || !sp || FAILED(sp->GetStyle(&bstrStyle))) continue;
      if (std::wstring(bstrStyle.m_str ? bstrStyle.m_str : L"") == L"hotspots_playmaskImage_big") return sp;
    }
    return nullptr;
  }
  // Seen means not hidden and not fully faded. Both parts are needed, since the mask fades by its
  // alpha and can stand at 0 without being hidden. The start values, hidden and alpha 0, make a
  // failed read count as unseen.
  static bool MaskSeen(CHotSpotsPlayerMovieControls* pColumn) {
    CComPtr<IPwElement> sp = PlayMask(pColumn);
    if (!sp) return false;
    BOOL bHidden = TRUE;
    sp->GetHidden(&bHidden);
    LONG nAlpha = 0;
    sp->GetAlpha(&nAlpha);
    return !bHidden && nAlpha > 0;
  }
  // SetCursorPos takes screen coordinates, hence the screen rectangle and not the window one. This
  // moves the cursor and sends no enter event: tests of the periodic refresh need no more, while
  // the test of a column lent again adds Hover.
  static void PointAtCentre(IPwElement* p) {
    RECT rc{};
    p->GetScreenRect(&rc);
    SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  // Builds a flat record of text fields in one expression, for use in case tables. Numbers are
  // added afterwards with SetInt, as the picture tests do for their request marks.
  static CComPtr<IRkData> Record(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values) {
    CComPtr<IRkData> sp;
    Util::Data::CreateRkData(&sp);
    for (const auto& v : values) sp->SetString(v.first, v.second);
    return sp;
  }

  HotSpotsPage m_page;
  // Kept for the whole test: the entry is handed to each new bind, the list gives the items, and
  // the module is the object the page must receive when the column is taken out.
  CComPtr<IRkData> m_spModule, m_spEntry, m_spList;
};

// The expected sizes follow from 200 px per layout column, three of which the player takes. Six
// columns give a root of 6 * 200 + 20 = 1220 and a strip of (6 - 3) * 200 = 600; four give 820 and
// 200; eight give 1620 and 1000. The heights do not depend on the count.
TEST_F(HotSpotsColumnTest, TheColumnIsLaidOutForTheLayoutColumnCount) {
  struct Case {
    int columns;
    LONG width;
    LONG stripWidth;
    int cards;
  } cases[] = {{4, 820, 200, 8}, {6, 1220, 600, 12}, {8, 1620, 1000, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    // Twenty videos are more than the largest expectation of 16 cards, so the cap of two cards per
    // layout column decides the count and not the length of the list.
    auto panel = Make(20, true, c.columns);
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    ASSERT_TRUE(column);
    SIZE root{};
    column->GetElement()->GetSize(&root);
    EXPECT_EQ(root.cx, c.width);
    EXPECT_EQ(root.cy, 426);
    EXPECT_EQ(SizeOf(column, L"PlayerRightFrame").cx, c.stripWidth);
    EXPECT_EQ(SizeOf(column, L"PlayerRightFrame").cy, 374);
    EXPECT_EQ(SizeOf(column, L"HotSpotsPlayerMoviePanel").cy, 374);
    ASSERT_EQ(column->GetCardCount(), c.cards) << "two cards per layout column";
    // The strip has columns - 3 cards in a row, so card k is the first of the second row: at six
    // columns cards 0 to 2 fill the first row and card 3 goes back to left margin 0 with a top
    // margin of 20.
    const int k = c.columns - 3;
    RECT rc{};
    column->GetCard(k)->GetRootByKind()->GetMargin(&rc);
    EXPECT_EQ(rc.left, 0) << "card k starts the second row";
    EXPECT_EQ(rc.top, 20);
    // Counts the page never passes change nothing.
    for (int bad : {9, -1}) {
      column->Layout(bad);
      // The size is read afresh after each odd count, since the value left over from above would
      // pass whatever Layout had done.
      column->GetElement()->GetSize(&root);
      EXPECT_EQ(root.cx, c.width);
    }
  }
}

// The title row's pager and no-interest button stand whole inside the top
// panel, their right edge over the right edge of the strip's last card.
TEST_F(HotSpotsColumnTest, TheTitleRowButtonsEndOverTheLastCardInsideTheTopPanel) {
  for (int columns : {4, 6, 8}) {
    SCOPED_TRACE(columns);
    auto panel = Make(20, true, columns);
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    ASSERT_TRUE(column);
    // The window rectangles below are results of a layout pass, so one is run now instead of
    // waiting for the loop.
    lx::plat::PwLayoutNow();
    // The button's right edge is the measure for the rest of the row, so it has to be on show
    // before its rectangle means anything.
    ASSERT_FALSE(Hidden(column, L"btn_noInsterest"));
    // An element that is not found yields an empty rectangle, which then fails the check that the
    // right edge lies beyond the left one.
    auto rectOf = [&](const wchar_t* szName) {
      RECT rc{};
      if (CComPtr<IPwElement> sp = Find(column, szName)) sp->GetWindowRect(&rc);
      return rc;
    };
    const RECT top = rectOf(L"HotSpotsTopPanel");
    const RECT strip = rectOf(L"PlayerRightFrame");
    const int k = columns - 3;
    // Each strip column is 200 px wide with the 20 px gap counted in, so the last card ends 20 px
    // before the strip does. At six columns that is left + 3 * 200 - 20, or 580 px from the
    // strip's left edge.
    const LONG lastCardRight = strip.left + k * 200 - 20;
    for (const wchar_t* szName : {L"prevButton", L"nextButton", L"btn_noInsterest"}) {
      SCOPED_TRACE(std::wstring(szName));
      const RECT rc = rectOf(szName);
      EXPECT_GT(rc.right, rc.left);
      EXPECT_GE(rc.left, top.left);
      EXPECT_LE(rc.right, top.right);
      EXPECT_LE(rc.right, lastCardRight);
    }
    // The loop above asks of each button that it does not pass the last card; this one must meet
    // its edge exactly, with the pager ending to the left of it.
    EXPECT_EQ(rectOf(L"btn_noInsterest").right, lastCardRight);
    const RECT pager = rectOf(L"PrevNextPanel");
    EXPECT_LT(pager.right, rectOf(L"btn_noInsterest").left);
  }
}

// Both rows use the same list, a head that is no video and nine videos. On "tv" the head is left
// out, so the offset is 1; on "account_page" the list counts from its first item, so the offset is
// 0 although that item is no video. The strip is 50 px lower there, while root and player keep
// their heights.
TEST_F(HotSpotsColumnTest, OnTheAccountPageTheListIsTheRecordAndTheBarIsGone) {
  struct Case {
    const wchar_t* page;
    LONG stripHeight;
    bool barHidden;
    bool noInterestHidden;
    int offset;
    LONG rootHeight, playerHeight;  // the hidden bar keeps its 48 px in both
  } cases[] = {{L"tv", 374, false, false, 1, 426, 374}, {L"account_page", 324, true, true, 0, 426, 374}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.page));
    auto panel = Make(9, true, 6, c.page);
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    ASSERT_TRUE(column);
    EXPECT_EQ(SizeOf(column, L"PlayerRightFrame").cy, c.stripHeight);
    EXPECT_EQ(Hidden(column, L"BottomPlayerFrame"), c.barHidden);
    EXPECT_EQ(Hidden(column, L"btn_noInsterest"), c.noInterestHidden);
    SIZE root{};
    column->GetElement()->GetSize(&root);
    EXPECT_EQ(root.cy, c.rootHeight);
    EXPECT_EQ(SizeOf(column, L"HotSpotsPlayerMoviePanel").cy, c.playerHeight);
    EXPECT_EQ(column->GetOffsetIndex(), c.offset);
    // The page asks the panel and not the column for the offset. If the two differed, the page
    // would move the player to a neighbour of the wanted video.
    EXPECT_EQ(panel->GetHotSpotsIndexOffset(), c.offset) << "the page reads the same offset";
  }
}

// The bar follows the page id handed in, the no-interest button the page's own.
TEST_F(HotSpotsColumnTest, TheNoInterestButtonFollowsThePagesOwnIdTheBarTheIdHandedIn) {
  // The two ids disagree in both rows, once each way. A column that took both decisions from one
  // id would get one of the two checks wrong in each row.
  struct Case {
    const wchar_t* handedIn;
    const wchar_t* pageOwn;
    bool barHidden;
    bool noInterestHidden;
  } cases[] = {{L"tv", L"account_page", false, true}, {L"account_page", L"tv", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.handedIn) + " / " + lx::WideToUtf8(c.pageOwn));
    auto panel = Make(9, true, 6, L"tv");
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    ASSERT_TRUE(column);
    // The own id is changed after Make and before the new bind, because the bind is where both ids
    // are read.
    m_page.strId = c.pageOwn;
    column->ResetChannelList(m_spEntry, FALSE, c.handedIn, &m_page, panel.get(), panel.get(), 6);
    EXPECT_EQ(Hidden(column, L"BottomPlayerFrame"), c.barHidden);
    EXPECT_EQ(Hidden(column, L"btn_noInsterest"), c.noInterestHidden);
  }
}

// At six columns a page is two rows of three cards, so 20 videos make 4 pages, the last one short.
// Next from 12 would reach 18 but stops at 20 - 6 = 14, so that the last page is full. Prev from
// there gives 12 and not 14 - 6 = 8: going back lands on the start of page 3, (3 - 1) * 6.
TEST_F(HotSpotsColumnTest, ThePagerMovesTheStripByAPageAndTheLastPageShowsTheLastVideos) {
  // kNextCall: the next handler called while its button is disabled.
  enum Step { kStart, kNext, kPrev, kNextCall };
  // The expected state after one step. The index recom counts videos without the head, while
  // firstCard is an index into the list, so the two differ by 1 in the case with a head and are
  // equal in the others.
  struct Stop {
    Step step;
    int recom;
    const wchar_t* cur;
    int firstCard;  // list index of the strip's first card
  };
  // The stops of a case run in order on one column, each starting from the page the stop before
  // left behind; inserting one shifts the expectations of those after it.
  struct Case {
    const char* name;
    int videos;
    bool head;
    const wchar_t* total;
    std::vector<Stop> stops;
  } cases[] = {
      {"twenty videos after a head",
       20,
       true,
       L"4",
       {{kStart, 0, L"1", 1}, {kNext, 6, L"2", 7}, {kNext, 12, L"3", 13}, {kNext, 14, L"4", 15},
        {kNext, 14, L"4", 15}, {kPrev, 12, L"3", 13}}},
      {"twelve videos: next stays on the last page", 12, false, L"2",
       {{kStart, 0, L"1", 0}, {kNext, 6, L"2", 6}, {kNext, 6, L"2", 6}, {kPrev, 0, L"1", 0}}},
      {"seven videos: the last page shows the last six", 7, false, L"2",
       {{kStart, 0, L"1", 0}, {kNext, 1, L"2", 1}, {kPrev, 0, L"1", 0}}},
      {"four videos: one page, next stays on it", 4, false, L"1",
       {{kStart, 0, L"1", 0}, {kNextCall, 0, L"1", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto panel = Make(c.videos, c.head);
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    ASSERT_TRUE(column);
    EXPECT_EQ(Text(column, L"TotalNumText"), c.total);
    for (std::size_t s = 0; s < c.stops.size(); ++s) {
      SCOPED_TRACE(s);
      const Stop& stop = c.stops[s];
      // A click goes through the button and so through its enabled state; the direct call goes
      // past it. It shows that the handler itself keeps to the last page and does not rely on the
      // button being disabled.
      if (stop.step == kNextCall)
        column->OnNextPageClick(nullptr);
      else if (stop.step != kStart)
        lx::testing::Click(Find(column, stop.step == kNext ? L"nextButton" : L"prevButton"));
      EXPECT_EQ(column->GetRecomIndex(), stop.recom);
      EXPECT_EQ(Text(column, L"CurNumText"), stop.cur);
      // Guards the access to card 0 on the next line, which an empty strip would not have.
      ASSERT_GT(column->GetCardCount(), 0);
      EXPECT_EQ(column->GetCard(0)->GetItem(), Item(stop.firstCard).p);
      // Prev is offered except on page 1, next except on the last page, so with a single page both
      // are off. One side is wrapped in a std::wstring so that the texts are compared; two bare
      // literals would be compared by address.
      EXPECT_EQ(Enabled(column, L"prevButton"), std::wstring(stop.cur) != L"1");
      EXPECT_EQ(Enabled(column, L"nextButton"), std::wstring(stop.cur) != c.total);
    }
  }
}

// A head and no video after it: no page (0 pages, page 1 shown). The pager
// offers next, as page 1 is not the page count; a click on it moves nothing
// and builds no card, and the strip's rebuild for at most four videos then
// takes the offer back.
TEST_F(HotSpotsColumnTest, ThePagerOffersNextWithoutAVideoPastTheHeadAndAClickMovesNothing) {
  auto panel = Make(0, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  // An empty button name means no click, so the first step checks the state the bind left. The
  // later steps show that the offer, once taken back, does not return.
  struct Step {
    const wchar_t* button;
    bool nextEnabled;
  } steps[] = {{L"", true}, {L"nextButton", false}, {L"prevButton", false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(lx::WideToUtf8(s.button));
    if (*s.button) lx::testing::Click(Find(column, s.button));
    EXPECT_EQ(column->GetRecomIndex(), 0);
    EXPECT_EQ(column->GetCardCount(), 0);
    EXPECT_EQ(Text(column, L"CurNumText"), L"1");
    EXPECT_EQ(Text(column, L"TotalNumText"), L"0");
    EXPECT_EQ(Enabled(column, L"nextButton"), s.nextEnabled);
    EXPECT_FALSE(Enabled(column, L"prevButton"));
  }
}

// Each row sets what the lead video is linked to and says which of the three bar buttons may show.
// The creator needs a name, not just an id. The tag needs an id, not a name, and the row with the
// id "cat_3" is hidden although it has both. The full programme needs a text in "TvText" that is
// not empty.
TEST_F(HotSpotsColumnTest, TheBarShowsTheCreatorTheTagAndTheFullProgrammeOfTheLeadVideo) {
  struct Case {
    const char* name;
    CComPtr<IRkData> creator, tag, programme;
    bool creatorShown;
    const wchar_t* creatorText;
    bool tagShown;
    bool watchShown;
  } cases[] = {
      {"all three", Record({{L"vuid", L"u1"}, {L"text", L"小明"}}), Record({{L"text", L"美食"}, {L"tagid", L"t9"}}),
       Record({{L"TvText", L"第1集"}, {L"value", L"b1"}}), true, L"小明", true, true},
      {"a category tag and no programme text", Record({{L"vuid", L"u1"}, {L"text", L"小明"}}),
       Record({{L"text", L"美食"}, {L"tagid", L"cat_3"}}), Record({{L"TvText", L""}}), true, L"小明", false, false},
      {"a tag without id, a creator without name", Record({{L"vuid", L"u2"}}), Record({{L"text", L"美食"}}),
       nullptr, false, L"", false, false},
      {"a tag with an id and no name", nullptr, Record({{L"tagid", L"t9"}}), nullptr, false, L"", true, false},
      {"nothing linked", nullptr, nullptr, nullptr, false, L"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lead video (list index 1) carries the records before the column binds.
    auto panel = Make(6, true);
    // The first bind, inside Make, saw a lead video without these records; the bind after the
    // records are set is the one under test.
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    ASSERT_TRUE(column);
    CComPtr<IRkData> spLead = Item(1);
    // A null entry of the table leaves its field out of the record altogether, so the row covers a
    // video that was never linked to such a record.
    if (c.creator) spLead->SetData(L"vh_info", c.creator);
    if (c.tag) spLead->SetData(L"tag_info", c.tag);
    if (c.programme) spLead->SetData(L"tv_info", c.programme);
    column->ResetChannelList(m_spEntry, FALSE, L"tv", &m_page, panel.get(), panel.get(), 6);
    EXPECT_EQ(!Hidden(column, L"btn_vhImageText"), c.creatorShown);
    // The caption is compared only for a shown button, since the table makes no promise about the
    // text of a hidden one.
    if (c.creatorShown) {
      EXPECT_EQ(Text(column, L"btn_vhImageText"), c.creatorText);
    }
    EXPECT_EQ(!Hidden(column, L"btn_recTag"), c.tagShown);
    EXPECT_EQ(!Hidden(column, L"btn_watchOfficial"), c.watchShown);
    EXPECT_EQ(Text(column, L"txtTitleName"), L"短片 1") << "the lead video's title";
  }
}

// The tag button of a video whose tag has an id and no name is offered
// without the name of the video shown before.
TEST_F(HotSpotsColumnTest, ATagWithoutNameShowsNoNameOfTheVideoBefore) {
  // Declared out here because the column lives inside the panel: BindLead fills it, and it must
  // last to the end of the test.
  std::unique_ptr<CColumnPanel> panel;
  CHotSpotsPlayerMovieControls* column = BindLead(panel, [&](IRkData* pLead) {
    pLead->SetData(L"tag_info", Record({{L"text", L"美食"}, {L"tagid", L"t1"}}));
  });
  ASSERT_TRUE(column);
  // First the old name has to be on the button, otherwise the empty text at the end would prove
  // nothing.
  ASSERT_EQ(Text(column, L"btn_recTag"), L"美食");
  // List index 3 gets its tag after the bind. No new bind is needed, as moving the player onto the
  // card reads that item's record then.
  Item(3)->SetData(L"tag_info", Record({{L"tagid", L"t9"}}));
  panel->OnUserHotSpotsPlayer(Item(3), 3);
  ASSERT_EQ(Text(column, L"txtTitleName"), L"短片 3");
  EXPECT_FALSE(Hidden(column, L"btn_recTag"));
  EXPECT_EQ(Text(column, L"btn_recTag"), L"");
}

// On a tag page the tag button is not offered for the page's own tag. The
// page's text is kept while the column has no page, and a new binding
// starts without it.
TEST_F(HotSpotsColumnTest, OnATagPageThePagesOwnTagIsNotOffered) {
  // The page's text is compared with the tag's text. Items 1 and 3 carry the page's tag and item 4
  // another one, so moving the player among them switches the button between hidden and offered.
  auto panel = Make(6, true, 6, L"tag_page");
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  Item(1)->SetData(L"tag_info", Record({{L"text", L"美食"}, {L"tagid", L"t9"}}));
  Item(3)->SetData(L"tag_info", Record({{L"text", L"美食"}, {L"tagid", L"t9"}}));
  Item(4)->SetData(L"tag_info", Record({{L"text", L"旅行"}, {L"tagid", L"t8"}}));
  m_page.strText = L"美食";
  // The page's text was set just above, after Make's bind, so this second bind is needed for the
  // column to read it.
  column->ResetChannelList(m_spEntry, FALSE, L"tag_page", &m_page, panel.get(), panel.get(), 6);
  // The caption is set even while the button is hidden, so this line shows that the tag was read
  // and that hiding it was a decision, not a missing record.
  ASSERT_EQ(Text(column, L"btn_recTag"), L"美食");
  EXPECT_TRUE(Hidden(column, L"btn_recTag"));
  column->SetPlayerFrame(0, Item(4), 4, 0);
  EXPECT_FALSE(Hidden(column, L"btn_recTag")) << "another tag";

  // Without a page the text read last stays.
  column->ResetParentFrame(nullptr, nullptr, nullptr);
  // The page now says something else on purpose. If the column still asked it, the tag of item 3
  // would no longer match and the button would show; it stays hidden because the kept text is
  // still compared.
  m_page.strText = L"旅行";
  column->SetPlayerFrame(0, Item(3), 3, 0);
  ASSERT_EQ(Text(column, L"btn_recTag"), L"美食");
  EXPECT_TRUE(Hidden(column, L"btn_recTag"));

  // Bound again without a page: no text of the page before.
  column->ResetChannelList(m_spEntry, FALSE, L"tag_page", nullptr, panel.get(), panel.get(), 6);
  // The same tag on the same kind of page is now offered, as the bind with a null page emptied the
  // kept text and nothing is left for the tag to match.
  ASSERT_EQ(Text(column, L"btn_recTag"), L"美食");
  EXPECT_FALSE(Hidden(column, L"btn_recTag"));
}

// Leaving the view drops the pictures with the cards; coming back shows the
// cover and the creator's avatar again.
TEST_F(HotSpotsColumnTest, BackInViewTheCoverAndTheAvatarShowAgain) {
  std::unique_ptr<CColumnPanel> panel;
  CHotSpotsPlayerMovieControls* column = BindLead(panel, [&](IRkData* pLead) {
    // Both records already carry the path of a local picture, so the bind can show them without a
    // download and the test needs no picture files.
    pLead->SetData(L"vh_info", Record({{L"vuid", L"u1"}, {L"text", L"小明"}, {L"ImagePath", L"avatar.png"}}));
    pLead->SetString(L"PlayerImagePath", L"cover.png");
  });
  ASSERT_TRUE(column);
  CComQIPtr<ILxEllipseImageStatic> spAvatar(Find(column, L"imgMovieEllipse").p);
  CComPtr<IPwElement> spCoverElement;
  // The cover picture is reached as the first child of its wrapper; the avatar has a name of its
  // own.
  if (CComPtr<IPwElement> spWrapper = Find(column, L"imgCoverWrapper")) spWrapper->GetChildAt(0, &spCoverElement);
  CComQIPtr<ILxImageStatic> spCover(spCoverElement.p);
  ASSERT_TRUE(spAvatar && spCover);
  // Joins the two paths with a bar, so one comparison covers both pictures: a lone "|" means that
  // neither shows anything.
  auto pictures = [&] {
    CComBSTR avatar, cover;
    spAvatar->GetImagePath(&avatar);
    spCover->GetSource(&cover);
    return std::wstring(avatar.m_str ? avatar.m_str : L"") + L"|" + (cover.m_str ? cover.m_str : L"");
  };
  EXPECT_EQ(pictures(), L"avatar.png|cover.png");
  // Leaving the view takes effect only for a column whose cards are built, so this must hold for
  // the next call to drop anything.
  ASSERT_TRUE(column->AreCardsBuilt());
  column->ResetMovieTemplate(FALSE, FALSE, FALSE, 0);
  EXPECT_EQ(pictures(), L"|") << "out of view both drop their pictures";
  column->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  EXPECT_EQ(pictures(), L"avatar.png|cover.png");
}

// The card the player sits on keeps its playing mark when the column comes
// back into view: after a scroll out and in, and when the page marks it as
// it shows again.
TEST_F(HotSpotsColumnTest, BackInViewThePlayingCardKeepsItsMark) {
  // The player sits on list index 3, which is card 2 because the head takes index 0. In the second
  // row the page sets the mark while the column has no cards at all, so the column has to remember
  // the index and apply it when the cards are built again.
  struct Case {
    const char* name;
    bool bPageMarks;
  } cases[] = {{"scrolled out and in", false}, {"the page shown again", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto panel = Make(9, true);
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    ASSERT_TRUE(column);
    panel->OnUserHotSpotsPlayer(Item(3), 3);
    ASSERT_TRUE(column->GetCard(2)->IsPlayingMarked());
    column->ResetMovieTemplate(FALSE, FALSE, FALSE, 0);
    if (c.bPageMarks) panel->HighlightHotSpotsCard(3);
    column->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
    CHotSpotsPlayerMovieControls* pStrip = column;
    ASSERT_GT(pStrip->GetCardCount(), 2);
    // Checks the whole strip and not just card 2, so a mark left behind on a neighbour is noticed
    // as well.
    for (int i = 0; i < pStrip->GetCardCount(); ++i)
      EXPECT_EQ(pStrip->GetCard(i)->IsPlayingMarked(), i == 2) << i;
  }
}

// The ids and names contain the characters that divide a command, such as "&", "=" and "#".
// Unencoded, "c&1" would end the value after "c" and open a new parameter. Expected are "c%261"
// and, for the tag's name, the percent form of its UTF-8 bytes with "%26" for the sign in the
// middle.
TEST_F(HotSpotsColumnTest, TheBarButtonsSendTheirCommandsWithEveryValueEncoded) {
  struct Case {
    const char* name;
    const wchar_t* button;
    const wchar_t* command;
    const wchar_t* actionId;  // nullptr: none
  } cases[] = {
      {"creator", L"btn_vhImageText", L"mivo://openAccountPage/accountId=u%261%3D2", nullptr},
      {"tag", L"btn_recTag", L"mivo://openTagPage/tagid=t%239&tagname=%E7%BE%8E%26%E9%A3%9F", L"actionid=437"},
      {"download by the lead video's cid", L"btn_download", L"mivo://download/vbarid=c%261", L"actionid=228"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CColumnPanel> panel;
    auto* column = BindLead(panel, [](IRkData* spLead) {
      spLead->SetString(L"cid", L"c&1");
      spLead->SetData(L"vh_info", Record({{L"vuid", L"u&1=2"}, {L"text", L"小明"}}));
      spLead->SetData(L"tag_info", Record({{L"text", L"美&食"}, {L"tagid", L"t#9"}}));
    });
    ASSERT_TRUE(column);
    // The bind may have left commands and reports of its own; both lists are emptied so that what
    // follows belongs to the click.
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    ASSERT_EQ(lx::testing::Click(Find(column, c.button)), S_OK);
    const std::vector<std::wstring> commands = lx::plat::OpenMivoCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], c.command);
    if (c.actionId) {
      bool bFound = false;
      // The reports are searched for one that carries the action id, as a click may send others
      // too. The rows without an id skip this.
      for (const auto& r : lx::plat::StatisticReports()) bFound |= r.Line().find(c.actionId) != std::wstring::npos;
      EXPECT_TRUE(bFound) << lx::WideToUtf8(c.actionId);
    }
  }
}

// The favourite toggle, the main-player button, the player area and the
// full programme: each reports its click, then asks the follow manager, the
// host or the page.
TEST_F(HotSpotsColumnTest, TheFavouriteMainPlayerPlayerAreaAndFullProgrammeClicksAct) {
  // The rows run in order on one column and build on each other: the second favourite click undoes
  // the first, and the third row logs the user out. Nothing logs in again, so the last three rows
  // also show that those buttons work without a login.
  lx::plat::SetLoginState(3, false);
  std::unique_ptr<CColumnPanel> panel;
  auto* column = BindLead(panel, [](IRkData* spLead) {
    spLead->SetString(L"cid", L"c&1");
    spLead->SetData(L"tv_info", Record({{L"TvText", L"第1集"}, {L"value", L"b&1"}}));
  });
  ASSERT_TRUE(column);
  // Gives answers posted by the bind time to arrive, so that the favourite button has its state
  // before the first click.
  lx::plat::UiLoop::Instance().Advance(100);
  // What one click must leave in four places: click reports, follow manager, host commands and the
  // page. An empty list or a null command means that this place must hear nothing, which is
  // checked as strictly as the rest.
  struct Case {
    const char* name;
    const wchar_t* element;
    std::function<void()> before;
    std::vector<std::wstring> reports;   // the click reports' labels
    std::vector<std::wstring> follows;   // the follow manager's calls
    const wchar_t* command;              // the command's start; nullptr: none
    std::vector<int> toggled;            // the page's play toggles
  } cases[] = {
      {"favourite", L"btn_follow", [] {}, {L"收藏按钮"}, {L"Follow 2 c&1"}, nullptr, {}},
      {"favourite again", L"btn_follow", [] {}, {L"取消收藏按钮"}, {L"Unfollow 2 c&1"}, nullptr, {}},
      {"favourite logged out", L"btn_follow", [] { lx::plat::SetLoginState(0, true); }, {}, {},
       L"mivo://sso/login=1&parent=main", {}},
      {"main player", L"btn_mainPlayer", [] {}, {L"播放器按钮"}, {}, L"mivo://sso/vbarid=c%261&", {}},
      {"player area", L"PlayerCtrlContainer", [] {}, {L"封面图"}, {}, nullptr, {0}},
      {"full programme", L"btn_watchOfficial", [] {}, {L"看正片标签"}, {}, L"mivo://sso/vbarid=b%261&stag=", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    lx::plat::UiLoop::Instance().Advance(100);
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    // The follow manager's record is not cleared between rows, so its length is noted here and the
    // calls from there on are compared.
    const size_t nFollows = lx::plat::FollowMgrCalls().size();
    m_page.toggled.clear();
    ASSERT_EQ(lx::testing::Click(Find(column, c.element)), S_OK);
    std::vector<std::wstring> reports;
    // Just the user actions of this channel page are taken, and of those the fourth text, which is
    // the button's label. Other reports sent during the click do not disturb the comparison.
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind == lx::plat::StatisticReport::UserAction && r.texts.size() > 3 && r.texts[0] == L"channel_page" &&
          r.texts[1] == L"tv")
        reports.push_back(r.texts[3]);
    EXPECT_EQ(reports, c.reports);
    const auto calls = lx::plat::FollowMgrCalls();
    std::vector<std::wstring> follows;
    // Calls that start with "Check" are questions about the state and may come at other moments;
    // dropping them leaves the calls that change something. The key in them is plain, "c&1",
    // whereas the commands carry it encoded.
    for (size_t i = nFollows; i < calls.size(); ++i)
      if (calls[i].rfind(L"Check", 0) != 0) follows.push_back(calls[i]);
    EXPECT_EQ(follows, c.follows);
    const auto commands = lx::plat::OpenMivoCommands();
    if (c.command) {
      ASSERT_EQ(commands.size(), 1u);
      // Only the start of the command is compared, because it goes on with further parameters that
      // the table does not state.
      EXPECT_EQ(commands[0].rfind(c.command, 0), 0u) << lx::WideToUtf8(commands[0]);
    } else {
      EXPECT_TRUE(commands.empty());
    }
    EXPECT_EQ(m_page.toggled, c.toggled);
  }
  // The click of the player-area row is also written to the configuration under the page's id, and
  // it is still there after the rows that follow.
  EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", L"tv", 0, 0), 1) << "the player area's click is remembered";
}

// The first row has a usable column id and a cid, so it shows which comes first. A column id of 0
// counts as none, and with an empty cid the command falls back to the vid that Make gave the lead
// video.
TEST_F(HotSpotsColumnTest, DownloadTakesTheColumnIdThenTheCidThenTheVid) {
  struct Case {
    const char* name;
    int type;
    int columnId;
    const wchar_t* cid;
    const wchar_t* command;
  } cases[] = {
      {"a type-10 column", 10, 7, L"c1", L"mivo://download/columnid=7"},
      {"type 10 with column 0 falls through to the cid", 10, 0, L"c1", L"mivo://download/vbarid=c1"},
      {"no cid: the vid", 2, -1, L"", L"mivo://download/videoid=v1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto panel = Make(6, true);
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    ASSERT_TRUE(column);
    CComPtr<IRkData> spLead = Item(1);
    // These fields are written after the bind and no new bind follows: the download handler reads
    // the item at the moment of the click.
    spLead->SetInt(L"type", c.type);
    // A negative value in the table means that the field is not set at all, which is a different
    // case from the 0 in the second row.
    if (c.columnId >= 0) spLead->SetInt(L"column_id", c.columnId);
    spLead->SetString(L"cid", c.cid);
    lx::plat::ClearOpenMivoCommands();
    ASSERT_EQ(lx::testing::Click(Find(column, L"btn_download")), S_OK);
    const std::vector<std::wstring> commands = lx::plat::OpenMivoCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], c.command);
  }
}

TEST_F(HotSpotsColumnTest, ThePlayerOnACardTellsThePageAndShowsThatVideo) {
  auto panel = Make(9, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  // The index handed in counts from the head, so list index 3 is card 2, and the page is told
  // movie 2. Passing the card index here would put the player on the card before.
  panel->OnUserHotSpotsPlayer(Item(3), 3);
  ASSERT_EQ(m_page.frames.size(), 1u);
  EXPECT_EQ(m_page.frames[0].pFrame, column->GetVideoSurface());
  EXPECT_EQ(m_page.frames[0].pItem, Item(3).p);
  EXPECT_EQ(m_page.frames[0].nMovie, 2) << "counted from the first video";
  EXPECT_EQ(Text(column, L"txtTitleName"), L"短片 3");
  EXPECT_TRUE(column->GetCard(2)->IsPlayingMarked());
  // Back on the lead video.
  column->SetPlayerFrame(0, nullptr, 0, FALSE);
  ASSERT_EQ(m_page.frames.size(), 2u);
  EXPECT_EQ(m_page.frames[1].pItem, Item(1).p);
  EXPECT_EQ(m_page.frames[1].nMovie, 0);
  // An index past the list moves nothing on the page.
  column->SetPlayerFrame(0, nullptr, 40, FALSE);
  EXPECT_EQ(m_page.frames.size(), 2u);
}

// A click on the cover starts the player through the column panel: before any
// video was on the player it starts on the lead video, later on the video the
// player sits on.
TEST_F(HotSpotsColumnTest, ACoverClickStartsThePlayerAlsoBeforeAnyVideoWasOnIt) {
  // Both clicks land on the same cover element. What differs is whether the column has a current
  // video: without one it falls back to list index 1, with one it keeps list index 4, which is
  // movie 3.
  auto panel = Make(9, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  CComPtr<IPwElement> spCover;
  if (CComPtr<IPwElement> spWrapper = Find(column, L"imgCoverWrapper")) spWrapper->GetChildAt(0, &spCover);
  ASSERT_TRUE(spCover);
  struct Case {
    const char* name;
    std::function<void()> before;
    IRkData* item;  // the video the page is asked to play
    int movie;      // counted from the first video
  } cases[] = {
      {"nothing played yet", [] {}, Item(1).p, 0},
      {"a card on the player", [&] { column->SetPlayerFrame(0, Item(4), 4, FALSE); }, Item(4).p, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    // Cleared after the preparation, because SetPlayerFrame reports a frame of its own and the
    // click alone is to be counted.
    m_page.frames.clear();
    ASSERT_EQ(lx::testing::Click(spCover), S_OK);
    ASSERT_EQ(m_page.frames.size(), 1u);
    EXPECT_EQ(m_page.frames[0].pItem, c.item);
    EXPECT_EQ(m_page.frames[0].nMovie, c.movie);
  }
}

// The position the page hands the column is kept for the video the player
// sits on (before any, as the lead video's) and goes back with the card when
// the player returns to it; the lead video's own entry is not the one it
// plays from.
TEST_F(HotSpotsColumnTest, EachVideoKeepsItsPositionAndTheCardHandsItBack) {
  // Each SetHotSpotsPlayerPos writes to the video the player is on, and each move hands the page
  // that video's position. So 42 goes to list index 3 and 7 to index 5, and both come back on
  // return. The 15 set before any video belongs to the lead and returns with it, while the 9 set
  // on the lead does not replace it.
  auto panel = Make(9, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  panel->SetHotSpotsPlayerPos(15);
  panel->SetHotSpotsPlayerFrame(0, 0, FALSE);
  panel->SetHotSpotsPlayerPos(9);
  panel->SetHotSpotsPlayerFrame(0, 3, FALSE);
  panel->SetHotSpotsPlayerPos(42);
  panel->SetHotSpotsPlayerFrame(0, 5, FALSE);
  panel->SetHotSpotsPlayerPos(7);
  panel->SetHotSpotsPlayerFrame(0, 3, FALSE);
  panel->SetHotSpotsPlayerFrame(0, 5, FALSE);
  panel->SetHotSpotsPlayerFrame(0, 0, FALSE);
  // No video has index 40, so no frame is reported and the player stays where it was, on the lead.
  // The 99 that follows therefore leaves list index 3 with its 42.
  panel->SetHotSpotsPlayerFrame(0, 40, FALSE);
  panel->SetHotSpotsPlayerPos(99);
  panel->SetHotSpotsPlayerFrame(0, 3, FALSE);
  std::vector<std::pair<int, int>> got;
  for (const HotSpotsPage::Frame& f : m_page.frames) got.emplace_back(f.nMovie, f.nPos);
  // Eight moves give seven frames, as the one to index 40 is missing. A video visited for the
  // first time hands out 0, so the page gets a position record even then.
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, 15}, {2, 0}, {4, 0}, {2, 42}, {4, 7}, {0, 15}, {2, 42}}));
  EXPECT_EQ(column->GetPlayerPos(), 42);
}

// The play mask follows the pointer over the player area; a page not shown
// keeps its geometry, and the pointer at that place is over another page.
TEST_F(HotSpotsColumnTest, ThePlayMaskShowsOnlyForAPlayerAreaThatIsShown) {
  auto panel = Make(6, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  CComPtr<IPwElement> spArea = Find(column, L"PlayerCtrlContainer");
  CComPtr<IPwElement> spBg = Find(column, L"imgMovieBG");
  ASSERT_TRUE(spArea && spBg);
  // Looks for the mask by its style at each call, since it does not exist before the first refresh
  // that needs it.
  auto maskShown = [&] {
    LONG n = 0;
    spBg->GetChildCount(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> sp;
      CComBSTR bstrStyle;
      if (FAILED(spBg->GetChildAt(i, &sp)) || !sp || FAILED(sp->GetStyle(&bstrStyle))) continue;
      if (std::wstring(bstrStyle.m_str ? bstrStyle.m_str : L"") != L"hotspots_playmaskImage_big") continue;
      // The mask fades in and out: seen while shown and not faded to 0.
      BOOL bHidden = TRUE;
      sp->GetHidden(&bHidden);
      LONG nAlpha = 0;
      sp->GetAlpha(&nAlpha);
      return !bHidden && nAlpha > 0;
    }
    return false;
  };
  // The pointer is placed once and not moved again. The steps change nothing but the hidden state
  // of the stack around the column, so a difference between them cannot come from the geometry.
  RECT rc{};
  spArea->GetScreenRect(&rc);
  SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  struct Step {
    const char* name;
    BOOL pageHidden;
    bool shown;
  } steps[] = {{"shown page", FALSE, true}, {"hidden page", TRUE, false}, {"shown again", FALSE, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    m_spStack->SetHidden(s.pageHidden);
    // Long enough for the periodic refresh to come round and for the mask's short fade to end, so
    // the check reads a settled state.
    lx::plat::UiLoop::Instance().Advance(600);
    EXPECT_EQ(maskShown(), s.shown);
  }
}

// A pooled column bound to another page starts its strip on page 1; the
// feed-stream, title and no-interest flags stay set, so the no-interest
// button stays hidden, and the play-mask refresh that the release stopped
// is not started again.
TEST_F(HotSpotsColumnTest, APooledColumnBoundToAnotherPageKeepsItsPageFlagsAndStartsOnStripPageOne) {
  // Twenty videos are needed for a second strip page, which the column must have left again after
  // the bind to the other page.
  auto panel = Make(20, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  // First bound on a page whose feed stream starts at module 2; "tv" shows
  // no short videos, so the title block is shown.
  m_page.nFeedStart = 2;
  // The bind reads the feed start set above. With a feed stream on the page the no-interest button
  // is hidden, and it is this flag that has to last into the next bind.
  column->ResetChannelList(m_spEntry, FALSE, L"tv", &m_page, panel.get(), panel.get(), 6);
  EXPECT_TRUE(column->HasFeedStream());
  EXPECT_TRUE(column->IsNoInterestHidden());
  EXPECT_TRUE(Hidden(column, L"btn_noInsterest"));
  EXPECT_TRUE(column->IsTitleShown());
  // The handler is called directly to leave the strip on page 2, so that page 1 after the next
  // bind is the work of that bind.
  column->OnNextPageClick(nullptr);
  ASSERT_EQ(column->GetCurPage(), 2);
  CComPtr<IPwElement> spCoverArea = Find(column, L"imgMovieBG");
  ASSERT_TRUE(spCoverArea);
  // The page lets the column go before the play mask was ever refreshed.
  column->ResetParent(nullptr, nullptr, nullptr);
  // The mask would be added as a child of the cover area. The number of children before and after
  // is therefore enough to see whether one was made.
  LONG nBefore = 0;
  spCoverArea->GetChildCount(&nBefore);
  // The next page shows short videos and its feed stream starts nowhere.
  lx::plat::SetChannelAttribute(L"short_tv", L"showShortVideo", L"1");
  HotSpotsPage other;
  other.strId = L"short_tv";
  column->ResetChannelList(m_spEntry, FALSE, L"short_tv", &other, panel.get(), panel.get(), 6);
  EXPECT_TRUE(column->HasFeedStream()) << "never cleared";
  EXPECT_TRUE(Hidden(column, L"btn_noInsterest"));
  EXPECT_FALSE(Enabled(column, L"btn_noInsterest"));
  EXPECT_TRUE(column->IsNoInterestHidden()) << "never cleared";
  // Element and flag part ways here: the title block is hidden for this page while the flag still
  // says that it was shown once. Code that reads the flag must not take it for the element's
  // present state.
  EXPECT_TRUE(Hidden(column, L"titlePlayPanel"));
  EXPECT_TRUE(column->IsTitleShown()) << "never cleared";
  EXPECT_EQ(column->GetCurPage(), 1);
  EXPECT_EQ(column->GetRecomIndex(), 0);
  ASSERT_GT(column->GetCardCount(), 0);
  EXPECT_EQ(column->GetCard(0)->GetItem(), Item(1).p) << "the strip starts at the first video";
  // No play-mask refresh runs for the new page: no turn makes the mask.
  lx::plat::UiLoop::Instance().Advance(600);
  LONG nAfter = 0;
  spCoverArea->GetChildCount(&nAfter);
  EXPECT_EQ(nAfter, nBefore);
}

// A cover result is shown when its address is the cover address of the video
// on the player, whichever record asked for it: the same address is the same
// picture.
TEST_F(HotSpotsColumnTest, ACoverResultGivesUpTheMarkWhateverItBringsAndOnlyThePlayersPictureIsShown) {
  // The result is handed to the column directly, so no download runs. Two decisions are checked
  // apart from each other: the record that asked gives up its mark whatever came, and the picture
  // is shown only if its address is the cover address of the video on the player and the file has
  // content.
  const std::filesystem::path dir = AppDataFolder();
  std::filesystem::create_directories(dir);
  const std::filesystem::path good = dir / "cover.jpg", empty = dir / "empty.jpg";
  std::ofstream(good) << "picture";
  // Opens and closes a stream without writing, which leaves a file of 0 bytes.
  auto makeEmpty = [&] { std::ofstream file(empty); };
  makeEmpty();
  // In each row fileKept speaks of the file on disk afterwards. For the row without a file it is
  // false because there was none to begin with, while in the empty-file row the column deleted it.
  struct Case {
    const char* name;
    const wchar_t* url;
    std::filesystem::path file;
    bool askedByAnother;  // the request was made for another video
    bool shown;
    bool fileKept;
  } cases[] = {
      {"the asked picture", L"https://pic.test/lead.jpg", good, false, true, true},
      {"another address", L"https://pic.test/other.jpg", good, false, false, true},
      {"an empty file is deleted", L"https://pic.test/lead.jpg", empty, false, false, false},
      {"no file", L"https://pic.test/lead.jpg", dir / "missing.jpg", false, false, false},
      {"the same address asked for another video", L"https://pic.test/lead.jpg", good, true, true, true},
      {"another video's address", L"https://pic.test/other.jpg", good, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The column deletes the empty file in one of the rows, so it is made again whenever it is
    // gone.
    if (!std::filesystem::exists(empty)) makeEmpty();
    ASSERT_TRUE(std::filesystem::exists(empty));
    auto panel = Make(6, true);
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    ASSERT_TRUE(column);
    CComPtr<IRkData> spLead = Item(1);
    // Written after the bind, so the address is compared as it stands in the record when the
    // result arrives.
    spLead->SetString(L"pic_640_360", L"https://pic.test/lead.jpg");
    spLead->SetInt(L"PlayerImageDLing", 1);
    // In the last two rows list index 3 asked while the lead video is on the player. Both records
    // then carry the mark, which makes it visible whose mark is given up.
    CComPtr<IRkData> spAsker = c.askedByAnother ? Item(3) : spLead;
    spAsker->SetInt(L"PlayerImageDLing", 1);
    CComPtr<PicDataNode> spNode;
    CreatePicDataNode(spNode);
    // The node tells the column what the result is for: type 0 goes to the cover here, and type 1
    // to the creator's avatar in the next test.
    spNode->m_nPicType = 0;
    spNode->m_spItem = spAsker;
    const std::wstring path = lx::Utf8ToWide(c.file.string());
    column->OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), c.url, path.c_str(), 0);
    EXPECT_EQ(rk_record::Number(spAsker, L"PlayerImageDLing", -1), 0) << "asked again on the next refresh";
    // Three outcomes meet in this line. If the lead asked itself, its mark is gone. If another
    // asked and the picture is shown, the lead takes the picture and its mark goes too. If another
    // asked and the picture is not the lead's, the lead is still waiting and stays at 1.
    EXPECT_EQ(rk_record::Number(spLead, L"PlayerImageDLing", -1), c.askedByAnother && !c.shown ? 1 : 0);
    EXPECT_EQ(rk_record::Text(spLead, L"PlayerImagePath") == path.c_str(), c.shown);
    if (c.askedByAnother) {
      // The path is written to the video that shows the picture and not to the one that asked for
      // it.
      EXPECT_EQ(rk_record::Text(spAsker, L"PlayerImagePath"), L"");
    }
    CComPtr<IPwElement> spCoverElement;
    if (CComPtr<IPwElement> spWrapper = Find(column, L"imgCoverWrapper")) spWrapper->GetChildAt(0, &spCoverElement);
    CComQIPtr<ILxImageStatic> spCover(spCoverElement.p);
    ASSERT_TRUE(spCover);
    CComBSTR cover;
    spCover->GetSource(&cover);
    // The record and the picture on screen are checked separately, as a path that is stored but
    // not put up would leave the old cover standing.
    EXPECT_EQ(std::wstring(cover.m_str ? cover.m_str : L"") == path, c.shown);
    EXPECT_EQ(std::filesystem::exists(c.file), c.fileKept);
  }
}

// An avatar result is shown when its address is the avatar of the creator
// on the bar, whichever creator record asked for it.
TEST_F(HotSpotsColumnTest, AnAvatarResultWithTheCreatorsAddressIsShown) {
  // The second row writes the same address in capitals and still expects the avatar, so addresses
  // are compared without regard to case. That differs from the ids of creators and videos, which
  // are compared exactly.
  const std::filesystem::path dir = AppDataFolder();
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "avatar.jpg";
  std::ofstream(file) << "picture";
  const std::wstring path = lx::Utf8ToWide(file.string());
  struct Case {
    const char* name;
    const wchar_t* url;
    bool askedByAnother;
    bool shown;
  } cases[] = {
      {"the creator's own request", L"https://pic.test/u1.jpg", false, true},
      {"another record, the same address", L"HTTPS://PIC.TEST/U1.JPG", true, true},
      {"another address", L"https://pic.test/u2.jpg", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spCreator = Record({{L"vuid", L"u1"}, {L"avatar", L"https://pic.test/u1.jpg"}});
    // The mark is set before the bind and says that a request is under way, which is the state a
    // result normally finds.
    spCreator->SetInt(L"ImageDLing", 1);
    std::unique_ptr<CColumnPanel> panel;
    CHotSpotsPlayerMovieControls* column = BindLead(panel, [&](IRkData* pLead) { pLead->SetData(L"vh_info", spCreator); });
    ASSERT_TRUE(column);
    // The other asker is a record that hangs on no video of the list; the column meets it only
    // through the node.
    CComPtr<IRkData> spAsker = c.askedByAnother ? Record({{L"vuid", L"u2"}}) : spCreator;
    spAsker->SetInt(L"ImageDLing", 1);
    CComPtr<PicDataNode> spNode;
    CreatePicDataNode(spNode);
    spNode->m_nPicType = 1;
    spNode->m_spItem = spAsker;
    column->OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), c.url, path.c_str(), 0);
    EXPECT_EQ(rk_record::Number(spAsker, L"ImageDLing", -1), 0);
    // The creator's mark stays at 1 in one case only: another record asked and the address was not
    // the creator's, so the creator's own request is still open.
    EXPECT_EQ(rk_record::Number(spCreator, L"ImageDLing", -1), c.shown || !c.askedByAnother ? 0 : 1);
    EXPECT_EQ(rk_record::Text(spCreator, L"ImagePath") == path.c_str(), c.shown);
    CComQIPtr<ILxEllipseImageStatic> spAvatar(Find(column, L"imgMovieEllipse").p);
    ASSERT_TRUE(spAvatar);
    CComBSTR avatar;
    spAvatar->GetImagePath(&avatar);
    EXPECT_EQ(std::wstring(avatar.m_str ? avatar.m_str : L"") == path, c.shown);
  }
}

// The favourite button's hover texts, unchecked and checked, by the key of
// the video on the player and the follow manager's answer; the icon carries
// no caption.
TEST_F(HotSpotsColumnTest, TheFavouriteButtonsHoverTextsFollowTheKeyAndTheAnswer) {
  // A button with a key offers the action that a click would do: add when unchecked, remove when
  // checked. Without a key it is disabled and its two texts stand the other way round, so the
  // third row expects the removal text while unchecked.
  struct Case {
    const char* name;
    const wchar_t* cid;
    const wchar_t* vid;
    bool followed;
    bool enabled, checked;
    const wchar_t* tip;         // as the user sees it now
    const wchar_t* checkedTip;  // while checked
  } cases[] = {
      {"followed", L"c1", L"v1", true, true, true, L"取消收藏", L"取消收藏"},
      {"not followed", L"c1", L"v1", false, true, false, L"收藏", L"取消收藏"},
      {"no key", L"", L"", false, false, false, L"取消收藏", L"收藏"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetLoginState(3, false);
    // The manager's answer is set before the column binds, since the bind is what asks for it.
    lx::plat::SetFollowed(2, L"c1", c.followed);
    auto panel = Make(6, true);
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    ASSERT_TRUE(column);
    Item(1)->SetString(L"cid", c.cid);
    Item(1)->SetString(L"vid", c.vid);
    column->ResetChannelList(m_spEntry, FALSE, L"tv", &m_page, panel.get(), panel.get(), 6);
    lx::plat::UiLoop::Instance().Advance(100);
    CComPtr<IPwElement> sp = Find(column, L"btn_follow");
    CComQIPtr<IPwButton> spButton(sp.p);
    ASSERT_TRUE(spButton);
    BOOL bEnabled = FALSE, bChecked = FALSE;
    sp->GetEnabled(&bEnabled);
    spButton->GetChecked(&bChecked);
    EXPECT_EQ(bEnabled != FALSE, c.enabled);
    EXPECT_EQ(bChecked != FALSE, c.checked);
    CComBSTR tip;
    sp->GetToolTip(&tip);
    EXPECT_EQ(std::wstring(tip.str()), c.tip);
    // The slot gives the text of the checked state whatever the present state is; GetToolTip above
    // gives the one that applies now. In the row that is not followed the two differ.
    PwSlotValue v;
    sp->GetSlot(PwSlot::ButtonCheckedToolTip, &v);
    EXPECT_EQ(std::wstring(v.text), c.checkedTip);
    // A 20 x 20 icon: no caption in either state, nothing is drawn across its pictures.
    CComBSTR caption;
    spButton->GetCaption(&caption);
    EXPECT_EQ(std::wstring(caption.str()), L"");
    PwSlotValue checkedCaption;
    sp->GetSlot(PwSlot::StaticText282, &checkedCaption);
    // Asks for the kind of the value and not for an empty text, as a slot that holds an empty text
    // would still count as a caption of its own.
    EXPECT_NE(checkedCaption.kind, PwSlotValue::Text);
  }
}

// The favourite follows the video's key and the subscribe button the creator's user id, through
// two managers. The steps build on one another: unfollow, follow, logout, login. Each step states
// both buttons, so a change that spills over to the other one is noticed.
TEST_F(HotSpotsColumnTest, TheTogglesShowTheManagersAnswersAndFollowTheLogin) {
  lx::plat::SetLoginState(3, false);
  lx::plat::SetFollowed(2, L"c1", true);
  lx::plat::SetFollowedUser(L"u1", true);
  // A subscription under the same id is another set and must not show.
  lx::plat::SetSubscribed(L"u1", false);
  auto panel = Make(6, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  Item(1)->SetData(L"vh_info", Record({{L"vuid", L"u1"}, {L"text", L"小明"}}));
  column->ResetChannelList(m_spEntry, FALSE, L"tv", &m_page, panel.get(), panel.get(), 6);
  auto checked = [&](const wchar_t* szName) {
    BOOL b = FALSE;
    CComQIPtr<IPwButton>(Find(column, szName).p)->GetChecked(&b);
    return b != FALSE;
  };
  // The managers' answers are posted, so the state of a button is read after a turn of the loop.
  auto settle = [] { lx::plat::UiLoop::Instance().Advance(100); };
  // Returns the calls added since the count n was taken. The min keeps the start inside the list
  // if it has become shorter in the meantime.
  auto callsFrom = [](size_t n) {
    std::vector<std::wstring> calls = lx::plat::SubscriptionCalls();
    return std::vector<std::wstring>(calls.begin() + static_cast<std::ptrdiff_t>(std::min(n, calls.size())),
                                     calls.end());
  };
  struct Step {
    const char* name;
    std::function<void()> act;
    bool follow, subscribe;
    std::vector<std::wstring> calls;
  } steps[] = {
      {"the bound item's answers", [] {}, true, true, {}},
      {"an unsubscribe click waits for the answer", [&] { lx::testing::Click(Find(column, L"btn_subscribe")); }, true,
       false, {L"UnfollowUser u1"}},
      {"a subscribe click", [&] { lx::testing::Click(Find(column, L"btn_subscribe")); }, true, true,
       {L"FollowUser u1"}},
      {"logged out", [] { lx::plat::SetLoginState(0, true); }, false, false, {}},
      {"logged in again: both asked again", [] { lx::plat::SetLoginState(3, true); }, true, true,
       {L"CheckFollowUser u1"}},
  };
  // Without this check the loop below would pass on an empty list, without the creator ever having
  // been asked for.
  EXPECT_EQ(lx::plat::SubscriptionCalls().empty(), false);
  for (const std::wstring& call : lx::plat::SubscriptionCalls()) EXPECT_EQ(call, L"CheckFollowUser u1");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const size_t n = lx::plat::SubscriptionCalls().size();
    step.act();
    settle();
    EXPECT_EQ(checked(L"btn_follow"), step.follow);
    EXPECT_EQ(checked(L"btn_subscribe"), step.subscribe);
    EXPECT_EQ(callsFrom(n), step.calls);
  }
  // After unfollow and follow the creator must be back in the manager's set of followed users, and
  // the set of subscriptions must still be empty: the button's clicks go to the first and never to
  // the second.
  EXPECT_TRUE(lx::plat::IsFollowedUser(L"u1"));
  EXPECT_TRUE(lx::plat::SubscribedIds().empty());
  EXPECT_FALSE(lx::plat::IsSubscribed(L"u1"));
  // Logged out, a subscribe click asks for the login first and follows nothing.
  lx::plat::SetLoginState(0, true);
  settle();
  lx::plat::ClearOpenMivoCommands();
  const size_t n = lx::plat::SubscriptionCalls().size();
  lx::testing::Click(Find(column, L"btn_subscribe"));
  settle();
  EXPECT_EQ(lx::plat::OpenMivoCommands(), (std::vector<std::wstring>{L"mivo://sso/login=1&parent=main"}));
  // Logged out, the click ends in the login command. No follow call is made, and none is kept for
  // later within the time the loop was given.
  EXPECT_EQ(callsFrom(n), std::vector<std::wstring>{});
}

// The first rows call the column's handlers directly; the last three go through the manager, so
// they also show which of its answers reach the button. Subscriptions and vcuid entries use the
// same text "u1" as their id and must still leave the button alone.
TEST_F(HotSpotsColumnTest, TheSubscribeToggleTakesOnlyTheCreatorsUserAnswers) {
  lx::plat::SetLoginState(3, false);
  auto panel = Make(6, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  Item(1)->SetData(L"vh_info", Record({{L"vuid", L"u1"}, {L"text", L"小明"}}));
  column->ResetChannelList(m_spEntry, FALSE, L"tv", &m_page, panel.get(), panel.get(), 6);
  lx::plat::UiLoop::Instance().Advance(100);
  CComQIPtr<IPwButton> spButton(Find(column, L"btn_subscribe").p);
  ASSERT_TRUE(spButton);
  CComPtr<IMivoSubscriptionMgr> spMgr;
  ASSERT_TRUE(SUCCEEDED(FileCoCreateInstance(L"Dromel.dll", CLSID_MivoSubscriptionMgr, nullptr, CLSCTX_ALL,
                                             __uuidof(IMivoSubscriptionMgr), reinterpret_cast<void**>(&spMgr))));
  // The enabled column tells whether an answer was taken: the button starts disabled, an accepted
  // answer enables it and an ignored one does not. By the checked state alone, an ignored answer
  // and one that confirms the present state would look the same.
  struct Case {
    const char* name;
    bool checkedBefore;
    std::function<void()> answer;
    bool checked, enabled;
  } cases[] = {
      {"follow state 0", true, [&] { column->OnCheckFollowUser(CComBSTR(L"u1"), 0, 0); }, false, true},
      {"follow state 1", false, [&] { column->OnCheckFollowUser(CComBSTR(L"u1"), 0, 1); }, true, true},
      {"follow state 2 counts as followed", false, [&] { column->OnCheckFollowUser(CComBSTR(L"u1"), 0, 2); }, true,
       true},
      {"another follow state changes nothing", false, [&] { column->OnCheckFollowUser(CComBSTR(L"u1"), 0, 3); },
       false, false},
      {"a failed check", false, [&] { column->OnCheckFollowUser(CComBSTR(L"u1"), 5, 1); }, false, false},
      {"another creator's check", false, [&] { column->OnCheckFollowUser(CComBSTR(L"u2"), 0, 1); }, false, false},
      {"followed", false, [&] { column->OnFollowUser(CComBSTR(L"u1"), 0); }, true, true},
      {"a failed follow", false, [&] { column->OnFollowUser(CComBSTR(L"u1"), 5); }, false, false},
      {"unfollowed", true, [&] { column->OnUnfollowUser(CComBSTR(L"u1"), 0); }, false, true},
      {"another creator unfollowed", true, [&] { column->OnUnfollowUser(CComBSTR(L"U1"), 0); }, true, false},
      // The whole texts are compared: an id that goes on past a NUL is another.
      {"an id longer past a NUL", false,
       [&] { column->OnFollowUser(CComBSTR(std::wstring(L"u1\0x", 4)), 0); }, false, false},
      {"an unfollow of an id longer past a NUL", true,
       [&] { column->OnUnfollowUser(CComBSTR(std::wstring(L"u1\0x", 4)), 0); }, true, false},
      {"the manager's follow answer", false,
       [&] {
         lx::plat::SetFollowedUser(L"u1", true);
         spMgr->CheckFollowUser(CComBSTR(L"u1"));
       },
       true, true},
      {"a subscription answer under the creator's id", false,
       [&] {
         lx::plat::SetSubscribed(L"u1", true);
         spMgr->CheckSubscription(CComBSTR(L"u1"));
         spMgr->Subscribe(CComBSTR(L"u1"));
       },
       false, false},
      {"a vcuid answer under the creator's id", true,
       [&] {
         spMgr->CheckVcuid(CComBSTR(L"u1"));
         spMgr->UnsubscribeVcuid(CComBSTR(L"u1"));
       },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own checked state and from a disabled button, so nothing is left
    // over from the case before.
    spButton->SetChecked(c.checkedBefore ? TRUE : FALSE);
    spButton->SetEnabled(FALSE);
    c.answer();
    // Needed for the rows that go through the manager, whose answers come by way of the loop; the
    // direct calls have acted already.
    lx::plat::UiLoop::Instance().Advance(100);
    BOOL bChecked = FALSE, bEnabled = FALSE;
    spButton->GetChecked(&bChecked);
    spButton->GetEnabled(&bEnabled);
    EXPECT_EQ(bChecked != FALSE, c.checked);
    EXPECT_EQ(bEnabled != FALSE, c.enabled);
    // The answers leave the layout's tooltips: each state shows its own,
    // also after a click flips it before the next answer.
    for (BOOL bState : {FALSE, TRUE}) {
      spButton->SetChecked(bState);
      CComBSTR tip;
      spButton->GetToolTip(&tip);
      EXPECT_EQ(std::wstring(tip.str()), bState ? L"取消订阅" : L"订阅");
    }
  }
}

// The favourite toggle takes the follow answers under its own key only,
// the whole texts compared.
TEST_F(HotSpotsColumnTest, TheFavouriteToggleTakesOnlyTheAnswersUnderItsKey) {
  // The key is the lead video's cid, "c1". Handlers are called directly with answers under this
  // key and under others, and an answer under a foreign key must leave the button as it was.
  lx::plat::SetLoginState(3, false);
  lx::plat::SetFollowed(2, L"c1", false);
  auto panel = Make(6, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  Item(1)->SetString(L"cid", L"c1");
  Item(1)->SetString(L"vid", L"v1");
  column->ResetChannelList(m_spEntry, FALSE, L"tv", &m_page, panel.get(), panel.get(), 6);
  lx::plat::UiLoop::Instance().Advance(100);
  CComQIPtr<IPwButton> spButton(Find(column, L"btn_follow").p);
  ASSERT_TRUE(spButton);
  // The length 4 is given so that the text runs past the NUL in the middle. A comparison that
  // stops at the NUL would see just "c1" and take the answer for its own.
  const CComBSTR bstrLonger(std::wstring(L"c1\0x", 4));
  struct Case {
    const char* name;
    bool checkedBefore;
    std::function<void()> answer;
    bool checked;
  } cases[] = {
      {"followed", false, [&] { column->OnFollow(0, 2, CComBSTR(L"c1"), 0); }, true},
      {"another key followed", false, [&] { column->OnFollow(0, 2, CComBSTR(L"c2"), 0); }, false},
      {"a key longer past a NUL followed", false, [&] { column->OnFollow(0, 2, bstrLonger, 0); }, false},
      {"checked as followed", false, [&] { column->OnCheck(0, 2, CComBSTR(L"c1"), 0, 1); }, true},
      {"a key longer past a NUL checked", false, [&] { column->OnCheck(0, 2, bstrLonger, 0, 1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spButton->SetChecked(c.checkedBefore ? TRUE : FALSE);
    c.answer();
    BOOL bChecked = FALSE;
    spButton->GetChecked(&bChecked);
    EXPECT_EQ(bChecked != FALSE, c.checked);
  }
}

// The follow manager's answers log their type, id and error code.
TEST_F(HotSpotsColumnTest, TheFollowAnswersLogTheirTypeIdAndErrorCode) {
  // The line has the same form for success and failure: "[error]" is there with errCode=0 too. The
  // first argument of the handlers does not appear in it.
  auto panel = Make(6, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  struct Case {
    const char* name;
    std::function<void()> answer;
    const wchar_t* function;
    const wchar_t* text;
  } cases[] = {
      {"a follow answer", [&] { column->OnFollow(0, 2, CComBSTR(L"c1"), 0); },
       L"CHotSpotsPlayerMovieControls::OnFollow", L"[error] type=2, id=c1, errCode=0"},
      {"a failed unfollow", [&] { column->OnUnfollow(0, 3, CComBSTR(L"c9"), 7); },
       L"CHotSpotsPlayerMovieControls::OnUnfollow", L"[error] type=3, id=c9, errCode=7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A capture for each case, so that lines of the bind and of the other case are not counted.
    lx::plat::LogCapture log;
    c.answer();
    std::vector<std::wstring> texts;
    // Filters by the function's name and then expects exactly one text, so a line logged twice is
    // noticed as well as a missing one.
    for (const lx::plat::LogLine& line : log.Lines())
      if (line.function == c.function) texts.push_back(line.text);
    EXPECT_EQ(texts, std::vector<std::wstring>{c.text});
  }
}

// The order is report and request at the click, then the fade, then the page's callback when the
// fade has ended. The request needs a tag on the lead video and joins vid, tag id and tag type,
// here "v1|tg7|2". Without a tag there is no request, but the column still leaves the page.
TEST_F(HotSpotsColumnTest, NoInterestSendsTheFeedbackFadesTheColumnAndThenThePageTakesItOut) {
  struct Case {
    const char* name;
    bool tagged;
    std::vector<std::wstring> requests;
  } cases[] = {
      {"a tagged lead video", true, {L"v1|tg7|2"}},
      {"no tag: reported and faded, no request", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The page is shared by both cases, so the removal recorded in the first must not be counted
    // in the second.
    m_page.removed.clear();
    lx::plat::ResetFeedbackModel();
    auto panel = Make(6, true);
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    ASSERT_TRUE(column);
    if (c.tagged) {
      // Set after the bind without another one: the click handler reads the tag from the item
      // itself.
      Item(1)->SetString(L"tag_id", L"tg7");
      Item(1)->SetString(L"tag_type", L"2");
    }
    lx::plat::ClearStatisticReports();
    lx::plat::LogCapture log;
    CComPtr<IPwElement> spButton = Find(column, L"btn_noInsterest");
    ASSERT_EQ(lx::testing::Click(spButton), S_OK);
    // A second click while the column fades does nothing.
    lx::testing::Click(spButton);
    int nReports = 0;
    // Counts the matching reports instead of just looking for one, since the second click during
    // the fade must not add another.
    for (const auto& r : lx::plat::StatisticReports()) nReports += r.Line().find(L"不感兴趣") != std::wstring::npos;
    EXPECT_EQ(nReports, 1);
    std::vector<std::wstring> ids;
    for (const auto& r : lx::plat::FeedbackRequests()) ids.push_back(r.ids);
    EXPECT_EQ(ids, c.requests);
    EXPECT_TRUE(m_page.removed.empty()) << "not before the fade ends";
    // Well past the end of the fade, so the callback has been made. Exactly one entry means that
    // the second click did not queue a second removal.
    lx::plat::UiLoop::Instance().Advance(2000);
    ASSERT_EQ(m_page.removed.size(), 1u);
    EXPECT_EQ(m_page.removed[0].second, m_spModule.p) << "the column's module record";
    EXPECT_TRUE(log.Contains(L"[CHotSpotsPlayerMovieControls::OnAnimEvent] iColumnIndex = " +
                             std::to_wstring(m_page.removed[0].first)));
  }
}

// Destroy drops the fade's handler and a later Create binds it again: the
// end of the fade still takes the column out of the page.
TEST_F(HotSpotsColumnTest, AfterDestroyAndCreateTheFadesEndStillTakesTheColumnOut) {
  m_page.removed.clear();
  lx::plat::ResetFeedbackModel();
  auto panel = Make(6, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  // The same object is used again after its teardown. What Destroy took off has to come back with
  // Create, or the column would fade and then stay on the page as an empty place.
  column->Destroy();
  ASSERT_TRUE(column->Create(m_spHostFrame, m_spEntry, panel.get(), &m_page, panel.get(), 1, 6));
  lx::plat::UiLoop::Instance().Advance(100);
  ASSERT_EQ(lx::testing::Click(Find(column, L"btn_noInsterest")), S_OK);
  EXPECT_TRUE(m_page.removed.empty()) << "not before the fade ends";
  lx::plat::UiLoop::Instance().Advance(2000);
  ASSERT_EQ(m_page.removed.size(), 1u);
  EXPECT_EQ(m_page.removed[0].second, m_spModule.p);
  // This column was created anew by hand, so it is also torn down by hand, before the panel that
  // holds it goes.
  column->Destroy();
}

// The feedback request carries a proxy that answers the column while it
// lives; the teardown detaches it, so a late answer reaches no column.
TEST_F(HotSpotsColumnTest, TheFeedbackProxyAnswersTheColumnUntilItsTeardown) {
  lx::plat::ResetFeedbackModel();
  auto panel = Make(6, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  // Both tag fields are needed: without them the click sends no request and there is no proxy to
  // look at.
  Item(1)->SetString(L"tag_id", L"tg7");
  Item(1)->SetString(L"tag_type", L"2");
  ASSERT_EQ(lx::testing::Click(Find(column, L"btn_noInsterest")), S_OK);
  // A copy by value on purpose. It keeps a reference to the callback, so the proxy can still be
  // asked for its owner after the column is gone.
  const auto requests = lx::plat::FeedbackRequests();
  ASSERT_EQ(requests.size(), 1u);
  auto* pProxy = static_cast<Dromel::CKboModelCallbakProxy*>(requests[0].spCallback.p);
  ASSERT_TRUE(pProxy);
  // The cast picks the interface base the proxy points to. The column has several bases, and its
  // plain address need not be that of this one.
  EXPECT_EQ(pProxy->GetOwner(), static_cast<IKboModelCallback*>(column));
  panel->Destroy();
  panel.reset();
  EXPECT_EQ(pProxy->GetOwner(), nullptr);
  // The answer posted for the request arrives after the teardown.
  lx::plat::UiLoop::Instance().Advance(2000);
  lx::plat::ResetFeedbackModel();
}

TEST_F(HotSpotsColumnTest, TheTeardownEmptiesTheRootAndTheDestructorTakesItAway) {
  // Teardown has two stages: Destroy empties the root but leaves it in its parent, and the
  // destructor takes the root out. Code that runs between the two can still rely on GetElement.
  auto panel = Make(6, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  // An own reference to the root, so that its parent can still be asked for after the column
  // itself is gone.
  CComPtr<IPwElement> spRoot(column->GetElement());
  ASSERT_TRUE(spRoot);
  CComPtr<IPwElement> spParent;
  ASSERT_EQ(spRoot->GetParent(&spParent), S_OK);
  ASSERT_TRUE(spParent);
  column->Destroy();
  EXPECT_EQ(column->GetElement(), spRoot.p) << "kept until the destructor";
  CComPtr<IPwElement> spStill;
  spRoot->GetParent(&spStill);
  // The two pointers are compared through their identity, as two interface pointers to one element
  // need not be equal.
  EXPECT_EQ(lx_meta::PwElementIdentity(spStill), lx_meta::PwElementIdentity(spParent));
  CComPtr<IPwElement> spChild;
  EXPECT_FALSE(spRoot->FindChild(L"PlayerCtrlContainer", &spChild) == S_OK && spChild)
      << "its elements are gone";
  column->Destroy();
  EXPECT_EQ(column->GetElement(), spRoot.p) << "a second teardown changes nothing";
  panel->Destroy();
  panel.reset();
  CComPtr<IPwElement> spAfter;
  spRoot->GetParent(&spAfter);
  EXPECT_FALSE(spAfter) << "the destructor took the root out";
}

// A column not yet bound starts on no strip page: its pager reads 0 of 0.
TEST_F(HotSpotsColumnTest, AColumnNotYetBoundStandsOnNoStripPage) {
  // Made on the stack and never created or bound, so these are the values of the constructor. The
  // -1 says that no video is on the player; 0 would already name the first one.
  CHotSpotsPlayerMovieControls column;
  EXPECT_EQ(column.GetCurPage(), 0);
  EXPECT_EQ(column.GetPageCount(), 0);
  EXPECT_EQ(column.GetRecomIndex(), 0);
  EXPECT_EQ(column.GetPlayerMovieIndex(), -1);
  EXPECT_EQ(column.GetColumnCount(), 6);
  EXPECT_TRUE(column.IsTopWrapperVisible());
}

// Without a layout root Create answers 0, builds nothing and has nothing to
// log; a tree that lacks an element is kept, with that element missing.
TEST_F(HotSpotsColumnTest, CreateFailsOnlyWithoutALayoutRoot) {
  auto panel = Make(6, true);
  {
    auto column = std::make_shared<CHotSpotsPlayerMovieControls>();
    lx::plat::LogCapture log;
    // The number says which creation of this element type fails, counted from 0. The root is the
    // first stack panel the column makes, and the strip's panel, number 10 below, is the last; a
    // panel added to the layout would shift that number.
    lx::plat::PwFailCreate(__uuidof(IPwStackPanel), 0);  // the root
    EXPECT_FALSE(column->Create(m_spHostFrame, m_spEntry, panel.get(), &m_page, panel.get(), 1, 6));
    EXPECT_FALSE(column->GetElement());
    std::vector<std::wstring> texts;
    for (const lx::plat::LogLine& line : log.Lines())
      if (line.function == L"CHotSpotsPlayerMovieControls::Create") texts.push_back(line.text);
    EXPECT_EQ(texts, std::vector<std::wstring>{});
    // Destroy has to cope with a column whose Create failed and that has no root.
    column->Destroy();
  }
  auto column = std::make_shared<CHotSpotsPlayerMovieControls>();
  lx::plat::PwFailCreate(__uuidof(IPwStackPanel), 10);  // "RecomMovieStackPanel", the last
  ASSERT_TRUE(column->Create(m_spHostFrame, m_spEntry, panel.get(), &m_page, panel.get(), 1, 6));
  ASSERT_TRUE(column->GetElement());
  // One missing panel does not cost the rest: the button and the player frame are there, the
  // latter with its proper width, so the layout step also ran with the gap.
  EXPECT_FALSE(Find(column.get(), L"RecomMovieStackPanel"));
  EXPECT_TRUE(Find(column.get(), L"btn_download"));
  EXPECT_EQ(SizeOf(column.get(), L"PlayerMovieFrame").cx, 580);
  column->Destroy();
}

// Giving the cards back runs inside both frames' property brackets; without
// an information provider nothing is given back.
TEST_F(HotSpotsColumnTest, TheCardsGoBackInsideTheBracketsAndOnlyWithAProvider) {
  // The cards belong to a pool behind the provider. Without one there is nowhere to give them, so
  // the column keeps them and logs a line instead of dropping them.
  auto panel = Make(6, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  const int nCards = column->GetCardCount();
  ASSERT_GT(nCards, 0);
  const wchar_t* const kEmptyLine =
      L"[CHotSpotsPlayerMovieControls::RecycleMovieTemplate]m_pColumnPanelInfomationProvider is empty";
  {
    lx::plat::LogCapture log;
    column->ResetChannelList(m_spEntry, FALSE, L"tv", &m_page, panel.get(), nullptr, 6);
    column->RecycleMovieTemplate();
    EXPECT_EQ(log.Count(kEmptyLine), 1u);
    EXPECT_EQ(column->GetCardCount(), nCards) << "no provider: the cards stay";
  }
  // The provider is back, so from here on the same call must empty the strip.
  column->ResetChannelList(m_spEntry, FALSE, L"tv", &m_page, panel.get(), panel.get(), 6);
  std::vector<CComPtr<IPwElement>> frames = {Find(column, L"HotSpotsMovieFrame"),
                                             Find(column, L"RecomMovieStackPanel")};
  for (IPwElement* p : frames) {
    ASSERT_TRUE(p);
    // An arbitrary value that a closed bracket does not leave behind. The 0 read at the end
    // therefore shows that the recycle wrote to the slot of both frames.
    p->SetSlot(PwSlot::PropertyBracket172, PwSlotValue::MakeInt(7));
  }
  lx::plat::LogCapture log;
  column->RecycleMovieTemplate();
  EXPECT_EQ(log.Count(kEmptyLine), 0u);
  EXPECT_EQ(column->GetCardCount(), 0);
  for (IPwElement* p : frames) {
    PwSlotValue v;
    ASSERT_EQ(p->GetSlot(PwSlot::PropertyBracket172, &v), S_OK);
    EXPECT_EQ(v.AsInt(), 0) << "the bracket is closed again";
  }
}

// The login sink is advised once by Create and stays through the page
// letting the column go and binding it again.
TEST_F(HotSpotsColumnTest, TheLoginIsHeardFromCreateToDestroy) {
  // The user is logged in before the column exists, so no login event will come. Create has to
  // call the handler itself once, which the log line in kSelfCall shows; the capture is opened
  // before Make for that reason.
  lx::plat::SetLoginState(3, false);
  lx::plat::LogCapture log;
  auto panel = Make(6, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  const wchar_t* const kSelfCall = L"[CHotSpotsPlayerMovieControls::_InitLogin]已经登录了，自己发起一次回调";
  EXPECT_EQ(log.Count(kSelfCall), 1u);
  // Taken as the base after Create. Release and new bind must leave the number alone: a sink
  // advised twice would handle each login twice, and one dropped on release would miss the logins
  // that come while the column is idle.
  const std::size_t nSinks = lx::plat::LoginSinkCount();
  column->ResetParent(nullptr, nullptr, nullptr);
  EXPECT_EQ(lx::plat::LoginSinkCount(), nSinks) << "an idle column keeps listening";
  column->ResetChannelList(m_spEntry, FALSE, L"tv", &m_page, panel.get(), panel.get(), 6);
  EXPECT_EQ(lx::plat::LoginSinkCount(), nSinks);
  EXPECT_EQ(log.Count(kSelfCall), 1u) << "a binding does not call itself back again";
  EXPECT_EQ(log.Count(L"[CHotSpotsPlayerMovieControls::OnLoginApp] MIVO_LOGIN_STATUS_LOGINED"), 1u);
}

// The strip's cards are made as hot-spots cards: a poster that arrives puts
// itself up only while the column lies in the visible area.
TEST_F(HotSpotsColumnTest, TheStripsCardsAreMadeAsHotSpotsCards) {
  auto panel = Make(6, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  CHotSpotsPlayerMovieControls* pStrip = column;
  ASSERT_TRUE(pStrip);
  ASSERT_GT(pStrip->GetCardCount(), 0);
  for (int i = 0; i < pStrip->GetCardCount(); ++i) {
    SCOPED_TRACE(i);
    // Stops here if a slot of the strip is empty, since the next line uses the card.
    ASSERT_TRUE(pStrip->GetCard(i));
    EXPECT_TRUE(pStrip->GetCard(i)->IsPoolCard());
  }
}

// The play mask is made by the platform core: without a core there is none.
TEST_F(HotSpotsColumnTest, ThePlayMaskIsMadeByThePlatformCore) {
  // The core is taken away after the column stands, so its own elements are there in both rows and
  // only the making of the mask is affected.
  struct Case {
    const char* name;
    bool coreAbsent;
    bool made;
  } cases[] = {{"the core absent", true, false}, {"the core present", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto panel = Make(6, true);
    auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
    ASSERT_TRUE(column);
    CComPtr<IPwElement> spArea = Find(column, L"PlayerCtrlContainer");
    ASSERT_TRUE(spArea);
    // Catches the assertions raised while the core is missing, which lets the test state that the
    // absence is reported instead of ending at the assertion.
    lx::testing::AssertRecorder asserts;
    lx::plat::PwSetPlatformCoreAbsent(c.coreAbsent);
    PointAtCentre(spArea);
    lx::plat::UiLoop::Instance().Advance(600);
    // Restored before the checks, so that a failed expectation does not leave the core absent for
    // what comes after.
    lx::plat::PwSetPlatformCoreAbsent(false);
    EXPECT_EQ(PlayMask(column) != nullptr, c.made);
    EXPECT_EQ(asserts.records.empty(), c.made) << "an absent core is reported";
    // The pointer is taken off the player area, so the next row begins without a mask already due.
    SetCursorPos(-500, -500);
    panel->Destroy();
  }
}

// The play mask's fades are of kind 1, one clock step; the column's fade
// after a no-interest click is of kind 7, seven steps.
TEST_F(HotSpotsColumnTest, EachFadeTakesTheStepsOfItsKind) {
  auto panel = Make(6, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  CComPtr<IPwElement> spArea = Find(column, L"PlayerCtrlContainer");
  ASSERT_TRUE(spArea);
  // The duration of the first mask fade that the timer starts.
  auto nextMaskFade = [&] {
    for (int t = 0; t < 600; ++t) {
      lx::plat::UiLoop::Instance().Advance(1);
      if (CComPtr<IPwElement> sp = PlayMask(column)) {
        const LONG n = lx::testing::RunningAnimationDuration(sp);
        if (n >= 0) return n;
      }
    }
    return static_cast<LONG>(-1);
  };
  struct Fade {
    const char* name;
    bool pointerIn;
    bool seen;
  } fades[] = {{"in", true, true}, {"out", false, false}};
  for (const Fade& f : fades) {
    SCOPED_TRACE(f.name);
    if (f.pointerIn)
      PointAtCentre(spArea);
    else
      SetCursorPos(-500, -500);
    EXPECT_EQ(nextMaskFade(), 1 * PwAnimFrameMs);
    lx::plat::UiLoop::Instance().Advance(PwAnimFrameMs);
    EXPECT_EQ(MaskSeen(column), f.seen) << "there after one step";
  }
  // The no-interest fade runs on the element around the column's root and not on the root itself,
  // so duration and alpha are read from the parent.
  CComPtr<IPwElement> spParent;
  ASSERT_EQ(column->GetElement()->GetParent(&spParent), S_OK);
  ASSERT_TRUE(spParent);
  ASSERT_EQ(lx::testing::Click(Find(column, L"btn_noInsterest")), S_OK);
  EXPECT_EQ(lx::testing::RunningAnimationDuration(spParent), 7 * PwAnimFrameMs);
  // Six of seven steps leave the column partly visible and still on the page. The seventh brings
  // the alpha to 0, and the page is told after that, within the next 100 ms.
  lx::plat::UiLoop::Instance().Advance(6 * PwAnimFrameMs);
  LONG nAlpha = 0;
  spParent->GetAlpha(&nAlpha);
  EXPECT_GT(nAlpha, 0) << "still on its way after six steps";
  EXPECT_TRUE(m_page.removed.empty());
  lx::plat::UiLoop::Instance().Advance(PwAnimFrameMs);
  spParent->GetAlpha(&nAlpha);
  EXPECT_EQ(nAlpha, 0) << "gone after seven";
  lx::plat::UiLoop::Instance().Advance(100);
  EXPECT_EQ(m_page.removed.size(), 1u);
}

// A pooled column given up by its panel and lent again has no periodic
// play-mask refresh: the mask follows the pointer's enter and leave only,
// so it stays while the pointer goes on to the cards and goes a second
// after the pointer left the column.
TEST_F(HotSpotsColumnTest, APooledColumnLentAgainRefreshesItsMaskOnlyOnEnterAndLeave) {
  auto panel = Make(6, true);
  auto* column = ContentOf<CHotSpotsPlayerMovieControls>(*panel);
  ASSERT_TRUE(column);
  // Release and ResetParentFrame are the way of a pooled column from one use to the next. The
  // check below that the same object comes back matters, since a new column would have its refresh
  // running.
  panel->ReleaseParent();
  ASSERT_TRUE(panel->ResetParentFrame(m_spStack, m_spModule, L"tv", 33, &m_page, 6, 0, FALSE, nullptr));
  ASSERT_EQ(ContentOf<CHotSpotsPlayerMovieControls>(*panel), column) << "the same column, bound again";
  CComPtr<IPwElement> spArea = Find(column, L"PlayerCtrlContainer");
  CComPtr<IPwElement> spCards = Find(column, L"RecomMovieStackPanel");
  ASSERT_TRUE(spArea && spCards);
  CComPtr<IPwElement> spCard;
  ASSERT_EQ(spCards->GetChildAt(0, &spCard), S_OK);
  ASSERT_TRUE(spCard);
  // The cursor's place and the enter event are both needed: the event wakes the column, which then
  // looks at where the cursor is.
  PointAtCentre(spArea);
  lx::testing::Hover(spArea);
  lx::plat::UiLoop::Instance().Advance(100);
  ASSERT_TRUE(MaskSeen(column));
  // The pointer is now outside the player area but still in the column. A running refresh would
  // find it outside and fade the mask within the 600 ms, so a mask that stays shows that none is
  // running.
  PointAtCentre(spCard);
  lx::testing::Hover(spCard);
  lx::plat::UiLoop::Instance().Advance(600);
  EXPECT_TRUE(MaskSeen(column)) << "no refresh while the pointer stays in the column";
  SetCursorPos(-500, -500);
  // The leave is sent to the card the pointer was on. The column acts on it with a delay of about
  // a second: at 900 ms the mask is still there, at 1100 ms it has gone.
  lx::plat::PwPointerLeave(spCard);
  lx::plat::UiLoop::Instance().Advance(900);
  EXPECT_TRUE(MaskSeen(column)) << "the leave is heard a second later";
  lx::plat::UiLoop::Instance().Advance(200);
  EXPECT_FALSE(MaskSeen(column));
}

// The id is compared as a whole and with regard to case: a capital letter, a trailing space or a
// mere beginning of the name is another page. The bar, the offset and the strip's height depend on
// this answer.
TEST_F(HotSpotsColumnTest, OnlyTheExactAccountPageIdNamesTheAccountPage) {
  struct Case {
    const wchar_t* id;
    bool account;
  } cases[] = {{L"account_page", true}, {L"Account_page", false}, {L"account_page ", false},
               {L"account", false},     {L"", false},             {L"tag_page", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.id));
    EXPECT_EQ(CHotSpotsPlayerMovieControls::IsAccountPageName(c.id), c.account);
  }
}

}  // namespace
