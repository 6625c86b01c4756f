// The browser-hosted channel page on the scripted web engine and virtual
// time: its address, creation and teardown, load states and milestones per
// engine, network repair, the cache and update timers, the page script's
// methods with the brief, the filter list switch and new windows.
#include "ChannelPages/ChannelBrowserPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "com/Text.h"
#include "basalt/UiLoop.h"
#include "dromel/ChannelData.h"
#include "dromel/PageAgeClock.h"
#include "lumenkit/FilterContentModel.h"
#include "lumenkit/FilterDefinitionModel.h"
#include "lumenkit/PageStateService.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/PwButtonContent.h"
#include "pw/PwNode.h"
#include "pw/PwPaintText.h"
#include "pw/PwWeb.h"
#include "pw/testing/PwScriptedWebEngine.h"
#include "pw/testing/PwTestDriver.h"
#include "tabora/StatService.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/UrlParams.h"
#include "tallow/Statistic.h"
#include "tallow/ElementReporter.h"
#include "win/FileMapping.h"
#include "vantor/ObserverService.h"
#include "ChannelPages/ChannelPageFactory.h"
#include "PosterCards/FilterMoviesControls.h"
#include "StoreCore/VideoStoreCallBack.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "win/WindowClasses.h"
#include "zr/loopback/LoopbackHttpServer.h"
#include "GameWebBrowserDataMgr/GameWebBrowserDataMgr.h"
#include "dromel/TaskPool.h"

using lx::plat::PwWebValue;
using lx::plat::UiLoop;
using lx::plat::testing::ScopedScriptedWebEngine;
using lx::plat::testing::ScriptedWebView;

namespace {

const std::wstring kPage = L"http://127.0.0.1/game/index.html";

class BrowserPagePanelDouble : public IVideoStoreCallBack {
 public:
  BOOL OnDestroyChannelPage(CString strId) override {
    destroyed.push_back(strId.GetString());
    if (onDestroy) onDestroy();
    return TRUE;
  }
  std::function<void()> onDestroy;
  void NotifyHostFromPage() override {}
  void BeginScrollingProfile() override {}
  void EndScrollingProfile() override {}
  void NotifyHostChannelListPageOpen() override { ++listOpened; }
  std::vector<std::wstring> destroyed;
  int listOpened = 0;
};

// The game channel's filters: a type row over three items, two of them
// action games.
const char* kGameFilters = R"({"definitions": {"rows": [
  {"id": "type", "caption": "类型", "default": "-1", "options": [{"id": "-1", "caption": "全部"},
    {"id": "action", "caption": "动作"}, {"id": "puzzle", "caption": "益智"}]}]},
  "items": [{"cid": "g0", "title": "一", "filter": {"type": "action"}}, {"cid": "g1", "title": "二", "filter": {"type": "puzzle"}},
    {"cid": "g2", "title": "三", "filter": {"type": "action"}}]})";

std::wstring Milestones() {
  std::wstring out;
  for (const auto& r : lx::plat::StatRecords()) {
    out += std::to_wstring(r.nOperation) + L":" + r.pageId + L"," + std::to_wstring(r.a);
    if (r.nOperation == 8) out += L"," + std::to_wstring(r.b);
    out += L";";
  }
  return out;
}

class ChannelBrowserPageTest : public lx::testing::VideoStoreFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    lx::plat::SetUrlParams(L"game", L"");
    lx::plat::SetChannelAttribute(L"game", L"strID", L"game");
    lx::plat::SetConfigOverride(0, L"Business", L"ChannelBrowserUseWebView2", GetParam() ? L"1" : L"0");
    Kiro_SetVideoStoreTab(L"game");
  }
  void TearDown() override {
    if (m_page) m_page->Destroy();
    m_page.reset();
    VideoStoreFixture::TearDown();
  }
  ScriptedWebView* Make(const std::wstring& url = kPage) {
    m_page = std::make_shared<CChannelBrowserPage>();
    m_page->SetChannelPageID(L"game");
    m_page->m_pVideoStorePanel = &m_panel;
    m_page->m_nChannelPageType = 4;
    m_page->Create(m_spHostFrame, CComBSTR(url.c_str()));
    return m_engine->Last();
  }
  ScriptedWebView* Loaded() {
    ScriptedWebView* v = Make();
    EXPECT_NE(v, nullptr);
    if (v) v->Load(kPage);
    UiLoop::Instance().PumpUntilIdle();
    return v;
  }
  // The top strip as the user sees it: its text, or "" while hidden.
  std::wstring Strip() {
    CComPtr<IPwElement> spPanel, spText;
    m_spHostFrame->FindChild(L"TopStatusPanel", &spPanel);
    if (!spPanel) return L"(none)";
    BOOL bHidden = FALSE;
    spPanel->GetHidden(&bHidden);
    if (bHidden) return L"";
    spPanel->FindChild(L"text", &spText);
    CComQIPtr<IPwFrame> spFrame(static_cast<IUnknown*>(spText.p));
    CComBSTR bstr;
    if (spFrame) spFrame->GetText(&bstr);
    return bstr.str();
  }
  CComPtr<IPwButton> RepairButton() {
    CComPtr<IPwElement> sp;
    m_spHostFrame->FindChild(L"ButtonNetRepair", &sp);
    return CComQIPtr<IPwButton>(static_cast<IUnknown*>(sp.p)).p;
  }
  static bool Hidden(IPwElement* p) {
    BOOL b = FALSE;
    if (p) p->GetHidden(&b);
    return b != FALSE;
  }
  void Advance(std::int64_t ms) {
    UiLoop::Instance().Advance(ms);
    UiLoop::Instance().PumpUntilIdle();
  }
  PwWebValue Call(ScriptedWebView* v, const std::wstring& name, std::vector<PwWebValue> args) {
    PwWebValue r = v->PageCalls(name, std::move(args));
    UiLoop::Instance().PumpUntilIdle();
    return r;
  }
  RECT PageBounds() {
    RECT rc{};
    m_page->GetBrowserWrapper().GetFrameBounds(&rc);
    return rc;
  }
  RECT BriefRect() {
    RECT rc{};
    ::GetWindowRect(m_page->GetBrief().GetHwnd(), &rc);
    return rc;
  }
  bool BriefShown() { return m_page->GetBrief().IsCreated() && ::IsWindowVisible(m_page->GetBrief().GetHwnd()); }

  ScopedScriptedWebEngine m_engine;
  BrowserPagePanelDouble m_panel;
  std::shared_ptr<CChannelBrowserPage> m_page;
};

INSTANTIATE_TEST_SUITE_P(Engines, ChannelBrowserPageTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WebView2" : "Webkit"; });

TEST_P(ChannelBrowserPageTest, BuildUrlAddsTheClientParametersOnce) {
  struct Case {
    std::wstring params, url, expected;
  } cases[] = {
      {L"", L"http://a/p", L"http://a/p"},
      {L"ver%3D1%26os%3Dpc", L"http://a/p", L"http://a/p?ver=1&os=pc"},
      {L"ver%3D1%26os%3Dpc", L"http://a/p?x=2", L"http://a/p?x=2&ver=1&os=pc"},
      {L"ver%3D1%26os%3Dpc", L"http://a/p?ver=1&os=pc", L"http://a/p?ver=1&os=pc"},
      {L"ver=1", L"http://a/p?ver=1", L"http://a/p?ver=1"},
  };
  Make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url + L" with " + c.params);
    lx::plat::SetUrlParams(L"game", c.params);
    EXPECT_EQ(std::wstring(m_page->BuildUrl(c.url.c_str()).GetString()), c.expected);
  }
}

TEST_P(ChannelBrowserPageTest, CreateEmbedsTheBrowserAndOpensTheAddress) {
  lx::plat::SetUrlParams(L"game", L"ver%3D1");
  ScriptedWebView* v = Make();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(m_page->IsBrowserCreated());
  EXPECT_EQ(std::wstring(m_page->GetUrl().str()), kPage + L"?ver=1");
  EXPECT_EQ(v->m_url, kPage + L"?ver=1") << "the element was asked for the built address";
  // The webkit element is told the page's four names; the WebView2 host object takes any.
  for (const wchar_t* name : {L"OpenBrief", L"IsBriefVisible", L"CloseBrief", L"ShowFilterResultList"})
    EXPECT_EQ(std::find(v->m_names.begin(), v->m_names.end(), name) != v->m_names.end(), !GetParam()) << name;
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), 1u);
  // The frame fills the page's frame; the browser lives in it.
  CComPtr<IPwElement> spFrame;
  m_spHostFrame->FindChild(L"BrowserListCtrlFrame", &spFrame);
  ASSERT_TRUE(spFrame);
  EXPECT_EQ(static_cast<IPwElement*>(m_page->GetBrowserWrapper().GetFrame()), spFrame.p);
  m_page->Destroy();
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), 0u);
  EXPECT_FALSE(m_page->IsBrowserCreated());
  // The webkit browser takes the page's frame down with it; the WebView2
  // browser only lets it go.
  CComPtr<IPwElement> spLeft;
  m_spHostFrame->FindChild(L"BrowserListCtrlFrame", &spLeft);
  EXPECT_EQ(spLeft.p != nullptr, GetParam());
  m_page->Destroy();  // twice is harmless
}

TEST_P(ChannelBrowserPageTest, CreateLabelsTheFrameForReportsAndAsksForTheFilters) {
  static DWORD next = 930000;
  lx::plat::SetCurrentProcessIdOverride(++next);
  ASSERT_TRUE(lx::plat::PublishHostElementReporter());
  lx::plat::SetHostElementReporterAttached(true);
  lx::plat::ClearElementReports();
  // The single-level definition model serves the channel.
  lx::plat::SetChannelAttribute(L"game", L"sourcetype", L"1");
  lx::plat::SetChannelAttribute(L"game", L"filterVersion", L"v7");
  Make();
  std::vector<std::wstring> lines;
  for (const auto& r : lx::plat::ElementReportsFor(static_cast<IUnknown*>(
           static_cast<IPwElement*>(m_page->GetBrowserWrapper().GetFrame()))))
    lines.push_back(r.Line());
  EXPECT_EQ(lines, std::vector<std::wstring>({L"SetPage page_home_channel", L"SetPageParam ztid=game",
                                              L"SetElementIdentity game", L"SetPageParam is_h5_page=1"}));
  std::vector<std::wstring> requests;
  for (const auto& r : lx::plat::FilterDefinitionRequests())
    requests.push_back(r.channelId + L"|" + r.query + L"|" + r.filterVersion + (r.bMulti ? L"|multi" : L""));
  EXPECT_EQ(requests, std::vector<std::wstring>{L"game||v7"});
  m_page->Destroy();
  m_page.reset();
  lx::plat::SetCurrentProcessIdOverride(0);
}

TEST_P(ChannelBrowserPageTest, ReloadsOnRefreshUpdateAndTheNetworkComingBack) {
  ScriptedWebView* v = Loaded();
  auto reloads = [&] {
    const auto n = std::count_if(v->m_asked.begin(), v->m_asked.end(), [](const std::wstring& a) {
      return a == L"reload" || a.rfind(L"navigate ", 0) == 0;
    });
    v->m_asked.clear();
    return n;
  };
  reloads();
  m_page->RefreshChannelPage(TRUE);
  EXPECT_EQ(reloads(), 1);
  EXPECT_EQ(Strip(), L"正在努力更新中...");
  v->Load(kPage);
  m_page->UpdatePage(FALSE);
  EXPECT_EQ(reloads(), 1);
  v->Load(kPage);
  m_page->OnNetConnectionChanged(VARIANT_FALSE);
  EXPECT_EQ(reloads(), 0);
  m_page->OnNetConnectionChanged(VARIANT_TRUE);
  EXPECT_EQ(reloads(), 1) << "back on line on the current tab";
  v->Load(kPage);
  Kiro_SetVideoStoreTab(L"tv");
  m_page->OnNetConnectionChanged(VARIANT_TRUE);
  EXPECT_EQ(reloads(), 0) << "another tab is current";
  // Off line the forced update does not reload.
  Kiro_SetVideoStoreTab(L"game");
  lx::plat::SetConfigOverride(1, L"TimingUpdateList", L"ForcedUpdateIntervalMS", L"70000");
  m_page->OnNetConnectionChanged(VARIANT_FALSE);
  m_page->OnShowChannelPage();
  Advance(70000);
  EXPECT_EQ(reloads(), 0);
  lx::plat::SetConfigOverride(1, L"TimingUpdateList", L"ForcedUpdateIntervalMS", L"21600000");
}

TEST_P(ChannelBrowserPageTest, BackGoesThroughTheBrowsersHistory) {
  ScriptedWebView* v = Loaded();
  EXPECT_EQ(m_page->Canback(), 0);
  v->Load(L"http://127.0.0.1/game/news.html");  // a link on the page
  EXPECT_EQ(m_page->Canback(), 1);
  v->m_asked.clear();
  m_page->Back();
  EXPECT_EQ(v->m_asked, std::vector<std::wstring>{L"back"});
}

TEST_P(ChannelBrowserPageTest, TheFactoryKeepsAPageOnlyWithItsWebElement) {
  auto factory = CreateChannelPageFactory();
  ChannelPageSpec pageSpec;
  pageSpec.nPageType = 4;
  pageSpec.strChannelID = L"game";
  pageSpec.pOwner = &m_panel;
  pageSpec.spElement = m_spHostFrame;
  pageSpec.strPageUrl = kPage.c_str();
  auto spPage = factory->CreatePage(pageSpec);
  ASSERT_TRUE(spPage);
  EXPECT_EQ(spPage->m_nChannelPageType, 4);
  EXPECT_EQ(std::wstring(spPage->GetChannelPageID().GetString()), L"game");
  factory->EndPage(spPage, true);
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), 0u) << "ending the page destroys it";
  // An engine that cannot run: the webkit element is not made, so neither
  // is the page (the WebView2 element is made and shows its own failure).
  m_engine->m_bRefuse = true;
  auto spRefused = factory->CreatePage(pageSpec);
  EXPECT_EQ(spRefused == nullptr, !GetParam());
  if (spRefused) factory->EndPage(spRefused, true);
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), 0u);
}

TEST_P(ChannelBrowserPageTest, AForegroundLoadShowsLoadingThenLoadedAndSendsEachMilestoneOnce) {
  ScriptedWebView* v = Make();
  ASSERT_TRUE(v->Start(kPage));
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_page->GetLoadState(), 1);
  EXPECT_EQ(Strip(), L"正在努力更新中...");
  EXPECT_EQ(Milestones(), L"");
  v->Commit(kPage);
  v->Finish(kPage);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_page->GetLoadState(), 2);
  EXPECT_NE(Strip(), L"正在努力更新中...");
  EXPECT_EQ(Milestones(), L"9:game,1;10:game,1;8:game,1,0;");
  // A second load and a show send nothing more.
  v->Load(kPage);
  m_page->OnShowChannelPage();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(Milestones(), L"9:game,1;10:game,1;8:game,1,0;");
  ASSERT_FALSE(lx::plat::SentTopics().empty());
  EXPECT_EQ(lx::plat::SentTopics().back().topic, L"OnPreLoadChannelPage");
}

// A page loaded in the background sends its first-show milestone (once) at
// its first show, or at its next navigation, which runs the show steps.
TEST_P(ChannelBrowserPageTest, ABackgroundLoadSendsItsMilestonesAtItsFirstShowOrNextNavigation) {
  for (const bool bNavigate : {false, true}) {
    SCOPED_TRACE(bNavigate ? "navigated" : "shown");
    lx::plat::ResetTaboraStat();
    Kiro_SetVideoStoreTab(L"tv");
    ScriptedWebView* v = Make();
    v->Load(kPage);
    UiLoop::Instance().PumpUntilIdle();
    // The background is decided at the first document: the navigation result
    // before it finds the page in the foreground, the document sends nothing.
    const std::wstring kAtLoad = L"9:game,1;10:game,1;";
    EXPECT_EQ(Milestones(), kAtLoad);
    if (bNavigate) {
      v->Load(kPage);
      UiLoop::Instance().PumpUntilIdle();
    } else {
      Kiro_SetVideoStoreTab(L"game");
      m_page->OnShowChannelPage();
    }
    EXPECT_EQ(Milestones(), kAtLoad + L"8:game,1,1;9:game,1;10:game,1;");
    Kiro_SetVideoStoreTab(L"game");
    m_page->OnShowChannelPage();
    v->Load(kPage);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(Milestones(), kAtLoad + L"8:game,1,1;9:game,1;10:game,1;") << "once a page";
  }
}

TEST_P(ChannelBrowserPageTest, TheTabCurrentAtTheFirstDocumentDecidesTheBackground) {
  // The tab changes between the navigation result and the document.
  struct Case {
    const wchar_t* tabAtCommit;
    const wchar_t* tabAtDocument;
    const wchar_t* milestones;
  };
  const Case cases[] = {
      {L"tv", L"game", L"9:game,1;10:game,1;8:game,1,0;"},
      {L"game", L"tv", L"9:game,1;10:game,1;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.tabAtCommit));
    const std::wstring before = Milestones();
    Kiro_SetVideoStoreTab(c.tabAtCommit);
    ScriptedWebView* v = Make();
    ASSERT_TRUE(v->Start(kPage));
    v->Commit(kPage);
    UiLoop::Instance().PumpUntilIdle();
    Kiro_SetVideoStoreTab(c.tabAtDocument);
    v->Finish(kPage);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(Milestones(), before + c.milestones);
  }
}

TEST_P(ChannelBrowserPageTest, AFailedFirstLoadShowsTheFailureOffersRepairAndSendsZeros) {
  ScriptedWebView* v = Make();
  v->Start(kPage);
  v->Fail(kPage, -2);
  // WebView2 shows the failure with the error; webkit with the completion
  // that follows, which this engine never sends: when the wait for it ends.
  EXPECT_EQ(m_page->GetLoadState(), 3);
  EXPECT_EQ(Strip(), GetParam() ? L"更新数据失败，请稍后重试" : L"正在努力更新中...");
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(Strip(), GetParam() ? L"更新数据失败，请稍后重试" : L"正在努力更新中...");
  if (!GetParam()) Advance(500);
  EXPECT_EQ(Strip(), L"更新数据失败，请稍后重试");
  EXPECT_EQ(Milestones(), L"9:game,0;10:game,0;");
  if (GetParam()) {
    // The WebView2 frame draws its own error layout: no container, no button.
    EXPECT_FALSE(RepairButton());
    return;
  }
  CComPtr<IPwButton> spButton = RepairButton();
  ASSERT_TRUE(spButton);
  EXPECT_FALSE(Hidden(spButton));
  CComBSTR caption;
  spButton->GetCaption(&caption);
  EXPECT_EQ(std::wstring(caption.str()), L"网络修复");
  // Everything the page sets on it.
  for (LONG nState : {PwButton_Normal, PwButton_Hover, PwButton_Pressed}) {
    DWORD argb = 0;
    spButton->GetCaptionColor(nState, &argb);
    EXPECT_EQ(argb, 0xFFFF5C38u) << nState;
  }
  const wchar_t* const kImages[] = {L"@lumenkitres:VideoStorePanel\\errorPage\\netrepair_normal.svg",
                                    L"@lumenkitres:VideoStorePanel\\errorPage\\netrepair_hover.svg",
                                    L"@lumenkitres:VideoStorePanel\\errorPage\\netrepair_click.svg"};
  // The pictures are the icons beside the caption, not faces under it.
  for (LONG nState : {PwButton_Normal, PwButton_Hover, PwButton_Pressed}) {
    CComBSTR icon, face;
    spButton->GetStateIcon(nState, &icon);
    spButton->GetStateImage(nState, FALSE, &face);
    EXPECT_EQ(std::wstring(icon.str()), kImages[nState]);
    EXPECT_EQ(std::wstring(face.str()), L"");
  }
  // Sized to its content, it holds the icon, its gap and the whole caption
  // side by side.
  lx::plat::PwTextLook look;
  look.strFace = L"Microsoft YaHei";
  look.dPoints = 9;
  const SIZE captionSize = lx::plat::PwMeasureTextLook(L"网络修复", look, 0, 1);
  const SIZE iconSize = lx::plat::PwPictureSize(kImages[0]);
  ASSERT_GT(iconSize.cx, 0);
  SIZE size{};
  spButton->GetSize(&size);
  EXPECT_EQ(size.cx, iconSize.cx + lx::plat::kPwButtonIconGap + captionSize.cx);
  EXPECT_EQ(size.cy, std::max(iconSize.cy, captionSize.cy));
  CComBSTR anchor, cursor;
  spButton->GetAnchor(&anchor);
  spButton->GetCursor(&cursor);
  EXPECT_EQ(std::wstring(anchor.str()), L"TOPCENTER");
  EXPECT_EQ(std::wstring(cursor.str()), L"hand");
  RECT margin{};
  spButton->GetMargin(&margin);
  EXPECT_EQ(margin.left, 10);
  EXPECT_EQ(margin.top, 10);
  EXPECT_EQ(margin.right, 0);
  EXPECT_EQ(margin.bottom, 0);
  for (LONG nSlot : {97, 99}) {
    PwSlotValue value;
    spButton->GetSlot(nSlot, &value);
    EXPECT_EQ(value.nValue, 1) << nSlot;
  }
  CComPtr<IPwElement> spParent;
  spButton->GetParent(&spParent);
  CComBSTR parentName;
  spParent->GetName(&parentName);
  EXPECT_EQ(std::wstring(parentName.str()), L"ErrorButtonContainer");
  lx::testing::Click(spButton);
  EXPECT_EQ(lx::plat::OpenMivoCommands(),
            std::vector<std::wstring>{L"mivo://repaircomplain/repairAndFeedbackDlgTabIndex=4"});
  ASSERT_FALSE(lx::plat::PageStateCalls().empty());
  EXPECT_EQ(lx::plat::PageStateCalls().back(), (std::pair<std::wstring, LONG>{L"game", 0}));
  // A good load hides it; the next failure shows the same button again.
  v->Load(kPage);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(Hidden(spButton));
  EXPECT_EQ(lx::plat::PageStateCalls().back(), (std::pair<std::wstring, LONG>{L"game", 1}));
  v->Start(kPage);
  v->Fail(kPage, -2);
  Advance(500);
  EXPECT_EQ(RepairButton().p, spButton.p);
  EXPECT_FALSE(Hidden(spButton));
  // Repair not offered: hidden.
  lx::plat::SetNetRepairEnabled(0);
  v->Start(kPage);
  v->Fail(kPage, -2);
  Advance(500);
  EXPECT_TRUE(Hidden(spButton));
}

TEST_P(ChannelBrowserPageTest, ErrorThenCompletionAndSubFrameErrors) {
  Make();
  CComPtr<IRkData> rec;
  ASSERT_TRUE(SUCCEEDED(Util::Data::CreateRkData(&rec.p)));
  rec->SetBool(L"bMain", TRUE);
  rec->SetString(L"URL", kPage.c_str());
  CComPtr<IRkData> sub;
  ASSERT_TRUE(SUCCEEDED(Util::Data::CreateRkData(&sub.p)));
  sub->SetBool(L"bMain", FALSE);
  m_page->OnBeforeNavigate(GetParam(), rec);
  // A sub-frame error keeps the load state but counts as the first result.
  m_page->OnNavigateError(GetParam(), sub, nullptr);
  EXPECT_EQ(m_page->GetLoadState(), 1);
  EXPECT_EQ(Milestones(), L"9:game,0;10:game,0;");
  m_page->OnNavigateError(GetParam(), rec, nullptr);
  m_page->OnNavigateComplete(GetParam(), rec);  // the completion after the error keeps the failure
  EXPECT_EQ(m_page->GetLoadState(), 3);
  EXPECT_EQ(Strip(), L"更新数据失败，请稍后重试");
  m_page->OnDocumentComplete(GetParam(), rec);
  EXPECT_EQ(m_page->GetLoadState(), 3);
  EXPECT_EQ(Milestones(), L"9:game,0;10:game,0;8:game,1,0;");
  // The next navigation starts over.
  m_page->OnBeforeNavigate(GetParam(), rec);
  m_page->OnNavigateComplete(GetParam(), rec);
  EXPECT_EQ(m_page->GetLoadState(), 2);
  // Null records do nothing.
  m_page->OnBeforeNavigate(GetParam(), nullptr);
  m_page->OnDocumentComplete(GetParam(), nullptr);
  m_page->OnNavigateComplete(GetParam(), nullptr);
  m_page->OnNavigateError(GetParam(), nullptr, nullptr);
  EXPECT_EQ(m_page->GetLoadState(), 2);
}

TEST_P(ChannelBrowserPageTest, AWebkitErrorWaitsForTheCompletionThatFollows) {
  Make();
  CComPtr<IRkData> rec;
  ASSERT_TRUE(SUCCEEDED(Util::Data::CreateRkData(&rec.p)));
  rec->SetBool(L"bMain", TRUE);
  rec->SetString(L"URL", kPage.c_str());
  auto toldFailed = [] {
    const auto calls = lx::plat::PageStateCalls();
    return std::count(calls.begin(), calls.end(), std::pair<std::wstring, LONG>{L"game", 0});
  };
  // The completion comes some turns later: the failure is shown with it, once.
  m_page->OnBeforeNavigate(false, rec);
  m_page->OnNavigateError(false, rec, nullptr);
  Advance(250);
  EXPECT_EQ(Strip(), L"正在努力更新中...");
  EXPECT_EQ(toldFailed(), 0);
  m_page->OnNavigateComplete(false, rec);
  EXPECT_EQ(Strip(), L"更新数据失败，请稍后重试");
  EXPECT_EQ(toldFailed(), 1);
  Advance(5000);
  EXPECT_EQ(toldFailed(), 1);
  // No completion: the wait ends and the failure is shown then.
  m_page->OnBeforeNavigate(false, rec);
  m_page->OnNavigateError(false, rec, nullptr);
  Advance(499);
  EXPECT_EQ(Strip(), L"正在努力更新中...");
  Advance(1);
  EXPECT_EQ(Strip(), L"更新数据失败，请稍后重试");
  EXPECT_EQ(toldFailed(), 2);
  // A new navigation before the wait ends takes its place.
  m_page->OnNavigateError(false, rec, nullptr);
  m_page->OnBeforeNavigate(false, rec);
  Advance(5000);
  EXPECT_EQ(m_page->GetLoadState(), 1);
  EXPECT_EQ(Strip(), L"正在努力更新中...");
  EXPECT_EQ(toldFailed(), 2);
}

TEST_P(ChannelBrowserPageTest, APageLoadedInTheBackgroundHidesItselfAgain) {
  Kiro_SetVideoStoreTab(L"tv");
  ScriptedWebView* v = Make();
  v->Load(kPage);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(v->m_asked.back(), L"hidden 1");
}

TEST_P(ChannelBrowserPageTest, AHiddenPageAsksToBeDestroyedAfterItsCacheTime) {
  struct Case {
    const wchar_t* seconds;
    std::int64_t ms;
  } cases[] = {{L"0", 5000}, {L"3", 5000}, {L"30", 30000},
               // x 1000 would wrap to 672704 in 32 bits
               {L"4294968", 0x7FFFFFFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    lx::plat::SetConfigOverride(1, L"PreLoad", L"ChannelPageCacheTimeS", c.seconds);
    m_panel.destroyed.clear();
    Kiro_SetVideoStoreTab(L"game");
    Loaded();
    Kiro_SetVideoStoreTab(L"tv");
    m_page->OnHideChannelPage(0);
    Advance(c.ms - 1);
    EXPECT_TRUE(m_panel.destroyed.empty());
    Advance(1);
    EXPECT_EQ(m_panel.destroyed, std::vector<std::wstring>{L"game"});
    m_page->Destroy();
  }
  // Shown again before the time is up: it stays.
  lx::plat::SetConfigOverride(1, L"PreLoad", L"ChannelPageCacheTimeS", L"5");
  m_panel.destroyed.clear();
  Loaded();
  Kiro_SetVideoStoreTab(L"tv");
  m_page->OnHideChannelPage(0);
  Advance(3000);
  Kiro_SetVideoStoreTab(L"game");
  m_page->OnShowChannelPage();
  Advance(10000);
  EXPECT_TRUE(m_panel.destroyed.empty());
  // The current tab arms nothing.
  m_page->OnHideChannelPage(0);
  Advance(10000);
  EXPECT_TRUE(m_panel.destroyed.empty());
  // An armed timer is stopped when the page has become the current tab.
  Kiro_SetVideoStoreTab(L"tv");
  m_page->ArmCacheTimer();
  Advance(3000);
  Kiro_SetVideoStoreTab(L"game");
  m_page->ArmCacheTimer();
  Advance(10000);
  EXPECT_TRUE(m_panel.destroyed.empty());
}

TEST_P(ChannelBrowserPageTest, ThePanelMayDestroyThePageInsideItsRequest) {
  Loaded();
  m_panel.onDestroy = [this] {
    // What the panel does: the page goes at once.
    m_page->Destroy();
    m_page.reset();
  };
  Kiro_SetVideoStoreTab(L"tv");
  m_page->OnHideChannelPage(0);
  Advance(5000);
  EXPECT_EQ(m_panel.destroyed, std::vector<std::wstring>{L"game"});
  EXPECT_FALSE(m_page);
  // A page destroyed before its time asks nothing.
  m_panel.onDestroy = nullptr;
  m_panel.destroyed.clear();
  Loaded();
  m_page->OnHideChannelPage(0);
  m_page->Destroy();
  Advance(10000);
  EXPECT_TRUE(m_panel.destroyed.empty());
}

TEST_P(ChannelBrowserPageTest, ForcedUpdatesAndSwitchRefreshes) {
  struct Case {
    const wchar_t* forced;
    bool reloads;
  } cases[] = {{L"60000", false}, {L"60001", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forced);
    lx::plat::SetConfigOverride(1, L"TimingUpdateList", L"ForcedUpdateIntervalMS", c.forced);
    ScriptedWebView* v = Loaded();
    m_page->OnShowChannelPage();
    v->m_asked.clear();
    Advance(60001);
    const bool reloaded = std::any_of(v->m_asked.begin(), v->m_asked.end(), [](const std::wstring& a) {
      return a == L"reload" || a.rfind(L"navigate ", 0) == 0;
    });
    std::wstring asked;
    for (const auto& a : v->m_asked) asked += a + L"\n";
    EXPECT_EQ(reloaded, c.reloads) << lx::WideToUtf8(asked);
    m_page->Destroy();
  }
  // Switching to the page: a show interval of 60 s or less never reloads by time...
  lx::plat::SetConfigOverride(1, L"TimingUpdateList", L"ForcedUpdateIntervalMS", L"21600000");
  lx::plat::SetConfigOverride(1, L"TimingUpdateList", L"ShowUpdateIntervalMS", L"60000");
  ScriptedWebView* v = Loaded();
  Advance(120000);
  v->m_asked.clear();
  m_page->SwitchTryRefreshList();
  EXPECT_TRUE(v->m_asked.empty());
  // ...but "switchrefresh=1" in the channel's parameters reloads every time.
  lx::plat::SetChannelAttribute(L"game", L"strParam", L"a=1;switchrefresh=1;b=2");
  m_page->SwitchTryRefreshList();
  EXPECT_FALSE(v->m_asked.empty());
}

TEST_P(ChannelBrowserPageTest, ScriptMethodsAnswerAndSayHandled) {
  Loaded();
  struct Case {
    const wchar_t* name;
    VARTYPE vt;  // VT_EMPTY: the result is untouched
    bool handled;
  } cases[] = {
      {L"OpenBrief", 12, true},
      {L"IsBriefVisible", VT_I4, true},
      {L"CloseBrief", 12, true},
      {L"ShowFilterResultList", 12, true},
      {L"openbrief", VT_EMPTY, false},
      {L"Unknown", VT_EMPTY, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VARIANT result;
    ::VariantInit(&result);
    BOOL bHandled = FALSE;
    DISPPARAMS none{};
    EXPECT_EQ(m_page->OnJsInvoke(GetParam(), CComBSTR(c.name), &none, &result, &bHandled), 0);
    EXPECT_EQ(result.vt, c.vt);
    if (c.vt == 12) {
      EXPECT_EQ(result.boolVal, VARIANT_TRUE);
    }
    if (c.vt == VT_I4) {
      EXPECT_EQ(result.lVal, 0);
    }
    EXPECT_EQ(bHandled != FALSE, c.handled);
    // A null result is skipped, a null name does nothing.
    EXPECT_EQ(m_page->OnJsInvoke(GetParam(), CComBSTR(c.name), &none, nullptr, nullptr), 0);
  }
  BOOL bHandled = FALSE;
  EXPECT_EQ(m_page->OnJsInvoke(GetParam(), nullptr, nullptr, nullptr, &bHandled), 0);
  EXPECT_FALSE(bHandled);
}

// A counted object a script result may hold before the call.
class CHeldValue : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++nRef; }
  ULONG Release() override { return --nRef; }
  ULONG nRef = 1;
};

TEST_P(ChannelBrowserPageTest, ScriptMethodsFreeWhatTheResultHeld) {
  Loaded();
  for (const wchar_t* name : {L"OpenBrief", L"IsBriefVisible", L"CloseBrief", L"ShowFilterResultList"}) {
    SCOPED_TRACE(name);
    DISPPARAMS none{};
    CHeldValue held;
    VARIANT result;
    result.vt = VT_UNKNOWN;
    result.punkVal = &held;
    held.AddRef();
    m_page->OnJsInvoke(GetParam(), CComBSTR(name), &none, &result, nullptr);
    EXPECT_EQ(held.nRef, 1u);
    EXPECT_NE(result.vt, VT_UNKNOWN);
    // A text the result held is freed too (the leak check sees it otherwise).
    result.vt = VT_BSTR;
    result.bstrVal = ::SysAllocString(L"left over");
    m_page->OnJsInvoke(GetParam(), CComBSTR(name), &none, &result, nullptr);
    EXPECT_NE(result.vt, VT_BSTR);
  }
}

TEST_P(ChannelBrowserPageTest, OpenBriefPlacesThePopUpBesideThePage) {
  ScriptedWebView* v = Loaded();
  const RECT b = PageBounds();
  struct Case {
    std::vector<PwWebValue> args;
    RECT expected;
  } cases[] = {
      {{PwWebValue::MakeText(L"http://127.0.0.1/brief")}, {b.right + 1, b.top - 1, b.right + 1 + 329, b.top - 1 + 598}},
      {{PwWebValue::MakeText(L"http://127.0.0.1/brief"), PwWebValue::MakeInt(10), PwWebValue::MakeInt(20),
        PwWebValue::MakeInt(300), PwWebValue::MakeInt(400)},
       {b.right + 11, b.top + 19, b.right + 311, b.top + 419}},
      // x given as text keeps 0; the others are read
      {{PwWebValue::MakeText(L"http://127.0.0.1/brief"), PwWebValue::MakeText(L"10"), PwWebValue::MakeInt(20)},
       {b.right + 1, b.top + 19, b.right + 330, b.top + 617}},
      // large sizes are used as given
      {{PwWebValue::MakeText(L"https://127.0.0.1/brief"), PwWebValue::MakeInt(-20), PwWebValue::MakeInt(0),
        PwWebValue::MakeInt(5000), PwWebValue::MakeInt(6000)},
       {b.right - 19, b.top - 1, b.right - 19 + 5000, b.top - 1 + 6000}},
  };
  for (const auto& c : cases) {
    PwWebValue r = Call(v, L"OpenBrief", c.args);
    EXPECT_EQ(r.kind, PwWebValue::Bool);
    EXPECT_EQ(r.n, 1);
    ASSERT_TRUE(BriefShown());
    const RECT rc = BriefRect();
    EXPECT_EQ(rc.left, c.expected.left);
    EXPECT_EQ(rc.top, c.expected.top);
    EXPECT_EQ(rc.right, c.expected.right);
    EXPECT_EQ(rc.bottom, c.expected.bottom);
  }
  // Edges past the range of window coordinates stop at its ends.
  constexpr LONG kMax = std::numeric_limits<LONG>::max();
  constexpr LONG kMin = std::numeric_limits<LONG>::min();
  struct Overflow {
    LONG x, y;
    POINT expected;
  } overflows[] = {
      {kMax, kMin, {32767, -32768}},
      {kMin, kMax, {-32768, 32767}},
      {30000, -30000, {b.right + 30001, b.top - 30001}},
  };
  for (const auto& c : overflows) {
    PwWebValue r = Call(v, L"OpenBrief",
                        {PwWebValue::MakeText(L"https://127.0.0.1/brief"), PwWebValue::MakeInt(c.x),
                         PwWebValue::MakeInt(c.y), PwWebValue::MakeInt(kMax), PwWebValue::MakeInt(kMax)});
    EXPECT_EQ(r.n, 1);
    POINT pos{};
    m_page->GetBrief().GetWindow()->GetPos(&pos);
    EXPECT_EQ(pos.x, c.expected.x);
    EXPECT_EQ(pos.y, c.expected.y);
    const RECT rc = BriefRect();
    EXPECT_LE(rc.right, 32767);
    EXPECT_LE(rc.bottom, 32767);
  }
  EXPECT_EQ(m_engine->ViewsMade(), 2u) << "one brief browser, navigated again";
  EXPECT_EQ(m_engine->Last()->m_url, L"https://127.0.0.1/brief");
  EXPECT_EQ(reinterpret_cast<HWND>(::GetWindowLongPtrW(m_page->GetBrief().GetHwnd(), GWL_HWNDPARENT)), m_hMainDialog);
  for (LONG slot : {291L, 293L}) {
    SCOPED_TRACE(slot);
    PwSlotValue value;
    ASSERT_EQ(m_page->GetBrief().GetWindow()->GetSlot(slot, &value), S_OK);
    EXPECT_EQ(value.kind, PwSlotValue::Int);
    EXPECT_EQ(value.nValue, 1);
  }
}

TEST_P(ChannelBrowserPageTest, OpenBriefRefusesWhatItCannotOpen) {
  ScriptedWebView* v = Loaded();
  const std::vector<std::vector<PwWebValue>> refused = {
      {},
      {PwWebValue::MakeText(L"")},
      {PwWebValue::MakeText(L"mivo://sso/login=1")},
      {PwWebValue::MakeText(L"file:///etc/passwd")},
      {PwWebValue::MakeText(L"http://127.0.0.1/brief"), PwWebValue::MakeInt(0), PwWebValue::MakeInt(0),
       PwWebValue::MakeInt(1), PwWebValue::MakeInt(1), PwWebValue::MakeInt(1)},
  };
  for (size_t i = 0; i < refused.size(); ++i) {
    SCOPED_TRACE(i);
    PwWebValue r = Call(v, L"OpenBrief", refused[i]);
    EXPECT_EQ(r.kind, PwWebValue::Bool) << "still handled";
    EXPECT_FALSE(m_page->GetBrief().IsCreated());
  }
  EXPECT_EQ(Call(v, L"IsBriefVisible", {}).n, 0);
}

TEST_P(ChannelBrowserPageTest, TheBriefClosesWhenTheMouseLeavesBothAndOnResizeOrScript) {
  ScriptedWebView* v = Loaded();
  const RECT b = PageBounds();
  auto open = [&] { Call(v, L"OpenBrief", {PwWebValue::MakeText(L"http://127.0.0.1/brief")}); };
  open();
  const RECT rc = BriefRect();
  struct Case {
    POINT cursor;
    bool capture;
    bool stays;
  } cases[] = {
      {{b.left + 5, b.top + 5}, false, true},          // over the page
      {{rc.left + 5, rc.top + 5}, false, true},        // over the brief
      {{rc.right + 49, rc.top + 5}, false, true},      // in the band right of it
      {{rc.right + 51, rc.top + 5}, true, true},       // a drag holds the capture
      {{rc.right + 51, rc.top + 5}, false, false},     // nowhere
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cursor.x) + "," + std::to_string(c.cursor.y));
    open();
    ::SetCursorPos(c.cursor.x, c.cursor.y);
    ::SetCapture(c.capture ? m_hMainDialog : nullptr);
    Advance(500);
    EXPECT_EQ(BriefShown(), c.stays);
    ::SetCapture(nullptr);
  }
  ::SetCursorPos(b.left + 5, b.top + 5);
  open();
  EXPECT_EQ(Call(v, L"IsBriefVisible", {}).n, 1);
  // The page script closes it.
  PwWebValue r = Call(v, L"CloseBrief", {});
  EXPECT_EQ(r.kind, PwWebValue::Bool);
  EXPECT_FALSE(BriefShown());
  EXPECT_EQ(Call(v, L"IsBriefVisible", {}).n, 0);
  // The page's frame changes size.
  open();
  lx::testing::Resize(m_spWindow, 1000, 700);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(BriefShown());
  // The brief's own page closes it too.
  open();
  ScriptedWebView* brief = m_engine->Last();
  ASSERT_NE(brief, v);
  brief->Load(L"http://127.0.0.1/brief");
  EXPECT_EQ(Call(brief, L"CloseBrief", {}).kind, PwWebValue::Bool);
  EXPECT_FALSE(BriefShown());
  // Its answer is type 12 holding -1, whatever the result held before.
  open();
  VARIANT result;
  ::VariantInit(&result);
  result.vt = VT_BSTR;
  result.bstrVal = ::SysAllocString(L"held");
  BOOL bHandled = FALSE;
  DISPPARAMS none{};
  EXPECT_EQ(m_page->GetBrief().OnJSInvoke(CComBSTR(L"CloseBrief"), &none, &result, &bHandled), 0);
  EXPECT_EQ(result.vt, 12);
  EXPECT_EQ(result.iVal, -1);
  EXPECT_TRUE(bHandled);
  EXPECT_FALSE(BriefShown());
}

// A brief whose pop-up cannot be made stays not created and shows nothing;
// the next "OpenBrief" builds it.
TEST_P(ChannelBrowserPageTest, ABriefThatGetsNoWindowIsBuiltOnTheNextOpen) {
  ScriptedWebView* v = Loaded();
  const RECT b = PageBounds();
  const std::size_t nViews = m_engine->ViewsMade();
  const long nElements = lx::plat::PwLiveElementCount();
  lx::plat::PwFailCreate(__uuidof(IPwPopup));
  PwWebValue r = Call(v, L"OpenBrief", {PwWebValue::MakeText(L"http://127.0.0.1/brief")});
  EXPECT_EQ(r.kind, PwWebValue::Bool);
  EXPECT_EQ(lx::plat::PwLiveElementCount(), nElements) << "nothing of a half-made window stays";
  EXPECT_FALSE(m_page->GetBrief().IsCreated());
  EXPECT_EQ(m_page->GetBrief().GetWindow(), nullptr);
  EXPECT_EQ(m_page->GetBrief().GetHwnd(), nullptr);
  EXPECT_EQ(m_engine->ViewsMade(), nViews) << "no brief browser without its window";
  EXPECT_EQ(Call(v, L"IsBriefVisible", {}).n, 0);

  Call(v, L"OpenBrief", {PwWebValue::MakeText(L"http://127.0.0.1/brief")});
  ASSERT_TRUE(BriefShown());
  const RECT rc = BriefRect();
  EXPECT_EQ(rc.left, b.right + 1);
  EXPECT_EQ(rc.top, b.top - 1);
  EXPECT_EQ(rc.right - rc.left, 329);
  EXPECT_EQ(rc.bottom - rc.top, 598);
  EXPECT_EQ(m_engine->ViewsMade(), nViews + 1);
  EXPECT_EQ(m_engine->Last()->m_url, L"http://127.0.0.1/brief");
}

// The page's teardown takes the brief's window down with its native window;
// the brief, made once in the page's life, stays created.
TEST_P(ChannelBrowserPageTest, DestroyingThePageTakesTheBriefsWindowDown) {
  ScriptedWebView* v = Loaded();
  Call(v, L"OpenBrief", {PwWebValue::MakeText(L"http://127.0.0.1/brief")});
  ASSERT_TRUE(BriefShown());
  const HWND hBrief = m_page->GetBrief().GetHwnd();
  CComPtr<IPwElement> spWindow(m_page->GetBrief().GetWindow());
  const RECT rc = BriefRect();
  ::SetCursorPos(rc.left + 5, rc.top + 5);
  ASSERT_TRUE(m_page->GetBrief().IsCursorOver());

  m_page->Destroy();
  EXPECT_FALSE(::IsWindow(hBrief));
  BOOL bHidden = FALSE;
  EXPECT_EQ(spWindow->GetHidden(&bHidden), E_UNEXPECTED) << "the window element is destroyed";
  EXPECT_EQ(m_page->GetBrief().GetWindow(), nullptr);
  EXPECT_EQ(m_page->GetBrief().GetHwnd(), nullptr);
  EXPECT_FALSE(m_page->GetBrief().IsCursorOver());
  EXPECT_TRUE(m_page->GetBrief().IsCreated());
  m_page->Destroy();  // twice is harmless
  EXPECT_EQ(m_page->GetBrief().GetWindow(), nullptr);
}

TEST_P(ChannelBrowserPageTest, ShowFilterResultListSwitchesToTheNativeList) {
  lx::plat::SetChannelAttribute(L"game", L"sourcetype", L"1");
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"game", kGameFilters));
  ScriptedWebView* v = Loaded();
  CChannelListBrowserControls& list = m_page->GetChannelListControls();
  list.ExpandFilterPanel(false);
  for (size_t n : {1u, 3u}) {
    std::vector<PwWebValue> args(n, PwWebValue::MakeText(L"x"));
    EXPECT_EQ(Call(v, L"ShowFilterResultList", args).kind, PwWebValue::Bool);
  }
  EXPECT_FALSE(list.HasFrame()) << "wrong counts do nothing";
  EXPECT_TRUE(list.GetFilterPanel().IsFolded());
  EXPECT_FALSE(m_page->IsChannelListPageVisible());
  Call(v, L"ShowFilterResultList", {PwWebValue::MakeText(L"type"), PwWebValue::MakeText(L"action")});
  EXPECT_FALSE(list.GetFilterPanel().IsFolded());
  // The list is built in the browser frame, shown, and asks for its hot
  // filter once the filter bar has its rows.
  ASSERT_TRUE(list.HasFrame());
  CComPtr<IPwElement> spListParent;
  list.GetElement()->GetParent(&spListParent);
  EXPECT_EQ(static_cast<IPwElement*>(m_page->GetBrowserWrapper().GetFrame()), spListParent.p);
  EXPECT_TRUE(list.IsShown());
  EXPECT_TRUE(m_page->IsChannelListPageVisible());
  const auto requests = lx::plat::FilterContentRequests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().channelId, L"game");
  EXPECT_NE(requests.back().query.find(L"type=action"), std::wstring::npos) << requests.back().query;
  EXPECT_EQ(list.GetResultPanel().GetTotalCount(), 2);
  // It has the channel pages' top strip and, at its end, their load states.
  EXPECT_TRUE(list.GetTopStrip());
  EXPECT_TRUE(list.GetLoadState());
  EXPECT_EQ(m_panel.listOpened, 1);
  // The page's exposure, then the list's own reports.
  const auto reports = lx::plat::StatisticReports();
  const std::vector<std::wstring> exposure{L"channel_list_page", L"", L"", L"game", L"exposure", L"game"};
  EXPECT_EQ(std::count_if(reports.begin(), reports.end(), [&](const auto& r) { return r.texts == exposure; }), 1);
  EXPECT_EQ(lx::plat::SentTopics().back().topic, L"OnVideoStoreTabSwitch");
  EXPECT_EQ(lx::plat::SentTopics().back().param, L"game");
  EXPECT_EQ(m_page->Canback(), 1);
  // While the list shows, the page's refreshes are the list's: each asks
  // the list's selection again (the switch once its interval has passed).
  v->m_asked.clear();
  size_t nAsked = lx::plat::FilterContentRequests().size();
  m_page->RefreshChannelPage(TRUE);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(lx::plat::FilterContentRequests().size(), nAsked + 1);
  EXPECT_TRUE(v->m_asked.empty()) << ::testing::PrintToString(v->m_asked);
  Advance(900001);
  v->m_asked.clear();
  nAsked = lx::plat::FilterContentRequests().size();
  m_page->SwitchTryRefreshList();
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(lx::plat::FilterContentRequests().size(), nAsked + 1);
  EXPECT_NE(lx::plat::FilterContentRequests().back().query.find(L"type=action"), std::wstring::npos);
  EXPECT_TRUE(v->m_asked.empty()) << ::testing::PrintToString(v->m_asked);
  // The page's close reaches the list's brief window.
  list.OnShowVideoBriefWnd(nullptr, nullptr, CString(), 2, nullptr, 0);
  lx::plat::ClearVideoBriefCalls();
  m_page->CloseVideoBrief();
  const auto briefCalls = lx::plat::VideoBriefCalls();
  EXPECT_EQ(briefCalls.empty() ? std::wstring() : briefCalls.back(), L"Close 1 1");
  // The page's hiding gives the list's cards back, its showing builds them
  // again; Back hides the list and gives them back.
  const auto Cards = [&list] { return list.GetResultPanel().GetMoviesControls()->GetMovieCount(); };
  ASSERT_EQ(Cards(), 2);
  m_page->OnHideChannelPage(FALSE);
  EXPECT_EQ(Cards(), 0);
  m_page->OnShowChannelPage();
  EXPECT_EQ(Cards(), 2);
  m_page->Back();
  EXPECT_FALSE(list.IsShown());
  EXPECT_FALSE(m_page->IsChannelListPageVisible());
  EXPECT_EQ(Cards(), 0);
  m_page->Destroy();
  EXPECT_FALSE(list.GetResultPanel().GetElement()) << "the list is destroyed with the page";
  m_page.reset();
}

TEST_P(ChannelBrowserPageTest, NewWindowsOfNovelAndCloudGameChannels) {
  ScriptedWebView* v = Loaded();
  const std::wstring url = L"https://game.lumenfold.test/play/star?a=1&b=中";
  const std::wstring encoded = L"https%3A%2F%2Fgame.lumenfold.test%2Fplay%2Fstar%3Fa%3D1%26b%3D%E4%B8%AD";
  struct Case {
    const wchar_t* novel;
    const wchar_t* cloud;
    std::wstring command;  // empty: the browser keeps the window
  } cases[] = {
      {L"1", L"", L"mivo://opennovel/active=1&portalurl=" + encoded},
      {L"1", L"1", L"mivo://opennovel/active=1&portalurl=" + encoded},
      {L"", L"1", L"mivo://opengame/active=1&is_corner=0&portalurl=" + encoded},
      {L"", L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::wstring(c.novel) + L"/" + c.cloud);
    lx::plat::SetChannelAttribute(L"game", L"isnovel", c.novel);
    lx::plat::SetChannelAttribute(L"game", L"iscloudgame", c.cloud);
    lx::plat::ClearOpenMivoCommands();
    v->m_asked.clear();
    v->NewWindow(url);
    UiLoop::Instance().PumpUntilIdle();
    if (c.command.empty()) {
      EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
      EXPECT_EQ(v->m_asked, std::vector<std::wstring>{L"navigate " + url}) << "shown in place";
    } else {
      EXPECT_EQ(lx::plat::OpenMivoCommands(), std::vector<std::wstring>{c.command});
      EXPECT_TRUE(v->m_asked.empty());
    }
  }
  // A client link in a new window is no portal address.
  lx::plat::SetChannelAttribute(L"game", L"isnovel", L"");
  lx::plat::SetChannelAttribute(L"game", L"iscloudgame", L"1");
  lx::plat::ClearOpenMivoCommands();
  v->NewWindow(L"mivo://sso/login=1");
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
}

// A game or novel window opens only for a trusted frame of a trusted page:
// an unlisted page, or a foreign or data: frame inside a listed one, opens
// nothing, in the client or in place.
TEST_P(ChannelBrowserPageTest, NewWindowsOfUntrustedPagesOrFramesOpenNoClientWindow) {
  const std::wstring url = L"https://game.lumenfold.test/play/star";
  const std::wstring other = L"http://elsewhere.example/page.html";
  struct Case {
    const wchar_t* novel;
    const wchar_t* cloud;
    bool bTrustedPage;
    std::wstring frame;  // empty: the top page asks
  } cases[] = {
      {L"", L"1", false, L""},
      {L"1", L"", false, L""},
      {L"", L"1", true, other},
      {L"", L"1", true, L"data:text/html,<a target=_blank>x</a>"},
      {L"1", L"", true, L"about:blank"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(std::wstring(c.novel) + L"/" + c.cloud + (c.bTrustedPage ? L" trusted " : L" ") + c.frame));
    lx::plat::SetChannelAttribute(L"game", L"isnovel", c.novel);
    lx::plat::SetChannelAttribute(L"game", L"iscloudgame", c.cloud);
    if (m_page) m_page->Destroy();
    ScriptedWebView* v = Make(c.bTrustedPage ? std::wstring(kPage) : other);
    ASSERT_NE(v, nullptr);
    v->Load(c.bTrustedPage ? std::wstring(kPage) : other);
    UiLoop::Instance().PumpUntilIdle();
    lx::plat::ClearOpenMivoCommands();
    v->m_asked.clear();
    if (c.frame.empty()) v->NewWindow(url);
    else v->FrameOpens(c.frame, url);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
    EXPECT_TRUE(v->m_asked.empty());
  }
}

TEST_P(ChannelBrowserPageTest, CloudGameSizesFromTheGameWindowList) {
  lx::plat::LoopbackHttpServer server;
  lx::plat::SetLiveServerUrl(L"URL_PC_GAME_JUMP_INFO", server.WideUrl("/game"));
  ::ShowWindow(m_hMainDialog, SW_SHOW);  // the list is asked for while the dialog shows
  // Records as the game window list holds them: corner, minimum sizes, default sizes.
  struct Case {
    std::string record;
    std::wstring tail;
  } cases[] = {
      {R"("is_corner":1,"enable_min_limit":1,"min_width":1024,"min_height":640,"default_width":1280,"default_height":720)",
       L"is_corner=1&min_width=1024&min_height=640&default_width=1280&default_height=720&portalurl="},
      {R"("is_corner":0,"enable_min_limit":0,"min_width":1024,"min_height":640,"default_width":1280)",
       L"is_corner=0&portalurl="},
      {R"("is_corner":0,"enable_min_limit":1,"min_width":800,"min_height":600,"default_height":720)",
       L"is_corner=0&min_width=800&min_height=600&portalurl="},
  };
  lx::plat::SetChannelAttribute(L"game", L"iscloudgame", L"1");
  // The window is asked for by the trusted page itself.
  ASSERT_NE(Loaded(), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    server.Serve("/game", lx::plat::LoopbackHttpServer::Json(
                              R"({"data":[{"is_open_in_pc_client":1,"game_addr":"g.test/play/star",)" + c.record + "}]}"));
    auto spMgr = std::make_shared<CGameWebBrowserDataMgr>();
    spMgr->FlushData();
    lx::plat::WaitAllIdle();
    ASSERT_NE(spMgr->FindGameJumpWndIndex(L"https://g.test/play/star"), -1);
    m_page->SetGameDataMgr(spMgr);
    CComPtr<IRkData> rec;
    ASSERT_TRUE(SUCCEEDED(Util::Data::CreateRkData(&rec.p)));
    rec->SetString(L"URL", L"https://g.test/play/star");
    rec->SetString(L"frameURL", kPage.c_str());
    BOOL bHandled = FALSE;
    lx::plat::ClearOpenMivoCommands();
    m_page->OnNewWindow(GetParam(), rec, &bHandled);
    EXPECT_TRUE(bHandled);
    EXPECT_EQ(lx::plat::OpenMivoCommands(),
              std::vector<std::wstring>{L"mivo://opengame/active=1&" + c.tail + L"https%3A%2F%2Fg.test%2Fplay%2Fstar"});
    int bCancel = 0;
    rec->GetInt(L"bCancel", &bCancel);
    EXPECT_EQ(bCancel, 0) << "the page leaves the window to the browser's answer";
  }
}

TEST_P(ChannelBrowserPageTest, VisibleAreaOfTheFilterListCards) {
  Loaded();
  lx::plat::PwLayoutNow();
  CComPtr<IPwFrame> spIn, spBelow;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spIn.p)));
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spBelow.p)));
  IPwFrame* pFrame = m_page->GetBrowserWrapper().GetFrame();
  spIn->Create(pFrame, nullptr);
  spBelow->Create(pFrame, nullptr);
  spIn->SetAnchor(L"TOPLEFT");
  spIn->SetSize(100, 100);
  spBelow->SetAnchor(L"TOPLEFT");
  spBelow->SetMargin(0, 2000, 0, 0);
  spBelow->SetSize(100, 100);
  lx::plat::PwLayoutNow();
  EXPECT_TRUE(m_page->IsElementInVisibleArea(spIn));
  EXPECT_FALSE(m_page->IsElementInVisibleArea(spBelow));
  EXPECT_FALSE(m_page->IsElementInVisibleArea(nullptr));
  // A card at the top of a list that stands below the frame's bottom: its
  // own rectangle, relative to the list, would put it in view.
  CComPtr<IPwFrame> spList, spCard;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spList.p)));
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spCard.p)));
  spList->Create(pFrame, nullptr);
  spList->SetAnchor(L"TOPLEFT");
  spList->SetMargin(0, 2000, 0, 0);
  spList->SetSize(400, 400);
  spCard->Create(spList, nullptr);
  spCard->SetAnchor(L"TOPLEFT");
  spCard->SetSize(100, 100);
  lx::plat::PwLayoutNow();
  EXPECT_FALSE(m_page->IsElementInVisibleArea(spCard));
  spIn->SetHidden(TRUE);
  EXPECT_FALSE(m_page->IsElementInVisibleArea(spIn));
  // The browser frame fills the page's frame.
  const RECT rc = m_page->GetScrollViewRect();
  SIZE host{};
  m_spHostFrame->GetSize(&host);
  EXPECT_EQ(rc.right - rc.left, host.cx);
  EXPECT_EQ(rc.bottom - rc.top, host.cy);
  EXPECT_EQ(m_page->GetScrollPanelRect().right, rc.right);
}

// Both rectangles are the browser frame's, relative to the host window
// (not to the frame's parent, nor to the screen) wherever the window stands.
TEST_P(ChannelBrowserPageTest, TheScrollRectanglesAreTheFramesWindowRectangle) {
  ::MoveWindow(m_hMainDialog, 240, 420, 1366, 768, TRUE);
  Loaded();
  lx::plat::PwLayoutNow();
  IPwFrame* pFrame = m_page->GetBrowserWrapper().GetFrame();
  ASSERT_TRUE(pFrame);
  RECT rcWindow{}, rcScreen{};
  pFrame->GetWindowRect(&rcWindow);
  pFrame->GetScreenRect(&rcScreen);
  ASSERT_NE(rcWindow, rcScreen);
  EXPECT_EQ(m_page->GetScrollPanelRect(), rcWindow);
  EXPECT_EQ(m_page->GetScrollViewRect(), rcWindow);
}

}  // namespace
