// The window container: made by class id like any framework kind, it keeps
// a native child window over its rectangle and shows or hides it with the
// element and its ancestors.
#include "PwWrapper/JtPwWindowContainer.h"

#include <gtest/gtest.h>

#include "PwCustomClassMap.h"
#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class JtPwWindowContainerTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_TRUE(CJtPwWindowContainer::RegisterClass());
    m_hHost = lx::plat::CreateHostWindow({L"host", RECT{0, 0, 800, 600}, nullptr, nullptr, true});
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &m_spWnd));
    ASSERT_EQ(S_OK, m_spWnd->Create(nullptr, nullptr));
    ASSERT_EQ(S_OK, m_spWnd->BindNativeWindow(m_hHost));
    m_spPanel = NewFrame(m_spWnd);
    m_spPanel->SetPos(10, 20);
    m_spPanel->SetSize(400, 300);
    m_hChild = lx::plat::CreateHostWindow({L"surface", RECT{0, 0, 1, 1}, m_hHost, nullptr, true});
  }
  void TearDown() override {
    if (m_spWnd) m_spWnd->Destroy();
    PlatformFixture::TearDown();
  }

  static CComPtr<IPwFrame> NewFrame(IPwElement* pParent) {
    CComPtr<IPwFrame> sp;
    EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &sp));
    EXPECT_EQ(S_OK, sp->Create(pParent, nullptr));
    return sp;
  }
  CComPtr<IPwWindowContainer> NewContainer(IPwElement* pParent) {
    CComPtr<IPwWindowContainer> sp;
    EXPECT_EQ(S_OK, Util::Pw::CreateObject(CLSID_JtPwWindowContainer, __uuidof(IPwWindowContainer), &sp));
    if (!sp) return sp;
    EXPECT_EQ(S_OK, sp->Create(pParent, nullptr));
    sp->SetName(L"container");
    return sp;
  }
  RECT ChildRect() const {
    RECT rc{};
    ::GetWindowRect(m_hChild, &rc);  // the host sits at 0,0: screen = client
    return rc;
  }
  bool ChildVisible() const { return ::IsWindowVisible(m_hChild) != FALSE; }

  HWND m_hHost = nullptr;
  HWND m_hChild = nullptr;
  CComPtr<IPwWindow> m_spWnd;
  CComPtr<IPwFrame> m_spPanel;
};

TEST_F(JtPwWindowContainerTest, IsInTheObjectMapUnderItsFriendlyName) {
  const lx_meta::pw::CustomClassEntry* entry = lx_meta::pw::FindCustomClass(CLSID_JtPwWindowContainer);
  ASSERT_NE(nullptr, entry);
  EXPECT_EQ(L"CJtPwWindowContainer Object", entry->strFriendlyName);
  EXPECT_STREQ(L"JtPwWindowContainer", lx::plat::PwKindName(CLSID_JtPwWindowContainer));
}

TEST_F(JtPwWindowContainerTest, TheHostedWindowFollowsTheElementsRectangle) {
  auto spContainer = NewContainer(m_spPanel);
  spContainer->SetPos(5, 6);
  spContainer->SetSize(200, 100);
  lx::plat::PwLayoutNow();
  ASSERT_EQ(S_OK, spContainer->SetHostedWindow(m_hChild));
  EXPECT_EQ((RECT{15, 26, 215, 126}), ChildRect());

  lx::testing::Resize(spContainer, 300, 150);
  EXPECT_EQ((RECT{15, 26, 315, 176}), ChildRect());
  spContainer->SetPos(50, 60);
  lx::plat::PwLayoutNow();
  EXPECT_EQ((RECT{60, 80, 360, 230}), ChildRect());
  // Lookups answer the container itself.
  CComPtr<IPwElement> spFound = lx::testing::FindByPath(m_spWnd, L"container");
  EXPECT_TRUE(spFound.IsEqualObject(spContainer));
}

TEST_F(JtPwWindowContainerTest, HidingTheElementOrAnAncestorHidesTheWindow) {
  auto spContainer = NewContainer(m_spPanel);
  spContainer->SetSize(100, 100);
  spContainer->SetHostedWindow(m_hChild);
  ASSERT_TRUE(ChildVisible());

  lx::testing::SetHidden(spContainer, true);
  EXPECT_FALSE(ChildVisible());
  lx::testing::SetHidden(spContainer, false);
  EXPECT_TRUE(ChildVisible());

  // A hidden ancestor keeps it hidden when the element itself is shown again.
  lx::testing::SetHidden(m_spPanel, true);
  EXPECT_FALSE(ChildVisible());
  lx::testing::SetHidden(spContainer, true);
  lx::testing::SetHidden(spContainer, false);
  EXPECT_FALSE(ChildVisible());
  lx::testing::SetHidden(m_spPanel, false);
  EXPECT_TRUE(ChildVisible());

  // 1110 with 0 hides it even though the element is not hidden.
  tagBaseArg arg;
  arg.uMsg = PwMsg::ParentVisibleChanged;
  arg.nParam1 = 0;
  CComQIPtr<IPwMessageSupporter>(spContainer.p)->SendPwMessage(&arg, nullptr, nullptr);
  EXPECT_FALSE(ChildVisible());
}

TEST_F(JtPwWindowContainerTest, ADeadHandleIsKeptAndMovesNothingAndTeardownForgetsTheWindow) {
  auto spContainer = NewContainer(m_spPanel);
  spContainer->SetSize(100, 100);
  HWND hDead = lx::plat::CreateHostWindow({L"gone", RECT{1, 1, 2, 2}, m_hHost, nullptr, true});
  ::DestroyWindow(hDead);
  EXPECT_EQ(S_OK, spContainer->SetHostedWindow(hDead));
  EXPECT_EQ(S_OK, spContainer->UpdateHostedWindowPos());

  spContainer->SetHostedWindow(m_hChild);
  const RECT before = ChildRect();
  ASSERT_EQ(S_OK, spContainer->Teardown());
  EXPECT_TRUE(::IsWindow(m_hChild));
  EXPECT_TRUE(ChildVisible());
  EXPECT_EQ(before, ChildRect());
  EXPECT_EQ(S_OK, spContainer->UpdateHostedWindowPos());
  EXPECT_EQ(before, ChildRect());
}

TEST_F(JtPwWindowContainerTest, CreateAsksForAParentFrameUnderAWindow) {
  CComPtr<IPwWindowContainer> sp;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(CLSID_JtPwWindowContainer, __uuidof(IPwWindowContainer), &sp));
  EXPECT_EQ(E_POINTER, sp->Create(nullptr, nullptr));
  sp->Destroy();

  // A frame that is not under a window reports no host window.
  auto spLoose = NewFrame(nullptr);
  sp.Release();
  Util::Pw::CreateObject(CLSID_JtPwWindowContainer, __uuidof(IPwWindowContainer), &sp);
  EXPECT_EQ(E_POINTER, sp->Create(spLoose, nullptr));
  spLoose->Destroy();

  auto spContainer = NewContainer(m_spPanel);  // expects S_OK
  SIZE size{};
  EXPECT_EQ(S_OK, spContainer->OnCalcSize(-1, -1, &size));
}

// The container's own measuring asks the inner element as it stands; the
// size supporter runs the element's size query, which works in unscaled
// limits and answers a scaled size while scaling is ignored.
TEST_F(JtPwWindowContainerTest, ItsOwnMeasuringAsksTheInnerElementWithoutTheDpiSizeQuery) {
  auto spContainer = NewContainer(m_spPanel);
  auto spContent = NewFrame(spContainer);
  spContent->SetSize(90, 60);
  lx::plat::PwLayoutNow();
  lx::plat::PwSetDpi(144);
  struct Case {
    const char* name;
    bool bSupporter;
    SIZE expected;
  };
  const Case cases[] = {
      {"the container's own operation", false, {90, 60}},
      {"the size supporter", true, {135, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDPIScaleIgnoreHelper ignore;
    SIZE size{};
    if (c.bSupporter) {
      CComQIPtr<IPwCalcSizeSupporter> spCalc(spContainer.p);
      ASSERT_TRUE(spCalc);
      EXPECT_EQ(S_OK, spCalc->CalcSize(150, 90, &size));
    } else {
      EXPECT_EQ(S_OK, spContainer->OnCalcSize(150, 90, &size));
    }
    EXPECT_EQ(c.expected, size);
  }
}

}  // namespace
