// The tab list's row layout: its tree as data (golden dump) and the names the
// tab item and the tab list look up in it.
#include "StorePanel/UITabItemFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/GoldenFile.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Builds the row layout inside a small frame and checks it in two ways: the whole tree against a
// golden dump, and single elements by path and by index. The fixture makes the parent frame anew
// for each test and destroys it before the platform fixture goes down, so a test only has to
// create its row in m_parent.
const std::string kGolden = std::string(LX_SOURCE_DIR) + "/tests/StorePanel/UITabItemFrame.golden.txt";

class UITabItemFrameTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_parent));
    m_parent->Create(nullptr, nullptr);
    m_parent->SetSize(175, 38);
  }
  void TearDown() override { m_parent->Destroy(); PlatformFixture::TearDown(); }
  CComPtr<IPwElement> m_parent;
};

TEST_F(UITabItemFrameTest, TreeMatchesTheGoldenDump) {
  auto row = lx_meta::pw::MakeUIElement<ui::UITabItemFrame>();
  ASSERT_EQ(1, row->Create(m_parent));
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  std::string dump = lx::testing::DumpTreeUtf8(row->GetRoot(), all);
  lx::testing::ExpectGoldenFile(dump, kGolden, {row->GetLayoutName()});
}

TEST_F(UITabItemFrameTest, KeepsItsElementsWhereTheRowIsLookedUp) {
  auto row = lx_meta::pw::MakeUIElement<ui::UITabItemFrame>();
  ASSERT_EQ(1, row->Create(m_parent));
  // A path names the ancestors too, so an element moved under another parent fails here even if it
  // keeps its own name.
  for (const wchar_t* path : {L"frm_item_click/btn_item_click", L"frm_item_basic/tabIcon",
                              L"frm_item_basic/iteminfo/tabButton", L"frm_item_basic/iteminfo/NavigationPic"}) {
    SCOPED_TRACE(testing::Message() << path);
    EXPECT_TRUE(lx::testing::FindByPath(row->GetRoot(), path));
  }
  // CComQIPtr asks the element for IPwButton and stays null when it has no such interface, so this
  // checks the kind of element as well as its presence.
  CComQIPtr<IPwButton> spClick(row->Get(ui::UITabItemFrame::btn_item_click));
  EXPECT_TRUE(spClick);
}

}  // namespace
