// The report-succeeded tip: its layout's golden dump; shown by the topic for
// five seconds from the last one, centred on the player area and following
// it, hidden at once by a tab switch.
#include "FeedColumns/FeedColumnTestSupport.h"

#include "FeedColumns/UIReportSucceeded.h"
#include "ledger/Business.h"
#include "ledger/PlayerWindows.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/LayoutMaker.h"

namespace lx::testing {
namespace {

using ReportTip = FeedColumnFixture;

TEST_F(ReportTip, LayoutMatchesTheGoldenDump) {
  LayoutPtr layout = MakeLayout<ui::UIReportSucceeded>();
  ASSERT_EQ(layout->Create(nullptr), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  lx::plat::PwLayoutNow();
  PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  ExpectGoldenFile(DumpTreeUtf8(pRoot, all),
                   std::string(LX_SOURCE_DIR) + "/tests/FeedColumns/UIReportSucceeded.golden.txt",
                   {layout->GetLayoutName()});
  pRoot->Destroy();
}

TEST_F(ReportTip, ShowsFiveSecondsFromTheLastReportCentredOnThePlayer) {
  ASSERT_TRUE(CreateFeed(MakeList(3)));
  CReportSucceededTips& tip = m_feed->GetReportSucceededTips();
  ASSERT_NE(tip.GetHwnd(), nullptr) << "made hidden once the column has its player area";
  EXPECT_FALSE(tip.IsShown());
  EXPECT_EQ(3, Util::Pw::GetHwndMaxDirect2DLevel(tip.GetHwnd())) << "the tip's window is held to Direct2D level 3";
  m_feed->Observe(CComBSTR(L"ShowReportSucceededTips"), nullptr, 0);
  EXPECT_TRUE(tip.IsShown());
  lx::plat::PwLayoutNow();
  Wait(150);
  RECT anchor{}, rc{};
  Find(L"PlayerFrame")->GetScreenRect(&anchor);
  ::GetWindowRect(tip.GetHwnd(), &rc);
  EXPECT_EQ(rc.right - rc.left, 268);
  EXPECT_EQ(rc.bottom - rc.top, 62);
  EXPECT_EQ(rc.left, anchor.left + (anchor.right - anchor.left) / 2 - 134);
  EXPECT_EQ(rc.top, anchor.top + (anchor.bottom - anchor.top) / 2 - 31);
  // A second report starts the five seconds again.
  Wait(3000);
  m_feed->Observe(CComBSTR(L"ShowReportSucceededTips"), nullptr, 0);
  Wait(4000);
  EXPECT_TRUE(tip.IsShown());
  Wait(1100);
  EXPECT_FALSE(tip.IsShown());
  // A tab switch takes it down at once.
  m_feed->Observe(CComBSTR(L"ShowReportSucceededTips"), nullptr, 0);
  EXPECT_TRUE(tip.IsShown());
  m_feed->Observe(CComBSTR(L"OnVideoStoreTabSwitch"), CComBSTR(L"tv"), 0);
  EXPECT_FALSE(tip.IsShown());
}

// The tip is owned by the native window of the main dialog's framework
// window, which need not be the main dialog itself.
TEST_F(ReportTip, IsOwnedByTheMainDialogsFrameworkWindow) {
  HWND hMain = business::GetMivoDlgHwnd();
  ASSERT_TRUE(IsWindow(hMain));
  HWND hFramework = lx::plat::CreateHostWindow({L"framework", RECT{0, 0, 1280, 800}, nullptr, hMain, true});
  CComPtr<IPwWindow> spFramework;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &spFramework.p)));
  ASSERT_TRUE(SUCCEEDED(spFramework->BindNativeWindow(hFramework)));
  lx::plat::SetMivoDlgIPwWnd(spFramework);
  ASSERT_TRUE(CreateFeed(MakeList(3)));
  HWND hTip = m_feed->GetReportSucceededTips().GetHwnd();
  ASSERT_NE(hTip, nullptr);
  EXPECT_EQ(GetWindow(hTip, GW_OWNER), hFramework);
  EXPECT_EQ(GetWindowLongPtrW(hTip, GWL_STYLE) & WS_CHILD, 0) << "a pop-up, not a child";
}

}  // namespace
}  // namespace lx::testing
