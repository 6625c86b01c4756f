#pragma once
// The one place every browser frame test puts its frame: the platform with
// the host's main dialog, a window element bound to it, a page in the window
// and, unless the shape says none, a named frame in the page, on the
// scripted web engine. Browsers made by a test go (ReleaseBrowsers) before
// the page does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Browser/WebkitBrowserBridge.h"
#include "com/Text.h"
#include "ledger/Business.h"
#include "pw/Pw.h"
#include "pw/testing/PwScriptedWebEngine.h"
#include "scrivo/LogSink.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"

namespace lx::testing {

// What a page's script call got back: "untouched" when the frame left the
// answer alone, else its kind and value ("int 31", "text ...", "true").
inline std::string SeenAnswer(const lx::plat::PwWebValue& v) {
  using lx::plat::PwWebValue;
  switch (v.kind) {
    case PwWebValue::Null: return "untouched";
    case PwWebValue::Text: return "text " + lx::WideToUtf8(v.text);
    case PwWebValue::Int: return "int " + std::to_string(v.n);
    case PwWebValue::Bool: return v.n ? "true" : "false";
    case PwWebValue::Json: return "json " + lx::WideToUtf8(v.text);
  }
  return "?";
}

// The statistics reports sent so far, one line each.
inline std::vector<std::wstring> ReportLines() {
  return lx::plat::StatisticReportLines();
}

// What either frame's OpenUrl does with an address: whether it navigates and
// the trust it gives the page (the fixture lists 127.0.0.1 on its default
// ports and on 8080, as a host lists the addresses it serves; no other port).
struct BrowserOpenUrlCase {
  const wchar_t* url;  // null: none
  bool bNavigates;
  int nTrust;
};
inline const std::vector<BrowserOpenUrlCase>& BrowserOpenUrlCases() {
  static const std::vector<BrowserOpenUrlCase> cases = {
      {nullptr, false, 0},
      {L"", false, 0},
      {L"about:blank", true, 0},
      {L"ABOUT:BLANK", true, 0},
      {L"http://127.0.0.1:8080/web/page.html", true, 1},
      {L"HTTPS://127.0.0.1/x", true, 1},
      {L"http://127.0.0.1:35357/x", true, 0},
      {L"http://elsewhere.example/page.html", true, 0},
      {L"file:///etc/passwd", false, 0},
      {L"ftp://127.0.0.1/", false, 0},
      {L"javascript:alert(1)", false, 0},
      // A listed host as user information names another host.
      {L"http://127.0.0.1@elsewhere.example/", true, 0},
  };
  return cases;
}

// A trusted page that opens an address stays trusted until a load commits:
// an unlisted address lowers the trust at once, a listed one that never
// commits raises nothing. The browser's page is loaded here first.
template <typename Browser>
void ExpectOpeningRaisesNoTrust(Browser& browser, lx::plat::testing::ScriptedWebView& view, const wchar_t* szListed,
                                const wchar_t* szUnlisted) {
  browser.OpenUrl(szListed);
  view.Commit(szListed);
  ASSERT_EQ(1, browser.IsInWhiteList());
  browser.OpenUrl(szUnlisted);
  EXPECT_EQ(0, browser.IsInWhiteList());
  browser.OpenUrl(szListed);
  EXPECT_EQ(0, browser.IsInWhiteList());
}

// An address a page chose reaches the log cut to its start and length,
// whether it is opened or refused.
template <typename Browser>
void ExpectLongAddressesLoggedCut(Browser& browser) {
  for (const wchar_t* scheme : {L"ftp://", L"http://127.0.0.1:8080/"}) {
    SCOPED_TRACE(lx::WideToUtf8(scheme));
    const std::wstring url = scheme + std::wstring(5000, L'a');
    lx::plat::LogCapture log;
    browser.OpenUrl(url.c_str());
    ASSERT_FALSE(log.Lines().empty());
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 600u) << lx::WideToUtf8(line.text.substr(0, 80));
  }
}

// A trusted page's frames navigate to a client link: only a frame at a
// listed address of its own speaks for the client; a foreign frame, a frame
// it made (still blank), a data: or srcdoc frame and a frame the engine
// cannot name are refused. view shows szListed, committed.
struct FrameClientLinkCase {
  const wchar_t* frame;
  bool bMain;
  bool bRuns;
};
inline const std::vector<FrameClientLinkCase>& FrameClientLinkCases() {
  static const std::vector<FrameClientLinkCase> cases = {
      {L"http://127.0.0.1:8080/web/page.html", true, true},
      {L"http://127.0.0.1:8080/web/inner.html", false, true},
      {L"http://elsewhere.example/ad.html", false, false},
      {L"http://elsewhere.example/ad.html", true, false},
      {L"about:blank", false, false},
      {L"about:srcdoc", false, false},
      {L"data:text/html,<script>location='mivo://sso/videoid=v1'</script>", false, false},
      {L"", false, false},
      {L"", true, false},
  };
  return cases;
}
inline void ExpectClientLinksRunOnlyFromTrustedFrames(lx::plat::testing::ScriptedWebView& view) {
  for (const auto& c : FrameClientLinkCases()) {
    SCOPED_TRACE(lx::WideToUtf8(c.frame) + (c.bMain ? " main" : " sub"));
    lx::plat::ClearOpenMivoCommands();
    EXPECT_FALSE(view.FrameStarts(c.frame, L"mivo://sso/videoid=v1", c.bMain));
    EXPECT_EQ(c.bRuns ? std::vector<std::wstring>{L"mivo://sso/videoid=v1"} : std::vector<std::wstring>{},
              lx::plat::OpenMivoCommands());
  }
}

struct BrowserPageShape {
  SIZE page{800, 600};
  // The frame the browser attaches to by name; null: the page itself.
  const wchar_t* frameName = L"BrowserFrame";
  SIZE frame{640, 400};
};

class BrowserPageFixture : public lx::plat::testing::PlatformFixture {
 protected:
  explicit BrowserPageFixture(BrowserPageShape shape = {}) : m_shape(shape) {}

  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"127.0.0.1;127.0.0.1:8080");
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &m_spWindow.p)));
    ASSERT_TRUE(SUCCEEDED(m_spWindow->Create(nullptr, nullptr)));
    ASSERT_TRUE(SUCCEEDED(m_spWindow->BindNativeWindow(m_hMainDialog)));
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spPage.p)));
    ASSERT_TRUE(SUCCEEDED(m_spPage->Create(m_spWindow, nullptr)));
    m_spPage->SetSize(m_shape.page.cx, m_shape.page.cy);
    if (m_shape.frameName) {
      CComPtr<IPwFrame> frame;
      ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &frame.p)));
      frame->SetName(m_shape.frameName);
      frame->SetSize(m_shape.frame.cx, m_shape.frame.cy);
      ASSERT_TRUE(SUCCEEDED(frame->Create(m_spPage, nullptr)));
    }
    lx::plat::PwLayoutNow();
  }
  void TearDown() override {
    ReleaseBrowsers();
    if (m_spWindow) m_spWindow->Destroy();
    m_spPage.Release();
    m_spWindow.Release();
    PlatformFixture::TearDown();
  }
  // Drops what the test made on the page; runs before the page goes.
  virtual void ReleaseBrowsers() {}

  lx::plat::testing::ScopedScriptedWebEngine m_engine;
  CComPtr<IPwWindow> m_spWindow;
  CComPtr<IPwFrame> m_spPage;
  BrowserPageShape m_shape;
};

// Refusals log the addresses a page chose cut to a few hundred characters,
// whatever their length: a page off the list that asks for a client link
// from a frame, or whose navigation the list's restriction cancels, each
// with a megabyte's address, and an address off the list the frame opens.
template <typename Browser>
void ExpectRefusalsLogTheAddressesCut(Browser& browser, lx::plat::testing::ScriptedWebView& view) {
  const std::wstring tail(1u << 20, L'x');
  const std::wstring unlisted = L"http://elsewhere.example/" + tail;
  lx::plat::LogCapture log;
  browser.OpenUrl(unlisted.c_str());
  view.Commit(unlisted);
  lx::plat::SetRemoteConfig(L"RestirctRedirectInWhiteList", L"1");
  EXPECT_FALSE(view.FrameStarts(unlisted, L"mivo://opengame/portalurl=" + tail));
  EXPECT_FALSE(view.FrameStarts(unlisted, unlisted + L"/inner"));
  lx::plat::SetRemoteConfig(L"RestirctRedirectInWhiteList", L"0");
  for (const wchar_t* what : {L" not in CheckURLIsInWhiteList", L"client link from an untrusted page refused",
                              L"restrict inner navigate"}) {
    SCOPED_TRACE(lx::WideToUtf8(what));
    bool bFound = false;
    for (const lx::plat::LogLine& line : log.Lines()) {
      if (line.text.find(what) == std::wstring::npos) continue;
      bFound = true;
      EXPECT_LT(line.text.size(), 1024u) << lx::WideToUtf8(line.text.substr(0, 400));
      EXPECT_NE(std::wstring::npos, line.text.find(L"http://elsewhere.example/xxx")) << lx::WideToUtf8(line.text.substr(0, 400));
    }
    EXPECT_TRUE(bFound);
  }
  // Nor does any other line hold the whole address.
  for (const lx::plat::LogLine& line : log.Lines())
    EXPECT_LT(line.text.size(), 4096u) << lx::WideToUtf8(line.function) << " " << lx::WideToUtf8(line.text.substr(0, 200));
}

}  // namespace lx::testing
