// The layouts of the account page, its header and its tabs: each builds its
// tree, which matches its golden dump with every setting of the layout, and
// keeps the elements their owners bind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AccountPage/UIAccountEmptyFrame.h"
#include "AccountPage/UIAccountPageContainer.h"
#include "AccountPage/UIAccountCidControls.h"
#include "AccountPage/UIFrmAccountCid.h"
#include "AccountPage/UIFrmAccountVid.h"
#include "AccountPage/UIFrmAccountHome.h"
#include "AccountPage/UIFrmAccountUser.h"
#include "pw/testing/PwTestDriver.h"
#include "UIElement.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "StoreTesting/LayoutMaker.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;

struct AccountLayoutCase {
  const char* golden;
  std::function<LayoutPtr()> make;
  std::vector<std::wstring> kept;  // every kept element, in build order
  std::size_t elements;            // every element the build makes
  bool bHidden;                    // the root starts hidden
};

class UIAccountLayoutsTest : public lx::testing::VideoStoreFixture,
                             public ::testing::WithParamInterface<AccountLayoutCase> {};

std::size_t CountElements(IPwElement* pElement) {
  std::size_t n = 1;
  LONG count = 0;
  pElement->GetChildCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IPwElement> spChild;
    pElement->GetChildAt(i, &spChild);
    if (spChild) n += CountElements(spChild);
  }
  return n;
}

TEST_P(UIAccountLayoutsTest, TreeMatchesTheGoldenDumpAndKeepsTheBoundElements) {
  const AccountLayoutCase& c = GetParam();
  LayoutPtr layout = c.make();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  ASSERT_NE(layout->GetRoot(), nullptr);
  ASSERT_EQ(layout->GetElementCount(), c.kept.size());
  for (std::size_t i = 0; i < c.kept.size(); ++i) {
    CComBSTR name;
    ASSERT_NE(layout->GetElement(i), nullptr) << i;
    layout->GetElement(i)->GetName(&name);
    EXPECT_EQ(std::wstring(name.m_str ? name.m_str : L""), c.kept[i]);
  }
  EXPECT_EQ(CountElements(layout->GetRoot()), c.elements);
  BOOL bHidden = FALSE;
  layout->GetRoot()->GetHidden(&bHidden);
  EXPECT_EQ(bHidden != FALSE, c.bHidden);
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/AccountPage/" + c.golden;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(layout->GetRoot(), all), path, {layout->GetLayoutName()});
}

const AccountLayoutCase kCases[] = {
    {"UIAccountPageContainer.golden.txt", MakeLayout<ui::UIAccountPageContainer>,
     {L"AccountPageContainer", L"frm_loading", L"frm_error", L"ErrorPanel", L"img_error_tip", L"text", L"ButtonRetry",
      L"frm_error404", L"img_error_404", L"text", L"accountDockpanel", L"AccountUserContainer", L"AccountBtnContainer",
      L"spbtnLists", L"HomeBtn", L"lineImage", L"VideoBtn", L"lineImage", L"CidBtn", L"lineImage",
      L"AccountMovieContainer"},
     25, true},
    {"UIFrmAccountUser.golden.txt", MakeLayout<ui::UIFrmAccountUser>,
     {L"frmAccountUser", L"frmProfile", L"frmPortrait", L"frmUserInfoContainer",
      L"frmUserInfoPanel", L"userName", L"LoginTypeIconImage", L"btnSubscribe", L"btnSubscribed",
      L"frmVhInfoContainer", L"frmVhInfoPanel", L"VhInfoText", L"rightVhStackpanel", L"subscribeCntStackpanel",
      L"subscribeCntText", L"subscribeText", L"videoStackpanel", L"videoCntText", L"videoText", L"playCntStackpanel",
      L"playCntText", L"playText"},
     25, false},
    {"UIFrmAccountCid.golden.txt", MakeLayout<ui::UIFrmAccountCid>,
     {L"frmAccountCid", L"spbtnLists", L"LatestBtn", L"HotestBtn", L"AccountcrollView", L"AccountModuleScrollPanel",
      L"ButtonRetry"},
     7, false},
    {"UIAccountEmptyFrame.golden.txt", MakeLayout<ui::UIAccountEmptyFrame>,
     {L"AccountEmptyFrame", L"EmptyPanel", L"text"},
     4, true},
    {"UIFrmAccountHome.golden.txt", MakeLayout<ui::UIFrmAccountHome>,
     {L"frmAccountHome", L"AccountcrollView", L"AccountModuleScrollPanel", L"ButtonRetry"},
     4, false},
    {"UIFrmAccountVid.golden.txt", MakeLayout<ui::UIFrmAccountVid>,
     {L"frmAccountVid", L"spbtnLists", L"LatestBtn", L"HotestBtn", L"AccountcrollView", L"AccountModuleScrollPanel",
      L"ButtonRetry", L"FilterResultFrame", L"ChannelListEmptyStackPanel", L"text", L"ButtonRetry",
      L"FilterResultPanel"},
     13, false},
    {"UIAccountCidControls.golden.txt", MakeLayout<ui::UIAccountCidControls>,
     {L"AccountCidControls", L"CidMovieFrame", L"imgMovieBg", L"defaultpic", L"imgMovie", L"CidInfoPanel", L"CidName",
      L"VidCnt", L"AccountCidMovieFrame", L"VidMoviesPanel", L"MoviesPanel", L"PrevNextPanel", L"prevButton",
      L"CurNumText", L"Numimg", L"TotalNumText", L"nextButton"},
     18, false},
};

class UIAccountTabsTest : public lx::testing::VideoStoreFixture {};

std::wstring CaptionOf(IPwButton* pButton) {
  CComBSTR text;
  pButton->GetCaption(&text);
  return text.m_str ? std::wstring(text.m_str) : std::wstring();
}

// A checked tab shows its own name, whatever count its caption carries;
// unchecked, the caption with the count comes back.
TEST_F(UIAccountTabsTest, ACheckedTabShowsItsCheckedCaption) {
  LayoutPtr layout = MakeLayout<ui::UIAccountPageContainer>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  const std::pair<const wchar_t*, const wchar_t*> tabs[] = {
      {L"HomeBtn", L"首页"}, {L"VideoBtn", L"视频"}, {L"CidBtn", L"专辑"}};
  for (const auto& [name, caption] : tabs) {
    SCOPED_TRACE(lx::WideToUtf8(name));
    CComPtr<IPwElement> sp;
    layout->GetRoot()->FindChild(name, &sp);
    CComQIPtr<IPwButton> spButton(sp);
    ASSERT_TRUE(spButton);
    const std::wstring counted = std::wstring(caption) + L"（95）";
    spButton->SetCaption(counted.c_str(), 1);
    EXPECT_EQ(CaptionOf(spButton), counted);
    spButton->SetChecked(TRUE);
    EXPECT_EQ(CaptionOf(spButton), caption);
    spButton->SetChecked(FALSE);
    EXPECT_EQ(CaptionOf(spButton), counted);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, UIAccountLayoutsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AccountLayoutCase>& info) {
                           std::string name = info.param.golden;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
