// The media engine's pipelines: what a play builds goes away with it.
#include <gtest/gtest.h>

#include <gst/gst.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "basalt/testing/TempPath.h"
#include "sorrel/MediaEngine.h"
#include "sorrel/TestMedia.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Every element the media library makes while a watch is on, until it is
// finalised. The library offers element creation only to tracers, so the
// watch is one (made once: a tracer stays registered for the process).
struct ElementWatch {
  std::mutex mutex;
  bool on = false;
  std::map<GObject*, std::string> alive;

  static ElementWatch& Instance() {
    static ElementWatch watch;
    return watch;
  }
  void Start() {
    std::lock_guard lock(mutex);
    alive.clear();
    on = true;
  }
  std::vector<std::string> Stop() {
    std::lock_guard lock(mutex);
    on = false;
    std::vector<std::string> left;
    for (const auto& [obj, type] : alive) {
      g_object_weak_unref(obj, &ElementWatch::Gone, nullptr);
      left.push_back(type);
    }
    alive.clear();
    return left;
  }
  static void Gone(gpointer, GObject* obj) {
    auto& w = Instance();
    std::lock_guard lock(w.mutex);
    w.alive.erase(obj);
  }
  static void ElementNew(GObject*, GstClockTime, GstElement* element) {
    auto& w = Instance();
    std::lock_guard lock(w.mutex);
    if (!w.on) return;
    w.alive.emplace(G_OBJECT(element), G_OBJECT_TYPE_NAME(element));
    g_object_weak_ref(G_OBJECT(element), &ElementWatch::Gone, nullptr);
  }
};

struct LxElementWatchTracer {
  GstTracer parent;
};
struct LxElementWatchTracerClass {
  GstTracerClass parent;
};
G_DEFINE_TYPE(LxElementWatchTracer, lx_element_watch_tracer, GST_TYPE_TRACER)
void lx_element_watch_tracer_class_init(LxElementWatchTracerClass*) {}
void lx_element_watch_tracer_init(LxElementWatchTracer* self) {
  gst_tracing_register_hook(GST_TRACER(self), "element-new", G_CALLBACK(&ElementWatch::ElementNew));
}

void EnsureWatchTracer() {
  static GObject* tracer = [] {
    if (!gst_is_initialized()) gst_init(nullptr, nullptr);
    return static_cast<GObject*>(g_object_new(lx_element_watch_tracer_get_type(), nullptr));
  }();
  (void)tracer;
}

class MediaEngineTest : public lx::plat::testing::PlatformFixture {
 protected:
  void TearDown() override {
    for (const auto& f : m_files) std::remove(f.c_str());
    PlatformFixture::TearDown();
  }
  std::string Clip(const std::string& name, bool audio) {
    const std::string path = lx::testing::UniqueTempPath(name + ".ogv");
    lx::plat::ClipSpec spec;
    spec.seconds = 1.0;
    spec.audio = audio;
    std::string error;
    EXPECT_TRUE(lx::plat::MakeOggClip(path, spec, error)) << error;
    m_files.push_back(path);
    return path;
  }
  std::vector<std::string> m_files;
};

// Each row opens a clip, prerolls, plays, changes the volume, and closes;
// a closed engine leaves no element of its pipeline alive, however many
// times it is opened.
TEST_F(MediaEngineTest, AClosedPlayLeavesNoElementBehind) {
  EnsureWatchTracer();
  struct Case {
    const char* name;
    bool audio;
    int opens;
  };
  const Case cases[] = {{"with sound", true, 3}, {"without sound", false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string clip = Clip("engine-elements", c.audio);
    ElementWatch::Instance().Start();
    {
      lx::plat::CMediaEngine engine;
      for (int i = 0; i < c.opens; ++i) {
        std::string error;
        ASSERT_TRUE(engine.Open(clip, 32, 18, 0, error)) << error;
        std::vector<lx::plat::EngineNote> notes;
        engine.SetPlaying(true, notes);
        engine.Step(200, notes);
        EXPECT_TRUE(engine.IsPrerolled());
        engine.SetVolume(40);
        engine.SetMute(true);
        EXPECT_EQ(40, engine.Volume());
        EXPECT_TRUE(engine.Mute());
        engine.Close();
        EXPECT_EQ(0, engine.Volume());
      }
    }
    const auto left = ElementWatch::Instance().Stop();
    std::string names;
    for (const auto& n : left) names += n + " ";
    EXPECT_TRUE(left.empty()) << "alive after close: " << names;
  }
}

}  // namespace
