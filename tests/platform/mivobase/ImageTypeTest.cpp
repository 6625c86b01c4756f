// The picture type told from a file's first bytes.
#include "mivobase/ImageType.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The s suffix keeps the full length of each literal. Many samples hold zero bytes, and a
// std::string made from a plain literal would end at the first one.
TEST(ImageTypeTest, MagicBytesGiveTheType) {
  using namespace Helpers;
  struct Case {
    std::string bytes;
    LxImageType expected;
  };
  // A container's outer mark is not enough: RIFF needs WEBP after it, and ftyp needs a picture
  // brand, so WAVE and mp42 stay unknown. SVG text may have a byte order mark, declaration,
  // comment and doctype before its root, but the root must be svg itself. The split literals end
  // the hex escape, which would otherwise take in the f of ftyp.
  const Case cases[] = {
      {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, LxImageType_Png},
      {"\xFF\xD8\xFF\xE0\0\x10JFIF"s, LxImageType_Jpeg},
      {"GIF89a\x10\0\x10\0"s, LxImageType_Gif},
      {"GIF87a\x10\0\x10\0"s, LxImageType_Gif},
      {"RIFF\x24\0\0\0WEBPVP8 "s, LxImageType_Webp},
      {"BM\x36\0\0\0\0\0\0\0\x36\0\0\0"s, LxImageType_Bmp},
      {"\0\0\1\0\1\0\x10\x10"s, LxImageType_Ico},
      {"II*\0\x08\0\0\0"s, LxImageType_Tiff},
      {"MM\0*\0\0\0\x08"s, LxImageType_Tiff},
      {"\0\0\0\x18" "ftypheic\0\0\0\0"s, LxImageType_Heif},
      {"\0\0\0\x18" "ftypavif\0\0\0\0"s, LxImageType_Heif},
      {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>"s, LxImageType_Svg},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- drawn -->\n<!DOCTYPE svg>\n<svg width=\"4\"/>"s, LxImageType_Svg},
      // Not a picture, or too little of one.
      {"<svgx/>"s, LxImageType_Unknown},
      {"<html><svg/></html>"s, LxImageType_Unknown},
      {"RIFF\x24\0\0\0WAVEfmt "s, LxImageType_Unknown},
      {"\0\0\0\x18" "ftypmp42\0\0\0\0"s, LxImageType_Unknown},
      {"GIF8"s, LxImageType_Unknown},
      {"\x89PN"s, LxImageType_Unknown},
      {""s, LxImageType_Unknown},
      {"plain text"s, LxImageType_Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(c.expected, base::GetImageTypeByData(c.bytes.data(), c.bytes.size()));
  }
  // A null pointer gives Unknown even when the length claims 16 bytes.
  EXPECT_EQ(LxImageType_Unknown, base::GetImageTypeByData(nullptr, 16));
}

}  // namespace
