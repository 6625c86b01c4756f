// The user-center layouts: each builds its tree, which matches its golden
// dump with every setting of the layout, and keeps the elements its owners
// find; the empty header's continuation starts hidden.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/LayoutMaker.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "UIElement.h"
#include "UserCenter/UIEmpty_page_holder.h"
#include "UserCenter/UIUserCenterStorePanel.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;

// One row of the parameter table. The order inside kept and hidden matters: the test compares kept
// by index and hidden as a whole vector, so a reordered build fails even when the set of elements
// is the same.
struct UserCenterLayoutCase {
  const char* golden;
  std::function<LayoutPtr()> make;
  std::vector<std::wstring> kept;  // every kept element, in build order
  std::vector<std::wstring> hidden;  // the kept elements that start hidden
};

class UIUserCenterLayoutsTest : public lx::testing::VideoStoreFixture,
                                public ::testing::WithParamInterface<UserCenterLayoutCase> {};

TEST_P(UIUserCenterLayoutsTest, TreeMatchesTheGoldenDumpAndKeepsTheFoundElements) {
  const UserCenterLayoutCase& c = GetParam();
  LayoutPtr layout = c.make();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  ASSERT_NE(layout->GetRoot(), nullptr);
  // The count is asserted before the loop, so walking c.kept by index covers each kept element and
  // an extra or lost one stops the test here.
  ASSERT_EQ(layout->GetElementCount(), c.kept.size());
  std::vector<std::wstring> hidden;
  for (std::size_t i = 0; i < c.kept.size(); ++i) {
    CComBSTR name;
    ASSERT_NE(layout->GetElement(i), nullptr) << i;
    layout->GetElement(i)->GetName(&name);
    // GetName may leave the BSTR null, and constructing a std::wstring from null is undefined, so
    // null is read as an empty name.
    EXPECT_EQ(std::wstring(name.m_str ? name.m_str : L""), c.kept[i]);
    BOOL bHidden = FALSE;
    layout->GetElement(i)->GetHidden(&bHidden);
    if (bHidden) hidden.push_back(c.kept[i]);
  }
  EXPECT_EQ(hidden, c.hidden);
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/UserCenter/" + c.golden;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(layout->GetRoot(), all), path, {layout->GetLayoutName()});
  // The elements stay when the layout object goes.
  IPwElement* pRoot = layout->GetRoot();
  // This reference keeps the root alive across layout.reset(), so that its parent can still be
  // asked for afterwards.
  CComPtr<IPwElement> spKeep(pRoot);
  layout.reset();
  CComPtr<IPwElement> spParent;
  spKeep->GetParent(&spParent);
  EXPECT_EQ(spParent.p, static_cast<IPwElement*>(m_spHostFrame.p));
}

const UserCenterLayoutCase kCases[] = {
    {"UIUserCenterStorePanel.golden.txt", MakeLayout<ui::UIUserCenterStorePanel>,
     {L"UserCenterStorePanel", L"ListPanel"}, {}},
    {"UIEmpty_page_holder.golden.txt", MakeLayout<ui::UIEmpty_page_holder>,
     {L"empty_page_holder", L"empty_page_name", L"empty_page_text"}, {L"empty_page_text"}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, UIUserCenterLayoutsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<UserCenterLayoutCase>& info) {
                           // gtest accepts letters, digits and underscores in a parameter name, so
                           // the golden name is cut at its first dot:
                           // UIUserCenterStorePanel.golden.txt becomes UIUserCenterStorePanel. Two
                           // rows with the same stem would clash.
                           std::string name = info.param.golden;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
