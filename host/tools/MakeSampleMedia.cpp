// lumenfold-make-media MEDIA_DIR [PICTURE_DIR]: writes the sample catalogue's
// clips into MEDIA_DIR (Theora video, Vorbis audio, Ogg). The trailers and the
// feed clip are a slow pan and zoom over one of the catalogue's own banners
// (PICTURE_DIR, by default MEDIA_DIR/../pictures), so that a player shows a
// moving poster and a picture of it shows which moment plays; the album
// column's clip stays the engine's dark test screen.
#include <cstdio>
#include <string>

#include "sorrel/TestMedia.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: lumenfold-make-media MEDIA_DIR [PICTURE_DIR]\n");
    return 2;
  }
  const std::string media = argv[1];
  const std::string pictures = argc == 3 ? std::string(argv[2]) : media + "/../pictures";
  struct Clip {
    const char* file;
    double seconds;
    const char* picture;  // null: the test pattern
    int pattern = 0;
    int fps = 25;
    int quality = -1;  // the encoder's own unless set
    int width = 256;   // a picture clip is 16:9 at this width
  };
  // trailer-tv: the tv page's trailers; feed-clip: the feed channel's
  // minute-long short videos and the hot-spots column's lead video (half way
  // at 30 s), at 10 frames a second to stay small and at the encoder's finest
  // quality and a larger size, as the hot-spots column shows it well over
  // twice the others' size.
  const Clip clips[] = {{"trailer-bars.ogv", 6.0, "focus_00.jpg"},
                        {"trailer-ball.ogv", 8.0, "focus_03.jpg"},
                        {"album-dark.ogv", 4.0, nullptr, 2},
                        {"trailer-tv.ogv", 6.0, "cycle_02.jpg"},
                        {"feed-clip.ogv", 60.0, "focus_05.jpg", 0, 10, 63, 448}};
  for (const auto& c : clips) {
    lx::plat::ClipSpec spec;
    spec.seconds = c.seconds;
    spec.pattern = c.pattern;
    spec.fps = c.fps;
    spec.quality = c.quality;
    if (c.picture) {
      spec.picture = pictures + "/" + c.picture;
      spec.width = c.width;
      spec.height = c.width * 9 / 16;
    }
    std::string error;
    const std::string path = media + "/" + c.file;
    if (!lx::plat::MakeOggClip(path, spec, error)) {
      std::fprintf(stderr, "lumenfold-make-media: %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
