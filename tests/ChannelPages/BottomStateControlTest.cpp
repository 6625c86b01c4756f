#include "ChannelPages/BottomStateControl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "pw/Resources.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/LoadStateTestSupport.h"
#include "ChannelPages/UIChannelPageBottomStatePanel.h"
#include "StoreCore/ElementQueries.h"
#include "StoreTesting/GoldenFile.h"
#include "tallow/testing/PlatformFixture.h"

using lx::plat::UiLoop;
using lx::testing::FakeLoadStatePage;

namespace {

const std::string kGolden =
    std::string(LX_SOURCE_DIR) + "/tests/ChannelPages/UIChannelPageBottomStatePanel.golden.txt";

CComPtr<IPwElement> Find(IPwElement* from, const wchar_t* name) { return element_queries::FindIn(from, name); }

bool Hidden(IPwElement* p) { return element_queries::IsHidden(p); }

std::wstring Picture(IPwElement* p) {
  CComQIPtr<IPwFrame> f(p);
  CComBSTR s;
  if (f) f->GetImage(&s);
  return s.m_str ? s.m_str : L"";
}

std::wstring Text(IPwElement* p) {
  CComQIPtr<IPwFrame> f(p);
  CComBSTR s;
  if (f) f->GetText(&s);
  return s.m_str ? s.m_str : L"";
}

void ClickEvent(IPwElement* p) {
  CComQIPtr<IPwEventSupporter> sup(p);
  ASSERT_TRUE(sup);
  sup->FireEvent(4099, nullptr);
}

class BottomStateControlTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::CResources::Instance().Reset();
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_root), S_OK);
    m_root->Create(nullptr, nullptr);
    m_root->SetSize(1600, 900);
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &m_panel), S_OK);
    m_panel->Create(m_root, nullptr);
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_column), S_OK);
    m_column->Create(m_panel, nullptr);
    m_column->SetSize(1200, 300);
  }
  void TearDown() override {
    m_root->Destroy();
    PlatformFixture::TearDown();
  }
  // The strip's root, expected to sit under the panel.
  IPwElement* Root() {
    m_stripRoot = Find(m_panel, L"ChannelPageBottomStatePanel");
    return m_stripRoot;
  }
  IPwElement* LastChild() {
    LONG n = 0;
    m_panel->GetChildCount(&n);
    m_last.Release();
    m_panel->GetChildAt(n - 1, &m_last);
    return m_last;
  }

  struct RecordingMgr : IBottomStateControlCallback {
    void OnBottomLinkClick(const wchar_t* pszName) override { names.push_back(pszName); }
    std::vector<std::wstring> names;
  };

  CComPtr<IPwElement> m_root, m_panel, m_column, m_stripRoot, m_last;
  FakeLoadStatePage m_page;
  RecordingMgr m_mgr;
};

TEST_F(BottomStateControlTest, TreeMatchesTheGoldenDump) {
  auto layout = lx_meta::pw::MakeUIElement<ui::UIChannelPageBottomStatePanel>();
  ASSERT_EQ(layout->Create(m_panel), 1);
  ASSERT_EQ(layout->GetElementCount(), 8u);
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  std::string dump = lx::testing::DumpTreeUtf8(layout->GetRoot(), all);
  lx::testing::ExpectGoldenFile(dump, kGolden, {layout->GetLayoutName()});
}

TEST_F(BottomStateControlTest, CreateRefusesMissingPartsAndALayoutWithoutRoot) {
  {
    CBottomStateControl strip;
    EXPECT_FALSE(strip.Create(nullptr, L"tv", &m_page, &m_mgr));
    EXPECT_FALSE(strip.Create(m_panel, L"", &m_page, &m_mgr));
    EXPECT_FALSE(strip.Create(m_panel, L"tv", nullptr, &m_mgr));
    EXPECT_FALSE(Root()) << "nothing was built";
  }
  lx::plat::PwFailCreate(__uuidof(IPwFrame), 0);  // the root frame
  CBottomStateControl strip;
  EXPECT_FALSE(strip.Create(m_panel, L"tv", &m_page, &m_mgr)) << "no root: the strip cannot show anything";
  strip.SetState(1, L"");
  EXPECT_FALSE(strip.IsShown());
  EXPECT_FALSE(strip.IsBottomLinkShown());
}

TEST_F(BottomStateControlTest, EachStateShowsItsPanelAtTheEndOfTheList) {
  struct Case {
    int state;
    bool shown;
    const wchar_t* panel;  // the one panel shown, or null
    bool link;
  };
  const Case cases[] = {{1, true, L"LoadingPanel", false}, {2, true, L"ErrorPanel", false},
                        {4, true, L"BottomTipsPanel", false}, {5, true, L"BottomLinkPanel", true},
                        {6, true, nullptr, false}, {3, false, nullptr, false}, {0, false, nullptr, false}};
  CBottomStateControl strip;
  ASSERT_TRUE(strip.Create(m_panel, L"tv", &m_page, &m_mgr));
  ASSERT_TRUE(Root());
  for (const wchar_t* name : {L"LoadingPanel", L"ErrorPanel", L"BottomTipsPanel", L"BottomLinkPanel"})
    EXPECT_TRUE(Hidden(Find(Root(), name))) << "empty until told otherwise";
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state));
    // A column added after the strip: showing a state puts the strip last again.
    CComPtr<IPwElement> extra;
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &extra);
    extra->Create(m_panel, nullptr);
    strip.SetState(c.state, L"综艺");
    EXPECT_EQ(strip.IsShown(), c.shown);
    EXPECT_EQ(strip.IsBottomLinkShown(), c.link);
    if (c.shown) {
      EXPECT_EQ(LastChild(), Root());
      lx::plat::PwLayoutNow();
      SIZE size{};
      Root()->GetSize(&size);
      EXPECT_EQ(size.cy, 84) << "full height even when empty";
    }
    for (const wchar_t* name : {L"LoadingPanel", L"ErrorPanel", L"BottomTipsPanel", L"BottomLinkPanel"}) {
      if (!c.shown) break;
      EXPECT_EQ(Hidden(Find(Root(), name)), !(c.panel && std::wstring(c.panel) == name)) << lx::WideToUtf8(name);
    }
  }
  EXPECT_EQ(strip.GetState(), 0) << "state 3 is recorded as 0";
}

TEST_F(BottomStateControlTest, AnimationsRunOnTheirOwnTimerAndRestartFromTheFirstPicture) {
  CBottomStateControl strip;
  ASSERT_TRUE(strip.Create(m_panel, L"tv", &m_page, &m_mgr));
  IPwElement* loading = Find(Root(), L"LoadingImage");
  IPwElement* error = Find(Root(), L"ErrorImage");
  strip.SetState(1, L"");
  UiLoop::Instance().Advance(150);  // three frames: 0, 1, 2
  EXPECT_EQ(Picture(loading), L"@lumenkitres:videostorepanel\\BottomState\\loading\\loading2.png");
  UiLoop::Instance().Advance(50 * 19);  // frame 21, the last
  EXPECT_EQ(Picture(loading), L"@lumenkitres:videostorepanel\\BottomState\\loading\\loading21.png");
  UiLoop::Instance().Advance(50);
  EXPECT_EQ(Picture(loading), L"@lumenkitres:videostorepanel\\BottomState\\loading\\loading0.png") << "wraps";
  UiLoop::Instance().Advance(100);
  strip.SetState(1, L"");
  UiLoop::Instance().Advance(50);
  EXPECT_EQ(Picture(loading), L"@lumenkitres:videostorepanel\\BottomState\\loading\\loading0.png") << "restarted";

  strip.SetState(2, L"");
  UiLoop::Instance().Advance(50 * 27);  // error0 .. error26
  EXPECT_EQ(Picture(error), L"@lumenkitres:videostorepanel\\BottomState\\error\\error26.png");
  const std::wstring loadingStill = Picture(loading);
  UiLoop::Instance().Advance(50);
  EXPECT_EQ(Picture(error), L"@lumenkitres:videostorepanel\\BottomState\\error\\error0.png");
  EXPECT_EQ(Picture(loading), loadingStill) << "the loading timer was stopped";

  strip.Destroy();
  const std::wstring errorStill = Picture(error);
  UiLoop::Instance().Advance(500);
  EXPECT_EQ(Picture(error), errorStill) << "no timer after Destroy";
}

TEST_F(BottomStateControlTest, WidthFollowsThePageOrTheColumnCountAndKeepsTheHeight) {
  struct Case {
    int columns;
    int pageWidth;
    LONG expected;
  };
  CBottomStateControl strip;
  ASSERT_TRUE(strip.Create(m_panel, L"tv", &m_page, &m_mgr));
  for (const Case& c : {Case{3, 0, 300}, Case{9, 0, 300}, Case{4, 0, 800}, Case{8, 0, 1600}, Case{5, 950, 950},
                        Case{9, 950, 950}}) {
    SCOPED_TRACE(std::to_string(c.columns) + " columns, page width " + std::to_string(c.pageWidth));
    m_page.width = c.pageWidth;
    strip.Layout(c.columns);
    lx::plat::PwLayoutNow();
    SIZE size{};
    Root()->GetSize(&size);
    EXPECT_EQ(size.cx, c.expected);
    EXPECT_EQ(size.cy, 84);
  }
}

TEST_F(BottomStateControlTest, TheLinkNameComesFromThePageAndItsClickGoesToTheManager) {
  CBottomStateControl strip;
  ASSERT_TRUE(strip.Create(m_panel, L"tv", &m_page, &m_mgr));
  IPwElement* name = Find(Root(), L"txtChannelName");
  m_page.columns = 6;
  strip.SetState(5, L"");
  EXPECT_EQ(m_page.linkShown, 1);
  ClickEvent(name);
  EXPECT_TRUE(m_mgr.names.empty()) << "an empty name does not react";

  strip.SetState(5, L"综艺");
  EXPECT_EQ(Text(name), L"综艺");
  m_page.linkText = L"电影";
  strip.SetState(5, L"综艺");
  EXPECT_EQ(Text(name), L"电影") << "the page's name replaces the given text";
  lx::plat::PwLayoutNow();
  SIZE size{};
  Root()->GetSize(&size);
  EXPECT_EQ(size.cx, 1200) << "laid out for the page's column count";
  ClickEvent(name);
  ASSERT_EQ(m_mgr.names.size(), 1u);
  EXPECT_EQ(m_mgr.names[0], L"电影");
}

}  // namespace
