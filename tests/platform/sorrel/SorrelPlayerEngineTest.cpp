// The player over the media engine: clips made here with the engine's test
// sources, played on the virtual clock.
#include <fstream>
#include <iterator>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <gst/base/gstbasesrc.h>
#include <gst/gst.h>
#include <time.h>

#include <atomic>

#include "basalt/testing/TempPath.h"
#include "scrivo/LogSink.h"
#include "sorrel/MediaEngine.h"
#include "sorrel/TestMedia.h"
#include "zr/loopback/LoopbackHttpServer.h"
#include "platform/sorrel/SorrelTestSupport.h"

namespace {

using lx::testing::SorrelFixture;

class SorrelEngineTest : public SorrelFixture {
 protected:
  std::string Clip(const std::string& name, double seconds) {
    const std::string path = lx::testing::UniqueTempPath(name + ".ogv");
    lx::plat::ClipSpec spec;
    spec.seconds = seconds;
    std::string error;
    EXPECT_TRUE(lx::plat::MakeOggClip(path, spec, error)) << error;
    m_files.push_back(path);
    return path;
  }
  void AddEntry(const std::wstring& id, const std::string& uri, double duration) {
    lx::plat::MediaEntry e;
    e.id = id;
    e.uri = uri;
    e.duration = duration;
    e.formats = {L"高清", L"标清"};
    lx::plat::SetMediaEntry(e);
  }
  void TearDown() override {
    SorrelFixture::TearDown();
    for (const auto& f : m_files) std::remove(f.c_str());
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> m_files;
};

TEST_F(SorrelEngineTest, PlaysToTheEndOnTheVirtualClock) {
  AddEntry(L"v4", Clip("four", 4.0), 4.0);
  Play(L"mivo://sso/videoid=v4&defn=标清");
  EXPECT_EQ(Events(), (std::vector<std::string>{"msg 4", "session", "vinfo 高清;标清", "msg 1"}));
  EXPECT_EQ(PlayState(), 1);
  EXPECT_EQ(State().format, L"标清");

  Wait(2000);
  // Time moved only as far as the clock: two seconds of a four-second clip.
  EXPECT_NEAR(State().position, 2.0, 0.11);
  EXPECT_NEAR(State().duration, 4.0, 0.11);
  const auto progress = Progress(2);
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_EQ(progress.back(), "progress 2 2/4");
  // Frames of the player window's size, counted: 25 a second.
  EXPECT_EQ(State().frameWidth, 64);
  EXPECT_EQ(State().frameHeight, 36);
  EXPECT_NEAR(static_cast<double>(State().frames), 51.0, 2.0);
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(lx::plat::SorrelLastFrame(px, w, h));
  EXPECT_EQ(px.size(), 64u * 36u * 4u);

  Wait(1500);
  EXPECT_EQ(Count("msg 1003"), 0);
  Wait(1000);
  EXPECT_EQ(Count("msg 1003"), 1);
  EXPECT_EQ(PlayState(), 0);
  Wait(3000);
  EXPECT_EQ(Count("msg 1003"), 1) << "the end is reported once";
}

TEST_F(SorrelEngineTest, PauseHoldsThePositionAndResumeGoesOn) {
  AddEntry(L"v", Clip("pause", 4.0), 4.0);
  Play(L"mivo://sso/videoid=v");
  Wait(1000);
  ASSERT_EQ(m_player->Pause(), S_OK);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(PlayState(), 2);
  const double at = State().position;
  EXPECT_NEAR(at, 1.0, 0.11);
  Wait(2000);
  EXPECT_NEAR(State().position, at, 0.05);
  ASSERT_EQ(m_player->Play(CComBSTR(L"")), S_OK);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(PlayState(), 1);
  Wait(1000);
  EXPECT_NEAR(State().position, at + 1.0, 0.15);
  EXPECT_EQ(Events(), (std::vector<std::string>{"msg 4", "session", "vinfo 高清;标清", "msg 1", "msg 2", "msg 31"}));
  // Resume of a player that is not paused changes nothing.
  EXPECT_EQ(m_player->Play(CComBSTR(L"")), S_FALSE);
}

TEST_F(SorrelEngineTest, SeekVolumeAndMuteReachTheEngine) {
  AddEntry(L"v", Clip("seek", 4.0), 4.0);
  Play(L"mivo://sso/videoid=v");
  Wait(500);
  ASSERT_EQ(m_player->Seek(75.0), S_OK);
  EXPECT_NEAR(State().position, 3.0, 0.11);
  Wait(500);
  EXPECT_NEAR(State().position, 3.5, 0.15);

  struct Case {
    int set;
    int expected;
  };
  for (const Case c : {Case{45, 45}, Case{0, 0}, Case{150, 100}, Case{-5, 0}}) {
    SCOPED_TRACE(c.set);
    ASSERT_EQ(m_player->SetVolume(c.set), S_OK);
    int v = -1;
    m_player->GetVolume(&v);
    EXPECT_EQ(v, c.expected);
    EXPECT_EQ(State().volume, c.expected) << "the engine's own volume";
  }
  m_player->SetMute(TRUE);
  EXPECT_TRUE(State().mute);
  m_player->SetMute(FALSE);
  EXPECT_FALSE(State().mute);
}

TEST_F(SorrelEngineTest, StartPositionFromTheCommand) {
  AddEntry(L"v", Clip("start", 4.0), 4.0);
  Play(L"mivo://sso/videoid=v&startpos=2");
  EXPECT_NEAR(State().position, 2.0, 0.11);
  Wait(1000);
  EXPECT_NEAR(State().position, 3.0, 0.15);
}

TEST_F(SorrelEngineTest, BrokenMissingAndUnservedMediaFail) {
  const std::string good = Clip("good", 2.0);
  const std::string bytes = ReadAll(good);
  const std::string truncated = lx::testing::UniqueTempPath("truncated.ogv");
  {
    std::ofstream out(truncated, std::ios::binary);
    out << bytes.substr(0, 60);
  }
  m_files.push_back(truncated);
  lx::plat::LoopbackHttpServer server;
  struct Case {
    const char* name;
    std::string uri;
    int code;
  };
  const Case cases[] = {
      {"truncated", truncated, 0},
      {"missing", lx::testing::UniqueTempPath("none.ogv"), 2003},
      {"404", server.Url("/media/none.ogv"), 2003},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_sink->events.clear();
    AddEntry(L"bad", c.uri, 2.0);
    Play(L"mivo://sso/videoid=bad");
    Wait(1000);
    const auto events = Events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], "msg 4");
    EXPECT_EQ(events.back().rfind("msg 1002 ", 0), 0u) << events.back();
    if (c.code) {
      EXPECT_EQ(events.back(), "msg 1002 " + std::to_string(c.code));
    }
    EXPECT_EQ(Count("msg 1"), 0);
    EXPECT_EQ(PlayState(), 0);
    EXPECT_NE(State().lastError, 0);
  }
}

// A picture named as a clip, from a file or a server, is no clip: the play
// fails with a stream error instead of ending, so nobody plays it again at
// once as though it had played through.
TEST_F(SorrelEngineTest, APictureIsNoClipAndFailsInsteadOfEnding) {
  const std::string png = ReadAll(std::string(LX_SOURCE_DIR) + "/host/catalog/pictures/go_60.png");
  ASSERT_FALSE(png.empty());
  const std::string file = lx::testing::UniqueTempPath("picture.ogv");
  std::ofstream(file, std::ios::binary) << png;
  m_files.push_back(file);
  lx::plat::LoopbackHttpServer server;
  lx::plat::LoopbackHttpServer::Reply reply;
  reply.body = png;
  reply.ranges = true;
  reply.headers.push_back("Content-Type: video/ogg");
  server.Serve("/media/picture.ogv", reply);
  const std::string failed = "msg 1002 " + std::to_string(lx::plat::kNotAClipError);
  for (const std::string& uri : {file, server.Url("/media/picture.ogv")}) {
    SCOPED_TRACE(uri);
    m_sink->events.clear();
    AddEntry(L"picture", uri, 6.0);
    lx::plat::LogCapture log;
    Play(L"mivo://sso/videoid=picture");
    Wait(1000);
    EXPECT_EQ(Count("msg 1003"), 0) << "no programme end";
    EXPECT_EQ(Count(failed), 1);
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().back(), failed);
    EXPECT_EQ(PlayState(), 0);
    EXPECT_EQ(State().lastError, lx::plat::kNotAClipError);
    EXPECT_TRUE(log.Contains(L"ended without playing: not a clip"));
    Wait(3000);
    EXPECT_EQ(Count(failed), 1) << "reported once";
  }
}

// What a play shows at a few clock times: the state, position, frames and
// every event so far.
std::vector<std::string> Snapshot(const lx::plat::SorrelPlayerState& st, const std::vector<std::string>& events) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "state %d at %.2f/%.2f, %lld frame(s) %dx%d, error %d", st.state, st.position,
                st.duration, static_cast<long long>(st.frames), st.frameWidth, st.frameHeight, st.lastError);
  std::vector<std::string> out{buf};
  out.insert(out.end(), events.begin(), events.end());
  return out;
}

// A source for "lxbusy:///path": the file's bytes, read by range, with a
// stretch of CPU work on the streaming thread before the first of them, as
// loading a plug-in or starting a decoder is on a slow machine. The work is
// counted in the CPU time of that thread, so it is as long on any machine.
struct LxBusySrc {
  GstBaseSrc parent;
  std::FILE* file;
  gchar* uri;
  gchar* path;
  gboolean worked;
};
struct LxBusySrcClass {
  GstBaseSrcClass parent_class;
};

std::atomic<double> g_busyCpuSeconds{0.0};
// When set, the source reports its buffering as a downloading element may on
// a busy machine: 26 %, 100 % and then, late, the 26 % it had worked out
// before the end, with no message after it; asked, it says it is done.
std::atomic<bool> g_staleBufferingReport{false};

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

LxBusySrc* Busy(gpointer p) { return static_cast<LxBusySrc*>(p); }

gboolean BusySrcStart(GstBaseSrc* src) {
  Busy(src)->file = Busy(src)->path ? std::fopen(Busy(src)->path, "rb") : nullptr;
  return Busy(src)->file != nullptr;
}

gboolean BusySrcStop(GstBaseSrc* src) {
  if (Busy(src)->file) std::fclose(Busy(src)->file);
  Busy(src)->file = nullptr;
  return TRUE;
}

gboolean BusySrcIsSeekable(GstBaseSrc*) { return TRUE; }

gboolean BusySrcGetSize(GstBaseSrc* src, guint64* size) {
  std::FILE* f = Busy(src)->file;
  if (!f || std::fseek(f, 0, SEEK_END) != 0) return FALSE;
  *size = static_cast<guint64>(std::ftell(f));
  return TRUE;
}

GstFlowReturn BusySrcFill(GstBaseSrc* src, guint64 offset, guint size, GstBuffer* buf) {
  LxBusySrc* self = Busy(src);
  if (!self->worked) {
    self->worked = TRUE;
    if (g_staleBufferingReport) {
      for (const int percent : {26, 100, 26}) {
        gst_element_post_message(GST_ELEMENT(src), gst_message_new_buffering(GST_OBJECT(src), percent));
      }
    }
    const double until = ThreadCpuSeconds() + g_busyCpuSeconds.load();
    volatile std::uint64_t sum = 0;
    while (ThreadCpuSeconds() < until) {
      for (int i = 0; i < 10000; ++i) sum = sum + static_cast<std::uint64_t>(i);
    }
  }
  if (std::fseek(self->file, static_cast<long>(offset), SEEK_SET) != 0) return GST_FLOW_ERROR;
  GstMapInfo map;
  if (!gst_buffer_map(buf, &map, GST_MAP_WRITE)) return GST_FLOW_ERROR;
  const std::size_t n = std::fread(map.data, 1, size, self->file);
  gst_buffer_unmap(buf, &map);
  if (n == 0) return GST_FLOW_EOS;
  gst_buffer_set_size(buf, static_cast<gssize>(n));
  return GST_FLOW_OK;
}

gboolean BusySrcQuery(GstBaseSrc* src, GstQuery* query) {
  if (GST_QUERY_TYPE(query) == GST_QUERY_BUFFERING && g_staleBufferingReport) {
    gst_query_set_buffering_percent(query, FALSE, 100);
    return TRUE;
  }
  return GST_BASE_SRC_CLASS(g_type_class_peek(GST_TYPE_BASE_SRC))->query(src, query);
}

GstURIType BusySrcUriType(GType) { return GST_URI_SRC; }

const gchar* const* BusySrcProtocols(GType) {
  static const gchar* const protocols[] = {"lxbusy", nullptr};
  return protocols;
}

gchar* BusySrcGetUri(GstURIHandler* handler) { return g_strdup(Busy(handler)->uri); }

gboolean BusySrcSetUri(GstURIHandler* handler, const gchar* uri, GError**) {
  gchar* location = gst_uri_get_location(uri);
  if (!location) return FALSE;
  g_free(Busy(handler)->path);
  Busy(handler)->path = location;
  g_free(Busy(handler)->uri);
  Busy(handler)->uri = g_strdup(uri);
  return TRUE;
}

void BusySrcUriInit(gpointer iface, gpointer) {
  auto* i = static_cast<GstURIHandlerInterface*>(iface);
  i->get_type = BusySrcUriType;
  i->get_protocols = BusySrcProtocols;
  i->get_uri = BusySrcGetUri;
  i->set_uri = BusySrcSetUri;
}

void BusySrcFinalize(GObject* object) {
  g_free(Busy(object)->uri);
  g_free(Busy(object)->path);
  G_OBJECT_CLASS(g_type_class_peek(GST_TYPE_BASE_SRC))->finalize(object);
}

void BusySrcClassInit(gpointer klass, gpointer) {
  G_OBJECT_CLASS(klass)->finalize = BusySrcFinalize;
  auto* base = GST_BASE_SRC_CLASS(klass);
  base->start = BusySrcStart;
  base->stop = BusySrcStop;
  base->is_seekable = BusySrcIsSeekable;
  base->get_size = BusySrcGetSize;
  base->fill = BusySrcFill;
  base->query = BusySrcQuery;
  static GstStaticPadTemplate src = GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);
  gst_element_class_add_static_pad_template(GST_ELEMENT_CLASS(klass), &src);
  gst_element_class_set_static_metadata(GST_ELEMENT_CLASS(klass), "Busy file source", "Source/File",
                                        "A file read after some work", "Lumenfold");
}

void BusySrcInit(GTypeInstance* instance, gpointer) {
  LxBusySrc* self = Busy(instance);
  self->file = nullptr;
  self->uri = nullptr;
  self->path = nullptr;
  self->worked = FALSE;
}

// Registers the source once; the engine's pipelines find it by its scheme.
void RegisterBusySource() {
  static const bool registered = [] {
    gst_init(nullptr, nullptr);
    const GTypeInfo info{sizeof(LxBusySrcClass), nullptr, nullptr, BusySrcClassInit, nullptr, nullptr,
                         sizeof(LxBusySrc), 0, BusySrcInit, nullptr};
    const GType type = g_type_register_static(GST_TYPE_BASE_SRC, "LxBusySrc", &info, GTypeFlags(0));
    const GInterfaceInfo uri{BusySrcUriInit, nullptr, nullptr};
    g_type_add_interface_static(type, GST_TYPE_URI_HANDLER, &uri);
    return gst_element_register(nullptr, "lxbusysrc", GST_RANK_PRIMARY, type) == TRUE;
  }();
  ASSERT_TRUE(registered);
}

// A clip served with byte ranges late, or in small parts with a pause before
// each, plays on the clock exactly as the same clip from a file and from a
// prompt server: the engine's waits end when the pipeline has caught up, not
// after some real time. Each pause is shorter than the stall limit; all of
// them together are longer.
TEST_F(SorrelEngineTest, ASlowServerPlaysAsAFileDoesAtEveryClockTime) {
  const std::string path = Clip("served", 3.0);
  const std::string bytes = ReadAll(path);
  lx::plat::LoopbackHttpServer server;
  lx::plat::LoopbackHttpServer::Reply fast;
  fast.body = bytes;
  fast.ranges = true;
  fast.headers.push_back("Content-Type: video/ogg");
  lx::plat::LoopbackHttpServer::Reply slow = fast;
  slow.delayMs = 600;
  server.Serve("/media/fast.ogv", fast);
  server.Serve("/media/slow.ogv", slow);
  lx::plat::LoopbackHttpServer::Reply trickling = fast;
  trickling.partBytes = bytes.size() / 12 + 1;
  trickling.partDelayMs = 150;
  server.Serve("/media/trickling.ogv", trickling);
  constexpr int kLimitMs = 1000;
  lx::plat::SetEngineStallLimit(kLimitMs);
  struct Run {
    const char* name;
    std::string uri;
    bool slow;
  };
  const Run runs[] = {
      {"file", path, false},
      {"prompt server", server.Url("/media/fast.ogv"), false},
      {"late server", server.Url("/media/slow.ogv"), false},
      {"trickling server", server.Url("/media/trickling.ogv"), true},
  };
  std::vector<std::vector<std::string>> reference;
  for (const Run& r : runs) {
    SCOPED_TRACE(r.name);
    m_sink->events.clear();
    AddEntry(L"clip", r.uri, 3.0);
    std::vector<std::vector<std::string>> seen;
    const auto started = std::chrono::steady_clock::now();
    Play(L"mivo://sso/videoid=clip&startpos=0.5");
    seen.push_back(Snapshot(State(), Events(true)));
    Wait(500);
    seen.push_back(Snapshot(State(), Events(true)));
    // Forward, likely past what a slow download has brought so far.
    ASSERT_EQ(m_player->Seek(75.0), S_OK);
    seen.push_back(Snapshot(State(), Events(true)));
    Wait(500);
    seen.push_back(Snapshot(State(), Events(true)));
    Wait(2000);
    seen.push_back(Snapshot(State(), Events(true)));
    const auto took = std::chrono::steady_clock::now() - started;
    if (reference.empty()) {
      reference = seen;
      // The reference itself played: started, moved with the clock, ended.
      EXPECT_EQ(reference[0][0].rfind("state 1 at 0.50/3.00", 0), 0u) << reference[0][0];
      EXPECT_EQ(reference[1][0].rfind("state 1 at 1.00/3.00", 0), 0u) << reference[1][0];
      EXPECT_EQ(reference[2][0].rfind("state 1 at 2.25/3.00", 0), 0u) << reference[2][0];
      EXPECT_EQ(reference[3][0].rfind("state 1 at 2.75/3.00", 0), 0u) << reference[3][0];
      EXPECT_EQ(reference.back()[0].rfind("state 0 ", 0), 0u) << reference.back()[0];
      EXPECT_EQ(std::count(reference.back().begin(), reference.back().end(), "msg 1003"), 1);
      EXPECT_EQ(std::count(reference.back().begin(), reference.back().end(), "msg 5"), 0);
      continue;
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE("snapshot " + std::to_string(i));
      EXPECT_EQ(seen[i], reference[i]);
    }
    if (r.slow) {
      EXPECT_GT(took, std::chrono::milliseconds(kLimitMs)) << "the parts took longer than the stall limit";
    }
  }
  EXPECT_EQ(server.Hits("/media/slow.ogv"), 1);
}

// Work in the pipeline that reads, tells and shows nothing for longer than
// the stall limit (a plug-in loading, a decoder starting on a busy machine)
// is no stall: the play shows at each clock time what a prompt one shows.
// A source that waits without working still stalls (the test above).
TEST_F(SorrelEngineTest, WorkLongerThanTheStallLimitIsNoStall) {
  RegisterBusySource();
  const std::string path = Clip("busy", 2.0);
  constexpr int kLimitMs = 200;
  lx::plat::SetEngineStallLimit(kLimitMs);
  struct Case {
    const char* name;
    double cpuSeconds;  // work before the first data
  };
  const Case cases[] = {
      {"prompt", 0.0},
      {"five stall limits of work", 5 * kLimitMs / 1000.0},
  };
  std::vector<std::vector<std::string>> reference;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_sink->events.clear();
    g_busyCpuSeconds = c.cpuSeconds;
    AddEntry(L"busy", "lxbusy://" + path, 2.0);
    std::vector<std::vector<std::string>> seen;
    Play(L"mivo://sso/videoid=busy");
    seen.push_back(Snapshot(State(), Events(true)));
    Wait(1000);
    seen.push_back(Snapshot(State(), Events(true)));
    Wait(1500);
    seen.push_back(Snapshot(State(), Events(true)));
    if (reference.empty()) {
      reference = seen;
      EXPECT_EQ(reference[1][0].rfind("state 1 at 1.00/2.00", 0), 0u) << reference[1][0];
      EXPECT_EQ(reference.back()[0].rfind("state 0 ", 0), 0u) << reference.back()[0];
      EXPECT_EQ(std::count(reference.back().begin(), reference.back().end(), "msg 1003"), 1);
      continue;
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE("snapshot " + std::to_string(i));
      EXPECT_EQ(seen[i], reference[i]);
    }
  }
}

// A buffering report that reaches the bus after the one that ended the
// buffering (its element worked it out earlier, on another thread) does not
// hold the play paused: it plays on the clock as a play with no report does,
// and no stall ends it.
TEST_F(SorrelEngineTest, ALateBufferingReportDoesNotHoldThePlay) {
  RegisterBusySource();
  const std::string path = Clip("late-report", 2.0);
  lx::plat::SetEngineStallLimit(300);
  struct Case {
    const char* name;
    bool staleReport;
  };
  const Case cases[] = {
      {"no report", false},
      {"a late report", true},
  };
  std::vector<std::vector<std::string>> reference;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_sink->events.clear();
    g_busyCpuSeconds = 0.0;
    g_staleBufferingReport = c.staleReport;
    AddEntry(L"late", "lxbusy://" + path, 2.0);
    std::vector<std::vector<std::string>> seen;
    Play(L"mivo://sso/videoid=late");
    seen.push_back(Snapshot(State(), Events(true)));
    Wait(1000);
    seen.push_back(Snapshot(State(), Events(true)));
    Wait(1500);
    seen.push_back(Snapshot(State(), Events(true)));
    g_staleBufferingReport = false;
    const std::string failed = "msg 1002 " + std::to_string(lx::plat::kStalledError);
    EXPECT_EQ(std::count(seen.back().begin(), seen.back().end(), failed), 0);
    if (reference.empty()) {
      reference = seen;
      EXPECT_EQ(reference[1][0].rfind("state 1 at 1.00/2.00", 0), 0u) << reference[1][0];
      EXPECT_EQ(reference.back()[0].rfind("state 0 ", 0), 0u) << reference.back()[0];
      EXPECT_EQ(std::count(reference.back().begin(), reference.back().end(), "msg 1003"), 1);
      continue;
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE("snapshot " + std::to_string(i));
      EXPECT_EQ(seen[i], reference[i]);
    }
  }
}

// A pipeline that gets nothing at all for the stall limit ends the play with
// a reported error (its code and a log line), not a silent wait.
TEST_F(SorrelEngineTest, APipelineThatStallsFailsWithAReportedError) {
  lx::plat::LoopbackHttpServer server;
  lx::plat::LoopbackHttpServer::Reply never;
  never.body = ReadAll(Clip("stalled", 2.0));
  never.ranges = true;
  never.delayMs = 20000;
  server.Serve("/media/stalled.ogv", never);
  AddEntry(L"stalled", server.Url("/media/stalled.ogv"), 2.0);
  lx::plat::SetEngineStallLimit(300);
  lx::plat::LogCapture log;
  Play(L"mivo://sso/videoid=stalled");
  const std::string failed = "msg 1002 " + std::to_string(lx::plat::kStalledError);
  EXPECT_EQ(Events(true), (std::vector<std::string>{"msg 4", "session", "vinfo 高清;标清", failed}));
  EXPECT_EQ(PlayState(), 0);
  EXPECT_EQ(State().lastError, lx::plat::kStalledError);
  EXPECT_TRUE(log.Contains(L"made no progress for 300 ms")) << "the host's log says why";
  // ... and in which wait: opening, nothing read yet.
  EXPECT_TRUE(log.Contains(L"while catching up with the clock (state READY to PAUSED, not prerolled, clock "));
  EXPECT_TRUE(log.Contains(L", 0 clock wait(s), 0 frame(s), 0 buffer(s) read)"));
  Wait(2000);
  EXPECT_EQ(Count(failed), 1) << "reported once, nothing after it";
  EXPECT_EQ(Count("msg 1"), 0);
}

}  // namespace
