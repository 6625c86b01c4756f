// The browser wrapper over both base browsers on the scripted engine: the
// history the base browsers keep (links, back, refresh, client links in a
// query, pop-out, yield, reset), what the wrapper forwards to the page with
// the engine flag, and its answers without a frame.
#include "PwMivo/MivoBaseBrowserWrapper.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "PwMivo/BrowserFrameFixture.h"
#include "com/Text.h"

using lx::plat::testing::ScopedScriptedWebEngine;
using lx::plat::testing::ScriptedWebView;

namespace {

const std::wstring kA = L"http://127.0.0.1/a.html";
const std::wstring kB = L"http://127.0.0.1/b.html";
const std::wstring kC = L"http://127.0.0.1/c.html";

class WrapperPageDouble : public IMivoBaseBrowserWrapperCallback {
 public:
  long OnJsInvoke(bool b, BSTR name, DISPPARAMS*, VARIANT*, BOOL* pbHandled) override {
    calls.push_back(Tag(b) + L"OnJsInvoke " + std::wstring(lx::com::BstrView(name)));
    if (pbHandled) *pbHandled = handleScripts;
    return 0;
  }
  void OnBeforeNavigate(bool b, IRkData* d) override { calls.push_back(Tag(b) + L"OnBeforeNavigate " + Url(d)); }
  void OnDocumentComplete(bool b, IRkData* d) override { calls.push_back(Tag(b) + L"OnDocumentComplete " + Url(d)); }
  void OnNavigateComplete(bool b, IRkData* d) override { calls.push_back(Tag(b) + L"OnNavigateComplete " + Url(d)); }
  void OnNavigateError(bool b, IRkData* d, BOOL*) override { calls.push_back(Tag(b) + L"OnNavigateError " + Url(d)); }
  void OnNewWindow(bool b, IRkData* d, BOOL*) override { calls.push_back(Tag(b) + L"OnNewWindow " + Url(d)); }

  static std::wstring Tag(bool b) { return b ? L"[wv2] " : L"[webkit] "; }
  static std::wstring Url(IRkData* d) {
    CComBSTR u;
    if (d) d->GetString(L"URL", &u);
    return u.str();
  }
  std::vector<std::wstring> calls;
  BOOL handleScripts = FALSE;
};

class MivoBaseBrowserWrapperTest : public BrowserFrameFixture {
 protected:
  ScriptedWebView* Make() {
    IPwFrame* pPage = PageForBrowser();
    m_wrapper = std::make_unique<MivoBaseBrowserWrapper>(GetParam());
    m_wrapper->SetStag(L"channel.topic.web.new");
    m_wrapper->SetBlendNone(false);
    m_wrapper->AttachFrame(pPage);
    m_wrapper->SetWebview2EmbedType(30007);
    m_wrapper->SetWebkitEmbedType(11);
    m_wrapper->SetWebview2VisualTimer(TRUE);
    EXPECT_TRUE(m_wrapper->CreateWebkit());
    m_wrapper->SetCallback(&m_page);
    m_wrapper->ShowWindow(SW_SHOW);
    m_wrapper->SetTimeOutDetection(TRUE);
    return m_engine->Last();
  }
  // The page asks for url; the element loads it.
  void Open(ScriptedWebView* v, const std::wstring& url) {
    m_wrapper->OpenUrl(CComBSTR(url.c_str()));
    v->Load(url);
  }
  // A link on the page: the element navigates without OpenUrl.
  void Follow(ScriptedWebView* v, const std::wstring& url) { v->Load(url); }
  const CBrowserUrlHistory& History() {
    return GetParam() ? m_wrapper->GetWebview2Browser()->History() : m_wrapper->GetWebkitBrowser()->History();
  }
  std::vector<std::wstring> Stack() { return History().Stack(); }

  WrapperPageDouble m_page;
};

TEST_P(MivoBaseBrowserWrapperTest, HistoryOfLinksBackAndRefresh) {
  ScriptedWebView* v = Make();
  ASSERT_NE(nullptr, v);
  Open(v, kA);
  EXPECT_EQ(kA, History().Current());
  EXPECT_TRUE(Stack().empty());
  Follow(v, kB);
  Follow(v, kC);
  EXPECT_EQ((std::vector<std::wstring>{kA, kB}), Stack());
  EXPECT_TRUE(m_wrapper->CanGoBack());
  m_wrapper->GoBack();
  Follow(v, kB);  // the element's back navigation
  m_wrapper->GoBack();
  Follow(v, kA);
  EXPECT_EQ(kA, History().Current());
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(m_wrapper->CanGoBack());
  // A refresh and its reload leave the history alone.
  m_wrapper->RefreshPage();
  Follow(v, kA);
  Follow(v, kB);
  EXPECT_EQ(std::vector<std::wstring>{kA}, Stack());
  // The current URL asked again reloads instead of opening.
  v->m_asked.clear();
  m_wrapper->OpenUrl(CComBSTR(kB.c_str()));
  EXPECT_EQ(std::vector<std::wstring>{GetParam() ? L"reload" : L"reload"}, v->m_asked);
}

TEST_P(MivoBaseBrowserWrapperTest, AClientLinkInAQueryBecomesCurrentWithoutAPush) {
  ScriptedWebView* v = Make();
  Open(v, kA);
  const std::wstring link = L"http://127.0.0.1/r?next=mivo://sso/videoid=v1";
  Follow(v, link);
  EXPECT_EQ(link, History().Current());
  EXPECT_TRUE(Stack().empty());
  Follow(v, kB);
  EXPECT_EQ(std::vector<std::wstring>{link}, Stack());
}

TEST_P(MivoBaseBrowserWrapperTest, PopOutYieldAndReset) {
  ScriptedWebView* v = Make();
  Open(v, kA);
  Follow(v, kB);
  m_wrapper->YieldBreak();
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(L"", History().Current());
  m_wrapper->ResumeBreak();
  EXPECT_EQ(kB, History().Current());
  EXPECT_EQ(std::vector<std::wstring>{kA}, Stack());
  // With history left the next main navigation is not recorded.
  m_wrapper->LeavePage();
  EXPECT_TRUE(m_wrapper->IsWebElementCreated());
  Follow(v, kA);
  EXPECT_EQ(L"", History().Current());
  // Reset empties everything and ends the element.
  m_wrapper->ClearHistory();
  EXPECT_FALSE(m_wrapper->IsWebElementCreated());
  EXPECT_TRUE(Stack().empty());
  // Pop-out with nothing left ends the element.
  ScriptedWebView* v2 = Make();
  Open(v2, kA);
  m_wrapper->LeavePage();
  EXPECT_FALSE(m_wrapper->IsWebElementCreated());
  EXPECT_TRUE(History().IsEmptyHistory());
}

// The host's margin operation goes through the wrapper to the browser, which
// sets it on the frame it was given.
TEST_P(MivoBaseBrowserWrapperTest, TheMarginOperationMovesTheBrowsersFrame) {
  Make();
  IExhibitionObject& exhibition = *m_wrapper;
  exhibition.SetMargin(RECT{5, 6, 7, 8});
  RECT rc{};
  m_spPage->GetMargin(&rc);
  EXPECT_EQ((RECT{5, 6, 7, 8}), rc);
}

TEST_P(MivoBaseBrowserWrapperTest, EventsReachThePageWithTheEngineFlag) {
  ScriptedWebView* v = Make();
  const std::wstring tag = WrapperPageDouble::Tag(GetParam());
  Open(v, kA);
  std::vector<std::wstring> expected = {tag + L"OnBeforeNavigate " + kA, tag + L"OnNavigateComplete " + kA,
                                        tag + L"OnDocumentComplete " + kA};
  EXPECT_EQ(expected, m_page.calls);
  m_page.calls.clear();
  m_page.handleScripts = TRUE;
  v->PageCalls(L"OpenBrief", {});
  EXPECT_EQ(std::vector<std::wstring>{tag + L"OnJsInvoke OpenBrief"}, m_page.calls);
  // After Destroy the page hears nothing.
  m_wrapper->Destroy();
  m_page.calls.clear();
  EXPECT_FALSE(m_wrapper->IsWebElementCreated());
  m_wrapper->Destroy();
  EXPECT_TRUE(m_page.calls.empty());
}

TEST_P(MivoBaseBrowserWrapperTest, AnswersWithoutAFrame) {
  MivoBaseBrowserWrapper w(GetParam());
  EXPECT_EQ(nullptr, w.GetFrame());
  EXPECT_FALSE(w.HasFrame());
  EXPECT_FALSE(w.IsShown());
  const SIZE s = w.GetSize();
  EXPECT_EQ(-1, s.cx);
  EXPECT_EQ(-1, s.cy);
  RECT rc{1, 2, 3, 4};
  w.GetFrameRect(&rc);
  w.GetFrameBounds(&rc);
  EXPECT_EQ((RECT{1, 2, 3, 4}), rc);
  EXPECT_FALSE(w.CreateWebkit());
  EXPECT_EQ(GetParam() ? 1 : 1, w.ShowWindow(SW_SHOW));
  // The frame the browser holds already: nothing changes.
  w.AttachFrame(m_spPage);
  w.AttachFrame(m_spPage);
  EXPECT_EQ(m_spPage.p, w.GetFrame());
}

// The frame AttachFrame hands over is the browser's own: the webkit
// browser's Destroy removes it from its parent, the WebView2 browser's only
// lets it go; either way the browser holds no frame afterwards.
TEST_P(MivoBaseBrowserWrapperTest, DestroyTakesTheGivenFrameDownOnWebkitOnly) {
  Make();
  CComPtr<IPwFrame> spPage = m_spPage;
  ASSERT_TRUE(m_wrapper->HasFrame());
  m_wrapper->Destroy();
  EXPECT_FALSE(m_wrapper->HasFrame());
  CComPtr<IPwElement> spParent;
  spPage->GetParent(&spParent);
  EXPECT_EQ(spParent.p != nullptr, WebView2()) << "the frame is still in the window";
  m_wrapper->Destroy();  // twice is harmless
}

INSTANTIATE_TEST_SUITE_P(BothEngines, MivoBaseBrowserWrapperTest, ::testing::Values(false, true), EngineName);

}  // namespace

namespace {

// The owner interfaces carry no virtual destructor, so neither does the
// wrapper: it is deleted only as itself.
TEST(MivoBaseBrowserWrapperShape, NoVirtualDestructorThroughItsCallbacks) {
  EXPECT_FALSE(std::has_virtual_destructor_v<IWebkitCallBack>);
  EXPECT_FALSE(std::has_virtual_destructor_v<IWebkit3CallBack>);
  EXPECT_FALSE(std::has_virtual_destructor_v<MivoBaseBrowserWrapper>);
}

}  // namespace
