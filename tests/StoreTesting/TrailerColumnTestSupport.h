#pragma once
// The trailer column under test: the player host's platform, a column
// panel and a page that answer what the column asks, a published host
// callback, a pool of the test's own and lists built as the module-list
// model writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "basalt/RkData.h"
#include "dromel/ChannelData.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ledger/Business.h"
#include "ledger/CommonInfo.h"
#include "ledger/PopupWindows.h"
#include "ledger/TopWindows.h"
#include "lumenkit/KboCHControlListModel.h"
#include "mivobase/MivoBase.h"
#include "basalt/testing/AssertRecorder.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/Statistic.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/testing/ColumnCallbackDouble.h"
#include "PlayerHost/ColumnPlayCache.h"
#include "StoreTesting/PlayerHostTestSupport.h"
#include "TrailerColumns/PlayerMovieControls.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "vantor/ObserverService.h"
#include "win/CrtRandom.h"
#include "win/ShellFolder.h"
#include "win/WindowClasses.h"

namespace lx::testing {

class TrailerColumnPanelDouble : public ColumnCallbackDouble {
 public:
  TrailerColumnPanelDouble() : ColumnCallbackDouble(23, L"精彩预告", L"tv") {
    index = 5;
    height = 317;
  }
};

class TrailerPageDouble : public IChannelPageCallBack {
 public:
  CString id = L"tv";
  CString channelName = L"电视剧";
  BOOL pageShown = TRUE;
  BOOL topPanel = FALSE;
  BOOL topElement = FALSE;
  BOOL listVisible = TRUE;
  CString GetChannelPageID() override { return id; }
  CString GetChannelReportText() override { return channelName; }
  BOOL IsPageVisible() override { return pageShown; }
  BOOL HasTopPanelOffset() override { return topPanel; }
  BOOL IsTopElementShown() override { return topElement; }
  BOOL IsChannelListPageVisibleEx() override { return listVisible; }
};

class TrailerHostDouble : public CQuietHostCallback {
 public:
  BOOL permission = TRUE;
  BOOL refusal = FALSE;
  RECT limit{0, 60, 1366, 768};
  std::vector<std::wstring> opened;
  BOOL CanColumnPlay() override { return permission; }
  BOOL IsColumnPlayBlocked() override { return refusal; }
  void GetPlayerLimitRect(RECT* p) override {
    if (p) *p = limit;
  }
  BOOL OpenCommand(LPCWSTR sz) override {
    opened.push_back(sz ? sz : L"");
    return TRUE;
  }
};

// Fills one item of a list: its position and the record.
using ItemFiller = std::function<void(int, IRkData*)>;

class TrailerFixture : public PlayerHostFixture {
 protected:
  void SetUp() override {
    PlayerHostFixture::SetUp();
    m_dir = std::filesystem::temp_directory_path() /
            ("lx-trailer-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    lx::plat::SetAppDataFolder(m_dir.string());
    Kiro_SetVideoStoreTab(L"tv");
    // The display attributes the column reads, as the catalogue maps them.
    for (const wchar_t* name : {L"title", L"OnlyUseShortVid", L"OfficialOrMore", L"hidewatchofficialpanel"})
      business::SetCommonInfo(name, name);
    m_hHost = lx_videostore::RegisterHostCallback(&m_host);
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, m_hHost);
    m_spParent = MakeColumnFrame(L"ColumnRoot", 200, 150);
    m_spParent->SetSize(420, 340);
  }
  void TearDown() override {
    if (::testing::Test::HasFailure() && std::getenv("LX_TRAILER_LOG"))
      for (const auto& line : m_log.Lines()) std::printf("%s\n", lx::WideToUtf8(line.text).c_str());
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    m_spParent.Release();
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, nullptr);
    lx_videostore::UnregisterHostCallback(m_hHost);
    PlayerHostFixture::TearDown();
    std::filesystem::remove_all(m_dir);
  }

  // The host's observer service tells its observers of szTopic.
  static void NotifyTopic(const wchar_t* szTopic) {
    CComPtr<IObserverService> spService;
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&spService));
    ASSERT_TRUE(spService);
    spService->NotifyObservers(szTopic, L"", nullptr, nullptr);
  }

  // Seeks the player lent to a column to its middle; null when the column
  // holds no container or its container no player.
  static ISorrelPlayer* SeekLentPlayerToTheMiddle(const CPlayerMovieControlsBase& column) {
    CColumnPlayerContainer* const pLent = column.GetPlayerContainer();
    ISorrelPlayer* const pPlayer = pLent ? pLent->GetPlayer() : nullptr;
    if (pPlayer) pPlayer->Seek(50.0);
    return pPlayer;
  }
  // The position of the first player that plays, -1 when none plays.
  static double PlayingPosition() {
    for (const auto& st : lx::plat::SorrelPlayerStates())
      if (st.state == 1) return st.position;
    return -1;
  }

  // A module "m3" with one entry "tv_entry_3" (control list "tv_3") whose
  // list "tab0" holds n items titled "预告 1", "预告 2", ...
  CComPtr<IRkData> MakeList(int n, const ItemFiller& fill = {}, int bHasNext = 0) {
    m_spModule.Release();
    Util::Data::CreateRkData(&m_spModule);
    m_spModule->SetName(L"m3");
    m_spModule->SetString(L"strName", L"精彩预告");
    CComPtr<IRkData> spEntry, spList;
    m_spModule->InsertChild(L"tv_entry_3", -1, &spEntry);
    spEntry->SetString(L"strEname", L"tv_3");
    spEntry->SetInt(L"bHasNextPagea", bHasNext);
    spEntry->InsertChild(L"tab0", -1, &spList);
    for (int i = 0; i < n; ++i) {
      CComPtr<IRkData> spItem;
      spList->InsertChild(nullptr, -1, &spItem);
      spItem->SetString(L"title", (L"预告 " + std::to_wstring(i + 1)).c_str());
      spItem->SetString(L"short_vid", (L"sv" + std::to_wstring(i)).c_str());
      if (fill) fill(i, spItem);
    }
    return spList;
  }

  BOOL CreateTrailer(IRkData* pList, int nMode = 23, int nCount = 6,
                     IColumnPanelInformationProvider* pProvider = nullptr) {
    m_panel.mode = nMode;
    m_trailer = std::make_unique<CPlayerMovieControls>();
    m_trailer->SetPlayerPool(&Pool());
    m_trailer->SetStag(L"tv.m3", L"tab0");
    return m_trailer->Create(m_spParent, pList, L"tv", &m_panel, &m_page, pProvider, nCount);
  }

  // The commands handed to the players, in order.
  static std::vector<std::wstring> PlayCommands() {
    std::vector<std::wstring> out;
    for (const auto& c : lx::plat::SorrelCallLog()) {
      if (c.rfind(L"Play(", 0) == 0 && c.size() > 6) out.push_back(c.substr(5, c.size() - 6));
    }
    return out;
  }
  // The command up to its play statistics.
  static std::wstring Head(const std::wstring& cmd) { return cmd.substr(0, cmd.find(L"&playstatisic=")); }
  static std::vector<std::wstring> Heads() {
    std::vector<std::wstring> out;
    for (const auto& c : PlayCommands()) out.push_back(Head(c));
    return out;
  }
  static std::vector<std::wstring> Reports(LONG type) {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind == lx::plat::StatisticReport::Typed && r.type == type) out.push_back(r.text);
    return out;
  }
  // The play-start click reports (event 12, command 1).
  static std::vector<std::wstring> ClickReports() {
    std::vector<std::wstring> out;
    for (const auto& t : Reports(12))
      if (t.rfind(L"cmd=1&", 0) == 0) out.push_back(t);
    return out;
  }
  // Column play statistics of one step.
  static std::vector<std::wstring> StepReports(int nStep) {
    std::vector<std::wstring> out;
    const std::wstring prefix = L"cmd=" + std::to_wstring(nStep) + L"&";
    for (const auto& t : Reports(5))
      if (t.rfind(prefix, 0) == 0) out.push_back(t);
    return out;
  }
  // The default video plays for an hour: nothing ends by itself.
  static void UseLongClip() {
    lx::plat::MediaEntry e;
    e.id = L"clip";
    e.timeline = true;
    e.duration = 3600.0;
    lx::plat::SetMediaEntry(e);
  }
  static std::vector<std::wstring> UserActions() {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind != lx::plat::StatisticReport::Typed && r.texts.size() > 3) out.push_back(r.texts[3]);
    return out;
  }
  // The commands the host was asked to open, either way.
  std::vector<std::wstring> Opened() const {
    auto opened = lx::plat::OpenMivoCommands();
    opened.insert(opened.end(), m_host.opened.begin(), m_host.opened.end());
    return opened;
  }
  // One face of the cover: a video or a picture-only item, its tooltip and
  // the command a click on it opens (nullptr: it replays in place).
  struct CoverCase {
    const char* name;
    bool video;
    const wchar_t* tooltip;
    const wchar_t* opens;
  };
  // The column of the last case goes, with what the host was asked to open.
  void DropColumn() {
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    lx::plat::ClearOpenMivoCommands();
    m_host.opened.clear();
  }
  // The column stopped by the user: the cover's tooltip, then a click on it,
  // which replays the item in place or (szOpens: the command's start) opens
  // it in the host's player.
  void ExpectStoppedCoverClick(const wchar_t* szTooltip, const wchar_t* szOpens) {
    m_trailer->OnStopClick();
    const size_t n = Heads().size();
    IPwElement* area = Find(L"PlayerCtrlContainer");
    ASSERT_NE(area, nullptr);
    lx::testing::Hover(area);
    CComBSTR text;
    CComQIPtr<IPwFrame>(area)->GetText(&text);
    EXPECT_EQ(std::wstring(text.m_str ? text.m_str : L""), szTooltip);
    lx::testing::Click(area);
    EXPECT_EQ(m_trailer->IsStoppedByUser(), szOpens ? 1 : 0);
    EXPECT_EQ(Heads().size(), szOpens ? n : n + 1) << "a replay is one more command";
    const auto opened = Opened();
    if (!szOpens) {
      EXPECT_TRUE(opened.empty());
      return;
    }
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().rfind(szOpens, 0), 0u) << lx::WideToUtf8(opened.back());
  }
  // GetTopLimit for the host area's top edge and the page's top panel.
  struct TopLimitCase {
    LONG top;
    BOOL topPanel;
    int expected;
    BOOL topElement = FALSE;
  };
  void ExpectTopLimits(const std::vector<TopLimitCase>& cases) {
    for (const TopLimitCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.top << (c.topPanel ? ", top panel" : "")
                                        << (c.topElement ? ", top element" : ""));
      m_host.limit.top = c.top;
      m_page.topPanel = c.topPanel;
      m_page.topElement = c.topElement;
      EXPECT_EQ(m_trailer->GetTopLimit(), c.expected);
    }
  }
  // Right after Create: the pointer's first visits make the play mask,
  // styled "playmaskImage_big"; a mask the platform core makes is not made
  // while the core is absent.
  void ExpectPlayMaskMadeBy(bool bCore) {
    struct Case {
      const char* name;
      bool coreAbsent;
      bool made;
    } cases[] = {{"the core absent", true, !bCore}, {"the core present", false, true}};
    IPwElement* pCover = Find(L"imgMovie");
    ASSERT_NE(pCover, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      AssertRecorder asserts;
      lx::plat::PwSetPlatformCoreAbsent(c.coreAbsent);
      SetCursorPos(-500, -500);
      Wait(1000);
      RECT rc{};
      pCover->GetScreenRect(&rc);
      SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
      Wait(1000);
      lx::plat::PwSetPlatformCoreAbsent(false);
      IPwElement* pMask = m_trailer->GetPlayMask();
      EXPECT_EQ(pMask != nullptr, c.made);
      if (pMask) {
        EXPECT_EQ(StyleOf(pMask), L"playmaskImage_big");
      }
    }
    SetCursorPos(-500, -500);
    Wait(1000);
  }
  // The column under test as the trailer column, which pages its list itself.
  CPlayerMovieControls* Paged() const { return dynamic_cast<CPlayerMovieControls*>(m_trailer.get()); }
  IPwElement* Find(LPCWSTR name) {
    CComPtr<IPwElement> sp;
    if (m_trailer && m_trailer->GetElement()) m_trailer->GetElement()->FindChild(name, &sp);
    return sp.p;
  }
  static CString StyleOf(IPwElement* p) {
    CComBSTR b;
    if (p) p->GetStyle(&b);
    return b.m_str ? b.m_str : L"";
  }
  static BOOL Hidden(IPwElement* p) {
    BOOL b = FALSE;
    if (p) p->GetHidden(&b);
    return b;
  }

  TrailerColumnPanelDouble m_panel;
  TrailerPageDouble m_page;
  TrailerHostDouble m_host;
  HANDLE m_hHost = nullptr;
  CComPtr<IPwFrame> m_spParent;
  CComPtr<IRkData> m_spModule;
  std::unique_ptr<CPlayerMovieControlsBase> m_trailer;
  std::filesystem::path m_dir;
};

}  // namespace lx::testing
