// The native tab list's bubble: started on demand, placed beside the tab of
// its channel and shown there, nothing for a channel the list does not have.
#include <gtest/gtest.h>

#include <filesystem>

#include "DynamicBubbleMgr/BubbleTestSupport.h"
#include "zr/loopback/LoopbackHttpServer.h"
#include "DynamicBubbleMgr/DynamicBubbleMgr.h"
#include "StorePanel/TabListCtrl.h"
#include "basalt/UiLoop.h"
#include "dromel/ChannelData.h"
#include "dromel/PictureService.h"
#include "dromel/TaskPool.h"
#include "ledger/PopupWindows.h"
#include "pw/Pw.h"
#include "tallow/Config.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/ShellFolder.h"
#include "win/Windows.h"

using lx::plat::LoopbackHttpServer;
using lx::testing::Utc;

namespace {

// Builds a reply with one bubble for the given channel. The channel name is pasted in unescaped,
// so it must not hold quotes or backslashes.
std::string BubbleDoc(const std::string& channel) {
  // The start and stop times are taken from the clock, one minute before and one after, so the
  // bubble is current whenever the test runs.
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  return R"({"data":[{"f_enable":1,"f_id":3,"f_level":1,"f_channel_eng_name":")" + channel +
         R"(","f_bubble_name":"new","f_text":"short","f_sleep_day":1,"f_start_time":")" + Utc(now - 60) +
         R"(","f_stop_time":")" + Utc(now + 60) + R"("}]})";
}

// The list wants a callback object, but these tests look at windows alone, so both reports are
// ignored.
class NoOwner : public ITabListCtrlCallBack {
 public:
  void OnTabListItemClick(int, CString&, CString&, CString&) override {}
  void OnTabListLoaded(int) override {}
};

class TabListCtrlBubbleTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    m_dir = std::filesystem::temp_directory_path() / ("tab-bubble-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would otherwise bring its old files
    // into this run.
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    lx::plat::SetAppDataFolder(m_dir.string());
    // The address must be set before StartBubble, which leads to the request; the server's hit
    // count later shows that it was used.
    lx::plat::SetLiveServerUrl(L"URL_PC_PAGE_BUBBLE", m_server.WideUrl("/bubble"));
    SetForegroundWindow(lx::plat::CreateHostDialogs());
    m_hHost = lx::plat::CreateHostWindow({L"host", RECT{0, 0, 800, 600}, nullptr, nullptr, true});
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &m_spWnd));
    ASSERT_EQ(S_OK, m_spWnd->Create(nullptr, nullptr));
    ASSERT_EQ(S_OK, m_spWnd->BindNativeWindow(m_hHost));
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwListView), __uuidof(IPwListView), &m_spListView));
    m_spListView->SetName(L"TabListView");
    ASSERT_EQ(S_OK, m_spListView->Create(m_spWnd, nullptr));
    m_spListView->SetSize(175, 570);
    // Gives the rows choice 0, tv 1 and movie 2. The position test relies on tv being row 1.
    for (const wchar_t* id : {L"choice", L"tv", L"movie"}) {
      CComPtr<IDromelChannelData> spData;
      lx::plat::GetDromelChannelData(&spData);
      CComPtr<IRkData> spRoot, spRecord;
      spData->GetChannelListRoot(&spRoot);
      spRoot->InsertChild(id, -1, &spRecord);
      spRecord->SetString(L"strID", id);
      spRecord->SetString(L"strName", id);
    }
    m_ctrl = std::make_shared<CTabListCtrl>();
    ASSERT_TRUE(m_ctrl->Attach(m_spWnd, L"TabListView"));
    m_ctrl->Init(&m_owner);
    // The channel records must exist by now, since the rows are built from them. The layout at the
    // end gives the rows the rectangles that the bubble is placed by.
    m_ctrl->ReloadItems();
    m_ctrl->RedrawListCtrl();
    lx::plat::PwLayoutNow();
  }
  void TearDown() override {
    // Pending work is finished while the list still exists, and the second wait takes care of
    // whatever its destruction queued, before the window goes.
    lx::plat::WaitAllIdle();
    m_ctrl.reset();
    lx::plat::WaitAllIdle();
    if (m_spWnd) m_spWnd->Destroy();
    PlatformFixture::TearDown();
    std::filesystem::remove_all(m_dir);
  }
  void Settle() {
    // Several rounds, because work finished on one side can queue more on the other, such as a
    // reply that must then be shown on the UI thread.
    for (int i = 0; i < 5; ++i) {
      lx::plat::WaitAllIdle();
      lx::plat::UiLoop::Instance().PumpUntilIdle();
    }
  }
  // The bubble windows are the only pop-ups registered with the host.
  std::vector<HWND> VisibleBubbles() {
    std::vector<HWND> out;
    for (HWND h : lx::plat::MivoDlgPopupWindows())
      if (IsWindowVisible(h)) out.push_back(h);
    return out;
  }

  LoopbackHttpServer m_server;
  std::filesystem::path m_dir;
  NoOwner m_owner;
  HWND m_hHost = nullptr;
  CComPtr<IPwWindow> m_spWnd;
  CComPtr<IPwListView> m_spListView;
  std::shared_ptr<CTabListCtrl> m_ctrl;
};

TEST_F(TabListCtrlBubbleTest, TheBubbleShowsBesideItsTab) {
  m_server.Serve("/bubble", LoopbackHttpServer::Json(BubbleDoc("tv")));
  m_ctrl->StartBubble();
  m_ctrl->StartBubble();  // once on, a second start changes nothing
  Settle();
  EXPECT_EQ(1, m_server.Hits("/bubble"));
  // Two pop-up windows are registered but one is visible, so the count of registered windows says
  // nothing about what the user sees.
  ASSERT_EQ(2u, lx::plat::MivoDlgPopupWindows().size());
  const std::vector<HWND> shown = VisibleBubbles();
  ASSERT_EQ(1u, shown.size());

  CComPtr<IPwElement> spRow, spInfo;
  m_spListView->GetItemElement(1, &spRow);
  ASSERT_TRUE(spRow);
  spRow->FindChild(L"iteminfo", &spInfo);
  ASSERT_TRUE(spInfo);
  RECT rcInfo{}, rcBubble{};
  spInfo->GetScreenRect(&rcInfo);
  GetWindowRect(shown[0], &rcBubble);
  // The bubble stands 5 to the right of the tab's info element and ends 4 above its lower edge: a
  // right edge at 170 would put the bubble's left side at 175.
  EXPECT_EQ(rcInfo.right + 5, rcBubble.left);
  EXPECT_EQ(rcInfo.bottom - 4, rcBubble.bottom);

  // The panel hides the bubble and forgets its channel.
  m_ctrl->ShowBubble(FALSE, TRUE);
  EXPECT_TRUE(VisibleBubbles().empty());
  // Refreshing the position would be the way back for a hidden bubble whose channel is still
  // known; it must stay hidden here.
  m_ctrl->RefreshBubblePos();
  EXPECT_TRUE(VisibleBubbles().empty());
}

TEST_F(TabListCtrlBubbleTest, ABubbleForAChannelNotInTheListShowsNothing) {
  m_server.Serve("/bubble", LoopbackHttpServer::Json(BubbleDoc("sports")));
  m_ctrl->StartBubble();
  Settle();
  // Proves that the request was made, so the missing bubble comes from the unknown channel and not
  // from a start that never happened.
  EXPECT_EQ(1, m_server.Hits("/bubble"));
  EXPECT_TRUE(VisibleBubbles().empty());
}

TEST_F(TabListCtrlBubbleTest, DestroyTakesTheBubbleWindowsAway) {
  m_server.Serve("/bubble", LoopbackHttpServer::Json(BubbleDoc("tv")));
  m_ctrl->StartBubble();
  Settle();
  ASSERT_EQ(2u, lx::plat::MivoDlgPopupWindows().size());
  // No waiting follows, so the windows must be gone by the time Destroy returns.
  m_ctrl->Destroy();
  EXPECT_TRUE(lx::plat::MivoDlgPopupWindows().empty());
}

}  // namespace
