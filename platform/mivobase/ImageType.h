#pragma once
// The kind of a picture file, told from its first bytes.
#include <cstddef>

namespace Helpers {

enum LxImageType {
  LxImageType_Unknown = 0,
  LxImageType_Bmp = 1,
  LxImageType_Jpeg = 2,
  LxImageType_Png = 3,
  LxImageType_Gif = 4,
  LxImageType_Webp = 5,
  LxImageType_Svg = 6,
  LxImageType_Ico = 7,
  LxImageType_Tiff = 8,
  LxImageType_Heif = 9,
};

}  // namespace Helpers

namespace base {

// The type the magic bytes at the start of data say; LxImageType_Unknown for
// anything else, a null pointer or too few bytes. An SVG is an XML text whose
// first element (after blanks, a declaration and comments) is "svg".
Helpers::LxImageType GetImageTypeByData(const void* data, std::size_t length);

}  // namespace base
