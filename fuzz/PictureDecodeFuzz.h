#pragma once
// Fuzz harness of the picture decoders, shared by the libFuzzer program and
// the corpus test: any bytes give a picture of the size its header names or
// the missing picture, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pw/PwPictures.h"

namespace lx_fuzz {

inline int FuzzPictureDecode(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  lx::plat::PwPictureRef natural = lx::plat::PwDecodePicture(bytes, 0, 0, &error);
  if (natural && (natural->Width() <= 0 || natural->Height() <= 0 || natural->Empty())) __builtin_trap();
  // Drawn small, as a poster or an icon is.
  lx::plat::PwPictureRef scaled = lx::plat::PwDecodePicture(bytes, 16, 9, &error);
  if (scaled && (scaled->Width() != 16 || scaled->Height() != 9)) __builtin_trap();
  return 0;
}

}  // namespace lx_fuzz
