// The page, picture and link information sheets as the user sees them:
// owner, modal run, the filled fields and the buttons that only close.
#include "Browser/BrowserPropertySheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Browser/ImagePropertyPage.h"
#include "Browser/LinkPropertyPage.h"
#include "Browser/PagePropertyPage.h"

#include "Browser/LiveWindowFinder.h"
#include "StoreTesting/GoldenFile.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "pw/Resources.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/OpenMivo.h"
#include "tallow/testing/PlatformFixture.h"
#include "basalt/RkTime.h"
#include "win/Windows.h"

namespace {

enum class Kind { Page, Image, Link };

// Callers dereference the result without a check, so a new Kind needs its own case here; the null
// return is reached only by a value outside the enum.
std::unique_ptr<CBrowserPropertyPage> MakePage(Kind kind, const std::wstring& url) {
  switch (kind) {
    case Kind::Page:
      return std::make_unique<CPagePropertyPage>(url);
    case Kind::Image:
      return std::make_unique<CImagePropertyPage>(url);
    case Kind::Link:
      return std::make_unique<CLinkPropertyPage>(url);
  }
  return nullptr;
}

// Sets the run's clock to noon of that day.
void SetToday(int y, int m, int d) {
  // The clock is frozen: the lambda holds its own copy of noon, so every read gives the same
  // second however long the run lasts, and the copy stays valid after this function returns.
  const std::int64_t noon = CRkTime(y, m, d, 12, 0, 0).GetTime();
  lx::plat::SetRkTimeClock([noon] { return noon; });
}

// What the test saw of the sheet while its modal run went on.
struct SheetSeen {
  // Stays false when the timer finds no modal popup. The other fields then hold only their
  // defaults, which is why tests look at this one first.
  bool shown = false;
  bool pageFocused = false;
  std::string dump;
  HWND owner = nullptr;
  std::wstring title;
  // Stays -1 when ShowBrowserPropertySheet returns false, so it tells a sheet that never ran from
  // one that closed at once (0).
  std::int64_t closedAfter = -1;  // loop time the run took
};

// Shows the sheet and inspects it from inside its own modal run. ShowBrowserPropertySheet does not
// return until the sheet closes, so the timer has to be queued first; it fires within the modal
// loop, records what it sees and then closes the sheet, which lets the call return. closeWith is
// the path of the button to click, or "close" to close the window itself.
SheetSeen RunSheet(CBrowserPropertyPage& page, const wchar_t* closeWith = L"ok") {
  SheetSeen seen;
  auto& loop = lx::plat::UiLoop::Instance();
  loop.AddTimer(100, [&] {
    CComPtr<IPwElement> sheet = lx::plat::PwModalPopup();
    if (!sheet) return;
    seen.shown = true;
    // Sizes and positions go into the dump, so layout has to be settled before the tree is written
    // out.
    lx::plat::PwLayoutNow();
    lx::testing::PwDumpOptions options;
    options.bText = true;
    options.bPicture = true;
    seen.dump = lx::testing::DumpTreeUtf8(sheet, options);
    // A page that was never built has a null element; the query then yields an empty pointer and
    // pageFocused stays false.
    CComQIPtr<IPwControl> shownPage(page.GetElement());
    BOOL focused = FALSE;
    if (shownPage && SUCCEEDED(shownPage->GetFocused(&focused))) seen.pageFocused = focused != FALSE;
    if (CComQIPtr<IPwWindow> window(sheet); window) {
      window->GetOwnerWindow(&seen.owner);
      HWND native = nullptr;
      window->GetNativeWindow(&native);
      wchar_t title[64] = {};
      GetWindowTextW(native, title, 64);
      seen.title = title;
      // No button is clicked in this case: the window is closed directly, and the return skips the
      // click below.
      if (std::wstring(closeWith) == L"close") {
        LONG result = 0;
        window->Close(&result);
        return;
      }
    }
    lx::testing::Click(lx::testing::FindByPath(sheet, closeWith));
  });
  // Read just after the timer is queued, so a sheet that closes on the timer's click gives exactly
  // the timer's delay: 100.
  const auto start = loop.Now();
  if (ShowBrowserPropertySheet(page)) seen.closedAfter = loop.Now() - start;
  return seen;
}

// Keeps ownership of the page until the run is over, since the sheet and the timer both use it by
// reference.
SheetSeen RunSheet(Kind kind, const std::wstring& url, const wchar_t* closeWith = L"ok") {
  const auto page = MakePage(kind, url);
  return RunSheet(*page, closeWith);
}

class BrowserPropertySheetTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // A fixed date keeps the date fields in the golden dumps the same from one day to the next. It
    // follows the base SetUp so that the platform is in place first.
    SetToday(2026, 1, 2);
  }
};

// Every field of each sheet as shown: a long name runs sideways past its
// field, the address wraps inside its own.
TEST_F(BrowserPropertySheetTest, EachSheetShowsItsFieldsAsTheUserSeesThem) {
  struct Case {
    Kind kind;
    std::wstring url;
    const char* golden;
    const wchar_t* page;
  } cases[] = {
      {Kind::Page, L"https://pages.lumenfold.test/a/long/path/that/runs/past/the/edge/of/its/field/index.html?from=m",
       "BrowserPageSheetShown.golden.txt", L"PagePropertyPage"},
      {Kind::Image, L"https://p.invalid/img/a-poster-with-a-rather-long-file-name-that-runs-on.png?v=2",
       "BrowserImageSheetShown.golden.txt", L"ImagePropertyPage"},
      {Kind::Link, L"ftp://files.invalid/pub/a-rather-long-file-name-that-runs-past-the-edge-of-its-field.zip",
       "BrowserLinkSheetShown.golden.txt", L"LinkPropertyPage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    const SheetSeen seen = RunSheet(c.kind, c.url);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, L"属性");
    // Equal to the delay of RunSheet's timer: an earlier return would mean the call did not wait
    // for the button, a later one that the click did not end the run.
    EXPECT_EQ(seen.closedAfter, 100) << "the sheet runs modally until its button";
    EXPECT_TRUE(seen.pageFocused) << "the filled page takes the focus";
    lx::testing::ExpectGoldenFile(seen.dump, std::string(LX_SOURCE_DIR) + "/tests/Browser/" + c.golden,
                                  {L"BrowserPropertySheet", c.page});
  }
}

TEST_F(BrowserPropertySheetTest, FieldsAreWholeTextsThatScrollSidewaysOrWrap) {
  const std::wstring url = L"ftp://files.invalid/pub/a-rather-long-file-name-that-runs-past-the-edge-of-its-field.zip";
  SIZE name{}, nameView{}, address{}, addressView{};
  std::wstring nameText, addressText;
  lx::plat::UiLoop::Instance().AddTimer(50, [&] {
    CComPtr<IPwElement> sheet = lx::plat::PwModalPopup();
    ASSERT_TRUE(sheet);
    lx::plat::PwLayoutNow();
    lx::testing::FindByPath(sheet, L"text430")->GetSize(&name);
    lx::testing::FindByPath(sheet, L"field430")->GetSize(&nameView);
    lx::testing::FindByPath(sheet, L"text433")->GetSize(&address);
    lx::testing::FindByPath(sheet, L"field433")->GetSize(&addressView);
    CComQIPtr<IPwScrollView> view(lx::testing::FindByPath(sheet, L"field430"));
    ASSERT_TRUE(view);
    // Far past the end on purpose, so the position read back is the clamped maximum: the text's
    // width less the field's. A text 300 wide in a field of 200 would stop at 100.
    ASSERT_TRUE(SUCCEEDED(view->SetScrollPos(10000, 0)));
    POINT pos{};
    view->GetScrollPos(&pos);
    EXPECT_EQ(pos.x, name.cx - nameView.cx) << "the name scrolls sideways to its end";
    lx::testing::Click(lx::testing::FindByPath(sheet, L"cancel"));
  });
  CLinkPropertyPage page(url);
  ASSERT_TRUE(ShowBrowserPropertySheet(page));
  EXPECT_GT(name.cx, nameView.cx);
  // Wrapping shows as a text exactly as wide as its field but taller than a single line, where the
  // name above is wider than its field.
  EXPECT_EQ(address.cx, addressView.cx);
  EXPECT_GT(address.cy, lx::plat::PwMeasureText(L"x", 9, 0, 1).cy) << "the address wraps onto more lines";
}

TEST_F(BrowserPropertySheetTest, OwnedByTheMainDialogAndEveryButtonOnlyCloses) {
  for (const wchar_t* closeWith : {L"ok", L"cancel", L"close"}) {
    SCOPED_TRACE(lx::WideToUtf8(closeWith));
    // Counted before the run and compared with "at most" afterwards, so only a window left behind
    // fails the check.
    const auto windowsBefore = lx::plat::LiveWindows().size();
    const SheetSeen seen = RunSheet(Kind::Image, L"https://p.invalid/a.png", closeWith);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.owner, m_hMainDialog);
    EXPECT_EQ(seen.closedAfter, 100);
    EXPECT_EQ(lx::plat::PwModalPopup(), nullptr);
    // Closing by any of the three ways must not send a command to the client.
    EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
    EXPECT_LE(lx::plat::LiveWindows().size(), windowsBefore) << "the sheet's window is gone";
  }
}

// Every sheet shows the same web-page icon at its own size.
TEST_F(BrowserPropertySheetTest, TheIconIsAFortyEightPixelPicture) {
  const lx::plat::PictureInfo icon = lx::plat::CResources::Instance().Lookup(L"@lumenkitres:Browser\\icon_web_page.svg");
  EXPECT_TRUE(icon.bFound);
  EXPECT_EQ(icon.cx, 48);
  EXPECT_EQ(icon.cy, 48);
}

TEST_F(BrowserPropertySheetTest, AnEmptyAddressOpensNoSheet) {
  for (Kind kind : {Kind::Page, Kind::Image, Kind::Link}) {
    // ShowBrowserPropertySheet returns false without a modal run, so the timer has no chance to
    // fire during the call and both fields keep their defaults.
    const SheetSeen seen = RunSheet(kind, L"");
    EXPECT_FALSE(seen.shown);
    EXPECT_EQ(seen.closedAfter, -1);
  }
}

TEST_F(BrowserPropertySheetTest, TodayIsTheDateOfTheRunsClock) {
  struct Case {
    int y, m, d;
    // Month and day are padded to two digits: 2026, 1, 2 gives 2026/01/02, while 10 and 12 stay as
    // they are.
    std::wstring text;
  } cases[] = {{2026, 1, 2, L"2026/01/02"}, {1999, 12, 31, L"1999/12/31"}, {2030, 10, 9, L"2030/10/09"}};
  for (const auto& c : cases) {
    SetToday(c.y, c.m, c.d);
    EXPECT_EQ(PropertySheetToday(), c.text);
  }
}

// The creation and the modification field each read the clock: a sheet
// opened a second before midnight may show the next day in the second.
TEST_F(BrowserPropertySheetTest, EachDateFieldReadsTheClockItself) {
  std::int64_t now = CRkTime(2026, 12, 31, 23, 59, 59).GetTime();
  // Each read moves the clock on by one second: the first gives 23:59:59 on 31 December 2026, the
  // second midnight on 1 January 2027. The expected dates hold only if the creation field reads
  // first, the modification field second, and nothing reads the clock before them.
  lx::plat::SetRkTimeClock([&now] { return now++; });
  CPagePropertyPage page(L"https://a.invalid/");
  std::wstring created, modified;
  lx::plat::UiLoop::Instance().AddTimer(50, [&] {
    CComPtr<IPwElement> sheet = lx::plat::PwModalPopup();
    ASSERT_TRUE(sheet);
    CComBSTR text;
    CComQIPtr<IPwStatic>(lx::testing::FindByPath(sheet, L"text411"))->GetText(&text.m_str);
    created = text.m_str;
    // GetText writes a new string straight over the raw pointer, so the first one has to be freed
    // here or it would leak.
    text.Empty();
    CComQIPtr<IPwStatic>(lx::testing::FindByPath(sheet, L"text412"))->GetText(&text.m_str);
    modified = text.m_str;
    lx::testing::Click(lx::testing::FindByPath(sheet, L"ok"));
  });
  ASSERT_TRUE(ShowBrowserPropertySheet(page));
  EXPECT_EQ(created, L"2026/12/31");
  EXPECT_EQ(modified, L"2027/01/01");
}

// A page that cannot be made leaves the sheet: it still runs, with no page
// and no tab, until its button.
class UnbuildablePage : public CBrowserPropertyPage {
 public:
  // The address must not be empty, or no sheet would open and the failed page would never be
  // tried.
  UnbuildablePage() : CBrowserPropertyPage(L"https://a.invalid/") {}
  LRESULT OnInitDialog() override {
    // Counted so the test can show that a page without an element is never initialised.
    ++m_nInits;
    return 0;
  }
  int m_nInits = 0;

 protected:
  // With no layout there is nothing to build the page's element from, so GetElement stays null.
  std::shared_ptr<lx_meta::pw::UIElement> _MakeLayout() const override { return nullptr; }
};

TEST_F(BrowserPropertySheetTest, APageThatCannotBeMadeLeavesTheSheetRunningWithoutIt) {
  UnbuildablePage page;
  const SheetSeen seen = RunSheet(page);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.closedAfter, 100);
  EXPECT_EQ(page.m_nInits, 0);
  EXPECT_EQ(page.GetElement(), nullptr);
  EXPECT_EQ(seen.dump.find("PropertyPage"), std::string::npos) << seen.dump;
  // The line break straight after the size shows that the tab carries no text, although the dump
  // was asked to include texts.
  EXPECT_NE(seen.dump.find("Static \"tab\" 10,34 60x20\n"), std::string::npos) << "no tab title\n" << seen.dump;
}

// Without the host's dialogs the sheet is owned by the active window.
class BrowserPropertySheetNoHostTest : public lx::plat::testing::PlatformFixture {
 protected:
  // Leaves out the main dialog that would otherwise own the sheet, which forces the choice of the
  // active window.
  BrowserPropertySheetNoHostTest() : PlatformFixture(HostDialogs::kNone) {}
};

TEST_F(BrowserPropertySheetNoHostTest, OwnedByTheActiveWindow) {
  lx::plat::WindowParams params;
  params.title = L"other";
  params.rect = RECT{0, 0, 400, 300};
  params.visible = true;
  const HWND active = lx::plat::CreateHostWindow(params);
  SetForegroundWindow(active);
  // Checked before the sheet opens, as the owner comparison below proves nothing unless this
  // window really is the active one.
  ASSERT_EQ(GetActiveWindow(), active);
  const SheetSeen seen = RunSheet(Kind::Link, L"https://a.invalid/x.html");
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.owner, active);
}

}  // namespace
