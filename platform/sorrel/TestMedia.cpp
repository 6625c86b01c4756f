#include "sorrel/TestMedia.h"

#include <gst/gst.h>

#include <cmath>
#include <mutex>

namespace lx::plat {

bool MakeOggClip(const std::string& path, const ClipSpec& spec, std::string& error) {
  static std::once_flag once;
  std::call_once(once, [] { gst_init(nullptr, nullptr); });
  const int frames = static_cast<int>(std::lround(spec.seconds * spec.fps));
  // 8 kHz audio in buffers of 800 samples: ten a second.
  const int audioBuffers = static_cast<int>(std::lround(spec.seconds * 10));
  std::string desc = "oggmux name=mux ! filesink location=\"" + path + "\" " +
                     "videotestsrc num-buffers=" + std::to_string(frames) + " pattern=" + std::to_string(spec.pattern) +
                     " ! video/x-raw,width=" + std::to_string(spec.width) + ",height=" + std::to_string(spec.height) +
                     ",framerate=" + std::to_string(spec.fps) + "/1 ! theoraenc ! mux. ";
  if (spec.audio) {
    desc += "audiotestsrc num-buffers=" + std::to_string(audioBuffers) +
            " samplesperbuffer=800 wave=sine ! audio/x-raw,rate=8000,channels=1 ! audioconvert ! vorbisenc ! mux.";
  }
  GError* err = nullptr;
  GstElement* pipe = gst_parse_launch(desc.c_str(), &err);
  if (!pipe || err) {
    error = std::string("cannot make the clip pipeline: ") + (err ? err->message : "");
    if (err) g_error_free(err);
    if (pipe) gst_object_unref(pipe);
    return false;
  }
  gst_element_set_state(pipe, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(pipe);
  GstMessage* msg = gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND,
                                               static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  bool ok = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS;
  if (!ok) {
    error = "the clip was not written";
    if (msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR) {
      GError* e = nullptr;
      gst_message_parse_error(msg, &e, nullptr);
      if (e) {
        error += std::string(": ") + e->message;
        g_error_free(e);
      }
    }
  }
  if (msg) gst_message_unref(msg);
  gst_object_unref(bus);
  gst_element_set_state(pipe, GST_STATE_NULL);
  gst_object_unref(pipe);
  return ok;
}

}  // namespace lx::plat
