// The clip maker's picture source: each frame a moment of a pan and zoom over
// a picture, read back through the engine's own Ogg and Theora decoders.
#include <gtest/gtest.h>

#include <cairo.h>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basalt/testing/TempPath.h"
#include "sorrel/TestMedia.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

struct Rgb {
  int r, g, b;
};

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgrx;
  // Swaps the stored blue, green, red order into Rgb. The point must lie inside the frame, as the
  // index is not checked.
  Rgb At(int x, int y) const {
    const uint8_t* p = &bgrx[(static_cast<size_t>(y) * width + x) * 4];
    return {p[2], p[1], p[0]};
  }
};

// Every frame of an Ogg Theora clip, as BGRx rows.
std::vector<Frame> DecodeFrames(const std::string& clip) {
  std::vector<Frame> frames;
  GError* err = nullptr;
  // sync=false lets the sink hand out frames as fast as they decode instead of at playing speed.
  GstElement* pipe = gst_parse_launch(
      "filesrc name=src ! oggdemux ! theoradec ! videoconvert ! video/x-raw,format=BGRx ! appsink name=sink sync=false",
      &err);
  // GStreamer may return a pipeline and an error together, so either a null pipeline or a set
  // error counts as failure. The empty result then fails the callers' frame checks.
  if (!pipe || err) {
    ADD_FAILURE() << "no decoding pipeline: " << (err ? err->message : "");
    if (err) g_error_free(err);
    return frames;
  }
  GstElement* src = gst_bin_get_by_name(GST_BIN(pipe), "src");
  g_object_set(src, "location", clip.c_str(), nullptr);
  // The lookup by name returns a reference of its own, which must be given back apart from the
  // pipeline's.
  gst_object_unref(src);
  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipe), "sink");
  gst_element_set_state(pipe, GST_STATE_PLAYING);
  // The pull gives null at the end of the stream and also after 10 seconds without a frame, so a
  // stuck pipeline ends the loop with too few frames instead of hanging the test.
  while (GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), 10 * GST_SECOND)) {
    Frame f;
    GstStructure* st = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    gst_structure_get_int(st, "width", &f.width);
    gst_structure_get_int(st, "height", &f.height);
    GstBuffer* buf = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (gst_buffer_map(buf, &map, GST_MAP_READ)) {
      // Rows may be padded, so the row length is taken from the mapped size while only width * 4
      // bytes are copied. Frames are thus packed tightly, as At and MeanDifference expect.
      const size_t stride = map.size / f.height;
      f.bgrx.resize(static_cast<size_t>(f.width) * f.height * 4);
      for (int y = 0; y < f.height; ++y)
        std::copy_n(map.data + y * stride, static_cast<size_t>(f.width) * 4, f.bgrx.data() + y * f.width * 4);
      gst_buffer_unmap(buf, &map);
    }
    gst_sample_unref(sample);
    frames.push_back(std::move(f));
  }
  gst_object_unref(sink);
  // A pipeline has to be back in the NULL state before its last reference goes, or its elements
  // are disposed of while still running.
  gst_element_set_state(pipe, GST_STATE_NULL);
  gst_object_unref(pipe);
  return frames;
}

// Mean absolute difference per colour channel, from 0 for equal frames to 255. Frames that are
// empty or differ in size give -1, which callers must rule out before they compare losses.
double MeanDifference(const Frame& a, const Frame& b) {
  if (a.bgrx.size() != b.bgrx.size() || a.bgrx.empty()) return -1;
  double sum = 0;
  // Steps over whole pixels and reads three of the four bytes, as the fourth carries no colour.
  // The divisor matches: 96 x 54 pixels make 5,184 * 3 = 15,552 values.
  for (size_t i = 0; i < a.bgrx.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) sum += std::abs(int(a.bgrx[i + c]) - int(b.bgrx[i + c]));
  return sum / (a.bgrx.size() / 4 * 3);
}

// A 16:9 picture of four coloured quarters.
const Rgb kQuarters[4] = {{220, 40, 40}, {40, 200, 60}, {40, 60, 220}, {230, 210, 40}};

std::string WriteQuartersPicture(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320, 180);
  cairo_t* cr = cairo_create(s);
  for (int q = 0; q < 4; ++q) {
    cairo_set_source_rgb(cr, kQuarters[q].r / 255.0, kQuarters[q].g / 255.0, kQuarters[q].b / 255.0);
    // Quarters run left to right, then down: q = 2 gives x 0 and y 90, the lower left one. The
    // checks on the clip use the same order.
    cairo_rectangle(cr, (q % 2) * 160, (q / 2) * 90, 160, 90);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  return path;
}

class TestMediaTest : public lx::plat::testing::PlatformFixture {};

TEST_F(TestMediaTest, PictureClipStartsOnThePictureAndMovesOverIt) {
  const std::string clip = lx::testing::UniqueTempPath("pan.ogv");
  lx::plat::ClipSpec spec;
  spec.seconds = 2.0;
  spec.fps = 10;
  // 96 x 54 has the picture's 16:9 shape, so nothing needs cropping and each quarter covers 48 x
  // 27 pixels.
  spec.width = 96;
  spec.height = 54;
  spec.picture = WriteQuartersPicture(lx::testing::UniqueTempPath("quarters.png"));
  std::string error;
  ASSERT_TRUE(lx::plat::MakeOggClip(clip, spec, error)) << error;
  const std::vector<Frame> frames = DecodeFrames(clip);
  // 2 seconds at 10 frames a second.
  ASSERT_EQ(frames.size(), 20u);
  ASSERT_EQ(frames[0].width, 96);
  ASSERT_EQ(frames[0].height, 54);
  // The first frame is the whole picture: each quarter's colour in its place.
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    // Samples near the middle of each quarter, for example (72, 40) for q = 3, away from edges
    // that scaling and encoding blur. The tolerance of 24 allows for the lossy colours.
    const Rgb got = frames[0].At((q % 2) * 48 + 24, (q / 2) * 27 + 13);
    EXPECT_NEAR(got.r, kQuarters[q].r, 24);
    EXPECT_NEAR(got.g, kQuarters[q].g, 24);
    EXPECT_NEAR(got.b, kQuarters[q].b, 24);
  }
  // Zoomed in and moved on: the frames differ over time, a little from one
  // frame to the next, clearly from the first to the last.
  const double step = MeanDifference(frames[0], frames[1]);
  const double whole = MeanDifference(frames[0], frames.back());
  EXPECT_GT(step, 0.0);
  EXPECT_GT(whole, 10.0);
  // A steady movement adds up over the 19 steps, so the last frame must be much further away than
  // the second. A clip that made its whole change in the first step would fail here.
  EXPECT_GT(whole, step * 4);
  // The view zooms in and drifts right: the edge between the red and the
  // green quarter moves from x 48 to about x 41, so a point just left of it
  // is red at first and green at the end.
  const Rgb before = frames[0].At(44, 10);
  const Rgb after = frames.back().At(44, 10);
  EXPECT_NEAR(before.r, kQuarters[0].r, 24);
  EXPECT_NEAR(after.g, kQuarters[1].g, 24);
  EXPECT_NEAR(after.r, kQuarters[1].r, 24);
  std::filesystem::remove(clip);
  std::filesystem::remove(spec.picture);
}

TEST_F(TestMediaTest, AMissingOrUnreadablePictureIsAnErrorAndWritesNoClip) {
  // The name ends in .png but the content is text, so this case gets past a check for the file's
  // existence or its ending and fails on reading the picture.
  const std::string text = lx::testing::UniqueTempPath("not-a-picture.png");
  std::ofstream(text) << "plain text, no picture";
  const std::string missing = lx::testing::UniqueTempPath("missing.jpg");
  for (const std::string& picture : {missing, text}) {
    SCOPED_TRACE(picture);
    const std::string clip = lx::testing::UniqueTempPath("none.ogv");
    lx::plat::ClipSpec spec;
    spec.seconds = 1.0;
    spec.picture = picture;
    std::string error;
    EXPECT_FALSE(lx::plat::MakeOggClip(clip, spec, error));
    // The message has to contain the picture's path, so that a user can tell which file was at
    // fault.
    EXPECT_NE(error.find(picture), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(clip));
  }
  std::filesystem::remove(text);
}

// Frame rate and size are left at the defaults of ClipSpec: the test expects about 25 frames for
// one second and a frame large enough to hold the point (32, 18).
TEST_F(TestMediaTest, PatternClipWithoutAPictureKeepsTheTestSource) {
  struct Case {
    int pattern;
    Rgb centre;
  };
  // 2: black; 3: white.
  const Case kCases[] = {{2, {0, 0, 0}}, {3, {255, 255, 255}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pattern);
    const std::string clip = lx::testing::UniqueTempPath("pattern.ogv");
    lx::plat::ClipSpec spec;
    spec.seconds = 1.0;
    spec.pattern = c.pattern;
    std::string error;
    ASSERT_TRUE(lx::plat::MakeOggClip(clip, spec, error)) << error;
    const std::vector<Frame> frames = DecodeFrames(clip);
    ASSERT_NEAR(static_cast<double>(frames.size()), 25.0, 1.0);
    const Rgb got = frames[0].At(32, 18);
    EXPECT_NEAR(got.r, c.centre.r, 20);
    EXPECT_NEAR(got.g, c.centre.g, 20);
    EXPECT_NEAR(got.b, c.centre.b, 20);
    std::filesystem::remove(clip);
  }
}

// A picture of fine detail at the clip's own size: the first frame is the
// picture itself, so its distance to the picture is what the encoder lost.
Frame WriteDetailPicture(const std::string& path, int w, int h) {
  // This format keeps each pixel in a 32-bit native-endian word, which on a little-endian machine
  // lies in memory as blue, green, red, unused, the same layout as the decoded BGRx frames.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.1, 0.2, 0.5);
  cairo_paint(cr);
  for (int i = 0; i < 12; ++i) {
    cairo_set_source_rgba(cr, 0.9, 0.7 - i * 0.05, 0.2 + i * 0.06, 0.6);
    // Positions wrap with the remainder, so the picture is the same in each run: at 128 x 72, i =
    // 4 gives centre (20, 20) and radius 22. The end angle 6.3 is just over a full turn and closes
    // the circle.
    cairo_arc(cr, (i * 37) % w, (i * 23) % h, 6 + (i % 5) * 4, 0, 6.3);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  // Cairo requires a flush before the pixels are read directly, as drawing may still be pending.
  cairo_surface_flush(s);
  Frame f;
  f.width = w;
  f.height = h;
  f.bgrx.resize(static_cast<size_t>(w) * h * 4);
  // Cairo chooses the row length, which may exceed w * 4, so rows are copied one at a time.
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    std::copy_n(cairo_image_surface_get_data(s) + y * stride, static_cast<size_t>(w) * 4, f.bgrx.data() + y * w * 4);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  return f;
}

TEST_F(TestMediaTest, AHigherQualityKeepsThePictureCloserAndAQualityOutOfRangeIsAnError) {
  const std::string picture = lx::testing::UniqueTempPath("detail.png");
  const Frame source = WriteDetailPicture(picture, 128, 72);
  struct Case {
    int quality;
    double loss = -1;
    std::uintmax_t bytes = 0;
  };
  // Only the quality is given; loss and size keep their defaults until the loop fills them in
  // through the reference.
  Case cases[] = {{2}, {63}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.quality);
    const std::string clip = lx::testing::UniqueTempPath("quality.ogv");
    lx::plat::ClipSpec spec;
    spec.seconds = 1.0;
    spec.fps = 5;
    // Clip and picture have the same size, so no scaling adds to the measured loss.
    spec.width = 128;
    spec.height = 72;
    // Without sound, the difference in file size comes from the picture's quality.
    spec.audio = false;
    spec.picture = picture;
    spec.quality = c.quality;
    std::string error;
    ASSERT_TRUE(lx::plat::MakeOggClip(clip, spec, error)) << error;
    const std::vector<Frame> frames = DecodeFrames(clip);
    ASSERT_FALSE(frames.empty());
    c.loss = MeanDifference(frames[0], source);
    c.bytes = std::filesystem::file_size(clip);
    std::filesystem::remove(clip);
  }
  // MeanDifference answers -1 for frames it cannot compare, and that would pass the upper limit
  // below as a very good result.
  ASSERT_GE(cases[0].loss, 0.0);
  ASSERT_GE(cases[1].loss, 0.0);
  EXPECT_LT(cases[1].loss, 6.0);
  // The factor 1.5 asks for a clear gap, so a quality setting that was ignored would fail. The
  // file sizes are printed to help tell why.
  EXPECT_GT(cases[0].loss, cases[1].loss * 1.5) << cases[0].bytes << " " << cases[1].bytes;
  EXPECT_GT(cases[1].bytes, cases[0].bytes);
  // 64 is one above the 63 accepted earlier. The picture is a valid one, so the refusal must come
  // from the quality, as the check on the message confirms.
  for (int bad : {-2, 64}) {
    SCOPED_TRACE(bad);
    const std::string clip = lx::testing::UniqueTempPath("bad-quality.ogv");
    lx::plat::ClipSpec spec;
    spec.seconds = 1.0;
    spec.picture = picture;
    spec.quality = bad;
    std::string error;
    EXPECT_FALSE(lx::plat::MakeOggClip(clip, spec, error));
    EXPECT_NE(error.find("quality"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(clip));
  }
  std::filesystem::remove(picture);
}

}  // namespace
