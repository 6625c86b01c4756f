#pragma once
// Clips made with the media engine's own test sources: Theora video and
// Vorbis audio in Ogg. Tests make theirs at run time; the sample
// catalogue's clips come from scripts/make-sample-media.
#include <string>

namespace lx::plat {

struct ClipSpec {
  double seconds = 4.0;
  int width = 64;
  int height = 36;
  int fps = 25;
  bool audio = true;
  int pattern = 0;  // the video test source's pattern
};

// Writes the clip to path; false with a message when the engine cannot.
bool MakeOggClip(const std::string& path, const ClipSpec& spec, std::string& error);

}  // namespace lx::plat
