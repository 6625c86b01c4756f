// The failure layouts of the filter lists: the filter panel's load-failed
// frame, the result panel's empty state and the browser-page list's failed
// frame. Each builds hidden, keeps its
// root, text and retry button, matches its reviewed dump
// (tests/Filters/FilterLayouts/<class>.golden.txt) and leaves its tree in
// the parent when the layout object goes.
#include "Filters/UIChannelListPage_ChannelListEmptyStackPanel.h"
#include "Filters/UIChannelListPage_EmptyFrame.h"
#include "Filters/UIChannelListEmptyFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PosterCards/CardLayoutDump.h"
#include "PosterCards/CardTestSupport.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/LayoutMaker.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;
using lx::testing::NameOf;
using lx::testing::TextOf;

struct LayoutCase {
  const char* file;
  std::function<LayoutPtr()> make;
  std::vector<std::wstring> kept;  // root first
  long elements;
  double fontSize;
};

const LayoutCase kLayouts[] = {
    {"UIChannelListPage_EmptyFrame", MakeLayout<ui::UIChannelListPage_EmptyFrame>,
     {L"ChannelListPage_EmptyFrame", L"text", L"ButtonRetry"}, 5, 11},
    {"UIChannelListPage_ChannelListEmptyStackPanel", MakeLayout<ui::UIChannelListPage_ChannelListEmptyStackPanel>,
     {L"ChannelListPage_ChannelListEmptyStackPanel", L"text", L"ButtonRetry"}, 4, 10.5},
    {"UIChannelListEmptyFrame", MakeLayout<ui::UIChannelListEmptyFrame>,
     {L"ChannelListEmptyFrame", L"text", L"ButtonRetry"}, 5, 10.5},
};

using UIFilterEmptyPanelsTest = lx::testing::CardLayoutFixture;

TEST_F(UIFilterEmptyPanelsTest, EachBuildsHiddenAndMatchesItsDump) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.file);
    CComPtr<IPwElement> parent;
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent), S_OK);
    parent->Create(m_parent, nullptr);
    parent->SetSize(800, 300);
    LayoutPtr layout = c.make();
    ASSERT_EQ(layout->Create(parent), 1);
    IPwElement* root = layout->GetRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(lx::testing::CountCardElements(root), c.elements);
    EXPECT_TRUE(lx::testing::OpenCardElements(parent).empty());
    ASSERT_EQ(layout->GetElementCount(), c.kept.size());
    for (std::size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(NameOf(layout->GetElement(i)), c.kept[i]) << i;
    BOOL bHidden = FALSE;
    root->GetHidden(&bHidden);
    EXPECT_TRUE(bHidden);
    EXPECT_EQ(TextOf(layout->GetElement(1)), L"很抱歉，加载失败了");
    // Only the root starts hidden.
    for (std::size_t i = 1; i < c.kept.size(); ++i) {
      BOOL b = TRUE;
      layout->GetElement(i)->GetHidden(&b);
      EXPECT_FALSE(b) << i;
    }
    CComQIPtr<IPwStatic> spText(layout->GetElement(1));
    ASSERT_TRUE(spText);
    CComPtr<IPwFont> spFont;
    spText->GetFont(&spFont);
    ASSERT_TRUE(spFont);
    double dSize = 0;
    spFont->GetFontSize(&dSize);
    EXPECT_DOUBLE_EQ(dSize, c.fontSize);
    CComQIPtr<IPwButton> spRetry(layout->GetElement(2));
    ASSERT_TRUE(spRetry);
    CComBSTR bstrCaption;
    spRetry->GetCaption(&bstrCaption);
    EXPECT_EQ(bstrCaption, L"刷新");
    const std::string path = std::string(LX_SOURCE_DIR) + "/tests/Filters/FilterLayouts/" + c.file + ".golden.txt";
    lx::testing::ExpectGoldenFile(lx::testing::DumpCardLayout(root), path, {layout->GetLayoutName()});
    // The tree stays in the parent without the layout object.
    CComPtr<IPwElement> spRoot(root);
    layout.reset();
    CComPtr<IPwElement> spParentOfRoot;
    spRoot->GetParent(&spParentOfRoot);
    EXPECT_EQ(spParentOfRoot.p, parent.p);
    parent->Destroy();
  }
}

}  // namespace
