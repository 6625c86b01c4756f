/*
 * Checks three helpers over live elements and parsed items: finding a child frame by name, reading
 * an element's source string with a default, and choosing an item's cover picture. The element
 * tests create real frames, so each ends by destroying what it made. The cover test first names
 * the field to read through the common info table.
 */
#include "ColumnSupport/ElementHelpers.h"
#include "CustomControls/LxEllipseImageStatic.h"

#include <gtest/gtest.h>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "ledger/CommonInfo.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class ElementHelpersTest : public lx::plat::testing::PlatformFixture {};

TEST_F(ElementHelpersTest, FrameLookupAndSourceString) {
  CComPtr<IPwFrame> root, child;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &root), S_OK);
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwImageStatic), __uuidof(IPwFrame), &child), S_OK);
  root->Create(nullptr, nullptr);
  child->SetName(L"cover");
  child->Create(root, nullptr);
  child->SetImage(L"@lumenkitres:a.png");

  CComPtr<IPwFrame> found = FindChildFramePtr(root, L"cover");
  EXPECT_EQ(found.p, child.p);
  EXPECT_FALSE(FindChildFramePtr(root, L"missing"));

  PwElementString withElement = GetPwElementString(child, L"def");
  EXPECT_EQ(withElement.strText.str(), L"@lumenkitres:a.png");
  EXPECT_TRUE(withElement.bValid);
  PwElementString without = GetPwElementString(nullptr, L"def");
  EXPECT_EQ(without.strText.str(), L"def");
  EXPECT_FALSE(without.bValid);
  root->Destroy();
}

// The round image static's string is the path it was given, not the frame
// picture of its inner element.
TEST_F(ElementHelpersTest, SourceStringOfTheEllipseImageStaticIsItsPath) {
  CComPtr<ILxEllipseImageStatic> spEllipse;
  ASSERT_TRUE(CreateLxEllipseImageStatic(&spEllipse));
  spEllipse->Create(nullptr, nullptr);
  spEllipse->SetImage(L"@lumenkitres:frame.png");
  // SetImage alone leaves the string empty: the element is there, so the default is not used
  // either, and only SetSource below fills it.
  EXPECT_EQ(GetPwElementString(spEllipse, L"def").strText.str(), L"");
  spEllipse->SetSource(CComBSTR(L"/tmp/head.png"));
  const PwElementString result = GetPwElementString(spEllipse, L"def");
  EXPECT_EQ(result.strText.str(), L"/tmp/head.png");
  EXPECT_TRUE(result.bValid);
  spEllipse->SetSource(CComBSTR(L""));
  spEllipse->Destroy();
}

TEST_F(ElementHelpersTest, CoverPictureOrder) {
  business::SetCommonInfo(L"pic_url_cms", L"cms");
  CComPtr<IRkData> item;
  ASSERT_EQ(lx::plat::ParseRkDataJson(R"({"pic_640_360":"P","cms":"C"})", &item), S_OK);
  // "set" starts filled to show that a caller's address is kept, while the two empty strings get
  // filled.
  CComBSTR plainFirst, cmsFirst, set(L"set");
  // TRUE takes pic_640_360 first and gives P. FALSE takes the field named by pic_url_cms, here
  // cms, and gives C.
  GetItemCoverPicUrl(item, plainFirst, TRUE, 0);
  GetItemCoverPicUrl(item, cmsFirst, FALSE, 0);
  GetItemCoverPicUrl(item, set, TRUE, 0);
  EXPECT_EQ(plainFirst.str(), L"P");
  EXPECT_EQ(cmsFirst.str(), L"C");
  EXPECT_EQ(set.str(), L"set");

  // Without a cms field, FALSE falls back to the plain picture.
  CComPtr<IRkData> plainOnly;
  ASSERT_EQ(lx::plat::ParseRkDataJson(R"({"pic_640_360":"P"})", &plainOnly), S_OK);
  CComBSTR fallback;
  GetItemCoverPicUrl(plainOnly, fallback, FALSE, 0);
  EXPECT_EQ(fallback.str(), L"P");
}

}  // namespace
