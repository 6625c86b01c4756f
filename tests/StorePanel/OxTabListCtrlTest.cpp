/*
 * Runs COxTabListCtrl against a small script page written to a temporary bundle folder, and checks
 * the traffic between the two in both directions. On the way in, a test calls displayChannels on
 * the page's navigation object; the list then publishes its channel records and reports to a
 * recording callback. On the way out, selections, topics and login events become calls that the
 * page appends to its own array, which tests read back as text. Publication can run on a worker,
 * so tests let the loops go idle before they read results. SetUp builds the panel and its parent,
 * while Bring makes the list later, because some tests need to make their own or to change
 * settings first.
 */
#include "StorePanel/OxTabListCtrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChannelData/ChannelDataLookups.h"
#include "StorePanel/UIVideoStorePanel.h"
#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "dromel/GlobalData.h"
#include "dromel/TaskPool.h"
#include "keylo/LoginService.h"
#include "ledger/Business.h"
#include "ledger/NativePage.h"
#include "mivobase/MivoBase.h"
#include "oxbase/OxzOrbix.h"
#include "pw/Pw.h"
#include "scrivo/LogSink.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/PortingAppBusiness.h"
#include "tallow/testing/PlatformFixture.h"
#include "vantor/ObserverService.h"

using lx::plat::UiLoop;

namespace {

// The page records every call the tab list makes into it; tests drive it
// through the navigation object as the page's own clicks would.
constexpr const char* kTestPage = R"JS(
var nav = null;
var calls = [];
function onRegisterJavascriptInterface(n) { nav = n; calls.push(['onRegisterJavascriptInterface', typeof n.addObserver]); }
function nativeReady() { calls.push(['nativeReady', typeof nav.displayChannels]); }
function selectAtIndex(i) { calls.push(['selectAtIndex', i]); }
function reload() { calls.push(['reload']); }
function updateManageState(b) { calls.push(['updateManageState', b]); }
function updateUserManagedChannels(a) {
  var ids = [];
  for (var i = 0; i < a.length; ++i) ids.push(a[i].channelEName);
  calls.push(['updateUserManagedChannels', ids]);
}
function onLoginApp() { calls.push(['onLoginApp', arguments.length]); }
function onEvent(t, p, f) { calls.push(['onEvent', t, p, f]); }
function ch(e, params, more) {
  var c = { channelName: 'N' + e, channelEName: e, channelId: 'id_' + e, extendParams: params || {} };
  for (var k in more) c[k] = more[k];
  return c;
}
)JS";

// One reported tab click. The texts are held as own copies, because the callback receives
// references that need not outlive the call.
struct Click {
  int index;
  std::wstring sub, ext1, ext2;
};

class CTabListCallBackRecorder : public ITabListCtrlCallBack {
 public:
  void OnTabListItemClick(int nIndex, CString& strSub, CString& strExt1, CString& strExt2) override {
    clicks.push_back({nIndex, strSub.GetString(), strExt1.GetString(), strExt2.GetString()});
  }
  void OnTabListLoaded(int nArg) override {
    loaded.push_back(nArg);
    // The argument is recorded before the hook runs, so a hook that calls back into the list
    // already finds this load noted.
    if (onLoaded) onLoaded();
  }

  // Optional hook, run inside the load callback. It lets a test read the published records, or
  // select a tab, while the update is still on the stack.
  std::function<void()> onLoaded;
  std::vector<Click> clicks;
  std::vector<int> loaded;
};

// "id:iType,..." of a list record's items in order.
std::string Dump(IRkData* list) {
  // A missing record gives "<null>" and an existing but empty one gives "", so a comparison tells
  // the two apart.
  if (!list) return "<null>";
  std::string out;
  for (int i = 0; i < list->GetChildCount(); ++i) {
    CComPtr<IRkData> item;
    list->GetChildAt(i, &item);
    CComBSTR id, name, params;
    item->GetString(L"strID", &id);
    item->GetString(L"strName", &name);
    item->GetString(L"strParam", &params);
    // Both -1 values, here and as the default passed to GetInt, make an absent key look different
    // from a stored 0.
    int type = -1, offline = -1;
    item->GetInt(L"iType", &type, -1);
    item->GetInt(L"#IsPageNeedOffLine", &offline, -1);
    // The printed order is id, iType, name, parameters, offline mark, key count. The key count
    // also reveals a difference in keys that are not printed here.
    out += lx::WideToUtf8(id.m_str ? id.m_str : L"") + ":" + std::to_string(type) + ":" +
           lx::WideToUtf8(name.m_str ? name.m_str : L"") + ":" + lx::WideToUtf8(params.m_str ? params.m_str : L"") +
           ":" + std::to_string(offline) + ":" + std::to_string(item->GetKeyCount()) + ";";
  }
  return out;
}

// Only the ids, for order checks.
std::string Ids(IRkData* list) {
  if (!list) return "<null>";
  std::string out;
  for (int i = 0; i < list->GetChildCount(); ++i) {
    CComPtr<IRkData> item;
    list->GetChildAt(i, &item);
    CComBSTR id;
    item->GetString(L"strID", &id);
    // The comma depends on out already holding text: "tv" first gives "tv", then "movie" gives
    // "tv,movie", with no comma at either end.
    out += (out.empty() ? "" : ",") + lx::WideToUtf8(id.m_str ? id.m_str : L"");
  }
  return out;
}

// The result comes back as JSON text: a number as 2, a boolean as true, a string with its quotes.
// With no page open the result is an empty string.
std::string PageRun(const std::string& script) { return lx::plat::OxRunScript(script); }

class OxTabListCtrlTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Tests that run TearDown and SetUp again inside one body need a fresh recorder here, or
    // loads, clicks and the hook of the earlier round would carry over.
    m_callBack = CTabListCallBackRecorder();
    // The filter asks about the 4K player once per process: none here.
    lx::plat::Set4KPlayerEnabled(false);
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    m_root = std::filesystem::temp_directory_path() / ("oxtablist-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_root / "503" / "index");
    // The unnamed stream is closed at the end of this statement, so the page is complete on disk
    // before the bundle root points to it.
    std::ofstream(m_root / "503" / "index" / "index.js") << kTestPage;
    // This has to precede the creation of a list, which loads its page from this root.
    lx::plat::SetOxBundleRoot(m_root.wstring());

    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_parent), S_OK);
    m_parent->Create(nullptr, nullptr);
    m_parent->SetSize(1280, 800);
    m_layout = lx_meta::pw::MakeUIElement<ui::UIVideoStorePanel>();
    ASSERT_EQ(m_layout->Create(m_parent), 1);
  }
  void TearDown() override {
    // The list goes first, while its layout and parent still exist. The idle wait then lets queued
    // work finish before the layout and the parent are taken down.
    m_list.reset();
    lx::plat::WaitAllIdle();
    m_layout.reset();
    m_parent->Destroy();
    m_parent.Release();
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that can't be deleted does not
    // stop the rest of the teardown.
    std::filesystem::remove_all(m_root, ec);
    PlatformFixture::TearDown();
  }

  // The list as the panel makes it, with its page loaded and ready.
  void Bring(bool bTestPage = true) {
    m_list = std::make_shared<COxTabListCtrl>();
    m_list->Create(m_layout->Get(ui::UIVideoStorePanel::videoPanel), &m_callBack);
    // The page is loaded by queued work; before this wait there is no point in counting pages or
    // calls.
    lx::plat::WaitAllIdle();
    ASSERT_EQ(lx::plat::OxOpenPageCount(), 1u);
    // Two calls, the interface registration and nativeReady, mean that the page has finished its
    // start. The check reads the test page's own calls array, so a test with another page passes
    // false.
    if (bTestPage) { ASSERT_EQ(PageRun("calls.length"), "2") << PageRun("calls"); }
  }
  // Both arguments are script source, not data: "[ch('tv')]" runs the page's ch helper and "null"
  // passes a real null. The wait makes an asynchronous update finish before the return, so a test
  // that wants two updates under way calls PageRun directly.
  void Send(const std::string& displayed, const std::string& all) {
    PageRun("nav.displayChannels(" + displayed + ", " + all + ")");
    lx::plat::WaitAllIdle();
  }
  std::string Calls() { return PageRun("calls"); }
  void ClearCalls() { PageRun("calls = []"); }
  // The key comes before the section here, while SetConfigValue takes the section first. Swapping
  // the arguments compiles without complaint and sets a different value.
  void SetFlag(const wchar_t* key, const wchar_t* section, const wchar_t* value) {
    lx::plat::SetConfigValue(0, section, key, value);
  }
  // Dereferences m_list, so Bring must have run and the list must not have been reset.
  ITabListCtrl& List() { return *m_list; }

  std::filesystem::path m_root;
  CComPtr<IPwElement> m_parent;
  std::shared_ptr<ui::UIVideoStorePanel> m_layout;
  CTabListCallBackRecorder m_callBack;
  std::shared_ptr<COxTabListCtrl> m_list;
};

TEST_F(OxTabListCtrlTest, PageIsLoadedIntoTheListFrameAndGetsItsInterface) {
  Bring();
  EXPECT_EQ(Calls(), R"([["onRegisterJavascriptInterface","function"],["nativeReady","function"]])");
  // Starting from TRUE proves that GetHidden really wrote FALSE.
  BOOL hidden = TRUE;
  m_layout->Get(ui::UIVideoStorePanel::OxChannelList)->GetHidden(&hidden);
  EXPECT_FALSE(hidden);
  CComPtr<IPwElement> frame;
  EXPECT_EQ(m_layout->Get(ui::UIVideoStorePanel::OxChannelList)->FindChild(L"OxChannelListFrame", &frame), S_OK);
  EXPECT_EQ(PageRun("typeof nav.selectAtIndex + typeof nav.openAllChannel + typeof nav.isUserManagedChannels"),
            "\"functionfunctionfunction\"");

  // Before any list: no tabs, and selecting by id finds nothing.
  CString sub, a, b;
  EXPECT_EQ(List().GetItemCount(), 0);
  EXPECT_EQ(List().GetItemKind(0), 0);
  // The last argument forces the selection. Forced, the unknown id is looked up and fails;
  // unforced, with no tab marked as selected, the call returns 0 without reporting the unknown id.
  EXPECT_EQ(List().SelectItemByID(L"tv", sub, a, b, TRUE), E_FAIL);
  EXPECT_EQ(List().SelectItemByID(L"tv", sub, a, b, FALSE), 0) << "nothing shows as selected yet";
  List().SetListHidden(TRUE);
  m_layout->Get(ui::UIVideoStorePanel::OxChannelList)->GetHidden(&hidden);
  EXPECT_TRUE(hidden);
}

TEST_F(OxTabListCtrlTest, CreateWithoutTheFrameOrArgumentsLoadsNoPage) {
  CComPtr<IPwElement> bare;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &bare), S_OK);
  bare->Create(nullptr, nullptr);
  auto list = std::make_shared<COxTabListCtrl>();
  // The three calls in turn lack the list's frame, the parent element and the callback. A single
  // list takes them all, so a refused Create must leave it fit for another call.
  list->Create(bare, &m_callBack);
  list->Create(nullptr, &m_callBack);
  list->Create(m_layout->Get(ui::UIVideoStorePanel::videoPanel), nullptr);
  lx::plat::WaitAllIdle();
  EXPECT_EQ(lx::plat::OxOpenPageCount(), 0u);
  // A list without a page must accept these calls too; the test passes when both simply return.
  list->Reload();
  list->SetCurItemSelected(TRUE);
  bare->Destroy();
}

TEST_F(OxTabListCtrlTest, DisplayChannelsArgumentRules) {
  Bring();
  struct Case {
    const char* name;
    // Chooses the source of the tabs: with "0" they come from the displayed list, with "1" from
    // the list of all channels.
    const wchar_t* remanndFlag;
    std::string displayed, all;
    // An empty vector means that no callback came at all. In these cases the value is 1 when the
    // second argument was an array and 0 when it was null.
    std::vector<int> loaded;  // what the panel hears
    int tabs;
    std::string allIds;  // the "AllChannel" record
  };
  // The cases share one list and depend on their order. The third passes null for the whole list
  // and still expects three tabs, because those of the second case stay in place.
  const Case cases[] = {
      {"first argument no array: nothing", L"1", "{}", "[ch('tv')]", {}, 0, ""},
      {"two lists", L"1", "[ch('tv')]", "[ch('tv'), ch('movie'), ch('variety')]", {1}, 3, "tv,movie,variety"},
      {"no all list keeps the old one", L"1", "[]", "null", {0}, 3, "tv,movie,variety"},
      {"elements that are no objects are dropped", L"1", "[]", "[1, 'x', null, ch('live')]", {1}, 1, "live"},
      {"user-managed tabs", L"0", "[ch('tv'), ch('movie')]", "[ch('tv'), ch('movie'), ch('game')]", {1}, 2,
       "tv,movie,game"},
      {"iType 5 text joins the user list, the number does not", L"0", "[ch('tv')]",
       "[ch('tv'), ch('p5', {iType: '5'}), ch('n5', {iType: 5})]", {1}, 2, "tv,p5,n5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetFlag(L"RemanndFlag", L"ChannelMgr", c.remanndFlag);
    // Cleared per case, since the comparison is with the callbacks of this one update.
    m_callBack.loaded.clear();
    Send(c.displayed, c.all);
    EXPECT_EQ(m_callBack.loaded, c.loaded);
    EXPECT_EQ(List().GetItemCount(), c.tabs);
    // For the first case the expected text is "" and not "<null>": the record exists from the
    // start and is merely empty.
    EXPECT_EQ(Ids(GetGlobalDataList(L"AllChannel")), c.allIds);
  }
  CString id;
  // The lines from here on use the state the last case left behind, with tv at index 0 and p5 at
  // index 1.
  List().GetItemID(1, id);
  EXPECT_EQ(id, L"p5") << "the iType 5 channel is at the end of the user list";
  EXPECT_EQ(PageRun("nav.isUserManagedChannels()"), "true");
  // The answer changes without a new list being sent, so the flag is read when the page asks and
  // not remembered from the last update.
  SetFlag(L"RemanndFlag", L"ChannelMgr", L"1");
  EXPECT_EQ(PageRun("nav.isUserManagedChannels()"), "false");
}

// The panel reselects its tab from inside the update that the page's call started.
TEST_F(OxTabListCtrlTest, PanelReselectsFromInsideTheUpdate) {
  Bring();
  // A value that no expected outcome has, so a hook that never ran can't pass for a successful
  // selection.
  long result = -1;
  m_callBack.onLoaded = [&] {
    CString sub, a, b;
    result = List().SelectItemByID(L"movie", sub, a, b, TRUE);
  };
  ClearCalls();
  Send("[]", "[ch('tv'), ch('movie')]");
  // Success here needs the new tabs to be in place before the callback runs; otherwise "movie"
  // would not be found.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Calls(), R"([["selectAtIndex",1]])");
  ASSERT_EQ(m_callBack.clicks.size(), 1u);
  EXPECT_EQ(m_callBack.clicks[0].index, 1);
}

TEST_F(OxTabListCtrlTest, ChannelRecordFieldsAndLookups) {
  Bring();
  SetFlag(L"RemanndFlag", L"ChannelMgr", L"0");
  // The user list holds one tv, while the whole list is tv, web, tv. The two tv entries carry
  // different parameters, which lets the lookups below show which entry answered.
  Send("[ch('tv')]",
       "[ch('tv', {a: '1'}, {isTop: 'yes', jumpUrl: 7}),"
       " ch('web', {needunvip: '1'}, {jumpUrl: 'https://w.example/', isTop: true, contentType: '游戏'}),"
       " ch('tv', {b: '2'})]");
  // The tabs are the user list; lookups answer from all channels.
  EXPECT_EQ(List().GetItemCount(), 1);
  EXPECT_EQ(List().GetItemKind(0), 2);
  EXPECT_EQ(List().GetExtendParam(L"web", L"needunvip"), L"1");
  EXPECT_EQ(List().GetExtendParam(L"tv", L"b"), L"2") << "the search goes past a tv without the key";
  EXPECT_EQ(List().GetExtendParam(L"tv", L"zz"), L"");
  EXPECT_EQ(List().GetExtendParamByChannelId(L"id_tv", L"b"), L"2");
  // One entry, not two: the parameters of the two tv channels are not merged.
  EXPECT_EQ(List().GetExtendParams(L"tv").size(), 1u);
  // The index counts in the list of all channels, where web is number 1. Among the tabs, which
  // hold just tv, 1 would be out of range.
  EXPECT_EQ(List().GetJumpUrl(1), L"https://w.example/");
  EXPECT_EQ(List().GetJumpUrl(0), L"") << "a jump address that is no text is ignored";
  // Index 3 is one past the last of the three channels, so it probes the upper bound, and -1 the
  // lower one.
  EXPECT_EQ(List().GetJumpUrl(3), L"");
  EXPECT_EQ(List().GetJumpUrl(-1), L"");
  EXPECT_EQ(List().GetChannelIdByKey(L"web"), L"id_web");
  // The web channel, whose jumpUrl is text, gives 4. The tv channel, whose jumpUrl is a number,
  // gives 2, and an unknown id gives 0.
  EXPECT_EQ(List().GetChannelPageType(L"id_web"), 4);
  EXPECT_EQ(List().GetChannelPageType(L"id_tv"), 2);
  EXPECT_EQ(List().GetChannelPageType(L"id_none"), 0);
  EXPECT_EQ(List().GetChannelNameByKey(L"web"), L"Nweb");
  EXPECT_EQ(List().GetChannelNameByKey(L"none"), L"");

  // The written items: isTop as text is false, the duplicate tv is left out.
  CComPtr<IRkData> all = GetGlobalDataList(L"AllChannel");
  EXPECT_EQ(Ids(all), "tv,web");
  CComPtr<IRkData> tv, web;
  // FALSE asks for a lookup alone, so the check does not create the record it is looking for.
  all->GetChild(L"tv", FALSE, &tv);
  all->GetChild(L"web", FALSE, &web);
  int type = -1;
  tv->GetInt(L"iChannelType", &type);
  EXPECT_EQ(type, 2);
  web->GetInt(L"iChannelType", &type);
  EXPECT_EQ(type, 0);
  CComBSTR label;
  web->GetString(L"strChannelLabel", &label);
  EXPECT_EQ(label, L"游戏");
}

TEST_F(OxTabListCtrlTest, SelectAtIndexSendsTheEncodedOpenChannelCommand) {
  Bring();
  Send("[]",
       "[ch('tv', {tq_preview: 'p 1&x=2'}), ch('movie', {tq_preview_datakey: 'k#1'}),"
       " ch('a&b', {tq_preview: 'v', tq_preview_datakey: 'd'})]");
  struct Case {
    std::string arg;
    std::vector<std::wstring> commands;
  };
  // Ids and values are percent-encoded, so "p 1&x=2" travels as "p%201%26x%3D2" and its & and =
  // can't be taken for another parameter. A parameter the channel lacks is left out entirely. The
  // rejected arguments cover both bounds, a text, NaN, a number too large for an int and a call
  // without an argument.
  const Case cases[] = {
      {"0", {L"mivo://openchannel/tab=tv&tq_preview=p%201%26x%3D2&active=0"}},
      {"1", {L"mivo://openchannel/tab=movie&tq_preview_datakey=k%231&active=0"}},
      {"2", {L"mivo://openchannel/tab=a%26b&tq_preview=v&tq_preview_datakey=d&active=0"}},
      {"-1", {}},
      {"3", {}},
      {"'1'", {}},
      {"NaN", {}},
      {"1e12", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    // Commands pile up across calls; without this, a case that expects none would see those of the
    // case before.
    lx::plat::ClearOpenMivoCommands();
    PageRun("nav.selectAtIndex(" + c.arg + ")");
    EXPECT_EQ(lx::plat::OpenMivoCommands(), c.commands);
  }
  EXPECT_TRUE(m_callBack.clicks.empty()) << "the page's choice goes to the host, not to the panel";
}

TEST_F(OxTabListCtrlTest, SelectionOperationsAndThePageSelectionMark) {
  Bring();
  Send("[]", "[ch('tv'), ch('movie'), ch('variety')]");
  // Drops the two start-up calls, so the final comparison lists just the selections made below.
  ClearCalls();
  CString sub = L"sub", a = L"a", b = L"b";
  EXPECT_EQ(List().SelectItemByID(L"movie", sub, a, b, TRUE), 0);
  ASSERT_EQ(m_callBack.clicks.size(), 1u);
  EXPECT_EQ(m_callBack.clicks[0].index, 1);
  EXPECT_EQ(m_callBack.clicks[0].sub, L"") << "the sub-channel text is not passed on";
  EXPECT_EQ(m_callBack.clicks[0].ext1, L"a");
  EXPECT_EQ(m_callBack.clicks[0].ext2, L"b");
  // Ids are compared with regard to case, so "MOVIE" is unknown although "movie" is a tab.
  EXPECT_EQ(List().SelectItemByID(L"MOVIE", sub, a, b, TRUE), E_FAIL);
  EXPECT_EQ(List().SelectItemByID(L"variety", sub, a, b, FALSE), 0);
  EXPECT_EQ(m_callBack.clicks.size(), 2u) << "a tab shows as selected, so an unforced selection goes on";

  // Any index is taken as it is: the page is told and so is the panel.
  const int outside[] = {-1, 3};
  for (int nIndex : outside) {
    SCOPED_TRACE(nIndex);
    EXPECT_EQ(List().SelectItem(nIndex, sub, a, b), 0);
    EXPECT_EQ(m_callBack.clicks.back().index, nIndex);
  }
  EXPECT_EQ(m_callBack.clicks.size(), 4u);
  // Brings the current tab back to a real one, index 2, after the two indexes outside the list.
  EXPECT_EQ(List().SelectItemByID(L"variety", sub, a, b, TRUE), 0);

  // Hiding the mark reaches the page as index -2, while the tab itself is remembered: the next
  // call with TRUE sends 2 again.
  List().SetCurItemSelected(FALSE);
  EXPECT_EQ(List().SelectItemByID(L"tv", sub, a, b, FALSE), 0);
  EXPECT_EQ(m_callBack.clicks.size(), 5u) << "hidden mark: an unforced selection does nothing";
  List().SetCurItemSelected(TRUE);
  PageRun("nav.openAllChannel()");
  EXPECT_EQ(lx::plat::OpenMivoCommands().back(), L"mivo://openchannel/tab=channelMgrCenter");
  // Between openAllChannel and the reload the page hears one index, -1. The earlier tab 2 is
  // therefore not marked again once all channels were opened.
  List().SetCurItemSelected(TRUE);
  List().Reload();
  EXPECT_EQ(Calls(),
            R"([["selectAtIndex",1],["selectAtIndex",2],["selectAtIndex",-1],["selectAtIndex",3],)"
            R"(["selectAtIndex",2],["selectAtIndex",-2],["selectAtIndex",2],)"
            R"(["selectAtIndex",-1],["reload"]])");
}

// Publication runs the same on the UI thread and through a worker.
TEST_F(OxTabListCtrlTest, PublicationSyncAndAsyncWriteTheSameRecords) {
  std::vector<std::string> results;
  for (const wchar_t* async : {L"0", L"1"}) {
    SCOPED_TRACE(lx::WideToUtf8(async));
    // The framework has already run SetUp once. Doing both steps by hand gives each mode a fresh
    // set of records, so the second can't pass on what the first wrote.
    TearDown();
    SetUp();
    SetFlag(L"NaviUseAsyncUpdate", L"Business", async);
    SetFlag(L"RemanndFlag", L"ChannelMgr", L"0");
    // The host data knows a channel of its own (iType 5) and an old one.
    lx::plat::SetChannelAttribute(L"hostonly", L"strID", L"hostonly");
    CComPtr<IRkData> data = GetChannelListData();
    CComPtr<IRkData> hostOnly, old;
    data->GetChild(L"hostonly", FALSE, &hostOnly);
    // This value 5 is what lets "hostonly" survive the merge below; "old", with 2, disappears.
    hostOnly->SetInt(L"iType", 5);
    // TRUE asks for the record to be made when it is missing, as "old" is here.
    data->GetChild(L"old", TRUE, &old);
    old->SetInt(L"iType", 2);
    old->SetString(L"strID", L"old");
    Bring();
    lx::plat::LogCapture log;
    // The input walks through the filters. The entry "noname" has no channelName and the second tv
    // is a duplicate, so both are logged and dropped; "test" is dropped because test mode is still
    // off. That leaves tv, movie, gone and variety in the whole list.
    Send("[ch('movie'), ch('tv')]",
         "[ch('tv', {showShortVideo: '1'}), {channelEName: 'noname'}, ch('movie'), ch('tv'),"
         " ch('test', {ZrTestChannel: '1'}), ch('gone'), ch('variety')]");
    EXPECT_EQ(log.Count(L"name= ename=noname invalid！"), 1u);
    EXPECT_EQ(log.Count(L"name=Ntv ename=tv 重复频道！"), 1u);
    EXPECT_EQ(Ids(GetGlobalDataList(L"AllChannel")), "tv,movie,gone,variety");
    EXPECT_EQ(Ids(GetGlobalDataList(L"CustomChannel")), "movie,tv");
    EXPECT_EQ(Ids(GetChannelListData()), "movie,tv,hostonly") << "the user list, then the host's iType 5";
    EXPECT_EQ(m_callBack.loaded, std::vector<int>{1});

    // A second round reorders, drops "gone" and now filters "variety".
    lx::plat::SetConfigValue(0, L"TestSetting", L"ZrTestMode", L"1");
    // Test mode now lets "test" in, while variety, marked as a 4K channel, falls out because SetUp
    // switched the 4K player off. The order comes from the new list, not from the records of the
    // first round.
    Send("[ch('tv', {showShortVideo: '0'}), ch('test', {ZrTestChannel: '1'})]",
         "[ch('variety', {Is4kChannel: '1'}), ch('test', {ZrTestChannel: '1'}), ch('tv'),"
         " ch('movie')]");
    EXPECT_EQ(Ids(GetGlobalDataList(L"AllChannel")), "test,tv,movie");
    // The new user order, tv then test, comes first and the host's own channel keeps its place at
    // the end; movie left with the old user list.
    EXPECT_EQ(Ids(GetChannelListData()), "tv,test,hostonly");
    CComPtr<IRkData> tv;
    GetChannelListData()->GetChild(L"tv", FALSE, &tv);
    CComBSTR shortVideo;
    tv->GetString(L"showShortVideo", &shortVideo);
    EXPECT_EQ(shortVideo, L"0") << "the host's item follows the written one";
    // Taken after both rounds, so the comparison at the end covers replaced and reordered records
    // and not just a first fill.
    results.push_back(Dump(GetGlobalDataList(L"AllChannel")) + "|" + Dump(GetGlobalDataList(L"CustomChannel")) +
                      "|" + Dump(GetChannelListData()));
  }
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], results[1]);
}

TEST_F(OxTabListCtrlTest, AllListTabsLeaveTheUserRecordAlone) {
  Bring();
  CComPtr<IRkData> custom = GetGlobalDataList(L"CustomChannel");
  CComPtr<IRkData> kept;
  // A marker record: a replaced CustomChannel would show by its address, a rewritten one by its
  // child count.
  custom->GetChild(L"kept", TRUE, &kept);
  for (const wchar_t* async : {L"0", L"1"}) {
    SCOPED_TRACE(lx::WideToUtf8(async));
    SetFlag(L"NaviUseAsyncUpdate", L"Business", async);
    Send("[ch('tv')]", "[ch('tv'), ch('movie')]");
    CComPtr<IRkData> now = GetGlobalDataList(L"CustomChannel");
    // Comparing addresses is sound because custom still holds a reference: the first object can't
    // be freed and its address reused for a new one.
    EXPECT_EQ(now.p, custom.p) << "neither replaced";
    EXPECT_EQ(now->GetChildCount(), 1) << "nor written";
    EXPECT_EQ(Ids(GetChannelListData()), "tv,movie");
  }
}

// Each update calls back once, with the lists then published; an older
// asynchronous update that a UI-thread update overtook writes nothing. Every
// merge first readies the host's channel-list data.
TEST_F(OxTabListCtrlTest, EveryUpdateCallsBackAndOnlyAnOvertakenOneKeepsItsListsOut) {
  struct Case {
    const char* name;
    const wchar_t* secondAsync;
    std::vector<std::string> seen;  // "AllChannel|merged|preparations" at each callback
  };
  // In the second case the UI-thread update publishes "new" and calls back first. The older one
  // still calls back when it finishes, but the lists and the preparation count stay as they were,
  // hence the same text twice.
  const Case cases[] = {
      {"two asynchronous updates land in order", L"1", {"old1,old2|old1,old2|1", "new|new|2"}},
      {"a UI-thread update overtakes an asynchronous one", L"0", {"new|new|1", "new|new|1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TearDown();
    SetUp();
    Bring();
    std::vector<std::string> seen;
    // Reads the records during the callback, because a look after the wait would show just the
    // final state.
    m_callBack.onLoaded = [&seen] {
      seen.push_back(Ids(GetGlobalDataList(L"AllChannel")) + "|" + Ids(GetChannelListData()) + "|" +
                     std::to_string(lx::plat::RkPrepareCount(GetChannelListData())));
    };
    SetFlag(L"NaviUseAsyncUpdate", L"Business", L"1");
    // PageRun instead of Send: Send would wait, and the first update would be finished before the
    // second one starts.
    PageRun("nav.displayChannels([], [ch('old1'), ch('old2')])");
    // The mode is taken when an update starts, so this change affects the second update and not
    // the one already under way.
    SetFlag(L"NaviUseAsyncUpdate", L"Business", k.secondAsync);
    PageRun("nav.displayChannels([], [ch('new')])");
    lx::plat::WaitAllIdle();
    EXPECT_EQ(seen, k.seen);
    EXPECT_EQ(m_callBack.loaded, (std::vector<int>{1, 1}));
    EXPECT_EQ(Ids(GetGlobalDataList(L"AllChannel")), "new");
    EXPECT_EQ(Ids(GetChannelListData()), "new");
    // The hook refers to seen, a local of this loop pass, so it must be gone before seen goes out
    // of scope.
    m_callBack.onLoaded = nullptr;
  }
}

TEST_F(OxTabListCtrlTest, NoCallbackAfterTheListIsDestroyed) {
  Bring();
  SetFlag(L"NaviUseAsyncUpdate", L"Business", L"1");
  PageRun("nav.displayChannels([], [ch('tv'), ch('movie')])");
  // Destroys the list while its update may still be on the worker, which is why the call above
  // does not wait.
  m_list.reset();
  lx::plat::WaitAllIdle();
  EXPECT_EQ(Ids(GetGlobalDataList(L"AllChannel")), "tv,movie") << "the data is still published";
  EXPECT_EQ(Ids(GetChannelListData()), "tv,movie");
  EXPECT_TRUE(m_callBack.loaded.empty());
  // The page went with the list: nothing reaches the host from it.
  EXPECT_EQ(lx::plat::OxOpenPageCount(), 0u);
  EXPECT_EQ(PageRun("nav.selectAtIndex(0)"), "");
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  EXPECT_EQ(lx::plat::ObserverCount(L"UpdateManageState"), 0u);
}

TEST_F(OxTabListCtrlTest, TopicsAndLoginEventsReachThePage) {
  Bring();
  SetFlag(L"RemanndFlag", L"ChannelMgr", L"0");
  Send("[ch('tv'), ch('movie')]", "[ch('tv'), ch('movie'), ch('variety')]");
  // The user re-ordered his channels elsewhere; the stored list leads.
  CComPtr<IRkData> custom = GetGlobalDataList(L"CustomChannel");
  // After the update the record holds tv, movie. Removing index 0 and inserting at 0 and 1 makes
  // it variety, unknown, movie.
  custom->RemoveChildAt(0);
  CComPtr<IRkData> variety, unknown;
  custom->InsertChild(L"variety", 0, &variety);
  variety->SetString(L"strID", L"variety");
  custom->InsertChild(L"unknown", 1, &unknown);
  unknown->SetString(L"strID", L"unknown");
  ClearCalls();
  lx::plat::SendTopic(L"UpdateManageState", L"p");
  // The page receives variety and movie: "unknown" has no entry among all channels and is skipped.
  lx::plat::SendTopic(L"UpdateUserManagedChannels", L"");
  UiLoop::Instance().PumpUntilIdle();
  lx::plat::SetLoginState(3, true);
  lx::plat::SetLoginState(1, true);
  lx::plat::FireLoginEvent(2, 7);
  UiLoop::Instance().PumpUntilIdle();
  // A topic is passed on as a plain event first and then as its own call. The three login changes
  // above lead to two onLoginApp calls, both without arguments.
  EXPECT_EQ(Calls(),
            R"([["onEvent","UpdateManageState","p",false],["updateManageState",true],)"
            R"(["onEvent","UpdateUserManagedChannels","",false],["updateUserManagedChannels",["variety","movie"]],)"
            R"(["onLoginApp",0],["onLoginApp",0]])");
  EXPECT_EQ(List().GetItemCount(), 2);
  CString id;
  List().GetItemID(0, id);
  EXPECT_EQ(id, L"variety");
}

// A topic is its whole text: one that only begins with a known topic
// before an embedded NUL is not that topic.
TEST_F(OxTabListCtrlTest, TopicsAreComparedOverTheirWholeText) {
  Bring();
  SetFlag(L"RemanndFlag", L"ChannelMgr", L"0");
  struct Case {
    std::wstring topic;
    bool bHandled;
  };
  // The second topic needs its explicit length: 17 characters, the NUL and the x make 19. Built
  // from the literal alone, the string would end at the NUL and equal the first topic.
  const Case cases[] = {
      {L"UpdateManageState", true},
      {std::wstring(L"UpdateManageState\0x", 19), false},
      {L"updateManageState", false},
      {L"UpdateManageStat", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.topic));
    ClearCalls();
    CComBSTR bstrTopic(c.topic);
    CComBSTR bstrParam(L"");
    m_list->Observe(bstrTopic, bstrParam, 0);
    UiLoop::Instance().PumpUntilIdle();
    // The comparison works both ways: a handled topic must produce the call and the others must
    // not. It searches for this call alone, since the page may be sent other calls as well.
    EXPECT_EQ(c.bHandled, Calls().find(R"(["updateManageState",true])") != std::string::npos) << Calls();
  }
}

TEST_F(OxTabListCtrlTest, ShippedNavigationPageFillsTheTabs) {
  // Replaces the test folder that SetUp set, so the list made next does not load the recording
  // page; that is why Bring gets false.
  lx::plat::SetOxBundleRoot(L"");
  Bring(false);
  EXPECT_GT(List().GetItemCount(), 3);
  CString id;
  List().GetItemID(1, id);
  EXPECT_EQ(id, L"tv");
  EXPECT_EQ(m_callBack.loaded, std::vector<int>{1});
  PageRun("choose(1)");
  EXPECT_EQ(lx::plat::OpenMivoCommands(), std::vector<std::wstring>{L"mivo://openchannel/tab=tv&active=0"});
  // Nine characters are just "choice,tv"; the rest of the list is left to the page's own content.
  EXPECT_EQ(Ids(GetChannelListData()).substr(0, 9), "choice,tv");
}

}  // namespace
