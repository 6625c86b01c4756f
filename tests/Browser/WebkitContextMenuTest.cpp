// The webkit frame's context menu: the items a right-click gets, the
// commands they run on the element, and the information sheets.
#include "Browser/WebkitContextMenu.h"

#include <gtest/gtest.h>

#include <memory>

#include "Browser/BrowserPageFixture.h"
#include "Browser/BrowserPropertySheet.h"
#include "Browser/LiveWindowFinder.h"
#include "Browser/WebkitBrowser.h"
#include "Browser/WebkitBrowserBridge.h"
#include "basalt/UiLoop.h"
#include "basalt/testing/AssertRecorder.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwScriptedWebEngine.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/Config.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"


namespace {

// Flattens a menu so that a table row can check it as a whole. Names are joined by single spaces,
// a separator becomes "|", and a disabled item gets "(off)" attached, so {0x20, 0x08} reads
// "Cut(off) Copy Paste(off) SelectAll(off)". Captions are left out and need their own checks.
std::wstring Line(const std::vector<ContextMenuItem>& items) {
  std::wstring out;
  for (const auto& i : items) {
    if (!out.empty()) out += L" ";
    out += i.IsSeparator() ? L"|" : i.name + (i.enabled ? L"" : L"(off)");
  }
  return out;
}

// The rows fix which menu wins when several bits are set. 0x30 holds the field bit 0x20 and the
// selection bit 0x10, and the field menu comes out. 0x0C holds picture 0x08 and link 0x04: with
// media state 0 the last item is ImageUrl, with state 1 it is LinkUrl. Flags alone are not enough,
// as a link or picture without an address adds no item.
TEST(WebkitContextMenuItems, OneMenuByWhatIsUnderTheMouse) {
  struct Case {
    const char* what;
    // Filled by position: type flags, edit flags, media state, link address, picture address, and
    // whether ShowDevTools is offered. The last one changes only the page menu; the field and
    // selection rows that set it look the same as without it.
    ContextMenuFacts facts;
    std::wstring items;
  } cases[] = {
      {"field, copy only", {0x20, 0x08, 0, L"", L"", true}, L"Cut(off) Copy Paste(off) SelectAll(off)"},
      {"field with every edit", {0x20, 0x5C, 0, L"", L"", false}, L"Cut Copy Paste SelectAll"},
      {"field with a selection is the field menu", {0x30, 0, 0, L"", L"", false},
       L"Cut(off) Copy(off) Paste(off) SelectAll(off)"},
      {"selection", {0x10, 0, 0, L"", L"", true}, L"Copy"},
      {"page", {0, 0, 0, L"", L"", false}, L"Reload | PageSource CleanCache | PageInfo"},
      {"page with tools", {0, 0, 0, L"", L"", true}, L"Reload | PageSource CleanCache ShowDevTools | PageInfo"},
      {"picture in a link", {0x0C, 0, 0, L"https://l.invalid/", L"https://p.invalid/a.png", false},
       L"Reload | PageSource CleanCache | PageInfo ImageUrl"},
      {"playing media in a link", {0x0C, 0, 1, L"https://l.invalid/", L"https://p.invalid/a.png", false},
       L"Reload | PageSource CleanCache | PageInfo LinkUrl"},
      {"picture without source", {0x08, 0, 0, L"", L"", false}, L"Reload | PageSource CleanCache | PageInfo"},
      {"blank link", {0x04, 0, 0, L"about:blank", L"", false}, L"Reload | PageSource CleanCache | PageInfo"},
      {"blank link in capitals", {0x04, 0, 0, L"About:Blank", L"", false},
       L"Reload | PageSource CleanCache | PageInfo LinkUrl"},
      {"link flag without address", {0x04, 0, 0, L"", L"", false}, L"Reload | PageSource CleanCache | PageInfo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Line(BuildContextMenuItems(c.facts)), c.items);
  }
  // No edit bit is set here, so all four items are disabled, yet they still carry their captions.
  const auto edit = BuildContextMenuItems({0x20, 0, 0, L"", L"", false});
  const std::wstring captions[] = {L"剪切", L"复制", L"粘贴", L"全部选择"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(edit[i].caption, captions[i]);
  // Picture, link and tools together give the longest page menu. The picture wins over the link,
  // so the link caption needs the separate check at the end.
  const auto page = BuildContextMenuItems({0x0C, 0, 0, L"l", L"p", true});
  std::wstring pageCaptions;
  for (const auto& i : page) pageCaptions += i.caption + L";";
  // A separator has an empty caption and adds a bare ";", which is why the groups are parted by
  // ";;".
  EXPECT_EQ(pageCaptions, L"重新载入;;查看网页源码;清空缓存;开发者工具;;查看网页信息;查看图片地址;");
  EXPECT_EQ(BuildContextMenuItems({0x04, 0, 0, L"l", L"", false}).back().caption, L"查看链接地址");
}

// The name is what follows the last slash, query included. Lower-case http and https get the long
// protocol name, while any other scheme in the table is upper-cased before " 协议", so "HTTPS:" in
// capitals gives "HTTPS 协议". An address without a scheme leaves nothing before the space. An
// extension is upper-cased too, zip giving "ZIP 文件", unless the address counts as an HTML
// document.
TEST(WebkitPropertyTexts, FieldsOfTheThreeSheets) {
  struct Case {
    std::wstring url;
    // Each entry is the number of a sheet field, "=", and its text. The link sheet test below
    // reads the same fields as text430 to text433.
    std::vector<std::wstring> texts;
  } links[] = {
      {L"http://www.example.com", {L"430=www.example.com", L"431=HyperText Transfer Protocol",
                                   L"432=Chrome HTML Document", L"433=http://www.example.com"}},
      {L"ftp://files.invalid/pub/a.zip", {L"430=a.zip", L"431=FTP 协议", L"432=ZIP 文件",
                                          L"433=ftp://files.invalid/pub/a.zip"}},
      {L"x", {L"430=x", L"431= 协议", L"432=文件", L"433=x"}},
      {L"", {L"430=", L"431= 协议", L"432=文件", L"433="}},
      {L"https://a.invalid/p/index.html?x", {L"430=index.html?x", L"431=HyperText Transfer Protocol",
                                             L"432=Chrome HTML Document", L"433=https://a.invalid/p/index.html?x"}},
      {L"HTTPS://a.invalid/x.HTM", {L"430=x.HTM", L"431=HTTPS 协议", L"432=HTM 文件", L"433=HTTPS://a.invalid/x.HTM"}},
      {L"mailto:someone@host.org", {L"430=mailto:someone@host.org", L"431=MAILTO 协议",
                                    L"432=Chrome HTML Document", L"433=mailto:someone@host.org"}},
  };
  for (const auto& c : links) {
    SCOPED_TRACE(lx::WideToUtf8(c.url));
    EXPECT_EQ(LinkPropertyTexts(c.url), c.texts);
  }
  // The query stays part of the extension: "a.png?v=2" gives "PNG?V=2 图像". The two dates are
  // passed in and come back unchanged as 425 and 426, so the result does not depend on the day of
  // the run.
  EXPECT_EQ(ImagePropertyTexts(L"https://p.invalid/img/a.png?v=2", L"2026/12/27", L"2026/12/28"),
            (std::vector<std::wstring>{L"420=a.png?v=2", L"421=HyperText Transfer Protocol", L"422=PNG?V=2 图像",
                                       L"423=https://p.invalid/img/a.png?v=2", L"425=2026/12/27",
                                       L"426=2026/12/28"}));
  // Without an extension the type is the bare word, with no space in front. Index 2 is field 422.
  EXPECT_EQ(ImagePropertyTexts(L"data", L"d", L"d")[2], L"422=图像");
  EXPECT_EQ(PagePropertyTexts(L"https://a.invalid/", L"2026/01/02", L"2026/01/03"),
            (std::vector<std::wstring>{L"405=属性", L"406=HyperText Transfer Protocol", L"407=Chrome HTML Document",
                                       L"408=未加密", L"409=https://a.invalid/", L"410=不可用", L"411=2026/01/02",
                                       L"412=2026/01/03"}));
}

// The frame wants a callback object. The interface's own method bodies are enough, since these
// tests look at the menu and the element and not at what the owner is told.
class MenuOwnerDouble : public IWebkitCallBack {};

// Holds one frame whose page has been committed. A test shows a menu with RightClick, reads it
// with Shown, clicks an item with Pick, and then asks ElementCommands what reached the web
// element.
class WebkitContextMenuTest : public lx::testing::BrowserPageFixture {
 protected:
  void SetUp() override {
    BrowserPageFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // frame would be built on a fixture that is not ready.
    if (HasFatalFailure()) return;
    lx::plat::ResetStatistic();
    m_browser = std::make_unique<CWebkitBrowser>(&m_owner);
    ASSERT_TRUE(m_browser->Attach(m_spPage, L"BrowserFrame"));
    ASSERT_EQ(1, m_browser->CreateWebkit());
    m_browser->OpenUrl(L"http://127.0.0.1:8080/web/page.html");
    // The engine is scripted, so the test commits the navigation itself. The open and this commit
    // are the two load checks that the reload test starts counting from.
    m_engine->Last()->Commit(L"http://127.0.0.1:8080/web/page.html");
  }
  // Lets the base fixture decide when the frame goes, rather than leaving it to the member's
  // destructor.
  void ReleaseBrowsers() override { m_browser.reset(); }
  // Hands the frame the record of a right-click directly, with no mouse message. The media state
  // is fixed at 0, so a playing picture is covered only by the table of items above.
  void RightClick(LONG typeFlags, LONG editFlags, const wchar_t* link, const wchar_t* source) {
    CComPtr<IRkData> data;
    ASSERT_TRUE(SUCCEEDED(Util::Data::CreateRkData(&data.p)));
    data->SetInt(L"typeFlags", typeFlags);
    data->SetInt(L"editStateFlags", editFlags);
    data->SetInt(L"mediaStateType", 0);
    data->SetString(L"linkUrl", link);
    data->SetString(L"sourceUrl", source);
    m_browser->OnPwEvent_OnContextMenu(data);
  }
  // The menu shown last (the one under the mouse), null when none is shown.
  static CComPtr<IPwMenuEx> ShownMenu() {
    const auto menus = lx::plat::PwTrackingMenus();
    return menus.empty() ? nullptr : menus.back();
  }
  // "name:caption" of every item shown, "-" for a separator.
  std::vector<std::wstring> Shown() {
    std::vector<std::wstring> out;
    CComPtr<IPwMenuEx> menu = ShownMenu();
    if (!menu) return out;
    LONG n = 0;
    menu->GetChildCount(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> item;
      menu->GetChildAt(i, &item.p);
      CComBSTR name, caption;
      item->GetName(&name.m_str);
      CComQIPtr<IPwButton>(item)->GetCaption(&caption.m_str);
      BOOL enabled = FALSE;
      item->GetEnabled(&enabled);
      // An item without a name counts as a separator. The length is tested first because an empty
      // BSTR may be a null pointer, which std::wstring must not be given.
      out.push_back(name.Length() ? std::wstring(name.m_str) + L":" + caption.m_str + (enabled ? L"" : L"(off)")
                                  : L"-");
    }
    return out;
  }
  // Clicks the named item of the menu shown last. A missing menu or item fails the test, but the
  // ASSERT returns only from this helper and the caller goes on.
  void Pick(const wchar_t* name) {
    CComPtr<IPwMenuEx> menu = ShownMenu();
    ASSERT_TRUE(menu);
    CComPtr<IPwElement> item;
    menu->FindChild(name, &item.p);
    ASSERT_TRUE(item);
    lx::testing::Click(item);
  }
  // Keeps only the calls a menu command could cause, in the order they were made. RunMenuCommand
  // and Navigate carry arguments and are matched by their beginning. Navigate is let through so
  // that a reload done by navigating would show up as a wrong entry.
  std::vector<std::wstring> ElementCommands() {
    std::vector<std::wstring> out;
    for (const auto& l : lx::plat::PwWebCalls(m_browser->GetWebkit()))
      if (l == L"Reload" || l == L"ClearCache" || l == L"ShowDevTools" || l.rfind(L"RunMenuCommand", 0) == 0 ||
          l.rfind(L"Navigate", 0) == 0)
        out.push_back(l);
    return out;
  }

  // Declared before the frame, which holds a pointer to it: members are destroyed in reverse
  // order, so the owner outlives the frame.
  MenuOwnerDouble m_owner;
  std::unique_ptr<CWebkitBrowser> m_browser;
};

TEST_F(WebkitContextMenuTest, RightClickShowsTheMenuAndItsPickRunsOnTheElement) {
  // Starts from a cursor other than the arrow, so the check after the click cannot pass by chance.
  SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(std::uintptr_t{32649})));
  RightClick(0x20, 0x08, L"", L"");
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW)) << "the menu shows over the arrow";
  EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"Cut:剪切(off)", L"Copy:复制", L"Paste:粘贴(off)",
                                                L"SelectAll:全部选择(off)"}));
  ShownMenu()->EndTrack();  // closed without a pick
  // Copy is picked from both the field menu and the selection menu and must end in the same call.
  // CleanCache has a call of its own instead of going through RunMenuCommand.
  struct Case {
    LONG typeFlags;
    const wchar_t* pick;
    std::wstring command;
  } cases[] = {
      {0x20, L"Copy", L"RunMenuCommand Copy"},
      {0x10, L"Copy", L"RunMenuCommand Copy"},
      {0, L"PageSource", L"RunMenuCommand PageSource"},
      {0, L"CleanCache", L"ClearCache"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.pick));
    RightClick(c.typeFlags, 0x08, L"", L"");
    // Cleared after the menu is up and before the pick, so the one call expected below is the
    // pick's.
    lx::plat::PwClearWebCalls(m_browser->GetWebkit());
    Pick(c.pick);
    EXPECT_EQ(ElementCommands(), std::vector<std::wstring>{c.command});
    EXPECT_TRUE(Shown().empty()) << "the menu closes with the pick";
  }
}

// The menu's reload is the element's own: no load report and no load
// check. The frame stands one check short of its load-count report (its open
// and its page's navigation complete were the first two checks of 101 at the
// smallest limit), so a check the reload made would send that report.
TEST_F(WebkitContextMenuTest, ReloadFromTheMenuSendsNoLoadReportAndCountsNoLoad) {
  lx::plat::SetConfigValue(1, L"AutoLog", L"WebkitLoadCountException", L"100");
  // Starts at 2 for the checks already made and adds 99 more: 2 + 99 = 101. The next check would
  // therefore report.
  for (int i = 2; i < 101; ++i) webkit_bridge::CheckLoadCountException(m_browser.get());
  RightClick(0, 0, L"", L"");
  const auto shown = Shown();
  // front() on an empty vector is undefined, so an empty menu has to stop the test here.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), L"Reload:重新载入");
  // Drops whatever was reported up to now, so the empty list after the pick speaks for the reload
  // alone.
  lx::plat::ClearStatisticReports();
  lx::plat::PwClearWebCalls(m_browser->GetWebkit());
  Pick(L"Reload");
  EXPECT_EQ(ElementCommands(), std::vector<std::wstring>{L"Reload"});
  EXPECT_TRUE(lx::plat::StatisticReports().empty());
  // The frame's own refresh counts its load, past the limit now, and reports it.
  m_browser->Refresh();
  const std::vector<std::wstring> lines = lx::testing::ReportLines();
  // Reports carry the address percent-encoded, ":" as %3A and "/" as %2F.
  const std::wstring url = L"http%3A%2F%2F127.0.0.1%3A8080%2Fweb%2Fpage.html";
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"5 int_1=0&cmd=282&url=" + url, L"5 int_1=0&cmd=295&url=" + url}));
}

TEST_F(WebkitContextMenuTest, NoRecordOrNoElementShowsNothing) {
  m_browser->OnPwEvent_OnContextMenu(nullptr);
  EXPECT_EQ(ShownMenu(), nullptr);
  // The frame object is still there to receive the event, but its element is gone.
  m_browser->Destroy();
  RightClick(0, 0, L"", L"");
  EXPECT_EQ(ShownMenu(), nullptr);
}

// The frame keeps nothing of the menu it showed: the menu is the
// framework's until it closes, and its pick comes back as the menu's
// event 102 naming the item, to the frame's menu listener.
TEST_F(WebkitContextMenuTest, APickComesBackAsTheMenusCommandEvent) {
  RightClick(0, 0, L"", L"");
  CComPtr<IPwMenuEx> menu = ShownMenu();
  ASSERT_TRUE(menu);
  CComQIPtr<IPwEventSupporter> events(menu);
  ASSERT_TRUE(events);
  LONG listeners = 0;
  events->GetEventListenerCount(102, &listeners);
  EXPECT_EQ(listeners, 1) << "the frame's listener hears the menu's event 102";
  // What the menu raises reaches the frame's command handler.
  struct Case {
    const wchar_t* name;
    std::vector<std::wstring> commands;
  } cases[] = {
      {L"CleanCache", {L"ClearCache"}},
      {L"PageSource", {L"RunMenuCommand PageSource"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    CComPtr<IRkData> data;
    ASSERT_TRUE(SUCCEEDED(Util::Data::CreateRkData(&data.p)));
    data->SetString(L"name", c.name);
    lx::plat::PwClearWebCalls(m_browser->GetWebkit());
    // Raising the event directly leaves the menu open, so both cases can use the same one.
    events->FireEvent(102, data);
    EXPECT_EQ(ElementCommands(), c.commands);
  }
  // The item's own click goes the same way, and closes the menu.
  lx::plat::PwClearWebCalls(m_browser->GetWebkit());
  // The test gives up its own references first, so that during the pick and the close the menu is
  // not kept alive by the test.
  menu.Release();
  events.Release();
  Pick(L"Reload");
  EXPECT_EQ(ElementCommands(), std::vector<std::wstring>{L"Reload"});
  EXPECT_EQ(ShownMenu(), nullptr);
  // A menu still shown when its frame goes hears nothing more.
  RightClick(0, 0, L"", L"");
  ASSERT_TRUE(ShownMenu());
  // The menu outlives the frame's Destroy. The pick must still close it, without calling into the
  // frame that was destroyed.
  m_browser->Destroy();
  Pick(L"Reload");
  EXPECT_EQ(ShownMenu(), nullptr);
}

// The command handler acts on event 102 with a record only, and matches the
// name exactly.
TEST_F(WebkitContextMenuTest, MenuCommandRunsOnlyForTheCommandEventWithARecord) {
  // A name without a call of its own is passed on as it stands, so "reload" in lower case becomes
  // "RunMenuCommand reload" and not a reload.
  struct Case {
    LONG eventId;
    const wchar_t* name;  // null: no record
    std::vector<std::wstring> commands;
  } cases[] = {
      {102, L"Reload", {L"Reload"}},
      {102, L"CleanCache", {L"ClearCache"}},
      {102, L"ShowDevTools", {L"ShowDevTools"}},
      {102, L"Copy", {L"RunMenuCommand Copy"}},
      {102, L"reload", {L"RunMenuCommand reload"}},
      {4099, L"Reload", {}},
      {0, L"CleanCache", {}},
      {102, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.eventId) + " " + (c.name ? lx::WideToUtf8(c.name) : "no record"));
    CComPtr<IRkData> data;
    if (c.name) {
      ASSERT_TRUE(SUCCEEDED(Util::Data::CreateRkData(&data.p)));
      data->SetString(L"name", c.name);
    }
    lx::plat::PwClearWebCalls(m_browser->GetWebkit());
    // The handler returns 0 whether or not it ran a command, so only the element's calls tell the
    // cases apart.
    EXPECT_EQ(m_browser->OnContextMenuCommand(c.eventId, nullptr, data), 0);
    EXPECT_EQ(ElementCommands(), c.commands);
  }
}

// A menu that cannot be made leaves the last menu's addresses as they were.
TEST_F(WebkitContextMenuTest, AMenuThatCannotBeMadeKeepsTheLastMenusLink) {
  RightClick(0x04, 0, L"ftp://files.invalid/pub/a.zip", L"");
  {
    // Catches the assertion raised by the failed creation, so it can be counted.
    lx::testing::AssertRecorder asserts;
    lx::plat::PwFailCreate(__uuidof(IPwMenuEx));
    RightClick(0x04, 0, L"http://other.invalid/b.htm", L"");
    lx::plat::PwResetCreateFailures();
    EXPECT_EQ(asserts.records.size(), 1u) << "the menu wrapper's own check";
  }
  std::wstring url;
  // Set up before the pick, because Pick does not return while the sheet is open. The callback
  // reads the sheet and then clicks ok, which lets Pick come back.
  lx::plat::UiLoop::Instance().AddTimer(200, [&] {
    CComPtr<IPwElement> sheet = lx::testing::FindLiveWindowWith(L"field433");
    ASSERT_TRUE(sheet);
    CComBSTR text;
    CComQIPtr<IPwStatic>(lx::testing::FindByPath(sheet, L"text433"))->GetText(&text.m_str);
    url = text.m_str ? text.m_str : L"";
    lx::testing::Click(lx::testing::FindByPath(sheet, L"ok"));
  });
  // The first menu is still the one shown, and its item must open the first link, not the one from
  // the failed right-click.
  Pick(L"LinkUrl");
  EXPECT_EQ(url, L"ftp://files.invalid/pub/a.zip");
}

TEST_F(WebkitContextMenuTest, LinkSheetShowsTheLinkOfTheLastMenu) {
  RightClick(0x04, 0, L"ftp://files.invalid/pub/a.zip", L"");
  std::vector<std::wstring> fields;
  auto& loop = lx::plat::UiLoop::Instance();
  loop.AddTimer(200, [&] {
    CComPtr<IPwElement> sheet = lx::testing::FindLiveWindowWith(L"field433");
    ASSERT_TRUE(sheet);
    for (const wchar_t* f : {L"text430", L"text431", L"text432", L"text433"}) {
      CComBSTR text;
      CComQIPtr<IPwStatic>(lx::testing::FindByPath(sheet, f))->GetText(&text.m_str);
      // An empty text may come back as a null BSTR, which must not be assigned to a std::wstring.
      fields.push_back(text.m_str ? text.m_str : L"");
    }
    lx::testing::Click(lx::testing::FindByPath(sheet, L"ok"));
  });
  // Taken before the pick, so the difference covers the whole life of the sheet: exactly the 200
  // of the timer that clicks ok.
  const auto start = loop.Now();
  Pick(L"LinkUrl");
  EXPECT_EQ(loop.Now() - start, 200) << "the sheet runs modally until its button";
  EXPECT_EQ(fields, (std::vector<std::wstring>{L"a.zip", L"FTP 协议", L"ZIP 文件", L"ftp://files.invalid/pub/a.zip"}));
}

}  // namespace
