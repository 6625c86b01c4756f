// The channel list's brief window over its cards: the card must lie in the
// page's scroll view (whole in mode 1, at most 30 % outside otherwise), the
// window's calls in order with the play tag, source and click texts (the tab
// text encoded), no showing without cid and vid but the source still handed
// to the host, the window's own no, and its scrolling notices and close.
#include "Filters/ChannelListControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "ledger/CommonInfo.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/Pw.h"
#include "tallow/ClientInfo.h"
#include "PosterCards/CardLayoutDump.h"
#include "StoreCore/ColumnPanelCallBack.h"

namespace {

std::vector<std::wstring> Calls() { return lx::plat::VideoBriefCalls(); }

bool Has(const std::wstring& prefix) {
  auto calls = Calls();
  return std::any_of(calls.begin(), calls.end(), [&](const std::wstring& c) { return c.rfind(prefix, 0) == 0; });
}

std::wstring Find(const std::wstring& prefix) {
  for (const auto& c : Calls())
    if (c.rfind(prefix, 0) == 0) return c;
  return L"";
}

// The column of the list: it tells the page's hot-filter tab.
struct TabColumn : IColumnPanelCallBack {
  CString GetCurTabText() override { return L"纪录 片&x=1"; }
  int GetCurTabIndex() override { return 2; }
};

class ChannelListControlsBriefTest : public lx::testing::CardLayoutFixture {
 protected:
  void SetUp() override {
    lx::testing::CardLayoutFixture::SetUp();
    lx::plat::ResetVideoBriefWnd();
    Kiro_SetSourceInfo(L"");
    // An item's cid and vid as the templates name them.
    business::SetCommonInfo(L"cid", L"cid");
    business::SetCommonInfo(L"vid", L"vid");
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwScrollView), __uuidof(IPwElement), &m_view), S_OK);
    m_view->Create(m_parent, nullptr);
    m_view->SetPos(0, 100);
    m_view->SetSize(900, 500);
    m_list = std::make_unique<CChannelListControls>(nullptr, &m_column);
    CComQIPtr<IPwScrollView> spView(m_view);
    m_list->SetScrollView(spView);
    m_list->SetChannelId(L"doco");
    m_list->SetChannelPageID(L"doco");
    m_list->SetBtnDisplayName(L"BtnDisplayName=历史_year=2020");
  }
  void TearDown() override {
    m_list.reset();
    m_card.Release();
    m_item.Release();
    m_view.Release();
    lx::plat::ResetVideoBriefWnd();
    lx::testing::CardLayoutFixture::TearDown();
  }
  // A 200 x 100 card whose top is dy below the view's top.
  IPwElement* Card(LONG dy) {
    m_card.Release();
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_card);
    m_card->Create(m_parent, nullptr);
    m_card->SetSize(200, 100);
    m_card->SetPos(10, 100 + dy);
    lx::plat::PwLayoutNow();
    return m_card;
  }
  IRkData* Item(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values) {
    m_item.Release();
    Util::Data::CreateRkData(&m_item);
    for (auto& v : values) m_item->SetString(v.first, v.second);
    return m_item;
  }

  CComPtr<IPwElement> m_view;
  CComPtr<IPwElement> m_card;
  CComPtr<IRkData> m_item;
  TabColumn m_column;
  std::unique_ptr<CChannelListControls> m_list;
};

TEST_F(ChannelListControlsBriefTest, TheCardMustLieInTheViewAsItsModeWants) {
  struct Case {
    const char* name;
    LONG dy;
    int mode;
    bool shown;
  } cases[] = {
      {"inside, mode 1", 10, 1, true},
      {"one pixel over the top, mode 1", -1, 1, false},
      {"one pixel under the bottom, mode 1", 401, 1, false},
      {"30 over the top, mode 0", -30, 0, true},
      {"31 over the top, mode 0", -31, 0, false},
      {"30 under the bottom, mode 2", 430, 2, true},
      {"31 under the bottom, mode 2", 431, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ClearVideoBriefCalls();
    m_list->OnShowVideoBriefWnd(Card(c.dy), Item({{L"cid", L"c1"}, {L"vid", L"v1"}}), c.mode);
    EXPECT_EQ(Has(L"ShowForVideo"), c.shown);
    EXPECT_TRUE(Has(L"CanShow item " + std::to_wstring(c.mode)));
  }
}

TEST_F(ChannelListControlsBriefTest, TheWindowHearsItsCallsInOrderWithTheTexts) {
  m_list->OnShowVideoBriefWnd(Card(10), Item({{L"cid", L"c1"}, {L"vid", L"v1"}, {L"_rec_report_reason", L"hot"}}),
                              0);
  const auto calls = Calls();
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[0], L"SetStag channel.list.doco.new");
  EXPECT_EQ(calls[1], L"CanShow item 0");
  EXPECT_EQ(calls[2], L"SetAnchorElement element");
  EXPECT_EQ(calls[3], L"Reset 0");
  EXPECT_EQ(calls[4].rfind(L"SetSourceInfo ", 0), 0u) << lx::WideToUtf8(calls[4]);
  EXPECT_EQ(calls[5], L"SetShowMode 4");
  EXPECT_EQ(calls[6].rfind(L"ShowForVideo cid=c1|vid=v1|reason=hot|rec=|extra=|report=", 0), 0u)
      << lx::WideToUtf8(calls[6]);
  EXPECT_FALSE(lx::plat::VideoBriefLastVideoHadItem()) << "the window is given the ids, not the record";
  const std::wstring strSource = calls[4].substr(14);
  EXPECT_EQ(std::wstring(Kiro_GetSourceInfo().GetString()), strSource);
  for (const std::wstring& text : {strSource, std::wstring(calls[6])}) {
    SCOPED_TRACE(lx::WideToUtf8(text));
    EXPECT_NE(text.find(L"controlname=doco_BtnDisplayName%3D%E5%8E%86%E5%8F%B2_year%3D2020&pagename=doco&"),
              std::wstring::npos) << "the hot filter's text names the control, the page id the page";
    EXPECT_NE(text.find(L"scene=CHANNELPAGE"), std::wstring::npos);
  }
  const std::wstring strClick = calls[6].substr(calls[6].find(L"report=") + 7);
  EXPECT_EQ(strClick.rfind(L"cmd=2", 0), 0u) << lx::WideToUtf8(strClick);
  const std::wstring kTail = L"&cur_tab_text=%E7%BA%AA%E5%BD%95%20%E7%89%87%26x%3D1&cur_tab_index=2";
  ASSERT_GE(strClick.size(), kTail.size());
  EXPECT_EQ(strClick.substr(strClick.size() - kTail.size()), kTail) << "the tab text is encoded";
  EXPECT_EQ(strSource.find(L"cur_tab_text"), std::wstring::npos);
}

// The ids come through the item templates, as the other lists read them:
// the window and its report name the ids the templates point at.
TEST_F(ChannelListControlsBriefTest, TheIdsAreTheOnesTheItemTemplatesName) {
  business::SetCommonInfo(L"cid", L"c_cover_id;cid");
  business::SetCommonInfo(L"vid", L"video_id");
  struct Case {
    const char* name;
    std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values;
    const wchar_t* shown;  // the start of the window's call, empty: not shown
  } cases[] = {
      {"both templates' keys", {{L"c_cover_id", L"cc9"}, {L"video_id", L"vv9"}}, L"ShowForVideo cid=cc9|vid=vv9|"},
      {"the cid template's second key", {{L"cid", L"c3"}}, L"ShowForVideo cid=c3|vid=|"},
      {"a raw vid the template does not name", {{L"vid", L"v1"}}, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ClearVideoBriefCalls();
    m_list->OnShowVideoBriefWnd(Card(10), Item(c.values), 0);
    const std::wstring shown = Find(L"ShowForVideo");
    if (*c.shown == 0) {
      EXPECT_EQ(shown, L"");
    } else {
      EXPECT_EQ(shown.rfind(c.shown, 0), 0u) << lx::WideToUtf8(shown);
    }
  }
}

// The screen rectangles of the card and the view are turned into unscaled
// pixels before the test: at 200 % every coordinate is halved, a half
// rounded away from zero. The view (100 to 600) becomes 50 to 300.
TEST_F(ChannelListControlsBriefTest, TheRectanglesAreUnscaledBeforeTheTest) {
  struct Case {
    const char* name;
    LONG dy;
    int mode;
    bool shown;
  } cases[] = {
      {"mode 1, 99 to 199 becomes 50 to 100: inside", -1, 1, true},
      {"mode 1, 98 to 198 becomes 49 to 99: one over", -2, 1, false},
      {"mode 0, 69 to 169 becomes 35 to 85: 15 of 50 over", -31, 0, true},
      {"mode 0, 68 to 168 becomes 34 to 84: 16 of 50 over", -32, 0, false},
      {"mode 0, 531 to 631 becomes 266 to 316: 16 of 50 under", 431, 0, false},
      {"mode 2, 529 to 629 becomes 265 to 315: 15 of 50 under", 429, 2, true},
  };
  lx::plat::PwSetDpi(192);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ClearVideoBriefCalls();
    m_list->OnShowVideoBriefWnd(Card(c.dy), Item({{L"cid", L"c1"}}), c.mode);
    EXPECT_EQ(Has(L"ShowForVideo"), c.shown);
  }
  lx::plat::PwSetDpi(96);
}

// The cards of the list report the page's hot-filter tab: the list answers
// their page questions with the tab the column gives it.
TEST_F(ChannelListControlsBriefTest, TheCardsAskTheListForThePagesTab) {
  IChannelPageCallBack* pAnswers = m_list->GetPageAnswers();
  EXPECT_EQ(std::wstring(pAnswers->GetHotFilterTabText().GetString()), L"纪录 片&x=1");
  EXPECT_EQ(pAnswers->GetHotFilterTabIndex(), 2);
  CChannelListControls bare(nullptr, nullptr);
  EXPECT_EQ(bare.GetPageAnswers()->GetHotFilterTabText(), CString()) << "no column, no tab";
  EXPECT_EQ(bare.GetPageAnswers()->GetHotFilterTabIndex(), 0);
}

TEST_F(ChannelListControlsBriefTest, WhatStopsTheShowing) {
  struct Case {
    const char* name;
    BOOL canShow;
    bool card;
    bool item;
    std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values;
    bool source;  // the host heard a source text
    const wchar_t* last;
  } cases[] = {
      {"the window says no", FALSE, true, true, {{L"cid", L"c1"}}, false, L"CanShow item 0"},
      {"no card", TRUE, false, true, {{L"cid", L"c1"}}, false, L"CanShow item 0"},
      {"no item", TRUE, true, false, {}, false, L"CanShow null 0"},
      {"neither cid nor vid", TRUE, true, true, {{L"title", L"t"}}, true, L"SetAnchorElement element"},
      {"a vid alone", TRUE, true, true, {{L"vid", L"v2"}}, true, L"ShowForVideo cid=|vid=v2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ClearVideoBriefCalls();
    lx::plat::SetVideoBriefCanShow(c.canShow);
    Kiro_SetSourceInfo(L"");
    IPwElement* pCard = Card(10);
    IRkData* pItem = Item(c.values);
    m_list->OnShowVideoBriefWnd(c.card ? pCard : nullptr, c.item ? pItem : nullptr, 0);
    const auto calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().rfind(c.last, 0), 0u) << lx::WideToUtf8(calls.back());
    EXPECT_EQ(Kiro_GetSourceInfo().IsEmpty() == FALSE, c.source);
  }
}

TEST_F(ChannelListControlsBriefTest, ScrollingNoticesAndTheClose) {
  m_list->OnPageScrolling();
  m_list->OnPageScrollEnd();
  EXPECT_TRUE(Calls().empty()) << "no window is made for scrolling alone";
  m_list->OnShowVideoBriefWnd(Card(10), Item({{L"cid", L"c1"}}), 0);
  lx::plat::ClearVideoBriefCalls();
  m_list->OnPageScrolling();
  m_list->OnPageScrollEnd();
  EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"OnHostScrolling", L"SetCallback null", L"SetAnchorElement null", L"Close 1 1",
                                                L"OnHostScrollEnd"}));
}

}  // namespace

namespace {

TEST_F(ChannelListControlsBriefTest, TheScrollBarShowsForAPanelAsHighAsTheView) {
  struct Case {
    LONG panel;
    BOOL keep;
    BOOL hiddenBefore;
    BOOL hiddenAfter;
  } cases[] = {
      {500, FALSE, TRUE, FALSE},  // as high as the view
      {800, TRUE, TRUE, FALSE},
      {300, FALSE, FALSE, TRUE},  // shorter: hidden
      {300, TRUE, FALSE, FALSE},  // shorter, kept
      {0, FALSE, FALSE, FALSE},   // empty: left as it is
  };
  CComPtr<IPwStackPanel> spPanel;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwStackPanel), &spPanel), S_OK);
  spPanel->Create(m_view, nullptr);
  m_list->SetScrollPanel(spPanel);
  CComQIPtr<IPwScrollView> spView(m_view);
  CComPtr<IPwScrollBar> spBar;
  spView->GetScrollBar(&spBar);
  ASSERT_TRUE(spBar);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    spPanel->SetSize(900, c.panel);
    lx::plat::PwLayoutNow();
    spBar->SetHidden(c.hiddenBefore);
    m_list->UpdateScrollBar(c.keep);
    BOOL b = !c.hiddenAfter;
    spBar->GetHidden(&b);
    EXPECT_EQ(b, c.hiddenAfter);
  }
}

}  // namespace
