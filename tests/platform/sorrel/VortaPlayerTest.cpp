// The player kit's windowless players: the events of a scripted play in
// order (statuses, video information, progress, a stall with its speed, an
// error, the end), the stop that reports idle at once, and the frames of a
// clip reaching the presenter at the size it asks for.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "basalt/UiLoop.h"
#include "basalt/testing/TempPath.h"
#include "sorrel/TestMedia.h"
#include "com/ComPtr.h"
#include "scrivo/LogSink.h"
#include "sorrel/MediaCatalog.h"
#include "sorrel/MediaEngine.h"
#include "zr/loopback/LoopbackHttpServer.h"
#include "sorrel/VortaPlayer.h"
#include "tallow/PlayerSdk.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using namespace LxPlayer;

// Writes each event as a line: "status 4", "progress 1500", "buffering",
// "speed 1536", "error -19500", "complete", "info v1".
class Recorder : public ICoreEventHandler {
 public:
  // The recorder has no lifetime of its own: it is a member of the fixture, so the counts are
  // constants and a Release by the player can never bring it to zero.
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  // Turns each event into one text line, so a whole play compares against a list of strings.
  // Payloads are read by byte size into v, and an event of a kind not named here leaves no line.
  void OnCoreEvent(ICoreEvent* e) override {
    std::int32_t v[5] = {};
    switch (e->GetType()) {
      case VORTA_PLAYER_EVENT_StatusChanged:
        // The payload is two 32-bit numbers, 8 bytes, and the second one, v[1], is the status
        // recorded.
        e->ReadPayload(v, 8);
        lines.push_back("status " + std::to_string(v[1]));
        // The line goes in before the callback runs: a Play() made from the callback may raise
        // further events, and their lines must come after this status.
        if (onStatus) onStatus(v[1]);
        break;
      case VORTA_PLAYER_EVENT_VideoInfo: {
        IVideoInformation* p = nullptr;
        EXPECT_EQ(e->ReadPayload(&p, sizeof p), 0);
        EXPECT_NE(e->ReadPayload(&p, 4 + sizeof p), 0) << "the payload has the pointer's size only";
        // vid stays null when there is no information object, which SysFreeString accepts. The
        // line tells only whether an id came, not its text.
        BSTR vid = nullptr;
        if (p) p->GetVid(&vid);
        lines.push_back("info " + std::string(vid ? "vid" : "none"));
        SysFreeString(vid);
        break;
      }
      case VORTA_PLAYER_EVENT_Progress:
        e->ReadPayload(v, 4);
        lines.push_back("progress " + std::to_string(v[0]));
        break;
      case VORTA_PLAYER_EVENT_Complete: lines.push_back("complete"); break;
      case VORTA_PLAYER_EVENT_Error: lines.push_back("error " + std::to_string(e->GetErrorRecord().nErrorCode)); break;
      case VORTA_PLAYER_EVENT_BufferingStart: lines.push_back("buffering"); break;
      case VORTA_PLAYER_EVENT_BufferingEnd: lines.push_back("buffered"); break;
      case VORTA_PLAYER_EVENT_DownloadInfo:
        e->ReadPayload(v, 20);
        // Download information can repeat with the same speed, so a line is written only on a
        // change: 512000, 512000, 1536 gives two lines. A first speed of 0 gives none.
        if (v[0] != lastSpeed) lines.push_back("speed " + std::to_string(v[0]));
        lastSpeed = v[0];
        break;
      default: break;
    }
  }
  std::vector<std::string> lines;
  std::function<void(int)> onStatus;
  // Belongs with lines: a test that plays twice must set both back, or a second play starting at
  // the speed the first ended with would lack its speed line.
  int lastSpeed = 0;
};

// Counts the frames and keeps the last size. It lives on the test's stack, so its reference count
// never deletes anything; it starts at 1 and shows whether the player gave back what it took.
class Presenter : public IDibPresenter {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != __uuidof(IUnknown) && riid != __uuidof(IDibPresenter)) return E_NOINTERFACE;
    *ppv = static_cast<IDibPresenter*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_nRef; }
  ULONG Release() override { return --m_nRef; }
  PresentSize GetPresentSize() override { return PresentSize{96, 54}; }
  // The delay comes before the count, so a held frame is counted only when its hold is over. A
  // clock step that did not wait for the pipeline would then read too few frames.
  void PresentFrame(const void*, int w, int h) override {
    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ++frames;
    width = w;
    height = h;
  }
  // Written on the streaming thread and read by the test, hence atomic.
  std::atomic<int> frames{0};
  std::atomic<int> width{0}, height{0};
  std::atomic<int> m_nRef{1};
  // A plain int, so set it before the player is made and leave it alone while frames arrive.
  int delayMs = 0;  // a slow presenter holds the streaming thread this long a frame
};

class VortaPlayerTest : public lx::plat::testing::PlatformFixture {
 protected:
  // Builds a player ready to open: attributes, render options, then the recorder as its event
  // handler. Without a presenter the options are still passed, only without that object.
  CComPtr<IVortaPlayer> Make(Presenter* pPresenter = nullptr) {
    GlobalService* s = GetPlayerSdkService();
    CComPtr<IAttributeSet> spAttributes, spOptions;
    s->CreateAttributeSet(&spAttributes);
    CComPtr<IVortaPlayer> sp;
    EXPECT_EQ(s->CreateVortaPlayer(spAttributes, &sp), S_OK);
    s->CreateAttributeSet(&spOptions);
    if (pPresenter) spOptions->SetObject(kRenderPresenter, static_cast<IDibPresenter*>(pPresenter));
    sp->SetRenderOptions(0, 0, spOptions);
    sp->SetEventHandler(&m_events);
    return sp;
  }
  // Time moves only as far as the test asks: this advances the UI loop by ms instead of sleeping.
  void Wait(std::int64_t ms) { lx::plat::UiLoop::Instance().Advance(ms); }
  // A clip in the temporary folder, removed when the test ends.
  std::string Clip(const std::string& name, double seconds) {
    const std::string path = lx::testing::UniqueTempPath(name);
    // Noted before the clip is made, so a half-written file is removed as well.
    m_files.push_back(path);
    lx::plat::ClipSpec spec;
    spec.seconds = seconds;
    std::string error;
    // This check does not end the test and the path is returned either way, so callers look at
    // HasFailure() before they use the clip.
    EXPECT_TRUE(lx::plat::MakeOggClip(path, spec, error)) << error;
    return path;
  }
  void TearDown() override {
    // The platform is torn down first, and only then are the clip files removed.
    PlatformFixture::TearDown();
    for (const auto& f : m_files) std::remove(f.c_str());
  }
  Recorder m_events;
  std::vector<std::string> m_files;
};

TEST_F(VortaPlayerTest, AScriptedPlayReportsItsWayInOrder) {
  lx::plat::MediaEntry e;
  e.id = L"t1";
  e.timeline = true;
  e.duration = 4.0;
  // A stall at second 1 that lasts one second. It comes before "progress 1000", and the play takes
  // 5 seconds in all, which the 6000 ms wait below covers.
  e.stalls.push_back({1.0, 1.0});
  lx::plat::SetMediaEntry(e);
  CComPtr<IVortaPlayer> p = Make();
  // The kit starts nothing by itself: the caller plays once prepared.
  m_events.onStatus = [&](int n) {
    // p is captured by reference and already set when Open is called, so the handler can call it
    // from inside the event.
    if (n == VORTA_PLAYER_STATUS_Prepared) p->Play();
  };
  EXPECT_EQ(p->GetStatus(), VORTA_PLAYER_STATUS_Idl);
  p->Open(L"mivo://sso/videoid=t1&startpos=0", 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  Wait(6000);
  const std::vector<std::string> expected = {
      "status 2", "info vid", "status 3", "status 4", "speed 512000", "progress 500", "buffering",
      "speed 1536", "buffered", "speed 512000", "progress 1000", "progress 1500", "progress 2000", "progress 2500",
      "progress 3000", "progress 3500", "progress 4000", "complete", "status 1"};
  EXPECT_EQ(m_events.lines, expected);
  EXPECT_EQ(p->GetStatus(), VORTA_PLAYER_STATUS_Idl);
}

// Only the end of each play's events is compared, as the way to it is the first test's matter.
// Each case then stops a player that has failed but is not yet idle.
TEST_F(VortaPlayerTest, StopReportsIdleBeforeItReturnsAndAnErrorStaysUntilStopped) {
  struct Case {
    const char* name;
    bool known;
    double errorAt;
    std::vector<std::string> tail;
  } cases[] = {
      {"an unknown video fails at once", false, -1.0, {"status 2", "error -19500"}},
      {"a scripted error while playing", true, 1.0, {"status 4", "speed 512000", "progress 500", "error -19500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the entries of other cases, which is what makes "t2" unknown in the first one.
    lx::plat::ResetMediaCatalog();
    if (c.known) {
      lx::plat::MediaEntry e;
      e.id = L"t2";
      e.timeline = true;
      e.duration = 10.0;
      e.errorAt = c.errorAt;
      // The entry's own code does not reach the handler: it gets -19500 here, just as for the
      // unknown video.
      e.errorCode = 4011;
      lx::plat::SetMediaEntry(e);
    }
    m_events.lines.clear();
    m_events.lastSpeed = 0;
    CComPtr<IVortaPlayer> p = Make();
    m_events.onStatus = [&](int n) {
      if (n == VORTA_PLAYER_STATUS_Prepared) p->Play();
    };
    p->Open(L"mivo://sso/videoid=t2", 0);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    Wait(3000);
    // Must end the test on failure: with fewer lines than the tail, end() minus its size would
    // point before the first line.
    ASSERT_GE(m_events.lines.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(m_events.lines.end() - c.tail.size(), m_events.lines.end()), c.tail);
    EXPECT_NE(p->GetStatus(), VORTA_PLAYER_STATUS_Idl) << "a failed play waits for its caller";
    m_events.lines.clear();
    // The lines were just cleared and the loop is not pumped after this call, so "status 1" can
    // only have been delivered from within Stop().
    EXPECT_EQ(p->Stop(), S_OK);
    EXPECT_EQ(m_events.lines, std::vector<std::string>{"status 1"});
    EXPECT_EQ(p->GetStatus(), VORTA_PLAYER_STATUS_Idl);
  }
}

TEST_F(VortaPlayerTest, AClipsFramesReachThePresenterAtItsSize) {
  const std::string clip = Clip("vorta.ogv", 2.0);
  ASSERT_FALSE(HasFailure());
  lx::plat::MediaEntry e;
  e.id = L"c1";
  e.uri = clip;
  e.duration = 2.0;
  lx::plat::SetMediaEntry(e);
  Presenter presenter;
  CComPtr<IVortaPlayer> p = Make(&presenter);
  m_events.onStatus = [&](int n) {
    if (n == VORTA_PLAYER_STATUS_Prepared) p->Play();
  };
  p->Open(L"mivo://sso/videoid=c1", 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  Wait(1000);
  // A loose lower bound: one second of the clip at 25 frames a second is about 25 frames.
  EXPECT_GT(presenter.frames.load(), 10);
  EXPECT_EQ(presenter.width.load(), 96);
  EXPECT_EQ(presenter.height.load(), 54);
  p->Stop();
  // The stop, the release and the reset all come before the count is read, so that no reference is
  // left but the one the presenter began with.
  p.Release();
  lx::plat::ResetVortaPlayers();
  EXPECT_EQ(presenter.m_nRef.load(), 1) << "the player let its presenter go";
}

// A presenter that holds the streaming thread on every frame makes the
// pipeline slower than the clock's steps; the waits end when it has caught
// up, so it is shown the same frames at the same clock times as a quick one.
TEST_F(VortaPlayerTest, ASlowPresenterIsShownTheSameFramesAtEachClockTime) {
  const std::string clip = Clip("slow.ogv", 2.0);
  ASSERT_FALSE(HasFailure());
  lx::plat::MediaEntry e;
  e.id = L"c2";
  e.uri = clip;
  e.duration = 2.0;
  lx::plat::SetMediaEntry(e);
  // The limit has to stay well above the 30 ms a frame is held, or the slow pass would count as a
  // stall.
  lx::plat::SetEngineStallLimit(1000);
  std::vector<std::vector<int>> reference;
  std::vector<std::string> referenceEvents;
  // The pass without delay fills the reference, and the slow pass is held against it.
  for (const int delayMs : {0, 30}) {
    SCOPED_TRACE(delayMs);
    m_events.lines.clear();
    m_events.lastSpeed = 0;
    Presenter presenter;
    presenter.delayMs = delayMs;
    CComPtr<IVortaPlayer> p = Make(&presenter);
    m_events.onStatus = [&](int n) {
      if (n == VORTA_PLAYER_STATUS_Prepared) p->Play();
    };
    p->Open(L"mivo://sso/videoid=c2", 0);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    std::vector<std::vector<int>> seen;
    // Samples at 500, 1000 and 1500 ms. The wait after the loop goes on to 3000 ms, past the end
    // of the 2 second clip.
    for (int step = 0; step < 3; ++step) {
      Wait(500);
      seen.push_back({presenter.frames.load(), p->GetStatus()});
    }
    Wait(1500);
    seen.push_back({presenter.frames.load(), p->GetStatus()});
    p->Stop();
    p.Release();
    lx::plat::ResetVortaPlayers();
    if (reference.empty()) {
      reference = seen;
      referenceEvents = m_events.lines;
      // 25 frames a second, all of the clip by its end.
      EXPECT_NEAR(reference[0][0], 13, 1);
      EXPECT_NEAR(reference[2][0], 38, 1);
      EXPECT_EQ(reference.back()[0], 50);
      continue;
    }
    EXPECT_EQ(seen, reference);
    EXPECT_EQ(m_events.lines, referenceEvents);
  }
  std::remove(clip.c_str());
}

// A clip whose server never answers fails the open with the player's error
// once nothing has happened for the stall limit; the log says why.
TEST_F(VortaPlayerTest, AStalledOpenFailsWithAnError) {
  lx::plat::LoopbackHttpServer server;
  lx::plat::LoopbackHttpServer::Reply never;
  never.body = "never sent";
  // Far beyond the 300 ms limit set below, so the limit always runs out before the reply.
  never.delayMs = 20000;
  server.Serve("/media/never.ogv", never);
  lx::plat::MediaEntry e;
  e.id = L"c3";
  e.uri = server.Url("/media/never.ogv");
  e.duration = 2.0;
  lx::plat::SetMediaEntry(e);
  lx::plat::SetEngineStallLimit(300);
  // Made before the open, so that the engine's lines about the failure fall into it.
  lx::plat::LogCapture log;
  CComPtr<IVortaPlayer> p = Make();
  m_events.onStatus = [&](int n) {
    if (n == VORTA_PLAYER_STATUS_Prepared) p->Play();
  };
  p->Open(L"mivo://sso/videoid=c3", 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // No "status 3" or "status 4": the clip never got as far as prepared, so the handler above never
  // calls Play().
  EXPECT_EQ(m_events.lines, (std::vector<std::string>{"status 2", "error -19500"}));
  EXPECT_TRUE(log.Contains(L"code=" + std::to_wstring(lx::plat::kStalledError))) << "the log has the engine's code";
  EXPECT_TRUE(log.Contains(L"made no progress for 300 ms"));
  Wait(2000);
  EXPECT_EQ(m_events.lines.size(), 2u) << "nothing after the error";
  p->Stop();
}

}  // namespace
