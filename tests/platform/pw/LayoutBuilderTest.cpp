/*
 * Builds element trees from layout XML against the real framework and then reads the elements back
 * through their COM interfaces. Most tests run the same path: Parse turns a string into a
 * description, CreatePwLayout builds it under m_parent, and the returned PwBuildResult and the
 * live tree are checked for settings, open updates and bracket slots. Failing objects are
 * simulated with process-wide counters (PwFailCreate, RkFailCreateArray, RkFailCreateData), which
 * are armed after parsing or just before the build and reset straight afterwards or in TearDown.
 * The style and resource singletons are shared as well, so the fixture resets them before each
 * test. Later tests cover style sheets, layouts referenced by file and name, and the files shipped
 * in the source tree.
 */
#include "pw/layout/LayoutBuilder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "basalt/testing/RecordFailures.h"
#include "com/Unknown.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "pw/PwKindsImpl.h"
#include "pw/PwNode.h"
#include "pw/Resources.h"
#include "pw/Styles.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/testing/PlatformFixture.h"

using namespace lx::plat;
namespace fs = std::filesystem;

namespace {

// A card as the card layouts write it: names among the settings, the frame
// property bracket around each element, a dock panel, generated names.
constexpr const char* kCard = R"(<layout name="Card">
  <StackPanel name="Card" size="200,300" orientation="vertical">
    <DockPanel name="__Frame_1" anchor="TOPLEFT,BOTTOMRIGHT" background="color 0xB2000000; SetBrushSlot68 1">
      <Static dock="2" name="txtTitle" anchor="TOPLEFT" text="标题" textColor="0xFFEEEEEE"
              font="Microsoft YaHei,10.5,500" tooltip="标题" SetPwStaticIntSlot288="2"/>
      <Static name="txtSub" dock="3" text="影集简介"/>
      <ImageStatic name="__ImageStatic_1" picture="@lumenkitres:videostorepanel\\defaultpic.svg" alpha="240"/>
    </DockPanel>
    <Button name="btnMore" caption="看更多" captionColors="0xFFFFFFFF,0xFFFF3150,0xFFFF3150" cursor="hand"
            images="@lumenkitres:a_normal.svg;@lumenkitres:a_hover.svg;@lumenkitres:a_click.svg" hidden="1"/>
  </StackPanel>
</layout>)";

// A parse error is reported with EXPECT, which does not stop the test, so the description is
// returned even then and the build that follows runs on whatever was parsed.
PwLayoutDesc Parse(const char* xml) {
  PwLayoutDesc desc;
  std::string error;
  EXPECT_TRUE(ParsePwLayout(xml, L"", &desc, &error)) << error;
  return desc;
}

// The frame is created without a parent, so nothing else destroys it: the fixture does that for
// m_parent, and the tests that need a dead parent destroy theirs at once.
CComPtr<IPwElement> MakeFrame() {
  CComPtr<IPwElement> frame;
  EXPECT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &frame), S_OK);
  if (frame) frame->Create(nullptr, nullptr);
  return frame;
}

// An element without a name may hand back a null BSTR, and a std::wstring must not be made from a
// null pointer, so null becomes the empty string.
std::wstring NameOf(IPwElement* e) {
  CComBSTR name;
  e->GetName(&name);
  return name.m_str ? std::wstring(name.m_str) : L"";
}

// The flag starts as FALSE, so a call that writes nothing reads as "not updating".
bool IsUpdating(IPwElement* e) {
  BOOL b = FALSE;
  e->IsUpdating(&b);
  return b != FALSE;
}

// The result code is dropped on purpose of the callers' checks: a slot nobody has set shows as
// kind None, which the tests tell apart from a slot set to 0.
PwSlotValue Slot(IPwElement* e, LONG n) {
  PwSlotValue v;
  e->GetSlot(n, &v);
  return v;
}

// Visits an element before its children, depth first. The child count is read after fn has run on
// the element and only once, so fn may look at anything but must not add or remove siblings of the
// element it is given.
void ForEach(IPwElement* e, const std::function<void(IPwElement*)>& fn) {
  fn(e);
  LONG n = 0;
  e->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> child;
    e->GetChildAt(i, &child);
    if (child) ForEach(child, fn);
  }
}


// The logging wrappers below have to override the four IDispatch methods. These stubs offer no
// type information and refuse lookups by name, so a wrapper can be driven only through its typed
// interface.
#define LOGGED_DISPATCH_NONE                                                                         \
  HRESULT GetTypeInfoCount(UINT* p) override {                                                       \
    if (p) *p = 0;                                                                                   \
    return S_OK;                                                                                     \
  }                                                                                                  \
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }                  \
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }         \
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {    \
    return E_NOTIMPL;                                                                                \
  }

// A font that writes down each setter it is given before passing it on to
// the framework's own.
class CLoggedFont : public lx::com::TComObject<CLoggedFont, IPwFont> {
 public:
  // m_sp takes its own reference to the wrapped font. The log is only borrowed: it has to outlive
  // each wrapper that points to it.
  CLoggedFont(IPwFont* pFont, std::vector<std::string>* pLog) : m_sp(pFont), m_pLog(pLog) {}
  LOGGED_DISPATCH_NONE
  HRESULT Create(IPwElement* p, IRkData* d) override { return m_sp->Create(p, d); }
  // The framework's setter is an argument of Log, so it runs first and the entry is appended once
  // it has returned. The order of entries is still the order of the calls.
  HRESULT SetFaceName(LPCWSTR f) override { return Log("face", m_sp->SetFaceName(f)); }
  HRESULT GetFaceName(BSTR* p) override { return m_sp->GetFaceName(p); }
  HRESULT SetFontSize(double d) override { return Log("size", m_sp->SetFontSize(d)); }
  HRESULT GetFontSize(double* p) override { return m_sp->GetFontSize(p); }
  HRESULT SetWeight(LONG n) override { return Log("weight", m_sp->SetWeight(n)); }
  HRESULT GetWeight(LONG* p) override { return m_sp->GetWeight(p); }
  HRESULT SetFaceTable(IRkArray* t) override { return Log("face table", m_sp->SetFaceTable(t)); }
  HRESULT GetFaceTable(IRkArray** pp) override { return m_sp->GetFaceTable(pp); }
  // The number becomes part of the entry, so setting slot 59 is logged as "slot 59" and a test can
  // tell which slot was written as well as when.
  HRESULT SetSlot(LONG n, const PwSlotValue& v) override { return Log("slot " + std::to_string(n), m_sp->SetSlot(n, v)); }
  HRESULT GetSlot(LONG n, PwSlotValue* p) override { return m_sp->GetSlot(n, p); }

 private:
  // Records the call whether it succeeded or not and passes the result through unchanged, so the
  // builder behaves as it would with the bare font.
  HRESULT Log(const std::string& what, HRESULT hr) {
    m_pLog->push_back(what);
    return hr;
  }
  CComPtr<IPwFont> m_sp;
  std::vector<std::string>* m_pLog;
};

// Does for colour brushes what CLoggedFont does for fonts: setters leave an entry, getters pass
// through silently, so reading a brush back does not disturb the log.
class CLoggedColorBrush : public lx::com::TComObject<CLoggedColorBrush, IPwColorBrush> {
 public:
  CLoggedColorBrush(IPwColorBrush* pBrush, std::vector<std::string>* pLog) : m_sp(pBrush), m_pLog(pLog) {}
  LOGGED_DISPATCH_NONE
  HRESULT SetColor(DWORD c) override { return Log("colour", m_sp->SetColor(c)); }
  HRESULT GetColor(DWORD* p) override { return m_sp->GetColor(p); }
  HRESULT SetIntProp(LONG i, LONG v) override { return Log("prop " + std::to_string(i), m_sp->SetIntProp(i, v)); }
  HRESULT GetIntProp(LONG i, LONG* p) override { return m_sp->GetIntProp(i, p); }
  HRESULT SetSlot(LONG n, const PwSlotValue& v) override { return Log("slot " + std::to_string(n), m_sp->SetSlot(n, v)); }
  HRESULT GetSlot(LONG n, PwSlotValue* p) override { return m_sp->GetSlot(n, p); }

 private:
  HRESULT Log(const std::string& what, HRESULT hr) {
    m_pLog->push_back(what);
    return hr;
  }
  CComPtr<IPwColorBrush> m_sp;
  std::vector<std::string>* m_pLog;
};

// Makes what the framework makes, fonts and colour brushes wrapped so that
// their setters land in *pLog.
PwObjectCreator LoggingCreator(std::vector<std::string>* pLog) {
  // The lambda copies the pointer, not the log, so the vector has to stay alive as long as the
  // creator and the objects it has wrapped.
  return [pLog](REFCLSID clsid, REFIID iid, void** ppv) -> HRESULT {
    // A creation that fails, including one armed with PwFailCreate, is returned as it is, so a
    // wrapper never holds a null object.
    HRESULT hr = Util::Pw::CreateObject(clsid, iid, ppv);
    if (FAILED(hr) || !*ppv) return hr;
    // The pointer is of the type that iid asked for. The casts below to the font or brush
    // interface therefore rely on the caller asking for that same interface together with the
    // class.
    IUnknown* made = static_cast<IUnknown*>(*ppv);
    if (clsid == __uuidof(IPwFont)) {
      *ppv = static_cast<IPwFont*>(CLoggedFont::CreateInstance(static_cast<IPwFont*>(made), pLog));
      // The wrapper holds its own reference by now, so the one CreateObject handed out is given
      // back here. Kept, it would leave the font alive after its wrapper is gone.
      made->Release();
    } else if (clsid == __uuidof(IPwColorBrush)) {
      *ppv = static_cast<IPwColorBrush*>(CLoggedColorBrush::CreateInstance(static_cast<IPwColorBrush*>(made), pLog));
      // Same exchange of references as for the font: after this the wrapper's m_sp is what keeps
      // the brush alive.
      made->Release();
    }
    return S_OK;
  };
}

// Gives each test a clean platform, empty style and resource singletons and one parent frame to
// build under. Trees left attached to m_parent go when TearDown destroys it, so only trees without
// that parent need a Destroy of their own at the end of a test.
class LayoutBuilderTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Both singletons live as long as the process, so a root directory or style sheet set by an
    // earlier test would otherwise still be in force here.
    CResources::Instance().Reset();
    CStyles::Instance().Reset();
    m_parent = MakeFrame();
  }
  void TearDown() override {
    // An ASSERT leaves a test early, possibly with a failure still armed. Clearing it here keeps
    // it from hitting a creation in the next test.
    PwResetCreateFailures();
    // The elements have to go while the platform is still up, hence before the base class tears it
    // down.
    if (m_parent) m_parent->Destroy();
    PlatformFixture::TearDown();
  }
  // Builds a layout of one element (written without its layout tag) under
  // the parent; its root, or null when the build failed.
  CComPtr<IPwElement> BuildOne(const std::string& element) {
    const std::string xml = "<layout name=\"one\">" + element + "</layout>";
    PwBuildResult result;
    // A failed build gives null even when part of the tree was made, and that part stays under
    // m_parent. The element also has to have a name the builder keeps, as its first entry in refs
    // is what is returned.
    if (!CreatePwLayout(Parse(xml.c_str()), m_parent, &result) || result.refs.empty()) return nullptr;
    return result.refs[0];
  }
  // Null only if MakeFrame failed, which has then already been reported.
  CComPtr<IPwElement> m_parent;
};

// kCard has six elements, of which __Frame_1 and __ImageStatic_1 carry generated names. So
// builtCount is 6 while refs holds the other four, in the order they are written.
TEST_F(LayoutBuilderTest, SuccessfulBuildClosesEveryElementAndKeepsOnlyNamedOnes) {
  PwLayoutDesc desc = Parse(kCard);
  PwBuildResult result;
  ASSERT_TRUE(CreatePwLayout(desc, m_parent, &result));
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list. The same pattern is used throughout these tests.
  EXPECT_TRUE(result.settingFailures.empty()) << result.settingFailures.front();
  EXPECT_EQ(result.builtCount, 6u);
  ASSERT_EQ(result.refs.size(), 4u);
  EXPECT_EQ(NameOf(result.refs[0]), L"Card");
  EXPECT_EQ(NameOf(result.refs[1]), L"txtTitle");
  EXPECT_EQ(NameOf(result.refs[2]), L"txtSub");
  EXPECT_EQ(NameOf(result.refs[3]), L"btnMore");

  // The root is the only child of the parent; generated names are in the tree.
  LONG n = 0;
  m_parent->GetChildCount(&n);
  EXPECT_EQ(n, 1);
  CComPtr<IPwElement> generated;
  // __Frame_1 is not a child of m_parent but of the card's root, so FindChild has to search below
  // the first level to find it.
  EXPECT_EQ(m_parent->FindChild(L"__Frame_1", &generated), S_OK);
  EXPECT_TRUE(generated);

  int visited = 0;
  ForEach(result.refs[0], [&](IPwElement* e) {
    SCOPED_TRACE(lx::WideToUtf8(NameOf(e)));
    ++visited;
    EXPECT_FALSE(IsUpdating(e));
    // A closed element has both slots at 0, not unset. An element left open by a failure has slot
    // 172 at 1 and slot 198 unset, so these two lines show that the closing half of the bracket
    // ran.
    EXPECT_EQ(Slot(e, PwSlot::PropertyBracket172), PwSlotValue::MakeInt(0));
    EXPECT_EQ(Slot(e, PwSlot::FrameSlot198), PwSlotValue::MakeInt(0));
  });
  // The walk meets as many elements as builtCount reported, so none of those made was left out of
  // the tree.
  EXPECT_EQ(visited, 6);
  EXPECT_FALSE(IsUpdating(m_parent)) << "the parent's update opened by Create is ended";
  // Depth 0 shows that each resource group opened during the build was closed again.
  EXPECT_EQ(CResources::Instance().GroupDepth(), 0);
}

// Reads the settings of kCard back through typed getters. The refs used are 1 for txtTitle and 3
// for btnMore; elements with generated names are not in refs and are looked up by name instead.
TEST_F(LayoutBuilderTest, SettingsReachTheElementsAsWritten) {
  PwLayoutDesc desc = Parse(kCard);
  PwBuildResult result;
  ASSERT_TRUE(CreatePwLayout(desc, m_parent, &result));

  // CComQIPtr asks the element for the interface and is null when it has none, so the check that
  // follows also proves that the right class of element was made.
  CComQIPtr<IPwStatic> title(result.refs[1].p);
  ASSERT_TRUE(title);
  CComBSTR text, tip, anchor;
  title->GetText(&text);
  title->GetToolTip(&tip);
  title->GetAnchor(&anchor);
  EXPECT_STREQ(text.m_str, L"标题");
  EXPECT_STREQ(tip.m_str, L"标题");
  EXPECT_STREQ(anchor.m_str, L"TOPLEFT");
  DWORD color = 0;
  title->GetTextColor(&color);
  EXPECT_EQ(color, 0xFFEEEEEEu);
  CComPtr<IPwFont> font;
  title->GetFont(&font);
  ASSERT_TRUE(font);
  double size = 0;
  LONG weight = 0;
  font->GetFontSize(&size);
  font->GetWeight(&weight);
  EXPECT_DOUBLE_EQ(size, 10.5);
  EXPECT_EQ(weight, 500);
  // The attribute SetPwStaticIntSlot288="2" is read back here through the slot constant
  // StaticLines, so both have to mean the same slot.
  EXPECT_EQ(Slot(title, PwSlot::StaticLines), PwSlotValue::MakeInt(2));

  // The dock attach parameter reached the dock panel.
  CComPtr<IPwElement> dockElement;
  m_parent->FindChild(L"__Frame_1", &dockElement);
  CComQIPtr<IPwDockPanel> dock(dockElement.p);
  ASSERT_TRUE(dock);
  // Starts at -1, so a panel that knows nothing of this child cannot pass by leaving the variable
  // alone.
  LONG nDock = -1;
  dock->GetChildDock(title, &nDock);
  // The element says dock="2", and the panel reports that number as PwDock_Top.
  EXPECT_EQ(nDock, PwDock_Top);
  CComPtr<IUnknown> bg;
  dock->GetBackground(&bg);
  CComQIPtr<IPwColorBrush> brush(bg.p);
  ASSERT_TRUE(brush);
  DWORD argb = 0;
  brush->GetColor(&argb);
  // The background is written as two parts, "color 0xB2000000" and a slot setting. The first is
  // what makes it a colour brush, with the alpha byte B2 kept.
  EXPECT_EQ(argb, 0xB2000000u);

  CComQIPtr<IPwButton> button(result.refs[3].p);
  ASSERT_TRUE(button);
  CComBSTR caption, hover, cursor;
  button->GetCaption(&caption);
  button->GetStateImage(PwButton_Hover, FALSE, &hover);
  button->GetCursor(&cursor);
  EXPECT_STREQ(caption.m_str, L"看更多");
  // The three pictures are listed as normal, hover, pressed, so the hover state has to get the
  // second one.
  EXPECT_STREQ(hover.m_str, L"@lumenkitres:a_hover.svg");
  EXPECT_STREQ(cursor.m_str, L"hand");
  DWORD pressed = 0;
  button->GetCaptionColor(PwButton_Pressed, &pressed);
  // Hover and pressed share one colour in kCard, so this tells pressed from normal (0xFFFFFFFF)
  // but not from hover.
  EXPECT_EQ(pressed, 0xFFFF3150u);
  BOOL hidden = FALSE;
  button->GetHidden(&hidden);
  EXPECT_TRUE(hidden);

  CComPtr<IPwElement> picture;
  m_parent->FindChild(L"__ImageStatic_1", &picture);
  CComQIPtr<IPwFrame> pictureFrame(picture.p);
  ASSERT_TRUE(pictureFrame);
  CComBSTR path;
  pictureFrame->GetImage(&path);
  // kCard is a raw string, so its two backslashes are two characters. The expected value also has
  // two, once C++ has read its four: the path is handed over as written, without unescaping.
  EXPECT_STREQ(path.m_str, L"@lumenkitres:videostorepanel\\\\defaultpic.svg");
  LONG alpha = 0;
  picture->GetAlpha(&alpha);
  EXPECT_EQ(alpha, 240);
}

// "disabled" builds the element switched off.
TEST_F(LayoutBuilderTest, ADisabledElementIsBuiltSwitchedOff) {
  // Three cases: without the attribute and with "0" the element is enabled, and only "1" switches
  // it off.
  struct Case {
    const char* attribute;
    BOOL enabled;
  } cases[] = {{"", TRUE}, {" disabled=\"0\"", TRUE}, {" disabled=\"1\"", FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    CComPtr<IPwElement> e = BuildOne(std::string(R"(<Button name="one" size="40,20" caption="x")") + c.attribute + "/>");
    ASSERT_TRUE(e);
    // Starts as the opposite of what is expected, so a getter that writes nothing makes the check
    // fail.
    BOOL enabled = !c.enabled;
    e->GetEnabled(&enabled);
    EXPECT_EQ(enabled, c.enabled);
    // Frees the name "one" and the place under m_parent for the next case.
    e->Destroy();
  }
}

// "maxSize" bounds a content-sized element: a long caption grows it no
// larger; without it the caption decides.
TEST_F(LayoutBuilderTest, AMaximumSizeBoundsAContentSizedElement) {
  struct Case {
    const char* attribute;
    bool bounded;
  } cases[] = {{"", false}, {" maxSize=\"60,14\"", true}};
  // The parent is far larger than 60 x 14, so it cannot be the parent that holds the button to
  // that size.
  m_parent->SetSize(800, 600);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    CComPtr<IPwElement> e = BuildOne(std::string(R"(<Button name="one" contentSized="1" anchor="TOPLEFT")") +
                                     c.attribute + " caption=\"一段很长很长的错误说明\nsecond line\nthird line\"/>");
    ASSERT_TRUE(e);
    // Runs the layout now, so that the rectangle read next already follows from the caption and
    // the bound.
    lx::plat::PwLayoutNow();
    RECT rc{};
    e->GetRect(&rc);
    if (c.bounded) {
      // The bounded case has to hit 60 x 14 exactly, while the other has to exceed it in both
      // directions. Together they show that the same caption wants more room and that maxSize is
      // what takes it away.
      EXPECT_EQ(rc.right - rc.left, 60);
      EXPECT_EQ(rc.bottom - rc.top, 14);
    } else {
      EXPECT_GT(rc.right - rc.left, 60);
      EXPECT_GT(rc.bottom - rc.top, 14);
    }
    e->Destroy();
  }
}

// "zOrder" is the named form of slot 162; "layer" stays the element's layer.
TEST_F(LayoutBuilderTest, AZOrderIsTheNamedFormOfSlot162) {
  // The first two cases write 9 into slot 162 by its two names and leave the layer at 10, the
  // value it has without any setting. The third writes the layer and leaves the slot unset, so
  // neither setting leaks into the other.
  struct Case {
    const char* attribute;
    LONG zOrder;  // -1: unset
    LONG layer;
  } cases[] = {{R"(zOrder="9")", 9, 10}, {R"(SetPwFrameSlot162="9")", 9, 10}, {R"(layer="9")", -1, 9}, {"", -1, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    CComPtr<IPwElement> e = BuildOne(std::string(R"(<Frame name="one" size="10,10" )") + c.attribute + "/>");
    ASSERT_TRUE(e);
    const PwSlotValue v = Slot(e, PwSlot::FrameSlot162);
    // Unset is checked by kind, since an element with zOrder="0" would hold an integer and would
    // be a different case.
    if (c.zOrder < 0)
      EXPECT_EQ(v.kind, PwSlotValue::None);
    else
      EXPECT_EQ(v, PwSlotValue::MakeInt(c.zOrder));
    LONG layer = -1;
    e->GetLayer(&layer);
    EXPECT_EQ(layer, c.layer);
    e->Destroy();
  }
}

// "inset" is the named form of slot 139: written either way (four values or
// one for all sides) it reaches the element and places its children inside.
TEST_F(LayoutBuilderTest, AnInsetReachesTheElementAndPlacesItsChildrenInsideIt) {
  // The values are left, top, right, bottom within a panel of 100 x 50. An inset of 4 gives a
  // child from 4,4 to 96,46, and "13,0,9,0" gives 13,0 to 91,50, as 100 - 9 = 91. The last case
  // uses the slot's setter name in place of "inset".
  struct Case {
    const char* setting;
    RECT inset;
    RECT child;
  };
  const Case cases[] = {
      {R"(inset="0,20,0,0")", {0, 20, 0, 0}, {0, 20, 100, 50}},
      {R"(inset="4")", {4, 4, 4, 4}, {4, 4, 96, 46}},
      {R"(SetElementInset="13,0,9,0")", {13, 0, 9, 0}, {13, 0, 91, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    const std::string xml = std::string(R"(<layout name="L"><StackPanel name="L" size="100,50" )") + c.setting +
                            R"( orientation="horizontal"><Frame name="c" size="0,0" anchor="TOPLEFT,BOTTOMRIGHT"/>)"
                            R"(<Frame name="d" size="0,0" anchor="TOPLEFT,BOTTOMRIGHT"/></StackPanel></layout>)";
    PwLayoutDesc desc = Parse(xml.c_str());
    PwBuildResult result;
    ASSERT_TRUE(CreatePwLayout(desc, m_parent, &result));
    ASSERT_EQ(result.refs.size(), 3u);
    const PwSlotValue v = Slot(result.refs[0], PwSlot::Inset);
    // The kind is asserted before rect is compared, as the rectangle means something only for a
    // value of that kind.
    ASSERT_EQ(v.kind, PwSlotValue::Rect);
    EXPECT_EQ(v.rect, c.inset);
    // The stack gives the first child what the second (nothing wide) leaves.
    result.refs[0]->SetSlot(PwSlot::StackFillChild, PwSlotValue::MakeInt(0));
    RECT rc{};
    result.refs[1]->GetRect(&rc);
    EXPECT_EQ(rc, c.child);
    // The next case builds a panel with the same name, so this one has to leave the parent first.
    result.refs[0]->Destroy();
  }
}

// The three caption colours are written hover, normal, pressed, so the checks below fail if they
// were handed out by position and not by attribute name.
TEST_F(LayoutBuilderTest, FontsWithoutWeightFontSettingsAndSingleCaptionColours) {
  PwLayoutDesc desc = Parse(R"(<layout name="F"><Frame name="F">
      <Static name="t" font="MicrosoftYaHei,10.5; SetPwFontDoubleSlot59 8"/>
      <Button name="b" captionColorHover="0xFFFF5C38" captionColorNormal="0xFF999999" captionColorPressed="0xFFFF0000"/>
      </Frame></layout>)");
  PwBuildResult result;
  ASSERT_TRUE(CreatePwLayout(desc, m_parent, &result));
  EXPECT_TRUE(result.settingFailures.empty()) << result.settingFailures.front();
  CComQIPtr<IPwStatic> text(result.refs[1].p);
  CComPtr<IPwFont> font;
  text->GetFont(&font);
  ASSERT_TRUE(font);
  LONG weight = 0;
  font->GetWeight(&weight);
  // The font text gives a face and a size but no weight, so the builder must leave the weight
  // alone and not set it to 0.
  EXPECT_EQ(weight, 400) << "the font's own weight stays";
  PwSlotValue slot;
  font->GetSlot(59, &slot);
  // "SetPwFontDoubleSlot59 8" is written without a fraction and still has to arrive as a double;
  // an integer 8 would not compare equal.
  EXPECT_EQ(slot, PwSlotValue::MakeDouble(8));
  CComQIPtr<IPwButton> button(result.refs[2].p);
  DWORD normal = 0, hover = 0, pressed = 0;
  button->GetCaptionColor(PwButton_Normal, &normal);
  button->GetCaptionColor(PwButton_Hover, &hover);
  button->GetCaptionColor(PwButton_Pressed, &pressed);
  EXPECT_EQ(normal, 0xFF999999u);
  EXPECT_EQ(hover, 0xFFFF5C38u);
  EXPECT_EQ(pressed, 0xFFFF0000u);
}

// A lone number in "font" is a size. The face must then not be set at all, not even to an empty
// name.
TEST_F(LayoutBuilderTest, ASizeOnlyFontKeepsTheFaceANewFontHas) {
  PwLayoutDesc desc = Parse(R"(<layout name="F"><Frame name="F"><Static name="t" font="11"/></Frame></layout>)");
  PwBuildResult result;
  ASSERT_TRUE(CreatePwLayout(desc, m_parent, &result));
  EXPECT_TRUE(result.settingFailures.empty()) << result.settingFailures.front();
  CComPtr<IPwFont> made;
  // The expected face is taken from a font made here and never touched, so the test holds whatever
  // face the framework gives a new font.
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFont), __uuidof(IPwFont), &made), S_OK);
  CComBSTR defaultFace;
  made->GetFaceName(&defaultFace);
  CComQIPtr<IPwStatic> text(result.refs[1].p);
  CComPtr<IPwFont> font;
  text->GetFont(&font);
  ASSERT_TRUE(font);
  CComBSTR face;
  font->GetFaceName(&face);
  double size = 0;
  font->GetFontSize(&size);
  EXPECT_DOUBLE_EQ(size, 11.0);
  // A null name and an empty one are treated as the same on both sides.
  EXPECT_EQ(std::wstring(face.m_str ? face.m_str : L""), std::wstring(defaultFace.m_str ? defaultFace.m_str : L""));
}

// The attribute is called "picture" as on a picture element, but for this class it has to end up
// in the source that GetSource returns.
TEST_F(LayoutBuilderTest, TheAnimationOfAGifIsItsPicture) {
  PwLayoutDesc desc = Parse(R"(<layout name="G"><Frame name="G">
      <GifAnimation name="anim" anchor="CENTER" picture="sysres:Common/loading.gif"/></Frame></layout>)");
  PwBuildResult result;
  ASSERT_TRUE(CreatePwLayout(desc, m_parent, &result));
  CComQIPtr<IPwGifAnimation> gif(result.refs[1].p);
  ASSERT_TRUE(gif);
  CComBSTR source;
  gif->GetSource(&source);
  EXPECT_STREQ(source.m_str, L"sysres:Common/loading.gif");
}

// Walks the source tree, so a layout file added under a "layouts" directory is covered without a
// change here. A refused setting does not make CreatePwLayout fail, which is why settingFailures
// is checked separately.
TEST_F(LayoutBuilderTest, EveryEmbeddedLayoutFileBuildsWithoutARefusedSetting) {
  int built = 0;
  for (const auto& entry : fs::recursive_directory_iterator(std::string(LX_SOURCE_DIR) + "/src")) {
    // Only .xml files lying directly in a directory named "layouts" count; other XML in the source
    // tree is passed over.
    if (entry.path().extension() != ".xml" || entry.path().parent_path().filename() != "layouts") continue;
    SCOPED_TRACE(entry.path().string());
    // Binary mode hands the parser the bytes as they are in the file, with no translation of line
    // ends.
    std::ifstream in(entry.path(), std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One file may hold several layouts, and each is parsed and built by its own name.
    for (const std::wstring& name : ListPwLayouts(xml)) {
      PwLayoutDesc desc;
      std::string error;
      ASSERT_TRUE(ParsePwLayout(xml, name, &desc, &error)) << error;
      PwBuildResult result;
      EXPECT_TRUE(CreatePwLayout(desc, m_parent, &result));
      EXPECT_TRUE(result.settingFailures.empty()) << result.settingFailures.front();
      // The description's count covers elements without an entry in refs too, so this notices a
      // missing one that refs could not show.
      EXPECT_EQ(result.builtCount, desc.elementCount);
      ++built;
    }
  }
  // If the path were wrong or no file matched, the loops would run zero times and the test would
  // pass without testing anything.
  EXPECT_GE(built, 1);
}

TEST_F(LayoutBuilderTest, AFailedCreationStopsTheBuildAndLeavesTheOpenAncestorsOpen) {
  PwLayoutDesc desc = Parse(kCard);
  // The number is how many creations of this class succeed before one fails: with 1, the first
  // Static is made and the second is refused.
  PwFailCreate(__uuidof(IPwStatic), 1);  // "txtTitle" is made, "txtSub" is not
  PwBuildResult result;
  EXPECT_FALSE(CreatePwLayout(desc, m_parent, &result));
  EXPECT_EQ(result.strFailedKind, "Static");
  EXPECT_EQ(result.strFailedName, L"txtSub");
  // Made before the failure were Card, __Frame_1 and txtTitle.
  EXPECT_EQ(result.builtCount, 3u);
  // refs has its full length even after a failed build, with null where nothing was made, so an
  // index means the same element whether or not the build succeeded.
  ASSERT_EQ(result.refs.size(), 4u);
  ASSERT_TRUE(result.refs[0]);
  ASSERT_TRUE(result.refs[1]);
  EXPECT_FALSE(result.refs[2]) << "the failed element is not kept";
  EXPECT_FALSE(result.refs[3]) << "elements after the failure are never made";

  CComPtr<IPwElement> dock;
  m_parent->FindChild(L"__Frame_1", &dock);
  ASSERT_TRUE(dock);
  LONG children = 0;
  dock->GetChildCount(&children);
  EXPECT_EQ(children, 1) << "nothing after the failed element";
  // The finished sibling is closed; the ancestors the failure interrupted
  // keep their update and their bracket.
  EXPECT_FALSE(IsUpdating(result.refs[1]));
  EXPECT_EQ(Slot(result.refs[1], PwSlot::PropertyBracket172), PwSlotValue::MakeInt(0));
  EXPECT_EQ(Slot(result.refs[1], PwSlot::FrameSlot198), PwSlotValue::MakeInt(0));
  // These two were still being filled when the build stopped: the dock panel holds the failed
  // element and Card holds the dock panel.
  for (IPwElement* e : {dock.p, result.refs[0].p}) {
    SCOPED_TRACE(lx::WideToUtf8(NameOf(e)));
    EXPECT_TRUE(IsUpdating(e));
    EXPECT_EQ(Slot(e, PwSlot::PropertyBracket172), PwSlotValue::MakeInt(1));
    // Slot 198 is written only when an element is closed, so on an interrupted one it is unset and
    // not 0.
    EXPECT_EQ(Slot(e, PwSlot::FrameSlot198).kind, PwSlotValue::None);
  }
  // What was built stays attached; the parent's own update is ended.
  CComPtr<IPwElement> parentOfRoot;
  result.refs[0]->GetParent(&parentOfRoot);
  EXPECT_EQ(parentOfRoot.p, m_parent.p);
  // The parent's batch is ended on failure too. Left open, it would hold back the updates of a
  // window the caller still uses.
  EXPECT_FALSE(IsUpdating(m_parent));
}

// A parent that refuses the root (here: destroyed) ends the build with
// false: the tree is not where it was asked to be, and nothing below the
// root is made or set up.
TEST_F(LayoutBuilderTest, AnAttachTheParentRefusesEndsTheBuild) {
  PwLayoutDesc desc = Parse(R"(<layout name="P"><Frame name="P" size="40,30"><Frame name="kid"/></Frame></layout>)");
  CComPtr<IPwElement> parent = MakeFrame();
  // Destroying the frame while a pointer to it is held gives a parent that is still a valid object
  // but refuses children.
  parent->Destroy();
  PwBuildResult result;
  EXPECT_FALSE(BuildPwLayout(desc, parent, &result));
  // The root itself was made; it is the attaching that failed, so it is in refs but has no parent.
  ASSERT_TRUE(result.refs[0]);
  CComPtr<IPwElement> parentOfRoot;
  result.refs[0]->GetParent(&parentOfRoot);
  EXPECT_FALSE(parentOfRoot);
  EXPECT_EQ(result.builtCount, 1u) << "no child made under a root that is nowhere";
  ASSERT_EQ(result.settingFailures.size(), 1u);
  // rfind with start 0 can match only at the beginning, so this asks whether the entry starts with
  // "P attach: ", whatever reason follows.
  EXPECT_EQ(result.settingFailures[0].rfind("P attach: ", 0), 0u) << result.settingFailures[0];
}

// A picture brush (state image, icon, picture background) that cannot be
// made ends the build at once, like an element, unless the layout says
// otherwise. When it ends the build, the button keeps the pictures handed
// over before it, nothing after it is applied or made, and the open elements
// stay open. When it does not, that one picture is handed over empty and
// every element is built and closed.
TEST_F(LayoutBuilderTest, APictureBrushThatCannotBeMadeFollowsTheLayoutsRule) {
  // The %s takes the layout's rule and is the only conversion in the text, which goes through
  // snprintf as its format. A literal percent sign added here would have to be doubled.
  constexpr const char* kPictures = R"(<layout name="P"%s><Frame name="P">
      <Frame name="bg" background="image @lumenkitres:hotspots\\bg_title.pwt"/>
      <Button name="btn" images="@lumenkitres:a_normal.svg;@lumenkitres:a_hover.svg;@lumenkitres:a_click.svg"
              icons="@lumenkitres:i_normal.svg;@lumenkitres:i_hover.svg;@lumenkitres:i_click.svg" cursor="hand"/>
      <Frame name="after"/></Frame></layout>)";
  struct Case {
    const char* what;
    const char* rule;              // the layout's own setting
    // Brushes are made in the order of the text: background 0, state images 1 to 3, icons 4 to 6.
    // So 3 makes the pressed image fail and 5 the hover icon.
    int skip;                      // brushes made before the one that fails
    bool ok;
    std::size_t builtCount;        // elements made
    const wchar_t* failedName;
    bool bgPicture;                // "bg" has its picture background
    // One digit for each of normal, hover and pressed. When the hover icon fails, a stopping build
    // leaves the icons at "100", because pressed is never reached, and one that goes on gives
    // "101".
    const char* images;            // the button's state pictures, "1" where it has one
    const char* icons;
  };
  const Case cases[] = {
      {"stops: the background picture", "", 0, false, 2, L"bg", false, "000", "000"},
      {"stops: the pressed state image", R"( pictureBrushStops="1")", 3, false, 3, L"btn", true, "110", "000"},
      {"stops: the hover icon", "", 5, false, 3, L"btn", true, "111", "100"},
      {"goes on: the background picture", R"( pictureBrushStops="0")", 0, true, 4, L"", false, "111", "111"},
      {"goes on: the pressed state image", R"( pictureBrushStops="0")", 3, true, 4, L"", true, "110", "111"},
      {"goes on: the hover icon", R"( pictureBrushStops="0")", 5, true, 4, L"", true, "111", "101"},
  };
  // A picture counts as present when its path is not empty, which is how a state handed an empty
  // brush shows up as '0'.
  auto has = [](IPwButton* button, LONG state, bool icon) {
    CComBSTR picture;
    if (icon) button->GetStateIcon(state, &picture);
    else button->GetStateImage(state, FALSE, &picture);
    return picture.Length() > 0 ? '1' : '0';
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char xml[1024];
    std::snprintf(xml, sizeof xml, kPictures, c.rule);
    const PwLayoutDesc desc = Parse(xml);
    // The cases without a rule expect true as well: stopping at a picture brush is what a layout
    // does unless it says otherwise.
    EXPECT_EQ(desc.stops.bPictureBrush, !c.ok);
    PwFailCreate(__uuidof(IPwImageBrush), c.skip);
    PwBuildResult result;
    EXPECT_EQ(CreatePwLayout(desc, m_parent, &result), c.ok);
    // Done before any check can leave the test, so the failure does not reach the next case.
    PwResetCreateFailures();
    // An assertion and not an expectation, because builtCount is used below to index refs.
    ASSERT_EQ(result.builtCount, c.builtCount);
    EXPECT_EQ(result.strFailedName, c.failedName);
    ASSERT_TRUE(result.refs[0]);
    EXPECT_EQ(bool(result.refs[3]), c.ok) << "what follows the failure is made only when the build goes on";
    ASSERT_TRUE(result.refs[1]);
    CComPtr<IUnknown> background;
    result.refs[1]->GetBackground(&background);
    EXPECT_EQ(bool(background), c.bgPicture);
    // The four elements all have names, so refs runs parallel to the order of making and the last
    // one made is at builtCount - 1. In a stopped build that is the one whose picture failed;
    // otherwise it is "after".
    IPwElement* failed = result.refs[c.builtCount - 1];
    for (IPwElement* e : {result.refs[0].p, failed}) {
      SCOPED_TRACE(lx::WideToUtf8(NameOf(e)));
      EXPECT_EQ(IsUpdating(e), !c.ok) << "a stopped build leaves the failed element and its ancestor open";
      EXPECT_EQ(Slot(e, PwSlot::PropertyBracket172), PwSlotValue::MakeInt(c.ok ? 0 : 1));
    }
    // With only two elements made, the build ended at "bg": there is no button to look at, and
    // "bg" itself is still open.
    if (c.builtCount > 2) {
      EXPECT_FALSE(IsUpdating(result.refs[1])) << "the finished sibling is closed";
      CComQIPtr<IPwButton> button(result.refs[2].p);
      ASSERT_TRUE(button);
      std::string images, icons;
      // Builds the strings the cases are written in, and so relies on the state constants
      // following one another from normal over hover to pressed.
      for (LONG state = PwButton_Normal; state <= PwButton_Pressed; ++state) {
        images += has(button, state, false);
        icons += has(button, state, true);
      }
      EXPECT_EQ(images, c.images);
      EXPECT_EQ(icons, c.icons);
      CComBSTR cursor;
      result.refs[2]->GetCursor(&cursor);
      // "cursor" is the last attribute of the button, behind both picture lists, so it tells
      // whether the settings after the failed one were still applied.
      EXPECT_EQ(cursor.Length() > 0, c.ok) << "the settings after the picture are applied only when the build goes on";
    }
    EXPECT_FALSE(IsUpdating(m_parent));
    result.refs[0]->Destroy();
  }
}

// A colour brush or a font that cannot be made is handed over empty unless
// the layout's rule stops at it: then the build ends there, like an element.
TEST_F(LayoutBuilderTest, AColourBrushOrFontThatCannotBeMadeFollowsTheLayoutsRule) {
  // Unlike picture brushes, colour brushes and fonts do not stop a build by default, so here the
  // cases without a rule build four elements. The last case sets the font's rule and fails a
  // brush, to show that each kind has a rule of its own.
  constexpr const char* kValues = R"(<layout name="V"%s><Frame name="V">
      <Frame name="bg" background="color 0xFF1F1F1F"/>
      <Static name="txt" font="Tahoma,10.5,500" text="x"/>
      <Frame name="after"/></Frame></layout>)";
  struct Case {
    const char* what;
    const char* rule;
    CLSID failing;
    bool ok;
    std::size_t builtCount;
    const wchar_t* failedName;
  };
  const Case cases[] = {
      {"colour brush, default rule", "", __uuidof(IPwColorBrush), true, 4, L""},
      {"colour brush that stops", R"( colorBrushStops="1")", __uuidof(IPwColorBrush), false, 2, L"bg"},
      {"font, default rule", "", __uuidof(IPwFont), true, 4, L""},
      {"font that stops", R"( fontStops="1")", __uuidof(IPwFont), false, 3, L"txt"},
      {"a font rule leaves colour brushes alone", R"( fontStops="1")", __uuidof(IPwColorBrush), true, 4, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char xml[512];
    std::snprintf(xml, sizeof xml, kValues, c.rule);
    // Without a second argument the first creation fails, which is the background of "bg" or the
    // font of "txt".
    PwFailCreate(c.failing);
    PwBuildResult result;
    EXPECT_EQ(CreatePwLayout(Parse(xml), m_parent, &result), c.ok);
    PwResetCreateFailures();
    ASSERT_EQ(result.builtCount, c.builtCount);
    EXPECT_EQ(result.strFailedName, c.failedName);
    EXPECT_EQ(bool(result.refs[3]), c.ok) << "what follows the failure is made only when the build goes on";
    CComPtr<IUnknown> background;
    result.refs[1]->GetBackground(&background);
    // Only a failed colour brush costs "bg" its background; in the font cases it was set before
    // the failure.
    EXPECT_EQ(bool(background), c.failing != __uuidof(IPwColorBrush));
    // A build that stopped at "bg" never made the text, so refs[2] would be null here.
    if (c.builtCount > 2) {
      CComBSTR text;
      CComQIPtr<IPwFrame>(result.refs[2].p)->GetText(&text);
      EXPECT_EQ(text.Length() > 0, c.ok) << "the settings after the font are applied only when the build goes on";
    }
    // When the build stops, the root is an open ancestor of the failed element, and it is closed
    // only when the build runs to its end.
    EXPECT_EQ(IsUpdating(result.refs[0]), !c.ok);
    result.refs[0]->Destroy();
  }
}

// The shipped layouts carry their rule: where a brush or font that cannot be
// made ends the build and where it is handed over empty.
TEST_F(LayoutBuilderTest, TheShippedLayoutsFollowTheirStopRule) {
  // Some files appear more than once with different results: the MultiTab title stops for pictures
  // and for fonts, while UIShortToLongVideoTemplate.xml stops for a picture but not for a font.
  // The rule therefore has to be kept per file and per kind.
  struct Case {
    const char* file;  // under src/
    CLSID failing;     // the first one made fails
    bool stops;
  };
  const CLSID picture = __uuidof(IPwImageBrush), font = __uuidof(IPwFont), colour = __uuidof(IPwColorBrush);
  const Case cases[] = {
      {"AccountPage/layouts/UIAccountPageContainer.xml", picture, false},
      {"AccountPage/layouts/UIFrmAccountCid.xml", picture, false},
      {"PosterCards/layouts/UIExpandAlbumMovieTemplate.xml", picture, false},
      {"TrailerColumns/layouts/UIAlbumPlayerMoviePanel.xml", picture, false},
      {"PosterCards/layouts/UIShortToLongVideoTemplate.xml", picture, true},
      {"HotSpotsPlayerControls/layouts/UIHotSpotsMovieControls.xml", picture, true},
      {"ColumnPanel/layouts/UIColumnTitleTemplate_MultiTab.xml", picture, true},
      {"Filters/layouts/UIChannelListBrowserPage.xml", picture, true},
      {"ColumnPanel/layouts/UIColumnTitleTemplate_MultiTab.xml", font, true},
      {"PlayerHost/layouts/UIColumnPlayerCtrlWindow.xml", font, true},
      {"PlayerHost/layouts/UIColumnPlayerCtrlWindow.xml", colour, true},
      {"ContentColumns/layouts/UIGameMatchListTemplate.xml", colour, true},
      {"PlayerHost/layouts/UINewFeedsColumnPlayerCtrlWindow.xml", font, false},
      {"PlayerHost/layouts/UINewFeedsColumnPlayerCtrlWindow.xml", colour, false},
      {"PosterCards/layouts/UIShortToLongVideoTemplate.xml", font, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream in(std::string(LX_SOURCE_DIR) + "/src/" + c.file, std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PwLayoutDesc desc;
    std::string error;
    ASSERT_TRUE(ParsePwLayout(xml, L"", &desc, &error)) << error;
    // Armed after parsing and cleared right after the build, so the one failure can fall only on
    // an object this layout makes.
    PwFailCreate(c.failing);
    PwBuildResult result;
    EXPECT_EQ(CreatePwLayout(desc, m_parent, &result), !c.stops);
    PwResetCreateFailures();
    // This also fails for a file that no longer uses the kind of object named in its case, since
    // then nothing fails and the build completes.
    if (c.stops) EXPECT_LT(result.builtCount, desc.elementCount) << "the build ends at the first one";
    else EXPECT_EQ(result.builtCount, desc.elementCount) << "every element is built";
    // A completed build has no null entry in refs. A stopped one has to have at least one, so the
    // failure must come before the last named element is made.
    EXPECT_EQ(std::count(result.refs.begin(), result.refs.end(), nullptr) == 0, !c.stops);
    if (result.refs[0]) result.refs[0]->Destroy();
  }
}

// The root is the card's StackPanel, so failing the first creation of that class means that
// nothing is made: builtCount is 0 and the parent's batch is ended with no child added.
TEST_F(LayoutBuilderTest, ARootThatCannotBeMadeLeavesTheParentEmpty) {
  PwLayoutDesc desc = Parse(kCard);
  PwFailCreate(__uuidof(IPwStackPanel));
  PwBuildResult result;
  EXPECT_FALSE(CreatePwLayout(desc, m_parent, &result));
  EXPECT_EQ(result.builtCount, 0u);
  for (const auto& ref : result.refs) EXPECT_FALSE(ref);
  LONG n = -1;
  m_parent->GetChildCount(&n);
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(IsUpdating(m_parent));
}

TEST_F(LayoutBuilderTest, ADestroyedParentFailsTheBuild) {
  PwLayoutDesc desc = Parse(kCard);
  CComPtr<IPwElement> gone = MakeFrame();
  gone->Destroy();
  PwBuildResult result;
  EXPECT_FALSE(CreatePwLayout(desc, gone, &result));
  EXPECT_EQ(result.strFailedName, L"Card");
  // One and not zero: the root is made first and only then refused by the parent.
  EXPECT_EQ(result.builtCount, 1u);
  ASSERT_TRUE(result.refs[0]);
  EXPECT_TRUE(IsUpdating(result.refs[0])) << "a failed build leaves the element open";
  // The root never got a parent, so the fixture's TearDown would not reach it.
  result.refs[0]->Destroy();
}

TEST_F(LayoutBuilderTest, AParentAlreadyUpdatingKeepsItsBatchAndNoParentBuildsAFreeTree) {
  PwLayoutDesc desc = Parse(kCard);
  // Opens a batch of the caller's own before the build.
  m_parent->BeginUpdate();
  PwBuildResult result;
  ASSERT_TRUE(CreatePwLayout(desc, m_parent, &result));
  EXPECT_TRUE(IsUpdating(m_parent));
  // The first EndUpdate closes the batch opened above, and the second finds none. Had the build
  // ended it, the first would already return S_FALSE; had it opened another and left it, the
  // second would still return S_OK.
  EXPECT_EQ(m_parent->EndUpdate(), S_OK);
  EXPECT_EQ(m_parent->EndUpdate(), S_FALSE) << "Create neither began nor ended a batch of its own";

  PwBuildResult loose;
  ASSERT_TRUE(CreatePwLayout(desc, nullptr, &loose));
  CComPtr<IPwElement> parent;
  // S_FALSE with a null parent is the answer for a tree that stands alone, which is a valid result
  // and not an error.
  EXPECT_EQ(loose.refs[0]->GetParent(&parent), S_FALSE);
  EXPECT_FALSE(parent);
  CComPtr<IPwElement> sub;
  EXPECT_EQ(loose.refs[0]->FindChild(L"txtSub", &sub), S_OK);
  // Standing alone, the tree is not destroyed along with m_parent.
  loose.refs[0]->Destroy();
}

// With frameBracket="0" both slots must stay at kind None. A value of 0 would already mean that
// the bracket was written and closed. The updates are still expected to be ended.
TEST_F(LayoutBuilderTest, LayoutsWithoutTheBracketNeverTouchIt) {
  PwLayoutDesc desc = Parse(R"(<layout name="P" nameLast="1" frameBracket="0">
      <Frame name="P" SetElementFlag143="1"><Static name="t" text="x"/></Frame></layout>)");
  PwBuildResult result;
  ASSERT_TRUE(CreatePwLayout(desc, m_parent, &result));
  ForEach(result.refs[0], [&](IPwElement* e) {
    EXPECT_EQ(Slot(e, PwSlot::PropertyBracket172).kind, PwSlotValue::None);
    EXPECT_EQ(Slot(e, PwSlot::FrameSlot198).kind, PwSlotValue::None);
    EXPECT_FALSE(IsUpdating(e));
  });
  EXPECT_EQ(Slot(result.refs[0], PwSlot::ElementFlag143), PwSlotValue::MakeInt(1));
}

TEST_F(LayoutBuilderTest, AFontOrBrushThatCannotBeMadeIsHandedOverEmpty) {
  PwLayoutDesc desc = Parse(kCard);
  // Both failures are armed at once, each for the first object of its class: the title's font and
  // the background brush of __Frame_1. The build succeeds because kCard sets no stop rule for
  // either.
  PwFailCreate(__uuidof(IPwFont));
  PwFailCreate(__uuidof(IPwColorBrush));
  PwBuildResult result;
  ASSERT_TRUE(CreatePwLayout(desc, m_parent, &result));
  CComQIPtr<IPwStatic> title(result.refs[1].p);
  CComPtr<IPwFont> font;
  title->GetFont(&font);
  EXPECT_FALSE(font);
  CComBSTR text;
  title->GetText(&text);
  EXPECT_STREQ(text.m_str, L"标题") << "the build goes on";
}

// A font is given its size, then its weight, then its face, and its face
// table after them; a brush's settings written before its colour (a
// gradient's mode) go before it, the others after it.
TEST_F(LayoutBuilderTest, FontsAndBrushesTakeTheirValuesInTheirOrder) {
  // The first case names face, size and weight in that order but expects size, weight, face, so
  // the builder must not simply follow the text. The second has no weight, and its setter must not
  // be called at all. In the brush cases the written order does count.
  struct Case {
    const char* element;
    std::vector<std::string> calls;
  } cases[] = {
      {R"(<Static name="t" font="Tahoma,10.5,500"/>)", {"size", "weight", "face"}},
      {R"(<Static name="t" font="Tahoma,9"/>)", {"size", "face"}},
      {R"(<Static name="t" font="NumberOnly Bold,12,400; SetFontDoubleProperty 8" faceTable="936,Tahoma;-1,Arial"/>)",
       {"size", "weight", "face", "face table", "slot 59"}},
      {R"(<Frame name="t" background="SetBrushSlot68 1; color 0x00000000; SetBrushSecondColor 0x6E000000"/>)",
       {"slot 68", "colour", "slot 64"}},
      {R"(<Frame name="t" background="color 0xB2000000; SetBrushSlot68 1"/>)", {"colour", "slot 68"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    // The wrapped objects keep a pointer to this vector, so the element that owns them is
    // destroyed below while it is still in scope.
    std::vector<std::string> log;
    const std::string xml = std::string("<layout name=\"t\">") + c.element + "</layout>";
    PwBuildResult result;
    ASSERT_TRUE(CreatePwLayout(Parse(xml.c_str()), m_parent, &result, LoggingCreator(&log)));
    EXPECT_TRUE(result.settingFailures.empty()) << result.settingFailures.front();
    // Compares the whole list, so an extra or repeated setter fails as well as a wrong order.
    EXPECT_EQ(log, c.calls);
    result.refs[0]->Destroy();
  }
  // The gradient arrives with its mode and both colours.
  CComPtr<IPwElement> frame =
      BuildOne(R"(<Frame name="one" background="SetBrushSlot68 1; color 0x00000000; SetBrushSecondColor 0x6E000000"/>)");
  ASSERT_TRUE(frame);
  CComPtr<IUnknown> bg;
  frame->GetBackground(&bg);
  CComQIPtr<IPwColorBrush> brush(bg.p);
  ASSERT_TRUE(brush);
  // Starts at 1 because the expected colour is 0: a getter that writes nothing would otherwise
  // pass.
  DWORD first = 1;
  brush->GetColor(&first);
  EXPECT_EQ(first, 0x00000000u);
  PwSlotValue mode, second;
  brush->GetSlot(68, &mode);
  brush->GetSlot(64, &second);
  EXPECT_EQ(mode, PwSlotValue::MakeInt(1));
  // Slot 64 has to hold a value of the colour kind; the same number stored as an integer would not
  // compare equal.
  EXPECT_EQ(second, PwSlotValue::MakeColor(0x6E000000));
}

// The settings written after a button's three pictures reach each of their
// brushes after its picture; a list without them leaves the brushes as made.
// A setting that holds a fraction takes one though its setter names no type.
TEST_F(LayoutBuilderTest, StatePictureBrushesTakeTheSettingsWrittenAfterThePictures) {
  // Holds a reference to each picture brush in the order of making, which lets the test look at
  // brushes that the button offers only as paths.
  std::vector<CComPtr<IPwImageBrush>> made;
  PwObjectCreator creator = [&made](REFCLSID clsid, REFIID iid, void** ppv) -> HRESULT {
    HRESULT hr = Util::Pw::CreateObject(clsid, iid, ppv);
    // emplace_back makes a CComPtr from the raw pointer, which adds a reference of its own; the
    // one in *ppv still belongs to the builder.
    if (SUCCEEDED(hr) && *ppv && clsid == __uuidof(IPwImageBrush)) made.emplace_back(static_cast<IPwImageBrush*>(*ppv));
    return hr;
  };
  // An empty place in a list, as in "cn.svg;;cp.svg", makes no brush. The lists so give 3 + 2 + 3
  // + 2 = 10 brushes, and settings after the pictures apply to those of their own list only.
  const char* xml = R"(<layout name="t"><Button name="t" images="n.svg;h.svg;p.svg; SetBrushSlot68 0"
      checkedImages="cn.svg;;cp.svg; SetBrushSlot68 0; SetBrushSlot74 2"
      icons="a.svg;b.svg;c.svg; SetBrushSlot78 1; SetBrushSlot80 2.5"
      checkedIcons="x.svg;;z.svg; SetBrushSlot68 0"/></layout>)";
  PwBuildResult result;
  ASSERT_TRUE(CreatePwLayout(Parse(xml), m_parent, &result, creator));
  EXPECT_TRUE(result.settingFailures.empty()) << result.settingFailures.front();
  using Value = std::optional<PwSlotValue>;
  // An empty optional means that the slot must not have been set, which differs from being set to
  // 0.
  const Value none, zero = PwSlotValue::MakeInt(0), two = PwSlotValue::MakeInt(2), one = PwSlotValue::MakeInt(1),
                    half = PwSlotValue::MakeDouble(2.5);
  struct Case {
    const wchar_t* path;
    Value slot68, slot74, slot78, slot80;
  };
  const Case cases[] = {{L"n.svg", zero, none, none, none}, {L"h.svg", zero, none, none, none},
                        {L"p.svg", zero, none, none, none}, {L"cn.svg", zero, two, none, none},
                        {L"cp.svg", zero, two, none, none}, {L"a.svg", none, none, one, half},
                        {L"b.svg", none, none, one, half},  {L"c.svg", none, none, one, half},
                        {L"x.svg", zero, none, none, none}, {L"z.svg", zero, none, none, none}};
  // Asserted because the loop uses the position in made as the index into cases.
  ASSERT_EQ(std::size(cases), made.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(lx::WideToUtf8(c.path));
    CComBSTR path;
    made[i]->GetPath(&path);
    EXPECT_EQ(std::wstring(c.path), std::wstring(path.m_str ? path.m_str : L""));
    for (auto [slot, expected] :
         {std::pair{68L, c.slot68}, std::pair{74L, c.slot74}, std::pair{78L, c.slot78}, std::pair{80L, c.slot80}}) {
      PwSlotValue v;
      const HRESULT hr = made[i]->GetSlot(slot, &v);
      if (expected) {
        EXPECT_EQ(S_OK, hr) << slot;
        EXPECT_EQ(*expected, v) << slot;
      } else {
        // GetSlot answers something other than S_OK for a slot that was never set, so this proves
        // the absence and not just a different value.
        EXPECT_NE(S_OK, hr) << slot;
      }
    }
  }
  // The selected look's icons: the brushes' pictures, none where the list has none.
  auto* button = dynamic_cast<lx::plat::CPwButton*>(lx::plat::NodeOf(result.refs[0]));
  // The checked icons are read from the implementation class behind the interface, so the cast has
  // to succeed before they can be compared.
  ASSERT_TRUE(button);
  EXPECT_EQ(button->CheckedIcon(PwButton_Normal), L"x.svg");
  EXPECT_EQ(button->CheckedIcon(PwButton_Hover), L"");
  EXPECT_EQ(button->CheckedIcon(PwButton_Pressed), L"z.svg");
  result.refs[0]->Destroy();
}

// A face table that cannot be made ends the build there: the text is
// attached, without font and without the settings after it, and nothing
// after it is made. A font that cannot be made skips its face table: the
// text goes on without a font and the build completes; unless the layout
// has the table made even then, which then ends the build as well.
TEST_F(LayoutBuilderTest, AFaceTableThatCannotBeMadeEndsTheBuildUnlessTheFontIsMissing) {
  // In the text element the colour comes before the font, while slot 162 and the name come after
  // it. What was applied therefore shows where the build stopped.
  constexpr const char* kRank = R"(<layout name="R"><Frame name="R">
      <Static anchor="TOPCENTER" textColor="0xFFEEEEEE" font="NumberOnly Bold,9,400" faceTable="936,Tahoma;-1,Arial"
              SetPwFrameSlot162="8" name="rankingNum"/>
      <Frame name="after"/></Frame></layout>)";
  constexpr const char* kRankTableAlways = R"(<layout name="R" faceTableWithoutFont="1"><Frame name="R">
      <Static anchor="TOPCENTER" textColor="0xFFEEEEEE" font="NumberOnly Bold,9,400" faceTable="936,Tahoma;-1,Arial"
              SetPwFrameSlot162="8" name="rankingNum"/>
      <Frame name="after"/></Frame></layout>)";
  struct Case {
    const char* name;
    const char* layout;
    bool bFont;
    bool bBuilt;
  };
  const Case cases[] = {
      {"with a font", kRank, true, false},
      {"without a font", kRank, false, true},
      {"with a font, table always made", kRankTableAlways, true, false},
      {"without a font, table always made", kRankTableAlways, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the font failing too, the first layout skips the face table, so the armed array failure
    // is never met and the build completes. With faceTableWithoutFont="1" the table is made anyway
    // and ends the build.
    if (!c.bFont) PwFailCreate(__uuidof(IPwFont));
    RkFailCreateArray();
    PwBuildResult result;
    EXPECT_EQ(CreatePwLayout(Parse(c.layout), m_parent, &result), c.bBuilt);
    // Needed even after a successful build, as the array failure may not have been used up.
    RkResetCreateFailures();
    PwResetCreateFailures();
    ASSERT_TRUE(result.refs[0]);
    EXPECT_TRUE(result.refs[1]) << "the text is made and kept";
    EXPECT_EQ(static_cast<bool>(result.refs[2]), c.bBuilt);
    EXPECT_EQ(result.builtCount, c.bBuilt ? 3u : 2u);
    LONG n = 0;
    result.refs[0]->GetChildCount(&n);
    // Asserted because child 0 is fetched next. "after" is the second child and exists only in a
    // completed build.
    ASSERT_EQ(n, c.bBuilt ? 2 : 1);
    CComPtr<IPwElement> text;
    // Taken by position because the name is the last setting: in a stopped build the element has
    // none yet to be found by.
    result.refs[0]->GetChildAt(0, &text);
    CComQIPtr<IPwStatic> number(text.p);
    ASSERT_TRUE(number);
    CComPtr<IPwFont> font;
    number->GetFont(&font);
    // Holds in all four cases: either the font could not be made, or its table failed before the
    // font was handed to the text.
    EXPECT_FALSE(font);
    DWORD colour = 0;
    number->GetTextColor(&colour);
    EXPECT_EQ(colour, 0xFFEEEEEEu) << "the settings before the font are applied";
    if (c.bBuilt) {
      EXPECT_EQ(Slot(text, PwSlot::FrameSlot162), PwSlotValue::MakeInt(8)) << "the settings after the font too";
      EXPECT_EQ(NameOf(text), L"rankingNum");
      EXPECT_FALSE(IsUpdating(text));
    } else {
      EXPECT_EQ(Slot(text, PwSlot::FrameSlot162).kind, PwSlotValue::None);
      EXPECT_TRUE(NameOf(text).empty());
      // The open update belongs to the text itself here, since the failure came in the middle of
      // its settings and not at a child.
      EXPECT_TRUE(IsUpdating(text)) << "the text the failure interrupted stays open";
    }
    result.refs[0]->Destroy();
  }
}

// A dock-panel child is attached with its outer record whenever that one is
// made; an inner record that cannot be made leaves it without "attachParam",
// an outer one that cannot be made leaves the child without any record.
TEST_F(LayoutBuilderTest, ADockRecordThatCannotBeMadeIsLeftOutAndTheBuildGoesOn) {
  // Only the first child has a dock value. Its outer record is made first and the inner one
  // second, which is what 0 and 1 in nFailAt refer to.
  constexpr const char* kDock = R"(<layout name="D"><DockPanel name="D">
      <Frame dock="3" name="docked"/><Frame name="after"/></DockPanel></layout>)";
  struct Case {
    const char* name;
    int nFailAt;  // the record creation that fails; -1 none
    bool bRecord;
    bool bAttachParam;
  };
  const Case cases[] = {
      {"both made", -1, true, true},
      {"the outer one fails", 0, false, false},
      {"the inner one fails", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counts record creations from here on, so it is armed directly before the build.
    if (c.nFailAt >= 0) RkFailCreateData(c.nFailAt);
    PwBuildResult result;
    EXPECT_TRUE(CreatePwLayout(Parse(kDock), m_parent, &result));
    RkResetCreateFailures();
    ASSERT_TRUE(result.refs[1]);
    EXPECT_TRUE(result.refs[2]) << "the build goes on";
    CComPtr<IRkData> props;
    result.refs[1]->GetProperties(&props);
    EXPECT_EQ(static_cast<bool>(props), c.bRecord);
    CComPtr<IRkData> attach;
    // The inner record is stored in the outer one under this key, so without the outer one there
    // is nothing to ask and attach stays null, as the case expects.
    if (props) props->GetData(L"attachParam", &attach);
    EXPECT_EQ(static_cast<bool>(attach), c.bAttachParam);
    if (attach) {
      int nDock = -1;
      attach->GetInt(L"dock", &nDock);
      EXPECT_EQ(nDock, 3);
    }
    result.refs[0]->Destroy();
  }
}

TEST_F(LayoutBuilderTest, StylesApplyTheirSettingsAndUnknownNamesAreRecorded) {
  ASSERT_TRUE(CStyles::Instance().LoadSheet(
      R"(<styles><style name="TextTitle" textColor="0xFF123456" font="Tahoma,12,700"/><style name="bar"/></styles>)",
      nullptr));
  CComPtr<IPwStatic> text;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwStatic), __uuidof(IPwStatic), &text), S_OK);
  // Attached to m_parent, so the fixture destroys the text with it.
  text->Create(m_parent, nullptr);
  EXPECT_EQ(ApplyPwStyle(text, L"TextTitle"), S_OK);
  DWORD color = 0;
  text->GetTextColor(&color);
  EXPECT_EQ(color, 0xFF123456u);
  // A style without settings is still a known one: S_OK, while S_FALSE is kept for names the sheet
  // does not have.
  EXPECT_EQ(ApplyPwStyle(text, L"bar"), S_OK);
  EXPECT_EQ(ApplyPwStyle(text, L"NoSuchStyle"), S_FALSE);
  // Asked a second time to show that an unknown name is recorded once, as the list below holds a
  // single entry.
  EXPECT_EQ(ApplyPwStyle(text, L"NoSuchStyle"), S_FALSE);
  EXPECT_EQ(CStyles::Instance().UnknownNames(), (std::vector<std::wstring>{L"NoSuchStyle"}));

  std::string error;
  // The attribute is misspelt for this parser, which knows "textColor". One unknown setting makes
  // the whole sheet fail.
  EXPECT_FALSE(CStyles::Instance().LoadSheet(R"(<styles><style name="s" colour="1"/></styles>)", &error));
  EXPECT_NE(error.find("unknown setting 'colour'"), std::string::npos) << error;
  // A failed load does not fall back to the sheet before it: TextTitle was known a moment ago and
  // is gone.
  EXPECT_FALSE(CStyles::Instance().IsKnown(L"TextTitle"));
}

TEST_F(LayoutBuilderTest, ADescriptionsOwnSettingsOutlastTheStyleItTakesInAnyOrder) {
  ASSERT_TRUE(CStyles::Instance().LoadSheet(
      R"(<styles><style name="Title" font="Tahoma,10.5,500" textColor="0xFFEEEEEE"/>
           <style name="Tab" font="Tahoma,9,400" captionColors="0xFF999999,0xFFFF5C38,0xFFFF5C38"/></styles>)",
      nullptr));
  struct Case {
    const char* element;
    double fontSize;
    DWORD color;
  };
  // Pairs with the style written last and first must give the same result. The style still fills
  // in what the element leaves open: with only a colour of its own, the text takes size 10.5 from
  // "Title", and with only a font it takes the style's colour.
  const Case cases[] = {
      {R"(<Static name="t" font="Tahoma,15,500" style="Title"/>)", 15, 0xFFEEEEEE},
      {R"(<Static name="t" style="Title" font="Tahoma,15,500"/>)", 15, 0xFFEEEEEE},
      {R"(<Static name="t" textColor="0xFF909091" style="Title"/>)", 10.5, 0xFF909091},
      {R"(<Static name="t" style="Title" textColor="0xFF909091"/>)", 10.5, 0xFF909091},
      {R"(<Static name="t" textColor="0xFF666666" font="Tahoma,12,400" style="Title"/>)", 12, 0xFF666666},
      {R"(<Static name="t" style="Title"/>)", 10.5, 0xFFEEEEEE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    PwLayoutDesc desc = Parse((std::string(R"(<layout name="L"><Frame name="L">)") + c.element + "</Frame></layout>").c_str());
    PwBuildResult result;
    ASSERT_TRUE(CreatePwLayout(desc, m_parent, &result));
    CComQIPtr<IPwStatic> text(result.refs[1].p);
    ASSERT_TRUE(text);
    CComPtr<IPwFont> font;
    text->GetFont(&font);
    ASSERT_TRUE(font);
    double size = 0;
    font->GetFontSize(&size);
    EXPECT_EQ(size, c.fontSize);
    DWORD color = 0;
    text->GetTextColor(&color);
    EXPECT_EQ(color, c.color);
    result.refs[0]->Destroy();
  }

  // One state's caption colour of the description outlasts the style's three.
  PwLayoutDesc desc = Parse(R"(<layout name="L"><Frame name="L">
      <Button name="b" captionColorNormal="0xFFFFFFFF" style="Tab"/></Frame></layout>)");
  PwBuildResult result;
  ASSERT_TRUE(CreatePwLayout(desc, m_parent, &result));
  CComQIPtr<IPwButton> button(result.refs[1].p);
  ASSERT_TRUE(button);
  DWORD normal = 0;
  button->GetCaptionColor(PwButton_Normal, &normal);
  // The style sets three caption colours in one setting, yet the single one from the element has
  // to survive it, so the two are matched by state and not by attribute name.
  EXPECT_EQ(normal, 0xFFFFFFFFu);

  // A style given after the build restyles: its settings replace the element's own.
  CComQIPtr<IPwStatic> text;
  {
    PwLayoutDesc d = Parse(R"(<layout name="M"><Frame name="M">
        <Static name="t" textColor="0xFF909091" font="Tahoma,15,500" style="Title"/></Frame></layout>)");
    PwBuildResult r;
    ASSERT_TRUE(CreatePwLayout(d, m_parent, &r));
    // The reference keeps the element usable after the description and the result go out of scope;
    // the tree itself stays attached to m_parent.
    text = r.refs[1].p;
  }
  ASSERT_TRUE(text);
  // The element's own size 15 and colour 0xFF909091 held against the style during the build. Set
  // now, the style gives 10.5 and 0xFFEEEEEE, so that protection ends with the build.
  EXPECT_EQ(text->SetStyle(L"Title"), S_OK);
  CComPtr<IPwFont> font;
  text->GetFont(&font);
  ASSERT_TRUE(font);
  double size = 0;
  font->GetFontSize(&size);
  EXPECT_EQ(size, 10.5);
  DWORD color = 0;
  text->GetTextColor(&color);
  EXPECT_EQ(color, 0xFFEEEEEEu);
}

TEST(ShippedStylesTest, TheStyleSheetParsesAndNamesTheStylesInUse) {
  // These tests run without the fixture, so they clear the singletons themselves. No sheet is
  // loaded by hand: after the reset, the lookups have to find the shipped one.
  CResources::Instance().Reset();
  CStyles::Instance().Reset();
  for (const wchar_t* name : {L"TextTitle", L"TextSubTitle", L"channel_scrollbar", L"channeltab_scrollbar",
                              L"LxRankNumText", L"filteroptionbutton", L"AttentionButton", L"sliderVertical"}) {
    EXPECT_TRUE(CStyles::Instance().IsKnown(name)) << lx::WideToUtf8(name);
  }
  // Checked after the lookups, so an error from loading the sheet for them shows up here.
  EXPECT_EQ(CStyles::Instance().LoadError(), "");
  EXPECT_TRUE(CStyles::Instance().UnknownNames().empty());
}

TEST(ShippedStylesTest, TheChosenSortButtonLooksUnlikeTheOther) {
  CResources::Instance().Reset();
  CStyles::Instance().Reset();
  // The settings of a style by attribute: numbers and pictures.
  auto settingsOf = [](const wchar_t* name) {
    // Values are appended per attribute, so an attribute given in several settings is compared as
    // a whole. An unknown style gives an empty map.
    std::map<std::string, std::pair<std::vector<LONG>, std::vector<std::wstring>>> m;
    if (const PwStyleDef* p = CStyles::Instance().Find(name))
      for (const PwSetting& st : p->settings) {
        auto& slot = m[st.strKey];
        slot.first.insert(slot.first.end(), st.nums.begin(), st.nums.end());
        slot.second.insert(slot.second.end(), st.texts.begin(), st.texts.end());
      }
    return m;
  };
  const std::pair<const wchar_t*, const wchar_t*> pairs[] = {{L"accountLatestButton", L"accountLatestButtonHover"},
                                                             {L"accountHotestButton", L"accountHotestButtonHover"}};
  for (const auto& [plain, chosen] : pairs) {
    SCOPED_TRACE(lx::WideToUtf8(chosen));
    ASSERT_TRUE(CStyles::Instance().IsKnown(plain));
    ASSERT_TRUE(CStyles::Instance().IsKnown(chosen));
    auto a = settingsOf(plain), b = settingsOf(chosen);
    // Indexing a map creates a missing entry, so if neither style had caption colours, two empty
    // entries would be equal and the check would fail, as it should.
    EXPECT_NE(a["captionColors"], b["captionColors"]);
    // Both give every state a plate, so a switch back replaces the chosen plate.
    EXPECT_EQ(a["images"].second.size(), 3u);
    EXPECT_EQ(b["images"].second.size(), 3u);
    // Sizes are checked first, so this cannot pass just because one of the styles lacks a picture.
    EXPECT_NE(a["images"].second, b["images"].second);
  }
  EXPECT_TRUE(CStyles::Instance().UnknownNames().empty());
}

// Adds a temporary resource root with one host layout file. "Box" is valid and has a stack panel
// that can be made to fail, while "Broken" has an anchor value that the tests expect to be
// refused.
class XtmlTest : public LayoutBuilderTest {
 protected:
  void SetUp() override {
    LayoutBuilderTest::SetUp();
    // The process id keeps test processes that run at the same time from sharing, and deleting,
    // one directory.
    m_root = fs::temp_directory_path() / ("lx_xtml_" + std::to_string(::getpid()));
    fs::create_directories(m_root / "lumenkit" / "xtml");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(m_root / "lumenkit" / "xtml" / "VideoStorePanel.xml")
        << "<layouts><layout name=\"Box\"><Frame name=\"Box\"><Button name=\"expandBtn\"/>"
           "<StackPanel name=\"gameStackPanel\"/></Frame></layout>"
        << "<layout name=\"Broken\"><Frame name=\"Broken\" anchor=\"NOWHERE\"/></layout></layouts>";
    // Has to come after the base class's SetUp, which resets the resources and would drop the root
    // again.
    CResources::Instance().SetRoot(m_root.string());
  }
  void TearDown() override {
    // The elements go first, then the root is reset, and only then is the directory removed, so
    // nothing refers to it any more when it disappears.
    LayoutBuilderTest::TearDown();
    CResources::Instance().Reset();
    fs::remove_all(m_root);
  }
  fs::path m_root;
};

TEST_F(XtmlTest, HostLayoutReferencesBuildUnderTheParent) {
  CComPtr<IPwElement> box;
  ASSERT_EQ(Util::Pw::RawCreatePwElementByXtml(L"@lumenkitxtml:VideoStorePanel.xml|Box", &box, m_parent, L"ctx", 0),
            S_OK);
  ASSERT_TRUE(box);
  EXPECT_EQ(NameOf(box), L"Box");
  CComPtr<IPwElement> parent, button;
  box->GetParent(&parent);
  EXPECT_EQ(parent.p, m_parent.p);
  EXPECT_EQ(box->FindChild(L"expandBtn", &button), S_OK);

  struct Case {
    const wchar_t* ref;
    HRESULT hr;
  };
  // A reference needs a file and a layout name with a bar between them: if either is missing the
  // answer is E_INVALIDARG. A well-formed reference whose file or layout is missing, or whose
  // layout does not parse or build, gives E_FAIL.
  const Case cases[] = {
      {L"@lumenkitxtml:VideoStorePanel.xml", E_INVALIDARG},
      {L"@lumenkitxtml:VideoStorePanel.xml|", E_INVALIDARG},
      {L"|Box", E_INVALIDARG},
      {L"@lumenkitxtml:Missing.xml|Box", E_FAIL},
      {L"@lumenkitxtml:VideoStorePanel.xml|Nope", E_FAIL},
      {L"@lumenkitxtml:VideoStorePanel.xml|Broken", E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.ref));
    CComPtr<IPwElement> out;
    EXPECT_EQ(Util::Pw::RawCreatePwElementByXtml(c.ref, &out, m_parent, nullptr, 0), c.hr);
    // No element is handed out on failure, so a caller may test the pointer as well as the result.
    EXPECT_FALSE(out);
  }
  // The reference itself is good here, so E_POINTER can come only from the missing output.
  EXPECT_EQ(Util::Pw::RawCreatePwElementByXtml(L"@lumenkitxtml:VideoStorePanel.xml|Box", nullptr, m_parent, nullptr, 0),
            E_POINTER);
}

TEST_F(XtmlTest, AHostLayoutThatFailsHalfwayLeavesNothingBehind) {
  // "Box" and its button are made before the stack panel fails, so there is a partial tree to
  // clear away.
  PwFailCreate(__uuidof(IPwStackPanel));
  CComPtr<IPwElement> box;
  EXPECT_EQ(Util::Pw::RawCreatePwElementByXtml(L"@lumenkitxtml:VideoStorePanel.xml|Box", &box, m_parent, nullptr, 0),
            E_FAIL);
  EXPECT_FALSE(box);
  LONG n = -1;
  m_parent->GetChildCount(&n);
  // CreatePwLayout leaves what it has built attached after a failure. This call has to remove it,
  // since the caller gets no pointer to clean up with.
  EXPECT_EQ(n, 0);
}

TEST(ShippedHostLayoutsTest, TheHostLayoutFilesBuildWithTheirNamedElements) {
  // Runs without the fixture, so the UI loop, the framework and the resources are brought to a
  // known state by hand.
  UiLoop::Instance().Reset(true);
  PwReset();
  CResources::Instance().Reset();
  struct Case {
    const wchar_t* ref;
    std::vector<const wchar_t*> names;
    std::vector<const wchar_t*> hidden;
  };
  const Case cases[] = {
      {L"platformxtml:MivoWnd.xml|HintDlg",
       {L"imgStatic", L"staticContent", L"static_frame", L"button1", L"button2", L"button3"},
       {L"imgStatic", L"button1", L"button2", L"button3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.ref));
    CComPtr<IPwElement> root;
    // Built without a parent, as a root of its own, which is why each case destroys it at the end.
    ASSERT_EQ(Util::Pw::RawCreatePwElementByXtml(c.ref, &root, nullptr, nullptr, 0), S_OK);
    for (const wchar_t* name : c.names) {
      CComPtr<IPwElement> e;
      EXPECT_EQ(root->FindChild(name, &e), S_OK) << lx::WideToUtf8(name);
    }
    for (const wchar_t* name : c.hidden) {
      CComPtr<IPwElement> e;
      root->FindChild(name, &e);
      // If the element is not found, the flag stays FALSE and the check below fails, so a missing
      // element is not taken for a hidden one.
      BOOL hidden = FALSE;
      if (e) e->GetHidden(&hidden);
      EXPECT_TRUE(hidden) << lx::WideToUtf8(name);
    }
    root->Destroy();
  }
  // Resources that could not be loaded are recorded and need not fail the build, so they are
  // checked once after the builds.
  EXPECT_TRUE(CResources::Instance().Failures().empty());
}

}  // namespace
