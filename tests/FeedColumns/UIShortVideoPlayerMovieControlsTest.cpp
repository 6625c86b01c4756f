// The short-video column's layout: its tree matches the golden dump with
// every setting, holds each element the column binds (found where the column
// looks for it) with its kind, hides exactly the error line, the bar and the
// avatar picture, gives checked pictures only to the two follow buttons, and keeps
// the player frame at 580x376.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FeedColumns/FeedLayoutTestSupport.h"
#include "FeedColumns/UIShortVideoPlayerMovieControls.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;

using UIShortVideoPlayerMovieControlsTest = lx::testing::VideoStoreFixture;

// An element without a name gives an empty text, since a null string can't be turned into a
// wstring. The element itself must not be null.
std::wstring NameOf(IPwElement* p) {
  CComBSTR b;
  p->GetName(&b);
  return b.m_str ? std::wstring(b.m_str) : std::wstring();
}

// Every element under p, depth first.
template <typename Fn>
void Walk(IPwElement* p, Fn&& fn) {
  // The element itself comes before its children, so a walk from the root covers the root too. The
  // same callable goes down by reference, which lets a lambda collect into sets across the whole
  // tree.
  fn(p);
  // If the count can't be read it stays 0 and the element is treated as a leaf.
  LONG n = 0;
  p->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> sp;
    // A child that can't be fetched is passed over together with its subtree. The smart pointer
    // holds the child for as long as the walk is below it.
    if (SUCCEEDED(p->GetChildAt(i, &sp)) && sp) Walk(sp, fn);
  }
}

TEST_F(UIShortVideoPlayerMovieControlsTest, TreeMatchesTheGoldenDump) {
  lx::testing::ExpectFeedLayoutGolden<ui::UIShortVideoPlayerMovieControls>(
      m_spHostFrame, "UIShortVideoPlayerMovieControls.golden.txt");
}

TEST_F(UIShortVideoPlayerMovieControlsTest, EveryBoundElementIsFoundWhereTheColumnLooksWithItsKind) {
  LayoutPtr layout = MakeLayout<ui::UIShortVideoPlayerMovieControls>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  EXPECT_EQ(NameOf(pRoot), L"ShortVideoPlayerMovieControls");
  EXPECT_TRUE(CComQIPtr<IPwStackPanel>(pRoot));
  // A row names the parent its element is searched in, so an element moved out of that parent
  // fails even though the root would still find it. The chain runs for example from PlayerFrame to
  // imgMovie to PlayerCtrlContainer to PlayerError.
  struct Case {
    const wchar_t* name;
    const wchar_t* searchedIn;  // null: the root
    IID kind;
  } cases[] = {
      {L"PlayerFrame", nullptr, __uuidof(IPwFrame)},
      {L"imgMovie", L"PlayerFrame", __uuidof(IPwImageStatic)},
      {L"defaultpic", L"PlayerFrame", __uuidof(IPwImageStatic)},
      {L"PlayerCtrlContainer", L"imgMovie", __uuidof(IPwControl)},
      {L"PlayerError", L"PlayerCtrlContainer", __uuidof(IPwButton)},
      {L"BottomPlayerFrame", L"PlayerFrame", __uuidof(IPwFrame)},
      {L"vhImageTextStackPanel", L"BottomPlayerFrame", __uuidof(IPwStackPanel)},
      {L"btn_vhImageText", L"vhImageTextStackPanel", __uuidof(IPwButton)},
      {L"VhImageFrame", L"btn_vhImageText", __uuidof(IPwFrame)},
      {L"imgUser", L"VhImageFrame", __uuidof(IPwImageStatic)},
      {L"imgUserBG", L"VhImageFrame", __uuidof(IPwImageStatic)},
      {L"btn_subscribe", L"vhImageTextStackPanel", __uuidof(IPwButton)},
      {L"btn_follow", L"BottomPlayerFrame", __uuidof(IPwButton)},
      {L"btn_download", L"BottomPlayerFrame", __uuidof(IPwButton)},
      {L"btn_mainPlayer", L"BottomPlayerFrame", __uuidof(IPwButton)},
      {L"btn_watchOfficial", L"BottomPlayerFrame", __uuidof(IPwButton)},
      {L"btn_recTag", L"BottomPlayerFrame", __uuidof(IPwButton)},
      {L"BottomPlayerLeftPanel", L"BottomPlayerFrame", __uuidof(IPwStackPanel)},
      {L"BottomPlayerRightPanel", L"BottomPlayerFrame", __uuidof(IPwStackPanel)},
  };
  // No hidden state is passed here; the next test checks it for the whole tree at once.
  for (const Case& c : cases) lx::testing::ExpectBoundElement(pRoot, c.name, c.searchedIn, c.kind);
}

TEST_F(UIShortVideoPlayerMovieControlsTest, OnlyTheErrorLineTheBarAndTheAvatarPictureAreHidden) {
  LayoutPtr layout = MakeLayout<ui::UIShortVideoPlayerMovieControls>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  // Comparing whole sets catches an extra hidden element as well as a missing one. An unnamed one
  // would show up as an empty text.
  std::set<std::wstring> hidden, twoState;
  Walk(layout->GetRoot(), [&](IPwElement* p) {
    BOOL b = FALSE;
    // This reads the element's own flag, not whether it can be seen: btn_follow lies inside the
    // hidden BottomPlayerFrame and still isn't expected in the set.
    p->GetHidden(&b);
    if (b) hidden.insert(NameOf(p));
    if (CComQIPtr<IPwButton> spButton{p}) {
      CComBSTR bstrChecked;
      // TRUE asks for the checked picture of the normal state. An empty path means the button
      // looks the same checked or not, so it stays out of the set.
      spButton->GetStateImage(PwButton_Normal, TRUE, &bstrChecked);
      if (bstrChecked.Length()) twoState.insert(NameOf(p));
    }
  });
  EXPECT_EQ(hidden, (std::set<std::wstring>{L"PlayerError", L"BottomPlayerFrame", L"imgUser"}));
  EXPECT_EQ(twoState, (std::set<std::wstring>{L"btn_subscribe", L"btn_follow"}));
}

TEST_F(UIShortVideoPlayerMovieControlsTest, ThePlayerFrameStands20PixelsInAt580By376) {
  LayoutPtr layout = MakeLayout<ui::UIShortVideoPlayerMovieControls>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  lx::testing::ExpectPlayerFrameAt(layout->GetRoot(), 580, 376);
}

TEST_F(UIShortVideoPlayerMovieControlsTest, TheTreeOutlivesTheLayoutObject) {
  lx::testing::ExpectTreeOutlivesLayout<ui::UIShortVideoPlayerMovieControls>(m_spHostFrame, L"btn_mainPlayer",
                                                                              __uuidof(IPwButton));
}

}  // namespace
