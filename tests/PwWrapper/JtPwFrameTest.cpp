// The frame wrapper: binding paths with their assertions, what destruction
// removes, and the forwarders.
#include "PwWrapper/JtPwFrame.h"

#include <gtest/gtest.h>

#include "basalt/testing/AssertRecorder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "UIElement.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::testing::AssertRecord;
using lx::testing::AssertRecorder;

// Several tests drop the returned pointer and still count the child later, so a frame made with a
// parent is kept alive by the tree. A root made with a null parent has to be held by the caller,
// as the fixture does.
CComPtr<IPwFrame> NewFrame(IPwElement* pParent, const wchar_t* pszName = nullptr) {
  CComPtr<IPwFrame> sp;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
  EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &sp));
  EXPECT_EQ(S_OK, sp->Create(pParent, nullptr));
  if (pszName) sp->SetName(pszName);
  return sp;
}

LONG ChildCount(IPwElement* p) {
  // Starts at -1 so a count that was never written cannot pass for an empty parent.
  LONG n = -1;
  p->GetChildCount(&n);
  return n;
}

// A layout whose build does nothing and that has no root.
class EmptyLayout : public lx_meta::pw::UIElement {
 public:
  // Returns 0 and leaves GetRoot null, so CreateByLayout has nothing to bind and must report
  // failure.
  int Create(IPwElement*) override { return 0; }
  IPwElement* GetRoot() override { return nullptr; }
  void Destroy() override {}
};

// A layout of one frame; the object keeps no tree of its own.
class OneFrameLayout : public lx_meta::pw::UIElement {
 public:
  // Gives 1 only when the frame was made and placed under pParent, and 0 on either failure. The
  // root is stored first, so GetRoot can answer as soon as this returns.
  int Create(IPwElement* pParent) override {
    CComPtr<IPwFrame> sp;
    if (FAILED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &sp))) return 0;
    sp->SetName(L"layoutRoot");
    m_spRoot = sp;
    return SUCCEEDED(sp->Create(pParent, nullptr)) ? 1 : 0;
  }
  IPwElement* GetRoot() override { return m_spRoot; }
  // Leaves the frame in the tree; taking it out is up to the wrapper that bound it.
  void Destroy() override {}

 private:
  CComPtr<IPwFrame> m_spRoot;
};

// Gives each test a fresh platform and one parentless root, under which the wrappers bind and the
// children are counted.
class JtPwFrameTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    m_spRoot = NewFrame(nullptr, L"root");
  }
  void TearDown() override {
    // The root is destroyed and let go before the platform it was made on is torn down.
    if (m_spRoot) m_spRoot->Destroy();
    m_spRoot.Release();
    PlatformFixture::TearDown();
  }
  CComPtr<IPwFrame> m_spRoot;
};

// Each way to bind a CJtPwFrame is driven into each of its listed failures. A failed bind must
// return false, leave the wrapper without a frame, raise exactly the expected assertions and add
// no child to the root.
TEST_F(JtPwFrameTest, BindingFailuresAssertWithTheirTextsAndLines) {
  NewFrame(m_spRoot, L"child");
  const RECT rc{0, 0, 10, 10};
  const std::wstring kFrame = L"PwWrapper/JtPwFrame";
  struct Case {
    const char* what;
    // Breaks the platform for one case; null when a bad argument is enough to make the bind fail.
    std::function<void()> prepare;
    std::function<bool(CJtPwFrame&, IPwElement*)> bind;
    // Text, source name and line in the order raised. All three are compared, so an assertion that
    // moves to another line in its source needs its number changed here.
    std::vector<AssertRecord> expected;
  };
  // Where two records are listed, the helper asserts first and the wrapper then asserts on the
  // frame it did not get. Attach with a null name, for example, gives the helper's FALSE at 492
  // and then m_pFrame at 111. A null layout is the one failure that is silent.
  const Case cases[] = {
      {"Create without parent", nullptr, [&](CJtPwFrame& f, IPwElement*) { return f.Create(nullptr, rc); },
       {{L"pParent", kFrame, 54}}},
      {"Create when the frame cannot be made", [] { lx::plat::PwFailCreate(__uuidof(IPwFrame)); },
       [&](CJtPwFrame& f, IPwElement* p) { return f.Create(p, rc); }, {{L"m_pFrame", kFrame, 58}}},
      {"Create without a platform core", [] { lx::plat::PwSetPlatformCoreAbsent(true); },
       [&](CJtPwFrame& f, IPwElement* p) { return f.Create(p, rc); },
       {{L"!L\"CreateObject时Util::Core::GetCurrentCore失败.\"", L"Voska/Common/Include/UtilCore", 96},
        {L"m_pFrame", kFrame, 58}}},
      {"CreateByXtml without parent", nullptr,
       [](CJtPwFrame& f, IPwElement*) { return f.CreateByXtml(nullptr, L"@lumenkitxtml:None.xml|None"); },
       {{L"pParent", kFrame, 69}}},
      {"CreateByXtml of a missing layout", nullptr,
       [](CJtPwFrame& f, IPwElement* p) { return f.CreateByXtml(p, L"@lumenkitxtml:None.xml|None"); },
       {{L"m_pFrame", kFrame, 73}}},
      {"CreateByLayout without parent", nullptr,
       [](CJtPwFrame& f, IPwElement*) { return f.CreateByLayout(nullptr, std::make_shared<EmptyLayout>()); },
       {{L"pParent", kFrame, 86}}},
      {"CreateByLayout without a root", nullptr,
       [](CJtPwFrame& f, IPwElement* p) { return f.CreateByLayout(p, std::make_shared<EmptyLayout>()); },
       {{L"m_pFrame", kFrame, 92}}},
      {"CreateByLayout without a layout", nullptr,
       [](CJtPwFrame& f, IPwElement* p) { return f.CreateByLayout(p, nullptr); }, {}},
      {"Attach without parent", nullptr, [](CJtPwFrame& f, IPwElement*) { return f.Attach(nullptr, L"child"); },
       {{L"pParent", kFrame, 107}}},
      {"Attach to a missing child", nullptr, [](CJtPwFrame& f, IPwElement* p) { return f.Attach(p, L"nothing"); },
       {{L"m_pFrame", kFrame, 111}}},
      {"Attach without a name", nullptr, [](CJtPwFrame& f, IPwElement* p) { return f.Attach(p, nullptr); },
       {{L"FALSE", L"Voska/Pw/Include/UtilPw", 492}, {L"m_pFrame", kFrame, 111}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both switches are put back before each case, so what one case's prepare broke cannot make
    // the next one fail for the wrong reason.
    lx::plat::PwSetPlatformCoreAbsent(false);
    lx::plat::PwResetCreateFailures();
    if (c.prepare) c.prepare();
    // Created after prepare and just before the bind, so the records belong to this case's bind.
    AssertRecorder asserts;
    CJtPwFrame frame;
    EXPECT_FALSE(c.bind(frame, m_spRoot));
    EXPECT_EQ(nullptr, frame.GetFrame());
    EXPECT_EQ(c.expected, asserts.records);
  }
  lx::plat::PwSetPlatformCoreAbsent(false);
  // Only the child made at the top is left.
  EXPECT_EQ(1, ChildCount(m_spRoot));
}

// A null parent, a null name and a null out pointer each return false and raise the same
// assertion, hence three equal records.
TEST_F(JtPwFrameTest, ElementHelpersAssertOnMissingArguments) {
  AssertRecorder asserts;
  CComPtr<IPwFrame> spOut;
  EXPECT_FALSE(FindChild<IPwFrame>(nullptr, L"a", &spOut));
  EXPECT_FALSE(FindChild<IPwFrame>(m_spRoot, nullptr, &spOut));
  EXPECT_FALSE(FindChild<IPwFrame>(m_spRoot, L"a", static_cast<IPwFrame**>(nullptr)));
  const AssertRecord expected{L"FALSE", L"Voska/Pw/Include/UtilPw", 492};
  EXPECT_EQ(std::vector<AssertRecord>(3, expected), asserts.records);
}

// The lookup must match both name and interface: a frame called "plain" is not found when asked
// for as a button, and the out pointer stays null.
TEST_F(JtPwFrameTest, FindChildAnswersOnlyTheAskedKind) {
  NewFrame(m_spRoot, L"plain");
  CComPtr<IPwButton> spButton;
  EXPECT_FALSE(FindChild<IPwButton>(m_spRoot, L"plain", &spButton));
  EXPECT_EQ(nullptr, spButton.p);
  CComPtr<IPwFrame> spFrame;
  EXPECT_TRUE(FindChild<IPwFrame>(m_spRoot, L"plain", &spFrame));
  EXPECT_NE(nullptr, spFrame.p);
  EXPECT_FALSE(FindChild<IPwFrame>(m_spRoot, L"absent", &spFrame));
}

// The rect holds edges, not a size: 10,20,110,70 puts the frame at 10,20 with a width of
// 110-10=100 and a height of 70-20=50.
TEST_F(JtPwFrameTest, CreatePlacesAndSizesTheFrame) {
  CJtPwFrame frame;
  ASSERT_TRUE(frame.Create(m_spRoot, RECT{10, 20, 110, 70}));
  EXPECT_FALSE(frame.IsAttached());
  POINT pos{};
  frame.GetFrame()->GetPos(&pos);
  EXPECT_EQ((POINT{10, 20}), pos);
  SIZE size{};
  frame.GetSize(size);
  EXPECT_EQ((SIZE{100, 50}), size);

  // Works the same way on a bound frame: 4-1=3 wide and 8-2=6 high.
  frame.SetRect(RECT{1, 2, 4, 8});
  frame.GetFrame()->GetPos(&pos);
  frame.GetSize(size);
  EXPECT_EQ((POINT{1, 2}), pos);
  EXPECT_EQ((SIZE{3, 6}), size);
}

// What the destructor does depends on how the frame was bound: one the wrapper created is removed,
// one it attached to stays. An explicit Destroy removes either kind. The button wrapper differs,
// as its destructor takes an attached button out too.
TEST_F(JtPwFrameTest, DestructionRemovesWhatTheWrapperCreated) {
  NewFrame(m_spRoot, L"child");
  struct Case {
    const char* what;
    bool attach;
    bool destroyFirst;
    // Counts the root's children with the named child included. A created frame brings the count
    // to 2 and its removal back to 1; only destroying the attached child gives 0.
    LONG childrenLeft;
  };
  const Case cases[] = {
      {"attached, destructor only releases", true, false, 1},
      {"attached, Destroy removes the child", true, true, 0},
      {"created, destructor removes the frame", false, false, 1},
      {"created, Destroy removes the frame", false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Lives in its own block so that its destructor has run before the children are counted.
      CJtPwFrame frame;
      ASSERT_TRUE(c.attach ? frame.Attach(m_spRoot, L"child") : frame.Create(m_spRoot, RECT{0, 0, 5, 5}));
      EXPECT_EQ(c.attach, frame.IsAttached());
      if (c.destroyFirst) {
        frame.Destroy();
        EXPECT_EQ(nullptr, frame.GetFrame());
      }
    }
    EXPECT_EQ(c.childrenLeft, ChildCount(m_spRoot));
    // Puts the named child back after the case that removed it, since the later cases expect a
    // count of 1.
    if (ChildCount(m_spRoot) == 0) NewFrame(m_spRoot, L"child");
  }
}

TEST_F(JtPwFrameTest, CreateByLayoutBindsTheRootAndKeepsNoLayout) {
  auto layout = std::make_shared<OneFrameLayout>();
  // Watches the layout without keeping it alive. It has expired after the call, so the wrapper
  // holds on to the root element alone and the caller must not count on the layout object living
  // longer.
  std::weak_ptr<OneFrameLayout> weak = layout;
  CJtPwFrame frame;
  ASSERT_TRUE(frame.CreateByLayout(m_spRoot, std::move(layout)));
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(frame.IsAttached());
  CComBSTR bstrName;
  frame.GetFrame()->GetName(&bstrName);
  EXPECT_EQ(L"layoutRoot", bstrName.str());
  EXPECT_EQ(1, ChildCount(m_spRoot));
  frame.Destroy();
  EXPECT_EQ(0, ChildCount(m_spRoot));
}

// The root that gets bound carries the name after the bar in the path, here HintDlg, and its
// children can be found through the wrapper. It counts as created, not attached.
TEST_F(JtPwFrameTest, CreateByXtmlBindsTheLayoutFileRoot) {
  CJtPwFrame frame;
  ASSERT_TRUE(frame.CreateByXtml(m_spRoot, L"platformxtml:MivoWnd.xml|HintDlg"));
  EXPECT_FALSE(frame.IsAttached());
  CComBSTR bstrName;
  frame.GetFrame()->GetName(&bstrName);
  EXPECT_EQ(L"HintDlg", bstrName.str());
  CComPtr<IPwFrame> spText;
  EXPECT_TRUE(FindChild<IPwFrame>(frame.GetElement(), L"staticContent", &spText));
  frame.Destroy();
  EXPECT_EQ(0, ChildCount(m_spRoot));
}

// Detach only unbinds: the created frame stays under the root, where the wrapper's destructor no
// longer removes it, and the wrapper can bind again.
TEST_F(JtPwFrameTest, DetachLeavesTheElementInTheTree) {
  CJtPwFrame frame;
  ASSERT_TRUE(frame.Create(m_spRoot, RECT{0, 0, 5, 5}));
  frame.Detach();
  EXPECT_EQ(nullptr, frame.GetFrame());
  EXPECT_EQ(1, ChildCount(m_spRoot));
  // Unbound again: it may be bound anew.
  NewFrame(m_spRoot, L"other");
  EXPECT_TRUE(frame.Attach(m_spRoot, L"other"));
}

// Owners may call any of these before binding. Getters with an out parameter leave the caller's
// value as it was, which is why size and rc start with recognisable numbers.
TEST_F(JtPwFrameTest, UnboundForwardersDoNothing) {
  CJtPwFrame frame;
  EXPECT_FALSE(frame.Show(4));
  EXPECT_FALSE(frame.IsShown());
  // Unbound is neither shown nor hidden, so GetHidden is not the opposite of IsShown here.
  EXPECT_EQ(FALSE, frame.GetHidden());
  EXPECT_EQ(nullptr, frame.GetHostWindow());
  SIZE size{7, 7};
  frame.GetSize(size);
  EXPECT_EQ((SIZE{7, 7}), size);
  RECT rc{1, 2, 3, 4};
  frame.GetMargin(&rc);
  EXPECT_EQ((RECT{1, 2, 3, 4}), rc);
  frame.GetMargin(nullptr);
  frame.SetPos(1, 1);
  frame.SetSize(1, 1);
  frame.SetRect(rc);
  frame.SetMargin(rc);
  frame.SetAnchor(L"center");
  frame.SetBackgroundColor(0xFF000000);
  frame.SetLayoutFlag(1);
  frame.Destroy();
  frame.Detach();
  EXPECT_EQ(nullptr, frame.GetFrame());
}

TEST_F(JtPwFrameTest, ForwardersReachTheFrame) {
  CJtPwFrame frame;
  ASSERT_TRUE(frame.Create(m_spRoot, RECT{0, 0, 50, 50}));
  EXPECT_TRUE(frame.IsShown());
  // True means the call reached a frame, not that the frame is visible: 0 hides it and still
  // returns true, while an unbound wrapper returns false.
  EXPECT_TRUE(frame.Show(0));
  EXPECT_EQ(TRUE, frame.GetHidden());
  EXPECT_FALSE(frame.IsShown());
  EXPECT_TRUE(frame.Show(4));
  EXPECT_TRUE(frame.IsShown());
  // A hidden ancestor makes the frame not shown.
  m_spRoot->SetHidden(TRUE);
  EXPECT_FALSE(frame.IsShown());
  m_spRoot->SetHidden(FALSE);

  frame.SetMargin(RECT{1, 2, 3, 4});
  RECT margin{};
  frame.GetMargin(&margin);
  EXPECT_EQ((RECT{1, 2, 3, 4}), margin);

  frame.SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  CComBSTR bstrAnchor;
  frame.GetFrame()->GetAnchor(&bstrAnchor);
  EXPECT_EQ(L"TOPLEFT,BOTTOMRIGHT", bstrAnchor.str());

  frame.SetBackgroundColor(0x80112233);
  // The colour is stored as a brush object set as the frame's background, so it is read back
  // through the brush interface. The alpha byte 0x80 has to survive.
  CComPtr<IUnknown> spBackground;
  frame.GetFrame()->GetBackground(&spBackground);
  CComQIPtr<IPwColorBrush> spBrush(spBackground.p);
  ASSERT_TRUE(spBrush);
  DWORD argb = 0;
  // Starts at -1 so that the expected 0 must have come from the brush.
  LONG nProp = -1;
  spBrush->GetColor(&argb);
  spBrush->GetIntProp(1, &nProp);
  EXPECT_EQ(0x80112233u, argb);
  EXPECT_EQ(0, nProp);

  frame.SetLayoutFlag(1);
  BOOL bFlag = FALSE;
  frame.GetFrame()->GetLayoutFlag(&bFlag);
  EXPECT_EQ(TRUE, bFlag);
}

TEST_F(JtPwFrameTest, CursorKindsMapToTheirNames) {
  struct Case {
    int kind;
    const wchar_t* name;
  };
  // The last two kinds have no name and give an empty cursor.
  const Case cases[] = {{0, L"appStarting"}, {3, L"hand"}, {5, L"iBeam"}, {13, L"wait"}, {14, L""}, {-1, L""}};
  CComPtr<IPwFrame> spFrame = NewFrame(m_spRoot);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Set anew for each kind, so a call that changed nothing would show as "arrow". Kinds 14 and
    // -1 must therefore overwrite the old cursor with an empty name, not leave it.
    spFrame->SetCursor(L"arrow");
    SetPwElementCursor(spFrame, c.kind);
    CComBSTR bstrCursor;
    spFrame->GetCursor(&bstrCursor);
    EXPECT_EQ(c.name, bstrCursor.str());
  }
}

TEST_F(JtPwFrameTest, MarginAndBrushSetters) {
  CComPtr<IPwFrame> spFrame = NewFrame(m_spRoot);
  EXPECT_TRUE(SetPwElementMargin(spFrame, RECT{4, 3, 2, 1}));
  RECT margin{};
  spFrame->GetMargin(&margin);
  EXPECT_EQ((RECT{4, 3, 2, 1}), margin);
  EXPECT_FALSE(SetPwElementMargin(nullptr, margin));

  // A holder without a brush refuses its setters with false.
  CPwColorBrushHolder empty;
  EXPECT_FALSE(empty.SetBrushColor(1));
  EXPECT_FALSE(empty.SetColorBrushStyle(12, 12, 0xFFFFFFFF));

  CPwColorBrushHolder brush = MakePwColorBrush();
  ASSERT_TRUE(brush);
  // Prop 1 is given 1 before the style is set, yet reads 0 at the end.
  EXPECT_TRUE(brush.SetBrushProp1(1));
  // 12 and 13 differ so that swapping the two arguments would show: they land in int props 2 and 3
  // in that order.
  EXPECT_TRUE(brush.SetColorBrushStyle(12, 13, 0xFFFFFFFF));
  LONG n1 = -1, n2 = -1, n3 = -1;
  DWORD argb = 0;
  brush.Get()->GetIntProp(1, &n1);
  brush.Get()->GetIntProp(2, &n2);
  brush.Get()->GetIntProp(3, &n3);
  brush.Get()->GetColor(&argb);
  EXPECT_EQ(0, n1);
  EXPECT_EQ(12, n2);
  EXPECT_EQ(13, n3);
  EXPECT_EQ(0xFFFFFFFFu, argb);
}

}  // namespace
