// The "More" pop-up's layout and the commands of its two items: plain ids
// read as the host expects, and no id can add or override a parameter.
#include "Include/MoreWnd.h"

#include <gtest/gtest.h>

#include "Include/UIMoreWnd.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "mivobase/MivoBase.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"

namespace {

std::wstring Encoded(const std::wstring& s) { return std::wstring(base::FormUrlEncode(s.c_str())); }

TEST(MoreWndCommandsTest, FeedbackCommandCarriesTheEncodedIdsInTheirPlaces) {
  struct Case {
    bool bInPlayer;
    const wchar_t* vid;
    const wchar_t* pid;
    std::wstring expected;
  };
  const Case cases[] = {
      {false, L"v0035xk9q2m", L"", L"mivo://repaircomplain/vid=v0035xk9q2m&pid="},
      {true, L"v0035xk9q2m", L"", L"mivo://repaircomplain/parent=player&vid=v0035xk9q2m&pid="},
      {false, L"", nullptr, L"mivo://repaircomplain/vid=&pid="},
      // A hostile id stays inside its own value.
      {false, L"x&pid=9#frag", L"", L"mivo://repaircomplain/vid=x%26pid%3D9%23frag&pid="},
      {true, L"a b\r\n%", L"p=1", L"mivo://repaircomplain/parent=player&vid=a%20b%0D%0A%25&pid=p%3D1"},
      {false, L"视频", L"", L"mivo://repaircomplain/vid=%E8%A7%86%E9%A2%91&pid="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.vid));
    EXPECT_EQ(c.expected, MakeMoreWndFeedbackCommand(c.bInPlayer, c.vid, c.pid));
  }
}

TEST(MoreWndCommandsTest, ReportCommandTravelsEncodedAsTheRedirectOfALogin) {
  EXPECT_EQ(L"mivo://sso/login=1&redirect=" + Encoded(L"mivo://report/reportType=1&id=v0035xk9q2m"),
            MakeMoreWndReportCommand(false, L"v0035xk9q2m"));
  EXPECT_EQ(L"mivo://sso/login=1&parent=player&redirect=" + Encoded(L"mivo://report/reportType=1&id=v1"),
            MakeMoreWndReportCommand(true, L"v1"));
  // Decoded once by the host, the report command still has one id and no
  // parameter of the id's making.
  std::wstring cmd = MakeMoreWndReportCommand(false, L"v1&reportType=2");
  CString redirect;
  ASSERT_TRUE(base::GetKeyValue(cmd.c_str(), L"redirect=", redirect));
  EXPECT_EQ(L"mivo://report/reportType=1&id=v1%26reportType%3D2", std::wstring(base::URLDecodeUTF8(redirect)));
}

TEST(UIMoreWndTest, BuildsThePopUpWithItsTwoItems) {
  lx::plat::UiLoop::Instance().Reset(true);
  lx::plat::PwReset();
  auto layout = lx_meta::pw::MakeUIElement<ui::UIMoreWnd>();
  ASSERT_EQ(1, layout->Create(nullptr));
  CComQIPtr<IPwPopup> spPopup(static_cast<IUnknown*>(layout->GetRoot()));
  ASSERT_TRUE(spPopup);
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions options;
  options.bText = true;
  EXPECT_EQ(
      "Popup \"MoreWnd\" 0,0 100x84\n"
      "  Frame \"__Frame_1\" -15,6 100x36\n"
      "    Button \"feedback\" 0,0 96x33 text=\"反馈\"\n"
      "  Frame \"__Frame_2\" 0,42 100x36\n"
      "    Button \"report\" 0,0 96x33 text=\"侵权/投诉\"\n",
      lx::testing::DumpTreeUtf8(spPopup, options));
  CComQIPtr<IPwButton> spFeedback(static_cast<IUnknown*>(layout->Get(ui::UIMoreWnd::feedback)));
  ASSERT_TRUE(spFeedback);
  DWORD argb = 0;
  spFeedback->GetCaptionColor(PwButton_Pressed, &argb);
  EXPECT_EQ(0x99FF5C38u, argb);
  CComBSTR bstrIcon;
  spFeedback->GetStateIcon(PwButton_Hover, &bstrIcon);
  EXPECT_STREQ(L"@lumenkitres:VideoStorePanel\\newFeeds\\feedback_hover.svg", bstrIcon);
  CComBSTR bstrCursor;
  layout->Get(ui::UIMoreWnd::report)->GetCursor(&bstrCursor);
  EXPECT_STREQ(L"hand", bstrCursor);
  spPopup->Destroy();
  lx::plat::PwReset();
}

}  // namespace
