// The column panel's side of the web columns on the scripted engine: the
// strip (mode 11) is in view once its middle lies inside the visible range,
// the web-page column (mode 22) once its top comes within 400 pixels below
// the visible bottom; each is told once per binding.
#include "ColumnPanel/ColumnPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwScriptedWebEngine.h"
#include "tallow/ClientInfo.h"
#include "ContentColumns/ColumnADControls.h"
#include "ContentColumns/ColumnPageControls.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "tallow/Config.h"

namespace lx::testing {
namespace {

using lx::plat::testing::ScriptedWebView;

constexpr const wchar_t* kPage = L"http://127.0.0.1:8080/web/page.html";

class ColumnPanelWebColumnsTest : public ColumnPanelFixture {
 protected:
  void SetUp() override {
    ColumnPanelFixture::SetUp();
    // The test pages' own address is listed.
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"127.0.0.1:8080");
    Kiro_SetVideoStoreTab(L"tv");
  }
  void TearDown() override {
    m_panel.reset();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    Kiro_SetVideoStoreTab(L"");
    ColumnPanelFixture::TearDown();
  }
  // A column of the mode whose first entry carries the page.
  void Make(int nMode) {
    CComPtr<IRkData> spModule = MakeColumnModule(nMode + 100, L"web", 1, 1);
    CComPtr<IRkData> spEntry;
    spModule->GetChildAt(0, &spEntry);
    spEntry->SetString(L"strUrl", kPage);
    m_panel = std::make_unique<CColumnPanel>();
    m_panel->Create(m_spStack, spModule, L"tv", nMode, nullptr, 5, -1, L"tv", 0, nullptr);
  }
  size_t Calls(ScriptedWebView* v, const wchar_t* name) {
    size_t n = 0;
    for (const auto& a : v->m_asked) n += a == std::wstring(L"call ") + name + L"()" ? 1 : 0;
    return n;
  }
  BOOL RootHidden() {
    BOOL b = FALSE;
    m_panel->GetRootFrame()->GetHidden(&b);
    return b;
  }

  lx::plat::testing::ScopedScriptedWebEngine m_engine;
  std::unique_ptr<CColumnPanel> m_panel;
};

TEST_F(ColumnPanelWebColumnsTest, TheStripIsInViewWhenItsMiddleLiesInTheVisibleRange) {
  Make(11);
  EXPECT_TRUE(RootHidden()) << "hidden until its page shows it";
  ScriptedWebView* v = m_engine->Last();
  ASSERT_NE(nullptr, v);
  v->Load(kPage);
  m_panel->InVisibleArea(0, 2000, FALSE, FALSE);  // hidden: not seen
  v->PageCalls(L"ShowADPanel", {});
  EXPECT_FALSE(RootHidden());
  lx::plat::UiLoop::Instance().Advance(1);
  EXPECT_EQ(0u, Calls(v, L"Mivo_OnViewAD"));
  m_panel->m_nColumnTop = 1000;  // its middle is 1049
  struct Case {
    int top, bottom;
    size_t calls;
  };
  const Case cases[] = {{0, 1048, 0}, {1049, 3000, 0}, {0, 1049, 1}, {1048, 1049, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + ".." + std::to_string(c.bottom));
    m_panel->InVisibleArea(c.top, c.bottom, FALSE, FALSE);
    EXPECT_EQ(c.calls, Calls(v, L"Mivo_OnViewAD"));
  }
}

// The strip is as wide as its column's posters from the start: nothing lays
// the new column out again before its page shows it.
TEST_F(ColumnPanelWebColumnsTest, TheStripTakesItsColumnsWidthWhenItIsMade) {
  Make(11);
  ScriptedWebView* v = m_engine->Last();
  ASSERT_NE(nullptr, v);
  v->Load(kPage);
  v->PageCalls(L"ShowADPanel", {});
  ASSERT_FALSE(RootHidden());
  lx::plat::PwLayoutNow();
  CColumnADControls* pStrip = nullptr;
  for (CColumnContentFrame* p : m_panel->GetContentControls())
    if (auto* q = dynamic_cast<CColumnADControls*>(p)) pStrip = q;
  ASSERT_TRUE(pStrip && pStrip->GetElement());
  SIZE strip{}, root{};
  pStrip->GetElement()->GetSize(&strip);
  m_panel->GetRootFrame()->GetSize(&root);
  EXPECT_EQ(strip.cx, 5 * 200 - 20);
  EXPECT_EQ(strip.cy, 90);
  RECT rcStrip{}, rcRoot{};
  pStrip->GetElement()->GetScreenRect(&rcStrip);
  m_panel->GetRootFrame()->GetScreenRect(&rcRoot);
  EXPECT_LE(rcStrip.right, rcRoot.right) << "the strip stays inside its column";
}

TEST_F(ColumnPanelWebColumnsTest, TheWebPageIsToldOnceItsTopComesWithin400PixelsBelowTheBottom) {
  Make(22);
  EXPECT_TRUE(RootHidden());
  lx::plat::UiLoop::Instance().Advance(1000);
  ScriptedWebView* v = m_engine->Last();
  ASSERT_NE(nullptr, v);
  v->Load(kPage);
  v->PageCalls(L"ShowPagePanel", {});
  EXPECT_FALSE(RootHidden());
  v->PageCalls(L"ChangeHeight", {lx::plat::PwWebValue::MakeInt(200)});
  SIZE size{};
  m_panel->GetRootFrame()->GetSize(&size);
  EXPECT_EQ(210, size.cy) << "the column takes the page's height and 10";
  m_panel->m_nColumnTop = 1500;
  m_panel->InVisibleArea(0, 1099, FALSE, FALSE);
  EXPECT_EQ(0u, Calls(v, L"Mivo_OnViewPage"));
  m_panel->InVisibleArea(0, 1100, FALSE, FALSE);
  EXPECT_EQ(1u, Calls(v, L"Mivo_OnViewPage"));
  m_panel->InVisibleArea(0, 1100, FALSE, FALSE);  // once
  EXPECT_EQ(1u, Calls(v, L"Mivo_OnViewPage"));
  v->PageCalls(L"ShowPagePanel", {});  // shown again while in view
  EXPECT_EQ(2u, Calls(v, L"Mivo_OnViewPage"));
}

// The web-page column has no title: the page's frame starts at the top of
// the column, so the height the page asks for is all seen.
TEST_F(ColumnPanelWebColumnsTest, TheWebPageTakesTheWholeHeightItAsksFor) {
  Make(22);
  lx::plat::UiLoop::Instance().Advance(1000);
  ScriptedWebView* v = m_engine->Last();
  ASSERT_NE(nullptr, v);
  v->Load(kPage);
  v->PageCalls(L"ShowPagePanel", {});
  for (int h : {200, 90, 500}) {
    SCOPED_TRACE(h);
    v->PageCalls(L"ChangeHeight", {lx::plat::PwWebValue::MakeInt(h)});
    CComPtr<IPwElement> spStack, spPage;
    m_panel->GetRootFrame()->FindChild(L"ColumnStackPanel", &spStack);
    m_panel->GetRootFrame()->FindChild(L"ColumnPagePanel", &spPage);
    ASSERT_TRUE(spStack && spPage);
    SIZE root{}, page{};
    RECT stackMargin{}, pageMargin{};
    m_panel->GetRootFrame()->GetSize(&root);
    spPage->GetSize(&page);
    spStack->GetMargin(&stackMargin);
    spPage->GetMargin(&pageMargin);
    EXPECT_EQ(h, page.cy);
    EXPECT_EQ(0, stackMargin.top);
    EXPECT_LE(stackMargin.top + pageMargin.top + page.cy, root.cy) << "the page lies inside its column";
  }
}

}  // namespace
}  // namespace lx::testing
