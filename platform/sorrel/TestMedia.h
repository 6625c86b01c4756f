#pragma once
// Clips in Ogg (Theora video, Vorbis audio): either the media engine's own
// test patterns, or a slow pan and zoom over a picture. Tests make theirs at
// run time; the sample catalogue's clips come from scripts/make-sample-media.
#include <string>

namespace lx::plat {

struct ClipSpec {
  double seconds = 4.0;
  int width = 64;
  int height = 36;
  int fps = 25;
  bool audio = true;
  int pattern = 0;      // the video test source's pattern, when no picture is named
  std::string picture;  // a picture file (PNG, JPEG): each frame a moment of a pan and zoom over it
  int quality = -1;     // the video encoder's quality, 0 (smallest) to 63 (finest); -1 keeps its default
};

// Writes the clip to path; false with a message when the engine cannot, or
// when the named picture cannot be read.
bool MakeOggClip(const std::string& path, const ClipSpec& spec, std::string& error);

}  // namespace lx::plat
