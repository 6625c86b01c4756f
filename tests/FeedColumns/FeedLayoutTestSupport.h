#pragma once
// Checks the feed columns' layout tests share: the golden tree dump, an
// element found where the column looks for it with its kind (and start
// state), the player frame's place, and the tree made without a parent or
// kept after the layout object goes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pw/PwKinds.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/LayoutMaker.h"
#include "UIElement.h"

namespace lx::testing {

// The layout built in pHost (no root before) dumped with every setting
// against tests/FeedColumns/<szGolden>.
template <typename Layout>
void ExpectFeedLayoutGolden(IPwFrame* pHost, const char* szGolden) {
  LayoutPtr layout = MakeLayout<Layout>();
  EXPECT_EQ(layout->GetRoot(), nullptr);
  ASSERT_EQ(layout->Create(pHost), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  lx::plat::PwLayoutNow();
  PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/FeedColumns/" + szGolden;
  ExpectGoldenFile(DumpTreeUtf8(pRoot, all), path, {layout->GetLayoutName()});
}

// The element named szName inside szSearchedIn (null: the root) is of kind
// iid and, where given, hidden or shown.
inline void ExpectBoundElement(IPwElement* pRoot, const wchar_t* szName, const wchar_t* szSearchedIn, const IID& iid,
                               std::optional<bool> hidden = std::nullopt) {
  SCOPED_TRACE(lx::WideToUtf8(szName));
  CComPtr<IPwElement> spIn = pRoot;
  if (szSearchedIn) {
    spIn.Release();
    ASSERT_EQ(pRoot->FindChild(szSearchedIn, &spIn), S_OK);
  }
  CComPtr<IPwElement> sp;
  ASSERT_EQ(spIn->FindChild(szName, &sp), S_OK);
  CComPtr<IUnknown> spKind;
  EXPECT_EQ(sp->QueryInterface(iid, reinterpret_cast<void**>(&spKind)), S_OK);
  if (!hidden) return;
  BOOL bHidden = FALSE;
  sp->GetHidden(&bHidden);
  EXPECT_EQ(bHidden != FALSE, *hidden);
}

// "PlayerFrame" stands 20 pixels in at the top, w x h, once laid out.
inline void ExpectPlayerFrameAt(IPwElement* pRoot, LONG w, LONG h) {
  lx::plat::PwLayoutNow();
  CComPtr<IPwElement> spFrame;
  ASSERT_EQ(pRoot->FindChild(L"PlayerFrame", &spFrame), S_OK);
  RECT rc{};
  spFrame->GetRect(&rc);
  EXPECT_EQ(rc.left, 20);
  EXPECT_EQ(rc.top, 0);
  EXPECT_EQ(rc.right - rc.left, w);
  EXPECT_EQ(rc.bottom - rc.top, h);
}

// Built without a parent the root has none and holds szChild.
template <typename Layout>
void ExpectWholeWithoutParent(const wchar_t* szChild) {
  LayoutPtr layout = MakeLayout<Layout>();
  ASSERT_EQ(layout->Create(nullptr), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  CComPtr<IPwElement> spParent;
  pRoot->GetParent(&spParent);
  EXPECT_EQ(spParent, nullptr);
  CComPtr<IPwElement> sp;
  EXPECT_EQ(pRoot->FindChild(szChild, &sp), S_OK);
  pRoot->Destroy();
}

// The tree stays in pHost after the layout object goes; its szChild, of
// kind iid, is still there. The root.
template <typename Layout>
CComPtr<IPwElement> ExpectTreeOutlivesLayout(IPwFrame* pHost, const wchar_t* szChild, const IID& iid) {
  CComPtr<IPwElement> spRoot;
  {
    LayoutPtr layout = MakeLayout<Layout>();
    EXPECT_EQ(layout->Create(pHost), 1);
    spRoot = layout->GetRoot();
  }
  EXPECT_NE(spRoot, nullptr);
  if (!spRoot) return spRoot;
  CComPtr<IPwElement> spParent;
  spRoot->GetParent(&spParent);
  EXPECT_EQ(spParent, CComPtr<IPwElement>(pHost));
  ExpectBoundElement(spRoot, szChild, nullptr, iid);
  return spRoot;
}

}  // namespace lx::testing
