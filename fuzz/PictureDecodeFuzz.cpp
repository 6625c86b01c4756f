/*
 * Hands each libFuzzer input to the harness the corpus test shares.
 */
#include "PictureDecodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return lx_fuzz::FuzzPictureDecode(data, size);
}
