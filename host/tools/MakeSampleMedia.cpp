// lumenfold-make-media DIR: writes the sample catalogue's clips into DIR
// with the media engine's own test sources (Theora video, Vorbis audio, Ogg).
#include <cstdio>
#include <string>

#include "sorrel/TestMedia.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lumenfold-make-media DIR\n");
    return 2;
  }
  struct Clip {
    const char* file;
    double seconds;
    int pattern;
    int fps = 25;
  };
  // trailer-tv: the tv page's trailers, a moving ball so that a picture
  // shows which moment plays; feed-clip: the feed channel's minute-long
  // short videos and the hot-spots column's lead video (half way at 30 s),
  // the same ball at 10 frames a second to stay small.
  const Clip clips[] = {{"trailer-bars.ogv", 6.0, 0},
                        {"trailer-ball.ogv", 8.0, 18},
                        {"album-dark.ogv", 4.0, 2},
                        {"trailer-tv.ogv", 6.0, 18},
                        {"feed-clip.ogv", 60.0, 18, 10}};
  for (const auto& c : clips) {
    lx::plat::ClipSpec spec;
    spec.seconds = c.seconds;
    spec.pattern = c.pattern;
    spec.fps = c.fps;
    std::string error;
    const std::string path = std::string(argv[1]) + "/" + c.file;
    if (!lx::plat::MakeOggClip(path, spec, error)) {
      std::fprintf(stderr, "lumenfold-make-media: %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
