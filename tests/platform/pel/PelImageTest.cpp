// The picture library's input stubs and decoder: a file read through its
// stub, its size from the header, its first frame into the caller's buffer.
#include "pel/PelImage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pw/PwPictures.h"

namespace {

const std::string kSeeds = std::string(LX_SOURCE_DIR) + "/fuzz/corpus/picture_decode/";

// A file that cannot be opened reads as an empty string, so callers check for that before relying
// on the bytes.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PelImageTest : public testing::Test {
 protected:
  // The process id in the name separates test processes that run at the same time.
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("lumenfold-pel-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (m_dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path m_dir;
};

TEST_F(PelImageTest, AStubReadsSeeksAndTells) {
  PelIOStub* stub = pelCreateStub(Write("ten.bin", "0123456789").c_str());
  ASSERT_TRUE(stub);
  // Origins follow fseek: 2 counts from the end and 0 from the start. Seeking to the end and
  // telling gives the size, 10.
  EXPECT_EQ(0, stub->seek(stub->handle, 0, 2));
  EXPECT_EQ(10, stub->tell(stub->handle));
  EXPECT_EQ(0, stub->seek(stub->handle, 4, 0));
  // Zero-filled, so the three bytes read are followed by a terminator and can be compared as a
  // string.
  char buf[8] = {};
  EXPECT_EQ(3u, stub->read(stub->handle, buf, 3));
  EXPECT_STREQ("456", buf);
  // Reading moves the position: 4 plus 3 bytes is 7.
  EXPECT_EQ(7, stub->tell(stub->handle));
  pelDeleteStub(stub);
  pelDeleteStub(nullptr);
}

// The fifo matters most: a plain blocking open for reading would wait for a writer that never
// comes, so a stub that opened it that way would hang the test. A directory, a missing file, an
// empty path and null are refused too.
TEST_F(PelImageTest, NoStubForWhatIsNoRegularFile) {
  const std::string fifo = (m_dir / "fifo").string();
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  const std::string refused[] = {fifo, m_dir.string(), (m_dir / "missing.png").string(), ""};
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(pelCreateStub(path.c_str()));
  }
  EXPECT_FALSE(pelCreateStub(nullptr));
}

// The frame is the framework decoder's first frame, pixel for pixel; a file
// whose header gives a size but whose body does not decode has that size and
// no frame; a buffer too small for the frame is refused.
TEST_F(PelImageTest, InfoFromTheHeaderAndTheFrameFromTheDecoder) {
  const std::string gif = ReadAll(kSeeds + "poster.gif");
  const std::string png = ReadAll(kSeeds + "icon.png");
  ASSERT_FALSE(gif.empty());
  ASSERT_FALSE(png.empty());
  struct Case {
    const char* name;
    std::string bytes;
    bool bInfo, bFrame;
  };
  // The cuts fall just behind the size fields. A GIF has its size within the first 13 bytes, so 20
  // suffice; a PNG's signature and header chunk take 33, so 40 suffice. Neither cut leaves enough
  // for a frame.
  const Case cases[] = {
      {"whole.gif", gif, true, true},
      {"whole.png", png, true, true},
      {"cut.gif", gif.substr(0, 20), true, false},
      {"cut.png", png.substr(0, 40), true, false},
      {"text.png", "not a picture at all", false, false},
      {"rect.svg", ReadAll(kSeeds + "rect.svg"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PelIOStub* stub = pelCreateStub(Write(c.name, c.bytes).c_str());
    ASSERT_TRUE(stub);
    PelDecoderRecord record;
    pelCreateDecoder(&record);
    record.pStub = stub;
    record.bOpen = 1;
    record.fDpiScale = 1.0f;
    EXPECT_EQ(c.bInfo, pelReadImageInfo(&record) != 0);
    // The reference result comes from the framework's decoder on the same bytes; for the cut files
    // it must be null as well.
    const lx::plat::PwPictureRef expected = lx::plat::PwDecodePicture(c.bytes, 0, 0, nullptr);
    if (!c.bInfo) {
      EXPECT_EQ(0, record.nWidth);
      EXPECT_EQ(0, record.nHeight);
    } else {
      ASSERT_GT(record.nWidth, 0);
      ASSERT_GT(record.nHeight, 0);
      const int cx = record.nWidth, cy = record.nHeight;
      std::vector<std::uint32_t> pixels(std::size_t(cx) * cy, 0);
      PelFrameRecord frame;
      std::memset(&frame, 0, sizeof(frame));
      frame.pPixels = pixels.data();
      frame.nStride = cx * 4;
      // The size is in bytes at 4 per pixel, so 4 less is one pixel short: a 10 by 10 picture
      // needs 400 and is offered 396.
      frame.nBytes = cx * cy * 4 - 4;
      EXPECT_EQ(0, pelReadImageFrame(&record, &frame)) << "a buffer one pixel short";
      frame.nBytes = cx * cy * 4;
      // The same record is used again after the refusal, so a refused call must leave the decoder
      // able to deliver the frame.
      EXPECT_EQ(c.bFrame, pelReadImageFrame(&record, &frame) != 0);
      if (c.bFrame) {
        ASSERT_TRUE(expected);
        EXPECT_EQ(1, frame.nKind);
        cairo_surface_t* s = expected->FrameAt(0).surface;
        ASSERT_EQ(cx, cairo_image_surface_get_width(s));
        ASSERT_EQ(cy, cairo_image_surface_get_height(s));
        // One comparison covers the whole picture because both sides pack rows at cx * 4 bytes;
        // padded rows would need comparing one by one.
        EXPECT_EQ(0, std::memcmp(cairo_image_surface_get_data(s), pixels.data(), pixels.size() * 4));
      } else {
        EXPECT_FALSE(expected);
      }
    }
    // The record still points at the stub, so it is destroyed first and the stub deleted after it.
    pelDestroyDecoder(&record);
    pelDeleteStub(stub);
  }
}

}  // namespace
