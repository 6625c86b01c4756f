// The hint dialog: style flags choose the icon, the buttons and the default
// button; the modal run ends by a button (its number), Escape or the window's
// close (2), on virtual time; each button is labelled for the host's reports.
#include "Dialogs/HintDlg.h"

#include "Browser/BrowserSystemHelpers.h"

#include <gtest/gtest.h>

#include "basalt/testing/AssertRecorder.h"

#include <functional>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "ledger/PopupWindows.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/ElementReporter.h"
#include "tallow/testing/ClientServices.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/FileMapping.h"

namespace {

// The reporter is published under this made-up process id, which differs from the one the pop-up
// tests use.
constexpr DWORD kTestProcessId = 4160016;

using lx::testing::AssertRecord;
using lx::testing::AssertRecorder;

// Gives an empty string for a frame without text, for an element that is no frame and for null
// alike. A test that expects empty text must therefore check separately that the element exists.
std::wstring TextOf(IPwElement* p) {
  CComQIPtr<IPwFrame> spFrame(p);
  CComBSTR bstr;
  if (spFrame) spFrame->GetText(&bstr);
  return bstr.m_str ? std::wstring(bstr) : std::wstring();
}

// The element must not be null. If the call leaves the flag untouched, the element counts as
// shown.
bool IsHidden(IPwElement* p) {
  BOOL b = FALSE;
  p->GetHidden(&b);
  return b != FALSE;
}

// Turns the reports recorded for one element into text lines, keeping their order, so a test can
// compare the whole sequence at once.
std::vector<std::wstring> ReportLines(IPwElement* p) {
  std::vector<std::wstring> out;
  for (const auto& r : lx::plat::ElementReportsFor(p)) out.push_back(r.Line());
  return out;
}

// Sets up the host's side for a dialog: its windows, one of which becomes the owner, and a
// published reporter. The tests build their own dialogs on top and use RunModal to act inside the
// blocking modal loop.
class HintDlgTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    m_hOwner = lx::plat::CreateHostDialogs();
    // The host publishes its reporter for this process before the plug-in asks.
    lx::plat::SetCurrentProcessIdOverride(kTestProcessId);
    lx::plat::PublishHostElementReporter();
    // Starts the test with an empty record, so the lists compared later hold nothing from the
    // set-up.
    lx::plat::ClearElementReports();
  }
  void TearDown() override {
    // Runs what a closed dialog may still have posted while the platform it needs is standing.
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    PlatformFixture::TearDown();
  }

  // Searches below the dialog's root element, so it is meant for a dialog whose window is still
  // open; after a run GetElement() is null.
  static CComPtr<IPwElement> Find(CHintDlg& dlg, const wchar_t* name) {
    return lx::testing::FindByPath(dlg.GetElement(), name);
  }

  // Runs the dialog; act runs 200 ms into the run.
  static LONG RunModal(CHintDlg& dlg, std::function<void()> act) {
    auto& loop = lx::plat::UiLoop::Instance();
    loop.AddTimer(200, std::move(act));
    const auto start = loop.Now();
    LONG result = dlg.DoModal();
    // Time is virtual, so this is exact: the dialog ends in the same moment as the action, with no
    // delay of its own.
    EXPECT_EQ(200, loop.Now() - start);
    return result;
  }

  // Host window returned by CreateHostDialogs and passed as the owner of the dialogs.
  HWND m_hOwner = nullptr;
};

TEST_F(HintDlgTest, StyleFlagsChooseIconButtonsDefaultAndTheNumberReturned) {
  struct Case {
    UINT style;
    const wchar_t* icon;  // nullptr: the icon stays hidden
    const wchar_t* texts[3];  // nullptr: that button stays hidden
    const wchar_t* defaultButton;
    const wchar_t* press;
    LONG expected;
  };
  // Buttons fill the places from the right: one uses button3, two use button2 and button3. A
  // default bit counts placed buttons, not names, so 0x2000201 asks for the second of two, which
  // is button3. The number returned follows the label and not the place: button3 gives 2 as 取消, 1
  // as 确定 and 7 as 忽略.
  const Case cases[] = {
      {0x201, L"sysres:msgbox\\warning.svg", {nullptr, L"确定", L"取消"}, L"button2", L"button3", 2},
      {0x1002, L"sysres:msgbox\\question2.svg", {L"是", L"否", L"取消"}, L"button1", L"button2", 5},
      {0x100, nullptr, {nullptr, nullptr, L"确定"}, L"button3", L"button3", 1},
      {0x2000201, L"sysres:msgbox\\warning.svg", {nullptr, L"确定", L"取消"}, L"button3", L"button2", 1},
      {0x2004, L"sysres:msgbox\\succeedNew.svg", {L"终止", L"重试", L"忽略"}, L"button1", L"button3", 7},
      {0x4004008, L"sysres:msgbox\\info.svg", {L"取消", L"重试", L"继续"}, L"button3", L"button3", 8},
      {0x408, L"sysres:msgbox\\info.svg", {nullptr, L"重试", L"取消"}, L"button2", L"button2", 3},
      // The first bit of each group wins.
      {0x803, L"sysres:msgbox\\warning.svg", {nullptr, L"是", L"否"}, L"button2", L"button3", 5},
      {0x300, nullptr, {nullptr, nullptr, L"确定"}, L"button3", L"button3", 1},
      {0x3000800, nullptr, {nullptr, L"是", L"否"}, L"button2", L"button2", 4},
      // A default bit past the placed buttons leaves no default.
      {0x4000200, nullptr, {nullptr, L"确定", L"取消"}, nullptr, L"button2", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    CHintDlg dlg(m_hOwner, L"检测到您在海外访问，是否要切换到海外模式", L"提示", c.style);
    dlg.InitDialog(0);
    ASSERT_NE(nullptr, dlg.GetElement());
    EXPECT_EQ(L"提示", TextOf(dlg.GetElement()));
    EXPECT_EQ(L"检测到您在海外访问，是否要切换到海外模式", TextOf(Find(dlg, L"staticContent")));
    CComPtr<IPwElement> spIcon = Find(dlg, L"imgStatic");
    // An icon pointer of null in the table doubles as the expectation that the picture is hidden.
    EXPECT_EQ(c.icon == nullptr, IsHidden(spIcon));
    if (c.icon) {
      CComBSTR bstrIcon;
      CComQIPtr<IPwFrame>(spIcon)->GetImage(&bstrIcon);
      EXPECT_STREQ(c.icon, bstrIcon);
    }
    const wchar_t* names[3] = {L"button1", L"button2", L"button3"};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(lx::WideToUtf8(names[i]));
      CComPtr<IPwElement> spButton = Find(dlg, names[i]);
      EXPECT_EQ(c.texts[i] == nullptr, IsHidden(spButton));
      if (c.texts[i]) { EXPECT_EQ(c.texts[i], TextOf(spButton)); }
      CComBSTR bstrStyle;
      spButton->GetStyle(&bstrStyle);
      const bool bDefault = c.defaultButton && std::wstring(c.defaultButton) == names[i];
      // A missing style string is read as empty, which is what the buttons other than the default
      // are expected to have.
      EXPECT_EQ(bDefault ? L"buttonYesNew" : L"", std::wstring(bstrStyle.m_str ? bstrStyle.m_str : L""));
      // Each button has a face: the default one orange, the others grey.
      CComPtr<IUnknown> spFace;
      spButton->GetBackground(&spFace);
      CComQIPtr<IPwColorBrush> spBrush(spFace);
      ASSERT_TRUE(spBrush);
      // Starts from a value that matches neither expected colour, so a read that sets nothing
      // fails the test.
      DWORD argb = 0;
      spBrush->GetColor(&argb);
      EXPECT_EQ(bDefault ? 0xFFFF5C38u : 0xFF45454Fu, argb);
      BOOL bFocused = FALSE;
      CComQIPtr<IPwControl>(spButton)->GetFocused(&bFocused);
      // The default button has the focus before the modal run starts. With a default bit past the
      // placed buttons, none of the three has it.
      EXPECT_EQ(bDefault, bFocused != FALSE);
    }
    // Looked up before the run and held by the pointer, because the run ends with the dialog's
    // tree gone.
    CComPtr<IPwElement> spPress = Find(dlg, c.press);
    EXPECT_EQ(c.expected, RunModal(dlg, [&] { lx::testing::Click(spPress); }));
    // The process-wide modal state must be taken back when the run ends, or later code would still
    // believe a dialog is open.
    EXPECT_FALSE(business::IsInModalWindow());
    EXPECT_EQ(nullptr, dlg.GetElement()) << "the dialog closed its window";
  }
}

// Leaving without a choice has one result, 2, even where no cancel button exists. On Yes/No the
// refusing button would return 5, so a caller can tell a No from a closed window.
TEST_F(HintDlgTest, EscapeAndTheWindowsOwnCloseReturnTwoWhateverTheButtons) {
  struct Case {
    const char* what;
    UINT style;
    std::function<void(CHintDlg&)> act;
  };
  // The actions take the dialog as a parameter because the table is built before any dialog
  // exists. Escape is sent to the text as well as to a button, so the key has to work from either
  // element.
  const Case cases[] = {
      {"escape on Yes/No/Cancel", 0x1002,
       [](CHintDlg& d) { lx::testing::Key(Find(d, L"staticContent"), PwKey_Escape); }},
      {"escape on OK", 0x100, [](CHintDlg& d) { lx::testing::Key(Find(d, L"button3"), PwKey_Escape); }},
      {"escape without buttons", 0x1, [](CHintDlg& d) { lx::testing::Key(Find(d, L"staticContent"), PwKey_Escape); }},
      {"close without buttons", 0, [](CHintDlg& d) { d.Close(); }},
      {"close on Yes/No", 0x800, [](CHintDlg& d) { d.Close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A null caption is accepted here, as is a null message further down.
    CHintDlg dlg(m_hOwner, L"text", nullptr, c.style);
    dlg.InitDialog(0);
    EXPECT_EQ(2, RunModal(dlg, [&] { c.act(dlg); }));
    EXPECT_EQ(nullptr, dlg.GetElement()) << "the dialog closed its window";
  }
  // No button bits: no button is placed at all.
  CHintDlg dlg(m_hOwner, nullptr, nullptr, 0);
  // InitDialog has not been called on this dialog, so the hidden state already comes from its
  // construction.
  for (const wchar_t* name : {L"button1", L"button2", L"button3"}) EXPECT_TRUE(IsHidden(Find(dlg, name)));
  EXPECT_EQ(L"", TextOf(Find(dlg, L"staticContent")));
}

TEST_F(HintDlgTest, WithoutAnIconTheWindowIsSixtyNarrowerAndPresetZeroSetsTheMargins) {
  struct Case {
    UINT style;
    LONG expectedWidth;
  };
  // The full width is 400, and 400 - 60 = 340 remains when the icon's room is dropped. The style
  // 0x80 keeps the full width as well, although none of the four icon bits 1, 2, 4 and 8 is set.
  const Case cases[] = {{0x100, 340}, {0x101, 400}, {0x1000, 340}, {0x80, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    CHintDlg dlg(m_hOwner, L"text", nullptr, c.style);
    dlg.InitDialog(0);
    // Sizes are only settled by a layout pass, so it has to run before they are read.
    lx::plat::PwLayoutNow();
    EXPECT_EQ(c.expectedWidth, dlg.GetSize().cx);
    EXPECT_EQ(180, dlg.GetSize().cy);
    RECT rc{};
    Find(dlg, L"staticContent")->GetMargin(&rc);
    // RECT order is left, top, right, bottom: the message keeps 50 at its left and 20 below.
    const RECT expected{50, 0, 0, 20};
    EXPECT_TRUE(EqualRect(&rc, &expected));
    Find(dlg, L"imgStatic")->GetMargin(&rc);
    EXPECT_EQ(-180, rc.left);
    EXPECT_EQ(20, rc.bottom);
  }
}

TEST_F(HintDlgTest, WithoutAnIconBothSizeValuesAreWrittenBackSixtyNarrower) {
  struct Case {
    UINT style;
    SIZE pairBefore;
    SIZE pairAfter;
  };
  // The subtraction has no floor: a width of 0 becomes 0 - 60 = -60. The second value is left as
  // it was, and with an icon bit, as in 0x101, so is the first.
  const Case cases[] = {
      {0x100, {400, 180}, {340, 180}},
      // A value the window does not use is written back all the same.
      {0x100, {0, 0}, {-60, 0}},
      {0x101, {400, 180}, {400, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pairBefore.cx);
    CHintDlg dlg(m_hOwner, L"text", nullptr, c.style);
    // The pair has to be set between construction and InitDialog, since InitDialog reads it and
    // writes it back.
    dlg.GetElement()->SetSizePair(c.pairBefore.cx, c.pairBefore.cy);
    // Uses preset 1, where the other tests use 0.
    dlg.InitDialog(1);
    SIZE pair{};
    dlg.GetElement()->GetSizePair(&pair);
    EXPECT_EQ(c.pairAfter.cx, pair.cx);
    EXPECT_EQ(c.pairAfter.cy, pair.cy);
  }
}

TEST_F(HintDlgTest, EachButtonIsLabelledForTheHostsReports) {
  // Style 0x200 places 确定 on button2 and 取消 on button3, and leaves button1 unplaced. The labels
  // are read without InitDialog, so construction alone must have made them.
  CHintDlg dlg(m_hOwner, L"text", nullptr, 0x200);
  EXPECT_EQ((std::vector<std::wstring>{L"SetPage page_dialog"}), ReportLines(dlg.GetElement()));
  const std::vector<std::wstring> ok = {L"SetElementId dialog_btn", L"SetElementMode 3", L"SetElementRootMode 2",
                                        L"SetElementParam pgid=page_dialog", L"SetElementParam title=确定"};
  // A placed button is labelled in two passes, so its five lines are expected twice in a row.
  std::vector<std::wstring> twice = ok;
  twice.insert(twice.end(), ok.begin(), ok.end());
  // Placed, then once more with the rest: every button, placed or not.
  EXPECT_EQ(twice, ReportLines(Find(dlg, L"button2")));
  // An unplaced button goes through the common pass alone: its lines come once, and the title is
  // empty because it has no text.
  EXPECT_EQ((std::vector<std::wstring>{L"SetElementId dialog_btn", L"SetElementMode 3", L"SetElementRootMode 2",
                                       L"SetElementParam pgid=page_dialog", L"SetElementParam title="}),
            ReportLines(Find(dlg, L"button1")));
  // Without the host's reporter nothing is reported and nothing fails.
  lx::plat::SetHostElementReporterAttached(false);
  // Cleared after detaching, so any report found below could only come from the second dialog.
  lx::plat::ClearElementReports();
  CHintDlg quiet(m_hOwner, L"text", nullptr, 0x200);
  EXPECT_TRUE(lx::plat::ElementReports().empty());
  // The dialog has to work without reports as well: the click on 确定 still returns 1.
  EXPECT_EQ(1, RunModal(quiet, [&] { lx::testing::Click(Find(quiet, L"button2")); }));
}

TEST_F(HintDlgTest, AButtonWithoutItsNumberAssertsAndTheResultStaysTwo) {
  CHintDlg dlg(m_hOwner, L"text", nullptr, 0x200);
  CComPtr<IPwElement> spOk = Find(dlg, L"button2");
  // The button's number is kept in its properties. Removing them leaves the click handler without
  // a result to return, while the click itself still arrives.
  spOk->SetProperties(nullptr);
  // Must exist before the run so that it catches the assert raised by the click.
  AssertRecorder asserts;
  // The click still ends the dialog, and the result is the same 2 as for a closed window.
  EXPECT_EQ(2, RunModal(dlg, [&] { lx::testing::Click(spOk); }));
  EXPECT_EQ((std::vector<AssertRecord>{{L"false", L"Include/HintDlg", 179}}), asserts.records);
}

TEST_F(HintDlgTest, TheDialogLeavesNothingBehind) {
  // The counts are taken after SetUp, so the host's own elements and windows are part of the
  // baseline.
  const long nLive = lx::plat::PwLiveElementCount();
  const std::size_t nWindows = lx::plat::LiveWindows().size();
  {
    CHintDlg dlg(m_hOwner, L"text", L"caption", 0x1002);
    dlg.InitDialog(0);
    EXPECT_EQ(5, RunModal(dlg, [&] { lx::testing::Click(Find(dlg, L"button2")); }));
  }
  {
    // This dialog is never run, so its destructor alone has to release the window that the
    // constructor built.
    CHintDlg never(m_hOwner, L"text", L"caption", 0x1002);
  }
  // Any clean-up posted by the two dialogs has to run before the counts are compared.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(nLive, lx::plat::PwLiveElementCount());
  EXPECT_EQ(nWindows, lx::plat::LiveWindows().size());
}

// The window's own settings: the first off, then the centring on the owner on.
TEST_F(HintDlgTest, TheWindowIsSetToStandInTheMiddleOfItsOwnerWhenBuilt) {
  // Neither InitDialog nor a run follows, so the values read below are the ones set by the
  // constructor.
  CHintDlg dlg(m_hOwner, L"text", L"caption", 0x201);
  ASSERT_NE(nullptr, dlg.GetElement());
  struct Case {
    LONG nSlot;
    LONG nExpected;
  };
  const Case cases[] = {{PwSlot::WindowFlag301, 0}, {PwSlot::WindowCentreOnOwner, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nSlot);
    PwSlotValue v;
    EXPECT_EQ(S_OK, dlg.GetElement()->GetSlot(c.nSlot, &v));
    // The kind is checked along with the value, because nValue is meaningful for an integer slot.
    EXPECT_EQ(PwSlotValue::Int, v.kind);
    EXPECT_EQ(c.nExpected, v.nValue);
  }
}


TEST_F(HintDlgTest, TheRunningDialogStandsInTheMiddleOfTheMainWindow) {
  struct Case {
    const char* what;
    RECT mainRect;
    bool ownerIsChild;  // a panel window inside the main window owns it
  };
  // The second row moves the centre to ((200 + 1200) / 2, (100 + 900) / 2) = (700, 500), so the
  // 400x180 dialog must cover 500 to 900 across and 410 to 590 down. In the last row the owner is
  // a panel whose own centre is not the main window's (680, 430), which shows that the dialog
  // looks past its direct owner.
  const Case cases[] = {
      {"main window at the origin", {0, 0, 1280, 800}, false},
      {"main window moved and resized", {200, 100, 1200, 900}, false},
      {"owner is a panel inside the main window", {40, 30, 1320, 830}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RECT& m = c.mainRect;
    ::MoveWindow(m_hOwner, m.left, m.top, m.right - m.left, m.bottom - m.top, TRUE);
    HWND hOwner = m_hOwner;
    if (c.ownerIsChild) {
      lx::plat::WindowParams p;
      p.parent = m_hOwner;
      p.rect = RECT{0, 60, 900, 700};
      p.visible = true;
      hOwner = lx::plat::CreateHostWindow(p);
    }
    CHintDlg dlg(hOwner, L"检测到您在海外访问，是否要切换到海外模式", L"米沃影音", 0x201);
    dlg.InitDialog(0);
    RECT shown{};
    // The rectangle is taken inside the run, since the window takes its place when it is shown and
    // no longer exists once DoModal has returned.
    RunModal(dlg, [&] {
      HWND hDlg = nullptr;
      CComQIPtr<IPwWindow> spWnd(dlg.GetElement());
      ASSERT_TRUE(spWnd);
      spWnd->GetNativeWindow(&hDlg);
      ASSERT_TRUE(::GetWindowRect(hDlg, &shown));
      dlg.Close();
    });
    // Style 0x201 has an icon, so the full width of 400 applies.
    EXPECT_EQ(400, shown.right - shown.left);
    EXPECT_EQ(180, shown.bottom - shown.top);
    EXPECT_EQ((m.left + m.right) / 2, (shown.left + shown.right) / 2);
    EXPECT_EQ((m.top + m.bottom) / 2, (shown.top + shown.bottom) / 2);
    if (c.ownerIsChild) ::DestroyWindow(hOwner);
  }
}

// The callers compare these rectangles with one another, so they should all belong to elements of
// the same dialog. The element must not be null, and a layout pass has to come first.
RECT WindowRectOf(IPwElement* p) {
  RECT rc{};
  p->GetWindowRect(&rc);
  return rc;
}

// The caption is the window's title and shows at the dialog's top, above the
// message and inside the window, with or without the icon's room; without a
// caption that place stays empty.
TEST_F(HintDlgTest, TheCaptionShowsAtTheTopAboveTheMessage) {
  struct Case {
    const wchar_t* caption;
    UINT style;
  };
  for (const Case& c : {Case{L"米沃影音", 0x201}, Case{L"米沃影音", 0x100}, Case{nullptr, 0x201}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.style << (c.caption ? " with a caption" : " without"));
    CHintDlg dlg(m_hOwner, L"检测到您在海外访问，是否要切换到海外模式", c.caption, c.style);
    dlg.InitDialog(0);
    CComPtr<IPwElement> spCaption = Find(dlg, L"caption");
    // Needed before the text is compared: TextOf also gives an empty string for null, so the case
    // without a caption would otherwise pass with the element missing.
    ASSERT_TRUE(spCaption);
    EXPECT_EQ(c.caption ? std::wstring(c.caption) : std::wstring(), TextOf(spCaption));
    EXPECT_FALSE(IsHidden(spCaption));
    // Without a caption only the empty text and the visible element are checked; the position is
    // left alone.
    if (!c.caption) continue;
    lx::plat::PwLayoutNow();
    const RECT wnd = WindowRectOf(dlg.GetElement());
    const RECT cap = WindowRectOf(spCaption);
    const RECT text = WindowRectOf(Find(dlg, L"staticContent"));
    EXPECT_GT(cap.right - cap.left, 0);
    EXPECT_GT(cap.bottom - cap.top, 0);
    EXPECT_GE(cap.left, wnd.left);
    EXPECT_GE(cap.top, wnd.top);
    EXPECT_LE(cap.right, wnd.right);
    EXPECT_LE(cap.bottom, text.top) << "the caption stands above the message";
  }
}

// The chosen icon shows inside the window, left of the message and level
// with it, for each icon the style flags can choose.
TEST_F(HintDlgTest, TheIconStandsInsideTheWindowLeftOfTheMessage) {
  // One style for each icon bit, 1, 2, 4 and 8, each with a different set of buttons, so the place
  // of the icon must not depend on the buttons.
  for (UINT style : {0x201u, 0x1002u, 0x2004u, 0x408u}) {
    SCOPED_TRACE(testing::Message() << std::hex << style);
    CHintDlg dlg(m_hOwner, L"检测到您在海外访问，是否要切换到海外模式", L"米沃影音", style);
    dlg.InitDialog(0);
    lx::plat::PwLayoutNow();
    CComPtr<IPwElement> spIcon = Find(dlg, L"imgStatic");
    ASSERT_TRUE(spIcon);
    EXPECT_FALSE(IsHidden(spIcon));
    const RECT wnd = WindowRectOf(dlg.GetElement());
    const RECT icon = WindowRectOf(spIcon);
    const RECT text = WindowRectOf(Find(dlg, L"staticContent"));
    EXPECT_GT(icon.right - icon.left, 0);
    EXPECT_GE(icon.left, wnd.left);
    EXPECT_GE(icon.top, wnd.top);
    EXPECT_LE(icon.bottom, wnd.bottom);
    EXPECT_LE(icon.right, text.left) << "the icon stands left of the message";
    // Halving whole numbers can lose a pixel on each side, so the two middles may differ by up to
    // 2.
    EXPECT_NEAR((icon.top + icon.bottom) / 2, (text.top + text.bottom) / 2, 2);
  }
}

// A page's icon name, through the style table, gives the box its sign.
TEST_F(HintDlgTest, AScriptsIconNameShowsItsSign) {
  struct Case {
    const wchar_t* name;
    const wchar_t* icon;
  };
  // The picture's file name does not always follow the word: "error" shows info.svg and
  // "information" shows succeedNew.svg. Names are matched with their case, so "Error" is unknown
  // and gets the same picture as "information".
  const Case cases[] = {
      {L"information", L"sysres:msgbox\\succeedNew.svg"},
      {L"question", L"sysres:msgbox\\question2.svg"},
      {L"warning", L"sysres:msgbox\\warning.svg"},
      {L"error", L"sysres:msgbox\\info.svg"},
      {L"Error", L"sysres:msgbox\\succeedNew.svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    // Icon and button styles sit in separate groups of bits, so the two table results can be
    // joined with OR.
    CHintDlg dlg(m_hOwner, L"text", L"title", GetHintDlgIconStyle(c.name) | GetHintDlgButtonStyle(L"OK"));
    dlg.InitDialog(0);
    CComPtr<IPwElement> spIcon = Find(dlg, L"imgStatic");
    ASSERT_NE(nullptr, spIcon);
    EXPECT_FALSE(IsHidden(spIcon));
    CComBSTR bstrIcon;
    CComQIPtr<IPwFrame>(spIcon)->GetImage(&bstrIcon);
    EXPECT_STREQ(c.icon, bstrIcon);
  }
}

}  // namespace
