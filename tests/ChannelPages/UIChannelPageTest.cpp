#include "ChannelPages/UIChannelPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/ParentFrameFixture.h"

using lx::plat::UiLoop;
using lx::testing::NameOf;
using ui::UIChannelPage;

namespace {

const std::string kGolden = std::string(LX_SOURCE_DIR) + "/tests/ChannelPages/UIChannelPage.golden.txt";

CComPtr<IPwElement> Find(IPwElement* from, const wchar_t* name) {
  CComPtr<IPwElement> out;
  if (from) from->FindChild(name, &out);
  return out;
}

class UIChannelPageTest : public lx::testing::ParentFrameFixture {};

TEST_F(UIChannelPageTest, TreeMatchesTheGoldenDump) {
  auto page = lx_meta::pw::MakeUIElement<UIChannelPage>();
  ASSERT_EQ(page->Create(m_parent), 1);
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  std::string dump = lx::testing::DumpTreeUtf8(page->GetRoot(), all);
  lx::testing::ExpectGoldenFile(dump, kGolden, {page->GetLayoutName()});
}

TEST_F(UIChannelPageTest, KeepsItsThirtyOneElementsInBuildOrder) {
  auto page = lx_meta::pw::MakeUIElement<UIChannelPage>();
  EXPECT_EQ(page->GetRoot(), nullptr) << "no root before Create";
  ASSERT_EQ(page->Create(m_parent), 1);
  ASSERT_EQ(page->GetElementCount(), 31u);
  const std::vector<std::wstring> names = {
      L"ChannelPage", L"TopFilterFrame", L"TopFilterScrollView", L"TopFilterScrollPanel", L"ChannelScrollFrame",
      L"ChannelScrollView", L"ChannelScrollPanel", L"ButtonRetry", L"ChannelStackPanelFrame", L"ChannelStackPanel",
      L"TheaterEntryPanel", L"ExpandPanel", L"TheaterEntryBg", L"logoImg", L"roomName2", L"roomName", L"textarea",
      L"bgimage", L"textPanel", L"playIcon", L"PlayingVideoNamePanel", L"PlayingVideoName", L"PlayingVideoName2",
      L"EntryBtn", L"CollapsePanel", L"logoImg", L"EntryBtn", L"ReturnTopPanel", L"ReturnTopBtn",
      L"ErrorPanelHolder", L"RankChannelListPageContainer"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(lx::WideToUtf8(names[i]));
    ASSERT_TRUE(page->GetElement(i));
    EXPECT_EQ(NameOf(page->GetElement(i)), names[i]);
  }
  EXPECT_EQ(page->GetRoot(), page->Get(UIChannelPage::ChannelPage));
  EXPECT_EQ(NameOf(page->Get(UIChannelPage::logoImg_2)), L"logoImg");
  EXPECT_NE(page->Get(UIChannelPage::logoImg_2), page->Get(UIChannelPage::logoImg));

  // Kinds as the page uses them; a wrong kind is refused.
  CComPtr<IPwScrollView> view;
  EXPECT_TRUE(page->GetElement(UIChannelPage::ChannelScrollView, &view));
  CComPtr<IPwButton> notAButton;
  EXPECT_FALSE(page->GetElement(UIChannelPage::ChannelScrollPanel, &notAButton));

  // Only the root hangs under the parent; every element has been closed.
  LONG n = 0;
  m_parent->GetChildCount(&n);
  EXPECT_EQ(n, 1);
  BOOL updating = TRUE;
  m_parent->IsUpdating(&updating);
  EXPECT_FALSE(updating);
  for (std::size_t i = 0; i < page->GetElementCount(); ++i) {
    page->GetElement(i)->IsUpdating(&updating);
    EXPECT_FALSE(updating) << lx::WideToUtf8(names[i]);
  }
}

TEST_F(UIChannelPageTest, NamesAreFoundBelowTheirPanelsAndTheTreeOutlivesTheLayoutObject) {
  IPwElement* expand = nullptr;
  {
    auto page = lx_meta::pw::MakeUIElement<UIChannelPage>();
    ASSERT_EQ(page->Create(m_parent), 1);
    expand = page->Get(UIChannelPage::ExpandPanel);
  }  // the layout object goes; its references with it
  CComPtr<IPwElement> root = Find(m_parent, L"ChannelPage");
  ASSERT_TRUE(root);
  CComPtr<IPwElement> expandPanel = Find(root, L"ExpandPanel");
  CComPtr<IPwElement> collapsePanel = Find(root, L"CollapsePanel");
  ASSERT_TRUE(expandPanel && collapsePanel);
  EXPECT_EQ(expandPanel.p, expand);
  CComPtr<IPwElement> logo1 = Find(expandPanel, L"logoImg"), logo2 = Find(collapsePanel, L"logoImg");
  CComPtr<IPwElement> btn1 = Find(expandPanel, L"EntryBtn"), btn2 = Find(collapsePanel, L"EntryBtn");
  ASSERT_TRUE(logo1 && logo2 && btn1 && btn2);
  EXPECT_NE(logo1.p, logo2.p);
  EXPECT_NE(btn1.p, btn2.p);
  CComQIPtr<IPwFrame> logo2Frame(logo2.p);
  CComBSTR picture;
  logo2Frame->GetImage(&picture);
  EXPECT_STREQ(picture.m_str, L"@lumenkitres:VideoStorePanel\\\\TheaterEntry\\\\entry.png");

  EXPECT_TRUE(Find(Find(root, L"ChannelScrollFrame"), L"ChannelScrollPanel"));
  EXPECT_TRUE(Find(Find(root, L"TopFilterFrame"), L"TopFilterScrollPanel"));
}

TEST_F(UIChannelPageTest, AFailedElementEndsTheBuildWithLaterReferencesEmpty) {
  lx::plat::PwFailCreate(__uuidof(IPwButton), 2);  // ButtonRetry and the first EntryBtn are made
  auto page = lx_meta::pw::MakeUIElement<UIChannelPage>();
  EXPECT_EQ(page->Create(m_parent), 0);
  EXPECT_TRUE(page->Get(UIChannelPage::EntryBtn));
  EXPECT_TRUE(page->Get(UIChannelPage::logoImg_2));
  EXPECT_FALSE(page->Get(UIChannelPage::EntryBtn_2));
  EXPECT_FALSE(page->Get(UIChannelPage::ReturnTopPanel));
  EXPECT_FALSE(page->Get(UIChannelPage::RankChannelListPageContainer));
  EXPECT_TRUE(page->GetRoot()) << "what was built stays in the tree and in the object";
  BOOL updating = TRUE;
  m_parent->IsUpdating(&updating);
  EXPECT_FALSE(updating);
  // A second build makes a whole tree of its own and keeps its elements.
  IPwElement* first = page->GetRoot();
  EXPECT_EQ(page->Create(m_parent), 1);
  EXPECT_NE(page->GetRoot(), first);
  EXPECT_TRUE(page->Get(UIChannelPage::EntryBtn_2));
  EXPECT_TRUE(page->Get(UIChannelPage::RankChannelListPageContainer));
}

TEST(EmbeddedLayoutsTest, EveryEmbeddedLayoutParses) {
  std::vector<std::string> problems = lx_meta::pw::EmbeddedLayoutProblems();
  EXPECT_TRUE(problems.empty()) << problems.front();
  std::vector<std::wstring> names = lx_meta::pw::EmbeddedLayoutNames();
  EXPECT_NE(std::find(names.begin(), names.end(), L"ChannelPage"), names.end());
}

}  // namespace
