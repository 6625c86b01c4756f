// The live lists' empty state: its tree against the golden dump, hidden at
// the start, the picture and the text in a row, centred.
#include "LiveLists/UILiveListEmptyFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ParentFrameFixture.h"

using ui::UILiveListEmptyFrame;

namespace {

const std::string kGolden = std::string(LX_SOURCE_DIR) + "/tests/LiveLists/UILiveListEmptyFrame.golden.txt";

class UILiveListEmptyFrameTest : public lx::testing::ParentFrameFixture {
 protected:
  UILiveListEmptyFrameTest() : ParentFrameFixture(1200, 600) {}
};

RECT RectOf(IPwElement* p) {
  RECT rc{};
  if (p) p->GetRect(&rc);
  return rc;
}

TEST_F(UILiveListEmptyFrameTest, TreeMatchesTheGoldenDumpAndThePictureStandsBesideTheCentredText) {
  auto frame = lx_meta::pw::MakeUIElement<UILiveListEmptyFrame>();
  EXPECT_FALSE(frame->GetRoot());
  ASSERT_EQ(frame->Create(m_parent), 1);
  ASSERT_EQ(frame->GetElementCount(), 2u);
  BOOL hidden = FALSE;
  frame->GetRoot()->GetHidden(&hidden);
  EXPECT_TRUE(hidden) << "the list shows it when it stays empty";
  CComPtr<IPwElement> parent;
  frame->GetRoot()->GetParent(&parent);
  EXPECT_EQ(parent.p, m_parent.p);
  CComBSTR text;
  CComQIPtr<IPwFrame>(frame->Get(UILiveListEmptyFrame::text))->GetText(&text);
  EXPECT_EQ(std::wstring(text), L"很抱歉，加载失败了");
  frame->GetRoot()->SetHidden(FALSE);
  lx::plat::PwLayoutNow();
  CComPtr<IPwElement> stack, picture;
  frame->GetRoot()->FindChild(L"__StackPanel_1", &stack);
  frame->GetRoot()->FindChild(L"__ImageStatic_1", &picture);
  ASSERT_TRUE(stack && picture);
  const RECT rcStack = RectOf(stack), rcPicture = RectOf(picture), rcText = RectOf(frame->Get(UILiveListEmptyFrame::text));
  // Centred to the pixel (an odd size leaves one over).
  EXPECT_LE(std::abs(rcStack.left + rcStack.right - 1200), 1) << "centred across";
  EXPECT_LE(std::abs(rcStack.top + rcStack.bottom - 600), 1) << "centred down";
  EXPECT_LE(rcPicture.right, rcText.left) << "the picture left of the text";
  EXPECT_EQ(rcPicture.top, 0) << "the picture at the row's top";
  EXPECT_LE(std::abs(rcText.top + rcText.bottom - (rcStack.bottom - rcStack.top)), 1) << "the text centred beside it";
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(frame->GetRoot(), all), kGolden, {frame->GetLayoutName()});
}

TEST_F(UILiveListEmptyFrameTest, AFailedTextEndsTheBuildAndKeepsTheRoot) {
  lx::plat::PwFailCreate(__uuidof(IPwStatic));
  auto frame = lx_meta::pw::MakeUIElement<UILiveListEmptyFrame>();
  EXPECT_EQ(frame->Create(m_parent), 0);
  EXPECT_TRUE(frame->GetRoot());
  EXPECT_FALSE(frame->Get(UILiveListEmptyFrame::text));
}

}  // namespace
