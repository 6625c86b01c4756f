/*
 * Plays the video a command names, through the media engine or from a scripted timeline, and
 * reports it to a handler as events. Open chooses the path and prepares the play, Play starts a
 * ticker, and each tick moves the play on, queues what happened and delivers it. Operations mostly
 * queue their events for a later turn of the UI loop, while Stop and the end of a finished play
 * report idle at once. A generation number, raised by Open and Stop, keeps events of an old play
 * from running into a new one. Only the presenter slot is shared with the streaming thread, and it
 * has its own lock.
 */
#include "sorrel/VortaPlayer.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "basalt/UiLoop.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "sorrel/CommandValue.h"
#include "sorrel/MediaCatalog.h"
#include "sorrel/MediaEngine.h"
#include "sorrel/PlayerSupport.h"
#include "tallow/PlayerSdk.h"

namespace {

using namespace LxPlayer;

constexpr std::int64_t kTickMs = 500;
constexpr int kPlaySpeed = 512000;  // bytes per second while not stalled
// Reported when the catalogue has no entry for the video, when the engine fails, and when a
// scripted error names no negative code of its own.
constexpr int kBrokenCode = -19500;

lx::plat::PlayerCallLog g_calls;
// The speed reported while the play is stalled, in place of kPlaySpeed.
int g_stallSpeed = 1536;

void LogCall(const std::wstring& s) { g_calls.Add(s); }

using lx::plat::CommandValue;

// Booleans are stored as the numbers 0 and 1, so SetBool and SetInt on one key overwrite each
// other; objects have a map of their own. Object() hands out a borrowed pointer that the set keeps
// alive.
class CAttributeSet : public lx::com::TComObject<CAttributeSet, IAttributeSet> {
 public:
  HRESULT SetBool(REFGUID key, bool b) override { return SetInt(key, b ? 1 : 0); }
  HRESULT SetInt(REFGUID key, int n) override {
    m_ints[Key(key)] = n;
    return S_OK;
  }
  HRESULT SetObject(REFGUID key, IUnknown* p) override {
    m_objects[Key(key)] = p;
    return S_OK;
  }
  int Int(REFGUID key, int def) const {
    auto it = m_ints.find(Key(key));
    return it == m_ints.end() ? def : it->second;
  }
  IUnknown* Object(REFGUID key) const {
    auto it = m_objects.find(Key(key));
    return it == m_objects.end() ? nullptr : it->second.p;
  }

 private:
  // The raw bytes of the GUID serve as an ordered map key; the length is given, so zero bytes
  // inside do not cut it short.
  static std::string Key(REFGUID g) { return std::string(reinterpret_cast<const char*>(&g), sizeof(GUID)); }
  std::map<std::string, int> m_ints;
  std::map<std::string, CComPtr<IUnknown>> m_objects;
};

class CVideoInformation : public lx::com::TComObject<CVideoInformation, IVideoInformation> {
 public:
  CVideoInformation(std::wstring vid, std::wstring cid, std::wstring format)
      : m_vid(std::move(vid)), m_cid(std::move(cid)), m_format(std::move(format)) {}
  HRESULT GetVid(BSTR* p) override { return Give(m_vid, p); }
  HRESULT GetCid(BSTR* p) override { return Give(m_cid, p); }
  HRESULT GetFormatName(BSTR* p) override { return Give(m_format, p); }

 private:
  // An empty text is answered with a null string and S_OK, so callers must accept null. A string
  // that is returned belongs to the caller.
  static HRESULT Give(const std::wstring& s, BSTR* p) {
    if (!p) return E_POINTER;
    *p = s.empty() ? nullptr : SysAllocString(s.c_str());
    return S_OK;
  }
  std::wstring m_vid, m_cid, m_format;
};

class CCoreEvent : public lx::com::TComObject<CCoreEvent, ICoreEvent> {
 public:
  CCoreEvent(int type, std::vector<std::uint8_t> payload, ErrorRecord error, CComPtr<IUnknown> spKeep)
      : m_type(type), m_payload(std::move(payload)), m_error(error), m_spKeep(std::move(spKeep)) {}
  int GetType() override { return m_type; }
  ErrorRecord GetErrorRecord() override { return m_error; }
  // Returns 0 only when the buffer has exactly the payload's size: a Progress event carries 4
  // bytes, and a reader asking for 8 gets 1 and an untouched buffer.
  int ReadPayload(void* pBuffer, int nSize) override {
    if (!pBuffer || nSize != static_cast<int>(m_payload.size())) return 1;
    std::copy(m_payload.begin(), m_payload.end(), static_cast<std::uint8_t*>(pBuffer));
    return 0;
  }

 private:
  int m_type;
  std::vector<std::uint8_t> m_payload;
  ErrorRecord m_error;
  CComPtr<IUnknown> m_spKeep;  // the object a pointer payload names
};

// Packs the values back to back, left to right and without padding, so two 32-bit numbers make 8
// bytes. Callers spell out the integer types because those fix the layout the handler reads.
template <typename... Ts>
std::vector<std::uint8_t> Payload(Ts... values) {
  std::vector<std::uint8_t> out;
  (
      [&](auto v) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        out.insert(out.end(), p, p + sizeof(v));
      }(values),
      ...);
  return out;
}

class CVortaPlayer;
// Holds plain pointers without references: the constructor adds a player and the destructor takes
// it out.
std::vector<CVortaPlayer*> g_players;

// The presenter the streaming thread hands frames to, and what it counted.
struct PresenterSlot {
  // Guards spPresenter alone; the counters are atomic, so they can be read without it.
  std::mutex mutex;
  CComPtr<IDibPresenter> spPresenter;
  std::atomic<std::int64_t> presented{0};
  std::atomic<int> width{0}, height{0};
};

class CVortaPlayer : public lx::com::TComObject<CVortaPlayer, IVortaPlayer> {
 public:
  CVortaPlayer() : m_slot(std::make_shared<PresenterSlot>()) { g_players.push_back(this); }
  ~CVortaPlayer() override {
    Close();
    g_players.erase(std::remove(g_players.begin(), g_players.end(), this), g_players.end());
  }

  HRESULT SetEventHandler(ICoreEventHandler* p) override {
    LogCall(L"SetEventHandler");
    m_spHandler = p;
    return S_OK;
  }
  HRESULT SetRenderOptions(int, int, IAttributeSet* pOptions) override {
    LogCall(L"SetRenderOptions");
    CComPtr<IDibPresenter> spPresenter;
    // The cast relies on the options having been made by CreateAttributeSet. Null options clear
    // the presenter and leave the size limits as they were.
    if (auto* p = static_cast<CAttributeSet*>(pOptions)) {
      if (IUnknown* pObj = p->Object(kRenderPresenter)) pObj->QueryInterface(__uuidof(IDibPresenter), reinterpret_cast<void**>(&spPresenter));
      m_nMaxWidth = p->Int(kRenderMaxWidth, 1024);
      m_nMaxHeight = p->Int(kRenderMaxHeight, 768);
    }
    // The streaming thread presents under the same lock, so a presenter is never swapped in the
    // middle of a frame.
    std::lock_guard lock(m_slot->mutex);
    m_slot->spPresenter = spPresenter;
    return S_OK;
  }
  int GetStatus() override { return m_status; }
  HRESULT SetVolume(int n) override {
    LogCall(L"SetVolume(" + std::to_wstring(n) + L")");
    // The clamped value is kept so that the next Open can hand it to the engine again.
    m_volume = std::clamp(n, 0, 100);
    m_engine.SetVolume(m_volume);
    return S_OK;
  }
  HRESULT Open(LPCWSTR szCommand, int) override {
    const std::wstring command = szCommand ? szCommand : L"";
    LogCall(L"Open(" + command + L")");
    if (m_status == VORTA_PLAYER_STATUS_Shutdown) return E_FAIL;
    // The old play is cleared away first: its engine closes, the new generation ends a delivery
    // that may be under way, and its waiting events are dropped.
    CloseEngine();
    ++m_generation;
    m_queue.clear();
    m_command = command;
    m_videoId = CommandValue(command, L"videoid");
    m_lastError = 0;
    m_ended = false;
    auto entry = lx::plat::FindMediaEntry(m_videoId);
    m_entry = entry ? *entry : lx::plat::MediaEntry{};
    m_hasEntry = entry.has_value();
    const std::wstring startpos = CommandValue(command, L"startpos");
    // In seconds; a missing or negative value means the beginning. A scripted play starts from
    // here directly, while an engine play keeps it for the seek in Play.
    m_tlPos = startpos.empty() ? 0.0 : std::max(0.0, std::wcstod(startpos.c_str(), nullptr));
    m_skipAd = CommandValue(command, L"SkipAD") == L"1";
    ++m_playCount;
    SetStatus(VORTA_PLAYER_STATUS_Opening, false);
    if (!m_hasEntry) {
      Fail(kBrokenCode);
    } else if (m_entry.timeline) {
      // All advertisements run as one stretch before the content: loads of 1 and 2 s with lengths
      // of 5 and 10 s make 18 s.
      m_adLeft = 0.0;
      if (!m_skipAd)
        for (const auto& ad : m_entry.advertisements) m_adLeft += ad.load + ad.length;
      m_stallLeft = 0.0;
      // Stalls before the start position are skipped, which relies on the list being in time
      // order. With stalls at 5 and 10 and a start at 10, the first is passed over and the one at
      // 10 still happens.
      m_nextStall = 0;
      while (m_nextStall < m_entry.stalls.size() && m_entry.stalls[m_nextStall].at < m_tlPos) ++m_nextStall;
      Prepared();
    } else {
      int w = 0, h = 0;
      PresentSizeNow(w, h);
      std::string error;
      if (!m_engine.Open(m_entry.uri, w, h, lx::plat::UiLoop::Instance().Now(), error)) {
        Fail(kBrokenCode);
      } else {
        // The listener runs on the streaming thread and must not keep the slot alive; once the
        // slot is gone, frames are dropped.
        std::weak_ptr<PresenterSlot> weak = m_slot;
        m_engine.SetFrameListener([weak](const std::uint8_t* p, int fw, int fh) {
          auto slot = weak.lock();
          if (!slot) return;
          std::lock_guard lock(slot->mutex);
          if (!slot->spPresenter) return;
          const PresentSize size = slot->spPresenter->GetPresentSize();
          // A presenter without an area gets no frame, and the frame is not counted as presented.
          if (size.nWidth <= 0 || size.nHeight <= 0) return;
          slot->spPresenter->PresentFrame(p, fw, fh);
          ++slot->presented;
          slot->width = fw;
          slot->height = fh;
        });
        m_engine.SetVolume(m_volume);
        std::vector<lx::plat::EngineNote> notes;
        // A first step collects errors the engine already has, so that such a play reports Error
        // and not Prepared.
        m_engine.Step(lx::plat::UiLoop::Instance().Now(), notes);
        if (HasError(notes)) {
          FailEngine(notes);
        } else {
          Prepared();
        }
      }
    }
    // A failed play still returns S_OK here; the caller learns of it from the Error event.
    Flush();
    return S_OK;
  }
  HRESULT Play() override {
    LogCall(L"Play");
    // After a failure the status may still read as usable, so the error is tested as well; only
    // another Open clears it.
    if (m_lastError != 0 || (m_status != VORTA_PLAYER_STATUS_Prepared && m_status != VORTA_PLAYER_STATUS_Paused))
      return S_FALSE;
    if (m_engine.IsOpen()) {
      std::vector<lx::plat::EngineNote> notes;
      m_engine.SetPlaying(true, notes);
      // The start position applies only to the first start. A resume from pause must not jump back
      // to it.
      if (m_tlPos > 0.0 && m_status == VORTA_PLAYER_STATUS_Prepared && !HasError(notes)) m_engine.Seek(m_tlPos, notes);
      if (HasError(notes)) {
        FailEngine(notes);
        Flush();
        return E_FAIL;
      }
    }
    // The clock restarts here, so time spent prepared or paused is not counted as played.
    m_lastTick = lx::plat::UiLoop::Instance().Now();
    SetStatus(VORTA_PLAYER_STATUS_Playing, false);
    StartTicking();
    Flush();
    return S_OK;
  }
  HRESULT Pause() override {
    LogCall(L"Pause");
    if (m_status != VORTA_PLAYER_STATUS_Playing) return S_FALSE;
    // Accounts for the time since the last tick first: a pause 300 ms after it still moves a
    // scripted play on by 0.3 s.
    Advance();
    if (m_engine.IsOpen()) {
      std::vector<lx::plat::EngineNote> notes;
      m_engine.SetPlaying(false, notes);
      if (HasError(notes)) {
        FailEngine(notes);
        Flush();
        return E_FAIL;
      }
    }
    StopTicking();
    SetStatus(VORTA_PLAYER_STATUS_Paused, false);
    Flush();
    return S_OK;
  }
  // The status change to idle reaches the handler before Stop returns, so
  // a caller sees the player free at once; the stopped play's pending
  // events are dropped.
  HRESULT Stop() override {
    LogCall(L"Stop");
    if (m_status == VORTA_PLAYER_STATUS_Shutdown) return E_FAIL;
    CloseEngine();
    ++m_generation;
    m_queue.clear();
    // An idle player has its leftover events dropped too, but there is no change of status to
    // report.
    if (m_status == VORTA_PLAYER_STATUS_Idl) return S_FALSE;
    SetStatus(VORTA_PLAYER_STATUS_Idl, true);
    return S_OK;
  }
  HRESULT Seek(std::int64_t nMs, int) override {
    LogCall(L"Seek(" + std::to_wstring(nMs) + L")");
    // Milliseconds become seconds and stay within the video: 90000 in a video of 60 s goes to 60.
    const double target = std::clamp(static_cast<double>(nMs) / 1000.0, 0.0, Duration());
    if (m_engine.IsOpen()) {
      std::vector<lx::plat::EngineNote> notes;
      m_engine.Seek(target, notes);
      if (HasError(notes)) {
        FailEngine(notes);
        Flush();
        return E_FAIL;
      }
    } else {
      m_tlPos = target;
    }
    return S_OK;
  }
  HRESULT GetTextProperty(int nId, BSTR* p) override {
    if (!p) return E_POINTER;
    *p = nullptr;
    // Only property 1 is answered, and only after an Open. The text counts the opens, so the
    // second one gives "vorta-2".
    if (nId != 1 || m_command.empty()) return S_FALSE;
    *p = SysAllocString((L"vorta-" + std::to_wstring(m_playCount)).c_str());
    return S_OK;
  }

  // Used by the destructor and by the reset. Without its handler the player sends no events until
  // a new one is set; its status is left as it is.
  void Close() {
    CloseEngine();
    m_queue.clear();
    m_spHandler.Release();
    std::lock_guard lock(m_slot->mutex);
    m_slot->spPresenter.Release();
  }

  lx::plat::VortaPlayerState Describe() const {
    lx::plat::VortaPlayerState s;
    lx::plat::DescribePlay(s, m_command, m_videoId, m_entry, Position(), Duration(), m_volume);
    s.status = m_status;
    s.framesPresented = m_slot->presented;
    s.presentWidth = m_slot->width;
    s.presentHeight = m_slot->height;
    {
      std::lock_guard lock(m_slot->mutex);
      s.hasPresenter = m_slot->spPresenter != nullptr;
    }
    s.lastError = m_lastError;
    return s;
  }

 private:
  struct Pending {
    int type;
    std::vector<std::uint8_t> payload;
    ErrorRecord error;
    CComPtr<IUnknown> spKeep;
  };

  static bool HasError(const std::vector<lx::plat::EngineNote>& notes) {
    return std::any_of(notes.begin(), notes.end(), [](const auto& n) { return n.kind == lx::plat::EngineNote::kError; });
  }

  double Duration() const { return lx::plat::PlayDuration(m_engine, m_entry); }
  double Position() const { return m_engine.IsOpen() ? m_engine.Position() : m_tlPos; }

  // Each side is cut to its own limit, so 1920x600 under the default limits gives 1024x600.
  // Without a presenter, or with an empty area, the size is 320x180.
  void PresentSizeNow(int& w, int& h) {
    w = h = 0;
    std::lock_guard lock(m_slot->mutex);
    if (m_slot->spPresenter) {
      const PresentSize s = m_slot->spPresenter->GetPresentSize();
      w = std::min(s.nWidth, m_nMaxWidth);
      h = std::min(s.nHeight, m_nMaxHeight);
    }
    if (w <= 0 || h <= 0) {
      w = 320;
      h = 180;
    }
  }

  void Queue(int type, std::vector<std::uint8_t> payload = {}, ErrorRecord error = {}, CComPtr<IUnknown> keep = {}) {
    m_queue.push_back(Pending{type, std::move(payload), error, std::move(keep)});
  }

  // Setting the same status again raises no event. The status itself changes at once even when the
  // event is queued, so GetStatus can be ahead of what the handler has heard.
  void SetStatus(int status, bool bNow) {
    if (m_status == status) return;
    m_status = status;
    if (bNow) {
      Fire(Pending{VORTA_PLAYER_EVENT_StatusChanged, Payload(std::int32_t{0}, std::int32_t{status}), {}, {}});
      return;
    }
    Queue(VORTA_PLAYER_EVENT_StatusChanged, Payload(std::int32_t{0}, std::int32_t{status}));
  }

  void Prepared() {
    CComPtr<IUnknown> spInfo;
    // Attach takes over the reference CreateInstance returns without adding another.
    spInfo.Attach(static_cast<IVideoInformation*>(CVideoInformation::CreateInstance(
        m_videoId, CommandValue(m_command, L"cid"), m_entry.formats.empty() ? L"" : m_entry.formats.front())));
    IUnknown* pRaw = spInfo.p;
    // The payload holds only the object's address, so the event carries a reference that keeps it
    // alive. It is queued before the Prepared status, so the handler has the video's details by
    // then.
    Queue(VORTA_PLAYER_EVENT_VideoInfo, Payload(pRaw), {}, spInfo);
    SetStatus(VORTA_PLAYER_STATUS_Prepared, false);
  }

  // The play stops where it failed; the status stays until the caller stops
  // or opens again.
  void Fail(int code) {
    CloseEngine();
    m_lastError = code;
    // Keeps Tick from treating the failed play as finished and turning it idle.
    m_ended = false;
    Queue(VORTA_PLAYER_EVENT_Error, {}, ErrorRecord{0, code, 0});
  }

  // An engine error (its own, or a pipeline that stalled) ends the play; the
  // log keeps the engine's text.
  void FailEngine(const std::vector<lx::plat::EngineNote>& notes) {
    for (const auto& n : notes) {
      if (n.kind != lx::plat::EngineNote::kError) continue;
      KiroLogOutToFileW(L"Vorta", L"Vorta", 2, __FILE__, __LINE__, L"CVortaPlayer::FailEngine", L"code=%d %s", n.value,
                        lx::Utf8ToWide(n.text).c_str());
      break;
    }
    Fail(kBrokenCode);
  }

  // The ticker stops and the listener comes off before the engine closes, so neither is still
  // attached while it shuts down.
  void CloseEngine() {
    StopTicking();
    m_engine.SetFrameListener({});
    m_engine.Close();
  }

  void StartTicking() { m_ticker.Start(kTickMs, m_slot, [this] { Tick(); }); }
  void StopTicking() { m_ticker.Stop(); }

  // Moves the play on to the loop's time, queueing what happened on the way.
  void Advance() {
    // Ticks may come late, so the step is the time that really passed on the loop's clock, not a
    // fixed half second.
    const std::int64_t now = lx::plat::UiLoop::Instance().Now();
    double dt = static_cast<double>(now - m_lastTick) / 1000.0;
    m_lastTick = now;
    if (m_status != VORTA_PLAYER_STATUS_Playing) return;
    if (m_engine.IsOpen()) {
      // The size is read again on every step, so that a presenter resized during the play gets
      // frames to fit.
      int w = 0, h = 0;
      PresentSizeNow(w, h);
      m_engine.SetFrameSize(w, h);
      std::vector<lx::plat::EngineNote> notes;
      m_engine.Step(now, notes);
      if (HasError(notes)) return FailEngine(notes);
      const bool stalled = m_engine.IsBuffering();
      // Only a change is reported, so a stall over several ticks gives one start and one end.
      if (stalled != m_buffering) {
        m_buffering = stalled;
        Queue(stalled ? VORTA_PLAYER_EVENT_BufferingStart : VORTA_PLAYER_EVENT_BufferingEnd);
      }
      if (m_engine.IsEnded()) m_ended = true;
      return;
    }
    // Scripted: advertisements, then content with its stalls and error.
    while (dt > 1e-9 && !m_ended && m_lastError == 0) {
      // Each pass uses up part of the elapsed time, so one tick can cross several phases: with 0.2
      // s of advertisements left and 0.5 s elapsed, AdEnd is queued and the other 0.3 s goes to
      // the content.
      if (m_adLeft > 0.0) {
        if (!m_adStarted) {
          m_adStarted = true;
          Queue(VORTA_PLAYER_EVENT_AdInfo, Payload(std::int32_t{1}, static_cast<std::int32_t>(m_adLeft)));
        }
        const double step = std::min(dt, m_adLeft);
        m_adLeft -= step;
        dt -= step;
        if (m_adLeft <= 1e-9) Queue(VORTA_PLAYER_EVENT_AdEnd);
        continue;
      }
      if (m_stallLeft > 0.0) {
        const double step = std::min(dt, m_stallLeft);
        m_stallLeft -= step;
        dt -= step;
        if (m_stallLeft <= 1e-9) {
          m_buffering = false;
          Queue(VORTA_PLAYER_EVENT_BufferingEnd);
        }
        continue;
      }
      // The content moves only as far as the nearest of its end, the next stall and the scripted
      // error. At 9.8 s with a stall at 10 and 0.5 s elapsed, it moves 0.2 s, the stall begins,
      // and the remaining 0.3 s comes off the stall.
      double next = m_entry.duration;
      if (m_nextStall < m_entry.stalls.size()) next = std::min(next, m_entry.stalls[m_nextStall].at);
      if (m_entry.errorAt >= 0.0 && m_entry.errorAt >= m_tlPos) next = std::min(next, m_entry.errorAt);
      const double step = std::min(dt, std::max(0.0, next - m_tlPos));
      m_tlPos += step;
      dt -= step;
      // A negative errorAt means the script has no error. The error is tested first, so it wins
      // over a stall or the end at the same moment. The small margin absorbs rounding in the added
      // steps.
      if (m_entry.errorAt >= 0.0 && m_tlPos >= m_entry.errorAt - 1e-9) return Fail(m_entry.errorCode < 0 ? m_entry.errorCode : kBrokenCode);
      if (m_nextStall < m_entry.stalls.size() && m_tlPos >= m_entry.stalls[m_nextStall].at - 1e-9) {
        m_stallLeft = m_entry.stalls[m_nextStall++].length;
        m_buffering = true;
        Queue(VORTA_PLAYER_EVENT_BufferingStart);
        continue;
      }
      if (m_tlPos >= m_entry.duration - 1e-9) m_ended = true;
    }
  }

  void Tick() {
    // The handler may drop the last outside reference during delivery; this one keeps the player
    // alive to the end of the tick.
    AddRef();
    Advance();
    // A failed play sends nothing more until it is stopped or opened again.
    if (m_status == VORTA_PLAYER_STATUS_Playing && m_lastError == 0) {
      const int total = 1000000;
      // The download is shown a fifth of the video ahead of the play: halfway through it reads
      // 700000 of 1000000, and from four fifths on it is complete. An unknown duration gives 0.
      const int done = Duration() > 0.0 ? static_cast<int>(total * std::min(1.0, Position() / Duration() + 0.2)) : 0;
      Queue(VORTA_PLAYER_EVENT_DownloadInfo,
            Payload(std::int32_t{m_buffering ? g_stallSpeed : kPlaySpeed}, std::int32_t{0}, std::int32_t{0},
                    std::int32_t{total}, std::int32_t{done}));
      // Progress is held back during advertisements and stalls. The half rounds to the nearest
      // millisecond: 12.3456 s becomes 12346.
      if (!m_buffering && m_adLeft <= 0.0)
        Queue(VORTA_PLAYER_EVENT_Progress, Payload(static_cast<std::int32_t>(Position() * 1000.0 + 0.5)));
      if (m_ended) {
        Queue(VORTA_PLAYER_EVENT_Complete);
        StopTicking();
      } else {
        StartTicking();
      }
    }
    // Taken before delivery, because a handler may open or stop the play on Complete; the number
    // then differs and the new play is not turned idle below.
    const unsigned generation = m_generation;
    Deliver();
    // A finished play nobody moved on from goes idle.
    if (m_ended && generation == m_generation && m_status == VORTA_PLAYER_STATUS_Playing) {
      CloseEngine();
      SetStatus(VORTA_PLAYER_STATUS_Idl, true);
    }
    Release();
  }

  // Events of an operation reach the handler on the next turn of the loop.
  void Flush() {
    if (m_queue.empty()) return;
    // The callback holds a reference of its own while it delivers, as Tick does.
    m_flush.Post(m_slot, [this] {
      AddRef();
      Deliver();
      Release();
    });
  }

  void Deliver() {
    // When a handler calls Open or Stop, the generation changes and the loop ends; the events of
    // the new play wait for their own turn.
    const unsigned generation = m_generation;
    while (!m_queue.empty() && generation == m_generation) {
      // The event leaves the queue before the call, since the handler may clear or extend the
      // queue during it.
      Pending p = std::move(m_queue.front());
      m_queue.pop_front();
      Fire(p);
    }
  }

  void Fire(const Pending& p) {
    if (!m_spHandler) return;
    // A local reference keeps the handler alive even if it replaces itself from inside the event.
    CComPtr<ICoreEventHandler> spHandler = m_spHandler;
    CComPtr<ICoreEvent> spEvent;
    spEvent.Attach(CCoreEvent::CreateInstance(p.type, p.payload, p.error, p.spKeep));
    spHandler->OnCoreEvent(spEvent);
  }

  std::shared_ptr<PresenterSlot> m_slot;
  CComPtr<ICoreEventHandler> m_spHandler;
  lx::plat::CMediaEngine m_engine;
  lx::plat::MediaEntry m_entry;
  bool m_hasEntry = false;
  std::wstring m_command, m_videoId;
  int m_status = VORTA_PLAYER_STATUS_Idl;
  int m_volume = 100;
  int m_nMaxWidth = 1024, m_nMaxHeight = 768;
  int m_lastError = 0;
  int m_playCount = 0;
  unsigned m_generation = 0;
  bool m_ended = false, m_buffering = false, m_skipAd = false, m_adStarted = false;
  double m_tlPos = 0.0, m_adLeft = 0.0, m_stallLeft = 0.0;
  std::size_t m_nextStall = 0;
  std::int64_t m_lastTick = 0;
  lx::plat::PlayerTicker m_ticker;
  lx::plat::PlayerPostedTurn m_flush;
  std::deque<Pending> m_queue;
};

class CLogSink : public lx::com::TComObject<CLogSink, IUnknown> {};

class CService : public GlobalService {
 public:
  // The attributes are not read. The caller receives the new player's reference and has to release
  // it.
  HRESULT CreateVortaPlayer(IAttributeSet* pAttributes, IVortaPlayer** pp) override {
    if (!pp) return E_POINTER;
    LogCall(L"CreateVortaPlayer");
    *pp = CVortaPlayer::CreateInstance();
    return S_OK;
  }
  HRESULT CreateAttributeSet(IAttributeSet** pp) override {
    if (!pp) return E_POINTER;
    *pp = CAttributeSet::CreateInstance();
    return S_OK;
  }
};

}  // namespace

LxPlayer::GlobalService* GetPlayerSdkService() {
  // One service lives as long as the process and is shared by all callers, who do not own it.
  static CService service;
  return &service;
}

// The object offers nothing beyond IUnknown; the caller owns it, and the name only goes into the
// call log.
IUnknown* CreateLogSink(LPCWSTR szName) {
  LogCall(std::wstring(L"CreateLogSink(") + (szName ? szName : L"") + L")");
  return static_cast<IUnknown*>(CLogSink::CreateInstance());
}

namespace lx::plat {

std::vector<VortaPlayerState> VortaPlayerStates() {
  std::vector<VortaPlayerState> out;
  // The constructor appends to the list, so the states come out in order of creation.
  for (const auto* p : g_players) out.push_back(p->Describe());
  return out;
}

std::vector<std::wstring> VortaCallLog() { return g_calls.Calls(); }

void ClearVortaCallLog() { g_calls.Clear(); }

void SetVortaStallSpeed(int n) { g_stallSpeed = n; }

void ResetVortaPlayers() {
  // The players stay on the list, since their holders still own them; they only lose engine,
  // queue, handler and presenter.
  for (auto* p : g_players) p->Close();
  g_calls.Clear();
  g_stallSpeed = 1536;
}

}  // namespace lx::plat
