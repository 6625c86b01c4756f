// The advertisement column of mode 11 on the scripted engine and the loop
// clock: when its browser is made and goes, what it opens and when, what
// the page's script calls show and report, its width and the wheel.
#include "ContentColumns/ColumnADControls.h"

#include <gtest/gtest.h>

#include "basalt/testing/AssertRecorder.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "scrivo/LogSink.h"
#include "vantor/ObserverService.h"
#include "ContentColumns/WebColumnTestSupport.h"

namespace lx::testing {
namespace {

using lx::plat::PwWebValue;
using lx::plat::testing::ScriptedWebView;

class ColumnADControlsTest : public WebControlFixture<CColumnADControls> {
 protected:
  BOOL Make(const wchar_t* szPage = L"tv", IRkData* pList = nullptr) {
    m_spList = pList ? CComPtr<IRkData>(pList) : Module({kWebAd});
    m_control = std::make_unique<CColumnADControls>();
    return m_control->Create(m_spStack, 5, m_spList, szPage, &m_column, nullptr);
  }
  // The page loads what was opened last and answers with a script call.
  void LoadAndCall(ScriptedWebView* v, const wchar_t* method) {
    v->Load(v->m_url);
    v->PageCalls(method, {});
  }

  CContentColumnDouble m_column{11};
};

TEST_F(ColumnADControlsTest, TheBrowserIsMadeOnlyForTheCurrentTabWithoutAPlayerOnTop) {
  struct Case {
    const char* name;
    const wchar_t* page;
    bool bPlayerOnTop;
    std::initializer_list<const wchar_t*> urls;
    BOOL bResult;
    bool bBrowser;
    std::vector<std::wstring> navigations;
  };
  const Case cases[] = {
      {"current tab", L"tv", false, {kWebAd}, TRUE, true, {L"navigate " + std::wstring(kWebAd)}},
      {"another tab", L"movie", false, {kWebAd}, FALSE, false, {}},
      {"player on top", L"tv", true, {kWebAd}, FALSE, false, {}},
      {"no url: the browser stays hidden", L"tv", false, {nullptr}, FALSE, true, {}},
      {"no entry", L"tv", false, {}, FALSE, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetMivoTopWindow(c.bPlayerOnTop ? business::GetMivoPlayerDlgHwnd() : nullptr);
    const size_t before = m_engine->ViewsMade();
    EXPECT_EQ(c.bResult, Make(c.page, Module(c.urls)));
    EXPECT_EQ(c.bBrowser, m_control->GetBrowser() != nullptr);
    EXPECT_EQ(c.bBrowser ? before + 1 : before, m_engine->ViewsMade());
    if (c.bBrowser) {
      EXPECT_EQ(c.navigations, Asked(m_engine->Last(), L"navigate"));
    }
    m_control->Destroy();
    m_control.reset();
    Pump();
    lx::plat::SetMivoTopWindow(nullptr);
  }
}

TEST_F(ColumnADControlsTest, TheBrowserIsSetUpHiddenWithItsTwoMethodsAndColours) {
  ASSERT_TRUE(Make());
  CWebkitBrowser* b = m_control->GetBrowser();
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(13, b->m_emEmbedType);
  ScriptedWebView* v = m_engine->Last();
  ASSERT_NE(nullptr, v);
  const auto calls = lx::plat::PwWebCalls(b->GetWebkit());
  auto has = [&](const std::wstring& line) { return std::find(calls.begin(), calls.end(), line) != calls.end(); };
  EXPECT_TRUE(has(L"RegisterJsMethods 2 flag 0 added 2"));
  EXPECT_EQ(L"HideADPanel", v->m_names.back());
  EXPECT_EQ(L"ShowADPanel", v->m_names[v->m_names.size() - 2]);
  EXPECT_TRUE(has(L"SetPageColor325 0xFF888888"));
  EXPECT_TRUE(has(L"SetPageColor326 0xFF888888"));
  EXPECT_EQ(L"Show 0", calls[calls.size() - 2]);
  EXPECT_EQ(L"ColumnADBrowser", NameOf(b->GetElement()));
  EXPECT_EQ(0xFF29292Fu, BackgroundColorOf(b->GetElement()));
  BOOL bHidden = FALSE;
  CComQIPtr<IPwElement>(b->GetWebkit())->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
}

TEST_F(ColumnADControlsTest, LayoutSizesRootAndPanelToAtMostEightColumns) {
  ASSERT_TRUE(Make());
  struct Case {
    int n;
    LONG width;
  };
  for (const Case& c : {Case{12, 1580}, Case{8, 1580}, Case{5, 980}, Case{1, 180}}) {
    SCOPED_TRACE(c.n);
    m_control->Layout(c.n);
    SIZE root = SizeOf(m_control->GetElement());
    SIZE panel = SizeOf(FindIn(m_control->GetElement(), L"ADPanel"));
    EXPECT_EQ(c.width, root.cx);
    EXPECT_EQ(90, root.cy);
    EXPECT_EQ(c.width, panel.cx);
    EXPECT_EQ(90, panel.cy);
    // The default picture stands centred in the banner at its own size.
    lx::plat::PwLayoutNow();
    RECT rcDefault{};
    FindIn(m_control->GetElement(), L"defaultpic")->GetRect(&rcDefault);
    const LONG w = rcDefault.right - rcDefault.left, h = rcDefault.bottom - rcDefault.top;
    EXPECT_LT(w, c.width);
    EXPECT_EQ((RECT{(c.width - w) / 2, (90 - h) / 2, (c.width - w) / 2 + w, (90 - h) / 2 + h}), rcDefault);
  }
}

TEST_F(ColumnADControlsTest, ShowADPanelShowsTheColumnAndReportsTheViewOncePerLoad) {
  ASSERT_TRUE(Make());
  ScriptedWebView* v = m_engine->Last();
  // In view while the column is still hidden: nothing.
  m_control->Show(SW_HIDE);
  m_control->InVisibleArea(TRUE);
  v->Load(kWebAd);
  EXPECT_TRUE(Asked(v, L"call Mivo_OnViewAD").empty());
  m_control->Show(SW_SHOW);  // as the column panel does when told to show
  v->PageCalls(L"ShowADPanel", {});
  EXPECT_EQ(std::vector<std::wstring>{L"OnShowColumnPanel 1"}, m_column.calls);
  EXPECT_TRUE(m_control->IsHaveAD());
  EXPECT_TRUE(Asked(v, L"call Mivo_OnViewAD").empty());  // 1 ms later
  Advance(1);
  EXPECT_EQ(std::vector<std::wstring>{L"call Mivo_OnViewAD()"}, Asked(v, L"call Mivo_OnViewAD"));
  // Again in view, again shown: still one call for this load.
  m_control->InVisibleArea(TRUE);
  v->PageCalls(L"ShowADPanel", {});
  Advance(1);
  EXPECT_EQ(1u, Asked(v, L"call Mivo_OnViewAD").size());
  // A new load of the main frame allows one more; a sub-frame does not.
  v->Start(kWebAd, false);
  m_control->InVisibleArea(TRUE);
  EXPECT_EQ(1u, Asked(v, L"call Mivo_OnViewAD").size());
  v->Start(kWebAd, true);
  m_control->InVisibleArea(TRUE);
  m_control->InVisibleArea(TRUE);
  EXPECT_EQ(2u, Asked(v, L"call Mivo_OnViewAD").size());
}

TEST_F(ColumnADControlsTest, NoViewReportWhileTheColumnIsHiddenOrOutOfView) {
  ASSERT_TRUE(Make());
  ScriptedWebView* v = m_engine->Last();
  LoadAndCall(v, L"ShowADPanel");
  Advance(1);  // not in view yet
  m_control->Show(SW_HIDE);
  m_control->InVisibleArea(TRUE);
  EXPECT_TRUE(Asked(v, L"call Mivo_OnViewAD").empty());
  m_control->Show(SW_SHOW);
  m_control->InVisibleArea(FALSE);
  EXPECT_TRUE(Asked(v, L"call Mivo_OnViewAD").empty());
  m_control->InVisibleArea(TRUE);
  EXPECT_EQ(1u, Asked(v, L"call Mivo_OnViewAD").size());
}

TEST_F(ColumnADControlsTest, HideADPanelHidesTheColumnAndDestroysTheBrowserAfterTheCall) {
  ASSERT_TRUE(Make());
  ScriptedWebView* v = m_engine->Last();
  auto alive = v->m_alive;
  v->Load(kWebAd);
  v->PageCalls(L"ShowADPanel", {});
  EXPECT_EQ(std::vector<std::wstring>{L"OnShowColumnPanel 1"}, m_column.calls);
  m_column.calls.clear();
  // The browser outlives the hide call it is in: it is destroyed on the
  // next turn.
  v->PageCalls(L"HideADPanel", {});
  EXPECT_EQ(std::vector<std::wstring>{L"OnShowColumnPanel 0"}, m_column.calls);
  EXPECT_FALSE(m_control->IsHaveAD());
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  EXPECT_TRUE(*alive);  // still inside its own call
  Pump();
  EXPECT_FALSE(*alive);
  // The next rebind while the page is shown makes a new one and opens the URL.
  m_control->OnSwitchChannelPage(TRUE);
  Advance(500);
  ASSERT_NE(nullptr, m_control->GetBrowser());
  EXPECT_EQ(std::vector<std::wstring>{L"navigate " + std::wstring(kWebAd)}, Asked(m_engine->Last(), L"navigate"));
}

TEST_F(ColumnADControlsTest, TheScriptCallsLeaveTheHandledFlagAsTheyFoundIt) {
  struct Case {
    const wchar_t* method;
    BOOL bBrowserAfter;
  };
  for (const Case& c : {Case{L"ShowADPanel", TRUE}, Case{L"HideADPanel", FALSE}, Case{L"Other", TRUE}}) {
    SCOPED_TRACE(lx::WideToUtf8(c.method));
    for (BOOL bFound : {FALSE, TRUE}) {
      ASSERT_TRUE(Make());
      BOOL bHandled = bFound;
      CComBSTR name(c.method);
      EXPECT_EQ(0, m_control->OnJSInvoke(name, nullptr, nullptr, &bHandled));
      EXPECT_EQ(bFound, bHandled);
      EXPECT_EQ(c.bBrowserAfter, m_control->GetBrowser() != nullptr);
      m_control->Destroy();
      m_control.reset();
      Pump();
    }
  }
}

TEST_F(ColumnADControlsTest, ABrowserWithoutItsFrameIsKeptWithoutAWebElement) {
  lx::plat::LogCapture log(1);
  // Made for another tab: no browser yet; then its frame goes.
  ASSERT_FALSE(Make(L"movie"));
  ASSERT_EQ(nullptr, m_control->GetBrowser());
  CComPtr<IPwElement> spFrame = FindIn(m_control->GetElement(), L"ColumnADBrowser");
  ASSERT_NE(nullptr, spFrame.p);
  spFrame->Destroy();
  spFrame.Release();
  // Binding to the missing frame asserts once; nothing after it does.
  {
    AssertRecorder asserts;
    Kiro_SetVideoStoreTab(L"movie");
    EXPECT_FALSE(m_control->ResetChannelList(m_spList, 5, L"movie", &m_column));
    EXPECT_EQ((std::vector<AssertRecord>{{L"m_pFrame", L"PwWrapper/JtPwFrame", 111}}), asserts.records);
  }
  CWebkitBrowser* b = m_control->GetBrowser();
  ASSERT_NE(nullptr, b);
  EXPECT_FALSE(b->IsWebkitCreated());
  EXPECT_EQ(0u, m_engine->ViewsMade());
  EXPECT_TRUE(log.Contains(L"CColumnADControls::_CreateADBrowser] success, leave, m_strChannelPageID=movie"));
  // The width is applied as for a page without a URL; the next binding keeps
  // the same browser and the top window's return binds nothing new.
  EXPECT_EQ(980, SizeOf(m_control->GetElement()).cx);
  EXPECT_FALSE(m_control->ResetChannelList(m_spList, 4, L"movie", &m_column));
  EXPECT_EQ(b, m_control->GetBrowser());
  EXPECT_EQ(780, SizeOf(m_control->GetElement()).cx);
  lx::plat::SendTopic(L"OnMainProcessTopWindowChange", L"main");
  Pump();
  EXPECT_EQ(b, m_control->GetBrowser());
  EXPECT_EQ(780, SizeOf(m_control->GetElement()).cx);
  EXPECT_EQ(0u, m_engine->ViewsMade());
  m_control->Destroy();
  EXPECT_EQ(b, m_control->GetBrowser()) << "it goes with the column, not with Destroy";
}

TEST_F(ColumnADControlsTest, TheBrowserGoesSevenSecondsAfterThePageWasHidden) {
  ASSERT_TRUE(Make());
  ScriptedWebView* v = m_engine->Last();
  auto alive = v->m_alive;
  LoadAndCall(v, L"ShowADPanel");
  // Back within 7 s: the same browser, the answered page opened again 500 ms later.
  m_control->OnSwitchChannelPage(FALSE);
  Advance(6999);
  m_control->OnSwitchChannelPage(TRUE);
  Advance(499);
  EXPECT_EQ(1u, Asked(v, L"navigate").size());
  Advance(1);
  EXPECT_TRUE(*alive);
  EXPECT_EQ(2u, Asked(v, L"navigate").size());
  v->Load(v->m_url);  // loaded, never answers: free to move on 5 s later
  // Away for 7 s: gone; back: a new one opens the URL.
  m_control->OnSwitchChannelPage(FALSE);
  Advance(6999);
  EXPECT_TRUE(*alive);
  Advance(1);
  EXPECT_FALSE(*alive);
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  m_control->OnSwitchChannelPage(TRUE);
  Advance(500);
  ASSERT_NE(nullptr, m_control->GetBrowser());
  EXPECT_EQ(1u, Asked(m_engine->Last(), L"navigate").size());
}

TEST_F(ColumnADControlsTest, TheTabTopicDecidesByThePageIdAndAPlayerWindowWaitsForMain) {
  // Made for another tab: nothing until the tab becomes the current one.
  ASSERT_FALSE(Make(L"movie"));
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  Kiro_SetVideoStoreTab(L"movie");
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"");
  Pump();
  Advance(499);
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  Advance(1);
  ASSERT_NE(nullptr, m_control->GetBrowser());
  m_control->Destroy();
  // A player dialog on top: nothing; back to the main window: bound at once.
  Kiro_SetVideoStoreTab(L"tv");
  lx::plat::SetMivoTopWindow(business::GetMivoPlayerDlgHwnd());
  ASSERT_FALSE(Make());
  lx::plat::SendTopic(L"OnMainProcessTopWindowChange", L"player");
  Pump();
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  lx::plat::SetMivoTopWindow(nullptr);
  lx::plat::SendTopic(L"OnMainProcessTopWindowChange", L"Main");  // letter case counts
  Pump();
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  lx::plat::SendTopic(L"OnMainProcessTopWindowChange", L"main");
  Pump();
  ASSERT_NE(nullptr, m_control->GetBrowser());
  EXPECT_EQ(1u, Asked(m_engine->Last(), L"navigate").size());
}

TEST_F(ColumnADControlsTest, AUrlBoundBeforeThePageAnsweredWaitsForItsNextCall) {
  ASSERT_TRUE(Make());
  ScriptedWebView* v = m_engine->Last();
  v->Load(kWebAd);
  CComPtr<IRkData> spNew = Module({kWebAd2});
  EXPECT_TRUE(m_control->ResetChannelList(spNew, 5, L"tv", &m_column));
  EXPECT_EQ(1u, Asked(v, L"navigate").size());  // held
  v->PageCalls(L"Other", {});  // not an answer: still held
  EXPECT_EQ(1u, Asked(v, L"navigate").size());
  v->PageCalls(L"ShowADPanel", {});  // the answer opens it
  EXPECT_EQ((std::vector<std::wstring>{L"navigate " + std::wstring(kWebAd), L"navigate " + std::wstring(kWebAd2)}),
            Asked(v, L"navigate"));
  v->PageCalls(L"ShowADPanel", {});  // opened once only
  v->PageCalls(L"Other", {});
  EXPECT_EQ(2u, Asked(v, L"navigate").size());
}

TEST_F(ColumnADControlsTest, APageThatNeverAnswersIsReloadedFiveSecondsAfterItFinished) {
  ASSERT_TRUE(Make());
  ScriptedWebView* v = m_engine->Last();
  v->Load(kWebAd);
  Advance(4999);
  m_control->ResetChannelList(m_spList, 5, L"tv", &m_column);
  EXPECT_EQ(1u, Asked(v, L"navigate").size());
  Advance(1);
  m_control->ResetChannelList(m_spList, 5, L"tv", &m_column);
  EXPECT_EQ(2u, Asked(v, L"navigate").size());
  // A load still in flight when the 5 s end keeps the page from moving on.
  Advance(5000);
  m_control->ResetChannelList(m_spList, 5, L"tv", &m_column);
  EXPECT_EQ(2u, Asked(v, L"navigate").size());
}

TEST_F(ColumnADControlsTest, AReleasedColumnLosesItsTimersButStillFollowsBothTopics) {
  ASSERT_TRUE(Make());
  ScriptedWebView* v = m_engine->Last();
  LoadAndCall(v, L"ShowADPanel");
  auto alive = v->m_alive;
  m_control->OnSwitchChannelPage(FALSE);
  m_control->ReleaseParent(nullptr, 0);
  Advance(8000);
  EXPECT_TRUE(*alive);  // the pending hide went with the timers: the browser stays
  // The tab topic still arms the show-or-hide timer: another tab drops the browser.
  Kiro_SetVideoStoreTab(L"movie");
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"");
  Pump();
  Advance(6999);
  EXPECT_TRUE(*alive);
  Advance(1);
  Pump();
  EXPECT_FALSE(*alive);
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  // Back on the main window of its own tab: rebound with the stored list and no column callback.
  Kiro_SetVideoStoreTab(L"tv");
  const size_t made = m_engine->ViewsMade();
  lx::plat::SendTopic(L"OnMainProcessTopWindowChange", L"main");
  Pump();
  ASSERT_NE(nullptr, m_control->GetBrowser());
  EXPECT_EQ(made + 1, m_engine->ViewsMade());
  EXPECT_EQ(1u, Asked(m_engine->Last(), L"navigate").size());
  LoadAndCall(m_engine->Last(), L"ShowADPanel");  // no column callback to tell: nothing breaks
  EXPECT_TRUE(m_control->GetBrowser()->IsWebkitCreated());
}

TEST_F(ColumnADControlsTest, DestroyRemovesTheObserverAndEveryTimer) {
  ASSERT_TRUE(Make());
  EXPECT_EQ(1u, lx::plat::ObserverCount(L"OnVideoStoreTabSwitch"));
  EXPECT_EQ(1u, lx::plat::ObserverCount(L"OnMainProcessTopWindowChange"));
  ScriptedWebView* v = m_engine->Last();
  auto alive = v->m_alive;
  m_control->OnSwitchChannelPage(FALSE);
  CComPtr<IPwElement> spRoot(m_control->GetElement());
  ASSERT_TRUE(spRoot);
  m_control->Destroy();
  EXPECT_FALSE(*alive);
  EXPECT_EQ(0u, lx::plat::ObserverCount(L"OnVideoStoreTabSwitch"));
  EXPECT_EQ(0u, lx::plat::ObserverCount(L"OnMainProcessTopWindowChange"));
  Advance(8000);  // nothing fires
  EXPECT_EQ(nullptr, m_control->GetBrowser());
  // The root leaves the column with the object, not with Destroy.
  CComPtr<IPwElement> spParent;
  spRoot->GetParent(&spParent);
  EXPECT_EQ(spParent.p, static_cast<IPwElement*>(m_spStack.p));
  m_control.reset();
  spParent.Release();
  spRoot->GetParent(&spParent);
  EXPECT_EQ(spParent, nullptr);
}

TEST_F(ColumnADControlsTest, AWheelTurnOverTheStripGoesToTheColumnsParent) {
  ASSERT_TRUE(Make());
  CWebkitBrowser* b = m_control->GetBrowser();
  ASSERT_NE(nullptr, b);
  WebColumnWheelRecorder rec;
  rec.Listen(m_spStack);
  tagBaseArg wheel;
  wheel.uMsg = PwMsg::MouseWheel;
  wheel.nParam1 = -120;
  wheel.nParam2 = 33;
  wheel.nParam3 = 44;
  wheel.nParam4 = 7;
  BOOL bHandled = FALSE;
  LRESULT lResult = 5;
  m_control->OnPreMessage(b->GetElement(), &wheel, &bHandled, 0, &lResult, 0);
  EXPECT_TRUE(bHandled);
  EXPECT_EQ(0, lResult);
  ASSERT_EQ(1u, rec.wheels.size());
  EXPECT_EQ((std::vector<INT_PTR>{-120, 33, 44, 7}), rec.wheels[0]);
  // Other messages pass.
  tagBaseArg move;
  move.uMsg = PwMsg::MouseMove;
  bHandled = FALSE;
  m_control->OnPreMessage(b->GetElement(), &move, &bHandled, 0, &lResult, 0);
  EXPECT_FALSE(bHandled);
  EXPECT_EQ(1u, rec.wheels.size());
  rec.Stop();
}

}  // namespace
}  // namespace lx::testing
