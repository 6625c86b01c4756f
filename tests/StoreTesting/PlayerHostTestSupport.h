/*
 * Puts a player container on a real dialog and window element while doubles stand on both sides of
 * it. RecordingPlayerColumn takes the callbacks meant for the column, and RecordingNewerWnd,
 * installed through the maker hook in SetUp, takes what goes to a control window. Both write calls
 * as strings that tests compare. A test borrows a container from the fixture's pool, moves time
 * with Pump and Wait, then reads calls or Live(). TearDown drops the pool before the elements and
 * the platform.
 */
#pragma once
// The inline player host under test: the main dialog with a window element
// and a column frame, a recording column callback, scripted-timeline
// videos for the player object, and a control window double for the newer
// families.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerInstanceManager.h"
#include "PlayerHost/ColumnPlayCtrlWnd.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "PlayerHost/PlayerControlCallBack.h"
#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "ledger/PlayerWindows.h"
#include "pw/Pw.h"
#include "pw/PwObjects.h"
#include "sorrel/MediaCatalog.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/WindowClasses.h"

namespace lx::testing {

// Notifications append their name and argument to calls. Queries leave no entry there and answer
// from the n fields or a fixed value, so a test sets the fields first and reads calls afterwards.
class RecordingPlayerColumn : public IPlayerControlCallBack {
 public:
  std::vector<std::string> calls;
  int nCanShow = 1;
  int nTopLimit = 94;
  int nStoppedByUser = 0;
  int nHasOfficial = 1;
  int nSaveCache = 0;

  // Nulls the out pointer, so the caller sees no current item and has nothing to release.
  void GetPlayItem(IRkData** pp) override {
    if (pp) *pp = nullptr;
  }
  void OnPlayerNextClick(int n) override { calls.push_back("OnPlayerNextClick " + std::to_string(n)); }
  void PlayNextDelayed(int ms) override { calls.push_back("PlayNextDelayed " + std::to_string(ms)); }
  void OnPlayerOfficiaClick() override { calls.push_back("OnPlayerOfficiaClick"); }
  int CanShowPlayer() override { return nCanShow; }
  void Replay(int n) override { calls.push_back("Replay " + std::to_string(n)); }
  void OnPlayerWarning() override { calls.push_back("OnPlayerWarning"); }
  void OnPlaySessionStart() override { calls.push_back("OnPlaySessionStart"); }
  void OnStopClick() override { calls.push_back("OnStopClick"); }
  int IsStoppedByUser() override { return nStoppedByUser; }
  void OnNextVideoClick(int n) override { calls.push_back("OnNextVideoClick " + std::to_string(n)); }
  void OnPrevVideoClick(int n) override { calls.push_back("OnPrevVideoClick " + std::to_string(n)); }
  void OnWatchOfficialClick(int n) override { calls.push_back("OnWatchOfficialClick " + std::to_string(n)); }
  void OnPlaying() override { calls.push_back("OnPlaying"); }
  int GetTopLimit() override { return nTopLimit; }
  int HasOfficialVideo() override { return nHasOfficial; }
  // Fixed at 0, as is IsPlayerPlaying; no field changes these two answers.
  int GetCacheVideo() override { return 0; }
  int CanSaveCacheVideo() override { return nSaveCache; }
  int IsPlayerPlaying() override { return 0; }
  void OnPlayProgressMilestone(int n) override { calls.push_back("OnPlayProgressMilestone " + std::to_string(n)); }
  void OnSwitchVideoFormat(BSTR*, int*) override { calls.push_back("OnSwitchVideoFormat"); }

  // Compares whole strings, argument included: after Replay(1), Count("Replay 1") is 1 and
  // Count("Replay") is 0.
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
  // rfind with position 0 can match at the start alone, so this is a starts-with test: "Play"
  // finds "PlayNextDelayed 500" but not "OnPlaying".
  std::vector<std::string> Matching(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
    return out;
  }
};

// A newer family's control window: records what the container hands it.
class RecordingNewerWnd : public INewerPlayerCtrlWnd {
 public:
  explicit RecordingNewerWnd(int nKind) : kind(nKind) { Live().push_back(this); }
  // Erases by value, so windows may go in any order and Live() keeps no dangling pointer.
  ~RecordingNewerWnd() override { std::erase(Live(), this); }
  // One list for the whole program, in order of creation, without ownership. No reset empties it
  // between tests; an entry leaves when its window is deleted.
  static std::vector<RecordingNewerWnd*>& Live() {
    static std::vector<RecordingNewerWnd*> live;
    return live;
  }
  // Static so that its address can serve as the maker; whoever calls it receives the raw pointer
  // and must delete the window.
  static INewerPlayerCtrlWnd* Make(int nKind) { return new RecordingNewerWnd(nKind); }

  int kind;
  std::vector<std::string> calls;
  // Takes over the two texts as the real windows do: the container's own
  // strings freed here would be freed twice.
  BOOL Create(HWND hMain, ISorrelPlayer*, BSTR bstrPage, BSTR bstrSecond, IPlayerControlCallBack*,
              int nMode) override {
    calls.push_back("Create " + std::to_string(nMode));
    hCreateOwner = hMain;
    // Copied before the strings are freed below. A null text becomes an empty one, since a wstring
    // must not be built from a null pointer.
    strCreatePage = bstrPage ? bstrPage : L"";
    strCreateSecond = bstrSecond ? bstrSecond : L"";
    SysFreeString(bstrPage);
    SysFreeString(bstrSecond);
    return TRUE;
  }
  BOOL Create(IPwElement* pMainWnd, ISorrelPlayer*, const CString&, BSTR, IPlayerControlCallBack*,
              int nMode) override {
    // Logs the same text as the other overload; bCreatedUnderElement tells which one ran.
    calls.push_back("Create " + std::to_string(nMode));
    bCreatedUnderElement = true;
    pCreateParent = pMainWnd;
    return TRUE;
  }
  // What Create was given: the owner window and the two texts, or the
  // parent element.
  HWND hCreateOwner = nullptr;
  std::wstring strCreatePage, strCreateSecond;
  bool bCreatedUnderElement = false;
  IPwElement* pCreateParent = nullptr;  // compared only
  // Logs and nothing more: the object stays in Live(), and shown keeps its value, until it is
  // deleted.
  BOOL Destroy() override {
    calls.push_back("Destroy");
    return TRUE;
  }
  BOOL HasWindow() override { return TRUE; }
  BOOL ResetMovieControls(IPlayerControlCallBack* p, const CString&, BSTR) override {
    calls.push_back(p ? "ResetMovieControls" : "ResetMovieControls null");
    return TRUE;
  }
  BOOL SetPlayItem(IRkData* p) override {
    calls.push_back(p ? "SetPlayItem" : "SetPlayItem null");
    return TRUE;
  }
  void ResetPlayState() override {}
  void ResetErrorCount() override {}
  void OnMsg(long nID, VARIANT) override { calls.push_back("OnMsg " + std::to_string(nID)); }
  void OnProgress(double a, double b, int m) override {
    char buf[64];
    // %g drops trailing zeros, so OnProgress(1.5, 6.0, 0) is logged as "OnProgress 1.5 6 0".
    std::snprintf(buf, sizeof buf, "OnProgress %g %g %d", a, b, m);
    calls.push_back(buf);
  }
  void UpdatePlayTime(double, double) override {}
  void OnPlayerPrompt(long nType, VARIANT, VARIANT, VARIANT) override {
    calls.push_back("OnPlayerPrompt " + std::to_string(nType));
  }
  void OnPlayerStartPlaySession(BSTR) override { calls.push_back("OnPlayerStartPlaySession"); }
  void OnPlayerGetVInfo(BSTR) override { calls.push_back("OnPlayerGetVInfo"); }
  void ShowWindowEx(int n) override { shown = n != 0; }
  BOOL IsVisible() override { return shown; }
  BOOL IsPausedByUser() override { return pausedByUser; }
  BOOL pausedByUser = FALSE;
  void SetWindowRect(const RECT* p) override {
    if (p) rect = *p;
  }
  void SetContentPos(int, int y) override { contentY = y; }
  void SetContentRect(const RECT*, int) override {}
  void SetHover(BOOL) override {}
  void Layout(int) override {}
  // Takes ownership of the string, as the first Create does; the caller must not free it again.
  void SetWatchOfficialText(BSTR b) override { SysFreeString(b); }
  void ShowWatchOfficialButton(BOOL) override {}
  void FitTitleWidth() override {}

  bool shown = false;
  RECT rect{};
  int contentY = 0;
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

class PlayerHostFixture : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Must precede the first control window a container asks for; TearDown sets the maker back to
    // null.
    SetNewerPlayerCtrlWndMaker(&RecordingNewerWnd::Make);
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &m_spWindow.p)));
    ASSERT_TRUE(SUCCEEDED(m_spWindow->Create(nullptr, nullptr)));
    ASSERT_TRUE(SUCCEEDED(m_spWindow->BindNativeWindow(m_hMainDialog)));
    m_spColumn = MakeColumnFrame(L"PlayerColumn", 200, 150);
    lx::plat::MediaEntry e;
    e.id = L"clip";
    e.timeline = true;
    e.duration = 6.0;
    lx::plat::SetMediaEntry(e);
    lx::plat::SetDefaultMediaEntry(L"clip");
  }
  void TearDown() override {
    // Reset here because the member's own destructor would run after the platform is down; the
    // pool has to go while the window, the column and m_column still exist.
    m_pool.reset();
    SetNewerPlayerCtrlWndMaker(nullptr);
    // TearDown also runs after a failed ASSERT in SetUp, so the window may be null.
    if (m_spWindow) m_spWindow->Destroy();
    m_spColumn.Release();
    m_spWindow.Release();
    PlatformFixture::TearDown();
  }

  CComPtr<IPwFrame> MakeColumnFrame(LPCWSTR szName, LONG x, LONG y) {
    CComPtr<IPwFrame> spFrame;
    // EXPECT, because ASSERT returns without a value and does not compile in a function that
    // returns one.
    EXPECT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spFrame.p)));
    spFrame->Create(m_spWindow, nullptr);
    spFrame->SetName(szName);
    spFrame->SetPos(x, y);
    spFrame->SetSize(382, 215);
    return spFrame;
  }
  // Made on first use and separate from the process's pool behind
  // CPlayerInstanceManager::GetInstance(), so containers are not shared with it.
  CPlayerInstanceManager& Pool() {
    if (!m_pool) m_pool = std::make_unique<CPlayerInstanceManager>();
    return *m_pool;
  }
  CColumnPlayerContainer* Borrow() {
    CColumnPlayerContainer* p = nullptr;
    Pool().ReferenceUnusedInstance(&p);
    return p;
  }
  void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }
  // Counts in milliseconds while MediaEntry durations are in seconds: the six-second clip
  // corresponds to 6000 here.
  void Wait(std::int64_t ms) { lx::plat::UiLoop::Instance().Advance(ms); }
  std::vector<std::wstring> LogTexts(const std::wstring& prefix) const {
    std::vector<std::wstring> out;
    for (const auto& line : m_log.Lines()) {
      if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text);
    }
    return out;
  }

  CComPtr<IPwWindow> m_spWindow;
  CComPtr<IPwFrame> m_spColumn;
  RecordingPlayerColumn m_column;
  std::unique_ptr<CPlayerInstanceManager> m_pool;
};

}  // namespace lx::testing
