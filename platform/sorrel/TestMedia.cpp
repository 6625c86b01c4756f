/*
 * Encodes Ogg clips with GStreamer pipelines built from text. MakeOggClip checks the request,
 * decodes the named picture if there is one, and joins a video branch and an optional audio branch
 * at one muxer that feeds a file. With a picture, RunToEnd draws the frames with cairo on the
 * calling thread and pushes them into the pipeline; otherwise a test source makes them. The call
 * blocks until the pipeline reports its end or an error, and failures come back as text in the
 * caller's error string.
 */
#include "sorrel/TestMedia.h"

#include <cairo.h>
#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace lx::plat {

namespace {

// Largest picture side the pan source accepts.
constexpr int kMaxPictureSide = 8192;

// GStreamer must be initialised before any other call into it; call_once also makes a second
// thread wait until the first has finished.
void InitEngine() {
  static std::once_flag once;
  std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

// Gives an empty string for a null message (a wait that timed out) or one of another type; callers
// then leave the reason out of their text. The parsed error is a copy and is freed here.
std::string MessageError(GstMessage* msg) {
  std::string text;
  if (msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR) {
    GError* e = nullptr;
    gst_message_parse_error(msg, &e, nullptr);
    if (e) {
      text = e->message;
      g_error_free(e);
    }
  }
  return text;
}

// gst_parse_launch can return a pipeline and an error together, so either sign of trouble counts
// as failure and a half-built pipeline is released. On success the caller owns the reference.
GstElement* ParsePipeline(const std::string& desc, std::string& error) {
  GError* err = nullptr;
  GstElement* pipe = gst_parse_launch(desc.c_str(), &err);
  if (!pipe || err) {
    error = std::string("cannot make the clip pipeline: ") + (err ? err->message : "");
    if (err) g_error_free(err);
    if (pipe) gst_object_unref(pipe);
    return nullptr;
  }
  return pipe;
}

// Sets a property of the pipeline's element of that name (paths go in this
// way, never into the pipeline's text).
void SetLocation(GstElement* pipe, const char* name, const std::string& value) {
  // The lookup returns a new reference, which is dropped below; a name the pipeline does not have
  // is passed over without an error.
  GstElement* el = gst_bin_get_by_name(GST_BIN(pipe), name);
  if (!el) return;
  g_object_set(el, "location", value.c_str(), nullptr);
  gst_object_unref(el);
}

// The picture decoded by the engine into a cairo surface; null with a message
// when the file is missing or is no picture.
cairo_surface_t* DecodePicture(const std::string& file, std::string& error) {
  if (!g_file_test(file.c_str(), G_FILE_TEST_IS_REGULAR)) {
    error = "no picture at " + file;
    return nullptr;
  }
  GstElement* pipe = ParsePipeline(
      "filesrc name=src ! decodebin ! videoconvert ! video/x-raw,format=BGRx ! appsink name=sink sync=false", error);
  if (!pipe) return nullptr;
  SetLocation(pipe, "src", file);
  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipe), "sink");
  // PAUSED is enough for one picture: the preroll decodes the first frame and holds it at the
  // sink. The state change is asynchronous, so the next step waits up to ten seconds for it.
  gst_element_set_state(pipe, GST_STATE_PAUSED);
  // A file that is no picture fails the preroll at once.
  GstSample* sample = nullptr;
  if (gst_element_get_state(pipe, nullptr, nullptr, 10 * GST_SECOND) == GST_STATE_CHANGE_SUCCESS)
    sample = gst_app_sink_try_pull_preroll(GST_APP_SINK(sink), GST_SECOND);
  cairo_surface_t* surface = nullptr;
  if (!sample) {
    GstBus* bus = gst_element_get_bus(pipe);
    // The pop does not wait: an element that failed has already posted its error. After a mere
    // timeout there is no message and the text goes out without a reason.
    GstMessage* msg = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    const std::string why = MessageError(msg);
    if (msg) gst_message_unref(msg);
    gst_object_unref(bus);
    error = "cannot decode the picture " + file + (why.empty() ? "" : ": " + why);
  } else {
    GstStructure* st = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    int w = 0;
    int h = 0;
    gst_structure_get_int(st, "width", &w);
    gst_structure_get_int(st, "height", &h);
    GstBuffer* buf = gst_sample_get_buffer(sample);
    GstMapInfo map;
    // The mapping comes last in the condition, so it is tried only for a usable size and buffer,
    // and the unmap below is reached only after it succeeded.
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide || !buf ||
        !gst_buffer_map(buf, &map, GST_MAP_READ)) {
      error = "the picture " + file + " has no usable size";
    } else {
      // Rows may be padded, so the stride comes from the mapped size: 9216 bytes over 36 rows is
      // 256, just enough for 64 pixels of 4 bytes. A smaller stride would make the copy read past
      // its row.
      const size_t srcStride = map.size / static_cast<size_t>(h);
      if (srcStride < static_cast<size_t>(w) * 4) {
        error = "the picture " + file + " decoded short";
      } else {
        // On a little-endian machine cairo's RGB24 lies in memory as blue, green, red and an
        // unused byte, the same as BGRx, so rows are copied without conversion.
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        unsigned char* dst = cairo_image_surface_get_data(surface);
        const int dstStride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < h; ++y)
          std::memcpy(dst + static_cast<size_t>(y) * dstStride, map.data + static_cast<size_t>(y) * srcStride,
                      static_cast<size_t>(w) * 4);
        // Cairo has to be told that its pixels were written behind its back, or it may draw from
        // stale data.
        cairo_surface_mark_dirty(surface);
      }
      gst_buffer_unmap(buf, &map);
    }
    gst_sample_unref(sample);
  }
  gst_object_unref(sink);
  // A pipeline must be brought to NULL before its last reference goes.
  gst_element_set_state(pipe, GST_STATE_NULL);
  gst_object_unref(pipe);
  return surface;
}

// Frame i of n: the picture covers the frame, zooms in from 1 to 1.2 and
// drifts from its left-top part towards its right-bottom part.
void DrawPanFrame(cairo_t* cr, cairo_surface_t* picture, int width, int height, int i, int n) {
  const double pw = cairo_image_surface_get_width(picture);
  const double ph = cairo_image_surface_get_height(picture);
  // Runs from 0 at the first frame to exactly 1 at the last; a single frame stays at 0 instead of
  // dividing by zero.
  const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
  // The larger ratio makes the picture cover the frame on both sides. A 128x128 picture in a 64x36
  // frame starts at scale 0.5, so 64x64 with 28 rows to spare, shifted up by 7; it ends at 0.6
  // with 12.8 and 40.8 to spare, shifted by 10.88 and 30.6.
  const double scale = std::max(width / pw, height / ph) * (1.0 + 0.2 * t);
  const double spareX = pw * scale - width;
  const double spareY = ph * scale - height;
  // One context serves the whole clip, so the previous frame's transform has to be cleared or the
  // moves would add up.
  cairo_identity_matrix(cr);
  cairo_translate(cr, -spareX * (0.15 + 0.7 * t), -spareY * (0.25 + 0.5 * t));
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
}

std::string AudioBranch(const ClipSpec& spec) {
  if (!spec.audio) return "";
  // 8 kHz audio in buffers of 800 samples: ten a second.
  const int audioBuffers = static_cast<int>(std::lround(spec.seconds * 10));
  return "audiotestsrc num-buffers=" + std::to_string(audioBuffers) +
         " samplesperbuffer=800 wave=sine ! audio/x-raw,rate=8000,channels=1 ! audioconvert ! vorbisenc ! mux.";
}

// Runs the pipeline to its end; frames, when given, are pushed into "src".
bool RunToEnd(GstElement* pipe, cairo_surface_t* picture, const ClipSpec& spec, int frames, std::string& error) {
  // The pipeline has to run before frames are pushed, because the blocking source makes the push
  // wait until the encoder has drained its queue.
  gst_element_set_state(pipe, GST_STATE_PLAYING);
  if (picture) {
    GstElement* src = gst_bin_get_by_name(GST_BIN(pipe), "src");
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, spec.width, spec.height);
    cairo_t* cr = cairo_create(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    const size_t row = static_cast<size_t>(spec.width) * 4;
    for (int i = 0; i < frames; ++i) {
      DrawPanFrame(cr, picture, spec.width, spec.height, i, frames);
      // Finishes cairo's pending drawing so that the pixels read below are complete.
      cairo_surface_flush(frame);
      GstBuffer* buf = gst_buffer_new_allocate(nullptr, row * spec.height, nullptr);
      GstMapInfo map;
      gst_buffer_map(buf, &map, GST_MAP_WRITE);
      const unsigned char* data = cairo_image_surface_get_data(frame);
      for (int y = 0; y < spec.height; ++y) std::memcpy(map.data + y * row, data + static_cast<size_t>(y) * stride, row);
      gst_buffer_unmap(buf, &map);
      // Each time is computed from the frame number, so rounding does not add up over the clip; at
      // 25 frames a second frame 10 starts at 400 ms.
      GST_BUFFER_PTS(buf) = gst_util_uint64_scale(i, GST_SECOND, spec.fps);
      GST_BUFFER_DURATION(buf) = gst_util_uint64_scale(1, GST_SECOND, spec.fps);
      // The push takes over the buffer whatever it returns, so there is nothing to release here.
      // On a refusal the loop ends and the bus below supplies the reason.
      if (gst_app_src_push_buffer(GST_APP_SRC(src), buf) != GST_FLOW_OK) break;
    }
    // Without the end of stream the muxer would never finish and the wait below would run its full
    // minute.
    gst_app_src_end_of_stream(GST_APP_SRC(src));
    cairo_destroy(cr);
    cairo_surface_destroy(frame);
    gst_object_unref(src);
  }
  GstBus* bus = gst_element_get_bus(pipe);
  GstMessage* msg = gst_bus_timed_pop_filtered(bus, 60 * GST_SECOND,
                                               static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  const bool ok = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS;
  if (!ok) {
    const std::string why = MessageError(msg);
    error = "the clip was not written" + (why.empty() ? "" : ": " + why);
  }
  if (msg) gst_message_unref(msg);
  gst_object_unref(bus);
  // Going to NULL closes the output file, so it is complete on disk by the time success is
  // returned.
  gst_element_set_state(pipe, GST_STATE_NULL);
  return ok;
}

}  // namespace

bool MakeOggClip(const std::string& path, const ClipSpec& spec, std::string& error) {
  InitEngine();
  // The length is tested as a negated comparison so that a NaN is refused too.
  if (spec.width <= 0 || spec.height <= 0 || spec.width > kMaxPictureSide || spec.height > kMaxPictureSide ||
      spec.fps <= 0 || !(spec.seconds > 0)) {
    error = "the clip needs a positive size, frame rate and length";
    return false;
  }
  if (spec.quality < -1 || spec.quality > 63) {
    error = "the clip's quality is 0 to 63 (or -1 for the encoder's own)";
    return false;
  }
  const std::string encoder =
      spec.quality < 0 ? std::string("theoraenc") : "theoraenc quality=" + std::to_string(spec.quality);
  // At least one frame is made: 0.01 s at 25 frames a second rounds to 0 and becomes 1, while 4 s
  // gives 100.
  const int frames = std::max(1, static_cast<int>(std::lround(spec.seconds * spec.fps)));
  const std::string caps = "video/x-raw,width=" + std::to_string(spec.width) +
                           ",height=" + std::to_string(spec.height) + ",framerate=" + std::to_string(spec.fps) + "/1";
  cairo_surface_t* picture = nullptr;
  std::string video;
  if (!spec.picture.empty()) {
    picture = DecodePicture(spec.picture, error);
    if (!picture) return false;
    // Frames carry their own timestamps, hence format=time. The byte limit with block=true keeps a
    // long clip from piling up in memory: at 64x36 a frame is 9216 bytes, so about 434 can wait.
    video = "appsrc name=src format=time block=true max-bytes=4000000 caps=\"" + caps +
            ",format=BGRx\" ! videoconvert ! " + encoder + " ! mux. ";
  } else {
    video = "videotestsrc num-buffers=" + std::to_string(frames) + " pattern=" + std::to_string(spec.pattern) +
            " ! " + caps + " ! " + encoder + " ! mux. ";
  }
  // Both branches end in "mux." and so link to the muxer named first; without audio its branch is
  // empty and the file holds video alone.
  GstElement* pipe = ParsePipeline("oggmux name=mux ! filesink name=out " + video + AudioBranch(spec), error);
  bool ok = false;
  if (pipe) {
    SetLocation(pipe, "out", path);
    ok = RunToEnd(pipe, picture, spec, frames, error);
    gst_object_unref(pipe);
  }
  if (picture) cairo_surface_destroy(picture);
  return ok;
}

}  // namespace lx::plat
