// The business module's services for the browser frames: the white list
// with its hostile addresses, the URL kind tests, the status records and
// the WebView2 switches.
#include "ledger/WebBrowserServices.h"

#include <gtest/gtest.h>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "ledger/Business.h"
#include "tallow/Config.h"
#include "tallow/testing/ClientServices.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class WebBrowserServicesTest : public lx::plat::testing::PlatformFixture {};

TEST_F(WebBrowserServicesTest, TheWhiteListTakesListedHostsAndTheirSubdomainsOnly) {
  // The entries show the forms the list may take: a bare host, one with a leading dot, one with a
  // scheme and one with a port, separated by semicolons with or without spaces around them.
  lx::plat::SetConfigValue(1, L"WhiteList", L"Hosts",
                           L"lumenfold.test; .Video.example; https://secure.example; ported.example:8443");
  struct Case {
    const wchar_t* url;
    BOOL listed;
  };
  const Case cases[] = {
      {L"http://lumenfold.test/", TRUE},
      {L"HTTP://WWW.LUMENFOLD.TEST/a", TRUE},
      {L"https://m.video.example", TRUE},
      {L"http://lumenfold.test./a", TRUE},
      {L"http://lumenfold.test:80/a", TRUE},
      {L"https://lumenfold.test:443/a", TRUE},
      // An empty port is the scheme's own, as browsers read it.
      {L"http://lumenfold.test:/a", TRUE},
      {L"https://secure.example/a", TRUE},
      {L"https://ported.example:8443/a", TRUE},
      {L"http://ported.example:8443/a", TRUE},
      // Being local earns no trust: another program on loopback is a stranger.
      {L"http://127.0.0.1/x", FALSE},
      {L"https://127.0.0.1:8443/x?y=1", FALSE},
      {L"http://127.0.0.1:35357/", FALSE},
      {L"http://localhost/", FALSE},
      {L"http://[::1]:80/", FALSE},
      // The listed host on another port or scheme than the entry says.
      {L"http://lumenfold.test:35357/", FALSE},
      {L"https://lumenfold.test:80/", FALSE},
      {L"http://secure.example/a", FALSE},
      {L"https://ported.example/a", FALSE},
      {L"http://lumenfold.test:99999/a", FALSE},
      {L"http://lumenfold.test:80x/a", FALSE},
      {L"http://evillumenfold.test/", FALSE},
      {L"http://lumenfold.test.evil.example/", FALSE},
      {L"http://lumenfold.test@evil.example/", FALSE},
      {L"http://evil.example/?u=http://lumenfold.test/", FALSE},
      {L"http://evil.example\\@lumenfold.test/", FALSE},
      {L"ftp://lumenfold.test/", FALSE},
      {L"file:///lumenfold.test", FALSE},
      {L"about:blank", FALSE},
      {L"", FALSE},
      {nullptr, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url ? lx::WideToUtf8(c.url) : "(null)");
    EXPECT_EQ(c.listed, business::CheckURLIsInWhiteList(c.url));
  }
}

TEST_F(WebBrowserServicesTest, UrlKindsAndTheRestrictionSwitch) {
  EXPECT_TRUE(business::IsUrlIsAboutBlank(L"About:Blank"));
  // Only the bare address counts, in any letter case; a fragment after it makes it another
  // address.
  EXPECT_FALSE(business::IsUrlIsAboutBlank(L"about:blank#x"));
  EXPECT_TRUE(business::IsHttpProtocol(L"HTTPS://a"));
  EXPECT_FALSE(business::IsHttpProtocol(L"httpx://a"));
  EXPECT_FALSE(business::IsHttpProtocol(nullptr));
  // The restriction is off until the server's configuration turns it on.
  EXPECT_FALSE(business::RestirctRedirectInWhiteList());
  lx::plat::SetRemoteConfig(L"RestirctRedirectInWhiteList", L"1");
  EXPECT_TRUE(business::RestirctRedirectInWhiteList());
}

TEST_F(WebBrowserServicesTest, SandboxInitFailureAndPrivateRuntimeAreKeptUntilReset) {
  EXPECT_FALSE(business::IsDisableSanboxWebView2());
  business::DisableSanboxWebView2();
  EXPECT_TRUE(business::IsDisableSanboxWebView2());
  business::StoreLastWebview2InitFailedErrCode(L"0x80070002");
  EXPECT_EQ(L"0x80070002", std::wstring(business::GetLastWebview2InitFailedErrCode().GetString()));
  // The codes are separated by semicolons and compared whole: 0x8007 is only the beginning of a
  // listed code and does not match. An empty code does not match either.
  lx::plat::SetConfigValue(0, L"WebView2", L"GreenRuntimeErrCodes", L"0x1;0x80070002");
  EXPECT_TRUE(business::IsNeedUseGreenWebview2ErrCode(L"0x80070002"));
  EXPECT_FALSE(business::IsNeedUseGreenWebview2ErrCode(L"0x8007"));
  EXPECT_FALSE(business::IsNeedUseGreenWebview2ErrCode(L""));
  business::StartInstallGreenWebView2();
  EXPECT_EQ(std::vector<std::wstring>{L"StartInstallGreenWebView2"}, lx::plat::GreenWebView2Calls());
  business::WebOpenUrlInfo info;
  info.kind = 5;
  business::ReportH5OpenUrlStatus(info);
  EXPECT_EQ(1u, lx::plat::H5OpenUrlReports().size());
  // The loop's reset also clears this module's state: the sandbox switch, the page-open records
  // and the recorded install calls.
  lx::plat::UiLoop::Instance().Reset(true);
  EXPECT_FALSE(business::IsDisableSanboxWebView2());
  EXPECT_TRUE(lx::plat::H5OpenUrlReports().empty());
  EXPECT_TRUE(lx::plat::GreenWebView2Calls().empty());
}

// A host that reads no page-open records keeps none, however many pages
// load; switched on again, the records are kept in order from then on.
TEST_F(WebBrowserServicesTest, PageOpenRecordsAreKeptOnlyWhileRecording) {
  // Each record differs only in its code, which is what tells the kept ones apart below.
  auto report = [](int code) {
    business::WebOpenUrlInfo info;
    info.url = L"https://pages.lumenfold.test/p";
    info.detail = L"a detail long enough to be held on the heap";
    info.code = code;
    info.kind = 4;
    business::ReportH5OpenUrlStatus(info);
  };
  report(1);
  report(2);
  ASSERT_EQ(2u, lx::plat::H5OpenUrlReports().size());
  lx::plat::SetH5OpenUrlRecording(false);
  // Recording is on again for the next tests, whatever fails here.
  struct On {
    // A failed ASSERT returns from the test at once, so the switch is restored in a destructor,
    // which runs on that way out too.
    ~On() { lx::plat::SetH5OpenUrlRecording(true); }
  } on;
  EXPECT_TRUE(lx::plat::H5OpenUrlReports().empty()) << "switching off forgets the kept ones";
  for (int i = 0; i < 1000; ++i) report(100 + i);
  EXPECT_TRUE(lx::plat::H5OpenUrlReports().empty());
  lx::plat::SetH5OpenUrlRecording(true);
  report(7);
  report(8);
  // The records are copied before the reset clears them. The reset comes ahead of the ASSERT, so
  // that a failure there leaves no records behind for the next test.
  const auto kept = lx::plat::H5OpenUrlReports();
  lx::plat::ResetWebBrowserServices();
  ASSERT_EQ(2u, kept.size());
  // Only 7 and 8 are there, in the order reported; the thousand reports made while recording was
  // off do not turn up later.
  EXPECT_EQ(7, kept[0].code);
  EXPECT_EQ(8, kept[1].code);
  EXPECT_EQ(L"https://pages.lumenfold.test/p", std::wstring(kept[1].url.GetString()));
}

}  // namespace
