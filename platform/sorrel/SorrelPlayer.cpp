/*
 * Plays one video per object, through the media engine or as a scripted timeline, as the catalogue
 * entry decides, and reports progress to COM event sinks. StartPlay parses the command, looks up
 * the entry and begins one of the two paths; a one-shot timer, armed again while the play is
 * active, then drives Tick. Both paths append notes to m_queue, and Deliver fires them in order,
 * directly from a tick or in a posted turn after a call from outside. The player list has no lock
 * and belongs to the UI thread. The functions at the end read states and frames through that list.
 */
#include "sorrel/SorrelPlayer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ConnectionPoint.h"
#include "com/Text.h"
#include "com/Variant.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "sorrel/CommandValue.h"
#include "sorrel/MediaCatalog.h"
#include "sorrel/MediaEngine.h"
#include "sorrel/PlayerSupport.h"
#include "sorrel/PlayerVideoInfo.h"

namespace {

constexpr std::int64_t kTickMs = 500;
constexpr int kDefaultVolume = 30;

lx::plat::PlayerCallLog g_calls;

void LogCall(const std::wstring& call) { g_calls.Add(call); }

using lx::plat::CommandValue;

// The order of the keys is their priority: a command that carries both vid and tvid yields the
// value of vid. An empty value counts as absent, and the result is empty when no key has one.
std::wstring VideoIdOf(const std::wstring& command) {
  for (const wchar_t* key : {L"videoid", L"vid", L"tvid", L"vbarid", L"pid", L"projectid"}) {
    std::wstring v = CommandValue(command, key);
    if (!v.empty()) return v;
  }
  return {};
}

class CSorrelPlayer;
// Plain pointers without a reference: the constructor adds a player and the destructor removes it,
// so an entry lives exactly as long as its object.
std::vector<CSorrelPlayer*> g_players;  // UI thread

// One queued event. For kProgress, id is 1 (buffering, b is the percentage) or 2 (a is the
// position, b the duration, in seconds). For kMsg, id is the message and a its parameter; for
// kPrompt, id is the prompt's type. kSession and kVInfo use the text alone.
struct Note {
  enum Kind { kProgress, kMsg, kPrompt, kSession, kVInfo } kind;
  explicit Note(Kind k) : kind(k) {}
  long id = 0;
  double a = 0.0;
  double b = 0.0;
  std::wstring text;
};

class CSorrelPlayer : public lx::com::TEventSourceObject<CSorrelPlayer, ISorrelPlayer> {
 public:
  CSorrelPlayer() : TEventSourceObject({DIID__IPlayerEvents}) { g_players.push_back(this); }
  ~CSorrelPlayer() override {
    // The timer and the engine end before the window is destroyed.
    CloseEngine();
    g_players.erase(std::remove(g_players.begin(), g_players.end(), this), g_players.end());
    if (m_hWnd) DestroyWindow(m_hWnd);
  }

  HRESULT SetParentWindow(HWND hParent) override {
    LogCall(L"SetParentWindow");
    m_hParent = hParent;
    if (!IsWindow(hParent)) return E_INVALIDARG;
    // The window is made once, with the parent's client rectangle; later calls move the same
    // window to the new parent.
    if (IsWindow(m_hWnd)) {
      SetParent(m_hWnd, hParent);
    } else {
      lx::plat::WindowParams p;
      p.title = L"SorrelPlayerWindow";
      p.parent = hParent;
      RECT r;
      GetClientRect(hParent, &r);
      p.rect = r;
      m_hWnd = lx::plat::CreateHostWindow(p);
    }
    return S_OK;
  }

  HRESULT Play(BSTR bstrCommand) override {
    const std::wstring command(lx::com::BstrView(bstrCommand));
    LogCall(L"Play(" + command + L")");
    if (command.empty()) {
      // After a Stop an empty command plays the last command again.
      if (m_bStopped && !m_command.empty()) {
        StartPlay(m_command);
        return S_OK;
      }
      // Without a preceding Stop, an empty command means resume, which does nothing unless the
      // play is paused.
      return Resume();
    }
    StartPlay(command);
    return S_OK;
  }

  HRESULT Stop() override {
    LogCall(L"Stop");
    // A play that ended or failed by itself is already at state 0 and inactive. Stop then returns
    // S_FALSE and leaves m_bStopped alone, so an empty Play after it does not start the command
    // again.
    if (m_state == 0 && !m_active) return S_FALSE;
    StopPlay();
    return S_OK;
  }

  HRESULT Pause() override {
    LogCall(L"Pause");
    if (m_state != 1) return S_FALSE;
    // A timeline play has no open engine; for it the state change below is the whole pause,
    // because TickTimeline returns at once unless the state is 1.
    if (m_engine.IsOpen()) {
      std::vector<lx::plat::EngineNote> notes;
      m_engine.SetPlaying(false, notes);
      TakeNotes(notes);
      if (!m_active) {  // the engine failed on the way
        Flush(true);
        return E_FAIL;
      }
    }
    m_state = 2;
    QueueMsg(sorrel_msg::kPaused);
    Flush(true);
    return S_OK;
  }

  HRESULT SeekPressNotify(int nReserved) override {
    LogCall(L"SeekPressNotify(" + std::to_wstring(nReserved) + L")");
    return S_OK;
  }

  HRESULT Seek(double dPercent) override {
    LogCall(L"Seek(" + FormatNumber(dPercent) + L")");
    return SeekTo(dPercent);
  }

  HRESULT SeekDragNotify() override {
    LogCall(L"SeekDragNotify");
    return S_OK;
  }

  HRESULT SetMute(BOOL bMute) override {
    LogCall(std::wstring(L"SetMute(") + (bMute ? L"1" : L"0") + L")");
    m_mute = bMute != FALSE;
    m_engine.SetMute(m_mute);
    return S_OK;
  }

  HRESULT GetVolume(int* pnVolume) override {
    if (!pnVolume) return E_POINTER;
    *pnVolume = m_volume;
    return S_OK;
  }

  HRESULT SetVolume(int nVolume) override {
    LogCall(L"SetVolume(" + std::to_wstring(nVolume) + L")");
    // Out-of-range volumes are clamped, not refused: 130 becomes 100 and -5 becomes 0. The value
    // is kept and handed to the engine of the next play too.
    m_volume = std::clamp(nVolume, 0, 100);
    m_engine.SetVolume(m_volume);
    return S_OK;
  }

  HRESULT Close() override {
    LogCall(L"Close");
    // Set besides emptying the queue because Close may be called by a sink in the middle of
    // Deliver; the flag ends that loop. It stays set until StartPlay clears it, so nothing is
    // delivered in between.
    m_closed = true;
    CloseEngine();
    m_queue.clear();
    return S_OK;
  }

  HRESULT GetPlayerWindow(HWND* phWnd) override {
    if (!phWnd) return E_POINTER;
    *phWnd = m_hWnd;
    return m_hWnd ? S_OK : S_FALSE;
  }

  HRESULT GetPlayState(LONG* plState) override {
    if (!plState) return E_POINTER;
    *plState = m_state;
    return S_OK;
  }

  HRESULT SetHostKind(int nKind) override {
    LogCall(L"SetHostKind(" + std::to_wstring(nKind) + L")");
    m_hostKind = nKind;
    return S_OK;
  }

  // S_OK says only that the video offers the format. Whether the switch took place is told by the
  // queued event: a known format whose switchResult is above 0 returns S_OK but leaves m_format as
  // it was.
  HRESULT SwitchFormat(BSTR bstrFormat, int nStatus) override {
    const std::wstring format(lx::com::BstrView(bstrFormat));
    LogCall(L"SwitchFormat(" + format + L"," + std::to_wstring(nStatus) + L")");
    const bool known = std::find(m_entry.formats.begin(), m_entry.formats.end(), format) != m_entry.formats.end();
    // 0 or below: switched; an unknown format fails with 1.
    const int nResult = known ? m_entry.switchResult : 1;
    if (nResult <= 0) m_format = format;
    Note n(Note::kMsg);
    n.id = sorrel_msg::kFormatSwitched;
    n.a = nResult;
    m_queue.push_back(n);
    Flush(true);
    return known ? S_OK : E_INVALIDARG;
  }

  HRESULT ShowPlayer(int nCmdShow) override {
    LogCall(L"ShowPlayer(" + std::to_wstring(nCmdShow) + L")");
    if (IsWindow(m_hWnd)) ShowWindow(m_hWnd, nCmdShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    return S_OK;
  }

  HRESULT SetHostFlag(int nFlag) override {
    LogCall(L"SetHostFlag(" + std::to_wstring(nFlag) + L")");
    m_hostFlag = nFlag;
    return S_OK;
  }

  // Builds a fresh object from the entry on each call, so the selected flag shows m_format at that
  // moment. Before a play the entry is empty and the object has no formats. The reference in
  // ppInfo belongs to the caller.
  HRESULT GetVideoInfo(IUnknown** ppInfo) override {
    if (!ppInfo) return E_POINTER;
    *ppInfo = nullptr;
    std::vector<lx::plat::PlayerFormatDesc> formats;
    for (const auto& f : m_entry.formats) {
      lx::plat::PlayerFormatDesc d;
      d.name = f;
      d.selected = f == m_format;
      d.vip = std::find(m_entry.vipFormats.begin(), m_entry.vipFormats.end(), f) != m_entry.vipFormats.end();
      d.superResolution =
          std::find(m_entry.enhancedFormats.begin(), m_entry.enhancedFormats.end(), f) != m_entry.enhancedFormats.end();
      formats.push_back(d);
    }
    *ppInfo = lx::plat::MakePlayerVideoInfo(formats);
    return *ppInfo ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT SeekByPercentEx(double dPercent) override {
    LogCall(L"SeekByPercentEx(" + FormatNumber(dPercent) + L")");
    return SeekTo(dPercent);
  }

  HRESULT SetInitialMode(int nMode) override {
    LogCall(L"SetInitialMode(" + std::to_wstring(nMode) + L")");
    m_initialMode = nMode;
    return S_OK;
  }

  // The stand-in has nothing to redo when the page stops: the call is recorded.
  HRESULT OnScrollEnd(int* pnValue) override {
    if (!pnValue) return E_POINTER;
    LogCall(L"OnScrollEnd(" + std::to_wstring(*pnValue) + L")");
    return S_OK;
  }

  lx::plat::SorrelPlayerState Describe() const {
    lx::plat::SorrelPlayerState s;
    lx::plat::DescribePlay(s, m_command, m_videoId, m_entry, CurrentPosition(), CurrentDuration(), m_volume);
    s.state = m_state;
    s.mute = m_mute;
    s.format = m_format;
    s.frames = m_engine.Frames();
    // The pixels are thrown away; LastFrame is called here for the frame's width and height.
    std::vector<std::uint8_t> px;
    m_engine.LastFrame(px, s.frameWidth, s.frameHeight);
    s.windowShown = IsWindowVisible(m_hWnd) != FALSE;
    s.window = m_hWnd;
    if (IsWindow(m_hWnd)) {
      RECT r;
      GetWindowRect(m_hWnd, &r);
      // The window's screen rectangle is told in the parent's client coordinates by moving the
      // top-left corner and adding the size again. A window at 300,200 to 940,560 under a client
      // area that starts at 100,100 gives 200,100 to 840,460.
      POINT tl{r.left, r.top};
      if (m_hParent) ScreenToClient(m_hParent, &tl);
      s.windowRect = {tl.x, tl.y, tl.x + (r.right - r.left), tl.y + (r.bottom - r.top)};
    }
    s.lastError = m_lastError;
    return s;
  }

  bool LastFrame(std::vector<std::uint8_t>& px, int& w, int& h) const { return m_engine.LastFrame(px, w, h); }

  // Ends ticking and playback without queuing an event or touching m_state; a caller that wants a
  // new state or a message sets it afterwards.
  void CloseEngine() {
    StopTicking();
    m_engine.Close();
    m_active = false;
  }

 private:
  // Text for the call log, with up to six significant digits: 50.0 becomes "50" and 33.3333333
  // becomes "33.3333". NaN is spelled out here so that its text does not depend on the runtime.
  static std::wstring FormatNumber(double d) {
    if (std::isnan(d)) return L"nan";
    wchar_t buf[32];
    swprintf(buf, 32, L"%g", d);
    return buf;
  }

  // Gives 0 by 0 when there is no window; Tick takes that as a reason to leave the engine's frame
  // size alone.
  void WindowSize(int& w, int& h) const {
    RECT r;
    if (IsWindow(m_hWnd) && GetWindowRect(m_hWnd, &r)) {
      w = r.right - r.left;
      h = r.bottom - r.top;
    } else {
      w = h = 0;
    }
  }

  void StartPlay(const std::wstring& command) {
    // The earlier play is ended and its undelivered events are dropped before anything of the new
    // one is queued, so sinks do not receive leftovers mixed with the new session.
    CloseEngine();
    m_bStopped = false;
    m_closed = false;
    m_queue.clear();
    m_command = command;
    m_videoId = VideoIdOf(command);
    m_lastError = 0;
    auto entry = lx::plat::FindMediaEntry(m_videoId);
    m_entry = entry ? *entry : lx::plat::MediaEntry{};
    const std::wstring defn = CommandValue(command, L"defn");
    // The requested format counts only if the video offers it. With formats hd and sd, a request
    // for sd gives sd, while a request for uhd falls back to hd, the first one. If the entry lists
    // no formats, the requested text is kept.
    m_format = !defn.empty() && std::find(m_entry.formats.begin(), m_entry.formats.end(), defn) != m_entry.formats.end()
                   ? defn
                   : (m_entry.formats.empty() ? defn : m_entry.formats.front());
    m_skipAd = CommandValue(command, L"SkipAD") == L"1";
    const std::wstring startpos = CommandValue(command, L"startpos");
    // Seconds; a negative start becomes 0, and so does text that is not a number, since wcstod
    // returns 0 for it.
    m_startPos = startpos.empty() ? 0.0 : std::max(0.0, std::wcstod(startpos.c_str(), nullptr));
    m_sessionId = L"session-" + std::to_wstring(++m_sessionCount);
    m_active = true;
    m_state = 0;
    // The same instant opens the engine, drives its first step and is the base from which the
    // first tick measures its time.
    m_lastTick = lx::plat::UiLoop::Instance().Now();

    // Loading, session and format list are queued before the outcome is known, so a play that
    // fails at once still reports them ahead of its error.
    QueueMsg(sorrel_msg::kLoading);
    Note session(Note::kSession);
    session.text = m_sessionId;
    m_queue.push_back(session);
    if (!m_entry.formats.empty()) {
      Note info(Note::kVInfo);
      // Joined with semicolons and none at the ends: hd and sd give "hd;sd".
      for (const auto& f : m_entry.formats) info.text += (info.text.empty() ? L"" : L";") + f;
      m_queue.push_back(info);
    }

    if (!entry) {
      Fail(2003, L"no such video");
    } else if (m_entry.timeline) {
      StartTimeline();
    } else {
      int w = 0, h = 0;
      WindowSize(w, h);
      std::string error;
      if (!m_engine.Open(m_entry.uri, w, h, m_lastTick, error)) {
        KiroLogOutToFileW(L"Sorrel", L"Sorrel.dll", 3, __FILE__, __LINE__, L"CSorrelPlayer::Play", L"%s",
                          lx::Utf8ToWide(error).c_str());
        Fail(1000, lx::Utf8ToWide(error));
      } else {
        m_engine.SetVolume(m_volume);
        m_engine.SetMute(m_mute);
        // Opens at the current clock time: the first frame is due now.
        std::vector<lx::plat::EngineNote> notes;
        m_engine.SetPlaying(true, notes);
        m_engine.Step(m_lastTick, notes);
        TakeNotes(notes);
      }
    }
    // The play may be over by now: Fail clears m_active, and so does a timeline whose start
    // position is already its end.
    if (m_active) StartTicking();
    Flush(true);
  }

  // Keeps m_command, which an empty Play needs to start again. Events still waiting in the queue
  // are not dropped and go out before the stopped message.
  void StopPlay() {
    CloseEngine();
    m_bStopped = true;
    m_state = 0;
    QueueMsg(sorrel_msg::kStopped);
    Flush(true);
  }

  HRESULT Resume() {
    if (m_state != 2) return S_FALSE;
    if (m_engine.IsOpen()) {
      std::vector<lx::plat::EngineNote> notes;
      m_engine.SetPlaying(true, notes);
      TakeNotes(notes);
      if (!m_active) {
        Flush(true);
        return E_FAIL;
      }
    }
    m_state = 1;
    // Moves the time base forward so that the first tick after a resume counts only the time since
    // the resume.
    m_lastTick = lx::plat::UiLoop::Instance().Now();
    QueueMsg(sorrel_msg::kPauseResumePlay);
    Flush(true);
    return S_OK;
  }

  HRESULT SeekTo(double dPercent) {
    // No percentage (0 of 0): the position stays.
    if (std::isnan(dPercent)) return E_INVALIDARG;
    const double duration = CurrentDuration();
    if (!m_active || duration <= 0.0) return S_FALSE;
    // A percentage becomes seconds: 25 of a 200-second video is 50, and 140 is treated as 100. An
    // unknown duration has already returned S_FALSE above.
    const double target = std::clamp(dPercent, 0.0, 100.0) / 100.0 * duration;
    if (m_entry.timeline) {
      m_tlPos = target;
      // The indices restart at zero because a seek may go backwards; SkipPast then moves them up
      // to the target. Prompts, warnings and stalls after the target therefore happen again.
      m_nextPrompt = m_nextWarning = m_nextStall = 0;
      SkipPast(target);
      return S_OK;
    }
    std::vector<lx::plat::EngineNote> notes;
    const bool ok = m_engine.Seek(target, notes);
    TakeNotes(notes);
    Flush(true);
    return ok ? S_OK : E_FAIL;
  }

  double CurrentPosition() const {
    if (m_entry.timeline) return m_tlPos;
    return m_engine.Position();
  }
  double CurrentDuration() const { return lx::plat::PlayDuration(m_engine, m_entry); }

  void QueueMsg(long id, double param = 0.0) {
    Note n(Note::kMsg);
    n.id = id;
    n.a = param;
    m_queue.push_back(n);
  }

  void QueueProgress(long kind, double a, double b) {
    Note n(Note::kProgress);
    n.id = kind;
    n.a = a;
    n.b = b;
    m_queue.push_back(n);
  }

  // Ends the play and queues the error, but delivers nothing; the operation or tick that led here
  // flushes the queue. The engine is closed here, so callers must check m_active before going on
  // with the play.
  void Fail(int code, const std::wstring& text) {
    KiroLogOutToFileW(L"Sorrel", L"Sorrel.dll", 2, __FILE__, __LINE__, L"CSorrelPlayer::Fail", L"code=%d %s", code,
                      text.c_str());
    m_lastError = code;
    StopTicking();
    m_engine.Close();
    m_active = false;
    m_state = 0;
    QueueMsg(sorrel_msg::kError, code);
  }

  // Engine notes become player events.
  void TakeNotes(const std::vector<lx::plat::EngineNote>& notes) {
    for (const auto& n : notes) {
      switch (n.kind) {
        case lx::plat::EngineNote::kBuffering:
          break;  // reported per step (Tick), not per bus message
        case lx::plat::EngineNote::kBufferingDone:
          break;
        case lx::plat::EngineNote::kPrerolled:
          break;
        case lx::plat::EngineNote::kWarning:
          QueueMsg(sorrel_msg::kWarning, n.value);
          break;
        case lx::plat::EngineNote::kError:
          Fail(n.value, lx::Utf8ToWide(n.text));
          // The play is over after an error, so the remaining notes are dropped and the engine's
          // state is not examined.
          return;
        case lx::plat::EngineNote::kEos:
          break;
      }
    }
    SyncEngineState();
  }

  // Events for what the engine's state became.
  void SyncEngineState() {
    if (!m_active || !m_engine.IsOpen()) return;
    if (m_engine.IsEnded()) {
      QueueProgress(2, CurrentDuration(), CurrentDuration());
      CloseEngine();
      m_state = 0;
      QueueMsg(sorrel_msg::kProgramEnd);
      return;
    }
    const bool stalled = !m_engine.IsPrerolled() || m_engine.IsBuffering();
    // The message goes out once, when the stall begins; the progress event repeats on each pass.
    // Until preroll is done the percentage is 0 unless the engine is buffering.
    if (stalled && m_engine.IsPlaying()) {
      if (!m_buffering) QueueMsg(sorrel_msg::kBuffering);
      m_buffering = true;
      QueueProgress(1, 0.0, m_engine.IsBuffering() ? m_engine.BufferPercent() : 0.0);
      return;
    }
    // Only state 0 leads to the playing message here. A paused play stays at 2 until Resume
    // changes it.
    if (m_engine.IsPlaying() && m_state != 1 && m_state != 2) {
      if (m_buffering) QueueMsg(sorrel_msg::kBufResumePlay);
      m_buffering = false;
      m_state = 1;
      QueueMsg(sorrel_msg::kPlaying);
      if (m_startPos > 0.0) {
        const double start = m_startPos;
        // Cleared before the seek so that the start position is applied once per play. The notes
        // are searched for errors here and not given to TakeNotes, which would call this method
        // again.
        m_startPos = 0.0;
        std::vector<lx::plat::EngineNote> notes;
        m_engine.Seek(start, notes);
        for (const auto& n : notes) {
          if (n.kind == lx::plat::EngineNote::kError) return Fail(n.value, lx::Utf8ToWide(n.text));
        }
      }
    } else if (m_buffering && m_engine.IsPlaying()) {
      m_buffering = false;
      QueueMsg(sorrel_msg::kBufResumePlay);
    }
  }

  // Timers and posted deliveries hold only the token: a player that is gone
  // is never called.
  void StartTicking() { m_ticker.Start(kTickMs, m_alive, [this] { Tick(); }); }

  void StopTicking() { m_ticker.Stop(); }

  void Tick() {
    // A sink called by Flush may release the last outside reference; this one keeps the object
    // alive until the tick is done with its members.
    AddRef();
    const std::int64_t now = lx::plat::UiLoop::Instance().Now();
    // Milliseconds to seconds. The time really elapsed is used, not the nominal interval: a timer
    // that comes after 730 ms moves a timeline by 0.73.
    const double dt = static_cast<double>(now - m_lastTick) / 1000.0;
    m_lastTick = now;
    if (m_active) {
      if (m_entry.timeline) {
        TickTimeline(dt);
      } else if (m_engine.IsOpen()) {
        int w = 0, h = 0;
        WindowSize(w, h);
        // The frame size follows the window from tick to tick, so a resized window needs no call
        // of its own.
        if (w > 0 && h > 0) m_engine.SetFrameSize(w, h);
        std::vector<lx::plat::EngineNote> notes;
        m_engine.Step(now, notes);
        TakeNotes(notes);
        if (m_active && m_state == 1 && !m_buffering) QueueProgress(2, CurrentPosition(), CurrentDuration());
      }
    }
    // The next tick is armed before events are delivered, so a sink that calls Stop or Close
    // cancels a timer that already exists.
    if (m_active) StartTicking();
    Flush(false);
    Release();
  }

  // Scripted timeline: advertisements first (unless skipped), then the
  // content with its prompts, warnings, stalls and error, then the end.
  void StartTimeline() {
    m_tlElapsed = 0.0;
    m_tlPos = std::min(m_startPos, m_entry.duration);
    m_startPos = 0.0;
    m_adMarks.clear();
    if (!m_skipAd) {
      double t = 0.0;
      for (const auto& ad : m_entry.advertisements) {
        // An advertisement starts at its own time or when the one before it ends, whichever is
        // later. Two with times 0 and 3, each with a load of 1 and a length of 5, give marks at 0,
        // 1, 1, 6 and 6, 7, 7, 12, and the content starts at 12.
        t = std::max(t, ad.at);
        m_adMarks.push_back({t, sorrel_msg::kLoadingAdBegin});
        t += ad.load;
        m_adMarks.push_back({t, sorrel_msg::kLoadingAdEnd});
        m_adMarks.push_back({t, sorrel_msg::kAdBegin});
        t += ad.length;
        m_adMarks.push_back({t, sorrel_msg::kAdEnd});
      }
      m_contentStart = t;
    } else {
      m_contentStart = 0.0;
    }
    m_nextAdMark = 0;
    m_nextPrompt = m_nextWarning = m_nextStall = 0;
    SkipPast(m_tlPos);
    m_stallLeft = 0.0;
    m_errorDone = false;
    // Playing already during the advertisements, since TickTimeline moves only in state 1; the
    // kPlaying message waits for StartContent.
    m_state = 1;
    // Marks at time 0 are queued now. With no marks at all the content starts in the same call,
    // without waiting for a tick.
    EmitDueAdMarks();
    if (m_nextAdMark == m_adMarks.size()) StartContent();
  }

  // Passes over entries strictly before pos, so one exactly at the target of a seek still fires.
  // Each loop stops at the first entry that is not earlier, so the lists must be in ascending
  // order of time.
  void SkipPast(double pos) {
    while (m_nextPrompt < m_entry.prompts.size() && m_entry.prompts[m_nextPrompt].at < pos) ++m_nextPrompt;
    while (m_nextWarning < m_entry.warnings.size() && m_entry.warnings[m_nextWarning].at < pos) ++m_nextWarning;
    while (m_nextStall < m_entry.stalls.size() && m_entry.stalls[m_nextStall].at < pos) ++m_nextStall;
  }

  void EmitDueAdMarks() {
    // The tolerance absorbs rounding: a mark stored as 0.1 + 0.2 lies slightly above 0.3 and would
    // be missed when the elapsed time is exactly 0.3.
    while (m_nextAdMark < m_adMarks.size() && m_adMarks[m_nextAdMark].at <= m_tlElapsed + 1e-9) {
      QueueMsg(m_adMarks[m_nextAdMark].id);
      ++m_nextAdMark;
    }
  }

  void StartContent() {
    m_contentRunning = true;
    QueueMsg(sorrel_msg::kPlaying);
    EmitContentEvents();
  }

  // Events due at the current content position.
  void EmitContentEvents() {
    while (m_nextPrompt < m_entry.prompts.size() && m_entry.prompts[m_nextPrompt].at <= m_tlPos + 1e-9) {
      Note n(Note::kPrompt);
      n.id = m_entry.prompts[m_nextPrompt].type;
      n.text = m_entry.prompts[m_nextPrompt].text;
      m_queue.push_back(n);
      ++m_nextPrompt;
    }
    while (m_nextWarning < m_entry.warnings.size() && m_entry.warnings[m_nextWarning].at <= m_tlPos + 1e-9) {
      QueueMsg(sorrel_msg::kWarning, m_entry.warnings[m_nextWarning].code);
      ++m_nextWarning;
    }
    // One stall at a time: a second one that is due at the same position waits until the first has
    // run out.
    if (m_stallLeft <= 0.0 && m_nextStall < m_entry.stalls.size() &&
        m_entry.stalls[m_nextStall].at <= m_tlPos + 1e-9) {
      m_stallLeft = m_stallLength = m_entry.stalls[m_nextStall].length;
      ++m_nextStall;
      QueueMsg(sorrel_msg::kBuffering);
      QueueProgress(1, 0.0, 0.0);
    }
    // A negative errorAt means no scripted error. SkipPast does not pass over the error, so a seek
    // beyond its position makes it fire on the next pass.
    if (!m_errorDone && m_entry.errorAt >= 0.0 && m_entry.errorAt <= m_tlPos + 1e-9) {
      m_errorDone = true;
      m_contentRunning = false;
      Fail(m_entry.errorCode, L"scripted error");
      return;
    }
    if (m_tlPos >= m_entry.duration - 1e-9) {
      QueueProgress(2, m_entry.duration, m_entry.duration);
      m_contentRunning = false;
      StopTicking();
      m_active = false;
      m_state = 0;
      QueueMsg(sorrel_msg::kProgramEnd);
    }
  }

  // Next content second at which something happens, after pos.
  double NextContentMark() const {
    double next = m_entry.duration;
    if (m_nextPrompt < m_entry.prompts.size()) next = std::min(next, m_entry.prompts[m_nextPrompt].at);
    if (m_nextWarning < m_entry.warnings.size()) next = std::min(next, m_entry.warnings[m_nextWarning].at);
    if (m_nextStall < m_entry.stalls.size()) next = std::min(next, m_entry.stalls[m_nextStall].at);
    if (!m_errorDone && m_entry.errorAt >= 0.0) next = std::min(next, m_entry.errorAt);
    // Keeps the step from going negative. With an error at 30 and a seek to 40, the mark becomes
    // 40, the step is 0 and the error fires without moving the position.
    return std::max(next, m_tlPos);
  }

  // Spends dt in pieces that end at the next mark, so that events inside one tick keep their order
  // and time. With 0.5 s to spend at position 9.8 and a 2-second stall at 10, 0.2 s moves the
  // content, the stall begins and takes the other 0.3 s, and the progress reported is 15 percent.
  void TickTimeline(double dt) {
    if (m_state != 1) return;
    double left = dt;
    while (left > 1e-9 && m_active && m_state == 1) {
      if (!m_contentRunning) {
        const double next = m_nextAdMark < m_adMarks.size() ? m_adMarks[m_nextAdMark].at : m_contentStart;
        const double step = std::min(left, std::max(0.0, next - m_tlElapsed));
        m_tlElapsed += step;
        left -= step;
        EmitDueAdMarks();
        if (m_nextAdMark == m_adMarks.size()) StartContent();
        continue;
      }
      if (m_stallLeft > 0.0) {
        const double step = std::min(left, m_stallLeft);
        m_stallLeft -= step;
        left -= step;
        if (m_stallLeft <= 1e-9) {
          m_stallLeft = 0.0;
          QueueMsg(sorrel_msg::kBufResumePlay);
        } else {
          QueueProgress(1, 0.0, 100.0 * (m_stallLength - m_stallLeft) / m_stallLength);
        }
        continue;
      }
      const double step = std::min(left, NextContentMark() - m_tlPos);
      m_tlPos += step;
      left -= step;
      EmitContentEvents();
      if (step <= 1e-9 && m_stallLeft <= 0.0 && m_active) break;  // nothing moved: avoid spinning
    }
    // At most one position report per tick, after all steps, and none during advertisements,
    // stalls or after the end.
    if (m_active && m_state == 1 && m_contentRunning && m_stallLeft <= 0.0) {
      QueueProgress(2, m_tlPos, m_entry.duration);
    }
  }

  // Delivers queued events in order; from inside an operation they are
  // posted to the next turn of the loop so no sink runs inside our caller.
  void Flush(bool post) {
    if (m_queue.empty()) return;
    if (post) {
      // Several operations in one turn share a single posted delivery, which sends whatever the
      // queue holds when it runs. The reference taken inside protects the object from a sink that
      // releases it.
      m_flush.Post(m_alive, [this] {
        AddRef();
        Deliver();
        Release();
      });
      return;
    }
    Deliver();
  }

  void Deliver() {
    // A sink can run a message loop of its own, in which a tick or posted turn comes here again.
    // That inner call returns at once, and the outer loop delivers the new notes after the current
    // one, which keeps the order.
    if (m_delivering) return;
    m_delivering = true;
    while (!m_queue.empty() && !m_closed) {
      // Taken out of the queue before firing, because a sink may call Play or Close, and both
      // clear the queue.
      Note n = std::move(m_queue.front());
      m_queue.pop_front();
      Fire(n);
    }
    m_delivering = false;
  }

  void Fire(const Note& n) {
    auto* events = Events();
    switch (n.kind) {
      case Note::kProgress:
        events->Fire(DIID__IPlayerEvents, 1, {CComVariant(static_cast<LONG>(n.id)), CComVariant(n.a), CComVariant(n.b)});
        break;
      case Note::kMsg: {
        // Stays an empty variant except for the three messages that carry a number; an error code
        // held as 2003.0 goes out as the integer 2003.
        CComVariant param;
        if (n.id == sorrel_msg::kWarning || n.id == sorrel_msg::kError || n.id == sorrel_msg::kFormatSwitched) {
          param = CComVariant(static_cast<LONG>(n.a));
        }
        events->Fire(DIID__IPlayerEvents, 2, {CComVariant(static_cast<LONG>(n.id)), param});
        break;
      }
      case Note::kPrompt:
        events->Fire(DIID__IPlayerEvents, 3,
                     {CComVariant(static_cast<LONG>(n.id)), CComVariant(n.text), CComVariant(true), CComVariant()});
        break;
      case Note::kSession:
        events->Fire(DIID__IPlayerEvents, 4, {CComVariant(n.text)});
        break;
      case Note::kVInfo:
        events->Fire(DIID__IPlayerEvents, 5, {CComVariant(n.text)});
        break;
    }
  }

  struct AdMark {
    double at;
    long id;
  };

  HWND m_hParent = nullptr;
  HWND m_hWnd = nullptr;
  std::wstring m_command;
  std::wstring m_videoId;
  std::wstring m_format;
  std::wstring m_sessionId;
  int m_sessionCount = 0;
  lx::plat::MediaEntry m_entry;
  lx::plat::CMediaEngine m_engine;
  // True from StartPlay until the play is stopped, closed, ended or failed; a paused play is still
  // active. Ticks are armed again only while it is set.
  bool m_active = false;
  bool m_bStopped = false;
  bool m_closed = false;
  bool m_buffering = false;
  bool m_skipAd = false;
  double m_startPos = 0.0;
  // 0: loading, stopped, ended or failed; 1: playing, advertisements included; 2: paused.
  LONG m_state = 0;
  int m_volume = kDefaultVolume;
  bool m_mute = false;
  int m_hostKind = 0;
  int m_hostFlag = 0;
  int m_initialMode = 0;
  int m_lastError = 0;
  std::int64_t m_lastTick = 0;
  lx::plat::PlayerTicker m_ticker;
  // Its only strong reference is here, so the weak copies held by timers and posted turns expire
  // together with the player.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::deque<Note> m_queue;
  lx::plat::PlayerPostedTurn m_flush;
  bool m_delivering = false;
  // timeline
  double m_tlElapsed = 0.0;
  // Seconds into the content. Advertisements do not move it; their time is counted in m_tlElapsed.
  double m_tlPos = 0.0;
  double m_contentStart = 0.0;
  bool m_contentRunning = false;
  std::vector<AdMark> m_adMarks;
  // This index and the three below point at the first entry not yet reported.
  std::size_t m_nextAdMark = 0;
  std::size_t m_nextPrompt = 0;
  std::size_t m_nextWarning = 0;
  std::size_t m_nextStall = 0;
  double m_stallLeft = 0.0;
  // Full length of the current stall, kept because m_stallLeft shrinks and the percentage needs
  // both.
  double m_stallLength = 0.0;
  bool m_errorDone = false;
};

// The comma expression runs the registration while the module's globals are initialized.
const bool g_registered = (lx::plat::RegisterSorrelPlayer(), true);

}  // namespace

namespace lx::plat {

void RegisterSorrelPlayer() {
  lx::com::ClassRegistry::Instance().Register(kSorrelModuleName, CLSID_SorrelPlayer, []() -> IUnknown* {
    // The cast settles which base's IUnknown the registry receives.
    return static_cast<ISorrelPlayer*>(CSorrelPlayer::CreateInstance());
  });
}

std::vector<SorrelPlayerState> SorrelPlayerStates() {
  std::vector<SorrelPlayerState> out;
  for (const auto* p : g_players) out.push_back(p->Describe());
  return out;
}

std::vector<std::wstring> SorrelCallLog() { return g_calls.Calls(); }

void ClearSorrelCallLog() { g_calls.Clear(); }

void ResetSorrelPlayers() {
  // CloseEngine fires no events, so no sink can add or remove a player during this loop.
  for (auto* p : g_players) p->CloseEngine();
  ClearSorrelCallLog();
  SetEngineStallLimit(kDefaultStallLimitMs);
}

// The index follows the order of creation among the players still alive; when an earlier one is
// destroyed, the later ones move down by one.
bool SorrelPlayerFrame(std::size_t nIndex, std::vector<std::uint8_t>& pixels, int& width, int& height) {
  std::size_t i = 0;
  for (const auto* p : g_players)
    if (i++ == nIndex) return p->LastFrame(pixels, width, height);
  return false;
}

// Takes the oldest player that has a frame, and returns false if none has.
bool SorrelLastFrame(std::vector<std::uint8_t>& pixels, int& width, int& height) {
  for (const auto* p : g_players) {
    if (p->LastFrame(pixels, width, height)) return true;
  }
  return false;
}

}  // namespace lx::plat
