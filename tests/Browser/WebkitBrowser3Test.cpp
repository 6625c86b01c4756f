// The WebView2 browser frame on the scripted engine: its loading and error
// layout (tree and states), the navigation decisions with the page's trust,
// crash recovery on the loop clock, and script calls reaching the web
// interface.
#include "Browser/WebkitBrowser3.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "Browser/BrowserPageFixture.h"
#include "Browser/WebkitBrowserBridge.h"
#include "StoreTesting/GoldenFile.h"
#include "com/Text.h"
#include "ledger/Business.h"
#include "ledger/WebBrowserServices.h"
#include "mivobase/ProcessMetrics.h"
#include "pw/Pw.h"
#include "pw/PwObjectsImpl.h"
#include "pw/testing/PwScriptedWebEngine.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/testing/PlatformFixture.h"
#include "vantor/ObserverService.h"
#include "win/Registry.h"

using lx::plat::PwWebValue;
using lx::plat::testing::ScriptedWebView;

namespace {

const wchar_t* kListed = L"http://127.0.0.1:8080/web/page.html";
const wchar_t* kOther = L"http://elsewhere.example/page.html";

class Webkit3OwnerDouble : public IWebkit3CallBack {
 public:
  void OnBeforeNavigate(IRkData*) override { calls.push_back(L"OnBeforeNavigate"); }
  void OnNavigateError(IRkData*, int*) override { calls.push_back(L"OnNavigateError"); }
  void OnCrash(BSTR, int status, int reopen) override {
    calls.push_back(L"OnCrash " + std::to_wstring(status) + L" " + std::to_wstring(reopen));
  }
  void OnInitFailed(BSTR, BSTR, BSTR code) override {
    calls.push_back(L"OnInitFailed " + std::wstring(lx::com::BstrView(code)));
  }
  void OnReady() override { calls.push_back(L"OnReady"); }
  void OnClose() override { calls.push_back(L"OnClose"); }
  void OnCookieUpdate() override { calls.push_back(L"OnCookieUpdate"); }
#define LX_POINTER_DOUBLE(n)                                                                      \
  void OnPointerEvent##n(BSTR url, int x, int y) override {                                       \
    calls.push_back(L"OnPointerEvent" #n L" " + std::wstring(lx::com::BstrView(url)) + L" " +     \
                    std::to_wstring(x) + L"," + std::to_wstring(y));                              \
  }
  LX_POINTER_DOUBLE(1)
  LX_POINTER_DOUBLE(2)
  LX_POINTER_DOUBLE(3)
  LX_POINTER_DOUBLE(4)
  LX_POINTER_DOUBLE(5)
#undef LX_POINTER_DOUBLE
  std::vector<std::wstring> calls;
};

// The frame with the address its bookkeeping holds in view.
class CWebkitBrowser3Probe : public CWebkitBrowser3 {
 public:
  using CWebkitBrowser3::CWebkitBrowser3;
  std::wstring LastUrl() const { return m_bsLastUrl.m_str ? m_bsLastUrl.m_str : L""; }
  int LoadingShown() const { return m_bLoadingShown; }
};

class WebkitBrowser3Test : public lx::testing::BrowserPageFixture {
 protected:
  void SetUp() override {
    BrowserPageFixture::SetUp();
    lx::plat::SetProcessWorkingSet(64 * 1024 * 1024);
  }
  void ReleaseBrowsers() override {
    m_browser.reset();
  }

  ScriptedWebView* Make(bool bLayout = true) {
    if (m_browser) m_browser->Destroy();
    auto probe = std::make_unique<CWebkitBrowser3Probe>(&m_owner);
    m_probe = probe.get();
    m_browser = std::move(probe);
    EXPECT_TRUE(m_browser->Attach(m_spPage, L"BrowserFrame"));
    m_browser->SetFrameBackground(bLayout, 0xFF141414);
    EXPECT_TRUE(m_browser->CreateWebkit());
    lx::plat::PwLayoutNow();
    return m_engine->Last();
  }
  // Which parts of the layout show: "stack icon text img errtext retry repair".
  std::string Shown() {
    if (!m_browser->GetLoadingPart(CWebkitBrowser3::LoadingStack)) return "no layout";
    std::string out;
    for (const auto& [e, name] : kParts) {
      BOOL hidden = TRUE;
      if (IPwElement* p = m_browser->GetLoadingPart(e)) p->GetHidden(&hidden);
      if (!hidden) out += std::string(out.empty() ? "" : " ") + name;
    }
    return out;
  }
  // Which parts of the layout were made, named as in Shown.
  std::string Made() {
    std::string out;
    for (const auto& [e, name] : kParts)
      if (m_browser->GetLoadingPart(e)) out += std::string(out.empty() ? "" : " ") + name;
    return out;
  }
  static constexpr std::pair<CWebkitBrowser3::LoadingPart, const char*> kParts[] = {
      {CWebkitBrowser3::LoadingStack, "stack"}, {CWebkitBrowser3::LoadingIcon, "icon"},
      {CWebkitBrowser3::LoadingText, "text"},   {CWebkitBrowser3::ErrorImg, "img"},
      {CWebkitBrowser3::ErrorText, "errtext"},  {CWebkitBrowser3::ErrorRetryBtn, "retry"},
      {CWebkitBrowser3::NetRepairBtn, "repair"}};

  Webkit3OwnerDouble m_owner;
  std::unique_ptr<CWebkitBrowser3> m_browser;
  CWebkitBrowser3Probe* m_probe = nullptr;
};

TEST_F(WebkitBrowser3Test, LoadingLayoutIsBuiltUnderTheFrameWithEveryPartSizedFromItsContent) {
  Make();
  IPwElement* stack = m_browser->GetLoadingPart(CWebkitBrowser3::LoadingStack);
  ASSERT_NE(nullptr, stack);
  // Built under the frame, loading shown.
  CComPtr<IPwElement> parent;
  stack->GetParent(&parent);
  EXPECT_EQ(lx_meta::PwElementIdentity(parent), lx_meta::PwElementIdentity(m_browser->GetFrame()));
  EXPECT_EQ("stack icon text", Shown());
  m_browser->_ShowErrorState(TRUE, TRUE);
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions options;
  options.bText = true;
  options.bPicture = true;
  options.bStyle = true;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(stack, options),
                                std::string(LX_SOURCE_DIR) + "/tests/Browser/WebkitBrowser3Loading.golden.txt");
  // Every element of the tree, the buttons' stack too, takes its size from its content.
  std::vector<IPwElement*> all{stack};
  for (size_t i = 0; i < all.size(); ++i) {
    LONG n = 0;
    all[i]->GetChildCount(&n);
    for (LONG c = 0; c < n; ++c) {
      CComPtr<IPwElement> child;
      all[i]->GetChildAt(c, &child);
      all.push_back(child);  // the tree keeps its reference
    }
  }
  ASSERT_EQ(8u, all.size());
  for (IPwElement* e : all) {
    PwSlotValue w, h;
    e->GetSlot(PwSlot::AutoWidth, &w);
    e->GetSlot(PwSlot::AutoHeight, &h);
    EXPECT_EQ(1, w.AsInt());
    EXPECT_EQ(1, h.AsInt());
  }
  // Without the layout flag nothing is built and the states change nothing.
  Make(false);
  EXPECT_EQ(nullptr, m_browser->GetLoadingPart(CWebkitBrowser3::LoadingStack));
  m_browser->_ShowErrorState(TRUE, TRUE);
  EXPECT_EQ("no layout", Shown());
}

// A part that cannot be made is missing and the others are still built; the
// repair button carries no name.
TEST_F(WebkitBrowser3Test, ALoadingLayoutPartThatFailsIsMissingAndTheRestServes) {
  struct Case {
    const char* name;
    REFCLSID kind;
    int skip;  // made of that kind before the one that fails
    std::string made;
  } cases[] = {
      {"no stack", __uuidof(IPwStackPanel), 0, ""},
      {"no icon", __uuidof(IPwGifAnimation), 0, "stack text img errtext retry repair"},
      {"no loading text", __uuidof(IPwStatic), 0, "stack icon img errtext retry repair"},
      {"no picture", __uuidof(IPwImageStatic), 0, "stack icon text errtext retry repair"},
      {"no error text", __uuidof(IPwStatic), 1, "stack icon text img retry repair"},
      {"no buttons' stack", __uuidof(IPwStackPanel), 1, "stack icon text img errtext"},
      {"no retry button", __uuidof(IPwButton), 0, "stack icon text img errtext repair"},
      {"no repair button", __uuidof(IPwButton), 1, "stack icon text img errtext retry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::PwFailCreate(c.kind, c.skip);
    Make();
    lx::plat::PwResetCreateFailures();
    EXPECT_EQ(c.made, Made());
    // The loading state is switched on whether or not the layout was built.
    EXPECT_EQ(1, m_probe->LoadingShown());
    if (c.made.empty()) {
      EXPECT_EQ("no layout", Shown());
      // A layout built later shows loading, as the state says, until it is switched off.
      ASSERT_TRUE(m_browser->_CreateLoadingLayout());
      m_browser->_ShowErrorState(FALSE, FALSE);
      EXPECT_EQ("stack icon text", Shown());
      m_browser->_ShowLoadingState(FALSE);
      EXPECT_EQ("", Shown());
      continue;
    }
    m_browser->_ShowErrorState(TRUE, TRUE);
    std::string errorParts;
    for (const char* part : {"img", "errtext", "retry", "repair"})
      if (c.made.find(part) != std::string::npos) errorParts += std::string(" ") + part;
    EXPECT_EQ("stack" + errorParts, Shown());
    if (IPwElement* repair = m_browser->GetLoadingPart(CWebkitBrowser3::NetRepairBtn)) {
      CComBSTR name;
      repair->GetName(&name);
      EXPECT_EQ(0u, name.Length());
    }
  }
}

// The four parts of the loading stack are each set up before they join it
// at their position: while a text makes its font (part of its set-up), the
// stack holds only the parts before it. The buttons' stack and its buttons
// are made in place.
TEST_F(WebkitBrowser3Test, EachLoadingPartJoinsTheStackOnlyAfterItsSetUp) {
  std::vector<std::string> seen;  // the stack's children, at every font made
  struct FontWatch {
    explicit FontWatch(std::function<void()> note) {
      lx::plat::PwRegisterClass(__uuidof(IPwFont), L"Font", [note](REFIID iid, void** ppv) {
        note();
        return lx::plat::PwMakeFont(iid, ppv);
      });
    }
    ~FontWatch() { lx::plat::PwRegisterClass(__uuidof(IPwFont), L"Font", lx::plat::PwMakeFont); }
  };
  {
    FontWatch watch([&] {
      IPwElement* stack = m_browser ? m_browser->GetLoadingPart(CWebkitBrowser3::LoadingStack) : nullptr;
      if (!stack) return;
      std::string kinds;
      LONG n = 0;
      stack->GetChildCount(&n);
      for (LONG i = 0; i < n; ++i) {
        CComPtr<IPwElement> child;
        CLSID kind{};
        if (SUCCEEDED(stack->GetChildAt(i, &child)) && child) child->GetKind(&kind);
        const wchar_t* name = lx::plat::PwKindName(kind);
        kinds += (kinds.empty() ? "" : " ") + lx::WideToUtf8(name ? name : L"?");
      }
      seen.push_back(kinds);
    });
    m_browser = std::make_unique<CWebkitBrowser3>(&m_owner);
    ASSERT_TRUE(m_browser->Attach(m_spPage, L"BrowserFrame"));
    m_browser->SetFrameBackground(TRUE, 0xFF141414);
    ASSERT_TRUE(m_browser->CreateWebkit());
  }
  const std::vector<std::string> expected = {
      "GifAnimation",                                       // the loading text's font
      "GifAnimation Static ImageStatic",                    // the error text's font
      "GifAnimation Static ImageStatic Static StackPanel",  // the two buttons' fonts (the retry
      "GifAnimation Static ImageStatic Static StackPanel"   // button's from its style)
  };
  EXPECT_EQ(expected, seen);
}

// The layout's tree stays in the page's frame after the browser goes:
// loading or failed, none of its six parts stays shown.
TEST_F(WebkitBrowser3Test, TheDestructorHidesTheLoadingAndErrorParts) {
  struct Case {
    const char* name;
    bool error;
    bool destroyFirst;  // Destroy leaves the layout to the destructor
    bool switchedOff;   // the owner turned the layout off: the destructor leaves it alone
    std::string before;
  } cases[] = {{"loading", false, false, false, "stack icon text"},
               {"failed", true, false, false, "stack img errtext retry repair"},
               {"failed, destroyed first", true, true, false, "stack img errtext retry repair"},
               {"loading, layout switched off", false, false, true, "stack icon text"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make();
    if (c.error) m_browser->_ShowErrorState(TRUE, TRUE);
    ASSERT_EQ(c.before, Shown());
    std::vector<CComPtr<IPwElement>> parts;
    std::vector<BOOL> hiddenBefore;
    for (auto e : {CWebkitBrowser3::LoadingIcon, CWebkitBrowser3::LoadingText, CWebkitBrowser3::ErrorImg,
                   CWebkitBrowser3::ErrorText, CWebkitBrowser3::ErrorRetryBtn, CWebkitBrowser3::NetRepairBtn}) {
      parts.emplace_back(m_browser->GetLoadingPart(e));
      BOOL bHidden = FALSE;
      if (parts.back()) parts.back()->GetHidden(&bHidden);
      hiddenBefore.push_back(bHidden);
    }
    if (c.destroyFirst) {
      m_browser->Destroy();
      EXPECT_EQ(c.before, Shown());
    }
    if (c.switchedOff) m_browser->SetFrameBackground(FALSE, 0xFFFFFFFF);
    m_browser.reset();
    for (size_t i = 0; i < parts.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(parts[i]);
      BOOL bHidden = FALSE;
      parts[i]->GetHidden(&bHidden);
      EXPECT_EQ(c.switchedOff ? hiddenBefore[i] : TRUE, bHidden);
    }
  }
}

TEST_F(WebkitBrowser3Test, LayoutStatesFollowThePageEvents) {
  ScriptedWebView* v = Make();
  m_browser->OpenUrl(kListed);
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string shown;
  };
  const Step steps[] = {
      {"created", [] {}, "stack icon text"},
      {"main navigation starts", [&] { v->Start(kListed, true); }, "stack icon text"},
      {"document complete", [&] { v->Commit(kListed); v->Finish(kListed); }, ""},
      {"navigation error",
       [&] {
         v->Start(kListed, true);
         v->Fail(kListed, 39, lx::plat::PwWebErrorCannotConnect);
       },
       "stack img errtext retry"},
      {"error 9 changes nothing", [&] { v->Fail(kListed, -1, lx::plat::PwWebErrorConnectionAborted); },
       "stack img errtext retry"},
      {"next navigation", [&] { v->Start(kListed, true); }, "stack icon text"},
      {"certificate error", [&] { v->CertFail(kListed, -202); }, "stack img errtext retry"},
      {"page ready", [&] { v->PageCalls(L"OnReady", {}); }, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(s.shown, Shown());
  }
  // The certificate text stays until the next main navigation.
  CComQIPtr<IPwFrame> text(static_cast<IUnknown*>(m_browser->GetLoadingPart(CWebkitBrowser3::ErrorText)));
  CComBSTR t;
  text->GetText(&t);
  EXPECT_EQ(L"很抱歉，加载失败了（证书校验错误）", t.str());
  v->Start(kListed, true);
  t.Empty();
  text->GetText(&t);
  EXPECT_EQ(L"很抱歉，加载失败了", t.str());
}

// The element tells a failure as its web error status: only an aborted
// connection is passed over, whatever the engine's own code was.
TEST_F(WebkitBrowser3Test, OnlyTheAbortedStatusPassesOverANavigationError) {
  struct Case {
    const char* what;
    int code, status;
    bool bOwnerTold;
  } cases[] = {
      {"engine code 9, cannot connect", 9, lx::plat::PwWebErrorCannotConnect, true},
      {"engine code 9, status unknown", 9, lx::plat::PwWebErrorUnknown, true},
      {"host name not resolved", 0, lx::plat::PwWebErrorHostNameNotResolved, true},
      {"timed out", 399, lx::plat::PwWebErrorTimeout, true},
      {"connection aborted", 399, lx::plat::PwWebErrorConnectionAborted, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedWebView* v = Make();
    m_browser->OpenUrl(kListed);
    v->Start(kListed, true);
    m_owner.calls.clear();
    v->Fail(kListed, c.code, c.status);
    EXPECT_EQ(c.bOwnerTold ? std::vector<std::wstring>{L"OnNavigateError"} : std::vector<std::wstring>{},
              m_owner.calls);
  }
}

TEST_F(WebkitBrowser3Test, CrashRecoveryReopensThenSwitchesTheSandboxThenShowsTheError) {
  struct Case {
    const wchar_t* maxCount;  // nullptr: the default 1
    std::vector<int> gapsMs;
    std::vector<std::wstring> expected;
    std::string shownAfter;
    bool bSandboxOff;
  };
  const Case cases[] = {
      {nullptr, {0, 100, 100, 100}, {L"OnCrash 1 1", L"OnCrash 1 1", L"OnCrash 1 1", L"OnCrash 1 0"}, "stack img errtext retry repair", true},
      // Far apart: every crash reopens.
      {nullptr, {0, 600, 600, 600}, {L"OnCrash 1 1", L"OnCrash 1 1", L"OnCrash 1 1", L"OnCrash 1 1"}, "stack icon text", false},
      {L"0", {0, 100, 100}, {L"OnCrash 1 1", L"OnCrash 1 1", L"OnCrash 1 0"}, "stack img errtext retry repair", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxCount ? lx::WideToUtf8(c.maxCount) : "default");
    lx::plat::ResetWebBrowserServices();
    if (c.maxCount) lx::plat::SetRemoteConfig(L"pc_max_count_crash_WebView2", c.maxCount);
    Make();
    m_owner.calls.clear();
    for (int gap : c.gapsMs) {
      lx::plat::UiLoop::Instance().Advance(gap + 1);
      // A reopened browser is a new view.
      ASSERT_NE(nullptr, m_engine->Last());
      m_engine->Last()->Crash(1);
    }
    EXPECT_EQ(c.expected, m_owner.calls);
    EXPECT_EQ(c.bSandboxOff, business::IsDisableSanboxWebView2() != FALSE);
    EXPECT_EQ(c.shownAfter, Shown());
    lx::plat::SetRemoteConfig(L"pc_max_count_crash_WebView2", L"1");
  }
}

TEST_F(WebkitBrowser3Test, ClientLinksRunOnlyFromTrustedPagesAndFileLinksAreRefusedByOpenUrl) {
  struct Case {
    const wchar_t* page;
    const wchar_t* link;
    bool bRuns;
  };
  const Case cases[] = {{kListed, L"mivo://sso/videoid=v1", true},
                        {kListed, L"MIVOEX://openportal/x", true},
                        {kOther, L"mivo://sso/videoid=v1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.page) + " " + lx::WideToUtf8(c.link));
    ScriptedWebView* v = Make();
    m_browser->OpenUrl(c.page);
    v->Start(c.page, true);
    v->Commit(c.page);
    lx::plat::ClearOpenMivoCommands();
    EXPECT_FALSE(v->Start(c.link, false));
    EXPECT_EQ(c.bRuns ? std::vector<std::wstring>{c.link} : std::vector<std::wstring>{}, lx::plat::OpenMivoCommands());
  }
  Make();
  m_browser->OpenUrl(kListed);
  m_browser->OpenUrl(L"file:///etc/passwd");
  EXPECT_EQ(L"navigate " + std::wstring(kListed), m_engine->Last()->m_asked.back());
}

// A frame is trusted by its own address: a foreign or data: frame inside a
// trusted page runs no client command.
TEST_F(WebkitBrowser3Test, ClientLinksRunOnlyFromTrustedFramesOfATrustedPage) {
  ScriptedWebView* v = Make();
  m_browser->OpenUrl(kListed);
  v->Commit(kListed);
  ASSERT_EQ(1, m_browser->IsInWhiteList());
  lx::testing::ExpectClientLinksRunOnlyFromTrustedFrames(*v);
}

TEST_F(WebkitBrowser3Test, OpenUrlOpensWebAddressesOnlyAndTheCommitSetsTheTrustFromTheList) {
  for (const auto& c : lx::testing::BrowserOpenUrlCases()) {
    SCOPED_TRACE(c.url ? lx::WideToUtf8(c.url) : std::string("(null)"));
    ScriptedWebView* v = Make();
    v->m_asked.clear();
    m_browser->OpenUrl(c.url);
    EXPECT_EQ(c.bNavigates, !v->m_asked.empty() && v->m_asked.back() == L"navigate " + std::wstring(c.url));
    EXPECT_EQ(0, m_browser->IsInWhiteList()) << "opening raises no trust";
    EXPECT_EQ(c.bNavigates ? std::wstring(c.url) : std::wstring(), m_probe->LastUrl());
    if (c.bNavigates) {
      v->Commit(c.url);
      EXPECT_EQ(c.nTrust, m_browser->IsInWhiteList());
    }
  }
  lx::testing::ExpectOpeningRaisesNoTrust(*m_browser, *Make(), kListed, L"http://elsewhere.example/page.html");
  // Before CreateWebkit: kept, nothing navigated, not trusted.
  CWebkitBrowser3Probe early(&m_owner);
  early.OpenUrl(kListed);
  EXPECT_EQ(kListed, early.LastUrl());
  EXPECT_EQ(0, early.IsInWhiteList());
  EXPECT_FALSE(early.IsWebkitCreated());
}

// Client links go to the client at once from a trusted page; "app:" links
// are cancelled and still reach the owner; the redirect restriction cancels
// any unlisted address before the owner hears of it.
TEST_F(WebkitBrowser3Test, BeforeNavigateDecidesByPrefixFrameRestrictionAndTrust) {
  struct Case {
    const wchar_t* url;
    bool bMain, bRestrict, bTrusted;
    bool bCancel, bBookkeeping, bOwnerTold;
    int nTrustAfter;
    const wchar_t* command;
  };
  const Case cases[] = {
      {L"mivo://sso/videoid=v1", true, false, true, true, false, false, 1, L"mivo://sso/videoid=v1"},
      {L"MIVO://sso/videoid=v1", false, false, true, true, false, false, 1, L"MIVO://sso/videoid=v1"},
      {L"MivoEx://openportal/x", true, true, true, true, false, false, 1, L"MivoEx://openportal/x"},
      // A trusted page's command off the allow-list: cancelled, not run.
      {L"mivo://download/vbarid=v1", true, false, true, true, false, false, 1, L""},
      {L"mivo://unknowncmd/x=1", false, false, true, true, false, false, 1, L""},
      // From a page the host does not trust: cancelled, not run.
      {L"mivo://sso/videoid=v1", false, false, false, true, false, false, 0, L""},
      {L"mivoex://sso/x", true, true, false, true, false, false, 0, L""},
      {L"APP:open", true, false, true, true, false, true, 1, L""},
      {L"app:open", false, true, true, true, false, false, 1, L""},
      {kOther, true, false, true, false, true, true, 0, L""},
      // Cancelled by the restriction: the listed page stays on screen, trusted.
      {kOther, true, true, true, true, true, false, 1, L""},
      {kOther, false, false, true, false, false, true, 1, L""},
      {kOther, false, true, true, true, false, false, 1, L""},
      {kListed, true, true, true, false, true, true, 1, L""},
      {kListed, true, false, false, false, true, true, 0, L""},
      {kListed, false, true, false, false, false, true, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.url) + (c.bMain ? " main" : " sub") + (c.bRestrict ? " restrict" : "") +
                 (c.bTrusted ? " trusted" : " untrusted"));
    lx::plat::SetRemoteConfig(L"RestirctRedirectInWhiteList", c.bRestrict ? L"1" : L"0");
    ScriptedWebView* v = Make();
    const wchar_t* page = c.bTrusted ? kListed : kOther;
    m_browser->OpenUrl(page);
    v->Commit(page);
    m_owner.calls.clear();
    lx::plat::ClearOpenMivoCommands();
    const bool bAllowed = v->Start(c.url, c.bMain);
    EXPECT_EQ(c.bCancel, !bAllowed);
    EXPECT_EQ(c.bBookkeeping ? std::wstring(c.url) : std::wstring(page), m_probe->LastUrl());
    EXPECT_EQ(c.bOwnerTold ? std::vector<std::wstring>{L"OnBeforeNavigate"} : std::vector<std::wstring>{},
              m_owner.calls);
    EXPECT_EQ(c.nTrustAfter, m_browser->IsInWhiteList());
    EXPECT_EQ(*c.command ? std::vector<std::wstring>{c.command} : std::vector<std::wstring>{},
              lx::plat::OpenMivoCommands());
  }
  lx::plat::SetRemoteConfig(L"RestirctRedirectInWhiteList", L"0");
}

// The element's pointer events reach the owner with the page's address and
// the point; the page's close request and the cookie topic reach it too; a
// failed start stores its code, shows the error and tells the owner.
TEST_F(WebkitBrowser3Test, PointerCloseCookieAndFailedStartEventsReachTheOwner) {
  ScriptedWebView* v = Make();
  m_browser->OpenUrl(kListed);
  v->Commit(kListed);
  CComQIPtr<IPwEventSupporter> element(m_browser->GetWebView());
  ASSERT_TRUE(element);
  std::vector<std::wstring> expected;
  for (int n = 0; n < 5; ++n) {
    CComPtr<IRkData> rec;
    Util::Data::CreateRkData(&rec);
    rec->SetString(L"URL", kListed);
    rec->SetInt(L"X", 10 + n);
    rec->SetInt(L"Y", -20 - n);
    m_owner.calls.clear();
    element->FireEvent(PwWebView2Event::PointerFirst + n, rec);
    EXPECT_EQ(m_owner.calls, std::vector<std::wstring>{L"OnPointerEvent" + std::to_wstring(n + 1) + L" " + kListed +
                                                        L" " + std::to_wstring(10 + n) + L"," +
                                                        std::to_wstring(-20 - n)});
    m_owner.calls.clear();
    element->FireEvent(PwWebView2Event::PointerFirst + n, nullptr);
    EXPECT_TRUE(m_owner.calls.empty()) << "no record, no call";
  }
  m_owner.calls.clear();
  v->Close();
  EXPECT_EQ(m_owner.calls, std::vector<std::wstring>{L"OnClose"});
  m_owner.calls.clear();
  m_browser->Observe(CComBSTR(L"OnWebkit3CookieUpdate"), CComBSTR(L""), 0);
  m_browser->Observe(CComBSTR(L"OnLoginApp"), CComBSTR(L""), 0);
  EXPECT_EQ(m_owner.calls, std::vector<std::wstring>{L"OnCookieUpdate"});

  CComPtr<IRkData> failed;
  Util::Data::CreateRkData(&failed);
  failed->SetString(L"URL", kListed);
  failed->SetString(L"info", L"no runtime");
  failed->SetString(L"ErrCode", L"0x80070002");
  m_owner.calls.clear();
  element->FireEvent(PwWebView2Event::InitFailed, failed);
  EXPECT_EQ(m_owner.calls, std::vector<std::wstring>{L"OnInitFailed 0x80070002"});
  EXPECT_EQ(std::wstring(business::GetLastWebview2InitFailedErrCode().GetString()), L"0x80070002");
  EXPECT_EQ(Shown(), "stack img errtext retry repair");
}

TEST_F(WebkitBrowser3Test, ScriptCallsOfTrustedPagesReachTheWebInterface) {
  ScriptedWebView* v = Make();
  m_browser->OpenUrl(kOther);
  EXPECT_EQ(PwWebValue::Null, v->PageCalls(L"getCurrentVid", {}).kind);
  m_browser->OpenUrl(kListed);
  v->Start(kListed, true);
  v->Commit(kListed);
  const PwWebValue answer = v->PageCalls(L"noSuchHandler", {});
  EXPECT_EQ(PwWebValue::Text, answer.kind);
  EXPECT_NE(std::wstring::npos, answer.text.find(L"\"code\""));
  const PwWebValue added = v->PageCalls(L"AddObserver", {PwWebValue::MakeText(L"onPageHide")});
  EXPECT_EQ(1, added.n);
  // The page's topic, the five window and tab topics and the frame's own cookie topic.
  EXPECT_EQ(7u, lx::plat::ObserverTopics(static_cast<IObserver*>(m_browser.get())).size());
}

// The runtime folder is worked out once per process: a configured folder
// that does not exist is not handed on, and it is not read again until the
// retry after a failed start asks for a reset.
TEST_F(WebkitBrowser3Test, TheRuntimeFolderIsHandedOnOnlyWhenItExistsAndIsReadAgainOnlyAfterAReset) {
  const std::filesystem::path real = std::filesystem::temp_directory_path() / ("lx-wv2-" + std::to_string(::getpid()));
  std::filesystem::create_directories(real);
  const std::wstring missing = lx::Utf8ToWide((real / "missing").string());
  const std::wstring present = lx::Utf8ToWide(real.string());
  auto configure = [](const std::wstring& folder) {
    lx::plat::SetConfigValue(lx::plat::kConfigKindClient, L"WebView2", L"BrowserPath", folder);
  };
  Util::Pw::SetWebkit3BrowserExecutableFolder(L"");
  configure(missing);
  Make();
  EXPECT_EQ(L"", lx::plat::PwWebkit3Setting(L"folder"));
  configure(present);
  Make();
  EXPECT_EQ(L"", lx::plat::PwWebkit3Setting(L"folder")) << "the missing folder is kept";
  m_browser->_InitWebview2BrowserExecPath(TRUE);
  EXPECT_EQ(present, lx::plat::PwWebkit3Setting(L"folder"));
  // Nothing configured and no private runtime: the runtime the machine registered.
  configure(L"");
  std::filesystem::create_directories(real / "130.0.2849.80");
  HKEY hKey = nullptr;
  ASSERT_EQ(ERROR_SUCCESS,
            RegCreateKeyExW(HKEY_LOCAL_MACHINE,
                            L"SOFTWARE\\WOW6432Node\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}", 0,
                            nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr));
  for (const auto& [name, value] : {std::pair{L"location", present}, std::pair{L"pv", std::wstring(L"130.0.2849.80")}})
    RegSetValueExW(hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(hKey);
  m_browser->_InitWebview2BrowserExecPath(TRUE);
  EXPECT_EQ(present + L"\\130.0.2849.80", lx::plat::PwWebkit3Setting(L"folder"));
  // Nothing registered either: the next reset leaves the process-wide folder empty.
  lx::plat::ResetRegistry();
  Util::Pw::SetWebkit3BrowserExecutableFolder(L"");
  m_browser->_InitWebview2BrowserExecPath(TRUE);
  EXPECT_EQ(L"", lx::plat::PwWebkit3Setting(L"folder"));
  std::filesystem::remove_all(real);
}

TEST_F(WebkitBrowser3Test, PageStylesRecolourTheLayout) {
  Make();
  m_browser->SetPageStyle(5);
  CComQIPtr<IPwStatic> loading(static_cast<IUnknown*>(m_browser->GetLoadingPart(CWebkitBrowser3::LoadingText)));
  CComQIPtr<IPwStatic> error(static_cast<IUnknown*>(m_browser->GetLoadingPart(CWebkitBrowser3::ErrorText)));
  DWORD a = 0, b = 0;
  loading->GetTextColor(&a);
  error->GetTextColor(&b);
  EXPECT_EQ(0xFF999999u, a);
  EXPECT_EQ(0xFF888888u, b);
  m_browser->SetPageStyle(3);
  loading->GetTextColor(&a);
  EXPECT_EQ(0xFF888888u, a);
  CComQIPtr<IPwFrame> img(static_cast<IUnknown*>(m_browser->GetLoadingPart(CWebkitBrowser3::ErrorImg)));
  CComBSTR path;
  img->GetImage(&path);
  EXPECT_EQ(L"platformres:LeftPanel\\load_fail.png", path.str());
}

class CloseBtnCallbackDouble : public IWebkitBrowser3CloseBtnCallback {
 public:
  void OnWebkitBrowser3CloseBtnClick() override { ++clicks; }
  int clicks = 0;
};

TEST_F(WebkitBrowser3Test, CloseButtonSitsInsideItsAnchorsCornerAndPassesClicks) {
  CComPtr<IPwFrame> anchor;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &anchor.p)));
  ASSERT_TRUE(SUCCEEDED(anchor->Create(m_spWindow, nullptr)));
  anchor->SetPos(100, 50);
  anchor->SetSize(800, 600);
  lx::plat::PwLayoutNow();
  WebkitBrowser3CloseBtn button;
  CloseBtnCallbackDouble callback;
  // Not created: nothing happens.
  button.UpdatePosition();
  ASSERT_TRUE(button.Create(m_hMainDialog));
  button.SetCallback(&callback);
  button.SetAnchorElement(anchor);
  button.Show(SW_SHOW);
  button.UpdatePosition();
  RECT rc{};
  GetWindowRect(button.GetHwnd(), &rc);
  EXPECT_EQ(874, rc.left);
  EXPECT_EQ(60, rc.top);
  tagBaseArg click;
  click.uMsg = PwMsg::Click;
  button.OnMessage(button.GetElement(), &click, nullptr, 0, nullptr, 0);
  EXPECT_EQ(1, callback.clicks);
  // A hidden anchor hides the button.
  anchor->SetHidden(TRUE);
  button.UpdatePosition();
  EXPECT_FALSE(button.IsVisible());
  button.SetCallback(nullptr);
  button.OnMessage(button.GetElement(), &click, nullptr, 0, nullptr, 0);
  EXPECT_EQ(1, callback.clicks);
  button.Destroy();
}

TEST_F(WebkitBrowser3Test, RefusalsLogTheAddressesCut) {
  ScriptedWebView* v = Make();
  lx::testing::ExpectRefusalsLogTheAddressesCut(*m_browser, *v);
}

TEST_F(WebkitBrowser3Test, LongAddressesAreLoggedCut) {
  Make();
  lx::testing::ExpectLongAddressesLoggedCut(*m_browser);
}

}  // namespace
