// The net-repair button both base browsers add to the failure view: when it
// is made, shown and hidden, what the load-result service hears, and the
// command its click sends.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <string>

#include "PwMivo/BrowserFrameFixture.h"
#include "PwMivo/NetRepairAdvisor.h"
#include "StoreTesting/GoldenFile.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "lumenkit/PageStateService.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/OpenMivo.h"

using lx::plat::testing::ScriptedWebView;

namespace {

const std::wstring kPage = L"http://127.0.0.1/list.html";
const std::wstring kOther = L"http://127.0.0.1/other.html";
const std::wstring kRepairCommand = L"mivo://repaircomplain/repairAndFeedbackDlgTabIndex=4";

class NetRepairBrowserTest : public BrowserFrameFixture {
 protected:
  int ListType() const { return WebView2() ? 30006 : 32; }
  int OtherType() const { return WebView2() ? 30007 : 11; }

  ScriptedWebView* Make(int nEmbedType) {
    IPwFrame* pPage = PageForBrowser();
    m_wrapper = std::make_unique<MivoBaseBrowserWrapper>(WebView2());
    m_wrapper->AttachFrame(pPage);
    m_wrapper->SetWebkitEmbedType(nEmbedType);
    m_wrapper->SetWebview2EmbedType(nEmbedType);
    EXPECT_TRUE(m_wrapper->CreateWebkit());
    m_wrapper->ShowWindow(SW_SHOW);
    return m_engine->Last();
  }
  void Load(ScriptedWebView* v, const std::wstring& url) {
    m_wrapper->OpenUrl(CComBSTR(url.c_str()));
    v->Load(url);
  }
  // The page's load is refused: the engine ends it with the navigate error.
  void Fail(ScriptedWebView* v, const std::wstring& url) {
    m_wrapper->OpenUrl(CComBSTR(url.c_str()));
    if (!v->Start(url)) return;
    v->Fail(url, -102);
  }
  void UpdateNetRepairButton(bool bLoaded) {
    if (WebView2())
      m_wrapper->GetWebview2Browser()->UpdateNetRepairButton(bLoaded);
    else
      m_wrapper->GetWebkitBrowser()->UpdateNetRepairButton(bLoaded);
  }
  IPwButton* Button() const {
    return WebView2() ? m_wrapper->GetWebview2Browser()->GetNetRepairButton()
                      : m_wrapper->GetWebkitBrowser()->GetNetRepairButton();
  }
  // "absent", "shown" or "hidden".
  std::wstring ButtonState() const {
    IPwButton* p = Button();
    if (!p) return L"absent";
    BOOL bHidden = FALSE;
    p->GetHidden(&bHidden);
    return bHidden ? L"hidden" : L"shown";
  }
  // The buttons of the failure view's button row (the retry button first).
  size_t ButtonsInContainer() const {
    CComPtr<IPwElement> spContainer = lx::testing::FindByPath(m_spPage, L"ErrorButtonContainer");
    LONG n = 0;
    if (spContainer) spContainer->GetChildCount(&n);
    return static_cast<size_t>(n);
  }
  static std::vector<LONG> Reports() { return lx::plat::WebPageLoadReports(); }

};

// The failure view of the webkit element holds the row the button joins;
// the WebView2 frame shows its own error layout, which has no such row.
TEST_P(NetRepairBrowserTest, AFailedLoadOffersTheButtonAndTheNextLoadHidesIt) {
  ScriptedWebView* v = Make(ListType());
  Load(v, kPage);
  EXPECT_EQ(L"absent", ButtonState()) << "a successful load never makes it";
  EXPECT_EQ(std::vector<LONG>{1}, Reports());
  Fail(v, kOther);
  EXPECT_EQ((std::vector<LONG>{1, 0}), Reports());
  EXPECT_EQ(WebView2() ? L"absent" : L"shown", ButtonState());
  Load(v, kPage);
  EXPECT_EQ((std::vector<LONG>{1, 0, 1}), Reports());
  EXPECT_EQ(WebView2() ? L"absent" : L"hidden", ButtonState());
  // A crash counts as a failure.
  v->Crash(1);
  EXPECT_EQ((std::vector<LONG>{1, 0, 1, 0}), Reports());
  EXPECT_EQ(WebView2() ? L"absent" : L"shown", ButtonState());
}

// An engine that still completes a failed load reports it once, as failed.
TEST_P(NetRepairBrowserTest, ACompletionAfterTheErrorChangesNothing) {
  ScriptedWebView* v = Make(ListType());
  Fail(v, kPage);
  const std::wstring state = ButtonState();
  v->Commit(kPage);
  v->Finish(kPage);
  EXPECT_EQ(std::vector<LONG>{0}, Reports());
  EXPECT_EQ(state, ButtonState());
  // The next load is judged on its own.
  Load(v, kOther);
  EXPECT_EQ((std::vector<LONG>{0, 1}), Reports());
}

TEST_P(NetRepairBrowserTest, TwoFailuresMakeOneButton) {
  ScriptedWebView* v = Make(ListType());
  Fail(v, kPage);
  Fail(v, kOther);
  if (WebView2()) {
    EXPECT_EQ(L"absent", ButtonState());
    EXPECT_EQ(0u, ButtonsInContainer()) << "no row to join";
    return;
  }
  EXPECT_EQ(L"shown", ButtonState());
  EXPECT_EQ(2u, ButtonsInContainer()) << "the retry button and one repair button";
}

TEST_P(NetRepairBrowserTest, TheServiceDecidesWhetherRepairIsOffered) {
  struct Case {
    const char* what;
    std::vector<LONG> answers;  // the service's answer at each failure
    std::vector<std::wstring> states;
  };
  const std::vector<Case> cases = {
      {"never asked for", {0, 0}, {L"absent", L"absent"}},
      {"asked for, then not", {1, 0}, {L"shown", L"hidden"}},
      {"not, then asked for", {0, 1}, {L"absent", L"shown"}},
      {"asked for twice", {1, 1}, {L"shown", L"shown"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedWebView* v = Make(ListType());
    std::vector<std::wstring> states;
    for (LONG answer : c.answers) {
      lx::plat::SetNetRepairEnabled(answer);
      Fail(v, kPage);
      states.push_back(ButtonState());
    }
    if (WebView2())
      EXPECT_EQ(std::vector<std::wstring>(c.states.size(), L"absent"), states);
    else
      EXPECT_EQ(c.states, states);
  }
}

TEST_P(NetRepairBrowserTest, OtherEmbedTypesNeverReportButStillAskWhenCalled) {
  ScriptedWebView* v = Make(OtherType());
  Load(v, kPage);
  Fail(v, kOther);
  v->Crash(1);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(L"absent", ButtonState());
  if (WebView2()) return;
  // Called directly it reports nothing and still asks the service.
  Fail(v, kOther);
  UpdateNetRepairButton(false);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(L"shown", ButtonState());
}

TEST_P(NetRepairBrowserTest, WithoutTheServiceNothingIsReportedOrShown) {
  ScriptedWebView* v = Make(ListType());
  Fail(v, kPage);
  const std::wstring before = ButtonState();
  lx::com::ClassRegistry::Instance().SetModuleAbsent(kLumenkitModuleName, true);
  lx_mivo::testing::ForgetNetRepairAdvisor();
  lx::plat::ResetPageStateService();
  Fail(v, kOther);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(before == L"shown" ? L"hidden" : L"absent", ButtonState());
  // Once the service can be made again it is made on the next access.
  lx::com::ClassRegistry::Instance().SetModuleAbsent(kLumenkitModuleName, false);
  Fail(v, kPage);
  EXPECT_EQ(std::vector<LONG>{0}, Reports());
}

// The service is kept for the process, but a platform brought up again (the
// next test) is asked for its own: without one nothing is reported.
TEST_P(NetRepairBrowserTest, APlatformBroughtUpAgainIsAskedForItsOwnService) {
  Fail(Make(ListType()), kPage);
  ASSERT_EQ(std::vector<LONG>{0}, Reports());
  TearDown();
  SetUp();
  lx::com::ClassRegistry::Instance().SetModuleAbsent(kLumenkitModuleName, true);
  Fail(Make(ListType()), kPage);
  EXPECT_TRUE(Reports().empty());
}

TEST_P(NetRepairBrowserTest, AClickSendsTheRepairCommand) {
  ScriptedWebView* v = Make(ListType());
  Fail(v, kPage);
  if (!WebView2()) {
    ASSERT_NE(nullptr, Button());
    lx::plat::ClearOpenMivoCommands();
    ASSERT_EQ(S_OK, lx::testing::Click(Button()));
    EXPECT_EQ(std::vector<std::wstring>{kRepairCommand}, lx::plat::OpenMivoCommands());
  }
  // The handler needs no browser.
  lx::plat::ClearOpenMivoCommands();
  lx_mivo::OpenNetRepairFeedback();
  EXPECT_EQ(std::vector<std::wstring>{kRepairCommand}, lx::plat::OpenMivoCommands());
}

// Every setting the button carries, read back from it (its font shows in
// its size in the tree).
std::string ButtonSettings(IPwButton* p) {
  std::wstring out;
  CComBSTR text;
  auto line = [&](const wchar_t* key, const std::wstring& value) { out += std::wstring(key) + L"=" + value + L"\n"; };
  auto bstr = [](const CComBSTR& b) { return std::wstring(b.m_str ? b.m_str : L""); };
  p->GetName(&text);
  line(L"name", L"\"" + bstr(text) + L"\"");
  text.Empty();
  p->GetCaption(&text);
  line(L"caption", bstr(text));
  for (LONG nSlot : {PwSlot::AutoWidth, PwSlot::AutoHeight}) {
    PwSlotValue v;
    p->GetSlot(nSlot, &v);
    line((L"slot" + std::to_wstring(nSlot)).c_str(), std::to_wstring(v.AsInt()));
  }
  text.Empty();
  p->GetAnchor(&text);
  line(L"anchor", bstr(text));
  RECT rc{};
  p->GetMargin(&rc);
  line(L"margin", fmt::format(L"{},{},{},{}", rc.left, rc.top, rc.right, rc.bottom));
  text.Empty();
  p->GetCursor(&text);
  line(L"cursor", bstr(text));
  for (LONG nState : {PwButton_Normal, PwButton_Hover, PwButton_Pressed}) {
    DWORD argb = 0;
    p->GetCaptionColor(nState, &argb);
    CComBSTR icon;
    p->GetStateIcon(nState, &icon);
    line((L"state" + std::to_wstring(nState)).c_str(), fmt::format(L"0x{:08X} {}", argb, bstr(icon)));
  }
  return lx::WideToUtf8(out);
}

// The failure view with the button, as the user sees it, and every setting
// of the button.
using NetRepairWebkitTest = NetRepairBrowserTest;

TEST_P(NetRepairWebkitTest, FailureViewWithTheButton) {
  ScriptedWebView* v = Make(ListType());
  Fail(v, kPage);
  lx::plat::PwLayoutNow();
  CComPtr<IPwElement> spView = lx::testing::FindByPath(m_spPage, L"LoadFailPanel");
  ASSERT_TRUE(spView);
  ASSERT_NE(nullptr, Button());
  lx::testing::PwDumpOptions options;
  options.bText = true;
  options.bPicture = true;
  options.bStyle = true;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(spView, options) + "\n" + ButtonSettings(Button()),
                                std::string(LX_SOURCE_DIR) + "/tests/PwMivo/NetRepairButton.golden.txt");
}

INSTANTIATE_TEST_SUITE_P(Webkit, NetRepairWebkitTest, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(BothEngines, NetRepairBrowserTest, ::testing::Values(false, true), EngineName);

}  // namespace
