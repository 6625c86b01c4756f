// The floating web advertisement on a carousel column double and the loop
// clock: when its browser is made, what it opens, what the page's calls
// show, how long it stays, its destruction after its own call or timer,
// release and the wheel.
#include "ContentColumns/PopFloatADPanel.h"

#include <gtest/gtest.h>

#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "tallow/Config.h"
#include "vantor/ObserverService.h"
#include "ContentColumns/WebColumnTestSupport.h"

namespace lx::testing {
namespace {

using lx::plat::testing::ScriptedWebView;

// The carousel column as the hosts behave: a hidden wrapper over the
// carousel, un-hidden on TRUE, hidden on FALSE with the panel destroyed on
// the next turn.
class CPopFloatHostDouble : public CContentColumnDouble {
 public:
  CPopFloatHostDouble() : CContentColumnDouble(1) {}
  void OnShowColumnPanel(BOOL b) override {
    CContentColumnDouble::OnShowColumnPanel(b);
    if (m_spWrapper) m_spWrapper->SetHidden(b ? FALSE : TRUE);
    if (!b) CPopFloatADPanel::DestroyLater(std::move(m_panel));
  }
  CComPtr<IPwElement> m_spWrapper;
  std::unique_ptr<CPopFloatADPanel> m_panel;
};

class PopFloatADPanelTest : public WebColumnFixture {
 protected:
  void SetUp() override {
    WebColumnFixture::SetUp();
    lx::plat::SetLiveServerUrl(L"URL_DAKANBAN_PAGE", L"http://127.0.0.1:8080/web/kanban.html?page=%s&w=100%");
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwScrollView), __uuidof(IPwElement), &m_spScroll.p)));
    ASSERT_TRUE(SUCCEEDED(m_spScroll->Create(m_spStack, nullptr)));
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_host.m_spWrapper.p)));
    ASSERT_TRUE(SUCCEEDED(m_host.m_spWrapper->Create(m_spScroll, nullptr)));
    m_host.m_spWrapper->SetName(L"PopFloatADPanelWrapper");
    m_host.m_spWrapper->SetHidden(TRUE);
  }
  void TearDown() override {
    m_host.m_panel.reset();
    Pump();
    m_host.m_spWrapper.Release();
    m_spScroll.Release();
    lx::plat::SetMivoTopWindow(nullptr);
    WebColumnFixture::TearDown();
  }
  CPopFloatADPanel* Make(const wchar_t* szPage = L"tv") {
    m_host.m_panel = std::make_unique<CPopFloatADPanel>();
    EXPECT_TRUE(m_host.m_panel->Create(m_host.m_spWrapper, &m_host, szPage));
    return m_host.m_panel.get();
  }
  // Made and past its first 4 s as the current tab, its page loaded: its view.
  ScriptedWebView* Ready() {
    Make();
    Advance(4000);
    ScriptedWebView* v = m_engine->Last();
    v->CommitShown();
    return v;
  }
  bool WrapperShown() { return !IsHidden(m_host.m_spWrapper); }

  CPopFloatHostDouble m_host;
  CComPtr<IPwElement> m_spScroll;
};

TEST_F(PopFloatADPanelTest, TheBrowserOpensTheServerPageForThePageIdFourSecondsLater) {
  CPopFloatADPanel* p = Make();
  EXPECT_TRUE(IsHidden(p->GetElement()));
  EXPECT_EQ(1u, lx::plat::ObserverCount(L"MivoTopWindowChanged"));
  Advance(3999);
  EXPECT_FALSE(p->GetBrowser().IsWebkitCreated());
  Advance(1);
  ASSERT_TRUE(p->GetBrowser().IsWebkitCreated());
  EXPECT_EQ(12, p->GetBrowser().m_emEmbedType);
  ScriptedWebView* v = m_engine->Last();
  // The one placeholder takes the page id; the other "%" stays text.
  EXPECT_EQ(std::vector<std::wstring>{L"navigate http://127.0.0.1:8080/web/kanban.html?page=tv&w=100%"},
            Asked(v, L"navigate"));
  EXPECT_EQ(L"HideADPanel", v->m_names.back());
  const auto calls = lx::plat::PwWebCalls(p->GetBrowser().GetWebkit());
  EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), L"Show 0"));
  EXPECT_EQ((SIZE{1, 1}).cx, SizeOf(p->GetBrowser().GetElement()).cx);
  // Each pointer is printed once with its own prefix.
  EXPECT_TRUE(m_log.Contains(L"CPopFloatADPanel::_CreateADBrowser-->browser pointer is 0x"));
  EXPECT_FALSE(m_log.Contains(L"0x0x"));
}

TEST_F(PopFloatADPanelTest, TheServerTemplateIsFilledNotFormatted) {
  struct Case {
    const wchar_t* tmpl;
    const wchar_t* page;
    std::vector<std::wstring> navigations;
  };
  const Case cases[] = {
      {L"http://127.0.0.1:8080/web/kanban.html", L"tv", {L"navigate http://127.0.0.1:8080/web/kanban.html"}},
      {L"http://127.0.0.1:8080/web/kanban.html?id=%s", L"a&b=1#x",
       {L"navigate http://127.0.0.1:8080/web/kanban.html?id=a%26b%3D1%23x"}},
      // Two placeholders for one value: nothing usable, nothing opened.
      {L"http://127.0.0.1:8080/web/kanban.html?id=%s&x=%s", L"tv", {}},
      {L"", L"tv", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.tmpl));
    lx::plat::SetLiveServerUrl(L"URL_DAKANBAN_PAGE", c.tmpl);
    Kiro_SetVideoStoreTab(c.page);
    Make(c.page);
    Advance(4000);
    ASSERT_TRUE(m_host.m_panel->GetBrowser().IsWebkitCreated());
    EXPECT_EQ(c.navigations, Asked(m_engine->Last(), L"navigate"));
    m_host.m_panel.reset();
    Pump();
  }
}

TEST_F(PopFloatADPanelTest, WithoutTheConditionsTheBrowserWaitsForThePageOrTheTopic) {
  // Another tab at 4 s: made when the page is shown as the current tab.
  CPopFloatADPanel* p = Make(L"movie");
  Advance(4000);
  EXPECT_FALSE(p->GetBrowser().IsWebkitCreated());
  EXPECT_TRUE(p->IsNeedCreateBrowser());
  p->OnSwitchChannelPage(TRUE);  // still not the current tab
  EXPECT_FALSE(p->GetBrowser().IsWebkitCreated());
  Kiro_SetVideoStoreTab(L"movie");
  p->OnSwitchChannelPage(FALSE);  // hidden: nothing
  EXPECT_FALSE(p->GetBrowser().IsWebkitCreated());
  p->OnSwitchChannelPage(TRUE);
  EXPECT_TRUE(p->GetBrowser().IsWebkitCreated());
  EXPECT_FALSE(p->IsNeedCreateBrowser());
  m_host.m_panel.reset();
  Pump();
  // A player in front at 4 s: made when the topic finds the main dialog in front.
  Kiro_SetVideoStoreTab(L"tv");
  lx::plat::SetMivoTopWindow(business::GetMivoPlayerDlgHwnd());
  p = Make();
  Advance(4000);
  lx::plat::SendTopic(L"MivoTopWindowChanged", L"");
  Pump();
  EXPECT_FALSE(p->GetBrowser().IsWebkitCreated());
  lx::plat::SetMivoTopWindow(nullptr);
  lx::plat::SendTopic(L"MivoTopWindowChanged", L"");
  Pump();
  EXPECT_TRUE(p->GetBrowser().IsWebkitCreated());
  // Made once: a second topic opens nothing more.
  lx::plat::SendTopic(L"MivoTopWindowChanged", L"");
  Pump();
  EXPECT_EQ(1u, Asked(m_engine->Last(), L"navigate").size());
}

TEST_F(PopFloatADPanelTest, ShowADPanelShowsItForTenSecondsEachCallRearms) {
  ScriptedWebView* v = Ready();
  v->Load(v->m_url);
  CPopFloatADPanel* p = m_host.m_panel.get();
  v->PageCalls(L"ShowADPanel", {});
  EXPECT_FALSE(IsHidden(p->GetElement()));
  EXPECT_TRUE(WrapperShown());
  EXPECT_EQ(std::vector<std::wstring>{L"OnShowColumnPanel 1"}, m_host.calls);
  lx::plat::PwLayoutNow();
  EXPECT_EQ(SizeOf(p->GetElement()).cx, SizeOf(p->GetBrowser().GetElement()).cx);  // fills the panel now
  Advance(6000);
  v->PageCalls(L"ShowADPanel", {});  // 16 s in all
  auto alive = v->m_alive;
  Advance(9999);
  EXPECT_TRUE(*alive);
  EXPECT_TRUE(WrapperShown());
  Advance(1);
  EXPECT_FALSE(WrapperShown());
  EXPECT_EQ(L"OnShowColumnPanel 0", m_host.calls.back());
  EXPECT_FALSE(*alive);  // the panel went with its timer's turn
  EXPECT_EQ(nullptr, m_host.m_panel);
}

TEST_F(PopFloatADPanelTest, HideADPanelEndsItAtOnceAfterTheCallReturned) {
  ScriptedWebView* v = Ready();
  auto alive = v->m_alive;
  v->Load(v->m_url);
  v->PageCalls(L"ShowADPanel", {});
  v->PageCalls(L"HideADPanel", {});
  EXPECT_FALSE(WrapperShown());
  EXPECT_EQ(L"OnShowColumnPanel 0", m_host.calls.back());
  EXPECT_TRUE(*alive);
  Pump();
  EXPECT_FALSE(*alive);
  Advance(20000);  // its timer went with it
  EXPECT_EQ(2u, m_host.calls.size());
  EXPECT_EQ(0u, lx::plat::ObserverCount(L"MivoTopWindowChanged"));
}

TEST_F(PopFloatADPanelTest, HidingTheChannelPageKeepsItUntilItsTimer) {
  ScriptedWebView* v = Ready();
  v->Load(v->m_url);
  v->PageCalls(L"ShowADPanel", {});
  m_host.m_panel->OnSwitchChannelPage(FALSE);
  EXPECT_TRUE(WrapperShown());
  Advance(10000);
  EXPECT_FALSE(WrapperShown());
  EXPECT_EQ(nullptr, m_host.m_panel);
}

TEST_F(PopFloatADPanelTest, AfterReleaseTheTimersAreStoppedAndNothingReachesTheColumn) {
  CPopFloatADPanel* p = Make();
  p->ReleaseParent(nullptr);
  Advance(5000);
  EXPECT_FALSE(p->GetBrowser().IsWebkitCreated());
  // Released with a browser: the page still shows the panel, the timer does nothing.
  m_host.m_panel.reset();
  Pump();
  ScriptedWebView* v = Ready();
  p = m_host.m_panel.get();
  p->ReleaseParent(nullptr);
  m_host.calls.clear();
  v->PageCalls(L"ShowADPanel", {});
  EXPECT_FALSE(IsHidden(p->GetElement()));
  Advance(10000);
  EXPECT_TRUE(m_host.calls.empty());
  v->PageCalls(L"HideADPanel", {});
  EXPECT_TRUE(IsHidden(p->GetElement()));
  EXPECT_TRUE(m_host.calls.empty());
  // The page id is gone: the current-tab condition no longer holds.
  lx::plat::SendTopic(L"MivoTopWindowChanged", L"");
  Pump();
}

// Destroy unbinds the panel's wheel listener and leaves it on the browser's
// frame; only the browser takes its own listener off.
TEST_F(PopFloatADPanelTest, DestroyLeavesTheUnboundWheelListenerOnTheBrowserFrame) {
  CPopFloatADPanel* p = Make();
  Advance(4000);
  ASSERT_TRUE(p->GetBrowser().IsWebkitCreated());
  CComPtr<IPwElement> spFrame = FindIn(p->GetElement(), L"PopFloatADBrowser");
  CComQIPtr<IPwMessageSupporter> spSupporter(spFrame);
  ASSERT_NE(nullptr, spSupporter.p);
  LONG nBefore = 0;
  spSupporter->GetMessageListenerCount(&nBefore);
  p->Destroy();
  LONG nAfter = 0;
  spSupporter->GetMessageListenerCount(&nAfter);
  EXPECT_EQ(nBefore - 1, nAfter);
}

TEST_F(PopFloatADPanelTest, AWheelTurnIsHandledAndGoesToEveryScrollViewAbove) {
  CPopFloatADPanel* p = Make();
  // Before the browser: handled, passed nowhere.
  WebColumnWheelRecorder atScroll;
  atScroll.Listen(m_spScroll);
  tagBaseArg wheel;
  wheel.uMsg = PwMsg::MouseWheel;
  wheel.nParam1 = -240;
  BOOL bHandled = FALSE;
  LRESULT lResult = 9;
  CComPtr<IPwElement> spFrame = FindIn(p->GetElement(), L"PopFloatADBrowser");
  p->OnPreMessage(spFrame, &wheel, &bHandled, 0, &lResult, 0);
  EXPECT_TRUE(bHandled);
  EXPECT_EQ(0, lResult);
  EXPECT_TRUE(atScroll.wheels.empty());
  Advance(4000);
  bHandled = FALSE;
  p->OnPreMessage(spFrame, &wheel, &bHandled, 0, &lResult, 0);
  EXPECT_TRUE(bHandled);
  ASSERT_EQ(1u, atScroll.wheels.size());
  EXPECT_EQ(-240, atScroll.wheels[0][0]);
  // Without a message or an element: untouched.
  bHandled = FALSE;
  p->OnPreMessage(nullptr, &wheel, &bHandled, 0, &lResult, 0);
  EXPECT_FALSE(bHandled);
}

}  // namespace
}  // namespace lx::testing
