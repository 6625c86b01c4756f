/*
 * Checks the answers a channel page gives to its columns and its owner, together with free
 * functions that read a channel's attributes. The attribute tests fill a shared channel data store
 * and read it back by channel name, so they reset it before each setup. The page tests build a
 * page of four modules through the fixture, then query it directly or through IChannelPageCallBack
 * and compare the answers with the live elements, with the owner's notice count or with the top
 * strip. Rectangles follow a layout pass, so a test that moves something runs the layout before it
 * reads them.
 */
#include <gtest/gtest.h>

#include <string>

#include "com/Text.h"
#include "pw/Pw.h"
#include "pw/PwLayout.h"
#include "ChannelPages/ChannelPage.h"
#include "FocusImages/TopGuessChaseControls.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "lumenkit/PageStateService.h"
#include "StoreTesting/ChannelPageTestSupport.h"

namespace {

using ChannelPageCallbacksTest = lx::testing::ChannelPageFixture;

// The two defaults are opposite: the sub-channel list shows unless the text is exactly "0", while
// the other four flags are off unless it is exactly "1". Nothing is trimmed or parsed as a number,
// so " 1" leaves the list shown and the flags off, just as a missing attribute does.
TEST_F(ChannelPageCallbacksTest, ChannelAttributesCompareTheirTextExactly) {
  struct Case {
    const wchar_t* value;  // null: the attribute is missing
    BOOL showSubList;
    BOOL flag;
  };
  const Case cases[] = {{nullptr, TRUE, FALSE}, {L"0", FALSE, FALSE}, {L"1", TRUE, TRUE},
                        {L"", TRUE, FALSE},     {L"false", TRUE, FALSE}, {L"true", TRUE, FALSE},
                        {L" 1", TRUE, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? lx::WideToUtf8(c.value) : "missing");
    // Without the reset, values from the previous case would survive. Setting strID alone then
    // makes the null case a known channel that lacks the attribute, which differs from the unknown
    // channel asked about after the loop.
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    if (c.value) {
      for (const wchar_t* key : {L"showsubchannellist", L"IsHaveHotFilter", L"IsHotSearchPage", L"IsStarRankPage",
                                 L"vertColumn"})
        lx::plat::SetChannelAttribute(L"tv", key, c.value);
    }
    EXPECT_EQ(IsShowSubChannelList(L"tv"), c.showSubList);
    EXPECT_EQ(IsChannelHaveHotFilter(L"tv"), c.flag);
    EXPECT_EQ(IsHotSearchChannelPage(L"tv"), c.flag);
    EXPECT_EQ(IsStarRankPage(L"tv"), c.flag);
    EXPECT_EQ(IsVertColumnPage(L"tv"), c.flag);
  }
  EXPECT_TRUE(IsShowSubChannelList(L"no_such_channel"));
  // No attribute was set for this name, so the answer comes from the name itself.
  EXPECT_TRUE(IsTagPage(L"tag_page"));
  EXPECT_FALSE(IsTagPage(L"tv"));
}

// Each outside-link reader reads its own attribute of the named channel; a
// missing channel or attribute reads empty.
TEST_F(ChannelPageCallbacksTest, OutsideLinkReadersReadTheirOwnAttribute) {
  struct Case {
    const wchar_t* key;
    CString (*read)(const CString&);
  };
  const Case cases[] = {{L"OutsideLinkTitle", &GetOutsideLinkTitle},
                        {L"OutsideLinkSlogan", &GetOutsideLinkSlogan},
                        {L"OutsideLinkLogo", &GetOutsideLinkLogo},
                        {L"OutsideLinkQRcode", &GetOutsideLinkQRcode}};
  lx::plat::ResetDromelChannelData();
  lx::plat::SetChannelAttribute(L"feed", L"strID", L"feed");
  // Each value carries its own key, so a reader that picked up a neighbour's attribute would
  // return the wrong text.
  for (const Case& c : cases) lx::plat::SetChannelAttribute(L"feed", c.key, std::wstring(L"v_") + c.key);
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.key));
    EXPECT_EQ(std::wstring(c.read(L"feed").GetString()), std::wstring(L"v_") + c.key);
    EXPECT_TRUE(c.read(L"no_such_channel").IsEmpty());
  }
  // The channel exists again but has none of the four attributes, the second way to read empty
  // after the unknown channel above.
  lx::plat::ResetDromelChannelData();
  lx::plat::SetChannelAttribute(L"feed", L"strID", L"feed");
  for (const Case& c : cases) EXPECT_TRUE(c.read(L"feed").IsEmpty()) << lx::WideToUtf8(c.key);
}

TEST_F(ChannelPageCallbacksTest, RankGridWidthByColumnCount) {
  struct Case {
    int columns;
    int width;
  };
  // Five columns are a case of their own: three cells of the first width with gaps of 15, so 3 *
  // 317 + 2 * 15 = 981. The other counts fit n = columns / 2 cells of the second width with gaps
  // of 12: 8 gives n = 4 and 4 * 380 + 3 * 12 = 1556. For 1 and 0 the integer half is 0, which
  // leaves 0 cells and minus one gap, -12; a caller must expect that negative width.
  for (const Case& c : {Case{5, 3 * 317 + 2 * 15}, Case{8, 4 * 380 + 3 * 12}, Case{4, 2 * 380 + 12},
                        Case{6, 3 * 380 + 2 * 12}, Case{1, -12}, Case{0, -12}}) {
    SCOPED_TRACE(c.columns);
    EXPECT_EQ(CChannelPage::_CalcRankGridWidth(c.columns, 317, 380), c.width);
  }
}

TEST_F(ChannelPageCallbacksTest, AnElementTouchingTheViewCountsAsVisible) {
  auto page = LoadedPage(4);
  IPwScrollView* pView = page->GetChannelScrollView();
  RECT rcView{};
  pView->GetScreenRect(&rcView);
  // A view without height would make the "inside" case below meaningless.
  ASSERT_GT(rcView.bottom, rcView.top);
  // A frame in the host window placed by its margin, outside the page.
  CComPtr<IPwFrame> spProbe;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spProbe.p)));
  ASSERT_TRUE(SUCCEEDED(spProbe->Create(m_spWindow, nullptr)));
  spProbe->SetAnchor(L"TOPLEFT");
  struct Case {
    const char* name;
    LONG top;
    LONG height;
    BOOL visible;
  };
  RECT rcWindow{};
  CComQIPtr<IPwElement>(m_spWindow)->GetScreenRect(&rcWindow);
  // Margins count from the host window's top while GetScreenRect answers in screen coordinates, so
  // the window's own top is taken off.
  const LONG viewTop = rcView.top - rcWindow.top;
  // The edge is inclusive. A top of viewTop - 20 with height 20 puts the bottom exactly on
  // viewTop, which still counts; starting at viewTop - 21 ends it at viewTop - 1, which does not.
  const Case cases[] = {{"bottom on the view's top", viewTop - 20, 20, TRUE},
                        {"one pixel above", viewTop - 21, 20, FALSE},
                        {"inside", viewTop + 10, 20, TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spProbe->SetMargin(0, c.top, 0, 0);
    spProbe->SetSize(50, c.height);
    // The new margin and size reach the element's rectangle only through a layout pass, so this
    // must come before the query.
    lx::plat::PwLayoutNow();
    EXPECT_EQ(page->IsElementInVisibleArea(spProbe), c.visible);
  }
  // The probe still stands at its "inside" position, so only the hidden state can turn the answer
  // to FALSE.
  spProbe->SetHidden(TRUE);
  EXPECT_FALSE(page->IsElementInVisibleArea(spProbe)) << "a hidden element is never visible";
  EXPECT_FALSE(page->IsElementInVisibleArea(nullptr));
  spProbe->Destroy();
}

// The columns compare these with their own rectangles relative to the host
// window: the page answers in the same space wherever the window stands.
TEST_F(ChannelPageCallbacksTest, TheScrollRectanglesAreTheElementsWindowRectangles) {
  ::MoveWindow(m_hMainDialog, 240, 420, 1366, 768, TRUE);
  auto page = LoadedPage(4);
  page->GetChannelScrollView()->SetScrollPos(0, 150);
  lx::plat::PwLayoutNow();
  CComQIPtr<IPwElement> spPanel(page->GetChannelScrollPanel());
  CComQIPtr<IPwElement> spView(page->GetChannelScrollView());
  RECT rcPanel{}, rcView{}, rcViewScreen{};
  spPanel->GetWindowRect(&rcPanel);
  spView->GetWindowRect(&rcView);
  spView->GetScreenRect(&rcViewScreen);
  ASSERT_NE(rcView, rcViewScreen) << "the window stands away from the screen's origin";
  EXPECT_EQ(page->GetScrollPanelRect(), rcPanel);
  EXPECT_EQ(page->GetScrollViewRect(), rcView);
  POINT pos{};
  // The position is read back instead of assuming 150, since the view may limit how far it
  // scrolls.
  page->GetChannelScrollView()->GetScrollPos(&pos);
  ASSERT_GT(pos.y, 0);
  EXPECT_EQ(rcView.top - rcPanel.top, pos.y) << "the panel has moved up under the view";
  // Each column by its own window rectangle against the view's.
  ASSERT_EQ(page->GetColumnPanels().size(), 4u);
  int nInView = 0;
  for (const auto& [strKey, pColumn] : page->GetColumnPanels()) {
    SCOPED_TRACE(lx::WideToUtf8(strKey));
    IPwElement* pRoot = pColumn->GetRootFrame();
    ASSERT_TRUE(pRoot);
    RECT rc{};
    pRoot->GetWindowRect(&rc);
    // Both edges are inclusive, the same rule the page applies: a column whose bottom equals the
    // view's top is in view.
    const bool bInView = rc.bottom >= rcView.top && rc.top <= rcView.bottom;
    if (bInView) ++nInView;
    EXPECT_EQ(page->IsElementInVisibleArea(pRoot) != FALSE, bInView);
  }
  // If no column were in view, the loop would pass even for a page that answered FALSE every time.
  EXPECT_GT(nInView, 0);
}

TEST_F(ChannelPageCallbacksTest, UpdateFailureReachesTheOwner) {
  auto page = LoadedPage(4);
  page->OnChannelPageUpdateFailed();
  // One failure gives exactly one notice, and the scroll view keeps its height afterwards.
  EXPECT_EQ(m_panel.notices, 1);
  const RECT rc = page->GetScrollViewRect();
  EXPECT_GT(rc.bottom - rc.top, 0);
}

// The status text stays the caller's: the page reads it and only the
// failure text reaches the owner; a page keeping the default reads nothing.
TEST_F(ChannelPageCallbacksTest, StatusTextIsReadAndLeftToTheCaller) {
  struct Case {
    const char* name;
    const wchar_t* text;
    int notices;
  };
  const Case cases[] = {
      {"failure text", L"更新数据失败，请稍后重试", 1},
      {"updating text", L"正在努力更新中...", 0},
      {"no text", nullptr, 0},
  };
  auto page = LoadedPage(4);
  IChannelPageCallBack* pPage = page.get();
  // Overrides nothing, so calls on it run the interface's default bodies. It compiles only while
  // no method of IChannelPageCallBack is pure virtual.
  struct Bare : IChannelPageCallBack {} bare;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The page and its owner are shared by all cases, so the count starts again for each.
    m_panel.notices = 0;
    // This object frees the string at the end of the pass, so a callee that freed it too would
    // free it twice. A null text gives a null BSTR, which both implementations have to accept.
    CComBSTR bstr(c.text);
    pPage->HideStatusPanel(bstr, 300, 0, 1);
    EXPECT_EQ(m_panel.notices, c.notices);
    bare.HideStatusPanel(bstr, 300, 0, 1);
    if (c.text) {
      ASSERT_TRUE(bstr.m_str);
      EXPECT_EQ(std::wstring(bstr.m_str), c.text) << "the text is still the caller's";
    }
  }
}

// What columns ask of the page about its areas, its lead column and its
// bottom strip.
TEST_F(ChannelPageCallbacksTest, ColumnQueriesAboutAreasLeadColumnAndBottomStrip) {
  auto page = LoadedPage(4);
  IChannelPageCallBack* pPage = page.get();
  RECT rcView{};
  page->GetChannelScrollView()->GetWindowRect(&rcView);
  EXPECT_EQ(rcView.bottom - rcView.top, pPage->GetListAreaHeight());
  EXPECT_GT(pPage->GetListAreaHeight(), 0);
  EXPECT_GE(pPage->GetColumnAreaHeight(), 0);
  EXPECT_EQ(pPage->HasLeadColumn(), nullptr) << "no mode-2 column with a hot filter bar";

  // The bottom strip is made on demand and kept after the last column.
  pPage->MoveBottomStateToLast(1, L"");
  ASSERT_TRUE(page->GetLoadStateMgr());
  pPage->ShowEndOfListState(L"已经到底了", 500, 0);
  CComPtr<IPwElement> spStack;
  page->GetPageRoot()->FindChild(L"ChannelScrollPanel", &spStack);
  ASSERT_TRUE(spStack);
  LONG nCount = 0;
  spStack->GetChildCount(&nCount);
  // Guards the index nCount - 1 used below, which would be -1 for an empty panel.
  ASSERT_GT(nCount, 0);
  CComPtr<IPwElement> spLast;
  spStack->GetChildAt(nCount - 1, &spLast);
  CComBSTR bstrName;
  spLast->GetName(&bstrName);
  EXPECT_EQ(std::wstring(bstrName.m_str ? bstrName.m_str : L""), L"ChannelPageBottomStatePanel");
}

// The top filter frame's state reads the other way round on a sub-channel
// page, whether the frame shows does not; the guess-chase answers come from
// the top strip.
TEST_F(ChannelPageCallbacksTest, TopFrameAndGuessChaseStripQueries) {
  auto page = LoadedPage(4);
  IChannelPageCallBack* pPage = page.get();
  CComPtr<IPwElement> spFrame;
  page->GetPageRoot()->FindChild(L"TopFilterFrame", &spFrame);
  ASSERT_TRUE(spFrame);
  struct Case {
    int type;
    BOOL hidden;
    BOOL state;
    BOOL shown;
  };
  // For types 0 and 2 the state is the opposite of hidden; for type 5 it equals hidden. With type
  // 5 and a hidden frame the state is TRUE while the shown answer is FALSE.
  for (const Case& c : {Case{0, FALSE, TRUE, TRUE}, Case{0, TRUE, FALSE, FALSE}, Case{2, FALSE, TRUE, TRUE},
                        Case{5, FALSE, FALSE, TRUE}, Case{5, TRUE, TRUE, FALSE}}) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.hidden);
    page->m_nChannelPageType = c.type;
    spFrame->SetHidden(c.hidden);
    EXPECT_EQ(pPage->QueryTopFilterFrameState(), c.state);
    EXPECT_EQ(pPage->IsTopElementShown(), c.shown) << "not reversed on a sub-channel page";
  }
  page->m_nChannelPageType = 0;
  EXPECT_FALSE(pPage->HasSubChannelListColumn());

  EXPECT_FALSE(pPage->IsTopGuessChaseHidden()) << "no strip";
  // Setting an index before the strip exists is allowed, but it does not show in the query, which
  // still answers -1.
  page->SetGuessChaseSelectedIndex(2);
  EXPECT_EQ(pPage->GetTopGuessChaseSelectedItem(), -1) << "without a strip nothing is selected";
  // This call makes the strip, so the queries above must come before it.
  CTopGuessChaseControls* pStrip = page->GetTopGuessChaseControls(nullptr, nullptr, 0, 0, 0);
  ASSERT_NE(pStrip, nullptr);
  ASSERT_NE(pStrip->GetElement(), nullptr);
  EXPECT_FALSE(pPage->IsTopGuessChaseHidden()) << "made as built; the page's scroll hides or shows it";
  page->SetGuessChaseSelectedIndex(3);
  EXPECT_EQ(pPage->GetTopGuessChaseSelectedItem(), 3);
  // Set on the strip behind the page's back: an answer of 3 here would mean the page returned its
  // own remembered index.
  pStrip->SetSelectedItem(1);
  EXPECT_EQ(pPage->GetTopGuessChaseSelectedItem(), 1) << "the strip's own selection";
  for (BOOL bHidden : {TRUE, FALSE}) {
    pStrip->GetElement()->SetHidden(bHidden);
    EXPECT_EQ(pPage->IsTopGuessChaseHidden(), bHidden);
  }
}

// The error panel's network-repair question goes to one service object made
// on first use; each answer is read again.
TEST_F(ChannelPageCallbacksTest, NetRepairAsksOneServiceObject) {
  auto& registry = lx::com::ClassRegistry::Instance();
  registry.SetRequestRecording(true);
  registry.ClearRequests();
  // The setting goes on, off and on again, so an answer cached from the first call would fail the
  // second.
  for (LONG lEnabled : {1, 0, 1}) {
    lx::plat::SetNetRepairEnabled(lEnabled);
    EXPECT_EQ(CChannelPage::IsNetRepairEnabled(), lEnabled != 0);
  }
  int nMade = 0;
  for (const auto& request : registry.Requests())
    nMade += request.clsid == CLSID_KboPageStateService && request.module == kLumenkitModuleName;
  // At most one rather than exactly one, because an earlier caller in the same process may already
  // have made the object.
  EXPECT_LE(nMade, 1);
  // The loop left the setting at 1, so the next query must answer TRUE, and with the record
  // emptied any new request for an object would show.
  registry.ClearRequests();
  EXPECT_TRUE(CChannelPage::IsNetRepairEnabled());
  EXPECT_TRUE(registry.Requests().empty()) << "the object is kept";
}

}  // namespace
