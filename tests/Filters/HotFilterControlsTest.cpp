// The hot filter bar: its slots by layout columns (the first button, the
// categories that fit, "更多分类" or a category in the last slot), the clicks
// with what the owner hears and what is reported (values encoded), the
// selection without a click, the rank sorts, rebinding a pooled bar and the
// queries the page reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "dromel/DromelDataManager.h"
#include "dromel/ChannelData.h"
#include "pw/PwUtil.h"
#include "scrivo/LogSink.h"
#include "tallow/Statistic.h"
#include "Filters/HotFilterControls.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/testing/ColumnCallbackDouble.h"
#include "StoreTesting/HotCategories.h"
#include "StoreTesting/ParentFrameFixture.h"

namespace {

using lx::testing::HotCategory;

// Stands in for the bar's owner and writes each callback down as text, so a test can compare the
// exact calls and their order. A category change is kept as its four arguments joined by "|", and
// a relayout as the single string it was given.
class OwnerSpy : public lx::testing::ColumnCallbackDouble {
 public:
  OwnerSpy() : ColumnCallbackDouble(2, CString(), L"doco") { height = 34; }
  // Joining the arguments keeps empty ones visible: the first button arrives as "doco||doco|1",
  // with nothing between the first two bars, and the link as "|all|-1|0".
  void OnHotFilterClick(const CString& a, const CString& b, const CString& c, const CString& d) override {
    changes.push_back(std::wstring(a.GetString()) + L"|" + b.GetString() + L"|" + c.GetString() + L"|" +
                      d.GetString());
  }
  void ResizeRankColumn(const CString& s) override { relayouts.push_back(s.GetString()); }
  std::vector<std::wstring> changes, relayouts;
};

// Stands in for the page and records each rank choice as the name and the type number, for example
// "3|71".
class PageSpy : public IChannelPageCallBack {
 public:
  // The callee owns bstrName: the text is copied first and the string freed afterwards, so a
  // caller must hand over a string it does not free itself. A null name is recorded as empty text,
  // because a std::wstring cannot be built from a null pointer.
  void OnChooseRankType(BSTR bstrName, int nType) override {
    ranks.push_back(std::wstring(bstrName ? bstrName : L"") + L"|" + std::to_wstring(nType));
    SysFreeString(bstrName);
  }
  std::vector<std::wstring> ranks;
};

// Fourteen categories, so a full bar has 15 buttons with the first one. The ids skip 5 and 7,
// which keeps an id from passing for a position: 日本 has id 8 but is button 6. "A&B=1" carries
// characters that must be encoded in a query string.
const std::initializer_list<HotCategory> kDoco = {
    {L"1", L"自然", L"type", L"0"}, {L"2", L"历史", L"type", L"0"}, {L"3", L"人文", L"type", L"0"},
    {L"4", L"科技", L"type", L"0"}, {L"6", L"英国", L"area", L"0"}, {L"8", L"日本", L"area", L"0"},
    {L"9", L"美国", L"area", L"0"}, {L"10", L"A&B=1", L"a&b", L"0"}, {L"11", L"内地", L"area", L"0"},
    {L"12", L"1980", L"year", L"0"}, {L"13", L"1990", L"year", L"0"}, {L"14", L"2000", L"year", L"0"},
    {L"15", L"2010", L"year", L"0"}, {L"16", L"2020", L"year", L"0"}};

// The bar's shown buttons' captions, the selected one in brackets.
std::wstring ShownOf(const CHotFilterControls& bar) {
  // Goes through the buttons in bar order and skips the hidden ones, so the result shows which
  // slots are filled and in what order as well as the selection. GetButtons also holds the hidden
  // buttons, which is why its size can exceed the number of captions here.
  std::wstring out;
  for (const CComPtr<IPwButton>& sp : bar.GetButtons()) {
    BOOL bHidden = FALSE;
    sp->GetHidden(&bHidden);
    if (bHidden) continue;
    CComBSTR caption, style;
    sp->GetCaption(&caption);
    sp->GetStyle(&style);
    // Selection is read from the style name alone, so a change of that name in the bar has to be
    // made here too. A null style counts as not selected.
    const bool bSelected = std::wstring(style.m_str ? style.m_str : L"") == L"hotfilterbuttonHover";
    if (!out.empty()) out += L" ";
    out += bSelected ? L"[" + std::wstring(caption.m_str) + L"]" : std::wstring(caption.m_str);
  }
  return out;
}

// Gives each test a parent frame, the channel "doco" with its name and categories, and one bar
// with recording callbacks. The channel data is in place before a test calls Make, because
// CreateFrame reads it while building the buttons.
class HotFilterControlsTest : public lx::testing::ParentFrameFixture {
 protected:
  void SetUp() override {
    ParentFrameFixture::SetUp();
    lx::plat::SetChannelAttribute(L"doco", L"strName", L"纪录片");
    lx::testing::SetHotCategories(L"doco", kDoco);
    // Reports outlive a single test, so they are emptied here for the exact comparisons to start
    // from nothing.
    lx::plat::ClearStatisticReports();
  }
  // The bar goes first, while the parent frame it was created in still exists; the base class then
  // takes down its part.
  void TearDown() override {
    m_bar.Destroy();
    ParentFrameFixture::TearDown();
  }
  // Style 2 is created without owner and page, other styles with both spies. The result is
  // CreateFrame's own, so a test can expect failure as well as success.
  BOOL Make(int nColumns, const wchar_t* szChannel = L"doco", int nStyle = 1) {
    return m_bar.CreateFrame(m_parent, nullptr, szChannel, nColumns, nStyle, nStyle == 2 ? nullptr : &m_owner,
                             nStyle == 2 ? nullptr : &m_page, 2);
  }
  std::wstring Shown() { return ShownOf(m_bar); }
  // Fires the event the bar listens for on its buttons, without any mouse input. The index counts
  // all buttons, hidden ones included, and at() throws when it is out of range. The ASSERT leaves
  // only this helper, not the calling test.
  void Click(int nIndex) {
    CComQIPtr<IPwEventSupporter> s(static_cast<IUnknown*>(m_bar.GetButtons().at(nIndex).p));
    ASSERT_TRUE(s);
    s->FireEvent(4099, nullptr);
  }
  static std::vector<std::wstring> Reports() {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports()) out.push_back(r.Line());
    return out;
  }
  // The spies are declared before the bar, so they are destroyed after it and the pointers given
  // to the bar stay valid for its whole life.
  OwnerSpy m_owner;
  PageSpy m_page;
  CHotFilterControls m_bar{nullptr};
};

// One bar is laid out again for each column count, first narrower than it was made and then wider,
// so buttons must both hide and come back. The slot count includes the first button and the link:
// at 4 columns, 6 slots are the first button, four categories and the link.
TEST_F(HotFilterControlsTest, SlotsFollowTheLayoutColumnsAndTheLastOneIsTheLink) {
  struct Case {
    int columns;
    int slots;
    int rightMargin;
    const wchar_t* shown;
  } cases[] = {
      {4, 6, 27, L"[纪录片推荐] 自然 历史 人文 科技 更多分类"},
      {5, 8, 25, L"[纪录片推荐] 自然 历史 人文 科技 英国 日本 更多分类"},
      {6, 10, 25, L"[纪录片推荐] 自然 历史 人文 科技 英国 日本 美国 A&B=1 更多分类"},
      {7, 11, 25, L"[纪录片推荐] 自然 历史 人文 科技 英国 日本 美国 A&B=1 内地 更多分类"},
      {8, 13, 25, L"[纪录片推荐] 自然 历史 人文 科技 英国 日本 美国 A&B=1 内地 1980 1990 更多分类"},
  };
  ASSERT_TRUE(Make(6));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    m_bar.Layout(c.columns);
    EXPECT_EQ(m_bar.GetShowCount(), c.slots);
    EXPECT_EQ(Shown(), c.shown);
    CComPtr<IPwElement> spStack;
    m_bar.GetElement()->FindChild(L"TopHotFilterStackPanel", &spStack);
    ASSERT_TRUE(spStack);
    RECT rc{};
    spStack->GetMargin(&rc);
    EXPECT_EQ(rc.right, c.rightMargin);
    // The layout pass runs before the size is read, so the width belongs to this column count and
    // not to the previous case. At 6 columns it is 6 * 200 = 1200, while the height stays 34.
    lx::plat::PwLayoutNow();
    SIZE size{};
    m_bar.GetElement()->GetSize(&size);
    EXPECT_EQ(size.cx, c.columns * 200);
    EXPECT_EQ(size.cy, 34);
  }
}

// Six columns give ten slots, far more than these categories need, so what is shown depends on the
// channel's attributes and not on lack of room.
TEST_F(HotFilterControlsTest, FewCategoriesHiddenLinksAndShortVideoChannels) {
  struct Case {
    const char* name;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> attributes;
    // Each list's backing array lives as long as the cases array, because the list is initialised
    // directly inside it.
    std::initializer_list<HotCategory> categories;
    const wchar_t* shown;
  } cases[] = {
      {"fewer categories than slots: the last category gives way to the link",
       {},
       {{L"1", L"自然", L"type", L"0"}, {L"2", L"历史", L"type", L"0"}},
       L"[纪录片推荐] 自然 更多分类"},
      {"HideMoreFilter", {{L"HideMoreFilter", L"1"}}, {{L"1", L"自然", L"type", L"0"}, {L"2", L"历史", L"type", L"0"}},
       L"[纪录片推荐] 自然 历史"},
      {"rank-page background", {{L"showRankPageBg", L"1"}}, {{L"1", L"自然", L"type", L"0"}},
       L"[纪录片推荐] 自然"},
      {"short-video channel", {{L"showShortVideo", L"1"}}, {{L"1", L"自然", L"type", L"0"}, {L"2", L"历史", L"type", L"0"}},
       L"[为你推荐] 自然"},
      {"short-video feeds-and-column page",
       {{L"showShortVideo", L"1"}, {L"IsFeedsAndColumn", L"1"}},
       {{L"1", L"自然", L"type", L"0"}},
       L"[纪录片推荐] 更多分类"},
      {"no name", {{L"strName", L""}}, {{L"1", L"自然", L"type", L"0"}}, L"[推荐] 更多分类"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Attributes and categories are set before the bar is made, since creation decides the
    // captions and the link from them.
    for (const auto& [k, v] : c.attributes) lx::plat::SetChannelAttribute(L"doco", k, v);
    lx::testing::SetHotCategories(L"doco", c.categories);
    CHotFilterControls bar(nullptr);
    // Neither owner nor page is given, so creation and layout must also work without callbacks.
    ASSERT_TRUE(bar.CreateFrame(m_parent, nullptr, L"doco", 6, 1, nullptr, nullptr, 2));
    EXPECT_EQ(ShownOf(bar), c.shown);
    bar.Destroy();
    // Each case empties what it set, so that the next one starts from a plain channel. The name is
    // put back separately because the last case clears it.
    for (const auto& [k, v] : c.attributes) lx::plat::SetChannelAttribute(L"doco", k, L"");
    lx::plat::SetChannelAttribute(L"doco", L"strName", L"纪录片");
  }
}

// Creation returns FALSE in three ways: an empty channel id, a channel nobody defined, and a
// channel with an empty category list. Only the empty id is required to leave no element at all;
// for the others the test asks just that there are no buttons.
TEST_F(HotFilterControlsTest, WithoutChannelOrCategoriesNoBarIsMade) {
  CHotFilterControls none(nullptr);
  EXPECT_FALSE(none.CreateFrame(m_parent, nullptr, L"", 6, 1, nullptr, nullptr, 2));
  EXPECT_EQ(none.GetElement(), nullptr) << "an empty channel builds nothing";
  CHotFilterControls unknown(nullptr);
  EXPECT_FALSE(unknown.CreateFrame(m_parent, nullptr, L"nochannel", 6, 1, nullptr, nullptr, 2));
  EXPECT_TRUE(unknown.GetButtons().empty());
  lx::testing::SetHotCategories(L"empty", {});
  CHotFilterControls empty(nullptr);
  EXPECT_FALSE(empty.CreateFrame(m_parent, nullptr, L"empty", 6, 1, nullptr, nullptr, 2));
  EXPECT_TRUE(empty.GetButtons().empty());
  // Destroy must also cope with bars whose creation failed.
  none.Destroy();
  unknown.Destroy();
  empty.Destroy();
}

// A click does three things: it tells the owner once, sends three reports and moves the selection.
// The first report keeps the caption as it is, while the other two percent-encode its UTF-8 bytes:
// "A&B=1" becomes "A%26B%3D1", so its "&" and "=" cannot split the query. For the first button
// those two carry the channel id instead of the caption.
TEST_F(HotFilterControlsTest, ClicksTellTheOwnerAndReportEncoded) {
  struct Case {
    // Index into all 15 buttons. At six columns the tenth button, index 9, fills the last slot and
    // acts as the link, although its category is 内地.
    int button;
    const wchar_t* change;  // what the owner hears, empty: nothing
    std::vector<std::wstring> reports;
    // The value -2 means the clicked index must stay as it was before the click.
    int clickedIndex;
  } cases[] = {
      {2, L"历史|type|2|0",
       {L"useraction|channel_page|doco|label_area|历史|click|doco", L"2 cmd=190&actionid=233&actionstr=doco_hotfilter_%E5%8E%86%E5%8F%B2",
        L"12 cmd=2&scene=CHANNELPAGE&pagename=doco&columnname=doco_%E5%8E%86%E5%8F%B2"},
       2},
      {0, L"doco||doco|1",
       {L"useraction|channel_page|doco|label_area|纪录片推荐|click|doco", L"2 cmd=190&actionid=233&actionstr=doco_hotfilter_doco",
        L"12 cmd=2&scene=CHANNELPAGE&pagename=doco&columnname=doco_doco"},
       0},
      {8, L"A&B=1|a&b|10|0",
       {L"useraction|channel_page|doco|label_area|A&B=1|click|doco",
        L"2 cmd=190&actionid=233&actionstr=doco_hotfilter_A%26B%3D1",
        L"12 cmd=2&scene=CHANNELPAGE&pagename=doco&columnname=doco_A%26B%3D1"},
       8},
      {9, L"|all|-1|0",
       {L"useraction|channel_page|doco|label_area|更多分类|click|doco",
        L"2 cmd=190&actionid=233&actionstr=doco_hotfilter_%E6%9B%B4%E5%A4%9A%E5%88%86%E7%B1%BB",
        L"12 cmd=2&scene=CHANNELPAGE&pagename=doco&columnname=doco_%E6%9B%B4%E5%A4%9A%E5%88%86%E7%B1%BB"},
       -2},
  };
  ASSERT_TRUE(Make(6));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The cases share one bar, so their order matters: the link is clicked after button 8 and the
    // clicked index must still be 8, while the selected index moves to 9.
    const int nBefore = m_bar.GetClickedFilterIndex();
    m_owner.changes.clear();
    lx::plat::ClearStatisticReports();
    Click(c.button);
    EXPECT_EQ(m_owner.changes, std::vector<std::wstring>{c.change});
    EXPECT_EQ(Reports(), c.reports);
    EXPECT_EQ(m_bar.GetClickedFilterIndex(), c.clickedIndex == -2 ? nBefore : c.clickedIndex)
        << "the link leaves the clicked index";
    EXPECT_EQ(m_bar.GetSelectedIndex(), c.button);
  }
}

// Selection by index or caption changes the highlight without a category change for the owner and
// without reports. OnBottomLinkClk does tell the owner, but reports nothing either.
TEST_F(HotFilterControlsTest, SelectionWithoutAClickAndTheLinkWhenTheBarNarrows) {
  ASSERT_TRUE(Make(6));
  // With -1 the first button is still the highlighted one.
  m_bar.OnSetButtonClick(-1);
  EXPECT_EQ(Shown(), L"[纪录片推荐] 自然 历史 人文 科技 英国 日本 美国 A&B=1 更多分类");
  m_owner.relayouts.clear();
  // 42 lies beyond the 15 buttons: the highlight goes from all of them, and the owner is not asked
  // for a relayout.
  m_bar.OnSetButtonClick(42);
  EXPECT_EQ(Shown(), L"纪录片推荐 自然 历史 人文 科技 英国 日本 美国 A&B=1 更多分类") << "every button normal";
  EXPECT_TRUE(m_owner.relayouts.empty());
  m_bar.OnSetButtonClickByName(CComBSTR(L"日本"));
  EXPECT_EQ(Shown(), L"纪录片推荐 自然 历史 人文 科技 英国 [日本] 美国 A&B=1 更多分类");
  EXPECT_EQ(m_owner.relayouts.back(), L"8") << "the selected category's filter id";
  EXPECT_TRUE(m_owner.changes.empty());
  EXPECT_TRUE(lx::plat::StatisticReports().empty()) << "no report without a click";
  // The expected text is the caption right after the selected 日本, not the link's own caption.
  EXPECT_EQ(std::wstring(m_bar.GetBottomLinkText().GetString()), L"美国");
  // Four columns leave six slots, so the last visible index is 5 and the selected button 6 is
  // hidden. The link does not take over its highlight.
  m_bar.Layout(4);
  EXPECT_EQ(Shown(), L"纪录片推荐 自然 历史 人文 科技 更多分类") << "the selection fell behind the link";
  m_bar.OnBottomLinkClk(L"更多分类");
  EXPECT_EQ(m_owner.changes, std::vector<std::wstring>{L"|all|-1|0"});
  // Choosing the link itself is a selection of its own, and it must survive another layout.
  m_bar.Layout(4);
  EXPECT_EQ(Shown(), L"纪录片推荐 自然 历史 人文 科技 [更多分类]");
  EXPECT_TRUE(m_bar.IsLastButtonSelected());
  m_owner.changes.clear();
  // A caption that belongs to no button is ignored, so the owner hears nothing.
  m_bar.OnBottomLinkClk(L"没有");
  EXPECT_TRUE(m_owner.changes.empty());
  // A category's caption is passed on with its key and id, just as a click on its button would be.
  m_bar.OnBottomLinkClk(L"人文");
  EXPECT_EQ(m_owner.changes, std::vector<std::wstring>{L"人文|type|3|0"});
  EXPECT_TRUE(lx::plat::StatisticReports().empty());
}

// The page hears the selected category's id and the sort's type number: 人文 with day_rank gives
// "3|71". With the first button selected, the channel id takes the place of the category id.
TEST_F(HotFilterControlsTest, RankSortsReportTheirTypeWithTheSelectedCategory) {
  struct Case {
    const wchar_t* selected;
    const wchar_t* button;
    const wchar_t* rank;
  } cases[] = {{L"人文", L"day_rank", L"3|71"}, {L"纪录片推荐", L"day_rank", L"doco|71"},
               {L"科技", L"week_rank", L"4|41"}, {L"纪录片推荐", L"hot_rank", L"doco|70"}};
  ASSERT_TRUE(Make(6));
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.button));
    m_page.ranks.clear();
    // Set before the sort is clicked, because the id is taken from the current selection.
    m_bar.OnSetButtonClickByName(CComBSTR(c.selected));
    CComPtr<IPwElement> spButton;
    m_bar.GetElement()->FindChild(c.button, &spButton);
    ASSERT_TRUE(spButton);
    CComQIPtr<IPwEventSupporter> s(static_cast<IUnknown*>(spButton.p));
    // The rank sorts answer to another event than the filter buttons, so Click cannot be used for
    // them.
    s->FireEvent(290, nullptr);
    EXPECT_EQ(m_page.ranks, std::vector<std::wstring>{c.rank});
    // All three sorts are examined after each click, as exactly the clicked one may be checked and
    // carry the highlight colour. The second case clicks day_rank while it is already checked, and
    // the page must hear of it again.
    for (const wchar_t* name : {L"hot_rank", L"week_rank", L"day_rank"}) {
      CComPtr<IPwElement> sp;
      m_bar.GetElement()->FindChild(name, &sp);
      CComQIPtr<IPwButton> spRank(static_cast<IUnknown*>(sp.p));
      BOOL bChecked = FALSE;
      DWORD argb = 0;
      spRank->GetChecked(&bChecked);
      spRank->GetCaptionColor(0, &argb);
      const bool bClicked = std::wstring(name) == c.button;
      EXPECT_EQ(bChecked, bClicked ? TRUE : FALSE) << lx::WideToUtf8(name);
      EXPECT_EQ(argb, bClicked ? 0xFFFF4263u : 0xFF736892u) << lx::WideToUtf8(name);
    }
  }
}

// The selection is carried over by caption, not by id or position: 日本 is id 8 in "doco" and id 22
// in "kids". The button list grows and shrinks with the channel: 3, then 15, then 1.
TEST_F(HotFilterControlsTest, RebindingAPooledBarTakesTheNewChannelsButtonsAndKeepsTheSelectedCaption) {
  lx::plat::SetChannelAttribute(L"kids", L"strName", L"少儿");
  lx::testing::SetHotCategories(L"kids", {{L"21", L"动画", L"type", L"0"}, {L"22", L"日本", L"area", L"0"}});
  ASSERT_TRUE(Make(6));
  m_bar.OnSetButtonClickByName(CComBSTR(L"日本"));
  // Taking the callbacks away also clears the channel id, which is the state of a bar waiting for
  // its next channel.
  m_bar.SetCallbacks(nullptr, nullptr);
  EXPECT_TRUE(m_bar.GetChannelPageID().IsEmpty());
  EXPECT_TRUE(m_bar.RebindChannel(L"kids", &m_owner, &m_page, 6));
  EXPECT_EQ(m_bar.GetButtons().size(), 3u) << "the first button and one per category";
  EXPECT_EQ(std::wstring(m_bar.GetSelectedName().GetString()), L"日本") << "the caption survives the rebind";
  EXPECT_EQ(std::wstring(m_bar.GetSelectedFilterId().m_str), L"22") << "the new channel's category of that caption";
  EXPECT_EQ(Shown(), L"少儿推荐 动画 更多分类") << "that category sits behind the link";
  EXPECT_TRUE(m_owner.changes.empty()) << "a rebind tells the owner nothing";
  // A channel without hot data keeps the buttons.
  EXPECT_FALSE(m_bar.RebindChannel(L"nochannel", &m_owner, &m_page, 6));
  EXPECT_EQ(m_bar.GetButtons().size(), 3u);
  // Back to a channel with more categories: the difference is added and the
  // category of the same caption is selected again.
  EXPECT_TRUE(m_bar.RebindChannel(L"doco", &m_owner, &m_page, 6));
  EXPECT_EQ(m_bar.GetButtons().size(), 15u);
  EXPECT_EQ(Shown(), L"纪录片推荐 自然 历史 人文 科技 英国 [日本] 美国 A&B=1 更多分类");
  EXPECT_EQ(std::wstring(m_bar.GetSelectedFilterId().m_str), L"8");
  lx::testing::SetHotCategories(L"kids", {});
  // An emptied category list still rebinds successfully and leaves the first button, whereas the
  // undefined channel above fails and changes nothing.
  EXPECT_TRUE(m_bar.RebindChannel(L"kids", &m_owner, &m_page, 6));
  EXPECT_EQ(m_bar.GetButtons().size(), 1u) << "no categories: only the first button";
  EXPECT_EQ(Shown().find(L"["), std::wstring::npos) << "no button carries the kept caption: " << lx::WideToUtf8(Shown());
  EXPECT_TRUE(m_bar.GetSelectedFilterId().Length() == 0);
}

// Unlike the selection, the clicked category is kept by position. Index 2 was 历史 in "doco" and is
// 儿歌 in "kids", as index 0 is the first button.
TEST_F(HotFilterControlsTest, RebindingKeepsTheClickedCategoryIndex) {
  lx::plat::SetChannelAttribute(L"kids", L"strName", L"少儿");
  lx::testing::SetHotCategories(L"kids", {{L"21", L"动画", L"type", L"0"}, {L"22", L"儿歌", L"type", L"0"}});
  ASSERT_TRUE(Make(6));
  Click(2);
  EXPECT_EQ(m_bar.GetClickedFilterIndex(), 2);
  EXPECT_TRUE(m_bar.RebindChannel(L"kids", &m_owner, &m_page, 6));
  EXPECT_EQ(m_bar.GetClickedFilterIndex(), 2);
  EXPECT_EQ(std::wstring(m_bar.GetClickedFilterName().m_str), L"儿歌") << "read from the new channel's categories";
}

// Style 2 leaves the rank sorts out of the tree. A click must still move the highlight, record the
// clicked category and send its three reports with no owner to call.
TEST_F(HotFilterControlsTest, TheTopBarHasNoRankSortsAndNoOwner) {
  ASSERT_TRUE(Make(5, L"doco", 2));
  CComPtr<IPwElement> spRank;
  m_bar.GetElement()->FindChild(L"RankSortStackPanel", &spRank);
  EXPECT_EQ(spRank.p, nullptr);
  Click(3);
  EXPECT_TRUE(m_owner.changes.empty());
  EXPECT_EQ(Shown(), L"纪录片推荐 自然 历史 [人文] 科技 英国 日本 更多分类");
  EXPECT_EQ(Reports().size(), 3u) << "the top bar still reports";
  EXPECT_EQ(std::wstring(m_bar.GetClickedFilterName().m_str), L"人文");
}

// The test holds its own reference to the first button, so the button outlives Destroy and its
// listeners and parent can still be examined.
TEST_F(HotFilterControlsTest, DestroyTakesTheButtonsAndTheirListenersAway) {
  ASSERT_TRUE(Make(6));
  CComPtr<IPwButton> spFirst = m_bar.GetButtons().front();
  CComQIPtr<IPwEventSupporter> s(static_cast<IUnknown*>(spFirst.p));
  // Starts at -1 so that a count that was never written cannot pass for a real one.
  LONG n = -1;
  s->GetEventListenerCount(4099, &n);
  EXPECT_EQ(n, 1);
  m_bar.Destroy();
  s->GetEventListenerCount(4099, &n);
  EXPECT_EQ(n, 0);
  CComPtr<IPwElement> spParent;
  spFirst->GetParent(&spParent);
  EXPECT_EQ(spParent.p, nullptr);
  EXPECT_TRUE(m_bar.GetButtons().empty());
  // Firing at the detached button must not reach the owner any more, since the listener was
  // removed with it.
  s->FireEvent(4099, nullptr);
  EXPECT_TRUE(m_owner.changes.empty());
}

}  // namespace

namespace {

// The bar reads the hot categories of the channel's own node only: those
// kept under the channel's filter key alone do not serve it.
TEST_F(HotFilterControlsTest, OnlyTheChannelsOwnNodeServesItsCategories) {
  lx::plat::SetChannelAttribute(L"kids", L"strName", L"少儿");
  lx::plat::SetChannelAttribute(L"kids", L"filtername", L"kids_filter&sort=2");
  lx::testing::SetHotCategories(L"kids_filter", {{L"21", L"动画", L"type", L"0"}, {L"22", L"儿歌", L"type", L"0"}});
  EXPECT_FALSE(Make(6, L"kids")) << "the filter key's node is not the channel's";
  EXPECT_TRUE(m_bar.GetButtons().empty());
  lx::testing::SetHotCategories(L"kids", {{L"21", L"动画", L"type", L"0"}, {L"22", L"儿歌", L"type", L"0"}});
  EXPECT_TRUE(m_bar.RebindChannel(L"kids", &m_owner, &m_page, 6));
  EXPECT_EQ(Shown(), L"[少儿推荐] 动画 更多分类");
}

// The categories come from the data service of the data manager: without it
// the bar has no data source and makes no button.
TEST_F(HotFilterControlsTest, WithoutTheDataServiceNoButtonIsMade) {
  struct Case {
    const char* name;
    bool absent;
    BOOL result;
    std::size_t buttons;
  };
  // The case with the service runs first as a control; the second differs only in the missing
  // class, so the failure can come from nothing else.
  for (const Case& c : {Case{"service there", false, TRUE, 15}, Case{"service missing", true, FALSE, 0}}) {
    SCOPED_TRACE(c.name);
    lx::com::ClassRegistry::Instance().SetClassAbsent(kDromelModuleName, CLSID_DromelDataManager, c.absent);
    CHotFilterControls bar(nullptr);
    EXPECT_EQ(bar.CreateFrame(m_parent, nullptr, L"doco", 6, 1, &m_owner, &m_page, 2), c.result);
    // Restored before any check, because the registry is shared by the whole process and a class
    // left absent would reach later tests.
    lx::com::ClassRegistry::Instance().SetClassAbsent(kDromelModuleName, CLSID_DromelDataManager, false);
    EXPECT_EQ(bar.GetButtons().size(), c.buttons);
    bar.Destroy();
  }
}

// The channel's own node is its hot-filter data: a node without categories
// (here one the definitions made, with none ever given) says so on the log
// and lays the empty bar out; no node, nothing.
TEST_F(HotFilterControlsTest, ANodeWithoutCategoriesIsLoggedAndLaidOut) {
  // Capturing starts before the bar is made, because the message is written during creation.
  lx::plat::LogCapture log;
  CComPtr<IDromelFilterNode> spRoot, spNode;
  lx::plat::GetFilterDataSource(&spRoot);
  ASSERT_TRUE(spRoot);
  // The node has to exist before CreateFrame looks it up; it is what separates this channel from
  // "nochannel" below.
  ASSERT_EQ(spRoot->GetNodeByName(L"empty", TRUE, &spNode), S_OK);
  CHotFilterControls empty(nullptr);
  // FALSE here does not mean that nothing was built: the element exists at full size, 6 * 200
  // wide, and the owner gets one relayout with an empty filter id.
  EXPECT_FALSE(empty.CreateFrame(m_parent, nullptr, L"empty", 6, 1, &m_owner, nullptr, 2));
  EXPECT_TRUE(log.Contains(L"GetFilterRECBtnCount is empty, m_strChannelPageID=empty"));
  ASSERT_NE(empty.GetElement(), nullptr);
  SIZE size{};
  empty.GetElement()->GetSize(&size);
  EXPECT_EQ(size.cx, 1200);
  EXPECT_EQ(size.cy, 34);
  EXPECT_EQ(m_owner.relayouts, std::vector<std::wstring>{L""});
  // Without this the first bar's message would still be found and the check on the second bar
  // would fail.
  log.Clear();
  CHotFilterControls unknown(nullptr);
  EXPECT_FALSE(unknown.CreateFrame(m_parent, nullptr, L"nochannel", 6, 1, nullptr, nullptr, 2));
  EXPECT_FALSE(log.Contains(L"GetFilterRECBtnCount is empty"));
  empty.Destroy();
  unknown.Destroy();
}

// Destroy takes the buttons and frames away but keeps the data source and
// the rank sorts: a pooled bar rebound afterwards still finds its channel.
TEST_F(HotFilterControlsTest, ADestroyedBarReboundStillFindsItsCategories) {
  ASSERT_TRUE(Make(6));
  m_bar.Destroy();
  EXPECT_TRUE(m_bar.GetButtons().empty());
  lx::testing::SetHotCategories(L"kids", {{L"21", L"动画", L"type", L"0"}, {L"22", L"儿歌", L"type", L"0"}});
  EXPECT_TRUE(m_bar.RebindChannel(L"kids", &m_owner, &m_page, 6));
  EXPECT_EQ(m_bar.GetButtons().size(), 3u);
}

// Runs without the fixture, so it uses a channel of its own and empties the attribute itself at
// the end. An unknown channel must give a null string, which callers can tell from a text.
TEST(HotFilterHelpers, TheHideMoreFilterValueIsNullWithoutTheChannel) {
  lx::plat::SetChannelAttribute(L"hidemore", L"HideMoreFilter", L"1");
  struct Case {
    const wchar_t* channel;
    const wchar_t* value;  // null: no text
  };
  for (const Case& c : {Case{L"hidemore", L"1"}, Case{L"nosuchchannel", nullptr}}) {
    SCOPED_TRACE(c.channel);
    CComBSTR bstr;
    GetChannelHideMoreFilter(&bstr, CComBSTR(c.channel));
    // The two outcomes need separate checks, since a null expected value cannot be compared as a
    // std::wstring.
    if (c.value) EXPECT_EQ(std::wstring(lx::com::BstrView(bstr)), c.value);
    else EXPECT_EQ(bstr.m_str, nullptr);
  }
  lx::plat::SetChannelAttribute(L"hidemore", L"HideMoreFilter", L"");
}

}  // namespace
