#include "sorrel/MediaEngine.h"

#include <gst/app/gstappsink.h>
#include <gst/check/gsttestclock.h>
#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

#include <time.h>

namespace lx::plat {

// The last frame and the frame count, written on the app sink's streaming
// thread and read on the UI thread.
struct CMediaEngine::Sample {
  mutable std::mutex mutex;
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
  std::int64_t frames = 0;
  // Buffers the source has read: a slow download is still progress.
  std::atomic<std::int64_t> sourceBuffers{0};
  std::mutex listenerMutex;
  std::function<void(const std::uint8_t*, int, int)> listener;
};

namespace {

// playbin flags: video, audio (no subtitles, no visualisation) and
// progressive download. The volume is an element of our own audio path: the
// player's own software volume leaves one volume element behind for every
// pipeline it builds. A network source is buffered in
// memory so that demuxers read it by range: a demuxer reading a plain stream
// seeks on its own while the decoders start, and a decoder caught by that
// flush fails its first negotiation, ending the play with a stream error.
constexpr guint kPlayFlags = 0x1 | 0x2 | 0x80;
// The memory that downloads use instead of a file in the user's cache.
constexpr guint64 kDownloadBufferBytes = 64ull * 1024 * 1024;

void EnsureGst() {
  static std::once_flag once;
  std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

GstElement* Pipe(void* p) { return static_cast<GstElement*>(p); }
GstTestClock* TestClock(void* p) { return GST_TEST_CLOCK(p); }

bool IsAddress(const std::string& uri) { return uri.find("://") != std::string::npos; }

GstCaps* FrameCaps(int width, int height) {
  return gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT, std::max(2, width),
                             "height", G_TYPE_INT, std::max(2, height), "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1,
                             nullptr);
}

// Error codes of the player: 1000 core, 2000 resource, 3000 stream, 4000
// library, 9000 other, plus the engine's code inside its domain.
int ErrorCode(const GError* e) {
  if (!e) return 9000;
  int base = 9000;
  if (e->domain == GST_CORE_ERROR) base = 1000;
  else if (e->domain == GST_RESOURCE_ERROR) base = 2000;
  else if (e->domain == GST_STREAM_ERROR) base = 3000;
  else if (e->domain == GST_LIBRARY_ERROR) base = 4000;
  return base + e->code;
}

GstFlowReturn OnNewSample(GstAppSink* sink, gpointer data) {
  auto* state = static_cast<CMediaEngine::Sample*>(data);
  GstSample* sample = gst_app_sink_pull_sample(sink);
  if (!sample) return GST_FLOW_ERROR;
  int width = 0, height = 0;
  if (GstCaps* caps = gst_sample_get_caps(sample)) {
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    gst_structure_get_int(s, "width", &width);
    gst_structure_get_int(s, "height", &height);
  }
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  GstMapInfo map;
  if (buffer && width > 0 && height > 0 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    const std::size_t want = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    std::lock_guard lock(state->mutex);
    state->pixels.assign(map.data, map.data + std::min<std::size_t>(want, map.size));
    state->pixels.resize(want, 0);
    state->width = width;
    state->height = height;
    ++state->frames;
    {
      std::lock_guard listenerLock(state->listenerMutex);
      if (state->listener && map.size >= want) state->listener(map.data, width, height);
    }
    gst_buffer_unmap(buffer, &map);
  }
  gst_sample_unref(sample);
  return GST_FLOW_OK;
}

GstPadProbeReturn OnSourceData(GstPad*, GstPadProbeInfo*, gpointer data) {
  ++static_cast<CMediaEngine::Sample*>(data)->sourceBuffers;
  return GST_PAD_PROBE_OK;
}

void OnSourceSetup(GstElement*, GstElement* source, gpointer data) {
  if (GstPad* pad = gst_element_get_static_pad(source, "src")) {
    gst_pad_add_probe(pad, static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
                      OnSourceData, data, nullptr);
    gst_object_unref(pad);
  }
}

// The buffering level a buffering message stands for: what the element that
// posted it says now, or, when it cannot say, the message's own percent. An
// element that buffers works out its level on more than one thread (the
// download and the reader) and posts it after letting go of its lock, so a
// level worked out earlier can reach the bus after a later one: a busy
// machine can leave a stale "26 %" as the last word after "100 %", with no
// message to follow. Its present state never goes stale.
int BufferingPercent(GstMessage* msg) {
  gint percent = 100;
  gst_message_parse_buffering(msg, &percent);
  GstObject* src = GST_MESSAGE_SRC(msg);
  if (!src || !GST_IS_ELEMENT(src)) return percent;
  GstQuery* query = gst_query_new_buffering(GST_FORMAT_PERCENT);
  if (gst_element_query(GST_ELEMENT(src), query)) {
    gboolean busy = FALSE;
    gint now = 100;
    gst_query_parse_buffering_percent(query, &busy, &now);
    percent = busy && now < 100 ? std::max(0, now) : 100;
  }
  gst_query_unref(query);
  return percent;
}

static_assert(kNotAClipError == 3000 + GST_STREAM_ERROR_WRONG_TYPE);

using Clock = std::chrono::steady_clock;

std::atomic<int> g_stallLimitMs{kDefaultStallLimitMs};

}  // namespace

void SetEngineStallLimit(int ms) { g_stallLimitMs = std::max(1, ms); }

int EngineStallLimit() { return g_stallLimitMs; }

CMediaEngine::CMediaEngine() : m_sample(std::make_shared<Sample>()) {}

CMediaEngine::~CMediaEngine() { Close(); }

bool CMediaEngine::Open(const std::string& uri, int width, int height, std::int64_t clockMs, std::string& error) {
  Close();
  EnsureGst();
  GstElement* pipe = gst_element_factory_make("playbin", nullptr);
  if (!pipe) {
    error = "the media engine has no playbin";
    return false;
  }
  GError* err = nullptr;
  GstElement* vbin = gst_parse_bin_from_description(
      "videoconvert ! videoscale ! capsfilter name=lxcaps ! appsink name=lxsink sync=true", TRUE, &err);
  if (!vbin) {
    error = std::string("the media engine has no video path: ") + (err ? err->message : "");
    if (err) g_error_free(err);
    gst_object_unref(pipe);
    return false;
  }
  GstElement* caps = gst_bin_get_by_name(GST_BIN(vbin), "lxcaps");
  GstElement* sink = gst_bin_get_by_name(GST_BIN(vbin), "lxsink");
  m_width = width;
  m_height = height;
  GstCaps* c = FrameCaps(width, height);
  g_object_set(caps, "caps", c, nullptr);
  gst_caps_unref(c);
  GstAppSinkCallbacks callbacks{};
  callbacks.new_sample = OnNewSample;
  gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, m_sample.get(), nullptr);
  m_videoSink = sink;
  m_capsFilter = caps;

  // Audio is not heard here; it runs unsynchronised so the video sink alone
  // waits on the clock (an audio-only video syncs its audio, see Step).
  // Not async either: an unsynchronised sink may sit at its end and would
  // hold a resume from pause forever.
  GstElement* abin =
      gst_parse_bin_from_description("volume name=lxvolume ! fakesink name=lxasink sync=false async=false", TRUE, &err);
  if (!abin) {
    error = std::string("the media engine has no audio path: ") + (err ? err->message : "");
    if (err) g_error_free(err);
    gst_object_unref(gst_object_ref_sink(vbin));
    gst_object_unref(pipe);
    Close();
    return false;
  }
  m_audioSink = gst_bin_get_by_name(GST_BIN(abin), "lxasink");
  m_volume = gst_bin_get_by_name(GST_BIN(abin), "lxvolume");

  gchar* gstUri = IsAddress(uri) ? g_strdup(uri.c_str()) : gst_filename_to_uri(uri.c_str(), nullptr);
  g_object_set(pipe, "uri", gstUri ? gstUri : "", "video-sink", vbin, "audio-sink", abin, "flags", kPlayFlags,
               "ring-buffer-max-size", kDownloadBufferBytes, nullptr);
  g_free(gstUri);
  g_signal_connect(pipe, "source-setup", G_CALLBACK(OnSourceSetup), m_sample.get());

  m_clockNs = std::max<std::int64_t>(0, clockMs) * GST_MSECOND;
  GstClock* clock = gst_test_clock_new_with_start_time(static_cast<GstClockTime>(m_clockNs));
  gst_pipeline_use_clock(GST_PIPELINE(pipe), clock);
  m_clock = clock;
  m_pipeline = pipe;
  {
    std::lock_guard lock(m_sample->mutex);
    m_sample->pixels.clear();
    m_sample->frames = 0;
    m_sample->width = m_sample->height = 0;
  }
  m_sample->sourceBuffers = 0;
  m_prerolled = m_eos = m_failed = false;
  m_buffering = false;
  m_wantPlaying = false;
  m_lastPosition = 0.0;
  gst_element_set_state(pipe, GST_STATE_PAUSED);
  return true;
}

void CMediaEngine::Close() {
  if (m_pipeline) {
    gst_element_set_state(Pipe(m_pipeline), GST_STATE_NULL);
    gst_object_unref(m_pipeline);
    m_pipeline = nullptr;
  }
  if (m_capsFilter) {
    gst_object_unref(m_capsFilter);
    m_capsFilter = nullptr;
  }
  if (m_audioSink) {
    gst_object_unref(m_audioSink);
    m_audioSink = nullptr;
  }
  if (m_volume) {
    gst_object_unref(m_volume);
    m_volume = nullptr;
  }
  if (m_videoSink) {
    gst_object_unref(m_videoSink);
    m_videoSink = nullptr;
  }
  if (m_clock) {
    gst_object_unref(m_clock);
    m_clock = nullptr;
  }
  m_prerolled = m_eos = m_failed = m_wantPlaying = m_buffering = false;
}

// Returns how many messages there were.
int CMediaEngine::DrainBus(std::vector<EngineNote>& notes) {
  if (!m_pipeline) return 0;
  int count = 0;
  GstBus* bus = gst_element_get_bus(Pipe(m_pipeline));
  while (GstMessage* msg = gst_bus_pop(bus)) {
    ++count;
    switch (GST_MESSAGE_TYPE(msg)) {
      case GST_MESSAGE_STATE_CHANGED:
        if (GST_MESSAGE_SRC(msg) != GST_OBJECT(m_pipeline)) break;
        {
          GstState oldState, newState, pending;
          gst_message_parse_state_changed(msg, &oldState, &newState, &pending);
          if (newState < GST_STATE_PAUSED) break;
        }
        [[fallthrough]];
      case GST_MESSAGE_ASYNC_DONE:
        if (!m_prerolled) {
          m_prerolled = true;
          gint nVideo = 0;
          g_object_get(Pipe(m_pipeline), "n-video", &nVideo, nullptr);
          m_hasVideo = nVideo > 0;
          if (!m_hasVideo && m_audioSink) g_object_set(m_audioSink, "sync", TRUE, nullptr);
          notes.push_back({EngineNote::kPrerolled, 0, {}});
          if (m_wantPlaying && !m_buffering) gst_element_set_state(Pipe(m_pipeline), GST_STATE_PLAYING);
        }
        break;
      case GST_MESSAGE_BUFFERING: {
        const int percent = BufferingPercent(msg);
        if (percent < 100) {
          if (!m_buffering && m_wantPlaying && m_prerolled) gst_element_set_state(Pipe(m_pipeline), GST_STATE_PAUSED);
          m_buffering = true;
          m_bufferPercent = percent;
          notes.push_back({EngineNote::kBuffering, percent, {}});
        } else if (m_buffering) {
          m_buffering = false;
          m_bufferPercent = 100;
          notes.push_back({EngineNote::kBufferingDone, 100, {}});
          if (m_wantPlaying && m_prerolled) gst_element_set_state(Pipe(m_pipeline), GST_STATE_PLAYING);
        }
        break;
      }
      case GST_MESSAGE_EOS:
        // A picture or a document served as a clip ends at once, with no
        // time played: not a clip.
        if (Frames() == 0 || (Duration() <= 0.0 && Position() <= 0.0)) {
          Fail(kNotAClipError, "the media ended without playing: not a clip", notes);
          break;
        }
        m_eos = true;
        m_lastPosition = std::max(m_lastPosition, Duration());
        notes.push_back({EngineNote::kEos, 0, {}});
        break;
      case GST_MESSAGE_ERROR: {
        GError* err = nullptr;
        gchar* dbg = nullptr;
        gst_message_parse_error(msg, &err, &dbg);
        if (!m_failed) notes.push_back({EngineNote::kError, ErrorCode(err), err ? err->message : ""});
        m_failed = true;
        if (err) g_error_free(err);
        g_free(dbg);
        break;
      }
      case GST_MESSAGE_WARNING: {
        GError* err = nullptr;
        gchar* dbg = nullptr;
        gst_message_parse_warning(msg, &err, &dbg);
        notes.push_back({EngineNote::kWarning, ErrorCode(err), err ? err->message : ""});
        if (err) g_error_free(err);
        g_free(dbg);
        break;
      }
      default:
        break;
    }
    gst_message_unref(msg);
  }
  gst_object_unref(bus);
  return count;
}

// Releases the waits that are due by clockNs, earliest first; returns how
// many.
int CMediaEngine::ReleaseDue(std::int64_t clockNs) {
  for (int released = 0;; ++released) {
    GstClockID id = nullptr;
    if (!gst_test_clock_peek_next_pending_id(TestClock(m_clock), &id) || !id) return released;
    if (static_cast<std::int64_t>(gst_clock_id_get_time(id)) > clockNs) {
      gst_clock_id_unref(id);
      return released;
    }
    gst_test_clock_process_id(TestClock(m_clock), id);
  }
}

void CMediaEngine::Fail(int code, const std::string& text, std::vector<EngineNote>& notes) {
  if (!m_failed) notes.push_back({EngineNote::kError, code, text});
  m_failed = true;
}

namespace {

// Seconds of CPU the process's threads other than this one have run.
double OtherThreadsCpuSeconds() {
  auto read = [](clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
  };
  return read(CLOCK_PROCESS_CPUTIME_ID) - read(CLOCK_THREAD_CPUTIME_ID);
}

}  // namespace

// A slow machine or a slow download only makes this take longer; it gives
// up only when nothing at all happens in the pipeline for the stall limit:
// no bus message, no clock wait made or released, no frame, no data read,
// and the process's other threads ran for next to none of that time (a
// busy machine gives a working pipeline less CPU, a dead one uses none):
// loading plug-ins, negotiating and decoding all run on CPU.
bool CMediaEngine::WaitUntil(const std::function<bool()>& done, const char* what, std::vector<EngineNote>& notes) {
  const auto limit = std::chrono::milliseconds(EngineStallLimit());
  // The share of the time waited that the other threads must have run.
  constexpr double kWorkingShare = 0.02;
  constexpr double kLeastWorkSeconds = 0.001;
  auto lastProgress = Clock::now();
  double cpuAtProgress = OtherThreadsCpuSeconds();
  std::int64_t frames = Frames();
  std::int64_t read = m_sample->sourceBuffers;
  auto waits = PendingWaits();
  for (;;) {
    const int moved = ReleaseDue(m_clockNs) + DrainBus(notes);
    if (m_failed) return false;
    if (done()) return !m_failed;
    const auto now = Clock::now();
    const std::int64_t framesNow = Frames();
    const std::int64_t readNow = m_sample->sourceBuffers;
    const auto waitsNow = PendingWaits();
    const double cpu = OtherThreadsCpuSeconds() - cpuAtProgress;
    const double waited = std::chrono::duration<double>(now - lastProgress).count();
    if (moved > 0 || framesNow != frames || readNow != read || waitsNow != waits ||
        (cpu >= kLeastWorkSeconds && cpu >= kWorkingShare * waited)) {
      frames = framesNow;
      read = readNow;
      waits = waitsNow;
      lastProgress = now;
      cpuAtProgress += cpu;
    } else if (now - lastProgress >= limit) {
      Fail(kStalledError,
           "the media engine made no progress for " + std::to_string(limit.count()) + " ms while " + what + " (" +
               WaitState() + ")",
           notes);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// How many clock waits are pending and when the earliest is due.
std::pair<unsigned, std::int64_t> CMediaEngine::PendingWaits() const {
  const guint count = gst_test_clock_peek_id_count(TestClock(m_clock));
  if (count == 0) return {0u, 0};
  return {count, static_cast<std::int64_t>(gst_test_clock_get_next_entry_time(TestClock(m_clock)))};
}

// Where the pipeline is, for the stall message: "state PAUSED to PLAYING,
// prerolled, clock 3.000 s, 1 clock wait from 3.040 s, 75 frame(s), 12
// buffer(s) read".
std::string CMediaEngine::WaitState() const {
  auto seconds = [](std::int64_t ns) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f s", static_cast<double>(ns) / GST_SECOND);
    return std::string(buf);
  };
  GstState cur = GST_STATE_NULL, pending = GST_STATE_VOID_PENDING;
  gst_element_get_state(Pipe(m_pipeline), &cur, &pending, 0);
  std::string text = std::string("state ") + gst_element_state_get_name(cur);
  if (pending != GST_STATE_VOID_PENDING) text += std::string(" to ") + gst_element_state_get_name(pending);
  text += m_prerolled ? ", prerolled" : ", not prerolled";
  if (m_buffering) text += ", buffering " + std::to_string(m_bufferPercent) + " %";
  text += ", clock " + seconds(m_clockNs);
  const guint waits = gst_test_clock_peek_id_count(TestClock(m_clock));
  text += ", " + std::to_string(waits) + " clock wait(s)";
  if (waits > 0) text += " from " + seconds(static_cast<std::int64_t>(gst_test_clock_get_next_entry_time(TestClock(m_clock))));
  text += ", " + std::to_string(Frames()) + " frame(s), " + std::to_string(m_sample->sourceBuffers.load()) +
          " buffer(s) read";
  return text;
}

// Prerolled, not buffering, no state change under way and, when playing,
// every frame due by the clock rendered with the sink waiting for a later
// one; or at the end.
bool CMediaEngine::CaughtUp(std::vector<EngineNote>& notes) {
  if (m_eos) return true;
  if (!m_prerolled || m_buffering) return false;
  GstState cur = GST_STATE_NULL, pending = GST_STATE_VOID_PENDING;
  if (gst_element_get_state(Pipe(m_pipeline), &cur, &pending, 0) == GST_STATE_CHANGE_FAILURE) {
    DrainBus(notes);  // the element's own error comes first
    Fail(1000 + GST_CORE_ERROR_STATE_CHANGE, "the media engine could not change its state", notes);
    return true;
  }
  if (pending != GST_STATE_VOID_PENDING) return false;
  if (!m_wantPlaying) return true;  // at rest: nothing renders
  return cur == GST_STATE_PLAYING && gst_test_clock_peek_id_count(TestClock(m_clock)) >= 1 &&
         static_cast<std::int64_t>(gst_test_clock_get_next_entry_time(TestClock(m_clock))) > m_clockNs;
}

void CMediaEngine::Step(std::int64_t clockMs, std::vector<EngineNote>& notes) {
  if (!m_pipeline) return;
  const std::int64_t ns = std::max(m_clockNs, clockMs * static_cast<std::int64_t>(GST_MSECOND));
  gst_test_clock_set_time(TestClock(m_clock), static_cast<GstClockTime>(ns));
  m_clockNs = ns;
  WaitUntil([&] { return CaughtUp(notes); }, "catching up with the clock", notes);
  if (!m_eos && !m_failed) m_lastPosition = Position();
}

void CMediaEngine::SetPlaying(bool playing, std::vector<EngineNote>& notes) {
  if (!m_pipeline) return;
  m_wantPlaying = playing;
  if (!m_prerolled || m_buffering || m_eos || m_failed) return;
  const GstState target = playing ? GST_STATE_PLAYING : GST_STATE_PAUSED;
  gst_element_set_state(Pipe(m_pipeline), target);
  WaitUntil([&] { return CaughtUp(notes); }, playing ? "starting to play" : "pausing", notes);
  if (!playing) m_lastPosition = Position();
}

bool CMediaEngine::Seek(double seconds, std::vector<EngineNote>& notes) {
  if (!m_pipeline || !m_prerolled || m_failed) return false;
  const gint64 ns = static_cast<gint64>(std::max(0.0, seconds) * GST_SECOND);
  if (!gst_element_seek_simple(Pipe(m_pipeline), GST_FORMAT_TIME,
                               static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), ns)) {
    return false;
  }
  m_eos = false;
  const bool done = WaitUntil([&] { return CaughtUp(notes); }, "seeking", notes);
  m_lastPosition = seconds;
  return done;
}

void CMediaEngine::SetVolume(int volume) {
  if (m_volume) g_object_set(m_volume, "volume", std::clamp(volume, 0, 100) / 100.0, nullptr);
}

void CMediaEngine::SetMute(bool mute) {
  if (m_volume) g_object_set(m_volume, "mute", mute ? TRUE : FALSE, nullptr);
}

int CMediaEngine::Volume() const {
  if (!m_volume) return 0;
  gdouble v = 0.0;
  g_object_get(m_volume, "volume", &v, nullptr);
  return static_cast<int>(v * 100.0 + 0.5);
}

bool CMediaEngine::Mute() const {
  if (!m_volume) return false;
  gboolean m = FALSE;
  g_object_get(m_volume, "mute", &m, nullptr);
  return m != FALSE;
}

void CMediaEngine::SetFrameSize(int width, int height) {
  if (!m_capsFilter || (width == m_width && height == m_height)) return;
  m_width = width;
  m_height = height;
  GstCaps* c = FrameCaps(width, height);
  g_object_set(m_capsFilter, "caps", c, nullptr);
  gst_caps_unref(c);
}

double CMediaEngine::Position() const {
  if (!m_pipeline) return 0.0;
  if (m_eos || m_failed || !m_prerolled) return m_lastPosition;
  // The video sink is the one that keeps time with the clock (audio runs
  // ahead unsynchronised when there is video).
  GstElement* timed = m_hasVideo && m_videoSink ? Pipe(m_videoSink) : Pipe(m_pipeline);
  gint64 pos = 0;
  if (!gst_element_query_position(timed, GST_FORMAT_TIME, &pos) || pos < 0) return m_lastPosition;
  return static_cast<double>(pos) / GST_SECOND;
}

double CMediaEngine::Duration() const {
  if (!m_pipeline) return 0.0;
  gint64 dur = 0;
  if (!gst_element_query_duration(Pipe(m_pipeline), GST_FORMAT_TIME, &dur) || dur <= 0) return 0.0;
  return static_cast<double>(dur) / GST_SECOND;
}

void CMediaEngine::SetFrameListener(std::function<void(const std::uint8_t*, int, int)> listener) {
  std::lock_guard lock(m_sample->listenerMutex);
  m_sample->listener = std::move(listener);
}

std::int64_t CMediaEngine::Frames() const {
  std::lock_guard lock(m_sample->mutex);
  return m_sample->frames;
}

bool CMediaEngine::LastFrame(std::vector<std::uint8_t>& pixels, int& width, int& height) const {
  std::lock_guard lock(m_sample->mutex);
  if (m_sample->pixels.empty()) return false;
  pixels = m_sample->pixels;
  width = m_sample->width;
  height = m_sample->height;
  return true;
}

}  // namespace lx::plat
